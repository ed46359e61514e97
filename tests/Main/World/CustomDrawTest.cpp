// The custom-draw entity: its instance graph, the nodes it hangs into a group (never culled,
// carrying the entity and the caller's id), the draw handler, and the removal of a node.
#include "XS/XInteriorNode.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/World/CustomDraw.h"
#include "WorldFixture.h"
#include "XS/XGroup.h"
#include "XS/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

// An entity that records the nodes it was asked to draw.
class Recorder : public CustomDraw {
 public:
  // A null node is recorded as 0xFFFFFFFF, so a call that arrives without a node shows up in the
  // list instead of crashing the test.
  void Draw(XActionBase*, XCustomDraw* node) override { drawn.push_back(node ? node->GetUserId() : 0xFFFFFFFFu); }
  std::vector<uint32_t> drawn;
};

ZelPtr<Recorder> MakeRecorder() {
  // Recorder declares no class of its own, so it is made under CustomDraw's. The downcast is
  // unchecked and holds because the factory is instantiated for Recorder itself.
  return ZelPtr<Recorder>(
      static_cast<Recorder*>(static_cast<IXSerializable*>(ZelFactory<Recorder>(CustomDraw::StaticClass()))));
}

TEST(CustomDrawTest, TheInstanceGraphIsAGroupOverAUnitTransform) {
  ZelPtr<XGroup> group = CustomDraw::MakeInstanceGroup();
  ASSERT_TRUE(group);
  // The cast gives null for a core of another type, so the assertion below checks the kind of core
  // as well as its presence.
  auto* transform = dynamic_cast<XTransform*>(group->GetCore());
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetScale()->x, 1.0f);
  EXPECT_EQ(transform->GetScale()->z, 1.0f);
  EXPECT_EQ(transform->GetTranslate()->y, 0.0f);
  EXPECT_EQ(group->m_Children.GetCount(), 0u);
  ZelPtr<CustomDraw> made = WorldTest::MakeTask<CustomDraw>(CLSID_CustomDraw);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetUpdateType(), 4u);
}

// The creators take only a custom descriptor and a custom instance; anything else is refused
// and nothing is handed over.
TEST(CustomDrawTest, TheResourceCreatorsRefuseWhatIsNotCustom) {
  // A real descriptor of the wrong kind, so the refusal tests the type and not just a missing
  // argument.
  ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>("NotCustom");
  EXPECT_EQ(CustomDraw::BuildDescriptorGraph(nullptr), ZEL_E_INVALIDARG);
  EXPECT_EQ(CustomDraw::BuildDescriptorGraph(mesh.Get()), ZEL_E_INVALIDARG);
  EXPECT_EQ(CustomDraw::BuildInstanceGraph(nullptr), ZEL_E_INVALIDARG);
  EXPECT_FALSE(CustomDraw::TakeHandedOverGroup());
  ZelPtr<XCustomDescriptor> custom = XrmTest::MakeDescriptor<XCustomDescriptor>("Custom");
  ASSERT_EQ(CustomDraw::BuildDescriptorGraph(custom.Get()), ZEL_OK);
  ASSERT_NE(custom->GetTemplate(), nullptr);
  EXPECT_EQ(custom->GetTemplate()->GetClass(), XInteriorNode::StaticClass());
}

// The "CustomDraw" resource loaded with the two creators bound, as the application does.
class CustomDrawNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    XrmTest::SizePools(VunksGetSettingsTable());  // the game's pool of custom instances
    XrmTest::StringTables tables;
    tables.callbacks = {"CustomDrawCreate", "CustomDrawInstance"};
    ASSERT_EQ(XrmTest::LoadStringTables(tables), ZEL_OK);
    XGraphicalResourceManager* grm = XrmTest::Grm();
    grm->SetCallbackFunction("CustomDrawCreate", &CustomDraw::BuildDescriptorGraph);
    grm->SetCallbackFunction("CustomDrawInstance", &CustomDraw::BuildInstanceGraph);
    ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw");
    // The indices are positions in tables.callbacks above: 0 picks "CustomDrawCreate" and 1 picks
    // "CustomDrawInstance". Reordering that list without changing these swaps the two creators.
    d->SetInitCallbackIndex(0);
    d->SetInitInstCallbackIndex(1);
    ASSERT_EQ(XrmTest::LoadBundle("bundles:/CustomDraw.bdl", {d.Get()}), ZEL_OK);
  }
  void TearDown() override {
    // The entity and both instances are let go before their bundle is unloaded. A test may leave
    // either holder empty.
    entity.Reset();
    for (auto& h : holders) h.Reset();
    EXPECT_EQ(XrmTest::Grm()->UnloadBundle("bundles:/CustomDraw.bdl"), ZEL_OK);
  }
  // Both casts are unchecked and the holder is dereferenced, so call this only once
  // AddCustomDrawNode has filled holders[k].
  XGroup* GroupOf(size_t k) { return static_cast<XGroup*>(static_cast<XCustomInstance*>(holders[k].Get())->GetContent()); }

  // Built with the fixture, so it exists before SetUp sizes the pools and loads the bundle; each
  // test gets a fresh one.
  ZelPtr<Recorder> entity = MakeRecorder();
  ZelPtr<IXResourceInstance> holders[2];
};

TEST_F(CustomDrawNodes, ANodeIsNeverCulledAndDrawsThroughItsEntityUntilRemoved) {
  XCustomDraw* node = CustomDraw::AddCustomDrawNode(entity.Get(), holders[0], 15, 15);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(holders[0]);
  EXPECT_FALSE(CustomDraw::TakeHandedOverGroup()) << "the node's group was taken";
  XGroup* group = GroupOf(0);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(entity->GetCurrentGroup(), group);
  EXPECT_EQ(group->m_Children.GetCount(), 1u);
  EXPECT_EQ(node->GetTask(), entity.Get());
  EXPECT_EQ(node->GetUserId(), 15u);
  // The sphere around the box of +-1e8: wider than any view, and kept as it is.
  const XBoundSphere* b = node->GetBounds();
  EXPECT_EQ(b->x, 0.0f);
  EXPECT_EQ(b->y, 0.0f);
  // The half-diagonal of the box, about 1.732e8. Neighbouring floats are 16 apart at that size,
  // hence the wide tolerance.
  EXPECT_NEAR(b->Radius, 1.0e8f * std::sqrt(3.0f), 1.0e3f);
  EXPECT_EQ(node->GetBoundMode(), kUpdateModeStatic);

  // The action may be null here because Recorder::Draw ignores it. The entity is reached through
  // the node's task.
  EXPECT_EQ(CustomDraw::DrawNode(nullptr, node), ZEL_OK);
  EXPECT_EQ(entity->drawn, std::vector<uint32_t>{15});
  EXPECT_EQ(CustomDraw::DrawNode(nullptr, group), ZEL_OK);  // not a node: left alone
  // Removed: still visited, draws nothing; a second removal changes nothing.
  CustomDraw::RemoveCustomDrawNode(entity.Get(), node);
  EXPECT_EQ(node->GetTask(), nullptr);
  CustomDraw::DrawNode(nullptr, node);
  CustomDraw::RemoveCustomDrawNode(entity.Get(), node);
  // The one entry is the draw made before the removal; the draw after it found no task to call.
  EXPECT_EQ(entity->drawn.size(), 1u);
  EXPECT_EQ(CustomDraw::AddCustomDrawNode(nullptr, holders[1], 15, 1), nullptr);
  EXPECT_FALSE(holders[1]);
}

TEST_F(CustomDrawNodes, WithoutTheResourceNoNodeIsMadeAndTheHolderIsLeftAlone) {
  ASSERT_EQ(XrmTest::Grm()->UnloadBundle("bundles:/CustomDraw.bdl"), ZEL_OK);
  EXPECT_EQ(CustomDraw::AddCustomDrawNode(entity.Get(), holders[0], 15, 1), nullptr);
  EXPECT_FALSE(holders[0]);
  EXPECT_EQ(entity->GetCurrentGroup(), nullptr);
  // TearDown expects its own unload to succeed, so the bundle has to be back by then. The
  // temporary descriptor lives until the whole load expression ends, and it needs no callback
  // indices as no node is made from it.
  ASSERT_EQ(XrmTest::LoadBundle("bundles:/CustomDraw.bdl", {XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw").Get()}),
            ZEL_OK);
}

TEST_F(CustomDrawNodes, ASecondNodeReplacesTheCurrentGroupAndTheFirstKeepsWorking) {
  XCustomDraw* a = CustomDraw::AddCustomDrawNode(entity.Get(), holders[0], 12, 12);
  XCustomDraw* b = CustomDraw::AddCustomDrawNode(entity.Get(), holders[1], 2, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(entity->GetCurrentGroup(), GroupOf(1));
  EXPECT_NE(GroupOf(0), GroupOf(1));
  EXPECT_EQ(GroupOf(0)->m_Children.GetCount(), 1u) << "the first instance still holds its node";
  CustomDraw::DrawNode(nullptr, a);
  CustomDraw::DrawNode(nullptr, b);
  // Both nodes report to the same entity, each with its own id. The outer parentheses keep the
  // macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(entity->drawn, (std::vector<uint32_t>{12, 2}));
  // Detaches both nodes while the entity still exists, since TearDown resets the entity ahead of
  // the holders.
  for (XCustomDraw* n : {a, b}) CustomDraw::RemoveCustomDrawNode(entity.Get(), n);
}

}  // namespace
