// The global game set-up object: the current game set-up, the player's save and the record a
// finished game hands back, the option values of GameOptions.txt, the challenge and tutorial
// tables, the scheme table, team building and the game-mode set-ups. One instance, a member
// of the start-up task.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Data/LevelObjects.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Cards/CardTable.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

// A team read from a team text file (count 0: the caller takes the first reference). The
// path may come from outside data: it is opened confined to its storage. A missing file gives
// the constructed defaults with an empty TeamNameId.
TeamData* LoadTeamFile(const char* path);
// Registers the team-file keys of team's fields with the parser (ArtilleryMode, DefaultTeam
// and Affiliation are matched and not stored).
void RegisterTeamFileKeys(TeamData* team);

struct AsyncMatchRecord;
struct AsyncTeamBlock;
class BaseTask;
class MiscLogicData;

class CommonGameData {
 public:
  static constexpr uint32_t kNumChallenges = 33;
  static constexpr uint32_t kNumTutorials = 3;
  static constexpr uint32_t kNumDeckCards = 47;
  static constexpr uint32_t kNumCoinCrates = 36;
  static constexpr uint32_t kNumBuiltInSchemes = 13;
  // Entries of the per-weapon tables of a scheme, one per weapon id.
  static constexpr uint32_t kNumWeapons = 48;
  // The teams a new save starts with, and the text keys of built-in teams: a team's name and
  // its members' names by team number (the default teams 0-3, the computer teams 4-8).
  static constexpr uint32_t kNumDefaultTeams = 4;
  static constexpr uint32_t kNumNamedTeams = 9;
  static constexpr uint32_t kMembersPerNamedTeam = 4;
  static constexpr const char* kTeamNameKeyFormat = "Team.Name.%d";
  static constexpr const char* kVunkNameKeyFormat = "Team.T%d.V%d";
  static constexpr uint32_t kWarZoneLockFlag = 10;
  static constexpr uint32_t kNumLockFlags = 96;
  static constexpr uint16_t kMaxDeckCount = 0xFFFF;

  struct Colour {
    uint8_t r, g, b, a;
  };

  struct ChallengeEntry {
    int32_t NumHumanVunks = 0;
    int32_t HumanVunksHealth = 0;
    int32_t RandomLand = 0;
    XString Team1File, Team2File, Team3File, Theme, SchemeScriptName, ObjectScriptName;
  };
  struct ChallengeTable {
    ChallengeEntry entries[kNumChallenges];
  };
  struct TutorialEntry {
    int32_t NumMines = 0;
    int32_t NumBarrels = 0;
    XString Theme, ObjectScriptName;
  };
  struct TutorialTable {
    TutorialEntry entries[kNumTutorials];
    uint32_t levelObjectCount = 0;
    LevelObjectRecord levelObjects[kMaxLevelObjects];
  };

  CommonGameData();
  ~CommonGameData();
  CommonGameData(const CommonGameData&) = delete;
  CommonGameData& operator=(const CommonGameData&) = delete;

  // The one instance, null outside its lifetime.
  static CommonGameData* GetInstance() { return s_Instance; }

  // ---- Set-up and save ----------------------------------------------------------------------
  void Initialize();
  void ResetSaveData();
  void WriteDefaultSettings();
  void CreateGameData();
  // Makes game current; a war-zone game enables the war-zone content (lock flag 10).
  void SetGameData(GameData* game);
  GameData* GetGameData() const { return m_GameData.Get(); }
  // Clears bit 0x400 of the current game's option word (its CheatMask), a game option some
  // set-ups switch on; nothing without a game.
  void ClearGameOptionFlag();
  SaveGameData* ReadSaveGameData() const { return m_SaveGameData.Get(); }
  // Makes save the current save data (one made apart, without the defaults ResetSaveData writes).
  void SetSaveGameData(SaveGameData* save) { m_SaveGameData = save; }
  GameFeedbackData* GetGameFeedbackData() const { return m_GameFeedbackData.Get(); }
  void ClearGameTeams();
  void ClearCheatMask();
  // The newest version of the application the online version check reported; 0 until it
  // stores one. Not saved.
  float GetLatestAppVersion() const { return m_LatestAppVersion; }
  void SetLatestAppVersion(float version) { m_LatestAppVersion = version; }
  // Cheats may be switched on only outside online matches (network and asynchronous alike).
  bool CanUseCheats() const;
  // The game's cheat mask; a mask with any cheat is refused (false) during an online match.
  bool SetCheatMask(uint32_t mask);

  // ---- Resume, restart and the landscape override of the game logic --------------------------
  // 1: the next game continues the interrupted one (set by the resume paths before a game).
  uint32_t GetResumeFlag() const { return m_ResumeFlag; }
  void SetResumeFlag(uint32_t flag) { m_ResumeFlag = flag; }
  // Set by a fresh restart, cleared once the match managers exist.
  bool GetRestartMark() const { return m_RestartMark != 0; }
  void SetRestartMark(bool on) { m_RestartMark = on ? 1 : 0; }
  // Set while the game logic leaves a match, cleared when a match is built: flying rounds stand
  // still meanwhile.
  bool IsLeavingMatch() const { return m_LeavingMatch != 0; }
  void SetLeavingMatch(bool on) { m_LeavingMatch = on ? 1 : 0; }
  // A landscape file every game uses instead of its own land reference; empty: none.
  const XString& GetLandscapeFileOverride() const { return m_LandscapeFileOverride; }
  void SetLandscapeFileOverride(const char* file) { m_LandscapeFileOverride.AssignText(file ? file : ""); }
  // Binds the teams of the current game to the player manager's game players: outside an
  // asynchronous match each team's PlayerID becomes its index; game player i takes team i's
  // PlayerID, and is a computer player when the team's Control is non-zero. Nothing without
  // the player hook.
  void AssignPlayersToTeams();
  // The match's players as the set-up binds them: the player manager resets its players, then
  // game player i takes ids[i] and kinds[i] (0 a human at this machine, 2 the computer). The
  // match installs it; without it the set-up changes nothing.
  using PlayerSetUpFn = void (*)(uint32_t count, const uint32_t* ids, const uint32_t* kinds);
  static void SetPlayerSetUpHook(PlayerSetUpFn fn) { s_PlayerSetUp = fn; }
  // The settings value "CoinCrateState": 2 after a set-up, 4 once the coin crate is taken.
  void ResetCoinCrateState();
  void MarkCoinCrateTaken();
  bool IsCoinCrateTaken() const;
  // The coin crate of the match's level (0-35).
  uint32_t GetCoinCrateIndex() const { return m_CoinCrateIndex; }
  void SetCoinCrateIndex(uint32_t index) { m_CoinCrateIndex = index; }

  // The screen the front end returns to after the game (the game's UIScreen).
  void SetUIReturnScreen(uint32_t screen);
  uint32_t GetUIReturnScreen() const;

  // ---- Data files ---------------------------------------------------------------------------
  // Reads GameOptions.txt; the calls from outside are counted, the set-ups' own reads are not.
  void LoadGameOptions();
  void ReadGameOptions();
  void LoadChallengeTable();
  void LoadTutorialTable();
  // The challenge table, as the start-up asks for it.
  void LoadChallenges() {
    ++m_ChallengeLoads;
    LoadChallengeTable();
  }
  uint32_t GetInitializeCount() const { return m_Initializations; }
  uint32_t GetOptionLoadCount() const { return m_OptionLoads; }
  uint32_t GetChallengeLoadCount() const { return m_ChallengeLoads; }
  const ChallengeTable& GetChallengeInfo() const { return m_ChallengeInfo; }
  // The table as a tool or a test fills it without the data files.
  ChallengeTable& EditChallengeInfo() { return m_ChallengeInfo; }
  TutorialTable& GetTutorialInfo() { return m_TutorialInfo; }

  // Option values.
  uint32_t GetFrontendOption() const { return static_cast<uint32_t>(m_Frontend); }
  void SetFrontendOption(uint32_t value) { m_Frontend = static_cast<int32_t>(value); }
  uint32_t GetLoadReplayOption() const { return static_cast<uint32_t>(m_LoadReplay); }
  int32_t GetFMVOption() const { return m_FMV; }
  int32_t GetThemeOption() const { return m_Theme; }
  int32_t GetVunksOption() const { return m_Vunks; }
  int32_t GetVunkHealthOption() const { return m_VunkHealth; }
  int32_t GetTeamsOption() const { return m_Teams; }
  int32_t GetCratesOption() const { return m_Crates; }
  int32_t GetBarrelsOption() const { return m_Barrels; }
  int32_t GetMinesOption() const { return m_Mines; }
  int32_t GetTurnCratesOption() const { return m_TurnCrates; }
  float GetExpRadiusCrate() const { return m_ExpRadiusCrate; }
  float GetExpRadiusBarrel() const { return m_ExpRadiusBarrel; }
  float GetExpDamageCrate() const { return m_ExpDamageCrate; }
  float GetExpDamageBarrel() const { return m_ExpDamageBarrel; }
  float GetWindOption() const { return m_Wind; }
  const XString& GetLoadLevel() const { return m_LoadLevel; }
  int32_t GetUseMask() const { return m_UseMask; }
  // The generator's mask type option ("UseMask": -1 from the seed, else ten times the type).
  void SetUseMask(int32_t value) { m_UseMask = value; }
  float GetMineDetectionRadius() const { return m_MineDetectionRadius; }
  float GetBlackholeInnerRadius() const { return m_BlackholeInnerRadius; }
  float GetBlackholeDetectionRadius() const { return m_BlackholeDetectionRadius; }
  float GetBlackholePullStrength() const { return m_BlackholePullStrength; }
  float GetBlackholeSizeIncreasePerTurn() const { return m_BlackholeSizeIncreasePerTurn; }
  int32_t GetBlackholeHealth() const { return m_BlackholeHealth; }
  int32_t GetBlackholeNumTurnsBeforeRemoval() const { return m_BlackholeNumTurnsBeforeRemoval; }
  int32_t GetPipeBombDelayBetweenShots() const { return m_PipeBombDelayBetweenShots; }
  const float* GetBoggyBOffset() const { return m_BoggyBOffset; }
  float GetBoggyBWobbleRadius() const { return m_BoggyBWobbleRadius; }
  float GetBoggyBOffsetRadius() const { return m_BoggyBOffsetRadius; }
  const float* GetBoggyBWobbleSpeed() const { return m_BoggyBWobbleSpeed; }
  const float* GetBoggyBOffsetSpeed() const { return m_BoggyBOffsetSpeed; }
  const int32_t* GetTeamControlOption() const { return m_TeamControl; }
  float GetCameraZoomMin() const { return m_CameraZoomMin; }
  float GetCameraZoomMax() const { return m_CameraZoomMax; }
  float GetCameraZoomMid() const { return m_CameraZoomMid; }

  // ---- Lock flags, deck, colours --------------------------------------------------------------
  bool IsLockFlagSet(uint32_t n) const;
  // Whether the bit was already set; it is set either way.
  bool SetLockFlag(uint32_t n);
  void ClearWarZoneFlag() { ClearLockFlag(kWarZoneLockFlag); }
  // The new copy count (saturating at 65535); 0 and no change for an id above 46 or no save.
  uint32_t AddCardToDeck(uint32_t card);
  // A card of the rarity that the deck holds no copy of; never 0 or 39. -1 when there is none.
  int32_t DrawAbsentCard(uint32_t rarity);
  Colour GetTeamColour(uint32_t team) const;
  static const Colour* GetTeamColourTable();
  static uint32_t GetAllianceColourSet(uint32_t group);
  int32_t GetSchemeGameType() const;
  // Resolves a team index to its display slot while a match's team logic runs.
  using TeamSlotFn = uint32_t (*)(uint32_t team);
  static void SetTeamSlotMapper(TeamSlotFn fn) { s_TeamSlotMapper = fn; }

  // ---- The player's profile (CommonGameDataProfile.cpp) -------------------------------------
  // Loads "savegame" into the save and brings an old save up to date (a deck of 47 counts, 36
  // coin-crate flags, 33 challenge and war-zone times), writing it when anything changed. A
  // missing file is created from the current save; a file that cannot be read is first kept
  // as "savegame.bad" so the defaults written in its place lose nothing. The flag picks
  // between two equivalent entry points and is ignored.
  void LoadSavedGame(bool flag);
  static bool IsSaveLoaded() { return s_SaveLoaded; }
  // Sets the flag without loading (tests that stand in for a loaded save, and put it back).
  static void SetSaveLoaded(bool loaded) { s_SaveLoaded = loaded; }
  // The profile summary (challenges won, games won, best team and its rank) handed to the
  // save's detail texts, then the save written.
  bool BuildProgressSummary(bool flag);
  // The summary's text: "challenges won\ngames won\nbest team", then " (rank)" when a team
  // with wins was found.
  XString BuildProgressSummaryText() const;
  static const char* GetRankTitleKey(uint32_t won, uint32_t drawn);
  static constexpr uint32_t kNumRankTitles = 30;

  // Coins (the save's balance) and the premium currency (the settings store's
  // "PremiumCurrency"). Additions saturate at 0xFFFFFFFF; a spend larger than the balance
  // changes nothing. Changes report the new balance and set that currency's change time.
  bool CanAffordCoins(uint32_t amount) const;
  void SpendCoins(uint32_t amount);
  void AddCoins(uint32_t amount);
  uint32_t GetCoins() const;
  void SetCoinsFromServer(bool skip, uint32_t balance, bool report);
  uint32_t GetCurrencyBalance(uint32_t kind) const;
  int32_t GetCurrencyChangeTime(uint32_t kind) const { return kind < 2 ? m_CurrencyChangeTimes[kind] : -1; }
  uint32_t GetPremiumCurrency() const;
  bool CanAffordPremium(uint32_t amount) const;
  void SpendPremium(uint32_t amount);
  void AddPremium(uint32_t amount);

  // Deck counts: 0 and no change without a save or for a card above 46.
  uint32_t GetDeckCardCount(uint32_t card) const;
  uint32_t UseDeckCard(uint32_t card);
  // Opens a card pack of CardPackParserMan (by its row, or by its ID) and adds the copies it
  // gave to the deck (counts saturating). Without the manager, or with no such pack, nothing
  // is added.
  void AddCardPackToDeck(uint32_t packRow);
  void AddCardPackToDeck(const char* packID);

  // The player's country, 0 (none) to 20, kept in the settings as "PlayerCountry".
  static constexpr uint32_t kNumCountries = 21;
  static bool IsCountryAvailable(uint32_t index) { return index < kNumCountries; }
  void SetPlayerCountry(uint32_t index);
  // Without refresh the cached value; with refresh read again from the settings (0 written
  // when absent; 0 without a settings store).
  uint32_t GetPlayerCountry(bool refresh) const { return refresh ? RefreshPlayerCountry() : s_PlayerCountry; }
  // The refresh on its own: the settings store runs it when it is created and after a load.
  static uint32_t RefreshPlayerCountry();
  // "common:/FlagToggle/Flag_<word>.tga"; an index above 20 gives the "None" flag.
  static std::string GetFlagTextureName(uint32_t index);
  static const char* GetFlagWord(uint32_t index);
  // The localised country name for 1-20, "" otherwise.
  static XString GetCountryNameText(uint32_t index);
  static const char* GetCountryNameKey(uint32_t index);

  // Remembered flags of the golf hats the player has seen (0-2).
  static constexpr uint32_t kNumGolfHats = 3;
  bool IsGolfHatSeen(uint32_t hat) const;
  void MarkGolfHatSeen(uint32_t hat);
  bool AreAllGolfHatsSeen() const;
  static void CollectProfileTextKeys(std::vector<std::string>& keys);

  // ---- Device, input and display ------------------------------------------------------------
  // The platform's device-type code (6 on the desktop).
  static uint32_t GetDeviceType();
  static bool IsHighDefinition() { return true; }
  static bool IsDesktop() { return GetDeviceType() == 6; }
  static bool IsHighEndDevice() { return GetDeviceType() > 3; }
  static bool IsDeviceType10() { return GetDeviceType() == 10; }
  static bool UseLargeScreenBundles();
  static bool UseLargeScreenBundlesFor(uint32_t deviceType, uint64_t memory) {
    return deviceType == 6 && memory > 0xF6FF000ull;
  }
  static bool IsFourthGenDevice();
  static void GetAspectScale(float& x, float& y) { x = y = 1.0f; }
  void SetInputMethod(uint32_t pad, uint32_t method);
  uint32_t GetStoredInputMethod(uint32_t pad) const { return pad < 4 ? s_InputMethods[pad] : 0; }
  void SetActivePad(uint32_t pad) {
    if (pad < 4) s_ActivePad = pad;
  }
  uint32_t GetActivePad() const { return s_ActivePad; }
  // Keyboard and mouse (1) for every pad, whatever method is stored, unless a test has chosen
  // one for the pad.
  static uint32_t GetInputMethod(uint32_t pad = 0) {
    return pad < 4 && s_InputMethodOverrides[pad] >= 0 ? static_cast<uint32_t>(s_InputMethodOverrides[pad]) : 1;
  }
  // Tests only (the program never sets it): the method GetInputMethod answers for a pad, or -1
  // for the real answer again; ResetInputMethodOverrides puts every pad back.
  static void SetInputMethodOverrideForTests(uint32_t pad, int32_t method) {
    if (pad < 4) s_InputMethodOverrides[pad] = method;
  }
  static void ResetInputMethodOverrides() {
    for (int32_t& method : s_InputMethodOverrides) method = -1;
  }
  static bool InputMethodUsesButtons(uint32_t = 0) { return true; }
  static bool InputMethodShowsHudDpad(uint32_t = 0) { return true; }
  static bool InputMethodShowsHudButtons(uint32_t = 0) { return true; }
  static bool InputMethodNeedsEndTurnConfirm(uint32_t = 0) { return false; }
  static uint32_t GetInputMethodDisplayId(uint32_t = 0) { return 356; }
  static bool InputMethodAffectsTutorialText(uint32_t = 0) { return true; }
  static bool InputMethodAffectsCamera(uint32_t = 0) { return true; }
  static bool InputMethodAffectsHudElements(uint32_t = 0) { return false; }
  static bool InputMethodAffectsPointer(uint32_t = 0) { return false; }
  // Creates and starts the external-controller table unless it exists already.
  static void StartExternalPads();
  void SetDemoMode(bool on);
  bool GetDemoMode() const { return m_DemoMode; }
  bool GetDemoGameRunning() const { return m_DemoGameRunning; }
  void SetDemoGameRunning(bool running) { m_DemoGameRunning = running; }
  // The game flow's demo clock: its current time and where the demo start time goes.
  using DemoClockFn = uint32_t* (*)(uint32_t* now);
  static void SetDemoClock(DemoClockFn fn) { s_DemoClock = fn; }

  // ---- Audio and the save-file hooks of the start-up ----------------------------------------
  // The save's music and effects volumes to the audio layer (which scales the music by 0.8).
  void ApplyAudioVolumes();
  // Where ApplyAudioVolumes sends the volumes: the application object, which stands above the
  // data layer and installs this at start-up. Without it the volumes are only kept.
  using AudioVolumesFn = void (*)(float music, float sfx);
  static void SetAudioVolumesHook(AudioVolumesFn fn) { s_AudioVolumes = fn; }
  // Volumes to the audio layer as they are, the save left alone (a preview of a change).
  static void SendAudioVolumes(float music, float sfx) {
    if (s_AudioVolumes) s_AudioVolumes(music, sfx);
  }
  // Whether a network game is running, asked of the network layer above the data layer, which
  // the application installs at start-up; without it no network game runs.
  using NetworkGameQueryFn = bool (*)();
  static void SetNetworkGameQuery(NetworkGameQueryFn fn) { s_NetworkGameQuery = fn; }
  static bool IsNetworkGameRunning() { return s_NetworkGameQuery && s_NetworkGameQuery(); }
  void RefreshVolumes() {
    ++m_VolumeRefreshes;
    ApplyAudioVolumes();
  }
  uint32_t GetVolumeRefreshCount() const { return m_VolumeRefreshes; }
  float GetAppliedMusicVolume() const { return m_AppliedMusic; }
  float GetAppliedSfxVolume() const { return m_AppliedSfx; }
  bool LoadGameDataFile();
  bool SaveGameDataFile();
  float GetServerVersion() const { return m_ServerVersion; }
  void SetServerVersion(float v) { m_ServerVersion = v; }
  uint32_t GetRankType() const { return m_RankType; }
  void DetermineRankType();
  bool GetGameBuildPending() const { return m_GameBuildPending; }
  void SetGameBuildPending(bool v) { m_GameBuildPending = v; }
  bool GetQuickGameStarted() const { return m_QuickGameStarted; }
  void SetQuickGameStarted(bool v) { m_QuickGameStarted = v; }
  uint32_t GetSurvivalLevelIndex() const { return m_SurvivalLevelIndex; }
  const int32_t* GetMatchTeamExtras(uint32_t slot) const { return slot < 4 ? m_MatchTeamExtras[slot] : nullptr; }
  // --- Girder and boomerang shapes (CommonGameDataShapes.cpp) ----------------------------------
  static constexpr const char* kGirderShapeFile = "common:/LandscapeHD/Girder.Rux";
  static constexpr const char* kBoomerangShapeFile = "common:/LandscapeHD/Boomerang.Rux";
  // Each loads its set unless the set holds images already.
  void LoadGirderShapes();
  void LoadBoomerangShapes();
  static bool LoadShapeSet(const char* path, ImageSet& set);
  void FreeGirderShapes() { FreeShapeSet(m_GirderShapes); }
  void FreeBoomerangShapes() { FreeShapeSet(m_BoomerangShapes); }
  static void FreeShapeSet(ImageSet& set) { set.Release(); }
  const ImageSet& GetGirderShapes() const { return m_GirderShapes; }
  const ImageSet& GetBoomerangShapes() const { return m_BoomerangShapes; }
  // The sets to fill in place (the land generator's own shapes, and tests).
  ImageSet& EditGirderShapes() { return m_GirderShapes; }
  ImageSet& EditBoomerangShapes() { return m_BoomerangShapes; }
  // Whether girder n fits centred on (x, y); the centre of the fitting spot is written in
  // every case ((x, y) itself when there is no such girder or no land).
  bool CanPlaceGirder(uint32_t n, float* outX, float* outY, float x, float y) const;
  // Girder n into the land at (x, y); nothing when it touches land (unless restore, which
  // paints the colours of a shape the mask holds already).
  void DrawGirder(uint32_t n, bool restore, float x, float y) const;
  // Boomerang imprint n, drawn over land.
  void DrawBoomerangShape(uint32_t n, bool restore, float x, float y) const;

  // The match-wide values of the running game, null without one.
  MiscLogicData* GetMiscLogicData() const { return m_MiscLogicData; }
  void SetMiscLogicData(MiscLogicData* data) { m_MiscLogicData = data; }
  // Set only while a saved game is being restored; the creatures change nothing meanwhile.
  bool GetSavedGameRestoring() const { return m_SavedGameRestoring != 0; }
  void SetSavedGameRestoring(bool on) { m_SavedGameRestoring = on ? 1 : 0; }
  // World units between creatures placed on the land: the free square a placement looks for
  // starts at 1.5 times this (12 units, room for the largest class's body of about 6.4 x 9
  // units) and sixteen creatures need under a third of the narrowest land's width.
  static constexpr float kVunkPlacementDistance = 8.0f;

  // ---- Match queries ------------------------------------------------------------------------
  // In CommonGameDataMatch.cpp, but for the cheats, the feedback's return screen and the lock
  // flags, which stay beside the set-up in CommonGameData.cpp.
  // Cheat n is bit n % 32 of the game's cheat mask. Switching one on or over goes through
  // SetCheatMask (refused during an online match); nothing without a game.
  void EnableCheat(uint32_t n);
  void ToggleCheat(uint32_t n);
  // The bit, but false whenever cheats cannot be used (during any online match, network or
  // asynchronous) and without a game.
  bool IsCheatEnabled(uint32_t n) const;
  // The bit as the mask holds it.
  bool IsCheatBitSet(uint32_t n) const;

  // Team i's name: in an asynchronous match the stored name of player i (0 or 1), looked up
  // as a text key and used as it stands when no text has that key; otherwise (or when that
  // name is empty) the TeamName of game team i. Empty without such a team.
  XString GetTeamName(uint32_t i) const;
  XString GetTeamNameId(uint32_t i) const;
  // The game team CurrentTeam and the save team CurrentTeamIndex; new references (the caller
  // owns one count), null when there is none.
  ZelPtr<TeamData> GetCurrentGameTeam() const;
  ZelPtr<TeamData> GetCurrentSaveTeam() const;
  static constexpr uint32_t kNoTeamIndex = 0xFFFFFFFFu;
  // The first save team whose TeamNameId is id (a new reference), or null; its index, or
  // kNoTeamIndex.
  ZelPtr<TeamData> FindSaveTeamByNameId(const char* id) const;
  uint32_t GetSaveTeamIndexByNameId(const char* id) const;
  // The first save team with team's TeamNameId becomes a copy of team; nothing when none has.
  void ReplaceSaveTeam(TeamData* team);
  // The first game team with match's TeamNameId becomes team itself; nothing when none has.
  void ReplaceGameTeam(TeamData* team, const TeamData* match);
  void RemoveGameTeamByNameId(const char* id);
  // Whether the save has a team the player made (DefaultTeam false), and one a human plays.
  bool HasPlayerMadeTeam() const;
  bool HasHumanPlayerMadeTeam() const;
  // A team of the player's own: a saved team a human plays (Control 0) that is not a default one.
  bool HasUserTeam() const { return HasHumanPlayerMadeTeam(); }
  // A scheme the player never picks by its help: read from file (a name in the schemes
  // folder), named by nameKey, both help texts "topsecret", appended to the saved schemes.
  void AppendHiddenScheme(const char* file, const char* nameKey);
  // The save's player-made teams and schemes (not ReadOnly) removed; the current index 0.
  void RemovePlayerMadeTeams();
  void RemovePlayerMadeSchemes();
  // The first save scheme whose SchemeName has this Name; 0 when none has.
  uint32_t FindSaveSchemeIndexByName(const char* name) const;

  // The screen the front end returns to, as the finished game's feedback holds it.
  uint32_t GetFeedbackReturnScreen() const;
  void SetFeedbackReturnToMainMenu();
  void CopyReturnScreenToFeedback();
  // The save's counters (0 without a save).
  uint32_t GetChallengesCompletedCount() const;
  uint32_t GetUnlockToDo() const;
  void SetUnlockToDo(uint32_t value);
  static void PrintChallengesCompleted(int32_t n);

  // Whether lock flag n was set; it is clear afterwards.
  bool ClearLockFlag(uint32_t n);

  // The match awards (types 0-12, MiscLogicData's flags): the value of a won award, 0 for
  // one not won, without a match or above 12; the text key ("" above 12).
  uint32_t GetAwardValue(uint32_t type) const;
  static const char* GetAwardTextKey(uint32_t type);
  // Turns taken by team 0 times its team value, plus the won awards' values (withAwards),
  // plus the quick-draw points.
  int32_t GetMatchAwardScore(bool withAwards) const;
  // The quick-draw points of the turn just ended (MiscLogicData's turn time): 100 and a fast
  // turn up to 4 s, then fewer the longer it took; ten fast turns win the award once, with
  // its commentary line.
  void UpdateQuickDrawAward();

  // The zozodo vavozu is offered in a challenge or war-zone game only.
  bool IsGoldenDonkeyAvailable() const;
  // Whether the side in play is the local user's: in an asynchronous match the match
  // helper's answer, otherwise always.
  static bool IsLocalTurn();

  // What the match queries need of the match above this library, installed by the game;
  // without them the land is open, no turns are taken, the team value is 0 and no commentary
  // is shown.
  struct MatchQueryHooks {
    bool (*isLandClosed)();
    // Turns taken by a team.
    uint32_t (*turnsTaken)(uint32_t team);
    // The first statistic total of a team when the running turn logic is a match's turn
    // logic; false (no value) for any other.
    bool (*teamValue)(uint32_t team, uint32_t* value);
    // Queues a commentary line (a text key) on the HUD.
    void (*showCommentary)(const char* key);
  };
  static void SetMatchQueryHooks(const MatchQueryHooks& hooks) { s_MatchQueries = hooks; }
  static void CollectMatchTextKeys(std::vector<std::string>& keys);

  // ---- Schemes ------------------------------------------------------------------------------
  void LoadBuiltInSchemes();
  void LoadSurvivalSchemes();
  void LoadFiringRangeScheme();
  void LoadClashvaleScheme(const char* schemeKey);
  uint32_t AddSchemeCopy(const char* name, uint32_t source);
  uint32_t AddCustomScheme();
  uint32_t CloneCurrentScheme(const char* name);
  void AddDefaultWeaponEntries(SchemeData* scheme);
  void SelectScheme(uint32_t index, bool cap);
  void SelectSchemeByName(const char* name, bool cap);
  // The built-in scheme whose file is "<name>.sch" (name without the extension, as in
  // "Beginner"): whether the table has it, and loading it as the game's scheme (false, and
  // nothing changed, for a name the table does not have or a file that cannot be read).
  static bool IsBuiltInSchemeName(const char* name);
  // Its name key (the text key an asynchronous match's record names its style by), null for a
  // name the table does not have.
  static const char* BuiltInSchemeNameKey(const char* name);
  bool SelectBuiltInScheme(const char* name);
  SchemeData* GetSurvivalScheme() const { return m_SurvivalScheme.Get(); }
  SchemeData* GetSurvivalAIScheme() const { return m_SurvivalAIScheme.Get(); }
  SchemeData* GetFiringRangeScheme() const { return m_FiringRangeScheme.Get(); }
  SchemeData* GetClashvaleScheme() const { return m_ClashvaleScheme.Get(); }
  // The ammunition of every weapon id (-1 unlimited) at the start of a match: the game's
  // scheme; the same for a computer team of a challenge (weapons 17, 25 and 28 none); the
  // survival computer scheme (loaded first when it is not yet). Weapons the scheme does not
  // list have none.
  void GetSchemeAmmo(int32_t (&ammo)[kNumWeapons]) const;
  void GetComputerChallengeAmmo(int32_t (&ammo)[kNumWeapons]) const;
  void GetSurvivalComputerAmmo(int32_t (&ammo)[kNumWeapons]);
  // The turn delay of every weapon id (0 for the weapons the scheme has no record of).
  void GetSchemeTurnDelays(uint32_t (&delays)[kNumWeapons]) const;
  // The crate manager's weight of every weapon id: the scheme's ChanceInCrateWeight, 0 on a
  // closed land for every weapon not usable under a roof, and 0 for the concrete donkey in a
  // scheme of GameType 1. 0 for the weapons the scheme has no record of.
  void GetCrateWeights(float (&weights)[kNumWeapons]) const;
  // The rules of those weights that bar a weapon from crates whatever the scheme's weight (the
  // closed land, the game type); also asked of a crate whose weapon is chosen.
  bool IsBarredFromCrates(uint32_t weapon) const;
  // The save's scheme at index, or null.
  SchemeData* GetSavedScheme(uint32_t index) const;
  // The game's scheme, falling back to the first saved scheme (then a default one) so a set-up
  // never leaves a game without rules.
  SchemeData* EnsureGameScheme();

  // ---- Teams --------------------------------------------------------------------------------
  void PopulateNewTeam(TeamData* team, uint32_t index, bool randomAppearance);
  // A new team (count 0: the caller takes the first reference). textIndex < 0: not named.
  TeamData* MakeTeam(uint32_t controller, uint32_t index, int32_t textIndex = -1);
  void SetupTeams(uint32_t humans, uint32_t computers, uint32_t controller);
  uint32_t AddNewTeam(bool randomAppearance);
  uint32_t AddPlaceholderTeam();
  TeamData* MakeClashvalesTeams(uint32_t slot, const AsyncTeamBlock& record);
  static const char* GetControllerTeamNameKey(uint32_t controller);

  // ---- Texts --------------------------------------------------------------------------------
  // Every text key the set-up object looks up (team and member names, the game styles): the
  // data test of the string tables checks the built tables hold them. Each file of the object
  // lists the keys it uses.
  static void CollectTextKeys(std::vector<std::string>& keys);
  static void CollectTeamTextKeys(std::vector<std::string>& keys);
  // The name and member keys of the built-in teams first to first + count - 1.
  static void CollectNamedTeamTextKeys(std::vector<std::string>& keys, uint32_t first, uint32_t count);
  static void CollectSchemeTextKeys(std::vector<std::string>& keys);
  // One usage event per Vunk of the match whose team is not computer-controlled: category
  // "Vunk Classes", the label as action and the Vunk's class name. Nothing without a label.
  void LogVunkClasses(const char* label);
  // The class index (0-3) of each Vunk of the match whose team is not computer-controlled, in
  // creation order, at most max of them; the count written. The match installs this; without it
  // there are no Vunks.
  using HumanVunkClassesFn = uint32_t (*)(uint32_t* classes, uint32_t max);
  static void SetHumanVunkClassesHook(HumanVunkClassesFn fn) { s_HumanVunkClasses = fn; }

  // ---- Game-mode set-ups --------------------------------------------------------------------
  void SetRandomTheme();
  void SetTheme(uint32_t themeIndex);
  void SetupQuickGame(uint32_t difficulty, uint32_t schemeIndex);
  void SetupCustomGame(uint32_t schemeIndex, const uint32_t* teamIndexes, uint32_t count,
                       CardsGameType cardsType);
  void SetupSurvivalGame(uint32_t levelIndex, bool cards);
  // The firing range on the theme of that index; one past the theme list (the default) draws a
  // random theme. The theme draw is made either way, so the set-up's draws keep their order.
  static constexpr uint32_t kRandomTheme = 0xFFFFFFFFu;
  void SetUpFireingRangeGame(uint32_t teamIndex, uint32_t themeIndex = kRandomTheme);
  void SetupClashvaleGame(uint32_t teamCount, const AsyncMatchRecord& match);
  void ResetForFrontEnd();

  // ---- Tutorials and the campaign (CommonGameDataCampaign.cpp) ------------------------------
  // Tutorial t (0-2) is challenge t; mission m (0-32) is challenge m + 3.
  void SetupTutorialGame(TeamData* player, uint32_t tutorial);
  // A mission without a scheme file plays the first saved scheme (then a default one).
  void SetupCampaignGame(TeamData* player, uint32_t mission, bool cards);
  void UseTutorialScheme();
  void SelectSaveTeamByNameId(const TeamData* team);
  uint32_t GetLevelObjectCount() const { return m_TutorialInfo.levelObjectCount; }
  const LevelObjectRecord& GetLevelObject(uint32_t i) const { return m_TutorialInfo.levelObjects[i]; }
  // The star time limit in seconds: 999 without a text manager, 998 for stars 0 or above 3,
  // 997 for an empty text, else the text's leading number.
  static uint32_t GetCampaignStarTime(uint32_t challenge, uint32_t stars);
  static std::string GetCampaignStarsKey(uint32_t challenge);
  static std::string GetCampaignStarTimeKey(uint32_t challenge, uint32_t stars);
  int32_t GetCampaignCompletedStars(uint32_t challenge) const;
  // Stores stars when more than stored, or always with force.
  void SetCampaignCompletedStars(uint32_t challenge, int32_t stars, bool force);
  bool IsCampaignSkipped(uint32_t challenge) const;
  void SetCampaignSkipped(uint32_t challenge, bool skipped);
  // Whether the coin crate of that level (0-35) was collected before (the save's flags); false
  // for an index outside them.
  bool IsCoinCrateCollected(uint32_t challenge) const;
  void SetCoinCrateCollected(uint32_t challenge, uint8_t value);
  void SetFeedbackShowChallengeMessage(bool show);
  bool GetFeedbackShowChallengeMessage() const;

  // ---- What the weapons ask of the game mode (CommonGameDataWeapons.cpp) ------------------
  // The game mode: the current game's logic type (4 the Bodycount survival game); -1 without
  // a game.
  int32_t GetGameMode() const;
  // A counter of the match: the human fire punches of the Bodycount game that dealt at least
  // their target's health.
  uint32_t GetMatchCounter() const { return m_MatchCounter; }
  void AddToMatchCounter() { ++m_MatchCounter; }
  void ResetMatchCounter() { m_MatchCounter = 0; }

 private:
  uint32_t MembersPerTeam() const;
  // Whether the current game's scheme plays in artillery mode (false without one).
  bool GameSchemeArtillery() const;
  // A new team for the save's list (the team editor's), set up but not yet added.
  ZelPtr<TeamData> NewSaveTeam(bool randomAppearance);
  void CommonOpening(bool quick);
  void FillLandRef(LandRefType type, uint32_t mines, uint32_t barrels, uint32_t guns, uint32_t magnets);
  void SetCurrentSchemeFromSave(uint32_t index);
  void ReadSetUpLevelObjects(const char* folder, const XString& name);
  SchemeData* LoadModeScheme(const char* file, const char* nameKey, const char* help, const char* helpNet);

  static inline CommonGameData* s_Instance = nullptr;
  static inline bool s_SaveLoaded = false;
  static inline uint32_t s_PlayerCountry = 0;
  static inline uint32_t s_InputMethods[4] = {};
  static inline int32_t s_InputMethodOverrides[4] = {-1, -1, -1, -1};
  uint8_t m_SavedGameRestoring = 0;
  static inline uint32_t s_ActivePad = 0;
  static inline TeamSlotFn s_TeamSlotMapper = nullptr;
  static inline DemoClockFn s_DemoClock = nullptr;
  static inline AudioVolumesFn s_AudioVolumes = nullptr;
  static inline NetworkGameQueryFn s_NetworkGameQuery = nullptr;
  static inline HumanVunkClassesFn s_HumanVunkClasses = nullptr;
  static inline PlayerSetUpFn s_PlayerSetUp = nullptr;
  static inline MatchQueryHooks s_MatchQueries = {nullptr, nullptr, nullptr, nullptr};
  void AddPackCopies(const std::vector<ePlayingCard>& cards, const std::vector<uint32_t>& counts);

  bool m_QuickGameStarted = false;
  uint32_t m_ResumeFlag = 0;
  uint8_t m_RestartMark = 0;
  uint8_t m_LeavingMatch = 0;
  XString m_LandscapeFileOverride;
  ZelPtr<GameData> m_GameData;
  ZelPtr<SaveGameData> m_SaveGameData;
  uint32_t m_CoinCrateIndex = 0;
  ZelPtr<GameFeedbackData> m_GameFeedbackData;
  MiscLogicData* m_MiscLogicData = nullptr;
  ImageSet m_GirderShapes;
  ImageSet m_BoomerangShapes;

  // Options (GameOptions.txt); those without a default start at these values.
  int32_t m_FMV = 0;
  int32_t m_Frontend = 1;
  float m_LatestAppVersion = 0;
  int32_t m_Theme = 0;
  int32_t m_Vunks = 8;
  int32_t m_VunkHealth = 100;
  int32_t m_Teams = 2;
  int32_t m_Crates = 4;
  int32_t m_Barrels = 4;
  float m_ExpRadiusCrate = 4.0f;
  float m_ExpRadiusBarrel = 8.0f;
  float m_ExpDamageCrate = 10.0f;
  float m_ExpDamageBarrel = 20.0f;
  int32_t m_Mines = 8;
  int32_t m_TurnCrates = 1;
  int32_t m_LoadReplay = 0;
  float m_Wind = -10.0f;
  XString m_LoadLevel;
  int32_t m_UseMask = -1;
  float m_MineDetectionRadius = 0.0f;
  float m_BlackholeInnerRadius = 1.0f;
  float m_BlackholeDetectionRadius = 17.0f;
  float m_BlackholePullStrength = 30.0f;
  float m_BlackholeSizeIncreasePerTurn = 1.0f;
  int32_t m_BlackholeHealth = 50;
  int32_t m_BlackholeNumTurnsBeforeRemoval = 3;
  int32_t m_PipeBombDelayBetweenShots = 0;
  float m_BoggyBOffset[2] = {40.0f, 0.0f};
  float m_BoggyBWobbleRadius = 20.0f;
  float m_BoggyBOffsetRadius = 15.0f;
  float m_BoggyBWobbleSpeed[2] = {12.0f, 9.0f};
  float m_BoggyBOffsetSpeed[2] = {2.6f, 2.1f};
  int32_t m_TeamControl[4] = {};
  float m_CameraZoomMin = 160.0f;
  float m_CameraZoomMax = 340.0f;
  float m_CameraZoomMid = 250.0f;

  ChallengeTable m_ChallengeInfo;
  TutorialTable m_TutorialInfo;
  int32_t m_MatchTeamExtras[4][5] = {};
  bool m_DemoMode = false;
  bool m_DemoGameRunning = false;
  uint32_t m_SurvivalLevelIndex = 0;
  ZelPtr<BaseTask> m_HeldTask;
  ZelPtr<ZelIUnknown> m_HeldObject;
  ZelPtr<SchemeData> m_SurvivalScheme;
  ZelPtr<SchemeData> m_SurvivalAIScheme;
  ZelPtr<SchemeData> m_ClashvaleScheme;
  ZelPtr<SchemeData> m_TutorialScheme;
  ZelPtr<SchemeData> m_FiringRangeScheme;
  XString m_LevelName;
  uint32_t m_RankType = 0;
  bool m_GameBuildPending = false;
  float m_ServerVersion = 0.0f;
  int32_t m_CurrencyChangeTimes[2] = {-1, -1};
  void SetCurrencyChanged(uint32_t kind, uint32_t balance);

  // Bookkeeping of the start-up's calls and of the applied volumes.
  bool m_OptionsReadOnce = false;
  uint32_t m_Initializations = 0;
  uint32_t m_OptionLoads = 0;
  uint32_t m_ChallengeLoads = 0;
  uint32_t m_VolumeRefreshes = 0;
  uint32_t m_ReturnScreen = 0;
  float m_AppliedMusic = 0.0f;
  float m_AppliedSfx = 0.0f;

  // The weapons' match counter.
  uint32_t m_MatchCounter = 0;
};
