// The tutorial and campaign set-ups over the game's own data files, and the campaign progress.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameDataFolder.h"
#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/ZelAlloc.h"

namespace {

using DataTest::GameDataFolder;
using DataTest::GameThemes;
using DataTest::kThemeNames;

// Checks the set-ups that CommonGameData builds for missions and tutorials against the data files
// they come from, then the keys and values of campaign progress. Counting the lines that begin
// with a colon gives a section count that does not depend on the game's parser, and the tests
// compare it with the number of level objects loaded. Each test body runs through InFreshProcess
// and reuses a single CommonGameData, so whatever one set-up leaves behind would show in the next.
uint32_t SectionsIn(const std::string& path) {
  std::ifstream in(path);
  uint32_t n = 0;
  // The comparison adds 1 or 0 for each line. A file that cannot be opened yields no lines and
  // counts 0, which callers rule out by expecting more than 0 where a script must exist.
  for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] == ':';
  return n;
}

class CampaignTest : public DataTest::SaveRootTest {};

TEST_F(CampaignTest, EveryMissionSetsUpFromItsFilesAndGrowsHarder) {
  VunksTest::InFreshProcess([&] {
    // The folder and the themes are declared before the data and therefore outlive it. An ASSERT
    // that fails in here leaves only this lambda.
    GameDataFolder folder;
    ASSERT_TRUE(folder.IsLoaded());
    GameThemes themes;
    CommonGameData data;
    data.Initialize();
    TeamData* player = DataElement<TeamData>(data.ReadSaveGameData()->m_Team, 0);
    ASSERT_TRUE(player);
    double previous = 0.0;
    for (uint32_t m = 0; m < CommonGameData::kNumChallenges; ++m) {
      SCOPED_TRACE("mission " + std::to_string(m));
      const CommonGameData::ChallengeEntry& entry = data.GetChallengeInfo().entries[m];
      ASSERT_FALSE(entry.SchemeScriptName.IsEmpty());
      // The last argument alternates from mission to mission, so both of its values are exercised.
      data.SetupCampaignGame(player, m, m % 2 == 0);
      GameData* game = data.GetGameData();
      // Challenge numbers 0 to 2 belong to the tutorials, so mission 0 is challenge 3.
      EXPECT_EQ(game->GetCurrentChallenge(), m + 3);
      ASSERT_TRUE(game->GetScheme());
      EXPECT_STREQ(game->GetScheme()->GetSchemeName()->GetName().c_str(), "Campaign");
      const std::string objects = std::string(VUNKS_DATA_SOURCE "/common/Scripts/Campaigns/") + entry.ObjectScriptName.c_str();
      const uint32_t sections = SectionsIn(objects);
      EXPECT_GT(sections, 0u);
      EXPECT_LE(sections, 30u);
      EXPECT_EQ(data.GetLevelObjectCount(), sections);
      // Every named team was found; the game counts every member.
      uint32_t files = 0;
      // Adds 1 for each team file that is named. The player's own team comes on top of these, so
      // two named files make three teams.
      for (const XString* f : {&entry.Team1File, &entry.Team2File, &entry.Team3File}) files += !f->IsEmpty();
      ASSERT_EQ(game->m_Team.GetCount(), files + 1);
      uint32_t members = 0;
      double opponents = 0.0;
      for (uint32_t t = 0; t < game->m_Team.GetCount(); ++t) {
        TeamData* team = DataElement<TeamData>(game->m_Team, t);
        members += team->GetNumVunks();
        // Team 0 is the player's. It counts towards the members but not towards the opposition.
        if (t > 0) {
          EXPECT_FALSE(team->GetTeamNameId().IsEmpty()) << t;
          opponents += double(team->GetNumVunks()) * team->GetVunksHealth();
        }
      }
      EXPECT_EQ(game->GetNumVunks(), members);
      TeamData* own = DataElement<TeamData>(game->m_Team, 0);
      EXPECT_EQ(own->GetNumVunks(), static_cast<uint32_t>(entry.NumHumanVunks));
      // Total opposing health over the player's total health: four opponents of 100 against two
      // Vunks of 100 give 2.0. The next mission may equal this ratio but not fall below it.
      const double ratio = opponents / (double(own->GetNumVunks()) * own->GetVunksHealth());
      EXPECT_GE(ratio, previous);
      previous = ratio;
      // Every mission names one of the themes and plays on it, its land fixed or drawn anew.
      EXPECT_GE(themes.FindThemeIndex(entry.Theme.c_str()), 0) << entry.Theme.c_str();
      EXPECT_STREQ(game->GetThemeName().c_str(), entry.Theme.c_str()) << "RandomLand " << entry.RandomLand;
      EXPECT_EQ(game->GetLandRef()->GetLandscapeType(),
                entry.RandomLand == 0 ? kLandRefType_QuickRand : kLandRefType_FixedRand);
    }
  });
}

TEST_F(CampaignTest, TutorialsSetUpTheirGames) {
  VunksTest::InFreshProcess([&] {
    GameDataFolder folder;
    ASSERT_TRUE(folder.IsLoaded());
    GameThemes themes;
    CommonGameData data;
    data.Initialize();
    TeamData* player = DataElement<TeamData>(data.ReadSaveGameData()->m_Team, 0);
    // Whole-game totals that include the player's single Vunk, so 3, 2 and 5 leave 2, 1 and 4
    // opponents.
    const uint32_t members[3] = {3, 2, 5};
    for (uint32_t t = 0; t < 3; ++t) {
      SCOPED_TRACE("tutorial " + std::to_string(t));
      data.MarkCoinCrateTaken();  // a crate taken in an earlier campaign game
      data.SetupTutorialGame(player, t);
      EXPECT_FALSE(data.IsCoinCrateTaken());
      GameData* game = data.GetGameData();
      EXPECT_EQ(game->GetCurrentChallenge(), t);
      EXPECT_EQ(game->GetNumVunks(), members[t]);
      ASSERT_EQ(game->m_Team.GetCount(), 2u);
      EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetNumVunks(), 1u);
      EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetNumVunks(), members[t] - 1);
      EXPECT_EQ(game->GetRandLandSeed(), 977225376u);
      EXPECT_EQ(game->GetLandRef()->GetLandscapeType(), kLandRefType_ImageFile);
      // Only the last of the three tutorials is played with the player's cards.
      EXPECT_EQ(game->GetCardsGameType(), t == 2 ? kCardsGameType_PlayerCards : kCardsGameType_None);
      ASSERT_TRUE(game->GetScheme());
      EXPECT_STREQ(game->GetScheme()->GetSchemeName()->GetName().c_str(), "FEText.TutorialScheme");
      // No tutorial names a level-object file, so none is left over from another set-up.
      const XString& script = data.GetTutorialInfo().entries[t].ObjectScriptName;
      const std::string objects = std::string(VUNKS_DATA_SOURCE "/common/Scripts/Tutorials/") + script.c_str();
      // An empty script name must give 0 objects and not the count of the set-up before it.
      EXPECT_EQ(data.GetLevelObjectCount(), script.IsEmpty() ? 0u : SectionsIn(objects));
      if (t == 1) {
        EXPECT_FLOAT_EQ(data.GetWindOption(), 0.9f);
      }
    }
    // Every survival theme has its body-count file.
    for (const char* theme : kThemeNames) {
      const uint32_t sections =
          SectionsIn(std::string(VUNKS_DATA_SOURCE "/common/Scripts/BodyCount/") + theme + ".oss");
      EXPECT_GT(sections, 0u) << theme;
    }
    // Every flag of the country table is a file of the data.
    for (uint32_t i = 0; i <= CommonGameData::kNumCountries; ++i) {
      // The upper bound of the loop is included, so the index kNumCountries must have a flag file
      // as well.
      std::string name = CommonGameData::GetFlagTextureName(i);
      // Swaps the game's \"common:/\" prefix for the data folder on disk, so that the file can be
      // looked up directly.
      name.replace(0, std::strlen("common:/"), VUNKS_DATA_SOURCE "/common/");
      EXPECT_TRUE(SaveFileSystem::FileExists(name)) << name;
    }
  });
}

TEST_F(CampaignTest, ProgressKeysStarsAndCoinCrates) {
  VunksTest::InFreshProcess([&] {
    CommonGameData data;
    data.Initialize();
    // The keys count missions from 1 while the index counts from 0, so index 3 gives
    // \"Campaign_4\".
    EXPECT_EQ(CommonGameData::GetCampaignStarsKey(3), "Campaign_4_CompletedStars");
    EXPECT_EQ(CommonGameData::GetCampaignStarTimeKey(3, 3), "FEText.Camp.4.3StarTimeSecs");
    EXPECT_EQ(CommonGameData::GetCampaignStarsKey(0), "Campaign_1_CompletedStars");
    // Each way of having no time gives its own number: 999 without a text manager, 998 for a star
    // count of 0 or 4, and 997 when the text is empty.
    EXPECT_EQ(CommonGameData::GetCampaignStarTime(3, 1), 999u);  // no text manager
    {
      ZelPtr<TextMan> text(new (ZelAlloc(sizeof(TextMan))) TextMan());
      EXPECT_EQ(CommonGameData::GetCampaignStarTime(3, 0), 998u);
      EXPECT_EQ(CommonGameData::GetCampaignStarTime(3, 4), 998u);
      EXPECT_EQ(CommonGameData::GetCampaignStarTime(3, 2), 997u);  // no table loaded: empty
    }
    EXPECT_EQ(data.GetCampaignCompletedStars(5), -1);
    // With false as the last argument a lower result does not replace a better one, so 2 survives
    // the 1 that follows. With true the value is overwritten, even downwards.
    data.SetCampaignCompletedStars(5, 2, false);
    data.SetCampaignCompletedStars(5, 1, false);
    EXPECT_EQ(data.GetCampaignCompletedStars(5), 2);
    data.SetCampaignCompletedStars(5, 1, true);
    EXPECT_EQ(data.GetCampaignCompletedStars(5), 1);
    EXPECT_FALSE(data.IsCampaignSkipped(5));
    data.SetCampaignSkipped(5, true);
    EXPECT_TRUE(data.IsCampaignSkipped(5));

    SaveGameData* save = data.ReadSaveGameData();
    // The list is first set up shorter than the index used next. Storing index 35 makes it 36
    // long, while index 36 is refused without growing it.
    save->m_CoinCrateCollected.Edit(10);
    data.SetCoinCrateCollected(35, 1);
    EXPECT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
    EXPECT_TRUE(data.IsCoinCrateCollected(35));
    data.SetCoinCrateCollected(36, 1);
    EXPECT_FALSE(data.IsCoinCrateCollected(36));
    EXPECT_EQ(save->m_CoinCrateCollected.GetCount(), 36u);
    data.SetFeedbackShowChallengeMessage(true);
    EXPECT_TRUE(data.GetFeedbackShowChallengeMessage());
  });
}

}  // namespace
