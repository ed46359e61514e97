// The small match that SnapshotFilesFuzz restores snapshot files into and whose own snapshot
// its seed program writes: a 256 x 128 land with a floor and a hill behind the snapshot's land
// hooks, and a task tree of the teams, the statistics and a player (each with a block that
// checks what it reads) under the task manager. The input names its two files: a flag byte
// (bit 0: the land file starts with the magic word, bit 1: the tree file does), the land
// file's payload length (u16, little-endian), the land payload and then the tree payload.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace SnapshotFilesFuzz {

struct Match {
  iPhoneLandscape land;
  TaskMan tasks;
  TeamLogic* teams = new TeamLogic();
  StatsMan* stats = new StatsMan();
  Player* player = new Player();

  Match() {
    land.SetScale(BaseLandscape::kMatchScale);
    land.Create(256, 128, true);
    land.ClearImage();
    land.FillRect(0, 90, 256, 38, 0xFF406080u);
    land.FillRect(100, 60, 40, 30, 0xFF406080u);
    land.RebuildMask(false);
    s_Land = &land;
    DataSnapshot::SetLandHooks(
        [](std::vector<uint8_t>& out, bool reset) { return s_Land->SaveMaskSnapshot(out, reset); },
        [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
          return s_Land->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
        });
    // The tree keeps the tasks for the run: one reference of ours each, so they never go.
    for (TaskObject* task : {static_cast<TaskObject*>(teams), static_cast<TaskObject*>(stats),
                             static_cast<TaskObject*>(player)})
      task->AddRef();
    teams->SetNumTeams(2);
    tasks.SetRootTask(teams);
    tasks.AddChild(teams, stats);
    tasks.AddChild(teams, player);
  }
  // The land's mask bits, which are all that its snapshot keeps, copied as they stand (coding
  // them as the snapshot does would cost a compression per input).
  std::vector<uint8_t> Mask() const {
    const auto* bits = reinterpret_cast<const uint8_t*>(land.GetMask());
    return bits ? std::vector<uint8_t>(bits, bits + land.GetMaskSize()) : std::vector<uint8_t>();
  }
  // The tasks' blocks as they stand.
  std::vector<uint8_t> Tree() {
    std::vector<uint8_t> out;
    for (TaskObject* task : {static_cast<TaskObject*>(teams), static_cast<TaskObject*>(stats),
                             static_cast<TaskObject*>(player)}) {
      std::vector<uint8_t> block(task->GetDataSize(), 0);
      task->SnapshotTo(block.data());
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  }
  static inline BaseLandscape* s_Land = nullptr;
};

// The input that names the two files.
inline std::string Encode(const std::vector<uint8_t>& land, const std::vector<uint8_t>& tree, uint8_t flags = 3) {
  std::string out;
  out.push_back(static_cast<char>(flags));
  out.push_back(static_cast<char>(land.size() & 0xFF));
  out.push_back(static_cast<char>((land.size() >> 8) & 0xFF));
  out.append(land.begin(), land.end());
  out.append(tree.begin(), tree.end());
  return out;
}

}  // namespace SnapshotFilesFuzz
