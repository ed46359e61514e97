// The scrolling list on a front end with one screen and the game's layout edges, the task tree
// run with the test's clock and the pointer scripted through the screen's pointer pass: the
// limit its stacked children give, dragging past the threshold (and the child's tap it leaves
// or cancels), children outside its rectangle hidden, the values a linked slider gets and
// sends, the wheel and the axes, the names of the children and their edges, scrolling to a
// child, and the box's layer in a panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/EdgeFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/XRenderManager.h"
#include "XS/XScissorMode.h"

namespace {

using Link = SliderConnection;
using Edges = ScreenEdgeManager;

struct Recorder : SliderConnection {
  std::vector<std::pair<int32_t, float>> got;
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override {
    got.emplace_back(static_cast<int32_t>(type), value);
  }
  float Last(int32_t type) const {
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (it->first == type) return it->second;
    return -1;
  }
};

struct Counter {
  int calls = 0;
  void Run() { ++calls; }
};

// A list 300 wide and 400 high at the display centre (edges "LTop" 200, "LBottom" -200,
// "LLeft" -150, "LRight" 150).
class ScrollingList : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    m_Edges = std::make_unique<EdgeTest::EdgeTable>(1024.0f, 768.0f);
    m_Top.Create("LTop", kEdgeAxis_Vertical, false, 200, 1);
    m_Bottom.Create("LBottom", kEdgeAxis_Vertical, false, -200, 1);
    m_Left.Create("LLeft", kEdgeAxis_Horizontal, false, -150, 1);
    m_Right.Create("LRight", kEdgeAxis_Horizontal, false, 150, 1);
    m_World.Start();
    m_Screen = m_World.screen.Get();
    Pointer(0, 0, false);  // the pointer up once after the screen came up
  }
  void TearDown() override {
    ControlsTest::Pad() = PadState();
    m_Children.clear();
    m_List.Reset();
    m_World.Stop();
    m_Edges.reset();
    Controls::TearDown();
  }

  Q7_List& MakeList(int32_t orientation = 1, uint8_t inPanel = 0, float marginX = 0, float marginY = 0) {
    ScreenControlStruct_List desc;
    desc.marginX = marginX;
    desc.marginY = marginY;
    desc.name = "List";
    desc.topEdge = "LTop";
    desc.bottomEdge = "LBottom";
    desc.leftEdge = "LLeft";
    desc.rightEdge = "LRight";
    desc.orientation = orientation;
    desc.inPanel = inPanel;
    desc.requestedParent = m_Screen->GetRootWindow();
    EXPECT_TRUE(Q7_List::Create(m_List, desc));
    Frame();
    return *m_List;
  }
  // n boxes of a quarter of the list's extent each (unnamed unless names are given).
  void AddBoxes(uint32_t n, const char* name = nullptr) {
    for (uint32_t i = 0; i < n; ++i) {
      ScreenControlStruct_Box box;
      box.name = name;
      box.width = box.height = 0.25f;
      m_Children.push_back(m_List->AddControl(box, m_Screen));
      EXPECT_TRUE(m_Children.back());
    }
    Frame(3);
  }
  void Frame(uint32_t n = 1) { ControlsTest::RunFrames(m_Time, n); }
  // A pointer pass at display x (a multiple of 4) and y (of 3), then a frame.
  void Pointer(float x, float y, bool down) {
    ControlsTest::SetPointer(x, y);
    m_World.Input(m_Time + 10, down);
    Frame();
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (uint32_t i = 0; i < m_List->NumChildren(); ++i) shown.push_back(m_List->GetChild(i)->IsShown());
    return shown;
  }

  std::unique_ptr<EdgeTest::EdgeTable> m_Edges;
  EdgeFixed m_Top, m_Bottom, m_Left, m_Right;
  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  ZelPtr<Q7_List> m_List;
  std::vector<ZelPtr<BaseWindow>> m_Children;
  uint32_t m_Time = 0;
};

TEST_F(ScrollingList, ChildrenHangFromTheFloatingEdgeUnderNamesOfTheList) {
  Q7_List& list = MakeList();
  AddBoxes(2);
  ScreenControlStruct_Box named;
  named.name = "Row";
  named.height = named.width = 0.25f;
  m_Children.push_back(list.AddControl(named, m_Screen));
  EXPECT_STREQ(named.name, "Row");  // the caller's record keeps its own names
  EXPECT_EQ(named.topEdge, nullptr);
  Frame(3);
  EXPECT_NE(Edges::FindEdge("ListFloating"), -1);
  for (const char* child : {"ListChild0", "ListChild1", "Row"}) {
    ASSERT_NE(list.FindChild(child), nullptr) << child;
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
      EXPECT_NE(Edges::FindEdge((std::string(child) + side).c_str()), -1) << child << side;
  }
  // Stacked downwards from the list's top, a quarter of its height each, across its width.
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge("ListChild0Top")), 200.0f);
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge("ListChild1Top")), 100.0f);
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge("RowBottom")), -100.0f);
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge("RowLeft")), -150.0f);
  EXPECT_EQ(list.GetFurthestChild(), XString("Row"));
  // A record with edges of its own is added as it stands.
  ScreenControlStruct_Box fixed;
  fixed.name = "Fixed";
  fixed.topEdge = "LTop";
  m_Children.push_back(list.AddControl(fixed, m_Screen));
  EXPECT_EQ(Edges::FindEdge("FixedTop"), -1);
}

TEST_F(ScrollingList, AListPlacedWithoutEdgesAddsItsChildrenUnboundAndDoesNotScroll) {
  ScreenControlStruct_List desc;
  desc.name = "Loose";
  desc.width = 300;
  desc.height = 400;
  desc.requestedParent = m_Screen->GetRootWindow();
  ASSERT_TRUE(Q7_List::Create(m_List, desc));
  EXPECT_EQ(m_List->GetFloatingEdge(), -1);
  AddBoxes(3);
  ASSERT_EQ(m_List->NumChildren(), 3u);
  EXPECT_EQ(Edges::FindEdge("LooseChild0Top"), -1);
  EXPECT_EQ(m_List->GetChild(0)->m_Anchor.GetTopEdge(), -1);
  m_List->OnScroll(1.0f);
  EXPECT_FLOAT_EQ(m_List->GetScrollPosition(), 0.0f);
}

TEST_F(ScrollingList, TheLimitIsTheOverflowAndADragPastTheThresholdScrollsOneToOne) {
  Q7_List& list = MakeList();
  AddBoxes(6);  // 600 in a list of 400
  EXPECT_FLOAT_EQ(list.GetScrollLimit(), 200.0f);
  Pointer(0, 0, true);
  EXPECT_EQ(list.GetDragState(), Q7_List::kDragPressed);
  Pointer(0, 30, true);  // not past 30 units yet
  EXPECT_EQ(list.GetDragState(), Q7_List::kDragPressed);
  Pointer(0, 33, true);  // the drag starts without a jump
  EXPECT_EQ(list.GetDragState(), Q7_List::kDragging);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 0.0f);
  Pointer(0, 63, true);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 30.0f);
  Frame(2);
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge("ListChild0Top")), 230.0f);
  Pointer(0, 300, true);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 200.0f);
  Pointer(0, -300, true);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 0.0f);
  Pointer(0, -300, false);
  EXPECT_EQ(list.GetDragState(), Q7_List::kDragIdle);
}

TEST_F(ScrollingList, ChildrenThatFitGiveNoLimitAndTheListDoesNotMove) {
  Q7_List& list = MakeList();
  AddBoxes(3);
  EXPECT_FLOAT_EQ(list.GetScrollLimit(), 0.0f);
  Pointer(0, 0, true);
  Pointer(0, 60, true);
  Pointer(0, 120, true);
  Pointer(0, 120, false);
  list.OnScroll(2.0f);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 0.0f);
}

TEST_F(ScrollingList, ATapUnderTheThresholdReachesTheChildAndAfterADragNothingFires) {
  Q7_List& list = MakeList();
  AddBoxes(4);
  // A pressable picture at the top, over the display's centre line.
  Counter counter;
  static const int32_t kIds[] = {26};
  ScreenControlStruct_StaticGraphic button;
  button.name = "Press";
  button.topEdge = "LTop";
  button.bottomEdge = "LBottom";
  button.width = 100;
  button.graphicIds = kIds;
  button.graphicCount = 1;
  button.callback = GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, &counter);
  m_Children.push_back(list.AddControl(button, m_Screen));
  Frame(3);
  Pointer(0, 0, true);
  Pointer(0, 15, true);
  Pointer(0, 15, false);
  Frame(3);
  EXPECT_EQ(counter.calls, 1);
  Pointer(0, 0, true);
  Pointer(0, 60, true);
  Pointer(0, 90, true);
  Pointer(0, 90, false);
  Frame(3);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(list.GetDragState(), Q7_List::kDragIdle);
}

TEST_F(ScrollingList, ChildrenWhollyOutsideAreHiddenAndTouchingCountsAsOutside) {
  Q7_List& list = MakeList();
  AddBoxes(6);
  // Children 4 and 5 lie below; 4 touches the list's bottom.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false, false}));
  list.RecieveRemoteValue(Link::kValuePosition, 50.0f);
  Frame(3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true, false}));
  list.RecieveRemoteValue(Link::kValuePosition, 100.0f);
  Frame(3);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true, true, false}));
}

TEST_F(ScrollingList, ALinkedSliderGetsTheRangeAndPositionAndMovesTheList) {
  Q7_List& list = MakeList();
  AddBoxes(6);
  ScreenControlStruct_SliderControl bar;
  bar.name = "Bar";
  bar.width = 20;
  bar.height = 400;
  bar.x = 200;
  ZelPtr<BaseWindow> made = m_Screen->GetRootWindow()->AddControl(bar, m_Screen);
  auto* slider = static_cast<SliderControl*>(BaseSliderControl::Cast(made.Get()));
  ASSERT_NE(slider, nullptr);
  Recorder peer;
  list.Connect(slider, true);
  list.Connect(&peer, true);
  list.RecieveRemoteValue(Link::kValuePosition, 40.0f);
  Frame(2);
  EXPECT_FLOAT_EQ(slider->GetRange(), 201.0f);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 40.0f);
  EXPECT_FLOAT_EQ(peer.Last(Link::kValueRange), 201.0f);
  // The slider's key steps the list; a position past the end is held to the limit; a visible
  // size changes nothing.
  EXPECT_FALSE(slider->OnNavigate(BaseWindow::kDown));
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 40.0f + 201.0f / 20.0f);
  peer.SendValue(Link::kValuePosition, 500.0f);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 200.0f);
  peer.SendValue(Link::kValueVisibleSize, 3.0f);
  peer.SendValue(Link::kValueRange, 3.0f);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 200.0f);
  EXPECT_FLOAT_EQ(list.GetScrollLimit(), 200.0f);
  list.Disconnect(slider);
  list.Disconnect(&peer);
}

TEST_F(ScrollingList, TheWheelAndTheAxesOfItsOrientationScrollIt) {
  struct Case {
    int32_t orientation;
    int32_t axis;
    float value;
    float expected;  // from the middle of the range
  };
  const float h = GetDisplayHeight();
  const float axisStep = 0.24f * h / 20.0f;
  const Case cases[] = {
      {1, 1, -1.0f, 100 + axisStep}, {1, 3, 1.0f, 100 - axisStep}, {1, 0, 1.0f, 100}, {1, 6, 1.0f, 100},
      {0, 0, 1.0f, -100 - axisStep}, {0, 1, 1.0f, -100},            {0, 2, 0.0f, -100},
  };
  for (const Case& c : cases) {
    MakeList(c.orientation);
    AddBoxes(6);  // a limit of 200 (vertical) or -150 (horizontal: 450 in a list 300 wide)
    const float middle = c.orientation == 1 ? 100.0f : -100.0f;
    m_List->RecieveRemoteValue(Link::kValuePosition, 100.0f);  // negated for a horizontal list
    ASSERT_FLOAT_EQ(m_List->GetScrollPosition(), middle);
    m_List->OnAxisInput(c.axis, false, c.value);
    EXPECT_FLOAT_EQ(m_List->GetScrollPosition(), c.expected) << c.orientation << " axis " << c.axis;
    m_Children.clear();
    m_Screen->GetRootWindow()->RemoveChild(m_List.Get());
    m_List.Reset();
  }
  // The wheel's notches count away from the player: away scrolls back towards the start (the
  // top of a vertical list, the left of a horizontal one), towards the player on; the limits
  // hold.
  for (int32_t orientation : {1, 0}) {
    SCOPED_TRACE(orientation);
    Q7_List& list = MakeList(orientation);
    AddBoxes(6);
    const float on = orientation == 1 ? 1.0f : -1.0f, limit = orientation == 1 ? 200.0f : -150.0f;
    list.OnScroll(1.0f);
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 0.0f) << "at the start already";
    list.OnScroll(-1.0f);
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), on * h / 20.0f);
    list.OnScroll(-100.0f);
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), limit);
    list.OnScroll(1.0f);
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), limit - on * h / 20.0f);
    m_Children.clear();
    m_Screen->GetRootWindow()->RemoveChild(m_List.Get());
    m_List.Reset();
  }
}

TEST_F(ScrollingList, AScrollTargetComesToTheTopAtTheNextFrame) {
  Q7_List& list = MakeList();
  AddBoxes(6);
  list.SetScrollTarget("ListChild1");
  Frame();
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 100.0f);
  EXPECT_TRUE(list.GetPendingScrollTarget().IsEmpty());
  list.SetScrollTarget("ListChild5");  // past the limit: held to it
  Frame();
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 200.0f);
  list.SetScrollTarget("Nobody");
  Frame();
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 200.0f);
}

TEST_F(ScrollingList, ItsChildrenDrawInTheClipRegionItHoldsUntilItIsCleanedUp) {
  Q7_List& list = MakeList();
  AddBoxes(2);
  FrontendMan* man = m_World.frontEnd.Get();
  const int32_t region = list.GetListClipRegion();
  ASSERT_GE(region, 0);
  ASSERT_LE(region, 2);  // the screen's group
  EXPECT_EQ(man->GetClipRegionHolders(static_cast<uint32_t>(region)), 1u);
  for (uint32_t i = 0; i < list.NumChildren(); ++i) {
    EXPECT_TRUE(list.GetChild(i)->IsClipped());
    EXPECT_EQ(list.GetChild(i)->GetClipRegion(), region);
  }
  EXPECT_FALSE(list.IsClipped());  // the list's own mark is as it was
  m_Children.clear();
  m_Screen->GetRootWindow()->RemoveChild(m_List.Get());
  EXPECT_EQ(man->GetClipRegionHolders(static_cast<uint32_t>(region)), 0u);
}

TEST_F(ScrollingList, TheClipRectangleIsTheListLessItsMarginsWidenedAndOnTheScreenRoot) {
  // Clip regions take their rectangles only with a renderer to draw them.
  m_World.Stop();
  ZelPtr<ZelIUnknown> renderer;
  renderer.Attach(XRenderManager::StaticClass()->CreateInstance());
  ASSERT_TRUE(renderer);
  renderer->AddRef();
  m_World.Start();
  m_Screen = m_World.screen.Get();
  // The list is 300 x 400 at the centre, inset by a tenth of its width and a twentieth of its
  // height on each side: 240 x 360, widened by 1.25 across the scrolling axis.
  struct Case {
    int32_t orientation;
    float width, height;
  };
  for (const Case& c : {Case{1, 240 * 1.25f, 360}, Case{0, 240, 360 * 1.25f}}) {
    SCOPED_TRACE(c.orientation);
    Q7_List& list = MakeList(c.orientation, 0, 0.1f, 0.05f);
    Frame();
    // The screen's root moved (as while the screen slides in): the rectangle follows it.
    m_Screen->GetSceneRoot()->SetPosition({12, 6, 0}, false);
    Frame(2);
    const XVector3 root = m_Screen->GetSceneRootPosition();
    ASSERT_FLOAT_EQ(root.x, 12);
    const XScissorMode* region = m_World.frontEnd->GetClipRegionMode(static_cast<uint32_t>(list.GetListClipRegion()));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetWidth(), static_cast<uint32_t>(c.width));
    EXPECT_EQ(region->GetHeight(), static_cast<uint32_t>(c.height));
    EXPECT_EQ(region->GetLeft(), static_cast<uint32_t>(GetHalfDisplayWidth() + root.x - c.width / 2));
    EXPECT_EQ(region->GetBottom(), static_cast<uint32_t>(GetHalfDisplayHeight() + root.y - c.height / 2));
    m_Screen->GetRootWindow()->RemoveChild(m_List.Get());
    m_List.Reset();
    m_Screen->GetSceneRoot()->SetPosition({0, 0, 0}, false);
  }
  m_World.Stop();
  renderer.Reset();
  m_World.Start();
  m_Screen = m_World.screen.Get();
}

TEST_F(ScrollingList, InAPanelTheBoxStaysOnItsMappedLayerAfterALayerChange) {
  Q7_List& list = MakeList(1, 1);
  Frame(2);
  ASSERT_NE(list.GetBox(), nullptr);
  const uint8_t mapped = list.ResolveSceneBin(27);
  EXPECT_EQ(mapped, 27 + 32);
  EXPECT_EQ(list.GetBox()->GetLayer(), mapped);
  EXPECT_GE(list.GetListClipRegion(), 3);  // the overlays' group of clip regions
  // The list moves: the box is laid out again on the same layer.
  ScreenEdgeManager::SetEdgeValue(Edges::FindEdge("LTop"), 220);
  Frame(3);
  EXPECT_EQ(list.GetBox()->GetLayer(), mapped);
}

}  // namespace
