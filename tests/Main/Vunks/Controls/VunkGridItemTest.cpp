// The creature cell: made by the grid list's factory from its record, its preview's square and
// place in the cell, and its values reaching the preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "VunkControlsFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"

namespace VunkControlTest {
namespace {

using VunkGridItem = CreatureWorld;

// Returns a plain pointer: the local reference ends with the function, so the list lives on only
// through the screen's tree, until a test removes it from the root. The callers check for null,
// which a failed creation or cast would give.
GridList* MakeList(BaseScreen& screen, float width, float height, float rows, float columns) {
  ScreenControlStruct_GridBox desc;
  desc.name = "Grid";
  desc.width = width;
  desc.height = height;
  desc.rowsOrAspect = rows;
  desc.columns = columns;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.introType = 0;
  ZelPtr<BaseWindow> made = screen.AddControl(&desc);
  return GridList::Cast(made.Get());
}

TEST_F(VunkGridItem, TheFactoryMakesTheCellAndItsPreviewTakesASquareOfItsLargerSide) {
  struct Case {
    float listWidth, listHeight, rows, columns;
    float fx, fy;
  };
  // The cells come out as 200 x 300, 400 x 100 and 100 x 100, so the larger side is once the
  // height, once the width and once both. The previews' sides are then 225, 300 and 75.
  const Case cases[] = {{400, 300, 1, 2, 0.0f, 0.0f}, {400, 300, 3, 1, 0.25f, -0.1f}, {100, 100, 1, 1, -0.5f, 0.5f}};
  for (const Case& c : cases) {
    GridList* list = MakeList(*m_World.screen, c.listWidth, c.listHeight, c.rows, c.columns);
    ASSERT_NE(list, nullptr);
    // The list gets a frame of its own before a cell is added to it.
    Frames(1);
    GridItemStruct_Vunk desc;
    desc.name = "Creature";
    desc.vunkClass = 2;
    desc.positionX = c.fx;
    desc.positionY = c.fy;
    desc.facing = 1;
    desc.accessories[0] = "Hat001";
    ZelPtr<BaseGridItem> made = list->CreateItem(&desc, GridList::kAppend);
    Q7_VunkGridItem* cell = Q7_VunkGridItem::Cast(made.Get());
    ASSERT_NE(cell, nullptr);
    Frames(2);
    Q7_VunkControl* preview = cell->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_STREQ(preview->GetName().c_str(), "VunkGridItem");
    EXPECT_EQ(preview->GetParent(), cell);
    const float w = cell->GetWidth(), h = cell->GetHeight();
    EXPECT_FLOAT_EQ(w, c.listWidth / c.columns);
    EXPECT_FLOAT_EQ(h, c.listHeight / c.rows);
    // Taken from the larger side, the square can be wider than its cell: 225 in a cell 200 wide in
    // the first case.
    const float side = 0.75f * std::max(w, h);
    EXPECT_FLOAT_EQ(preview->GetSize().x, side);
    EXPECT_FLOAT_EQ(preview->GetSize().y, side);
    // The factors scale the cell's own width and height, not the preview's side: the second case
    // gives 0.25 * 400 = 100 and -0.1 * 100 = -10.
    EXPECT_FLOAT_EQ(preview->GetPosition().x, c.fx * w);
    EXPECT_FLOAT_EQ(preview->GetPosition().y, c.fy * h);
    // The cell's values reached the preview; its own preview does not react to taps.
    EXPECT_EQ(preview->GetVunkClass(), 2u);
    EXPECT_EQ(preview->GetFacing(), 1u);
    EXPECT_STREQ(preview->GetMesh()->GetMeshName(), "Scientist");
    EXPECT_TRUE(preview->GetMesh()->GetAccessory(BaseVunkMesh::kSlotHat).inUse);
    EXPECT_FALSE(preview->HasFingerPointsCallback(0));
    EXPECT_EQ(preview->GetRenderLayer(), preview->ResolveSceneBin(29)) << "the cell's layer in the list's clip region";
    EXPECT_TRUE(preview->IsShownFlag()) << "shown with its cell";
    // Each case starts with the former list gone, so two controls named "Grid" never stand under
    // the root together.
    Root()->RemoveChild(list);
  }
}

TEST_F(VunkGridItem, SettersReachThePreviewAndOutOfRangeValuesAreIgnored) {
  GridList* list = MakeList(*m_World.screen, 300, 300, 1, 1);
  ASSERT_NE(list, nullptr);
  GridItemStruct_Vunk desc;
  desc.name = "Creature";
  ZelPtr<BaseGridItem> made = list->CreateItem(&desc, GridList::kAppend);
  Q7_VunkGridItem* cell = Q7_VunkGridItem::Cast(made.Get());
  ASSERT_NE(cell, nullptr);
  Frames(2);
  // These four calls each pass a value the setter must refuse; 4 is the first number past the
  // classes 0 to 3.
  cell->SetVunkClass(4);
  cell->SetFacing(2);
  cell->SetIdleGroup(11);
  cell->SetAccessory(4, "Hat001");
  // The frames run after the creation have used up its own change mark, so a clear bit here shows
  // that the refused calls did not even ask for an update.
  EXPECT_EQ(cell->GetChangeBits() & Q7_VunkGridItem::kValuesChanged, 0u);
  cell->SetVunkClass(3);
  cell->SetIdleGroup(Q7_VunkControl::kGroupCelebrate);
  cell->SetPositionFactors(0.5f, 0.0f);
  cell->SetAccessory(1, "Glasses001");
  // Accepted values are only marked by the setters and reach the preview when frames run, which is
  // why the checks wait for them.
  Frames(2);
  Q7_VunkControl* preview = cell->GetPreview();
  EXPECT_EQ(preview->GetVunkClass(), 3u);
  EXPECT_STREQ(preview->GetMesh()->GetMeshName(), "Heavy");
  EXPECT_EQ(preview->GetIdleGroup(), Q7_VunkControl::kGroupCelebrate);
  // Half of the cell's width: one row and one column make the cell 300 wide.
  EXPECT_FLOAT_EQ(preview->GetPosition().x, 150.0f);
  EXPECT_STREQ(preview->GetAccessory(1).c_str(), "Glasses001");
  EXPECT_TRUE(preview->GetMesh()->GetAccessory(BaseVunkMesh::kSlotGlasses).inUse);
  // Clearing takes the same way as setting, through the next frames, and must also free the slot
  // on the mesh, not just empty the name.
  cell->ClearAccessory(1);
  Frames(2);
  EXPECT_FALSE(preview->GetMesh()->GetAccessory(BaseVunkMesh::kSlotGlasses).inUse);
  // Another record sets nothing up.
  GridItemStruct_Toggle other;
  other.name = "NotACreature";
  cell->Setup(&other);
  EXPECT_STREQ(cell->GetName().c_str(), "Creature");
  // Both ways in check the record's type: Setup leaves the cell as it was, and Create makes no
  // cell at all.
  EXPECT_EQ(Q7_VunkGridItem::Create(&other), nullptr);
}

}  // namespace
}  // namespace VunkControlTest
