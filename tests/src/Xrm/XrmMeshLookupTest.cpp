// The count of clip and node look-ups that find nothing on mesh instances: every kind of
// look-up by name adds one when the name is not there, and none when it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XrmMeshContent.h"
#include "XrmMeshModels.h"

namespace XrmTest {
namespace {

class XrmMeshLookupTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    ZelPtr<XMeshDescriptor> paper = MakeDescriptor<XMeshDescriptor>("Paper");
    SetMeshContent(paper.Get(), {{XString("Go"), 0.5f}}, {{XString("Node"), {1.0f, 2.0f, 0.0f}}});
    ZelPtr<XMeshDescriptor> still = MakeDescriptor<XMeshDescriptor>("Still");
    SetMeshContent(still.Get(), {});
    ASSERT_EQ(LoadDescriptors("Lookups", {paper.Get(), still.Get()}), ZEL_OK);
    paperMesh = Create("Paper", 3);
    stillMesh = Create("Still", 3);
    ASSERT_TRUE(paperMesh && stillMesh);
    XMeshInstance::ResetFailedLookups();
  }
  void TearDown() override {
    paperMesh.Reset();
    stillMesh.Reset();
    XMeshInstance::ResetFailedLookups();
    ManagerTest::TearDown();
  }

  ZelPtr<IXResourceInstance> paperMesh;
  ZelPtr<IXResourceInstance> stillMesh;
};

TEST_F(XrmMeshLookupTest, NamesThatAreThereCountNothing) {
  XMeshInstance* p = Mesh(paperMesh);
  int32_t index = -1;
  EXPECT_EQ(p->GetAnimIndex("Go", &index), ZEL_OK);
  EXPECT_EQ(p->PlayAnim("Go", nullptr, false), ZEL_OK);
  EXPECT_EQ(p->FindPaperClipNode("Node"), 0);
  XMatrix43 m;
  EXPECT_EQ(p->GetNodeWorldMatrix("Node", &m), ZEL_OK);
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 0u);
  EXPECT_TRUE(XMeshInstance::GetFailedLookups().empty());
}

// A clip the caller falls back from (an idle default, a hat's own motion) is found the same way,
// but its absence is no failed look-up.
TEST_F(XrmMeshLookupTest, AnOptionalClipIsFoundOrMissedWithoutCounting) {
  XMeshInstance* p = Mesh(paperMesh);
  XMeshInstance* s = Mesh(stillMesh);
  int32_t index = -1;
  ASSERT_EQ(p->GetAnimIndex("Go", &index), ZEL_OK);
  EXPECT_EQ(p->FindOptionalAnim("Go"), index);
  EXPECT_EQ(p->FindOptionalAnim("go"), -1);
  EXPECT_EQ(p->FindOptionalAnim(nullptr), -1);
  EXPECT_EQ(s->FindOptionalAnim("Go"), -1);  // a mesh without clips
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 0u);
}

TEST_F(XrmMeshLookupTest, EachMissingNameCountsOnceAndIsKeptWithItsMesh) {
  XMeshInstance* p = Mesh(paperMesh);
  XMeshInstance* s = Mesh(stillMesh);
  int32_t index = -1;
  XMatrix43 m;
  uint32_t child = 0;
  EXPECT_EQ(p->GetAnimIndex("go", &index), ZEL_E_FAIL);  // names are exact
  EXPECT_EQ(p->PlayAnim("Run", nullptr, false), ZEL_E_FAIL);
  EXPECT_EQ(p->FindPaperClipNode("Hand"), -1);
  EXPECT_EQ(p->GetNodeWorldMatrix("Hand", &m), ZEL_E_FAIL);
  EXPECT_EQ(p->GetSelectedChild("Node", &child), ZEL_E_FAIL);  // there, but no selector
  EXPECT_EQ(s->GetAnimIndex("Go", &index), ZEL_E_FAIL);        // a mesh without clips
  EXPECT_EQ(s->FindPaperClipNode("Node"), -1);                 // nor cut-out nodes
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 7u);
  const std::vector<std::string> expected = {"Paper clip go",  "Paper clip Run", "Paper node Hand", "Paper node Hand",
                                             "Paper node Node", "Still clip Go", "Still node Node"};
  EXPECT_EQ(XMeshInstance::GetFailedLookups(), expected);

  XMeshInstance::ResetFailedLookups();
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 0u);
  EXPECT_TRUE(XMeshInstance::GetFailedLookups().empty());
}

TEST_F(XrmMeshLookupTest, OnlyTheFirstFailuresAreKeptButAllAreCounted) {
  XMeshInstance* p = Mesh(paperMesh);
  const uint32_t n = XMeshInstance::kKeptFailedLookups + 10;
  for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(p->FindPaperClipNode("Missing"), -1);
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), n);
  EXPECT_EQ(XMeshInstance::GetFailedLookups().size(), XMeshInstance::kKeptFailedLookups);
}

}  // namespace
}  // namespace XrmTest
