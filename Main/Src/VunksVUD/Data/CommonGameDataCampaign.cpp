// The tutorial and campaign set-ups, their level objects, and the campaign progress: stars,
// skipped missions and coin crates.
#include <cstdio>
#include <cstdlib>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace {

// Prepares the shared game data for a tutorial or a campaign mission and keeps the player's
// progress through them. Both set-ups create the game record, clear its teams, settle the scheme,
// append a copy of the player's team and then the opponents, and finish by choosing the challenge
// screen. The scheme has to be settled before the teams, because each team takes its artillery
// mode from it. Stars and skips live under numbered keys in the settings dictionary, while coin
// crates are a byte array in the save data.
constexpr const char* kCampaignFolder = "common:/Scripts/Campaigns/";
constexpr const char* kTutorialFolder = "common:/Scripts/Tutorials/";
constexpr const char* kTutorialSchemeFile = "common:/Scripts/Schemes/Tutorial.sch";
constexpr const char* kTutorialSchemeKey = "FEText.TutorialScheme";
constexpr const char* kCampaignSchemeKey = "Campaign";
constexpr const char* kStarsKeyFormat = "Campaign_%u_CompletedStars";
constexpr const char* kSkippedKeyFormat = "Campaign_%u_Skipped";
constexpr const char* kStarTimeKeyFormat = "FEText.Camp.%u.%uStarTimeSecs";
constexpr uint32_t kTutorialLandSeed = 977225376u;
constexpr float kTutorial1Wind = 0.9f;
constexpr uint32_t kNumProgressChallenges = CommonGameData::kNumTutorials + CommonGameData::kNumChallenges;

// A settings key numbered with challenge c + 1.
std::string ProgressKey(const char* format, uint32_t challenge) {
  // Challenges count from 0 and keys from 1, so challenge 0 with the skipped format gives
  // "Campaign_1_Skipped". The longest number has ten digits, which leaves ample room in 64 bytes
  // for both progress formats.
  char key[64];
  std::snprintf(key, sizeof(key), format, challenge + 1);
  return key;
}

XString Joined(const char* folder, const XString& name) {
  XString path(folder);
  path.Append(name.c_str());
  return path;
}

}  // namespace

// The getter and the setter of the stars both build their key here, so changing the format would
// cut off stars already saved.
std::string CommonGameData::GetCampaignStarsKey(uint32_t challenge) { return ProgressKey(kStarsKeyFormat, challenge); }

// Only the challenge is shifted by one; the star count goes in as it is. Challenge 2 with 3 stars
// gives "FEText.Camp.3.3StarTimeSecs".
std::string CommonGameData::GetCampaignStarTimeKey(uint32_t challenge, uint32_t stars) {
  char key[64];
  std::snprintf(key, sizeof(key), kStarTimeKeyFormat, challenge + 1, stars);
  return key;
}

// The scheme is loaded on first use and kept in m_TutorialScheme for later tutorials. If a load
// yields nothing the pointer stays empty, so the next call tries the file again.
void CommonGameData::UseTutorialScheme() {
  if (!m_TutorialScheme) m_TutorialScheme = ZelPtr<SchemeData>(LoadSchemeFile(kTutorialSchemeFile, kTutorialSchemeKey));
  if (GameData* game = m_GameData.Get()) game->SetScheme(m_TutorialScheme.Get());
}

// A null team, or one whose name id is not in the save, selects index 0. The kNoTeamIndex marker
// is replaced here so that it is not stored as the current index.
void CommonGameData::SelectSaveTeamByNameId(const TeamData* team) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  const uint32_t index = team ? GetSaveTeamIndexByNameId(team->GetTeamNameId().c_str()) : kNoTeamIndex;
  save->SetCurrentTeamIndex(index == kNoTeamIndex ? 0 : index);
}

// The count is stored together with the array it describes, and kMaxLevelObjects passes the
// array's capacity to the reader. An empty name means the set-up has no object file, and nothing
// is read.
void CommonGameData::ReadSetUpLevelObjects(const char* folder, const XString& name) {
  if (name.IsEmpty()) return;
  m_TutorialInfo.levelObjectCount =
      ReadLevelObjectFile(Joined(folder, name).c_str(), m_TutorialInfo.levelObjects, kMaxLevelObjects);
}

void CommonGameData::SetupTutorialGame(TeamData* player, uint32_t tutorial) {
  m_QuickGameStarted = false;
  CreateGameData();
  SetLockFlag(kWarZoneLockFlag);
  ReadGameOptions();
  ClearGameTeams();
  // The end of a challenge marks its coin crate collected unless the state is 0 or 2: a 4 left
  // by an earlier campaign game must not count for the tutorial.
  ResetCoinCrateState();
  if (GameFeedbackData* feedback = m_GameFeedbackData.Get()) feedback->SetShowChallengeMessage(false);
  GameData* game = m_GameData.Get();
  if (!game) return;
  // A null entry stands for a tutorial number out of range. The later tests of entry also guard
  // the indexing of kTutorialGames; without one, the game gets an empty theme, no computer team
  // and no tutorial land.
  const TutorialEntry* entry = tutorial < kNumTutorials ? &m_TutorialInfo.entries[tutorial] : nullptr;
  if (entry) ReadSetUpLevelObjects(kTutorialFolder, entry->ObjectScriptName);
  UseTutorialScheme();
  // Comes after UseTutorialScheme so that the artillery mode is read from the scheme this game
  // will play with, then handed to both teams.
  SchemeData* scheme = EnsureGameScheme();
  const bool artillery = scheme && scheme->GetArtilleryMode();
  if (player) {
    // The changes below go to a clone, so the caller's team keeps its own classes and size while
    // the tutorial plays with a single soldier.
    ZelPtr<TeamData> copy(DataCast<TeamData>(player->Clone()));
    if (copy) {
      uint32_t* classes = copy->m_VunkClasses.Edit(1);
      classes[0] = kSoldier;
      copy->SetArtilleryMode(artillery);
      copy->SetNumVunks(1);
      // The player is in group 1 and the computer team below in group 2, which puts them on
      // opposing sides.
      copy->SetAlliedGroup(1);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), copy.Get());
    }
  }
  SelectSaveTeamByNameId(player);
  game->SetCurrentChallenge(tutorial);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetCardsGameType(kCardsGameType_None);
  game->SetRandomSeed(0);
  game->SetThemeName(entry ? entry->Theme : XString());
  game->SetLogicType(kLogicTypeTutorial);
  game->SetLevelCode(tutorial);
  game->SetCurrentTeam(0);
  game->SetCheatMask(static_cast<CheatEnum>(0));
  LandRefData* land = game->GetLandRef();
  if (land) {
    // These counts are cleared here, whereas a campaign mission fills mines, barrels, guns and
    // magnets from its scheme.
    land->SetNumLandscapeObjects(0);
    land->SetNumMines(0);
    land->SetNumBarrels(0);
    land->SetNumGuns(0);
    land->SetNumMagnets(0);
  }
  // Indexed by tutorial number: the size of the computer team and the name of the landscape image.
  // The rows must stay in tutorial order, since the special cases below test the same number.
  static constexpr struct {
    uint32_t members;
    const char* land;
  } kTutorialGames[kNumTutorials] = {{2, "Tutorial1"}, {1, "Tutorial2"}, {4, "Tutorial3"}};
  if (entry) {
    ZelPtr<TeamData> computer(MakeTeam(kCPUCharacter1, 1));
    if (computer) {
      computer->SetNumVunks(kTutorialGames[tutorial].members);
      if (tutorial == 2) {
        // The four classes match the 4 members in the table's third row; change both together.
        // This tutorial also replaces the card type None set earlier with player cards.
        uint32_t* classes = computer->m_VunkClasses.Edit(4);
        classes[0] = kScout;
        classes[1] = kScientist;
        classes[2] = kSoldier;
        classes[3] = kHeavy;
        game->SetCardsGameType(kCardsGameType_PlayerCards);
      }
      computer->SetAlliedGroup(2);
      computer->SetArtilleryMode(artillery);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), computer.Get());
    }
    // The constant's number counts from 0, so this is the tutorial that plays on "Tutorial2".
    if (tutorial == 1) m_Wind = kTutorial1Wind;
    // The extra one is the player's single soldier: the three tutorials come to 3, 2 and 5 in
    // play.
    game->SetNumVunks(kTutorialGames[tutorial].members + 1);
    if (land) {
      land->SetLandscapeFile(XString(kTutorialGames[tutorial].land));
      land->SetLandscapeType(kLandRefType_ImageFile);
    }
    game->SetRandLandSeed(kTutorialLandSeed);
  }
  game->SetUIScreen(kChallenge);
}

void CommonGameData::SetupCampaignGame(TeamData* player, uint32_t mission, bool cards) {
  m_QuickGameStarted = false;
  CreateGameData();
  ResetCoinCrateState();
  // Seeds the generator from the clock before SetRandomTheme draws from it; seeding later would
  // leave that draw to the generator's earlier state.
  ZelRandSeed(static_cast<uint32_t>(ZelGetTimeMs64()));
  SetLockFlag(kWarZoneLockFlag);
  if (GameFeedbackData* feedback = m_GameFeedbackData.Get()) feedback->SetShowChallengeMessage(false);
  ReadGameOptions();
  ClearGameTeams();
  SelectSaveTeamByNameId(player);
  SetRandomTheme();
  GameData* game = m_GameData.Get();
  // A mission out of range stops here, after the shared reset but before any mission data is read
  // or the challenge screen is chosen.
  if (!game || mission >= kNumChallenges) return;
  const ChallengeEntry& entry = m_ChallengeInfo.entries[mission];
  // Challenge numbers run through the tutorials first, so mission 0 is stored as challenge
  // kNumTutorials. The mission number itself indexes m_ChallengeInfo.
  game->SetCurrentChallenge(mission + kNumTutorials);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetLogicType(kLogicTypeChallenge);
  game->SetLevelCode(0);
  game->SetCardsGameType(cards ? kCardsGameType_PlayerCards : kCardsGameType_None);
  LandRefData* land = game->GetLandRef();
  if (land) {
    // Campaign land is generated, not read from an image as in the tutorials, so the file name is
    // cleared.
    land->SetLandscapeFile(XString());
    land->SetNumLandscapeObjects(7);
    land->SetNumMagnets(0);
    // Zero asks for new land on each set-up. Any other value is a fixed seed, given to both the
    // land record and the game so that the two agree.
    if (entry.RandomLand == 0) {
      land->SetLandscapeType(kLandRefType_QuickRand);
    } else {
      land->SetLandscapeType(kLandRefType_FixedRand);
      land->SetLandscapeSeed(entry.RandomLand);
      game->SetRandLandSeed(static_cast<uint32_t>(entry.RandomLand));
    }
  }
  // A mission plays on its chapter's look (backdrop, land, water, coin row), whether its land is
  // fixed or drawn anew; the drawn theme above stays only for an entry that names none. The
  // theme's draw is made all the same, so the generator's sequence is that of every set-up.
  if (!entry.Theme.IsEmpty()) game->SetThemeName(entry.Theme);
  if (!entry.SchemeScriptName.IsEmpty()) {
    ZelPtr<SchemeData> scheme(LoadSchemeFile(Joined(kCampaignFolder, entry.SchemeScriptName).c_str(), kCampaignSchemeKey));
    game->SetScheme(scheme.Get());
  }
  // Tested before EnsureGameScheme supplies a fallback, since afterwards a missing mission scheme
  // could no longer be told from a loaded one.
  if (!game->GetScheme())
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CommonGameData: mission %u has no scheme file; using a saved scheme\n",
                mission);
  SchemeData* scheme = EnsureGameScheme();
  const bool artillery = scheme && scheme->GetArtilleryMode();
  if (land && scheme) {
    // The cast keeps only the low eight bits, so a scheme count of 256 would arrive as 0. Counts
    // have to stay within 0 to 255.
    auto byte = [](uint32_t v) { return static_cast<uint8_t>(v); };
    land->SetNumMines(byte(scheme->GetNumberOfMines()));
    land->SetNumBarrels(byte(scheme->GetNumberOfDrums()));
    land->SetNumGuns(byte(scheme->GetSentryGunsOnLand()));
    land->SetNumMagnets(byte(scheme->GetMagnetsOnLand()));
  }
  ReadSetUpLevelObjects(kCampaignFolder, entry.ObjectScriptName);
  // Sets the size of the player's copied team and also starts the total below.
  const uint32_t humans = static_cast<uint32_t>(entry.NumHumanVunks);
  if (player) {
    ZelPtr<TeamData> copy(DataCast<TeamData>(player->Clone()));
    if (copy) {
      copy->SetArtilleryMode(artillery);
      copy->SetAlliedGroup(1);
      copy->SetNumVunks(humans);
      // Size and health come from the mission entry and overwrite the clone's values; the classes
      // stay as the player chose them, unlike in a tutorial.
      copy->SetVunksHealth(static_cast<uint32_t>(entry.HumanVunksHealth));
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), copy.Get());
    }
  }
  uint32_t total = humans;
  // Opponents are appended after the player in file order, which fixes their positions in m_Team.
  // Blank names and files that fail to load are passed over and add nothing to the total: 4 humans
  // with files of 4 and 3 members make 11.
  for (const XString* file : {&entry.Team1File, &entry.Team2File, &entry.Team3File}) {
    if (file->IsEmpty()) continue;
    ZelPtr<TeamData> team(LoadTeamFile(Joined(kCampaignFolder, *file).c_str()));
    if (!team) continue;
    team->SetArtilleryMode(artillery);
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
    total += team->GetNumVunks();
  }
  game->SetNumVunks(total);
  game->SetUIScreen(kChallenge);
}

// ---- Progress -----------------------------------------------------------------------------

uint32_t CommonGameData::GetCampaignStarTime(uint32_t challenge, uint32_t stars) {
  // Failures come back as marker values in place of a time: 999 without a text manager, 998 for a
  // star count outside 1 to 3, and 997 when the text is missing or empty.
  TextMan* text = TextMan::GetInstance();
  if (!text) return 999;
  if (stars == 0 || stars > 3) return 998;
  const XString limit = text->GetTextOrEmpty(GetCampaignStarTimeKey(challenge, stars).c_str());
  if (limit.IsEmpty()) return 997;
  // Reads leading decimal digits and stops at the first other character, so "90" gives 90 and text
  // without a leading number gives 0.
  return static_cast<uint32_t>(std::strtoul(limit.c_str(), nullptr, 10));
}

int32_t CommonGameData::GetCampaignCompletedStars(uint32_t challenge) const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return -1;
  const std::string key = GetCampaignStarsKey(challenge);
  // The true flag offers -1 as the starting value of a key not yet stored, where the setter passes
  // false to write outright. As -1 is below zero, a first result of 0 stars still counts as
  // progress.
  store->SetInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(), -1, true);
  return store->GetInt(SaveDictionaryStore::kSettingsDictionary, key.c_str());
}

void CommonGameData::SetCampaignCompletedStars(uint32_t challenge, int32_t stars, bool force) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  // Keeps the best result: with 2 stars stored, 1 or 2 changes nothing and 3 is written. Force
  // writes any value, including a lower one.
  if (force || stars > GetCampaignCompletedStars(challenge))
    store->SetInt(SaveDictionaryStore::kSettingsDictionary, GetCampaignStarsKey(challenge).c_str(), stars, false);
}

bool CommonGameData::IsCampaignSkipped(uint32_t challenge) const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return false;
  const std::string key = ProgressKey(kSkippedKeyFormat, challenge);
  // Same pattern as the stars: the default is put in place first, then read back, so a challenge
  // without an entry counts as not skipped.
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, key.c_str(), false, true);
  return store->GetBool(SaveDictionaryStore::kSettingsDictionary, key.c_str());
}

// Writes false as well as true, so a skip can be taken back.
void CommonGameData::SetCampaignSkipped(uint32_t challenge, bool skipped) {
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, ProgressKey(kSkippedKeyFormat, challenge).c_str(),
                   skipped, false);
}

bool CommonGameData::IsCoinCrateCollected(uint32_t challenge) const {
  const SaveGameData* save = m_SaveGameData.Get();
  // The saved array may be shorter than the number of challenges, for instance before the first
  // crate is recorded. A challenge past its end counts as not collected.
  if (!save || challenge >= kNumProgressChallenges || challenge >= save->m_CoinCrateCollected.GetCount()) return false;
  return save->m_CoinCrateCollected[challenge] != 0;
}

void CommonGameData::SetCoinCrateCollected(uint32_t challenge, uint8_t value) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || challenge >= kNumProgressChallenges) return;
  // The old count must be read before Edit resizes the array: it marks where the new bytes begin.
  // Those are zeroed so that they do not read as collected, while earlier flags keep their values.
  const uint32_t had = save->m_CoinCrateCollected.GetCount();
  uint8_t* flags = save->m_CoinCrateCollected.Edit(kNumCoinCrates);
  for (uint32_t i = had; i < kNumCoinCrates; ++i) flags[i] = 0;
  flags[challenge] = value;
}

// Without a feedback record the request is dropped, and the getter below then answers false.
void CommonGameData::SetFeedbackShowChallengeMessage(bool show) {
  if (GameFeedbackData* feedback = m_GameFeedbackData.Get()) feedback->SetShowChallengeMessage(show);
}

bool CommonGameData::GetFeedbackShowChallengeMessage() const {
  const GameFeedbackData* feedback = m_GameFeedbackData.Get();
  return feedback && feedback->GetShowChallengeMessage();
}
