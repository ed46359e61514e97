// Crates collected by a creature: the pickup rule of a crate the body touches, and the
// collection itself, which gives the contents to the creature's team (rounds of a weapon or
// utility, health, coins), records the statistics, shows the commentary line and plays the
// pickup sound. The computer player's phantom only marks which kinds its trial would collect.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

// "Misc" sounds of the pickups.
constexpr uint32_t kSoundCollectWeapon = 168;
constexpr uint32_t kSoundCollectUtility = 167;
constexpr uint32_t kSoundBandage = 169;
constexpr uint32_t kSoundCollectCoins = 151;
// The phantom's simulated pickups.
constexpr uint32_t kPickupHealth = 0x1;
constexpr uint32_t kPickupWeapon = 0x2;
constexpr uint32_t kPickupUtility = 0x4;
// The commentary lines.
constexpr const char* kTextWeapon = "Comm.Crate.Weapon";
constexpr const char* kTextUtility = "Comm.Crate.Utility";
constexpr const char* kTextHealth = "Comm.Crate.Health";
constexpr const char* kTextCoins = "Comm.Crate.Coins";

// The turn logic's main states in which a creature collects what it touches: in turn, fired,
// retreat time, applying the weapon and ending the turn. In the others only the phantom's
// trial marks what it would collect.
bool IsCollectingState(uint32_t state) {
  return state == BaseTurnLogic::kStateInTurn ||
         (state >= BaseTurnLogic::kStateWeaponFired && state <= BaseTurnLogic::kStateEndingTurn);
}

bool Overlaps(const CollisionRecord& a, const CollisionRecord& b) {
  const float dx = a.worldPos.x - b.worldPos.x, dy = a.worldPos.y - b.worldPos.y;
  return (dx < 0 ? -dx : dx) < a.halfWidth + b.halfWidth && (dy < 0 ? -dy : dy) < a.halfHeight + b.halfHeight;
}

// Wakes the body when its record overlaps record and it lies above it.
void WakeIfAbove(CollidableEntity* body, const CollisionRecord& record) {
  const CollisionRecord* other = body ? body->GetCollisionRecord() : nullptr;
  if (other && other->worldPos.y > record.worldPos.y && Overlaps(record, *other)) body->SetAtRest(false);
}

// The localised text of key (the key itself without a text manager).
XString Localised(const char* key) {
  TextMan* text = TextMan::GetInstance();
  return text ? text->GetText(key) : XString(key);
}

// A crate's amount as a signed count (amounts beyond the range count as its largest value).
int32_t Clamped(uint32_t amount) { return static_cast<int32_t>(std::min<uint32_t>(amount, INT32_MAX)); }

XString Decimal(uint32_t n) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%u", n);
  return XString(digits);
}


}  // namespace

bool Vunk::IsSurvivalMatch() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  return game && game->GetLogicType() == kLogicTypeSurvival;
}

void Vunk::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTextWeapon, kTextUtility, kTextHealth, kTextCoins}) keys.emplace_back(key);
  // The lines name what the crate held.
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) keys.emplace_back(GetWeaponTextKey(id));
}

void Vunk::PickUpCrate(CollidableEntity* crate, const XVector3& velocity) {
  if (!crate || m_PendingDamage > 0) return;
  const VunkMan* man = VunkMan::GetInstance();
  if (!man || man->GetCurrentVunk() != this) return;
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (logic && !IsCollectingState(logic->GetMainState()) && !IsPhantom()) return;
  if (CardsMan* cards = CardsMan::GetInstance(); cards && !cards->ApplyCanCollectCratesMod(true)) return;
  const Crate* touched = dynamic_cast<const Crate*>(crate);
  if (!touched) return;
  if (touched->GetKind() != Crate::kBarrel) SetVelocity(velocity.x, velocity.y, velocity.z);

  // What rests on the crate falls once it is gone.
  if (const CollisionRecord* record = GetCollisionRecord()) {
    if (const CrateMan* crates = CrateMan::GetInstance())
      for (uint32_t kind : {Crate::kWeapon, Crate::kUtility, Crate::kHealth, Crate::kCoin})
        for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
          Crate* other = crates->GetCrate(kind, i);
          if (other && other->IsInUse()) WakeIfAbove(other, *record);
        }
    if (const WeaponMan* weapons = WeaponMan::GetInstance())
      for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) {
        Round* mine = weapons->GetMine(i);
        if (mine && mine->IsActive()) WakeIfAbove(mine, *record);
      }
  }
  CollectCrate(crate, true);
}

void Vunk::CollectCrate(CollidableEntity* entity, bool applyNow) {
  Crate* crate = dynamic_cast<Crate*>(entity);
  if (!crate || (crate->GetFlags() & (Crate::kFlagHidden | Crate::kFlagRemoving))) return;
  const uint32_t kind = crate->GetKind();
  if (kind == Crate::kCoin && (IsPhantom() || IsCPUControlled())) return;
  if (IsPhantom()) {
    if (kind == Crate::kWeapon) m_PhantomPickups |= kPickupWeapon;
    if (kind == Crate::kUtility) m_PhantomPickups |= kPickupUtility;
    if (kind == Crate::kHealth) m_PhantomPickups |= kPickupHealth;
    return;
  }
  CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return;
  crates->RemoveCrate(kind, crate->GetPoolIndex());

  if (IsSurvivalMatch()) {
    const VunkMan* man = VunkMan::GetInstance();
    const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
    if (!(current && current->IsCPUControlled()))
      if (MiscLogicData* misc = MiscLogicData::GetInstance()) {
        ++misc->m_CrateCount;
        misc->m_AwardFlags[MiscLogicData::kAwardSurvivalCrate] = 1;
      }
  }
  AchievementsMan::OnCrateCollected(kind);

  CardsMan* cards = CardsMan::GetInstance();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  StatsMan* stats = StatsMan::GetInstance();
  Analytics* analytics = Analytics::GetInstance();
  uint32_t amount = crate->GetAmount();
  uint32_t sound = kSoundCollectWeapon;
  XString line;
  switch (kind) {
    case Crate::kWeapon: {
      uint32_t contents = static_cast<uint32_t>(crate->GetContents());
      if (cards) contents = cards->ApplyWeaponCrateMod(contents);
      const int32_t weapon = static_cast<int32_t>(contents);
      ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyAmmoCrateMod(amount); });
      if (stats) stats->AddCrateAmmo(amount);
      if (logic && IsWeaponId(weapon)) logic->AddAmmo(m_Team, contents, Clamped(amount));
      line = Crate::ContentsLine(kTextWeapon, "Weapon", amount, weapon);
      analytics->LogEventDetails("game", "crate", GetWeaponTextKey(weapon), false);
      break;
    }
    case Crate::kUtility: {
      const int32_t utility = crate->GetContents();
      ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyAmmoCrateMod(amount); });
      if (logic && IsWeaponId(utility))
        logic->AddAmmo(m_Team, static_cast<uint32_t>(utility), Clamped(amount));
      line = Crate::ContentsLine(kTextUtility, "Utility", amount, utility);
      analytics->LogEventDetails("game", "crate", GetWeaponTextKey(utility), false);
      sound = kSoundCollectUtility;
      break;
    }
    case Crate::kHealth: {
      // The cure shows at once, before the healing is applied.
      m_FlagsB &= ~kFlagBPoisoned;
      RefreshFace();
      ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyHealthCrateMod(amount); });
      if (stats) stats->AddCrateHealth(amount);
      AddPendingDamage(-Clamped(amount));
      if (applyNow) ApplyPendingDamage();
      line = TextMan::ReplaceToken(Localised(kTextHealth).c_str(), "Quantity", Decimal(amount).c_str());
      analytics->LogEventDetails("game", "crate", "health", false);
      sound = kSoundBandage;
      break;
    }
    case Crate::kCoin:
      if (CommonGameData* data = CommonGameData::GetInstance()) data->MarkCoinCrateTaken();
      line = TextMan::ReplaceToken(Localised(kTextCoins).c_str(), "Quantity", Decimal(amount).c_str());
      sound = kSoundCollectCoins;
      break;
    default:
      break;  // a barrel gives nothing
  }
  if (kind != Crate::kBarrel)
    if (TeamLogic* teams = TeamLogic::GetInstance()) teams->ReportCrateCollected(this, kind);

  bool shown = kind != Crate::kBarrel;
  if (InNetworkGame()) {
    const tNetPlayer* local = NetworkMan::GetInstance()->GetLocalPlayer();
    shown = shown && local && local->IsFlagSet(tNetPlayer::kFlagLocal);
  }
  if (IsAsyncMatchRunning()) shown = shown && TurnBasedMatchHelper::GetInstance()->IsTeamLocal(m_Team);
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyCanSeeCrateCommentaryMod(shown); });
  if (shown)
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText(line.c_str(), 0);
  PlaySpeech(sound, MiscBank(), true);
}
