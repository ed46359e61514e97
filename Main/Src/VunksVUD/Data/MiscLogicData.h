// The counters and award flags of a match that survive snapshots (turn restarts, replays,
// resynchronisation, asynchronous turns) but belong to no other task. One per game tree;
// CommonGameData keeps a reference to it, through which the rules read and write the values.
//
// Snapshot block (41 bytes): turn time, total time (u32 ms), quick-draw points (i32), hit
// count, fast-turn count, crate count (u32), 13 award flags (u8), 3 reserved bytes that keep
// the task allocator's fill byte, then the task's own byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"

class MiscLogicData : public BaseEntity {
  ZEL_DECLARE_CLASS(MiscLogicData, XEntityClass)

 public:
  static constexpr uint32_t kNumAwards = 13;
  static constexpr uint32_t kBlockSize = 40;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Award flags that the rules name.
  static constexpr uint32_t kAwardDoubleKill = 0;
  static constexpr uint32_t kAwardTripleKill = 1;
  static constexpr uint32_t kAwardMultiKill = 2;
  static constexpr uint32_t kAwardFirstBlood = 3;
  static constexpr uint32_t kAwardPunchersChance = 4;
  static constexpr uint32_t kAwardSurvivor = 5;
  static constexpr uint32_t kAwardSurvivalCrate = 6;
  static constexpr uint32_t kAwardCastaway = 7;
  static constexpr uint32_t kAward10KillStreak = 8;
  static constexpr uint32_t kAward20KillStreak = 9;
  static constexpr uint32_t kAward30KillStreak = 10;
  static constexpr uint32_t kAwardUltraDamage = 11;
  static constexpr uint32_t kAwardQuickDraw = 12;

  MiscLogicData();
  ~MiscLogicData() override;

  // The instance of the running game, null without one.
  static MiscLogicData* GetInstance();

  // Zeroes the counters and flags (the reserved bytes keep what they hold) and registers the
  // task with CommonGameData.
  void Initialize() override;
  // Does nothing: the logic pass may leave the task out.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Milliseconds of the current turn and of the whole match (survival games).
  uint32_t m_TurnTime;
  uint32_t m_TotalTime;
  int32_t m_QuickDrawPoints;
  uint32_t m_HitCount;
  uint32_t m_FastTurnCount;
  uint32_t m_CrateCount;
  uint8_t m_AwardFlags[kNumAwards];
  uint8_t m_Reserved[3];  // never written: the fill byte of the task allocator
};
