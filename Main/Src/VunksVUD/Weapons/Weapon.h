// The one held weapon of a match: the model the current Vunk holds, its aim and launch power,
// and the fire state machine that turns the fire input into rounds. The Vunk selects weapons
// into it and feeds it the fire button, its aim, facing and position; it launches rounds from
// the weapon manager's pools, counts the shots and the rounds still out, and tells the manager
// when the weapon's use is over so that its ammunition is taken.
//
// Snapshot block (77 bytes): weapon id i32, class index i32, state i32, position 3 x f32, aim
// angle f32, facing i32, fire button, previous fire button, fired, shown, drop, fire at once
// (u8 each), 2 padding bytes, fire time u32, power f32, power step f32, shots left i32, rounds
// left i32, rounds out i32, strike point 3 x f32, then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class BaseSound;
class Round;
class Vunk;

class Weapon : public BaseEntity {
  ZEL_DECLARE_CLASS(Weapon, XEntityClass)

 public:
  // The fire states.
  enum eState : int32_t {
    kStateIdle = 0,
    kStateAiming = 1,
    kStateCharging = 2,
    kStateWaitingForPlane = 3,
    kStateFiring = 4,
    kStateBetweenShots = 5,
    kStateDone = 6,
  };
  static constexpr int32_t kFacingLeft = 0;
  static constexpr int32_t kFacingRight = 1;
  static constexpr int32_t kNoClass = 4;
  static constexpr uint32_t kBlockSize = 76;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Strike rounds: their spacing along the flight and their speed.
  static constexpr float kStrikeSpacing = 15.0f;
  static constexpr float kStrikeSpeed = 50.0f;

  Weapon();
  ~Weapon() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A weapon id outside -1..47, a class outside 0..4 or a state outside 0..6 is refused (0 read,
  // nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Selects a weapon (id -1: holds nothing, idle).
  void SetWeapon(int32_t weaponId, int32_t classIndex);
  void SetFireButton(bool pressed);
  void SetFireButtonOnJetPack(bool pressed);
  void SetFireButtonOnRope(bool pressed);
  void SetFireButtonOnParachute(bool pressed);
  void SetFireButtonAtOnce(bool pressed);
  // Degrees, kept within the record's aim limits.
  void SetAimAngle(float degrees);
  // The previous state.
  int32_t SetState(int32_t state);
  void ClearState() { m_State = kStateIdle; }
  void ResetShots(bool perTurn);
  void Show();
  void Hide();
  // Sets the held model up again for the weapon (the electromagnet's colour follows the mode).
  void RefreshHeldModel() { SetUpHeldModel(); }
  // The held model's "hand_near" node (x negated facing right); (0, 0, 0) without one.
  void GetHandPosition(XVector3& out) const;
  // Launches one round of the shot.
  void FireWeapon(uint32_t now);
  // Where the strike plane releases rounds moving at 50 units/s so that they fall around
  // target, and the bunker buster's drop point above it.
  void GetStrikeDropPoint(const XVector3& target, const WeaponData* record, XVector3& out) const;
  void GetBunkerBusterDropPoint(const XVector3& target, XVector3& out) const;
  // The start, velocity and rotation of the index-th round of a strike released at point.
  void GetStrikeRoundStart(uint32_t index, const XVector3& point, XVector3& position, XVector3& velocity,
                           XVector3& rotation) const;
  // The launch velocity of a round at the aim angle, power and facing.
  static XVector3 LaunchVelocity(const WeaponData& record, float aimDegrees, float power, int32_t facing);

  // What a finished round and a released bomblet tell the weapon.
  void OnRoundFinished() {
    if (m_RoundsOut > 0) --m_RoundsOut;
  }
  void AddRoundOut() { ++m_RoundsOut; }

  int32_t GetId() const { return m_WeaponId; }
  int32_t GetClassIndex() const { return m_ClassIndex; }
  int32_t GetState() const { return m_State; }
  const WeaponData* GetParams() const { return m_Params; }
  const XVector3& GetPosition() const { return m_Position; }
  // The tip of the held weapon from where it is held: the held model's "tip" locator as the model
  // stands (its scale, facing turn and aim), less the weapon's position; (0, 0, 0) without a
  // weapon, without a model or with no tip in it. View only: rounds start at the position.
  XVector3 GetTipOffset() const;
  void SetPosition(const XVector3& position) { m_Position = position; }
  float GetAimAngle() const { return m_AimAngle; }
  int32_t GetFacing() const { return m_Facing; }
  void SetFacing(int32_t facing) { m_Facing = facing; }
  bool IsFireButtonDown() const { return m_FireButton != 0; }
  bool HasFired() const { return m_Fired != 0; }
  bool IsShown() const { return m_Shown != 0; }
  uint32_t GetFireTime() const { return m_FireTime; }
  float GetPower() const { return m_Power; }
  void SetPower(float power) { m_Power = power; }
  float GetPowerStep() const { return m_PowerStep; }
  // Where the held model's pose stands on its way to the aim, (aim + 90) / 90; the holder's
  // hold pose follows it.
  float GetAimBlend() const { return m_AimBlend; }
  int32_t GetShotsLeft() const { return m_ShotsLeft; }
  int32_t GetRoundsLeft() const { return m_RoundsLeft; }
  int32_t GetRoundsOut() const { return m_RoundsOut; }
  const XVector3& GetStrikePoint() const { return m_StrikePoint; }
  bool HasUtilityShot() const { return m_UtilityShot != 0; }
  BaseMesh* GetHeldMesh() const { return m_HeldMesh.Get(); }
  BaseSound* GetChargeSound() const { return m_ChargeSound.Get(); }

 private:
  // One pass of the firing state: launches by weapon; false while it waits.
  void UpdateFiring(uint32_t now);
  void UpdateAiming(uint32_t now);
  // The next round of a strike.
  void LaunchStrikeRound(uint32_t now);
  // The held model set up for the weapon, and its per-tick pose.
  void SetUpHeldModel();
  void UpdateHeldModel();
  uint32_t DelayMs(float seconds) const;
  bool IsHumanOnLocalTurn() const;
  void LogUsage(const char* label) const;

  // --- The snapshot block ---
  int32_t m_WeaponId;
  int32_t m_ClassIndex;
  int32_t m_State;
  XVector3 m_Position;
  float m_AimAngle;  // degrees, positive up
  int32_t m_Facing;
  uint8_t m_FireButton;
  uint8_t m_PrevFireButton;
  uint8_t m_Fired;
  uint8_t m_Shown;
  uint8_t m_Drop;
  uint8_t m_FireAtOnce;
  uint32_t m_FireTime;  // game ms; 0 at once
  float m_Power;        // 0-1
  float m_PowerStep;
  int32_t m_ShotsLeft;
  int32_t m_RoundsLeft;
  int32_t m_RoundsOut;
  XVector3 m_StrikePoint;
  // --- Not in the block ---
  const WeaponData* m_Params;
  ZelPtr<BaseMesh> m_HeldMesh;
  ZelPtr<BaseSound> m_ChargeSound;
  ZelPtr<BaseSound> m_StrikeSound;
  ZelPtr<BaseSound> m_EarthquakeSound;
  int32_t m_DrawAnim;
  int32_t m_AimAnim;
  float m_AimLength;  // seconds
  int32_t m_HoldAnim;
  int32_t m_FireAnims[3];  // blow torch, dragon ball, baseball bat
  float m_AimBlend;
  uint8_t m_ShakeToggle;
  uint8_t m_UtilityShot;
  uint8_t m_ShotUsageLogged;
  uint8_t m_GoldenShot;
};
