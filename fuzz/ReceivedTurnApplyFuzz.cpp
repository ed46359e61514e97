// Feeds arbitrary text, as the inflated text of an opponent's turn, through the turn state
// tree's reader into the received record of a small headless game, then through the check of
// the whole record; a record the check accepts is applied to the game as a received level
// state. Nothing crashes, and a record the check refuses leaves the game as it was (its
// snapshot CRC unchanged). Each input gets a game built afresh, so that no input's result
// depends on the inputs run before it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Support/AsyncLevelGame.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Check(AsyncLevelGame::StartEngine());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > TurnBlob::kMaxTextLength) return 0;  // the blob reader inflates no more
  AsyncLevelGame::Game game;
  const uint32_t before = game.SnapshotCrc();
  // The text as the blob reader hands it over: ended by a NUL after the bytes inflated.
  const std::string text(reinterpret_cast<const char*>(data), size);
  AsyncTurnRecord& received = game.helper->GetReceivedRecord();
  ReadStateTree(text.c_str(), received);
  if (!CheckReceivedRecord(received)) {
    Check(game.SnapshotCrc() == before);
    return 0;
  }
  Check(game.helper->ApplyLevelState(&received, true, true));
  Check(game.helper->ApplyLevelState(&received, true, false));
  game.SnapshotCrc();
  return 0;
}
