// The network game service: construction, the update, the routing of received datagrams, the
// failure path and the clean-up, and the operations the front end and the game call. The game
// phases are in NetworkManPhases.cpp, the prompts and the set-up check in NetworkManMessages.cpp.
#include "VunksVUD/Network/NetworkMan.h"

#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetDebugRegistry.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

ZEL_CLASS_RECORD(NetworkMan, "NetworkMan", CLSID_NetworkMan, &g_VunksVUDUnit, 0);
XServiceClass NetworkMan::s_Class(&s_NetworkMan_Record, Service::StaticClass(), &ZelFactory<NetworkMan>);
ZEL_CLASS_RECORD(NetworkService, "NetworkService", CLSID_NetworkService, &g_VunksVUDUnit, 0);
XServiceClass NetworkService::s_Class(&s_NetworkService_Record, Service::StaticClass(), &ZelFactory<NetworkService>);

namespace {
// The debug sections of the network layer and the levels a network game runs them at.
struct SectionLevel {
  const char* name;
  int32_t level;
};
constexpr SectionLevel kSectionLevels[] = {
    {"NetworkMan", 1},    {"tNetUdpSocket", 1}, {"tNetSession", 3},   {"tNetPlayer", 3},    {"tNetPlayerSet", 3},
    {"tNetMirror", 1},    {"tNetThrottle", 1},  {"tNetSequencer", 1}, {"tNetDataPipe", 1},  {"tNetResyncher", 1},
};

// The enemy kills of a Vunk's statistics record: the counter the team statistics total first.
constexpr uint32_t kStatEnemyKills = 1;

// Asks an object to close; true once it is closed and deleted.
template <class T>
bool CloseAndDelete(T*& object) {
  // A null pointer counts as closed, so objects deleted on an earlier pass do not hold up
  // UpdateCleanUp when it runs again.
  if (!object) return true;
  object->Kill();
  // Still closing: the object is kept and the caller tries again on a later update, so Kill has to
  // stand being called more than once.
  if (!object->IsFlagSet(0)) return false;
  delete object;
  object = nullptr;
  return true;
}
}  // namespace

NetworkMan::NetworkMan() : tNetStateObject<NetworkMan, 17>(&NetworkMan::UpdateIdle) {
  s_Instance = this;
  tNetDebugRegistry& registry = tNetDebugRegistry::GetInstance();
  registry.AddSpooler(&m_Spooler);
  for (const SectionLevel& s : kSectionLevels) registry.SetSectionLevel(s.name, s.level);
}

// Deletes whatever is left without waiting for it to close, in the order UpdateCleanUp uses, with
// the session last.
NetworkMan::~NetworkMan() {
  delete m_Resyncher;
  delete m_DataPipe;
  delete m_Sequencer;
  delete m_pMirror;
  delete m_PlayerSet;
  delete m_Session;
  // The spooler is a member, so the registry must let go of it before it is destroyed.
  tNetDebugRegistry::GetInstance().RemoveSpooler(&m_Spooler);
  // A NetworkMan built later has already put itself in s_Instance, and that pointer must survive
  // this destructor.
  if (s_Instance == this) s_Instance = nullptr;
}

NetiPhoneAbstract* NetworkMan::GetTransport() const {
  return m_TransportOverride ? m_TransportOverride : NetiPhoneAbstract::GetInstance();
}

void NetworkMan::SetGameQueries(const GameQueries& queries) { s_Queries = queries; }

int32_t NetworkMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // The base class handles birth first; if it fails, the throttle is not fetched and the
    // negative code is returned.
    if (Service::HandleMessage(msg) < 0) return static_cast<int32_t>(0x80000008u);
    m_Throttle = tNetThrottle::GetInstance();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath && HasSomethingToLeave()) {
    // The other players are told before the clean-up is requested, because UpdateCleanUp deletes
    // the player set that tells them.
    if (m_PlayerSet && !IsMatchOver()) m_PlayerSet->AnnounceLeaving();
    Post(kRequestCleanUp);
  }
  return Service::HandleMessage(msg);
}

// ---- The update --------------------------------------------------------------------------

uint32_t NetworkMan::LogicUpdate(uint32_t timeMs) {
  // The transport sends, resends, times out and receives only when it is updated: while a
  // network game is under way or cleaned up, and then until it is idle again.
  // An idle service does not even ask for the transport, which would make it.
  if (!IsFlagSet(kFlagIdle)) m_bPumpTransport = true;
  if (m_bPumpTransport) {
    if (NetiPhoneAbstract* transport = GetTransport()) {
      transport->Update();
      // Both sides must be idle before the pumping stops. A leave request made by BeginCleanUp may
      // still be in progress when the service itself has gone idle.
      if (IsFlagSet(kFlagIdle) && transport->IsIdle()) m_bPumpTransport = false;
    } else {
      m_bPumpTransport = false;
    }
  }

  // Compared again after the objects and the state have run, so several changes in one update lead
  // to a single HandPeersOn.
  const uint32_t versionBefore = m_DataVersion;
  if (m_bForceANewDataVersion) {
    m_bForceANewDataVersion = false;
    ++m_DataVersion;
    ZelLogDebugLine("m_bForceANewDataVersion TRUE\n");
  }
  if (!IsFlagSet(kFlagIdle) && !m_bCleaningUp) {
    // With no battery query installed the level reads as full and never aborts a game.
    const float battery = s_Queries.batteryLevel ? s_Queries.batteryLevel() : 1.0f;
    if (battery < kLowBattery && !IsFlowInMatch()) Abort(kMessageBattery);
  }
  // Abort sets m_bCleaningUp through BeginCleanUp, so the flag is tested anew before each check;
  // otherwise a second failure in the same update would replace the first message and start the
  // clean-up again.
  if (!IsFlagSet(kFlagIdle) && !m_bCleaningUp) CheckTransportStatus();
  if (!IsFlagSet(kFlagIdle) && !m_bCleaningUp) {
    const XVolatileMem* mem = XVolatileMem::GetCurrent();
    // This exit shows no message of its own, unlike the battery and transport checks above.
    if (mem && mem->flags[0] != 0) FailurePath();
  }
  // A requested clean-up is a normal exit: it waits for no prompt and raises no error flag.
  // FailurePath clears the request, so a failure found earlier in this update is not turned into a
  // normal exit here.
  if (GetRequest() == kRequestCleanUp) {
    m_bKeepErrorPrompt = false;
    m_bErrorExit = false;
    SetRequest(0);
    SetFlags(false, kFlagEnd);
    SetFlags(true, kFlagBusy, kFlagEnd);
    BeginCleanUp();
  }
  // Datagrams are handed out before the objects update, so the objects and then the current state
  // work with what arrived in this same update.
  DispatchPackets();
  UpdateObjects();
  RunState();
  Service::LogicUpdate(timeMs);
  if (m_DataVersion != versionBefore) HandPeersOn();
  TallyNameTable();
  return kUpdateMs;
}

bool NetworkMan::IsFlowInMatch() const {
  // A query that is not installed reads as 0, which matches none of the values below, so the flow
  // then counts as outside a match.
  const uint32_t state = s_Queries.flowState ? s_Queries.flowState() : 0;
  const uint32_t transition = s_Queries.flowTransition ? s_Queries.flowTransition() : 0;
  return state == 4 || state == 5 || state == 7 || transition == 2 || transition == 5;
}

// Only the first matching condition is reported. Where the server state is reset, that comes after
// Abort, because Abort disconnects the transport and NetiPhoneInternet looks at the timed-out
// state while doing so.
void NetworkMan::CheckTransportStatus() {
  NetiPhoneAbstract* t = GetTransport();
  if (!t) return;
  if (t->ServerIsNewer()) {
    Abort(kMessageServerNewer);
  } else if (t->ServerTimedOut()) {
    Abort(kMessageConnectionLost);
    t->ResetServerState();
  } else if (t->ServerRequestFailed()) {
    if (t->IsReasonGameFull()) {
      Abort(kMessageGameFull);
      t->ResetServerState();
    } else if (t->IsReasonKicked()) {
      Abort(kMessageRemoved);
    } else {
      // The message is chosen before Abort runs. This matters because disconnecting
      // NetiPhoneInternet clears the cancelled reason that these two questions read.
      Abort(t->ServerRequestFailedHost() ? kMessageDeclinedHost
                                         : t->ServerRequestFailedJoin() ? kMessageDeclinedJoin : kMessageFailedToConnect);
      t->ResetServerState();
    }
  }
}

// Updates the objects that exist and turns their changes into m_DataVersion steps, which make
// LogicUpdate hand the peers on. A failure only starts the clean-up; the objects are deleted later
// by UpdateCleanUp, so the rest of this method can go on using them. Once m_bCleaningUp is set,
// further failures are ignored.
void NetworkMan::UpdateObjects() {
  if (m_pMirror) {
    m_pMirror->Update();
    if (m_pMirror->GetVersion() != m_LastMirrorVersion) {
      m_LastMirrorVersion = m_pMirror->GetVersion();
      ++m_DataVersion;
    }
  }
  if (m_PlayerSet) {
    m_PlayerSet->Update();
    if (m_PlayerSet->GetChangeCount() != m_LastPlayerSetChanges) {
      m_LastPlayerSetChanges = m_PlayerSet->GetChangeCount();
      ++m_DataVersion;
    }
    if (!m_bCleaningUp && m_PlayerSet->IsFlagSet(tNetPlayerSet::kFlagFailed)) {
      m_bKeepErrorPrompt = true;
      const tNetPlayerSet::Refusal& refusal = tNetPlayerSet::GetRefusal();
      if (refusal.refused) {
        static constexpr uint32_t kRefusalMessages[] = {10, 14, 13, 15, 18, 25};
        // The refusal reason is the index: reason 2 shows message 13. A reason of 6 or more shows
        // nothing, but the game is still left.
        if (refusal.reason < std::size(kRefusalMessages)) ShowMessage(kRefusalMessages[refusal.reason], 0);
      } else {
        // Someone who joined has lost the game they were in, while the other side has lost its
        // players.
        ShowMessage(m_bJoinedGame ? kMessageConnectionLost : kMessageAllPlayersLeft, 0);
      }
      FailurePath();
    }
  }
  if (m_Session) {
    m_Session->Update();
    if (m_Session->GetNumResults() != m_LastResultCount) {
      m_LastResultCount = m_Session->GetNumResults();
      ++m_DataVersion;
    }
    if (!m_bCleaningUp && m_Session->IsFlagSet(tNetSession::kFlagFailed)) AbortWithMessage(kMessageAllPlayersLeft);
  }
  if (m_Sequencer) {
    m_Sequencer->Update();
    if (!m_bCleaningUp && m_Sequencer->IsFlagSet(tNetSequencer::kFlagFailed)) AbortWithMessage(kMessageAllPlayersLeft);
  }
  if (m_DataPipe) {
    m_DataPipe->Update();
    // A fault in the pipe does not end the game. It only marks the game as out of step, and the
    // test keeps the flag from being set again on every update.
    if (m_DataPipe->IsFlagSet(tNetDataPipe::kFlagFault) && !IsFlagSet(kFlagOutOfStep))
      SetFlags(true, kFlagOutOfStep, kFlagEnd);
  }
  if (m_Resyncher) {
    m_Resyncher->Update();
    if (m_Resyncher->IsFlagSet(tNetResyncher::kFlagResynching) && !IsFlagSet(kFlagOutOfStep))
      SetFlags(true, kFlagOutOfStep, kFlagEnd);
    if (!m_bCleaningUp && m_Resyncher->IsFlagSet(tNetResyncher::kFlagFailed)) AbortWithMessage(kMessageAllPlayersLeft);
  }
}

// Keep the error prompt, show the message and take the failure path.
void NetworkMan::AbortWithMessage(uint32_t code) {
  // Unlike Abort, this neither changes the return screen nor announces the departure to the other
  // players. The flag makes UpdateCleanUp wait until the prompt is answered.
  m_bKeepErrorPrompt = true;
  ShowMessage(code, 0);
  FailurePath();
}

// Gives the mirror, the sequencer and the resyncher the same list of remote players. Players who
// have not joined and local ones are left out, and the list stops at kMaxPeers.
void NetworkMan::HandPeersOn() {
  if (!m_PlayerSet) return;
  tNetAddress peers[kMaxPeers];
  uint32_t count = 0;
  // Counts down from the last player, so three players are visited as 2, 1, 0, and an empty set
  // skips the loop without wrapping.
  for (uint32_t i = m_PlayerSet->GetNumPlayers(); i-- > 0 && count < kMaxPeers;) {
    const tNetPlayer* p = m_PlayerSet->GetPlayer(i);
    if (p && p->IsFlagSet(tNetPlayer::kFlagJoined) && !p->IsFlagSet(tNetPlayer::kFlagLocal)) peers[count++] = p->GetAddress();
  }
  // The array lives only for this call, so a receiver has to copy the addresses it wants to keep.
  // A count of 0 tells them that no peers are left.
  if (m_pMirror) m_pMirror->SetPeers(peers, count);
  if (m_Sequencer) m_Sequencer->SetPeers(peers, count);
  if (m_Resyncher) m_Resyncher->UpdateSynchs(peers, count);
}

// Rebuilds the team totals from zero on each update, so nothing is counted twice. Two Vunks of one
// team with 2 and 1 kills, the second with no health, give a total of 3 and a dead count of 1.
// Without a VunkMan the last totals stay.
void NetworkMan::TallyNameTable() {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return;
  for (NameEntry& e : m_NameTable) {
    e.statsTotal = 0;
    e.deadCount = 0;
  }
  for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) {
    const Vunk* v = vunks->GetVunk(i);
    // The team number indexes the name table, so a Vunk whose team lies outside it is skipped.
    if (!v || v->GetTeam() >= kNameTableSize) continue;
    NameEntry& e = m_NameTable[v->GetTeam()];
    e.statsTotal += static_cast<int32_t>(v->GetStat(kStatEnemyKills));
    if (v->GetHealth() == 0) ++e.deadCount;
  }
}

void NetworkMan::DispatchPackets() {
  // While the session is busy nothing is read from it in this update.
  if (!m_Session || m_Session->IsFlagSet(kFlagBusy)) return;
  uint8_t buffer[kPacketBytes];
  for (;;) {
    uint32_t length = 0;
    tNetAddress from;
    m_Session->Recv(buffer, sizeof buffer, length, from);
    // The first two bytes are the header, so 12 bytes carry a payload of 10. Anything without a
    // payload, or longer than the buffer, ends the loop until the next update.
    if (length <= 2 || length > sizeof buffer) return;
    const uint8_t channel = buffer[0];
    const uint32_t payload = length - 2;
    // Cleared only when a known channel has no object to receive it. A datagram on an unknown
    // channel is therefore dropped without a log line.
    bool taken = true;
    if (channel == kNetChannelMirror) {
      if (m_pMirror) m_pMirror->ProcessPacket(buffer, from, payload);
      else taken = false;
    } else if (channel == kNetChannelSession) {
      m_Session->ProcessPacket(buffer, from, payload);
    } else if (channel == kNetChannelPlayerSet ||
               (channel >= kNetChannelFirstPlayer && channel <= kNetChannelLastPlayer)) {
      if (m_PlayerSet) m_PlayerSet->ProcessPacket(buffer, from, payload);
      else taken = false;
    } else if (channel == kNetChannelSequencer) {
      if (m_Sequencer) m_Sequencer->ProcessPacket(buffer, from, payload);
      else taken = false;
    } else if (channel == kNetChannelDataPipe) {
      if (m_DataPipe) m_DataPipe->ProcessPacket(buffer, from, payload);
      else taken = false;
    } else if (channel == kNetChannelResyncher) {
      if (m_Resyncher) m_Resyncher->ProcessPacket(buffer, from, payload);
      else taken = false;
    }
    if (!taken) ZelLogDebugLine("NetworkMan::DispatchPackets - no object for channel %u from %s\n", channel, from.Format());
  }
}

// ---- Failures and clean-up ---------------------------------------------------------------

void NetworkMan::FailurePath() {
  // Dropping the pending request keeps a clean-up posted earlier from clearing m_bErrorExit in
  // LogicUpdate.
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagBusy, kFlagEnd);
  m_bErrorExit = true;
  BeginCleanUp();
}

void NetworkMan::BeginCleanUp() {
  m_bCleaningUp = true;
  // The closing itself happens over later runs of UpdateCleanUp. The transport is told to
  // disconnect now and goes on being pumped by LogicUpdate until it is idle.
  SetState(&NetworkMan::UpdateCleanUp);
  ZelLogDebugLine("NetworkMan::BeginCleanUp - NetiPhoneAbstract::GetInstance()->DisconnectFromNetwork\n");
  if (NetiPhoneAbstract* t = GetTransport()) t->DisconnectFromNetwork();
}

// Ends the network game with a message that the player has to answer. Callers test m_bCleaningUp
// first, since a second call would replace the message and begin the clean-up anew.
void NetworkMan::Abort(uint32_t code) {
  // The return screen changes only when the players vanish from a match still being played, not in
  // the lobby or after the match is decided.
  if (code == kMessageAllPlayersLeft && !IsFlagSet(kFlagLobby) && !IsMatchOver()) {
    if (CommonGameData* common = CommonGameData::GetInstance()) {
      common->SetUIReturnScreen(7);
      common->CopyReturnScreenToFeedback();
    }
  }
  m_bKeepErrorPrompt = true;
  ShowMessage(code, 0);
  // Has to come before FailurePath, which disconnects the transport that would carry the
  // announcement.
  if (m_PlayerSet && !IsMatchOver()) m_PlayerSet->AnnounceLeaving();
  FailurePath();
}

// Runs once per update until every step has passed, so each early return means trying again next
// time. Steps already finished must do no harm when repeated.
void NetworkMan::UpdateCleanUp() {
  // Releases a hold set by BeginTurn or EndRound, so the game is not kept waiting for a network
  // game that is closing.
  if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetFree);
  // The chain stops at the first object that is still closing, so they go strictly one after
  // another. The session comes last and stays available until the others are gone.
  if (!CloseAndDelete(m_Resyncher) || !CloseAndDelete(m_DataPipe) || !CloseAndDelete(m_Sequencer) ||
      !CloseAndDelete(m_pMirror) || !CloseAndDelete(m_PlayerSet) || !CloseAndDelete(m_Session))
    return;
  // Without a GenericScreen nobody could answer the prompt, so the wait is skipped.
  if (m_bKeepErrorPrompt && GenericScreen::GetInstance()) {
    if (!IsPromptAnswered()) return;
    m_bKeepErrorPrompt = false;
    ShowMessage(kMessageNone, 0);
  }
  // Once the notice is up, IsShowingMessage keeps later passes from starting it and its time
  // again.
  if (m_bSessionStarted && !IsShowingMessage()) ShowMessage(kMessageDisconnecting, kDisconnectingMs);
  // A false result keeps the service in this state for another update; the flags below change only
  // after the message has been taken down.
  if (!ShowMessage(kMessageNone, 0)) return;
  m_bSessionStarted = false;
  m_bJoinedGame = false;
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  // The error exit is raised next to the idle flag, so whoever sees the service idle can tell a
  // failure from a normal leave.
  if (m_bErrorExit) SetFlags(true, kFlagErrorExit, kFlagEnd);
  m_bCleaningUp = false;
  m_bInTurn = false;
  SetState(&NetworkMan::UpdateIdle);
}

// ---- The front end's side ----------------------------------------------------------------

void NetworkMan::CreatePlayers(uint32_t count, const char* const* names) {
  // An existing set is reused, so a second call adds to the same players. If the allocation fails,
  // the service takes the failure path.
  if (!m_PlayerSet) m_PlayerSet = new (std::nothrow) tNetPlayerSet();
  if (!m_PlayerSet) {
    FailurePath();
    return;
  }
  m_PlayerSet->AddLocalPlayers(count, names);
}

void NetworkMan::Search() {
  if (!m_Session) m_Session = new tNetSession(m_TransportOverride);
  // Clearing the idle flag is what makes LogicUpdate start pumping the transport.
  SetFlags(false, kFlagIdle, kFlagSearchFrozen, kFlagEnd);
  Post(kRequestSearch);
}

void NetworkMan::StopSearch() {
  SetFlags(false, kFlagSearchResults, kFlagEnd);
  Post(kRequestStop);
}

void NetworkMan::Host(const char* playerName) {
  if (!m_Session) m_Session = new tNetSession(m_TransportOverride);
  // The host is looked up by name among the players that CreatePlayers added. Without a player set
  // no host is chosen, so CreatePlayers has to come first.
  if (m_PlayerSet) m_PlayerSet->SetHostPlayer(m_PlayerSet->FindByName(playerName ? playerName : ""));
  SetFlags(false, kFlagIdle, kFlagSearchResults, kFlagSearchFrozen, kFlagEnd);
  Post(kRequestHost);
}

void NetworkMan::Join(const char* gameName) {
  // No session is made here: the one created by Search has to exist for the game name to be passed
  // on.
  if (m_Session) m_Session->Join(gameName ? gameName : "");
  SetFlags(false, kFlagSearchResults, kFlagEnd);
  Post(kRequestJoin);
}

// This and the lookups that follow can be called at any time: with no session or player set they
// answer 0 or null.
uint32_t NetworkMan::GetNumSearchResults() const { return m_Session ? m_Session->GetNumResults() : 0; }
tNetSearchResult* NetworkMan::GetSearchResult(uint32_t index) const {
  return m_Session ? m_Session->GetResult(index) : nullptr;
}
uint32_t NetworkMan::GetNumPlayers() const { return m_PlayerSet ? m_PlayerSet->GetNumPlayers() : 0; }
tNetPlayer* NetworkMan::GetPlayer(uint32_t index) const { return m_PlayerSet ? m_PlayerSet->GetPlayer(index) : nullptr; }
tNetPlayer* NetworkMan::GetHostPlayer() const { return m_PlayerSet ? m_PlayerSet->GetHostPlayer() : nullptr; }
tNetPlayer* NetworkMan::GetPlayerBySlot(uint16_t slot) const {
  return m_PlayerSet ? m_PlayerSet->FindBySlot(slot) : nullptr;
}
tNetPlayer* NetworkMan::FindPlayer(uint8_t id, bool alsoDeparted) const {
  return m_PlayerSet ? m_PlayerSet->FindById(id, alsoDeparted) : nullptr;
}
tNetPlayer* NetworkMan::GetLocalPlayer() const {
  if (!m_PlayerSet) return nullptr;
  // Searches from the end, so with several local players the one with the highest index is
  // returned.
  for (uint32_t i = m_PlayerSet->GetNumPlayers(); i-- > 0;)
    if (tNetPlayer* p = m_PlayerSet->GetPlayer(i); p && p->IsFlagSet(tNetPlayer::kFlagLocal)) return p;
  return nullptr;
}
tNetPlayer* NetworkMan::GetPendingJoiner() const {
  // A joiner is held back while a message is showing and is offered again once it has gone.
  if (IsShowingMessage() || !m_PlayerSet) return nullptr;
  return m_PlayerSet->GetPendingJoiner();
}
void NetworkMan::AcceptPlayer(uint16_t slot) {
  // GetPlayerBySlot finds a player only when there is a player set, so the pointer needs no test
  // of its own.
  if (tNetPlayer* p = GetPlayerBySlot(slot)) m_PlayerSet->AssignId(p);
}
void NetworkMan::RejectPlayer(uint16_t slot) {
  if (tNetPlayer* p = GetPlayerBySlot(slot)) m_PlayerSet->RemoveByAddress(p);
}

bool NetworkMan::SetPlayerData(uint16_t slot, const void* data, uint16_t length) {
  tNetPlayer* p = GetPlayerBySlot(slot);
  return p && p->SetData(data, length);
}

bool NetworkMan::SetPlayerContainer(uint16_t slot, XContainer* container) {
  if (!container) return false;
  uint32_t length = 0;
  const uint8_t* bytes = m_Stream.Write(container, length);
  // The length is passed on in 16 bits, so a longer record is refused: 65536 bytes would otherwise
  // be cast to a length of 0.
  if (!bytes || length > 0xFFFFu) return false;
  return SetPlayerData(slot, bytes, static_cast<uint16_t>(length));
}

bool NetworkMan::GetPlayerData(uint16_t slot, const uint8_t*& data, uint16_t& length) const {
  const tNetPlayer* p = GetPlayerBySlot(slot);
  return p && p->GetData(data, length);
}

ZelPtr<TeamData> NetworkMan::ReadPlayerContainer(uint16_t slot) {
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  if (!GetPlayerData(slot, data, length) || !data || length == 0) return ZelPtr<TeamData>();
  return m_Stream.ReadTeamData(data, length);
}

bool NetworkMan::SetGameSetupData(const void* record, uint16_t length) {
  // Only the host writes the set-up; the others read it through GetGameSetupData.
  if (!IsFlagSet(kFlagHosting) || !m_pMirror) return false;
  return m_pMirror->SetData(record, length);
}

bool NetworkMan::SetGameSetupContainer(GameData* record) {
  if (!record || !IsFlagSet(kFlagHosting) || !m_pMirror) return false;
  // The mark is set before writing so that it is part of the bytes sent. The caller's record is
  // changed even if the writing then fails.
  record->SetWarzoneGame(true);
  if (CommonGameData* common = CommonGameData::GetInstance()) common->SetLockFlag(10);
  uint32_t length = 0;
  const uint8_t* bytes = m_Stream.Write(record, length);
  if (!bytes || length > 0xFFFFu) return false;
  return m_pMirror->SetData(bytes, static_cast<uint16_t>(length));
}

bool NetworkMan::GetGameSetupData(const uint8_t*& data, uint16_t& length) const {
  return m_pMirror && m_pMirror->GetData(data, length);
}

ZelPtr<GameData> NetworkMan::ReadGameSetup() {
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  if (!GetGameSetupData(data, length) || !data || length == 0) return ZelPtr<GameData>();
  ZelPtr<GameData> setup = m_Stream.ReadGameData(data, length);
  // The set-up is checked before anyone can use it. A refused one yields null and also ends the
  // network game, so this read can start the clean-up.
  if (setup && !IsGameSetupSound(*setup)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "NetworkMan: the game set-up of the host is refused\n");
    if (!m_bCleaningUp && !IsFlagSet(kFlagIdle)) Abort(kMessageAllPlayersLeft);
    return ZelPtr<GameData>();
  }
  return setup;
}

void NetworkMan::CloseLobby() {
  ShowMessage(kMessageWaitingLoad, 0);
  if (m_PlayerSet) m_PlayerSet->SetAccepting(false);
}

void NetworkMan::ReopenLobby() {
  if (GenericScreen* screen = GenericScreen::GetInstance()) screen->RemovePrompt(XString(kPromptName));
  // The prompt is removed directly rather than through ShowMessage, so the message code has to be
  // reset by hand.
  m_MessageCode = kMessageNone;
  if (m_PlayerSet) m_PlayerSet->SetAccepting(true);
}

void NetworkMan::KillSession() {
  // Only asks the session to close; the object stays until UpdateCleanUp deletes it.
  if (m_Session) m_Session->Kill();
}

void NetworkMan::Leave(bool errorExit) {
  FailurePath();
  // Set after FailurePath, which always sets the flag to true and would overwrite the caller's
  // choice.
  m_bErrorExit = errorExit;
}

void NetworkMan::ReportConnectionLost() {
  if (!IsFlagSet(kFlagIdle) && !m_bCleaningUp) Abort(kMessageConnectionLost);
}

// ---- The game's side ---------------------------------------------------------------------

void NetworkMan::GameReady() {
  if (!IsFlagSet(kFlagGameRunning)) return;
  SetFlags(false, kFlagWaitingReady, kFlagEnd);
  Post(kRequestGameReady);
}

void NetworkMan::LevelLoaded() {
  if (IsFlagSet(kFlagGameRunning)) Post(kRequestLevelLoaded);
}

void NetworkMan::StartGame() {
  if (IsFlagSet(kFlagGameRunning)) Post(kRequestStartGame);
}

// Outside a network game the end of a round asks nothing of the service: a request would leave
// it busy and the throttle holding the game, with no network game to release either.
void NetworkMan::EndRound() {
  if (!IsFlagSet(kFlagGameRunning)) return;
  SetFlags(false, kFlagLevelLoaded, kFlagEnd);
  Post(kRequestEndRound);
  if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetHold);
  // The resyncher takes a snapshot at the end of each round as well as at the start of each turn.
  if (m_Resyncher) m_Resyncher->Snapshot();
}

void NetworkMan::EndTurn() {
  if (!IsFlagSet(kFlagGameRunning)) return;
  // GetTurnPlayer answers null from here on, although m_TurnPlayerId keeps the id for BeginTurn to
  // store as the previous one.
  m_bInTurn = false;
  ZelLogDebugLine("InTurn = FALSE\n");
  Post(kRequestStop);
}

void NetworkMan::BeginTurn(uint8_t playerId) {
  // Stored before the running test, so it is updated even when the call goes no further.
  m_PreviousTurnPlayerId = m_TurnPlayerId;
  if (!IsFlagSet(kFlagGameRunning)) {
    ZelLogDebugLine("NetworkMan::BeginTurn not open\n");
    return;
  }
  // An id that matches no present player becomes kNoPlayer, which makes HasTurnPlayer false during
  // a network game.
  m_TurnPlayerId = FindPlayer(playerId, false) ? playerId : kNoPlayer;
  if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetHold);
  ZelLogDebugLine("NetworkMan::BeginTurn resyncer->Snapshot\n");
  if (m_Resyncher) m_Resyncher->Snapshot();
  Post(kRequestBeginTurn);
}

// Outside a network game this is true, so a local game never has to wait for a turn player.
bool NetworkMan::HasTurnPlayer() const { return !IsFlagSet(kFlagGameRunning) || m_TurnPlayerId != kNoPlayer; }

tNetPlayer* NetworkMan::GetTurnPlayer() const {
  if (!m_bInTurn || !IsFlagSet(kFlagGameRunning)) return nullptr;
  return FindPlayer(m_TurnPlayerId, false);
}

// Decides whether leaving still has to be announced to the others. A game with a non-zero logic
// type is never over here. With no game logic the match counts as over unless the service is in
// the lobby.
bool NetworkMan::IsMatchOver() const {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (game && game->GetLogicType() != 0) return false;
  if (!s_Queries.gameLogicExists || !s_Queries.gameLogicExists()) return !IsFlagSet(kFlagLobby);
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  const uint32_t roundsToWin = scheme ? scheme->GetRoundsToWin() : 0;
  const uint32_t most = s_Queries.mostRoundsWon ? s_Queries.mostRoundsWon() : 0;
  // With 2 rounds to win, a best score of 1 gives false and 2 gives true. A missing scheme needs 0
  // rounds, so the match then counts as over.
  return most >= roundsToWin;
}

void NetworkMan::RequestCleanUp() {
  if (!HasSomethingToLeave()) return;
  // The announcement goes out now; the disconnect follows when LogicUpdate picks up the request.
  if (m_PlayerSet && !IsMatchOver()) m_PlayerSet->AnnounceLeaving();
  Post(kRequestCleanUp);
}

// An idle service that holds no session and no players has nothing to clean up: the front end
// asks for a clean-up whenever it returns to its menus, and that must not reach the transport
// (a player who never plays a network game sends nothing).
bool NetworkMan::HasSomethingToLeave() const { return !IsFlagSet(kFlagIdle) || m_Session || m_PlayerSet; }

// ---- The empty service -------------------------------------------------------------------

uint32_t NetworkService::LogicUpdate(uint32_t timeMs) {
  // Adds no work of its own to the base class's update.
  Service::LogicUpdate(timeMs);
  return 40;
}

int32_t NetworkService::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // Any failure of the base class at birth is reported as this one code, which is negative as a
    // signed value.
    if (Service::HandleMessage(msg) < 0) return static_cast<int32_t>(0x80000008u);
    return 0;
  }
  return Service::HandleMessage(msg);
}
