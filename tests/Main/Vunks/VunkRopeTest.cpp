// The creature's ninja rope: a shot without rope ammunition, a shot with it, the shots of a fall
// after a release, and the rope state's release when the rope is not hooked.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VunkFixture.h"
#include "VunksVUD/Weapons/NinjaRope.h"

namespace VunkTest {
namespace {

// A turn logic whose teams have no rope ammunition (and every other weapon without limit).
class RopelessTurnLogic : public ArmedTurnLogic {
 public:
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override {
    return weapon == kWeaponRope ? 0 : ArmedTurnLogic::GetAmmo(team, weapon);
  }
};

class VunkRopeTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    Floor(240);
    v = Make(kSoldier, 0, 60.0f, 40.0f);
    vunks->SetCurrentVunk(0);
    ropes[1]->SetPaused(true);  // the trial copy's rope is not in use
    vunks->SetRopes(ropes[0].Get(), ropes[1].Get());
    TakeSounds();
  }
  void TearDown() override {
    vunks->SetRopes(nullptr, nullptr);
    VunkWorld::TearDown();
  }
  NinjaRope& Rope() { return *ropes[0]; }
  // A fire press with the rope held.
  bool Press() {
    v->GetPad().down = Vunk::kPadFire;
    return v->ActivateNinjaRope();
  }

  ZelPtr<NinjaRope> ropes[2] = {ZelPtr<NinjaRope>(new NinjaRope()), ZelPtr<NinjaRope>(new NinjaRope())};
  Vunk* v = nullptr;
};

TEST_F(VunkRopeTest, AShotWithoutRopeAmmunitionOnlyPops) {
  RopelessTurnLogic turns;
  v->SetState(Vunk::kStateIdle);
  const uint32_t flags = v->GetFlagsA();
  EXPECT_TRUE(Press());
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Misc/vunkpop"}));
  EXPECT_EQ(Rope().GetHookIndex(), -1);  // never fired
  EXPECT_EQ(Rope().GetState(), NinjaRope::kStateNone);
  EXPECT_EQ(v->GetFlagsA(), flags);
  EXPECT_EQ(v->GetRopeShots(), 999);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkRopeTest, AShotWithAmmunitionFiresAlongTheAimAndTakesTheAmmunitionLater) {
  ArmedTurnLogic turns;
  struct Case {
    bool facingRight;
    float aim;
    float angle;  // radians
  };
  const float pi = std::numbers::pi_v<float>;
  for (const Case c : {Case{false, 30.0f, -pi / 6.0f}, Case{true, 30.0f, pi / 6.0f - pi}}) {
    v->SetState(Vunk::kStateIdle);
    v->SetFlagsA(v->GetFlagsA() & ~0x8004000u);
    v->SetFacingRight(c.facingRight);
    v->SetAim(c.aim);
    v->SetRopeShots(3);
    EXPECT_TRUE(Press());
    EXPECT_EQ(v->GetFlagsA() & 0x8004000u, 0x8004000u) << c.facingRight;
    EXPECT_EQ(v->GetRopeShots(), 998);
    EXPECT_EQ(Rope().GetState(), 1u);
    EXPECT_NEAR(Rope().GetAngle(), c.angle, 1e-5f);
    EXPECT_FLOAT_EQ(Rope().GetPoint(NinjaRope::kHookIndex).y, v->GetPosition().y + v->GetUtilityOffset());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Misc/ninjaropefire"}));
    EXPECT_TRUE(hud.IsElementShown(16));
    EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponRope), 0);  // taken when the rope hooks
  }
}

TEST_F(VunkRopeTest, AFallAfterAReleaseCountsItsShotsDownAndWithNoneLeftAPressOnlyReleases) {
  ArmedTurnLogic turns;
  v->SetState(Vunk::kStateUtilityFall);
  v->SetRopeShots(998);
  Rope().SetAngle(0.5f);
  Rope().SetReleaseAngle(-1.25f);
  EXPECT_TRUE(Press());
  EXPECT_EQ(v->GetRopeShots(), 997);
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_EQ(v->GetPreviousState(), Vunk::kStateUtilityFall);
  EXPECT_EQ(v->GetPhase(), 0u);
  EXPECT_FLOAT_EQ(Rope().GetAngle(), -1.25f);  // the rope's release angle, not the aim
  EXPECT_EQ(Rope().GetState(), NinjaRope::kStateFlying);
  EXPECT_EQ(v->GetFlagsA() & 0x8000000u, 0u);  // no ammunition from a fall

  // No shots left, or the fall touched something: the press lets go and fires nothing.
  for (const uint32_t touched : {0u, 0x10000u}) {
    v->SetState(Vunk::kStateUtilityFall);
    v->SetRopeShots(touched ? 5 : 0);
    v->SetFlagsA(v->GetFlagsA() | touched);
    Rope().SetState(NinjaRope::kStateHooked);
    EXPECT_TRUE(Press());
    EXPECT_EQ(Rope().GetState(), NinjaRope::kStateNone) << touched;  // let go, not fired again
    EXPECT_EQ(v->GetRopeShots(), touched ? 5 : 0);
  }
  // Without a fire press nothing happens.
  v->GetPad().down = 0;
  EXPECT_FALSE(v->ActivateNinjaRope());
}

TEST_F(VunkRopeTest, TheRopeStateReleasesAnUnhookedRopeAndOtherwiseWrapsOrResetsTheEnd) {
  // A rope hooked 20 units above the creature, this tick lengthened.
  const XVector3 p = v->GetPosition();
  Rope().Fire(p.x, p.y + 20.0f, -std::numbers::pi_v<float> / 2.0f);
  Rope().SetState(NinjaRope::kStateHooked);
  Rope().SetSegmentLength(20.0f);
  Rope().Lengthen();
  v->SetState(Vunk::kStateNinjaRope);
  v->UpdateNinjaRope();
  // The pivots were updated: the lengthen stands and the change is spent.
  EXPECT_FLOAT_EQ(Rope().GetSegmentLength(), 21.5f);
  EXPECT_EQ(Rope().GetLengthChange(), 0.0f);
  EXPECT_EQ(v->GetState(), Vunk::kStateNinjaRope);

  // After a collision moved the creature back, the rope's end follows it instead and this
  // tick's lengthen is undone.
  Rope().Lengthen();
  v->SetFlagsA(v->GetFlagsA() | 0x8000u);
  v->UpdateNinjaRope();
  EXPECT_FLOAT_EQ(Rope().GetSegmentLength(), 21.5f);
  float x = 0.0f, y = 0.0f;
  Rope().GetLastPivot(x, y);
  EXPECT_FLOAT_EQ(y, v->GetPosition().y + v->GetWeaponOffset());

  Rope().SetState(NinjaRope::kStateFlying);
  v->UpdateNinjaRope();
  EXPECT_EQ(v->GetState(), Vunk::kStateUtilityFall);
  EXPECT_EQ(Rope().GetState(), NinjaRope::kStateNone);
}

}  // namespace
}  // namespace VunkTest
