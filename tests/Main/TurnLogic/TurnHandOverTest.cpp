// The match's hand-over between turns: a local match waits for its saved game, an
// asynchronous match sends the turn through its sending screen (the wait, the status, failed
// sends, retry, the results of a finished match, the auto-save screen), asks whose turn it is,
// checks a received turn's cards before applying any of it, and places its team at the start;
// all on the smallest real two-team match under the match turn logic in its task tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Main/Data/SaveTestSupport.h"
#include "MatchFixture.h"
#include "Support/BannerFixture.h"
#include "Support/ScriptedAsyncGames.h"
#include "Support/ScriptedOnline.h"
#include "TurnLogicFixture.h"
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"

namespace TurnLogicTest {
namespace {

// The two pop-ups of the hand-over live with the screens, above the match: these fill their
// records as they do (open from Initialize to CleanUp) and press their buttons.
class SendingPopUp : public BaseScreen, public AsyncSendingRecord {
  ZEL_DECLARE_CLASS(SendingPopUp, XEntityClass)

 public:
  SendingPopUp() : AsyncSendingRecord(static_cast<BaseScreen&>(*this)) {}
  void Initialize() override {
    MarkOpen();
    BaseScreen::Initialize();
  }
  void CleanUp() override {
    MarkGone();
    BaseScreen::CleanUp();
  }
  void PressExit() { SetClosed(); }
  void PressRetry() { SetRetryRequested(); }
};
class ResultsPopUp : public BaseScreen, public AsyncResultsRecord {
  ZEL_DECLARE_CLASS(ResultsPopUp, XEntityClass)

 public:
  ResultsPopUp() : AsyncResultsRecord(static_cast<BaseScreen&>(*this)) {}
  void Initialize() override {
    MarkOpen();
    BaseScreen::Initialize();
  }
  void CleanUp() override {
    MarkGone();
    BaseScreen::CleanUp();
  }
  void PressTick() { SetDone(true); }
};
ZEL_CLASS_RECORD(SendingPopUp, "SendingPopUp", CLSID_AsyncSendingScreen, &g_VunksVUDUnit, 0);
XEntityClass SendingPopUp::s_Class(&s_SendingPopUp_Record, BaseScreen::StaticClass(), &ZelFactory<SendingPopUp>);
ZEL_CLASS_RECORD(ResultsPopUp, "ResultsPopUp", CLSID_AsyncResultsScreen, &g_VunksVUDUnit, 0);
XEntityClass ResultsPopUp::s_Class(&s_ResultsPopUp_Record, BaseScreen::StaticClass(), &ZelFactory<ResultsPopUp>);

// The pop-up's class in place of whatever stands under its id, for one case.
void Install(ZelClass* cls) {
  IZelmo* zelmo = Zelmo::GetInstance();
  if (ZelClass* standing = zelmo->FindClass(*cls->GetClassId())) zelmo->UnregisterClass(standing);
  zelmo->RegisterClass(cls);
}
void Uninstall(ZelClass* cls) {
  IZelmo* zelmo = Zelmo::GetInstance();
  if (zelmo->FindClass(*cls->GetClassId()) == cls) zelmo->UnregisterClass(cls);
}

using Helper = TurnBasedMatchHelper;
using MatchTest::DrawLog;
using StatePair = std::pair<uint32_t, uint32_t>;

constexpr uint32_t kHandOver = BaseTurnLogic::kStateTurnHandingOver;
constexpr const char* kResumeFiles[] = {"landdata", "snapdata", "seeddata", "turnnumdata"};

uint32_t TwoTeams() { return 2; }
uint32_t NoTurn() { return 0; }

// The web service as the match object's requests meet it, scripted on the real online service
// manager: the turn goes out at once, and each outcome is the service's answer to it.
class ScriptedService {
 public:
  ScriptedService() : m_Running(OnlineFrontEnd::GetRunningQuery()) {
    OnlineFrontEnd::SetRunningQuery([] { return true; });
  }
  ~ScriptedService() { OnlineFrontEnd::SetRunningQuery(m_Running); }
  ScriptedService(const ScriptedService&) = delete;
  ScriptedService& operator=(const ScriptedService&) = delete;
  // Once the online service manager exists: the user signs in.
  void SignIn() {
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", VunksTest::ScriptedAsyncGames::kUserGuid);
    ScriptedOnline::SignIn(*ServerMan::GetInstance(), record);
  }
  // The manager's update; the scripted current-games list is then published again, as the
  // update takes the list the channel never fetched.
  void Pump() {
    ServerMan::GetInstance()->LogicUpdate(0);
    if (m_Games) m_Games->SetTurnOwner(1);
  }
  void SetGames(VunksTest::ScriptedAsyncGames* games) { m_Games = games; }
  // The service's answer to the turn in flight: kept (1), refused (3), or none at all (2);
  // whatever follows it (the summary, the end of the game) is then answered as kept.
  void Resolve(uint32_t result) {
    switch (result) {
      case TurnBasedMatchHelper::kSendDone:
        Answer("41^");
        Answer("0");
        break;
      case TurnBasedMatchHelper::kSendFailed: Answer("0^"); break;
      case TurnBasedMatchHelper::kSendNotDelivered:
        for (int i = 0; i < 20 && GetLastRequestResult() == kChannelRunning; ++i) {
          Pump();
          if (m_Online.connector.Pending() > 0) m_Online.connector.AnswerOldest(ScriptedReply::Failure());
          Pump();
        }
        break;
      default: return;
    }
    AnswerTheRest();
  }
  void AnswerTheRest() {
    for (int i = 0; i < 10; ++i) {
      Pump();
      if (m_Online.connector.Pending() > 0) m_Online.connector.AnswerOldest(Text("0"));
    }
  }
  // A turn has reached the service and waits for its answer.
  bool TurnWaiting() {
    Pump();
    return m_Online.connector.Pending() > 0 && m_Online.Last().Param("type") == "send";
  }
  // The games the service was told are complete.
  size_t Completed() {
    AnswerTheRest();
    size_t n = 0;
    for (const ScriptedOnline::Request& r : m_Online.Sent()) n += r.endpoint == "endGame.php" && r.Param("complete") == "1";
    return n;
  }
  // The end-of-game requests that carried the result (not the completion).
  size_t Results() {
    size_t n = 0;
    for (const ScriptedOnline::Request& r : m_Online.Sent()) n += r.endpoint == "endGame.php" && !r.Has("complete");
    return n;
  }

 private:
  static ScriptedReply Text(const char* text) { return ScriptedReply::Text(ScriptedOnline::Enciphered(text)); }
  void Answer(const char* text) {
    for (int i = 0; i < 3 && m_Online.connector.Pending() == 0; ++i) Pump();
    if (m_Online.connector.Pending() == 0) {
      ADD_FAILURE() << "no request to answer with " << text;
      return;
    }
    m_Online.connector.AnswerOldest(Text(text));
    Pump();
  }

  OnlineFrontEnd::RunningQuery m_Running;
  ScriptedOnline::World m_Online;
  VunksTest::ScriptedAsyncGames* m_Games = nullptr;
};

// The hand-over on the smallest real match: two teams of one Vunk each, on sides of their own,
// team 0 playing first, under the match turn logic in its task tree.
class HandOverTest : public TurnLogicWorld {
 protected:
  void SetUp() override {
    TurnLogicWorld::SetUp();
    SaveManager::SetGameDataHooks(nullptr, nullptr);
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    SaveData::SetMatchHooks({&NoTurn, &TwoTeams});
    SaveData::GetSnapshot().SetComplete(false);
    ResetAsyncValues();
    Install(SendingPopUp::StaticClass());
    Install(ResultsPopUp::StaticClass());
    // The rotation starts after the set-up's current team.
    game->SetCurrentTeam(1);
  }
  void TearDown() override {
    SaveData::WaitForBackgroundSaves();
    AsyncSendingRecord::CloseIfOpen();
    AsyncResultsRecord::CloseIfOpen();
    frontEnd.DestroyCurrentScreen();
    frontEnd.ClearScreenStack();
    Uninstall(SendingPopUp::StaticClass());
    Uninstall(ResultsPopUp::StaticClass());
    if (service) service->SetGames(nullptr);
    games.reset();
    helper.reset();
    service.reset();
    crates.reset();
    SaveData::SetMatchHooks({nullptr, nullptr});
    SaveFileSystem::SetWriteFaultAfter(-1);
    ZelSetClockOverride(nullptr);
    TurnLogicWorld::TearDown();
  }
  static void ResetAsyncValues() {
    TurnLogic::SetAsyncTurnToSend(false);
    TurnLogic::SetAsyncMatchFinished(false);
  }
  // The match made and initialised (state Initialised), team 0 computer-controlled when asked.
  void Begin(CardsGameType cardsType = kCardsGameType_None, bool firstIsComputer = false) {
    Start(kLogicTypeTurn, cardsType, firstIsComputer ? 1 : 0, 0);
  }
  // A fresh match for the next case of a table.
  void Again() {
    TearDown();
    SetUp();
  }
  // The turn logic's own update alone: the rest of the task manager's tick, and the snapshot
  // asked for at its end, are held back.
  void TickHeldBack() { logic->LogicUpdate(tasks->GetGameTime()); }
  // Pad 0 presses the buttons in the next tick, and lets go in the one after.
  void PressAndTick(uint32_t buttons) {
    Pad(buttons);
    Tick();
    Pad(0);
  }
  int32_t Busy() { return activities->AddActivity("test", ActivityMan::kTypeGlobal, nullptr); }
  void Done(int32_t id) { activities->RemoveActivity(id); }
  StatePair Now() const { return {logic->GetMainState(), logic->GetSubState()}; }

  // The hand-over's files are written by the save module's thread: looked for once it is done.
  bool SaveFileExists(const char* name, const char* folder = nullptr) {
    SaveData::WaitForBackgroundSaves();
    XString path;
    return SaveData::PathInSaveFolder(folder, name, path) && std::filesystem::exists(path.c_str());
  }

  // An asynchronous match, the local user on team 0, its snapshot folder set.
  void StartAsync() {
    service = std::make_unique<ScriptedService>();
    // The end of a turn reads the crates too, which this world keeps none of.
    if (!CrateMan::GetInstance()) crates = std::make_unique<CrateMan>();
    helper = std::make_unique<Helper>();
    games = std::make_unique<VunksTest::ScriptedAsyncGames>(*helper);
    games->SetMatchRunning(true);
    service->SignIn();
    service->SetGames(games.get());
  }
  // An asynchronous turn to send, the hand-over entered and run to the send (sub-state 13).
  void RunToSendStatus(bool final = false) {
    TurnLogic::SetAsyncTurnToSend(true);
    TurnLogic::SetAsyncMatchFinished(final);
    logic->StartMain_TurnHandingOver();
    Ticks(23);
    ASSERT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverSendStatus));
  }
  SendingPopUp& Sending() { return *dynamic_cast<SendingPopUp*>(AsyncSendingRecord::GetInstance()); }
  ResultsPopUp* Results() { return dynamic_cast<ResultsPopUp*>(AsyncResultsRecord::GetInstance()); }
  size_t StackCount(const char* name) const {
    size_t n = 0;
    for (uint32_t i = 0; i < frontEnd.GetScreenStackDepth(); ++i) n += frontEnd.GetScreenStackEntry(i)->GetName() == name;
    return n;
  }

  std::unique_ptr<ScriptedService> service;  // gone after the match object
  std::unique_ptr<CrateMan> crates;
  std::unique_ptr<Helper> helper;
  std::unique_ptr<VunksTest::ScriptedAsyncGames> games;  // gone before the match object
};

// --- A local match -----------------------------------------------------------------------------

TEST_F(HandOverTest, LocalHandOverGoesOnOnlyOnceTheSavedFilesAreWritten) {
  Begin();
  logic->StartMain_TurnHandingOver();
  TickHeldBack();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  // The snapshot is taken at the end of a tick; until then nothing is written and no turn starts.
  TickHeldBack();
  TickHeldBack();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  for (const char* name : kResumeFiles) EXPECT_FALSE(SaveFileExists(name)) << name;
  // The whole tick: the hand-over still waits in it, and the snapshot is taken at its end.
  Tick();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  for (const char* name : kResumeFiles) EXPECT_FALSE(SaveFileExists(name)) << name;
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStatePreTurn);
  for (const char* name : kResumeFiles) EXPECT_TRUE(SaveFileExists(name)) << name;
}

TEST_F(HandOverTest, LocalHandOverStartsTheTurnOrTheHandChoice) {
  struct Case {
    const char* name;
    CardsGameType cardsType;
    bool computer;  // the team to play is computer-controlled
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
    if (&c != cases) Again();
    Begin(c.cardsType, c.computer);
    const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
    if (c.hasHand) cards->SetHand(0, hand);
    logic->StartMain_TurnHandingOver();
    ASSERT_EQ(TeamLogic::GetInstance()->GetCurrentTeam(), 0u);
    Ticks(2);
    EXPECT_EQ(logic->GetMainState(), c.expected);
  }
}

TEST_F(HandOverTest, AGameStateThatCannotBeSavedIsLoggedAndTheMatchGoesOn) {
  struct Case {
    const char* name;
    bool resumed;  // a continued game whose saved state cannot be read back: no snapshot is asked for
    bool diskFull;
    const char* logged;
  };
  const Case cases[] = {
      {"files cannot be written", false, true, "Write failed! landdata"},  // by the save's writer
      {"no snapshot", true, false, "could not be taken"},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTest::LogCapture log;
    SaveData::GetSnapshot().SetComplete(false);
    SaveFileSystem::SetWriteFaultAfter(c.diskFull ? 0 : -1);
    common.SetResumeFlag(c.resumed ? 1 : 0);
    testing::internal::CaptureStdout();
    logic->StartMain_TurnHandingOver();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("the saved game could not be restored") != std::string::npos, c.resumed);
    Ticks(2);
    EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStatePreTurn);
    SaveData::WaitForBackgroundSaves();
    EXPECT_EQ(log.Count(c.logged), 1u) << log.Text();
    SaveFileSystem::SetWriteFaultAfter(-1);
  }
}

TEST_F(HandOverTest, ANetworkGameDoesNotWaitForASave) {
  StartNetwork();
  Begin();
  logic->StartMain_TurnHandingOver();
  TickHeldBack();
  TickHeldBack();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStatePreTurn);
}

// --- Sending an asynchronous turn ------------------------------------------------------------------

TEST_F(HandOverTest, TheTurnIsSentInTheTwentySecondTickAfterTheSendingScreenOpened) {
  StartAsync();
  Begin();
  TurnLogic::SetAsyncTurnToSend(true);
  logic->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverSendWait));
  EXPECT_EQ(StackCount(AsyncSendingRecord::kName), 1u);
  ASSERT_NE(AsyncSendingRecord::GetInstance(), nullptr);
  EXPECT_TRUE(hud.IsHidden());
  for (uint32_t i = 0; i < 21; ++i) {
    Tick();
    ASSERT_FALSE(service->TurnWaiting()) << "waiting tick " << i + 1;
  }
  Tick();
  EXPECT_TRUE(service->TurnWaiting());
  service->AnswerTheRest();
  EXPECT_EQ(service->Results(), 0u);
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverSendStatus));
  EXPECT_EQ(logic->GetSendWaitTicks(), 0u);
}

TEST_F(HandOverTest, TheSendStatusGoesToTheSendingScreen) {
  struct Case {
    uint32_t status;
    uint32_t subAfter;  // the tick after the status came
    uint32_t result;    // the sending screen's, once it is answered
    const char* printed;
  };
  const Case cases[] = {
      {Helper::kSendPending, TurnLogic::kHandOverSendStatus, AsyncSendingRecord::kStateSending, ""},
      {Helper::kSendDone, TurnLogic::kHandOverSent, AsyncSendingRecord::kStateSent, ""},
      {Helper::kSendNotDelivered, TurnLogic::kHandOverSendAnswer, AsyncSendingRecord::kStateFailed,
       "Aborting async turn send, num fails = 1\n"},
      {Helper::kSendFailed, TurnLogic::kHandOverSendAnswer, AsyncSendingRecord::kStateRefused, ""},
  };
  StartAsync();
  Begin(kCardsGameType_PlayerCards);
  const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
  cards->SetHand(0, hand);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    RunToSendStatus();
    Sending().PressExit();  // pressed before the outcome: it does not count
    service->Resolve(c.status);
    testing::internal::CaptureStdout();
    Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(Now(), StatePair(kHandOver, c.subAfter));
    if (c.status == Helper::kSendDone) {
      EXPECT_FALSE(SaveFileExists("carddata", games->MatchFolder().c_str()));
      Tick();
      EXPECT_TRUE(SaveFileExists("carddata", games->MatchFolder().c_str()));
      EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverSendAnswer));
    }
    EXPECT_EQ(Sending().GetState(), c.result);
    if (c.status != Helper::kSendPending) {
      EXPECT_FALSE(Sending().IsClosed());
    } else {
      // The turn still out is answered, so that the next case's turn meets a free channel.
      service->Resolve(Helper::kSendDone);
    }
    AsyncSendingRecord::CloseIfOpen();
  }
}

TEST_F(HandOverTest, RetryStartsTheCountAgainAndSendsAgain) {
  StartAsync();
  Begin();
  RunToSendStatus();
  for (uint32_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(service->TurnWaiting());
    service->Resolve(Helper::kSendNotDelivered);
    testing::internal::CaptureStdout();
    Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Aborting async turn send, num fails = 1\n");
    EXPECT_EQ(TurnLogic::GetAsyncSendFails(), 1u);
    // Nothing is sent again until the player asks.
    Ticks(5);
    EXPECT_FALSE(service->TurnWaiting());
    Sending().PressRetry();
    Tick();
    EXPECT_EQ(TurnLogic::GetAsyncSendFails(), 0u);
    EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverSend));
    Tick();
    EXPECT_TRUE(service->TurnWaiting());
  }
  service->Resolve(Helper::kSendDone);
  Ticks(2);
  EXPECT_EQ(Sending().GetState(), AsyncSendingRecord::kStateSent);
}

TEST_F(HandOverTest, ContinuingFromAFailedSendKeepsTheTurnForALaterSend) {
  StartAsync();
  Begin();
  RunToSendStatus();
  service->Resolve(Helper::kSendNotDelivered);
  Tick();
  Sending().PressExit();
  Tick();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  EXPECT_TRUE(helper->IsLastTurnUnsent());
  Tick();
  EXPECT_EQ(AsyncSendingRecord::GetInstance(), nullptr);
  EXPECT_EQ(StackCount(AsyncSendingRecord::kName), 0u);
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  // The next turn to send starts with no failures counted.
  testing::internal::CaptureStdout();
  RunToSendStatus();
  service->Resolve(Helper::kSendNotDelivered);
  Tick();
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Aborting async turn send, num fails = 1\n"));
}

TEST_F(HandOverTest, TheAutoSaveScreenIsStackedOnceAndAgainOnlyWhenItHasGone) {
  StartAsync();
  Begin();
  RunToSendStatus();
  service->Resolve(Helper::kSendDone);
  Ticks(2);
  Sending().PressExit();
  Tick();
  ASSERT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  Ticks(30);
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  ASSERT_TRUE(frontEnd.RemoveScreen(TurnLogic::kAutoSaveScreenName));
  Ticks(3);
  EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
  EXPECT_EQ(service->Completed(), 0u);
}

TEST_F(HandOverTest, AnUnknownMatchStateIsAskedAgainEveryTick) {
  StartAsync();
  Begin();
  games->SetTurnOwner(0);
  logic->StartMain_TurnHandingOver();
  testing::internal::CaptureStdout();
  Ticks(3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "*** kMatchState_Unknown ***\n*** kMatchState_Unknown ***\n*** kMatchState_Unknown ***\n");
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverStart));
  games->SetTurnOwner(2);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateAsyncObserve);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) Again();
    StartAsync();
    games->SetTurnOwner(1);
    Begin(c.cardsType);
    const int32_t hand[CardsMan::kHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
    if (c.hasHand) cards->SetHand(0, hand);
    logic->StartMain_TurnHandingOver();
    Tick();
    EXPECT_EQ(logic->GetMainState(), c.expected);
  }
}

// The entry of the hand-over that ends a turn takes the world's check values before anything
// is recorded or applied: the device that played the turn keeps them for its record, the one
// that replayed it compares its own with those sent, once per received turn.
TEST_F(HandOverTest, TheHandOverEntryTakesTheCheckOfTheTurnThatEnds) {
  StartAsync();
  Begin();
  TurnLogic::SetAsyncTurnToSend(true);
  // A placement turn: nothing is taken.
  logic->StartMain_TurnHandingOver();
  EXPECT_EQ(helper->GetKeptStateCheck().present, 0u);
  logic->StartMain_PreTurn();
  ASSERT_EQ(logic->GetTurnNumber(), 1u);
  logic->StartMain_TurnHandingOver();
  const AsyncStateCheck kept = helper->GetKeptStateCheck();
  EXPECT_EQ(kept.present, 1u);

  TurnLogic::SetAsyncTurnToSend(false);
  AsyncTurnRecord& received = helper->GetReceivedRecord();
  received.turnsPlayed = 1;
  received.stateCheck = kept;
  games->SetReceivedPads({});
  logic->StartMain_TurnHandingOver();
  EXPECT_EQ(helper->GetKeptStateCheck().present, 0u);
  EXPECT_EQ(helper->GetDesyncCount(), 0u);
  received.stateCheck.land ^= 1u;
  games->SetReceivedPads({});
  logic->StartMain_TurnHandingOver();
  logic->StartMain_TurnHandingOver();
  EXPECT_EQ(helper->GetDesyncCount(), 1u);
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
      {"failed, retried, sent", {Helper::kSendNotDelivered, Helper::kSendDone}, true, true},
      {"refused, retried, sent", {Helper::kSendFailed, Helper::kSendDone}, true, true},
      {"failed, gone on", {Helper::kSendNotDelivered}, false, false},
      {"refused, gone on", {Helper::kSendFailed}, false, false},
  };
  StartAsync();
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases before left the last turn sent, or sent it now.
    const size_t finishes = service->Completed();
    const size_t results = service->Results();
    RunToSendStatus(true);
    for (size_t i = 0; i < c.sends.size(); ++i) {
      service->Resolve(c.sends[i]);
      Ticks(c.sends[i] == Helper::kSendDone ? 2 : 1);
      if (i + 1 < c.sends.size()) {
        Sending().PressRetry();
        Ticks(2);
      }
    }
    // The match's result went with every attempt that reached the service.
    EXPECT_GT(service->Results(), results);
    Sending().PressExit();
    Tick();
    if (c.results) {
      // The results screen holds the machine until the player is ready.
      Ticks(10);
      EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverResults));
      ASSERT_NE(Results(), nullptr);
      Results()->PressTick();
      Tick();
      EXPECT_EQ(AsyncResultsRecord::GetInstance(), nullptr);
      EXPECT_EQ(StackCount(AsyncResultsRecord::kName), 0u);
    }
    EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
    Ticks(20);
    if (c.finished) {
      EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRoundOver);
      EXPECT_EQ(service->Completed(), finishes + 1);
    } else {
      EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverDone));
      EXPECT_EQ(service->Completed(), finishes);
      EXPECT_TRUE(helper->IsLastTurnUnsent());
      EXPECT_EQ(StackCount(TurnLogic::kAutoSaveScreenName), 1u);
    }
    AsyncResultsRecord::CloseIfOpen();
    AsyncSendingRecord::CloseIfOpen();
    frontEnd.RemoveScreen(TurnLogic::kAutoSaveScreenName);
  }
}

TEST_F(HandOverTest, AMatchOverWithNothingToSendShowsTheResultsAndEnds) {
  StartAsync();
  Begin();
  TurnLogic::SetAsyncMatchFinished(true);
  logic->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverResults));
  EXPECT_TRUE(hud.IsHidden());
  // The result pop-up is shown at once and holds the hand-over until its tick is pressed.
  ASSERT_NE(Results(), nullptr);
  EXPECT_EQ(StackCount(AsyncResultsRecord::kName), 1u);
  Ticks(5);
  EXPECT_EQ(Now(), StatePair(kHandOver, TurnLogic::kHandOverResults));
  Results()->PressTick();
  Ticks(2);
  EXPECT_EQ(AsyncResultsRecord::GetInstance(), nullptr);
  EXPECT_EQ(StackCount(AsyncResultsRecord::kName), 0u);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRoundOver);
  EXPECT_EQ(service->Completed(), 1u);
  EXPECT_FALSE(service->TurnWaiting());
}

// --- The received turn ------------------------------------------------------------------------------

class ReceivedTurnTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    StartAsync();
    Begin(kCardsGameType_PlayerCards);
    // Team 1's hand holds 5, 6 (already played) and 7 (the table lets it be played only before
    // the turn); card 9 of team 0 is in play.
    const int32_t hand[CardsMan::kHandSize] = {5, 6, 7, -1, -1, -1, -1, -1, -1, -1};
    cards->SetHand(1, hand);
    cards->SetCardPlayed(6, 1, true);
    cards->SetCardActive(9, 0, true);
  }
  using Play = VunksTest::ScriptedAsyncGames::Play;
  using Removal = VunksTest::ScriptedAsyncGames::Removal;
  using Hand = VunksTest::ScriptedAsyncGames::Hand;
  // A play whose 64-byte block starts with its card.
  static Play P(int32_t card, uint32_t team, int32_t phase) {
    return {card, team, phase, {static_cast<int8_t>(card)}};
  }
  static Hand H(uint32_t team, int32_t first) { return {team, {first}}; }
  void Receive(const std::vector<Play>& played, const std::vector<Removal>& removed, const std::vector<Hand>& hands) {
    games->SetReceivedTurnCards(played, removed, hands);
    std::vector<tNetDataGramPadState> pads(3);
    for (tNetDataGramPadState& p : pads) p.SetRunLength(1);
    games->SetReceivedPads(pads);
  }
  // Everything the turn would apply, taken: the removals, the plays of both phases and team 2's hand.
  struct Taken {
    std::vector<int32_t> removed, played;
    bool hand = false;
    bool pads = false;
  };
  Taken TakeAll() {
    Taken t;
    for (int32_t c = helper->GetNextCardPlayValue(); c != -1; c = helper->GetNextCardPlayValue()) t.removed.push_back(c);
    int8_t block[AsyncTurnRecord::kCardDataBytes];
    for (int32_t phase = 0; phase < 2; ++phase)
      for (int32_t c = helper->GetNextCardPlay(phase, block); c != -1; c = helper->GetNextCardPlay(phase, block)) {
        EXPECT_EQ(block[0], c);
        t.played.push_back(c);
      }
    int32_t hand[AsyncTurnRecord::kHandSize];
    t.hand = helper->GetReceivedHand(2, hand);
    t.pads = helper->GetNextReceivedPad() != nullptr;
    return t;
  }
};

TEST_F(ReceivedTurnTest, ATurnThatKeepsTheRulesIsAppliedInFull) {
  // 5 is played in this turn and taken out again.
  Receive({P(5, 1, 0), P(7, 1, 0), P(11, 2, 1)}, {{9, 0}, {5, 1}}, {H(2, 11)});
  // Nothing is given before the check.
  EXPECT_EQ(helper->GetNextCardPlay(0, nullptr), -1);
  EXPECT_TRUE(logic->CheckReceivedTurn());
  const Taken taken = TakeAll();
  EXPECT_EQ(taken.removed, (std::vector<int32_t>{9, 5}));
  EXPECT_EQ(taken.played, (std::vector<int32_t>{5, 7, 11}));
  EXPECT_TRUE(taken.hand);
  EXPECT_TRUE(taken.pads);
}

// An entry of card -1 is an empty slot of the record: the turn holds the others only, and the
// check looks at every entry that is not empty, also one past an empty slot.
TEST_F(ReceivedTurnTest, EmptySlotsAreNoPlaysAndEveryOtherEntryIsChecked) {
  Receive({P(5, 1, 0), P(-1, 1, 0)}, {}, {});
  EXPECT_TRUE(logic->CheckReceivedTurn());
  EXPECT_EQ(TakeAll().played, (std::vector<int32_t>{5}));
  Receive({P(-1, 1, 0), P(5, 1, 0), P(47, 1, 0)}, {{-1, 0}, {47, 0}}, {});
  EXPECT_FALSE(logic->CheckReceivedTurn());
  EXPECT_TRUE(TakeAll().played.empty());
}

TEST_F(ReceivedTurnTest, AnyBadFieldRefusesTheWholeTurn) {
  struct Case {
    const char* name;
    std::vector<Play> played;
    std::vector<Removal> removed;
    std::vector<Hand> hands;
  };
  // Every case also carries a play that would pass alone (card 5 of team 1 before the turn).
  const Play good = P(5, 1, 0);
  const Case cases[] = {
      {"card 0", {good, P(0, 1, 0)}, {}, {}},
      {"card 47", {good, P(47, 1, 0)}, {}, {}},
      {"card -2", {good, P(-2, 1, 0)}, {}, {}},
      {"team 4", {good, P(5, 4, 0)}, {}, {}},
      {"team 0xFFFFFFFF", {good, P(5, 0xFFFFFFFFu, 0)}, {}, {}},
      {"not in the hand", {good, P(8, 1, 0)}, {}, {}},
      {"in another team's hand", {good, P(5, 0, 0)}, {}, {}},
      {"played before", {good, P(6, 1, 0)}, {}, {}},
      {"played twice in the turn", {good, P(5, 1, 1)}, {}, {}},
      {"not allowed after the turn", {good, P(7, 1, 1)}, {}, {}},
      {"phase 2", {good, P(7, 1, 2)}, {}, {}},
      {"removed card not in play", {good}, {{10, 0}}, {}},
      {"removed card of another team", {good}, {{9, 1}}, {}},
      {"removed twice", {good}, {{9, 0}, {9, 0}}, {}},
      {"removed card 47", {good}, {{47, 0}}, {}},
      {"removed for team 4", {good}, {{9, 4}}, {}},
      {"hand card 47", {good}, {}, {H(2, 47)}},
      {"hand card -2", {good}, {}, {H(2, -2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTest::LogCapture log;
    Receive(c.played, c.removed, c.hands);
    EXPECT_FALSE(logic->CheckReceivedTurn());
    EXPECT_EQ(log.Count("the received turn is refused"), 1u) << log.Text();
    const Taken taken = TakeAll();
    EXPECT_TRUE(taken.removed.empty());
    EXPECT_TRUE(taken.played.empty());
    EXPECT_FALSE(taken.hand);
    EXPECT_FALSE(taken.pads);
  }
}

TEST_F(ReceivedTurnTest, TheHandOverChecksTheReceivedTurnBeforeTheNextTurnStarts) {
  Receive({P(5, 1, 0), P(46, 3, 0)}, {}, {});
  games->SetTurnOwner(1);
  logic->StartMain_TurnHandingOver();
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateSelectHand);
  EXPECT_FALSE(helper->IsReceivedTurnUnchecked());
  EXPECT_EQ(helper->GetNextCardPlay(0, nullptr), -1);
}

// --- The team placement ------------------------------------------------------------------------------

class PlacementTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    StartAsync();
    Begin();
    // The match's first tick (it enters MatchStart), as every placement comes after it: the
    // pads read in a tick count as newly pressed only against those of an earlier one.
    Tick();
    // Four Vunks for the local team 0, the first already made.
    for (uint32_t i = 1; i < Helper::kPlacementVunks; ++i) local.push_back(Make(VunkTest::kSoldier, 0, 100.0f + 20.0f * i, floor + 0.5f));
    local.insert(local.begin(), first);
  }
  // The received start state as the other device leaves it once the local team has placed (or
  // not): every Vunk's recorded start where it stands.
  void ReceivePlacement(bool placed) {
    AsyncLevelState& start = helper->GetReceivedRecord().startState;
    for (uint32_t k = 0; k < local.size(); ++k) {
      start.teams[0].vunks[k].startPosition[0] = local[k]->GetPosition().x;
      start.teams[0].vunks[k].startPosition[1] = local[k]->GetPosition().y;
    }
    start.teams[1].vunks[0].startPosition[0] = second->GetPosition().x;
    start.teams[1].vunks[0].startPosition[1] = second->GetPosition().y;
    start.teams[0].placementDone = placed;
  }
  const float* PlacedPoint(uint32_t k) { return helper->GetLocalRecord().startState.teams[0].vunks[k].startPosition; }
  std::vector<Vunk*> local;
  CameraMan cameras;  // the placement marker starts at the view's centre
};

TEST_F(PlacementTest, TheEntryPlacesSettledTeamsOrBeginsThePlacement) {
  for (bool settled : {true, false}) {
    SCOPED_TRACE(settled);
    ReceivePlacement(settled);
    helper->ClearTurnStateApplied();
    vunks->SetCurrentVunk(1);
    OSXMouse::GetInstance()->ShowCursor();
    hud.HideAll();
    hud.ShowElement(12);
    hud.ShowElement(27);
    VunksTest::BannerScope banner;
    TargetMan::GetInstance()->HideMarkers();
    logic->StartMain_TeleportIn();
    EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible());
    if (settled) {
      EXPECT_EQ(Now(), StatePair(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportSettled));
      // Every Vunk at its recorded start, the local team placing from here on.
      EXPECT_TRUE(helper->WasTurnStateApplied());
      EXPECT_TRUE(helper->GetLocalRecord().startState.teams[0].placing);
      for (uint32_t k = 0; k < local.size(); ++k)
        EXPECT_EQ(local[k]->GetPosition().x, helper->GetReceivedRecord().startState.teams[0].vunks[k].startPosition[0]);
      EXPECT_EQ(vunks->GetCurrentVunk(), second);
      EXPECT_FALSE(TargetMan::GetInstance()->IsActive());
      continue;
    }
    EXPECT_EQ(Now(), StatePair(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportPlacing));
    // The placement begins with none placed and the local team's first Vunk current.
    EXPECT_TRUE(helper->WasTurnStateApplied());
    EXPECT_EQ(helper->GetNumPlaced(), 0u);
    EXPECT_EQ(vunks->GetCurrentVunk(), first);
    EXPECT_TRUE(TargetMan::GetInstance()->IsActive());
    EXPECT_FALSE(hud.IsHidden());
    for (uint32_t e : {2u, 25u, 26u}) EXPECT_TRUE(hud.IsElementShown(e)) << e;
    for (uint32_t e : {12u, 13u, 27u}) EXPECT_FALSE(hud.IsElementShown(e)) << e;
    EXPECT_TRUE(hud.IsElementShown(23));
    EXPECT_TRUE(hud.IsElementShown(22));
    ASSERT_EQ(banner->GetQueue().size(), 1u);
    EXPECT_EQ(banner->GetQueue()[0].text, "Comm.TeleportIn.1");
  }
}

TEST_F(PlacementTest, ASettledPlacementEndsTheTurnOnceTheWorldIsStill) {
  ReceivePlacement(true);
  logic->StartMain_TeleportIn();
  const int32_t busy = Busy();
  Ticks(3);
  EXPECT_EQ(Now(), StatePair(BaseTurnLogic::kStateTeleportIn, TurnLogic::kTeleportSettled));
  Done(busy);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateEndingTurn);
}

TEST_F(PlacementTest, RandomPlacementDrawsFromTheClockAndLeavesTheGameGeneratorAsItWas) {
  logic->StartMain_TeleportIn();
  constexpr uint64_t kClock = 123457;
  ZelSetClockOverride([] { return kClock; });
  ZelRandSeed(99);
  const XRandom::State_t before = *ZelRandGetState();
  const XVector3 away = second->GetPosition();
  DrawLog draws;
  PressAndTick(0x8);
  // The game generator goes on only by the world's own draws of the tick (the idle Vunks
  // beside the current one), as if nothing had been placed.
  const XRandom::State_t after = *ZelRandGetState();
  ASSERT_FALSE(draws.Draws().empty());
  size_t worldDraws = 0;
  for (const auto& d : draws.Draws()) worldDraws += d.tag.rfind("LandscapeMan::GetRandomPlacement", 0) != 0;
  ZelRandSetState(&before);
  for (size_t i = 0; i < worldDraws; ++i) ZelRand("the world's draws again");
  EXPECT_EQ(std::memcmp(ZelRandGetState(), &after, sizeof(after)), 0);
  ZelRandSetState(&after);
  XRandom clock(static_cast<uint32_t>(kClock));
  EXPECT_EQ(draws.Draws().front().value, clock.Rand());
  ASSERT_EQ(helper->GetNumPlaced(), Helper::kPlacementVunks);
  for (uint32_t i = 0; i < local.size(); ++i) {
    EXPECT_EQ(local[i]->GetPosition().x, PlacedPoint(i)[0]) << i;
    // The Vunks ticked after the placement have settled by a hair since.
    EXPECT_NEAR(local[i]->GetPosition().y, PlacedPoint(i)[1], 0.01f) << i;
  }
  EXPECT_EQ(second->GetPosition().x, away.x);
  EXPECT_TRUE(helper->HasLocalTeamPlaced());
  // Its confirm hands the placed team over as the local turn to send.
  PressAndTick(0x80);
  EXPECT_EQ(logic->GetMainState(), kHandOver);
  EXPECT_TRUE(TurnLogic::IsAsyncTurnToSend());
}

TEST_F(PlacementTest, UndoTakesBackAndConfirmHandsTheTeamOver) {
  VunksTest::BannerScope banner;
  logic->StartMain_TeleportIn();
  // The teleport-in message opens and stays while the team is placed.
  EXPECT_LE(banner.FramesUntilOpen(), 70u);
  banner.Frames(300);
  EXPECT_TRUE(banner->IsSlideAtEnd(true));
  for (uint32_t i = 0; i < 3; ++i) helper->PlaceNextVunk(10.0f * i, 50.0f);
  // Not yet complete: the marker's controls without the direction pad, and confirm does nothing.
  PressAndTick(0x80);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateTeleportIn);
  EXPECT_FALSE(TurnLogic::IsAsyncTurnToSend());
  for (uint32_t e : {28u, 25u, 26u}) EXPECT_TRUE(hud.IsElementShown(e)) << e;
  EXPECT_FALSE(hud.IsElementShown(27));
  EXPECT_TRUE(hud.IsElementShown(23));
  EXPECT_FALSE(hud.IsElementShown(22));
  PressAndTick(0x4);
  EXPECT_EQ(helper->GetNumPlaced(), 2u);
  helper->PlaceNextVunk(1.0f, 2.0f);
  helper->PlaceNextVunk(3.0f, 4.0f);
  Tick();
  EXPECT_FALSE(hud.IsElementShown(25));
  EXPECT_TRUE(hud.IsElementShown(26));
  EXPECT_TRUE(hud.IsElementShown(27));
  EXPECT_TRUE(hud.IsElementShown(22));
  banner->AddMessage("after the placement", 3.0f);
  EXPECT_TRUE(TargetMan::GetInstance()->IsActive());
  PressAndTick(0x80);
  EXPECT_EQ(logic->GetMainState(), kHandOver);
  EXPECT_TRUE(TurnLogic::IsAsyncTurnToSend());
  for (uint32_t e : {25u, 26u, 27u}) EXPECT_FALSE(hud.IsElementShown(e)) << e;
  EXPECT_TRUE(hud.IsHidden());
  EXPECT_FALSE(hud.IsElementShown(23));
  EXPECT_FALSE(hud.IsElementShown(22));
  EXPECT_FALSE(TargetMan::GetInstance()->IsActive());
  // The confirm closes the teleport-in message, and the one queued behind it follows.
  EXPECT_TRUE(banner->IsClosing());
  EXPECT_LE(banner.FramesUntilHidden(), 70u);
  banner.Frames(2);
  EXPECT_TRUE(banner->IsShowing());
  EXPECT_EQ(banner->GetMessageText()->GetText(), "after the placement");
  EXPECT_TRUE(banner->GetQueue().empty());
}

// The placement accessors on the match object: four Vunks and no more, taken back one by one,
// and the team done after its fourth.
TEST_F(PlacementTest, FourVunksArePlacedAndAFifthIsNot) {
  for (bool otherPlaced : {false, true}) {
    SCOPED_TRACE(otherPlaced);
    helper->GetReceivedRecord().startState.teams[1].placementDone = otherPlaced;
    helper->GetReceivedRecord().startState.teams[0].placementDone = 0;
    helper->GetLocalRecord().startState.bothTeamsPlaced = 0;
    helper->ApplyReceivedPlacement();
    for (uint32_t k = 0; k < Helper::kPlacementVunks; ++k) {
      const float x = 20.0f + 20.0f * static_cast<float>(k);
      EXPECT_TRUE(helper->PlaceNextVunk(x, floor + 2.0f)) << k;  // over the land: it settles there
      EXPECT_EQ(local[k]->GetPosition().x, x);
      EXPECT_EQ(PlacedPoint(k)[0], x);
      EXPECT_EQ(PlacedPoint(k)[1], floor + 2.0f);
      EXPECT_EQ(helper->HasLocalTeamPlaced(), k == 3);
    }
    EXPECT_TRUE(helper->GetLocalRecord().startState.teams[0].placementDone);
    EXPECT_TRUE(helper->GetReceivedRecord().startState.teams[0].placementDone);
    EXPECT_EQ(helper->GetLocalRecord().startState.bothTeamsPlaced, otherPlaced ? 1 : 0);
    // A fifth: nothing placed, recorded or moved.
    std::vector<float> xs;
    for (Vunk* v : {first, second, local[1], local[2], local[3]}) xs.push_back(v->GetPosition().x);
    const AsyncLevelState before = helper->GetLocalRecord().startState;
    EXPECT_FALSE(helper->PlaceNextVunk(110.0f, floor + 2.0f));
    EXPECT_FALSE(helper->MovePlacementVunk(110.0f, floor + 2.0f));
    EXPECT_EQ(helper->GetNumPlaced(), Helper::kPlacementVunks);
    EXPECT_EQ(std::memcmp(&before, &helper->GetLocalRecord().startState, sizeof before), 0);
    size_t i = 0;
    for (Vunk* v : {first, second, local[1], local[2], local[3]}) EXPECT_EQ(v->GetPosition().x, xs[i++]);
  }
}

TEST_F(PlacementTest, TakingBackMovesOnlyTheTeamsVunksAndParksThemAboveTheWater) {
  // A fifth Vunk of the team: the roster entry past the four placed.
  Vunk* fifth = Make(VunkTest::kSoldier, 0, 300.0f, floor + 0.5f);
  ASSERT_EQ(helper->GetNumPlaced(), 0u);
  helper->ApplyReceivedPlacement();
  const float firstX = first->GetPosition().x;
  const float before0 = PlacedPoint(0)[0];
  // None placed: only the Vunk to be placed next goes off the map.
  helper->UndoLastPlacement();
  EXPECT_EQ(helper->GetNumPlaced(), 0u);
  EXPECT_EQ(first->GetPosition().x, -999.0f);
  EXPECT_NE(first->GetPosition().x, firstX);
  EXPECT_EQ(PlacedPoint(0)[0], before0);
  for (uint32_t k = 0; k < Helper::kPlacementVunks; ++k) helper->PlaceNextVunk(20.0f + 20.0f * k, floor + 2.0f);
  ASSERT_TRUE(helper->HasLocalTeamPlaced());
  const XVector3 fifthAt = fifth->GetPosition();
  const XVector3 secondAt = second->GetPosition();
  const XVector3 lastAt = local[3]->GetPosition();
  // Four placed: the fourth comes back; no fifth entry is moved.
  helper->UndoLastPlacement();
  EXPECT_EQ(helper->GetNumPlaced(), 3u);
  EXPECT_EQ(fifth->GetPosition().x, fifthAt.x);
  EXPECT_EQ(fifth->GetPosition().y, fifthAt.y);
  EXPECT_EQ(second->GetPosition().x, secondAt.x);
  EXPECT_EQ(local[3]->GetPosition().x, -999.0f);
  EXPECT_EQ(PlacedPoint(3)[0], -999.0f);
  EXPECT_EQ(PlacedPoint(3)[1], -999.0f);
  EXPECT_FALSE(helper->GetLocalRecord().startState.teams[0].placementDone);
  EXPECT_FALSE(helper->HasLocalTeamPlaced());
  // The marker and the camera on where it stood.
  EXPECT_EQ(TargetMan::GetInstance()->GetTargetPos().x, lastAt.x);
  EXPECT_EQ(TargetMan::GetInstance()->GetCameraFollowDelay(), 5000u);
  // The Vunk to be placed next follows the pointer.
  EXPECT_TRUE(helper->MovePlacementVunk(66.0f, floor + 2.0f));
  EXPECT_EQ(local[3]->GetPosition().x, 66.0f);
  // Off the map it neither falls nor drowns while the team is placed.
  helper->UndoLastPlacement();
  ASSERT_EQ(local[2]->GetPosition().x, -999.0f);
  for (uint32_t i = 0; i < 100; ++i) {
    for (Vunk* v : {local[2], local[3]}) v->LogicUpdate(tasks->GetGameTime());
    water.LogicUpdate(tasks->GetGameTime());
  }
  for (Vunk* v : {local[2], local[3]}) {
    EXPECT_TRUE(v->IsInPlay());
    EXPECT_NE(v->GetState(), Vunk::kStateDrowning);
    EXPECT_GT(v->GetPosition().y, 900.0f);
  }
}

TEST_F(PlacementTest, OverlappingRecordedStartsPutTheEarlierVunkOnAFreeSpot) {
  AsyncLevelState& start = helper->GetReceivedRecord().startState;
  for (uint32_t t = 0; t < 2; ++t)
    for (uint32_t k = 0; k < 4; ++k) {
      start.teams[t].vunks[k].startPosition[0] = 8.0f + 14.0f * static_cast<float>(4 * t + k);
      start.teams[t].vunks[k].startPosition[1] = floor + 0.5f;
    }
  // Team 0's first and second Vunks recorded on one spot; team 1's only Vunk apart.
  start.teams[0].vunks[1].startPosition[0] = start.teams[0].vunks[0].startPosition[0] + 1.0f;
  EXPECT_TRUE(helper->IsPlacementBlocked(0, 0));
  for (uint32_t k = 1; k < 4; ++k) EXPECT_FALSE(helper->IsPlacementBlocked(0, k)) << k;
  EXPECT_FALSE(helper->IsPlacementBlocked(1, 0));
  DrawLog draws;
  helper->PlaceVunksFromRecord();
  EXPECT_TRUE(helper->WasTurnStateApplied());
  EXPECT_TRUE(helper->GetLocalRecord().startState.teams[0].placing);
  // The earlier one elsewhere, found on the land; the later and the rest at their starts.
  EXPECT_FALSE(draws.Values("LandscapeMan::GetRandomPlacement -- randY").empty());
  EXPECT_LE(draws.Values("LandscapeMan::GetRandomPlacement -- randY").size(), 101u);
  EXPECT_NE(first->GetPosition().x, start.teams[0].vunks[0].startPosition[0]);
  EXPECT_GE(first->GetPosition().y, 0.0f);
  for (uint32_t k = 1; k < 4; ++k) EXPECT_EQ(local[k]->GetPosition().x, start.teams[0].vunks[k].startPosition[0]) << k;
  EXPECT_EQ(second->GetPosition().x, start.teams[1].vunks[0].startPosition[0]);
}

TEST_F(PlacementTest, ThePlacementIsOverPastTwoTurnsOrOnceBothTeamsArePlaced) {
  struct Case {
    uint32_t turnsPlayed;
    bool placed0, placed1, bothPlaced;
    bool over;
  } cases[] = {{0, false, false, false, false}, {0, true, false, false, false}, {1, false, true, false, false},
               {0, true, true, false, true},    {1, true, true, false, true},   {0, true, true, true, false},
               {2, false, false, false, true},  {5, true, true, true, true}};
  AsyncTurnRecord& r = helper->GetReceivedRecord();
  for (const Case& c : cases) {
    r.turnsPlayed = c.turnsPlayed;
    r.startState.teams[0].placementDone = c.placed0;
    r.startState.teams[1].placementDone = c.placed1;
    r.startState.bothTeamsPlaced = c.bothPlaced;
    r.startState.teams[0].placing = !c.placed0;
    EXPECT_EQ(helper->IsPlacementOver(), c.over) << c.turnsPlayed << c.placed0 << c.placed1 << c.bothPlaced;
    EXPECT_EQ(helper->HasLocalTeamPlaced(), c.placed0);
    EXPECT_EQ(helper->IsLocalTeamPlacing(), !c.placed0);
  }
  // Without a known local team nothing is placed.
  helper->SetMatchId(VunksTest::ScriptedAsyncGames::kMatchId + 1);
  EXPECT_FALSE(helper->HasLocalTeamPlaced());
  EXPECT_FALSE(helper->IsLocalTeamPlacing());
  EXPECT_FALSE(helper->PlaceNextVunk(50.0f, floor + 2.0f));
  EXPECT_EQ(helper->GetNumPlaced(), 0u);
}

// --- The start of a turn ------------------------------------------------------------------------------

TEST_F(HandOverTest, EveryAsynchronousTurnStartsFromTheRecordedClockAndGenerator) {
  StartAsync();
  Begin();
  ZelRandSeed(777);
  for (int i = 0; i < 5; ++i) ZelRand("a draw");
  AsyncTurnRecord& mine = helper->GetLocalRecord();
  mine.turnSeed = 777;
  mine.randomState = *ZelRandGetState();
  helper->GetReceivedRecord().startState.gameTime = 123460;
  ZelRandSeed(1);
  // Marks of the last turn, and a sentry gun turned away from its rest.
  for (Vunk* v : {first, second}) v->SetFlagsA(v->GetFlagsA() | Vunk::kTurnMarks | Vunk::kFlagStanding);
  SentryGun* gun = weapons->TakeSentryGun();
  ASSERT_NE(gun, nullptr);
  gun->Place(tasks->GetGameTime(), XVector3{60.0f, floor + 1.0f, 0.0f}, true, nullptr);
  ASSERT_TRUE(gun->IsActive());
  gun->SetAimAngle(0.5f);
  // The settings go into the case's own save folder, and a store made here goes with the case.
  const bool hadStore = SaveDictionaryStore::FindInstance() != nullptr;
  struct StoreGoes {
    bool keep;
    ~StoreGoes() {
      if (!keep) SaveDictionaryStore::DestroyInstance();
    }
  } storeGoes{hadStore};
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  ASSERT_NE(store, nullptr);
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState", 0, false);

  helper->BeginTurn();
  EXPECT_EQ(helper->GetActiveRecord(), &helper->GetReceivedRecord());
  EXPECT_EQ(tasks->GetGameTime(), 123460u);
  EXPECT_EQ(std::memcmp(ZelRandGetState(), &mine.randomState, sizeof mine.randomState), 0);
  EXPECT_TRUE(mine.startState.teams[0].placing);
  for (Vunk* v : {first, second}) {
    EXPECT_EQ(v->GetFlagsA() & Vunk::kTurnMarks, 0u);
    EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagStanding);
  }
  // 90 or 270 degrees, by the side it faces.
  const float aim = gun->GetAimAngle();
  EXPECT_TRUE(std::fabs(aim - 1.5707964f) < 1e-5f || std::fabs(aim - 4.712389f) < 1e-5f) << aim;
  // The user's turn: "AsyncTurnState" 2, saved.
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState"), 2u);
  SaveDictionaryStore reread;
  EXPECT_EQ(reread.GetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState"), 2u);

  // The opponent's turn starts no local one.
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState", 0, false);
  vunks->SetCurrentVunk(1);
  ASSERT_EQ(vunks->GetCurrentVunk(), second);
  helper->BeginTurn();
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState"), 0u);
  EXPECT_EQ(std::memcmp(ZelRandGetState(), &mine.randomState, sizeof mine.randomState), 0);

  // The turn logic's PreTurn entry starts it so.
  helper->GetReceivedRecord().startState.gameTime = 98760;
  logic->StartMain_PreTurn();
  EXPECT_EQ(tasks->GetGameTime(), 98760u);

  // Outside a match, or without a local team, nothing.
  games->SetMatchRunning(false);
  helper->GetReceivedRecord().startState.gameTime = 5;
  helper->BeginTurn();
  EXPECT_EQ(tasks->GetGameTime(), 98760u);
  games->SetMatchRunning(true);
  helper->SetMatchId(VunksTest::ScriptedAsyncGames::kMatchId + 1);
  helper->BeginTurn();
  EXPECT_EQ(tasks->GetGameTime(), 98760u);
}

// The applied flag and the received turn's notice, as the turn logic asks them.
TEST_F(HandOverTest, TheTurnLogicAsksTheAppliedFlagAndTakesTheNotice) {
  StartAsync();
  Begin();
  helper->ApplyReceivedPlacement();
  EXPECT_TRUE(helper->WasTurnStateApplied());
  helper->ClearTurnStateApplied();
  EXPECT_FALSE(helper->WasTurnStateApplied());
  helper->PlaceVunksFromRecord();
  EXPECT_TRUE(helper->WasTurnStateApplied());
}

// The received turn's pop-up as the turn logic sees it: opened, held while it is up, closed once
// dismissed.
class ScriptedReceivePopUp : public IReceivedTurnPopUp {
 public:
  void Open() override {
    ++opens;
    open = true;
  }
  bool IsOpen() const override { return open; }
  bool IsDismissed() const override { return open && dismissed; }
  void Close() override {
    ++closes;
    open = dismissed = false;
  }
  int opens = 0, closes = 0;
  bool open = false, dismissed = false;
};

TEST_F(HandOverTest, AReceivedTurnsPopUpHoldsTheHandOverWithTheWorldHeldUntilItIsDismissed) {
  StartAsync();
  Begin();
  ScriptedReceivePopUp popUp;
  IReceivedTurnPopUp::Install(&popUp);
  struct Case {
    const char* what;
    uint32_t turn, team;
    bool opens;
  };
  // The side in play is the current Vunk's (one Vunk a team).
  const bool localFirst = [&] {
    vunks->SetCurrentVunk(0);
    return helper->IsLocalTeamTurn();
  }();
  const uint32_t local = localFirst ? 0 : 1, remote = 1 - local;
  for (const Case& c : {Case{"a later turn", 3, local, true}, Case{"the first turn of the remote side", 1, remote, true},
                        Case{"the first local turn", 1, local, false}}) {
    SCOPED_TRACE(c.what);
    popUp = ScriptedReceivePopUp();
    (void)helper->ReadReceivedTurn();  // the notice set, whatever the fetch gave
    ASSERT_TRUE(helper->IsReceivedTurnPending());
    logic->SetTurnNumber(c.turn);
    vunks->SetCurrentVunk(static_cast<int32_t>(c.team));
    ASSERT_EQ(helper->IsLocalTeamTurn(), c.team == local);
    if (!c.opens) {
      EXPECT_FALSE(logic->WaitForReceivedTurn());
      EXPECT_EQ(popUp.opens, 0);
      EXPECT_FALSE(helper->IsReceivedTurnPending()) << "the notice taken";
      continue;
    }
    // Held for as many updates as the player takes.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(logic->WaitForReceivedTurn());
    EXPECT_EQ(popUp.opens, 1);
    EXPECT_TRUE(logic->IsWorldSuspended());
    EXPECT_TRUE(vunks->GetVunk(0)->IsPaused() && vunks->GetVunk(1)->IsPaused()) << "the Vunks out of play";
    EXPECT_TRUE(helper->IsReceivedTurnPending());
    popUp.dismissed = true;
    EXPECT_FALSE(logic->WaitForReceivedTurn());
    EXPECT_EQ(popUp.closes, 1);
    EXPECT_FALSE(logic->IsWorldSuspended());
    EXPECT_FALSE(vunks->GetVunk(0)->IsPaused() || vunks->GetVunk(1)->IsPaused()) << "back in play";
    EXPECT_FALSE(helper->IsReceivedTurnPending());
  }
  // Without a pop-up the notice is taken and the hand-over goes on.
  IReceivedTurnPopUp::Install(nullptr);
  (void)helper->ReadReceivedTurn();
  logic->SetTurnNumber(3);
  EXPECT_FALSE(logic->WaitForReceivedTurn());
  EXPECT_FALSE(helper->IsReceivedTurnPending());
  EXPECT_FALSE(logic->IsWorldSuspended());
}

TEST_F(HandOverTest, ThePreTurnWaitsForTheReceivedTurnsPopUp) {
  StartAsync();
  Begin();
  ScriptedReceivePopUp popUp;
  IReceivedTurnPopUp::Install(&popUp);
  (void)helper->ReadReceivedTurn();
  logic->SetTurnNumber(2);
  logic->StartMain_PreTurn();
  Ticks(5);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStatePreTurn) << "held";
  EXPECT_EQ(popUp.opens, 1);
  popUp.dismissed = true;
  Ticks(3);
  EXPECT_NE(logic->GetMainState(), BaseTurnLogic::kStatePreTurn);
  EXPECT_EQ(popUp.closes, 1);
  IReceivedTurnPopUp::Install(nullptr);
}

// A task the wait leaves running (as a crate's or the HUD's animation is): the latest game time
// its updates were given.
class ClockWatch : public BaseManager {
 public:
  uint32_t LogicUpdate(uint32_t timeMs) override {
    latest = std::max(latest, timeMs);
    return 20;
  }
  uint32_t latest = 0;
};

// However many updates the player takes to press OK, what runs during the wait sees no time
// pass, the clock is where it was when the pop-up opened, and the task manager's pause is as it
// was; a wait cut short lets the clock go on.
TEST_F(HandOverTest, TheGameClockStandsStillWhileTheReceivedTurnsPopUpWaits) {
  struct Case {
    const char* what;
    uint32_t updates;
    bool cutShort;  // the screen's hook goes while it is open
  };
  for (const Case& c : {Case{"OK at once", 1, false}, Case{"OK after 7 updates", 7, false},
                        Case{"OK after 60 updates", 60, false}, Case{"the hook gone after 5 updates", 5, true}}) {
    SCOPED_TRACE(c.what);
    Again();
    StartAsync();
    Begin();
    ScriptedReceivePopUp popUp;
    IReceivedTurnPopUp::Install(&popUp);
    ZelPtr<ClockWatch> watch(new ClockWatch);
    tasks->AddChild(root.Get(), watch.Get());
    (void)helper->ReadReceivedTurn();
    logic->SetTurnNumber(2);
    const int32_t pauses = tasks->GetPauseCounter();
    logic->StartMain_PreTurn();
    for (int i = 0; i < 100 && popUp.opens == 0; ++i) Tick();
    ASSERT_EQ(popUp.opens, 1);
    const uint32_t opened = tasks->GetGameTime();
    Ticks(c.updates);
    EXPECT_EQ(tasks->GetGameTime(), opened);
    EXPECT_EQ(watch->latest, opened) << "time passed for what the wait left running";
    if (c.cutShort)
      IReceivedTurnPopUp::Install(nullptr);
    else
      popUp.dismissed = true;
    Tick();
    EXPECT_NE(logic->GetMainState(), BaseTurnLogic::kStatePreTurn);
    EXPECT_EQ(tasks->GetPauseCounter(), pauses);
    EXPECT_EQ(watch->latest, opened);
    Tick();
    EXPECT_GT(tasks->GetGameTime(), opened) << "the clock goes on";
    IReceivedTurnPopUp::Install(nullptr);
    tasks->RemoveChild(root.Get(), watch.Get());
  }
}

}  // namespace
}  // namespace TurnLogicTest
