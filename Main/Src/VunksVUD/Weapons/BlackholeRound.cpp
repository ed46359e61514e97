/*
 * Flies as a projectile until it comes to rest, then becomes a hole that draws in and swallows
 * what is near. LogicUpdate calls OpenHole once and Pull on the updates after it; Pull sorts each
 * entity with ClassifyEntity and then either swallows it or steers it towards the centre.
 * m_Captures holds the original scales of shrinking entities, and Finish and Detonate both end in
 * Collapse, which gives them back. GrowForTurn sizes the hole by the turns passed and finally ends
 * it. The last method belongs to the creature and chooses which hole it remembers.
 */
#include "VunksVUD/Weapons/BlackholeRound.h"

#include <cmath>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/KamikazeRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/Gravestone.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(BlackholeRound, "BlackholeRound", CLSID_BlackholeRound, &g_VunksVUDUnit, 0);
XEntityClass BlackholeRound::s_Class(&s_BlackholeRound_Record, ProjectileRound::StaticClass(),
                                     &ZelFactory<BlackholeRound>);

namespace {
// "BlackHoleBomb" and "BlackHoleBombRelease" of the "Misc" table.
constexpr uint32_t kMiscHole = 154;
constexpr uint32_t kMiscRelease = 155;
// A swallowed crate's shrink, so that it vanishes on its next update.
constexpr float kSwallowedShrink = 0.1f;

// The tuning of the game options, or its defaults without a set-up object.
struct HoleTuning {
  float inner = 1.0f, detection = 17.0f, pull = 30.0f, growth = 1.0f;
  int32_t health = 50, turns = 3;
};
// Read from the game data on each call and not stored in the round, so callers that need several
// values take one copy and work from that.
HoleTuning Tuning() {
  HoleTuning t;
  if (const CommonGameData* common = CommonGameData::GetInstance()) {
    t.inner = common->GetBlackholeInnerRadius();
    t.detection = common->GetBlackholeDetectionRadius();
    t.pull = common->GetBlackholePullStrength();
    t.growth = common->GetBlackholeSizeIncreasePerTurn();
    t.health = common->GetBlackholeHealth();
    t.turns = common->GetBlackholeNumTurnsBeforeRemoval();
  }
  return t;
}

uint32_t TurnCounter() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetTurnNumber() : 0;
}

void RestartHoleEffect(BaseParticleEffect* effect, const XVector3& at) {
  if (!effect) return;
  // An effect that is already running is stopped first, so that it begins anew at the new
  // position.
  if (effect->GetFlags() & BaseParticleEffect::kFlagStarted) effect->Stop(false, false);
  effect->SetPosition(at);
  effect->Start(true, false);
}
}  // namespace

BlackholeRound::BlackholeRound() : m_LaunchTime(0), m_LaunchTurn(0), m_Size(1.0f), m_HoleFlags(0), m_Processed(0) {}
BlackholeRound::~BlackholeRound() = default;

void BlackholeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponBlackHole);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  m_HoleEffect = MakeEffect(this, "Blackhole", "hole effect");
  if (m_HoleEffect) m_HoleEffect->SetFlags(m_HoleEffect->GetFlags() & ~BaseParticleEffect::kFlagOwner);
  m_EndEffect = MakeEffect(this, "BlackholeEnd", "end effect");
  if (m_EndEffect) m_EndEffect->SetFlags(m_EndEffect->GetFlags() | BaseParticleEffect::kFlagOwner);
  m_HoleSound = MakeMiscSound(this, kMiscHole, true);
  m_LaunchTime = 0;
  m_LaunchTurn = 0;
  m_Size = 1.0f;
  for (Capture& c : m_Captures) c = Capture{};
  m_HoleFlags = 0;
}

void BlackholeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                bool isSubround) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Size = 1.0f;
  m_LaunchTime = now;
  m_LaunchTurn = TurnCounter();
  m_HoleFlags = 0;
  ResetExplosionEffect("Explosion");
}

// Unlike ResetRound, this takes the launch turn and size from the caller, so the hole keeps its
// age. Relaunched in turn 6 with a launch turn of 4, it counts as two turns old in GrowForTurn.
void BlackholeRound::Relaunch(uint32_t now, const XVector3& position, int32_t classIndex, uint32_t launchTurn,
                              float sizeFactor) {
  ProjectileRound::ResetRound(now, position, classIndex, false, false);
  // The stored values come from another machine's turn.
  m_Size = std::isfinite(sizeFactor) ? sizeFactor : 1.0f;
  m_LaunchTime = now;
  m_LaunchTurn = launchTurn;
  m_HoleFlags = 0;
  ResetExplosionEffect("Explosion");
}

float BlackholeRound::GetReach() const { return Tuning().detection * m_Size; }

uint32_t BlackholeRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (IsActive()) {
    // Opening and pulling are separate branches, so the first pull comes on the update after the
    // opening. A round that has touched water does not open.
    if (!IsOpen() && IsAtRest() && !HasFlag(kWaterHit)) {
      OpenHole();
    } else if (IsOpen()) {
      Pull();
    }
    const XVector3 at{m_Position.x, m_Position.y, m_Position.z - 1.0f};
    if (m_HoleEffect) m_HoleEffect->SetPosition(at);
    if (m_EndEffect) m_EndEffect->SetPosition(at);
  } else if (!IsPaused()) {
    Deactivate();
  }
  return 20;
}

void BlackholeRound::OpenHole() {
  m_HoleFlags |= kHoleOpen;
  RestartHoleEffect(m_HoleEffect.Get(), m_Position);
  m_Health = Tuning().health;
  // Damage gathered during the flight is dropped, so the hole starts with its full health.
  m_PendingDamage = 0;
  // The flight's activity ends here. Pull adds one again for as long as it really draws something
  // in.
  RemoveActivity();
  if (!HasFlag(kSimulated)) {
    if (m_HoleSound) m_HoleSound->Play();
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscRelease);
  }
  // Without gravity or velocity the hole stays where the round came to rest.
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  // Clears every one of the low 16 collision bits that is not in kKeptCollisionFlags. If the kept
  // bits were 0x0003, the mask would be 0xFFFC.
  RemoveCollisionFlags(~kKeptCollisionFlags & 0xFFFFu);
}

int32_t BlackholeRound::FindCapture(const CollidableEntity* entity) const {
  // Free slots hold a null entity, so a null argument must not be compared: it would match the
  // first free slot.
  for (uint32_t i = 0; i < kCaptures; ++i)
    if (entity && m_Captures[i].entity == entity) return static_cast<int32_t>(i);
  return -1;
}

// Pull passes over any result above zero, so kSkip has to stay positive while kPull and
// kPullByRope must not be. A null entity is skipped too, which lets Pull use the pointer without a
// test of its own.
int32_t BlackholeRound::ClassifyEntity(CollidableEntity* entity) const {
  if (!entity) return kSkip;
  const bool simulated = HasFlag(kSimulated);
  switch (entity->GetCollisionType()) {
    case CollisionRecord::kTypeVunk: {
      const Vunk* vunk = dynamic_cast<const Vunk*>(entity);
      if (!vunk) return kPull;
      if (vunk->GetState() == Vunk::kStateKamikaze) return kSkip;
      return vunk->GetState() == Vunk::kStateNinjaRope ? kPullByRope : kPull;
    }
    case CollisionRecord::kTypeRound: {
      const Round* round = dynamic_cast<const Round*>(entity);
      if (!round) return kPull;
      // Open holes do not draw each other in. A real hole also ignores simulated rounds, while a
      // simulated hole acts on real and simulated ones alike.
      if (const BlackholeRound* other = dynamic_cast<const BlackholeRound*>(round))
        return (!simulated && other->HasFlag(kSimulated)) || other->IsOpen() ? kSkip : kPull;
      if (dynamic_cast<const KamikazeRound*>(round)) return kSkip;
      return !simulated && round->HasFlag(kSimulated) ? kSkip : kPull;
    }
    case CollisionRecord::kTypeCrate: {
      const Crate* crate = dynamic_cast<const Crate*>(entity);
      return crate && (crate->IsHidden() || crate->IsRemoving()) ? kSkip : kPull;
    }
    case CollisionRecord::kTypePhantomVunk:
      // Phantom creatures feel only a simulated hole; a real one passes them over.
      return simulated ? kPull : kSkip;
    default:
      return kPull;
  }
}

void BlackholeRound::Pull() {
  const HoleTuning t = Tuning();
  // Whatever lies within the inner radius is swallowed before the division by the distance further
  // down. Keeping this radius above zero therefore keeps that divisor above zero as well.
  if (t.inner < 0.00001f) return;
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return;
  const float reach = t.detection * m_Size;
  uint32_t count = 0;
  CollidableEntity** found = collisions->FindEntitiesInRadius(m_Position, this, count, kPullExclusion, reach);
  // The shared list is overwritten by the next query: the entities are taken first.
  std::vector<CollidableEntity*> inReach;
  if (found) inReach.assign(found, found + count);
  bool pulling = false;
  for (CollidableEntity* entity : inReach) {
    const int32_t kind = ClassifyEntity(entity);
    if (kind > 0) continue;
    const XVector3& at = entity->GetPosition();
    const XVector3 d{m_Position.x - at.x, m_Position.y - at.y, m_Position.z - at.z};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist <= t.inner) {
      Swallow(entity);
      continue;
    }
    // A known entity reuses its slot. Capturing it a second time would store its already shrunken
    // scale as the original one.
    int32_t entry = FindCapture(entity);
    if (entry < 0 && entity->GetCollisionType() != CollisionRecord::kTypePhantomVunk) {
      // Past the tenth it is pulled but never shrunk.
      for (uint32_t i = 0; i < kCaptures && entry < 0; ++i)
        if (!m_Captures[i].entity) {
          m_Captures[i] = Capture{entity, entity->m_Scale};
          entry = static_cast<int32_t>(i);
        }
    }
    // The direction is normalised, so the speed equals the pull strength at any distance. With an
    // offset of (3, 4, 0), a distance of 5 and a pull of 30, the velocity is (18, 24, 0).
    const XVector3 v{d.x / dist * t.pull, d.y / dist * t.pull, d.z / dist * t.pull};
    const bool strong = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > kPullingSpeed;
    pulling = pulling || strong;
    if (kind == kPullByRope) {
      // ClassifyEntity returns kPullByRope only after its own cast to Vunk succeeded, so the
      // static cast holds.
      Vunk* vunk = static_cast<Vunk*>(entity);
      if (strong) {
        vunk->SetFlagsB(vunk->GetFlagsB() | Vunk::kFlagBBlackHole);
        vunk->SetNearestBlackHole(this);
      }
      vunk->SetVelocity(v.x, v.y, v.z);
      // A creature on the rope is shown at its original size, even if it had begun to shrink
      // before it took the rope.
      if (entry >= 0) vunk->m_Scale = m_Captures[entry].scale;
    } else {
      entity->SetVelocity(v.x, v.y, v.z);
      entity->RemoveCollisionFlags(~kKeptCollisionFlags & 0xFFFFu);
      if (entry >= 0) {
        // The factor applies to the stored scale, not the current one, so the shrinking does not
        // build up over updates. At 8.5 units with a reach of 17 the entity has half its size; the
        // cap keeps one beyond the reach from growing.
        const float k = dist / reach < 1.0f ? dist / reach : 1.0f;
        const XVector3& s = m_Captures[entry].scale;
        entity->m_Scale = XVector3{s.x * k, s.y * k, s.z * k};
      }
    }
  }
  // The activity is added only when none is held and removed only when one is, so repeated updates
  // do not stack them.
  if (pulling && GetActivityId() == ActivityMan::kNoActivity)
    AddActivity();
  else if (!pulling && GetActivityId() != ActivityMan::kNoActivity)
    RemoveActivity();
}

void BlackholeRound::Swallow(CollidableEntity* entity) {
  switch (entity->GetCollisionType()) {
    case CollisionRecord::kTypeVunk:
      if (Vunk* vunk = dynamic_cast<Vunk*>(entity)) {
        vunk->SwallowByBlackHole();
        const VunkMan* vunks = VunkMan::GetInstance();
        BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
        // If the creature whose turn it is disappears before or during its hot seat, the turn is
        // passed on, as it can no longer play it.
        if (logic && vunks && vunks->GetCurrentVunk() == vunk &&
            (logic->GetMainState() == BaseTurnLogic::kStatePreTurn || logic->GetMainState() == BaseTurnLogic::kStateHotSeat))
          logic->PassTurnOn();
      }
      break;
    case CollisionRecord::kTypeRound:
    case CollisionRecord::kTypeMine:
    case CollisionRecord::kTypeConcreteDonkey:
    case CollisionRecord::kTypeElectromagnet:
      // Rounds are ended through Finish, not Detonate.
      if (Round* round = dynamic_cast<Round*>(entity)) round->Finish();
      break;
    case CollisionRecord::kTypeCrate:
    case CollisionRecord::kTypeBarrel:
      if (Crate* crate = dynamic_cast<Crate*>(entity)) {
        if (CrateMan* crates = CrateMan::GetInstance()) crates->RemoveCrate(crate->GetKind(), crate->GetPoolIndex());
        crate->SetShrink(kSwallowedShrink);
      }
      break;
    case CollisionRecord::kTypeGravestone:
      if (Gravestone* stone = dynamic_cast<Gravestone*>(entity)) stone->Hide();
      break;
    case CollisionRecord::kTypeSentryGun:
      if (SentryGun* gun = dynamic_cast<SentryGun*>(entity)) gun->Remove();
      break;
    case CollisionRecord::kTypeFlame:
      if (Flame* flame = dynamic_cast<Flame*>(entity)) flame->Extinguish();
      break;
    default:
      break;
  }
  // The original scale is given back to swallowed entities as well, and the slot becomes free for
  // another one.
  if (const int32_t entry = FindCapture(entity); entry >= 0) {
    entity->m_Scale = m_Captures[entry].scale;
    m_Captures[entry] = Capture{};
  }
}

void BlackholeRound::ReleaseCaptures() {
  // What it drew in and did not swallow keeps its own size once the hole is gone.
  for (Capture& c : m_Captures) {
    if (c.entity) c.entity->m_Scale = c.scale;
    c = Capture{};
  }
}

void BlackholeRound::Collapse(bool simulated) {
  m_HoleFlags &= ~kHoleOpen;
  SetActive(false);
  if (m_HoleEffect) m_HoleEffect->Stop(false, false);
  if (m_EndEffect) {
    if (m_EndEffect->GetFlags() & BaseParticleEffect::kFlagStarted) m_EndEffect->Stop(false, false);
    m_EndEffect->SetPosition(m_Position);
  }
  if (!simulated) {
    if (m_HoleSound) m_HoleSound->Stop();
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscRelease);
  }
  ReleaseCaptures();
  Deactivate();
}

void BlackholeRound::Finish() {
  // The round's finish makes a simulated round an ordinary one: the collapse is told what it was.
  const bool simulated = HasFlag(kSimulated);
  ProjectileRound::Finish();
  Collapse(simulated);
  // Comes last, so no activity remains after Finish. GrowForTurn relies on this order and adds its
  // own only afterwards.
  RemoveActivity();
}

void BlackholeRound::Detonate() {
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
  Collapse(HasFlag(kSimulated));
}

void BlackholeRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  // A simulated round stops at the base handling; a real one is halted and finished at once, so it
  // never opens under water.
  if (HasFlag(kSimulated)) return;
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 0.5f;
  Finish();
}

// Deliberately empty: blasts and pushes do not move this round, whether in flight or open.
void BlackholeRound::ApplyImpulse(const XVector3&) {}

void BlackholeRound::GrowForTurn() {
  if (IsOpen()) {
    const HoleTuning t = Tuning();
    // Launched in turn 4 with a growth of 1, the hole has size 3 in turn 6. With 3 turns allowed
    // it survives an elapsed count of 3 and finishes at 4, in turn 8. Without a turn logic the
    // count stays 0.
    const uint32_t elapsed = BaseTurnLogic::GetInstance() ? TurnCounter() - m_LaunchTurn : 0;
    m_Size = static_cast<float>(elapsed + 1) * t.growth;
    if (elapsed > static_cast<uint32_t>(t.turns)) {
      Finish();
      // The turn logic waits for it until it has shown the collapse.
      AddActivity();
    }
  }
  // Set for rounds that are not open as well.
  m_Processed = 1;
}

bool BlackholeRound::IsInReach(const XVector3& point) const {
  const HoleTuning t = Tuning();
  const float dx = point.x - m_Position.x, dy = point.y - m_Position.y, dz = point.z - m_Position.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) <= t.inner) return true;
  return t.pull > kPullingSpeed;
}

void BlackholeRound::PostRestoreSnapshot() {
  // The running effect is not among the fields saved below, so an open hole starts it again at the
  // restored position.
  if (m_MainMesh && IsActive() && IsOpen()) RestartHoleEffect(m_HoleEffect.Get(), m_Position);
  Round::PostRestoreSnapshot();
}

uint32_t BlackholeRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  // Four fields of four bytes precede the projectile's block, and RestoreFrom reads them in the
  // same order.
  w.U32(m_LaunchTime);
  w.U32(m_LaunchTurn);
  w.F32(m_Size);
  w.U32(m_HoleFlags);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BlackholeRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t launchTime = r.U32();
  const uint32_t launchTurn = r.U32();
  const float size = r.F32();
  const uint32_t flags = r.U32();
  // Checked before the base class restores anything, so a refused block leaves the whole round
  // untouched. A size that is not finite would spoil the reach and every shrink factor.
  if (!r.Ok() || !std::isfinite(size)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BlackholeRound: snapshot refused: size factor not finite\n");
    return 0;
  }
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_LaunchTime = launchTime;
  m_LaunchTurn = launchTurn;
  m_Size = size;
  m_HoleFlags = flags;
  return kBlockSize + base;
}

void BlackholeRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Steps over the hole's own fields; only the projectile's part is compared.
  ProjectileRound::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void BlackholeRound::CustomSnapshot() {}
void BlackholeRound::CustomRestore() {}
uint32_t BlackholeRound::GetDataSize() { return kDataSize; }

// --- The creature's black hole ----------------------------------------------------------------------

void Vunk::SetNearestBlackHole(const BlackholeRound* hole) {
  const BlackholeRound* current = static_cast<const BlackholeRound*>(m_NearestBlackHole);
  // Distances matter only while both holes are active. Otherwise the new value replaces the old
  // one, and a null argument clears it.
  if (current && hole && current->IsActive() && hole->IsActive()) {
    const auto distance2 = [&](const BlackholeRound* h) {
      const XVector3& p = h->GetPosition();
      const float dx = p.x - m_Position.x, dy = p.y - m_Position.y, dz = p.z - m_Position.z;
      return dx * dx + dy * dy + dz * dz;
    };
    // Squared distances give the same order without a root. A current hole 3 units away (9) stays
    // against a new one at 4 (16), and a tie also keeps the current one.
    if (distance2(current) <= distance2(hole)) return;
  }
  m_NearestBlackHole = hole;
}
