// Edge handles create their edge once and give it up when destroyed; edge ids count.
#include <gtest/gtest.h>

#include "EdgeFixture.h"
#include "VunksVUD/Ui/EdgeAnchor.h"

namespace EdgeTest {
namespace {

using Edges = ScreenEdgeManager;

class EdgeHandles : public EdgeWorld {};

TEST_F(EdgeHandles, AHandleCreatesOnceAndASecondNameIsNeverMade) {
  EdgeFixed handle;
  EXPECT_EQ(handle.GetKind(), 0u);
  EdgeId first = handle.Create("First", 1, false, 10, 1);
  // The handle already has an edge, so the new name, axis and offset are all ignored and the first
  // edge's id comes back.
  EdgeId second = handle.Create("Second", 2, false, 20, 1);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(Find("Second"), -1);
  EXPECT_EQ(handle.GetKind(), 1u);
  EXPECT_EQ(handle.GetAxis(), 1u);
  first.Release();
  second.Release();
  // The owner's reference and the handle's own id.
  EXPECT_EQ(Refs(handle.GetId()), 2u);
}

TEST_F(EdgeHandles, AHandleWhoseNameIsLiveStaysEmptyAndMayTryAgain) {
  EdgeFixed handle;
  // An id of -1 is the empty one. The refused name leaves nothing behind in the handle, so the
  // next Create can succeed.
  EXPECT_EQ(handle.Create("TOP", 1, false, 0, 1).Get(), -1);
  EXPECT_EQ(handle.GetId(), -1);
  const EdgeId made = handle.Create("NotTop", 1, false, 0, 1);
  EXPECT_EQ(made.Get(), Find("NotTop"));
  EXPECT_NE(handle.GetId(), -1);
}

TEST_F(EdgeHandles, AnIdHeldElsewhereKeepsTheEdgeWithoutItsOwnerUntilReleased) {
  EdgeId copy;
  {
    EdgeFixedOffset handle;
    copy = handle.Create("Kept", EdgeId(Find("TOP")), 1, false, 5, 1);
    // Three references: the copy, the owner's and the handle's own id.
    EXPECT_EQ(Refs(copy), 3u);
    // The offset of 5 is added to the position of TOP, which is 159.
    EXPECT_FLOAT_EQ(Pos("Kept"), 164);
  }
  // The handle's destructor gave up two of the three references and cleared the owner, leaving the
  // copy alone.
  EXPECT_EQ(Refs(copy), 1u);
  EXPECT_EQ(Edges::GetEdge(copy)->owner, nullptr);
  const uint32_t topRefs = Refs(Find("TOP"));
  copy.Release();
  EXPECT_EQ(Find("Kept"), -1);
  // Kept held a reference to the edge it is offset from, and gives it up when it goes.
  EXPECT_EQ(Refs(Find("TOP")), topRefs - 1);
  // Copies and assignment count.
  EdgeId a(Find("TOP"));
  EdgeId b = a;
  // topRefs was read while Kept still counted. Its reference is gone and a and b add two, hence
  // topRefs - 1 + 2.
  EXPECT_EQ(Refs(Find("TOP")), topRefs + 1);
  // Assigning an id to itself must leave the count unchanged.
  b = b;
  a = EdgeId();
  EXPECT_EQ(Refs(Find("TOP")), topRefs);
}

TEST_F(EdgeHandles, AnEdgeOfALocalHandleLivesOnWhileAnAnchorBindsItByName) {
  EdgeAnchor anchor;
  {
    EdgeRelativeOffset local;
    local.CreateBetween("LocalLeft", EdgeId(Find("LEFT")), EdgeId(Find("LEFT")), EdgeId(Find("RIGHT")), 0.25f, 1,
                        kEdgeAxis_Horizontal, false)
        .Release();
    ASSERT_EQ(anchor.Init({0, 0, 0}, nullptr, nullptr, "LocalLeft", nullptr, {10, 10}, 0, 0, nullptr, nullptr, nullptr,
                          nullptr),
              ZEL_OK);
  }
  EXPECT_NE(Find("LocalLeft"), -1);
  // The handle is gone, so this one reference is the anchor's.
  EXPECT_EQ(Refs(Find("LocalLeft")), 1u);
  // A quarter of the way from LEFT at -239 across a width of 478, which is -119.5.
  EXPECT_FLOAT_EQ(Pos("LocalLeft"), -239 + 0.25f * 478);
  // Unbinding drops the last reference, and the edge goes with it.
  anchor.SetLeftEdge(nullptr);
  EXPECT_EQ(Find("LocalLeft"), -1);
}

TEST_F(EdgeHandles, AHandleOutlivingItsTableIsLeftEmpty) {
  EdgeFixed handle;
  handle.Create("Outlives", 1, false, 0, 1);
  ASSERT_NE(handle.GetId(), -1);
  Make();  // a new manager and table
  // The handle must forget its id, because the same number could name a different edge in the new
  // table.
  EXPECT_EQ(handle.GetId(), -1);
  const uint32_t live = Edges::GetLiveEdgeCount();
  EXPECT_EQ(live, 32u);
}

}  // namespace
}  // namespace EdgeTest
