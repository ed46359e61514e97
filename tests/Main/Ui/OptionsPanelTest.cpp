// The options panel on a screen, frames of 20 ms on an injected clock and clicks scripted
// through the screen's pointer pass: its grid of three buttons on the panel's edges, what each
// button does to the panel itself and to the screen's "MiddlePanel", and the records it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyResources.h"
#include "PanelRecords.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// A screen with the options panel on the display's left half and "MiddlePanel" on its right
// half, each sliding on an edge of its own.
struct OptionsScreen {
  explicit OptionsScreen(UiWorld& u) : ui(u) {
    EXPECT_TRUE(resources.loaded);
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  ~OptionsScreen() {
    if (screen) screen->CleanUp();
  }
  BasePanelStruct Record(const char* name, uint32_t type, const char* left, const char* right) {
    return records.Make(name, left, right, 250, type);
  }
  OptionsPanel* AddOptions() {
    BasePanelStruct record = Record("Options", kPanel_Options, "LEFT", "CENTER_X");
    return dynamic_cast<OptionsPanel*>(screen->GetPanel(screen->AddPanelToScreen<OptionsPanel>(record)));
  }
  BasePanel* AddMiddle() {
    BasePanelStruct record = Record("MiddlePanel", kPanel_Base, "CENTER_X", "RIGHT");
    return screen->GetPanel(screen->AddPanelToScreen<BasePanel>(record));
  }
  // A click at the middle of the window of that name under the panel: pressed for a frame,
  // released, then the frame that runs the queued callback.
  void Click(BaseWindow* under, const char* name) {
    const FrontEndHarness::WindowInfo at = UiWorld::Find(under, name);
    ASSERT_NE(at.window, nullptr) << name;
    ui.Pad().PointAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ui.Frame();
    ui.Pad().Press();
    ui.Frame();
    ui.Pad().Release();
    ui.Frames(2);
  }

  FrontEndTest::LegacyResources resources{"OptionsPanelTest"};
  UiWorld& ui;
  ZelPtr<BaseScreen> screen;
  FrontEndTest::PanelRecords records;
};

TEST(OptionsPanel, ItsGridOfThreeButtonsLiesOnThePanelsEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    OptionsScreen s(ui);
    OptionsPanel* panel = s.AddOptions();
    ASSERT_NE(panel, nullptr);
    GridList* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "TestOptions");
    EXPECT_EQ(list->GetParent(), panel);
    EXPECT_TRUE(list->IsVertical());
    EXPECT_FLOAT_EQ(list->GetVisibleLineCount(), 5);
    EXPECT_FALSE(list->Clips());
    ui.Frames(2);
    EXPECT_FLOAT_EQ(list->GetPosition().x, panel->GetPosition().x);
    EXPECT_FLOAT_EQ(list->GetPosition().y, panel->GetPosition().y);
    EXPECT_FLOAT_EQ(list->GetSize().x, panel->GetSize().x);
    EXPECT_FLOAT_EQ(list->GetSize().y, panel->GetSize().y);
    EXPECT_FALSE(list->IsVisible()) << "the panel is hidden";
    const struct {
      const char* name;
      const char* text;
    } cells[] = {{"CloseOptions", "Close"}, {"CloseImp", "CloseImp"}, {"OpenImp", "OpenImp"}};
    ASSERT_EQ(list->GetItemCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(cells[i].name);
      TextButtonGridItem* cell = TextButtonGridItem::Cast(list->GetItem(i));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->GetName(), cells[i].name);
      EXPECT_STREQ(cell->GetText().c_str(), cells[i].text);
      EXPECT_EQ(cell->GetColourSet(), 2);
    }
  });
}

TEST(OptionsPanel, ItsButtonsHideItselfAndShowAndHideTheMiddlePanel) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    OptionsScreen s(ui);
    OptionsPanel* options = s.AddOptions();
    BasePanel* middle = s.AddMiddle();
    ASSERT_TRUE(options && middle);
    ui.Frame();
    ASSERT_EQ(s.screen->ShowPanel(options->GetScreenIndex()), ZEL_OK);
    ui.Frames(15);
    ASSERT_TRUE(options->HasPanelFlag(BasePanel::kShown));
    s.Click(options, "OpenImp");
    ui.Frames(15);
    EXPECT_TRUE(middle->HasPanelFlag(BasePanel::kShown));
    EXPECT_TRUE(options->HasPanelFlag(BasePanel::kShown));
    s.Click(options, "CloseImp");
    ui.Frames(15);
    EXPECT_TRUE(middle->HasPanelFlag(BasePanel::kHidden));
    EXPECT_TRUE(options->HasPanelFlag(BasePanel::kShown));
    s.Click(options, "CloseOptions");
    ui.Frames(15);
    EXPECT_TRUE(options->HasPanelFlag(BasePanel::kHidden));
    EXPECT_TRUE(middle->HasPanelFlag(BasePanel::kHidden));
    // Without a "MiddlePanel" the two buttons do nothing.
    middle->SetName("Elsewhere");
    options->OpenImp();
    ui.Frames(15);
    EXPECT_TRUE(middle->HasPanelFlag(BasePanel::kHidden));
  });
}

TEST(OptionsPanel, ARecordOfAnotherTypeMakesNoPanelAndWithoutAScreenThePanelHasNoGrid) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    OptionsScreen s(ui);
    BasePanelStruct plain = s.Record("Plain", kPanel_Base, "LEFT", "RIGHT");
    EXPECT_EQ(s.screen->AddPanelToScreen<OptionsPanel>(plain), 99999);
    BasePanelStruct other = s.Record("Other", kPanel_DailyBonus, "LEFT", "RIGHT");
    EXPECT_EQ(s.screen->AddPanelToScreen<OptionsPanel>(other), 99999);
    EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), 200);
    // Made under a window with no screen: the panel's own parts only.
    BasePanelStruct loose = s.Record("Loose", kPanel_Options, "LEFT", "RIGHT");
    loose.parent = s.screen->GetPanelParentWindow();
    ZelPtr<BasePanel> made = OptionsPanel::CreatePanel(loose);
    ASSERT_TRUE(made);
    made->CreateControls();
    OptionsPanel* panel = dynamic_cast<OptionsPanel*>(made.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetList(), nullptr);
    EXPECT_EQ(panel->NumChildren(), 0u);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kHidden));
    made->RemoveFromParent();
  });
}

}  // namespace
