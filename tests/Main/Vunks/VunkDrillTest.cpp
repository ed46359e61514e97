// The pneumatic drill: a step every third tick, the damage cap of what it meets, the sinking of
// a standing creature and the end of control when it stops.
#include <gtest/gtest.h>

#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/World/CrateMan.h"

namespace VunkTest {
namespace {

// Calls the drilling update by hand, one call per tick, on a soldier snapped to a flat floor, and
// checks what a step does to its position, to other creatures and to crates. The current creature
// is index 0, and StartDrilling puts it in phase 2, where the ticks count. Three updates make one
// step, so the tests below run them in threes. The soldier sinks as it drills, so later cases
// place their targets at its present position, not at the floor.
class VunkDrillTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    ground = Floor(200);
    v = Make(kSoldier, 0, 100.0f, ground);
    vunks->SetCurrentVunk(0);
    ASSERT_TRUE(v->SnapToGround(false, false, true));
    // The hole radius comes from the class table, so the expected distances follow the data
    // instead of a fixed number.
    r = v->GetClassParam(VunkClassMan::kPneumaticDrillHoleRadius);
    ASSERT_GT(r, 0.0f);
  }
  // A standing creature drilling until the deadline.
  void StartDrilling() {
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
    v->EnterDrill(true);
    ASSERT_EQ(v->GetPhase(), 2u);
  }

  ArmedTurnLogic turns;
  Vunk* v = nullptr;
  float ground = 0.0f;
  float r = 0.0f;
};

TEST_F(VunkDrillTest, AStepComesEveryThirdTickAndMovesAStandingCreatureDownByHalfTheHole) {
  StartDrilling();
  for (int step = 0; step < 3; ++step) {
    const float y = v->GetPosition().y;
    v->UpdateState_UsingDrill();
    v->UpdateState_UsingDrill();
    EXPECT_FLOAT_EQ(v->GetPosition().y, y) << step;  // two ticks without a step
    EXPECT_EQ(v->GetDrillTicks(), 2u);
    v->UpdateState_UsingDrill();
    EXPECT_EQ(v->GetDrillTicks(), 0u);
    // Down by r / 2, then back up onto what the hole left under the body.
    EXPECT_LT(v->GetPosition().y, y) << step;
    EXPECT_GE(v->GetPosition().y, y - r / 2.0f - PixelHeight()) << step;
    EXPECT_EQ(v->GetState(), Vunk::kStateDrilling);
  }

  // Standing where nothing holds it up, the creature moves down by exactly r / 2.
  v->SetPosition(true, 100.0f, ground + 100.0f);
  // The flag is set again after the move because the drop of r / 2 is expected of a standing
  // creature.
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
  for (int i = 0; i < 3; ++i) v->UpdateState_UsingDrill();
  EXPECT_FLOAT_EQ(v->GetPosition().y, ground + 100.0f - r / 2.0f);
}

TEST_F(VunkDrillTest, ADrillStepNeverRaisesPendingDamageAboveTheCap) {
  Vunk* other = Make(kSoldier, 1, 100.0f, ground);
  WeaponData* drill = weapons->GetWeaponParams(kWeaponPneumaticDrill, kSoldier);
  ASSERT_NE(drill, nullptr);
  ASSERT_EQ(weapons->GetTuning().iDrillDamage, 2);
  struct Case {
    int32_t pending, cap, after;
  };
  // Pending damage, cap, result. With a drill damage of 2, 8 becomes 10 and 9 would become 11 but
  // is cut to 10. 12 is already over the cap and stays 12: the cap limits what is added and does
  // not lower what is there.
  for (const Case c : {Case{0, 10, 2}, Case{8, 10, 10}, Case{9, 10, 10}, Case{10, 10, 10}, Case{12, 10, 12}}) {
    drill->iMaxDamageCap = c.cap;
    other->m_PendingDamage = c.pending;
    // The case before left this creature blasted, so state, velocity and position are put back.
    // Without that, the check that a resting creature is thrown would pass on the old state.
    other->SetState(Vunk::kStateIdle);
    other->SetVelocity(0.0f, 0.0f, 0.0f);
    other->SetPosition(true, 100.0f, v->GetPosition().y);
    StartDrilling();
    for (int i = 0; i < 3; ++i) v->UpdateState_UsingDrill();
    EXPECT_EQ(other->GetPendingDamage(), c.after) << c.pending << " of " << c.cap;
    // Resting when the drill met it, it is thrown.
    EXPECT_EQ(other->GetState(), Vunk::kStateBlasted);
  }
}

TEST_F(VunkDrillTest, ACrateInTheHoleIsCollectedUnlessACardForbidsItThenItIsHurt) {
  ZelPtr<CrateMan> crates = New<CrateMan>(CLSID_CrateMan);
  crates->Initialize();
  // One card serves both cases: it is played once, and its switch decides whether the hook answers
  // that crates may be collected.
  struct Forbid : BaseCard {
    bool ApplyCanCollectCratesMod(bool& canCollect) override { canCollect = !on; return true; }
    bool on = false;
  } forbid;
  TestCardsMan cards;
  cards.PlayObject(forbid, kCardNoCollect, 0);
  for (const bool forbidden : {false, true}) {
    forbid.on = forbidden;
    Crate* crate = crates->TakeCrate(Crate::kWeapon);
    ASSERT_NE(crate, nullptr);
    crate->InitType(kWeaponBazooka, 1);
    crate->PlaceAt(v->GetPosition().x, v->GetPosition().y, true);
    StartDrilling();
    for (int i = 0; i < 3; ++i) v->UpdateState_UsingDrill();
    EXPECT_EQ(crate->IsRemoving(), !forbidden) << forbidden;
    // The crate that may not be collected takes the drill damage of 2 from the single step; the
    // collected one takes none and is being removed instead.
    EXPECT_EQ(crate->GetPendingDamage(), forbidden ? 2 : 0) << forbidden;
  }
  // The crate manager belongs to this test and the fixture's TearDown does not know it, so its
  // tasks are ended here while the task manager still exists.
  crates->CleanUp();
  tasks->KillChildren(crates.Get());
}

TEST_F(VunkDrillTest, StoppingEndsControlOnlyFromTheDrillingPhaseAndTheDeadlineStops) {
  struct Case {
    uint32_t phase;
    bool phantom;
    bool controlOver;
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
    // Both flags are cleared first, since the second case ends the turn and its flag would
    // otherwise fail the phantom case after it.
    v->SetFlagsA((v->GetFlagsA() & ~(Vunk::kFlagEndTurn | Vunk::kFlagPhantom)) |
                 (c.phantom ? Vunk::kFlagPhantom : 0u));
    v->EnterDrill(c.phase == 2);
    v->StopDrill();
    EXPECT_EQ(v->GetState(), Vunk::kStateIdle) << c.phase;
    EXPECT_EQ((v->GetFlagsA() & Vunk::kFlagEndTurn) != 0, c.controlOver) << c.phase << c.phantom;
    EXPECT_FLOAT_EQ(v->m_GravityFactor, 1.0f);
  }
  // The last case leaves the phantom flag set, and a phantom's drill does not end the turn.
  v->SetFlagsA(v->GetFlagsA() & ~(Vunk::kFlagEndTurn | Vunk::kFlagPhantom));

  // The step after the deadline stops the drill, and the drill ends the turn.
  StartDrilling();
  SetTime(1000 + 4000);
  v->SetGameTime(1000 + 4000);
  for (int i = 0; i < 3; ++i) v->UpdateState_UsingDrill();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
}

TEST_F(VunkDrillTest, APressStartsTheWaitingDrillAndASecondPressStopsIt) {
  v->EnterDrill(false);
  EXPECT_EQ(v->GetPhase(), 1u);
  // Fire stays down for both calls: the first moves phase 1 to phase 2, the second stops the
  // drill. Once released, the call returns false.
  v->GetPad().down = Vunk::kPadFire;
  EXPECT_TRUE(v->ActivateDrill());
  EXPECT_EQ(v->GetPhase(), 2u);
  EXPECT_EQ(v->GetDeadline(), v->GetGameTime() + 4000u);
  EXPECT_TRUE(v->ActivateDrill());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  v->GetPad().down = 0;
  EXPECT_FALSE(v->ActivateDrill());
}

}  // namespace
}  // namespace VunkTest
