/*
 * Drives one game through a mode machine that LogicUpdate advances, at most one case per update.
 * SetUpWorld creates the world managers and pushes the landscape screen; once that screen is
 * ready, the teams are settled and, for a campaign level, the introduction may follow.
 * CreateGameManagers then adds the match managers and sets the running mode. A restart kills the
 * children and goes back through SetUpWorld, while the team records in m_Teams survive. The set-up
 * itself lives in CommonGameData and can be replaced on the way, so the steps fetch it anew
 * instead of holding on to it.
 */
#include "VunksVUD/App/GameLogic.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XSPx/ParticleService.h"

ZEL_CLASS_RECORD(GameLogic, "GameLogic", CLSID_GameLogic, &g_VunksVUDUnit, 0);
XEntityClass GameLogic::s_Class(&s_GameLogic_Record, BaseEntity::StaticClass(), &ZelFactory<GameLogic>);

namespace {

GameLogic* g_GameLogic = nullptr;
// Set once per program run.
bool g_PracticeIntroShown = false;

// Null when there is no CommonGameData or it holds no set-up yet. Fetch it again after any call
// that may install another set-up.
GameData* CurrentGameData() {
  CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

// Null data matches no type, not even 0, so a true result also proves that data is not null.
bool IsLogicType(const GameData* data, uint32_t type) {
  return data && static_cast<uint32_t>(data->GetLogicType()) == type;
}

// The theme of the game by kind of match, and the forts of a pass-and-play game.
void LogGameStartEvents(const GameData& data) {
  const char* action = nullptr;
  // Types without a case, such as 0 and 5, leave action null and log no theme.
  switch (static_cast<uint32_t>(data.GetLogicType())) {
    case 1: action = "Tutorial"; break;
    case 2: action = "Campaign"; break;
    case 3: action = "PracticeMatch"; break;
    case 4: action = "BodyCount"; break;
    default: break;
  }
  Analytics* analytics = Analytics::GetInstance();
  if (action) analytics->LogEventDetails("Themes", action, data.GetThemeName().c_str(), false);
  CommonGameData* common = CommonGameData::GetInstance();
  // The fort entries need scheme game type 1 and at least two teams; the loop below then logs
  // teams 0 and 1, even if there are more.
  if (!common || common->GetSchemeGameType() != 1 || data.m_Team.GetCount() <= 1) return;
  for (uint32_t i = 0; i < 2; ++i) {
    const TeamData* team = DataElement<TeamData>(data.m_Team, i);
    analytics->LogEventDetails("Forts", "Pass'n'Play", team ? team->GetFort().c_str() : "", false);
  }
}

}  // namespace

GameLogic::GameLogic() : m_Mode(kModeConstructed) {
  std::memset(m_Teams, 0, sizeof(m_Teams));
  // The instance is published as soon as it is constructed, so GetInstance already answers while
  // Initialize creates the children.
  g_GameLogic = this;
}

GameLogic::~GameLogic() {
  // Cleared only if it still points here: if a newer GameLogic was constructed before this one is
  // destroyed, the newer one stays registered.
  if (g_GameLogic == this) g_GameLogic = nullptr;
}

GameLogic* GameLogic::GetInstance() { return g_GameLogic; }
bool GameLogic::WasPracticeIntroShown() { return g_PracticeIntroShown; }

// The team records are zeroed here and not in SetUpWorld, because a restart runs SetUpWorld again
// and must keep them. An id of 0 in the first record is what tells SetUpTeams that this is the
// first round.
void GameLogic::Initialize() {
  std::memset(m_Teams, 0, sizeof(m_Teams));
  SetUpWorld();
}

void GameLogic::CleanUp() {}
void GameLogic::CustomSnapshot() {}
void GameLogic::CustomRestore() {}

TaskObject* GameLogic::CreateChild(const _ZELGUID& clsid, const char* name) {
  return TaskMan::CreateChildTask(this, clsid, name, "GameLogic");
}

// This only logs and requests the clean-up; it does not stop the set-up. SetUpTeams has to return
// false after it, so that StartWhenReady abandons the start.
void GameLogic::LeaveNetworkGame(const char* why) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "GameLogic: leaving the network game: %s\n", why);
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestCleanUp();
}

// --- Mode machine -------------------------------------------------------------------------

void GameLogic::SetUpWorld() {
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* data = CurrentGameData();
  LandRefData* land = data ? data->GetLandRef() : nullptr;
  // A non-empty landscape file override turns the land into an image-file land. It is applied
  // before LandscapeMan is created below.
  if (common && land && common->GetLandscapeFileOverride().GetLength() > 0) {
    land->SetLandscapeType(kLandRefType_ImageFile);
    land->SetLandscapeFile(common->GetLandscapeFileOverride());
  }
  CreateChild(CLSID_ActivityMan, "ActivityMan");
  CreateChild(CLSID_CollisionMan, "CollisionMan");
  CreateChild(CLSID_BackgroundMan, "BackgroundMan");
  CreateChild(CLSID_LandscapeMan, "LandscapeMan");
  CreateChild(CLSID_ExplosionMan, "ExplosionMan");
  CreateChild(CLSID_CameraMan, "CameraMan");
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  // The camera manager exists only from the line above, so the application's camera is handed over
  // here, again after every rebuild.
  if (CameraMan* cameras = CameraMan::GetInstance(); cameras && app) cameras->SetCamera(app->GetCamera());
  m_Mode = kModeWorldReady;
  // Continuing an interrupted game: the land is rebuilt from the seed it was made with.
  if (common && common->GetResumeFlag() == 1 && data) {
    // This comes after the file override and replaces its type: a continued game uses the fixed
    // random type with the stored seed, even if an override is set.
    if (land) land->SetLandscapeType(kLandRefType_FixedRand);
    const XString folder = SaveData::GetGameFolder();
    data->SetRandLandSeed(SaveData::ReadSeedFile(folder.c_str()));
  }
  // Pushed last, when the managers exist and the land settings are final. OnIntroDone later polls
  // this screen's IsReady before the game goes on.
  Q7_LandscapeScreen::ScreenStackPush();
}

// Each case either changes m_Mode or leaves it, and leaving it means the same step is tried again
// at the next update. That is how the waiting steps work without blocking. kModeConstructed and
// kModeRunning have no case and stay put until something else sets the mode.
uint32_t GameLogic::LogicUpdate(uint32_t) {
  switch (m_Mode) {
    case kModeWorldReady: {
      GameData* data = CurrentGameData();
      // The notice is shown for the first practice match of a program run. Later practice matches,
      // and restarts of the first, go straight to OnIntroDone.
      if (data && data->GetLogicType() == static_cast<LogicType>(kLogicPractice) && !g_PracticeIntroShown) {
        ShowPracticeIntro();
        g_PracticeIntroShown = true;
      } else {
        OnIntroDone();
      }
      break;
    }
    case kModeRestartRequested: {
      NetworkMan* net = NetworkMan::GetInstance();
      // The world is not torn down while the network manager is busy. Without a network manager
      // the restart goes on at once.
      if (!net || !net->IsFlagSet(NetworkMan::kFlagBusy)) {
        m_Mode = kModeResetting;
        if (net) net->GameReady();
      }
      break;
    }
    case kModeResetting:
      ResetWorld();
      break;
    case kModeStarting:
      StartWhenReady();
      break;
    case kModeRebuilding:
      SetUpWorld();
      break;
    case kModeIntroScreens:
      WaitForIntroScreens();
      break;
    default:
      break;
  }
  return 20;
}

void GameLogic::ShowPracticeIntro() {
  // A pop-up panel without buttons on the prompt screen: the screen is busy (it takes the
  // input) from the moment the panel is asked to show until it is closed by a press.
  GenericScreen* prompt = GenericScreen::Open();
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(prompt, nullptr, kPracticeTextKey, nullptr, none, nullptr, none, "TinyFont",
                                 "TinyFont", "TinyFont", true);
  // This mode serves two waits: the practice notice before the teams are set up, and the campaign
  // introduction after it. WaitForIntroScreens tells them apart by the logic type.
  m_Mode = kModeIntroScreens;
}

void GameLogic::WaitForIntroScreens() {
  if (const GenericScreen* prompt = GenericScreen::GetInstance(); prompt && prompt->IsBusy()) return;
  if (CampaignIntroScreen::Current()) return;
  // A practice match still has its teams to settle, so it goes on to OnIntroDone. If the landscape
  // screen is not ready then, the mode stays as it is and this test runs again at the next update.
  // A campaign level has passed StartWhenReady already and needs just its match managers.
  if (IsLogicType(CurrentGameData(), kLogicPractice))
    OnIntroDone();
  else
    CreateGameManagers();
}

// Does nothing until the landscape screen is ready, and is called again at each update until then.
// The step to kModeStarting makes the event log and LevelLoaded run once per pass through set-up;
// a restart is a new pass and runs them again.
void GameLogic::OnIntroDone() {
  NetworkMan* net = NetworkMan::GetInstance();
  // Without a landscape screen alive there is nothing to wait for.
  Q7_LandscapeScreen* screen = Q7_LandscapeScreen::GetInstance();
  if (!screen || screen->IsReady()) {
    if (screen) screen->CloseScreen();
    if (!IsAsyncMatchRunning())
      if (const GameData* data = CurrentGameData()) LogGameStartEvents(*data);
    if (net) net->LevelLoaded();
    m_Mode = kModeStarting;
  }
  // A machine that joined a network game waits for its land too: it builds the same land from
  // the host's set-up, and its Vunks are placed on it as on every other machine (without it
  // none could be placed, and its match would end at once).
}

void GameLogic::StartWhenReady() {
  if (CameraMan* cameras = CameraMan::GetInstance())
    if (Camera* camera = cameras->GetCamera()) camera->SetZoomLevel(1);
  // Teams come first, because SetUpTeams may install another set-up. The game data read further
  // down must be the one the match will use.
  if (!SetUpTeams()) {
    // The network game is being left: the match does not start.
    m_Mode = kModeConstructed;
    return;
  }
  (void)SaveData::ReadSeedFile();
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* data = CurrentGameData();
  // Past this test data is not null, since IsLogicType is false for null. Missing data therefore
  // takes the direct way into CreateGameManagers, which copes with it.
  if (!IsLogicType(data, kLogicCampaign) || (common && common->IsCheatEnabled(kCheatBitSoakTest))) {
    CreateGameManagers();
    return;
  }
  // A restarted or continued level goes straight back in, without its introduction.
  const int32_t intro = CampaignIntroScreen::GetMessageForChallenge(data->GetCurrentChallenge());
  // A negative message number means this challenge has no introduction to show.
  if (intro < 0 || (common && (common->GetRestartMark() || common->GetResumeFlag() == 1))) {
    CreateGameManagers();
    return;
  }
  CampaignIntroScreen::ScreenStackPush(intro);
  m_Mode = kModeIntroScreens;
}

// In a running network game the set-up shared by the session is completed with the players' teams
// and becomes the current one. A local game keeps its own set-up, or gets a quick game if it has
// no teams. The common part at the end then applies to both. False is returned only before
// anything in the set-up or the records has changed.
bool GameLogic::SetUpTeams() {
  NetworkMan* net = NetworkMan::GetInstance();
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning)) {
    ZelPtr<GameData> sharedSetUp = net->ReadGameSetup();
    GameData* shared = sharedSetUp.Get();
    if (!shared) {
      LeaveNetworkGame("the session shares no game set-up");
      return false;
    }
    // The playing players, from the last index to the first; a match has at most four.
    tNetPlayer* players[kMaxNetworkTeams] = {};
    uint32_t n = 0;
    // Counting down means that with more than four playing players, those with the lowest indices
    // are left out; the sort below orders just the ones that were taken.
    for (uint32_t i = net->GetNumPlayers(); i-- > 0;) {
      tNetPlayer* p = net->GetPlayer(i);
      if (!p || !p->IsFlagSet(tNetPlayer::kFlagInMatch)) continue;
      if (n == kMaxNetworkTeams) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "GameLogic: more than %u players in the match; the rest watch\n",
                    kMaxNetworkTeams);
        break;
      }
      players[n++] = p;
    }
    // Highest id first: players with ids 3, 7 and 5 become teams 0, 1 and 2 as 7, 5 and 3.
    // Ordering by id makes the team order independent of the index each player has on this
    // machine.
    std::stable_sort(players, players + n, [](const tNetPlayer* a, const tNetPlayer* b) { return a->GetId() > b->GetId(); });
    // Every player must have sent a team before anything changes.
    ZelPtr<TeamData> sent[kMaxNetworkTeams];
    for (uint32_t k = 0; k < n; ++k) {
      // sent[k] stays parallel to players[k]; the loop that fills the shared set-up relies on it.
      sent[k] = net->ReadPlayerContainer(players[k]->m_PlayerNumber);
      if (!sent[k]) {
        LeaveNetworkGame("a player sent no team");
        return false;
      }
    }

    if (m_Teams[0].id != 0) {
      // A restart within the match: the records of players still in the session move up.
      uint32_t kept = 0;
      for (uint32_t i = 0; i < kTeams; ++i) {
        // FindPlayer takes a one-byte id, so larger values are skipped before the cast. Otherwise
        // 0x105 would be looked up as player 5.
        if (m_Teams[i].id == 0 || m_Teams[i].id > 0xFF) continue;
        if (!net->FindPlayer(static_cast<uint8_t>(m_Teams[i].id), false)) continue;
        if (kept != i) m_Teams[kept] = m_Teams[i];
        ++kept;
      }
    } else {
      for (uint32_t k = 0; k < n; ++k) m_Teams[k].id = players[k]->GetId();
    }

    // The shared set-up holds exactly this round's teams (a restart must not add them twice).
    const uint32_t teamField = DataFieldOffset(shared, &shared->m_Team);
    ZelRemoveMFCtr(shared, teamField, 0, shared->m_Team.GetCount());
    for (uint32_t k = 0; k < n; ++k) {
      tNetPlayer* p = players[k];
      // A slot is given only to a player who has none (-1), so players keep their slot across a
      // restart even if their team index changes.
      if (p->m_Slot == -1) p->m_Slot = static_cast<int32_t>(k);
      TeamData* team = sent[k].Get();
      team->SetPlayerID(p->GetId());
      XString name;
      name.Format("Team %d", static_cast<int>(p->GetId()));
      team->SetTeamName(name);
      ZelAppendMFCtr(shared, teamField, team);
    }
    // With no playing player at all, one made team is added, so that the match still has a current
    // team 0.
    if (shared->m_Team.GetCount() == 0) {
      CommonGameData* common = CommonGameData::GetInstance();
      ZelPtr<TeamData> team(common ? common->MakeTeam(0, 1) : nullptr);
      if (team) {
        ZelAppendMFCtr(shared, teamField, team.Get());
        shared->SetCurrentTeam(0);
      }
    }
    // The total is counted from the teams just added, so it follows players who joined or left
    // between rounds. Two teams of 4 and one of 3 give 11.
    uint32_t vunks = 0;
    for (uint32_t i = 0; i < shared->m_Team.GetCount(); ++i)
      if (const TeamData* t = static_cast<const TeamData*>(shared->m_Team[i])) vunks += t->GetNumVunks();
    shared->SetNumVunks(vunks);
    if (CommonGameData* common = CommonGameData::GetInstance()) {
      // The shared set-up becomes the current one before players are assigned to teams, and
      // CurrentGameData below is expected to return it.
      common->SetGameData(shared);
      common->AssignPlayersToTeams();
    }
  }

  CommonGameData* common = CommonGameData::GetInstance();
  GameData* data = CurrentGameData();
  if (data) {
    LandRefData* land = data->GetLandRef();
    SchemeData* scheme = data->GetScheme();
    if (land && scheme) {
      // The land takes these counts as single bytes, so the mask keeps the range 0 to 255.
      land->SetNumGuns(static_cast<uint8_t>(scheme->GetSentryGunsOnLand() & 0xFF));
      land->SetNumMagnets(static_cast<uint8_t>(scheme->GetMagnetsOnLand() & 0xFF));
    }
  }
  // A game without teams (started straight into, without the front end) becomes a quick game.
  if (common && (!data || data->m_Team.GetCount() == 0)) {
    common->SetupQuickGame(2, 0);
    common->AssignPlayersToTeams();
    // The quick game may have put another set-up in place, so the pointer is fetched again before
    // its random seed is used.
    data = CurrentGameData();
  }
  // The match starts its clocks afresh, whatever number of ticks its set-up took: the game
  // time, the game-state generator and the pads' frame counter.
  if (TaskMan* man = TaskMan::GetInstance()) man->SetGameTime(0);
  // Seeding comes after the team set-up, so random numbers drawn during that work do not shift the
  // sequence the match starts with.
  if (data) ZelRandSeed(data->GetRandomSeed());
  if (PlayerMan* players = PlayerMan::GetInstance()) players->StartMatchFrames();
  return true;
}

// The last step before the running mode. The idle phase entered here is left at the end and the
// loading display is hidden there, so an early return added in between would have to do both.
void GameLogic::CreateGameManagers() {
  EnterIdlePhase();
  if (LoadMan* load = LoadMan::GetInstance()) load->Show(2);
  GameData* data = CurrentGameData();
  // The AI manager is created only outside network games and only if at least one team has a
  // non-zero control value.
  if (!InNetworkGame() && data) {
    bool computer = false;
    for (uint32_t i = 0; i < data->m_Team.GetCount(); ++i)
      if (const TeamData* t = static_cast<const TeamData*>(data->m_Team[i])) computer |= t->GetControl() != 0;
    if (computer) CreateChild(CLSID_AIMan, "AIMan");
  }
  CreateChild(CLSID_CardsMan, "CardsMan");
  CreateChild(CLSID_GravestoneMan, "GravestoneMan");
  CreateChild(CLSID_VunkClassMan, "VunkClassMan");
  CreateChild(CLSID_VunkMan, "VunkMan");
  CreateChild(CLSID_WeaponMan, "WeaponMan");
  CreateChild(CLSID_StatsMan, "StatsMan");
  CreateChild(CLSID_MiscLogicData, "MiscLogicData");
  CreateChild(CLSID_CrateMan, "CrateMan");
  const uint32_t logic = data ? static_cast<uint32_t>(data->GetLogicType()) : 0;
  // Without game data logic is 0 and takes the TurnLogic branch, so data is not null in the
  // tutorial case. Values above 5 create no turn logic, and the queries further down then answer
  // 0.
  switch (logic) {
    case 0: case 2: case 3: case 4: case 5:
      CreateChild(CLSID_TurnLogic, "TurnLogic");
      break;
    case kLogicTutorial:
      switch (data->GetLevelCode()) {
        case 0: CreateChild(CLSID_Tutorial1, "Tutorial1"); break;
        case 1: CreateChild(CLSID_Tutorial2, "Tutorial2"); break;
        case 2: CreateChild(CLSID_Tutorial3, "Tutorial3"); break;
        default: CreateChild(CLSID_BaseTutorial, "BaseTutorial"); break;
      }
      break;
    default:
      break;
  }
  CreateChild(CLSID_HudMan, "HudMan");
  CreateChild(CLSID_Q7_HotSeatManager, "Q7_HotSeatManager");
  CommonGameData* common = CommonGameData::GetInstance();
  const bool resume = common && common->GetResumeFlag() == 1;
  const bool async = IsAsyncMatchRunning();
  ReplayMan* replay = ReplayMan::GetInstance();
  // Taken once the managers above exist and before recording starts. A continued game and an
  // asynchronous match take no restart snapshot.
  if (!resume && !async && replay) replay->TakeSnapshot(ReplayMan::kSlotRestart);
  if (!async && common) {
    // A continued game reads its set-up back; a new one leaves it for a later continue.
    if (resume) {
      if (!common->LoadGameDataFile())
        ZelLogText(kZelLogUnit, kZelLogError, "GameLogic: the saved game set-up cannot be read\n");
    } else if (!common->SaveGameDataFile()) {
      ZelLogText(kZelLogUnit, kZelLogError, "GameLogic: the game set-up cannot be saved\n");
    }
    // Loading may have replaced the set-up, so the scheme below must come from a fresh pointer.
    data = CurrentGameData();
  }
  SchemeData* scheme = data ? data->GetScheme() : nullptr;
  // Tested after the load, so that a continued game follows the scheme it was saved with.
  if (scheme && !scheme->GetDestructibleLand()) {
    if (LandscapeMan* land = LandscapeMan::GetInstance()) land->GetLandscape()->SetIndestructible();
  }
  if (replay) {
    // A continued game plays its recording back on the land rebuilt from the stored seed; any
    // other game starts a new recording.
    if (resume)
      replay->StartPlayback();
    else
      replay->StartRecording();
  }
  m_Mode = kModeRunning;
  if (LoadMan* load = LoadMan::GetInstance()) load->Hide();
  // The mark has done its work in StartWhenReady. Left set, it would suppress the introduction of
  // the next campaign level too.
  if (common) common->SetRestartMark(false);
  LeaveIdlePhase();
}

// This only requests the restart, and the children are still alive when it returns. The following
// updates go through kModeRestartRequested, kModeResetting and kModeRebuilding to a new world.
// m_Teams is untouched, so the counters carry over to the next round.
void GameLogic::Restart() {
  CommonGameData* common = CommonGameData::GetInstance();
  if (common) common->SetUIReturnScreen(12);
  EntityIdTable::Reset();
  if (common) {
    common->CopyReturnScreenToFeedback();
    common->ResetCoinCrateState();
  }
  m_Mode = kModeRestartRequested;
  if (NetworkMan* net = NetworkMan::GetInstance()) net->StartGame();
}

// Unlike Restart, this drops the stored seed and sets the restart mark, which makes StartWhenReady
// skip a campaign introduction. The return screen is left alone.
void GameLogic::RestartFresh() {
  SaveData::DeleteSeedFile(nullptr, true);
  EntityIdTable::Reset();
  if (CommonGameData* common = CommonGameData::GetInstance()) {
    common->ResetCoinCrateState();
    common->SetRestartMark(true);
  }
  m_Mode = kModeRestartRequested;
  if (NetworkMan* net = NetworkMan::GetInstance()) net->StartGame();
}

void GameLogic::ResetWorld() {
  NetworkMan* net = NetworkMan::GetInstance();
  // In a running network game the reset waits for the loading flag. Returning here leaves
  // kModeResetting in place, so the test repeats at the next update.
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning) && !net->IsFlagSet(NetworkMan::kFlagLoading)) return;
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
  // The rebuild is left to the next update instead of being called here, right after the children
  // were killed.
  m_Mode = kModeRebuilding;
  ParticleService::StopAllAndUpdate(0);
}

// --- Input and queries ----------------------------------------------------------------------

void GameLogic::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  // Input is dropped, not queued, while the turn logic is paused or absent.
  if (turn && !turn->IsPaused()) turn->InputUpdate(timeMs, flags, player);
}

float GameLogic::GetWind() const {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  return turn ? turn->GetWindSpeed() : 0.0f;
}

float GameLogic::GetTurnTimeDisplay() const {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  return turn ? turn->GetTurnTimeSeconds() : 0.0f;
}

// Every child is paused first and the exempt ones are released again, so a child whose class id
// cannot be read stays paused.
void GameLogic::PauseChildren() {
  for (TaskObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    child->SetPaused(true);
    // The camera, the water, the background and the HUD keep running.
    const ZelClass* cls = child->GetClass();
    const _ZELGUID* id = cls ? cls->GetClassId() : nullptr;
    if (id && (*id == CLSID_CameraMan || *id == CLSID_WaterMan || *id == CLSID_BackgroundMan || *id == CLSID_HudMan))
      child->SetPaused(false);
  }
}

// No earlier pause state is remembered: every child runs again, whoever paused it.
void GameLogic::ResumeChildren() {
  for (TaskObject* child = GetFirstChild(); child; child = child->GetNextSibling()) child->SetPaused(false);
}

uint32_t GameLogic::GetPadStateForPlayer(PadState& record, uint32_t flags, uint32_t playerId, uint32_t) {
  if (PlayerMan* players = PlayerMan::GetInstance()) return players->FillPadStateForPlayer(record, flags, playerId);
  // Without a player manager the record is updated from no pad at all, with its own frame stamp
  // passed back in, and the frame counter is reported as 0.
  record.UpdateFrom(nullptr, flags, record.frameStamp);
  return 0;
}

uint32_t GameLogic::GetPadStateForPad(PadState& record, uint32_t flags, uint32_t padId, uint32_t) {
  if (PlayerMan* players = PlayerMan::GetInstance()) return players->FillPadStateForPad(record, flags, padId);
  record.UpdateFrom(nullptr, flags, record.frameStamp);
  return 0;
}

// Reads pads 0 to 3 into scratch and merges them into record. The returned frame is the one
// reported for pad 3, the last read.
uint32_t GameLogic::GetCombinedPadState(PadState& record, PadState* scratch, uint32_t flags, uint32_t spare) {
  uint32_t frame = 0;
  for (uint32_t i = 0; i < 4; ++i) frame = GetPadStateForPad(scratch[i], flags, i, spare);
  PadState::Combine(record, scratch, 4);
  return frame;
}

// --- Snapshot -------------------------------------------------------------------------------

uint32_t GameLogic::SnapshotTo(uint8_t* out) {
  // The buffer must have room for GetDataSize bytes, 117 with the paused byte.
  SnapshotWriter w(out);
  w.U32(m_Mode);
  for (const TeamRecord& t : m_Teams) {
    w.U32(t.id);
    w.U32(t.spare);
    for (uint32_t c : t.counters) w.U32(c);
  }
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t GameLogic::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  const uint32_t mode = r.U32();
  // The mode is checked before any member is written, so a refused snapshot leaves the object as
  // it was, the base class's part included.
  if (!r.Ok() || mode > kModeRunning) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "GameLogic: snapshot refused: mode %u\n", mode);
    return 0;
  }
  m_Mode = mode;
  for (TeamRecord& t : m_Teams) {
    t.id = r.U32();
    t.spare = r.U32();
    for (uint32_t& c : t.counters) c = r.U32();
  }
  // The base class's data starts right behind the block, at offset 116, where SnapshotTo's cursor
  // stood.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

uint32_t GameLogic::GetDataSize() { return kDataSize; }
