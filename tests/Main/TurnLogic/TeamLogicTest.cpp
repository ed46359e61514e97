// The teams of a match: building them from the set-up (with its repairs), the turn order of
// every game mode, health, leader and winner, ammunition, display slots and the snapshot.
#include <cstring>

#include "MatchFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "Main/Network/NetGameFixture.h"

namespace MatchTest {
namespace {

struct TeamSpec {
  uint32_t allied = 0;   // AlliedGroup: 0 none, else the group + 1
  uint32_t control = 0;  // 0 human
  uint32_t vunks = 1;
};

// Each team's session player in the network case: the one-byte ids of the game's players.
uint8_t g_TeamPlayers[3] = {255, 255, 255};
bool NetworkId(uint32_t team, uint32_t* id) {
  if (team >= 3) return false;
  *id = g_TeamPlayers[team];
  return true;
}

class TeamsTest : public VunkTest::VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    floor = Floor(200);
    players = MakeTask<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    scheme->SetRoundTime(5.0f);
  }
  void TearDown() override {
    teams.Reset();
    if (players) tasks->KillChildren(players.Get());
    players.Reset();
    TeamLogic::SetNetworkIdHook(nullptr);
    CommonGameData::SetTeamSlotMapper(nullptr);
    VunkWorld::TearDown();
  }
  // A fresh world for the next case.
  void Reset() {
    TearDown();
    SetUp();
  }
  // The set-up's teams with their Vunks (made in team order, so that team i's Vunks follow
  // those of the teams before it), the players bound to them, and the team logic built.
  void Build(const std::vector<TeamSpec>& specs, LogicType type = kLogicTypeTurn, uint32_t currentTeam = 3) {
    ClearTeams();
    game->SetLogicType(type);
    game->SetCurrentTeam(currentTeam);
    uint32_t ids[4] = {}, kinds[4] = {};
    for (uint32_t i = 0; i < specs.size(); ++i) {
      TeamData* t = AddTeam(specs[i].vunks, {}, {}, specs[i].allied);
      t->SetControl(specs[i].control);
      t->SetPlayerID(i);
      t->SetVunksHealth(70);
      ids[i] = i;
      kinds[i] = specs[i].control ? 2 : 0;
      for (uint32_t j = 0; j < specs[i].vunks && j < 4; ++j) Make(VunkTest::kSoldier, i, 20.0f + 25.0f * (4 * i + j), floor + 0.5f);
    }
    players->SetUpGamePlayers(static_cast<uint32_t>(specs.size()), ids, kinds);
    teams = MakeTask<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->InitialiseTeams();
  }
  // The teams of the next n turns (-1 when no Vunk could play).
  std::vector<int32_t> Order(uint32_t n) {
    std::vector<int32_t> order;
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t id = teams->NextVunk(true);
      order.push_back(id < 0 ? -1 : static_cast<int32_t>(vunks->GetVunk(static_cast<uint32_t>(id))->GetTeam()));
    }
    return order;
  }
  void KillTeam(uint32_t team) {
    for (uint32_t j = 0; j < teams->GetNumVunks(team); ++j) vunks->GetVunk(teams->GetVunkId(team, j))->m_Health = 0;
  }

  ZelPtr<PlayerMan> players;
  ZelPtr<TeamLogic> teams;
  float floor = 0.0f;
};

TEST_F(TeamsTest, TurnOrdersOfTheGameModes) {
  using O = std::vector<int32_t>;
  const struct Case {
    const char* name;
    std::vector<TeamSpec> specs;
    LogicType type;
    uint32_t currentTeam;
    O order;
  } cases[] = {
      {"four teams from the one after the current", {{}, {}, {}, {}}, kLogicTypeTurn, 3, O{0, 1, 2, 3, 0}},
      {"from the middle", {{}, {}, {}, {}}, kLogicTypeTurn, 1, O{2, 3, 0, 1}},
      // One team of each alliance, then the other of each: the team after the current first.
      {"two alliances", {{1}, {2}, {1}, {2}}, kLogicTypeTurn, 3, O{0, 3, 2, 1, 0}},
      {"an alliance of three", {{1}, {1}, {1}, {}}, kLogicTypeTurn, 3, O{0, 3, 1, 3, 2, 3}},
      {"an alliance of three, from its second", {{1}, {1}, {1}, {}}, kLogicTypeTurn, 0, O{1, 3, 2, 3, 0}},
      {"a group number skipped", {{1}, {3}}, kLogicTypeTurn, 1, O{0, 1, 0, 1}},
      {"challenge: the human, then the computer groups by turns", {{0, 0}, {0, 2}, {0, 3}}, kLogicTypeChallenge, 2,
       O{0, 1, 0, 2, 0, 1}},
      {"firing range: the human every turn", {{0, 0}, {0, 2}}, kLogicTypeFireingRange, 0, O{0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.specs, c.type, c.currentTeam);
    EXPECT_EQ(Order(static_cast<uint32_t>(c.order.size())), c.order);
    EXPECT_EQ(game->GetCurrentTeam(), static_cast<uint32_t>(c.order.back()));
    Reset();
  }
}

TEST_F(TeamsTest, AnEliminatedTeamIsSkippedAndNoTeamGivesMinusOne) {
  Build({{}, {}, {}, {}});
  EXPECT_EQ(Order(2), (std::vector<int32_t>{0, 1}));
  KillTeam(2);
  teams->UpdateTeams();
  EXPECT_EQ(teams->GetTeam(2).state, TeamLogic::kEliminated);
  EXPECT_EQ(Order(4), (std::vector<int32_t>{3, 0, 1, 3}));
  EXPECT_EQ(teams->GetEliminationCount(), 1u);
  EXPECT_EQ(teams->GetEliminationOrder()[0], 2);
  // A team whose Vunks died since the last update has nobody to play.
  KillTeam(0);
  EXPECT_EQ(teams->NextVunk(true), -1);
  for (uint32_t t : {0u, 1u, 3u}) KillTeam(t);
  teams->UpdateTeams();
  EXPECT_EQ(teams->NextVunk(true), -1);
  const uint8_t* out = teams->GetEliminationOrder();
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{2, 0, 1, 3}));
}

TEST_F(TeamsTest, SurvivalKeepsADeadComputerTeamInPlayAndChallengeNeedsAHuman) {
  Build({{0, 0}, {0, 2}}, kLogicTypeSurvival, 1);
  KillTeam(1);
  teams->UpdateTeams();
  EXPECT_EQ(teams->GetTeam(1).state, TeamLogic::kInPlay);
  EXPECT_EQ(Order(4), (std::vector<int32_t>{0, 1, 0, 1}));  // its dead Vunks still play

  Reset();
  Build({{0, 0}, {0, 2}}, kLogicTypeChallenge, 1);
  KillTeam(0);
  teams->UpdateTeams();
  EXPECT_EQ(teams->NextVunk(true), -1);
  EXPECT_EQ(teams->NextVunk(false), -1);
}

TEST_F(TeamsTest, HealthLeaderWinnerAndStartingHealth) {
  Build({{}, {}, {}});
  for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(teams->GetTeamHealth(t), 100u) << t;  // the scheme's HealthPerVunk
  vunks->GetVunk(1)->m_Health = 120;
  vunks->GetVunk(2)->m_Health = 120;
  teams->UpdateTeams();
  EXPECT_EQ(teams->GetLeadingTeam(), 1);  // ties keep the earlier team
  EXPECT_TRUE(teams->IsHealthLeader(1) && teams->IsHealthLeader(2));
  EXPECT_FALSE(teams->IsHealthLeader(0));
  EXPECT_EQ(teams->GetEnemyHealth(0), 240u);
  EXPECT_EQ(teams->GetWinningTeam(), -1);
  EXPECT_EQ(teams->GetLivingGroups(), 3u);
  // Every team's last health lost in one turn: no group lives, the leader stays 0 and the
  // winner is the last team.
  for (uint32_t t = 0; t < 3; ++t) KillTeam(t);
  teams->UpdateTeams();
  EXPECT_EQ(teams->GetLivingGroups(), 0u);
  EXPECT_EQ(teams->GetLeadingTeam(), 0);
  EXPECT_EQ(teams->GetWinningTeam(), 2);
  EXPECT_FALSE(teams->IsHealthLeader(0));

  // A round time of exactly 0 starts every Vunk at 1 health; another mode takes the team's.
  Reset();
  scheme->SetRoundTime(0.0f);
  Build({{}, {}});
  EXPECT_EQ(vunks->GetVunk(0)->GetHealth(), 1);
  Reset();
  Build({{}, {}}, kLogicTypeChallenge);
  EXPECT_EQ(vunks->GetVunk(0)->GetHealth(), 70);
}

TEST_F(TeamsTest, TheSetUpIsRepairedWhereItWouldOverrunTheRecords) {
  // A fourth team in a group of three goes into the lowest empty group.
  Build({{2}, {2}, {2}, {2}});
  EXPECT_EQ(teams->GetGroup(1).memberCount, 3u);
  EXPECT_EQ(teams->GetTeam(3).allianceGroup, 0u);
  EXPECT_EQ(teams->GetGroup(0).memberCount, 1u);
  EXPECT_EQ(teams->GetGroup(0).members[0], 3u);
  EXPECT_EQ(teams->GetNumGroups(), 2u);
  EXPECT_TRUE(teams->HasAlliances());
  EXPECT_FALSE(teams->AreEnemies(vunks->GetVunk(0), vunks->GetVunk(1)));
  EXPECT_TRUE(teams->AreEnemies(vunks->GetVunk(0), vunks->GetVunk(3)));
  EXPECT_FALSE(teams->AreEnemies(nullptr, vunks->GetVunk(3)));
  EXPECT_EQ(teams->FindEnemyVunk(vunks->GetVunk(3)), vunks->GetVunk(0));
  EXPECT_EQ(teams->FindEnemyVunk(nullptr), nullptr);
  // AlliedGroup 7 plays alone; six Vunks are four.
  Reset();
  Build({{7, 0, 6}, {}});
  EXPECT_EQ(teams->GetNumVunks(0), 4u);
  EXPECT_EQ(teams->GetTeam(0).allianceGroup, 0u);
  EXPECT_EQ(teams->GetVunkId(1, 0), 4u);  // after team 0's four
  EXPECT_FALSE(teams->HasAlliances());
}

TEST_F(TeamsTest, EachVunkTakesItsTeamItsNameAndItsTeamsVoice) {
  Build({{0, 0, 2}, {}});
  TeamData* a = DataElement<TeamData>(game->m_Team, 0);
  a->SetsSpeechBank(XString("Pirate"));
  XString* names = a->m_VunkNames.Edit(2);
  names[0] = XString("Ann");  // the second keeps its own name
  DataElement<TeamData>(game->m_Team, 1)->SetsSpeechBank(XString("NoSuchVoice"));
  const XString kept = vunks->GetVunk(1)->m_Name;
  for (uint32_t i = 0; i < 3; ++i) vunks->GetVunk(i)->SetTeam(3);
  teams->InitialiseTeams();
  const struct {
    uint32_t team;
    int32_t voice;
  } expect[] = {{0, 4}, {0, 4}, {1, -1}};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(vunks->GetVunk(i)->GetTeam(), expect[i].team) << i;
    EXPECT_EQ(vunks->GetVunk(i)->GetSpeechBank(), expect[i].voice) << i;
  }
  EXPECT_STREQ(vunks->GetVunk(0)->m_Name.c_str(), "Ann");
  EXPECT_STREQ(vunks->GetVunk(1)->m_Name.c_str(), kept.c_str());
}

TEST_F(TeamsTest, ComputerTeamsAndTheirAmmunition) {
  // The scheme's ammunition, with a challenge's computer team barred from three weapons.
  for (uint32_t w = 0; w < 48; ++w) {
    ZelPtr<WeaponSchemeData> entry = VunkTest::New<WeaponSchemeData>(CLSID_WeaponSchemeData);
    entry->SetAmmo(w == 0 ? 0xFFFFFFFFu : 3);
    ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), entry.Get());
  }
  Build({{0, 0}, {0, 2}}, kLogicTypeChallenge);
  EXPECT_FALSE(teams->IsTeamCPU(0));
  EXPECT_TRUE(teams->IsTeamCPU(1));
  EXPECT_EQ(teams->GetNumLivingCPUVunks(), 1u);
  EXPECT_EQ(teams->GetInitialComputerHealth(), 70u);
  EXPECT_EQ(teams->GetAmmo(0, 0), -1);
  EXPECT_EQ(teams->GetAmmo(0, kWeaponArmageddon), 3);
  EXPECT_EQ(teams->GetAmmo(1, kWeaponArmageddon), 0);
  EXPECT_EQ(teams->GetAmmo(1, kWeaponBunkerBuster), 0);
  EXPECT_EQ(teams->GetAmmo(1, kWeaponSuperSheep), 0);
  EXPECT_EQ(teams->GetAmmo(1, kWeaponGrenade), 3);
}

TEST_F(TeamsTest, AmmunitionStaysWithinItsRange) {
  Build({{}, {}});
  const struct {
    int32_t start;
    bool use;
    int32_t amount, expect;
  } cases[] = {{8, false, 5, 9},  {-1, false, 5, -1}, {3, false, -20, 0}, {0, false, 4, 4},
               {2, true, 0, 1},   {0, true, 0, 0},    {-1, true, 0, -1},  {9, false, 1, 9}};
  for (const auto& c : cases) {
    teams->SetAmmo(1, kWeaponGrenade, c.start);
    if (c.use)
      teams->UseAmmo(1, kWeaponGrenade);
    else
      teams->AddAmmo(1, kWeaponGrenade, c.amount);
    EXPECT_EQ(teams->GetAmmo(1, kWeaponGrenade), c.expect) << c.start << " " << c.use << " " << c.amount;
  }
  // Outside the records nothing is stored.
  teams->SetAmmo(4, 0, 5);
  teams->SetAmmo(0, 48, 5);
  teams->SetNumTurnsTaken(4, 7);
  EXPECT_EQ(teams->GetAmmo(4, 0), 0);
  // A received turn is taken whole or not at all.
  int32_t ammo[2][48];
  for (auto& team : ammo)
    for (int32_t& a : team) a = 2;
  const uint32_t turns[2] = {5, 6};
  ammo[1][47] = 10;
  EXPECT_FALSE(teams->ApplyReceivedTurn(2, ammo, turns));
  EXPECT_EQ(teams->GetAmmo(0, 0), 0);
  EXPECT_EQ(teams->GetNumTurnsTaken(0), 0u);
  ammo[1][47] = -2;
  EXPECT_FALSE(teams->ApplyReceivedTurn(2, ammo, turns));
  EXPECT_FALSE(teams->ApplyReceivedTurn(5, ammo, turns));
  ammo[1][47] = -1;
  EXPECT_TRUE(teams->ApplyReceivedTurn(2, ammo, turns));
  EXPECT_EQ(teams->GetAmmo(0, 0), 2);
  EXPECT_EQ(teams->GetAmmo(1, 47), -1);
  EXPECT_EQ(teams->GetNumTurnsTaken(1), 6u);
}

TEST_F(TeamsTest, NetworkTeamsTakeTheColoursOfTheirPlayersSlots) {
  Build({{}, {}, {}});
  CommonGameData::SetTeamSlotMapper([](uint32_t team) {
    const TeamLogic* t = TeamLogic::GetInstance();
    return t ? t->GetTeamSlot(team) : team;
  });
  TeamLogic::SetNetworkIdHook(&NetworkId);
  const CommonGameData::Colour* table = CommonGameData::GetTeamColourTable();
  const auto same = [](CommonGameData::Colour a, CommonGameData::Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  EXPECT_EQ(teams->GetTeamSlot(1), 1u);  // no network game: the index
  // A network game of three machines, one player each, that this machine hosts.
  NetGameTest::NetGame net({"Ann", "Bob", "Cid"});
  ASSERT_TRUE(net.Open());
  for (uint32_t i = 0; i < 3; ++i) g_TeamPlayers[i] = net.IdOf(net.Name(i));
  tNetPlayer* peers[3] = {net.Player("Ann"), net.Player("Bob"), net.Player("Cid")};
  for (const auto& c : {std::pair<int32_t, uint32_t>{2, 2}, {7, 1}, {-1, 1}}) {
    peers[1]->m_Slot = c.first;
    EXPECT_EQ(teams->GetTeamSlot(1), c.second) << c.first;
    EXPECT_TRUE(same(common.GetTeamColour(1), table[c.second])) << c.first;
  }
}

TEST_F(TeamsTest, TheSnapshotBlockIs1113BytesWithTheFillInItsGaps) {
  Build({{}, {}});
  teams->SetAmmo(1, 5, 7);
  EXPECT_EQ(teams->GetDataSize(), 1113u);
  const std::vector<uint8_t> b = BlockOf(*teams);
  const size_t team1 = 248;
  EXPECT_EQ(U32At(b, 0), 0u);  // team 0's Vunk
  EXPECT_EQ(U32At(b, 4), 0xFAFAFAFAu);  // unused Vunk ids
  EXPECT_EQ(U32At(b, 16), 1u);
  EXPECT_EQ(U32At(b, 20), 0xFFFFFFFFu);  // no Vunk chosen yet
  EXPECT_EQ(U32At(b, team1 + 28), 1u);   // player id
  EXPECT_EQ(U32At(b, team1 + 32), 1u);   // its own group
  EXPECT_EQ(U32At(b, team1 + 36), 100u);
  EXPECT_EQ(U32At(b, team1 + 40), 100u);
  EXPECT_EQ(b[team1 + 48], 0);
  EXPECT_EQ(b[team1 + 50], 0xFA);  // padding
  EXPECT_EQ(b[team1 + 51], 0xFA);
  EXPECT_EQ(U32At(b, team1 + 52 + 5 * 4), 7u);
  EXPECT_EQ(static_cast<int32_t>(U32At(b, team1 + 244)), teams->GetVictoryDance(1));
  for (size_t i = 2 * 248; i < 4 * 248; ++i) ASSERT_EQ(b[i], 0xFA) << i;  // records past the teams
  EXPECT_EQ(U32At(b, 992), 1u);            // group 0 has one member
  EXPECT_EQ(U32At(b, 992 + 8), 0xFAFAFAFAu);  // its unused member slots
  EXPECT_EQ(U32At(b, 1072), 2u);           // two teams
  EXPECT_EQ(U32At(b, 1072 + 16), 2u);      // two groups
  EXPECT_EQ(U32At(b, 1072 + 32), 0xFFFFFFFFu);  // no winner
  EXPECT_EQ(b[1112], 0);
  // Restored, the same bytes.
  teams->SetAmmo(1, 5, 1);
  ASSERT_EQ(teams->RestoreFrom(b.data()), 1113u);
  EXPECT_EQ(BlockOf(*teams), b);
  // Counts and indices that would leave the records are refused.
  const struct {
    size_t at;
    uint32_t value;
  } bad[] = {{1072, 5}, {1072 + 16, 5}, {1072 + 12, 4}, {992, 4}, {992 + 16, 3}, {16, 5}, {32, 4}, {20, 4},
             {1072 + 28, 4}, {1072 + 32, 0xFFFFFFFEu}};
  for (const auto& c : bad) {
    std::vector<uint8_t> broken = b;
    std::memcpy(&broken[c.at], &c.value, 4);
    EXPECT_EQ(teams->RestoreFrom(broken.data()), 0u) << c.at;
    EXPECT_EQ(BlockOf(*teams), b) << c.at;
  }
}

TEST_F(TeamsTest, BeforeItsTeamsAreBuiltNoTeamHasTheTurn) {
  teams = MakeTask<TeamLogic>(CLSID_TeamLogic);  // its groups hold the allocator's fill
  teams->Initialize();
  EXPECT_EQ(teams->GetCurrentTeam(), TeamLogic::kNoTeam);
  EXPECT_EQ(teams->GetCurrentTeamPlayer(), -1);
  EXPECT_EQ(teams->NextVunk(true), -1);
  EXPECT_FALSE(teams->HasAlliances());
  EXPECT_FALSE(teams->IsTeamCPU(0));
}

TEST_F(TeamsTest, APassAndPlayGameClearsTheQuickGameMark) {
  common.SetQuickGameStarted(true);
  Build({{}, {}});
  EXPECT_FALSE(common.GetQuickGameStarted());
  common.SetQuickGameStarted(true);
  Build({{}, {}}, kLogicTypeSurvival);
  EXPECT_TRUE(common.GetQuickGameStarted());
}

}  // namespace
}  // namespace MatchTest
