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
// The operations are spread over these sources: Vunk.cpp (entity, state machine, ticks,
// snapshot), VunkMovement.cpp (ground snap, walking, jumping, fall damage), VunkFlight.cpp
// (the jump, fall, blast, slide and hurt states, the push chain and the collision hooks),
// VunkGroundStates.cpp (idle, walking, turning and the short states, thoughts), VunkDrowning.cpp,
// VunkWeapons.cpp (weapon and utility selection, held meshes, the pad input of every state,
// aim and fire, the think bubble), VunkIdle.cpp (idle behaviours and random speech),
// VunkDamage.cpp (damage, healing, death) and VunkUtilities.cpp (the utilities' operations).
// VunkTeleports.cpp, VunkTurnUtilities.cpp (girders, skip go, surrender, lightning),
// VunkEntries.cpp (the entries from outside and small operations), VunkPhantom.cpp and
// VunkTurnRecord.cpp hold the timed utilities, the computer player's steps and the turn record.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Landscape/KeptLandAnswer.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/ZelPtr.h"

class BaseLandscape;
class BlackholeRound;
class BaseMesh;
class BaseParticleEffect;
class BaseSound;
class BaseVunkMesh;
class Gravestone;
class TeamData;
class Weapon;
class XMeshInstance;
struct VunkTurnRecord;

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
  // The draw scale of the body and held meshes: each graphics pass sets the body to the entity
  // scale x the size scale x this, and the held mesh to the size scale x this (the class's
  // "VunkScale" set at load does not last past the first pass).
  static constexpr float kDrawScale = 1.5f;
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
  static constexpr uint32_t kFlagUtilityFallHit = 0x10000;
  static constexpr uint32_t kFlagThinkBubble = 0x80000;
  static constexpr uint32_t kFlagThinking = 0x100000;
  static constexpr uint32_t kFlagHeldPose = 0x200000;
  static constexpr uint32_t kFlagOverlapping = 0x400000;
  static constexpr uint32_t kFlagFallTracked = 0x800000;
  static constexpr uint32_t kFlagParachuteClosing = 0x10000000;
  static constexpr uint32_t kFlagParachuteClosed = 0x20000000;
  static constexpr uint32_t kFlagPlacementDone = 0x40000000;
  static constexpr uint32_t kFlagPhysicsSuspended = 0x80000000;
  // Flags B.
  static constexpr uint32_t kFlagBPoisoned = 0x1;
  static constexpr uint32_t kFlagBInvisible = 0x2;
  static constexpr uint32_t kFlagBBackflip = 0x4;
  static constexpr uint32_t kFlagBLedgeAhead = 0x8;
  static constexpr uint32_t kFlagBReserved = 0x10;
  static constexpr uint32_t kFlagBBlackHole = 0x20;
  // Set while its health is above 0 when the creature has left the game (its player gone):
  // the computer player no longer aims at it or scores it.
  static constexpr uint32_t kFlagBLeftGame = 0x40;
  // Pad bits (held and newly pressed).
  static constexpr uint32_t kPadUtilityFire = 0x8;
  static constexpr uint32_t kPadFire = 0x10;
  static constexpr uint32_t kPadLeft = 0x20;
  static constexpr uint32_t kPadRight = 0x40;
  static constexpr uint32_t kPadJump = 0x80;
  static constexpr uint32_t kPadBackflip = 0x100;
  static constexpr uint32_t kPadTouchAim = 0x800;
  static constexpr uint32_t kPadAimUp = 0x20000;
  static constexpr uint32_t kPadAimDown = 0x40000;
  static constexpr uint32_t kPadAnalogueAim = 0x300000;
  static constexpr uint32_t kPadTouchInput = 0x2000000;
  // States (mask) that a moving creature does not push into a slide.
  static constexpr uint32_t kUnpushableStates = 0x4083ca;
  // Collision flags of the record that the states add and remove.
  static constexpr uint32_t kCollideAll = 0xDFFF;
  static constexpr uint32_t kCollideDonkeys = 0x100;
  // Ticks after which a slide ends whatever its speed.
  static constexpr uint32_t kMaxSlideTicks = 151;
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
    kAnimWalkD6 = 1,  // the 13 walk animations, steepest down to steepest up
    kAnimWalk = 7,
    kAnimWalkShallow = 14,
    kAnimJumpStart = 15,
    kAnimJump = 16,
    kAnimBackflip = 17,
    kAnimForwardflip = 18,
    kAnimTurn = 19,
    kAnimFall1 = 20,
    kAnimFall2 = 21,
    kAnimFall3 = 22,
    kAnimRecover = 24,
    kAnimRecoverFront = 25,
    kAnimRecoverBack = 26,
    kAnimBlastflight = 27,
    kAnimSkid = 28,
    kAnimWin = 29,
    kAnimDie = 32,
    kAnimFireJetpack = 33,
    kAnimTurnJetpack = 34,
    kAnimSwingNinjarope = 36,
    kAnimFireDrill = 37,
    kAnimDrown = 38,
    kAnimSink = 39,
    kAnimHoldSurrender = 40,
    kAnimFireParachuteStart = 41,
    kAnimFireParachuteLoop = 42,
    kAnimFireParachuteEnd = 43,
    kAnimLookBackDown = 44,  // slot 0 of the 29 idle animations
    kAnimLookBackMid = 45,
    kAnimLookBackUp = 46,
    kAnimLookFwdDown = 47,
    kAnimLookFwdUp = 48,
    kAnimAttention = 62,
    kAnimSadShakeHead = 67,
    kAnimDoh = 68,
    kAnimBreathe = 69,
    kAnimLowHealth = 70,
    kAnimCough = 71,
    kAnimLookAround = 72,
  };
  static constexpr uint32_t kNumWalkAnims = 13;
  static constexpr uint32_t kNumIdleAnims = 29;
  // The idle behaviours.
  enum IdleBehaviour : uint32_t {
    kIdleRest,
    kIdleWeak,
    kIdleFidget,
    kIdleWatchRound,
    kIdleWatchCurrent,
    kIdleHurt,
    kIdleFlinch,
    kIdleGrief,
    kIdleLookBack,
    kIdleVictory,
    kNumIdleBehaviours,
  };
  // The body's weapon animations.
  enum WeaponAnim : uint32_t { kWeaponAnimDraw, kWeaponAnimHold, kWeaponAnimAim, kWeaponAnimFire, kNumWeaponAnims };
  static constexpr uint32_t kNumThoughts = 16;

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
  // Drawn: not invisible, or invisible but revealed to the local player.
  bool IsDrawnForLocalPlayer() const { return IsVisibleToLocalPlayer(); }
  // The turn time ran out (VunkEntries.cpp): the held short utilities are put away, the
  // states waiting for a choice end, and the creature's control is over (flags A 0x80).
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
  // The collision box, body radius, mass, restitution and mesh scale of the creature's class and
  // size, on the record it has.
  void FitBodyToClass();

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
  // The ground tilt under the creature and the tail bones, from the mean, back-side and outer
  // ground heights.
  void SetTailPose(float mean, float back, float outer);

  // --- Jumping, falling, blasts and slides (VunkFlight.cpp) -------------------------------------
  // Throws the creature (explosions, melee weapons, pushes); register: the blast holds up the
  // turn with its own activity until the creature is idle again.
  void Blast(const XVector3& impulse, bool registerActivity);
  void StartSlide(float speed);
  // range: how far ahead; noImmunity: creatures nearly straight above or below are pushed too.
  void PushCreaturesInPath(float speed, float range, bool noImmunity);
  void FaceByMotion(float x);
  void RecoverFromLanding(const XVector3& velocity);
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // The body fell out of the world (below its kill height).
  void OnBelowKillHeight() override;
  void ApplyImpulse(const XVector3& change) override;
  void UpdateJumping();
  // Airborne and falling after a utility.
  void UpdateAirborne();
  void UpdateBlasted();
  void UpdateSliding();
  void UpdateHurt();

  // --- Ground states and the short states (VunkGroundStates.cpp) -------------------------------
  void UpdateIdle();
  void UpdateWalking();
  void UpdateTurning();
  void UpdateChoosingTarget();
  void UpdateDrowning();
  void UpdateKamikaze();
  void UpdateUsingWeapon();
  void UpdateDying();
  void SelectWalkAnimation();
  // Lets the creature's record moving by motion touch the live weapon, utility and health
  // crates.
  void SweepCrates(const CollisionRecord& record, const XVector3& motion);
  // Class values, not scaled: the top of the body above the feet, and one unit more.
  float GetHeadHeight() const;
  float GetHeadClearance() const;
  // False when nothing changed (same facing, no force).
  bool SetFacing(uint32_t facingRight, bool force);
  // An activity of the creature (kind 3), unless it is a phantom or holds one already.
  void AddActivity(const char* tag);
  // Thought 0-15 in the think bubble, at most one per 2000 ms.
  void ShowThought(uint32_t index);
  void RequestEndOfTurn();
  void RequestGirderDone();
  void RefreshFaceNow();
  // The creature's gravestone (by its gravestone style), or null.
  Gravestone* GetGravestone() const;

  // --- Drowning (VunkDrowning.cpp) ------------------------------------------------------------
  void DrownVunk();

  // --- Teleports (VunkTeleports.cpp) ----------------------------------------------------------
  // The targeted teleport, the emergency teleport (no target choice, ammunition or sound) and
  // the teleport out of the game.
  void UpdateTeleport();
  void UpdateTeleportSecondForm();
  void UpdateTeleportFromGame();
  // Brings the creature into the match by teleport: it appears at position with the health
  // and, once it is there, the name.
  void TeleportIn(int32_t health, const XVector3& position, const char* name);
  // The same at a random free place away from mines; a search that finds none keeps the last
  // place found, or else the creature's own position.
  void TeleportInAtRandom(int32_t health);
  void StartEmergencyTeleport();
  void StartTeleportOut();
  XVector3 GetTeleportTarget() const;
  void SetTeleportTarget(const XVector3& target);
  // Searches of TeleportInAtRandom, each with half the size of the one before.
  static constexpr uint32_t kRandomTeleportSearches = 8;
  static constexpr float kRandomTeleportSize = 18.0f;
  // The opening placement of an asynchronous match: the creature moved to (x, y) with its
  // motion stopped, left to settle on the land below; true when there is land below it within
  // the level (it comes to stand there), false when there is none: then it is held where it is,
  // at rest, so that a creature parked off the map neither falls nor drowns.
  bool PlaceCreatureAt(float x, float y);
  // The marks of one turn (ended, moved, acted) cleared; every creature in play at the start of
  // a turn of an asynchronous match, on both devices alike.
  void ClearTurnMarks();
  static constexpr uint32_t kTurnMarks = kFlagEndTurn | kFlagMoved | kFlagActed;

  // --- Girders, skip go, surrender and the lightning strike (VunkTurnUtilities.cpp) -----------
  void UpdatePlacing();
  void UpdateSkipGo();
  void UpdateSurrender();
  // Surrender without input: the whole team gives up and the turn ends.
  void Surrender();
  void UpdateLightning();
  void SetUpLightning();
  // The strike's geometry, from the right (angle -30 degrees) or the left (+30): the point
  // moves to where the bolt meets land or a body; FindLightningTarget also gives the body of
  // the nearest collision record within 20 units of it (null for none).
  CollidableEntity* FindLightningTarget(XVector3& point, bool fromRight);
  void TraceLightning(XVector3& point, bool fromRight);
  static void GetLightningDirection(bool fromRight, XVector3& direction, float& angle);
  XVector3 GetLightningTarget() const;
  XVector3 GetBoltTop() const;
  float GetBoltWidth() const;
  int32_t GetCloudActivity() const { return m_CloudActivity; }

  // --- Entries from outside and small operations (VunkEntries.cpp) ---------------------------
  void StartFirePunchRise();
  void StartBlowTorch();
  void StartKamikaze();
  void StartSurrenderPose();
  void TakeOutOfMatch();
  void SetPhantom(bool on);
  void SetWeaponReselect();
  void ClearWeaponReselect();
  void ReselectAfterThink();
  XVector3 GetWeaponTipPosition() const;
  // The set-up's name and name key of the creature's team (empty without them).
  const char* GetTeamName() const;
  const char* GetTeamNameId() const;
  // The set-up's record of the creature's team, null without one.
  const TeamData* GetTeamData() const;
  // Loads the team voice of that name through the sound bank manager; a name that is not a
  // speech bank of the customisation catalogue (or none) leaves the creature without a voice
  // (-1). The package is not used.
  void SetSpeechBank(const char* name, const char* package);
  bool IsLocallyControlled() const;
  bool IsUsingMovementUtility() const;
  bool IsTeleportingOut() const { return m_State == kStateTeleportedOut; }
  // Kind 1 lets go of walking right, kind 0 of walking left.
  void ReleaseWalkButton(uint32_t kind);
  float GetBlowTorchRamp() const { return m_BlowTorchRamp; }

  // --- The computer player's phantom steps (VunkPhantom.cpp) ----------------------------------
  // Kinds 0 and 1 walk (facing right with a negative speed, facing left with a positive one),
  // 2 and 3 jump facing right or left, 4 and 5 jump facing left or right from phase 5. True
  // (blocked, nothing moved further) when another creature stands at the position.
  bool PhantomStart(uint32_t kind, const XVector3& position);
  struct PhantomStepResult {
    XVector3 start;
    XVector3 end;
    int32_t damage;  // pending damage added by the step
    uint32_t state;
    uint32_t companion;
    uint32_t simulatedTime;
  };
  void PhantomStep(PhantomStepResult& out);
  void PhantomBlastStart(const CollidableEntity& at, const XVector3& blast);
  // True when the blast run is over (idle, drowning, or 2000 ms simulated).
  bool PhantomBlastStep(XVector3& position);
  void PhantomReset(const XVector3& position);
  void PhantomTick();
  uint32_t GetPhantomTime() const { return m_PhantomTime; }
  uint32_t GetPhantomPickups() const { return m_PhantomPickups; }
  static constexpr uint32_t kPhantomBlastTime = 2000;

  // --- The turn record of asynchronous matches (VunkTurnRecord.cpp) ----------------------------
  void WriteTurnRecord(VunkTurnRecord& record) const;
  // Refused (false, logged, nothing changed) when the record does not pass its check.
  bool ReadTurnRecord(const VunkTurnRecord& record);

  // --- Weapons and utilities held, input and aim (VunkWeapons.cpp) ----------------------------
  // False when the choice is not taken (-1 clears the choice and answers false).
  bool SelectWeapon(int32_t id);
  // Stores the weapon and loads the body's animations for it.
  void SetWeapon(int32_t id);
  void SetUtilityMesh(int32_t id);
  // Gives the held mesh's hands the creature's skin.
  void AttachHands(XMeshInstance* mesh);
  void DrawUtility();
  void HolsterUtility();
  // Ends the state of the active utility so that a new choice can be taken; false when the
  // utility stays (the new choice is usable on it).
  bool PutAwayUtility(int32_t newId);
  void EndTurnHoldings();
  // The held utility, else the weapon.
  int32_t GetCurrentWeapon() const { return m_Utility >= 0 ? m_Utility : m_Weapon; }
  bool IsUtilityActive() const;
  const char* GetSurrenderMeshName() const;
  // The pad input of the current state.
  void HandleInput();
  void UpdateAim();
  // Aiming is over (the retreat begins): the aim stops following a touch and rests where it
  // stands.
  void EndAiming();
  // True when a utility action or a weapon fire acted.
  bool HandleFire();
  bool FireWeapon();
  void UpdateWeaponAim();
  void PostUpdate_Think(uint32_t timeMs);

  // --- Idle behaviour and speech (VunkIdle.cpp) ---------------------------------------------------
  float IdleStateStrength(uint32_t k);
  // A body clip index, -1 for none.
  int32_t IdleStateAnimToPlay(uint32_t k);
  uint32_t IdleStateDurtation(uint32_t k, int32_t anim);
  uint32_t StartIdleState(uint32_t k);
  void SetIdleState(uint32_t k);
  void ChooseIdleBehaviour();
  void UpdateLook(uint32_t k);
  // Degrees from the creature to the look target.
  float GetLookAngle(uint32_t k) const;
  XVector3 GetLookTarget(uint32_t k) const;
  bool HasLookTarget(uint32_t k) const;
  void EndLook();
  void StartVictoryIdle();
  void StartGriefIdle();
  // Says one of n lines (of bank, -1 the team's), drawn from the game-state generator even
  // when it is not said.
  void PlayRandomSound(const uint32_t* lines, uint32_t n, int32_t bank, bool force);
  void SayPainLine();

  // The fire action of the held utility (rope, jet pack, parachute, drill, emergency
  // teleport); false when it took nothing or the utility has none.
  bool ActivateUtility();

  // --- The utilities' own operations (VunkUtilities.cpp) ----------------------------------------
  bool ActivateNinjaRope();
  bool ActivateJetPack();
  bool ActivateParachute();
  bool ActivateDrill();
  bool ActivateEmergencyTeleport();
  void OpenParachute();
  void CloseParachute(bool immediate);
  void EndJetPack();
  void ReleaseRope();
  void StopDrill();
  void EndTeleport();
  void EndUtilityToIdle();
  void EndLightningStrike();
  void StopLightningEffects();
  void ReleaseLightningCloud();
  void EndUtilityTurn();
  void FinishPlacing();
  void EnterPlacing(uint32_t kind);
  void SelectFlyingWeapon();
  void UpdateJetPackInput();
  void UpdateRopeInput();
  void UpdateParachuteInput();
  void UpdateGirderCursor();
  void UpdateRopeAttachment();
  void CollectCrate(CollidableEntity* crate, bool applyNow);
  // Fuel from JetPackInitialFuel (the turn logic's override, then the cards); a negative
  // value is unlimited (9999.99).
  void ResetJetPackFuel();
  void StartJetPack();
  // The states' handlers.
  void UpdateJetPack();
  void UpdateParachute();
  // The computer player's flight along the route on the planner's command stack.
  void FollowJetPackPath();
  // A change of the utility fire button while flying (parachute: its own latch).
  void UseWeaponFromUtility(bool parachute);
  void StartDrill();
  void EnterSkipGo();
  void EnterTeleport();
  void EnterSurrender();
  void EnterDrill(bool startNow);
  void EnterLightning();
  // What the lightning strike does to an entity it hits.
  void StrikeEntity(CollidableEntity* entity);
  // The girder cursor (world position) and the jet pack's and parachute's values.
  XVector3 GetGirderCursor() const;
  void SetGirderCursor(const XVector3& p);
  uint32_t GetGirderAngleStep() const { return m_GirderAngleStep; }
  // What is being placed: 1 a girder; for a bridge kit the pieces it has left, 5 down to 1.
  uint32_t GetGirderKind() const { return m_GirderKind; }
  bool IsPlacementValid() const { return (m_FlagsA & 0x1000000u) != 0; }
  float GetJetPackFuel() const { return m_JetPackFuel; }
  void SetJetPackFuel(float fuel) { m_JetPackFuel = fuel; }
  float GetJetThrust(uint32_t axis) const { return axis < 2 ? m_JetThrust[axis] : 0.0f; }
  float GetParachuteSteering(uint32_t axis) const { return axis < 3 ? m_ParachuteSteering[axis] : 0.0f; }
  void SetLastWeapon(int32_t id) { m_LastWeapon = id; }

  // --- Damage, healing and death (VunkDamage.cpp) ----------------------------------------------
  int32_t AddPendingDamage(int32_t amount, bool keepInvisible = false, bool noHurtFlag = false) override;
  int32_t ApplyPendingDamage() override;
  void StartDying();
  void SetMarkedForDeath(uint32_t mark);
  void SetPoisoned();
  void SwallowByBlackHole();
  void RemoveFromPlay();
  // Back to idle where it stands: motion stopped, its pending activity dropped, its two labels
  // shown again.
  void ResetToIdle();
  // The end of the creature's opening placement at the position it was given: placed, still.
  void FinishPlacement();
  // Says a line of the team's bank (bank -1) or of bank; nothing for a phantom or no bank.
  void PlaySpeech(uint32_t line, int32_t bank, bool force);
  void EndInvisibility();
  void BecomeInvisible();

  // --- The rope (VunkRope.cpp), the pneumatic drill (VunkDrill.cpp), the blow torch
  // (VunkBlowTorch.cpp), the fire punch (VunkFirePunch.cpp) and crates (VunkCrates.cpp) -------
  // Shoots the creature manager's active rope: from a fall after a rope release it takes one
  // of the shots left, otherwise one unit of the team's rope ammunition once it hooks.
  void FireNinjaRope();
  void UpdateNinjaRope();
  void UpdateState_UsingDrill();
  void UpdateBlowTorch();
  void UpdateFirePunch();
  void EndFirePunch();
  // The pickup rule of a crate that the body touched (velocity before the touch).
  void PickUpCrate(CollidableEntity* crate, const XVector3& velocity);
  // The simulated pickups of the phantom: 0x1 health, 0x2 weapon, 0x4 utility crate.
  void SetPhantomPickups(uint32_t bits) { m_PhantomPickups = bits; }
  int32_t GetRopeShots() const { return m_RopeShots; }
  void SetRopeShots(int32_t shots) { m_RopeShots = shots; }
  uint32_t GetDrillTicks() const { return m_DrillTicks; }
  // The text keys the crate commentary looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);
  // Whether the match is a survival match (its turn logic of that kind).
  static bool IsSurvivalMatch();
  // The highest y of a creature's feet under the roof of a closed land, and whether y is at
  // or above it in a closed land (VunkBlowTorch.cpp; the fire punch asks them too).
  float GetRoofLine() const;
  bool IsUnderClosedRoof(float y) const;

  // --- Fields --------------------------------------------------------------------------------------
  void SetClassIndex(uint32_t classIndex) { m_Class = classIndex; }
  uint32_t GetTeam() const { return m_Team; }
  void SetTeam(uint32_t team) { m_Team = team; }
  uint32_t GetFlagsA() const { return m_FlagsA; }
  uint32_t GetFlagsB() const { return m_FlagsB; }
  void SetFlagsA(uint32_t flags) { m_FlagsA = flags; }
  void SetFlagsB(uint32_t flags) { m_FlagsB = flags; }
  bool IsPhantom() const { return (m_FlagsA & kFlagPhantom) != 0; }
  // The ready request of a computer's Vunk: it starts its turn from the hot seat, which the turn
  // logic reads and clears. It lasts only from the hot seat's entry to its next update, so it is
  // no part of a snapshot.
  void RequestReady() { m_ReadyRequest = true; }
  bool TakeReadyRequest() {
    const bool ready = m_ReadyRequest;
    m_ReadyRequest = false;
    return ready;
  }
  bool IsStanding() const { return (m_FlagsA & kFlagStanding) != 0; }
  bool IsFacingRight() const { return m_FacingRight != 0; }
  void SetFacingRight(bool right) { m_FacingRight = right ? 1 : 0; }
  float GetGroundSpeed() const { return m_GroundSpeed; }
  void SetGroundSpeed(float speed) { m_GroundSpeed = speed; }

  // --- The end of the kamikaze flight and the slide guard (VunkKamikaze.cpp) --------------------
  // Leaves the kamikaze state for idle: the statistics are told the health lost, health and
  // pending damage become 0 (the creature dies with the turn's deaths) and its collision flags
  // come back.
  void EndKamikaze();
  // Set by the blows that knock others away around the creature (the dragon ball): the
  // creature itself must not slide.
  bool GetNoSlide() const { return m_NoSlide != 0; }
  void SetNoSlide(bool on) { m_NoSlide = on ? 1 : 0; }
  float GetAim() const { return m_Aim; }
  float GetAimTarget() const { return m_AimTarget; }
  void SetAim(float aim) { m_Aim = m_AimTarget = aim; }
  uint32_t GetGameTime() const { return m_GameTime; }
  void SetGameTime(uint32_t t) { m_GameTime = t; }
  uint32_t GetDeadline() const { return m_Deadline; }
  int32_t GetActivity() const { return m_Activity; }
  int32_t GetWeapon() const { return m_Weapon; }
  int32_t GetPreviousWeapon() const { return m_PreviousWeapon; }
  int32_t GetLastWeapon() const { return m_LastWeapon; }
  int32_t GetUtility() const { return m_Utility; }
  void SetUtility(int32_t utility) { m_Utility = utility; }
  uint32_t GetFuseSetting() const { return m_FuseSetting; }
  void SetFuseSetting(uint32_t fuse) { m_FuseSetting = fuse; }
  float GetShownAim() const { return m_ShownAim; }
  // --- The HUD's crosshair: whether the aim follows the pad's analogue input directly (the
  // angle set from the touch position rather than stepped).
  bool IsAimingDirectly() const { return m_AimingByTouch != 0; }
  // --- End of the HUD's crosshair
  void SetDeadline(uint32_t t) { m_Deadline = t; }
  uint32_t GetThinkTimer() const { return m_tThinkTimer; }
  uint32_t GetThoughtIndex() const { return m_ThoughtIndex; }
  uint32_t GetSlideTicks() const { return m_SlideTicks; }
  uint32_t GetSlideRestarts() const { return m_SlideRestarts; }
  void SetSlideRestarts(uint32_t n) { m_SlideRestarts = n; }
  XVector3 GetSlidePosition() const;
  uint32_t GetIdleBehaviour() const { return m_IdleBehaviour; }
  uint32_t GetIdleStart() const { return m_IdleStart; }
  uint32_t GetIdleEnd() const { return m_IdleEnd; }
  float GetLookValue() const { return m_LookValue; }
  void SetLookValue(float v) { m_LookValue = v; }
  uint32_t GetLastBusyTime() const { return m_LastBusyTime; }
  void SetSelfHurtTime(uint32_t t) { m_SelfHurtTime = t; }
  void SetGrief(uint32_t t, float distance) {
    m_GriefTime = t;
    m_GriefDistance = distance;
  }
  float GetSmoothedSlope() const { return m_SmoothedSlope; }
  int32_t GetHeldPoseAnim() const { return m_HeldPoseAnim; }
  uint32_t GetRecoverDuration() const { return m_RecoverDuration; }
  int32_t GetWeaponAnim(uint32_t a) const { return a < kNumWeaponAnims ? m_WeaponAnims[a] : -1; }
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
  void SetGroundTilt(float tilt) { m_GroundTilt = tilt; }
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
  uint8_t GetRecoverySoundLatch() const { return m_RecoverySoundLatch; }
  // The black hole that draws the Vunk on the rope: the given one, unless the one it has and
  // the given one are both active and the one it has is not farther away.
  void SetNearestBlackHole(const BlackholeRound* hole);
  const void* GetNearestBlackHole() const { return m_NearestBlackHole; }
  uint32_t GetJumpStartDuration() const { return m_JumpStartDuration; }
  uint32_t GetTurnDuration() const { return m_TurnDuration; }

  BaseVunkMesh* GetBodyMesh() const { return m_BodyMesh.Get(); }
  BaseMesh* GetHeldMesh() const { return m_HeldMesh.Get(); }
  BaseMesh* GetEffectMesh(EffectMesh m) const { return m_EffectMeshes[m].Get(); }
  BaseParticleEffect* GetEffect(Effect e) const { return m_Effects[e].Get(); }
  BaseSound* GetSound(Sound s) const { return m_Sounds[s].Get(); }
  static const char* GetEffectName(Effect e);
  // The land of the match, or null.
  static BaseLandscape* GetLand();
  static const char* GetAnimName(uint32_t anim);
  // The body clips a utility plays (slot 0 its draw, 1 its hold, 2 the clip it is aimed in), ""
  // where it plays none or the weapon is no utility.
  static constexpr uint32_t kUtilityBodySlots = 3;
  static const char* GetUtilityBodyAnimName(int32_t weapon, uint32_t slot);
  int32_t GetAnimIndex(uint32_t anim) const { return anim < kNumAnims ? m_Anims[anim] : -1; }

  // --- Coming back (VunkRespawn.cpp) -------------------------------------------------------------
  // A dead Vunk back in play with health at a random free place on the land away from mines
  // (its gravestone hidden); false, the Vunk left as it was, when no place is free.
  bool Respawn(uint32_t health);

  // --- The computer player's end of a step (VunkComputerPlayer.cpp) ------------------------------
  // The thinking flag down and, when a reselect is asked for outside the end of the turn and
  // with no utility drawn, the last weapon selected again.
  void ReselectLastWeapon();

 private:
  friend class VunkMan;

  // The record's offset and half extents for the creature's class and size.
  void SetClassExtents(CollisionRecord& record) const;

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
  // While the instant replay plays a shot back.
  static bool IsReplaying();
  // The ground snap, re-run at most once (rerun) when another creature stands in the body.
  bool Snap(bool dropAllowanceOff, bool wide, bool verify, bool rerun);
  // The ground below point within depth (the collision manager's search, or the land's
  // without one): its height or -1, and the body hit (null for land or nothing).
  float FindGroundBelow(const XVector3& point, uint32_t mask, float depth, CollidableEntity** hit);
  // The same at three points of height y, in one search.
  void FindGroundBelow3(const float (&xs)[3], float y, uint32_t mask, float depth, CollidableEntity* (&hits)[3],
                        float (&grounds)[3]);
  // Parts of HandleInput: the walk (true when it started one and its fire handling acted)
  // and the jump, unless the creature's control is over with damage pending or the super
  // sheep is steered.
  bool Movement();
  bool IsHoldingMovePutAway() const;
  // The analogue byte of the pad at offset (24-43 of the 44-byte record) as a signed value.
  static float PadByte(const PadState& pad, uint32_t offset);
  // The weapon manager's held weapon while it holds a weapon, else null.
  static Weapon* HeldWeapon();
  // The "Misc" sound bank for PlaySpeech: 0, or -1 (the team's bank) without one.
  static int32_t MiscBank();
  // Whether the body plays the animation (a missing one is never playing).
  bool IsBodyPlaying(uint32_t anim) const;
  bool IsBodyPlayingClip(int32_t clip) const;
  bool IsBodyIdle() const;
  void PlayBodyClip(int32_t clip, bool loop, float speed, float startTime);
  // MinFallDamageHeight, raised by half while the team has the LowGravity card.
  float GetFallThreshold() const;
  bool IsCurrent() const;
  // The landing of the airborne state.
  void LandFromFall();
  void LaunchJump(bool backflip);
  void SetSlidePosition(const XVector3& p);
  // at once: the trail's particles go with it.
  void StopBlastedTrail(bool atOnce);
  // The held mesh plays "Base" for a surrendered creature, otherwise it is unloaded.
  void ReleaseHeldMesh();
  void ClearHeldAnims();
  // The cursor fields of the block, as floats.
  float CursorValue(uint32_t i) const;
  void SetCursorValue(uint32_t i, float v);
  // A fire press that the sheep in flight takes; false when there is none.
  static bool GiveFireToSheep();
  void ReportUtilityUse(const char* name) const;
  void ReviveAtGrave(const XVector3& at);
  // The body's clips of the weapon and the clips of a utility on the held mesh and the body,
  // looked up by name (nothing is played).
  void LookUpWeaponAnims(int32_t id);
  void LookUpUtilityAnims(int32_t id);
  // The teleports', placing's, skip go's, surrender's and lightning's shared steps.
  void KeepUtilityAnimsPlaying();
  void RunTeleportPhases(bool secondForm);
  // The game time of an entry from outside: the simulated time for the phantom, else the
  // match's.
  uint32_t EntryTime() const;
  XVector3 ScratchVector(uint32_t word) const;
  void SetScratchVector(uint32_t word, const XVector3& v);
  // A usage event for a human team on a local turn.
  void ReportUse(const char* action, const char* name) const;
  void PhantomLogicTick();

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
  bool m_ReadyRequest = false;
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
  // Body clips of the weapon (draw, hold, aim, fire) and of the utility (draw, hold); held
  // mesh clips of the utility (draw, hold or aim, and a third: fire, burn or loop).
  int32_t m_WeaponAnims[kNumWeaponAnims];
  int32_t m_UtilityBodyAnims[2];
  int32_t m_UtilityHeldAnims[3];
  // Outside the snapshot: the jet pack's thrust sounds follow its last thrust.
  uint8_t m_JetThrustShown = 0;
  int32_t m_SpeechBank;
  float m_TailPoseBlend;
  const void* m_NearestBlackHole;
  uint8_t m_RecoverySoundLatch;
  uint8_t m_Seen;
  uint8_t m_JumpAftertouch;
  uint8_t m_KeepWeaponLatch;
  // The sound bank manager's reference of the team voice held, -1 none.
  int32_t m_SpeechBankSlot = -1;
  // Outside the snapshot: the slide guard.
  uint8_t m_NoSlide = 0;
  // Outside the snapshot: whether the land lies within the idle probe's reach below the last
  // position probed. A Vunk standing still on unedited land asks the same each tick.
  struct IdleProbe {
    float x, y;
  };
  KeptLandAnswer<IdleProbe, bool> m_IdleGround;
};
