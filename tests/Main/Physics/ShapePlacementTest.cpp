// The girder and boomerang shapes in the land: drawing with and without land in the way, the
// placement test against the land's edges and the bodies, and sets that cannot be drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Physics/ShapePlacement.h"
#include "XBase/IXStorage.h"
#include "XBase/ZelPtr.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"

namespace fs = std::filesystem;
using namespace PhysicsTest;

namespace {

// An opaque w x h image (colour c) with its anchor in the middle.
ImageSetImage Solid(uint32_t w, uint32_t h, uint8_t c) {
  ImageSetImage image;
  image.width = w;
  image.height = h;
  // Integer halves: a 20 x 4 image gets its anchor at (10, 2).
  image.anchorX = static_cast<int32_t>(w / 2);
  image.anchorY = static_cast<int32_t>(h / 2);
  image.rgb.reset(new uint8_t[w * h * 3]);
  image.alpha.reset(new uint8_t[w * h]);
  for (uint32_t i = 0; i < w * h * 3; ++i) image.rgb[i] = c;
  for (uint32_t i = 0; i < w * h; ++i) image.alpha[i] = 255;
  return image;
}

// Adds shape sets to the physics world: a flat 20 x 4 girder, an upright 4 x 20 one and a 6 x 6
// boomerang. They are written as files and loaded back through the default storage, so the cases
// use sets that went through the real reader.
class Shapes : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    ASSERT_TRUE(m_Folder.IsMade());
    fs::create_directories(m_Folder.File("common/LandscapeHD"));
    ImageSet girders;
    girders.images.push_back(Solid(20, 4, 200));
    girders.images.push_back(Solid(4, 20, 210));
    WriteSet(girders, "Girder.Rux");
    ImageSet boomerangs;
    boomerangs.images.push_back(Solid(6, 6, 90));
    WriteSet(boomerangs, "Boomerang.Rux");
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    // Sends paths under "common" to the temporary folder. The files and this mapping must both be
    // in place before the two loads below.
    multi->InsertMappedPath("common", m_Folder.File("common/").c_str(), nullptr);
    SetDefaultStorage(multi);
    common.LoadGirderShapes();
    common.LoadBoomerangShapes();
    ASSERT_EQ(common.GetGirderShapes().images.size(), 2u);
    ShapePlacement::Install();
    wx = land.GetWorldPerPixelX();
    wy = land.GetWorldPerPixelY();
  }
  void TearDown() override {
    // The installed shape land and the default storage are global, so both are cleared before the
    // world they work with is taken down.
    IShapeLand::Install(nullptr);
    SetDefaultStorage(nullptr);
    World::TearDown();
  }
  void WriteSet(ImageSet& set, const char* name) {
    // The count is written from this field, so it has to match the images first. The temporary
    // stream below closes at the end of its statement, which leaves the file complete for the
    // loads.
    set.count = static_cast<uint32_t>(set.images.size());
    const std::vector<uint8_t> bytes = WriteImageSet(set);
    std::ofstream(m_Folder.File(std::string("common/LandscapeHD/") + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // World point of the centre of pixel (px, py).
  float X(int32_t px) const { return (static_cast<float>(px) + 0.5f) * wx; }
  // Pixel rows count down from the top and world y counts up, so row 127 is the lowest: row 60 has
  // its centre at 67.5 pixel heights.
  float Y(int32_t py) const { return (static_cast<float>(127 - py) + 0.5f) * wy; }
  uint32_t LandPixels() const { return land.CountLandPixels(); }

  VunksTest::TempFolder m_Folder{"vunks-shapes"};
  CommonGameData common;
  float wx = 0, wy = 0;
};

TEST_F(Shapes, AGirderTouchingOneLandPixelIsNotDrawnOrRecorded) {
  // Girder 0 centred on pixel (100, 60) covers columns 91-110 and rows 58-61.
  land.SetLandPixel(110, 61);
  // The pixel set is the bottom right corner of the covered area, so a single touching pixel at
  // the very edge is enough to refuse the girder.
  land.RebuildMask(false);
  common.DrawGirder(0, false, X(100), Y(60));
  EXPECT_EQ(LandPixels(), 1u);
  EXPECT_TRUE(land.GetLandscapeChanges().empty());
  float fx = 0, fy = 0;
  EXPECT_FALSE(common.CanPlaceGirder(0, &fx, &fy, X(100), Y(60)));

  land.ClearImage();
  land.RebuildMask(false);
  ASSERT_TRUE(common.CanPlaceGirder(0, &fx, &fy, X(100), Y(60)));
  common.DrawGirder(0, false, X(100), Y(60));
  // The full 20 x 4 pixels, with the corners checked below to fix the position as well as the
  // size.
  EXPECT_EQ(LandPixels(), 80u);
  EXPECT_TRUE(land.IsLandAtPixel(91, 58));
  EXPECT_TRUE(land.IsLandAtPixel(110, 61));
  ASSERT_EQ(land.GetLandscapeChanges().size(), 1u);
  EXPECT_EQ(land.GetLandscapeChanges().front().kind, 1);
  EXPECT_EQ(land.GetLandscapeChanges().front().size, 0.0f);
}

TEST_F(Shapes, ABoomerangShapeIsDrawnOverLand) {
  land.SetLandPixel(50, 50);
  land.RebuildMask(false);
  common.DrawBoomerangShape(0, false, X(50), Y(50));
  // 6 x 6 pixels. The one set beforehand lies inside the shape, so it does not add a 37th.
  EXPECT_EQ(LandPixels(), 36u);
  ASSERT_EQ(land.GetLandscapeChanges().size(), 1u);
  EXPECT_EQ(land.GetLandscapeChanges().front().kind, 2);
}

TEST_F(Shapes, NearTheRightEdgeTheFittingCentreMovesInside) {
  float fx = 0, fy = 0;
  // Centred on column 250: the girder would reach column 260 of a 256-pixel land.
  EXPECT_TRUE(common.CanPlaceGirder(0, &fx, &fy, X(250), Y(60)));
  EXPECT_LT(fx, X(250));
  // 256 - 20 = 236 is the last left column that fits. The centre given back lies on a pixel edge,
  // 245 widths in, where X() would give 245.5.
  EXPECT_FLOAT_EQ(fx, static_cast<float>(236 + 10 - 1) * wx);  // left column 236 once inside
  // The rows already fit, yet y also comes back on a pixel edge: 67 heights, against the 67.5
  // asked for.
  EXPECT_FLOAT_EQ(fy, static_cast<float>(127 - (58 + 2)) * wy);
}

TEST_F(Shapes, BodiesUnderTheGirderBlockItUnlessPaused) {
  const float gx = X(100), gy = Y(60);
  float fx = 0, fy = 0;
  // A circle of radius 3 just under the girder's middle reaches into it.
  ProbeBody* ball = Body(CollisionRecord::kTypeCrate, 0, 3.0f / std::sqrt(2.0f), 3.0f / std::sqrt(2.0f), gx, gy - 2.5f);
  // The radius is the diagonal of the half sizes: two squares of 4.5 add up to 9, whose root is 3.
  // With its centre 2.5 below gy, the ball's top is half a unit above the girder's centre.
  ASSERT_NEAR(ball->GetCollisionRecord()->radius, 3.0f, 1e-5f);
  EXPECT_FALSE(common.CanPlaceGirder(0, &fx, &fy, gx, gy));
  // The ball has not moved; pausing alone takes it out of the test.
  ball->SetPaused(true);
  EXPECT_TRUE(common.CanPlaceGirder(0, &fx, &fy, gx, gy));
}

TEST_F(Shapes, ACreatureBlocksOneAndAHalfUnitsAboveItsTop) {
  const float gx = X(100), gy = Y(60);
  const float girderBottom = static_cast<float>(127 - 58 - 4) * wy;
  struct Case {
    uint32_t type;
    bool blocks;
  };
  // Both bodies have the same box at the same place and do not overlap the girder. The gap of 0.5
  // blocks only the type that needs 1.5 units free above it.
  for (Case c : {Case{CollisionRecord::kTypeVunk, true}, Case{CollisionRecord::kTypeCrate, false}}) {
    ZelPtr<ProbeBody> body = Make<ProbeBody>();
    CollisionRecord r = Box(c.type, 0, 1.0f, 1.0f);
    // As a circle the body would have a radius of about 1.41, and its top would come to within
    // 0.09 of the girder instead of 0.5.
    r.state |= CollisionRecord::kShapeBox;
    body->RegisterCollision(r);
    body->SetPosition(true, gx, girderBottom - 0.5f - 1.0f);  // its top half a unit below the girder
    float fx = 0, fy = 0;
    EXPECT_EQ(common.CanPlaceGirder(0, &fx, &fy, gx, gy), !c.blocks) << c.type;
    // This body is not in the fixture's list, so TearDown will not clean it up, and left in place
    // it could block the next round.
    body->CleanUp();
  }
}

TEST_F(Shapes, ShapesOutsideTheSetOrFromAPartSetDrawNothing) {
  // Index 2 is the first past the two girders, and 1 the first past the single boomerang.
  common.DrawGirder(2, false, X(100), Y(60));
  common.DrawBoomerangShape(1, false, X(100), Y(60));
  float fx = 0, fy = 0;
  EXPECT_FALSE(common.CanPlaceGirder(9, &fx, &fy, X(100), Y(60)));
  EXPECT_EQ(LandPixels(), 0u);
  EXPECT_TRUE(land.GetLandscapeChanges().empty());

  // A set that loaded only part-way.
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(m_Folder.File("common/LandscapeHD/Girder.Rux"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Writes the same file back three bytes short, so the set ends before its data does.
  std::ofstream(m_Folder.File("common/LandscapeHD/Girder.Rux"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() - 3));
  // Loaded sets are not read again: the game build's load is a no-op once they hold images.
  common.LoadGirderShapes();
  EXPECT_TRUE(common.GetGirderShapes().complete);
  // Without freeing the set first, the load below would keep the images in memory and never see
  // the shortened file.
  common.FreeGirderShapes();
  common.LoadGirderShapes();
  EXPECT_FALSE(common.GetGirderShapes().complete);
  // The land is empty and the girder would fit here, so only the incomplete set can be what stops
  // it.
  common.DrawGirder(0, false, X(100), Y(60));
  EXPECT_EQ(LandPixels(), 0u);
}

TEST_F(Shapes, ARestoreRepaintsTheColoursOfAShapeTheMaskHolds) {
  common.DrawGirder(0, false, X(100), Y(60));
  const uint32_t drawn = land.GetImagePixel(95, 59);
  // The mask is not rebuilt here, so it still holds the girder although the picture is empty.
  land.ClearImage();  // the picture and the change list go
  // With false, the girder's own pixels in the mask would count as land in the way and nothing
  // would be drawn; true marks a restore and paints regardless.
  common.DrawGirder(0, true, X(100), Y(60));
  // Pixel (95, 59) lies inside the girder. Only the low 24 colour bits are compared; the top byte
  // is left out.
  EXPECT_EQ(land.GetImagePixel(95, 59) & 0x00FFFFFFu, drawn & 0x00FFFFFFu);
  // Clearing emptied the list, so this single entry shows that a restore records its shape again.
  ASSERT_EQ(land.GetLandscapeChanges().size(), 1u);
  EXPECT_EQ(land.GetLandscapeChanges().back().kind, 1);
}

}  // namespace
