#include "VunksVUD/App/NetworkGameStart.h"

#include <algorithm>
#include <vector>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetSearchResult.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

// ---- The driver -------------------------------------------------------------------------------

namespace {

// The local generator's seed is the game's mixed with this, as for a match of the program.
constexpr uint32_t kLocalSeedMix = 0x5EED10CAu;
// The most logic updates the network game takes to clean up once left (the transport's leave
// answered or timed out).
constexpr uint32_t kCleanUpUpdateLimit = 3000;
// A search that lists no game is asked again after this many logic updates.
constexpr uint32_t kSearchAgainUpdates = 150;
// The most logic updates a stopped match waits for the next turn's start to be shared.
constexpr uint32_t kStopUpdateLimit = 1500;
// The logic updates a stopped match stays once the next turn's start is shared: its data pipe
// sends its newest bytes again every half second meanwhile, for a machine whose last one was
// lost and that is still held at that turn's start, waiting for them.
constexpr uint32_t kStopLingerUpdates = 150;

NetworkMan* Net() { return NetworkMan::GetInstance(); }
CommonGameData* Common() { return CommonGameData::GetInstance(); }

// The internet transport's settings, as a lobby screen writes them before its request.
void WriteHostSettings(const NetSwitches& net, uint32_t teams) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  store->SetString("WiFiGameName", net.game.c_str(), false);
  store->SetUInt("WiFiGameMaxPlayers", teams, false);
  store->SetUInt("WiFiGameStyle", 0, false);
  store->SetUInt("WiFiGameIsPrivate", 0, false);
}
void WriteSearchSettings() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  // Any public game: every size and style.
  store->SetUInt("WiFiSearchMaxPlayers", 0, false);
  store->SetUInt("WiFiSearchStyle", 0, false);
  store->SetUInt("WiFiGameIsPrivate", 0, false);
}

// This machine's player (the only local one).
tNetPlayer* LocalPlayer() {
  NetworkMan* net = Net();
  for (uint32_t i = 0; net && i < net->GetNumPlayers(); ++i)
    if (tNetPlayer* p = net->GetPlayer(i); p && p->IsFlagSet(tNetPlayer::kFlagLocal)) return p;
  return nullptr;
}

// A player's team record as its mirror holds it, or null.
ZelPtr<TeamData> PlayerTeam(const tNetPlayer& player) {
  NetworkMan* net = Net();
  return net ? net->ReadPlayerContainer(player.GetSlotNumber()) : ZelPtr<TeamData>();
}

// The driver whose sink hears the service's prompts (one network match a run).
NetworkGameStart* s_PromptListener = nullptr;

}  // namespace

NetworkGameStart::NetworkGameStart(const MatchSwitches& switches, MatchRunner::LineSink sink)
    : m_Switches(switches), m_Sink(std::move(sink)) {
  s_PromptListener = this;
  NetworkMan::SetPromptSink(&NetworkGameStart::HearPrompt);
  m_Runner = std::make_unique<MatchRunner>(m_Switches.setUp, [this](const std::string& line) { Print(line); });
  m_Runner->SetStateObserver([this](uint32_t state, uint32_t turn) { OnTurnState(state, turn); });
}

NetworkGameStart::~NetworkGameStart() {
  if (s_PromptListener != this) return;
  s_PromptListener = nullptr;
  NetworkMan::SetPromptSink(nullptr);
}

void NetworkGameStart::Print(const std::string& line) {
  if (m_Sink) m_Sink(line);
}

void NetworkGameStart::GiveUp() {
  if (m_Phase == kOver) return;
  if (m_Phase == kPlaying || m_Phase == kLeaving)
    m_Runner->GiveUp();
  else
    m_Runner->End(MatchRunner::kNone, "result none");
  m_Phase = kOver;
}

void NetworkGameStart::Leave(const std::string& why) {
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "NetworkGameStart: %s\n", why.c_str());
  if (NetworkMan* net = Net(); net && !net->IsFlagSet(NetworkMan::kFlagIdle))
    net->Abort(NetworkMan::kMessageAllPlayersLeft);
}

void NetworkGameStart::OnLogicUpdate() {
  if (m_Phase == kOver) return;
  NetworkMan* net = Net();
  GameFlow* flow = GameFlow::GetInstance();
  if (m_Phase == kWaitFrontEnd) {
    if (!net || !flow || flow->GetState() != GameFlow::kStateFrontEnd) return;
    if (m_Switches.net.role == NetSwitches::kHost)
      StartHost();
    else
      StartJoin();
    return;
  }
  ++m_Updates;
  WatchPrompts();
  if (net && !net->IsFlagSet(NetworkMan::kFlagIdle)) m_NetworkWasRunning = true;
  // The network game went back to idle before the match ended: left (the others went, or a
  // failure); its clean-up is over.
  if (m_Phase != kLeaving && m_NetworkWasRunning && net && net->IsFlagSet(NetworkMan::kFlagIdle)) {
    if (m_Phase == kPlaying) m_Runner->OnLogicUpdate();
    m_Runner->End(MatchRunner::kLeft, "result left");
    m_Phase = kOver;
    return;
  }
  if (m_Phase != kPlaying && m_Phase != kLeaving && m_Updates > kStartUpdateLimit) {
    Print("network: the game did not start");
    GiveUp();
    return;
  }
  switch (m_Phase) {
    case kHosting:
      // The lobby is open: this machine's record and the first set-up go out.
      if (net->IsFlagSet(NetworkMan::kFlagLobby) && PublishTeam(m_Switches.setUp.vunks)) {
        Print("network: hosting " + m_Switches.net.game);
        m_Phase = kGathering;
      }
      break;
    case kGathering: UpdateGathering(); break;
    case kSearching: UpdateSearching(); break;
    case kJoining: UpdateJoining(); break;
    case kWaitSetUp: UpdateWaitSetUp(); break;
    case kStarting: UpdateStarting(); break;
    case kPlaying: UpdatePlaying(); break;
    case kLeaving: UpdateLeaving(); break;
    default: break;
  }
}

void NetworkGameStart::StartHost() {
  NetworkMan* net = Net();
  WriteHostSettings(m_Switches.net, m_Switches.setUp.teams);
  const char* names[] = {m_Switches.net.name.c_str()};
  net->CreatePlayers(1, names);
  net->Host(m_Switches.net.name.c_str());
  m_Vunks = m_Switches.setUp.vunks;
  m_Phase = kHosting;
}

void NetworkGameStart::StartJoin() {
  NetworkMan* net = Net();
  WriteSearchSettings();
  const char* names[] = {m_Switches.net.name.c_str()};
  net->CreatePlayers(1, names);
  net->Search();
  m_Phase = kSearching;
}

bool NetworkGameStart::PublishTeam(uint32_t vunks) {
  NetworkMan* net = Net();
  CommonGameData* common = Common();
  tNetPlayer* local = LocalPlayer();
  if (!net || !common || !local) return false;
  // A team of the player's own, as the set-up screens make one, drawn from the local generator.
  ZelPtr<TeamData> team(common->MakeTeam(0, 0));
  if (!team) return false;
  team->SetNumVunks(vunks);
  team->SetControl(0);
  // Each player's team plays in an alliance of its own, whose colour its health bar and
  // labels take. The host hands out player ids one after another, its own first, so a
  // player's place after the host's id picks a different alliance for each of four players.
  constexpr uint32_t kIds = tNetPlayerSet::kLastId - tNetPlayerSet::kFirstId + 1;
  const tNetPlayer* host = net->GetHostPlayer();
  const uint32_t place = host ? (local->GetId() + kIds - host->GetId()) % kIds : 0;
  team->SetAlliedGroup(place % TeamLogic::kMaxTeams + 1);
  net->SetPlayerContainer(local->GetSlotNumber(), team.Get());
  return true;
}

void NetworkGameStart::UpdateGathering() {
  NetworkMan* net = Net();
  const uint32_t teams = m_Switches.setUp.teams;
  // Joiners are taken until every team has a player; one more is turned away.
  if (tNetPlayer* joiner = net->GetPendingJoiner()) {
    if (net->GetNumPlayers() <= teams)
      net->AcceptPlayer(joiner->GetSlotNumber());
    else
      net->RejectPlayer(joiner->GetSlotNumber());
  }
  if (!m_FirstSetUpPublished) {
    // The first set-up tells the joiners how many Vunks their teams bring.
    if (!PublishSetUp()) return;
    m_FirstSetUpPublished = true;
  }
  // Every player joined and sent a team of the set-up's size: the final set-up, and the game.
  uint32_t ready = 0;
  for (uint32_t i = 0; i < net->GetNumPlayers(); ++i) {
    const tNetPlayer* p = net->GetPlayer(i);
    if (!p || !p->IsFlagSet(tNetPlayer::kFlagJoined) || p->GetId() == tNetPlayer::kNoId) return;
    const ZelPtr<TeamData> team = PlayerTeam(*p);
    if (!team || team->GetNumVunks() != m_Vunks) return;
    ++ready;
  }
  if (ready != teams) return;
  if (!PublishSetUp() || !m_SetUpPublished) return;
  if (GameData* setUp = Common()->GetGameData()) RequestGame(*setUp);
}

bool NetworkGameStart::PublishSetUp() {
  NetworkMan* net = Net();
  CommonGameData* common = Common();
  if (!net || !common) return false;
  const MatchSetUp& u = m_Switches.setUp;
  // The set-up's own draws (themes, teams) come from the match's seed, as in a match of the
  // program.
  ZelRandSeed(u.seed);
  ZelLocalRandSeed(u.seed ^ kLocalSeedMix);
  if (SaveGameData* save = common->ReadSaveGameData())
    ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), 0, save->m_Team.GetCount());
  common->LoadGameOptions();
  common->CreateGameData();
  common->SelectBuiltInScheme(u.scheme.c_str());
  common->SetupTeams(u.teams, 0, 0);
  GameData* game = common->GetGameData();
  if (!game) return false;
  const uint32_t teamField = DataFieldOffset(game, &game->m_Team);
  // Once every player has sent a team, the set-up holds their records, highest id first as
  // the game plays them; before, the switches' teams stand for them.
  std::vector<ZelPtr<TeamData>> records;
  std::vector<const tNetPlayer*> players;
  for (uint32_t i = 0; i < net->GetNumPlayers(); ++i)
    if (const tNetPlayer* p = net->GetPlayer(i); p && p->IsFlagSet(tNetPlayer::kFlagJoined)) players.push_back(p);
  std::stable_sort(players.begin(), players.end(),
                   [](const tNetPlayer* a, const tNetPlayer* b) { return a->GetId() > b->GetId(); });
  if (players.size() == u.teams) {
    for (const tNetPlayer* p : players) {
      ZelPtr<TeamData> team = PlayerTeam(*p);
      if (!team) break;
      team->SetPlayerID(p->GetId());
      records.push_back(team);
    }
  }
  if (records.size() == u.teams) {
    ZelRemoveMFCtr(game, teamField, 0, game->m_Team.GetCount());
    for (const ZelPtr<TeamData>& team : records) ZelAppendMFCtr(game, teamField, team.Get());
    game->SetCurrentTeam(0);
  }
  uint32_t members = 0;
  for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i) {
    TeamData* team = DataElement<TeamData>(game->m_Team, i);
    if (!team) continue;
    team->SetControl(0);
    team->SetNumVunks(u.vunks);
    members += u.vunks;
  }
  game->SetNumVunks(members);
  game->SetRandomSeed(u.seed);
  game->SetRandLandSeed(u.landSeed);
  if (LandRefData* land = game->GetLandRef()) {
    // Every container a set-up refers to travels with it: a land without a title gets an
    // empty one.
    if (!land->GetTitle()) {
      ZelPtr<StringName> title(static_cast<StringName*>(ZelCreateInstance(*StringName::StaticClass()->GetClassId())));
      land->SetTitle(title.Get());
    }
    land->SetLandscapeSeed(u.landSeed);
    if (u.level.empty()) {
      land->SetLandscapeType(kLandRefType_FixedRand);
    } else {
      // The set-up carries the level picture itself: every machine builds its land from it.
      land->SetLandscapeType(kLandRefType_ImageFile);
      land->SetLandscapeFile(XString(u.level.c_str()));
    }
  }
  if (!u.cards.empty()) game->SetCardsGameType(kCardsGameType_PlayerCards);
  common->SetLandscapeFileOverride("");
  if (!NetworkMan::IsGameSetupSound(*game)) {
    Leave("the match's set-up cannot be played");
    return false;
  }
  if (!net->SetGameSetupContainer(game)) {
    Leave("the match's set-up cannot be published");
    return false;
  }
  m_SetUpPublished = records.size() == u.teams;
  return true;
}

void NetworkGameStart::UpdateSearching() {
  NetworkMan* net = Net();
  if (!net->IsFlagSet(NetworkMan::kFlagSearchResults)) return;
  if (net->GetNumSearchResults() == 0) {
    // Nothing listed yet: the search is asked again every few seconds.
    if (++m_SearchUpdates >= kSearchAgainUpdates) {
      m_SearchUpdates = 0;
      net->Search();
    }
    return;
  }
  const tNetSearchResult* game = net->GetSearchResult(0);
  if (!game) return;
  // The game is listed by its id, in decimal.
  net->Join(game->GetName());
  m_Phase = kJoining;
}

void NetworkGameStart::UpdateJoining() {
  NetworkMan* net = Net();
  // In the lobby once the network game runs and this machine's player has its id.
  const tNetPlayer* local = LocalPlayer();
  if (!net->IsFlagSet(NetworkMan::kFlagGameRunning) || !local || local->GetId() == tNetPlayer::kNoId) return;
  Print("network: joined as player " + std::to_string(local->GetId()));
  m_Phase = kWaitSetUp;
}

void NetworkGameStart::UpdateWaitSetUp() {
  NetworkMan* net = Net();
  // Read as a game set-up only, and checked: one that cannot be played leaves the game.
  ZelPtr<GameData> setUp = net->ReadGameSetup();
  const tNetPlayer* local = LocalPlayer();
  if (!setUp || !local) return;
  const TeamData* first = DataElement<TeamData>(setUp->m_Team, 0);
  // The first set-up gives the teams' size: this machine's team goes out with it, once.
  if (m_Vunks == 0) {
    m_Vunks = first ? first->GetNumVunks() : 0;
    if (!PublishTeam(m_Vunks)) m_Vunks = 0;
    return;
  }
  // The final one holds this machine's team: the game can start.
  for (uint32_t i = 0; i < setUp->m_Team.GetCount(); ++i)
    if (const TeamData* t = DataElement<TeamData>(setUp->m_Team, i); t && t->GetPlayerID() == local->GetId()) {
      RequestGame(*setUp);
      return;
    }
}

void NetworkGameStart::RequestGame(GameData& setUp) {
  NetworkMan* net = Net();
  CommonGameData* common = Common();
  if (!net || !common) return;
  // The same draws for the same set-up on every machine.
  ZelRandSeed(setUp.GetRandomSeed());
  ZelLocalRandSeed(setUp.GetRandomSeed() ^ kLocalSeedMix);
  if (m_Switches.net.role == NetSwitches::kJoin) common->LoadGameOptions();
  common->SetGameData(&setUp);
  common->SetLandscapeFileOverride("");
  net->StartGame();
  m_Phase = kStarting;
}

void NetworkGameStart::UpdateStarting() {
  // The level loads once every machine has passed the lobby's barriers (the service's loading
  // bit): the game logic then reports it loaded, and its turns begin at the turns' barrier.
  NetworkMan* net = Net();
  GameFlow* flow = GameFlow::GetInstance();
  // Past the start (the lobby's barrier no longer waited on, no request pending): this machine
  // is ready, as a lobby screen reports it.
  if (!m_ReadyReported && net->IsFlagSet(NetworkMan::kFlagLobby) && !net->IsFlagSet(NetworkMan::kFlagBetweenPhases) &&
      !net->IsFlagSet(NetworkMan::kFlagBusy)) {
    net->GameReady();
    m_ReadyReported = true;
  }
  if (!net->IsFlagSet(NetworkMan::kFlagLoading) || !flow) return;
  flow->RequestTransition(GameFlow::kRequestGame);
  m_Runner->WatchNetworkGame(&NetworkGameStart::PlaysTeam);
  m_Phase = kPlaying;
}

bool NetworkGameStart::PlaysTeam(uint32_t team) {
  // The team's player as the game logic keeps it for the match's teams.
  uint32_t id = 0;
  NetworkMan* net = Net();
  if (!net || !TeamLogic::FindNetworkId(team, &id) || id > 0xFFu) return false;
  const tNetPlayer* player = net->FindPlayer(static_cast<uint8_t>(id), false);
  return player && player->IsFlagSet(tNetPlayer::kFlagLocal);
}

void NetworkGameStart::UpdatePlaying() {
  m_Runner->OnLogicUpdate();
  // A machine out of step with the others (a snapshot of its own that differs, or a fault of
  // the turn's data) takes the game's state over from them before the turn is played.
  const NetworkMan* net = Net();
  const bool outOfStep = net && net->IsFlagSet(NetworkMan::kFlagOutOfStep);
  if (outOfStep != m_OutOfStep) {
    m_OutOfStep = outOfStep;
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    const std::string turn = std::to_string(logic ? logic->GetTurnNumber() : 0);
    Print(outOfStep ? "network: out of step after turn " + turn + ": a transfer runs"
                    : "network: back in step after turn " + turn);
  }
  if (!m_Runner->IsOver()) return;
  m_Updates = 0;
  m_LingerUpdates = 0;
  m_Phase = kLeaving;
}

void NetworkGameStart::UpdateLeaving() {
  NetworkMan* net = Net();
  if (!net || net->IsFlagSet(NetworkMan::kFlagIdle)) {
    m_Phase = kOver;
    return;
  }
  // A match stopped at its turn limit leaves a little while after the next turn's start has been
  // shared (this machine has then everything of the last turn; the others may still miss its
  // last bytes), or when that takes too long; a decided one at once.
  const bool stopped = m_Runner->GetOutcome() == MatchRunner::kStopped;
  if (stopped && net->GetTurnPlayer()) ++m_LingerUpdates;
  if (!m_CleanUpAsked && (!stopped || m_LingerUpdates > kStopLingerUpdates || m_Updates > kStopUpdateLimit)) {
    net->RequestCleanUp();
    m_CleanUpAsked = true;
  }
  if (m_Updates > kStopUpdateLimit + kCleanUpUpdateLimit) m_Phase = kOver;
}

void NetworkGameStart::HearPrompt(const char* key) {
  if (s_PromptListener && key) s_PromptListener->Print(std::string("prompt ") + key);
}

void NetworkGameStart::WatchPrompts() {
  NetworkMan* net = Net();
  const uint32_t code = net ? net->GetMessageCode() : NetworkMan::kMessageNone;
  if (code != m_ShownMessage) {
    m_ShownMessage = code;
    m_MessageUpdates = 0;
    m_Answered = false;
    return;
  }
  if (code == NetworkMan::kMessageNone || m_Answered || !NetworkMan::AsksForButton(code)) return;
  // A prompt that asks for a button: answered as the player's confirm press answers it.
  if (++m_MessageUpdates < kPromptAnswerUpdates) return;
  if (m_ShotWanted) {
    m_ShotDue = true;
    return;
  }
  OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeySelect);
  m_Answered = true;
}

void NetworkGameStart::OnTurnState(uint32_t mainState, uint32_t turn) {
  const uint32_t at = m_Switches.net.desyncTurn;
  // Any state from the turn's end up to its post-turn state: the program sees the states after
  // each of its updates, which run more than one tick in a network game, and the post-turn
  // state lasts one tick (the next one hands the turn over and takes the snapshot).
  if (at == 0 || m_Desynced || turn + 1 != at || mainState < BaseTurnLogic::kStateEndingTurn ||
      mainState > BaseTurnLogic::kStatePostTurn)
    return;
  // One of this machine's living Vunks gains health that the other machines know nothing of.
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v || v->GetHealth() <= 0 || !PlaysTeam(v->GetTeam())) continue;
    v->m_Health += 7;
    m_Desynced = true;
    Print("network: Vunk " + std::to_string(i) + " put out of step before turn " + std::to_string(at));
    return;
  }
}
