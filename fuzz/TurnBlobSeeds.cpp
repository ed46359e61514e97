// Writes the seed inputs of TurnBlobFuzz into the folder given on the command line: the blobs of
// the turn records the format tests build.
#include <string>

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
  std::unique_ptr<AsyncTurnRecord> records[] = {AsyncTest::AcceptedRecord(), AsyncTest::FullRecord(3)};
  for (const auto& record : records) {
    DataStructTree tree;
    WriteStateTree(*record, "11112222-3333-4444-5555-666677778888", tree);
    TurnBlob blob;
    if (!blob.Build(tree)) return 1;
    const std::string bytes(reinterpret_cast<const char*>(blob.GetData()), blob.GetLength());
    const std::string name = "turn-" + std::to_string(n++) + ".bin";
    ok = FuzzSeeds::Save(folder, name.c_str(), bytes) && ok;
  }
  return ok ? 0 : 1;
}
