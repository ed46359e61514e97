/*
 * Flies a thrown round that can be turned back towards the thrower once. ResetRound starts it
 * outward; Steer switches to returning, where ReturnToThrower homes on the current Vunk's hand,
 * and a hit on a solid body drops it back to outward. LogicUpdate pushes resting bodies nearby
 * through ScanHits in both states and ends the flight by a catch near the hand or by coming to
 * rest; OnCollision ends it on land or on touching the thrower. Simulated throws record their hits
 * in m_TestShot and leave out the imprint and the catch.
 */
#include "VunksVUD/Weapons/BoomerangRound.h"

#include <cmath>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(BoomerangRound, "BoomerangRound", CLSID_BoomerangRound, &g_VunksVUDUnit, 0);
XEntityClass BoomerangRound::s_Class(&s_BoomerangRound_Record, ProjectileRound::StaticClass(),
                                     &ZelFactory<BoomerangRound>);

namespace {
// "boomThrowLoop", "boomHitLand", "boomHitObj" and "boomHitVunk1" of the "Misc" table.
constexpr uint32_t kMiscFlight = 111;
constexpr uint32_t kMiscLandHit = 112;
constexpr uint32_t kMiscObjectHit = 113;
constexpr uint32_t kMiscVunkHit = 114;
// What the hit scan leaves out: crates, barrels, sentry guns and flames.
constexpr uint32_t kScanExclusion = 0x1218;
constexpr float kTwoPi = 6.2831853f;
// Farther from the hand than this times its speed, it aims ahead of the hand.
constexpr float kLeadDistance = 0.1875f;
constexpr float kLeadTime = 0.25f;

void StopIfPlaying(BaseSound* sound) {
  if (sound && sound->IsPlaying()) sound->Stop();
}
void PlayUnlessPlaying(BaseSound* sound) {
  if (sound && !sound->IsPlaying()) sound->Play();
}
Vunk* CurrentVunkOfMatch() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}
}  // namespace

BoomerangRound::BoomerangRound() : m_FlightState(kFlightNone), m_Steered(0) {}
BoomerangRound::~BoomerangRound() = default;

void BoomerangRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponBoomerang);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("Boomerang");
  SetFlightSound(MakeMiscSound(this, kMiscFlight, true).Get());
  m_LandHitSound = MakeMiscSound(this, kMiscLandHit, false);
  m_ObjectHitSound = MakeMiscSound(this, kMiscObjectHit, false);
  m_VunkHitSound = MakeMiscSound(this, kMiscVunkHit, false);
  m_FlightState = kFlightNone;
  m_Steered = 0;
}

void BoomerangRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, false);
  m_FlightState = kFlightOutward;
  m_Steered = 0;
  if (!HasFlag(kSimulated) && m_TrailEffect) {
    m_TrailEffect->SetCurrentTime(now);
    m_TrailEffect->Start(true, false);
  }
}

void BoomerangRound::Steer() {
  // One turn per throw: m_Steered stays set when a collision drops the boomerang back to outward,
  // so it cannot be steered again until the next ResetRound.
  if (m_Steered || m_FlightState != kFlightOutward) return;
  m_FlightState = kFlightReturning;
  // Without gravity the homing impulse alone bends the path; OnCollision puts the weapon's factor
  // back when the return is broken off.
  m_GravityFactor = 0.0f;
  m_Steered = 1;
}

void BoomerangRound::StopSounds() {
  if (!IsPaused()) return;
  for (BaseSound* sound : {m_FlightSound.Get(), m_LandHitSound.Get(), m_ObjectHitSound.Get(), m_VunkHitSound.Get()})
    if (sound) sound->Stop();
}

// Takes the current Vunk as the thrower and raises its position by the weapon offset: a Vunk at y
// 10 with an offset of 2 has its hand at 12. Returns false and leaves hand untouched when there is
// no current Vunk.
bool BoomerangRound::ThrowerHand(XVector3& hand) const {
  const Vunk* thrower = CurrentVunkOfMatch();
  if (!thrower) return false;
  hand = thrower->GetPosition();
  hand.y += thrower->GetWeaponOffset();
  return true;
}

uint32_t BoomerangRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (IsActive()) {
    if (m_FlightState == kFlightReturning)
      ReturnToThrower();
    else if (m_FlightState == kFlightOutward)
      ScanHits();
    // Asked again in case the step above ended the round: a finished one must not reach the catch
    // below, which adds ammunition.
    if (!IsActive()) return 20;
    XVector3 hand;
    if (m_FlightState == kFlightReturning && !HasFlag(kSimulated) && ThrowerHand(hand)) {
      const float dx = hand.x - m_Position.x, dy = hand.y - m_Position.y, dz = hand.z - m_Position.z;
      if (dx * dx + dy * dy + dz * dz <= kCatchDistance2) {
        Caught();
        return 20;
      }
    }
    // Coming to rest ends only an outward flight; a returning one goes on being driven towards the
    // hand until it is caught or hits something.
    if (m_FlightState == kFlightOutward && IsAtRest()) {
      if (!HasFlag(kSimulated)) ImprintShape();
      Finish();
      return 20;
    }
    if (m_TrailEffect) m_TrailEffect->SetPosition(m_Position);
  } else if (!IsPaused()) {
    Deactivate();
  }
  return 20;
}

void BoomerangRound::ScanHits() {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const float radius = weapons ? weapons->GetTuning().fBoomerangRadius : WeaponMan::Tuning{}.fBoomerangRadius;
  uint32_t count = 0;
  CollidableEntity** found = collisions->FindEntitiesInRadius(m_Position, this, count, kScanExclusion, radius);
  if (!found || count == 0) return;
  // The shared list is overwritten by the next query: the hits are taken first.
  std::vector<CollidableEntity*> hits(found, found + count);
  const Vunk* thrower = CurrentVunkOfMatch();
  const float strength = m_Params ? GetBlock().fMaxPush : 0.0f;
  for (CollidableEntity* entity : hits) {
    // Bodies already moving are passed over, so one that a push has set in motion is not pushed
    // again while it is still on the move.
    if (!entity || entity == thrower || !entity->IsAtRest()) continue;
    const uint32_t type = entity->GetCollisionType();
    if (type & (CollisionRecord::kTypeSentryGun | CollisionRecord::kTypeBarrel)) continue;
    const XVector3& at = entity->GetPosition();
    XVector3 push{at.x - m_Position.x, at.y - m_Position.y, at.z - m_Position.z};
    const float length = std::sqrt(push.x * push.x + push.y * push.y + push.z * push.z);
    // Scaled to the full strength whatever the distance: (3, 4, 0) has length 5, so strength 10
    // gives (6, 8, 0). A body at the very same point keeps a zero push, which avoids dividing by
    // 0.
    if (length > 0.0f) push = XVector3{push.x / length * strength, push.y / length * strength, push.z / length * strength};
    if (HasFlag(kSimulated)) {
      if (m_TestShot) m_TestShot->AddHit(entity, push, 0.0f);
      continue;
    }
    if (type & (CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk)) {
      if (Vunk* vunk = dynamic_cast<Vunk*>(entity)) vunk->Blast(push, true);
      PlayUnlessPlaying(m_VunkHitSound.Get());
    } else {
      entity->ApplyImpulse(push);
    }
  }
}

void BoomerangRound::ReturnToThrower() {
  ScanHits();
  XVector3 target;
  if (!IsActive() || !ThrowerHand(target)) return;
  // Copied before ApplyImpulse, so that the speed limit below judges and scales the velocity as it
  // was before this tick's impulse.
  const XVector3 v = m_Velocity;
  float dx = target.x - m_Position.x, dy = target.y - m_Position.y, dz = target.z - m_Position.z;
  const float lead = (kLeadDistance * v.x) * (kLeadDistance * v.x) + (kLeadDistance * v.y) * (kLeadDistance * v.y) +
                     (kLeadDistance * v.z) * (kLeadDistance * v.z);
  if (dx * dx + dy * dy + dz * dz > lead) {
    // The aim is shifted against the boomerang's own velocity, so the impulse also brakes sideways
    // drift. With v (0, 16, 0) the threshold is 3 units; a hand 10 to the right is beyond it, so
    // the aim moves 4 down and the impulse points right and down.
    target = XVector3{target.x - kLeadTime * v.x, target.y - kLeadTime * v.y, target.z - kLeadTime * v.z};
    dx = target.x - m_Position.x;
    dy = target.y - m_Position.y;
    dz = target.z - m_Position.z;
  }
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (distance > 0.0f)
    ApplyImpulse(XVector3{kHomingImpulse * dx / distance, kHomingImpulse * dy / distance, kHomingImpulse * dz / distance});
  const float speed2 = v.x * v.x + v.y * v.y + v.z * v.z;
  if (speed2 > kTopSpeed * kTopSpeed) {
    // Slowed along the direction it had; this tick's impulse is lost.
    const float speed = std::sqrt(speed2);
    // The components are multiplied by kTopSpeed / speed: at twice the limit the velocity is
    // halved and keeps its direction.
    SetVelocity(kTopSpeed * v.x / speed, kTopSpeed * v.y / speed, kTopSpeed * v.z / speed);
  }
}

// Puts one boomerang back into the stock and ends the flight. Both callers test kSimulated first,
// so a trial never changes the ammunition.
void BoomerangRound::Caught() {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->AddAmmo(kWeaponBoomerang, 1);
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText(TextMan::Localise(kCaughtTextKey).c_str(), 0);
  Finish();
}

uint32_t BoomerangRound::ImprintShapeOf(float angle) {
  // One turn is added at most: -1 becomes about 5.28, while -7 becomes about -0.72 and is then set
  // to 0 by the next test.
  float a = angle < 0.0f ? angle + kTwoPi : angle;
  if (!(a >= 0.0f)) a = 0.0f;  // not finite
  const uint32_t i = static_cast<uint32_t>(std::floor(a / kImprintStep));
  // An angle of a full turn (or more, from a rotation not kept within one) is direction 15 at most.
  return i < kImprintDirections ? i : kImprintDirections - 1;
}

void BoomerangRound::ImprintShape() {
  const uint32_t shape = ImprintShapeOf(m_Rotation.z);
  // The shape is drawn before the holes around nearby Vunks are cut, so the holes stay open
  // whatever the shape covers; cut first, they could be drawn over.
  if (const CommonGameData* common = CommonGameData::GetInstance())
    common->DrawBoomerangShape(shape, false, m_Position.x, m_Position.y);
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance())
    logic->RecordBoomerangShape(m_Position.x, m_Position.y, static_cast<uint8_t>(shape));
  VunkMan* vunks = VunkMan::GetInstance();
  BaseLandscape* land = CollisionMan::GetLand();
  if (!vunks || !land) return;
  uint32_t count = 0;
  Vunk** found = vunks->GetVunksInRadius(kFreeRadius, m_Position, nullptr, count);
  if (!found) return;
  std::vector<Vunk*> freed(found, found + count);
  for (Vunk* vunk : freed) {
    const CollisionRecord* record = vunk ? vunk->GetCollisionRecord() : nullptr;
    if (!record) continue;
    const float half = record->halfWidth > record->halfHeight ? record->halfWidth : record->halfHeight;
    // The hole is sized by the larger half extent with half as much again: a record of 4 by 6
    // gives a radius of 9, which clears the whole body.
    land->Explode(record->worldPos.x, record->worldPos.y, 1.5f * half, false);
  }
}

void BoomerangRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  ProjectileRound::OnCollision(other, velocity);
  if (!IsActive()) return;
  const bool simulated = HasFlag(kSimulated);
  if (!other) {
    if (!simulated) {
      if (m_LandHitSound) m_LandHitSound->Play();
      ImprintShape();
    }
    Finish();
    return;
  }
  Vunk* thrower = CurrentVunkOfMatch();
  // Tested before the body types, since the thrower is a Vunk too and would otherwise be flown
  // through, as happens in a trial. The flight state is not asked, so touching the thrower on the
  // way out also counts as a catch.
  if (other == thrower && !simulated) {
    Caught();
    StopIfPlaying(m_FlightSound.Get());
    return;
  }
  const uint32_t type = other->GetCollisionType();
  if ((type & CollisionRecord::kTypeCrate) && thrower) {
    if (simulated) {
      if (m_TestShot) m_TestShot->AddHit(other, XVector3{0.0f, 0.0f, 0.0f}, 0.0f);
    } else {
      thrower->CollectCrate(other, true);
    }
  }
  if (type & (CollisionRecord::kTypeVunk | CollisionRecord::kTypeRound | CollisionRecord::kTypeCrate |
              CollisionRecord::kTypePhantomVunk)) {
    // It flies on through them.
    SetVelocity(velocity.x, velocity.y, velocity.z);
    return;
  }
  // A solid body ends the homing: gravity returns and the state goes back to outward, in which the
  // boomerang can come to rest and be finished by LogicUpdate.
  if (m_FlightState == kFlightReturning) {
    if (m_Params) m_GravityFactor = m_Params->fGravityFactor;
    m_FlightState = kFlightOutward;
  }
  if (!simulated) {
    StopIfPlaying(m_FlightSound.Get());
    PlayUnlessPlaying(m_ObjectHitSound.Get());
  }
}

void BoomerangRound::Finish() {
  m_FlightState = kFlightNone;
  if (m_TrailEffect && (m_TrailEffect->GetFlags() & BaseParticleEffect::kFlagArmed)) m_TrailEffect->Stop(false, false);
  StopIfPlaying(m_FlightSound.Get());
  ProjectileRound::Finish();
}

uint32_t BoomerangRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_FlightState);
  w.U8(m_Steered);
  w.Zeros(3);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BoomerangRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t state = r.U32();
  const uint8_t steered = r.U8();
  if (!r.Ok() || state > kFlightReturning) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BoomerangRound: snapshot refused: flight state %u\n", state);
    return 0;
  }
  // Read from a fixed offset and not from the reader's place, so the three padding bytes after
  // m_Steered need no skipping. The two fields change only after the base has accepted its block.
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_FlightState = state;
  m_Steered = steered;
  return kBlockSize + base;
}

void BoomerangRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  ProjectileRound::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void BoomerangRound::CustomSnapshot() {}
void BoomerangRound::CustomRestore() {}
uint32_t BoomerangRound::GetDataSize() { return kDataSize; }
