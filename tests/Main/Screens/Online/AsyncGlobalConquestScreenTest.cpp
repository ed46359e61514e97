// The conquest mode's choice of nation over the fixture: the list with and without a nation of
// the player's own, Go's line, the play-cards toggle that shows on and leaves the stored choice
// alone, the signed-in player's button, the leaderboards button with and without its screen,
// and the player band's place at 480 x 320.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncGlobalConquestScreen;

// The conquest leaderboard screen as a plain screen of its name, for the case where it exists.
class BoardScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(BoardScreen, XEntityClass)
};

}  // namespace
}  // namespace OnlineScreensTest

using OnlineScreensTest::BoardScreen;
// The record carries the name Q7_GCleaderboardScreen rather than the C++ class's own, and the
// leaderboards test compares that name with what is shown. Keep the two strings the same.
ZEL_CLASS_RECORD(BoardScreen, "Q7_GCleaderboardScreen", CLSID_Q7_GCleaderboardScreen, &g_VunksVUDUnit, 0);
XEntityClass BoardScreen::s_Class(&s_BoardScreen_Record, BaseScreen::StaticClass(), &ZelFactory<BoardScreen>);

namespace OnlineScreensTest {
namespace {

OnlineOptions Texts() {
  OnlineOptions options;
  options.texts = {{"FEText.RandomNation", "Random nation"}, {"FEText.Germany", "Germany"}};
  return options;
}

struct Conquest {
  // Puts the real screen class under its id before any Push, so a test has to build this object
  // first.
  explicit Conquest(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGlobalConquestScreen, Screen::StaticClass());
  }
  // Country 0 stands for a player with no nation. The country is set before the screen is pushed,
  // so the screen is built with it already in place. The result is null when the screen on top
  // after three frames is of another class, which is why the tests assert on it first.
  Screen* Push(uint32_t country) {
    o.data.SetPlayerCountry(country);
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  // Looks the screen up afresh on each call, so the helpers below follow a screen that was left
  // and built again instead of holding an old pointer.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  GridList* Grid() const { return S() ? S()->GetRightPanel() : nullptr; }
  // Grid() is tested in the loop condition, so with no screen or no grid the list comes back empty
  // and the comparison fails without a null access.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (uint32_t i = 0; Grid() && i < Grid()->GetItemCount(); ++i) ids.push_back(Grid()->GetItem(i)->GetId());
    return ids;
  }
  // Returns positions in the grid, not nation ids. The two differ past the player's own nation:
  // with country 7 left out, id 3 is at position 3 but id 8 is at position 7.
  std::vector<uint32_t> Marked() const {
    std::vector<uint32_t> marked;
    for (uint32_t i = 0; Grid() && i < Grid()->GetItemCount(); ++i)
      if (Grid()->GetItem(i)->HasFlag(BaseWindow::kFlagSelected, false)) marked.push_back(i);
    return marked;
  }
  // A missing screen or button also counts as not enabled.
  bool GoEnabled() const {
    const Q7_IconTextButton* go = S() ? S()->GetGoButton() : nullptr;
    return go && !go->HasFlag(BaseWindow::kFlagDisabled, false);
  }
  OnlineScreens& o;
};

TEST(AsyncGlobalConquestScreen, TheNationsWithAndWithoutTheirOwn) {
  for (const uint32_t country : {7u, 0u}) {
    SCOPED_TRACE(country);
    WithOnlineScreens([&](OnlineScreens& o) {
      Conquest c(o);
      Screen* s = c.Push(country);
      // A failed ASSERT returns from the lambda only, so the loop still goes on to the next
      // country.
      ASSERT_NE(s, nullptr);
      std::vector<int32_t> expected;
      for (int32_t n = 0; n <= 20; ++n)
        if (n == 0 || n != static_cast<int32_t>(country)) expected.push_back(n);
      EXPECT_EQ(c.Ids(), expected);
      EXPECT_EQ(c.Marked(), std::vector<uint32_t>{0});
      EXPECT_EQ(s->GetChosenNation(), 0u);
      // Without a nation of their own the player sees the full list but can't press Go.
      EXPECT_EQ(c.GoEnabled(), country != 0);
      for (uint32_t i = 0; i < c.Grid()->GetItemCount(); ++i) {
        auto* cell = dynamic_cast<Q7_IconTextGridItem*>(c.Grid()->GetItem(i));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::string(cell->GetName().c_str()), Screen::kCellName);
        const int32_t id = cell->GetId();
        // Id 0 is no country, so its text is compared with the fixture's own string and not looked
        // up by country.
        const std::string name = id == 0 ? "Random nation" : CommonGameData::GetCountryNameText(id).c_str();
        EXPECT_EQ(std::string(cell->GetText().c_str()), name) << id;
      }
    }, Texts());
  }
}

TEST(AsyncGlobalConquestScreen, GoWritesTheChosenNation) {
  WithOnlineScreens([](OnlineScreens& o) {
    Conquest c(o);
    Screen* s = c.Push(7);
    ASSERT_NE(s, nullptr);
    // Capturing starts after the push, so the output holds just what the two StartGame calls
    // print: one with the random nation still chosen, one after nation 3 was picked.
    testing::internal::CaptureStdout();
    s->StartGame();
    s->OnCountrySelected(3);
    o.ui.Frames(2);
    EXPECT_EQ(c.Marked(), std::vector<uint32_t>{3});
    s->StartGame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Start match with random nation\nStart match with Germany\n");
    EXPECT_EQ(o.Shown(), Screen::kName) << "nothing else happens";
    EXPECT_EQ(Screen::StartLine(3), "Start match with Germany\n");
  }, Texts());
}

TEST(AsyncGlobalConquestScreen, TheTogglesShowsOnAndLeavesTheStoredChoice) {
  WithOnlineScreens([](OnlineScreens& o) {
    Conquest c(o);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_NE(store, nullptr);
    // Stored as off before the screen is built, so a toggle state of 1 can't have come from the
    // store.
    store->SetBool(Screen::kCardsKey, false, false);
    Screen* s = c.Push(7);
    ASSERT_NE(s, nullptr);
    Q7_IconToggleButton* toggle = s->GetPlayCardsToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetState(), 1);
    EXPECT_TRUE(toggle->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_EQ(s->GetLocalPlayerButton(), nullptr) << "nobody signed in";
    EXPECT_EQ(o.Find(Screen::kLocalPlayerName).window, nullptr);
    o.Back();
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    // Read after the screen has been left, so a write made on closing would be caught too.
    EXPECT_FALSE(store->GetBool(Screen::kCardsKey));
  });
}

TEST(AsyncGlobalConquestScreen, TheSignedInPlayersButton) {
  WithOnlineScreens([](OnlineScreens& o) {
    Conquest c(o);
    o.SignIn("<b>carol</b>");
    Screen* s = c.Push(7);
    ASSERT_NE(s, nullptr);
    auto* player = dynamic_cast<Q7_IconTextButton*>(s->GetLocalPlayerButton());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::string(player->GetName().c_str()), Screen::kLocalPlayerName);
    // The name has markup in it on purpose: the button must hold the escaped form, not the raw
    // tags.
    EXPECT_EQ(std::string(player->GetText().c_str()), std::string(TextMan::EscapeMarkup("<b>carol</b>").c_str()));
    EXPECT_TRUE(player->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_EQ(player->GetIconGraphicId(), GetAvatarLayerGraphic(static_cast<uint32_t>(FindAvatarIndex(1)), 0));
  });
}

TEST(AsyncGlobalConquestScreen, TheLeaderboardsButtonWithAndWithoutItsScreen) {
  for (const bool built : {false, true}) {
    SCOPED_TRACE(built);
    WithOnlineScreens([&](OnlineScreens& o) {
      Conquest c(o);
      if (built) FrontEndTest::ReplaceClass(CLSID_Q7_GCleaderboardScreen, BoardScreen::StaticClass());
      Screen* s = c.Push(7);
      ASSERT_NE(s, nullptr);
      // A choice other than 0 is made first; otherwise the check for nation 0 after coming back
      // would prove nothing.
      s->OnCountrySelected(5);
      // Made after the push, so the single line counted below comes from pressing the button.
      VunksTest::LogCapture log;
      ASSERT_NE(s->GetLeaderboardsButton(), nullptr);
      s->GetLeaderboardsButton()->Activate();
      o.ui.Frames(3);
      if (!built) {
        EXPECT_EQ(o.Shown(), Screen::kName);
        EXPECT_EQ(log.Count("Q7_GCleaderboardScreen"), 1u) << log.Text();
        return;
      }
      EXPECT_EQ(o.Shown(), "Q7_GCleaderboardScreen");
      o.w.frontEnd->PopScreenStack();
      o.w.frontEnd->ShowTopScreen();
      o.ui.Frames(3);
      // The screen is fetched again here because s points to the one from before the leaderboard
      // was shown.
      ASSERT_NE(c.S(), nullptr);
      EXPECT_EQ(c.S()->GetChosenNation(), 0u);
      EXPECT_EQ(c.Marked(), std::vector<uint32_t>{0}) << "re-created with the random nation";
    });
  }
}

TEST(AsyncGlobalConquestScreen, ThePlayerBandAt480By320) {
  WithOnlineScreens([](OnlineScreens& o) {
    Conquest c(o);
    o.SignIn();
    Screen* s = c.Push(7);
    ASSERT_NE(s, nullptr);
    o.ui.Frames(2);
    const auto at = [](const EdgeId& e) { return ScreenEdgeManager::FindEdgePosition(ScreenEdgeManager::GetEdgeName(e.Get())); };
    const auto& first = s->GetSlot(Screen::kFirstSlot);
    const auto& last = s->GetSlot(Screen::kLastSlot);
    // Heights grow upwards here: the gap runs from the first slot's bottom edge down to the last
    // slot's top edge.
    const float gapTop = at(first.bottom), gapBottom = at(last.top), gap = gapTop - gapBottom;
    ASSERT_GT(gap, 0);
    const float left = at(first.left), width = at(first.right) - left;
    const auto player = o.Find(Screen::kLocalPlayerName);
    const auto nationality = o.Find(Screen::kNationalityName);
    ASSERT_NE(player.window, nullptr);
    ASSERT_NE(nationality.window, nullptr);
    // The band fills the middle 40 percent of the gap. With a gap from 200 down to 100, the player
    // button's top is at 170 and its bottom at 130.
    EXPECT_NEAR(player.top, gapTop - 0.3f * gap, 0.5);
    EXPECT_NEAR(player.bottom, gapBottom + 0.3f * gap, 0.5);
    EXPECT_NEAR(player.left, left, 0.5);
    // Three quarters of the slot's width go to the player and the last fifth to the nationality,
    // leaving a twentieth between. With left 40 and width 200 the player spans 40 to 190 and the
    // nationality 200 to 240.
    EXPECT_NEAR(player.right, left + 0.75f * width, 0.5);
    EXPECT_NEAR(nationality.left, left + 0.8f * width, 0.5);
    EXPECT_NEAR(nationality.right, left + width, 0.5);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
