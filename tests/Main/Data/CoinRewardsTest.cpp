// The coin rewards, and the award texts of the web service with the free card packs they leave
// in the settings dictionary.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/ShopItemData.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

using namespace DataTest;

namespace {

using Entry = CoinRewards::AwardEntry;

const std::string kLongId = "CardPack" + std::string(56, 'L');  // the longest ID a pack keeps

// Writes one block per pack in the parser's text form: the id, then braces around ID and Cost.
// These three ids are the packs that exist inside InWorld; other ids count as undefined there.
std::string PackFile() {
  std::string text;
  for (const std::string& id : {std::string("CardPackGold"), std::string("CardPackBronze"), kLongId})
    text += id + "\n{\nID=" + id + "\nCost=100\n}\n";
  return text;
}

class CoinRewardsTest : public SaveRootTest {
 protected:
  void SetUp() override {
    SaveRootTest::SetUp();
    SaveData::RegisterContainerClasses();
  }
  // Runs body in a child with a game data of 100 coins, the fixture's card packs and an auto-save
  // manager, so that no global outlives the scenario.
  void InWorld(const std::function<void(CommonGameData&, SaveDictionaryStore&, AutoSaveMan&)>& body) {
    // A failed ASSERT in this lambda only returns from the lambda, so body then does not run. The
    // references given to body are to objects that end with the lambda and must not be kept after
    // it returns.
    VunksTest::InFreshProcess([&] {
      CommonGameData data;
      data.Initialize();
      ASSERT_NE(data.ReadSaveGameData(), nullptr);
      data.ReadSaveGameData()->SetCoins(100);
      ZelPtr<CardPackParserMan> packs(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
      const std::string file = PackFile();
      packs->LoadText(file.data(), static_cast<uint32_t>(file.size()));
      ASSERT_EQ(packs->GetNumPacks(), 3u);
      ZelPtr<AutoSaveMan> autoSave(new (ZelAlloc(sizeof(AutoSaveMan))) AutoSaveMan());
      SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
      ASSERT_NE(store, nullptr);
      body(data, *store, *autoSave);
    });
  }
};

// What a fresh store reads from the files on disk.
uint32_t CounterOnDisk(const char* packId) {
  // A separate store object, not GetInstance(), so a counter that is only in the shared store's
  // memory and was not saved does not pass.
  SaveDictionaryStore fromDisk;
  uint32_t value = 0;
  fromDisk.TryGetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId).c_str(), &value);
  return value;
}

// Uses the return value and drops the number, so a counter that exists with the value 0 still
// counts as present.
bool HasCounter(SaveDictionaryStore& store, const std::string& packId) {
  uint32_t value = 0;
  return store.TryGetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId.c_str()).c_str(),
                          &value);
}

TEST(CoinRewards, FreePackKeyIsAwardedAndTheID) {
  EXPECT_STREQ(CoinRewards::FreePackKey("CardPackGold").c_str(), "AwardedCardPackGold");
  EXPECT_STREQ(CoinRewards::FreePackKey("").c_str(), "Awarded");
}

TEST(CoinRewards, WithoutGameDataNoRewardPaysAndNoAwardIsRead) {
  // Holds because the tests that need game data create it in a child process; a CommonGameData
  // left over in this process would stop the test here.
  ASSERT_EQ(CommonGameData::GetInstance(), nullptr);
  EXPECT_EQ(CoinRewards::AwardTutorialCoins(0), 0u);
  EXPECT_EQ(CoinRewards::GetTutorialCoins(2), 0u);
  EXPECT_EQ(CoinRewards::AwardCampaignCoins(0, 0), 0u);
  EXPECT_EQ(CoinRewards::AwardCoinCrateCoins(), 0u);
  EXPECT_EQ(CoinRewards::AwardSurvivalCoins(30), 0u);
  EXPECT_EQ(CoinRewards::AwardMatchResultCoins(2), 0u);
  EXPECT_EQ(CoinRewards::GetMatchResultCoins(2), 0u);
  // Without the card-pack definitions no pack entry counts; coins still read.
  ASSERT_EQ(CardPackParserMan::GetInstance(), nullptr);
  const std::vector<Entry> entries = CoinRewards::ReadAwardText("CardPackGold=1,coin=5");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, Entry::kCoins);
  EXPECT_EQ(entries[0].amount, 5u);
}

TEST_F(CoinRewardsTest, EachRewardPaysItsTableEntryAndNothingOutsideIt) {
  InWorld([](CommonGameData& data, SaveDictionaryStore&, AutoSaveMan&) {
    struct Case {
      const char* what;
      // One signature for the five awards, so that they share a table. Lambdas without captures
      // convert to this pointer, and arguments an award does not need are ignored.
      uint32_t (*award)(uint32_t, uint32_t);
      uint32_t a, b;
      uint32_t coins;
    };
    auto tutorial = [](uint32_t a, uint32_t) { return CoinRewards::AwardTutorialCoins(a); };
    auto campaign = [](uint32_t a, uint32_t b) { return CoinRewards::AwardCampaignCoins(a, b); };
    auto survival = [](uint32_t a, uint32_t) { return CoinRewards::AwardSurvivalCoins(a); };
    auto match = [](uint32_t a, uint32_t) { return CoinRewards::AwardMatchResultCoins(a); };
    auto crate = [](uint32_t, uint32_t) { return CoinRewards::AwardCoinCrateCoins(); };
    // Survival pays by threshold: 9 gives 0, 10 to 19 give 25, 20 to 29 give 50, and 30 upwards
    // 100. 0xFFFFFFFF must land in the top step, which a signed comparison would miss because it
    // reads as -1. Campaign (0, 3) checks the column by itself: in a flat array with rows of three
    // it would reach the 15 that opens row 1.
    std::vector<Case> cases = {
        {"tutorial", tutorial, 0, 0, 25},
        {"tutorial", tutorial, 1, 0, 25},
        {"tutorial", tutorial, 2, 0, 50},
        {"tutorial", tutorial, 3, 0, 0},
        {"tutorial", tutorial, 0xFFFFFFFFu, 0, 0},
        {"campaign", campaign, 5, 0, 0},
        {"campaign", campaign, 0, 3, 0},
        {"campaign", campaign, 7, 2, 0},
        {"campaign", campaign, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
        {"survival", survival, 0, 0, 0},
        {"survival", survival, 9, 0, 0},
        {"survival", survival, 10, 0, 25},
        {"survival", survival, 19, 0, 25},
        {"survival", survival, 20, 0, 50},
        {"survival", survival, 29, 0, 50},
        {"survival", survival, 30, 0, 100},
        {"survival", survival, 200, 0, 100},
        {"survival", survival, 0xFFFFFFFFu, 0, 100},
        {"match", match, 0, 0, 30},
        {"match", match, 1, 0, 50},
        {"match", match, 2, 0, 100},
        {"match", match, 3, 0, 0},
        {"crate", crate, 0, 0, 25},
    };
    // Rows are the first argument and columns the second. The loop below adds the 15 valid pairs,
    // so (3, 1) expects 40.
    const uint32_t kCampaign[5][3] = {{10, 15, 20}, {15, 20, 25}, {20, 25, 35}, {30, 40, 50}, {20, 25, 35}};
    for (uint32_t row = 0; row < 5; ++row)
      for (uint32_t column = 0; column < 3; ++column)
        cases.push_back({"campaign", campaign, row, column, kCampaign[row][column]});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
      // The balance carries over from case to case, so only the difference tells what this award
      // paid.
      const uint32_t before = data.GetCoins();
      EXPECT_EQ(c.award(c.a, c.b), c.coins);
      EXPECT_EQ(data.GetCoins() - before, c.coins);
    }
    // The two look-ups show what the award would pay and pay nothing.
    const uint32_t before = data.GetCoins();
    const uint32_t tutorials[] = {25, 25, 50, 0};
    const uint32_t results[] = {30, 50, 100, 0};
    for (uint32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(CoinRewards::GetTutorialCoins(i), tutorials[i]) << i;
      EXPECT_EQ(CoinRewards::GetMatchResultCoins(i), results[i]) << i;
    }
    EXPECT_EQ(data.GetCoins(), before);
  });
}

TEST_F(CoinRewardsTest, AwardTextsCreditExactlyWhatTheirReaderGives) {
  struct Case {
    std::string text;
    std::vector<Entry> entries;  // what the reader gives, and so what is credited
  };
  const Entry gold1{Entry::kCardPack, "CardPackGold", 1};
  // 300 characters, far beyond the 64 a pack ID keeps; it must be neither credited nor given a
  // counter.
  const std::string longKey = "CardPack" + std::string(292, 'K');
  std::string longest = "coin=1";  // exactly the longest text accepted
  // Commas fill the text up to the limit without adding entries, since empty parts are skipped, so
  // one coin is still read. One more comma then takes it over the limit.
  longest.resize(CoinRewards::kMaxAwardTextBytes, ',');
  std::string manyEntries;
  // The last comma leaves an empty part that does not count, so this text sits exactly at the
  // entry limit, and one pack entry appended to it makes the whole text void.
  for (uint32_t i = 0; i < CoinRewards::kMaxAwardEntries; ++i) manyEntries += "coin=1,";
  // Empty parts are dropped when an entry is split at '=': "coin==5" has the two parts coin and 5
  // and counts, while "=5" has one and "coin=5=6" three, so both give nothing. The large numbers
  // catch a 32-bit wrap: 4294967301 is 2^32 + 5 and would pass as 5 coins, and 4294967297 would
  // pass as 1 pack.
  const std::vector<Case> cases = {
      {"coin=25,CardPackGold=2", {{Entry::kCoins, "", 25}, {Entry::kCardPack, "CardPackGold", 2}}},
      {"CardPackGold=1,CardPackGold=2", {gold1, {Entry::kCardPack, "CardPackGold", 2}}},
      {"CardPackBronze=4,coin=10,CardPackGold=1",
       {{Entry::kCardPack, "CardPackBronze", 4}, {Entry::kCoins, "", 10}, gold1}},
      // Keys exactly, nothing trimmed, exactly two parts.
      {"coins=5", {}},
      {"Coin=5", {}},
      {" coin=5", {}},
      {"coin =5", {}},
      {"coin=abc", {}},
      {"coin=5=6", {}},
      {"coin=", {}},
      {"=5", {}},
      {"coin", {}},
      {"", {}},
      {",,,", {}},
      {" CardPackGold=1", {}},
      {"cardpackgold=1", {}},
      {"coin==5", {{Entry::kCoins, "", 5}}},
      {",,coin=5,", {{Entry::kCoins, "", 5}}},
      // Numbers as atoi reads them.
      {"coin= 7", {{Entry::kCoins, "", 7}}},
      {"coin=+7", {{Entry::kCoins, "", 7}}},
      {"coin=7abc", {{Entry::kCoins, "", 7}}},
      {"coin=0", {}},
      // Amounts from 1 to 1,000,000 coins and 1 to 100 packs.
      {"coin=-5", {}},
      {"coin=4294967295", {}},
      {"coin=4294967301", {}},
      {"coin=99999999999999999999", {}},
      {"coin=1000000", {{Entry::kCoins, "", 1000000}}},
      {"coin=1000001", {}},
      {"CardPackGold=-1", {}},
      {"CardPackGold=0", {}},
      {"CardPackGold=5000", {}},
      {"CardPackGold=101", {}},
      {"CardPackGold=4294967297", {}},
      {"CardPackGold=100", {{Entry::kCardPack, "CardPackGold", 100}}},
      // Only defined packs get a counter.
      {"CardPackNoSuchPack=1", {}},
      {longKey + "=1", {}},
      {kLongId + "=3", {{Entry::kCardPack, kLongId.c_str(), 3}}},
      {"CardPackGol=1,CardPackGoldX=1", {}},
      // Texts too long or of too many entries give nothing at all.
      {longest, {{Entry::kCoins, "", 1}}},
      {longest + ",", {}},
      {manyEntries + "CardPackGold=1", {}},
      {manyEntries, std::vector<Entry>(CoinRewards::kMaxAwardEntries, Entry{Entry::kCoins, "", 1})},
  };
  InWorld([&](CommonGameData& data, SaveDictionaryStore& store, AutoSaveMan&) {
    for (const Case& c : cases) {
      SCOPED_TRACE("\"" + c.text.substr(0, 80) + "\"");
      // The cases share one store, so the counters of the previous case have to go first. The key
      // count below is taken after this, so that a credited pack shows up as one new key.
      ASSERT_EQ(store.DeleteFiles(), ZEL_OK);  // no counters
      data.ReadSaveGameData()->SetCoins(100);
      const size_t keysBefore = store.CopyDictionary(SaveDictionaryStore::kSettingsDictionary).GetCount();
      const uint32_t saves = AutoSaveMan::GetRequestCount();

      const std::vector<Entry> read = CoinRewards::ReadAwardText(c.text.c_str());
      ASSERT_EQ(read.size(), c.entries.size());
      uint32_t coins = 0;
      // Entries for the same pack are summed because they share one counter:
      // "CardPackGold=1,CardPackGold=2" gives two entries but one pack with 3.
      std::vector<std::pair<std::string, uint32_t>> packs;  // per pack, in order of first entry
      for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, c.entries[i].kind) << i;
        EXPECT_STREQ(read[i].packId.c_str(), c.entries[i].packId.c_str()) << i;
        EXPECT_EQ(read[i].amount, c.entries[i].amount) << i;
        if (read[i].kind == Entry::kCoins) {
          coins += read[i].amount;
          continue;
        }
        bool known = false;
        for (auto& pack : packs) {
          if (pack.first != read[i].packId.c_str()) continue;
          known = true;
          pack.second += read[i].amount;
        }
        if (!known) packs.emplace_back(read[i].packId.c_str(), read[i].amount);
      }

      CoinRewards::ApplyAwardText(c.text.c_str());
      EXPECT_EQ(data.GetCoins(), 100u + coins);
      // A text with coins asks for one auto-save however many coin entries it has. A text with
      // packs alone asks for none, and its counters are expected on disk without one.
      EXPECT_EQ(AutoSaveMan::GetRequestCount() - saves, coins ? 1u : 0u);
      for (const auto& pack : packs) {
        EXPECT_EQ(store.GetUInt(SaveDictionaryStore::kSettingsDictionary,
                                CoinRewards::FreePackKey(pack.first.c_str()).c_str()),
                  pack.second)
            << pack.first;
        EXPECT_EQ(CounterOnDisk(pack.first.c_str()), pack.second) << pack.first;
      }
      // No key but the counters of the packs credited.
      EXPECT_EQ(store.CopyDictionary(SaveDictionaryStore::kSettingsDictionary).GetCount(), keysBefore + packs.size());
      EXPECT_FALSE(HasCounter(store, "CardPackNoSuchPack"));
      EXPECT_FALSE(HasCounter(store, longKey));
    }
  });
}

TEST(CoinRewards, EveryPackOfTheShopCanBeAwardedFromTheGamesOwnFile) {
  // Reading needs only the pack definitions, so no game data is set up here. They come from the
  // game's own file and not from PackFile().
  ZelPtr<CardPackParserMan> packs(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
  const std::string file = ReadText(VUNKS_DATA_SOURCE "/common/CardPacks.txt");
  packs->LoadText(file.data(), static_cast<uint32_t>(file.size()));
  const int32_t count = ShopItemData::CountItemsOfType(kContentCardPack);
  // Pins the number of packs in the shop, so adding one there stops the test until this number is
  // changed too. It also keeps the loop from passing with nothing to check.
  ASSERT_EQ(count, 12);
  for (int32_t i = 0; i < count; ++i) {
    const XString id = ShopItemData::GetItemId(kContentCardPack, i);
    SCOPED_TRACE(id.c_str());
    const std::vector<Entry> entries = CoinRewards::ReadAwardText((std::string(id.c_str()) + "=2").c_str());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, Entry::kCardPack);
    EXPECT_TRUE(entries[0].packId == id);
    EXPECT_EQ(entries[0].amount, 2u);
  }
  packs = nullptr;
}

TEST_F(CoinRewardsTest, BalanceSaturatesAndCountersStopAtTheirCap) {
  InWorld([](CommonGameData& data, SaveDictionaryStore& store, AutoSaveMan& autoSave) {
    // This is 296 below 2^32, so adding 1000000 would wrap round to 999704 coins; the balance has
    // to stop at the largest value instead.
    data.ReadSaveGameData()->SetCoins(4294967000u);
    CoinRewards::ApplyAwardText("coin=1000000");
    EXPECT_EQ(data.GetCoins(), 0xFFFFFFFFu);
    EXPECT_TRUE(autoSave.IsPending());

    // Spelled out and not built with FreePackKey, so the stored name itself is checked.
    const char* key = "AwardedCardPackGold";
    store.SetUInt(SaveDictionaryStore::kSettingsDictionary, key, 9950, false);
    // 9950 + 100 would be 10050; the counter stops at kMaxFreePacks, in memory and on disk.
    CoinRewards::ApplyAwardText("CardPackGold=100");
    EXPECT_EQ(store.GetUInt(SaveDictionaryStore::kSettingsDictionary, key), CoinRewards::kMaxFreePacks);
    EXPECT_EQ(CounterOnDisk("CardPackGold"), CoinRewards::kMaxFreePacks);
    CoinRewards::ApplyAwardText("CardPackGold=100,CardPackGold=1");
    EXPECT_EQ(store.GetUInt(SaveDictionaryStore::kSettingsDictionary, key), CoinRewards::kMaxFreePacks);
    // A count already past the cap (an older save) is never lowered here.
    store.SetUInt(SaveDictionaryStore::kSettingsDictionary, key, 12000, false);
    // Clamping the sum would turn 12005 into the cap and take packs from the player. The count
    // stays at 12000, neither lowered nor raised.
    CoinRewards::ApplyAwardText("CardPackGold=5");
    EXPECT_EQ(store.GetUInt(SaveDictionaryStore::kSettingsDictionary, key), 12000u);
  });
}

TEST_F(CoinRewardsTest, SkippedEntriesAreLoggedByTheirLengthNeverTheirText) {
  InWorld([](CommonGameData&, SaveDictionaryStore&, AutoSaveMan&) {
    LogCapture log;
    // "CardPackSecretName=1" names an undefined pack and has 20 bytes, "coin=hidden" has no number
    // and 11 bytes, and "coin=9" is valid and logs no skip, hence the total of 2 below.
    CoinRewards::ApplyAwardText("CardPackSecretName=1,coin=hidden,coin=9");
    EXPECT_EQ(log.Text().find("Secret"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("hidden"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Count("Award entry of 20 bytes skipped"), 1u) << log.Text();
    EXPECT_EQ(log.Count("Award entry of 11 bytes skipped"), 1u) << log.Text();
    EXPECT_EQ(log.Count("Award entry of"), 2u) << log.Text();
    log.Clear();
    // One byte over the limit of 1024, so the whole text is refused with a single line that gives
    // its length.
    CoinRewards::ApplyAwardText(std::string(CoinRewards::kMaxAwardTextBytes + 1, 'x').c_str());
    EXPECT_EQ(log.Count("Award text of 1025 bytes refused"), 1u) << log.Text();
  });
}

}  // namespace
