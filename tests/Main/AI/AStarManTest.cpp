// The jet-pack route search on the case's land (512 x 256 pixels: 16 x 16 chunks, earth from
// row 200 down), and its open list.
#include <gtest/gtest.h>

#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/World/WaterMan.h"

namespace {

using AITest::AIWorld;

class AStarManTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    planner = AStarMan::GetInstance();
    planner->Reset();
  }
  // World x and y of the centre of chunk (c, r).
  float X(int32_t c) { return Land().GetChunkToLandX(c); }
  float Y(int32_t r) { return Land().GetChunkToLandY(r); }
  // Land (or none) in the pixel rectangle, the mask rebuilt.
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, bool land) {
    Land().FillRect(x, y, w, h, land ? VunkTest::kEarth : 0u);
    Land().RebuildMask(false);
  }
  struct Result {
    bool found = false;
    uint32_t steps = 0;
  };
  // Steps until the search is over (at most limit).
  Result Run(uint32_t limit = 10000) {
    Result r;
    bool over = false;
    while (!over && r.steps < limit) {
      over = planner->SearchStep(&r.found);
      ++r.steps;
    }
    return r;
  }
  // The kept route, start first.
  std::vector<int32_t> Route() {
    std::vector<int32_t> out;
    const AICommandStack& path = planner->GetPath();
    for (int32_t i = path.GetTop(); i >= 0; --i) out.push_back(path.GetEntry(i));
    return out;
  }
  // The route's node count as the parents give it, goal to start.
  uint32_t ChainLength() {
    uint32_t n = 0;
    for (int32_t i = static_cast<int32_t>(planner->GetGoal()); i >= 0 && n < 1000; i = planner->GetNode(i)->parent) ++n;
    return n;
  }

  AStarMan* planner = nullptr;
};

TEST_F(AStarManTest, StraightUpInOpenSkyIsAStraightRouteWhoseGoalIsPoppedAtItsLastStep) {
  // From chunk (3, 11) to a point in chunk (3, 2): ten nodes, no turn.
  planner->BeginSearch(X(3), Y(11), X(3), Y(2) - 4.0f);
  EXPECT_EQ(planner->GetColumns(), 16u);
  EXPECT_EQ(planner->GetRows(), 16u);
  EXPECT_EQ(planner->GetNodeCount(), 16u * 16u + 16u);
  const Result r = Run();
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.steps, 10u);
  EXPECT_EQ(planner->GetNode(planner->GetGoal())->cost, 0u);
  ASSERT_TRUE(planner->KeepRoute());
  std::vector<int32_t> want;
  for (int32_t row = 11; row >= 2; --row) want.push_back(static_cast<int32_t>(planner->NodeIndex(3, row)));
  EXPECT_EQ(Route(), want) << "the start on top";
  // The flight's points: chunk centres, and the goal point itself at the end.
  EXPECT_EQ(planner->GetTopPoint().x, X(3));
  EXPECT_EQ(planner->GetTopPoint().y, Y(11));
  float x = 0.0f, y = 0.0f;
  planner->GetNodePosition(planner->GetGoal(), &x, &y);
  EXPECT_EQ(x, X(3));
  EXPECT_EQ(y, Y(2));
  // A later search of the same turn leaves the kept route alone; the turn's end clears it.
  planner->BeginSearch(X(1), Y(5), X(9), Y(5));
  Run();
  EXPECT_EQ(Route(), want);
  planner->Reset();
  EXPECT_TRUE(planner->IsCommandStackEmpty());
}

TEST_F(AStarManTest, RoutesOfSixToFortyNodesAreKeptShorterAndLongerOnesAreNot) {
  // A land of 64 columns: straight routes along row 3 of n nodes, from column 0.
  ASSERT_TRUE(landMan->GetLand().Create(2048, 256, true));
  Land().ClearImage();
  Land().RebuildMask(false);
  for (const auto& [nodes, kept] : {std::pair{5, false}, std::pair{6, true}, std::pair{40, true}, std::pair{41, false}}) {
    planner->Reset();
    planner->BeginSearch(X(0), Y(3), X(nodes - 1), Y(3) - 4.0f);
    ASSERT_TRUE(Run().found) << nodes;
    EXPECT_EQ(ChainLength(), static_cast<uint32_t>(nodes));
    EXPECT_EQ(planner->KeepRoute(), kept) << nodes;
    EXPECT_EQ(planner->GetCommandCount(), kept ? static_cast<uint32_t>(nodes) : 0u) << nodes;
    if (kept) {
      EXPECT_EQ(Route().front(), static_cast<int32_t>(planner->NodeIndex(0, 3)));
    }
  }
}

TEST_F(AStarManTest, ACaveReachableOnlyOverTheTopRoutesThroughTheStripAboveTheLand) {
  // Solid land with two shafts from the top edge: columns 1 and 12, rows 0-6.
  Fill(0, 0, 512, 256, true);
  Fill(32, 0, 32, 7 * 16, false);
  Fill(12 * 32, 0, 32, 7 * 16, false);
  planner->BeginSearch(X(1), Y(6), X(12), Y(6) - 4.0f);
  ASSERT_TRUE(Run().found);
  ASSERT_TRUE(planner->KeepRoute());
  uint32_t above = 0;
  for (int32_t node : Route())
    if (static_cast<uint32_t>(node) >= planner->GetGridNodeCount()) ++above;
  EXPECT_EQ(above, 12u) << "columns 1 to 12 of row -1";
  // Row -1 lies half a chunk above the land's top edge.
  float x = 0.0f, y = 0.0f;
  planner->GetNodePosition(planner->NodeIndex(5, -1), &x, &y);
  EXPECT_EQ(x, X(5));
  EXPECT_EQ(y, Y(-1));
}

TEST_F(AStarManTest, ChunksWaitingForTheirRecountAreReadByTheirBits) {
  // Solid land with a cave carved out of its middle: the carved chunks wait for their recount,
  // one a tick, but their bits are already empty, so the route through them is open at once.
  Fill(0, 0, 512, 256, true);
  for (int32_t x = 3 * 32 + 16; x <= 10 * 32 + 16; x += 8) Land().CutCircle(x, 6 * 16 + 8, 24, 24, true);
  const uint32_t carved = 6 * 16 + 6, solid = 0;  // chunks (6, 6) and (0, 0), 16 a row
  ASSERT_EQ(Land().GetChunkState(carved), BaseLandscape::ChunkRecount);
  planner->BeginSearch(X(4), Y(6), X(10), Y(6) - 4.0f);
  ASSERT_TRUE(Run().found);
  ASSERT_TRUE(planner->KeepRoute());
  for (int32_t node : Route()) EXPECT_LT(static_cast<uint32_t>(node), planner->GetGridNodeCount()) << "no detour over the top";
  // Known states answer by the state, a waiting one by its bits, one outside the mask with none.
  EXPECT_TRUE(Land().ChunkHoldsLand(solid));
  EXPECT_FALSE(Land().ChunkHoldsLand(carved));
  EXPECT_FALSE(Land().ChunkHoldsLand(100000u));
}

TEST_F(AStarManTest, TheGoalChunkIsEnteredOnlyAlongAClearLineToTheGoalPoint) {
  // A goal just above the floor (the planner aims 4 above the point it is given): its chunk
  // holds land, and the line from the chunk above is clear.
  planner->BeginSearch(X(3), Y(8), X(10), floor + 1.5f * PixelHeight() - 4.0f);
  EXPECT_NE(Land().GetChunkState(planner->GetGoal()), BaseLandscape::ChunkEmpty);
  EXPECT_TRUE(Run().found);

  // A goal in a pocket sealed by a ring of land inside its own chunk (10, 5): the neighbours
  // are open, but no line from their centres reaches it.
  Fill(10 * 32 + 8, 5 * 16 + 2, 16, 12, true);
  Fill(10 * 32 + 12, 5 * 16 + 5, 8, 6, false);
  const float pocketY = Land().GetPixelToLandY(5 * 16 + 8);
  planner->BeginSearch(X(3), Y(8), Land().GetPixelToLandX(10 * 32 + 16), pocketY - 4.0f);
  const Result r = Run();
  EXPECT_FALSE(r.found);
  EXPECT_LT(r.steps, 10000u) << "the open list ran empty";
}

TEST_F(AStarManTest, ChunksJustAboveTheWaterAreNeverEntered) {
  WaterMan water;
  // Row 5's centre lies just above the water level + 5, row 6's below it.
  water.SetWaterLevel(Y(5) - 5.5f);
  ASSERT_LT(Y(6), water.GetWaterLevel() + 5.0f);
  ASSERT_GE(Y(5), water.GetWaterLevel() + 5.0f);
  planner->BeginSearch(X(1), Y(4), X(14), Y(4) - 4.0f);
  ASSERT_TRUE(Run().found);
  for (int32_t r = 6; r < 16; ++r)
    for (int32_t c = 0; c < 16; ++c)
      EXPECT_EQ(planner->GetNode(planner->NodeIndex(c, r))->state, AStarNode::kNew) << c << "," << r;
}

TEST_F(AStarManTest, PointsOutsideTheLandAndWideLandsStayInsideTheGrid) {
  // Right of and below the land, and a land of 164 columns: start and goal held on the grid.
  struct Case {
    int32_t width;
    float fromX, fromY;
  };
  for (const Case c : {Case{512, 5000.0f, 20.0f}, Case{512, 50.0f, -300.0f}, Case{5248, 1.0e6f, -1.0e6f}}) {
    ASSERT_TRUE(landMan->GetLand().Create(c.width, 256, true));
    Land().ClearImage();
    Land().RebuildMask(false);
    planner->Reset();
    planner->BeginSearch(c.fromX, c.fromY, X(2), Y(3));
    EXPECT_EQ(planner->GetNodeCount(), planner->GetColumns() * 17u);
    const Result r = Run();
    EXPECT_TRUE(r.found) << c.width << " " << c.fromX;
    for (int32_t i = static_cast<int32_t>(planner->GetGoal()); i >= 0; i = planner->GetNode(i)->parent)
      ASSERT_LT(static_cast<uint32_t>(i), planner->GetNodeCount());
  }
  EXPECT_EQ(planner->GetColumns(), 164u);
}

// ---- The open list ----------------------------------------------------------------------------------

TEST(AStarHeapTest, EqualKeysRiseOnPushTiesGoRightOnPopAndAFullHeapDrops) {
  AStarHeap heap;
  EXPECT_EQ(heap.PopMin(), -1);
  heap.Push(1, 5);
  heap.Push(2, 5);
  EXPECT_EQ(heap.GetEntry(0).value, 2u) << "a new entry rises above a parent of its key";

  heap.Clear();
  // [10:1, 11:5, 12:5] then 13:5 rises above 11: popping gives 10, then the right child 12.
  for (const auto& [value, key] : {std::pair{10u, 1u}, std::pair{11u, 5u}, std::pair{12u, 5u}, std::pair{13u, 5u}})
    heap.Push(value, key);
  std::vector<int32_t> order;
  while (!heap.IsEmpty()) order.push_back(heap.PopMin());
  EXPECT_EQ(order, (std::vector<int32_t>{10, 12, 13, 11}));

  heap.Clear();
  for (uint32_t i = 0; i < AStarHeap::kCapacity; ++i) heap.Push(i, 100 + i);
  heap.Push(999, 0);
  EXPECT_EQ(heap.GetCount(), AStarHeap::kCapacity);
  heap.DecreaseKey(999, 0);  // no entry holds it: nothing happens
  heap.DecreaseKey(200, 1);
  EXPECT_EQ(heap.PopMin(), 200);
  while (!heap.IsEmpty()) EXPECT_NE(heap.PopMin(), 999);
}

}  // namespace
