// A barrier of a network game: every machine steps to the next sequence number, and the step
// completes when every peer machine has reached it. Each machine broadcasts its status every
// 500 ms while it waits (channel 3):
//   30 status, 8 bytes: the session key u32 (2), the current number (6), still waiting (7: 1
//      while some peer had not arrived, else 0)
#pragma once
#include <cstdint>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetStateObject.h"

class tNetSession;

class tNetSequencer : public tNetStateObject<tNetSequencer, 5> {
 public:
  // Flags.
  static constexpr uint32_t kFlagOpen = 2;
  static constexpr uint32_t kFlagClosing = 3;
  static constexpr uint32_t kFlagFailed = 4;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestClose = 2;
  static constexpr uint8_t kTypeStatus = 30;
  static constexpr uint32_t kStatusBytes = 8;
  static constexpr uint32_t kStatusMs = 500;
  static constexpr uint32_t kMaxPeers = 4;

  tNetSequencer();

  void Open(tNetSession* session);
  // Steps to the next number and waits at the barrier (flag 1) until every peer is there.
  void Next();
  // The barrier is complete: a peer reported the next number, or (allowAlone) there are no
  // peers.
  bool IsComplete(bool allowAlone) const;
  void Kill();
  void Update() { RunState(); }
  // Keeps the peers equal to the addresses given (at most four).
  void SetPeers(const tNetAddress* peers, uint32_t count);
  uint32_t GetNumPeers() const { return m_PeerCount; }
  uint8_t GetPrevious() const { return m_Previous; }
  uint8_t GetCurrent() const { return m_Current; }
  uint8_t GetNext() const { return m_Next; }
  bool IsWaiting() const { return m_Waiting != 0; }
  // A status datagram of channel 3: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);

  // The states.
  void UpdateIdle();
  void UpdateRunning();
  void UpdateClosing();

 private:
  struct Peer {
    tNetAddress address;
    uint8_t arrived = 0;
  };

  tNetDebugSection m_Section{"tNetSequencer"};
  uint8_t m_Waiting = 0;
  uint32_t m_StatusTimer = 0;
  uint32_t m_PeerCount = 0;
  Peer m_Peers[kMaxPeers];
  uint8_t m_Previous = 0;
  uint8_t m_Current = 0;
  uint8_t m_Next = 1;
  uint8_t m_Complete = 0;
  tNetSession* m_Session = nullptr;
};
