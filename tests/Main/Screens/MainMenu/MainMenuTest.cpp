// The main menu and the local play menu on the front end's harness (a 480 x 320 display, frames
// of 20 ms): the layout and the navigation, the roads of Local (with and without a suspended
// match, with an advert due), Online and Shop with the game server's reachability and the
// version query, the first run's prompt and settings keys, the flag and the logo, More games,
// Kit, and the five rows of the play menu. The screens are shown through their own stack
// entries, as the front end shows them; screens other issues build stay pending classes, whose
// pushes leave their entry on the stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedOnline.h"
#include "Support/ScriptedControllers.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/Q7_PlayScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"
#include "Support/MadeServerMan.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// What the game flow was asked for.
std::vector<uint32_t> g_Requests;
void RecordRequest(uint32_t request) { g_Requests.push_back(request); }
TransportReach g_Reach = TransportReach::kNoTransport;
TransportReach Reach() { return g_Reach; }
std::vector<std::string> g_Opened;
bool RecordOpen(const char* url) {
  g_Opened.emplace_back(url);
  return true;
}

// The menus' world: the screen classes registered, the resources the controls make by name,
// a game-data object, the game flow's requests recorded, the transport's reach scripted.
struct Menus {
  explicit Menus(World& world, bool firstRunDone = true) : w(world), ui(world) {
    FrontEndTest::ReplaceClass(CLSID_Q7_MainMenuScreen, Q7_MainMenuScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_PlayScreen, Q7_PlayScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    loaded = XrmTest::LoadDescriptors("MainMenuTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    UiHooks hooks = GetUiHooks();
    hooks.requestGameFlowTransition = &RecordRequest;
    SetUiHooks(hooks);
    SetTransportReachQuery(&Reach);
    g_Requests.clear();
    JovAdServerClient::GetInstance()->ResetForTests();
    // The cases of a test share its scratch home: each starts from the same settings.
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    store->SetBool(0, Q7_MainMenuScreen::kFirstRunKey, firstRunDone, false);
    store->SetBool(0, Q7_MainMenuScreen::kHubShownKey, false, false);
    store->SetBool(0, (std::string("alreadyDel") + GetBundleVersion()).c_str(), true, false);
    data.SetPlayerCountry(0);
    SaveData::DeleteSeedFile(nullptr);
  }
  ~Menus() {
    SetTransportReachQuery(nullptr);
    JovAdServerClient::GetInstance()->ResetForTests();
    SetUiHooks({});
    SetUrlOpener(nullptr);
    SetLinkConfiguration({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("MainMenuTest");
  }

  // The main menu's entry pushed and shown, then a frame.
  // The main menu's entry pushed and shown, then frames until its first logic update ran.
  Q7_MainMenuScreen* OpenMainMenu() {
    Q7_MainMenuScreen::ScreenStackPush();
    for (int i = 0; i < 5 && MainMenu() && !MainMenu()->HasPlayedLogoSound(); ++i) ui.Frame();
    return MainMenu();
  }
  Q7_MainMenuScreen* MainMenu() const { return dynamic_cast<Q7_MainMenuScreen*>(w.frontEnd->GetCurrentScreen()); }
  Q7_PlayScreen* PlayMenu() const { return dynamic_cast<Q7_PlayScreen*>(w.frontEnd->GetCurrentScreen()); }
  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  WindowInfo Find(const char* name) const {
    BaseScreen* s = Current();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  // A key of the front end (0 up, 1 down, 2 right, 3 left, 4 select), then frames.
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }

  World& w;
  UiWorld ui;
  CommonGameData data;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
};

void WriteSeedFile(uint32_t seed) { ASSERT_TRUE(SaveData::WriteFile(&seed, 4, SaveData::kSeedFileName)); }

// ---- Layout and navigation ---------------------------------------------------------------------

TEST(MainMenuLayout, EdgesAndControlsLieWhereTheLayoutPutsThemOnTheSmallDisplay) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    ASSERT_TRUE(m.loaded);
    // The network icon out (no connection), as "NetButtonGuideRight" stands among the
    // standard edges; the logo's left edge rests on it.
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    g_Reach = TransportReach::kUnreachable;
    ASSERT_TRUE(m.OpenMainMenu());
    m.ui.Frames(40);
    g_Reach = TransportReach::kNoTransport;
    const struct {
      const char* name;
      float at;
    } edges[] = {
        {"MainMenuLogo_Top", 143.1f},       {"MainMenuLogo_Bottom", 54.06f},   {"MainMenuLogo_Left", -160.28f},
        {"MainMenuLogo_Right", 160.28f},    {"IconisedButtons_Bottom", -151.83f}, {"IconisedButtons_Top", -111.2f},
        {"OptionButton_Left", -231.83f},    {"OptionButton_Right", -191.2f},   {"ShopButton_Left", -184.03f},
        {"ShopButton_Right", -143.4f},      {"HowToPlayButton_Left", -136.23f}, {"HowToPlayButton_Right", -95.6f},
        {"MoreGamesButton_Left", -88.43f},  {"MoreGamesButton_Right", -37.64f}, {"TextButton_Left", 38.84f},
        {"TextButton_Right", 229.44f},      {"LocalButton_Top", -1.59f},       {"LocalButton_Bottom", -38.16f},
        {"OnlineButton_Top", -52.47f},      {"OnlineButton_Bottom", -89.04f},  {"KitButton_Top", -103.35f},
        {"KitButton_Bottom", -139.92f},     {"FlagButton_Left", -231.83f},     {"FlagButton_Right", -191.2f},
        {"FlagButton_Bottom", -41.95f},     {"FlagButton_Top", 39.31f},
    };
    for (const auto& e : edges) {
      bool found = false;
      EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition(e.name, &found), e.at, 0.01f) << e.name;
      EXPECT_TRUE(found) << e.name;
    }
    // Every control in the rectangle of its edges; a missing one fails here.
    const struct {
      const char* name;
      float left, right, top, bottom;
    } controls[] = {
        {"Logo", -160.28f, 160.28f, 143.1f, 54.06f},
        {"OptionsButton", -231.83f, -191.2f, -111.2f, -151.83f},
        {"ShopButton", -184.03f, -143.4f, -111.2f, -151.83f},
        {"HowToPlayButton", -136.23f, -95.6f, -111.2f, -151.83f},
        {"MoreGamesButton", -88.43f, -37.64f, -111.2f, -151.83f},
        {"LocalButton", 38.84f, 229.44f, -1.59f, -38.16f},
        {"OnlineButton", 38.84f, 229.44f, -52.47f, -89.04f},
        {"KitButton", 38.84f, 229.44f, -103.35f, -139.92f},
        {"FlagButton", -231.83f, -191.2f, 39.31f, -41.95f},
    };
    for (const auto& c : controls) {
      const WindowInfo info = m.Find(c.name);
      ASSERT_TRUE(info.window) << c.name;
      EXPECT_NEAR(info.left, c.left, 0.02f) << c.name;
      EXPECT_NEAR(info.right, c.right, 0.02f) << c.name;
      EXPECT_NEAR(info.top, c.top, 0.02f) << c.name;
      EXPECT_NEAR(info.bottom, c.bottom, 0.02f) << c.name;
    }
    EXPECT_TRUE(m.Find("ShopButton").disabled);
    EXPECT_TRUE(m.Find("OnlineButton").disabled);
    EXPECT_FALSE(m.Find("LocalButton").disabled);
    Q7_Logo* logo = m.MainMenu()->GetLogo();
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->PlaysIntro());
  });
}

TEST(MainMenuNavigation, StartsOnLocalAndSkipsTheDisabledOnlineButton) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    ASSERT_TRUE(m.OpenMainMenu());
    m.ui.Frames(2);
    EXPECT_EQ(m.Focus(), "LocalButton");
    m.Key(1);  // down: Online is disabled, so Kit
    EXPECT_EQ(m.Focus(), "KitButton");
    m.Key(0);  // up from Kit: Local
    EXPECT_EQ(m.Focus(), "LocalButton");
    m.Key(3);  // left from Local: the flag
    EXPECT_EQ(m.Focus(), "FlagButton");
    m.Key(1);
    EXPECT_EQ(m.Focus(), "OptionsButton");
    m.Key(2);  // right: Shop is disabled too, so nothing moves past it
    EXPECT_EQ(m.Focus(), "OptionsButton");
  });
}

// ---- Local -------------------------------------------------------------------------------------

TEST(MainMenuLocal, WithoutASuspendedMatchOpensThePlayMenuAndTheAdvertWhenOneIsDue) {
  for (const bool advert : {false, true}) {
    SCOPED_TRACE(advert ? "advert due" : "no advert");
    WithFrontEnd([&](World& w) {
      Menus m(w);
      JovAdServerClient* client = JovAdServerClient::GetInstance();
      client->ResetForTests();
      if (advert) {
        JovAdRecord record;
        record.SetLocation(JovAdServerClient::kLocationMainMenu);
        record.SetTexts("An advert", "OK", "", "", "", "", "Test");
        client->SetAdvertForTests(record, false);
        SaveDictionaryStore::GetInstance()->SetDouble(JovAdServerClient::kLastShownKey, 0, false);
      }
      ASSERT_TRUE(m.OpenMainMenu());
      m.Key(4);
      std::vector<std::string> expected = {"Q7_MainMenuScreen", "Q7_PlayScreen"};
      if (advert) expected.push_back("JovAdScreen");
      EXPECT_EQ(m.Stack(), expected);
      if (!advert) {
        EXPECT_TRUE(m.PlayMenu());
      }
      JovAdServerClient::GetInstance()->ResetForTests();
    });
  }
}

TEST(MainMenuLocal, ASuspendedMatchIsOfferedFirstYesResumesItNoDiscardsIt) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    WithFrontEnd([&](World& w) {
      Menus m(w);
      WriteSeedFile(1234);
      ASSERT_EQ(SaveData::ReadSeedFile(nullptr), 1234u);
      Q7_MainMenuScreen* menu = m.OpenMainMenu();
      ASSERT_TRUE(menu);
      VunksTest::LogCapture log;
      m.Key(4);
      EXPECT_EQ(log.Count("shown: \"Text.ConfirmContinue\" [FEText.Yes] [FEText.No] [-]"), 1u) << log.Text();
      EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
      menu->OnContinueAnswer(yes);
      m.ui.Frames(2);
      if (yes) {
        EXPECT_EQ(m.data.GetResumeFlag(), 1u);
        EXPECT_EQ(g_Requests, std::vector<uint32_t>{2});
        EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 1234u) << "the match is resumed from its files";
      } else {
        EXPECT_EQ(m.data.GetResumeFlag(), 0u);
        EXPECT_TRUE(g_Requests.empty());
        EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 0u);
        EXPECT_EQ(m.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_PlayScreen"}));
      }
    });
  }
}

TEST(MainMenuLocal, TheBackKeyOnTheContinuePromptAnswersNo) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    WriteSeedFile(77);
    ASSERT_TRUE(m.OpenMainMenu());
    m.Key(4);
    w.frontEnd->RequestBack();
    m.ui.Frames(4);
    EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 0u);
    EXPECT_EQ(m.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_PlayScreen"}));
  });
}

// ---- Online, Shop and the version query ----------------------------------------------------------

TEST(MainMenuOnline, OnlineAndShopFollowTheServersReachabilityOnTheTenthCall) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    g_Reach = TransportReach::kReachable;
    ASSERT_TRUE(m.OpenMainMenu());  // the creation's call and one logic update
    m.ui.Frames(7);  // eight updates: still disabled
    EXPECT_TRUE(m.Find("OnlineButton").disabled);
    EXPECT_TRUE(m.Find("ShopButton").disabled);
    m.ui.Frames(2);  // the ninth, then the next frame's graphic pass
    EXPECT_FALSE(m.Find("OnlineButton").disabled);
    EXPECT_FALSE(m.Find("ShopButton").disabled);
    g_Reach = TransportReach::kUnreachable;
    m.ui.Frames(11);
    EXPECT_TRUE(m.Find("OnlineButton").disabled);
    EXPECT_TRUE(m.Find("ShopButton").disabled);
    g_Reach = TransportReach::kNoTransport;
  });
  // Without a transport, and without a game server, they never become usable.
  for (const bool withServer : {true, false}) {
    WithFrontEnd([&](World& w) {
      Menus m(w);
      ZelPtr<ServerMan> server(withServer ? VunksTest::NewServerMan() : nullptr);
      g_Reach = withServer ? TransportReach::kNoTransport : TransportReach::kReachable;
      ASSERT_TRUE(m.OpenMainMenu());
      m.ui.Frames(40);
      EXPECT_TRUE(m.Find("OnlineButton").disabled) << withServer;
      EXPECT_TRUE(m.Find("ShopButton").disabled) << withServer;
      g_Reach = TransportReach::kNoTransport;
    });
  }
}

// A current-games entry of the web service's 25 fields for game id, whose player to move is
// toMove.
std::string CurrentGameEntryText(int32_t id, const char* toMove) {
  const std::string zero(1, '\0');
  const std::string other = "ffffffff-4567-89ef-0123-456789abcdef";
  return std::to_string(id) + "^0^1^0^" + ScriptedOnline::kTestGuid + "^" + other + "^1^" + toMove +
         "^2027-01-01 UTC^0^0^^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^0^0^0^^";
}

// The Online button blinks while the games list has shown a game newly on the player's turn:
// the lists come from the web service (scripted on the connection, read by the real parser), a
// game on the player's turn sets it, the same game again keeps it, and a list with none on the
// player's turn stops it; signing out stops it too.
TEST(MainMenuOnline, TheOnlineButtonBlinksWhileTheGamesListShowsAGameNewlyOnThePlayersTurn) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    ScriptedOnline::World online{true};
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    m.ui.SetFrameService(server.Get());
    ScriptedOnline::SignIn(*server);
    ClearKnownGames();
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    const std::string onTurn = CurrentGameEntryText(7, ScriptedOnline::kTestGuid);
    const std::string waiting = CurrentGameEntryText(7, "ffffffff-4567-89ef-0123-456789abcdef");
    const struct {
      const char* what;
      std::string reply;
      bool blinking;
    } fetches[] = {
        {"a game newly on the player's turn", onTurn + CurrentGameEntryText(8, ""), true},
        {"the same game again", onTurn, true},
        {"none on the player's turn", waiting, false},
        {"on the player's turn again", onTurn, true},
    };
    for (const auto& f : fetches) {
      SCOPED_TRACE(f.what);
      online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered(f.reply)));
      const size_t before = online.connector.AttemptCount();
      ASSERT_TRUE(server->RequestCurrentGames(ZelPtr<FrontEndCallback>()));
      const CurrentGamesList* list = nullptr;
      for (int i = 0; i < 60 && !server->GetCurrentGames(&list); ++i) m.ui.Frame();
      ASSERT_TRUE(list);
      EXPECT_EQ(online.connector.AttemptCount(), before + 1);
      EXPECT_EQ(online.Last().Param("type"), "current");
      m.ui.Frames(11);  // the menu looks at the flag every tenth update
      EXPECT_EQ(menu->GetOnlineButton()->IsBlinking(), f.blinking);
    }
    server->SignOut();
    m.ui.Frames(11);
    EXPECT_FALSE(menu->GetOnlineButton()->IsBlinking());
    m.ui.SetFrameService(nullptr);
  });
  ClearKnownGames();
}

// Runs the online services' pump and the front end until the menu's version query has ended
// (bounded).
void EndVersionQuery(Menus& m, Q7_MainMenuScreen* menu) {
  for (int i = 0; i < 8 && menu->IsVersionQueryPending(); ++i) {
    UpdateServerRequests();
    m.ui.Frames(1);
  }
  EXPECT_FALSE(menu->IsVersionQueryPending());
  m.ui.Frames(1);
}

// The way online has opened the sign-in for the online games in gate mode over the
// asynchronous-games screen; closing it without an account goes past that screen to a new main
// menu.
void ExpectSignInAndBackToTheMenu(Menus& m) {
  EXPECT_EQ(m.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_AsyncScreen", "Q7_AccountLoginScreen2"}));
  auto* login = dynamic_cast<Q7_AccountLoginScreen2*>(m.Current());
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->GetGateMode());
  login->OnClose();
  m.ui.Frames(2);
  EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_TRUE(m.MainMenu());
}

// The version query goes to the web service; offline it ends as a failure once the request pool
// has run (the online services' update), with no update looks; a newer version's answer gives them.
TEST(MainMenuOnline, TheEntryQueryThatFailsGivesNoUpdateLooksAndANewerVersionGivesThem) {
  WithFrontEnd([&](World& w) {
    Menus m(w);
    ScriptedReachability offline;
    offline.Report(false);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->IsVersionQueryPending());
    EndVersionQuery(m, menu);
    EXPECT_EQ(menu->GetShopButton()->GetFrame(), 0u);
    EXPECT_EQ(menu->GetOnlineButton()->GetIconGraphicId(), 152);
    menu->OnNewVersionAvailable();
    EXPECT_EQ(menu->GetShopButton()->GetFrame(), 1u);
    EXPECT_EQ(menu->GetOnlineButton()->GetIconGraphicId(), 374);
  });
}

// A press of Online asks the version first; a failed query opens nothing and leaves no query
// waiting, and the way on (an up-to-date answer's GoOnline) opens the sign-in for the online
// games.
TEST(MainMenuOnline, APressWhoseVersionQueryFailsOpensNothingAndGoingOnOpensTheSignIn) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    ScriptedReachability offline;
    offline.Report(false);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    EndVersionQuery(m, menu);
    menu->OnOnlinePressed();
    EXPECT_TRUE(menu->IsVersionQueryPending());
    EndVersionQuery(m, menu);
    EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
    menu->GoOnline();
    m.ui.Frames(3);
    ASSERT_NO_FATAL_FAILURE(ExpectSignInAndBackToTheMenu(m));
  });
}

// The version query asks the web service (its reply scripted on the connection, read by the
// real parser) as the menu opens: only a version newer than the program's gives the update
// looks; the program's own, a failed request and an empty version give none.
TEST(MainMenuOnline, TheEntryQueryAsksTheServiceAndOnlyANewerVersionGivesTheUpdateLooks) {
  const struct {
    const char* what;
    ScriptedReply reply;
    bool newer;
  } cases[] = {
      {"up to date", ScriptedReply::Text("1.0"), false},
      {"newer", ScriptedReply::Text("1.10"), true},
      {"a failed request", ScriptedReply::Failure(), false},
      {"an empty version", ScriptedReply::Text(""), false},
  };
  ASSERT_STREQ(GetBundleVersion(), "1.0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&](World& w) {
      Menus m(w);
      ScriptedOnline::World online{true};
      online.connector.SetDefault(c.reply);
      ZelPtr<ServerMan> server(VunksTest::NewServerMan());
      m.ui.SetFrameService(server.Get());
      Q7_MainMenuScreen* menu = m.OpenMainMenu();
      ASSERT_TRUE(menu);
      for (int i = 0; i < 60 && menu->IsVersionQueryPending(); ++i) m.ui.Frame();
      EXPECT_FALSE(menu->IsVersionQueryPending());
      m.ui.Frames(2);
      ASSERT_FALSE(online.Sent().empty());
      EXPECT_EQ(online.Sent()[0].endpoint, "version_osx");
      EXPECT_EQ(menu->GetShopButton()->GetFrame(), c.newer ? 1u : 0u);
      EXPECT_EQ(menu->GetOnlineButton()->GetIconGraphicId(), c.newer ? 374 : 152);
      m.ui.SetFrameService(nullptr);
    });
  }
}

// A press of Online asks the version first: a failed query opens nothing and leaves no query
// waiting; an up-to-date answer goes on to the sign-in for the online games.
TEST(MainMenuOnline, APressWhoseVersionQueryFailsOpensNothingAndAnUpToDateOneOpensTheSignIn) {
  for (const bool upToDate : {false, true}) {
    SCOPED_TRACE(upToDate ? "up to date" : "failed");
    WithFrontEnd([&](World& w) {
      Menus m(w);
      ScriptedOnline::World online{true};
      online.connector.SetDefault(upToDate ? ScriptedReply::Text("1.0") : ScriptedReply::Failure());
      ZelPtr<ServerMan> server(VunksTest::NewServerMan());
      m.ui.SetFrameService(server.Get());
      Q7_MainMenuScreen* menu = m.OpenMainMenu();
      ASSERT_TRUE(menu);
      for (int i = 0; i < 60 && menu->IsVersionQueryPending(); ++i) m.ui.Frame();
      const size_t before = online.Sent().size();
      menu->OnOnlinePressed();
      EXPECT_TRUE(menu->IsVersionQueryPending());
      // The answer's way on replaces the menu: it is read only while it is the current screen.
      for (int i = 0; i < 60 && m.MainMenu() == menu && menu->IsVersionQueryPending(); ++i) m.ui.Frame();
      EXPECT_GT(online.Sent().size(), before) << "the press asked the service";
      m.ui.Frames(3);
      if (!upToDate) {
        ASSERT_EQ(m.MainMenu(), menu);
        EXPECT_FALSE(menu->IsVersionQueryPending());
        EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
        menu->GoOnline();
        m.ui.Frames(3);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectSignInAndBackToTheMenu(m));
      m.ui.SetFrameService(nullptr);
    });
  }
}

TEST(MainMenuOnline, GoOnlineByTheLoginState) {
  const struct {
    int32_t state;
    bool account;
    std::vector<std::string> stack;
  } cases[] = {
      // Signed in: the games screen opens over the menu.
      {11, true, {"Q7_MainMenuScreen", "Q7_AsyncScreen"}},
      {0, false, {"Q7_MainMenuScreen", "Q7_AsyncScreen", "Q7_AccountLoginScreen2"}},
      {11, false, {"Q7_MainMenuScreen", "Q7_AsyncScreen", "Q7_AccountLoginScreen2"}},
      {1, false, {"Q7_MainMenuScreen"}},
      {3, false, {"Q7_MainMenuScreen"}},
      {10, false, {"Q7_MainMenuScreen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    WithFrontEnd([&](World& w) {
      Menus m(w);
      FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Q7_AsyncScreen::StaticClass());
      ZelPtr<ServerMan> server(VunksTest::NewServerMan());
      server->SetLoginState(c.state);
      GetChannelAccount().Valid = c.account ? 1 : 0;
      Q7_MainMenuScreen* menu = m.OpenMainMenu();
      ASSERT_TRUE(menu);
      menu->GoOnline();
      m.ui.Frames(2);
      EXPECT_EQ(m.Stack(), c.stack);
    });
  }
  // With the quit confirmation up, a late up-to-date answer (its GoOnline) opens nothing.
  WithFrontEnd([](World& w) {
    Menus m(w);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    m.ui.Frames(2);
    menu->OnShopPressed();
    w.frontEnd->RequestBack();  // no back handler: the exit prompt
    m.ui.Frames(2);
    ASSERT_TRUE(w.frontEnd->IsPromptOpen());
    menu->GoOnline();
    m.ui.Frames(3);
    EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
  });
}

TEST(VersionCompare, ComponentsAreComparedAsIntegers) {
  const struct {
    const char* server;
    const char* bundle;
    AppVersionAnswer answer;
  } cases[] = {
      {"1.10", "1.9", AppVersionAnswer::kNewer},     {"1.9", "1.10", AppVersionAnswer::kUpToDate},
      {"1.2", "1.2.0", AppVersionAnswer::kUpToDate}, {"1.2.1", "1.2", AppVersionAnswer::kNewer},
      {"2", "1.99", AppVersionAnswer::kNewer},       {"1.0", "1.0", AppVersionAnswer::kUpToDate},
      {"1.x", "1.0", AppVersionAnswer::kFailed},     {"", "1.0", AppVersionAnswer::kFailed},
      {"1..2", "1.0", AppVersionAnswer::kFailed},    {"1.2.", "1.0", AppVersionAnswer::kFailed},
      {" 1.2", "1.0", AppVersionAnswer::kFailed},    {"-1", "1.0", AppVersionAnswer::kFailed},
      {"1.9999999999", "1.0", AppVersionAnswer::kFailed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareAppVersions(c.server, c.bundle), c.answer) << c.server << " against " << c.bundle;
  EXPECT_EQ(CompareAppVersions(nullptr, "1.0"), AppVersionAnswer::kFailed);
}

TEST(VersionCompare, WithoutAServerTheQueryFailsAtOnceAndWithOneItWaitsForItsAnswerRunningOnlyItsFailedCallback) {
  WithFrontEnd([](World& w) {
    FrontEndTest::Recorder r;
    const auto zero = [&] {
      return GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &r);
    };
    {
      RequestAppVersionHelper query;
      query.Request({}, {}, zero());
      EXPECT_FALSE(query.IsPending());
    }
    w.tasks->LogicUpdate(20);
    EXPECT_EQ(r.calls, std::vector<std::string>{"zero"});
    // With the online services the query waits for the web service's answer; a query that goes
    // before it runs none of its callbacks, then or later.
    ScriptedReachability offline;
    offline.Report(false);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    FrontEndTest::Recorder other;
    const auto never = [&] {
      return GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &other);
    };
    {
      RequestAppVersionHelper query;
      query.Request(never(), never(), never());
      EXPECT_TRUE(query.IsPending());
    }
    for (int i = 0; i < 4; ++i) {
      UpdateServerRequests();
      w.tasks->LogicUpdate(40 + 20 * i);
    }
    EXPECT_EQ(r.calls, std::vector<std::string>{"zero"});
    EXPECT_TRUE(other.calls.empty());
    // Offline, a query that waits for its answer fails.
    {
      RequestAppVersionHelper query;
      query.Request(never(), never(), zero());
      for (int i = 0; i < 4 && query.IsPending(); ++i) {
        UpdateServerRequests();
        w.tasks->LogicUpdate(200 + 20 * i);
      }
      EXPECT_FALSE(query.IsPending());
      w.tasks->LogicUpdate(300);
    }
    EXPECT_EQ(r.calls, (std::vector<std::string>{"zero", "zero"}));
    EXPECT_TRUE(other.calls.empty());
  });
}

// ---- First run, settings keys and demo mode -------------------------------------------------------

TEST(MainMenuFirstRun, TheCreateTeamPromptComesOnceAndEitherAnswerEndsTheFirstRun) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    WithFrontEnd([&](World& w) {
      Menus m(w, false);
      SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
      VunksTest::LogCapture log;
      Q7_MainMenuScreen* menu = m.OpenMainMenu();
      ASSERT_TRUE(menu);
      EXPECT_EQ(log.Count("shown: \"FEText.DoYouWantToCreateTeam\" [FEText.Yes] [FEText.No] [-]"), 1u) << log.Text();
      EXPECT_TRUE(LocalNotifications::HasPending()) << "the hub was never opened";
      if (yes)
        menu->OnCreateTeamYes();
      else
        w.frontEnd->RequestBack();  // the back key answers No
      m.ui.Frames(3);
      EXPECT_TRUE(store->GetBool(0, Q7_MainMenuScreen::kFirstRunKey));
      if (yes) {
        EXPECT_TRUE(IsTeamCreationRequested());
        EXPECT_EQ(m.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_TeamSettingsScreen"}));
      }
      w.frontEnd->ClearScreenStack();
      log.Clear();
      ASSERT_TRUE(m.OpenMainMenu());
      EXPECT_EQ(log.Count("FEText.DoYouWantToCreateTeam"), 0u) << log.Text();
    });
  }
}

// The title's road: the main menu is shown and the sign-in screen at once over it. The question
// waits for the menu that is the current screen, and is asked there once.
TEST(MainMenuFirstRun, TheQuestionWaitsPastTheSignInScreenAndIsAskedOnceOnTheCurrentMenu) {
  WithFrontEnd([](World& w) {
    Menus m(w, false);
    VunksTest::LogCapture log;
    w.frontEnd->ClearScreenStack();
    w.frontEnd->PushAndShowScreen("Q7_MainMenuScreen", CLSID_Q7_MainMenuScreen);
    Q7_AccountLoginScreen2::ScreenStackPush();
    m.ui.Frames(5);
    ASSERT_TRUE(dynamic_cast<Q7_AccountLoginScreen2*>(m.Current()));
    EXPECT_EQ(log.Count("FEText.DoYouWantToCreateTeam"), 0u) << log.Text();
    w.frontEnd->RequestBack();  // the player leaves the sign-in screen
    m.ui.Frames(5);
    Q7_MainMenuScreen* menu = m.MainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->IsAnyPanelActive());
    m.ui.Frames(20);
    EXPECT_EQ(log.Count("shown: \"FEText.DoYouWantToCreateTeam\" [FEText.Yes] [FEText.No] [-]"), 1u) << log.Text();
    EXPECT_EQ(log.Count("not the current one"), 0u) << log.Text();
  });
}

TEST(MainMenuFirstRun, ANewVersionDiscardsTheSuspendedMatchOnceAndDemoModeLastsTheVisit) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    WriteSeedFile(55);
    const std::string key = std::string("alreadyDel") + GetBundleVersion();
    SaveDictionaryStore::GetInstance()->SetBool(0, key.c_str(), false, false);  // a new version
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 0u);
    EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(0, key.c_str()));
    EXPECT_TRUE(m.data.GetDemoMode());
    WriteSeedFile(56);
    m.OpenMainMenu();  // a second visit: the match is kept
    EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 56u);
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_FALSE(m.data.GetDemoMode());
  });
}

// ---- Controllers -----------------------------------------------------------------------------------

using VunksTest::ScriptedControllers;

std::vector<uint32_t> StoredMethods(const CommonGameData& data) {
  std::vector<uint32_t> methods;
  for (uint32_t pad = 0; pad < 4; ++pad) methods.push_back(data.GetStoredInputMethod(pad));
  return methods;
}

TEST(MainMenuControllers, TheHighestConnectedControllerIsEveryPadsOnceARun) {
  WithFrontEnd([](World& w) {
    ScriptedControllers controllers;
    controllers.connected[0] = controllers.connected[3] = true;  // methods 2 and 5
    ExternalControllerInterface::SetInstance(&controllers);
    ExternalPads::GetInstance()->Update(1000);
    Menus m(w);
    ASSERT_TRUE(m.OpenMainMenu());
    EXPECT_EQ(StoredMethods(m.data), (std::vector<uint32_t>{5, 5, 5, 5}));
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetUInt(0, "eInputMethod3"), 5u);
    // A later visit of the run changes nothing, whatever is connected then.
    controllers.connected[3] = false;
    controllers.connected[4] = true;  // method 6
    ExternalPads::GetInstance()->Update(1020);
    ASSERT_TRUE(m.OpenMainMenu());
    EXPECT_EQ(StoredMethods(m.data), (std::vector<uint32_t>{5, 5, 5, 5}));
    ExternalControllerInterface::SetInstance(nullptr);
  });
  // A pad already above keyboard and mouse: nothing is done.
  WithFrontEnd([](World& w) {
    ScriptedControllers controllers;
    controllers.connected[3] = true;
    ExternalControllerInterface::SetInstance(&controllers);
    ExternalPads::GetInstance()->Update(1000);
    Menus m(w);
    const std::vector<uint32_t> before = StoredMethods(m.data);
    CommonGameData::SetInputMethodOverrideForTests(2, 3);
    ASSERT_TRUE(m.OpenMainMenu());
    EXPECT_EQ(StoredMethods(m.data), before);
    CommonGameData::ResetInputMethodOverrides();
    ExternalControllerInterface::SetInstance(nullptr);
  });
}

// ---- Flag, logo and sparkle ------------------------------------------------------------------------

TEST(MainMenuFlag, TheFlagStepsThroughTheCountriesAndTheLogoAndPictureFollow) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    m.data.SetPlayerCountry(20);
    Q7_MainMenuScreen* menu = m.OpenMainMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetLogo()->GetCountry(), 20);
    EXPECT_EQ(std::string(menu->GetFlagTexturePath().c_str()), CommonGameData::GetFlagTextureName(20));
    menu->OnFlagPressed();
    EXPECT_EQ(m.data.GetPlayerCountry(true), 0u);
    EXPECT_EQ(menu->GetLogo()->GetCountry(), 0);
    EXPECT_EQ(std::string(menu->GetFlagTexturePath().c_str()), CommonGameData::GetFlagTextureName(0));
    // Cleared now, the picture is asked for again by the next logic update.
    EXPECT_TRUE(menu->GetFlagImage()->GetImagePath().IsEmpty());
    menu->OnFlagPressed();
    EXPECT_EQ(m.data.GetPlayerCountry(true), 1u);
    EXPECT_EQ(std::string(menu->GetLogo()->GetTexturePath().c_str()).find("Duzuz3_Three_British.tga") !=
                  std::string::npos,
              true);
  });
}

TEST(MainMenuFlag, TheSparkleFirstShowsAfterItsPeriodThenRepeats) {
  for (const uint32_t country : {0u, 5u}) {
    SCOPED_TRACE(country);
    WithFrontEnd([&](World& w) {
      Menus m(w);
      m.data.SetPlayerCountry(country);
      Q7_MainMenuScreen* menu = m.OpenMainMenu();  // one update
      ASSERT_TRUE(menu);
      const int period = country ? 300 : 150;  // updates of 20 ms; the first has run
      EXPECT_EQ(menu->GetSparkleTimer(), 20.0f);
      m.ui.Frames(period - 2);
      EXPECT_FALSE(m.Find("Effect").visible);
      m.ui.Frame();
      EXPECT_EQ(menu->GetSparkleTimer(), 0.0f) << "the period's update";
      m.ui.Frame();
      EXPECT_TRUE(m.Find("Effect").visible);
      m.ui.Frames(period - 1);
      EXPECT_EQ(menu->GetSparkleTimer(), 0.0f) << "restarted at the period";
    });
  }
}

TEST(MainMenuSound, TheLogoSoundPlaysOnTheFirstUpdateOfEachMenu) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    Q7_MainMenuScreen::ScreenStackPush();
    Q7_MainMenuScreen* menu = m.MainMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->HasPlayedLogoSound());
    m.ui.Frame();
    EXPECT_TRUE(menu->HasPlayedLogoSound());
    EXPECT_EQ(JovAdServerClient::GetInstance()->GetRequestLocation(), JovAdServerClient::kLocationMainMenu);
  });
}

// ---- More games and Kit ----------------------------------------------------------------------------

TEST(MainMenuMoreGames, TheBadgeFollowsTheLanguageAndAPressOpensTheStorePageOnce) {
  const struct {
    uint32_t language;
    int32_t graphic;
  } badges[] = {{0, 20}, {1, 21}, {2, 24}, {3, 23}, {4, 22}, {9, 20}};
  for (const auto& b : badges) EXPECT_EQ(Q7_MainMenuScreen::MoreGamesGraphicFor(b.language), b.graphic) << b.language;
  WithFrontEnd([](World& w) {
    Menus m(w);
    ConfigureLinksFromText("/StorePageURL:https://store.vunks.test/games\r\n/LinkHosts:vunks.test\r\n");
    g_Opened.clear();
    SetUrlOpener(&RecordOpen);
    ASSERT_TRUE(m.OpenMainMenu());
    EXPECT_EQ(m.MainMenu()->GetMoreGamesButton()->GetFrames(), std::vector<int32_t>{20});
    EXPECT_TRUE(m.ui.Click(m.Current()->GetRootWindow(), "MoreGamesButton"));
    EXPECT_EQ(g_Opened, std::vector<std::string>{"https://store.vunks.test/games"});
  });
}

template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// Kit opens the team editor for a player with a team of their own, and otherwise asks them to
// make one. A default team, or one the computer plays, is not the player's own.
TEST(MainMenuKit, OpensTheTeamEditorForAPlayersOwnTeamAndOtherwiseAsksToMakeOne) {
  const struct {
    const char* what;
    bool defaultTeam;
    uint32_t control;
    bool own;
  } cases[] = {{"no team at all", true, 0, false},
               {"a default team", true, 0, false},
               {"a team the computer plays", false, 1, false},
               {"a team of the player's own", false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c, &cases](World& w) {
      Menus m(w);
      ZelPtr<SaveGameData> save = MakeData<SaveGameData>();
      ASSERT_TRUE(save);
      if (&c != &cases[0]) {
        ZelPtr<TeamData> team = MakeData<TeamData>();
        ASSERT_TRUE(team);
        team->SetDefaultTeam(c.defaultTeam);
        team->SetControl(c.control);
        ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
      }
      m.data.SetSaveGameData(save.Get());
      ASSERT_EQ(m.data.HasUserTeam(), c.own);
      ASSERT_TRUE(m.OpenMainMenu());
      VunksTest::LogCapture log;
      EXPECT_TRUE(m.ui.Click(m.Current()->GetRootWindow(), "KitButton"));
      m.ui.Frames(3);
      EXPECT_EQ(log.Count("shown: \"FEText.CreateUserTeamNow\""), c.own ? 0u : 1u) << log.Text();
      EXPECT_EQ(m.Stack(), c.own ? (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_TeamSettingsScreen"})
                                 : std::vector<std::string>{"Q7_MainMenuScreen"});
      m.data.SetSaveGameData(nullptr);
    });
  }
}

// ---- The play menu ---------------------------------------------------------------------------------

TEST(PlayMenu, FiveRowsInOrderWithTheirIconsAndTheFocusOnTheGrid) {
  WithFrontEnd([](World& w) {
    Menus m(w);
    Q7_PlayScreen::ScreenStackPush();
    m.ui.Frames(3);
    Q7_PlayScreen* menu = m.PlayMenu();
    ASSERT_TRUE(menu);
    GridList* grid = menu->GetRightPanel();
    ASSERT_TRUE(grid);
    const struct {
      const char* text;
      int32_t icon;
    } rows[] = {{"Menu.Option.Campaign", 268},
                {"Menu.Option.Practice", 269},
                {"FEText.FiringRange", 335},
                {"Menu.Option.BodyCount", 267},
                {"Menu.Option.Hotseat", 270}};
    ASSERT_EQ(grid->GetItemCount(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
      auto* cell = dynamic_cast<Q7_IconTextGridItem*>(grid->GetItem(i));
      ASSERT_TRUE(cell) << i;
      EXPECT_EQ(std::string(cell->GetName().c_str()), "Option" + std::to_string(i));
      EXPECT_EQ(std::string(cell->GetText().c_str()), rows[i].text);
      EXPECT_EQ(cell->GetIconGraphicId(), rows[i].icon);
      EXPECT_EQ(cell->GetBoxStyle(), 6);
    }
    EXPECT_EQ(m.Focus(), "GnrcScrnRightPanel");
    const struct {
      uint32_t key;
      const char* from;
      const char* to;
    } moves[] = {{0, "BackButton", "NotificationButton"}, {2, "BackButton", "GnrcScrnRightPanel"},
                 {2, "NotificationButton", "GnrcScrnRightPanel"}, {3, "GnrcScrnRightPanel", "NotificationButton"},
                 {1, "NotificationButton", "BackButton"}};
    for (const auto& mv : moves) {
      ControlNavigationMap& nav = menu->GetNavigation();
      nav.SetSelected(mv.from);
      m.ui.Frame();
      ASSERT_EQ(m.Focus(), mv.from);
      m.Key(mv.key);
      EXPECT_EQ(m.Focus(), mv.to) << mv.from;
    }
  });
}

TEST(PlayMenu, EachRowTakesItsRoad) {
  const struct {
    void (Q7_PlayScreen::*press)();
    std::vector<uint32_t> requests;
    std::vector<std::string> stack;
    int32_t advertLocation;
  } cases[] = {
      {&Q7_PlayScreen::OnCampaign, {}, {"Q7_PlayScreen", "Q7_CampaignScreen"}, JovAdServerClient::kNoLocation},
      {&Q7_PlayScreen::OnFiringRange, {2}, {"Q7_PlayScreen"}, JovAdServerClient::kNoLocation},
      {&Q7_PlayScreen::OnBodyCount, {}, {"Q7_PlayScreen", "Q7_BodyCountScreen"}, JovAdServerClient::kNoLocation},
      {&Q7_PlayScreen::OnHotseat, {}, {"Q7_PlayScreen", "Q7_HotSeatScreen"}, 5},
      {&Q7_PlayScreen::OnPractice, {2}, {"Q7_PlayScreen"}, JovAdServerClient::kNoLocation},
  };
  for (const auto& c : cases) {
    WithFrontEnd([&](World& w) {
      Menus m(w);
      Q7_PlayScreen::ScreenStackPush();
      m.ui.Frame();
      Q7_PlayScreen* menu = m.PlayMenu();
      ASSERT_TRUE(menu);
      (menu->*c.press)();
      m.ui.Frames(2);
      EXPECT_EQ(g_Requests, c.requests);
      EXPECT_EQ(m.Stack(), c.stack);
      EXPECT_EQ(JovAdServerClient::GetInstance()->GetRequestLocation(), c.advertLocation);
    });
  }
  // Back returns to a new main menu.
  WithFrontEnd([](World& w) {
    Menus m(w);
    Q7_MainMenuScreen* first = m.OpenMainMenu();
    ASSERT_TRUE(first);
    m.Key(4);
    ASSERT_TRUE(m.PlayMenu());
    w.frontEnd->RequestBack();
    m.ui.Frames(3);
    EXPECT_TRUE(m.MainMenu());
    EXPECT_EQ(m.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
  });
}

}  // namespace
