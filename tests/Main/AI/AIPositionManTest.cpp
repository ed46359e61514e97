// The position scorer on a real land: the phantom's walks, jumps and backflips from the nodes
// found so far, the nodes refused next to mines, the moves that end in water, the search's
// limits, and the scoring passes (crates, hazards, sudden death, cover) and destinations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/PositionWeights.h"
#include "VunksVUD/World/WaterMan.h"

namespace AITest {
namespace {

class AIPositionManTest : public AIWorld {
 protected:
  void TearDown() override {
    if (water) {
      tasks->KillChildren(water.Get());
      water.Reset();
    }
    AIWorld::TearDown();
  }
  // The search from where the computer's Vunk stands; the steps it took.
  uint32_t Search(uint32_t limit, uint32_t jumpsFirst) {
    positions->BeginSearch(me->GetPosition().x, me->GetPosition().y, limit, jumpsFirst);
    uint32_t steps = 1;
    while (!positions->StepSearch(jumpsFirst) && steps < 10000) ++steps;
    return steps;
  }
  // Water set up for the match, its surface at level.
  void AddWater(float level) {
    water = VunkTest::New<WaterMan>(CLSID_WaterMan);
    water->Initialize();
    water->SetWaterLevel(level);
  }
  int32_t Px(float x) { return Land().GetPixelX(x); }
  int32_t Py(float y) { return Land().GetPixelY(y); }

  ZelPtr<WaterMan> water;
};

TEST_F(AIPositionManTest, AVunkInAPitItCannotLeaveHasOneNodeWithBothWalksBlocked) {
  // Walls 24 high, 4.8 from the Vunk on both sides: walks stop within 6, jumps land back.
  const int32_t px = Px(me->GetPosition().x);
  Block(px - 44, px - 20, 100);
  Block(px + 20, px + 44, 100);
  const uint32_t steps = Search(2000, 0);
  EXPECT_LT(steps, 2000u) << "the search ends when the moves are tried, not at the limit";
  EXPECT_EQ(positions->GetNumNodes(), 1u);
  EXPECT_EQ(positions->GetNode(0).walkBlocked, 3u);
  EXPECT_EQ(positions->GetNode(0).outcome, 0u);
}

// The computer's updates take the search thirty steps at a time, the phantom left switched on
// between the steps of a move: the nodes, the steps and the collision records come out as when
// every step switches the phantom on and off again.
TEST_F(AIPositionManTest, ASearchTakenInBatchesFindsWhatItFindsStepByStep) {
  const int32_t px = Px(me->GetPosition().x);
  Block(px + 30, px + 60, Py(floor + 6.0f));
  Block(px - 90, px - 70, Py(floor + 14.0f));
  struct Outcome {
    uint32_t steps = 0;
    std::vector<std::vector<float>> nodes;
    std::vector<int32_t> records;
  };
  const auto run = [&](uint32_t batch) {
    Outcome o;
    me->SetPosition(true, 60.0f, floor + 0.5f);
    positions->BeginSearch(me->GetPosition().x, me->GetPosition().y, 2000, 0);
    bool over = false;
    while (!over && o.steps < 10000) {
      over = batch == 1 ? positions->StepSearch(0) : positions->StepSearch(0, batch);
      o.steps += batch;
    }
    for (uint32_t i = 0; i < positions->GetNumNodes(); ++i) {
      const AIPositionNode& n = positions->GetNode(i);
      o.nodes.push_back({n.x, n.y, static_cast<float>(n.parent), static_cast<float>(n.move),
                         static_cast<float>(n.outcome), static_cast<float>(n.flags), static_cast<float>(n.walkBlocked)});
    }
    o.records = {collisions->GetLastActiveIndex(), me->GetCollisionIndex(), vunks->GetPhantom()->GetCollisionIndex(),
                 me->IsPaused() ? 1 : 0, vunks->GetPhantom()->IsPaused() ? 1 : 0};
    return o;
  };
  const Outcome single = run(1), batched = run(30);
  ASSERT_GT(single.nodes.size(), 2u) << "a search with moves to try";
  EXPECT_EQ(batched.nodes, single.nodes);
  EXPECT_EQ(batched.records, single.records);
  EXPECT_LE(batched.steps - single.steps, 29u) << "the same number of steps, taken 30 at a time";
}

TEST_F(AIPositionManTest, AFlatFloorGivesAtMost16NodesEachAPlaceOfItsOwn) {
  me->SetPosition(XVector3{60.0f, floor + 0.5f, 0.0f}, true);
  const uint32_t steps = Search(2000, 0);
  EXPECT_LT(steps, 2000u) << "a full table ends the search";
  ASSERT_EQ(positions->GetNumNodes(), AIPositionMan::kMaxNodes);
  for (uint32_t i = 1; i < positions->GetNumNodes(); ++i) {
    const AIPositionNode& n = positions->GetNode(i);
    ASSERT_GE(n.parent, 0);
    ASSERT_LT(static_cast<uint32_t>(n.parent), i) << "a node is reached from one found before it";
    ASSERT_GE(n.move, 0);
    ASSERT_LE(n.move, 5);
    // Walks go their way: left (0) lands left of the parent, right (1) right of it.
    const AIPositionNode& from = positions->GetNode(static_cast<uint32_t>(n.parent));
    if (n.move == 0) {
      EXPECT_LT(n.x, from.x) << i;
    } else if (n.move == 1) {
      EXPECT_GT(n.x, from.x) << i;
    }
    for (uint32_t j = 0; j < i; ++j) {
      const AIPositionNode& m = positions->GetNode(j);
      EXPECT_FALSE(std::fabs(n.x - m.x) < 6.0f && std::fabs(n.y - m.y) < 6.0f) << i << " and " << j;
    }
  }
  // Jumps first: the first node found is a jump's landing, on the side the move names.
  Search(2000, 1);
  ASSERT_GT(positions->GetNumNodes(), 2u);
  EXPECT_EQ(positions->GetNode(1).move, 2);
  EXPECT_LT(positions->GetNode(1).x, me->GetPosition().x - 6.0f) << "move 2 jumps left";
  EXPECT_EQ(positions->GetNode(2).move, 3);
  EXPECT_GT(positions->GetNode(2).x, me->GetPosition().x + 6.0f) << "move 3 jumps right";
}

TEST_F(AIPositionManTest, AMoveThatHasNotSettledEndsAtTheStepLimit) {
  positions->BeginSearch(me->GetPosition().x, me->GetPosition().y, 5, 0);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(positions->StepSearch(0)) << i;
  EXPECT_TRUE(positions->StepSearch(0)) << "the step after the limit was passed";
  EXPECT_EQ(positions->GetNumNodes(), 1u);
  EXPECT_FALSE(vunks->IsPhantomRunning());
  EXPECT_EQ(vunks->GetCurrentVunk(), me);
}

TEST_F(AIPositionManTest, AJumpLandingNextToAMineAddsNoNode) {
  // The jump left lands about 23 to the left.
  const XVector3 mine{me->GetPosition().x - 23.0f, floor + 1.0f, 0.0f};
  weapons->PlaceMine(mine, 0, 3.0f);
  Search(2000, 1);
  EXPECT_GT(positions->GetNumNodes(), 1u);
  for (uint32_t i = 1; i < positions->GetNumNodes(); ++i)
    EXPECT_GT(std::fabs(positions->GetNode(i).x - mine.x), 12.0f) << i;
  EXPECT_EQ(me->GetThoughtIndex(), AIPositionMan::kThinkBewareMine) << "\"BewareMine\"";
}

TEST_F(AIPositionManTest, AWalkOffALedgeIntoWaterMarksItsSourceNode) {
  // Land ends 8 right of the Vunk; the water lies below the floor.
  const int32_t edge = Px(me->GetPosition().x + 8.0f);
  Land().FillRect(edge, 0, Land().GetWidthInPixels() - edge, Land().GetHeightInPixels(), 0);
  Land().RebuildMask(false);
  AddWater(floor - 8.0f);
  Search(2000, 0);
  int32_t wet = -1;
  for (uint32_t i = 0; i < positions->GetNumNodes() && wet < 0; ++i)
    if (positions->GetNode(i).outcome == AIPositionMan::kOutcomeWater) wet = static_cast<int32_t>(i);
  ASSERT_GE(wet, 0);
  EXPECT_GT(positions->GetNode(static_cast<uint32_t>(wet)).x, me->GetPosition().x) << "the right-hand edge";
  positions->ScoreNodesForHazards();
  const PositionWeights& weights = positions->GetWeights(1);
  const AIPositionNode& n = positions->GetNode(static_cast<uint32_t>(wet));
  EXPECT_FLOAT_EQ(n.parts[2], weights.DangerOfDrowningScore);
  EXPECT_FLOAT_EQ(n.score, weights.DangerOfDrowningScore);
  EXPECT_EQ(me->GetThoughtIndex(), AIPositionMan::kThinkBewareWater);
  EXPECT_EQ(positions->GetNode(0).score, 0.0f) << "the moves from the Vunk's own place stay dry";
}

TEST_F(AIPositionManTest, SuddenDeathRiskRisesAsTheRoundEndsAndTheWaterNears) {
  // Without water set up the risk is 0 wherever the Vunk stands.
  logic->SetRoundTime(100000.0f);
  for (float y : {-20.0f, 0.0f, 30.0f}) EXPECT_EQ(positions->GetSuddenDeathRisk(y), 0.0f) << y;
  SetNodes(me->GetPosition(), {{90.0f, floor + 20.0f, 0, 2}});
  positions->ScoreNodesForRetreat();
  for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(positions->GetNode(i).parts[0], 0.0f) << i;
  AddWater(0.0f);
  struct Case {
    float roundMs, height, risk;  // height above the water
  };
  for (const Case& c : {Case{100000.0f, 0.0f, 1.0f - 100.0f / 300.0f}, Case{100000.0f, 50.0f, 1.0f - 200.0f / 300.0f},
                        Case{100000.0f, -20.0f, 1.0f - 100.0f / 300.0f}, Case{300000.0f, 0.0f, 0.0f},
                        Case{0.0f, 100.0f, 1.0f - 200.0f / 300.0f}, Case{-60000.0f, 0.0f, 0.0f}}) {
    logic->SetRoundTime(c.roundMs);
    EXPECT_NEAR(positions->GetSuddenDeathRisk(c.height), c.risk, 1e-5f) << c.roundMs << " " << c.height;
  }
}

TEST_F(AIPositionManTest, CratePassesValueTheCratesPickedUpAndTheFirstBestNodeWins) {
  me->m_Health = 40;
  SetNodes(me->GetPosition(), {});
  const float y = floor + 0.5f;
  ASSERT_TRUE(positions->AddNode(0, 0, AIPositionMan::kFlagWeaponCrate, 90.0f, y));
  ASSERT_TRUE(positions->AddNode(0, 1, AIPositionMan::kFlagHealthCrate, 110.0f, y));
  ASSERT_TRUE(positions->AddNode(1, 0, AIPositionMan::kFlagHealthCrate | AIPositionMan::kFlagUtilityCrate, 80.0f, y));
  ASSERT_TRUE(positions->AddNode(0, 3, AIPositionMan::kFlagHealthCrate, 60.0f, y));
  positions->ScoreNodesForCrates();
  const PositionWeights& w = positions->GetWeights(1);
  EXPECT_EQ(positions->GetNode(0).score, 0.0f);
  EXPECT_FLOAT_EQ(positions->GetNode(1).score, w.WeaponCrateScore);
  EXPECT_FLOAT_EQ(positions->GetNode(2).parts[11], 60.0f + w.HealthCrateScore) << "the missing health and the weight";
  EXPECT_FLOAT_EQ(positions->GetNode(3).score, 60.0f + w.HealthCrateScore + w.UtilityCrateScore);
  EXPECT_EQ(positions->GetBestNode(), 3u);
  EXPECT_EQ(me->GetThoughtIndex(), AIPositionMan::kThinkSeeCrate);
  // Two nodes with the same best score: the first found.
  SetNodes(me->GetPosition(), {});
  ASSERT_TRUE(positions->AddNode(0, 0, AIPositionMan::kFlagWeaponCrate, 90.0f, y));
  ASSERT_TRUE(positions->AddNode(0, 1, AIPositionMan::kFlagWeaponCrate, 110.0f, y));
  positions->ScoreNodesForCrates();
  EXPECT_EQ(positions->GetBestNode(), 1u);
}

TEST_F(AIPositionManTest, CoverAndDestinations) {
  // A roof 10 above the floor over the left part of the land.
  const float y = floor + 0.5f;
  Land().FillRect(Px(40.0f), Py(floor + 14.0f), Px(70.0f) - Px(40.0f), 8, VunkTest::kEarth);
  Land().RebuildMask(false);
  EXPECT_EQ(positions->GetOverheadCover(100.0f, y), 0.0f) << "open sky";
  const float cover = positions->GetOverheadCover(55.0f, y);
  EXPECT_GT(cover, 0.0f);
  EXPECT_LT(cover, 1.0f);
  SetNodes(me->GetPosition(), {{55.0f, y, 0, 0}});
  positions->ScoreNodesForRetreat();
  const PositionWeights& w = positions->GetWeights(1);
  EXPECT_FLOAT_EQ(positions->GetNode(1).parts[1], cover * w.OverheadCoverScore);
  EXPECT_EQ(positions->GetBestNode(), 1u) << "under cover";
  EXPECT_EQ(me->GetThoughtIndex(), AIPositionMan::kThinkSeekCover);
  // Destinations: a skip go under the roof, a teleport to a health crate with the Vunk at 40
  // health, a teleport next to a mine.
  me->m_Health = 40;
  const XVector3 mine{20.0f, floor + 1.0f, 0.0f};
  weapons->PlaceMine(mine, 0, 3.0f);
  // The planner's targets as a turn starts; the enemy stands in open sky, in view from everywhere.
  ASSERT_TRUE(ShotMan::GetInstance()->BuildTargetList(me));
  struct Case {
    const char* what;
    int32_t weapon;
    XVector3 to;
    uint32_t flags;
    float adds;
  };
  for (const Case& c : {Case{"skip go under cover", kWeaponSkipGo, {55.0f, y, 0.0f}, 0, cover * w.OverheadCoverScore},
                        Case{"teleport to a health crate", kWeaponTeleport, {100.0f, y, 0.0f}, 1, 60.0f + w.HealthCrateScore},
                        Case{"teleport next to a mine", kWeaponTeleport, {mine.x + 2.0f, y, 0.0f}, 0, w.CloseToMineScore}}) {
    Shot shot;
    shot.eWeapon = c.weapon;
    shot.vStart = XVector2f{me->GetPosition().x, me->GetPosition().y};
    shot.vTarget = XVector2f{c.to.x, c.to.y};
    shot.uDestFlags = c.flags;
    shot.fScore = 1.0f;
    positions->ScoreDestination(shot);
    EXPECT_NEAR(shot.fScore, 1.0f + c.adds, 1e-4f) << c.what;
  }
}

TEST_F(AIPositionManTest, ADestinationWithATargetInViewThatTheNodeCannotSeeGainsTheNewTargetScore) {
  // A wall between the computer's Vunk (left) and its enemy (right).
  const float y = floor + 0.5f;
  me->SetPosition(true, 20.0f, y);
  enemy->SetPosition(true, 110.0f, y);
  Land().FillRect(Px(50.0f), Py(floor + 60.0f), Px(60.0f) - Px(50.0f), Py(floor) - Py(floor + 60.0f), VunkTest::kEarth);
  Land().RebuildMask(false);
  SetNodes(me->GetPosition(), {});
  ASSERT_TRUE(ShotMan::GetInstance()->BuildTargetList(me));
  ASSERT_FALSE(ShotMan::GetInstance()->HasLineOfSightToTarget(20.0f, y + 5.0f));
  const PositionWeights& w = positions->GetWeights(1);
  for (const auto& [to, adds] : {std::pair{90.0f, w.NewVisibleTargetScore}, std::pair{30.0f, 0.0f}}) {
    Shot shot;
    shot.eWeapon = kWeaponTeleport;
    shot.vStart = XVector2f{20.0f, y};
    shot.vTarget = XVector2f{to, y};
    shot.fScore = 1.0f;
    positions->ScoreDestination(shot);
    EXPECT_NEAR(shot.fScore, 1.0f + adds, 1e-4f) << "teleport to x = " << to;
  }
  // A skip go at the end of a walk over the wall: its node is its destination, and the target
  // it brings into view counts as for a teleport there.
  SetNodes(me->GetPosition(), {{90.0f, y, 0, 1}});
  Shot walk;
  walk.eWeapon = kWeaponSkipGo;
  walk.uNodeId = 1;
  walk.vStart = XVector2f{90.0f, y};
  walk.vTarget = XVector2f{90.0f, y};
  walk.fScore = 1.0f;
  positions->ScoreDestination(walk);
  EXPECT_NEAR(walk.fScore, 1.0f + w.NewVisibleTargetScore, 1e-4f) << "skip go after a walk to x = 90";
}

// Whether node 0 sees a target is kept from one scored destination to the next, but not past
// the computer player's update: the land may change before its next one, as here, where the
// wall between the two Vunks goes.
TEST_F(AIPositionManTest, TheSightFromTheFirstNodeIsAskedAgainInTheNextUpdate) {
  const float y = floor + 0.5f;
  me->SetPosition(true, 20.0f, y);
  enemy->SetPosition(true, 110.0f, y);
  const int32_t wallX = Px(50.0f), wallY = Py(floor + 60.0f);
  const int32_t wallW = Px(60.0f) - wallX, wallH = Py(floor) - wallY;
  Land().FillRect(wallX, wallY, wallW, wallH, VunkTest::kEarth);
  Land().RebuildMask(false);
  SetNodes(me->GetPosition(), {});
  ASSERT_TRUE(ShotMan::GetInstance()->BuildTargetList(me));
  const PositionWeights& w = positions->GetWeights(1);
  auto scoreTeleport = [&] {
    Shot shot;
    shot.eWeapon = kWeaponTeleport;
    shot.vStart = XVector2f{20.0f, y};
    shot.vTarget = XVector2f{90.0f, y};
    shot.fScore = 1.0f;
    positions->ScoreDestination(shot);
    return shot.fScore;
  };
  EXPECT_NEAR(scoreTeleport(), 1.0f + w.NewVisibleTargetScore, 1e-4f) << "behind the wall";
  Land().FillRect(wallX, wallY, wallW, wallH, 0);
  Land().RebuildMask(false);
  ASSERT_TRUE(ShotMan::GetInstance()->HasLineOfSightToTarget(20.0f, y + 5.0f));
  positions->ForgetStartSight();
  EXPECT_NEAR(scoreTeleport(), 1.0f, 1e-4f) << "the wall gone: the target was in view already";
}

}  // namespace
}  // namespace AITest
