// A sentry gun: an automatic turret placed by a Vunk or by the level. It turns between two
// rest directions, scans, locks on to a moving enemy Vunk within range and sight, waits a
// second, follows it and fires bursts of small shots; it has 50 shots a turn and health, and
// explodes when destroyed or drowned. The weapon manager pools eight.
//
// Angles: pi points up, pi/2 left, 3pi/2 right, 0 down; a direction (dx, dy) has the angle
// atan2(dx, dy) + pi, an angle a the direction (-sin a, -cos a). The turret stays within
// [pi/6, 11pi/6]; angles above pi are the gun's right side.
//
// The gun stands in its pool as a round (the pool's entities are rounds) but is a plain body
// in play: its snapshot block (197 bytes) is its own 64 bytes (state i32, place time u32,
// track time u32, aim angle f32, target angle f32, target index i32, team i32, eye point
// 3 x f32, ammunition i32, refill turn u32, activity i32, placer class i32, frozen u8,
// reinforced u8, 2 padding bytes, flags u32) followed by the CollidableEntity block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class Vunk;

class SentryGun : public Round {
  ZEL_DECLARE_CLASS(SentryGun, XEntityClass)

 public:
  // Gun states.
  static constexpr int32_t kStateOff = 0;
  static constexpr int32_t kStateTurning = 1;
  static constexpr int32_t kStateScanning = 2;
  static constexpr int32_t kStateAcquired = 3;
  static constexpr int32_t kStateTracking = 4;
  static constexpr int32_t kStateOutOfAmmo = 5;
  // Gun flags.
  static constexpr uint32_t kGunActive = 0x1;
  static constexpr uint32_t kScanUpward = 0x2;
  static constexpr uint32_t kFireToggle = 0x8;
  static constexpr int32_t kMaxTargetIndex = 15;
  static constexpr uint32_t kMaxCandidates = 16;
  static constexpr uint32_t kBlockSize = 64;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;

  SentryGun();
  ~SentryGun() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A gun state outside 0-5 or a target index outside -1..15 is refused (0 read, nothing
  // changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // The pool's recycling rule takes a gun out of play by removing it.
  void Finish() override;

  // Puts the gun into play at the point (the placing Vunk's aim point), facing right or left,
  // at the time; the placing Vunk (or null for a level gun) decides its health scale.
  void Place(uint32_t time, const XVector3& point, bool facingRight, const Vunk* placer);
  void PlayPlaceSound();
  // Owner (-1 none: the gun shoots at every team) and colours.
  void SetTeam(int32_t team, bool refresh);
  // Back to the pool.
  void Remove();
  void RemoveFromPlay() { Remove(); }
  // The asynchronous-match restore: a placement at the point with the turret at the angle and
  // the class's health scale (no shift to the side of the point).
  void Restore(uint32_t time, const XVector3& point, int32_t placerClass, float angle);
  void SetReinforced(bool on);
  // A restored gun's owner (-1 none, grey) with its colours, and its enhanced look.
  void SetTeamColour(int32_t team) { SetTeam(team, true); }
  void SetEnhanced(bool on) { SetReinforced(on); }
  void ResetAim();
  void Freeze();
  void Unfreeze();
  // Line of sight from a point (or the eye) to a Vunk's aim point, through land and bodies.
  bool CanSeeFromPoint(const XVector3& point, const Vunk* vunk) const;
  bool CanSee(const XVector3& point, const Vunk* vunk) const;

  void SetState(int32_t state);
  int32_t GetGunState() const { return m_GunState; }
  uint32_t GetPlaceTime() const { return m_PlaceTime; }
  uint32_t GetTrackTime() const { return m_TrackTime; }
  float GetAimAngle() const { return m_AimAngle; }
  void SetAimAngle(float angle) { m_AimAngle = angle; }
  float GetTargetAngle() const { return m_TargetAngle; }
  void SetTargetAngle(float angle) { m_TargetAngle = angle; }
  int32_t GetTargetIndex() const { return m_TargetIndex; }
  int32_t GetTeam() const { return m_GunTeam; }
  const XVector3& GetEyePoint() const { return m_EyePoint; }
  int32_t GetAmmo() const { return m_Ammo; }
  void SetAmmo(int32_t shots) { m_Ammo = shots; }
  int32_t GetPlacerClass() const { return m_PlacerClass; }
  bool IsReinforced() const { return m_Reinforced != 0; }
  bool IsGunFrozen() const { return m_GunFrozen != 0; }
  uint32_t GetGunFlags() const { return m_GunFlags; }
  int32_t GetGunActivity() const { return m_GunActivity; }
  // Effects by name order: bullets, smoke, damage smoke, impact, reinforced.
  BaseParticleEffect* GetEffect(uint32_t i) const;
  BaseMesh* GetTopMesh() const { return m_SubroundMesh.Get(); }
  BaseMesh* GetBaseMesh() const { return m_MainMesh.Get(); }
  // The colour the gun shows for a team (-1: grey), RGBA bytes with red lowest.
  static uint32_t TeamColour(int32_t team);

 private:
  void PlaceAt(uint32_t time, const XVector3& body, const XVector3& point, float angle, int32_t placerClass,
               float healthScale);
  void SetGunActive(bool on);
  void UpdateState(uint32_t now);
  void UpdateTurning();
  void UpdateScanning(uint32_t now);
  void UpdateTracking();
  void UpdateOutOfAmmo();
  bool FindTarget();
  bool IsTargetInSight() const;
  void FireSentryGun();
  void Explode() override;
  void StopFiring();
  void UpdateMeshes();
  void LoseTarget();
  // The aim moved by at most step toward the target angle, within the turret's reach; false
  // when the reach stopped it.
  bool TurnToward(float target, float step);
  float RestAngle() const;
  bool OnRightSide() const;
  void PlayTop(int32_t clip, bool loop);
  void ApplyTeamColour();

  // --- The snapshot block ---
  int32_t m_GunState;
  uint32_t m_PlaceTime;
  uint32_t m_TrackTime;
  float m_AimAngle;
  float m_TargetAngle;
  int32_t m_TargetIndex;
  int32_t m_GunTeam;
  XVector3 m_EyePoint;
  int32_t m_Ammo;
  uint32_t m_RefillTurn;
  int32_t m_GunActivity;
  int32_t m_PlacerClass;
  uint8_t m_GunFrozen;
  uint8_t m_Reinforced;
  uint32_t m_GunFlags;
  // --- Not saved ---
  ZelPtr<BaseParticleEffect> m_DamageSmoke;
  ZelPtr<BaseParticleEffect> m_Impact;
  ZelPtr<BaseParticleEffect> m_Idol;
  ZelPtr<BaseSound> m_Beeps;
  ZelPtr<BaseSound> m_FireLoop;
  ZelPtr<BaseSound> m_PlaceSound;
  ZelPtr<BaseSound> m_Servo;
  int32_t m_AnimFire;
  int32_t m_AnimIdle;
  int32_t m_AnimStart;
};
