// Writes the seed inputs of SnapshotFilesFuzz into the folder given on the command line: the
// files of the small match's own snapshot as taken, with a raw land cut short behind the marker,
// with a tree a few bytes short, without the tree's magic word, and of the match with a hole
// dug in its hill (a land that differs from the match's own).
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "SnapshotFilesTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  SnapshotFilesFuzz::Match match;
  DataSnapshot snapshot;
  if (!snapshot.Take(DataSnapshot::kAsyncGroup)) return 1;
  match.tasks.LogicUpdate(0);
  if (!snapshot.IsComplete()) return 1;
  const std::vector<uint8_t>& land = snapshot.GetLandData();
  const std::vector<uint8_t>& tree = snapshot.GetTreeData();
  const std::vector<uint8_t> raw = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x0F};
  bool ok = FuzzSeeds::Save(folder, "taken", SnapshotFilesFuzz::Encode(land, tree));
  ok = FuzzSeeds::Save(folder, "cut-raw-land", SnapshotFilesFuzz::Encode(raw, tree)) && ok;
  ok = FuzzSeeds::Save(folder, "short-tree",
                       SnapshotFilesFuzz::Encode(land, std::vector<uint8_t>(tree.begin(), tree.end() - 7))) && ok;
  ok = FuzzSeeds::Save(folder, "no-tree-magic", SnapshotFilesFuzz::Encode(land, tree, 1)) && ok;
  match.land.FillRect(110, 60, 20, 20, 0);
  match.land.RebuildMask(false);
  DataSnapshot dug;
  if (!dug.Take(DataSnapshot::kAsyncGroup)) return 1;
  match.tasks.LogicUpdate(0);
  ok = dug.IsComplete() && dug.GetLandData() != land &&
       FuzzSeeds::Save(folder, "dug", SnapshotFilesFuzz::Encode(dug.GetLandData(), dug.GetTreeData())) && ok;
  return ok ? 0 : 1;
}
