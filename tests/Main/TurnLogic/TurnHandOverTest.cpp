// The match's hand-over between turns: a local match waits for its saved game, an
// asynchronous match sends the turn through its sending screen (the wait, the status, failed
// sends, retry, the results of a finished match, the auto-save screen), asks whose turn it is,
// checks a received turn's cards before applying any of it, and places its team at the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Main/Data/SaveTestSupport.h"
#include "MatchFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/AsyncResultsScreen.h"
#include "VunksVUD/Async/AsyncSendingScreen.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace MatchTest {
namespace {

using Helper = TurnBasedMatchHelper;
using State = std::pair<uint32_t, uint32_t>;

constexpr uint32_t kHandOver = BaseTurnLogic::kStateTurnHandingOver;
constexpr const char* kMatchFolder = "AsyncSnapshots/0f8fad5b-d9cb-469f-a165-70867728950e/42";
constexpr const char* kResumeFiles[] = {"landdata", "snapdata", "seeddata", "turnnumdata"};

uint32_t TwoTeams() { return 2; }
uint32_t NoTurn() { return 0; }

class HandOverTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    // The match's turn logic in place of the base one.
    tasks->KillChildren(logic.Get());
    logic.Reset();
    turn = ZelPtr<TurnLogic>(static_cast<TurnLogic*>(
        static_cast<IXSerializable*>(ZelFactory<TurnLogic>(TurnLogic::StaticClass()))));
    turn->Initialize();
    turn->PostInitialize();
    ASSERT_TRUE(saveRoot.IsMade());
    SaveManager::SetSaveRoot(saveRoot.Path().c_str());
    SaveManager::SetGameDataHooks(nullptr, nullptr);
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    SaveData::SetMatchHooks({&NoTurn, &TwoTeams});
    SaveData::GetSnapshot().SetComplete(false);
    ResetAsyncValues();
  }
  void TearDown() override {
    AsyncSendingScreen::Close();
    AsyncResultsScreen::Close();
    if (teams) tasks->KillChildren(teams.Get());
    teams.Reset();
    if (turn) tasks->KillChildren(turn.Get());
    turn.Reset();
    helper.reset();
    cards.reset();
    network.reset();
    SaveData::SetMatchHooks({nullptr, nullptr});
    SaveFileSystem::SetWriteFaultAfter(-1);
    SaveManager::SetSaveRoot(nullptr);
    ZelSetClockOverride(nullptr);
    ResetAsyncValues();
    MatchWorld::TearDown();
  }
  static void ResetAsyncValues() {
    TurnLogic::SetAsyncTurnToSend(false);
    TurnLogic::SetAsyncMatchFinished(false);
  }

  // One tick of the turn logic, then the task manager's end of the tick (which takes a
  // requested snapshot) unless it is held back.
  void Tick(bool endOfTick = true) {
    now += 20;
    SetTime(now);
    turn->LogicUpdate(now);
    if (endOfTick) EndTick();
  }
  void Ticks(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) Tick();
  }
  void EndTick() {
    tasks->LogicUpdate(0);
    SetTime(now);
  }
  // Pad 0 presses the buttons for one tick, after a frame without them, and lets go.
  void PressAndTick(uint32_t buttons) {
    PadFrame(0);
    PadFrame(buttons);
    Tick();
    PadFrame(0);
  }
  void PadFrame(uint32_t buttons) {
    Pad(buttons);
    players->AdvanceFrame();
    turn->InputUpdate(now, 0, 0);
  }
  State Now() const { return {turn->GetMainState(), turn->GetSubState()}; }

  // A local match's hand-over as the match enters it: the state, then the game-state
  // snapshot that the hand-over writes out.
  void EnterLocalHandOver() {
    turn->StartMain_TurnHandingOver();
    SaveData::TakeAsyncSnapshot(nullptr, true);
  }
  bool SaveFileExists(const char* name, const char* folder = nullptr) {
    XString path;
    return SaveData::PathInSaveFolder(folder, name, path) && std::filesystem::exists(path.c_str());
  }

  void MakeCards(CardsGameType type) {
    game->SetCardsGameType(type);
    cards = std::make_unique<CardsMan>();
  }
  // The team logic over the set-up's two teams, team 1 computer-controlled when asked, with
  // team 0 current.
  void MakeTeams(bool secondIsComputer = false) {
    for (uint32_t i = 0; i < 2; ++i)
      if (TeamData* t = DataElement<TeamData>(game->m_Team, i)) {
        t->SetPlayerID(i);
        t->SetControl(i == 1 && secondIsComputer ? 1 : 0);
      }
    const uint32_t ids[2] = {0, 1}, kinds[2] = {0, secondIsComputer ? 2u : 0u};
    players->SetUpGamePlayers(2, ids, kinds);
    game->SetCurrentTeam(1);
    teams = MakeTask<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->InitialiseTeams();
    teams->NextVunk(true);
  }

  // An asynchronous match, the local user on team 0, its snapshot folder set.
  void StartAsync() {
    helper = std::make_unique<Helper>();
    helper->SetMatchRunning(true);
    helper->SetSnapshotFolder(kMatchFolder);
  }
  // An asynchronous turn to send, the hand-over entered and run to the send (sub-state 13).
  void RunToSendStatus(bool final = false) {
    TurnLogic::SetAsyncTurnToSend(true);
    TurnLogic::SetAsyncMatchFinished(final);
    turn->StartMain_TurnHandingOver();
    Ticks(23);
    ASSERT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverSendStatus));
  }
  AsyncSendingScreen& Sending() { return *AsyncSendingScreen::GetInstance(); }
  size_t StackCount(const char* name) const {
    size_t n = 0;
    for (const FrontendMan::ScreenEntry& e : frontEnd.GetScreenStack()) n += e.name == name;
    return n;
  }

  VunksTest::TempFolder saveRoot{"vunks-handover"};
  FrontendMan frontEnd;
  ZelPtr<TurnLogic> turn;
  ZelPtr<TeamLogic> teams;
  std::unique_ptr<Helper> helper;
  std::unique_ptr<CardsMan> cards;
  std::unique_ptr<NetworkMan> network;
};

// --- A local match -----------------------------------------------------------------------------

TEST_F(HandOverTest, LocalHandOverGoesOnOnlyOnceTheSavedFilesAreWritten) {
  EnterLocalHandOver();
  Tick(false);
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
  // The snapshot is taken at the end of a tick; until then nothing is written and no turn starts.
  Tick(false);
  Tick(false);
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
  for (const char* name : kResumeFiles) EXPECT_FALSE(SaveFileExists(name)) << name;
  EndTick();
  Tick();
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStatePreTurn);
  for (const char* name : kResumeFiles) EXPECT_TRUE(SaveFileExists(name)) << name;
}

TEST_F(HandOverTest, LocalHandOverStartsTheTurnOrTheHandChoice) {
  struct Case {
    const char* name;
    CardsGameType cardsType;
    bool computer;  // the current team is computer-controlled
    bool hasHand;
    uint32_t expected;
  };
  const Case cases[] = {
      {"no cards", kCardsGameType_None, false, false, BaseTurnLogic::kStatePreTurn},
      {"human without a hand", kCardsGameType_PlayerCards, false, false, BaseTurnLogic::kStateSelectHand},
      {"random hands, none yet", kCardsGameType_Random, false, false, BaseTurnLogic::kStateSelectHand},
      {"human with a hand", kCardsGameType_PlayerCards, false, true, BaseTurnLogic::kStatePreTurn},
      {"computer without a hand", kCardsGameType_PlayerCards, true, false, BaseTurnLogic::kStatePreTurn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeCards(c.cardsType);
    MakeTeams(c.computer);
    // Team 1 is the one after team 0.
    teams->NextVunk(true);
    ASSERT_EQ(teams->GetCurrentTeam(), 1u);
    const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
    if (c.hasHand) cards->SetHand(1, hand);
    EnterLocalHandOver();
    Ticks(2);
    EXPECT_EQ(turn->GetMainState(), c.expected);
    tasks->KillChildren(teams.Get());
    teams.Reset();
    cards.reset();
  }
}

TEST_F(HandOverTest, AGameStateThatCannotBeSavedIsLoggedAndTheMatchGoesOn) {
  struct Case {
    const char* name;
    bool takeSnapshot;  // false: none was asked for (a refused restore of a resumed game)
    bool diskFull;
    const char* logged;
  };
  const Case cases[] = {
      {"files cannot be written", true, true, "files could not be written"},
      {"no snapshot", false, false, "could not be taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTest::LogCapture log;
    SaveData::GetSnapshot().SetComplete(false);
    SaveFileSystem::SetWriteFaultAfter(c.diskFull ? 0 : -1);
    turn->StartMain_TurnHandingOver();
    if (c.takeSnapshot) SaveData::TakeAsyncSnapshot(nullptr, true);
    Ticks(2);
    EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStatePreTurn);
    EXPECT_EQ(log.Count(c.logged), 1u) << log.Text();
    SaveFileSystem::SetWriteFaultAfter(-1);
  }
}

TEST_F(HandOverTest, ANetworkGameDoesNotWaitForASave) {
  network = std::make_unique<NetworkMan>();
  network->SetFlag(NetworkMan::kFlagGameRunning, true);
  EnterLocalHandOver();
  Tick(false);
  Tick(false);
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStatePreTurn);
  EndTick();
}

// --- Sending an asynchronous turn ------------------------------------------------------------------

TEST_F(HandOverTest, TheTurnIsSentInTheTwentySecondTickAfterTheSendingScreenOpened) {
  StartAsync();
  TurnLogic::SetAsyncTurnToSend(true);
  turn->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverSendWait));
  EXPECT_EQ(StackCount(AsyncSendingScreen::kName), 1u);
  ASSERT_NE(AsyncSendingScreen::GetInstance(), nullptr);
  EXPECT_TRUE(hud.IsAllHidden());
  for (uint32_t i = 0; i < 21; ++i) {
    Tick();
    ASSERT_EQ(helper->GetSendCount(), 0u) << "waiting tick " << i + 1;
  }
  Tick();
  EXPECT_EQ(helper->GetSendCount(), 1u);
  EXPECT_FALSE(helper->WasLastSendMatchOver());
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverSendStatus));
  EXPECT_EQ(turn->GetSendWaitTicks(), 0u);
}

TEST_F(HandOverTest, TheSendStatusGoesToTheSendingScreen) {
  struct Case {
    uint32_t status;
    uint32_t subAfter;  // the tick after the status came
    uint32_t result;    // the sending screen's, once it is answered
    const char* printed;
  };
  const Case cases[] = {
      {Helper::kSendPending, TurnLogic::kHandOverSendStatus, AsyncSendingScreen::kResultNone, ""},
      {Helper::kSendDone, TurnLogic::kHandOverSent, AsyncSendingScreen::kResultSent, ""},
      {Helper::kSendFailed, TurnLogic::kHandOverSendAnswer, AsyncSendingScreen::kResultFailed,
       "Aborting async turn send, num fails = 1\n"},
      {Helper::kSendOther, TurnLogic::kHandOverSendAnswer, AsyncSendingScreen::kResultOther, ""},
  };
  StartAsync();
  MakeCards(kCardsGameType_PlayerCards);
  const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
  cards->SetHand(0, hand);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    RunToSendStatus();
    Sending().PressContinue();  // pressed before the outcome: it does not count
    helper->SetSendStatus(c.status);
    testing::internal::CaptureStdout();
    Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(Now(), State(kHandOver, c.subAfter));
    if (c.status == Helper::kSendDone) {
      EXPECT_FALSE(SaveFileExists("carddata", kMatchFolder));
      Tick();
      EXPECT_TRUE(SaveFileExists("carddata", kMatchFolder));
      EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverSendAnswer));
    }
    EXPECT_EQ(Sending().GetResult(), c.result);
    if (c.status != Helper::kSendPending) {
      EXPECT_FALSE(Sending().HasContinue());
    }
    AsyncSendingScreen::Close();
  }
}

TEST_F(HandOverTest, RetryStartsTheCountAgainAndSendsAgain) {
  StartAsync();
  RunToSendStatus();
  for (uint32_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    helper->SetSendStatus(Helper::kSendFailed);
    testing::internal::CaptureStdout();
    Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Aborting async turn send, num fails = 1\n");
    EXPECT_EQ(TurnLogic::GetAsyncSendFails(), 1u);
    // Nothing is sent again until the player asks.
    Ticks(5);
    EXPECT_EQ(helper->GetSendCount(), attempt);
    Sending().PressRetry();
    Tick();
    EXPECT_EQ(TurnLogic::GetAsyncSendFails(), 0u);
    EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverSend));
    Tick();
    EXPECT_EQ(helper->GetSendCount(), attempt + 1);
  }
  helper->SetSendStatus(Helper::kSendDone);
  Ticks(2);
  EXPECT_EQ(Sending().GetResult(), AsyncSendingScreen::kResultSent);
}

TEST_F(HandOverTest, ContinuingFromAFailedSendKeepsTheTurnForALaterSend) {
  StartAsync();
  RunToSendStatus();
  helper->SetSendStatus(Helper::kSendFailed);
  Tick();
  Sending().PressContinue();
  Tick();
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
  EXPECT_TRUE(helper->HasUnsentTurn());
  Tick();
  EXPECT_EQ(AsyncSendingScreen::GetInstance(), nullptr);
  EXPECT_EQ(StackCount(AsyncSendingScreen::kName), 0u);
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  // The next turn to send starts with no failures counted.
  testing::internal::CaptureStdout();
  RunToSendStatus();
  helper->SetSendStatus(Helper::kSendFailed);
  Tick();
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Aborting async turn send, num fails = 1\n"));
}

TEST_F(HandOverTest, TheAutoSaveScreenIsStackedOnceAndAgainOnlyWhenItHasGone) {
  StartAsync();
  RunToSendStatus();
  helper->SetSendStatus(Helper::kSendDone);
  Ticks(2);
  Sending().PressContinue();
  Tick();
  ASSERT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
  Ticks(30);
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  ASSERT_TRUE(frontEnd.RemoveScreen(TurnLogic::kAutoSaveScreenName));
  Ticks(3);
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  EXPECT_EQ(helper->GetFinishCount(), 0u);
}

TEST_F(HandOverTest, AnUnknownMatchStateIsAskedAgainEveryTick) {
  StartAsync();
  helper->SetMatchState(0);
  turn->StartMain_TurnHandingOver();
  testing::internal::CaptureStdout();
  Ticks(3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n*** kMatchState_Unknown ***\n\n*** kMatchState_Unknown ***\n\n*** kMatchState_Unknown ***\n");
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverStart));
  helper->SetMatchState(2);
  Tick();
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateAsyncObserve);
}

TEST_F(HandOverTest, TheLocalUsersTurnStartsOrItsHandIsChosen) {
  struct Case {
    const char* name;
    CardsGameType cardsType;
    bool hasHand;
    uint32_t expected;
  };
  const Case cases[] = {
      {"no cards", kCardsGameType_None, false, BaseTurnLogic::kStatePreTurn},
      {"cards, no hand", kCardsGameType_PlayerCards, false, BaseTurnLogic::kStateSelectHand},
      {"cards and a hand", kCardsGameType_PlayerCards, true, BaseTurnLogic::kStatePreTurn},
  };
  StartAsync();
  helper->SetMatchState(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeCards(c.cardsType);
    MakeTeams();
    const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
    if (c.hasHand) cards->SetHand(0, hand);
    turn->StartMain_TurnHandingOver();
    Tick();
    EXPECT_EQ(turn->GetMainState(), c.expected);
    tasks->KillChildren(teams.Get());
    teams.Reset();
  }
}

// --- The last turn of an asynchronous match ---------------------------------------------------------

TEST_F(HandOverTest, TheMatchEndsOnTheServerOnlyOnceItsLastTurnWasSent) {
  struct Case {
    const char* name;
    std::vector<uint32_t> sends;  // the status of each send; after a failure the player retries
    bool results;                 // the results screen is shown first
    bool finished;
  };
  const Case cases[] = {
      {"sent", {Helper::kSendDone}, true, true},
      {"failed, retried, sent", {Helper::kSendFailed, Helper::kSendDone}, true, true},
      {"failed, gone on", {Helper::kSendFailed}, false, false},
  };
  StartAsync();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helper->ClearUnsentTurn();
    const uint32_t finishes = helper->GetFinishCount();
    AsyncResultsScreen::Open();
    RunToSendStatus(true);
    for (size_t i = 0; i < c.sends.size(); ++i) {
      helper->SetSendStatus(c.sends[i]);
      Ticks(c.sends[i] == Helper::kSendDone ? 2 : 1);
      if (i + 1 < c.sends.size()) {
        Sending().PressRetry();
        Ticks(2);
      }
    }
    EXPECT_TRUE(helper->WasLastSendMatchOver());
    Sending().PressContinue();
    Tick();
    if (c.results) {
      // The results screen holds the machine until the player is ready.
      Ticks(10);
      EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverResults));
      AsyncResultsScreen::GetInstance()->SetReady(true);
      Tick();
      EXPECT_EQ(AsyncResultsScreen::GetInstance(), nullptr);
      EXPECT_EQ(StackCount(AsyncResultsScreen::kName), 0u);
    }
    EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
    Ticks(20);
    if (c.finished) {
      EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateRoundOver);
      EXPECT_EQ(helper->GetFinishCount(), finishes + 1);
    } else {
      EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverDone));
      EXPECT_EQ(helper->GetFinishCount(), finishes);
      EXPECT_TRUE(helper->HasUnsentTurn());
      EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
    }
    AsyncResultsScreen::Close();
    AsyncSendingScreen::Close();
    frontEnd.RemoveScreen(TurnLogic::kAutoSaveScreenName);
  }
}

TEST_F(HandOverTest, AMatchOverWithNothingToSendShowsTheResultsAndEnds) {
  StartAsync();
  TurnLogic::SetAsyncMatchFinished(true);
  turn->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(Now(), State(kHandOver, TurnLogic::kHandOverResults));
  EXPECT_TRUE(hud.IsAllHidden());
  Ticks(2);
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateRoundOver);
  EXPECT_EQ(helper->GetFinishCount(), 1u);
  EXPECT_EQ(helper->GetSendCount(), 0u);
}

// --- The received turn ------------------------------------------------------------------------------

class ReceivedTurnTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    StartAsync();
    MakeCards(kCardsGameType_PlayerCards);
    // Team 1's hand holds 5, 6 (already played) and 7 (only before the turn); card 9 of
    // team 0 is in play.
    const int32_t hand[CardsMan::kHandSize] = {5, 6, 7, -1, -1, -1, -1, -1, -1, -1};
    cards->SetHand(1, hand);
    cards->SetCardPlayed(6, 1, true);
    cards->SetCardPhaseMask(7, 1);
    cards->SetCardActive(9, 0, true);
  }
  static Helper::ReceivedCardPlay Play(int32_t card, int32_t team, int32_t phase) {
    Helper::ReceivedCardPlay p;
    p.card = card;
    p.team = team;
    p.phase = phase;
    p.parameters[0] = static_cast<uint8_t>(card);
    return p;
  }
  static Helper::ReceivedCardRemoval Removal(int32_t card, int32_t team) { return {card, team}; }
  static Helper::ReceivedHand Hand(int32_t team, int32_t first) {
    Helper::ReceivedHand h;
    h.team = team;
    h.cards[0] = first;
    return h;
  }
  void Receive(Helper::ReceivedTurnCards turnCards) {
    helper->SetReceivedTurnCards(std::move(turnCards));
    std::vector<tNetDataGramPadState> pads(3);
    for (tNetDataGramPadState& p : pads) p.SetRunLength(1);
    helper->SetReceivedPads(std::move(pads));
  }
  // Everything the turn would apply, taken: the removals, the plays of both phases and team 2's hand.
  struct Taken {
    std::vector<int32_t> removed, played;
    bool hand = false;
    bool pads = false;
  };
  Taken TakeAll() {
    Taken t;
    for (int32_t c = helper->TakeRemovedCard(); c != -1; c = helper->TakeRemovedCard()) t.removed.push_back(c);
    uint8_t parameters[Helper::kCardParameterBytes];
    for (int32_t phase = 0; phase < 2; ++phase)
      for (int32_t c = helper->TakeReceivedCard(phase, parameters); c != -1; c = helper->TakeReceivedCard(phase, parameters)) {
        EXPECT_EQ(parameters[0], c);
        t.played.push_back(c);
      }
    int32_t hand[Helper::kHandSize];
    t.hand = helper->TakeReceivedHand(2, hand);
    t.pads = helper->NextRecordedPad() != nullptr;
    return t;
  }
};

TEST_F(ReceivedTurnTest, ATurnThatKeepsTheRulesIsAppliedInFull) {
  Helper::ReceivedTurnCards t;
  t.hands = {Hand(2, 11)};
  t.removed = {Removal(9, 0), Removal(5, 1)};  // 5 is played in this turn and taken out again
  t.played = {Play(5, 1, 0), Play(7, 1, 0), Play(11, 2, 1)};
  Receive(std::move(t));
  // Nothing is given before the check.
  EXPECT_EQ(helper->TakeReceivedCard(0), -1);
  EXPECT_TRUE(turn->CheckReceivedTurn());
  const Taken taken = TakeAll();
  EXPECT_EQ(taken.removed, (std::vector<int32_t>{9, 5}));
  EXPECT_EQ(taken.played, (std::vector<int32_t>{5, 7, 11}));
  EXPECT_TRUE(taken.hand);
  EXPECT_TRUE(taken.pads);
}

TEST_F(ReceivedTurnTest, AnyBadFieldRefusesTheWholeTurn) {
  struct Case {
    const char* name;
    std::vector<Helper::ReceivedCardPlay> played;
    std::vector<Helper::ReceivedCardRemoval> removed;
    std::vector<Helper::ReceivedHand> hands;
  };
  // Every case also carries a play that would pass alone (card 5 of team 1 before the turn).
  const Helper::ReceivedCardPlay good = Play(5, 1, 0);
  const Case cases[] = {
      {"card 0", {good, Play(0, 1, 0)}, {}, {}},
      {"card 47", {good, Play(47, 1, 0)}, {}, {}},
      {"card -1", {good, Play(-1, 1, 0)}, {}, {}},
      {"team 4", {good, Play(5, 4, 0)}, {}, {}},
      {"team -1", {good, Play(5, -1, 0)}, {}, {}},
      {"not in the hand", {good, Play(8, 1, 0)}, {}, {}},
      {"in another team's hand", {good, Play(5, 0, 0)}, {}, {}},
      {"played before", {good, Play(6, 1, 0)}, {}, {}},
      {"played twice in the turn", {good, Play(5, 1, 1)}, {}, {}},
      {"not allowed after the turn", {good, Play(7, 1, 1)}, {}, {}},
      {"phase 2", {good, Play(7, 1, 2)}, {}, {}},
      {"removed card not in play", {good}, {Removal(10, 0)}, {}},
      {"removed card of another team", {good}, {Removal(9, 1)}, {}},
      {"removed twice", {good}, {Removal(9, 0), Removal(9, 0)}, {}},
      {"removed card 47", {good}, {Removal(47, 0)}, {}},
      {"removed for team 4", {good}, {Removal(9, 4)}, {}},
      {"hand card 47", {good}, {}, {Hand(2, 47)}},
      {"hand card -2", {good}, {}, {Hand(2, -2)}},
      {"hand for team 4", {good}, {}, {Hand(4, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTest::LogCapture log;
    Receive({c.played, c.removed, c.hands});
    EXPECT_FALSE(turn->CheckReceivedTurn());
    EXPECT_EQ(log.Count("the received turn is refused"), 1u) << log.Text();
    const Taken taken = TakeAll();
    EXPECT_TRUE(taken.removed.empty());
    EXPECT_TRUE(taken.played.empty());
    EXPECT_FALSE(taken.hand);
    EXPECT_FALSE(taken.pads);
  }
}

TEST_F(ReceivedTurnTest, TheHandOverChecksTheReceivedTurnBeforeTheNextTurnStarts) {
  Helper::ReceivedTurnCards t;
  t.played = {Play(5, 1, 0), Play(46, 3, 0)};
  Receive(std::move(t));
  helper->SetMatchState(1);
  turn->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateSelectHand);
  EXPECT_FALSE(helper->IsReceivedTurnUnchecked());
  EXPECT_EQ(helper->TakeReceivedCard(0), -1);
}

// --- The team placement ------------------------------------------------------------------------------

class PlacementTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    StartAsync();
    // Four Vunks for the local team 0, the first already made.
    for (uint32_t i = 1; i < Helper::kPlacementVunks; ++i) local.push_back(Make(VunkTest::kSoldier, 0, 100.0f + 20.0f * i, floor + 0.5f));
    local.insert(local.begin(), first);
  }
  std::vector<Vunk*> local;
};

TEST_F(PlacementTest, TheEntryPlacesSettledTeamsOrBeginsThePlacement) {
  for (bool settled : {true, false}) {
    SCOPED_TRACE(settled);
    helper->SetPlacementSettled(settled);
    OSXMouse::GetInstance()->ShowCursor();
    hud.HideAll();
    hud.ShowElement(12);
    hud.ShowElement(27);
    Q7_BroadcastPopup::ClearQueue();
    const uint32_t begins = TargetMan::GetInstance()->GetBeginCount();
    turn->StartMain_TeleportIn();
    EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible());
    if (settled) {
      EXPECT_EQ(Now(), State(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportSettled));
      EXPECT_EQ(helper->GetSettledPlacementCount(), 1u);
      EXPECT_EQ(helper->GetPlacementBeginCount(), 0u);
      EXPECT_EQ(TargetMan::GetInstance()->GetBeginCount(), begins);
      continue;
    }
    EXPECT_EQ(Now(), State(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportPlacing));
    EXPECT_EQ(helper->GetPlacementBeginCount(), 1u);
    EXPECT_EQ(TargetMan::GetInstance()->GetBeginCount(), begins + 1);
    EXPECT_FALSE(hud.IsAllHidden());
    for (uint32_t e : {2u, 25u, 26u}) EXPECT_TRUE(hud.IsElementShown(e)) << e;
    for (uint32_t e : {12u, 13u, 27u}) EXPECT_FALSE(hud.IsElementShown(e)) << e;
    EXPECT_TRUE(hud.AreMoveButtonsShown());
    EXPECT_TRUE(hud.IsMoveDpadShown());
    ASSERT_EQ(Q7_BroadcastPopup::GetQueue().size(), 1u);
  }
}

TEST_F(PlacementTest, ASettledPlacementEndsTheTurnOnceTheWorldIsStill) {
  helper->SetPlacementSettled(true);
  turn->StartMain_TeleportIn();
  const int32_t busy = Busy();
  Ticks(3);
  EXPECT_EQ(Now(), State(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportSettled));
  Done(busy);
  Tick();
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateEndingTurn);
}

TEST_F(PlacementTest, RandomPlacementDrawsFromTheClockAndLeavesTheGameGeneratorAsItWas) {
  turn->StartMain_TeleportIn();
  constexpr uint64_t kClock = 123457;
  ZelSetClockOverride([] { return kClock; });
  ZelRandSeed(99);
  const XRandom::State_t before = *ZelRandGetState();
  const XVector3 away = second->GetPosition();
  DrawLog draws;
  PressAndTick(0x8);
  EXPECT_EQ(std::memcmp(ZelRandGetState(), &before, sizeof(before)), 0);
  ASSERT_FALSE(draws.Draws().empty());
  XRandom clock(static_cast<uint32_t>(kClock));
  EXPECT_EQ(draws.Draws().front().value, clock.Rand());
  ASSERT_EQ(helper->GetNumPlaced(), Helper::kPlacementVunks);
  for (uint32_t i = 0; i < local.size(); ++i) {
    EXPECT_EQ(local[i]->GetPosition().x, helper->GetPlacedPoints()[i].x) << i;
    EXPECT_EQ(local[i]->GetPosition().y, helper->GetPlacedPoints()[i].y) << i;
  }
  EXPECT_EQ(second->GetPosition().x, away.x);
  EXPECT_TRUE(helper->IsPlacementComplete());
}

TEST_F(PlacementTest, UndoTakesBackAndConfirmHandsTheTeamOver) {
  turn->StartMain_TeleportIn();
  for (uint32_t i = 0; i < 3; ++i) helper->PlaceNextVunk(10.0f * i, 50.0f);
  // Not yet complete: the marker's controls without the direction pad, and confirm does nothing.
  PressAndTick(0x80);
  EXPECT_EQ(turn->GetMainState(), BaseTurnLogic::kStateTeleportIn);
  EXPECT_FALSE(TurnLogic::IsAsyncTurnToSend());
  for (uint32_t e : {28u, 25u, 26u}) EXPECT_TRUE(hud.IsElementShown(e)) << e;
  EXPECT_FALSE(hud.IsElementShown(27));
  EXPECT_TRUE(hud.AreMoveButtonsShown());
  EXPECT_FALSE(hud.IsMoveDpadShown());
  PressAndTick(0x4);
  EXPECT_EQ(helper->GetNumPlaced(), 2u);
  helper->PlaceNextVunk(1.0f, 2.0f);
  helper->PlaceNextVunk(3.0f, 4.0f);
  Tick();
  EXPECT_FALSE(hud.IsElementShown(25));
  EXPECT_TRUE(hud.IsElementShown(26));
  EXPECT_TRUE(hud.IsElementShown(27));
  EXPECT_TRUE(hud.IsMoveDpadShown());
  Q7_BroadcastPopup::QueueMessage("placing", -1);
  const uint32_t hides = TargetMan::GetInstance()->GetHideCount();
  PressAndTick(0x80);
  EXPECT_EQ(turn->GetMainState(), kHandOver);
  EXPECT_TRUE(TurnLogic::IsAsyncTurnToSend());
  for (uint32_t e : {25u, 26u, 27u}) EXPECT_FALSE(hud.IsElementShown(e)) << e;
  EXPECT_TRUE(hud.IsAllHidden());
  EXPECT_FALSE(hud.AreMoveButtonsShown());
  EXPECT_FALSE(hud.IsMoveDpadShown());
  EXPECT_EQ(TargetMan::GetInstance()->GetHideCount(), hides + 1);
  EXPECT_TRUE(Q7_BroadcastPopup::GetQueue().empty());
}

}  // namespace
}  // namespace MatchTest
