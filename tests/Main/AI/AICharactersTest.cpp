/*
 * Checks how character files become the weight tables of the shot planner and the position scorer.
 * Each case packs chosen texts through the fixture, which makes both readers load again, and then
 * compares the tables by character number. The number comes from the team's control, so the cases
 * also follow the path from TeamData through the computer player to a table. Small inline texts
 * test defaults and the shared key, while the shipped files are read from the source tree and
 * compared line by line with what the readers hold.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AICharacters.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ParserMan.h"

namespace AITest {
namespace {

// LowAmmoPenalty stands in this list and in the position list, because one line in a character
// file feeds both tables.
const char* const kShotKeys[] = {
    "VunkDamageScore", "NearMissScore", "LandVolumePenalty", "VunkDiedScore", "BarrelHitBonus", "CrateHitBonus",
    "FlameBonus", "VunkDrownedScore", "MinefieldScore", "LowAmmoPenalty", "DangerPenalty", "ElectromagnetScore",
    "SentryGunHitBonus", "SentryGunScore", "CrateCollectScore", "HumanVunkBonus", "StrongestTeamBonus",
    "FriendlyVunkPenalty", "LongshotPenalty", "BouncesPenalty", "CheekyBastardPenalty", "BendyPenalty", "RangePenalty",
    "RevengeBonus", "FriendlyRevengeBonus", "BullyBonus", "MaxAimError", "MinAimError", "TimeOut", "ScoreError"};
const char* const kPositionKeys[] = {
    "SuddenDeathRiskScore", "OverheadCoverScore", "DangerOfDrowningScore", "DangerOfFallingScore",
    "CloseToBarrelScore", "CloseToMineScore", "CloseToTeammateScore", "CloseToFlameScore", "CloseToSentryGunScore",
    "CloseToMagnetScore", "ExplosionRiskScore", "HealthCrateScore", "WeaponCrateScore", "UtilityCrateScore",
    "LowAmmoPenalty", "NewVisibleTargetScore", "DarksidingScore", "ArmageddonScore"};

std::string ReadSource(const std::string& name) {
  // A file that cannot be opened reads as an empty string; the shipped-file test catches that
  // through its minimum key count.
  std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/common/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AICharactersTest : public AIWorld {
 protected:
  // The packed data with the character files' entries given (the rest empty); then both
  // readers load their six sets.
  void Load(const std::vector<std::pair<uint32_t, std::string>>& characterFiles) { LoadCharacters(characterFiles); }
  void LoadShipped() {
    std::vector<std::pair<uint32_t, std::string>> files;
    for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) files.emplace_back(c, ReadSource(AICharacters::GetFileName(c)));
    Load(files);
  }
};

// The files are given out of order and with different aims, so a table stored under the wrong
// number would show. Control is switched without loading again: all sets are held at once and the
// control merely selects one.
TEST_F(AICharactersTest, ATeamPlaysWithTheCharacterOfItsControl) {
  EXPECT_STREQ(AICharacters::GetFileName(0), "CPUCharacter1.txt");
  EXPECT_STREQ(AICharacters::GetFileName(1), "CPUCharacter2.txt");
  EXPECT_STREQ(AICharacters::GetFileName(5), "Challenges_2.txt");
  EXPECT_EQ(AICharacters::GetFileName(6), nullptr);
  Load({{1, "MaxAimError = 4.5\n"}, {5, "NumHumanVunks = 2\nMaxAimError = 0.25\n"}, {0, "MaxAimError = 7\n"}});
  for (const auto& [control, aim] : std::vector<std::pair<uint32_t, float>>{{1, 4.5f}, {5, 0.25f}, {0, 7.0f}}) {
    DataElement<TeamData>(game->m_Team, 0)->SetControl(control);
    EXPECT_EQ(ai->GetCPUCharacter(), control);
    EXPECT_EQ(shots->GetWeights(ai->GetCPUCharacter()).MaxAimError, aim) << control;
  }
  EXPECT_EQ(shots->GetWeights(2).MaxAimError, 2.0f) << "an empty file leaves the defaults";
}

TEST_F(AICharactersTest, TheSharedKeySetsBothTablesAndTheRestKeepTheirDefaults) {
  Load({{1, "LowAmmoPenalty = -5\n"}});
  const ShotWeights& shot = shots->GetWeights(1);
  const PositionWeights& position = positions->GetWeights(1);
  EXPECT_EQ(shot.LowAmmoPenalty, -5.0f);
  EXPECT_EQ(position.LowAmmoPenalty, -5.0f);
  // The expected table is a default one with the single changed field, and the byte comparison
  // then covers all other fields, including those the test does not name.
  ShotWeights shotDefaults;
  shotDefaults.LowAmmoPenalty = -5.0f;
  PositionWeights positionDefaults;
  positionDefaults.LowAmmoPenalty = -5.0f;
  EXPECT_EQ(std::memcmp(&shot, &shotDefaults, sizeof shot), 0);
  EXPECT_EQ(std::memcmp(&position, &positionDefaults, sizeof position), 0);
  EXPECT_EQ(shot.LightningStrikeWeight, 40.0f);
  // Without the line both keep their own defaults.
  EXPECT_EQ(shots->GetWeights(2).LowAmmoPenalty, -12.0f);
  EXPECT_EQ(positions->GetWeights(2).LowAmmoPenalty, -20.0f);
}

TEST_F(AICharactersTest, AMissingFileOrAnUnknownCharacterGivesTheDefaults) {
  Load({});
  const ShotWeights defaults;
  const PositionWeights positionDefaults;
  // Characters 0, 3 and 5 have sets, loaded from empty files, while 6 and 255 lie past the last
  // set. Both kinds give the defaults, but only the second may log.
  for (uint32_t c : {0u, 3u, 5u, 6u, 255u}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(std::memcmp(&shots->GetWeights(c), &defaults, sizeof defaults), 0) << c;
    EXPECT_EQ(std::memcmp(&positions->GetWeights(c), &positionDefaults, sizeof positionDefaults), 0) << c;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.empty(), c <= 5) << c << ": " << log;
  }
  // A Control above 5 in the set-up reads no set past the sixth.
  LoadShipped();
  // The shipped files are loaded first so that the sets hold values of their own; an aim of 2.0
  // then shows that control 9 received the defaults.
  DataElement<TeamData>(game->m_Team, 0)->SetControl(9);
  testing::internal::CaptureStdout();
  EXPECT_EQ(shots->GetWeights(ai->GetCPUCharacter()).MaxAimError, 2.0f);
  // The captured text is not checked; this call ends the capture and keeps the expected message
  // out of the test output.
  testing::internal::GetCapturedStdout();
}

// Every key of a shipped character file is one of the character keys (so none is misspelt),
// each file's values are what the readers hold, and the styles rise in aim from character 4
// (worst) through 3, 1 and 2 to 5 (best).
TEST_F(AICharactersTest, TheShippedFilesParseWithEveryKeyKnown) {
  // A set merges the key both lists share, and a key counts as known when either table uses it.
  std::set<std::string> known(std::begin(kShotKeys), std::end(kShotKeys));
  known.insert(std::begin(kPositionKeys), std::end(kPositionKeys));
  LoadShipped();
  for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) {
    std::istringstream text(ReadSource(AICharacters::GetFileName(c)));
    std::string line;
    bool inCharacter = c != 5;  // the challenge file holds its character after a comment line of its own
    uint32_t keys = 0;
    while (std::getline(text, line)) {
      // rfind with position 0 tests only the start of the line. The marker line itself begins with
      // a slash, so the next test skips it as a comment.
      if (line.rfind("/ Computer character", 0) == 0) inCharacter = true;
      if (!inCharacter || line.empty() || line[0] == '/') continue;
      const size_t eq = line.find(" = ");
      ASSERT_NE(eq, std::string::npos) << AICharacters::GetFileName(c) << ": " << line;
      EXPECT_TRUE(known.count(line.substr(0, eq))) << AICharacters::GetFileName(c) << ": " << line;
      ++keys;
      if (line.substr(0, eq) == "MaxAimError") {
        // The value starts after the three characters of " = ": for "MaxAimError = 4.5", eq is 11
        // and the number is read from position 14.
        EXPECT_EQ(shots->GetWeights(c).MaxAimError, std::stof(line.substr(eq + 3))) << c;
      }
      if (line.substr(0, eq) == "CloseToMineScore") {
        EXPECT_EQ(positions->GetWeights(c).CloseToMineScore, std::stof(line.substr(eq + 3))) << c;
      }
    }
    // Without a minimum, an empty file or a marker that was not found would pass with no key
    // checked.
    EXPECT_GT(keys, 40u) << AICharacters::GetFileName(c);
  }
  const uint32_t order[] = {4, 3, 1, 2, 5};
  for (uint32_t i = 1; i < 5; ++i) {
    const ShotWeights& weaker = shots->GetWeights(order[i - 1]);
    const ShotWeights& stronger = shots->GetWeights(order[i]);
    // Aim error and score error must fall strictly from one style to the next, while neighbours
    // may share the same minimum aim error. Character 0 is not part of the ranking.
    EXPECT_GT(weaker.MaxAimError, stronger.MaxAimError) << order[i - 1] << " " << order[i];
    EXPECT_GE(weaker.MinAimError, stronger.MinAimError) << order[i - 1] << " " << order[i];
    EXPECT_GT(weaker.ScoreError, stronger.ScoreError) << order[i - 1] << " " << order[i];
  }
}

}  // namespace
}  // namespace AITest
