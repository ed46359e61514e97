// The picture, mesh, multi-icon and grade grid cells: where their pictures, badges and texts
// sit in the cell, which picture wins, the mesh cell's clips and its hold on the picture cache
// while hidden, and the grade's glyph text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GridCellFixture.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_MeshGridItem.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticIconGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "XrmTemplates.h"

namespace {

// Names both the image added to the resource manager in SetUp and the path the records ask for, so
// the two must stay the same string.
constexpr const char* kPicture = "test:/CellPicture.tga";

// x and y are the centre's offset from the parent's centre, with y growing upwards. A null window
// ends only this helper, not the test that called it.
void ExpectRect(BaseWindow* w, float x, float y, float width, float height) {
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->GetPosition().x, x, 1e-3f);
  EXPECT_NEAR(w->GetPosition().y, y, 1e-3f);
  EXPECT_NEAR(w->GetSize().x, width, 1e-3f);
  EXPECT_NEAR(w->GetSize().y, height, 1e-3f);
}

// Sums the users of every slot, so one number shows whether anything still holds the cache,
// whichever slot a picture was given.
uint32_t CacheUsers() {
  uint32_t users = 0;
  for (int32_t i = 0; i < UserPictureCache::kSlots; ++i) users += UserPictureCache::GetInstance().GetUsers(i);
  return users;
}

// The controls' resources with a mesh of four clips, the cache's placeholders and one picture
// of the test's own.
class PictureCells : public GridCellTest::CellFixture {
 protected:
  // The base fixture comes up first, then the resources are loaded with this suite's additions.
  void SetUp() override {
    CellFixture::SetUp();
    std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
    // The order of the clips matters: the tests compare clip indices, with Wave 0, Jump 1, Spin 2
    // and Bow 3.
    meshes.push_back({"FourClips",
                      {{XString("Wave"), 1.0f}, {XString("Jump"), 1.0f}, {XString("Spin"), 1.0f},
                       {XString("Bow"), 1.0f}}});
    std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
    // One placeholder bitmap for each cache slot, under the name the cache itself gives for that
    // slot.
    for (int32_t i = 0; i < UserPictureCache::kSlots; ++i)
      extra.emplace_back(XrmTest::MakeBitmap(UserPictureCache::SlotPlaceholderName(i).c_str(), 64, 64, 5).Get());
    ControlsTest::LoadResources(meshes, true, extra);
    m_Image = XrmTest::MakeImage(kPicture, 8, 4);
    ASSERT_EQ(XResourceManager::GetService()->AddImage(kPicture, m_Image.Get()), ZEL_OK);
  }
  // The order matters. The test's own references go first, so that they do not keep cells alive
  // past the base teardown; only then can the user count be expected to be zero. The image
  // reference is dropped before the resource manager is purged.
  void TearDown() override {
    m_Cells.clear();
    CellFixture::TearDown();
    // The cells gave their slots back as the tree went.
    EXPECT_EQ(CacheUsers(), 0u);
    m_Image.Reset();
    XResourceManager::GetService()->Purge(true);
  }
  // Creates a cell from a copy of the record and places it at the given size. The returned plain
  // pointer stays valid because m_Cells holds a reference until TearDown; on failure it is null,
  // so callers assert it.
  template <class Cell, class Record>
  Cell* Make(Record desc, float width, float height) {
    // Gives the record its parent window, without which Create refuses it.
    Adopt(desc);
    ZelPtr<Cell> cell = Cell::Create(&desc);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    Place(*cell, width, height);
    m_Cells.emplace_back(cell.Get());
    return cell.Get();
  }
  // A mesh record with no picture. Clips are given by name, idleClips is a comma-separated list,
  // and an empty string asks for no clip.
  static GridItemStruct_Mesh MeshRecord(const char* resource, const char* intro, const char* idle) {
    GridItemStruct_Mesh desc;
    desc.name = "Mesh";
    desc.resourceName = resource;
    desc.introClip = intro;
    desc.idleClips = idle;
    return desc;
  }

  ZelPtr<XImage> m_Image;
  // Keeps alive the cells that Make hands out as plain pointers.
  std::vector<ZelPtr<BaseGridItem>> m_Cells;
};

TEST_F(PictureCells, TheRecordsStartEmptyAndEachCellTakesOnlyItsOwnType) {
  const GridItemStruct_Icon icon;
  EXPECT_TRUE(icon.imagePath.IsEmpty());
  EXPECT_EQ(icon.graphicId, -1);
  EXPECT_EQ(icon.badgeGraphicId, -1);
  EXPECT_FLOAT_EQ(icon.offsetX, 0);
  const GridItemStruct_MultiIconText multi;
  EXPECT_EQ(multi.text, nullptr);
  EXPECT_FLOAT_EQ(multi.marginTop + multi.marginBottom + multi.marginLeft + multi.marginRight, 0);
  const GridItemStruct_Grade grade;
  EXPECT_EQ(grade.stars, 0);
  EXPECT_EQ(grade.coinCrate, 0);
  const GridItemStruct_Mesh mesh;
  EXPECT_EQ(mesh.badgeGraphicId, -1);
  EXPECT_FLOAT_EQ(mesh.scale, 1);
  EXPECT_EQ(mesh.boxStyle, 0u);
  const BaseGridStruct* records[] = {&icon, &mesh, &multi, &grade};
  const uint32_t types[] = {kGrid_Icon, kGrid_Mesh, kGrid_MultiIconText, kGrid_Grade};
  // Each record answers to type 0 and to its own type only, which is what lets each cell class
  // refuse the records of the others.
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t type = 0; type < 25; ++type)
      EXPECT_EQ(records[r]->IsOfType(type), type == 0 || type == types[r]) << r << " " << type;
  GridItemStruct_Text text;
  // The text record gets a parent, so its type is the only thing left for the four Create calls to
  // refuse.
  Adopt(text);
  EXPECT_FALSE(Q7_StaticIconGridItem::Create(&text));
  EXPECT_FALSE(Q7_MeshGridItem::Create(&text));
  EXPECT_FALSE(Q7_MultiIconTextGridItem::Create(&text));
  EXPECT_FALSE(Q7_GradeGridItem::Create(&text));
  GridItemStruct_Icon orphan;  // no parent window
  EXPECT_FALSE(Q7_StaticIconGridItem::Create(&orphan));
}

// Offsets are fractions of the cell's size. The badge is a square of half the cell's height, set
// into the bottom right corner.
TEST_F(PictureCells, AnIconCellsFileWinsItsBadgeSitsBottomRightAndItsOffsetsMoveThePicture) {
  GridItemStruct_Icon desc;
  desc.name = "Icon";
  desc.imagePath = kPicture;
  desc.graphicId = 16;
  desc.badgeGraphicId = 17;
  desc.offsetX = 0.5f;
  Q7_StaticIconGridItem* cell = Make<Q7_StaticIconGridItem>(desc, 100, 60);
  ASSERT_NE(cell, nullptr);
  // With a file given, graphic 16 is not taken and the id reads 0. This differs from the -1 that
  // SetImagePath leaves behind further down.
  EXPECT_EQ(cell->GetGraphicId(), 0);
  ASSERT_NE(cell->GetPicture(), nullptr);
  EXPECT_EQ(cell->GetPicture()->GetImagePath(), XString(kPicture));
  // The picture fills the cell, centred on its right edge.
  ExpectRect(cell->GetPicture(), 50, 0, 100, 60);
  // In a 100 x 60 cell the badge's side is 60 / 2 = 30, so its centre is 50 - 15 = 35 across and
  // -30 + 15 = -15 down.
  ExpectRect(cell->GetBadge(), 35, -15, 30, 30);
  EXPECT_EQ(cell->GetBadge()->GetName(), XString("SponsorIcon"));
  // A new size places both again.
  cell->SetSize(200, 100);
  Next(*cell);
  // The offset scales with the cell: 0.5 * 200 = 100. The badge grows to 100 / 2 = 50, which puts
  // its centre at 100 - 25 = 75 and -50 + 25 = -25.
  ExpectRect(cell->GetPicture(), 100, 0, 200, 100);
  ExpectRect(cell->GetBadge(), 75, -25, 50, 50);

  GridItemStruct_Icon plain;
  plain.name = "Plain";
  plain.graphicId = 16;
  Q7_StaticIconGridItem* other = Make<Q7_StaticIconGridItem>(plain, 100, 60);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetBadge(), nullptr);
  EXPECT_EQ(other->GetGraphicId(), 16);
  ExpectRect(other->GetPicture(), 0, 0, 100, 60);
  // A graphic of -1 is ignored; a file replaces the graphic.
  other->SetGraphic(-1, 0.5f, 0.5f);
  EXPECT_EQ(other->GetGraphicId(), 16);
  other->SetImagePath(kPicture, 0, -0.5f);
  EXPECT_EQ(other->GetGraphicId(), -1);
  Next(*other);
  // The vertical offset is a fraction of the height: -0.5 * 60 = -30, so the picture is centred on
  // the bottom edge.
  ExpectRect(other->GetPicture(), 0, -30, 100, 60);
}

// An intro the mesh lacks is dropped without affecting the idle clip. The idle list is searched
// from left to right for the first name the mesh has.
TEST_F(PictureCells, AMeshCellPlaysItsIntroThenTheFirstIdleClipItHasOrAnyAtRandom) {
  struct Case {
    const char* intro;
    const char* idle;
    int32_t playedIntro, playedIdle;
  };
  // "Nope,Spin,Bow" skips the unknown name and stops at Spin, index 2, without reaching Bow. In
  // ",,Bow" the empty names are passed over and Bow, index 3, is taken. -1 means that no clip
  // plays.
  const Case cases[] = {{"Jump", "", 1, -1},         {"", "Nope,Never", -1, -1}, {"Missing", "Nope,Spin,Bow", -1, 2},
                        {"Wave", ",,Bow", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "intro " << c.intro << " idle " << c.idle);
    Q7_MeshGridItem* cell = Make<Q7_MeshGridItem>(MeshRecord("FourClips", c.intro, c.idle), 100, 100);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetMesh(), nullptr);  // built by the next graphic update
    Next(*cell);
    ASSERT_NE(cell->GetMesh(), nullptr);
    EXPECT_EQ(cell->GetIntroClip(), c.playedIntro);
    EXPECT_EQ(cell->GetIdleClip(), c.playedIdle);
  }
  // "RANDOM" picks one of the four, drawn again at every rebuild.
  Q7_MeshGridItem* cell = Make<Q7_MeshGridItem>(MeshRecord("FourClips", "", "RANDOM"), 100, 100);
  ASSERT_NE(cell, nullptr);
  std::set<int32_t> seen;
  // Each SetMesh asks for a rebuild even though its arguments are the same, and the following
  // frame carries it out with a new draw.
  for (int i = 0; i < 64; ++i) {
    cell->SetMesh("FourClips", "", "", "RANDOM", 1.0f, 0, 0, 1.0f);
    Next(*cell);
    ASSERT_NE(cell->GetMesh(), nullptr);
    EXPECT_GE(cell->GetIdleClip(), 0);
    EXPECT_LT(cell->GetIdleClip(), 4);
    seen.insert(cell->GetIdleClip());
  }
  // If the four clips are equally likely, 64 equal draws have a chance of 4 * (1/4)^64, so this
  // does not fail by bad luck in practice.
  EXPECT_GT(seen.size(), 1u);
  // Scale and place follow the cell: (w s, h s, 1) at the offsets.
  cell->SetMesh("FourClips", "", "", "", 1.0f, 0.25f, -0.5f, 0.5f);
  Next(*cell);
  ASSERT_NE(cell->GetMesh(), nullptr);
  // The cell is 100 x 100, so the offsets 0.25 and -0.5 give 25 and -50, and the scale 0.5 gives
  // 100 * 0.5 = 50.
  EXPECT_FLOAT_EQ(cell->GetMesh()->GetPosition()->x, 25);
  EXPECT_FLOAT_EQ(cell->GetMesh()->GetPosition()->y, -50);
  EXPECT_FLOAT_EQ(cell->GetMesh()->GetScale()->x, 50);
}

// Two cells with the same mesh are hidden and shown together. The one with a picture gives up its
// mesh and cache slot while hidden; the one without keeps its mesh instance throughout.
TEST_F(PictureCells, AMeshCellWithAPictureHoldsMeshAndSlotOnlyWhileVisibleAndNoneWithoutAMesh) {
  GridItemStruct_Mesh desc = MeshRecord("FourClips", "", "");
  desc.pictureName = kPicture;
  Q7_MeshGridItem* dressed = Make<Q7_MeshGridItem>(desc, 100, 100);
  Q7_MeshGridItem* bare = Make<Q7_MeshGridItem>(MeshRecord("FourClips", "", ""), 100, 100);
  ASSERT_TRUE(dressed && bare);
  Next(*dressed);
  Next(*bare);
  ASSERT_NE(dressed->GetMesh(), nullptr);
  ASSERT_NE(dressed->GetPictureInstance(), nullptr);
  EXPECT_EQ(CacheUsers(), 1u);
  // Kept only to compare addresses: the same pointer after each round shows that the mesh was not
  // built again.
  const XMeshInstance* kept = bare->GetMesh();
  ASSERT_NE(kept, nullptr);

  // The second round shows that the slot can be given back and taken again repeatedly without the
  // user count drifting.
  for (int round = 0; round < 2; ++round) {
    dressed->SetVisible(false);
    bare->SetVisible(false);
    for (int i = 0; i < 2; ++i) {
      Next(*dressed);
      Next(*bare);
    }
    EXPECT_EQ(dressed->GetMesh(), nullptr);
    EXPECT_EQ(dressed->GetPictureInstance(), nullptr);
    EXPECT_EQ(CacheUsers(), 0u);
    EXPECT_EQ(bare->GetMesh(), kept);  // only hidden
    dressed->SetVisible(true);
    bare->SetVisible(true);
    for (int i = 0; i < 2; ++i) {
      Next(*dressed);
      Next(*bare);
    }
    EXPECT_NE(dressed->GetMesh(), nullptr);
    EXPECT_EQ(CacheUsers(), 1u);
    EXPECT_EQ(bare->GetMesh(), kept);
  }

  // A mesh that cannot be made takes no picture and no slot.
  GridItemStruct_Mesh missing = MeshRecord("NoSuchMesh", "", "");
  missing.pictureName = kPicture;
  Q7_MeshGridItem* none = Make<Q7_MeshGridItem>(missing, 100, 100);
  ASSERT_NE(none, nullptr);
  Next(*none);
  Next(*none);
  EXPECT_EQ(none->GetMesh(), nullptr);
  EXPECT_EQ(none->GetPictureInstance(), nullptr);
  // The one user left is the dressed cell, which is still visible.
  EXPECT_EQ(CacheUsers(), 1u);
}

// Margins and picture places are fractions of the cell, so every rectangle here follows from the
// cell's size alone.
TEST_F(PictureCells, AMultiIconCellPlacesItsTextInsideTheMarginsAndItsPicturesByFractions) {
  GridItemStruct_MultiIconText desc;
  desc.name = "Mission";
  desc.text = "FEText.Mission";
  desc.textIsKey = 1;
  desc.marginTop = 0.07f;
  desc.marginBottom = 0.07f;
  desc.marginLeft = 0.13f;
  desc.marginRight = 0.05f;
  AddText("FEText.Mission", "Beach 1");
  Q7_MultiIconTextGridItem* cell = Make<Q7_MultiIconTextGridItem>(desc, 500, 100);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetText(), XString("Beach 1"));
  // Width 500 * (1 - 0.13 - 0.05) = 410 and height 100 * (1 - 0.07 - 0.07) = 86. The left margin
  // is larger by 0.08 * 500 = 40, which moves the centre right by half of that, 20.
  ExpectRect(cell->GetTextControl(), 20, 0, 410, 86);

  Q7_StaticGraphic* star = cell->AddGraphic(16, "Star", true, true, 0, 0.88f, -0.05f, 0.1f, 0.3f, 0);
  // The fractions place the picture's lower left corner, measured from the cell's. Across, -250 +
  // 0.88 * 500 = 190, plus half the width of 50, is 215. Upwards, -50 - 0.05 * 100 = -55, plus
  // half the height of 30, is -40.
  ExpectRect(star, 215, -40, 50, 30);
  // Layers as the cell maps them (a cell of a list draws in its clip region's bins).
  EXPECT_EQ(star->GetLayer(), cell->ResolveSceneBin(29));
  // The offset is added to layer 29 and the result is held in a range: 1 and 2 give 30 and 31, but
  // 5 stops at 32 instead of 34, and -3 stops at 28 instead of 26.
  const int32_t offsets[] = {1, 2, 5, -3};
  const uint8_t layers[] = {30, 31, 32, 28};
  for (int i = 0; i < 4; ++i) {
    Q7_StaticGraphic* picture = cell->AddGraphic(16, "Layer", true, true, offsets[i], 0, 0, 1, 1, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetLayer(), cell->ResolveSceneBin(layers[i])) << offsets[i];
    ExpectRect(picture, 0, 0, 500, 100);
  }
  // Pictures keep their places in a new size.
  cell->SetSize(1000, 100);
  Next(*cell);
  // At width 1000 the left edge is -500 + 880 = 380 and the width 100, so the centre is 430. The
  // height has not changed, so y stays.
  ExpectRect(star, 430, -40, 100, 30);
  ExpectRect(cell->GetTextControl(), 40, 0, 820, 86);
  cell->HideGraphic("Layer");
  // Pictures are indexed in the order they were added: the star is 0 and the first "Layer" is 1.
  EXPECT_FALSE(cell->GetPicture(1)->IsShown());
  EXPECT_TRUE(star->IsShown());

  // A hidden cell: a picture that follows the cell starts hidden, one that keeps its own shows.
  cell->SetVisible(false);
  Next(*cell);
  // The fourth argument decides this: false makes the picture follow the cell's visibility, true
  // lets it keep its own.
  Q7_StaticGraphic* follows = cell->AddGraphic(16, "Follows", true, false, 0, 0, 0, 1, 1, 0);
  Q7_StaticGraphic* own = cell->AddImage(kPicture, "Own", true, true, 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(follows && own);
  EXPECT_FALSE(follows->IsShown());
  EXPECT_TRUE(own->IsShown());
  cell->SetVisible(true);
  Next(*cell);
  EXPECT_TRUE(follows->IsShown());
}

TEST_F(PictureCells, AMultiIconCellsVisibilityReachesNoChildBeforeItsTextExists) {
  GridItemStruct_MultiIconText desc;
  desc.name = "Early";
  desc.text = "x";
  Adopt(desc);
  // Created without the placing step of Make, so that the text control does not exist yet; the
  // null check below confirms it.
  ZelPtr<Q7_MultiIconTextGridItem> cell = Q7_MultiIconTextGridItem::Create(&desc);
  ASSERT_TRUE(cell);
  m_Cells.emplace_back(cell.Get());
  Q7_StaticGraphic* picture = cell->AddGraphic(16, "P", true, true, 0, 0, 0, 1, 1, 0);
  ASSERT_NE(picture, nullptr);
  picture->SetShown(false);
  // Called directly, as can happen before the cell is complete. It has to cope with the missing
  // text and leave the picture as it was set.
  cell->OnVisibilityChanged();
  EXPECT_EQ(cell->GetTextControl(), nullptr);
  EXPECT_FALSE(picture->IsShown());
}

TEST_F(PictureCells, AGradeCellWritesItsStarsAndCrateAsGlyphsIntoItsText) {
  // The text must be stored before the cell is made, since the cell builds its string from it by
  // replacing %grade%.
  AddText("FEText.SinglePlayerGrade", "Grade: %grade%!");
  // Each glyph is a sequence of three bytes, so the strings are compared as bytes.
  const std::string on = "\xEE\x80\x81", off = "\xEE\x80\x82", crate = "\xEE\x80\x83", noCrate = "\xEE\x80\x84";
  struct Case {
    uint8_t stars;
    bool crate;
    std::string grade;
  };
  // Three star places are written, the earned ones first, then two spaces and the crate glyph. A
  // count of 4 is out of range and writes no star glyph at all, but the spaces and the crate
  // remain.
  const Case cases[] = {{2, true, on + on + off + "  " + crate},
                        {0, false, off + off + off + "  " + noCrate},
                        {3, false, on + on + on + "  " + noCrate},
                        {4, true, "  " + crate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stars) << " stars");
    GridItemStruct_Grade desc;
    desc.name = "GradeGridItem";
    desc.stars = c.stars;
    desc.coinCrate = c.crate ? 1 : 0;
    Q7_GradeGridItem* cell = Make<Q7_GradeGridItem>(desc, 300, 50);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::string(cell->GetText().c_str()), "Grade: " + c.grade + "!");
    Q7_StaticText* text = cell->GetTextControl();
    // The text leaves 5 free on every side: 300 - 10 = 290 and 50 - 10 = 40.
    ExpectRect(text, 0, 0, 290, 40);
    EXPECT_EQ(std::string(text->GetText().c_str()), std::string(cell->GetText().c_str()));
    EXPECT_EQ(text->GetJustification(), Q7_StaticText::kJustifyLeft);
  }
}

TEST_F(PictureCells, AGradeCellWithoutItsTextShowsTheMissingKeyText) {
  // The text an earlier case of the process gave the key stays in the store: taken away.
  (void)GetDataResourceManager()->RemoveResource("FEText.SinglePlayerGrade");
  GridItemStruct_Grade desc;
  desc.name = "GradeGridItem";
  desc.stars = 1;
  Q7_GradeGridItem* cell = Make<Q7_GradeGridItem>(desc, 300, 50);
  ASSERT_NE(cell, nullptr);
  // The cell must show exactly what the text store returns for an unknown key. The next check
  // makes sure that this string names the key, so an empty result would not pass.
  EXPECT_EQ(cell->GetText(), m_Texts->GetText("FEText.SinglePlayerGrade"));
  EXPECT_NE(std::string(cell->GetText().c_str()).find("FEText.SinglePlayerGrade"), std::string::npos);
}

}  // namespace
