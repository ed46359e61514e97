// The crates and barrels of a match: 13 pooled entities for each of the five kinds (0 weapon,
// 1 utility, 2 health, 3 barrel, 4 coin), made once. It places the level's barrels and the
// crates of the level-object script at the start, drops new crates on a parachute or places
// them, draws their contents by the scheme's crate chances, recycles the oldest crate of a kind
// when 11 are in use, frees finished crates, and drives the parachute's clips for the crate it
// took last. One instance per match, behind the global pointer.
//
// Every draw it makes is tagged and part of the match: "CrateMan::Initialize -- PlaceBarrel",
// "CrateMan::AddNewCrate -- NewDropY 1", "CrateMan::AddSpecificNewCrate -- NewDropY 2",
// "CrateMan::GetRandomWeapon -- fRand" / "-- WeaponsIds[]", "CrateMan::GetRandomUtility --
// fRand" / "-- UtilityIds[]", "CrateMan::PlaceItemFromGameData -- NewDropY".
//
// Snapshot block (49 bytes): three reserved u32 (0), drop state u32, drop animation state u32,
// drop kind u32, drop index i32, the five in-use counts u32, then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/Crate.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class CrateMan : public BaseManager {
  ZEL_DECLARE_CLASS(CrateMan, XEntityClass)

 public:
  static constexpr uint32_t kKinds = Crate::kNumKinds;
  static constexpr uint32_t kPerKind = 13;
  static constexpr uint32_t kWeapon = Crate::kWeapon;
  static constexpr uint32_t kUtility = Crate::kUtility;
  static constexpr uint32_t kHealth = Crate::kHealth;
  static constexpr uint32_t kBarrel = Crate::kBarrel;
  static constexpr uint32_t kCoin = Crate::kCoin;
  // With this many of a kind in use, taking one more starts removing the oldest.
  static constexpr uint32_t kRecycleAt = 11;
  // Drop states of the parachute clips.
  enum DropState : uint32_t { kDropIdle, kDropSpawn, kDropChuteOpen, kDropSwing, kDropSwingEnd, kDropChuteClose };
  static constexpr uint32_t kBlockSize = 48;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  CrateMan();
  ~CrateMan() override;

  // Null outside a match.
  static CrateMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // Makes the 65 crates and places the level's barrels and crates.
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A drop kind outside 0-4, a drop index outside -1-12, a drop state above 5 or an in-use
  // count above 13 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // count crates of the kind with drawn contents, on a parachute or placed. x = y = -1: random
  // sites; y = -1: the ground below x; dropY = -1: a random start height. True when the last
  // crate handled was placed.
  bool AddNewCrate(uint32_t kind, uint32_t count, bool parachute, float x, float y, float dropY);
  // The same with the given contents (the amount of health and coin crates).
  bool AddSpecificNewCrate(uint32_t kind, int32_t contents, uint32_t count, bool parachute, float x, float y,
                           float dropY);
  // A weapon (0-36) or utility (37-47) drawn by the scheme's crate chances; -1 when none has a
  // chance.
  int32_t GetRandomWeapon();
  int32_t GetRandomUtility();
  void AddBarrel(float x, float y);
  // A crate at rest (a received asynchronous turn).
  void PlaceCrate(uint32_t kind, int32_t contents, uint32_t amount, float x, float y);
  // Entry index of the level-object script.
  void PlaceItemFromGameData(uint32_t index);
  // Starts removing that crate (collected or swallowed).
  void RemoveCrate(uint32_t kind, uint32_t index);
  // Null for a kind or index outside the pools.
  Crate* GetCrate(uint32_t kind, uint32_t index) const;
  // From the chute's swing on, the chute closes.
  void CloseDropChute();
  bool FindRandomDropSite(float& x, float& groundY, float& startY);
  // A weapon, utility or health crate in use and moving up or down.
  bool IsAnyCrateFalling() const;
  // Wakes the resting weapon, utility and health crates whose records reach within radius of
  // the centre.
  void WakeCratesNear(const XVector3& centre, float radius);
  void ResetCounts();
  // No drop under way, and the pools' counts of crates in use taken from the crates again
  // (after crates were taken out of play at once).
  void ClearDropState();
  // The first free crate of the kind, in use from now on (null when all 13 are taken).
  Crate* TakeCrate(uint32_t kind);

  // The crates' display of what they hold, switched on by the player's crate button.
  void SetContentsMode(bool on) { m_ContentsMode = on ? 1 : 0; }
  bool IsContentsMode() const { return m_ContentsMode != 0; }

  uint32_t GetInUse(uint32_t kind) const { return kind < kKinds ? m_InUse[kind] : 0; }
  // A pooled crate's flags, as they now are (its pool slot's copy, which every change of them
  // writes); 0 for an empty slot.
  void NoteCrateFlags(uint32_t kind, uint32_t slot, uint32_t flags);
  uint32_t GetCrateFlags(uint32_t kind, uint32_t slot) const {
    return kind < kKinds && slot < kPerKind ? m_CrateFlags[kind][slot] : 0;
  }
  uint32_t GetDropState() const { return m_DropState; }
  void SetDropState(uint32_t state) { m_DropState = state; }
  uint32_t GetDropKind() const { return m_DropKind; }
  int32_t GetDropIndex() const { return m_DropIndex; }

 private:
  static inline CrateMan* s_Instance = nullptr;

  // The contents a drawn crate gets: false when no weapon or utility has a chance.
  bool DrawContents(uint32_t kind, int32_t& contents, uint32_t& amount);
  // The start height and site of one crate of a call; false when no site is found.
  bool FindSite(float x, float y, float dropY, const char* tag, float& sx, float& ground, float& start);
  // Places or drops one crate taken from the pool; false when the pool is full.
  bool Launch(uint32_t kind, int32_t contents, uint32_t amount, bool parachute, float x, float ground, float start);
  // One weighted draw over the ids [first, last] that may come in crates.
  int32_t DrawWeapon(int32_t first, int32_t last, const char* randTag, const char* indexTag);
  // Whether a weapon may come in a crate at all here (cavern level, scheme game type).
  static bool MayComeInCrate(int32_t weapon);
  void StepDrop();
  // Plays the state's clip on the drop crate once.
  void PlayDropClip(const char* clip, bool loop, float start);

  uint32_t m_Reserved[3];
  uint32_t m_DropState;
  uint32_t m_DropAnimState;
  uint32_t m_DropKind;
  int32_t m_DropIndex;
  uint32_t m_InUse[kKinds];
  ZelPtr<Crate> m_Pools[kKinds][kPerKind];
  // Each pooled crate's flags, kept by the crate: the per-tick scans read these rather than
  // reach into 65 crates. Not persisted (each crate's own block holds its flags).
  uint32_t m_CrateFlags[kKinds][kPerKind] = {};
  // Of the same, a bit a slot: the crates in use and hidden (finished, to be freed), and the
  // crates in use and not being removed (in play).
  static_assert(kPerKind <= 32, "a slot's bit must fit in a word");
  uint32_t m_FinishedSlots[kKinds] = {};
  uint32_t m_InPlaySlots[kKinds] = {};
  // Not persisted.
  uint8_t m_ContentsMode;
};
