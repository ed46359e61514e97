/*
 * Carries one pooled round from launch back to its parking place. ResetRound arms it from the
 * weapon's record, LogicUpdate moves it and watches its timers, and a contact arrives in
 * OnCollision, which places the round and may call Detonate and then Finish. The flag word steers
 * this path: kSimulated turns an explosion into a score instead of real damage, and kSubround
 * picks which half of the weapon record applies. SetWeapon must come before a launch, which looks
 * the record up by weapon id, and SetTestShotRecord after it, because the launch clears that
 * pointer.
 */
#include "VunksVUD/Weapons/Round.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Round, "Round", CLSID_Round, &g_VunksVUDUnit, 0);
XEntityClass Round::s_Class(&s_Round_Record, CollidableEntity::StaticClass(), &ZelFactory<Round>);

namespace {

// The collision flags of a flying round (everything but the flames' and the tokens' bits).
constexpr uint32_t kRoundCollisionFlags = 0xDFFB;
// A record's two half extents for a circle of radius r.
constexpr float kHalfExtent = 0.70710677f;
constexpr uint32_t kMiscSplash = 51;
constexpr uint32_t kMiscSplish = 52;
constexpr const char* kSimulatedSuffix = " (simulated)";

// The firer is taken to be the Vunk whose turn it is. Null when there is no manager, so callers
// test the result.
Vunk* CurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

// An index outside the class table, kNoClass or a negative one for instance, must not reach
// GetClassParam; it scales by 1.
float VunkScale(int32_t classIndex) {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  return classes && classIndex >= 0 && classIndex < static_cast<int32_t>(WeaponData::kNumClasses)
             ? classes->GetClassParam(VunkClassMan::kVunkScale, static_cast<uint32_t>(classIndex))
             : 1.0f;
}

// The length test comes first so that the pointer into the name cannot start before its first
// character.
bool EndsWithSuffix(const XString& name) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(kSimulatedSuffix));
  return name.GetLength() >= n && std::strcmp(name.c_str() + name.GetLength() - n, kSimulatedSuffix) == 0;
}

// Truncates toward zero: 2.5 s gives 2500, while 0.0004 s gives 0, which the callers take as no
// fuse.
uint32_t FuseMs(float seconds) { return static_cast<uint32_t>(static_cast<int32_t>(seconds * 1000.0f)); }

// BlockOf returns a reference, so a round without a weapon record needs an object that outlives
// the call.
const WeaponData::RoundData_t kNoBlock{};

}  // namespace

Round::Round()
    : m_TestShot(nullptr),
      m_SilentExplosion(0),
      m_InitialScale{1.0f, 1.0f, 1.0f},
      m_Params(nullptr),
      m_WeaponId(-1),
      m_ClassIndex(kNoClass),
      m_LaunchPosition{0.0f, 0.0f, 0.0f},
      m_FuseTime(0),
      m_DetonationTime(0),
      m_ExplosionEffectEnd(0),
      m_ActivityId(ActivityMan::kNoActivity),
      m_TicksOutsideFirer(0),
      m_FloorLevel(0.0f),
      m_Frozen(0),
      m_Flags(0),
      m_SubclassState(0) {
  // The cache must be true for its first key. The bits 0 are the heading 0.0, so TrailSinCos would
  // take the stored pair as a hit, and without this call its cosine would be 0 instead of 1.
  XMath::SinCos(m_TrailSin, m_TrailCos, std::bit_cast<float>(m_TrailAngleBits));
}

Round::~Round() = default;

uint32_t Round::GetUpdateType() { return 6; }

// Always yields a usable block, so callers may read it without testing m_Params first.
const WeaponData::RoundData_t& Round::BlockOf(bool subround) const {
  if (!m_Params) return kNoBlock;
  return subround ? m_Params->Subround : m_Params->Round;
}

const WeaponData::RoundData_t& Round::GetBlock() const { return BlockOf(HasFlag(kSubround)); }

// --- Set-up -----------------------------------------------------------------------------------

void Round::Initialize() {
  CollidableEntity::Initialize();
  // Drops each flag but kSimDone and switches the fuse display on: 0x61 becomes 0x40 | 0x80 =
  // 0xC0.
  m_Flags = (m_Flags & kSimDone) | kShowFuseTimer;
  m_ExplosionEffectEnd = 0;
  m_TicksOutsideFirer = 0;
  m_LaunchPosition = XVector3{0.0f, 0.0f, 0.0f};
  m_FuseTime = 0;
  m_ActivityId = ActivityMan::kNoActivity;
  m_FloorLevel = 0.0f;
  m_Frozen = 0;
  m_WeaponId = -1;
  m_ClassIndex = kNoClass;
  m_Params = nullptr;
  // No mesh is loaded yet. ResetRound loads the one that the launch needs, and Finish unloads it.
  m_MainMesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "round mesh", "Round"));
  m_SubroundMesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "sub-round mesh", "Round"));
  m_ExplosionEffect = static_cast<BaseParticleEffect*>(
      TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "explosion effect", "Round"));
  m_TrailEffect =
      static_cast<BaseParticleEffect*>(TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "trail", "Round"));

  // The extents are placeholders, as a launch overwrites them with the block's radius.
  CollisionRecord record;
  record.type = 0xFFFFFFFFu;
  record.halfWidth = record.halfHeight = kHalfExtent;  // radius 1
  RegisterCollision(record);
  SetCollisionType(CollisionRecord::kTypeRound);
  AddCollisionFlags(kRoundCollisionFlags);
  // Collision off, parked and at rest is the pooled state; Finish and ResetPhysics leave the round
  // in the same one.
  SetCollisionEnabled(false);
  SetPosition(true, kParked, kParked);
  SetAtRest(true);
  SetFlightSound(nullptr);
  // Kept so that each launch can start from the unscaled size, whatever a flight did to m_Scale.
  m_InitialScale = m_Scale;
}

void Round::SetWeapon(int32_t weaponId) {
  m_WeaponId = weaponId;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // The firer's class is not known before the launch, so the class 0 record stands in until
  // ResetRound fetches the right one.
  m_Params = weapons ? weapons->GetWeaponParams(weaponId, 0) : nullptr;
}

// Passing the sound already held changes nothing. A different one, or null, first takes the old
// sound out of the task tree if it is still there.
void Round::SetFlightSound(BaseSound* sound) {
  if (m_FlightSound && m_FlightSound.Get() != sound) {
    if (TaskMan* man = TaskMan::GetInstance())
      if (m_FlightSound->IsInTree()) man->RemoveChild(this, m_FlightSound.Get());
  }
  m_FlightSound = sound;
}

void Round::SetPoolName(int32_t index) {
  // The name comes from the weapon record, so SetWeapon has to run first; without a record the old
  // name stays.
  if (!m_Params) return;
  if (index == -1)
    m_Name = m_Params->Resources.sName;
  else
    m_Name.Format("%s %d", m_Params->Resources.sName.c_str(), index);
}

void Round::CleanUp() {
  // Goes back before the base class cleans up, or the turn could go on waiting for a round that is
  // gone.
  RemoveActivity();
  CollidableEntity::CleanUp();
}

// --- Activities ---------------------------------------------------------------------------------

void Round::AddActivity() {
  // The round has room for one id. Adding a second activity without giving back the first would
  // lose the first id, and nothing could remove it later.
  RemoveActivity();
  if (ActivityMan* activities = ActivityMan::GetInstance()) {
    m_ActivityId = activities->AddActivity("Weapon round: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
  }
}

void Round::RemoveActivity() {
  // Whatever id the manager gave (a refused one too) goes back once.
  if (m_ActivityId != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_ActivityId);
  m_ActivityId = ActivityMan::kNoActivity;
}

void Round::SetActive(bool on) {
  m_Flags = on ? (m_Flags | kActive) : (m_Flags & ~kActive);
  // Switching off leaves the shared mark alone, because another round may still be on.
  if (on) s_SwitchedOn = true;
}

void Round::Freeze() {
  // A round that something else has paused is not marked frozen, so a later Unfreeze does not wake
  // it.
  if (IsPaused()) return;
  Deactivate();
  m_Frozen = 1;
}

void Round::Unfreeze() {
  if (!m_Frozen) return;
  Activate();
  m_Frozen = 0;
}

// --- Launch ------------------------------------------------------------------------------------

void Round::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) {
  // A mesh left from an earlier shot goes first; this launch may need none, as a simulated one
  // does.
  if (m_MainMesh && m_MainMesh->IsLoaded()) m_MainMesh->UnloadMesh();
  WeaponMan* weapons = WeaponMan::GetInstance();
  m_ClassIndex = classIndex;
  // Looked up again for this class, replacing the class 0 record from SetWeapon or the one of the
  // last firer.
  m_Params = weapons ? weapons->GetWeaponParams(m_WeaponId, classIndex) : nullptr;
  if (weapons) weapons->HideFuseCounter();
  Activate();

  m_LaunchPosition = start;
  SetRotation(XVector3{0.0f, 0.0f, 0.0f}, true, false);
  SetPosition(true, start.x, start.y);
  // The caller sets kSimulated before launching. The flag clearing further down leaves it and
  // kTrailOn as they are.
  const bool simulated = HasFlag(kSimulated);
  if (!simulated) {
    AddActivity();
    // A sub-round holds an activity of its own but does not take the current-round slot, which
    // belongs to the main round.
    if (!isSubround && weapons) weapons->SetCurrentRound(this);
    if (m_FlightSound) {
      m_FlightSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
      m_FlightSound->Play();
    }
  }

  m_Flags &= ~(kIgnoreFirer | kSubround | kWaterHit);
  if (ignoreFirer) m_Flags |= kIgnoreFirer;
  if (isSubround) m_Flags |= kSubround;
  m_Flags |= kActive;
  // kActive is set here without SetActive, so the shared mark has to be raised by hand.
  s_SwitchedOn = true;
  m_TicksOutsideFirer = 0;
  // Drops the record of an earlier test. A test shot must be given its record after this call, or
  // ScoreTestExplosion returns without scoring.
  m_TestShot = nullptr;

  SetCollisionEnabled(true);
  SetAtRest(false);
  AddCollisionFlags(kRoundCollisionFlags);
  if (m_Params) m_MagnetFactor = m_Params->fAffectedByMagnets;

  const WeaponData::RoundData_t& block = BlockOf(isSubround);
  uint32_t fuseMs = FuseMs(block.fFuseTime);
  const int32_t playerFuse = weapons ? weapons->GetPlayerFuse() : 0;
  // A weapon with a player fuse (grenade, cluster and banana bombs) burns the fuse the player
  // chose instead of its record's.
  if (!isSubround && m_Params && m_Params->bPlayerFuse != 0 && playerFuse != 0)
    fuseMs = static_cast<uint32_t>(playerFuse) * 1000u;
  // An absolute game time, with 0 kept for no fuse: launched at 10000 with a player fuse of 3, the
  // round expires at 13000.
  m_FuseTime = fuseMs > 0 ? now + fuseMs : 0;

  BaseMesh* mesh = isSubround ? m_SubroundMesh.Get() : m_MainMesh.Get();
  const XString* meshName =
      m_Params ? (isSubround ? &m_Params->Resources.sSubroundMesh : &m_Params->Resources.sRoundMesh) : nullptr;
  // A simulated round, or one whose record names no mesh, has kMeshShown cleared, and
  // GraphicUpdate and Finish then leave the meshes alone.
  if (mesh && meshName && !meshName->IsEmpty() && !simulated) {
    m_Flags |= kMeshShown;
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    mesh->SetScale(VunkScale(classIndex));
  } else {
    m_Flags &= ~kMeshShown;
  }
  if (!isSubround && HasFlag(kTrailOn) && !simulated && m_TrailEffect) {
    m_TrailEffect->SetCurrentTime(now);
    m_TrailEffect->Start(true, false);
  }
  float radius = block.fCollisionRadius;
  if (!isSubround && m_WeaponId == kWeaponBazooka) {
    // The computer player's bazooka round is easier to land.
    const Vunk* firer = CurrentVunk();
    // A block radius of 0.5 becomes 2.5 here. The larger value goes into the collision record
    // only; the block is shared and stays as it is.
    if (firer && firer->IsCPUControlled()) radius *= 5.0f;
  }
  if (CollisionRecord* record = GetCollisionRecord()) {
    record->radius = radius;
    // Half the side of the square inside the circle: radius 5 gives about 3.54.
    record->halfWidth = record->halfHeight = radius * kHalfExtent;
  }
  m_Mass = block.fMass;
  m_Restitution = block.fRestitution;

  if (simulated) {
    // Tested first, so that launching a round that already carries the suffix does not add it
    // twice.
    if (!EndsWithSuffix(m_Name)) m_Name.Append(kSimulatedSuffix);
    // Finish sets this flag at the end of a test flight; clearing it here marks the new flight as
    // still under way.
    m_Flags &= ~kSimDone;
  }

  m_PhysicsFlags &= ~kFlagDynamic;
  if (m_Params) {
    m_GravityFactor = m_Params->fGravityFactor;
    m_Drag = m_Params->fAirResistance;
    float wind = m_Params->fWindFactor;
    if (CardsMan* cards = CardsMan::GetInstance())
      wind = cards->ApplyWeaponWindFactorMod(static_cast<uint32_t>(m_WeaponId), wind);
    m_WindFactor = wind;
  }
  if (simulated)
    m_PhysicsFlags &= ~kFlagBubbles;
  else
    m_PhysicsFlags |= kFlagBubbles;

  // A time left from an earlier shot would already be past and would set the round off on its
  // first tick.
  m_DetonationTime = 0;
  m_ExplosionEffectEnd = 0;
  m_Scale = m_InitialScale;
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t Round::LogicUpdate(uint32_t timeMs) {
  // The tick moves the round, then checks its timers and floor, then updates what follows it, and
  // last puts a spent round to sleep. Each stage tests IsActive anew, because the one before it
  // may have finished the round.
  CollisionMan* collisions = CollisionMan::GetInstance();
  // The firer is looked up only for a round that ignores it. The physics step between here and
  // the clearance count moves bodies but never changes whose turn it is, so a round that starts
  // ignoring its firer during the step finds the same Vunk below.
  Vunk* firer = HasFlag(kIgnoreFirer) ? CurrentVunk() : nullptr;
  if (IsAtRest()) {
    // A round at rest (one waiting for its fuse) collides with nothing this tick: it ignores no
    // one.
    StepAtRest(collisions);
  } else {
    // Has to precede the base update, which does the moving, so that the step already passes over
    // the firer.
    if (HasFlag(kIgnoreFirer) && collisions) collisions->SetIgnoredEntity(firer);
    CollidableEntity::LogicUpdate(timeMs);
  }
  if (!IsActive() && m_FlightSound && m_FlightSound->IsPlaying()) m_FlightSound->Stop();

  if (IsActive()) {
    if (HasFlag(kIgnoreFirer)) {
      if (!firer) firer = CurrentVunk();
      // Clear of the firer on two ticks (not necessarily in a row): it collides with it again.
      bool clear = true;
      if (firer) {
        const float dx = firer->m_Position.x - m_Position.x, dy = firer->m_Position.y - m_Position.y,
                    dz = firer->m_Position.z - m_Position.z;
        // With radii 4 and 1 the reach is 5. A round 3 across and 4 up from the firer is at 25 >=
        // 25, so just touching counts as clear.
        const float reach = firer->GetBodyRadius() + GetBlock().fCollisionRadius;
        clear = dx * dx + dy * dy + dz * dz >= reach * reach;
      }
      // The count is not reset by a tick spent inside the firer. With no firer to be found, the
      // tick counts as clear.
      if (clear && ++m_TicksOutsideFirer >= 2) m_Flags &= ~kIgnoreFirer;
    }
    // FuseExpired is virtual and may finish the round, which is why the detonation test below asks
    // IsActive again.
    if (m_FuseTime != 0 && m_FuseTime <= timeMs) FuseExpired(timeMs);
    if (IsActive() && m_DetonationTime != 0 && m_DetonationTime <= timeMs) {
      // Detonate needs the round where it is, so it runs before Finish parks it.
      Detonate();
      Finish();
      return 20;
    }
    // Falling below the floor ends the flight without an explosion.
    if (IsActive() && m_FloorLevel > m_Position.y) Finish();
  }
  // What follows a flying round; a round that finished above is parked and has none.
  if (IsActive()) {
    if (HasFlag(kTrailOn) && m_TrailEffect) {
      float s = 0.0f, c = 0.0f;
      TrailSinCos(m_Rotation.z, s, c);
      // The trail sits 2 units from the centre along the heading: heading 0 moves it 2 in x, a
      // quarter turn 2 in y.
      m_TrailEffect->SetPosition(XVector3{m_Position.x + 2.0f * c, m_Position.y + 2.0f * s, m_Position.z});
    }
    WeaponMan* weapons =
        HasFlag(kShowFuseTimer) && !HasFlag(kSubround) && !HasFlag(kSimulated) ? WeaponMan::GetInstance() : nullptr;
    if (weapons && m_WeaponId != kWeaponKamikaze && m_WeaponId != kWeaponBuffaloOfLies &&
        m_WeaponId != kWeaponNapalmStrike && m_Params && FuseMs(m_Params->Round.fFuseTime) > 0 && m_FuseTime != 0) {
      // Counts started seconds: 2500 ms left shows 3, and exactly 1000 ms shows 2. The subtraction
      // is unsigned, so an expired fuse must be 0 by now, as the base FuseExpired makes it; an
      // override has to clear or move the time too.
      int32_t shown = static_cast<int32_t>((m_FuseTime - timeMs) / 1000 + 1);
      if (shown > 99) shown = 99;
      weapons->SetFuseCounterValue(shown);
      weapons->SetFuseCounterPosition(XVector3{m_Position.x, m_Position.y + 10.0f, m_Position.z});
      weapons->ShowFuseCounter();
    }
    const WaterMan* water = WaterMan::GetInstance();
    // The flag limits the water hit to one per launch, though the round may stay below the surface
    // for many ticks.
    if (water && water->GetWaterLevel() > m_Position.y && !HasFlag(kWaterHit)) {
      m_Flags |= kWaterHit;
      HitWater(water->GetWaterLevel());
    }
  }

  // A finished round keeps ticking until its explosion effect is over. A mine is not put to sleep
  // here.
  if (!IsActive() && m_Params && m_WeaponId != kWeaponMine && !IsPaused()) {
    if (HasFlag(kSimulated)) {
      Deactivate();
    } else if (m_ExplosionEffectEnd != 0 && m_ExplosionEffectEnd < timeMs) {
      // An effect started at 10000 has its end at 12000, so the first tick after that stops it and
      // the round sleeps.
      if (m_ExplosionEffect) m_ExplosionEffect->Stop(true, true);
      Deactivate();
    } else if (m_FloorLevel > m_Position.y && m_ExplosionEffectEnd == 0) {
      // The case of a round that ended without an effect. Parked at -999 it lies below a floor of
      // 0, so it sleeps at once.
      Deactivate();
    }
  }
  return 20;
}

void Round::TrailSinCos(float angle, float& sine, float& cosine) {
  // Compares bits, not values: a hit is exact, and 0.0 against -0.0 costs just one more
  // calculation.
  const uint32_t bits = std::bit_cast<uint32_t>(angle);
  if (bits != m_TrailAngleBits) {
    XMath::SinCos(m_TrailSin, m_TrailCos, angle);
    m_TrailAngleBits = bits;
  }
  sine = m_TrailSin;
  cosine = m_TrailCos;
}

uint32_t Round::GraphicUpdate(uint32_t) {
  if (!HasFlag(kMeshShown)) return 0;
  BaseMesh* mesh = HasFlag(kSubround) ? m_SubroundMesh.Get() : m_MainMesh.Get();
  // The flag alone is not enough, since Finish unloads the mesh and leaves kMeshShown set.
  XMeshInstance* instance = mesh && mesh->IsLoaded() ? mesh->GetMeshInstance() : nullptr;
  if (!instance) return 0;
  const float s = VunkScale(m_ClassIndex);
  instance->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
  instance->SetOrientation(m_Rotation.x, m_Rotation.y, m_Rotation.z, false);
  instance->SetScale(m_Scale.x * s, m_Scale.y * s, m_Scale.z * s, false);
  return 0;
}

void Round::UpdateRotation() {
  // Mode 0 holds the round upright, 2 rolls it and 3 points it along its flight. Other modes keep
  // the present rotation.
  const int32_t mode = GetBlock().iOrientationMode;
  XVector3 rotation = mode == 0 ? XVector3{0.0f, 0.0f, 0.0f} : m_Rotation;
  const XVector3& v = m_Velocity;
  // Below a speed of about 0.00001 the direction means nothing, so the rotation is left as chosen
  // above.
  if (v.x * v.x + v.y * v.y + v.z * v.z > 1e-10f) {
    if (mode == 3) {
      // Heading 0 is flight toward negative x: velocity (-1, 0) gives 0 and (0, 1) gives minus a
      // quarter turn.
      rotation = XVector3{0.0f, 0.0f, -std::atan2(v.y, -v.x)};
    } else if (mode == 2) {
      // Rolls with the distance travelled this tick.
      const float dx = m_Position.x - m_PreviousPosition.x, dy = m_Position.y - m_PreviousPosition.y,
                  dz = m_Position.z - m_PreviousPosition.z;
      // Comes to about 0.188 radians for each unit travelled.
      const float s = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.5f * 18.849556f * 0.02f;
      constexpr float kPi = 3.14159265f;
      if (v.x > 0.0f) {
        rotation.z -= s;
        // Keeps the angle within one turn: -3.1 less 0.188 is -3.288, which becomes about 2.995.
        // One correction is enough while a tick's move stays under some 33 units.
        if (rotation.z <= -kPi) rotation.z += 2.0f * kPi;
      } else {
        rotation.z += s;
        if (rotation.z >= kPi) rotation.z -= 2.0f * kPi;
      }
    }
  }
  SetRotation(rotation, true, false);
}

// --- Collisions -------------------------------------------------------------------------------

template <class Touches>
bool Round::StepUntil(const XVector3& step, uint32_t n, Touches&& touches) {
  // The start itself is not tested. From x = 0 with a step of 0.25 and a touch at 0.75, the round
  // is left at 0.5, the last clear place; without a touch it returns to the start.
  const float x0 = m_Position.x, y0 = m_Position.y;
  float x = x0, y = y0;
  for (uint32_t i = 0; i < n; ++i) {
    x += step.x;
    y += step.y;
    SetPosition(true, x, y);
    if (touches()) {
      SetPosition(true, x - step.x, y - step.y);
      return true;
    }
  }
  SetPosition(true, x0, y0);
  return false;
}

void Round::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // Has to come first: otherwise a round that explodes on impact would go off on its own firer at
  // launch.
  if (HasFlag(kIgnoreFirer) && other && other == CurrentVunk()) return;
  CollisionRecord* own = GetCollisionRecord();
  if (other) {
    // Forward along the velocity in quarter units, up to the contact.
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    const CollisionRecord* theirs = other->GetCollisionRecord();
    // Guards the division by length, and both records are needed for the touch test.
    if (length > 0.00001f && own && theirs) {
      const XVector3 step{velocity.x / length * 0.25f, velocity.y / length * 0.25f, 0.0f};
      // A length of 3 gives 12 steps of 0.25, so the search reaches 3 units ahead.
      StepUntil(step, static_cast<uint32_t>(std::ceil(4.0f * length)),
                [&] { return CollisionMan::SpheresTouch(*own, *theirs); });
    }
  } else if (CollisionMan* collisions = CollisionMan::GetInstance()) {
    // Forward along this tick's move one land pixel at a time, up to the land.
    const BaseLandscape* land = CollisionMan::GetLand();
    if (land && own) {
      // The smaller pixel side is used, so that a step does not jump over a pixel on either axis.
      const float c = land->GetWorldPerPixelX() < land->GetWorldPerPixelY() ? land->GetWorldPerPixelX()
                                                                            : land->GetWorldPerPixelY();
      const XVector3 d{velocity.x * kStep, velocity.y * kStep, 0.0f};
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      // A move of 2.3 with pixels of 0.5 gives n = 4, and the 5 steps tried cover 2.5, past the
      // end of the move. A move shorter than one pixel leaves the round where it is.
      const uint32_t n = c > 0.0f ? static_cast<uint32_t>(length / c) : 0;
      if (n >= 1) {
        const XVector3 step{d.x / length * c, d.y / length * c, 0.0f};
        StepUntil(step, n + 1, [&] {
          XVector3 contact, at;
          return collisions->SweepLand(*own, XVector3{0.0f, 0.0f, 0.0f}, contact, at);
        });
      }
    }
  }
  // With another impact mode the round is placed at the contact and stays in play.
  if (m_Params && GetBlock().iImpactMode == kImpactExplodes) {
    // The order matters: Finish parks the round, drops the test record and clears kSimulated, all
    // of which Explode still reads.
    Detonate();
    Finish();
  }
}

// --- Fuse, detonation, explosion -----------------------------------------------------------------

void Round::FuseExpired(uint32_t) { m_FuseTime = 0; }

void Round::Detonate() {
  Explode();
  // A test shot stays invisible and silent.
  if (!HasFlag(kSimulated)) StartExplosionEffect(true);
}

ExplosionData Round::MakeExplosionData() const {
  const WeaponData::RoundData_t& block = GetBlock();
  ExplosionData r;
  r.fOuterRadiusDamage = block.fOuterRadiusDamage;
  r.fInnerRadiusDamage = block.fInnerRadiusDamage;
  r.fMaxDamage = block.fMaxDamage;
  r.fMinDamage = block.fMinDamage;
  r.fOuterRadiusPush = block.fOuterRadiusPush;
  r.fInnerRadiusPush = block.fInnerRadiusPush;
  r.fMaxPush = block.fMaxPush;
  r.fMinPush = block.fMinPush;
  r.fRadiusLandscapeCut = block.fRadiusLandscapeCut;
  // Where the round was at the start of this physics step, not where the contact put it.
  r.fPosX = m_PreviousPosition.x;
  r.fPosY = m_PreviousPosition.y;
  // For these two weapons the pushes of main round and sub-round are added to form the limit: 30
  // and 20 allow 50. Other weapons keep the field's default.
  if (m_Params && (m_WeaponId == kWeaponClusterBomb || m_WeaponId == kWeaponBananaBomb))
    r.fPushSpeedLimit = m_Params->Round.fMaxPush + m_Params->Subround.fMaxPush;
  r.iMaxDamageCap = m_Params ? m_Params->iMaxDamageCap : 0;
  // The same for a sub-round; Explode passes the distinction to the cards separately.
  r.eSource = SourceRound;
  return r;
}

void Round::Explode() {
  ExplosionData record = MakeExplosionData();
  const eExplosionSource told = HasFlag(kSubround) ? SourceSubround : SourceRound;
  const uint32_t weapon = static_cast<uint32_t>(m_WeaponId);
  CardsMan* cards = CardsMan::GetInstance();
  // Done before the simulated branch, so a test shot is scored with the same card changes as a
  // real one.
  if (cards) cards->ApplyExplosionDataMod(&record, told, weapon);
  if (HasFlag(kSimulated)) {
    ScoreTestExplosion(record);
    return;
  }
  if (ExplosionMan* explosions = ExplosionMan::GetInstance()) explosions->AddExplosion(&record, this);
  // Without a weapon record the explosion still happens, but there is no fire count to read.
  if (!m_Params) return;
  // Sub-rounds burn with their weapon's round values too.
  uint32_t fires = static_cast<uint32_t>(m_Params->Round.iNumFires);
  if (cards) fires = cards->ApplyNumFlamesMod(fires, told, weapon);
  if (fires != 0)
    if (WeaponMan* weapons = WeaponMan::GetInstance()) {
      // A record with lifespan 0 gets 3 instead.
      const uint8_t lifespan = m_Params->Round.bFireLifespan != 0 ? m_Params->Round.bFireLifespan : 3;
      // The flames take over a fifth of the round's velocity: 10 becomes 2.
      weapons->SpawnFlames(fires, m_Position, XVector3{m_Velocity.x * 0.2f, m_Velocity.y * 0.2f, m_Velocity.z * 0.2f},
                           lifespan);
    }
}

void Round::ScoreTestExplosion(const ExplosionData& record) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!m_TestShot || !collisions) return;
  // An outer damage radius of 20 still searches 50 units, while 80 searches 80.
  const float reach = record.fOuterRadiusDamage > 50.0f ? record.fOuterRadiusDamage : 50.0f;
  uint32_t count = 0;
  CollidableEntity** found =
      collisions->FindEntitiesInRadius(XVector3{record.fPosX, record.fPosY, 0.0f}, this, count, 0, reach);
  for (uint32_t i = 0; i < count; ++i) {
    CollidableEntity* entity = found[i];
    const CollisionRecord* r = entity->GetCollisionRecord();
    // Measured at the centre of the collision shape, which may be offset from the entity's
    // position.
    const float x = entity->m_Position.x + (r ? r->offset.x : 0.0f);
    const float y = entity->m_Position.y + (r ? r->offset.y : 0.0f);
    float damage = 0.0f;
    XVector3 push{0.0f, 0.0f, 0.0f};
    // A false return means out of reach, so whatever was written to the output is replaced by
    // zero.
    if (!ExplosionMan::GetDamageAtPoint(x, y, &record, damage)) damage = 0.0f;
    if (!ExplosionMan::GetPushAtPoint(x, y, &record, push)) push = XVector3{0.0f, 0.0f, 0.0f};
    if (!m_TestShot->AddHit(entity, push, damage)) break;
  }
}

void Round::StartExplosionEffect(bool playSound) {
  if (m_ExplosionEffect) {
    // An effect still playing from an earlier shot is cut off, so that it can start again at the
    // new place.
    if (m_ExplosionEffect->IsActive()) m_ExplosionEffect->Stop(true, true);
    m_ExplosionEffect->SetPosition(m_Position);
    m_ExplosionEffect->Start(true, false);
  }
  // Set even without an effect object; it is what keeps LogicUpdate from putting the round to
  // sleep for the next two seconds.
  m_ExplosionEffectEnd = TaskMan::CurrentGameTime() + 2000;
  if (playSound && m_SilentExplosion == 0)
    if (ExplosionMan* explosions = ExplosionMan::GetInstance()) explosions->PlayExplosionSound();
}

void Round::ResetExplosionEffect(const char* name) {
  if (HasFlag(kSimulated) || !m_ExplosionEffect) return;
  if (m_ExplosionEffect->GetFlags() & BaseParticleEffect::kFlagStarted) m_ExplosionEffect->Stop(true, true);
  m_ExplosionEffect->Initialize();
  m_ExplosionEffect->SetEffect(name);
}

bool Round::IsExplosionEffectActive() const {
  const NetworkMan* net = NetworkMan::GetInstance();
  // While kFlagGameRunning is set, or without a network manager, the answer is false even if the
  // effect is playing.
  if (!net || net->IsFlagSet(NetworkMan::kFlagGameRunning)) return false;
  return m_ExplosionEffect && m_ExplosionEffect->IsActive();
}

// --- Water, simulation, finishing --------------------------------------------------------------

void Round::HitWater(float) {
  // Leaves before the random draw, so a test flight neither splashes nor uses up a random number.
  if (HasFlag(kSimulated)) return;
  const uint32_t sound = ZelRandRange(2, "Round::HitWater -- Sound") == 0 ? kMiscSplash : kMiscSplish;
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(sound);
  if (WaterMan* water = WaterMan::GetInstance()) water->AddSplash(m_Position);
}

// The base round has no simulated flight of its own and reports itself finished on the first step.
bool Round::SimulationUpdate(uint32_t) { return true; }
void Round::SetRandSeed(uint32_t) {}
void Round::EndTurn() {}

void Round::Finish() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons) weapons->HideFuseCounter();
  RemoveActivity();
  // Cleared early, so that code called from here on already sees the round as inactive.
  m_Flags &= ~kActive;
  if (HasFlag(kMeshShown)) {
    BaseMesh* mesh = HasFlag(kSubround) ? m_SubroundMesh.Get() : m_MainMesh.Get();
    if (mesh) {
      mesh->StopAnimation(false);
      mesh->UnloadMesh();
    }
  }
  if (HasFlag(kTrailOn) && m_TrailEffect) {
    m_TrailEffect->SetPosition(XVector3{0.0f, 0.0f, 0.0f});
    if (!HasFlag(kSimulated)) m_TrailEffect->Stop(false, false);
  }
  if (HasFlag(kSimulated)) {
    m_Flags |= kSimDone;
    // Must be read before the round is parked below, or the test shot would end at -999.
    if (m_TestShot) m_TestShot->endPosition = m_Position;
    m_TestShot = nullptr;
    // Cleared only now, because the trail and the branch above depend on it.
    m_Flags &= ~kSimulated;
    // The entity is an ordinary round again, named as before.
    if (EndsWithSuffix(m_Name)) m_Name.Truncate(m_Name.GetLength() - static_cast<uint32_t>(std::strlen(kSimulatedSuffix)));
  } else {
    if (weapons) {
      if (m_WeaponId != kWeaponMine)
        if (Weapon* held = weapons->GetCurrentWeapon()) held->OnRoundFinished();
      // Another round may have taken the slot since, and that one must stay.
      if (!HasFlag(kSubround) && weapons->GetCurrentRound() == this) weapons->SetCurrentRound(nullptr);
    }
    if (m_FlightSound && m_FlightSound->IsPlaying()) m_FlightSound->Stop();
  }
  SetCollisionEnabled(false);
  SetPosition(true, kParked, kParked);
  SetAtRest(true);
  // The effect's end time is deliberately not touched: LogicUpdate needs it to let the explosion
  // play out.
  m_DetonationTime = 0;
}

void Round::ResetPhysics() {
  // The weapon id and record survive the reset, so the round can be launched again without
  // SetWeapon.
  CollidableEntity::ResetPhysics();
  m_ExplosionEffectEnd = 0;
  m_TicksOutsideFirer = 0;
  m_LaunchPosition = XVector3{0.0f, 0.0f, 0.0f};
  m_FuseTime = 0;
  // A pending activity goes back before its id is forgotten: the turn would wait for it.
  RemoveActivity();
  m_FloorLevel = 0.0f;
  m_Frozen = 0;
  SetCollisionEnabled(false);
  SetPosition(true, kParked, kParked);
  SetAtRest(true);
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t Round::SnapshotTo(uint8_t* out) {
  // The writes must keep the order and sizes that RestoreFrom reads. They add up to 52 bytes,
  // kBlockSize, which is where the base block has to begin.
  SnapshotWriter w(out);
  w.I32(m_WeaponId);
  w.I32(m_ClassIndex);
  w.F32(m_LaunchPosition.x);
  w.F32(m_LaunchPosition.y);
  w.F32(m_LaunchPosition.z);
  w.U32(m_FuseTime);
  w.U32(m_DetonationTime);
  w.U32(m_ExplosionEffectEnd);
  w.I32(m_ActivityId);
  w.U8(m_TicksOutsideFirer);
  // Padding is written as zeros, so that equal states give equal bytes.
  w.Zeros(3);
  w.F32(m_FloorLevel);
  w.U8(m_Frozen);
  w.Zeros(3);
  w.U32(m_Flags);
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t Round::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // Read into locals first, so that a refused block leaves the round as it was.
  const int32_t weapon = r.I32();
  const int32_t cls = r.I32();
  // The braces matter: they guarantee that the three reads run left to right, which a call with
  // parentheses would not.
  const XVector3 launch{r.F32(), r.F32(), r.F32()};
  const uint32_t fuse = r.U32(), detonation = r.U32(), effectEnd = r.U32();
  const int32_t activity = r.I32();
  const uint8_t ticks = r.U8();
  r.Skip(3);
  const float floor = r.F32();
  const uint8_t frozen = r.U8();
  r.Skip(3);
  const uint32_t flags = r.U32();
  if (!r.Ok() || weapon < -1 || weapon >= static_cast<int32_t>(kNumWeaponIds) || cls < 0 || cls > kNoClass) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Round: snapshot refused: weapon %d, class %d\n", weapon, cls);
    return 0;
  }
  const uint32_t base = CollidableEntity::RestoreFrom(in + kBlockSize);
  // The base class may refuse its part as well; the round's own fields are still untouched then.
  if (base == 0) return 0;
  m_WeaponId = weapon;
  m_ClassIndex = cls;
  m_LaunchPosition = launch;
  m_FuseTime = fuse;
  m_DetonationTime = detonation;
  m_ExplosionEffectEnd = effectEnd;
  m_ActivityId = activity;
  m_TicksOutsideFirer = ticks;
  m_FloorLevel = floor;
  m_Frozen = frozen;
  m_Flags = flags;
  // The flags are assigned directly, so the shared mark has to follow by hand here too.
  if (flags & kActive) s_SwitchedOn = true;
  return kBlockSize + base;
}

void Round::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  CollidableEntity::CompareSnapshot(blockA + kDataSize, blockB + kDataSize);
}

void Round::PostRestoreSnapshot() {
  // The visible mesh gets its own restore from the task tree, like every child task.
  if (m_WeaponId != -1 && m_ClassIndex != kNoClass)
    if (const WeaponMan* weapons = WeaponMan::GetInstance()) m_Params = weapons->GetWeaponParams(m_WeaponId, m_ClassIndex);
  // Stopped even when the restored round is in flight, since the sound's state is not in the
  // round's block.
  if (m_FlightSound) m_FlightSound->Stop();
}

void Round::CustomSnapshot() {}
void Round::CustomRestore() {}
uint32_t Round::GetDataSize() { return kDataSize; }
