// The states that rounds, cards and the turn logic put the creature into from outside (the
// fire-punch rise, the blow torch, the kamikaze, the surrender pose, taking it out of the match,
// the end of the turn time), the ends of the short utilities, and the small operations and
// queries others ask of the creature (the phantom bit, the weapon re-selection, the team's
// name, the team voice, who controls it).
#include <algorithm>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/CameraMan.h"
#include "XBase/XLog.h"

namespace {

// Body animations of the entries (places in the creature's animation table).
constexpr uint32_t kAnimWalkD3 = 4;
constexpr uint32_t kAnimKamikazeFly = 31;
constexpr uint32_t kAnimFireSurrender = 35;
constexpr uint32_t kLineFireball = 14;

const TeamData* TeamOf(uint32_t team) {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  return game ? DataElement<TeamData>(game->m_Team, team) : nullptr;
}

}  // namespace

// --- Entries from outside -----------------------------------------------------------------------------

void Vunk::StartFirePunchRise() {
  const uint32_t now = EntryTime();
  SetVelocity(0.0f, 100.0f, 0.0f);
  m_Deadline = now + 400;
  // Under the roof of a closed land there may be no room to rise.
  if (IsUnderClosedRoof(m_Position.y + 2.0f)) {
    m_Deadline = 0;
    SetVelocity(0.0f, 0.0f, 0.0f);
  }
  m_FlagsA &= ~kFlagStanding;
  RemoveCollisionFlags(kCollideAll);
  SetState(kStateFirePunchRise);
  PlaySpeech(kLineFireball, -1, false);
}

void Vunk::StartBlowTorch() {
  // Seconds of the class, truncated to ms (none for a value below 0).
  uint32_t duration =
      static_cast<uint32_t>(std::max(0.0f, GetClassParam(VunkClassMan::kBlowTourchDuration) * 1000.0f));
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyExcavateDurationMod(duration); });
  m_Deadline = EntryTime() + duration;
  m_BlowTorchRamp = 0.0f;
  RemoveCollisionFlags(kCollideAll);
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  PlayBodyAnimation(kAnimWalkD3, true, 2.3f);
  SetState(kStateBlowTorch);
}

void Vunk::StartKamikaze() {
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  RemoveCollisionFlags(kCollideAll);
  DropHeldPose();
  StopBodyAnimation();
  PlayBodyAnimation(kAnimKamikazeFly, true, 1.0f);
  SetState(kStateKamikaze);
}

void Vunk::StartSurrenderPose() {
  m_FlagsA |= kFlagSurrendered;
  if (IsPhantom() || !m_HeldMesh) return;
  m_HeldMesh->UnloadMesh();
  m_HeldMesh->SetMeshName(GetSurrenderMeshName());
  m_HeldMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  AttachHands(m_HeldMesh->GetMeshInstance());
  m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("FireSurrender"), true, 1.0f, 0.0f);
  PlayBodyAnimation(kAnimFireSurrender, true, 1.0f);
}

void Vunk::TakeOutOfMatch() {
  m_FlagsA |= kFlagPhysicsSuspended | kFlagShown;
  m_Deadline = 0;
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetAtRest(true);
  SetState(kStateIdle);
  SetCollisionEnabled(false);
  if (IsInPlay()) {
    m_GravityFactor = 0.0f;
    SetAtRest(true);
    m_FlagsA &= ~(kFlagInPlay | kFlagShown | kFlagEndTurn | kFlagPlacementDone);
  }
  DropActivity();
  if (HudMan* hud = HudMan::GetInstance()) {
    const VunkMan* man = VunkMan::GetInstance();
    const int32_t slot = man ? man->GetVunkSlot(this) : -1;
    hud->HideVunkElement(9, slot);
    hud->HideVunkElement(11, slot);
  }
}

void Vunk::TurnTimedOut() {
  switch (m_Utility) {
    case kWeaponRope:
    case kWeaponGirder:
    case kWeaponJetPack:
    case kWeaponParachute:
    case kWeaponBridgeKit: PutAwayUtility(kWeaponNone); break;
    default: break;
  }
  switch (m_State) {
    case kStateSkipGo:
    case kStateSurrendering: SetState(kStateIdle); break;
    case kStateTeleporting:
    case kStateLightningStrike:
      if (m_Phase == 1) SetState(kStateIdle);
      break;
    case kStateJumping: m_Phase = 6; break;
    default: break;
  }
  if (IsPhantom()) return;
  AddActivity("vunk timed out");
  m_FlagsA |= kFlagEndTurn;
}

// --- The ends of the short utilities --------------------------------------------------------------------

void Vunk::EndUtilityToIdle() {
  m_GravityFactor = 1.0f;
  SetState(kStateIdle);
  if (m_FlagsA & kFlagSurrendered) return;  // the flag stays in the hands
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  StopHeldPose();
}

// The strike's cloud, bolt and spark stop.
void Vunk::StopLightningEffects() {
  for (Effect e : {kEffectFlakCloud, kEffectLightning})
    if (m_Effects[e] && (m_Effects[e]->GetFlags() & BaseParticleEffect::kFlagStarted)) m_Effects[e]->Stop(false, false);
  if (m_EffectMeshes[kMeshLightningBolt]) m_EffectMeshes[kMeshLightningBolt]->UnloadMesh();
}

// The cloud's activity goes and the camera follows the creatures again.
void Vunk::ReleaseLightningCloud() {
  // 0 (never registered) and -1 (removed) hold no activity.
  if (m_CloudActivity > 0 || m_CloudActivity == ActivityMan::kRefusedActivity) {
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_CloudActivity);
    if (CameraMan* cameras = IsPhantom() ? nullptr : CameraMan::GetInstance())
      if (Camera* camera = cameras->GetCamera()) camera->TrackMainTarget(true);
  }
  m_CloudActivity = -1;
}

// The strike's two activities go, and the camera follows the creatures again: a strike put
// away before its end would otherwise hold up the turn for good.
void Vunk::EndLightningStrike() {
  StopLightningEffects();
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  StopHeldPose();
  DropActivity();
  ReleaseLightningCloud();
  SetState(kStateIdle);
}

void Vunk::EndTeleport() {
  if (m_Effects[kEffectTeleport]) m_Effects[kEffectTeleport]->Stop(false, false);
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  StopHeldPose();
  DropActivity();
  SetState(kStateIdle);
}

// --- Small operations --------------------------------------------------------------------------------------

void Vunk::SetPhantom(bool on) {
  m_FlagsA = on ? (m_FlagsA | kFlagPhantom) : (m_FlagsA & ~kFlagPhantom);
  SetCollisionType(CollisionRecord::kTypePhantomVunk);
}

void Vunk::SetWeaponReselect() { m_FlagsA |= kFlagReselectWeapon; }

void Vunk::ClearWeaponReselect() {
  m_FlagsA &= ~kFlagReselectWeapon;
  if (HudMan::GetInstance()) return;
  // Without a HUD nothing else puts the drawn utility or weapon down.
  if (m_FlagsA & kFlagUtilityDrawn) HolsterUtility();
}

void Vunk::ReselectAfterThink() {
  m_FlagsA &= ~kFlagThinking;
  if ((m_FlagsA & (kFlagEndTurn | kFlagReselectWeapon | kFlagUtilityDrawn)) == kFlagReselectWeapon)
    SelectWeapon(m_LastWeapon);
}

XVector3 Vunk::GetWeaponTipPosition() const {
  const Weapon* weapon = HeldWeapon();
  const XVector3 tip = weapon ? weapon->GetTipOffset() : XVector3{0.0f, 0.0f, 0.0f};
  return XVector3{m_Position.x + tip.x, m_Position.y + tip.y, m_Position.z + tip.z};
}

const char* Vunk::GetTeamName() const {
  const TeamData* team = TeamOf(m_Team);
  return team ? team->GetTeamName().c_str() : "";
}

const TeamData* Vunk::GetTeamData() const { return TeamOf(m_Team); }

const char* Vunk::GetTeamNameId() const {
  const TeamData* team = TeamOf(m_Team);
  return team ? team->GetTeamNameId().c_str() : "";
}

// Team records come from other players and the server: only the catalogue's speech banks are
// loaded, whatever else a record names.
void Vunk::SetSpeechBank(const char* name, const char* package) {
  (void)package;  // banks are found by name alone
  SoundBankMan* banks = SoundBankMan::GetInstance();
  if (m_SpeechBankSlot >= 0 && banks) banks->ReleaseBank(m_SpeechBankSlot);
  m_SpeechBankSlot = -1;
  m_SpeechBank = -1;
  if (!name || !*name) return;
  const int32_t index = FindSpeechBankIndex(XString(name));
  if (index < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Vunk: \"%.63s\" is no speech bank; the creature has no voice\n", name);
    return;
  }
  if (banks) {
    // The bank is loaded under the catalogue's own name, never the record's text.
    m_SpeechBankSlot = banks->LoadBank(GetSpeechBankName(static_cast<uint32_t>(index)).c_str());
    if (m_SpeechBankSlot < 0) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Vunk: speech bank %s could not be loaded\n", name);
      return;
    }
  }
  m_SpeechBank = index;
}

bool Vunk::IsLocallyControlled() const {
  if (IsAsyncMatchRunning()) return TurnBasedMatchHelper::GetInstance()->IsTeamLocal(m_Team);
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!net || !net->IsFlagSet(NetworkMan::kFlagGameRunning)) return true;
  uint32_t id = 0;
  if (!TeamLogic::FindNetworkId(m_Team, &id)) return true;
  const tNetPlayer* player = net->FindPlayer(static_cast<uint8_t>(id), false);
  return !player || player->IsFlagSet(tNetPlayer::kFlagLocal);
}

bool Vunk::IsUsingMovementUtility() const {
  return m_State == kStateJetPack || m_State == kStateNinjaRope || m_State == kStateUtilityFall ||
         m_State == kStateParachute;
}

void Vunk::ReleaseWalkButton(uint32_t kind) { m_Pad.down &= kind == 1 ? ~kPadRight : ~kPadLeft; }
