// A screen holding a legacy list box of text rows, driven as the game drives it: the mouse
// through the screen's pointer pass, the legacy cursor with the confirm press, and the
// front-end keys through the screen's navigation. Each way queues the row's callback once.
// The box made from its description follows a bound text-size edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// "NULL", the test font and the box's wipe mesh, with the glyph rasteriser of the tests.
struct MenuResources : FrontEndTest::LegacyResources {
  MenuResources() : LegacyResources("LegacyMenuInputTest") {}
};

// A list box of three text rows under the screen's root window, each row's callback recording
// its name.
struct MenuScreen : MenuResources {
  explicit MenuScreen(UiWorld& ui) {
    screen = ui.OpenScreen(BaseScreen::StaticClass());
    box = ListBox::Create("Box", {0, 0, 0}, "Title", {200, 100}, 0xFFFFFFFF, 0, 0, 0, false, screen->GetRootWindow(), -1);
    if (!box) return;
    ScrolledMenu* menu = box->GetMenu();
    menu->SetScaleToDisplay(false);
    for (const char* name : {"First", "Second", "Third"}) {
      using Call = GenericCallback::OneParam<Recorder, XString>;
      rows.push_back(menu->AddTextItem(name, "aaaa", Call::Make(&Recorder::Text, &recorder, XString(name)), 20));
    }
  }
  ~MenuScreen() {
    if (screen) screen->CleanUp();
  }
  // A point inside a row's touch zone, about the display's centre.
  static XVector2f ZoneCentre(TextMenuItem* row) {
    const FingerPoints* zone = row->GetFingerPoints(BaseWindow::kZoneMain);
    const XVector3 at = row->GetAbsolutePosition();
    return {at.x + zone->offset.x, at.y + zone->offset.y};
  }
  ZelPtr<BaseScreen> screen;
  ZelPtr<ListBox> box;
  std::vector<TextMenuItem*> rows;
  Recorder recorder;
};

using Calls = std::vector<std::string>;

TEST(LegacyMenuInput, AClickOnARowQueuesItsCallbackOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.box);
    ui.Frames(3);
    const XVector2f at = MenuScreen::ZoneCentre(s.rows[1]);
    ui.Pad().PointAt(at.x, at.y);
    ui.Pad().Press();
    ui.Frames(2);
    EXPECT_TRUE(s.recorder.calls.empty()) << "nothing runs while held";
    ui.Pad().Release();
    ui.Frames(3);
    EXPECT_EQ(s.recorder.calls, (Calls{"text Second"}));
    // Pressed and let go well outside the box: nothing more.
    ui.Pad().PointAt(200, 140);
    ui.Pad().Press();
    ui.Frame();
    ui.Pad().Release();
    ui.Frames(3);
    EXPECT_EQ(s.recorder.calls.size(), 1u);
  });
}

TEST(LegacyMenuInput, TheLegacyCursorWithTheConfirmPressQueuesTheRowOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    ASSERT_TRUE(s.box);
    ui.Frames(2);
    s.rows[2]->SetCursorOver(true);
    ASSERT_EQ(s.box->FindCursorOverWindow(), s.rows[2]);
    s.screen->GetRootWindow()->OnCross();
    ui.Frames(2);
    EXPECT_EQ(s.recorder.calls, (Calls{"text Third"}));
  });
}

TEST(LegacyMenuInput, TheSelectKeyOnTheNavigatedRowQueuesItOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    ASSERT_TRUE(s.box);
    ControlNavigationMap& navigation = s.screen->GetNavigation();
    navigation.AddEntry("First");
    navigation.SetSelected("First");
    ui.Frames(2);
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    ui.Frames(2);
    EXPECT_EQ(s.recorder.calls, (Calls{"text First"}));
    ui.Frames(3);
    EXPECT_EQ(s.recorder.calls.size(), 1u);
  });
}

TEST(LegacyMenuInput, ABoxMadeFromItsDescriptionFollowsItsTextSizeEdge) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuResources resources;
    ZelPtr<BaseScreen> screen = ui.OpenScreen(BaseScreen::StaticClass());
    ScreenControlStruct_ListBox desc;
    desc.name = "Described";
    desc.width = 200;
    desc.height = 100;
    desc.textSizeEdge = "SmallFont";
    desc.fixedHeight = 1;
    desc.styleNumber = 4;
    desc.parent = screen->GetRootWindow();
    ZelPtr<ListBox> box = ListBox::CreateFromDescription(desc);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetTitle(), "DEFUNCT");
    EXPECT_EQ(box->GetStyleNumber(), 4);
    EXPECT_TRUE(box->HasFixedHeight());
    EXPECT_EQ(box->GetMenu()->GetName(), "Described.Menu");
    box->GetMenu()->SetScaleToDisplay(false);
    TextMenuItem* row = box->GetMenu()->AddTextItem("Row", "aaaa", {}, 40);
    ASSERT_NE(row, nullptr);
    ui.Frames(2);
    const float small = ScreenEdgeManager::FindEdgePosition("SmallFont");
    ASSERT_GT(small, 0);
    EXPECT_FLOAT_EQ(row->GetTextSize(), small);
    // The display grows: the edge and with it the row.
    ui.SetDisplay(960, 640);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(row->GetTextSize(), ScreenEdgeManager::FindEdgePosition("SmallFont"));
    EXPECT_NE(row->GetTextSize(), small);

    // A description without a parent makes nothing.
    ScreenControlStruct_ListBox orphan;
    EXPECT_FALSE(ListBox::CreateFromDescription(orphan));
    screen->CleanUp();
  });
}

}  // namespace
