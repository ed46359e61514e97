// The grid cell base on a screen of its own, pressed through the screen's pointer pass with the
// clock overridden: the press callback armed, fired once and disarmed, the release's tap it
// replaces, the order in which change bits reach their handlers, the press shrink and the focus
// pulse on the node, the overlay-hidden rule, the tilt, the set-up from a record and the
// create step's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCellFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XResourceInstance.h"

namespace {

using GridCellTest::Receiver;

// A cell class that records the handlers it is served; the size handler asks once for the
// visibility (served already in that pass) and the text size (still to come).
class RecordingCell : public BaseGridItem {
 public:
  std::vector<std::string> seen;
  bool askFromSize = true;
  void OnVisibilityChanged() override { seen.push_back("visibility"); }
  void OnRefreshRequest() override { seen.push_back("refresh"); }
  void OnSizeChanged() override {
    seen.push_back("size");
    if (askFromSize) MarkChanged(kVisibilityChanged | kTextSizeChanged);
    askFromSize = false;
  }
  void OnStateChanged() override { seen.push_back("look"); }
  void OnScaleChanged() override { seen.push_back("scale"); }
  void OnRescaleRequest() override { seen.push_back("rescale"); }
  void OnTextSizeChanged() override { seen.push_back("text size"); }
  void UpdateTouchZone() override { seen.push_back("zone"); }
  void ApplyPressScale() override { seen.push_back("press scale"); }
};

class GridCells : public GridCellTest::CellFixture {
 protected:
  // A 100 x 50 cell at the display centre under the screen's root window, shown, untilted,
  // with the main callback.
  ZelPtr<BaseGridItem> MakeCell(BaseGridStruct desc = {}) {
    desc.name = "Cell";
    Adopt(desc);
    desc.rotationMin = desc.rotationMax = 0;
    ZelPtr<BaseGridItem> cell = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_None, &desc);
    EXPECT_TRUE(cell);
    if (!cell) return cell;
    cell->SetCallback(GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &m_Main));
    Place(*cell, 100, 50);
    return cell;
  }

  Receiver m_Main, m_Hold;
};

void ExpectNodeScale(BaseGridItem& cell, float x, float y) {
  IXResourceInstance* node = cell.pResource();
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->GetScale()->x, x, 1e-4f);
  EXPECT_NEAR(node->GetScale()->y, y, 1e-4f);
}

TEST_F(GridCells, APressHeldPastTheDelayFiresThePressCallbackOnceInsteadOfTheTap) {
  struct Case {
    const char* what;
    uint32_t delayMs;
    int heldTicks;
    int swipeFromTick;  // -1: no swipe
    int holds, taps;
  };
  const Case cases[] = {
      {"a delay of 0 fires at the tick after the one that armed it", 0, 2, -1, 1, 0},
      {"a release before the delay taps", 100, 3, -1, 0, 1},
      {"held far past the delay it fires once", 100, 60, -1, 1, 0},
      {"a page swipe while held disarms it", 100, 60, 2, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_Main.calls = m_Hold.calls = 0;
    BaseGridStruct desc;
    desc.holdCallback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &m_Hold);
    desc.holdMs = c.delayMs;
    ZelPtr<BaseGridItem> cell = MakeCell(desc);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetPressDueTime(), BaseGridItem::kNotArmed);
    for (int i = 0; i < c.heldTicks; ++i) {
      Tick(*cell, true, c.swipeFromTick >= 0 && i >= c.swipeFromTick);
      if (i == 0) {
        EXPECT_TRUE(cell->HasFlag(BaseWindow::kFlagPressed, false));
        EXPECT_EQ(cell->GetPressDueTime(), m_Time + c.delayMs);
      }
      if (i == c.swipeFromTick) {
        EXPECT_EQ(cell->GetPressDueTime(), BaseGridItem::kNotArmed);
        EXPECT_TRUE(cell->IsWaitingForRelease());
      }
    }
    Tick(*cell, false);
    Tick(*cell, false);
    RunQueue();
    EXPECT_EQ(m_Hold.calls, c.holds);
    if (c.taps >= 0) {
      EXPECT_EQ(m_Main.calls, c.taps);
    }
    EXPECT_FALSE(cell->IsWaitingForRelease());
    EXPECT_FALSE(cell->HasFlag(BaseWindow::kFlagPressed, false));
    cell->Close();
  }
}

TEST_F(GridCells, ChangeBitsReachTheirHandlersInTheirOrderAndOnesAskedForAgainWaitAFrame) {
  ZelPtr<RecordingCell> cell(new RecordingCell);
  cell->MarkChanged(BaseGridItem::kAllChanges);
  cell->ApplyPendingChanges();
  const std::vector<std::string> order = {"visibility", "refresh", "size",       "look",       "scale",
                                          "rescale",    "text size", "zone", "press scale"};
  EXPECT_EQ(cell->seen, order);
  cell->seen.clear();
  cell->ApplyPendingChanges();
  EXPECT_EQ(cell->seen, std::vector<std::string>{"visibility"});
  cell->seen.clear();
  cell->ApplyPendingChanges();
  EXPECT_TRUE(cell->seen.empty());
  EXPECT_EQ(cell->GetChangeBits() & BaseGridItem::kAllChanges, 0u);
  // A new text size from the layout reaches the text-size handler in the frame.
  m_Time += 20;
  cell->GraphicUpdate(m_Time);
  cell->seen.clear();
  cell->SetSubTextSize(14);
  m_Time += 20;
  cell->GraphicUpdate(m_Time);
  EXPECT_EQ(cell->seen, std::vector<std::string>{"text size"});
}

TEST_F(GridCells, SettersMarkOnlyRealChanges) {
  ZelPtr<BaseGridItem> cell = MakeCell();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetChangeBits() & BaseGridItem::kAllChanges, 0u);
  cell->SetSelected(true);
  EXPECT_TRUE(cell->GetChangeBits() & BaseGridItem::kLookChanged);
  Frame(*cell);
  ASSERT_NE(cell->GetBox(), nullptr);
  EXPECT_TRUE(cell->GetBox()->GetFlags() & MenuBox::kSelectedLook);
  cell->SetSelected(true);
  cell->SetPressed(false);
  cell->SetScale(1, 1, 1);
  cell->SetVisible(true);
  EXPECT_EQ(cell->GetChangeBits() & BaseGridItem::kAllChanges, 0u);
  cell->SetScale(1, 1, 0);  // reported, and stored all the same
  EXPECT_FLOAT_EQ(cell->GetScale().z, 0);
  EXPECT_TRUE(cell->GetChangeBits() & BaseGridItem::kScaleChanged);
  cell->Disable();
  Frame(*cell);
  EXPECT_TRUE(cell->GetBox()->GetFlags() & MenuBox::kDisabledLook);
  cell->Close();
}

TEST_F(GridCells, ThePressShrinksTheNodeAndAFocusedCellPulsesEvery500Ms) {
  ZelPtr<BaseGridItem> cell = MakeCell();
  ASSERT_TRUE(cell);
  // 1% of a display 768 high on each axis.
  cell->SetPressed(true);
  cell->ApplyPendingChanges();
  ExpectNodeScale(*cell, 0.9232f, 0.8464f);
  // The pressed state follows touch zone 0 at the next frame: not held, the shrink goes.
  Frame(*cell);
  EXPECT_FALSE(cell->HasFlag(BaseWindow::kFlagPressed, false));
  ExpectNodeScale(*cell, 1, 1);

  EXPECT_TRUE(cell->SetFocused(true));
  EXPECT_FALSE(cell->SetFocused(true));
  ExpectNodeScale(*cell, 0.7696f, 0.5392f);  // 3% at the start of the period
  const struct {
    uint32_t stepMs;
    float x, y;
  } steps[] = {{125, 0.8848f, 0.7696f}, {125, 1, 1}, {125, 0.8848f, 0.7696f}, {125, 0.7696f, 0.5392f},
               {250, 1, 1}};
  for (const auto& s : steps) {
    m_Time += s.stepMs;
    Frame(*cell);
    ExpectNodeScale(*cell, s.x, s.y);
  }
  m_Time += 100;
  Frame(*cell);
  EXPECT_TRUE(cell->SetFocused(false));
  EXPECT_EQ(cell->GetPulseTime(), -1);
  ExpectNodeScale(*cell, 1, 1);

  // A new scale waits for the next press or focus change on the node; the zone takes it at once.
  cell->SetScale(0.5f, 0.5f, 1);
  Frame(*cell);
  ExpectNodeScale(*cell, 1, 1);
  const FingerPoints* zone = cell->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->halfWidth, 25);
  EXPECT_FLOAT_EQ(zone->halfHeight, 12.5f);
  cell->SetFocused(true);
  ExpectNodeScale(*cell, 0.5f - 23.04f / 100, 0.5f - 23.04f / 50);
  // Hover tests take the unscaled cell.
  EXPECT_EQ(cell->FindHoverWindow(45, 0), cell.Get());
  EXPECT_EQ(cell->FindHoverWindow(55, 0), nullptr);
  cell->Close();
}

TEST_F(GridCells, AnOverlayHiddenCellStaysHiddenAndShowsOnceTheOverlayIs) {
  BaseGridStruct desc;
  desc.inPanel = 1;
  desc.panelHidden = 1;
  ZelPtr<BaseGridItem> cell = MakeCell(desc);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->IsOverlayHidden());
  cell->SetVisible(true);
  Frame(*cell);
  EXPECT_FALSE(cell->IsVisible());
  EXPECT_FALSE(cell->GetAppliedVisibility());
  EXPECT_FALSE(cell->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  cell->SetPanelHidden(false);
  cell->SetVisible(true);
  Frame(*cell);
  EXPECT_TRUE(cell->IsVisible());
  EXPECT_TRUE(cell->GetAppliedVisibility());
  EXPECT_TRUE(cell->GetBox()->IsVisible());
  EXPECT_TRUE(cell->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  cell->Close();

  // Without the overlay flag the hidden flag is not taken.
  desc.inPanel = 0;
  ZelPtr<BaseGridItem> plain = MakeCell(desc);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->IsPanelHidden());
  EXPECT_TRUE(plain->IsVisible());
  plain->Close();
}

TEST_F(GridCells, EqualTiltBoundsGiveThatAngleAndTheDefaultsOneOfTheirOwnPerCell) {
  BaseGridStruct desc;
  Adopt(desc);
  desc.rotationMin = desc.rotationMax = 0.015f;
  ZelPtr<BaseGridItem> fixed = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_None, &desc);
  ASSERT_TRUE(fixed);
  EXPECT_FLOAT_EQ(fixed->GetRotation(), 0.015f);
  EXPECT_FLOAT_EQ(fixed->pResource()->GetOrientation()->z, 0.015f);
  BaseGridStruct defaults;
  Adopt(defaults);
  ZelPtr<BaseGridItem> a = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_None, &defaults);
  ZelPtr<BaseGridItem> b = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_None, &defaults);
  ASSERT_TRUE(a && b);
  for (BaseGridItem* c : {a.Get(), b.Get()}) {
    EXPECT_GE(c->GetRotation(), -0.02f);
    EXPECT_LE(c->GetRotation(), 0.02f);
  }
  EXPECT_NE(a->GetRotation(), b->GetRotation());
}

TEST_F(GridCells, SetupTakesTheRecordAndTheCreateStepRefusesWhatIsNotACellOfItsType) {
  Receiver r;
  GridItemStruct_Text desc;
  desc.name = "Row";
  Adopt(desc);
  desc.holdCallback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &r);
  desc.holdMs = 750;
  desc.boxStyle = 9;
  desc.rotationMin = -0.01f;
  desc.rotationMax = 0.03f;
  desc.clipToRegion = 1;
  desc.clipRegion = 2;
  desc.colourSet = 5;
  desc.markerCorner = 2;
  desc.markerScale = 0.5f;
  desc.textSize = 14;
  desc.subTextSize = 7;
  EXPECT_FALSE(BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_Text, nullptr));
  EXPECT_FALSE(BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_IconText, &desc));
  GridItemStruct_Text orphan = desc;
  orphan.owner = nullptr;
  EXPECT_FALSE(BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_Text, &orphan));
  EXPECT_EQ(m_Screen->GetRootWindow()->GetChildCount(), 0u);
  // A class that makes nothing makes no cell.
  EXPECT_FALSE(BaseGridItem::CreateCell(CLSID_Q7_ShopGridItem, kGrid_Text, &desc));

  ZelPtr<BaseGridItem> cell = BaseGridItem::CreateCell(CLSID_BaseGridItem, kGrid_Text, &desc);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetParent(), m_Screen->GetRootWindow());
  EXPECT_EQ(cell->GetParentScreen(), m_Screen);
  EXPECT_STREQ(cell->GetName().c_str(), "Row");
  EXPECT_EQ(cell->GetPressCallback(), desc.holdCallback.Get());
  EXPECT_EQ(cell->GetPressDelay(), 750u);
  EXPECT_EQ(cell->GetPressDueTime(), BaseGridItem::kNotArmed);
  EXPECT_EQ(cell->GetBoxStyle(), 9);
  ASSERT_NE(cell->GetBox(), nullptr);
  EXPECT_EQ(cell->GetBox()->GetStyle(), 9);
  EXPECT_FLOAT_EQ(cell->GetTiltMin(), -0.01f);
  EXPECT_FLOAT_EQ(cell->GetTiltMax(), 0.03f);
  EXPECT_TRUE(cell->IsClipped());
  EXPECT_EQ(cell->GetClipRegion(), 2);
  EXPECT_EQ(cell->GetColourSet(), 5);
  EXPECT_FLOAT_EQ(cell->GetTextSize(), 14);
  EXPECT_FLOAT_EQ(cell->GetSubTextSize(), 7);
  EXPECT_EQ(cell->GetId(), -1);  // the list gives the id
  EXPECT_FALSE(cell->IsShown());
  EXPECT_TRUE(cell->GetChangeBits() & BaseGridItem::kLookChanged);
  const FingerPoints* zone = cell->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->enabled);
  EXPECT_FALSE(zone->callback);
  // The node hangs under the parent's, the box under the node.
  ASSERT_NE(cell->pResource(), nullptr);
  EXPECT_EQ(cell->pResource()->GetParent(), m_Screen->GetRootWindow()->pResource());
  cell->Close();
  EXPECT_EQ(m_Screen->GetRootWindow()->GetChildCount(), 0u);
}

}  // namespace
