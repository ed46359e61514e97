// The utilities that end a turn in place: a girder drawn, recorded and paid for, the bridge
// kit's five pieces for one item, the refused press; skip go and surrender (with the firing
// range's exception and the whole team giving up); the lightning strike's length, its side and
// what it strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Data/ShapeLand.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace VunkTest {
namespace {

// A land that fits a girder where asked exactly when it is open, and counts what is drawn.
class CountingLand : public IShapeLand {
 public:
  bool CanPlaceShape(const ImageSetImage&, float x, float y, float* outX, float* outY) override {
    *outX = x;
    *outY = y;
    return open;
  }
  void DrawShape(const ImageSetImage&, int32_t, uint32_t, bool, bool, float, float) override { ++drawn; }
  bool open = true;
  int drawn = 0;
};

// The turn logic's record of the placements.
class RecordingTurnLogic : public ArmedTurnLogic {
 public:
  void RecordGirder(float x, float y, uint8_t shape) override { girders.push_back({x, y, static_cast<float>(shape)}); }
  std::vector<XVector3> girders;
};

class VunkTurnUtilitiesTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    activities = New<ActivityMan>(CLSID_ActivityMan);
    activities->Initialize();
    ground = Floor(240);
    v = Make(kSoldier, 0, 60.0f, ground + 0.5f);
    v->SetState(Vunk::kStateIdle);
    v->SnapToGround(false, false, true);
    enemy = Make(kHeavy, 1, 100.0f, ground + 0.5f);
    enemy->SetSpeechBank(1);
    vunks->SetCurrentVunk(0);
    ImageSet& girders = common.EditGirderShapes();
    girders.images.resize(8);
    for (ImageSetImage& image : girders.images) {
      image.width = image.height = 2;
      image.alpha.reset(new uint8_t[4]{255, 255, 255, 255});
    }
    girders.complete = true;
    IShapeLand::Install(&land);
  }
  void TearDown() override {
    IShapeLand::Install(nullptr);
    VunkWorld::TearDown();
  }
  // A fire press of this tick (not held in the last), given to the state's handler.
  void Press() {
    v->GetPad().down = Vunk::kPadFire;
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagFireHeld);
    v->UpdateState();
    v->GetPad().down = 0;
  }
  // The press of the last tick that confirms skip go or surrender.
  void Confirm() {
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagFireHeld);
    v->UpdateState();
  }
  static bool Heard(const std::vector<std::string>& sounds, const char* name) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.find(name) != std::string::npos; });
  }

  RecordingTurnLogic turns;
  CountingLand land;
  ZelPtr<ActivityMan> activities;
  float ground = 0.0f;
  Vunk* v = nullptr;
  Vunk* enemy = nullptr;
};

// ---- Girders and bridges ----------------------------------------------------------------------------

TEST_F(VunkTurnUtilitiesTest, AValidPressDrawsRecordsAndPaysForOneGirder) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponGirder));
  v->UpdateGirderCursor();
  ASSERT_TRUE(v->IsPlacementValid());
  const XVector3 cursor = v->GetGirderCursor();
  TakeSounds();
  v->UpdateState();  // no press: nothing is placed
  EXPECT_EQ(land.drawn, 0);
  Press();
  EXPECT_EQ(land.drawn, 1);
  ASSERT_EQ(turns.girders.size(), 1u);
  EXPECT_FLOAT_EQ(turns.girders[0].x, cursor.x);
  EXPECT_FLOAT_EQ(turns.girders[0].y, cursor.y);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponGirder), 1);
  EXPECT_TRUE(Heard(TakeSounds(), "girderimpact"));
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagPlacementDone, 0u);
  EXPECT_FALSE(hud.IsElementShown(17));
}

TEST_F(VunkTurnUtilitiesTest, ABridgeKitIsOneItemForFivePiecesThenPlacementIsDone) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBridgeKit));
  v->UpdateGirderCursor();
  for (uint32_t piece = 1; piece <= 5; ++piece) {
    ASSERT_EQ(v->GetState(), Vunk::kStatePlacingGirder) << piece;
    EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagPlacementDone, 0u) << piece;
    Press();
    EXPECT_EQ(land.drawn, static_cast<int>(piece));
    EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponBridgeKit), 1) << piece;
  }
  EXPECT_EQ(turns.girders.size(), 5u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagPlacementDone, 0u);
}

TEST_F(VunkTurnUtilitiesTest, AnInvalidPressOnlyPlaysVunkspringAndTheCursorStays) {
  land.open = false;
  ASSERT_TRUE(v->SelectWeapon(kWeaponGirder));
  v->UpdateGirderCursor();
  ASSERT_FALSE(v->IsPlacementValid());
  TakeSounds();
  Press();
  EXPECT_TRUE(Heard(TakeSounds(), "vunkspring"));
  EXPECT_EQ(land.drawn, 0);
  EXPECT_TRUE(turns.girders.empty());
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponGirder), 0);
  EXPECT_EQ(v->GetState(), Vunk::kStatePlacingGirder);
}

// ---- Skip go and surrender ----------------------------------------------------------------------------

TEST_F(VunkTurnUtilitiesTest, SkipGoMakesTheFirstEnemySayCowardCountsSevenAndEndsControl) {
  TeamLogic teams;
  teams.SetNumTeams(2);
  v->EnterSkipGo();
  v->UpdateState();  // waiting for the confirming press
  EXPECT_EQ(v->GetState(), Vunk::kStateSkipGo);
  EXPECT_TRUE(v->IsStanding());
  TakeSounds();
  Confirm();
  EXPECT_TRUE(Heard(TakeSounds(), "Speech/Classic/coward"));
  EXPECT_EQ(stats.GetPassivePoints(), 7u);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkTurnUtilitiesTest, SurrenderInAFiringRangeOnlyEndsTheTurn) {
  TeamLogic teams;
  teams.SetNumTeams(2);
  game->SetLogicType(kLogicTypeFireingRange);
  v->EnterSurrender();
  TakeSounds();
  Confirm();
  EXPECT_TRUE(Heard(TakeSounds(), "coward"));
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagSurrendered, 0u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkTurnUtilitiesTest, SurrenderElsewhereRaisesTheWholeTeamsFlag) {
  TeamLogic teams;
  teams.SetNumTeams(2);
  Vunk* mate = Make(kScout, 0, 100.0f, ground + 0.5f);  // VunkMan index 2
  TeamLogic::TeamRecord& ours = teams.EditTeam(0);
  ours.numVunks = 2;
  ours.vunkIds[0] = 0;
  ours.vunkIds[1] = 2;
  v->EnterSurrender();
  Confirm();
  for (const Vunk* w : {v, mate}) EXPECT_NE(w->GetFlagsA() & Vunk::kFlagSurrendered, 0u);
  EXPECT_EQ(enemy->GetFlagsA() & Vunk::kFlagSurrendered, 0u);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(mate->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
}

// ---- The lightning strike -----------------------------------------------------------------------------

TEST_F(VunkTurnUtilitiesTest, AStrikeAtNothingLasts10600MsAndEndsTheTurn) {
  const XVector3 sky{90.0f, ground + 40.0f, 0.0f};
  v->EnterLightning();
  v->SetGameTime(2000);
  v->UpdateState();
  EXPECT_EQ(v->GetPhase(), 1u);  // waiting for a target
  weapons->SetTarget(sky);
  std::vector<uint32_t> changes;
  uint32_t phase = v->GetPhase();
  const int32_t enemyPending = enemy->GetPendingDamage();
  for (uint32_t t = 2020; t <= 20000 && v->GetState() == Vunk::kStateLightningStrike; t += 20) {
    v->SetGameTime(t);
    v->UpdateState();
    if (v->GetPhase() != phase) changes.push_back(t - 2020);
    phase = v->GetPhase();
    if (t == 2020) {
      EXPECT_EQ(activities->GetActivityCount(), 2u);  // the strike and its cloud
      EXPECT_FALSE(weapons->IsWeaponInUse());
    }
  }
  EXPECT_EQ(changes, (std::vector<uint32_t>{0, 4000, 4600, 6600, 10600}));
  EXPECT_FLOAT_EQ(v->GetLightningTarget().x, sky.x);
  EXPECT_FLOAT_EQ(v->GetLightningTarget().y, sky.y);
  EXPECT_FLOAT_EQ(v->GetBoltWidth(), 8.0f);
  EXPECT_EQ(enemy->GetPendingDamage(), enemyPending);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_EQ(v->GetCloudActivity(), -1);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponLightningStrike), 1);
}

// A strike cut short before its end, put away or knocked out of (set sliding by a creature
// thrown into the caster), takes its cloud's activity with it, or the turn would wait on it for
// good. Put away, the strike's own activity goes too; a slider keeps that one until it stands.
TEST_F(VunkTurnUtilitiesTest, AStrikeCutShortMidWayTakesItsCloudWithIt) {
  for (const bool pushed : {false, true}) {
    SCOPED_TRACE(pushed ? "pushed" : "put away");
    v->EnterLightning();
    weapons->SetTarget(XVector3{90.0f, ground + 40.0f, 0.0f});
    v->SetGameTime(2000);
    v->UpdateState();
    ASSERT_EQ(v->GetPhase(), 2u);
    ASSERT_EQ(activities->GetActivityCount(), 2u);
    ASSERT_GT(v->GetCloudActivity(), 0);
    if (pushed)
      v->StartSlide(30.0f);
    else
      v->PutAwayUtility(kWeaponNone);
    EXPECT_EQ(v->GetState(), pushed ? Vunk::kStateSliding : Vunk::kStateIdle);
    EXPECT_EQ(v->GetCloudActivity(), -1);
    EXPECT_EQ(activities->GetActivityCount(), pushed ? 1u : 0u);
    EXPECT_EQ(v->GetActivity() != -1, pushed);
  }
}

TEST_F(VunkTurnUtilitiesTest, TheStrikeComesFromTheRightWithTheOptionBitAndHitsWhatStandsAtTheTarget) {
  for (bool fromRight : {true, false}) {
    XVector3 u;
    float angle = 0.0f;
    Vunk::GetLightningDirection(fromRight, u, angle);
    EXPECT_FLOAT_EQ(angle, fromRight ? -0.5235988f : 0.5235988f);
    EXPECT_NEAR(u.x, fromRight ? 0.5f : -0.5f, 1e-6f);
    EXPECT_NEAR(u.y, std::sqrt(3.0f) / 2.0f, 1e-6f);
  }
  weapons->SetStrikeFromRight(true);
  v->EnterLightning();
  weapons->SetTarget(XVector3{90.0f, ground + 40.0f, 0.0f});
  v->SetGameTime(2000);
  v->UpdateState();
  EXPECT_NEAR(v->GetBoltTop().x, 130.0f, 1e-3f);  // 80 units up the slope from the right

  // The bolt ends on the enemy's body, which the strike finds within 20 units.
  XVector3 at = enemy->GetPosition();
  EXPECT_EQ(v->FindLightningTarget(at, false), enemy);
  EXPECT_GT(at.y, enemy->GetPosition().y);  // stopped on the body, not below it
  XVector3 nothing{90.0f, ground + 40.0f, 0.0f};
  EXPECT_EQ(v->FindLightningTarget(nothing, false), nullptr);
}

}  // namespace
}  // namespace VunkTest
