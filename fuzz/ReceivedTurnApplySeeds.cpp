// Writes the seed inputs of ReceivedTurnApplyFuzz into the folder given on the command line:
// the texts of turns captured on the target's own game (as it stands, with objects of every kind
// in play and a hole in the land, and with a land change of a kind the game does not draw), and
// of the accepted sample record the format tests build.
#include <memory>
#include <string>

#include "Main/Async/TurnRecordSamples.h"
#include "ScratchFolder.h"
#include "Support/AsyncLevelGame.h"
#include "SeedFiles.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/SentryGun.h"

namespace {

constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

std::string Text(AsyncTurnRecord& record) {
  DataStructTree tree;
  WriteStateTree(record, kUser, tree);
  std::string text;
  return tree.WriteText(&text) == DataStructTree::kOk ? text : std::string();
}

// Objects of every kind in play, a hole in the land and a wind.
void Populate(AsyncLevelGame::Game& g) {
  BaseLandscape& land = *g.landMan->GetLandscape();
  const auto on = [&land](float x) { return XVector3{x, land.GetGroundBelow(x, 300.0f, 300.0f) + 1.5f, 0.0f}; };
  const uint32_t now = g.tasks->GetGameTime();
  g.weapons->PlaceMine(on(10.0f), 2, 3.0f);
  g.weapons->PlaceElectromagnet(on(20.0f), true, 50);
  if (SentryGun* gun = g.weapons->TakeSentryGun()) gun->Place(now, on(30.0f), true, g.vunks->GetVunk(3));
  if (Flame* flame = g.weapons->TakeFlame()) flame->Restore(on(40.0f), 9, 2, now, 1.0f);
  g.crates->PlaceCrate(CrateMan::kWeapon, 3, 1, 45.0f, on(45.0f).y);
  g.crates->AddBarrel(50.0f, on(50.0f).y);
  if (BlackholeRound* hole = g.weapons->TakeBlackHole()) {
    hole->Activate();
    hole->Relaunch(now, XVector3{55.0f, on(55.0f).y + 10.0f, 0.0f}, 2, 1, 1.5f);
  }
  land.Explode(28.0f, on(28.0f).y, 4.0f, true);
  g.turn->SetWindSpeed(0.25f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  // The matches' save manager writes its bindings file: into a scratch folder, never the player's.
  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-received-turn-seeds-").c_str());
  if (!AsyncLevelGame::StartEngine()) return 1;
  bool ok = true;
  uint32_t n = 0;
  const auto save = [&](AsyncTurnRecord& record) {
    const std::string name = "turn-" + std::to_string(n++) + ".txt";
    ok = FuzzSeeds::Save(folder, name.c_str(), Text(record)) && ok;
  };
  for (int variant = 0; variant < 3; ++variant) {
    AsyncLevelGame::Game game;
    if (variant > 0) Populate(game);
    std::unique_ptr<AsyncTurnRecord> record = AsyncTest::AcceptedRecord();
    record->turnsPlayed = 3;
    game.helper->CaptureLevelState(record->startState);
    if (variant == 2) {
      AsyncLevelState& b = record->startState;
      b.landChanges[b.landChangeCount++] = {30.0f, 20.0f, 3.0f, 5};
    }
    record->endState = record->startState;
    ok = CheckReceivedRecord(*record) && ok;
    save(*record);
  }
  save(*AsyncTest::AcceptedRecord());
  return ok ? 0 : 1;
}
