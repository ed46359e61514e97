/*
 * Treats the quake as a timed state instead of a moving body. ResetRound sets the end time and
 * takes the camera over, LogicUpdate shakes until that time and then hands the camera back, and
 * the activity id ties the round to the activity manager in between. Camera and managers are
 * fetched anew at each use and may be absent, in which case only their step is skipped.
 */
#include "VunksVUD/Weapons/EarthquakeRound.h"

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/Earthquake.h"

ZEL_CLASS_RECORD(EarthquakeRound, "EarthquakeRound", CLSID_EarthquakeRound, &g_VunksVUDUnit, 0);
XEntityClass EarthquakeRound::s_Class(&s_EarthquakeRound_Record, Round::StaticClass(), &ZelFactory<EarthquakeRound>);

namespace {
Camera* CurrentCamera() {
  CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}
}  // namespace

EarthquakeRound::EarthquakeRound()
    : m_Quaking(0), m_QuakeEnd(0), m_QuakeActivity(ActivityMan::kNoActivity), m_SavedZoom(kNoZoom) {}
EarthquakeRound::~EarthquakeRound() = default;

void EarthquakeRound::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponEarthquake);
  m_Quaking = 0;
  m_QuakeEnd = 0;
  m_QuakeActivity = ActivityMan::kNoActivity;
  m_SavedZoom = kNoZoom;
}

void EarthquakeRound::CleanUp() {
  // The activity is given back before the base cleans up, so a round removed in mid-quake does not
  // leave it behind.
  RemoveQuakeActivity();
  Round::CleanUp();
  SetFlightSound(nullptr);
}

void EarthquakeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Quaking = 0;
  // A launch at 1000 ends at 6000. The tick that reaches 6000 still shakes, because the end is
  // tested after the shaking.
  m_QuakeEnd = now + kQuakeMs;
  if (Camera* camera = CurrentCamera()) {
    // Read before the wide view is set; the other way round the quake would save its own zoom
    // level and return to it.
    m_SavedZoom = camera->GetZoomLevel();
    camera->SetZoomLevel(kWideZoom);
    camera->TrackMainTarget(false);
  }
}

void EarthquakeRound::RemoveQuakeActivity() {
  // Whatever id the manager gave (a refused one too) goes back once; none is never passed.
  if (m_QuakeActivity != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_QuakeActivity);
  m_QuakeActivity = ActivityMan::kNoActivity;
}

uint32_t EarthquakeRound::LogicUpdate(uint32_t timeMs) {
  // The quake neither flies nor runs the round's update: it only shakes.
  if (IsActive()) {
    if (Camera* camera = CurrentCamera()) camera->Shake(3.0f);
    Earthquake::Shake(kStrength);
    m_Quaking = 1;
    // The old id goes back before a new one is asked for, so the round holds at most one activity.
    RemoveQuakeActivity();
    if (ActivityMan* activities = ActivityMan::GetInstance())
      m_QuakeActivity = activities->AddActivity("Earthquake: " __FILE__, ActivityMan::kTypeGlobal, nullptr);
  }
  // Tested outside the active branch, so a quake whose round is no longer active still gives the
  // camera back. Clearing m_Quaking makes the ending run once.
  if (m_Quaking && m_QuakeEnd != 0 && timeMs >= m_QuakeEnd) {
    m_Quaking = 0;
    if (Camera* camera = CurrentCamera()) {
      // A quake restored into a fresh round has no level of its own to go back to.
      camera->SetZoomLevel(m_SavedZoom < Camera::kNumZoomLevels ? m_SavedZoom : camera->GetZoomLevel());
      camera->TrackMainTarget(true);
    }
    m_SavedZoom = kNoZoom;
    Finish();
    RemoveQuakeActivity();
  }
  return 20;
}

uint32_t EarthquakeRound::GraphicUpdate(uint32_t) { return 0; }
void EarthquakeRound::OnCollision(CollidableEntity*, const XVector3&) {}

uint32_t EarthquakeRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U8(m_Quaking);
  w.Zeros(3);
  w.U32(m_QuakeEnd);
  w.I32(m_QuakeActivity);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t EarthquakeRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint8_t quaking = r.U8();
  r.Skip(3);
  const uint32_t end = r.U32();
  const int32_t activity = r.I32();
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  // The fields are set only once the base has restored its part; on failure 0 is returned and the
  // quake's own state stays as it was.
  if (base == 0) return 0;
  m_Quaking = quaking;
  m_QuakeEnd = end;
  m_QuakeActivity = activity;
  return kBlockSize + base;
}

void EarthquakeRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void EarthquakeRound::CustomSnapshot() {}
void EarthquakeRound::CustomRestore() {}
uint32_t EarthquakeRound::GetDataSize() { return kDataSize; }
