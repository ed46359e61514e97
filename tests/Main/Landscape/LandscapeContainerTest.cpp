/*
 * Checks the serializable landscape nodes and the converters that fill them from a 32-bit picture.
 * The node tests read field tables from the runtime class objects, create and clone a node, and
 * look at the image node a live land owns. The conversion tests build pixels whose values tell
 * where they came from, run a converter into an empty node, then read the tiles back through the
 * node's image chunks. Source rows are stored bottom-up while tiles count from the picture's top,
 * so the expected values depend on that flip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Landscape/LandscapeConverter.h"
#include "Landscape/XLandscapeIds.h"
#include "Landscape/XPCBitmapLandscape.h"
#include "Landscape/XPSPBitmapImage.h"
#include "Landscape/XPSPBitmapLandscape.h"
#include "Landscape/XPSPMultimapLandscape.h"
#include "Landscape/XZirovBitmapLandscape.h"
#include "Landscape/iPhoneLandscape.h"
#include "XBase/Zelmo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/XBlendModeGL.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XZBufferWriteEnable.h"

namespace {

// The fields after those of the class's engine base (the shape node, or the container).
std::vector<std::string> FieldNames(ZelClass* cls) {
  auto* ctr = static_cast<XContainerClass*>(cls);
  // The base decides how many leading fields to skip. A class that is no shape, such as
  // XPSPBitmapImage, is measured against XContainer instead.
  ZelClass* engineBase = ctr->IsKindOf(XShape::StaticClass()) ? XShape::StaticClass() : XContainer::StaticClass();
  std::vector<std::string> names;
  // Field indices run on from base to derived class, so starting at the base's total leaves out
  // just the inherited part. For XBitmapLandscape that is 8 of 10 fields, leaving indices 8 and 9.
  for (uint32_t i = static_cast<XContainerClass*>(engineBase)->GetTotalFieldCount(); i < ctr->GetTotalFieldCount();
       ++i) {
    names.push_back(ctr->GetFieldDescriptor(i)->GetName());
  }
  return names;
}

TEST(LandscapeContainers, FieldsInDeclarationOrder) {
  using V = std::vector<std::string>;
  // The order is compared as well as the names, so moving a field fails here even if nothing is
  // added or removed.
  EXPECT_EQ(FieldNames(XBitmapLandscape::StaticClass()), (V{"Width", "Height"}));
  EXPECT_EQ(FieldNames(XPCBitmapLandscape::StaticClass()),
            (V{"Width", "Height", "GeometryChunks", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XZirovBitmapLandscape::StaticClass()),
            (V{"Width", "Height", "GeometryChunks", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XPSPBitmapLandscape::StaticClass()), (V{"Width", "Height", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XPSPMultimapLandscape::StaticClass()),
            (V{"Width", "Height", "Type", "ImageData"}));
  EXPECT_EQ(FieldNames(XPSPBitmapImage::StaticClass()), (V{"Type", "ImageData"}));
  // The bitmap landscape is a shape: its fields follow the shape's eight.
  auto* bitmap = static_cast<XContainerClass*>(XBitmapLandscape::StaticClass());
  EXPECT_EQ(bitmap->GetBaseClass(), XShape::StaticClass());
  ASSERT_EQ(bitmap->GetTotalFieldCount(), 10u);
  EXPECT_STREQ(bitmap->GetFieldDescriptor(7)->GetName(), "Parameters");
  EXPECT_STREQ(bitmap->GetFieldDescriptor(8)->GetName(), "Width");
  EXPECT_EQ(XPSPBitmapImage::StaticClass()->GetBaseClass(), XContainer::StaticClass());
  // The chunk arrays name the classes of their elements.
  for (ZelClass* cls : {XPCBitmapLandscape::StaticClass(), XZirovBitmapLandscape::StaticClass()}) {
    auto* ctr = static_cast<XContainerClass*>(cls);
    EXPECT_STREQ(ctr->FindFieldByName("GeometryChunks")->GetRecord()->subType->name, "XTriangleStripSet");
    EXPECT_STREQ(ctr->FindFieldByName("ImageChunks")->GetRecord()->subType->name, "XShader");
  }
}

TEST(LandscapeContainers, CreatedByClassIdAndClonedFieldByField) {
  XPCBitmapLandscape* node = nullptr;
  ASSERT_EQ(ZelCreateInstance(CLSID_XPCBitmapLandscape, IID_IXSerializable, reinterpret_cast<void**>(&node)), ZEL_OK);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetWidth(), 0u);
  // Width and height start at 0 and get values that differ from each other, so a clone that mixed
  // them up or kept the defaults would not give 1280.
  node->SetWidth(2560);
  node->SetHeight(1280);
  ZelPtr<XContainer> copy(node->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(static_cast<XPCBitmapLandscape*>(copy.Get())->GetHeight(), 1280u);
  // The created node is held by a raw pointer, so its reference is given up by hand; the clone
  // sits in a ZelPtr.
  node->Release();
}

TEST(LandscapeContainers, TheLandsImageNodeCarriesItsSize) {
  iPhoneLandscape land;
  ASSERT_TRUE(land.Create(384, 256, true));
  ASSERT_NE(land.GetImageNode(), nullptr);
  EXPECT_EQ(land.GetImageNode()->GetWidth(), 384u);
  EXPECT_EQ(land.GetImageNode()->GetHeight(), 256u);
  // Freeing the land drops its image node too, so a pointer from GetImageNode must be fetched
  // again after this call.
  land.FreeAll();
  EXPECT_EQ(land.GetImageNode(), nullptr);
}

TEST(LandscapeContainers, HandheldConversion) {
  // 256 x 128, rows bottom-up: the top row (stored last) is opaque white in the left tile,
  // everything else transparent.
  constexpr uint16_t kW = 256, kH = 128;
  std::vector<uint32_t> pixels(kW * kH, 0u);
  for (uint32_t x = 0; x < 128; ++x) pixels[(kH - 1) * kW + x] = 0xFFFFFFFFu;
  // Must come after the loop, which would otherwise overwrite column 9 with white. The index is
  // 127 * 256 + 9 = 32521, in the last stored row and so the picture's top one.
  pixels[(kH - 1) * kW + 9] = 0xC8F80800u;  // alpha 200: bit 15 clear; red 0, green 1, blue 31
  LandscapeSourceImage source{pixels.data(), kW, kH};
  ZelPtr<XPSPBitmapLandscape> target(
      static_cast<XPSPBitmapLandscape*>(XPSPBitmapLandscape::StaticClass()->CreateInstance()));
  LandscapeConverterRecord record;
  ASSERT_TRUE(LandscapeConverter::ConvertVUD(record, source, target.Get()));
  EXPECT_EQ(record.tilesPerRow, 2u);
  EXPECT_EQ(record.tileRows, 1u);
  EXPECT_EQ(record.tileCount, 2u);
  EXPECT_EQ(target->GetWidth(), 256u);
  ASSERT_EQ(target->m_ImageChunks.GetCount(), 2u);
  auto* left = static_cast<XPSPBitmapImage*>(target->m_ImageChunks[0]);
  auto* right = static_cast<XPSPBitmapImage*>(target->m_ImageChunks[1]);
  // The left tile has visible pixels and gets type 0; the right one is wholly transparent and gets
  // type 1.
  EXPECT_EQ(left->GetType(), 0u);
  EXPECT_EQ(right->GetType(), 1u);
  // One 16-bit entry per pixel: 128 * 128 = 16384.
  ASSERT_EQ(left->m_ImageData.GetCount(), 16384u);
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(0, 0)], 0xFFFF);
  // Each colour keeps its top five bits: blue 0xF8 >> 3 = 31 and green 0x08 >> 3 = 1, which gives
  // 0x7C20. Alpha 200 leaves bit 15 clear, whereas the opaque white pixel before it has all 16
  // bits set.
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(9, 0)], (0x01 << 5) | (0x1F << 10));
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(0, 1)], 0x0000);
  // Column 9 is 8 + 1 and row 10 is 8 + 2: one 8 x 8 block across (64 entries), one block down
  // (512), then row 2 and column 1 inside the block, 593 in all.
  EXPECT_EQ(LandscapeConverter::SwizzleIndex(9, 10), 1u * 512 + 1 * 64 + 2 * 8 + 1);
}

// The two desktop forms: one textured shader per tile, the render states shared.
template <class Node>
void CheckDesktopConversion(bool (*convert)(LandscapeConverterRecord&, const LandscapeSourceImage&, Node*)) {
  // 256 x 256, rows bottom-up; every pixel names its own column and picture row (row 0 the top).
  constexpr uint16_t kW = 256, kH = 256;
  std::vector<uint32_t> pixels(kW * kH);
  // Stored row 0 is picture row 255, so its first pixel is 0x8000FF00. A side of 256 lets column
  // and row fill one byte each without overlapping, so no two pixels are equal.
  for (uint32_t stored = 0; stored < kH; ++stored)
    for (uint32_t x = 0; x < kW; ++x) pixels[stored * kW + x] = 0x80000000u | ((kH - 1 - stored) << 8) | x;
  LandscapeSourceImage source{pixels.data(), kW, kH};
  ZelPtr<Node> target(static_cast<Node*>(Node::StaticClass()->CreateInstance()));
  LandscapeConverterRecord record;
  ASSERT_TRUE(convert(record, source, target.Get()));
  EXPECT_EQ(record.tilesPerRow, 2u);
  EXPECT_EQ(record.tileRows, 2u);
  EXPECT_EQ(record.tileCount, 4u);
  EXPECT_EQ(record.width, 256u);
  EXPECT_EQ(record.height, 256u);
  EXPECT_EQ(target->GetWidth(), 256u);
  EXPECT_EQ(target->GetHeight(), 256u);
  // The converter fills only the image chunks; the geometry array stays empty.
  EXPECT_EQ(target->m_GeometryChunks.GetCount(), 0u);
  ASSERT_EQ(target->m_ImageChunks.GetCount(), 4u);

  // Borrowed pointers, as are those in images: they stay valid because target keeps the shaders
  // alive until the function ends.
  XContainer* blend = nullptr;
  XContainer* depth = nullptr;
  std::vector<const XImage*> images;
  for (uint32_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(target->m_ImageChunks[t]->GetClass(), XSimpleShader::StaticClass());
    auto* shader = static_cast<XSimpleShader*>(target->m_ImageChunks[t]);
    ASSERT_EQ(shader->m_TextureStages.GetCount(), 1u);
    ASSERT_EQ(shader->m_TextureStages[0]->GetClass(), XOglTextureMap::StaticClass());
    auto* map = static_cast<XOglTextureMap*>(shader->m_TextureStages[0]);
    const XImage* image = map->GetTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 128u);
    EXPECT_EQ(image->GetHeight(), 128u);
    EXPECT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
    // Four bytes a pixel: 128 * 128 * 4 = 65536 in total, and 128 * 4 = 512 for a row.
    ASSERT_EQ(image->m_Data.GetCount(), 65536u);
    ASSERT_EQ(image->m_Strides.GetCount(), 1u);
    EXPECT_EQ(image->m_Strides[0], 512u);
    images.push_back(image);

    ASSERT_EQ(shader->m_Attributes.GetCount(), 2u);
    // The first tile's states become the reference, so the comparison below has force from the
    // second tile on.
    if (t == 0) {
      blend = shader->m_Attributes[0];
      depth = shader->m_Attributes[1];
    }
    EXPECT_EQ(shader->m_Attributes[0], blend) << "one alpha-blend state for every tile";
    EXPECT_EQ(shader->m_Attributes[1], depth) << "one depth-write state for every tile";
  }
  ASSERT_EQ(blend->GetClass(), XBlendModeGL::StaticClass());
  EXPECT_EQ(static_cast<XBlendModeGL*>(blend)->GetSourceFactor(), kBlendFactorSrcAlpha);
  EXPECT_EQ(static_cast<XBlendModeGL*>(blend)->GetDestFactor(), kBlendFactorOneMinusSrcAlpha);
  ASSERT_EQ(depth->GetClass(), XZBufferWriteEnable::StaticClass());
  EXPECT_FALSE(static_cast<XZBufferWriteEnable*>(depth)->GetEnable());
  // One reference from each of the four shaders and none besides, so the converter has let go of
  // its own.
  EXPECT_EQ(blend->GetRefCount(), 4u);
  EXPECT_NE(images[0], images[1]) << "a new image per tile";

  // Pixel (column, row) of tile t, and what the picture holds there.
  auto at = [&](uint32_t t, uint32_t column, uint32_t row) {
    uint32_t v;
    // The image data is an array of bytes, so the pixel is copied out whole instead of being read
    // through a cast pointer.
    std::memcpy(&v, &images[t]->m_Data[(row * 128 + column) * 4], 4);
    return v;
  };
  auto picture = [](uint32_t x, uint32_t y) { return 0x80000000u | (y << 8) | x; };
  EXPECT_EQ(at(0, 0, 0), picture(0, 0)) << "tile row 0 is the picture's top";
  EXPECT_EQ(at(0, 127, 127), picture(127, 127));
  // Tile 1 starts at picture column 128, so its column 5 is 128 + 5 = 133. Tile 2 opens the second
  // tile row, so its row 3 is 128 + 3 = 131.
  EXPECT_EQ(at(1, 5, 0), picture(133, 0)) << "tiles run left to right";
  EXPECT_EQ(at(2, 0, 3), picture(0, 131)) << "then top to bottom";
  EXPECT_EQ(at(3, 127, 127), picture(255, 255));
}

TEST(LandscapeContainers, DesktopConversions) {
  {
    // Both forms run the same checks, so the trace tells which one failed; the braces end it
    // before the next form starts.
    SCOPED_TRACE("PC form");
    CheckDesktopConversion<XPCBitmapLandscape>(&LandscapeConverter::ConvertPC);
  }
  {
    SCOPED_TRACE("second desktop form");
    CheckDesktopConversion<XZirovBitmapLandscape>(&LandscapeConverter::ConvertDared);
  }
}

TEST(LandscapeContainers, DesktopConversionWithoutPixels) {
  ZelPtr<XPCBitmapLandscape> target(
      static_cast<XPCBitmapLandscape*>(XPCBitmapLandscape::StaticClass()->CreateInstance()));
  LandscapeConverterRecord record;
  // A picture too small for one tile converts to no tiles; one with tiles needs its pixels.
  EXPECT_TRUE(LandscapeConverter::ConvertPC(record, LandscapeSourceImage{nullptr, 100, 50}, target.Get()));
  EXPECT_EQ(record.tileCount, 0u);
  EXPECT_EQ(target->GetWidth(), 100u);
  // 128 x 128 makes exactly one tile, so null pixels now refuse the conversion, and no half-built
  // chunk may be left in the node.
  EXPECT_FALSE(LandscapeConverter::ConvertPC(record, LandscapeSourceImage{nullptr, 128, 128}, target.Get()));
  EXPECT_EQ(target->m_ImageChunks.GetCount(), 0u);
  // With no target node either, the converter must still answer false.
  EXPECT_FALSE(LandscapeConverter::ConvertPC(record, LandscapeSourceImage{nullptr, 128, 128}, nullptr));
}

}  // namespace
