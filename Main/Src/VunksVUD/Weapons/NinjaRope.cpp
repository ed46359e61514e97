/*
 * Models a rope as a chain of points in a fixed array: the hook has the highest index in use, the
 * free end the lowest, and the corners where land bends the rope lie between. Fire starts the
 * flight and LogicUpdate lengthens it until land is met or the reach is spent; after that only the
 * stretch next to the free end swings. An input waits until LogicUpdate applies it. Swing and
 * SetFreeEnd must come before UpdatePivots, which clears the length change both use. Draw also
 * measures the rope, and the length limits rest on that sum.
 */
#include "VunksVUD/Weapons/NinjaRope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XLog.h"
#include "XMath/XMath.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(NinjaRope, "NinjaRope", CLSID_NinjaRope, &g_VunksVUDUnit, 0);
XEntityClass NinjaRope::s_Class(&s_NinjaRope_Record, BaseEntity::StaticClass(), &ZelFactory<NinjaRope>);

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The rope's angle runs from the upper point to the free end, so a rope hanging straight down has
// -pi/2.
constexpr float kHangingDown = -kPi / 2.0f;
// The hook's flight per tick and the rope's reach.
constexpr float kFlightStep = 12.0f;
constexpr float kStartLength = 5.0f;
// The swing: gravity per tick, damping, the largest speed of a component.
constexpr float kGravity = 0.055f;
constexpr float kDamping = 0.9925f;
constexpr float kMaxSpeed = 4.2975f;
// A land contact reverses the swing by this much (twice after a steering input).
constexpr float kRebound = -0.492f;
// One lengthen or shorten input.
constexpr float kLengthStep = 1.5f;
// An input's strength is scaled to units per tick.
constexpr float kInputScale = 0.073f;
// The pull of a black hole along the rope.
constexpr float kBlackHoleAlignment = 0.7f;
constexpr float kBlackHolePull = 3.5f;
// Backward steps a new pivot may take to find a clear line.
constexpr int32_t kPivotSearchSteps = 50;
// HUD elements: the utility's action button and the rope's arrows.
constexpr uint32_t kHudUtilityButton = 16;
constexpr uint32_t kHudRopeArrows = 19;
constexpr uint32_t kSectionColour = 0xFFFFFFFFu;
constexpr float kSectionSize = 0.75f;
constexpr float kHookScale = 2.0f;

// Limits one component, not the speed as a whole: a diagonal swing can still reach about 6.08,
// which is 4.2975 times the square root of 2.
float Clamp(float v) { return std::clamp(v, -kMaxSpeed, kMaxSpeed); }

BaseLandscape* Land() {
  LandscapeMan* man = LandscapeMan::GetInstance();
  return man ? man->GetLandscape() : nullptr;
}

// Land on the line from a to b: the hit point (the land's last free point before it) in hit.
bool Trace(const XVector2f& a, const XVector2f& b, XVector2f& hit) {
  // TraceLine takes the line's end in hit and puts the hit point there, so hit must be b
  // beforehand. Without a landscape nothing is ever met.
  const BaseLandscape* land = Land();
  hit = b;
  return land && land->TraceLine(a, hit);
}

Vunk* CurrentVunk() {
  const VunkMan* man = VunkMan::GetInstance();
  return man ? man->GetCurrentVunk() : nullptr;
}

float Distance(const XVector2f& a, const XVector2f& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Both indices at -1 mean that there is no rope. The consumed flag starts at 1 and the pending
// input at -1, so the first tick has nothing to apply.
NinjaRope::NinjaRope()
    : m_State(kStateNone),
      m_HookIndex(-1),
      m_FreeEndIndex(-1),
      m_TotalLength(0.0f),
      m_SegmentLength(0.0f),
      m_LengthChange(0.0f),
      m_Reserved{0.0f, 0.0f},
      m_LastMove{0.0f, 0.0f, 0.0f},
      m_Points{},
      m_WrapSide{},
      m_SwingVelX(0.0f),
      m_SwingVelY(0.0f),
      m_Angle(kHangingDown),
      m_Pushed(0),
      m_ReleaseAngle(kHangingDown),
      m_SimTime(0),
      m_NoGraphics(0),
      m_LastInput(-1),
      m_InputConsumed(1),
      m_InputStrength(0.0f),
      m_PendingInput(-1),
      m_BlackHole(nullptr) {}

NinjaRope::~NinjaRope() = default;

// --- Set-up ------------------------------------------------------------------------------------

void NinjaRope::Initialize() {
  BaseEntity::Initialize();
  m_State = kStateNone;
  m_HookIndex = m_FreeEndIndex = -1;
  m_TotalLength = m_SegmentLength = m_LengthChange = 0.0f;
  m_SwingVelX = m_SwingVelY = 0.0f;
  m_Pushed = 0;
  m_Angle = m_ReleaseAngle = kHangingDown;
  m_SimTime = 0;
  m_Reserved[0] = m_Reserved[1] = 0.0f;
  m_LastMove = XVector3{0.0f, 0.0f, 0.0f};
  for (XVector2f& p : m_Points) p = XVector2f{0.0f, 0.0f};
  for (uint8_t& s : m_WrapSide) s = 0;
  ReleaseGraphics();
  // The flag is read here and not reset, so a rope without graphics stays so through another
  // Initialize. The old instances are already released by then.
  if (m_NoGraphics) return;
  IXResourceInstance* hook = nullptr;
  if (GrmCreateInstance("NinjaropeHook", &hook, kHookSceneBin, 0) >= 0 && hook) {
    m_HookMesh = hook;
    // The created reference is given back only after the member has taken the instance.
    hook->Release();
    m_HookMesh->SetVisibility(false);
  }
  IXResourceInstance* sections = nullptr;
  if (GrmCreateInstance("RopeSection", &sections, 255, 0) >= 0 && sections) {
    // An instance of another type is dropped by the Release below and leaves m_Sections null,
    // which Draw and HideGraphics both allow for.
    if (sections->GetType() == kResourceTypeSpriteSet) m_Sections = static_cast<XSpriteSetInstance*>(sections);
    sections->Release();
  }
  if (XSpriteSetInstance* s = m_Sections.Get()) {
    s->SetNumSprites(kNumSections);
    const uint32_t n = s->GetNumSprites();
    uint8_t* enables = s->EditEnables();
    uint8_t* frames = s->EditFrameNumbers();
    XVector2f* sizes = s->EditSizes();
    XColor4ub* colours = s->EditColors();
    for (uint32_t i = 0; i < n; ++i) {
      enables[i] = 0;
      frames[i] = 0;
      sizes[i] = XVector2f{kSectionSize, kSectionSize};
      colours[i] = XColor4ub{static_cast<uint8_t>(kSectionColour), static_cast<uint8_t>(kSectionColour >> 8),
                             static_cast<uint8_t>(kSectionColour >> 16), static_cast<uint8_t>(kSectionColour >> 24)};
    }
  }
}

void NinjaRope::CleanUp() {}

void NinjaRope::ReleaseGraphics() {
  m_HookMesh.Reset();
  m_Sections.Reset();
}

void NinjaRope::HideGraphics() {
  if (m_HookMesh) m_HookMesh->SetVisibility(false);
  if (XSpriteSetInstance* s = m_Sections.Get()) {
    uint8_t* enables = s->GetNumSprites() ? s->EditEnables() : nullptr;
    for (uint32_t i = 0; i < s->GetNumSprites(); ++i) enables[i] = 0;
  }
}

// --- The rope's operations ---------------------------------------------------------------------

bool NinjaRope::HasSegment() const {
  // While this holds, the free end and the point above it are both valid indices, which is why the
  // methods that read m_FreeEndIndex + 1 ask it first. It stays true after ReleaseRope, as that
  // changes the state but not the indices.
  return m_FreeEndIndex >= 0 && m_FreeEndIndex < m_HookIndex && m_HookIndex <= kHookIndex;
}

XVector2f NinjaRope::GetPoint(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(kNumPoints) ? m_Points[index] : XVector2f{0.0f, 0.0f};
}

uint8_t NinjaRope::GetWrapSide(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(kNumPoints) ? m_WrapSide[index] : 0;
}

// The angle points from the hook back to the firer, so the hook flies the opposite way: -pi/2
// sends it straight up. Hook and free end start at the same point in neighbouring slots, and the
// slots below them are left for the free end to move into as corners are added.
void NinjaRope::Fire(float x, float y, float angle) {
  for (XVector2f& p : m_Points) p = XVector2f{0.0f, 0.0f};
  for (uint8_t& s : m_WrapSide) s = 0;
  m_HookIndex = kHookIndex;
  m_FreeEndIndex = kHookIndex - 1;
  m_Points[m_HookIndex] = m_Points[m_FreeEndIndex] = XVector2f{x, y};
  m_TotalLength = m_SegmentLength = kStartLength;
  m_LengthChange = 0.0f;
  m_Angle = angle;
  m_LastMove = XVector3{0.0f, 0.0f, 0.0f};
  m_State = kStateFlying;
}

void NinjaRope::SetFreeEnd(float x, float y, bool collided) {
  if (!HasSegment()) return;
  XVector2f& end = m_Points[m_FreeEndIndex];
  end = XVector2f{x, y};
  // Only a hooked rope takes its angle from the free end. In flight the angle is the direction of
  // the shot and must not change with the end.
  if (m_State == kStateHooked) {
    const XVector2f& above = m_Points[m_FreeEndIndex + 1];
    m_Angle = ::atan2f(y - above.y, x - above.x);
  }
  if (!collided) return;
  // The old speed is kept because a steered swing rebounds twice from the same value: a component
  // of 1 becomes -0.492, or -0.984 after a push.
  const float oldX = m_SwingVelX, oldY = m_SwingVelY;
  m_SwingVelX *= kRebound;
  m_SwingVelY *= kRebound;
  if (m_Pushed) {
    m_SwingVelX += kRebound * oldX;
    m_SwingVelY += kRebound * oldY;
    const float sq = m_SwingVelX * m_SwingVelX + m_SwingVelY * m_SwingVelY;
    // A weak rebound after a push is raised to a speed of 2, so the steered rope gets clear of the
    // land: -0.984 alone has a square of 0.97, below 2, and becomes -2. A rope almost at rest is
    // left alone, which also avoids dividing by zero.
    if (sq > 1e-10f && sq < 2.0f) {
      const float k = 2.0f / std::sqrt(sq);
      m_SwingVelX *= k;
      m_SwingVelY *= k;
    }
    m_Pushed = 0;
  }
  m_SwingVelX = Clamp(m_SwingVelX);
  m_SwingVelY = Clamp(m_SwingVelY);
  m_LastMove = XVector3{0.0f, 0.0f, 0.0f};
  // The blocked step's lengthening or shortening is taken back, so the segment does not keep a
  // length the free end could not follow. This works only until UpdatePivots clears
  // m_LengthChange.
  if (std::fabs(m_LengthChange) > 0.00001f) {
    m_SegmentLength -= m_LengthChange;
    m_LengthChange = 0.0f;
  }
}

void NinjaRope::Swing() {
  if (!HasSegment()) return;
  const XVector2f fixed = m_Points[m_FreeEndIndex + 1];
  XVector2f& end = m_Points[m_FreeEndIndex];
  const float length = m_SegmentLength;
  float vx = m_SwingVelX * kDamping;
  float vy = (m_SwingVelY - kGravity) * kDamping;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, m_Angle);
  // The speed along the circle, positive when the angle falls. The part along the rope is dropped,
  // as the rope holds it. Hanging down (sine -1, cosine 0) with vx = 1 gives t = -1, so the angle
  // grows and the end moves right.
  const float t = vx * s - vy * c;
  if (length > 0.0f) m_Angle -= t / length;
  XMath::SinCos(s, c, m_Angle);
  const XVector2f next{fixed.x + length * c, fixed.y + length * s};
  // The move without the part that came from a length change, so that AddPivot steps back along
  // the swing alone.
  m_LastMove = XVector3{(next.x - end.x) - m_LengthChange * c, (next.y - end.y) - m_LengthChange * s, 0.0f};
  end = next;
  // The speed is turned to the new angle's tangent; kept in the old direction, part of it would be
  // lost at the next step.
  vx = Clamp(t * s);
  vy = Clamp(-t * c);
  m_SwingVelX = vx;
  m_SwingVelY = vy;
}

void NinjaRope::UpdatePivots() {
  m_LengthChange = 0.0f;
  if (!HasSegment()) return;
  int32_t i = m_FreeEndIndex;
  XVector2f hit{0.0f, 0.0f};
  // A free end in slot 0 has no slot left below it, so no corner can be added and only the
  // unwinding is tried.
  if (Trace(m_Points[i], m_Points[i + 1], hit) && i != 0) {
    AddPivot(hit, m_LastMove, i);
  } else {
    while (i + 2 <= m_HookIndex) {
      const int32_t j = i + 1, k = i + 2;
      const XVector2f &pi = m_Points[i], &pj = m_Points[j], &pk = m_Points[k];
      // The cross product tells which way the rope turns at corner j. With the free end at
      // (-5,-5), the corner at (0,0) and the next point at (0,10) it is 50, so side 1 holds; once
      // the end swings over to (1,-5) it is -10 and the corner is no longer needed.
      const float cross = (pj.x - pi.x) * (pk.y - pj.y) - (pj.y - pi.y) * (pk.x - pj.x);
      const bool unbent = (m_WrapSide[j] == 1 && cross < 0.00001f) || (m_WrapSide[j] == 2 && cross > 0.00001f);
      // Even an unbent corner stays while land blocks the direct line past it. The loop goes on
      // from the next corner, so several may go in one call.
      if (!unbent || Trace(pi, pk, hit)) break;
      // The free end moves up into the corner's slot, which removes the corner and keeps the chain
      // without gaps.
      m_Points[j] = m_Points[i];
      m_WrapSide[j] = 0;
      m_Points[i] = XVector2f{0.0f, 0.0f};
      i = j;
    }
  }
  // A corner added or removed changes the point the end swings about, so length and angle are
  // measured afresh; Swing would otherwise throw the end onto the old circle.
  if (i != m_FreeEndIndex) {
    m_FreeEndIndex = i;
    const XVector2f &end = m_Points[i], &above = m_Points[i + 1];
    m_SegmentLength = Distance(above, end);
    m_Angle = ::atan2f(end.y - above.y, end.x - above.x);
  }
}

// Finds the corner by moving a copy of the free end back against the motion, a pixel at a time,
// until its line to the point above is clear. The last hit before that marks the land's edge. The
// index i is lowered for each corner added, and the caller must then renew the length and angle.
void NinjaRope::AddPivot(const XVector2f& hit, const XVector3& motion, int32_t& i) {
  if (i <= 0 || i + 1 > m_HookIndex) return;
  XVector3 d = motion;
  const float sq = motion.x * motion.x + motion.y * motion.y + motion.z * motion.z;
  if (std::fabs(sq - 1.0f) > 0.00001f) {
    // With almost no motion there is no direction to normalize, so the search steps along x.
    if (sq < 0.000001f) {
      d = XVector3{1.0f, 0.0f, 0.0f};
    } else {
      const float len = std::sqrt(sq);
      d = XVector3{motion.x / len, motion.y / len, motion.z / len};
    }
  }
  const BaseLandscape* land = Land();
  const float h = land ? std::min(land->GetWorldPerPixelX(), land->GetWorldPerPixelY()) : 0.0f;
  XVector2f a = m_Points[i];
  XVector2f last = hit;
  bool clear = false;
  for (int32_t n = 0; n < kPivotSearchSteps; ++n) {
    XVector2f to{0.0f, 0.0f};
    if (!Trace(a, m_Points[i + 1], to)) {
      clear = true;
      break;
    }
    last = to;
    a = XVector2f{a.x - h * d.x, a.y - h * d.y};
  }
  // No clear line within 50 steps means no corner: the points stay as they are.
  if (!clear) return;
  // Two pixels further back than the last hit, so that the corner stands off the land.
  const XVector2f pivot{last.x - 2.0f * h * d.x, last.y - 2.0f * h * d.y};
  // The free end goes one slot down and its old slot takes the corner: an end in slot 7 moves to 6
  // and the corner becomes 7.
  m_Points[i - 1] = m_Points[i];
  m_WrapSide[i - 1] = 0;
  --i;
  m_Points[i + 1] = pivot;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, m_Angle);
  // The side comes from the same tangent speed as in Swing: 1 while the angle falls, 2 otherwise.
  // UpdatePivots needs it to tell when the rope has swung back.
  m_WrapSide[i + 1] = m_SwingVelX * s - m_SwingVelY * c > 0.0f ? 1 : 2;
  XVector2f again{0.0f, 0.0f};
  // The stretch up to the new corner may be blocked as well. Each further call uses up a slot, so
  // the recursion ends at slot 0 at the latest.
  if (Trace(m_Points[i], pivot, again)) AddPivot(again, d, i);
}

// Only one input waits at a time: a second call before the next tick replaces the first. The black
// hole is kept after the input is consumed and pulls each tick until a later call passes null.
void NinjaRope::SetInput(int32_t code, const BlackholeRound* hole, float strength) {
  m_InputStrength = strength * kInputScale;
  m_PendingInput = code;
  m_LastInput = code;
  m_BlackHole = hole;
  m_InputConsumed = 0;
}

// Mirrors the rope's angle left to right and keeps it in the lower half: a free end to the lower
// right, at -pi/4, gives -3pi/4 before the limits apply.
float NinjaRope::ComputeReleaseAngle(float ropeAngle) {
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, ropeAngle);
  return std::clamp(::atan2f(-std::fabs(s), -c), GetMinReleaseAngle(), GetMaxReleaseAngle());
}

void NinjaRope::ReleaseRope() {
  // Must come before the state changes. A rope let go in flight keeps the earlier release angle.
  if (m_State == kStateHooked) m_ReleaseAngle = ComputeReleaseAngle(m_Angle);
  m_State = kStateNone;
  HideGraphics();
  if (HudMan* hud = HudMan::GetInstance()) {
    hud->HideElement(kHudUtilityButton);
    hud->HideElement(kHudRopeArrows);
  }
}

// Returns the free end's own point, or (0,0) when there is no rope.
void NinjaRope::GetLastPivot(float& x, float& y) const {
  const XVector2f p = GetPoint(m_FreeEndIndex);
  x = p.x;
  y = p.y;
}

void NinjaRope::GetHookPoint(float& x, float& y) const {
  const XVector2f p = GetPoint(m_HookIndex);
  x = p.x;
  y = p.y;
}

void NinjaRope::GetSwingVelocity(float& vx, float& vy) const {
  vx = m_SwingVelX;
  vy = m_SwingVelY;
}

// The push also goes downwards, so it fades as the rope rises on the side it is pushed to: at 45
// degrees from straight down the x and y parts cancel along the circle, and higher up they bring
// the rope back.
void NinjaRope::SwingLeft(float strength) {
  m_SwingVelX -= strength;
  m_SwingVelY -= strength;
  m_Pushed = 1;
}

void NinjaRope::SwingRight(float strength) {
  m_SwingVelX += strength;
  m_SwingVelY -= strength;
  m_Pushed = 1;
}

// Tests the length of the whole rope but changes only the swinging segment. The change is noted
// for Swing, which leaves it out of the motion, and for SetFreeEnd, which may undo it.
void NinjaRope::Lengthen() {
  if (m_TotalLength + kLengthStep > GetMaxLength()) return;
  m_SegmentLength += kLengthStep;
  m_LengthChange = kLengthStep;
}

void NinjaRope::Shorten() {
  // Both the segment and the whole rope must stay long enough, since a rope round corners can be
  // long while its last segment is short.
  if (!(m_SegmentLength > GetMinLength()) || m_TotalLength - kLengthStep < GetMinLength()) return;
  m_SegmentLength -= kLengthStep;
  m_LengthChange = -kLengthStep;
}

bool NinjaRope::IsVunkVisible() const {
  const Vunk* vunk = CurrentVunk();
  return !vunk || vunk->IsDrawnForLocalPlayer();
}

void NinjaRope::ResetSimulation() {
  m_State = kStateNone;
  m_SimTime = 0;
}

void NinjaRope::StepSimulation() {
  m_SimTime += 20;
  LogicUpdate(m_SimTime);
}

// --- The tick ------------------------------------------------------------------------------------

uint32_t NinjaRope::LogicUpdate(uint32_t) {
  if (m_State == kStateFlying) Fly();
  ApplyInput();
  if (m_BlackHole) {
    if (m_State == kStateNone) return 20;
    PullByBlackHole();
  }
  if (m_State != kStateNone) {
    // A current Vunk without health lets go of the rope, before Draw could show it again.
    if (const Vunk* vunk = CurrentVunk(); vunk && vunk->GetHealth() == 0) {
      ReleaseRope();
      return 20;
    }
    Draw();
  }
  return 20;
}

void NinjaRope::Fly() {
  // The first flight tick tries 17 units (5 + 12), the next 29. Each tick traces again from the
  // start, so no land between two tips is missed.
  m_TotalLength += kFlightStep;
  if (m_TotalLength >= GetMaxLength() || !HasSegment()) {
    ReleaseRope();
    return;
  }
  const XVector2f start = m_Points[m_FreeEndIndex];
  if (const Vunk* vunk = CurrentVunk(); vunk && vunk->IsCPUControlled()) {
    AIRopeMan::Create();
    float tx = 0.0f, ty = 0.0f;
    // Start minus target, as the angle points back from the hook; the aim is renewed on each
    // flight tick.
    if (AIRopeMan::GetInstance().GetRopeTarget(tx, ty)) m_Angle = ::atan2f(start.y - ty, start.x - tx);
  }
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, m_Angle);
  const XVector2f tip{start.x - c * m_TotalLength, start.y - s * m_TotalLength};
  XVector2f hit{0.0f, 0.0f};
  const bool met = Trace(start, tip, hit);
  XVector2f& hook = m_Points[m_HookIndex];
  hook = met ? hit : tip;
  if (!met) return;
  // Trace reports a hit only when there is a landscape, so land is not null here.
  const BaseLandscape* land = Land();
  const float m = 1.5f * std::max(land->GetWorldPerPixelX(), land->GetWorldPerPixelY());
  // The hook is set 1.5 pixels back towards the firer, because a hook inside the land would make
  // UpdatePivots' trace to it report a hit. Where that point is still land, the surface normal
  // gives the way out.
  hook = XVector2f{hit.x + c * m, hit.y + s * m};
  if (land->IsLandAt(hook.x, hook.y)) {
    bool failed = false;
    const XVector3 n = land->GetSurfaceNormal(hit.x, hit.y, -c, -s, &failed);
    if (!failed) hook = XVector2f{hit.x + n.x * m, hit.y + n.y * m};
  }
  m_TotalLength = m_SegmentLength = Distance(start, hit);
  if (const Vunk* vunk = CurrentVunk()) {
    // The Vunk's own speed carries over into the swing at a fiftieth: 100 becomes 2 units a tick.
    const XVector3& v = vunk->GetVelocity();
    m_SwingVelX = v.x * 0.02f;
    m_SwingVelY = v.y * 0.02f;
  } else {
    m_SwingVelX = m_SwingVelY = 0.0f;
  }
  m_State = kStateHooked;
}

void NinjaRope::ApplyInput() {
  // An input that arrives with no rope out is not consumed: it stays pending until there is one.
  if (m_InputConsumed || m_PendingInput < 0 || m_State == kStateNone) return;
  switch (m_PendingInput) {
    case kInputSwingLeft: SwingLeft(m_InputStrength); break;
    case kInputSwingRight: SwingRight(m_InputStrength); break;
    case kInputLengthen: Lengthen(); break;
    case kInputShorten: Shorten(); break;
    default: break;
  }
  if (CameraMan* cameras = CameraMan::GetInstance())
    if (Camera* camera = cameras->GetCamera()) camera->ResumeAutoFollow();
  m_InputConsumed = 1;
  m_PendingInput = -1;
}

void NinjaRope::PullByBlackHole() {
  const Vunk* vunk = CurrentVunk();
  if (!vunk || !m_BlackHole->IsActive() || !m_BlackHole->IsInReach(vunk->GetPosition())) return;
  const XVector3& hole = m_BlackHole->GetPosition();
  const XVector3& at = vunk->GetPosition();
  const XVector2f hook = GetPoint(m_HookIndex);
  const auto unit = [](float x, float y, float z) {
    const float len = std::sqrt(x * x + y * y + z * z);
    return len > 0.0f ? XVector3{x / len, y / len, z / len} : XVector3{0.0f, 0.0f, 0.0f};
  };
  const XVector3 a = unit(hook.x - hole.x, hook.y - hole.y, -hole.z);
  const XVector3 b = unit(hook.x - at.x, hook.y - at.y, -at.z);
  // Seen from the hook, the hole must lie within about 45 degrees of the Vunk. A zero-length
  // direction gives 0 here and so no pull.
  if (a.x * b.x + a.y * b.y + a.z * b.z <= kBlackHoleAlignment) return;
  const float dx = hole.x - at.x, dy = hole.y - at.y, dz = hole.z - at.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(d > 0.0f)) return;
  // The pull weakens with distance: a strength of 10 at 50 units gives 10 / 50 * 3.5 * 0.073,
  // about 0.051.
  const float w = m_BlackHole->GetStrength() / d * kBlackHolePull * kInputScale;
  m_SwingVelX += at.x < hole.x ? w : -w;
  m_SwingVelY -= w;
  m_Pushed = 1;
}

void NinjaRope::Draw() {
  // A hidden rope is still walked through in full, because the length summed here is what Fly,
  // Lengthen and Shorten go by.
  const bool visible = IsVunkVisible();
  XSpriteSetInstance* sections = m_Sections.Get();
  const uint32_t slots = sections ? std::min(sections->GetNumSprites(), kNumSections) : 0;
  XCoord3f* positions = slots ? sections->EditPositions() : nullptr;
  uint8_t* enables = slots ? sections->EditEnables() : nullptr;
  uint32_t slot = 0;   // the next slot, 0-219 round and round
  int32_t last = -1;   // the last slot written
  float sum = 0.0f;
  if (HasSegment()) {
    for (int32_t k = m_HookIndex; k > m_FreeEndIndex; --k) {
      const XVector2f &from = m_Points[k], &to = m_Points[k - 1];
      const float dx = to.x - from.x, dy = to.y - from.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      if (len > 0.0f && slots) {
        // One section a unit, counted afresh from each corner: a stretch of 2.5 units gets three,
        // at 0, 1 and 2.
        for (float at = 0.0f; at < len; at += 1.0f) {
          positions[slot] = XCoord3f{from.x + dx / len * at, from.y + dy / len * at, 0.0f};
          enables[slot] = visible ? 1 : 0;
          last = static_cast<int32_t>(slot);
          slot = slot + 1 < slots ? slot + 1 : 0;
        }
      }
      if (k == m_HookIndex && m_HookMesh) {
        m_HookMesh->SetPosition(XVector3{from.x, from.y, 0.0f}, false);
        m_HookMesh->SetScale(XVector3{kHookScale, kHookScale, kHookScale}, false);
        m_HookMesh->SetOrientation(XVector3{0.0f, 0.0f, ::atan2f(dy, -dx) + kPi}, false);
        m_HookMesh->SetVisibility(visible);
      }
      sum += len;
    }
  }
  if (slots) {
    for (uint32_t s = static_cast<uint32_t>(last + 1); s < slots; ++s) enables[s] = 0;
  }
  m_TotalLength = sum;
}

// --- Snapshot ------------------------------------------------------------------------------------

uint32_t NinjaRope::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_State);
  w.I32(m_HookIndex);
  w.I32(m_FreeEndIndex);
  w.F32(m_TotalLength);
  w.F32(m_SegmentLength);
  w.F32(m_LengthChange);
  w.F32(m_Reserved[0]);
  w.F32(m_Reserved[1]);
  w.F32(m_LastMove.x);
  w.F32(m_LastMove.y);
  w.F32(m_LastMove.z);
  for (const XVector2f& p : m_Points) {
    w.F32(p.x);
    w.F32(p.y);
  }
  w.Bytes(m_WrapSide, kNumPoints);
  w.F32(m_SwingVelX);
  w.F32(m_SwingVelY);
  w.F32(m_Angle);
  w.U8(m_Pushed);
  w.Zeros(3);
  w.F32(m_ReleaseAngle);
  w.U32(m_SimTime);
  w.U8(m_NoGraphics);
  w.Zeros(3);
  w.I32(m_LastInput);
  return w.Size() + BaseEntity::SnapshotTo(w.Cursor());
}

uint32_t NinjaRope::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t state = r.U32();
  const int32_t hook = r.I32(), freeEnd = r.I32();
  const float total = r.F32(), segment = r.F32(), change = r.F32();
  r.Skip(8);
  // The braces matter: they fix the reads from left to right, which the arguments of an ordinary
  // call would not.
  const XVector3 lastMove{r.F32(), r.F32(), r.F32()};
  XVector2f points[kNumPoints];
  for (XVector2f& p : points) p = XVector2f{r.F32(), r.F32()};
  uint8_t sides[kNumPoints];
  r.Bytes(sides, kNumPoints);
  const float vx = r.F32(), vy = r.F32(), angle = r.F32();
  const uint8_t pushed = r.U8();
  r.Skip(3);
  const float releaseAngle = r.F32();
  const uint32_t simTime = r.U32();
  const uint8_t noGraphics = r.U8();
  r.Skip(3);
  const int32_t lastInput = r.I32();
  const bool idleWithout = state == kStateNone && hook == -1 && freeEnd == -1;
  // The same rule as HasSegment. An idle state with a rope's indices is accepted too, as that is
  // what ReleaseRope leaves behind.
  const bool rope = freeEnd >= 0 && freeEnd < hook && hook <= kHookIndex;
  // All values are still in locals, so a refused block changes nothing.
  if (!r.Ok() || state > kStateHooked || !(idleWithout || rope)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "NinjaRope: snapshot refused: state %u, hook %d, free end %d\n", state, hook,
                freeEnd);
    return 0;
  }
  m_State = state;
  m_HookIndex = hook;
  m_FreeEndIndex = freeEnd;
  m_TotalLength = total;
  m_SegmentLength = segment;
  m_LengthChange = change;
  m_Reserved[0] = m_Reserved[1] = 0.0f;
  m_LastMove = lastMove;
  for (uint32_t i = 0; i < kNumPoints; ++i) {
    m_Points[i] = points[i];
    m_WrapSide[i] = sides[i];
  }
  m_SwingVelX = vx;
  m_SwingVelY = vy;
  m_Angle = angle;
  m_Pushed = pushed ? 1 : 0;
  m_ReleaseAngle = releaseAngle;
  m_SimTime = simTime;
  m_NoGraphics = noGraphics ? 1 : 0;
  m_LastInput = lastInput;
  return kBlockSize + BaseEntity::RestoreFrom(in + kBlockSize);
}

void NinjaRope::PostRestoreSnapshot() {
  // The sprites may show the rope from before the restore; if one is out, the next tick's Draw
  // turns them on again.
  HideGraphics();
  BaseEntity::PostRestoreSnapshot();
}

void NinjaRope::CustomSnapshot() {}
void NinjaRope::CustomRestore() {}
uint32_t NinjaRope::GetDataSize() { return kDataSize; }
