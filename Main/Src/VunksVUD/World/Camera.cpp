/*
 * Steers the engine camera over the level in two parts that meet in m_Target and m_Pan. The logic
 * tick picks what to frame, limits the distance and the range of the centre to the level, and then
 * eases the engine camera towards target plus pan. The input update reads the pad, steps the zoom
 * level and turns the stick into a pan offset, whose time stamp suspends automatic framing for a
 * while. The snapshot holds the goals and the zoom state; the engine camera's own position is not
 * in it.
 */
#include "VunksVUD/World/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/FrontEndView.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseWater.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Camera, "Camera", CLSID_Camera, &g_VunksVUDUnit, 0);
XEntityClass Camera::s_Class(&s_Camera_Record, BaseEntity::StaticClass(), &ZelFactory<Camera>);

namespace {

// The easing values are the share of the remaining way covered per tick. Steps of 0.008 take 20
// ticks from slow to fast.
constexpr float kEasingSlow = 0.09f;
constexpr float kEasingFast = 0.25f;
constexpr float kEasingStep = 0.008f;
constexpr float kEasingFollow = 0.5f;
constexpr float kNearestDistance = 160.0f;
constexpr float kPanScale = 1.0f / 32.0f;
constexpr float kZoomAxisScale = 2.5f;
constexpr float kShakeDecay = 0.4f;
// Pad record bytes: the pan stick (x, y) and the zoom axis.
constexpr uint32_t kStickX = 0, kStickY = 1, kZoomAxis = 8;
// The local network player's flag that lets set-target requests move a panned view.
constexpr uint32_t kNetFollowTargets = 2;

// A box that grows around the points it is given.
struct Box {
  // The first point sets the edges outright; without the has flags the box would always include
  // the origin. A point (50, 80) with margin 10 gives 40 to 60 by 70 to 90.
  float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
  bool hasX = false, hasY = false;
  void Grow(float x, float y, float margin) {
    x0 = hasX ? std::min(x0, x - margin) : x - margin;
    x1 = hasX ? std::max(x1, x + margin) : x + margin;
    y0 = hasY ? std::min(y0, y - margin) : y - margin;
    y1 = hasY ? std::max(y1, y + margin) : y + margin;
    hasX = hasY = true;
  }
};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Pad axes are stored as raw bytes holding signed values: 0xFF is -1 and 0x80 is -128.
int32_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

// A touch lies on one of the on-screen buttons: the pad's stick and zoom input come from it.
bool TouchOnButton() {
  const RawInputTranslator* input = RawInputTranslator::GetInstance();
  return input && input->IsTouchOnVirtualButton();
}

}  // namespace

// The last manual move starts kPanHold in the past, so a new camera need not wait out a hold
// before it follows.
Camera::Camera()
    : m_MainTarget{0, 0, 0}, m_Target{0, 1, 0}, m_Pan{0, 0, 0}, m_PrevPan{0, 0, 0}, m_RangeHalfWidth(0),
      m_RangeHalfHeight(0), m_ZoomLevel(0), m_Mode(0), m_Shake(0), m_Reserved{0, 0}, m_ZoomDistance(0),
      m_CurrentDistance(0), m_ManualZoomActive(0), m_ManualZoomBase(0), m_ReservedF(0), m_MovedByInput(0),
      m_Flags(0), m_Snap(0), m_LevelCentre{0, 0, 0}, m_LevelHalf{0, 0, 0}, m_EasingXY(kEasingSlow),
      m_EasingZ(kEasingFast), m_LastManualMove(-kPanHold), m_FrameDrawn(0), m_ZoomHeld(0) {}

Camera::~Camera() = default;

uint32_t Camera::GetUpdateType() { return 6; }
void Camera::CleanUp() {}
// The camera's own block lies in front and is stepped over here, so differing camera values do not
// count as a difference; only the base part behind it is compared.
void Camera::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  BaseEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void Camera::CustomSnapshot() {}
void Camera::CustomRestore() {}
uint32_t Camera::GetDataSize() { return kDataSize; }

uint32_t Camera::GraphicUpdate(uint32_t) {
  // InputUpdate accepts a zoom step only after this has been set again, which limits the steps to
  // one per drawn frame even when several ticks fall between two frames.
  m_FrameDrawn = 1;
  return 0;
}

// Levels above 1 all get the farthest distance. Without game data the three distances are 160, 250
// and 340.
float Camera::ZoomDistance(uint32_t level) {
  const CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return level == 0 ? kNearestDistance : (level == 1 ? 250.0f : 340.0f);
  return level == 0 ? data->GetCameraZoomMin() : (level == 1 ? data->GetCameraZoomMid() : data->GetCameraZoomMax());
}

void Camera::Initialize() {
  m_MainTarget = XVector3{0, 0, 0};
  m_Target = XVector3{0, 1, 0};
  m_Pan = m_PrevPan = XVector3{0, 0, 0};
  m_ZoomLevel = 0;
  m_ZoomDistance = ZoomDistance(0);
  m_Mode = 0;
  m_Shake = 0;
  m_ManualZoomActive = 0;
  m_ManualZoomBase = 0;
  m_MovedByInput = 0;
  m_Flags = 0;
  m_Reserved[0] = m_Reserved[1] = 0;
  m_ReservedF = 0;
  m_Snap = 0;
  m_EasingXY = kEasingSlow;
  m_EasingZ = kEasingFast;
  // Comes last because it reads m_Target.z: the 0 set above makes it start from the nearest
  // distance.
  ResetToLevel();
}

// --- The engine camera ----------------------------------------------------------------------------

void Camera::SetEngineCamera(XCamera* camera) {
  m_Engine = camera;
  if (!camera) return;
  // The view looks straight down the z axis: the look point is the position moved by -1 in z.
  // Every place that moves the engine camera sets both, or the view would tilt.
  const XVector3 position = m_Target, look = {m_Target.x, m_Target.y, m_Target.z - 1.0f}, up = {0, 1, 0};
  camera->SetPosition(&position);
  camera->SetTarget(&look);
  camera->SetUpVector(&up);
}

// The extents are those at distance 1; times the camera's distance they give world units. They are
// 0 without an engine camera, so callers test them before dividing.
void Camera::GetViewExtents(float& width, float& height) const {
  width = height = 0.0f;
  if (!m_Engine) return;
  const XCameraFrustum* f = m_Engine->GetFrustum();
  width = f->right - f->left;
  height = f->top - f->bottom;
}

XVector3 Camera::GetViewPosition() const { return m_Engine ? *m_Engine->GetPosition() : m_Target; }

void Camera::GetViewWindow(float out[4]) const {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!m_Engine) return;
  const XCameraFrustum* f = m_Engine->GetFrustum();
  out[0] = f->left;
  out[1] = f->right;
  out[2] = f->bottom;
  out[3] = f->top;
}

bool Camera::GetVisibleRect(float& cx, float& cy, float& halfWidth, float& halfHeight) const {
  if (!m_Engine) return false;
  const XVector3* p = m_Engine->GetPosition();
  const XCameraFrustum* f = m_Engine->GetFrustum();
  // With a frustum of -1 to 1 by -0.75 to 0.75 and a distance of 160, the half sizes are 160 and
  // 120. Averaging the opposite edges also covers a frustum that is not centred.
  const float d = p->z != 0.0f ? p->z : 1.0f;  // as the projection takes it
  cx = p->x + (f->left + f->right) / 2.0f * d;
  cy = p->y + (f->bottom + f->top) / 2.0f * d;
  halfWidth = (f->right - f->left) / 2.0f * d;
  halfHeight = (f->top - f->bottom) / 2.0f * d;
  return true;
}

void Camera::BringIntoView(float x, float y) {
  float cx = 0.0f, cy = 0.0f, hw = 0.0f, hh = 0.0f;
  if (!GetVisibleRect(cx, cy, hw, hh)) return;
  // The distance by which a value lies outside its range, signed, and 0 inside. For a view from
  // 100 to 420, x = 450 gives 30, just enough to bring the point to the edge.
  const auto excess = [](float v, float lo, float hi) { return v < lo ? v - lo : (v > hi ? v - hi : 0.0f); };
  const float dx = excess(x, cx - hw, cx + hw), dy = excess(y, cy - hh, cy + hh);
  if (dx == 0.0f && dy == 0.0f) return;
  const XVector3* p = m_Engine->GetPosition();
  const XVector3 position = {p->x + dx, p->y + dy, p->z}, look = {position.x, position.y, position.z - 1.0f};
  // Only the engine camera moves; target and pan stay, so the next tick eases from here back
  // towards its own goal.
  m_Engine->SetPosition(&position);
  m_Engine->SetTarget(&look);
}

// Whether the point projects inside the view, through the same view as the application's
// projection (the frustum's extents at unit distance, scaled by the camera's distance).
bool Camera::IsOnScreen(float x, float y) const {
  // Without an engine camera everything counts as visible, so LogicUpdate neither speeds up the
  // easing nor drops the pan.
  if (!m_Engine) return true;
  const XVector3* p = m_Engine->GetPosition();
  const XCameraFrustum* f = m_Engine->GetFrustum();
  const float d = p->z != 0.0f ? p->z : 1.0f;
  const float u = (x - p->x) / d, v = (y - p->y) / d;
  return u >= f->left && u <= f->right && v >= f->bottom && v <= f->top;
}

// --- Level and targets ---------------------------------------------------------------------------

void Camera::ResetToLevel() {
  LandscapeMan* landMan = LandscapeMan::GetInstance();
  const BaseLandscape* land = landMan ? landMan->GetLandscape() : nullptr;
  const float w = land ? land->GetWorldWidth() : 0.0f, h = land ? land->GetWorldHeight() : 0.0f;
  const bool cavern = land && (land->GetFlags() & BaseLandscape::LandClosed);
  // Beside an open level the liquid's margin is in view too.
  const float side = cavern ? 0.0f : BaseWater::GetSideMargin(), top = cavern ? 16.0f : 100.0f;
  // For an open level 640 wide and 480 high the centre is (320, 290) and the half sizes are 420
  // and 290, so the view may cover x from -100 to 740, the water's range, and y from 0 to 580. A
  // closed level of that size gives 0 to 640 and 0 to 496.
  m_LevelCentre = XVector3{w / 2.0f, (h + top) / 2.0f, 0.0f};
  m_LevelHalf = XVector3{w / 2.0f + side, (h + top) / 2.0f, 0.0f};
  m_Target = XVector3{m_LevelCentre.x, m_LevelCentre.y, std::max(kNearestDistance, m_Target.z)};
  m_Pan = XVector3{0, 0, 0};
  // A range of 0 pins the target and any pan to the centre until the next LogicUpdate works out
  // the real range from the distance.
  m_RangeHalfWidth = m_RangeHalfHeight = 0.0f;
  // Puts the engine camera on the new target at once, without easing across from the old level.
  if (m_Engine) SetEngineCamera(m_Engine.Get());
}

void Camera::SetTargetPosition(const XVector3& point, bool force) {
  const NetworkMan* net = NetworkMan::GetInstance();
  const tNetPlayer* local = net ? net->GetLocalPlayer() : nullptr;
  // In a running network game a view the local player has panned is not pulled away: the new point
  // is taken only while the pan is 0, unless the player's flag allows it.
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning) && !(local && local->IsFlagSet(kNetFollowTargets))) {
    if (m_Pan.x == 0.0f && m_Pan.y == 0.0f) {
      m_MainTarget = point;
      if (force) m_Pan = XVector3{0, 0, 0};
    } else if (force) {
      m_Pan = XVector3{0, 0, 0};
    }
    return;
  }
  // A new point drops the pan. The same point sent again without force keeps it, so repeating the
  // target does not undo the player's panning.
  if (point.x != m_MainTarget.x || point.y != m_MainTarget.y) {
    m_Pan = XVector3{0, 0, 0};
  } else if (point.z != m_MainTarget.z || force) {
    m_Pan = XVector3{0, 0, 0};
  }
  m_MainTarget = point;
}

void Camera::TrackMainTarget(bool on) {
  if (((m_Flags & kFlagTrackMain) != 0) != on) m_Flags ^= kFlagTrackMain;
}

void Camera::SetMode(uint32_t mode) {
  // Entering the overview copies the target into the pan and then centres the target; running that
  // twice would overwrite the pan with the level's centre.
  if (mode == m_Mode) return;
  m_Mode = mode;
  if (mode != kModeOverview) return;
  m_Pan = m_Target;
  m_Target.x = m_LevelCentre.x;
  m_Target.y = m_LevelCentre.y;
}

bool Camera::InTargeting() const {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic && logic->GetMainState() == BaseTurnLogic::kStateTargeting;
}

void Camera::StopPanning() {
  // While targeting, the player moves the view to find a spot, so the pan must survive the calls
  // made from the tick and from the cancel button.
  if (!InTargeting()) m_Pan = XVector3{0, 0, 0};
}

void Camera::SetZoomLevel(uint32_t level) {
  m_ZoomLevel = level < kNumZoomLevels ? level : kNumZoomLevels - 1;
  m_ZoomDistance = ZoomDistance(m_ZoomLevel);
}

// --- The tick ---------------------------------------------------------------------------------------

bool Camera::WantsZoomOut() {
  // Besides answering, this can change m_ZoomDistance, so LogicUpdate calls it once per tick,
  // before it reads that distance, and keeps the answer.
  const VunkMan* vunks = VunkMan::GetInstance();
  const int32_t weapon = vunks ? vunks->GetCurrentVunkWeapon() : -1;
  const ActivityMan* activities = ActivityMan::GetInstance();
  const bool busy = activities && activities->GetActivityCount() > 0;
  bool out = false;
  if (IsWeaponId(weapon) && WeaponHasFlag(weapon, kWeaponFlagTargeted) && busy) out = true;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if ((weapon == kWeaponConcreteDonkey && logic && logic->IsGoldenDonkeySelected()) ||
      (weapon == kWeaponArmageddon && weapons && weapons->IsArmageddonRunning())) {
    out = true;
    // Unlike the other cases this one stores the far distance, so the view stays out after the
    // weapon is done, until a zoom step or the manual zoom sets another.
    m_ZoomDistance = ZoomDistance(kNumZoomLevels - 1);
  }
  if (const CrateMan* crates = CrateMan::GetInstance()) {
    const uint32_t state = crates->GetDropState();
    const Crate* drop = crates->GetDropIndex() >= 0
                            ? crates->GetCrate(crates->GetDropKind(), static_cast<uint32_t>(crates->GetDropIndex()))
                            : nullptr;
    // The range test relies on the order of the drop states. While the chute closes, the crate
    // counts only as long as it still moves vertically.
    if ((state >= CrateMan::kDropSpawn && state <= CrateMan::kDropSwingEnd) ||
        (state == CrateMan::kDropChuteClose && drop && drop->GetVelocity().y != 0.0f) || crates->IsAnyCrateFalling())
      out = true;
  }
  return out;
}

uint32_t Camera::LogicUpdate(uint32_t timeMs) {
  // Signed and 64 bits wide, because the last manual move starts out negative and an unsigned
  // difference would wrap.
  const int64_t now = timeMs;
  const bool following = now - m_LastManualMove >= kPanHold + 1;
  Box box;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  const bool tracked = (m_Flags & kFlagTrackMain) != 0;
  if (m_Mode == kModeFollow && following) {
    // A human's turn frames only the tracked creature; a computer's also what it set moving.
    const bool skipActivities = tracked && current && !current->IsCPUControlled();
    ActivityMan* activities = ActivityMan::GetInstance();
    if (activities && !skipActivities) {
      uint32_t count = 0;
      EntityIdRecord** owners = activities->GetActiveOwners(ActivityMan::kTypeOwned, count);
      for (uint32_t i = 0; i < count; ++i) {
        float x = 0.0f, y = 0.0f;
        // An owner's data must begin with its x and y as two floats; memcpy reads them without
        // asking for alignment.
        std::memcpy(&x, owners[i]->data, 4);
        std::memcpy(&y, owners[i]->data + 4, 4);
        box.Grow(x, y, kFrameMargin);
      }
    }
    // A main target with x or y within 0.001 of zero counts as not set, which is how Initialize
    // leaves it.
    if (tracked && std::fabs(m_MainTarget.x) > 0.001f && std::fabs(m_MainTarget.y) > 0.001f)
      box.Grow(m_MainTarget.x, m_MainTarget.y, kFrameMargin);
  }
  // With nothing to frame, the box is laid around the present target, so its middle is that target
  // again and the view stays put. This also keeps the base of the pan still while a manual move is
  // being held.
  if (!box.hasX) {
    box.x0 = m_Target.x - kFrameMargin;
    box.x1 = m_Target.x + kFrameMargin;
  }
  if (!box.hasY) {
    box.y0 = m_Target.y - kFrameMargin;
    box.y1 = m_Target.y + kFrameMargin;
  }
  // Two opposite corners are enough for an upright box. While it is in view the easing sinks
  // towards 0.09, otherwise it climbs to 0.25, so the camera gathers and loses speed gradually.
  if (IsOnScreen(box.x0, box.y0) && IsOnScreen(box.x1, box.y1))
    m_EasingXY = std::max(kEasingSlow, m_EasingXY - kEasingStep);
  else
    m_EasingXY = std::min(kEasingFast, m_EasingXY + kEasingStep);
  // Once the hold after a manual move is over, a pan that leaves the current creature out of view
  // is given up.
  if (current && following && !IsOnScreen(current->GetPosition().x, current->GetPosition().y)) StopPanning();

  float w = 0.0f, h = 0.0f;
  GetViewExtents(w, h);
  const bool zoomOut = WantsZoomOut();
  float d = zoomOut ? ZoomDistance(kNumZoomLevels - 1) : m_ZoomDistance;
  // The view may not be larger than the level. With an extent of 3 and a level half width of 420,
  // the distance is capped at 840 / 3 = 280.
  if (w > 0.0f) d = std::min(d, 2.0f * m_LevelHalf.x / w);
  if (h > 0.0f) d = std::min(d, 2.0f * m_LevelHalf.y / h);
  m_CurrentDistance = d;
  // The room left for the centre: with an extent of 2 at distance 340 the view is 680 wide,
  // leaving (840 - 680) / 2 = 80 to each side. A view that fills the level leaves 0 and stays
  // centred.
  m_RangeHalfWidth = std::max(0.0f, (2.0f * m_LevelHalf.x - w * d) / 2.0f);
  m_RangeHalfHeight = std::max(0.0f, (2.0f * m_LevelHalf.y - h * d) / 2.0f);
  m_Target = XVector3{Clamp((box.x0 + box.x1) / 2.0f, m_LevelCentre.x - m_RangeHalfWidth, m_LevelCentre.x + m_RangeHalfWidth),
                      Clamp((box.y0 + box.y1) / 2.0f, m_LevelCentre.y - m_RangeHalfHeight,
                            m_LevelCentre.y + m_RangeHalfHeight),
                      d};
  if (m_Shake > 0.0f) m_Shake = std::max(0.0f, m_Shake - kShakeDecay);
  CameraPositionUpdate();
  // Runs after the camera has moved, so a distance set here takes effect on the next tick. A
  // forced zoom-out shuts it off.
  if (!zoomOut) ManualZoom();
  return 20;
}

void Camera::CameraPositionUpdate() {
  // Target and pan are limited again as a sum, since each may be in range while both together are
  // not.
  const float gx = Clamp(m_Target.x + m_Pan.x, m_LevelCentre.x - m_RangeHalfWidth, m_LevelCentre.x + m_RangeHalfWidth);
  const float gy =
      Clamp(m_Target.y + m_Pan.y, m_LevelCentre.y - m_RangeHalfHeight, m_LevelCentre.y + m_RangeHalfHeight);
  const float gd = m_Target.z;
  // The 0.5 lasts beyond the press: LogicUpdate lowers it by 0.008 per tick while the framed box
  // is in view and cuts it to 0.25 at once when it is not.
  if ((m_Pad.down & kPadFastFollow) && !TouchOnButton()) m_EasingXY = kEasingFollow;
  if (!m_Engine) return;
  const XVector3 p = *m_Engine->GetPosition();
  float x = gx, y = gy, d = gd;
  // A snap is used up by one jump to the goal. Without an engine camera the return above keeps it
  // waiting.
  if (m_Snap) {
    m_Snap = 0;
  } else {
    const float e = m_EasingXY;
    x = p.x * (1.0f - e) + gx * e;
    y = p.y * (1.0f - e) + gy * e;
    d = p.z * (1.0f - e) + gd * e;
    // The distance is eased twice, so zooming runs ahead of panning. At 0.09 and 0.25, going from
    // 160 to 250 gives 168.1 and then about 188.6, while x going from 100 to 200 reaches only 109.
    d = d * (1.0f - m_EasingZ) + gd * m_EasingZ;
  }
  float w = 0.0f, h = 0.0f;
  GetViewExtents(w, h);
  // The eased distance needs its own cap: it may still come from a larger view than the level now
  // allows.
  if (h > 0.0f) d = std::min(d, 2.0f * m_LevelHalf.y / h);
  if (w > 0.0f) d = std::min(d, (2.0f * m_LevelHalf.x - 1.0f) / w);
  // Uses the goal distance that LogicUpdate stored, not the eased one, so that update has to come
  // first. The level counts as one unit narrower here than in LogicUpdate.
  const float rx = std::max(0.0f, (2.0f * m_LevelHalf.x - 1.0f - w * m_CurrentDistance) / 2.0f);
  const float ry = std::max(0.0f, (2.0f * m_LevelHalf.y - h * m_CurrentDistance) / 2.0f);
  x = Clamp(x, m_LevelCentre.x - rx, m_LevelCentre.x + rx);
  y = Clamp(y, m_LevelCentre.y - ry, m_LevelCentre.y + ry);
  const XVector3 position = {x, y, d}, look = {x, y, d - 1.0f};
  m_Engine->SetPosition(&position);
  m_Engine->SetTarget(&look);
}

void Camera::ManualZoom() {
  float a = static_cast<float>(Signed(m_Pad.analogue[kZoomAxis])) * kZoomAxisScale;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  // While the current creature uses its weapon the axis is ignored, unless the button for zooming
  // during aiming is held.
  if (current && current->GetState() == Vunk::kStateUsingWeapon && !(m_Pad.down & kPadZoomWhileAiming)) a = 0.0f;
  if (((m_Pad.down & kPadZoomAxis) && std::fabs(a) >= 1.0f) || TouchOnButton()) {
    // The axis is an offset from the distance at the start of the gesture, not a speed. From 250
    // an axis of 20 gives 300 and stays there however long it is held; with the fallback distances
    // an axis of 60 would give 400 and is cut to 340.
    if (!m_ManualZoomActive) {
      m_ManualZoomActive = 1;
      m_ManualZoomBase = m_ZoomDistance;
    }
    m_ZoomDistance = Clamp(m_ManualZoomBase + a, ZoomDistance(0), ZoomDistance(kNumZoomLevels - 1));
  } else {
    m_ManualZoomActive = 0;
  }
}

// --- Input --------------------------------------------------------------------------------------------

void Camera::ReadPad(uint32_t player, uint32_t flags) {
  PlayerMan* players = PlayerMan::GetInstance();
  if (!players) {
    PadState::Clear(m_Pad);
    return;
  }
  // A player who is not local or has no pad falls through to the merged pads, as does 0xFFFFFFFF,
  // which names no player.
  if (player != 0xFFFFFFFFu) {
    const Player* p = players->GetGamePlayer(player);
    if (p && p->id == player && p->inputKind == Player::kInputLocal && p->pad >= 0) {
      players->FillPadStateForPlayer(m_Pad, flags, player);
      return;
    }
  }
  // Every pad at once: the buttons of all, the sticks of the first that moves.
  PadState merged;
  PadState::Clear(merged);
  for (uint32_t i = 0; i < 4; ++i) {
    players->FillPadStateForPad(m_Pads[i], flags, i);
    merged.down |= m_Pads[i].down;
    merged.released |= m_Pads[i].released;
    merged.pressed |= m_Pads[i].pressed;
    merged.held |= m_Pads[i].held;
    // Each axis is taken on its own from the lowest pad that is not at 0: readings of 0, 40 and
    // -10 give 40. Adding them up could overflow the byte.
    for (uint32_t b : {kStickX, kStickY, kZoomAxis})
      if (merged.analogue[b] == 0) merged.analogue[b] = m_Pads[i].analogue[b];
  }
  m_Pad = merged;
}

void Camera::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  // Cleared before the early returns, so a tick with blocked input counts as not moved.
  m_MovedByInput = 0;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // An overlay of the front end holds the game's input, except in the hand-over and card
  // states, whose own screens let the camera move; a screen that takes the input takes it all.
  // The camera then reads no pad this tick, so a button held before cannot drive its zoom.
  const FrontEndView& frontEnd = GetFrontEndView();
  const uint32_t state = logic ? logic->GetMainState() : 0;
  if ((frontEnd.isOverlayBlocking() && state != BaseTurnLogic::kStateHotSeat &&
       state != BaseTurnLogic::kStatePostTurnCards) ||
      frontEnd.screenTakesInput()) {
    PadState::Clear(m_Pad);
    return;
  }
  ReadPad(player, flags);
  // The turn logic may change the pad state, so this has to run before any button or axis is
  // looked at.
  if (logic) logic->FilterPadInput(m_Pad);
  if (!(m_Pad.down & kPadZoomToggle) && (m_Pad.released & kPadPanCancel)) {
    // Zero puts the last manual move far in the past, which ends the hold so that following can
    // resume.
    m_LastManualMove = 0;
    StopPanning();
  }
  if (!(logic && (logic->IsWeaponPanelOpen()))) {
    const bool touchOnButton = TouchOnButton();
    if (m_FrameDrawn && !touchOnButton) {
      // The zoom steps on release, through levels 0, 1, 2 and back to 0. A release while a screen
      // is open ends the press without a step.
      if (m_Pad.down & kPadZoomToggle) {
        m_ZoomHeld = 1;
      } else if (m_ZoomHeld) {
        m_ZoomHeld = 0;
        if (!frontEnd.isScreenOpen()) SetZoomLevel((m_ZoomLevel + 1) % kNumZoomLevels);
        m_FrameDrawn = 0;
      }
    }
    const int32_t sx = Signed(m_Pad.analogue[kStickX]), sy = Signed(m_Pad.analogue[kStickY]);
    // In an asynchronous match only on the local team's turn; outside one always.
    const TurnBasedMatchHelper* async = TurnBasedMatchHelper::GetInstance();
    const bool localTurn = !async || !async->IsInAsyncMatch() || async->IsLocalTeamTurn();
    if ((sx != 0 || sy != 0) && !touchOnButton && localTurn) {
      m_PrevPan = m_Pan;
      // A full stick of 127 moves the view by almost 4 units per tick.
      const float wantedX = m_Target.x + m_Pan.x + static_cast<float>(sx) * kPanScale;
      const float x = Clamp(wantedX, m_LevelCentre.x - m_RangeHalfWidth, m_LevelCentre.x + m_RangeHalfWidth);
      // A drag past the horizontal limits: the finger pair's movement is measured again from
      // where the fingers are, so that dragging back moves the camera at once.
      if (x != wantedX) PlatformTouchList::RequestReAnchor();
      const float y = Clamp(m_Target.y + m_Pan.y + static_cast<float>(sy) * kPanScale,
                            m_LevelCentre.y - m_RangeHalfHeight, m_LevelCentre.y + m_RangeHalfHeight);
      // The pan is kept as an offset from the target, taken after limiting, so it cannot pile up
      // beyond the edge. With the target at 320, a range of 80 and a pan of 78, a full stick asks
      // for about 402, gets 400 and leaves a pan of 80.
      m_Pan = XVector3{x - m_Target.x, y - m_Target.y, 0.0f};
      // Starts the hold during which LogicUpdate leaves the target where it is.
      m_LastManualMove = timeMs;
      m_MovedByInput = 1;
      return;
    }
  }
  // Reached only without a manual move, so the previous and present pan differ only after a tick
  // that moved the view.
  m_PrevPan = m_Pan;
}

// --- Snapshot --------------------------------------------------------------------------------------------

uint32_t Camera::SnapshotTo(uint8_t* out) {
  // Order and sizes are shared with RestoreFrom and with the offsets in GetViewOnlySpans; a change
  // here must be made in all three. The padding after the single bytes is written as zeros, so
  // equal states give equal bytes.
  SnapshotWriter w(out);
  for (const XVector3* v : {&m_MainTarget, &m_Target, &m_Pan, &m_PrevPan}) {
    w.F32(v->x);
    w.F32(v->y);
    w.F32(v->z);
  }
  w.F32(m_RangeHalfWidth);
  w.F32(m_RangeHalfHeight);
  w.U32(m_ZoomLevel);
  w.U32(m_Mode);
  w.F32(m_Shake);
  w.U32(m_Reserved[0]);
  w.U32(m_Reserved[1]);
  w.F32(m_ZoomDistance);
  w.F32(m_CurrentDistance);
  w.U8(m_ManualZoomActive);
  w.Zeros(3);
  w.F32(m_ManualZoomBase);
  w.F32(m_ReservedF);
  w.U8(m_MovedByInput);
  w.Zeros(3);
  w.U32(m_Flags);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t Camera::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // Everything is read into locals first, so a refused block leaves the camera as it was. Easing,
  // snap and the time of the last manual move are not in the block and keep their present values.
  XVector3 v[4];
  for (XVector3& e : v) {
    e.x = r.F32();
    e.y = r.F32();
    e.z = r.F32();
  }
  const float rangeW = r.F32(), rangeH = r.F32();
  const uint32_t zoom = r.U32(), mode = r.U32();
  const float shake = r.F32();
  const uint32_t res0 = r.U32(), res1 = r.U32();
  const float zoomDistance = r.F32(), current = r.F32();
  const uint8_t manual = r.U8();
  r.Skip(3);
  const float base = r.F32(), resF = r.F32();
  const uint8_t moved = r.U8();
  r.Skip(3);
  const uint32_t flags = r.U32();
  // A zoom level out of range is refused rather than limited, and the 0 returned tells the caller
  // so.
  if (!r.Ok() || zoom >= kNumZoomLevels) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Camera: snapshot refused: zoom level %u\n", zoom);
    return 0;
  }
  m_MainTarget = v[0];
  m_Target = v[1];
  m_Pan = v[2];
  m_PrevPan = v[3];
  m_RangeHalfWidth = rangeW;
  m_RangeHalfHeight = rangeH;
  m_ZoomLevel = zoom;
  m_Mode = mode;
  m_Shake = shake;
  m_Reserved[0] = res0;
  m_Reserved[1] = res1;
  m_ZoomDistance = zoomDistance;
  m_CurrentDistance = current;
  m_ManualZoomActive = manual;
  m_ManualZoomBase = base;
  m_ReservedF = resF;
  m_MovedByInput = moved;
  m_Flags = flags;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

// Offset and length in bytes within the block SnapshotTo writes: the target follows the 12 bytes
// of the main target, the range starts after four vectors at 48, and the current distance lies at
// 80.
std::span<const SnapshotSpan> Camera::GetViewOnlySpans() const {
  // The target and both pan offsets; the range's half width and height; the current distance.
  static constexpr SnapshotSpan kSpans[] = {{12, 36}, {48, 8}, {80, 4}};
  return kSpans;
}
