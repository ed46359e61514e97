/*
 * Lets a player steer a weapon's target point over the level and hands the chosen point to the
 * weapon manager, or to the match helper during a teleport-in placement. BeginTargeting or
 * BeginAtViewCentre places the point and loads the markers; HandlePad then judges the point, moves
 * it and answers go on, cancelled or confirmed, while LogicUpdate redraws the markers and steers
 * the camera. The link between them is m_TargetPos plus the bits of m_MarkerFlags, with
 * kFlagActive gating the camera work. Marker meshes are loaded on demand, so the drawing helpers
 * skip one that is not loaded. Snapshots carry the aiming state as a fixed block of words.
 */
#include "VunksVUD/TurnLogic/TargetMan.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "Landscape/BaseLandscape.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(TargetMan, "TargetMan", CLSID_TargetMan, &g_VunksVUDUnit, 0);
XEntityClass TargetMan::s_Class(&s_TargetMan_Record, BaseManager::StaticClass(), &ZelFactory<TargetMan>);

namespace {
TargetMan* g_TargetMan = nullptr;

// Pad bits (current word unless noted).
constexpr uint32_t kBitStep = 1;        // pointer touch (current)
constexpr uint32_t kBitCancel = 2;      // clicked
constexpr uint32_t kBitToggle = 3;      // clicked; current for the disarm
constexpr uint32_t kBitConfirm = 4;     // clicked
constexpr uint32_t kBitAnalogue = 13;
constexpr uint32_t kBitPointerUp = 19;  // clicked
constexpr uint32_t kBitStepping = 25;
constexpr uint32_t kBitFast = 30;
// Bits 5 and 6 also count as horizontal step bits, so a sideways step stops the camera's panning
// as well.
constexpr uint32_t kStopPanningBits = (1u << 5) | (1u << 6) | (1u << 28) | (1u << 29);
constexpr uint32_t kStepXBits = (1u << 5) | (1u << 6);
constexpr uint32_t kStepYBits = (1u << 20) | (1u << 21);
// Analogue values (signed bytes).
constexpr uint32_t kStickX = 4, kStickY = 5, kTriggerX = 11, kTriggerY = 12, kStepX = 13, kStepY = 14;
constexpr uint32_t kPointerXLow = 2, kPointerYLow = 3, kPointerXHigh = 6, kPointerYHigh = 7;

constexpr float kSlowSpeed = 11.25f, kFastSpeed = 28.125f;
constexpr float kDeadZoneX = 0.05f, kDeadZoneY = 0.1f;
constexpr float kMaxBoost = 2.25f;
constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kMarkerScene = 18;
constexpr uint32_t kIgnoredRecordKinds = 8;
constexpr uint32_t kMineRecordKind = 0x80;

bool Bit(uint32_t word, uint32_t n) { return ((word >> n) & 1u) != 0; }
float Signed(const PadState& pad, uint32_t i) { return static_cast<float>(static_cast<int8_t>(pad.analogue[i])); }

// Without a match helper the answer is true, so ordinary play counts as the local team's turn and
// pointer input is not refused.
bool IsLocalTeamTurn() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return !helper || helper->IsLocalTeamTurn();
}
bool IsLoaded(const BaseMesh* mesh) { return mesh && mesh->IsLoaded(); }
void Unload(BaseMesh* mesh) {
  if (IsLoaded(mesh)) mesh->UnloadMesh();
}
float ViewScale(float desktop, float other) { return CommonGameData::IsDesktop() ? desktop : other; }

// One stick axis: the value past its dead zone smoothed into the velocity; false (velocity 0)
// inside it.
bool StickAxis(float h, float deadZone, float speed, float& velocity) {
  if (std::fabs(h) <= deadZone) {
    velocity = 0.0f;
    return false;
  }
  const float past = h > 0.0f ? h - deadZone : h + deadZone;
  velocity = past * speed * 0.5f + velocity * 0.5f;
  return true;
}
}  // namespace

TargetMan::TargetMan() { g_TargetMan = this; }

TargetMan::~TargetMan() {
  // The pointer is cleared only while it still names this object, so destroying an older instance
  // does not unregister a newer one.
  if (g_TargetMan == this) g_TargetMan = nullptr;
}

TargetMan* TargetMan::GetInstance() { return g_TargetMan; }

// The output is zeroed first, so callers that ignore the result still read defined values when no
// projection function is set. A false result also serves as the sign that targeting cannot run
// yet.
bool TargetMan::Project(const XVector3& world, float* screen) {
  const float p[3] = {world.x, world.y, world.z};
  screen[0] = screen[1] = screen[2] = 0.0f;
  return s_Project && s_Project(p, screen);
}

// This is the drawn position. The orbit sways the markers only; the weapon, the placement tests
// and the camera use m_TargetPos itself.
XVector3 TargetMan::GetShownPos() const {
  return XVector3{m_TargetPos.x + m_OrbitOffset.x, m_TargetPos.y + m_OrbitOffset.y, m_TargetPos.z + m_OrbitOffset.z};
}

// Null covers both a missing mesh and one that is not loaded, so one test at the caller handles
// both.
XMeshInstance* TargetMan::InstanceOf(BaseMesh* mesh) { return IsLoaded(mesh) ? mesh->GetMeshInstance() : nullptr; }

// With no current Vunk there is nobody to hide, so the markers count as visible.
bool TargetMan::IsCurrentVunkVisible() {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  return !v || v->IsDrawnForLocalPlayer();
}

void TargetMan::PlaceMesh(BaseMesh* mesh, const float* screen, bool visible) const {
  if (XMeshInstance* m = InstanceOf(mesh)) {
    m->SetPosition(screen[0], screen[1], screen[2], false);
    m->SetVisible(visible);
  }
}

// The mesh is created as a child task of the parent. The cast relies on CLSID_BaseMesh producing a
// BaseMesh, and callers still test the returned pointer before using it.
ZelPtr<BaseMesh> TargetMan::MakeMesh(TargetMan* parent) {
  TaskObject* task = TaskMan::CreateChildTask(parent, CLSID_BaseMesh, "BaseMesh", "TargetMan");
  return ZelPtr<BaseMesh>(static_cast<BaseMesh*>(task));
}

// --- Task operations ------------------------------------------------------------------------

void TargetMan::Initialize() {
  m_AimReticle = MakeMesh(this);
  m_DirectionMarker = MakeMesh(this);
  m_TargetReticle = MakeMesh(this);
  if (BaseMesh* m = m_AimReticle.Get()) {
    m->SetMeshName("newreticule");
    m->SetScaleToDisplayHeight(3.0f / kDesignScreenHeight);
  }
  if (BaseMesh* m = m_DirectionMarker.Get()) {
    m->SetMeshName("BombsDropping");
    m->SetScale(6.0f);
  }
  if (BaseMesh* m = m_TargetReticle.Get()) {
    m->SetMeshName("Reticle");
    m->SetScale(4.0f);
    // The reticle is loaded just long enough to look up its animation index, which
    // ShowTargetReticle plays later. The lookup must stay between the load and the unload.
    m->LoadMesh(kMarkerScene);
    m_RetTargetAnim = m->FindAnimation("RetTarget");
    m->UnloadMesh();
  }
  m_TargetPos = m_MoveVelocity = m_OrbitOffset = XVector3{0.0f, 0.0f, 0.0f};
  m_Reserved = 0;
  std::fill(std::begin(m_OrbitPhase), std::end(m_OrbitPhase), 0.0f);
  std::fill(std::begin(m_OrbitSpeed), std::end(m_OrbitSpeed), 0.0f);
  std::fill(std::begin(m_OrbitRadius), std::end(m_OrbitRadius), 0.0f);
  m_MoveBoost = 1.0f;
  m_LastResult = kPadGoOn;
  m_MarkerFlags = 0;
  m_CameraFollowTime = m_CameraFollowDelay = 0;
}

void TargetMan::CleanUp() {}
void TargetMan::CustomSnapshot() {}
void TargetMan::CustomRestore() {}
uint32_t TargetMan::GetDataSize() { return kDataSize; }

// The order written here is a contract with RestoreFrom, which reads the same sequence and also
// knows by index which words are not floats. Three position and two velocity words come first, so
// m_Reserved is word 5. Adding or moving a field means changing both methods, kWholeWords and
// kBlockSize together; the base state follows directly after the block.
uint32_t TargetMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.F32(m_TargetPos.x);
  w.F32(m_TargetPos.y);
  w.F32(m_TargetPos.z);
  w.F32(m_MoveVelocity.x);
  w.F32(m_MoveVelocity.y);
  w.U32(m_Reserved);
  w.F32(m_MoveBoost);
  w.U32(m_LastResult);
  w.I32(m_RetTargetAnim);
  w.F32(m_OrbitOffset.x);
  w.F32(m_OrbitOffset.y);
  w.F32(m_OrbitOffset.z);
  for (float v : m_OrbitPhase) w.F32(v);
  for (float v : m_OrbitSpeed) w.F32(v);
  for (float v : m_OrbitRadius) w.F32(v);
  w.U32(m_MarkerFlags);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t TargetMan::RestoreFrom(const uint8_t* in) {
  // A block with a float that is not finite would reach the camera: it is refused whole.
  // The block's words that are not floats: the reserved word, the last result, the returned
  // target animation and the marker flags.
  constexpr uint32_t kWholeWords[] = {5, 7, 8, kBlockSize / 4 - 1};
  // This pass over the whole block runs before any member is assigned, so a refusal returns 0 with
  // this object and its base state unchanged. Whole-number words are exempt because a valid bit
  // pattern in them may read as NaN or infinity.
  SnapshotReader check(in, kBlockSize);
  for (uint32_t at = 0; at < kBlockSize / 4; ++at) {
    const bool isFloat = std::find(std::begin(kWholeWords), std::end(kWholeWords), at) == std::end(kWholeWords);
    const float v = check.F32();
    if (isFloat && !std::isfinite(v)) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "TargetMan: snapshot refused: word %u is not a finite number\n", at);
      return 0;
    }
  }
  SnapshotReader r(in, kBlockSize);
  m_TargetPos.x = r.F32();
  m_TargetPos.y = r.F32();
  m_TargetPos.z = r.F32();
  m_MoveVelocity.x = r.F32();
  m_MoveVelocity.y = r.F32();
  m_Reserved = r.U32();
  m_MoveBoost = r.F32();
  m_LastResult = r.U32();
  m_RetTargetAnim = static_cast<int32_t>(r.U32());
  m_OrbitOffset.x = r.F32();
  m_OrbitOffset.y = r.F32();
  m_OrbitOffset.z = r.F32();
  for (float& v : m_OrbitPhase) v = r.F32();
  for (float& v : m_OrbitSpeed) v = r.F32();
  for (float& v : m_OrbitRadius) v = r.F32();
  m_MarkerFlags = r.U32();
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

// The base compares the paused bytes that follow the block.
void TargetMan::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  TaskObject::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

uint32_t TargetMan::LogicUpdate(uint32_t timeMs) {
  CameraMan* cameras = CameraMan::GetInstance();
  float screen[3];
  // The projection here is just a readiness test, and its result is recomputed after the orbit has
  // moved. If anything is missing, the method returns 1 without running the base update.
  if (!VunkMan::GetInstance() || !WeaponMan::GetInstance() || !cameras || !Project(GetShownPos(), screen)) return 1;
  const bool visible = IsCurrentVunkVisible();
  UpdateOrbit();
  Project(GetShownPos(), screen);
  Camera* camera = cameras->GetCamera();
  // A delay of 0 makes the camera follow as soon as the clock has advanced, which is how the
  // movement code asks for an immediate follow. After each follow the delay goes back to
  // kCameraFollowDelay, so a resting target is re-sent at that slower pace. Clearing kFlagActive
  // ends the following.
  if ((m_MarkerFlags & kFlagActive) && camera && timeMs - m_CameraFollowTime > m_CameraFollowDelay) {
    XVector3 point = m_TargetPos;
    // The camera ignores a target point with a coordinate of 0.
    if (point.y == 0.0f)
      point.y = 0.01f;
    else if (point.x == 0.0f)
      point.x = 0.01f;
    camera->SetTargetPosition(point, true);
    camera->TrackMainTarget(true);
    camera->ResumeAutoFollow();
    m_CameraFollowTime = timeMs;
    m_CameraFollowDelay = kCameraFollowDelay;
  }
  PlaceMesh(m_AimReticle.Get(), screen, visible);
  // The direction marker sits 20 units further along projected y than the reticle, so the two do
  // not overlap.
  const float below[3] = {screen[0], screen[1] + 20.0f, screen[2]};
  PlaceMesh(m_DirectionMarker.Get(), below, visible);
  PlaceMesh(m_TargetReticle.Get(), screen, visible);
  return BaseManager::LogicUpdate(timeMs);
}

// Sums two circular motions: phases 0 and 1 drive x and y with the first radius, phases 2 and 3
// with the second. Speeds are radians per update, not per second, so the pace depends on the
// update rate. One subtraction is enough to wrap a phase as long as a speed stays below a full
// turn: 6.2 + 0.2 = 6.4 becomes about 0.117.
void TargetMan::UpdateOrbit() {
  if (!(m_MarkerFlags & kFlagOrbit)) return;
  for (uint32_t i = 0; i < 4; ++i) {
    m_OrbitPhase[i] += m_OrbitSpeed[i];
    if (m_OrbitPhase[i] >= kTwoPi) m_OrbitPhase[i] -= kTwoPi;
  }
  const double a = m_OrbitRadius[0], b = m_OrbitRadius[1];
  m_OrbitOffset.x = static_cast<float>(std::cos(static_cast<double>(m_OrbitPhase[0])) * a +
                                       std::cos(static_cast<double>(m_OrbitPhase[2])) * b);
  m_OrbitOffset.y = static_cast<float>(std::cos(static_cast<double>(m_OrbitPhase[1])) * a +
                                       std::cos(static_cast<double>(m_OrbitPhase[3])) * b);
}

void TargetMan::StartOrbit(const float speedsA[2], const float speedsB[2], float radiusA, float radiusB) {
  m_MarkerFlags |= kFlagOrbit;
  m_OrbitSpeed[0] = speedsA[0];
  m_OrbitSpeed[1] = speedsA[1];
  m_OrbitSpeed[2] = speedsB[0];
  m_OrbitSpeed[3] = speedsB[1];
  m_OrbitRadius[0] = radiusA;
  m_OrbitRadius[1] = radiusB;
  // The phases start a quarter turn apart: 0 and 90 degrees for the first circle, 180 and 270 for
  // the second. The two circles therefore begin on opposite sides, and the sway starts from about
  // x = radiusA - radiusB, y = 0. The offset itself changes at the next UpdateOrbit.
  m_OrbitPhase[0] = 0.0f;
  m_OrbitPhase[1] = 1.5707964f;
  m_OrbitPhase[2] = 3.1415927f;
  m_OrbitPhase[3] = 4.712389f;
}

// --- Beginning and ending -------------------------------------------------------------------

bool TargetMan::BeginTargeting() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  VunkMan* vunks = VunkMan::GetInstance();
  CameraMan* cameras = CameraMan::GetInstance();
  float screen[3];
  // All needs are checked before anything is changed, so a false return leaves the markers, the
  // flags and the weapon manager as they were.
  if (!weapons || !vunks || !cameras || !CommonGameData::GetInstance() || !BaseTurnLogic::GetInstance() ||
      !Project(m_TargetPos, screen))
    return false;
  // Loading comes before placing, because PlaceMesh and the scaling below skip a mesh that is not
  // loaded.
  if (BaseMesh* m = m_AimReticle.Get()) m->LoadMesh(kMarkerScene);
  weapons->ClearWeaponInUse();
  m_MarkerFlags &= ~kFlagOrbit;
  m_OrbitOffset = XVector3{0.0f, 0.0f, 0.0f};
  bool visible = true;
  // Aiming starts at the current Vunk. Without one, the previous target position is kept and the
  // markers are shown.
  if (const Vunk* v = vunks->GetCurrentVunk()) {
    visible = v->IsDrawnForLocalPlayer();
    m_TargetPos = v->GetPosition();
  }
  Project(GetShownPos(), screen);
  if (IsLoaded(m_AimReticle.Get())) {
    PlaceMesh(m_AimReticle.Get(), screen, visible);
    m_AimReticle->SetScale(ViewScale(14.0f, 7.0f));
  }
  // Weapons without the strike direction flag do not load this marker here. UpdateBombDirection
  // has to follow the load, since it returns at once for an unloaded mesh.
  if (WeaponHasFlag(vunks->GetCurrentVunkWeapon(), kWeaponFlagStrikeDirection)) {
    if (BaseMesh* m = m_DirectionMarker.Get()) m->LoadMesh(kMarkerScene);
    if (IsLoaded(m_DirectionMarker.Get())) {
      PlaceMesh(m_DirectionMarker.Get(), screen, visible);
      m_DirectionMarker->SetScale(ViewScale(10.5f, 7.0f));
      UpdateBombDirection();
    }
  }
  if (Camera* camera = cameras->GetCamera()) camera->StopPanning();
  Unload(m_TargetReticle.Get());
  m_MoveBoost = 1.0f;
  m_MarkerFlags |= kFlagActive;
  return true;
}

// Starts from the middle of the level rather than from a Vunk, so it needs neither the weapon
// manager nor the Vunk manager and shows the reticle regardless of who is current. Without a
// camera the old target position stays.
bool TargetMan::BeginAtViewCentre() {
  CameraMan* cameras = CameraMan::GetInstance();
  float screen[3];
  if (!cameras || !CommonGameData::GetInstance() || !BaseTurnLogic::GetInstance() || !Project(m_TargetPos, screen))
    return false;
  if (BaseMesh* m = m_AimReticle.Get()) m->LoadMesh(kMarkerScene);
  m_MarkerFlags &= ~kFlagOrbit;
  m_OrbitOffset = XVector3{0.0f, 0.0f, 0.0f};
  Camera* camera = cameras->GetCamera();
  if (camera) {
    const XVector3& centre = camera->GetLevelCentre();
    m_TargetPos = XVector3{centre.x, centre.y, 0.0f};
  }
  if (IsLoaded(m_AimReticle.Get())) {
    Project(m_TargetPos, screen);
    PlaceMesh(m_AimReticle.Get(), screen, true);
    m_AimReticle->SetScale(ViewScale(10.5f, 7.0f));
  }
  if (camera) camera->StopPanning();
  Unload(m_TargetReticle.Get());
  m_MoveBoost = 1.0f;
  m_MarkerFlags |= kFlagActive;
  return true;
}

// Clearing kFlagActive also stops LogicUpdate from pulling the camera to the target, and resetting
// m_LastResult keeps an old confirm or cancel from being seen afterwards.
void TargetMan::HideMarkers() {
  Unload(m_AimReticle.Get());
  Unload(m_DirectionMarker.Get());
  Unload(m_TargetReticle.Get());
  m_MarkerFlags &= ~kFlagActive;
  m_LastResult = kPadGoOn;
}

// The colour is remembered even when the reticle is not loaded; the mesh instance is tinted only
// if there is one.
void TargetMan::SetReticleColour(float r, float g, float b, float a) {
  m_ReticleColour[0] = r;
  m_ReticleColour[1] = g;
  m_ReticleColour[2] = b;
  m_ReticleColour[3] = a;
  if (XMeshInstance* m = InstanceOf(m_TargetReticle.Get())) m->SetColour(r, g, b, a);
}

// The caller must load the target reticle first. Otherwise just the colour is stored, and nothing
// is placed or animated.
void TargetMan::ShowTargetReticle(float r, float g, float b, float a) {
  SetReticleColour(r, g, b, a);
  BaseMesh* mesh = m_TargetReticle.Get();
  if (!IsLoaded(mesh)) return;
  float screen[3];
  Project(GetShownPos(), screen);
  PlaceMesh(mesh, screen, true);
  mesh->PlayAnimation(m_RetTargetAnim, false, 1.0f, 0.0f);
}

void TargetMan::UpdateBombDirection() {
  BaseMesh* mesh = m_DirectionMarker.Get();
  if (!IsLoaded(mesh)) return;
  // Looked up in the first loaded marker and kept for the life of the program.
  static const int32_t left = mesh->FindAnimation("BombLeft");
  static const int32_t right = mesh->FindAnimation("BombRight");
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // The animation is named for the direction of travel, so a strike from the right plays BombLeft.
  // With no weapon manager BombRight is used.
  mesh->PlayAnimation(weapons && weapons->IsStrikeFromRight() ? left : right, true, 1.0f, 0.0f);
}

// --- The pad --------------------------------------------------------------------------------

bool TargetMan::IsTeleportClear(float halfWidth, float halfHeight, float radius) const {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!lands || !collisions) return false;
  if (!lands->GetLandscape()->IsAreaClear(m_TargetPos.x, m_TargetPos.y, halfWidth, halfHeight)) return false;
  uint32_t count = 0;
  collisions->FindEntitiesInRadius(m_TargetPos, nullptr, count, kIgnoredRecordKinds, radius);
  return count == 0;
}

// A teleport-in spot needs free space around it and something underneath before the floor limit.
// That limit lies above the nearest mine below, by its detection radius plus 2, or else 2 above
// the water. With a detection radius of 3 and a mine found at y = 10, the limit is 5 + 10 = 15.
bool TargetMan::IsPlacementValid() const {
  if (!IsTeleportClear(3.0f, 4.5f, 4.5f)) return false;
  const CommonGameData* common = CommonGameData::GetInstance();
  CollisionMan* collisions = CollisionMan::GetInstance();
  LandscapeMan* lands = LandscapeMan::GetInstance();
  const float r = (common ? common->GetMineDetectionRadius() : 0.0f) + 2.0f;
  float floor = 0.0f, y = 0.0f;
  if (collisions && collisions->FindRecordBelow(m_TargetPos, nullptr, kMineRecordKind, y, r)) {
    floor = r + y;
  } else {
    const WaterMan* water = WaterMan::GetInstance();
    floor = (water ? water->GetWaterLevel() : 0.0f) + 2.0f;
  }
  // The landscape manager needs no second null check, because IsTeleportClear has already returned
  // false when it is missing.
  const BaseLandscape* land = lands->GetLandscape();
  // Traces four vertical lines at x + 0, 0.667, 1.333 and 2, and the first one that succeeds
  // settles the answer. If none does, the spot is refused.
  for (uint32_t i = 0; i < 4; ++i) {
    const float x = m_TargetPos.x + static_cast<float>(i) * 0.6666667f;
    XVector2f to{x, floor};
    if (!land->TraceLine(XVector2f{x, m_TargetPos.y}, to)) continue;
    // For scheme game type 1 in an asynchronous match, each side is confined to its half. Team 0
    // must be left of the centre, team 1 takes the centre line and beyond, and any other index is
    // refused.
    if (common && common->GetSchemeGameType() == 1 && IsAsyncMatchRunning()) {
      const int32_t side = TurnBasedMatchHelper::GetInstance()->GetLocalTeamIndex();
      if (side == 0) return m_TargetPos.x < lands->GetCentreX();
      if (side == 1) return m_TargetPos.x >= lands->GetCentreX();
      return false;
    }
    return true;
  }
  return false;
}

bool TargetMan::TakePointerPosition(const PadState& pad) {
  // A coordinate travels as the upper 16 bits of a float, split over two pad bytes. Bytes 0x42 and
  // 0xC8 form 0x42C80000, which is 100.0. Seven mantissa bits survive, so values between 64 and
  // 128 come in steps of 0.5 and those between 256 and 512 in steps of 2.
  const auto packed = [&](uint32_t high, uint32_t low) {
    return std::bit_cast<float>((static_cast<uint32_t>(pad.analogue[high]) << 24) |
                                (static_cast<uint32_t>(pad.analogue[low]) << 16));
  };
  const float x = packed(kPointerXHigh, kPointerXLow), y = packed(kPointerYHigh, kPointerYLow);
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // A pad from outside (an asynchronous match's recorded pad) can carry any bytes: the
    // camera, the weapon and the placement must never be handed a point that is not finite.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TargetMan: a pointer placement that is not finite is ignored\n");
    return false;
  }
  // The velocity is zeroed so that smoothing left over from earlier movement does not carry the
  // target away from the new point.
  m_MoveVelocity.x = m_MoveVelocity.y = 0.0f;
  m_Reserved = 0;
  m_TargetPos.x = x;
  m_TargetPos.y = y;
  m_CameraFollowDelay = 0;
  return true;
}

// Handles the local player's own placements: it does nothing during the other team's turn of an
// asynchronous match, and it flags a successful one to the input translator. Replayed placements
// go straight to TakePointerPosition so that they are not flagged again.
void TargetMan::PlacePointer(const PadState& pad) {
  if (IsAsyncMatchRunning() && !IsLocalTeamTurn()) return;
  if (!TakePointerPosition(pad)) return;
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->FlagPointerPlacement();
}

// Clamps just the axes asked for, to centre plus or minus half the level size; the half sizes must
// not be negative, as std::clamp requires low <= high. Without a camera there are no bounds and
// the target is left as it is.
void TargetMan::LimitToLevel(bool x, bool y, bool moved) {
  const CameraMan* cameras = CameraMan::GetInstance();
  Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  if (!camera) return;
  const XVector3& centre = camera->GetLevelCentre();
  const XVector3& half = camera->GetLevelHalf();
  if (x) m_TargetPos.x = std::clamp(m_TargetPos.x, centre.x - half.x, centre.x + half.x);
  if (y) m_TargetPos.y = std::clamp(m_TargetPos.y, centre.y - half.y, centre.y + half.y);
  if (moved) camera->BringIntoView(m_TargetPos.x, m_TargetPos.y);
}

uint32_t TargetMan::HandlePad(const PadState& pad) {
  VunkMan* vunks = VunkMan::GetInstance();
  CameraMan* cameras = CameraMan::GetInstance();
  WeaponMan* weapons = WeaponMan::GetInstance();
  const CommonGameData* common = CommonGameData::GetInstance();
  float screen[3];
  // kPadMissing is returned without being stored in m_LastResult, which keeps the previous answer.
  if (!vunks || !cameras || !weapons || !CollisionMan::GetInstance() || !LandscapeMan::GetInstance() || !common ||
      !Project(m_TargetPos, screen))
    return kPadMissing;
  uint32_t result = kPadGoOn;
  // Cancel is answered before anything else, so a pad carrying both cancel and confirm cancels,
  // with no movement and no target set. The markers stay loaded until HideMarkers is called.
  if (Bit(pad.released, kBitCancel)) {
    m_LastResult = kPadCancel;
    return m_LastResult;
  }
  const bool analogue = Bit(pad.down, kBitAnalogue);
  const float speed = Bit(pad.down, kBitFast) ? kFastSpeed : kSlowSpeed;
  XMeshInstance* m = InstanceOf(m_AimReticle.Get());
  if (!m) m = InstanceOf(m_TargetReticle.Get());
  Camera* camera = cameras->GetCamera();
  if (camera && (pad.down & kStopPanningBits)) camera->StopPanning();

  // Validity.
  bool valid = vunks->GetCurrentVunkWeapon() != kWeaponTeleport || IsTeleportClear(2.0f, 3.0f, 3.0f);
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  const bool placement = turn && turn->GetMainState() == BaseTurnLogic::kStateTeleportIn;
  if (placement && valid) valid = IsPlacementValid();
  if (!valid && m) m->SetColour(0.5f, 0.5f, 0.5f, 1.0f);

  // The team's colour; white without a current Vunk.
  float team[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (const Vunk* v = vunks->GetCurrentVunk()) {
    const CommonGameData::Colour c = common->GetTeamColour(v->GetTeam());
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    for (uint32_t i = 0; i < 4; ++i) team[i] = static_cast<float>(bytes[i]) * 0.003921569f;
  }
  if (valid && m) {
    if (analogue)
      m->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    else
      m->SetColour(team[0], team[1], team[2], team[3]);
  }
  // Acting only on a change keeps the sound from repeating on every call. Initialize clears the
  // flags, so the first valid point after it also plays the toggle sound.
  if (valid != ((m_MarkerFlags & kFlagValid) != 0)) {
    if (valid) {
      m_MarkerFlags |= kFlagValid;
      weapons->PlayMiscSound(kSoundToggle);
    } else {
      m_MarkerFlags &= ~kFlagValid;
      weapons->PlayMiscSound(kSoundNegative);
    }
  }
  m_MarkerFlags = analogue ? (m_MarkerFlags | kFlagAnalogue) : (m_MarkerFlags & ~kFlagAnalogue);

  // Movement.
  if (analogue) {
    // Each axis combines two signed bytes: the first becomes (b + 127) / 256, and the second is
    // subtracted as b / 127. Bytes -127 and 0 give 0, 127 and 0 give 254 / 256 = 0.992, and -127
    // and 127 give -1.
    const float hx = (Signed(pad, kStickX) + 127.0f) * 0.00390625f - Signed(pad, kTriggerX) * 0.007874016f;
    const float hy = (Signed(pad, kStickY) + 127.0f) * 0.00390625f - Signed(pad, kTriggerY) * 0.007874016f;
    const bool movedX = StickAxis(hx, kDeadZoneX, speed, m_MoveVelocity.x);
    if (movedX) m_TargetPos.x += m_MoveVelocity.x;
    const bool movedY = StickAxis(hy, kDeadZoneY, speed, m_MoveVelocity.y);
    if (movedY) m_TargetPos.y += m_MoveVelocity.y;
    LimitToLevel(movedX, movedY, movedX || movedY);
    m_CameraFollowDelay = 0;
    if (movedX || movedY) {
      m_MarkerFlags &= ~kFlagToggleArmed;
      m_MoveBoost = std::min(kMaxBoost, m_MoveBoost + 0.025f);
    } else {
      m_MoveBoost = std::max(1.0f, m_MoveBoost - 0.25f);
    }
  } else {
    const RawInputTranslator* input = RawInputTranslator::GetInstance();
    // A missing translator counts as a single touch. Otherwise no touch may still be active and
    // the highest count must be 1, so the end of a multi-finger gesture does not place the target.
    const bool singleTouch = !input || (input->GetActiveTouchCount() == 0 && input->GetMaxTouchCount() == 1);
    const bool stepping = Bit(pad.down, kBitStepping);
    if (Bit(pad.released, kBitPointerUp) && singleTouch && !stepping) {
      PlacePointer(pad);
    } else if (stepping) {
      // The factor is a tenth of the speed: 1.125 normally and 2.8125 when fast. A step value of
      // 127 adds 1.125 to half the previous velocity, so a held step climbs from 1.125 towards
      // 2.25 per call. Releasing an axis zeroes its velocity at once.
      const float k = speed * 0.5f * 0.2f;
      if (pad.down & kStepXBits) {
        m_MoveVelocity.x = Signed(pad, kStepX) * k * 0.007874016f + 0.5f * m_MoveVelocity.x;
        m_TargetPos.x += m_MoveVelocity.x;
        m_CameraFollowDelay = 0;
      } else {
        m_MoveVelocity.x = 0.0f;
      }
      if (pad.down & kStepYBits) {
        m_MoveVelocity.y = Signed(pad, kStepY) * k * 0.007874016f + 0.5f * m_MoveVelocity.y;
        m_TargetPos.y += m_MoveVelocity.y;
        m_CameraFollowDelay = 0;
      } else {
        m_MoveVelocity.y = 0.0f;
      }
      LimitToLevel(true, true, (pad.down & (kStepXBits | kStepYBits)) != 0);
      if (Bit(pad.down, kBitStep) && singleTouch && !(input && input->IsTouchOnVirtualButton())) PlacePointer(pad);
    }
    // The opponent's recorded pointer placements are repeated (no bit 26 is sent on).
    if (Bit(pad.down, RawInputTranslator::kPointerPlacementBit) && IsAsyncMatchRunning() && !IsLocalTeamTurn())
      TakePointerPosition(pad);
    m_MoveBoost = std::max(1.0f, m_MoveBoost - 0.25f);
  }

  // Confirmation.
  if (Bit(pad.released, kBitConfirm)) {
    // A teleport-in placement goes to the match helper, with m_PlacementDrop added to y. The
    // result stays kPadGoOn and the markers remain up.
    if (valid && placement) {
      if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance())
        helper->PlaceNextVunk(m_TargetPos.x, m_TargetPos.y + m_PlacementDrop);
      m_CameraFollowDelay = 0;
    } else if (valid) {
      // Dropping kFlagActive ends the camera following for this aim. The target reticle must be
      // loaded before ShowTargetReticle, which would otherwise return without placing it.
      m_MarkerFlags &= ~kFlagActive;
      Unload(m_AimReticle.Get());
      Unload(m_DirectionMarker.Get());
      if (BaseMesh* t = m_TargetReticle.Get()) t->LoadMesh(kMarkerScene);
      ShowTargetReticle(team[0], team[1], team[2], team[3]);
      weapons->SetTarget(m_TargetPos);
      weapons->PlayMiscSound(kSoundTarget);
      m_CameraFollowDelay = 0;
      result = kPadConfirmed;
    } else {
      weapons->PlayMiscSound(kSoundNegative);
    }
  }

  // The direction toggle, disarmed by a stick move made while its button is held.
  if (Bit(pad.released, kBitToggle) && (m_MarkerFlags & kFlagToggleArmed)) {
    weapons->SetStrikeFromRight(!weapons->IsStrikeFromRight());
    UpdateBombDirection();
    weapons->PlayMiscSound(kSoundHighlight);
  }
  if (!(Bit(pad.down, kBitToggle) && analogue)) m_MarkerFlags |= kFlagToggleArmed;

  m_LastResult = result;
  return result;
}
