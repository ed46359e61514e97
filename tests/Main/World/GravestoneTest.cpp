// Gravestones and their manager in the headless match: the pool and its indexes, the grave's
// look and class tunables, the sway by the wind, the depth by creature, the splash, the
// hard-bounce sound, the snapshot blocks, and a stone put back from a level's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "Xrm/XMeshInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

// The wind the stones feel. Wind() is the hook that SetUp installs, so a test changes the wind by
// assigning here before it ticks.
float g_Wind = 0.0f;
float Wind() { return g_Wind; }

class GravestoneTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    // MatchWorld::SetUp has to run first, as it provides the root task the manager becomes a child
    // of. The fixture holds a plain pointer and does not release it.
    graves = static_cast<GravestoneMan*>(
        TaskMan::CreateChildTask(M().root.Get(), CLSID_GravestoneMan, "GravestoneMan", "Test"));
    ASSERT_NE(graves, nullptr);
    g_Wind = 0.0f;
    CollidableEntity::SetWindHook(&Wind);
  }
  void TearDown() override {
    // The hook belongs to the class, not to one stone. Left in place, it would carry over into
    // tests that follow in the same process.
    CollidableEntity::SetWindHook(nullptr);
    MatchWorld::TearDown();
  }
  // A stone of grave type 0 for the Soldier at (x, y), as a creature's death sets it.
  Gravestone* Grave(uint32_t pool, float x, float y, uint32_t creature = 0) {
    // The pool index must be below 17. Beyond that GetGravestone gives null, and the result is
    // used here unchecked.
    Gravestone* g = graves->GetGravestone(pool);
    g->SetGrave(0, MatchTest::kSoldier);
    g->SetIndex(creature);
    g->SetPosition(true, x, y);
    return g;
  }
  // Animation numbers belong to a mesh, so each name is looked up in the stone's current mesh and
  // compared with the number playing there. The result is empty when no clip plays or the clip is
  // not one of the seven.
  static std::string Clip(const Gravestone* g) {
    const BaseMesh* mesh = g->GetMesh();
    for (const char* name : {"GraveBob", "L1", "L2", "L3", "R1", "R2", "R3"})
      if (mesh->GetCurrentAnimation() >= 0 && mesh->FindAnimation(name) == mesh->GetCurrentAnimation()) return name;
    return "";
  }
  GravestoneMan* graves = nullptr;
};

TEST_F(GravestoneTest, SeventeenStonesAndAnEighteenthIndexIsNone) {
  for (int32_t i = 0; i < 17; ++i) {
    EXPECT_EQ(graves->AllocateIndex(), i);
    const Gravestone* g = graves->GetGravestone(static_cast<uint32_t>(i));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(std::string(g->GetName().c_str()), "Gravestone " + std::to_string(i));
    EXPECT_FALSE(g->IsMeshLoaded());
    EXPECT_FALSE(g->IsCollisionEnabled());
    // Stones waiting in the pool are parked at -999, and Hide takes a stone back there.
    EXPECT_EQ(g->GetPosition().x, -999.0f);
  }
  EXPECT_EQ(graves->AllocateIndex(), -1);
  EXPECT_EQ(graves->GetGravestone(17), nullptr);
}

TEST_F(GravestoneTest, TheGraveShowsItsDesignInBinSevenWithTheClassesMassAndBounce) {
  Gravestone* g = graves->GetGravestone(0);
  g->SetGrave(2, MatchTest::kHeavy);
  ASSERT_TRUE(g->IsMeshLoaded());
  // Types count from 0 and mesh names from 1: type 2 shows G3, type 1 shows G2.
  EXPECT_STREQ(g->GetMesh()->GetMeshName(), "G3");
  EXPECT_EQ(g->GetMesh()->GetMeshInstance()->GetSceneIndex(), 7);
  EXPECT_EQ(Clip(g), "GraveBob");
  EXPECT_EQ(g->GetGraveType(), 2u);
  // Mass and bounce are compared with the class table instead of literals, so retuning a class
  // does not break the test.
  EXPECT_EQ(g->m_Mass, M().classes->GetClassParam(VunkClassMan::kGraveMass, MatchTest::kHeavy));
  EXPECT_EQ(g->m_Restitution, M().classes->GetClassParam(VunkClassMan::kGraveRestitution, MatchTest::kHeavy));
  EXPECT_TRUE(g->IsCollisionEnabled());
  EXPECT_EQ(g->GetCollisionType(), CollisionRecord::kTypeGravestone);
  g->Hide();
  EXPECT_FALSE(g->IsMeshLoaded());
  EXPECT_FALSE(g->IsCollisionEnabled());
  EXPECT_EQ(g->GetPosition().y, -999.0f);
}

TEST_F(GravestoneTest, TheStoneSwaysWithTheWind) {
  struct Case {
    float wind;
    const char* clip;
  };
  Gravestone* g = Grave(0, 20.0f, M().ground);
  // The cases bracket the steps between clips: -0.2 gives L1 but -0.3 gives L2, and 0.3 gives R2
  // but 0.75 gives R3. Still air counts as a light wind to the right, R1.
  for (const Case c : {Case{-0.3f, "L2"}, Case{0.0f, "R1"}, Case{0.3f, "R2"}, Case{1.0f, "R3"}, Case{-0.6f, "L2"},
                       Case{-0.2f, "L1"}, Case{-1.5f, "L3"}, Case{0.75f, "R3"}}) {
    g_Wind = c.wind;
    M().Tick();
    EXPECT_EQ(Clip(g), c.clip) << c.wind;
    EXPECT_STREQ(Gravestone::GetSwayAnimation(c.wind), c.clip);
  }
  // Another grave's mesh sways by its own clips.
  g->SetGrave(1, MatchTest::kSoldier);
  for (const Case c : {Case{-0.3f, "L2"}, Case{1.0f, "R3"}, Case{-1.5f, "L3"}}) {
    g_Wind = c.wind;
    M().Tick();
    EXPECT_EQ(std::string(g->GetMesh()->GetMeshName()), "G2");
    EXPECT_EQ(Clip(g), c.clip) << "G2 " << c.wind;
  }
}

TEST_F(GravestoneTest, CreaturesGravesAreDrawnAtTheirOwnDepths) {
  Gravestone* first = Grave(0, 20.0f, M().ground, 0);
  Gravestone* sixth = Grave(1, 30.0f, M().ground, 5);
  // The mesh instance gets its position and scale in the graphic update, called directly here so
  // that no logic tick moves the stones first.
  for (Gravestone* g : {first, sixth}) g->GraphicUpdate(0);
  EXPECT_EQ(first->GetMesh()->GetMeshInstance()->GetPosition()->z, 0.0f);
  // Depth follows the creature and not the pool slot: this stone is in slot 1 but belongs to
  // creature 5, and lies at -0.5.
  EXPECT_FLOAT_EQ(sixth->GetMesh()->GetMeshInstance()->GetPosition()->z, -0.5f);
  EXPECT_FLOAT_EQ(sixth->GetMesh()->GetMeshInstance()->GetScale()->x, 2.0f);
}

TEST_F(GravestoneTest, AStoneFallingIntoTheWaterSplashesOnceAndOnePlacedUnderItNever) {
  M().water->SetWaterLevel(M().ground + 20.0f);
  M().water->SetTargetLevel(M().ground + 20.0f);
  // This stone starts 15 below the surface and the other 40 above it. Both are awake, so the
  // single splash at x 20 shows that only the falling one made it.
  Gravestone* under = Grave(1, 40.0f, M().ground + 5.0f);
  under->SetAtRest(false);
  DrawTrace trace;
  Grave(0, 20.0f, M().ground + 60.0f)->SetAtRest(false);
  M().Tick(100);
  EXPECT_EQ(trace.Count("Gravestone::LogicUpdate -- Select Sound"), 1u);
  EXPECT_EQ(M().water->GetSplashCount(), 1u);
  EXPECT_FLOAT_EQ(M().water->GetLastSplashRequest().x, 20.0f);
}

TEST_F(GravestoneTest, AHardBounceSoundsAndASoftOneDoesNot) {
  Gravestone* g = Grave(0, 20.0f, M().ground + 30.0f);
  // The soft hit comes first, since a sound started by the hard one could still be playing and
  // spoil the silent check. The limit lies between the two products.
  g->m_Velocity = XVector3{0.0f, 5.0f, 0.0f};
  g->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});  // dot -50
  EXPECT_FALSE(g->GetImpactSound()->IsPlaying());
  g->m_Velocity = XVector3{0.0f, 11.0f, 0.0f};
  g->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});  // dot -110
  EXPECT_TRUE(g->GetImpactSound()->IsPlaying());
}

// The level's state is applied with the bodies' wake-ups held: a stone that was still falling
// when the state was taken and one taken from the pool are put back alike and go on alike.
TEST_F(GravestoneTest, AStonePutBackGoesOnAlikeWhetherItWasFallingOrInThePool) {
  Gravestone* falling = Grave(0, 20.0f, M().ground + 60.0f);
  falling->SetAtRest(false);
  M().Tick(5);
  ASSERT_FALSE(falling->IsAtRest());
  ASSERT_NE(falling->GetVelocity().y, 0.0f);
  Gravestone* pooled = graves->GetGravestone(1);
  ASSERT_TRUE(pooled->IsAtRest());
  // The switch is shared by all bodies, so it covers both restores and is cleared again before the
  // ticks.
  CollidableEntity::SetForceUpdate(true);
  falling->RestoreGrave(0, 3, 2.0f, 0.2f, 40.0f, M().ground + 30.0f);
  pooled->RestoreGrave(0, 4, 2.0f, 0.2f, 80.0f, M().ground + 30.0f);
  CollidableEntity::SetForceUpdate(false);
  // The comparison comes before the tick, so round 0 checks the state straight after the restore.
  // The stones start 40 apart in x and must otherwise match exactly.
  for (int tick = 0; tick < 50; ++tick) {
    EXPECT_EQ(falling->GetPosition().y, pooled->GetPosition().y) << tick;
    EXPECT_EQ(falling->GetPosition().x + 40.0f, pooled->GetPosition().x) << tick;
    EXPECT_EQ(falling->GetVelocity().y, pooled->GetVelocity().y) << tick;
    EXPECT_EQ(falling->IsAtRest(), pooled->IsAtRest()) << tick;
    // Once the paths part, later ticks would only repeat the failure.
    if (::testing::Test::HasFailure()) break;
    M().Tick(1);
  }
}

TEST_F(GravestoneTest, SnapshotBlocksAre141And5Bytes) {
  Gravestone* g = Grave(3, 20.0f, M().ground, 5);
  g->RestoreGrave(1, 5, 7.0f, 0.5f, 25.0f, M().ground);
  EXPECT_STREQ(g->GetMesh()->GetMeshName(), "G2");
  EXPECT_EQ(g->m_Mass, 7.0f);
  EXPECT_EQ(g->GetPosition().x, 25.0f);
  const std::vector<uint8_t> block = WorldTest::Snapshot(*g);
  ASSERT_EQ(block.size(), 141u);
  // The block opens with the creature's index, 5, and then the grave type, 1, each as four bytes
  // with the lowest first.
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 8), (std::vector<uint8_t>{5, 0, 0, 0, 1, 0, 0, 0}));
  graves->AllocateIndex();
  graves->AllocateIndex();
  const std::vector<uint8_t> man = WorldTest::Snapshot(*graves);
  EXPECT_EQ(man, (std::vector<uint8_t>{2, 0, 0, 0, 0}));
  std::vector<uint8_t> bad = man;
  // The next free index may be 0 to 17. With 18 the restore reads nothing, returns 0 and leaves
  // the index at 2; 17 is accepted and means that the pool is used up.
  bad[0] = 18;
  EXPECT_EQ(graves->RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(graves->GetNextFreeIndex(), 2u);
  bad[0] = 17;
  EXPECT_EQ(graves->RestoreFrom(bad.data()), 5u);
  EXPECT_EQ(graves->AllocateIndex(), -1);
}

}  // namespace
