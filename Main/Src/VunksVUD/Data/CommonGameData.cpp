/*
 * Holds the game set-up, the player's save, the feedback data and the tables read from text files
 * behind one registered instance. Initialize resets the save, reads the options and both tables,
 * and then copies teams from the save into the set-up. ResetSaveData replaces the set-up and save
 * containers and fills them with defaults; the hooks given to SaveManager lead back to it and to
 * LoadSavedGame. The other methods work on the containers current at the time of the call and test
 * them for null. Settings kept outside the save go through SaveDictionaryStore, and the match
 * set-up has a file of its own.
 */
#include "VunksVUD/Data/CommonGameData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/HostMemory.h"
#include "VunksiPhoneZIZ/Classes/Vibration.h"
#include "XInput/DisplayMetrics.h"
#include "XApp/BaseTask.h"
#include "XBase/XRandom.h"
#include "XBase/IXStorage.h"
#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/ZelLoadObjectFile.h"

namespace {

// Indexed from 0, by allied group minus one or by team slot modulo 4, so GetTeamColour depends on
// there being exactly four entries.
constexpr CommonGameData::Colour kTeamColours[4] = {
    {255, 54, 27, 255}, {27, 103, 255, 255}, {99, 255, 47, 255}, {255, 226, 39, 255}};

constexpr const char* kGameDataFileName = "GameData.zel";

// Edit hands back writable storage for n elements. They are written one by one, so nothing depends
// on what a new field holds.
void FillInts(XMField<int32_t>& field, uint32_t n) {
  int32_t* e = field.Edit(n);
  for (uint32_t i = 0; i < n; ++i) e[i] = 0;
}

// SaveManager takes plain functions, so the object is looked up at the time of the call; with no
// instance the hook does nothing.
void ResetSaveDataHook() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->ResetSaveData();
}
void ReloadGameDataHook() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->LoadSavedGame(false);
}

// Both kinds of online play count. CanUseCheats rests on this test, so another kind of online
// match would have to be added here for cheats to be refused in it.
bool IsOnlineMatchRunning() { return CommonGameData::IsNetworkGameRunning() || IsAsyncMatchRunning(); }

// The player's vibrate option, as the platform's vibration object reads it.
bool VibrateOption() {
  // Looked up at each call, so a changed option counts from the next query on. Without an instance
  // or a save the answer is false.
  const CommonGameData* data = CommonGameData::GetInstance();
  const SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
  return save && save->GetbVibrate();
}

}  // namespace

CommonGameData::CommonGameData() {
  // Set before the hooks are registered, because the hooks find their object through GetInstance.
  s_Instance = this;
  SaveManager::SetGameDataHooks(&ReloadGameDataHook, &ResetSaveDataHook);
  Vibration::SetOptionSource(&VibrateOption);
}

CommonGameData::~CommonGameData() {
  // An object that a newer one has replaced must not take away the newer one's registration, so
  // the instance and the save hooks are cleared only by the current holder.
  if (s_Instance == this) {
    s_Instance = nullptr;
    SaveManager::SetGameDataHooks(nullptr, nullptr);
  }
}

// ---- Set-up and save --------------------------------------------------------------------------

void CommonGameData::Initialize() {
  ++m_Initializations;
  m_DemoMode = true;
  m_DemoGameRunning = false;
  m_GameFeedbackData = NewData<GameFeedbackData>();
  if (m_GameFeedbackData) m_GameFeedbackData->SetShowChallengeMessage(false);
  // Creates the set-up and the save that the steps below write to. It stores m_Vunks as it stands
  // before the options are read; ReadGameOptions then stores the number from the file.
  ResetSaveData();
  m_MiscLogicData = nullptr;
  m_GirderShapes.Release();
  m_BoomerangShapes.Release();
  ReadGameOptions();
  LoadChallengeTable();
  LoadTutorialTable();
  GameData* game = m_GameData.Get();
  SaveGameData* save = m_SaveGameData.Get();
  if (game && save) {
    // The index is compared as a signed number, so a zero or negative m_Teams copies nothing
    // instead of turning into a huge count. With m_Teams at 2 and four teams in the save, the
    // first two are copied.
    for (uint32_t i = 0; static_cast<int32_t>(i) < m_Teams && i < save->m_Team.GetCount(); ++i) {
      XContainer* source = save->m_Team[i];
      // The set-up gets clones, so what a match changes in its teams does not reach the teams in
      // the save.
      ZelPtr<XContainer> copy(source ? source->Clone() : nullptr);
      if (copy) ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), copy.Get());
    }
  }
  if (game) {
    game->SetUIScreen(kSplashScreen);
    game->SetCheatMask(kNoCheats);
  }
  m_HeldTask = nullptr;
  m_HeldObject = nullptr;
  ApplyAudioVolumes();
  m_FiringRangeScheme = nullptr;
  m_ServerVersion = 0.0f;
}

// Replaces both containers, so pointers into the old set-up or save must be fetched again after
// this call.
void CommonGameData::ResetSaveData() {
  CreateGameData();
  m_SaveGameData = NewData<SaveGameData>();
  if (m_GameFeedbackData) m_GameFeedbackData->SetShowChallengeMessage(false);
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  WriteDefaultSettings();
  LoadBuiltInSchemes();
  ZelPtr<TrophyData> trophies = NewData<TrophyData>();
  if (trophies) {
    FillInts(trophies->m_ChallengeTimes, kNumChallenges);
    FillInts(trophies->m_WarZoneTimes, kNumChallenges);
    XString* ids = trophies->m_RankingTableNPID.Edit(4);
    for (uint32_t i = 0; i < 4; ++i) ids[i] = XString();
    FillInts(trophies->m_OnlineGamesPlayed, 4);
    FillInts(trophies->m_OnlineGamesWon, 4);
    FillInts(trophies->m_OnlineKills, 4);
    FillInts(trophies->m_OnlineDamage, 4);
    uint32_t* size = trophies->m_RankingTableSize.Edit(4);
    uint32_t* position = trophies->m_RankingTablePosition.Edit(4);
    uint16_t* slot = trophies->m_RankingTableSlot.Edit(4);
    uint16_t* refresh = trophies->m_RankingTableRefreshGames.Edit(4);
    for (uint32_t i = 0; i < 4; ++i) size[i] = position[i] = slot[i] = refresh[i] = 0;
    save->SetCurrentTrophyData(trophies.Get());
  }
  // The counts must be zero before the starter deck is dealt, because DrawAbsentCard accepts a
  // card only when its count is 0.
  uint16_t* deck = save->m_PlayersDeck.Edit(kNumDeckCards);
  for (uint32_t i = 0; i < kNumDeckCards; ++i) deck[i] = 0;
  uint8_t* crates = save->m_CoinCrateCollected.Edit(kNumCoinCrates);
  for (uint32_t i = 0; i < kNumCoinCrates; ++i) crates[i] = 0;
  // The starter deck: seven bronze, two silver and one gold card, one copy each.
  const uint32_t deal[3] = {7, 2, 1};
  for (uint32_t rarity = 0; rarity < 3; ++rarity)
    for (uint32_t n = 0; n < deal[rarity]; ++n) {
      // Adding a card raises its count to 1 before the next draw, so no card is dealt twice. A
      // result of -1 means that no card of this rarity is left, and the deck simply comes out
      // smaller.
      const int32_t card = DrawAbsentCard(rarity);
      if (card >= 0) AddCardToDeck(static_cast<uint32_t>(card));
    }
  // Runs after WriteDefaultSettings has set both volumes to 1.0, so the audio follows the new save
  // and not the old one.
  ApplyAudioVolumes();
  if (GameData* game = m_GameData.Get()) {
    game->SetScheme(GetSavedScheme(save->GetCurrentSchemeIndex()));
    game->SetNumVunks(static_cast<uint32_t>(m_Vunks));
  }
  m_TutorialInfo.levelObjectCount = 0;
  m_GameBuildPending = false;
}

void CommonGameData::WriteDefaultSettings() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (store) {
    constexpr uint32_t first = SaveDictionaryStore::kSettingsDictionary;
    constexpr uint32_t third = SaveDictionaryStore::kDisplayDictionary;
    // With true as the last argument a value is written only when its key is absent, so a reset
    // keeps the settings the player already has. Methods that must overwrite, such as
    // SetInputMethod, pass false.
    store->SetBool(first, "bLowGFX", true, true);
    store->SetBool(first, "bHudEnabled", true, true);
    store->SetBool(first, "bMusic", true, true);
    store->SetBool(first, "bSfx", true, true);
    store->SetBool(first, "bShowHints", true, true);
    store->SetBool(first, "bVibrate", true, true);
    store->SetBool(first, "bPhonePopUpShown", false, true);
    store->SelectDictionary(third);
    store->SetBool(third, "bFullscreen", IsDisplayFullscreen(), true);
    store->SetInt(third, "AspectRatioIndex", 1, true);
    const float width = GetDisplayWidth();
    store->SetUInt(third, "ResolutionWidth", width > 0.0f ? static_cast<uint32_t>(width) : 480u, true);
    store->SetUInt(third, "ResolutionHeight", static_cast<uint32_t>(GetDisplayHeight()), true);
    // The display keys were written with their own dictionary selected; from here on the settings
    // dictionary is the selected one again.
    store->SelectDictionary(first);
    store->SetBool(first, "bCardsOn", false, true);
    // Taken once for both keys, so the two start dates agree even when the day changes between the
    // writes.
    const char* date = GetDateString();
    store->SetString(first, "LeagueStartDate", date, true);
    store->SetString(first, "TeamHistoryStartDate", date, true);
    // A flag, read and written as one by the main menu and the hub: a number here would read back
  // through the scrambler as "shown", and the first visit's hint would never come.
  store->SetBool(first, "HubNotificationShown", false, true);
    // The longest key built here, HowToPlaySelectedTouch3, needs 24 bytes with its terminator.
    char key[64];
    for (uint32_t pad = 0; pad < 4; ++pad) {
      std::snprintf(key, sizeof key, "HowToPlaySelectedPad%u", pad);
      store->SetInt(first, key, 0, true);
      std::snprintf(key, sizeof key, "HowToPlaySelectedTouch%u", pad);
      store->SetInt(first, key, 0, true);
    }
    // These keys count the tutorials from 1 to 3, while CoinRewards::AwardTutorialCoins takes 0 to
    // 2.
    for (uint32_t t = 1; t <= 3; ++t) {
      std::snprintf(key, sizeof key, "Tutorial%uCoinsGiven", t);
      store->SetBool(first, key, false, true);
    }
  }
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  save->SetSfxVolume(1.0f);
  save->SetMusicVolume(1.0f);
  if (GameData* game = m_GameData.Get()) {
    game->SetCurrentChallenge(0xFFFFFFFFu);
    game->SetCurrentWarZone(0xFFFFFFFFu);
    game->SetCardsGameType(kCardsGameType_None);
  }
  // The four default teams go into a save that has no team yet: writing the defaults again
  // must not give the player a second set of them.
  const uint32_t defaultTeams = save->m_Team.GetCount() == 0 ? kNumDefaultTeams : 0;
  // The number was fixed before the loop, which itself adds teams to the save. A team that cannot
  // be created is left out and the others still follow.
  for (uint32_t i = 0; i < defaultTeams; ++i) {
    ZelPtr<TeamData> team = NewData<TeamData>();
    if (!team) continue;
    // Comes first, so that the values set below win over what it fills in.
    PopulateNewTeam(team.Get(), i, true);
    XString key;
    // The team keeps both the key and the text in the current language. CollectTextKeys has to
    // cover the same teams, so a change of the key formats or of the number of teams concerns it
    // too.
    key.Format(kTeamNameKeyFormat, static_cast<int>(i));
    team->SetTeamName(TextMan::Localise(key.c_str()));
    team->SetTeamNameId(key);
    team->SetControl(0);
    team->SetPlayerID(i);
    team->SetCurrentChallenge(0);
    team->SetCurrentTutorial(0);
    team->SetNumVunks(4);
    team->SetVunksHealth(100);
    team->SetArtilleryMode(false);
    team->SetDefaultTeam(true);
    XString* names = team->m_VunkNames.Edit(kMembersPerNamedTeam);
    for (uint32_t j = 0; j < kMembersPerNamedTeam; ++j) {
      XString nameKey;
      nameKey.Format(kVunkNameKeyFormat, static_cast<int>(i), static_cast<int>(j));
      names[j] = TextMan::Localise(nameKey.c_str());
    }
    ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), team.Get());
  }
}

void CommonGameData::CollectTextKeys(std::vector<std::string>& keys) {
  // The default teams' names and members (above).
  CollectNamedTeamTextKeys(keys, 0, kNumDefaultTeams);
  CollectTeamTextKeys(keys);
  CollectSchemeTextKeys(keys);
  CollectProfileTextKeys(keys);
  CollectMatchTextKeys(keys);
}

void CommonGameData::CreateGameData() {
  m_GameData = NewData<GameData>();
  if (m_GameData) {
    ZelPtr<LandRefData> land = NewData<LandRefData>();
    m_GameData->SetLandRef(land.Get());
  }
  m_TutorialInfo.levelObjectCount = 0;
}

// Null is accepted and leaves no set-up. A war zone game also sets its lock flag, which is kept in
// the save and so outlasts this set-up.
void CommonGameData::SetGameData(GameData* game) {
  m_GameData = game;
  if (game && game->GetWarzoneGame()) SetLockFlag(kWarZoneLockFlag);
}

void CommonGameData::ClearGameTeams() {
  if (GameData* game = m_GameData.Get())
    ZelRemoveMFCtr(game, DataFieldOffset(game, &game->m_Team), 0, game->m_Team.GetCount());
}

void CommonGameData::ClearCheatMask() {
  if (GameData* game = m_GameData.Get()) game->SetCheatMask(kNoCheats);
}

bool CommonGameData::CanUseCheats() const { return !IsOnlineMatchRunning(); }

bool CommonGameData::SetCheatMask(uint32_t mask) {
  GameData* game = m_GameData.Get();
  if (!game) return false;
  // A mask of 0 is accepted even during an online match, so cheats can be switched off at any
  // time. The result tells whether the mask was stored.
  if (mask != 0 && !CanUseCheats()) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "CommonGameData: cheats refused during an online match\n");
    return false;
  }
  game->SetCheatMask(static_cast<CheatEnum>(mask));
  return true;
}

// One rule for every cheat question: none during an online match.
bool CommonGameData::IsCheatEnabled(uint32_t n) const { return CanUseCheats() && IsCheatBitSet(n); }

// Reads the stored bit even during an online match; IsCheatEnabled is the test that also applies
// the online rule. The remainder keeps the shift below 32, so 33 reads bit 1.
bool CommonGameData::IsCheatBitSet(uint32_t n) const {
  const GameData* game = m_GameData.Get();
  return game && ((static_cast<uint32_t>(game->GetCheatMask()) >> (n % 32)) & 1u) != 0;
}

void CommonGameData::EnableCheat(uint32_t n) {
  if (const GameData* game = m_GameData.Get())
    SetCheatMask(static_cast<uint32_t>(game->GetCheatMask()) | (1u << (n % 32)));
}

void CommonGameData::ToggleCheat(uint32_t n) {
  // The new mask passes through SetCheatMask and its online rule. With mask 0x4 and n = 2 the
  // result is 0, which is accepted during an online match; any other result is refused there.
  if (const GameData* game = m_GameData.Get())
    SetCheatMask(static_cast<uint32_t>(game->GetCheatMask()) ^ (1u << (n % 32)));
}

void CommonGameData::AssignPlayersToTeams() {
  GameData* game = m_GameData.Get();
  if (!s_PlayerSetUp) return;
  constexpr uint32_t kGamePlayers = 4;
  uint32_t ids[kGamePlayers] = {}, kinds[kGamePlayers] = {};
  uint32_t n = 0;
  // In an asynchronous match the teams keep the player IDs they already have. In other games the
  // ID becomes the team's position.
  const bool async = IsAsyncMatchRunning();
  for (uint32_t i = 0; game && i < game->m_Team.GetCount() && i < kGamePlayers; ++i) {
    TeamData* team = DataElement<TeamData>(game->m_Team, i);
    if (team && !async) team->SetPlayerID(i);
    // A missing team still takes up its place, with its position as the ID and kind 0, so the
    // entries stay in step with the teams.
    ids[i] = team ? team->GetPlayerID() : i;
    // Kind 2 stands for a team whose control is not 0, which DetermineRankType counts as a
    // computer team.
    kinds[i] = team && team->GetControl() != 0 ? 2 : 0;
    n = i + 1;
  }
  // Called even without a set-up; the count is then 0.
  s_PlayerSetUp(n, ids, kinds);
}

void CommonGameData::ResetCoinCrateState() {
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
    store->SetInt(SaveDictionaryStore::kSettingsDictionary, "CoinCrateState", 2, false);
}

void CommonGameData::MarkCoinCrateTaken() {
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
    store->SetInt(SaveDictionaryStore::kSettingsDictionary, "CoinCrateState", 4, false);
}

bool CommonGameData::IsCoinCrateTaken() const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return false;
  const int32_t state = store->GetInt(SaveDictionaryStore::kSettingsDictionary, "CoinCrateState");
  // ResetCoinCrateState writes 2 and MarkCoinCrateTaken writes 4. States 0 and 2 read as not
  // taken, and every other value reads as taken.
  return state != 0 && state != 2;
}

void CommonGameData::SetUIReturnScreen(uint32_t screen) {
  m_ReturnScreen = screen;
  if (GameData* game = m_GameData.Get()) game->SetUIScreen(static_cast<UIReturnScreen>(screen));
}

// The set-up's value wins when there is one, even if the set-up was replaced after
// SetUIReturnScreen. The member is the fallback for a time without a set-up.
uint32_t CommonGameData::GetUIReturnScreen() const {
  if (GameData* game = m_GameData.Get()) return game->GetUIScreen();
  return m_ReturnScreen;
}

// The feedback data is not replaced by SetGameData or ResetSaveData, so the screen copied here
// survives a change of set-up. Initialize does start a new one.
void CommonGameData::CopyReturnScreenToFeedback() {
  if (!m_GameFeedbackData) m_GameFeedbackData = NewData<GameFeedbackData>();
  if (m_GameFeedbackData) m_GameFeedbackData->SetUIScreen(static_cast<UIReturnScreen>(GetUIReturnScreen()));
}

uint32_t CommonGameData::GetFeedbackReturnScreen() const {
  return m_GameFeedbackData ? static_cast<uint32_t>(m_GameFeedbackData->GetUIScreen()) : 0u;
}

// ---- Data files -------------------------------------------------------------------------------

void CommonGameData::LoadGameOptions() {
  // Counts the loads asked for from outside; Initialize calls ReadGameOptions directly and is not
  // counted.
  ++m_OptionLoads;
  ReadGameOptions();
}

// The values set at the top are what an option falls back to when the file does not name it,
// instead of the result of an earlier read. Options without a default here, such as FMV and
// VunkHealth, keep their previous value in that case.
void CommonGameData::ReadGameOptions() {
  m_Vunks = 8;
  m_Teams = 2;
  m_Crates = 4;
  m_Barrels = 4;
  m_ExpRadiusCrate = 4.0f;
  m_ExpRadiusBarrel = 8.0f;
  m_ExpDamageCrate = 10.0f;
  m_ExpDamageBarrel = 20.0f;
  m_Mines = 8;
  m_TurnCrates = 1;
  m_LoadReplay = 0;
  m_Wind = -10.0f;
  m_LoadLevel = XString();
  m_UseMask = -1;
  m_BlackholeInnerRadius = 1.0f;
  m_BlackholeDetectionRadius = 17.0f;
  m_BlackholePullStrength = 30.0f;
  m_BlackholeSizeIncreasePerTurn = 1.0f;
  m_BlackholeHealth = 50;
  m_BlackholeNumTurnsBeforeRemoval = 3;
  m_BoggyBOffset[0] = 40.0f, m_BoggyBOffset[1] = 0.0f;
  m_BoggyBWobbleRadius = 20.0f;
  m_BoggyBOffsetRadius = 15.0f;
  m_BoggyBWobbleSpeed[0] = 12.0f, m_BoggyBWobbleSpeed[1] = 9.0f;
  m_BoggyBOffsetSpeed[0] = 2.6f, m_BoggyBOffsetSpeed[1] = 2.1f;
  int32_t teamControl[4] = {0, 0, 0, 0};
  // The camera's zoom range is not in the file.
  m_CameraZoomMin = IsDesktop() ? 160.0f : 95.0f;
  m_CameraZoomMax = 340.0f;
  // Gives 250 on a desktop, (160 + 340) / 2, and 217.5 elsewhere, (95 + 340) / 2.
  m_CameraZoomMid = (m_CameraZoomMin + m_CameraZoomMax) / 2.0f;
  uint32_t controls = 0;
  if (ParserMan* parser = ParserMan::GetInstance()) {
    // Each Add call registers a name, a destination and the number of values it can hold;
    // ParseFile fills them in. Destinations must therefore live until the parse is done, and names
    // must match the file exactly, as with the space in "Turn Crates".
    parser->AddInt("FMV", &m_FMV, 1);
    parser->AddInt("Frontend", &m_Frontend, 1);
    parser->AddInt("Theme", &m_Theme, 1);
    parser->AddInt("Vunks", &m_Vunks, 1);
    parser->AddInt("VunkHealth", &m_VunkHealth, 1);
    parser->AddInt("Teams", &m_Teams, 1);
    parser->AddInt("Crates", &m_Crates, 1);
    parser->AddInt("Barrels", &m_Barrels, 1);
    parser->AddFloat("ExpRadiusCrate", &m_ExpRadiusCrate, 1);
    parser->AddFloat("ExpRadiusBarrel", &m_ExpRadiusBarrel, 1);
    parser->AddFloat("ExpDamageCrate", &m_ExpDamageCrate, 1);
    parser->AddFloat("ExpDamageBarrel", &m_ExpDamageBarrel, 1);
    parser->AddInt("Mines", &m_Mines, 1);
    parser->AddInt("Turn Crates", &m_TurnCrates, 1);
    parser->AddInt("LoadReplay", &m_LoadReplay, 1);
    parser->AddFloat("Wind", &m_Wind, 1);
    parser->AddString("LoadLevel", &m_LoadLevel, 1);
    parser->AddInt("UseMask", &m_UseMask, 1);
    parser->AddFloat("MineDetectionRadius", &m_MineDetectionRadius, 1);
    parser->AddFloat("BlackholeInnerRadius", &m_BlackholeInnerRadius, 1);
    parser->AddFloat("BlackholeDetectionRadius", &m_BlackholeDetectionRadius, 1);
    parser->AddFloat("BlackholePullStrength", &m_BlackholePullStrength, 1);
    parser->AddFloat("BlackholeSizeIncreasePerTurn", &m_BlackholeSizeIncreasePerTurn, 1);
    parser->AddInt("BlackholeHealth", &m_BlackholeHealth, 1);
    parser->AddInt("BlackholeNumTurnsBeforeRemoval", &m_BlackholeNumTurnsBeforeRemoval, 1);
    parser->AddInt("PipeBombDelayBetweenShots", &m_PipeBombDelayBetweenShots, 1);
    parser->AddVector2("BoggyBOffset", m_BoggyBOffset, 1);
    parser->AddFloat("BoggyBWobbleRadius", &m_BoggyBWobbleRadius, 1);
    parser->AddFloat("BoggyBOffsetRadius", &m_BoggyBOffsetRadius, 1);
    parser->AddVector2("BoggyBWobbleSpeed", m_BoggyBWobbleSpeed, 1);
    parser->AddVector2("BoggyBOffsetSpeed", m_BoggyBOffsetSpeed, 1);
    // Sentinels show how many "TeamControl" lines the file gave.
    for (int32_t& c : teamControl) c = INT32_MIN;
    parser->AddInt("TeamControl", teamControl, 4);
    parser->ParseFile(ParserMan::FindFileIndex("GameOptions.txt"));
    // Stops at the first sentinel left. If the file gave 1 and 0, the array reads 1, 0, sentinel,
    // sentinel, so controls becomes 2 and the last two teams get 0 below.
    for (uint32_t i = 0; i < 4 && teamControl[i] != INT32_MIN; ++i) controls = i + 1;
  }
  for (uint32_t i = 0; i < 4; ++i) m_TeamControl[i] = i < controls ? teamControl[i] : 0;
  if (GameData* game = m_GameData.Get()) {
    for (uint32_t i = 0; i < 4 && i < game->m_Team.GetCount(); ++i)
      if (TeamData* team = DataElement<TeamData>(game->m_Team, i))
        team->SetControl(static_cast<uint32_t>(m_TeamControl[i]));
  }
  const bool first = !m_OptionsReadOnce;
  m_OptionsReadOnce = true;
  // Runs after the parse: on the first read whatever Frontend says, and on later reads only when
  // Frontend is 0.
  if (m_Frontend == 0 || first) SetRandomTheme();
  if (GameData* game = m_GameData.Get()) game->SetNumVunks(static_cast<uint32_t>(m_Vunks));
}

// The parser fills one array per name, so the file is read column by column and then turned into
// one entry per challenge. The values of a name are taken in file order, so a line left out for
// one challenge would move the later ones up.
void CommonGameData::LoadChallengeTable() {
  ChallengeEntry* e = m_ChallengeInfo.entries;
  int32_t humans[kNumChallenges], health[kNumChallenges], random[kNumChallenges];
  XString team1[kNumChallenges], team2[kNumChallenges], team3[kNumChallenges], theme[kNumChallenges],
      scheme[kNumChallenges], objects[kNumChallenges];
  for (uint32_t i = 0; i < kNumChallenges; ++i) {
    // Cleared before the parser is looked up, so that without a parser the table is empty and does
    // not keep old entries.
    e[i] = ChallengeEntry();
    humans[i] = health[i] = random[i] = 0;
  }
  ParserMan* parser = ParserMan::GetInstance();
  if (!parser) return;
  parser->AddInt("NumHumanVunks", humans, kNumChallenges);
  parser->AddString("Team1File", team1, kNumChallenges);
  parser->AddString("Team2File", team2, kNumChallenges);
  parser->AddString("Team3File", team3, kNumChallenges);
  parser->AddInt("HumanVunksHealth", health, kNumChallenges);
  parser->AddInt("RandomLand", random, kNumChallenges);
  parser->AddString("Theme", theme, kNumChallenges);
  parser->AddString("SchemeScriptName", scheme, kNumChallenges);
  parser->AddString("ObjectScriptName", objects, kNumChallenges);
  parser->ParseFile(ParserMan::FindFileIndex("Challenges_2.txt"));
  for (uint32_t i = 0; i < kNumChallenges; ++i) {
    e[i].NumHumanVunks = humans[i];
    e[i].HumanVunksHealth = health[i];
    e[i].RandomLand = random[i];
    e[i].Team1File = team1[i];
    e[i].Team2File = team2[i];
    e[i].Team3File = team3[i];
    e[i].Theme = theme[i];
    e[i].SchemeScriptName = scheme[i];
    e[i].ObjectScriptName = objects[i];
  }
}

// Reads column by column like LoadChallengeTable, with the same dependence on the order of the
// lines, and also empties the entries first.
void CommonGameData::LoadTutorialTable() {
  int32_t mines[kNumTutorials] = {}, barrels[kNumTutorials] = {};
  XString theme[kNumTutorials], objects[kNumTutorials];
  for (TutorialEntry& e : m_TutorialInfo.entries) e = TutorialEntry();
  ParserMan* parser = ParserMan::GetInstance();
  if (!parser) return;
  parser->AddInt("NumMines", mines, kNumTutorials);
  parser->AddInt("NumBarrels", barrels, kNumTutorials);
  parser->AddString("Theme", theme, kNumTutorials);
  parser->AddString("ObjectScriptName", objects, kNumTutorials);
  parser->ParseFile(ParserMan::FindFileIndex("Tutorials.txt"));
  for (uint32_t i = 0; i < kNumTutorials; ++i) {
    m_TutorialInfo.entries[i].NumMines = mines[i];
    m_TutorialInfo.entries[i].NumBarrels = barrels[i];
    m_TutorialInfo.entries[i].Theme = theme[i];
    m_TutorialInfo.entries[i].ObjectScriptName = objects[i];
  }
}

// ---- Lock flags, deck, colours ----------------------------------------------------------------

bool CommonGameData::IsLockFlagSet(uint32_t n) const {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || n >= kNumLockFlags) return false;
  // Flag 70 is bit 6 of the third word: 70 / 32 = 2 and 70 % 32 = 6. Three words hold 96 flags, so
  // kNumLockFlags must not exceed that.
  const uint32_t words[3] = {save->GetnLockFlags1(), save->GetnLockFlags2(), save->GetnLockFlags3()};
  return ((words[n / 32] >> (n % 32)) & 1u) != 0;
}

bool CommonGameData::SetLockFlag(uint32_t n) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || n >= kNumLockFlags) return false;
  // Read before the change, so the caller can tell a first unlock from a repeated one. False is
  // also the answer without a save or for a number out of range.
  const bool was = IsLockFlagSet(n);
  const uint32_t bit = 1u << (n % 32);
  switch (n / 32) {
    case 0: save->SetnLockFlags1(save->GetnLockFlags1() | bit); break;
    case 1: save->SetnLockFlags2(save->GetnLockFlags2() | bit); break;
    default: save->SetnLockFlags3(save->GetnLockFlags3() | bit); break;
  }
  return was;
}

bool CommonGameData::ClearLockFlag(uint32_t n) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || n >= kNumLockFlags) return false;
  const bool was = IsLockFlagSet(n);
  // Every bit except the flag's own is set. Flag 33 gives 0xFFFFFFFD, applied to the second word.
  const uint32_t bit = ~(1u << (n % 32));
  switch (n / 32) {
    case 0: save->SetnLockFlags1(save->GetnLockFlags1() & bit); break;
    case 1: save->SetnLockFlags2(save->GetnLockFlags2() & bit); break;
    default: save->SetnLockFlags3(save->GetnLockFlags3() & bit); break;
  }
  return was;
}

uint32_t CommonGameData::AddCardToDeck(uint32_t card) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || card >= kNumDeckCards) return 0;
  // A deck with fewer entries is grown first; only the added counts are set to 0, so the cards
  // already held stay.
  if (save->m_PlayersDeck.GetCount() < kNumDeckCards) {
    const uint32_t had = save->m_PlayersDeck.GetCount();
    uint16_t* grown = save->m_PlayersDeck.Edit(kNumDeckCards);
    for (uint32_t i = had; i < kNumDeckCards; ++i) grown[i] = 0;
  }
  // Asks for the current length rather than kNumDeckCards, so a longer deck is not cut short.
  uint16_t* deck = save->m_PlayersDeck.Edit(save->m_PlayersDeck.GetCount());
  // A count at its limit stays there instead of wrapping to zero.
  if (deck[card] < kMaxDeckCount) ++deck[card];
  return deck[card];
}

int32_t CommonGameData::DrawAbsentCard(uint32_t rarity) {
  SaveGameData* save = m_SaveGameData.Get();
  const uint32_t held = save ? save->m_PlayersDeck.GetCount() : 0;
  // Cards 0 and 39 are never drawn. A card beyond the end of a short deck counts as absent.
  auto eligible = [&](uint32_t card) {
    return card != 0 && card != 39 && GetCardRarity(card) == rarity &&
           (card >= held || save->m_PlayersDeck[card] == 0);
  };
  // The draw repeats until it finds a card; when no card can qualify it would never end.
  bool any = false;
  for (uint32_t card = 0; card < kNumDeckCards && !any; ++card) any = eligible(card);
  if (!any) return -1;
  // Ends because a qualifying card is known to exist and the deck does not change meanwhile. The
  // fewer cards qualify, the more draws it may take.
  for (;;) {
    const uint32_t card = ZelLocalRand() % kNumDeckCards;  // presentation only
    if (eligible(card)) return static_cast<int32_t>(card);
  }
}

CommonGameData::Colour CommonGameData::GetTeamColour(uint32_t team) const {
  GameData* game = m_GameData.Get();
  if (!game) return Colour{0, 0, 0, 0};
  // The mapper is optional; without one the team number is the slot. A slot beyond the teams gives
  // the all-zero colour.
  const uint32_t slot = s_TeamSlotMapper ? s_TeamSlotMapper(team) : team;
  if (slot >= game->m_Team.GetCount()) return Colour{0, 0, 0, 0};
  TeamData* t = DataElement<TeamData>(game->m_Team, slot);
  const uint32_t group = t ? t->GetAlliedGroup() : 0;
  // Groups come from team files and remote records: only 1 to 4 select a table entry.
  if (group >= 1 && group <= 4) return kTeamColours[group - 1];
  // Used for group 0, a group out of range or an empty slot. Slot 5 without a group gets entry 1,
  // while group 3 gets entry 2 in any slot.
  return kTeamColours[slot % 4];
}

const CommonGameData::Colour* CommonGameData::GetTeamColourTable() { return kTeamColours; }

// Groups 0 to 3 give 20 to 23; from 4 up the result is 20, as for group 0.
uint32_t CommonGameData::GetAllianceColourSet(uint32_t group) { return group < 4 ? 20 + group : 20; }

int32_t CommonGameData::GetSchemeGameType() const {
  GameData* game = m_GameData.Get();
  SchemeData* scheme = game ? game->GetScheme() : nullptr;
  return scheme ? static_cast<int32_t>(scheme->GetGameType()) : -1;
}

// ---- Device, input and display ----------------------------------------------------------------

uint32_t CommonGameData::GetDeviceType() { return static_cast<uint32_t>(::GetDeviceType()); }

bool CommonGameData::UseLargeScreenBundles() { return UseLargeScreenBundlesFor(GetDeviceType(), GetTotalMemory()); }

bool CommonGameData::IsFourthGenDevice() {
  const uint32_t type = GetDeviceType();
  const bool is4g = type >= 7 && type <= 10;
  ZelLogDebugLine("%s", is4g ? " IS 4G" : " IS NOT 4G");
  return is4g;
}

void CommonGameData::SetInputMethod(uint32_t pad, uint32_t method) {
  if (pad >= 4 || method >= 8) return;
  // The method is remembered for this run even when there is no store to write it to. A pad from 4
  // up or a method from 8 up is ignored altogether.
  s_InputMethods[pad] = method;
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    char key[32];
    std::snprintf(key, sizeof key, "eInputMethod%u", pad);
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key, method, false);
  }
}

void CommonGameData::StartExternalPads() { ExternalPads::GetInstance(); }

void CommonGameData::ClearGameOptionFlag() {
  // This is bit 10 of the cheat mask. The mask is written directly and not through SetCheatMask,
  // so the bit can be cleared during an online match while other cheat bits remain set.
  constexpr uint32_t kOptionFlag = 0x400;
  if (GameData* game = m_GameData.Get())
    game->SetCheatMask(static_cast<CheatEnum>(static_cast<uint32_t>(game->GetCheatMask()) & ~kOptionFlag));
}

void CommonGameData::SetDemoMode(bool on) {
  if (on && s_DemoClock) {
    // The clock fills in the current time and returns where the start time is kept, or null. The
    // start is put 30000 units ahead of now; switching the mode off leaves it alone.
    uint32_t now = 0;
    if (uint32_t* start = s_DemoClock(&now)) *start = now + 30000;
  }
  m_DemoMode = on;
}

// ---- Audio, rank, stored set-up ---------------------------------------------------------------

void CommonGameData::ApplyAudioVolumes() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  // The applied volumes are recorded even when no audio callback is set. Without a save both the
  // record and the audio stay as they were.
  m_AppliedMusic = save->GetMusicVolume();
  m_AppliedSfx = save->GetSfxVolume();
  if (s_AudioVolumes) s_AudioVolumes(m_AppliedMusic, m_AppliedSfx);
}

// The type is 2 for a network game, 1 for a turn game in which no team has a control other than 0,
// and 0 for the rest. Controls 0, 0 give 1, and controls 0, 1 give 0.
void CommonGameData::DetermineRankType() {
  if (IsNetworkGameRunning()) {
    m_RankType = 2;
    return;
  }
  GameData* game = m_GameData.Get();
  m_RankType = 0;
  if (game && game->GetLogicType() == kLogicTypeTurn) {
    bool anyComputer = false;
    for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i)
      if (TeamData* t = DataElement<TeamData>(game->m_Team, i)) anyComputer |= t->GetControl() != 0;
    m_RankType = anyComputer ? 0 : 1;
  }
}

namespace {

// The stored set-up's file: in the save folder, or in the running asynchronous match's folder.
// That folder is named after the match the server gave, so it must stay below the save folder;
// false when it would not.
bool GameDataFilePath(XString& path) {
  const XString folder = SaveData::GetGameFolder();
  if (SaveData::PathInSaveFolder(folder.c_str(), kGameDataFileName, path)) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "CommonGameData: refused match folder \"%s\"\n", folder.c_str());
  return false;
}

}  // namespace

// The current set-up is replaced only after the file was read and its root proved to be a
// GameData, so every failure leaves it untouched.
bool CommonGameData::LoadGameDataFile() {
  XString path;
  if (!GameDataFilePath(path)) return false;
  IXSerializable* root = nullptr;
  if (ZelLoadObjectFile(path.c_str(), &root, GameData::StaticClass()) < 0 || !root) return false;
  GameData* game = DataCast<GameData>(static_cast<XContainer*>(root));
  if (!game) {
    root->Release();
    return false;
  }
  // The member takes its reference before the loader's reference is released; in the other order
  // the object could be destroyed in between.
  m_GameData = game;
  root->Release();
  return true;
}

bool CommonGameData::SaveGameDataFile() {
  XString path;
  if (!m_GameData || !GameDataFilePath(path)) return false;
  XFile file;
  if (file.Open(path.c_str(), kXStorageWrite | kXStorageCreate) < 0) return false;
  ZelPtr<XBinaryObjectOut> out(new (ZelAlloc(sizeof(XBinaryObjectOut))) XBinaryObjectOut());
  out->SetStream(file.GetStream());
  const ZelResult r = out->WriteObject(m_GameData.Get(), nullptr, false);
  // Detached before the file closes, so the writer, which lives until the end of the method, holds
  // no stream of a closed file.
  out->SetStream(nullptr);
  file.Close();
  // The result is judged only after the clean-up, so the file is closed when writing failed as
  // well.
  return r >= 0;
}
