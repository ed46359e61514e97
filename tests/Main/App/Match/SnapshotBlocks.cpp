/*
 * Walks the live task tree to work out which task owns which bytes of a turn snapshot, and uses
 * that map to turn a plain byte mismatch into a task's name. The per-tick observer keeps the first
 * snapshot and map it sees for a turn number, then compares a later start of that turn against
 * them. Beside this it folds the players' input into a digest for the turn, so a replay that went
 * wrong through different input can be told from one whose restored state differs.
 */
#include "SnapshotBlocks.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"

namespace MatchTest {

namespace {

// Pre-order walk. `offset` is shared by the whole recursion and grows only for tasks in the turn
// group, so blocks lie back to back. A task outside the group takes no bytes, but its children are
// still visited. `parent` is just the class name one level up, not a full path.
void MapTree(TaskObject* task, std::vector<SnapshotBlock>& out, uint32_t& offset, const char* parent) {
  const ZelClass* cls = task->ZelGetObjectClass();
  const char* name = cls && cls->GetName() ? cls->GetName() : "?";
  if (task->GetSnapshotMask() & kSnapshotGroupTurn) {
    SnapshotBlock block;
    block.task = std::string(parent) + "/" + name;
    block.index = static_cast<uint32_t>(out.size());
    block.offset = offset;
    block.size = task->GetDataSize();
    offset += block.size;
    out.push_back(block);
  }
  for (TaskObject* child = task->GetFirstChild(); child; child = child->GetNextSibling()) MapTree(child, out, offset, name);
}

}  // namespace

std::vector<SnapshotBlock> MapTurnSnapshotBlocks() {
  std::vector<SnapshotBlock> blocks;
  uint32_t offset = kSnapshotHeaderSize;
  // With no task manager or root the map is empty, and FirstDifference then reports a differing
  // tree only as bytes after the blocks.
  if (const TaskMan* tasks = TaskMan::GetInstance(); tasks && tasks->GetRoot()) MapTree(tasks->GetRoot(), blocks, offset, "");
  return blocks;
}

std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            const std::vector<SnapshotBlock>& blocks, uint32_t maxBlocks) {
  if (a == b) return "";
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  for (size_t i = 0; i < kSnapshotRandomSize; ++i)
    if (a[i] != b[i]) {
      add("generator state byte " + std::to_string(i));
      break;
    }
  uint32_t ta = 0, tb = 0;
  std::memcpy(&ta, a.data() + kSnapshotRandomSize, 4);
  std::memcpy(&tb, b.data() + kSnapshotRandomSize, 4);
  if (ta != tb) add("game time " + std::to_string(ta) + " / " + std::to_string(tb));
  uint32_t shown = 0, more = 0;
  size_t end = kSnapshotHeaderSize;
  for (const SnapshotBlock& block : blocks) {
    // Raised before the bounds check, so a block running past the snapshot also puts `end` beyond
    // it and the tail comparison below is skipped.
    end = std::max<size_t>(end, block.offset + block.size);
    if (block.offset + block.size > a.size()) break;
    uint32_t first = block.size, count = 0;
    for (uint32_t i = 0; i < block.size; ++i)
      if (a[block.offset + i] != b[block.offset + i]) {
        if (count++ == 0) first = i;
      }
    if (count == 0) continue;
    if (shown++ == maxBlocks) {
      // Holds the count at the limit so that further differing blocks land here too: with
      // maxBlocks 4 and six differing, four are described and "2 more blocks differ" follows.
      --shown;
      ++more;
      continue;
    }
    add("block " + std::to_string(block.index) + " " + block.task + " byte " + std::to_string(first) + ": " +
        std::to_string(a[block.offset + first]) + " / " + std::to_string(b[block.offset + first]) + " (" +
        std::to_string(count) + " bytes differ)");
  }
  if (more) add(std::to_string(more) + " more blocks differ");
  if (end < a.size() && !std::equal(a.begin() + static_cast<std::ptrdiff_t>(end), a.end(),
                                    b.begin() + static_cast<std::ptrdiff_t>(end)))
    add("bytes after the tree's blocks differ");
  return out;
}

namespace {

// Folds the eight players' current samples into a turn's digest (the pads a computer turn
// plays are its commands, as the players take them).
uint32_t FoldPads(uint32_t digest) {
  const PlayerMan* players = PlayerMan::GetInstance();
  if (!players) return digest;
  for (uint32_t i = 0; i < PlayerMan::kGamePlayers + PlayerMan::kPadPlayers; ++i) {
    const Player* p = i < PlayerMan::kGamePlayers ? players->GetGamePlayer(i) : players->GetPadPlayer(i - PlayerMan::kGamePlayers);
    if (!p) continue;
    uint8_t bytes[4 + RawPadRecord::kAnalogueBytes];
    std::memcpy(bytes, &p->input.buttons, 4);
    std::memcpy(bytes + 4, p->input.analogue, RawPadRecord::kAnalogueBytes);
    // Multiplying the running digest and adding the index makes the order count: the same samples
    // swapped between two players give another digest.
    digest = DataSnapshot::Crc32(bytes, sizeof bytes) ^ (digest * 31u + i);
  }
  return digest;
}

}  // namespace

void NoteDifferingTurnStarts(MatchRunner& runner, const Note& note) {
  struct Kept {
    std::vector<uint8_t> tree;
    std::vector<SnapshotBlock> blocks;
  };
  struct State {
    std::map<uint32_t, Kept> starts;
    std::map<uint32_t, uint32_t> pads;  // the digest of each whole turn's pads
    uint32_t last = 0;
    uint32_t digest = 0;
    bool whole = false;  // the digest covers the turn from its start
    uint32_t foldedAt = 0;  // the game time of the last tick folded in
  };
  // Shared with the observer, which goes on running after this function has returned.
  auto state = std::make_shared<State>();
  runner.SetTickObserver([state, note]() {
    const TurnLogic* logic = TurnLogic::GetInstance();
    if (!logic) return;
    State& s = *state;
    const uint32_t turn = logic->GetTurnNumber();
    const DataSnapshot& start = logic->GetTurnStartSnapshot();
    if (turn != s.last && start.IsComplete()) {
      // A restore goes back to an earlier turn, whose snapshot object still holds the later one.
      const bool later = turn > s.last;
      // Only a turn followed from its start to the next turn is recorded. After 1, 2, 3, 4 and a
      // restore to 2, turn 2 is not compared, but turn 3 is, once 4 comes round again.
      if (later && s.whole) {
        const auto [it, first] = s.pads.emplace(s.last, s.digest);
        if (!first && it->second != s.digest) note("turn " + std::to_string(s.last) + " pads differ");
      }
      s.last = turn;
      s.digest = 0;
      s.whole = later;
      if (later) {
        auto it = s.starts.find(turn);
        if (it == s.starts.end()) {
          s.starts.emplace(turn, Kept{start.GetTreeData(), MapTurnSnapshotBlocks()});
        } else {
          // The kept map belongs to the first snapshot, which stays the reference for every later
          // replay of the turn.
          const std::string where = FirstDifference(it->second.tree, start.GetTreeData(), it->second.blocks, 4);
          if (!where.empty()) note("turn " + std::to_string(turn) + " differs: " + where);
        }
      }
    }
    // One fold a game tick: in the slow motion of a replay several ticks of the runner share one
    // game time, and which of them do depends on the clock's remainder from before the replay.
    const uint32_t now = TaskMan::CurrentGameTime();
    if (now != s.foldedAt) s.digest = FoldPads(s.digest);
    s.foldedAt = now;
  });
}

}  // namespace MatchTest
