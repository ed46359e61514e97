/*
 * Runs a match as a task whose children are the world and game managers, driven by a mode machine
 * that LogicUpdate steps. Initialize builds the world; later ticks pass any introduction, set up
 * the teams, create the game managers and reach kModeRunning. A restart only changes the mode:
 * later ticks wait for pending requests, kill the children and build the world again, while
 * m_Teams lives on so that a network match keeps its records. The remaining methods pass input and
 * queries to the turn logic and player manager, pause the children, and save or restore the mode
 * and team records.
 */
#include "VunksVUD/Game/GameLogic.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Game/SnapshotBlock.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(GameLogic, "GameLogic", CLSID_GameLogic, &g_VunksVUDUnit, 0);
XEntityClass GameLogic::s_Class(&s_GameLogic_Record, BaseEntity::StaticClass(), &ZelFactory<GameLogic>);

namespace {

// The instance constructed last; the destructor clears it only if it still points at the object
// being destroyed.
GameLogic* g_GameLogic = nullptr;
// Set once per program run.
bool g_PracticeIntroShown = false;

// Null when either the common data or its current set-up is absent, so callers test the result
// before use.
GameData* CurrentGameData() {
  CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

// Compares the bytes of the two ids; a null first id matches nothing.
bool SameGuid(const _ZELGUID* a, const _ZELGUID& b) { return a && std::memcmp(a, &b, sizeof(b)) == 0; }

}  // namespace

GameLogic::GameLogic() : m_Mode(kModeConstructed), m_Network(nullptr) {
  std::memset(m_Teams, 0, sizeof(m_Teams));
  g_GameLogic = this;
}

GameLogic::~GameLogic() {
  if (g_GameLogic == this) g_GameLogic = nullptr;
}

GameLogic* GameLogic::GetInstance() { return g_GameLogic; }
bool GameLogic::WasPracticeIntroShown() { return g_PracticeIntroShown; }

// Zeroed records mark a match that has not started yet: SetUpTeams takes a non-zero first id as
// the sign of a restart. A rebuild goes through SetUpWorld alone and so keeps them.
void GameLogic::Initialize() {
  std::memset(m_Teams, 0, sizeof(m_Teams));
  SetUpWorld();
}

void GameLogic::CleanUp() {}
void GameLogic::CustomSnapshot() {}
void GameLogic::CustomRestore() {}

// Looks the class up by id and creates it only if it derives from TaskObject, which is what makes
// the downcasts below valid. A missing class costs a warning and a null result; the callers here
// carry on without that child.
TaskObject* GameLogic::CreateChild(const _ZELGUID& clsid, const char* name) {
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  ZelIUnknown* obj = (cls && cls->IsKindOf(TaskObject::StaticClass())) ? cls->CreateInstance() : nullptr;
  if (!obj) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "GameLogic: %s is not available\n", name);
    return nullptr;
  }
  TaskObject* task = static_cast<TaskObject*>(static_cast<IXSerializable*>(obj));
  ZelPtr<TaskObject> hold(task);  // the child list takes its own reference
  // Both initialisers run before the task joins the tree, so it is fully set up when its parent
  // first sees it as a child.
  task->Initialize();
  task->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(this, task);
  // A task that did not get into the tree, for instance because there is no TaskMan, is reported
  // as null.
  return task->IsInTree() ? task : nullptr;
}

bool GameLogic::InNetworkGame() const {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}

// Only asks for the clean-up and leaves the mode alone, so the caller must return without going on
// with the start.
void GameLogic::LeaveNetworkGame(const char* why) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "GameLogic: leaving the network game: %s\n", why);
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestCleanUp();
}

// --- Mode machine -------------------------------------------------------------------------

void GameLogic::SetUpWorld() {
  // Serves both the first build and the rebuild after a restart, and leaves m_Teams untouched in
  // either case.
  CreateChild(CLSID_ActivityMan, "ActivityMan");
  CreateChild(CLSID_CollisionMan, "CollisionMan");
  CreateChild(CLSID_BackgroundMan, "BackgroundMan");
  CreateChild(CLSID_LandscapeMan, "LandscapeMan");
  CreateChild(CLSID_ExplosionMan, "ExplosionMan");
  CreateChild(CLSID_CameraMan, "CameraMan");
  m_Network = NetworkMan::GetInstance();
  m_Mode = kModeWorldReady;
}

// Takes at most one step of the mode machine per tick; a step that cannot go on yet leaves m_Mode
// as it is and is tried again on the next tick. The result is 20 in every mode.
uint32_t GameLogic::LogicUpdate(uint32_t) {
  switch (m_Mode) {
    case kModeWorldReady: {
      GameData* data = CurrentGameData();
      // The flag outlives this object, so a second practice game in the same program run goes
      // straight to OnIntroDone.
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
      // Holds the restart back while a network request is pending. The mode changes in the same
      // step as RequestNewGame, so the request is made once per restart; without a network manager
      // the reset follows directly.
      if (!net || !net->IsFlagSet(NetworkMan::kFlagRequestPending)) {
        m_Mode = kModeResetting;
        if (net) net->RequestNewGame();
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
  ZelLogText(kZelLogUnit, kZelLogInfo, "GameLogic: practice introduction\n");
  m_Mode = kModeIntroScreens;
}

void GameLogic::WaitForIntroScreens() {
  // The logic type tells which introduction led here. The practice one comes before the teams are
  // set up, so it goes on through kModeStarting. The campaign one comes from StartWhenReady with
  // the teams already set up; sending it back through kModeStarting would set them up again and
  // bring up the same introduction without end.
  GameData* data = CurrentGameData();
  if (data && data->GetLogicType() == static_cast<LogicType>(kLogicPractice))
    OnIntroDone();
  else
    CreateGameManagers();
}

void GameLogic::OnIntroDone() {
  // The landscape screen counts as ready at once until the front end shows one.
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestGameStart();
  m_Mode = kModeStarting;
}

// Four levels, six apart, have an introduction: level 9 gives index 1, level 10 gives -1, which
// means none.
int32_t GameLogic::GetCampaignIntroIndex(uint32_t level) {
  switch (level) {
    case 3: return 0;
    case 9: return 1;
    case 15: return 2;
    case 21: return 3;
    default: return -1;
  }
}

void GameLogic::StartWhenReady() {
  // On failure the mode stays kModeStarting and the next tick tries again.
  if (!SetUpTeams()) return;
  GameData* data = CurrentGameData();
  const bool campaign = data && data->GetLogicType() == static_cast<LogicType>(kLogicCampaign);
  const bool soak = data && (static_cast<uint32_t>(data->GetCheatMask()) & kCheatSoakTest);
  // The soak-test cheat skips the introduction. Past this test data cannot be null, because
  // campaign is true only with a set-up.
  if (!campaign || soak) {
    CreateGameManagers();
    return;
  }
  const int32_t intro = GetCampaignIntroIndex(data->GetCurrentChallenge());
  if (intro < 0) {
    CreateGameManagers();
    return;
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "GameLogic: campaign introduction %d\n", intro);
  m_Mode = kModeIntroScreens;
}

// Prepares the set-up that the managers will read. A running network game first gathers its
// players' teams into the shared set-up; a local game goes straight to the land, clock and random
// seed. False means the start must not go on.
bool GameLogic::SetUpTeams() {
  NetworkMan* net = NetworkMan::GetInstance();
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning)) {
    GameData* shared = net->GetSessionGameData();
    if (!shared) {
      LeaveNetworkGame("the session shares no game set-up");
      return false;
    }
    // The playing players, from the last index to the first; a match has at most four.
    tNetPlayer* players[kMaxNetworkTeams] = {};
    uint32_t n = 0;
    // Counts down without the unsigned index passing zero: three players give 2, 1, 0, and an
    // empty session skips the loop.
    for (uint32_t i = net->GetPlayerCount(); i-- > 0;) {
      tNetPlayer* p = net->GetPlayer(i);
      if (!p || !p->IsFlagSet(tNetPlayer::kFlagInMatch)) continue;
      // Tested before the store, so a player beyond the limit cannot write past the array.
      if (n == kMaxNetworkTeams) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "GameLogic: more than %u players in the match; the rest watch\n",
                    kMaxNetworkTeams);
        break;
      }
      players[n++] = p;
    }
    // Highest id first, so that team order follows the ids and not the list positions: ids 2, 5, 3
    // become 5, 3, 2.
    std::stable_sort(players, players + n, [](const tNetPlayer* a, const tNetPlayer* b) { return a->GetId() > b->GetId(); });

    if (m_Teams[0].id != 0) {
      // A restart within the match: the records of players still in the session move up.
      uint32_t kept = 0;
      for (uint32_t i = 0; i < kTeams; ++i) {
        // Id 0 is an empty record. Larger ids than a byte holds are dropped before the cast below,
        // which would turn 0x102 into 2 and match another player.
        if (m_Teams[i].id == 0 || m_Teams[i].id > 0xFF) continue;
        if (!net->FindPlayer(static_cast<uint8_t>(m_Teams[i].id), false)) continue;
        // kept never runs ahead of i, so a record is overwritten only after it has been examined.
        if (kept != i) m_Teams[kept] = m_Teams[i];
        ++kept;
      }
    } else {
      for (uint32_t k = 0; k < n; ++k) m_Teams[k].id = players[k]->GetId();
    }

    for (uint32_t k = 0; k < n; ++k) {
      tNetPlayer* p = players[k];
      // -1 means no slot yet; a player who already has one keeps it.
      if (p->m_Slot == -1) p->m_Slot = static_cast<int32_t>(k);
      // The team is found by the player number, whereas the team's own player id and name come
      // from GetId.
      TeamData* team = net->GetPlayerTeamData(p->m_PlayerNumber);
      if (!team) {
        LeaveNetworkGame("a player sent no team");
        return false;
      }
      team->SetPlayerID(p->GetId());
      XString name;
      name.Format("Team %d", static_cast<int>(p->GetId()));
      team->SetTeamName(name);
      const uint32_t count = shared->m_Team.GetCount();
      // Edit hands out bare pointers, so the reference that the list holds is taken by hand with
      // AddRef below.
      XContainer** teams = shared->m_Team.Edit(count + 1);
      teams[count] = team;
      team->AddRef();
    }
    // Sums over the whole shared list, including teams that were in it before this loop added any.
    uint32_t vunks = 0;
    for (uint32_t i = 0; i < shared->m_Team.GetCount(); ++i)
      if (const TeamData* t = static_cast<const TeamData*>(shared->m_Team[i])) vunks += t->GetNumVunks();
    shared->SetNumVunks(vunks);
    // Must come before the CurrentGameData call below, which reads the set-up through
    // CommonGameData.
    if (CommonGameData* common = CommonGameData::GetInstance()) common->SetGameData(shared);
  }

  GameData* data = CurrentGameData();
  if (data) {
    LandRefData* land = data->GetLandRef();
    SchemeData* scheme = data->GetScheme();
    if (land && scheme) {
      // Only the low byte is kept: a scheme value of 300 would arrive as 44.
      land->SetNumGuns(static_cast<uint8_t>(scheme->GetSentryGunsOnLand() & 0xFF));
      land->SetNumMagnets(static_cast<uint8_t>(scheme->GetMagnetsOnLand() & 0xFF));
    }
  }
  if (TaskMan* man = TaskMan::GetInstance()) man->SetGameTime(0);
  // Seeded before CreateGameManagers runs, so random draws made while the managers start up follow
  // from the set-up's seed.
  if (data) ZelRandSeed(data->GetRandomSeed());
  return true;
}

// Creates the managers between EnterIdlePhase and LeaveIdlePhase with the load screen up; the two
// calls must stay paired, so an early return has no place in between.
void GameLogic::CreateGameManagers() {
  EnterIdlePhase();
  if (LoadMan* load = LoadMan::GetInstance()) load->Show(2);
  GameData* data = CurrentGameData();
  if (!InNetworkGame() && data) {
    // One team with a non-zero control is enough for the AI manager; a network game gets none
    // whatever its teams say.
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
  // Without a set-up the type counts as 0, so the game still gets a TurnLogic.
  const uint32_t logic = data ? static_cast<uint32_t>(data->GetLogicType()) : 0;
  switch (logic) {
    case 0: case 2: case 3: case 4: case 5:
      CreateChild(CLSID_TurnLogic, "TurnLogic");
      break;
    case kLogicTutorial:
      // data is not null here: without it the type would be 0, which has its own case above.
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
  SchemeData* scheme = data ? data->GetScheme() : nullptr;
  // Works on the landscape manager that SetUpWorld created and adds to its flags, keeping those
  // already set.
  if (scheme && !scheme->GetDestructibleLand()) {
    if (LandscapeMan* land = LandscapeMan::GetInstance())
      land->SetFlags(land->GetFlags() | LandscapeMan::kFlagIndestructible);
  }
  // LogicUpdate has no step for this mode, so the managers are not created twice.
  m_Mode = kModeRunning;
  if (LoadMan* load = LoadMan::GetInstance()) load->Hide();
  LeaveIdlePhase();
}

void GameLogic::Restart() {
  if (CommonGameData* common = CommonGameData::GetInstance()) {
    common->SetUIReturnScreen(12);
    // The ids are reset on both paths; with common data this falls between setting the return
    // screen and copying it.
    EntityIdTable::Reset();
    common->CopyReturnScreenToFeedback();
  } else {
    EntityIdTable::Reset();
  }
  // The children stay alive for now; they are killed in ResetWorld on a later tick.
  m_Mode = kModeRestartRequested;
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestRestart();
}

// The same restart as above, but the return screen is left as it was.
void GameLogic::RestartFresh() {
  EntityIdTable::Reset();
  m_Mode = kModeRestartRequested;
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestRestart();
}

void GameLogic::ResetWorld() {
  NetworkMan* net = NetworkMan::GetInstance();
  // In a running network game the world stays up, and the mode unchanged, until the ready flag is
  // set; a local game passes at once.
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning) && !net->IsFlagSet(NetworkMan::kFlagReadyToReset)) return;
  // Removes the game managers along with the world ones; the rebuild waits for the next tick.
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
  m_Mode = kModeRebuilding;
}

// --- Input and queries ----------------------------------------------------------------------

void GameLogic::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  TurnLogic* turn = TurnLogic::GetInstance();
  // Input is dropped, not stored, while the turn logic is paused or absent.
  if (turn && !turn->IsPaused()) turn->InputUpdate(timeMs, flags, player);
}

float GameLogic::GetWind() const {
  TurnLogic* turn = TurnLogic::GetInstance();
  return turn ? turn->GetWind() : 0.0f;
}

float GameLogic::GetTurnTimeDisplay() const {
  TurnLogic* turn = TurnLogic::GetInstance();
  // One is added, so a timer of 4000 shows 5 and a timer at 0 still shows 1; 0.0 is left for a
  // game without turn logic.
  return turn ? static_cast<float>(turn->GetTurnTimer() / 1000 + 1) : 0.0f;
}

void GameLogic::PauseChildren() {
  for (TaskObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    // Paused first and released below by class id, so a child whose class is not known stays
    // paused.
    child->SetPaused(true);
    // The camera, the water, the background and the HUD keep running.
    const ZelClass* cls = child->GetClass();
    const _ZELGUID* id = cls ? cls->GetClassId() : nullptr;
    if (SameGuid(id, CLSID_CameraMan) || SameGuid(id, CLSID_WaterMan) || SameGuid(id, CLSID_BackgroundMan) ||
        SameGuid(id, CLSID_HudMan))
      child->SetPaused(false);
  }
}

void GameLogic::ResumeChildren() {
  // Resumes every child, including one that was paused before PauseChildren ran.
  for (TaskObject* child = GetFirstChild(); child; child = child->GetNextSibling()) child->SetPaused(false);
}

uint32_t GameLogic::GetPadStateForPlayer(PadState& record, uint32_t flags, uint32_t playerId, uint32_t) {
  if (PlayerMan* players = PlayerMan::GetInstance()) return players->FillPadStateForPlayer(record, flags, playerId);
  // Without a player manager the record is updated with no pad behind it, under its own frame
  // stamp, and the result is 0.
  record.UpdateFrom(nullptr, flags, record.frameStamp);
  return 0;
}

uint32_t GameLogic::GetPadStateForPad(PadState& record, uint32_t flags, uint32_t padId, uint32_t) {
  if (PlayerMan* players = PlayerMan::GetInstance()) return players->FillPadStateForPad(record, flags, padId);
  record.UpdateFrom(nullptr, flags, record.frameStamp);
  return 0;
}

// Merges pads 0 to 3 into one record. scratch must have room for four records and must not contain
// record, which is cleared after they are filled. The result is the frame of pad 3, the last one
// read.
uint32_t GameLogic::GetCombinedPadState(PadState& record, PadState* scratch, uint32_t flags, uint32_t spare) {
  uint32_t frame = 0;
  for (uint32_t i = 0; i < 4; ++i) frame = GetPadStateForPad(scratch[i], flags, i, spare);
  record.previousButtons = record.down = record.released = record.pressed = record.held = 0;
  for (uint32_t b = 0; b < PadState::kAnalogueBytes; ++b) record.analogue[b] = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    const PadState& s = scratch[i];
    record.previousButtons |= s.previousButtons;
    record.down |= s.down;
    record.released |= s.released;
    record.pressed |= s.pressed;
    record.held |= s.held;
    // The sum keeps the low eight bits: 200 and 100 give 44, while one pad's value comes through
    // unchanged if the others are at 0.
    for (uint32_t b = 0; b < PadState::kAnalogueBytes; ++b)
      record.analogue[b] = static_cast<uint8_t>(record.analogue[b] + s.analogue[b]);
  }
  return frame;
}

// --- Snapshot -------------------------------------------------------------------------------

uint32_t GameLogic::SnapshotTo(uint8_t* out) {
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
  // Checked before any member is written, so a refused snapshot leaves the object as it was and
  // returns 0.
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
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

uint32_t GameLogic::GetDataSize() { return kDataSize; }
