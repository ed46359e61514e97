// The sentry guns in the headless match: which Vunks a gun locks on to and when, losing a
// target at the turret's reach, the bursts and the droop of an empty gun, smoke and the end,
// reinforced guns, the recycling of the oldest gun and the snapshot block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kShotTag = "SentryGun::FireSentryGun -- fShotAngle";

class SentryGunTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    // The soldier stands behind the gun, out of its sight line; the heavy (team 1) ahead.
    M().soldier->SetPosition(true, 3.0f, M().ground);
    Settle(*M().soldier);
    Settle(*M().heavy);
  }
  // A Vunk that has not moved since its last step.
  static void Settle(Vunk& v) { v.m_PreviousPosition = v.GetPosition(); }
  // A Vunk that moved a little in its last step.
  static void Nudge(Vunk& v, float dx) {
    v.m_PreviousPosition = v.GetPosition();
    v.SetPosition(true, v.GetPosition().x + dx, v.GetPosition().y);
  }
  // A level gun at the point, facing right, held where it was put.
  SentryGun* PutGun(const XVector3& at, int32_t team = -1, const Vunk* placer = nullptr) {
    SentryGun* gun = M().weapons->TakeSentryGun();
    EXPECT_NE(gun, nullptr);
    if (!gun) return nullptr;
    gun->Place(M().Now(), at, true, placer);
    gun->SetTeam(team, false);
    gun->SetAtRest(true);
    return gun;
  }
  // One gun tick at the next 20 ms.
  void Step(SentryGun& gun, uint32_t n = 1) {
    for (uint32_t i = 0; i < n; ++i) {
      M().tasks->SetGameTime(M().Now() + 20);
      gun.LogicUpdate(M().Now());
    }
  }
  // The gun locked on to the heavy and tracking it.
  void Track(SentryGun& gun) {
    Step(gun);  // turned to its rest angle: scanning
    Nudge(*M().heavy, -0.5f);
    Step(gun);
    ASSERT_EQ(gun.GetGunState(), SentryGun::kStateAcquired);
    Step(gun, 50);
    ASSERT_EQ(gun.GetGunState(), SentryGun::kStateTracking);
  }
};

TEST_F(SentryGunTest, AGunLocksOnToAMovingEnemyInRangeAndSightAndTracksItASecondLater) {
  Match& m = M();
  SentryGun* gun = PutGun(XVector3{10.0f, m.ground, 0.0f});
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateTurning);
  Step(*gun, 3);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateScanning);  // the heavy stands still
  EXPECT_EQ(gun->GetTargetIndex(), -1);
  Nudge(*m.heavy, -0.5f);
  Step(*gun);
  ASSERT_EQ(gun->GetGunState(), SentryGun::kStateAcquired);
  EXPECT_EQ(gun->GetTargetIndex(), 1);
  EXPECT_EQ(gun->GetTrackTime(), m.Now() + 1000);
  EXPECT_GT(m.PendingActivities(), 0u);  // the turn waits for a busy gun
  Step(*gun, 49);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateAcquired);
  Step(*gun);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateTracking);
  // Beyond its range a mover is not taken.
  gun->Remove();
  gun = PutGun(XVector3{10.0f, m.ground, 0.0f});
  m.heavy->SetPosition(true, 10.0f + 140.0f, m.ground);
  Step(*gun);
  Nudge(*m.heavy, -0.5f);
  Step(*gun);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateScanning);
}

TEST_F(SentryGunTest, AGunNeverTakesItsOwnTeamOrAnInvisibleVunkAndAGunOfNoTeamTakesAnyTeam) {
  Match& m = M();
  struct Case {
    int32_t gunTeam;
    bool invisible;
    bool taken;
  };
  for (const Case c : {Case{-1, false, true}, Case{0, false, true}, Case{1, false, false}, Case{-1, true, false}}) {
    Settle(*m.heavy);
    SentryGun* gun = PutGun(XVector3{10.0f, m.ground, 0.0f}, c.gunTeam);
    ASSERT_NE(gun, nullptr);
    m.heavy->SetFlagsB(c.invisible ? (m.heavy->GetFlagsB() | Vunk::kFlagBInvisible)
                                   : (m.heavy->GetFlagsB() & ~Vunk::kFlagBInvisible));
    Step(*gun);
    Nudge(*m.heavy, -0.5f);
    Step(*gun);
    EXPECT_EQ(gun->GetGunState() == SentryGun::kStateAcquired, c.taken) << c.gunTeam << " " << c.invisible;
    gun->Remove();
  }
}

TEST_F(SentryGunTest, OfTwoMovingCandidatesTheNearerIsTaken) {
  Match& m = M();
  m.soldier->SetInPlay(false);
  SentryGun* gun = PutGun(XVector3{10.0f, m.ground, 0.0f});
  ASSERT_NE(gun, nullptr);
  const float eye = gun->GetEyePoint().x;
  // The heavy (index 1) 50 to the right, a second enemy (index 2) 20 to the left.
  Vunk* near = m.MakeVunk(MatchTest::kHeavy, 1, eye - 20.0f, m.ground);
  ASSERT_NE(near, nullptr);
  m.heavy->SetPosition(true, eye + 50.0f, m.ground);
  Settle(*near);
  Settle(*m.heavy);
  Step(*gun);
  Nudge(*near, 0.1f);
  Nudge(*m.heavy, 0.1f);
  Step(*gun);
  EXPECT_EQ(gun->GetTargetIndex(), 2);
  // The nearer one still: the farther mover is taken.
  gun->Remove();
  Settle(*near);
  Settle(*m.heavy);
  gun = PutGun(XVector3{10.0f, m.ground, 0.0f});
  Step(*gun);
  Nudge(*m.heavy, 0.1f);
  Step(*gun);
  EXPECT_EQ(gun->GetTargetIndex(), 1);
}

TEST_F(SentryGunTest, AnAlignedGunFiresEveryOtherTickUntilItsShotsAreGoneThenDroopsUntilTheNextTurn) {
  Match& m = M();
  SentryGun* gun = PutGun(XVector3{10.0f, m.ground, 0.0f});
  ASSERT_NE(gun, nullptr);
  Track(*gun);
  DrawTrace draws;
  Step(*gun, 50);
  EXPECT_EQ(gun->GetAmmo(), 25);
  EXPECT_EQ(draws.Count(kShotTag), 25u);
  EXPECT_GT(m.heavy->GetPendingDamage(), 0);
  Step(*gun, 50);
  EXPECT_EQ(gun->GetAmmo(), 0);
  EXPECT_EQ(draws.Count(kShotTag), 50u);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateOutOfAmmo);
  EXPECT_FLOAT_EQ(gun->GetTargetAngle(), 11.0f * kPi / 6.0f);  // the barrel droops
  Step(*gun, 10);
  EXPECT_FLOAT_EQ(gun->GetAimAngle(), 11.0f * kPi / 6.0f);
  EXPECT_EQ(draws.Count(kShotTag), 50u);
  // The next turn refills it and it turns back to work.
  m.logic.SetTurnNumber(1);
  Step(*gun);
  EXPECT_EQ(gun->GetAmmo(), 50);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateTurning);
}

TEST_F(SentryGunTest, ATargetPastTheTurretsReachIsLost) {
  Match& m = M();
  const uint32_t activities = m.PendingActivities();
  // A gun held high above the heavy, which stands almost straight below its eye.
  SentryGun* gun = PutGun(XVector3{40.0f, m.ground + 20.0f, 0.0f});
  ASSERT_NE(gun, nullptr);
  m.heavy->SetPosition(true, 40.0f + 4.0f + 30.0f, m.ground);
  Settle(*m.heavy);
  Track(*gun);
  ASSERT_EQ(gun->GetTargetIndex(), 1);
  m.heavy->SetPosition(true, 40.0f + 4.0f + 2.0f, m.ground);
  Settle(*m.heavy);
  for (int i = 0; i < 10 && gun->GetTargetIndex() >= 0; ++i) Step(*gun);
  EXPECT_EQ(gun->GetTargetIndex(), -1);
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateTurning);
  EXPECT_LE(gun->GetAimAngle(), 11.0f * kPi / 6.0f + 1e-5f);
  EXPECT_EQ(m.PendingActivities(), activities);
}

TEST_F(SentryGunTest, ADamagedGunSmokesAndADestroyedOneBlastsAHoleAndLeavesPlay) {
  Match& m = M();
  const float ground = m.Floor(40);
  SentryGun* gun = PutGun(XVector3{30.0f, ground, 0.0f});
  ASSERT_NE(gun, nullptr);
  BaseParticleEffect* smoke = gun->GetEffect(2);
  ASSERT_NE(smoke, nullptr);
  smoke->DisarmLayerStarts();
  gun->AddPendingDamage(gun->GetHealth() - 10);
  Step(*gun);
  EXPECT_EQ(smoke->GetFlags() & BaseParticleEffect::kFlagArmed, 0u);
  gun->AddPendingDamage(1);  // 9 left
  Step(*gun);
  EXPECT_NE(smoke->GetFlags() & BaseParticleEffect::kFlagArmed, 0u);
  const XVector3 at = gun->GetPosition();
  ASSERT_TRUE(m.Land().IsLandAt(at.x, at.y - 1.0f));
  gun->AddPendingDamage(9);
  Step(*gun);
  EXPECT_FALSE(gun->IsActive());
  EXPECT_EQ(gun->GetGunState(), SentryGun::kStateOff);
  EXPECT_FALSE(m.Land().IsLandAt(at.x, at.y - 5.0f));
  EXPECT_TRUE(m.Land().IsLandAt(at.x, at.y - 6.5f));
  EXPECT_EQ(gun->GetPosition().x, Round::kParked);
}

TEST_F(SentryGunTest, AGunPlacedByAClassWithHealthScaleTwoHasAHundredHealthAndIsReinforced) {
  Match& m = M();
  m.classes->SetClassParam(VunkClassMan::kSentryGunHealthScale, MatchTest::kHeavy, 2.0f);
  SentryGun* gun = PutGun(XVector3{30.0f, m.ground, 0.0f}, 1, m.heavy);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetHealth(), 100);
  EXPECT_TRUE(gun->IsReinforced());
  EXPECT_EQ(gun->GetPlacerClass(), static_cast<int32_t>(MatchTest::kHeavy));
  gun->Remove();
  gun = PutGun(XVector3{30.0f, m.ground, 0.0f});
  EXPECT_EQ(gun->GetHealth(), 50);
  EXPECT_FALSE(gun->IsReinforced());
}

TEST_F(SentryGunTest, ALightningStrikeTakesAGunOfAnotherTeamOverAndRechargesAMagnet) {
  Match& m = M();
  SentryGun* gun = PutGun(XVector3{30.0f, m.ground, 0.0f}, 1);
  ASSERT_NE(gun, nullptr);
  m.soldier->StrikeEntity(gun);
  EXPECT_EQ(gun->GetTeam(), 0);
  auto* magnet = static_cast<ElectromagnetRound*>(m.weapons->TakeElectromagnet());
  magnet->ResetRound(m.Now(), XVector3{40.0f, 20.0f, 0.0f}, 0, false, false);
  magnet->SetCharge(0.0f);
  m.logic.SetTurnNumber(6);
  m.soldier->StrikeEntity(magnet);
  EXPECT_TRUE(magnet->IsOn());
  EXPECT_EQ(magnet->GetMagnetTurn(), 6u);
}

TEST_F(SentryGunTest, TheRestoresPutAGunAndAMagnetBackAsAnAppliedTurnHoldsThem) {
  Match& m = M();
  SentryGun* gun = m.weapons->TakeSentryGun();
  ASSERT_NE(gun, nullptr);
  // Class 2 has a health scale of 1.5; the gun stands at the point, not beside it.
  gun->Restore(700, XVector3{30.0f, m.ground, 0.0f}, 2, 5.0f);
  EXPECT_TRUE(gun->IsActive());
  EXPECT_EQ(gun->GetPlaceTime(), 700u);
  EXPECT_FLOAT_EQ(gun->GetPosition().x, 30.0f);
  EXPECT_FLOAT_EQ(gun->GetPosition().y, m.ground - 2.5f);
  EXPECT_FLOAT_EQ(gun->GetAimAngle(), 5.0f);
  EXPECT_EQ(gun->GetHealth(), 75);
  EXPECT_TRUE(gun->IsReinforced());
  gun->ResetAim();
  EXPECT_FLOAT_EQ(gun->GetAimAngle(), 3.0f * kPi / 2.0f);  // the rest angle of its side
  gun->RemoveFromPlay();
  EXPECT_FALSE(gun->IsActive());

  auto* magnet = static_cast<ElectromagnetRound*>(m.weapons->TakeElectromagnet());
  ASSERT_NE(magnet, nullptr);
  magnet->Restore(800, XVector3{40.0f, 20.0f, 0.0f}, 0, ElectromagnetRound::kBlue, 2, 0.0f, 20);
  EXPECT_TRUE(magnet->IsActive());
  EXPECT_EQ(magnet->GetPolarity(), ElectromagnetRound::kBlue);
  EXPECT_EQ(magnet->GetMagnetTurn(), 2u);
  EXPECT_FALSE(magnet->IsOn());
  EXPECT_EQ(magnet->GetHealth(), 20);
  EXPECT_STREQ(magnet->GetMainMesh()->GetMeshName(), "MagnetDamagedBlue");
  magnet->TogglePolarity();
  EXPECT_EQ(magnet->GetPolarity(), ElectromagnetRound::kRed);
  EXPECT_STREQ(magnet->GetMainMesh()->GetMeshName(), "MagnetDamagedRed");
}

TEST_F(SentryGunTest, WithAllEightInPlayTheGunPlacedEarliestIsTakenOver) {
  Match& m = M();
  const uint32_t times[8] = {900, 500, 700, 300, 800, 300, 600, 400};
  for (const uint32_t t : times) {
    SentryGun* gun = m.weapons->TakeSentryGun();
    ASSERT_NE(gun, nullptr);
    gun->Place(t, XVector3{30.0f, m.ground, 0.0f}, false, nullptr);
  }
  SentryGun* reused = m.weapons->TakeSentryGun();
  EXPECT_EQ(reused, m.weapons->GetSentryGun(3));  // the first of the two placed at 300
  EXPECT_EQ(reused->GetGunState(), SentryGun::kStateOff);
}

TEST_F(SentryGunTest, AGunsSnapshotIsOneHundredAndNinetySevenBytesAndRefusesAStateOrTargetOutOfRange) {
  Match& m = M();
  SentryGun* gun = PutGun(XVector3{30.0f, m.ground, 0.0f}, 1);
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->GetDataSize(), 197u);
  std::vector<uint8_t> bytes(197);
  ASSERT_EQ(gun->SnapshotTo(bytes.data()), 197u);
  const auto i32 = [&bytes](uint32_t at) {
    int32_t v = 0;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  EXPECT_EQ(i32(0), SentryGun::kStateTurning);
  EXPECT_EQ(static_cast<uint32_t>(i32(4)), m.Now());
  EXPECT_EQ(i32(20), -1);
  EXPECT_EQ(i32(24), 1);
  EXPECT_EQ(i32(40), 50);
  EXPECT_EQ(i32(60) & 1, 1);  // active
  struct Case {
    uint32_t at;
    int32_t value;
  };
  for (const Case c : {Case{0, 6}, Case{0, -1}, Case{20, 16}, Case{20, -2}}) {
    std::vector<uint8_t> bad = bytes;
    std::memcpy(&bad[c.at], &c.value, 4);
    EXPECT_EQ(gun->RestoreFrom(bad.data()), 0u) << c.at << " " << c.value;
    std::vector<uint8_t> after(197);
    gun->SnapshotTo(after.data());
    EXPECT_EQ(after, bytes);
  }
  // A gun restored out of play leaves play.
  std::vector<uint8_t> off = bytes;
  const int32_t zero = 0;
  std::memcpy(&off[0], &zero, 4);
  std::memcpy(&off[60], &zero, 4);
  EXPECT_EQ(gun->RestoreFrom(off.data()), 197u);
  EXPECT_FALSE(gun->IsActive());
}

}  // namespace
