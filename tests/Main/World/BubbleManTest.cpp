// The underwater bubbles: the caps on bubbles and sources, the bubbles that pass the surface,
// the sources' fixed countdown, the sprites shown, and the water manager's eight sources.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "LiquidTestSupport.h"
#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Physics/PhysicsWater.h"
#include "VunksVUD/World/BubbleMan.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using MatchTest::MatchWorld;

class BubbleTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    LiquidTest::AddResources();
    M().water->SetWaterLevel(45.0f);
  }
  BubbleMan& Bubbles() {
    auto* made = static_cast<BubbleMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_BubbleMan, "Bubbles", "Test"));
    EXPECT_NE(made, nullptr);
    return *made;
  }
};

TEST_F(BubbleTest, The257thBubbleIsDroppedFromBodiesAndSourcesAlike) {
  BubbleMan& bubbles = Bubbles();
  ASSERT_NE(bubbles.GetSprites(), nullptr);
  EXPECT_EQ(bubbles.GetSprites()->GetNumSprites(), 256u);
  for (int i = 0; i < 256; ++i) bubbles.AddBubble(1.0f, 5.0f);
  EXPECT_EQ(bubbles.GetBubbleCount(), 256u);
  PhysicsWater::addBubble(2.0f, 5.0f);  // a body under water
  EXPECT_EQ(bubbles.GetBubbleCount(), 256u);
  bubbles.AddBubbleSource(100, 200, 3.0f, 0.0f);
  bubbles.UpdateSources();  // fires, but there is no room
  EXPECT_EQ(bubbles.GetBubbleCount(), 256u);
  EXPECT_GE(bubbles.GetSource(0).countdown, 100);
  EXPECT_LE(bubbles.GetSource(0).countdown, 200);
  // The randomised ranges of a bubble.
  const BubbleMan::Bubble& b = bubbles.GetBubble(17);
  EXPECT_TRUE(b.speed >= 10.0f && b.speed <= 30.0f);
  EXPECT_TRUE(b.frequency >= 0.1f && b.frequency <= 0.2f);
  EXPECT_FLOAT_EQ(b.amplitude, 2.0f * b.frequency);
  EXPECT_TRUE(b.size >= 0.9f && b.size <= 1.5f);
}

TEST_F(BubbleTest, ABubbleAboveTheLevelVanishesUnshownAndTheRestAreShown) {
  BubbleMan& bubbles = Bubbles();
  XSpriteSetInstance* sprites = bubbles.GetSprites();
  ASSERT_NE(sprites, nullptr);
  bubbles.GraphicUpdate(1000);  // the first time seen
  for (uint32_t i = 0; i < 3; ++i) bubbles.AddBubble(100.0f + i, 10.0f);
  bubbles.GraphicUpdate(2000);  // one second: they rise 10 to 30 units, still under 45
  ASSERT_EQ(bubbles.GetBubbleCount(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sprites->GetEnables()[i], 1) << i;
    EXPECT_EQ(sprites->GetPositions()[i].y, bubbles.GetBubble(i).y);
    EXPECT_EQ(sprites->GetSizes()[i].x, bubbles.GetBubble(i).size);
  }
  EXPECT_EQ(sprites->GetEnables()[3], 0);
  bubbles.AddBubble(5.0f, 50.0f);  // above the surface already
  bubbles.GraphicUpdate(2000);
  EXPECT_EQ(bubbles.GetBubbleCount(), 3u);
  EXPECT_EQ(sprites->GetEnables()[3], 0) << "never shown";
  // All pass the surface: the last one moves into each hole and every sprite is hidden.
  bubbles.GraphicUpdate(10000);
  EXPECT_EQ(bubbles.GetBubbleCount(), 0u);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(sprites->GetEnables()[i], 0) << i;
}

TEST_F(BubbleTest, SourcesCountDownByTwentyAnUpdateWhateverTheTime) {
  M().water->SetWaterLevel(10000.0f);
  BubbleMan& bubbles = Bubbles();
  bubbles.AddBubbleSource(1000, 1000, 50.0f, 0.0f);
  bubbles.GraphicUpdate(0);  // the first bubble at once
  EXPECT_EQ(bubbles.GetBubbleCount(), 1u);
  EXPECT_EQ(bubbles.GetSource(0).countdown, 1000);
  // Long frames release no more than short ones: 50 updates to the next bubble.
  for (uint32_t i = 1; i < 50; ++i) bubbles.GraphicUpdate(i * 100);
  EXPECT_EQ(bubbles.GetBubbleCount(), 1u);
  bubbles.GraphicUpdate(5000);
  EXPECT_EQ(bubbles.GetBubbleCount(), 2u);
  EXPECT_NEAR(bubbles.GetBubble(1).x, 50.0f, 1.0f) << "at its source, drifted once";
  for (int i = 0; i < 30; ++i) bubbles.AddBubbleSource(1, 2, 0.0f, 0.0f);
  EXPECT_EQ(bubbles.GetSourceCount(), 24u);
}

TEST_F(BubbleTest, TheWaterMakesEightSourcesAlongTheLevelFromTheIntervalTable) {
  M().tasks->RemoveChild(M().root.Get(), M().water.Get());
  M().water = static_cast<WaterMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_WaterMan, "WaterMan", "Test"));
  BubbleMan* bubbles = BubbleMan::GetInstance();
  ASSERT_NE(bubbles, nullptr);
  ASSERT_EQ(bubbles->GetSourceCount(), 8u);
  const std::set<std::pair<int32_t, int32_t>> table = {{2000, 10000}, {5000, 10000}, {1000, 2000}, {5000, 8000}};
  for (uint32_t i = 0; i < 8; ++i) {
    const BubbleMan::Source& s = bubbles->GetSource(i);
    EXPECT_TRUE(s.x >= 0.0f && s.x <= 840.0f) << i;
    EXPECT_EQ(s.y, 0.0f);
    EXPECT_EQ(s.countdown, 0) << "the first bubble comes at the next update";
    EXPECT_EQ(table.count({s.shortest, s.longest}), 1u) << s.shortest << " " << s.longest;
  }
}

}  // namespace
