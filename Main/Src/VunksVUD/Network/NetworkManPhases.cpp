// The phases of a network game, one state function each: search or host, join, the lobby, the
// loading of a level, the cycle of turns and the wait between rounds; and the exchange of the
// turn's datagrams, through which every other machine replays the turn of the machine that
// plays it. A state that moves on stores the next state, which runs from the next update.
#include <cstring>
#include <new>

#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {
// The signed difference survives the wrap of the millisecond clock: now 5 and time 0xFFFFFFFB give
// 10, so the time is reached. It holds while the two lie less than 2^31 ms apart, about 24 days.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }
// In all three overloads a missing object counts as not busy, so a state never waits for something
// that does not exist.
bool IsBusy(const tNetSequencer* s) { return s && s->IsFlagSet(tNetSequencer::kFlagBusy); }
bool IsBusy(const tNetMirror* m) { return m && m->IsFlagSet(tNetMirror::kFlagBusy); }
bool IsBusy(const tNetPlayerSet* p) { return p && p->IsFlagSet(tNetPlayerSet::kFlagBusy); }
}  // namespace

// ---- Search, join and host ---------------------------------------------------------------

void NetworkMan::UpdateIdle() {
  const uint32_t request = GetRequest();
  // Any other request stays posted; it is cleared only when this state acts on it.
  if (request != kRequestSearch && request != kRequestHost) return;
  SetRequest(0);
  SetState(request == kRequestSearch ? &NetworkMan::UpdateSearch1 : &NetworkMan::UpdateHost1);
}

void NetworkMan::UpdateSearch1() {
  m_bSessionStarted = true;
  // The session works over several updates. This state starts the search and the next one polls
  // its busy flag for the outcome.
  if (m_Session) m_Session->Search();
  SetState(&NetworkMan::UpdateSearch2);
}

void NetworkMan::UpdateSearch2() {
  ShowMessage(kMessageSearching, 1000);
  if (!m_Session) return FailurePath();
  // The busy flag is tested first, because the searching flag tells success or failure only once
  // the session has finished starting.
  if (m_Session->IsFlagSet(tNetSession::kFlagBusy)) return;
  if (!m_Session->IsFlagSet(tNetSession::kFlagSearching)) return FailurePath();
  NetiPhoneAbstract* transport = GetTransport();
  if (!NetiPhoneAbstract::IsPeerToPeer() && transport && !transport->IsConnected()) return;
  // Holds the state here until the prompt has been up for its 1000 ms, even if the search started
  // at once.
  if (!ShowMessage(kMessageNone, 0)) return;
  SetFlags(false, kFlagEnd);
  // SetFlags takes the value first, then a list of bits that must end with kFlagEnd.
  SetFlags(true, kFlagSearchResults, kFlagEnd);
  SetState(&NetworkMan::UpdateSearching);
}

void NetworkMan::UpdateSearching() {
  switch (GetRequest()) {
    case kRequestSearch:
      // A new search withdraws the old results at once; UpdateSearch2 raises the bit again when
      // the new search runs.
      SetFlags(false, kFlagSearchResults, kFlagEnd);
      SetState(&NetworkMan::UpdateSearch1);
      break;
    case kRequestStop:
      SetState(&NetworkMan::UpdateStopSearch1);
      break;
    case kRequestJoin:
      SetState(&NetworkMan::UpdateJoin1);
      break;
    case kRequestHost:
      SetState(&NetworkMan::UpdateHost1);
      break;
    default:
      // Leaves before the request is cleared, so a request this state does not know remains
      // posted.
      return;
  }
  SetRequest(0);
}

void NetworkMan::UpdateStopSearch1() {
  if (m_Session) m_Session->SetClosed(true);
  SetState(&NetworkMan::UpdateStopSearch2);
}

void NetworkMan::UpdateStopSearch2() {
  if (!m_Session) return FailurePath();
  if (m_Session->IsFlagSet(tNetSession::kFlagBusy)) return;
  if (!m_Session->IsFlagSet(tNetSession::kFlagClosed)) return FailurePath();
  // The search is closed but its results stay available, now marked as frozen.
  SetFlags(false, kFlagBusy, kFlagEnd);
  SetFlags(true, kFlagSearchFrozen, kFlagEnd);
  SetState(&NetworkMan::UpdateStopped);
}

void NetworkMan::UpdateStopped() {
  const uint32_t request = GetRequest();
  // Relies on search, stop, join and host having the consecutive codes 2 to 5. UpdateSearching
  // handles exactly these four, so the call below always moves on and clears the request.
  if (request < kRequestSearch || request > kRequestHost) return;
  SetFlags(false, kFlagSearchFrozen, kFlagEnd);
  UpdateSearching();
}

void NetworkMan::UpdateJoin1() {
  ShowMessage(kMessageConnecting, 1000);
  NetiPhoneAbstract* transport = GetTransport();
  if (!NetiPhoneAbstract::IsPeerToPeer() && transport) {
    // Cancellation is tested before the connection, since a cancelled attempt might otherwise wait
    // here for a connection that does not come. A full game gets its own prompt; other causes take
    // the general failure path.
    if (transport->WasCancelled()) {
      if (transport->IsReasonGameFull()) return Abort(kMessageGameFull);
      return FailurePath();
    }
    if (!transport->IsConnected()) return;
  }
  if (!m_Session) return FailurePath();
  if (m_Session->IsFlagSet(tNetSession::kFlagBusy)) return;
  if (!m_Session->IsFlagSet(tNetSession::kFlagJoined)) return FailurePath();
  m_bJoinedGame = true;
  SetState(&NetworkMan::UpdateCreateGame);
}

void NetworkMan::UpdateHost1() {
  m_bSessionStarted = true;
  const tNetPlayer* host = GetHostPlayer();
  // Without a host player the session is hosted under an empty name.
  if (m_Session) m_Session->Host(host ? host->GetName() : "");
  SetState(&NetworkMan::UpdateHost2);
}

void NetworkMan::UpdateHost2() {
  ShowMessage(kMessageConnecting, 3000);
  if (!m_Session) return FailurePath();
  if (m_Session->IsFlagSet(tNetSession::kFlagBusy)) return;
  if (!m_Session->IsFlagSet(tNetSession::kFlagHosted)) return FailurePath();
  // Must be set before UpdateCreateGame runs, because the mirror is opened with this flag.
  SetFlags(true, kFlagHosting, kFlagEnd);
  SetState(&NetworkMan::UpdateCreateGame);
}

// ---- The lobby ---------------------------------------------------------------------------

bool NetworkMan::CreateGameObjects() {
  // Each object is stored in its member as soon as it is made, so a false return part of the way
  // leaves the earlier ones there for the clean-up. The player set and the session must exist
  // already; the others are opened on that session.
  if (!m_PlayerSet || !m_Session) return false;
  m_PlayerSet->Open(m_Session);
  m_PlayerSet->SetAccepting(true);
  // With the test switch on, the mirror stays null and the next line takes the same way out as
  // when memory runs out.
  if (!s_FailCreation) m_pMirror = new (std::nothrow) tNetMirror();
  if (!m_pMirror) return false;
  // Name, channel and session are given before Open, which is also told whether this machine
  // hosts.
  m_pMirror->SetName(kMirrorName);
  m_pMirror->SetChannel(kNetChannelMirror);
  m_pMirror->SetSession(m_Session);
  m_pMirror->Open(IsFlagSet(kFlagHosting));
  m_Sequencer = new (std::nothrow) tNetSequencer();
  if (!m_Sequencer) return false;
  m_Sequencer->Open(m_Session);
  m_DataPipe = new (std::nothrow) tNetDataPipe();
  if (!m_DataPipe) return false;
  m_DataPipe->Open(m_Session);
  m_Resyncher = new (std::nothrow) tNetResyncher(m_SnapshotSource);
  if (!m_Resyncher) return false;
  m_Resyncher->Open(m_Session);
  return true;
}

void NetworkMan::UpdateCreateGame() {
  if (!CreateGameObjects()) {
    // What was made is closed and deleted by the clean-up.
    if (NetiPhoneAbstract* transport = GetTransport()) transport->DisconnectFromNetwork();
    AbortWithMessage(kMessageAllPlayersLeft);
    return;
  }
  ++m_DataVersion;
  SetState(&NetworkMan::UpdateLobby);
}

void NetworkMan::UpdateLobby() {
  if (!m_PlayerSet) return FailurePath();
  if (IsBusy(m_PlayerSet)) return;
  if (!m_PlayerSet->IsFlagSet(tNetPlayerSet::kFlagRunning)) return FailurePath();
  if (IsBusy(m_Sequencer)) return;
  const bool hosting = IsFlagSet(kFlagHosting);
  // A host may sit alone in its lobby, so only a joined machine checks the players. For a lone
  // host the check would fail, as it asks for at least two.
  if (!hosting && !CheckPlayersRemain()) return;
  if (!ShowMessage(kMessageNone, 0)) return;
  const tNetPlayer* host = GetHostPlayer();
  // The turn starts out as the host's. Without a host there is no turn player and the turn is not
  // local.
  m_bLocalTurn = host && host->IsFlagSet(tNetPlayer::kFlagLocal);
  m_TurnPlayerId = host ? host->GetId() : kNoPlayer;
  ++m_DataVersion;
  SetFlags(false, kFlagBusy, kFlagEnd);
  // From here InNetworkGame is true, players may still join, and the machine waits for the start
  // request.
  SetFlags(true, kFlagGameRunning, kFlagLobby, kFlagBetweenPhases, kFlagEnd);
  SetState(&NetworkMan::UpdateLobby2);
}

void NetworkMan::UpdateLobby2() {
  if (!IsFlagSet(kFlagHosting) && !CheckPlayersRemain()) return;
  if (GetRequest() != kRequestStartGame) return;
  SetRequest(0);
  SetFlags(false, kFlagBetweenPhases, kFlagBusy, kFlagEnd);
  SetState(&NetworkMan::UpdateLobby3);
}

void NetworkMan::UpdateLobby3() {
  if (!IsFlagSet(kFlagHosting) && !CheckPlayersRemain()) return;
  // A machine already past the barrier takes this one along.
  if (m_Sequencer && m_Sequencer->IsComplete(false) && IsFlagSet(kFlagGameRunning)) {
    // The request posted here is picked up by the test just below, so the machine moves on in this
    // same update without the game logic having asked.
    SetFlags(false, kFlagWaitingReady, kFlagEnd);
    Post(kRequestGameReady);
  }
  if (GetRequest() != kRequestGameReady) return;
  SetRequest(0);
  SetState(&NetworkMan::UpdateLoading1);
}

// ---- Loading -----------------------------------------------------------------------------

void NetworkMan::FillNameTable() {
  if (!m_PlayerSet) return;
  tNetPlayer* players[tNetPlayerSet::kMaxPlayers] = {};
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_PlayerSet->GetNumPlayers() && n < tNetPlayerSet::kMaxPlayers; ++i)
    if (tNetPlayer* p = m_PlayerSet->GetPlayer(i)) players[n++] = p;
  // Neighbour swaps until a pass swaps nothing: highest id first.
  for (bool swapped = true; swapped;) {
    swapped = false;
    // Written as i + 1 < n because n - 1 would wrap for an empty list. Ids 1, 3, 2 become 3, 2, 1
    // in the first pass, and the second pass swaps nothing and ends the loop.
    for (uint32_t i = 0; i + 1 < n; ++i) {
      // The strict comparison leaves equal ids alone; swapping those too would never let a pass
      // end without a swap.
      if (players[i]->GetId() < players[i + 1]->GetId()) {
        std::swap(players[i], players[i + 1]);
        swapped = true;
      }
    }
  }
  m_PlayerCount = n;
  for (uint32_t i = 0; i < kNameTableSize; ++i) {
    NameEntry& e = m_NameTable[i];
    // Every row is reset, its totals included, and rows beyond the players stay empty.
    e = NameEntry();
    if (i >= n) continue;
    // The name is kept within its field, however the peer sent it.
    const char* name = players[i]->GetName();
    // strnlen stops at the field's last usable byte, so a name without a terminating zero is not
    // read past that point; the temporary string supplies the zero.
    e.name.AssignText(std::string(name, strnlen(name, kNameBytes - 1)).c_str());
    e.hudWord = players[i]->m_HudWord;
  }
}

void NetworkMan::UpdateLoading1() {
  ShowMessage(kMessageWaitingLoad, 0);
  ++m_DataVersion;
  // Joining is shut off on the player set and the session before the barrier, so that the players
  // who meet at it are settled.
  if (m_PlayerSet) m_PlayerSet->SetAccepting(false);
  if (m_Session) m_Session->SetClosed(true);
  if (IsFlagSet(kFlagHosting))
    if (NetiPhoneAbstract* transport = GetTransport()) transport->StopAdvertisingGame();
  if (m_Sequencer) m_Sequencer->Next();
  // The table is filled while no team has won a round, or when no query is installed. Once a round
  // is won it is kept, since filling it again would reset the running totals.
  if (!s_Queries.mostRoundsWon || s_Queries.mostRoundsWon() == 0) FillNameTable();
  SetState(&NetworkMan::UpdateLoading2);
}

void NetworkMan::UpdateLoading2() {
  if (!CheckPlayersRemain()) return;
  // A busy mirror is merely logged here; UpdateLoading3 is the state that waits for it.
  if (IsBusy(m_pMirror)) {
    ZelLogDebugLine("****************************************************\n");
    ZelLogDebugLine("NetworkMan::UpdateLoading2 - m_pMirror is unstable\n");
    ZelLogDebugLine("****************************************************\n");
  }
  if (IsBusy(m_Sequencer)) return;
  SetFlags(false, kFlagLobby, kFlagEnd);
  SetState(&NetworkMan::UpdateLoading3);
}

void NetworkMan::UpdateLoading3() {
  if (!CheckPlayersRemain()) return;
  // The player set and the mirror must have settled before this machine steps to the next barrier,
  // which stands ahead of the loading of the level.
  if (IsBusy(m_PlayerSet) || IsBusy(m_pMirror)) return;
  if (m_Sequencer) m_Sequencer->Next();
  SetState(&NetworkMan::UpdateLoading4);
}

void NetworkMan::UpdateLoading4() {
  if (!CheckPlayersRemain()) return;
  if (IsBusy(m_Sequencer)) return;
  if (!ShowMessage(kMessageNone, 0)) return;
  SetFlags(true, kFlagLoading, kFlagEnd);
  SetFlags(false, kFlagBusy, kFlagEnd);
  SetState(&NetworkMan::UpdateLoading5);
}

void NetworkMan::UpdateLoading5() {
  if (!CheckPlayersRemain()) return;
  // When the barrier is already complete, the level-loaded request is posted on this machine's
  // behalf and taken by the next line.
  if (m_Sequencer && m_Sequencer->IsComplete(false) && IsFlagSet(kFlagGameRunning)) Post(kRequestLevelLoaded);
  if (GetRequest() != kRequestLevelLoaded) return;
  if (m_Sequencer) m_Sequencer->Next();
  // The waiting prompt appears only if the barriers after loading take longer than 3000 ms; a
  // quick start shows none.
  m_LoadingTimer = ZelGetTimeMs() + kLoadingWaitMs;
  SetRequest(0);
  SetFlags(false, kFlagLoading, kFlagEnd);
  SetState(&NetworkMan::UpdateLoading6);
}

void NetworkMan::ShowLoadingPromptWhenDue() {
  // Called on every update of several waiting states. Once the prompt is up, ShowMessage returns
  // early for the same code.
  if (Reached(ZelGetTimeMs(), m_LoadingTimer)) ShowMessage(kMessageWaitingLoad, 0);
}

void NetworkMan::UpdateLoading6() {
  if (!CheckPlayersRemain()) return;
  ShowLoadingPromptWhenDue();
  if (IsBusy(m_Sequencer)) return;
  SetState(&NetworkMan::UpdateLoading7);
}

void NetworkMan::UpdateLoading7() {
  if (!CheckPlayersRemain()) return;
  ShowLoadingPromptWhenDue();
  // Same order as before loading: the objects settle first, then the last barrier is entered and
  // the rounds can begin.
  if (IsBusy(m_PlayerSet) || IsBusy(m_pMirror)) return;
  if (m_Sequencer) m_Sequencer->Next();
  SetState(&NetworkMan::UpdateLoading8);
}

void NetworkMan::UpdateLoading8() {
  if (!CheckPlayersRemain()) return;
  ShowLoadingPromptWhenDue();
  if (IsBusy(m_Sequencer)) return;
  if (!ShowMessage(kMessageNone, 0)) return;
  SetFlags(false, kFlagBusy, kFlagBetweenPhases, kFlagEnd);
  SetFlags(true, kFlagLevelLoaded, kFlagEnd);
  SetState(&NetworkMan::UpdateTurnWait);
}

// ---- Turns -------------------------------------------------------------------------------

void NetworkMan::UpdateTurnWait() {
  if (!CheckPlayersRemain()) return;
  // Outside a turn this makes Send drop its datagram and PeekRecv report nothing.
  m_bInTurn = false;
  // Both requests lead to a resynchronisation. The begin request is cleared here, while the
  // end-of-round request stays posted so that UpdateResynch or UpdateTurnSync can find it and
  // branch to the wait between rounds.
  const uint32_t request = GetRequest();
  if (request == kRequestBeginTurn) {
    SetRequest(0);
  } else if (request != kRequestEndRound) {
    // Between turns the game runs freely.
    if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetFree);
    return;
  }
  m_LoadingTimer = ZelGetTimeMs() + kLoadingWaitMs;
  // Uses the turn values as they stand now; the out-of-step flag is cleared only later, in
  // UpdateTurnSync, after the resynchroniser has been given it.
  if (m_Resyncher) m_Resyncher->Synchronise(IsFlagSet(kFlagOutOfStep), m_bLocalTurn);
  SetState(&NetworkMan::UpdateResynch);
}

void NetworkMan::UpdateResynch() {
  if (!CheckPlayersRemain()) return;
  if (Reached(ZelGetTimeMs(), m_LoadingTimer)) ShowMessage(kMessageWaitingResynch, 0);
  if (m_Resyncher && m_Resyncher->IsFlagSet(tNetResyncher::kFlagBusy)) return;
  // Tested after the resynchroniser has finished, so a round ends only once that work is done.
  if (GetRequest() == kRequestEndRound) {
    if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetFree);
    SetRequest(0);
    SetState(&NetworkMan::UpdateWaitingBath);
    return;
  }
  // Receiving from a known remote turn player already, before the barrier: the sender writes as
  // soon as the barrier lets it, which may be before this machine has passed it, and a receiver
  // that took the pipe only then would have turned the first bytes away and lose the turn.
  const tNetPlayer* turnPlayer = FindPlayer(m_TurnPlayerId, false);
  const bool remoteTurn = turnPlayer && !turnPlayer->IsFlagSet(tNetPlayer::kFlagLocal);
  // For a local or unknown turn player the pipe is reset with no owner; UpdateTurnSync sets it up
  // once the barrier is passed.
  if (m_DataPipe) m_DataPipe->Reset(remoteTurn ? turnPlayer->GetId() : kNoPlayer, false);
  if (m_Sequencer) m_Sequencer->Next();
  SetState(&NetworkMan::UpdateTurnSync);
}

void NetworkMan::UpdateTurnSync() {
  if (!CheckPlayersRemain()) return;
  // Shares the timer started in UpdateTurnWait. If that has run out, the load prompt replaces the
  // resynchronising one, which has the same text and place.
  ShowLoadingPromptWhenDue();
  if (IsBusy(m_Sequencer)) return;
  // The end of the round may also be asked for while waiting at this barrier, so it is tested
  // again before a turn is set up.
  if (GetRequest() == kRequestEndRound) {
    if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetFree);
    SetRequest(0);
    SetState(&NetworkMan::UpdateWaitingBath);
    return;
  }
  SetFlags(false, kFlagBusy, kFlagOutOfStep, kFlagEnd);
  if (const tNetPlayer* turnPlayer = FindPlayer(m_TurnPlayerId, false)) {
    m_bLocalTurn = turnPlayer->IsFlagSet(tNetPlayer::kFlagLocal);
    // A receiver already set for this sender keeps what has come since.
    const bool set = m_DataPipe && !m_bLocalTurn && m_DataPipe->GetOwnerId() == turnPlayer->GetId() &&
                     m_DataPipe->IsFlagSet(tNetDataPipe::kFlagReceiving);
    if (m_DataPipe && !set) m_DataPipe->Reset(turnPlayer->GetId(), m_bLocalTurn);
  } else {
    // No turn player: the machine whose first player has the highest id sends.
    const tNetPlayer* first = GetPlayer(0);
    // Any equal or higher id among the others makes this machine a receiver: a first id of 5 sends
    // against 2 and 3, but receives as soon as there is a 7.
    bool highest = first != nullptr;
    for (uint32_t i = 1; highest && i < GetNumPlayers(); ++i)
      if (const tNetPlayer* p = GetPlayer(i); p && p->GetId() >= first->GetId()) highest = false;
    m_bLocalTurn = highest;
    if (m_DataPipe) m_DataPipe->Reset(kNoPlayer, m_bLocalTurn);
  }
  SetState(m_bLocalTurn ? &NetworkMan::UpdateLTurnEntry1 : &NetworkMan::UpdateRTurnEntry1);
}

// Advance datagrams for the game time gone by since the time mark: one datagram carries at most
// 255 ms, so a longer gap takes as many as it needs.
void NetworkMan::WriteAdvances(uint32_t gameTime) {
  if (!m_DataPipe) return;
  // The gap is unsigned, so the time must not lie before the mark, or it would wrap to a huge
  // value; UpdateLTurn tests the signed difference for that. A gap of 600 ms goes out as 255, 255
  // and 90, and a gap of 0 writes nothing.
  uint32_t gap = gameTime - m_TimeMark;
  while (gap > 0) {
    const uint32_t step = gap > kMaxAdvance ? kMaxAdvance : gap;
    tNetDataGramAdvance advance;
    advance.SetTime(static_cast<uint8_t>(step));
    m_DataPipe->Write(advance.GetBytes());
    gap -= step;
  }
  m_TimeMark = gameTime;
}

void NetworkMan::UpdateLTurnEntry1() {
  if (!ShowMessage(kMessageNone, 0)) return;
  // The begin datagram carries the absolute start time, and the advances that follow are counted
  // from this mark.
  m_TimeMark = tNetThrottle::GetGameTime();
  tNetDataGramBegin begin;
  begin.SetTime(m_TimeMark);
  if (m_DataPipe) m_DataPipe->Write(begin.GetBytes());
  if (m_Throttle) m_Throttle->SetTarget(tNetThrottle::kTargetFree);
  // Set after the begin datagram is written, so that Send cannot put pad input ahead of it in the
  // pipe.
  m_bInTurn = true;
  ZelLogDebugLine("NetworkMan::UpdateLTurnEntry1\n");
  ZelLogDebugLine("InTurn = True\n");
  SetState(&NetworkMan::UpdateLTurn);
}

void NetworkMan::UpdateLTurn() {
  const uint32_t now = tNetThrottle::GetGameTime();
  if (GetRequest() != kRequestStop) {
    // Time is announced in steps of at least 42 ms: with the mark at 1000, 1040 writes nothing and
    // 1042 writes an advance of 42. The signed test skips a game time that lies before the mark.
    if (now - m_TimeMark >= kAdvanceMs && static_cast<int32_t>(now - m_TimeMark) > 0) WriteAdvances(now);
    return;
  }
  // The time up to the end is announced whole before the end itself.
  if (now != m_TimeMark && static_cast<int32_t>(now - m_TimeMark) > 0) WriteAdvances(now);
  // Like the begin, the end carries an absolute time, not a step.
  tNetDataGramEnd end;
  end.SetTime(now);
  if (m_DataPipe) m_DataPipe->Write(end.GetBytes());
  SetRequest(0);
  SetFlags(true, kFlagBetweenPhases, kFlagEnd);
  SetState(&NetworkMan::UpdateTurnWait);
}

void NetworkMan::UpdateRTurnEntry1() {
  if (!ShowMessage(kMessageNone, 0)) return;
  // Once out of step, the machine goes back to UpdateTurnWait instead of waiting for a begin
  // datagram.
  if (IsFlagSet(kFlagOutOfStep) || !m_DataPipe) return SetState(&NetworkMan::UpdateTurnWait);
  if (m_DataPipe->PeekKind() != NET_DATAGRAM_COMMAND_BEGIN) return;
  const uint8_t* bytes = m_DataPipe->Read();
  tNetDataGramBegin begin;
  if (!bytes || !begin.FromWire(bytes, tNetDataGramBegin::kLength)) return;
  // Two clocks start together: m_TimeMark is the time the sender has announced, m_TimeConsumed the
  // time up to which PeekRecv has taken datagrams out of the pipe.
  m_TimeMark = m_TimeConsumed = begin.GetTime();
  // Takes over the sender's clock, because PeekRecv serves a datagram only when the local game
  // time equals its time.
  if (tNetThrottle::GetGameTime() != m_TimeMark) tNetThrottle::SetGameTime(m_TimeMark);
  // The cursors let UpdateRTurn look ahead for advances and the end without removing them;
  // PeekRecv later reads the same advances in order.
  m_AdvanceCursor = 0;
  m_EndCursor = 0;
  m_bInTurn = true;
  SetState(&NetworkMan::UpdateRTurn);
}

void NetworkMan::UpdateRTurn() {
  if (GetRequest() == kRequestStop) {
    SetRequest(0);
    SetState(&NetworkMan::UpdateTurnWait);
    return;
  }
  // A turn player who has left, a fault in the stream or a missing pipe ends the replay without
  // waiting for the end datagram.
  if (!FindPlayer(m_TurnPlayerId, false) || IsFlagSet(kFlagOutOfStep) || !m_DataPipe) {
    SetState(&NetworkMan::UpdateTurnWait);
    return;
  }
  // With the end datagram seen the throttle is free, and later updates leave here until the stop
  // request arrives.
  if (!m_Throttle || m_Throttle->GetTarget() == tNetThrottle::kTargetFree) return;
  // Each advance moves the announced time and the throttle's target with it: from 1000, two
  // advances of 42 give 1042 and then 1084.
  while (const uint8_t* advance = m_DataPipe->Find(NET_DATAGRAM_COMMAND_ADVANCE, m_AdvanceCursor)) {
    m_TimeMark += advance[1];
    m_Throttle->SetTarget(m_TimeMark);
  }
  if (const uint8_t* end = m_DataPipe->Find(NET_DATAGRAM_COMMAND_END, m_EndCursor)) {
    m_Throttle->SetTarget(tNetThrottle::kTargetFree);
    // The end time follows the kind byte. The mark goes one past it, so that with an end at 5000
    // the consumed time stays below 5001 and PeekRecv keeps reading advances.
    m_TimeMark = tNetDataGramGetU32(end + 1) + 1;
  }
}

// ---- Between rounds ----------------------------------------------------------------------

void NetworkMan::UpdateWaitingBath() {
  ZelLogDebugLine("NetworkMan::UpdateWaitingBath\n");
  if (!CheckPlayersRemain()) return;
  if (!ShowMessage(kMessageNone, 0)) return;
  // These flags are written again on every update until the start request comes.
  SetFlags(false, kFlagOutOfStep, kFlagBusy, kFlagEnd);
  SetFlags(true, kFlagBetweenPhases, kFlagEnd);
  if (GetRequest() != kRequestStartGame) return;
  SetRequest(0);
  SetState(&NetworkMan::UpdateWaitingBath1);
}

void NetworkMan::UpdateWaitingBath1() {
  ZelLogDebugLine("NetworkMan::UpdateWaitingBath1\n");
  SetFlags(false, kFlagBusy, kFlagBetweenPhases, kFlagEnd);
  // Signals that the game logic is awaited; its ready request is taken by UpdateWaitingBath2.
  SetFlags(true, kFlagWaitingReady, kFlagEnd);
  SetState(&NetworkMan::UpdateWaitingBath2);
}

void NetworkMan::UpdateWaitingBath2() {
  ZelLogDebugLine("NetworkMan::UpdateWaitingBath2\n");
  if (!CheckPlayersRemain()) return;
  if (GetRequest() != kRequestGameReady) return;
  SetRequest(0);
  SetFlags(false, kFlagWaitingReady, kFlagEnd);
  // The next round joins the loading states directly, so the lobby is skipped and the session
  // objects made for the first round are used again.
  SetState(&NetworkMan::UpdateLoading1);
}

// ---- The turn's datagrams ----------------------------------------------------------------

void NetworkMan::Send(const void* datagram) {
  // Outside a turn, or on a machine whose pipe is not sending, the datagram is dropped without a
  // report.
  if (!datagram || !m_bInTurn || !m_DataPipe || !m_DataPipe->IsFlagSet(tNetDataPipe::kFlagSending)) return;
  const uint32_t now = tNetThrottle::GetGameTime();
  // The time gone by is written first, which gives the datagram its time. With the mark at 1000
  // and now at 1020, an advance of 20 precedes it and the receiver finds it due at 1020.
  if (now != m_TimeMark) WriteAdvances(now);
  m_DataPipe->Write(datagram);
}

uint8_t NetworkMan::PeekRecv() {
  if (!m_bInTurn || !m_DataPipe || !m_DataPipe->IsFlagSet(tNetDataPipe::kFlagReceiving)) return 0;
  // The advances are read only up to the time the sender has announced.
  if (static_cast<int32_t>(m_TimeConsumed - m_TimeMark) < 0) {
    while (m_DataPipe->PeekKind() == NET_DATAGRAM_COMMAND_ADVANCE) {
      const uint8_t* advance = m_DataPipe->Read();
      if (!advance) return 0;
      // Adds up the steps read, so the next datagram that is not an advance belongs to exactly
      // this time.
      m_TimeConsumed += advance[1];
    }
  }
  // A datagram of the time read up to is due at that game time, however often it is asked:
  // Recv asks again after the player manager did.
  const int32_t kind = m_DataPipe->PeekKind();
  // A negative kind, an advance at the front or a different game time all mean that nothing is
  // due, reported as 0.
  if (kind < 0 || kind == NET_DATAGRAM_COMMAND_ADVANCE || m_TimeConsumed != tNetThrottle::GetGameTime()) return 0;
  return static_cast<uint8_t>(kind);
}

const uint8_t* NetworkMan::Recv() {
  // The call does more than test: it takes the advances in front of the due datagram out of the
  // pipe, so the Read below returns the datagram itself. A result other than 0 also proves that
  // the pipe exists.
  if (PeekRecv() == 0) {
    ZelLogDebugLine("NetworkMan::Recv NET_DATAGRAM_COMMAND_NULL\n");
    return nullptr;
  }
  const uint8_t* datagram = m_DataPipe->Read();
  if (!datagram) {
    ZelLogDebugLine("NetworkMan::Recv datapipe recv==null\n");
    return nullptr;
  }
  return datagram;
}
