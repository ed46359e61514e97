// A pick-up of a match, or a barrel: one pooled body of the crate manager, of one of five kinds
// (0 weapon, 1 utility, 2 health, 3 barrel, 4 coin), each a subclass. A crate is placed on the
// land or dropped on a parachute, lands and bobs, shows whether the cards let it be collected,
// explodes on one point of damage or below the water, and shrinks away when removed; nine ticks
// later it is hidden and its manager frees its pool slot.
//
// Snapshot block (185 bytes): pool index u32, landing activity i32, kind u32, contents i32,
// amount u32, removal start u32, shrink f32, first update u32, type scale f32, target ground
// f32, flags u32, impact sound on u32, lock look u32, then the body's block.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseSound;
class CrateMan;

class Crate : public CollidableEntity {
  ZEL_DECLARE_CLASS(Crate, XEntityClass)

 public:
  enum Kind : uint32_t { kWeapon = 0, kUtility = 1, kHealth = 2, kBarrel = 3, kCoin = 4, kNumKinds = 5 };
  static constexpr uint32_t kFlagInUse = 0x1;
  static constexpr uint32_t kFlagHidden = 0x4;
  static constexpr uint32_t kFlagRemoving = 0x8;
  static constexpr uint32_t kFlagParachute = 0x10;
  static constexpr uint32_t kFlagTyped = 0x20;
  // Lock looks: "SetUnlocked" shown, "SetLocked" shown, not decided yet.
  static constexpr uint32_t kLookUnlocked = 0;
  static constexpr uint32_t kLookLocked = 1;
  static constexpr uint32_t kLookUndecided = 2;
  static constexpr uint32_t kCollideAll = 0xDFFF;
  static constexpr float kMeshScale = 4.0f;
  static constexpr float kShrinkRate = 0.8f;
  static constexpr float kShrinkGone = 0.15f;
  static constexpr float kParachuteGravity = 0.1f;
  static constexpr uint32_t kBlockSize = 52;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;
  // "Misc" sounds.
  static constexpr uint32_t kSoundParachuteOpen = 165;
  static constexpr uint32_t kSoundParachuteClose = 166;

  explicit Crate(uint32_t kind = kWeapon);
  ~Crate() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  // Removes the landing activity, then the body's clean-up.
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A kind outside 0-4 or a lock look above 2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // A crate bounces only straight up; a hard landing plays the impact sound.
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // Waking a resting crate wakes the crates resting around it.
  void SetAtRest(bool rest) override;

  // Prepares a crate taken from the pool: its look, body and contents.
  virtual void InitType(int32_t contents, uint32_t amount);
  // Shows whether crates can be collected (every tick).
  virtual void UpdateLockState();

  void PlaceAt(float x, float y, bool atRest);
  void Drop(float x, float targetGround, float startY);
  void CloseChute();
  void StartRemoving();
  // Hidden and out of play at once (a received asynchronous turn; the manager's counts are
  // reset apart).
  void Hide();
  // Out of play at once and back in its pool (a level rebuilt from a recorded state).
  void Remove();
  void PlayAnimByName(const char* name, bool loop, float startTime);
  void Explode();

  uint32_t GetKind() const { return m_Kind; }
  int32_t GetContents() const { return m_Contents; }
  uint32_t GetAmount() const { return m_Amount; }
  uint32_t GetPoolIndex() const { return m_PoolIndex; }
  void SetPoolIndex(uint32_t index) { m_PoolIndex = index; }
  uint32_t GetFlags() const { return m_Flags; }
  void SetInUse(bool on) { SetFlags(on ? (m_Flags | kFlagInUse) : (m_Flags & ~kFlagInUse)); }
  // The manager that keeps a copy of this crate's flags in its slot (null: none). Every change
  // of the flags is copied there, so that the manager's per-tick scans read its own small table
  // rather than every pooled crate.
  void SetOwner(CrateMan* owner, uint32_t kind, uint32_t slot);
  bool IsInUse() const { return (m_Flags & kFlagInUse) != 0; }
  bool IsHidden() const { return (m_Flags & kFlagHidden) != 0; }
  bool IsRemoving() const { return (m_Flags & kFlagRemoving) != 0; }
  bool IsParachuteOpen() const { return (m_Flags & kFlagParachute) != 0; }
  uint32_t GetFirstUpdate() const { return m_FirstUpdate; }
  uint32_t GetRemovalStart() const { return m_RemovalStart; }
  float GetShrink() const { return m_Shrink; }
  // The shrink of a crate being removed (a black hole sets it small, so that the crate goes at
  // its next update).
  void SetShrink(float shrink) { m_Shrink = shrink; }
  float GetTargetGround() const { return m_TargetGround; }
  int32_t GetLandingActivity() const { return m_LandingActivity; }
  uint32_t GetLockLook() const { return m_LockLook; }
  bool IsImpactSoundOn() const { return m_ImpactSoundOn != 0; }
  BaseMesh* GetMesh() const { return m_Mesh.Get(); }
  BaseSound* GetImpactSound() const { return m_ImpactSound.Get(); }
  // The mesh name and idle clip of a kind.
  static const char* GetMeshName(uint32_t kind);
  // The text of key with its "Quantity" token the count in decimal and its token named token
  // the localised name of weapon or utility item: what a weapon or utility crate says it holds.
  static XString ContentsLine(const char* key, const char* token, uint32_t quantity, int32_t item);
  static const char* GetIdleAnimation(uint32_t kind);

 protected:
  // Starts the mesh clip once the look changes from what look holds (once the chute has
  // closed, for a crate on a parachute).
  void ShowLook(uint32_t& look, uint32_t value, const char* clip);
  // The clips of the decided looks, once more.
  virtual void ReplayLooks();
  void StartIdle(const char* tag);
  // After a restore, with the mesh's own restore first: the look shown again on the instance
  // when the restored mesh plays no clip (its restored clip is left running).
  void RestoreLook(uint32_t look, const char* first, const char* second);

  ZelPtr<BaseMesh> m_Mesh;
  ZelPtr<BaseSound> m_ImpactSound;
  uint32_t m_PoolIndex;
  int32_t m_LandingActivity;
  uint32_t m_Kind;
  int32_t m_Contents;
  uint32_t m_Amount;
  uint32_t m_RemovalStart;
  float m_Shrink;
  uint32_t m_FirstUpdate;
  float m_TypeScale;
  float m_TargetGround;
  uint32_t m_ImpactSoundOn;
  uint32_t m_LockLook;

  // Every write of the flags goes through here, so that the owner's copy stays the same.
  void SetFlags(uint32_t flags);

 private:
  uint32_t m_Flags;
  CrateMan* m_Owner = nullptr;
  uint32_t m_OwnerKind = 0;
  uint32_t m_OwnerSlot = 0;

  // Removal: flags, at rest, no collisions.
  void MarkRemoving();
  // Unloads the mesh, hides and pauses the body, and wakes the crates it leaves resting.
  void Vanish(uint32_t keepMask);
  void WakeNeighbours();
  // Awake at (x, y), taken from the pool: the crates near where the slot last stood stay as
  // they are.
  void WakeIntoPlace(float x, float y);
};
