// The particle service's custom resources (the atlas material, the group with one shape) and
// the emitter entities drawn with them.
#include <gtest/gtest.h>

#include "ParticleFixture.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XParticleSet.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XEmitterEntity.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "XrmFixture.h"
#include "XrmTemplates.h"

namespace ParticleTest {
namespace {

using XrmTest::MakeDescriptor;

class ParticleResourcesTest : public XrmTest::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    image = XrmTest::MakeImage("Glow", 64, 64);
    ASSERT_EQ(XResourceManager::GetService()->AddImage("Glow", image.Get()), ZEL_OK);
    XrmTest::StringTables tables;
    tables.callbacks = {"Atlas2x2", "Atlas2x2Additive", "Atlas4x4"};
    tables.custom = {"GlowBitmap", "Nowhere"};
    ASSERT_EQ(XrmTest::LoadStringTables(tables), ZEL_OK);
    ASSERT_EQ(grm->SetCallbackFunction("Atlas2x2", &ParticleService::Create2x2CustomResource), ZEL_OK);
    ASSERT_EQ(grm->SetCallbackFunction("Atlas2x2Additive", &ParticleService::Create2x2AdditiveCustomResource), ZEL_OK);
    ASSERT_EQ(grm->SetCallbackFunction("Atlas4x4", &ParticleService::Create4x4CustomResource), ZEL_OK);
    ZelPtr<XBitmapDescriptor> bitmap = MakeDescriptor<XBitmapDescriptor>("GlowBitmap");
    bitmap->SetSpriteShader(XrmTest::MakeFont(image.Get(), 1).Get());
    bitmap->SetImageSize(64, 64);
    bitmap->SetFrameGrid(1, 1, 64, 64, 1);
    ZelPtr<XCustomDescriptor> normal = Custom("Smoke", 0, 0), additive = Custom("SmokeAdd", 1, 0),
                              big = Custom("Debris", 2, 0), missing = Custom("Missing", 0, 1);
    ASSERT_EQ(XrmTest::LoadBundle("Particles", {bitmap.Get(), normal.Get(), additive.Get(), big.Get(), missing.Get()}),
              ZEL_OK);
  }
  void TearDown() override {
    XResourceManager::GetService()->Purge(true);
    ManagerTest::TearDown();
  }
  static ZelPtr<XCustomDescriptor> Custom(const char* name, int32_t builder, int32_t source) {
    ZelPtr<XCustomDescriptor> d = MakeDescriptor<XCustomDescriptor>(name);
    d->SetInitCallbackIndex(builder);
    d->SetCustomDataIndex(source);
    return d;
  }
  XCustomDescriptor* Find(const char* name) { return static_cast<XCustomDescriptor*>(grm->FindDescriptor(name)); }
  // The one shape of a particle resource's template.
  XShape* ShapeOf(const char* name) {
    XGroup* group = XSCast<XGroup>(Find(name)->GetTemplate());
    if (!group || group->m_Children.GetCount() != 1) return nullptr;
    return XSCast<XShape>(group->m_Children[0]);
  }
  // The image the source bitmap's instances show.
  XImage* BitmapImage() {
    IXResourceInstance* made = nullptr;
    if (grm->CreateInstance("GlowBitmap", &made, 255, 0) < 0 || !made) return nullptr;
    ZelPtr<IXResourceInstance> held;
    held.Attach(made);
    return static_cast<XBitmapInstance*>(made)->GetImage();
  }
  template <class A>
  static A* Attribute(XTexFont* font) {
    const uint32_t i = font->FindAttribute(A::StaticClass());
    return i == 0xFFFFFFFF ? nullptr : XSCast<A>(font->m_Attributes[i]);
  }

  ZelPtr<XImage> image;
};

TEST_F(ParticleResourcesTest, TheAtlasIsCutRowByRowFromTheTopLeft) {
  XShape* shape = ShapeOf("Smoke");
  ASSERT_NE(shape, nullptr);
  XTexFont* font = XSCast<XTexFont>(shape->GetShader());
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->m_CharCoords.GetCount(), 4u);
  const float origins[4][2] = {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}};
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(font->m_CharCoords[k].x, origins[k][0]) << k;
    EXPECT_FLOAT_EQ(font->m_CharCoords[k].y, origins[k][1]) << k;
    EXPECT_FLOAT_EQ(font->m_CharSizes[k].x, 0.5f);
    EXPECT_FLOAT_EQ(font->m_CharSizes[k].y, 0.5f);
  }
  // 4 x 4: cell 5 is row 1, column 1.
  XTexFont* big = XSCast<XTexFont>(ShapeOf("Debris")->GetShader());
  ASSERT_EQ(big->m_CharCoords.GetCount(), 16u);
  EXPECT_FLOAT_EQ(big->m_CharCoords[5].x, 0.25f);
  EXPECT_FLOAT_EQ(big->m_CharCoords[5].y, 0.5f);
  EXPECT_FLOAT_EQ(big->m_CharSizes[15].x, 0.25f);
}

TEST_F(ParticleResourcesTest, TheMaterialAndTheShape) {
  struct Case {
    const char* resource;
    BlendFactor dest;
  };
  for (const Case c : {Case{"Smoke", kBlendFactorOneMinusSrcAlpha}, Case{"SmokeAdd", kBlendFactorOne}}) {
    SCOPED_TRACE(c.resource);
    XShape* shape = ShapeOf(c.resource);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetFlags(), 2u);
    EXPECT_EQ(shape->GetBoundMode(), kUpdateModeStatic);
    EXPECT_EQ(shape->GetBounds()->Radius, 1000000000.0f);
    XTexFont* font = XSCast<XTexFont>(shape->GetShader());
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->m_TextureStages.GetCount(), 1u);
    XOglTextureMap* map = XSCast<XOglTextureMap>(font->m_TextureStages[0]);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTexture(), BitmapImage());
    EXPECT_TRUE(map->GetEnable());
    EXPECT_EQ(map->GetBlend(), kOglBlendModulate);
    ASSERT_NE(Attribute<XBlendModeGL>(font), nullptr);
    EXPECT_EQ(Attribute<XBlendModeGL>(font)->GetSourceFactor(), kBlendFactorSrcAlpha);
    EXPECT_EQ(Attribute<XBlendModeGL>(font)->GetDestFactor(), c.dest);
    ASSERT_NE(Attribute<XCullFace>(font), nullptr);
    EXPECT_EQ(Attribute<XCullFace>(font)->GetCullMode(), kCullModeOff);
    ASSERT_NE(Attribute<XZBufferWriteEnable>(font), nullptr);
    EXPECT_FALSE(Attribute<XZBufferWriteEnable>(font)->GetEnable());
    ASSERT_NE(Attribute<XDepthTest>(font), nullptr);
    EXPECT_TRUE(Attribute<XDepthTest>(font)->GetEnable());
  }
  // One optimiser for every material of the run.
  XOptimizeAttributesAction* optimiser = ParticleService::GetAttributeOptimiser();
  ASSERT_NE(optimiser, nullptr);
  EXPECT_EQ(ParticleService::CreateCustomResource(Find("Smoke"), 1, false), ZEL_OK);
  EXPECT_EQ(ParticleService::GetAttributeOptimiser(), optimiser);
}

TEST_F(ParticleResourcesTest, ABitmapThatCannotBeMadeGivesAFailureAndNoTemplate) {
  XCustomDescriptor* missing = Find("Missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetTemplate(), nullptr);
  EXPECT_EQ(ParticleService::CreateCustomResource(missing, 2, false), static_cast<ZelResult>(0x80000008u));
  EXPECT_EQ(missing->GetTemplate(), nullptr);
  // A descriptor of another type is refused alike.
  EXPECT_EQ(ParticleService::Create2x2CustomResource(grm->FindDescriptor("GlowBitmap")), ZEL_E_FAIL);
}

TEST_F(ParticleResourcesTest, AnEntityDrawsItsOwnParticleSetAndMovesItsBoundsInWorldSpace) {
  ParticleService service;
  ZelPtr<XBasicEmitter> templ = Burst();
  templ->SetGraphicalResource(XString("Smoke"));
  templ->SetEmitterUsesWorldSpace(true);
  templ->SetBoundsSphereRadius(50.0f);
  ZelPtr<XEmitterEntity> a, b;
  a.Attach(service.CreateEmitter(templ.Get()));
  b.Attach(service.CreateEmitter(templ.Get()));
  XShape* shapeA = a->GetParticleShape();
  XShape* shapeB = b->GetParticleShape();
  ASSERT_NE(shapeA, nullptr);
  ASSERT_NE(shapeB, nullptr);
  EXPECT_NE(shapeA, shapeB);  // each instance its own shape, sharing the material
  EXPECT_EQ(shapeA->GetShader(), shapeB->GetShader());
  EXPECT_EQ(shapeA->GetGeometry(), static_cast<XGeometry*>(a->GetEmitter()->GetParticleSet()));
  EXPECT_EQ(shapeB->GetGeometry(), static_cast<XGeometry*>(b->GetEmitter()->GetParticleSet()));
  EXPECT_EQ(shapeA->GetBounds()->Radius, 50.0f);
  a->SetPosition(XVector3{10.0f, 20.0f, 3.0f});
  service.AdvanceClock(20);
  EXPECT_EQ(shapeA->GetBounds()->x, 10.0f);
  EXPECT_EQ(shapeA->GetBounds()->y, 20.0f);
  EXPECT_EQ(shapeA->GetBounds()->z, 3.0f);
  EXPECT_EQ(a->GetEmitter()->GetEmitterXForm()->m42, 20.0f);
  EXPECT_EQ(a->GetDrawingInstance()->GetPosition()->y, 0.0f);  // the instance stays put

  // In local space the drawing instance moves, with every particle.
  templ->SetEmitterUsesWorldSpace(false);
  ZelPtr<XEmitterEntity> local;
  local.Attach(service.CreateEmitter(templ.Get()));
  local->SetPosition(XVector3{7.0f, 8.0f, 0.0f});
  EXPECT_EQ(local->GetDrawingInstance()->GetPosition()->x, 7.0f);
  EXPECT_EQ(local->GetEmitter()->GetEmitterXForm()->m41, 0.0f);
  EXPECT_EQ(local->GetPosition().x, 7.0f);
  a->SetKill(true);
  b->SetKill(true);
  local->SetKill(true);
  service.Update(0);
}

TEST_F(ParticleResourcesTest, AnUnknownResourceGivesAnEntityThatSimulatesWithoutDrawing) {
  ParticleService service;
  ZelPtr<XBasicEmitter> templ = Burst();
  templ->SetGraphicalResource(XString("NoSuchResource"));
  ZelPtr<XEmitterEntity> e;
  e.Attach(service.CreateEmitter(templ.Get()));
  EXPECT_EQ(e->GetDrawingInstance(), nullptr);
  EXPECT_EQ(e->GetParticleShape(), nullptr);
  service.AdvanceClock(20);
  EXPECT_TRUE(e->IsInitialised());
}

}  // namespace
}  // namespace ParticleTest
