/*
 * Turns the calls of the network game into states of the platform object's matchmaking machine,
 * and reads that object's fields back as answers. A request such as hosting, joining or leaving
 * only sets a matching state here; Update then hands control to the platform object. A kick is
 * different: it stays in a slot from DisconnectPeer until the server's confirmation arrives
 * through the callback set in the constructor. Failures are not returned by the requests but read
 * afterwards from the matching state and the cancelled reason.
 */
#include "VunksVUD/Network/NetiPhoneInternet.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"
#include "XBase/XLog.h"

NetiPhoneInternet* NetiPhoneInternet::GetInstance() {
  static NetiPhoneInternet* transport = new NetiPhoneInternet();  // never deleted
  return transport;
}

NetiPhoneInternet::NetiPhoneInternet(NetiPhoneInternetImpl* impl)
    : m_Impl(impl ? impl : NetiPhoneInternetImpl::theInstance()) {
  // The server's confirmation of a kick frees the slot that held the player.
  m_Impl->onKickAcknowledged = [this](uint32_t userId) {
    // Zero marks a free slot, so without this test a confirmation for user 0 would match an empty
    // slot and report success.
    if (userId == 0) return false;
    for (uint32_t& slot : m_KickSlots)
      if (slot == userId) {
        slot = 0;
        return true;
      }
    return false;
  };
}

// A timed-out request and an outdated client also count as idle, since NetworkMan stops updating
// the transport only once this is true. Otherwise the next state must be idle too, so a queued
// change still counts as work.
bool NetiPhoneInternet::IsIdle() {
  const NetiPhoneInternetImpl* impl = Impl();
  if (impl->m_MatchingState == eMatchingRequestTimedOut || impl->m_MatchingState == eMatchingClientVersionOld) return true;
  return impl->m_MatchingState == eMatchingIdle && impl->m_MatchingStateNext == eMatchingIdle;
}

bool NetiPhoneInternet::IsReachable() {
  const ReachabilityMonitor* monitor = Impl()->GetReachability();
  return monitor && monitor->IsKnown() && monitor->IsReachable();
}

void NetiPhoneInternet::StartNetworkSearch(bool host) {
  // ServerRequestFailed reports any reason but none, so a reason left from an earlier attempt
  // would fail the new one at once.
  Impl()->m_MatchingCancelledReason = eCancelledNone;
  if (ServerTimedOut()) ResetServerState();
  if (host) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "Starting network host game\n");
    Impl()->setMatchingState(eMatchingHostGame);
  } else {
    ZelLogText(kZelLogUnit, kZelLogInfo, "Starting network search game\n");
    Impl()->setMatchingState(eMatchingSearchGame);
  }
}

void NetiPhoneInternet::DisconnectFromNetwork() {
  Impl()->m_MatchingCancelledReason = eCancelledNone;
  if (Impl()->m_RoomInfo.gameId != 0) {
    Impl()->setMatchingState(eMatchingIdle);
    // The state is read again after the idle request: if it still shows a timeout, no leave is
    // asked of the server.
    if (Impl()->m_MatchingState != eMatchingRequestTimedOut) Impl()->setMatchingState(eMatchingLeaveGame);
  }
  ZelLogText(kZelLogUnit, kZelLogInfo, "disconnecting from network\n");
}

void NetiPhoneInternet::StopAdvertisingGame() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Hide the game!!!!!\n");
  Impl()->setMatchingState(eMatchingIdle);
  Impl()->setMatchingState(eMatchingHideGame);
  ZelLogText(kZelLogUnit, kZelLogInfo, "Stop advertising game\n");
}

bool NetiPhoneInternet::WasCancelled() {
  const int32_t last = Impl()->m_eLastServerPacketResponse;
  return Impl()->m_MatchingState == eMatchingClientVersionOld || last == RelayProtocol::kJoinGameAckFail ||
         last == RelayProtocol::kPingUpdateRoomAckFail;
}

uint32_t NetiPhoneInternet::GetNumGamesFound() const {
  return Impl()->m_MatchingState == eMatchingIdle ? Impl()->m_SearchResults.numGames : 0;
}

PeerInformationRef NetiPhoneInternet::GetGameData(uint32_t index) {
  // Only the listed games: the count is clamped to the five entries when the reply is kept.
  if (index >= Impl()->m_SearchResults.numGames) return nullptr;
  const RelayProtocol::SearchEntry& game = Impl()->m_SearchResults.games[index];
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Requesting game data %u %s\n", index, game.name.c_str());
  // A record of its own for every call: the session's search results keep the records they took.
  const std::string id = std::to_string(game.gameId);  // unsigned, as peer ids are read
  // The same decimal text serves as both ids of the record, and JoinGame parses it back into the
  // room number.
  return std::make_shared<PeerInformationImpl>(id, game.name, PeerInformationImpl::kStateConnected, game.maxPlayers,
                                               game.schemeId, id);
}

void NetiPhoneInternet::JoinGame(const char* peerId) {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Join a game\n");
  // The id as GetGameData wrote it: unsigned decimal; anything past 32 bits names no room.
  const uint64_t value = peerId ? PeerIdTextValue(peerId) : 0;
  // An id of 4294967297 becomes 0 here, where the cast alone would give 1 and name another room.
  Impl()->m_uGameID = value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
  Impl()->setMatchingState(eMatchingJoinGame);
}

void NetiPhoneInternet::CleanUp() {
  NetiPhoneAbstract::CleanUp();
  ZelLogText(kZelLogUnit, kZelLogInfo, "clean up\n");
}

uint32_t NetiPhoneInternet::GetNumPeersConnected() {
  const uint32_t players = Impl()->m_RoomInfo.numPlayers;
  // The room's count includes this machine: 4 players are 3 peers. Zero is handled apart because
  // the unsigned subtraction would wrap.
  return players == 0 ? 0 : players - 1;
}

void NetiPhoneInternet::DisconnectPeer(uint64_t peerId) {
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "disconnect peer %" PRIu64 "\n", peerId);
  const uint32_t userId = static_cast<uint32_t>(peerId);
  // The first free slot is taken. With all four in use the new id is not stored, and the loop
  // below only repeats the requests already held.
  for (uint32_t i = 0; i < kKickSlots; ++i)
    if (m_KickSlots[i] == 0) {
      m_KickSlots[i] = userId;
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "found a kick slot %u\n", i);
      break;
    }
  // Every player still being removed is asked for again.
  for (uint32_t i = 0; i < kKickSlots; ++i) {
    if (m_KickSlots[i] == 0) continue;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "server kick %u userid %u\n", i, m_KickSlots[i]);
    Impl()->sendKickRequest(m_KickSlots[i]);
  }
  ZelLogText(kZelLogUnit, kZelLogInfo, "Disconnect a peer\n");
}
