// Sprite-set resources: the per-sprite arrays and what each accessor allocates, shares and
// marks, the pool, the instance's own graph and frame table, the template checks, the shared
// render states and the texture handle dropped with the last instance.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "XCtr/ZelArray.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XBlendModeGL.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XParticleSet.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTextureStage.h"
#include "XS/XZBufferWriteEnable.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"
#include "XrmTemplates.h"

namespace XrmTest {
namespace {

// The cast is unchecked, so i must be a sprite-set instance; the tests pass what Create returned
// for sprite-set names.
XSpriteSetInstance* Sprites(IXResourceInstance* i) { return static_cast<XSpriteSetInstance*>(i); }

// Each test starts with one sprite set, Digits, written to a bundle and read back. The copy from
// the archive is the one the manager serves, so tests look at loaded rather than at set, which is
// just the source of the bundle.
class XrmSpriteSetTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    set = MakeSpriteSet("Digits", 256, 128, 0, nullptr, 2);
    ASSERT_EQ(LoadBundle("Sprites", {set.Get()}), ZEL_OK);
    loaded = static_cast<XSpriteSetDescriptor*>(grm->FindDescriptor("Digits"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsPrepared());
  }
  // A live instance of Digits with n sprites.
  ZelPtr<IXResourceInstance> WithSprites(uint32_t n) {
    ZelPtr<IXResourceInstance> i = Create("Digits", 20);
    // EXPECT and not ASSERT, because a fatal assertion needs a void function. After a failed
    // Create the null pointer is returned with the failure already recorded.
    EXPECT_TRUE(i);
    if (i) {
      EXPECT_EQ(Sprites(i.Get())->SetNumSprites(n), ZEL_OK);
    }
    return i;
  }
  ZelPtr<XSpriteSetDescriptor> set;
  // A plain pointer that owns nothing, so it must not be used after the Sprites bundle is
  // unloaded.
  XSpriteSetDescriptor* loaded = nullptr;  // the one read back from the bundle
};

TEST_F(XrmSpriteSetTest, SetNumSpritesHidesAnEmptySetAndGivesDefaultSprites) {
  ZelPtr<IXResourceInstance> i = WithSprites(0);
  XSpriteSetInstance* s = Sprites(i.Get());
  EXPECT_EQ(s->GetNumSprites(), 0u);
  // With no sprites the node is hidden and the accessors for the optional arrays return null; the
  // first non-zero count shows the node again.
  EXPECT_NE(s->GetSpriteSet()->GetFlagWord() & XSpriteSetInstance::kHiddenNodeFlag, 0u);
  EXPECT_EQ(s->GetSizes(), nullptr);
  EXPECT_EQ(s->EditColors(), nullptr);

  ASSERT_EQ(s->SetNumSprites(3), ZEL_OK);
  EXPECT_EQ(s->GetSpriteSet()->GetFlagWord() & XSpriteSetInstance::kHiddenNodeFlag, 0u);
  ASSERT_EQ(s->GetNumSprites(), 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(s->GetPositions()[k].x, 0.0f);
    EXPECT_EQ(s->GetPositions()[k].y, 0.0f);
    EXPECT_EQ(s->GetPositions()[k].z, 0.0f);
    EXPECT_EQ(s->GetFrameNumbers()[k], 0);
    EXPECT_EQ(s->GetEnables()[k], 1);
  }
  // The defaults are the empty arrays.
  EXPECT_EQ(s->GetSpriteSet()->m_Size.GetCount(), 0u);
  // The counts are read from the node itself because GetSizes, GetColors and GetRotations would
  // fill an empty array and so change what is being checked.
  EXPECT_EQ(s->GetSpriteSet()->m_Color.GetCount(), 0u);
  EXPECT_EQ(s->GetSpriteSet()->m_Rotation.GetCount(), 0u);

  // The same count again keeps what was written.
  s->EditPositions()[1] = XCoord3f{4.0f, 5.0f, 6.0f};
  // Positions exist from SetNumSprites on, while the colour array is allocated by this EditColors
  // call. The two resizes below thus test both kinds: 3 to 3 keeps them, 3 to 2 resets the
  // positions and empties the colours.
  s->EditColors()[1] = XColor4ub{1, 2, 3, 4};
  ASSERT_EQ(s->SetNumSprites(3), ZEL_OK);
  EXPECT_EQ(s->GetPositions()[1].y, 5.0f);
  EXPECT_EQ(s->GetColors()[1].g, 2);
  // Another count resets positions and empties the colours.
  ASSERT_EQ(s->SetNumSprites(2), ZEL_OK);
  EXPECT_EQ(s->GetPositions()[1].y, 0.0f);
  EXPECT_EQ(s->GetSpriteSet()->m_Color.GetCount(), 0u);
}

TEST_F(XrmSpriteSetTest, TheGettersFillAnEmptyArrayWithTheDefaultsAndMarkTheSet) {
  ZelPtr<IXResourceInstance> i = WithSprites(4);
  XSpriteSetInstance* s = Sprites(i.Get());
  XSpriteSet* node = s->GetSpriteSet();
  node->m_ChangedMark = 0;
  const XCoord3f* positions = s->GetPositions();  // read-only: nothing marked
  EXPECT_NE(positions, nullptr);
  EXPECT_EQ(node->m_ChangedMark, 0);

  // A getter, yet it changes the node: the size array is empty, so it is filled with one entry per
  // sprite and the changed mark is set. GetPositions above found its array present and had nothing
  // to mark.
  const XVector2f* sizes = s->GetSizes();
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(node->m_Size.GetCount(), 4u);
  EXPECT_EQ(node->m_ChangedMark, 1);
  const float* rotations = s->GetRotations();
  const XColor4ub* colours = s->GetColors();
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sizes[k].x, 1.0f);
    EXPECT_EQ(sizes[k].y, 1.0f);
    EXPECT_EQ(rotations[k], 0.0f);
    EXPECT_EQ(colours[k].r, 255);
    EXPECT_EQ(colours[k].a, 255);
  }
}

TEST_F(XrmSpriteSetTest, EditAccessorsCopyOnlySharedArraysAndCountEveryEdit) {
  ZelPtr<IXResourceInstance> i = WithSprites(4);
  XSpriteSetInstance* s = Sprites(i.Get());
  XSpriteSet* node = s->GetSpriteSet();
  XColor4ub* colours = s->EditColors();
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(node->m_Color.GetCount(), 4u);
  for (uint32_t k = 0; k < 4; ++k) colours[k] = XColor4ub{10, 20, 30, 40};
  EXPECT_EQ(s->GetColors()[3].b, 30);

  // An unshared array is edited in place; the edit counter advances each time.
  ZelArray* before = node->m_Position.GetArray();
  // Both calls on the next line return the same address because nobody else holds the array, but
  // each one still counts, so the counter ends at edits + 2.
  const uint16_t edits = before->GetEditCounter();
  EXPECT_EQ(s->EditPositions(), s->EditPositions());
  EXPECT_EQ(node->m_Position.GetArray(), before);
  EXPECT_EQ(before->GetEditCounter(), edits + 2);

  // A shared one is copied, contents kept, and the other holder keeps its own.
  s->EditPositions()[2] = XCoord3f{7.0f, 8.0f, 9.0f};
  // Clone shares the position array rather than copying it, which sets up the case: the next edit
  // through s has to separate the two, leaving the clone at x = 7 while the node gets x = 1 and
  // keeps y = 8.
  ZelPtr<XContainer> other(node->Clone());
  auto* copy = XSCast<XSpriteSet>(other.Get());
  ASSERT_EQ(copy->m_Position.GetArray(), node->m_Position.GetArray());
  s->EditPositions()[2].x = 1.0f;
  EXPECT_NE(copy->m_Position.GetArray(), node->m_Position.GetArray());
  EXPECT_EQ(copy->m_Position[2].x, 7.0f);
  EXPECT_EQ(s->GetPositions()[2].y, 8.0f);

  // The frame table edits leave the changed mark alone.
  node->m_ChangedMark = 0;
  // The frame table belongs to the instance's shader and not to the node, so editing it gives the
  // node nothing to mark.
  ASSERT_NE(s->EditFrameCoords(), nullptr);
  EXPECT_EQ(node->m_ChangedMark, 0);
  ASSERT_EQ(s->SetNumFrames(5), ZEL_OK);
  EXPECT_EQ(s->GetNumFrames(), 5u);
}

TEST_F(XrmSpriteSetTest, EachInstanceHasItsOwnFrameTableAndNodeAndSharesTheTexture) {
  ZelPtr<IXResourceInstance> a = WithSprites(1);
  ZelPtr<IXResourceInstance> b = WithSprites(1);
  XSpriteSetInstance* sa = Sprites(a.Get());
  XSpriteSetInstance* sb = Sprites(b.Get());
  XTexFont* font = loaded->GetTemplateShader();
  ASSERT_EQ(sa->GetNumFrames(), 2u);
  EXPECT_NE(sa->GetShader(), font);
  EXPECT_NE(sa->GetShader()->m_CharCoords.GetArray(), font->m_CharCoords.GetArray());
  // MakeFont leaves the coordinates at 0, so finding 0 in the other instance and in the template
  // shows that the write went to a's own table alone.
  sa->EditFrameCoords()[1] = XCoord2f{0.5f, 0.25f};
  EXPECT_EQ(sb->GetFrameCoords()[1].x, 0.0f);
  EXPECT_EQ(font->m_CharCoords[1].x, 0.0f);
  EXPECT_NE(sa->GetSpriteSet(), sb->GetSpriteSet());
  EXPECT_EQ(sa->GetTextureStage(), sb->GetTextureStage());
  uint32_t w = 0, h = 0;
  sa->GetTextureSize(&w, &h);
  EXPECT_EQ(w, 256u);
  EXPECT_EQ(h, 128u);
  // The root group is the last child of the scene bin and holds the shape.
  XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(20);
  EXPECT_EQ(bin->m_Children[bin->m_Children.GetCount() - 1], sb->GetGraphRoot());
  EXPECT_EQ(sb->GetGraphRoot()->m_Children[0], sb->GetShape());
}

TEST_F(XrmSpriteSetTest, TheTemplateGeometryChoosesTheKindOfNode) {
  struct Case {
    ZelClass* geometry;
    ZelClass* expected;
  };
  const Case cases[] = {
      {XBillboardSpriteSet::StaticClass(), XBillboardSpriteSet::StaticClass()},
      {XPlaneAlignedSpriteSet::StaticClass(), XPlaneAlignedSpriteSet::StaticClass()},
      {XSpriteSet::StaticClass(), XSpriteSet::StaticClass()},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("Kind") + c.geometry->GetName();
    ZelPtr<XSpriteSetDescriptor> d = MakeSpriteSet(name.c_str(), 8, 8, 0, c.geometry);
    ASSERT_EQ(LoadDescriptors(name.c_str(), {d.Get()}), ZEL_OK);
    ZelPtr<IXResourceInstance> i = Create(name.c_str(), 20);
    ASSERT_TRUE(i) << name;
    EXPECT_EQ(Sprites(i.Get())->GetSpriteSet()->GetClass(), c.expected) << name;
    i.Reset();
    EXPECT_EQ(grm->UnloadBundle(name.c_str()), ZEL_OK);
  }
}

TEST_F(XrmSpriteSetTest, APoolOfTwoHandsOutOneThenZeroAndTakesBackWhatIsReleased) {
  // The pool size can be set only while the manager is stopped, as the refused SetMaxInstances(4)
  // below confirms. Digits stays loaded through the restart, which is why it can be created again
  // without loading the bundle.
  grm->Shutdown();
  ASSERT_EQ(grm->SetMaxInstances(kResourceTypeSpriteSet, 2), ZEL_OK);
  Initialize();
  ZelPtr<IXResourceInstance> first = Create("Digits", 20);
  ZelPtr<IXResourceInstance> second = Create("Digits", 20);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetInstanceIndex(), 1);
  EXPECT_EQ(second->GetInstanceIndex(), 0);
  IXResourceInstance* untouched = first.Get();
  // The pointer starts with a known value so the test can see that a failed CreateInstance leaves
  // the caller's pointer as it was and does not null it.
  EXPECT_EQ(grm->CreateInstance("Digits", &untouched, 20, 0), ZEL_E_FAIL);
  EXPECT_EQ(untouched, first.Get());
  EXPECT_EQ(XSpriteSetDescriptor::SetMaxInstances(4), ZEL_E_FAIL);
  EXPECT_EQ(XSpriteSetDescriptor::GetMaxInstances(), 2);
  EXPECT_EQ(XSpriteSetDescriptor::GetNumInstancesInUse(), 2);
  first.Reset();
  // The slot just released is the next one handed out, so the index is 1 again while slot 0 is
  // still in use.
  ZelPtr<IXResourceInstance> again = Create("Digits", 20);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetInstanceIndex(), 1);
  again.Reset();
  second.Reset();
  EXPECT_EQ(XSpriteSetDescriptor::GetNumInstancesInUse(), 0);
  grm->Shutdown();
  // Puts the pool sizes from the game's settings back for the tests that follow. This too comes
  // after Shutdown, and the settings table is cleared once it has been applied.
  ZelSetSettingsTable(kGameSettings);
  grm->ApplyPoolSettings();
  ZelSetSettingsTable(nullptr);
}

TEST_F(XrmSpriteSetTest, SceneTwoFiftyFiveIsTheSceneTheStringTablesBindToTheArchivedIndex) {
  // kSceneHud is entry 1 of the second table, so the archived scene index 1 stands for it, and
  // SetSceneNumber binds it to 33. Both calls come before LoadBundle, which turns the 1 into 33
  // while loading.
  ASSERT_EQ(LoadStringTables({{}, {"kSceneFrontEnd", "kSceneHud"}, {}, {}}), ZEL_OK);
  ASSERT_EQ(grm->SetSceneNumber("kSceneHud", 33), ZEL_OK);
  ZelPtr<XSpriteSetDescriptor> d = MakeSpriteSet("Hud", 8, 8, 1);
  ASSERT_EQ(LoadBundle("Hud", {d.Get()}), ZEL_OK);
  EXPECT_EQ(grm->FindDescriptor("Hud")->GetSceneIndex(), 33);
  // 255 does not name a bin here: it asks for the descriptor's own scene, so the instance lands in
  // 33.
  ZelPtr<IXResourceInstance> i = Create("Hud", 255);
  ASSERT_TRUE(i);
  EXPECT_EQ(i->GetSceneIndex(), 33);
  // Prepared once only.
  EXPECT_EQ(grm->FindDescriptor("Hud")->Prepare(), ZEL_E_FAIL);
}

TEST_F(XrmSpriteSetTest, AnArchivedTemplateOfTheWrongKindIsRefusedAtPrepare) {
  // Three ways to fail the template check: a shader that is not an XTexFont, a geometry that is a
  // particle set, and a descriptor with no template at all.
  ZelPtr<XSpriteSetDescriptor> plainShader = MakeSpriteSet("PlainShader", 8, 8);
  plainShader->GetSpriteSetShape()->SetShader(XrmMake<XSimpleShader>().Get());
  ZelPtr<XSpriteSetDescriptor> particles = MakeSpriteSet("Particles", 8, 8, 0, XParticleSet::StaticClass());
  ZelPtr<XSpriteSetDescriptor> noShape = MakeDescriptor<XSpriteSetDescriptor>("NoShape");
  // The load still returns ZEL_OK; a bad template shows up as a registered but unprepared
  // descriptor, for which Create gives a null pointer.
  ASSERT_EQ(LoadBundle("Bad", {plainShader.Get(), particles.Get(), noShape.Get()}), ZEL_OK);
  for (const char* name : {"PlainShader", "Particles", "NoShape"}) {
    IXBaseResourceDescriptor* d = grm->FindDescriptor(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_FALSE(d->IsPrepared()) << name;
    EXPECT_FALSE(Create(name, 20)) << name;
  }
}

TEST_F(XrmSpriteSetTest, TheRenderSettingsPutTheTypesSharedAttributesIntoTheShader) {
  ZelPtr<XSpriteSetDescriptor> other = MakeSpriteSet("Other", 8, 8);
  ASSERT_EQ(LoadDescriptors("Other", {other.Get()}), ZEL_OK);
  const XResourceRenderStates& states = XSpriteSetDescriptor::GetRenderStates();
  for (XSpriteSetDescriptor* d : {loaded, other.Get()}) {
    XTexFont* shader = d->GetTemplateShader();
    // On comes first so that off has to replace an attribute already in place; a second attribute
    // of the same class would show in the count below.
    for (bool on : {true, false}) {
      d->SetDepthWrite(on);
      d->SetDepthCheck(on);
      d->SetAdditive(on);
      EXPECT_EQ(d->GetDepthWrite(), on);
      EXPECT_EQ(d->GetDepthCheck(), on);
      EXPECT_EQ(d->GetAdditive(), on);
      EXPECT_EQ((d->GetFlags() & 0x13) != 0, on);
      const uint32_t write = shader->FindAttribute(XZBufferWriteEnable::StaticClass());
      const uint32_t depth = shader->FindAttribute(XDepthTest::StaticClass());
      const uint32_t blend = shader->FindAttribute(XBlendModeGL::StaticClass());
      ASSERT_NE(write, 0xFFFFFFFFu);
      EXPECT_EQ(shader->m_Attributes[write], states.GetDepthWrite(on));
      EXPECT_EQ(shader->m_Attributes[depth], states.GetDepthCheck(on));
      EXPECT_EQ(shader->m_Attributes[blend], states.GetBlend(on));
    }
    // Each setting replaced the attribute of its class: one of each.
    uint32_t writes = 0;
    // XSCast gives null for an attribute of another class, so the sum counts the depth-write
    // attributes alone.
    for (uint32_t k = 0; k < shader->m_Attributes.GetCount(); ++k)
      writes += XSCast<XZBufferWriteEnable>(shader->m_Attributes[k]) ? 1 : 0;
    EXPECT_EQ(writes, 1u);
  }
  EXPECT_EQ(states.GetBlend(true)->GetDestFactor(), kBlendFactorOne);
  EXPECT_EQ(states.GetDepthCheck(false)->GetCompareFunction(), kCompareFunctionAlways);
  EXPECT_NE(states.GetDepthWrite(true)->GetFlagWord() & XResourceRenderStates::kSharedFlag, 0u);
}

// The archived shader carries no depth states: loading puts in those of the flags, so that a
// set without the depth check draws over the meshes of lower bins whatever test they left on.
TEST_F(XrmSpriteSetTest, ALoadedSetsShaderTakesTheDepthStatesOfItsFlags) {
  ZelPtr<XSpriteSetDescriptor> checked = MakeSpriteSet("Checked", 8, 8);
  checked->SetFlags(XSpriteSetDescriptor::kFlagDepthCheck | XSpriteSetDescriptor::kFlagDepthWrite);
  ASSERT_EQ(LoadBundle("Checked", {checked.Get()}), ZEL_OK);
  const XResourceRenderStates& states = XSpriteSetDescriptor::GetRenderStates();
  for (const auto& [name, on] : {std::pair{"Digits", false}, std::pair{"Checked", true}}) {
    SCOPED_TRACE(name);
    auto* d = static_cast<XSpriteSetDescriptor*>(grm->FindDescriptor(name));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsPrepared());
    XTexFont* shader = d->GetTemplateShader();
    const uint32_t depth = shader->FindAttribute(XDepthTest::StaticClass());
    const uint32_t write = shader->FindAttribute(XZBufferWriteEnable::StaticClass());
    ASSERT_NE(depth, 0xFFFFFFFFu);
    ASSERT_NE(write, 0xFFFFFFFFu);
    EXPECT_EQ(shader->m_Attributes[depth], states.GetDepthCheck(on));
    EXPECT_EQ(shader->m_Attributes[write], states.GetDepthWrite(on));
  }
}

TEST_F(XrmSpriteSetTest, TheLastInstanceReleasedDropsTheTemplatesTextureHandle) {
  XTextureStage* stage = XResourceRenderStates::FirstStage(loaded->GetTemplateShader());
  ASSERT_NE(stage, nullptr);
  ZelPtr<IXResourceInstance> a = WithSprites(1);
  ZelPtr<IXResourceInstance> b = WithSprites(1);
  // 7 is an arbitrary non-zero handle. Releasing a leaves the stage alone because b still uses the
  // template; releasing b puts in a new, enabled stage whose handle is 0.
  stage->SetApiHandle(7);
  a.Reset();
  EXPECT_EQ(XResourceRenderStates::FirstStage(loaded->GetTemplateShader()), stage);
  b.Reset();
  XTextureStage* fresh = XResourceRenderStates::FirstStage(loaded->GetTemplateShader());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, stage);
  EXPECT_EQ(fresh->GetApiHandle(), 0u);
  EXPECT_TRUE(fresh->GetEnable());
}

TEST_F(XrmSpriteSetTest, AnInstanceOutlivingItsBundleStillWorksAndGoesBackToThePool) {
  // Read before the instance exists, so the same number at the end means that its slot came back
  // even though the descriptor had left the manager by then.
  const uint16_t free = grm->GetNumFreeInstances(kResourceTypeSpriteSet);
  ZelPtr<IXResourceInstance> i = WithSprites(2);
  ASSERT_EQ(grm->UnloadBundle("Sprites"), ZEL_OK);
  EXPECT_EQ(grm->FindDescriptor("Digits"), nullptr);
  // The instance works from its own node and still reaches its texture, so positions can be edited
  // after the bundle has gone; loaded is not used past this point.
  Sprites(i.Get())->EditPositions()[1].x = 3.0f;
  EXPECT_EQ(Sprites(i.Get())->GetPositions()[1].x, 3.0f);
  EXPECT_NE(Sprites(i.Get())->GetTexture(), nullptr);
  i.Reset();
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeSpriteSet), free);
}

TEST_F(XrmSpriteSetTest, CopyFromTakesOverTheSettingsAndAppliesThemToItsOwnShape) {
  // The source differs from loaded in what is checked below: scene 9 against 0, frames 16 texels
  // wide, 9 frames instead of 2, and repeat and additive on.
  ZelPtr<XSpriteSetDescriptor> old = MakeSpriteSet("Digits", 8, 8, 9);
  old->SetFlags(XSpriteSetDescriptor::kFlagRepeat | XSpriteSetDescriptor::kFlagAdditive);
  old->SetFrameGrid(3, 3, 16, 16, 9);
  ASSERT_EQ(loaded->CopyFrom(old.Get()), ZEL_OK);
  EXPECT_TRUE(loaded->IsPrepared());
  EXPECT_EQ(loaded->GetSceneIndex(), 9);
  EXPECT_EQ(loaded->GetFrameWidth(), 16);
  EXPECT_EQ(loaded->GetNumFrames(), 9);
  EXPECT_EQ(loaded->GetFramesAcross(), 0);  // the grid counts are not taken over
  // The template stays the one loaded from the bundle. The copied settings are applied to its
  // shader, so the blend attribute and both address modes change there without a call to
  // SetAdditive.
  EXPECT_EQ(loaded->GetSpriteSetShape(), loaded->GetSpriteSetGroup()->m_Children[0]);
  XTexFont* shader = loaded->GetTemplateShader();
  EXPECT_EQ(shader->m_Attributes[shader->FindAttribute(XBlendModeGL::StaticClass())],
            XSpriteSetDescriptor::GetRenderStates().GetBlend(true));
  XTextureStage* stage = XResourceRenderStates::FirstStage(shader);
  EXPECT_EQ(stage->GetAddressModeS(), kAddressModeRepeat);
  EXPECT_EQ(stage->GetAddressModeT(), kAddressModeRepeat);
}

}  // namespace
}  // namespace XrmTest
