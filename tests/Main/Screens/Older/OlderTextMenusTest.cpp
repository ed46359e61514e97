// The four older text menus: their boxes and rows, what each row does, back, and which of them
// hold the nested pause over a match.
#include <gtest/gtest.h>

#include <string>

#include "Main/Screens/Older/OlderFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

namespace {

using namespace OlderTest;

// Null comes back when no screen root stands, when the root has no child of that name, or when the
// child is not a ListBox, so the tests assert on the result before they use it.
ListBox* BoxOf(Older& o, const char* name) {
  return o.Root() ? dynamic_cast<ListBox*>(o.Root()->FindChild(name)) : nullptr;
}

// A null box, a box without a menu and a menu without rows all give the same empty list. A test
// that expects no rows therefore has to check the box itself first.
std::vector<std::string> RowNames(ListBox* box) {
  std::vector<std::string> names;
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  for (uint32_t i = 0; menu && i < menu->GetItemCount(); ++i) names.emplace_back(menu->GetItem(i)->GetName().c_str());
  return names;
}

TEST(SettingsScreen, TheFrontEndOffersBothEditorsAndAMatchNeither) {
  const struct {
    uint32_t state;
    std::vector<std::string> rows;
  } cases[] = {{3, {"ManageSchemes", "ManageTeams"}}, {5, {}}};
  // An ASSERT that fails inside the lambda leaves the lambda and not the loop, so the remaining
  // cases still run; the trace names the state that failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    WithFrontEnd([&](World& w) {
      Older o(w);
      // The state goes in before the push because the rows asked for below depend on it: state 3
      // gives the two editors, state 5 none.
      g_Game.state = c.state;
      SettingsScreen::ScreenStackPush();
      o.ui.Frames(2);
      ListBox* box = BoxOf(o, SettingsScreen::kBoxName);
      ASSERT_NE(box, nullptr);
      EXPECT_STREQ(box->GetTitle().c_str(), "FEXText.GameSettings");
      EXPECT_TRUE(box->HasFixedHeight());
      EXPECT_EQ(box->GetColour(), LegacyColour(0, 255, 0, 255));
      EXPECT_EQ(RowNames(box), c.rows);
      EXPECT_EQ(g_Game.pauseCount, 1u) << "the pause is held while it is up";
      o.Back();
      EXPECT_EQ(o.Top(), "TestScreenA");
      EXPECT_EQ(g_Game.pauseCount, 0u);
    });
  }
}

TEST(SettingsScreen, ItsRowsPushTheGameStylesEditorAndTheTeamSettings) {
  const struct {
    const char* row;
    const char* pushed;
  } cases[] = {{"ManageSchemes", "Q7_GameStyles_Main"}, {"ManageTeams", "Q7_TeamSettingsScreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    WithFrontEnd([&](World& w) {
      Older o(w);
      SettingsScreen::ScreenStackPush();
      o.ui.Frames(2);
      // Only the default teams: the team settings open all the same.
      ASSERT_FALSE(o.common.HasUserTeam());
      // The click goes by the row's name, and the screen it pushes has to be on top at once, with
      // no further frames run.
      ASSERT_TRUE(o.ui.Click(o.Root(), c.row));
      EXPECT_EQ(o.Top(), c.pushed);
    });
  }
}

TEST(SaveLoadScreen, SaveWritesTheFileLoadReadsItBackAndBothHideTheScreen) {
  WithFrontEnd(
      [](World& w) {
        VunksTest::TempFolder folder{"vunks-older-save"};
        ASSERT_TRUE(folder.IsMade());
        // The root moves to the temporary folder before the first Load, so neither this Load nor
        // the later Save and Load rows work on the player's own save.
        SaveManager::SetSaveRoot(folder.Path().c_str());
        SaveManager::SetGameDataHooks(nullptr, nullptr);
        ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
        SaveData::RegisterContainerClasses();
        {
          // This inner block ends the fixture's life while the save root still points into the
          // folder; the root is put back after it, and the folder object goes last.
          Older o(w);
          o.common.Initialize();
          // The amounts show where the value came from: 1234 is saved, the count in memory then
          // becomes 7, and 1234 after Load can come only from the file.
          o.Save().SetCoins(1234);
          w.frontEnd->PushAndShowScreen("SaveLoadScreen", CLSID_SaveLoadScreen);
          o.ui.Frames(2);
          ListBox* box = BoxOf(o, SaveLoadScreen::kBoxName);
          ASSERT_NE(box, nullptr);
          EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Load", "Save"}));
          EXPECT_FALSE(box->HasFixedHeight());
          EXPECT_EQ(g_Game.pauseCount, 0u);
          ASSERT_TRUE(o.ui.Click(o.Root(), "Save"));
          EXPECT_FALSE(o.Root()->IsShown()) << "the whole screen hides";
          EXPECT_EQ(o.Top(), "SaveLoadScreen");
          // The hidden rows take no press; the screen is shown again to load.
          o.Save().SetCoins(7);
          o.Root()->SetShown(true);
          o.ui.Frames(2);
          ASSERT_TRUE(o.ui.Click(o.Root(), "Load"));
          EXPECT_FALSE(o.Root()->IsShown());
          EXPECT_EQ(o.Save().GetCoins(), 1234u) << "the saved file read back";
          // Back puts the older options menu above the load and save menu's own entry.
          o.Back();
          // Back pushes here and pops nothing: the entry below is at index 0, SaveLoadScreen at 1
          // and OptionsScreen at 2, which makes a depth of 3.
          ASSERT_EQ(w.frontEnd->GetScreenStackDepth(), 3u);
          EXPECT_STREQ(w.frontEnd->GetScreenStackEntry(1)->GetName().c_str(), "SaveLoadScreen");
          EXPECT_EQ(o.Top(), "OptionsScreen");
        }
        SaveManager::SetSaveRoot(nullptr);
      },
      &RegisterDataClasses);
}

TEST(MoviesSelect, ListsTenMoviesThatChangeNothing) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // State 5 is the match state of the settings test, so the pause count of zero further down is
    // checked under a match and not merely in the front end.
    g_Game.state = 5;
    w.frontEnd->ShowMoviesSelect();
    o.ui.Frames(2);
    ListBox* box = BoxOf(o, MoviesSelect::kBoxName);
    ASSERT_NE(box, nullptr);
    ScrolledMenu* menu = box->GetMenu();
    ASSERT_EQ(menu->GetItemCount(), 10u);
    // The rows all carry the name "Id", so they are told apart by index and label: index 0 is
    // FEText.Movie1 and index 9 is FEText.Movie10.
    for (uint32_t i = 0; i < 10; ++i) {
      auto* row = dynamic_cast<TextMenuItem*>(menu->GetItem(i));
      ASSERT_NE(row, nullptr);
      EXPECT_STREQ(row->GetName().c_str(), "Id");
      EXPECT_EQ(std::string(row->GetLabel().c_str()), "FEText.Movie" + std::to_string(i + 1));
    }
    EXPECT_EQ(g_Game.pauseCount, 0u) << "takes no pause";
    // The shared name cannot pick out one row, so the fifth is activated directly by its index.
    menu->GetItem(4)->Activate();
    o.ui.Frames(3);
    EXPECT_EQ(o.Top(), "MoviesSelect");
    EXPECT_TRUE(g_Game.transitions.empty());
    o.Back();
    EXPECT_EQ(o.Top(), "TestScreenA");
  });
}

TEST(DownloadContentScreen, ShowsAnEmptyBoxAndHoldsThePauseUntilBack) {
  WithFrontEnd([](World& w) {
    Older o(w);
    g_Game.state = 5;
    w.frontEnd->ShowDownloadContent();
    o.ui.Frames(2);
    auto* screen = o.Screen<DownloadContentScreen>();
    ASSERT_NE(screen, nullptr);
    ListBox* box = screen->GetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->GetSize().x, 150);
    EXPECT_FLOAT_EQ(box->GetSize().y, 150);
    ASSERT_EQ(box->GetMenu()->GetItemCount(), 1u);
    EXPECT_FLOAT_EQ(box->GetMenu()->GetContentHeight(), 0) << "one blank row of no height";
    EXPECT_EQ(g_Game.pauseCount, 1u);
    // Clearing takes the blank row away too, from one row to none, and back must still leave the
    // screen and release the pause with the list in that state.
    screen->ClearList();
    EXPECT_EQ(box->GetMenu()->GetItemCount(), 0u);
    o.Back();
    EXPECT_EQ(o.Top(), "TestScreenA");
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

}  // namespace
