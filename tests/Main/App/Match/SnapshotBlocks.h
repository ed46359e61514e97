// Names where two task-tree snapshots of one match differ: the generator's state, the game
// time, or the first differing byte of a task's block (its class and its place in the tree).
// Used by the match tests to say which task's state a replayed turn did not bring back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "MatchChild.h"

namespace MatchTest {

// One task's block in a snapshot of the live tree: its class, and where its bytes are.
struct SnapshotBlock {
  std::string task;
  uint32_t index = 0;   // the block's number in the tree's pre-order
  uint32_t offset = 0;  // from the start of the snapshot (after the header)
  uint32_t size = 0;
};

// The blocks of the turn group in a snapshot of the tree as it stands now.
std::vector<SnapshotBlock> MapTurnSnapshotBlocks();

// "" when a and b are the same; else where they differ, in the blocks of `blocks` (a map of
// a's tree): the generator's state, the game time, and up to maxBlocks differing blocks, each
// with its first differing byte ("block 12 Player byte 3: 64 / 0 (1 bytes differ)"); or
// "sizes 200 / 204".
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            const std::vector<SnapshotBlock>& blocks, uint32_t maxBlocks);

// Keeps each turn's turn-start snapshot as the runner's turn line prints it, and when a turn
// starts again (after a restore) with other bytes, notes "turn N differs: <where>"; keeps a
// digest of the samples the players took in each whole turn, and when a turn played again
// took others, notes "turn N pads differ".
void NoteDifferingTurnStarts(MatchRunner& runner, const Note& note);

}  // namespace MatchTest
