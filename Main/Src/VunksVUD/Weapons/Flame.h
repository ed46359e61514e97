// A flame left by a burning weapon or explosion, one of the weapon manager's 30. It falls slowly
// with the wind, comes to rest and burns: it eats small holes into the land while its burning
// window is open, pushes the Vunks beside it every 200 ms and damages what stands in it at most
// once a second and three times in all, and goes out at its end turn, in the water or when it is
// spent. An explosion knocks a burning flame back into its fall.
//
// Snapshot block (177 bytes): state i32, end turn u32, spawn time u32, activity i32, next burn
// check u32, next damage time u32, burn window end u32, next land burn u32, damage count i32,
// frozen u8 and 3 padding bytes, flame flags u32, then the CollidableEntity block.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "XBase/ZelPtr.h"

class BaseParticleEffect;
class WeaponMan;

class Flame : public CollidableEntity {
  ZEL_DECLARE_CLASS(Flame, XEntityClass)

 public:
  enum State : int32_t { kStatePool = 0, kStateFalling = 1, kStateBurning = 2 };
  // Flame flags: taken from the pool.
  static constexpr uint32_t kFlagInUse = 0x1;
  static constexpr int32_t kDamageBursts = 3;
  static constexpr uint32_t kBlockSize = 44;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;

  Flame();
  ~Flame() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state outside 0-2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;

  // Lights a pooled flame: it falls from position with velocity and goes out after lifespan
  // turns.
  void Spawn(const XVector3& position, const XVector3& velocity, uint32_t lifespan);
  // Out and back to the pool.
  void Extinguish();
  // A flame of a received turn, burning at once.
  void Restore(const XVector3& position, uint32_t endTurn, int32_t damageCount, uint32_t spawnTime, float scale);
  // The turn's start closes the burning window; the end of a shot opens it again.
  void StopBurning();
  void ResumeBurning();
  // An explosion's push: a burning flame falls again and flies with it.
  void Blast(const XVector3& impulse);
  void Freeze();
  void Unfreeze();
  void SetEndTurn(uint32_t turn) { m_EndTurn = turn; }
  void SetDamageCount(int32_t count) { m_DamageCount = count; }

  bool IsInUse() const { return (m_FlameFlags & kFlagInUse) != 0; }
  bool IsBurning() const { return IsInUse() && m_State == kStateBurning; }
  int32_t GetState() const { return m_State; }
  uint32_t GetEndTurn() const { return m_EndTurn; }
  uint32_t GetSpawnTime() const { return m_SpawnTime; }
  int32_t GetActivityId() const { return m_ActivityId; }
  uint32_t GetNextBurnCheck() const { return m_NextBurnCheck; }
  uint32_t GetNextDamageTime() const { return m_NextDamageTime; }
  uint32_t GetBurnWindowEnd() const { return m_BurnWindowEnd; }
  uint32_t GetNextLandBurn() const { return m_NextLandBurn; }
  int32_t GetDamageCount() const { return m_DamageCount; }
  bool IsFrozen() const { return m_Frozen != 0; }
  BaseParticleEffect* GetEffect() const { return m_Effect.Get(); }
  // The manager told whether this flame burns, in its slot, at every change of its state or
  // flags (null: none), so that its per-tick check reads one word rather than all 30 flames.
  void SetOwner(WeaponMan* owner, uint32_t slot);

 private:
  void SetBurnState(int32_t state);
  void UpdateFalling();
  void UpdateBurning(uint32_t now);
  void BurnLand(uint32_t now);
  // True when the flame is spent.
  bool BurnEntities(uint32_t now);
  // The damage a flame deals the body (the cards' flame-damage hook for a Vunk's team).
  int32_t DamageFor(CollidableEntity* body) const;
  void OpenBurnWindow(uint32_t now);
  void AddActivity();
  void RemoveActivity();
  bool GroundWithin(float drop);
  // Tells the owner whether the flame now burns: after every change of m_State or m_FlameFlags.
  void NoteBurning();

  // --- The snapshot block ---
  int32_t m_State;
  uint32_t m_EndTurn;
  uint32_t m_SpawnTime;
  int32_t m_ActivityId;
  uint32_t m_NextBurnCheck;
  uint32_t m_NextDamageTime;
  uint32_t m_BurnWindowEnd;
  uint32_t m_NextLandBurn;
  int32_t m_DamageCount;
  uint8_t m_Frozen;
  uint32_t m_FlameFlags;
  static void GiveWind(BaseParticleEffect& effect, float wind);

  // --- Not saved ---
  ZelPtr<BaseParticleEffect> m_Effect;
  WeaponMan* m_Owner = nullptr;
  uint32_t m_OwnerSlot = 0;
};
