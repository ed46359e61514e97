// The statistics of a match: a turn's counters moved into the record of the Vunk that played
// it, the first damage of a match, the human team's time and the 89-byte block.
#include "MatchFixture.h"
#include "VunksVUD/Data/TeamData.h"

namespace MatchTest {
namespace {

class StatsTest : public MatchWorld {
 protected:
  // One turn of first's: the counters of the turn, then its end.
  void Turn(uint32_t damage, uint32_t shots) {
    stats.ResetTurnStats();
    stats.GetTurnStats().damageDealt = damage;
    stats.GetTurnStats().shotsFired = shots;
    stats.EndTurn();
  }
  VunkStats RecordOf(const Vunk& v) {
    VunkStats s;
    for (uint32_t i = 0; i < VunkStats::kCount; ++i) s.Set(i, v.GetStat(i));
    return s;
  }
};

TEST_F(StatsTest, TurnsAddUpAndKeepTheBestTurn) {
  vunks->SetCurrentVunk(0);
  Said();
  Turn(0, 2);  // shots but nobody hurt: a quiet turn
  VunkStats r = RecordOf(*first);
  EXPECT_EQ(r.quietTurns, 1u);
  EXPECT_EQ(r.shotsFired, 2u);
  EXPECT_EQ(r.bestTurnDamage, 0u);
  EXPECT_FALSE(stats.IsFirstDamageDone());
  EXPECT_TRUE(Said().empty());
  Turn(30, 1);
  Turn(50, 1);
  r = RecordOf(*first);
  EXPECT_EQ(r.bestTurnDamage, 50u);
  EXPECT_EQ(r.damageDealt, 80u);
  EXPECT_EQ(r.quietTurns, 1u);
  EXPECT_EQ(r.shotsFired, 4u);
  // The first turn with damage is remarked on, once a match.
  EXPECT_EQ(Said(), (std::vector<std::string>{"firstblood"}));
  Turn(10, 0);
  EXPECT_EQ(RecordOf(*first).bestTurnDamage, 50u);
  EXPECT_TRUE(Said().empty());
}

TEST_F(StatsTest, TheTurnTimeIsPrintedAndAnEndWithoutAVunkOnlyMarksTheFirstDamage) {
  vunks->SetCurrentVunk(0);
  first->SetStat(4, 12);
  testing::internal::CaptureStdout();
  Turn(0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "_Vunk_Turn_Time_: 12\n");
  vunks->ClearCurrentVunk();
  Turn(5, 0);
  EXPECT_TRUE(stats.IsFirstDamageDone());
  EXPECT_EQ(RecordOf(*first).damageDealt, 0u);
}

TEST_F(StatsTest, TheHumanTeamsTime) {
  first->SetStat(4, 20);
  second->SetStat(4, 7);
  EXPECT_EQ(stats.GetHumanTeamTime(), 20u);  // team 0, the first human one
  DataElement<TeamData>(game->m_Team, 0)->SetControl(2);
  EXPECT_EQ(stats.GetHumanTeamTime(), 7u);
  DataElement<TeamData>(game->m_Team, 1)->SetControl(2);
  EXPECT_EQ(stats.GetHumanTeamTime(), 0xFFFFFFFFu);
}

TEST_F(StatsTest, TheBlockIsTheTurnsCountersTheFirstDamageAndThePausedByte) {
  const std::vector<uint8_t> beforeDamage = BlockOf(stats);
  Turn(5, 0);
  ASSERT_TRUE(stats.IsFirstDamageDone());
  for (uint32_t i = 0; i < VunkStats::kCount; ++i) stats.GetTurnStats().Set(i, 100 + i);
  stats.AddDamageEvent();  // hitCount, counter 18
  EXPECT_EQ(stats.GetDataSize(), 93u);
  const std::vector<uint8_t> b = BlockOf(stats);
  for (uint32_t i = 0; i < VunkStats::kCount; ++i) EXPECT_EQ(U32At(b, 4 * i), i == 18 ? 119u : 100u + i) << i;
  EXPECT_EQ(b[88], 1);  // the first damage is done
  EXPECT_EQ(U32At(b, 88) >> 8, 0u);
  EXPECT_EQ(b[92], 0);
  // A restore from before the first damage takes the match back to before it (so that the
  // first-damage line is said again when the restored match deals it).
  ASSERT_EQ(stats.RestoreFrom(beforeDamage.data()), 93u);
  EXPECT_FALSE(stats.IsFirstDamageDone());
  ASSERT_EQ(stats.RestoreFrom(b.data()), 93u);
  EXPECT_TRUE(stats.IsFirstDamageDone());
  EXPECT_EQ(BlockOf(stats), b);
  EXPECT_EQ(stats.GetTurnStats().turnsTaken, 121u);
  // The writers' counters are the turn's.
  stats.ResetTurnStats();
  stats.AddTotalDamage(9);
  stats.AddSelfDamage(4);
  stats.AddKill();
  stats.AddSelfKill();
  stats.AddEvent();
  const VunkStats& t = stats.GetTurnStats();
  EXPECT_EQ(t.damageDealt, 9u);
  EXPECT_EQ(t.selfDamage, 4u);
  EXPECT_EQ(t.enemyKills, 1u);
  EXPECT_EQ(t.ownDeaths, 1u);
  EXPECT_EQ(t.hitCount, 1u);
}

TEST_F(StatsTest, APostTurnEndsTheTurnsStatisticsAndAPreTurnStartsThem) {
  PlayToInTurn();
  logic->AddTurnDamage(30, true);
  stats.GetTurnStats().damageDealt = 25;
  logic->StartMain_PostTurn();
  EXPECT_EQ(RecordOf(*first).damageDealt, 25u);
  EXPECT_EQ(logic->GetDamageToEnemies(), 0);
  stats.GetTurnStats().shotsFired = 3;
  logic->StartMain_PreTurn();
  EXPECT_EQ(stats.GetTurnStats().shotsFired, 0u);
}

}  // namespace
}  // namespace MatchTest
