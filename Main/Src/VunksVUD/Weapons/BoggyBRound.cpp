/*
 * Runs the Boggy B as a stage machine: Place starts it at 1, LogicUpdate steps it through the
 * helicopter's arrival to hovering at 5, where it stays until ResetRound jumps to 6 to fire, and
 * stage 8 detonates and finishes. The stages advance one per update, even while the round itself
 * is inactive, for only the base update depends on IsActive. The camera's zoom and tracking are
 * borrowed in stage 1 and given back by Finish, which also unloads the helicopter and returns to
 * 0.
 */
#include "VunksVUD/Weapons/BoggyBRound.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WalkerSupport.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BoggyBRound, "BoggyBRound", CLSID_BoggyBRound, &g_VunksVUDUnit, 0);
XEntityClass BoggyBRound::s_Class(&s_BoggyBRound_Record, ProjectileRound::StaticClass(), &ZelFactory<BoggyBRound>);

namespace {
// "BoggyBChopper", "BoggyBDrop" and "BoggyBChopperRelease" of the "Misc" table.
constexpr uint32_t kMiscChopper = 144;
constexpr uint32_t kMiscDrop = 145;
constexpr uint32_t kMiscRelease = 146;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr uint32_t kWideZoom = 2;

Camera* CurrentCamera() {
  CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}
void PlayMisc(uint32_t index) {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(index);
}
void PlayClip(BaseMesh* mesh, const char* clip, bool loop) {
  if (mesh) mesh->PlayAnimation(mesh->FindAnimation(clip), loop, 1.0f, 0.0f);
}
}  // namespace

BoggyBRound::BoggyBRound()
    : m_SavedZoom(0), m_Stage(0), m_DetonateOnFinish(0), m_ScreenPosition{0.0f, 0.0f, 0.0f}, m_DetonateOnFinishOld(0) {
  PadState::Clear(m_Pad);
}
BoggyBRound::~BoggyBRound() = default;

void BoggyBRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponBoggyB);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  m_Flags &= ~kTrailOn;
  m_Helicopter = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "helicopter", "Round"));
  if (m_Helicopter) m_Helicopter->SetMeshName("BoggyB");
  m_DetonateOnFinish = m_DetonateOnFinishOld = 0;
  m_SavedZoom = 0;
  m_Stage = 0;
  m_Pad = PadState{};
  PadState::Clear(m_Pad);
  m_HelicopterSound = MakeMiscSound(this, kMiscChopper, false);
}

bool BoggyBRound::Place(const XVector3& position) {
  // A stage other than 0 means one is arriving, hovering or firing; a second placement would
  // restart the stages and overwrite the saved zoom with the wide one.
  if (m_Stage != 0) return false;
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->HideFuseCounter();
  Activate();
  SetPosition(position, true);
  // Only the stage is set here; the camera, the helicopter's mesh and its first clip follow in the
  // next LogicUpdate.
  m_Stage = 1;
  if (!HasFlag(kSimulated)) {
    if (m_HelicopterSound) m_HelicopterSound->Play();
    PlayMisc(kMiscDrop);
  }
  return true;
}

void BoggyBRound::UpdateScreenPosition(const XVector3& world) {
  const float p[3] = {world.x, world.y, world.z};
  float s[3] = {0.0f, 0.0f, 0.0f};
  WeaponMan::ProjectToScreen(p, s);
  const float width = GetDisplayWidth(), height = GetDisplayHeight();
  const CommonGameData* common = CommonGameData::GetInstance();
  const float* offset = common ? common->GetBoggyBOffset() : nullptr;
  const float ox = ScaleToDisplayY(offset ? offset[0] : 40.0f), oy = ScaleToDisplayY(offset ? offset[1] : 0.0f);
  // The offset points towards the screen centre, which keeps the helicopter away from the edges:
  // on a display 1000 wide with ox 40, a point at 800 gives 760 and one at 300 gives 340.
  const float x = s[0] > width / 2.0f ? s[0] - ox : s[0] + ox;
  float y = s[1] > height / 2.0f ? s[1] - oy : s[1] + oy;
  // The goal is held within the middle half of the height: between 150 and 450 on a display 600
  // high.
  if (y < 0.25f * height) y = 0.25f * height;
  if (y > 0.75f * height) y = 0.75f * height;
  // One call covers a tenth of the distance left: from 800 towards 760 the first step reaches 796,
  // the next 792.4.
  m_ScreenPosition.x += (x - m_ScreenPosition.x) * kEase;
  m_ScreenPosition.y += (y - m_ScreenPosition.y) * kEase;
  m_ScreenPosition.z += (0.0f - m_ScreenPosition.z) * kEase;
  if (XMeshInstance* instance = m_Helicopter ? m_Helicopter->GetMeshInstance() : nullptr)
    instance->SetPosition(m_ScreenPosition.x, m_ScreenPosition.y, m_ScreenPosition.z, false);
}

uint32_t BoggyBRound::LogicUpdate(uint32_t timeMs) {
  if (IsActive()) ProjectileRound::LogicUpdate(timeMs);
  BaseMesh* heli = m_Helicopter.Get();
  TargetMan* marker = TargetMan::GetInstance();
  Camera* camera = CurrentCamera();
  switch (m_Stage) {
    case 1: {
      if (camera) {
        m_SavedZoom = camera->GetZoomLevel();
        camera->SetZoomLevel(kWideZoom);
        camera->TrackMainTarget(false);
      }
      // Loaded before the scale and the start clip are applied to it; Finish unloads it again.
      if (heli) heli->LoadMesh(kHelicopterSceneBin);
      const float p[3] = {m_Position.x, m_Position.y, m_Position.z};
      float s[3] = {0.0f, 0.0f, 0.0f};
      WeaponMan::ProjectToScreen(p, s);
      // Starts at the projection itself and not at the position left from the last use, so the
      // helicopter does not glide across the screen from there.
      m_ScreenPosition = XVector3{s[0], s[1], s[2]};
      UpdateScreenPosition(m_Position);
      if (heli) {
        heli->SetScaleToDisplayHeight(kHelicopterScale / kDesignScreenHeight);
        PlayClip(heli, "BBStart", false);
      }
      m_Stage = 2;
      break;
    }
    case 2:
      UpdateScreenPosition(m_Position);
      // The start clip is over when no clip is current; without a helicopter the stage passes at
      // once instead of waiting for ever.
      if (!heli || heli->GetCurrentAnimation() == BaseMesh::kNoClip) m_Stage = 3;
      break;
    case 3:
      PlayClip(heli, "BBLoop", true);
      if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->MarkBoggyBHovering();
      if (marker) marker->SetTargetPos(m_Position);
      m_Stage = 4;
      break;
    case 4:
      if (marker) {
        const CommonGameData* common = CommonGameData::GetInstance();
        const float* wobble = common ? common->GetBoggyBWobbleSpeed() : nullptr;
        const float* turn = common ? common->GetBoggyBOffsetSpeed() : nullptr;
        // The data gives degrees and the orbit is handed radians: the fallback 12 becomes about
        // 0.209.
        const float wobbleSpeeds[2] = {(wobble ? wobble[0] : 12.0f) * kDegrees, (wobble ? wobble[1] : 9.0f) * kDegrees};
        const float offsetSpeeds[2] = {(turn ? turn[0] : 2.6f) * kDegrees, (turn ? turn[1] : 2.1f) * kDegrees};
        marker->StartOrbit(wobbleSpeeds, offsetSpeeds, common ? common->GetBoggyBWobbleRadius() : 20.0f,
                           common ? common->GetBoggyBOffsetRadius() : 15.0f);
      }
      m_Stage = 5;
      break;
    case 5:
      // The helicopter follows the wandering marker here, not the placed point. No step in this
      // case leaves the stage; ResetRound or Finish does.
      UpdateScreenPosition(marker ? marker->GetShownPos() : m_Position);
      // The chopper sound repeats.
      if (m_HelicopterSound && !m_HelicopterSound->IsPlaying()) {
        m_HelicopterSound->Stop();
        m_HelicopterSound->Play();
      }
      break;
    case 6:
      // Armed from the first firing update, so a Finish that comes before stage 8 still sets off
      // the explosion.
      m_DetonateOnFinish = m_DetonateOnFinishOld = 1;
      if (camera && marker) camera->SetTargetPosition(marker->GetShownPos(), false);
      // Without a firing clip (no helicopter mesh, or no such clip) the round goes off at once
      // rather than never.
      if (!heli || heli->GetCurrentAnimation() == BaseMesh::kNoClip || heli->GetAnimationTime() > kFireDelay)
        m_Stage = 7;
      break;
    case 7:
      m_Stage = 8;
      break;
    case 8:
      Round::Detonate();
      // Cleared before Finish, which would otherwise detonate again under data from version 20 on.
      // The old flag stays set until Finish has returned, because the branch for older data reads
      // it.
      m_DetonateOnFinish = 0;
      Finish();
      m_DetonateOnFinishOld = 0;
      break;
    default:
      break;
  }
  return 20;
}

void BoggyBRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, false);
  ResetExplosionEffect("Explosion");
  if (TargetMan* marker = TargetMan::GetInstance()) marker->HideMarkers();
  // Set directly from whatever stage had been reached, so firing does not wait for the arrival
  // clip to end. Stage 6 raises the detonate flag in the next update.
  m_Stage = kFiringStage;
  m_DetonateOnFinish = 0;
  PlayClip(m_Helicopter.Get(), "BBFire", false);
  if (!HasFlag(kSimulated)) {
    PlayMisc(kMiscRelease);
    if (m_HelicopterSound) m_HelicopterSound->Stop();
  }
}

void BoggyBRound::Finish() {
  if (TurnBasedMatchHelper::GetMatchDataVersion() >= kDetonateFirstVersion) {
    if (m_DetonateOnFinish) Round::Detonate();
    ProjectileRound::Finish();
  } else {
    // Matches recorded with older data keep their results: the round goes off after its finish.
    ProjectileRound::Finish();
    if (m_DetonateOnFinishOld) Round::Detonate();
  }
  m_DetonateOnFinish = 0;
  // Stage 0 means nothing was placed or fired, so the camera is left alone; m_Stage therefore has
  // to be cleared after this test.
  if (Camera* camera = CurrentCamera(); camera && m_Stage != 0) {
    camera->SetZoomLevel(m_SavedZoom);
    camera->TrackMainTarget(true);
  }
  if (m_Helicopter) m_Helicopter->UnloadMesh();
  m_Stage = 0;
}

// From data version 20 on, one that is still hovering leaves without an explosion, since
// m_DetonateOnFinish is raised only in stage 6.
void BoggyBRound::EndTurn() { Finish(); }

uint32_t BoggyBRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_SavedZoom);
  w.U32(m_Stage);
  w.U8(m_DetonateOnFinish);
  w.Zeros(3);
  Walker::WritePad(w, m_Pad);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BoggyBRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t zoom = r.U32();
  const uint32_t stage = r.U32();
  const uint8_t detonate = r.U8();
  r.Skip(3);
  PadState pad;
  Walker::ReadPad(r, pad);
  // The stage is unsigned, so one comparison covers the whole range. The refusal comes before the
  // base is restored, while nothing has been changed yet.
  if (!r.Ok() || stage > kLastStage) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BoggyBRound: snapshot refused: stage %u\n", stage);
    return 0;
  }
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_SavedZoom = zoom;
  m_Stage = stage;
  m_DetonateOnFinish = detonate;
  m_Pad = pad;
  return kBlockSize + base;
}

void BoggyBRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Steps over the 56 bytes of this class; only the ProjectileRound blocks are compared.
  ProjectileRound::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void BoggyBRound::CustomSnapshot() {}
void BoggyBRound::CustomRestore() {}
uint32_t BoggyBRound::GetDataSize() { return kDataSize; }
