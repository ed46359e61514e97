/*
 * Answers rule questions on behalf of the cards in play: a hook receives a value by reference,
 * rewrites it and answers true, or leaves it alone and answers false. The prohibiting hooks and
 * the team tests give their verdict as the return value instead. Nothing is remembered between
 * calls, so a scaling rule compounds when it is given a value it has already changed: 10 becomes
 * 20, then 40. Where several cards share a hook, the result can depend on the order in which they
 * are asked.
 */
#include "VunksVUD/Cards/ModifierCards.h"

#include <cmath>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"

// Pairs each card's class record with a class object derived from BaseCard's; the record comes
// first because the object points to it.
#define VUNKS_CARD_CLASS(name)                                     \
  ZEL_CLASS_RECORD(name, #name, CLSID_##name, &g_VunksVUDUnit, 0); \
  XEntityClass name::s_Class(&s_##name##_Record, BaseCard::StaticClass(), &ZelFactory<name>);

VUNKS_CARD_CLASS(HealthRationCard)
VUNKS_CARD_CLASS(HealthBoostCard)
VUNKS_CARD_CLASS(RetreatBoostCard)
VUNKS_CARD_CLASS(NoRetreatCard)
VUNKS_CARD_CLASS(EasyMinesCard)
VUNKS_CARD_CLASS(SocialEngineeringCard)
VUNKS_CARD_CLASS(BioFuelCard)
VUNKS_CARD_CLASS(FastWalkCard)
VUNKS_CARD_CLASS(NoCollectCard)
VUNKS_CARD_CLASS(ReducedDamageCard)
VUNKS_CARD_CLASS(HalfDamageCard)
VUNKS_CARD_CLASS(SuperWindCard)
VUNKS_CARD_CLASS(SlippyModeCard)
VUNKS_CARD_CLASS(StickyModeCard)
VUNKS_CARD_CLASS(DoubleClustersCard)
VUNKS_CARD_CLASS(LowGravityCard)
VUNKS_CARD_CLASS(PowerToolsCard)
VUNKS_CARD_CLASS(SuperFallDamageCard)
VUNKS_CARD_CLASS(AdrenalineBoostCard)
VUNKS_CARD_CLASS(BonusDamageCard)
VUNKS_CARD_CLASS(DoubleDamageCard)
VUNKS_CARD_CLASS(BigCratesCard)
VUNKS_CARD_CLASS(HQSystemsFailureCard)
VUNKS_CARD_CLASS(SheepTrickCard)
VUNKS_CARD_CLASS(CrateSpyCard)
VUNKS_CARD_CLASS(NoSecretsCard)
VUNKS_CARD_CLASS(CardBlockCard)
VUNKS_CARD_CLASS(VunkTorchCard)
VUNKS_CARD_CLASS(WickerVunkCard)
VUNKS_CARD_CLASS(PowerOilDrumsCard)
VUNKS_CARD_CLASS(SuperBoggyBCard)
VUNKS_CARD_CLASS(PyroManiacCard)

namespace {

// Doubling an integer value is a shift by one, kept in the value's own width.
uint32_t Doubled(uint32_t v) { return v << 1; }
// The shift is done unsigned because overflow in signed arithmetic is undefined; here a value too
// large wraps instead.
int32_t Doubled(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 1); }

// Sets the value and answers true.
template <class T, class U>
bool Set(T& value, U to) {
  // The new value was computed before the call, so a rule such as health + 10 reads the old value.
  // The cast fits constants of another type to the field.
  value = static_cast<T>(to);
  return true;
}

}  // namespace

// Every rule below first answers false, leaving the value alone, when the card is not in play.
#define IN_PLAY_OR_FALSE \
  if (!IsInPlay()) return false

// The incoming amount is ignored. With HealthBoostCard on the same hook order matters: 25 becomes
// 20 if the ration comes first, 10 if it comes last.
bool HealthRationCard::ApplyHealthCrateMod(uint32_t& health) {
  IN_PLAY_OR_FALSE;
  return Set(health, 10u);
}

bool HealthBoostCard::ApplyHealthCrateMod(uint32_t& health) {
  IN_PLAY_OR_FALSE;
  return Set(health, health + 10u);
}

bool RetreatBoostCard::ApplyRetreatTimeMod(float& seconds) {
  IN_PLAY_OR_FALSE;
  return Set(seconds, seconds + 3.0f);
}

// Replaces the time outright, including any seconds RetreatBoostCard added before it.
bool NoRetreatCard::ApplyRetreatTimeMod(float& seconds) {
  IN_PLAY_OR_FALSE;
  return Set(seconds, 0.0f);
}

bool EasyMinesCard::ApplyMineFuseTimeMod(float& seconds) {
  IN_PLAY_OR_FALSE;
  return Set(seconds, 5.0f);
}

// Changes no value: true means the weapon is forbidden. Only utilities are, and skipping or
// surrendering stays possible for a team under this card.
bool SocialEngineeringCard::DoesProhibitWeaponUtility(uint32_t weapon) {
  IN_PLAY_OR_FALSE;
  const int32_t id = static_cast<int32_t>(weapon);
  return WeaponHasFlag(id, kWeaponFlagUtility) && id != kWeaponSkipGo && id != kWeaponSurrender;
}

bool BioFuelCard::ApplyInitialJetPackFuelMod(float& fuel) {
  IN_PLAY_OR_FALSE;
  return Set(fuel, fuel * 2.0f);
}

bool FastWalkCard::ApplyWalkSpeedMod(float& speed) {
  IN_PLAY_OR_FALSE;
  return Set(speed, speed * 2.0f);
}

bool NoCollectCard::ApplyCanCollectCratesMod(bool& canCollect) {
  IN_PLAY_OR_FALSE;
  return Set(canCollect, false);
}

bool ReducedDamageCard::ApplyOverallDamageMod(int32_t& amount) {
  IN_PLAY_OR_FALSE;
  if (amount <= 0) return false;
  // Takes off 10 but never goes below 1: 40 gives 30, 11 gives 1, and 4 gives 1 too. Zero and
  // negative amounts were turned away above.
  return Set(amount, amount >= 11 ? amount - 10 : 1);
}

bool HalfDamageCard::ApplyDamageDeltMod(int32_t& amount) {
  IN_PLAY_OR_FALSE;
  if (amount <= 0) return false;
  // Rounds up, so a hit never vanishes: 5 gives 3 and 1 stays 1.
  return Set(amount, static_cast<int32_t>(std::ceil(static_cast<float>(amount) * 0.5f)));
}

bool SuperWindCard::ApplyWeaponWindFactorMod(uint32_t weapon, float& factor) {
  IN_PLAY_OR_FALSE;
  const bool thrown = weapon == kWeaponGrenade || weapon == kWeaponClusterBomb || weapon == kWeaponBananaBomb ||
                      weapon == kWeaponPetrolBomb || weapon == kWeaponHolyHandGrenade;
  // Only the listed weapons that the wind does not yet move are changed; a factor of 0.00001 or
  // more is kept as it is.
  if (weapon > 36 || factor >= 0.00001f || !thrown) return false;
  return Set(factor, 1.0f);
}

bool SlippyModeCard::GetLandFrictionChoice(uint16_t& choice) {
  IN_PLAY_OR_FALSE;
  return Set(choice, kLandSlippy);
}

bool StickyModeCard::GetLandFrictionChoice(uint16_t& choice) {
  IN_PLAY_OR_FALSE;
  return Set(choice, kLandSticky);
}

// A count of zero stays zero, so a weapon without sub-rounds gains none.
bool DoubleClustersCard::ApplyNumSubRoundsMod(uint32_t& count) {
  IN_PLAY_OR_FALSE;
  return Set(count, Doubled(count));
}

bool LowGravityCard::ApplyGravityMod(float& gravity) {
  IN_PLAY_OR_FALSE;
  return Set(gravity, gravity * 0.5f);
}

// One card answers two separate hooks, this one for the duration and the next for the damage, each
// doubled on its own.
bool PowerToolsCard::ApplyExcavateDurationMod(uint32_t& ms) {
  IN_PLAY_OR_FALSE;
  return Set(ms, Doubled(ms));
}

bool PowerToolsCard::ApplyExcavateDamageMod(int32_t& damage) {
  IN_PLAY_OR_FALSE;
  return Set(damage, Doubled(damage));
}

bool SuperFallDamageCard::ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) {
  IN_PLAY_OR_FALSE;
  // Spares the card's own team. Without a Vunk the team cannot be told, so the damage stays
  // unchanged.
  if (!vunk || static_cast<int32_t>(vunk->GetTeam()) == GetTeam()) return false;
  return Set(damage, Doubled(damage));
}

bool AdrenalineBoostCard::ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) {
  IN_PLAY_OR_FALSE;
  // The reverse of the test in SuperFallDamageCard: only the card's own team is relieved of fall
  // damage.
  if (!vunk || static_cast<int32_t>(vunk->GetTeam()) != GetTeam()) return false;
  return Set(damage, 0u);
}

bool BonusDamageCard::ApplyOverallDamageMod(int32_t& amount) {
  IN_PLAY_OR_FALSE;
  // Keeps a harmless hit harmless: 30 becomes 55, but 0 does not become 25.
  if (amount <= 0) return false;
  return Set(amount, amount + 25);
}

// Shares its hook with HalfDamageCard, whose rounding makes order count: 5 doubled then halved is
// 5, halved then doubled is 6.
bool DoubleDamageCard::ApplyDamageDeltMod(int32_t& amount) {
  IN_PLAY_OR_FALSE;
  if (amount <= 0) return false;
  return Set(amount, Doubled(amount));
}

bool BigCratesCard::ApplyHealthCrateMod(uint32_t& health) {
  IN_PLAY_OR_FALSE;
  return Set(health, Doubled(health));
}

bool BigCratesCard::ApplyAmmoCrateMod(uint32_t& amount) {
  IN_PLAY_OR_FALSE;
  return Set(amount, Doubled(amount));
}

// Overwrites the answer, as CrateShowerCard does with true on the same hook; with both in play the
// one asked last decides.
bool HQSystemsFailureCard::ApplyCanDropCratesMod(bool& canDrop) {
  IN_PLAY_OR_FALSE;
  return Set(canDrop, false);
}

bool SheepTrickCard::ApplyWeaponCrateMod(uint32_t& weapon) {
  IN_PLAY_OR_FALSE;
  return Set(weapon, static_cast<uint32_t>(kWeaponSheep));
}

bool CrateSpyCard::ApplyCanSeeCrateContentsMod(bool& canSee) {
  IN_PLAY_OR_FALSE;
  // The spy shows the crates to its own team: the local player's in a turn-based online match,
  // the team whose turn it is otherwise. The answer is true either way.
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // Stays false when there is neither an online match nor a team logic, and the value is then left
  // untouched.
  bool ours = false;
  if (helper && helper->IsInAsyncMatch()) {
    // The sign is tested before the cast, since a team of -1 would turn into a huge unsigned
    // index.
    ours = GetTeam() >= 0 && helper->IsTeamLocal(static_cast<uint32_t>(GetTeam()));
  } else if (const TeamLogic* teams = TeamLogic::GetInstance()) {
    ours = static_cast<int32_t>(teams->GetCurrentTeam()) == GetTeam();
  }
  // Only ever grants sight; a true set earlier is not taken back for other teams.
  if (ours) canSee = true;
  return true;
}

bool NoSecretsCard::ApplyCanSeeCrateCommentaryMod(bool& canSee) {
  IN_PLAY_OR_FALSE;
  return Set(canSee, true);
}

// True forbids playing a card, for every team except the card's own.
bool CardBlockCard::DoesProhibitCardPlaying(uint32_t team) {
  IN_PLAY_OR_FALSE;
  return static_cast<int32_t>(team) != GetTeam();
}

// Compares teams only and does not ask whether the card is in play; the flame damage hook makes
// that test itself.
bool VunkTorchCard::IsTeamModReceiver(int32_t team) { return team == GetTeam(); }

bool VunkTorchCard::ApplyVunkFlameDamageMod(uint32_t& damage) {
  IN_PLAY_OR_FALSE;
  return Set(damage, 1u);
}

// Picks every team but the card's own, the opposite of VunkTorchCard, which sets 1 where this card
// sets 6.
bool WickerVunkCard::IsTeamModReceiver(int32_t team) { return team != GetTeam(); }

bool WickerVunkCard::ApplyVunkFlameDamageMod(uint32_t& damage) {
  IN_PLAY_OR_FALSE;
  return Set(damage, 6u);
}

bool PowerOilDrumsCard::ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t) {
  IN_PLAY_OR_FALSE;
  // Only barrel explosions get more flames; other sources keep their count.
  if (source != SourceBarrel) return false;
  return Set(count, Doubled(count));
}

bool PowerOilDrumsCard::ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t) {
  IN_PLAY_OR_FALSE;
  if (!record || source != SourceBarrel) return false;
  // The record is changed in place. Minimum and maximum grow by the same factor and keep their
  // ratio, and the damage cap is doubled along with them.
  record->fMaxDamage *= 2.0f;
  record->fMinDamage *= 2.0f;
  record->fMaxPush *= 2.0f;
  record->fMinPush *= 2.0f;
  record->fPushSpeedLimit *= 2.0f;
  record->iMaxDamageCap = Doubled(record->iMaxDamageCap);
  return true;
}

bool SuperBoggyBCard::ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) {
  IN_PLAY_OR_FALSE;
  // All three must fit: a record, a round as the source, and this one weapon.
  if (!record || source != SourceRound || weapon != kWeaponBoggyB) return false;
  record->fMaxDamage *= 2.0f;
  record->fMinDamage *= 2.0f;
  record->iMaxDamageCap = static_cast<int32_t>(static_cast<float>(record->iMaxDamageCap) * 2.0f);
  // Push grows by a fifth only, while damage and its cap double: a push of 10 becomes 12, a damage
  // of 10 becomes 20.
  record->fMaxPush *= 1.2f;
  record->fMinPush *= 1.2f;
  record->fPushSpeedLimit *= 1.2f;
  return true;
}

bool PyroManiacCard::ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t weapon) {
  IN_PLAY_OR_FALSE;
  // Gives flames only to explosions that have none, so a weapon with its own flames keeps its
  // count. Barrels are not among the sources, so this never meets the doubling of
  // PowerOilDrumsCard in one call.
  if ((source != SourceRound && source != SourceSubround) || weapon == kWeaponBlackHole || count != 0) return false;
  return Set(count, 6u);
}
