// One versioned data block replicated from its master machine to up to four peer machines over
// the session's datagrams: the game set-up (channel 0) and each player's own block (channel =
// the player's one-byte id). The master announces the version and length, then sends the block
// in chunks of at most 554 bytes, each repeated every 500 ms until every peer has acknowledged
// it; a copy takes the announcement, the chunks in order, and acknowledges both.
//
// Packets (byte 0 the channel, byte 1 the type, the session key as u32 at 2, little-endian):
//   20 announce, 10 bytes: version u16 (6), length u16 (8)                          master
//   21 announce acknowledged, 10 bytes: version u16 (6), length u16 (8)             copy
//   22 chunk, 12 + n bytes: version u16 (6), end u16 (8), start u16 (10), bytes (12)  master
//   23 data acknowledged, 10 bytes: version u16 (6), received length u16 (8)        copy
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetStateObject.h"

class tNetSession;

class tNetMirror : public tNetStateObject<tNetMirror, 5> {
 public:
  // Flags.
  static constexpr uint32_t kFlagOpen = 2;
  static constexpr uint32_t kFlagMaster = 3;
  static constexpr uint32_t kFlagFailed = 4;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestClose = 2;
  // Packet types and sizes.
  static constexpr uint8_t kTypeAnnounce = 20;
  static constexpr uint8_t kTypeAnnounceAck = 21;
  static constexpr uint8_t kTypeChunk = 22;
  static constexpr uint8_t kTypeDataAck = 23;
  static constexpr uint32_t kAckBytes = 10;
  static constexpr uint32_t kChunkHeadBytes = 12;
  static constexpr uint32_t kMaxChunkBytes = 554;
  static constexpr uint32_t kResendMs = 500;
  static constexpr uint32_t kMaxPeers = 4;
  static constexpr uint8_t kNoChannel = 255;
  static constexpr uint32_t kTimerOff = 0xFFFFFFFFu;

  tNetMirror();
  ~tNetMirror();
  tNetMirror(const tNetMirror&) = delete;
  tNetMirror& operator=(const tNetMirror&) = delete;

  // Request 1: opens as the master (sends the block) or as a copy (receives it) once it has a
  // channel and a session.
  void Open(bool master);
  void SetName(const char* name);
  // "[unnamed]" when none was given.
  const char* GetName() const;
  void SetChannel(uint8_t channel) { m_Channel = channel; }
  uint8_t GetChannel() const { return m_Channel; }
  void SetSession(tNetSession* session) { m_Session = session; }
  tNetSession* GetSession() const { return m_Session; }
  // Master only: the block becomes a copy of the bytes and the version goes up; false (and the
  // mirror failed) when it cannot be held.
  bool SetData(const void* data, uint16_t length);
  // False on a copy that does not hold the current version yet; else the block.
  bool GetData(const uint8_t*& data, uint16_t& length) const;
  // The version of the last block held completely.
  uint32_t GetVersion() const { return m_CompleteVersion; }
  uint16_t GetCurrentVersion() const { return m_CurrentVersion; }
  void Update() { RunState(); }
  // Request 2: closes from any open state.
  void Kill();

  // Peers (at most four; the master only sends to its peers' acknowledgements).
  void SetPeers(const tNetAddress* peers, uint32_t count);
  void AddPeer(const tNetAddress& peer);
  void RemovePeer(const tNetAddress& peer);
  uint32_t GetNumPeers() const { return m_PeerCount; }
  const tNetAddress* GetPeer(uint32_t index) const { return index < m_PeerCount ? &m_Peers[index].address : nullptr; }

  // A datagram of the mirror's channel: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);

  // The states.
  void UpdateIdle();
  void UpdateOpening();
  bool MasterSendDue();
  void UpdateAnnouncing();
  void UpdateSending();
  void UpdateSteady();
  void UpdateClosing();

 private:
  struct Peer {
    uint8_t announceAcked = 0;
    uint8_t dataAcked = 0;
    tNetAddress address;
  };
  void StartAnnouncing();
  void Fail();
  bool SendAnnounce();
  bool SendChunk();
  void SendAck(uint8_t type, uint16_t second);
  int32_t FindPeer(const tNetAddress& peer) const;
  bool Reallocate(uint16_t length);

  tNetDebugSection m_Section{"tNetMirror"};
  const char* m_Name = nullptr;
  std::unique_ptr<char[]> m_OwnName;
  uint8_t m_Channel = kNoChannel;
  tNetSession* m_Session = nullptr;
  uint32_t m_CompleteVersion = 0;
  uint16_t m_CurrentVersion = 0;
  std::unique_ptr<uint8_t[]> m_Data;
  uint16_t m_Length = 0;
  // Master: the chunk being sent; copy: m_SendEnd is the length received so far.
  uint16_t m_SendStart = 0;
  uint16_t m_SendEnd = 0;
  uint32_t m_SendTimer = 0;
  uint32_t m_AnnounceAckTimer = kTimerOff;
  uint32_t m_DataAckTimer = kTimerOff;
  uint8_t m_PeerCount = 0;
  Peer m_Peers[kMaxPeers];
};
