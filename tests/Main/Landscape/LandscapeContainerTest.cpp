#include <gtest/gtest.h>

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

namespace {

std::vector<std::string> FieldNames(ZelClass* cls) {
  auto* ctr = static_cast<XContainerClass*>(cls);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < ctr->GetTotalFieldCount(); ++i) {
    names.push_back(ctr->GetFieldDescriptor(i)->GetName());
  }
  return names;
}

TEST(LandscapeContainers, FieldsInDeclarationOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(FieldNames(XBitmapLandscape::StaticClass()), (V{"Width", "Height"}));
  EXPECT_EQ(FieldNames(XPCBitmapLandscape::StaticClass()),
            (V{"Width", "Height", "GeometryChunks", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XZirovBitmapLandscape::StaticClass()),
            (V{"Width", "Height", "GeometryChunks", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XPSPBitmapLandscape::StaticClass()), (V{"Width", "Height", "ImageChunks"}));
  EXPECT_EQ(FieldNames(XPSPMultimapLandscape::StaticClass()),
            (V{"Width", "Height", "Type", "ImageData"}));
  EXPECT_EQ(FieldNames(XPSPBitmapImage::StaticClass()), (V{"Type", "ImageData"}));
}

TEST(LandscapeContainers, CreatedByClassIdAndClonedFieldByField) {
  XPCBitmapLandscape* node = nullptr;
  ASSERT_EQ(ZelCreateInstance(CLSID_XPCBitmapLandscape, IID_IXSerializable, reinterpret_cast<void**>(&node)), ZEL_OK);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetWidth(), 0u);
  node->SetWidth(2560);
  node->SetHeight(1280);
  ZelPtr<XContainer> copy(node->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(static_cast<XPCBitmapLandscape*>(copy.Get())->GetHeight(), 1280u);
  node->Release();
}

TEST(LandscapeContainers, TheLandsImageNodeCarriesItsSize) {
  iPhoneLandscape land;
  ASSERT_TRUE(land.Create(384, 256, true));
  ASSERT_NE(land.GetImageNode(), nullptr);
  EXPECT_EQ(land.GetImageNode()->GetWidth(), 384u);
  EXPECT_EQ(land.GetImageNode()->GetHeight(), 256u);
  land.FreeAll();
  EXPECT_EQ(land.GetImageNode(), nullptr);
}

TEST(LandscapeContainers, HandheldConversion) {
  // 256 x 128, rows bottom-up: the top row (stored last) is opaque white in the left tile,
  // everything else transparent.
  constexpr uint16_t kW = 256, kH = 128;
  std::vector<uint32_t> pixels(kW * kH, 0u);
  for (uint32_t x = 0; x < 128; ++x) pixels[(kH - 1) * kW + x] = 0xFFFFFFFFu;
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
  EXPECT_EQ(left->GetType(), 0u);
  EXPECT_EQ(right->GetType(), 1u);
  ASSERT_EQ(left->m_ImageData.GetCount(), 16384u);
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(0, 0)], 0xFFFF);
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(9, 0)], (0x01 << 5) | (0x1F << 10));
  EXPECT_EQ(left->m_ImageData[LandscapeConverter::SwizzleIndex(0, 1)], 0x0000);
  EXPECT_EQ(LandscapeConverter::SwizzleIndex(9, 10), 1u * 512 + 1 * 64 + 2 * 8 + 1);
}

}  // namespace
