// Feeds arbitrary text, as the inflated text of an opponent's turn, through the turn state
// tree's reader into the received record of a small headless game, then through the check of
// the whole record; a record the check accepts is applied to the game as a received level
// state. Nothing crashes, and a record the check refuses leaves the game as it was (its
// snapshot CRC unchanged).
//
// One game serves the whole run: it is built once and kept as its start, and every input begins
// on that start, so that no input's result depends on the inputs run before it. An input whose
// record is applied leaves the game changed: the game is then brought back to its start (its
// creatures, task tree, land, generator, game time and water, and a new match object) and
// checked whole there: its snapshot CRC, the level state captured from it and its land's
// picture equal those of the game as it was built. An input whose record is refused leaves the
// game at the start, as its unchanged snapshot CRC shows, and needs no reset: the reader clears
// the whole received record before it fills it, and nothing else of the match object is
// touched.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "Support/AsyncLevelGame.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Vunks/VunkTurnRecord.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// The level state captured from the game, its creature records as their bytes (the padding
// between a record's fields is not part of it).
void Capture(AsyncLevelGame::Game& game, AsyncLevelState& block) {
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  game.helper->CaptureLevelState(block);
  for (AsyncTeamState& team : block.teams)
    for (VunkTurnRecord& record : team.vunks) {
      uint8_t bytes[VunkTurnRecord::kSize];
      record.ToBytes(bytes);
      std::memset(static_cast<void*>(&record), 0, sizeof record);
      std::memcpy(static_cast<void*>(&record), bytes, sizeof bytes);
    }
}

struct Start {
  AsyncLevelGame::Game game;
  uint32_t crc = 0;
  uint32_t picture = 0;
  std::unique_ptr<AsyncLevelState> state = std::make_unique<AsyncLevelState>();
  std::unique_ptr<AsyncLevelState> scratch = std::make_unique<AsyncLevelState>();
};
Start* g_Start = nullptr;

// The game as it was built: its snapshot CRC, its captured level state and its land's picture.
void CheckAtStart(Start& start) {
  Check(start.game.SnapshotCrc() == start.crc);
  Capture(start.game, *start.scratch);
  Check(std::memcmp(start.scratch.get(), start.state.get(), sizeof(AsyncLevelState)) == 0);
  Check(start.game.PictureCrc() == start.picture);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The match's save manager writes its bindings file: into a scratch folder, never the player's.
  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-received-turn-fuzz-").c_str());
  Check(AsyncLevelGame::StartEngine());
  g_Start = new Start;
  Start& start = *g_Start;
  start.crc = start.game.SnapshotCrc();
  Capture(start.game, *start.state);
  start.picture = start.game.PictureCrc();
  Check(start.game.KeepStart());
  CheckAtStart(start);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > TurnBlob::kMaxTextLength) return 0;  // the blob reader inflates no more
  Start& start = *g_Start;
  AsyncLevelGame::Game& game = start.game;
  // The text as the blob reader hands it over: ended by a NUL after the bytes inflated.
  const std::string text(reinterpret_cast<const char*>(data), size);
  AsyncTurnRecord& received = game.helper->GetReceivedRecord();
  ReadStateTree(text.c_str(), received);
  if (!CheckReceivedRecord(received)) {
    Check(game.SnapshotCrc() == start.crc);
    return 0;
  }
  Check(game.helper->ApplyLevelState(&received, true, true));
  Check(game.helper->ApplyLevelState(&received, true, false));
  game.SnapshotCrc();
  Check(game.Reset());
  CheckAtStart(start);
  return 0;
}
