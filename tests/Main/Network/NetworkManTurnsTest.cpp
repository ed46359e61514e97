// The turns of a network game: this machine's service and the other machines of the bus game
// (NetGameFixture), the task tree's game time moved by the test as the game logic would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NetGameFixture.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "XBase/Zelmo.h"

using NetGameTest::NetGame;

namespace {

// The task tree whose game time the network game reads and sets, and under whose root the
// prompt screen is made.
struct GameClock {
  GameClock() {
    ZelIUnknown* made = ZelCreateInstance(CLSID_TaskMan);
    tasks = ZelPtr<TaskMan>(made ? static_cast<TaskMan*>(static_cast<IXSerializable*>(made)) : nullptr);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(BaseManager::StaticClass()->CreateInstance())));
    if (tasks && root) tasks->SetRootTask(root.Get());
  }
  ~GameClock() {
    if (tasks) tasks->KillTree();
  }
  uint32_t Now() const { return tasks->GetGameTime(); }
  void Set(uint32_t ms) { tasks->SetGameTime(ms); }
  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
};

std::string StateOf(NetworkMan& net) {
  const char* name = NetworkMan::StateName(net.GetState());
  return name ? name : "?";
}

bool RunToState(NetGame& game, const char* state, uint32_t limitMs = 30000) {
  return game.RunUntil([&] { return StateOf(game.Net()) == state; }, limitMs);
}

// Opens the game, loads the level and waits between turns.
bool ToTurns(NetGame& game) {
  if (!game.Open() || !game.StartLoading()) return false;
  if (!RunToState(game, "UpdateLoading5")) return false;
  game.Net().LevelLoaded();
  return RunToState(game, "UpdateTurnWait");
}

// A turn of the player with that id: the barrier passed, the machine that sends it or
// receives it at its first state.
bool BeginTurn(NetGame& game, uint8_t id) {
  game.Net().BeginTurn(id);
  return game.RunUntil([&] {
    const std::string s = StateOf(game.Net());
    return s == "UpdateLTurnEntry1" || s == "UpdateLTurn" || s == "UpdateRTurnEntry1" || s == "UpdateRTurn";
  });
}

std::string Prompt() {
  const GenericScreen* screen = GenericScreen::GetInstance();
  return screen && screen->GetPromptCount() ? screen->GetPromptText(screen->GetPromptCount() - 1).c_str() : "";
}

}  // namespace

TEST(NetworkManTurnsTest, ADatagramAfterAnAdvanceIsNotDueBeforeTheReceiversGameTimeReachesIt) {
  VunksTest::InFreshProcess([] {
    GameClock clock;
    NetGame game({"Host", "Me"}, 1);
    ASSERT_TRUE(ToTurns(game));
    NetworkMan& net = game.Net();
    ASSERT_TRUE(BeginTurn(game, game.IdOf("Host")));
    EXPECT_FALSE(net.IsLocalTurn());
    // The host's machine plays: its turn begins at 5000 and a pad state follows 60 ms later.
    NetGameTest::Peer& host = game.Other(0);
    host.BeginSending(5000);
    tNetDataGramPadState pad;
    pad.SetButtons(0x1234);
    host.Write(5060, pad.GetBytes());
    host.Write(5102, nullptr);  // and the game time goes on
    ASSERT_TRUE(RunToState(game, "UpdateRTurn"));
    EXPECT_EQ(clock.Now(), 5000u);  // the begin datagram set the game time
    EXPECT_TRUE(net.IsInTurn());
    game.Run(1000);
    // Announced: the throttle may run the game up to 5060.
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), 5102u);
    for (uint32_t t = 5000; t < 5060; t += 20) {
      clock.Set(t);
      EXPECT_EQ(net.PeekRecv(), 0) << t;
      EXPECT_EQ(net.Recv(), nullptr) << t;
    }
    clock.Set(5060);
    EXPECT_EQ(net.PeekRecv(), tNetDataGramPadState::kKind);
    const uint8_t* got = net.Recv();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::memcmp(got, pad.GetBytes(), tNetDataGramPadState::kWireSize), 0);
    EXPECT_EQ(net.Recv(), nullptr);
    // A datagram at the last time announced so far is due there, asked once or twice.
    tNetDataGramPadState last;
    last.SetButtons(0x55);
    host.Write(5144, last.GetBytes());
    game.Run(1000);
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), 5144u);
    clock.Set(5144);
    EXPECT_EQ(net.PeekRecv(), tNetDataGramPadState::kKind);
    got = net.Recv();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::memcmp(got, last.GetBytes(), tNetDataGramPadState::kWireSize), 0);
    // The end of the turn lets the game run to its time and one past.
    host.EndSending(5200);
    game.RunUntil([&] { return tNetThrottle::GetInstance()->GetTarget() == tNetThrottle::kTargetFree; }, 2000);
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), tNetThrottle::kTargetFree);
    net.EndTurn();
    EXPECT_FALSE(net.IsInTurn());
    ASSERT_TRUE(RunToState(game, "UpdateTurnWait"));
    // Between turns the game runs freely.
    game.Run(200);
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), tNetThrottle::kTargetFree);
  });
}

TEST(NetworkManTurnsTest, WithNoTurnPlayerTheMachineWhosePlayerHasTheHigherIdSends) {
  for (const uint32_t local : {0u, 1u}) {
    SCOPED_TRACE(local == 0 ? "this machine hosts" : "this machine joins");
    VunksTest::InFreshProcess([&] {
      GameClock clock;
      NetGame game({"Host", "Joiner"}, local);
      ASSERT_TRUE(ToTurns(game));
      const uint8_t mine = game.IdOf(game.Name(local));
      const uint8_t theirs = game.IdOf(game.Name(1 - local));
      ASSERT_NE(mine, theirs);
      // Both machines' lists start with their own player.
      EXPECT_EQ(game.Net().GetPlayer(0)->GetId(), mine);
      ASSERT_TRUE(BeginTurn(game, NetworkMan::kNoPlayer));
      EXPECT_EQ(game.Net().GetTurnPlayerId(), NetworkMan::kNoPlayer);
      EXPECT_EQ(game.Net().IsLocalTurn(), mine > theirs);
    });
  }
}

TEST(NetworkManTurnsTest, TheEndOfARoundTakesTheGameThroughTheWaitToTheGameLogicsReadyAndLoadingAgain) {
  VunksTest::InFreshProcess([] {
    GameClock clock;
    NetGame game({"Me", "Other"}, 0);
    ASSERT_TRUE(ToTurns(game));
    NetworkMan& net = game.Net();
    ASSERT_TRUE(BeginTurn(game, game.IdOf("Me")));
    ASSERT_TRUE(RunToState(game, "UpdateLTurn"));
    // The turn ends, and with it the round, as the turn logic reports them.
    net.EndTurn();
    ASSERT_TRUE(RunToState(game, "UpdateTurnWait"));
    net.EndRound();
    EXPECT_FALSE(net.IsFlagSet(NetworkMan::kFlagLevelLoaded));
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), tNetThrottle::kTargetHold);
    std::vector<std::string> states;
    const bool waiting = game.RunUntil([&] {
      if (states.empty() || states.back() != StateOf(net)) states.push_back(StateOf(net));
      return states.back() == "UpdateWaitingBath";
    });
    ASSERT_TRUE(waiting);
    EXPECT_NE(std::find(states.begin(), states.end(), "UpdateResynch"), states.end());
    // Until the game logic restarts and is ready, the service waits.
    game.Run(2000);
    EXPECT_EQ(StateOf(net), "UpdateWaitingBath");
    net.StartGame();
    ASSERT_TRUE(RunToState(game, "UpdateWaitingBath2"));
    EXPECT_TRUE(net.IsFlagSet(NetworkMan::kFlagWaitingReady));
    game.Run(2000);
    EXPECT_EQ(StateOf(net), "UpdateWaitingBath2");
    net.GameReady();
    EXPECT_FALSE(net.IsFlagSet(NetworkMan::kFlagWaitingReady));
    EXPECT_TRUE(game.RunUntil([&] { return StateOf(net) == "UpdateLoading2"; }));
  });
}

TEST(NetworkManTurnsTest, WaitingForPlayersShowsOnlyAfterThreeSecondsOfLoadingOrResynchronising) {
  VunksTest::InFreshProcess([] {
    GameClock clock;
    NetGame game({"Me", "Other"}, 0);
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.StartLoading());
    ASSERT_TRUE(RunToState(game, "UpdateLoading5"));
    // The other machine stops answering: the barriers after the level has loaded wait.
    game.Other(1).paused = true;
    game.Net().LevelLoaded();
    ASSERT_TRUE(RunToState(game, "UpdateLoading6"));
    const uint64_t loaded = NetGame::Now();
    ASSERT_TRUE(game.RunUntil([] { return Prompt() == "FEText.WaitingForPlayers"; }, 10000));
    EXPECT_GE(NetGame::Now() - loaded, 3000u);
    EXPECT_LE(NetGame::Now() - loaded, 3100u);
    game.Other(1).paused = false;
    ASSERT_TRUE(RunToState(game, "UpdateTurnWait"));
    EXPECT_EQ(Prompt(), "");

    game.Other(1).paused = true;
    game.Net().BeginTurn(game.IdOf("Me"));
    ASSERT_TRUE(RunToState(game, "UpdateResynch"));
    const uint64_t began = NetGame::Now();
    ASSERT_TRUE(game.RunUntil([] { return Prompt() == "FEText.WaitingForPlayers"; }, 10000));
    EXPECT_GE(NetGame::Now() - began, 3000u);
    EXPECT_LE(NetGame::Now() - began, 3100u);
  });
}

TEST(NetworkManTurnsTest, ALocalTurnAnnouncesItsGameTimeAndAGapOfMoreThan255MsReachesTheReceiverWhole) {
  VunksTest::InFreshProcess([] {
    GameClock clock;
    NetGame game({"Me", "Other"}, 0);
    ASSERT_TRUE(ToTurns(game));
    NetworkMan& net = game.Net();
    NetGameTest::Peer& other = game.Other(1);
    clock.Set(8000);
    ASSERT_TRUE(BeginTurn(game, game.IdOf("Me")));
    other.pipe.Reset(game.IdOf("Me"), false);
    ASSERT_TRUE(RunToState(game, "UpdateLTurn"));
    EXPECT_TRUE(net.IsLocalTurn());
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), tNetThrottle::kTargetFree);
    // The game runs 42 ms a logic update; the service announces it as it goes.
    for (uint32_t t = 8042; t <= 8000 + 42 * 4; t += 42) {
      clock.Set(t);
      game.Step();
    }
    tNetDataGramPadState pad;
    pad.SetButtons(7);
    // A gap of 700 ms, then a pad state: the advances before it carry all of it.
    const uint32_t before = clock.Now();
    clock.Set(before + 700);
    net.Send(pad.GetBytes());
    net.EndTurn();
    game.Run(2000);

    std::vector<uint32_t> advances;
    uint32_t begin = 0, total = 0, padAt = 0, end = 0;
    for (int32_t kind = other.pipe.PeekKind(); kind >= 0; kind = other.pipe.PeekKind()) {
      const uint8_t* d = other.pipe.Read();
      ASSERT_NE(d, nullptr);
      if (kind == NET_DATAGRAM_COMMAND_BEGIN) begin = tNetDataGramGetU32(d + 1);
      if (kind == NET_DATAGRAM_COMMAND_ADVANCE) {
        advances.push_back(d[1]);
        total += d[1];
      }
      if (kind == NET_DATAGRAM_COMMAND_PADSTATE) padAt = begin + total;
      if (kind == NET_DATAGRAM_COMMAND_END) end = tNetDataGramGetU32(d + 1);
    }
    EXPECT_EQ(begin, 8000u);
    EXPECT_EQ(padAt, before + 700);
    EXPECT_EQ(end, before + 700);
    EXPECT_EQ(begin + total, end);
    for (uint32_t a : advances) EXPECT_GT(a, 0u);
    EXPECT_GE(advances.size(), 4u + 3u);  // one every 42 ms, then 255 + 255 + 190
  });
}

TEST(NetworkManTurnsTest, AReceiverStillAtTheTurnsBarrierKeepsTheSendersFirstBytes) {
  VunksTest::InFreshProcess([] {
    GameClock clock;
    NetGame game({"Host", "Me"}, 1);
    ASSERT_TRUE(ToTurns(game));
    NetworkMan& net = game.Net();
    NetGameTest::Peer& host = game.Other(0);
    const uint8_t start = host.sequencer.GetCurrent();
    net.BeginTurn(game.IdOf("Host"));
    // The host's machine is past the turn's barrier and plays at once, while this one still
    // waits there for the host's word.
    ASSERT_TRUE(game.RunUntil(
        [&] { return host.sequencer.GetCurrent() != start && !host.sequencer.IsFlagSet(tNetSequencer::kFlagBusy); }));
    ASSERT_EQ(StateOf(net), "UpdateTurnSync");
    host.BeginSending(6000);
    tNetDataGramPadState pad;
    uint32_t t = 6000;
    for (int i = 0; i < 40; ++i) {
      pad.SetButtons(static_cast<uint32_t>(i));
      host.Write(t += 42, pad.GetBytes());
      game.Run(100);
    }
    EXPECT_EQ(StateOf(net), "UpdateRTurn");
    EXPECT_FALSE(net.IsFlagSet(NetworkMan::kFlagOutOfStep));
    EXPECT_TRUE(net.IsInTurn());
    // Every pad state arrives in order at its game time, the game run on 42 ms an update.
    host.EndSending(t);
    for (uint32_t i = 0, at = 6042; i < 40; ++i, at += 42) {
      clock.Set(at);
      game.Step();
      ASSERT_EQ(net.PeekRecv(), tNetDataGramPadState::kKind) << i;
      tNetDataGramPadState got;
      ASSERT_TRUE(got.FromWire(net.Recv(), tNetDataGramPadState::kWireSize)) << i;
      EXPECT_EQ(got.GetButtons(), i);
    }
  });
}
