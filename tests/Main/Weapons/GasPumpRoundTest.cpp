// The gas pump in the headless match: the first cloud's tries around the aim, the clouds' room
// and their draws, the spread shrinking in a closed pocket, the poison of everybody but the
// firer, the fading, the activities that hold the turn, and a simulated pump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/Weapons/GasPumpRound.h"
#include "XMath/XMath.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using DirectFireTest::kPi;
using DirectFireTest::Launch;
using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr const char* kFrom = "GasPumpRound::LogicUpdate - uCloudFrom 1";
constexpr const char* kDeltaX = "GasPumpRound::LogicUpdate - vDelta 2";
constexpr const char* kDeltaY = "GasPumpRound::LogicUpdate -- vDelta 3";

// The pump held level to the right at the point, and its round.
GasPumpRound* Pump(Match& m, const XVector3& at) {
  m.Hold(kWeaponGasPump, at.x, at.y, Weapon::kFacingRight, 0.0f);
  return Launch<GasPumpRound>(m, kWeaponGasPump, at, 0.0f);
}

// The first cloud's point for a try turned by degrees from the level aim to the right.
XVector3 TryPoint(const XVector3& at, float degrees) {
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, kPi + degrees * kPi / 180.0f);
  return XVector3{at.x - 4.0f * c, at.y + 3.0f + 4.0f * s, at.z};
}

// The alpha of cloud sprite i.
uint32_t Alpha(XSpriteSetInstance* clouds, uint32_t i) { return clouds->GetColors()[i].a; }

TEST_F(MatchWorld, APumpFiredIntoAWallTriesThirtyDirectionsAroundTheAimForItsFirstCloud) {
  struct Case {
    const char* what;
    std::vector<float> open;  // try angles whose points are left clear
    float chosen;             // the try that makes the cloud; NAN: none
  };
  const Case cases[] = {
      {"all land", {}, NAN},
      {"only the last", {90.0f}, 90.0f},
      {"the last but one first", {-84.0f, 90.0f}, -84.0f},
      {"six up before six down", {-6.0f, 6.0f}, 6.0f},
      {"the aim itself", {0.0f, 6.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    Match m;
    m.Block(0, m.Land().GetWidthInPixels(), 0);  // land everywhere
    const XVector3 at{30.0f, 15.0f, 0.0f};
    for (const float a : c.open) {
      const XVector3 p = TryPoint(at, a);
      m.Land().ClearLandPixel(m.Land().GetPixelX(p.x), m.Land().GetPixelY(p.y));
    }
    GasPumpRound* pump = Pump(m, at);
    m.Tick();
    ASSERT_EQ(pump->GetCloudCount(), 1u) << c.what;
    const XVector3 cloud = pump->GetCloudPoint(0);
    const XVector3 drift = pump->GetCloudDrift(0);
    if (std::isnan(c.chosen)) {
      EXPECT_EQ(cloud.x, at.x) << c.what;
      EXPECT_EQ(cloud.y, at.y) << c.what;
      EXPECT_EQ(drift.x, 0.0f);
      EXPECT_EQ(drift.y, 0.0f);
      continue;
    }
    const XVector3 p = TryPoint(at, c.chosen);
    EXPECT_NEAR(cloud.x, p.x, 1e-3f) << c.what;
    EXPECT_NEAR(cloud.y, p.y, 1e-3f) << c.what;
    EXPECT_NEAR(drift.x, 0.5f * (p.x - at.x), 1e-3f) << c.what;  // (-2c, 2s)
    EXPECT_NEAR(drift.y, 0.5f * (p.y - at.y - 3.0f), 1e-3f) << c.what;
  }
}

TEST_F(MatchWorld, CloudsKeepTheirRoomOutOfTheLandWithThreeDrawsATry) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  GasPumpRound* pump = Pump(m, at);
  m.Tick();
  DrawTrace trace;
  m.Tick(60);
  const uint32_t n = pump->GetCloudCount();
  EXPECT_GT(n, 40u);
  for (uint32_t i = 0; i < n; ++i) {
    const XVector3 p = pump->GetCloudPoint(i);
    EXPECT_FALSE(m.Land().IsLandAt(p.x, p.y)) << i;
    for (uint32_t j = 0; j < i; ++j) {
      const XVector3 q = pump->GetCloudPoint(j);
      EXPECT_GE((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z), 9.0f) << i << " " << j;
    }
    EXPECT_GE(p.x, pump->GetBoxMin().x);
    EXPECT_LE(p.y, pump->GetBoxMax().y);
  }
  // The tags as written, always in threes.
  std::vector<std::string> pumpDraws;
  for (const std::string& t : trace.Tags())
    if (t.rfind("GasPumpRound::", 0) == 0) pumpDraws.push_back(t);
  ASSERT_FALSE(pumpDraws.empty());
  ASSERT_EQ(pumpDraws.size() % 3, 0u);
  for (size_t i = 0; i < pumpDraws.size(); i += 3) {
    EXPECT_EQ(pumpDraws[i], kFrom);
    EXPECT_EQ(pumpDraws[i + 1], kDeltaX);
    EXPECT_EQ(pumpDraws[i + 2], kDeltaY);
  }
  // The activities' owners are the box's corners, so the camera frames the gas.
  float corner[2];
  std::memcpy(corner, pump->GetSecondRecord().data, sizeof corner);
  EXPECT_EQ(corner[0], pump->GetBoxMax().x);
  EXPECT_EQ(m.PendingActivities(), 3u);  // the round's own and the two of the gas
}

TEST_F(MatchWorld, InAClosedPocketEveryTickRejectsAHundredTriesAndTheSpreadShrinks) {
  Match& m = M();
  m.Block(0, m.Land().GetWidthInPixels(), 0);
  const XVector3 at{30.0f, 15.0f, 0.0f};
  const XVector3 first = TryPoint(at, 0.0f);
  m.Land().Explode(first.x, first.y, 2.0f, false);  // room for the first cloud only
  GasPumpRound* pump = Pump(m, at);
  m.Tick();
  ASSERT_EQ(pump->GetCloudCount(), 1u);
  EXPECT_EQ(pump->GetSpread(), 1.0f);
  float spread = 1.0f;
  for (int tick = 0; tick < 3; ++tick) {
    DrawTrace trace;
    m.Tick();
    EXPECT_EQ(trace.Count(kFrom), 100u);
    spread *= 0.7f;
    EXPECT_FLOAT_EQ(pump->GetSpread(), spread);
    EXPECT_EQ(pump->GetCloudCount(), 1u);
  }
  EXPECT_EQ(pump->GetPuffsLeft(), 197);
}

TEST_F(MatchWorld, EveryVunkANewCloudTouchesIsPoisonedFriendOrFoeButNeverTheFirer) {
  Match& m = M();
  const XVector3 at{m.soldier->GetPosition().x, m.soldier->GetPosition().y + 4.0f, 0.0f};
  const XVector3 first = TryPoint(at, 0.0f);
  Vunk* friendly = m.MakeVunk(MatchTest::kSoldier, 0, first.x + 1.0f, m.ground);
  Vunk* far = m.MakeVunk(MatchTest::kSoldier, 0, first.x + 25.0f, m.ground + 20.0f);
  m.heavy->SetPosition(true, first.x - 1.0f, m.ground);
  GasPumpRound* pump = Pump(m, at);
  m.Tick();
  ASSERT_EQ(pump->GetCloudCount(), 1u);
  const auto poisoned = [](const Vunk* v) { return (v->GetFlagsB() & Vunk::kFlagBPoisoned) != 0; };
  EXPECT_TRUE(poisoned(friendly));
  EXPECT_TRUE(poisoned(m.heavy));
  EXPECT_FALSE(poisoned(m.soldier));  // within 5 of its own gas
  EXPECT_FALSE(poisoned(far));
}

TEST_F(MatchWorld, CloudsFadeWhenThePumpIsDoneButALateSmallOneWaitsForItsFullWidth) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  GasPumpRound* pump = Pump(m, at);
  m.Tick(12);
  ASSERT_GT(pump->GetCloudCount(), 9u);
  XSpriteSetInstance* clouds = pump->GetClouds();
  ASSERT_NE(clouds, nullptr);
  EXPECT_TRUE(clouds->IsVisible());
  const uint32_t early = 0, late = 9;
  ASSERT_LT(clouds->GetSizes()[late].x, GasPumpRound::kFullWidth);
  pump->StopPuffing();
  m.Tick();
  const uint32_t earlyAlpha = Alpha(clouds, early), lateAlpha = Alpha(clouds, late);
  ASSERT_GE(earlyAlpha, 6u);
  ASSERT_GE(lateAlpha, 6u);
  m.Tick();
  EXPECT_EQ(Alpha(clouds, early), earlyAlpha - 5);
  EXPECT_EQ(Alpha(clouds, late), lateAlpha);
  // The turn waits for the gas until every cloud has faded.
  int ticks = 0;
  while (pump->IsActive() && ticks < 2000) {
    EXPECT_EQ(m.PendingActivities(), 3u);
    m.Tick();
    ++ticks;
  }
  EXPECT_FALSE(pump->IsActive());
  EXPECT_GE(clouds->GetSizes()[late].x, GasPumpRound::kFullWidth);  // it faded once full grown
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_EQ(pump->GetActivity(0), -1);
  EXPECT_EQ(pump->GetActivity(1), -1);
}

TEST_F(MatchWorld, AFullPumpMakesTwoHundredCloudsAtMost) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  GasPumpRound* pump = Pump(m, at);
  m.Tick(260);
  EXPECT_EQ(pump->GetPuffsLeft(), 0);
  EXPECT_LE(pump->GetCloudCount(), GasPumpRound::kMaxClouds);
  EXPECT_GT(pump->GetCloudCount(), 100u);
}

TEST_F(MatchWorld, ASimulatedPumpHoldsNoActivityAndFinishesWhenItsPuffsAreDone) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  m.Hold(kWeaponGasPump, at.x, at.y, Weapon::kFacingRight, 0.0f);
  GasPumpRound* pump = dynamic_cast<GasPumpRound*>(m.weapons->TakeRoundForWeapon(kWeaponGasPump));
  pump->SetFlags(pump->GetFlags() | Round::kSimulated);
  pump->ResetRound(m.Now(), at, 0, true, false);
  EXPECT_FALSE(pump->SimulationUpdate(m.Now() + 20));
  EXPECT_EQ(pump->GetCloudCount(), 1u);
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_FALSE(pump->GetClouds()->IsVisible());
  pump->StopPuffing();
  EXPECT_TRUE(pump->SimulationUpdate(m.Now() + 40));
  EXPECT_FALSE(m.heavy->GetFlagsB() & Vunk::kFlagBPoisoned);
}

}  // namespace
