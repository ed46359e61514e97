// The toggle cell in a 200 x 50 cell: the looks of its two states, which changes of state it
// takes, its halves' boxes and touch zones, a press of each half through the screen's pointer
// pass, a state set before its children exist, and the texts standing in front of the boxes.
#include <gtest/gtest.h>

#include "GridCellFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

using GridCellTest::Receiver;

// Supplies the cells for the tests below: Record describes one, Make creates it with a press
// callback that counts into m_Pressed and, unless told otherwise, places it at 200 x 50.
class ToggleCells : public GridCellTest::CellFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the two texts that the record's keys refer to are
    // added.
    CellFixture::SetUp();
    AddText("FEText.On", "On");
    AddText("FEText.Off", "Off");
  }
  // The on and off texts are given as keys, so the cell shows the "On" and "Off" added in SetUp;
  // the title is shown as written.
  static GridItemStruct_Toggle Record(int32_t state) {
    GridItemStruct_Toggle desc;
    desc.name = "Sound";
    desc.rotationMin = desc.rotationMax = 0;
    desc.title = "Sound effects";
    desc.offText = "FEText.Off";
    desc.offTextIsKey = 1;
    desc.onText = "FEText.On";
    desc.onTextIsKey = 1;
    desc.initialState = state;
    return desc;
  }
  // Takes the record by value, so Adopt works on a copy and the caller's record stays as it was. A
  // failed creation is returned as null for the test to assert on, since gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  ZelPtr<Q7_ToggleGridItem> Make(GridItemStruct_Toggle desc, bool place = true) {
    Adopt(desc);
    ZelPtr<Q7_ToggleGridItem> cell = Q7_ToggleGridItem::Create(&desc);
    EXPECT_TRUE(cell);
    if (!cell) return cell;
    cell->SetZoneCallbacks(GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &m_Pressed));
    if (place) Place(*cell, 200, 50);
    return cell;
  }
  Receiver m_Pressed;
};

// A missing box counts as not having the look, so an EXPECT_FALSE on this does not prove that the
// box exists.
bool Looks(MenuBox* box, uint32_t look) { return box && (box->GetFlags() & look) != 0; }

// Checks the three things that follow the state: 1 shows "On" in colour set 7 with indicator style
// 13, and 0 shows "Off" in colour set 6 with style 16. The cell must already have its children.
void ExpectStateShown(Q7_ToggleGridItem& cell, int32_t state) {
  Q7_StaticText* option = cell.GetOptionText();
  ASSERT_NE(option, nullptr);
  ASSERT_NE(cell.GetIndicatorBox(), nullptr);
  EXPECT_STREQ(option->GetText().c_str(), state == 1 ? "On" : "Off");
  EXPECT_EQ(option->GetColourSet(), state == 1 ? 7 : 6);
  EXPECT_EQ(cell.GetIndicatorBox()->GetStyle(), state == 1 ? 13 : 16);
}

TEST_F(ToggleCells, EachStateShowsItsTextColourAndIndicator) {
  for (int32_t state : {1, 0}) {
    SCOPED_TRACE(state);
    ZelPtr<Q7_ToggleGridItem> cell = Make(Record(state));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetState(), state);
    ExpectStateShown(*cell, state);
    ASSERT_NE(cell->GetTitleText(), nullptr);
    EXPECT_STREQ(cell->GetTitleText()->GetText().c_str(), "Sound effects");
    cell->Close();
  }
}

TEST_F(ToggleCells, SetStateTakesOnlyANewStateOfZeroOrOne) {
  ZelPtr<Q7_ToggleGridItem> cell = Make(Record(1));
  ASSERT_TRUE(cell);
  // 1 is the state it already has, and 2 and -1 are outside the two; none of them may change the
  // state or mark it as changed.
  for (int32_t ignored : {1, 2, -1}) {
    cell->SetState(ignored);
    EXPECT_EQ(cell->GetState(), 1);
    EXPECT_EQ(cell->GetChangeBits() & Q7_ToggleGridItem::kStateChanged, 0u) << ignored;
  }
  cell->SetState(0);
  // Checked before the frame, which is what brings the new state to the text and the indicator.
  EXPECT_TRUE(cell->GetChangeBits() & Q7_ToggleGridItem::kStateChanged);
  Frame(*cell);
  ExpectStateShown(*cell, 0);
  // A record's state outside the two is taken as off.
  ZelPtr<Q7_ToggleGridItem> odd = Make(Record(5));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->GetState(), 0);
}

TEST_F(ToggleCells, TheHalvesShareTheRowAndEachHasItsOwnTouchZone) {
  ZelPtr<Q7_ToggleGridItem> cell = Make(Record(0));
  ASSERT_TRUE(cell);
  // A gap of 0.15 of the height between two halves of (w - gap) / 2.
  EXPECT_FLOAT_EQ(cell->GetHalfWidth(), 96.25f);
  // The gap is 0.15 * 50 = 7.5 and each half (200 - 7.5) / 2 = 96.25 wide, so a half's centre lies
  // 3.75 + 48.125 = 51.875 from the middle of the cell.
  EXPECT_FLOAT_EQ(cell->GetLeftCentreX(), -51.875f);
  EXPECT_FLOAT_EQ(cell->GetRightCentreX(), 51.875f);
  ASSERT_TRUE(cell->GetLeftBox() && cell->GetRightBox() && cell->GetIndicatorBox());
  EXPECT_EQ(cell->GetLeftBox()->GetStyle(), 9);
  EXPECT_EQ(cell->GetRightBox()->GetStyle(), 10);
  EXPECT_FLOAT_EQ(cell->GetLeftBox()->GetSize().x, 96.25f);
  EXPECT_FLOAT_EQ(cell->GetLeftBox()->GetPosition().x, -51.875f);
  EXPECT_FLOAT_EQ(cell->GetRightBox()->GetPosition().x, 51.875f);
  // The indicator is 7.5 smaller than the right half in both directions, 96.25 to 88.75 and 50 to
  // 42.5, and shares its centre.
  EXPECT_FLOAT_EQ(cell->GetIndicatorBox()->GetSize().x, 88.75f);
  EXPECT_FLOAT_EQ(cell->GetIndicatorBox()->GetSize().y, 42.5f);
  EXPECT_FLOAT_EQ(cell->GetIndicatorBox()->GetPosition().x, 51.875f);
  EXPECT_FLOAT_EQ(cell->GetTitleText()->GetSize().x, 0.9f * 96.25f);
  // 0.8 of the cell's height of 50.
  EXPECT_FLOAT_EQ(cell->GetTitleText()->GetSize().y, 40);
  EXPECT_FLOAT_EQ(cell->GetTitleText()->GetPosition().x, -51.875f);
  EXPECT_FLOAT_EQ(cell->GetOptionText()->GetPosition().x, 51.875f);
  // Each zone half the scaled cell, offset by a quarter of it.
  cell->SetScale(0.5f, 0.8f, 1);
  // The scaled cell is 100 x 40, so each zone is 50 x 40, which is 25 and 20 from its centre to
  // its edges, and sits 25 to either side. The two scales differ so that swapped axes would show.
  cell->SetSize(200, 50);
  Frame(*cell);
  const struct {
    int32_t zone;
    float offset;
  } zones[] = {{BaseWindow::kZoneMain, -25}, {Q7_ToggleGridItem::kZoneRight, 25}};
  for (const auto& z : zones) {
    const FingerPoints* zone = cell->GetFingerPoints(z.zone);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->enabled);
    EXPECT_FLOAT_EQ(zone->halfWidth, 25);
    EXPECT_FLOAT_EQ(zone->halfHeight, 20);
    EXPECT_FLOAT_EQ(zone->offset.x, z.offset);
  }
}

TEST_F(ToggleCells, PressingTheRightHalfPressesItsBoxesAndEitherHalfFiresTheOneCallback) {
  ZelPtr<Q7_ToggleGridItem> cell = Make(Record(1));
  ASSERT_TRUE(cell);
  // x = 50 is the middle of the right half's zone, and -50 further down is the middle of the left
  // one's.
  Tick(*cell, true, false, 50, 0);
  EXPECT_TRUE(Looks(cell->GetRightBox(), MenuBox::kPressedLook));
  EXPECT_TRUE(Looks(cell->GetIndicatorBox(), MenuBox::kPressedLook));
  EXPECT_FALSE(Looks(cell->GetLeftBox(), MenuBox::kPressedLook));
  Tick(*cell, false, false, 50, 0);
  Frame(*cell);
  EXPECT_FALSE(Looks(cell->GetRightBox(), MenuBox::kPressedLook));
  EXPECT_FALSE(Looks(cell->GetIndicatorBox(), MenuBox::kPressedLook));
  // The callback's count is read only after the queue has run.
  RunQueue();
  EXPECT_EQ(m_Pressed.calls, 1);

  Tick(*cell, true, false, -50, 0);
  EXPECT_TRUE(Looks(cell->GetLeftBox(), MenuBox::kPressedLook));
  EXPECT_FALSE(Looks(cell->GetRightBox(), MenuBox::kPressedLook));
  Tick(*cell, false, false, -50, 0);
  RunQueue();
  // The same receiver has now counted a press of each half.
  EXPECT_EQ(m_Pressed.calls, 2);
  // The cell leaves its state to its owner.
  EXPECT_EQ(cell->GetState(), 1);
}

TEST_F(ToggleCells, AStateSetBeforeTheChildrenExistShowsOnceTheyDo) {
  ZelPtr<Q7_ToggleGridItem> cell = Make(Record(0), false);
  ASSERT_TRUE(cell);
  // The cell has no children yet. The frame that follows clears the change bit with nothing to
  // show the state on, so the children made by Place have to take their look from the stored state
  // and not from the bit.
  cell->SetState(1);
  Frame(*cell);
  EXPECT_EQ(cell->GetIndicatorBox(), nullptr);
  EXPECT_EQ(cell->GetChangeBits() & Q7_ToggleGridItem::kStateChanged, 0u);
  Place(*cell, 200, 50);
  ExpectStateShown(*cell, 1);
}

// How far in front a node stands: the depths of it and of the nodes it hangs from.
float Depth(const IXResourceInstance* node) {
  float z = 0;
  // Positions are relative to the parent, so nodes under different parents can only be compared by
  // the sums up their chains. Scale and rotation are left out, and a null node gives 0.
  for (; node; node = node->GetParent()) z += node->GetPosition()->z;
  return z;
}

// A larger summed z is nearer the viewer. The title is compared with the left half's box and the
// option text with the indicator, since those are the boxes they lie on.
TEST_F(ToggleCells, TheTextsStandInFrontOfTheBoxesTheyAreDrawnOver) {
  ZelPtr<Q7_ToggleGridItem> cell = Make(Record(1));
  ASSERT_TRUE(cell);
  ASSERT_NE(cell->GetBox(), nullptr) << "the cell's own background box";
  MenuBox* left = cell->GetLeftBox();
  MenuBox* indicator = cell->GetIndicatorBox();
  ASSERT_TRUE(left && left->GetNode() && indicator && indicator->GetNode());
  const struct {
    Q7_StaticText* text;
    MenuBox* under;
  } pairs[] = {{cell->GetTitleText(), left}, {cell->GetOptionText(), indicator}};
  for (const auto& p : pairs) {
    ASSERT_NE(p.text, nullptr);
    SCOPED_TRACE(p.text->GetName().c_str());
    Q7_LimitedAreaText* area = p.text->GetAreaText();
    // The depth is taken from the first line of the laid-out text, so there must be at least one.
    ASSERT_TRUE(area && area->GetLineCount() > 0);
    EXPECT_GT(Depth(area->GetLine(0)), Depth(p.under->GetNode()));
  }
  // And the indicator in front of the right half it lies on.
  EXPECT_GT(Depth(indicator->GetNode()), Depth(cell->GetRightBox()->GetNode()));
  cell->Close();
}

}  // namespace
