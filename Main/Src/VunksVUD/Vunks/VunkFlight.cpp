// The creature moving without being steered: the jump and its launch, the fall (after a jump,
// off a ledge or off a utility), thrown by a blast, sliding along the ground, the short hurt
// state after a hard landing; the chain of creatures knocked into slides; and the creature's
// answers to the body's collision, fell-out and impulse hooks.
#include <algorithm>
#include <cmath>

#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

// Drives the creature through motion it does not control itself, with m_State choosing the update
// that acts and m_FallStartHeight carrying the highest point from one state to the next. A jump
// launches with a single impulse and ends standing, or becomes a fall once it has dropped far
// enough below its peak. A blast ends at rest or through the collision hook, which turns an impact
// into a hurt pause, a slide or a further bounce. Flying and sliding bodies start slides in
// creatures ahead of them, and those can pass the push on. Fall damage has to be applied before
// the peak height is zeroed.
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 57.29578f;
constexpr uint32_t kSpeechJump = 24;      // "jump"
constexpr uint32_t kSpeechNooooo = 31;    // "nooooo"
constexpr uint32_t kSoundVunkPop = 72;    // "vunkpop"
constexpr uint32_t kSoundImpact = 181;    // "VunkImpactLandscape"
// ms before the end of the hurt state at which the recovery pops.
constexpr uint32_t kRecoveryPopLead = 1250;
// |v|² of a throw: above the first it flies, above the second it tumbles.
constexpr float kBlastFlight = 225.0f;
// Both limits are squares: 225 is a speed of 15 and 9 a speed of 3. An impulse of (9, 12) gives
// exactly 225, which is not above the first limit, so it tumbles.
constexpr float kBlastTumble = 9.0f;
// A landing within 10 degrees of vertical, faster than 100 units/s, is a hard one.
constexpr float kHardLandingAngle = 0.1745329f;
constexpr float kHardLandingSpeed2 = 10000.0f;
// Land normals steeper than 70 degrees from vertical do not stop a body.
constexpr float kStandableNormalY = 0.342f;

float Length2(const XVector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

// --- Jumping ---------------------------------------------------------------------------------------

void Vunk::LaunchJump(bool backflip) {
  // The launch speed is built for a creature facing right, scaled by its size and then mirrored if
  // it faces left. UpdateJumping calls this once its wait is over; setting phase 6 here is what
  // keeps the next tick from launching again.
  XVector3 v;
  if (backflip) {
    m_FlagsB |= kFlagBBackflip;
    v = XVector3{GetClassParam(VunkClassMan::kBackflipX), GetClassParam(VunkClassMan::kBackflipY), 0.0f};
    // A human who holds the direction it faces flips forwards.
    const bool facingHeld = m_FacingRight ? (m_Pad.down & kPadRight) != 0 : (m_Pad.down & kPadLeft) != 0;
    PlayBodyAnimation(!IsCPUControlled() && facingHeld ? kAnimForwardflip : kAnimBackflip, false, 1.0f);
  } else {
    v = XVector3{GetClassParam(VunkClassMan::kJumpX), GetClassParam(VunkClassMan::kJumpY), 0.0f};
    PlayBodyAnimation(kAnimJump, true, 1.0f);
  }
  PlaySpeech(kSpeechJump, -1, false);
  m_JumpAftertouch = 1;
  m_Phase = 6;
  m_Deadline = 0;
  v.x *= m_SizeScale;
  v.y *= m_SizeScale;
  if (!m_FacingRight) v.x = -v.x;
  // Old velocity is wiped before the impulse, so nothing left from earlier motion changes the
  // jump.
  SetVelocity(0.0f, 0.0f, 0.0f);
  ApplyImpulse(v);
  m_GravityFactor = 1.0f;
  m_RestCounter = 0;
  // The jump has its own restitution. UpdateJumping and OnCollision both put the usual one back,
  // so a new way out of the jump must do so too.
  m_Restitution = GetClassParam(VunkClassMan::kVunkJumpingRestitution);
  m_FlagsA &= ~kFlagStanding;
  AddActivity("Vunk Jump");
  RefreshFace();
}

void Vunk::UpdateJumping() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  // A phantom does not wait for the deadline, so its jump launches on the first tick in a waiting
  // phase.
  const bool waited = IsPhantom() || m_GameTime >= m_Deadline;
  switch (m_Phase) {
    case 0:
      SnapToGround(false, false, true);
      break;
    case 1:
    case 3:
      if (!waited) break;
      m_Phase = 4;
      LaunchJump(false);
      break;
    case 4:
      LaunchJump(false);
      break;
    case 5:
      if (waited) LaunchJump(true);
      break;
    case 6: {
      // The peak is the highest point seen, not the launch height. With a launch at 10, a peak at
      // 30 and the body now at 12, the drop is 18.
      m_FallStartHeight = std::max(m_FallStartHeight, m_Position.y);
      if (m_FallStartHeight - m_Position.y > GetFallThreshold()) {
        m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
        // m_FallStartHeight is kept on purpose: UpdateAirborne finds the drop already over the
        // threshold and starts the fall clip or opens the parachute on its first tick.
        SetState(kStateAirborne);
      } else if (IsStanding() || IsAtRest()) {
        m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
        ApplyFallDamage();
        DropHeldPose();
        StopBodyAnimation();
        SetState(kStateIdle);
        SnapToGround(false, false, true);
        m_FlagsB &= ~kFlagBBackflip;
      }
      break;
    }
    default:
      break;
  }
}

// --- Airborne and falling after a utility ------------------------------------------------------------

void Vunk::LandFromFall() {
  // Shared end of a fall, by snap or by coming to rest. Damage comes first, while the peak height
  // is still there; after the zeroing below the drop could no longer be measured.
  ApplyFallDamage();
  m_FlagsA |= kFlagStanding;
  m_FallStartHeight = 0.0f;
  DropHeldPose();
  StopBodyAnimation();
  SetState(kStateIdle);
  m_FlagsB &= ~kFlagBBackflip;
  m_FlagsA &= ~kFlagParachuteClosed;
  if (m_Utility == kWeaponRope) SelectWeapon(kWeaponRope);
}

void Vunk::UpdateAirborne() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  m_FallStartHeight = std::max(m_FallStartHeight, m_Position.y);
  // kFlagFallTracked marks a fall that has passed the threshold, so the branch runs once per fall.
  // Before that the creature can simply snap to the ground; afterwards it lands by coming to rest
  // or through OnCollision.
  if (!(m_FlagsA & kFlagFallTracked) && m_FallStartHeight - m_Position.y > GetFallThreshold()) {
    if (m_Utility == kWeaponParachute && !(m_FlagsA & kFlagParachuteClosed)) {
      // Leaving here without setting the tracked flag keeps OnCollision from treating a parachute
      // descent as a thrown body.
      OpenParachute();
      SelectFlyingWeapon();
      return;
    }
    DropHeldPose();
    StopBodyAnimation();
    PlayBodyAnimation(kAnimFall1, true, 1.0f);
    m_FlagsA |= kFlagFallTracked | kFlagHeldPose;
  }
  if (!(m_FlagsA & kFlagFallTracked)) {
    // A creature still attached to its rope is not snapped to the ground, nor ended by coming to
    // rest.
    if (m_FlagsA & kFlagRopeAttached) return;
    if (SnapToGround(false, false, true)) return LandFromFall();
  }
  if (IsAtRest()) return LandFromFall();
  if (m_FlagsA & kFlagFallTracked) {
    // The whole speed is passed with the sign of the horizontal part: a velocity of (-3, -4) gives
    // -5 before the coefficient. Immunity by angle stays on here, unlike for blasted and sliding
    // bodies.
    PushCreaturesInPath(std::copysign(std::sqrt(Length2(m_Velocity)), m_Velocity.x) *
                            GetClassParam(VunkClassMan::kSlideFallingSpeedCoef),
                        GetClassParam(VunkClassMan::kSlideFallingRange), false);
  }
}

// --- Blasts ----------------------------------------------------------------------------------------------

void Vunk::Blast(const XVector3& impulse, bool registerActivity) {
  // Throws the creature, whatever it was doing. What the old state holds is ended first, while
  // m_State still names it; only then do the state, the collision flags and the impulse change.
  if (!IsInPlay()) return;
  switch (m_State) {
    case kStateKamikaze:
      return;  // the round carries the creature
    case kStateFirePunchRise:
      if (WeaponMan* weapons = WeaponMan::GetInstance())
        if (FirePunchRound* punch = weapons->GetFirePunchRound()) punch->End();
      break;
    case kStateBlowTorch:
      if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->EndBlowTorch();
      break;
    case kStateSkipGo:
    case kStateSurrendering:
    case kStateJetPack:
    case kStatePlacingGirder:
    case kStateDrilling:
    case kStateLightningStrike:
      PutAwayUtility(-1);
      break;
    default:
      break;
  }
  if (BaseLandscape* land = GetLand()) land->UpdateCollisionMask(false);
  AddCollisionFlags(kCollideAll);
  // Donkeys are left out for the flight. UpdateBlasted restores them at rest and OnCollision
  // restores them on a hard landing.
  RemoveCollisionFlags(kCollideDonkeys);
  SetState(kStateBlasted);
  m_FlagsA &= ~kFlagStanding;
  m_GravityFactor = 1.0f;
  AddCollisionFlags(CollisionRecord::kCollideLand);

  // The creature on turn keeps its blow torch out while it digs into this one.
  const VunkMan* man = VunkMan::GetInstance();
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  if (!(current && current != this && current->m_State == kStateBlowTorch)) HolsterUtility();
  if ((m_FlagsA & kFlagSurrendered) && m_HeldMesh && m_HeldMesh->IsLoaded())
    m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("Base"), false, 1.0f, 0.0f);
  ApplyImpulse(impulse);
  if (registerActivity) {
    // AddActivity does nothing while an activity is held, so the old one has to be dropped first.
    DropActivity();
    AddActivity("Blasted vunk");
  }
  FaceByMotion(impulse.x);
  m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
  // A phantom gets the same state and motion but no clip or speech.
  if (IsPhantom()) return;
  const float i2 = Length2(impulse);
  if (i2 > kBlastFlight) {
    // A second blast during the flight or skid does not restart the clip or repeat the cry.
    if (!IsBodyPlaying(kAnimBlastflight) && !IsBodyPlaying(kAnimSkid)) {
      PlayBodyAnimation(kAnimBlastflight, true, 1.0f);
      PlaySpeech(kSpeechNooooo, -1, false);
    }
  } else if (i2 > kBlastTumble) {
    if (!IsBodyPlaying(kAnimFall2) && !IsBodyPlaying(kAnimSkid)) {
      PlayBodyAnimation(kAnimFall2, true, 1.0f);
      m_FlagsA |= kFlagHeldPose;
    }
  }
}

void Vunk::UpdateBlasted() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  m_FallStartHeight = std::max(m_FallStartHeight, m_Position.y);
  // Rest is tested before the tilt and the push, so a body that has stopped does not push anyone
  // on its last tick.
  if (IsAtRest()) {
    ApplyFallDamage();
    DropHeldPose();
    StopBodyAnimation();
    m_Rotation.z = 0.0f;
    AddCollisionFlags(kCollideDonkeys);
    SetState(kStateIdle);
    return;
  }
  if (IsBodyPlaying(kAnimBlastflight)) {
    // The body points along its path. The angle is taken from the horizontal speed without its
    // sign and then mirrored: (10, 10) gives 45 degrees and (-10, 10) gives -45.
    const float tilt = std::atan2(m_Velocity.y, std::fabs(m_Velocity.x));
    m_Rotation.z = m_Velocity.x < 0.0f ? -tilt : tilt;
  }
  PushCreaturesInPath(std::copysign(std::sqrt(Length2(m_Velocity)), m_Velocity.x) *
                          GetClassParam(VunkClassMan::kSlideBlastedSpeedCoef),
                      GetClassParam(VunkClassMan::kSlideBlastedRange), true);
}

// --- Sliding ------------------------------------------------------------------------------------------

void Vunk::StopBlastedTrail(bool atOnce) {
  // The flag pairs this with StartSlide, so calling it with no trail running does nothing.
  // UpdateIdle relies on that when it calls this on each update.
  if (!(m_FlagsA & kFlagBlastedTrail)) return;
  m_FlagsA &= ~kFlagBlastedTrail;
  if (m_Effects[kEffectBlastedTrail]) m_Effects[kEffectBlastedTrail]->Stop(atOnce, false);
}

void Vunk::UpdateSliding() {
  // A slide is carried by the ground snap and m_GroundSpeed, with gravity off since StartSlide.
  // Both ways out must therefore turn gravity back on.
  RemoveCollisionFlags(CollisionRecord::kCollideLand);
  SetAtRest(false);
  ++m_SlideTicks;
  // The tick limit ends a slide that would otherwise go on, for instance one turned back again and
  // again between two steep slopes.
  if (std::fabs(m_GroundSpeed) < 1e-5f || m_SlideTicks >= kMaxSlideTicks) {
    DropHeldPose();
    StopBodyAnimation();
    m_GravityFactor = 1.0f;
    m_FlagsA &= ~kFlagSlideRecorded;
    StopBlastedTrail(false);
    m_SlideTicks = 0;
    SetState(kStateIdle);
    return;
  }
  if (std::fabs(m_GroundSpeed) > 1.0f)
    PushCreaturesInPath(m_GroundSpeed * GetClassParam(VunkClassMan::kSlideSlidingSpeedCoef),
                        GetClassParam(VunkClassMan::kSlideSlidingRange), true);
  UpdateOverlap();
  const bool ground = SnapToGround(false, false, true);
  // The recorded position is the one at the end of the previous tick, so d is what this tick
  // moved. On the first tick kFlagSlideRecorded is still clear and the slope is not judged.
  const XVector3 recorded = GetSlidePosition();
  const XVector3 d{m_Position.x - recorded.x, m_Position.y - recorded.y, m_Position.z - recorded.z};
  bool uphill = false;
  if (ground && (m_FlagsA & kFlagSlideRecorded) && d.y > 1e-5f && std::fabs(d.x) > 1e-5f) {
    // Rise over run: 1 across and 0.4 up gives 0.4, which is above 0.367 and slows the creature at
    // the uphill rate, provided the slope limit lets it pass. Downhill and level ticks do not get
    // here.
    const float slope = d.y / std::fabs(d.x);
    if (slope > GetClassParam(VunkClassMan::kMaxSlideableSlope)) {
      // Too steep: back to where it was, sliding the other way.
      m_GroundSpeed = -m_GroundSpeed;
      m_FacingCountdown = 10;
      SetPosition(true, recorded.x, recorded.y);
    } else {
      uphill = slope > 0.367f;
      // The countdown runs on climbing ticks alone. Starting from 10, the tenth of them turns the
      // body to its motion, so a quick change of direction does not flip it back and forth.
      if (m_FacingCountdown > 0) --m_FacingCountdown;
      if (m_FacingCountdown == 0) {
        FaceByMotion(m_GroundSpeed);
        m_FacingCountdown = 10;
      }
    }
  }
  m_FlagsA |= kFlagSlideRecorded;
  SetSlidePosition(m_Position);
  const float step =
      0.02f * GetClassParam(uphill ? VunkClassMan::kUphillSlideDeceleration : VunkClassMan::kSlideDeceleration);
  // The clamp at zero keeps the braking from reversing the slide: a speed of 0.1 with a step of
  // 0.3 becomes 0, which ends the slide on the next tick.
  m_GroundSpeed = m_GroundSpeed > 0.0f ? std::max(0.0f, m_GroundSpeed - step) : std::min(0.0f, m_GroundSpeed + step);
  if (!ground) {
    m_FlagsA &= ~kFlagStanding;
    m_GravityFactor = 1.0f;
    // Off an edge the slide becomes a flight that keeps its motion. The tick's displacement times
    // 50 is the new velocity, so a move of (0.4, -0.1) leaves at (20, -5).
    SetVelocity(d.x * 50.0f, d.y * 50.0f, d.z * 50.0f);
    m_FlagsA &= ~kFlagSlideRecorded;
    SetState(kStateBlasted);
    // Without this, UpdateBlasted could take the body for one at rest and end the flight at once.
    SetAtRest(false);
    m_RestCounter = 0;
  }
}

void Vunk::PushCreaturesInPath(float speed, float range, bool noImmunity) {
  // The sign of speed is the direction of the push and its size the strength. A slide whose tick
  // count is below 5 pushes nobody, so a creature just hit does not strike its neighbours straight
  // away.
  if ((m_State == kStateSliding && m_SlideTicks < 5) || IsPhantom()) return;
  VunkMan* man = VunkMan::GetInstance();
  uint32_t count = 0;
  Vunk** near = man ? man->GetVunksInRadius(range, m_Position, this, count) : nullptr;
  if (!near) return;
  const float immunity = GetClassParam(VunkClassMan::kSlideVertAngleImmunity);
  // The shared list is read before the first slide starts another query.
  Vunk* ahead[VunkMan::kMaxVunks];
  for (uint32_t i = 0; i < count; ++i) ahead[i] = near[i];
  for (uint32_t i = 0; i < count; ++i) {
    Vunk* v = ahead[i];
    const float dx = v->m_Position.x - m_Position.x;
    // Only creatures on the side of the motion are pushed. The product must be above zero, so one
    // at exactly the same x, or a speed of zero, pushes nothing.
    if (!(dx * speed > 0.0f) || (v->m_State & kUnpushableStates) || v->m_LandingFlag) continue;
    if (!noImmunity) {
      // The angle is measured from the vertical: dx 3 and dy 4 give about 37 degrees, and equal
      // heights give 90 because the division yields infinity. Creatures almost straight above or
      // below fall under the limit and are spared.
      const float angle = std::fabs(std::atan(std::fabs(dx) / (v->m_Position.y - m_Position.y))) * kDegrees;
      if (angle < immunity) continue;
    }
    // Creatures hit in the same call start at the same 80 percent of speed, while the pusher is
    // slowed once per hit: two hits leave it with k times k of its velocity.
    v->StartSlide(speed * 0.8f);
    const float k = GetClassParam(VunkClassMan::kSlideHitVunkCoef);
    SetVelocity(m_Velocity.x * k, m_Velocity.y * k, m_Velocity.z * k);
  }
}

void Vunk::StartSlide(float speed) {
  if (m_LandingFlag) return;
  // Past this many restarts a sliding creature takes the new speed but keeps its clip, trail and
  // recorded position.
  if (m_State == kStateSliding && m_SlideRestarts >= 6) {
    m_GroundSpeed = speed;
    return;
  }
  const VunkMan* man = VunkMan::GetInstance();
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  if (!(current && current != this && current->m_State == kStateBlowTorch)) HolsterUtility();
  if (!IsPhantom() && !(m_FlagsA & kFlagBlastedTrail)) {
    if (m_Effects[kEffectBlastedTrail]) m_Effects[kEffectBlastedTrail]->Start(true, false);
    m_FlagsA |= kFlagBlastedTrail;
  }
  // Velocity and gravity go to zero because UpdateSliding moves by m_GroundSpeed; leftover
  // velocity would add to the slide.
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetSlidePosition(m_Position);
  m_FlagsA &= ~(kFlagSlideRecorded | kFlagStanding);
  m_FlagsA |= kFlagStanding;
  m_FallStartHeight = 0.0f;
  m_GroundSpeed = speed;
  m_Rotation.z = 0.0f;
  FaceByMotion(m_Rotation.x);
  PlayBodyAnimation(kAnimSkid, true, 1.0f);
  SetState(kStateSliding);
}

void Vunk::FaceByMotion(float x) {
  // Facing right is a yaw of pi and facing left is 0. Values within 1e-5 of zero leave the facing
  // alone, so a vertical throw does not turn the body.
  if (x > 1e-5f) {
    if (!m_FacingRight) {
      m_Rotation.y = kPi;
      m_FacingRight = 1;
    }
  } else if (x < -1e-5f) {
    if (m_FacingRight) {
      m_Rotation.y = 0.0f;
      m_FacingRight = 0;
    }
  }
}

// --- Hard landings --------------------------------------------------------------------------------------

void Vunk::RecoverFromLanding(const XVector3& velocity) {
  // Impacts at a speed of 3 or less cause no hurt state. The deadline set below is what UpdateHurt
  // waits for.
  if (!(Length2(velocity) > 9.0f)) return;
  uint32_t anim = kAnimRecover;
  if (IsBodyPlaying(kAnimFall2)) {
    // Where the tumble stands: on its front or on its back.
    const float t = m_BodyMesh->GetAnimationTime();
    // Times between the windows, such as 0.3 or 1.0, match neither line and keep the plain
    // recovery.
    if (t <= 0.166f || (t >= 0.633f && t < 0.933f)) anim = kAnimRecoverFront;
    if ((t >= 0.466f && t < 0.633f) || t >= 1.066f) anim = kAnimRecoverBack;
  }
  m_Deadline = m_GameTime + m_RecoverDuration;
  m_Rotation.z = 0.0f;
  PlayBodyAnimation(anim, false, 1.0f);
  SetState(kStateHurt);
  SayPainLine();
}

void Vunk::UpdateHurt() {
  // The body is pinned in place until the deadline. The damage of the fall is held back until
  // then, which is why m_FallStartHeight must survive this state.
  RemoveCollisionFlags(CollisionRecord::kCollideLand);
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  // The latch makes the pop sound once per recovery and is set again on leaving. With a deadline
  // of 10000 it plays on the first tick at or after 8750.
  if (m_RecoverySoundLatch && m_GameTime + kRecoveryPopLead >= m_Deadline) {
    PlaySpeech(kSoundVunkPop, MiscBank(), true);
    m_RecoverySoundLatch = 0;
  }
  if (IsPhantom() || m_GameTime >= m_Deadline) {
    m_Deadline = 0;
    ApplyFallDamage();
    SetState(kStateIdle);
    m_RecoverySoundLatch = 1;
  }
}

// --- The body's hooks -----------------------------------------------------------------------------------

void Vunk::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // Any contact ends the steering of a jump in the air. A null other is handled as the land below,
  // and velocity is the speed at impact, which m_Velocity need not match by the time the later
  // steps run.
  m_JumpAftertouch = 0;
  const float v2 = Length2(velocity);
  const bool crate = other && other->GetCollisionType() == CollisionRecord::kTypeCrate;
  if (other) {
    if (other->GetCollisionType() == CollisionRecord::kTypePhantomVunk)
      SetVelocity(velocity.x, velocity.y, velocity.z);
    // A jumper coming down on another entity slower than 150 units/s may stand at once if the snap
    // finds ground.
    if (m_State == kStateJumping && velocity.y < -1e-5f && v2 > 1e-10f && v2 < 22500.0f) {
      if (SnapToGround(false, true, true)) {
        SetVelocity(0.0f, 0.0f, 0.0f);
        m_FlagsA |= kFlagStanding;
        m_FallStartHeight = 0.0f;
      }
    }
    if (crate) PickUpCrate(other, velocity);
    // Touching a mine sets it off; but a mine just dropped passes through the current Vunk, its
    // layer, until it has been clear of it, as the mine itself ignores that Vunk until then.
    if (other->GetCollisionType() == CollisionRecord::kTypeMine)
      if (MineRound* mine = dynamic_cast<MineRound*>(other)) {
        const VunkMan* man = VunkMan::GetInstance();
        const bool layer = mine->HasFlag(Round::kIgnoreFirer) && man && man->GetCurrentVunk() == this;
        if (!layer) mine->TriggerOnContact(true);
      }
  } else if (velocity.y < -1e-5f) {
    // An ordinary fall counts as thrown only after it has passed the fall threshold; shorter drops
    // go on to the surface test below.
    const bool thrown = m_State == kStateBlasted ||
                        ((m_State == kStateAirborne || m_State == kStateUtilityFall) && (m_FlagsA & kFlagFallTracked));
    if (thrown) {
      bool landed = false;
      // An impact of (10, -120) is about 5 degrees off vertical and fast, so it hurts. One of (60,
      // -50) is slow enough to slide, at 50. One of (100, -100) fits neither test, and the body is
      // left to its bounce. Velocity.y is negative here, so the division is sound.
      if (std::atan(std::fabs(velocity.x) / -velocity.y) < kHardLandingAngle && v2 > kHardLandingSpeed2) {
        SetVelocity(0.0f, 0.0f, 0.0f);
        AddCollisionFlags(kCollideDonkeys);
        RecoverFromLanding(velocity);
        landed = true;
      } else if (v2 < kHardLandingSpeed2 && std::fabs(velocity.x) < 100.0f) {
        // A slow landing slides on at 20 to 50 units/s in the direction of the fall.
        const float magnitude = std::clamp(std::fabs(velocity.x), 20.0f, 50.0f);
        // Damage comes before StartSlide, which zeroes the peak height. A straight drop has no
        // direction and slides left at 20.
        ApplyFallDamage();
        StartSlide(velocity.x > 1e-5f ? magnitude : -magnitude);
        landed = true;
      }
      if (landed) PlaySpeech(kSoundImpact, MiscBank(), false);
    } else if ((m_State & (kStateNinjaRope | kStateUtilityFall | kStateParachute)) ||
               (m_State == kStateDrilling && m_Phase == 2)) {
      // The utilities answer their own collisions.
    } else if (BaseLandscape* land = GetLand()) {
      bool failed = false;
      const XVector3 normal = land->GetSurfaceNormal(m_Position.x, m_Position.y, velocity.x, velocity.y, &failed);
      // A jet pack moving sideways at 20 or more skims over the ground instead of being stopped by
      // it.
      if (!(m_State == kStateJetPack && std::fabs(velocity.x) >= 20.0f) && normal.y > kStandableNormalY && !failed) {
        if (SnapToGround(false, false, true)) SetVelocity(0.0f, 0.0f, 0.0f);
      }
    }
  }
  if (!crate) {
    if (m_State == kStateNinjaRope) {
      // On the rope a contact puts the creature back where it was before the move. Crates are left
      // out, so swinging through one does not break the swing.
      SetPosition(true, m_PreviousPosition.x, m_PreviousPosition.y);
      m_FlagsA |= kFlagRopeReset;
    }
    if (m_State == kStateUtilityFall) {
      m_FlagsA |= kFlagUtilityFallHit;
      return;
    }
  }
  if (m_State == kStateJumping) m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
  // The state is read afresh: a landing handled above has already left kStateBlasted, so this
  // applies to a body still bouncing. Below a speed of 50 it drops from the flight pose to the
  // skid.
  if (m_State == kStateBlasted && !IsPhantom() && IsBodyPlaying(kAnimBlastflight) && v2 < 2500.0f) {
    DropHeldPose();
    PlayBodyAnimation(kAnimSkid, true, 1.0f);
    m_FlagsA |= kFlagHeldPose;
    m_Rotation.z = 0.0f;
  }
  if (m_State == kStateParachute && !(m_FlagsA & kFlagParachuteClosing)) {
    const float speed2 = Length2(m_Velocity);
    // Keeps a parachute from stalling on contact by raising its speed to 15 in the same direction:
    // (3, -4) has speed 5, so k is 3 and it becomes (9, -12). A body almost still has no direction
    // to scale and is left alone.
    if (speed2 < 225.0f && speed2 > 1e-10f) {
      const float k = 15.0f / std::sqrt(speed2);
      SetVelocity(m_Velocity.x * k, m_Velocity.y * k, m_Velocity.z * k);
    }
  }
}

void Vunk::OnBelowKillHeight() {
  // Takes the creature out of play by clearing the flag itself, without SetInPlay, which
  // UpdateDrowning and UpdateDying go through.
  SetState(kStateIdle);
  m_FlagsA &= ~kFlagInPlay;
  m_PhysicsFlags &= ~0x2u;
}

// Passes straight to the body. Callers such as LaunchJump and Blast set state, gravity and flags
// around it themselves.
void Vunk::ApplyImpulse(const XVector3& change) { CollidableEntity::ApplyImpulse(change); }
