// The rope planner on the case's land (512 x 256 pixels, earth from row 200 down) with a roof
// of the case: its quick test, the simulated move on the phantom and the single actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/World/WaterMan.h"

namespace {

using AITest::AIWorld;

std::vector<std::string> g_Log;
void Capture(const char* line) { g_Log.push_back(line); }

class AIRopeManTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    vunks->CreatePhantom();
    rope = &AIRopeMan::GetInstance();
    rope->Reset();
    g_Log.clear();
    SetAIDebugLogCapture(Capture);
  }
  void TearDown() override {
    SetAIDebugLogCapture(nullptr);
    rope->Reset();
    AIWorld::TearDown();
  }
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, bool land) {
    Land().FillRect(x, y, w, h, land ? VunkTest::kEarth : 0u);
    Land().RebuildMask(false);
  }
  // Pixel row of a world height.
  int32_t Row(float y) { return Land().GetPixelY(y); }
  // A hall of 1024 x 512 pixels (246 x 123 units): earth from row 470 down and a roof 100
  // above the floor; the computer's Vunk stands on the floor at x 60. Its floor height.
  float Hall() {
    EXPECT_TRUE(landMan->GetLand().Create(1024, 512, true));
    Land().ClearImage();
    const float y = Floor(470);
    Fill(0, 0, 1024, Row(y + 100.0f) + 1, true);
    me->SetPosition(true, 60.0f, y + 0.5f);
    enemy->SetPosition(true, 230.0f, y + 0.5f);
    return me->GetPosition().y;
  }
  std::string Last() const { return g_Log.empty() ? std::string() : g_Log.back(); }

  AIRopeMan* rope = nullptr;
  // The case's two points, 80 apart on the floor (the land is 123 wide).
  const float startX = 20.0f, targetX = 100.0f;
};

TEST_F(AIRopeManTest, TheQuickTestNeedsRoofsAWideChannelAndAFreeLineAcrossIt) {
  const float y = floor + 0.5f;
  const int32_t top = Row(y + 44.0f);  // a roof 44 above the points (the land is 61 high)
  struct Case {
    const char* what;
    int32_t roofX0, roofX1, roofRow;  // roof columns and its lowest row (-1 none)
    const char* line;
  };
  const Case cases[] = {
      {"roof only over the Vunk", 0, 250, top, "ROPE: Quick Test FAIL:- No roof over target\n"},
      {"roof only over the target", 250, 512, top, "ROPE: Quick Test FAIL:- No roof over vunk\n"},
      {"a roof 30 above", 0, 512, Row(y + 30.0f), "ROPE: Quick Test FAIL:- Channel not wide enough\n"},
  };
  for (const Case& c : cases) {
    Fill(0, 0, 512, 200, false);
    Fill(c.roofX0, 0, c.roofX1 - c.roofX0, c.roofRow + 1, true);
    g_Log.clear();
    EXPECT_TRUE(rope->QuickTest(startX, y, targetX, y)) << c.what;
    EXPECT_EQ(Last(), c.line) << c.what;
  }

  // A roof over both; a wall between them from the floor up to a height.
  Fill(0, 0, 512, 200, false);
  Fill(0, 0, 512, top + 1, true);
  const float roof = Land().GetPixelToLandY(top);
  const float width = roof - y;
  auto wall = [&](float up) {
    Fill(190, 0, 20, 200, false);
    Fill(0, 0, 512, top + 1, true);
    Fill(190, Row(y + up), 20, 200 - Row(y + up), true);
    g_Log.clear();
  };
  wall(0.55f * width);  // blocks the middle, not 0.618
  EXPECT_FALSE(rope->QuickTest(startX, y, targetX, y));
  EXPECT_EQ(Last(), "ROPE: Quick Test SUCCESS:- channel=0.618\n");
  EXPECT_FLOAT_EQ(rope->GetChannelHeight(), y + width * 0.618f);
  EXPECT_FLOAT_EQ(rope->GetTargetRoof(), roof);
  wall(width);  // blocks all three
  EXPECT_TRUE(rope->QuickTest(startX, y, targetX, y));
  EXPECT_EQ(Last(), "ROPE: Quick Test FAIL:- No free channel\n");
  EXPECT_FLOAT_EQ(rope->GetChannelHeight(), y + width * 0.382f) << "the last height tried";
}

TEST_F(AIRopeManTest, ASimulatedMoveUnderARoofSucceedsInWholeStepsAndLeavesThePhantomOutOfPlay) {
  const float y = Hall();
  // The destination lies under the first hook: up, calm the swing, down and let go.
  ASSERT_FALSE(rope->BeginSearch(me->GetPosition().x, y, me->GetPosition().x + 0.5f, y)) << Last();
  bool found = false;
  ASSERT_FALSE(rope->SearchStep(&found));
  EXPECT_EQ(rope->GetPreviousAction(), AIRopeMan::ROPE_SELECT) << "the first step selects the rope";
  uint32_t steps = 1;
  while (!rope->SearchStep(&found) && steps < 2000) ++steps;
  EXPECT_TRUE(found) << Last();
  EXPECT_EQ(rope->GetSearchTime() % 20, 0u);
  EXPECT_EQ(Last(), "ROPE: Search SUCCESS:- Time=" + std::to_string(rope->GetSearchTime()) + "\n");
  EXPECT_FALSE(rope->HasCommands());
  Vunk* phantom = vunks->GetPhantom();
  EXPECT_FALSE(phantom->IsInPlay());
  EXPECT_EQ(phantom->GetPad().down, 0u);
  EXPECT_EQ(vunks->GetCurrentVunk(), me) << "the real Vunk is current again";
}

TEST_F(AIRopeManTest, ASearchFailsOnTimeOutOnDrowningAndOnACollisionOnTheRope) {
  const float y = Hall();
  const float x = me->GetPosition().x;
  struct Case {
    const char* what;
    int32_t ropeAmmo;
    bool water;
    float targetX;
    const char* line;
  };
  for (const Case c : {Case{"no rope to fire", 0, false, x + 0.5f, "ROPE: Search FAIL:- Timeout @ 30000\n"},
                       Case{"under the water", -1, true, x + 0.5f, "ROPE: Search FAIL:- Vunk drowned\n"},
                       Case{"a swing into the land", -1, false, x + 90.0f,
                            "ROPE: Search FAIL:- Vunk collided while tarzaning\n"}}) {
    logic->SetAmmo(kWeaponRope, c.ropeAmmo);
    WaterMan water;
    water.SetWaterLevel(c.water ? y + 10.0f : -1000.0f);
    ASSERT_FALSE(rope->BeginSearch(x, y, c.targetX, y)) << c.what << Last();
    g_Log.clear();
    bool found = true;
    uint32_t steps = 0;
    while (!rope->SearchStep(&found) && steps < 2000) ++steps;
    EXPECT_FALSE(found) << c.what;
    EXPECT_EQ(Last(), c.line) << c.what;
    EXPECT_FALSE(vunks->GetPhantom()->IsInPlay()) << c.what;
    EXPECT_EQ(vunks->GetPhantom()->GetPad().down, 0u) << c.what;
    EXPECT_FALSE(rope->HasCommands());
  }
}

TEST_F(AIRopeManTest, LettingGoOfTheRopeFallsFiftyMillisecondsAndFiresAgain) {
  // A kept plan, then the real move's list with the swing replaced by a let-go.
  rope->SetRopeTarget(targetX, 0.0f);
  rope->StartMove();
  AICommandStack& actions = rope->EditActions();
  actions.Clear();
  actions.Push(AIRopeMan::ROPE_TARZAN, "RopeAction");
  rope->RunAction();
  std::vector<int32_t> order;
  for (int32_t i = actions.GetTop(); i >= 0; --i) order.push_back(actions.GetEntry(i));
  EXPECT_EQ(order, (std::vector<int32_t>{AIRopeMan::ROPE_CANCEL, AIRopeMan::ROPE_FALL, AIRopeMan::ROPE_FIRE,
                                         AIRopeMan::ROPE_EXTEND, AIRopeMan::ROPE_SWING}));
  // The cancel is one tap of fire; the fall lasts until its timer has reached 50 ms.
  rope->RunAction();  // cancel: press and release queued
  rope->RunAction();  // press
  EXPECT_NE(me->GetPad().down & Vunk::kPadFire, 0u);
  rope->RunAction();  // release
  EXPECT_EQ(me->GetPad().down & Vunk::kPadFire, 0u);
  uint32_t fallSteps = 0;
  while (actions.Peek(0) == AIRopeMan::ROPE_FALL && fallSteps < 10) {
    rope->RunAction();
    ++fallSteps;
  }
  EXPECT_EQ(fallSteps, 4u) << "0, 20, 40 and 60 ms on the timer";
  EXPECT_EQ(actions.Peek(0), AIRopeMan::ROPE_FIRE);
}

TEST_F(AIRopeManTest, TheRopesAimPointIsTheTargetAndItsRoofNearTheRopesEnd) {
  rope->SetRopeTarget(25.0f, 80.0f);
  NinjaRope* active = vunks->GetActiveRope();
  ASSERT_NE(active, nullptr);
  float x = 0.0f, roof = 0.0f;
  active->Fire(20.0f, 10.0f, 0.0f);
  EXPECT_TRUE(rope->GetRopeTarget(x, roof)) << "within 10 of the rope's end";
  EXPECT_EQ(x, 25.0f);
  EXPECT_EQ(roof, 80.0f);
  rope->SetRopeTarget(60.0f, 80.0f);
  EXPECT_FALSE(rope->GetRopeTarget(x, roof));
}

}  // namespace
