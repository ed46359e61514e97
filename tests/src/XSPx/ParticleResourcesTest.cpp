// The particle custom resources: the atlas material each builder makes from its source bitmap,
// the shape and group it becomes, the refusal without a bitmap, and the entities drawn on it.
#include <gtest/gtest.h>

#include "EmitterTestSupport.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XCullSortAction.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XS/XResourceManager.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

using namespace XSPxTest;

namespace {

// Builds atlas materials from one 64 x 64 bitmap, compares the scene graph, attributes and cell
// tables they get with expected values, and then runs entities that draw on one. Before each test
// the fixture brings up a resource manager, then loads the string tables, the image and the bitmap
// bundle, and it takes them down again afterwards. A test makes a prepared custom descriptor,
// hands it to a builder, and digs the shape out of the template the builder set. The last test
// also loads its descriptor as a bundle, so that the service can find it by name.
const ZelSettingPair kPools[] = {
    {"GRM.MaxBitmaps", "16"}, {"GRM.MaxMeshes", "16"}, {"GRM.MaxCustom", "16"},
    {"GRM.MaxSpriteSets", "16"}, {"GRM.MaxText", "16"}, {"GRM.MaxNulls", "16"},
    {nullptr, nullptr},
};

// A resource manager of its own, with the bitmap "Sparks" over a 64 x 64 image and the string
// tables' custom data naming it (entry 0) and a bitmap nobody has (entry 1).
class ParticleResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings table is shared by the whole process, so the small pools replace it only while
    // the manager is made. The saved table goes back before the first assertion, which could
    // otherwise leave this function with kPools still in force.
    const ZelSettingPair* saved = ZelGetSettingsTable();
    ZelSetSettingsTable(kPools);
    grm = XrmTest::Grm();
    ZelSetSettingsTable(saved);
    ASSERT_TRUE(grm);
    ZelIUnknown* made = ZelCreateInstance(CLSID_XCullSortAction);
    ASSERT_NE(made, nullptr);
    cullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(made));
    ASSERT_EQ(grm->Initialize(cullSort.Get()), ZEL_OK);
    XrmTest::StringTables tables;
    tables.custom = {"Sparks", "Nowhere"};
    ASSERT_EQ(XrmTest::LoadStringTables(tables), ZEL_OK);
    image = XrmTest::MakeImage("Sparks", 64, 64);
    ASSERT_EQ(XResourceManager::GetService()->AddImage("Sparks", image.Get()), ZEL_OK);
    ZelPtr<XBitmapDescriptor> bitmap = XrmTest::MakeDescriptor<XBitmapDescriptor>("Sparks");
    bitmap->SetSpriteShader(XrmTest::MakeFont(image.Get(), 1).Get());
    bitmap->SetImageSize(64, 64);
    bitmap->SetFrameGrid(1, 1, 64, 64, 1);
    ASSERT_EQ(XrmTest::LoadBundle("Bitmaps", {bitmap.Get()}), ZEL_OK);
  }
  void TearDown() override {
    // Only the entity test loads "Particles"; it goes before "Bitmaps" because its resources were
    // built from the bitmap there.
    GrmUnloadBundle("Particles");
    GrmUnloadBundle("Bitmaps");
    XResourceManager::GetService()->Purge(true);
    grm->Shutdown();
    // The fixture's own reference must go first, since the call below releases the service only if
    // it is unused.
    grm.Reset();
    Zelmo::GetInstance()->ReleaseServiceIfUnused(CLSID_XGraphicalResourceManager);
  }
  // A custom descriptor whose source is custom-data entry source.
  static ZelPtr<XCustomDescriptor> Custom(const char* name, int32_t source = 0) {
    ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>(name);
    d->SetCustomDataIndex(source);
    d->Prepare();
    return d;
  }
  // Gives the only child of the group as a shape. A graph that is no group, a group with no child
  // or several, and a child of another class all give null, so one null check covers every wrong
  // structure.
  static XShape* ShapeOf(XContainer* graph) {
    auto* group = XSCast<XGroup>(graph);
    return group && group->m_Children.GetCount() == 1 ? XSCast<XShape>(group->m_Children[0]) : nullptr;
  }
  // The image of an instance of the source bitmap.
  static XImage* SourceImage() {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance("Sparks", &made, 255, 0) < 0) return nullptr;
    ZelPtr<IXResourceInstance> held;
    // Attach takes over the reference GrmCreateInstance handed out, so the instance is let go on
    // return. The image comes back as a plain pointer without a reference, which is enough for
    // comparing identities.
    held.Attach(made);
    return static_cast<XBitmapInstance*>(made)->GetImage();
  }
  // Gives the first attribute of class T in the font's list, or null if there is none.
  template <class T>
  static T* Attribute(XTexFont* font) {
    for (uint32_t i = 0; i < font->m_Attributes.GetCount(); ++i)
      if (T* a = XSCast<T>(font->m_Attributes[i])) return a;
    return nullptr;
  }

  ZelPtr<XGraphicalResourceManager> grm;
  // The manager is given a plain pointer to this action, so the fixture holds it until after
  // Shutdown.
  ZelPtr<XCullSortAction> cullSort;
  ZelPtr<XImage> image;
};

// All builders get a fresh descriptor with the same source bitmap, so the cases differ only in the
// grid and the blending.
TEST_F(ParticleResources, EachBuilderMakesItsAtlasAndBlending) {
  using Builder = ZelResult (*)(IXBaseResourceDescriptor*);
  const struct {
    Builder build;
    // Cells along one side of the atlas: 4 gives 4 * 4 = 16 cells, each a quarter of the texture
    // wide and high.
    uint32_t n;
    bool additive;
  } cases[] = {
      {&ParticleService::Create1x1CustomResource, 1, false}, {&ParticleService::Create1x1AdditiveCustomResource, 1, true},
      {&ParticleService::Create2x2CustomResource, 2, false}, {&ParticleService::Create2x2AdditiveCustomResource, 2, true},
      {&ParticleService::Create4x4CustomResource, 4, false}, {&ParticleService::Create4x4AdditiveCustomResource, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << (c.additive ? " additive" : ""));
    ZelPtr<XCustomDescriptor> d = Custom("Atlas");
    ASSERT_EQ(c.build(d), ZEL_OK);
    XShape* shape = ShapeOf(d->GetTemplate());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetFlags(), 2u);
    // The template carries a huge sphere around the origin; an entity's shape gets the emitter's
    // own radius instead, 40 in the last test.
    EXPECT_EQ(shape->GetBounds()->Radius, 1000000000.0f);
    EXPECT_EQ(shape->GetBounds()->x, 0.0f);
    EXPECT_EQ(shape->GetBoundMode(), kUpdateModeStatic);
    auto* font = XSCast<XTexFont>(shape->GetShader());
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->m_TextureStages.GetCount(), 1u);
    auto* map = XSCast<XOglTextureMap>(font->m_TextureStages[0]);
    ASSERT_NE(map, nullptr);
    // The map must use the very image object of the source bitmap, not a copy of it.
    EXPECT_EQ(map->GetTexture(), SourceImage());
    EXPECT_TRUE(map->GetEnable());
    EXPECT_EQ(map->GetBlend(), kOglBlendModulate);
    ASSERT_NE(Attribute<XBlendModeGL>(font), nullptr);
    EXPECT_EQ(Attribute<XBlendModeGL>(font)->GetSourceFactor(), kBlendFactorSrcAlpha);
    // With alpha 0.25, a source of 0.8 over 0.4 blends to 0.2 + 0.75 * 0.4 = 0.5, and additively
    // to 0.2 + 0.4 = 0.6.
    EXPECT_EQ(Attribute<XBlendModeGL>(font)->GetDestFactor(), c.additive ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
    ASSERT_NE(Attribute<XCullFace>(font), nullptr);
    EXPECT_EQ(Attribute<XCullFace>(font)->GetCullMode(), kCullModeOff);
    // Depth is tested but not written: nearer solid geometry hides the particles, while they do
    // not cut holes into each other.
    ASSERT_NE(Attribute<XZBufferWriteEnable>(font), nullptr);
    EXPECT_FALSE(Attribute<XZBufferWriteEnable>(font)->GetEnable());
    ASSERT_NE(Attribute<XDepthTest>(font), nullptr);
    EXPECT_TRUE(Attribute<XDepthTest>(font)->GetEnable());
    ASSERT_EQ(font->m_CharCoords.GetCount(), c.n * c.n);
    ASSERT_EQ(font->m_CharSizes.GetCount(), c.n * c.n);
    for (uint32_t k = 0; k < c.n * c.n; ++k) {
      EXPECT_FLOAT_EQ(font->m_CharSizes[k].x, 1.0f / static_cast<float>(c.n)) << k;
      EXPECT_FLOAT_EQ(font->m_CharSizes[k].y, 1.0f / static_cast<float>(c.n)) << k;
    }
    // Cell 0 is the top-left one.
    EXPECT_FLOAT_EQ(font->m_CharCoords[0].x, 0.0f);
    // An origin is the lower left corner of its cell and y grows upwards, so the top row starts at
    // 1 - 1/n: 0.5 for n = 2, 0.75 for n = 4.
    EXPECT_FLOAT_EQ(font->m_CharCoords[0].y, 1.0f - 1.0f / static_cast<float>(c.n));
  }
}

TEST_F(ParticleResources, TheTwoByTwoAtlasCells) {
  ZelPtr<XCustomDescriptor> d = Custom("Smoke");
  ASSERT_EQ(ParticleService::Create2x2CustomResource(d), ZEL_OK);
  auto* font = XSCast<XTexFont>(ShapeOf(d->GetTemplate())->GetShader());
  // Cells run left to right and then down: cell k starts at x = (k % 2) * 0.5 and y = 0.5 - (k /
  // 2) * 0.5, so cell 3 is at (0.5, 0). Halves are exact in a float, which allows the plain
  // comparison.
  const float origins[4][2] = {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}};
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(font->m_CharCoords[k].x, origins[k][0]) << k;
    EXPECT_EQ(font->m_CharCoords[k].y, origins[k][1]) << k;
    EXPECT_EQ(font->m_CharSizes[k].x, 0.5f) << k;
    EXPECT_EQ(font->m_CharSizes[k].y, 0.5f) << k;
  }
}

TEST_F(ParticleResources, OneOptimiserServesTheWholeRun) {
  ZelPtr<XCustomDescriptor> first = Custom("First");
  ASSERT_EQ(ParticleService::Create1x1CustomResource(first), ZEL_OK);
  // The count covers the whole process, so it serves as a baseline after the first build rather
  // than being compared with a fixed number.
  const uint32_t optimisers = XOptimizeAttributesAction::StaticClass()->GetInstanceCount();
  EXPECT_GE(optimisers, 1u);
  for (int i = 0; i < 3; ++i) {
    ZelPtr<XCustomDescriptor> d = Custom("More");
    ASSERT_EQ(ParticleService::Create4x4AdditiveCustomResource(d), ZEL_OK);
  }
  EXPECT_EQ(XOptimizeAttributesAction::StaticClass()->GetInstanceCount(), optimisers);
}

TEST_F(ParticleResources, WithoutABitmapTheBuilderRefusesAndSetsNothing) {
  // Entry 1 names a missing bitmap, 7 lies past the two entries, and -1 is before the first.
  for (int32_t source : {1, 7, -1}) {
    SCOPED_TRACE(source);
    ZelPtr<XCustomDescriptor> d = Custom("Broken", source);
    // What the refusal prints is captured and dropped, to keep it out of the test's output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ParticleService::Create2x2AdditiveCustomResource(d), ZEL_E_FAIL);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(d->GetTemplate(), nullptr);
  }
  // Not a custom descriptor at all.
  ZelPtr<XBitmapDescriptor> bitmap = XrmTest::MakeDescriptor<XBitmapDescriptor>("Plain");
  EXPECT_EQ(ParticleService::Create1x1CustomResource(bitmap.Get()), ZEL_E_FAIL);
}

TEST_F(ParticleResources, EntitiesPlugTheirParticleSetsIntoShapesOfTheirOwnAndTheBoundsFollow) {
  ZelPtr<XCustomDescriptor> d = Custom("Glow");
  ASSERT_EQ(ParticleService::Create1x1AdditiveCustomResource(d), ZEL_OK);
  // Loading the descriptor as a bundle is what lets the emitters below refer to it by the name
  // "Glow".
  ASSERT_EQ(XrmTest::LoadDescriptors("Particles", {d.Get()}), ZEL_OK);
  ParticleService service;
  ZelPtr<XBasicEmitter> t = MakeEmitter<XBasicEmitter>(10, 50.0f);
  t->SetGraphicalResource(XString("Glow"));
  t->SetEmitterUsesWorldSpace(true);
  t->SetBoundsSphereRadius(40.0f);
  ZelPtr<XEmitterEntity> a, b;
  a.Attach(service.CreateEmitter(t, 255));
  b.Attach(service.CreateEmitter(t, 255));
  ASSERT_TRUE(a->HasDrawingInstance());
  ASSERT_NE(a->GetShape(), nullptr);
  ASSERT_NE(b->GetShape(), nullptr);
  EXPECT_NE(a->GetShape(), b->GetShape()) << "each instance draws its own particles";
  EXPECT_EQ(a->GetShape()->GetShader(), b->GetShape()->GetShader()) << "with the one material";
  EXPECT_EQ(a->GetShape()->GetGeometry(), a->GetEmitter()->GetParticleSet());
  EXPECT_EQ(a->GetShape()->GetBounds()->Radius, 40.0f);
  a->SetPosition(XVector3{5.0f, 6.0f, 7.0f});
  service.AdvanceClock(20);
  const XBoundSphere* bounds = a->GetShape()->GetBounds();
  EXPECT_EQ(bounds->x, 5.0f);
  EXPECT_EQ(bounds->y, 6.0f);
  EXPECT_EQ(bounds->z, 7.0f);
  EXPECT_EQ(bounds->Radius, 40.0f);
  // The second entity was never moved, so its bounds show that the spheres are not shared although
  // the material is.
  EXPECT_EQ(b->GetShape()->GetBounds()->x, 0.0f);

  // In local space the position goes to the drawing instance and the particles move with it.
  t->SetEmitterUsesWorldSpace(false);
  ZelPtr<XEmitterEntity> local;
  local.Attach(service.CreateEmitter(t, 255));
  local->SetPosition(XVector3{1.0f, 2.0f, 3.0f});
  EXPECT_EQ(local->GetDrawingInstance()->GetPosition()->y, 2.0f);
  // The emitter's own matrix must stay at the origin, or the offset would count twice: once in the
  // particles and once in the instance.
  EXPECT_EQ(local->GetEmitter()->GetEmitterXForm()->m42, 0.0f);

  // An unknown resource: the entity simulates without drawing.
  t->SetGraphicalResource(XString("NoSuchResource"));
  ZelPtr<XEmitterEntity> blind;
  blind.Attach(service.CreateEmitter(t, 255));
  EXPECT_FALSE(blind->HasDrawingInstance());
  service.AdvanceClock(100);
  // At 50 births a second, 100 ms bear about 5 particles, below the maximum of 10.
  EXPECT_GT(blind->GetParticleCount(), 0u);
  service.StopAllEmitters();
  // This update finishes the stopped entities while the service still exists. The holders were
  // declared after the service, so they are destroyed before it.
  service.Update(service.GetClock());
}

}  // namespace
