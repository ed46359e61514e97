// The asynchronous mode's hub and games list over the web service scripted on the connection
// (its replies read by the real parsers): the hub's entries and where they lead, the games
// list's lines over a scripted list, its refresh on a push notification, retiring, the empty
// screen before a reply, and the guard that keeps a second match request from starting.
#include <string>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesGamesScreen.h"
#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "Support/ScriptedAsyncGames.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The games screen the hub leads to is not built yet: this stands under its class id.
class GamesScreenStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(GamesScreenStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(GamesScreenStandIn, "GamesScreenStandIn", CLSID_Q7_AsyncScreen, &g_VunksVUDUnit, 0);
XEntityClass GamesScreenStandIn::s_Class(&s_GamesScreenStandIn_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<GamesScreenStandIn>);

constexpr const char* kOtherGuid = "ffffffff-4567-89ef-0123-456789abcdef";

// A current-games entry of the web service's fields: the game id, its final-turn marker, the
// player to move and its short text.
std::string GameEntry(int32_t id, int32_t finalMarker, const char* toMove, const char* text) {
  const std::string zero(1, '\0');
  return std::to_string(id) + "^0^" + std::to_string(finalMarker) + "^0^" + ScriptedOnline::kTestGuid + "^" +
         kOtherGuid + "^1^" + toMove + "^" + text + "^0^0^^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^0^0^0^^";
}

// The rows' names and labels of a list box, blank rows left out.
std::vector<std::pair<std::string, std::string>> Rows(ListBox* box) {
  std::vector<std::pair<std::string, std::string>> rows;
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  for (uint32_t i = 0; menu && i < menu->GetItemCount(); ++i)
    if (auto* item = dynamic_cast<TextMenuItem*>(menu->GetItem(i)))
      rows.emplace_back(item->GetName().c_str(), item->GetLabel().c_str());
  return rows;
}

// The web service signed in and scripted, the match helper, the hub's texts and a stand-in
// for the games screen the hub leads to.
struct Mode : OnlineWorld {
  explicit Mode(World& world)
      : OnlineWorld(world, {{"FEText.ClashvaleGames", "Games"},
                            {"FEText.ClashvaleHistory", "History"},
                            {"FEText.FindFriendlyGame", "Friendly game"},
                            {"FEText.TrainingGroundGame", "Training ground"},
                            {"LeaderboardsScreen", "Leaderboards"},
                            {"FEText.NewRandomGame", "New game"},
                            {"FEText.ChooseFromFriends", "Choose from friends"},
                            {"FEText.SearchForFriend", "Search for a friend"},
                            {"FEText.InviteFromContactList", "Invite a contact"},
                            {"FEText.InviteFromFacebook", "Invite a friend"}}) {
    FrontEndTest::ReplaceClass(CLSID_PlayClashvalesScreen, PlayClashvalesScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_ClashvalesGamesScreen, ClashvalesGamesScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_FindFriendlyGameScreen, FindFriendlyGameScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_ClashvalesEditTeamScreen, ClashvalesEditTeamScreen::StaticClass());
    ui.SetFrameService(server.Get());
    ScriptedOnline::SignIn(*server);
    // Every other request is answered at once with a plain success.
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  }
  ~Mode() { ui.SetFrameService(nullptr); }

  // The requests of the current games sent so far.
  size_t GamesRequests() const {
    size_t n = 0;
    for (const ScriptedOnline::Request& r : online.Sent()) n += r.Param("type") == "current";
    return n;
  }
  void ReplyGames(const std::string& entries) {
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(entries)));
  }
  ClashvalesGamesScreen* OpenGames(const std::string& entries) {
    ReplyGames(entries);
    ClashvalesGamesScreen::ScreenStackPush();
    ui.Frames(4);
    return Games();
  }
  ClashvalesGamesScreen* Games() const { return dynamic_cast<ClashvalesGamesScreen*>(Current()); }

  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
};

TEST(PlayClashvalesScreenTest, TheHubListsItsEntriesAndTheTrainingGroundStartsNothing) {
  WithFrontEnd([](World& w) {
    Mode m(w);
    PlayClashvalesScreen::ScreenStackPush();
    m.ui.Frames(3);
    auto* hub = dynamic_cast<PlayClashvalesScreen*>(m.Current());
    ASSERT_NE(hub, nullptr);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(Rows(hub->GetBox()), (std::vector<Row>{{"Clashvale", "FEText.ClashvaleGames"},
                                                     {"History", "FEText.ClashvaleHistory"},
                                                     {"FindFriendly", "FEText.FindFriendlyGame"},
                                                     {"TrainingGround", "FEText.TrainingGroundGame"},
                                                     {"Leaderboards", "LeaderboardsScreen"}}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(m.ui.Click(hub->GetRootWindow(), "TrainingGround"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TrainingGroundGameButton");
    EXPECT_EQ(m.Shown(), "PlayClashvalesScreen");
    EXPECT_EQ(m.Stack(), (std::vector<std::string>{"TestScreenA", "PlayClashvalesScreen"}));
    // The leaderboards entry opens the game history.
    FrontEndTest::ReplaceClass(CLSID_LeaderboardsScreen, LeaderboardsScreen::StaticClass());
    ASSERT_TRUE(m.ui.Click(hub->GetRootWindow(), "Leaderboards"));
    m.ui.Frames(3);
    EXPECT_EQ(m.Shown(), "LeaderboardsScreen");
    EXPECT_EQ(m.Stack(), (std::vector<std::string>{"TestScreenA", "PlayClashvalesScreen", "LeaderboardsScreen"}));
  });
}

TEST(PlayClashvalesScreenTest, WithAnAsynchronousMatchInProgressTheHubOpensTheGamesScreenAtOnce) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    WithFrontEnd([&](World& w) {
      Mode m(w);
      // The games screen is not built yet: a test screen stands under its class id.
      FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, GamesScreenStandIn::StaticClass());
      m.helperGames.SetMatchRunning(running);
      PlayClashvalesScreen::ScreenStackPush();
      m.ui.Frames(3);
      if (running) {
        EXPECT_EQ(m.Stack(), (std::vector<std::string>{"TestScreenA", "PlayClashvalesScreen", "Q7_AsyncScreen"}));
      } else {
        EXPECT_EQ(m.Shown(), "PlayClashvalesScreen");
        EXPECT_EQ(m.Stack(), (std::vector<std::string>{"TestScreenA", "PlayClashvalesScreen"}));
      }
    });
  }
}

TEST(ClashvalesGamesScreenTest, EachGameIsALineSayingWhoseTurnItIsWithAnXBesideIt) {
  WithFrontEnd([](World& w) {
    Mode m(w);
    ClashvalesGamesScreen* games =
        m.OpenGames(GameEntry(12, 1, ScriptedOnline::kTestGuid, "2024-05-01 UTC") +
                    GameEntry(13, 1, kOtherGuid, "2024-05-02 UTC") + GameEntry(14, 0, kOtherGuid, "abc") +
                    GameEntry(15, 0, ScriptedOnline::kTestGuid, "%c1x UTC"));
    ASSERT_NE(games, nullptr);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(Rows(games->GetGamesBox()), (std::vector<Row>{{"Game1", "12: 2024-05-01  Your Turn"},
                                                            {"Game2", "13: 2024-05-02  Their Turn"},
                                                            {"Game3", "14: abc Their Turn (Winning turn)"},
                                                            {"Game4", "15: %%c1x  Your Turn (Winning turn)"},
                                                            {"NewRandomGame", "FEText.NewRandomGame"}}));
    EXPECT_EQ(Rows(games->GetDeleteBox()),
              (std::vector<Row>{{"Game1", "X"}, {"Game2", "X"}, {"Game3", "X"}, {"Game4", "X"}}));
    // Opening a game asks the match helper for it by its id, which fetches the list again.
    const size_t lists = m.GamesRequests();
    ASSERT_TRUE(m.ui.Click(games->GetGamesBox(), "Game2"));
    EXPECT_EQ(m.helper.GetMatchId(), 13);
    EXPECT_EQ(m.GamesRequests(), lists + 1);
    m.helper.CancelMatchRequest();
    ASSERT_TRUE(m.ui.Click(games->GetGamesBox(), "NewRandomGame"));
    EXPECT_EQ(m.helper.GetPendingOp(), TurnBasedMatchHelper::kPendingStart);
    EXPECT_EQ(m.helper.GetRequestedGameType(), 0) << "ranked";
    EXPECT_EQ(m.helper.GetMatchId(), 0);
  });
}

// A new game the web service refuses: its message on the games screen, whose one button also
// gives the screen its back button again; a game id of 0 is refused the same way.
TEST(ClashvalesGamesScreenTest, ARefusedNewGameShowsItsMessageAndItsButtonEnablesTheBackButton) {
  for (const char* id : {"-5", "0"}) {
    SCOPED_TRACE(id);
    WithFrontEnd([&](World& w) {
      Mode m(w);
      OnlineWorld::AddText("FEText.UnableToStartAsync", "No new game now");
      ClashvalesGamesScreen* games = m.OpenGames(GameEntry(12, 1, ScriptedOnline::kTestGuid, "2024-05-01 UTC"));
      ASSERT_NE(games, nullptr);
      ASSERT_TRUE(m.ui.Click(games->GetGamesBox(), "NewRandomGame"));
      ASSERT_EQ(m.helper.GetPendingOp(), TurnBasedMatchHelper::kPendingStart);
      games->DisableBackButton();
      m.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(std::string(id) + "^0^0^")));
      // The game flow's ticks, until the service manager is idle and the request goes.
      for (int i = 0; i < 10 && m.helper.GetPendingOp() == TurnBasedMatchHelper::kPendingStart; ++i) {
        m.helper.Update();
        m.ui.Frames(1);
      }
      m.ui.Frames(6);
      EXPECT_EQ(m.helper.GetPendingOp(), 0u);
      EXPECT_EQ(m.helper.GetMatchId(), -1);
      ASSERT_GT(w.frontEnd->GetPopUpCounter(), 0u);
      const std::string panel = "PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1);
      Q7_PopUpPanel* popUp = dynamic_cast<Q7_PopUpPanel*>(games->FindPanelByName(panel.c_str()));
      ASSERT_NE(popUp, nullptr);
      EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "No new game now");
      EXPECT_FALSE(games->IsBackButtonEnabled());
      m.ui.Frames(30);  // the pop-up slides in
      m.ui.Click(FrontEndHarness::UiWorld::Info(popUp->GetButton(0)));
      m.ui.Frames(6);
      EXPECT_TRUE(games->IsBackButtonEnabled());
    });
  }
}

// A row's action, as a press on it runs it, and the frames for what it queued.
void Press(Mode& m, ListBox* box, const char* name) {
  BaseWindow* row = FrontEndHarness::UiWorld::Find(box, name).window;
  ASSERT_NE(row, nullptr) << name;
  row->Activate();
  m.ui.Frames(4);
}

TEST(ClashvalesGamesScreenTest, APushNotificationRefreshesTheListOnceAndRetiringRefreshesItAfterTheRequest) {
  WithFrontEnd([](World& w) {
    Mode m(w);
    ClashvalesGamesScreen* games = m.OpenGames(GameEntry(12, 1, ScriptedOnline::kTestGuid, "2024-05-01 UTC"));
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(m.GamesRequests(), 1u);
    // The notification's own request of the pending data is answered first.
    m.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    m.ReplyGames(GameEntry(12, 1, kOtherGuid, "2024-05-01 UTC"));
    m.server->OnPushNotification(1, "Your turn", "");
    m.ui.Frames(10);
    EXPECT_EQ(m.GamesRequests(), 2u) << "once, not on every update";
    EXPECT_EQ(Rows(games->GetGamesBox()).front().second, "12: 2024-05-01  Their Turn");

    // Retiring: the retirement goes first, then the list is asked for again.
    // The retirement's answer, its game's result, then the list.
    m.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    m.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    m.ReplyGames(GameEntry(13, 1, kOtherGuid, "2024-05-03 UTC"));
    const size_t before = m.online.Sent().size();
    Press(m, games->GetDeleteBox(), "Game1");
    m.ui.Frames(4);
    std::vector<std::string> order;
    const std::vector<ScriptedOnline::Request> sent = m.online.Sent();
    for (size_t i = before; i < sent.size(); ++i)
      order.push_back(sent[i].endpoint + (sent[i].Has("retire") ? " retire " + sent[i].Param("game") : ""));
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "endGame.php retire 12");
    EXPECT_EQ(order.back(), "push_notifications.php");
    EXPECT_EQ(order[order.size() - 2], "getGames.php");
    EXPECT_EQ(Rows(games->GetGamesBox()).front().second, "13: 2024-05-03  Their Turn");
    // The badge is cleared after each refresh.
    size_t badges = 0;
    for (const ScriptedOnline::Request& r : m.online.Sent()) badges += r.Param("op") == "SetBadgeCount" && r.Param("Amount") == "0";
    EXPECT_EQ(badges, 3u);
  });
}

TEST(ClashvalesGamesScreenTest, UntilTheFirstReplyTheScreenIsEmptyAndAFailedOneLeavesItEmptyWithTheBackKey) {
  WithFrontEnd([](World& w) {
    Mode m(w);
    m.online.connector.Queue(ScriptedReply::Withheld());
    ClashvalesGamesScreen::ScreenStackPush();
    m.ui.Frames(4);
    ClashvalesGamesScreen* games = m.Games();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->GetGamesBox(), nullptr);
    EXPECT_EQ(games->GetDeleteBox(), nullptr);
    EXPECT_EQ(games->GetBackHandlerId(), -1) << "no back callback before the reply";
    m.Back();
    EXPECT_EQ(m.Shown(), "ClashvalesGamesScreen");
  });
  WithFrontEnd([](World& w) {
    Mode m(w);
    m.online.connector.SetDefault(ScriptedReply::Text("", 500));
    ClashvalesGamesScreen::ScreenStackPush();
    m.ui.Frames(6);
    ClashvalesGamesScreen* games = m.Games();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->GetGamesBox(), nullptr);
    EXPECT_NE(games->GetBackHandlerId(), -1);
    m.Back();
    EXPECT_EQ(m.Shown(), "TestScreenA");
  });
}

TEST(ClashvalesGamesScreenTest, OpeningOrStartingAGameIsIgnoredWhileAnotherRequestMustEnd) {
  struct Case {
    const char* name;
    bool busy;
    uint32_t flowState, transition;
    bool friendlyPending;
    bool opens;
  };
  const Case cases[] = {
      {"free", false, 0, 0, false, true},
      {"the web service busy", true, 0, 0, false, false},
      {"a match start pending", false, 0, 0, true, false},
      {"the game being built", false, 4, 0, false, false},
      {"the game running", false, 5, 0, false, false},
      {"the game being left", false, 7, 0, false, false},
      {"a start transition pending", false, 0, 2, false, false},
      {"a quit transition pending", false, 0, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      Mode m(w);
      ClashvalesGamesScreen* games = m.OpenGames(GameEntry(12, 1, ScriptedOnline::kTestGuid, "2024-05-01 UTC"));
      ASSERT_NE(games, nullptr);
      if (c.busy) {
        m.online.connector.Queue(ScriptedReply::Withheld());
        ScriptedOnline::World::StartHeldRequest(*m.server);
      }
      if (c.friendlyPending) m.helper.RequestFriendlyMatch("friend");
      m.helper.SetMatchId(-5);
      const uint32_t pending = m.helper.GetPendingOp();
      const int32_t type = m.helper.GetRequestedGameType();
      g_Flow.state = c.flowState;
      g_Flow.request = c.transition;
      Press(m, games->GetGamesBox(), "Game1");
      EXPECT_EQ(m.helper.GetMatchId(), c.opens ? 12 : -5);
      if (c.opens) m.helper.CancelMatchRequest();
      Press(m, games->GetGamesBox(), "NewRandomGame");
      if (c.opens) {
        EXPECT_EQ(m.helper.GetPendingOp(), TurnBasedMatchHelper::kPendingStart);
        EXPECT_EQ(m.helper.GetRequestedGameType(), 0);
        EXPECT_EQ(m.helper.GetMatchId(), 0);
      } else {
        EXPECT_EQ(m.helper.GetPendingOp(), pending);
        EXPECT_EQ(m.helper.GetRequestedGameType(), type);
        EXPECT_EQ(m.helper.GetMatchId(), -5);
      }
      if (c.busy) ScriptedOnline::World::EndHeldRequests(*m.server);
    });
  }
}

}  // namespace
}  // namespace OnlineScreensTest
