// A creature of a team: a body of the collision system and a task of the match tree that runs
// one state of a one-hot state machine every 20 ms tick, stands on and moves over the land,
// gathers damage during a turn and applies it afterwards, and keeps its meshes, effects and
// sounds (child tasks, outside its snapshot) in step with its position.
//
// Snapshot (681 bytes): the 548-byte creature block below, the 132-byte block of the body,
// then the task's paused byte. The block holds no pointer; PostRestoreSnapshot brings the
// meshes and effects back in line with it. Offsets: state 96, flags A 356, pad 452, landing
// flag 544 (the layout is the order of the members of the block).
//
// The operations are spread over three sources: Vunk.cpp (entity, state machine, ticks,
// snapshot), VunkMovement.cpp (ground snap, walking, jumping, fall damage) and VunkDamage.cpp
// (damage, healing, death).
#pragma once
#include <array>
#include <cstdint>

#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseParticleEffect;
class BaseSound;
class BaseVunkMesh;

class Vunk : public CollidableEntity, public ICreatureBody {
  ZEL_DECLARE_CLASS(Vunk, XEntityClass)

 public:
  // The states, one bit each.
  enum eVunkState : uint32_t {
    kStateIdle = 0x1,
    kStateWalking = 0x2,
    kStateTurning = 0x4,
    kStateChoosingTarget = 0x8,
    kStateJumping = 0x10,
    kStateAirborne = 0x20,
    kStateBlasted = 0x40,
    kStateSliding = 0x80,
    kStateFirePunchRise = 0x100,
    kStateBlowTorch = 0x200,
    kStateHurt = 0x400,
    kStateTeleporting = 0x800,
    kStateDrowning = 0x1000,
    kStateSkipGo = 0x2000,
    kStateKamikaze = 0x4000,
    kStateUsingWeapon = 0x8000,
    kStateDying = 0x10000,
    kStateSurrendering = 0x20000,
    kStateJetPack = 0x40000,
    kStateNinjaRope = 0x80000,
    kStatePlacingGirder = 0x100000,
    kStateUtilityFall = 0x200000,
    kStateDrilling = 0x400000,
    kStateParachute = 0x800000,
    kStateLightningStrike = 0x1000000,
    kStateTeleporting2 = 0x2000000,
    kStateTeleportedOut = 0x4000000,
  };
  // Flags A.
  static constexpr uint32_t kFlagInPlay = 0x1;
  static constexpr uint32_t kFlagStanding = 0x2;
  static constexpr uint32_t kFlagFireHeld = 0x4;
  static constexpr uint32_t kFlagPhantom = 0x8;
  static constexpr uint32_t kFlagSlideRecorded = 0x10;
  static constexpr uint32_t kFlagBlastedTrail = 0x20;
  static constexpr uint32_t kFlagShown = 0x40;
  static constexpr uint32_t kFlagEndTurn = 0x80;
  static constexpr uint32_t kFlagMoved = 0x100;
  static constexpr uint32_t kFlagActed = 0x200;
  static constexpr uint32_t kFlagReselectWeapon = 0x400;
  static constexpr uint32_t kFlagUtilityDrawn = 0x800;
  static constexpr uint32_t kFlagFireAnimation = 0x1000;
  static constexpr uint32_t kFlagSurrendered = 0x2000;
  static constexpr uint32_t kFlagRopeAttached = 0x4000;
  static constexpr uint32_t kFlagRopeReset = 0x8000;
  static constexpr uint32_t kFlagThinkBubble = 0x80000;
  static constexpr uint32_t kFlagThinking = 0x100000;
  static constexpr uint32_t kFlagHeldPose = 0x200000;
  static constexpr uint32_t kFlagOverlapping = 0x400000;
  static constexpr uint32_t kFlagFallTracked = 0x800000;
  static constexpr uint32_t kFlagPlacementDone = 0x40000000;
  static constexpr uint32_t kFlagPhysicsSuspended = 0x80000000;
  // Flags B.
  static constexpr uint32_t kFlagBPoisoned = 0x1;
  static constexpr uint32_t kFlagBInvisible = 0x2;
  static constexpr uint32_t kFlagBBackflip = 0x4;
  static constexpr uint32_t kFlagBLedgeAhead = 0x8;
  static constexpr uint32_t kFlagBReserved = 0x10;
  static constexpr uint32_t kFlagBBlackHole = 0x20;
  // Pad bits (held and newly pressed).
  static constexpr uint32_t kPadFire = 0x10;
  static constexpr uint32_t kPadLeft = 0x20;
  static constexpr uint32_t kPadRight = 0x40;
  static constexpr uint32_t kPadJump = 0x80;
  static constexpr uint32_t kPadBackflip = 0x100;
  static constexpr uint32_t kPadTouchInput = 0x2000000;
  // Ground-search masks (collision types left out of the search).
  static constexpr uint32_t kGroundMask = 0x13EC;
  static constexpr uint32_t kGroundMaskNoVunks = 0x13EE;
  static constexpr uint32_t kBodyClearMask = 0x12EC;
  static constexpr uint32_t kBodyClearMaskNoVunks = 0x12EE;
  static constexpr uint32_t kNumStats = 22;
  static constexpr uint32_t kStatDamageTaken = 14;
  static constexpr uint32_t kStatOutOfBounds = 15;
  static constexpr uint32_t kStatDescentSum = 17;
  static constexpr uint32_t kStatBiggestHitTaken = 20;
  static constexpr uint32_t kUnassignedClass = 4;
  static constexpr uint32_t kBlockSize = 548;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;
  // Sounds of the "Misc" set that the creature keeps.
  static constexpr uint32_t kNumSounds = 7;
  static constexpr uint32_t kNumEffects = 9;
  static constexpr uint32_t kNumEffectMeshes = 3;

  // The effects, effect meshes and sounds by their place in the creature's tables.
  enum Effect : uint32_t {
    kEffectBlastedTrail,
    kEffectTeleport,
    kEffectInvisibility,
    kEffectDrill,
    kEffectLightning,
    kEffectFlakCloud,
    kEffectMarkedForDeath1,
    kEffectMarkedForDeath2,
    kEffectMarkedForDeath3,
  };
  enum EffectMesh : uint32_t { kMeshLightningBolt, kMeshLightning, kMeshRain };
  enum Sound : uint32_t {
    kSoundThunder,
    kSoundLightningHit,
    kSoundDrill,
    kSoundJetPackStart,
    kSoundJetPackFinish,
    kSoundJetPackLoop,
    kSoundSkipGo,
  };
  // The body animations looked up at Initialize, by their place in the name table.
  static constexpr uint32_t kNumAnims = 73;
  enum Anim : uint32_t {
    kAnimBase = 0,
    kAnimJumpStart = 15,
    kAnimTurn = 19,
    kAnimRecover = 24,
    kAnimDie = 32,
    kAnimTurnJetpack = 34,
  };

  // The game player's pad: the application installs the game host's reader (record, flags,
  // player id, spare) → frame counter; without it the pad is cleared.
  using PadSourceFn = uint32_t (*)(PadState& record, uint32_t flags, uint32_t playerId, uint32_t spare);
  static void SetPadSourceHook(PadSourceFn fn) { s_PadSource = fn; }

  Vunk();
  ~Vunk() override;

  // --- Task and body operations (Vunk.cpp) -------------------------------------------------
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // Refused (0 read, nothing changed) for a class above 4 or a team above 3.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ApplyForces(uint32_t timeMs) override;

  // --- ICreatureBody -------------------------------------------------------------------------
  uint32_t GetClassIndex() const override { return m_Class; }
  uint32_t GetStateWord() const override { return m_State; }
  bool IsBackFlipping() const override { return (m_FlagsB & kFlagBBackflip) != 0; }

  // --- State machine ----------------------------------------------------------------------------
  // Enters the state (the phase restarts at 0 also when it is the current one).
  void SetState(uint32_t state);
  void UpdateState();
  uint32_t GetState() const { return m_State; }
  uint32_t GetPreviousState() const { return m_PreviousState; }
  uint32_t GetPhase() const { return m_Phase; }
  void SetPhase(uint32_t phase) { m_Phase = phase; }
  void SetInPlay(bool on);
  bool IsInPlay() const { return (m_FlagsA & kFlagInPlay) != 0; }
  void SetCurrent(bool on);
  bool IsCPUControlled() const;
  bool IsTeamsTurn() const;
  // The turn is over for the creature (the turn logic ends it): its control is over (flags A
  // 0x80). Stand-in for the utilities put away and the settling of a timed-out creature.
  void TurnTimedOut();
  bool IsTeleportingLate() const;
  bool IsDyingLate() const;
  void ClearIdleValues();
  // The face: the team's skin colour, or the poisoned colour.
  void RefreshFace();
  void ApplyAccessories(const char* hat, const char* glasses, const char* moustache);

  // --- Class parameters of the creature's class ------------------------------------------------
  float GetClassParam(uint32_t param) const;
  float GetWeaponOffset() const;
  float GetUtilityOffset() const;
  float GetCollisionOffsetY() const;
  float GetCollisionWidth() const;
  float GetCollisionHeight() const;

  // --- Movement (VunkMovement.cpp) -------------------------------------------------------------
  // True when the creature stands on something.
  bool SnapToGround(bool dropAllowanceOff, bool wide, bool verify);
  void StepAlongGround();
  bool TryWalk();
  bool UpdateWalk();
  void TryJump();
  void UpdateJumpInput();
  bool IsMoveBlocked() const;
  float GetWalkSpeed() const;
  void ApplyFallDamage();
  bool UpdateOverlap();
  bool DropHeldPose();
  void StopHeldPose();
  void GoIdle();
  // The body clearance test of the ground snap and the walking step.
  bool IsBodyClear();
  // The ground tilt under the creature from the mean, back-side and outer ground heights.
  void SetTailPose(float mean, float back, float outer);
  // The pad input of the current state.
  void HandleInput();

  // --- Damage, healing and death (VunkDamage.cpp) ----------------------------------------------
  int32_t AddPendingDamage(int32_t amount, bool keepInvisible = false, bool noHurtFlag = false) override;
  int32_t ApplyPendingDamage() override;
  void StartDying();
  void SetMarkedForDeath(uint32_t mark);
  void SetPoisoned();
  void SwallowByBlackHole();
  void RemoveFromPlay();
  // Says one of n lines drawn from the game-state generator (drawn even when not said).
  void PlayRandomSound(const uint32_t* lines, uint32_t n, bool force);
  // Says a line of the team's bank (bank -1) or of bank; nothing for a phantom or no bank.
  void PlaySpeech(uint32_t line, int32_t bank, bool force);
  void EndInvisibility();
  void BecomeInvisible();

  // --- Utilities held, as far as the creature's own operations need them -----------------------
  void HolsterUtility();
  bool PutAwayUtility(int32_t newId);
  void EndTurnHoldings();

  // --- Fields --------------------------------------------------------------------------------------
  void SetClassIndex(uint32_t classIndex) { m_Class = classIndex; }
  uint32_t GetTeam() const { return m_Team; }
  void SetTeam(uint32_t team) { m_Team = team; }
  uint32_t GetFlagsA() const { return m_FlagsA; }
  uint32_t GetFlagsB() const { return m_FlagsB; }
  void SetFlagsA(uint32_t flags) { m_FlagsA = flags; }
  void SetFlagsB(uint32_t flags) { m_FlagsB = flags; }
  bool IsPhantom() const { return (m_FlagsA & kFlagPhantom) != 0; }
  bool IsStanding() const { return (m_FlagsA & kFlagStanding) != 0; }
  bool IsFacingRight() const { return m_FacingRight != 0; }
  void SetFacingRight(bool right) { m_FacingRight = right ? 1 : 0; }
  float GetGroundSpeed() const { return m_GroundSpeed; }
  void SetGroundSpeed(float speed) { m_GroundSpeed = speed; }
  float GetAim() const { return m_Aim; }
  float GetAimTarget() const { return m_AimTarget; }
  void SetAim(float aim) { m_Aim = m_AimTarget = aim; }
  uint32_t GetGameTime() const { return m_GameTime; }
  void SetGameTime(uint32_t t) { m_GameTime = t; }
  uint32_t GetDeadline() const { return m_Deadline; }
  int32_t GetActivity() const { return m_Activity; }
  int32_t GetWeapon() const { return m_Weapon; }
  void SetWeapon(int32_t weapon) { m_Weapon = weapon; }
  int32_t GetLastWeapon() const { return m_LastWeapon; }
  int32_t GetUtility() const { return m_Utility; }
  void SetUtility(int32_t utility) { m_Utility = utility; }
  uint32_t GetFuseSetting() const { return m_FuseSetting; }
  float GetFallStartHeight() const { return m_FallStartHeight; }
  void SetFallStartHeight(float y) { m_FallStartHeight = y; }
  float GetSizeScale() const { return m_SizeScale; }
  uint32_t GetMarkedForDeath() const { return m_MarkedForDeath; }
  int32_t GetDamageSource() const { return m_DamageSource; }
  void SetDamageSource(int32_t index) { m_DamageSource = index; }
  uint32_t GetStat(uint32_t i) const { return i < kNumStats ? m_Stats[i] : 0; }
  void SetStat(uint32_t i, uint32_t value) {
    if (i < kNumStats) m_Stats[i] = value;
  }
  PadState& GetPad() { return m_Pad; }
  const PadState& GetPad() const { return m_Pad; }
  float GetBodyRadius() const { return m_BodyRadius; }
  float GetGroundTilt() const { return m_GroundTilt; }
  uint32_t GetSelfHurtTime() const { return m_SelfHurtTime; }
  uint32_t GetLastKillTime() const { return m_LastKillTime; }
  uint32_t GetGriefTime() const { return m_GriefTime; }
  float GetGriefDistance() const { return m_GriefDistance; }
  uint8_t GetLandingFlag() const { return m_LandingFlag; }
  void SetLandingFlag(bool on) { m_LandingFlag = on ? 1 : 0; }
  const EntityIdRecord& GetPositionRecord() const { return m_PositionRecord; }
  int32_t GetSpeechBank() const { return m_SpeechBank; }
  void SetSpeechBank(int32_t bank) { m_SpeechBank = bank; }
  bool IsSeen() const { return m_Seen != 0; }
  void SetNearestBlackHole(const void* hole) { m_NearestBlackHole = hole; }
  uint32_t GetJumpStartDuration() const { return m_JumpStartDuration; }
  uint32_t GetTurnDuration() const { return m_TurnDuration; }

  BaseVunkMesh* GetBodyMesh() const { return m_BodyMesh.Get(); }
  BaseMesh* GetHeldMesh() const { return m_HeldMesh.Get(); }
  BaseMesh* GetEffectMesh(EffectMesh m) const { return m_EffectMeshes[m].Get(); }
  BaseParticleEffect* GetEffect(Effect e) const { return m_Effects[e].Get(); }
  BaseSound* GetSound(Sound s) const { return m_Sounds[s].Get(); }
  static const char* GetEffectName(Effect e);
  static const char* GetAnimName(uint32_t anim);
  int32_t GetAnimIndex(uint32_t anim) const { return anim < kNumAnims ? m_Anims[anim] : -1; }

 private:
  friend class VunkMan;

  // The snapshot block (548 bytes) out of and into the members.
  void WriteBlock(uint8_t* out) const;
  bool ReadBlock(const uint8_t* in);
  void ResetBlock();
  // Removes the pending activity (a refused one included).
  void DropActivity();
  // The body mesh back to its idle animation.
  void PlayBodyIdle();
  void PlayBodyAnimation(uint32_t anim, bool loop, float speed);
  void StopBodyAnimation();
  // Not in a snapshot: whether the local player may see the creature now.
  bool IsVisibleToLocalPlayer() const;
  // The HUD labels of the logic update.
  void UpdateLabels();
  // The land's world height of one pixel row (0 without land).
  static float LandPixelHeight();
  // The ground snap, re-run at most once (rerun) when another creature stands in the body.
  bool Snap(bool dropAllowanceOff, bool wide, bool verify, bool rerun);
  // The ground below point within depth (the collision manager's search, or the land's
  // without one): its height or -1, and the body hit (null for land or nothing).
  float FindGroundBelow(const XVector3& point, uint32_t mask, float depth, CollidableEntity** hit);
  // Parts of HandleInput.
  bool Movement();
  bool HandleFire();
  bool IsHoldingMovePutAway() const;

  static inline PadSourceFn s_PadSource = nullptr;

  // --- The creature block, in its snapshot order ----------------------------------------------
  uint32_t m_Class;
  uint32_t m_Stats[kNumStats];
  uint32_t m_PreviousState;
  uint32_t m_State;
  uint32_t m_Phase;
  uint32_t m_FacingRight;
  float m_GroundSpeed;  // units per second
  float m_JetThrust[2];
  float m_BodyRadius;
  float m_Aim;  // degrees
  float m_SpareAim;
  float m_AimTarget;
  uint8_t m_AimingByTouch;
  float m_ShownAim;
  float m_RopeAimBlend;
  uint32_t m_GameTime;  // ms of the current tick
  uint32_t m_Deadline;  // game ms at which a timed state ends
  uint32_t m_tThinkTimer;
  int32_t m_Activity;  // -1 none
  uint32_t m_Team;
  int32_t m_Weapon;
  int32_t m_PreviousWeapon;
  int32_t m_Utility;
  int32_t m_LastWeapon;
  uint32_t m_FuseSetting;
  uint32_t m_WeaponOption;
  float m_JetPackFuel;
  float m_SpareFloat;
  uint32_t m_Scratch[16];
  uint32_t m_GirderAngleStep;
  uint32_t m_GirderKind;
  uint8_t m_PlacementFlag;
  uint32_t m_Cursor[9];
  float m_FallStartHeight;
  int32_t m_RopeShots;
  uint32_t m_SlideTicks;
  uint32_t m_SlideRestarts;
  uint32_t m_SpareCounter;
  uint32_t m_FacingCountdown;
  uint32_t m_DrillTicks;
  float m_ParachuteSteering[3];
  uint8_t m_FuelTickToggle;
  uint8_t m_SpareByte;
  uint32_t m_FlagsA;
  uint32_t m_FlagsB;
  uint32_t m_PhantomTime;
  uint32_t m_PhantomPickups;
  uint32_t m_IdleDuration;
  uint32_t m_IdleEnd;
  uint32_t m_IdleStart;
  uint32_t m_TurnRecordWords[4];
  uint32_t m_IdleBehaviour;
  uint32_t m_LastBusyTime;
  uint32_t m_SelfHurtTime;
  uint32_t m_LastKillTime;
  uint32_t m_SecondHurtTime;
  uint32_t m_GriefTime;
  float m_GriefDistance;
  float m_LookValue;
  float m_GroundTilt;
  float m_SmoothedSlope;
  int32_t m_HeldPoseAnim;
  uint8_t m_TurnFlipDone;
  float m_SizeScale;
  PadState m_Pad;
  EntityIdRecord m_PositionRecord;
  int32_t m_CloudActivity;
  uint32_t m_GravestoneStyle;
  int32_t m_DamageSource;
  float m_HoverWobble;
  float m_BlowTorchRamp;
  uint32_t m_ThoughtIndex;
  uint32_t m_MarkedForDeath;
  uint8_t m_LandingFlag;

  // --- Outside the snapshot --------------------------------------------------------------------
  ZelPtr<BaseVunkMesh> m_BodyMesh;
  ZelPtr<BaseMesh> m_HeldMesh;
  ZelPtr<BaseMesh> m_EffectMeshes[kNumEffectMeshes];
  ZelPtr<BaseParticleEffect> m_Effects[kNumEffects];
  ZelPtr<BaseSound> m_Sounds[kNumSounds];
  // ms, from the animation lengths.
  uint32_t m_JumpStartDuration;
  uint32_t m_TurnDuration;
  uint32_t m_JetPackTurnDuration;
  uint32_t m_RecoverDuration;
  std::array<int32_t, kNumAnims> m_Anims;
  int32_t m_SpeechBank;
  float m_TailPoseBlend;
  const void* m_NearestBlackHole;
  uint8_t m_RecoverySoundLatch;
  uint8_t m_Seen;
  uint8_t m_JumpAftertouch;
  uint8_t m_KeepWeaponLatch;
};
