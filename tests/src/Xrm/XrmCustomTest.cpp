// The custom resource: its template built by the init callback, shown as it is or copied per
// instance, the instance callback, its content, the texture handles it drops, and its archive.
#include <gtest/gtest.h>

#include <vector>

#include "XCtr/ZelArray.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XrmContainers.h"
#include "XrmFixture.h"

namespace XrmTest {
namespace {

// The template the init callback builds: a group holding a shape whose shader's first stage
// holds texture handle 7.
ZelPtr<XGroup> g_Template;
// Each run makes a new template and points g_Template at it, so after a second Load the global
// names the newest template and no longer the first. The descriptor is given the same group
// through SetCustomData, which lets the tests compare what it shows with g_Template.
ZelResult BuildTemplate(IXBaseResourceDescriptor* d) {
  g_Template = XrmMake<XGroup>();
  ZelPtr<XShape> shape = XrmMake<XShape>();
  ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetApiHandle(7);
  shader->SetTextureStage(stage);
  shape->SetShader(shader);
  ZelAppendMFCtr(g_Template, XSFieldOffset(g_Template.Get(), &g_Template->m_Children), shape);
  static_cast<XCustomDescriptor*>(d)->SetCustomData(g_Template);
  return ZEL_OK;
}
// What FinishInstance returns. A test sets it before CreateInstance to choose the outcome of the
// creation.
ZelResult g_InstanceAnswer = ZEL_OK;
uint32_t g_InstanceCalls = 0;
ZelResult FinishInstance(IXResourceInstance* i) {
  ++g_InstanceCalls;
  EXPECT_EQ(i->GetType(), kResourceTypeCustom);
  return g_InstanceAnswer;
}

// Null when the content is no group, has no children, or has something other than a shape as its
// first child.
XShape* ShapeOf(XContainer* content) {
  auto* group = XSCast<XGroup>(content);
  return group && group->m_Children.GetCount() > 0 ? XSCast<XShape>(group->m_Children[0]) : nullptr;
}
// Follows group, shape, shader and first stage, and gives null as soon as one link is absent or of
// another class.
XTextureStage* StageOf(XContainer* content) {
  XShape* shape = ShapeOf(content);
  auto* shader = shape ? XSCast<XSimpleShader>(shape->GetShader()) : nullptr;
  return shader && shader->m_TextureStages.GetCount() > 0 ? XSCast<XTextureStage>(shader->m_TextureStages[0])
                                                         : nullptr;
}

class XrmCustomTest : public ManagerTest {
 protected:
  // The order matters: a loaded descriptor turns its indexes into names through the string tables
  // and into functions through the registered callbacks, so both must be in place before a test
  // calls Load.
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    // These globals outlive a test, so each one starts with no template, a ZEL_OK answer and a
    // count of zero.
    g_Template.Reset();
    g_InstanceAnswer = ZEL_OK;
    g_InstanceCalls = 0;
    StringTables tables;
    tables.callbacks = {"BuildTemplate", "FinishInstance"};
    tables.custom = {"42"};
    ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
    ASSERT_EQ(grm->SetCallbackFunction("BuildTemplate", &BuildTemplate), ZEL_OK);
    ASSERT_EQ(grm->SetCallbackFunction("FinishInstance", &FinishInstance), ZEL_OK);
  }
  void TearDown() override {
    g_Template.Reset();
    ManagerTest::TearDown();
  }
  // Loads a custom resource with the template callback and the flags.
  XCustomDescriptor* Load(const char* name, uint16_t flags, bool finish = false) {
    ZelPtr<XCustomDescriptor> d = MakeDescriptor<XCustomDescriptor>(name);
    d->SetFlags(flags);
    d->SetInitCallbackIndex(0);
    // Entry 1 of the callback table from SetUp is FinishInstance; -1 lies outside the table.
    d->SetInitInstCallbackIndex(finish ? 1 : -1);
    d->SetCustomDataIndex(0);
    EXPECT_EQ(LoadBundle(name, {d.Get()}), ZEL_OK);
    // LoadBundle writes the descriptor to bytes and reads them back, so the manager's descriptor
    // is another object than d and has to be looked up by name.
    return static_cast<XCustomDescriptor*>(grm->FindDescriptor(name));
  }
  XCustomInstance* Custom(const ZelPtr<IXResourceInstance>& i) { return static_cast<XCustomInstance*>(i.Get()); }
};

TEST_F(XrmCustomTest, TheArchivedFormReadsBackAndPreparingResolvesTheIndexes) {
  XCustomDescriptor* d = Load("Shared", 1, true);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetFlags(), 1);
  EXPECT_EQ(d->GetInitCallbackIndex(), 0);
  EXPECT_EQ(d->GetInitInstCallbackIndex(), 1);
  EXPECT_EQ(d->GetInitCallback(), &BuildTemplate);
  EXPECT_EQ(d->GetInstanceCallback(), &FinishInstance);
  // Custom data index 0 is the string "42", which preparing turns into a number.
  EXPECT_EQ(d->GetCustomValue(), 42u);
  EXPECT_EQ(d->GetTemplate(), g_Template.Get());  // the init callback ran with the descriptor
  EXPECT_STREQ(d->GetTypeName(), "Custom");

  // An index the tables do not have leaves the callback none.
  ZelPtr<XCustomDescriptor> odd = MakeDescriptor<XCustomDescriptor>("Odd");
  // The callback table has two entries, so index 9 is past its end; the bundle still loads.
  odd->SetInitCallbackIndex(9);
  ASSERT_EQ(LoadBundle("Odd", {odd.Get()}), ZEL_OK);
  EXPECT_EQ(static_cast<XCustomDescriptor*>(grm->FindDescriptor("Odd"))->GetInitCallback(), nullptr);

  // This one never goes through the manager, so nothing has prepared it and PostLoad refuses.
  ZelPtr<XCustomDescriptor> unprepared = MakeDescriptor<XCustomDescriptor>("Unprepared");
  EXPECT_EQ(unprepared->PostLoad(), ZEL_E_FAIL);
}

TEST_F(XrmCustomTest, WithoutTheCopyFlagInstancesShowTheTemplateItselfAndWithItACopySharingShaders) {
  Load("Shared", 0);
  ZelPtr<IXResourceInstance> a = Create("Shared", 3);
  ZelPtr<IXResourceInstance> b = Create("Shared", 3);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Custom(a)->GetContent(), g_Template.Get());
  EXPECT_EQ(Custom(b)->GetContent(), g_Template.Get());
  EXPECT_FALSE(Custom(a)->HasPrivateCopy());
  EXPECT_STREQ(Custom(a)->GetGraphRoot()->GetName().c_str(), "Instance-Shared");

  // Loading "Copied" runs BuildTemplate again and replaces g_Template, so the first template's
  // address is kept for the comparison at the end.
  XGroup* shared = g_Template.Get();
  Load("Copied", XCustomDescriptor::kFlagPrivateCopy);
  ZelPtr<IXResourceInstance> c = Create("Copied", 3);
  ZelPtr<IXResourceInstance> d = Create("Copied", 3);
  ASSERT_TRUE(c && d);
  XContainer* cc = Custom(c)->GetContent();
  XContainer* dc = Custom(d)->GetContent();
  ASSERT_NE(cc, nullptr);
  EXPECT_NE(cc, g_Template.Get());
  EXPECT_NE(cc, dc);
  // The copy goes down through the group to the shape and stops at the shader: shapes differ,
  // while both copies point to the template's shader.
  EXPECT_NE(ShapeOf(cc), ShapeOf(g_Template.Get()));
  EXPECT_EQ(ShapeOf(cc)->GetShader(), ShapeOf(g_Template.Get())->GetShader());
  EXPECT_EQ(ShapeOf(dc)->GetShader(), ShapeOf(g_Template.Get())->GetShader());
  EXPECT_TRUE(Custom(c)->HasPrivateCopy());
  EXPECT_NE(shared, g_Template.Get());

  // SetContent replaces the content.
  ZelPtr<XGroup> other = XrmMake<XGroup>();
  EXPECT_EQ(Custom(a)->SetContent(other), ZEL_OK);
  EXPECT_EQ(Custom(a)->GetContent(), other.Get());
  // One child under the root shows that the old content was taken out and not merely joined by the
  // new.
  EXPECT_EQ(Custom(a)->GetGraphRoot()->m_Children.GetCount(), 1u);
  EXPECT_EQ(Custom(a)->SetContent(nullptr), ZEL_OK);
  EXPECT_EQ(Custom(a)->GetContent(), nullptr);
}

TEST_F(XrmCustomTest, TheInstanceCallbackAnswersForTheCreation) {
  Load("Finished", 0, true);
  // ZEL_S_FALSE is a success code other than ZEL_OK; it must reach the caller unchanged, together
  // with the instance.
  g_InstanceAnswer = ZEL_S_FALSE;
  IXResourceInstance* out = nullptr;
  EXPECT_EQ(grm->CreateInstance("Finished", &out, 3, 0), ZEL_S_FALSE);
  ASSERT_NE(out, nullptr);
  out->Release();
  // A failing answer gives the instance back: nothing is handed out and the pool is whole.
  g_InstanceAnswer = ZEL_E_NOTIMPL;
  // Counted after the first instance is released, so the failed creation must bring the pool back
  // to exactly this number.
  const uint16_t free = grm->GetNumFreeInstances(kResourceTypeCustom);
  out = nullptr;
  EXPECT_EQ(grm->CreateInstance("Finished", &out, 3, 0), ZEL_E_NOTIMPL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeCustom), free);
  EXPECT_EQ(grm->FindDescriptor("Finished")->GetUseCount(), 0u);
  // One call for the ZEL_S_FALSE creation and one for the failing one.
  EXPECT_EQ(g_InstanceCalls, 2u);
}

TEST_F(XrmCustomTest, TheLastInstanceReleasedDropsTheTemplatesTextureHandles) {
  Load("Textured", 0);
  XTextureStage* before = StageOf(g_Template.Get());
  ASSERT_NE(before, nullptr);
  ZelPtr<IXResourceInstance> a = Create("Textured", 3);
  ZelPtr<IXResourceInstance> b = Create("Textured", 3);
  a.Reset();
  EXPECT_EQ(StageOf(g_Template.Get()), before);  // one instance left
  b.Reset();
  XTextureStage* after = StageOf(g_Template.Get());
  ASSERT_NE(after, nullptr);
  // The stage is exchanged for a new one of the same class with handle 0; the old one with handle
  // 7 is not cleared in place.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->GetApiHandle(), 0u);
  EXPECT_NE(XSCast<XOglTextureMap>(after), nullptr);
  // Unloading lets go of the template.
  XCustomDescriptor* d = static_cast<XCustomDescriptor*>(grm->FindDescriptor("Textured"));
  // This reference keeps the descriptor alive past UnloadBundle, so that its state can still be
  // read.
  ZelPtr<XCustomDescriptor> keep(d);
  ASSERT_EQ(grm->UnloadBundle("Textured"), ZEL_OK);
  EXPECT_EQ(keep->GetTemplate(), nullptr);
  EXPECT_FALSE(keep->IsPrepared());
}

}  // namespace
}  // namespace XrmTest
