/*
 * Keeps a magnet lying in the level with a polarity, a charge, health and the turn it was switched
 * on. A launch and a restore both go through Place, which sets a fresh state; Restore then lays
 * the saved values over it. LogicUpdate takes the damage, follows the change between moving and
 * resting, and ends the charge by turn count. Polarity and health together choose the mesh, and
 * polarity alone chooses the effect, so a change of either has to be shown through ShowMesh or the
 * effect helpers.
 */
#include "VunksVUD/Weapons/ElectromagnetRound.h"

#include <cmath>
#include <numbers>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(ElectromagnetRound, "ElectromagnetRound", CLSID_ElectromagnetRound, &g_VunksVUDUnit, 0);
XEntityClass ElectromagnetRound::s_Class(&s_ElectromagnetRound_Record, Round::StaticClass(),
                                         &ZelFactory<ElectromagnetRound>);

namespace {

constexpr uint32_t kMiscMagnetDrop = 104;
// Collision flags: rounds are met, Vunks, phantom Vunks and mines pass; barrels are met while
// the magnet falls.
constexpr uint32_t kFlagsMet = CollisionRecord::kTypeRound;
constexpr uint32_t kFlagsPassed =
    CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk | CollisionRecord::kTypeMine;
constexpr uint32_t kFlagFalling = CollisionRecord::kTypeBarrel;
// A moving magnet wakes the mines within its field.
constexpr float kWakeReach = 80.0f;
// In the water it sinks slowly.
constexpr float kWaterSlowdown = 0.2f;
constexpr float kWaterGravity = 0.7f;
const XVector3 kEffectDirection{std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f};

uint32_t TurnCounter() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetTurnNumber() : 0;
}

float HealthScale(int32_t classIndex) {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  // A missing manager or a class index out of range gives 1.0, which leaves the health unchanged
  // and the magnet not reinforced.
  if (!classes || classIndex < 0 || classIndex >= static_cast<int32_t>(WeaponData::kNumClasses)) return 1.0f;
  return classes->GetClassParam(VunkClassMan::kElectromagnetHealthScale, static_cast<uint32_t>(classIndex));
}

void StartEffect(BaseParticleEffect* effect, uint32_t clock) {
  if (!effect) return;
  effect->SetCurrentTime(clock);
  effect->Start(true, false);
}

void StopIf(BaseParticleEffect* effect, uint32_t flag) {
  // The caller names the state that matters: the toggle stops a started effect, Finish an armed
  // one. An effect without that flag is left alone.
  if (effect && (effect->GetFlags() & flag)) effect->Stop(false, false);
}

}  // namespace

ElectromagnetRound::ElectromagnetRound()
    : m_MagnetTime(0), m_MagnetTurn(0), m_Polarity(kRed), m_Charge(1.0f), m_Reinforced(0) {}

ElectromagnetRound::~ElectromagnetRound() = default;

void ElectromagnetRound::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponElectromagnet);
  m_Polarity = kRed;
  m_MagnetTime = m_MagnetTurn = 0;
  m_Charge = 1.0f;
  m_Reinforced = 0;
  if (m_MainMesh) m_MainMesh->SetMeshName(GetMeshNameForState());
  m_Attract = MakeEffect(this, "mag_attract", "attract effect");
  m_Repel = MakeEffect(this, "mag_repell", "repel effect");
  m_Idol = MakeEffect(this, "Idol", "reinforced effect");
  for (BaseParticleEffect* e : {m_Attract.Get(), m_Repel.Get(), m_Idol.Get()})
    if (e) e->SetDirection(kEffectDirection);
  SetFlightSound(::MakeMiscSound(this, kMiscMagnetDrop, false).Get());
  // A second instance of the flight sound's entry. StopFlightSound acts on the first and
  // OnCollision plays this one, so ending the flight does not cut off the landing.
  m_DropSound = ::MakeMiscSound(this, kMiscMagnetDrop, false);
  SetCollisionType(CollisionRecord::kTypeElectromagnet);
}

const char* ElectromagnetRound::GetMeshNameForState() const {
  // Low health counts only while the round is active, so an idle round with health left over from
  // earlier use still gets the intact mesh.
  const bool damaged = m_Health <= kDamagedHealth && IsActive();
  if (m_Polarity == kBlue) return damaged ? "MagnetDamagedBlue" : "MagnetBlue";
  return damaged ? "MagnetDamagedRed" : "MagnetRed";
}

BaseParticleEffect* ElectromagnetRound::GetPolarityEffect() const {
  return m_Polarity == kBlue ? m_Repel.Get() : m_Attract.Get();
}

void ElectromagnetRound::ShowMesh() {
  BaseMesh* mesh = m_MainMesh.Get();
  if (!mesh) return;
  // The new name is set while the mesh is unloaded. It is loaded again only if it was loaded
  // before, so a change of state never brings up a mesh that was not there.
  const bool loaded = mesh->IsLoaded();
  if (loaded) mesh->UnloadMesh();
  mesh->SetMeshName(GetMeshNameForState());
  if (loaded) mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
}

// --- Placement ------------------------------------------------------------------------------------

void ElectromagnetRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                    bool isSubround) {
  (void)ignoreFirer;
  (void)isSubround;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const int32_t polarity = weapons && weapons->GetMagnetMode() != 0 ? kBlue : kRed;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  // The scale comes from the current Vunk's class, not from classIndex. Restore, which cannot
  // count on that Vunk, uses the index instead.
  const float scale = current ? HealthScale(static_cast<int32_t>(current->GetClassIndex())) : 1.0f;
  Place(now, start, classIndex, polarity, scale);
}

void ElectromagnetRound::Place(uint32_t now, const XVector3& start, int32_t classIndex, int32_t polarity,
                               float healthScale) {
  m_Polarity = polarity == kBlue ? kBlue : kRed;
  if (m_MainMesh) {
    if (m_MainMesh->IsLoaded()) m_MainMesh->UnloadMesh();
    // The intact name is chosen directly, because m_Health still holds the old value until further
    // down and GetMeshNameForState could pick the damaged mesh.
    m_MainMesh->SetMeshName(m_Polarity == kBlue ? "MagnetBlue" : "MagnetRed");
  }
  Round::ResetRound(now, start, classIndex, false, false);
  // Has to follow the base reset, or a time set there would stand. This class calls for its
  // explosion itself, from LogicUpdate, once the health is gone.
  m_DetonationTime = 0;
  m_MagnetTime = now;
  m_MagnetTurn = TurnCounter();
  AddCollisionFlags(kFlagFalling);
  m_Charge = 1.0f;
  WeaponMan* weapons = WeaponMan::GetInstance();
  const int32_t health = weapons ? weapons->GetTuning().iMagnetHealth : 50;
  // The fraction is cut off: the fallback health 50 with a scale of 1.25 gives 62. Only a scale
  // above 1 marks the magnet as reinforced.
  m_Health = static_cast<int32_t>(static_cast<float>(health) * healthScale);
  m_PendingDamage = 0;
  m_Reinforced = healthScale > 1.0f ? 1 : 0;
  if (m_Reinforced && m_Idol) m_Idol->Start(true, false);
  AddCollisionFlags(kFlagsMet);
  RemoveCollisionFlags(kFlagsPassed);
  const bool simulated = HasFlag(kSimulated);
  // A start at time 0 is passed on as 1, so the effect's clock is never set to 0 here.
  if (!simulated) StartEffect(GetPolarityEffect(), now != 0 ? now : 1);
  // A placed magnet holds no activity while it rests, and no round is in the air for it.
  RemoveActivity();
  // The manager's current round is cleared only if it is this one, so placing a magnet does not
  // drop another round in play.
  if (weapons && weapons->GetCurrentRound() == this) weapons->SetCurrentRound(nullptr);
  if (!simulated && weapons)
    if (Weapon* held = weapons->GetCurrentWeapon()) held->OnRoundFinished();
  ResetExplosionEffect("Explosion");
}

void ElectromagnetRound::Restore(uint32_t time, const XVector3& position, int32_t classIndex, int32_t polarity,
                                 uint32_t turn, float charge, int32_t health) {
  // Place comes first because it resets turn, health and charge; the saved values would be lost if
  // they were set before it.
  Place(time, position, classIndex, polarity, HealthScale(classIndex));
  m_MagnetTurn = turn;
  m_Health = health;
  if (charge > 0.00001f) {
    m_Charge = charge;
  } else {
    // A charge of practically zero means the magnet was already off. SwitchOff also stops the
    // effect that Place has just started.
    SwitchOff();
  }
  // Last, because the choice between intact and damaged mesh needs the restored health.
  ShowMesh();
}

void ElectromagnetRound::StopFlightSound() {
  if (m_FlightSound && m_FlightSound->IsPlaying()) m_FlightSound->Stop();
}

// Changes the value alone; any number other than kBlue becomes red. Mesh and effect stay as they
// are, so RestoreFrom leaves them to PostRestoreSnapshot.
void ElectromagnetRound::SetPolarity(int32_t polarity) { m_Polarity = polarity == kBlue ? kBlue : kRed; }

void ElectromagnetRound::SetReinforced(bool on) {
  m_Reinforced = on ? 1 : 0;
  if (on && m_Idol) m_Idol->Start(true, false);
}

void ElectromagnetRound::Recharge() {
  m_Charge = 1.0f;
  StartEffect(GetPolarityEffect(), TaskMan::CurrentGameTime());
  // Restarts the count of turns, so the magnet gets its full kTurnsOn again. The mines nearby are
  // woken because the field is back.
  m_MagnetTurn = TurnCounter();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->WakePoolNear(WeaponMan::kMinePool, m_Position, kWakeReach);
}

void ElectromagnetRound::TogglePolarity() {
  // The effect is stopped before the polarity flips, since GetPolarityEffect would name the other
  // one afterwards. A magnet that is off changes its colour but starts no effect.
  StopIf(GetPolarityEffect(), BaseParticleEffect::kFlagStarted);
  m_Polarity = m_Polarity == kBlue ? kRed : kBlue;
  if (IsOn()) StartEffect(GetPolarityEffect(), TaskMan::CurrentGameTime());
  ShowMesh();
}

void ElectromagnetRound::SwitchOff() {
  m_Charge = 0.0f;
  // Both effects are stopped whatever the polarity. The reinforced effect goes on, as it does not
  // depend on the charge.
  for (BaseParticleEffect* e : {m_Attract.Get(), m_Repel.Get()})
    if (e) e->Stop(false, false);
}

// --- The tick ------------------------------------------------------------------------------------

uint32_t ElectromagnetRound::LogicUpdate(uint32_t timeMs) {
  Round::LogicUpdate(timeMs);
  // Tested after the base update, which may have ended the round.
  if (!IsActive()) return 20;
  if (!HasFlag(kSimulated)) {
    UpdateRotation();
    if (BaseParticleEffect* e = GetPolarityEffect()) e->SetPosition(m_Position);
    if (m_Idol) m_Idol->SetPosition(m_Position);
  }
  // Damage is taken before the health test, so a deadly hit explodes the magnet in the same tick.
  // The return then skips the rest and charge handling for the finished round.
  ApplyPendingDamage();
  if (m_Health <= 0) {
    Detonate();
    Finish();
    return 20;
  }
  if (IsAtRest()) {
    // A resting magnet gives up its activity and meets mines. Barrels are dropped at the first
    // rest; the moving branch below does not add them again, only Place does.
    RemoveActivity();
    AddCollisionFlags(CollisionRecord::kTypeMine);
    if (GetCollisionFlags() & kFlagFalling) RemoveCollisionFlags(kFlagFalling);
  } else {
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->WakePoolNear(WeaponMan::kMinePool, m_Position, kWakeReach);
    // Asked for only when none is held, so a long slide does not pile up activities.
    if (m_ActivityId == ActivityMan::kNoActivity) AddActivity();
    RemoveCollisionFlags(CollisionRecord::kTypeMine);
  }
  // A magnet switched on in turn 7 goes off once the counter reaches 7 + kTurnsOn. The comparison
  // also catches a counter that has jumped past that turn.
  if (IsOn() && TurnCounter() >= m_MagnetTurn + kTurnsOn) SwitchOff();
  return 20;
}

int32_t ElectromagnetRound::ApplyPendingDamage() {
  const int32_t before = m_Health;
  const int32_t amount = Round::ApplyPendingDamage();
  // True only in the tick where the health crosses the limit, so later hits on a damaged magnet do
  // not load the mesh again.
  if (before > kDamagedHealth && m_Health <= kDamagedHealth && m_MainMesh) {
    m_MainMesh->UnloadMesh();
    m_MainMesh->SetMeshName(m_Polarity == kBlue ? "MagnetDamagedBlue" : "MagnetDamagedRed");
    m_MainMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  }
  return amount;
}

void ElectromagnetRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  Round::OnCollision(other, velocity);
  // Only contact with the land, where other is null, makes the sound. A sound still playing is not
  // started again, so a bouncing magnet does not stutter.
  if (other || HasFlag(kSimulated) || !m_DropSound || m_DropSound->IsPlaying()) return;
  // The contact normal: the land's surface where the magnet met it, up when none is found.
  XVector3 normal{0.0f, 1.0f, 0.0f};
  if (const BaseLandscape* land = CollisionMan::GetLand()) {
    bool failed = false;
    const XVector3 n = land->GetSurfaceNormal(m_Position.x, m_Position.y, velocity.x, velocity.y, &failed);
    if (!failed) normal = n;
  }
  // The dot product is the speed along the normal, negative when moving into the surface. On flat
  // ground a fall of (0, -30, 0) gives -30, while a slide of (30, 0, 0) gives 0 and stays silent.
  if (velocity.x * normal.x + velocity.y * normal.y + velocity.z * normal.z < -kDropSoundSpeed) {
    m_DropSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
    m_DropSound->Play();
  }
}

void ElectromagnetRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  // A velocity of (10, -20) becomes (2, -4); z is kept. The factors below then hold the magnet to
  // weaker gravity and no wind.
  SetVelocity(kWaterSlowdown * m_Velocity.x, kWaterSlowdown * m_Velocity.y, m_Velocity.z);
  m_GravityFactor = kWaterGravity;
  m_WindFactor = 0.0f;
}

void ElectromagnetRound::Finish() {
  Round::Finish();
  for (BaseParticleEffect* e : {m_Attract.Get(), m_Repel.Get(), m_Idol.Get()}) StopIf(e, BaseParticleEffect::kFlagArmed);
}

// --- Snapshot ------------------------------------------------------------------------------------

uint32_t ElectromagnetRound::SnapshotTo(uint8_t* out) {
  // The block is 4 x 4 + 1 + 3 = 20 bytes. RestoreFrom finds the Round block by stepping over
  // kBlockSize, so size and field order must change in both places together.
  SnapshotWriter w(out);
  w.U32(m_MagnetTime);
  w.U32(m_MagnetTurn);
  w.I32(m_Polarity);
  w.F32(m_Charge);
  w.U8(m_Reinforced);
  w.Zeros(3);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t ElectromagnetRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t time = r.U32(), turn = r.U32();
  const int32_t polarity = r.I32();
  const float charge = r.F32();
  const uint8_t reinforced = r.U8();
  if (!r.Ok()) return 0;
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  // Nothing is stored before both parts have been read, so a failed restore leaves the magnet's
  // own fields untouched.
  if (base == 0) return 0;
  m_MagnetTime = time;
  m_MagnetTurn = turn;
  SetPolarity(polarity);
  m_Charge = charge;
  m_Reinforced = reinforced ? 1 : 0;
  return kBlockSize + base;
}

void ElectromagnetRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void ElectromagnetRound::PostRestoreSnapshot() {
  if (m_MainMesh && IsActive()) {
    ShowMesh();
    if (XMeshInstance* i = m_MainMesh->IsLoaded() ? m_MainMesh->GetMeshInstance() : nullptr)
      i->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
    ResetExplosionEffect("Explosion");
    // Only missing effects are made again; those that survived the restore are kept and merely get
    // their direction once more.
    if (!m_Attract) m_Attract = MakeEffect(this, "mag_attract", "attract effect");
    if (!m_Repel) m_Repel = MakeEffect(this, "mag_repell", "repel effect");
    for (BaseParticleEffect* e : {m_Attract.Get(), m_Repel.Get()})
      if (e) e->SetDirection(kEffectDirection);
    BaseParticleEffect* own = GetPolarityEffect();
    if (own && !(own->GetFlags() & BaseParticleEffect::kFlagStarted)) StartEffect(own, TaskMan::CurrentGameTime());
    // Comes after the effect is started, so a magnet whose turns have run out ends up with its
    // effects stopped.
    if (TurnCounter() >= m_MagnetTurn + kTurnsOn) SwitchOff();
    if (m_Reinforced && m_Idol && !(m_Idol->GetFlags() & BaseParticleEffect::kFlagStarted)) m_Idol->Start(true, false);
  }
  Round::PostRestoreSnapshot();
}

void ElectromagnetRound::CustomSnapshot() {}
void ElectromagnetRound::CustomRestore() {}
uint32_t ElectromagnetRound::GetDataSize() { return kDataSize; }
