// The computer player's test shots fly as the shots it then takes: with the weapon parameters of
// the shooting Vunk's class, and with what the scoring reads kept in the test's record.
#include <gtest/gtest.h>

#include <cmath>

#include "AIFixture.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionRecord.h"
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

// A blast among flames, gravestones and other rounds still records the creatures it reaches,
// the shooter's phantom among them: those objects count in no score, and five of them would
// otherwise fill the record before the creatures.
TEST_F(ShotFlightTest, ObjectsNoScoreReadsTakeNoPlaceInATestsRecord) {
  const uint32_t ignored[] = {CollisionRecord::kTypeFlame, CollisionRecord::kTypeGravestone, CollisionRecord::kTypeRound,
                              CollisionRecord::kTypeVunkToken, CollisionRecord::kTypeStrikePlane};
  ShotTestRecord record;
  for (uint32_t type : ignored) {
    Vunk* object = Make(VunkTest::kSoldier, 1, 150.0f, floor + 0.5f);
    ASSERT_NE(object, nullptr);
    object->SetCollisionType(type);
    EXPECT_TRUE(record.AddHit(object, XVector3{1.0f, 1.0f, 0.0f}, 0.0f)) << std::hex << type;
  }
  for (CollidableEntity* e : record.hits) EXPECT_EQ(e, nullptr);

  Vunk* phantom = vunks->GetPhantom();
  ASSERT_NE(phantom, nullptr);
  EXPECT_TRUE(record.AddHit(phantom, XVector3{0.0f, 5.0f, 0.0f}, 40.0f));
  EXPECT_TRUE(record.AddHit(enemy, XVector3{5.0f, 5.0f, 0.0f}, 25.0f));
  // A second blast on the phantom adds its damage and replaces its push.
  EXPECT_TRUE(record.AddHit(phantom, XVector3{0.0f, 7.0f, 0.0f}, 10.0f));
  EXPECT_EQ(record.hits[0], phantom);
  EXPECT_EQ(record.damages[0], 50.0f);
  EXPECT_EQ(record.pushes[0].y, 7.0f);
  EXPECT_EQ(record.hits[1], enemy);
  EXPECT_EQ(record.hits[2], nullptr);

  // Five other entities fill it: a sixth is refused.
  const uint32_t others[] = {CollisionRecord::kTypeCrate, CollisionRecord::kTypeMine, CollisionRecord::kTypeSentryGun,
                             CollisionRecord::kTypeBarrel};
  for (uint32_t type : others) {
    Vunk* object = Make(VunkTest::kSoldier, 1, 160.0f, floor + 0.5f);
    ASSERT_NE(object, nullptr);
    object->SetCollisionType(type);
    const bool room = record.hits[ShotTestRecord::kMaxHits - 1] == nullptr;
    EXPECT_EQ(record.AddHit(object, XVector3{0.0f, 0.0f, 0.0f}, 1.0f), room) << std::hex << type;
  }
  EXPECT_NE(record.hits[ShotTestRecord::kMaxHits - 1], nullptr);
}

}  // namespace
}  // namespace AITest
