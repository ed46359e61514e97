// The network session of a network game: hosts a game or searches for games through the
// transport, gathers the games found as search results, joins one, and is the only way the
// other objects of the session layer send and receive datagrams. NetworkMan makes one per game,
// updates it every logic update and hands it every datagram of the session channel (1).
//
// Session channel datagrams: channel 1, then the type, then the payload (little-endian):
//   1 probe, 12 bytes: accepted and ignored
//   2 advert, 148 + n bytes: key u32 (0), game id u32 (4), scheme id (8), max players (9),
//     player count (10), version 3 (11), name of 128 bytes ended by a zero (12), sender's clock
//     u32 (140), n u32 (144), n bytes of data (148)
//   3 withdrawal, 4 bytes: the key
// A payload of the wrong length, and an advert whose name has no zero byte, are dropped.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetSearchResult.h"
#include "VunksVUD/Network/tNetStateObject.h"
#include "VunksVUD/Network/tNetUdpSocket.h"

class tNetSession : public tNetStateObject<tNetSession, 8> {
 public:
  // Flags.
  static constexpr uint32_t kFlagHosted = 2;
  static constexpr uint32_t kFlagSearching = 3;
  static constexpr uint32_t kFlagClosed = 5;  // to new adverts
  static constexpr uint32_t kFlagJoined = 6;
  static constexpr uint32_t kFlagFailed = 7;
  // Requests.
  static constexpr uint32_t kRequestHost = 1;
  static constexpr uint32_t kRequestSearch = 2;
  static constexpr uint32_t kRequestKill = 4;
  // Session channel types and payload lengths.
  static constexpr uint8_t kTypeProbe = 1;
  static constexpr uint8_t kTypeAdvert = 2;
  static constexpr uint8_t kTypeWithdrawal = 3;
  static constexpr uint32_t kProbeBytes = 12;
  static constexpr uint32_t kAdvertHeadBytes = 148;
  static constexpr uint32_t kWithdrawalBytes = 4;
  static constexpr uint8_t kAdvertVersion = 3;
  static constexpr uint32_t kMaxResults = 25;
  static constexpr uint32_t kNameBytes = tNetSearchResult::kNameBytes;
  // What the adverts' results give as their description.
  static constexpr const char* kAdvertDescription = "Network game";

  // Over the transport given (tests), else the process's, asked afresh for every use.
  explicit tNetSession(NetiPhoneAbstract* transport = nullptr);
  ~tNetSession();
  tNetSession(const tNetSession&) = delete;
  tNetSession& operator=(const tNetSession&) = delete;

  // The live session (the last one made), or null.
  static tNetSession* GetInstance() { return s_Instance; }

  void Host(const char* name);
  void Search();
  void Join(const char* name);
  void SetClosed(bool closed);
  void Kill();
  void Update() { RunState(); }

  uint32_t GetKey() const { return m_Key; }
  uint32_t GetNumResults() const { return m_ResultCount; }
  // Null at or past the result count.
  tNetSearchResult* GetResult(uint32_t index) const;
  uint32_t GetChangeCount() const { return m_ChangeCount; }
  const char* GetGameName() const { return m_GameName; }
  bool IsNetworkInit() const { return m_bNetworkInit; }

  // To every peer of the transport: true when the socket took the datagram (at most 566 bytes).
  bool Send(const void* datagram, uint32_t length);
  bool SendTo(const tNetAddress& to, const void* datagram, uint32_t length);
  // One datagram into buffer (capacity bytes): length 0 when none is waiting. True when it is
  // longer than 2 bytes.
  bool Recv(void* buffer, uint32_t capacity, uint32_t& length, tNetAddress& from);
  // A session channel datagram: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);

  // The states.
  void UpdateIdle();
  void UpdateInitNetwork1();
  void UpdateHost1();
  void UpdateHost2();
  void UpdateHosted();
  void UpdateSearch1();
  void UpdateSearching();
  void UpdateKill1();
  void UpdateKill2();
  void UpdateKill3();

  tNetRandom& GetRandom() { return m_Random; }
  NetiPhoneAbstract* GetTransport() const { return m_Socket.GetTransport(); }

 private:
  void Close(bool failed);
  void StirClock();
  void FreeResults();
  void TakeTransportGames();
  void ProcessAdvert(const uint8_t* payload, uint32_t length, const tNetAddress& sender);
  void ProcessWithdrawal(const uint8_t* payload, const tNetAddress& sender);
  void RemoveResult(uint32_t index);

  static inline tNetSession* s_Instance = nullptr;

  tNetDebugSection m_Section{"tNetSession"};
  uint32_t m_ResultsTaken = 0;
  bool m_bNetworkInit = false;
  tNetUdpSocket m_Socket;
  uint32_t m_ChangeCount = 0;
  tNetRandom m_Random;
  uint32_t m_Key = 0;
  char m_GameName[kNameBytes] = {};
  std::unique_ptr<uint8_t[]> m_JoinData;
  uint32_t m_JoinDataLength = 0;
  uint32_t m_ResultCount = 0;
  std::unique_ptr<std::unique_ptr<tNetSearchResult>[]> m_Results;
};
