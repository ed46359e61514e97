// Writes the seed inputs of TurnBlobFuzz into the folder given on the command line: the blobs of
// the turn records the format tests build. The record the check accepts is written without its
// zero values (which the reader gives anyway), and the full record keeps the first and the last
// entry of each list, so that every key is there and each blob inflates to a few kilobytes
// (the trees as written inflate to 104 KB and 920 KB).
#include <string>

#include "KeyedTreeSeeds.h"
#include "Main/Async/TurnRecordSamples.h"
#include "SeedFiles.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  uint32_t n = 0;
  const struct {
    std::unique_ptr<AsyncTurnRecord> record;
    FuzzSeeds::Trim trim;
  } records[] = {{AsyncTest::AcceptedRecord(), {.keep = 1u << 20, .dropZeros = true}},
                 {AsyncTest::FullRecord(3), {.keep = 1}}};
  for (const auto& [record, trim] : records) {
    DataStructTree tree;
    WriteStateTree(*record, "11112222-3333-4444-5555-666677778888", tree);
    DataStructTree trimmed;
    FuzzSeeds::CopyTrimmed(*tree.GetRoot(), *trimmed.GetRoot(), trim);
    TurnBlob blob;
    if (!blob.Build(trimmed)) return 1;
    const std::string bytes(reinterpret_cast<const char*>(blob.GetData()), blob.GetLength());
    const std::string name = "turn-" + std::to_string(n++) + ".bin";
    ok = FuzzSeeds::Save(folder, name.c_str(), bytes) && ok;
  }
  // One land change more than a block holds, each an empty entry: a blob of a few kilobytes
  // whose text inflates to about 80 KB.
  DataStructTree changes;
  DataStruct* list = changes.GetRoot()->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, "L"));
  list = list->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, "SOT"));
  list = list->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, "LCE"));
  for (uint32_t i = 0; i <= AsyncLevelState::kMaxLandChanges; ++i)
    list->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, std::to_string(i).c_str()));
  TurnBlob blob;
  if (!blob.Build(changes)) return 1;
  ok = FuzzSeeds::Save(folder, "bounds-land-changes.bin",
                       std::string(reinterpret_cast<const char*>(blob.GetData()), blob.GetLength())) &&
       ok;
  return ok ? 0 : 1;
}
