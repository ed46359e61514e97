// Feeds arbitrary bytes, as the web service hands over an opponent's turn, to the turn blob
// reader and then to the check of the record it reads. A blob is refused or read whole; a record
// it reads is taken or refused by the check, and a taken record writes back into a tree that the
// reader gives back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Main/Async/TurnRecordSamples.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/TurnRequests.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(kMaxTurnBytes)) return 0;  // the largest turn the service takes
  static std::unique_ptr<AsyncTurnRecord> record = AsyncTest::NewRecord();
  static std::unique_ptr<AsyncTurnRecord> back = AsyncTest::NewRecord();
  TurnBlob blob;
  if (!blob.ReadReceived(data, static_cast<uint32_t>(size), *record)) return 0;
  Check(blob.GetTurnBlobSize() == 0);
  if (!CheckReceivedRecord(*record)) return 0;
  DataStructTree tree;
  WriteStateTree(*record, "", tree);
  std::string text;
  Check(tree.WriteText(&text) == DataStructTree::kOk);
  ReadStateTree(text.c_str(), *back);
  Check(CheckReceivedRecord(*back));
  Check(back->setup.seed == record->setup.seed && back->padCount == record->padCount);
  Check(std::memcmp(&back->endState.teams, &record->endState.teams, sizeof record->endState.teams) == 0);
  return 0;
}
