// The manager of everything a weapon puts into the world, one per match behind the global
// pointer. When it initialises it builds the 4 x 48 weapon parameter records, creates the held
// weapon, every pooled round the match can need (208 entities with the strike plane, created
// once and reused), the flames and sentry guns, and its sounds. During the match it hands
// rounds to the held weapon and to the computer player's test shots, tells the turn logic and
// the Vunks whether a weapon is busy and whether one may be used, keeps the weapon options
// (fuse, magnet mode, strike direction) and the target point, and draws the fuse countdown.
//
// Child order (the snapshot order): the held weapon, 11 cluster, 11 banana, 64 mine, 5
// air-strike rounds, 30 flames, 21 meteors, 5 gas-strike, 5 napalm-strike, 12 electromagnet
// rounds, 8 sentry guns, 5 pipe bombs, 4 black holes, the 25 single rounds, the fire-hiss,
// flame-loop and Armageddon sounds, the strike plane.
//
// Snapshot block (273 bytes): last update u32, player fuse i32, second option u32, magnet mode
// u32, target 3 x f32, 196 reserved bytes, launched weapon i32, launched index i32, countdown
// value i32, countdown position 3 x f32, flags u8, Armageddon flags u8, 2 padding bytes,
// simulation weapon i32, meteors left i32, next meteor time u32, Armageddon activity i32,
// meteor cursor i32, then the task's paused byte.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseSound;
class BazookaRound;
class BlackholeRound;
class BlowTorchRound;
class FirePunchRound;
class Flame;
class GrenadeRound;
class MineRound;
class RandomSound;
class Round;
class SentryGun;
class SheepRound;
class SoundInstance;
class StrikePlane;
class UziRound;
class Vunk;
class XTextInstance;
struct ShotTestRecord;

class WeaponMan : public BaseManager {
  ZEL_DECLARE_CLASS(WeaponMan, XEntityClass)

 public:
  // A run of the pool table.
  struct PoolRange {
    uint32_t first;
    uint32_t count;
  };
  // The pool table: where each kind's entities stand.
  static constexpr uint32_t kPoolSize = 203;
  static constexpr PoolRange kClusterPool{0, 11}, kBananaPool{11, 11}, kAirStrikePool{23, 5}, kGasStrikePool{28, 5},
      kMeteorPool{33, 21}, kNapalmPool{54, 5}, kElectromagnetPool{59, 12}, kSentryGunPool{71, 8}, kMinePool{86, 64},
      kBlackHolePool{161, 4}, kPipeBombPool{165, 5}, kFlamePool{173, 30};
  static constexpr uint32_t kDynamite = 22, kBoomerang = 79, kShotgun = 80, kUzi = 81, kFirePunch = 82,
                            kDragonBall = 83, kProd = 84, kBlowTorch = 85, kSheep = 150, kKamikaze = 151,
                            kHolyHandGrenade = 152, kBaseballBat = 153, kBuffalo = 154, kConcreteDonkey = 155,
                            kBunkerBuster = 156, kPetrolBomb = 157, kGasPump = 158, kEarthquake = 159,
                            kOldWoman = 160, kNorasVirus = 170, kBoggyB = 171, kHomingPigeon = 172;
  static constexpr uint32_t kNumFlames = 30;
  static constexpr uint32_t kNumEntities = 208;
  // Flags.
  static constexpr uint8_t kFlagCountdownShown = 0x2;
  static constexpr uint8_t kFlagTargetSet = 0x4;
  static constexpr uint8_t kFlagStrikeFromRight = 0x10;
  static constexpr uint8_t kArmageddonRunning = 0x1;
  static constexpr uint32_t kReservedBytes = 196;
  static constexpr uint32_t kBlockSize = 272;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // The countdown text's scene bin and size.
  static constexpr int32_t kCountdownSceneBin = 20;
  static constexpr float kCountdownScale = 35.0f;

  // The tuning values the weapons read.
  struct Tuning {
    float fMagnetRadius = 80.0f;
    float fMagnetStrength = 150.0f;
    int32_t iMagnetHealth = 50;
    float fBunkerBusterSpeed = 20.0f;
    int32_t iBunkerBusterTicks = 200;
    int32_t iDrillDuration = 4000;
    int32_t iDrillInterval = 1;
    int32_t iDrillDamage = 2;
    float fSentryGunRange = 130.0f;
    float fSentryGunSpread = 0.3f;
    int32_t iSentryGunDamage = 1;
    float fSentryGunPush = 8.0f;
    float fSentryGunTurnStep = 0.3f;
    float fSentryGunBlastRadius = 6.0f;
    int32_t iSentryGunBlastDamage = 20;
    float fSentryGunBlastPush = 100.0f;
    int32_t iSentryGunHealth = 50;
    int32_t iSentryGunAmmo = 50;
    float fBoomerangRadius = 10.0f;
  };

  // World point (x, y, z) to a screen point (x, y, z; pixels, y downwards): false when there is
  // no screen. The application installs it; without it the countdown stays where it is.
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }
  // --- The Boggy B's helicopter
  // The installed projection of a world point; false without it.
  static bool ProjectToScreen(const float* world, float* screen) { return s_Project && s_Project(world, screen); }
  // --- End of the Boggy B's helicopter

  WeaponMan();
  ~WeaponMan() override;

  // Null outside a match.
  static WeaponMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A weapon id outside -1..47, a launched index outside its pool or a meteor cursor outside
  // 0..20 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // --- Records and rounds -----------------------------------------------------------------------
  // Null outside 0-47 and 0-3.
  WeaponData* GetWeaponParams(int32_t weaponId, int32_t classIndex) const;
  Round* TakeRoundForWeapon(int32_t weaponId);
  Round* GetCurrentRound() const;
  void SetCurrentRound(Round* round);
  // Bits: 0 the weapon is done for the turn, 1 this shot is done with shots left, 2 in use.
  uint32_t GetWeaponProgress() const;
  bool IsWeaponActive() const;
  // False when refused (the held weapon is past aiming, or the shotgun has fired).
  bool SelectWeapon(int32_t weaponId, int32_t classIndex);
  void ClearHeldWeapon();
  bool CanUseWeapon(int32_t weaponId) const;
  bool IsWeaponAvailable(int32_t weaponId, bool ignoreDelay) const;
  void UseAmmo(int32_t weaponId);
  void AddAmmo(int32_t weaponId, int32_t count);
  float GetAimAngle() const;
  float GetShownAimAngle() const;
  float GetPowerLevel() const;
  float GetDrillHoleRadius(const Vunk* vunk) const;
  void CycleWeaponOption(uint32_t value);
  void ResetWeaponOptions();
  uint32_t GetTurnDelay(int32_t weaponId) const;

  // --- Target, options, countdown ---------------------------------------------------------------
  void SetTarget(const XVector3& point);
  void ClearTarget() { m_Flags &= ~kFlagTargetSet; }
  bool IsTargetSet() const { return (m_Flags & kFlagTargetSet) != 0; }
  const XVector3& GetTarget() const { return m_Target; }
  bool IsStrikeFromRight() const { return (m_Flags & kFlagStrikeFromRight) != 0; }
  void SetStrikeFromRight(bool on) { m_Flags = on ? (m_Flags | kFlagStrikeFromRight) : (m_Flags & ~kFlagStrikeFromRight); }
  int32_t GetPlayerFuse() const { return m_PlayerFuse; }
  void SetPlayerFuse(int32_t seconds) { m_PlayerFuse = seconds; }
  uint32_t GetMagnetMode() const { return m_MagnetMode; }
  void ShowFuseCounter() { m_Flags |= kFlagCountdownShown; }
  void HideFuseCounter() { m_Flags &= ~kFlagCountdownShown; }
  bool IsFuseCounterShown() const { return (m_Flags & kFlagCountdownShown) != 0; }
  void SetFuseCounterPosition(const XVector3& point) { m_CountdownPos = point; }
  void SetFuseCounterValue(int32_t value) { m_CountdownValue = value; }
  int32_t GetFuseCounterValue() const { return m_CountdownValue; }
  const XVector3& GetFuseCounterPosition() const { return m_CountdownPos; }
  XTextInstance* GetCountdownText() const { return m_CountdownText.Get(); }

  // --- Other rounds' operations ------------------------------------------------------------------
  bool IsSuperSheepFlying() const;
  void EndBoggyBTurn();
  void ResetRounds();
  // Flames from a point in an upward fan (count, base velocity, flame kind).
  void SpawnFlames(uint32_t count, const XVector3& position, const XVector3& velocity, uint32_t kind);
  // The burning flames stop burning at the start of a turn and burn again while the turn's
  // effects are applied at its end.
  void StopBurningFlames();
  void ResumeBurningFlames();
  // The meteor shower of the Armageddon.
  void StartArmageddon(uint32_t timeMs);
  void UpdateArmageddon(uint32_t timeMs);
  // Ends a running shower at once: no meteors left, the rumble stopped, the activity removed.
  void StopArmageddon();
  // A meteor's velocity from start x over a land of the width: 20 degrees from straight down at
  // 200, or 10 degrees at 300 in low gravity, towards the left from beyond the middle.
  static XVector3 GetMeteorVelocity(float startX, float width, bool lowGravity);
  int32_t GetMeteorsLeft() const { return m_MeteorsLeft; }
  uint32_t GetNextMeteorTime() const { return m_NextMeteorTime; }
  int32_t GetArmageddonActivity() const { return m_ArmageddonActivity; }
  int32_t GetMeteorCursor() const { return m_MeteorCursor; }
  BaseSound* GetArmageddonSound() const { return m_ArmageddonSound.Get(); }
  bool IsArmageddonRunning() const { return (m_ArmageddonFlags & kArmageddonRunning) != 0; }
  // Plays a "Misc" sound once.
  void PlayMiscSound(uint32_t index);

  // --- The computer player's test shots -------------------------------------------------------------
  void SelectSimulationRound(int32_t weaponId);
  // One 20 ms step of a test shot; true when the shot has ended. The round is switched on for
  // the step and off after it; with leaveRoundOn a round still flying stays on, until the next
  // step or SwitchOffTestRound.
  bool StepTestShot(ShotTestRecord& record, bool leaveRoundOn = false);
  // Switches off a test round left on by the last step (nothing otherwise).
  void SwitchOffTestRound();
  void ReleaseSimulationRound();
  Round* GetSimulationRound() const { return m_SimRound; }
  int32_t GetSimulationWeapon() const { return m_SimWeapon; }

  // --- Pools ---------------------------------------------------------------------------------------
  // The entity at an index of the pool table (null outside it).
  Round* GetPoolEntity(uint32_t index) const { return index < kPoolSize ? m_Pool[index].Get() : nullptr; }
  Round* GetClusterRound(uint32_t i) const { return InPool(kClusterPool, i); }
  Round* GetBananaRound(uint32_t i) const { return InPool(kBananaPool, i); }
  Round* GetAirStrikeRound(uint32_t i) const { return InPool(kAirStrikePool, i); }
  Round* GetGasStrikeRound(uint32_t i) const { return InPool(kGasStrikePool, i); }
  Round* GetNapalmStrikeRound(uint32_t i) const { return InPool(kNapalmPool, i); }
  Round* GetMeteor(uint32_t i) const { return InPool(kMeteorPool, i); }
  Round* GetPipeBomb(uint32_t i) const { return InPool(kPipeBombPool, i); }
  Round* GetElectromagnet(uint32_t i) const { return InPool(kElectromagnetPool, i); }
  Round* GetMine(uint32_t i) const { return InPool(kMinePool, i); }
  BlackholeRound* GetBlackHole(uint32_t i) const;
  SentryGun* GetSentryGun(uint32_t i) const;
  Flame* GetFlame(uint32_t i) const;
  // Told by flame i whether it burns, at every change (see Flame::SetOwner).
  void NoteFlameBurning(uint32_t i, bool burning) {
    if (i < kNumFlames) m_BurningFlames = burning ? m_BurningFlames | (1u << i) : m_BurningFlames & ~(1u << i);
  }
  // Whether any flame burns: the flames' own word, one bit a flame.
  bool IsAnyFlameBurning() const { return m_BurningFlames != 0; }
  Round* GetFreeClusterRound() const { return FirstFree(kClusterPool); }
  Round* GetFreeBananaRound() const { return FirstFree(kBananaPool); }
  Round* GetFreeAirStrikeRound() const { return FirstFree(kAirStrikePool); }
  Round* GetFreeGasStrikeRound() const { return FirstFree(kGasStrikePool); }
  Round* GetFreeNapalmStrikeRound() const { return FirstFree(kNapalmPool); }
  Round* TakeElectromagnet() { return TakeRecycled(kElectromagnetPool); }
  Round* TakeMine() { return TakeRecycled(kMinePool); }
  SentryGun* TakeSentryGun();
  Flame* TakeFlame();
  // The bodies among the manager's children start their physics afresh.
  void ResetChildPhysics();
  BlackholeRound* TakeBlackHole();
  uint32_t CountActiveMines() const;
  bool IsAnyMeteorActive() const;
  BazookaRound* GetBazookaRound() const { return m_Bazooka.Get(); }
  Round* GetHomingRound() const { return m_Homing.Get(); }
  GrenadeRound* GetGrenadeRound() const { return m_Grenade.Get(); }
  // The one sheep round of the sheep and the super sheep.
  SheepRound* GetSheepRound() const;
  // The fire punch round, which its Vunk ends.
  FirePunchRound* GetFirePunchRound() const;
  StrikePlane* GetStrikePlane() const { return m_StrikePlane.Get(); }
  Weapon* GetWeapon() const { return m_Weapon.Get(); }
  const Tuning& GetTuning() const { return m_Tuning; }

  // --- What the creatures and the input translator ask -----------------------------------------------
  // The held weapon (null before the manager is initialised).
  Weapon* GetCurrentWeapon() const { return m_Weapon.Get(); }
  // The held weapon's fire state (0 idle) and its utility-shot flag.
  uint32_t GetCurrentWeaponUseState() const;
  bool HasCurrentWeaponFiredFromUtility() const;
  // The summed pull of the electromagnets that are on at the point (a body feels it times its
  // magnet factor, per second).
  void GetMagnetForce(const XVector3& point, XVector3& force) const;
  // The fuse and the second option of the Vunk whose turn starts.
  void SetFuseAndOption(uint32_t fuse, uint32_t option) {
    m_PlayerFuse = static_cast<int32_t>(fuse);
    m_SecondOption = option;
  }
  uint32_t GetSecondOption() const { return m_SecondOption; }
  // The weapon-in-use flag of the creatures is the target bit.
  bool IsWeaponInUse() const { return IsTargetSet(); }
  void ClearWeaponInUse() { ClearTarget(); }
  // The pooled uzi and blow torch rounds.
  UziRound* GetUziRound() const;
  BlowTorchRound* GetBlowTorchRound() const;
  // Stops the uzi's burst at its next bullet time (a Vunk took damage).
  void EndUziBurst();
  // Ends the blow torch's use when its round is active (the Vunk's torch state ended, or the
  // Vunk was blasted or drowned).
  void EndBlowTorch();

  // --- Electromagnets and sentry guns (WeaponManMagnets.cpp) ---------------------------------------
  // Wakes every entity of the pool that is in use and at rest and whose collision record's
  // centre lies within its record radius + radius of the point (equality counts).
  void WakePoolNear(const PoolRange& pool, const XVector3& point, float radius);
  void WakeElectromagnetsNear(const XVector3& point, float radius) { WakePoolNear(kElectromagnetPool, point, radius); }
  void WakeSentryGunsNear(const XVector3& point, float radius) { WakePoolNear(kSentryGunPool, point, radius); }
  // --- Flames, mines and the level's placed weapons ---------------------------------------------
  // Plays one of the three fire hisses (a game-state draw) unless one is playing.
  void PlayFireHiss();
  RandomSound* GetFireHissSound() const { return m_FireHissSound.Get(); }
  // The match start's placements, after the generator is seeded: the level-object script's
  // mines, flames, electromagnets and sentry guns (PlaceTutorialObjects is the same call), the
  // scheme's random mines, electromagnets and sentry guns.
  void PlaceLevelObjects();
  void PlaceTutorialObjects() { PlaceLevelObjects(); }
  void PlaceRandomLandscapeMines(uint32_t count);
  // A placed mine resting on position; dud mode 1 a dud, 0 a dud by chance, else live. Returns
  // the fuse it was given (seconds).
  float PlaceMine(const XVector3& position, int32_t dudMode, float fuseSeconds);
  void PlaceElectromagnets(uint32_t count);
  void PlaceElectromagnet(const XVector3& position, bool repel, int32_t health);
  void PlaceSentryGuns(uint32_t count);
  // team -1: no team.
  void PlaceSentryGun(const XVector3& position, bool facingRight, int32_t team, int32_t health);
  // Wakes the resting mines in use whose records reach within radius of the point.
  void WakeMinesNear(const XVector3& point, float radius) { WakePoolNear(kMinePool, point, radius); }

 private:
  static inline WeaponMan* s_Instance = nullptr;
  struct Records;

  Round* InPool(const PoolRange& pool, uint32_t i) const { return i < pool.count ? m_Pool[pool.first + i].Get() : nullptr; }
  Round* FirstFree(const PoolRange& pool) const;
  Round* TakeRecycled(const PoolRange& pool);
  // The pool of a pooled weapon kind (3, 4, 6, 13, 20, 28, 29, 31, 32, 36); false otherwise.
  static bool PoolOf(int32_t weaponId, PoolRange& pool);
  // The single round of a weapon, null for the pooled kinds and the ids without a round.
  Round* SingleRoundOf(int32_t weaponId) const;
  void CreateEntities();
  void UpdateCountdown();
  Vunk* CurrentVunk() const;

  static inline ProjectFn s_Project = nullptr;

  // --- The snapshot block ---
  uint32_t m_LastUpdateTime;
  int32_t m_PlayerFuse;
  uint32_t m_SecondOption;
  uint32_t m_MagnetMode;
  XVector3 m_Target;
  int32_t m_LaunchedWeapon;
  int32_t m_LaunchedIndex;
  int32_t m_CountdownValue;
  XVector3 m_CountdownPos;
  uint8_t m_Flags;
  uint8_t m_ArmageddonFlags;
  int32_t m_SimWeapon;
  int32_t m_MeteorsLeft;
  uint32_t m_NextMeteorTime;
  int32_t m_ArmageddonActivity;
  int32_t m_MeteorCursor;
  // --- The entities ---
  ZelPtr<Weapon> m_Weapon;
  ZelPtr<BazookaRound> m_Bazooka;
  ZelPtr<Round> m_Homing;
  ZelPtr<GrenadeRound> m_Grenade;
  ZelPtr<Round> m_Pool[kPoolSize];
  std::unique_ptr<Records> m_Records;
  Round* m_SimRound;
  // The test round was left switched on by the last step.
  bool m_SimRoundOn = false;
  ZelPtr<StrikePlane> m_StrikePlane;
  ZelPtr<RandomSound> m_FireHissSound;
  Tuning m_Tuning;
  ZelPtr<BaseSound> m_FlameLoopSound;
  ZelPtr<BaseSound> m_ArmageddonSound;
  uint32_t m_WeaponDelay[kNumWeaponIds];
  ZelPtr<XTextInstance> m_CountdownText;
  ZelPtr<SoundInstance> m_OneShot;
  // --- The flames (pool indices 173-202; not rounds) and the placement helpers ---
  ZelPtr<Flame> m_Flames[kNumFlames];
  // Bit i: flame i burns (in use and in its burning state). Not persisted: each flame's block
  // holds its state.
  static_assert(kNumFlames <= 32, "a flame's bit must fit in a word");
  uint32_t m_BurningFlames = 0;
  // Lifts a placed round onto the point and launches it.
  void LaunchPlaced(Round* round, const XVector3& point);
  // A placed mine at the point: launched, marked placed, holding no activity.
  MineRound* LaunchPlacedMine(const XVector3& point);
  // Whether any body of the type lies within radius of the point.
  static bool IsTypeNear(const XVector3& point, uint32_t type, float radius);
};
