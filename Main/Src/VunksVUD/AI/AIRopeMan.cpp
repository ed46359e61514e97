#include "VunksVUD/AI/AIRopeMan.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XMath/XMath.h"

namespace {

// The buttons of the acting Vunk's pad, as its rope and aim read them: the fire button, the
// touch stick's swing (left, right) and its reel (shorten to climb, lengthen to drop), and
// aiming up.
constexpr uint32_t kFire = Vunk::kPadFire;
constexpr uint32_t kTouch = 0x2000000;
constexpr uint32_t kSwingLeft = kTouch | Vunk::kPadLeft;
constexpr uint32_t kSwingRight = kTouch | Vunk::kPadRight;
constexpr uint32_t kReelIn = kTouch | 0x100000;
constexpr uint32_t kReelOut = kTouch | 0x200000;
constexpr uint32_t kAimUp = Vunk::kPadAimUp;

constexpr float kHalfPi = 1.5707964f;
// The aim at which the rope goes straight up.
constexpr float kStraightUp = 90.0f;
// A rope that has not held this long after being fired is given up.
constexpr uint32_t kExtendLimitMs = 999;
constexpr uint32_t kFallMs = 50;
// A tick of reeling out lowers the Vunk 1.5 units: it lets go within 2 of the destination.
constexpr float kReelOutMargin = 2.0f;
// The channel's place between the higher point and the lower roof, tried in this order.
constexpr float kChannelFractions[] = {0.5f, 0.618f, 0.382f};

void Press(Vunk& v, uint32_t buttons) {
  PadState& pad = v.GetPad();
  pad.pressed |= buttons & ~pad.down;
  pad.held |= buttons;
  pad.down |= buttons;
}

void Release(Vunk& v, uint32_t buttons) {
  PadState& pad = v.GetPad();
  pad.released |= buttons & pad.down;
  pad.down &= ~buttons;
  pad.held &= ~buttons;
  pad.pressed &= ~buttons;
}

void ClearPad(Vunk& v) {
  PadState& pad = v.GetPad();
  PadState::Clear(pad);
  pad.previousButtons = 0;
}

BaseLandscape* Land() {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands ? lands->GetLandscape() : nullptr;
}

// The point about which the rope swings: the fixed end of its free segment.
void SwingPivot(const NinjaRope& rope, float& x, float& y) {
  const XVector2f p = rope.GetPoint(rope.GetFreeEndIndex() + 1);
  x = p.x;
  y = p.y;
}

}  // namespace

AIRopeMan& AIRopeMan::GetInstance() {
  static AIRopeMan s_Planner;
  return s_Instance ? *s_Instance : s_Planner;
}

AIRopeMan::AIRopeMan() {
  if (!s_Instance) s_Instance = this;
}

AIRopeMan::~AIRopeMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

float AIRopeMan::GetSwingSpeed(const NinjaRope& rope) {
  float vx = 0.0f, vy = 0.0f;
  rope.GetSwingVelocity(vx, vy);
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, rope.GetAngle());
  return vy * c - vx * s;
}

void AIRopeMan::Reset() {
  m_Actions.Clear();
  m_Reserved = m_PreviousAction = -1;
  m_SearchTime = m_ActionTimer = 0;
  m_PreviousSwingSpeed = 0.0f;
  m_Reserved2 = 0;
}

void AIRopeMan::PushMoveActions() {
  Reset();
  for (int32_t a : {ROPE_CANCEL, ROPE_REEL_OUT, ROPE_SWING, ROPE_REEL_IN, ROPE_EXTEND, ROPE_FIRE, ROPE_AIM, ROPE_SELECT})
    m_Actions.Push(a, "RopeAction");
}

bool AIRopeMan::QuickTest(float startX, float startY, float targetX, float targetY) {
  const BaseLandscape* land = Land();
  if (!land || land->GetWorldPerPixelY() <= 0.0f) return true;
  const int32_t scan = static_cast<int32_t>(std::floor(kReach / land->GetWorldPerPixelY()));
  const int32_t startRoof = land->FindLandAbove(land->GetPixelX(startX), land->GetPixelY(startY), scan);
  if (startRoof < 0) {
    AIDebugLog("ROPE: Quick Test FAIL:- No roof over vunk\n");
    return true;
  }
  const int32_t targetRoof = land->FindLandAbove(land->GetPixelX(targetX), land->GetPixelY(targetY), scan);
  if (targetRoof < 0) {
    AIDebugLog("ROPE: Quick Test FAIL:- No roof over target\n");
    return true;
  }
  m_TargetRoof = land->GetPixelToLandY(targetRoof);
  const float low = std::fmax(startY, targetY);
  const float high = std::fmin(m_TargetRoof, land->GetPixelToLandY(startRoof));
  const float width = high - low;
  if (width < kMinChannel) {
    AIDebugLog("ROPE: Quick Test FAIL:- Channel not wide enough\n");
    return true;
  }
  for (float f : kChannelFractions) {
    m_ChannelHeight = low + width * f;
    XVector2f to{targetX, m_ChannelHeight};
    if (!land->TraceLine(XVector2f{startX, m_ChannelHeight}, to)) {
      AIDebugLog("ROPE: Quick Test SUCCESS:- channel=%.3f\n", static_cast<double>(f));
      return false;
    }
  }
  AIDebugLog("ROPE: Quick Test FAIL:- No free channel\n");
  return true;
}

bool AIRopeMan::BeginSearch(float startX, float startY, float targetX, float targetY) {
  m_StartX = startX;
  m_StartY = startY;
  m_TargetX = targetX;
  m_TargetY = targetY;
  if (QuickTest(startX, startY, targetX, targetY)) return true;
  VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks || !vunks->GetPhantom() || !vunks->GetCurrentVunkNoPhantom()) return true;
  vunks->PreparePhantom(XVector3{startX, startY, 0.0f});
  ClearPad(*vunks->GetPhantom());
  PushMoveActions();
  return false;
}

void AIRopeMan::EndSearch() {
  if (VunkMan* vunks = VunkMan::GetInstance()) {
    vunks->UseRealRope();
    vunks->EndPhantom();
    if (Vunk* phantom = vunks->GetPhantom()) {
      phantom->SetInPlay(false);
      ClearPad(*phantom);
    }
  }
  m_Actions.Clear();
}

bool AIRopeMan::SearchStep(bool* found) {
  if (found) *found = false;
  m_SearchTime += kStepMs;
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (m_SearchTime > kSearchLimitMs || !phantom) {
    AIDebugLog("ROPE: Search FAIL:- Timeout @ %d\n", static_cast<int>(kSearchLimitMs));
    EndSearch();
    return true;
  }
  vunks->EnterPhantomStep();
  vunks->UsePhantomRope();
  RunAction();
  vunks->UseRealRope();
  vunks->LeavePhantomStep();
  if (m_Actions.IsEmpty()) {
    if (found) *found = true;
    AIDebugLog("ROPE: Search SUCCESS:- Time=%d\n", static_cast<int>(m_SearchTime));
    EndSearch();
    return true;
  }
  vunks->StepPhantom();
  const bool drowned = phantom->GetState() == Vunk::kStateDrowning;
  const bool collided = (phantom->GetFlagsA() & Vunk::kFlagRopeReset) != 0;
  if (drowned) AIDebugLog("ROPE: Search FAIL:- Vunk drowned\n");
  if (collided) AIDebugLog("ROPE: Search FAIL:- Vunk collided while tarzaning\n");
  if (!drowned && !collided) return false;
  EndSearch();
  return true;
}

bool AIRopeMan::KeepRoute() {
  const float plan[6] = {m_ChannelHeight, m_TargetRoof, m_StartX, m_StartY, m_TargetX, m_TargetY};
  for (int i = 0; i < 6; ++i) m_Kept[i] = plan[i];
  return true;
}

void AIRopeMan::StartMove() {
  m_ChannelHeight = m_Kept[0];
  m_TargetRoof = m_Kept[1];
  m_StartX = m_Kept[2];
  m_StartY = m_Kept[3];
  m_TargetX = m_Kept[4];
  m_TargetY = m_Kept[5];
  PushMoveActions();
}

bool AIRopeMan::GetRopeTarget(float& x, float& y) const {
  x = m_TargetX;
  y = m_TargetRoof;
  const VunkMan* vunks = VunkMan::GetInstance();
  const NinjaRope* rope = vunks ? vunks->GetActiveRope() : nullptr;
  if (!rope) return false;
  float endX = 0.0f, endY = 0.0f, pivotX = 0.0f, pivotY = 0.0f;
  rope->GetLastPivot(endX, endY);
  SwingPivot(*rope, pivotX, pivotY);
  const float toTarget = std::fabs(m_TargetX - endX);
  return toTarget < 10.0f || toTarget < std::fabs(pivotX - endX);
}

void AIRopeMan::Swing(Vunk& v, NinjaRope& rope, float endX, float s) {
  float px = 0.0f, py = 0.0f;
  SwingPivot(rope, px, py);
  if (std::fabs(px - m_TargetX) < 1.0f) {
    // The pivot is above the destination: the swing is calmed until the Vunk hangs straight.
    float vx = 0.0f, vy = 0.0f;
    rope.GetSwingVelocity(vx, vy);
    rope.SetSwingVelocity(vx * 0.9f, vy * 0.9f);
    if (std::fabs(rope.GetAngle() + kHalfPi) < 0.01f) {
      ClearPad(v);
      m_Actions.Pop(1);
      rope.SetSwingVelocity(0.0f, 0.0f);
    }
    return;
  }
  const float d = std::fabs(m_TargetX - endX);
  const bool far = d >= 10.0f, inside = std::fabs(px - endX) <= d, calm = std::fabs(s) <= 10.0f;
  bool pressed = false;
  if (m_TargetX <= endX) {
    const bool gaining = m_ActionTimer == 0 || s <= m_PreviousSwingSpeed;
    pressed = gaining ? (calm && far && inside) : (s <= -1.0f && calm && far && inside);
    if (pressed) Press(v, kSwingLeft);
  } else {
    const bool gaining = m_ActionTimer == 0 || s >= m_PreviousSwingSpeed;
    pressed = gaining ? (calm && far && inside) : (s >= 1.0f && calm && far && inside);
    if (pressed) Press(v, kSwingRight);
  }
  if (!pressed) {
    // The swing can take the Vunk no nearer from this pivot: let go and fire again.
    ClearPad(v);
    m_Actions.Pop(1);
    m_Actions.Push(ROPE_TARZAN, "RopeAction");
  }
}

bool AIRopeMan::RunAction() {
  if (m_Actions.IsEmpty()) return true;
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  NinjaRope* rope = vunks ? vunks->GetActiveRope() : nullptr;
  // Without a Vunk or a rope to act on the move cannot go on.
  if (!v || !rope) return true;
  float ex = 0.0f, ey = 0.0f;
  rope->GetLastPivot(ex, ey);
  const float s = GetSwingSpeed(*rope);
  const int32_t a = m_Actions.Peek(0);
  if (a != m_PreviousAction) m_ActionTimer = 0;
  switch (a) {
    case ROPE_SELECT:
      m_Actions.Pop(1);
      vunks->SetStoredWeapon(kWeaponRope);
      vunks->ReselectCurrentWeapon();
      break;
    case ROPE_AIM:
      // The Vunk's own aim, which the rope is fired by (the weapon manager reports the held
      // weapon's until the Vunk hangs on the rope): up until it reaches 90, straight up.
      if (v->GetAimTarget() < kStraightUp) {
        Press(*v, kAimUp);
      } else {
        v->SetAim(kStraightUp);
        Release(*v, kAimUp);
        m_Actions.Pop(1);
      }
      break;
    case ROPE_FIRE:
    case ROPE_CANCEL:
      // One tap of fire: fires the rope, or lets go of it.
      m_Actions.Pop(1);
      m_Actions.Push(ROPE_RELEASE_CROSS, "RopeAction");
      m_Actions.Push(ROPE_PRESS_CROSS, "RopeAction");
      break;
    case ROPE_PRESS_CROSS:
      Press(*v, kFire);
      m_Actions.Pop(1);
      break;
    case ROPE_RELEASE_CROSS:
      Release(*v, kFire);
      m_Actions.Pop(1);
      break;
    case ROPE_EXTEND:
      if (m_ActionTimer > kExtendLimitMs) return true;
      if (rope->GetState() == NinjaRope::kStateHooked) m_Actions.Pop(1);
      break;
    case ROPE_REEL_IN:
      Press(*v, kReelIn);
      if (ey >= m_ChannelHeight) {
        m_Actions.Pop(1);
        Release(*v, kReelIn);
      }
      break;
    case ROPE_REEL_OUT:
      // The destination is where the Vunk's feet go, and the rope's end hangs above them; the
      // Vunk lets go just above it, since touching the ground on the rope ends the move.
      Press(*v, kReelOut);
      if (v->GetPosition().y <= m_TargetY + kReelOutMargin) {
        m_Actions.Pop(1);
        Release(*v, kReelOut);
      }
      break;
    case ROPE_SWING:
      Swing(*v, *rope, ex, s);
      break;
    case ROPE_FALL:
      if (m_ActionTimer >= kFallMs) m_Actions.Pop(1);
      break;
    case ROPE_TARZAN:
      m_Actions.Pop(1);
      for (int32_t next : {ROPE_SWING, ROPE_EXTEND, ROPE_FIRE, ROPE_FALL, ROPE_CANCEL})
        m_Actions.Push(next, "RopeAction");
      break;
    default:
      // Not an action: dropped.
      m_Actions.Pop(1);
      break;
  }
  m_ActionTimer += kStepMs;
  m_PreviousAction = a;
  m_PreviousSwingSpeed = s;
  return false;
}
