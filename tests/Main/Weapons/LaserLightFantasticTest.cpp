// The decorative laser beams in the headless match: the 40 set-up draws in their order, the
// beams at the water's height, the restart from the left past the right edge, and the 2-byte
// snapshot with its reserved byte as the task allocator left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/LaserLightFantastic.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

// The tests here need a "Laser" sprite set among the graphical resources, so the fixture supplies
// one before the match is set up, and each test then makes its own laser task under the match's
// root.
class LaserLightTest : public MatchWorld {
 protected:
  void SetUp() override {
    // Loading is skipped when a "Laser" descriptor is already registered, so a second test in the
    // same process doesn't load it twice.
    if (!XrmTest::Grm()->FindDescriptor("Laser")) {
      ZelPtr<XSpriteSetDescriptor> laser = XrmTest::MakeSpriteSet("Laser", 8, 8);
      XrmTest::LoadDescriptors("LaserResources", {laser.Get()});
    }
    MatchWorld::SetUp();
  }
  LaserLightFantastic* Make() {
    return static_cast<LaserLightFantastic*>(
        TaskMan::CreateChildTask(M().root.Get(), CLSID_LaserLightFantastic, "Laser", "Test"));
  }
  float Width() { return M().Land().GetWorldWidth(); }
};

TEST_F(LaserLightTest, SetUpDrawsFortyValuesPositionAndSpeedInTurnAndLightsTwentyBeams) {
  // The trace has to exist before Make(), because the draws happen while the task is being
  // created.
  DrawTrace trace;
  LaserLightFantastic* laser = Make();
  ASSERT_NE(laser, nullptr);
  ASSERT_EQ(trace.Tags().size(), 40u);
  // Draws alternate per beam: i = 0 is the first beam's position, i = 1 its speed, and so on up to
  // i = 39.
  for (size_t i = 0; i < 40; ++i)
    EXPECT_EQ(trace.Tags()[i], i % 2 == 0 ? "LaserLightFantastic::Initialize -- m_LaserPositions[i]"
                                          : "LaserLightFantastic::Initialize -- m_LaserSpeeds[i]")
        << i;
  XSpriteSetInstance* sprites = laser->GetSprites();
  ASSERT_NE(sprites, nullptr);
  ASSERT_EQ(sprites->GetNumSprites(), 20u);
  const float water = M().water->GetWaterLevel();
  for (uint32_t i = 0; i < 20; ++i) {
    // One tick already ran: each beam is one step on from where it was drawn.
    const float speed = laser->GetSpeed(i);
    EXPECT_GE(speed, 10.0f) << i;
    EXPECT_LE(speed, 110.0f) << i;
    // The lowest place a beam can be is its restart point, its speed plus its 60-unit length left
    // of zero; at speed 50 that is -110.
    EXPECT_GE(laser->GetPosition(i), -(speed + 60.0f)) << i;
    EXPECT_LE(laser->GetPosition(i), Width() + 60.0f) << i;
    EXPECT_EQ(sprites->GetEnables()[i], 1) << i;
    EXPECT_EQ(sprites->GetSizes()[i].x, 60.0f) << i;
    EXPECT_EQ(sprites->GetSizes()[i].y, 1.0f) << i;
    const XColor4ub c = sprites->GetColors()[i];
    EXPECT_EQ(c.r, 96);
    EXPECT_EQ(c.g, 64);
    EXPECT_EQ(c.b, 64);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(sprites->GetPositions()[i].x, laser->GetPosition(i)) << i;
    EXPECT_EQ(sprites->GetPositions()[i].y, water) << i;
  }
}

TEST_F(LaserLightTest, ABeamPastTheRightEdgeStartsAgainFromTheLeft) {
  LaserLightFantastic* laser = Make();
  ASSERT_NE(laser, nullptr);
  struct Case {
    float position, speed, next;
  };
  const float w = Width();
  // One update adds the whole speed, and a beam restarts only when the sum is beyond w + 60. From
  // w + 20 the sum is w + 70, so it goes to -(50 + 60) = -110; from w + 10 it is exactly w + 60
  // and stays.
  for (const Case c : {Case{w + 20.0f, 50.0f, -110.0f}, Case{w - 50.0f, 50.0f, w}, Case{w + 10.0f, 50.0f, w + 60.0f},
                       Case{-110.0f, 50.0f, -60.0f}}) {
    laser->SetBeam(3, c.position, c.speed);
    laser->LogicUpdate(0);
    EXPECT_EQ(laser->GetPosition(3), c.next) << c.position;
  }
  // The beams follow the water.
  M().water->SetWaterLevel(12.5f);
  // The new level reaches the sprites only through an update, so this call must come before the
  // height is read.
  EXPECT_EQ(laser->LogicUpdate(0), 20u);
  EXPECT_EQ(laser->GetSprites()->GetPositions()[3].y, 12.5f);
}

TEST_F(LaserLightTest, TheSnapshotIsTheReservedByteAsTheTaskFillLeftItAndThePausedByte) {
  LaserLightFantastic* laser = Make();
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->GetDataSize(), 2u);
  const std::vector<uint8_t> block = WorldTest::Snapshot(*laser);
  EXPECT_EQ(block[0], 0xFA);
  EXPECT_EQ(block[1], 0);
  // Both bytes differ from the fresh snapshot's, so the checks below can pass only if the restore
  // wrote each of them.
  const uint8_t saved[2] = {0x12, 1};
  ASSERT_EQ(laser->RestoreFrom(saved), 2u);
  EXPECT_EQ(WorldTest::Snapshot(*laser)[0], 0x12);
  EXPECT_TRUE(laser->IsPaused());
}

}  // namespace
