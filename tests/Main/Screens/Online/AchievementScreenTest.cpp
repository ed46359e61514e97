// The achievements list, the Global Conquest board and the older game history over the real
// online services on the scripted connection: the cells from the flags reply, their counts from
// the save's counters and campaign, their layout, failures and the signed-out screen; the
// conquest board's placeholder rows, toggle and preview; the history's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGameCenter.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_GCleaderboardScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AchievementScreen;
using Cell = Q7_AchievementGridItem;

// The flags reply: 23 numbers each ended by "|".
std::string FlagsPayload(const std::vector<int>& flags) {
  // The bar ends each number instead of separating them, so {1, 0, 7} becomes "1|0|7|", with a bar
  // after the last one too.
  std::string text;
  for (int f : flags) text += std::to_string(f) + "|";
  return text;
}

// Puts the real screen and cell classes in place before anything is pushed, and signs in unless
// told not to. It keeps a reference to the online fixture, so it must not outlive the lambda it is
// made in.
struct Achievements {
  explicit Achievements(OnlineScreens& online, bool signIn = true) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementGridItem, Cell::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Q7_AccountLoginScreen::StaticClass());
    if (signIn) o.SignIn("bob");
  }
  // Null when, after three frames, another screen is on top.
  Screen* Open() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return dynamic_cast<Screen*>(o.Current());
  }
  // Looks the screen up afresh on each call instead of keeping a pointer, and gives null when the
  // achievements screen is not on top or has no list.
  Cell* At(uint32_t i) const {
    auto* s = dynamic_cast<Screen*>(o.Current());
    return s && s->GetList() ? Cell::Cast(s->GetList()->GetItem(i)) : nullptr;
  }
  OnlineScreens& o;
};

TEST(AchievementScreen, AReplyGivesTwentyTwoCellsInIndexOrderWithTheirIcons) {
  WithOnlineScreens([](OnlineScreens& o) {
    Achievements a(o);
    Screen* s = a.Open();
    ASSERT_NE(s, nullptr);
    // Opening the screen must send exactly one request, the one answered below.
    ASSERT_EQ(o.Sent("achievements.php", "get_all").size(), 1u);
    std::vector<int> flags(23, 0);
    flags[0] = 1;
    flags[3] = 7;  // any non-zero value is earned
    flags[17] = 1;
    flags[22] = 1;  // the 23rd is not shown
    // The answer alone builds nothing the test can count on; the frames after it give the screen
    // time to make its cells.
    ASSERT_TRUE(o.AnswerEnciphered(FlagsPayload(flags)));
    o.ui.Frames(3);
    ASSERT_NE(s->GetList(), nullptr);
    ASSERT_EQ(s->GetList()->GetItemCount(), 22u);
    for (uint32_t i = 0; i < 22; ++i) {
      Cell* cell = a.At(i);
      ASSERT_NE(cell, nullptr);
      // Names count from 1 and indices from 0, so cell 0 is "AchievementItem1" and cell 21 is
      // "AchievementItem22".
      EXPECT_EQ(std::string(cell->GetName().c_str()), "AchievementItem" + std::to_string(i + 1));
      EXPECT_EQ(cell->IsEarned(), i == 0 || i == 3 || i == 17) << i;
    }
    ASSERT_NE(a.At(0)->GetIcon(), nullptr);
    // An earned cell shows the achievement's picture, 308 for index 0, and one not yet earned
    // shows the locked picture, 305.
    EXPECT_EQ(a.At(0)->GetIcon()->GetFrames().at(0), 308);
    EXPECT_EQ(a.At(1)->GetIcon()->GetFrames().at(0), 305) << "locked";
    EXPECT_EQ(a.At(0)->GetCountPart()->IsShown(), false) << "achievement 0 has no count";
  });
}

TEST(AchievementScreen, AFailedReplyShowsTheConnectionMessageAndSignedOutItAsksNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    Achievements a(o);
    Screen* s = a.Open();
    ASSERT_NE(s, nullptr);
    // Fails each waiting request until Answer finds none left. The limit of 10 ends the loop even
    // if every failure led to a new attempt.
    for (int i = 0; i < 10 && o.Answer(ScriptedReply::Failure());) ++i;
    o.ui.Frames(3);
    // The list itself is still there after a failure, but holds no cells.
    EXPECT_EQ(s->GetList()->GetItemCount(), 0u);
    ASSERT_NE(o.Find("ConnectionLost").window, nullptr);
  });
  WithOnlineScreens([](OnlineScreens& o) {
    Achievements a(o, false);
    Screen* s = a.Open();
    ASSERT_NE(s, nullptr);
    o.ui.Frames(3);
    // Signed out, the screen must offer the login tap without sending anything to
    // achievements.php.
    EXPECT_TRUE(o.Sent("achievements.php").empty());
    ASSERT_NE(o.Find("LoginTap").window, nullptr);
    s->OnLoginTap();
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "Q7_AccountLoginScreen");
    // The achievements screen is listed twice because the tap puts it on the stack again before
    // the login screen goes on top.
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AchievementScreen", "Q7_AchievementScreen",
                                                   "Q7_AccountLoginScreen"}));
  });
}

struct Alert {
  std::string title, text;
};
// A global, because the alert function is a plain pointer and can't capture. Each case clears it.
std::vector<Alert> g_Alerts;
void RecordAlert(const char* title, const char* text, const char*) { g_Alerts.push_back({title, text}); }

// Walks each screen's button through three states: no service, a service with nobody signed in,
// and a signed-in player. Disabled looks the same in the first two, but a press is silent in the
// first and raises an alert in the second.
TEST(GameCentreButtons, DisabledWithoutAnAuthenticatedPlayerAndOpeningTheViewWithOne) {
  struct Case {
    const char* screen;
    // The screen's static push function, so that one test body serves both screens.
    void (*push)();
    const char* title;
    const char* text;
    const char* view;
  };
  const Case cases[] = {
      {"achievements", &Screen::ScreenStackPush, "FEXText.Achievements", "FETExt.LogInGameCenterAch", "achievements"},
      {"leaderboards", &Q7_LeaderboardsScreen::ScreenStackPush, "FEXText.Leaderboard", "FETExt.LogInGameCenterLea",
       "leaderboards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    WithOnlineScreens([&](OnlineScreens& o) {
      FrontEndTest::ReplaceClass(CLSID_Q7_AchievementScreen, Screen::StaticClass());
      FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardsScreen, Q7_LeaderboardsScreen::StaticClass());
      GameCenterMan::SetAlertFunction(&RecordAlert);
      g_Alerts.clear();
      c.push();
      o.ui.Frames(3);
      BaseScreen* s = o.Current();
      ASSERT_NE(s, nullptr);
      // The two screens are cast to separately, each having its own getter. Null when neither is
      // on top.
      const auto button = [&] {
        auto* a = dynamic_cast<Screen*>(o.Current());
        auto* l = dynamic_cast<Q7_LeaderboardsScreen*>(o.Current());
        return a ? a->GetGameCentreButton() : l ? l->GetGameCentreButton() : nullptr;
      };
      // Calls the handler directly, so the press arrives even while the button is disabled. That
      // is how the alert below can be raised from a disabled button.
      const auto press = [&] {
        if (auto* a = dynamic_cast<Screen*>(o.Current())) a->OnGameCenterPressed();
        if (auto* l = dynamic_cast<Q7_LeaderboardsScreen*>(o.Current())) l->OnGameCenterPressed();
      };
      ASSERT_NE(button(), nullptr);
      EXPECT_TRUE(button()->HasFlag(BaseWindow::kFlagDisabled, false)) << "this platform has no service";
      press();
      EXPECT_TRUE(g_Alerts.empty()) << "a press does nothing";

      const auto service = std::make_shared<VunksTest::ScriptedGameCenter>();
      // The scripted service has to be in place before GameCenterMan is initialised, and its
      // signed-out state is set before the next frames let the button look at it.
      GameCenterManager::SetService(service);
      GameCenterMan::Initialise(nullptr);
      service->signedIn = false;
      o.ui.Frames(2);
      EXPECT_TRUE(button()->HasFlag(BaseWindow::kFlagDisabled, false));
      press();
      ASSERT_EQ(g_Alerts.size(), 1u);
      // The options at the end map this case's two keys to "Title" and "Text", so getting these
      // words shows that the right keys were looked up.
      EXPECT_EQ(g_Alerts[0].title, "Title") << c.title;
      EXPECT_EQ(g_Alerts[0].text, "Text") << c.text;
      service->signedIn = true;
      o.ui.Frames(2);
      EXPECT_FALSE(button()->HasFlag(BaseWindow::kFlagDisabled, false)) << "enabled at the next update";
      press();
      // A single view is recorded after all the presses, so the signed-out press opened none.
      EXPECT_EQ(service->Views(), std::vector<std::string>{c.view});
      // The alert function and the service are global, and are taken down here so that the next
      // case starts without a service again.
      GameCenterMan::SetAlertFunction(nullptr);
      GameCenterManager::SetService(nullptr);
      GameCenterMan::Reset();
    }, OnlineOptions{{{c.title, "Title"}, {c.text, "Text"}}});
  }
}

TEST(AchievementCell, CountsComeFromTheSavedCountersAndTheCampaign) {
  WithOnlineScreens([](OnlineScreens& o) {
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    const uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
    store->SetUInt(settings, "Achievement100Games", 37, false);
    // Above 2147483647, the largest signed 32-bit value, so the count would come out negative if
    // it passed through an int on its way to the text.
    store->SetUInt(settings, "Achievement100Vunks", 3000000000u, false);
    // Two weapon marks are set, which give achievement 20 its "2/5".
    store->SetUInt(settings, "AchievementWeapon_14", 1, false);
    store->SetUInt(settings, "AchievementWeapon_35", 1, false);
    // Levels are stored from 0, so levels 4 to 9 go in as 3 to 8. That is six levels with two
    // stars each, and the counts "6/24" and "6/6" show that levels are counted, not the twelve
    // stars. Achievement 4 stays at "0/3".
    for (uint32_t level = 4; level <= 9; ++level) o.data.SetCampaignCompletedStars(level - 1, 2, true);
    uint32_t unused = 0;
    // The counter must be missing here, so that finding it after the loop shows that reading the
    // progress created it.
    EXPECT_FALSE(store->TryGetUInt(settings, "Achievement5Ranked", &unused));
    struct Case {
      int32_t index;
      const char* count;
    };
    const Case cases[] = {{10, "37/100"}, {9, "6/24"}, {5, "6/6"}, {4, "0/3"},
                          {20, "2/5"},    {11, "0/5"}, {13, "3000000000/100"}};
    for (const Case& c : cases) {
      // Starts false, so GetTarget itself has to set it. The check for achievement 0 further down
      // starts from true for the same reason.
      bool hasTarget = false;
      const uint32_t target = Cell::GetTarget(c.index, hasTarget);
      EXPECT_TRUE(hasTarget);
      // The count is not held down to the target, as achievement 13 shows with 3000000000 out of
      // 100.
      EXPECT_STREQ(Cell::CountText(Cell::GetProgress(c.index), target).c_str(), c.count) << c.index;
    }
    EXPECT_TRUE(store->TryGetUInt(settings, "Achievement5Ranked", &unused)) << "created with 0";
    bool hasTarget = true;
    EXPECT_EQ(Cell::GetTarget(0, hasTarget), 0u);
    EXPECT_FALSE(hasTarget);
    // An achievement without a target gives a marker for no progress, which callers must tell
    // apart from a count.
    EXPECT_EQ(Cell::GetProgress(0), Cell::kNoProgress);
    // Index 22 is one past the last cell, 21, and gets graphic 0.
    EXPECT_EQ(Cell::GetIconGraphicId(22), 0);

    // In a list: the count and the gauge's clip time, the earned one's count still shown.
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementGridItem, Cell::StaticClass());
    o.SignIn("bob");
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    std::vector<int> flags(23, 0);
    // Achievement 10 is the earned one, while 9 stays locked, so the checks below cover the count
    // text in both states.
    flags[10] = 1;
    ASSERT_TRUE(o.AnswerEnciphered(FlagsPayload(flags)));
    o.ui.Frames(3);
    auto* s = dynamic_cast<Screen*>(o.Current());
    ASSERT_NE(s, nullptr);
    Cell* ten = Cell::Cast(s->GetList()->GetItem(10));
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(ten->GetCountPart(), nullptr);
    EXPECT_STREQ(ten->GetCountPart()->GetText().c_str(), "37/100");
    // The gauge's clip time grows with the share reached: 37/100 of 4.2 is 1.554.
    EXPECT_NEAR(ten->GetTimerTime(), 1.554f, 0.0001f);
    // These tests load no gauge: the cell shows the rest all the same.
    EXPECT_EQ(ten->GetTimer(), nullptr);
    // The count may be hidden if the cell itself is not visible, so either state passes.
    EXPECT_TRUE(ten->GetCountPart()->IsShown() || !ten->IsVisible());
    EXPECT_FALSE(ten->GetNameText().IsEmpty());
    EXPECT_EQ(ten->GetIcon()->GetFrames().at(0), 313);
    Cell* nine = Cell::Cast(s->GetList()->GetItem(9));
    EXPECT_STREQ(nine->GetCountPart()->GetText().c_str(), "6/24");
  });
}

TEST(AchievementCell, ItsPartsAreLaidOutFromItsSize) {
  // Positions are centres measured from the middle of the cell, which here spans -200 to 200 and
  // -50 to 50. The icon is as wide as the cell is high, and its left edge is at -145 - 50 = -195,
  // 5 inside the cell.
  const Cell::Layout l = Cell::ComputeLayout(400, 100, 1);
  EXPECT_NEAR(l.icon.width, 100, 0.01f);
  EXPECT_NEAR(l.icon.x, -145, 0.01f);
  // The name runs from -90 to 90, leaving 5 between it and the icon, whose right edge is at -95.
  EXPECT_NEAR(l.name.width, 180, 0.01f);
  EXPECT_NEAR(l.name.height, 36, 0.01f);
  EXPECT_NEAR(l.name.x, 0, 0.01f);
  EXPECT_NEAR(l.name.y, 32, 0.01f);
  // The name fills 14 to 50 and the description -45 to 14, so they meet without overlapping and
  // leave 5 free at the bottom.
  EXPECT_NEAR(l.description.height, 59, 0.01f);
  EXPECT_NEAR(l.description.y, -15.5f, 0.01f);
  EXPECT_NEAR(l.progressBox.width, 100, 0.01f);
  // The progress box mirrors the icon at +145. The count inside it is 10 narrower than the box and
  // a third of the cell's height.
  EXPECT_NEAR(l.progressBox.x, 145, 0.01f);
  EXPECT_NEAR(l.count.width, 90, 0.01f);
  EXPECT_NEAR(l.count.height, 33.333f, 0.01f);
  EXPECT_NEAR(l.timerScale, 1.5f, 0.0001f);
}

TEST(ConquestBoard, TwentyPlaceholderRowsAToggleThatMovesOnceAndNoRequest) {
  WithOnlineScreens([](OnlineScreens& o) {
    FrontEndTest::ReplaceClass(CLSID_Q7_GCleaderboardScreen, Q7_GCleaderboardScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardGridItem, Q7_LeaderboardGridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    o.SignIn("alice");
    // Taken after signing in, so that requests made by the sign-in don't count against the board.
    const size_t before = o.Sent().size();
    Q7_GCleaderboardScreen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Q7_GCleaderboardScreen*>(o.Current());
    ASSERT_NE(s, nullptr);
    auto* toggle = Q7_IconTextButton::Cast(s->GetFilterToggle());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetIconGraphicId(), 317);
    GridList* list = s->GetRowList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 20u);
    for (uint32_t i = 0; i < 20; ++i) {
      auto* row = Q7_LeaderboardGridItem::Cast(list->GetItem(i));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(std::string(row->GetName().c_str()), "Country" + std::to_string(i + 1));
      EXPECT_EQ(row->GetRank(), static_cast<int32_t>(i + 1));
      // The placeholder scores fall by one a row, from 999 in the first to 980 in the twentieth.
      EXPECT_EQ(row->GetScore(), static_cast<int32_t>(999 - i));
      // The first two rows have an arrow and the other eighteen have none.
      EXPECT_EQ(row->GetArrowPart() != nullptr, i < 2) << i;
      ASSERT_NE(row->GetFlagPart(), nullptr);
      EXPECT_STREQ(row->GetRankPart()->GetText().c_str(), std::to_string(i + 1).c_str());
    }
    auto* second = Q7_LeaderboardGridItem::Cast(list->GetItem(1));
    EXPECT_NEAR(second->GetArrowPart()->GetRotationAngle(), 3.1415927f, 1e-6f) << "arrow 2 turned half a turn";
    EXPECT_EQ(Q7_LeaderboardGridItem::Cast(list->GetItem(0))->GetArrowPart()->GetRotationAngle(), 0.0f);
    // The second arrow uses picture 0 and gets its direction from the half turn checked above.
    EXPECT_EQ(second->GetArrowPart()->GetFrames().at(0), 0);
    EXPECT_EQ(second->GetCreations(), 1u);
    // The new size is applied by hand, without a frame. A creation count still at 1 means that the
    // existing parts were moved and not built again.
    second->SetSize(300, 30);
    second->ApplyPendingChanges();
    EXPECT_EQ(second->GetCreations(), 1u) << "a resize moves the parts";
    ASSERT_NE(s->GetVunkPreview(), nullptr);
    ASSERT_NE(s->GetFlag(), nullptr);
    const XVector2f preview = s->GetVunkPreview()->GetSize();
    EXPECT_NEAR(preview.x, preview.y, 0.5f) << "square";
    s->OnToggleFilter();
    o.ui.Frames(2);
    EXPECT_EQ(toggle->GetIconGraphicId(), 314);
    EXPECT_TRUE(toggle->HasFlag(BaseWindow::kFlagDisabled, false));
    // Called directly, past the disabled flag, so the handler itself must ignore a second press.
    s->OnToggleFilter();
    EXPECT_EQ(toggle->GetIconGraphicId(), 314) << "the toggle moves once";
    EXPECT_EQ(o.Sent().size(), before) << "nothing asked";
  });
}

TEST(LeaderboardRowCell, ItsTextsPartsAndVisibilityFollowItsRecord) {
  WithOnlineScreens([](OnlineScreens& o) {
    FrontEndTest::ReplaceClass(CLSID_Q7_GCleaderboardScreen, Q7_GCleaderboardScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardGridItem, Q7_LeaderboardGridItem::StaticClass());
    Q7_GCleaderboardScreen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Q7_GCleaderboardScreen*>(o.Current());
    ASSERT_NE(s, nullptr);
    GridList* list = s->GetRowList();
    // Clears the placeholder rows, so that the list holds just the cells made below.
    list->RemoveAllItems();
    // Returns a raw pointer while the handle from CreateItem ends with the statement, so the
    // pointers stay usable through the list's hold on its items. Removing the items would end
    // that.
    const auto make = [&](const char* name, int32_t rank, int32_t flag, int32_t arrow) {
      GridItemStruct_Leaderboard cell;
      cell.name = name;
      cell.nameText = name;
      cell.rank = rank;
      cell.flag = flag;
      cell.arrow = arrow;
      cell.sideSeparators = 1;
      return Q7_LeaderboardGridItem::Cast(list->CreateItem(&cell).Get());
    };
    // Rank -1 reads "-" while rank 0 is an ordinary number and reads "0".
    Q7_LeaderboardGridItem* dash = make("dash", -1, 0, 0);
    Q7_LeaderboardGridItem* zero = make("zero", 0, 0, 0);
    // The next two cells differ in their flag: with flag 1, arrow 3 still makes an arrow part
    // showing the blank picture, but with flag 0, arrow 2 makes none.
    Q7_LeaderboardGridItem* blank = make("blank", 3, 1, 3);
    Q7_LeaderboardGridItem* bare = make("bare", 4, 0, 2);
    ASSERT_TRUE(dash && zero && blank && bare);
    // A cell not sized yet: the texts make its parts, then show as given.
    Q7_LeaderboardGridItem* fresh = make("fresh", -1, 0, 0);
    ASSERT_NE(fresh, nullptr);
    // Set before a frame has run, so the parts must be made on the spot. The given "1" also
    // replaces the "-" that rank -1 would show.
    fresh->SetTexts("1", "two", "3");
    ASSERT_NE(fresh->GetNamePart(), nullptr);
    EXPECT_STREQ(fresh->GetNamePart()->GetText().c_str(), "two");
    EXPECT_STREQ(fresh->GetRankPart()->GetText().c_str(), "1");
    o.ui.Frames(3);
    EXPECT_STREQ(dash->GetRankPart()->GetText().c_str(), "-");
    EXPECT_STREQ(zero->GetRankPart()->GetText().c_str(), "0");
    // The frames in between must take over the parts that SetTexts made instead of building a
    // second set.
    EXPECT_EQ(fresh->GetCreations(), 1u);
    ASSERT_NE(blank->GetArrowPart(), nullptr);
    EXPECT_EQ(blank->GetArrowPart()->GetFrames().at(0), 14) << "arrow 3: the blank picture";
    EXPECT_EQ(bare->GetArrowPart(), nullptr) << "no arrow without a flag";
    EXPECT_EQ(bare->GetFlagPart(), nullptr);
    EXPECT_TRUE(zero->GetSeparator(0)->IsShown());
    EXPECT_FALSE(zero->GetSeparator(2)->IsShown()) << "no bottom line";
    // Hiding the cell must reach its separators and texts as well, since each part is asked for
    // its own state below.
    zero->SetVisible(false);
    zero->ApplyPendingChanges();
    EXPECT_FALSE(zero->GetSeparator(0)->IsShown()) << "a hidden cell shows no line";
    EXPECT_FALSE(zero->GetNamePart()->IsShown());
  });
}

TEST(GameHistory, ThePreviousGamesShowAsLinesWhenTheLastRequestSucceeded) {
  WithOnlineScreens([](OnlineScreens& o) {
    FrontEndTest::ReplaceClass(CLSID_LeaderboardsScreen, LeaderboardsScreen::StaticClass());
    o.SignIn("alice");
    std::vector<VunksTest::FinishedGame> games(30);
    // Ids run from 100 to 129, while the windows count from 1, so "Game4" is games[3] with id 103.
    for (int i = 0; i < 30; ++i) games[i].id = 100 + i;
    // 2 to the power 40 is 1099511627776, too large for 32 bits, so the line shows that the end
    // time keeps its full width.
    games[3].endTime = int64_t{1} << 40;
    // Requested and answered before the screen is pushed, because the screen draws its lines from
    // the last request's result.
    ASSERT_TRUE(o.server->RequestPreviousGames(nullptr));
    ASSERT_TRUE(o.AnswerEnciphered(VunksTest::PreviousGamesPayload(games)));
    LeaderboardsScreen::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_NE(dynamic_cast<LeaderboardsScreen*>(o.Current()), nullptr);
    ASSERT_NE(o.Find("Title").window, nullptr);
    auto* last = dynamic_cast<StaticText*>(o.Find("Game30").window);
    ASSERT_NE(last, nullptr);
    // The line's y position is scaled by the display's X factor, so the expected value has to use
    // the same one.
    EXPECT_NEAR(last->GetPosition().y, ScaleToDisplayX(-675), 0.5f);
    auto* fourth = dynamic_cast<StaticText*>(o.Find("Game4").window);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(std::string(fourth->GetText().c_str()), "Game 103: 12 turns, 1099511627776");
    // Opening the screen sends a leaderboard request of its own, which stays unanswered until
    // after the screen has been left.
    ASSERT_EQ(o.Sent("leaderboards.php", "get").size(), 1u);
    EXPECT_EQ(o.Sent("leaderboards.php", "get")[0].Param("view"), "relative");
    // Leaving before the reply: it is dropped.
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    // The result is not checked, since leaving may already have taken the request away. What
    // matters is that a late reply leaves the shown screen as it is.
    o.AnswerEnciphered("0|0|^");
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

}  // namespace
}  // namespace OnlineScreensTest
