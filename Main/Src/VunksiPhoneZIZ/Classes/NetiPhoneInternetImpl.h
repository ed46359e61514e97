// The platform side of the internet transport: a UDP client of the matchmaking and relay server
// (the shared online configuration's matchmaking host and port). It owns the socket, the
// reachability monitor of the matchmaking host, the matching state machine with its resends
// and time-outs (counted in Update calls), the last reply of each kind and the queue of received
// game frames. Everything runs on the logic thread: the socket is opened at the first Update and
// read only inside Update, so no lock is needed. One instance per process (theInstance, made
// under a lock); tests make instances of their own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "VunksiPhoneZIZ/Server/RelayProtocol.h"

class ReachabilityMonitor;

// How the "WiFi…" settings reach the transport: the game's settings store lies above the platform
// layer, so the game installs a reader at start-up. With none installed every setting reads as
// missing (0, false, the empty text). Settings are read afresh for every request.
struct NetSettingsReader {
  uint32_t (*readNumber)(const char* key) = nullptr;
  std::string (*readText)(const char* key) = nullptr;
};
void SetNetSettingsReader(const NetSettingsReader& reader);
uint32_t ReadNetSettingNumber(const char* key);
std::string ReadNetSettingText(const char* key);

enum eMatchingState : int32_t {
  eMatchingIdle = 0,
  eMatchingClientVersionOld = 1,
  eMatchingRequestTimedOut = 2,
  eMatchingCreateUser = 3,
  eMatchingHostGame = 4,
  eMatchingSearchGame = 5,
  eMatchingJoinGame = 6,
  eMatchingInLobby = 7,
  eMatchingInGame = 8,
  eMatchingHideGame = 9,
  eMatchingLeaveGame = 10,
  eMatchingStateCount = 11,
};
const char* MatchingStateName(int32_t state);

enum eMatchingCancelledReason : int32_t {
  eCancelledNone = 0,
  eCancelledPingFailed = 1,
  eCancelledHostFailed = 2,
  eCancelledJoinFailed = 3,
  eCancelledGameFull = 4,
  eCancelledKicked = 5,
};

class NetiPhoneInternetImpl {
 public:
  static constexpr uint32_t kFrameBytes = 10240;
  static constexpr uint32_t kReceiveFrames = 20;
  static constexpr uint32_t kMaxDatagramsPerUpdate = 64;

  static NetiPhoneInternetImpl* theInstance();
  // init: the configuration in force gives the host, port, check and reason words; the
  // reachability monitor of the matchmaking host is made and started unless startMonitor is
  // false (tests check it by hand). No socket yet.
  explicit NetiPhoneInternetImpl(bool startMonitor = true);
  ~NetiPhoneInternetImpl();
  NetiPhoneInternetImpl(const NetiPhoneInternetImpl&) = delete;
  NetiPhoneInternetImpl& operator=(const NetiPhoneInternetImpl&) = delete;

  // One step: takes the waiting datagrams, then sends, repeats and times out the request of
  // the state. The first call opens the socket.
  void Update();
  void tryConnectSocket();
  void sendSomeDataPeers(const void* bytes, uint32_t length);
  void sendSomeDataRawToServer(const uint8_t* bytes, size_t length);
  void socketReceivePump();
  // A kick request (35) for that player of the room of the last room update.
  void sendKickRequest(uint32_t userId);
  void sessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* size, uint32_t* peerId);
  void setMatchingState(int32_t state);
  // One datagram as received from the server.
  void handlePacket(const uint8_t* data, size_t length);
  // Forgets the user and the game (nothing in the final state).
  void resetServerState();
  // resetServerState, then closes the socket.
  void resetServerStateCompletely();
  const ReachabilityMonitor* GetReachability() const { return m_pReachability.get(); }
  ReachabilityMonitor* GetReachability() { return m_pReachability.get(); }
  void SleepSocket();
  void WakeUpSocket();
  void disconnectAndCloseSocket();
  void disconnectSocket() {}

  // Called with a kicked user's id when the server confirms the kick; true when a slot held it.
  std::function<bool(uint32_t userId)> onKickAcknowledged;

  // The fields.
  int m_Socket = -1;
  bool m_bSocketConnected = false;
  bool m_bGoneToSleep = false;
  struct _sRawReceiveFrame {
    uint8_t buffer[kFrameBytes];
    uint32_t uSize;
    uint32_t uPeer;
  };
  std::vector<_sRawReceiveFrame> m_RawReceiveFrameList;
  uint32_t m_uNumReceiveFrames = 0;
  uint32_t m_uNumPacketsReceivedLostInternet = 0;
  uint32_t m_uNumPacketsSendLostInternet = 0;
  // Datagrams whose header, type or length is not the protocol's: ignored and counted.
  uint32_t m_uNumPacketsIgnored = 0;
  bool m_bUserCreated = false;
  bool m_bIsGameConnected = false;
  uint32_t m_uGameID = 0;
  uint32_t m_uEnterRoomKey = 0;
  uint32_t m_uLeaveRoomKey = 0;
  int32_t m_eLastServerPacketResponse = 0;
  RelayProtocol::CreateUserAck m_User;
  RelayProtocol::CreateJoinGameAck m_CreatedGame;
  RelayProtocol::SearchGameAck m_SearchResults;
  RelayProtocol::JoinGameAck m_JoinedGame;
  RelayProtocol::RoomUpdate m_RoomInfo;
  uint32_t m_JoinRoomFail = 0;        // reason of the last join refusal
  uint32_t m_CreateJoinRoomFail = 0;  // reason of the last host refusal
  int32_t m_MatchingState = eMatchingIdle;
  int32_t m_MatchingStateNext = eMatchingIdle;
  int32_t m_MatchingCancelledReason = eCancelledNone;
  uint32_t m_uNumServerResends = 0;
  uint32_t m_uTicksSinceLastServerRequest = 0;

  const std::string& Host() const { return m_Host; }
  int32_t Port() const { return m_Port; }

 private:
  void requestState(int32_t state);
  void sendStateRequest();
  void closeSocket();

  std::string m_Host;
  int32_t m_Port = 6677;
  RelayCheckWords m_Check;
  RelayReasonWords m_Reasons;
  std::unique_ptr<ReachabilityMonitor> m_pReachability;
};
