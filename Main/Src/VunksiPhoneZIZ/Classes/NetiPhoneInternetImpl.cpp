/*
 * Talks to the matchmaking server over UDP through a small state machine with one active request
 * and one pending request. Update drives it: it connects, reads the waiting datagrams, and sends
 * or resends the active state's request by counting its own calls. Replies reach handlePacket,
 * which stores their contents and moves the state on through setMatchingState. Game frames from
 * other players take the same socket but land in a fixed queue that sessionReceiveSomeData
 * empties. Ids and keys from earlier replies go into later requests, so a user has to be created
 * before a room can be hosted or joined.
 */
#include "NetiPhoneInternetImpl.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"
#include "XBase/XLog.h"

using namespace RelayProtocol;

namespace {

// Until a reader is installed, numbers read as 0 and texts as empty.
NetSettingsReader g_SettingsReader;

// Indexed by state value, so the order has to follow the enum, and a new state needs a name here.
const char* const kStateNames[eMatchingStateCount] = {
    "eMatchingIdle",     "eMatchingClientVersionOld", "eMatchingRequestTimedOut", "eMatchingCreateUser",
    "eMatchingHostGame", "eMatchingSearchGame",       "eMatchingJoinGame",        "eMatchingInLobby",
    "eMatchingInGame",   "eMatchingHideGame",         "eMatchingLeaveGame"};

// Update calls after which a state's request is sent again.
uint32_t TimeoutOf(int32_t state) {
  // Update compares with "greater than", so a limit of 150 leads to a resend 151 updates after the
  // last send.
  switch (state) {
    case eMatchingCreateUser: return 150;
    case eMatchingHostGame:
    case eMatchingSearchGame: return 250;
    default: return 500;
  }
}

void Print(const char* text) { ZelLogText(kZelLogUnit, kZelLogInfo, text); }

}  // namespace

void SetNetSettingsReader(const NetSettingsReader& reader) { g_SettingsReader = reader; }

uint32_t ReadNetSettingNumber(const char* key) {
  return g_SettingsReader.readNumber ? g_SettingsReader.readNumber(key) : 0;
}

std::string ReadNetSettingText(const char* key) {
  return g_SettingsReader.readText ? g_SettingsReader.readText(key) : std::string();
}

const char* MatchingStateName(int32_t state) {
  return state >= 0 && state < eMatchingStateCount ? kStateNames[state] : "eMatchingUnknown";
}

NetiPhoneInternetImpl* NetiPhoneInternetImpl::theInstance() {
  static std::mutex lock;
  static NetiPhoneInternetImpl* instance = nullptr;
  std::lock_guard<std::mutex> guard(lock);
  if (!instance) instance = new NetiPhoneInternetImpl();  // lives to the end of the process
  return instance;
}

NetiPhoneInternetImpl::NetiPhoneInternetImpl(bool startMonitor) : m_RawReceiveFrameList(kReceiveFrames) {
  const OnlineServiceConfig& config = GetOnlineServiceConfig();
  m_Host = config.matchmakingHost;
  m_Port = config.matchmakingPort;
  m_Check = config.relayCheckWords;
  m_Reasons = config.relayReasons;
  // Each client watches its own host: this monitor is the matchmaking host's alone.
  m_pReachability = std::make_unique<ReachabilityMonitor>(m_Host, [](bool) {});
  // Without startMonitor the monitor object exists but is not started.
  if (startMonitor) m_pReachability->Start();
}

NetiPhoneInternetImpl::~NetiPhoneInternetImpl() { closeSocket(); }

void NetiPhoneInternetImpl::closeSocket() {
  // The check and the -1 below make repeated calls harmless; closing a descriptor number twice
  // could hit one that has been reused since.
  if (m_Socket >= 0) ::close(m_Socket);
  m_Socket = -1;
  m_bSocketConnected = false;
}

void NetiPhoneInternetImpl::tryConnectSocket() {
  // Sleep only blocks new connections here; a socket that is already connected stays so.
  if (m_bSocketConnected || m_bGoneToSleep) return;
  if (m_Host.empty()) return;  // no matchmaking server configured
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Trying to connect to host...%s:%d\n", m_Host.c_str(), m_Port);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(m_Port);
  if (const int rc = getaddrinfo(m_Host.c_str(), port.c_str(), &hints, &found); rc != 0 || !found) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Error connecting to host: %s\n", gai_strerror(rc));
    return;
  }
  // A socket left over from a failed connect is used again instead of opening another.
  // Non-blocking mode keeps sends and receives from stalling the update.
  if (m_Socket < 0) m_Socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_Socket < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Error connecting to host: %s\n", std::strerror(errno));
    freeaddrinfo(found);
    return;
  }
  // For UDP this sends nothing: it fixes the address for send and limits recv to datagrams from
  // that address. A connected socket therefore does not show that the server is answering.
  const int rc = ::connect(m_Socket, found->ai_addr, found->ai_addrlen);
  // errno is saved at once because freeaddrinfo may change it before the message is printed.
  const int error = errno;
  freeaddrinfo(found);
  if (rc != 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Error connecting to host: %s\n", std::strerror(error));
    return;
  }
  m_bSocketConnected = true;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "NetiPhoneInternet socket to %s:%d open\n", m_Host.c_str(), m_Port);
}

void NetiPhoneInternetImpl::sendSomeDataRawToServer(const uint8_t* bytes, size_t length) {
  // A send while not connected connects first and then sends the same datagram.
  if (!m_bSocketConnected) tryConnectSocket();
  // This covers a connect that has just failed; the datagram is then dropped without being counted
  // as lost.
  if (!m_bSocketConnected || !bytes || length == 0) return;
  ssize_t sent = ::send(m_Socket, bytes, length, MSG_NOSIGNAL);
  // A refusal reported for an earlier datagram (no server listening then) fails this send once.
  if (sent < 0 && errno == ECONNREFUSED) sent = ::send(m_Socket, bytes, length, MSG_NOSIGNAL);
  if (sent < 0) ++m_uNumPacketsSendLostInternet;
}

void NetiPhoneInternetImpl::sendSomeDataPeers(const void* bytes, uint32_t length) {
  if (!m_bSocketConnected) tryConnectSocket();
  // The room details come from the server's ping reply and are cleared on leaving, so frames are
  // held back while no room is known or the player is alone in it.
  if (m_RoomInfo.gameId == 0 || m_RoomInfo.numPlayers == 1) return;  // nobody to send to
  if ((!bytes && length) || length > kFrameBytes) {
    ++m_uNumPacketsSendLostInternet;
    return;
  }
  const Packet frame = BuildRelayed(m_RoomInfo.hidden ? kRelayedHidden : kRelayedVisible, m_User.userId,
                                    m_RoomInfo.gameId, static_cast<const uint8_t*>(bytes), length);
  sendSomeDataRawToServer(frame.data(), frame.size());
}

void NetiPhoneInternetImpl::sendKickRequest(uint32_t userId) {
  // The kick is sent outside the state machine, so it has no time-out and is not sent again.
  const Packet request = BuildKickPlayer(userId, m_RoomInfo.gameId, m_Check.kick);
  sendSomeDataRawToServer(request.data(), request.size());
}

void NetiPhoneInternetImpl::socketReceivePump() {
  if (!m_bSocketConnected) return;
  // One byte more than the largest packet tells an oversized datagram.
  static thread_local uint8_t buffer[kRelayedHeaderSize + kMaxRelayedPayload + 1];
  // The limit keeps a burst of datagrams from holding up one update; the rest wait in the socket
  // for the next. Failed reads count towards it as well, so a lasting error can't keep the loop
  // running.
  for (uint32_t i = 0; i < kMaxDatagramsPerUpdate; ++i) {
    const ssize_t n = ::recv(m_Socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      continue;  // an error reported for an earlier send; the next datagram may be waiting
    }
    handlePacket(buffer, static_cast<size_t>(n));
  }
}

void NetiPhoneInternetImpl::sessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* size,
                                                   uint32_t* peerId) {
  // The caller's outputs stay untouched when nothing is queued, so they have to be preset to tell
  // this case apart.
  if (m_uNumReceiveFrames == 0) return;
  const _sRawReceiveFrame& oldest = m_RawReceiveFrameList[0];
  // A null buffer is accepted for an empty frame, since there is nothing to copy.
  if (oldest.uSize > capacity || (!buffer && oldest.uSize)) {
    ++m_uNumPacketsReceivedLostInternet;  // longer than the caller's buffer: dropped
  } else {
    if (oldest.uSize) std::memcpy(buffer, oldest.buffer, oldest.uSize);
    if (size) *size = oldest.uSize;
    if (peerId) *peerId = oldest.uPeer;
  }
  for (uint32_t i = 1; i < m_uNumReceiveFrames; ++i) {
    _sRawReceiveFrame& to = m_RawReceiveFrameList[i - 1];
    const _sRawReceiveFrame& from = m_RawReceiveFrameList[i];
    // Copies the used bytes rather than the whole slot. What lies beyond uSize is left over from
    // older frames and must not be read.
    std::memcpy(to.buffer, from.buffer, from.uSize);
    to.uSize = from.uSize;
    to.uPeer = from.uPeer;
  }
  --m_uNumReceiveFrames;
}

// Takes a new state at once when idle and otherwise keeps it as the single pending request. For
// example, a call with eMatchingHostGame while idle and without a user first calls itself with
// eMatchingCreateUser, which becomes active, and then stores eMatchingHostGame as pending. When
// the user is acknowledged, the call with eMatchingIdle makes eMatchingHostGame active. The inner
// call can't recurse further, because step 3 skips eMatchingCreateUser.
void NetiPhoneInternetImpl::setMatchingState(int32_t s) {
  // Refusing unknown values keeps m_MatchingState valid for the switches and the name table.
  if (s < 0 || s >= eMatchingStateCount) return;
  // 1. The final and the timed-out state are taken at once.
  if ((s == eMatchingClientVersionOld || s == eMatchingRequestTimedOut) && s != m_MatchingState) {
    m_MatchingState = s;
    // The pending request is dropped, so it can't start after a later reset.
    m_MatchingStateNext = eMatchingIdle;
  }
  // 2. They stay until reset.
  if (m_MatchingState == eMatchingClientVersionOld || m_MatchingState == eMatchingRequestTimedOut) return;
  // 3. Every request needs the user.
  if (s != eMatchingCreateUser && !m_bUserCreated) setMatchingState(eMatchingCreateUser);
  // 4. Idle: the pending request, if any, starts.
  if (s == eMatchingIdle) {
    if (m_MatchingState != eMatchingIdle) {
      m_MatchingState = eMatchingIdle;
      m_uNumServerResends = 0;
    }
    if (m_MatchingStateNext != eMatchingIdle) {
      m_MatchingState = m_MatchingStateNext;
      m_MatchingStateNext = eMatchingIdle;
      // Zero ticks mark a request as not yet sent, which is what Update tests before sending.
      m_uTicksSinceLastServerRequest = 0;
    }
    return;
  }
  // 5.
  if (s == m_MatchingState || s == m_MatchingStateNext) return;
  // 6. Busy: s waits as the one pending request.
  if (m_MatchingState != eMatchingIdle) {
    // There is one pending slot, so a newer request replaces the one waiting; the log shows which
    // was skipped.
    if (m_MatchingStateNext != eMatchingIdle) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "*********** non idle state %s skipped for %s!!!\n",
                  MatchingStateName(m_MatchingStateNext), MatchingStateName(s));
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "g_MatchingStateNames[m_MatchingState]:     %s\n",
                  MatchingStateName(m_MatchingState));
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "g_MatchingStateNames[m_MatchingStateNext]: %s\n",
                  MatchingStateName(m_MatchingStateNext));
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "g_MatchingStateNames[newState]:            %s\n", MatchingStateName(s));
    }
    m_MatchingStateNext = s;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n******** m_MatchingStateNext %s\n", MatchingStateName(s));
    // The active request also gets its full number of resends back. Step 5 returns earlier for a
    // state that is already active or pending, so repeating the same call does not extend it.
    m_uNumServerResends = 0;
    return;
  }
  // 7.
  m_MatchingState = s;
  m_uTicksSinceLastServerRequest = 0;
  m_uNumServerResends = 0;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n******** m_MatchingState %s\n", MatchingStateName(s));
}

void NetiPhoneInternetImpl::requestState(int32_t state) { setMatchingState(state); }

// One step of the client. Replies are read before the time-out check, so an answer that has
// already arrived stops a needless resend.
void NetiPhoneInternetImpl::Update() {
  if (m_bGoneToSleep) Print("SLEEPING\n");
  // The socket opens at the first update, so that replies can arrive before anything is sent.
  tryConnectSocket();
  socketReceivePump();
  // This also renews the user after resetServerState has cleared the flag. Repeating it while the
  // request is active changes nothing.
  if (!m_bUserCreated) requestState(eMatchingCreateUser);
  if (m_MatchingState == eMatchingIdle || m_MatchingState == eMatchingClientVersionOld) {
    disconnectSocket();
    return;
  }
  // Nothing is sent from here on until resetServerState puts the state back to idle.
  if (m_MatchingState == eMatchingRequestTimedOut) return;
  if (m_uTicksSinceLastServerRequest > TimeoutOf(m_MatchingState)) {
    // A request goes out once and is then resent while the count is 0 to 3, five sends in all. For
    // eMatchingCreateUser at 151 updates each, the time-out comes 755 updates after the first send
    // if no answer arrives.
    if (m_uNumServerResends > 3) {
      requestState(eMatchingRequestTimedOut);
    } else {
      m_uTicksSinceLastServerRequest = 0;
      ++m_uNumServerResends;
    }
  }
  // Ticks are 0 for a request that has just started or whose wait has just run out. The increment
  // below makes it one send per wait.
  if (m_uTicksSinceLastServerRequest == 0) sendStateRequest();
  ++m_uTicksSinceLastServerRequest;
}

// Builds the active state's packet afresh for each send, so a resend picks up settings and keys
// that have changed since.
void NetiPhoneInternetImpl::sendStateRequest() {
  Packet request;
  switch (m_MatchingState) {
    case eMatchingCreateUser:
      request = BuildCreateUser(m_Check.createUser);
      break;
    case eMatchingHostGame:
      // Cleared until the server confirms the new room.
      m_bIsGameConnected = false;
      request = BuildHostGame(m_User.userId, ReadNetSettingNumber("WiFiGameMaxPlayers"),
                              ReadNetSettingNumber("WiFiGameStyle"), m_uEnterRoomKey, ReadNetSettingText("WiFiGameName"),
                              ReadNetSettingNumber("WiFiGameIsPrivate") != 0, m_Check.host);
      break;
    case eMatchingSearchGame:
      m_bIsGameConnected = false;
      // A private game is looked up by its name, others by player limit and style.
      if (ReadNetSettingNumber("WiFiGameIsPrivate") != 0)
        request = BuildSearchGameNamed(ReadNetSettingText("WiFiGameName"), m_Check.searchByName);
      else
        request = BuildSearchGame(ReadNetSettingNumber("WiFiSearchMaxPlayers"), ReadNetSettingNumber("WiFiSearchStyle"),
                                  kDesktopDeviceByte, m_Check.search);
      break;
    case eMatchingJoinGame: {
      m_bIsGameConnected = false;
      // The limit comes from the last search results and stays 0 when the chosen game is not among
      // them.
      uint32_t maxPlayers = 0;
      for (uint32_t i = 0; i < m_SearchResults.numGames; ++i)
        if (m_SearchResults.games[i].gameId == m_uGameID) maxPlayers = m_SearchResults.games[i].maxPlayers;
      request = BuildJoinGame(m_User.userId, m_uGameID, m_uEnterRoomKey, maxPlayers, m_Check.join);
      break;
    }
    case eMatchingInLobby:
    case eMatchingInGame:
      // The ping uses m_uGameID because m_RoomInfo is filled only by the ping's reply and has no
      // id before the first one.
      request = BuildPing(m_User.userId, m_uGameID);
      break;
    case eMatchingHideGame:
      request = BuildHideRoom(m_User.userId, m_uGameID, m_Check.hide);
      break;
    case eMatchingLeaveGame:
      if (m_RoomInfo.gameId == 0) {  // in no room: nothing to leave
        requestState(eMatchingIdle);
        return;
      }
      // The leave key was handed out in the reply that confirmed creating or joining the room.
      request = BuildLeaveRoom(m_User.userId, m_RoomInfo.gameId, m_uLeaveRoomKey, m_Check.leave);
      break;
    // Idle, version-old and timed-out have no request.
    default:
      return;
  }
  sendSomeDataRawToServer(request.data(), request.size());
}

void NetiPhoneInternetImpl::handlePacket(const uint8_t* data, size_t length) {
  // Only the protocol's datagrams, of a known type and at least the length it calls for, are
  // read; anything else changes nothing.
  if (CheckHeader(data, length) != HeaderCheck::kOk) {
    ++m_uNumPacketsIgnored;
    return;
  }
  const int32_t type = TypeOf(data);
  const size_t size = SizeOfType(type);
  // Size 0 stands for an unknown type. It is still kept as the last response, unlike a datagram
  // that fails the header or frame check.
  if (size == 0) {
    m_eLastServerPacketResponse = type;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "unknown packet type receieved\n");
    return;
  }
  const bool relayed = type == kRelayedHidden || type == kRelayedVisible;
  // A longer reply is read as its own length; a relayed frame is its whole datagram.
  const size_t used = relayed ? length : (length >= size ? size : length);
  if (!HasValidFrame(data, used)) {
    ++m_uNumPacketsIgnored;
    return;
  }
  m_eLastServerPacketResponse = type;
  switch (type) {
    case kClientVersionOld:
      // Taken at once, which also drops a pending request; resetServerState does not leave this
      // state either.
      requestState(eMatchingClientVersionOld);
      Print("eWPT_CLIENT_VERSION_OLD\n");
      break;
    case kRelayedHidden:
    case kRelayedVisible: {
      Relayed frame;
      ReadRelayed(data, used, frame);
      // When the queue is full the new frame is dropped and the older ones keep their order.
      if (m_uNumReceiveFrames >= kReceiveFrames) {
        Print("\n**************** WARNING RECEIVED DATA LOST\n");
        ++m_uNumPacketsReceivedLostInternet;
        break;
      }
      _sRawReceiveFrame& slot = m_RawReceiveFrameList[m_uNumReceiveFrames++];
      // The slot needs its own copy because the receive buffer is overwritten by the next
      // datagram.
      if (frame.payloadLength) std::memcpy(slot.buffer, frame.payload, frame.payloadLength);
      slot.uSize = static_cast<uint32_t>(frame.payloadLength);
      slot.uPeer = frame.senderId;
      break;
    }
    case kCreateUserAckSuccess:
      ReadCreateUserAck(data, used, m_User);
      m_uEnterRoomKey = m_User.enterKey;
      m_bUserCreated = true;
      // Going idle starts the request that was waiting for the user. Update then sends it with the
      // user id and enter key stored above.
      requestState(eMatchingIdle);
      // The enter-game key stays out of the log: it is what lets this user into rooms.
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "eWPT_CREATEUSER_ACK_SUCCESS userID %u\n", m_User.userId);
      break;
    case kCreateUserAckFail:
      // The state stays as it is, so the request is repeated by its time-out until the resends run
      // out.
      Print("eWPT_CREATEUSER_ACK_FAIL\n");
      break;
    case kCreateJoinGameAckSuccess:
      ReadCreateJoinGameAck(data, used, m_CreatedGame);
      m_uGameID = m_CreatedGame.gameId;
      m_bIsGameConnected = true;
      m_uLeaveRoomKey = m_CreatedGame.leaveKey;
      // Going idle first ends the finished request; otherwise eMatchingInLobby would be queued
      // behind it. If another request was pending, that one starts here and the lobby waits for
      // it.
      requestState(eMatchingIdle);
      requestState(eMatchingInLobby);
      Print("eWPT_CREATE_JOIN_GAME_ACK_SUCCESS\n");
      break;
    case kCreateJoinGameAckFail:
      ReadReason(data, used, m_CreateJoinRoomFail);
      requestState(eMatchingIdle);
      Print("eWPT_CREATE_JOIN_GAME_ACK_FAIL\n");
      // With this reason the user is given up as well. The reset clears m_bUserCreated, so asking
      // for eMatchingHostGame makes eMatchingCreateUser active and leaves hosting pending behind
      // it.
      if (m_CreateJoinRoomFail == m_Reasons.startOver) {
        resetServerState();
        requestState(eMatchingHostGame);
      } else {
        m_MatchingCancelledReason = eCancelledHostFailed;
      }
      break;
    case kSearchGameAckSuccess:
    case kSearchGameNamedAckSuccess:
      ReadSearchGameAck(data, used, m_SearchResults);  // the count clamped to 0-5
      requestState(eMatchingIdle);
      m_bIsGameConnected = true;
      Print(type == kSearchGameAckSuccess ? "eWPT_SEARCH_GAME_ACK_SUCCESS\n" : "eWPT_SEARCH_GAME_NAMED_ACK_SUCCESS\n");
      break;
    case kSearchGameAckFail:
    case kSearchGameNamedAckFail:
      // A failed search only ends the request; no cancel reason is set.
      requestState(eMatchingIdle);
      Print(type == kSearchGameAckFail ? "eWPT_SEARCH_GAME_ACK_FAIL\n" : "eWPT_SEARCH_GAME_NAMED_ACK_FAIL\n");
      break;
    case kJoinGameAckSuccess:
      ReadJoinGameAck(data, used, m_JoinedGame);
      m_uLeaveRoomKey = m_JoinedGame.leaveKey;
      // As after creating a room, the finished request is ended before the lobby state is asked
      // for.
      requestState(eMatchingIdle);
      requestState(eMatchingInLobby);
      m_bIsGameConnected = true;
      Print("eWPT_JOIN_GAME_ACK_SUCCESS\n");
      break;
    case kJoinGameAckFail:
      ReadReason(data, used, m_JoinRoomFail);
      requestState(eMatchingIdle);
      Print("eWPT_JOIN_GAME_ACK_FAIL\n");
      m_MatchingCancelledReason = m_JoinRoomFail == m_Reasons.gameFull ? eCancelledGameFull : eCancelledJoinFailed;
      break;
    case kPingUpdateRoomAckSuccess:
      ReadRoomUpdate(data, used, m_RoomInfo);
      // An answered ping restores all resends, which turns the time-out into a steady ping every
      // 501 updates. If the server falls silent, four more pings go out and the state times out
      // 2505 updates after the last answered one.
      if (m_MatchingState == eMatchingInLobby || m_MatchingState == eMatchingInGame) m_uNumServerResends = 0;
      break;
    case kPingUpdateRoomAckFail: {
      uint32_t reason = 0;
      ReadReason(data, used, reason);
      requestState(eMatchingIdle);
      Print("eWPT_PING_UPDATE_ROOM_ACK_FAIL\n");
      // Being removed from the room is reported apart from other ping failures, so the two can be
      // told apart.
      m_MatchingCancelledReason = reason == m_Reasons.removedFromRoom ? eCancelledKicked : eCancelledPingFailed;
      break;
    }
    case kLeaveRoomAckSuccess:
      requestState(eMatchingIdle);
      m_uLeaveRoomKey = 0;
      m_RoomInfo.numPlayers = 0;
      // With the id at 0, sendSomeDataPeers sends nothing and a further leave request ends at once
      // without a packet.
      m_RoomInfo.gameId = 0;
      m_RoomInfo.hidden = false;
      Print("eWPT_LEAVE_ROOM_ACK_SUCCESS\n");
      break;
    case kHideRoomAckSuccess:
      // Hiding the room leads on to the in-game state, which goes on pinging the server.
      requestState(eMatchingIdle);
      requestState(eMatchingInGame);
      Print("eWPT_HIDE_ROOM_ACK_SUCCESS\n");
      break;
    case kHideRoomAckFail:
      requestState(eMatchingIdle);
      Print("eWPT_HIDE_ROOM_ACK_FAIL\n");
      break;
    case kKickPlayerAckSuccess: {
      uint32_t userId = 0;
      ReadKickPlayerAck(data, used, userId);
      Print("eWPT_KICK_PLAYER_ACK_SUCCESS\n");
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "ack kicking player %u\n", userId);
      // Without a callback the kick is logged as not found.
      if (onKickAcknowledged && onKickAcknowledged(userId))
        ZelLogPrint(kZelLogUnit, kZelLogInfo, "ack found player %u to kick\n", userId);
      else
        ZelLogPrint(kZelLogUnit, kZelLogInfo, "ack could NOT find player %u to kick\n", userId);
      break;
    }
    case kKickPlayerAckFail:
      Print("eWPT_KICK_PLAYER_ACK_FAIL\n");
      break;
    default:
      // A request type sent back to the client: nothing of the client's.
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "unknown packet type receieved\n");
      break;
  }
}

void NetiPhoneInternetImpl::resetServerState() {
  // A client that is too old stays that way, even across a reset.
  if (m_MatchingState == eMatchingClientVersionOld) return;
  m_bIsGameConnected = false;
  m_bUserCreated = false;
  // Written directly because setMatchingState refuses to leave the timed-out state.
  // m_MatchingStateNext is not touched.
  m_MatchingState = eMatchingIdle;
  Print("NetiPhoneInternet::ResetServerState\n");
}

void NetiPhoneInternetImpl::resetServerStateCompletely() {
  resetServerState();
  // The socket is closed even when resetServerState returned early for an old client.
  if (m_Socket >= 0) {
    closeSocket();
    Print("Closing Socket within ResetServerStateCompletely\n");
  }
  Print("NetiPhoneInternet::ResetServerStateCompletely\n");
}

void NetiPhoneInternetImpl::SleepSocket() {
  // Only the flag changes: an open socket stays open and Update goes on reading it.
  m_bGoneToSleep = true;
  Print("NetiPhoneInternet SleepSocket\n");
}

void NetiPhoneInternetImpl::WakeUpSocket() {
  // The next Update can connect again if the socket is not connected.
  m_bGoneToSleep = false;
  Print("NetiPhoneInternet WakeUpSocket\n");
}

void NetiPhoneInternetImpl::disconnectAndCloseSocket() {
  // These branches only choose a log line; the reset below does the closing and copes with a
  // missing socket.
  if (m_Socket < 0) {
    Print("NetiPhoneInternet disconnectAndCloseSocket no socket to close\n");
  } else if (!m_bSocketConnected) {
    Print("NetiPhoneInternet disconnectAndCloseSocket already closed\n");
  }
  resetServerStateCompletely();
  Print("NetiPhoneInternet disconnectAndCloseSocket\n");
}
