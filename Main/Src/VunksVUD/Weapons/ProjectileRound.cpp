/*
 * Runs a free-flying round on top of Round. A launch clears the projectile flags and notes the
 * launch time in the match statistics; each logic update looks for a round at rest before it
 * advances the base, and collisions measure the flight, play a bounce sound or count a bounce.
 * Simulated flights take the same path but leave statistics, speech and sounds alone and add to
 * the test record instead. m_ProjectileFlags holds the marks that make an event happen once a
 * flight, and the snapshot puts it in front of Round's block.
 */
#include "VunksVUD/Weapons/ProjectileRound.h"

#include <cmath>

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(ProjectileRound, "ProjectileRound", CLSID_ProjectileRound, &g_VunksVUDUnit, 0);
XEntityClass ProjectileRound::s_Class(&s_ProjectileRound_Record, Round::StaticClass(), &ZelFactory<ProjectileRound>);

namespace {

// "grenadebounce_1" to "grenadebounce_5" of the "Misc" table.
constexpr int32_t kBounceSounds[5] = {27, 173, 174, 175, 176};
constexpr uint32_t kLineRunaway = 45;
constexpr float kAngleRange = 1.0471976f;  // 60 degrees

}  // namespace

ProjectileRound::ProjectileRound() : m_ProjectileFlags(0) {}
ProjectileRound::~ProjectileRound() = default;

void ProjectileRound::Initialize() {
  Round::Initialize();
  SetBounceSounds(5, kBounceSounds);
  m_ProjectileFlags = 0;
}

void ProjectileRound::SetBounceSounds(uint32_t count, const int32_t* miscIndices) {
  // The old sound leaves the task tree before its reference is dropped, so calling this again does
  // not leave a second sound under the round.
  if (m_BounceSound) {
    if (TaskMan* man = TaskMan::GetInstance())
      if (m_BounceSound->IsInTree()) man->RemoveChild(this, m_BounceSound.Get());
    m_BounceSound.Reset();
  }
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  const int32_t misc = static_cast<int32_t>(audio ? audio->FindBank("Misc") : 0);
  int32_t banks[kMaxBounceSounds];
  // Clamped before the loop, because banks holds kMaxBounceSounds entries; surplus indices are
  // ignored.
  if (count > kMaxBounceSounds) count = kMaxBounceSounds;
  for (uint32_t i = 0; i < count; ++i) banks[i] = misc;
  RandomSound* sound = nullptr;
  RandomSound::Create(&sound, count, miscIndices, banks, false, this);
  m_BounceSound.Attach(sound);
}

void ProjectileRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_ProjectileFlags = 0;
  StartFlightTime(now);
}

void ProjectileRound::StartFlightTime(uint32_t now) {
  m_ProjectileFlags &= ~kFlightMeasured;
  // A computer player's test flight leaves the match statistics alone.
  if (HasFlag(kSimulated)) return;
  if (StatsMan* stats = StatsMan::GetInstance()) stats->SetFlightTime(now);
}

uint32_t ProjectileRound::LogicUpdate(uint32_t timeMs) {
  const CommonGameData* common = CommonGameData::GetInstance();
  if (common && common->IsLeavingMatch()) return 20;
  // A round that has come to rest makes the nearest Vunk say "runaway", once a flight (a round
  // that already went back to its pool stays quiet).
  if (IsActive() && !HasFlag(kSimulated) && !(m_ProjectileFlags & kRunawayDone) && m_Params &&
      m_Params->Round.iImpactMode != kImpactExplodes) {
    // The limit is a squared speed, so at rest means slower than about 0.003.
    const XVector3& v = m_Velocity;
    if (v.x * v.x + v.y * v.y + v.z * v.z < 0.00001f) {
      const VunkMan* vunks = VunkMan::GetInstance();
      if (Vunk* nearest = vunks ? vunks->GetNearestVunk(m_Position) : nullptr)
        if (!vunks->IsSpeechPlaying()) nearest->PlaySpeech(kLineRunaway, -1, false);
      // Set even when no Vunk was found or another line was playing, so a missed line is not tried
      // again in this flight.
      m_ProjectileFlags |= kRunawayDone;
    }
  }
  Round::LogicUpdate(timeMs);
  if (HasFlag(kSimulated)) {
    if (m_TestShot) {
      // Path is the sum of the horizontal and vertical steps, not the straight distance, and
      // leaves out z: a move of 3 across and 4 up adds 7, not 5.
      const float d = std::fabs(m_Position.x - m_PreviousPosition.x) + std::fabs(m_Position.y - m_PreviousPosition.y);
      m_TestShot->pathLength += d;
      m_TestShot->segmentLength += d;
    }
  } else {
    UpdateRotation();
  }
  return 20;
}

void ProjectileRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // Only the flight's first collision measures it; later bounces keep the time.
  if (!(m_ProjectileFlags & kFlightMeasured) && !HasFlag(kSimulated)) {
    // The statistics field holds the launch time until now. Launched at 12000 and first colliding
    // at 14500, it becomes 2500; without the flag a second bounce would subtract that 2500 from
    // the clock.
    m_ProjectileFlags |= kFlightMeasured;
    if (StatsMan* stats = StatsMan::GetInstance())
      stats->SetFlightTime(TaskMan::CurrentGameTime() - stats->GetFlightTime());
  }
  Round::OnCollision(other, velocity);
  if (!HasFlag(kSimulated) && m_BounceSound && m_Params && m_Params->Round.iImpactMode != kImpactExplodes) {
    // Read after Round has handled the collision, so a bounce that leaves the round slower than
    // about 31.6 (the root of 1000) is silent.
    const XVector3& v = m_Velocity;
    if (v.x * v.x + v.y * v.y + v.z * v.z > kBounceSoundSpeed2) PlayBounceSound();
  }
  // A round that exploded on impact is no longer simulated once it has finished.
  if (HasFlag(kSimulated) && m_TestShot && m_TestShot->segmentLength > kBounceSpacing) {
    // Starting the segment again keeps a round that rattles in one place from counting many
    // bounces. After 60 units a collision counts; 30 units later the next does not, and the
    // segment runs on; 25 units after that, at 55, one counts again.
    m_TestShot->segmentLength = 0.0f;
    ++m_TestShot->bounces;
  }
}

void ProjectileRound::PlayBounceSound() {
  if (!m_BounceSound) return;
  m_BounceSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  m_BounceSound->Play(true);
}

void ProjectileRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  // Detonate is virtual and may decline to burst, as the pipe bomb does after hitting water;
  // Finish follows regardless.
  Detonate();
  Finish();
}

void ProjectileRound::SinkInWater(float waterLevel) {
  Round::HitWater(waterLevel);
  // A simulated flight gets the base's water handling but keeps its velocity and gravity factor.
  if (HasFlag(kSimulated)) return;
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 0.5f;
}

bool ProjectileRound::SimulationUpdate(uint32_t simTime) {
  // A virtual call, so a derived round is simulated with its own update.
  LogicUpdate(simTime);
  return HasFlag(kSimDone);
}

bool ProjectileRound::SetUpSubround(uint32_t now, Round* sub) {
  if (!m_Params || m_Params->iNumSubrounds == 0 || !sub) return false;
  // The reset comes first and the velocity is set afterwards, so that the launch speed is the last
  // word on how the sub-round moves.
  sub->ResetRound(now, m_Position, m_ClassIndex, false, true);
  // The two tags differ in the capital U of "SetUp", as the synchronisation logs have them.
  const float r1 = ZelRandFloat("ProjectileRound::SetUpSubround -- fSpeed");
  // Drawn after the speed; swapping the two draws would give each the other's number from the same
  // generator state.
  const float r2 = ZelRandFloat("ProjectileRound::SetupSubround -- fAngle");
  const float low = m_Params->fSubroundMinInitialSpeed, high = m_Params->fSubroundMaxInitialSpeed;
  const float speed = low + (high - low) * r1;
  // Spreads evenly over 60 to 120 degrees around straight up: a draw of 0.5 gives 30 + 60 = 90
  // degrees, so all of the speed goes into y.
  const float angle = r2 * kAngleRange + kAngleRange;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, angle);
  sub->SetVelocity(speed * c, speed * s, 0.0f);
  return true;
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t ProjectileRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_ProjectileFlags);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t ProjectileRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t flags = r.U32();
  // Round checks its block before the flags are stored, so a refused block leaves
  // m_ProjectileFlags as it was and returns 0. An accepted one reports 4 + 185 = 189 bytes.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_ProjectileFlags = flags;
  return kBlockSize + base;
}

void ProjectileRound::CustomSnapshot() {}
void ProjectileRound::CustomRestore() {}
uint32_t ProjectileRound::GetDataSize() { return kDataSize; }
