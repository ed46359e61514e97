// The campaign and tutorial tables as the build makes them from Data/: the game start reads
// them, and every file a row names is there and reads as its consumer reads it.
#include <gtest/gtest.h>

#include <string>

#include "GameStartFixture.h"
#include "Landscape/ThemeMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LevelObjects.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XFile.h"
#include "XBase/ZelPtr.h"

namespace {

constexpr const char* kCampaignFolder = "common:/Scripts/Campaigns/";
constexpr const char* kTutorialFolder = "common:/Scripts/Tutorials/";

// A text that was found: not empty and not the missing-key form.
bool IsRealText(const XString& text) {
  const std::string s = text.c_str();
  return !s.empty() && s.rfind("Error: <", 0) != 0;
}

bool Exists(const std::string& path) {
  XFile file;
  return file.Open(path.c_str(), kXStorageRead) == ZEL_OK;
}

// Reads a level-object file; every record of it that is placed lies on the land.
uint32_t CheckLevelObjects(const std::string& path) {
  LevelObjectRecord records[kMaxLevelObjects];
  const uint32_t n = ReadLevelObjectFile(path.c_str(), records, kMaxLevelObjects);
  for (uint32_t i = 0; i < n; ++i) {
    if (records[i].type == kLevelObjectMidGameComment) continue;  // a comment has no place
    // Inside the 2560 x 1280 land, in its pixels.
    EXPECT_GE(records[i].x, 0.0f) << path << " record " << i;
    EXPECT_LT(records[i].x, 2560.0f) << path << " record " << i;
    EXPECT_GE(records[i].y, 0.0f) << path << " record " << i;
    EXPECT_LT(records[i].y, 1280.0f) << path << " record " << i;
    if (records[i].type == kLevelObjectWeaponCrate) {
      EXPECT_GE(records[i].b, 0) << path << ": an unknown weapon";
    }
  }
  return n;
}

TEST(CampaignDataTest, TheMissionsAndTutorialsOfTheBuiltDataAreComplete) {
  WithGame(
      [](VunksVUDApp& app) {
        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
        const CommonGameData& common = app.GetStartUp()->GetCommonGameData();
        const ThemeMan* themes = ThemeMan::GetInstance();
        ASSERT_NE(themes, nullptr);

        uint32_t missions = 0;
        for (uint32_t m = 0; m < CommonGameData::kNumChallenges; ++m) {
          const CommonGameData::ChallengeEntry& e = common.GetChallengeInfo().entries[m];
          if (e.SchemeScriptName.IsEmpty()) break;  // the missions written so far come first
          SCOPED_TRACE("mission " + std::to_string(m + 1));
          ++missions;
          const std::string schemePath = std::string(kCampaignFolder) + e.SchemeScriptName.c_str();
          EXPECT_TRUE(Exists(schemePath)) << schemePath;
          ZelPtr<SchemeData> scheme(LoadSchemeFile(schemePath.c_str(), "Campaign"));
          ASSERT_TRUE(scheme);
          EXPECT_GT(scheme->GetTurnTime(), 0.0f);
          EXPECT_GT(e.NumHumanVunks, 0);
          EXPECT_LE(e.NumHumanVunks, 4);
          EXPECT_GT(e.HumanVunksHealth, 0);
          if (e.RandomLand != 0) {
            EXPECT_GE(themes->FindThemeIndex(e.Theme.c_str()), 0) << e.Theme.c_str();
          }
          uint32_t opponents = 0;
          for (const XString* file : {&e.Team1File, &e.Team2File, &e.Team3File}) {
            if (file->IsEmpty()) continue;
            ++opponents;
            const std::string teamPath = std::string(kCampaignFolder) + file->c_str();
            EXPECT_TRUE(Exists(teamPath)) << teamPath;
            ZelPtr<TeamData> team(LoadTeamFile(teamPath.c_str()));
            ASSERT_TRUE(team);
            EXPECT_TRUE(IsRealText(team->GetTeamName())) << file->c_str() << ": " << team->GetTeamName().c_str();
            EXPECT_GE(team->GetNumVunks(), 1u);
            EXPECT_NE(team->GetControl(), 0u) << "a computer team";
            ASSERT_EQ(team->m_VunkNames.GetCount(), team->GetNumVunks());
            for (uint32_t j = 0; j < team->GetNumVunks(); ++j)
              EXPECT_TRUE(IsRealText(team->m_VunkNames[j])) << file->c_str() << " member " << j;
          }
          EXPECT_GT(opponents, 0u);
          EXPECT_GT(CheckLevelObjects(std::string(kCampaignFolder) + e.ObjectScriptName.c_str()), 0u);
        }
        EXPECT_GE(missions, 3u);

        for (uint32_t t = 0; t < CommonGameData::kNumTutorials; ++t) {
          SCOPED_TRACE("tutorial " + std::to_string(t + 1));
          const CommonGameData::TutorialEntry& e =
              const_cast<CommonGameData&>(common).GetTutorialInfo().entries[t];
          EXPECT_GE(themes->FindThemeIndex(e.Theme.c_str()), 0) << e.Theme.c_str();
          // The lessons bring in their creatures and crates themselves; a file, when named, holds objects.
          if (!e.ObjectScriptName.IsEmpty()) {
            EXPECT_GT(CheckLevelObjects(std::string(kTutorialFolder) + e.ObjectScriptName.c_str()), 0u);
          }
        }
      },
      1024, 768, /*logo=*/true, /*realServices=*/true);
}

// The missions come in chapters by look, as the campaign's introductions announce them, and
// every theme of the game has its name in the English texts.
TEST(CampaignDataTest, TheMissionsComeInChaptersOfTheFiveThemesAndEveryThemeIsNamed) {
  WithGame(
      [](VunksVUDApp& app) {
        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
        const CommonGameData& common = app.GetStartUp()->GetCommonGameData();
        struct Chapter {
          uint32_t first, last;  // missions, counted from 1
          const char* theme;
        };
        const Chapter chapters[] = {
            {1, 6, "Beach"}, {7, 12, "Sewer"}, {13, 18, "Farm"}, {19, 24, "Spooky"}, {25, 33, "Junkyard"}};
        for (const Chapter& c : chapters)
          for (uint32_t m = c.first; m <= c.last; ++m)
            EXPECT_STREQ(common.GetChallengeInfo().entries[m - 1].Theme.c_str(), c.theme) << "mission " << m;
        const char* tutorials[CommonGameData::kNumTutorials] = {"Farm", "Beach", "Sewer"};
        for (uint32_t t = 0; t < CommonGameData::kNumTutorials; ++t)
          EXPECT_STREQ(const_cast<CommonGameData&>(common).GetTutorialInfo().entries[t].Theme.c_str(), tutorials[t])
              << "tutorial " << t + 1;
        const ThemeMan* themes = ThemeMan::GetInstance();
        TextMan* texts = TextMan::GetInstance();
        ASSERT_NE(themes, nullptr);
        ASSERT_NE(texts, nullptr);
        ASSERT_EQ(themes->GetNumThemes(), 6u);
        for (uint32_t i = 0; i < themes->GetNumThemes(); ++i) {
          const std::string name = themes->GetThemeName(i);
          EXPECT_STREQ(texts->GetText(("Text." + name).c_str()).c_str(), name.c_str());
        }
      },
      1024, 768, /*logo=*/true, /*realServices=*/true);
}

}  // namespace
