// The network game service of one machine: its status bits, its prompts, its failures and its
// clean-up, over the lobby's bus and a transport whose server answers are scripted.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NetGameSamples.h"
#include "NetworkManFixture.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/tNetDebugRegistry.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"

using NetLobbyTest::Lobby;
using NetworkManTest::Machine;

namespace {

// Runs body with a lobby and this machine's service in a process of its own.
void WithMachine(const std::function<void(Lobby&, Machine&)>& body) {
  // The machine keeps a reference to the lobby and sits on its bus, so the lobby is made first and
  // destroyed last.
  VunksTest::InFreshProcess([&] {
    Lobby lobby;
    Machine m(lobby);
    body(lobby, m);
  });
}

// What the service asks of the game, as each test sets it.
float g_Battery = 1.0f;
uint32_t g_FlowState = 0;
bool g_GameLogic = false;
uint32_t g_MostRoundsWon = 0;
// The queries read the globals each time they are called, so a test can change a value after
// installing them and the service sees it at its next question.
void InstallQueries() {
  NetworkMan::SetGameQueries({[] { return g_GameLogic; }, [] { return g_MostRoundsWon; }, [] { return g_FlowState; },
                              [] { return 0u; }, [] { return g_Battery; }});
}

// A machine hosting a game that never answers a join request.
NetLobbyTest::Machine& SilentHost(Lobby& lobby) {
  NetLobbyTest::Machine& host = lobby.Add(Lobby::kHostId);
  host.session.Host("Silent");
  for (int i = 0; i < 8; ++i) host.session.Update();
  return host;
}

// The service joins the lobby's host and waits in the lobby (status bit 7).
bool JoinLobby(Lobby& lobby, Machine& m) {
  lobby.Host({"Host"});
  return m.SearchAndJoin() && m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagGameRunning); });
}

// Waits until the service has taken the failure path and returns the prompt it shows then.
uint32_t FailureMessage(Machine& m, uint32_t limitMs = 2000) {
  m.RunUntil([&] { return m.Net().IsCleaningUp(); }, limitMs);
  // No case expects 0xFFFFFFFF, so a failure that never came shows up as a wrong message.
  return m.Net().IsCleaningUp() ? m.Net().GetMessageCode() : 0xFFFFFFFFu;
}

// The clean-up that follows a failure ends once its prompt is answered, with bit 14.
void ExpectErrorExit(Machine& m) {
  m.AnswerPrompt();
  ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagIdle); }, 5000));
  EXPECT_TRUE(m.Net().IsFlagSet(NetworkMan::kFlagErrorExit));
  // The state is a pointer to the update method in force, so states are compared with the methods
  // themselves.
  EXPECT_EQ(m.Net().GetState(), &NetworkMan::UpdateIdle);
  EXPECT_EQ(m.Net().GetSession(), nullptr);
  EXPECT_EQ(m.Net().GetPlayerSet(), nullptr);
}

}  // namespace

TEST(NetworkManFlagsTest, AListEndedBy17ChangesExactlyItsBitsAndAnEmptyListEveryBit) {
  WithMachine([](Lobby&, Machine& m) {
    NetworkMan& net = m.Net();
    EXPECT_EQ(net.GetFlags(), 1u);  // idle, at construction
    // With nothing before the 17 the list is empty, which sets all 32 bits here and clears them in
    // the next call.
    net.SetFlags(true, 17);
    EXPECT_EQ(net.GetFlags(), 0xFFFFFFFFu);
    net.SetFlags(false, 17);
    EXPECT_EQ(net.GetFlags(), 0u);
    net.SetFlags(true, 7, 8, 12, 17);
    for (uint32_t bit = 0; bit < 32; ++bit) EXPECT_EQ(net.IsFlagSet(bit), bit == 7 || bit == 8 || bit == 12) << bit;
    // Bit 8 is cleared, but the 7 stands behind the terminator, so bits 7 and 12 remain.
    net.SetFlags(false, 8, 17, 7);  // nothing after the 17 is read
    EXPECT_EQ(net.GetFlags(), 1u << 7 | 1u << 12);
    // A bit number beyond 31 reads as not set.
    EXPECT_FALSE(net.IsFlagSet(40));
  });
}

TEST(NetworkManPromptsTest, APromptStaysItsMinimumTimeAndShowingItAgainChangesNothing) {
  WithMachine([](Lobby&, Machine& m) {
    NetworkMan& net = m.Net();
    ASSERT_EQ(GenericScreen::GetInstance(), nullptr);
    EXPECT_TRUE(net.ShowMessage(NetworkMan::kMessageSearching, 1000));
    // The first prompt made the prompt screen under the task tree's root.
    GenericScreen* screen = GenericScreen::GetInstance();
    ASSERT_NE(screen, nullptr);
    bool underRoot = false;
    // The screen must be a direct child of the root; deeper levels are not searched.
    for (TaskObject* t = m.Tasks().GetRoot()->GetFirstChild(); t; t = t->GetNextSibling()) underRoot |= t == screen;
    EXPECT_TRUE(underRoot);
    ASSERT_EQ(screen->GetPromptCount(), 1u);
    EXPECT_STREQ(screen->GetPromptName(0).c_str(), "Net");
    EXPECT_EQ(m.PromptText(), "FEText.Connecting");  // no text table: the key stands for its text
    EXPECT_TRUE(net.IsShowingMessage());

    const uint32_t version = net.GetDataVersion();
    // The code is already showing, so nothing is drawn again and the data version stays. The 0
    // does not shorten the first call's 1000 ms either, as the refusal at 999 ms below shows.
    EXPECT_TRUE(net.ShowMessage(NetworkMan::kMessageSearching, 0));
    EXPECT_EQ(screen->GetPromptCount(), 1u);
    EXPECT_EQ(net.GetDataVersion(), version);

    NetLobbyTest::g_Now += 999;
    EXPECT_FALSE(net.ShowMessage(NetworkMan::kMessageNone, 0));
    EXPECT_EQ(screen->GetPromptCount(), 1u);
    EXPECT_EQ(net.GetMessageCode(), NetworkMan::kMessageSearching);
    // The minimum is inclusive: at 999 ms the prompt cannot be taken away, at exactly 1000 it can.
    NetLobbyTest::g_Now += 1;
    EXPECT_TRUE(net.ShowMessage(NetworkMan::kMessageNone, 0));
    EXPECT_EQ(screen->GetPromptCount(), 0u);
    EXPECT_FALSE(net.IsShowingMessage());
    EXPECT_GT(net.GetDataVersion(), version);
  });
}

TEST(NetworkManPromptsTest, EachCodeShowsItsTextWithTheButtonLineTheWaitingDotsAndItsPlace) {
  WithMachine([](Lobby&, Machine& m) {
    NetworkMan& net = m.Net();
    struct Case {
      uint32_t code;
      const char* text;
      bool dots;
      float lower;
    };
    // The doubled backslashes stand for a backslash and an n as two characters of the text, not
    // for a line break.
    const char* button = "\\n\\nFEText.BeginGame Text.ButtonX";
    const Case cases[] = {
        {1, "Net.Working", false, 0},
        {3, "FEText.AllPlayersLeft", true, 0},
        {5, "FEText.Connecting", true, 0},
        {6, "FEText.Connecting", true, 0},
        {7, "FEText.Disconnecting", false, 0},
        {8, "FEText.WaitingForPlayers", true, 100},
        {9, "FEText.WaitingForPlayers", true, 100},
        {21, "Net.ServerFull", false, 0},
        {24, "FEText.FailedToConnect", false, 0},
        {25, "FEText.Removed", false, 0},
        {28, "Prompt.iPhoneBattery", false, 0},
    };
    // Code 1 is shown first because it makes the screen and sits at the normal height, which gives
    // the baseline for the lowered prompts.
    net.ShowMessage(1, 0);
    const XVector3 centre = GenericScreen::GetInstance()->GetPopUpPosition();
    for (const Case& c : cases) {
      // The prompt is cleared before each case, because the first case is code 1 again and showing
      // a code twice does nothing.
      ASSERT_TRUE(net.ShowMessage(NetworkMan::kMessageNone, 0));
      ASSERT_TRUE(net.ShowMessage(c.code, 0));
      const GenericScreen* screen = GenericScreen::GetInstance();
      ASSERT_EQ(screen->GetPromptCount(), 1u) << c.code;
      const bool ack = NetworkMan::AsksForButton(c.code);
      EXPECT_EQ(m.PromptText(), std::string(c.text) + (ack ? button : "")) << c.code;
      // A prompt that waits for a button has no dots, even if its code would have them: code 3 is
      // marked with dots but asks for the button.
      EXPECT_EQ(screen->HasBusyIndicator(0), c.dots && !ack) << c.code;
      // Codes 8 and 9 sit 100 units further along y than the baseline, the others exactly on it.
      EXPECT_EQ(screen->GetPopUpPosition().y, centre.y + c.lower) << c.code;
    }
    EXPECT_TRUE(NetworkMan::AsksForButton(3));
    EXPECT_FALSE(NetworkMan::AsksForButton(8));
    // Codes past the table show an empty text.
    EXPECT_EQ(NetworkMan::MessageText(29), XString());
    EXPECT_EQ(NetworkMan::MessageText(0), XString());
  });
}

// ---- Failures ----------------------------------------------------------------------------

namespace {
struct FailureCase {
  const char* what;
  // Brings the machine to where the failure strikes, and strikes it.
  std::function<void(Lobby&, Machine&)> run;
  uint32_t message;
  // How many ResetServerState calls the transport must have counted by the time the failure's
  // message is up.
  uint32_t resets = 0;
};

// Searching, then the transport reports the server state.
FailureCase Status(const char* what, std::function<void(NetworkManTest::ScriptedTransport&)> set, uint32_t message,
                   uint32_t resets) {
  // The lambda holds its own copy of set, since it runs long after Status has returned.
  return {what,
          [set](Lobby&, Machine& m) {
            const char* names[] = {"Me"};
            m.Net().CreatePlayers(1, names);
            m.Net().Search();
            // Five updates of a running search come first, so the server state strikes a session
            // that is already under way.
            m.Run(100);
            set(m.wire);
          },
          message, resets};
}

// Joined the silent host's game, then a refusal with the reason.
FailureCase Refused(uint8_t reason, uint32_t message) {
  return {"a refusal",
          [reason](Lobby& lobby, Machine& m) {
            SilentHost(lobby);
            ASSERT_TRUE(m.SearchAndJoin());
            // The refusal has to name this player's unique id and the session's key, so it is
            // built only once the service is in its lobby state.
            ASSERT_TRUE(m.RunUntil([&] { return m.Net().GetState() == &NetworkMan::UpdateLobby; }));
            const tNetPlayer* me = m.Net().GetPlayer(0);
            ASSERT_NE(me, nullptr);
            // It is injected with the host's peer id as its sender. U32 then writes the key of the
            // running session at byte 2 of the ready-made refusal.
            m.wire.Inject(Lobby::kHostId,
                          NetLobbyTest::Refusal(me->GetUniqueId(), "Me", reason).U32(2, m.Net().GetSession()->GetKey()).bytes);
          },
          message};
}
}  // namespace

TEST(NetworkManFailuresTest, EachFailureLeavesTheGameWithItsMessageAndEndsInAnErrorExit) {
  // Full, kicked, host and join set failed beside their own flag, just as the internet transport
  // reports both. With failed alone the service has nothing more exact to go by and shows the
  // general code 10.
  const FailureCase cases[] = {
      Status("server newer", [](auto& w) { w.newer = true; }, 27, 0),
      Status("server timed out", [](auto& w) { w.timedOut = true; }, 24, 1),
      Status("game full", [](auto& w) { w.failed = w.gameFull = true; }, 21, 1),
      Status("kicked", [](auto& w) { w.failed = w.kicked = true; }, 23, 0),
      Status("host refused", [](auto& w) { w.failed = w.failedHost = true; }, 11, 1),
      Status("join refused", [](auto& w) { w.failed = w.failedJoin = true; }, 12, 1),
      Status("another request refused", [](auto& w) { w.failed = true; }, 10, 1),
      Refused(0, 10),
      Refused(1, 14),
      Refused(2, 13),
      Refused(3, 15),
      Refused(4, 18),
      Refused(5, 25),
      {"the player set fails after a join (the host never answers)",
       [](Lobby& lobby, Machine& m) {
         SilentHost(lobby);
         ASSERT_TRUE(m.SearchAndJoin());
         // The wait may take 40 seconds of lobby time, more than the usual 30, because nothing but
         // the player set's own time-out ends it.
         m.RunUntil([&] { return m.Net().IsCleaningUp(); }, 40000);
         EXPECT_TRUE(m.Net().HasJoinedGame() || m.Net().IsCleaningUp());
       },
       24},
      {"the player set fails before any join",
       [](Lobby&, Machine& m) {
         m.Net().CreatePlayers(1, nullptr);  // no name: the set cannot add the player
       },
       3},
      {"low battery in the front end",
       [](Lobby&, Machine& m) {
         InstallQueries();
         const char* names[] = {"Me"};
         m.Net().CreatePlayers(1, names);
         m.Net().Search();
         m.Run(100);
         // The battery drops only after the search is running. The flow state is still 0, which
         // counts as the front end.
         g_Battery = 0.2f;
       },
       28},
      {"an object of the game cannot be made",
       [](Lobby& lobby, Machine& m) {
         lobby.Host({"Host"});
         // The switch is static and is not turned back, which is fine only because every case has
         // a process of its own.
         NetworkMan::SetCreationFails(true);
         ASSERT_TRUE(m.SearchAndJoin());
         ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsCleaningUp(); }));
         // The transport was left before the clean-up left it again.
         EXPECT_GE(m.wire.disconnects, 2u);
         EXPECT_EQ(m.Net().GetMirror(), nullptr);
       },
       3},
      {"the host's machine is gone from the lobby",
       [](Lobby& lobby, Machine& m) {
         ASSERT_TRUE(JoinLobby(lobby, m));
         lobby.machines[0]->wire.DisconnectFromNetwork();
         lobby.machines[0]->paused = true;
       },
       3},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    WithMachine([&](Lobby& lobby, Machine& m) {
      c.run(lobby, m);
      // An ASSERT that fails inside run leaves just that function, so the case has to be stopped
      // here before its message is compared.
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      EXPECT_EQ(FailureMessage(m, 30000), c.message);
      EXPECT_EQ(m.wire.resets, c.resets);
      // The failure's prompt stays until it is answered.
      m.Run(2000);
      EXPECT_EQ(m.Net().GetState(), &NetworkMan::UpdateCleanUp);
      EXPECT_EQ(m.Net().GetMessageCode(), c.message);
      ExpectErrorExit(m);
    });
  }
}

TEST(NetworkManFailuresTest, TheInterruptionFlagAndAFullBatteryInTheMatchLeaveWithoutAMessage) {
  WithMachine([](Lobby&, Machine& m) {
    const char* names[] = {"Me"};
    m.Net().CreatePlayers(1, names);
    m.Net().Search();
    m.Run(100);
    XVolatileMem::GetCurrent()->flags[0] = 1;
    // One step with the flag raised is enough; it is down again before the clean-up goes on.
    m.Step();
    XVolatileMem::GetCurrent()->flags[0] = 0;
    EXPECT_TRUE(m.Net().IsCleaningUp());
    // Only the search's own prompt, no message of a failure.
    EXPECT_EQ(m.Net().GetMessageCode(), NetworkMan::kMessageSearching);
    // There is no failure prompt to answer, so the clean-up must reach idle without AnswerPrompt.
    ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagIdle); }, 5000));
    EXPECT_TRUE(m.Net().IsFlagSet(NetworkMan::kFlagErrorExit));
  });
  WithMachine([](Lobby& lobby, Machine& m) {
    InstallQueries();
    ASSERT_TRUE(JoinLobby(lobby, m));
    // In these three flow states even 0.1 is ignored, while 0.2 in flow state 0 ends the search
    // with code 28.
    for (uint32_t state : {4u, 5u, 7u}) {
      g_FlowState = state;
      g_Battery = 0.1f;
      m.Run(200);
      EXPECT_FALSE(m.Net().IsCleaningUp()) << state;
    }
  });
}

TEST(NetworkManFailuresTest, ADatagramOfChannel6OrOfAChannelWithoutItsObjectIsDropped) {
  WithMachine([](Lobby&, Machine& m) {
    const char* names[] = {"Me"};
    m.Net().CreatePlayers(1, names);
    m.Net().Search();
    ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagSearchResults); }));
    // While searching there is no mirror, barrier, pipe or resynchroniser: their channels and
    // channel 6 are dropped, and the advert after them still reaches the session.
    for (uint8_t channel : {0, 3, 4, 5, 6, 65, 255}) {
      std::vector<uint8_t> bytes(40, 0);
      bytes[0] = channel;
      bytes[1] = 20;
      m.wire.Inject(4004, bytes);
    }
    // The first byte puts the advert on channel 1, and the zeros at bytes 2 to 5 are filled with
    // the key below. The name starts at byte 14 and is padded with zeros to byte 142, a field of
    // 128 bytes, with eight more bytes after it.
    std::vector<uint8_t> advert = {1, 2, 0, 0, 0, 0, 77, 0, 0, 0, 7, 4, 2, 3};
    const char* name = "Friday";
    advert.insert(advert.end(), name, name + std::strlen(name));
    advert.resize(142, 0);
    advert.insert(advert.end(), {0x98, 0x83, 1, 0, 0, 0, 0, 0});
    tNetDataGramSetU32(advert.data() + 2, m.Net().GetSession()->GetKey());
    m.wire.Inject(4004, advert);
    // Injected datagrams are read in a later step, so this count does not contain the new game
    // yet.
    const uint32_t before = m.Net().GetNumSearchResults();
    m.Run(100);
    EXPECT_EQ(m.Net().GetNumSearchResults(), before + 1);
    EXPECT_FALSE(m.Net().IsCleaningUp());
    EXPECT_EQ(m.Net().GetState(), &NetworkMan::UpdateSearching);
  });
}

TEST(NetworkManFailuresTest, AHostLeftAloneShowsAllPlayersLeftUnlessTheResultsScreenIsOpen) {
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "with the results screen" : "without");
    VunksTest::InFreshProcess([&] {
      Lobby lobby;
      // Under the lobby's host id this machine is the one that hosts, unlike in WithMachine.
      Machine m(lobby, Lobby::kHostId);
      ZelPtr<BaseEntity> screen;
      if (results) {
        ZelIUnknown* made = ZelCreateInstance(CLSID_Q7_PostRoundScreen);
        ASSERT_NE(made, nullptr);
        screen = ZelPtr<BaseEntity>(static_cast<BaseEntity*>(static_cast<IXSerializable*>(made)));
      }
      ASSERT_TRUE(m.StartHosting());
      lobby.Joiner(2002, {"Bob"});
      ASSERT_TRUE(m.AcceptUntil(2));
      // Loading: the guarded states check the players every update.
      m.Net().StartGame();
      m.Run(100);
      m.Net().GameReady();
      ASSERT_TRUE(m.RunUntil([&] { return m.Net().GetState() == &NetworkMan::UpdateLoading2; }));
      lobby.machines[0]->wire.DisconnectFromNetwork();
      lobby.machines[0]->paused = true;
      if (results) {
        // Three seconds is also the limit FailureMessage gets below, so the same wait that
        // suffices without the screen passes here with no failure.
        m.Run(3000);
        EXPECT_FALSE(m.Net().IsCleaningUp());
        EXPECT_TRUE(m.Net().IsFlagSet(NetworkMan::kFlagGameRunning));
        screen.Reset();
      }
      EXPECT_EQ(FailureMessage(m, 3000), NetworkMan::kMessageAllPlayersLeft);
      EXPECT_EQ(m.PromptText(), "FEText.AllPlayersLeft\\n\\nFEText.BeginGame Text.ButtonX");
      ExpectErrorExit(m);
    });
  }
}

// ---- Clean-up ----------------------------------------------------------------------------

TEST(NetworkManCleanUpTest, AfterASessionTheDisconnectingPromptStaysASecondAndTheExitIsNoError) {
  WithMachine([](Lobby& lobby, Machine& m) {
    ASSERT_TRUE(JoinLobby(lobby, m));
    m.Net().RequestCleanUp();
    ASSERT_TRUE(m.RunUntil([&] { return m.PromptText() == "FEText.Disconnecting"; }, 5000));
    const uint64_t shown = NetLobbyTest::g_Now;
    ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagIdle); }, 5000));
    // The clock is read when the prompt is first seen, so the measured second does not include the
    // time before it.
    EXPECT_GE(NetLobbyTest::g_Now - shown, 1000u);
    EXPECT_EQ(m.PromptText(), "");
    EXPECT_FALSE(m.Net().IsFlagSet(NetworkMan::kFlagErrorExit));
    // Exactly the idle bit, the same value as right after construction.
    EXPECT_EQ(m.Net().GetFlags(), 1u);
  });
}

TEST(NetworkManCleanUpTest, LeavingARunningMatchSendsALeaveNoticeAndAFinishedOneNone) {
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "the match is over" : "the match runs");
    WithMachine([&](Lobby& lobby, Machine& m) {
      InstallQueries();
      CommonGameData common;
      ZelPtr<GameData> game = NetTest::MakeGame();
      game->GetScheme()->SetRoundsToWin(2);
      common.SetGameData(game.Get());
      g_GameLogic = true;
      // The scheme needs two rounds to win, so 2 rounds won means the match is decided and 1 means
      // it still runs.
      g_MostRoundsWon = over ? 2 : 1;
      ASSERT_TRUE(JoinLobby(lobby, m));
      NetLobbyTest::Machine& host = *lobby.machines[0];
      const uint32_t before = host.received[tNetPlayerSet::kTypeLeaveNotice];
      m.Net().RequestCleanUp();
      // Ten steps give a notice time to cross the bus and be counted by the host.
      m.Run(200);
      EXPECT_EQ(host.received[tNetPlayerSet::kTypeLeaveNotice] > before, !over);
      // common and game end with this body while the machine lives on, so it must no longer be
      // told that a match is running.
      g_GameLogic = false;
    });
  }
}

TEST(NetworkManCleanUpTest, TheTransportIsUpdatedUntilItsLeaveIsAnsweredAndNeverWhileIdle) {
  WithMachine([](Lobby& lobby, Machine& m) {
    // An idle service never updates the transport, nor does a clean-up with nothing to leave.
    m.Run(1000);
    m.Net().RequestCleanUp();
    m.Run(1000);
    EXPECT_EQ(m.wire.updates, 0u);
    EXPECT_EQ(m.wire.disconnects, 0u);
    EXPECT_EQ(GenericScreen::GetInstance(), nullptr);

    ASSERT_TRUE(JoinLobby(lobby, m));
    EXPECT_GT(m.wire.updates, 10u);
    m.wire.idle = false;  // the server has not answered the leave yet
    m.Net().RequestCleanUp();
    ASSERT_TRUE(m.RunUntil([&] { return m.Net().IsFlagSet(NetworkMan::kFlagIdle); }, 5000));
    uint32_t updates = m.wire.updates;
    m.Run(1000);
    // 1000 ms are 50 steps with one transport update each, although the service itself is already
    // idle.
    EXPECT_EQ(m.wire.updates, updates + 50);
    m.wire.idle = true;
    m.Step();
    // The step in which the service learns that the transport is idle may still update it, so the
    // count is taken after that step.
    updates = m.wire.updates;
    m.Run(1000);
    EXPECT_EQ(m.wire.updates, updates);
  });
}

// ---- Outside a network game ----------------------------------------------------------------

TEST(NetworkManRequestsTest, OutsideANetworkGameTheGamesCallsAskNothing) {
  WithMachine([](Lobby&, Machine& m) {
    NetworkMan& net = m.Net();
    // The target is set to a known value first, so a call that touched the throttle would show in
    // the check below.
    tNetThrottle::GetInstance()->SetTarget(tNetThrottle::kTargetFree);
    net.GameReady();
    net.LevelLoaded();
    net.StartGame();
    net.EndTurn();
    net.EndRound();
    net.BeginTurn(40);
    EXPECT_EQ(net.GetRequest(), 0u);
    EXPECT_FALSE(net.IsFlagSet(NetworkMan::kFlagBusy));
    EXPECT_EQ(tNetThrottle::GetInstance()->GetTarget(), tNetThrottle::kTargetFree);
    EXPECT_EQ(net.GetTurnPlayerId(), NetworkMan::kNoPlayer);
    // HasTurnPlayer is true even though the id is kNoPlayer, so it says nothing about the pointer,
    // which is null here.
    EXPECT_TRUE(net.HasTurnPlayer());
    EXPECT_EQ(net.GetTurnPlayer(), nullptr);
    m.Run(200);
    EXPECT_EQ(net.GetFlags(), 1u);
  });
}

TEST(NetworkManRequestsTest, BothServicesAreRegisteredAndTheEmptyOneUpdatesEvery40Ms) {
  WithMachine([](Lobby&, Machine&) {
    ZelIUnknown* made = ZelCreateInstance(CLSID_NetworkService);
    ASSERT_NE(made, nullptr);
    ZelPtr<NetworkService> service(static_cast<NetworkService*>(static_cast<IXSerializable*>(made)));
    TaskBirthMessage birth(2);
    EXPECT_EQ(service->HandleMessage(&birth), 0);
    EXPECT_EQ(service->LogicUpdate(0), 40u);
    EXPECT_EQ(NetworkMan::StaticClass()->GetCategory(), kZelCategoryService);
    EXPECT_EQ(NetworkService::StaticClass()->GetCategory(), kZelCategoryService);
    // This line is the one that needs the machine: GetInstance returns the service the machine
    // made.
    EXPECT_EQ(NetworkMan::GetInstance()->GetUpdateType(), 2u);
  });
}

TEST(NetworkManRequestsTest, TheServiceSpoolsTheNetworkLogToTheConsoleAtItsSectionsLevelsWhileItLives) {
  VunksTest::InFreshProcess([] {
    tNetDebugRegistry& registry = tNetDebugRegistry::GetInstance();
    // Counts the occupied spooler slots. Comparing with the count from before keeps the test
    // independent of spoolers that were there already.
    auto spoolers = [&] {
      int32_t n = 0;
      for (int32_t slot = 0; slot < tNetDebugRegistry::kSpoolers; ++slot) n += registry.GetSpooler(slot) ? 1 : 0;
      return n;
    };
    const int32_t before = spoolers();
    {
      // The service is a plain local here, so the end of the block destroys it and must free its
      // slot again.
      NetworkMan net;
      EXPECT_EQ(spoolers(), before + 1);
      const std::pair<const char*, int32_t> levels[] = {
          {"NetworkMan", 1},    {"tNetUdpSocket", 1}, {"tNetSession", 3},   {"tNetPlayer", 3},   {"tNetPlayerSet", 3},
          {"tNetMirror", 1},    {"tNetThrottle", 1},  {"tNetSequencer", 1}, {"tNetDataPipe", 1}, {"tNetResyncher", 1}};
      for (const auto& [name, level] : levels) {
        // This call serves to find the section's entry by name. The levels read afterwards are
        // still the service's own, 1 for some sections and 3 for others.
        const int32_t entry = registry.SetSectionLevel(name, tNetDebugRegistry::kDefaultLevel);
        ASSERT_GE(entry, 0) << name;
        EXPECT_EQ(registry.GetSectionLevel(entry), level) << name;
      }
    }
    EXPECT_EQ(spoolers(), before);
  });
}
