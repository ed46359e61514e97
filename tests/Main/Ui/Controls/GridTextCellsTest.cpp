// The text and icon-text grid cells in a 200 x 50 cell: the text button's centred text area,
// the icon-text cell's seven arrangements and its corner icon, and how both take texts and keys.
#include <gtest/gtest.h>

#include <string>

#include "GridCellFixture.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"

namespace {

// Builds each cell through its class's own Create and gives it the 200 x 50 size that the expected
// numbers below are worked out from.
class TextCells : public GridCellTest::CellFixture {
 protected:
  // The record comes by value, so what happens to it here leaves the caller's copy alone; a test
  // can change one field and build the next cell from the same record.
  ZelPtr<TextButtonGridItem> MakeText(GridItemStruct_Text desc) {
    Adopt(desc);
    ZelPtr<TextButtonGridItem> cell = TextButtonGridItem::Create(&desc);
    EXPECT_TRUE(cell);
    if (cell) Place(*cell, 200, 50);
    return cell;
  }
  ZelPtr<Q7_IconTextGridItem> MakeIconText(GridItemStruct_IconText desc) {
    Adopt(desc);
    ZelPtr<Q7_IconTextGridItem> cell = Q7_IconTextGridItem::Create(&desc);
    EXPECT_TRUE(cell);
    if (cell) Place(*cell, 200, 50);
    return cell;
  }
};

// Positions are centres measured from the parent's centre, with y growing upwards. The null check
// leaves this function only, so the calling test carries on after a failure.
void ExpectRect(BaseWindow* w, float x, float y, float width, float height) {
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->GetPosition().x, x, 1e-4f);
  EXPECT_NEAR(w->GetPosition().y, y, 1e-4f);
  EXPECT_NEAR(w->GetSize().x, width, 1e-4f);
  EXPECT_NEAR(w->GetSize().y, height, 1e-4f);
}

TEST_F(TextCells, TheRecordsGiveTheirDefaultsAndEachCellTakesOnlyItsOwnType) {
  GridItemStruct_Text text;
  GridItemStruct_IconText icon;
  // Type 0 is accepted by both records; beyond it the text record answers to 1 and the icon-text
  // record to 2.
  for (uint32_t type = 0; type < 25; ++type) {
    EXPECT_EQ(text.IsOfType(type), type == 0 || type == 1) << type;
    EXPECT_EQ(icon.IsOfType(type), type == 0 || type == 2) << type;
  }
  EXPECT_EQ(icon.colourSet, 2u);
  EXPECT_EQ(icon.justification, 0u);
  EXPECT_EQ(icon.iconGraphicId, 0);
  EXPECT_FLOAT_EQ(icon.iconScale, 1);
  EXPECT_FLOAT_EQ(icon.iconRotation, 0);
  EXPECT_EQ(icon.placement, 0u);
  EXPECT_EQ(icon.sponsorGraphicId, -1);
  Adopt(text);
  Adopt(icon);
  // Each Create gets the other cell's record and must return null. The root's child count of 0
  // then shows that the refused call left no window behind.
  EXPECT_FALSE(Q7_IconTextGridItem::Create(&text));
  EXPECT_FALSE(TextButtonGridItem::Create(&icon));
  EXPECT_EQ(Root()->GetChildCount(), 0u);
}

TEST_F(TextCells, TheTextButtonCentresATextAreaATenthOfTheHeightInFromEachEdge) {
  AddText("FEText.Play", "Play");
  GridItemStruct_Text desc;
  desc.name = "Cell";
  desc.text = "FEText.Play";
  desc.lookUp = 1;
  desc.colourSet = 4;
  desc.justification = Q7_StaticText::kJustifyLeft;
  ZelPtr<TextButtonGridItem> cell = MakeText(desc);
  ASSERT_TRUE(cell);
  Q7_StaticText* text = cell->GetTextControl();
  // The inset is a tenth of the height on every side: 50 gives 5, so 200 - 10 = 190 and 50 - 10 =
  // 40.
  ExpectRect(text, 0, 0, 190, 40);
  EXPECT_STREQ(text->GetText().c_str(), "Play");
  EXPECT_EQ(text->GetColourSet(), 4);
  EXPECT_EQ(text->GetJustification(), Q7_StaticText::kJustifyLeft);
  EXPECT_EQ(text->GetParent(), cell.Get());
  // A new size re-places the same control.
  cell->SetSize(300, 100);
  Frame(*cell);
  EXPECT_EQ(cell->GetTextControl(), text);
  // At 300 x 100 the inset is 10, which gives 280 x 80. The width has no inset of its own: a tenth
  // of 300 would have left 240.
  ExpectRect(text, 0, 0, 280, 80);
  cell->SetText("Quit");
  EXPECT_STREQ(text->GetText().c_str(), "Quit");

  // A key without a text shows the key; a text not marked as a key shows as it stands.
  desc.text = "FEText.NoSuchKey";
  ZelPtr<TextButtonGridItem> missing = MakeText(desc);
  ASSERT_TRUE(missing && missing->GetTextControl());
  EXPECT_STREQ(missing->GetTextControl()->GetText().c_str(), "FEText.NoSuchKey");
  desc.text = "FEText.Play";
  desc.lookUp = 0;
  ZelPtr<TextButtonGridItem> literal = MakeText(desc);
  ASSERT_TRUE(literal && literal->GetTextControl());
  EXPECT_STREQ(literal->GetTextControl()->GetText().c_str(), "FEText.Play");
}

TEST_F(TextCells, EachPlacementPutsTheIconAndTheTextInTheCell) {
  struct Case {
    uint32_t placement;
    float iconX, iconY, iconSide;
    float textX, textY, textW, textH;
  };
  // The margin is 5% of the height, 2.5. In placement 0 the icon spans -97.5 to -47.5 and the text
  // -45 to 97.5, so its width is 200 - 50 - 3 x 2.5 = 142.5. Placement 1 centres the icon on the
  // cell's left edge; 2 and 3 mirror 0 and 1. Placements 4 and 6 halve the icon and give the text
  // 0.4 of 45, which is 18. The unlisted value 9 falls back to the centred layout of 5.
  const Case cases[] = {
      {0, -72.5f, 0, 50, 26.25f, 0, 142.5f, 45}, {1, -100, 0, 50, 11.25f, 0, 167.5f, 45},
      {2, 72.5f, 0, 50, -26.25f, 0, 142.5f, 45}, {3, 100, 0, 50, -11.25f, 0, 167.5f, 45},
      {4, 0, 10, 25, 0, -9, 195, 18},            {5, 0, 0, 50, 0, 0, 195, 45},
      {6, 0, -10, 25, 0, 9, 195, 18},            {9, 0, 0, 50, 0, 0, 195, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("placement " + std::to_string(c.placement));
    GridItemStruct_IconText desc;
    desc.name = "Cell";
    desc.text = "Shop";
    desc.iconGraphicId = 12;
    desc.placement = c.placement;
    ZelPtr<Q7_IconTextGridItem> cell = MakeIconText(desc);
    ASSERT_TRUE(cell);
    ExpectRect(cell->GetIcon(), c.iconX, c.iconY, c.iconSide, c.iconSide);
    ExpectRect(cell->GetTextControl(), c.textX, c.textY, c.textW, c.textH);
    EXPECT_EQ(cell->GetIcon()->GetFrames(), std::vector<int32_t>{12});
    EXPECT_STREQ(cell->GetIcon()->GetName().c_str(), "IconGFX");
    EXPECT_STREQ(cell->GetTextControl()->GetText().c_str(), "Shop");
    // The record's default sponsor id of -1 means no corner icon is made at all, so the getter
    // returns null.
    EXPECT_EQ(cell->GetSponsorIcon(), nullptr);
    // The next case makes another cell named "Cell", so this one is closed first.
    cell->Close();
  }
}

TEST_F(TextCells, ASponsorIconSitsInTheBottomRightCornerAndSettersChangeOnlyWhatDiffers) {
  AddText("FEText.Shop", "Shop");
  GridItemStruct_IconText desc;
  desc.name = "Cell";
  desc.text = "FEText.Shop";
  desc.lookUp = 1;
  desc.sponsorGraphicId = 40;
  ZelPtr<Q7_IconTextGridItem> cell = MakeIconText(desc);
  ASSERT_TRUE(cell);
  Q7_StaticGraphic* sponsor = cell->GetSponsorIcon();
  // The side is half the cell's height, 25, and the icon touches both edges: 100 - 12.5 = 87.5 and
  // -25 + 12.5 = -12.5.
  ExpectRect(sponsor, 87.5f, -12.5f, 25, 25);
  EXPECT_STREQ(sponsor->GetName().c_str(), "SponsorIcon");
  EXPECT_EQ(sponsor->GetFrames(), std::vector<int32_t>{40});

  Q7_StaticText* text = cell->GetTextControl();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText().c_str(), "Shop");
  EXPECT_EQ(text->GetChangeFlags() & Q7_StaticText::kTextChanged, 0u);
  cell->SetText("Shop", false);
  // The comparison is made on the looked-up text: the key resolves to "Shop", which is already
  // shown, so nothing is marked.
  cell->SetText("FEText.Shop", true);
  EXPECT_EQ(text->GetChangeFlags() & Q7_StaticText::kTextChanged, 0u);
  cell->SetText("FEText.Missing", true);
  EXPECT_STREQ(text->GetText().c_str(), "FEText.Missing");

  // A new graphic reaches the icon at once, while a new placement or scale only shows after the
  // next frame has laid the cell out.
  cell->SetIconGraphicId(13);
  EXPECT_EQ(cell->GetIcon()->GetFrames(), std::vector<int32_t>{13});
  cell->SetIconPlacement(2);
  EXPECT_TRUE(cell->GetChangeBits() & BaseGridItem::kSizeChanged);
  Frame(*cell);
  ExpectRect(cell->GetIcon(), 72.5f, 0, 50, 50);
  cell->SetIconScale(0.5f);
  Frame(*cell);
  // At half scale the side is 25 and the 2.5 margin stays, so the centre moves to 100 - 2.5 - 12.5
  // = 85.
  ExpectRect(cell->GetIcon(), 85, 0, 25, 25);
  cell->SetJustification(Q7_StaticText::kJustifyRight);
  EXPECT_EQ(text->GetJustification(), Q7_StaticText::kJustifyRight);
  // Hidden, every child follows.
  cell->SetVisible(false);
  Frame(*cell);
  EXPECT_FALSE(text->IsShown());
  EXPECT_FALSE(cell->GetIcon()->IsShown());
  EXPECT_FALSE(sponsor->IsShown());
}

}  // namespace
