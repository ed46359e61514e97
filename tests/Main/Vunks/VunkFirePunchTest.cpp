// The fire punch's rise: its start, the roof of a closed land that it cannot pass, and the
// creatures it throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VunkFixture.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/WeaponData.h"

namespace VunkTest {
namespace {

class VunkFirePunchTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    ground = Floor(200);
    v = Make(kSoldier, 0, 100.0f, ground + 10.0f);
    vunks->SetCurrentVunk(0);
    v->SetGameTime(1000);
  }
  float RoofLine() const {
    return landMan->GetLandscape()->GetWorldHeight() -
           (v->GetCollisionHeight() + v->GetCollisionOffsetY() + 1.0f) * v->GetSizeScale();
  }

  Vunk* v = nullptr;
  float ground = 0.0f;
};

TEST_F(VunkFirePunchTest, TheRiseStartsUpwardsForFourHundredMilliseconds) {
  v->StartFirePunchRise();
  EXPECT_EQ(v->GetState(), Vunk::kStateFirePunchRise);
  EXPECT_EQ(v->GetDeadline(), 1400u);
  EXPECT_FLOAT_EQ(v->GetVelocity().y, 100.0f);
  EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagStanding, 0u);

  // At the deadline the rise ends in the air, the punch round back in its pool.
  v->SetGameTime(1400);
  v->UpdateFirePunch();
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_FLOAT_EQ(v->GetVelocity().y, 0.0f);
  EXPECT_FLOAT_EQ(v->m_GravityFactor, 1.0f);
}

TEST_F(VunkFirePunchTest, UnderTheRoofOfAClosedLandThePunchNeitherRisesNorPassesTheRoof) {
  Land().SetClosed(true);
  const float roof = RoofLine();
  // Just below the roof line: no room to rise.
  v->SetPosition(true, 100.0f, roof - 1.0f);
  v->StartFirePunchRise();
  EXPECT_EQ(v->GetDeadline(), 0u);
  EXPECT_FLOAT_EQ(v->GetVelocity().y, 0.0f);
  EXPECT_EQ(v->GetState(), Vunk::kStateFirePunchRise);

  // A rise that comes close to the roof stops in the same tick.
  v->SetPosition(true, 100.0f, roof - 20.0f);
  v->StartFirePunchRise();
  EXPECT_EQ(v->GetDeadline(), 1400u);
  v->SetPosition(true, 100.0f, roof - 5.0f);
  v->UpdateFirePunch();
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_FLOAT_EQ(v->GetVelocity().y, 0.0f);
  EXPECT_LT(v->GetPosition().y, roof);

  // Lower down the rise goes on, the fist above the creature.
  v->SetPosition(true, 100.0f, roof - 20.0f);
  v->StartFirePunchRise();
  v->UpdateFirePunch();
  EXPECT_EQ(v->GetState(), Vunk::kStateFirePunchRise);
  EXPECT_FLOAT_EQ(weapons->GetFirePunchRound()->GetPosition().y, roof - 16.0f);
}

TEST_F(VunkFirePunchTest, EachFurtherCreatureHitInOneTickIsThrownFlatterAndHigherAgain) {
  const WeaponData* punch = weapons->GetWeaponParams(kWeaponFirePunch, kSoldier);
  ASSERT_NE(punch, nullptr);
  const float push = (punch->Round.fMaxPush - punch->Round.fMinPush) + punch->Round.fMinPush;
  ASSERT_GT(push, 0.0f);
  v->SetFacingRight(true);
  const XVector3 at = v->GetPosition();
  Vunk* a = Make(kSoldier, 1, at.x + 1.0f, at.y + 4.0f);
  Vunk* b = Make(kHeavy, 1, at.x + 2.0f, at.y + 4.0f);
  // Behind the fist by more than two body widths: not hit.
  Vunk* behind = Make(kSoldier, 1, at.x - 2.0f * v->GetCollisionWidth() - 1.0f, at.y + 4.0f);
  v->StartFirePunchRise();
  v->UpdateFirePunch();

  const float d = std::sqrt(0.5f) * push;
  std::vector<float> xs = {a->GetVelocity().x, b->GetVelocity().x};
  std::vector<float> ys = {a->GetVelocity().y, b->GetVelocity().y};
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  EXPECT_NEAR(xs[0], 0.68f * 0.25f * d, 1e-3f);
  EXPECT_NEAR(xs[1], 0.68f * 0.5f * d, 1e-3f);
  EXPECT_NEAR(ys[0], 0.68f * 1.5f * d, 1e-3f);
  EXPECT_NEAR(ys[1], 0.68f * 2.25f * d, 1e-3f);
  EXPECT_EQ(a->GetState(), Vunk::kStateBlasted);
  EXPECT_EQ(b->GetState(), Vunk::kStateBlasted);
  EXPECT_EQ(a->GetPendingDamage(), static_cast<int32_t>(punch->Round.fMaxDamage));
  EXPECT_NE(behind->GetState(), Vunk::kStateBlasted);
  EXPECT_EQ(behind->GetPendingDamage(), 0);
}

}  // namespace
}  // namespace VunkTest
