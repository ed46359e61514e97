// The gravestone a dead creature leaves: a small body with its team's grave mesh that falls,
// bounces (a hard bounce sounds), sways with the wind and splashes into the water. Pooled by
// the gravestone manager; invisible and without collisions until its grave is set, and again
// once hidden.
//
// Snapshot block (141 bytes): the creature's index u32, the grave type u32, then the body's
// block.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseSound;

class Gravestone : public CollidableEntity {
  ZEL_DECLARE_CLASS(Gravestone, XEntityClass)

 public:
  static constexpr int32_t kSceneBin = 7;
  static constexpr float kParked = -999.0f;
  static constexpr float kMass = 5.0f;
  static constexpr float kRestitution = 0.75f;
  // A bounce whose velocities before and after have a dot product below this sounds.
  static constexpr float kHardBounce = -100.0f;
  // "crossimpact", "splash" and "splish" of the "Misc" set.
  static constexpr uint32_t kSoundImpact = 13;
  static constexpr uint32_t kSoundSplash = 51;
  static constexpr uint32_t kSoundSplish = 52;
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;

  Gravestone();
  ~Gravestone() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // A stone woken or pushed is run by the logic pass again.
  void SetAtRest(bool rest) override;
  void ApplyImpulse(const XVector3& change) override;

  // The look of grave type t ("G" t + 1) with the mass and bounce of the creature's class; the
  // stone collides from now on. The death code then gives it the index and the place.
  void SetGrave(uint32_t graveType, uint32_t creatureClass);
  // The same look with the given mass and bounce, at (x, y) with the index (a received
  // asynchronous turn).
  void RestoreGrave(uint32_t graveType, uint32_t index, float mass, float restitution, float x, float y);
  void SetIndex(uint32_t index) { m_Index = index; }
  bool IsMeshLoaded() const;
  // Unloaded, parked and without collisions.
  void Hide();

  uint32_t GetIndex() const { return m_Index; }
  uint32_t GetGraveType() const { return m_GraveType; }
  BaseMesh* GetMesh() const { return m_Mesh.Get(); }
  BaseSound* GetImpactSound() const { return m_ImpactSound.Get(); }
  // The sway clip for a wind: "L1", "L2", "L2", "L3" (or "R...") by min(3, trunc(|w| x 4)).
  static const char* GetSwayAnimation(float wind);

 private:
  // The sway clips: one a side and strength, looked up once in the mesh they were found in.
  static constexpr uint32_t kSwayChoices = 6;
  static constexpr int32_t kSwayNotFound = -1;
  static uint32_t SwayChoice(float wind);
  int32_t SwayClip(uint32_t choice);
  void ShowGrave(uint32_t graveType, float mass, float restitution);
  void Park();
  // Parked, at rest, without collisions, mesh or motion: an update changes nothing.
  bool IsParkedAndStill() const;

  ZelPtr<BaseMesh> m_Mesh;
  ZelPtr<BaseSound> m_ImpactSound;
  uint32_t m_Index;
  uint32_t m_GraveType;
  // Outside the snapshot: what the mesh's content gives, for the mesh named m_SwayMesh.
  std::string m_SwayMesh;
  int32_t m_SwayClips[kSwayChoices] = {kSwayNotFound, kSwayNotFound, kSwayNotFound,
                                       kSwayNotFound, kSwayNotFound, kSwayNotFound};
};
