/*
 * Drives a round that walks the land, hops, sinks in water and, in its super form, flies under pad
 * or computer control. ResetRound leaves it walking with a hop pending, and LogicUpdate then runs
 * one handler per tick, chosen by m_State. Fire presses, contacts and the fuse come in through
 * their own methods, which change that state or end the round through Explode and Finish.
 * m_WalkFlags carries requests and conditions from one tick to the next, and most handlers read or
 * change it. Simulated shots run the same logic but leave out effects, most sounds and crate
 * collection.
 */
#include "VunksVUD/Weapons/SheepRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WalkerSupport.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XMath/XMath.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(SheepRound, "SheepRound", CLSID_SheepRound, &g_VunksVUDUnit, 0);
XEntityClass SheepRound::s_Class(&s_SheepRound_Record, Round::StaticClass(), &ZelFactory<SheepRound>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMiscBleat = 45, kMiscFanfare = 78, kMiscWingFlap = 79;
// The hop out of the hands, over gaps and steps.
constexpr float kHopX = 30.0f, kHopY = 80.0f;
constexpr float kWalkStep = 0.4f;
// The feet lie this far below the body's centre.
constexpr float kFeet = 3.5f;
constexpr float kProbeSpan = 1.5f, kProbeAbove = 5.5f;
constexpr float kDropJumping = 5.0f, kDropWalking = 7.5f, kHeadroomDrop = 5.5f;
constexpr float kMaxClimb = 4.0f;
// Squared distance from the launch point within which Vunks are no obstacle.
constexpr float kNearLauncher2 = 30.0f;
constexpr uint32_t kSinkMs = 3000;
constexpr uint32_t kSimulationMs = 5000;
constexpr uint32_t kAllCollisions = 0xDFFF;
constexpr uint32_t kVunkBits = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;
constexpr float kCapeAngles[3] = {-0.12217305f, 0.0f, 0.12217305f};

// Brings an angle into the range above -pi up to pi by at most one full turn, so the input must
// already be close to that range. Callers add one turn step to a wrapped angle: 3.10 + 0.094 =
// 3.194 becomes about -3.089.
float Wrap(float a) {
  if (a > kPi) a -= 2.0f * kPi;
  if (a <= -kPi) a += 2.0f * kPi;
  return a;
}

Vunk* CurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

}  // namespace

SheepRound::SheepRound()
    : m_State(kStateInactive),
      m_Facing(0),
      m_LaunchPoint{0.0f, 0.0f, 0.0f},
      m_FlightAngle(0.0f),
      m_CapeNode(-1),
      m_CapeCounter(0),
      m_Random(0),
      m_WalkFlags(0),
      m_Anims{-1, -1, -1, -1},
      m_LastInputFlags(0) {}

SheepRound::~SheepRound() = default;

void SheepRound::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponSheep);
  // The order must follow the Anim enum, because m_Anims is indexed by it.
  static constexpr const char* kAnimNames[kNumAnims] = {"Run", "Sink", "SinkEnd", "Fly"};
  if (m_Params) Walker::FindAnimations(m_MainMesh.Get(), m_Params->Resources.sRoundMesh.c_str(), kAnimNames, m_Anims, kNumAnims);
  if (m_TrailEffect) m_TrailEffect->SetEffect("Supertrail");
  m_State = kStateInactive;
  m_Facing = 0;
  // Clears bits 0 to 4, kSuper among them, so SetSuper has to be called after Initialize to have
  // an effect.
  m_WalkFlags &= ~0x1Fu;
  m_LaunchPoint = XVector3{0.0f, 0.0f, 0.0f};
  m_FlightAngle = 0.0f;
  m_Flags &= ~(kTrailOn | kShowFuseTimer);
  m_Bleat = Walker::MakeMiscSound(kMiscBleat, false, this);
  m_Fanfare = Walker::MakeMiscSound(kMiscFanfare, false, this);
  m_WingFlap = Walker::MakeMiscSound(kMiscWingFlap, true, this);
  PadState::Clear(m_Pad);
}

void SheepRound::InputUpdate(uint32_t, uint32_t flags, uint32_t player) {
  m_LastInputFlags = flags;
  // While paused the pad keeps its last contents, so presses made during the pause do not reach
  // the flight steering.
  if (!IsPaused()) Walker::FillPad(m_Pad, flags, player);
}

// --- Launch ------------------------------------------------------------------------------------

void SheepRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool, bool) {
  // m_Position stands for the feet, not the body's centre, so the start is lowered by kFeet: a
  // start at y 20 puts the round at 16.5. The launch point is that same lowered spot, which makes
  // the distance test in LogicUpdate begin at zero.
  m_LaunchPoint = XVector3{start.x, start.y - kFeet, start.z};
  Round::ResetRound(now, m_LaunchPoint, classIndex, false, false);
  Walker::ShapeRecord(*this, kFeet, 1.5f, 2.0f);
  // The Vunk bits stay off while the sheep is on foot; TakeOff puts them back for the flight.
  RemoveCollisionFlags(kVunkBits);
  m_Facing = Walker::HeldFacing();
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  m_Restitution = 0.5f;
  // The pending hop makes the first tick leap out of the hands. Only kOnGround is cleared, so a
  // kSuper set before the launch survives.
  m_WalkFlags = (m_WalkFlags & ~kOnGround) | kJumpRequested | kNearLauncher;
  Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kRun], true);
  m_State = kStateWalking;
  if (!HasFlag(kSimulated)) ResetExplosionEffect("Explosion");
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t SheepRound::ProbeMask() const {
  // Step, Walk and Jump all take their mask from here, so their probes agree on what counts as an
  // obstacle within a tick.
  return (m_WalkFlags & kNearLauncher) ? Walker::kNearLauncherMask : Walker::kIgnoreMask;
}

// Facing 1 means towards positive x, 0 towards negative x. Callers check for kStateJumping first,
// so a hop in progress gets no second impulse.
void SheepRound::Hop() {
  CollidableEntity::ApplyImpulse(XVector3{m_Facing == 1 ? kHopX : -kHopX, kHopY, 0.0f});
  m_State = kStateJumping;
}

uint32_t SheepRound::LogicUpdate(uint32_t now) {
  Round::LogicUpdate(now);
  // The base tick may leave the round inactive, and a finished round must not be moved or change
  // state below.
  if (!IsActive()) return 20;
  // In flight the direction is shown by the animation time set in Fly, so the body is not turned
  // here.
  if (m_State != kStateFlying) SetRotation(XVector3{0.0f, m_Facing == 1 ? kPi : 0.0f, 0.0f}, true, false);
  // The request is dropped even if the sheep is already jumping; it is not kept for the landing.
  if (m_WalkFlags & kJumpRequested) {
    if (m_State != kStateJumping) Hop();
    m_WalkFlags &= ~kJumpRequested;
  }
  // Goes one way: once the sheep is more than about 5.5 units away (the root of 30), coming back
  // does not set the flag again until the next launch.
  if ((m_WalkFlags & kNearLauncher) && Walker::IsFarther(m_Position, m_LaunchPoint, kNearLauncher2))
    m_WalkFlags &= ~kNearLauncher;
  const Vunk* current = CurrentVunk();
  // The current Vunk decides who steers. For a computer player the pad is ignored, and this call
  // may also start the flight, in which case Fly already runs in the switch below.
  if (IsSuper() && current && current->IsCPUControlled()) {
    SteerByComputer();
    if (m_State == kStateFlying && !IsActive()) return 20;
  } else if (m_State == kStateFlying) {
    // Pressing both directions cancels out, since each adds or subtracts the same step.
    if (m_Pad.down & kPadRight) m_FlightAngle = Wrap(m_FlightAngle - kTurnStep);
    if (m_Pad.down & kPadLeft) m_FlightAngle = Wrap(m_FlightAngle + kTurnStep);
  }
  switch (m_State) {
    case kStateWalking: Walk(); break;
    case kStateJumping: Jump(); break;
    case kStateSinking: Sink(now); break;
    case kStateFlying: Fly(); break;
    case kStateFalling: m_GravityFactor = 1.0f; break;
    default: break;
  }
  const WaterMan* water = WaterMan::GetInstance();
  // The state check lets this run once per sinking; without it the fuse would be pushed back each
  // tick and never end. The old fuse is replaced: sinking at 12000 ends at 15000. It comes after
  // the switch, so water overrides whatever state the handler chose.
  if (water && water->GetWaterLevel() > m_Position.y && m_State != kStateSinking) {
    m_State = kStateSinking;
    AddCollisionFlags(kAllCollisions);
    StopTrail();
    m_FuseTime = now + kSinkMs;
    Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kSink], true);
  }
  Walker::ShowCountdown(*this, m_State != kStateInactive && m_State != kStateSinking, now);
  if (HasFlag(kTrailOn) && m_TrailEffect) {
    // The offset points along the flight angle, while Fly moves against it, so the trail starts 3
    // units behind the body's centre. In a straight climb (angle -pi/2) that is 3 units below it.
    float s = 0.0f, c = 0.0f;
    XMath::SinCos(s, c, m_FlightAngle);
    m_TrailEffect->SetPosition(XVector3{m_Position.x + 3.0f * c, m_Position.y + kFeet + 3.0f * s, m_Position.z});
  }
  return 20;
}

uint32_t SheepRound::GraphicUpdate(uint32_t timeMs) {
  Round::GraphicUpdate(timeMs);
  // Lifts the mesh from the feet to the body's centre in flight, after the base has done its own
  // pass.
  if (m_State == kStateFlying && m_MainMesh)
    if (XMeshInstance* instance = m_MainMesh->GetMeshInstance())
      instance->SetPosition(m_Position.x, m_Position.y + kFeet, m_Position.z, false);
  return 0;
}

void SheepRound::Walk() {
  // Step places the sheep on the land itself, so gravity must not pull on it as well.
  m_GravityFactor = 0.0f;
  Step();
  // Step may have started a hop, and looking ahead would then be pointless.
  if (m_State == kStateJumping) return;
  const float dir = m_Facing == 1 ? 1.0f : -1.0f;
  for (float ahead : {8.0f, 8.5f, 9.0f, 9.5f}) {
    const float g =
        Walker::Probe(*this, m_Position.x + dir * ahead, m_Position.y + kProbeAbove, kDropWalking, ProbeMask());
    // Looks for a step up or down of 1.5 units or more before reaching it. With the feet at 40,
    // ground at 42 causes a hop and ground at 41 does not. A result of zero or less is passed
    // over; lost ground is handled by Step. The loop ends at the first find, so there is one hop
    // and one bleat.
    if (g > 0.0f && std::fabs(m_Position.y - g) >= 1.5f) {
      if (m_State != kStateJumping) Hop();
      if (!HasFlag(kSimulated)) Walker::PlayOnce(m_Bleat.Get(), static_cast<int32_t>(m_EntityId.id));
      break;
    }
  }
}

void SheepRound::Step() {
  const XVector3 p0 = m_Position;
  // Moves first and probes from the new place; the branches below put the sheep back at p0 if the
  // step cannot stand.
  SetPosition(true, p0.x + (m_Facing == 1 ? kWalkStep : -kWalkStep), p0.y);
  const uint32_t mask = ProbeMask();
  const bool onGround = Walker::SnapToGround(*this, kProbeSpan, kProbeAbove, kDropWalking, mask);
  SetOnGround(onGround);
  const XVector3 p2 = m_Position;
  bool hop = !onGround, turn = false;
  // p2 is read after the snap, so the difference is the climb of this one step: from 40 to 43 is
  // walked up, from 40 to 45 is a wall. At a wall a draw of 0.75 or more turns, 0.25 up to 0.75
  // hops, and a lower one does neither, so the sheep waits and draws again next tick.
  if (onGround && p2.y - p0.y > kMaxClimb) {
    const float r = Walker::Draw(m_Random);
    if (r >= 0.75f) {
      turn = true;
      hop = false;
    } else if (r >= 0.25f) {
      hop = true;
    }
    SetPosition(true, p0.x, p0.y);
  } else if (onGround) {
    // Under a low ceiling the sheep stays where it is, without hopping or turning.
    if (Walker::IsHeadroomBlocked(*this, kProbeSpan, kProbeAbove, kHeadroomDrop, mask, false))
      SetPosition(true, p0.x, p0.y);
  } else {
    SetPosition(true, p0.x, p0.y);
  }
  if (hop && m_State != kStateJumping) Hop();
  if (turn) m_Facing = 1 - m_Facing;
}

void SheepRound::Jump() {
  m_GravityFactor = 1.0f;
  // Kept from before the snap, so that a landing spot without headroom can be undone.
  const XVector3 p0 = m_Position;
  const uint32_t mask = ProbeMask();
  const bool found = Walker::SnapToGround(*this, kProbeSpan, kProbeAbove, kDropJumping, mask);
  // Headroom is tested first, at the snapped position; otherwise a sheep that found ground would
  // be left there with its head in the land.
  if (Walker::IsHeadroomBlocked(*this, kProbeSpan, kProbeAbove, kHeadroomDrop, mask, false)) {
    SetPosition(true, p0.x, p0.y);
    SetVelocity(0.0f, 0.0f, 0.0f);
    // Coming to rest ends the jump even without ground found. Walking then probes again with the
    // longer drop of 7.5 instead of 5.
    m_State = kStateWalking;
  } else if (found || IsAtRest()) {
    SetVelocity(0.0f, 0.0f, 0.0f);
    m_State = kStateWalking;
  }
}

// Counts on LogicUpdate having set m_FuseTime to the end of the sinking.
void SheepRound::Sink(uint32_t now) { Walker::EndSinking(m_MainMesh.Get(), m_Anims[kSink], m_Anims[kSinkEnd], now, m_FuseTime); }

void SheepRound::Fly() {
  m_GravityFactor = 0.0f;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, m_FlightAngle);
  // Motion runs against the angle: 0 flies towards negative x, -pi/2 straight up and pi towards
  // positive x.
  SetVelocity(-kFlightSpeed * c, -kFlightSpeed * s, 0.0f);
  BaseMesh* mesh = m_MainMesh.Get();
  if (!mesh || !mesh->GetMeshInstance()) return;
  const float a = m_FlightAngle;
  // Maps the angle to a fraction of the animation, one full turn over its length: -pi/2 gives
  // 0.25, pi gives 0.5 and pi/2 gives 0.75. TakeOff starts at the matching 0.25.
  mesh->SetAnimationTime(a >= 0.0f ? (2.0f * kPi - a) / (2.0f * kPi) : -a / (2.0f * kPi), true);
  // The counter swings between 0 and 2, reversing at each end: from 1 it runs 2, 1, 0, 1 and
  // repeats after four ticks.
  if (m_WalkFlags & kCapeSwingUp) {
    if (++m_CapeCounter >= 2) m_WalkFlags &= ~kCapeSwingUp;
  } else {
    if (m_CapeCounter > 0) --m_CapeCounter;
    if (m_CapeCounter == 0) m_WalkFlags |= kCapeSwingUp;
  }
  // The cape's swing (kCapeAngles by the counter) is posed by the mesh's cut-out animation.
  (void)kCapeAngles;
}

void SheepRound::SteerByComputer() {
  const BaseLandscape* land = CollisionMan::GetLand();
  if (!land) return;
  if (m_State == kStateFlying) {
    const WeaponMan* weapons = WeaponMan::GetInstance();
    // Without a weapon manager the target is the sheep itself; the cross product is then zero and
    // the turn fades out.
    const XVector3 target = weapons ? weapons->GetTarget() : m_Position;
    XVector2f end{target.x, target.y};
    const bool hit = land->TraceLine(XVector2f{m_Position.x, m_Position.y}, end);
    // The sign tells on which side of the heading the target lies. Climbing at (0, 100) with the
    // target 50 to the left gives 0 - (-50 * 100) = 5000, a positive turn, which bends the flight
    // left.
    const float cross = (end.y - m_Position.y) * m_Velocity.x - (end.x - m_Position.x) * m_Velocity.y;
    const float turn = cross > 0.0f ? kTurnStep : cross < 0.0f ? -kTurnStep : 0.0f;
    const float k = hit ? 0.001f : 0.04f;
    // Blends 4 percent of the wanted turn into the running value per tick, or 0.1 percent when the
    // line hits land, so that a blocked view barely changes the course. From zero with a clear
    // line, the first tick turns by about 0.0038 radians.
    s_SmoothedTurn = k * turn + (1.0f - k) * s_SmoothedTurn;
    m_FlightAngle = Wrap(m_FlightAngle + s_SmoothedTurn);
  } else if (m_State == kStateWalking || m_State == kStateJumping) {
    // Land above any of the three columns across the body keeps the sheep on foot; it takes off
    // only under a sky clear in all of them.
    const int32_t row = land->GetPixelY(m_Position.y);
    for (float dx : {-kProbeSpan, 0.0f, kProbeSpan})
      if (land->FindLandAbove(land->GetPixelX(m_Position.x + dx), row, row + 1) >= 0) return;
    TakeOff(TaskMan::CurrentGameTime());
    // The value is shared by all sheep, so without this the new flight would begin with the last
    // one's turn.
    s_SmoothedTurn = 0.0f;
  }
}

// --- Flight -------------------------------------------------------------------------------------

void SheepRound::TakeOff(uint32_t now) {
  // LogicUpdate leaves the rotation alone in flight, so the half turn of a sheep facing positive x
  // has to be removed here.
  SetRotation(XVector3{0.0f, 0.0f, 0.0f}, true, false);
  m_Facing = 0;
  AddCollisionFlags(kVunkBits);
  // A sheep that takes off beside the Vunk that launched it (as the computer's does, at once
  // under an open sky) climbs out of it rather than blowing it up.
  IgnoreFirerAgain();
  // Straight up, whichever way the sheep was running.
  m_FlightAngle = -kPi / 2.0f;
  if (!HasFlag(kSimulated)) {
    if (m_TrailEffect) {
      m_TrailEffect->SetCurrentTime(now);
      m_TrailEffect->Start(true, false);
    }
    m_Flags |= kTrailOn;
    BaseMesh* mesh = m_MainMesh.Get();
    if (mesh && mesh->GetMeshInstance()) {
      mesh->StopAnimation(false);
      Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kFly], false);
      mesh->SetAnimationTime(0.25f, true);
      m_CapeNode = mesh->GetMeshInstance()->FindPaperClipNode("Cape");
      m_CapeCounter = 1;
      m_WalkFlags |= kCapeSwingUp;
    }
    const int32_t id = static_cast<int32_t>(m_EntityId.id);
    Walker::PlayOnce(m_Fanfare.Get(), id);
    Walker::PlayOnce(m_WingFlap.Get(), id);
  }
  m_State = kStateFlying;
}

void SheepRound::StopFlying() {
  BaseMesh* mesh = m_MainMesh.Get();
  if (mesh && mesh->GetMeshInstance()) {
    mesh->StopAnimation(false);
    Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kRun], true);
  }
  // Beyond a quarter turn either way the cosine is negative and the flight went towards positive
  // x, so the sheep lands facing that way. An exactly vertical flight gives facing 0.
  m_Facing = m_FlightAngle < -kPi / 2.0f || m_FlightAngle > kPi / 2.0f ? 1 : 0;
  StopTrail();
  Walker::StopIfPlaying(m_WingFlap.Get());
  Walker::StopIfPlaying(m_Fanfare.Get());
  if (!HasFlag(kSimulated) && m_Bleat) {
    m_Bleat->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
    m_Bleat->Play();
  }
  m_State = kStateFalling;
}

void SheepRound::StopTrail() { Walker::StopTrail(*this); }

void SheepRound::Explode(bool evenSinking) {
  // With false, a sinking sheep ends without a blast. FuseExpired passes false, so the fuse that
  // LogicUpdate sets for sinking just removes the round. Finish runs either way.
  if (evenSinking || m_State != kStateSinking) {
    StopTrail();
    Detonate();
  }
  Finish();
}

void SheepRound::OnFireButton(bool pressed) {
  if (!pressed || !IsActive()) return;
  // A super sheep on foot or in a hop takes off. While sinking it ignores the press, whereas an
  // ordinary sinking sheep is ended at once, without a blast.
  if (IsSuper()) {
    switch (m_State) {
      case kStateSinking: return;
      case kStateFlying: StopFlying(); return;
      case kStateFalling: Explode(true); return;
      default: TakeOff(TaskMan::CurrentGameTime()); return;
    }
  }
  if (m_State == kStateSinking)
    Finish();
  else
    Explode(true);
}

// --- Contacts, fuse, end ------------------------------------------------------------------------

void SheepRound::OnCollision(CollidableEntity* other, const XVector3& v) {
  const bool flyingSuper = IsSuper() && (m_State == kStateFlying || m_State == kStateFalling);
  // Crates are tested before the flight, so a flying super sheep also collects one instead of
  // exploding on it.
  if (other && other->GetCollisionType() == CollisionRecord::kTypeCrate) {
    SetVelocity(v.x, v.y, v.z);
    // A test shot leaves the crates where they are.
    if (!HasFlag(kSimulated))
      if (Vunk* current = CurrentVunk()) current->CollectCrate(other, false);
    return;
  }
  // On foot, contact with another entity has no effect; only a flying or falling super sheep
  // explodes.
  if (other) {
    if (flyingSuper) Explode(false);
    return;
  }
  if (flyingSuper) {
    Explode(false);
    return;
  }
  // A null entity is handled as land. If the sheep does not settle on it, a draw of 0.75 or more
  // turns it round.
  if (Walker::SettleOnLand(*this, v)) {
    SetOnGround(true);
    return;
  }
  if (Walker::Draw(m_Random) >= 0.75f) m_Facing = 1 - m_Facing;
}

void SheepRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  Explode(false);
}

void SheepRound::Finish() {
  StopTrail();
  Round::Finish();
  // A blast in flight does not pass through StopFlying, so the wing flap has to be stopped here
  // too.
  Walker::StopIfPlaying(m_WingFlap.Get());
}

bool SheepRound::SimulationUpdate(uint32_t simTime) {
  LogicUpdate(simTime);
  if (!IsActive()) return true;
  // For a super sheep the tick alone decides the result; the early blast and the time limit below
  // are for the ordinary one.
  if (IsSuper()) return HasFlag(kSimDone);
  // Stands in for the fire press: the test shot detonates as soon as the balance within 70 percent
  // of the outer damage radius is positive. Past 5000 ms it finishes without a blast, so simTime
  // must count from the start of the test.
  const int32_t sum = Walker::EnemyBalance(*this, 0.7f * GetBlock().fOuterRadiusDamage);
  if (sum > 0 && m_State != kStateSinking) {
    Detonate();
    Finish();
  } else if (simTime > kSimulationMs) {
    Finish();
  }
  return HasFlag(kSimDone);
}

void SheepRound::SetRandSeed(uint32_t seed) { m_Random.Seed(seed); }

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t SheepRound::SnapshotTo(uint8_t* out) {
  // The order must match RestoreFrom and the sizes must add up to kBlockSize, where the Round
  // block begins: 32 bytes up to the cape counter, 28 for the generator, 44 for the pad and 4 for
  // the flags make 108.
  SnapshotWriter w(out);
  w.U32(m_State);
  w.U32(m_Facing);
  w.F32(m_LaunchPoint.x);
  w.F32(m_LaunchPoint.y);
  w.F32(m_LaunchPoint.z);
  w.F32(m_FlightAngle);
  w.I32(m_CapeNode);
  w.U32(m_CapeCounter);
  Walker::WriteGenerator(w, m_Random);
  Walker::WritePad(w, m_Pad);
  w.U32(m_WalkFlags);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t SheepRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t state = r.U32(), facing = r.U32();
  const XVector3 launch{r.F32(), r.F32(), r.F32()};
  const float angle = r.F32();
  const int32_t capeNode = r.I32();
  const uint32_t capeCounter = r.U32();
  bool fixed = false;
  XRandom::State_t random{};
  Walker::ReadGenerator(r, fixed, random);
  PadState pad;
  Walker::ReadPad(r, pad);
  const uint32_t flags = r.U32();
  if (!r.Ok() || state > kStateFalling || facing > 1) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SheepRound: snapshot refused: state %u, facing %u\n", state, facing);
    return 0;
  }
  // This class's fields are still in locals here, so a refusal by the base leaves them as they
  // were.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_State = state;
  m_Facing = facing;
  m_LaunchPoint = launch;
  m_FlightAngle = angle;
  m_CapeNode = capeNode;
  // Keeps the counter in the range that Fly swings through: a stored 7 becomes 2.
  m_CapeCounter = capeCounter > 2 ? 2 : capeCounter;
  m_Random.SetState(random);
  m_Random.SetFixedOutput(fixed);
  m_Pad = pad;
  // The whole word is taken over, so the snapshot also decides whether this pooled round is a
  // super sheep.
  m_WalkFlags = flags;
  return kBlockSize + base;
}

void SheepRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Steps over this class's own block in both snapshots; only the Round part is compared.
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void SheepRound::CustomSnapshot() {}
void SheepRound::CustomRestore() {}
uint32_t SheepRound::GetDataSize() { return kDataSize; }
