// Computer-only matches through the runner the program's /MATCH uses, the very matches it plays
// from the same set-up: seeds 1-5 of two teams of four and seeds 1-2 of four teams of four, the
// strongest character on every side, the "Intermediate" style on generated lands. Each set
// reports the game-seconds simulated per wall-second, the longest single tick and the wall time
// a computer turn takes to choose its shot (from its HotSeat to its first shot), and prints its
// ten longest ticks with the phase each spent its time in: the computer player's command when
// its update took most of the tick, otherwise the turn state; beside them zlib's crc32 over
// 1 MiB, measured in the same run, as the machine's yardstick.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchSeries.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ticks a set may take at most (a stalled set ends the run with an error).
constexpr uint64_t kTickLimit = 5000000;

// The turn states by number, for the phase of a tick outside the computer player.
const char* StateName(uint32_t s) {
  static const char* const kNames[] = {"(no turn logic)",     "Initialised", "MatchStart",    "TeleportIn",  "PreTurn",
                                       "HotSeat",  "InTurn",      "Targeting",     "WeaponFired", "RetreatTime",
                                       "ApplyingWeapon", "EndingTurn", "Replay", "PostTurnCards", "PostTurn",
                                       "TurnHandingOver", "RoundOver", "MatchOver", "SelectHand", "AsyncObserve"};
  return s < sizeof kNames / sizeof kNames[0] ? kNames[s] : "?";
}

// One timed tick: its wall time, the computer player's share and command, the turn state.
struct TickRecord {
  double ms = 0.0, aiMs = 0.0;
  int32_t command = 0;
  uint32_t state = 0;
  uint64_t tick = 0;
};

// The ten longest of a set, longest first.
class LongestTicks {
 public:
  void Add(const TickRecord& t) {
    if (m_Ticks.size() == kKept && t.ms <= m_Ticks.back().ms) return;
    m_Ticks.insert(std::upper_bound(m_Ticks.begin(), m_Ticks.end(), t,
                                    [](const TickRecord& a, const TickRecord& b) { return a.ms > b.ms; }),
                   t);
    if (m_Ticks.size() > kKept) m_Ticks.pop_back();
  }
  void Print(const char* set) const {
    std::printf("%s: the ten longest ticks\n", set);
    for (const TickRecord& t : m_Ticks) {
      const bool inAi = t.aiMs * 2.0 >= t.ms;
      std::printf("  tick %8llu %7.2f ms  %-16s  computer player %7.2f ms  %s\n",
                  static_cast<unsigned long long>(t.tick), t.ms, StateName(t.state), t.aiMs,
                  inAi ? AICommandName(t.command) : "(outside the computer player)");
    }
    std::fflush(stdout);
  }

 private:
  static constexpr size_t kKept = 10;
  std::vector<TickRecord> m_Ticks;
};

void RunSet(benchmark::State& state, const char* name, uint32_t teams, uint32_t matches) {
  // With the program's audio manager: what a match does follows the lengths of its sounds (a
  // sound entity's end time, a mine waiting for its arming sound), which only it reads from the
  // runtime tree's files. With the null one every sound would last 0 ms and the sets would be
  // other matches than the program's /MATCH plays from the same set-up.
  VunksVUDApp* app = BenchGame::App(BenchGame::Audio::kProgram);
  if (!app) {
    state.SkipWithError("the game application did not start");
    return;
  }
  MatchSetUp setUp;
  setUp.teams = teams;
  setUp.vunks = 4;
  for (uint32_t i = 0; i < teams; ++i) setUp.control[i] = 5;
  setUp.scheme = "Intermediate";
  setUp.seed = setUp.landSeed = 1;
  setUp.turns = MatchSetUp::kComputerTurnLimit;
  // As the headless program plays its matches: no graphics pass over the tree.
  TaskMan::SetGraphicsWalk(false);
  // The computer player's updates time their commands, for the phases of the longest ticks.
  AIMan::SetUpdateTiming(true);
  for (auto _ : state) {
    // A set starts from the front end, where the set before it left the game.
    if (GameFlow* flow = GameFlow::GetInstance(); flow && flow->GetState() != GameFlow::kStateFrontEnd)
      flow->RequestTransition(GameFlow::kRequestFrontEnd);
    MatchSeries series(setUp, matches, true, nullptr, MatchRunner::DefaultSaveFolder());
    LongestTicks longest;
    uint64_t aiSerial = 0;
    double longestAi = 0.0;
    std::vector<double> choices;
    MatchRunner* watched = nullptr;
    Clock::time_point hotSeat{};
    bool choosing = false;
    uint64_t ticks = 0;
    for (; !series.IsOver() && ticks < kTickLimit; ++ticks) {
      if (MatchRunner* r = series.GetRunner(); r && r != watched) {
        watched = r;
        r->SetStateObserver([&](uint32_t s, uint32_t) {
          if (s == BaseTurnLogic::kStateHotSeat) {
            hotSeat = Clock::now();
            choosing = true;
          } else if (choosing && (s == BaseTurnLogic::kStateWeaponFired || s >= BaseTurnLogic::kStateEndingTurn)) {
            choices.push_back(std::chrono::duration<double, std::milli>(Clock::now() - hotSeat).count());
            choosing = false;
          }
        });
      }
      series.BeforeLogicUpdate();
      app->AppLogicUpdate(20);
      TickRecord record;
      record.tick = ticks;
      if (const AIMan* ai = AIMan::GetInstance(); ai && ai->GetLastUpdateTiming().serial != aiSerial) {
        aiSerial = ai->GetLastUpdateTiming().serial;
        record.aiMs = ai->GetLastUpdateTiming().ms;
        record.command = ai->GetLastUpdateTiming().command;
        longestAi = std::max(longestAi, record.aiMs);
      }
      if (const BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) record.state = logic->GetMainState();
      series.OnLogicUpdate();
      record.ms = series.GetLastTickMs();
      if (series.WasLastTickInMatch()) longest.Add(record);
      app->AppRenderPass1(20);
      app->AppRenderPass2(20);
    }
    if (!series.IsOver()) {
      series.GiveUp();
      state.SkipWithError("a match did not end");
    }
    double choice = 0.0;
    for (double c : choices) choice += c;
    state.counters["game_s_per_wall_s"] =
        series.GetWallSeconds() > 0.0 ? series.GetGameSeconds() / series.GetWallSeconds() : 0.0;
    state.counters["game_s"] = series.GetGameSeconds();
    state.counters["longest_tick_ms"] = series.GetLongestTickMs();
    state.counters["longest_computer_update_ms"] = longestAi;
    state.counters["choose_shot_ms"] = choices.empty() ? 0.0 : choice / static_cast<double>(choices.size());
    state.counters["stalled"] = series.GetExitCode();
    longest.Print(name);
  }
  TaskMan::SetGraphicsWalk(true);
  AIMan::SetUpdateTiming(false);
}

void BM_TwoTeamsOfFour(benchmark::State& state) { RunSet(state, "two teams of four", 2, 5); }
BENCHMARK(BM_TwoTeamsOfFour)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FourTeamsOfFour(benchmark::State& state) { RunSet(state, "four teams of four", 4, 2); }
BENCHMARK(BM_FourTeamsOfFour)->Iterations(1)->Unit(benchmark::kMillisecond);

// The yardstick: zlib's crc32 over 1 MiB.
void BM_Crc32OneMiB(benchmark::State& state) {
  std::vector<unsigned char> data(1u << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Crc32OneMiB);

}  // namespace

BENCHMARK_MAIN();
