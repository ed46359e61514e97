// Feeds arbitrary bytes as a snapshot's files ("landdata" and "snapdata" of a snapshot folder
// in the save folder) through the save data's read and the snapshot's restore into a small
// match. A file that is not whole, lacks the magic word (the input's flag writes it, or its own
// bytes begin with it) or is larger than the save buffer is not taken; a restore that the land or the tree's size refuses changes neither the land nor
// the tree, then or at the end of the tick; whatever is taken, the match ticks on and can be
// snapshotted again. Every input starts from the match as it was first built: its own
// snapshot, taken once, is restored before the input's files are read, so that no input's
// result depends on the inputs run before it.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "SnapshotFilesTree.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

std::string g_Folder;
SnapshotFilesFuzz::Match* g_Match = nullptr;
DataSnapshot* g_Start = nullptr;  // the match as built
std::vector<uint8_t> g_StartMask, g_StartTree;
constexpr uint8_t kMagic[4] = {0x07, 0x40, 0x23, 0x01};

void Put(const char* name, bool magic, const uint8_t* data, size_t size) {
  std::ofstream out(g_Folder + "/" + name, std::ios::binary | std::ios::trunc);
  if (magic) out.write(reinterpret_cast<const char*>(kMagic), 4);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-snapfiles-fuzz-").c_str());
  // A throwaway folder: its saves skip the flushes to disk.
  SaveFileSystem::SetScratchFolder(FuzzScratch::MakeFolder("vunks-snapfiles-fuzz-"));
  SaveManager::GetInstance()->Load();
  g_Folder = std::string(SaveManager::GetInstance()->GetSavePath()) + "/" + SaveData::kRestartFolder;
  std::filesystem::create_directories(g_Folder);
  g_Match = new SnapshotFilesFuzz::Match();
  g_Start = new DataSnapshot();
  Check(g_Start->Take(DataSnapshot::kAsyncGroup));
  g_Match->tasks.LogicUpdate(0);
  Check(g_Start->IsComplete() && !g_Start->GetLandData().empty());
  g_StartMask = g_Match->Mask();
  g_StartTree = g_Match->Tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1u << 16)) return 0;
  const uint8_t flags = data[0];
  const size_t landSize = std::min<size_t>(static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8, size - 3);
  const uint8_t* land = data + 3;
  const uint8_t* tree = land + landSize;
  const size_t treeSize = size - 3 - landSize;
  Put(SaveData::kLandFileName, flags & 1, land, landSize);
  Put(SaveData::kSnapFileName, flags & 2, tree, treeSize);

  SnapshotFilesFuzz::Match& match = *g_Match;
  // Back to the match as built, where an earlier input left it otherwise: the land and the
  // tree restored, at the end of a tick.
  if (match.Mask() != g_StartMask || match.Tree() != g_StartTree) {
    Check(g_Start->Restore(DataSnapshot::kAsyncGroup));
    match.tasks.LogicUpdate(0);
    Check(match.Mask() == g_StartMask && match.Tree() == g_StartTree);
  }

  DataSnapshot snapshot;
  snapshot.GetLandData() = {1, 2, 3};
  if (!SaveData::ReadAsyncSnapshotFiles(snapshot, SaveData::kRestartFolder)) {
    Check(snapshot.GetLandData() == std::vector<uint8_t>({1, 2, 3}) && snapshot.GetTreeData().empty());
    return 0;
  }
  // Each file began with the magic word: the input's flag put it there, or the file's own bytes
  // begin with it; what follows the word is what was read.
  const auto magicAt = [](const uint8_t* p, size_t n) { return n >= 4 && std::memcmp(p, kMagic, 4) == 0; };
  Check(((flags & 1) || magicAt(land, landSize)) && ((flags & 2) || magicAt(tree, treeSize)));
  const size_t landRead = (flags & 1) ? landSize : landSize - 4, treeRead = (flags & 2) ? treeSize : treeSize - 4;
  Check(snapshot.GetLandData().size() == landRead && snapshot.GetTreeData().size() == treeRead);
  Check(snapshot.IsFromOutside() && (snapshot.VerifyCrcs() == (landRead == 0 && treeRead == 0)));

  const std::vector<uint8_t> mask = match.Mask();
  const std::vector<uint8_t> blocks = match.Tree();
  const bool asked = snapshot.Restore(DataSnapshot::kAsyncGroup);
  if (!asked) Check(match.Mask() == mask && match.Tree() == blocks);
  match.tasks.LogicUpdate(0);
  if (!asked) Check(match.Tree() == blocks && !snapshot.IsComplete());

  // The match goes on from whatever it holds now.
  match.tasks.LogicUpdate(0);
  DataSnapshot again;
  Check(again.Take(DataSnapshot::kAsyncGroup));
  match.tasks.LogicUpdate(0);
  Check(again.IsComplete() && again.GetSnapSize() == match.tasks.GetSnapshotSize(kSnapshotGroupNetwork));
  return 0;
}
