// The results of a match: the exact ordered lines of every mode (texts are their keys here, as
// no string table is loaded), the stored best values, the coins, the leaderboards and
// achievements, the awards, the challenge score and stars, and the hand-over to the front end.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "Support/ScriptedAsyncGames.h"

namespace MatchTest {
namespace {

using Line = std::tuple<std::string, uint32_t, uint32_t>;
using Lines = std::vector<Line>;

struct TeamSpec {
  uint32_t control = 0;  // 0 human
  uint32_t allied = 0;   // AlliedGroup: 0 none, else the group + 1
  uint32_t vunks = 1;
};

// The turn logic's answer on the golden donkey, as the case sets it.
class DonkeyTurnLogic : public BaseTurnLogic {
 public:
  bool WasGoldenDonkeyUsed() override { return used; }
  bool used = false;
};

uint32_t g_ReturnsToFrontEnd = 0;
void CountReturn() { ++g_ReturnsToFrontEnd; }

class StatsResultsTest : public VunkTest::VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    ASSERT_TRUE(saves.IsMade());
    SaveManager::SetSaveRoot(saves.Path().c_str());
    floor = Floor(200);
    players = MakeTask<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    save = VunkTest::New<SaveGameData>(CLSID_SaveGameData);  // the coins' balance
    common.SetSaveGameData(save.Get());
    // The reports' keys outlive a case in the settings store: each case starts with none.
    for (uint32_t board = 0; board < LeaderboardsMan::kNumBoards; ++board) {
      Preset(Key("leaderboard_%u_score", board).c_str(), 0);
      Preset(Key("GCleaderboard_%u_score", board).c_str(), 0);
    }
    for (const char* counter : {"Achievement100Games", "Achievement5Ranked"}) Preset(counter, 0);
    // So do the campaign's best times (of each mission and of each group of six) and the stars
    // a mission was completed with.
    for (uint32_t mission = 0; mission < 64; ++mission) {
      Preset(Key("Challange%uBestTime", mission).c_str(), 0);
      Preset(Key("Campaign%uBestTime", mission).c_str(), 0);
      Store().SetInt(SaveDictionaryStore::kSettingsDictionary, CommonGameData::GetCampaignStarsKey(mission).c_str(), -1,
                     false);
    }
    for (uint32_t id = 4; id <= 9; ++id) {
      Preset(Key("AchievementId_%u", id).c_str(), 0);
      Preset(Key("GCAchievementId_%u", id).c_str(), 0);
    }
    if (ZelIUnknown* made = LeaderboardsMan::StaticClass()->CreateInstance())
      leaderboards = ZelPtr<LeaderboardsMan>(static_cast<LeaderboardsMan*>(static_cast<IXSerializable*>(made)));
    ASSERT_TRUE(leaderboards);
    common.ResetCoinCrateState();  // the settings store outlives a case: no crate is taken yet
    g_ReturnsToFrontEnd = 0;
    BaseTurnLogic::SetAppHooks({nullptr, &CountReturn});
  }
  void TearDown() override {
    BaseTurnLogic::SetAppHooks({nullptr, nullptr});
    leaderboards.Reset();
    teams.Reset();
    common.SetSaveGameData(nullptr);
    save.Reset();
    if (players) tasks->KillChildren(players.Get());
    players.Reset();
    VunkWorld::TearDown();
  }
  // A fresh world for the next case.
  void Reset() {
    TearDown();
    SetUp();
  }
  // The set-up's teams ("Team<i>") with their Vunks in team order, and the team logic built.
  void Build(const std::vector<TeamSpec>& specs, LogicType type = kLogicTypeTurn) {
    ClearTeams();
    game->SetLogicType(type);
    uint32_t ids[4] = {}, kinds[4] = {};
    for (uint32_t i = 0; i < specs.size(); ++i) {
      TeamData* t = AddTeam(specs[i].vunks, {}, {}, specs[i].allied);
      t->SetControl(specs[i].control);
      t->SetPlayerID(i);
      t->SetTeamName(XString(("Team" + std::to_string(i)).c_str()));
      t->SetSkinColour(XString("Green"));
      ids[i] = i;
      kinds[i] = specs[i].control ? 2 : 0;
      for (uint32_t j = 0; j < specs[i].vunks; ++j)
        Make(VunkTest::kSoldier, i, 20.0f + 25.0f * static_cast<float>(4 * i + j), floor + 0.5f);
    }
    players->SetUpGamePlayers(static_cast<uint32_t>(specs.size()), ids, kinds);
    teams = MakeTask<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->InitialiseTeams();
    teams->UpdateTeams();
  }
  // The teams out of the match in this order.
  void Eliminate(std::initializer_list<uint32_t> order) {
    for (uint32_t team : order) {
      for (uint32_t j = 0; j < teams->GetNumVunks(team); ++j) vunks->GetVunk(teams->GetVunkId(team, j))->m_Health = 0;
      teams->UpdateTeams();
    }
  }
  // The results lines, with the headline draw r (0-2).
  Lines Run(float draw = 0.0f) {
    ScriptDraws({draw});
    std::vector<FrontendMan::Stat> stats;
    this->stats.ProcessStats(stats);
    Lines out;
    for (const FrontendMan::Stat& s : stats) out.emplace_back(s.text.c_str(), s.value, s.kind);
    return out;
  }
  uint32_t Colour(uint32_t team) const {
    const CommonGameData::Colour c = common.GetTeamColour(team);
    return c.r | c.g << 8 | c.b << 16 | static_cast<uint32_t>(c.a) << 24;
  }
  // The winner's look line: the class of its first living Vunk (a Soldier here) and the
  // team's catalogue items.
  Line Look(uint32_t team) const {
    const TeamData* t = DataElement<TeamData>(game->m_Team, team);
    const uint32_t look = static_cast<uint32_t>(VunkTest::kSoldier) << 24 |
                          (static_cast<uint32_t>(FindMoustacheIndex(t->GetMoustache().c_str())) & 0xFF) << 16 |
                          (static_cast<uint32_t>(FindGlassesIndex(t->GetGlasses().c_str())) & 0xFF) << 8 |
                          (static_cast<uint32_t>(FindHatIndex(t->GetHat().c_str())) & 0xFF);
    return {"Green", look, 9};
  }
  SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  uint32_t Stored(const char* key) { return Store().GetUInt(SaveDictionaryStore::kSettingsDictionary, key); }
  void Preset(const char* key, uint32_t value) {
    Store().SetUInt(SaveDictionaryStore::kSettingsDictionary, key, value, false);
  }
  static std::string Key(const char* format, uint32_t n) {
    char key[48];
    std::snprintf(key, sizeof key, format, n);
    return key;
  }
  // The boards holding a score waiting for the web service, and a board's score.
  std::vector<uint32_t> Boards() {
    std::vector<uint32_t> out;
    for (uint32_t board = 0; board < LeaderboardsMan::kNumBoards; ++board)
      if (Stored(Key("leaderboard_%u_score", board).c_str())) out.push_back(board);
    return out;
  }
  uint32_t Score(uint32_t board) { return Stored(Key("leaderboard_%u_score", board).c_str()); }

  VunksTest::TempFolder saves{"vunks-results"};
  ZelPtr<PlayerMan> players;
  ZelPtr<TeamLogic> teams;
  ZelPtr<SaveGameData> save;
  ZelPtr<LeaderboardsMan> leaderboards;
  float floor = 0.0f;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kNoBoard = 0xFFFFFFFFu;

TEST_F(StatsResultsTest, AFourTeamMatchListsThePlacesFromTheLastEliminated) {
  Build({{}, {}, {}, {}});
  Eliminate({2, 0, 3});
  DrawLog draws;
  const Lines lines = Run(0.5f);
  EXPECT_EQ(draws.Values("StatsMan::ProcessStats -- uRandNum").size(), 1u);
  const Lines expected = {
      {"", 0, 18},
      {"Team1", Colour(1), 3},
      {"FEText.FirstPlace", Colour(1), 4},
      // The order's unfilled last entry uses up the first place's key: the team out last is
      // second.
      {"FEText.SecondPlace", Colour(3), 4},
      {"FEText.ThirdPlace", Colour(0), 4},
      {"FEText.FourthPlace", Colour(2), 4},
      {"FEText.NoCardsUsed", 0, 6},
      {"FEText.TurnsTakenByPlayer", 0, 4},
      {"FEText.ThatWasBoring", 0, 2},
      Look(1),
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Stored("Achievement100Games"), 1u) << "a human win is one finished game";
}

TEST_F(StatsResultsTest, ADrawListsTheFirstTeamStillInAndTwoTeamsGiveFirstAndSecond) {
  Build({{}, {}, {}});
  Eliminate({1});  // two sides left: no single winner
  Lines lines = Run(0.0f);
  const Lines expected = {
      {"", 0, 18},
      {"FEText.Draw", kWhite, 3},
      {"FEText.FirstPlace", Colour(0), 4},
      {"FEText.ThirdPlace", Colour(1), 4},
      {"FEText.NoCardsUsed", 0, 6},
      {"FEText.TurnsTakenByPlayer", 0, 4},
      {"FEText.ThatWasBoring", 0, 2},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Stored("Achievement100Games"), 0u);

  // Two teams, the second out: the eliminated team is second.
  Reset();
  Build({{}, {}});
  Eliminate({1});
  lines = Run(0.9f);
  const Lines two = {{"", 0, 18},
                     {"Team0", Colour(0), 3},
                     {"FEText.FirstPlace", Colour(0), 4},
                     {"FEText.SecondPlace", Colour(1), 4},
                     {"FEText.NoCardsUsed", 0, 6},
                     {"FEText.TurnsTakenByPlayer", 0, 4},
                     {"FEText.ThatWasBoring", 0, 2},
                     Look(0)};
  EXPECT_EQ(lines, two);
}

TEST_F(StatsResultsTest, AnAllianceWinsUnderItsNameAndColour) {
  Build({{0, 2}, {0, 2}, {0, 1}});  // teams 0 and 1 in group 1 (blue), team 2 in group 0
  Eliminate({2});
  const Lines lines = Run();
  ASSERT_GE(lines.size(), 2u);
  const CommonGameData::Colour blue = CommonGameData::GetTeamColourTable()[1];
  EXPECT_EQ(lines[1], (Line{"FEText.BlueAlliance", blue.r | blue.g << 8 | blue.b << 16 | uint32_t{blue.a} << 24, 3}));
}

TEST_F(StatsResultsTest, AwardsNameTheBestVunkAndACounterNobodyScoredNamesVunkZero) {
  Build({{0, 0, 2}, {1, 0, 2}});  // a human team and a computer team of two
  Vunk* a = vunks->GetVunk(0);
  Vunk* b = vunks->GetVunk(1);
  Vunk* enemy = vunks->GetVunk(2);
  a->SetStat(1, 2);    // enemyKills
  a->SetStat(0, 90);   // damageDealt
  a->SetStat(2, 3);    // shotsFired
  a->SetStat(21, 2);   // turnsTaken: 45 a turn
  b->SetStat(14, 40);  // damageTaken
  b->SetStat(10, 60);  // bestTurnDamage
  enemy->SetStat(0, 95);
  enemy->SetStat(2, 1);  // fired, but has not ended a turn yet: counts one turn
  enemy->SetStat(20, 30);
  Eliminate({1});
  const Lines lines = Run();
  const Lines awards(lines.begin() + 6, lines.begin() + 19);
  const Lines expected = {
      {"FEText.TeamStatTotalKills", 0, 1},
      {"FEText.TeamStatEnemiesKilled", 0, 1},
      {"FEText.TeamStatDamageDealt", 0, 1},
      {"FEText.TeamStatDamageRecived", 0, 1},
      {"FEText.TeamStatDamageInOneShot", 0, 1},
      {"FEText.MostEnemyVunksKilled", Colour(0), 2},
      {"FEText.MostFriendlyVunksKilled", Colour(0), 2},  // nobody: Vunk 0
      {"FEText.MostDamageDealtToEnemies", Colour(1), 2},
      {"FEText.MostFriendlyDamageDealt", Colour(0), 2},
      {"FEText.MostDamageTaken", Colour(1), 2},
      {"FEText.MostDamageInOneShot", Colour(0), 2},
      {"FEText.MostKillsInShot", Colour(0), 2},
      {"FEText.HighestAverageDamage", Colour(1), 2},  // 95 beats 45
  };
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(awards, expected);
  EXPECT_EQ(lines.back(), Look(0));
}

// A ranked match's coins come with the game's result from the web service: the last turn's
// results pay none and still end with the coins line.
TEST_F(StatsResultsTest, AnOnlineMatchPaysNoCoinsAtItsLastTurnAndReportsARankedResult) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper, 7};  // the leaderboards' game 7
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeams(1);  // team 0 is ours
  struct Case {
    bool friendly;
    int eliminated;  // -1 none: a draw
    std::string headline;
    uint32_t won;
  };
  const Case cases[] = {
      {false, 1, "FEText.Victory", 1},
      {false, 0, "FEText.Defeat", 0},
      {false, -1, "FEText.Draw", 0},
      {true, 1, "FEText.Victory", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headline + (c.friendly ? " friendly" : " ranked"));
    Reset();
    helperGames.SetFriendlyMatch(c.friendly);
    Build({{}, {}});
    if (c.eliminated >= 0) Eliminate({static_cast<uint32_t>(c.eliminated)});
    const uint32_t coins = common.GetCoins();
    const Lines lines = Run();
    Lines expected = {{c.headline, kWhite, 3}, {"FEText.TurnsTakenByPlayer", Colour(0), 4}};
    if (c.friendly) {
      expected.push_back({"FEText.AsyncFriendlyTwitterPost", c.won, 19});
      expected.push_back({"FEText.NoCardsUsed", 0, 6});
    } else {
      expected.push_back({"", c.won, 19});
      expected.push_back({"FEText.NoCardsUsed", 0, 6});
      expected.push_back({"FEText.ContactingServer", 0, 15});
      expected.push_back({"FEText.CoinsAwarded", 0, 4});
    }
    expected.push_back({"FEText.ThatWasBoring", 0, 2});
    if (c.eliminated >= 0) expected.push_back(Look(c.eliminated == 1 ? 0 : 1));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(common.GetCoins(), coins);
    EXPECT_TRUE(Store().GetBool(SaveDictionaryStore::kSettingsDictionary, "ShowPostPostRoundScreen"));
    // A ranked match starts one rating update for its game and counts a win; its result is
    // cleared until the update gives one.
    EXPECT_EQ(leaderboards->GetRatingStartCount(), c.friendly ? 0u : 1u);
    if (!c.friendly) {
      EXPECT_EQ(leaderboards->GetRatingRecord().won, c.won == 1);
      EXPECT_EQ(leaderboards->GetRatingRecord().gameId, 7);
      EXPECT_FALSE(LeaderboardsMan::HasRatingResult());
    }
    EXPECT_EQ(Stored("Achievement5Ranked"), !c.friendly && c.won == 1 ? 1u : 0u);
  }
}

// The coins line of a ranked match shows what the result earns (100 a victory, 50 a draw, 30 a
// defeat) while the balance stays as it was.
TEST_F(StatsResultsTest, ARankedMatchsCoinsLineShowsWhatTheResultEarns) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeams(1);
  helperGames.SetFriendlyMatch(false);
  const struct {
    int eliminated;
    std::string line;
  } cases[] = {{1, "Coins 100"}, {-1, "Coins 50"}, {0, "Coins 30"}};
  ZelPtr<TextMan> texts = CreateService<TextMan>(CLSID_TextMan);
  AddText("FEText.CoinsAwarded", "Coins %num%");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    Build({{}, {}});
    if (c.eliminated >= 0) Eliminate({static_cast<uint32_t>(c.eliminated)});
    const uint32_t coins = common.GetCoins();
    const Lines lines = Run();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line{c.line, 0, 4}), 1);
    EXPECT_EQ(common.GetCoins(), coins);
  }
}

TEST_F(StatsResultsTest, SurvivalKeepsItsBestsSubmitsByThemeAndPaysByTurns) {
  struct Case {
    uint32_t turns, coins;
  };
  for (const Case& c : {Case{9, 0}, Case{10, 25}, Case{20, 50}, Case{30, 100}}) {
    SCOPED_TRACE(c.turns);
    Reset();
    ZelPtr<MiscLogicData> values = VunkTest::New<MiscLogicData>(CLSID_MiscLogicData);
    values->Initialize();
    values->m_QuickDrawPoints = 180 + static_cast<int32_t>(c.turns);  // the survival score
    game->SetThemeName(XString("Beach"));
    Build({{0}, {1}}, kLogicTypeSurvival);
    vunks->GetVunk(0)->SetStat(1, 4);  // enemyKills of the human team's last Vunk
    teams->SetNumTurnsTaken(0, c.turns);
    Eliminate({1});
    const uint32_t coins = common.GetCoins();
    const uint32_t score = static_cast<uint32_t>(common.GetMatchAwardScore(true));
    const uint32_t before = Stored("Survival0BestScore");
    const Lines lines = Run();
    const Lines expected = {{"FEText.LocationHighScore", 0, 4},
                            {"FEText.HighScore", 0, 4},
                            {"FEText.BodyCountTwitterPost", 1, 20},
                            {"FEText.BodyCountScore", kWhite, 3},
                            {"FEText.NoCardsUsed", 0, 6},
                            {"FEText.TurnsTakenByPlayer", 0, 4},
                            {"FEText.CoinsAwarded", 0, 4}};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(common.GetCoins() - coins, c.coins);
    EXPECT_EQ(Stored("Survival0BestScore"), std::max(before, score));
    EXPECT_EQ(Stored("Survival0VunksKilled"), 4u);
    EXPECT_GE(Stored("Survival0TurnsSurvived"), c.turns);
    // A new best is submitted to the theme's board (Beach: 0).
    if (score > before) {
      EXPECT_EQ(Boards(), std::vector<uint32_t>{LeaderboardsMan::kSurvivalBeach});
      EXPECT_EQ(Score(LeaderboardsMan::kSurvivalBeach), score);
      EXPECT_EQ(Stored("GCleaderboard_0_score"), score);
    } else {
      EXPECT_TRUE(Boards().empty());
    }
  }
}

TEST_F(StatsResultsTest, AWonChallengeKeepsBestTimesAndScoresAndPaysByStarsAndTheme) {
  const auto setUp = [&] {
    Reset();
    game->SetThemeName(XString("Farm"));
    game->SetCurrentChallenge(5);  // the third mission of campaign group 0 (missions 3-8)
  };
  struct Case {
    uint32_t storedTime, seconds, keptTime;
  };
  // A shorter time replaces the best, a longer one keeps it, an empty best is always replaced.
  for (const Case& c : {Case{200, 125, 125}, Case{100, 125, 100}, Case{0, 125, 125}}) {
    SCOPED_TRACE(c.storedTime);
    setUp();
    Preset("Challange5BestTime", c.storedTime);
    Preset("Challange5BestScore", 5000);
    Build({{0}, {1}}, kLogicTypeChallenge);
    vunks->GetVunk(0)->SetStat(4, c.seconds);
    Eliminate({1});
    const uint32_t coins = common.GetCoins();
    const Lines lines = Run();
    // Without a string table every star time reads 999 s: three stars, column 2 of Farm.
    const Lines expected = {{"FEText.CampaignTwitterPost", 1, 17},
                            {"", 0, 12},
                            {"FEText.Victory", kWhite, 3},
                            {"FEText.TimeTaken", 0, 4},
                            {"FEText.SinglePlayerGrade", 3, 5},
                            {"FEText.NoCardsUsed", 0, 6},
                            {"FEText.Score 2000", 0, 4},
                            {"FEText.CoinsAwarded", 0, 4},
                            {"FEText.ThatWasBoring", 0, 2},
                            Look(0)};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(common.GetCoins() - coins, 35u);
    EXPECT_EQ(Stored("Challange5BestTime"), c.keptTime);
    EXPECT_EQ(Stored("Challange5BestScore"), 5000u);  // the larger score is kept
  }
  // With the group's six best times known, their total is the group's best and is submitted
  // to the Farm campaign board; a collected coin crate adds 25 coins and marks the grade.
  setUp();
  Preset("Challange5BestTime", 0);
  for (uint32_t m : {3u, 4u, 6u, 7u, 8u}) Preset(("Challange" + std::to_string(m) + "BestTime").c_str(), 10);
  Preset("Challange5BestScore", 0);
  common.MarkCoinCrateTaken();
  Build({{0}, {1}}, kLogicTypeChallenge);
  vunks->GetVunk(0)->SetStat(4, 125);
  Eliminate({1});
  const uint32_t coins = common.GetCoins();
  const Lines lines = Run();
  EXPECT_EQ(Stored("Campaign0BestTime"), 50u + 125u);
  EXPECT_EQ(Boards(), std::vector<uint32_t>{LeaderboardsMan::kCampaignFarm});
  EXPECT_EQ(Score(LeaderboardsMan::kCampaignFarm), 175u);
  EXPECT_EQ(common.GetCoins() - coins, 35u + 25u);
  EXPECT_EQ(std::get<1>(lines[4]), 3u + 256u);
  EXPECT_EQ(Stored("Challange5BestScore"), 2000u);  // an empty best score is replaced
}

// The theme names as the game's theme definitions give them, in their order.
std::vector<std::string> BuiltThemeNames() {
  std::vector<std::string> names;
  for (uint32_t i = 1;; ++i) {
    char file[64];
    std::snprintf(file, sizeof file, "/common/Scripts/Themes/Theme%03u.tdef", i);
    std::ifstream in(std::string(VUNKS_DATA_SOURCE) + file);
    if (!in) break;
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("Name = ", 0) == 0) {
        names.push_back(line.substr(7));
        break;
      }
  }
  return names;
}

// Each of the game's themes pays a won mission from its coin row and reaches its campaign and
// survival boards; the sixth, Lava, takes the row of any other theme and has no board.
TEST_F(StatsResultsTest, EveryThemeOfTheGamePaysItsCoinRowAndReachesItsBoards) {
  struct Case {
    const char* theme;
    uint32_t coins;  // three stars: column 2 of the theme's row
    uint32_t campaign, survival;
  };
  const Case cases[] = {{"Farm", 35, LeaderboardsMan::kCampaignFarm, LeaderboardsMan::kSurvivalFarm},
                        {"Beach", 20, LeaderboardsMan::kCampaignBeach, LeaderboardsMan::kSurvivalBeach},
                        {"Sewer", 25, LeaderboardsMan::kCampaignSewer, LeaderboardsMan::kSurvivalSewer},
                        {"Spooky", 50, LeaderboardsMan::kCampaignSpooky, LeaderboardsMan::kSurvivalSpooky},
                        {"Junkyard", 35, LeaderboardsMan::kCampaignJunkyard, LeaderboardsMan::kSurvivalJunkyard},
                        {"Lava", 35, kNoBoard, kNoBoard}};
  const std::vector<std::string> themes = BuiltThemeNames();
  ASSERT_EQ(themes.size(), std::size(cases));
  for (size_t i = 0; i < themes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.theme);
    EXPECT_EQ(themes[i], c.theme);
    // A won mission of group 1 (missions 9-14) whose five other best times are known: its
    // coins by the theme's row, the group's total on the theme's campaign board.
    Reset();
    game->SetThemeName(XString(themes[i].c_str()));
    game->SetCurrentChallenge(11);
    Preset("Challange11BestTime", 0);
    Preset("Campaign1BestTime", 0);
    for (uint32_t m : {9u, 10u, 12u, 13u, 14u}) Preset(("Challange" + std::to_string(m) + "BestTime").c_str(), 10);
    Build({{0}, {1}}, kLogicTypeChallenge);
    vunks->GetVunk(0)->SetStat(4, 100);
    Eliminate({1});
    uint32_t coins = common.GetCoins();
    Run();
    EXPECT_EQ(common.GetCoins() - coins, c.coins);
    EXPECT_EQ(Boards(), c.campaign == kNoBoard ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.campaign});
    // A survival game's first score on the theme's survival board.
    Reset();
    ZelPtr<MiscLogicData> values = VunkTest::New<MiscLogicData>(CLSID_MiscLogicData);
    values->Initialize();
    values->m_QuickDrawPoints = 200;
    Preset("Survival0BestScore", 0);
    game->SetThemeName(XString(themes[i].c_str()));
    Build({{0}, {1}}, kLogicTypeSurvival);
    teams->SetNumTurnsTaken(0, 12);
    Eliminate({1});
    Run();
    EXPECT_EQ(Boards(), c.survival == kNoBoard ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.survival});
  }
}

TEST_F(StatsResultsTest, ALostChallengeAndTheLastMissions) {
  game->SetCurrentChallenge(35);
  Build({{0}, {1}}, kLogicTypeChallenge);
  vunks->GetVunk(0)->SetStat(4, 61);
  Eliminate({0});
  const uint32_t coins = common.GetCoins();
  const Lines lost = Run();
  const Lines expected = {{"FEText.CampaignTwitterPost", 0, 17},
                          {"FEText.Defeat", kWhite, 3},
                          {"FEText.TimeTaken", 0, 4},
                          {"", 0, 13},
                          {"FEText.SinglePlayerGrade", 0, 5},
                          {"FEText.NoCardsUsed", 0, 6},
                          {"FEText.Score 0", 0, 4},
                          {"FEText.CoinsAwarded", 0, 4},
                          {"FEText.ThatWasBoring", 0, 2},
                          Look(1)};
  EXPECT_EQ(lost, expected);
  EXPECT_EQ(common.GetCoins(), coins);
  // Mission 26 won completes the campaign.
  Reset();
  game->SetCurrentChallenge(26);
  Build({{0}, {1}}, kLogicTypeChallenge);
  Eliminate({1});
  Run();
  EXPECT_EQ(Stored("CampaignComplete"), 1u);
}

TEST_F(StatsResultsTest, AChallengeWonWithTheDonkeyShowsNoTimeGradeScoreOrCoins) {
  DonkeyTurnLogic logic;
  logic.used = true;
  game->SetCurrentChallenge(35);
  Build({{0}, {1}}, kLogicTypeChallenge);
  vunks->GetVunk(0)->SetStat(1, 1);  // a kill: still no awards with the donkey
  const uint32_t coins = common.GetCoins();
  const Lines lines = Run(0.9f);
  const Lines expected = {{"FEText.CampaignTwitterPost", 0, 17},
                          {"", 0, 13},
                          {"", 0, 12},
                          {"FEText.Victory3w", kWhite, 3},
                          {"FEText.NoCardsUsed", 0, 6},
                          {"FEText.LeDonk.Used", 0, 2},
                          Look(0)};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(common.GetCoins(), coins);
}

// The texts of the lines of a card game, with the tokens the results fill.
void AddCardGameTexts() {
  const std::pair<const char*, const char*> texts[] = {
      {"FEText.Victory", "Victory"},
      {"FEText.Defeat", "Defeat"},
      {"FEText.FirstPlace", "1st %teamName%"},
      {"FEText.SecondPlace", "2nd %teamName%"},
      {"FEText.TurnsTakenByPlayer", "Turns %turns%"},
      {"FEText.AsyncFriendlyTwitterPost", "Post"},
      {"FEText.ThatWasBoring", "Boring"},
      {"FEText.CardsPlayed", "Cards played:"},
      {"FEText.RuleCardsUsed", "Rule %num%"},
      {"FEText.AttackCardsUsed", "Attack %num%"},
      {"FEText.DefenceCardsUsed", "Defence %num%"},
      {"FEText.GoldCardsUsed", "Gold %num%"},
      {"FEText.SilverCardsUsed", "Silver %num%"},
      {"FEText.BronzeCardsUsed", "Bronze %num%"},
      {"FEText.JokerCardsUsed", "Joker %num%"},
      {"FEText.OpponentRuleCardsUsed", "Their rule %num%"},
      {"FEText.OpponentAttackCardsUsed", "Their attack %num%"},
      {"FEText.OpponentDefenceCardsUsed", "Their defence %num%"},
      {"FEText.OpponentGoldCardsUsed", "Their gold %num%"},
      {"FEText.OpponentSilverCardsUsed", "Their silver %num%"},
      {"FEText.OpponentBronzeCardsUsed", "Their bronze %num%"},
      {"FEText.OpponentJokerCardsUsed", "Their joker %num%"},
  };
  for (const auto& [key, text] : texts) AddText(key, text);
  for (int32_t card : {kCardHealthBoost, kCardSetWind, kCardReducedDamage, kCardGaleForce, kCardEarthquake,
                       kCardCrateSpy, kCardNoSecrets, kCardScrapTurn})
    AddText(PlayingCardTable[card].nameKey, PlayingCardTable[card].name);
}

TEST_F(StatsResultsTest, ACardGameNamesTheFirstTenCardsPlayedAndCountsThemAll) {
  ZelPtr<TextMan> texts = CreateService<TextMan>(CLSID_TextMan);
  AddCardGameTexts();
  CardsMan cards;
  const CardsMan::PlayedCardEntry played[] = {
      {kCardHealthBoost, 0, 0},    // bronze defence
      {kCardEarthquake, 1, 1},     // gold attack
      {kCardEmptySlot, 0, 0},      // an empty entry is neither named nor counted
      {kCardScrapTurn, 0, 1},      // gold joker
      {kCardSetWind, 1, 0},        // bronze defence
      {kCardNoSecrets, 0, 0},      // bronze rule
      {kCardCrateSpy, 1, 0},       // silver defence
      {kCardGaleForce, 0, 0},      // gold defence
      {kCardReducedDamage, 1, 1},  // silver defence
      {kCardHealthBoost, 1, 0},    // bronze defence
      {kCardNoSecrets, 1, 0},      // past the first ten: counted, not named
  };
  for (uint32_t i = 0; i < std::size(played); ++i) ASSERT_TRUE(cards.SetPlayedCardEntry(played[i], i));
  Build({{}, {}});
  Eliminate({1});
  const Lines expected = {
      {"", 0, 18},
      {"Team0", Colour(0), 3},
      {"1st Team0", Colour(0), 4},
      {"2nd Team1", Colour(1), 4},
      {"Cards played:", 0, 6},
      {"HealthBoost", Colour(0), 6},
      {"Earthquake", Colour(1), 6},
      {"ScrapTurn", Colour(0), 6},
      {"SetWind", Colour(1), 6},
      {"NoSecrets", Colour(0), 6},
      {"CrateSpy", Colour(1), 6},
      {"GaleForce", Colour(0), 6},
      {"ReducedDamage", Colour(1), 6},
      {"HealthBoost", Colour(1), 6},
      {"Rule 2", 0, 6},
      {"Attack 1", 0, 6},
      {"Defence 6", 0, 6},
      {"Gold 3", 0, 6},
      {"Silver 2", 0, 6},
      {"Bronze 5", 0, 6},
      {"Joker 1", 0, 6},
      {"Turns 0", 0, 4},
      {"Boring", 0, 2},
      Look(0),
  };
  EXPECT_EQ(Run(), expected);
}

TEST_F(StatsResultsTest, AnOnlineCardGameCountsTheLocalTeamsCardsFirstThenTheOpponents) {
  ZelPtr<TextMan> texts = CreateService<TextMan>(CLSID_TextMan);
  AddCardGameTexts();
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetFriendlyMatch(true);
  struct Case {
    uint32_t localMask;  // which team is ours
    Lines counts;        // ours, then theirs
  };
  const Case cases[] = {
      {1u,
       {{"Rule 0", 0, 6},        {"Attack 1", 0, 6},        {"Defence 0", 0, 6},      {"Gold 1", 0, 6},
        {"Silver 0", 0, 6},      {"Bronze 0", 0, 6},        {"Joker 0", 0, 6},        {"Their rule 0", 0, 6},
        {"Their attack 0", 0, 6}, {"Their defence 1", 0, 6}, {"Their gold 1", 0, 6},   {"Their silver 0", 0, 6},
        {"Their bronze 1", 0, 6}, {"Their joker 1", 0, 6}}},
      {2u,
       {{"Rule 0", 0, 6},        {"Attack 0", 0, 6},        {"Defence 1", 0, 6},      {"Gold 1", 0, 6},
        {"Silver 0", 0, 6},      {"Bronze 1", 0, 6},        {"Joker 1", 0, 6},        {"Their rule 0", 0, 6},
        {"Their attack 1", 0, 6}, {"Their defence 0", 0, 6}, {"Their gold 1", 0, 6},   {"Their silver 0", 0, 6},
        {"Their bronze 0", 0, 6}, {"Their joker 0", 0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localMask);
    Reset();
    helperGames.SetLocalTeams(c.localMask);
    CardsMan cards;
    const CardsMan::PlayedCardEntry played[] = {
        {kCardEarthquake, 0, 1},  // gold attack
        {kCardSetWind, 1, 0},     // bronze defence
        {kCardScrapTurn, 1, 1},   // gold joker
    };
    for (uint32_t i = 0; i < std::size(played); ++i) ASSERT_TRUE(cards.SetPlayedCardEntry(played[i], i));
    Build({{}, {}});
    Eliminate({1});
    const uint32_t local = c.localMask == 1u ? 0 : 1;
    Lines expected = {{local == 0 ? "Victory" : "Defeat", kWhite, 3},
                      {"Turns 0", Colour(local), 4},
                      {"Post", local == 0 ? 1u : 0u, 19},
                      {"Cards played:", 0, 6},
                      {"Earthquake", Colour(0), 6},
                      {"SetWind", Colour(1), 6},
                      {"ScrapTurn", Colour(1), 6}};
    expected.insert(expected.end(), c.counts.begin(), c.counts.end());
    expected.push_back({"Boring", 0, 2});
    expected.push_back(Look(0));
    EXPECT_EQ(Run(), expected);
  }
}

TEST_F(StatsResultsTest, ATutorialGivesOneLineAndWithoutTeamsThereIsNone) {
  game->SetLogicType(kLogicTypeTutorial);
  game->SetCurrentChallenge(0x102);
  EXPECT_EQ(Run(), (Lines{{"", 2, 21}}));
  game->SetLogicType(kLogicTypeTurn);
  EXPECT_TRUE(Run().empty());  // no team logic
}

TEST_F(StatsResultsTest, ChallengeScoreAndStars) {
  struct Score {
    uint32_t seconds, collectors, health, score;
  };
  for (const Score& s : {Score{125, 0, 0, 2000}, Score{250, 0, 0, 1000}, Score{125, 2, 400, 2640},
                         Score{0, 0, 0, 250000}, Score{1, 0, 0, 250000}}) {
    EXPECT_EQ(StatsMan::GetChallengeScore(s.seconds, s.collectors, s.health), s.score) << s.seconds;
  }
  // Without a string table every star time is 999 s; past it, a mission completed before
  // still earns one star.
  EXPECT_EQ(StatsMan::GetStarsForTime(4, 999), 3u);
  EXPECT_EQ(StatsMan::GetStarsForTime(4, 1000), 0u);
  common.SetCampaignCompletedStars(4, 2, true);
  EXPECT_EQ(StatsMan::GetStarsForTime(4, 1000), 1u);
}

TEST_F(StatsResultsTest, ShowResultsHandsTheLinesToTheFrontEndWhichEndsTheMatch) {
  Build({{}, {}});
  Eliminate({1});
  {
    // Without a results screen to show them, the front end asks for the way back at once.
    FrontendMan frontEnd;
    const UiHooks previous = GetUiHooks();
    UiHooks hooks = previous;
    hooks.requestGameFlowTransition = [](uint32_t request) {
      if (request == 1) CountReturn();
    };
    SetUiHooks(hooks);
    frontEnd.SetOverlayOpen(true);
    ScriptDraws({0.0f});
    stats.ShowResults();
    SetUiHooks(previous);
    EXPECT_FALSE(frontEnd.IsOverlayOpen());
    EXPECT_EQ(g_ReturnsToFrontEnd, 1u);
  }
  stats.ShowResults();  // no front end: the match still ends
  EXPECT_EQ(g_ReturnsToFrontEnd, 2u);
  EXPECT_EQ(stats.GetShowResultsCount(), 2u);
}

}  // namespace
}  // namespace MatchTest
