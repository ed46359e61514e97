// The blow torch's digging: its duration from the class, the flame growing in from above the
// creature to the aimed point while the creature waits, the walk behind it, and its ends.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/Weapons/Round.h"

namespace VunkTest {
namespace {

class VunkBlowTorchTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    ground = Floor(200);
    v = Make(kSoldier, 0, 100.0f, ground);
    vunks->SetCurrentVunk(0);
    ASSERT_TRUE(v->SnapToGround(false, false, true));
    v->SetGameTime(1000);
  }
  XVector3 Flame() { return weapons->GetPoolEntity(WeaponMan::kBlowTorch)->GetPosition(); }

  Vunk* v = nullptr;
  float ground = 0.0f;
};

TEST_F(VunkBlowTorchTest, TheClassDurationGivesTheDeadlineUnlessACardChangesIt) {
  classes->SetClassParam(VunkClassMan::kBlowTourchDuration, kSoldier, 2.5f);
  v->StartBlowTorch();
  EXPECT_EQ(v->GetState(), Vunk::kStateBlowTorch);
  EXPECT_EQ(v->GetDeadline(), 1000u + 2500u);
  EXPECT_FLOAT_EQ(v->GetBlowTorchRamp(), 0.0f);
  EXPECT_FLOAT_EQ(v->m_GravityFactor, 0.0f);

  struct Longer : BaseCard {
    bool ApplyExcavateDurationMod(uint32_t& ms) override { ms += 500; return true; }
  } longer;
  TestCardsMan cards;
  cards.PlayObject(longer, kCardPowerTools, 0);
  v->StartBlowTorch();
  EXPECT_EQ(v->GetDeadline(), 1000u + 3000u);
}

TEST_F(VunkBlowTorchTest, TheFlameStartsAboveTheCreatureAndTurnsToTheAimWhileTheCreatureWaits) {
  classes->SetClassParam(VunkClassMan::kBlowTourchDuration, kSoldier, 2.5f);
  const float r = v->GetClassParam(VunkClassMan::kBlowTourchCutOutRadius);
  ASSERT_GT(r, 0.0f);
  struct Case {
    bool facingRight;
    float aim;
    float bent;  // the aim the flame follows, degrees
  };
  for (const Case c : {Case{true, 30.0f, 25.0f}, Case{false, -30.0f, -41.333334f}, Case{true, 0.0f, 0.0f}}) {
    v->SetPosition(true, 100.0f, ground);
    ASSERT_TRUE(v->SnapToGround(false, false, true));
    v->SetFacingRight(c.facingRight);
    v->SetAim(c.aim);
    v->StartBlowTorch();
    const XVector3 start = v->GetPosition();
    const float a = c.bent * std::numbers::pi_v<float> / 180.0f;
    const float ox = r * (std::cos(a) - std::sin(a)), oy = r * (std::sin(a) + std::cos(a));
    for (int tick = 1; tick <= 9; ++tick) {
      v->UpdateBlowTorch();
      const float k = v->GetBlowTorchRamp();
      EXPECT_NEAR(k, 0.1f * static_cast<float>(tick), 1e-5f);
      EXPECT_FLOAT_EQ(v->GetPosition().x, start.x) << tick;  // no walking below a full ramp
      EXPECT_NEAR(v->GetPosition().y, start.y, 1e-4f) << tick;
      EXPECT_NEAR(Flame().x, start.x + (c.facingRight ? 1.0f : -1.0f) * k * ox, 1e-3f) << c.aim << " " << tick;
      EXPECT_NEAR(Flame().y, start.y + k * oy + (1.0f - k) * r, 1e-3f) << c.aim << " " << tick;
    }
    // At a full ramp the creature walks the way it faces.
    v->UpdateBlowTorch();
    EXPECT_FLOAT_EQ(v->GetBlowTorchRamp(), 1.0f);
    EXPECT_EQ(v->GetPosition().x > start.x, c.facingRight) << c.aim;
    EXPECT_NE(v->GetPosition().x, start.x);
    EXPECT_EQ(v->GetState(), Vunk::kStateBlowTorch);
  }
}

TEST_F(VunkBlowTorchTest, TheDeadlineOrNoGroundEndsTheDiggingInIdle) {
  // The weapon manager's torch is burning; the creature's end puts it out.
  Round* torch = weapons->TakeRoundForWeapon(kWeaponBlowTorch);
  ASSERT_NE(torch, nullptr);
  ASSERT_EQ(torch, weapons->GetBlowTorchRound());
  torch->ResetRound(v->GetGameTime(), v->GetPosition(), 0, true, false);
  ASSERT_TRUE(torch->IsActive());
  v->StartBlowTorch();
  v->SetGameTime(v->GetDeadline());
  v->UpdateBlowTorch();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FALSE(torch->IsActive());

  // In the air the snap finds nothing: back where it was, and idle.
  v->SetGameTime(1000);
  v->SetPosition(true, 100.0f, ground + 100.0f);
  v->StartBlowTorch();
  v->UpdateBlowTorch();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FLOAT_EQ(v->GetPosition().y, ground + 100.0f);
}

}  // namespace
}  // namespace VunkTest
