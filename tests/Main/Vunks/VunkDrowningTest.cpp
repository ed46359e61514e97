// A creature reaching the water: which states drown and which do not, what a real creature
// and the computer player's phantom leave behind, the kill and the damage of the turn, and the
// sinking that takes it out of play.
#include <gtest/gtest.h>

#include <algorithm>

#include "Support/HudLines.h"
#include "VunkFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/World/WaterMan.h"

namespace VunkTest {
namespace {

class VunkDrowningTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    activities = New<ActivityMan>(CLSID_ActivityMan);
    activities->Initialize();
    Floor(230);
    water.SetWaterLevel(Land().GetPixelToLandY(200));
  }
  // A creature of the team at the water line, in the state.
  Vunk* AtTheWater(uint32_t team, uint32_t state) {
    Vunk* v = Make(kSoldier, team, 40.0f, water.GetWaterLevel() + 1.0f);
    v->SetState(state);
    v->SetSpeechBank(1);
    v->m_Name = "Bubbles";
    return v;
  }
  bool Heard(const std::vector<std::string>& sounds, const std::string& name) const {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }

  WaterMan water;
  BaseTurnLogic logic;
  ZelPtr<ActivityMan> activities;
};

TEST_F(VunkDrowningTest, ACreatureDrownsSinksAndLeavesPlay) {
  Vunk* v = AtTheWater(0, Vunk::kStateBlasted);
  v->m_Health = 30;
  v->AddPendingDamage(10);
  TakeSounds();
  DrawTrace trace;
  v->DrownVunk();
  EXPECT_EQ(trace.Count("Vunk::DrownVunk -- Speech"), 1u);
  EXPECT_EQ(v->GetState(), Vunk::kStateDrowning);
  EXPECT_EQ(v->GetHealth(), 0);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagEndTurn);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  EXPECT_EQ(v->GetDeadline(), v->GetGameTime() + 4000);
  EXPECT_FLOAT_EQ(v->m_GravityFactor, 0.075f);
  EXPECT_EQ(v->GetBodyMesh()->GetCurrentAnimation(), v->GetAnimIndex(Vunk::kAnimDrown));  // land below
  ASSERT_EQ(water.GetSplashRequestCount(), 1u);
  EXPECT_FLOAT_EQ(water.GetLastSplashRequest().y, v->GetPosition().y - 8.0f);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_TRUE(Heard(sounds, "Misc/splash") || Heard(sounds, "Misc/splish"));
  EXPECT_TRUE(Heard(sounds, "Speech/Classic/nooooo"));  // forced past the pacing
  ASSERT_EQ(HudLines::Waiting(hud).size(), 1u);
  EXPECT_TRUE(HudLines::IsDrowningLineOf(HudLines::Last(hud), "Bubbles"));
  EXPECT_EQ(logic.GetDamageToEnemies(), 20);  // health 30 less the pending 10

  // A second call changes nothing; the deadline takes it out of play.
  v->DrownVunk();
  EXPECT_EQ(trace.Count("Vunk::DrownVunk -- Speech"), 1u);
  v->SetGameTime(v->GetDeadline());
  v->UpdateDrowning();
  EXPECT_FALSE(v->IsInPlay());
  EXPECT_EQ(activities->GetActivityCount(), 0u);
}

TEST_F(VunkDrowningTest, WithoutLandBelowTheCreatureSinks) {
  Land().ClearImage();
  Land().RebuildMask(false);
  Vunk* v = AtTheWater(0, Vunk::kStateIdle);
  v->DrownVunk();
  EXPECT_EQ(v->GetBodyMesh()->GetCurrentAnimation(), v->GetAnimIndex(Vunk::kAnimSink));
  EXPECT_TRUE(water.GetSplashRequestCount() == 0);  // it was standing, not falling
}

TEST_F(VunkDrowningTest, WhoDrownsAndWhoDoesNot) {
  const struct {
    uint32_t state;
    uint32_t phase;
    bool drowns;
  } cases[] = {
      {Vunk::kStateTeleporting2, 6, false}, {Vunk::kStateTeleporting2, 7, true}, {Vunk::kStateTeleporting, 6, false},
      {Vunk::kStateTeleporting, 8, true},   {Vunk::kStateDrowning, 0, false},    {Vunk::kStateDying, 0, false},
      {Vunk::kStateKamikaze, 0, false},     {Vunk::kStateWalking, 0, true},      {Vunk::kStateFirePunchRise, 0, true},
  };
  for (const auto& c : cases) {
    Vunk* v = AtTheWater(0, c.state);
    v->SetPhase(c.phase);
    v->DrownVunk();
    EXPECT_EQ(v->GetState() == Vunk::kStateDrowning && c.state != Vunk::kStateDrowning, c.drowns)
        << c.state << " " << c.phase;
    EXPECT_EQ(v->GetHealth(), c.drowns ? 0 : 100) << c.state << " " << c.phase;
    v->CleanUp();
    v->SetInPlay(false);
  }
}

TEST_F(VunkDrowningTest, ThePhantomDrownsSilently) {
  Vunk* p = AtTheWater(0, Vunk::kStateAirborne);
  p->SetFlagsA(p->GetFlagsA() | Vunk::kFlagPhantom);
  TakeSounds();
  DrawTrace trace;
  p->DrownVunk();
  EXPECT_EQ(p->GetState(), Vunk::kStateDrowning);
  EXPECT_EQ(p->GetHealth(), 0);
  EXPECT_EQ(p->GetBodyMesh()->GetCurrentAnimation(), p->GetAnimIndex(Vunk::kAnimDrown));
  EXPECT_EQ(trace.Count("Vunk::DrownVunk -- Speech"), 0u);  // the generator is left alone
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(water.GetSplashRequestCount() == 0);
  EXPECT_TRUE(HudLines::Waiting(hud).empty());
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_FALSE(p->GetFlagsA() & Vunk::kFlagEndTurn);
}

TEST_F(VunkDrowningTest, AKillIsCreditedOnlyAcrossTeams) {
  Vunk* current = Make(kSoldier, 1, 90.0f, 40.0f);
  vunks->SetCurrentVunk(0);
  ASSERT_EQ(vunks->GetCurrentVunk(), current);
  AtTheWater(1, Vunk::kStateIdle)->DrownVunk();  // a team-mate
  EXPECT_EQ(stats.GetKills(), 0u);
  AtTheWater(0, Vunk::kStateIdle)->DrownVunk();
  EXPECT_EQ(stats.GetKills(), 1u);       // an enemy kill of the turn
  EXPECT_EQ(stats.GetEventCount(), 1u);  // which also counts as a hit
  Vunk* dead = AtTheWater(0, Vunk::kStateIdle);
  dead->m_Health = 0;
  dead->DrownVunk();
  EXPECT_EQ(stats.GetKills(), 1u);
}

// A Bodycount match, as the achievements read the set-up.
struct BodycountMatch final : AchievementsMatch {
  int32_t GetGameMode() const override { return 4; }
};

TEST_F(VunkDrowningTest, AnEnemyDrownedOnAHumanTurnOfABodycountMatchCountsTowardTheHundred) {
  SaveDictionaryStore& store = *SaveDictionaryStore::GetInstance();
  store.SetUInt("Achievement100Vunks", 0, false);
  const BodycountMatch bodycount;
  AchievementsMan::SetMatch(&bodycount);
  Make(kSoldier, 1, 90.0f, 40.0f);
  vunks->SetCurrentVunk(0);
  AtTheWater(1, Vunk::kStateIdle)->DrownVunk();  // a team-mate
  EXPECT_EQ(store.GetUInt("Achievement100Vunks"), 0u);
  AtTheWater(0, Vunk::kStateIdle)->DrownVunk();
  EXPECT_EQ(store.GetUInt("Achievement100Vunks"), 1u);
  // Outside Bodycount it does not count.
  AchievementsMan::SetMatch(nullptr);
  AtTheWater(0, Vunk::kStateIdle)->DrownVunk();
  EXPECT_EQ(store.GetUInt("Achievement100Vunks"), 1u);
}

TEST_F(VunkDrowningTest, TheTickDrownsACreatureTwoUnitsAboveTheWaterLevel) {
  for (const float above : {2.0f, 2.01f}) {
    Vunk* v = Make(kSoldier, 0, 40.0f, water.GetWaterLevel() + above);
    v->SetState(Vunk::kStateAirborne);
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagPhysicsSuspended);  // held where it is
    v->LogicUpdate(2000);
    EXPECT_EQ(v->GetState() == Vunk::kStateDrowning, above == 2.0f) << above;
    v->CleanUp();
    v->SetInPlay(false);
  }
}

}  // namespace
}  // namespace VunkTest
