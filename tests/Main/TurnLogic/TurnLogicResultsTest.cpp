// The end of a round: the round records kept across rounds, the rank records of the saved
// profile's team (and their copy into the game's team) once the match is decided, drawn
// rounds, the zozodo vavozu's win, and the campaign's stars, skip mark, lock flag and next
// challenge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "Support/ScriptedAsyncGames.h"

namespace MatchTest {
namespace {

using Counters = std::vector<uint32_t>;

constexpr uint32_t kEnemyKillsStat = 1, kTurnSecondsStat = 4;

uint32_t g_Records[4][TurnLogic::kNumRoundCounters];
uint32_t* Record(uint32_t team) { return team < 4 ? g_Records[team] : nullptr; }

std::vector<std::string> g_Events;
void ObserveEvent(const char* category, const char* action, const char* label, bool) {
  g_Events.push_back(std::string(category) + "|" + action + "|" + label);
}

// The match logic after a zozodo vavozu turn.
class DonkeyTurnLogic : public TurnLogic {
 public:
  bool WasGoldenDonkeyUsed() override { return true; }
};

// A rank record's counters: played, won, drawn, killed, lost.
Counters Of(const RankData* r) {
  return r ? Counters{r->GetGamesPlayed(), r->GetGamesWon(), r->GetGamesDrawn(), r->GetVunksKilled(), r->GetVunksLost()}
           : Counters{};
}

class RoundResultsTest : public VunkTest::VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    ASSERT_TRUE(m_Folder.IsMade());
    SaveManager::SetSaveRoot(m_Folder.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    SaveDictionaryStore::GetInstance()->Load();
    for (auto& r : g_Records)
      for (uint32_t& c : r) c = 0;
    TurnLogic::SetRoundRecordHook(&Record);
    g_Events.clear();
    Analytics::SetObserver(&ObserveEvent);
    floor = Floor(200);
    players = MakeTask<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    save = MakeTask<SaveGameData>(CLSID_SaveGameData);
    common.SetSaveGameData(save.Get());
    profile = NewTeam("Team.Player", 0);
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), profile.Get());
    Build(kLogicTypeTurn);
  }
  void TearDown() override {
    Analytics::SetObserver(nullptr);
    TurnLogic::SetRoundRecordHook(nullptr);
    teams.Reset();
    tasks->KillChildren(players.Get());
    players.Reset();
    common.SetSaveGameData(nullptr);
    VunkWorld::TearDown();
    SaveManager::SetSaveRoot(nullptr);
  }
  ZelPtr<TeamData> NewTeam(const char* id, uint32_t control) {
    ZelPtr<TeamData> team = MakeTask<TeamData>(CLSID_TeamData);
    team->SetTeamNameId(XString(id));
    team->SetControl(control);
    team->SetDeathMatchRank(MakeTask<RankData>(CLSID_RankData).Get());
    team->SetTotalMatchRank(MakeTask<RankData>(CLSID_RankData).Get());
    team->SetNetworkRank(MakeTask<RankData>(CLSID_RankData).Get());
    team->SetNetworkFriendlyRank(MakeTask<RankData>(CLSID_RankData).Get());
    return team;
  }
  // The human team 0 (the profile's) and the computer team 1, one Vunk each.
  void Build(LogicType type) {
    ClearTeams();
    game->SetLogicType(type);
    uint32_t ids[2] = {0, 1}, kinds[2] = {0, 2};
    for (uint32_t i = 0; i < 2; ++i) {
      ZelPtr<TeamData> t = NewTeam(i == 0 ? "Team.Player" : "Team.Computer", i);
      t->SetNumVunks(1);
      t->SetPlayerID(i);
      ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), t.Get());
      Make(VunkTest::kSoldier, i, 100.0f + 200.0f * i, floor + 0.5f);
    }
    game->SetNumVunks(2);
    players->SetUpGamePlayers(2, ids, kinds);
    teams = MakeTask<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->InitialiseTeams();
  }
  TeamData* GameTeam(uint32_t i) { return DataElement<TeamData>(game->m_Team, i); }
  void Dies(uint32_t vunk) { vunks->GetVunk(vunk)->m_Health = 0; }
  // The round as it ended: the teams' state from their Vunks.
  void EndRound(TurnLogic& logic) {
    teams->UpdateTeams();
    logic.RecordRoundResults();
  }
  Counters RecordOf(uint32_t team) { return Counters(g_Records[team], g_Records[team] + 5); }

  VunksTest::TempFolder m_Folder{"vunks-results"};
  ZelPtr<PlayerMan> players;
  ZelPtr<TeamLogic> teams;
  ZelPtr<SaveGameData> save;
  ZelPtr<TeamData> profile;
  float floor = 0.0f;
};

TEST_F(RoundResultsTest, AWonMatchCountsInTheRoundRecordsAndTheProfilesRanks) {
  scheme->SetRoundsToWin(2);
  vunks->GetVunk(0)->SetStat(kEnemyKillsStat, 1);
  Dies(1);
  TurnLogic logic;
  EndRound(logic);
  EXPECT_EQ(RecordOf(0), (Counters{1, 1, 0, 1, 0}));
  EXPECT_EQ(RecordOf(1), (Counters{1, 0, 0, 0, 1}));
  // One round of two: the match is not decided, no rank changes.
  EXPECT_EQ(Of(profile->GetTotalMatchRank()), (Counters{0, 0, 0, 0, 0}));

  EndRound(logic);  // the second round won
  EXPECT_EQ(RecordOf(0), (Counters{2, 2, 0, 2, 0}));
  // The profile's team: the kind's record (an ordinary match) and the total, from the round
  // record's totals; copied back into the game's team.
  EXPECT_EQ(Of(profile->GetDeathMatchRank()), (Counters{1, 1, 0, 2, 0}));
  EXPECT_EQ(Of(profile->GetTotalMatchRank()), (Counters{1, 1, 0, 2, 0}));
  EXPECT_EQ(Of(profile->GetNetworkRank()), (Counters{0, 0, 0, 0, 0}));
  EXPECT_EQ(Of(GameTeam(0)->GetDeathMatchRank()), (Counters{1, 1, 0, 2, 0}));
  EXPECT_EQ(Of(GameTeam(0)->GetTotalMatchRank()), (Counters{1, 1, 0, 2, 0}));
  // The computer team has no profile: its game team's own records.
  EXPECT_EQ(Of(GameTeam(1)->GetTotalMatchRank()), (Counters{1, 0, 0, 0, 2}));
  EXPECT_FALSE(common.GetFeedbackShowChallengeMessage());
}

TEST_F(RoundResultsTest, AllVunksDeadIsADrawnRoundThatChangesNoProfileOutsideAsynchronousMatches) {
  scheme->SetRoundsToWin(1);
  Dies(0);
  Dies(1);
  TurnLogic logic;
  EndRound(logic);
  EXPECT_EQ(RecordOf(0), (Counters{1, 0, 1, 0, 1}));
  EXPECT_EQ(RecordOf(1), (Counters{1, 0, 1, 0, 1}));
  EXPECT_EQ(Of(profile->GetTotalMatchRank()), (Counters{0, 0, 0, 0, 0}));
  EXPECT_EQ(Of(GameTeam(1)->GetTotalMatchRank()), (Counters{0, 0, 0, 0, 0}));

  // In an asynchronous match the draw is recorded: the signed-in player's team in its
  // profile's friendly (or ranked) record and the total.
  for (const bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly" : "ranked");
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(true);
    helperGames.SetLocalTeams(1);
    helperGames.SetFriendlyMatch(friendly);
    EndRound(logic);
    const RankData* kind = friendly ? profile->GetNetworkFriendlyRank() : profile->GetNetworkRank();
    EXPECT_EQ(Of(kind), (Counters{1, 0, 1, 0, friendly ? 2u : 3u}));
    EXPECT_EQ(Of(profile->GetDeathMatchRank()), (Counters{0, 0, 0, 0, 0}));
  }
  EXPECT_EQ(Of(profile->GetTotalMatchRank()), (Counters{2, 0, 2, 0, 5}));
}

TEST_F(RoundResultsTest, TheZozodoVavozuWinsForTheFirstHumanTeamAndCountsNoKills) {
  scheme->SetRoundsToWin(1);
  vunks->GetVunk(0)->SetStat(kEnemyKillsStat, 3);
  Dies(0);
  Dies(1);
  DonkeyTurnLogic logic;
  EndRound(logic);
  EXPECT_EQ(RecordOf(0), (Counters{1, 1, 0, 0, 0}));
  EXPECT_EQ(RecordOf(1), (Counters{1, 0, 0, 0, 0}));
  EXPECT_EQ(Of(profile->GetTotalMatchRank()), (Counters{1, 1, 0, 0, 0}));
}

TEST_F(RoundResultsTest, ACampaignWinStoresStarsByTimeAndRaisesTheTeamsChallenge) {
  Build(kLogicTypeChallenge);
  scheme->SetRoundsToWin(1);
  // Without the star table every star time is 999 s: within it 3 stars, beyond it 1.
  struct Case {
    uint32_t level;
    uint32_t seconds;
    int32_t stars;
    uint32_t challenge;  // the profile team's CurrentChallenge afterwards
  };
  const Case cases[] = {{5, 999, 3, 3}, {6, 1000, 1, 4}, {5, 2000, 3, 4}, {33, 10, 3, 31}, {40, 10, 3, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " in " << c.seconds << " s");
    game->SetCurrentChallenge(c.level);
    vunks->GetVunk(0)->m_Health = 100;
    vunks->GetVunk(0)->SetStat(kTurnSecondsStat, c.seconds);
    Dies(1);
    TurnLogic logic;
    EndRound(logic);
    EXPECT_EQ(common.GetCampaignCompletedStars(c.level), c.stars);  // a lower count never replaces a higher
    EXPECT_EQ(profile->GetCurrentChallenge(), c.challenge);
    EXPECT_FALSE(common.IsCampaignSkipped(c.level));
  }
  EXPECT_TRUE(common.IsLockFlagSet(3));  // the last mission (label 31) was won
  EXPECT_EQ(g_Events, (std::vector<std::string>{"Single Player|Campaign - Completed|3",
                                                 "Single Player|Campaign - Completed|4",
                                                 "Single Player|Campaign - Completed|31",
                                                 "Single Player|Campaign - Completed|38"}));
}

TEST_F(RoundResultsTest, ACampaignZozodoVavozuWinMarksTheLevelSkippedOnce) {
  Build(kLogicTypeChallenge);
  scheme->SetRoundsToWin(1);
  game->SetCurrentChallenge(7);
  DonkeyTurnLogic logic;
  EndRound(logic);
  EndRound(logic);
  EXPECT_TRUE(common.IsCampaignSkipped(7));
  EXPECT_EQ(common.GetCampaignCompletedStars(7), -1);
  EXPECT_EQ(g_Events, std::vector<std::string>{"Single Player|Campaign - Zozodo Vavozu Skip|5"});
  EXPECT_EQ(profile->GetCurrentChallenge(), 0u);

  // A later win without the donkey clears the mark.
  TurnLogic plain;
  Dies(1);
  EndRound(plain);
  EXPECT_FALSE(common.IsCampaignSkipped(7));
}

}  // namespace
}  // namespace MatchTest
