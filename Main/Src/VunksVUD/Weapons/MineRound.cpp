/*
 * Runs a mine through the states idle, arming, armed, ticking and dud. A launch starts the arming
 * fuse; when it expires, FuseExpired arms the mine, and Detect then looks for Vunks on each tick.
 * A find or a forced trigger starts the second fuse, which ends in a blast, a dud or, under water,
 * a quiet finish. Contact and endless movement set m_BlowUpPending, which LogicUpdate acts on once
 * the arm sound has ended. Simulated mines follow the same states but skip the sounds and the
 * waiting.
 */
#include "VunksVUD/Weapons/MineRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(MineRound, "MineRound", CLSID_MineRound, &g_VunksVUDUnit, 0);
XEntityClass MineRound::s_Class(&s_MineRound_Record, Round::StaticClass(), &ZelFactory<MineRound>);

namespace {

// Collide-with bits every launch adds and removes.
constexpr uint32_t kAddedCollisionFlags = 0xDF7F;
constexpr uint32_t kRemovedCollisionFlags = 0x140;
// The ground probes of the tilt skip Vunks, rounds, crates, barrels, phantoms, mines, sentry
// guns and flames.
constexpr uint32_t kTiltIgnoreMask = 0x12EE;
// The physics flag a launch sets and the first rest clears.
constexpr uint32_t kFlagLaunched = 0x10;
constexpr uint32_t kMiscMineArm = 33;
constexpr uint32_t kMiscMineDud = 34;
constexpr uint32_t kMiscMineImpact = 35;
constexpr uint32_t kMiscMineTick = 36;
constexpr uint32_t kMiscDefaultThrow = 170;
constexpr float kTiltEpsilon = 0.00001f;

ZelPtr<BaseSound> MakeSound(uint32_t index, uint32_t bank, TaskObject* parent) {
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, index, bank, false, parent);
  ZelPtr<BaseSound> owned;
  // Attach takes over the reference that Create handed out, so the returned pointer is the sound's
  // owner.
  owned.Attach(sound);
  return owned;
}

void PlayMisc(uint32_t index) {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(index);
}

// Seconds to whole milliseconds, truncated; NaN and negative times are due at once and huge
// ones are held at the largest the 32-bit game clock can wait.
uint32_t FuseMs(float seconds) {
  const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
  // The comparison is negated because NaN fails every ordered comparison; testing for ms <= 0.0
  // would let it reach the cast, whose result is then undefined. The upper limit below guards the
  // same cast.
  if (!(ms > 0.0)) return 0;
  return ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

}  // namespace

MineRound::MineRound()
    : m_Placed(0),
      m_Dud(0),
      m_LaidTime(0),
      m_MovingActivity(ActivityMan::kNoActivity),
      m_UnsettledTicks(0),
      m_Reserved(0),
      m_MovingTicks(0),
      m_FuseSeconds(0.0f),
      m_ForceTrigger(0),
      m_Settling(1),
      m_BlowUpPending(0) {}

MineRound::~MineRound() = default;

// Returns false and leaves the argument untouched when the game data or the scheme is missing,
// which sends the caller to the weapon's own fuse time.
bool MineRound::GetSchemeFuse(int32_t& seconds) {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  if (!scheme) return false;
  // The stored field keeps its 32 bits; -1 ("random") reads as a negative number of seconds.
  seconds = static_cast<int32_t>(scheme->GetMineDetonateTime());
  return true;
}

// --- Set-up -----------------------------------------------------------------------------------

void MineRound::Initialize() {
  Round::Initialize();
  m_Flags &= ~kShowFuseTimer;
  SetWeapon(kWeaponMine);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("Mine");
  m_SubclassState = kStateIdle;
  m_LaidTime = 0;
  m_Placed = m_Dud = 0;
  m_MovingActivity = ActivityMan::kNoActivity;
  m_ForceTrigger = 0;
  m_Settling = 1;
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  const uint32_t misc = audio ? audio->FindBank("Misc") : 0;
  m_TickSound = MakeSound(kMiscMineTick, misc, this);
  m_ArmSound = MakeSound(kMiscMineArm, misc, this);
  m_DudSound = MakeSound(kMiscMineDud, misc, this);
  m_DudEffect = static_cast<BaseParticleEffect*>(
      TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "dud effect", "MineRound"));
  if (m_DudEffect) m_DudEffect->SetEffect("DudMine");
  SetCollisionType(CollisionRecord::kTypeMine);
  AddCollisionFlags(kAddedCollisionFlags);
  ResetFuseSeconds(false);
  m_UnsettledTicks = 0;
  m_BlowUpPending = 0;
}

void MineRound::ResetFuseSeconds(bool dropped) {
  int32_t seconds = 0;
  if (!GetSchemeFuse(seconds)) {
    // Without a scheme the weapon's record decides, and without that the fuse is 0, so the mine
    // goes off as soon as it is triggered.
    m_FuseSeconds = m_Params ? m_Params->Round.fFuseTime : 0.0f;
  } else if (seconds >= 0) {
    // A scheme value from 0 up is used as it stands, and no random number is drawn. Only a dropped
    // mine under a random scheme takes a draw, whose low two bits give 0 to 3 seconds.
    m_FuseSeconds = static_cast<float>(seconds);
  } else {
    // A random fuse: a dropped mine draws it as the placers do; a placed or restored one is
    // given its fuse right after the launch.
    m_FuseSeconds = dropped ? static_cast<float>(ZelRand("MineRound::ResetRound -- fFuseTime") & 3u) : 0.0f;
  }
}

// --- Launches ---------------------------------------------------------------------------------

void MineRound::ResetFields(uint32_t now) {
  m_DetonationTime = 0;
  AddCollisionFlags(kAddedCollisionFlags);
  RemoveCollisionFlags(kRemovedCollisionFlags);
  // One fuse timer serves two purposes: here it counts the arming time, and Detect later reloads
  // it with the ticking time. FuseExpired tells them apart by m_SubclassState, so the state set at
  // the end of this method must go with this value.
  m_FuseTime = now + kArmingMs;
  m_Placed = m_Dud = 0;
  m_LaidTime = now;
  m_ForceTrigger = 0;
  m_Settling = 1;
  m_PhysicsFlags |= kFlagLaunched;
  m_UnsettledTicks = 0;
  m_Reserved = 0;
  m_MovingTicks = 0;
  m_SubclassState = kStateArming;
}

// Every launch gets its fuse, but the throw sound and the slide are only for a mine launched while
// the turn logic is in its weapon-fired state. The subround argument is ignored and the base is
// told false.
void MineRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool) {
  Round::ResetRound(now, start, classIndex, ignoreFirer, false);
  ResetFields(now);
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const bool dropped = logic && logic->GetMainState() == BaseTurnLogic::kStateWeaponFired;
  ResetFuseSeconds(dropped);
  if (!dropped) return;
  PlayMisc(kMiscDefaultThrow);
  const VunkMan* vunks = VunkMan::GetInstance();
  SlideClear(vunks ? vunks->GetCurrentVunk() : nullptr);
}

void MineRound::SlideClear(const Vunk* towards) {
  const BaseLandscape* land = CollisionMan::GetLand();
  if (!towards || !land) return;
  const XVector3& v = towards->GetPosition();
  const float dx = v.x - m_Position.x, dy = v.y - m_Position.y, dz = v.z - m_Position.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float x0 = m_Position.x, y = m_Position.y;
  // A mine that already lies in a clear spot is not moved.
  if (land->IsAreaClear(x0, y, 1.0f, 1.0f)) return;
  // Straight above or below the Vunk there is no way to slide; the slide never goes farther
  // than the land is wide, and a mine that finds no clear spot stays where it was dropped.
  const float u = distance > 0.0f ? dx / distance : 0.0f;
  if (std::fabs(u) <= 0.0f) return;
  const float width = land->GetWorldWidth();
  const double steps = std::ceil(static_cast<double>(width) / std::fabs(u));
  // A nearly vertical direction makes u tiny and the step count huge, so the count is limited
  // before it is converted to an integer. At width 1000 and u = 0.6 it is 1667 steps.
  const uint32_t n = steps < 65536.0 ? static_cast<uint32_t>(steps) : 65536u;
  float x = x0;
  for (uint32_t i = 0; i < n; ++i) {
    x += u;
    if (land->IsAreaClear(x, y, 1.0f, 1.0f)) {
      SetPosition(true, x, y);
      return;
    }
  }
}

// Puts a mine back without the effects of a drop: no throw sound, no slide and no random draw.
void MineRound::LaunchForRestore(uint32_t now, const XVector3& position, int32_t classIndex, bool ignoreFirer) {
  Round::ResetRound(now, position, classIndex, ignoreFirer, false);
  ResetFields(now);
  m_ForceTrigger = 0;
  // Must follow ResetFields, which sets this flag. Cleared, it keeps Tilt from turning the mine
  // until it next moves.
  m_Settling = 0;
  ResetFuseSeconds(false);
}

// Changes the state number and nothing else: fuse time, sounds and activities are the caller's
// business. An unknown state is logged and refused, leaving the current one.
bool MineRound::SetState(uint32_t state) {
  if (state > kStateDud) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "MineRound: state %u refused\n", state);
    return false;
  }
  m_SubclassState = state;
  return true;
}

// Takes the mine away without a blast, unlike BlowUp.
void MineRound::Remove() {
  if (m_MainMesh) m_MainMesh->StopAnimation(false);
  Finish();
  m_SubclassState = kStateIdle;
}

// Only marks the mine; the blast itself comes from LogicUpdate, after the arm sound has finished
// for a real mine.
void MineRound::TriggerOnContact(bool playSound) {
  // A test shot's mine is set off by a touch too, or the computer's test of a mine dropped
  // beside a Vunk would show it arming and ticking where the real one blows up at once.
  if (playSound && !HasFlag(kSimulated)) PlayOwnSound(m_ArmSound.Get());
  m_BlowUpPending = 1;
}

void MineRound::ForceTrigger() {
  // A request in any other state is dropped, not remembered. In the armed state the next Detect
  // uses it up.
  if (m_SubclassState == kStateArmed) m_ForceTrigger = 1;
}

void MineRound::PlayOwnSound(BaseSound* sound) {
  if (!sound) return;
  sound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  sound->Play();
}

// --- The tick ---------------------------------------------------------------------------------

void MineRound::Finish() {
  // The movement activity is given back before the base finishes the round, so a finished mine
  // does not go on holding it.
  RemoveMovingActivity();
  Round::Finish();
}

void MineRound::RemoveMovingActivity() {
  if (m_MovingActivity != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_MovingActivity);
  // The id is forgotten even if the manager is gone, so it cannot be removed twice.
  m_MovingActivity = ActivityMan::kNoActivity;
}

uint32_t MineRound::LogicUpdate(uint32_t timeMs) {
  Round::LogicUpdate(timeMs);
  UpdateState(timeMs);
  // Both this count and m_MovingTicks cover consecutive ticks; a single tick at rest returns them
  // to 0.
  m_UnsettledTicks = IsAtRest() ? 0 : m_UnsettledTicks + 1;
  if (IsAtRest()) {
    m_MovingTicks = 0;
    RemoveMovingActivity();
  } else {
    ++m_MovingTicks;
    // The activity is taken once and its id kept, so a mine that moves for many ticks holds one
    // activity, not one per tick.
    if (m_MovingActivity == ActivityMan::kNoActivity)
      if (ActivityMan* activities = ActivityMan::GetInstance())
        m_MovingActivity = activities->AddActivity("Mine round moving: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
  }
  if (!HasFlag(kSimulated)) Tilt();
  if ((m_PhysicsFlags & kFlagAtRest) && (m_PhysicsFlags & kFlagLaunched)) m_PhysicsFlags &= ~kFlagLaunched;
  // A mine that goes on moving for this many ticks without a rest is blown up instead of being
  // waited for.
  if (m_MovingTicks >= kMaxMovingTicks) m_BlowUpPending = 1;
  // A test shot's mine plays no arm sound to wait for: it blows up at once.
  if (m_BlowUpPending && (HasFlag(kSimulated) || !(m_ArmSound && m_ArmSound->IsPlaying()))) BlowUp();
  return 20;
}

// While the mine moves, its rotation follows the movement. Once it lies still, it leans step by
// step until it matches the slope of the ground under its two edges, and then m_Settling switches
// the work off until it moves again.
void MineRound::Tilt() {
  const float mx = m_Position.x - m_PreviousPosition.x, my = m_Position.y - m_PreviousPosition.y,
              mz = m_Position.z - m_PreviousPosition.z;
  // The limit is a squared distance: 1e-10 means a movement of 0.00001.
  if (mx * mx + my * my + mz * mz > 1e-10f) {
    UpdateRotation();
    m_Settling = 1;
    return;
  }
  if (!m_Settling) return;
  CollisionMan* collisions = CollisionMan::GetInstance();
  const CollisionRecord* record = GetCollisionRecord();
  const float r = record ? record->radius : GetBlock().fCollisionRadius;
  const auto probe = [&](float x) {
    const float g = collisions ? collisions->FindGround(XVector3{x, m_Position.y, m_Position.z}, this, kTiltIgnoreMask,
                                                        false, nullptr, 4.0f * r)
                               : -1.0f;
    // A result of -1 means no ground was found; the edge is then treated as four radii below the
    // mine, so a mine on a ledge leans steeply towards the drop.
    return g == -1.0f ? m_Position.y - 4.0f * r : g;
  };
  const float left = probe(m_Position.x - r), right = probe(m_Position.x + r);
  const float s = right - left;
  // The slope is the height difference over the mine's width. With r = 5, left ground at 10 and
  // right at 20, it is atan(10 / 10), about 0.785 radians or 45 degrees.
  const float g = s != 0.0f && r > 0.0f ? static_cast<float>(std::atan(static_cast<double>(s) / (2.0 * r))) : 0.0f;
  float a = m_Rotation.z;
  if (a > g + kTiltEpsilon) {
    a -= kTiltStep;
    // Stops at the goal when a step would pass it; otherwise the mine would rock back and forth
    // around the slope.
    if (a <= g) a = g;
  } else if (a < g - kTiltEpsilon) {
    a += kTiltStep;
    if (a >= g) a = g;
  } else {
    a = g;
  }
  // An exact comparison works here because each branch that arrives assigns g itself.
  if (a == g) m_Settling = 0;
  SetRotation(XVector3{m_Rotation.x, m_Rotation.y, a}, true, true);
}

void MineRound::BlowUp() {
  ResetExplosionEffect("Mine");
  Detonate();
  // Cleared so that a mine blown up directly from FuseExpired is not blown up again by the pending
  // check in LogicUpdate.
  m_BlowUpPending = 0;
  if (m_MainMesh) m_MainMesh->StopAnimation(false);
  Finish();
  // Idle is also the state after a blast: UpdateState waits there for the explosion effect to end
  // before it deactivates the mine.
  m_SubclassState = kStateIdle;
}

void MineRound::UpdateState(uint32_t now) {
  m_Flags &= ~kShowFuseTimer;
  switch (m_SubclassState) {
    case kStateIdle:
      if (GetExplosionEffectEnd() <= now && !IsPaused()) Deactivate();
      break;
    case kStateArming:
      // A mine that falls into water before it is armed is finished without a blast, and its
      // activity is given up so that nothing waits for it.
      if (HasFlag(kWaterHit)) {
        Finish();
        m_SubclassState = kStateIdle;
        RemoveActivity();
      }
      break;
    case kStateArmed:
      Detect(now);
      break;
    case kStateTicking:
      // The tick sound is tied to the animation, one tick per loop, so the two stay in step.
      if (!HasFlag(kSimulated) && m_MainMesh && m_MainMesh->HasLooped()) PlayOwnSound(m_TickSound.Get());
      break;
    default:
      break;
  }
}

void MineRound::Detect(uint32_t now) {
  const CommonGameData* common = CommonGameData::GetInstance();
  // Without the common data the radius is 0.
  const float radius = common ? common->GetMineDetectionRadius() : 0.0f;
  CollidableEntity* found = nullptr;
  if (CollisionMan* collisions = CollisionMan::GetInstance()) {
    uint32_t count = 0;
    CollidableEntity** near = collisions->FindEntitiesInRadius(m_Position, this, count, 0, radius);
    for (uint32_t i = 0; i < count && !found; ++i) {
      const uint32_t type = near[i]->GetCollisionType();
      if (type != CollisionRecord::kTypeVunk && type != CollisionRecord::kTypePhantomVunk) continue;
      const Vunk* vunk = dynamic_cast<const Vunk*>(near[i]);
      // A real mine ignores the computer player's phantom, or a mere test would set it off; a
      // simulated mine reacts to it.
      if (vunk && vunk->IsPhantom() && !HasFlag(kSimulated)) continue;
      found = near[i];
    }
  }
  if (found) {
    const VunkMan* vunks = VunkMan::GetInstance();
    TeamLogic* teams = TeamLogic::GetInstance();
    // Reported only when the Vunk found is the one whose turn it is.
    if (teams && vunks && found == vunks->GetCurrentVunk()) teams->OnMineTriggered(static_cast<const Vunk*>(found));
  }
  // A forced trigger needs nobody nearby, and its flag is used up here even when a Vunk was found
  // as well.
  if (m_ForceTrigger) {
    m_ForceTrigger = 0;
  } else if (!found) {
    m_Reserved = 0;
    return;
  }
  // The cards change a local copy, so m_FuseSeconds keeps its own value and card effects do not
  // pile up in it.
  float seconds = m_FuseSeconds;
  if (CardsMan* cards = CardsMan::GetInstance())
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyMineFuseTimeMod(seconds);
    });
  // With 3 seconds at game time 12000 the mine goes off at 15000; with 0 the fuse is due at once.
  m_FuseTime = now + FuseMs(seconds);
  if (!HasFlag(kSimulated)) {
    AddActivity();
    // FuseExpired undoes this when the ticking ends.
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->SetCurrentRound(this);
    if (m_MainMesh && m_MainMesh->GetMeshInstance()) {
      const int32_t clip = m_MainMesh->FindAnimation("Wanim");
      m_MainMesh->PlayAnimation(clip, true, 1.0f, 0.0f);
    }
  }
  m_SubclassState = kStateTicking;
  m_Reserved = 0;
}

void MineRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  const bool simulated = HasFlag(kSimulated);
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (m_SubclassState == kStateArming) {
    // A mine that was not placed came from a weapon, so the end of arming also gives up the
    // round's activity and tells the held weapon that its round is finished. A placed mine is
    // simply armed.
    if (!m_Placed) {
      RemoveActivity();
      if (!simulated && weapons)
        if (Weapon* held = weapons->GetCurrentWeapon()) held->OnRoundFinished();
    }
    m_SubclassState = kStateArmed;
  } else if (m_SubclassState == kStateTicking) {
    if (!simulated && m_TickSound) m_TickSound->Stop();
    // Water is checked before the dud flag, so a ticking mine that has sunk neither explodes nor
    // shows the dud effect.
    if (HasFlag(kWaterHit)) {
      Finish();
      m_SubclassState = kStateIdle;
      RemoveActivity();
    } else if (m_Dud) {
      // UpdateState does nothing in this state, so a dud stays where it lies and no longer looks
      // for Vunks.
      m_SubclassState = kStateDud;
      RemoveActivity();
      if (BaseParticleEffect* e = m_DudEffect.Get()) {
        // An effect still running is stopped first so that it starts afresh at the mine's present
        // position.
        if (e->IsActive()) e->Stop(true, true);
        e->SetPosition(m_Position);
        e->Start(true, false);
      }
      if (!simulated) PlayOwnSound(m_DudSound.Get());
      if (m_MainMesh) {
        m_MainMesh->PlayAnimation(m_MainMesh->FindAnimation("Wanim"), false, 1.0f, 0.0f);
        m_MainMesh->SetAnimationTime(0.0f, true);
      }
    } else {
      if (!simulated) PlayOwnSound(m_ArmSound.Get());
      m_BlowUpPending = 1;
      // If the arm sound is not playing, there is nothing to wait for and the mine blows up now;
      // otherwise LogicUpdate does it when the sound ends.
      if (simulated || !(m_ArmSound && m_ArmSound->IsPlaying())) BlowUp();
    }
  }
  // Another round may have become the current one in the meantime, so the entry is cleared only if
  // it is still this mine.
  if (weapons && weapons->GetCurrentRound() == this) weapons->SetCurrentRound(nullptr);
}

void MineRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  Round::OnCollision(other, velocity);
  if (HasFlag(kSimulated) || HasFlag(kSubround) || GetBlock().iImpactMode == kImpactExplodes) return;
  const float dx = m_Position.x - m_PreviousPosition.x, dy = m_Position.y - m_PreviousPosition.y,
              dz = m_Position.z - m_PreviousPosition.z;
  // A sound needs more than 0.25 units of movement since the previous position, so a mine resting
  // on the ground or creeping along it stays quiet. Both sides are squared to avoid a root.
  if (dx * dx + dy * dy + dz * dz > 0.25f * 0.25f) PlayMisc(kMiscMineImpact);
}

void MineRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  if (HasFlag(kSimulated)) return;
  // A real mine loses its speed at the surface and then sinks at half gravity. A simulated one
  // returns above and keeps its motion.
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 0.5f;
}

bool MineRound::SimulationUpdate(uint32_t simTime) {
  LogicUpdate(simTime);
  // A test mine lying still and armed after its tick has found nobody in range. It would wait like
  // that indefinitely, so the test is ended here.
  if (IsAtRest() && m_SubclassState == kStateArmed) Finish();
  return HasFlag(kSimDone);
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t MineRound::SnapshotTo(uint8_t* out) {
  // The fields and fill bytes add up to 36 bytes, and RestoreFrom reads them in the same order.
  // The fill bytes stand where the fields leave gaps, and the reader skips them.
  SnapshotWriter w(out);
  w.U32(m_SubclassState);
  w.U8(m_Placed);
  w.U8(m_Dud);
  w.U8(kTaskFillByte);
  w.U8(kTaskFillByte);
  w.U32(m_LaidTime);
  w.I32(m_MovingActivity);
  w.U32(m_UnsettledTicks);
  w.U8(m_Reserved);
  for (int i = 0; i < 3; ++i) w.U8(kTaskFillByte);
  w.U32(m_MovingTicks);
  w.F32(m_FuseSeconds);
  w.U8(m_ForceTrigger);
  w.U8(m_Settling);
  w.U8(kTaskFillByte);
  w.U8(kTaskFillByte);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t MineRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t state = r.U32();
  const uint8_t placed = r.U8(), dud = r.U8();
  r.Skip(2);
  const uint32_t laid = r.U32();
  const int32_t moving = r.I32();
  const uint32_t unsettled = r.U32();
  const uint8_t reserved = r.U8();
  r.Skip(3);
  const uint32_t movingTicks = r.U32();
  const float fuse = r.F32();
  const uint8_t force = r.U8(), settling = r.U8();
  r.Skip(2);
  // Checked before the base restores anything, so a short block or an unknown state leaves the
  // whole mine unchanged.
  if (!r.Ok() || state > kStateDud) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "MineRound: snapshot refused: state %u\n", state);
    return 0;
  }
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  // The mine's fields are still untouched here, because the values read are held in locals until
  // the base succeeds.
  if (base == 0) return 0;
  m_SubclassState = state;
  m_Placed = placed;
  m_Dud = dud;
  m_LaidTime = laid;
  m_MovingActivity = moving;
  m_UnsettledTicks = unsettled;
  m_Reserved = reserved;
  m_MovingTicks = movingTicks;
  m_FuseSeconds = fuse;
  m_ForceTrigger = force;
  m_Settling = settling;
  return kBlockSize + base;
}

void MineRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kDataSize, blockB + kDataSize);
}

void MineRound::CustomSnapshot() {}
void MineRound::CustomRestore() {}
uint32_t MineRound::GetDataSize() { return kDataSize; }
