// The edge-placed entity, the window tree (flags, searches, positions, bins, the selection
// marker, colours, cursor tracking), the touch and click zones and the description records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EdgeFixture.h"
#include "FrontEndFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XEntityClass.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/StaticSlider.h"
#include "XBase/Zelmo.h"
#include "XRender/XRenderManager.h"
#include "XApp/Message.h"
#include "XApp/Message.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Edges = ScreenEdgeManager;
using Zero = GenericCallback::ZeroParam<Recorder>;

// A plain window that records the flag changes it is told of.
struct FlagLog {
  // One entry per notification, in the order received, as "name:changed" with the mask in decimal,
  // so bit 4 reaching child is "child:4".
  std::vector<std::string> calls;
};
// Points at a local of the one test that sets it. That test puts it back to null before its log
// goes out of scope, since LoggingWindow serves the other tests too and would otherwise write into
// a dead object. Null means nothing is logged.
FlagLog* g_FlagLog = nullptr;

// Behaves as a plain BaseWindow for the rest of the tests. The log is global because the windows
// are made by MakeWindow, which has no way to hand one over.
class LoggingWindow : public BaseWindow {
 public:
  void OnFlagsChanged(uint32_t changed) override {
    // Written before the base handler runs, so the order of the entries is the order in which the
    // windows were told and does not depend on what the base handler does.
    if (g_FlagLog) g_FlagLog->calls.push_back(std::string(GetName().c_str()) + ":" + std::to_string(changed));
    BaseWindow::OnFlagsChanged(changed);
  }
};

// Counted windows: the test holds one reference, the task tree another once added.
ZelPtr<BaseWindow> MakeWindow(const char* name) {
  // LoggingWindow is used even where nothing is logged, so that one maker serves all the tests of
  // named windows.
  ZelPtr<BaseWindow> w(new LoggingWindow);
  w->SetName(name);
  return w;
}

// A root of a test tree, added under the front-end manager's task so the task tree owns it.
ZelPtr<BaseWindow> MakeRoot(World& w, const char* name = "root") {
  ZelPtr<BaseWindow> root = MakeWindow(name);
  // Put in the tree before it is placed, so the callers get a root that children can be added to
  // straight away.
  w.tasks->AddChild(w.frontEnd, root.Get());
  // As a root window: at the display centre, its values used as they are.
  root->SetAbsolutePositioning(true);
  // The position has to be set even though it is zero: an entity that was never positioned keeps
  // its large default coordinates through its updates, as the first test below checks.
  root->SetPosition(0, 0, 0);
  return root;
}

// ---- The edge-placed entity --------------------------------------------------------------------

TEST(EdgeCollectionEntity, NothingSetKeepsItsDefaultsForEverAndAPositionResolvesCentred) {
  WithFrontEnd([](World&) {
    EdgeTest::DisplayScope display(0, 0);  // half display 240 x 136
    ZelPtr<EdgeCollectionEntity> e(new EdgeCollectionEntity);
    // Repeated on purpose: an update that shifted or resolved an unset entity a little each time
    // would show after three rounds.
    for (int i = 0; i < 3; ++i) e->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(e->GetPosition().x, 989890);
    EXPECT_FLOAT_EQ(e->GetPosition().y, 7089898);
    EXPECT_FLOAT_EQ(e->GetSize().x, 310);
    EXPECT_FLOAT_EQ(e->GetSize().y, 3120);
    EXPECT_FLOAT_EQ(e->GetTextSize(), 10);
    EXPECT_FLOAT_EQ(e->GetSubTextSize(), 10);
    EXPECT_EQ(e->GetUpdateType(), 6u);
    EXPECT_EQ(e->LogicUpdate(0), 20u);

    // Setting a position alone makes the update resolve the other values as well. The position
    // gains half the display, 10 + 240 = 250 and 20 + 136 = 156, the size goes from 310 x 3120 to
    // 1 x 20, and both text sizes go from 10 to 11.
    ZelPtr<EdgeCollectionEntity> c(new EdgeCollectionEntity);
    c->SetPosition(10, 20, 0);
    c->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(c->GetPosition().x, 250);
    EXPECT_FLOAT_EQ(c->GetPosition().y, 156);
    EXPECT_FLOAT_EQ(c->GetSize().x, 1);
    EXPECT_FLOAT_EQ(c->GetSize().y, 20);
    EXPECT_FLOAT_EQ(c->GetTextSize(), 11);
    EXPECT_FLOAT_EQ(c->GetSubTextSize(), 11);
    // Absolute and back: exactly half the display each way.
    c->SetAbsolutePositioning(true);
    // The same entity is switched both ways, so an offset that was added twice or left behind
    // would show: 250 - 240 = 10 when absolute, then 10 + 240 = 250 again.
    c->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(c->GetPosition().x, 10);
    EXPECT_FLOAT_EQ(c->GetPosition().y, 20);
    c->SetAbsolutePositioning(false);
    c->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(c->GetPosition().x, 250);
    EXPECT_FLOAT_EQ(c->GetPosition().y, 156);
  });
}

TEST(EdgeCollectionEntity, AnAbsoluteEntityLiesInsideTheSidesItIsBoundTo) {
  WithFrontEnd([](World&) {
    EdgeTest::EdgeTable table;
    // Two vertical lines at x -100 and 100, and two horizontal ones at y 130 and -130. The top has
    // the larger y, so y grows upwards here.
    const int32_t ids[] = {Edges::CreateFixedEdge("tL", kEdgeAxis_Horizontal, false, nullptr, -100, 1),
                           Edges::CreateFixedEdge("tR", kEdgeAxis_Horizontal, false, nullptr, 100, 1),
                           Edges::CreateFixedEdge("tT", kEdgeAxis_Vertical, false, nullptr, 130, 1),
                           Edges::CreateFixedEdge("tB", kEdgeAxis_Vertical, false, nullptr, -130, 1)};
    // An id of -1 means the edge was not created. The test stops there, because the cases below
    // find the edges by name and would fail for a misleading reason.
    for (int32_t id : ids) ASSERT_NE(id, -1);
    // Runs the edge table's frame once between creating the edges and the first entity that reads
    // them.
    EdgeTest::EdgeTable::Frame();
    // A null name leaves that side unbound. The four numbers are the expected centre and size of
    // an entity that starts at the origin with size 50 x 20.
    const struct {
      const char *left, *right, *top, *bottom;
      // One bound side moves the entity and keeps its size: left gives -100 + 50 / 2 = -75, top
      // gives 130 - 20 / 2 = 120. Two opposite sides stretch it between them: the width becomes
      // 100 - (-100) = 200 and the centre 0, and the height 130 + 130 = 260. The axis without a
      // bound side keeps its own value.
      float x, y, w, h;
    } cases[] = {
        {"tL", nullptr, nullptr, nullptr, -75, 0, 50, 20},
        {nullptr, "tR", nullptr, nullptr, 75, 0, 50, 20},
        {"tL", "tR", nullptr, nullptr, 0, 0, 200, 20},
        {nullptr, nullptr, "tT", nullptr, 0, 120, 50, 20},
        {nullptr, nullptr, nullptr, "tB", 0, -120, 50, 20},
        {nullptr, nullptr, "tT", "tB", 0, 0, 50, 260},
    };
    for (const auto& c : cases) {
      // A new entity for each case, so that no edge bound in an earlier case is still in force.
      ZelPtr<EdgeCollectionEntity> e(new EdgeCollectionEntity);
      e->SetAbsolutePositioning(true);
      e->SetPosition(0, 0, 0);
      e->SetSize(50, 20);
      if (c.left) e->m_Anchor.SetLeftEdge(c.left);
      if (c.right) e->m_Anchor.SetRightEdge(c.right);
      if (c.top) e->m_Anchor.SetTopEdge(c.top);
      if (c.bottom) e->m_Anchor.SetBottomEdge(c.bottom);
      e->GraphicUpdate(0);
      // Joins the names of the bound sides, so a failure in the two-sided case reads "tLtR" and
      // can be told from the others.
      SCOPED_TRACE(std::string(c.left ? c.left : "") + (c.right ? c.right : "") + (c.top ? c.top : "") +
                   (c.bottom ? c.bottom : ""));
      EXPECT_FLOAT_EQ(e->GetPosition().x, c.x);
      EXPECT_FLOAT_EQ(e->GetPosition().y, c.y);
      EXPECT_FLOAT_EQ(e->GetSize().x, c.w);
      EXPECT_FLOAT_EQ(e->GetSize().y, c.h);
    }
    // The ids are given back after the last case, as each entity in the loop looks its edges up by
    // name.
    for (int32_t id : ids) Edges::ReleaseEdge(id);
  });
}

// ---- The window tree ---------------------------------------------------------------------------

TEST(WindowTree, FlagsAreInheritedAtOnceAndTheirChangesReachOnlyWindowsWhoseFlagsChange) {
  WithFrontEnd([](World& w) {
    FlagLog log;
    g_FlagLog = &log;
    ZelPtr<BaseWindow> parent = MakeRoot(w, "parent");
    // Set before there are any children, so what the children report below was picked up when they
    // were added and not passed on by a later change.
    parent->SetFlag(BaseWindow::kFlagDisabled, true);
    ZelPtr<BaseWindow> child = MakeWindow("child"), grand = MakeWindow("grand"), own = MakeWindow("own");
    parent->AddChild(child.Get());
    child->AddChild(grand.Get());
    parent->AddChild(own.Get());
    // The second argument decides whether inherited bits count. With true the child answers for
    // its parent's bit, with false for its own bits alone, and it has none.
    EXPECT_TRUE(child->HasFlag(4, true));
    EXPECT_FALSE(child->HasFlag(4, false));
    EXPECT_TRUE(grand->HasFlag(4, true));
    // Adding the windows has marked the task tree as changed.
    EXPECT_TRUE(w.tasks->IsTreeChanged());
    own->SetFlag(4, true);  // its own bit: clearing the parent's changes nothing for it
    // Empties the log of everything the set-up caused, so that the next comparison holds the
    // effect of a single call.
    log.calls.clear();
    parent->SetFlag(4, false);
    // The deepest window is told first and the one whose flag was cleared last. The window named
    // own is missing because its own bit keeps its resulting flags as they were.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"grand:4", "child:4", "parent:4"}));
    EXPECT_FALSE(grand->HasFlag(4, true));
    // Bit 1 set on a window that inherits it: its own call, nothing for its children.
    parent->SetFlag(1, true);
    log.calls.clear();
    child->SetFlag(1, true);
    // The grandchild already had bit 1 from the root of this test through child, so its flags are
    // the same before and after and it is not told.
    EXPECT_EQ(log.calls, std::vector<std::string>{"child:1"});
    // Setting a bit already set does nothing.
    child->SetFlag(1, true);
    EXPECT_EQ(log.calls.size(), 1u);
    g_FlagLog = nullptr;
  });
}

TEST(WindowTree, FindChildIsDepthFirstAndCloseRemovesTheWindowItself) {
  WithFrontEnd([](World& w) {
    ZelPtr<BaseWindow> root = MakeRoot(w);
    ZelPtr<BaseWindow> a = MakeWindow("a"), deep = MakeWindow("x"), x = MakeWindow("x");
    root->AddChild(a.Get());
    a->AddChild(deep.Get());
    root->AddChild(x.Get());
    // The nested x is found before the direct child x, because a was added first and its whole
    // subtree is searched before the next sibling.
    EXPECT_EQ(root->FindChild("x"), deep.Get());
    EXPECT_EQ(root->FindChild("nothing"), nullptr);
    EXPECT_EQ(root->FindChild("root"), nullptr);  // the window itself is not tested
    // Two siblings of one name: closing the second removes the second.
    ZelPtr<BaseWindow> twin1 = MakeWindow("twin"), twin2 = MakeWindow("twin");
    root->AddChild(twin1.Get());
    root->AddChild(twin2.Get());
    // Both twins answer to the same name, so a Close that removed by name would take the first
    // one. The checks below tell the two apart by pointer.
    twin2->Close();
    ASSERT_EQ(root->NumChildren(), 3u);
    // The children left are a, x and twin1, so twin1 is at index 2 and index 3 is past the end,
    // which gives null and not an error.
    EXPECT_EQ(root->GetChild(2), twin1.Get());
    EXPECT_FALSE(twin2->IsInTree());
    EXPECT_TRUE(twin1->IsInTree());
    EXPECT_EQ(root->GetChild(3), nullptr);
    // Takes out the one remaining twin and leaves a and x.
    root->RemoveChildByName("twin");
    EXPECT_EQ(root->NumChildren(), 2u);
    // A window without a parent does nothing on Close.
    ZelPtr<BaseWindow> lone = MakeWindow("lone");
    lone->Close();
    // Questions about the parent or the siblings are answered with false when there is no parent.
    EXPECT_FALSE(lone->HasFocusableSibling());
    EXPECT_FALSE(lone->IsParentAPopUp());
  });
}

TEST(WindowTree, AnAxisBoundToEdgesIsAbsoluteAndAFreeOneFollowsTheParent) {
  WithFrontEnd([](World& w) {
    EdgeTest::EdgeTable table;
    ZelPtr<BaseWindow> root = MakeRoot(w);
    // Each axis gets a different offset, so a result shows which of them was added.
    root->SetPosition(30, 40, 5);
    root->GraphicUpdate(0);
    ZelPtr<BaseWindow> child = MakeWindow("child");
    root->AddChild(child.Get());
    // Binds the x axis only; y and z stay free.
    child->m_Anchor.SetLeftEdge("LEFT");
    child->SetSize(20, 10);
    child->SetPosition(0, 7, 1);
    child->GraphicUpdate(0);
    // The bound x is the edge at -239 plus half the width of 20, which gives -229, and the
    // parent's 30 is left out. The free axes add the parent's values: 7 + 40 = 47 and 1 + 5 = 6.
    const XVector3 p = child->GetAbsolutePosition();
    EXPECT_FLOAT_EQ(p.x, -239 + 10);  // the edge's, not the parent's
    EXPECT_FLOAT_EQ(p.y, 7 + 40);
    EXPECT_FLOAT_EQ(p.z, 6);
    // Here the parent's x is added although the axis is bound, -229 + 30 = 199. The two getters
    // therefore differ for a window bound to an edge and cannot be swapped.
    const XVector3 world = child->GetWorldPosition();  // no edge test
    EXPECT_FLOAT_EQ(world.x, -229 + 30);
  });
}

TEST(WindowTree, SceneBinsShiftInPanelsAndClipRegionsButNeverBins89And90) {
  WithFrontEnd([](World& w) {
    ZelPtr<BaseWindow> win = MakeWindow("w");
    EXPECT_EQ(win->ResolveSceneBin(20), 20);
    win->SetInPanel(true);
    // A panel moves the bin up by 32: 20 + 32 = 52.
    EXPECT_EQ(win->ResolveSceneBin(20), 52);
    EXPECT_EQ(win->ResolveSceneBin(89), 89);
    EXPECT_EQ(win->ResolveSceneBin(90), 90);
    // The sum wraps at 256, so 240 + 32 = 272 comes out as bin 16.
    EXPECT_EQ(win->ResolveSceneBin(240), (240 + 32) % 256);
    win->SetClipRegion(true, 1);
    // The window is still marked as in a panel here. The region's offset takes the place of the
    // panel's 32 and is not added to it, otherwise the result would be 52 plus the offset.
    const int32_t offset = w.frontEnd->GetClipRegionBinOffset(1);
    EXPECT_EQ(win->ResolveSceneBin(20), (20 + offset) % 256);
    EXPECT_EQ(win->ResolveSceneBin(90), 90);
  });
}

TEST(WindowTree, ASelectedWindowGetsItsMarkerAtTheCornerAndLosesItWhenUnselected) {
  WithFrontEnd([](World& w) {
    EdgeTest::DisplayScope display(480, 320);
    ZelPtr<BaseWindow> root = MakeRoot(w);
    // The marker's size and place below follow from this size: half extents of 50 and 20.
    root->SetSize(100, 40);
    root->SetMarker(2, 0.5f);
    root->SetFlag(BaseWindow::kFlagSelected, true);
    // The marker is looked for after a graphic update, since that is where the selected flag is
    // acted on; the end of the test shows the same for its removal.
    root->GraphicUpdate(0);
    BaseWindow* marker = root->GetMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_STREQ(marker->GetName().c_str(), "SelectedMarker");
    // The marker is an ordinary child of the window it marks, so it counts in NumChildren and has
    // to be gone again at the end.
    EXPECT_EQ(marker->GetParent(), root.Get());
    Q7_StaticGraphic* graphic = Q7_StaticGraphic::Cast(marker);
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetAlignment(), 10u);
    EXPECT_EQ(graphic->GetFrames(), std::vector<int32_t>{135});
    EXPECT_EQ(graphic->GetColourSet(), 9);
    // The marker is an entity of its own and needs its own update before its size and position can
    // be read.
    marker->GraphicUpdate(0);
    // The marker is square, 40 x 0.5 = 20 a side. It sits inside the corner and is then pushed 8
    // to the right: x is 50 - 10 + 8 = 48, and y is -(20 - 10) = -10 for corner 2, the lower
    // right.
    EXPECT_FLOAT_EQ(marker->GetSize().x, 20);
    EXPECT_FLOAT_EQ(marker->GetSize().y, 20);
    EXPECT_FLOAT_EQ(marker->GetPosition().x, 48);
    EXPECT_FLOAT_EQ(marker->GetPosition().y, -10);
    EXPECT_FLOAT_EQ(marker->GetPosition().z, 0);
    root->SetFlag(BaseWindow::kFlagSelected, false);
    EXPECT_NE(root->GetMarker(), nullptr);  // until the next graphic update
    root->GraphicUpdate(20);
    EXPECT_EQ(root->GetMarker(), nullptr);
    EXPECT_EQ(root->NumChildren(), 0u);
  });
}

// A grid cell of the test: its cell size differs from its layout size.
class TestCell : public BaseWindow {
 public:
  // Fixed, whatever SetSize is given, so the test can tell which of the two sizes the marker was
  // taken from.
  XVector2f GetHitSize() override { return {60, 60}; }
};

TEST(WindowTree, AGridCellsMarkerUsesTheCellsOwnSize) {
  WithFrontEnd([](World& w) {
    EdgeTest::DisplayScope display(480, 320);
    ZelPtr<BaseWindow> cell(new TestCell);
    w.tasks->AddChild(w.frontEnd, cell.Get());
    // Taken from this size the marker would be 40 x 0.5 = 20 wide. The 30 expected below can only
    // come from the hit size, 60 x 0.5.
    cell->SetSize(100, 40);
    cell->SetMarker(1, 0.5f);
    cell->SetFlag(1, true);
    cell->GraphicUpdate(0);
    ASSERT_NE(cell->GetMarker(), nullptr);
    cell->GetMarker()->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(cell->GetMarker()->GetSize().x, 30);
    // The same rule as for a plain window, with half extents of 30: x is 23 with the push of 8,
    // and y is 30 - 15 = 15. It is positive because corner 1 is the upper right.
    EXPECT_FLOAT_EQ(cell->GetMarker()->GetPosition().x, 30 - 15 + 8);
    EXPECT_FLOAT_EQ(cell->GetMarker()->GetPosition().y, 15);
  });
}

// A window that counts its colour-change calls.
class ColourWindow : public BaseWindow {
 public:
  // Raised by each notification, so a call that changes nothing in what the window shows must
  // leave it alone.
  int changes = 0;
  void ColourSetHasChanged() override { ++changes; }
};

TEST(WindowTree, ColourSetsAndOwnColours) {
  WithFrontEnd([](World&) {
    ZelPtr<ColourWindow> win(new ColourWindow);
    // Set 45 is not taken up. Set 0 therefore stays the current one and choosing it next is no
    // change either.
    win->SetColourSet(45);
    win->SetColourSet(0);  // the current one
    EXPECT_EQ(win->changes, 0);
    win->SetForegroundColour(0x80402010);  // not in use yet
    EXPECT_EQ(win->changes, 0);
    // Set 1 is the one that uses the window's own colours, so the foreground stored above now
    // comes into effect, with a single notification.
    win->SetColourSet(1);
    EXPECT_EQ(win->changes, 1);
    // The packed value holds alpha in the top byte and red in the lowest: 0x80402010 gives a 0x80,
    // b 0x40, g 0x20, r 0x10.
    XColor4ub fg = win->GetColour(0, true, false, false);
    EXPECT_EQ(fg.r, 0x10);
    EXPECT_EQ(fg.g, 0x20);
    EXPECT_EQ(fg.b, 0x40);
    EXPECT_EQ(fg.a, 0x80);
    // No shadow colour has been set yet, so this is the default, opaque black.
    XColor4ub shadow = win->GetColour(1, false, true, true);
    EXPECT_EQ(shadow.r, 0);
    EXPECT_EQ(shadow.a, 255);
    // With the own colours in use a new value notifies at once, and the same value a second time
    // does not.
    win->SetShadowColour(0xff0000ff);
    EXPECT_EQ(win->changes, 2);
    win->SetShadowColour(0xff0000ff);
    EXPECT_EQ(win->changes, 2);
    win->SetColourSet(5);
    // With set 5 the colour comes from the shared table again. The expected value is read from
    // that table, so the test holds when the table's colours are edited.
    const XColor4ub* expected = GetColourSetColour(5, 0, true, false, false);
    fg = win->GetColour(0, true, false, false);
    EXPECT_EQ(fg.r, expected->r);
    EXPECT_EQ(fg.a, expected->a);
  });
}

TEST(WindowTree, CursorTrackingStopsOnceTheCursorLeavesTheRectangle) {
  WithFrontEnd([](World& w) {
    EdgeTest::DisplayScope display(480, 320);
    ZelPtr<BaseWindow> root = MakeRoot(w);
    // Wherever the cursor is, a rectangle this large holds it and one far away does not.
    root->SetSize(100000, 100000);
    root->SetPosition(0, 0, 0);
    root->StartCursorTracking();
    // Tracking was started before this update, and the update is what compares the cursor with the
    // rectangle.
    root->LogicUpdate(20);
    EXPECT_TRUE(root->IsTrackingCursor());
    EXPECT_TRUE(root->IsCursorInside());
    root->SetSize(100, 40);
    // The rectangle now reaches from 89950 to 90050 across, far from any place on a 480 x 320
    // display.
    root->SetPosition(90000, 90000, 0);
    root->LogicUpdate(40);
    EXPECT_FALSE(root->IsTrackingCursor());
    // The time between the two logic updates, 40 - 20.
    EXPECT_EQ(root->GetLogicDelta(), 20);
  });
}

TEST(WindowTree, SearchesSkipDisabledAndHiddenWindows) {
  WithFrontEnd([](World& w) {
    // Declared before the windows because their zone callbacks point at it, so it must be
    // destroyed after them.
    Recorder r;
    ZelPtr<BaseWindow> root = MakeRoot(w);
    root->SetSize(400, 300);
    ZelPtr<BaseWindow> a = MakeWindow("a"), b = MakeWindow("b");
    root->AddChild(a.Get());
    root->AddChild(b.Get());
    // Both windows lie on the same spot with the same zone, so the order in which they were added
    // decides the answer, and each search falls through to b once a is out.
    for (BaseWindow* win : {a.Get(), b.Get()}) {
      win->SetSize(100, 40);
      win->SetPosition(0, 0, 0);
      win->SetScrollTarget(true);
      win->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &r), 0, 0, 100, 40);
    }
    EXPECT_EQ(root->FindScrollTarget(0, 0), a.Get());
    // The zone has half extents of 50 and 20, so (50, 20) is exactly its corner. At x 51 nothing
    // is found, although the point is still inside the root: the root has no zone.
    EXPECT_EQ(root->FindHoverWindow(50, 20), a.Get());  // edges included
    EXPECT_EQ(root->FindHoverWindow(51, 0), nullptr);
    a->SetFlag(4, true);
    EXPECT_EQ(root->FindScrollTarget(0, 0), b.Get());
    EXPECT_EQ(root->FindHoverWindow(0, 0), b.Get());
    // Being disabled and being hidden are tested one after the other. With a disabled and b hidden
    // nothing is left to find.
    b->SetShown(false);
    EXPECT_EQ(root->FindHoverWindow(0, 0), nullptr);
    EXPECT_FALSE(b->IsVisible());
  });
}

// ---- Touch and click zones ---------------------------------------------------------------------

TEST(Zones, TheActiveCountFollowsEnablingAndCallbacks) {
  WithFrontEnd([](World&) {
    Recorder r;
    ZelPtr<FrontEndCallback> cb = Zero::Make(&Recorder::Zero, &r);
    ZelPtr<BaseWindow> win = MakeWindow("w");
    // Width and height are given in full and stored as halves, 100 x 40 as 50 and 20.
    win->AddFingerPoints(0, false, cb, 0, 0, 100, 40);
    const FingerPoints* z = win->GetFingerPoints(0);
    ASSERT_NE(z, nullptr);
    EXPECT_FLOAT_EQ(z->halfWidth, 50);
    EXPECT_FLOAT_EQ(z->halfHeight, 20);
    EXPECT_EQ(win->GetActiveZoneCount(), 0);
    win->EnableFingerPoints(0, true);
    EXPECT_EQ(win->GetActiveZoneCount(), 1);
    // An ordinary zone counts while it is enabled and has a callback. Taking the callback away
    // drops the count though the zone is still enabled.
    win->SetFingerPointsCallback(0, ZelPtr<FrontEndCallback>());
    EXPECT_EQ(win->GetActiveZoneCount(), 0);
    // An id that is already there is replaced, not added a second time: the zone count stays 1 and
    // the offset is the new one.
    win->AddFingerPoints(0, true, cb, 5, 6, 10, 10);
    EXPECT_EQ(win->GetZoneCount(), 1u);
    EXPECT_FLOAT_EQ(win->GetFingerPoints(0)->offset.x, 5);
    EXPECT_EQ(win->GetActiveZoneCount(), 1);
    // The drag zone: added disabled, counted once enabled.
    win->AddFingerPoints(9, false, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
    EXPECT_EQ(win->GetActiveZoneCount(), 1);
    // The drag zone has no callback and still counts, so for it being enabled is enough.
    win->EnableFingerPoints(9, true);
    EXPECT_EQ(win->GetActiveZoneCount(), 2);
    win->EnableFingerPoints(9, false);
    EXPECT_EQ(win->GetActiveZoneCount(), 1);
    // A catch-all zone counts without a callback.
    win->AddFingerPoints(6, true, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
    EXPECT_EQ(win->GetActiveZoneCount(), 2);
    // Answers true although no callback was given, which matches the way this zone is counted.
    EXPECT_TRUE(win->HasFingerPointsCallback(6));
    // Zone 3 was never added. The calls report that through false and -1 and do not create it.
    EXPECT_FALSE(win->EnableFingerPoints(3, true));
    EXPECT_EQ(win->FindFingerPointsIndex(3), -1);
    EXPECT_FALSE(win->ConsumeFingerPointsTrigger(3));
  });
}

TEST(Zones, HitTestsTakeTheLastZoneAndTheDeepestWindowAndRecordTheNearestMiss) {
  WithFrontEnd([](World& w) {
    Recorder r;
    ZelPtr<FrontEndCallback> cb = Zero::Make(&Recorder::Zero, &r);
    ZelPtr<BaseWindow> root = MakeRoot(w);
    root->SetPosition(0, 0, 0);
    root->AddFingerPoints(0, true, cb, 0, 0, 100, 40);
    // Lies wholly inside zone 0, so the origin hits both and the order of adding has to decide.
    root->AddFingerPoints(1, true, cb, 0, 0, 50, 20);
    FingerPointsCandidate candidate;
    XString name;
    EXPECT_EQ(root->FindFingerPointsInTree(candidate, name, false, 0, 0), root->GetFingerPoints(1));
    EXPECT_STREQ(name.c_str(), "root");
    ZelPtr<BaseWindow> child = MakeWindow("child");
    root->AddChild(child.Get());
    child->SetPosition(0, 0, 0);
    child->AddFingerPoints(0, true, cb, 0, 0, 10, 10);
    // The candidate carries its result from one search to the next, so it is cleared before each
    // new question.
    candidate.Clear();
    // The child's zone wins over both of the root's, and the name handed back is that of the
    // window that owns the zone.
    EXPECT_EQ(root->FindFingerPointsInTree(candidate, name, false, 0, 0), child->GetFingerPoints(0));
    EXPECT_STREQ(name.c_str(), "child");
    // A point 10 to the right of the only zone: recorded at distance 10, no answer.
    ZelPtr<BaseWindow> single = MakeRoot(w, "single");
    single->SetPosition(0, 0, 0);
    single->AddFingerPoints(0, true, cb, 0, 0, 100, 40);
    candidate.Clear();
    // The zone ends at x 50 and the point is at 60 on the same height, hence the distance of 10.
    // The candidate also keeps the zone and the window's name, so a caller can still use the
    // nearest miss.
    EXPECT_EQ(single->FindFingerPointsInTree(candidate, name, false, 60, 0), nullptr);
    EXPECT_FLOAT_EQ(candidate.distance, 10);
    EXPECT_EQ(candidate.zone, single->GetFingerPoints(0));
    EXPECT_STREQ(candidate.name.c_str(), "single");
    // Disabled: nothing recorded.
    single->SetFlag(4, true);
    candidate.Clear();
    // The origin is inside the zone, so an enabled window would have been hit here.
    EXPECT_EQ(single->FindFingerPointsAt(candidate, false, 0, 0), nullptr);
    EXPECT_EQ(candidate.zone, nullptr);
    // A catch-all zone without a callback is never the answer but makes the distance 0.
    ZelPtr<BaseWindow> all = MakeRoot(w, "all");
    all->SetPosition(0, 0, 0);
    all->AddFingerPoints(6, true, ZelPtr<FrontEndCallback>(), 0, 0, 4000, 4000);
    candidate.Clear();
    EXPECT_EQ(all->FindFingerPointsAt(candidate, false, 5, 5), nullptr);
    EXPECT_FLOAT_EQ(candidate.distance, 0);
    // The drag search sees only drag zones.
    all->AddFingerPoints(9, false, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
    all->EnableFingerPoints(9, true);
    candidate.Clear();
    // The catch-all zone covers this point as well. The third argument set to true leaves it out
    // and lets the drag zone be the answer.
    EXPECT_EQ(all->FindFingerPointsAt(candidate, true, 0, 0), all->GetFingerPoints(9));
  });
}

TEST(Zones, AZoneClippedAwayIsNeitherHitNorRecorded) {
  // Starts from the bare engine and builds the managers by hand, as the clip regions need a render
  // manager in place.
  FrontEndTest::WithEngine([] {
    EdgeTest::DisplayScope display(480, 320);
    // The regions' scissor modes come from the render manager.
    ZelPtr<ZelIUnknown> rm;
    rm.Attach(XRenderManager::StaticClass()->CreateInstance());
    rm->AddRef();
    ZelPtr<TaskMan> tasks(static_cast<TaskMan*>(TaskMan::StaticClass()->CreateInstance()));
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    // The callback pool has to take its birth message, answered with 0, before the front-end
    // manager is initialised.
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    ZelPtr<FrontendMan> man(static_cast<FrontendMan*>(FrontendMan::StaticClass()->CreateInstance()));
    man->Initialize();
    Recorder r;
    ZelPtr<BaseWindow> win = MakeWindow("w");
    win->SetAbsolutePositioning(true);
    win->SetPosition(0, 0, 0);
    const uint32_t region = man->AllocateClipRegion(0);
    // The zone reaches from x -50 to 50 and the region lies near x 200, so nothing of the zone is
    // left to hit.
    man->SetClipRegionRect(region, 200, 0, 20, 20);
    win->SetClipRegion(true, static_cast<int32_t>(region));
    win->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &r), 0, 0, 100, 40);
    // Makes sure the zone is complete, so that the misses below are due to the clipping and not to
    // a missing callback.
    ASSERT_TRUE(win->HasFingerPointsCallback(0));
    FingerPointsCandidate candidate;
    EXPECT_EQ(win->FindFingerPointsAt(candidate, false, 0, 0), nullptr);
    EXPECT_EQ(candidate.zone, nullptr);
    // The zone was added enabled, yet it reports itself as not enabled while it is clipped away.
    // The answer turns to true again once the region overlaps it.
    EXPECT_FALSE(win->IsFingerPointsEnabled(0));
    // Overlapping the region: trimmed to it and hit inside it only.
    man->SetClipRegionRect(region, 40, 0, 20, 20);
    // The point at x 45 is inside both the zone and the region. The origin is inside the zone but
    // outside the region, so it now misses.
    EXPECT_NE(win->FindFingerPointsAt(candidate, false, 45, 0), nullptr);
    EXPECT_EQ(win->FindFingerPointsAt(candidate, false, 0, 0), nullptr);
    EXPECT_TRUE(win->IsFingerPointsEnabled(0));
    // The region goes back before the manager that handed it out is cleaned up.
    man->FreeClipRegion(region);
    man->CleanUp();
  });
}

TEST(Zones, FiringQueuesTheCallbackWithTheWindowsName) {
  WithFrontEnd([](World& w) {
    Recorder r;
    ZelPtr<BaseWindow> win = MakeRoot(w, "Button");
    win->AddFingerPoints(0, false, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
    // Gives zone 0, which was added without a callback, the window's callback. It is still
    // disabled, so the first Activate queues nothing.
    win->SetCallback(GenericCallback::ZeroParam<Recorder>::Make(&Recorder::Zero, &r));
    EXPECT_TRUE(win->HasFingerPointsCallback(0));
    win->Activate();  // disabled: nothing
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 0u);
    win->EnableFingerPoints(0, true);
    win->Activate();
    // The callback waits in the front end's queue under the window's name and is not looked at as
    // a direct call.
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 1u);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("Button"));
  });
}

// ---- Description records -----------------------------------------------------------------------

// A record derived from the static-graphic record with a code of its own.
class TestGraphicRecord : public ScreenControlStruct_StaticGraphic {
 public:
  // A base class constructor cannot reach an override of the class derived from it, so without
  // this call the record would start with the base's code and not 18.
  TestGraphicRecord() { TestGraphicRecord::Reset(); }
  // A record answers to its own code and to those of its ancestors, here 18, 6 and 0. Passing the
  // question on to the base keeps the chain intact.
  bool IsOfType(uint32_t code) const override {
    return code == 18 || ScreenControlStruct_StaticGraphic::IsOfType(code);
  }
  void Reset() override {
    ScreenControlStruct_StaticGraphic::Reset();
    // Set after the base reset, so that 18 stands whatever code the base writes.
    typeCode = 18;
  }
};

TEST(Records, TypeCodesAndDefaults) {
  BaseScreenControlStruct base;
  EXPECT_TRUE(base.IsOfType(0));
  EXPECT_FALSE(base.IsOfType(6));
  EXPECT_EQ(base.screenIndex, -1);
  EXPECT_FLOAT_EQ(base.width, 9);
  EXPECT_EQ(base.sceneBin, 27);
  EXPECT_EQ(base.introType, 1u);
  EXPECT_FLOAT_EQ(base.markerScale, 0.75f);
  ScreenControlStruct_StaticGraphic graphic;
  EXPECT_TRUE(graphic.IsOfType(0) && graphic.IsOfType(6));
  EXPECT_FALSE(graphic.IsOfType(7));
  EXPECT_EQ(graphic.typeCode, 6u);
  EXPECT_EQ(graphic.colourSet, 9u);
  ScreenControlStruct_RecyclableGraphic recyclable;
  // Derived from the static graphic, so it answers to three codes, its own 7 included.
  EXPECT_TRUE(recyclable.IsOfType(0) && recyclable.IsOfType(6) && recyclable.IsOfType(7));
  TestGraphicRecord own;
  // Goes through all the codes below 30, so that a derived record answering to a stranger's code
  // would be caught as well.
  for (uint32_t code = 0; code < 30; ++code)
    EXPECT_EQ(own.IsOfType(code), code == 0 || code == 6 || code == 18) << code;
  ScreenControlStruct_StaticText text;
  EXPECT_EQ(text.typeCode, 4u);
  EXPECT_EQ(text.colourSet, 2u);
  EXPECT_FLOAT_EQ(text.rotationMin, -0.02f);
  ScreenControlStruct_IconTextButton button;
  EXPECT_EQ(button.markerCorner, 2u);
  EXPECT_EQ(button.iconGraphicId, -1);
  BasePanelStruct panel;
  EXPECT_TRUE(panel.IsOfType(0));
  EXPECT_EQ(panel.screenIndex, 99999);
  EXPECT_EQ(panel.transitionMs, 150u);
  EXPECT_EQ(panel.fadeColour[3], 230);
  GridItemStruct_Text cell;
  EXPECT_TRUE(cell.IsOfType(0) && cell.IsOfType(1));
  EXPECT_EQ(cell.itemId, 9999u);
  EXPECT_EQ(cell.clipToRegion, 1);
  EXPECT_EQ(cell.typeCode, 1u);
  GridItemStruct_IconText iconCell;
  EXPECT_EQ(iconCell.typeCode, 2u);
}

TEST(Records, CopyingAPanelRecordCountsItsCallbacksAndResettingReleasesThem) {
  WithFrontEnd([](World&) {
    Recorder r;
    ZelPtr<FrontEndCallback> shown = Zero::Make(&Recorder::Zero, &r), hidden = Zero::Make(&Recorder::Zero, &r);
    BasePanelStruct a;
    a.name = "P";
    a.shownCallback = shown;
    a.hiddenCallback = hidden;
    // One reference is held by the test's pointer and one by the record.
    EXPECT_EQ(shown->GetRefCount(), 2u);
    BasePanelStruct b;
    // The copy takes references of its own, which makes three. Were the pointers copied without
    // counting, the two resets below would release one reference too many.
    b = a;
    EXPECT_EQ(shown->GetRefCount(), 3u);
    EXPECT_EQ(hidden->GetRefCount(), 3u);
    EXPECT_STREQ(b.name, "P");
    b.Reset();
    a.Reset();
    // Each reset gives back one reference, 3 to 2 to 1, so only the test's pointer is left.
    EXPECT_EQ(shown->GetRefCount(), 1u);
    EXPECT_EQ(hidden->GetRefCount(), 1u);
    EXPECT_EQ(b.name, nullptr);
  });
}

TEST(Records, TheFactoryMakesTheControlOfTheCodeAndNothingForCodesWithoutOne) {
  WithFrontEnd([](World& w) {
    ZelPtr<BaseWindow> root = MakeRoot(w);
    ScreenControlStruct_StaticGraphic graphic;
    graphic.name = "G";
    graphic.width = 30;
    // The call also writes into the record passed to it: the parent and the intro type are changed
    // there, as the checks below show.
    ZelPtr<BaseWindow> made = root->AddControl(graphic, nullptr);
    ASSERT_TRUE(made);
    EXPECT_NE(Q7_StaticGraphic::Cast(made.Get()), nullptr);
    EXPECT_EQ(made->GetParent(), root.Get());
    EXPECT_EQ(root->FindChild("G"), made.Get());
    EXPECT_EQ(graphic.parent, root.Get());
    EXPECT_EQ(graphic.introType, 0u);  // no grow-in under a window
    // Codes without a control: 0, 25 and those past the table.
    for (uint32_t code : {0u, 25u, 29u, 200u}) {
      // The same record, valid a moment ago, is used with nothing but its code changed, so the
      // empty result is due to the code.
      graphic.typeCode = code;
      EXPECT_FALSE(root->AddControl(graphic, nullptr)) << code;
    }
    // The failed calls left nothing behind in the tree: G is still the only child.
    EXPECT_EQ(root->NumChildren(), 1u);
    // A static-graphic record with its code set to 9 makes the static slider.
    graphic.typeCode = kControl_StaticSlider;
    graphic.name = "Slider";
    ZelPtr<BaseWindow> slider = root->AddControl(graphic, nullptr);
    ASSERT_TRUE(slider);
    // The record's code picks the class that is made, not the C++ type of the record.
    EXPECT_NE(dynamic_cast<StaticSlider*>(slider.Get()), nullptr);
    EXPECT_EQ(root->FindChild("Slider"), slider.Get());
  });
}

}  // namespace
