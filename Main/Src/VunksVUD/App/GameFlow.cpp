#include "VunksVUD/App/GameFlow.h"

#include <algorithm>
#include <cstdint>

#include "Landscape/RandomLandscape.h"
#include "Landscape/ThemeMan.h"
#include "Landscape/iPhoneLandscape.h"

#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/App/RenderTargetHolder.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenDarken.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XCtr/XKeptArchiveArrays.h"
#include "XS/XCamera.h"
#include "XSPx/ParticleService.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(GameFlow, "GameFlow", CLSID_GameFlow, &g_VunksVUDUnit, 0);
XEntityClass GameFlow::s_Class(&s_GameFlow_Record, BaseManager::StaticClass(), &ZelFactory<GameFlow>);

namespace {
GameFlow* g_GameFlow = nullptr;
GameFlow::NetworkCleanUp g_NetworkCleanUp;

CommonGameData* GetCommonGameData() {
  StartUp* s = StartUp::GetInstance();
  return s ? &s->GetCommonGameData() : nullptr;
}

bool LargeScreen() { return CommonGameData::UseLargeScreenBundles(); }

// The logic tick's length, by which the wait before a game is counted in ticks.
constexpr uint32_t kTickMs = 20;
// The least of a bundle that one wait tick reads.
constexpr uint64_t kMinBundlePart = 256u * 1024u;

IXAudioMan* Audio() {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  return app ? app->GetAudioManager() : nullptr;
}

// The application's time scale and the audio's global pitch together.
void SetPlaybackSpeed(float speed) { ReplayMan::SetPlaybackSpeed(speed, speed); }

IXRenderManager* Renderer() {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  return app ? app->GetRenderManager() : nullptr;
}

void SetLoadHold(bool hold) {
  if (LoadMan* load = LoadMan::GetInstance()) load->SetHold(hold);
}

void ShowLoading(uint32_t kind) {
  if (LoadMan* load = LoadMan::GetInstance()) load->Show(kind);
}

void HideLoading() {
  if (LoadMan* load = LoadMan::GetInstance()) load->Hide();
}

void UnloadUnusedSoundBanks() {
  if (SoundBankMan* banks = SoundBankMan::GetInstance()) banks->UnloadUnusedBanks();
}

void SetLafMode(bool on) {
  if (IXStorage* storage = GetDefaultStorage()) storage->EnableLafMode(on);
}
}  // namespace

GameFlow::GameFlow() {
  g_GameFlow = this;
  CommonGameData::SetDemoClock(&GameFlow::DemoClock);
  // The game's and the front end's bundles are unloaded and loaded again at every change
  // between them: their large arrays (the pictures) are kept and shared by the next load.
  XKeptArchiveArrays::SetEnabled(true);
}

GameFlow::~GameFlow() {
  if (g_GameFlow == this) {
    g_GameFlow = nullptr;
    CommonGameData::SetDemoClock(nullptr);
    XKeptArchiveArrays::SetEnabled(false);
  }
}

uint32_t* GameFlow::DemoClock(uint32_t* now) {
  if (!g_GameFlow) return nullptr;
  if (now) *now = g_GameFlow->m_Now;
  return &g_GameFlow->m_WaitUntil;
}

GameFlow* GameFlow::GetInstance() { return g_GameFlow; }

void GameFlow::SetNetworkCleanUp(const NetworkCleanUp& hooks) { g_NetworkCleanUp = hooks; }

void GameFlow::StateLog() {
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "GameFlow: state %u, request %u\n", m_State, m_Request);
}

// ---- Bundles ------------------------------------------------------------------------------

void GameFlow::LoadBundle(const char* name, uint32_t bit) {
  if (!(m_LoadedBundles & bit)) GrmLoadBundle(name);
  m_LoadedBundles |= bit;
}

void GameFlow::UnloadBundle(const char* name, uint32_t bit) {
  if (m_LoadedBundles & bit) GrmUnloadBundle(name);
  m_LoadedBundles &= ~bit;
}

void GameFlow::LoadFEBackgroundBundle() { LoadBundle("bundles:/FEBackground.bdl", kBundleFEBackground); }
void GameFlow::UnloadFEBackgroundBundle() { UnloadBundle("bundles:/FEBackground.bdl", kBundleFEBackground); }

// ---- Children -----------------------------------------------------------------------------

TaskObject* GameFlow::CreateChild(const _ZELGUID& clsid, const char* name) {
  return TaskMan::CreateChildTask(this, clsid, name, "GameFlow");
}

void GameFlow::CreateChildUnlessAlive(const _ZELGUID& clsid, const char* name) {
  ZelClass* cls = Zelmo::GetInstance()->FindClass(clsid);
  if (cls && cls->GetInstanceCount() > 0) return;
  CreateChild(clsid, name);
}

// ---- Task operations ----------------------------------------------------------------------

void GameFlow::Initialize() {
  m_PauseCount = 0;
  m_State = kStateConstructed;
  m_Request = kRequestNone;
  m_QuitHold = 0;
  m_OverlayCount = 0;
  m_DemoGamesPlayed = 0;
  m_FrontEnd = nullptr;
  m_ExtraTask = nullptr;
  m_GameLogic = nullptr;
  m_ExitTicks = 0;
  m_CleanUpRequested = false;
  if (SoundBankMan* banks = SoundBankMan::GetInstance()) m_MiscBankSlot = banks->LoadBank("Misc");
  if (IXAudioMan* audio = Audio()) audio->SetMusicTrack("Title");
  m_LoadedBundles = 0;
  m_LoadingBundle = 0;
  m_CurrentLandscapeBundle = -1;
  m_PreviousLandscapeBundle = -1;
  if (ParserMan* parser = ParserMan::GetInstance()) parser->LoadConcatenatedFiles();
  if (ThemeMan* themes = ThemeMan::GetInstance()) themes->LoadThemes();
  if (CommonGameData* data = GetCommonGameData()) data->Initialize();
  StateLog();
  m_State = kStateBooting;
  // The next frame records that the reset prompt has been shown and saves the settings.
  RaiseGameFlowStarted();
  RenderTargetHolder::OnGameFlowStart();
  m_DemoGamesAllowed = 0;
}

void GameFlow::CleanUp() {
  // A bundle half loaded is dropped; it was never listed.
  if (m_LoadingBundle != 0) GrmCancelBundleLoad();
  m_LoadingBundle = 0;
  // The overlay's mesh goes before the bundles it comes from.
  ScreenDarken::DestroyInstance();
  if (TextMan* text = TextMan::GetInstance()) text->UnloadLanguage();
  // In the order the boot loaded them.
  if (LargeScreen())
    UnloadBundle("bundles:/IPadSuper.bdl", kBundleIPadSuper);
  else
    UnloadBundle("bundles:/NormalSuper.bdl", kBundleNormalSuper);
  UnloadBundle("bundles:/SuperBundle.bdl", kBundleSuper);
  UnloadBundle("bundles:/DorivazSuper.bdl", kBundleDorivazSuper);
  // Clearing the list unloads every theme bundle; no index of it stays valid.
  if (ThemeMan* themes = ThemeMan::GetInstance()) themes->Clear();
  m_CurrentLandscapeBundle = -1;
  m_PreviousLandscapeBundle = -1;
}

uint32_t GameFlow::LogicUpdate(uint32_t timeMs) {
  m_Now = timeMs;
  if (ConsumePauseMenuRequest()) OpenPauseMenuAfterFocusLoss();
  // The back key's request, raised by the key handling on the main thread.
  OSXKeyboard::RunBackAction();
  // A push the game server received this frame lights the hub's notice.
  LocalNotifications::NoteReceivedPush();
  // The advert client's socket, time-outs and image download move on once per update.
  JovAdServerClient::GetInstance()->Update();
  // The asynchronous match's requests move on once a tick, in the front end and in the game.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->Update();
  switch (m_State) {
    case kStateBooting:
      Boot();
      break;
    case kStateWaitFrontEnd: {
      StartUp* startUp = StartUp::GetInstance();
      if (m_Now >= m_WaitUntil && (!startUp || startUp->IsLegalTextDone())) {
        if (startUp) startUp->Finish();
        SetQuitHold(false);
        BuildFrontEnd();
      } else {
        // As before a game: the wait's ticks load the front end's bundles in parts.
        LoadNextFrontEndBundle(false);
      }
      break;
    }
    case kStateFrontEnd:
      FrontendUpdate();
      break;
    case kStateWaitGame:
      if (m_Now >= m_WaitUntil) {
        SetQuitHold(false);
        BuildGame();
      } else {
        // The wait's ticks load the game's bundles, in parts spread over them, so that the
        // tick that builds the game does not load them all as well.
        LoadNextGameBundle(false);
      }
      break;
    case kStateInGame:
      if (ScreenDarken* darken = ScreenDarken::Find()) darken->Update();
      break;
    case kStateExiting:
      Exit();
      break;
    default:
      break;
  }
  if (m_Request != kRequestNone) HandleTransition();
  return 20;
}

void GameFlow::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  if (m_FrontEnd) m_FrontEnd->InputUpdate(timeMs, flags, player);
  // An overlay blocks the game's input, except for a local network player without flag 2.
  if (m_OverlayCount != 0) {
    NetworkMan* net = NetworkMan::GetInstance();
    const tNetPlayer* local = net ? net->GetLocalPlayer() : nullptr;
    if (!local || local->IsFlagSet(2)) flags |= 2;
  }
  if (m_GameLogic) m_GameLogic->InputUpdate(timeMs, flags, player);
  if (m_ExtraTask) m_ExtraTask->InputUpdate(timeMs, flags, player);
}

// ---- States -------------------------------------------------------------------------------

void GameFlow::Boot() {
  SetLafMode(true);
  SetLoadHold(true);
  if (LargeScreen())
    LoadBundle("bundles:/IPadSuper.bdl", kBundleIPadSuper);
  else
    LoadBundle("bundles:/NormalSuper.bdl", kBundleNormalSuper);
  LoadBundle("bundles:/SuperBundle.bdl", kBundleSuper);
  LoadBundle("bundles:/DorivazSuper.bdl", kBundleDorivazSuper);
  LoadBundle("bundles:/GameBundle.bdl", kBundleGame);
  LoadBundle("bundles:/DorivazGame.bdl", kBundleDorivazGame);
  LoadBundle("bundles:/SwapAtChristmas.bdl", kBundleSwapAtChristmas);
  // The bundles have set the glyph pages up; the first text drawn on them also draws every
  // glyph a text is likely to need (some 190 of them, about 20 ms). An empty text does it here,
  // at start-up, rather than in the update of whatever first shows a text, which can be a
  // match's set-up.
  {
    const uint16_t noCodes[] = {0};
    XFontManager::GetInstance()->AddText(noCodes);
  }
  // Likewise the land's tile buffer is made here rather than by the first match's set-up.
  iPhoneLandscape::PrepareTileBuffer();
  CommonGameData* data = GetCommonGameData();
  if (!data || data->GetFrontendOption() != 0) {
    StateLog();
    m_State = kStateWaitFrontEnd;
  } else {
    StateLog();
    m_State = kStateWaitGame;
    data->CopyReturnScreenToFeedback();
  }
  m_WaitUntil = m_Now + kStateWaitMs;
  SetLoadHold(false);
  HideLoading();
  SetLafMode(false);
  if (IXStorage* storage = GetDefaultStorage()) storage->SetLafStream(nullptr);
}

void GameFlow::BuildFrontEnd() {
  OSXMouse::GetInstance()->ShowCursor();
  // The power-up's cooldown is fetched once per run, however often the front end is built.
  GoldenDonkeyTimer::GetInstance()->StartLookup();
  // Those the wait before did not load.
  while (LoadNextFrontEndBundle(true)) {
  }
  EnterIdlePhase();
  if (IXRenderManager* rm = Renderer()) rm->SetSwapBuffers(false);
  SetLafMode(true);
  StateLog();
  m_State = kStateFrontEnd;
  CreateChild(CLSID_PlayerMan, "PlayerMan");
  CreateChild(CLSID_FrontendBackground, "FrontendBackground");
  CreateChild(CLSID_FrontEndParserMan, "FrontEndParserMan");
  CreateChild(CLSID_CardPackParserMan, "CardPackParserMan");
  CreateChildUnlessAlive(CLSID_AchievementsMan, "AchievementsMan");
  SetLafMode(false);
  // In automatic mode the save files are synchronised with the cloud, unless the front end
  // only passes on to the next challenge.
  CloudFileMan* cloud = CloudFileMan::GetInstance();
  const CommonGameData* setUp = GetCommonGameData();
  if (cloud && cloud->GetSyncMode() == 0 &&
      (!setUp || setUp->GetFeedbackReturnScreen() != CloudFileMan::kReturnScreenNextChallenge))
    cloud->Sync(nullptr, false);
  m_FrontEnd = CreateChild(CLSID_FrontendMan, "FrontendMan");
  if (FrontendMan* frontEnd = FrontendMan::GetInstance()) {
    frontEnd->ClearBackStack();
    frontEnd->OpenFrontEndScreens();
  }
  // No asynchronous match is being played in the front end; its list of games is refreshed.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) {
    helper->SetInAsyncMatch(false);
    helper->UpdateGames(true);
  }
  if (IXAudioMan* audio = Audio()) {
    // The player's music and effects options, before the front end's music starts.
    if (CommonGameData* data = GetCommonGameData()) {
      if (const SaveGameData* save = data->ReadSaveGameData()) {
        audio->SetOpenALSoundPlayerMusicFlag(save->GetbMusic());
        audio->SetOpenALSoundPlayerSfxEnabled(save->GetbSFX());
      }
    }
    audio->SetMusicTrack("frontend");
    audio->PlayMusic(true);
  }
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) FrontendMan::SetFrontEndCamera(app->GetCamera());
  if (IXRenderManager* rm = Renderer()) rm->SetSwapBuffers(true);
  LeaveIdlePhase();
  // The soak test keeps counting its games across the front ends it passes.
  CommonGameData* common = GetCommonGameData();
  if (!common || !common->IsCheatEnabled(kSoakCheatBit)) m_DemoGamesPlayed = 0;
  if (common) common->SetDemoGameRunning(false);
  m_WaitUntil = m_Now + kDemoWaitMs;
  ZelLogText(kZelLogUnit, kZelLogInfo, "GameFlow: the front end is up\n");
}

void GameFlow::FrontendUpdate() {
  CommonGameData* common = GetCommonGameData();
  if (!common) return;
  if (common->IsCheatEnabled(kSoakCheatBit) && !InNetworkGame()) {
    // The soak test plays the campaign's missions back to back, from the first again after
    // the last; never in a network game.
    ZelPtr<TeamData> team(common->MakeTeam(0, 0));
    if (m_DemoGamesPlayed >= kSoakMissions) m_DemoGamesPlayed = 0;
    // The set-up starts a fresh game set-up, whose cheats are off: the soak test's own cheat
    // goes with it, or the test would end after its first game.
    const GameData* before = common->GetGameData();
    const uint32_t cheats = before ? static_cast<uint32_t>(before->GetCheatMask()) : 0;
    common->SetupCampaignGame(team.Get(), m_DemoGamesPlayed, false);
    common->SetCheatMask(cheats);
    ++m_DemoGamesPlayed;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "m_NumDemoGamesPlayed %d\n", static_cast<int>(m_DemoGamesPlayed));
    if (m_Request != kRequestQuit) RequestTransition(kRequestGame);
    return;
  }
  // A demo game: computer teams only, after the front end has stood idle for the wait.
  if (!common->GetDemoMode() || !m_DemoGamesAllowed || m_Now < m_WaitUntil || m_DemoGamesPlayed > kMaxDemoGames)
    return;
  const uint32_t teams = 2 + ZelRandRange(3, "GameFlow::FrontendUpdate -- NumTeams");
  common->LoadGameOptions();
  common->SetupTeams(0, teams, static_cast<uint32_t>(-1));
  // No player is there to shape the land on the landscape screen: it is built as it comes.
  if (GameData* game = common->GetGameData())
    if (LandRefData* land = game->GetLandRef()) land->SetLandscapeType(kLandRefType_QuickRand);
  common->SetDemoGameRunning(true);
  common->SetUIReturnScreen(1);
  if (m_Request != kRequestQuit) RequestTransition(kRequestGame);
}

bool GameFlow::LoadNextBundle(const BundleName* bundles, size_t count, bool whole) {
  for (size_t i = 0; i < count; ++i) {
    const BundleName& b = bundles[i];
    if (m_LoadedBundles & b.bit) continue;
    if (m_LoadingBundle != b.bit) {
      // A bundle that cannot be read counts as loaded, as with LoadBundle.
      if (GrmBeginBundleLoad(b.name) < 0) {
        m_LoadedBundles |= b.bit;
        return true;
      }
      m_LoadingBundle = b.bit;
    }
    uint64_t part = UINT64_MAX;
    if (!whole) {
      // This bundle's share of the wait's ticks left (this one counted), leaving one tick to
      // each bundle after it.
      uint32_t later = 0;
      for (size_t k = i + 1; k < count; ++k)
        if (!(m_LoadedBundles & bundles[k].bit)) ++later;
      const uint32_t ticks = m_WaitUntil > m_Now ? (m_WaitUntil - m_Now + kTickMs - 1) / kTickMs : 1;
      const uint32_t share = ticks > later + 1 ? ticks - later : 1;
      part = std::max<uint64_t>(kMinBundlePart, (GrmGetBundleLoadRemaining() + share - 1) / share);
    }
    bool done = false;
    GrmStepBundleLoad(part, &done);
    if (done) {
      m_LoadedBundles |= b.bit;
      m_LoadingBundle = 0;
    }
    return true;
  }
  return false;
}

bool GameFlow::LoadNextGameBundle(bool whole) {
  const BundleName bundles[] = {
      LargeScreen() ? BundleName{"bundles:/IPadGame.bdl", kBundleIPadGame}
                    : BundleName{"bundles:/NormalGame.bdl", kBundleNormalGame},
      {"bundles:/GameBundle.bdl", kBundleGame},
      {"bundles:/DorivazGame.bdl", kBundleDorivazGame},
      {"bundles:/SwapAtChristmas.bdl", kBundleSwapAtChristmas},
  };
  return LoadNextBundle(bundles, sizeof bundles / sizeof bundles[0], whole);
}

bool GameFlow::LoadNextFrontEndBundle(bool whole) {
  const BundleName bundles[] = {
      LargeScreen() ? BundleName{"bundles:/IPadFrontend.bdl", kBundleIPadFrontend}
                    : BundleName{"bundles:/NormalFrontend.bdl", kBundleNormalFrontend},
      {"bundles:/DorivazFE.bdl", kBundleDorivazFE},
      {"bundles:/FrontEndBundle.bdl", kBundleFrontEnd},
  };
  return LoadNextBundle(bundles, sizeof bundles / sizeof bundles[0], whole);
}

void GameFlow::BuildGame() {
  CommonGameData* common = GetCommonGameData();
  // Raised while the game's task tree is being built.
  if (common) common->SetGameBuildPending(true);
  // Those the wait before did not load.
  while (LoadNextGameBundle(true)) {
  }
  // The girder and boomerang shapes that the match draws into its land (loaded once).
  if (common) {
    common->LoadGirderShapes();
    common->LoadBoomerangShapes();
  }
  Analytics::GetInstance()->LogEvent("Controls", true);
  StateLog();
  m_State = kStateInGame;
  EntityIdTable::Reset();
  EnterIdlePhase();
  CreateChild(CLSID_ReplayMan, "ReplayMan");
  // A resumed local game keeps its seed file; every other game starts without one.
  const bool resumingLocally = common && common->GetLoadReplayOption() == 1 && !InNetworkGame() &&
                               !IsAsyncMatchRunning();
  if (!resumingLocally) SaveData::DeleteSeedFile(SaveData::GetGameFolder().c_str());
  CreateChild(CLSID_PlayerMan, "PlayerMan");
  if (common) common->AssignPlayersToTeams();
  m_FrontEnd = CreateChild(CLSID_FrontendMan, "FrontendMan");
  // The back key in the match: pushed before any screen is on the stack, so that showing
  // screens never prunes it.
  if (FrontendMan* frontEnd = FrontendMan::GetInstance())
    m_BackHandler = frontEnd->PushBackHandler(GenericCallback::ZeroParam<GameFlow>::Make(&GameFlow::OnBackButton, this));
  m_GameLogic = CreateChild(CLSID_GameLogic, "GameLogic");
  CopyMatchTeamExtras();
  CreateChild(CLSID_ScreenGloomMan, "ScreenGloomMan");
  CreateChildUnlessAlive(CLSID_AchievementsMan, "AchievementsMan");
  LeaveIdlePhase();
  m_Now = 0;
  if (TaskMan* man = TaskMan::GetInstance()) man->SetGameTime(0);
  if (GameData* game = common ? common->GetGameData() : nullptr)
    ZelRandSeed(game->GetRandomSeed());
  else
    ZelLogText(kZelLogUnit, kZelLogWarning, "GameFlow: no game set up: the generator keeps its state\n");
  if (common) {
    common->DetermineRankType();
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n***** RANK TYPE: %u *****\n\n", common->GetRankType());
    common->SetGameBuildPending(false);
  }
  ScreenDarken::Get()->Create();
  ZelLogText(kZelLogUnit, kZelLogInfo, "GameFlow: the game is up\n");
}

void GameFlow::CopyMatchTeamExtras() {
  GameLogic* logic = GameLogic::GetInstance();
  CommonGameData* common = GetCommonGameData();
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  GameData* game = common ? common->GetGameData() : nullptr;
  if (!logic || !game || !helper || !helper->IsInAsyncMatch()) return;
  // The signed-in player's teams take the rows from 0 on, the others the rows from 4 on.
  uint32_t local = 0, remote = 4;
  for (uint32_t i = 0; i < game->m_Team.GetCount() && i < GameLogic::kTeams; ++i) {
    const uint32_t row = helper->IsTeamLocal(i) ? local++ : remote++;
    const int32_t* values = common->GetMatchTeamExtras(row);
    GameLogic::TeamRecord& record = logic->EditTeamRecord(i);
    for (uint32_t k = 0; k < GameLogic::kMatchCounters; ++k)
      record.counters[k] = values ? static_cast<uint32_t>(values[k]) : 0;
  }
}

namespace {
// The fades around tearing a half of the game down: out before, in after, at the flow's pace.
void StartTransitionFade(int32_t kind) {
  if (FadeMan* fade = FadeMan::GetInstance()) fade->StartFade(kind, 1, false, 1.2f);
}
}  // namespace

void GameFlow::HandleTransition() {
  if (m_Request == kRequestFrontEnd && m_State == kStateInGame) {
    ParticleService::StopAllAndUpdate(0);
    HideLoading();
    StartTransitionFade(FadeMan::kFadeOut);
    TearDownGame();
    if (LargeScreen())
      UnloadBundle("bundles:/IPadGame.bdl", kBundleIPadGame);
    else
      UnloadBundle("bundles:/NormalGame.bdl", kBundleNormalGame);
    StateLog();
    m_State = kStateWaitFrontEnd;
    m_WaitUntil = m_Now + kStateWaitMs;
    if (CommonGameData* data = GetCommonGameData()) data->SetActivePad(0);
    m_Request = kRequestNone;
    RenderTargetHolder::OnLeaveGame();
    StartTransitionFade(FadeMan::kFadeIn);
  } else if (m_Request == kRequestGame && m_State == kStateFrontEnd) {
    ParticleService::StopAllAndUpdate(0);
    ShowLoading(1);
    StartTransitionFade(FadeMan::kFadeOut);
    TearDownFrontEnd();
    UnloadBundle("bundles:/DorivazFE.bdl", kBundleDorivazFE);
    UnloadBundle("bundles:/FrontEndBundle.bdl", kBundleFrontEnd);
    if (LargeScreen())
      UnloadBundle("bundles:/IPadFrontend.bdl", kBundleIPadFrontend);
    else
      UnloadBundle("bundles:/NormalFrontend.bdl", kBundleNormalFrontend);
    StateLog();
    m_State = kStateWaitGame;
    if (CommonGameData* data = GetCommonGameData()) data->CopyReturnScreenToFeedback();
    m_WaitUntil = m_Now + kStateWaitMs;
    HideLoading();
    m_Request = kRequestNone;
    RenderTargetHolder::OnEnterGame();
    StartTransitionFade(FadeMan::kFadeIn);
  } else if (m_Request == kRequestQuit) {
    if (ParticleService* particles = ParticleService::GetInstance()) particles->StopAllEmitters();
    StateLog();
    m_State = kStateExiting;
  } else {
    // Not in a state where it can be carried out: it waits for the next tick.
    StateLog();
  }
  SetPlaybackSpeed(1.0f);
}

// The program lost the focus: the in-game pause menu over a match in play, unless the
// match is over or asynchronous, an overlay (the pause screen, the golden donkey's) is open or
// a prompt or an overlay holds the open-prompt count.
void GameFlow::OpenPauseMenuAfterFocusLoss() {
  if (m_State != kStateInGame || m_OverlayCount > 0) return;
  const BaseTurnLogic* turnLogic = BaseTurnLogic::GetInstance();
  if (!turnLogic) return;
  const uint32_t state = turnLogic->GetMainState();
  if (state == BaseTurnLogic::kStateRoundOver || state == BaseTurnLogic::kStateMatchOver) return;
  if (IsAsyncMatchRunning()) return;
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd || frontEnd->IsOverlayOpen()) return;
  frontEnd->OpenPauseScreen();
}

// The pause key in a game: outside asynchronous matches, while a replay is shown it asks to
// skip the replay, as one touch on the screen does; otherwise it opens the pause screen.
void GameFlow::OnBackButton() {
  if (m_State != kStateInGame) return;
  if (!IsAsyncMatchRunning()) {
    const ReplayMan* replay = ReplayMan::GetInstance();
    if (replay && replay->IsShowingReplay()) {
      RequestReplaySkip();
      return;
    }
  }
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (frontEnd && !frontEnd->IsOverlayOpen()) frontEnd->OpenPauseScreen();
}

void GameFlow::RequestReplaySkip() {
  for (uint32_t i = 0; i < PlatformTouchList::kTouches; ++i) PlatformTouchList::GetTouch(i).active = i == 0 ? 1 : 0;
}

void GameFlow::TearDownGame() {
  EnterIdlePhase();
  ParticleService::StopAllAndUpdate(0);
  if (IXAudioMan* audio = Audio()) audio->SetEnvType(0);
  if (FrontendMan* frontEnd = FrontendMan::GetInstance(); frontEnd && m_BackHandler >= 0)
    frontEnd->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  m_BackHandler = -1;
  // The subtree about to be killed holds the half's tasks: no pointer to them is left while
  // their clean-ups run (and may pause or resume the game).
  m_FrontEnd = nullptr;
  m_GameLogic = nullptr;
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
  // A pause screen gone to the how-to-play screen keeps its pause for its return, which the
  // tear-down has taken away: the pause goes too.
  PauseScreen::ReleaseHeldPause();
  UnloadUnusedSoundBanks();
  LeaveIdlePhase();
}

void GameFlow::TearDownFrontEnd() {
  if (IXAudioMan* audio = Audio()) audio->StopMusic();
  m_FrontEnd = nullptr;
  m_GameLogic = nullptr;
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
  UnloadUnusedSoundBanks();
}

bool GameFlow::LeaveNetworkGame() {
  const bool hooks = g_NetworkCleanUp.update && g_NetworkCleanUp.isDone;
  NetworkMan* net = hooks ? nullptr : NetworkMan::GetInstance();
  if (!hooks && !net) return true;  // no network code: nothing to leave
  auto done = [&] { return hooks ? g_NetworkCleanUp.isDone() : net->IsFlagSet(NetworkMan::kFlagIdle); };
  if (!m_CleanUpRequested) {
    m_CleanUpRequested = true;
    if (!hooks)
      net->RequestCleanUp();
    else if (g_NetworkCleanUp.request && !done())
      g_NetworkCleanUp.request();
  }
  if (done()) return true;
  if (m_ExitTicks >= kNetworkCleanUpTicks) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "GameFlow: the network clean-up timed out; quitting anyway\n");
    return true;
  }
  ++m_ExitTicks;
  if (hooks)
    g_NetworkCleanUp.update();
  else
    net->LogicUpdate(0);
  return done();
}

void GameFlow::Exit() {
  if (m_QuitHold) return;
  // One clean-up update per tick, so a network that never answers cannot hold the tick; the
  // application quits when it is done or after kNetworkCleanUpTicks.
  if (!LeaveNetworkGame()) return;
  m_FrontEnd = nullptr;
  m_GameLogic = nullptr;
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
  ZelLogText(kZelLogUnit, kZelLogInfo, "GameFlow: quitting\n");
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) app->Quit();
}

// ---- Requests, pause and the quit hold ----------------------------------------------------

void GameFlow::RequestTransition(uint32_t request) {
  if (m_Request == kRequestQuit) return;
  m_Request = request;
  // A return to the front end drops the game's seed file at once, and the screen darkening
  // clears at once.
  if (request == kRequestFrontEnd) {
    if (ScreenDarken* darken = ScreenDarken::Find()) darken->StartFadeOut(true);
    SaveData::SetSeedFallback(0);
    SaveData::DeleteSeedFile(SaveData::GetGameFolder().c_str());
  }
}

void GameFlow::SetQuitHold(bool hold) {
  const uint8_t value = hold ? 1 : 0;
  if (value == m_QuitHold) return;
  if (m_State == kStateExiting) {
    if (!hold) m_QuitHold = 0;
    return;
  }
  if (hold && m_Request == kRequestQuit) return;
  m_QuitHold = value;
}

void GameFlow::PauseGame(bool soft) {
  if (m_PauseCount++ != 0) return;
  if (RandomLandscape* generator = RandomLandscape::GetInstance()) generator->RaisePauseCount();
  if (m_State == kStateInGame) {
    OSXMouse::GetInstance()->ShowCursor();
    // A soft pause stops the game logic's children but the camera, water, background and
    // HUD managers; a full pause stops its whole subtree and the particle effects.
    if (soft) {
      if (GameLogic* logic = GameLogic::GetInstance()) logic->PauseChildren();
    } else {
      if (m_GameLogic) m_GameLogic->SetPaused(true);
      if (ParticleService* particles = ParticleService::GetInstance()) particles->SetPaused(true);
    }
    if (ReplayMan* replay = ReplayMan::GetInstance()) {
      if (replay->IsShowingReplay()) SetPlaybackSpeed(1.0f);
      replay->SetPaused(true);
    }
    if (IXAudioMan* audio = Audio()) audio->SetPauseMenuState(true);
    if (TaskMan* man = TaskMan::GetInstance()) man->Pause();
    // The HUD draws what changed at once: no graphics update of it runs while paused.
    if (HudMan* hud = HudMan::GetInstance()) hud->OnGamePaused(true);
  }
}

void GameFlow::ResumeGame() {
  if (m_PauseCount == 0) return;
  if (--m_PauseCount != 0) return;
  if (RandomLandscape* generator = RandomLandscape::GetInstance()) generator->LowerPauseCount();
  if (m_State == kStateInGame) {
    if (m_GameLogic) m_GameLogic->SetPaused(false);
    // The turn logic keeps the cursor while it wants a pointer (bit 0 of its flags).
    BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
    if (!turn || !(turn->GetFlags() & 1u)) OSXMouse::GetInstance()->HideCursor();
    if (GameLogic* logic = GameLogic::GetInstance()) logic->ResumeChildren();
    if (ReplayMan* replay = ReplayMan::GetInstance()) {
      replay->SetPaused(false);
      if (replay->IsShowingReplay()) ReplayMan::SetPlaybackSpeed(ReplayMan::kReplayTimeScale, ReplayMan::kReplayPitch);
    }
    if (IXAudioMan* audio = Audio()) audio->SetPauseMenuState(false);
    if (TaskMan* man = TaskMan::GetInstance()) man->Resume();
    // Only the full pause of a game raised it.
    if (ParticleService* particles = ParticleService::GetInstance()) particles->SetPaused(false);
  }
}

// ---- Landscape theme bundles --------------------------------------------------------------

// Names may come from other players: they are only ever looked up in the theme list, whose
// records carry their own bundle files.
void GameFlow::SelectLandscapeBundle(const char* themeName) {
  ThemeMan* themes = ThemeMan::GetInstance();
  const int32_t index = themes ? themes->FindThemeIndex(themeName) : -1;
  if (index == m_CurrentLandscapeBundle) return;
  if (m_CurrentLandscapeBundle != -1) {
    if (themes) themes->UnloadThemeBundle(static_cast<uint32_t>(m_CurrentLandscapeBundle));
    m_PreviousLandscapeBundle = m_CurrentLandscapeBundle;
  } else {
    m_PreviousLandscapeBundle = -1;
  }
  m_CurrentLandscapeBundle = index;
  if (index != -1) themes->LoadThemeBundle(static_cast<uint32_t>(index));
}

void GameFlow::UnloadPreviousLandscapeBundle() {
  // The theme list skips a bundle that is no longer loaded.
  ThemeMan* themes = ThemeMan::GetInstance();
  if (themes && m_PreviousLandscapeBundle != -1)
    themes->UnloadThemeBundle(static_cast<uint32_t>(m_PreviousLandscapeBundle));
  m_PreviousLandscapeBundle = -1;
}

void GameFlow::LoadAllLandscapeBundles() {
  ThemeMan* themes = ThemeMan::GetInstance();
  if (!themes) return;
  for (uint32_t i = 0; i < themes->GetNumThemes(); ++i) themes->LoadThemeBundle(i);
}

void GameFlow::UnloadLandscapeBundlesExceptCurrent() {
  ThemeMan* themes = ThemeMan::GetInstance();
  if (!themes) return;
  for (uint32_t i = 0; i < themes->GetNumThemes(); ++i)
    if (static_cast<int32_t>(i) != m_CurrentLandscapeBundle) themes->UnloadThemeBundle(i);
}
