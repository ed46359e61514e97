// The grid list on a screen of its own, the clock overridden and the pointer scripted through
// the screen's input pass: lines and the scroll limit with a linked slider, the selection and
// the direction keys, removing cells (by identity), ids, a tap against a drag and a fling, the
// scroll animation, the squash and the clip rectangle, the fit modes with a fractional count,
// the wheel, the axes, hover selection, the select key, the spacing across display changes, and
// the cell factory's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/EdgeFixture.h"
#include "Support/LogCapture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/SliderConnection.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/XRenderManager.h"
#include "XS/XScissorMode.h"
#include "Xrm/XFontManager.h"

namespace {

uint64_t g_Now = 5000;
uint64_t TestClock() { return g_Now; }

struct Taps {
  int count = 0;
  void Run() { ++count; }
};

// A slider stand-in that records what the list sends it.
struct RecordingPeer : SliderConnection {
  struct Value {
    enumSliderConnectionValueType type;
    float value;
  };
  std::vector<Value> values;
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override { values.push_back({type, value}); }
  bool Has(enumSliderConnectionValueType type) const {
    for (const Value& v : values)
      if (v.type == type) return true;
    return false;
  }
  float Last(enumSliderConnectionValueType type) const {
    float last = -1;
    for (const Value& v : values)
      if (v.type == type) last = v.value;
    return last;
  }
};

class GridLists : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    g_Now = 5000;
    ZelSetClockOverride(&TestClock);
    m_TouchWidth = GetTouchWidth();
    m_TouchHeight = GetTouchHeight();
    SetTouchWidth(1024);
    SetTouchHeight(768);
    XFontManager::GetInstance()->SetImplementation(&m_Font);
    m_World.Start();
    m_Screen = m_World.screen.Get();
  }
  void TearDown() override {
    m_World.Stop();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    SetTouchWidth(m_TouchWidth);
    SetTouchHeight(m_TouchHeight);
    ClearTouchSizeChanged();
    ZelSetClockOverride(nullptr);
    Controls::TearDown();
  }

  // A list of width x height at the display centre on the screen's root window, no box.
  static ScreenControlStruct_GridBox Record(float rows, float columns, bool vertical, float width, float height) {
    ScreenControlStruct_GridBox desc;
    desc.name = "Grid";
    desc.width = width;
    desc.height = height;
    desc.rowsOrAspect = rows;
    desc.columns = columns;
    desc.scrollDirection = vertical ? 1 : 0;
    desc.boxStyle = 0;
    desc.introType = 0;
    return desc;
  }
  GridList* Make(ScreenControlStruct_GridBox desc) {
    ZelPtr<BaseWindow> made = m_Screen->AddControl(&desc);
    GridList* list = GridList::Cast(made.Get());
    EXPECT_NE(list, nullptr);
    return list;
  }
  GridList* Make(float rows, float columns, uint32_t cells, bool vertical = true, float width = 400,
                 float height = 300) {
    GridList* list = Make(Record(rows, columns, vertical, width, height));
    if (list)
      for (uint32_t i = 0; i < cells; ++i) AddCell(*list, ("Cell" + std::to_string(i)).c_str());
    return list;
  }
  // A plain cell made as the factory makes one, untilted and unboxed, with the tap counter as
  // its main callback.
  BaseGridItem* AddCell(GridList& list, const char* name, uint32_t id = GridList::kNextFreeId) {
    BaseGridStruct d;
    d.name = name;
    d.owner = &list;
    d.rotationMin = d.rotationMax = 0;
    d.boxStyle = 0;
    d.clipToRegion = list.Clips() ? 1 : 0;
    d.clipRegion = static_cast<uint32_t>(list.GetClipRegion());
    d.inPanel = list.IsInPanel() ? 1 : 0;
    d.panelHidden = list.IsInPanel() && list.IsPanelHidden() ? 1 : 0;
    ZelPtr<BaseGridItem> cell = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_None, &d);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    cell->SetCallback(GenericCallback::ZeroParam<Taps>::Make(&Taps::Run, &m_Taps));
    list.AddItem(cell.Get(), id);
    return cell.Get();
  }

  // One frame: the tree's logic, the pointer pass, the graphic updates.
  void Frame() {
    m_Time += 20;
    g_Now += 20;
    ControlsTest::Tasks()->LogicUpdate(m_Time);
    m_Screen->InputUpdate(m_Time, 0, 0);
    ControlsTest::Tasks()->GraphicUpdate(m_Time);
    ControlsTest::Pad().released = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The pointer at (x, y) about the display centre, held or not, for the next frame.
  static void Pointer(float x, float y, bool down) {
    PadState& pad = ControlsTest::Pad();
    const uint32_t before = pad.down;
    pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(x * 256 / GetDisplayWidth())));
    pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(y * 256 / GetDisplayHeight())));
    pad.down = down ? 0x10000 : 0;
    pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
  }
  // Ticks the logic alone until the fling has stopped; how many moved the target, and how far.
  std::pair<int, float> RunFling(GridList& list) {
    const float start = list.GetScrollTarget();
    int ticks = 0;
    while (list.GetFlingVelocity() != 0 && ticks < 100) {
      ControlsTest::Tasks()->LogicUpdate(m_Time += 20);
      ++ticks;
    }
    return {ticks, list.GetScrollTarget() - start};
  }
  uint32_t Queued() const { return m_World.Queued(); }

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  uint32_t m_Time = 1000;
  Taps m_Taps;
  float m_TouchWidth = 0, m_TouchHeight = 0;
};

TEST_F(GridLists, TheRecordResetsToAHorizontalBoxedClippingList) {
  ScreenControlStruct_GridBox desc;
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(desc.IsOfType(code), code == 0 || code == 1) << code;
  EXPECT_EQ(desc.sizingMode, 0u);
  EXPECT_FLOAT_EQ(desc.rowsOrAspect, 1);
  EXPECT_FLOAT_EQ(desc.columns, 1);
  EXPECT_EQ(desc.scrollDirection, 0u);
  EXPECT_EQ(desc.boxStyle, 1);
  EXPECT_EQ(desc.noClip, 0);
  // The screen's factory makes a list of it, with its box, and holds a clip region for it.
  desc.name = "Boxed";
  desc.width = 200;
  desc.height = 100;
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->GetBox(), nullptr);
  EXPECT_TRUE(list->Clips());
  EXPECT_EQ(m_World.frontEnd->GetClipRegionHolders(static_cast<uint32_t>(list->GetClipRegion())), 1u);
  list->Close();
  EXPECT_EQ(m_World.frontEnd->GetClipRegionHolders(0), 0u);
  // A list inside a panel takes a region of the panels' group.
  desc.inPanel = 1;
  list = Make(desc);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetClipRegion(), 3);
}

TEST_F(GridLists, LinesLimitTheTargetAndReachTheLinkedSlider) {
  struct Case {
    uint32_t cells;
    uint32_t lines;
    float limit;
    bool sendsVisibleSize;
  };
  // 2 columns, 3.5 rows visible.
  const Case cases[] = {{10, 5, 1.5f, true}, {6, 3, 0, false}, {7, 4, 0.5f, true}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells");
    GridList* list = Make(3.5f, 2, c.cells);
    ASSERT_NE(list, nullptr);
    RecordingPeer slider;
    list->Connect(&slider, true);
    EXPECT_EQ(list->GetLineCount(), c.lines);
    list->SetScrollTarget(9);
    EXPECT_FLOAT_EQ(list->GetScrollTarget(), c.limit);
    list->SendSliderValues();
    EXPECT_FLOAT_EQ(slider.Last(SliderConnection::kValueRange), c.limit);
    EXPECT_EQ(slider.Has(SliderConnection::kValueVisibleSize), c.sendsVisibleSize);
    if (c.sendsVisibleSize) {
      EXPECT_FLOAT_EQ(slider.Last(SliderConnection::kValueVisibleSize), c.limit);
    }
    EXPECT_FLOAT_EQ(slider.Last(SliderConnection::kValuePosition), c.limit);
    // What the slider sends: a position moves the target (clamped), a visible size nothing.
    slider.SendValue(SliderConnection::kValuePosition, 0.25f);
    EXPECT_FLOAT_EQ(list->GetScrollTarget(), std::min(0.25f, c.limit));
    slider.SendValue(SliderConnection::kValueVisibleSize, 1);
    slider.SendValue(SliderConnection::kValueRange, 3);
    EXPECT_FLOAT_EQ(list->GetScrollTarget(), std::min(0.25f, c.limit));
    list->Close();
  }
}

TEST_F(GridLists, TheSelectionFollowsTheKeysAndSurvivesRemovals) {
  GridList* list = Make(2, 2, 0);
  ASSERT_NE(list, nullptr);
  AddCell(*list, "First");
  EXPECT_EQ(list->GetSelectedIndex(), 0u);
  for (int i = 0; i < 5; ++i) AddCell(*list, "More");
  EXPECT_EQ(list->GetSelectedIndex(), 0u);
  Frames(2);
  EXPECT_FLOAT_EQ(list->GetScrollOffset(), 0);

  // 6 cells in 2 columns: at the right column and on the last row the screen moves on.
  struct Key {
    uint32_t from;
    int32_t direction;
    bool passedOn;
    uint32_t to;
  };
  const Key keys[] = {{5, BaseWindow::kRight, true, 5}, {4, BaseWindow::kDown, true, 4},
                      {0, BaseWindow::kUp, true, 0},    {0, BaseWindow::kLeft, true, 0},
                      {0, BaseWindow::kRight, false, 1}, {1, BaseWindow::kDown, false, 3},
                      {3, BaseWindow::kDown, false, 5},  {5, BaseWindow::kLeft, false, 4}};
  for (const Key& k : keys) {
    SCOPED_TRACE(std::to_string(k.from) + " direction " + std::to_string(k.direction));
    list->SetSelectedIndex(k.from, true);
    EXPECT_EQ(list->OnNavigate(k.direction), k.passedOn);
    EXPECT_EQ(list->GetSelectedIndex(), k.to);
  }
  // A horizontal list fills columns top to bottom: down walks a column, right the rows.
  GridList* across = Make(2, 2, 5, false);
  ASSERT_NE(across, nullptr);
  const Key acrossKeys[] = {{0, BaseWindow::kDown, false, 1}, {1, BaseWindow::kDown, true, 1},
                            {1, BaseWindow::kRight, false, 3}, {3, BaseWindow::kRight, false, 4},
                            {4, BaseWindow::kRight, true, 4},  {2, BaseWindow::kUp, true, 2}};
  for (const Key& k : acrossKeys) {
    SCOPED_TRACE("across from " + std::to_string(k.from) + " direction " + std::to_string(k.direction));
    across->SetSelectedIndex(k.from, true);
    EXPECT_EQ(across->OnNavigate(k.direction), k.passedOn);
    EXPECT_EQ(across->GetSelectedIndex(), k.to);
  }
  EXPECT_FLOAT_EQ(across->GetScrollTarget(), 1);  // column 2 came into view
  across->Close();

  // Moving down into row 2 of a view of 2 rows scrolls it in as the last line; back up to
  // row 0 scrolls it in as the first.
  list->SetSelectedIndex(0, true);
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kDown));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kDown));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kUp));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kUp));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);

  // With the focus on the list the selected cell holds it, and the keys move it along.
  list->SetSelectedIndex(0, true);
  EXPECT_TRUE(list->SetFocused(true));
  EXPECT_TRUE(list->GetItem(0)->IsFocused());
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kRight));
  EXPECT_FALSE(list->GetItem(0)->IsFocused());
  EXPECT_TRUE(list->GetItem(1)->IsFocused());
  EXPECT_TRUE(list->SetFocused(false));
  EXPECT_FALSE(list->GetItem(1)->IsFocused());

  // Scrolled away from the selection by the wheel, the grid stays there when the focus goes;
  // the selection comes back into view with the focus.
  EXPECT_TRUE(list->SetFocused(true));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);
  list->OnScroll(-1);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
  EXPECT_TRUE(list->SetFocused(false));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
  EXPECT_TRUE(list->SetFocused(true));
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);
  EXPECT_TRUE(list->SetFocused(false));

  // Removing the selected last cell leaves none; removing one before it keeps the index.
  list->SetSelectedIndex(5);
  list->RemoveItemAt(5);
  EXPECT_EQ(list->GetSelectedIndex(), GridList::kNoSelection);
  EXPECT_EQ(list->GetSelectedItem(), nullptr);
  list->SetSelectedIndex(3);
  BaseGridItem* next = list->GetItem(4);
  list->RemoveItemAt(1);
  EXPECT_EQ(list->GetSelectedIndex(), 3u);
  EXPECT_EQ(list->GetSelectedItem(), next);
  EXPECT_EQ(list->GetItemCount(), 4u);
  EXPECT_EQ(list->GetChildCount(), 4u);
  list->RemoveItemAt(9999);
  EXPECT_EQ(list->GetItemCount(), 4u);
}

TEST_F(GridLists, CellsAreRemovedAsThemselvesAndKeepTheirIds) {
  GridList* list = Make(2, 2, 0);
  ASSERT_NE(list, nullptr);
  BaseGridItem* a = AddCell(*list, "Same", 7);
  BaseGridItem* b = AddCell(*list, "Other");
  BaseGridItem* c = AddCell(*list, "Same", 7);
  BaseGridItem* d = AddCell(*list, "Last");
  EXPECT_EQ(a->GetId(), 7);
  EXPECT_EQ(b->GetId(), 8);
  EXPECT_EQ(c->GetId(), 7);
  EXPECT_EQ(d->GetId(), 9);
  EXPECT_EQ(list->FindItemById(7), a);
  EXPECT_EQ(list->IndexOfId(9), 3u);
  EXPECT_EQ(list->IndexOfId(4), GridList::kNotFound);
  EXPECT_EQ(list->IndexOfName("Nobody"), 9999u);
  const auto isChild = [list](BaseWindow* w) {
    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
      if (list->GetChild(i) == w) return true;
    return false;
  };
  // The second of two cells of one name goes, window and all; the first stays.
  list->RemoveItemAt(2);
  EXPECT_EQ(list->GetItemCount(), 3u);
  EXPECT_TRUE(isChild(a));
  EXPECT_EQ(list->GetChildCount(), 3u);
  EXPECT_EQ(list->GetItem(2), d);
  // By name and by id: the first match, as that very window.
  AddCell(*list, "Same", 7);
  list->RemoveItemByName("Same");
  EXPECT_FALSE(isChild(a));
  EXPECT_EQ(list->GetChildCount(), 3u);
  list->RemoveItemById(9);
  EXPECT_EQ(list->GetChildCount(), 2u);
  EXPECT_EQ(list->IndexOfId(9), GridList::kNotFound);
  Frames(1);
  list->RemoveAllItems();
  EXPECT_EQ(list->GetItemCount(), 0u);
  EXPECT_EQ(list->GetChildCount(), 0u);
  EXPECT_FALSE(list->CanTakeFocus());
  Frames(1);
}

TEST_F(GridLists, AShortMoveTapsTheCellAndADragScrollsWithoutTapping) {
  // One column of cells 400 x 300 on 400 x 600: a drag of 150 points scrolls one line.
  GridList* list = Make(2, 1, 20, true, 400, 600);
  ASSERT_NE(list, nullptr);
  list->SetFlingEnabled(false);
  Frames(2);
  const XVector3 cell = list->GetItem(0)->GetAbsolutePosition();
  const float threshold = ScaleToDisplayY(30);  // 72 points on this display
  Pointer(cell.x, cell.y, true);
  Frame();
  Pointer(cell.x, cell.y + threshold - 6, true);
  Frame();
  Pointer(cell.x, cell.y + threshold - 6, false);
  Frames(2);  // the release queues the tap, the next frame runs it
  EXPECT_EQ(m_Taps.count, 1);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);
  EXPECT_EQ(list->GetDragState(), GridList::kIdle);

  m_Taps.count = 0;
  Pointer(cell.x, cell.y, true);
  Frame();
  Pointer(cell.x, cell.y + threshold + 6, true);
  Frame();
  EXPECT_EQ(list->GetDragState(), GridList::kDragging);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 0);  // the drag starts without a jump
  Pointer(cell.x, cell.y + threshold + 6 + 150, true);
  Frame();
  EXPECT_NEAR(list->GetScrollTarget(), 1, 0.03f);
  Pointer(cell.x, cell.y + threshold + 6 + 150, false);
  Frames(2);
  EXPECT_EQ(m_Taps.count, 0);
  EXPECT_EQ(list->GetFlingVelocity(), 0);
}

TEST_F(GridLists, AFlingKeepsScrollingWithDecayingSpeed) {
  struct Case {
    const char* what;
    float to;         // where the pointer goes, from -290 (the list spans -300 .. 300)
    uint32_t holdMs;  // before the release
    int ticks;
    float lines;
  };
  const Case cases[] = {{"a swipe at the largest speed", 290, 40, 29, 9.53f},
                        {"a slow drag at the smallest speed", -190, 400, 14, 1.54f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GridList* list = Make(2, 1, 60, true, 400, 600);
    ASSERT_NE(list, nullptr);
    Frames(2);
    const float x = list->GetAbsolutePosition().x;
    Pointer(x, -290, true);
    Frame();
    Pointer(x, c.to, true);
    for (uint32_t held = 20; held < c.holdMs; held += 20) Frame();
    Pointer(x, c.to, false);
    m_Screen->InputUpdate(m_Time += 20, 0, 0);
    ControlsTest::Pad().released = 0;
    ASSERT_NE(list->GetFlingVelocity(), 0);
    const auto [ticks, moved] = RunFling(*list);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_NEAR(moved, c.lines, 0.01f);
    list->Close();
  }
}

TEST_F(GridLists, TheOffsetEasesTowardsTheTargetOrJumps) {
  GridList* list = Make(2, 1, 10);
  ASSERT_NE(list, nullptr);
  Frames(2);
  list->SetScrollTarget(2);
  Frame();
  const float dt = static_cast<float>(list->GetGraphicDelta());
  ASSERT_GT(dt, 0);
  EXPECT_NEAR(list->GetScrollOffset(), 2 * dt / 1000 * 60 / 10, 1e-5f);
  list->SkipScrollAnimation();
  Frame();
  EXPECT_FLOAT_EQ(list->GetScrollOffset(), 2);
  // A jump to a selection lands at the next frame.
  list->SetSelectedIndex(9, true);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 8);
  Frame();
  EXPECT_FLOAT_EQ(list->GetScrollOffset(), 8);
}

TEST_F(GridLists, WithoutClippingEdgeRowsSquashAndWithClippingTheRegionTakesTheRectangle) {
  ScreenControlStruct_GridBox desc = Record(2, 1, true, 100, 200);
  desc.noClip = 1;
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->Clips());
  for (int i = 0; i < 4; ++i) AddCell(*list, "Row");
  list->SetBoxed(false);
  Frames(1);
  list->SetScrollTarget(0.25f);
  list->SkipScrollAnimation();
  Frames(2);
  ASSERT_FLOAT_EQ(list->GetScrollOffset(), 0.25f);
  const float pitch = list->GetPitchY();
  BaseGridItem* top = list->GetItem(0);
  EXPECT_FLOAT_EQ(top->GetScale().y, 0.75f);
  EXPECT_NEAR(top->GetPosition().y, 100 - pitch / 2 + 0.25f * pitch - pitch / 8, 1e-3f);
  EXPECT_TRUE(top->IsShown());
  list->SetScrollTarget(0.96f);
  list->SkipScrollAnimation();
  Frames(2);
  EXPECT_FALSE(top->IsShown());  // 0.04 of it left
  EXPECT_TRUE(list->GetItem(1)->IsShown());
  list->Close();
}

TEST_F(GridLists, CellsLaidOutInAHiddenPanelShowWithThePanel) {
  ScreenControlStruct_GridBox desc = Record(2, 1, true, 100, 200);
  desc.inPanel = 1;
  desc.panelHidden = 1;
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 3; ++i) AddCell(*list, "Row");
  Frames(2);
  EXPECT_FALSE(list->IsVisible());
  for (uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(list->GetItem(i)->IsVisible()) << i;
  // The panel comes in; the cells and the scroll stay as they were.
  list->SetPanelHidden(false);
  Frames(2);
  EXPECT_TRUE(list->IsVisible());
  EXPECT_TRUE(list->GetItem(0)->IsVisible());
  EXPECT_TRUE(list->GetItem(1)->IsVisible());
  EXPECT_FALSE(list->GetItem(2)->IsVisible()) << "below the two rows in view";
  // And out again: hidden, then shown once more.
  list->SetPanelHidden(true);
  Frames(2);
  EXPECT_FALSE(list->GetItem(0)->IsVisible());
  list->SetPanelHidden(false);
  Frames(2);
  EXPECT_TRUE(list->GetItem(0)->IsVisible());
  list->Close();
}

TEST_F(GridLists, ACellAddedTakesItsTextSizeFromTheListsTextSizeEdge) {
  m_World.Stop();
  auto edges = std::make_unique<EdgeTest::EdgeTable>(1024.0f, 768.0f);
  EdgeFixed font;
  font.Create("CellFont", kEdgeAxis_Vertical, false, 18.0f, 1.0f);
  m_World.Start();
  m_Screen = m_World.screen.Get();
  ScreenControlStruct_GridBox desc = Record(2, 1, true, 100, 200);
  desc.textSizeEdge = "CellFont";
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  BaseGridItem* cell = AddCell(*list, "Row");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->m_Anchor.GetTextSizeEdge(), ScreenEdgeManager::FindEdge("CellFont"));
  Frames(2);
  EXPECT_FLOAT_EQ(cell->GetTextSize(), 18.0f);
  // A list bound to no edge leaves a cell at its own size.
  GridList* plain = Make(Record(2, 1, true, 100, 200));
  ASSERT_NE(plain, nullptr);
  BaseGridItem* own = AddCell(*plain, "Own");
  ASSERT_NE(own, nullptr);
  Frames(2);
  EXPECT_LT(own->m_Anchor.GetTextSizeEdge(), 0);
  EXPECT_FLOAT_EQ(own->GetTextSize(), 10.0f);
  list->Close();
  plain->Close();
  m_World.Stop();
  edges.reset();
  m_World.Start();
  m_Screen = m_World.screen.Get();
}

TEST_F(GridLists, TheClipRectangleIsTheListLessItsSpacingWidenedAndOnTheScreenRoot) {
  // Clip regions take their rectangles only with a renderer to draw them.
  m_World.Stop();
  ZelPtr<ZelIUnknown> renderer;
  renderer.Attach(XRenderManager::StaticClass()->CreateInstance());
  ASSERT_TRUE(renderer);
  renderer->AddRef();
  m_World.Start();
  m_Screen = m_World.screen.Get();
  struct Case {
    bool vertical;
    float width, height;
  };
  for (const Case& c : {Case{true, 200 * 1.25f, 80}, Case{false, 200, 80 * 1.25f}}) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    ScreenControlStruct_GridBox desc = Record(2, 2, c.vertical, 220, 100);
    desc.horizontalSpacing = 10;
    desc.verticalSpacing = 10;
    desc.x = 30;
    desc.y = -40;
    GridList* list = Make(desc);
    ASSERT_NE(list, nullptr);
    Frames(1);
    // The screen's root moved (as while the screen slides in): the rectangle follows it.
    m_Screen->GetSceneRoot()->SetPosition({12, 6, 0}, false);
    Frames(1);
    const XVector3 root = m_Screen->GetSceneRootPosition();
    ASSERT_FLOAT_EQ(root.x, 12);
    const XScissorMode* region = m_World.frontEnd->GetClipRegionMode(static_cast<uint32_t>(list->GetClipRegion()));
    ASSERT_NE(region, nullptr);
    const float cx = 30 + root.x, cy = -40 + root.y;
    EXPECT_EQ(region->GetWidth(), static_cast<uint32_t>(c.width));
    EXPECT_EQ(region->GetHeight(), static_cast<uint32_t>(c.height));
    EXPECT_EQ(region->GetLeft(), static_cast<uint32_t>(GetHalfDisplayWidth() + cx - c.width / 2));
    EXPECT_EQ(region->GetBottom(), static_cast<uint32_t>(GetHalfDisplayHeight() + cy - c.height / 2));
    list->Close();
  }
  m_World.Stop();
  renderer.Reset();
  m_World.Start();
}

TEST_F(GridLists, AFractionalFitLaysOutWholeCellsThatTheKeysAndTheScrollReach) {
  ScreenControlStruct_GridBox desc = Record(2, 1.5f, true, 300, 100);
  desc.sizingMode = 1;
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->GetCellHeight(), 50);
  EXPECT_FLOAT_EQ(list->GetColumns(), 4);
  list->Close();

  desc.width = 322.5f;  // 4.3 columns of 75
  list = Make(desc);
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->GetColumns(), 4.3f);
  for (int i = 0; i < 10; ++i) AddCell(*list, "Cell");
  list->RemoveItemAt(9);
  list->RemoveItemAt(8);
  Frames(2);
  EXPECT_EQ(list->GetLineCount(), 2u);
  const float left = list->GetItem(0)->GetPosition().x, top = list->GetItem(0)->GetPosition().y;
  for (uint32_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(list->GetItem(i)->GetPosition().x, left + static_cast<float>(i % 4) * list->GetPitchX(), 1e-3f);
    EXPECT_NEAR(list->GetItem(i)->GetPosition().y, top - static_cast<float>(i / 4) * list->GetPitchY(), 1e-3f);
    EXPECT_TRUE(list->GetItem(i)->IsShown());
  }
  list->SetSelectedIndex(3);
  EXPECT_TRUE(list->OnNavigate(BaseWindow::kRight));
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kDown));
  EXPECT_EQ(list->GetSelectedIndex(), 7u);
  EXPECT_FALSE(list->OnNavigate(BaseWindow::kUp));
  EXPECT_EQ(list->GetSelectedIndex(), 3u);
  // One row visible of 2: the second is reached by the scroll, the first and the last.
  ScreenControlStruct_GridBox one = desc;
  one.rowsOrAspect = 1;
  one.height = 50;
  list = Make(one);
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 8; ++i) AddCell(*list, "Cell");
  EXPECT_EQ(list->GetLineCount(), 2u);
  list->SetSelectedIndex(6);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
  list->SetScrollTarget(5);
  EXPECT_FLOAT_EQ(list->GetScrollTarget(), 1);
}

TEST_F(GridLists, TheWheelAndTheAxesMoveTheTargetWithinItsLimits) {
  struct Case {
    bool vertical;
    int32_t axis;
    float amount;
    float target;
  };
  // 8 lines, 2 visible: the limit is 6. The wheel's notches (axis -1) count away from the
  // player: towards the player scrolls on.
  const Case cases[] = {{true, -1, -1.5f, 1.5f}, {true, -1, -20, 6}, {true, -1, 3, 0},   {true, 1, 5, 1.2f},
                        {true, 3, 50, 6},       {true, 0, 5, 0},    {true, 6, 5, 0},     {true, 7, 5, 0},
                        {false, 0, 5, 1.2f},    {false, 4, -5, 0},  {false, 1, 5, 0},    {false, 5, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vertical ? "vertical" : "horizontal") + " axis " + std::to_string(c.axis) +
                 " by " + std::to_string(c.amount));
    GridList* list = Make(2, 2, 16, c.vertical);
    ASSERT_NE(list, nullptr);
    RecordingPeer slider;
    list->Connect(&slider, true);
    if (c.axis < 0)
      list->OnScroll(c.amount);
    else
      list->OnAxisInput(c.axis, false, c.amount);
    EXPECT_NEAR(list->GetScrollTarget(), c.target, 1e-5f);
    if (c.target != 0) {
      EXPECT_NEAR(slider.Last(SliderConnection::kValuePosition), c.target, 1e-5f);
    }
    list->Close();
  }
}

TEST_F(GridLists, HoverSelectsTheCellUnderThePointerAndTheSelectKeyActivatesIt) {
  GridList* list = Make(2, 2, 4);
  ASSERT_NE(list, nullptr);
  Frames(2);
  RootWindow* root = m_Screen->GetRootWindow();
  const XVector3 third = list->GetItem(2)->GetAbsolutePosition();
  EXPECT_EQ(root->FindHoverWindow(third.x, third.y), list);
  EXPECT_EQ(list->GetSelectedIndex(), 2u);
  const XVector3 second = list->GetItem(1)->GetAbsolutePosition();
  list->SetHoverSelect(false);
  EXPECT_FALSE(list->GetHoverSelect());
  EXPECT_NE(root->FindHoverWindow(second.x, second.y), list);
  EXPECT_EQ(list->GetSelectedIndex(), 2u);
  list->SetHoverSelect(true);
  EXPECT_EQ(root->FindHoverWindow(1000, 1000), nullptr);

  list->Activate();
  Frame();
  EXPECT_EQ(m_Taps.count, 1);
  list->GetItem(2)->Disable();
  list->Activate();
  Frame();
  EXPECT_EQ(m_Taps.count, 1);
  // Disabling the list marks every cell's look.
  list->SetEnabled(false);
  for (uint32_t i = 0; i < list->GetItemCount(); ++i)
    EXPECT_NE(list->GetItem(i)->GetChangeBits() & BaseGridItem::kLookChanged, 0u) << i;
  EXPECT_FALSE(list->CanTakeFocus());
  EXPECT_EQ(root->FindHoverWindow(third.x, third.y), nullptr);
}

TEST_F(GridLists, TheSpacingFollowsTheDisplayOnlyFromAReportedSize) {
  ScreenControlStruct_GridBox desc = Record(2, 2, true, 400, 300);
  desc.horizontalSpacing = 8;
  desc.verticalSpacing = 6;
  GridList* list = Make(desc);
  ASSERT_NE(list, nullptr);
  Frames(1);
  // The first size reported after none: nothing to scale from.
  SetDisplayWidth(0);
  SetDisplayHeight(0);
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  Frame();
  EXPECT_FLOAT_EQ(list->GetSpacingX(), 8);
  EXPECT_FLOAT_EQ(list->GetSpacingY(), 6);
  ClearDisplaySizeChanged();
  SetDisplayWidth(2048);
  SetDisplayHeight(384);
  Frame();
  EXPECT_FLOAT_EQ(list->GetSpacingX(), 16);
  EXPECT_FLOAT_EQ(list->GetSpacingY(), 3);
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  ClearDisplaySizeChanged();
}

TEST_F(GridLists, TheFactoryMakesNoCellOfATypeWithoutAClass) {
  GridList* list = Make(2, 2, 1);
  ASSERT_NE(list, nullptr);
  for (uint32_t type : {0u, 22u, 25u, 40u}) {
    SCOPED_TRACE(type);
    BaseGridStruct d;
    d.name = "Cell";
    d.typeCode = type;
    VunksTest::LogCapture log;
    EXPECT_FALSE(list->CreateItem(&d));
    EXPECT_EQ(list->GetItemCount(), 1u);
    EXPECT_EQ(list->GetChildCount(), 1u);
    EXPECT_EQ(log.Count("GridList"), 0u);
  }
  EXPECT_FALSE(list->CreateItem(nullptr));
  // A type whose class is still pending: none, and one line to say so.
  GridItemStruct_Text record;
  record.typeCode = kGrid_Team;
  struct TeamRecord : BaseGridStruct {
    TeamRecord() { typeCode = kGrid_Team; }
    bool IsOfType(uint32_t code) const override { return code == kGrid_Team || BaseGridStruct::IsOfType(code); }
  } team;
  team.name = "Team";
  list->SetInPanel(true);
  list->SetPanelHidden(true);
  VunksTest::LogCapture log;
  EXPECT_FALSE(list->CreateItem(&team));
  EXPECT_EQ(log.Count("GridList"), 1u);
  EXPECT_EQ(list->GetItemCount(), 1u);
  // The record was filled from the list first.
  EXPECT_EQ(team.owner, list);
  EXPECT_EQ(team.clipToRegion, 1);
  EXPECT_EQ(team.clipRegion, static_cast<uint32_t>(list->GetClipRegion()));
  EXPECT_EQ(team.inPanel, 1);
  EXPECT_EQ(team.panelHidden, 1);
  // A record that does not answer its own type makes none either.
  EXPECT_FALSE(list->CreateItem(&record));
}

TEST_F(GridLists, TheFactoryMakesBuiltCellsWithTheListsIdsAndCallbacks) {
  GridList* list = Make(2, 1, 0, true, 400, 200);
  ASSERT_NE(list, nullptr);
  GridItemStruct_Text text;
  text.name = "Text";
  text.text = "Play";
  text.rotationMin = text.rotationMax = 0;
  text.tapCallback = GenericCallback::ZeroParam<Taps>::Make(&Taps::Run, &m_Taps);
  ZelPtr<BaseGridItem> first = list->CreateItem(&text);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetParent(), list);
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_TRUE(first->IsClipped());
  EXPECT_EQ(first->GetClipRegion(), list->GetClipRegion());
  EXPECT_FLOAT_EQ(first->GetWidth(), list->GetCellWidth());
  text.itemId = 5;
  ZelPtr<BaseGridItem> fifth = list->CreateItem(&text, 0);  // before the first
  text.itemId = GridList::kNextFreeId;
  ZelPtr<BaseGridItem> sixth = list->CreateItem(&text);
  ASSERT_TRUE(fifth && sixth);
  EXPECT_EQ(list->GetItem(0), fifth.Get());
  EXPECT_EQ(fifth->GetId(), 5);
  EXPECT_EQ(sixth->GetId(), 6);
  list->Close();

  // A toggle answers its one callback on either half.
  list = Make(2, 1, 0, true, 400, 200);
  ASSERT_NE(list, nullptr);
  GridItemStruct_Toggle toggle;
  toggle.name = "Sound";
  toggle.title = "Sound";
  toggle.offText = "Off";
  toggle.onText = "On";
  toggle.rotationMin = toggle.rotationMax = 0;
  toggle.tapCallback = GenericCallback::ZeroParam<Taps>::Make(&Taps::Run, &m_Taps);
  ZelPtr<BaseGridItem> made = list->CreateItem(&toggle);
  ASSERT_NE(Q7_ToggleGridItem::Cast(made.Get()), nullptr);
  Frames(3);
  const XVector3 at = made->GetAbsolutePosition();
  const float quarter = made->GetWidth() / 4;
  int expected = 0;
  for (float x : {at.x - quarter, at.x + quarter}) {
    SCOPED_TRACE(x < at.x ? "the left half" : "the right half");
    Pointer(x, at.y, true);
    Frame();
    Pointer(x, at.y, false);
    Frames(2);
    EXPECT_EQ(m_Taps.count, ++expected);
  }
}

}  // namespace
