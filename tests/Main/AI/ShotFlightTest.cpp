// The computer player's test shots fly as the shots it then takes: with the weapon parameters of
// the shooting Vunk's class, and with what the scoring reads kept in the test's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "XBase/XRandom.h"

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

// The computer player runs a weapon's tests many steps to a call; between two flight steps of
// one call the phantom may stay swapped in and the round on. A weapon's tests run that way must
// plan what single steps plan (every shot's flight, the best shot), and after every call the
// collision records, their order, the collision indices and the paused flags must be those that
// single steps leave after as many steps: the rest of the tick runs between two calls.
TEST_F(ShotFlightTest, RunsOfStepsPlanAndLeaveTheRecordsAsSingleSteps) {
  const int32_t tested[] = {kWeaponBazooka, kWeaponGrenade, kWeaponClusterBomb, kWeaponSheep, kWeaponUzi, kWeaponShotgun};
  CollisionMan* collisions = CollisionMan::GetInstance();
  ASSERT_NE(collisions, nullptr);
  Vunk* phantom = vunks->GetPhantom();
  ASSERT_NE(phantom, nullptr);
  // A digest of the records and of the three Vunks' indices and paused flags (FNV-1a).
  auto digest = [&] {
    std::vector<uint8_t> bytes(collisions->GetDataSize());
    collisions->SnapshotTo(bytes.data());
    for (const Vunk* v : {me, enemy, phantom}) {
      bytes.push_back(static_cast<uint8_t>(v->GetCollisionIndex()));
      bytes.push_back(v->IsPaused() ? 1 : 0);
    }
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  for (int32_t weapon : tested) {
    const XRandom::State_t seed = *ZelRandGetState();
    // The digest after every call, and the best shot at the end.
    auto run = [&](uint32_t perCall, std::vector<uint64_t>& after) {
      ZelRandSetState(&seed);
      shots->ResetBestShot();
      bool done = shots->BeginWeaponTests(weapon);
      for (uint32_t i = 0; !done && i < 100000; ++i) {
        done = perCall == 1 ? shots->StepWeaponTests(weapon) : shots->StepWeaponTests(weapon, perCall);
        after.push_back(digest());
      }
      EXPECT_TRUE(done);
      const Shot& b = shots->BestShot();
      return std::vector<float>{static_cast<float>(b.eWeapon), static_cast<float>(b.uNodeId),
                                static_cast<float>(b.Direction), b.fAimAngle, b.fPower, static_cast<float>(b.uFuse),
                                b.vEndPos.x, b.vEndPos.y, static_cast<float>(b.uFlightTime), b.fPathLength,
                                static_cast<float>(b.uBounces), b.fScore};
    };
    std::vector<uint64_t> single;
    const std::vector<float> best = run(1, single);
    ASSERT_GT(single.size(), 5u) << "weapon " << weapon;
    for (uint32_t perCall : {2u, 7u, 60u}) {
      std::vector<uint64_t> batch;
      EXPECT_EQ(run(perCall, batch), best) << "weapon " << weapon << ", " << perCall << " steps a call";
      ASSERT_EQ(batch.size(), (single.size() + perCall - 1) / perCall) << "weapon " << weapon;
      for (size_t k = 0; k < batch.size(); ++k) {
        const size_t steps = std::min(single.size(), (k + 1) * perCall);
        ASSERT_EQ(batch[k], single[steps - 1]) << "weapon " << weapon << ", " << perCall << " steps a call, call " << k;
      }
    }
  }
}

// Each class throws its bazooka with speeds of its own, and the tests fly with the shooter's.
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

// A round that comes back down onto its thrower meets it in the test as it does for real. The
// thrower stands on the edge of a drop with an enemy at its foot, 40 lower and 4 to the right; a
// steep bazooka shot at the enemy falls back onto the thrower's own body on its way down and
// misses the land, so only that body stops it.
TEST_F(ShotFlightTest, ARoundFallingBackOntoItsThrowerHitsItInTheTest) {
  const int32_t edge = Land().GetPixelX(me->GetPosition().x) + 1;
  Block(0, edge, 30);
  const float high = Land().GetPixelToLandY(30);
  me->SetPosition(XVector3{Land().GetPixelToLandX(edge) - 0.3f, high + 0.5f, 0.0f}, true);
  positions->Reset(me->GetPosition().x, me->GetPosition().y);
  enemy->SetPosition(XVector3{me->GetPosition().x + 4.0f, floor + 0.5f, 0.0f}, true);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  WeaponData& bazooka = *weapons->GetWeaponParams(kWeaponBazooka, static_cast<int32_t>(me->GetClassIndex()));
  bazooka.fMinAimAngle = bazooka.fMaxAimAngle = 85.0f;
  bazooka.Round.fCollisionRadius = 0.2f;  // the computer's round is five times as wide: 1 unit
  RunTests(kWeaponBazooka);
  const Shot& last = shots->GetCurrentShot();
  ASSERT_EQ(last.eWeapon, kWeaponBazooka);
  ASSERT_GT(last.fPower, 0.0f) << "the steep shot reaches the enemy";
  // It blew up on the thrower's body, not at the enemy below.
  const ShotTestRecord& r = shots->GetTestRecord();
  EXPECT_GT(r.endPosition.y, high) << r.endPosition.x << ", " << r.endPosition.y;
  EXPECT_LT(std::fabs(r.endPosition.x - me->GetPosition().x), 4.0f) << r.endPosition.x;
  Vunk* phantom = vunks->GetPhantom();
  bool thrower = false, target = false;
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) {
    thrower |= r.hits[i] == phantom && r.damages[i] > 0.0f;
    target |= r.hits[i] == enemy && r.damages[i] > 0.0f;
  }
  EXPECT_TRUE(thrower) << "the thrower is hurt";
  EXPECT_FALSE(target) << "the enemy 40 below is not hurt";
  EXPECT_EQ(shots->BestShot().eWeapon, -1) << "a shot that only hurts its thrower is never the best";
}

}  // namespace
}  // namespace AITest
