// The front end's graphic table: entries by id, identifier and resource name, and the lazy
// resolution of an image's rectangle into texture coordinates. (Mesh entries resolve over a
// resource manager: Resources/FrontEndGraphicsMeshTest.cpp.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VunksVUD/Ui/FrontEndGraphics.h"

namespace {

TEST(FrontEndGraphicsTest, TheTableHolds390EntriesNumberedByPosition) {
  int32_t meshes = 0, files = 0, resources = 0, large = 0;
  std::set<std::string> identifiers;
  for (int32_t id = 0; id < kNumFrontEndGraphics; ++id) {
    const FrontEndGraphic* g = PeekFrontEndGraphic(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id, id);
    identifiers.insert(g->name);
    meshes += g->kind == FrontEndGraphic::kMesh;
    resources += g->resourceName != nullptr;
    files += g->resourceName == nullptr && g->filePath != nullptr;
    large += g->largeScreenFilePath != nullptr;
    EXPECT_EQ(g->pressedLoops, 0);
  }
  EXPECT_EQ(identifiers.size(), 390u);
  EXPECT_EQ(meshes, 19);
  EXPECT_EQ(resources, 338);
  EXPECT_EQ(files, 52);
  EXPECT_GE(large, 1);
  // Every rectangle lies inside its texture (the table's pictures are cut from it).
  for (int32_t id = 0; id < kNumFrontEndGraphics; ++id) {
    const FrontEndGraphic* g = PeekFrontEndGraphic(id);
    if (g->kind == FrontEndGraphic::kMesh || g->left == -1) continue;
    EXPECT_TRUE(g->left >= 0 && g->right >= 0 && g->left < g->textureWidth && g->right < g->textureWidth) << id;
    EXPECT_TRUE(g->top >= 0 && g->top <= g->bottom && g->bottom < g->textureHeight) << id;
  }
  EXPECT_EQ(PeekFrontEndGraphic(390), nullptr);
  EXPECT_EQ(PeekFrontEndGraphic(-1), nullptr);
}

TEST(FrontEndGraphicsTest, AnIdOutOfRangeGivesTheWorkInProgressPicture) {
  for (int32_t id : {390, -1, 100000}) {
    const FrontEndGraphic* g = GetFrontEndGraphic(id);
    ASSERT_NE(g, nullptr) << id;
    EXPECT_EQ(g->id, 0) << id;
    EXPECT_STREQ(g->name, "kGraphicID_WIP");
    EXPECT_STREQ(g->resourceName, "WIP");
  }
}

TEST(FrontEndGraphicsTest, ImageRectanglesResolveToTextureFramesAndPixelSizes) {
  const struct {
    int32_t id;
    float u, v, uSize, vSize, pixelWidth, pixelHeight;
  } cases[] = {
      {15, 0.1640625f, 0.078125f, 0.703125f, 0.7890625f, 90, 101},     // the back arrow
      {14, 0, 1, 0, 0, 0, 0},                                         // blank: one corner texel
      {44, 114.0f / 512, 0.5f, -102.0f / 512, 127.0f / 256, 102, 127},  // mirrored
      {39, 13.0f / 512, 0.5f, 102.0f / 512, 127.0f / 256, 102, 127},
      {362, 0, 0, 1, 1, 256, 256},  // the whole cursor texture, no texel past it
      {0, 0, 0, 1, 1, 256, 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const FrontEndGraphic* g = GetFrontEndGraphic(c.id);
    EXPECT_EQ(g->resolved, 1);
    EXPECT_FLOAT_EQ(g->frameRect.uv[0], c.u);
    EXPECT_FLOAT_EQ(g->frameRect.uv[1], c.v);
    EXPECT_FLOAT_EQ(g->frameRect.uv[2], c.uSize);
    EXPECT_FLOAT_EQ(g->frameRect.uv[3], c.vSize);
    EXPECT_FLOAT_EQ(g->pixelWidth, c.pixelWidth);
    EXPECT_FLOAT_EQ(g->pixelHeight, c.pixelHeight);
  }
  // A placeholder has no rectangle and never resolves.
  EXPECT_EQ(GetFrontEndGraphic(109)->resolved, 0);
  EXPECT_EQ(GetFrontEndGraphic(109)->resolved, 0);
  EXPECT_STREQ(GetFrontEndGraphic(109)->name, "Placeholder001");
  EXPECT_STREQ(GetFrontEndGraphic(109)->resourceName, "Placeholder001");
  EXPECT_STREQ(GetFrontEndGraphic(133)->name, "Placeholder025");
}

TEST(FrontEndGraphicsTest, IdentifiersAreFoundExactlyAsStored) {
  const struct {
    const char* name;
    int32_t id;
  } cases[] = {
      {"kGraphicID_WIP", 0},
      {"kGraphicID_Back", 15},
      {"kGraphicID_Q7_Tick", 135},
      {"kGraphicID_Q7_Cross", 134},
      {"kGraphicID_Envelope", 0},  // stored with a small d
      {"kGraphicId_Envelope", 273},
      {"kGraphicID_KeyboardAndMouseIcon", 0},
      {"kGrapgicID_KeyboardAndMouseIcon", 356},
      {"kGrapgicID_MouseSensitivityIcon", 357},
      {"kGraphicID_Reserved209", 209},
      {"kGraphicID_Reserved330", 330},
      {"kGraphicID_BeachIcon", 230},
      {"kGraphicID_JunkyardIcon", 340},
      {"kGraphicID_LavaIcon", 0},  // no theme row: the stand-in picture
      {"kGraphicID_UziIcon", 106},
      {"kgraphicid_back", 0},
      {"NoSuchGraphic", 0},
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFrontEndGraphicId(c.name), c.id) << (c.name ? c.name : "null");
  // An unknown name is no new id: asking twice gives 0 again.
  EXPECT_EQ(FindFrontEndGraphicId("NoSuchGraphic"), 0);
}

TEST(FrontEndGraphicsTest, ResourceNamesFindTheLowestIdThatUsesThem) {
  EXPECT_EQ(FindFrontEndGraphicIdByResource("BulletHole"), 11);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("Logo"), 144);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("BackButton"), 14);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("FortsLarge"), 39);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("TextEntryOverlay"), 257);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("Cursor_OSX"), 362);
  EXPECT_EQ(FindFrontEndGraphicIdByResource(""), -1);
  EXPECT_EQ(FindFrontEndGraphicIdByResource(nullptr), -1);
  EXPECT_EQ(FindFrontEndGraphicIdByResource("NoSuchResource"), -1);
  // Every weapon icon (58-106) is its own graphic with a sprite set named after it.
  for (int32_t id = 58; id <= 106; ++id) {
    const FrontEndGraphic* g = PeekFrontEndGraphic(id);
    EXPECT_EQ(std::string(g->name), std::string("kGraphicID_") + g->resourceName) << id;
  }
  // The country flags are streamed files of the flag folder.
  EXPECT_STREQ(PeekFrontEndGraphic(345)->filePath, "common:/FlagToggle/Flag_UK.tga");
  EXPECT_STREQ(PeekFrontEndGraphic(344)->filePath, "common:/FlagToggle/Flag_None.tga");
}

TEST(FrontEndGraphicsTest, MeshEntriesNameTheirClipsAndWithoutAResourceManagerStayUnresolved) {
  const FrontEndGraphic* logo = PeekFrontEndGraphic(144);
  EXPECT_EQ(logo->kind, FrontEndGraphic::kMesh);
  EXPECT_STREQ(logo->animNames[FrontEndGraphic::kClipA], "In");
  EXPECT_STREQ(logo->animNames[FrontEndGraphic::kClipB], "Loop");
  EXPECT_EQ(logo->animNames[FrontEndGraphic::kClipC], nullptr);
  EXPECT_FLOAT_EQ(logo->meshWidth, 37.23441f);
  EXPECT_EQ(GetFrontEndGraphic(145)->resolved, 0);
  EXPECT_EQ(GetFrontEndGraphic(145)->frameRect.clips[0], 0);
}

}  // namespace
