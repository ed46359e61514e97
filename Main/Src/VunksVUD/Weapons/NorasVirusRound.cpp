/*
 * Runs a gas round as a chain of phases that moves on in LogicUpdate. ResetRound arms it, the next
 * update makes the strong sneeze that throws and poisons, one update passes idle, and then each
 * update makes a weak sneeze that only poisons. FuseExpired breaks into the chain from outside;
 * two more updates stop the cloud and finish the round. A simulated round walks the same phases,
 * but writes what it would hit into the test record and leaves Vunks alone.
 */
#include "VunksVUD/Weapons/NorasVirusRound.h"

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(NorasVirusRound, "NorasVirusRound", CLSID_NorasVirusRound, &g_VunksVUDUnit, 0);
XEntityClass NorasVirusRound::s_Class(&s_NorasVirusRound_Record, DirectFireRound::StaticClass(),
                                      &ZelFactory<NorasVirusRound>);

namespace {
constexpr uint32_t kMiscRelease = 156;
constexpr uint32_t kMiscSneeze1 = 157;
constexpr uint32_t kMiscSneeze2 = 158;
// The cloud drifts after the round at this share of the sneeze's push.
constexpr float kDriftShare = 0.25f;
}  // namespace

NorasVirusRound::NorasVirusRound() : m_Phase(kPhaseIdle) {}
NorasVirusRound::~NorasVirusRound() = default;

void NorasVirusRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponNorasVirus);
  m_Phase = kPhaseIdle;
  m_GasCloud = MakeEffect("GasCloud", "gas cloud");
  // The round keeps the cloud's emitters itself.
  if (m_GasCloud)
    m_GasCloud->SetFlags(m_GasCloud->GetFlags() & ~(BaseParticleEffect::kFlagRelease | BaseParticleEffect::kFlagOwner));
}

// ResetRound calls this too, so a cloud still running from an earlier shot ends before it is
// placed and started again.
void NorasVirusRound::StopCloud() {
  if (m_GasCloud && (m_GasCloud->GetFlags() & BaseParticleEffect::kFlagStarted)) m_GasCloud->Stop(false, false);
}

void NorasVirusRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Phase = kPhaseSneezeDue;
  // The phase is set before this return, so a simulated round still sneezes, but without cloud or
  // sound.
  if (HasFlag(kSimulated)) return;
  StopCloud();
  if (m_GasCloud) {
    m_GasCloud->SetPosition(m_Position);
    m_GasCloud->SetCurrentTime(now);
    m_GasCloud->Start(true, false);
  }
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscRelease);
}

void NorasVirusRound::FuseExpired(uint32_t now) {
  Round::FuseExpired(now);
  // Overrides whatever phase was running, so a sneeze still due is dropped. Finish waits for the
  // second update after this, once the cloud has been told to stop.
  m_Phase = kPhaseFuseEnded;
}

uint32_t NorasVirusRound::LogicUpdate(uint32_t timeMs) {
  // The cloud drifts on its own: the round does not go back to the held weapon.
  Round::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  switch (m_Phase) {
    case kPhaseSneezeDue:
      Sneeze(true);
      break;
    case kPhaseSneezed:
      m_Phase = kPhaseCloud;
      break;
    case kPhaseCloud:
      // Poisons around the round's present position first, then brings the visible cloud to that
      // same place.
      Sneeze(false);
      if (m_GasCloud) m_GasCloud->SetPosition(m_Position);
      break;
    case kPhaseFuseEnded:
      m_Phase = kPhaseFinishing;
      StopCloud();
      break;
    case kPhaseFinishing:
      Finish();
      break;
    default:
      break;
  }
  return 20;
}

// Distance is measured from the round, but front and height from the user, even after the cloud
// has drifted off. With the user at y = 100, targets from y = 90 to 125 count.
void NorasVirusRound::Sneeze(bool strong) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  Vunk* user = CurrentVunk();
  if (collisions && user && m_Params) {
    uint32_t count = 0;
    CollidableEntity** near = collisions->FindEntitiesInRadius(m_Position, this, count, 0, m_Params->fMaxRange);
    user->SetLandingFlag(true);  // the user is not slid away by its own sneeze
    // Worked out once from the user, so each target gets the same push however far away it is, and
    // the drift is a share of it.
    const XVector3 impulse = ShoveImpulse(*user, m_Params->Round.fMaxPush);
    for (uint32_t i = 0; i < count; ++i) {
      CollidableEntity* e = near[i];
      if (!e || e == user || !IsInFrontOf(*user, e->m_Position) || !(e->GetCollisionType() & kSneezeTypes)) continue;
      const float y = e->m_Position.y, userY = user->m_Position.y;
      if (y < userY - kBelowReach || y > userY + kAboveReach) continue;
      if (HasFlag(kSimulated)) {
        if (m_TestShot) {
          m_TestShot->hits[0] = e;
          m_TestShot->pushes[0] = impulse;
          m_TestShot->damages[0] = 0.0f;
        }
        continue;
      }
      Vunk* vunk = dynamic_cast<Vunk*>(e);
      if (!vunk) continue;  // mines, sentry guns and rounds are left alone
      if (strong) vunk->Blast(impulse, true);
      // Tested after the throw: a Vunk already poisoned is still thrown by the strong sneeze, but
      // makes no second sound.
      if (vunk->GetFlagsB() & Vunk::kFlagBPoisoned) continue;
      vunk->SetPoisoned();
      // Drawn before the weapon manager is looked up, so the random sequence does not depend on
      // whether a sound can play.
      const uint32_t n = ZelRandRange(100, "NorasVirusRound::Sneeze -- uRandFactor");
      if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(n <= 49 ? kMiscSneeze1 : kMiscSneeze2);
    }
    if (strong) ApplyImpulse(XVector3{impulse.x * kDriftShare, impulse.y * kDriftShare, impulse.z * kDriftShare});
  }
  // Outside the test above, so the phase moves on even with no user or parameters and the strong
  // sneeze is not repeated.
  if (strong) m_Phase = kPhaseSneezed;
}

uint32_t NorasVirusRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_Phase);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t NorasVirusRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t phase = r.U32();
  if (!r.Ok() || phase > kPhaseFinishing) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "NorasVirusRound: snapshot refused: phase %u\n", phase);
    return 0;
  }
  // The base restores before m_Phase is touched, so a refusal on either side leaves the phase as
  // it was. The base block starts right after the 4 bytes SnapshotTo writes first.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_Phase = phase;
  return kBlockSize + base;
}

void NorasVirusRound::CustomSnapshot() {}
void NorasVirusRound::CustomRestore() {}
uint32_t NorasVirusRound::GetDataSize() { return kDataSize; }
