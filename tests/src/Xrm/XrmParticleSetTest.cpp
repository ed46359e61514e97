// Particle-set resources: the template built at Prepare (texture, frame grid, shape, group,
// render states), its refusals, the archive, the pool sized before the manager starts, and
// the instance's own particle arrays and frame table.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "XCtr/ZelArray.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XLightingEnable.h"
#include "XS/XParticleSet.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "Xrm/XParticleSetDescriptor.h"
#include "Xrm/XParticleSetInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"
#include "XrmTemplates.h"

namespace XrmTest {
namespace {

// Runs the manager with a pool of three particle-set instances and four registered images whose
// sizes suit the grid arithmetic. Smoke cuts evenly into 4 x 2 frames of 64 texels, Big gives 1024
// frames at 8 x 8, Strip gives 255 at 1 x 1, and Empty has no texels to cut.
class XrmParticleSetTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // The game's settings give particle sets no pool: the test sizes one before starting.
    ASSERT_EQ(grm->SetMaxInstances(kResourceTypeParticleSet, 3), ZEL_OK);
    Initialize();
    for (const auto& [name, w, h] : std::vector<std::tuple<const char*, uint16_t, uint16_t>>{
             {"Smoke", 256, 128}, {"Big", 256, 256}, {"Strip", 255, 1}, {"Empty", 0, 0}}) {
      images.push_back(MakeImage(name, w, h));
      ASSERT_EQ(XResourceManager::GetService()->AddImage(name, images.back().Get()), ZEL_OK);
    }
  }
  // The manager stops before the pool size goes back to zero, since a pool is not resized while
  // the manager runs. Purging the resource service keeps the registered textures from carrying
  // over into the next test.
  void TearDown() override {
    grm->Shutdown();
    EXPECT_EQ(grm->SetMaxInstances(kResourceTypeParticleSet, 0), ZEL_OK);
    XResourceManager::GetService()->Purge(true);
    ManagerTest::TearDown();
  }
  // Gives back a descriptor that is set up but not prepared. What w and h mean depends on flags:
  // texels per frame by default, frames across and down with kFlagFrameCounts.
  static ZelPtr<XParticleSetDescriptor> Particles(const char* name, const char* texture, uint16_t w, uint16_t h,
                                                  uint16_t flags = 0) {
    ZelPtr<XParticleSetDescriptor> d = MakeDescriptor<XParticleSetDescriptor>(name);
    d->SetTextureName(XString(texture));
    d->SetFrameSize(w, h);
    d->SetFlags(flags);
    return d;
  }
  std::vector<ZelPtr<XImage>> images;
};

TEST_F(XrmParticleSetTest, PrepareCutsTheTextureIntoFramesRowByRowFromTheTop) {
  // Both rows describe the same grid on the 256 x 128 texture. 64 x 64 texels gives 256 / 64 = 4
  // across and 128 / 64 = 2 down; 4 x 2 frames gives back a width of 256 / 4 = 64. The checks
  // below therefore serve both.
  for (const auto& [w, h, flags] : std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{
           {64, 64, 0}, {4, 2, XParticleSetDescriptor::kFlagFrameCounts}}) {
    ZelPtr<XParticleSetDescriptor> d = Particles("Smoke", "Smoke", w, h, flags);
    ASSERT_EQ(d->Prepare(), ZEL_OK) << w;
    // Prepare turns frame counts into texel sizes and clears the flag, so afterwards the frame
    // size reads in texels whichever way it was given.
    EXPECT_EQ(d->GetFlags() & XParticleSetDescriptor::kFlagFrameCounts, 0);
    EXPECT_EQ(d->GetFrameWidth(), 64);
    ASSERT_EQ(d->GetFrameCount(), 8);
    XTexFont* font = d->GetTemplateShader();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->m_CharCoords.GetCount(), 8u);
    // V runs upwards, so the top row starts at 0.5 and the bottom row at 0. Frame k sits at column
    // k % 4 and row k / 4: frame 5 is column 1 of the second row, giving (0.25, 0).
    const float expected[8][2] = {{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f},
                                  {0, 0},    {0.25f, 0},    {0.5f, 0},    {0.75f, 0}};
    for (uint32_t k = 0; k < 8; ++k) {
      EXPECT_FLOAT_EQ(font->m_CharCoords[k].x, expected[k][0]) << k;
      EXPECT_FLOAT_EQ(font->m_CharCoords[k].y, expected[k][1]) << k;
      EXPECT_FLOAT_EQ(font->m_CharSizes[k].x, 0.25f);
      EXPECT_FLOAT_EQ(font->m_CharSizes[k].y, 0.5f);
    }
    // The template: a shape named after the texture over a hidden particle set, in a group
    // named after the resource, the fixed states in the shader, never culled.
    XShape* shape = d->GetShape();
    EXPECT_EQ(shape->GetName(), XString("Smoke"));
    EXPECT_EQ(font->GetName(), XString("Smoke"));
    EXPECT_NE(shape->GetGeometry()->GetFlagWord() & XGraphBasedInstance::kHiddenFlag, 0u);
    EXPECT_EQ(d->GetParticleSetGroup()->m_Children[0], shape);
    EXPECT_EQ(d->GetParticleSetGroup()->GetName(), XString("Smoke"));
    EXPECT_NE(font->FindAttribute(XLightingEnable::StaticClass()), 0xFFFFFFFFu);
    EXPECT_NE(font->FindAttribute(XAlphaTest::StaticClass()), 0xFFFFFFFFu);
    EXPECT_NE(font->FindAttribute(XCullFace::StaticClass()), 0xFFFFFFFFu);
    EXPECT_EQ(font->m_Attributes[font->FindAttribute(XZBufferWriteEnable::StaticClass())],
              XParticleSetDescriptor::GetRenderStates().GetDepthWrite(false));
    EXPECT_EQ(shape->GetBounds()->Radius, 5e10f);
    EXPECT_EQ(shape->GetBoundMode(), kUpdateModeStatic);
    // Once only.
    EXPECT_EQ(d->Prepare(), ZEL_E_FAIL);
  }
}

TEST_F(XrmParticleSetTest, PrepareRefusesWhatCannotMakeAGridAndBuildsNothing) {
  struct Case {
    const char* texture;
    uint16_t w, h, flags;
  };
  const Case cases[] = {
      {"Missing", 64, 64, 0},                                     // no such texture
      {"Empty", 64, 64, 0},                                       // a zero-sized texture
      {"Smoke", 0, 64, 0},                                        // zero frame width
      {"Smoke", 64, 0, XParticleSetDescriptor::kFlagFrameCounts},  // zero frames down
      {"Smoke", 512, 64, 0},                                      // no frame fits
      {"Smoke", 512, 1, XParticleSetDescriptor::kFlagFrameCounts},  // frames narrower than a texel
      {"Big", 8, 8, 0},                                           // 1024 frames
  };
  for (const Case& c : cases) {
    ZelPtr<XParticleSetDescriptor> d = Particles("Bad", c.texture, c.w, c.h, c.flags);
    // With frames 512 texels wide, 256 / 512 rounds down to no frames across; with 512 frames
    // across, each rounds down to zero texels. Big at 8 x 8 gives 32 x 32 = 1024 frames, too many
    // for the count. A refusal leaves shape and group null, so no half-built template can be
    // picked up.
    EXPECT_EQ(d->Prepare(), ZEL_E_FAIL) << c.texture << " " << c.w << " x " << c.h;
    EXPECT_FALSE(d->IsPrepared());
    EXPECT_EQ(d->GetShape(), nullptr);
    EXPECT_EQ(d->GetParticleSetGroup(), nullptr);
  }
  // 255 frames still fit in the count.
  ZelPtr<XParticleSetDescriptor> most = Particles("Most", "Strip", 1, 1);
  ASSERT_EQ(most->Prepare(), ZEL_OK);
  EXPECT_EQ(most->GetFrameCount(), 255);
}

TEST_F(XrmParticleSetTest, TheArchiveHoldsTheGroupAndReadsBackWithResultZero) {
  ZelPtr<XParticleSetDescriptor> d = Particles("Smoke", "Smoke", 64, 64);
  ASSERT_EQ(d->Prepare(), ZEL_OK);
  // The descriptor is prepared before it is written, because Prepare builds the group that goes
  // into the archive. Loading creates a separate descriptor under the same name, and d stays the
  // source for CopyFrom below.
  const std::vector<uint8_t> bytes = WriteBundle({d.Get()});
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(GrmLoadBundleFromMemory("Particles", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  auto* read = static_cast<XParticleSetDescriptor*>(grm->FindDescriptor("Smoke"));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetParticleSetGroup(), nullptr);
  EXPECT_TRUE(XSCast<XShape>(read->GetParticleSetGroup()->m_Children[0]));
  // Its texture settings are not archived: the bundle's descriptor has none to prepare with.
  EXPECT_FALSE(read->IsPrepared());
  // A section bundle's replacement takes over the settings and uses its group's shape.
  ASSERT_EQ(read->CopyFrom(d.Get()), ZEL_OK);
  // CopyFrom brings the frame settings, here 8 frames, but not d's shape: the descriptor becomes
  // prepared around the first child of the group it read from the archive.
  EXPECT_TRUE(read->IsPrepared());
  EXPECT_EQ(read->GetShape(), read->GetParticleSetGroup()->m_Children[0]);
  EXPECT_EQ(read->GetFrameCount(), 8);

  // A group without a shape is refused.
  ZelPtr<XParticleSetDescriptor> hollow = Particles("Hollow", "Smoke", 64, 64);
  ASSERT_EQ(hollow->Prepare(), ZEL_OK);
  // Takes the shape out of the prepared group so that the archive carries an empty one. This has
  // to follow Prepare, which creates both.
  ZelRemoveMFCtr(hollow->GetParticleSetGroup(),
                 XSFieldOffset(hollow->GetParticleSetGroup(), &hollow->GetParticleSetGroup()->m_Children), 0, 1);
  // One bad descriptor does not fail the load: Hollow is registered but unprepared. Copying from a
  // good source cannot rescue it either, since the shape has to come from its own group.
  ASSERT_EQ(LoadBundle("Hollow", {hollow.Get()}), ZEL_OK);
  IXBaseResourceDescriptor* refused = grm->FindDescriptor("Hollow");
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->IsPrepared());
  EXPECT_EQ(static_cast<XParticleSetDescriptor*>(refused)->CopyFrom(d.Get()), ZEL_E_FAIL);
}

TEST_F(XrmParticleSetTest, InstancesHaveTheirOwnParticlesAndFrameTable) {
  ZelPtr<XParticleSetDescriptor> d = Particles("Smoke", "Smoke", 64, 64);
  ASSERT_EQ(LoadDescriptors("Particles", {d.Get()}), ZEL_OK);
  ASSERT_TRUE(d->IsPrepared());
  ZelPtr<IXResourceInstance> made = Create("Smoke", 7);
  ZelPtr<IXResourceInstance> other = Create("Smoke", 7);
  ASSERT_TRUE(made && other);
  // Slots are handed out from the top of the pool, so the first of three gets index 2.
  EXPECT_EQ(made->GetInstanceIndex(), 2);
  auto* p = static_cast<XParticleSetInstance*>(made.Get());
  EXPECT_EQ(p->GetType(), kResourceTypeParticleSet);
  EXPECT_STREQ(p->GetTypeName(), "XParticleSetInstance");
  EXPECT_NE(p->GetParticleSet(), d->GetShape()->GetGeometry());
  EXPECT_NE(p->GetShader(), d->GetTemplateShader());
  ASSERT_EQ(p->GetNumFrames(), 8u);
  // Frame 0 has x = 0 in the template. Writing 0.125 through one instance must leave the template
  // and the other instance at 0, which shows that each instance has a copy of the frame table.
  p->EditFrameCoords()[0].x = 0.125f;
  EXPECT_EQ(d->GetTemplateShader()->m_CharCoords[0].x, 0.0f);
  EXPECT_EQ(static_cast<XParticleSetInstance*>(other.Get())->GetFrameCoords()[0].x, 0.0f);

  EXPECT_EQ(p->GetColors(), nullptr);  // no particles
  ASSERT_EQ(p->SetNumParticles(10), ZEL_OK);
  EXPECT_EQ(p->GetNumParticles(), 10u);
  EXPECT_EQ(p->GetPositionSizes()[9].w, 0.0f);
  p->EditRotations()[0] = 1.0f;
  p->EditColors()[0].r = 0.5f;
  ZelArray* frames = p->GetParticleSet()->m_Frame.GetArray();
  // The counter advances when the frame array is edited, so an unchanged value shows that the
  // second SetNumParticles(10) did not even rewrite it.
  const uint16_t edits = frames->GetEditCounter();
  ASSERT_EQ(p->SetNumParticles(10), ZEL_OK);  // the same count: the arrays are left alone
  EXPECT_EQ(frames->GetEditCounter(), edits);
  EXPECT_EQ(p->GetRotations()[0], 1.0f);
  // A different count, here 10 to 5, empties the optional arrays. The members are read directly
  // because GetRotations and GetColors give default values even when these are empty.
  ASSERT_EQ(p->SetNumParticles(5), ZEL_OK);
  EXPECT_EQ(p->GetParticleSet()->m_Rotation.GetCount(), 0u);
  EXPECT_EQ(p->GetParticleSet()->m_Color.GetCount(), 0u);

  ASSERT_EQ(p->SetNumParticles(3), ZEL_OK);
  const XColor4f* colours = p->GetColors();
  ASSERT_NE(colours, nullptr);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(colours[k].r, 1.0f);
    EXPECT_EQ(colours[k].a, 1.0f);
  }
  EXPECT_EQ(p->GetRotations()[2], 0.0f);
  // The pool of three: one left, then none.
  ZelPtr<IXResourceInstance> third = Create("Smoke", 7);
  EXPECT_TRUE(third);
  EXPECT_FALSE(Create("Smoke", 7));
}

TEST_F(XrmParticleSetTest, TheRenderSettingsShareOneAttributePerSettingAcrossDescriptors) {
  ZelPtr<XParticleSetDescriptor> a = Particles("A", "Smoke", 64, 64, XParticleSetDescriptor::kFlagAdditive);
  ZelPtr<XParticleSetDescriptor> b = Particles("B", "Smoke", 32, 32);
  ASSERT_EQ(a->Prepare(), ZEL_OK);
  ASSERT_EQ(b->Prepare(), ZEL_OK);
  EXPECT_TRUE(a->GetAdditive());
  const XResourceRenderStates& states = XParticleSetDescriptor::GetRenderStates();
  for (XParticleSetDescriptor* d : {a.Get(), b.Get()}) {
    d->SetDepthWrite(true);
    d->SetDepthCheck(true);
    d->SetAdditive(false);
    XTexFont* font = d->GetTemplateShader();
    // Both descriptors are compared with the same pointers from GetRenderStates, so passing for A
    // and B means that they share one attribute object for each setting.
    EXPECT_EQ(font->m_Attributes[font->FindAttribute(XZBufferWriteEnable::StaticClass())], states.GetDepthWrite(true));
    EXPECT_EQ(font->m_Attributes[font->FindAttribute(XDepthTest::StaticClass())], states.GetDepthCheck(true));
    EXPECT_EQ(font->m_Attributes[font->FindAttribute(XBlendModeGL::StaticClass())], states.GetBlend(false));
    EXPECT_EQ(d->GetFlags() & 0x13, 0x03);
  }
}

}  // namespace
}  // namespace XrmTest
