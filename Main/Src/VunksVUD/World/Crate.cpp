/*
 * Takes a pooled crate or barrel from set-up to disappearance. Initialize builds the mesh task,
 * collision body and impact sound and leaves the body inactive; InitType then activates and fills
 * it, and PlaceAt or Drop puts it into the level. From there LogicUpdate drives the state: it ends
 * the landing, applies damage, triggers Explode and shrinks a crate being removed until Vanish
 * hides it. The state lives in the flags, which are mirrored in the manager's slot, and in the
 * landing activity, which Drop opens and which has to be closed again when the crate rests,
 * vanishes or is cleaned up.
 */
#include "VunksVUD/World/Crate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Crate, "Crate", CLSID_Crate, &g_VunksVUDUnit, 0);
XEntityClass Crate::s_Class(&s_Crate_Record, CollidableEntity::StaticClass(), &ZelFactory<Crate>);

namespace {

// "crateimpact", "crateimpact_02", "crateimpact_03" and "oildrumimpact" of the "Misc" set.
constexpr uint32_t kCrateImpacts[3] = {11, 132, 133};
constexpr uint32_t kBarrelImpact = 40;
// A landing this hard (vertical speed before and after) sounds.
constexpr float kImpactSpeed = 10.0f;
// Flames of an exploding crate or barrel: count and life span.
constexpr uint32_t kCrateFlames = 2, kCrateFlameLife = 2;
constexpr uint32_t kBarrelFlames = 5, kBarrelFlameLife = 3;
constexpr float kExplosionLift = 2.75f;

}  // namespace

Crate::Crate(uint32_t kind)
    : m_PoolIndex(0),
      m_LandingActivity(ActivityMan::kNoActivity),
      m_Kind(kind),
      m_Contents(0),
      m_Amount(0),
      m_RemovalStart(0),
      m_Shrink(1.0f),
      m_FirstUpdate(0),
      m_TypeScale(kMeshScale),
      m_TargetGround(0.0f),
      m_ImpactSoundOn(0),
      m_LockLook(kLookUndecided),
      m_Flags(0) {}

// Zeroes the manager's copy of the flags, so that its slot does not go on showing a destroyed
// crate as in use.
Crate::~Crate() {
  if (m_Owner) m_Owner->NoteCrateFlags(m_OwnerKind, m_OwnerSlot, 0);
}

void Crate::SetOwner(CrateMan* owner, uint32_t kind, uint32_t slot) {
  // The old slot is cleared before the new one is filled, so two slots never hold this crate's
  // flags together. A null owner just detaches the crate.
  if (m_Owner) m_Owner->NoteCrateFlags(m_OwnerKind, m_OwnerSlot, 0);
  m_Owner = owner;
  m_OwnerKind = kind;
  m_OwnerSlot = slot;
  if (m_Owner) m_Owner->NoteCrateFlags(kind, slot, m_Flags);
}

void Crate::SetFlags(uint32_t flags) {
  m_Flags = flags;
  if (m_Owner) m_Owner->NoteCrateFlags(m_OwnerKind, m_OwnerSlot, flags);
}

const char* Crate::GetMeshName(uint32_t kind) {
  switch (kind) {
    case kUtility:
      return "Utility";
    case kHealth:
      return "Health";
    case kBarrel:
      return "Barrel";
    default:
      return "Crate";
  }
}

XString Crate::ContentsLine(const char* key, const char* token, uint32_t quantity, int32_t item) {
  TextMan* texts = TextMan::GetInstance();
  char digits[16];
  // Sixteen characters are ample: the largest 32-bit count, 4294967295, takes ten and a
  // terminator.
  std::snprintf(digits, sizeof digits, "%u", quantity);
  // Without a text manager the keys themselves stand in for the texts, and the tokens are still
  // replaced.
  const XString text = texts ? texts->GetText(key) : XString(key);
  const XString name = texts ? texts->GetText(GetWeaponTextKey(item)) : XString(GetWeaponTextKey(item));
  return TextMan::ReplaceToken(TextMan::ReplaceToken(text.c_str(), "Quantity", digits).c_str(), token, name.c_str());
}

const char* Crate::GetIdleAnimation(uint32_t kind) { return kind == kBarrel ? "PlayBarrel" : "CrateBob"; }

uint32_t Crate::GetUpdateType() { return 6; }
void Crate::CustomSnapshot() {}
void Crate::CustomRestore() {}
uint32_t Crate::GetDataSize() { return kDataSize; }

void Crate::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  CollidableEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

// --- Set-up ----------------------------------------------------------------------------------------

void Crate::Initialize() {
  CollidableEntity::Initialize();
  // The flags start at zero, so the new crate is neither in use nor typed. The body is deactivated
  // below and stays so until InitType activates it.
  SetFlags(0);
  m_RemovalStart = 0;
  m_Shrink = 1.0f;
  m_FirstUpdate = 0;
  m_LandingActivity = ActivityMan::kNoActivity;
  m_LockLook = kLookUndecided;
  m_ImpactSoundOn = 0;
  m_Mesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "crate mesh", "Crate"));
  // Only the name is set here; the mesh is loaded by InitType and unloaded by Vanish, so crates
  // waiting in the pool hold no loaded mesh.
  if (m_Mesh) m_Mesh->SetMeshName(GetMeshName(m_Kind));
  CollidableEntity::Deactivate();

  const bool barrel = m_Kind == kBarrel;
  CollisionRecord record;
  record.type = barrel ? CollisionRecord::kTypeBarrel : CollisionRecord::kTypeCrate;
  record.flags = CollisionRecord::kCollideLand;
  record.offset = XVector3{0.0f, barrel ? 0.0f : 5.5f, 0.0f};
  record.halfWidth = 3.6f;
  record.halfHeight = barrel ? 6.7f : 3.2f;
  RegisterCollision(record);
  SetCollisionType(record.type);
  m_PhysicsFlags |= kFlagUpright;

  // The impact sound is presentation only, but its index is part of the crate's sound in every
  // snapshot: it follows from the crate's entity id, so that one match gives the same snapshots
  // in every run (the C library's generator, which other libraries of the process draw from
  // too, did not).
  uint32_t sound = kBarrelImpact;
  // An entity id of 7, for example, gives 7 % 3 = 1 and so sound 132.
  if (!barrel) sound = kCrateImpacts[m_EntityId.id % 3];
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* created = nullptr;
  BaseSound::Create(&created, sound, audio ? audio->FindBank("Misc") : 0, false, this);
  m_ImpactSound.Attach(created);
  if (created) created->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
}

void Crate::CleanUp() {
  if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_LandingActivity);
  m_LandingActivity = ActivityMan::kNoActivity;
  CollidableEntity::CleanUp();
}

void Crate::StartIdle(const char* tag) {
  // The random number is drawn before the mesh is tested, so a crate without a mesh uses up as
  // many draws as one with it. The phase is a share of the clip: 0.25 starts it a quarter of the
  // way through, which keeps crates from bobbing in step.
  const float phase = ZelRandFloat(tag);
  if (!m_Mesh) return;
  const int32_t clip = m_Mesh->FindAnimation(GetIdleAnimation(m_Kind));
  m_Mesh->PlayAnimation(clip, true, 1.0f, m_Mesh->GetAnimationLength(clip) * phase);
}

void Crate::InitType(int32_t contents, uint32_t amount) {
  m_RemovalStart = 0;
  m_Shrink = 1.0f;
  m_FirstUpdate = 0;
  // A reused slot may still carry these two flags from its last removal; left set, they would keep
  // the crate undrawn or start it shrinking again. The in-use flag is not touched here: it is set
  // through SetInUse.
  SetFlags(m_Flags & ~(kFlagHidden | kFlagRemoving));
  m_LockLook = kLookUndecided;
  CollidableEntity::Activate();
  // The mesh has to be loaded before StartIdle, which looks up the clip and its length on it.
  if (m_Mesh) m_Mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  SetFlags(m_Flags | kFlagTyped);
  StartIdle("Crate::InitType -- fRandAnimStart 2");
  if (XMeshInstance* mesh = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr) mesh->SetOrientation(0.0f, 0.0f, 0.0f, false);
  m_LandingActivity = ActivityMan::kNoActivity;
  AddCollisionFlags(kCollideAll);
  // A single point of health, so the first damage brings it to zero and LogicUpdate explodes the
  // crate.
  m_Health = 1;
  m_TypeScale = kMeshScale;
  m_Restitution = 0.5f;
  m_Friction = m_Kind == kBarrel ? 0.2f : 1.0f;
  m_PhysicsFlags |= kFlagUpright;
  m_Mass = 10.0f;
  m_Contents = contents;
  m_Amount = amount;
}

// --- Placing and dropping -----------------------------------------------------------------------------

// A crate is placed or dropped as it comes out of the pool: the spot where its slot last stood
// (the one its collision record still holds) has nothing of it, and its waking there must not
// wake the crates around that spot. So it wakes on its own first, and its move then wakes nothing.
void Crate::WakeIntoPlace(float x, float y) {
  // The qualified call bypasses Crate::SetAtRest, whose override would wake the neighbours of the
  // old spot.
  CollidableEntity::SetAtRest(false);
  SetPosition(true, x, y);
}

void Crate::PlaceAt(float x, float y, bool atRest) {
  WakeIntoPlace(x, y);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 1.0f;
  // The body's own version again: placing a crate, at rest or awake, does not disturb the others.
  CollidableEntity::SetAtRest(atRest);
  SetFlags(m_Flags & ~kFlagParachute);
  m_ImpactSoundOn = 0;
}

void Crate::Drop(float x, float targetGround, float startY) {
  WakeIntoPlace(x, startY);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = kParachuteGravity;
  // WakeIntoPlace has already woken the crate, so the override normally sees no change from rest
  // to awake here and wakes no neighbours.
  SetAtRest(false);
  m_Friction = 1.0f;
  m_TargetGround = targetGround;
  SetFlags(m_Flags | kFlagParachute);
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kSoundParachuteOpen);
  ActivityMan* activities = ActivityMan::GetInstance();
  // A crate dropped again before its landing has ended keeps the activity it has. A second one
  // would overwrite the only stored handle, and the first could then no longer be removed.
  if (activities && m_LandingActivity == ActivityMan::kNoActivity)
    m_LandingActivity = activities->AddActivity("Crate:" __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
  m_ImpactSoundOn = 1;
}

void Crate::CloseChute() {
  m_GravityFactor = 1.0f;
  // Read before the flag is cleared. Looks that changed under the open chute were recorded without
  // playing their clip, so they are played now, but only if a chute was really open.
  const bool wasOpen = IsParachuteOpen();
  SetFlags(m_Flags & ~kFlagParachute);
  if (wasOpen) ReplayLooks();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kSoundParachuteClose);
}

void Crate::MarkRemoving() {
  SetFlags(m_Flags | kFlagRemoving);
  // The crate is frozen where it is and stops colliding, so it shrinks in place. The removal time
  // is not set here; LogicUpdate stamps it when it next sees the flag.
  CollidableEntity::SetAtRest(true);
  RemoveCollisionFlags(kCollideAll);
}

void Crate::StartRemoving() {
  if (!IsRemoving()) MarkRemoving();
}

void Crate::WakeNeighbours() {
  const CollisionRecord* record = GetCollisionRecord();
  CrateMan* crates = CrateMan::GetInstance();
  // The search is centred on the collision record's world position and uses its radius, so it
  // depends on the record still describing the spot being left.
  if (record && crates) crates->WakeCratesNear(record->worldPos, record->radius);
}

void Crate::Vanish(uint32_t keepMask) {
  // A crate that goes before it has come to rest (blown up and knocked awake in its fall) is
  // updated no more: the landing it held ends here, or the match would wait on it for ever.
  if (m_LandingActivity != ActivityMan::kNoActivity) {
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_LandingActivity);
    m_LandingActivity = ActivityMan::kNoActivity;
  }
  if (m_Mesh) m_Mesh->UnloadMesh();
  // The mask names the flags that survive; hidden is then set whatever the mask says.
  SetFlags((m_Flags & keepMask) | kFlagHidden);
  CollidableEntity::Deactivate();
  // Crates that were resting against this one have lost their support and must be simulated again.
  WakeNeighbours();
}

// Clears the six lowest bits, in use among them: flags of 0x39 become 0x04, hidden alone.
void Crate::Hide() { Vanish(~0x3Fu); }

void Crate::Remove() {
  Hide();
  SetInUse(false);
}

void Crate::PlayAnimByName(const char* name, bool loop, float startTime) {
  if (m_Mesh) m_Mesh->PlayAnimation(m_Mesh->FindAnimation(name), loop, 1.0f, startTime);
}

// --- The tick ----------------------------------------------------------------------------------------

uint32_t Crate::LogicUpdate(uint32_t timeMs) {
  CollidableEntity::LogicUpdate(timeMs);
  // Runs before the in-use test, so crates waiting in the pool keep their lock look up to date
  // too.
  UpdateLockState();
  if (!IsInUse()) return 20;
  // Zero means "not yet" both here and in the removal start, so each time is stamped once.
  if (m_FirstUpdate == 0) m_FirstUpdate = timeMs;
  // Coming to rest ends the landing: the activity is given back, the bob starts at a random phase
  // and the friction drops from the drop's 1.0 to 0.2. With the handle cleared, later ticks at
  // rest skip all this.
  if (IsAtRest()) {
    if (m_LandingActivity != ActivityMan::kNoActivity) {
      if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_LandingActivity);
      m_LandingActivity = ActivityMan::kNoActivity;
      StartIdle("Crate::LogicUpdate -- fRandAnimStart 1");
      m_Friction = 0.2f;
    }
  } else if (m_Velocity.y > 0.0f) {
    // Moving upwards means the crate has bounced or been thrown, so the parachute's reduced
    // gravity no longer applies.
    m_GravityFactor = 1.0f;
  }
  ApplyPendingDamage();
  // One point of damage is enough.
  if (m_Health == 0 && m_RemovalStart == 0) Explode();
  // Explode marks the crate as removing, so an explosion just above gets its removal time in this
  // same tick. Once that is non-zero, neither the health test nor the water test below sets the
  // crate off again.
  if (IsRemoving()) {
    if (m_RemovalStart == 0) m_RemovalStart = timeMs;
    // The shrink falls by a fifth a tick: after eight ticks it is about 0.168, after nine about
    // 0.134, which is below 0.15, and the crate vanishes.
    m_Shrink *= kShrinkRate;
    // "In use" and the parachute stay for the manager, which frees the slot.
    if (m_Shrink < kShrinkGone) Vanish(~0x2Cu);
  }
  // This comes after the removal step, so a crate set off by water begins to shrink on the next
  // update, which stamps the removal time before it gets back here.
  const WaterMan* water = WaterMan::GetInstance();
  if (water && m_Position.y < water->GetWaterLevel() && m_RemovalStart == 0) Explode();
  return 20;
}

uint32_t Crate::GraphicUpdate(uint32_t) {
  if (!IsInUse() || IsHidden() || !m_Mesh) return 0;
  XMeshInstance* mesh = m_Mesh->GetMeshInstance();
  if (!mesh) return 0;
  // A barrel is drawn one unit below its body's position.
  mesh->SetPosition(m_Position.x, m_Kind == kBarrel ? m_Position.y - 1.0f : m_Position.y, m_Position.z, false);
  // The shrink multiplies the mesh scale: at 0.8 the crate is drawn at 3.2 instead of 4, times its
  // own scale on each axis.
  const float s = m_Shrink * m_TypeScale;
  mesh->SetScale(s * m_Scale.x, s * m_Scale.y, s * m_Scale.z, false);
  return 0;
}

void Crate::OnCollision(CollidableEntity*, const XVector3& velocity) {
  // The argument is the velocity before the hit and m_Velocity the one after. Falling at 15 and
  // rebounding at 12 sounds; rebounding at 8 does not. Drop switches the sound on and PlaceAt
  // switches it off.
  if (m_Velocity.y > kImpactSpeed && velocity.y < -kImpactSpeed && m_ImpactSoundOn && m_ImpactSound &&
      !m_ImpactSound->IsPlaying())
    m_ImpactSound->Play();
  // Barrels keep the velocity the collision gave them. For the other kinds the whole speed is
  // turned upwards, so (3, 4, 0) becomes (0, 5, 0) and the crate does not drift sideways.
  if (m_Kind == kBarrel) return;
  const float speed = std::sqrt(m_Velocity.x * m_Velocity.x + m_Velocity.y * m_Velocity.y + m_Velocity.z * m_Velocity.z);
  m_Velocity = XVector3{0.0f, speed, 0.0f};
}

void Crate::SetAtRest(bool rest) {
  const bool wasAtRest = IsAtRest();
  CollidableEntity::SetAtRest(rest);
  // Only a real change from rest to awake spreads. Crates already awake pass nothing on, so
  // neighbours waking one another come to an end.
  if (wasAtRest && !IsAtRest()) WakeNeighbours();
}

// --- Looks ---------------------------------------------------------------------------------------------

void Crate::ShowLook(uint32_t& look, uint32_t value, const char* clip) {
  // UpdateLockState calls this every tick; without this test the clip would restart each time and
  // never get past its beginning.
  if (look == value) return;
  look = value;
  // While the chute is open its clips own the mesh; the look is shown when it closes.
  if (!IsParachuteOpen()) PlayAnimByName(clip, false, 0.0f);
}

void Crate::ReplayLooks() {
  // The undecided look (2) fails the test, so nothing is played before the first decision.
  if (m_LockLook <= kLookLocked) PlayAnimByName(m_LockLook == kLookUnlocked ? "SetUnlocked" : "SetLocked", false, 0.0f);
}

void Crate::UpdateLockState() {
  if (m_Kind == kBarrel) return;
  // Collecting is allowed unless the cards say otherwise, so without a card manager the crate
  // shows as unlocked.
  bool canCollect = true;
  if (CardsMan* cards = CardsMan::GetInstance()) canCollect = cards->ApplyCanCollectCratesMod(canCollect);
  if (canCollect)
    ShowLook(m_LockLook, kLookUnlocked, "SetUnlocked");
  else
    ShowLook(m_LockLook, kLookLocked, "SetLocked");
}

void Crate::RestoreLook(uint32_t look, const char* first, const char* second) {
  if (look > 1 || !m_Mesh) return;
  m_Mesh->PostRestoreSnapshot();
  // The mesh's clip and clock are part of the game and come back with it; a clip started here
  // would replace the bob or chute clip the crate had and make the match play on differently.
  // With no clip running, the look's last frame is shown on the instance only.
  if (m_Mesh->GetCurrentAnimation() == BaseMesh::kNoClip) m_Mesh->ShowClipEnd(m_Mesh->FindAnimation(look == 0 ? first : second));
}

void Crate::PostRestoreSnapshot() { RestoreLook(m_LockLook, "SetUnlocked", "SetLocked"); }

// --- The explosion ---------------------------------------------------------------------------------------

void Crate::Explode() {
  const bool barrel = m_Kind == kBarrel;
  ExplosionData record;
  record.fPosX = m_Position.x;
  // The blast is centred above the crate's position, at 102.75 for a crate at height 100, while
  // the flames below start from the position itself.
  record.fPosY = m_Position.y + kExplosionLift;
  record.fOuterRadiusDamage = 20.0f;
  // Larger than the outer radius: every body within 20 takes the full damage.
  record.fInnerRadiusDamage = barrel ? 40.0f : 25.0f;
  record.fMaxDamage = barrel ? 40.0f : 25.0f;
  record.fMinDamage = 1.0f;
  record.fOuterRadiusPush = 40.0f;
  record.fInnerRadiusPush = 12.0f;
  record.fMaxPush = 130.0f;
  record.fMinPush = 5.0f;
  record.fRadiusLandscapeCut = 24.0f;
  record.eSource = SourceGeneric;

  const eExplosionSource source = barrel ? SourceBarrel : SourceCrate;
  CardsMan* cards = CardsMan::GetInstance();
  uint32_t flames = barrel ? kBarrelFlames : kCrateFlames;
  // The cards may change the number of flames, starting from 2 for a crate or 5 for a barrel.
  if (cards) flames = cards->ApplyNumFlamesMod(flames, source, 0);
  if (WeaponMan* weapons = WeaponMan::GetInstance())
    weapons->SpawnFlames(flames, m_Position, XVector3{0.0f, 0.0f, 0.0f}, barrel ? kBarrelFlameLife : kCrateFlameLife);
  // The cards edit the record in place, so this has to come before the record is handed to the
  // explosion manager.
  if (cards) cards->ApplyExplosionDataMod(&record, source, 0);
  if (ExplosionMan* explosions = ExplosionMan::GetInstance()) explosions->AddExplosion(&record, this);
  // The crate is only marked here; shrinking and hiding are left to LogicUpdate.
  if (!IsRemoving()) MarkRemoving();
}

// --- Snapshot ------------------------------------------------------------------------------------------

uint32_t Crate::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  // Thirteen fields of four bytes make up the 52 of kBlockSize, where RestoreFrom expects the
  // body's block to begin. A field added, dropped or moved here needs the same change there and in
  // that constant.
  w.U32(m_PoolIndex);
  w.I32(m_LandingActivity);
  w.U32(m_Kind);
  w.I32(m_Contents);
  w.U32(m_Amount);
  w.U32(m_RemovalStart);
  w.F32(m_Shrink);
  w.U32(m_FirstUpdate);
  w.F32(m_TypeScale);
  w.F32(m_TargetGround);
  w.U32(m_Flags);
  w.U32(m_ImpactSoundOn);
  w.U32(m_LockLook);
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t Crate::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // Everything is read into locals first, so that a refused block leaves the crate's own fields as
  // they were.
  const uint32_t pool = r.U32();
  const int32_t landing = r.I32();
  const uint32_t kind = r.U32();
  const int32_t contents = r.I32();
  const uint32_t amount = r.U32();
  const uint32_t removalStart = r.U32();
  const float shrink = r.F32();
  const uint32_t firstUpdate = r.U32();
  const float typeScale = r.F32();
  const float targetGround = r.F32();
  const uint32_t flags = r.U32();
  const uint32_t soundOn = r.U32();
  const uint32_t look = r.U32();
  // The kind has to match this crate's own, not merely be a valid one, since the kind is fixed
  // when the crate is constructed and is not restored.
  if (!r.Ok() || kind != m_Kind || pool >= CrateMan::kPerKind || look > kLookUndecided) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Crate: snapshot refused: kind %u, pool index %u, lock look %u\n", kind, pool,
                look);
    return 0;
  }
  // The body is restored before the crate's fields are assigned; if it reads nothing, the crate
  // reports failure with those fields still unchanged.
  const uint32_t body = CollidableEntity::RestoreFrom(in + kBlockSize);
  if (body == 0) return 0;
  m_PoolIndex = pool;
  m_LandingActivity = landing;
  m_Contents = contents;
  m_Amount = amount;
  m_RemovalStart = removalStart;
  m_Shrink = shrink;
  m_FirstUpdate = firstUpdate;
  m_TypeScale = typeScale;
  m_TargetGround = targetGround;
  // Goes through SetFlags so that the manager's copy follows the restored state.
  SetFlags(flags);
  m_ImpactSoundOn = soundOn;
  m_LockLook = look;
  return kBlockSize + body;
}
