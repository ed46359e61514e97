/*
 * Walks an explosive old woman over the land until her fuse ends or water takes her. While
 * walking, gravity is off: Step moves her a fixed distance, SnapToGround seats her on the land,
 * and walls or low ceilings undo the step. Losing the ground makes her fall until OnLanding sets
 * her walking again. Turns are drawn from her own generator, which is seeded by SetRandSeed and
 * saved in the snapshot, so the same seed on the same land repeats the walk. SimulationUpdate
 * drives this same tick for a trial shot.
 */
#include "VunksVUD/Weapons/OldWomanRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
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
#include "VunksVUD/World/RandomSound.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(OldWomanRound, "OldWomanRound", CLSID_OldWomanRound, &g_VunksVUDUnit, 0);
XEntityClass OldWomanRound::s_Class(&s_OldWomanRound_Record, Round::StaticClass(), &ZelFactory<OldWomanRound>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMiscLoop = 134, kMiscLaunchFirst = 135, kMiscMutterFirst = 139;
constexpr float kFeet = 3.5f;
// Probe heights count from her position. At y = 100 the ground probes start at 104.5 and reach
// down to 98, while the headroom probes stop at 100, just short of the ground she stands on.
constexpr float kProbeSpan = 3.0f, kProbeAbove = 4.5f, kSnapDrop = 6.5f, kHeadroomDrop = 4.5f;
constexpr float kMaxClimb = 4.0f;
constexpr float kNearLauncher2 = 36.0f;
// Above her feet by this, the water takes her.
constexpr float kWaterReach = 5.0f;
constexpr float kSinkGravity = 0.075f;
// A blocked step turns her only when the draw reaches this: 0.96 turns her, 0.5 leaves her
// standing to try again next tick.
constexpr float kTurnChance = 0.95f;
constexpr uint32_t kSinkMs = 3000;
constexpr uint32_t kAllCollisions = 0xDFFF;
constexpr uint32_t kVunkBits = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;
constexpr uint32_t kPassedAtFirst = kVunkBits | CollisionRecord::kTypeSentryGun;
constexpr float kCrateReach = 3.0f;

}  // namespace

OldWomanRound::OldWomanRound()
    : m_State(kStateInactive),
      m_Facing(0),
      m_LaunchPoint{0.0f, 0.0f, 0.0f},
      m_Reserved(0.0f),
      m_ReservedWords{0xFAFAFAFAu, 0xFAFAFAFAu},
      m_Random(0),
      m_WalkFlags(0),
      m_Anims{-1, -1, -1, -1},
      m_NextMutter(0) {}

OldWomanRound::~OldWomanRound() = default;

void OldWomanRound::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponOldWoman);
  static constexpr const char* kAnimNames[kNumAnims] = {"Walk", "Sink", "SinkEnd", "Fly"};
  // "Fly" is kept for the snapshot but never played.
  if (m_Params)
    Walker::FindAnimations(m_MainMesh.Get(), m_Params->Resources.sRoundMesh.c_str(), kAnimNames, m_Anims, kNumAnims, 1);
  if (m_TrailEffect) m_TrailEffect->SetEffect("Supertrail");
  m_State = kStateInactive;
  m_Facing = 0;
  // Clears the low four walk flags and leaves the higher bits as they are.
  m_WalkFlags &= ~0xFu;
  m_LaunchPoint = XVector3{0.0f, 0.0f, 0.0f};
  m_Reserved = 0.0f;
  m_Flags &= ~(kTrailOn | kShowFuseTimer);
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  const int32_t misc = static_cast<int32_t>(audio ? audio->FindBank("Misc") : 0);
  const int32_t mutters[4] = {kMiscMutterFirst, kMiscMutterFirst + 1, kMiscMutterFirst + 2, kMiscMutterFirst + 3};
  const int32_t banks[4] = {misc, misc, misc, misc};
  RandomSound* mutter = nullptr;
  RandomSound::Create(&mutter, 4, mutters, banks, false, this);
  m_Mutter.Attach(mutter);
  SetFlightSound(Walker::MakeMiscSound(kMiscLoop, true, this).Get());
  PadState::Clear(m_Pad);
}

// The pad does not steer her; Step picks the direction by itself.
void OldWomanRound::InputUpdate(uint32_t, uint32_t flags, uint32_t player) {
  if (!IsPaused()) Walker::FillPad(m_Pad, flags, player);
}

// --- Launch ------------------------------------------------------------------------------------

void OldWomanRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool, bool) {
  // Lowered to her feet before the base reset, so the round starts at the same point the
  // near-launcher distance is later measured from. A start at y = 50 gives 46.5.
  m_LaunchPoint = XVector3{start.x, start.y - kFeet, start.z};
  Round::ResetRound(now, m_LaunchPoint, classIndex, false, false);
  Walker::ShapeRecord(*this, 2.5f, 3.0f, 2.0f);
  // She starts on top of the Vunk that launched her, so she passes Vunks until LogicUpdate finds
  // her far enough away.
  RemoveCollisionFlags(kPassedAtFirst);
  m_Facing = Walker::HeldFacing();
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  m_Restitution = 0.1f;
  m_WalkFlags = (m_WalkFlags & ~kOnGround) | kNearLauncher;
  Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kWalk], true);
  m_State = kStateWalking;
  if (HasFlag(kSimulated)) return;
  // Uses the shared random source and not m_Random, so picking a voice does not shift her later
  // turns. A value of 0.6 gives voice 2, sound 137.
  const float r = ZelRandFloat("OldWomanRound::ResetRound -- fSoundFactor");
  const uint32_t voice = r < 0.25f ? 0 : r < 0.5f ? 1 : r < 0.75f ? 2 : 3;
  if (WeaponMan* w = WeaponMan::GetInstance()) w->PlayMiscSound(kMiscLaunchFirst + voice);
  m_NextMutter = now + ZelRandRange(500, "OldWomanRound::ResetRound -- m_uMutterDelay 2");
  ResetExplosionEffect("OldLadyExplosion");
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t OldWomanRound::ProbeMask() const {
  // Follows the same flag as the Vunk collision bits, so probes and collisions change over on the
  // same tick.
  return (m_WalkFlags & kNearLauncher) ? kNearLauncherMask : Walker::kIgnoreMask;
}

uint32_t OldWomanRound::LogicUpdate(uint32_t now) {
  Round::LogicUpdate(now);
  if (!IsActive()) return 20;
  // A new mutter waits for the last one to end and for its delay, which is then set to at least
  // 1.5 seconds from now.
  if (!HasFlag(kSimulated) && m_Mutter && !m_Mutter->IsPlaying() && m_NextMutter < now) {
    m_Mutter->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
    m_Mutter->Play(true);
    m_NextMutter = now + 1500 + ZelRandRange(1500, "OldWomanRound::LogicUpdate -- m_uMutterDelay 1");
  }
  SetRotation(XVector3{0.0f, m_Facing == 1 ? kPi : 0.0f, 0.0f}, true, false);
  // Happens once per launch: the flag is cleared here and set again only by ResetRound or a
  // restored snapshot.
  if ((m_WalkFlags & kNearLauncher) && Walker::IsFarther(m_Position, m_LaunchPoint, kNearLauncher2)) {
    m_WalkFlags &= ~kNearLauncher;
    AddCollisionFlags(kVunkBits);
  }
  if (m_State == kStateFalling) {
    // Step leaves gravity at 0 on the tick she loses the ground; it comes back here on the next
    // one.
    m_GravityFactor = 1.0f;
  } else if (m_State == kStateSinking) {
    Walker::EndSinking(m_MainMesh.Get(), m_Anims[kSink], m_Anims[kSinkEnd], now, m_FuseTime);
  } else if (m_State == kStateWalking) {
    if (!HasFlag(kSimulated)) Walker::PlayOnce(m_FlightSound.Get(), static_cast<int32_t>(m_EntityId.id));
    m_GravityFactor = 0.0f;
    Step();
  }
  const WaterMan* water = WaterMan::GetInstance();
  // Checked after the walk, so a step into water counts on the same tick. The state test keeps a
  // sinking round from starting over and pushing its fuse back each tick.
  if (water && water->GetWaterLevel() > m_Position.y + kWaterReach && m_State != kStateSinking) {
    m_State = kStateSinking;
    SetVelocity(0.0f, 0.0f, 0.0f);
    m_GravityFactor = kSinkGravity;
    AddCollisionFlags(kAllCollisions);
    Walker::StopTrail(*this);
    // Replaces the running fuse, so she ends three seconds after going under, and FuseExpired then
    // skips the explosion.
    m_FuseTime = now + kSinkMs;
    Walker::PlayAnimation(m_MainMesh.Get(), m_Anims[kSink], true);
  }
  Walker::ShowCountdown(*this, m_State != kStateInactive && m_State != kStateSinking, now);
  return 20;
}

// Seats her on the highest of three probes, left, centre and right; a result of -1 or less means
// no land there. If all three miss, she is left where she is and false is returned.
bool OldWomanRound::SnapToGround() {
  const float x = m_Position.x, y = m_Position.y, top = y + kProbeAbove;
  const uint32_t mask = ProbeMask();
  float g[3] = {Walker::Probe(*this, x - kProbeSpan, top, kSnapDrop, mask), Walker::Probe(*this, x, top, kSnapDrop, mask),
                Walker::Probe(*this, x + kProbeSpan, top, kSnapDrop, mask)};
  const float pixel = Walker::PixelSize();
  // The probe behind her must not lift her. With centre 10, front 11 and rear 12, the rear becomes
  // 10 and she stands on 11. With no centre hit, a rear above y is lowered so that the result is
  // just y again.
  float& rear = m_Facing == 1 ? g[0] : g[2];
  if (g[1] > 0.0f)
    rear = g[1];
  else if (rear > y)
    rear = y - 1.001f * pixel;
  const float best = std::fmax(g[0], std::fmax(g[1], g[2]));
  if (g[0] <= -1.0f && g[1] <= -1.0f && g[2] <= -1.0f) {
    m_WalkFlags &= ~kOnGround;
    return false;
  }
  SetPosition(true, x, best + 1.001f * pixel);
  m_WalkFlags |= kOnGround;
  return true;
}

// Looks above her centre and on the side she faces, not behind, so a ceiling she has already
// passed does not hold her. Needs SnapToGround first, as the probes end at her own height.
bool OldWomanRound::IsHeadroomBlocked() {
  const float x = m_Position.x, top = m_Position.y + kProbeAbove;
  const float considered[2] = {m_Facing == 1 ? 0.0f : -kProbeSpan, m_Facing == 1 ? kProbeSpan : 0.0f};
  for (float dx : considered)
    if (Walker::Probe(*this, x + dx, top, kHeadroomDrop, ProbeMask()) > -1.0f) return true;
  return false;
}

// Traces ahead at 1.5 and 5.5 above her, and relies on TraceLine moving the end point to the hit.
// Both must hit, or the obstacle is low enough to be left to the climb limit in Step.
bool OldWomanRound::IsWallAhead(const XVector3& p2) const {
  const BaseLandscape* land = CollisionMan::GetLand();
  if (!land) return false;
  const float e = m_Facing == 1 ? 2.2f : -2.2f;
  XVector2f low{p2.x + e, p2.y + 1.5f};
  if (!land->TraceLine(XVector2f{p2.x, p2.y + 1.5f}, low)) return false;
  XVector2f high{p2.x + 2.0f * e, p2.y + 5.5f};
  if (!land->TraceLine(XVector2f{p2.x, p2.y + 5.5f}, high)) return false;
  const float dx = std::fabs(high.x - low.x);
  // The hits lie 4 apart in height, so only a nearly upright face counts: 0.04 apart in x gives
  // 100, a wall; 0.5 gives 8, a slope. The first test avoids dividing by zero.
  return dx <= 0.00001f || 4.0f / dx > 80.0f;
}

void OldWomanRound::Step() {
  const XVector3 p0 = m_Position;
  float d = kWalkStep;
  if (m_Facing == 1) {
    // Speed left over against her facing is worn down a little each tick instead of being cut off.
    if (m_Velocity.x < 0.0f) SetVelocity(m_Velocity.x + kWalkStep, m_Velocity.y, m_Velocity.z);
  } else {
    d = -kWalkStep;
    if (m_Velocity.x > 0.0f) SetVelocity(m_Velocity.x - kWalkStep, m_Velocity.y, m_Velocity.z);
  }
  SetPosition(true, p0.x + d, p0.y);
  if (!SnapToGround()) {
    // Turns the distance per tick into a velocity, so she leaves the edge at walking pace. She
    // stays at the moved position, already past the edge.
    SetVelocity(d / kStep, 0.0f, 0.0f);
    m_State = kStateFalling;
    return;
  }
  const XVector3 p2 = m_Position;
  // The climb is known only after snapping, so the step is made first and taken back if it rose by
  // more than 4. The generator is drawn only on blocked ticks.
  if (IsWallAhead(p2) || p2.y - p0.y > kMaxClimb) {
    SetPosition(true, p0.x, p0.y);
    if (Walker::Draw(m_Random) >= kTurnChance) m_Facing = 1 - m_Facing;
  } else if (IsHeadroomBlocked()) {
    const float r = Walker::Draw(m_Random);
    SetPosition(true, p0.x, p0.y);
    if (r >= kTurnChance) m_Facing = 1 - m_Facing;
  }
}

// --- Landing, fuse, end -------------------------------------------------------------------------

void OldWomanRound::OnLanding(CollidableEntity* other, const XVector3& v) {
  if (m_State == kStateFalling) m_State = kStateWalking;
  CollidableEntity* crates[1] = {other};
  uint32_t count = other ? 1 : 0;
  CollidableEntity** found = crates;
  // With no entity given, she looks for crates close by herself, so one lying where she lands is
  // also collected.
  if (!other)
    if (CollisionMan* collisions = CollisionMan::GetInstance())
      found = collisions->FindEntitiesInRadius(m_Position, this, count, ~CollisionRecord::kTypeCrate, kCrateReach);
  for (uint32_t i = 0; found && i < count; ++i) {
    if (found[i]->GetCollisionType() != CollisionRecord::kTypeCrate) continue;
    SetVelocity(v.x, v.y, v.z);
    const VunkMan* vunks = VunkMan::GetInstance();
    // In a simulation there is no collector, so a trial walk leaves the crates in place.
    if (Vunk* current = vunks && !HasFlag(kSimulated) ? vunks->GetCurrentVunk() : nullptr)
      current->CollectCrate(found[i], false);
  }
}

void OldWomanRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  if (m_State != kStateSinking) {
    Walker::StopTrail(*this);
    Detonate();
  }
  Finish();
}

void OldWomanRound::Finish() {
  Round::Finish();
  // The mutter is started by this class, so it is stopped here, whichever path ends the round.
  Walker::StopIfPlaying(m_Mutter.Get());
}

bool OldWomanRound::SimulationUpdate(uint32_t simTime) {
  LogicUpdate(simTime);
  if (!IsActive()) return true;
  const float fuseMs = (m_Params ? m_Params->Round.fFuseTime : 0.0f) * 1000.0f;
  // Until half a second before the fuse she just walks: with a 10 second fuse, the first check
  // comes at 9500. From then on each tick may end the trial early, on a negative balance or when
  // sinking.
  if (static_cast<float>(simTime) < fuseMs - 500.0f) return false;
  const int32_t sum = Walker::EnemyBalance(*this, 0.7f * GetBlock().fOuterRadiusDamage);
  if (sum < 0 || m_State == kStateSinking || static_cast<float>(simTime) > fuseMs) Finish();
  return HasFlag(kSimDone);
}

void OldWomanRound::SetRandSeed(uint32_t seed) { m_Random.Seed(seed); }

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t OldWomanRound::SnapshotTo(uint8_t* out) {
  // Field order must match RestoreFrom, with this block ahead of the Round block. Animation
  // indexes and the mutter time are not written.
  SnapshotWriter w(out);
  w.U32(m_State);
  w.U32(m_Facing);
  w.F32(m_LaunchPoint.x);
  w.F32(m_LaunchPoint.y);
  w.F32(m_LaunchPoint.z);
  w.F32(m_Reserved);
  w.U32(m_ReservedWords[0]);
  w.U32(m_ReservedWords[1]);
  Walker::WriteGenerator(w, m_Random);
  Walker::WritePad(w, m_Pad);
  w.U32(m_WalkFlags);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t OldWomanRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t state = r.U32(), facing = r.U32();
  // Braces evaluate left to right, so x, y and z are read in the order they were written; plain
  // call arguments would not promise that.
  const XVector3 launch{r.F32(), r.F32(), r.F32()};
  const float reserved = r.F32();
  const uint32_t word0 = r.U32(), word1 = r.U32();
  bool fixed = false;
  XRandom::State_t random{};
  Walker::ReadGenerator(r, fixed, random);
  PadState pad;
  Walker::ReadPad(r, pad);
  const uint32_t flags = r.U32();
  const bool known = state == kStateInactive || state == kStateWalking || state == kStateSinking || state == kStateFalling;
  // Facing must be 0 or 1, because a turn is computed as 1 - m_Facing.
  if (!r.Ok() || !known || facing > 1) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "OldWomanRound: snapshot refused: state %u, facing %u\n", state, facing);
    return 0;
  }
  // Everything is held in locals until the base accepts its part, so a refusal leaves her own
  // fields unchanged.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_State = state;
  m_Facing = facing;
  m_LaunchPoint = launch;
  m_Reserved = reserved;
  m_ReservedWords[0] = word0;
  m_ReservedWords[1] = word1;
  m_Random.SetState(random);
  m_Random.SetFixedOutput(fixed);
  m_Pad = pad;
  m_WalkFlags = flags;
  return kBlockSize + base;
}

void OldWomanRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Skips her own block, which comes first, so that the base sees its layout from the start.
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void OldWomanRound::CustomSnapshot() {}
void OldWomanRound::CustomRestore() {}
uint32_t OldWomanRound::GetDataSize() { return kDataSize; }
