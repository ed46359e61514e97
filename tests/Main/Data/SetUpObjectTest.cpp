// The game set-up object and its readers: level-object scripts, scheme files, the theme list it
// draws from, the fresh save, options, lock flags, the deck, team colours, device queries, set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <initializer_list>
#include <vector>

#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "Support/ScriptedAsyncMatch.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/LevelObjects.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XApp/TaskManager.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XBase/XMultiStorage.h"
#include "XBase/XRandom.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelTime.h"

namespace fs = std::filesystem;

namespace {

// The land's theme list as the set-ups see it: names and landscape seeds, registered while alive.
class TestThemes : public IThemeList {
 public:
  struct Theme {
    const char* name;
    int32_t seed;
  };
  // Registration happens in the constructor, so the list has to be built before the set-up object
  // that draws from it and has to outlive it.
  TestThemes(std::initializer_list<Theme> themes) : m_Themes(themes) { IThemeList::Register(this); }
  ~TestThemes() override { IThemeList::Unregister(this); }
  uint32_t GetNumThemes() const override { return static_cast<uint32_t>(m_Themes.size()); }
  // An index past the end gives "" here and 0 from GetThemeLandscapeSeed, so a wrong index in the
  // tested code shows up as a failed comparison and does not read outside the vector.
  const char* GetThemeName(uint32_t i) const override { return i < m_Themes.size() ? m_Themes[i].name : ""; }
  int32_t GetThemeLandscapeSeed(uint32_t i) const override { return i < m_Themes.size() ? m_Themes[i].seed : 0; }
  int32_t FindThemeIndex(const char* name) const override {
    // The null test sits in the loop condition: a null name skips the loop and ends at the same -1
    // as a name that is not in the list.
    for (size_t i = 0; name && i < m_Themes.size(); ++i)
      if (std::strcmp(m_Themes[i].name, name) == 0) return static_cast<int32_t>(i);
    return -1;
  }

 private:
  std::vector<Theme> m_Themes;
};

// A temporary folder mounted as "common:/" for the length of a test, with a parser service.
class CommonFolder {
 public:
  // m_Folder is the first member, so the temporary folder already exists when this body mounts it.
  CommonFolder() : m_Folder("vunks-setup") {
    if (m_Folder.IsMade()) {  // else the test has failed already and nothing is mounted
      fs::create_directories(m_Folder.File("common"));
      ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
      ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
      multi->InsertStorage(dir);
      multi->SetWriteStorage(dir);
      // Maps the "common" prefix to the "common" directory inside the temporary folder, so
      // "common:/S.sch" reads the file that Put("S.sch", ...) wrote.
      multi->InsertMappedPath("common", m_Folder.File("common/").c_str(), nullptr);
      SetDefaultStorage(multi);
    }
    // The parser is made outside the if, so Parser() has an object to return even when the folder
    // could not be made.
    m_Parser = ZelPtr<ParserMan>(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
  }
  // The parser and the storage go before the folder (m_Folder is removed after this body).
  ~CommonFolder() {
    m_Parser = nullptr;
    SetDefaultStorage(nullptr);
  }
  // The name is relative to "common:/". Missing parent directories are made first, as the stream
  // does not create them, and a second Put of the same name replaces the file.
  void Put(const std::string& rel, const std::string& bytes) const {
    const fs::path p(m_Folder.File("common/" + rel));
    fs::create_directories(p.parent_path());
    // Binary mode keeps the bytes as given, so "\n" reaches the readers as one byte on any
    // platform.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  ParserMan* Parser() const { return m_Parser.Get(); }

 private:
  VunksTest::TempFolder m_Folder;
  ZelPtr<ParserMan> m_Parser;
};

// The index is the weapon's place in the scheme's list. By the scheme file test 0 is Bazooka, 1
// HomingMissile, 2 Grenade and 3 ClusterBomb.
WeaponSchemeData* Weapon(SchemeData* s, uint32_t i) { return DataElement<WeaponSchemeData>(s->m_WeaponData, i); }
// Takes the list and not its owner, so the same helper reads the teams of the save and the teams
// of the running game.
TeamData* Team(XMField<XContainer*>& teams, uint32_t i) { return DataElement<TeamData>(teams, i); }

// The tags of the game-state draws while it lives (an untagged draw records "").
class DrawTags {
 public:
  DrawTags() {
    // The list is static and outlives the object, so tags left by an earlier DrawTags must go
    // before recording starts. Two of these alive at once would share one list and one observer.
    Tags().clear();
    // The lambda captures nothing, which is why the list is reached through the static Tags(). A
    // null tag is stored as "", so untagged draws still count and keep their place in the order.
    ZelSetRandTagObserver([](const char* tag, uint32_t) { Tags().push_back(tag ? tag : ""); });
  }
  ~DrawTags() { ZelSetRandTagObserver(nullptr); }
  static std::vector<std::string>& Tags() {
    static std::vector<std::string> tags;
    return tags;
  }
};

// The usage events while it lives, as "category|action|label|timed".
class UsageEvents {
 public:
  UsageEvents() {
    // As with DrawTags, the events live in a static list. It is emptied here, so what a world
    // logged while it was being built is not part of the test's comparison.
    Events().clear();
    Analytics::SetObserver([](const char* c, const char* a, const char* l, bool timed) {
      // The last field is "timed" or empty, so an untimed event ends in a bare bar, as in "Single
      // Player|Body Count|Started|".
      Events().push_back(std::string(c) + "|" + a + "|" + l + (timed ? "|timed" : "|"));
    });
  }
  ~UsageEvents() { Analytics::SetObserver(nullptr); }
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
};

using Strings = std::vector<std::string>;
// The tags are compared as whole strings with those the game passes to the generator. Changing a
// tag in the set-up code therefore means changing it here too.
const std::string kTheme = "CommonGameData::SetRandomTheme -- uThemeIndex";
// kPopulate below copies this string while the program starts. Initialisation within one source
// file follows the order of definition, so this constant has to stay above it.
const std::string kAccessory = "CommonGameData::PopulateNewTeam -- uRandomAccessory";
// The draws of one team with random appearance: accessory kind, item, speech bank, dance,
// fort, gravestone.
const Strings kPopulate = {kAccessory, "", "", "", "", ""};

}  // namespace

// ---- Level objects ------------------------------------------------------------------------------

TEST(LevelObjectsTest, SectionsKeysAndLimits) {
  // One array serves the three parses of this test. After each call just the first entries, as
  // many as the returned count, belong to that text.
  LevelObjectRecord r[kMaxLevelObjects];
  // A text that opens with an empty line is expected to give no records, while the text below,
  // which opens with a comment line, does. The empty line after its first Vunk does not stop the
  // reading.
  const std::string leading = "\n:Vunk\nPosition = [1, 2]\n";
  EXPECT_EQ(ParseLevelObjects(leading.c_str(), static_cast<uint32_t>(leading.size()), r, 30), 0u);

  const std::string text =
      "// level\n:Vunk\nPosition = (10.5, 20)\n\n:WeaponCrate\nContents = Sheep\nSpawnTurn = 3\n"
      ":WeaponCrate\nContents = Nothing\n:Vunkish\nName = SomeonesVeryLongName\n:Bogus\nHealth = 9\n"
      ":Focus\nTime = 5\n:Focus\nZoom = 77\n";
  const uint32_t n = ParseLevelObjects(text.c_str(), static_cast<uint32_t>(text.size()), r, 30);
  // Seven section lines give six records, because ":Bogus" makes none. Its "Health = 9" must not
  // reach the record before it either, which the -1 in r[3].a checks further down.
  ASSERT_EQ(n, 6u);
  EXPECT_EQ(r[0].type, 0u);
  EXPECT_FLOAT_EQ(r[0].x, 10.5f);
  EXPECT_FLOAT_EQ(r[0].y, 20.0f);
  // -1 is the mark of a field that the text did not set. An unknown weapon name leaves the same
  // mark in b, so a reader of the record cannot tell the two apart.
  EXPECT_EQ(r[0].a, -1);
  EXPECT_EQ(r[0].d, -1);
  EXPECT_STREQ(r[0].name, "");
  EXPECT_EQ(r[1].type, 1u);
  EXPECT_EQ(r[1].b, 14);  // Sheep
  EXPECT_EQ(r[1].c, 3);
  EXPECT_EQ(r[2].b, -1);  // an unknown weapon
  // ":Vunkish" begins with ":Vunk"; the name is cut to 15 characters. ":Bogus" ends it.
  EXPECT_EQ(r[3].type, 0u);
  EXPECT_STREQ(r[3].name, "SomeonesVeryLon");
  EXPECT_EQ(r[3].a, -1);
  EXPECT_EQ(r[4].type, 12u);
  // This Focus has a Time line but no Zoom line: the getter answers 0 for it and not the -1 seen
  // in unset fields.
  EXPECT_EQ(r[4].GetZoom(), 0);
  EXPECT_EQ(r[5].GetZoom(), 77);

  std::string many;
  // One section more than the limit of 30 passed to the parser. The 31st is dropped and the first
  // 30 are kept, so a long script is cut short and not rejected.
  for (int i = 0; i < 31; ++i) many += ":Barrel\n";
  EXPECT_EQ(ParseLevelObjects(many.c_str(), static_cast<uint32_t>(many.size()), r, 30), 30u);
}

TEST(LevelObjectsTest, MissingFileGivesNoRecords) {
  CommonFolder folder;
  LevelObjectRecord r[kMaxLevelObjects];
  EXPECT_EQ(ReadLevelObjectFile("common:/Scripts/BodyCount/None.oss", r, 30), 0u);
  // Names climbing out of their folder are refused.
  folder.Put("Secret.oss", ":Barrel\n");
  // Worked out as text, this name leads back to the file just written. The next line reads that
  // same file by its plain name and gets one record, so the 0 here comes from the form of the name
  // and not from a missing file.
  EXPECT_EQ(ReadLevelObjectFile("common:/Scripts/../../common/Secret.oss", r, 30), 0u);
  EXPECT_EQ(ReadLevelObjectFile("common:/Secret.oss", r, 30), 1u);
}

// ---- Scheme files -------------------------------------------------------------------------------

TEST(SchemeFileTest, WeaponTriplesAndFields) {
  CommonFolder folder;
  // The text puts each rule beside its limit: 300 against the 254 of the second file, an ammo of
  // 255 against 254, fractions where whole numbers are stored, a list with one element, and
  // Bazooka given twice.
  folder.Put("S.sch",
             "/ a scheme\nTurnTime = 30\nMineDetonateTime = 300\nArtilleryMode = true\nRoundsToWin = 2\n"
             "Bazooka = [255, 0, 1]\nHomingMissile = [254, 0, 1]\nGrenade = [3.9, 1.7, 0.5]\n"
             "ClusterBomb = [2]\nBazooka = [1, 1, 1]\n");
  folder.Put("T.sch", "MineDetonateTime = 254\n");
  ZelPtr<SchemeData> s(LoadSchemeFile("common:/S.sch", "FEText.Test"));
  ASSERT_TRUE(s);
  ASSERT_EQ(s->m_WeaponData.GetCount(), 48u);
  EXPECT_EQ(Weapon(s.Get(), 0)->GetAmmo(), 0xFFFFFFFFu);  // a second line for a key is ignored
  // 254 is stored as a plain count, while the 255 of the Bazooka line became 0xFFFFFFFF, the value
  // for unlimited ammo. One step in the file thus separates a large supply from an endless one.
  EXPECT_EQ(Weapon(s.Get(), 1)->GetAmmo(), 254u);
  // Ammo and delay are cut to whole numbers and not rounded: [3.9, 1.7, 0.5] gives 3 and 1. The
  // third element, the crate weight, keeps its fraction.
  EXPECT_EQ(Weapon(s.Get(), 2)->GetAmmo(), 3u);
  EXPECT_EQ(Weapon(s.Get(), 2)->GetTurnDelay(), 1u);
  EXPECT_FLOAT_EQ(Weapon(s.Get(), 2)->GetChanceInCrateWeight(), 0.5f);
  // "ClusterBomb = [2]" sets the ammo alone. The elements left out take their defaults, a delay of
  // 0 and a weight of 1.
  EXPECT_EQ(Weapon(s.Get(), 3)->GetAmmo(), 2u);
  EXPECT_EQ(Weapon(s.Get(), 3)->GetTurnDelay(), 0u);
  EXPECT_FLOAT_EQ(Weapon(s.Get(), 3)->GetChanceInCrateWeight(), 1.0f);
  // 300 in the file turns into 0xFFFFFFFF, while 254 in the second file is kept as it stands.
  EXPECT_EQ(s->GetMineDetonateTime(), 0xFFFFFFFFu);
  // The file says "ArtilleryMode = true", yet the scheme does not take it over: the key has no
  // effect in a scheme file.
  EXPECT_FALSE(s->GetArtilleryMode());
  EXPECT_TRUE(s->GetReadOnly());
  EXPECT_FLOAT_EQ(s->GetTurnTime(), 30.0f);
  EXPECT_EQ(s->GetRoundsToWin(), 2u);
  // The name comes from the second argument of LoadSchemeFile. Nothing in the file's text sets it.
  EXPECT_STREQ(s->GetSchemeName()->GetName().c_str(), "FEText.Test");
  ZelPtr<SchemeData> t(LoadSchemeFile("common:/T.sch", "x"));
  EXPECT_EQ(t->GetMineDetonateTime(), 254u);

  // A missing file still gives a complete scheme: read-only, named, with 48 weapons without ammo
  // and 100 health. Code that loads a scheme can go on to use it without a special case.
  ZelPtr<SchemeData> missing(LoadSchemeFile("common:/None.sch", "FEText.None"));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->GetReadOnly());
  ASSERT_EQ(missing->m_WeaponData.GetCount(), 48u);
  EXPECT_EQ(Weapon(missing.Get(), 47)->GetAmmo(), 0u);
  EXPECT_FLOAT_EQ(Weapon(missing.Get(), 47)->GetChanceInCrateWeight(), 1.0f);
  EXPECT_EQ(missing->GetHealthPerVunk(), 100u);
}

// ---- The set-up object --------------------------------------------------------------------------

class SetUpObjectTest : public DataTest::SaveRootTest {};

// The bodies of this fixture's tests change state that belongs to the whole program, such as the
// default storage, the registered theme list, the observers and the stored settings. Running each
// one through InFreshProcess keeps that state from reaching the next test.
TEST_F(SetUpObjectTest, FreshSaveDeckSchemesAndDefaults) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  TestThemes themes{{"One", 0}};
  // Declared after the folder and the themes, so it is destroyed before them and the storage and
  // the theme list are still there while it goes.
  CommonGameData data;
  data.Initialize();
  SaveGameData* save = data.ReadSaveGameData();
  ASSERT_TRUE(save);
  ASSERT_EQ(save->m_Team.GetCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(std::string(DataElement<TeamData>(save->m_Team, i)->GetTeamNameId().c_str()),
              "Team.Name." + std::to_string(i));
  // Other tests build on this number: the first scheme added to a fresh save gets index 13.
  ASSERT_EQ(save->m_Scheme.GetCount(), 13u);
  EXPECT_STREQ(DataElement<SchemeData>(save->m_Scheme, 0)->GetSchemeName()->GetName().c_str(), "FEText.Easy");
  EXPECT_STREQ(DataElement<SchemeData>(save->m_Scheme, 12)->GetSchemeName()->GetName().c_str(),
               "FEText.FortsProScheme");
  ASSERT_EQ(save->m_PlayersDeck.GetCount(), 47u);
  uint32_t byRarity[3] = {};
  uint32_t total = 0;
  for (uint32_t c = 0; c < 47; ++c) {
    // The deck is not a list of cards but one count for each card id from 0 to 46, so the number
    // of cards held is the sum of the entries.
    total += save->m_PlayersDeck[c];
    if (save->m_PlayersDeck[c]) byRarity[GetCardRarity(c)] += save->m_PlayersDeck[c];
  }
  // The fresh deck has ten cards, split by rarity as 7 + 2 + 1. The draw is random, so the test
  // checks the split and not which cards came.
  EXPECT_EQ(total, 10u);
  EXPECT_EQ(byRarity[0], 7u);
  EXPECT_EQ(byRarity[1], 2u);
  EXPECT_EQ(byRarity[2], 1u);
  // Cards 0 and 39 have a rarity in the card table, 0 and 2, but the fresh deck must not contain
  // them.
  EXPECT_EQ(save->m_PlayersDeck[0], 0u);
  EXPECT_EQ(save->m_PlayersDeck[39], 0u);
  EXPECT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
  TrophyData* trophies = save->GetCurrentTrophyData();
  ASSERT_TRUE(trophies);
  EXPECT_EQ(trophies->m_ChallengeTimes.GetCount(), 33u);
  EXPECT_EQ(trophies->m_WarZoneTimes.GetCount(), 33u);
  EXPECT_EQ(trophies->m_RankingTableNPID.GetCount(), 4u);
  for (uint32_t n : {trophies->m_OnlineGamesPlayed.GetCount(), trophies->m_OnlineGamesWon.GetCount(),
                     trophies->m_OnlineKills.GetCount(), trophies->m_OnlineDamage.GetCount(),
                     trophies->m_RankingTableSize.GetCount(), trophies->m_RankingTablePosition.GetCount(),
                     trophies->m_RankingTableSlot.GetCount(), trophies->m_RankingTableRefreshGames.GetCount()})
    EXPECT_EQ(n, 4u);
  // Defaults of the options without a file; "Teams" 2 puts two saved teams in the game.
  EXPECT_EQ(data.GetVunksOption(), 8);
  EXPECT_EQ(data.GetMinesOption(), 8);
  EXPECT_FLOAT_EQ(data.GetWindOption(), -10.0f);
  EXPECT_EQ(data.GetUseMask(), -1);
  EXPECT_FLOAT_EQ(data.GetBoggyBOffsetSpeed()[1], 2.1f);
  EXPECT_EQ(data.GetGameData()->m_Team.GetCount(), 2u);
  // The list has a single theme, so a random choice can give no other name and the check needs no
  // fixed seed.
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "One");

  // Existing keys keep their values when the defaults are written again, and the save does
  // not get a second set of default teams.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", false, false);
  store->SetInt(SaveDictionaryStore::kDisplayDictionary, "AspectRatioIndex", 3, false);
  store->SetInt(SaveDictionaryStore::kSettingsDictionary, "HowToPlaySelectedPad2", 5, false);
  // Written twice so that the second call is tested too: it finds every key present and must
  // neither reset the three changed values nor add four more teams to the save.
  data.WriteDefaultSettings();
  data.WriteDefaultSettings();
  EXPECT_FALSE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX"));
  // This key was not touched above, so it shows the default. The other three show that a value
  // already stored wins over its default.
  EXPECT_TRUE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bShowHints"));
  EXPECT_EQ(store->GetInt(SaveDictionaryStore::kDisplayDictionary, "AspectRatioIndex"), 3);
  EXPECT_EQ(store->GetInt(SaveDictionaryStore::kSettingsDictionary, "HowToPlaySelectedPad2"), 5);
  EXPECT_EQ(save->m_Team.GetCount(), 4u);
  EXPECT_FLOAT_EQ(save->GetMusicVolume(), 1.0f);
  });
}

TEST_F(SetUpObjectTest, OptionsFileAndTeamControl) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  CommonGameData data;
  data.Initialize();
  // A repeated key fills the next slot of a list option: the first TeamControl goes to team 0 and
  // the second to team 1. Scheme files differ here, as they ignore a second line for the same key.
  std::string options = "Vunks = 3\nTeamControl = 2\nTeamControl = 5\nBoggyBOffset = (1.5, 2.5)\nFrontend = 1\n";
  // The parser reads one packed block with a place for each file it knows. The others stay empty,
  // and the options text goes to the index FindFileIndex gives for its name.
  std::vector<std::string> files(ParserMan::kNumFiles);
  files[static_cast<uint32_t>(ParserMan::FindFileIndex("GameOptions.txt"))] = options;
  const std::string packed = ParserMan::BuildPackedData(files);
  ASSERT_EQ(folder.Parser()->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                                  static_cast<uint32_t>(packed.size())),
            ZEL_OK);
  // Initialize has already run with the defaults, so this call must also update the game that
  // exists: "Vunks = 3" has to arrive in GameData and not just in the option.
  data.LoadGameOptions();
  EXPECT_EQ(data.GetVunksOption(), 3);
  EXPECT_EQ(data.GetGameData()->GetNumVunks(), 3u);
  EXPECT_FLOAT_EQ(data.GetBoggyBOffset()[0], 1.5f);
  EXPECT_FLOAT_EQ(data.GetBoggyBOffset()[1], 2.5f);
  GameData* game = data.GetGameData();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetControl(), 2u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetControl(), 5u);
  EXPECT_EQ(data.GetTeamControlOption()[2], 0);
  });
}

TEST_F(SetUpObjectTest, LockFlagsDeckAndColours) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  SaveGameData* save = data.ReadSaveGameData();
  // The bits lie at the edges of the three 32-bit words: 31 ends the first, 32 and 63 are the ends
  // of the second, and 64 and 95 those of the third. A wrong shift or word index fails on one of
  // them.
  for (uint32_t bit : {31u, 32u, 63u, 64u, 95u}) {
    // SetLockFlag returns the state before the call, so the first call on a bit gives false and
    // the second, a few lines on, gives true.
    EXPECT_FALSE(data.SetLockFlag(bit)) << bit;
    // The words are read after the first call, so the comparison shows that setting the same flag
    // again leaves the outer two words as they were.
    const uint32_t words[3] = {save->GetnLockFlags1(), save->GetnLockFlags2(), save->GetnLockFlags3()};
    EXPECT_TRUE(data.SetLockFlag(bit));
    EXPECT_EQ(save->GetnLockFlags1(), words[0]);
    EXPECT_EQ(save->GetnLockFlags3(), words[2]);
    EXPECT_TRUE(data.IsLockFlagSet(bit));
  }
  // Of the bits set above, 32 and 63 belong to this word. They become its bits 0 and 31, which
  // together are 0x80000001.
  EXPECT_EQ(save->GetnLockFlags2(), 0x80000001u);
  // Three words hold the flags 0 to 95. 96 is refused with the same false that a newly set flag
  // returns, so the result alone does not tell a caller that the flag was stored.
  EXPECT_FALSE(data.SetLockFlag(96));
  EXPECT_FALSE(data.IsLockFlagSet(96));

  // Card ids end at 46, so 47 is refused and 0 comes back in place of a new count.
  EXPECT_EQ(data.AddCardToDeck(47), 0u);
  // 65535 is the largest count 16 bits can hold, so one more would wrap to 0. Edit gives writable
  // access to the 47 entries.
  save->m_PlayersDeck.Edit(47)[5] = 65535;
  EXPECT_EQ(data.AddCardToDeck(5), 65535u);  // saturates instead of wrapping
  // The card drawn for the deck comes from the local generator: the C library's sequence, which
  // another part of the program may seed, is neither read nor moved.
  std::srand(77);
  // Notes the first value that seed 77 gives. The seed is then set again, so if the card draw
  // called rand or srand, the value read after it would be another one.
  const int next = std::rand();
  std::srand(77);
  int32_t drawn = -1;
  // A negative result means that no card came from this rarity, so the loop moves on until one
  // does. After the loop drawn must hold a card.
  for (uint32_t rarity = 0; rarity < 4 && drawn < 0; ++rarity) drawn = data.DrawAbsentCard(rarity);
  EXPECT_GE(drawn, 0);
  EXPECT_EQ(std::rand(), next);

  GameData* game = data.GetGameData();
  // Team groups count from 1 and 0 stands for no group. Slot 1 gets group 2 and slot 0 gets none,
  // so the two colours below come by different routes.
  DataElement<TeamData>(game->m_Team, 1)->SetAlliedGroup(2);
  DataElement<TeamData>(game->m_Team, 0)->SetAlliedGroup(0);
  EXPECT_EQ(data.GetTeamColour(1).b, 255);  // group 2 gives the second colour
  EXPECT_EQ(data.GetTeamColour(0).r, 255);  // group 0: the slot's own
  DataElement<TeamData>(game->m_Team, 1)->SetAlliedGroup(0xFFFFFFFFu);
  EXPECT_EQ(data.GetTeamColour(1).g, 103);  // out of range: the slot colour, not a stray read
  // There is no team slot 7. The answer is a colour with alpha 0, not a read past the colour
  // table.
  EXPECT_EQ(data.GetTeamColour(7).a, 0);
  EXPECT_EQ(CommonGameData::GetAllianceColourSet(3), 23u);
  EXPECT_EQ(CommonGameData::GetAllianceColourSet(4), 20u);
  });
}

TEST_F(SetUpObjectTest, DeviceAndInputQueries) {
  VunksTest::InFreshProcess([&] {
  // Initialize is not called here: the queries and the input settings have to work on an object
  // that has only been constructed.
  CommonGameData data;
  EXPECT_TRUE(CommonGameData::IsHighEndDevice());
  EXPECT_FALSE(CommonGameData::IsDeviceType10());
  EXPECT_FALSE(CommonGameData::UseLargeScreenBundlesFor(6, 0xF6FF000ull));
  // The limit is exclusive: the value before it is still refused and the next one is the first to
  // be accepted.
  EXPECT_TRUE(CommonGameData::UseLargeScreenBundlesFor(6, 0xF6FF001ull));
  EXPECT_EQ(CommonGameData::GetInputMethod(), 1u);
  EXPECT_EQ(CommonGameData::GetInputMethodDisplayId(), 356u);
  EXPECT_FALSE(CommonGameData::InputMethodAffectsPointer());
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // Each of these calls has one argument out of range, pad 4 in the first and method 8 in the
  // second. Neither may write its key, so both read back as 0.
  data.SetInputMethod(4, 1);
  data.SetInputMethod(0, 8);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod4"), 0u);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod0"), 0u);
  // Pad 3 and method 7 are both the highest allowed, which together with the two refusals above
  // fixes the ranges at 0 to 3 and 0 to 7.
  data.SetInputMethod(3, 7);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod3"), 7u);
  data.SetActivePad(2);
  // A pad out of range is ignored, so pad 2 stays active. It is not replaced by pad 0.
  data.SetActivePad(4);
  EXPECT_EQ(data.GetActivePad(), 2u);
  float x = 0, y = 0;
  CommonGameData::GetAspectScale(x, y);
  EXPECT_FLOAT_EQ(x, 1.0f);
  });
}

TEST_F(SetUpObjectTest, SetUpsAndDrawOrder) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  TestThemes themes{{"One", 7}, {"Two", 0}, {"Three", 0}};
  CommonGameData data;
  data.Initialize();

  // The quick game seeds the generator from the clock. A clock that stands still makes its draws
  // repeatable, so the test can seed with the same time and follow them.
  ZelSetClockOverride([]() -> uint64_t { return 5000; });
  data.SetupQuickGame(kGameIntermediate, 0);
  GameData* game = data.GetGameData();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetControl(), 0u);
  EXPECT_EQ(game->GetUIScreen(), kMainMenu);
  EXPECT_EQ(game->GetLandRef()->GetLandscapeType(), kLandRefType_QuickRand);
  EXPECT_TRUE(data.GetQuickGameStarted());
  EXPECT_TRUE(game->GetScheme());
  // The draws in order: theme, theme again in the team set-up, the saved-team picks, then the
  // current team.
  ZelRandSeed(static_cast<uint32_t>(ZelGetTimeMs64()));
  const uint32_t theme1 = ZelRand();
  // The theme is drawn twice and the second draw decides, because the team set-up draws it again.
  // The first still has to be taken here, or the replay would be one step behind.
  const uint32_t theme2 = ZelRand();
  (void)theme1;
  EXPECT_STREQ(game->GetThemeName().c_str(), themes.GetThemeName(theme2 % 3));

  data.SetupQuickGame(3, 0);
  const uint32_t control = DataElement<TeamData>(data.GetGameData()->m_Team, 1)->GetControl();
  // With difficulty 3 the computer's level is itself drawn, from 1 to 5. 0 would mean a human
  // player, so it must not appear.
  EXPECT_GE(control, 1u);
  EXPECT_LE(control, 5u);

  SchemeData* scheme = data.GetSavedScheme(1);
  // Game type 1 folds the groups into two sides. The saved teams carry groups 1, 2, 3 and 4, and
  // in the game 3 becomes 1 and 4 becomes 2, which gives the 1, 2, 1, 2 expected below.
  scheme->SetGameType(1);
  SaveGameData* save = data.ReadSaveGameData();
  for (uint32_t i = 0; i < 4; ++i) DataElement<TeamData>(save->m_Team, i)->SetAlliedGroup(i + 1);
  const uint32_t picks[4] = {0, 1, 2, 3};
  data.SetupCustomGame(1, picks, 4, kCardsGameType_None);
  game = data.GetGameData();
  ASSERT_EQ(game->m_Team.GetCount(), 4u);
  const uint32_t expected[4] = {1, 2, 1, 2};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(DataElement<TeamData>(game->m_Team, i)->GetAlliedGroup(), expected[i]);
  EXPECT_EQ(game->GetUIScreen(), kPlayGame);

  data.SetupSurvivalGame(9, true);
  game = data.GetGameData();
  EXPECT_EQ(data.GetSurvivalLevelIndex(), 9u);
  EXPECT_EQ(game->GetLogicType(), kLogicTypeSurvival);
  EXPECT_EQ(game->GetUIScreen(), kSurvival);
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 1)->GetTeamName().c_str(), "TeamSurvival");
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetVunksHealth(), 200u);
  EXPECT_TRUE(game->GetScheme());  // a mission without its scheme file still has rules
  data.SetupSurvivalGame(0, false);
  // Survival level 0 takes its land from the first theme, whose landscape seed in the list above
  // is 7. The clock's 5000 plays no part in it.
  EXPECT_EQ(data.GetGameData()->GetRandLandSeed(), 7u);

  AsyncMatchRecord match;
  match.seed = 1234;
  std::strcpy(match.themeName, "Two");
  std::strcpy(match.schemeName, "FEText.Pro");
  std::strcpy(match.teamBlocks[0].teamName, "Them");
  std::strcpy(match.teamBlocks[0].hat, "../../etc");
  std::strcpy(match.teamBlocks[1].teamName, "Us");
  match.teamBlocks[1].roundsPlayed = -3;
  VunksTest::ScriptedAsyncMatch helper;
  // The value is a bit mask with one bit for each team, so 0x2 means team 1. A local team gets
  // player id 0 and the other one id 4, as the checks after the set-up show.
  helper.SetLocalTeams(0x2);  // only team 1 is local
  data.SetupClashvaleGame(2, match);
  game = data.GetGameData();
  // Kept to compare with a second set-up from the same record. Both sides of a match have to
  // arrive at the same seed, so it may depend on the record alone.
  const uint32_t seed = game->GetRandomSeed();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetPlayerID(), 4u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetPlayerID(), 0u);
  EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 0)->GetHat().c_str(), "");  // a path is refused
  // The record's number of rounds is signed, and a negative one comes through unchanged.
  EXPECT_EQ(data.GetMatchTeamExtras(0)[0], -3);
  EXPECT_STREQ(game->GetThemeName().c_str(), "Two");
  data.SetupClashvaleGame(2, match);
  EXPECT_EQ(data.GetGameData()->GetRandomSeed(), seed);
  EXPECT_EQ(data.GetGameData()->GetRandLandSeed(), 1234u);
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "Two");

  // Cheats are refused during an asynchronous match.
  helper.SetMatchRunning(true);
  EXPECT_FALSE(data.SetCheatMask(2));
  helper.SetMatchRunning(false);
  EXPECT_TRUE(data.SetCheatMask(2));
  ZelSetClockOverride(nullptr);
  });
}

// ---- The card table's rarities ------------------------------------------------------------------

TEST(CardTableTest, RarityColumn) {
  uint32_t counts[3] = {};
  // Starts at 1 because card 0 is no part of the totals: 13 + 15 + 18 covers the 46 ids from 1 to
  // 46.
  for (uint32_t c = 1; c < kNumCardIds; ++c) ++counts[GetCardRarity(c)];
  EXPECT_EQ(counts[0], 13u);
  EXPECT_EQ(counts[1], 15u);
  EXPECT_EQ(counts[2], 18u);
  // Together with the totals these spots fix the column. Rarity 0 has ids 1 to 10 plus 38, 42 and
  // 43, which makes 13, and rarity 1 has 11 to 22 plus 36, 44 and 46, which makes 15. Id 47 lies
  // past the table and reads as 0.
  const std::pair<uint32_t, uint32_t> spots[] = {{0, 0},  {10, 0}, {11, 1}, {19, 1}, {22, 1}, {23, 2}, {35, 2}, {36, 1},
                                                 {37, 2}, {38, 0}, {39, 2}, {41, 2}, {42, 0}, {43, 0}, {44, 1}, {45, 2},
                                                 {46, 1}, {47, 0}};
  for (const auto& [card, rarity] : spots) EXPECT_EQ(GetCardRarity(card), rarity) << card;
}

// ---- Draw order of the set-ups ------------------------------------------------------------------

namespace {

// Three themes, a fresh save and a clock the generator is seeded from.
struct SetUpWorld {
  // The order of the members matters. The storage and the theme list are ready before data is
  // built, and data is destroyed first, while both still exist.
  CommonFolder folder;
  TestThemes themes{{"One", 7}, {"Two", 0}, {"Three", 0}};
  CommonGameData data;
  SetUpWorld() {
    // Initialize runs on the real clock, and the fixed time starts after it. Only the set-ups that
    // a test calls itself are therefore seeded with 5000.
    data.Initialize();
    ZelSetClockOverride([]() -> uint64_t { return 5000; });
  }
  ~SetUpWorld() { ZelSetClockOverride(nullptr); }
  SaveGameData* Save() { return data.ReadSaveGameData(); }
  GameData* Game() { return data.GetGameData(); }
};

std::string Id(TeamData* t) { return t ? t->GetTeamNameId().c_str() : "<none>"; }

}  // namespace

TEST_F(SetUpObjectTest, QuickGameDrawOrder) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  const std::string kPick1 = "CommonGameData::SetupTeams -- uIndex 1";
  const std::string kPick2 = "CommonGameData::SetupTeams -- uIndex 2";
  const std::string kControl = "CommonGameData::SetupTeams -- NewControl";
  const std::string kCurrent = "CommonGameData::SetupQuickGame -- SetCurrentTeam";

  // Both teams come from the four saved teams; the computer's pick repeats until unused.
  for (uint32_t difficulty : {static_cast<uint32_t>(kGameIntermediate), 3u}) {
    // Built inside the loop, so each pass starts with an empty list and its comparison covers one
    // set-up.
    DrawTags tags;
    w.data.SetupQuickGame(difficulty, 0);
    // A second generator with the seed of the fixed clock. It repeats the game's draws without
    // moving the game's own stream, so each call below has to match one draw of the set-up, in the
    // same order.
    XRandom replay(5000);
    Strings expected = {kTheme, kTheme, kPick1};
    replay.Rand();
    const uint32_t theme = replay.Rand();
    const uint32_t human = replay.RandRange(4);
    // For the intermediate game the computer's level is fixed at 1 and costs no draw. With
    // difficulty 3 one draw from 0 to 4 plus 1 gives the level, and it comes before the computer's
    // team is picked.
    uint32_t control = 1;
    if (difficulty == 3) {
      expected.push_back(kControl);
      control = replay.RandRange(5) + 1;
    }
    uint32_t computer;
    // The pick is repeated until it differs from the human's team, and each try is a draw with a
    // tag of its own. If the human has team 2 and the tries give 2, 2 and 0, kPick2 is expected
    // three times and team 0 plays.
    do {
      computer = replay.RandRange(4);
      expected.push_back(kPick2);
    } while (computer == human);
    // The team to move first is the last draw of the set-up. Its raw value is reduced by the
    // number of teams, so the check below takes it modulo 2.
    const uint32_t current = replay.Rand();
    expected.push_back(kCurrent);
    EXPECT_EQ(DrawTags::Tags(), expected) << difficulty;

    GameData* game = w.Game();
    EXPECT_STREQ(game->GetThemeName().c_str(), w.themes.GetThemeName(theme % 3));
    ASSERT_EQ(game->m_Team.GetCount(), 2u);
    EXPECT_EQ(Id(Team(game->m_Team, 0)), Id(Team(w.Save()->m_Team, human)));
    EXPECT_EQ(Id(Team(game->m_Team, 1)), Id(Team(w.Save()->m_Team, computer)));
    EXPECT_EQ(Team(game->m_Team, 0)->GetControl(), 0u);
    EXPECT_EQ(Team(game->m_Team, 1)->GetControl(), control);
    EXPECT_EQ(Team(game->m_Team, 1)->GetAlliedGroup(), 2u);
    EXPECT_EQ(game->GetCurrentTeam(), current % 2);
    EXPECT_EQ(game->GetLandRef()->GetLandscapeType(), kLandRefType_QuickRand);
    EXPECT_EQ(game->GetLandRef()->GetNumMines(), 8u);
    EXPECT_EQ(game->GetLogicType(), kLogicTypeTurn);
    EXPECT_EQ(game->GetNumVunks(), 8u);
  }

  // Without saved teams both are made, each with its appearance draws; not named, no helmet.
  SaveGameData* save = w.Save();
  // Removes every saved team, starting at entry 0, so the set-up has nothing to pick from and must
  // make both teams.
  ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), 0, save->m_Team.GetCount());
  {
    DrawTags tags;
    w.data.SetupQuickGame(kGamePro, 0);
    // There are no pick draws now. Two theme draws, six appearance draws for each of the two made
    // teams and the draw of the current team add up to 15.
    Strings expected = {kTheme, kTheme};
    expected.insert(expected.end(), kPopulate.begin(), kPopulate.end());
    expected.insert(expected.end(), kPopulate.begin(), kPopulate.end());
    expected.push_back(kCurrent);
    EXPECT_EQ(DrawTags::Tags(), expected);
    GameData* game = w.Game();
    ASSERT_EQ(game->m_Team.GetCount(), 2u);
    EXPECT_EQ(Id(Team(game->m_Team, 0)), "Team.Name.0");
    EXPECT_EQ(Id(Team(game->m_Team, 1)), "Team.Name.8");
    EXPECT_EQ(Team(game->m_Team, 1)->GetControl(), 5u);
  }
  });
}

TEST_F(SetUpObjectTest, NamedComputerTeamsDrawTheirHelmet) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  struct Case {
    int32_t text;
    int row;  // 0: no draw
    std::vector<uint32_t> helmets;
  };
  // Each row gives the team's text number, the number at the end of the draw's tag and the helmets
  // allowed. Text 5 must draw under "SetHelmet 2" and end with 55, 56, 59 or 60, while text 23
  // draws nothing and keeps helmet 0.
  const Case cases[] = {{0, 1, {51, 52, 53, 54}},  {5, 2, {55, 56, 59, 60}}, {8, 3, {61, 62, 63, 64}},
                        {11, 4, {37, 38, 39, 40}}, {14, 5, {33, 34}},        {22, 6, {1, 2, 3, 4, 7, 8, 15, 16}},
                        {23, 0, {0}}};
  for (const Case& c : cases) {
    DrawTags tags;
    // Set back to idle before each team, or the phase left by the previous one would make the
    // check below pass without MakeTeam having done anything.
    g_TaskUpdatePhase = kTaskPhaseIdle;
    ZelPtr<TeamData> team(data.MakeTeam(2, 1, c.text));
    ASSERT_TRUE(team);
    EXPECT_EQ(g_TaskUpdatePhase, kTaskPhaseScheduled);  // the teams' draws count as logic
    // The six appearance draws come first and the helmet's draw last, so a named team uses seven
    // and one without a helmet row uses six.
    Strings expected = kPopulate;
    if (c.row) expected.push_back("CommonGameData::MakeTeam -- pTeam->SetHelmet " + std::to_string(c.row));
    EXPECT_EQ(DrawTags::Tags(), expected) << c.text;
    // The generator is not seeded in this test, so the helmet is checked as one of the row's
    // values and not as an exact one.
    EXPECT_NE(std::find(c.helmets.begin(), c.helmets.end(), team->GetHelmet()), c.helmets.end()) << c.text;
    EXPECT_EQ(Id(team.Get()), "Team.Name." + std::to_string(c.text));
    EXPECT_EQ(team->GetControl(), 2u);
    EXPECT_STREQ(team->m_VunkNames[1].c_str(), ("Team.T" + std::to_string(c.text) + ".V1").c_str());
  }
  });
}

TEST_F(SetUpObjectTest, SetupTeamsFromASaveOfThreeTeams) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  SaveGameData* save = w.Save();
  // Removes one team at index 3, which leaves three saved teams for a game of four. The fourth has
  // to be made.
  ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), 3, 1);
  // A saved team named after controller 1 lends its members and speech to that controller.
  TeamData* lender = Team(save->m_Team, 2);
  // This is the id that controller 1's made team will carry. The match between the two ids is what
  // makes the set-up take over the member names, classes and speech of this saved team.
  lender->SetTeamNameId(XString("Team.Name.6"));
  lender->SetsSpeechBank(XString("Bank9"));
  XString* names = lender->m_VunkNames.Edit(4);
  uint32_t* classes = lender->m_VunkClasses.Edit(4);
  // The comma joins two assignments into one loop body, so each member gets both a name and a
  // class.
  for (uint32_t j = 0; j < 4; ++j) names[j] = XString(("Lent" + std::to_string(j)).c_str()), classes[j] = 3;

  w.data.CreateGameData();
  // Two human teams, two computer teams and controller 1 for the computers. The loop below checks
  // this as control 0 for the first two slots and 1 for the rest.
  w.data.SetupTeams(2, 2, 1);
  GameData* game = w.Game();
  ASSERT_EQ(game->m_Team.GetCount(), 4u);
  std::vector<std::string> fromSave;
  for (uint32_t i = 0; i < 3; ++i) fromSave.push_back(Id(Team(game->m_Team, i)));
  // Which saved team lands in which slot depends on the draws. Sorting removes that order, so the
  // test checks that each of the three is used exactly once.
  std::sort(fromSave.begin(), fromSave.end());
  EXPECT_EQ(fromSave, (Strings{"Team.Name.0", "Team.Name.1", "Team.Name.6"}));
  TeamData* made = Team(game->m_Team, 3);
  // The lender itself is among the three teams above, so the same id stands twice in this game:
  // once on the saved team and once on the made one.
  EXPECT_EQ(Id(made), "Team.Name.6");
  EXPECT_STREQ(made->m_VunkNames[2].c_str(), "Lent2");
  EXPECT_EQ(made->m_VunkClasses[0], 3u);
  EXPECT_STREQ(made->GetsSpeechBank().c_str(), "Bank9");
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Team(game->m_Team, i)->GetAlliedGroup(), i + 1);
    EXPECT_EQ(Team(game->m_Team, i)->GetNumVunks(), 4u);
    EXPECT_EQ(Team(game->m_Team, i)->GetControl(), i < 2 ? 0u : 1u);
  }
  EXPECT_EQ(game->GetCurrentTeam(), 3u);
  // The game's number counts all members: four teams of four are 16, as two teams of four are 8 in
  // the quick game.
  EXPECT_EQ(game->GetNumVunks(), 16u);
  EXPECT_EQ(game->GetLandRef()->GetLandscapeType(), kLandRefType_ElectRand);

  // Controller -1: every computer team draws its own, before its team draw.
  DrawTags tags;
  w.data.SetupTeams(0, 3, 0xFFFFFFFFu);
  uint32_t controls = 0;
  // Adds each comparison as 0 or 1, so the sum is the number of control draws: one for each of the
  // three computer teams.
  for (const std::string& t : DrawTags::Tags()) controls += t == "CommonGameData::SetupTeams -- NewControl";
  EXPECT_EQ(controls, 3u);
  // One draw comes before it, so index 1 is the first team's control draw. A team picked before
  // its controller would put another tag here.
  EXPECT_EQ(DrawTags::Tags()[1], "CommonGameData::SetupTeams -- NewControl");
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t c = Team(w.Game()->m_Team, i)->GetControl();
    EXPECT_GE(c, 1u);
    EXPECT_LE(c, 5u);
  }
  });
}

TEST_F(SetUpObjectTest, ClashvaleDrawsAnUnknownThemeBeforeSeeding) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  AsyncMatchRecord match;
  match.seed = 99;
  std::strcpy(match.themeName, "Nowhere");
  std::strcpy(match.schemeName, "FEText.Easy");
  match.warZone = 1;
  match.cardsEnabled = 1;
  // A record's member classes outside 0-3 are Soldiers.
  const int8_t sent[4] = {3, -1, 2, 9};
  // The bytes sent are 3, -1, 2 and 9. The two outside 0 to 3 become 0, so the game's team holds
  // 3, 0, 2 and 0.
  std::memcpy(match.teamBlocks[0].vunkClasses, sent, sizeof sent);
  VunksTest::ScriptedAsyncMatch helper;
  // Bit 0 makes team 0 the local one, the reverse of the earlier test, so player ids 0 and 4
  // change places as well.
  helper.SetLocalTeams(0x1);
  DrawTags tags;
  w.data.SetupClashvaleGame(2, match);
  const uint32_t* taken = &Team(w.Game()->m_Team, 0)->m_VunkClasses[0];
  EXPECT_EQ(std::vector<uint32_t>(taken, taken + 4), (std::vector<uint32_t>{3, 0, 2, 0}));
  const Strings expected = {"CommonGameData::SetupClashvaleGame -- uThemeIndex",
                            "CommonGameData::MakeClashvalesTeams -- SetFort",
                            "CommonGameData::MakeClashvalesTeams -- SetFort"};
  EXPECT_EQ(DrawTags::Tags(), expected);
  // The forts come from the match's seed, whatever the theme draw took.
  XRandom replay(99);
  GameData* game = w.Game();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  // The replay starts at the first value of seed 99, although the theme was drawn before the
  // forts. It fits only if the set-up seeds after the theme draw and then takes one draw for each
  // team's fort.
  for (uint32_t i = 0; i < 2; ++i)
    EXPECT_STREQ(Team(game->m_Team, i)->GetFort().c_str(), GetFortName(XRandom::ToRange(replay.Rand(), GetFortCount())).c_str());
  EXPECT_EQ(Team(game->m_Team, 0)->GetPlayerID(), 0u);
  EXPECT_EQ(Team(game->m_Team, 1)->GetPlayerID(), 4u);
  EXPECT_EQ(game->GetCardsGameType(), kCardsGameType_PlayerCards);
  EXPECT_TRUE(w.data.IsLockFlagSet(CommonGameData::kWarZoneLockFlag));
  EXPECT_EQ(game->GetLandRef()->GetLandscapeType(), kLandRefType_FixedRand);
  EXPECT_EQ(game->GetCurrentTeam(), 1u);
  EXPECT_EQ(game->GetNumVunks(), 8u);
  // The record's name "Nowhere" is not in the list, so the game must have ended up with one of the
  // three real themes.
  EXPECT_GE(w.themes.FindThemeIndex(game->GetThemeName().c_str()), 0);
  // The same record without its war zone must clear the flag again, as it would otherwise stay set
  // from the match before.
  match.warZone = 0;
  w.data.SetupClashvaleGame(2, match);
  EXPECT_FALSE(w.data.IsLockFlagSet(CommonGameData::kWarZoneLockFlag));
  EXPECT_EQ(w.Game()->GetRandomSeed(), 99u);
  });
}

// Item names in another player's team record become resource and file names: each is kept
// only when the catalogue table of its own kind holds it.
TEST_F(SetUpObjectTest, ARemoteTeamKeepsOnlyItsKindsCatalogueNames) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  // A name has to match a table entry exactly: "hat001" fails on its first letter's case, and G33
  // and Skin010 are kept while G34 and Skin011 are not. A refused name leaves the field empty and
  // the team is still made.
  const struct {
    // Offset and size describe the raw field in the record, so one loop can fill fields of
    // different names and lengths.
    size_t offset;
    size_t size;
    const XString& (TeamData::*read)() const;
    const char* sent;
    const char* kept;
  } cases[] = {
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "Hat091", "Hat091"},
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "../x", ""},
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "Skin002", ""},  // a skin is no hat
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "hat001", ""},
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "", ""},
      // All 16 bytes used, no terminator: a name of 16 letters no table holds.
      {offsetof(AsyncTeamBlock, hat), 16, &TeamData::GetHat, "Hat001Hat001Hat0", ""},
      {offsetof(AsyncTeamBlock, glasses), 16, &TeamData::GetGlasses, "Glasses044", "Glasses044"},
      {offsetof(AsyncTeamBlock, glasses), 16, &TeamData::GetGlasses, "Hat001", ""},
      {offsetof(AsyncTeamBlock, moustache), 16, &TeamData::GetMoustache, "Moustache009", "Moustache009"},
      {offsetof(AsyncTeamBlock, moustache), 16, &TeamData::GetMoustache, "/etc/passwd", ""},
      {offsetof(AsyncTeamBlock, skinColour), 16, &TeamData::GetSkinColour, "Skin010", "Skin010"},
      {offsetof(AsyncTeamBlock, skinColour), 16, &TeamData::GetSkinColour, "Skin011", ""},
      {offsetof(AsyncTeamBlock, speechBank), 32, &TeamData::GetsSpeechBank, "TwoSmokingBarrels",
       "TwoSmokingBarrels"},
      {offsetof(AsyncTeamBlock, speechBank), 32, &TeamData::GetsSpeechBank, "../Misc", ""},
      {offsetof(AsyncTeamBlock, graveStone), 16, &TeamData::GetGraveStone, "G33", "G33"},
      {offsetof(AsyncTeamBlock, graveStone), 16, &TeamData::GetGraveStone, "G34", ""},
      {offsetof(AsyncTeamBlock, victoryDance), 16, &TeamData::GetVictoryDance, "Win", "Win"},
      {offsetof(AsyncTeamBlock, victoryDance), 16, &TeamData::GetVictoryDance, "Fort01", ""},
  };
  for (const auto& c : cases) {
    // The zeroed record leaves the other fields empty and ends a short name with the zeros behind
    // it.
    AsyncTeamBlock record = {};
    char* field = reinterpret_cast<char*>(&record) + c.offset;
    // Copies at most the field's size and no terminator. The name of 16 letters fills its field
    // completely, so the reader has to stop at the field's end.
    std::memcpy(field, c.sent, std::min(std::strlen(c.sent), c.size));
    ZelPtr<TeamData> team(w.data.MakeClashvalesTeams(0, record));
    ASSERT_TRUE(team);
    EXPECT_STREQ(((*team).*c.read)().c_str(), c.kept) << c.sent;
  }
  });
}

// A new team with a random look wears, says and dances only what the catalogue holds: exactly
// one accessory (the kind is drawn, so never the empty row 0), and over many teams every real
// row of each accessory table and every gravestone, the last rows included, is drawn.
TEST_F(SetUpObjectTest, ARandomNewTeamHoldsCatalogueNamesOnly) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  // A fixed seed makes the 3000 teams the same on each run, so the check that every row was drawn
  // does not pass or fail by chance.
  ZelRandSeed(11);
  struct Kind {
    const char* name;
    int32_t count;
    std::vector<int> seen;
  };
  // The order must stay that of the rows array in the loop below, since one index is used for
  // both.
  Kind kinds[] = {{"hat", GetHatCount(), {}}, {"glasses", GetGlassesCount(), {}},
                  {"moustache", GetMoustacheCount(), {}}, {"gravestone", GetGravestoneCount(), {}}};
  for (Kind& k : kinds) k.seen.assign(static_cast<size_t>(k.count), 0);
  // Each team logs an information line: the unit's information is not shown meanwhile.
  const uint32_t level = ZelGetLogLevel();
  // Clears the bit of the information lines and leaves the other levels on. The old level is put
  // back after the loop.
  ZelSetLogLevel(level & ~8u);
  for (uint32_t n = 0; n < 3000; ++n) {
    ZelPtr<TeamData> team = NewData<TeamData>();
    ASSERT_TRUE(team);
    w.data.PopulateNewTeam(team.Get(), n, true);
    SCOPED_TRACE(n);
    // For an accessory that is not worn the name is empty, which is row 0 of its table. A name
    // outside the table gives a negative row.
    const int32_t rows[] = {FindHatIndex(team->GetHat()), FindGlassesIndex(team->GetGlasses()),
                            FindMoustacheIndex(team->GetMoustache()),
                            FindGravestoneIndex(team->GetGraveStone())};
    for (size_t i = 0; i < 4; ++i) {
      // This has to stop the test and not just report, because the row is used as an index in the
      // next line.
      ASSERT_GE(rows[i], 0) << kinds[i].name;
      ++kinds[i].seen[static_cast<size_t>(rows[i])];
    }
    // The random look does not extend to the skin, which stays at the first row.
    EXPECT_EQ(FindSkinIndex(team->GetSkinColour()), 0);
    EXPECT_GE(FindSpeechBankIndex(team->GetsSpeechBank()), 1) << "a voice, not the general bank";
    EXPECT_GE(FindVictoryDanceIndex(team->GetVictoryDance()), 0) << team->GetVictoryDance().c_str();
    EXPECT_GE(FindFortIndex(team->GetFort()), 0) << team->GetFort().c_str();
    // Adds three truth values, so 1 means that exactly one accessory is worn, whichever kind was
    // drawn.
    const int worn = !team->GetHat().IsEmpty() + !team->GetGlasses().IsEmpty() + !team->GetMoustache().IsEmpty();
    ASSERT_EQ(worn, 1) << "the drawn kind's accessory is worn";
  }
  ZelSetLogLevel(level);
  // Row 0 of the accessory tables counts the teams that drew another kind; the stones have no
  // empty row.
  for (const Kind& k : kinds) {
    for (int32_t row = 1; row < k.count; ++row)
      EXPECT_GT(k.seen[static_cast<size_t>(row)], 0) << k.name << " row " << row << " of " << k.count;
  }
  // The loop above starts at row 1 for every table. Row 0 of the gravestones is a real stone, so
  // it needs its own check.
  EXPECT_GT(kinds[3].seen[0], 0) << "gravestone row 0";
  });
}

// ---- Usage events, firing range and the Vunk classes --------------------------------------------

TEST_F(SetUpObjectTest, SetUpsLogTheirUsageEvents) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  UsageEvents events;
  w.data.SetupQuickGame(kGameBeginner, 0);
  EXPECT_EQ(UsageEvents::Events(), Strings{"Single Player|Quick Game|Started|timed"});
  // Emptied by hand between the set-ups, because one observer stays in place for the whole test
  // and the comparison is for one set-up at a time.
  UsageEvents::Events().clear();
  w.data.SetupSurvivalGame(0, false);
  EXPECT_EQ(UsageEvents::Events(), Strings{"Single Player|Body Count|Started|"});
  UsageEvents::Events().clear();
  const uint32_t picks[2] = {0, 1};
  w.data.SetupCustomGame(0, picks, 2, kCardsGameType_None);
  EXPECT_TRUE(UsageEvents::Events().empty());
  w.data.SetUpFireingRangeGame(2);
  // The firing range logs twice: first that practice was opened, without a label or a timer, then
  // that it started, with the timer.
  EXPECT_EQ(UsageEvents::Events(), (Strings{"Single Player|Practice||", "Single Player|Practice|Started|timed"}));

  // The firing range: the player against three computer teams, every weapon unlimited.
  GameData* game = w.Game();
  ASSERT_EQ(game->m_Team.GetCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Team(game->m_Team, i)->GetAlliedGroup(), i + 1);
    // Slot and control are the same number here: 0 is the player and 1 to 3 are computer teams of
    // three different levels.
    EXPECT_EQ(Team(game->m_Team, i)->GetControl(), i);
    EXPECT_EQ(Team(game->m_Team, i)->GetNumVunks(), 4u);
  }
  // The current team is the argument given to SetUpFireingRangeGame and is not drawn.
  EXPECT_EQ(game->GetCurrentTeam(), 2u);
  EXPECT_EQ(game->GetNumVunks(), 16u);
  EXPECT_EQ(game->GetLogicType(), kLogicTypeFireingRange);
  EXPECT_FALSE(w.data.GetQuickGameStarted());
  SchemeData* scheme = game->GetScheme();
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme, w.data.GetFiringRangeScheme());
  EXPECT_EQ(Weapon(scheme, 0)->GetAmmo(), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(Weapon(scheme, 0)->GetChanceInCrateWeight(), 0.0f);
  // Weapon 43 is the exception in this scheme: it gets no ammo where weapon 0 is unlimited.
  EXPECT_EQ(Weapon(scheme, 43)->GetAmmo(), 0u);
  EXPECT_EQ(scheme->GetUtilityCrateChancePC(), 0u);
  });
}

TEST_F(SetUpObjectTest, VunkClassesOfHumanTeams) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  UsageEvents events;
  data.LogVunkClasses("BodyCount");  // no match: nothing to tell
  EXPECT_TRUE(UsageEvents::Events().empty());
  // The match's human-played Vunks, as the match reports them; a class out of range is skipped.
  CommonGameData::SetHumanVunkClassesHook([](uint32_t* classes, uint32_t max) -> uint32_t {
    // 7 is outside the classes and lies in the middle on purpose: it is skipped, and the two
    // entries after it are still logged.
    const uint32_t kClasses[] = {0, 2, 7, 3, 0};
    uint32_t n = 0;
    // The hook fills the caller's array and returns how many entries it wrote, which must not
    // exceed max.
    for (uint32_t c : kClasses)
      if (n < max) classes[n++] = c;
    return n;
  });
  data.LogVunkClasses("Pass'n'Play");
  // Five classes give four events. The two Soldiers stay separate entries, so the log counts Vunks
  // and not kinds of class.
  EXPECT_EQ(UsageEvents::Events(), (Strings{"Vunk Classes|Pass'n'Play|Soldier|", "Vunk Classes|Pass'n'Play|Scientist|",
                                            "Vunk Classes|Pass'n'Play|Heavy|", "Vunk Classes|Pass'n'Play|Soldier|"}));
  UsageEvents::Events().clear();
  // The hook is still set, so there would be classes to log. A null or empty mode is what keeps
  // the list empty here.
  data.LogVunkClasses(nullptr);
  data.LogVunkClasses("");
  EXPECT_TRUE(UsageEvents::Events().empty());
  CommonGameData::SetHumanVunkClassesHook(nullptr);
  });
}

// ---- Team files ---------------------------------------------------------------------------------

TEST_F(SetUpObjectTest, TeamFiles) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  // Besides the keys a team file may set, the text has some that it may not: ArtilleryMode,
  // DefaultTeam, Affiliation and ChallengesCompleted. The checks below expect these to keep their
  // defaults.
  folder.Put("Teams/Red.txt",
             "// a campaign team\nTeamNameId = Team.Name.3\nHat = Beret\nFort = Fort02\nControl = 2\n"
             "NumVunks = 3\nAlliedGroup = 2\nVunksHealth = 150\nArtilleryMode = true\nDefaultTeam = true\n"
             "Affiliation = 4\nVunkNames = Team.T3.V0\nVunkNames = Team.T3.V1\nVunkNames = Team.T3.V2\n"
             "VunkClasses = Heavy\nVunkClasses = Wizard\nVunkClasses = Scout\nChallengesCompleted = 9\n");
  // Asks for six members but names one, so both the upper limit of four and the filling of missing
  // entries are tested.
  folder.Put("Teams/Many.txt", "TeamNameId = Team.Name.1\nNumVunks = 6\nVunkNames = A\nVunkClasses = Scientist\n");
  folder.Put("Secret.txt", "TeamNameId = Stolen\n");
  ZelPtr<TeamData> red(LoadTeamFile("common:/Teams/Red.txt"));
  ASSERT_TRUE(red);
  EXPECT_STREQ(red->GetTeamNameId().c_str(), "Team.Name.3");
  EXPECT_STREQ(red->GetTeamName().c_str(), "Team.Name.3");  // no text service: a key reads as itself
  EXPECT_STREQ(red->GetHat().c_str(), "Beret");
  EXPECT_STREQ(red->GetFort().c_str(), "Fort02");
  EXPECT_EQ(red->GetControl(), 2u);
  EXPECT_EQ(red->GetAlliedGroup(), 2u);
  EXPECT_EQ(red->GetVunksHealth(), 150u);
  EXPECT_FALSE(red->GetArtilleryMode());
  EXPECT_FALSE(red->GetDefaultTeam());
  EXPECT_EQ(red->GetAffiliation(), 0u);
  EXPECT_EQ(red->GetChallengesCompleted(), 0u);
  // The file does not mention the ranks, yet they must exist, as they must for a team whose file
  // is missing.
  EXPECT_TRUE(red->GetDeathMatchRank());
  EXPECT_TRUE(red->GetNetworkFriendlyRank());
  ASSERT_EQ(red->m_VunkNames.GetCount(), 3u);
  ASSERT_EQ(red->m_VunkClasses.GetCount(), 3u);
  EXPECT_STREQ(red->m_VunkNames[2].c_str(), "Team.T3.V2");
  EXPECT_EQ(red->m_VunkClasses[0], static_cast<uint32_t>(kHeavy));
  EXPECT_EQ(red->m_VunkClasses[1], static_cast<uint32_t>(kSoldier));  // an unknown name keeps the class
  EXPECT_EQ(red->m_VunkClasses[2], static_cast<uint32_t>(kScout));

  ZelPtr<TeamData> many(LoadTeamFile("common:/Teams/Many.txt"));
  ASSERT_EQ(many->m_VunkNames.GetCount(), 4u);  // at most four members
  EXPECT_STREQ(many->m_VunkNames[0].c_str(), "A");
  EXPECT_STREQ(many->m_VunkNames[3].c_str(), "");
  EXPECT_EQ(many->m_VunkClasses[0], static_cast<uint32_t>(kScientist));

  // A missing file, and names that leave the storage, give a default team without identity.
  for (const char* path : {"common:/Teams/None.txt", "common:/Teams/../../Secret.txt", "/etc/passwd", ""}) {
    ZelPtr<TeamData> t(LoadTeamFile(path));
    ASSERT_TRUE(t) << path;
    EXPECT_STREQ(t->GetTeamNameId().c_str(), "") << path;
    EXPECT_STREQ(t->GetTeamName().c_str(), "") << path;
    EXPECT_TRUE(t->GetTotalMatchRank()) << path;
    // The member list follows the team's own number of Vunks, with four as the upper limit.
    EXPECT_EQ(t->m_VunkNames.GetCount(), std::min(t->GetNumVunks(), 4u)) << path;
  }
  // The same file, read by its plain name, does give its team. The refusal of the climbing path
  // above is therefore due to the path and not to the file.
  EXPECT_STREQ(ZelPtr<TeamData>(LoadTeamFile("common:/Secret.txt"))->GetTeamNameId().c_str(), "Stolen");
  });
}

// ---- Players, coin crate, options ---------------------------------------------------------------

// What the set-up hands to the match's players.
struct HandedPlayers {
  std::vector<uint32_t> ids, kinds;
  uint32_t calls = 0;
};
// The hook is a plain function without an object to write to, so what it receives goes into this
// variable of the file.
static HandedPlayers g_Handed;
static void RecordPlayers(uint32_t count, const uint32_t* ids, const uint32_t* kinds) {
  ++g_Handed.calls;
  // Copies the entries, so the result can be checked after the call without relying on the
  // caller's arrays.
  g_Handed.ids.assign(ids, ids + count);
  g_Handed.kinds.assign(kinds, kinds + count);
}

TEST_F(SetUpObjectTest, PlayersFollowTheTeams) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  GameData* game = data.GetGameData();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  Team(game->m_Team, 0)->SetControl(0);
  Team(game->m_Team, 1)->SetControl(3);
  Team(game->m_Team, 0)->SetPlayerID(7);
  Team(game->m_Team, 1)->SetPlayerID(9);
  // Without the match's players nothing changes.
  data.AssignPlayersToTeams();
  EXPECT_EQ(Team(game->m_Team, 0)->GetPlayerID(), 7u);

  CommonGameData::SetPlayerSetUpHook(&RecordPlayers);
  data.AssignPlayersToTeams();
  // With the hook in place the ids are given out by slot: 7 and 9 are replaced by 0 and 1.
  EXPECT_EQ(Team(game->m_Team, 0)->GetPlayerID(), 0u);
  EXPECT_EQ(Team(game->m_Team, 1)->GetPlayerID(), 1u);
  EXPECT_EQ(g_Handed.ids, (std::vector<uint32_t>{0, 1}));
  // The second value tells what kind of player it is and not how strong: team 1 has control 3 and
  // is handed over as 2.
  EXPECT_EQ(g_Handed.kinds, (std::vector<uint32_t>{0, 2}));  // a human, a computer

  // Inside an asynchronous match the stored ids stay.
  VunksTest::ScriptedAsyncMatch helper;
  helper.SetMatchRunning(true);
  // Set to values that the numbering by slot would not give, so it shows if the ids are
  // overwritten during the match. They must also reach the hook as 5 and 4.
  Team(game->m_Team, 0)->SetPlayerID(5);
  Team(game->m_Team, 1)->SetPlayerID(4);
  data.AssignPlayersToTeams();
  EXPECT_EQ(Team(game->m_Team, 0)->GetPlayerID(), 5u);
  EXPECT_EQ(g_Handed.ids, (std::vector<uint32_t>{5, 4}));
  EXPECT_FALSE(data.SetCheatMask(1));
  helper.SetMatchRunning(false);
  CommonGameData::SetPlayerSetUpHook(nullptr);

  data.ResetCoinCrateState();
  EXPECT_FALSE(data.IsCoinCrateTaken());
  data.MarkCoinCrateTaken();
  EXPECT_TRUE(data.IsCoinCrateTaken());
  });
}

TEST_F(SetUpObjectTest, OptionDefaultsAndTheFrontendTheme) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  CommonGameData& d = w.data;
  // The defaults without a file.
  const std::pair<double, double> ints[] = {
      {d.GetVunksOption(), 8}, {d.GetTeamsOption(), 2}, {d.GetCratesOption(), 4}, {d.GetBarrelsOption(), 4},
      {d.GetMinesOption(), 8}, {d.GetTurnCratesOption(), 1}, {static_cast<double>(d.GetLoadReplayOption()), 0},
      {d.GetUseMask(), -1}, {d.GetBlackholeHealth(), 50}, {d.GetBlackholeNumTurnsBeforeRemoval(), 3},
      {d.GetExpRadiusCrate(), 4}, {d.GetExpRadiusBarrel(), 8}, {d.GetExpDamageCrate(), 10},
      {d.GetExpDamageBarrel(), 20}, {d.GetWindOption(), -10}, {d.GetBlackholeInnerRadius(), 1},
      {d.GetBlackholeDetectionRadius(), 17}, {d.GetBlackholePullStrength(), 30},
      {d.GetBlackholeSizeIncreasePerTurn(), 1}, {d.GetBoggyBOffset()[0], 40}, {d.GetBoggyBOffset()[1], 0},
      {d.GetBoggyBWobbleRadius(), 20}, {d.GetBoggyBOffsetRadius(), 15}, {d.GetBoggyBWobbleSpeed()[0], 12},
      {d.GetBoggyBWobbleSpeed()[1], 9}, {d.GetBoggyBOffsetSpeed()[0], 2.6f}, {d.GetBoggyBOffsetSpeed()[1], 2.1f},
      {d.GetCameraZoomMin(), 160}, {d.GetCameraZoomMax(), 340}, {d.GetCameraZoomMid(), 250}};
  // The pairs are of double so that whole and fractional options fit one table. The offset speeds
  // are written as 2.6f and 2.1f because a float widened to double differs from the double 2.6,
  // which this comparison would notice.
  for (size_t i = 0; i < sizeof ints / sizeof ints[0]; ++i) EXPECT_DOUBLE_EQ(ints[i].first, ints[i].second) << i;
  EXPECT_STREQ(d.GetLoadLevel().c_str(), "");
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(d.GetTeamControlOption()[i], 0);

  // A failed ASSERT in here leaves the lambda and not the test, so the lines after a load still
  // run.
  auto load = [&](const std::string& options) {
    std::vector<std::string> files(ParserMan::kNumFiles);
    files[static_cast<uint32_t>(ParserMan::FindFileIndex("GameOptions.txt"))] = options;
    const std::string packed = ParserMan::BuildPackedData(files);
    ASSERT_EQ(w.folder.Parser()->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                                      static_cast<uint32_t>(packed.size())),
              ZEL_OK);
  };
  // With "Frontend" 1 the theme stays; options with a default go back to it when the file
  // leaves them out, the others keep what they had.
  load("Frontend = 1\nMines = 3\nFMV = 7\nMineDetectionRadius = 2.5\nLoadLevel = Level9\nTeamControl = 4\n");
  {
    DrawTags tags;
    d.LoadGameOptions();
    EXPECT_TRUE(DrawTags::Tags().empty());
  }
  EXPECT_EQ(d.GetMinesOption(), 3);
  EXPECT_STREQ(d.GetLoadLevel().c_str(), "Level9");
  // One TeamControl line sets team 0 alone. Team 1 gets the default 0, a human.
  EXPECT_EQ(Team(w.Game()->m_Team, 0)->GetControl(), 4u);
  EXPECT_EQ(Team(w.Game()->m_Team, 1)->GetControl(), 0u);
  load("Frontend = 0\nVunks = 5\n");
  // Read twice because each load without "Frontend = 1" must draw exactly one new theme, also when
  // the options have not changed.
  for (int read = 0; read < 2; ++read) {
    DrawTags tags;
    d.LoadGameOptions();
    EXPECT_EQ(DrawTags::Tags(), Strings{kTheme});
  }
  EXPECT_EQ(d.GetMinesOption(), 8);
  EXPECT_STREQ(d.GetLoadLevel().c_str(), "");
  // The second file has neither FMV nor MineDetectionRadius. They have no default to return to, so
  // 7 and 2.5 stay from the first file, while the mines go back to 8.
  EXPECT_EQ(d.GetFMVOption(), 7);
  EXPECT_FLOAT_EQ(d.GetMineDetectionRadius(), 2.5f);
  EXPECT_EQ(w.Game()->GetNumVunks(), 5u);
  EXPECT_EQ(Team(w.Game()->m_Team, 0)->GetControl(), 0u);
  });
}

// ---- Schemes of the save and the modes ----------------------------------------------------------

TEST_F(SetUpObjectTest, SchemeTableOperations) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  // The files have to be in place before Initialize, which builds the save's schemes from them.
  // This one becomes scheme 0, so its 90 seconds and 3 rounds come back in the copy made below.
  folder.Put("Scripts/Schemes/Beginner.sch",
             "TurnTime = 90\nRoundsToWin = 3\nUtilityCrateChancePC = 40\nBazooka = [5, 2, 0.5]\n");
  folder.Put("Scripts/Schemes/Pro.sch", "TurnTime = 60\n");
  folder.Put("Scripts/Schemes/FullVunkage.sch", "TurnTime = 11\n");
  folder.Put("Scripts/Schemes/Clashvales.sch", "TurnTime = 12\n");
  CommonGameData data;
  data.Initialize();
  struct Case {
    const char* key;
    const char* name;
    const char* help;
    float turnTime;
  };
  // Each file has its own turn time, so the value read back tells which one was loaded. An unknown
  // key and a key with a path in it both end at the Clashvales file with 12.
  const Case cases[] = {{"FEText.Pro", "FEText.Pro", "FEText.ProInfo", 60},
                        {"FEText.FullVunkageScheme", "FEText.FullVunkageScheme", "topsecret", 11},
                        {"FEText.Mystery", "FEText.ClashvalesScheme", "FEText.ClashvalesInfo", 12},
                        {"../Scripts/Schemes/Pro", "FEText.ClashvalesScheme", "FEText.ClashvalesInfo", 12}};
  for (const Case& c : cases) {
    data.LoadClashvaleScheme(c.key);
    SchemeData* s = data.GetClashvaleScheme();
    ASSERT_TRUE(s) << c.key;
    EXPECT_STREQ(s->GetSchemeName()->GetName().c_str(), c.name) << c.key;
    EXPECT_STREQ(s->GetSchemeHelp().c_str(), c.help) << c.key;
    EXPECT_FLOAT_EQ(s->GetTurnTime(), c.turnTime) << c.key;
    // Loading also makes the scheme the current game's scheme. It is the same object and not a
    // copy.
    EXPECT_EQ(data.GetGameData()->GetScheme(), s);
  }

  data.LoadFiringRangeScheme();
  SchemeData* range = data.GetFiringRangeScheme();
  EXPECT_EQ(Weapon(range, 0)->GetAmmo(), 0xFFFFFFFFu);
  EXPECT_EQ(Weapon(range, 0)->GetTurnDelay(), 0u);
  EXPECT_EQ(Weapon(range, 43)->GetAmmo(), 0u);
  EXPECT_EQ(range->GetUtilityCrateChancePC(), 0u);
  EXPECT_STREQ(range->GetSchemeHelpNet().c_str(), "FEText.EasyInfoNet");
  data.LoadFiringRangeScheme();
  EXPECT_EQ(data.GetFiringRangeScheme(), range);  // kept for the run

  // A copy of an index past the end copies scheme 0.
  const uint32_t copy = data.AddSchemeCopy("Mine", 99);
  // The save starts with 13 schemes, so the first one added gets index 13. The clone and the
  // custom scheme that follow get 14 and 15.
  EXPECT_EQ(copy, 13u);
  SchemeData* mine = data.GetSavedScheme(copy);
  EXPECT_FLOAT_EQ(mine->GetTurnTime(), 90.0f);
  EXPECT_EQ(mine->GetRoundsToWin(), 3u);
  EXPECT_EQ(mine->GetUtilityCrateChancePC(), 40u);
  // The source came from a file and is read-only. The copy must not inherit that, or the player
  // could not edit it.
  EXPECT_FALSE(mine->GetReadOnly());
  EXPECT_STREQ(mine->GetSchemeHelp().c_str(), "topsecret");
  EXPECT_STREQ(mine->GetSchemeName()->GetName().c_str(), "Mine");
  ASSERT_EQ(mine->m_WeaponData.GetCount(), 48u);
  EXPECT_EQ(Weapon(mine, 0)->GetAmmo(), 5u);
  EXPECT_FLOAT_EQ(Weapon(mine, 0)->GetChanceInCrateWeight(), 0.5f);

  // Selection with the cap: turn time at most 45; a read-only scheme plays one round.
  data.SelectScheme(copy, true);
  // The cap changes the stored scheme itself, from 90 to 45, which is why the pointer taken
  // earlier shows it. The rounds stay at 3 because this scheme can be edited, while read-only
  // scheme 0 drops from 3 to 1.
  EXPECT_FLOAT_EQ(mine->GetTurnTime(), 45.0f);
  EXPECT_EQ(mine->GetRoundsToWin(), 3u);
  data.SelectScheme(0, true);
  EXPECT_EQ(data.GetSavedScheme(0)->GetRoundsToWin(), 1u);
  data.SelectSchemeByName("Nothing", false);
  // An unknown name selects nothing new: the index is still the 0 that SelectScheme left.
  EXPECT_EQ(data.ReadSaveGameData()->GetCurrentSchemeIndex(), 0u);
  data.SelectSchemeByName("FEText.Pro", false);
  EXPECT_EQ(data.ReadSaveGameData()->GetCurrentSchemeIndex(), 2u);
  EXPECT_EQ(data.GetGameData()->GetScheme(), data.GetSavedScheme(2));

  // A clone is the copy's own: changing it leaves the source alone.
  const uint32_t clone = data.CloneCurrentScheme("Clone");
  EXPECT_EQ(clone, 14u);
  // The current scheme is "FEText.Pro" at index 2, so that is the source of the clone. If the
  // weapon entries were shared, this 9 would appear there as well.
  Weapon(data.GetSavedScheme(clone), 1)->SetAmmo(9);
  EXPECT_EQ(Weapon(data.GetSavedScheme(2), 1)->GetAmmo(), 0u);
  EXPECT_FALSE(data.GetSavedScheme(clone)->GetReadOnly());

  const uint32_t custom = data.AddCustomScheme();
  SchemeData* c = data.GetSavedScheme(custom);
  EXPECT_EQ(custom, 15u);
  EXPECT_FLOAT_EQ(c->GetTurnTime(), 45.0f);
  EXPECT_EQ(c->GetRoundsToWin(), 1u);
  EXPECT_EQ(c->GetMineDetonateTime(), 0xFFFFFFFFu);
  EXPECT_STREQ(c->GetSchemeName()->GetName().c_str(), "12345678901234567890");
  EXPECT_STREQ(c->GetSchemeHelpNet().c_str(), "FEText.EasyInfo");
  });
}

// ---- Device answers, demo mode, external pads ---------------------------------------------------

TEST_F(SetUpObjectTest, FixedDeviceAnswersAndDemoMode) {
  VunksTest::InFreshProcess([&] {
  EXPECT_FALSE(CommonGameData::IsFourthGenDevice());
  EXPECT_TRUE(CommonGameData::IsDesktop());
  EXPECT_TRUE(CommonGameData::IsHighDefinition());
  for (uint32_t pad = 0; pad < 4; ++pad) {
    EXPECT_EQ(CommonGameData::GetInputMethod(pad), 1u);
    EXPECT_TRUE(CommonGameData::InputMethodUsesButtons(pad));
    EXPECT_TRUE(CommonGameData::InputMethodShowsHudDpad(pad));
    EXPECT_TRUE(CommonGameData::InputMethodShowsHudButtons(pad));
    EXPECT_FALSE(CommonGameData::InputMethodNeedsEndTurnConfirm(pad));
    EXPECT_EQ(CommonGameData::GetInputMethodDisplayId(pad), 356u);
    EXPECT_TRUE(CommonGameData::InputMethodAffectsTutorialText(pad));
    EXPECT_TRUE(CommonGameData::InputMethodAffectsCamera(pad));
    EXPECT_FALSE(CommonGameData::InputMethodAffectsHudElements(pad));
    EXPECT_FALSE(CommonGameData::InputMethodAffectsPointer(pad));
  }
  CommonGameData data;
  data.SetInputMethod(2, 5);
  data.SetInputMethod(2, 9);  // out of range: the stored method stays
  // The stored method and the one in use are two things: pad 2 has 5 in the settings while
  // GetInputMethod goes on answering 1.
  EXPECT_EQ(data.GetStoredInputMethod(2), 5u);
  EXPECT_EQ(CommonGameData::GetInputMethod(2), 1u);
  // A test's own method for one pad, then the real answer again.
  CommonGameData::SetInputMethodOverrideForTests(2, 3);
  // The override applies to its own pad, so pad 1 still gives the normal answer. One for pad 7 is
  // ignored.
  EXPECT_EQ(CommonGameData::GetInputMethod(2), 3u);
  EXPECT_EQ(CommonGameData::GetInputMethod(1), 1u);
  CommonGameData::SetInputMethodOverrideForTests(7, 3);  // no such pad
  EXPECT_EQ(CommonGameData::GetInputMethod(7), 1u);
  CommonGameData::ResetInputMethodOverrides();
  EXPECT_EQ(CommonGameData::GetInputMethod(2), 1u);

  // Static because the clock function below has no captures to reach it by and returns its
  // address, which has to stay valid after the call.
  static uint32_t demoStart = 7;
  CommonGameData::SetDemoClock([](uint32_t* now) -> uint32_t* {
    *now = 1000;
    return &demoStart;
  });
  data.SetDemoMode(false);
  EXPECT_EQ(demoStart, 7u);
  EXPECT_FALSE(data.GetDemoMode());
  data.SetDemoMode(true);
  // Switching the mode on stores a time 30000 after the clock's value: 1000 + 30000 = 31000.
  // Switching it off leaves the stored time alone, as the 7 above shows.
  EXPECT_EQ(demoStart, 31000u);
  EXPECT_TRUE(data.GetDemoMode());
  CommonGameData::SetDemoClock(nullptr);

  CommonGameData::StartExternalPads();
  ExternalPads* pads = ExternalPads::GetInstance();
  ASSERT_NE(pads, nullptr);
  // A second start must keep the first object, since pointers to it may already be held.
  CommonGameData::StartExternalPads();
  EXPECT_EQ(ExternalPads::GetInstance(), pads);
  });
}

// ---- Themes: the rest of the format -------------------------------------------------------------

// ---- The stored set-up ---------------------------------------------------------------------------

TEST_F(SetUpObjectTest, StoredSetUpStaysInsideTheSaveFolder) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  data.Initialize();
  // The two set-ups get different theme names, so a later load shows which of the two files it
  // read.
  data.GetGameData()->SetThemeName(XString("Top"));
  ASSERT_TRUE(data.SaveGameDataFile());
  EXPECT_TRUE(fs::exists(Path("GameData.zel")));

  VunksTest::ScriptedAsyncMatch helper;
  helper.SetMatchRunning(true);
  // The match's folder is made by the test before saving, so the save has a place to write to.
  fs::create_directories(Path("AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/1207"));
  helper.SetSnapshotFolder("AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/1207");
  data.GetGameData()->SetThemeName(XString("Match"));
  ASSERT_TRUE(data.SaveGameDataFile());
  EXPECT_TRUE(fs::exists(Path("AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/1207/GameData.zel")));
  // A match folder that would leave the save folder is refused, and nothing is written.
  // So is one under the matches' folder in any form but "AsyncSnapshots/<user id>/<digits>".
  for (const char* folder : {"../../tmp", "/tmp", "AsyncSnapshots/../../x", "save:/x", "AsyncSnapshots/user/1207",
                             "AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/12a",
                             "AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c",
                             "AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/1/2"}) {
    helper.SetSnapshotFolder(folder);
    // Saving and loading have to refuse the same folders. The theme is checked after the loop,
    // because a load that fails must not have changed the set-up.
    EXPECT_FALSE(data.SaveGameDataFile()) << folder;
    EXPECT_FALSE(data.LoadGameDataFile()) << folder;
  }
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "Match");  // a failed load keeps the set-up

  helper.SetSnapshotFolder("AsyncSnapshots/4f6b2c1e-9a7d-4e3b-8c5f-1d2e3f4a5b6c/1207");
  // Starts from a new set-up, so the name "Match" can only come from the file and not from what
  // was in memory.
  data.CreateGameData();
  ASSERT_TRUE(data.LoadGameDataFile());
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "Match");
  helper.SetMatchRunning(false);
  // With the match over, the same call reads the file at the top of the save folder again. Saving
  // during the match has not overwritten it.
  ASSERT_TRUE(data.LoadGameDataFile());
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "Top");
  });
}

TEST_F(SetUpObjectTest, DrawOrderOfTheOtherSetUps) {
  VunksTest::InFreshProcess([&] {
  SetUpWorld w;
  // Joins the expected parts in the order given, so a set-up's draws can be written as a few named
  // pieces.
  auto concat = [](std::initializer_list<Strings> parts) {
    Strings out;
    for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  {
    DrawTags tags;
    const uint32_t picks[2] = {1, 0};
    w.data.SetupCustomGame(0, picks, 2, kCardsGameType_None);
    // The teams are chosen by the caller, so the theme is the one thing a custom game draws.
    EXPECT_EQ(DrawTags::Tags(), Strings{kTheme});
  }
  {
    // Level 0 uses the first theme, "One", so the script must have that name. The file is written
    // just before the set-up, which reads it.
    w.folder.Put("Scripts/BodyCount/One.oss", ":Barrel\nPosition = (5, 6)\n:Mine\nDud = 1\n");
    DrawTags tags;
    w.data.SetupSurvivalGame(0, false);  // a listed level: no theme draw
    EXPECT_EQ(DrawTags::Tags(), kPopulate);
    // The level's objects come from the body-count script named after its theme.
    CommonGameData::TutorialTable& objects = w.data.GetTutorialInfo();
    ASSERT_EQ(objects.levelObjectCount, 2u);
    EXPECT_FLOAT_EQ(objects.levelObjects[0].y, 6.0f);
    EXPECT_EQ(objects.levelObjects[1].type, static_cast<uint32_t>(kLevelObjectMine));
    // For a mine the record's field a takes the value of its Dud line, here 1.
    EXPECT_EQ(objects.levelObjects[1].a, 1);
  }
  {
    DrawTags tags;
    w.data.SetupSurvivalGame(5, true);
    // Level 5 is past the three themes of the list, so the theme is drawn. Then one team is made,
    // the opponent, with its six appearance draws.
    EXPECT_EQ(DrawTags::Tags(), concat({{"CommonGameData::SetupSurvivalGame -- random theme"}, kPopulate}));
    EXPECT_EQ(w.data.GetSurvivalLevelIndex(), 5u);
    EXPECT_EQ(w.Game()->GetCardsGameType(), kCardsGameType_PlayerCards);
    EXPECT_EQ(w.Game()->GetLandRef()->GetNumMines(), 0u);
  }
  {
    DrawTags tags;
    w.data.SetUpFireingRangeGame(1);
    // One theme draw, six draws for each of the three computer teams and one untagged draw at the
    // end make 20.
    EXPECT_EQ(DrawTags::Tags(), concat({{"CommonGameData::SetUpFireingRangeGame -- Get random theme"}, kPopulate,
                                        kPopulate, kPopulate, {""}}));
  }
  // A chosen theme is the game's; one past the list draws one. The draw is made either way, in
  // the same place, so the generator's stream after the set-up does not depend on the choice.
  for (uint32_t theme : {0u, 2u, 3u, CommonGameData::kRandomTheme}) {
    SCOPED_TRACE(theme);
    // The set-up seeds the generator from the clock, which stands still here.
    ZelRandSeed(5000);
    // Works out beforehand which theme the set-up will draw. It stands before DrawTags, so this
    // draw of the test's own is not recorded.
    const uint32_t drawn = ZelRandRange(3);
    DrawTags tags;
    w.data.SetUpFireingRangeGame(0, theme);
    EXPECT_EQ(DrawTags::Tags(), concat({{"CommonGameData::SetUpFireingRangeGame -- Get random theme"}, kPopulate,
                                        kPopulate, kPopulate, {""}}));
    // 0 and 2 are in the list and are used as given. 3 and kRandomTheme lie past its end, so the
    // drawn theme applies.
    EXPECT_STREQ(w.Game()->GetThemeName().c_str(), w.themes.GetThemeName(theme < 3 ? theme : drawn));
    EXPECT_EQ(w.Game()->GetCurrentTeam(), 0u);
  }
  });
}
