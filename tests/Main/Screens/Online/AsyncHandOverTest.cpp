// The turn logic's hand-over of an asynchronous turn with the real sending and result pop-ups,
// the real online service manager and match object, against vunks-webservice on 127.0.0.1: a
// turn the service keeps, one it refuses, one that finds no service (stopped by its process id)
// and is sent again by Retry once the service runs again on the same port, and the last turn of
// a match, whose result pop-up holds the hand-over until its tick is pressed. The service is
// waited for over a bounded count of frames.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Support/OnlineScreensFixture.h"
#include "Support/LoopbackWebService.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XBase/ZelClass.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Frames the service's answers are waited for: far more than loopback needs.
constexpr int kServiceFrames = 200000;
// Alice plays game 41 against Bob and is to move; game 42 is Bob's and Carol's.
constexpr int32_t kAliceGame = 41, kOthersGame = 42;
constexpr const char* kFixtures =
    R"({"accounts": [{"guid": 7, "name": "Alice", "email": "alice@example.org", "password": "alice-password"},
                     {"guid": 8, "name": "Bob", "email": "bob@example.org", "password": "bob-password"},
                     {"guid": 9, "name": "Carol", "email": "carol@example.org", "password": "carol-password"}],
        "games": [{"id": 41, "players": [7, 8]}, {"id": 42, "players": [8, 9]}]})";

const std::vector<std::pair<const char*, const char*>> kTexts = {
    {"FEText.AsyncSending", "Sending your turn"}, {"FEText.AsyncSendSuccess", "Turn sent"},
    {"FEText.AsyncSendFailed", "Sending failed"}, {"FEText.BadState", "The game has moved on"},
    {"FEText.Retry", "Retry"},                    {"FEText.Exit", "Exit"},
    {"FEText.YouWon", "You won!"},                {"FEText.YouLost", "You lost"},
    {"FEText.YouTied", "A draw"}};

// The match's turn logic, placed straight into its hand-over.
class HandOverLogic : public TurnLogic {
 public:
  void EnterHandOver() { SetState(kStateTurnHandingOver, kHandOverStart); }
};

// The cards the card file is written from: team 0 holds two.
const int32_t kHand[SaveData::kCardHandSize] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
const int32_t* HandOf(uint32_t team) { return team == 0 ? kHand : nullptr; }
bool NonePlayed(uint32_t, uint32_t) { return false; }
uint32_t TwoTeams() { return 2; }
uint32_t NoTurn() { return 0; }

struct HandOver : OnlineWorld {
  explicit HandOver(World& world) : OnlineWorld(world, kTexts) {
    // The connection's retries are timed on the frames' clock.
    s_Open = this;
    SetOnlineClockSource([] { return s_Open->ui.Now(); });
    FrontEndTest::ReplaceClass(CLSID_AsyncSendingScreen, AsyncSendingScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_AsyncResultsScreen, AsyncResultsScreen::StaticClass());
    EXPECT_TRUE(saves.IsMade());
    SaveManager::SetSaveRoot(saves.Path().c_str());
    EXPECT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    // The game set-up's containers.
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.CreateGameData();
    data.GetGameData()->SetCardsGameType(kCardsGameType_PlayerCards);
    SaveData::SetCardHooks({&HandOf, &NonePlayed});
    SaveData::SetMatchHooks({&NoTurn, &TwoTeams});
    teams.SetNumTeams(2);
    reachability.Report(true);
    ui.SetFrameService(server.Get());
    logic = ZelPtr<HandOverLogic>(static_cast<HandOverLogic*>(
        static_cast<IXSerializable*>(ZelFactory<HandOverLogic>(TurnLogic::StaticClass()))));
  }
  ~HandOver() {
    AsyncSendingRecord::CloseIfOpen();
    AsyncResultsRecord::CloseIfOpen();
    ui.Frames(2);
    TurnLogic::SetAsyncTurnToSend(false);
    TurnLogic::SetAsyncMatchFinished(false);
    ui.SetFrameService(nullptr);
    logic.Reset();
    SaveData::WaitForBackgroundSaves();
    SaveData::SetCardHooks({nullptr, nullptr});
    SaveData::SetMatchHooks({nullptr, nullptr});
    SaveManager::SetSaveRoot(nullptr);
    ResetOnlineServiceConfig();
    SetOnlineClockSource(nullptr);
    s_Open = nullptr;
  }

  // The service with its accounts and games in a database file of its folder, so that started
  // again (on the port given) it holds what it held.
  bool StartService(int port = 0) {
    VunksTest::LoopbackWebService::Options options;
    options.requestKey = VunksTest::LoopbackWebService::Hex(ScriptedOnline::Key().data(), ScriptedOnline::Key().size());
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    if (port == 0) options.fixtures = kFixtures;
    options.passwordIterations = 1000;
    options.port = port;
    options.moreArgs = {"--db", service.Folder().File("games.db")};
    if (!service.Start(options)) return false;
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = service.Address();
    config.trustedAuthorities = service.AuthorityFile();
    config.requestKey = ScriptedOnline::Key();
    SetOnlineServiceConfig(config);
    return true;
  }
  // Frames until done holds; false when the bound ran out first.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < kServiceFrames; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::yield();
    }
    return done();
  }
  // One frame of the game: the turn logic's tick, then the front end's frame with the online
  // service manager's update at its start.
  void Frame() {
    logic->LogicUpdate(ui.Now());
    ui.Frame();
  }
  // Alice signs in with her password (login state 11).
  bool SignIn() {
    server->LoadSavedAccount();
    ServerAccountRecord typed{};
    std::snprintf(typed.Email, sizeof typed.Email, "%s", "alice@example.org");
    std::snprintf(typed.Password, sizeof typed.Password, "%s", "alice-password");
    GetChannelAccount().ResultCode = kNoAccountResult;
    if (!server->StartLogIn(typed, {})) return false;
    const int32_t slot = GetSignInSlot();
    if (!Until([slot] {
          return GetChannelAccount().ResultCode != kNoAccountResult &&
                 g_pOnlineRequestHandler->GetState(slot) == OnlineRequestHandler::kStateIdle;
        }))
      return false;
    server->SetLoginState(ServerMan::kLoginStateSignedIn);
    return GetChannelAccount().Valid != 0;
  }
  // The match of that game being played, its turn to send (the last one when final) handed
  // over.
  // The user's current games: the match's entry names the user's team.
  bool FetchGames() {
    return server->RequestCurrentGames({}) && Until([this] { return server->GetCurrentGames(nullptr); });
  }
  void HandOverTurn(int32_t game, bool final = false) {
    helper.Initialize();
    helper.SetMatchId(game);
    helper.SetInAsyncMatch(true);
    TurnLogic::SetAsyncTurnToSend(true);
    TurnLogic::SetAsyncMatchFinished(final);
    logic->EnterHandOver();
  }
  uint32_t Sub() const { return logic->GetSubState(); }
  // The sending pop-up's text; "" when none is open.
  static std::string SendingText() {
    auto* s = dynamic_cast<AsyncSendingScreen*>(AsyncSendingRecord::GetInstance());
    return s && s->GetTitleText() ? s->GetTitleText()->GetText().c_str() : "";
  }
  bool Press(const char* name) {
    auto* s = dynamic_cast<AsyncSendingScreen*>(AsyncSendingRecord::GetInstance());
    return s && ui.Click(s->GetPanelParentWindow(), name);
  }
  // Waits for the answer to show on the pop-up.
  bool Answered() {
    return Until([this] { return Sub() == TurnLogic::kHandOverSendAnswer && SendingText() != "Sending your turn"; });
  }
  std::string CardFile(int32_t game) const {
    return saves.File("AsyncSnapshots/" + UserFolder() + "/" + std::to_string(game) + "/carddata");
  }
  static std::string UserFolder() {
    char name[kUserFolderNameBytes] = {};
    MakeUserFolderName(name, sizeof name);
    return name;
  }

  static inline HandOver* s_Open = nullptr;
  VunksTest::TempFolder saves{"vunks-handover"};
  VunksTest::LoopbackWebService service{"vunks-handover-service"};
  ScriptedReachability reachability;
  CommonGameData data;
  TeamLogic teams;
  // The managers the end of a turn reads.
  PlayerMan players;
  VunkMan vunks;
  WeaponMan weapons;
  CrateMan crates;
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  TurnBasedMatchHelper helper;
  ZelPtr<HandOverLogic> logic;
};

TEST(AsyncHandOverTest, ATurnTheServiceKeepsShowsSuccessAndWritesTheCardFileAndARefusedOneShowsTheBadState) {
  WithFrontEnd([](World& world) {
    HandOver h(world);
    ASSERT_TRUE(h.StartService());
    ASSERT_TRUE(h.SignIn());
    ASSERT_TRUE(h.FetchGames());

    h.HandOverTurn(kAliceGame);
    ASSERT_TRUE(h.Answered());
    EXPECT_EQ(h.SendingText(), "Turn sent");
    SaveData::WaitForBackgroundSaves();
    EXPECT_TRUE(std::filesystem::exists(h.CardFile(kAliceGame))) << h.CardFile(kAliceGame);
    ASSERT_TRUE(h.Press("AcceptButton"));
    ASSERT_TRUE(h.Until([&] { return AsyncSendingRecord::GetInstance() == nullptr; }));

    // Bob's and Carol's game: Alice plays no team of it, so no turn of hers goes out.
    h.HandOverTurn(kOthersGame);
    ASSERT_TRUE(h.Answered());
    EXPECT_EQ(h.SendingText(), "The game has moved on");
    EXPECT_EQ(AsyncSendingRecord::GetInstance()->GetState(), AsyncSendingRecord::kStateRefused);
    EXPECT_FALSE(std::filesystem::exists(h.CardFile(kOthersGame)));
  });
}

// The service is stopped by its process id: the send finds nobody and shows the failure with
// Retry selected; once the service runs again on its port, Retry sends the turn again.
TEST(AsyncHandOverTest, ASendThatFindsNoServiceShowsTheFailureAndRetrySendsAgainOnceTheServiceRuns) {
  WithFrontEnd([](World& world) {
    HandOver h(world);
    ASSERT_TRUE(h.StartService());
    ASSERT_TRUE(h.SignIn());
    ASSERT_TRUE(h.FetchGames());
    const int port = h.service.Port();
    h.service.Server().Stop();

    h.HandOverTurn(kAliceGame);
    ASSERT_TRUE(h.Answered());
    EXPECT_EQ(h.SendingText(), "Sending failed");
    EXPECT_EQ(AsyncSendingRecord::GetInstance()->GetState(), AsyncSendingRecord::kStateFailed);
    // Nothing goes again by itself.
    for (int i = 0; i < 50; ++i) h.Frame();
    EXPECT_EQ(h.Sub(), TurnLogic::kHandOverSendAnswer);
    EXPECT_EQ(h.SendingText(), "Sending failed");
    EXPECT_FALSE(std::filesystem::exists(h.CardFile(kAliceGame)));

    ASSERT_TRUE(h.StartService(port));
    ASSERT_TRUE(h.Press("SendingTurnRetryButton"));
    ASSERT_TRUE(h.Until([&] { return h.Sub() != TurnLogic::kHandOverSendAnswer; }));
    ASSERT_TRUE(h.Answered());
    EXPECT_EQ(h.SendingText(), "Turn sent");
    SaveData::WaitForBackgroundSaves();
    EXPECT_TRUE(std::filesystem::exists(h.CardFile(kAliceGame)));
  });
}

// The last turn of the match: once it is sent and the pop-up left, the result pop-up holds the
// hand-over until its tick is pressed.
TEST(AsyncHandOverTest, AFinishedMatchPushesTheResultPopUpWhoseTickLetsTheHandOverGoOn) {
  WithFrontEnd([](World& world) {
    HandOver h(world);
    ASSERT_TRUE(h.StartService());
    ASSERT_TRUE(h.SignIn());
    ASSERT_TRUE(h.FetchGames());
    h.teams.SetLivingGroups(1);
    h.teams.SetWinningTeam(0);

    h.HandOverTurn(kAliceGame, true);
    ASSERT_TRUE(h.Answered());
    EXPECT_EQ(h.SendingText(), "Turn sent");
    EXPECT_EQ(AsyncResultsRecord::GetInstance(), nullptr);
    ASSERT_TRUE(h.Press("AcceptButton"));
    ASSERT_TRUE(h.Until([] { return AsyncResultsRecord::GetInstance() != nullptr; }));
    EXPECT_EQ(AsyncSendingRecord::GetInstance(), nullptr);
    EXPECT_EQ(h.Sub(), TurnLogic::kHandOverResults);
    auto* results = dynamic_cast<AsyncResultsScreen*>(AsyncResultsRecord::GetInstance());
    ASSERT_NE(results, nullptr);
    for (int i = 0; i < 50; ++i) h.Frame();
    EXPECT_EQ(h.Sub(), TurnLogic::kHandOverResults);

    ASSERT_TRUE(h.ui.Click(results->GetRootWindow(), AsyncResultsScreen::kTickName));
    ASSERT_TRUE(h.Until([&] { return h.Sub() != TurnLogic::kHandOverResults; }));
    EXPECT_EQ(h.Sub(), TurnLogic::kHandOverDone);
    EXPECT_EQ(AsyncResultsRecord::GetInstance(), nullptr);
    h.Frame();
    // The match ends: reported to the service, the round over.
    EXPECT_EQ(h.logic->GetMainState(), BaseTurnLogic::kStateRoundOver);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
