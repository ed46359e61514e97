/*
 * Flies a mesh across the land in fixed steps and notes when it has passed a marker on the way.
 * Start sets direction, marker and starting edge; LogicUpdate then moves the body, sets the
 * released flag and ends the flight past the far edge, while GraphicUpdate copies the position to
 * the mesh. The flying flag gates both the movement and the visibility. The activity id is taken
 * in Start and given back through RemoveActivity, which may be called repeatedly because it resets
 * the id.
 */
#include "VunksVUD/Weapons/StrikePlane.h"

#include <cmath>

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XLog.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(StrikePlane, "StrikePlane", CLSID_StrikePlane, &g_VunksVUDUnit, 0);
XEntityClass StrikePlane::s_Class(&s_StrikePlane_Record, CollidableEntity::StaticClass(), &ZelFactory<StrikePlane>);

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kParked = -999.0f;
// The only bit of the plane's collide-with flags that stays.
constexpr uint32_t kKeptCollisionFlag = 0x2000;
// "AirplanePassBy" of the "Misc" table.
constexpr uint32_t kMiscAirplanePassBy = 182;

float LandWidth() {
  LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLandscape()->GetWorldWidth() : 0.0f;
}
}  // namespace

StrikePlane::StrikePlane()
    : m_Direction(kFlyingLeft),
      m_MarkerX(0.0f),
      m_TargetY(0.0f),
      m_TargetZ(0.0f),
      m_Released(0),
      m_ActivityId(ActivityMan::kNoActivity),
      m_Flying(0) {}

StrikePlane::~StrikePlane() = default;

// Leaves the plane parked at -999, -999 with a hidden mesh, so nothing shows until Start. The mesh
// may be missing or have no instance, and the plane then works without a picture.
void StrikePlane::Initialize() {
  CollidableEntity::Initialize();
  m_Released = m_Flying = 0;
  m_TargetY = 0.0f;
  m_Direction = kFlyingLeft;
  m_ActivityId = ActivityMan::kNoActivity;
  m_Mesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "plane mesh", "StrikePlane"));
  if (BaseMesh* mesh = m_Mesh.Get()) {
    mesh->SetMeshName("AirstrikePlane");
    mesh->LoadMesh(kSceneBin);
    if (XMeshInstance* instance = mesh->GetMeshInstance()) {
      instance->SetPosition(kParked, kParked, 0.0f, false);
      instance->SetOrientation(0.0f, 0.0f, 0.0f, false);
      instance->SetScale(kMeshScale, kMeshScale, kMeshScale, false);
      instance->SetVisible(false);
    }
  }
  CollisionRecord record;
  record.type = 0xFFFFFFFFu;
  RegisterCollision(record);
  SetCollisionEnabled(false);
  SetCollisionType(CollisionRecord::kTypeStrikePlane);
  // The inverted mask clears every bit but 0x2000.
  RemoveCollisionFlags(~kKeptCollisionFlag);
  m_Mass = 1.0f;
  m_Restitution = 0.1f;
  // With no gravity, wind, drag or magnet pull and zero velocity, the steps made in LogicUpdate
  // are what carries the plane.
  m_GravityFactor = m_WindFactor = m_Drag = m_MagnetFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetPosition(true, kParked, kParked);
}

float StrikePlane::GetAltitude() const {
  const LandscapeMan* land = LandscapeMan::GetInstance();
  return (land ? land->GetLandscapeTop() : 0.0f) + kAltitudeAboveTop;
}

float StrikePlane::GetDistanceToMarker() const { return std::fabs(m_MarkerX - m_Position.x); }

// A direction other than kFlyingRight counts as left. On land 300 wide with the drop at x 100, a
// flight to the right starts at -150 with its marker at 70, and one to the left starts at 450 with
// its marker at 130. The height is read here once, and LogicUpdate keeps it for the whole flight.
void StrikePlane::Start(const XVector3& drop, int32_t direction) {
  m_Direction = direction == kFlyingRight ? kFlyingRight : kFlyingLeft;
  m_Released = 0;
  m_Flying = 1;
  m_TargetY = drop.y;
  m_TargetZ = drop.z;
  const float w = LandWidth();
  float x = 0.0f;
  if (m_Direction == kFlyingRight) {
    m_MarkerX = drop.x - kMarkerOffset;
    x = -0.5f * w;
  } else {
    m_MarkerX = drop.x + kMarkerOffset;
    x = 1.5f * w;
  }
  SetPosition(true, x, GetAltitude());
  AddActivity();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscAirplanePassBy);
}

void StrikePlane::AddActivity() {
  // Gives back an activity still held from an earlier flight, since its id is about to be
  // overwritten.
  RemoveActivity();
  if (ActivityMan* activities = ActivityMan::GetInstance())
    m_ActivityId = activities->AddActivity("StrikePlane: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
}

void StrikePlane::RemoveActivity() {
  // Whatever id the manager gave (a refused one too) goes back once.
  if (m_ActivityId != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_ActivityId);
  m_ActivityId = ActivityMan::kNoActivity;
}

uint32_t StrikePlane::LogicUpdate(uint32_t timeMs) {
  CollidableEntity::LogicUpdate(timeMs);
  if (!m_Flying) return 20;
  const float w = LandWidth();
  const float old = m_Position.x;
  // A fixed step for each update, taking an update as 20 ms whatever timeMs says. On land 300 wide
  // it is 2 units, so the crossing of twice the width takes about 300 updates.
  const float step = w / 3.0f * 0.02f;
  const float x = m_Direction == kFlyingRight ? old + step : old - step;
  SetPosition(true, x, m_Position.y);
  // The marker counts as passed once a step ends farther from it than it began. With the marker at
  // 70, a step from 69 to 71 leaves both distances at 1 and does not count; the next, from 71 to
  // 73, does. The flag then stays set until the next Start or Initialize, or until a snapshot
  // replaces it.
  if (std::fabs(m_MarkerX - old) < std::fabs(m_MarkerX - x) && !m_Released) m_Released = 1;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  if (held && held->GetRoundsOut() >= 1) RemoveActivity();
  if ((m_Direction == kFlyingRight && x > 1.5f * w) || (m_Direction == kFlyingLeft && x < -0.5f * w)) {
    m_Flying = 0;
    RemoveActivity();
  }
  return 20;
}

uint32_t StrikePlane::GraphicUpdate(uint32_t) {
  XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!instance) return 0;
  instance->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
  // The half turn makes the mesh face right; unturned it serves the flight to the left.
  instance->SetOrientation(0.0f, m_Direction == kFlyingRight ? kPi : 0.0f, 0.0f, false);
  instance->SetVisible(m_Flying != 0);
  return 0;
}

uint32_t StrikePlane::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.I32(m_Direction);
  w.F32(m_MarkerX);
  w.F32(m_TargetY);
  w.F32(m_TargetZ);
  w.U8(m_Released);
  w.Zeros(3);
  w.I32(m_ActivityId);
  w.U8(m_Flying);
  w.Zeros(3);
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t StrikePlane::RestoreFrom(const uint8_t* in) {
  // Everything is read into locals first, so a bad direction or a failing base block returns
  // before this class's own fields change. The base data begins right after the 28 bytes of this
  // block. The mesh is not part of the block; the next GraphicUpdate places it from the restored
  // state.
  SnapshotReader r(in, kBlockSize);
  const int32_t direction = r.I32();
  const float marker = r.F32(), y = r.F32(), z = r.F32();
  const uint8_t released = r.U8();
  r.Skip(3);
  const int32_t activity = r.I32();
  const uint8_t flying = r.U8();
  r.Skip(3);
  if (!r.Ok() || (direction != kFlyingLeft && direction != kFlyingRight)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "StrikePlane: snapshot refused: direction %d\n", direction);
    return 0;
  }
  const uint32_t base = CollidableEntity::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_Direction = direction;
  m_MarkerX = marker;
  m_TargetY = y;
  m_TargetZ = z;
  m_Released = released;
  m_ActivityId = activity;
  m_Flying = flying;
  return kBlockSize + base;
}

void StrikePlane::CustomSnapshot() {}
void StrikePlane::CustomRestore() {}
uint32_t StrikePlane::GetDataSize() { return kDataSize; }
