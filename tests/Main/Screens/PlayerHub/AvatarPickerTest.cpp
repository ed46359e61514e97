// The avatar picker over a test screen: its two back-button placements, where the panel slides
// and stands, the 151 cells built once in table order, a choice by click and by the keys, the
// ways back, one back-stack entry however often it shows, and the navigation from the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerHubFixture.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIconGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using namespace PlayerHub;

// Puts the picker panel on a generic screen and records its callbacks in rec. The callbacks hold
// the address of rec, so a Picker must stay where it was built and not be copied or moved.
struct Picker {
  // The name is the prefix of the panel's windows: "OptnsAvtrSel" gives "OptnsAvtrSelBack" and
  // "OptnsAvtrSelGrid". ownBack chooses between the screen's button place and a close cross.
  Picker(World& w, const char* name, bool ownBack) : h(w) {
    // A screen of the template, which takes the keys and draws the bottom-left button place.
    h.w.frontEnd->ClearScreenStack();
    h.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("Q7_GenericScreen", CLSID_Q7_GenericScreen));
    h.w.frontEnd->ShowTopScreen();
    h.ui.Frames(2);
    screen = h.w.frontEnd->GetCurrentScreen();
    EXPECT_NE(screen, nullptr);
    PanelStruct_AvatarSelection record;
    record.name = name;
    record.transitionMs = 150;
    record.ownBackButton = ownBack ? 1 : 0;
    // The bound numbers tell the two callbacks apart in rec.calls: a choice is recorded as "one
    // 1", a close without a choice as "one 0".
    record.chosenCallback = GenericCallback::OneParam<Recorder, int32_t>::Make(&Recorder::One, &rec, 1);
    record.closedCallback = GenericCallback::OneParam<Recorder, int32_t>::Make(&Recorder::One, &rec, 0);
    index = screen->AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
    // The cast gives null if the panel is missing or of another type. GoogleTest's ASSERT_ macros
    // cannot be used in a constructor, so each test asserts panel itself before using it.
    panel = dynamic_cast<Q7_AvatarSelectionPanel*>(screen->GetPanel(index));
  }
  void Show() {
    screen->ShowPanel(index);
    // Lets the slide run before a test measures, clicks or presses keys.
    h.ui.Frames(15);
  }
  FrontEndHarness::WindowInfo Find(const char* name) const {
    return FrontEndHarness::UiWorld::Find(screen->GetPanelParentWindow(), name);
  }
  std::string Focus() const { return panel->GetNavigation().GetSelected().c_str(); }
  void Key(uint32_t key) { h.Key(key, 3); }
  static float Edge(const char* name) { return ScreenEdgeManager::FindEdgePosition(name); }

  HubWorld h;
  Recorder rec;
  BaseScreen* screen = nullptr;
  int32_t index = -1;
  Q7_AvatarSelectionPanel* panel = nullptr;
};

TEST(AvatarPicker, TheBackButtonStandsInTheScreensPlaceOrAsACloseCrossOfItsOwn) {
  WithFrontEnd([](World& w) {
    const struct {
      const char* name;
      bool own;
      int32_t graphic;
    } cases[] = {{"OptnsAvtrSel", false, 15}, {"Image Panel", true, 53}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Picker p(w, c.name, c.own);
      ASSERT_NE(p.panel, nullptr);
      p.Show();
      const std::string back = std::string(c.name) + "Back";
      auto* button = dynamic_cast<Q7_StaticGraphic*>(p.Find(back.c_str()).window);
      ASSERT_NE(button, nullptr);
      ASSERT_EQ(button->GetFrames().size(), 1u);
      EXPECT_EQ(button->GetFrames()[0], c.graphic);
      const FrontEndHarness::WindowInfo at = p.Find(back.c_str());
      // fabs makes the margin a plain length whichever sign the stored edge has, so the signs in
      // the checks below give the direction.
      const float margin = std::fabs(Picker::Edge("MarginHeight"));
      if (c.own) {
        // Heights grow upwards here, so adding the margin puts the cross's top above the panel's
        // top edge, and subtracting it puts the cross's left side outside the panel's left edge.
        EXPECT_NEAR(at.top, Picker::Edge("SelAvatarPanelTop") + margin, 0.5f);
        EXPECT_NEAR(at.left, Picker::Edge("SelAvatarPanelLeft") - margin, 0.5f);
        // The cross is four margins wide: a margin of 10 would make it 40.
        EXPECT_NEAR(at.right - at.left, 4 * margin, 0.5f);
      } else {
        EXPECT_NEAR(at.left, Picker::Edge("LeftButtonGuideLeft"), 0.5f);
        EXPECT_NEAR(at.bottom, Picker::Edge("BottomButtonGuideBottom"), 0.5f);
      }
      p.screen->HidePanel(p.index);
      p.h.ui.Frames(15);
    }
  });
}

TEST(AvatarPicker, ThePanelSlidesInFromTheLeftAndHoldsEveryAvatarOnce) {
  WithFrontEnd([](World& w) {
    Picker p(w, "OptnsAvtrSel", false);
    ASSERT_NE(p.panel, nullptr);
    const float left = Picker::Edge("LEFT"), right = Picker::Edge("RIGHT"), top = Picker::Edge("TOP"),
                bottom = Picker::Edge("BOTTOM");
    // Top minus bottom, because the upper edge has the larger value.
    const float width = right - left, height = top - bottom;
    // Has to be read before Show(). With its right edge on the screen's left edge, the hidden
    // panel lies wholly outside.
    EXPECT_NEAR(Picker::Edge("SelAvatarPanelRight"), left, 0.5f) << "hidden";
    p.Show();
    // With a screen 1000 wide starting at 0, the right edge stands at 850 and the panel is 700
    // wide, so its left edge is at 150: centred, with 150 free on either side. An eighth of the
    // height stays free above and below.
    EXPECT_NEAR(Picker::Edge("SelAvatarPanelRight"), left + 0.85f * width, 0.5f);
    EXPECT_NEAR(Picker::Edge("SelAvatarPanelRight") - Picker::Edge("SelAvatarPanelLeft"), 0.7f * width, 0.5f);
    EXPECT_NEAR(Picker::Edge("SelAvatarPanelTop"), top - 0.125f * height, 0.5f);
    EXPECT_NEAR(Picker::Edge("SelAvatarPanelBottom"), bottom + 0.125f * height, 0.5f);

    GridList* grid = p.panel->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 151u);
    // Counts the live cells of the class, not just those in the grid, so a second set built and
    // left elsewhere would show up as more than 151.
    EXPECT_EQ(Q7_AvatarIconGridItem::StaticClass()->GetInstanceCount(), 151u) << "the cells are built once";
    for (uint32_t i = 0; i < 151; ++i) {
      auto* cell = dynamic_cast<Q7_AvatarIconGridItem*>(grid->GetItem(i));
      ASSERT_NE(cell, nullptr) << i;
      EXPECT_EQ(std::string(cell->GetName().c_str()), "AvatarIcon" + std::to_string(i));
      EXPECT_EQ(cell->GetId(), static_cast<int32_t>(i));
      for (uint32_t layer = 0; layer < 3; ++layer) EXPECT_EQ(cell->GetLayerGraphic(layer), GetAvatarLayerGraphic(i, layer));
    }
    // The first row: the four class pictures and the air strike; five to a row.
    constexpr int32_t kFirstRow[] = {250, 251, 252, 253, 58};
    for (uint32_t i = 0; i < 5; ++i)
      EXPECT_EQ(dynamic_cast<Q7_AvatarIconGridItem*>(grid->GetItem(i))->GetLayerGraphic(0), kFirstRow[i]);
    // Cell 5 has the same left edge as cell 0 and lies below it, which is what five cells to a row
    // gives: cells 0 to 4 fill the first row.
    const FrontEndHarness::WindowInfo first = p.Find("AvatarIcon0"), sixth = p.Find("AvatarIcon5");
    EXPECT_NEAR(first.left, sixth.left, 0.5f);
    EXPECT_GT(first.bottom, sixth.top - 0.5f);
  });
}

TEST(AvatarPicker, ChoosingCell52StoresItQueuesTheChoiceAndHides) {
  WithFrontEnd([](World& w) {
    for (bool byKeys : {false, true}) {
      SCOPED_TRACE(byKeys);
      Picker p(w, "Image Panel", true);
      ASSERT_NE(p.panel, nullptr);
      p.Show();
      (void)p.h.TakeSounds();
      // Both ways start with cell 52 selected and differ just in the last step, the select key or
      // a click on the cell. The outcome must be the same.
      if (byKeys) {
        p.panel->GetGrid()->SetSelectedIndex(52, true);
        p.h.ui.Frames(3);
        p.Key(kKeySelect);
      } else {
        p.panel->GetGrid()->SetSelectedIndex(52, true);
        p.h.ui.Frames(5);
        ASSERT_TRUE(p.h.ui.Click(p.screen->GetPanelParentWindow(), "AvatarIcon52"));
      }
      p.h.ui.Frames(15);
      EXPECT_EQ(p.panel->GetChosenIndex(), 52);
      // The panel reports an index, not an id. Ids start at 1, so index 52 is avatar 53.
      EXPECT_EQ(GetAvatarId(52), 53);
      // A single entry: a choice hides the panel without also calling the closed callback.
      EXPECT_EQ(p.rec.calls, std::vector<std::string>{"one 1"});
      EXPECT_FALSE(p.screen->IsPanelShown(p.index));
      const std::vector<std::string> sounds = p.h.TakeSounds();
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Misc/cursorselect"), sounds.end());
      // -1 means that no back handler is left registered once the panel is hidden.
      EXPECT_EQ(p.panel->GetBackHandlerId(), -1);
    }
  });
}

TEST(AvatarPicker, BackClosesWithoutAChoiceAndOneEntryStandsOnTheBackStack) {
  WithFrontEnd([](World& w) {
    Picker p(w, "OptnsAvtrSel", false);
    ASSERT_NE(p.panel, nullptr);
    // Taken before the first Show(), so the checks can tell the panel's own entry from what was on
    // the stack already.
    const uint32_t depth = p.h.w.frontEnd->GetBackStackDepth();
    p.Show();
    p.screen->HidePanel(p.index);
    p.h.ui.Frames(15);
    p.Show();
    // Shown, hidden and shown again, the panel accounts for one entry and not two.
    EXPECT_EQ(p.h.w.frontEnd->GetBackStackDepth(), depth + 1);
    (void)p.h.TakeSounds();
    p.h.w.frontEnd->RequestBack();
    p.h.ui.Frames(15);
    EXPECT_EQ(p.panel->GetChosenIndex(), -1);
    // The direct HidePanel() call above left no entry. The "one 0" comes from RequestBack(), so
    // just a close by the user is reported.
    EXPECT_EQ(p.rec.calls, std::vector<std::string>{"one 0"});
    EXPECT_FALSE(p.screen->IsPanelShown(p.index));
    EXPECT_EQ(p.h.w.frontEnd->GetBackStackDepth(), depth);
    const std::vector<std::string> sounds = p.h.TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Misc/fenegative"), sounds.end());
    // The back button does the same, the choice kept.
    p.Show();
    // Makes the choice directly on the panel, without going through a cell.
    p.panel->OnAvatarChosen(7);
    p.h.ui.Frames(15);
    p.Show();
    ASSERT_TRUE(p.h.ui.Click(p.screen->GetPanelParentWindow(), "OptnsAvtrSelBack"));
    p.h.ui.Frames(15);
    EXPECT_EQ(p.panel->GetChosenIndex(), 7);
    // In order: the back request, the choice of 7, then the back button. The last close leaves 7
    // as the chosen index.
    EXPECT_EQ(p.rec.calls, (std::vector<std::string>{"one 0", "one 1", "one 0"}));
  });
}

TEST(AvatarPicker, FromTheGridRightReachesTheSliderAndDownTheBackButton) {
  WithFrontEnd([](World& w) {
    Picker p(w, "OptnsAvtrSel", false);
    ASSERT_NE(p.panel, nullptr);
    p.Show();
    EXPECT_EQ(p.Focus(), "OptnsAvtrSelGrid");
    const ControlNavigationMap& nav = p.panel->GetNavigation();
    EXPECT_GE(nav.FindEntry("AvatarSelectionSlider"), 0);
    EXPECT_GE(nav.FindEntry("OptnsAvtrSelBack"), 0);
    // FindEntry() gives a negative number for an unknown name, and its result is passed straight
    // on, so the pointer is asserted before it is read.
    const structControlNavigation* grid = nav.GetEntry(nav.FindEntry("OptnsAvtrSelGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->right.empty());
    ASSERT_FALSE(grid->down.empty());
    // The first name in a direction's list is the one checked, and the key presses below confirm
    // that focus really goes there.
    EXPECT_STREQ(grid->right[0].c_str(), "AvatarSelectionSlider");
    EXPECT_STREQ(grid->down[0].c_str(), "OptnsAvtrSelBack");
    // And the keys move there from the grid's last column and last row.
    p.panel->GetGrid()->SetSelectedIndex(4, true);
    // Cell 4 ends the first row (0 to 4), so Right has no further cell to go to and must leave the
    // grid.
    p.h.ui.Frames(3);
    p.Key(kKeyRight);
    EXPECT_EQ(p.Focus(), "AvatarSelectionSlider");
    p.Key(kKeyLeft);
    EXPECT_EQ(p.Focus(), "OptnsAvtrSelGrid");
    // Cell 150 stands alone in the last row: 150 / 5 is row 30, column 0. Nothing lies below it,
    // so Down leaves the grid.
    p.panel->GetGrid()->SetSelectedIndex(150, true);
    p.h.ui.Frames(3);
    p.Key(kKeyDown);
    EXPECT_EQ(p.Focus(), "OptnsAvtrSelBack");
  });
}

}  // namespace
