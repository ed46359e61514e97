// The set-up object's match queries: the per-weapon scheme tables and crate weights, cheats
// in and out of online matches, team and scheme look-ups, the return screen and save
// counters, lock-flag clearing, the match awards and the quick-draw award, the zozodo vavozu
// and whose turn it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "Support/ScriptedAsyncMatch.h"
#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/Zelmo.h"

namespace {

// What the match above the data answers, as each test sets it.
struct FakeMatch {
  bool closed = false;
  uint32_t turns = 0;
  bool isTurnLogic = true;
  uint32_t value = 0;
  std::vector<std::string> commentary;
};
// Every hook reads this one object at the moment it is called, so a test changes an answer by
// setting a field, without installing the hooks again.
FakeMatch g_Match;

void InstallFakeMatch() {
  // Commentary lines and answers left by an earlier test would otherwise carry over into the next
  // one.
  g_Match = FakeMatch();
  // The hooks go in the order closed land, turns of a team, value of a team, commentary. Both team
  // hooks give 0 for every team but 0, so a non-zero team score shows that team 0 was the one
  // asked about.
  CommonGameData::SetMatchQueryHooks({[] { return g_Match.closed; }, [](uint32_t team) { return team == 0 ? g_Match.turns : 0u; },
                                      [](uint32_t team, uint32_t* value) {
                                        // The refusal comes before the write: on false, *value is
                                        // left untouched and the caller has to supply its own
                                        // fallback.
                                        if (!g_Match.isTurnLogic) return false;
                                        *value = team == 0 ? g_Match.value : 0u;
                                        return true;
                                      },
                                      [](const char* key) { g_Match.commentary.emplace_back(key); }});
}

// Makes the match's values through the class factory, as the engine would, and gives back a null
// pointer if that fails; callers assert on the result before they use it.
ZelPtr<MiscLogicData> StartMatchValues() {
  ZelIUnknown* made = ZelCreateInstance(CLSID_MiscLogicData);
  ZelPtr<MiscLogicData> values(made ? static_cast<MiscLogicData*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (values) values->Initialize();  // registers with the set-up object
  return values;
}

// A scheme of 48 weapons with weapon i's ammunition 1 + i % 9, delay i % 4 and crate weight
// 1 + i, made the game's.
ZelPtr<SchemeData> GiveGameScheme(CommonGameData& data) {
  // No ammunition or crate weight set here is zero, so a zero read back from a table can only mean
  // that the query withheld the weapon. Weapon 10, for example, gets ammunition 1 + 10 % 9 = 2,
  // delay 2 and weight 11.
  ZelPtr<SchemeData> scheme = NewData<SchemeData>();
  data.AddDefaultWeaponEntries(scheme.Get());
  for (uint32_t i = 0; i < CommonGameData::kNumWeapons; ++i) {
    // Relies on the call above having added a record for each of the weapons; the loop only edits
    // records and adds none.
    WeaponSchemeData* w = DataElement<WeaponSchemeData>(scheme->m_WeaponData, i);
    w->SetAmmo(1 + i % 9);
    w->SetTurnDelay(i % 4);
    w->SetChanceInCrateWeight(1.0f + static_cast<float>(i));
  }
  data.GetGameData()->SetScheme(scheme.Get());
  return scheme;
}

// The playerMade argument is stored inverted, as the default-team flag.
ZelPtr<TeamData> Team(const char* id, bool playerMade, uint32_t control = 0, const char* name = "") {
  ZelPtr<TeamData> team = NewData<TeamData>();
  team->SetTeamNameId(XString(id));
  team->SetTeamName(XString(name));
  team->SetDefaultTeam(!playerMade);
  team->SetControl(control);
  return team;
}

// Replaces the whole list: everything from index 0 is removed, then the new teams are appended in
// order. The array is addressed by its byte offset within the owner, so it must be a member of
// that same owner.
void SetTeams(XContainer* owner, XMField<XContainer*>& array, const std::vector<ZelPtr<TeamData>>& teams) {
  ZelRemoveMFCtr(owner, DataFieldOffset(owner, &array), 0, array.GetCount());
  for (const ZelPtr<TeamData>& t : teams) ZelAppendMFCtr(owner, DataFieldOffset(owner, &array), t.Get());
}

// Joins the name ids with spaces in list order, so that one string comparison checks count,
// membership and order together.
std::string Ids(const XMField<XContainer*>& teams) {
  std::string ids;
  for (uint32_t i = 0; i < teams.GetCount(); ++i) ids += std::string(i ? " " : "") + DataElement<TeamData>(teams, i)->GetTeamNameId().c_str();
  return ids;
}

class MatchQueriesTest : public DataTest::SaveRootTest {
 protected:
  void SetUp() override {
    DataTest::SaveRootTest::SetUp();
    InstallFakeMatch();
  }
  void TearDown() override {
    // The hooks are static and would outlive the test, so they are taken out here, in the reverse
    // of the set-up order.
    CommonGameData::SetMatchQueryHooks({nullptr, nullptr, nullptr, nullptr});
    DataTest::SaveRootTest::TearDown();
  }
};

TEST_F(MatchQueriesTest, SchemeTablesAndCrateWeights) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  ZelPtr<SchemeData> scheme = GiveGameScheme(data);
  // The highest ammunition in the scheme, so the plain table must show 9 for the same weapon that
  // the challenge table below must show as 0.
  DataElement<WeaponSchemeData>(scheme->m_WeaponData, kWeaponArmageddon)->SetAmmo(9);

  // The queries fill arrays that the caller owns, one element per weapon and indexed by weapon id,
  // so each must have room for kNumWeapons.
  int32_t ammo[CommonGameData::kNumWeapons], challenge[CommonGameData::kNumWeapons];
  uint32_t delays[CommonGameData::kNumWeapons];
  data.GetSchemeAmmo(ammo);
  data.GetComputerChallengeAmmo(challenge);
  data.GetSchemeTurnDelays(delays);
  EXPECT_EQ(ammo[kWeaponArmageddon], 9);
  for (uint32_t i = 0; i < CommonGameData::kNumWeapons; ++i) {
    // The computer challenge table is the scheme's own ammunition with these three weapons set to
    // 0. The delays are not filtered.
    const bool withheld = i == kWeaponBunkerBuster || i == kWeaponSuperSheep || i == kWeaponArmageddon;
    EXPECT_EQ(challenge[i], withheld ? 0 : ammo[i]) << i;
    EXPECT_EQ(delays[i], i % 4) << i;
  }

  struct Case {
    const char* what;
    bool closed;
    uint32_t gameType;
  };
  // The four cases cross the two reasons for a zero weight, so each rule is checked alone and then
  // both at once.
  for (const Case c : {Case{"open", false, 0}, Case{"closed", true, 0}, Case{"no donkey", false, 1},
                       Case{"closed, no donkey", true, 1}}) {
    // The two conditions reach the query by different ways: closed land through the match hook,
    // the game type through the scheme.
    g_Match.closed = c.closed;
    scheme->SetGameType(c.gameType);
    float weights[CommonGameData::kNumWeapons];
    data.GetCrateWeights(weights);
    for (uint32_t i = 0; i < CommonGameData::kNumWeapons; ++i) {
      // On closed land a weapon without the cavern flag loses its weight altogether; on open land
      // the flag plays no part.
      const bool roofless = c.closed && !WeaponHasContextFlag(static_cast<int32_t>(i), kWeaponContextCavern);
      const bool donkey = c.gameType == 1 && i == kWeaponConcreteDonkey;
      // A weapon is either left at its scheme weight or cut to exactly 0. Weapon 3 keeps 4.0
      // wherever neither rule applies to it.
      EXPECT_FLOAT_EQ(weights[i], roofless || donkey ? 0.0f : 1.0f + static_cast<float>(i)) << c.what << " " << i;
    }
  }
  // Both kinds of land matter: the closed one leaves some weapons and takes others.
  EXPECT_TRUE(WeaponHasContextFlag(kWeaponGrenade, kWeaponContextCavern));
  EXPECT_FALSE(WeaponHasContextFlag(kWeaponAirStrike, kWeaponContextCavern));

  // A scheme without weapon records gives zeros, as does a game without a scheme.
  data.GetGameData()->SetScheme(nullptr);
  float weights[CommonGameData::kNumWeapons];
  data.GetCrateWeights(weights);
  // The array still holds 1 + 3 % 9 = 4 for weapon 3 from the first query, so the zero expected
  // below proves that the table is written even when there is no scheme.
  data.GetSchemeAmmo(ammo);
  EXPECT_FLOAT_EQ(weights[3], 0.0f);
  EXPECT_EQ(ammo[3], 0);
  });
}

// Two questions are kept apart here: IsCheatBitSet tells what is stored, IsCheatEnabled whether
// the cheat counts right now. An online match changes only the second answer, and it also blocks
// changes to what is stored.
TEST_F(MatchQueriesTest, CheatsAreOffInEveryOnlineMatch) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  // Cheat numbers wrap at 32, so 35 names the same bit as 3, both when toggling and when asking.
  data.EnableCheat(3);
  data.ToggleCheat(35);  // bit 3 again: off
  EXPECT_FALSE(data.IsCheatBitSet(3));
  data.ToggleCheat(3);
  EXPECT_TRUE(data.IsCheatEnabled(3));
  EXPECT_TRUE(data.IsCheatEnabled(35));

  {
    // A network game runs, as the network layer answers the data layer's query.
    CommonGameData::SetNetworkGameQuery([] { return true; });
    EXPECT_FALSE(data.IsCheatEnabled(3));
    EXPECT_TRUE(data.IsCheatBitSet(3));
    data.EnableCheat(5);  // refused
    EXPECT_FALSE(data.IsCheatBitSet(5));
    // The query is static, so it is cleared before the next block; otherwise the asynchronous
    // match would not be tested on its own.
    CommonGameData::SetNetworkGameQuery(nullptr);
  }
  {
    VunksTest::ScriptedAsyncMatch helper;
    helper.SetMatchRunning(true);
    EXPECT_FALSE(data.IsCheatEnabled(3));
    EXPECT_TRUE(data.IsCheatBitSet(3));
    data.ToggleCheat(5);  // refused
    EXPECT_FALSE(data.IsCheatBitSet(5));
    helper.SetMatchRunning(false);
    // The bit was never cleared, so the cheat counts again as soon as the match ends, with no need
    // to switch it on again.
    EXPECT_TRUE(data.IsCheatEnabled(3));
  }
  });
}

TEST_F(MatchQueriesTest, QuickDrawAward) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  ZelPtr<MiscLogicData> values = StartMatchValues();
  ASSERT_TRUE(values);
  // Nothing here hands the values over explicitly; Initialize has made them the ones that the
  // set-up object uses.
  ASSERT_EQ(data.GetMiscLogicData(), values.Get());

  // Points of one turn by its length.
  struct Case {
    uint32_t ms;
    int32_t points;
    bool fast;
  };
  // Each step is tested on both sides of its bound, and the bound itself belongs to the slower
  // step: 4999 ms earns 100 points, 5000 ms earns 80. Only turns under 5000 ms count as fast, and
  // the largest length still earns 5.
  for (const Case c : {Case{0, 100, true}, Case{4999, 100, true}, Case{5000, 80, false}, Case{9999, 80, false},
                       Case{10000, 60, false}, Case{14999, 60, false}, Case{15000, 40, false}, Case{20000, 25, false},
                       Case{24999, 25, false}, Case{25000, 15, false}, Case{29999, 15, false}, Case{30000, 5, false},
                       Case{0xFFFFFFFFu, 5, false}}) {
    // Points and the fast-turn count add up from call to call, so each case starts from fresh
    // values.
    values->Initialize();
    values->m_TurnTime = c.ms;
    data.UpdateQuickDrawAward();
    EXPECT_EQ(values->m_QuickDrawPoints, c.points) << c.ms;
    EXPECT_EQ(values->m_FastTurnCount, c.fast ? 1u : 0u) << c.ms;
  }

  // Ten fast turns win the award once, with one commentary line; the eleventh only scores.
  values->Initialize();
  g_Match.commentary.clear();
  for (uint32_t turn = 1; turn <= 10; ++turn) {
    values->m_TurnTime = 4000;
    data.UpdateQuickDrawAward();
    // The flag must stay 0 for nine turns and change on exactly the tenth.
    EXPECT_EQ(values->m_AwardFlags[MiscLogicData::kAwardQuickDraw], turn == 10 ? 1 : 0) << turn;
  }
  EXPECT_EQ(g_Match.commentary, std::vector<std::string>{"FEText.Comm.QuickDraw"});
  // The turn time is still 4000, so this is the eleventh fast turn: 11 * 100 = 1100 points, while
  // the commentary stays at one line.
  data.UpdateQuickDrawAward();
  EXPECT_EQ(values->m_QuickDrawPoints, 1100);
  EXPECT_EQ(g_Match.commentary.size(), 1u);
  EXPECT_EQ(data.GetAwardValue(MiscLogicData::kAwardQuickDraw), 250u);

  // Without the match's values there is nothing to score.
  values->CleanUp();
  // With the pointer cleared, the update has to return without touching anything, and the value of
  // an award reads as 0.
  data.SetMiscLogicData(nullptr);
  data.UpdateQuickDrawAward();
  EXPECT_EQ(data.GetAwardValue(MiscLogicData::kAwardQuickDraw), 0u);
  });
}

TEST_F(MatchQueriesTest, MatchAwardScore) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  ZelPtr<MiscLogicData> values = StartMatchValues();
  ASSERT_TRUE(values);
  // The team's part of the score is its turns times its value, 6 * 7 = 42; different factors make
  // a mix-up with the other numbers easy to spot.
  g_Match.turns = 6;
  g_Match.value = 7;
  values->m_QuickDrawPoints = 180;
  values->m_CrateCount = 3;
  values->m_AwardFlags[0] = 1;                                    // double kill, 50
  values->m_AwardFlags[MiscLogicData::kAwardSurvivalCrate] = 1;   // 20 a crate
  values->m_AwardFlags[10] = 1;                                   // 30 kill streak, 500
  // This award is worth 20 for each crate rather than a fixed sum, so three crates make 60.
  EXPECT_EQ(data.GetAwardValue(MiscLogicData::kAwardSurvivalCrate), 60u);
  EXPECT_EQ(data.GetAwardValue(1), 0u);   // not won
  EXPECT_EQ(data.GetAwardValue(13), 0u);  // no such award
  // With true the won awards are added: 42 + 50 + 60 + 500 + 180 = 832. With false only the team's
  // part and the quick-draw points remain, 42 + 180 = 222.
  EXPECT_EQ(data.GetMatchAwardScore(true), 6 * 7 + 50 + 60 + 500 + 180);
  EXPECT_EQ(data.GetMatchAwardScore(false), 6 * 7 + 180);
  // A turn logic that is not the ordinary match's gives no team value.
  g_Match.isTurnLogic = false;
  // When the value hook refuses, the product drops out and only the 180 quick-draw points are
  // left.
  EXPECT_EQ(data.GetMatchAwardScore(false), 180);

  EXPECT_STREQ(CommonGameData::GetAwardTextKey(0), "FEText.DoubleKill");
  EXPECT_STREQ(CommonGameData::GetAwardTextKey(12), "FEText.QuickDraw");
  // Ids run from 0 to 12; the first one past the end gives an empty key, not a null pointer.
  EXPECT_STREQ(CommonGameData::GetAwardTextKey(13), "");
  std::vector<std::string> keys;
  CommonGameData::CollectTextKeys(keys);
  // Looks for one key of each kind without fixing the order in which the keys are collected.
  for (const char* key : {"FEText.PunchersChance", "FEText.10KillStreak", "FEText.Comm.QuickDraw"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  });
}

TEST_F(MatchQueriesTest, TeamAndSchemeLookUps) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  SaveGameData* save = data.ReadSaveGameData();
  GameData* game = data.GetGameData();
  SetTeams(save, save->m_Team, {Team("Team.Name.0", false), Team("Mine", true, 1), Team("Yours", true)});
  EXPECT_EQ(data.GetSaveTeamIndexByNameId("Yours"), 2u);
  // A missing team gives 0xFFFFFFFF, unlike the scheme look-up further down, which gives 0.
  EXPECT_EQ(data.GetSaveTeamIndexByNameId("Nobody"), 0xFFFFFFFFu);
  EXPECT_FALSE(data.FindSaveTeamByNameId("Nobody"));
  EXPECT_EQ(data.FindSaveTeamByNameId("Mine").Get(), save->m_Team[1]);
  EXPECT_TRUE(data.HasPlayerMadeTeam());
  EXPECT_TRUE(data.HasHumanPlayerMadeTeam());
  save->SetCurrentTeamIndex(2);
  EXPECT_EQ(data.GetCurrentSaveTeam().Get(), save->m_Team[2]);

  // The save keeps a copy of the team handed in; the game takes the team itself.
  ZelPtr<TeamData> edited = Team("Mine", true, 0, "Edited");
  data.ReplaceSaveTeam(edited.Get());
  TeamData* kept = DataElement<TeamData>(save->m_Team, 1);
  EXPECT_NE(kept, edited.Get());
  EXPECT_STREQ(kept->GetTeamName().c_str(), "Edited");
  // An id the save does not hold changes nothing; the team is not appended.
  data.ReplaceSaveTeam(Team("Nobody", true).Get());
  EXPECT_EQ(Ids(save->m_Team), "Team.Name.0 Mine Yours");

  SetTeams(game, game->m_Team, {Team("A", false, 0, "Alpha"), Team("B", false, 0, "Bravo"), Team("C", false, 0, "Charlie")});
  ZelPtr<TeamData> newcomer = Team("N", true, 0, "Newcomer");
  // Here the entry to replace is given as an object, so the newcomer may have an id that differs
  // from the old team's.
  data.ReplaceGameTeam(newcomer.Get(), DataElement<TeamData>(game->m_Team, 1));
  EXPECT_EQ(game->m_Team[1], newcomer.Get());
  EXPECT_STREQ(data.GetTeamName(1).c_str(), "Newcomer");
  EXPECT_STREQ(data.GetTeamNameId(1).c_str(), "N");
  // Removal closes the gap: "C" moves from index 2 to index 1, which the checks below depend on.
  data.RemoveGameTeamByNameId("A");
  EXPECT_EQ(Ids(game->m_Team), "N C");
  data.RemoveGameTeamByNameId("Nobody");
  game->SetCurrentTeam(1);
  EXPECT_STREQ(data.GetCurrentGameTeam()->GetTeamNameId().c_str(), "C");
  // An index past the last team is stored as given; the look-up answers with a null pointer.
  game->SetCurrentTeam(7);
  EXPECT_FALSE(data.GetCurrentGameTeam());
  EXPECT_STREQ(data.GetTeamName(9).c_str(), "");

  // An asynchronous match names its two players as stored; an empty name leaves the team's.
  {
    VunksTest::ScriptedAsyncMatch helper;
    helper.SetMatchRunning(true);
    helper.SetPlayerName(0, "Rival99");
    EXPECT_STREQ(data.GetTeamName(0).c_str(), "Rival99");  // no text has that key
    EXPECT_STREQ(data.GetTeamName(1).c_str(), "Charlie");  // no name stored for player 1
    helper.SetPlayerName(1, "Ally");
    EXPECT_STREQ(data.GetTeamName(1).c_str(), "Ally");
    EXPECT_STREQ(data.GetTeamName(2).c_str(), "");  // a third team has no player name, and no team
    helper.SetMatchRunning(false);
    EXPECT_STREQ(data.GetTeamName(0).c_str(), "Newcomer");
  }
  // The data classes see the match through its interface: a received name that fills its field
  // without a terminator is read up to the field's end and no further.
  {
    struct ReceivedMatch final : IAsyncMatch {
      // Zero-filled, so both names begin as empty strings; player 0's stays that way and has to
      // fall back to the team's own name.
      AsyncTeamBlock blocks[2] = {};
      void Initialise() override {}
      void CleanUp() override {}
      void RefreshGames() override {}
      void SetSentBlobSize(uint32_t) override {}
      bool IsInAsyncMatch() const override { return true; }
      const AsyncTeamBlock* GetTeamBlock(uint32_t team) const override { return team < 2 ? &blocks[team] : nullptr; }
    };
    EXPECT_FALSE(IsAsyncMatchRunning());
    auto match = std::make_unique<ReceivedMatch>();
    std::memset(match->blocks[1].teamName, 'N', sizeof match->blocks[1].teamName);
    // The neighbouring field gets a different letter, so a name read that strayed into it would
    // show an X among the N's.
    std::memset(match->blocks[1].teamNameId, 'X', sizeof match->blocks[1].teamNameId);
    IAsyncMatch::SetInstance(match.get());
    EXPECT_TRUE(IsAsyncMatchRunning());
    // The name fills all 32 characters, and the result must have exactly that length.
    EXPECT_EQ(std::string(data.GetTeamName(1).c_str()), std::string(32, 'N'));
    EXPECT_STREQ(data.GetTeamName(0).c_str(), "Newcomer");  // an empty received name
    // No call takes the instance back; destroying the match must unregister it, or the data
    // classes would keep a dangling pointer.
    match.reset();
    EXPECT_EQ(IAsyncMatch::GetInstance(), nullptr);
    EXPECT_FALSE(IsAsyncMatchRunning());
  }

  // The player's own teams and schemes go; the current choices fall back to the first.
  data.RemovePlayerMadeTeams();
  EXPECT_EQ(Ids(save->m_Team), "Team.Name.0");
  // The current index was 2, an entry that has just been removed, so it had to be reset.
  EXPECT_EQ(save->GetCurrentTeamIndex(), 0u);
  EXPECT_FALSE(data.HasPlayerMadeTeam());
  const uint32_t builtIn = save->m_Scheme.GetCount();
  // Index 2 is looked up by name below, so at least three schemes must exist.
  ASSERT_GT(builtIn, 2u);
  const uint32_t copy = data.AddSchemeCopy("My Style", 0);
  EXPECT_EQ(data.FindSaveSchemeIndexByName("My Style"), copy);
  EXPECT_EQ(data.FindSaveSchemeIndexByName(DataElement<SchemeData>(save->m_Scheme, 2)->GetSchemeName()->GetName().c_str()),
            2u);
  // An unknown name gives 0, which is also the index of the first scheme; the index alone does not
  // tell the two apart.
  EXPECT_EQ(data.FindSaveSchemeIndexByName("No Such Style"), 0u);
  // Makes the scheme about to be removed the current one, so that the fallback to index 0 is
  // really exercised.
  save->SetCurrentSchemeIndex(copy);
  data.RemovePlayerMadeSchemes();
  EXPECT_EQ(save->m_Scheme.GetCount(), builtIn);
  EXPECT_EQ(save->GetCurrentSchemeIndex(), 0u);
  EXPECT_EQ(data.FindSaveSchemeIndexByName("My Style"), 0u);
  });
}

TEST_F(MatchQueriesTest, ReturnScreenCountersAndLockFlags) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  data.SetUIReturnScreen(kWarZone);
  // The feedback screen has a value of its own: it takes the UI's return screen only through this
  // copy, and can then be set to the main menu separately.
  data.CopyReturnScreenToFeedback();
  EXPECT_EQ(data.GetFeedbackReturnScreen(), static_cast<uint32_t>(kWarZone));
  data.SetFeedbackReturnToMainMenu();
  EXPECT_EQ(data.GetFeedbackReturnScreen(), static_cast<uint32_t>(kMainMenu));

  data.ReadSaveGameData()->SetnChallengesCompleted(4);
  data.SetUnlockToDo(3);
  EXPECT_EQ(data.GetChallengesCompletedCount(), 4u);
  EXPECT_EQ(data.GetUnlockToDo(), 3u);
  testing::internal::CaptureStdout();
  CommonGameData::PrintChallengesCompleted(4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Challenges Completed = 4\n");

  SaveGameData* save = data.ReadSaveGameData();
  // Flag ids run through three 32-bit words: id / 32 picks the word, id % 32 the bit. So 31 is the
  // top bit of the first word, 32 the lowest of the second and 95 the top bit of the third.
  save->SetnLockFlags1(0xFFFFFFFFu);
  save->SetnLockFlags2(0);
  save->SetnLockFlags3(0x80000000u);
  // The result tells whether the flag was set before the call, so clearing 95 a second time gives
  // false.
  EXPECT_TRUE(data.ClearLockFlag(31));
  EXPECT_FALSE(data.ClearLockFlag(32));
  EXPECT_TRUE(data.ClearLockFlag(95));
  EXPECT_FALSE(data.ClearLockFlag(95));
  EXPECT_EQ(save->GetnLockFlags1(), 0x7FFFFFFFu);
  EXPECT_EQ(save->GetnLockFlags2(), 0u);
  EXPECT_EQ(save->GetnLockFlags3(), 0u);
  // 96 = 3 * 32 is the first id past the three words and is refused.
  EXPECT_FALSE(data.ClearLockFlag(96));
  });
}

TEST_F(MatchQueriesTest, GoldenDonkeyAndLocalTurn) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  for (const LogicType type : {kLogicTypeTurn, kLogicTypeTutorial, kLogicTypeChallenge, kLogicTypeFireingRange,
                               kLogicTypeSurvival, kLogicTypeWarZone}) {
    data.GetGameData()->SetLogicType(type);
    // Of the six types listed, only the challenge and the war zone offer it; the loop also checks
    // that the other four do not.
    EXPECT_EQ(data.IsGoldenDonkeyAvailable(), type == kLogicTypeChallenge || type == kLogicTypeWarZone) << type;
  }
  data.SetGameData(nullptr);
  EXPECT_FALSE(data.IsGoldenDonkeyAvailable());

  EXPECT_TRUE(CommonGameData::IsLocalTurn());
  VunksTest::ScriptedAsyncMatch helper;
  // Set while no match is running, to show that the stored turn is ignored until one is.
  helper.SetLocalTeamTurn(false);
  EXPECT_TRUE(CommonGameData::IsLocalTurn());  // no match running: every turn is local
  helper.SetMatchRunning(true);
  EXPECT_FALSE(CommonGameData::IsLocalTurn());
  helper.SetLocalTeamTurn(true);
  EXPECT_TRUE(CommonGameData::IsLocalTurn());
  });
}

}  // namespace
