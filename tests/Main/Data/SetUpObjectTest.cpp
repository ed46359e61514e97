// The game set-up object and its readers: level-object scripts, scheme files, themes, the
// fresh save, options, lock flags, the deck, team colours, device queries and the set-ups.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Landscape/ThemeMan.h"
#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Async/AsyncMatchRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/LevelObjects.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Cards/CardTable.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/XRandom.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelTime.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder mounted as "common:/" for the length of a test, with a parser service.
class CommonFolder {
 public:
  CommonFolder() {
    char pattern[] = "/tmp/vunks-setup-XXXXXX";
    if (mkdtemp(pattern)) m_Root = pattern;
    fs::create_directories(m_Root + "/common");
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    multi->SetWriteStorage(dir);
    multi->InsertMappedPath("common", (m_Root + "/common/").c_str(), nullptr);
    SetDefaultStorage(multi);
    m_Parser = ZelPtr<ParserMan>(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
  }
  ~CommonFolder() {
    m_Parser = nullptr;
    SetDefaultStorage(nullptr);
    std::error_code ec;
    if (!m_Root.empty()) fs::remove_all(m_Root, ec);
  }
  void Put(const std::string& rel, const std::string& bytes) const {
    const fs::path p(m_Root + "/common/" + rel);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  ParserMan* Parser() const { return m_Parser.Get(); }

 private:
  std::string m_Root;
  ZelPtr<ParserMan> m_Parser;
};

WeaponSchemeData* Weapon(SchemeData* s, uint32_t i) { return DataElement<WeaponSchemeData>(s->m_WeaponData, i); }

}  // namespace

// ---- Level objects ------------------------------------------------------------------------------

TEST(LevelObjectsTest, SectionsKeysAndLimits) {
  LevelObjectRecord r[kMaxLevelObjects];
  const std::string leading = "\n:Vunk\nPosition = [1, 2]\n";
  EXPECT_EQ(ParseLevelObjects(leading.c_str(), static_cast<uint32_t>(leading.size()), r, 30), 0u);

  const std::string text =
      "// level\n:Vunk\nPosition = (10.5, 20)\n\n:WeaponCrate\nContents = Sheep\nSpawnTurn = 3\n"
      ":WeaponCrate\nContents = Nothing\n:Vunkish\nName = SomeonesVeryLongName\n:Bogus\nHealth = 9\n"
      ":Focus\nTime = 5\n:Focus\nZoom = 77\n";
  const uint32_t n = ParseLevelObjects(text.c_str(), static_cast<uint32_t>(text.size()), r, 30);
  ASSERT_EQ(n, 6u);
  EXPECT_EQ(r[0].type, 0u);
  EXPECT_FLOAT_EQ(r[0].x, 10.5f);
  EXPECT_FLOAT_EQ(r[0].y, 20.0f);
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
  EXPECT_EQ(r[4].GetZoom(), 0);
  EXPECT_EQ(r[5].GetZoom(), 77);

  std::string many;
  for (int i = 0; i < 31; ++i) many += ":Barrel\n";
  EXPECT_EQ(ParseLevelObjects(many.c_str(), static_cast<uint32_t>(many.size()), r, 30), 30u);
}

TEST(LevelObjectsTest, MissingFileGivesNoRecords) {
  CommonFolder folder;
  LevelObjectRecord r[kMaxLevelObjects];
  EXPECT_EQ(ReadLevelObjectFile("common:/Scripts/BodyCount/None.oss", r, 30), 0u);
  // Names climbing out of their folder are refused.
  folder.Put("Secret.oss", ":Barrel\n");
  EXPECT_EQ(ReadLevelObjectFile("common:/Scripts/../../common/Secret.oss", r, 30), 0u);
  EXPECT_EQ(ReadLevelObjectFile("common:/Secret.oss", r, 30), 1u);
}

// ---- Scheme files -------------------------------------------------------------------------------

TEST(SchemeFileTest, WeaponTriplesAndFields) {
  CommonFolder folder;
  folder.Put("S.sch",
             "/ a scheme\nTurnTime = 30\nMineDetonateTime = 300\nArtilleryMode = true\nRoundsToWin = 2\n"
             "Bazooka = [255, 0, 1]\nHomingMissile = [254, 0, 1]\nGrenade = [3.9, 1.7, 0.5]\n"
             "ClusterBomb = [2]\nBazooka = [1, 1, 1]\n");
  folder.Put("T.sch", "MineDetonateTime = 254\n");
  ZelPtr<SchemeData> s(LoadSchemeFile("common:/S.sch", "FEText.Test"));
  ASSERT_TRUE(s);
  ASSERT_EQ(s->m_WeaponData.GetCount(), 48u);
  EXPECT_EQ(Weapon(s.Get(), 0)->GetAmmo(), 0xFFFFFFFFu);  // a second line for a key is ignored
  EXPECT_EQ(Weapon(s.Get(), 1)->GetAmmo(), 254u);
  EXPECT_EQ(Weapon(s.Get(), 2)->GetAmmo(), 3u);
  EXPECT_EQ(Weapon(s.Get(), 2)->GetTurnDelay(), 1u);
  EXPECT_FLOAT_EQ(Weapon(s.Get(), 2)->GetChanceInCrateWeight(), 0.5f);
  EXPECT_EQ(Weapon(s.Get(), 3)->GetAmmo(), 2u);
  EXPECT_EQ(Weapon(s.Get(), 3)->GetTurnDelay(), 0u);
  EXPECT_FLOAT_EQ(Weapon(s.Get(), 3)->GetChanceInCrateWeight(), 1.0f);
  EXPECT_EQ(s->GetMineDetonateTime(), 0xFFFFFFFFu);
  EXPECT_FALSE(s->GetArtilleryMode());
  EXPECT_TRUE(s->GetReadOnly());
  EXPECT_FLOAT_EQ(s->GetTurnTime(), 30.0f);
  EXPECT_EQ(s->GetRoundsToWin(), 2u);
  EXPECT_STREQ(s->GetSchemeName()->GetName().c_str(), "FEText.Test");
  ZelPtr<SchemeData> t(LoadSchemeFile("common:/T.sch", "x"));
  EXPECT_EQ(t->GetMineDetonateTime(), 254u);

  ZelPtr<SchemeData> missing(LoadSchemeFile("common:/None.sch", "FEText.None"));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->GetReadOnly());
  ASSERT_EQ(missing->m_WeaponData.GetCount(), 48u);
  EXPECT_EQ(Weapon(missing.Get(), 47)->GetAmmo(), 0u);
  EXPECT_FLOAT_EQ(Weapon(missing.Get(), 47)->GetChanceInCrateWeight(), 1.0f);
  EXPECT_EQ(missing->GetHealthPerVunk(), 100u);
}

// ---- Themes -------------------------------------------------------------------------------------

TEST(ThemeManTest, ParsingEdgeCases) {
  ThemeMan::ThemeInfo t;
  std::string text =
      "Name = Two Words\nWaterType = Lava\nShadowColour = (10, 20, 30, 40)\nScale = 2\n"
      ":Gradient\nPosition = 0.5\nColour = (255, 128, 0, 255)\n"
      ":Gradient\nPosition = \n:Gradient\nPosition =  0.25\n:Gradient\nPosition = 0.75\nColour = 255, 1, 1, 1\n"
      ":MeshHighSpec\nName = A\n:Animation\nName = Spin\nState = ALL\n:Animation\nState = 4\n:Locator\nName = L1\n"
      ":Mesh\nName = B\n:Animation\nName = Top\n";
  ThemeMan::ParseTheme(t, text.c_str(), static_cast<uint32_t>(text.size()));
  EXPECT_STREQ(t.name, "Two");
  EXPECT_EQ(t.lava, 1u);
  EXPECT_EQ(t.shadowColour[2], 30);
  ASSERT_EQ(t.gradientCount, 2u);  // the two sections without a value reuse one slot
  EXPECT_FLOAT_EQ(t.gradient[0].colour[0], 1.0f);
  EXPECT_NEAR(t.gradient[0].colour[1], 0.502f, 0.001f);
  EXPECT_FLOAT_EQ(t.gradient[0].colour[2], 0.0f);
  EXPECT_FLOAT_EQ(t.gradient[1].position, 0.75f);
  EXPECT_NEAR(t.gradient[1].colour[0], 55 * 0.00392157f, 1e-5f);  // its first character lost
  ASSERT_EQ(t.meshCount, 2u);
  EXPECT_STREQ(t.meshes[0].name.c_str(), "A");
  ASSERT_EQ(t.meshes[0].animationCount, 2u);
  EXPECT_EQ(t.meshes[0].animations[0].state, -1);
  EXPECT_EQ(t.meshes[0].animations[1].state, 4);
  EXPECT_EQ(t.meshes[0].locatorCount, 1u);
  EXPECT_STREQ(t.meshes[1].name.c_str(), "B");
  EXPECT_EQ(t.animationCount, 0u);

  ThemeMan::ThemeInfo longName;
  const std::string forty = "Name = " + std::string(40, 'x') + "\nWaterType = water\n";
  ThemeMan::ParseTheme(longName, forty.c_str(), static_cast<uint32_t>(forty.size()));
  EXPECT_EQ(std::string(longName.name), std::string(31, 'x'));
  EXPECT_EQ(longName.lava, 0u);

  std::string gradients;
  for (int i = 0; i < 11; ++i) gradients += ":Gradient\nPosition = 0.1\n";
  ThemeMan::ThemeInfo g;
  ThemeMan::ParseTheme(g, gradients.c_str(), static_cast<uint32_t>(gradients.size()));
  EXPECT_EQ(g.gradientCount, 10u);

  ThemeMan::ThemeInfo blank;
  const std::string leading = "\nName = X\n";
  ThemeMan::ParseTheme(blank, leading.c_str(), static_cast<uint32_t>(leading.size()));
  EXPECT_STREQ(blank.name, "");
}

TEST(ThemeManTest, NumberingStopsAtTheFirstMissingFile) {
  CommonFolder folder;
  folder.Put("Scripts/Themes/Theme001.tdef", "Name = One\nLandscapeSeed = 11\n");
  folder.Put("Scripts/Themes/Theme002.tdef", "Name = Two\n");
  folder.Put("Scripts/Themes/Theme004.tdef", "Name = Four\n");
  ThemeMan themes;
  themes.LoadThemes();
  ASSERT_EQ(themes.GetNumThemes(), 2u);
  EXPECT_EQ(themes.FindThemeIndex("Two"), 1);
  EXPECT_EQ(themes.FindThemeIndex("Four"), -1);
  EXPECT_EQ(themes.GetThemeInfo(0)->landscapeSeed, 11);
  EXPECT_EQ(themes.GetThemeInfo(2), nullptr);
  themes.Clear();
  EXPECT_EQ(themes.GetNumThemes(), 0u);
}

// ---- The set-up object --------------------------------------------------------------------------

class SetUpObjectTest : public DataTest::SaveRootTest {};

TEST_F(SetUpObjectTest, FreshSaveDeckSchemesAndDefaults) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  folder.Put("Scripts/Themes/Theme001.tdef", "Name = One\n");
  ThemeMan themes;
  themes.LoadThemes();
  CommonGameData data;
  data.Initialize();
  SaveGameData* save = data.ReadSaveGameData();
  ASSERT_TRUE(save);
  ASSERT_EQ(save->m_Team.GetCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(std::string(DataElement<TeamData>(save->m_Team, i)->GetTeamNameId().c_str()),
              "Team.Name." + std::to_string(i));
  ASSERT_EQ(save->m_Scheme.GetCount(), 13u);
  EXPECT_STREQ(DataElement<SchemeData>(save->m_Scheme, 0)->GetSchemeName()->GetName().c_str(), "FEText.Easy");
  EXPECT_STREQ(DataElement<SchemeData>(save->m_Scheme, 12)->GetSchemeName()->GetName().c_str(),
               "FEText.FortsProScheme");
  ASSERT_EQ(save->m_PlayersDeck.GetCount(), 47u);
  uint32_t byRarity[3] = {};
  uint32_t total = 0;
  for (uint32_t c = 0; c < 47; ++c) {
    total += save->m_PlayersDeck[c];
    if (save->m_PlayersDeck[c]) byRarity[GetCardRarity(c)] += save->m_PlayersDeck[c];
  }
  EXPECT_EQ(total, 10u);
  EXPECT_EQ(byRarity[0], 7u);
  EXPECT_EQ(byRarity[1], 2u);
  EXPECT_EQ(byRarity[2], 1u);
  EXPECT_EQ(save->m_PlayersDeck[0], 0u);
  EXPECT_EQ(save->m_PlayersDeck[39], 0u);
  EXPECT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
  TrophyData* trophies = save->GetCurrentTrophyData();
  ASSERT_TRUE(trophies);
  EXPECT_EQ(trophies->m_ChallengeTimes.GetCount(), 33u);
  EXPECT_EQ(trophies->m_RankingTableSlot.GetCount(), 4u);
  // Defaults of the options without a file; "Teams" 2 puts two saved teams in the game.
  EXPECT_EQ(data.GetVunksOption(), 8);
  EXPECT_EQ(data.GetMinesOption(), 8);
  EXPECT_FLOAT_EQ(data.GetWindOption(), -10.0f);
  EXPECT_EQ(data.GetUseMask(), -1);
  EXPECT_FLOAT_EQ(data.GetBoggyBOffsetSpeed()[1], 2.1f);
  EXPECT_EQ(data.GetGameData()->m_Team.GetCount(), 2u);
  EXPECT_STREQ(data.GetGameData()->GetThemeName().c_str(), "One");

  // Existing keys keep their values when the defaults are written again.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", false, false);
  data.WriteDefaultSettings();
  EXPECT_FALSE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX"));
  EXPECT_EQ(store->GetInt(SaveDictionaryStore::kDisplayDictionary, "AspectRatioIndex"), 1);
  });
}

TEST_F(SetUpObjectTest, OptionsFileAndTeamControl) {
  VunksTest::InFreshProcess([&] {
  CommonFolder folder;
  CommonGameData data;
  data.Initialize();
  std::string options = "Vunks = 3\nTeamControl = 2\nTeamControl = 5\nBoggyBOffset = (1.5, 2.5)\nFrontend = 1\n";
  std::vector<std::string> files(ParserMan::kNumFiles);
  files[static_cast<uint32_t>(ParserMan::FindFileIndex("GameOptions.txt"))] = options;
  const std::string packed = ParserMan::BuildPackedData(files);
  ASSERT_EQ(folder.Parser()->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                                  static_cast<uint32_t>(packed.size())),
            ZEL_OK);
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
  for (uint32_t bit : {31u, 32u, 63u, 64u, 95u}) {
    EXPECT_FALSE(data.SetLockFlag(bit)) << bit;
    const uint32_t words[3] = {save->GetnLockFlags1(), save->GetnLockFlags2(), save->GetnLockFlags3()};
    EXPECT_TRUE(data.SetLockFlag(bit));
    EXPECT_EQ(save->GetnLockFlags1(), words[0]);
    EXPECT_EQ(save->GetnLockFlags3(), words[2]);
    EXPECT_TRUE(data.IsLockFlagSet(bit));
  }
  EXPECT_EQ(save->GetnLockFlags2(), 0x80000001u);
  EXPECT_FALSE(data.SetLockFlag(96));
  EXPECT_FALSE(data.IsLockFlagSet(96));

  EXPECT_EQ(data.AddCardToDeck(47), 0u);
  save->m_PlayersDeck.Edit(47)[5] = 65535;
  EXPECT_EQ(data.AddCardToDeck(5), 65535u);  // saturates instead of wrapping

  GameData* game = data.GetGameData();
  DataElement<TeamData>(game->m_Team, 1)->SetAlliedGroup(2);
  DataElement<TeamData>(game->m_Team, 0)->SetAlliedGroup(0);
  EXPECT_EQ(data.GetTeamColour(1).b, 255);  // group 2 gives the second colour
  EXPECT_EQ(data.GetTeamColour(0).r, 255);  // group 0: the slot's own
  DataElement<TeamData>(game->m_Team, 1)->SetAlliedGroup(0xFFFFFFFFu);
  EXPECT_EQ(data.GetTeamColour(1).g, 103);  // out of range: the slot colour, not a stray read
  EXPECT_EQ(data.GetTeamColour(7).a, 0);
  EXPECT_EQ(CommonGameData::GetAllianceColourSet(3), 23u);
  EXPECT_EQ(CommonGameData::GetAllianceColourSet(4), 20u);
  });
}

TEST_F(SetUpObjectTest, DeviceAndInputQueries) {
  VunksTest::InFreshProcess([&] {
  CommonGameData data;
  EXPECT_TRUE(CommonGameData::IsHighEndDevice());
  EXPECT_FALSE(CommonGameData::IsDeviceType10());
  EXPECT_FALSE(CommonGameData::UseLargeScreenBundlesFor(6, 0xF6FF000ull));
  EXPECT_TRUE(CommonGameData::UseLargeScreenBundlesFor(6, 0xF6FF001ull));
  EXPECT_EQ(CommonGameData::GetInputMethod(), 1u);
  EXPECT_EQ(CommonGameData::GetInputMethodDisplayId(), 356u);
  EXPECT_FALSE(CommonGameData::InputMethodAffectsPointer());
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  data.SetInputMethod(4, 1);
  data.SetInputMethod(0, 8);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod4"), 0u);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod0"), 0u);
  data.SetInputMethod(3, 7);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "eInputMethod3"), 7u);
  data.SetActivePad(2);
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
  folder.Put("Scripts/Themes/Theme001.tdef", "Name = One\nLandscapeSeed = 7\n");
  folder.Put("Scripts/Themes/Theme002.tdef", "Name = Two\n");
  folder.Put("Scripts/Themes/Theme003.tdef", "Name = Three\n");
  ThemeMan themes;
  themes.LoadThemes();
  CommonGameData data;
  data.Initialize();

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
  const uint32_t theme2 = ZelRand();
  (void)theme1;
  EXPECT_STREQ(game->GetThemeName().c_str(), themes.GetThemeInfo(theme2 % 3)->name);

  data.SetupQuickGame(3, 0);
  const uint32_t control = DataElement<TeamData>(data.GetGameData()->m_Team, 1)->GetControl();
  EXPECT_GE(control, 1u);
  EXPECT_LE(control, 5u);

  SchemeData* scheme = data.GetSavedScheme(1);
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
  EXPECT_EQ(data.GetGameData()->GetRandLandSeed(), 7u);

  AsyncMatchRecord match;
  match.randomSeed = 1234;
  std::strcpy(match.themeName, "Two");
  std::strcpy(match.schemeKey, "FEText.Pro");
  match.numTeams = 2;
  std::strcpy(match.teams[0].teamName, "Them");
  std::strcpy(match.teams[0].hat, "../../etc");
  std::strcpy(match.teams[1].teamName, "Us");
  match.teams[1].extras[2] = -3;
  TurnBasedMatchHelper helper;
  helper.SetLocalTeams(0x2);  // only team 1 is local
  data.SetupClashvaleGame(2, match);
  game = data.GetGameData();
  const uint32_t seed = game->GetRandomSeed();
  ASSERT_EQ(game->m_Team.GetCount(), 2u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetPlayerID(), 4u);
  EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetPlayerID(), 0u);
  EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 0)->GetHat().c_str(), "");  // a path is refused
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
