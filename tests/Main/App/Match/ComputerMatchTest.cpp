// Matches of computer teams only: they play to their end with every team firing and hitting,
// the same seeds give the same turn-start checksums and result (run twice, in a run of several
// matches, and after a restored turn), and the program prints a line per match and a total.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MatchChild.h"
#include "SnapshotBlocks.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchSeries.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "XBase/ZelTime.h"

namespace {

using MatchTest::LinesStartingWith;
using MatchTest::RunMatchInChild;
using MatchTest::ChildRun;
using MatchTest::DisplaySize;
using MatchTest::FirstDifference;
using MatchTest::MapTurnSnapshotBlocks;
using MatchTest::Note;
using MatchTest::SnapshotBlock;
using Strings = std::vector<std::string>;

MatchSetUp ComputerSetUp(uint32_t teams, uint32_t vunks, uint32_t seed) {
  MatchSetUp s;
  s.teams = teams;
  s.vunks = vunks;
  for (uint32_t i = 0; i < teams; ++i) s.control[i] = 5;
  s.scheme = "Intermediate";
  s.seed = seed;
  s.landSeed = seed;
  s.turns = MatchSetUp::kComputerTurnLimit;
  return s;
}

// Notes every shot fired (the turn logic enters WeaponFired) and every finished turn's damage
// dealt, by team.
void NoteShotsAndDamage(MatchRunner& runner, const MatchTest::Note& note) {
  // The turn's team is taken when its turn is played: by the hand-over the next team is current.
  auto playing = std::make_shared<std::string>();
  runner.SetStateObserver([note, playing](uint32_t state, uint32_t) {
    const TeamLogic* teams = TeamLogic::GetInstance();
    const StatsMan* stats = StatsMan::GetInstance();
    if (!teams) return;
    if (state == BaseTurnLogic::kStateInTurn || state == BaseTurnLogic::kStateWeaponFired)
      *playing = std::to_string(teams->GetCurrentTeam());
    if (state == BaseTurnLogic::kStateWeaponFired) note("fired team " + *playing);
    if (state == BaseTurnLogic::kStateTurnHandingOver && stats && !playing->empty())
      note("damage team " + *playing + " " + std::to_string(stats->GetTotalDamage()));
  });
}

bool IsResult(const std::string& line) { return line == "result draw" || line.rfind("result winner ", 0) == 0; }

TEST(ComputerMatchTest, TwoAndFourTeamMatchesEndWithAResultTheSameEachTime) {
  for (const uint32_t teams : {2u, 4u}) {
    SCOPED_TRACE(teams);
    const MatchSetUp s = ComputerSetUp(teams, 4, 1);
    const MatchTest::ChildRun run = RunMatchInChild(s);
    ASSERT_TRUE(run.finished);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(IsResult(run.lines.back())) << run.lines.back();
    EXPECT_GE(LinesStartingWith(run.lines, "turn ").size(), 2u);
    if (teams == 2) {
      // Once more with the same seeds: the same turn-start checksums and result.
      const MatchTest::ChildRun again = RunMatchInChild(s);
      ASSERT_TRUE(again.finished);
      EXPECT_EQ(again.lines, run.lines);
    }
  }
}

// Needs the computer player's shot planner and scorers: with their stand-ins a computer team
// only skips its turns.
TEST(ComputerMatchTest, InTwoAndFourTeamMatchesEveryTeamFiresAndHits) {
  for (const uint32_t teams : {2u, 4u}) {
    SCOPED_TRACE(teams);
    const MatchTest::ChildRun run = RunMatchInChild(ComputerSetUp(teams, 4, 1), NoteShotsAndDamage);
    ASSERT_TRUE(run.finished);
    std::map<uint32_t, uint32_t> shots, damage;
    for (const std::string& l : LinesStartingWith(run.lines, "note fired team ")) ++shots[std::stoul(l.substr(16))];
    for (const std::string& l : LinesStartingWith(run.lines, "note damage team ")) {
      uint32_t team = 0, dealt = 0;
      ASSERT_EQ(std::sscanf(l.c_str(), "note damage team %u %u", &team, &dealt), 2) << l;
      damage[team] += dealt;
    }
    for (uint32_t t = 0; t < teams; ++t) {
      EXPECT_GT(shots[t], 0u) << "team " << t << " fired no shot";
      EXPECT_GT(damage[t], 0u) << "team " << t << " dealt no damage";
    }
  }
}

// A turn-start snapshot kept and restored later: the turns after it are played again with the
// same pads and the same turn-start snapshots, and the match ends as it did. The restores reach
// back two turns from early in the match (while the new land's chunks are still being counted),
// three and one, in matches of three seeds.
// The plan of every computer turn, noted when its first shot is fired: the weapon, the side
// faced, the aim angle, power and fuse, the position node it walked, roped or flew to, where it
// stands, and the route planner's steps (floats as hexadecimal, so that no digit is rounded).
void NotePlans(MatchRunner& runner, const MatchTest::Note& note) {
  auto firedThisTurn = std::make_shared<bool>(false);
  runner.SetStateObserver([note, firedThisTurn](uint32_t state, uint32_t) {
    if (state == BaseTurnLogic::kStateHotSeat) *firedThisTurn = false;
    if (state != BaseTurnLogic::kStateWeaponFired || *firedThisTurn) return;
    *firedThisTurn = true;
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    ShotMan* shots = ShotMan::GetInstance();
    if (!logic || !shots) return;
    const Shot& shot = shots->GetBestShot();
    char line[256];
    std::snprintf(line, sizeof line,
                  "plan turn %" PRIu32 " weapon %" PRId32 " facing %" PRId32 " angle %a power %a fuse %" PRIu32
                  " node %" PRIu32 " from %a %a route %" PRIu32,
                  logic->GetTurnNumber(), shot.eWeapon, shot.Direction, static_cast<double>(shot.fAimAngle),
                  static_cast<double>(shot.fPower), shot.uFuse, shot.uNodeId, static_cast<double>(shot.vStart.x),
                  static_cast<double>(shot.vStart.y), shot.uRouteSteps);
    note(line);
  });
}

// The fixture's lines: those not blank and not starting with "#".
Strings FixtureLines(const char* path) {
  Strings out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

// A computer turn is planned over many logic updates (position search, weapon tests, route
// steps); however its work is cut up, the plans of a fixed set-up and the turn-start checksums
// after them stay those recorded in the fixture. The two set-ups' turns walk to other nodes and
// stay put, and fire fused, aimed and powered shots and ones with neither aim nor power.
TEST(ComputerMatchTest, ComputerTurnsPlanTheRecordedShotsAndRoutes) {
  const Strings expected = FixtureLines(VUNKS_COMPUTER_PLANS);
  ASSERT_FALSE(expected.empty()) << VUNKS_COMPUTER_PLANS;
  Strings actual;
  for (const uint32_t seed : {2u, 7u}) {
    MatchSetUp s = ComputerSetUp(2, 2, seed);
    s.turns = 6;
    const MatchTest::ChildRun run = RunMatchInChild(s, NotePlans);
    ASSERT_TRUE(run.finished) << seed;
    actual.push_back("set-up seed " + std::to_string(seed));
    for (const std::string& l : run.lines)
      if (l.rfind("turn ", 0) == 0 || l.rfind("note plan ", 0) == 0) actual.push_back(l);
  }
  std::string printed;
  for (const std::string& l : actual) printed += l + "\n";
  EXPECT_EQ(actual, expected) << "the lines now:\n" << printed;
}

TEST(ComputerMatchTest, ARestoredTurnStartOfAComputerMatchPlaysTheSameTurnsAgain) {
  struct Restore {
    uint32_t keep, at;
  };
  const Restore restores[] = {{2, 4}, {5, 8}, {7, 8}};
  for (const uint32_t seed : {4u, 5u, 11u}) {
    MatchSetUp s = ComputerSetUp(2, 2, seed);
    s.turns = 9;
    const MatchTest::ChildRun plain = RunMatchInChild(s);
    ASSERT_TRUE(plain.finished) << seed;
    const Strings a = LinesStartingWith(plain.lines, "turn ");
    ASSERT_EQ(a.size(), 9u) << "seed " << seed << ": the match must last 9 turns for the check";
    for (const Restore& r : restores) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", turn " + std::to_string(r.keep) + " restored at turn " +
                   std::to_string(r.at));
      const MatchTest::ChildRun restored = RunMatchInChild(s, [r](MatchRunner& runner, const MatchTest::Note& note) {
        runner.RestoreTurnLater(r.keep, r.at);
        MatchTest::NoteDifferingTurnStarts(runner, note);
      });
      ASSERT_TRUE(restored.finished);
      // Turns played again start with the same snapshot bytes and take the same pads; a note
      // names the first task block that differs.
      EXPECT_EQ(LinesStartingWith(restored.lines, "note "), Strings{});
      const Strings b = LinesStartingWith(restored.lines, "turn ");
      ASSERT_EQ(b.size(), a.size() + r.at - r.keep);
      for (size_t i = 0; i < r.at; ++i) EXPECT_EQ(b[i], a[i]) << i;
      for (size_t i = r.at; i < b.size(); ++i) EXPECT_EQ(b[i], a[i - (r.at - r.keep)]) << i;
      EXPECT_EQ(restored.lines.back(), plain.lines.back());
    }
  }
}

// One computer set-up played twice in one program, the second time from the front end the first
// left (as a benchmark plays its set again): the second is the same match, game ticks and all,
// though the first's slow-motion replays left the application's clock elsewhere against the
// game's tick schedule than a fresh program starts it.
TEST(ComputerMatchTest, ASetUpPlayedAgainInTheSameProgramPlaysTheSameMatchTickForTick) {
  const MatchTest::ChildRun run = MatchTest::RunInChild([](const std::string& saves, std::string& out) {
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    for (uint32_t pass = 1; pass <= 2 && app; ++pass) {
      if (GameFlow* flow = GameFlow::GetInstance(); flow && flow->GetState() != GameFlow::kStateFrontEnd)
        flow->RequestTransition(GameFlow::kRequestFrontEnd);
      MatchSeries series(ComputerSetUp(4, 4, 1), 1, true, [&](const std::string& line) {
        if (line.rfind("turn ", 0) == 0 || line.rfind("result ", 0) == 0) out += line + "\n";
      }, saves);
      for (uint32_t tick = 0; !series.IsOver() && tick < MatchTest::kTickLimit; ++tick) {
        app->AppLogicUpdate(20);
        app->AppRenderPass1(20);
        app->AppRenderPass2(20);
        series.OnLogicUpdate();
      }
      if (!series.IsOver()) series.GiveUp();
      const MatchSeries::Summary& s = series.GetSummaries().back();
      out += "ticks " + std::to_string(static_cast<uint32_t>(s.gameSeconds / 0.02 + 0.5)) + "\n";
      out += "pass " + std::to_string(pass) + " over\n";
    }
    DestroyGameApplication();
  });
  ASSERT_TRUE(run.finished);
  const auto pass = [&](uint32_t n) {
    Strings lines;
    uint32_t at = 1;
    for (const std::string& l : run.lines) {
      if (l.rfind("pass ", 0) == 0) {
        ++at;
        continue;
      }
      if (at == n) lines.push_back(l);
    }
    return lines;
  };
  const Strings first = pass(1), second = pass(2);
  ASSERT_GE(LinesStartingWith(first, "turn ").size(), 2u);
  ASSERT_EQ(LinesStartingWith(first, "ticks ").size(), 1u);
  EXPECT_EQ(second, first);
}

struct ProgramRun {
  int exitCode = -1;
  Strings lines;  // "turn", "result", "match" and "total" lines
  std::string all;  // every line of standard output, the log's among them
};

ProgramRun RunProgram(const std::string& args) {
  ProgramRun run;
  // /VERBOSE: the log's lines too, which some cases read.
  const std::string command = std::string(VUNKS_PROGRAM) + " /VERBOSE " + args + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) {
    std::string l(line);
    run.all += l;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    for (const char* p : {"turn ", "result ", "match ", "total "})
      if (l.rfind(p, 0) == 0) run.lines.push_back(l);
  }
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The lines of match k (1-based) of a run: its turn and result lines.
Strings MatchLines(const Strings& lines, uint32_t k) {
  Strings out;
  uint32_t n = 1;
  for (const std::string& l : lines) {
    if (l.rfind("match ", 0) == 0) {
      ++n;
      continue;
    }
    if (n == k && (l.rfind("turn ", 0) == 0 || l.rfind("result ", 0) == 0)) out.push_back(l);
  }
  return out;
}

// The README's example of computer matches: its switches, after "scripts/run".
std::string ReadmeExample() {
  std::ifstream readme(VUNKS_README);
  for (std::string l; std::getline(readme, l);) {
    const size_t at = l.find("scripts/run /MATCH /TEAMS:2 /VUNKS:2 /CPU:5,4");
    if (at != std::string::npos) return l.substr(at + std::string("scripts/run ").size());
  }
  return "";
}

TEST(ComputerMatchProgramTest, TheReadmeSeriesPrintsALinePerMatchAndATotalAndEachMatchIsItsSeedsAlone) {
  const std::string example = ReadmeExample();
  ASSERT_NE(example.find("/LANDSEED:1 /SEED:1 /MATCHES:3"), std::string::npos) << "README: " << example;
  const ProgramRun series = RunProgram(example);
  ASSERT_EQ(series.exitCode, 0);
  const Strings matches = LinesStartingWith(series.lines, "match ");
  ASSERT_EQ(matches.size(), 3u);
  for (uint32_t k = 1; k <= 3; ++k) {
    const std::string head = "match " + std::to_string(k) + " seed " + std::to_string(k) + " landseed " +
                             std::to_string(k) + " ";
    EXPECT_EQ(matches[k - 1].rfind(head, 0), 0u) << matches[k - 1];
    EXPECT_NE(matches[k - 1].find(" turns "), std::string::npos);
    EXPECT_NE(matches[k - 1].find(" game "), std::string::npos);
    EXPECT_NE(matches[k - 1].find(" wall "), std::string::npos);
    EXPECT_TRUE(std::regex_search(matches[k - 1], std::regex(" longest tick [0-9]+\\.[0-9] ms$"))) << matches[k - 1];
  }
  ASSERT_FALSE(series.lines.empty());
  EXPECT_EQ(series.lines.back().rfind("total 3 matches game ", 0), 0u) << series.lines.back();
  // Each match ends on the results screen, which the series leaves for the front end; the next
  // match starts from there.
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = series.all.find(text); at != std::string::npos; at = series.all.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("FrontendMan: no results screen can be made: back to the front end"), 0u);
  EXPECT_EQ(count("GameFlow: the front end is up"), 3u);
  EXPECT_TRUE(std::regex_search(series.lines.back(), std::regex(" game-s per wall-s longest tick [0-9]+\\.[0-9] ms$")))
      << series.lines.back();

  // The third match alone, from a fresh program: nothing carried over from the first two.
  const ProgramRun alone = RunProgram("/MATCH /TEAMS:2 /VUNKS:2 /CPU:5,4 /SCHEME:Intermediate /LANDSEED:3 /SEED:3");
  ASSERT_EQ(alone.exitCode, 0);
  EXPECT_GE(MatchLines(alone.lines, 1).size(), 2u);
  EXPECT_EQ(MatchLines(series.lines, 3), MatchLines(alone.lines, 1));
}

TEST(ComputerMatchProgramTest, AComputerMatchThatReachesItsTurnLimitHasStalled) {
  const ProgramRun run = RunProgram("/MATCH /TEAMS:2 /VUNKS:1 /CPU:5,4 /SCHEME:Intermediate /LANDSEED:4 /TURNS:2");
  EXPECT_EQ(run.exitCode, 1);
  const Strings matches = LinesStartingWith(run.lines, "match ");
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_NE(matches[0].find(" stalled turns 2 "), std::string::npos) << matches[0];
  EXPECT_EQ(run.lines.back().rfind("total 1 matches ", 0), 0u);
}

// The clock of the demo game's child: it starts past the child's own start-up and moves on
// 20 ms a logic update, so the teams, the land and every draw seeded from the clock are those
// of every run.
uint64_t g_DemoClock = 0;
uint64_t DemoClock() { return g_DemoClock; }

// With demo play on and demo games allowed, the front end left idle for 30 s starts a game of
// computer teams, which plays to its end; Quit on its results screen brings the front end back.
TEST(DemoGameTest, AnIdleFrontEndsDemoGamePlaysToItsEndAndTheFrontEndComesBack) {
  const MatchTest::ChildRun run = MatchTest::RunInChild([](const std::string&, std::string& out) {
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    CommonGameData* common = CommonGameData::GetInstance();
    g_DemoClock = 120000;
    ZelSetClockOverride(&DemoClock);
    bool idle = false, inGame = false, over = false, quit = false, back = false;
    for (uint32_t tick = 0; app && common && tick < 4 * MatchTest::kTickLimit && !back; ++tick) {
      g_DemoClock += 20;
      app->AppLogicUpdate(20);
      app->AppRenderPass1(20);
      app->AppRenderPass2(20);
      GameFlow* flow = GameFlow::GetInstance();
      if (!flow) continue;
      if (!idle && flow->GetState() == GameFlow::kStateFrontEnd) {
        idle = true;
        common->SetDemoMode(true);
        flow->SetDemoGamesAllowed(true);
        out += "front end\n";
      } else if (idle && !inGame && flow->GetState() == GameFlow::kStateInGame) {
        inGame = true;
        out += std::string("demo game ") + (common->GetDemoGameRunning() ? "running" : "not running") + "\n";
      }
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      if (inGame && !over && logic && logic->GetMainState() == BaseTurnLogic::kStateMatchOver) {
        over = true;
        out += "match over\n";
      }
      // The match is left through its results screen, as a player leaves it: Quit.
      if (over && !quit && Q7_PostRoundScreen::GetInstance()) {
        quit = true;
        out += "results shown\n";
        Q7_PostRoundScreen::GetInstance()->OnQuit();
      }
      if (over && flow->GetState() == GameFlow::kStateFrontEnd) {
        back = true;
        out += std::string("front end again, demo game ") + (common->GetDemoGameRunning() ? "running" : "over") + "\n";
      }
    }
    DestroyGameApplication();
    ZelSetClockOverride(nullptr);
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.lines,
            (Strings{"front end", "demo game running", "match over", "results shown", "front end again, demo game over"}));
}


// The first turns of one computer match played on two display sizes: the turn lines (the
// snapshot and land checksums) are the same, so nothing the match keeps follows the size of the
// player's display; where the third turn's snapshots differ outside their view-only spans (the
// camera's clamp to the visible part of the level), the blocks are named. The meshes sized by
// the display keep their scale as a fraction of its height.
TEST(ComputerMatchDisplayTest, TheTurnLinesDoNotDependOnTheDisplaySize) {
  MatchSetUp setUp;
  setUp.teams = 2;
  setUp.vunks = 4;
  setUp.control[0] = setUp.control[1] = 5;
  setUp.seed = setUp.landSeed = 111;
  setUp.turns = 3;
  // The third turn's snapshot as hex, after the map of its blocks.
  auto dumpThirdTurn = [](MatchRunner& runner, const Note& note) {
    auto done = std::make_shared<bool>(false);
    runner.SetTickObserver([done, note]() {
      const TurnLogic* logic = TurnLogic::GetInstance();
      if (*done || !logic || logic->GetTurnNumber() != 3 || !logic->GetTurnStartSnapshot().IsComplete()) return;
      *done = true;
      for (const SnapshotBlock& b : MapTurnSnapshotBlocks())
        note("block " + b.task + " " + std::to_string(b.offset) + " " + std::to_string(b.size));
      static const char kHex[] = "0123456789abcdef";
      std::string hex;
      const DataSnapshot& start = logic->GetTurnStartSnapshot();
      std::vector<uint8_t> tree = start.GetTreeData();
      for (const SnapshotSpan& span : start.GetViewOnlySpans())
        std::fill_n(tree.begin() + span.offset, std::min<size_t>(span.size, tree.size() - span.offset), 0);
      for (uint8_t byte : tree) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
      }
      note("tree " + hex);
    });
  };
  struct Dump {
    Strings turns;
    std::vector<SnapshotBlock> blocks;
    std::vector<uint8_t> tree;
  };
  auto run = [&](DisplaySize display) {
    const ChildRun child = RunMatchInChild(setUp, dumpThirdTurn, display);
    EXPECT_TRUE(child.finished);
    Dump d;
    d.turns = LinesStartingWith(child.lines, "turn ");
    for (const std::string& l : LinesStartingWith(child.lines, "note block ")) {
      std::istringstream in(l.substr(11));
      SnapshotBlock b;
      in >> b.task >> b.offset >> b.size;
      b.index = static_cast<uint32_t>(d.blocks.size());
      d.blocks.push_back(b);
    }
    for (const std::string& l : LinesStartingWith(child.lines, "note tree ")) {
      for (size_t i = 10; i + 1 < l.size(); i += 2) d.tree.push_back(static_cast<uint8_t>(std::stoul(l.substr(i, 2), nullptr, 16)));
    }
    return d;
  };
  const Dump small = run({1024, 768});
  const Dump large = run({1280, 800});
  ASSERT_GE(small.turns.size(), 1u);
  EXPECT_EQ(FirstDifference(small.tree, large.tree, small.blocks, 20), "");
  EXPECT_EQ(small.turns, large.turns);
}

}  // namespace
