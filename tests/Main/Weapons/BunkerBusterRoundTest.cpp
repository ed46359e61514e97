// The bunker buster in the headless match, on a land tall enough for a whole drilling: the
// straight drill and its length, a ledge over a cavity, the contacts that explode it at once,
// an electromagnet's pull on the nose and the 16-second limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/BunkerBusterRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"

namespace {

using MatchTest::ExplosionRecorder;
using MatchTest::Match;

// A match on a 256 x 512 land (about 61 x 123 units), without the fixture's Vunks.
struct DrillWorld {
  DrillWorld() {
    m.cards.PlayObject(recorder, kCardDoubleClusters, 0);
    EXPECT_TRUE(m.landMan->GetLand().Create(256, 512, true));
    m.Land().ClearImage();
    m.Land().RebuildMask(false);
    m.soldier->RemoveFromPlay();
    m.heavy->RemoveFromPlay();
  }
  // Earth from row down; the world y of its top.
  float Earth(int32_t row) { return m.Floor(row); }
  // Clears the rows [from, to) of every column.
  void Cavity(int32_t from, int32_t to) {
    m.Land().FillRect(0, from, m.Land().GetWidthInPixels(), to - from, 0);
    m.Land().RebuildMask(false);
  }
  BunkerBusterRound* Drop(float x, float y) {
    // The strike plane drops the pooled bomb (the weapon's own take hands out another round).
    auto* bomb = dynamic_cast<BunkerBusterRound*>(m.weapons->GetPoolEntity(WeaponMan::kBunkerBuster));
    EXPECT_NE(bomb, nullptr);
    if (!bomb) return nullptr;
    bomb->ResetRound(m.Now(), XVector3{x, y, 0.0f}, 0, false, false);
    bomb->SetVelocity(0.0f, -20.0f, 0.0f);
    return bomb;
  }
  Match m;
  ExplosionRecorder recorder;
};

TEST(BunkerBusterRound, DroppedOntoTheLandItDrillsStraightDownAndExplodesAfterItsTicks) {
  DrillWorld w;
  const float top = w.Earth(40);
  BunkerBusterRound* bomb = w.Drop(30.0f, top + 20.0f);
  EXPECT_EQ(bomb->GetStage(), BunkerBusterRound::kStageFalling);
  EXPECT_EQ(bomb->GetDrillTicksLeft(), 200);
  EXPECT_EQ(bomb->GetTimeout(), w.m.Now() + 16000u);
  float contactY = 0.0f, lastY = 0.0f;
  int32_t steps = 0;
  for (int i = 0; i < 400 && bomb->IsActive(); ++i) {
    const int32_t left = bomb->GetDrillTicksLeft();
    w.m.Tick();
    if (!bomb->IsActive()) break;
    if (bomb->GetStage() == BunkerBusterRound::kStageDrilling && steps == 0) contactY = bomb->GetPosition().y + 0.4f;
    if (steps > 0) {
      EXPECT_NEAR(lastY - bomb->GetPosition().y, 0.4f, 1e-3f) << "tick " << steps;
    }
    if (bomb->GetStage() == BunkerBusterRound::kStageDrilling) {
      EXPECT_EQ(left - bomb->GetDrillTicksLeft(), 1);
      EXPECT_NEAR(bomb->GetPosition().x, 30.0f, 1e-3f);
      ++steps;
    }
    lastY = bomb->GetPosition().y;
  }
  EXPECT_FALSE(bomb->IsActive());
  EXPECT_EQ(steps, 199);  // the 200th step ends in the explosion
  ASSERT_EQ(w.recorder.records.size(), 1u);
  // 80 units drilled; the explosion stands where its tick began, before the last step.
  EXPECT_NEAR(w.recorder.records[0].fPosY, contactY - 80.0f + 0.4f, 0.05f);
  EXPECT_NEAR(w.recorder.records[0].fPosX, 30.0f, 1e-3f);
}

TEST(BunkerBusterRound, ABombThatMeetsTheLandInItsFirstTickDrillsDownNotSideways) {
  DrillWorld w;
  const float top = w.Earth(40);
  BunkerBusterRound* bomb = w.Drop(30.0f, top + 5.0f);  // its body reaches the land at once
  w.m.Tick(10);
  ASSERT_EQ(bomb->GetStage(), BunkerBusterRound::kStageDrilling);
  EXPECT_NEAR(bomb->GetPosition().x, 30.0f, 1e-3f);
  EXPECT_LT(bomb->GetPosition().y, top + 5.0f - 3.0f);
}

TEST(BunkerBusterRound, ThroughALedgeItFallsAcrossTheCavityAndDrillsTheFloorWithTheTicksLeft) {
  DrillWorld w;
  const float top = w.Earth(100);
  w.Cavity(142, 226);  // a ledge of 42 rows over 84 empty ones
  BunkerBusterRound* bomb = w.Drop(30.0f, top + 20.0f);
  std::vector<uint32_t> stages{bomb->GetStage()};
  int32_t leftAtFloor = -1;
  float floorY = 0.0f;
  for (int i = 0; i < 600 && bomb->IsActive(); ++i) {
    w.m.Tick();
    if (bomb->IsActive() && bomb->GetStage() != stages.back()) {
      stages.push_back(bomb->GetStage());
      if (stages.size() == 4) {
        leftAtFloor = bomb->GetDrillTicksLeft();
        floorY = bomb->GetPosition().y;
      }
    }
  }
  EXPECT_EQ(stages, (std::vector<uint32_t>{1, 2, 1, 2}));
  // The ledge took its share of the ticks; the floor gets the rest and no more.
  EXPECT_GT(leftAtFloor, 100);
  EXPECT_LT(leftAtFloor, 200);
  ASSERT_EQ(w.recorder.records.size(), 1u);
  // Drilled down from the floor with the ticks it had left (the explosion where its tick began).
  EXPECT_GT(floorY, w.m.Land().GetPixelToLandY(226));
  EXPECT_NEAR(w.recorder.records[0].fPosY, floorY - 0.4f * static_cast<float>(leftAtFloor - 1), 0.05f);
}

TEST(BunkerBusterRound, OnIndestructibleLandOrABodyItExplodesAtOnce) {
  for (const std::string what : {"indestructible land", "Vunk"}) {
    DrillWorld w;
    const float top = w.Earth(40);
    if (what == "Vunk") w.m.MakeVunk(MatchTest::kHeavy, 1, 30.0f, top);
    else w.m.Land().SetIndestructible();
    const uint32_t land = w.m.LandPixels();
    BunkerBusterRound* bomb = w.Drop(30.0f, top + 15.0f);
    for (int i = 0; i < 200 && bomb->IsActive(); ++i) {
      w.m.Tick();
      EXPECT_NE(bomb->GetStage(), BunkerBusterRound::kStageDrilling) << what;
    }
    EXPECT_FALSE(bomb->IsActive()) << what;
    EXPECT_EQ(w.recorder.records.size(), 1u) << what;
    if (what != "Vunk") {
      EXPECT_EQ(w.m.LandPixels(), land);
    }
  }
}

TEST(BunkerBusterRound, AnElectromagnetTurnsTheDrillingNoseByAtMostPiOver250ATick) {
  DrillWorld w;
  const float top = w.Earth(40);
  auto* magnet = static_cast<ElectromagnetRound*>(w.m.weapons->TakeElectromagnet());
  magnet->ResetRound(w.m.Now(), XVector3{48.0f, top - 20.0f, 0.0f}, 0, false, false);
  magnet->SetAtRest(true);
  XVector3 force{0.0f, 0.0f, 0.0f};
  w.m.weapons->GetMagnetForce(XVector3{30.0f, top - 10.0f, 0.0f}, force);
  ASSERT_GT(std::fabs(force.x), 1.0f);
  BunkerBusterRound* bomb = w.Drop(30.0f, top + 20.0f);
  uint32_t turned = 0;
  float angle = bomb->GetRotation().z;
  for (int i = 0; i < 300 && bomb->IsActive(); ++i) {
    const bool drilling = bomb->GetStage() == BunkerBusterRound::kStageDrilling;
    w.m.Tick();
    if (!bomb->IsActive()) break;
    const float delta = bomb->GetRotation().z - angle;
    angle = bomb->GetRotation().z;
    if (!drilling) continue;
    EXPECT_LE(std::fabs(delta), BunkerBusterRound::kMaxTurn + 1e-6f) << "tick " << i;
    turned += std::fabs(delta) > 1e-6f ? 1 : 0;
    // The nose and the way it drills agree.
    EXPECT_NEAR(bomb->GetDrillDirection().x, -std::cos(angle), 1e-3f);
    EXPECT_NEAR(bomb->GetDrillDirection().y, -std::sin(angle), 1e-3f);
  }
  EXPECT_GT(turned, 10u);
}

TEST(BunkerBusterRound, ItExplodesSixteenSecondsAfterItsLaunchAtTheLatest) {
  DrillWorld w;
  w.Earth(500);
  BunkerBusterRound* bomb = w.Drop(30.0f, 100.0f);
  bomb->SetVelocity(0.0f, 0.0f, 0.0f);
  bomb->m_GravityFactor = 0.0f;  // it hangs in the air
  const uint32_t launch = w.m.Now();
  while (bomb->IsActive() && w.m.Now() < launch + 20000) w.m.Tick();
  EXPECT_EQ(w.m.Now(), launch + 16000u);
  EXPECT_EQ(w.recorder.records.size(), 1u);
}

}  // namespace
