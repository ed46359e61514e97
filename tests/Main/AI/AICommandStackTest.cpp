/*
 * Pins down the computer player's command stack: pushing, popping and clearing move the count but
 * leave old entries in place, peeks count downwards from the top, and calls outside the limits are
 * refused with a log line. The last case fixes the numeric codes and the size of the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AICommandStack.h"

namespace {

struct StackCase {
  const char* name;
  std::function<void(AICommandStack&)> act;
  int32_t count;
  // GetEntry is read by slot and regardless of the count, which is how a case can see what a pop
  // or clear left behind.
  std::vector<int32_t> entries;  // the first entries of the 256, stale ones included
};

TEST(AICommandStackTest, TableOfCases) {
  const std::vector<StackCase> cases = {
      {"new", [](AICommandStack&) {}, 0, {0, 0, 0}},
      {"cleared", [](AICommandStack& s) { s.Push(7, "x"), s.Clear(); }, 0, {7, 0}},
      {"push after clear writes entry 0 and keeps the stale ones",
       [](AICommandStack& s) {
         s.Push(1, "a"), s.Push(2, "b"), s.Push(3, "c");
         s.Clear();
         s.Push(9, "d");
       },
       1, {9, 2, 3}},
      {"pop 2 after a walk code takes the code and its node",
       [](AICommandStack& s) {
         // Three pushes less two leave a count of 1, with all three slots unchanged.
         s.Push(SHOT_TAKE_SHOT, "shot"), s.Push(5, "uNodeId"), s.Push(MOVE_WALK_LEFT, "walk");
         s.Pop(2);
       },
       1, {SHOT_TAKE_SHOT, 5, MOVE_WALK_LEFT}},
      {"pop below empty stays empty", [](AICommandStack& s) { s.Push(1, "a"), s.Pop(3); }, 0, {1}},
  };
  for (const StackCase& c : cases) {
    AICommandStack s;
    c.act(s);
    EXPECT_EQ(s.Count(), c.count) << c.name;
    EXPECT_EQ(s.IsEmpty(), c.count == 0) << c.name;
    for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(s.GetEntry(static_cast<int32_t>(i)), c.entries[i]) << c.name;
  }
}

TEST(AICommandStackTest, PeekReadsFromTheTopDown) {
  AICommandStack s;
  s.Push(SHOT_TAKE_SHOT, "shot");
  s.Push(3, "uNodeId");
  s.Push(MOVE_WALK_RIGHT, "walk");
  EXPECT_EQ(s.Peek(0), MOVE_WALK_RIGHT);
  EXPECT_EQ(s.Peek(-1), 3);
  EXPECT_EQ(s.Peek(-2), SHOT_TAKE_SHOT);
}

TEST(AICommandStackTest, FullStackAndOutsidePeeksAreRefused) {
  AICommandStack s;
  // Slot i holds i + 1, so the top equals the capacity and no entry is 0, the answer of a refused
  // peek.
  for (int32_t i = 0; i < AICommandStack::kCapacity; ++i) ASSERT_TRUE(s.Push(i + 1, "fill"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(s.Push(999, "over"));
  EXPECT_EQ(s.Count(), AICommandStack::kCapacity);
  EXPECT_EQ(s.Peek(0), AICommandStack::kCapacity);
  // Below the bottom and above the top: refused, nothing read past the entries.
  EXPECT_EQ(s.Peek(-AICommandStack::kCapacity), 0);
  // Valid offsets run from 0 down to 1 - kCapacity; this one and the one before lie just outside
  // either end.
  EXPECT_EQ(s.Peek(1), 0);
  AICommandStack empty;
  EXPECT_EQ(empty.Peek(0), 0);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("full"), std::string::npos) << log;
  EXPECT_NE(log.find("peek"), std::string::npos) << log;
}

// The codes and rope actions are stored in snapshots: their values are fixed.
TEST(AICommandStackTest, CodesKeepTheirValues) {
  EXPECT_EQ(WAIT_SAFE, 0x1006);
  EXPECT_EQ(MOVE_ROPE, 0x2009);
  EXPECT_EQ(PAD_RELEASE_FUSE, 0x300D);
  EXPECT_EQ(TEST_FORBID_UTILTIES, 0x4006);
  EXPECT_EQ(SHOT_SET_ELECTROMAGNET_MODE, 0x500B);
  EXPECT_EQ(RETREAT_WALK, 0x6002);
  EXPECT_EQ(CRATE_WALK, 0x7001);
  EXPECT_EQ(ROPE_TARZAN, 11);
  EXPECT_EQ(sizeof(AICommandStack), AICommandStack::kSize);
}

}  // namespace
