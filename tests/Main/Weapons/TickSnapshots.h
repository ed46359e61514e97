// The turn snapshot taken, and a restore carried out, at the end of a tick of the headless
// match, as the game asks the task manager for both.
#pragma once
#include <cstdint>
#include <vector>

#include "MatchFixture.h"

namespace MatchTest {

inline std::vector<uint8_t> SnapshotAtTick(Match& m) {
  std::vector<uint8_t> bytes(m.tasks->GetSnapshotSize(kSnapshotGroupTurn));
  m.tasks->RequestSnapshot(kSnapshotGroupTurn, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, nullptr);
  m.Tick();
  EXPECT_EQ(m.tasks->GetLastSnapshotResult(), ZEL_OK);
  return bytes;
}

inline void RestoreAtTick(Match& m, const std::vector<uint8_t>& bytes) {
  m.tasks->RequestRestore(kSnapshotGroupTurn, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, nullptr);
  m.Tick();
  EXPECT_EQ(m.tasks->GetLastRestoreResult(), ZEL_OK);
}

}  // namespace MatchTest
