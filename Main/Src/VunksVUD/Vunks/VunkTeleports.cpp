// The creature's teleports: the targeted teleport and the emergency teleport (one phase
// sequence; the emergency form chooses no target and takes no ammunition, makes no sound and
// always ends the turn), leaving the game by teleport, and arriving by teleport (TeleportIn,
// TeleportInAtRandom). The creature is hidden from the end of phase 3 until phase 6.
#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Vunks/VunkNames.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XLog.h"

namespace {

// "Misc" sounds of the targeted teleport.
constexpr uint32_t kSoundTeleportIn = 55;
constexpr uint32_t kSoundTeleportOut = 56;
// The scratch word of the teleport target.
constexpr uint32_t kTeleportTargetWord = 3;
// Where a creature that left the game by teleport stands.
constexpr float kOutOfGameX = -999.9f;
constexpr float kOutOfGameY = 999.9f;
// Tries of one random placement search.
constexpr uint32_t kPlacementTries = 100;

}  // namespace

// --- Shared steps ---------------------------------------------------------------------------------

XVector3 Vunk::ScratchVector(uint32_t word) const {
  float p[3];
  std::memcpy(p, &m_Scratch[word], sizeof(p));
  return XVector3{p[0], p[1], p[2]};
}

void Vunk::SetScratchVector(uint32_t word, const XVector3& v) {
  const float p[3] = {v.x, v.y, v.z};
  std::memcpy(&m_Scratch[word], p, sizeof(p));
}

XVector3 Vunk::GetTeleportTarget() const { return ScratchVector(kTeleportTargetWord); }
void Vunk::SetTeleportTarget(const XVector3& target) { SetScratchVector(kTeleportTargetWord, target); }

uint32_t Vunk::EntryTime() const { return IsPhantom() ? m_GameTime : TaskMan::CurrentGameTime(); }

// The utility held keeps its hold animations going on the body and the held mesh.
void Vunk::KeepUtilityAnimsPlaying() {
  if (IsPhantom() || !m_HeldMesh || !m_HeldMesh->IsLoaded()) return;
  if (m_HeldMesh->GetCurrentAnimation() == BaseMesh::kNoClip && m_UtilityHeldAnims[1] >= 0)
    m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[1], true, 1.0f, 0.0f);
  if (m_BodyMesh && m_BodyMesh->GetCurrentAnimation() == BaseMesh::kNoClip)
    PlayBodyClip(m_UtilityBodyAnims[1], true, 1.0f, 0.0f);
}

// --- The teleport states ----------------------------------------------------------------------------

void Vunk::UpdateTeleport() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  if (m_Phase == 1) {
    WeaponMan* weapons = WeaponMan::GetInstance();
    if (!weapons || !weapons->IsWeaponInUse()) return;  // the target is not confirmed yet
    XVector3 target = weapons->GetTarget();
    target.y -= 3.0f;
    SetTeleportTarget(target);
    m_Phase = 2;
    m_Deadline = m_GameTime + 1000;
    AddActivity("Teleport");
    ReportUse("Utility", "Teleport");
    if (!IsPhantom())
      if (StatsMan* stats = StatsMan::GetInstance()) stats->AddTeleport();
    return;
  }
  RunTeleportPhases(false);
}

void Vunk::UpdateTeleportSecondForm() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  if (m_Phase == 1) {
    AddActivity("Teleport");
    if (!IsPhantom())
      if (StatsMan* stats = StatsMan::GetInstance()) stats->AddTeleport();
    m_Phase = 2;
    m_Deadline = m_GameTime + 1000;
    return;
  }
  RunTeleportPhases(true);
}

// Phases 2 to 8 of both forms: out at the creature, hidden, moved, in at the target, shown and
// falling, settled, done.
void Vunk::RunTeleportPhases(bool secondForm) {
  if (m_Phase >= 7) AddCollisionFlags(kCollideAll);
  if (m_Phase < 2 || m_Phase > 8 || m_GameTime < m_Deadline) return;
  BaseParticleEffect* effect = IsPhantom() ? nullptr : m_Effects[kEffectTeleport].Get();
  const XVector3 target = GetTeleportTarget();
  switch (m_Phase) {
    case 2:
      m_Phase = 3;
      m_Deadline = m_GameTime + 1000;
      if (effect) {
        effect->SetPosition(m_Position);
        effect->Start(true, true);
      }
      if (!secondForm) PlaySpeech(kSoundTeleportIn, MiscBank(), true);
      break;
    case 3:
      if (!secondForm && !IsPhantom())
        if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponTeleport, 1);
      m_FlagsA &= ~kFlagShown;
      m_Phase = 4;
      m_Deadline = m_GameTime + 1000;
      break;
    case 4:
      if (effect) effect->Stop(false, false);
      SetPosition(true, target.x, target.y);
      m_Phase = 5;
      m_Deadline = m_GameTime + 500;
      break;
    case 5:
      if (effect) {
        effect->SetPosition(target);
        effect->Start(true, true);
      }
      if (!secondForm) PlaySpeech(kSoundTeleportOut, MiscBank(), true);
      m_Phase = 6;
      m_Deadline = m_GameTime + 1000;
      break;
    case 6:
      m_FallStartHeight = target.y;
      m_FlagsA = (m_FlagsA & ~(kFlagStanding | kFlagShown)) | kFlagShown;
      m_GravityFactor = 1.0f;
      SetAtRest(false);
      AddCollisionFlags(kCollideAll);
      m_Phase = 7;
      m_Deadline = m_GameTime + 1000;
      break;
    case 7:
      if (effect) effect->Stop(false, false);
      if (m_HeldMesh) m_HeldMesh->UnloadMesh();
      StopHeldPose();
      m_FlagsA |= kFlagShown;
      m_Phase = 8;
      m_Deadline = m_GameTime + 2000;
      break;
    default: {  // 8
      m_FlagsA |= kFlagShown;
      DropActivity();
      m_Phase = 0;
      // A teleport during the turn logic's pre-turn checks does not end the turn.
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      if (secondForm || (logic && logic->GetMainState() != BaseTurnLogic::kStatePreTurn)) RequestEndOfTurn();
      SetState(kStateAirborne);
      if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ClearWeaponInUse();
      break;
    }
  }
}

void Vunk::UpdateTeleportFromGame() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  BaseParticleEffect* effect = IsPhantom() ? nullptr : m_Effects[kEffectTeleport].Get();
  switch (m_Phase) {
    case 1:
      AddActivity("TeleportFromGame");
      m_Deadline = m_GameTime;
      m_Phase = 2;
      break;
    case 2:
      if (m_GameTime < m_Deadline) return;
      m_Phase = 3;
      m_Deadline = m_GameTime + 1000;
      if (effect) {
        effect->SetPosition(m_Position);
        effect->Start(true, true);
      }
      PlaySpeech(kSoundTeleportIn, MiscBank(), true);
      break;
    case 3:
      if (m_GameTime < m_Deadline) return;
      m_FlagsA &= ~kFlagShown;
      m_Phase = 4;
      m_Deadline = m_GameTime + 1000;
      break;
    case 4:
      if (m_GameTime < m_Deadline) return;
      if (effect) effect->Stop(false, false);
      SetPosition(true, kOutOfGameX, kOutOfGameY);
      SetState(kStateIdle);
      SetInPlay(false);
      DropActivity();
      break;
    default:
      break;
  }
}

// --- Entries ----------------------------------------------------------------------------------------

void Vunk::StartEmergencyTeleport() {
  m_FlagsA |= kFlagShown;
  m_Deadline = 0;
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateTeleporting2);
  m_Phase = 1;
}

void Vunk::StartTeleportOut() {
  m_FlagsA |= kFlagShown;
  m_Deadline = 0;
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateTeleportedOut);
  m_Phase = 1;
}

void Vunk::TeleportIn(int32_t health, const XVector3& position, const char* name) {
  SetPosition(true, position.x, position.y);
  SetInPlay(false);
  SetInPlay(true);
  AddCollisionFlags(kCollideAll);
  m_Health = health;
  RefreshFaceNow();
  EndTurnHoldings();
  LookUpUtilityAnims(kWeaponTeleport);
  PlayBodyClip(m_UtilityBodyAnims[1], true, 1.0f, 0.0f);
  SetState(kStateTeleporting);
  m_Phase = 5;
  SetTeleportTarget(position);
  // The activity is named after the creature as it was called before it arrives.
  XString tag;
  tag.Format("Teleport%s", m_Name.c_str());
  AddActivity(tag.c_str());
  m_Deadline = EntryTime() + 1000;
  m_Name = name ? name : "";
  if (IsPhantom()) return;
  if (HudMan* hud = HudMan::GetInstance()) {
    const VunkMan* man = VunkMan::GetInstance();
    const int32_t slot = man ? man->GetVunkSlot(this) : -1;
    hud->HideVunkElement(9, slot);
    hud->ShowVunkElement(9, slot);
  }
}

// The search halves its size on every attempt, a bounded number of times: a full land, or one
// where every place lies near a mine, ends it with the last place found or, failing that, the
// creature's own position.
void Vunk::TeleportInAtRandom(int32_t health) {
  LandscapeMan* land = LandscapeMan::GetInstance();
  const CommonGameData* data = CommonGameData::GetInstance();
  const float mineRadius = data ? data->GetMineDetectionRadius() : 0.0f;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const auto nearMine = [&](const XVector3& p) {
    if (!weapons) return false;
    for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) {
      const Round* mine = weapons->GetMine(i);
      if (!mine || !mine->IsActive()) continue;
      const XVector3& m = mine->GetPosition();
      const float dx = m.x - p.x, dy = m.y - p.y, dz = m.z - p.z;
      if (dx * dx + dy * dy + dz * dz < mineRadius * mineRadius) return true;
    }
    return false;
  };
  XVector3 place = m_Position;
  bool placed = false;
  float size = kRandomTeleportSize;
  for (uint32_t attempt = 0; land && attempt < kRandomTeleportSearches && !placed; ++attempt, size *= 0.5f) {
    bool found = false;
    const XVector3 p = land->GetRandomPlacement(true, kPlacementTries, &found, 0, size, 0);
    if (found) {
      place = p;
      placed = !nearMine(p);
    }
    if (!placed) ZelLogText(kZelLogUnit, kZelLogWarning, "didn't place vunk\n");
  }
  const XString name = GetRandomVunkName();
  TeleportIn(health, place, name.c_str());
}

// --- The opening placement of an asynchronous match --------------------------------------------

bool Vunk::PlaceCreatureAt(float x, float y) {
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetPosition(true, x, y);
  m_PreviousPosition = m_Position;
  m_RestCounter = 0;
  LandscapeMan* lands = LandscapeMan::GetInstance();
  const BaseLandscape* land = lands ? lands->GetLandscape() : nullptr;
  bool onLand = false;
  if (land && x >= 0.0f && x < land->GetWorldWidth() && y >= 0.0f)
    onLand = land->GetGroundBelow(x, std::min(y, land->GetWorldHeight()), y + 1.0f) >= 0.0f;
  // On land the body falls onto it by its own physics; off it, it waits where it was put, its
  // physics held until it is placed again.
  if (onLand)
    m_FlagsA &= ~kFlagPhysicsSuspended;
  else
    m_FlagsA |= kFlagPhysicsSuspended;
  SetAtRest(!onLand);
  return onLand;
}

void Vunk::ClearTurnMarks() { m_FlagsA &= ~kTurnMarks; }
