// The custom-draw entity: its instance graph, the nodes it hangs into a group (never culled,
// carrying the entity and the caller's id), the draw handler, and the removal of a node.
#include "XS/XInteriorNode.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/CustomDraw.h"
#include "WorldFixture.h"
#include "XS/XGroup.h"
#include "XS/XTransform.h"

namespace {

// An entity that records the nodes it was asked to draw.
class Recorder : public CustomDraw {
 public:
  void Draw(XActionBase*, XCustomDraw* node) override { drawn.push_back(node ? node->GetUserId() : 0xFFFFFFFFu); }
  std::vector<uint32_t> drawn;
};

ZelPtr<Recorder> MakeRecorder() {
  return ZelPtr<Recorder>(
      static_cast<Recorder*>(static_cast<IXSerializable*>(ZelFactory<Recorder>(CustomDraw::StaticClass()))));
}

TEST(CustomDrawTest, TheInstanceGraphIsAGroupOverAUnitTransform) {
  ZelPtr<XGroup> group = CustomDraw::MakeInstanceGroup();
  ASSERT_TRUE(group);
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

TEST(CustomDrawTest, ANodeIsNeverCulledAndDrawsThroughItsEntityUntilRemoved) {
  ZelPtr<Recorder> entity = MakeRecorder();
  ZelPtr<XGroup> group = CustomDraw::MakeInstanceGroup();
  XCustomDraw* node = CustomDraw::AddCustomDrawNode(entity.Get(), group.Get(), 15);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(group->m_Children.GetCount(), 1u);
  EXPECT_EQ(node->GetTask(), entity.Get());
  EXPECT_EQ(node->GetUserId(), 15u);
  EXPECT_EQ(entity->GetCurrentGroup(), group.Get());
  // The sphere around the box of +-1e8: wider than any view, and kept as it is.
  const XBoundSphere* b = node->GetBounds();
  EXPECT_EQ(b->x, 0.0f);
  EXPECT_EQ(b->y, 0.0f);
  EXPECT_NEAR(b->Radius, 1.0e8f * std::sqrt(3.0f), 1.0e3f);
  EXPECT_EQ(node->GetBoundMode(), kUpdateModeStatic);

  CustomDraw::DrawNode(nullptr, node);
  EXPECT_EQ(entity->drawn, std::vector<uint32_t>{15});
  // Removed: still visited, draws nothing; a second removal changes nothing.
  CustomDraw::RemoveCustomDrawNode(entity.Get(), node);
  EXPECT_EQ(node->GetTask(), nullptr);
  CustomDraw::DrawNode(nullptr, node);
  CustomDraw::RemoveCustomDrawNode(entity.Get(), node);
  EXPECT_EQ(entity->drawn.size(), 1u);
  EXPECT_EQ(CustomDraw::AddCustomDrawNode(nullptr, group.Get(), 1), nullptr);
  EXPECT_EQ(CustomDraw::AddCustomDrawNode(entity.Get(), nullptr, 1), nullptr);
}

TEST(CustomDrawTest, ASecondNodeReplacesTheCurrentGroupAndTheFirstKeepsWorking) {
  ZelPtr<Recorder> entity = MakeRecorder();
  ZelPtr<XGroup> first = CustomDraw::MakeInstanceGroup(), second = CustomDraw::MakeInstanceGroup();
  XCustomDraw* a = CustomDraw::AddCustomDrawNode(entity.Get(), first.Get(), 12);
  XCustomDraw* b = CustomDraw::AddCustomDrawNode(entity.Get(), second.Get(), 2);
  EXPECT_EQ(entity->GetCurrentGroup(), second.Get());
  CustomDraw::DrawNode(nullptr, a);
  CustomDraw::DrawNode(nullptr, b);
  EXPECT_EQ(entity->drawn, (std::vector<uint32_t>{12, 2}));
  for (XCustomDraw* n : {a, b}) CustomDraw::RemoveCustomDrawNode(entity.Get(), n);
}

}  // namespace
