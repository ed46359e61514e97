// The survival game's start-of-turn bookkeeping: the wave rule by the human team's kills, the
// once-a-match lines (waves, streaks, kills, time, damage) and the score line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/HudLines.h"
#include "MatchFixture.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"

namespace MatchTest {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kDamageDealtStat = 0, kEnemyKillsStat = 1;
// The computer team's Control before a case: the rule changed it when it differs.
constexpr uint32_t kStartControl = 1;

class SurvivalTest : public VunkTest::VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    floor = Floor(200);
    players = MakeTask<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    ClearTeams();
    game->SetLogicType(kLogicTypeSurvival);
    uint32_t ids[2] = {0, 1}, kinds[2] = {0, 2};
    for (uint32_t team = 0; team < 2; ++team) {
      TeamData* t = AddTeam(team == 0 ? 1 : 4, {}, {}, 0);
      t->SetControl(team == 0 ? 0 : kStartControl);
      t->SetPlayerID(team);
      for (uint32_t j = 0; j < (team == 0 ? 1u : 4u); ++j)
        Make(VunkTest::kSoldier, team, 40.0f + 60.0f * (4 * team + j), floor + 0.5f);
    }
    players->SetUpGamePlayers(2, ids, kinds);
    teams = MakeTask<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->InitialiseTeams();
    misc = MakeTask<MiscLogicData>(CLSID_MiscLogicData);
    misc->Initialize();
    human = vunks->GetVunk(0);
  }
  void TearDown() override {
    misc->CleanUp();
    misc.Reset();
    teams.Reset();
    tasks->KillChildren(players.Get());
    players.Reset();
    VunkWorld::TearDown();
  }
  TeamData* ComputerTeam() { return DataElement<TeamData>(game->m_Team, 1); }
  Vunk* Computer(uint32_t n) { return vunks->GetVunk(1 + n); }
  void Kill(Vunk* v) {
    v->m_Health = 0;
    v->SetInPlay(false);
  }
  // The HUD's queue emptied down to one marker line.
  void Mark() { hud.ShowCommentaryText("mark", true); }
  Lines Queue() const { return HudLines::Waiting(hud); }

  ZelPtr<PlayerMan> players;
  ZelPtr<TeamLogic> teams;
  ZelPtr<MiscLogicData> misc;
  TurnLogic logic;
  Vunk* human = nullptr;
  float floor = 0.0f;
};

TEST_F(SurvivalTest, TheWaveRuleFollowsTheHumanTeamsKills) {
  struct Case {
    uint32_t kills;
    int32_t streakSaid;  // award flag already set, -1 none
    uint32_t control;    // kStartControl: unchanged
    int32_t health;
    const char* line;  // nullptr: no line
    bool clears;       // the line empties the queue first
  };
  const Case cases[] = {
      {0, -1, 3, 10, nullptr, false},
      {3, -1, 3, 10, nullptr, false},
      {4, -1, 2, 20, "FEText.NextWave1", true},
      {7, -1, 2, 20, "FEText.NextWave1", true},
      {8, -1, 5, 30, "FEText.NextWave2", true},
      {9, -1, 5, 30, "FEText.NextWave2", true},
      {10, -1, kStartControl, 40, "FEText.10KillStreak", false},
      {10, MiscLogicData::kAward10KillStreak, 5, 30, "FEText.NextWave2", true},
      {11, -1, 5, 30, "FEText.NextWave2", true},
      {12, -1, 5, 40, "FEText.NextWave3", true},
      {15, -1, 5, 40, "FEText.NextWave3", true},
      {16, -1, 5, 50, "FEText.NextWave4", true},
      {20, -1, kStartControl, 50, "FEText.Comm.20KillStreak", false},
      {20, MiscLogicData::kAward20KillStreak, 5, 50, "FEText.NextWave4", true},
      {30, -1, kStartControl, 50, "FEText.Comm.30KillStreak", false},
      {31, -1, 5, 50, "FEText.NextWave4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kills " << c.kills << " streak said " << c.streakSaid);
    misc->Initialize();
    if (c.streakSaid >= 0) misc->m_AwardFlags[c.streakSaid] = 1;
    logic.ClearWaveAnnounced();
    ComputerTeam()->SetControl(kStartControl);
    human->SetStat(kEnemyKillsStat, c.kills);
    Vunk* dead = Computer(0);
    Kill(dead);
    Mark();
    logic.RespawnSurvivalVunk(dead);
    EXPECT_EQ(ComputerTeam()->GetControl(), c.control);
    EXPECT_EQ(dead->GetHealth(), c.health);
    EXPECT_TRUE(dead->IsInPlay());
    if (!c.line)
      EXPECT_EQ(Queue(), Lines{"mark"});
    else if (c.clears)
      EXPECT_EQ(Queue(), Lines{c.line});
    else
      EXPECT_EQ(Queue(), (Lines{"mark", c.line}));
  }
}

TEST_F(SurvivalTest, EachWaveAndStreakLineIsShownOnceAMatch) {
  human->SetStat(kEnemyKillsStat, 5);
  Kill(Computer(0));
  logic.RespawnSurvivalVunk(Computer(0));
  EXPECT_TRUE(logic.IsWaveAnnounced(0));
  Mark();
  ComputerTeam()->SetControl(kStartControl);
  Kill(Computer(1));
  logic.RespawnSurvivalVunk(Computer(1));
  EXPECT_EQ(Queue(), Lines{"mark"});                // the wave's line is not shown again
  EXPECT_EQ(ComputerTeam()->GetControl(), 2u);      // but its rule still applies
  EXPECT_EQ(Computer(1)->GetHealth(), 20);

  // Ten kills a second time in the match: the streak was said, so the second wave's rule.
  human->SetStat(kEnemyKillsStat, 10);
  Kill(Computer(2));
  logic.RespawnSurvivalVunk(Computer(2));
  EXPECT_EQ(Computer(2)->GetHealth(), 40);
  Kill(Computer(3));
  logic.RespawnSurvivalVunk(Computer(3));
  EXPECT_EQ(Computer(3)->GetHealth(), 30);
  EXPECT_EQ(ComputerTeam()->GetControl(), 5u);
}

TEST_F(SurvivalTest, UltraDamageAtTheFirstRespawnOnceTheNetDamageReachesAThousand) {
  human->SetStat(kDamageDealtStat, 999);
  Kill(Computer(0));
  logic.RespawnSurvivalVunk(Computer(0));
  EXPECT_EQ(Queue(), Lines{});
  human->SetStat(kDamageDealtStat, 1000);
  for (uint32_t n = 1; n < 3; ++n) {
    Kill(Computer(n));
    logic.RespawnSurvivalVunk(Computer(n));
  }
  EXPECT_EQ(Queue(), Lines{"FEText.Comm.UltraDamage"});
}

TEST_F(SurvivalTest, DeadComputerVunksComeBackWithTheKillLinesAndTheScore) {
  struct Case {
    uint32_t dead;
    const char* line;
  };
  for (const Case& c : {Case{1, nullptr}, Case{2, "FEText.Comm.DoubleKill"}, Case{3, "FEText.Comm.TripleKill"},
                        Case{4, "FEText.Comm.MultiKill"}}) {
    SCOPED_TRACE(testing::Message() << c.dead << " dead");
    misc->Initialize();
    logic.ClearWaveAnnounced();
    Mark();
    for (uint32_t n = 0; n < c.dead; ++n) Kill(Computer(n));
    logic.UpdateSurvivalKills();
    for (uint32_t n = 0; n < 4; ++n) EXPECT_GT(Computer(n)->GetHealth(), 0);
    Lines expected{"mark"};
    if (c.line) expected.emplace_back(c.line);
    expected.emplace_back("Current Score is " + std::to_string(common.GetMatchAwardScore(true)));
    EXPECT_EQ(Queue(), expected);
  }
  // Said once a match: a second double kill adds only the score line.
  misc->Initialize();
  Kill(Computer(0));
  Kill(Computer(1));
  logic.UpdateSurvivalKills();
  Mark();
  Kill(Computer(0));
  Kill(Computer(1));
  logic.UpdateSurvivalKills();
  ASSERT_EQ(Queue().size(), 2u);
  EXPECT_EQ(Queue()[1].rfind("Current Score is ", 0), 0u);
}

TEST_F(SurvivalTest, AComputerVunkAboutToPlayEarnsTheKillTimeBonusAndFirstBlood) {
  human->m_Health = 200;
  vunks->SetCurrentVunk(2);  // a computer Vunk plays next
  misc->m_TurnTime = 3000;   // a quick kill
  Kill(Computer(0));
  logic.UpdateSurvivalKills();
  EXPECT_EQ(misc->m_TurnTime, 0u);
  EXPECT_GT(misc->m_QuickDrawPoints, 0);
  EXPECT_EQ(Queue().front(), "FEText.Comm.FirstBlood");

  // With the human Vunk about to play there is neither.
  misc->Initialize();
  Mark();
  vunks->SetCurrentVunk(0);
  misc->m_TurnTime = 3000;
  Kill(Computer(0));
  logic.UpdateSurvivalKills();
  EXPECT_EQ(misc->m_TurnTime, 3000u);
  EXPECT_EQ(misc->m_QuickDrawPoints, 0);
  EXPECT_EQ(Queue().size(), 2u);  // the marker and the score
}

TEST_F(SurvivalTest, TimeAndPunchersChanceLinesComeOnceEachAndCastawayAfterSurvivor) {
  misc->m_TotalTime = 1300 * 1000;  // past both limits at the first check
  misc->m_HitCount = 4;
  logic.UpdateSurvivalKills();
  EXPECT_EQ(Queue().front(), "FEText.Comm.Survivor");
  Mark();
  misc->m_HitCount = 5;
  logic.UpdateSurvivalKills();
  ASSERT_EQ(Queue().size(), 4u);
  EXPECT_EQ(Queue()[1], "FEText.Comm.PunchersChance");
  EXPECT_EQ(Queue()[2], "FEText.Comm.Castaway");
  Mark();
  logic.UpdateSurvivalKills();
  EXPECT_EQ(Queue().size(), 2u);  // nothing but the score again

  // Exactly 600 seconds is not yet past the limit.
  misc->Initialize();
  Mark();
  misc->m_TotalTime = 600 * 1000 + 999;
  logic.UpdateSurvivalKills();
  EXPECT_EQ(Queue().size(), 2u);
}

}  // namespace
}  // namespace MatchTest
