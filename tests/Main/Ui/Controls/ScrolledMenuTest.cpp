// The legacy scrolled menu and list box: which rows are shown and where, removing, the current
// row, the widest row, the selection an option row is made with, the rows not built yet, and the
// list box's height, width and menu name.
#include <gtest/gtest.h>

#include "LegacyMenuFixture.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/JoinGameMenuItem.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "XInput/DisplayMetrics.h"

namespace {

// Builds menus and list boxes under the fixture's root window, runs frames, and compares row
// positions, sizes and selections with values worked out by hand. Layout results such as shown
// rows, the widest row and the box's size are read after Frame or Frames, while selections,
// removals and the option rows' shares are read straight after the call. The helpers turn display
// scaling off, so a text size of 20 stays 20 in the sums. Rows are named "Row0", "Row1" and so on,
// and tests remove and find them by those names.
class Menus : public LegacyTest::LegacyMenu {
 protected:
  ZelPtr<ScrolledMenu> MakeMenu(float visibleHeight) {
    ZelPtr<ScrolledMenu> menu = ScrolledMenu::Create("Menu", {0, 0, 0}, TextMenuItem::kJustifyLeft, Root(), visibleHeight);
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one; the null check below it then guards the call.
    EXPECT_TRUE(menu);
    if (menu) menu->SetScaleToDisplay(false);
    return menu;
  }
  ZelPtr<ListBox> MakeBox(const char* name, float width, float height, bool fixedHeight) {
    ZelPtr<ListBox> box =
        ListBox::Create(name, {0, 0, 0}, "Title", {width, height}, 0xFFFFFFFF, 0, 0, 0, fixedHeight, Root(), -1);
    EXPECT_TRUE(box);
    if (box) box->GetMenu()->SetScaleToDisplay(false);
    return box;
  }
  void AddRows(ScrolledMenu* menu, int n, float size, const char* label = "aaaa") {
    for (int i = 0; i < n; ++i) {
      const std::string name = "Row" + std::to_string(i);
      // A failed ASSERT leaves only AddRows; the calling test runs on.
      ASSERT_NE(menu->AddTextItem(name.c_str(), label, Callback(name.c_str()), size), nullptr);
    }
  }
};

const char* const kOptions[] = {"o0", "o1", "o2"};

TEST_F(Menus, RowsStackFromTheTopOfTheVisibleHeightAndThoseWithoutRoomAreHidden) {
  ZelPtr<ScrolledMenu> menu = MakeMenu(100);
  AddRows(menu.Get(), 6, 22);
  Frame();
  // 0, 22, 44, 66 and 88 are below 90: five rows, 30.8 apart from 34.6 down.
  EXPECT_EQ(menu->CountShownItems(), 5u);
  // The first row's centre is half the visible height less half a row, 50 - 15.4 = 34.6, with y
  // counted upwards from the menu's middle.
  for (uint32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(menu->GetItem(i)->IsShown());
    EXPECT_NEAR(menu->GetItem(i)->GetPosition().y, 34.6f - 30.8f * static_cast<float>(i), 1e-4);
  }
  // Room is counted at 22 a row but rows lie 30.8 apart, so the fifth row is shown although its
  // centre, 34.6 - 4 x 30.8 = -88.6, is below the visible height's end at -50.
  EXPECT_NEAR(menu->GetItem(4)->GetPosition().y, -88.6f, 1e-4);
  EXPECT_FALSE(menu->GetItem(5)->IsShown());
  EXPECT_FALSE(menu->GetItem(5)->IsFingerPointsEnabled(BaseWindow::kZoneMain)) << "a hidden row takes no press";
  EXPECT_NEAR(menu->GetContentHeight(), 5 * 30.8f, 1e-4);

  menu->SetShown(false);
  Frame();
  for (uint32_t i = 0; i < 6; ++i) EXPECT_FALSE(menu->GetItem(i)->IsVisible());
  menu->SetShown(true);
  // The limit is the visible height less 10 and the comparison is strict: 10 gives 0 and 5 gives
  // -5, so even the first row, at 0, has no room.
  for (const float height : {10.0f, 5.0f}) {
    menu->SetVisibleHeight(height);
    Frame();
    EXPECT_EQ(menu->CountShownItems(), 0u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_FALSE(menu->GetItem(i)->IsShown());
  }
}

TEST_F(Menus, TextSizesGivenToTheMenuAreScaledToTheDisplay) {
  // Made directly, since MakeMenu would turn off the scaling under test.
  ZelPtr<ScrolledMenu> menu = ScrolledMenu::Create("Scaled", {0, 0, 0}, 0, Root(), 100);
  ASSERT_TRUE(menu);
  TextMenuItem* row = menu->AddTextItem("Row", "aaaa", Callback("row"), 10);
  BaseMenuItem* blank = menu->AddBlankItem("Blank", 7);
  ASSERT_TRUE(row && blank);
  EXPECT_FLOAT_EQ(row->GetTextSize(), ScaleToDisplayY(10));
  EXPECT_FLOAT_EQ(blank->GetHeight(), ScaleToDisplayY(7));
  EXPECT_EQ(blank->GetOwner(), nullptr);
}

TEST_F(Menus, RemovingARowSelectsTheLastAndClearingEmptiesTheMenu) {
  ZelPtr<ScrolledMenu> menu = MakeMenu(100);
  AddRows(menu.Get(), 1, 20);
  menu->SetSelectedIndex(0);
  // Removing the only row must leave the unsigned index at 0, not wrap it below zero.
  menu->RemoveItem("Row0");
  EXPECT_EQ(menu->GetItemCount(), 0u);
  EXPECT_EQ(menu->GetSelectedIndex(), 0u);
  EXPECT_EQ(menu->NumChildren(), 0u);

  AddRows(menu.Get(), 4, 20);
  EXPECT_EQ(menu->SetSelectedIndex(1), 4u);
  // Row 1 was selected and stays in the menu, yet the selection moves to the last of the three
  // rows left, index 2.
  menu->RemoveItem("Row2");
  EXPECT_EQ(menu->GetItemCount(), 3u);
  EXPECT_EQ(menu->GetSelectedIndex(), 2u);
  EXPECT_EQ(menu->FindChild("Row2"), nullptr);
  menu->RemoveItem("row1");  // names are exact
  EXPECT_EQ(menu->GetItemCount(), 3u);
  menu->SelectItem(menu->GetItem(0));
  EXPECT_EQ(menu->GetSelectedIndex(), 0u);

  menu->Clear();
  EXPECT_EQ(menu->GetItemCount(), 0u);
  EXPECT_EQ(menu->NumChildren(), 0u);
  EXPECT_EQ(menu->GetCurrentItem(), nullptr);
  // An emptied menu's widest row goes back to the smallest normal positive float, not to 0.
  EXPECT_EQ(menu->GetMaxItemWidth(), 1.1754944e-38f);
  Frame();
}

TEST_F(Menus, TheCurrentRowIsTheFirstEnabledFromTheSelectedOnRoundTheList) {
  ZelPtr<ScrolledMenu> menu = MakeMenu(200);
  AddRows(menu.Get(), 5, 20);
  menu->SetSelectedIndex(3);
  struct Case {
    std::vector<uint32_t> disabled;
    uint32_t current;
  };
  // With row 3 selected, disabling 3 and 4 wraps the search round to row 0; with every row
  // disabled the selected row itself is returned.
  for (const Case& c : {Case{{}, 3}, Case{{3}, 4}, Case{{3, 4}, 0}, Case{{0, 1, 2, 3, 4}, 3}}) {
    for (uint32_t i = 0; i < 5; ++i) menu->GetItem(i)->SetFlag(BaseWindow::kFlagDisabled, false);
    for (uint32_t i : c.disabled) menu->GetItem(i)->SetFlag(BaseWindow::kFlagDisabled, true);
    EXPECT_EQ(menu->GetCurrentItem(), menu->GetItem(c.current));
    EXPECT_EQ(menu->GetFocusableChild(), menu->GetItem(c.current));
  }
}

TEST_F(Menus, TheWidestRowCountsItsPaddingAndOptionSelectionsAreLoweredToTheLastOption) {
  ZelPtr<ScrolledMenu> menu = MakeMenu(200);
  menu->AddTextItem("Wide", "cccc", Callback("w"), 20);  // 80 wide
  menu->AddTextItem("Narrow", "aa", Callback("n"), 20);
  Frame();
  EXPECT_FLOAT_EQ(menu->GetMaxItemWidth(), 80 + 0.3f * 20);

  struct Case {
    int32_t selection;
    uint32_t count;
    int32_t stored;
  };
  // The selection is written back through the pointer while the row is added: 7 of three options
  // becomes 2. With no options there is no last one to lower it to, so 7 stays.
  for (const Case& c : {Case{7, 3, 2}, Case{7, 0, 7}, Case{1, 3, 1}}) {
    SCOPED_TRACE(c.count);
    int32_t selection = c.selection;
    menu->AddOptionItem("Option", "lab", kOptions, c.count, &selection, 300, 20, 0.4f, 0.6f, 1, Callback("o"), 0, false);
    EXPECT_EQ(selection, c.stored);
    int32_t fitted = c.selection;
    menu->AddFittedOptionItem("Fitted", "lab", kOptions, c.count, &fitted, 300, 20, 0.2f, 0.5f, 10, 1, Callback("f"));
    EXPECT_EQ(fitted, c.stored);
  }
}

TEST_F(Menus, TheFittedOptionRowSharesItsWidthByItsLabel) {
  ZelPtr<ScrolledMenu> menu = MakeMenu(200);
  int32_t selection = 0;
  struct Case {
    const char* label;
    bool callback;
    float labelShare;
  };
  // "cccc" is 4 wide: (4 x 20 + 20) / 300 = 1/3.
  for (const Case& c : {Case{"cccc", false, 1 / 3.0f}, Case{"cccc", true, 1 / 3.0f}, Case{"d", false, 0.2f},
                        Case{"cccccccccc", false, 0.5f}}) {
    // The label's share is held between 0.2 and 0.5: ten letters would need (10 x 20 + 20) / 300 =
    // 0.73 and get 0.5, while "d" is raised to 0.2.
    SCOPED_TRACE(c.label);
    OptionMenuItem* row = menu->AddFittedOptionItem("Fitted", c.label, kOptions, 3, &selection, 300, 20, 0.2f, 0.5f,
                                                    30, 1, c.callback ? Callback("f") : ZelPtr<FrontEndCallback>());
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->GetLabelFraction(), c.labelShare, 1e-5);
    // The value gets what the gap of 30, the label and, with a callback, one more text size of 20
    // leave over: for "cccc" with a callback, 1 - (0.1 + 0.333) - 0.067 = 0.5.
    const float value = 1 - (30 / 300.0f + c.labelShare) - (c.callback ? 20 / 300.0f : 0);
    EXPECT_NEAR(row->GetValueFraction(), value, 1e-5);
  }
}

TEST_F(Menus, TheJoinGameRowsSelectionIsClampedIntoItsOptionsAndIsZeroWithoutAny) {
  struct Case {
    uint32_t count;
    int32_t selection, clamped;
  };
  // Unlike the option rows above, this one also raises negative selections, -4 to 0, and stores 0
  // when there are no options.
  const Case cases[] = {{3, 5, 2}, {3, -4, 0}, {3, 1, 1}, {0, 5, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " options, selection " << c.selection);
    ZelPtr<ScrolledMenu> menu = MakeMenu(100);
    int32_t selection = c.selection;
    JoinGameMenuItem* row =
        menu->AddJoinGameItem("Join", "lab", kOptions, c.count, &selection, 300, 20, true, 0, Callback("j"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(selection, c.clamped);
    EXPECT_EQ(row->GetCurrentIndex(), c.clamped);
    EXPECT_EQ(menu->GetItemCount(), 1u);
  }
}

TEST_F(Menus, AListBoxFollowsItsRowsHeightOrKeepsAFixedOneAndWidensToItsWidestRow) {
  ZelPtr<ListBox> box = MakeBox("Box", 100, 100, false);
  ASSERT_TRUE(box);
  ScrolledMenu* menu = box->GetMenu();
  EXPECT_EQ(menu->GetName(), "Box.Menu");
  EXPECT_FLOAT_EQ(menu->GetVisibleHeight(), 120);
  AddRows(menu, 4, 22);
  Frame();
  // The box takes its rows' height plus 6, 123.2 + 6 = 129.2, in place of the 100 it was made
  // with.
  EXPECT_NEAR(box->GetSize().y, 4 * 30.8f + 6, 1e-4);
  EXPECT_NEAR(menu->GetVisibleHeight(), 4 * 30.8f, 1e-4);

  ZelPtr<ListBox> fixed = MakeBox("Fixed", 300, 100, true);
  AddRows(fixed->GetMenu(), 6, 22);
  Frames(2);
  // A fixed box keeps its 100 and gives the menu 100 - 6 = 94; less 10, that is the 84 used below.
  EXPECT_FLOAT_EQ(fixed->GetSize().y, 100);
  EXPECT_FLOAT_EQ(fixed->GetMenu()->GetVisibleHeight(), 94);
  // 0, 22, 44 and 66 are below 84: four rows.
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(fixed->GetMenu()->GetItem(i)->IsShown(), i < 4) << i;

  // "cccccccc" is 160 wide at 20, its zone padding 6, the box's margins 4.
  struct Case {
    float width;
    float after;
  };
  // The row needs 160 + 6 + 4 = 170: a box of 100 widens to that, and one of 300 is not narrowed.
  for (const Case& c : {Case{100, 170}, Case{300, 300}}) {
    SCOPED_TRACE(c.width);
    ZelPtr<ListBox> b = MakeBox("Wide", c.width, 50, false);
    AddRows(b->GetMenu(), 1, 20, "cccccccc");
    Frames(2);
    EXPECT_FLOAT_EQ(b->GetSize().x, c.after);
    EXPECT_FLOAT_EQ(b->GetMenu()->GetWidth(), c.after);
    // The box is taken off the root so that the next case, which uses the same name, starts
    // without it.
    Root()->RemoveChild(b.Get());
  }
}

TEST_F(Menus, AListBoxRenamesItsMenuAfterItselfUnlessItIsUnnamed) {
  struct Case {
    const char* box;
    const char* menu;
  };
  // The name is set again during a frame, so "Custom" lasts only in a box named "NOT_SET", the
  // literal that counts as unnamed.
  for (const Case& c : {Case{"Box", "Box.Menu"}, Case{"NOT_SET", "Custom"}}) {
    SCOPED_TRACE(c.box);
    ZelPtr<ListBox> box = MakeBox(c.box, 100, 100, false);
    box->GetMenu()->SetName("Custom");
    Frame();
    EXPECT_EQ(box->GetMenu()->GetName(), c.menu);
    Root()->RemoveChild(box.Get());
  }
  // Without a bound text-size edge the rows keep their sizes.
  ZelPtr<ListBox> box = MakeBox("Box", 100, 100, false);
  box->SetTextSize(33);
  AddRows(box->GetMenu(), 1, 20);
  Frames(2);
  EXPECT_FLOAT_EQ(box->GetMenu()->GetItem(0)->GetTextSize(), 20);
}

}  // namespace
