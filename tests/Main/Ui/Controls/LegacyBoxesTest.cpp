// The containers of the legacy toolkit: a confirm press through a group and a list box, the
// framed box's nodes, background and locator, and the flags box's cursor, rows and sprites.
#include <gtest/gtest.h>

#include <random>

#include "LegacyMenuFixture.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using Calls = std::vector<std::string>;

// The cases build their boxes under Root() or under a window of their own, and use Frame to run
// queued callbacks and the graphic updates.
class LegacyBoxes : public LegacyTest::LegacyMenu {
 protected:
  ZelPtr<WindowBox> MakeBox(const char* name, BaseWindow* parent, const XVector3& at = {0, 0, 0}) {
    return WindowBox::Create(name, at, "Title", {200, 100}, 0xFF00FF00, 12, 0, 0, parent);
  }
};

TEST_F(LegacyBoxes, AConfirmPressFiresAGroupOnceAndAfterTheChildThatHandledIt) {
  ZelPtr<GroupWindow> group = GroupWindow::Create("Group", {0, 0, 0}, Root());
  ASSERT_TRUE(group);
  group->SetCallback(Callback("group"));
  // The cursor over the group itself: its callback once, not twice.
  group->SetCursorOver(true);
  Root()->OnCross();
  // Counting the queue before the frame shows that the press itself queues one call; the recorder
  // then shows that it was the group's.
  EXPECT_EQ(Queued(), 1u);
  Frame();
  EXPECT_EQ(m_Recorder.calls, (Calls{"group"}));

  // A child with the cursor handles the press; the group's callback follows it.
  ZelPtr<BaseWindow> child(new BaseWindow);
  child->SetName("Child");
  group->AddChild(child.Get());
  child->SetCallback(Callback("child"));
  // The cursor moves from the group to its child, so the group's call below can only come from the
  // child having handled the press.
  group->SetCursorOver(false);
  child->SetCursorOver(true);
  m_Recorder.calls.clear();
  Root()->OnCross();
  Frame();
  EXPECT_EQ(m_Recorder.calls, (Calls{"child", "group"}));

  // On a list box: the row's callback, the menu's, the box's.
  ZelPtr<ListBox> box = ListBox::Create("Box", {0, 0, 0}, "Title", {200, 100}, 0xFFFFFFFF, 0, 0, 0, false, Root(), -1);
  ASSERT_TRUE(box);
  ASSERT_NE(box->GetMenu(), nullptr);
  box->SetCallback(Callback("box"));
  box->GetMenu()->SetCallback(Callback("menu"));
  TextMenuItem* row = box->GetMenu()->AddTextItem("Row", "aaaa", Callback("row"), 22);
  ASSERT_NE(row, nullptr);
  // The child lets go of the cursor before the row takes it. Otherwise the same press would also
  // fire the child and its group, which are still under the root.
  child->SetCursorOver(false);
  row->SetCursorOver(true);
  m_Recorder.calls.clear();
  Root()->OnCross();
  Frame();
  // The calls come from the inside out: the row that has the cursor, the menu that holds it, then
  // the box around both.
  EXPECT_EQ(m_Recorder.calls, (Calls{"row", "menu", "box"}));
}

// The parent window has no node, so there is nothing to hang the box's wipe node on. Creation must
// still succeed and join the box's own nodes to each other.
TEST_F(LegacyBoxes, ABoxWithoutAParentNodeBuildsItsNodesAndAttachesThemNowhere) {
  ZelPtr<BaseWindow> bare(new BaseWindow);
  bare->SetName("Bare");
  ASSERT_EQ(bare->pResource(), nullptr);
  ZelPtr<WindowBox> box = MakeBox("Box", bare.Get());
  ASSERT_TRUE(box);
  ASSERT_NE(box->GetLocator(), nullptr);
  ASSERT_NE(box->GetWipeNode(), nullptr);
  ASSERT_NE(box->GetBackgroundBox(), nullptr);
  EXPECT_EQ(box->GetWipeNode()->GetParent(), nullptr);
  // The locator hangs in the wipe mesh, the background box under the locator.
  EXPECT_NE(box->GetLocator()->GetParent(), nullptr);
  ASSERT_NE(box->GetBackgroundBox()->GetNode(), nullptr);
  EXPECT_EQ(box->GetBackgroundBox()->GetNode()->GetParent(), box->GetLocator());
  EXPECT_EQ(box->GetTitle(), "Title");
  // The parent is on no screen and the fixture's teardown never reaches it, so the case takes the
  // box out itself.
  bare->RemoveChild(box.Get());
}

TEST_F(LegacyBoxes, HidingTheBoxOrAnAncestorHidesItsBackgroundAtTheNextGraphicUpdate) {
  ZelPtr<GroupWindow> group = GroupWindow::Create("Group", {0, 0, 0}, Root());
  ZelPtr<ListBox> box = ListBox::Create("Box", {0, 0, 0}, "Title", {200, 100}, 0xFFFFFFFF, 0, 0, 0, false,
                                        group.Get(), -1);
  ASSERT_TRUE(box);
  // The wipe node's parent is the root's node even with the group between them as windows. Hiding
  // the group therefore has to reach the background through the window tree.
  ASSERT_EQ(box->GetWipeNode()->GetParent(), Root()->pResource());
  TextMenuItem* row = box->GetMenu()->AddTextItem("Row", "aaaa", Callback("row"), 22);
  Frame();
  MenuBox* background = box->GetBackgroundBox();
  ASSERT_NE(background, nullptr);
  EXPECT_TRUE(background->IsVisible());
  struct Case {
    const char* what;
    BaseWindow* hidden;
  };
  for (const Case& c : {Case{"the box", box.Get()}, Case{"an ancestor", group.Get()}}) {
    SCOPED_TRACE(c.what);
    c.hidden->SetShown(false);
    // SetShown alone leaves the background as it was. The graphic update in the next frame is what
    // passes the window's state on, and showing it again goes the same way.
    EXPECT_TRUE(background->IsVisible());
    Frame();
    EXPECT_FALSE(background->IsVisible());
    EXPECT_FALSE(row->IsVisible());
    c.hidden->SetShown(true);
    Frame();
    EXPECT_TRUE(background->IsVisible());
  }
  // Without its background the box's rows stay.
  box->SetBackgroundShown(false);
  Frame();
  EXPECT_FALSE(background->IsVisible());
  EXPECT_TRUE(row->IsVisible());
}

TEST_F(LegacyBoxes, MovingABoxMovesItsLocatorAndTheNodesUnderItAndStandingStillCostsNothing) {
  ZelPtr<ListBox> box = ListBox::Create("Box", {10, 20, 0}, "Title", {200, 100}, 0xFFFFFFFF, 0, 0, 0, false, Root(), -1);
  ASSERT_TRUE(box);
  IXResourceInstance* locator = box->GetLocator();
  EXPECT_FLOAT_EQ(locator->GetPosition()->x, 10);
  // The menu's node hangs under the box's locator, so it moves with it.
  ASSERT_NE(box->GetMenu()->pResource(), nullptr);
  EXPECT_EQ(box->GetMenu()->pResource()->GetParent(), locator);
  // Two frames let the moves of the set-up finish, so the count taken next is a steady one.
  Frames(2);
  const uint32_t moves = box->GetLocatorMoveCount();
  Frames(3);
  EXPECT_EQ(box->GetLocatorMoveCount(), moves);
  box->SetPosition(-30, 45, 1);
  // The new position waits in the window until the frame; the locator still stands at 10.
  EXPECT_FLOAT_EQ(locator->GetPosition()->x, 10);
  Frame();
  // Exactly one more move is expected, not one for each of the three coordinates that changed.
  EXPECT_EQ(box->GetLocatorMoveCount(), moves + 1);
  EXPECT_FLOAT_EQ(locator->GetPosition()->x, -30);
  EXPECT_FLOAT_EQ(locator->GetPosition()->y, 45);
  EXPECT_FLOAT_EQ(locator->GetPosition()->z, 1);
}

TEST_F(LegacyBoxes, TheFlagsBoxCursorFollowsItsTablesAndNeverLeavesItsFiveCells) {
  ZelPtr<FlagsBox> box = FlagsBox::Create("Flags", {0, 0, 0}, "Title", 0xFFFFFFFF, 0, Root());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetCursor(), 0u);
  using Move = void (FlagsBox::*)();
  // The way to each cell from cell 0, then the cell after a move down, left and right.
  struct Case {
    uint32_t cell;
    std::vector<Move> way;
    uint32_t down, left, right;
  };
  // Cells 0 to 2 are the upper row, 3 and 4 the lower. Down from 2 has no cell beneath it and
  // lands on 4, as it does from 1. A move past an end stays put, such as left from 0 or right from
  // 4, and none of these three moves leads back up.
  const Case cases[] = {
      {0, {}, 3, 0, 1},
      {1, {&FlagsBox::CursorRight}, 4, 0, 2},
      {2, {&FlagsBox::CursorRight, &FlagsBox::CursorRight}, 4, 1, 2},
      {3, {&FlagsBox::CursorDown}, 3, 3, 4},
      {4, {&FlagsBox::CursorRight, &FlagsBox::CursorDown}, 4, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::pair<Move, uint32_t> moves[] = {
        {&FlagsBox::CursorDown, c.down}, {&FlagsBox::CursorLeft, c.left}, {&FlagsBox::CursorRight, c.right}};
    for (const auto& [move, expected] : moves) {
      // Each move gets a box of its own, so that it starts from the cell under test and not from
      // where the last move ended. The box is taken off the root again afterwards.
      ZelPtr<FlagsBox> fresh = FlagsBox::Create("F", {0, 0, 0}, "Title", 0xFFFFFFFF, 0, Root());
      for (Move step : c.way) ((*fresh).*step)();
      ASSERT_EQ(fresh->GetCursor(), c.cell);
      ((*fresh).*move)();
      EXPECT_EQ(fresh->GetCursor(), expected);
      Root()->RemoveChild(fresh.Get());
    }
  }
  // The fixed seed gives the same walk on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const Move all[] = {&FlagsBox::CursorDown, &FlagsBox::CursorLeft, &FlagsBox::CursorRight};
  for (int i = 0; i < 300; ++i) {
    ((*box).*all[random() % 3])();
    ASSERT_LT(box->GetCursor(), 5u);
  }
  // Without focus it never has the cursor.
  EXPECT_FALSE(box->HasCursorOver());
  box->SetHasFocus(true);
  EXPECT_TRUE(box->HasCursorOver());
  EXPECT_EQ(box->pCurrentCursor(), nullptr);
}

TEST_F(LegacyBoxes, TheFlagsBoxCountsRowsByWholeCellsAndKeepsItsFlagsUndrawn) {
  ZelPtr<FlagsBox> box = FlagsBox::Create("Flags", {0, 0, 0}, "Title", 0xFFFFFFFF, 0, Root());
  ASSERT_TRUE(box);
  struct Case {
    float width;
    uint32_t columns, rows;
  };
  // Fifteen flags share the columns that fit, and a part-filled row counts: 2 columns need 8 rows,
  // the last with one flag, and 3 columns need 5. At width 40 no whole column fits; the count is
  // 0, yet the rows stay at 15 and nothing may divide by that zero.
  for (const Case& c : {Case{150, 2, 8}, Case{250, 3, 5}, Case{40, 0, 15}, Case{1110, 15, 1}}) {
    SCOPED_TRACE(c.width);
    box->SetSize(c.width, 120);
    EXPECT_EQ(box->GetColumns(), c.columns);
    EXPECT_EQ(box->GetRows(), c.rows);
  }
  XSpriteSetInstance* flags = box->GetFlags();
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->GetParent(), box->GetLocator());
  ASSERT_EQ(flags->GetNumSprites(), 15u);
  // All fifteen sprites exist, but each one's enable is zero, which keeps it from being drawn.
  for (uint32_t i = 0; i < 15; ++i) EXPECT_EQ(flags->GetEnables()[i], 0);
  ASSERT_EQ(flags->GetNumFrames(), 6u);
  // The tops of the six frames in the image, counted downwards and not in rising order. Frame
  // coordinates count upwards from the bottom edge, so the top 97 with a height of 30 becomes (256
  // - 97 - 30) / 256 = 129 / 256.
  const float y[6] = {0, 97, 161, 129, 193, 225};
  for (uint32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(flags->GetFrameCoords()[i].x, 0);
    EXPECT_FLOAT_EQ(flags->GetFrameCoords()[i].y, (256 - y[i] - 30) / 256);
    EXPECT_FLOAT_EQ(flags->GetFrameSizes()[i].x, 1);
    EXPECT_FLOAT_EQ(flags->GetFrameSizes()[i].y, 30.0f / 256);
  }
}

}  // namespace
