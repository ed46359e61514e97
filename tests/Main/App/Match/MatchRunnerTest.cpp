// Whole headless matches: the program with its match switches, a scripted match on the level
// picture followed through the turn states, and the determinism of the turn-start snapshots
// (the same set-up twice, a restored turn played again, the list kept beside this file).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatchChild.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/App/MatchSwitches.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ScreenDarken.h"
#include "Xrm/XMeshInstance.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

namespace {

using MatchTest::LinesStartingWith;
using MatchTest::RunMatchInChild;
using Strings = std::vector<std::string>;

struct ProgramRun {
  int exitCode = -1;
  Strings lines;  // the "turn" and "result" lines of standard output
  std::string all;
};

ProgramRun RunProgramWithTicks(const std::string& args, uint32_t ticks) {
  ProgramRun run;
  // /VERBOSE: the log's lines too, which some cases read.
  const std::string command =
      std::string(VUNKS_PROGRAM) + " /VERBOSE " + args + " /TICKS:" + std::to_string(ticks) + " 2>&1";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) {
    std::string l(line);
    run.all += l;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    if (l.rfind("turn ", 0) == 0 || l.rfind("result ", 0) == 0) run.lines.push_back(l);
  }
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Bounded, so that a match that never ends fails ("result none") instead of hanging.
ProgramRun RunProgram(const std::string& args) { return RunProgramWithTicks(args, MatchTest::kTickLimit); }

bool IsResult(const std::string& line) {
  return line == "result draw" || line.rfind("result winner ", 0) == 0;
}

TEST(MatchProgramTest, IdleSuddenDeathMatchEndsWithAResult) {
  const ProgramRun run = RunProgram("/MATCH /SCHEME:SuddenDeath /LANDSEED:1234");
  ASSERT_EQ(run.exitCode, 0) << run.all.substr(run.all.size() > 4000 ? run.all.size() - 4000 : 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_TRUE(IsResult(run.lines.back())) << run.lines.back();
  EXPECT_GE(LinesStartingWith(run.lines, "turn ").size(), 1u);
}

TEST(MatchProgramTest, TurnsStopsTheMatchTicksGiveUpAndBadSwitchesExit2) {
  const ProgramRun three = RunProgram("/MATCH /SCHEME:SuddenDeath /LANDSEED:1234 /TURNS:3");
  EXPECT_EQ(three.exitCode, 0);
  ASSERT_FALSE(three.lines.empty());
  EXPECT_EQ(three.lines.back(), "result stopped after 3 turns");
  const Strings turns = LinesStartingWith(three.lines, "turn ");
  ASSERT_EQ(turns.size(), 3u);
  for (size_t i = 0; i < turns.size(); ++i)
    EXPECT_EQ(turns[i].rfind("turn " + std::to_string(i + 1) + " team ", 0), 0u) << turns[i];

  const ProgramRun cut = RunProgramWithTicks("/MATCH /LANDSEED:1234", 400);
  EXPECT_EQ(cut.exitCode, 1);
  ASSERT_FALSE(cut.lines.empty());
  EXPECT_EQ(cut.lines.back(), "result none");

  const ProgramRun bad = RunProgram("/MATCH /TEAMS:9");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.all.find("/TEAMS"), std::string::npos) << bad.all;
  EXPECT_TRUE(bad.lines.empty());
}

// A card match without a pad script: the listed cards are played at each team's first turn and
// the run gives the ready click a card game's turn waits for, so the turns go on to the limit.
TEST(MatchProgramTest, ACardMatchWithoutAPadScriptPlaysItsCardsAndGoesOnTurnByTurn) {
  const ProgramRun run = RunProgram("/MATCH /CARDS:FastWalk,LowGravity /TURNS:3");
  EXPECT_EQ(run.exitCode, 0) << run.all.substr(run.all.size() > 4000 ? run.all.size() - 4000 : 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "result stopped after 3 turns");
  EXPECT_EQ(LinesStartingWith(run.lines, "turn ").size(), 3u);
  for (const char* played : {"Playing Card: FEText.FastWalkName (Team 0)", "Playing Card: FEText.LowGravityName (Team 0)",
                             "Playing Card: FEText.FastWalkName (Team 1)"})
    EXPECT_NE(run.all.find(played), std::string::npos) << played;
}

// A card match left to the player: in card mode 2 nothing builds the hand on the hand selection
// screen, so no turn starts; in card mode 1 the random deal readies the hand by itself, turn 1
// starts and its card choice waits, the same in every run.
TEST(MatchProgramTest, ACardModeMatchLeavesTheHandsAndTheCardChoicesToThePlayer) {
  const ProgramRun built = RunProgramWithTicks("/MATCH /VUNKS:1 /CARDMODE:2,HealthRations,HealthBoost,GaleForce", 3000);
  EXPECT_EQ(built.exitCode, 1);
  EXPECT_EQ(built.lines, (Strings{"result none"})) << "the hand selection screen waits for the player";
  Strings dealt[2];
  for (Strings& lines : dealt) {
    const ProgramRun random = RunProgramWithTicks("/MATCH /VUNKS:1 /CARDMODE:1", 3000);
    EXPECT_EQ(random.exitCode, 1);
    lines = random.lines;
    ASSERT_EQ(lines.size(), 2u) << random.all.substr(random.all.size() > 4000 ? random.all.size() - 4000 : 0);
    EXPECT_EQ(lines[0].rfind("turn 1 team 0 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "result none") << "the card choice waits for the player";
  }
  EXPECT_EQ(dealt[0], dealt[1]);
}

// A match of a human and a computer team: the game build makes the computer player, which takes
// the computer team's turns (it skips them while it plans no shot), and the match ends.
TEST(MatchRunnerTest, AComputerTeamIsPlayedByTheComputerPlayerAndTheMatchEnds) {
  MatchSetUp s;
  s.scheme = "SuddenDeath";
  s.landSeed = 1234;
  s.control[1] = 1;
  const MatchTest::ChildRun run = RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
    runner.SetStateObserver([note](uint32_t state, uint32_t turn) {
      const Vunk* v = AIMan::GetCurrentVunk();
      if (state == BaseTurnLogic::kStateHotSeat && v && v->GetTeam() == 1)
        note("computer turn " + std::to_string(turn) + (AIMan::GetInstance() ? " played" : " unplayed"));
    });
  });
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(IsResult(LinesStartingWith(run.lines, "result ").back()));
  const Strings turns = LinesStartingWith(run.lines, "note computer turn ");
  ASSERT_FALSE(turns.empty());
  for (const std::string& t : turns) EXPECT_NE(t.find(" played"), std::string::npos) << t;
}

// The game flow makes the screen darkening once the game is built and steps it every tick: a
// fade asked for as the match starts is dark 25 ticks later; a return to the front end after the
// match clears it at once.
TEST(MatchRunnerTest, TheGameFlowStepsTheScreenDarkeningAndTheFrontEndClearsIt) {
  MatchSetUp s;
  s.scheme = "SuddenDeath";
  s.landSeed = 1234;
  s.control[1] = 1;
  const MatchTest::ChildRun run = MatchTest::RunInChild([&](const std::string& saves, std::string& out) {
    MatchRunner runner(s, [&](const std::string& line) { out += line + "\n"; });
    runner.RemoveSaveFolderAtEnd(saves);
    auto note = [&](const std::string& text) { out += "note " + text + "\n"; };
    int ticks = -1;
    runner.SetTickObserver([&] {
      ScreenDarken* darken = ScreenDarken::Find();
      if (!darken || !darken->IsCreated()) return;
      if (ticks < 0) {
        note("made in state " + std::to_string(darken->GetState()));
        darken->StartFadeIn();
        ticks = 0;
      } else if (ticks < 25 && ++ticks == 25) {
        note("after 25 ticks state " + std::to_string(darken->GetState()));
      }
    });
    RunMatchTicks(runner, MatchTest::kTickLimit);
    ScreenDarken* darken = ScreenDarken::Find();
    if (darken && GameFlow::GetInstance()) {
      darken->StartFadeIn();
      GameFlow::GetInstance()->RequestTransition(GameFlow::kRequestFrontEnd);
      note("front end asked: state " + std::to_string(darken->GetState()) +
           (darken->GetMesh() && darken->GetMesh()->IsVisible() ? " shown" : " hidden"));
    }
    DestroyGameApplication();
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(LinesStartingWith(run.lines, "note "),
            (Strings{"note made in state 0", "note after 25 ticks state 2", "note front end asked: state 0 hidden"}));
}

// Two human teams of two on the level picture, each turn played from the Bazooka script.
MatchSetUp ScriptedSetUp() {
  MatchSetUp s;
  s.scheme = "SuddenDeath";
  s.level = "TwinHills";
  s.seed = 5;
  s.pads = MatchTest::BazookaScript();
  return s;
}

// When a turn's ending begins (the shot has landed, its damage is not applied yet), notes every
// Vunk of another team with damage pending.
void NoteHurtEnemies(MatchRunner& runner, const MatchTest::Note& note, bool noteStates) {
  runner.SetStateObserver([note, noteStates](uint32_t state, uint32_t turn) {
    if (noteStates) note("state " + std::to_string(turn) + " " + std::to_string(state));
    const TeamLogic* teams = TeamLogic::GetInstance();
    const VunkMan* vunks = VunkMan::GetInstance();
    if (state != BaseTurnLogic::kStateEndingTurn || !teams || !vunks) return;
    for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) {
      const Vunk* v = vunks->GetVunk(i);
      if (v && v->GetTeam() != teams->GetCurrentTeam() && v->GetPendingDamage() > 0)
        note("hurt enemy " + std::to_string(i) + " in turn " + std::to_string(turn));
    }
  });
}

TEST(MatchRunnerTest, ScriptedTurnsPassEveryStateAndAShotHurtsAnEnemy) {
  // Each turn's states in order (repeats folded).
  const MatchTest::ChildRun run = RunMatchInChild(
      ScriptedSetUp(), [](MatchRunner& runner, const MatchTest::Note& note) { NoteHurtEnemies(runner, note, true); });
  ASSERT_TRUE(run.finished);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_TRUE(IsResult(LinesStartingWith(run.lines, "result ").back()));

  // The states of every turn, by turn number.
  std::map<uint32_t, std::vector<uint32_t>> byTurn;
  std::set<uint32_t> seen;
  for (const std::string& l : LinesStartingWith(run.lines, "note state ")) {
    uint32_t turn = 0, state = 0;
    ASSERT_EQ(std::sscanf(l.c_str(), "note state %u %u", &turn, &state), 2);
    byTurn[turn].push_back(state);
    seen.insert(state);
  }
  EXPECT_TRUE(seen.count(BaseTurnLogic::kStateRoundOver));
  EXPECT_TRUE(seen.count(BaseTurnLogic::kStateMatchOver));
  const std::vector<uint32_t> road = {BaseTurnLogic::kStatePreTurn,     BaseTurnLogic::kStateHotSeat,
                                      BaseTurnLogic::kStateInTurn,      BaseTurnLogic::kStateWeaponFired,
                                      BaseTurnLogic::kStateRetreatTime, BaseTurnLogic::kStateEndingTurn,
                                      BaseTurnLogic::kStatePostTurn,    BaseTurnLogic::kStateTurnHandingOver};
  const uint32_t turns = static_cast<uint32_t>(LinesStartingWith(run.lines, "turn ").size());
  ASSERT_GE(turns, 1u);
  for (uint32_t t = 1; t <= turns; ++t) {
    // Every turn that was handed over walked the whole road, in order.
    const std::vector<uint32_t>& states = byTurn[t];
    const bool handedOver = std::find(states.begin(), states.end(), BaseTurnLogic::kStateTurnHandingOver) != states.end();
    if (!handedOver && t == turns) continue;  // the last turn ends the round instead
    size_t at = 0;
    for (uint32_t s : states)
      if (at < road.size() && s == road[at]) ++at;
    EXPECT_EQ(at, road.size()) << "turn " << t;
  }

  // In the sudden-death round every scripted shot misses (the first one strikes a crate dropped
  // in its path); on the same level in the Beginner style, team 1's first shot reaches a Vunk
  // of team 0.
  MatchSetUp beginner = ScriptedSetUp();
  beginner.scheme = "Beginner";
  beginner.turns = 3;
  beginner.seed = 6;  // the wind of this seed lets the script's shot reach
  const MatchTest::ChildRun hurt = RunMatchInChild(
      beginner, [](MatchRunner& runner, const MatchTest::Note& note) { NoteHurtEnemies(runner, note, false); });
  ASSERT_TRUE(hurt.finished);
  EXPECT_FALSE(LinesStartingWith(hurt.lines, "note hurt enemy ").empty());
}

// The hand-over HUD of the scripted match, the ready click held back so that the band arrives
// and plays the last turn's changes first: every HotSeat begins a hand-over with the creature
// box shown, InTurn ends it, and after the turn in which team 1 hurt a creature of team 0 that
// creature's segment shrinks in the next hand-over and the bars are ranked by health when it ends.
TEST(MatchRunnerTest, EveryHotSeatShowsTheBandAndInTurnTakesItAway) {
  MatchSetUp s = ScriptedSetUp();
  s.scheme = "Beginner";
  s.turns = 3;
  s.seed = 6;
  for (PadScriptStep& step : s.pads)
    if (step.tick > 0) step.tick += 100;
  const MatchTest::ChildRun run = RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
    struct Seen {
      uint32_t state = 0;
      float lengths[4][4] = {};
      bool shrank = false, arrived = false;
    };
    auto seen = std::make_shared<Seen>();
    runner.SetTickObserver([note, seen] {
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      const Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
      const Q7_TeamHealthsControl* panel = hotSeat ? hotSeat->GetPanel() : nullptr;
      if (!logic || !panel) return;
      const uint32_t state = logic->GetMainState(), turn = logic->GetTurnNumber();
      const std::string at = std::to_string(turn) + " active " + std::to_string(hotSeat->IsHandOverActive()) +
                             " box " + std::to_string(hotSeat->GetVunkBox() && hotSeat->GetVunkBox()->IsShown());
      if (state != seen->state && state == BaseTurnLogic::kStateHotSeat) {
        note("hotseat " + at);
        seen->shrank = seen->arrived = false;
      }
      if (state != seen->state && state == BaseTurnLogic::kStateInTurn) {
        note("inturn " + at + (seen->arrived ? " arrived" : "") + (seen->shrank ? " shrank" : ""));
        std::string ranks = "ranks " + std::to_string(turn);
        for (uint32_t t = 0; t < hotSeat->GetTeamCount(); ++t) {
          const TeamHealth team = hotSeat->GetTeamHealth(t);
          ranks += " " + std::to_string(team.rank) + ":" + std::to_string(static_cast<int>(team.totalHealth));
        }
        note(ranks);
      }
      if (state == BaseTurnLogic::kStateHotSeat && hotSeat->IsBandShown()) seen->arrived = true;
      for (uint32_t t = 0; t < panel->GetTeamCount(); ++t)
        for (uint32_t j = 0; j < 4; ++j) {
          const Q7_TeamHealthControl* bar = panel->GetBar(t);
          const float length = bar ? bar->GetSegmentLength(j) : 0.0f;
          if (state == BaseTurnLogic::kStateHotSeat && length < seen->lengths[t][j] - 1e-4f) seen->shrank = true;
          seen->lengths[t][j] = length;
        }
      seen->state = state;
    });
  });
  ASSERT_TRUE(run.finished);
  const Strings hotSeats = LinesStartingWith(run.lines, "note hotseat ");
  const Strings inTurns = LinesStartingWith(run.lines, "note inturn ");
  ASSERT_GE(hotSeats.size(), 3u);
  ASSERT_GE(inTurns.size(), 3u);
  for (const std::string& l : hotSeats) EXPECT_NE(l.find(" active 1 box 1"), std::string::npos) << l;
  for (const std::string& l : inTurns) {
    EXPECT_NE(l.find(" active 0 box 0"), std::string::npos) << l;
    EXPECT_NE(l.find(" arrived"), std::string::npos) << l;
  }
  // Turn 2's shot hurt team 0: its segment shrinks in turn 3's hand-over, and team 1 ranks first.
  EXPECT_EQ(inTurns[0].find(" shrank"), std::string::npos) << inTurns[0];
  EXPECT_NE(inTurns[2].find(" shrank"), std::string::npos) << inTurns[2];
  const Strings ranks = LinesStartingWith(run.lines, "note ranks 3 ");
  ASSERT_EQ(ranks.size(), 1u);
  uint32_t rank0 = 9, rank1 = 9;
  int total0 = 0, total1 = 0;
  ASSERT_EQ(std::sscanf(ranks[0].c_str(), "note ranks 3 %u:%d %u:%d", &rank0, &total0, &rank1, &total1), 4);
  EXPECT_LT(total0, total1) << ranks[0];
  EXPECT_EQ(rank0, 1u) << ranks[0];
  EXPECT_EQ(rank1, 0u) << ranks[0];
}

// The determinism list kept beside this file: its "# set-up:" line (the program's switches,
// /PADS beside the list) and the lines that set-up prints.
struct KeptList {
  MatchSetUp setUp;
  Strings lines;
};

KeptList ReadKeptList() {
  KeptList kept;
  const std::string path = VUNKS_DETERMINISM_LIST;
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::ifstream list(path);
  MatchSwitches switches;
  for (std::string l; std::getline(list, l);) {
    if (l.rfind("# set-up: ", 0) == 0) {
      std::istringstream args(l.substr(10));
      for (std::string a; args >> a;) {
        if (a.rfind("/PADS:", 0) == 0) a = "/PADS:" + folder + a.substr(6);
        std::string error;
        EXPECT_NE(ParseMatchSwitch(a.c_str(), switches, error), MatchSwitchResult::kBad) << error;
      }
    } else if (!l.empty() && l[0] != '#') {
      kept.lines.push_back(l);
    }
  }
  std::string error;
  EXPECT_TRUE(FinishMatchSwitches(switches, VUNKS_RUNTIME_TREE, error)) << error;
  EXPECT_TRUE(switches.match) << path << " has no set-up line";
  kept.setUp = switches.setUp;
  return kept;
}

TEST(MatchDeterminismTest, SameSetUpTwiceGivesTheSameLinesAsTheKeptList) {
  const KeptList kept = ReadKeptList();
  const MatchTest::ChildRun first = RunMatchInChild(kept.setUp);
  const MatchTest::ChildRun second = RunMatchInChild(kept.setUp);
  ASSERT_TRUE(first.finished && second.finished);
  EXPECT_GE(LinesStartingWith(first.lines, "turn ").size(), 2u);
  EXPECT_EQ(first.lines, second.lines);
  // This build prints the checksums every build printed (scripts/check-match-list compares the
  // program's lines with the same list).
  EXPECT_EQ(first.lines, kept.lines) << "the snapshot checksums differ from " << VUNKS_DETERMINISM_LIST
                                     << "; if a snapshot layout changed on purpose, rewrite the list "
                                        "(README, \"Determinism\")";
}

// The Vunks' random names come from the local generator, which the set-up seeds: each run of
// the same set-up shows the same names, whatever the clock.
TEST(MatchDeterminismTest, TheSameSetUpNamesItsVunksTheSameEveryRun) {
  MatchSetUp s = ReadKeptList().setUp;
  s.turns = 1;
  const auto names = [&s] {
    return LinesStartingWith(RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
                               runner.SetStateObserver([note](uint32_t state, uint32_t turn) {
                                 const VunkMan* vunks = VunkMan::GetInstance();
                                 if (state != BaseTurnLogic::kStateHotSeat || turn != 1 || !vunks) return;
                                 for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i)
                                   if (const Vunk* v = vunks->GetVunk(i)) note("name " + std::string(v->GetName().c_str()));
                               });
                             }).lines,
                             "note name ");
  };
  const Strings first = names();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_NE(first[0], "note name ");
  EXPECT_EQ(names(), first);
}

// The set-up makes every team as the one human team; each still shows a built-in name of its
// own, the same every run.
TEST(MatchDeterminismTest, EachTeamOfTheSetUpHasANameOfItsOwn) {
  MatchSetUp s = ReadKeptList().setUp;
  s.turns = 1;
  s.teams = 3;
  const MatchTest::ChildRun run = RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
    runner.SetStateObserver([note](uint32_t state, uint32_t turn) {
      const CommonGameData* common = CommonGameData::GetInstance();
      const GameData* game = common ? common->GetGameData() : nullptr;
      if (state != BaseTurnLogic::kStateHotSeat || turn != 1 || !game) return;
      for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i)
        if (const TeamData* team = DataElement<TeamData>(game->m_Team, i))
          note("team " + std::string(team->GetTeamName().c_str()));
    });
  });
  const Strings names = LinesStartingWith(run.lines, "note team ");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "note team Home Guard");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << names[1] << ", " << names[2];
}

TEST(MatchDeterminismTest, TheTurnsDoNotDependOnHowOftenTheGraphicsPassRuns) {
  // The HUD's damage numbers hold the turn by their logic-time activities, not by drawing.
  MatchSetUp s = ReadKeptList().setUp;
  const Strings every = LinesStartingWith(RunMatchInChild(s).lines, "turn ");
  ASSERT_GE(every.size(), 2u);
  for (const uint32_t n : {3u, 0u}) {
    s.renderEvery = n;
    const MatchTest::ChildRun run = RunMatchInChild(s);
    ASSERT_TRUE(run.finished) << n;
    EXPECT_EQ(LinesStartingWith(run.lines, "turn "), every) << "the graphics pass every " << n << " ticks";
  }
  // As the headless program plays: the graphics pass never walks the tree (in the child only).
  s.renderEvery = 1;
  const MatchTest::ChildRun unwalked =
      RunMatchInChild(s, [](MatchRunner&, const auto&) { TaskMan::SetGraphicsWalk(false); });
  ASSERT_TRUE(unwalked.finished);
  EXPECT_EQ(LinesStartingWith(unwalked.lines, "turn "), every) << "no tree walk in the graphics pass";
}

// The land's generation may take more ticks or fewer (a slower step, a stage split in two): the
// match starts its clocks when the set-up is done, so its turns are the same either way.
TEST(MatchDeterminismTest, TheTurnsDoNotDependOnHowManyTicksTheLandTakes) {
  // Two computer teams on a generated land: their sheep and their pads reach the snapshots.
  MatchSetUp s;
  s.vunks = 2;
  s.control[0] = 5;
  s.control[1] = 4;
  s.scheme = "Intermediate";
  s.seed = s.landSeed = 3;
  s.turns = 6;
  const MatchTest::ChildRun plain = RunMatchInChild(s);
  ASSERT_TRUE(plain.finished);
  const Strings turns = LinesStartingWith(plain.lines, "turn ");
  ASSERT_EQ(turns.size(), 6u);
  for (const uint32_t held : {1u, 9u}) {
    // The generator is held for `held` ticks of the set-up, from its first one on.
    const MatchTest::ChildRun slower = RunMatchInChild(s, [held](MatchRunner& runner, const auto&) {
      auto ticks = std::make_shared<uint32_t>(0);
      runner.SetTickObserver([held, ticks] {
        RandomLandscape* land = RandomLandscape::GetInstance();
        if (!land || *ticks > held) return;
        if (*ticks == 0) land->RaisePauseCount();
        if (++*ticks > held) land->LowerPauseCount();
      });
    });
    ASSERT_TRUE(slower.finished) << held;
    EXPECT_EQ(LinesStartingWith(slower.lines, "turn "), turns) << "the land held " << held << " ticks";
    EXPECT_EQ(slower.lines.back(), plain.lines.back()) << held;
  }
}

TEST(MatchDeterminismTest, RestoredTurnStartPlaysTheSameTurnsAgain) {
  // The Beginner style: a round that lasts, every scripted shot cutting the land.
  MatchSetUp s = ScriptedSetUp();
  s.scheme = "Beginner";
  s.turns = 9;
  const MatchTest::ChildRun plain = RunMatchInChild(s);
  const MatchTest::ChildRun restored =
      RunMatchInChild(s, [](MatchRunner& runner, const auto&) { runner.RestoreTurnLater(3, 6); });
  ASSERT_TRUE(plain.finished && restored.finished);
  const Strings a = LinesStartingWith(plain.lines, "turn ");
  const Strings b = LinesStartingWith(restored.lines, "turn ");
  ASSERT_EQ(a.size(), 9u);
  // Turns 1-6 as without the restore, then turn 3's start restored: turns 4 to 9 again, the
  // same as the first time, and the same result.
  ASSERT_EQ(b.size(), 12u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b[i], a[i]) << i;
  for (size_t i = 6; i < b.size(); ++i) EXPECT_EQ(b[i], a[i - 3]) << i;
  EXPECT_EQ(restored.lines.back(), plain.lines.back());
}

}  // namespace
