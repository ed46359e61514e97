// Scene graphs in binary and XML object archives: a small graph and the whole catalogue written
// and read back field by field, shared objects kept shared, run-time fields not carried, data of
// older class versions read with the newer fields at their defaults, and external references
// written without their targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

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
#include "XS/XCoord4fSet.h"
#include "XS/XDisplayList.h"
#include "XS/XExternalReference.h"
#include "XS/XIndexSet.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XSUnit.h"
#include "XS/XSceneFunc.h"
#include "XS/XSpriteSet.h"
#include "XSSampleGraphs.h"
#include "XSTestClasses.h"
#include "src/XCtr/TapeStreams.h"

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
  // 2 x 2 pixels of 4 bytes take 16 bytes. The pattern runs 0, 17, 34 and so on up to 15 * 17 =
  // 255, so each byte differs and the last one still fits.
  uint8_t* pixels = image->m_Data.Edit(16);
  for (uint8_t i = 0; i < 16; ++i) pixels[i] = static_cast<uint8_t>(i * 17);
  // One level only: a row is 2 pixels of 4 bytes, hence a stride of 8, and the level starts at
  // byte 0.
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
  // The append order is part of what the tests check: blend mode at index 0, depth write at index
  // 1.
  ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), blend);
  ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), depth);

  auto coords = Make<XCoord3fSet>();
  // Seven points, the sum of the strip lengths 4 and 3 set below. They zigzag along x: (0,0),
  // (1,1), (2,0), up to (6,0).
  XCoord3f* c = coords->m_Coord.Edit(7);
  for (int i = 0; i < 7; ++i) c[i] = {static_cast<float>(i), static_cast<float>(i % 2), 0.0f};
  auto uvs = Make<XTexCoord2fSet>();
  XCoord2f* t = uvs->m_TexCoord.Edit(7);
  for (int i = 0; i < 7; ++i) t[i] = {i * 0.5f, (i % 2) * 1.0f};
  auto colour = Make<XConstColorSet>();
  const XColor4f grey{0.5f, 0.5f, 0.5f, 1.0f};
  colour->SetColor(&grey);
  auto strips = Make<XTriangleStripSet>();
  // The primitive count is the number of strips, so it has to agree with the size of the length
  // array.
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
  // Centre and radius enclose the points: x runs from 0 to 6 and y from 0 to 1, so the farthest
  // corner is about 3.04 from the centre, just inside 3.1.
  const XBoundSphere bounds{3.0f, 0.5f, 0.0f, 3.1f};
  shape->SetBounds(&bounds);
  // A single chunk gives the parameter array a count of 1, which tells a carried array from an
  // empty default.
  ZelAppendMFCtr(shape, XSFieldOffset(shape, &shape->m_Parameters), Make<XParameterChunk>());
  return shape;
}

// A root group with a transform as its core and two shapes as children. The shapes hold the same
// shader and geometry, so a reader that made a new object for each reference would be noticed.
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
  // The geometry is shared too. Sort key, flags, bounds and parameters are left as made, so the
  // graph also covers a shape that is mostly defaults.
  second->SetName(XString("Second"));
  second->SetShader(first->GetShader());
  second->SetGeometry(first->GetGeometry());
  ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), second);
  return group;
}

}  // namespace

// A reference field holds only objects of its class, whatever the archive names: an image whose
// palette is the image itself (a damaged archive kept from the fuzz target) reads without it,
// and nothing it made stays alive once it is let go of.
TEST(XSArchive, AReferenceToAnObjectOfAnotherClassIsRefused) {
  std::ifstream in(std::string(VUNKS_FUZZ_CORPUS) + "/Image/Image-instance-count.bin", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A corpus file that cannot be opened gives no bytes, and the test stops here instead of
  // reporting a misleading load error.
  ASSERT_FALSE(bytes.empty());
  // Images alive before the load are the baseline, so the final check does not depend on what else
  // holds an XImage.
  const uint32_t before = XImage::StaticClass()->GetInstanceCount();
  {
    // The inner block lets go of the root before the instances are counted again. An image that
    // held itself as its palette would keep its own count above zero and show up as one extra
    // instance.
    ZelResult r = ZEL_OK;
    ZelPtr<IXSerializable> root = LoadArchive(bytes, &r, XImage::StaticClass());
    ASSERT_TRUE(root);
    EXPECT_EQ(r, ZEL_OK);
    // The refusal costs only the one field: the load as a whole still answers ZEL_OK and the image
    // is there.
    EXPECT_EQ(static_cast<XImage*>(root.Get())->GetPalette(), nullptr);
  }
  EXPECT_EQ(XImage::StaticClass()->GetInstanceCount(), before);
}

TEST(XSArchive, SmallGraphReadsBackEqualFieldByField) {
  auto graph = MakeGraph();
  const std::vector<uint8_t> bytes = WriteArchive(graph);
  // Starts as a failure, so a reader that never set the result could not pass.
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(bytes, &r));
  // ReadArchive hands over a reference of its own and the ZelPtr adds a second one; this drops the
  // first, leaving the pointer as the owner. A failed read gives null and has nothing to drop.
  if (read) read->Release();  // the held pointer keeps it
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  // Were the original handed back, the comparison below would be of a graph with itself and could
  // find nothing.
  EXPECT_NE(read.Get(), static_cast<XContainer*>(graph.Get()));
  EXPECT_THAT(Differences(graph, read), IsEmpty());

  auto* group = static_cast<XGroup*>(read.Get());
  // The static casts check nothing at run time, so the exact class is asserted before any member
  // is used.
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
  // Byte 15 was written as 15 * 17 = 255, so the pixel data arrived to its end.
  EXPECT_EQ(map->GetTexture()->m_Data[15], 255);
  ASSERT_EQ(shader->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(shader->m_Attributes[0]->GetClass(), XBlendModeGL::StaticClass());
  EXPECT_EQ(shader->m_Attributes[1]->GetClass(), XZBufferWriteEnable::StaticClass());
  auto* strips = static_cast<XTriangleStripSet*>(first->GetGeometry());
  ASSERT_EQ(strips->m_StripLength.GetCount(), 2u);
  EXPECT_EQ(strips->m_StripLength[1], 3u);
  // Point 6 is the last of the seven and has x = 6.
  EXPECT_FLOAT_EQ(static_cast<XCoord3fSet*>(strips->GetCoordSet())->m_Coord[6].x, 6.0f);
}

TEST(XSArchive, RunTimeFieldsAreNotCarried) {
  auto map = Make<XOglTextureMap>();
  // The handle belongs to the running graphics context and must come back as 0. The texture
  // coordinate index is the control: its 1 has to survive, which shows that the map's data was
  // really read.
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
  // This class writes the fields of a version-1 shape. The sort key and the parameter chunk are
  // set all the same, so that finding 0 and an empty array after the read proves the defaults were
  // used and not that the source was empty.
  auto old = Make<XShapeVersion1>();
  old->SetName(XString("Old"));
  old->SetFlags(4);
  old->SetSortKey(9);  // not in a version-1 shape's data
  ZelAppendMFCtr(old, XSFieldOffset(old, &old->m_Parameters), Make<XParameterChunk>());
  std::vector<uint8_t> bytes = WriteArchive(old);
  // Relabels the class in the archive bytes as XShape at version 1. Without this the reader would
  // look up the old class by its own id and never meet version-1 data for an XShape.
  RetypeClass(bytes, CLSID_XShapeVersion1, CLSID_XShape, "XShape", 1);
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(bytes, &r));
  if (read) read->Release();
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_EQ(read->GetClass(), XShape::StaticClass());
  auto* shape = static_cast<XShape*>(read.Get());
  // Name and flags belong to version 1, so they must still arrive.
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
  // Compares the storage pointers, not the contents: the clone uses the same array and has not
  // copied it.
  EXPECT_EQ(clone->m_Parameters.GetArray(), shape->m_Parameters.GetArray());
}

namespace {

// The containers of class exactly T among all.
template <class T>
std::vector<T*> OfClass(const std::vector<XContainer*>& all) {
  // The class pointers are compared for identity, so objects of derived classes are left out and
  // the counts below are per exact class. The returned pointers are borrowed and hold nothing
  // alive.
  std::vector<T*> out;
  for (XContainer* c : all)
    if (c->GetClass() == T::StaticClass()) out.push_back(static_cast<T*>(c));
  return out;
}

// Returns a borrowed pointer. GetGraph gives out a counted reference, which is dropped at once, so
// the result is good only while the set lives. It is null if the set stores nothing into it.
IXSerializable* GraphAt(XGraphSet* set, uint32_t index) {
  IXSerializable* graph = nullptr;
  set->GetGraph(index, nullptr, &graph, nullptr);
  if (graph) graph->Release();  // the set keeps it alive
  return graph;
}

// The classes the tree held before the catalogue was completed; the catalogue graph need not
// use them.
const char* const kEarlierClasses[] = {
    "XNode",       "XInteriorNode", "XGroup",         "XCore",        "XParameterChunk",  "XShape",
    "XMatrix",     "XTransform",    "XGeometry",      "XGeoSet",      "XTriangleStripSet", "XVertexDataSet",
    "XCoordSet",   "XNormalSet",    "XColorSet",      "XTexCoordSet", "XCoord3fSet",      "XTexCoord2fSet",
    "XConstColorSet", "XWeightSet", "XPalette",       "XImage",       "XShader",          "XSimpleShader",
    "XAttribute",  "XBlendModeGL",  "XZBufferWriteEnable", "XTextureGen", "XTextureStage", "XTextureMap",
    "XOglTextureMap"};

}  // namespace

TEST(XSArchive, TheWholeCatalogueReadsBackEqualFromBothArchiveForms) {
  const Catalogue c = MakeCatalogue();
  const std::vector<XContainer*> original = ReachableContainers(c.set);
  // The set itself is not a container and so is not among the reachable ones; it is added by hand.
  std::set<ZelClass*> used{XGraphSet::StaticClass()};
  for (XContainer* x : original) used.insert(x->GetClass());
  for (ZelClass* cls : XSClasses()) {
    const bool earlier = std::any_of(std::begin(kEarlierClasses), std::end(kEarlierClasses),
                                     [cls](const char* n) { return std::strcmp(n, cls->GetName()) == 0; });
    // Actions, the camera and the scene object are never archived.
    const bool archived = cls == XGraphSet::StaticClass() || cls->IsKindOf(XContainer::StaticClass());
    // A container class added to XSClasses() fails here until MakeCatalogue uses it, which keeps
    // the round trip below covering new classes. Only the names in kEarlierClasses are excused.
    if (!earlier && archived) {
      EXPECT_TRUE(used.count(cls)) << cls->GetName() << " is missing from the catalogue";
    }
  }

  // Both forms write the same catalogue and read it back as a held root, so one set of checks
  // serves binary and XML.
  struct Form {
    const char* name;
    std::function<ZelPtr<IXSerializable>(ZelResult*)> roundTrip;
  } forms[] = {
      {"binary", [&](ZelResult* r) { return LoadArchive(WriteArchive(c.set), r, XGraphSet::StaticClass()); }},
      {"XML", [&](ZelResult* r) { return LoadXml(WriteXml(c.set), r, XGraphSet::StaticClass()); }},
  };
  for (const Form& form : forms) {
    // Adds the form's name to any failure message from this pass.
    SCOPED_TRACE(form.name);
    ZelResult r = ZEL_E_FAIL;
    ZelPtr<IXSerializable> root = form.roundTrip(&r);
    ASSERT_EQ(r, ZEL_OK);
    XGraphSet* set = AsGraphSet(root);
    ASSERT_NE(set, nullptr);
    EXPECT_THAT(SetDifferences(c.set, set), IsEmpty());

    // Every object was read once: shared ones are shared again, and nothing is duplicated.
    const std::vector<XContainer*> read = ReachableContainers(set);
    // A shared object read twice would match field by field but raise this count.
    EXPECT_EQ(read.size(), original.size());
    // Graph 0 is the scene and graph 2 is the group that the scene's first two children both hold.
    // The pointers must be equal across separate graphs of the set, not just within one.
    auto* scene = static_cast<XGroup*>(AsContainer(GraphAt(set, 0)));
    auto* shared = AsContainer(GraphAt(set, 2));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(shared, nullptr);
    auto* placed = static_cast<XGroup*>(scene->m_Children[0]);
    auto* again = static_cast<XGroup*>(scene->m_Children[1]);
    EXPECT_EQ(placed->m_Children[0], shared);
    EXPECT_EQ(again->m_Children[0], shared);
    EXPECT_EQ(OfClass<XTexFont>(read).size(), 1u);
    EXPECT_EQ(OfClass<XTexCoord3fSet>(read).size(), 1u);
    auto bones = OfClass<XBone>(read);
    // The hip, its two children and one grandchild under the first child make 1 + 2 + 1 = 4.
    ASSERT_EQ(bones.size(), 4u);
    auto skins = OfClass<XSkin>(read);
    ASSERT_EQ(skins.size(), 1u);
    auto* hip = static_cast<XBone*>(skins[0]->GetSkeleton());
    ASSERT_NE(hip, nullptr);
    ASSERT_EQ(hip->m_Children.GetCount(), 2u);
    EXPECT_EQ(static_cast<XBone*>(hip->m_Children[0])->m_Children.GetCount(), 1u) << "a tree of bones";

    for (XContainer* x : read) EXPECT_TRUE(x->IsChanged()) << x->GetClass()->GetName() << " read without the mark";

    // Run-time fields come back at their defaults.
    EXPECT_EQ(OfClass<XCoord4fSet>(read).size(), 1u);
    // The counts come before the loops because a loop over an empty list would check nothing and
    // pass.
    EXPECT_EQ(OfClass<XIndexSet>(read).size(), 1u);
    EXPECT_EQ(OfClass<XSpriteSet>(read).size(), 1u);
    EXPECT_EQ(OfClass<XPlaneAlignedSpriteSet>(read).size(), 1u);
    EXPECT_EQ(OfClass<XDisplayList>(read).size(), 1u);
    EXPECT_EQ(OfClass<XSceneFunc>(read).size(), 1u);
    for (XCoord4fSet* s : OfClass<XCoord4fSet>(read)) EXPECT_EQ(s->m_Skinned.GetCount(), 0u);
    for (XIndexSet* s : OfClass<XIndexSet>(read)) EXPECT_EQ(s->GetIndexAPIHandle(), 0u);
    for (XSpriteSet* s : OfClass<XSpriteSet>(read)) {
      EXPECT_EQ(s->GetCurrentVBStride(), 0u);
      EXPECT_EQ(s->GetIndexAPIHandle(), 0u);
      EXPECT_EQ(s->GetCurrentMaxSpriteCount(), 0u);
      EXPECT_EQ(s->GetRenderHints(), 0u);
      // The exception among these fields: its default is 1, not 0.
      EXPECT_EQ(s->m_ChangedMark, 1u);
    }
    for (XPlaneAlignedSpriteSet* s : OfClass<XPlaneAlignedSpriteSet>(read)) {
      EXPECT_FLOAT_EQ(s->GetPlaneXAxis()->x, 0.0f);
      EXPECT_FLOAT_EQ(s->GetPlaneYAxis()->z, 0.0f);
    }
    for (XDisplayList* d : OfClass<XDisplayList>(read)) EXPECT_EQ(d->m_Children.GetCount(), 0u);
    // A function's address means nothing outside the process that wrote it, so it comes back null.
    for (XSceneFunc* f : OfClass<XSceneFunc>(read)) EXPECT_EQ(f->GetFunction(), nullptr);
  }
}

TEST(XSArchive, AMultiPageSpriteSetOfClassVersion1ReadsTheVersion2FieldsAtTheirDefaults) {
  auto old = Make<XMultiPageSpriteSetVersion1>();
  // The first value has two different non-zero bytes, so a swap of byte order would read as 0x0201
  // and be caught.
  uint16_t* frames = old->m_FrameNumber.Edit(2);
  frames[0] = 0x0102;
  frames[1] = 0x0003;
  old->SetRenderHints(1);
  // Not in a version-1 set's data.
  old->SetGradientSettings(kGradientTop);
  const XColor4ub colour{1, 2, 3, 4};
  old->SetTopColor(&colour);
  old->SetBottomColor(&colour);
  old->SetFirstGradientCharacter(5);
  old->SetWidthCutOff(0.5f);
  old->SetHeightCutOff(0.5f);
  std::vector<uint8_t> bytes = WriteArchive(old);
  // As with the old shape, the bytes are relabelled so that the current class is asked to read
  // version-1 data.
  RetypeClass(bytes, CLSID_XMultiPageSpriteSetVersion1, CLSID_XMultiPageSpriteSet, "XMultiPageSpriteSet", 1);
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<IXSerializable> read = LoadArchive(bytes, &r);
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_EQ(read->GetClass(), XMultiPageSpriteSet::StaticClass());
  auto* set = static_cast<XMultiPageSpriteSet*>(AsContainer(read));
  ASSERT_EQ(set->m_FrameNumber.GetCount(), 2u);
  EXPECT_EQ(set->m_FrameNumber[0], 0x0102u);
  // The hints are carried in this class, whereas the catalogue test expects a plain XSpriteSet to
  // lose them.
  EXPECT_EQ(set->GetRenderHints(), 1u);
  EXPECT_EQ(set->GetGradientSettings(), kGradientNone);
  // The source colour has no zero component, so one zero channel is enough to show that the
  // default stands.
  EXPECT_EQ(set->GetTopColor()->a, 0u);
  EXPECT_EQ(set->GetBottomColor()->r, 0u);
  EXPECT_EQ(set->GetFirstGradientCharacter(), 0u);
  EXPECT_EQ(set->GetWidthCutOff(), 0.0f);
  EXPECT_EQ(set->GetHeightCutOff(), 0.0f);
}

TEST(XSArchive, AnExternalReferenceIsWrittenWithoutItsTargetAndKeepsIt) {
  auto reference = Make<XExternalReference>();
  reference->SetResourceName(XString("Meshes/Tree"));
  auto target = Make<XNode>();
  // The reference now shares ownership of the target, which brings its count to 2.
  reference->SetResolvedTarget(target);

  // The tape keeps each written item by name, so a single field can be examined without decoding
  // an archive.
  CtrTest::TapeOutputStream tape;
  ASSERT_EQ(reference->Write(&tape), ZEL_OK);
  const auto written = std::find_if(tape.tape.begin(), tape.tape.end(),
                                    [](const CtrTest::TapeItem& i) { return i.name == "ResolvedTarget"; });
  // Stops the test before the end iterator could be dereferenced below.
  ASSERT_NE(written, tape.tape.end());
  EXPECT_EQ(written->object.Get(), nullptr) << "the archive carries an empty target";
  // Leaving the target out is a matter for the stream only; after the write the object must hold
  // it as before.
  EXPECT_EQ(reference->GetResolvedTarget(), target.Get());

  // Also when the stream refuses the write.
  for (int failFrom : {0, 1, 3}) {
    // A new stream for each starting point, so the target has to survive an immediate refusal as
    // well as one partway through the fields.
    CtrTest::TapeOutputStream refusing;
    refusing.failFrom = failFrom;
    EXPECT_LT(reference->Write(&refusing), 0) << failFrom;
    EXPECT_EQ(reference->GetResolvedTarget(), target.Get()) << failFrom;
    // One count for the local pointer and one for the reference. A 1 would mean the target was
    // dropped on the failure path, a 3 that an extra reference was left behind.
    EXPECT_EQ(target->GetRefCount(), 2u) << failFrom;
  }

  // Counted while the original target is alive, so an equal count after the load means the reader
  // made no second XNode.
  const uint32_t nodes = XNode::StaticClass()->GetInstanceCount();
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<IXSerializable> read = LoadArchive(WriteArchive(reference), &r);
  ASSERT_EQ(r, ZEL_OK);
  auto* copy = static_cast<XExternalReference*>(AsContainer(read));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetResourceName(), XString("Meshes/Tree"));
  EXPECT_EQ(copy->GetResolvedTarget(), nullptr);
  EXPECT_EQ(XNode::StaticClass()->GetInstanceCount(), nodes) << "the target is not in the archive";
  // The full archive write, like the tape, leaves the source object with its target.
  EXPECT_EQ(reference->GetResolvedTarget(), target.Get());
}
