// How a creature stands on and moves over the land: the ground snap, the step along the
// ground with its wall and slope limits, the walk, turn and jump input, the overlap of
// creatures standing in one another, and the damage of a fall.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

constexpr uint32_t kPainLines[2] = {34, 40};  // "oof1", "ow1"
// Stands for a probe that found nothing. Code that adds a lift to a probed height must test for it
// first, or the result no longer compares equal.
constexpr float kNoGround = -1.0f;

// True when the land is hit between from and to.
bool LandBetween(float x0, float y0, float x1, float y1, float* hitX) {
  BaseLandscape* land = Vunk::GetLand();
  if (!land) return false;
  XVector2f to{x1, y1};
  // The trace moves its end point to the hit, so to.x is the place of the hit only when hit is
  // true; hitX is left alone otherwise.
  const bool hit = land->TraceLine(XVector2f{x0, y0}, to);
  if (hit && hitX) *hitX = to.x;
  return hit;
}

}  // namespace

// Without a collision manager only the land is probed: mask then has no effect and hit stays null.
// A found height with a null hit therefore means land, which IsBodyClear relies on.
float Vunk::FindGroundBelow(const XVector3& point, uint32_t mask, float depth, CollidableEntity** hit) {
  *hit = nullptr;
  if (CollisionMan* man = CollisionMan::GetInstance()) return man->FindGround(point, this, mask, false, hit, depth);
  BaseLandscape* land = GetLand();
  return land ? land->GetGroundBelow(point.x, point.y, depth) : kNoGround;
}

// Does the work of FindGroundBelow for three x positions at one height, with the same fallback to
// the bare land.
void Vunk::FindGroundBelow3(const float (&xs)[3], float y, uint32_t mask, float depth, CollidableEntity* (&hits)[3],
                            float (&grounds)[3]) {
  hits[0] = hits[1] = hits[2] = nullptr;
  if (CollisionMan* man = CollisionMan::GetInstance()) return man->FindGround3(xs, y, this, mask, hits, depth, grounds);
  BaseLandscape* land = GetLand();
  for (uint32_t i = 0; i < 3; ++i) grounds[i] = land ? land->GetGroundBelow(xs[i], y, depth) : kNoGround;
}

// --- The ground snap ---------------------------------------------------------------------------

bool Vunk::SnapToGround(bool dropAllowanceOff, bool wide, bool verify) {
  return Snap(dropAllowanceOff, wide, verify, false);
}

// Probes downward at the left edge, middle and right edge of the body and puts the feet on the
// highest ground found. Returns false when there is nothing to stand on, and the position is then
// unchanged. rerun is true only in the call it makes to itself, which limits the recursion to one
// level.
bool Vunk::Snap(bool dropAllowanceOff, bool wide, bool verify, bool rerun) {
  const float x = m_Position.x, y = m_Position.y;
  if (y < 0.0f) {
    SetPosition(true, x, 0.0f);
    SetVelocity(0.0f, 0.0f, 0.0f);
    return true;
  }
  // Height 0 has no ground: a creature below it is brought up to 0 and counts as snapped once, and
  // the next call from there returns false.
  if (y <= 0.00001f) return false;
  const float s = m_SizeScale;
  const float top = (GetCollisionOffsetY() + GetCollisionHeight()) * s;
  // A walking creature is probed from one unit higher, so it can be lifted onto steeper ground.
  // The depth h + e grows with it, so the probe still ends e below the feet: at scale 1, 2 units
  // below when walking and 1 when jumping.
  const float h = (GetCollisionOffsetY() + GetCollisionHeight() + (m_State == kStateWalking && !dropAllowanceOff ? 1.0f : 0.0f)) * s;
  const float w = GetCollisionWidth() * s;
  float e = 2.0f * s;
  if (!wide) {
    switch (m_State) {
      case kStateJumping:
      case kStateAirborne:
      case kStateBlasted:
      case kStateFirePunchRise: e = s; break;
      case kStateBlowTorch:
      case kStateJetPack: e = 4.0f * s; break;
      default: break;
    }
  }
  const uint32_t mask = (m_State == kStateSliding || (m_FlagsA & kFlagOverlapping)) ? kGroundMaskNoVunks : kGroundMask;
  const float probeY = y + h;
  const float xs[3] = {x - w, x, x + w};
  float ground[3];
  CollidableEntity* hit[3];
  FindGroundBelow3(xs, probeY, mask, h + e, hit, ground);
  for (uint32_t i = 0; i < 3; ++i) {
    if (!hit[i] || hit[i]->GetCollisionType() != CollisionRecord::kTypeVunk) continue;
    // Compared with top, not h, so the extra walking unit does not count as body.
    if (hit[i]->GetPosition().y >= y + top) {
      // Another creature stands in this one's body: once more with the verified, exact height;
      // a second time the probe is taken as finding nothing.
      if (!rerun) return Snap(true, wide, true, true);
      ground[i] = kNoGround;
      continue;
    }
    const Vunk* other = dynamic_cast<const Vunk*>(hit[i]);
    // A creature that is itself flying through the air is no footing.
    if (other && (other->m_State & (kStateAirborne | kStateBlasted))) ground[i] = kNoGround;
  }
  if (ground[0] == kNoGround && ground[1] == kNoGround && ground[2] == kNoGround) return false;
  // With the jet pack the ground is only reported; height, velocity and rest stay as they are.
  if (m_State == kStateJetPack) return true;

  // Slightly more than one land pixel, so that the feet end above the ground and IsBodyClear,
  // whose probes stop at the feet, does not take the footing for land in the body.
  const float lift = 1.001f * LandPixelHeight();
  const float highest = std::max({ground[0], ground[1], ground[2]});
  const XVector3 old = m_Position;
  const float newY = highest + lift;
  SetPosition(true, x, newY);
  // Only the position goes back; the call still counts as a snap, stops the creature and returns
  // true.
  if (verify && !IsBodyClear()) SetPosition(true, old.x, old.y);

  if (!IsPhantom()) {
    const uint32_t back = m_FacingRight ? 0 : 2;
    float mean = 0.0f;
    for (uint32_t i = 0; i < 3; ++i) {
      const float g = (i == back && ground[i] != kNoGround) ? ground[i] + lift : ground[i];
      // A missing or deep ground counts as at most 2 units below the feet, so a ledge tilts the
      // tail only so far. At scale 1 with newY 50, grounds of 45 and -1 both enter the mean as 48.
      mean += std::max(g, newY - 2.0f * s);
    }
    mean /= 3.0f;
    const float backGround = ground[back] != kNoGround ? ground[back] + lift : kNoGround;
    const float beyond = m_Class == 3 ? 2.1f : 1.4f;
    // The tail reaches past the body's back edge, so a fourth probe looks further out behind, and
    // 1.8 deeper than the other three.
    const float outerX = m_FacingRight ? x - w - beyond : x + w + beyond;
    CollidableEntity* outerHit = nullptr;
    float outer = FindGroundBelow(XVector3{outerX, probeY, 0.0f}, mask, h + e + 1.8f, &outerHit);
    if (outer != kNoGround) outer += lift;
    SetTailPose(mean, backGround, outer);
  }
  SetVelocity(0.0f, 0.0f, 0.0f);
  // Walking and torch digging go on moving from update to update, so they are not put to rest.
  if (m_State != kStateWalking && m_State != kStateBlowTorch) SetAtRest(true);
  return true;
}

// Probes the same three columns as Snap, but only from the top of the body down to the feet: any
// ground found there lies inside the body.
bool Vunk::IsBodyClear() {
  const float s = m_SizeScale;
  const float h = (GetCollisionOffsetY() + GetCollisionHeight() + (m_State == kStateWalking ? 1.0f : 0.0f)) * s;
  const float w = GetCollisionWidth() * s;
  const float x = m_Position.x, y = m_Position.y;
  const uint32_t mask = (m_FlagsA & kFlagOverlapping) ? kBodyClearMaskNoVunks : kBodyClearMask;
  // The three probes in one search, before looking at any (they change nothing).
  const float xs[3] = {x - w, x, x + w};
  float grounds[3];
  CollidableEntity* hits[3];
  FindGroundBelow3(xs, y + h, mask, h, hits, grounds);
  for (uint32_t i = 0; i < 3; ++i) {
    CollidableEntity* hit = hits[i];
    const float g = grounds[i];
    if (g == kNoGround) continue;
    if (!hit) return false;  // land in the body
    const uint32_t type = hit->GetCollisionType();
    if (type & mask) continue;
    // The first creature found decides the result for all the probes. It is no obstacle to a
    // slide, nor when it stands at or above the top of this body.
    if (type == CollisionRecord::kTypeVunk) return m_State == kStateSliding || hit->GetPosition().y >= y + h;
    return false;
  }
  return true;
}

// --- The step along the ground ------------------------------------------------------------------

void Vunk::StepAlongGround() {
  // A creature not yet standing must first find ground; without any, there is no step and the
  // flags stay as they were.
  if (!IsStanding() && !SnapToGround(false, false, true)) return;
  m_FlagsA |= kFlagStanding;
  m_FallStartHeight = 0.0f;

  const float sign = m_GroundSpeed < 0.0f ? -1.0f : 1.0f;
  const float width = GetCollisionWidth(), height = GetCollisionHeight();
  const float dx = sign * (2.0f * width + 0.2f);
  const float x = m_Position.x, y = m_Position.y;
  bool blocked = false;
  float x1 = 0.0f, x2 = 0.0f;
  // Two level traces, one near the feet and one 2 * height above it, measure the slope ahead. Both
  // must hit for a wall: a low bump that only the lower one meets is left to the climb limit
  // below. With height 3 and hits at x 10 and 12, the slope is 6 / 2 = 3.
  if (LandBetween(x, y + 1.5f, x + dx, y + 1.5f, &x1) &&
      LandBetween(x, y + 1.5f + 2.0f * height, x + 2.0f * dx, y + 1.5f + 2.0f * height, &x2)) {
    const float run = std::fabs(x2 - x1);
    // Hits at the same x are a vertical wall; testing that first also avoids dividing by zero.
    blocked = run <= 0.00001f || 2.0f * height / run > GetClassParam(VunkClassMan::kMaxWalkableSlope);
  }
  if (!blocked) {
    const XVector3 old = m_Position;
    // Ground speed is per second and an update lasts 20 ms, so a speed of 50 moves 1 unit. Cards
    // that change the friction of the land act on slides only, not on walking.
    float step = m_GroundSpeed * 0.02f;
    if (m_State == kStateSliding) {
      uint16_t choice = BaseCard::kLandOwn;
      ForEachCardInPlay([&](BaseCard& card) { card.GetLandFrictionChoice(choice); });
      if (choice == BaseCard::kLandSticky)
        step *= 0.01f;
      else if (choice == BaseCard::kLandSlippy)
        step *= 2.0f;
    }
    SetPosition(true, x + step, y);
    // Not verified here, because Snap would go back only to the stepped x at the old height. The
    // test below undoes the whole step, sideways and up.
    SnapToGround(false, false, false);
    if (m_Position.y - old.y > 6.2f * m_SizeScale || !IsBodyClear()) {
      SetPosition(true, old.x, old.y);
      blocked = true;
    }
  }
  if (m_GroundSpeed != 0.0f) {
    const float d = m_GroundSpeed * 0.02f;
    // Looks for land along a vertical line a little ahead of the new position. At speed 0 the
    // ledge flag keeps its last value.
    const float px = m_Position.x + sign * GetClassParam(VunkClassMan::kFallTestX) + d;
    if (LandBetween(px, m_Position.y, px, m_Position.y + GetClassParam(VunkClassMan::kFallTestY), nullptr))
      m_FlagsB &= ~kFlagBLedgeAhead;
    else
      m_FlagsB |= kFlagBLedgeAhead;
  }
  // A slide that meets a wall turns back at the same speed; a walk keeps its speed and tries again
  // on the next update.
  if (m_State == kStateSliding && blocked) m_GroundSpeed = -m_GroundSpeed;
}

// --- Walking and turning ---------------------------------------------------------------------------

bool Vunk::IsMoveBlocked() const {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  const TeamData* team = game ? DataElement<TeamData>(game->m_Team, m_Team) : nullptr;
  if (team && team->GetArtilleryMode()) return true;
  bool canMove = true;
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(-1)) card.ApplyCanVunkMoveMod(canMove);
  });
  return !canMove;
}

// A magnitude without direction: UpdateWalk and PhantomStart negate it for a walk to the left.
float Vunk::GetWalkSpeed() const {
  float speed = GetClassParam(VunkClassMan::kWalkSpeed);
  ForEachCardInPlay([&](BaseCard& card) { card.ApplyWalkSpeedMod(speed); });
  return speed;
}

// These utilities give way to a walk or jump, but a surrender already made is not put away.
bool Vunk::IsHoldingMovePutAway() const {
  return m_Utility == kWeaponSkipGo || (m_Utility == kWeaponSurrender && !(m_FlagsA & kFlagSurrendered));
}

bool Vunk::TryWalk() {
  const uint32_t held = m_Pad.down;
  const bool left = (held & kPadLeft) != 0, right = (held & kPadRight) != 0;
  const bool replayPresses = IsReplaying() && (AIPadPresses::left != AIPadPresses::right ||
                                                AIPadPresses::left2 != AIPadPresses::right2);
  // Left and right together cancel out like neither. An aim past 95 degrees either way also starts
  // the walk, because UpdateWalk has to turn the creature toward it.
  if (left == right && !replayPresses && !(m_Aim > 95.0f || m_Aim < -95.0f)) return false;
  m_FlagsA |= kFlagMoved | kFlagActed;
  if (IsHoldingMovePutAway()) PutAwayUtility(-1);
  HolsterUtility();
  SetState(kStateWalking);
  return UpdateWalk();
}

// Turns or walks, then gives jump and fire their chance. An update that starts a turn returns
// before both, so a jump or fire press does nothing in it.
bool Vunk::UpdateWalk() {
  const uint32_t held = m_Pad.down;
  const bool leftHeld = (held & kPadLeft) != 0, rightHeld = (held & kPadRight) != 0;
  const bool replay = IsReplaying();
  // Such an aim points behind the creature and acts as a press of the direction it is not facing,
  // which always leads to the turn below.
  const bool aimBack = m_Aim > 95.0f || m_Aim < -95.0f;
  const bool left = (leftHeld && !rightHeld) || (replay && AIPadPresses::left && !AIPadPresses::right) ||
                    (aimBack && m_FacingRight);
  const bool right = (rightHeld && !leftHeld) || (replay && AIPadPresses::right && !AIPadPresses::left) ||
                     (aimBack && !m_FacingRight);
  if (left || right) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    const bool turn = left ? m_FacingRight != 0 : m_FacingRight == 0;
    if (turn) {
      DropHeldPose();
      m_GroundSpeed = 0.0f;
      m_Deadline = m_GameTime + m_TurnDuration;
      PlayBodyAnimation(kAnimTurn, false, 20.0f);
      m_GravityFactor = 0.0f;
      SetState(kStateTurning);
      // Mirrors the aim so that it keeps its direction in the world after the turn: 120 becomes 60
      // and -120 becomes -60. It is then within 95 degrees and does not ask for another turn.
      if (m_Aim > 95.0f) {
        m_Aim = 180.0f - m_Aim;
        m_AimTarget = 180.0f - m_AimTarget;
      } else if (m_Aim < -95.0f) {
        m_Aim = -180.0f - m_Aim;
        m_AimTarget = -180.0f - m_AimTarget;
      }
      return false;
    }
    // Tested after the turn, so a creature that may not move can still face the other way.
    if (IsMoveBlocked())
      SetState(kStateIdle);
    else
      m_GroundSpeed = left ? -GetWalkSpeed() : GetWalkSpeed();
  } else {
    m_GroundSpeed = 0.0f;
  }
  TryJump();
  // Holding fire stops the walk for as long as it is held, even with a direction pressed.
  if (m_Pad.down & kPadFire) {
    m_GroundSpeed = 0.0f;
    DropHeldPose();
    PlayBodyIdle();
    m_GravityFactor = 1.0f;
  }
  return HandleFire();
}

// --- Jumping ---------------------------------------------------------------------------------------

void Vunk::TryJump() {
  // Needs a new press, so holding the button after landing does not jump again.
  if (IsMoveBlocked() || !IsStanding() || !(m_Pad.pressed & (kPadJump | kPadBackflip))) return;
  bool canJump = true;
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(BaseCard::kAnyTeam)) card.ApplyCanVunkJumpMod(canJump);
  });
  if (!canJump) return;
  // The jump is taken wherever the camera looks: match logic never depends on the view, so
  // replays, turns replayed elsewhere and headless runs stay in step.
  m_FlagsA |= kFlagActed | kFlagMoved;
  if (IsHoldingMovePutAway()) PutAwayUtility(-1);
  HolsterUtility();
  if (!(m_FlagsA & kFlagEndTurn)) SetState(kStateJumping);
  SnapToGround(false, false, true);
  // Run at once, so that the jump's input is handled in the update of the press, while the
  // backflip button is still seen as down.
  UpdateJumpInput();
}

namespace {

// Whether a human plays the creature's team, for the analytics events of the jump.
bool IsHumanPlayer(const Vunk& vunk) {
  const NetworkMan* net = NetworkMan::GetInstance();
  // In a network game the local player's flag decides; otherwise a creature not run by the
  // computer counts as human.
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning)) {
    const tNetPlayer* local = net->GetLocalPlayer();
    return local && local->IsFlagSet(2);
  }
  return !vunk.IsCPUControlled();
}

}  // namespace

// Steps the jump's input by m_Phase. 0 starts the jump; 1 waits while the button is held, for a
// swipe or a release; 2 passes a backflip press on; 3 waits after the release for a second press;
// 5 marks the backflip as chosen; 6 is the steering in flight.
void Vunk::UpdateJumpInput() {
  switch (m_Phase) {
    case 0:
      if (IsHoldingMovePutAway()) PutAwayUtility(-1);
      m_Deadline = m_GameTime + m_JumpStartDuration;
      SetVelocity(0.0f, 0.0f, 0.0f);
      PlayBodyAnimation(kAnimJumpStart, false, 0.9375f);
      m_GravityFactor = 0.0f;
      m_Phase = (m_Pad.down & kPadBackflip) ? 2 : 1;
      break;
    case 1:
      if (!(m_Pad.down & kPadJump)) {
        m_Phase = 3;
      } else if (!(m_Pad.down & kPadTouchInput)) {
        float fx = (PadByte(m_Pad, 28) + 127.0f) / 256.0f - PadByte(m_Pad, 33) / 127.0f;
        const float fy = (PadByte(m_Pad, 29) + 127.0f) / 256.0f - PadByte(m_Pad, 34) / 127.0f;
        // Mirrored by facing, so one test serves both sides.
        if (m_FacingRight) fx = -fx;
        // Either a mainly sideways swipe to the positive side or a clearly vertical one counts. fx
        // 0.2 with fy 0.05 passes the first test; fx 0.05 with fy 0.2 passes the second, as 0.2
        // exceeds both 0.1 and 0.14.
        if ((std::fabs(fx) > std::fabs(fy) && fx > 0.07f) || (std::fabs(fy) > 2.0f * std::fabs(fx) && fy > 0.14f)) {
          m_Phase = 5;
          if (IsHumanPlayer(*this)) Analytics::GetInstance()->LogEventDetails("game", "backflip", "swipe", false);
        }
      }
      break;
    case 2:
      m_Phase = 5;
      break;
    case 3:
      if (m_Pad.pressed & kPadJump) {
        m_Phase = 5;
        if (IsHumanPlayer(*this)) Analytics::GetInstance()->LogEventDetails("game", "backflip", "doubletap", false);
      }
      break;
    case 6: {
      const bool backflip = (m_FlagsB & kFlagBBackflip) != 0;
      const float a = GetClassParam(backflip ? VunkClassMan::kBackflipAftertouchX : VunkClassMan::kAftertouchX) * 0.02f;
      const float cap = GetClassParam(backflip ? VunkClassMan::kBackflipAftertouchCapX : VunkClassMan::kAftertouchCapX);
      float impulse = 0.0f;
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      // The computer player does not steer a forward jump, and gets a fixed push of 0.7 backward
      // in a backflip. Its trials on the phantom depend on the same rule.
      if (!logic || !IsCPUControlled()) {
        if (m_JumpAftertouch) {
          if (m_Pad.down & kPadLeft) impulse = -a;
          if (m_Pad.down & kPadRight) impulse = a;
        }
      } else if (backflip) {
        impulse = m_FacingRight ? -0.7f * a : 0.7f * a;
      }
      impulse *= m_SizeScale;
      // At or above the cap no push is given in either direction, so steering cannot brake a jump
      // that is already this fast.
      if (std::fabs(m_Velocity.x) < cap && impulse * impulse > 1e-10f) ApplyImpulse(XVector3{impulse, 0.0f, 0.0f});
      break;
    }
    default:
      break;
  }
  // In every phase: a weapon usable in mid-jump fires on a new press, and a utility usable in
  // the air takes the fire input.
  const bool firePressed = (m_Pad.down & kPadFire) && !(m_FlagsA & kFlagFireHeld);
  if (WeaponHasContextFlag(m_Weapon, kWeaponContextJump) && firePressed) {
    if (Weapon* weapon = HeldWeapon()) {
      if (m_Weapon == kWeaponSuperSheep) m_FlagsA &= ~kFlagReselectWeapon;
      weapon->SetFireButtonAtOnce(true);
      if (WeaponEndsInvisibility(m_Weapon)) EndInvisibility();
    }
  }
  if (WeaponHasContextFlag(m_Utility, kWeaponContextJump)) ActivateUtility();
}

// --- Overlap -------------------------------------------------------------------------------------

bool Vunk::UpdateOverlap() {
  VunkMan* man = VunkMan::GetInstance();
  uint32_t count = 0;
  Vunk** near = man ? man->GetVunksInRadius(6.0f, m_Position, this, count) : nullptr;
  const auto separate = [this] {
    m_FlagsA &= ~kFlagOverlapping;
    AddCollisionFlags(CollisionRecord::kTypeVunk);
    return false;
  };
  if (!near) return separate();
  const float s = m_SizeScale;
  const float offset = GetCollisionOffsetY() * s;
  const float w = GetCollisionWidth() * s, h = GetCollisionHeight() * s;
  const float c = m_Position.y + offset;
  bool any = false;
  for (uint32_t i = 0; i < count; ++i) {
    Vunk* v = near[i];
    // Sizes are half extents, and this creature's stand for both bodies: with w = 2, centres up to
    // 4 apart in x overlap. The same offset is on both sides, so only the positions matter.
    if (std::fabs(v->m_Position.x - m_Position.x) > 2.0f * w || std::fabs(v->m_Position.y + offset - c) > 2.0f * h)
      continue;
    // The other one is marked right away; it gets its collision back when its own update finds
    // nobody near.
    v->m_FlagsA |= kFlagOverlapping;
    v->RemoveCollisionFlags(CollisionRecord::kTypeVunk);
    any = true;
  }
  if (!any) return separate();
  m_FlagsA |= kFlagOverlapping;
  RemoveCollisionFlags(CollisionRecord::kTypeVunk);
  return true;
}

// --- Fall damage ---------------------------------------------------------------------------------

void Vunk::ApplyFallDamage() {
  const float fall = m_FallStartHeight - m_Position.y;
  float threshold = GetClassParam(VunkClassMan::kMinFallDamageHeight);
  const CardsMan* cards = CardsMan::GetInstance();
  // For example, a threshold of 20 becomes 30. This can lift it past the maximum height, which the
  // range test below catches.
  if (cards && cards->IsCardActive(CardsMan::kLowGravity, m_Team)) threshold *= 1.5f;
  const VunkMan* man = VunkMan::GetInstance();
  const bool hurt = m_State == kStateHurt;
  const auto say = [&] {
    if (!IsPhantom() && !hurt) PlayRandomSound(kPainLines, 2, -1, false);
  };
  const auto done = [&] {
    m_FallStartHeight = 0.0f;
    m_FlagsA &= ~kFlagFallTracked;
  };
  if (fall <= threshold) {
    // A harmless fall is voiced only by a creature other than the current one, so that ordinary
    // jumps in a turn stay silent.
    if (!(man && man->IsCurrentVunk(this)) && !IsPhantom() && !hurt && fall > 0.00001f)
      PlayRandomSound(kPainLines, 2, -1, false);
    return done();
  }
  const float range = GetClassParam(VunkClassMan::kMaxFallDamageHeight) - threshold;
  if (range <= 0.00001f) {
    say();
    return done();
  }
  // Rises in a straight line from the threshold to the maximum and is rounded up. With threshold
  // 20, maximum height 60 and amount 50, a fall of 30 gives 10 / 40 * 50 = 12.5, so 13; from 60 on
  // it stays at 50.
  uint32_t damage = static_cast<uint32_t>(
      std::ceil(std::min(1.0f, (fall - threshold) / range) * GetClassParam(VunkClassMan::kMaxFallDamageAmount)));
  ForEachCardInPlay([&](BaseCard& card) { card.ApplyFallDamageMod(this, damage); });
  if (damage == 0) return done();
  // A fall straight out of the fire punch's rise costs nothing and does not end the turn.
  if (m_PreviousState != kStateFirePunchRise) {
    const CommonGameData* data = CommonGameData::GetInstance();
    const GameData* game = data ? data->GetGameData() : nullptr;
    const SchemeData* scheme = game ? game->GetScheme() : nullptr;
    if (!scheme || scheme->GetFallDamage()) AddPendingDamage(static_cast<int32_t>(damage), false, false);
    // Set even when the scheme turns fall damage off.
    if (!IsPhantom()) m_FlagsA |= kFlagEndTurn;
    say();
  }
  done();
}

// --- Held poses and going idle ----------------------------------------------------------------------

bool Vunk::DropHeldPose() {
  // False means nothing was dropped, so StopHeldPose plays the idle animation itself; the phantom
  // always gets false.
  if (!(m_FlagsA & kFlagHeldPose) || IsPhantom()) return false;
  m_FlagsA &= ~kFlagHeldPose;
  m_HeldPoseAnim = -1;
  SnapToGround(false, false, true);
  StopBodyAnimation();
  return true;
}

void Vunk::StopHeldPose() {
  if (!DropHeldPose()) PlayBodyIdle();
}

// Undoes what special moves leave behind: StartBlowTorch, for one, removes the collision flags and
// sets gravity to 0, and both are restored here before the state changes.
void Vunk::GoIdle() {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->EndBlowTorch();
  DropHeldPose();
  PlayBodyIdle();
  AddCollisionFlags(0xDFFF);
  m_GravityFactor = 1.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GroundSpeed = 0.0f;
  SetState(kStateIdle);
}
