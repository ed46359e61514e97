// Scene graphs in binary object archives: a small graph written and read back field by
// field, shared objects kept shared, run-time fields not carried, and data of older class
// versions read with the newer fields at their defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "XCtr/ZelArray.h"
#include "XS/XBlendModeGL.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XParameterChunk.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTransform.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSTestClasses.h"

using namespace XSTest;
using ::testing::IsEmpty;

namespace {


// A textured shape: a simple shader with a texture map on a 2 x 2 image and two attributes,
// and a two-strip triangle set with coordinates, texture coordinates and one colour.
ZelPtr<XShape> MakeShape(const char* name) {
  auto image = Make<XImage>();
  image->SetName(XString("Tile"));
  image->SetWidth(2);
  image->SetHeight(2);
  image->SetFormat(kImageFormat_A8R8G8B8);
  uint8_t* pixels = image->m_Data.Edit(16);
  for (uint8_t i = 0; i < 16; ++i) pixels[i] = static_cast<uint8_t>(i * 17);
  image->m_Strides.Edit(1)[0] = 8;
  image->m_Offsets.Edit(1)[0] = 0;

  auto map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  map->SetBlend(kOglBlendReplace);
  map->SetAddressModeS(kAddressModeClamp);
  map->SetMaxAnisotropy(4.0f);
  const XColor4f tint{0.5f, 0.25f, 1.0f, 1.0f};
  map->SetBlendColor(&tint);

  auto blend = Make<XBlendModeGL>();
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  auto depth = Make<XZBufferWriteEnable>();
  depth->SetEnable(false);

  auto shader = Make<XSimpleShader>();
  shader->SetName(XString("TileShader"));
  ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_TextureStages), map);
  ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), blend);
  ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), depth);

  auto coords = Make<XCoord3fSet>();
  XCoord3f* c = coords->m_Coord.Edit(7);
  for (int i = 0; i < 7; ++i) c[i] = {static_cast<float>(i), static_cast<float>(i % 2), 0.0f};
  auto uvs = Make<XTexCoord2fSet>();
  XCoord2f* t = uvs->m_TexCoord.Edit(7);
  for (int i = 0; i < 7; ++i) t[i] = {i * 0.5f, (i % 2) * 1.0f};
  auto colour = Make<XConstColorSet>();
  const XColor4f grey{0.5f, 0.5f, 0.5f, 1.0f};
  colour->SetColor(&grey);
  auto strips = Make<XTriangleStripSet>();
  strips->SetPrimitiveCount(2);
  uint16_t* lengths = strips->m_StripLength.Edit(2);
  lengths[0] = 4;
  lengths[1] = 3;
  strips->SetCoordSet(coords);
  strips->SetTexCoordSet(uvs);
  strips->SetColorSet(colour);

  auto shape = Make<XShape>();
  shape->SetName(XString(name));
  shape->SetShader(shader);
  shape->SetGeometry(strips);
  shape->SetSortKey(77);
  shape->SetFlags(2);
  const XBoundSphere bounds{3.0f, 0.5f, 0.0f, 3.1f};
  shape->SetBounds(&bounds);
  ZelAppendMFCtr(shape, XSFieldOffset(shape, &shape->m_Parameters), Make<XParameterChunk>());
  return shape;
}

ZelPtr<XGroup> MakeGraph() {
  auto group = Make<XGroup>();
  group->SetName(XString("Root"));
  group->SetBoundMode(kUpdateModeStatic);
  auto transform = Make<XTransform>();
  const XVector3 move{10.0f, -2.0f, 0.5f}, scale{2.0f, 2.0f, 1.0f};
  transform->SetTranslate(&move);
  transform->SetScale(&scale);
  transform->SetRotateOrder(kRotateOrderZYX);
  group->SetCore(transform);
  auto first = MakeShape("First");
  ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), first);
  // The second shape shares the first one's shader.
  auto second = Make<XShape>();
  second->SetName(XString("Second"));
  second->SetShader(first->GetShader());
  second->SetGeometry(first->GetGeometry());
  ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), second);
  return group;
}

}  // namespace

TEST(XSArchive, SmallGraphReadsBackEqualFieldByField) {
  auto graph = MakeGraph();
  const std::vector<uint8_t> bytes = WriteArchive(graph);
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(bytes, &r));
  if (read) read->Release();  // the held pointer keeps it
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_NE(read.Get(), static_cast<XContainer*>(graph.Get()));
  EXPECT_THAT(Differences(graph, read), IsEmpty());

  auto* group = static_cast<XGroup*>(read.Get());
  ASSERT_EQ(group->GetClass(), XGroup::StaticClass());
  ASSERT_EQ(group->m_Children.GetCount(), 2u);
  auto* first = static_cast<XShape*>(group->m_Children[0]);
  auto* second = static_cast<XShape*>(group->m_Children[1]);
  EXPECT_EQ(first->GetShader(), second->GetShader()) << "one shared shader stays one object";
  EXPECT_EQ(first->GetSortKey(), 77u);
  EXPECT_EQ(first->m_Parameters.GetCount(), 1u);
  EXPECT_TRUE(first->IsChanged()) << "objects read from an archive start changed";
  auto* shader = static_cast<XSimpleShader*>(first->GetShader());
  ASSERT_EQ(shader->m_TextureStages.GetCount(), 1u);
  auto* map = static_cast<XOglTextureMap*>(shader->m_TextureStages[0]);
  ASSERT_EQ(map->GetClass(), XOglTextureMap::StaticClass());
  ASSERT_NE(map->GetTexture(), nullptr);
  EXPECT_EQ(map->GetTexture()->m_Data[15], 255);
  ASSERT_EQ(shader->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(shader->m_Attributes[0]->GetClass(), XBlendModeGL::StaticClass());
  EXPECT_EQ(shader->m_Attributes[1]->GetClass(), XZBufferWriteEnable::StaticClass());
  auto* strips = static_cast<XTriangleStripSet*>(first->GetGeometry());
  ASSERT_EQ(strips->m_StripLength.GetCount(), 2u);
  EXPECT_EQ(strips->m_StripLength[1], 3u);
  EXPECT_FLOAT_EQ(static_cast<XCoord3fSet*>(strips->GetCoordSet())->m_Coord[6].x, 6.0f);
}

TEST(XSArchive, RunTimeFieldsAreNotCarried) {
  auto map = Make<XOglTextureMap>();
  map->SetApiHandle(42);
  map->SetTexCoordIndex(1);
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(WriteArchive(map), &r));
  if (read) read->Release();
  ASSERT_EQ(r, ZEL_OK);
  auto* copy = static_cast<XOglTextureMap*>(read.Get());
  EXPECT_EQ(copy->GetApiHandle(), 0u);
  EXPECT_EQ(copy->GetTexCoordIndex(), 1u);
}

TEST(XSArchive, AShapeOfClassVersion1ReadsWithoutSortKeyAndParameters) {
  auto old = Make<XShapeVersion1>();
  old->SetName(XString("Old"));
  old->SetFlags(4);
  old->SetSortKey(9);  // not in a version-1 shape's data
  ZelAppendMFCtr(old, XSFieldOffset(old, &old->m_Parameters), Make<XParameterChunk>());
  std::vector<uint8_t> bytes = WriteArchive(old);
  RetypeClass(bytes, CLSID_XShapeVersion1, CLSID_XShape, "XShape", 1);
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(bytes, &r));
  if (read) read->Release();
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_EQ(read->GetClass(), XShape::StaticClass());
  auto* shape = static_cast<XShape*>(read.Get());
  EXPECT_EQ(shape->GetName(), XString("Old"));
  EXPECT_EQ(shape->GetFlags(), 4u);
  EXPECT_EQ(shape->GetSortKey(), 0u);
  EXPECT_EQ(shape->m_Parameters.GetCount(), 0u);
}

TEST(XSArchive, CloneSharesReferencesAndArrays) {
  auto shape = MakeShape("Original");
  ZelPtr<XContainer> copy(shape->Clone());
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_THAT(Differences(shape, copy), IsEmpty());
  auto* clone = static_cast<XShape*>(copy.Get());
  EXPECT_EQ(clone->GetShader(), shape->GetShader());
  EXPECT_EQ(clone->m_Parameters.GetArray(), shape->m_Parameters.GetArray());
}
