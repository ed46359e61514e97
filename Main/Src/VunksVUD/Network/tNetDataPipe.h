// The turn's datagrams (pad input and turn markers) from the machine that plays the turn to
// every other machine: a 65,536-byte ring that the sender writes and every receiver fills from
// the sender's packets (channel 4), read datagram by datagram.
//   40 ring bytes, at most 566 bytes: the session key u32 (2), the owner's id (6), 0 (7), the
//      sender's write position u16 (8), the ring's bytes before it, newest first (10)
// Every 500 ms the sender sends every byte written since its last send, in as many packets as
// that needs, oldest first; with nothing new it sends the newest bytes again. A receiver that
// finds a gap it can no longer fill marks the pipe faulty (flag 5) and reads nothing more.
#pragma once
#include <cstdint>

#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetStateObject.h"

class tNetAddress;
class tNetSession;

class tNetDataPipe : public tNetStateObject<tNetDataPipe, 8> {
 public:
  // Flags.
  static constexpr uint32_t kFlagOpen = 2;
  static constexpr uint32_t kFlagSending = 3;
  static constexpr uint32_t kFlagReceiving = 4;
  static constexpr uint32_t kFlagFault = 5;
  static constexpr uint32_t kFlagClosing = 6;
  static constexpr uint32_t kFlagFailed = 7;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestClose = 5;
  static constexpr uint8_t kType = 40;
  static constexpr uint32_t kRingBytes = 65536;
  static constexpr uint32_t kHeadBytes = 10;
  static constexpr uint32_t kMaxPacketBytes = 566;
  static constexpr uint32_t kMaxPacketData = kMaxPacketBytes - kHeadBytes;  // 556
  static constexpr uint32_t kSendMs = 500;
  static constexpr uint8_t kNoOwner = 255;
  static constexpr uint32_t kMaxDatagramBytes = 23;

  tNetDataPipe();

  void Open(tNetSession* session);
  // A new turn: the owner's id, and whether this machine sends (flag 3) or receives (flag 4).
  // Clears the fault; positions and the send timer 0.
  void Reset(uint8_t ownerId, bool sending);
  // Appends one datagram (its length from its kind); ignored after a fault or for an invalid
  // kind.
  void Write(const void* datagram);
  // The kind of the next whole datagram, -1 when none is there (or after a fault).
  int32_t PeekKind();
  // The next whole datagram (valid until the next read), or null.
  const uint8_t* Read();
  // The first datagram of the kind at or after the cursor (and the read position), which then
  // points past it; the read position stays. Null when none.
  const uint8_t* Find(uint8_t kind, uint32_t& cursor);
  void Kill();
  void Update() { RunState(); }
  uint8_t GetOwnerId() const { return m_OwnerId; }
  uint32_t GetWritePosition() const { return m_WritePosition; }
  uint32_t GetReadPosition() const { return m_ReadPosition; }
  // A datagram of channel 4: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);

  // The states.
  void UpdateIdle();
  void UpdateRunning();
  void UpdateClosing();

 private:
  tNetDebugSection m_Section{"tNetDataPipe"};
  tNetSession* m_Session = nullptr;
  int32_t m_Lengths[kNetDataGramKinds] = {1, 5, 2, 5, 1, 23, 1, 1};
  uint32_t m_SendTimer = 0;
  uint8_t m_OwnerId = kNoOwner;
  uint32_t m_WritePosition = 0;
  uint32_t m_ReadPosition = 0;
  // The write position the sender had sent up to at its last send.
  uint32_t m_SentPosition = 0;
  uint8_t m_Ring[kRingBytes] = {};
  uint8_t m_Datagram[kMaxDatagramBytes] = {};

  void SendPending();
  void SendBytes(uint32_t end, uint32_t count);
};
