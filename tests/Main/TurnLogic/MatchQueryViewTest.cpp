// The match's answers to the set-up object's match queries: the closed land of the crate
// weights, the turns and the team value of the award score from the team logic and the turn
// logic's team totals, and the quick-draw commentary on the HUD.
#include <gtest/gtest.h>

#include "Support/HudLines.h"
#include "VunkFixture.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/TurnLogic/MatchQueryView.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Weapons/WeaponIds.h"

namespace {

using VunkTest::New;

// A turn logic of another kind than the ordinary match's.
class OtherTurnLogic : public BaseTurnLogic {};

// Counter indices of a Vunk's statistics record.
constexpr uint32_t kDamageDealt = 0, kEnemyKills = 1, kSelfDamage = 7, kBestTurnDamage = 10, kBestTurnKills = 11;

class MatchQueryViewTest : public VunkTest::VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    MatchQueryView::Install();
  }
  void TearDown() override {
    CommonGameData::SetMatchQueryHooks({nullptr, nullptr, nullptr, nullptr});
    VunkWorld::TearDown();
  }
  void SetStats(Vunk* v, uint32_t kills, uint32_t dealt, uint32_t self, uint32_t bestKills, uint32_t bestDamage) {
    v->SetStat(kEnemyKills, kills);
    v->SetStat(kDamageDealt, dealt);
    v->SetStat(kSelfDamage, self);
    v->SetStat(kBestTurnKills, bestKills);
    v->SetStat(kBestTurnDamage, bestDamage);
  }
};

TEST_F(MatchQueryViewTest, ClosedLandBarsRooflessWeaponsFromCrates) {
  common.AddDefaultWeaponEntries(scheme.Get());
  for (uint32_t i = 0; i < CommonGameData::kNumWeapons; ++i)
    DataElement<WeaponSchemeData>(scheme->m_WeaponData, i)->SetChanceInCrateWeight(2.0f);
  float weights[CommonGameData::kNumWeapons];
  common.GetCrateWeights(weights);
  EXPECT_FLOAT_EQ(weights[kWeaponAirStrike], 2.0f);
  Land().SetClosed(true);
  common.GetCrateWeights(weights);
  EXPECT_FLOAT_EQ(weights[kWeaponAirStrike], 0.0f);
  EXPECT_FLOAT_EQ(weights[kWeaponGrenade], 2.0f);
}

TEST_F(MatchQueryViewTest, AwardScoreFromTheTeamsAndTheTurnLogic) {
  ZelPtr<TeamLogic> teams = New<TeamLogic>(CLSID_TeamLogic);
  teams->SetNumTeams(2);
  teams->SetNumTurnsTaken(0, 3);
  teams->SetNumTurnsTaken(1, 8);
  SetStats(Make(kSoldier, 0, 20.0f, 40.0f), 2, 50, 10, 1, 40);
  SetStats(Make(kScout, 0, 40.0f, 40.0f), 3, 5, 60, 2, 30);
  SetStats(Make(kHeavy, 1, 60.0f, 40.0f), 9, 900, 0, 9, 900);  // the other team's

  {
    TurnLogic logic;
    const TurnLogic::TeamStats totals = logic.GetTeamStats(0);
    EXPECT_EQ(totals.kills, 5u);
    EXPECT_EQ(totals.netDamage, 0u);  // 55 dealt, 70 to themselves: none, not a wrapped count
    EXPECT_EQ(totals.bestTurnKills, 2u);
    EXPECT_EQ(totals.bestTurnDamage, 40u);
    EXPECT_EQ(logic.GetTeamStats(1).netDamage, 900u);
    EXPECT_EQ(common.GetMatchAwardScore(false), 3 * 5);
  }
  {
    OtherTurnLogic other;
    EXPECT_EQ(common.GetMatchAwardScore(false), 0);  // no team value outside an ordinary match
  }
}

TEST_F(MatchQueryViewTest, QuickDrawCommentaryReachesTheHud) {
  ZelPtr<MiscLogicData> values = New<MiscLogicData>(CLSID_MiscLogicData);
  values->Initialize();
  for (uint32_t turn = 0; turn < 11; ++turn) {
    values->m_TurnTime = 3000;
    common.UpdateQuickDrawAward();
  }
  EXPECT_EQ(HudLines::Waiting(hud), std::vector<std::string>{"FEText.Comm.QuickDraw"});
  values->CleanUp();
}

}  // namespace
