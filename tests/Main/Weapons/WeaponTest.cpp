// The held weapon in the headless match: the launch maths and the test shots that share it,
// recoil and the fire speech draws, charging, several shots and rounds, the strikes' drop
// points, the hurt pipe-bomb holder, the ammunition taken, and the instant replay's launch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "Xrm/XMeshInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr const char* kRecoilDraw = "Weapon::FireWeapon -- fRecoil";
constexpr const char* kWatchThisDraw = "Weapon::FireWeapon -- uSoundID WATCHTHIS";
constexpr float kPi = 3.14159265f;

float DrawValue(uint32_t raw) { return static_cast<float>(raw & 0xFFFFFE) / 16777215.0f; }

// Presses fire and ticks until the weapon leaves its firing state (or gives up).
void FireAndWait(Match& m, Weapon& w) {
  w.SetFireButton(true);
  for (int i = 0; i < 200 && (w.GetState() == Weapon::kStateAiming || w.GetState() == Weapon::kStateCharging ||
                              w.GetState() == Weapon::kStateFiring || w.GetState() == Weapon::kStateWaitingForPlane);
       ++i)
    m.Tick();
}

TEST_F(MatchWorld, ABazookaLaunchesAlongTheAimOnTheFacingSide) {
  Match& m = M();
  struct Case {
    int32_t facing;
    float vx;
  };
  for (const Case c : {Case{Weapon::kFacingLeft, -173.2f}, Case{Weapon::kFacingRight, 173.2f}}) {
    Weapon& w = m.Hold(kWeaponBazooka, 30.0f, 20.0f, c.facing, 30.0f);
    w.SetPower(1.0f);
    w.FireWeapon(m.Now());
    const XVector3 v = m.weapons->GetBazookaRound()->GetVelocity();
    EXPECT_NEAR(v.x, c.vx, 0.2f) << c.facing;
    EXPECT_NEAR(v.y, 100.0f, 0.2f) << c.facing;
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(w.GetRoundsOut(), 1);
    m.weapons->GetBazookaRound()->Finish();
  }
}

TEST_F(MatchWorld, ATestShotFliesWhereTheRealShotWould) {
  for (const int32_t facing : {Weapon::kFacingLeft, Weapon::kFacingRight}) {
    XVector3 real, simulated, realVelocity, simulatedVelocity;
    const XVector3 start{30.0f, 20.0f, 0.0f};
    {
      Match m;
      m.Params(kWeaponBazooka).fPowerUpTime = 0.0f;
      Weapon& w = m.Hold(kWeaponBazooka, start.x, start.y, facing, 30.0f);
      w.SetFireButton(true);
      m.Tick(2);  // aimed, then fired: the rocket has flown one step
      Round* rocket = m.weapons->GetBazookaRound();
      ASSERT_TRUE(rocket->IsActive());
      real = rocket->GetPosition();
      realVelocity = rocket->GetVelocity();
    }
    {
      Match m;
      ShotTestRecord record;
      record.weapon = kWeaponBazooka;
      record.start = start;
      record.aimAngle = 30.0f;
      record.power = 1.0f;
      record.direction = facing;
      m.weapons->StepTestShot(record);
      simulated = m.weapons->GetBazookaRound()->GetPosition();
      simulatedVelocity = m.weapons->GetBazookaRound()->GetVelocity();
    }
    EXPECT_EQ(real.x, simulated.x) << facing;
    EXPECT_EQ(real.y, simulated.y) << facing;
    EXPECT_EQ(realVelocity.x, simulatedVelocity.x) << facing;
    EXPECT_EQ(realVelocity.y, simulatedVelocity.y) << facing;
  }
}

TEST_F(MatchWorld, RecoilTurnsTheFollowingRoundsAndEveryRoundDrawsItsSpeech) {
  Match& m = M();
  WeaponData& p = m.Params(kWeaponBazooka);
  p.fPowerUpTime = 0.0f;
  p.fRecoil = 10.0f;
  p.iNumRoundsPerShot = 3;
  p.fRoundDelay = 0.05f;
  Weapon& w = m.Hold(kWeaponBazooka, 30.0f, 25.0f, Weapon::kFacingRight, 30.0f);
  DrawTrace trace;
  w.SetFireButton(true);
  std::vector<float> launchAngles;
  for (int i = 0; i < 30 && launchAngles.size() < 3; ++i) {
    const size_t before = trace.Count(kRecoilDraw);
    m.Tick();
    if (trace.Count(kRecoilDraw) > before)
      launchAngles.push_back(
          std::atan2(m.replay.GetStoredLaunchVelocityY(), m.replay.GetStoredLaunchVelocityX()) * 180.0f / kPi);
  }
  ASSERT_EQ(launchAngles.size(), 3u);
  EXPECT_EQ(trace.Count(kRecoilDraw), 3u);
  EXPECT_EQ(trace.Count(kWatchThisDraw), 3u);
  std::vector<float> recoils;
  for (size_t i = 0; i < trace.Tags().size(); ++i)
    if (trace.Tags()[i] == kRecoilDraw) recoils.push_back(DrawValue(trace.Values()[i]) * 10.0f);
  EXPECT_NEAR(launchAngles[0], 30.0f, 0.05f);
  EXPECT_NEAR(launchAngles[1], 30.0f + recoils[0], 0.05f);
  EXPECT_NEAR(launchAngles[2], 30.0f + recoils[0] + recoils[1], 0.05f);
  EXPECT_NEAR(m.soldier->GetAim(), w.GetAimAngle(), 1e-6f);  // the holder's aim follows

  w.SetWeapon(kWeaponDragonBall, 0);
  trace.Clear();
  w.FireWeapon(m.Now());
  EXPECT_EQ(trace.Count(kRecoilDraw), 1u);
  EXPECT_EQ(trace.Count(kWatchThisDraw), 0u);
}

TEST_F(MatchWorld, PowerGrowsAOneTwentySeventhATickAndAnEarlyReleaseFiresWithIt) {
  Match& m = M();
  WeaponData& p = m.Params(kWeaponGrenade);
  p.fPowerUpTime = 0.5f;
  const float low = p.fMinShotPower, high = p.fMaxShotPower;
  Weapon& w = m.Hold(kWeaponGrenade, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  w.SetFireButton(true);
  m.Tick();
  ASSERT_EQ(w.GetState(), Weapon::kStateCharging);
  EXPECT_FLOAT_EQ(w.GetPowerStep(), 1.0f / 27.0f);
  m.Tick(10);
  EXPECT_NEAR(w.GetPower(), 10.0f / 27.0f, 1e-5f);
  w.SetFireButton(false);
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateFiring);
  m.Tick();
  EXPECT_NEAR(m.replay.GetStoredLaunchVelocityX(), low + (high - low) * 10.0f / 27.0f, 0.01f);

  // Held on, the power stops at 1 after 27 ticks and the weapon fires by itself.
  m.weapons->GetGrenadeRound()->Finish();
  m.Tick(2);
  Weapon& again = m.Hold(kWeaponGrenade, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  again.SetFireButton(true);
  m.Tick();
  m.Tick(26);
  EXPECT_EQ(again.GetState(), Weapon::kStateCharging);
  m.Tick();
  EXPECT_NEAR(again.GetPower(), 1.0f, 1e-5f);  // 27 steps of a float 1/27
  if (again.GetState() == Weapon::kStateCharging) m.Tick();
  EXPECT_EQ(again.GetPower(), 1.0f);
  EXPECT_EQ(again.GetState(), Weapon::kStateFiring);
}

TEST_F(MatchWorld, WithTwoShotsATurnTheWeaponAimsAgainOnlyOnceTheFirstShotsRoundsAreDone) {
  Match& m = M();
  m.Params(kWeaponShotgun).fShotInterval = 0.2f;  // shorter than the blast's 1000 ms
  Weapon& w = m.Hold(kWeaponShotgun, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  ASSERT_EQ(w.GetShotsLeft(), 2);
  FireAndWait(m, w);  // after the shotgun's fire delay
  EXPECT_EQ(w.GetState(), Weapon::kStateBetweenShots);
  EXPECT_EQ(w.GetShotsLeft(), 1);
  EXPECT_TRUE(m.logic.uses.empty());  // the weapon is not used up yet
  m.Tick(25);  // the shot interval has passed, the round is still out
  EXPECT_EQ(w.GetState(), Weapon::kStateBetweenShots);
  EXPECT_TRUE(m.weapons->GetPoolEntity(WeaponMan::kShotgun)->IsActive());
  for (int i = 0; i < 50 && m.weapons->GetPoolEntity(WeaponMan::kShotgun)->IsActive(); ++i) m.Tick();
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateAiming);
  // The shotgun cannot be taken up again, and nothing but SkipGo and Surrender is available.
  EXPECT_FALSE(m.weapons->SelectWeapon(kWeaponShotgun, 0));
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) {
    const bool available = m.weapons->IsWeaponAvailable(id, false);
    EXPECT_EQ(available, id == kWeaponSkipGo || id == kWeaponSurrender || id == kWeaponShotgun) << id;
  }
  w.SetFireButton(false);
  FireAndWait(m, w);
  EXPECT_EQ(w.GetState(), Weapon::kStateDone);
  EXPECT_EQ(m.logic.uses, (std::vector<std::pair<uint32_t, uint32_t>>{{0u, uint32_t(kWeaponShotgun)}}));
}

TEST_F(MatchWorld, APipeBombHolderHurtDuringTheShotStops) {
  Match& m = M();
  WeaponData& p = m.Params(kWeaponPipeBomb);
  ASSERT_EQ(p.iNumRoundsPerShot, 5);
  Weapon& w = m.Hold(kWeaponPipeBomb, 30.0f, 25.0f, Weapon::kFacingRight, 20.0f);
  w.SetFireButton(true);
  m.Tick(2);
  ASSERT_EQ(w.GetRoundsOut(), 1);
  m.soldier->m_PendingDamage = 5;
  m.Tick(40);
  EXPECT_EQ(w.GetRoundsOut(), 1);  // no more pipe bombs
  EXPECT_TRUE(w.GetState() == Weapon::kStateDone || w.GetState() == Weapon::kStateIdle);
}

TEST_F(MatchWorld, AStrikeDropPointIsFoundForATargetAtAnyHeight) {
  Match& m = M();
  const float a = m.weapons->GetStrikePlane()->GetAltitude();
  const WeaponData& p = m.Params(kWeaponAirStrike);
  ASSERT_EQ(p.iNumRoundsPerShot, 5);
  for (const float y : {10.0f, a + 13.9f, a + 14.0f, a + 14.1f, a + 500.0f}) {
    XVector3 drop;
    m.HeldWeapon().GetStrikeDropPoint(XVector3{30.0f, y, 0.0f}, &p, drop);
    EXPECT_LT(drop.y, a + 14.0f) << y;
    EXPECT_GE(drop.y, y >= a + 14.0f ? a + 13.0f : y) << y;
    // The row of five rounds flying at 50 units/s is centred on the target: two spacings back.
    EXPECT_LE(drop.x, 30.0f - 2.0f * Weapon::kStrikeSpacing) << y;
  }
  XVector3 drop;
  m.HeldWeapon().GetBunkerBusterDropPoint(XVector3{30.0f, 5.0f, 1.0f}, drop);
  EXPECT_EQ(drop.x, 30.0f);
  EXPECT_EQ(drop.y, a + 3.0f);
}

TEST_F(MatchWorld, AStrikeDropWithoutAFreeRoundIsNotCountedOut) {
  Match& m = M();
  for (uint32_t i = 0; i < WeaponMan::kAirStrikePool.count; ++i)
    m.weapons->GetAirStrikeRound(i)->ResetRound(m.Now(), XVector3{10.0f + i, 28.0f, 0.0f}, 0, false, false);
  m.weapons->SetTarget(XVector3{30.0f, 10.0f, 0.0f});
  Weapon& w = m.Hold(kWeaponAirStrike, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateWaitingForPlane);
  const StrikePlane* plane = m.weapons->GetStrikePlane();
  EXPECT_TRUE(plane->IsFlying());
  for (int i = 0; i < 400 && !plane->HasReleased(); ++i) m.Tick();
  ASSERT_TRUE(plane->HasReleased());
  m.Tick(20);
  EXPECT_EQ(w.GetRoundsOut(), 0);
  EXPECT_EQ(w.GetState(), Weapon::kStateIdle);  // it waits for no round that does not fly
  EXPECT_FALSE(m.weapons->IsTargetSet());
}

TEST_F(MatchWorld, AStrikeDropsItsRowOfRoundsAndTheNearestVunkSaysIncoming) {
  Match& m = M();
  m.weapons->SetTarget(XVector3{40.0f, 10.0f, 0.0f});
  Weapon& w = m.Hold(kWeaponAirStrike, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  m.TakeSounds();
  m.Tick(2);
  std::vector<float> xs;
  for (int i = 0; i < 400 && xs.size() < 5; ++i) {
    m.Tick();
    for (uint32_t k = 0; k < 5; ++k)
      if (const Round* r = m.weapons->GetAirStrikeRound(k); r->IsActive() && xs.size() <= k) xs.push_back(r->GetLaunchPosition().x);
  }
  ASSERT_EQ(xs.size(), 5u);
  for (size_t k = 1; k < xs.size(); ++k) EXPECT_FLOAT_EQ(xs[k] - xs[k - 1], Weapon::kStrikeSpacing);
  EXPECT_EQ(w.GetState(), Weapon::kStateDone);
  bool incoming = false;
  for (const std::string& s : m.TakeSounds()) incoming |= s.find("/incoming") != std::string::npos;
  EXPECT_TRUE(incoming);
}

std::vector<std::string> g_Events;
void Record(const char* category, const char* action, const char* label, bool) {
  g_Events.push_back(std::string(category) + "/" + action + "/" + label);
}

TEST_F(MatchWorld, AHumansFirstRoundOfATurnAndOfAStrikeIsAUsageEvent) {
  Match& m = M();
  g_Events.clear();
  Analytics::SetObserver(&Record);
  m.Params(kWeaponBazooka).fPowerUpTime = 0.0f;
  Weapon& w = m.Hold(kWeaponBazooka, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  FireAndWait(m, w);
  m.weapons->GetBazookaRound()->Finish();
  m.Tick(2);
  m.weapons->SetTarget(XVector3{40.0f, 10.0f, 0.0f});
  Weapon& strike = m.Hold(kWeaponAirStrike, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  FireAndWait(m, strike);
  for (uint32_t i = 0; i < 5; ++i) m.weapons->GetAirStrikeRound(i)->Finish();
  m.Tick(2);
  m.teams.EditTeam(0).computer = 1;  // the computer's shots are not counted
  Weapon& again = m.Hold(kWeaponBazooka, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  FireAndWait(m, again);
  Analytics::SetObserver(nullptr);
  EXPECT_EQ(g_Events, (std::vector<std::string>{"Weapon/weapon/Bazooka", "Weapon/weapon/Air Strike"}));
}

TEST_F(MatchWorld, WhileTheReplayShowsARoundTakesTheStoredLaunchVelocity) {
  Match& m = M();
  m.replay.StoreLaunchVelocity(12.0f, 34.0f);
  m.replay.StartPlayback();
  Weapon& w = m.Hold(kWeaponBazooka, 30.0f, 25.0f, Weapon::kFacingRight, 0.0f);
  w.SetPower(1.0f);
  w.FireWeapon(m.Now());
  EXPECT_EQ(m.weapons->GetBazookaRound()->GetVelocity().x, 12.0f);
  EXPECT_EQ(m.weapons->GetBazookaRound()->GetVelocity().y, 34.0f);
}

// Selecting a utility (the jet pack, the rope...) leaves the held weapon holding nothing: nothing
// has been fired, so the turn logic must neither see a weapon in use nor one done for the turn.
TEST_F(MatchWorld, AHeldWeaponHoldingNothingIsNeitherInUseNorDone) {
  Match& m = M();
  m.Hold(kWeaponBazooka, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, 0.0f);
  m.weapons->ClearHeldWeapon();
  EXPECT_EQ(m.weapons->GetCurrentWeapon()->GetId(), -1);
  EXPECT_EQ(m.weapons->GetWeaponProgress() & 0x5u, 0u);
  m.Tick();
  EXPECT_EQ(m.weapons->GetWeaponProgress() & 0x5u, 0u);
}

// The held mesh is asked for the clips its weapon's record names and for no other: a record
// without an aim or hold clip (the bazooka's, the grenade's) is no failed look-up of "".
TEST_F(MatchWorld, AHeldMeshIsAskedOnlyForTheClipsItsRecordNames) {
  Match& m = M();
  for (const int32_t weapon : {kWeaponBazooka, kWeaponGrenade, kWeaponClusterBomb}) {
    XMeshInstance::ResetFailedLookups();
    m.Hold(weapon, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, 0.0f);
    for (const std::string& miss : XMeshInstance::GetFailedLookups())
      EXPECT_EQ(miss.find(" clip"), std::string::npos) << weapon << ": " << miss;
    m.weapons->ClearHeldWeapon();
  }
  XMeshInstance::ResetFailedLookups();
}

// The tip: the held model's "tip" locator (the fixture's cluster bomb's, at (3, 1) of a model of
// scale 1) as the model stands, turned to the facing side and by the settled aim, from where the
// model is; nothing without a weapon or for a model without a tip (the bazooka's), which is no
// failed look-up. The Vunk's tip position is its own position and the tip.
TEST_F(MatchWorld, TheTipIsTheHeldModelsTipLocatorAsTheModelStands) {
  Match& m = M();
  const struct Case {
    int32_t facing;
    float aim;
    float x, y;
  } cases[] = {{Weapon::kFacingLeft, 0.0f, 3.0f, 1.0f},
               {Weapon::kFacingRight, 0.0f, -3.0f, 1.0f},
               // Turned by 60 degrees: (3 cos 60 - sin 60, 3 sin 60 + cos 60), mirrored when turned.
               {Weapon::kFacingLeft, 60.0f, 0.6340f, 3.0981f},
               {Weapon::kFacingRight, 60.0f, -2.3660f, -2.0981f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.facing) + " " + std::to_string(c.aim));
    Weapon& w = m.Hold(kWeaponClusterBomb, 15.0f, m.ground + 3.0f, c.facing, c.aim);
    w.Show();
    for (int t = 0; t < 40; ++t) m.Tick();  // drawn, and the aim settled
    const XVector3 tip = w.GetTipOffset();
    EXPECT_NEAR(tip.x, c.x, 1e-3f);
    EXPECT_NEAR(tip.y, c.y, 1e-3f);
    EXPECT_NEAR(tip.z, 0.0f, 1e-4f);
    const Vunk* v = m.vunks->GetCurrentVunk();
    ASSERT_NE(v, nullptr);
    const XVector3 at = v->GetWeaponTipPosition();
    EXPECT_NEAR(at.x, v->GetPosition().x + tip.x, 1e-4f);
    EXPECT_NEAR(at.y, v->GetPosition().y + tip.y, 1e-4f);
    m.weapons->ClearHeldWeapon();
    const XVector3 none = w.GetTipOffset();
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
  }
  XMeshInstance::ResetFailedLookups();
  Weapon& w = m.Hold(kWeaponBazooka, 15.0f, m.ground + 3.0f, Weapon::kFacingLeft, 0.0f);
  w.Show();
  for (int t = 0; t < 40; ++t) m.Tick();
  const XVector3 tip = w.GetTipOffset();
  EXPECT_EQ(tip.x, 0.0f);
  EXPECT_EQ(tip.y, 0.0f);
  for (const std::string& miss : XMeshInstance::GetFailedLookups()) EXPECT_EQ(miss.find(" node tip"), std::string::npos) << miss;
  m.weapons->ClearHeldWeapon();
}

TEST_F(MatchWorld, TheLastShotUsesTheWeaponUpAndTheWeaponIsIdleOnceItsRoundsAreDone) {
  Match& m = M();
  m.Params(kWeaponBazooka).fPowerUpTime = 0.0f;
  Weapon& w = m.Hold(kWeaponBazooka, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, -30.0f);
  EXPECT_EQ(m.weapons->GetWeaponProgress(), 2u);  // aiming: this shot is not done, shots left
  w.SetFireButton(true);
  m.Tick();
  EXPECT_EQ(m.weapons->GetWeaponProgress(), 4u);  // firing
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateDone);
  EXPECT_EQ(m.logic.uses, (std::vector<std::pair<uint32_t, uint32_t>>{{0u, uint32_t(kWeaponBazooka)}}));
  EXPECT_EQ(m.stats.GetShotsFired(), 1u);
  while (m.weapons->GetBazookaRound()->IsActive()) m.Tick();
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateIdle);
  EXPECT_EQ(m.weapons->GetWeaponProgress(), 3u);  // done for the turn
}

}  // namespace
