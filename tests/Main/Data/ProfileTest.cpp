// The player's profile: loading and bringing old saves up to date, the progress summary and
// rank titles, currencies, deck counts, countries and the golf-hat flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardPackFixture.h"
#include "DataGraphs.h"
#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XRandom.h"

using namespace DataTest;

namespace {

// The classes are registered in the test process, before InFreshProcess starts the child that runs
// a test body, so the bodies count on inheriting that registration. The base SetUp runs first.
class ProfileTest : public SaveRootTest {
 protected:
  void SetUp() override {
    SaveRootTest::SetUp();
    SaveData::RegisterContainerClasses();
  }
};

// Collects each reported balance in call order as (currency, new balance). The observer is a free
// function without a context argument, so the list has to live at namespace scope and a test
// clears it before use.
std::vector<std::pair<uint32_t, uint32_t>> g_Balances;
void RecordBalance(uint32_t currency, uint32_t balance) { g_Balances.emplace_back(currency, balance); }

// Fields of a save read back from "savegame" into a fresh graph.
ZelPtr<SaveGameData> ReadBack() {
  // The result of LoadGame is not passed on, so a caller notices a failed load only through the
  // field values, which then need not match what was saved.
  ZelPtr<SaveGameData> fresh = MakeSave();
  SaveData::LoadGame(fresh.Get());
  return fresh;
}

// The save is first written with arrays shorter than the current sizes, then loaded through
// CommonGameData. The checks look at the live object and at the file separately, because the
// upgrade has to reach both.
TEST_F(ProfileTest, AnOldSaveIsBroughtUpToDateAndWrittenAgain) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    SaveGameData* save = data.ReadSaveGameData();
    // The last entry of the 40 is marked, so the check after loading can tell an array that was
    // extended from one that was recreated with zeros.
    save->m_PlayersDeck.Edit(40)[39] = 7;
    save->m_CoinCrateCollected.Edit(20)[19] = 1;
    save->GetCurrentTrophyData()->m_ChallengeTimes.Edit(10);
    save->GetCurrentTrophyData()->m_WarZoneTimes.Edit(5);
    SaveData::SaveGame(save);
    // Guards the premise: if the file did not really hold 40 entries, the later growth to 47 would
    // prove nothing.
    ASSERT_EQ(ReadBack()->m_PlayersDeck.GetCount(), 40u);

    // Reading the save object and writing it to disk do not count as loading; the flag changes
    // only with LoadSavedGame below. It is queried without an object, so it is state of the whole
    // process.
    EXPECT_FALSE(CommonGameData::IsSaveLoaded());
    data.LoadSavedGame(false);
    EXPECT_TRUE(CommonGameData::IsSaveLoaded());
    // The same pointer is used before and after the load, so loading has to fill the existing
    // object rather than put another in its place.
    ASSERT_EQ(save->m_PlayersDeck.GetCount(), 47u);
    EXPECT_EQ(save->m_PlayersDeck[39], 7u);
    for (uint32_t i = 40; i < 47; ++i) EXPECT_EQ(save->m_PlayersDeck[i], 0u) << i;
    ASSERT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
    EXPECT_EQ(save->m_CoinCrateCollected[19], 1u);
    EXPECT_EQ(save->m_CoinCrateCollected[35], 0u);
    // Two different short lengths, 10 and 5, both end at 33, so the result depends on the required
    // size and not on a fixed number of added entries.
    EXPECT_EQ(save->GetCurrentTrophyData()->m_ChallengeTimes.GetCount(), 33u);
    EXPECT_EQ(save->GetCurrentTrophyData()->m_WarZoneTimes.GetCount(), 33u);

    // Written again: the file holds the extended arrays.
    ZelPtr<SaveGameData> disk = ReadBack();
    EXPECT_EQ(disk->m_PlayersDeck.GetCount(), 47u);
    EXPECT_EQ(disk->m_CoinCrateCollected.GetCount(), 36u);
    EXPECT_EQ(disk->GetCurrentTrophyData()->m_ChallengeTimes.GetCount(), 33u);
    EXPECT_EQ(disk->GetCurrentTrophyData()->m_WarZoneTimes.GetCount(), 33u);

    // A longer coin-crate array is cut to 36.
    save->m_CoinCrateCollected.Edit(40);
    SaveData::SaveGame(save);
    data.LoadSavedGame(false);
    EXPECT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
  });
}

// Covers the two ways of having no usable file. Both end with the live save written to disk, but
// only unreadable content is first set aside under the ".bad" name.
TEST_F(ProfileTest, AMissingSaveIsCreatedAndACorruptOneKeptBeforeTheDefaults) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    const std::string file = Path("savegame");
    std::filesystem::remove(file);
    // The 77 exists only in memory at this point. Finding it in the file afterwards shows that the
    // live values are written, not freshly constructed ones.
    data.ReadSaveGameData()->SetCoins(77);
    data.LoadSavedGame(false);
    EXPECT_TRUE(SaveFileSystem::FileExists(file));
    EXPECT_FALSE(SaveFileSystem::FileExists(file + ".bad"));
    EXPECT_EQ(ReadBack()->GetCoins(), 77u);

    // The explicit length is 4 escaped bytes plus the 7 letters of "garbage". The last escape ends
    // at its two digits because 'g' is not a hexadecimal digit.
    const std::string corrupt("\x07\x40\x23\x01garbage", 11);
    WriteText(file, corrupt);
    // The capture has to exist before the load, since the message naming the ".bad" file is logged
    // during that call.
    LogCapture log;
    data.LoadSavedGame(false);
    EXPECT_EQ(ReadText(file + ".bad"), corrupt);
    EXPECT_EQ(ReadBack()->GetCoins(), 77u);  // the defaults (the live save) replace it
    EXPECT_NE(log.Text().find("savegame.bad"), std::string::npos);
  });
}

TEST(ProfileRanks, TitlesFollowTheScoreThresholds) {
  // A win counts 2 and a draw 1. So {109, 1} and {0, 219} both score 219 and share a title, while
  // {110, 0} scores 220 and reaches the next one. Scores far above that keep the top title.
  const struct {
    uint32_t won, drawn;
    const char* key;
  } cases[] = {{0, 0, "Rank.AbsoluteBeginner"}, {0, 1, "Rank.Beginner"},      {2, 1, "Rank.FledglingVunker"},
               {109, 1, "Rank.HalvexCream"},    {110, 0, "Rank.HalvexElite"}, {0, 219, "Rank.HalvexCream"},
               {5000, 0, "Rank.HalvexElite"}};
  for (const auto& c : cases) EXPECT_STREQ(CommonGameData::GetRankTitleKey(c.won, c.drawn), c.key) << c.won;
}

TEST_F(ProfileTest, TheSummaryNamesTheBestTeam) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    SaveGameData* save = data.ReadSaveGameData();
    // No wins: the best name stays "Halvex" with no title.
    EXPECT_EQ(std::string(data.BuildProgressSummaryText().c_str()),
              "FEText.ChalWon\nFEText.GamesWon\nFEText.BestTeam");

    auto setTeam = [&](uint32_t i, const char* name, uint32_t won, uint32_t drawn, uint32_t control,
                       uint32_t challenge) {
      TeamData* team = DataElement<TeamData>(save->m_Team, i);
      team->SetTeamName(XString(name));
      ZelPtr<RankData> rank = Make<RankData>();
      rank->SetGamesWon(won);
      rank->SetGamesDrawn(drawn);
      team->SetDeathMatchRank(rank.Get());
      team->SetControl(control);
      team->SetCurrentChallenge(challenge);
    };
    // Equal wins: the later team (score 10) replaces the earlier (score 6) only when it is
    // the user's.
    setTeam(0, "First", 3, 0, kUser, 8);
    setTeam(1, "Second", 3, 4, kUser + 1, 2);
    EXPECT_EQ(std::string(data.BuildProgressSummaryText().c_str()),
              "FEText.ChalWon\nFEText.GamesWon\nFEText.BestTeam (Rank.FledglingVunker)");
    // Only the control value differs from the previous call for this team. The score stays 3 * 2 +
    // 4 = 10, so the new title comes from the team now being the user's.
    setTeam(1, "Second", 3, 4, kUser, 2);
    EXPECT_EQ(std::string(data.BuildProgressSummaryText().c_str()),
              "FEText.ChalWon\nFEText.GamesWon\nFEText.BestTeam (Rank.Inexperienced)");
    // Building the summary writes the save.
    data.BuildProgressSummary(false);
    EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
  });
}

TEST_F(ProfileTest, CoinsAndPremiumReportChangesAndSaturate) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    g_Balances.clear();
    Analytics::SetBalanceObserver(&RecordBalance);
    SaveGameData* save = data.ReadSaveGameData();
    // Writing to the save object directly bypasses the reporting: no balance is observed and the
    // change time stays at -1, the value for a currency that has not changed yet.
    save->SetCoins(9);
    EXPECT_EQ(data.GetCurrencyChangeTime(0), -1);
    // Spending more than the balance is refused as a whole. Nothing is deducted, reported or
    // timed, so 9 coins remain 9.
    data.SpendCoins(10);
    EXPECT_EQ(data.GetCoins(), 9u);
    EXPECT_TRUE(g_Balances.empty());
    EXPECT_EQ(data.GetCurrencyChangeTime(0), -1);
    EXPECT_TRUE(data.CanAffordCoins(9));
    data.SpendCoins(9);
    EXPECT_EQ(data.GetCoins(), 0u);
    ASSERT_EQ(g_Balances.size(), 1u);
    // The second number is the balance after the change, not the amount spent.
    EXPECT_EQ(g_Balances[0], std::make_pair(0u, 0u));
    EXPECT_NE(data.GetCurrencyChangeTime(0), -1);

    // 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits, turning a huge balance into 16 coins; the
    // sum has to stop at the maximum instead.
    save->SetCoins(0xFFFFFFF0u);
    data.AddCoins(0x20);
    EXPECT_EQ(data.GetCoins(), 0xFFFFFFFFu);
    // With both flags true the 5 is not applied; with both false it replaces the balance, even
    // downwards. The two calls change both flags together, so they do not show which one decides.
    data.SetCoinsFromServer(true, 5, true);
    EXPECT_EQ(data.GetCoins(), 0xFFFFFFFFu);
    data.SetCoinsFromServer(false, 5, false);
    EXPECT_EQ(data.GetCurrencyBalance(0), 5u);

    EXPECT_EQ(data.GetCurrencyChangeTime(1), -1);
    // The second addition would wrap 0xFFFFFFFE + 5 to 3. Premium follows the same clamping rule
    // as coins and reports under currency 1.
    data.AddPremium(0xFFFFFFFEu);
    data.AddPremium(5);
    EXPECT_EQ(data.GetPremiumCurrency(), 0xFFFFFFFFu);
    EXPECT_EQ(g_Balances.back(), std::make_pair(1u, 0xFFFFFFFFu));
    data.SpendPremium(0xFFFFFFFFu);
    EXPECT_EQ(data.GetCurrencyBalance(1), 0u);
    EXPECT_FALSE(data.CanAffordPremium(1));
    // Remembered so that the refused spend on an empty balance can be shown to add no report.
    const size_t reports = g_Balances.size();
    data.SpendPremium(1);
    EXPECT_EQ(g_Balances.size(), reports);
    EXPECT_NE(data.GetCurrencyChangeTime(1), -1);
    // A currency number other than 0 and 1 reads as an empty balance.
    EXPECT_EQ(data.GetCurrencyBalance(2), 0u);
    Analytics::SetBalanceObserver(nullptr);
  });
}

TEST_F(ProfileTest, DeckCountsAndTheirLimits) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    EXPECT_EQ(data.GetDeckCardCount(3), 0u);
    EXPECT_EQ(data.UseDeckCard(3), 0u);  // no save yet
    data.Initialize();
    SaveGameData* save = data.ReadSaveGameData();
    // The deck is deliberately left at 10 entries, so reading card 20 has to cope with an index
    // that is valid for the game but not for this array.
    save->m_PlayersDeck.Edit(10)[3] = 2;
    EXPECT_EQ(data.GetDeckCardCount(3), 2u);
    EXPECT_EQ(data.GetDeckCardCount(20), 0u);  // beyond the short array
    // The return value is the number of copies left, here 2 - 1 = 1. After this use the deck is
    // found at its full 47 entries.
    EXPECT_EQ(data.UseDeckCard(3), 1u);
    EXPECT_EQ(save->m_PlayersDeck.GetCount(), 47u);
    EXPECT_EQ(data.UseDeckCard(3), 0u);
    // Using a card that has run out leaves 0. The entries are unsigned 16-bit numbers, so an
    // unchecked decrement would give 65535 copies.
    EXPECT_EQ(data.UseDeckCard(3), 0u);
    EXPECT_EQ(data.GetDeckCardCount(3), 0u);
    // Valid cards are 0 to 46, so 47 is the first index past the deck.
    EXPECT_EQ(data.UseDeckCard(47), 0u);
  });
}

// A card pack's copies go into the deck: exactly what opening the pack gives, each count
// saturating at the deck's limit; an unknown pack, a name in the wrong case, a row past the end
// or no pack definitions at all add nothing.
TEST_F(ProfileTest, CardPacksAddTheirCopiesToTheDeck) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    SaveGameData* save = data.ReadSaveGameData();
    uint16_t* deck = save->m_PlayersDeck.Edit(47);
    for (uint32_t i = 0; i < 47; ++i) deck[i] = 0;
    // One below the 16-bit maximum, so two or more copies from the packs have to be clamped
    // instead of wrapping to a small count.
    deck[kCardFastWalk] = 65534;
    const auto counts = [&] {
      std::vector<uint32_t> out;
      for (uint32_t i = 0; i < 47; ++i) out.push_back(data.GetDeckCardCount(i));
      return out;
    };
    const std::vector<uint32_t> start = counts();
    // The u suffix selects the overload taking an index; a plain 0 could also be read as a null
    // pointer.
    data.AddCardPackToDeck(0u);  // no pack definitions
    data.AddCardPackToDeck("Starter");
    EXPECT_EQ(counts(), start);

    // Pack definitions are available from here on. Constructing this earlier would defeat the two
    // calls above, which need to run without definitions.
    CardPackFile file(ReadCardPackFixture("Deck.txt"));
    ASSERT_EQ(file.Packs().GetNumPacks(), 2u);
    for (uint32_t seed : {1u, 2u, 3u}) {
      std::vector<ePlayingCard> cards;
      std::vector<uint32_t> copies;
      // Opening a pack draws random numbers. The same seed is set again before the deck call, so
      // both openings yield the same cards, and no other draw may come between seeding and
      // opening.
      ZelLocalRandSeed(seed);
      file.Packs().OpenPack(0, cards, copies);
      std::vector<uint32_t> expected = counts();
      // The sum is formed in 32 bits and clamped for each card: 65534 + 3 gives 65537, stored as
      // 65535. A card listed twice is therefore clamped at each step.
      for (size_t i = 0; i < cards.size(); ++i) expected[cards[i]] = std::min(expected[cards[i]] + copies[i], 65535u);
      ZelLocalRandSeed(seed);
      // One of the three rounds goes by name, which shows that "Starter" and index 0 lead to the
      // same pack.
      if (seed == 2)
        data.AddCardPackToDeck("Starter");
      else
        data.AddCardPackToDeck(0u);
      EXPECT_EQ(counts(), expected) << seed;
    }
    EXPECT_EQ(data.GetDeckCardCount(kCardFastWalk), 65535u);
    const std::vector<uint32_t> before = counts();
    data.AddCardPackToDeck("starter");  // names compare exactly
    data.AddCardPackToDeck("NoSuchPack");
    data.AddCardPackToDeck(2u);  // past the end
    data.AddCardPackToDeck(nullptr);
    EXPECT_EQ(counts(), before);
    data.AddCardPackToDeck("CardPackGold");
    EXPECT_EQ(data.GetDeckCardCount(kCardGaleForce), before[kCardGaleForce] + 1);
  });
}

TEST(ProfileCountries, FlagsAndNames) {
  EXPECT_EQ(CommonGameData::GetFlagTextureName(6), "common:/FlagToggle/Flag_French.tga");
  // 21 is the first number past the country table. It gets the same texture as country 0, so
  // callers receive a usable name for either.
  const std::string none = CommonGameData::GetFlagTextureName(21);
  const std::string uk = CommonGameData::GetFlagTextureName(1);
  EXPECT_EQ(none, "common:/FlagToggle/Flag_None.tga");
  EXPECT_EQ(uk, "common:/FlagToggle/Flag_UK.tga");  // the earlier result is kept
  EXPECT_EQ(CommonGameData::GetFlagTextureName(0), none);
  EXPECT_TRUE(CommonGameData::IsCountryAvailable(20));
  EXPECT_FALSE(CommonGameData::IsCountryAvailable(21));
  EXPECT_TRUE(CommonGameData::GetCountryNameText(0).IsEmpty());
  EXPECT_TRUE(CommonGameData::GetCountryNameText(21).IsEmpty());
  EXPECT_STREQ(CommonGameData::GetCountryNameText(6).c_str(), "FEText.France");  // no text manager
}

TEST_F(ProfileTest, TheCountryIsRefreshedWhenTheSettingsAreCreatedOrLoaded) {
  VunksTest::InFreshProcess([&] {
    // The child inherits whatever global store earlier tests of this process made.
    SaveDictionaryStore::DestroyInstance();
    // The hook has to be in place before the instance is created, because creating the settings
    // already calls it and stores the initial country.
    SaveDictionaryStore::SetCountryRefreshHook([] { CommonGameData::RefreshPlayerCountry(); });
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt(SaveDictionaryStore::kSettingsDictionary, "PlayerCountry"), 0);  // written on creation
    CommonGameData data;
    data.SetPlayerCountry(7);
    EXPECT_EQ(data.GetPlayerCountry(false), 7u);
    data.SetPlayerCountry(21);  // ignored
    // Passing true reads the stored value again instead of the cached one, so this also shows that
    // the refused 21 never reached the store.
    EXPECT_EQ(data.GetPlayerCountry(true), 7u);
    // This changes the value only in memory. The file still holds 7, which is why the Load below
    // can bring it back.
    store->SetInt(SaveDictionaryStore::kSettingsDictionary, "PlayerCountry", 4, false);
    EXPECT_EQ(data.GetPlayerCountry(false), 7u);  // cached
    ASSERT_EQ(store->Load(), ZEL_OK);             // the saved 7 comes back, and is refreshed
    EXPECT_EQ(data.GetPlayerCountry(false), 7u);
    store->SetInt(SaveDictionaryStore::kSettingsDictionary, "PlayerCountry", 99, false);
    EXPECT_EQ(data.GetPlayerCountry(true), 0u);  // outside the table: none
    // The hook belongs to the class, not to the instance, so it is cleared explicitly.
    SaveDictionaryStore::SetCountryRefreshHook(nullptr);
  });
}

TEST_F(ProfileTest, GolfHatsStopAtTheFirstUnseen) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_TRUE(store);
    EXPECT_FALSE(data.AreAllGolfHatsSeen());
    data.MarkGolfHatSeen(1);
    data.MarkGolfHatSeen(2);
    // Hats 1 and 2 are seen but hat 0 is not, so a later seen hat does not make up for an earlier
    // unseen one.
    EXPECT_FALSE(data.AreAllGolfHatsSeen());
    data.MarkGolfHatSeen(0);
    EXPECT_TRUE(data.AreAllGolfHatsSeen());
    EXPECT_TRUE(data.IsGolfHatSeen(2));
    // Hat 3 is still unseen although all hats count as seen: only 0, 1 and 2 take part in that
    // answer.
    EXPECT_FALSE(data.IsGolfHatSeen(3));
  });
}

}  // namespace
