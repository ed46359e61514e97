// Feeds arbitrary bytes to the cloud save's readers: as a downloaded save blob unpacked into a
// scratch save folder, and as a "syncinfo" record. An unpack must either succeed or leave the
// folder as it was, and nothing may be written outside the folder. The save folder lies in the
// target's scratch folder (removed when it exits) and is emptied after every input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/CloudSaveBlob.h"
#include "XBase/XLog.h"

namespace {
const std::string kUser = "0123abcd-0123-abcd-0123-0123456789ab";
std::string g_Root;
std::string g_Save;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The names below the scratch root (the save folder and anything beside it).
std::vector<std::string> Tree() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(g_Root)) names.push_back(e.path().string());
  return names;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  g_Root = FuzzScratch::MakeFolder("vunks-cloudfuzz-");
  // A throwaway folder: its saves skip the flushes to disk.
  SaveFileSystem::SetScratchFolder(g_Root);
  g_Save = g_Root + "/save";
  std::filesystem::create_directories(g_Save);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  CloudSaveBlob::SyncRecord record;
  if (record.Decode(bytes)) Check(record.Encode().size() == CloudSaveBlob::kRecordBytes);

  const std::vector<std::string> before = Tree();
  if (CloudSaveBlob::Unpack(bytes, g_Save, kUser) != 1) Check(Tree() == before);
  for (const std::string& name : Tree()) Check(name.compare(0, g_Save.size(), g_Save) == 0);
  std::filesystem::remove_all(g_Save);
  std::filesystem::create_directories(g_Save);
  return 0;
}
