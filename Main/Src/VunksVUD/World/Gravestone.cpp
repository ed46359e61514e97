/*
 * Carries one pooled gravestone through its cycle: Initialize builds its mesh, collision record
 * and impact sound and parks it, SetGrave or RestoreGrave loads a grave mesh and enables
 * collisions, and Hide unloads the mesh and parks it again. While the stone is shown, LogicUpdate
 * picks the sway clip and detects the fall into water, and OnCollision sounds hard impacts. A
 * parked stone marks itself idle at the end of LogicUpdate, so the methods here that show, wake,
 * push or restore it clear that mark first.
 */
#include "VunksVUD/World/Gravestone.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Gravestone, "Gravestone", CLSID_Gravestone, &g_VunksVUDUnit, 0);
XEntityClass Gravestone::s_Class(&s_Gravestone_Record, CollidableEntity::StaticClass(), &ZelFactory<Gravestone>);

namespace {

constexpr uint32_t kBodyFlag = 0x2;
constexpr float kDepthPerCreature = -0.1f;
constexpr float kMeshScale = 2.0f;
constexpr float kRecordLift = 0.5f;

}  // namespace

Gravestone::Gravestone() : m_Index(0), m_GraveType(0) {}
Gravestone::~Gravestone() = default;

void Gravestone::CustomSnapshot() {}
void Gravestone::CustomRestore() {}
uint32_t Gravestone::GetDataSize() { return kDataSize; }

void Gravestone::Initialize() {
  CollidableEntity::Initialize();
  m_Mesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "grave mesh", "Gravestone"));
  CollisionRecord record;
  record.type = CollisionRecord::kTypeGravestone;
  record.flags = CollisionRecord::kCollideLand;
  record.offset = XVector3{0.0f, kRecordLift, 0.0f};
  RegisterCollision(record);
  SetCollisionType(CollisionRecord::kTypeGravestone);
  m_PhysicsFlags |= kBodyFlag;
  m_Mass = kMass;
  m_Restitution = kRestitution;
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* created = nullptr;
  BaseSound::Create(&created, kSoundImpact, audio ? audio->FindBank("Misc") : 0, false, this);
  m_ImpactSound.Attach(created);
  if (created) created->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  m_Index = m_GraveType = 0;
  Park();
}

// The walk-idle mark is left to the next LogicUpdate, which sets it once IsParkedAndStill holds.
// That test checks the state set here, so the two have to change together or parked stones stay in
// the logic pass.
void Gravestone::Park() {
  SetCollisionEnabled(false);
  SetPosition(true, kParked, kParked);
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetAtRest(true);
}

bool Gravestone::IsMeshLoaded() const { return m_Mesh && m_Mesh->IsLoaded(); }

void Gravestone::ShowGrave(uint32_t graveType, float mass, float restitution) {
  SetWalkIdle(false);
  m_GraveType = graveType;
  if (m_Mesh) {
    XString name;
    name.Format("G%u", graveType + 1);
    m_Mesh->SetMeshName(name.c_str());
    m_Mesh->LoadMesh(kSceneBin);
    m_SwayMesh.clear();  // a new instance: its clips are looked up again
    // The bob lasts until a LogicUpdate finds a sway clip for the wind and plays that instead.
    const int32_t bob = m_Mesh->FindAnimation("GraveBob");
    if (bob >= 0) m_Mesh->PlayAnimation(bob, true, 1.0f, 0.0f);
  }
  m_Mass = mass;
  m_Restitution = restitution;
  SetCollisionEnabled(true);
}

void Gravestone::SetGrave(uint32_t graveType, uint32_t creatureClass) {
  // Without a class manager the stone gets the default mass of 5 and restitution of 0.75.
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  ShowGrave(graveType, classes ? classes->GetClassParam(VunkClassMan::kGraveMass, creatureClass) : kMass,
            classes ? classes->GetClassParam(VunkClassMan::kGraveRestitution, creatureClass) : kRestitution);
}

void Gravestone::RestoreGrave(uint32_t graveType, uint32_t index, float mass, float restitution, float x, float y) {
  ShowGrave(graveType, mass, restitution);
  SetPosition(true, x, y);
  m_Index = index;
  // The stone put back stands still where it was put, as one taken from the pool does: how it
  // was falling or settling before is not part of what is restored, so that it goes on alike on
  // the device that saw it fall and on one that rebuilt the level. Set directly: the level's
  // state is applied with the bodies' own wake-ups held.
  m_Velocity = XVector3{0.0f, 0.0f, 0.0f};
  // LogicUpdate finds a splash by comparing these two positions, so making them equal keeps the
  // move itself from counting as a fall into the water.
  m_PreviousPosition = m_Position;
  m_RestCounter = 0;
  m_PhysicsFlags |= kFlagAtRest;
}

void Gravestone::Hide() {
  if (m_Mesh) m_Mesh->UnloadMesh();
  Park();
}

namespace {
constexpr const char* kSwayNames[] = {"L1", "L2", "L3", "R1", "R2", "R3"};
}  // namespace

uint32_t Gravestone::SwayChoice(float wind) {
  // Four wind bands share three strengths. A wind of -0.6 gives trunc(2.4) = 2, strength 1 and
  // choice 1, "L2"; a wind of 1.0 gives 4, held to 3, so strength 2 and choice 3 + 2 = 5, "R3". No
  // wind counts as the right side: choice 3, "R1".
  static constexpr uint32_t kStrength[4] = {0, 1, 1, 2};
  const int32_t i = std::min(3, static_cast<int32_t>(std::fabs(wind) * 4.0f));
  return (wind < 0.0f ? 0 : 3) + kStrength[i];
}

const char* Gravestone::GetSwayAnimation(float wind) { return kSwayNames[SwayChoice(wind)]; }

// A clip found stays found while the mesh is the same one; a clip not found is looked for
// again, as each look-up that fails is noted.
int32_t Gravestone::SwayClip(uint32_t choice) {
  // ShowGrave empties m_SwayMesh, so a mesh reloaded under the same name also drops its old clip
  // numbers here. m_Mesh must not be null; LogicUpdate makes sure of that with IsMeshLoaded.
  if (m_SwayMesh != m_Mesh->GetMeshName()) {
    m_SwayMesh = m_Mesh->GetMeshName();
    std::fill(std::begin(m_SwayClips), std::end(m_SwayClips), kSwayNotFound);
  }
  int32_t& clip = m_SwayClips[choice];
  if (clip < 0) clip = m_Mesh->FindAnimation(kSwayNames[choice]);
  return clip;
}

uint32_t Gravestone::LogicUpdate(uint32_t timeMs) {
  CollidableEntity::LogicUpdate(timeMs);
  if (IsMeshLoaded()) {
    const int32_t sway = SwayClip(SwayChoice(s_Wind ? s_Wind() : 0.0f));
    // Playing the clip only when it is not the current one keeps the loop from restarting on every
    // update.
    if (sway >= 0 && m_Mesh->GetCurrentAnimation() != sway) m_Mesh->PlayAnimation(sway, true, 1.0f, 0.0f);
  }
  WaterMan* water = WaterMan::GetInstance();
  // Only the update that crosses the surface downwards splashes: with the water at 10, a move from
  // 10 to 9.9 does, and one from 9.9 to 9.8 does not.
  if (water && m_Position.y < water->GetWaterLevel() && m_PreviousPosition.y >= water->GetWaterLevel()) {
    // The sound is drawn before the weapon manager is looked up, so the random sequence advances
    // alike with or without one.
    const uint32_t sound = ZelRandRange(2, "Gravestone::LogicUpdate -- Select Sound") == 0 ? kSoundSplash : kSoundSplish;
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(sound);
    water->AddSplash(m_Position);
  }
  // The pool's stones that no Vunk has left yet are left out of the logic pass until shown.
  SetWalkIdle(IsParkedAndStill());
  return 20;
}

bool Gravestone::IsParkedAndStill() const {
  // The previous position has to be parked too, because an idle stone gets no further logic update
  // to bring the two together.
  const XVector3& p = m_Position;
  const XVector3& q = m_PreviousPosition;
  return p.x == kParked && p.y == kParked && p.x == q.x && p.y == q.y && p.z == q.z && m_RestCounter == 0 &&
         IsAtRest() && !IsCollisionEnabled() && !IsMeshLoaded() && m_Velocity.x == 0.0f && m_Velocity.y == 0.0f &&
         m_Velocity.z == 0.0f;
}

void Gravestone::SetAtRest(bool rest) {
  if (!rest) SetWalkIdle(false);
  CollidableEntity::SetAtRest(rest);
}

void Gravestone::ApplyImpulse(const XVector3& change) {
  SetWalkIdle(false);
  CollidableEntity::ApplyImpulse(change);
}

uint32_t Gravestone::GraphicUpdate(uint32_t) {
  XMeshInstance* mesh = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!mesh) return 0;
  // The index sets the depth, so overlapping stones keep a fixed order: index 3 lies at z = -0.3.
  mesh->SetPosition(m_Position.x, m_Position.y, kDepthPerCreature * static_cast<float>(m_Index), false);
  mesh->SetOrientation(0.0f, 0.0f, 0.0f, false);
  mesh->SetScale(kMeshScale * m_Scale.x, kMeshScale * m_Scale.y, kMeshScale * m_Scale.z, false);
  mesh->SetVisible(true);
  return 0;
}

void Gravestone::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  CollidableEntity::OnCollision(other, velocity);
  // m_Velocity is read after the base class has handled the hit. Arriving at 12 and leaving
  // straight back at 9 gives -108 and sounds; 10 and 7.5 give -75 and stay silent.
  const float dot = m_Velocity.x * velocity.x + m_Velocity.y * velocity.y + m_Velocity.z * velocity.z;
  if (dot < kHardBounce && m_ImpactSound && !m_ImpactSound->IsPlaying()) m_ImpactSound->Play();
}

uint32_t Gravestone::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_Index);
  w.U32(m_GraveType);
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t Gravestone::RestoreFrom(const uint8_t* in) {
  SetWalkIdle(false);  // every field comes back as stored
  SnapshotReader r(in, kBlockSize);
  const uint32_t index = r.U32();
  const uint32_t grave = r.U32();
  const uint32_t body = CollidableEntity::RestoreFrom(in + kBlockSize);
  // Both values wait in locals until the body's block has been read as well, so a refusal leaves
  // the index and grave type as they were.
  if (!r.Ok() || body == 0) return 0;
  m_Index = index;
  m_GraveType = grave;
  return kBlockSize + body;
}
