// The computer player's test shots fly as the shots it then takes: with the weapon parameters of
// the shooting Vunk's class.
#include <gtest/gtest.h>

#include <cmath>

#include "AIFixture.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Weapons/WeaponData.h"

namespace AITest {
namespace {

class ShotFlightTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    enemy->SetPosition(XVector3{220.0f, me->GetPosition().y, 0.0f}, true);
    CollidableEntity::SetWindHook([] { return 0.0f; });
    testing::internal::CaptureStdout();
    ASSERT_TRUE(shots->BuildTargetList(me));
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    CollidableEntity::SetWindHook(nullptr);
    AIWorld::TearDown();
  }
  void RunTests(int32_t weapon) {
    bool done = shots->BeginWeaponTests(weapon);
    for (uint32_t i = 0; !done && i < 100000; ++i) done = shots->StepWeaponTests(weapon);
    ASSERT_TRUE(done);
  }
};

// Each class throws its bazooka with speeds of its own; the phantom that flies the tests is of
// class 0 whatever the shooter's class.
TEST_F(ShotFlightTest, ATestRoundFliesWithTheShootersClassParameters) {
  const float maxPower[WeaponData::kNumClasses] = {200.0f, 420.0f, 250.0f, 320.0f};
  for (uint32_t cls = 0; cls < WeaponData::kNumClasses; ++cls)
    weapons->GetWeaponParams(kWeaponBazooka, static_cast<int32_t>(cls))->fMaxShotPower = maxPower[cls];
  for (uint32_t cls = 0; cls < WeaponData::kNumClasses; ++cls) {
    me->SetClassIndex(cls);
    shots->ResetBestShot();
    RunTests(kWeaponBazooka);
    const Shot& best = shots->BestShot();
    ASSERT_EQ(best.eWeapon, kWeaponBazooka) << "class " << cls;
    // The planner aimed with the class's speeds: the round it flew went where it was aimed.
    EXPECT_LT(std::fabs(best.vEndPos.x - best.vTarget.x), 10.0f) << "class " << cls;
    EXPECT_LT(std::fabs(best.vEndPos.y - best.vTarget.y), 10.0f) << "class " << cls;
    EXPECT_GT(best.fHitValue, 10.0f) << "class " << cls;
  }
}

}  // namespace
}  // namespace AITest
