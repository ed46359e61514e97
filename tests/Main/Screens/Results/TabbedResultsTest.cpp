// The tabbed results screen on the front end's harness, pushed through its results entry with
// chosen statistics and callbacks: its frame's fractions on two displays, the tabs' pages, the
// command buttons and the navigation, the dimmer, the content of each kind of result, the coin
// counters and share buttons, the first-play keys and the friends' leaderboard (the web
// service's reply scripted on the connection when the test chooses, read by the real parser).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_XPbar.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XDataResourceManager.h"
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
using Stat = FrontendMan::Stat;
using Stats = std::vector<Stat>;
using Screen = Q7_NewPostRoundScreen;

// The instance comes from T's class object, not from new, and the cast goes down through
// XContainer, so T has to derive from XContainer. The returned ZelPtr holds the object for the
// caller.
template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// One row of a leaderboard reply.
struct Row {
  // Counted from zero, while the grid's rank starts at one: position 0 is shown as rank 1.
  int32_t position;
  std::string name;
  int32_t score;
};
// The payload of the web service's leaderboard reply: "code|rows in the board", then each row
// as "|position,name", a zero byte and the score, then "^".
std::string BoardReply(const std::vector<Row>& rows, int32_t boardRows = -1) {
  // A negative boardRows means "as many as the rows given". A larger number announces a board
  // bigger than the reply: two rows with 1000 start the payload with "0|1000".
  std::string text = "0|" + std::to_string(boardRows < 0 ? static_cast<int32_t>(rows.size()) : boardRows);
  for (const Row& r : rows) {
    text += "|" + std::to_string(r.position) + "," + r.name;
    // The zero byte is pushed as a character because text appended as a C string would end before
    // it. The payload therefore has to travel as a std::string with its length.
    text.push_back('\0');
    text += std::to_string(r.score);
  }
  return text + "^";
}
// Rows at the positions, named "P<position>", scores ten times the position's last three
// digits.
std::string Reply(std::initializer_list<int32_t> positions) {
  std::vector<Row> rows;
  // The remainder is taken before the multiplication: position 1002 gives 2 * 10 = 20, and
  // position 2 gives the name "P2" and the same score of 20.
  for (int32_t p : positions) rows.push_back({p, "P" + std::to_string(p), p % 1000 * 10});
  return BoardReply(rows);
}

// Records what a callback of the screen's buttons was queued with.
struct Recorder {
  void Hit() { ++hits; }
  // A count and not a flag, so that a test can tell a callback run once from one run twice.
  uint32_t hits = 0;
};

// The surroundings one results screen needs: classes, fonts, texts, saved data and a scripted web
// service. A test builds it inside WithFrontEnd, sets sign-in, saved values and callbacks, and
// only then calls Open(), which hands the statistics and callbacks over. The destructor takes back
// the pointers lent to longer-lived objects while the members behind them still exist.
struct Tabbed {
  explicit Tabbed(World& world, float width = 480, float height = 320) : w(world), ui(world, width, height) {
    // Each class is registered under its own id, so that an object created by that id is of the
    // class named here.
    for (ZelClass* cls : {Screen::StaticClass(), Q7_VunkControl::StaticClass(), Q7_CoinControl::StaticClass(),
                          Q7_ShareButton::StaticClass(), SaveGameData::StaticClass(), GameData::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    // The result is kept in a flag because a constructor cannot use the fatal ASSERT macros, which
    // return from the function. The bundle name has to match the one the destructor unloads.
    loaded = XrmTest::LoadDescriptors("TabbedResultsTest", {null.Get(), font.Get()}) == ZEL_OK;
    // The font manager is lent the address of a member, so the destructor has to take it back
    // before glyphs goes.
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    save = MakeData<SaveGameData>();
    // The common data gets a plain pointer here. The save member keeps the object for as long as
    // the test runs, and the destructor clears the pointer first.
    common.SetSaveGameData(save.Get());
    game = MakeData<GameData>();
    common.SetGameData(game.Get());
    // The first-play keys are saved: every case starts from no saved settings.
    (void)SaveDictionaryStore::GetInstance()->DeleteFiles();
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    const struct {
      const char *key, *text;
    } table[] = {{"FEText.GameOver", "Game over"},   {"FEText.TutorialComplete", "Well done"},
                 {"FEText.SOCIAL", "Social"},        {"FEText.MatchStats", "Stats"},
                 {"FEText.MatchResults", "Results"}, {"FEText.Quit", "Quit"}};
    // AddResource() reports failure with a negative number. The &= keeps the flag false after a
    // single failure, whatever the later texts return.
    for (const auto& t : table)
      textsAdded &= GetDataResourceManager()->AddResource(t.key, t.text, 79, XDataResourceManager::kFlagAllowChange) >= 0;
    ui.SetFrameService(server.Get());
  }
  ~Tabbed() {
    // Done first, and in the destructor's body: server is declared after ui and so is destroyed
    // before it, which would leave ui with a pointer to a service that is gone.
    ui.SetFrameService(nullptr);
    (void)SaveDictionaryStore::GetInstance()->DeleteFiles();
    common.SetGameData(nullptr);
    common.SetSaveGameData(nullptr);
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("TabbedResultsTest");
  }

  // The leaderboard requests the web service was sent, in order.
  std::vector<ScriptedOnline::Request> BoardRequests() const {
    // Both the endpoint and the operation have to match, so other traffic on the same connection
    // does not disturb the counts the tests expect.
    std::vector<ScriptedOnline::Request> out;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.endpoint == "leaderboards.php" && r.Param("op") == "get") out.push_back(r);
    return out;
  }
  // Answers the request waiting at the web service with that payload, enciphered, then frames;
  // false when none waited.
  bool AnswerBoard(const std::string& payload) {
    // A request may need some frames to reach the connection. The wait ends as soon as one is
    // pending and gives up after five frames, in which case the answer below finds nothing and the
    // function returns false.
    for (int i = 0; i < 5 && online.connector.Pending() == 0; ++i) ui.Frames(1);
    if (!online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered(payload)))) return false;
    // The reply is not taken in at once: these frames let it be read and passed on to the screen
    // before the caller looks at the grid.
    ui.Frames(3);
    return true;
  }
  // Every attempt of the waiting request fails, its retries too.
  void FailAll() {
    // Counts frames in a row with nothing waiting and stops at three. A retry that turns up after
    // one quiet frame sets the count back to zero and is failed as well. The limit of 60 frames
    // ends the loop even if retries never stop.
    for (int i = 0, quiet = 0; i < 60 && quiet < 3; ++i) {
      quiet = online.connector.Pending() == 0 ? quiet + 1 : 0;
      // The work is in the condition: it fails requests until none is waiting, so several pending
      // at once are dealt with in the same frame.
      while (online.connector.AnswerOldest(ScriptedReply::Failure())) {
      }
      ui.Frames(1);
    }
  }

  // The request channel's account valid and login state 11, or signed out.
  void SignIn(bool signedIn) {
    // Signed out is written out in full, account and login state both, so that a case does not
    // depend on what either held before.
    if (signedIn) {
      ScriptedOnline::SignIn(*server);
    } else {
      GetChannelAccount().Valid = 0;
      server->SetLoginState(0);
    }
  }

  // Passes next, retry and quit as they stand now, so a test that wants a callback sets it before
  // this call; unset ones go in as null. With frames at 0 the screen is returned before its first
  // update, which shows the starting amounts of the counters. The result is null if another kind
  // of screen is on show.
  Screen* Open(const Stats& stats, int frames = 2) {
    Screen::ScreenStackPush(stats, next, retry, quit);
    ui.Frames(frames);
    return Current();
  }
  // Null when there is no screen or when it is of another class. Tests use this to check that the
  // tabbed screen is gone or was never opened.
  Screen* Current() const { return dynamic_cast<Screen*>(w.frontEnd->GetCurrentScreen()); }
  // The search starts at the current screen's root window, so a name is looked up afresh on every
  // call and nothing is remembered from a screen that has closed.
  WindowInfo Find(const char* name) const {
    Screen* s = Current();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  // "(none)" stands for a window that is missing or is not a static text. That keeps it apart from
  // an existing window with an empty text, which gives "".
  std::string Text(const char* name) const {
    const auto* t = Q7_StaticText::Cast(Find(name).window);
    return t ? t->GetText().c_str() : "(none)";
  }
  // Turns a grid into strings that can be compared in one go. A text cell gives its text, a score
  // cell its name, rank, player and score, as in "User 1 P0 0", and another kind of cell gives
  // "?". A null grid gives an empty list, just like a grid without items.
  static std::vector<std::string> Cells(const GridList* grid) {
    std::vector<std::string> rows;
    for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
      BaseGridItem* cell = grid->GetItem(i);
      if (auto* text = dynamic_cast<TextButtonGridItem*>(cell))
        rows.emplace_back(text->GetText().c_str());
      else if (auto* score = Q7_PlayerScoreGridItem::Cast(cell))
        rows.push_back(std::string(cell->GetName().c_str()) + " " + std::to_string(score->GetRank()) + " " +
                       score->GetPlayerName().c_str() + " " + std::to_string(score->GetScore()));
      else
        rows.emplace_back("?");
    }
    return rows;
  }
  // A coin counter of the results page by name (the share buttons' own counters share it).
  static Q7_CoinControl* Counter(const Screen* s, const char* name) {
    // The first match in the list's order wins, which matters because the name is not unique. The
    // screen passed in must not be null.
    for (BaseWindow* w : s->GetResultsTabWindows())
      if (auto* c = Q7_CoinControl::Cast(w); c && std::strcmp(c->GetName().c_str(), name) == 0) return c;
    return nullptr;
  }
  // The kinds still in the screen's list, in order. A record the screen has used up is missing
  // here, which is how the tests tell handled records from those left over.
  static std::vector<uint32_t> Kinds(const Screen* s) {
    std::vector<uint32_t> kinds;
    for (const Stat& stat : s->GetStats()) kinds.push_back(stat.kind);
    return kinds;
  }

  World& w;
  UiWorld ui;
  // Declared before texts, so it is destroyed after the text manager has been released.
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
  // Set by the constructor and checked by the test that compares texts, since the constructor
  // cannot stop a test itself.
  bool textsAdded = true;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
  CommonGameData common;
  ZelPtr<SaveGameData> save;
  ZelPtr<GameData> game;
  // The web service on the scripted connection: each request waits for the test's answer.
  ScriptedOnline::World online;
  // Declared after online, so the service is released while the scripted connection it talks to
  // still exists.
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  // Stands before the callbacks, which hold its address, so it outlives the members that point to
  // it.
  Recorder recorder;
  // Null until a test sets them; a null callback is a case of its own for the screen.
  ZelPtr<FrontEndCallback> next, retry, quit;
};

// ---- The frame -----------------------------------------------------------------------------

TEST(TabbedResults, TheMarginsAreTakenFromTheScreenHeightOnBothAxes) {
  struct Case {
    float width, height, columnGap;
  };
  // The gaps follow from edges one point inside the display. For 640 by 480 the area is 638 by 478
  // and the margin 0.025 * 478 = 11.95. The column gap is 11.95 / (638 - 23.9) = 0.0194594 and the
  // row gap 11.95 / (478 - 23.9) = 0.0263158. The row gap is the same on both displays because its
  // margin and its length both come from the height.
  for (const Case& c : {Case{640, 480, 0.0194594f}, Case{1280, 720, 0.0144513f}}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(std::to_string(c.width));
      Tabbed t(world, c.width, c.height);
      ASSERT_TRUE(t.loaded);
      Screen* s = t.Open({});
      ASSERT_NE(s, nullptr);
      EXPECT_NEAR(s->GetRowGapFraction(), 0.0263158f, 1e-6f);
      EXPECT_NEAR(s->GetColumnGapFraction(), c.columnGap, 1e-6f);
      // Six rows with five gaps between them fill the height: (1 - 5 * 0.0263158) / 6 is about
      // 0.1447. The thirds below work the same way with two gaps.
      EXPECT_FLOAT_EQ(s->GetRowFraction(), (1.0f - 5.0f * s->GetRowGapFraction()) / 6.0f);
      EXPECT_FLOAT_EQ(s->GetThirdFraction(), (1.0f - 2.0f * s->GetColumnGapFraction()) / 3.0f);
      // The three tabs and the three buttons share the width in thirds with one gap between.
      const WindowInfo stats = t.Find("roundText"), social = t.Find("socialText");
      const WindowInfo retry = t.Find("retryButton"), quit = t.Find("quitButton");
      // The harness's standard edges stand one point inside the display.
      const float top = c.height / 2 - 1, right = c.width / 2 - 1, margin = 0.025f * 2 * top;
      // The origin is the middle of the display and y grows upwards. For 640 by 480 the right edge
      // is 319 and the margin 11.95, so the left tab starts at -307.05.
      EXPECT_NEAR(stats.left, -right + margin, 0.01f);
      EXPECT_NEAR(social.right, right - margin, 0.01f);
      EXPECT_NEAR(retry.left, stats.left, 0.01f);
      EXPECT_NEAR(quit.right, social.right, 0.01f);
      EXPECT_NEAR(stats.top, top - margin, 0.01f);
      EXPECT_NEAR(retry.bottom, -top + margin, 0.01f);
    });
  }
}

TEST(TabbedResults, TheResultsTabOpensAndEachTabShowsItsPage) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    // The records give each page something to show or hide: the campaign result with its time and
    // star grid, a plain line for the statistics grid, and a coin record with a reward of 5 and a
    // total starting at 0x14 = 20.
    Screen* s = t.Open({{"", 0x1005, 17}, {"TIME_01:02", 0, 4}, {"Plain", 0, 1}, {"", 0x0A140005, 8}});
    ASSERT_NE(s, nullptr);
    // A fatal ASSERT in here leaves only the lambda, not the test. It is there because an empty
    // list of windows would make the counter lookups below return null.
    auto expectResults = [&](bool shown) {
      ASSERT_FALSE(s->GetResultsTabWindows().empty());
      for (const char* name : {"LeftAreaTitle", "timerIcon", "timerText", "GridStar", "XPbar"})
        EXPECT_EQ(t.Find(name).visible, shown) << name;
      EXPECT_EQ(Tabbed::Counter(s, "CoinReward")->IsVisible(), shown);
      EXPECT_EQ(s->GetTotalCoins()->IsVisible(), shown);
    };
    EXPECT_EQ(s->GetCurrentTab(), Screen::kTabResults);
    expectResults(true);
    EXPECT_FALSE(t.Find("MatchStats").visible);
    EXPECT_FALSE(t.Find("SocialGrid").visible);
    EXPECT_TRUE(t.Find("Vunk1").visible);

    s->ShowStatsTab();
    EXPECT_EQ(s->GetCurrentTab(), Screen::kTabStatistics);
    expectResults(false);
    EXPECT_TRUE(t.Find("MatchStats").visible);
    EXPECT_FALSE(t.Find("SocialGrid").visible);
    EXPECT_TRUE(t.Find("Vunk1").visible) << "the preview is left as it was";

    s->ShowSocialTab();
    EXPECT_EQ(s->GetCurrentTab(), Screen::kTabSocial);
    expectResults(false);
    EXPECT_FALSE(t.Find("MatchStats").visible);
    EXPECT_TRUE(t.Find("SocialGrid").visible);

    // Comes back by way of another tab, so the results have to be shown again after being hidden
    // and the statistics hidden again.
    s->ShowStatsTab();
    s->ShowResultsTab();
    EXPECT_EQ(s->GetCurrentTab(), Screen::kTabResults);
    expectResults(true);
    EXPECT_FALSE(t.Find("MatchStats").visible);

    // The page operations leave the tab as it is.
    s->ShowStatsPage();
    // Page and tab are separate state: the statistics are on show while the current tab is still
    // the results.
    EXPECT_EQ(s->GetCurrentTab(), Screen::kTabResults);
    EXPECT_TRUE(t.Find("MatchStats").visible);
  });
}

TEST(TabbedResults, NextMissionNeedsItsRecordAndTheLastWinnersLookDressesThePreview) {
  struct Case {
    const char* what;
    Stats stats;
    // True when the statistics hold a record of kind 12, wherever it stands in the list.
    bool nextMission;
    uint32_t vunkClass;
    std::string hat, face;
    std::vector<uint32_t> left;
  };
  // A look is a record of kind 9: the top byte of its value is the class, the low part the hat and
  // its text the face. With two of them the last wins, so 0x03000002 gives class 3, hat 2 and
  // "Skin002", and nothing of 0x01000001 remains. Looks leave the list, while kinds 12 and 77
  // stay.
  const Case cases[] = {
      {"no records", {}, false, 0, GetHatName(0).c_str(), "", {}},
      {"a next-mission record last", {{"x", 0, 77}, {"", 0, 12}}, true, 0, GetHatName(0).c_str(), "", {77, 12}},
      {"two looks", {{"Skin001", 0x01000001, 9}, {"", 0, 12}, {"Skin002", 0x03000002, 9}}, true, 3,
       GetHatName(2).c_str(), "Skin002", {12}},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      Screen* s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(t.Find("NextMissionButton").visible);
      // The button is there in all cases; without the record it is disabled, not hidden.
      EXPECT_EQ(t.Find("NextMissionButton").disabled, !c.nextMission);
      Q7_VunkControl* vunk = s->GetVunkPreview();
      ASSERT_NE(vunk, nullptr);
      EXPECT_EQ(vunk->GetVunkClass(), c.vunkClass);
      EXPECT_EQ(vunk->GetAccessory(0).c_str(), c.hat);
      // The glasses stay at entry 0 in all cases: a look changes the class, the hat and the face
      // but not this slot.
      EXPECT_EQ(vunk->GetAccessory(1).c_str(), std::string(GetGlassesName(0).c_str()));
      EXPECT_EQ(vunk->GetAccessory(3).c_str(), c.face);
      EXPECT_EQ(Tabbed::Kinds(s), c.left);
      // Cloud saves are automatic: the lower row has the photo button and the preview only.
      EXPECT_EQ(t.Find("CloudSaveButton").window, nullptr);
    });
  }
}

TEST(TabbedResults, OpenedWithoutStatisticsOrCallbacksItShowsTheEmptyLookAndItsButtonsDoNothing) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    Screen* s = t.Open({});
    ASSERT_NE(s, nullptr);
    // The title that stands when no record brings a result with a title of its own.
    EXPECT_EQ(t.Text("LeftAreaTitle"), "Error");
    EXPECT_EQ(t.Text("roundText"), "Stats");
    EXPECT_EQ(t.Text("socialText"), "Social");
    EXPECT_TRUE(t.Find("NextMissionButton").disabled);
    EXPECT_TRUE(t.Find("socialText").disabled) << "no online services: nobody is signed in";
    // Focus on Quit, linked left to Retry and right to Next Mission, nothing up or down.
    const ControlNavigationMap& nav = s->GetNavigation();
    // The selection is kept by window name, so renaming one of these buttons breaks the links as
    // well as the lookups.
    EXPECT_STREQ(nav.GetSelected().c_str(), "quitButton");
    const structControlNavigation* quit = nav.GetEntry(nav.FindEntry("quitButton"));
    ASSERT_NE(quit, nullptr);
    ASSERT_EQ(quit->left.size(), 1u);
    ASSERT_EQ(quit->right.size(), 1u);
    EXPECT_STREQ(quit->left[0].c_str(), "retryButton");
    EXPECT_STREQ(quit->right[0].c_str(), "NextMissionButton");
    EXPECT_TRUE(quit->up.empty() && quit->down.empty());
    // Retry without its callback leaves the stack as it is.
    s->OnRetry();
    // Two frames give a queued change of the stack time to take effect, so the checks would notice
    // one.
    t.ui.Frames(2);
    EXPECT_EQ(world.frontEnd->GetScreenStackDepth(), 1u);
    EXPECT_EQ(t.Current(), s);
  });
}

TEST(TabbedResults, TheEndOfAMatchStillOpensThePlainResultsScreen) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    // The fixture does not register the plain screen, so this test does so before the results are
    // shown.
    FrontEndTest::ReplaceClass(CLSID_Q7_PostRoundScreen, Q7_PostRoundScreen::StaticClass());
    world.frontEnd->ShowResults({{"Won", 0, 3}});
    t.ui.Frames(2);
    EXPECT_NE(dynamic_cast<Q7_PostRoundScreen*>(world.frontEnd->GetCurrentScreen()), nullptr);
    // Current() looks for the tabbed class and gives null for the plain screen, even though a
    // screen is on show.
    EXPECT_EQ(t.Current(), nullptr);
  });
}

TEST(TabbedResults, RetryEmptiesTheStackAndQueuesItsCallback) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    // Made before Open(), which hands the callbacks to the screen.
    t.retry = GenericCallback::ZeroParam<Recorder>::Make(&Recorder::Hit, &t.recorder);
    Screen* s = t.Open({});
    ASSERT_NE(s, nullptr);
    s->OnRetry();
    // The stack is empty as soon as OnRetry() returns, but the callback is only queued under the
    // retry sender's name. It runs during the frames below, and once.
    EXPECT_EQ(world.frontEnd->GetScreenStackDepth(), 0u);
    EXPECT_TRUE(world.frontEnd->IsCallbackQueued(Screen::kRetrySender));
    t.ui.Frames(2);
    EXPECT_EQ(t.recorder.hits, 1u);
  });
}

TEST(TabbedResults, EveryUpdateFadesTheDimmerInAndTheCleanUpFadesItOut) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    ScreenGloomMan gloom;
    // Opened with no frames, so that the update called by hand below is the first to ask for a
    // fade.
    Screen* s = t.Open({}, 0);
    ASSERT_NE(s, nullptr);
    (void)s->LogicUpdate(20);
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
    // Puts the dimmer where a finished fade would leave it, with no request open and the state
    // faded in. Without clearing the request, the next check could not tell an old one from a new
    // one.
    gloom.RequestFade(ScreenGloomMan::kNoRequest);
    gloom.SetState(ScreenGloomMan::kFadedIn);
    (void)s->LogicUpdate(40);
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kNoRequest) << "already faded in";
    // Destroying the screen runs its clean-up at once, so the fade-out is requested without a
    // frame in between.
    world.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
  });
}

// ---- The content of each kind of result -----------------------------------------------------

TEST(TabbedResults, EachKindOfResultFillsItsRowsAndTheRecordsItHandledLeaveTheList) {
  // The expected list "left" matters as much as the texts: it pins which records the screen takes
  // out and which it leaves.
  struct Case {
    const char* what;
    Stats stats;
    std::string title;
    std::vector<std::pair<std::string, std::string>> texts;  // window, text ("(none)": absent)
    std::vector<std::string> cells;
    std::vector<uint32_t> left;
  };
  // The low byte of a line's colour is red: 255 gives COL(255,0,0) and 0x00FF00 gives
  // COL(0,255,0); a value of 0 adds no markup. Plain lines of kinds 1 and 2 keep their order and
  // the card line of kind 6 comes after them, so A, C, B, Z is shown as A, B, Z, C. Four teams
  // have four windows whatever the number of lines: three lines leave team4 empty, six leave the
  // last two unshown.
  const Case cases[] = {
      {"plain and card lines",
       {{"A", 255, 2}, {"C", 0, 6}, {"B", 0, 1}, {"Z", 0, 2}},
       "Error",
       {},
       {"%COL(255,0,0)%A", "B", "Z", "C"},
       {}},
      {"four teams from three lines",
       {{"Won", 0, 3}, {"T1", 0x00FF00, 4}, {"T2", 0, 4}, {"", 0, 18}, {"T3", 0, 4}},
       "Game over",
       {{"team1", "%COL(0,255,0)%T1"}, {"team2", "T2"}, {"team3", "T3"}, {"team4", ""}},
       {},
       {4, 4, 4}},
      {"four teams from six lines",
       {{"", 0, 22}, {"1", 0, 4}, {"2", 0, 4}, {"3", 0, 4}, {"4", 0, 4}, {"5", 0, 4}, {"6", 0, 4}},
       "Game over",
       {{"team4", "4"}, {"team5", "(none)"}},
       {},
       {4, 4, 4, 4, 4, 4}},
      {"two teams", {{"", 1, 24}, {"Red", 0, 4}, {"Blue", 0, 4}, {"Green", 0, 4}},
       "Game over", {{"team1", "Red"}, {"team2", "Blue"}, {"team3", "(none)"}}, {}, {4, 4, 4}},
      {"a body count", {{"a", 1, 4}, {"b", 0, 4}, {"c", 0x0101, 4}, {"", 0, 20}},
       "Game over", {{"score", "c"}}, {}, {4, 4, 4}},
      {"a body count without a score", {{"", 0, 20}}, "Game over", {{"score", "0"}}, {}, {}},
      {"a campaign mission", {{"TIME_01:23", 0, 4}, {"", 0x0102, 5}, {"", 0, 17}, {"TIME_02:10", 0, 4}, {"", 0x0003, 5}},
       "Error", {{"timerText", "02:10"}}, {}, {4, 5, 4, 5}},
      {"a campaign mission with TIME alone", {{"TIME", 0, 4}, {"", 0, 17}},
       "Error", {{"timerText", ""}}, {}, {4}},
      {"a tutorial with two titles", {{"First", 0, 3}, {"Second", 0, 3}, {"", 2, 21}, {"", 0, 19}, {"?", 0, 99}},
       "Well done", {}, {}, {3, 19, 99}},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      ASSERT_TRUE(t.textsAdded);
      Screen* s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      // A campaign mission keeps the title "Error", while the team results and the body count show
      // "Game over" and the tutorial "Well done". A title text such as "Won" or "Second" is not
      // shown here.
      EXPECT_EQ(t.Text("LeftAreaTitle"), c.title);
      // In a campaign the last time record wins, so "TIME_02:10" shows 02:10, and "TIME" with
      // nothing behind it gives an empty text. A body count shows the last of its lines as the
      // score, without colour markup even for a value of 0x0101, and "0" when it has none.
      for (const auto& [window, text] : c.texts) EXPECT_EQ(t.Text(window.c_str()), text) << window;
      EXPECT_EQ(Tabbed::Cells(s->GetStatsGrid()), c.cells);
      // Team, time and grade lines stay in the list after use, while the result record itself
      // leaves. Of two title records one stays, and so does the kind 19 that follows the
      // tutorial's record.
      EXPECT_EQ(Tabbed::Kinds(s), c.left);
    });
  }
}

TEST(TabbedResults, ACampaignResultGradesWithTheLastGradeRecordOrZeroWithoutOne) {
  struct Case {
    Stats stats;
    uint32_t stars;
    bool crate;
  };
  // The low byte of a grade holds the stars and the next byte the crate: 0x0102 is two stars with
  // a crate, 0x0003 three stars without. The last record replaces the first as a whole, so the
  // earlier crate is not carried over.
  const Case cases[] = {{{{"", 0x0102, 5}, {"", 0, 17}, {"", 0x0003, 5}}, 3, false},
                        {{{"", 0x0102, 5}, {"", 0, 17}}, 2, true},
                        {{{"", 0, 17}}, 0, false}};
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      Tabbed t(world);
      Screen* s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      auto* grid = GridList::Cast(t.Find("GridStar").window);
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(grid->GetItemCount(), 1u);
      auto* grade = Q7_GradeGridItem::Cast(grid->GetItem(0));
      ASSERT_NE(grade, nullptr);
      EXPECT_EQ(grade->GetStars(), c.stars);
      EXPECT_EQ(grade->HasCoinCrate(), c.crate);
    });
  }
}

TEST(TabbedResults, ATutorialResultShowsItsStarAndDisablesTheTabsAndNextMission) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    // Signed in on purpose: signed out, the social tab would be disabled anyway and the check
    // would say nothing about tutorials.
    t.SignIn(true);
    // The kind 12 record would enable Next Mission after another result, so a disabled button here
    // comes from the tutorial.
    Screen* s = t.Open({{"", 0, 12}, {"", 0x00070001, 21}});
    ASSERT_NE(s, nullptr);
    EXPECT_NE(t.Find("Star").window, nullptr);
    EXPECT_NE(Q7_XPbar::Cast(t.Find("XPbar").window), nullptr);
    for (const char* name : {"NextMissionButton", "roundText", "socialText"}) EXPECT_TRUE(t.Find(name).disabled) << name;
    EXPECT_FALSE(t.Find("roundText2").disabled);
    EXPECT_TRUE(t.BoardRequests().empty()) << "a tutorial has no social scores";
    // Tutorial 1's award counts into a total that starts at byte 2.
    // The count takes its first step on the first update after the open.
    ASSERT_NE(s->GetTotalCoins(), nullptr);
    // The start is 7, from 0x00070001, and the award is 25, so the goal is 32. Two frames after
    // the open the count may have begun but cannot have ended, hence a range and not one number.
    EXPECT_GE(s->GetTotalCoins()->GetAmount(), 7);
    EXPECT_LT(s->GetTotalCoins()->GetAmount(), 32);
    EXPECT_EQ(s->GetTotalCoins()->GetGoal(), 32);
    t.ui.Frames(60);
    EXPECT_EQ(s->GetTotalCoins()->GetAmount(), 32);
  });
}

// ---- Coins --------------------------------------------------------------------------------

TEST(TabbedResults, TheCoinRecordCountsTheRewardAndTheCrateIntoTheTotal) {
  struct Case {
    const char* what;
    // Read byte by byte from the low end: the reward, the coins in the crate, the total before
    // counting, and a top byte that is 1 when there is a crate. 0x01050A14 is a reward of 20, a
    // crate of 10 and a start of 5, which makes 35.
    uint32_t value;
    bool crateCollected;
    int32_t crateMode;  // -1: no crate counter
    int32_t total;
  };
  const Case cases[] = {
      {"no crate", 0x0005'0A14, false, -1, 25},
      {"a collected crate", 0x0105'0A14, true, Q7_CoinControl::kModeGiveCrate, 35},
      {"a crate not collected", 0x0105'0A14, false, Q7_CoinControl::kModeGive, 35},
      {"an empty collected crate", 0x0105'0014, true, Q7_CoinControl::kModeShow, 25},
      {"an empty crate not collected", 0x0105'0014, false, Q7_CoinControl::kModeShowAlt, 25},
      {"no reward, a crate", 0x0105'0A00, false, Q7_CoinControl::kModeGive, 15},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      // The crate's collected state is stored per challenge, so the current challenge has to be
      // the 7 used in the next line.
      t.game->SetCurrentChallenge(7);
      t.common.SetCoinCrateCollected(7, c.crateCollected ? 1 : 0);
      // No frames yet, so the counters still hold their full starting amounts when they are read
      // below.
      Screen* s = t.Open({{"", c.value, 8}}, 0);
      ASSERT_NE(s, nullptr);
      Q7_CoinControl* reward = Tabbed::Counter(s, "CoinReward");
      ASSERT_NE(reward, nullptr);
      EXPECT_EQ(reward->GetAmount(), static_cast<int32_t>(c.value & 0xFF));
      EXPECT_EQ(reward->ShownText(), ("+" + std::to_string(c.value & 0xFF) + "!").c_str());
      Q7_CoinControl* total = s->GetTotalCoins();
      ASSERT_NE(total, nullptr);
      EXPECT_EQ(total->GetAmount(), 5);
      EXPECT_EQ(total->GetMode(), Q7_CoinControl::kModeTotal);
      EXPECT_EQ(total->GetStepInterval(), 30);
      // The crate counter stands in the middle column; the total is the third counter.
      Q7_CoinControl* crate = nullptr;
      for (BaseWindow* w : s->GetResultsTabWindows())
        if (auto* counter = Q7_CoinControl::Cast(w); counter && counter != reward && counter != total) crate = counter;
      // Must match in both directions: a crate counter where none is expected fails as well as a
      // missing one.
      ASSERT_EQ(crate != nullptr, c.crateMode >= 0);
      if (crate) {
        EXPECT_EQ(crate->GetMode(), c.crateMode);
        EXPECT_EQ(crate->GetAmount(), static_cast<int32_t>((c.value >> 8) & 0xFF));
      }
      // At 30 ms a step, the frames of 20 ms count every coin into the total.
      t.ui.Frames(60);
      // 60 frames of 20 ms are 1200 ms, time for 40 steps of 30 ms; the largest sum to count here
      // is 20 + 10 = 30 coins.
      EXPECT_EQ(total->GetAmount(), c.total);
      EXPECT_EQ(total->ShownText(), std::to_string(c.total).c_str());
      EXPECT_FALSE(total->IsCounting());
      // Relies on the order of the mode values: the two giving modes stand at or below
      // kModeGiveCrate. Those counters hand their coins to the total and end at zero.
      if (crate && c.crateMode <= Q7_CoinControl::kModeGiveCrate) {
        EXPECT_EQ(crate->GetAmount(), 0);
      }
    });
  }
}

TEST(TabbedResults, AShareButtonPaysItsRewardIntoTheTotalOnce) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    // The coin record of value 0 is needed for a total counter, starting at 0, that the button can
    // pay into. The second record, with value 1, makes the share buttons visible.
    Screen* s = t.Open({{"", 0x0000'0000, 8}, {"", 1, 24}});
    ASSERT_NE(s, nullptr);
    Q7_ShareButton* facebook = s->GetFacebookButton();
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(facebook->GetCoinReward(), 50);
    EXPECT_EQ(facebook->GetIconGraphicId(), 142);
    EXPECT_EQ(s->GetTwitterButton()->GetIconGraphicId(), 301);
    EXPECT_EQ(s->GetGooglePlusButton()->GetIconGraphicId(), 0);
    EXPECT_TRUE(facebook->IsVisible());
    facebook->Activate();
    t.ui.Frames(3);
    EXPECT_TRUE(t.Find("FacebookShareButton").disabled);
    // A second press while the button is disabled, which must not pay another 50.
    facebook->Activate();
    // 50 coins at 30 ms a step take 1500 ms. 100 frames of 20 ms give 2000 ms, where the 60 frames
    // used elsewhere would stop the count too early.
    t.ui.Frames(100);
    EXPECT_EQ(s->GetTotalCoins()->GetAmount(), 50) << "paid once";
    EXPECT_EQ(facebook->GetCounter()->GetAmount(), 0);
    EXPECT_EQ(facebook->GetCounter()->ShownText(), "+0!");
  });
}

TEST(TabbedResults, WithoutATotalCounterAPressOnlyDisablesTheButton) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    Screen* s = t.Open({});
    ASSERT_NE(s, nullptr);
    // Without a coin record the screen builds no total, so this is the condition the test rests on
    // and not a result of the press.
    ASSERT_EQ(s->GetTotalCoins(), nullptr);
    s->OnShareTwitter();
    t.ui.Frames(5);
    EXPECT_TRUE(t.Find("TwitterShareButton").disabled);
  });
}

TEST(TabbedResults, ATutorialShowsItsAwardAndPaysNothing) {
  struct Case {
    uint32_t tutorial;
    bool alreadyGiven;
    int32_t shown;
  };
  // Tutorial 2 shows 50 coins and tutorial 0 shows 25. Tutorial 1 shows 0 once its coins are
  // marked as given, and 5 has no award.
  for (const Case& c : {Case{2, false, 50}, Case{0, false, 25}, Case{1, true, 0}, Case{5, false, 0}}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(std::to_string(c.tutorial));
      Tabbed t(world);
      // The flag is written in every case, also as false, so the amount shown does not depend on
      // an earlier value.
      SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial0CoinsGiven",
                                                  c.alreadyGiven, false);
      BaseTutorial tutorial;
      tutorial.FinishTutorial();
      // Read after FinishTutorial(), so whatever that call does to the balance is not counted and
      // a difference could only come from opening the screen.
      const uint32_t before = t.common.GetCoins();
      Screen* s = t.Open({{"", c.tutorial, 21}}, 0);
      ASSERT_NE(s, nullptr);
      Q7_CoinControl* reward = Tabbed::Counter(s, "CoinReward");
      ASSERT_NE(reward, nullptr);
      EXPECT_EQ(reward->GetAmount(), c.shown);
      EXPECT_EQ(t.common.GetCoins(), before);
    });
  }
}

// ---- First-play keys ------------------------------------------------------------------------

TEST(TabbedResults, TheShareButtonsShowOnlyOnTheFirstFinish) {
  struct Case {
    const char* what;
    Stats stats;
    std::string key;
  };
  // The campaign's key ends in the current challenge, 9 here, and so is kept for each mission. The
  // body count's key ends in 0 although the challenge is the same, and the tutorial's has no
  // number.
  const Case cases[] = {
      {"a tutorial", {{"", 0, 21}}, "TutorialFirstPlay"},
      {"a campaign mission", {{"", 0, 17}}, "CampaignFirstPlay_9"},
      {"a body count", {{"", 0, 20}}, "BodyCountFirstPlay_0"},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      t.game->SetCurrentChallenge(9);
      SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
      uint32_t value = 0;
      // The test needs the key to be absent at first, which the fixture ensures by deleting the
      // saved files; otherwise the first opening would already count as a repeat.
      ASSERT_FALSE(store->TryGetUInt(SaveDictionaryStore::kSettingsDictionary, c.key.c_str(), &value));
      Screen* s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      for (const char* name : {"FacebookShareButton", "TwitterShareButton"}) EXPECT_TRUE(t.Find(name).visible) << name;
      EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, c.key.c_str()), 1u);
      // Saved: the settings read again from the files still hold it.
      ASSERT_EQ(store->Load(), ZEL_OK);
      EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, c.key.c_str()), 1u);
      // The same result is opened again in the same world, so the only thing that has changed for
      // it is the saved key.
      world.frontEnd->ClearScreenStack();
      s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      for (const char* name : {"FacebookShareButton", "TwitterShareButton", "GoogleShareButton"})
        EXPECT_FALSE(t.Find(name).visible) << name;
    });
  }
}

TEST(TabbedResults, TheKindOfResultChoosesTheShareButtonsThePreviewAndRetry) {
  struct Case {
    const char* what;
    Stats stats;
    bool share, preview, retry;
  };
  // The record's value means different things by kind: 1 turns sharing on for kind 24, but not for
  // kinds 23 and 25. Kind 25 hides the preview, and kind 19 shares without a flag but disables
  // Retry.
  const Case cases[] = {
      {"two teams, shared", {{"", 1, 24}}, true, true, true},
      {"two teams, not shared", {{"", 0, 24}}, false, true, true},
      {"four teams without the preview", {{"", 1, 25}}, false, false, true},
      {"four teams", {{"", 1, 23}}, false, true, true},
      {"no retry", {{"", 0, 19}}, true, true, false},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      Screen* s = t.Open(c.stats);
      ASSERT_NE(s, nullptr);
      for (const char* name : {"FacebookShareButton", "TwitterShareButton"}) EXPECT_EQ(t.Find(name).visible, c.share) << name;
      EXPECT_EQ(s->GetGooglePlusButton()->IsVisible(), c.share);
      EXPECT_EQ(t.Find("Vunk1").visible, c.preview);
      EXPECT_EQ(s->IsVunkPreviewHidden(), !c.preview);
      EXPECT_EQ(t.Find("retryButton").disabled, !c.retry);
      // The preview stays as its result wants after the results tab is chosen again.
      s->ShowStatsTab();
      // Choosing the results tab shows its windows again, and a preview the result had hidden must
      // not come back with them.
      s->ShowResultsTab();
      EXPECT_EQ(t.Find("Vunk1").visible, c.preview);
    });
  }
}

// ---- The friends' leaderboard ---------------------------------------------------------------

TEST(TabbedResults, OnlyASignedInPlayerAsksForTheLeaderboardOfAResultWithSocialScores) {
  struct Case {
    const char* what;
    bool signedIn;
    Stats stats;
    bool requested, socialDisabled;
  };
  // The first result record decides: four teams followed by a campaign mission count as four
  // teams, and a tutorial followed by two teams as a tutorial, so neither sends a request. Without
  // a result nothing is requested either, yet the social tab stays enabled for a signed-in player.
  const Case cases[] = {
      {"signed out", false, {{"", 0, 20}}, false, true},
      {"a campaign mission", true, {{"", 0, 17}}, true, false},
      {"a body count", true, {{"x", 0, 1}, {"", 0, 20}}, true, false},
      {"two teams", true, {{"", 0, 24}}, true, false},
      {"four teams", true, {{"", 0, 18}, {"", 0, 17}}, false, true},
      {"a tutorial", true, {{"", 0, 21}, {"", 0, 24}}, false, true},
      {"no result", true, {{"x", 0, 1}}, false, false},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Tabbed t(world);
      t.SignIn(c.signedIn);
      // Four frames instead of the usual two, to give the request time to reach the scripted
      // connection before it is looked for.
      Screen* s = t.Open(c.stats, 4);
      ASSERT_NE(s, nullptr);
      const std::vector<ScriptedOnline::Request> sent = t.BoardRequests();
      ASSERT_EQ(sent.size(), c.requested ? 1u : 0u);
      if (c.requested) {
        // Board 0, all time, top, friends.
        EXPECT_EQ(sent[0].Param("id"), "0");
        EXPECT_EQ(sent[0].Param("filter"), "alltime");
        EXPECT_EQ(sent[0].Param("view"), "top");
        EXPECT_EQ(sent[0].Param("friends"), "");
        EXPECT_FALSE(sent[0].Has("start")) << "a first page";
      }
      EXPECT_EQ(t.Find("socialText").disabled, c.socialDisabled);
    });
  }
}

TEST(TabbedResults, TheReplyFillsTheSocialGridInReplyOrderAndAFailureAddsNothing) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    t.SignIn(true);
    Screen* s = t.Open({{"", 0, 17}});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Tabbed::Cells(s->GetSocialGrid()).empty());
    // Positions 0, 1 and 2 become ranks 1, 2 and 3, with scores 0, 10 and 20 from the helper.
    ASSERT_TRUE(t.AnswerBoard(Reply({0, 1, 2})));
    EXPECT_EQ(Tabbed::Cells(s->GetSocialGrid()),
              (std::vector<std::string>{"User 1 P0 0", "User 2 P1 10", "User 3 P2 20"}));
  });
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    t.SignIn(true);
    Screen* s = t.Open({{"", 0, 24}});
    ASSERT_NE(s, nullptr);
    // Makes sure there is a request to fail; without one the empty grid below would prove nothing.
    ASSERT_EQ(t.BoardRequests().size(), 1u);
    t.FailAll();
    EXPECT_TRUE(Tabbed::Cells(s->GetSocialGrid()).empty());
    const LeaderboardReply* reply = nullptr;
    EXPECT_FALSE(t.server->GetLeaderboardReply(&reply));
  });
}

TEST(TabbedResults, AReplyFromTheServiceIsReadOnlyAsFarAsItHoldsAndShownAsItStands) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    t.SignIn(true);
    Screen* s = t.Open({{"", 0, 20}});
    ASSERT_NE(s, nullptr);
    // A board of 1000 rows of which the reply holds two; a name longer than its field, and one
    // with colour markup of its own.
    ASSERT_TRUE(t.AnswerBoard(
        BoardReply({{std::numeric_limits<int32_t>::max(), std::string(300, 'n'), 0}, {-1, "%COL(255,0,0)%Red", 10}},
                   1000)));
    GridList* grid = s->GetSocialGrid();
    ASSERT_EQ(grid->GetItemCount(), 2u);
    auto* first = Q7_PlayerScoreGridItem::Cast(grid->GetItem(0));
    auto* second = Q7_PlayerScoreGridItem::Cast(grid->GetItem(1));
    ASSERT_TRUE(first && second);
    // The rank is the position plus one, but at the largest integer it stays there instead of
    // wrapping to a negative number. Position -1 gives rank 0 below.
    EXPECT_EQ(first->GetRank(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(std::string(first->GetPlayerName().c_str()), std::string(127, 'n')) << "cut to the name's field";
    EXPECT_EQ(second->GetRank(), 0);
    // Each percent sign of the name is doubled, so the markup is shown as text and does not colour
    // the row.
    EXPECT_EQ(std::string(second->GetPlayerName().c_str()), "%%COL(255,0,0)%%Red") << "no colour of its own";
  });
  // A reply of more rows than the record holds shows the 28 it kept.
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    t.SignIn(true);
    Screen* s = t.Open({{"", 0, 20}});
    ASSERT_NE(s, nullptr);
    std::vector<Row> rows;
    // Here the score is the position itself, so the last row kept, position 27, reads rank 28 and
    // score 27.
    for (int32_t p = 0; p < 31; ++p) rows.push_back({p, "P" + std::to_string(p), p});
    ASSERT_TRUE(t.AnswerBoard(BoardReply(rows)));
    const std::vector<std::string> cells = Tabbed::Cells(s->GetSocialGrid());
    ASSERT_EQ(cells.size(), 28u);
    EXPECT_EQ(cells.back(), "User 28 P27 27");
  });
  EXPECT_EQ(Screen::RankOfPosition(0), 1);
  // The lower end needs no limit: adding one to the smallest integer cannot overflow, so the plain
  // sum is expected.
  EXPECT_EQ(Screen::RankOfPosition(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min() + 1);
}

TEST(TabbedResults, AScreenGoneBeforeItsReplyIsNeverReachedByIt) {
  WithFrontEnd([](World& world) {
    Tabbed t(world);
    t.SignIn(true);
    ASSERT_NE(t.Open({{"", 0, 17}}, 4), nullptr);
    ASSERT_EQ(t.BoardRequests().size(), 1u);
    // The request has to be still unanswered when the screen goes, otherwise the late reply would
    // not be late.
    EXPECT_EQ(t.online.connector.Pending(), 1u);
    world.frontEnd->ClearScreenStack();
    // Emptying the stack is followed by destroying the current screen, so it is gone before the
    // reply is given and not merely off the stack.
    world.frontEnd->DestroyCurrentScreen();
    t.ui.Frames(2);
    EXPECT_EQ(t.Current(), nullptr);
    // Under the sanitizer, a use after free would show here.
    ASSERT_TRUE(t.AnswerBoard(Reply({0})));
    // The late reply is taken without a screen to show it, and it must not bring one back.
    EXPECT_EQ(t.Current(), nullptr);
  });
}

}  // namespace
