// The replay of an exciting shot in whole headless matches: the replayed turn reaches its
// Replay state with the world as the real turn had it there, the game stands after the replay
// as it stood before it, and a match whose replays are cut short plays on the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "MatchChild.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XBase/XRandom.h"

namespace {

using MatchTest::LinesStartingWith;
using MatchTest::RunMatchInChild;
using Strings = std::vector<std::string>;

// The blocks of the task and its subtree that the turn and replay snapshots hold.
void AppendBlocks(TaskObject* task, std::vector<uint8_t>& out) {
  if (!task) return;
  if (task->GetSnapshotMask() & kSnapshotGroupTurn) {
    const size_t at = out.size();
    out.resize(at + task->GetDataSize());
    task->SnapshotTo(out.data() + at);
  }
  for (TaskObject* child = task->GetFirstChild(); child; child = child->GetNextSibling()) AppendBlocks(child, out);
}

// The world's state: the Vunks, the weapons with their rounds and pools, the crates and
// barrels, the water, the teams, the statistics, the generator and the game clock; and the
// land's mask. Not the players' samples, the camera, the HUD, the turn logic's own block (its
// match clock stands in a replay) or the replay's emblem.
std::string WorldCrcs() {
  std::vector<uint8_t> world;
  for (TaskObject* task : {static_cast<TaskObject*>(VunkMan::GetInstance()),
                           static_cast<TaskObject*>(WeaponMan::GetInstance()),
                           static_cast<TaskObject*>(CrateMan::GetInstance()),
                           static_cast<TaskObject*>(WaterMan::GetInstance()),
                           static_cast<TaskObject*>(TeamLogic::GetInstance()),
                           static_cast<TaskObject*>(StatsMan::GetInstance())})
    AppendBlocks(task, world);
  const XRandom::State_t* generator = ZelRandGetState();
  const uint8_t* g = reinterpret_cast<const uint8_t*>(generator);
  world.insert(world.end(), g, g + sizeof *generator);
  const uint32_t clock = TaskMan::GetInstance() ? TaskMan::GetInstance()->GetGameTime() : 0;
  const uint8_t* c = reinterpret_cast<const uint8_t*>(&clock);
  world.insert(world.end(), c, c + sizeof clock);
  std::vector<uint8_t> land;
  if (LandscapeMan* lands = LandscapeMan::GetInstance()) lands->GetLandscape()->SaveMaskSnapshot(land, false);
  char text[64];
  std::snprintf(text, sizeof text, "world %08x land %08x", DataSnapshot::Crc32(world.data(), world.size()),
                DataSnapshot::Crc32(land.data(), land.size()));
  return text;
}

// Notes, per turn, the world when the real turn reaches its Replay state ("real"), when the end
// of the turn is kept ("kept"), when the replayed turn reaches its Replay state ("replayed") and
// when the end of the turn is back ("restored"). Every recorded Bazooka shot is made exciting
// there by its turn's damage (the script's shots hurt too little: none of them deals the net
// damage that a 3 to 5 s rocket flight needs to earn a replay). With cutShort a touch is held while the replay plays,
// so that each one ends after a few ticks.
void WatchReplays(MatchRunner& runner, const MatchTest::Note& note, bool cutShort) {
  struct Seen {
    uint32_t state = 0, step = 0;
  };
  auto seen = std::make_shared<Seen>();
  runner.SetTickObserver([seen, note, cutShort] {
    const TurnLogic* logic = TurnLogic::GetInstance();
    if (!logic) return;
    const uint32_t state = logic->GetMainState(), step = logic->GetReplayStep();
    const std::string turn = std::to_string(logic->GetTurnNumber());
    const bool replayState = state == BaseTurnLogic::kStateReplay && seen->state != BaseTurnLogic::kStateReplay;
    if (replayState && step == TurnLogic::kReplayNone) {
      note("real " + turn + " " + WorldCrcs());
      // The turn's shot counts as exciting from here: the decision of the next tick replays it.
      if (StatsMan* stats = StatsMan::GetInstance(); stats && logic->IsFlagSet(BaseTurnLogic::kFlagRecordingShot))
        stats->GetTurnStats().damageDealt = 1000;
    }
    if (replayState && step == TurnLogic::kReplayPlaying) note("replayed " + turn + " " + WorldCrcs());
    if (step == TurnLogic::kReplayRestoring && seen->step == TurnLogic::kReplayDecided)
      note("kept " + turn + " " + WorldCrcs());
    if (step == TurnLogic::kReplayRestoringEnd && seen->step == TurnLogic::kReplayEnding)
      note("restored " + turn + " " + WorldCrcs());
    if (cutShort) PlatformTouchList::GetTouch(0).active = step == TurnLogic::kReplayPlaying ? 1 : 0;
    seen->state = state;
    seen->step = step;
  });
}

// The notes of one kind, by turn.
std::map<std::string, std::string> Noted(const Strings& lines, const std::string& kind) {
  std::map<std::string, std::string> byTurn;
  for (const std::string& l : LinesStartingWith(lines, "note " + kind + " ")) {
    const std::string rest = l.substr(6 + kind.size());
    const size_t space = rest.find(' ');
    byTurn[rest.substr(0, space)] = rest.substr(space + 1);
  }
  return byTurn;
}

// Two human teams on the level picture in the Beginner style, each turn from the Bazooka script.
MatchSetUp ReplayedSetUp() {
  MatchSetUp s;
  s.scheme = "Beginner";
  s.level = "TwinHills";
  s.seed = 5;
  s.turns = 8;
  s.pads = MatchTest::BazookaScript();
  return s;
}

TEST(ReplayMatchTest, TheReplayedShotReachesTheReplayStateAsTheRealOneAndTheGameStandsAsBefore) {
  const MatchTest::ChildRun run = RunMatchInChild(
      ReplayedSetUp(), [](MatchRunner& runner, const MatchTest::Note& note) { WatchReplays(runner, note, false); });
  ASSERT_TRUE(run.finished);
  const auto real = Noted(run.lines, "real"), replayed = Noted(run.lines, "replayed");
  const auto kept = Noted(run.lines, "kept"), restored = Noted(run.lines, "restored");
  ASSERT_FALSE(replayed.empty()) << "no shot of the match was replayed";
  for (const auto& [turn, crcs] : replayed) {
    SCOPED_TRACE("turn " + turn);
    ASSERT_EQ(real.count(turn), 1u);
    EXPECT_EQ(crcs, real.at(turn));
    ASSERT_EQ(kept.count(turn), 1u);
    ASSERT_EQ(restored.count(turn), 1u);
    EXPECT_EQ(restored.at(turn), kept.at(turn));
  }
  EXPECT_EQ(restored.size(), kept.size());
}

TEST(ReplayMatchTest, AMatchWhoseReplaysAreCutShortPlaysOnTheSame) {
  const MatchTest::ChildRun full = RunMatchInChild(
      ReplayedSetUp(), [](MatchRunner& runner, const MatchTest::Note& note) { WatchReplays(runner, note, false); });
  const MatchTest::ChildRun cut = RunMatchInChild(
      ReplayedSetUp(), [](MatchRunner& runner, const MatchTest::Note& note) { WatchReplays(runner, note, true); });
  ASSERT_TRUE(full.finished && cut.finished);
  ASSERT_FALSE(Noted(cut.lines, "restored").empty());
  // The cut replays ended before the replayed turns reached their Replay state.
  EXPECT_TRUE(Noted(cut.lines, "replayed").empty());
  EXPECT_EQ(Noted(cut.lines, "restored"), Noted(full.lines, "restored"));
  EXPECT_EQ(LinesStartingWith(cut.lines, "turn "), LinesStartingWith(full.lines, "turn "));
  EXPECT_EQ(LinesStartingWith(cut.lines, "result "), LinesStartingWith(full.lines, "result "));
}

}  // namespace
