// The in-game options panel at 480 x 320: its edges shown and hidden, its fade and box, the six
// cells as written and top to bottom, the rows that do nothing, "Accept" and the pause menu over
// this screen's entry, no pause taken or released, and the temporary edges another screen made.
#include <gtest/gtest.h>

#include <string>

#include "Main/Screens/Older/OlderFixture.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"

namespace {

using namespace OlderTest;

// Checks the panel through named screen edges, through the grid's cells and through the counters
// in g_Game. Open pushes the screen and lets the slide finish, so edge positions read after it are
// the resting ones; the first test pushes by hand to see the hidden position too. Clicks are aimed
// at windows found by name under the panels' parent window, and their effect is read from the
// screen stack and the pause count. Positions are measured from the centre of the display, with y
// growing upwards.
float Edge(const char* name) { return ScreenEdgeManager::FindEdgePosition(name); }

// Twelve frames of 20 ms make 240 ms, well past the slide. The result is null when another screen
// is current, so callers assert on it before going on.
InGameOptionsScreen* Open(Older& o) {
  InGameOptionsScreen::ScreenStackPush();
  o.ui.Frames(12);  // the 150 ms slide and a little more
  return o.Screen<InGameOptionsScreen>();
}

// Looks the grid up by name under the current screen's panels and gives null when no screen is up.
GridList* Grid(Older& o) {
  BaseScreen* s = o.Current();
  return s ? GridList::Cast(s->GetPanelParentWindow()->FindChild(InGameOptionsScreen::kGridName)) : nullptr;
}

TEST(InGameOptionsScreen, ThePanelSlidesInFromTheRightWithItsSixCellsAsWritten) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // Pushed without Open because the next check needs the edge before any frame has run: -229 +
    // 253.34 = 24.34. The edges must therefore exist as soon as the push returns.
    InGameOptionsScreen::ScreenStackPush();
    // Hidden, the panel stands 0.53 of the width further right.
    EXPECT_NEAR(Edge("InGameOptionsRightRight"), -229.0f + 0.53f * 478.0f, 0.05f);
    o.ui.Frames(12);
    InGameOptionsScreen* screen = o.Screen<InGameOptionsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(Edge("InGameOptionsTop"), 143.1f, 0.01f);
    EXPECT_NEAR(Edge("InGameOptionsBottom"), -143.1f, 0.01f);
    EXPECT_NEAR(Edge("InGameOptionsRightRight"), -229.0f, 0.01f);
    EXPECT_NEAR(Edge("InGameOptionsRightLeft"), -4.34f, 0.01f);
    BasePanel* panel = screen->GetPanel(screen->GetOptionsPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->GetName().c_str(), InGameOptionsScreen::kPanelName);
    EXPECT_TRUE(screen->IsPanelShown(screen->GetOptionsPanel()));
    EXPECT_EQ(panel->GetBoxStyle(), 1u);
    EXPECT_EQ(panel->GetFadeColour().a, 230);
    GridList* grid = Grid(o);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 6u);
    const char* texts[] = {"OPTIONS", "Music", "SFX", "Controls", "How To Play", "Accept"};
    // Starts above any real position so that the first cell passes. The comparison is strict, so
    // two cells with equal tops fail.
    float above = 1e9f;
    for (uint32_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(texts[i]);
      // The index ties three lists together: the texts above, the grid's items and kCells must all
      // keep the same order.
      auto* cell = dynamic_cast<TextButtonGridItem*>(grid->GetItem(i));
      ASSERT_NE(cell, nullptr);
      EXPECT_STREQ(cell->GetText().c_str(), texts[i]);
      ASSERT_NE(cell->GetTextControl(), nullptr);
      EXPECT_STREQ(cell->GetTextControl()->GetText().c_str(), texts[i]) << "shown as written";
      const WindowInfo at = UiWorld::Find(screen->GetPanelParentWindow(), InGameOptionsScreen::kCells[i].name);
      ASSERT_NE(at.window, nullptr);
      EXPECT_LT(at.top, above) << "top to bottom";
      above = at.top;
    }
  });
}

TEST(InGameOptionsScreen, OnlyAcceptActsAndItShowsThePauseMenuOverTheScreensEntry) {
  WithFrontEnd([](World& w) {
    Older o(w);
    g_Game.state = 5;
    ASSERT_NE(Open(o), nullptr);
    EXPECT_EQ(g_Game.pauseCount, 0u) << "takes no pause";
    // The pointer is kept across all the clicks, which holds as long as no row before "Accept"
    // replaces the screen.
    BaseWindow* panels = o.Current()->GetPanelParentWindow();
    for (const char* name : {"Title", "Music", "SFX", "Controls", "How"}) {
      SCOPED_TRACE(name);
      o.ui.Click(UiWorld::Find(panels, name));
      EXPECT_EQ(o.Top(), "InGameOptionsScreen");
      // Two entries: the fixture's TestScreenA at index 0 and this screen at index 1.
      EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 2u);
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_TRUE(g_Game.transitions.empty());
    }
    o.ui.Click(UiWorld::Find(panels, "Accept"));
    o.ui.Frames(2);
    EXPECT_EQ(o.Top(), "PauseScreen");
    ASSERT_EQ(w.frontEnd->GetScreenStackDepth(), 3u);
    EXPECT_STREQ(w.frontEnd->GetScreenStackEntry(1)->GetName().c_str(), "InGameOptionsScreen");
    EXPECT_NE(PauseScreen::GetInstance(), nullptr);
    EXPECT_EQ(g_Game.pauseCount, 1u) << "the pause menu's own";
  });
}

TEST(InGameOptionsScreen, ClosingItUnderAnotherOverlaysPauseChangesNoCount) {
  WithFrontEnd([](World& w) {
    Older o(w);
    g_Game.state = 5;
    g_Game.prompts = 1;
    ASSERT_NE(Open(o), nullptr);
    w.frontEnd->DestroyCurrentScreen();
    // The resume hook stops at zero, so a stray release would not show here. The second half
    // starts from a count of 1, where it would drop to 0.
    EXPECT_EQ(g_Game.pauseCount, 0u);
    EXPECT_EQ(g_Game.prompts, 1u);
    // With a pause held by someone else, the screen leaves it held.
    PauseScreen::SetGamePaused(true);
    ASSERT_NE(Open(o), nullptr);
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(g_Game.pauseCount, 1u);
    PauseScreen::SetGamePaused(false);
  });
}

TEST(InGameOptionsScreen, TemporaryEdgesMadeElsewhereAreUsedAsTheyStand) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // Made before the screen opens, as the screen has to find the name taken while it builds its
    // own edges.
    EdgeFixedOffset other;
    other.Create("temp_RIGHT", EdgeId(ScreenEdgeManager::FindEdge("RIGHT")), kEdgeAxis_Horizontal, false, 30.0f,
                 1.0f);
    ASSERT_NE(Open(o), nullptr);
    // A negative result means no edge of that name. One existing temporary edge is enough to keep
    // the screen from making the other.
    EXPECT_LT(ScreenEdgeManager::FindEdge("temp_LEFT"), 0) << "neither temporary edge made";
    EXPECT_NEAR(Edge("temp_RIGHT"), 269.0f, 0.01f);
    // 269 - 253.34 = 15.66, against -4.34 in the first test, so the panel really follows the edge
    // made here.
    EXPECT_NEAR(Edge("InGameOptionsRightLeft"), 269.0f - 0.53f * 478.0f, 0.01f);
  });
}

}  // namespace
