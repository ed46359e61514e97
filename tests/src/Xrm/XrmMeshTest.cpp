// Mesh resources: the pool, what an instance shares and clones, per-instance colour, selector
// groups, skin swaps and their removal, textures from a bitmap resource, node world matrices,
// the texture handles dropped with the last instance, and the archive with its checks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "XS/XConstColorSet.h"
#include "XS/XImage.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "XrmMeshModels.h"
#include "XrmTemplates.h"

namespace XrmTest {
namespace {

// Fixture for the mesh tests: the base sets up first, then Initialize runs before the test body.
// Its helpers file models and bitmaps and dig shaders and stages out of an instance's graph.
class XrmMeshTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
  }
  // Files the mesh in memory under its own name as bundle. The graph stays made of m's objects, so
  // tests can compare pointers with m to tell a shared node from a cloned one. The result is the
  // descriptor the manager finds by that name.
  XMeshDescriptor* Load(const char* name, uint16_t flags, const Model& m, IXAnimClipLibrary* clips = nullptr) {
    ZelPtr<XGraphSet> set = MakeGraphSet(m, clips);
    return FileMesh(grm.Get(), name, set.Get(), flags);
  }
  // The shader of the instance graph's shape of that name.
  static XSimpleShader* ShaderOf(XMeshInstance* i, const char* shape) {
    // A node of another class gives null here, which is passed on instead of a shader.
    auto* s = XSCast<XShape>(i->FindNode(shape));
    return s ? XSCast<XSimpleShader>(s->GetShader()) : nullptr;
  }
  // Null for a null shader, for one without stages, and for a first stage that is no texture map.
  // Later stages are not looked at.
  static XTextureMap* StageOf(XSimpleShader* shader) {
    return shader && shader->m_TextureStages.GetCount() ? XSCast<XTextureMap>(shader->m_TextureStages[0]) : nullptr;
  }
  // An instance of a one-frame bitmap resource of that name over the image: its batch's shader
  // lends the image as its texture stage.
  ZelPtr<IXResourceInstance> LendingBitmap(const char* name, XImage* image) {
    // The name serves as bundle and as descriptor. The single 4 x 4 frame matches the 4 x 4 images
    // the tests pass in.
    ZelPtr<XBitmapDescriptor> d = MakeDescriptor<XBitmapDescriptor>(name, 3);
    d->SetSpriteShader(MakeFont(image, 1).Get());
    d->SetImageSize(4, 4);
    d->SetFrameGrid(1, 1, 4, 4, 1);
    // An EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one. Callers check the instance they get.
    EXPECT_EQ(LoadDescriptors(name, {d.Get()}), ZEL_OK);
    return Create(name, 3);
  }
  // The cast is unchecked, so the pointer must hold a bitmap instance.
  static XBitmapInstance* B(const ZelPtr<IXResourceInstance>& i) { return static_cast<XBitmapInstance*>(i.Get()); }
};

TEST_F(XrmMeshTest, APoolOfThreeHandsOutTwoOneZeroThenRefuses) {
  ASSERT_EQ(XMeshDescriptor::SetMaxInstances(3), ZEL_OK);
  EXPECT_EQ(XMeshDescriptor::SetMaxInstances(3), ZEL_OK);  // the same capacity changes nothing
  Model m = MakeModel();
  Load("Rock", 0, m);
  // Holding the instances here keeps their places in the pool taken, so the next Create has to use
  // another one. The indices come from the top down: 2, 1, 0.
  std::vector<ZelPtr<IXResourceInstance>> live;
  for (uint16_t expected : {2, 1, 0}) {
    live.push_back(Create("Rock", 3));
    ASSERT_TRUE(live.back());
    EXPECT_EQ(live.back()->GetInstanceIndex(), expected);
  }
  EXPECT_EQ(XMeshDescriptor::GetNumInstancesInUse(), 3u);
  EXPECT_EQ(XMeshDescriptor::SetMaxInstances(8), ZEL_E_FAIL);  // instances are live
  // The out pointer starts at a live instance rather than null, so that a refused call which
  // cleared or changed it would show.
  IXResourceInstance* kept = live[0].Get();
  IXResourceInstance* out = kept;
  // Called on the descriptor itself to see the result code, which Create's pointer would not tell.
  EXPECT_EQ(grm->FindDescriptor("Rock")->CreateInstance(&out, 3, 0), ZEL_E_FAIL);
  EXPECT_EQ(out, kept);
  // A new capacity is refused while instances live, as the call with 8 showed, so the three go
  // first. The capacity is static and outlasts this test.
  live.clear();
  EXPECT_EQ(XMeshDescriptor::SetMaxInstances(256), ZEL_OK);
}

TEST_F(XrmMeshTest, WhatAnInstanceSharesAndWhatItClones) {
  // One row per reason to clone. "cloned" is what the instance must do with the graph, "selectors"
  // the number of selector groups it must list.
  struct Case {
    const char* what;
    uint16_t flags;
    const char* selector;
    bool clips;
    bool cloned;
    uint32_t selectors;
  };
  const Case cases[] = {
      {"plain: the model itself", 0, nullptr, false, false, 0},
      {"a '$' child selector is no selector group", 0, "$Switch", false, false, 0},
      {"a named child selector", 0, "Switch", false, true, 1},
      {"per-instance colour", XMeshDescriptor::kFlagInstanceColour, nullptr, false, true, 0},
      {"per-instance shaders", XMeshDescriptor::kFlagInstanceShaders, nullptr, false, true, 0},
      {"skeletal clips", 0, nullptr, true, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    Model m = MakeModel(c.selector);
    // Without clips the pointer is empty and MakeGraphSet leaves the clip library out of the set.
    ZelPtr<XAnimClipLibrary> clips = c.clips ? MakeClips({{"Walk", 1.0f}}) : ZelPtr<XAnimClipLibrary>();
    // A name of its own for each row, so that a look-up cannot find the mesh of an earlier one.
    const std::string name = "Mesh" + std::to_string(n++);
    XMeshDescriptor* d = Load(name.c_str(), c.flags, m, clips.Get());
    ASSERT_NE(d, nullptr) << c.what;
    ZelPtr<IXResourceInstance> i = Create(name.c_str(), 3);
    ASSERT_TRUE(i) << c.what;
    XGroup* root = Mesh(i)->GetRootNode();
    // The instance has a root node of its own with the graph as its one child. That child is the
    // model's root when shared and another object when cloned.
    ASSERT_EQ(root->m_Children.GetCount(), 1u) << c.what;
    EXPECT_EQ(root->m_Children[0] == m.root.Get(), !c.cloned) << c.what;
    EXPECT_EQ((Mesh(i)->GetMeshFlags() & XMeshInstance::kMeshCloned) != 0, c.cloned) << c.what;
    EXPECT_EQ(Mesh(i)->GetNumSelectors(), c.selectors) << c.what;
    EXPECT_STREQ(root->GetName().c_str(), ("Instance-" + name).c_str()) << c.what;
    // Shaders are shared unless the mesh asks for its own.
    const bool ownShaders = c.flags & XMeshDescriptor::kFlagInstanceShaders;
    // Cloning the graph does not clone the shaders: the rows for colour, selector and clips are
    // cloned and must still show the model's shader.
    EXPECT_EQ(ShaderOf(Mesh(i), "Body") == m.shader.Get(), !ownShaders) << c.what;
    // The class of the root's transform tells whether the mesh turns to the view. These rows lack
    // the align flag, so the plain transform is expected; the mesh "Facing" below has it.
    EXPECT_NE(XSCast<XTransform>(root->GetCore()), nullptr) << c.what;
    EXPECT_EQ(XSCast<XViewPlaneAlignTransform>(root->GetCore()), nullptr) << c.what;
  }

  Model m = MakeModel();
  Load("Facing", XMeshDescriptor::kFlagViewPlaneAlign, m);
  ZelPtr<IXResourceInstance> facing = Create("Facing", 3);
  ASSERT_TRUE(facing);
  EXPECT_NE(XSCast<XViewPlaneAlignTransform>(Mesh(facing)->GetRootNode()->GetCore()), nullptr);
}

TEST_F(XrmMeshTest, PerInstanceColourIsOneColourSetPerInstance) {
  Model m = MakeModel();
  Load("Tinted", XMeshDescriptor::kFlagInstanceColour, m);
  ZelPtr<IXResourceInstance> a = Create("Tinted", 3);
  ZelPtr<IXResourceInstance> b = Create("Tinted", 3);
  ASSERT_TRUE(a && b);
  XConstColorSet* set = Mesh(a)->GetColourSet();
  ASSERT_NE(set, nullptr);
  // Both shapes must point to the same set, so that one SetColour reaches the whole mesh.
  for (const char* shape : {"Body", "Hand"}) {
    auto* geometry = XSCast<XGeoSet>(XSCast<XShape>(Mesh(a)->FindNode(shape))->GetGeometry());
    ASSERT_NE(geometry, nullptr) << shape;
    EXPECT_EQ(geometry->GetColorSet(), set) << shape;
    EXPECT_EQ(geometry->GetFlagWord() & 0x01000000u, 0u) << shape << ": not to be pooled";
  }
  // The geometry was cloned along with the graph, so the model's own has no colour set even after
  // the instance got one.
  EXPECT_EQ(XSCast<XGeoSet>(m.body->GetGeometry())->GetColorSet(), nullptr);  // the model keeps its own
  Mesh(a)->SetColour(1.0f, 0.5f, 0.25f, 1.0f);
  EXPECT_FLOAT_EQ(Mesh(a)->GetColour()[1], 0.5f);
  // The second instance has another set, so the 0.5 given to the first must not turn up in its
  // second component.
  EXPECT_NE(Mesh(b)->GetColourSet(), set);
  EXPECT_NE(Mesh(b)->GetColour()[1], 0.5f);

  // Without a colour set the colour is not kept.
  Load("Plain", 0, MakeModel());
  ZelPtr<IXResourceInstance> plain = Create("Plain", 3);
  // The call succeeds although there is nowhere to keep the colour; GetColour then has nothing to
  // return.
  EXPECT_EQ(Mesh(plain)->SetColour(1, 1, 1, 1), ZEL_OK);
  EXPECT_EQ(Mesh(plain)->GetColour(), nullptr);
}

TEST_F(XrmMeshTest, SelectorGroupsAreListedAndSwitched) {
  Model m = MakeModel("Switch");
  Load("Switching", 0, m);
  ZelPtr<IXResourceInstance> i = Create("Switching", 3);
  ASSERT_TRUE(i);
  ASSERT_EQ(Mesh(i)->GetNumSelectors(), 1u);
  EXPECT_STREQ(Mesh(i)->GetSelectorName(0), "Switch");
  EXPECT_EQ(Mesh(i)->GetSelectorChildCount(0), 2u);
  // The group has two children, 0 and 1. Choosing 1 makes the change visible, as the model's
  // selector stays at 0.
  Mesh(i)->SetSelectorChild(0, 1);
  // No child has the number 9, so reading 1 afterwards proves that the call wrote it.
  uint32_t selected = 9;
  EXPECT_EQ(Mesh(i)->GetSelectedChild("Switch", &selected), ZEL_OK);
  EXPECT_EQ(selected, 1u);
  EXPECT_EQ(XSCast<XChildSelector>(m.selector->GetCore())->GetSelectedChild(), 0u);  // the clone's, not the model's
  // Set back to 9 before three calls that must fail: a group without a selector, an unknown name
  // and a null name. The check after them shows that none wrote to it.
  selected = 9;
  EXPECT_EQ(Mesh(i)->GetSelectedChild("Arm", &selected), ZEL_E_FAIL);  // no child selector
  EXPECT_EQ(Mesh(i)->GetSelectedChild("Nowhere", &selected), ZEL_E_FAIL);
  EXPECT_EQ(Mesh(i)->GetSelectedChild(nullptr, &selected), ZEL_E_FAIL);
  EXPECT_EQ(selected, 9u);
}

// Without flags, selectors or clips both instances show the model's own nodes, so a swap made
// through one changes what the other draws. The counts and the name filter are kept by the
// descriptor and followed here from swap to swap.
TEST_F(XrmMeshTest, SkinSwapsOnASharingMeshAndTheirRemoval) {
  Model m = MakeModel();
  XMeshDescriptor* d = Load("Skinned", 0, m);
  ZelPtr<IXResourceInstance> a = Create("Skinned", 3);
  ZelPtr<IXResourceInstance> b = Create("Skinned", 3);
  ZelPtr<XImage> first = MakeImage("First", 4, 4), second = MakeImage("Second", 4, 4);
  ZelPtr<IXResourceInstance> oneBitmap = LendingBitmap("SkinA", first.Get());
  ZelPtr<IXResourceInstance> twoBitmap = LendingBitmap("SkinB", second.Get());
  ASSERT_TRUE(oneBitmap && twoBitmap);
  XBitmapInstance& one = *B(oneBitmap);
  XBitmapInstance& two = *B(twoBitmap);
  // Makes sure the bitmap really lends the image, or the texture checks below would say nothing
  // about the swap.
  ASSERT_EQ(one.GetImage(), first.Get());

  // An empty name means no filter, so both shapes are reskinned. The last argument is false, which
  // makes the swap count.
  Mesh(a)->ApplySkin(&one, XString(), false);
  XSimpleShader* skinned = ShaderOf(Mesh(a), "Body");
  ASSERT_NE(skinned, m.shader.Get());
  EXPECT_EQ(ShaderOf(Mesh(a), "Hand"), skinned) << "one replacement per replaced shader";
  EXPECT_EQ(ShaderOf(Mesh(b), "Body"), skinned) << "the sharing instance shows it too";
  ASSERT_NE(StageOf(skinned), nullptr);
  EXPECT_EQ(StageOf(skinned)->GetTexture(), first.Get());
  EXPECT_EQ(StageOf(m.shader.Get()), m.stage.Get());  // the original shader is left alone
  EXPECT_EQ(d->GetSkinUseCount(), 1u);

  // The second swap finds the replacements and replaces them in turn.
  Mesh(b)->ApplySkin(&two, XString("Body"), false);
  XSimpleShader* again = ShaderOf(Mesh(a), "Body");
  EXPECT_NE(again, skinned);
  // The new shader carries the second image on Body, while Hand still has the shader of the first
  // swap.
  EXPECT_EQ(StageOf(again)->GetTexture(), second.Get());
  EXPECT_EQ(ShaderOf(Mesh(a), "Hand"), skinned) << "the name filter keeps the hand";
  EXPECT_EQ(d->GetSkinUseCount(), 2u);
  EXPECT_EQ(d->GetSkinShapeName(), XString("Body"));

  // A temporary swap leaves the count and the name; a source that is no bitmap does nothing.
  Mesh(a)->ApplySkin(&one, XString("Hand"), true);
  EXPECT_EQ(d->GetSkinUseCount(), 2u);
  EXPECT_EQ(d->GetSkinShapeName(), XString("Body"));
  // Taken just before the call with a mesh instance as source, so that an unchanged pointer proves
  // the call did nothing.
  XSimpleShader* before = ShaderOf(Mesh(a), "Body");
  Mesh(a)->ApplySkin(b.Get(), XString(), false);
  EXPECT_EQ(ShaderOf(Mesh(a), "Body"), before);
  EXPECT_EQ(d->GetSkinUseCount(), 2u);

  // The last skinned instance leaves the model on the empty image: 2 x 2, every byte zero.
  a.Reset();
  // Two counted swaps gave 2, and each instance that goes takes one off: 2, 1, 0. At 0 the kept
  // shape name is cleared too.
  EXPECT_EQ(d->GetSkinUseCount(), 1u);
  b.Reset();
  EXPECT_EQ(d->GetSkinUseCount(), 0u);
  EXPECT_EQ(d->GetSkinShapeName(), XString());
  // A fresh instance shares the same model, so it shows the state the skinned ones left behind.
  ZelPtr<IXResourceInstance> c = Create("Skinned", 3);
  XImage* empty = StageOf(ShaderOf(Mesh(c), "Body"))->GetTexture();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, XMeshInstance::GetEmptyImage());
  EXPECT_STREQ(empty->GetName().c_str(), "EmptyXImage");
  EXPECT_EQ(empty->GetWidth(), 2u);
  EXPECT_EQ(empty->GetHeight(), 2u);
  ASSERT_GT(empty->m_Data.GetCount(), 0u);
  for (uint32_t k = 0; k < empty->m_Data.GetCount(); ++k) EXPECT_EQ(empty->m_Data[k], 0u) << k;
  // The kept filter was "Body" when the count reached 0, so Hand was not emptied and keeps the
  // first image.
  EXPECT_EQ(StageOf(ShaderOf(Mesh(c), "Hand"))->GetTexture(), first.Get()) << "outside the filter";
}

TEST_F(XrmMeshTest, ATextureFromABitmapResourceOnly) {
  Model m = MakeModel();
  ASSERT_NE(Load("Painted", XMeshDescriptor::kFlagInstanceShaders, m), nullptr);
  Load("NotABitmap", 0, MakeModel());
  // This bitmap is given no sprite shader, so it can be found and made but has no stage to lend.
  ZelPtr<XBitmapDescriptor> bitmap = MakeDescriptor<XBitmapDescriptor>("Paint");
  ASSERT_EQ(LoadDescriptors("Paint", {bitmap.Get()}), ZEL_OK);
  ZelPtr<IXResourceInstance> i = Create("Painted", 3);
  ASSERT_TRUE(i);
  // A bitmap that lends no stage, a resource that is no bitmap and an unknown name are refused,
  // the shaders kept.
  EXPECT_EQ(Mesh(i)->SetTextureFromResource("Paint"), ZEL_E_FAIL);
  EXPECT_EQ(Mesh(i)->SetTextureFromResource("NotABitmap"), ZEL_E_FAIL);
  // Any failing code will do for an unknown name; the other two refusals must be exactly
  // ZEL_E_FAIL.
  EXPECT_LT(Mesh(i)->SetTextureFromResource("Nowhere"), 0);
  // Handle 7 is the one MakeModel gave the stage, so it shows that none of the refused calls
  // replaced it.
  EXPECT_EQ(StageOf(ShaderOf(Mesh(i), "Body"))->GetApiHandle(), 7u);
  // Trying "NotABitmap" makes a mesh instance from the same pool. Had it not been given back, the
  // count would be 2 instead of the one held here.
  EXPECT_EQ(XMeshDescriptor::GetNumInstancesInUse(), 1u) << "the made instances went back";
  // A bitmap with a texture: its stage goes into every simple shader.
  ZelPtr<XImage> image = MakeImage("Lent", 4, 4);
  ZelPtr<IXResourceInstance> lending = LendingBitmap("Lent", image.Get());
  ASSERT_TRUE(lending);
  // With its own shaders the instance can take the lent stage without changing the model, which
  // the last check of this test confirms.
  EXPECT_EQ(Mesh(i)->SetTextureFromResource("Lent"), ZEL_OK);
  EXPECT_EQ(StageOf(ShaderOf(Mesh(i), "Body"))->GetTexture(), image.Get());
  EXPECT_EQ(StageOf(ShaderOf(Mesh(i), "Hand"))->GetTexture(), image.Get());
  EXPECT_EQ(StageOf(m.shader.Get()), m.stage.Get()) << "the instance has shaders of its own";
}

TEST_F(XrmMeshTest, NodeWorldMatricesAndAttachedChildren) {
  Model m = MakeModel();
  Load("Posed", 0, m);
  ZelPtr<IXResourceInstance> i = Create("Posed", 3);
  ZelPtr<IXResourceInstance> child = Create("Posed", 3);
  ASSERT_TRUE(i && child);
  // Arm's transform moves it by (0, 3, 0) under the root, so with the root at x = 10 the world
  // position is (10, 3, 0).
  Mesh(i)->SetPosition(10.0f, 0.0f, 0.0f, false);
  XMatrix43 w;
  ASSERT_EQ(Mesh(i)->GetNodeWorldMatrix("Arm", &w), ZEL_OK);
  EXPECT_FLOAT_EQ(w.m41, 10.0f);
  EXPECT_FLOAT_EQ(w.m42, 3.0f);
  // Arm has Hand as its one child. A count of 2 would mean that the look-up left its helper node
  // in the graph.
  EXPECT_EQ(m.arm->m_Children.GetCount(), 1u) << "the probe is gone again";
  XMatrix43 untouched;
  // Filled with a fixed byte pattern so that the memcmp below notices even a partial write by a
  // failed look-up.
  std::memset(&untouched, 0x5A, sizeof untouched);
  XMatrix43 out = untouched;
  EXPECT_EQ(Mesh(i)->GetNodeWorldMatrix("Nowhere", &out), ZEL_E_FAIL);
  EXPECT_EQ(Mesh(i)->GetNodeWorldMatrix(nullptr, &out), ZEL_E_FAIL);
  EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
  EXPECT_EQ(Mesh(i)->GetLocatorTransform("Arm", &out), ZEL_OK);

  // An attached child follows its node as UpdateAttachments places it.
  ASSERT_EQ(Mesh(i)->AttachChild(child.Get(), "Arm"), ZEL_OK);
  // The instance shares the model, so moving the model's transform moves its Arm. The attached
  // child gets there with UpdateAttachments: x stays 10 from the root, y goes from 3 to 5.
  const XVector3 moved{0.0f, 5.0f, 0.0f};
  m.armTransform->SetTranslate(&moved);
  Mesh(i)->UpdateAttachments();
  ASSERT_EQ(Mesh(child)->GetWorldMatrix(&w), ZEL_OK);
  EXPECT_FLOAT_EQ(w.m41, 10.0f);
  EXPECT_FLOAT_EQ(w.m42, 5.0f);
  Mesh(i)->DetachChild(child.Get());
}

TEST_F(XrmMeshTest, TheLastInstanceDropsTheModelsTextureHandles) {
  Model m = MakeModel();
  Load("Handles", 0, m);
  ZelPtr<IXResourceInstance> a = Create("Handles", 3);
  ZelPtr<IXResourceInstance> b = Create("Handles", 3);
  // One instance is left, so the model must still have its first stage, handle included.
  a.Reset();
  EXPECT_EQ(StageOf(m.shader.Get()), m.stage.Get());
  b.Reset();
  // After the last instance the shader has another stage, of the same class but with handle 0. The
  // old stage object, still held by m, keeps its 7: it was replaced, not changed.
  XTextureMap* stage = StageOf(m.shader.Get());
  ASSERT_NE(stage, nullptr);
  EXPECT_NE(stage, m.stage.Get());
  EXPECT_EQ(stage->GetApiHandle(), 0u);
  EXPECT_NE(XSCast<XOglTextureMap>(stage), nullptr);
  EXPECT_EQ(m.stage->GetApiHandle(), 7u);
}

TEST_F(XrmMeshTest, TheArchiveReadsBackAndRefusesReferencesOfTheWrongClass) {
  Model m = MakeModel();
  ZelPtr<XAnimClipLibrary> clips = MakeClips({{"Walk", 1.5f}});
  ZelPtr<XGraphSet> set = MakeGraphSet(m, clips.Get());
  ZelPtr<XAnimInfo> info = XrmMake<XAnimInfo>();
  info->SetHasAnimatedAlpha(true);
  ZelPtr<XMeshDescriptor> d = MakeDescriptor<XMeshDescriptor>("Archived", 9);
  // An arbitrary pattern as far as this test goes: the same value has to come back from the
  // archive.
  d->SetFlags(0x21);
  d->SetGraphSet(set.Get());
  d->ResolveGraphs();
  d->SetAnimInfo(info.Get());
  // Unlike LoadDescriptors, this goes through the archive, so the manager's descriptor must be
  // another object than d. The checks after it read what survived the trip.
  ASSERT_EQ(LoadBundle("Archived", {d.Get()}), ZEL_OK);
  auto* read = static_cast<XMeshDescriptor*>(grm->FindDescriptor("Archived"));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read, d.Get());
  EXPECT_EQ(read->GetFlags(), 0x21);
  EXPECT_EQ(read->GetInitCallbackNameIndex(), -1);
  ASSERT_NE(read->GetGraphRootNode(), nullptr);
  EXPECT_STREQ(read->GetGraphRootNode()->GetName().c_str(), "Model");
  EXPECT_TRUE(read->HasAnimatedAlpha());
  EXPECT_FALSE(read->HasAnimatedColour());
  ASSERT_NE(read->GetGraphSet(), nullptr);
  EXPECT_EQ(read->GetGraphSet()->GetCount(), 2u);
  EXPECT_EQ(read->GetNumAnims(), 1u);
  float length = 0.0f;
  EXPECT_EQ(read->GetAnimLengthByName("Walk", &length), ZEL_OK);
  EXPECT_FLOAT_EQ(length, 1.5f);
  // There is one clip, so index 0 is the last valid one and 1 is refused.
  EXPECT_EQ(read->GetAnimLength(1, &length), ZEL_E_FAIL);
  // Loading has already prepared the descriptor, and a second Prepare is refused.
  EXPECT_EQ(read->Prepare(), ZEL_E_FAIL) << "prepared once";
  // Animated textures make the expanded summary from the old one.
  EXPECT_EQ(read->SetAnimatedTextures(true), uint32_t{kAIHasAnimatedAlpha | kAIHasAnimatedPlacement});
  EXPECT_EQ(read->GetAnimInfo(), nullptr);
  EXPECT_TRUE(read->HasAnimatedTextures());

  // A graph set whose model graph or clip library is of another class is refused, with a word.
  struct Case {
    // A pointer to the GUID, so that the loop can tell the rows apart by address.
    const _ZELGUID* type;
    const char* named;
  };
  for (const Case& c : {Case{&GUID_GeometryGraph, "geometry graph"}, Case{&GUID_AnimClipLibrary, "clip library"}}) {
    ZelPtr<XGraphSet> bad(
        static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
    // An XAnimInfo is neither a node nor a clip library, so it is the wrong class for both rows.
    ZelPtr<XAnimInfo> wrong = XrmMake<XAnimInfo>();
    // The clip library row gets a proper model graph first, so that the library is the one thing
    // left to refuse.
    if (c.type == &GUID_AnimClipLibrary) bad->AddGraph(GUID_GeometryGraph, m.root.Get(), XString("Model"));
    bad->AddGraph(*c.type, wrong.Get(), XString("Wrong"));
    ZelPtr<XMeshDescriptor> b = MakeDescriptor<XMeshDescriptor>("Bad");
    b->SetGraphSet(bad.Get());
    // Both streams are captured and joined, so the test does not depend on which one the message
    // goes to.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(b->Prepare(), ZEL_E_FAIL) << c.named;
    std::string said = testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    // The message must give the descriptor's name in quotes and the kind of graph that was
    // refused.
    EXPECT_NE(said.find("\"Bad\""), std::string::npos) << said;
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
    EXPECT_FALSE(b->IsPrepared());
  }

  // A model graph that is its own descendant is refused, and the manager's filing of it makes
  // no instance.
  Model looped = MakeModel();
  // Arm is already below the root; putting the root below Arm closes the ring.
  AppendChild(looped.arm.Get(), looped.root.Get());
  ZelPtr<XMeshDescriptor> cyclic = MakeDescriptor<XMeshDescriptor>("Looped");
  ZelPtr<XGraphSet> cycle = MakeGraphSet(looped);
  cyclic->SetGraphSet(cycle.Get());
  cyclic->ResolveGraphs();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Loading reports success even though the mesh is refused. The refusal shows in the message and
  // in Create's empty pointer.
  EXPECT_EQ(LoadDescriptors("Looped", {cyclic.Get()}), ZEL_OK);
  std::string said = testing::internal::GetCapturedStdout();
  said += testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"Looped\" refused"), std::string::npos) << said;
  EXPECT_FALSE(Create("Looped", 3));
  ASSERT_EQ(grm->UnloadBundle("Looped"), ZEL_OK);
  // Takes the root, at index 1 after Hand, out of Arm's children again. Otherwise root and Arm
  // would hold references to each other and never be freed.
  ZelRemoveMFCtr(looped.arm.Get(), XSFieldOffset(looped.arm.Get(), &looped.arm->m_Children), 1, 1);
}

// The walk that refuses a model graph with a cycle or too deep: a child shared by two parents
// is no cycle, a node below itself (at once or further down) is one, and a chain may go 256
// levels below the root but not 257; alike when the graph is the mesh's resolved root node and
// when it is only the graph set's geometry graph.
TEST_F(XrmMeshTest, AModelGraphIsRefusedForACycleOrTooDeepOnly) {
  auto group = [] { return XrmMake<XGroup>(); };
  struct Case {
    const char* what;
    // Bends the model into the row's form. Groups it makes go into the vector, which keeps them
    // alive and lets the loop empty them afterwards.
    std::function<void(Model&, std::vector<ZelPtr<XGroup>>&)> shape;
    bool refused;
  };
  const Case cases[] = {
      {"a child shared by two parents",
       [&](Model& m, std::vector<ZelPtr<XGroup>>& made) {
         // A diamond: the first two groups hang below the root and both have the third as child.
         // The walk meets the third twice, but never below itself, so a check for nodes merely
         // seen before would wrongly refuse it.
         made = {group(), group(), group()};
         AppendChild(m.root.Get(), made[0].Get());
         AppendChild(m.root.Get(), made[1].Get());
         AppendChild(made[0].Get(), made[2].Get());
         AppendChild(made[1].Get(), made[2].Get());
         AppendChild(made[2].Get(), m.body.Get());
       },
       false},
      {"a node its own child", [](Model& m, std::vector<ZelPtr<XGroup>>&) { AppendChild(m.arm.Get(), m.arm.Get()); },
       true},
      {"a node below its own grandchild",
       [&](Model& m, std::vector<ZelPtr<XGroup>>& made) {
         // The ring is Arm, first group, second group, Arm, so it closes three steps down.
         made = {group(), group()};
         AppendChild(m.arm.Get(), made[0].Get());
         AppendChild(made[0].Get(), made[1].Get());
         AppendChild(made[1].Get(), m.arm.Get());
       },
       true},
      {"a chain 256 levels deep", [&](Model& m, std::vector<ZelPtr<XGroup>>& made) {
         XGroup* at = m.root.Get();
         // The first group is one level below the root and the last is 256 below it, the deepest
         // chain accepted.
         for (int i = 0; i < 256; ++i) {
           made.push_back(group());
           AppendChild(at, made.back().Get());
           at = made.back().Get();
         }
       },
       false},
      {"a chain 257 levels deep", [&](Model& m, std::vector<ZelPtr<XGroup>>& made) {
         XGroup* at = m.root.Get();
         // One group more than the row above, so the two rows pin the limit from both sides.
         for (int i = 0; i < 257; ++i) {
           made.push_back(group());
           AppendChild(at, made.back().Get());
           at = made.back().Get();
         }
       },
       true},
  };
  for (const Case& c : cases)
    for (bool resolved : {false, true}) {
      // Built anew for each pass, as the row's function changes the graph.
      Model m = MakeModel();
      std::vector<ZelPtr<XGroup>> made;
      c.shape(m, made);
      ZelPtr<XMeshDescriptor> d = MakeDescriptor<XMeshDescriptor>("Walked");
      ZelPtr<XGraphSet> set = MakeGraphSet(m);
      d->SetGraphSet(set.Get());
      // Unresolved, the descriptor has no root node yet and Prepare must reach the model through
      // the graph set.
      if (resolved) {
        ASSERT_EQ(d->ResolveGraphs(), ZEL_OK);
      }
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      EXPECT_EQ(d->Prepare(), c.refused ? ZEL_E_FAIL : ZEL_OK) << c.what << (resolved ? ", resolved" : "");
      // The text is thrown away, but it must be fetched: gtest allows one capture per stream at a
      // time, and the next pass starts new ones.
      testing::internal::GetCapturedStdout();
      testing::internal::GetCapturedStderr();
      // The groups let go of their children, so that no cycle outlives the case.
      auto empty = [](XGroup* g) {
        ZelRemoveMFCtr(g, XSFieldOffset(g, &g->m_Children), 0, g->m_Children.GetCount());
      };
      // The rows append to the root, to Arm and to the made groups, so emptying these breaks any
      // ring. The pointers in m and made keep the groups alive meanwhile.
      for (XGroup* g : {m.root.Get(), m.arm.Get()}) empty(g);
      for (ZelPtr<XGroup>& g : made) empty(g.Get());
    }
}

}  // namespace
}  // namespace XrmTest
