// Feeds arbitrary text, as the inflated text of an opponent's turn, to the turn state tree
// reader and then to the check of the record it reads. The reader bounds every string, list and
// integer; a record the check takes writes back into a tree whose text reads back to a record
// the check takes again, with the same teams, pads and counted land changes.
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

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > TurnBlob::kMaxTextLength) return 0;  // the blob reader inflates no more
  static std::unique_ptr<AsyncTurnRecord> record = AsyncTest::NewRecord();
  static std::unique_ptr<AsyncTurnRecord> back = AsyncTest::NewRecord();
  // The text as the blob reader hands it over: ended by a NUL after the bytes inflated.
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadStateTree(text.c_str(), *record);
  if (!CheckReceivedRecord(*record)) return 0;
  DataStructTree tree;
  WriteStateTree(*record, "", tree);
  std::string again;
  Check(tree.WriteText(&again) == DataStructTree::kOk);
  ReadStateTree(again.c_str(), *back);
  Check(CheckReceivedRecord(*back));
  Check(back->padCount == record->padCount && back->turnsPlayed == record->turnsPlayed);
  Check(std::memcmp(&back->startState.teams, &record->startState.teams, sizeof record->startState.teams) == 0);
  // The land changes the count takes: a list may hold more nodes than its count, which are
  // read but never applied, and the writer sends only those the count takes.
  Check(back->endState.landChangeCount == record->endState.landChangeCount);
  Check(std::memcmp(back->endState.landChanges, record->endState.landChanges,
                    record->endState.landChangeCount * sizeof record->endState.landChanges[0]) == 0);
  return 0;
}
