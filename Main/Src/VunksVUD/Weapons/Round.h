// The base of every weapon round: a body the weapon manager creates once per match and reuses
// shot after shot. It holds what all rounds share: the launch (ResetRound), the per-tick
// update with the fuse and the detonation time, the contact placement of a collision, the
// detonation and the explosion record it hands to the explosion manager, the water hit, the
// return to the pool (Finish), and the simulated flights with which the computer player scores
// test shots. A flying real round holds one activity of type 3, so the turn waits for it.
//
// Snapshot block (185 bytes): weapon id i32, class index i32, launch position 3 x f32, fuse
// time u32, detonation time u32, explosion-effect end u32, activity id i32, ticks outside the
// firer u8 and 3 padding bytes, floor level f32, frozen u8 and 3 padding bytes, flags u32,
// then the CollidableEntity block.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/World/ExplosionData.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseParticleEffect;
class BaseSound;
struct ShotTestRecord;

class Round : public CollidableEntity {
  ZEL_DECLARE_CLASS(Round, XEntityClass)

 public:
  // Flags.
  static constexpr uint32_t kActive = 0x1;
  static constexpr uint32_t kSubround = 0x2;
  static constexpr uint32_t kMeshShown = 0x4;
  static constexpr uint32_t kTrailOn = 0x8;
  static constexpr uint32_t kIgnoreFirer = 0x10;
  static constexpr uint32_t kSimulated = 0x20;
  static constexpr uint32_t kSimDone = 0x40;
  static constexpr uint32_t kShowFuseTimer = 0x80;
  static constexpr uint32_t kWaterHit = 0x100;
  // Impact modes of a parameter block.
  static constexpr int32_t kImpactExplodes = 1;
  static constexpr int32_t kNoClass = 4;
  // Where a pooled round waits.
  static constexpr float kParked = -999.0f;
  static constexpr uint32_t kBlockSize = 52;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;

  Round();
  ~Round() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A weapon id outside -1..47 or a class outside 0..4 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // Parked, at rest, without an activity (a pending one is removed first).
  void ResetPhysics() override;

  // --- The round's own slots, in this order --------------------------------------------------
  // Launches the round from start for a firer of the class; ignoreFirer lets it pass through
  // the current Vunk until it is clear of it.
  virtual void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround);
  // Back to the pool.
  virtual void Finish();
  virtual void HitWater(float waterLevel);
  // One simulated 20 ms step; true when the round has finished.
  virtual bool SimulationUpdate(uint32_t simTime);
  virtual void SetRandSeed(uint32_t seed);
  virtual void EndTurn();
  virtual void FuseExpired(uint32_t now);
  virtual void Detonate();
  virtual void Explode();
  virtual void StartExplosionEffect(bool playSound);

  // --- Non-virtual operations ------------------------------------------------------------------
  // The weapon and its class-0 record; every concrete round sets it in Initialize.
  void SetWeapon(int32_t weaponId);
  void SetTestShotRecord(ShotTestRecord* record) { m_TestShot = record; }
  ShotTestRecord* GetTestShotRecord() const { return m_TestShot; }
  void AddActivity();
  void RemoveActivity();
  int32_t GetActivityId() const { return m_ActivityId; }
  void SetActive(bool on);
  bool IsActive() const { return (m_Flags & kActive) != 0; }
  void Freeze();
  void Unfreeze();
  void UpdateRotation();
  bool IsExplosionEffectActive() const;
  // Names the round after its record: "<name> <index>", the plain name for index -1.
  void SetPoolName(int32_t index);
  void EndTestShot() {}
  // Scores an explosion of a simulated round into its test-shot record: the damage and push
  // each of the first five distinct entities within max(50, outer damage radius) would get.
  void ScoreTestExplosion(const ExplosionData& record);

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) {
    m_Flags = flags;
    if (flags & kActive) s_SwitchedOn = true;
  }
  // Whether some round may have been switched on since every electromagnet was last found
  // switched off: each way of setting a round's active flag sets it, and only that finding
  // clears it, so while it is clear no magnet pulls and none need be looked at.
  static bool MayBeSwitchedOn() { return s_SwitchedOn; }
  static void NoteAllMagnetsOff() { s_SwitchedOn = false; }
  bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
  int32_t GetWeaponId() const { return m_WeaponId; }
  int32_t GetClassIndex() const { return m_ClassIndex; }
  const WeaponData* GetParams() const { return m_Params; }
  // The parameter block the round flies with: the sub-round block for a sub-round.
  const WeaponData::RoundData_t& GetBlock() const;
  const XVector3& GetLaunchPosition() const { return m_LaunchPosition; }
  uint32_t GetFuseTime() const { return m_FuseTime; }
  void SetFuseTime(uint32_t t) { m_FuseTime = t; }
  uint32_t GetDetonationTime() const { return m_DetonationTime; }
  void SetDetonationTime(uint32_t t) { m_DetonationTime = t; }
  uint32_t GetExplosionEffectEnd() const { return m_ExplosionEffectEnd; }
  float GetFloorLevel() const { return m_FloorLevel; }
  void SetFloorLevel(float y) { m_FloorLevel = y; }
  uint8_t GetTicksOutsideFirer() const { return m_TicksOutsideFirer; }
  bool IsFrozen() const { return m_Frozen != 0; }
  BaseMesh* GetMainMesh() const { return m_MainMesh.Get(); }
  BaseMesh* GetSubroundMesh() const { return m_SubroundMesh.Get(); }
  BaseParticleEffect* GetExplosionEffect() const { return m_ExplosionEffect.Get(); }
  BaseParticleEffect* GetTrailEffect() const { return m_TrailEffect.Get(); }
  BaseSound* GetFlightSound() const { return m_FlightSound.Get(); }
  // Replaces the flight sound (which the round then owns); null for none.
  void SetFlightSound(BaseSound* sound);
  void SetSilentExplosion(bool on) { m_SilentExplosion = on ? 1 : 0; }

 protected:
  // The round passes through its firer again until it has been clear of it on two ticks.
  void IgnoreFirerAgain() {
    m_Flags |= kIgnoreFirer;
    m_TicksOutsideFirer = 0;
  }
  // The block of a sub-round or the main one, by the flag.
  const WeaponData::RoundData_t& BlockOf(bool subround) const;
  // Explode's record from the round's block, before the cards change it.
  ExplosionData MakeExplosionData() const;
  // Resets and names the explosion effect: stopped at once when started, initialised, set.
  void ResetExplosionEffect(const char* name);
  // Steps the round from where it stands along step up to n times, placing it after each;
  // at the first step that touches it steps back once. True when it touched.
  template <class Touches>
  bool StepUntil(const XVector3& step, uint32_t n, Touches&& touches);

  ShotTestRecord* m_TestShot;
  ZelPtr<BaseMesh> m_MainMesh;
  ZelPtr<BaseMesh> m_SubroundMesh;
  ZelPtr<BaseParticleEffect> m_ExplosionEffect;
  ZelPtr<BaseParticleEffect> m_TrailEffect;
  ZelPtr<BaseSound> m_FlightSound;
  uint8_t m_SilentExplosion;
  XVector3 m_InitialScale;
  const WeaponData* m_Params;
  // --- The snapshot block ---
  int32_t m_WeaponId;
  int32_t m_ClassIndex;
  XVector3 m_LaunchPosition;
  uint32_t m_FuseTime;            // game ms; 0 none
  uint32_t m_DetonationTime;      // game ms; 0 none
  uint32_t m_ExplosionEffectEnd;  // game ms; 0 none
  int32_t m_ActivityId;           // as the activity manager gave it; -1 none
  uint8_t m_TicksOutsideFirer;
  float m_FloorLevel;
  uint8_t m_Frozen;
  uint32_t m_Flags;
  static inline bool s_SwitchedOn = true;
  // --- Not in the block ---
  uint32_t m_SubclassState;

 private:
  // The sine and cosine of the heading the trail follows, by XMath::SinCos; the last heading's
  // are kept (a test round's heading stays as it was launched through its flight).
  void TrailSinCos(float angle, float& sine, float& cosine);
  uint32_t m_TrailAngleBits = 0;  // the bits of the heading m_TrailSin and m_TrailCos are for
  float m_TrailSin = 0.0f;
  float m_TrailCos = 0.0f;
};
