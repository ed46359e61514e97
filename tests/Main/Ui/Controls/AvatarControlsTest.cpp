// The avatar icon, the avatar cell and the score row on a screen of their own: the icon's layer
// squares placed inside layer 0's and turned with the picture, its setters, its zone and a click
// through the screen's pointer pass; the cell's layers by their codes and a record of another
// type; the score row's layout at two sizes and its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GridCellFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_AvatarIconGridItem.h"
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

using GridCellTest::Receiver;

// A control's place and size in its parent: x and y are the centre, with y growing upwards, w and
// h the full extents. A 50 x 50 piece against the left edge of a 100 square therefore has x = -25.
struct Rect {
  float x, y, w, h;
};

// The null assertion returns from this helper alone; the calling test carries on. The trace puts
// the part's name on each failure, since several controls pass through here in one case.
void ExpectRect(BaseWindow* w, const Rect& r, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->GetPosition().x, r.x, 1e-3f);
  EXPECT_NEAR(w->GetPosition().y, r.y, 1e-3f);
  EXPECT_NEAR(w->GetSize().x, r.w, 1e-3f);
  EXPECT_NEAR(w->GetSize().y, r.h, 1e-3f);
}

// Record() gives the base values that a test edits before it hands them to Make; the cell and
// score row tests use only what the fixture brings.
class AvatarControls : public GridCellTest::CellFixture {
 protected:
  // A 160 x 100 icon (wider than high, so that layer 0's square and the icon differ), untilted.
  static ScreenControlStruct_Avatar Record() {
    ScreenControlStruct_Avatar desc;
    desc.name = "Avatar";
    desc.width = 160;
    desc.height = 100;
    desc.introType = 0;
    desc.rotationMin = desc.rotationMax = 0;
    const int32_t graphics[] = {203, 250, 251};
    for (uint32_t i = 0; i < 3; ++i) desc.layerGraphics[i] = graphics[i];
    return desc;
  }
  // Takes the record by value, so setting the parent leaves the caller's copy as it was and a test
  // can reuse it. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value; callers assert on the pointer themselves.
  ZelPtr<Q7_AvatarIcon> Make(ScreenControlStruct_Avatar desc) {
    desc.requestedParent = Root();
    ZelPtr<Q7_AvatarIcon> icon = Q7_AvatarIcon::Create(desc);
    EXPECT_TRUE(icon);
    if (icon) Next(*icon);
    return icon;
  }
  // Compares each place twice, on the layer's control and as the icon reports it, so the two
  // cannot drift apart. The array reference makes the compiler insist on three rectangles.
  static void ExpectLayers(Q7_AvatarIcon& icon, const Rect (&layers)[3]) {
    for (uint32_t i = 0; i < 3; ++i) {
      const std::string what = "layer " + std::to_string(i);
      ExpectRect(icon.GetLayerControl(i), layers[i], what);
      EXPECT_NEAR(icon.GetLayerPosition(i).x, layers[i].x, 1e-3f) << what;
      EXPECT_NEAR(icon.GetLayerPosition(i).y, layers[i].y, 1e-3f) << what;
    }
  }
};

TEST_F(AvatarControls, TheRecordsGiveTheirDefaultsAndTheFactoriesMakeTheIconAndBothCells) {
  ScreenControlStruct_Avatar a;
  // Each record answers to the general code 0 and to its own code, 28 for the avatar; the loop
  // also shows that no other code below 30 matches.
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(a.IsOfType(code), code == 0 || code == 28) << code;
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(a.layerGraphics[i], 14);
    EXPECT_EQ(a.layerAlignments[i], 0u);
    EXPECT_FLOAT_EQ(a.layerScales[i], 1.0f);
  }
  EXPECT_EQ(a.boxStyle, 6u);
  EXPECT_EQ(a.shown, 1);
  EXPECT_FLOAT_EQ(a.rotation, 0);
  EXPECT_EQ(a.sceneBin, 27);
  GridItemStruct_AvatarIcon cell;
  GridItemStruct_PlayerScore row;
  for (uint32_t type = 0; type < 25; ++type) {
    EXPECT_EQ(cell.IsOfType(type), type == 0 || type == 24) << type;
    EXPECT_EQ(row.IsOfType(type), type == 0 || type == 21) << type;
  }
  EXPECT_EQ(row.rank, -1);

  ScreenControlStruct_Avatar record = Record();
  // Record() names no parent, so this icon can exist only because the screen supplies one; the
  // direct Create at the end, with the same values, gives nothing.
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&record);
  ASSERT_NE(Q7_AvatarIcon::Cast(made.Get()), nullptr);
  ScreenControlStruct_GridBox list;
  list.name = "List";
  list.width = 400;
  list.height = 300;
  // The pointer returned by AddControl is a temporary that ends with this statement; the raw grid
  // pointer stays usable because the screen holds the control.
  GridList* grid = GridList::Cast(m_Screen->AddControl(&list).Get());
  ASSERT_NE(grid, nullptr);
  cell.name = "Pick";
  row.name = "Row";
  // The list makes the cells from records that were not adopted first, unlike the tests below that
  // call Create themselves.
  EXPECT_NE(Q7_AvatarIconGridItem::Cast(grid->CreateItem(&cell).Get()), nullptr);
  EXPECT_NE(Q7_PlayerScoreGridItem::Cast(grid->CreateItem(&row).Get()), nullptr);
  // Without a parent window there is no icon.
  ScreenControlStruct_Avatar orphan = Record();
  EXPECT_FALSE(Q7_AvatarIcon::Create(orphan));
}

TEST_F(AvatarControls, LayerZeroStandsAtTheCentreAndTheOthersInsideItsSquareTurnedWithThePicture) {
  constexpr float kQuarter = 1.5707963f;
  struct Case {
    const char* what;
    uint32_t codes[3];
    float scales[3];
    float rotation;
    Rect layers[3];
  };
  // A layer's side is its scale times the icon's height, 100, and its offset is half the
  // difference to layer 0's side. In the second case layer 0 is 50 and the others 20, so they move
  // (50 - 20) / 2 = 15. Code 4 is left, 8 right, 1 top, and 9 joins 8 and 1. In the last case the
  // offsets (-10, 0) and (25, 25) are turned counter-clockwise to (0, -10) and (-25, 25).
  const Case cases[] = {
      {"0, 4, 8", {0, 4, 8}, {1.0f, 0.8f, 1.0f}, 0, {{0, 0, 100, 100}, {-10, 0, 80, 80}, {0, 0, 100, 100}}},
      // Layer 0 aligned to the top still stands at the centre; the others go by its square, not
      // by the 160 wide icon.
      {"1, 4, 8", {1, 4, 8}, {0.5f, 0.2f, 0.2f}, 0, {{0, 0, 50, 50}, {-15, 0, 20, 20}, {15, 0, 20, 20}}},
      {"a quarter turn", {0, 4, 9}, {1.0f, 0.8f, 0.5f}, kQuarter,
       {{0, 0, 100, 100}, {0, -10, 80, 80}, {-25, 25, 50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenControlStruct_Avatar desc = Record();
    for (uint32_t i = 0; i < 3; ++i) {
      desc.layerAlignments[i] = c.codes[i];
      desc.layerScales[i] = c.scales[i];
    }
    desc.rotation = c.rotation;
    ZelPtr<Q7_AvatarIcon> icon = Make(desc);
    ASSERT_TRUE(icon);
    ExpectLayers(*icon, c.layers);
    for (uint32_t i = 0; i < 3; ++i) {
      Q7_StaticGraphic* layer = icon->GetLayerControl(i);
      EXPECT_STREQ(layer->GetName().c_str(), ("AvatarIcon" + std::to_string(i)).c_str());
      EXPECT_EQ(layer->GetFrames(), std::vector<int32_t>{desc.layerGraphics[i]});
      // The record keeps its default scene bin of 27, so the layers draw on 27, 28 and 29.
      EXPECT_EQ(layer->GetLayer(), 27 + i);
      // The turn acts on the graphics as well as on their offsets; layer 0, at the centre, turns
      // without moving.
      EXPECT_FLOAT_EQ(layer->GetRotationAngle(), c.rotation);
    }
    ASSERT_NE(icon->GetBox(), nullptr);
    // The box takes the whole 160 x 100 icon, unlike the square layers.
    EXPECT_FLOAT_EQ(icon->GetBox()->GetSize().x, 160);
    EXPECT_FLOAT_EQ(icon->GetBox()->GetSize().y, 100);
    EXPECT_EQ(icon->GetBox()->GetStyle(), 6);
    icon->Close();
  }
}

TEST_F(AvatarControls, TheSettersChangeOnlyWhatDiffersAndANewCodeMovesTheLayersAtOnce) {
  ScreenControlStruct_Avatar desc = Record();
  desc.layerScales[1] = 0.8f;
  ZelPtr<Q7_AvatarIcon> icon = Make(desc);
  ASSERT_TRUE(icon);
  Q7_StaticGraphic* layer1 = icon->GetLayerControl(1);
  ASSERT_NE(layer1, nullptr);
  // Mind the argument order: alignment and graphic come before the layer index, while the scale
  // comes after it. Each call here repeats the value already held, so no change bit may appear.
  icon->SetLayerAlignment(0, 1);
  icon->SetLayerGraphic(250, 1);
  icon->SetLayerScale(1, 0.8f);
  icon->SetRotation(0);
  EXPECT_EQ(icon->GetChangeFlags() & Q7_AvatarIcon::kAllChanges, 0u);

  // No frame needed.
  icon->SetLayerAlignment(4, 1);
  // Left-aligned at scale 0.8: -(100 - 80) / 2 = -10. The alignment setter places the layer itself
  // and leaves no bit for the next frame.
  EXPECT_NEAR(layer1->GetPosition().x, -10, 1e-3f);
  EXPECT_EQ(icon->GetChangeFlags() & Q7_AvatarIcon::kAllChanges, 0u);

  icon->SetLayerGraphic(40, 1);
  icon->SetLayerScale(1, 0.5f);
  icon->SetRotation(3.1415927f);
  // The comparison is exact: each of the three setters raises its own bit, and the bits stay up
  // together until the frame below applies and clears them.
  EXPECT_EQ(icon->GetChangeFlags() & Q7_AvatarIcon::kAllChanges,
            Q7_AvatarIcon::kGraphicsChanged | Q7_AvatarIcon::kLayoutChanged | Q7_AvatarIcon::kRotationChanged);
  Next(*icon);
  EXPECT_EQ(layer1->GetFrames(), std::vector<int32_t>{40});
  // Half a turn takes the left-aligned piece to the right.
  ExpectRect(layer1, {25, 0, 50, 50}, "layer 1");
  EXPECT_FLOAT_EQ(layer1->GetRotationAngle(), 3.1415927f);
  EXPECT_EQ(icon->GetChangeFlags() & Q7_AvatarIcon::kAllChanges, 0u);
  // A layer index past the last is ignored.
  icon->SetLayerGraphic(41, 3);
  icon->SetLayerAlignment(4, 7);
  EXPECT_EQ(icon->GetChangeFlags() & Q7_AvatarIcon::kAllChanges, 0u);

  icon->SetSelected(true);
  EXPECT_TRUE(icon->HasFlag(BaseWindow::kFlagSelected, false));
}

TEST_F(AvatarControls, TheIconsZoneFollowsItsVisibilityAndAClickQueuesItsCallbackOnce) {
  Receiver receiver;
  ScreenControlStruct_Avatar desc = Record();
  desc.callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  ZelPtr<Q7_AvatarIcon> icon = Make(desc);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  const FingerPoints* zone = icon->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  // The zone is half the icon's full 160 x 100, not half of layer 0's square, so the sides beyond
  // the picture can be pressed too.
  EXPECT_FLOAT_EQ(zone->halfWidth, 80);
  EXPECT_FLOAT_EQ(zone->halfHeight, 50);

  Pass(*icon, false);
  Pass(*icon, true);
  EXPECT_TRUE(icon->HasFlag(BaseWindow::kFlagPressed, false));
  Pass(*icon, false);
  EXPECT_FALSE(icon->HasFlag(BaseWindow::kFlagPressed, false));
  // The release only queues the callback; the receiver is not called until the queue is run.
  EXPECT_EQ(m_World.Queued(), 1u);
  RunQueue();
  EXPECT_EQ(receiver.calls, 1);

  icon->SetFlag(BaseWindow::kFlagDisabled, true);
  Next(*icon);
  EXPECT_FALSE(icon->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  // Enabled again before hiding, so that the next check depends on the visibility alone.
  icon->SetFlag(BaseWindow::kFlagDisabled, false);
  icon->SetShown(false);
  Next(*icon);
  EXPECT_FALSE(icon->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_FALSE(icon->GetBox()->IsVisible());
  for (uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(icon->GetLayerControl(i)->IsShown()) << i;

  // Made hidden, its box and layers start hidden.
  desc.name = "Hidden";
  // The frame that Make runs must not show them either. The record still carries its callback, so
  // the zone is off because the icon is hidden.
  desc.shown = 0;
  ZelPtr<Q7_AvatarIcon> hidden = Make(desc);
  ASSERT_TRUE(hidden && hidden->GetBox());
  EXPECT_FALSE(hidden->GetBox()->IsVisible());
  EXPECT_FALSE(hidden->IsFingerPointsEnabled(BaseWindow::kZoneMain));
}

// ---- The avatar cell ---------------------------------------------------------------------------

TEST_F(AvatarControls, TheCellPlacesLayerZeroOnAnEdgeAndTheOthersInsideItsSquare) {
  // Layer 0's centre goes to the edge of a square as high as the cell: code 4 gives x = -50, not
  // -100, in the 200 wide cell. The others are offset from the cell's centre, not from where layer
  // 0 went, by half the difference of the heights: (80 - 40) / 2 = 20 and (80 - 20) / 2 = 30.
  // Opposite sides cancel, as in code 3, and code 7 is centred on both axes although it contains
  // 4.
  struct Case {
    uint32_t codes[3];
    Rect layers[3];
  };
  // A 200 x 100 cell, scales 0.8, 0.4, 0.2: layer 0's square is 80 high.
  const Case cases[] = {
      {{0, 5, 10}, {{0, 0, 160, 80}, {-20, 20, 80, 40}, {30, -30, 40, 20}}},
      {{1, 2, 8}, {{0, 50, 160, 80}, {0, -20, 80, 40}, {30, 0, 40, 20}}},
      {{4, 3, 7}, {{-50, 0, 160, 80}, {0, 0, 80, 40}, {0, 0, 40, 20}}},
      {{8, 9, 6}, {{50, 0, 160, 80}, {20, 20, 80, 40}, {-30, -30, 40, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.codes[0]) + ", " + std::to_string(c.codes[1]) + ", " + std::to_string(c.codes[2]));
    GridItemStruct_AvatarIcon desc;
    desc.name = "Pick";
    desc.rotationMin = desc.rotationMax = 0;
    const float scales[] = {0.8f, 0.4f, 0.2f};
    for (uint32_t i = 0; i < 3; ++i) {
      desc.layerGraphics[i] = 250 + static_cast<int32_t>(i);
      desc.layerAlignments[i] = c.codes[i];
      desc.layerScales[i] = scales[i];
    }
    // The base create step refuses a record whose owner is null, so the record is adopted before
    // Create.
    Adopt(desc);
    ZelPtr<Q7_AvatarIconGridItem> cell = Q7_AvatarIconGridItem::Create(&desc);
    ASSERT_TRUE(cell);
    Place(*cell, 200, 100);
    for (uint32_t i = 0; i < 3; ++i) {
      Q7_RecyclableStaticGraphic* layer = cell->GetLayerControl(i);
      // Unlike the icon's, these layers keep the cell's proportions: scale 0.8 of 200 x 100 is 160
      // x 80.
      ExpectRect(layer, c.layers[i], "layer " + std::to_string(i));
      EXPECT_STREQ(layer->GetName().c_str(), ("AvatarIcon" + std::to_string(i)).c_str());
      EXPECT_EQ(layer->GetFrames(), std::vector<int32_t>{250 + static_cast<int32_t>(i)});
      // A cell draws on its clip region's layers.
      EXPECT_EQ(layer->GetLayer(), cell->ResolveSceneBin(static_cast<uint8_t>(29 + i)));
      EXPECT_TRUE(layer->GetImagePath().IsEmpty());
    }
    cell->Close();
  }
}

TEST_F(AvatarControls, TheCellTakesOnlyAnAvatarRecordAndANewGraphicButNotMinusOne) {
  GridItemStruct_Text other;
  other.name = "Other";
  // Made by class id, the cell has had no set-up yet, so both refused calls can be seen to leave
  // it untouched: graphics at -1 and no name.
  ZelPtr<Q7_AvatarIconGridItem> cell = CreateByClassId<Q7_AvatarIconGridItem>(CLSID_Q7_AvatarIconGridItem);
  ASSERT_TRUE(cell);
  cell->Setup(&other);
  cell->Setup(nullptr);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(cell->GetLayerGraphic(i), -1) << i;
  EXPECT_TRUE(cell->GetName().IsEmpty());  // the base's set-up did not run

  GridItemStruct_AvatarIcon desc;
  desc.name = "Pick";
  desc.layerScales[1] = 0.5f;
  desc.layerAlignments[1] = 4;
  Adopt(desc);
  cell = Q7_AvatarIconGridItem::Create(&desc);
  ASSERT_TRUE(cell);
  Place(*cell, 100, 100);
  Q7_RecyclableStaticGraphic* layer = cell->GetLayerControl(1);
  ASSERT_NE(layer, nullptr);
  // -1 means no graphic and is ignored; the layer keeps 14, the record's default, and no change is
  // marked.
  cell->SetLayerGraphic(-1, 1);
  EXPECT_EQ(layer->GetFrames(), std::vector<int32_t>{14});
  EXPECT_FALSE(cell->GetChangeBits() & Q7_AvatarIconGridItem::kLayersChanged);
  cell->SetLayerGraphic(252, 1);
  // The new frame is on the layer at once, yet the bit stays set until the next frame clears it.
  EXPECT_EQ(layer->GetFrames(), std::vector<int32_t>{252});
  EXPECT_TRUE(cell->GetChangeBits() & Q7_AvatarIconGridItem::kLayersChanged);
  // Resized, the layers follow.
  cell->SetSize(200, 200);
  Next(*cell);
  EXPECT_FALSE(cell->GetChangeBits() & Q7_AvatarIconGridItem::kLayersChanged);
  // Layer 0 is now 200 and this layer 100, so its left place is -(200 - 100) / 2 = -50.
  ExpectRect(layer, {-50, 0, 100, 100}, "layer 1");
  cell->SetVisible(false);
  Next(*cell);
  EXPECT_FALSE(layer->IsShown());
}

// ---- The score row -----------------------------------------------------------------------------

TEST_F(AvatarControls, TheScoreRowPlacesItsPartsAndKeepsThePictureLeftOfTheNameWhenResized) {
  GridItemStruct_PlayerScore desc;
  desc.name = "Row";
  desc.rotationMin = desc.rotationMax = 0;
  desc.colourSet = 4;
  desc.playerName = "Ada";
  desc.rank = 3;
  desc.score = 1200;
  Adopt(desc);
  ZelPtr<Q7_PlayerScoreGridItem> row = Q7_PlayerScoreGridItem::Create(&desc);
  ASSERT_TRUE(row);
  Place(*row, 500, 100);
  struct Layout {
    float W, H;
    Rect rank, box, picture, name, score;
  };
  // Every part is a fraction of the row, so the 400 x 80 numbers are 0.8 times the 500 x 100 ones.
  // At 500 the picture spans -170 to -90 and the name starts at 77.5 - 162.5 = -85, a gap of 5; at
  // 400 the picture ends at -72 and the name starts at -68, a gap of 4.
  const Layout layouts[] = {
      {500, 100, {-212.5f, 0, 65, 100}, {32.5f, 0, 415, 90}, {-130, 0, 80, 80}, {77.5f, 15, 325, 30},
       {77.5f, -15, 325, 30}},
      {400, 80, {-170, 0, 52, 80}, {26, 0, 332, 72}, {-104, 0, 64, 64}, {62, 12, 260, 24}, {62, -12, 260, 24}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(std::to_string(l.W) + " x " + std::to_string(l.H));
    // The row already has the first size from Place; the second pass is the real resize, and the
    // parts are read after the frame that follows it.
    row->SetSize(l.W, l.H);
    Next(*row);
    ExpectRect(row->GetRankText(), l.rank, "rank");
    ExpectRect(row->GetPicture(), l.picture, "picture");
    ExpectRect(row->GetNameText(), l.name, "name");
    ExpectRect(row->GetScoreText(), l.score, "score");
    MenuBox* box = row->GetRowBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetPosition().x, l.box.x, 1e-3f);
    EXPECT_NEAR(box->GetSize().x, l.box.w, 1e-3f);
    EXPECT_NEAR(box->GetSize().y, l.box.h, 1e-3f);
    EXPECT_EQ(box->GetStyle(), 3);
  }
  EXPECT_STREQ(row->GetRankText()->GetText().c_str(), "#3");
  EXPECT_STREQ(row->GetNameText()->GetText().c_str(), "Ada");
  EXPECT_STREQ(row->GetScoreText()->GetText().c_str(), "1200");
  // Only the rank takes the record's colour set; the name and the score have sets of their own, 20
  // and 7.
  EXPECT_EQ(row->GetRankText()->GetColourSet(), 4);
  EXPECT_EQ(row->GetNameText()->GetColourSet(), 20);
  EXPECT_EQ(row->GetScoreText()->GetColourSet(), 7);
  EXPECT_STREQ(row->GetPicture()->GetName().c_str(), "Avatar");
  EXPECT_EQ(row->GetPicture()->GetFrames(), std::vector<int32_t>{0});
  EXPECT_EQ(row->GetPicture()->GetLayer(), row->ResolveSceneBin(30));
  EXPECT_EQ(row->GetNameText()->GetRenderLayer(), row->ResolveSceneBin(30));
  // One layer below the picture and the name, which draw on 30.
  EXPECT_EQ(row->GetRowBox()->GetLayer(), row->ResolveSceneBin(29));

  // A later record does not change the texts shown; SetTexts does.
  desc.rank = 9;
  row->Setup(&desc);
  EXPECT_STREQ(row->GetRankText()->GetText().c_str(), "#3");
  // The strings are shown as given: the caller writes the # itself, whereas the set-up puts it
  // before the record's rank.
  row->SetTexts("#1", "Grace", "99");
  EXPECT_STREQ(row->GetRankText()->GetText().c_str(), "#1");
  EXPECT_STREQ(row->GetNameText()->GetText().c_str(), "Grace");
  EXPECT_STREQ(row->GetScoreText()->GetText().c_str(), "99");
  // Hidden, every part follows.
  row->SetVisible(false);
  Next(*row);
  EXPECT_FALSE(row->GetRowBox()->IsVisible());
  EXPECT_FALSE(row->GetNameText()->IsShown());
  EXPECT_FALSE(row->GetPicture()->IsShown());

  // No rank shows a dash.
  desc.name = "Unranked";
  // -1 is also the record's default, so a row whose rank was never filled in looks the same.
  desc.rank = -1;
  ZelPtr<Q7_PlayerScoreGridItem> unranked = Q7_PlayerScoreGridItem::Create(&desc);
  ASSERT_TRUE(unranked);
  Place(*unranked, 500, 100);
  ASSERT_NE(unranked->GetRankText(), nullptr);
  EXPECT_STREQ(unranked->GetRankText()->GetText().c_str(), "-");
}

}  // namespace
