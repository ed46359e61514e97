// The game-mode set-ups of CommonGameData: quick, custom (pass and play), survival, firing
// range and asynchronous (Clashvale) games, and the theme choosers they share.
#include <cstring>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace {

// A missing theme list counts as zero themes, so callers test one number for both "no list" and
// "empty list".
uint32_t ThemeCount() {
  const IThemeList* themes = IThemeList::GetInstance();
  return themes ? themes->GetNumThemes() : 0;
}

// The name of theme index, empty when there is no such theme.
XString ThemeName(uint32_t index) {
  const IThemeList* themes = IThemeList::GetInstance();
  return XString(themes ? themes->GetThemeName(index) : "");
}

}  // namespace

// Stores an empty theme name when there are no themes, which also keeps the modulo away from zero.
// The draw covers the generator's full range and is folded into the list: with 12 themes a draw of
// 31 gives 31 % 12 = 7.
void CommonGameData::SetRandomTheme() {
  // The draw is made even without themes so that the game-state draw order stays the same.
  const uint32_t value = ZelRand("CommonGameData::SetRandomTheme -- uThemeIndex");
  const uint32_t count = ThemeCount();
  if (GameData* game = m_GameData.Get()) game->SetThemeName(count ? ThemeName(value % count) : XString());
}

// Makes no draw of its own; a caller that wants a random fallback has to draw the index first, as
// the firing range does.
void CommonGameData::SetTheme(uint32_t index) {
  if (GameData* game = m_GameData.Get()) game->SetThemeName(ThemeName(index));
}

// Writes the object counts into the land data of the current game, so CreateGameData has to run
// first; without a game or its land data nothing changes, the level code included.
void CommonGameData::FillLandRef(LandRefType type, uint32_t mines, uint32_t barrels, uint32_t guns,
                                 uint32_t magnets) {
  GameData* game = m_GameData.Get();
  LandRefData* land = game ? game->GetLandRef() : nullptr;
  if (!land) return;
  // The setters take a byte. Clamping turns 300 into 255, where a plain cast would wrap it to 44.
  auto byte = [](uint32_t v) { return static_cast<uint8_t>(v > 255 ? 255 : v); };
  land->SetLandscapeType(type);
  land->SetLandscapeFile(XString());
  land->SetNumLandscapeObjects(7);
  land->SetNumMines(byte(mines));
  land->SetNumBarrels(byte(barrels));
  land->SetNumGuns(byte(guns));
  land->SetNumMagnets(byte(magnets));
  game->SetLevelCode(0);
}

// Records the choice in the save and puts that saved scheme into the game. EnsureGameScheme has to
// come last, since it works on what SetScheme left there, and the set-ups read mines, drums and
// artillery mode from the game's scheme afterwards.
void CommonGameData::SetCurrentSchemeFromSave(uint32_t index) {
  if (SaveGameData* save = m_SaveGameData.Get()) save->SetCurrentSchemeIndex(index);
  if (GameData* game = m_GameData.Get()) game->SetScheme(GetSavedScheme(index));
  EnsureGameScheme();
}

// Shared start of the quick, custom and firing-range games. The game data is created before a
// caller writes into it, and the generator is seeded before the caller's first draw, which is the
// theme.
void CommonGameData::CommonOpening(bool quick) {
  m_QuickGameStarted = quick;
  CreateGameData();
  ClearLockFlag(kWarZoneLockFlag);
  SetLockFlag(kWarZoneLockFlag);
  // Keeps the low 32 bits of the millisecond clock, so games started at different moments draw
  // differently.
  ZelRandSeed(static_cast<uint32_t>(ZelGetTimeMs64()));
  ReadGameOptions();
}

void CommonGameData::SetupQuickGame(uint32_t difficulty, uint32_t schemeIndex) {
  Analytics::GetInstance()->LogEventDetails("Single Player", "Quick Game", "Started", true);
  CommonOpening(true);
  // SetupTeams draws a theme again further down and that later name stands; this draw still moves
  // the sequence on for everything drawn after it.
  SetRandomTheme();
  GameData* game = m_GameData.Get();
  if (!game) return;
  game->SetDifficulty(static_cast<GameDifficultyEnum>(difficulty));
  FillLandRef(kLandRefType_QuickRand, static_cast<uint32_t>(m_Mines), static_cast<uint32_t>(m_Barrels), 0, 0);
  game->SetCurrentChallenge(0xFFFFFFFFu);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetCardsGameType(kCardsGameType_None);
  // Values 1 to 5 fix one computer level for the whole match. 6 lies outside that range, and
  // SetupTeams takes it as a request to draw a level from 1 to 5 for each computer team.
  uint32_t controller;
  switch (difficulty) {
    case kGamePro: controller = 5; break;
    case kGameIntermediate: controller = 1; break;
    case kGameBeginner: controller = 4; break;
    default: controller = 6; break;  // each computer team draws its own
  }
  // Has to come before SetupTeams, which copies the artillery mode of the game's scheme into every
  // team it adds.
  SetCurrentSchemeFromSave(schemeIndex);
  SetupTeams(1, 1, controller);
  const uint32_t teams = game->m_Team.GetCount();
  const uint32_t draw = ZelRand("CommonGameData::SetupQuickGame -- SetCurrentTeam");
  // Replaces the last-team choice SetupTeams made. With two teams a draw of 7 starts team 1; with
  // no teams the index is 0 and the modulo is not evaluated.
  game->SetCurrentTeam(teams ? draw % teams : 0);
  // SetupTeams has switched the type to kLandRefType_ElectRand, so the quick-game type is put back
  // here.
  if (LandRefData* land = game->GetLandRef()) land->SetLandscapeType(kLandRefType_QuickRand);
  game->SetUIScreen(kMainMenu);
}

// Plays with clones of the saved teams named by teamIndexes, in that order. A null list or a
// missing save gives a game without teams.
void CommonGameData::SetupCustomGame(uint32_t schemeIndex, const uint32_t* teamIndexes, uint32_t count,
                                     CardsGameType cardsType) {
  CommonOpening(false);
  SetRandomTheme();
  GameData* game = m_GameData.Get();
  if (!game) return;
  // Comes before FillLandRef because the land counts are read from the scheme this puts into the
  // game.
  SetCurrentSchemeFromSave(schemeIndex);
  SchemeData* scheme = game->GetScheme();
  FillLandRef(kLandRefType_ElectRand, scheme ? scheme->GetNumberOfMines() : 0,
              scheme ? scheme->GetNumberOfDrums() : 0, scheme ? scheme->GetSentryGunsOnLand() : 0,
              scheme ? scheme->GetMagnetsOnLand() : 0);
  game->SetCurrentChallenge(0xFFFFFFFFu);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetLogicType(kLogicTypeTurn);
  game->SetCardsGameType(cardsType);
  ClearGameTeams();
  SaveGameData* save = m_SaveGameData.Get();
  uint32_t members = 0;
  const bool artillery = scheme && scheme->GetArtilleryMode();
  for (uint32_t i = 0; save && teamIndexes && i < count; ++i) {
    TeamData* saved = DataElement<TeamData>(save->m_Team, teamIndexes[i]);
    // A skipped entry still uses up its position. If the second of three indexes has no team and
    // no group is set, the others get groups 1 and 3.
    if (!saved) continue;
    // Set on the saved team before the clone is taken, so the copy carries the flag as well.
    saved->SetArtilleryMode(artillery);
    ZelPtr<TeamData> copy(DataCast<TeamData>(saved->Clone()));
    if (!copy) continue;
    uint32_t group = saved->GetAlliedGroup();
    // Group 0 means none was chosen; the position in the list then gives each such team a number
    // of its own.
    if (group == 0) group = i + 1;
    // Game type 1 folds the groups into two sides by parity: groups 1 and 3 become 1, groups 2 and
    // 4 become 2.
    if (scheme && scheme->GetGameType() == 1) group = 2 - (group & 1);
    copy->SetAlliedGroup(group);
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), copy.Get());
    // Summed from the teams, since saved teams may differ in size; only teams that were cloned
    // count.
    members += saved->GetNumVunks();
  }
  game->SetCurrentTeam(count ? count - 1 : 0);
  game->SetNumVunks(members);
  game->SetCurrentTeam(ZelGetTimeMs() >> 4);
  game->SetUIScreen(kPlayGame);
}

// Sets up one member of the current saved team against a computer team, on land whose seed belongs
// to the theme.
void CommonGameData::SetupSurvivalGame(uint32_t levelIndex, bool cards) {
  Analytics::GetInstance()->LogEventDetails("Single Player", "Body Count", "Started", false);
  m_QuickGameStarted = false;
  CreateGameData();
  ClearLockFlag(kWarZoneLockFlag);
  SetLockFlag(kWarZoneLockFlag);
  ZelLogText(kZelLogUnit, kZelLogInfo, "\n\n*************** SURVIVAL!!!! ******* \n");
  ReadGameOptions();
  ZelRandSeed(static_cast<uint32_t>(ZelGetTimeMs64()));
  GameData* game = m_GameData.Get();
  if (!game) return;
  const uint32_t themes = ThemeCount();
  uint32_t theme = levelIndex;
  // The level number doubles as the theme index. With 10 themes, level 3 plays theme 3, while
  // level 10 or above draws one at random.
  if (theme >= themes) theme = ZelRandRange(themes, "CommonGameData::SetupSurvivalGame -- random theme");
  game->SetThemeName(ThemeName(theme));
  const IThemeList* list = IThemeList::GetInstance();
  // The land seed comes from the theme, so the same theme passes on the same seed each time, while
  // the game's random seed is taken from the clock.
  const uint32_t seed = list ? static_cast<uint32_t>(list->GetThemeLandscapeSeed(theme)) : 0;
  game->SetRandLandSeed(seed);
  game->SetRandomSeed(ZelGetTimeMs());
  FillLandRef(kLandRefType_FixedRand, 0, static_cast<uint32_t>(m_Barrels), 0, 0);
  if (LandRefData* land = game->GetLandRef()) land->SetLandscapeSeed(seed);
  game->SetDifficulty(kGameBeginner);
  game->SetCurrentChallenge(0xFFFFFFFFu);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetCardsGameType(cards ? kCardsGameType_PlayerCards : kCardsGameType_None);
  LoadSurvivalSchemes();
  SchemeData* scheme = EnsureGameScheme();
  const bool artillery = scheme && scheme->GetArtilleryMode();
  ClearGameTeams();
  game->SetLogicType(kLogicTypeTurn);
  SaveGameData* save = m_SaveGameData.Get();
  if (TeamData* saved = save ? DataElement<TeamData>(save->m_Team, save->GetCurrentTeamIndex()) : nullptr) {
    // The changes below go to a clone, so the player's saved team keeps its own health, size and
    // group.
    ZelPtr<TeamData> player(DataCast<TeamData>(saved->Clone()));
    if (player) {
      player->SetVunksHealth(200);
      player->SetNumVunks(1);
      player->SetAlliedGroup(1);
      player->SetArtilleryMode(artillery);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), player.Get());
    }
  }
  ZelPtr<TeamData> enemy(MakeTeam(1, 1));
  if (enemy) {
    enemy->SetTeamName(XString("TeamSurvival"));
    // Name, health and group replace what MakeTeam filled in; group 2 opposes the player's group
    // 1.
    enemy->SetVunksHealth(10);
    enemy->SetAlliedGroup(2);
    enemy->SetArtilleryMode(artillery);
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), enemy.Get());
  }
  game->SetCurrentTeam(1);
  game->SetNumVunks(5);
  game->SetLogicType(kLogicTypeSurvival);
  // Keeps the level as requested, even when the theme was drawn because the level had no theme.
  m_SurvivalLevelIndex = levelIndex;
  XString path;
  // Built from the theme name stored above, so a drawn theme loads the object file of the theme
  // actually played.
  path.Format("common:/Scripts/BodyCount/%s.oss", game->GetThemeName().c_str());
  m_TutorialInfo.levelObjectCount = ReadLevelObjectFile(path.c_str(), m_TutorialInfo.levelObjects, kMaxLevelObjects);
  game->SetUIScreen(kSurvival);
}

void CommonGameData::SetUpFireingRangeGame(uint32_t teamIndex, uint32_t themeIndex) {
  Analytics* analytics = Analytics::GetInstance();
  analytics->LogEventDetails("Single Player", "Practice", "", false);
  analytics->LogEventDetails("Single Player", "Practice", "Started", true);
  CommonOpening(false);
  // Drawn before the index is looked at, so a valid and an invalid themeIndex use up the same
  // number of draws.
  const uint32_t drawn = ZelRandRange(ThemeCount(), "CommonGameData::SetUpFireingRangeGame -- Get random theme");
  SetTheme(themeIndex < ThemeCount() ? themeIndex : drawn);
  GameData* game = m_GameData.Get();
  if (!game) return;
  FillLandRef(kLandRefType_ElectRand, static_cast<uint32_t>(m_Mines), static_cast<uint32_t>(m_Barrels), 0, 0);
  game->SetDifficulty(kGameBeginner);
  game->SetCurrentChallenge(0xFFFFFFFFu);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetCardsGameType(kCardsGameType_None);
  LoadFiringRangeScheme();
  SchemeData* scheme = EnsureGameScheme();
  const bool artillery = scheme && scheme->GetArtilleryMode();
  // Read once and used for all teams, so the player's team and the computer teams have the same
  // size.
  const uint32_t members = MembersPerTeam();
  ClearGameTeams();
  game->SetLogicType(kLogicTypeTurn);
  SaveGameData* save = m_SaveGameData.Get();
  if (TeamData* saved = save ? DataElement<TeamData>(save->m_Team, save->GetCurrentTeamIndex()) : nullptr) {
    ZelPtr<TeamData> player(DataCast<TeamData>(saved->Clone()));
    if (player) {
      player->SetNumVunks(members);
      player->SetAlliedGroup(1);
      player->SetArtilleryMode(artillery);
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), player.Get());
    }
  }
  for (uint32_t i = 1; i <= 3; ++i) {
    // The loop number serves as controller and as player ID; the group is one higher. Teams 1 to 3
    // thus get groups 2 to 4, and with the player in group 1 no two teams are allied.
    ZelPtr<TeamData> team(MakeTeam(i, i));
    if (!team) continue;
    team->SetNumVunks(members);
    team->SetAlliedGroup(i + 1);
    team->SetArtilleryMode(artillery);
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
  }
  game->SetCurrentTeam(3);
  // One player team and three computer teams: 3 members each make 12.
  game->SetNumVunks(4 * members);
  // A draw whose result is not kept; it stays for the draw order.
  const uint32_t draw = ZelRand();
  (void)(game->GetCurrentTeam() ? draw % game->GetCurrentTeam() : 0);
  game->SetCurrentTeam(teamIndex);
  game->SetLogicType(kLogicTypeFireingRange);
  game->SetUIScreen(kMainMenu);
}

// Takes scheme, seed, cards and teams from the match record instead of the local save. The
// war-zone lock also follows the record, where the other set-ups always set it.
void CommonGameData::SetupClashvaleGame(uint32_t teamCount, const AsyncMatchRecord& match) {
  m_QuickGameStarted = false;
  CreateGameData();
  ClearLockFlag(kWarZoneLockFlag);
  if (match.warZone) SetLockFlag(kWarZoneLockFlag);
  ReadGameOptions();
  GameData* game = m_GameData.Get();
  if (!game) return;
  // The theme name comes from the match: only a name of the theme list is used.
  char themeName[sizeof match.themeName + 1] = {};
  // The record's field may fill all its bytes without a terminator. The buffer is one byte longer
  // and zeroed, so the copy always ends in a null.
  std::memcpy(themeName, match.themeName, sizeof match.themeName);
  const IThemeList* list = IThemeList::GetInstance();
  int32_t theme = list ? list->FindThemeIndex(themeName) : -1;
  if (theme < 0)
    theme = static_cast<int32_t>(ZelRandRange(ThemeCount(), "CommonGameData::SetupClashvaleGame -- uThemeIndex"));
  game->SetThemeName(ThemeName(static_cast<uint32_t>(theme)));
  // Cleared before the load, so a scheme kept from an earlier match cannot be taken for this
  // one's.
  m_ClashvaleScheme = nullptr;
  char schemeKey[sizeof match.schemeName + 1] = {};
  std::memcpy(schemeKey, match.schemeName, sizeof match.schemeName);
  LoadClashvaleScheme(schemeKey);
  SchemeData* scheme = EnsureGameScheme();
  // Generator, game and land all get the seed of the record, so the draws from here on, such as
  // the forts of the teams, start from a value that belongs to the match.
  ZelRandSeed(match.seed);
  game->SetRandomSeed(match.seed);
  game->SetRandLandSeed(match.seed);
  game->SetCurrentChallenge(0xFFFFFFFFu);
  game->SetCurrentWarZone(0xFFFFFFFFu);
  game->SetLogicType(kLogicTypeTurn);
  game->SetCardsGameType(match.cardsEnabled ? kCardsGameType_PlayerCards : kCardsGameType_None);
  FillLandRef(kLandRefType_FixedRand, scheme ? scheme->GetNumberOfMines() : 0, scheme ? scheme->GetNumberOfDrums() : 0,
              scheme ? scheme->GetSentryGunsOnLand() : 0, scheme ? scheme->GetMagnetsOnLand() : 0);
  // AddClashvaleTeams: local teams take slots 0 up, remote teams 4 up.
  ClearGameTeams();
  const IAsyncMatch* helper = IAsyncMatch::GetInstance();
  uint32_t locals = 0, remotes = 0, members = 0;
  // Limits the loop to the teams a record can hold, whatever count the caller passes.
  const uint32_t n = teamCount < AsyncMatchRecord::kMaxTeams ? teamCount : AsyncMatchRecord::kMaxTeams;
  for (uint32_t i = 0; i < n; ++i) {
    const bool local = helper ? helper->IsTeamLocal(i) : true;
    // Teams ordered local, remote, local get slots 0, 4 and 1. The slot becomes the player ID, and
    // slots below 4 also have their match figures stored by MakeClashvalesTeams.
    const uint32_t slot = local ? locals++ : 4 + remotes++;
    ZelPtr<TeamData> team(MakeClashvalesTeams(slot, match.teamBlocks[i]));
    if (!team) continue;
    members += team->GetNumVunks();
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
  }
  // The test for zero keeps n - 1 from wrapping when the match has no teams.
  game->SetCurrentTeam(n ? n - 1 : 0);
  game->SetNumVunks(members);
  game->SetUIScreen(kMainMenu);
}

// CreateGameData comes first so that the options and the empty team list apply to the new game
// data.
void CommonGameData::ResetForFrontEnd() {
  CreateGameData();
  ReadGameOptions();
  ClearGameTeams();
  if (GameData* game = m_GameData.Get()) game->SetUIScreen(kWifi);
}
