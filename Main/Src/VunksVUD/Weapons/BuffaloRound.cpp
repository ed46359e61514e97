/*
 * Moves a walking bomb one tick at a time: LogicUpdate runs the Round update, then lets m_State
 * choose between falling until ground is found, walking a fixed step along the land, and sinking
 * until the fuse ends it. Walk and OnCollision report obstacles to Charge, which explodes and
 * throws the body back into the airborne state, so the round alternates between the two until its
 * charges run out. Charge counts its interval by m_Now, so LogicUpdate has to store the time
 * before anything else runs. m_LastStep carries the slope of the last walked step over to the
 * direction of the bounce.
 */
#include "VunksVUD/Weapons/BuffaloRound.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WalkerSupport.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BuffaloRound, "BuffaloRound", CLSID_BuffaloRound, &g_VunksVUDUnit, 0);
XEntityClass BuffaloRound::s_Class(&s_BuffaloRound_Record, Round::StaticClass(), &ZelFactory<BuffaloRound>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMiscLaunch = 82, kMiscLoop = 83;
constexpr uint32_t kMiscSnorts[3] = {84, 85, 131};
// m_Position is kept at the feet: ResetRound lowers the start by this height, and the water test
// and the drawn mesh add it back.
constexpr float kFeet = 3.5f;
constexpr float kProbeSpan = 1.5f, kProbeAbove = 5.5f;
constexpr float kDropAirborne = 5.0f, kDropWalking = 7.5f, kHeadroomDrop = 5.5f;
constexpr float kWalkStep = 0.4f, kMaxClimb = 4.0f;
// A squared distance: 5.5 units from the launch point.
constexpr float kNearLauncher2 = 30.25f;
constexpr float kBounceBack = 80.0f, kBounceUp = 40.0f;
constexpr uint32_t kSinkMs = 3000, kSnortMs = 1000;
constexpr uint32_t kAllCollisions = 0xDFFF;
constexpr uint32_t kVunkBits = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;

}  // namespace

BuffaloRound::BuffaloRound()
    : m_State(kStateInactive),
      m_Facing(0),
      m_LaunchPoint{0.0f, 0.0f, 0.0f},
      m_LastStep{0.0f, 0.0f, 0.0f},
      m_ChargesLeft(kCharges),
      m_NextChargeTime(0),
      m_WalkFlags(0),
      m_Anims{-1, -1, -1},
      m_NextSnort(0),
      m_Now(0) {}

BuffaloRound::~BuffaloRound() = default;

void BuffaloRound::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponBuffaloOfLies);
  static constexpr const char* kAnimNames[kNumAnims] = {"Run", "Sink", "SinkEnd"};
  // Without a weapon record the search is skipped and the indices keep the -1 of the constructor.
  if (m_Params) Walker::FindAnimations(m_MainMesh.Get(), m_Params->Resources.sRoundMesh.c_str(), kAnimNames, m_Anims, kNumAnims);
  m_State = m_Facing = 0;
  m_ChargesLeft = kCharges;
  m_NextChargeTime = 0;
  m_WalkFlags &= ~0x7u;
  m_Flags &= ~kTrailOn;
  m_LaunchPoint = m_LastStep = XVector3{0.0f, 0.0f, 0.0f};
  SetFlightSound(Walker::MakeMiscSound(kMiscLoop, false, this).Get());
  for (uint32_t i = 0; i < 3; ++i) m_Snorts[i] = Walker::MakeMiscSound(kMiscSnorts[i], false, this);
  m_NextSnort = 0;
}

// --- Launch ------------------------------------------------------------------------------------

void BuffaloRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool, bool) {
  m_LaunchPoint = XVector3{start.x, start.y - kFeet, start.z};
  Round::ResetRound(now, m_LaunchPoint, classIndex, false, false);
  Walker::ShapeRecord(*this, kFeet, 1.5f, 2.0f);
  // The body starts close to the firer, so Vunks are left out of its collisions until LogicUpdate
  // sees it far enough from the launch point.
  RemoveCollisionFlags(kVunkBits);
  m_Facing = Walker::HeldFacing();
  m_LastStep = XVector3{0.0f, 0.0f, 0.0f};
  m_ChargesLeft = kCharges;
  m_NextChargeTime = 0;
  m_NextSnort = 0;
  m_Now = now;
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  m_Restitution = 0.5f;
  // kNearLauncher goes together with the removed Vunk bits: while it is set, ProbeMask also gives
  // the ground and headroom probes their near-launcher mask.
  m_WalkFlags = (m_WalkFlags & ~kOnGround) | kNearLauncher;
  if (!HasFlag(kSimulated)) Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kRun], true);
  m_State = kStateAirborne;
  // A test shot needs the state set above but plays no launch sound and sets up no explosion
  // effect.
  if (HasFlag(kSimulated)) return;
  if (WeaponMan* w = WeaponMan::GetInstance()) w->PlayMiscSound(kMiscLaunch);
  ResetExplosionEffect("Explosion");
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t BuffaloRound::ProbeMask() const {
  return (m_WalkFlags & kNearLauncher) ? Walker::kNearLauncherMask : Walker::kIgnoreMask;
}

uint32_t BuffaloRound::LogicUpdate(uint32_t now) {
  // Stored first, because the Round update below may already lead to a contact and so to Charge,
  // which reads it.
  m_Now = now;
  Round::LogicUpdate(now);
  // The Round update can end the round, for example through FuseExpired; nothing below may then
  // run on it.
  if (!IsActive()) return 20;
  SetRotation(XVector3{0.0f, m_Facing == 1 ? kPi : 0.0f, 0.0f}, true, false);
  // Happens once per launch: nothing but ResetRound or a restored snapshot sets the flag again, so
  // walking back past the launch point does not make Vunks passable a second time.
  if ((m_WalkFlags & kNearLauncher) && Walker::IsFarther(m_Position, m_LaunchPoint, kNearLauncher2)) {
    m_WalkFlags &= ~kNearLauncher;
    AddCollisionFlags(kVunkBits);
  }
  if (m_State == kStateSinking) {
    Walker::StopIfPlaying(m_FlightSound.Get());
    if (!HasFlag(kSimulated)) Walker::EndSinking(m_MainMesh.Get(), m_Anims[kSink], m_Anims[kSinkEnd], now, m_FuseTime);
  } else if (m_State == kStateAirborne) {
    FlyOrLand();
  } else if (m_State == kStateWalking) {
    Walk();
  }
  // Walk may have used up the last charge and finished the round.
  if (!IsActive()) return 20;
  const WaterMan* water = WaterMan::GetInstance();
  // The level is compared with a point 3.5 above the feet: with the feet at y = 10 it starts
  // sinking once the water is above 13.5. The state test keeps the fuse below from being pushed
  // back on each tick under water.
  if (water && water->GetWaterLevel() > m_Position.y + kFeet && m_State != kStateSinking) {
    m_State = kStateSinking;
    AddCollisionFlags(kAllCollisions);
    // Replaces whatever fuse was left. When it runs out, FuseExpired sees the sinking state and
    // ends the round without an explosion.
    m_FuseTime = now + kSinkMs;
    if (!HasFlag(kSimulated)) Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kSink], true);
  }
  Walker::ShowCountdown(*this, m_State != kStateInactive && m_State != kStateSinking, now);
  if (m_State != kStateSinking && now >= m_NextSnort) {
    // Drawn in test shots too, so that they draw as the real shot does.
    const uint32_t n = ZelRandRange(100, "BuffaloRound::LogicalUpdate -- uSnortRand (sound)");
    if (!HasFlag(kSimulated)) {
      // Uneven shares: n = 30 plays the first snort, n = 50 the third and n = 70 the second.
      BaseSound* snort = m_Snorts[n <= 30 ? 0 : n < 70 ? 2 : 1].Get();
      if (snort) {
        snort->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
        snort->Play();
      }
    }
    m_NextSnort = now + kSnortMs;
  }
  return 20;
}

uint32_t BuffaloRound::GraphicUpdate(uint32_t timeMs) {
  Round::GraphicUpdate(timeMs);
  if (m_MainMesh && !HasFlag(kSimulated))
    if (XMeshInstance* instance = m_MainMesh->GetMeshInstance())
      instance->SetPosition(m_Position.x, m_Position.y + kFeet, m_Position.z, false);
  return 0;
}

bool BuffaloRound::IsHeadroomBlocked() {
  return Walker::IsHeadroomBlocked(*this, kProbeSpan, kProbeAbove, kHeadroomDrop, ProbeMask(), true);
}

// Tries the whole step first and judges the result afterwards: p0 is the place before the step, p2
// the place after it has been fitted to the ground. A blocked step is taken back to p0.
void BuffaloRound::Walk() {
  if (!HasFlag(kSimulated)) Walker::PlayOnce(m_FlightSound.Get(), static_cast<int32_t>(m_EntityId.id));
  // The ground probe sets the height while walking, so gravity must not pull as well; FlyOrLand
  // turns it on again.
  m_GravityFactor = 0.0f;
  SetVelocity(0.1f * m_LastStep.x, 0.1f * m_LastStep.y, 0.1f * m_LastStep.z);
  const XVector3 p0 = m_Position;
  const float step = m_Facing == 1 ? kWalkStep : -kWalkStep;
  SetPosition(true, p0.x + step, p0.y);
  const bool onGround = Walker::SnapToGround(*this, kProbeSpan, kProbeAbove, kDropWalking, ProbeMask());
  m_WalkFlags = onGround ? (m_WalkFlags | kOnGround) : (m_WalkFlags & ~kOnGround);
  const XVector3 p2 = m_Position;
  // A last charge parks the buffalo; it stays parked.
  const auto chargeAndStay = [&] {
    Charge();
    if (IsActive()) SetPosition(true, p0.x, p0.y);
  };
  if (IsHeadroomBlocked()) {
    chargeAndStay();
  } else if (!onGround) {
    // Walked over an edge: the step of one tick becomes a velocity, so it keeps its pace as it
    // falls. The cleared last step makes a charge straight after landing use the plain bounce for
    // level ground.
    SetVelocity(step / kStep, 0.0f, 0.0f);
    m_LastStep = XVector3{0.0f, 0.0f, 0.0f};
    m_State = kStateAirborne;
  } else if (p2.y - p0.y > kMaxClimb) {
    // A rise of more than 4 units in one step counts as a wall. From y = 10, ground at 13 is
    // climbed, while ground at 14.5 causes a charge and a return to p0.
    chargeAndStay();
  } else {
    m_LastStep = XVector3{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
  }
}

// Looks for ground under the falling body and switches to walking once it is found. A body that
// has come to rest without any ground found starts walking too, or it would stay airborne, where
// Charge is refused.
void BuffaloRound::FlyOrLand() {
  Walker::StopIfPlaying(m_FlightSound.Get());
  m_GravityFactor = 1.0f;
  const XVector3 p0 = m_Position;
  const bool found = Walker::SnapToGround(*this, kProbeSpan, kProbeAbove, kDropAirborne, ProbeMask());
  m_WalkFlags = found ? (m_WalkFlags | kOnGround) : (m_WalkFlags & ~kOnGround);
  if (IsHeadroomBlocked()) {
    // Takes back the move to the ground. The walking state lets the next tick run into the same
    // obstacle and charge, which an airborne round cannot do.
    SetPosition(true, p0.x, p0.y);
    SetVelocity(0.0f, 0.0f, 0.0f);
    m_State = kStateWalking;
  } else if (found || IsAtRest()) {
    SetVelocity(0.0f, 0.0f, 0.0f);
    m_State = kStateWalking;
  }
}

// With six charges the first five explode and bounce (6 to 5, down to 2 to 1); the sixth brings
// the count to 0, explodes and finishes the round.
void BuffaloRound::Charge() {
  if (m_State == kStateAirborne) return;
  // Counted in the time the update is given, which snapshots, pauses and peers share.
  if (m_Now < m_NextChargeTime) return;
  m_NextChargeTime = m_Now + kChargeInterval;
  // The count is unsigned and a snapshot may restore it as 0, so it is tested before it is
  // lowered.
  if (m_ChargesLeft > 0) --m_ChargesLeft;
  if (m_ChargesLeft == 0) {
    if (IsActive()) {
      if (m_State != kStateSinking) Detonate();
      Finish();
    }
    return;
  }
  Detonate();
  // A test shot is over at its first explosion and never bounces.
  if (HasFlag(kSimulated)) {
    Finish();
    return;
  }
  // The bounce when no last step is known: facing 1 gives {-80, 40, 0}, facing 0 gives {80, 40,
  // 0}.
  XVector3 impulse{m_Facing == 1 ? -kBounceBack : kBounceBack, kBounceUp, 0.0f};
  const XVector3& s = m_LastStep;
  const float length2 = s.x * s.x + s.y * s.y + s.z * s.z;
  // Keeps the division below away from a zero length.
  if (length2 > 1e-10f) {
    const float length = std::sqrt(length2);
    const XVector3 n{s.x / length, s.y / length, s.z / length};
    // The step direction turned by a quarter, with the sign chosen so that sideY is never
    // negative. On level ground n = {1, 0, 0} gives the side {0, 1} and the impulse {-80, 40, 0},
    // the same as the plain bounce; uphill along {0.8, 0.6, 0} it is {-88, -16, 0}.
    const float sideX = n.x >= 0.0f ? -n.y : n.y, sideY = n.x >= 0.0f ? n.x : -n.x;
    impulse = XVector3{-kBounceBack * n.x + kBounceUp * sideX, -kBounceBack * n.y + kBounceUp * sideY, -kBounceBack * n.z};
  }
  // Calls the base class by name, since this class's own ApplyImpulse ignores every push.
  CollidableEntity::ApplyImpulse(impulse);
  m_State = kStateAirborne;
}

// --- Contacts, fuse, end ------------------------------------------------------------------------

void BuffaloRound::ApplyImpulse(const XVector3&) {}

void BuffaloRound::OnCollision(CollidableEntity* other, const XVector3& v) {
  if (other && other->GetCollisionType() == CollisionRecord::kTypeCrate) {
    // Takes on the velocity handed in, so that a crate neither stops the buffalo nor sets off a
    // charge.
    SetVelocity(v.x, v.y, v.z);
    const VunkMan* vunks = VunkMan::GetInstance();
    if (Vunk* current = vunks && !HasFlag(kSimulated) ? vunks->GetCurrentVunk() : nullptr)
      current->CollectCrate(other, true);
    return;
  }
  // While walking, a contact with land or with any body but a crate is a charge.
  if (m_State == kStateWalking) {
    Charge();
    return;
  }
  // In the other states bodies are ignored, and only land, reported as a null body, can settle the
  // round.
  if (other) return;
  if (Walker::SettleOnLand(*this, v)) m_WalkFlags |= kOnGround;
}

void BuffaloRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  if (!IsActive()) return;
  if (m_State != kStateSinking) Detonate();
  Finish();
}

void BuffaloRound::Finish() {
  Round::Finish();
  m_State = kStateInactive;
}

bool BuffaloRound::SimulationUpdate(uint32_t simTime) {
  // A test shot runs the same update as a real one and so follows the same rules of movement.
  LogicUpdate(simTime);
  return HasFlag(kSimDone);
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t BuffaloRound::SnapshotTo(uint8_t* out) {
  // The order and sizes here must match RestoreFrom: eight bytes of state and facing, 24 of
  // vectors and 12 of counters make up the 44 of kBlockSize.
  SnapshotWriter w(out);
  w.U32(m_State);
  w.U32(m_Facing);
  for (const XVector3* v : {&m_LaunchPoint, &m_LastStep}) {
    w.F32(v->x);
    w.F32(v->y);
    w.F32(v->z);
  }
  w.U32(m_ChargesLeft);
  w.U32(m_NextChargeTime);
  w.U32(m_WalkFlags);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t BuffaloRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // The whole block is read into locals first, so a refused snapshot leaves this class's members
  // as they were. Braced initializers are evaluated from left to right, which keeps x, y, z in the
  // written order.
  const uint32_t state = r.U32(), facing = r.U32();
  const XVector3 launch{r.F32(), r.F32(), r.F32()};
  const XVector3 last{r.F32(), r.F32(), r.F32()};
  const uint32_t charges = r.U32(), next = r.U32(), flags = r.U32();
  if (!r.Ok() || state > kStateSinking || facing > 1 || charges > kCharges) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BuffaloRound: snapshot refused: state %u, facing %u, charges %u\n", state,
                facing, charges);
    return 0;
  }
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_State = state;
  m_Facing = facing;
  m_LaunchPoint = launch;
  m_LastStep = last;
  m_ChargesLeft = charges;
  m_NextChargeTime = next;
  m_WalkFlags = flags;
  return kBlockSize + base;
}

void BuffaloRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void BuffaloRound::CustomSnapshot() {}
void BuffaloRound::CustomRestore() {}
uint32_t BuffaloRound::GetDataSize() { return kDataSize; }
