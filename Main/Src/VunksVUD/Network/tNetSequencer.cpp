/*
 * Runs a barrier between the machines of a network game as three states: idle, running and
 * closing. Open and Kill only leave a request that a later update reads, while Next moves the
 * sequence numbers on and clears the arrival marks. ProcessPacket sets those marks from the peers'
 * status datagrams, and UpdateRunning reads them on its timer to decide what to send and when to
 * stop.
 */
#include "VunksVUD/Network/tNetSequencer.h"

#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
// The signed difference keeps the order right when the millisecond clock wraps: now 5 against time
// 0xFFFFFFFB gives 10, so the time is reached.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }
}  // namespace

tNetSequencer::tNetSequencer() : tNetStateObject(&tNetSequencer::UpdateIdle) {}

void tNetSequencer::Open(tNetSession* session) {
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetSequencer::Next() {
  m_Previous = m_Current;
  m_Current = m_Next;
  // Wraps as a byte, so 255 is followed by 0; ProcessPacket compares the numbers for equality
  // only.
  m_Next = static_cast<uint8_t>(m_Next + 1);
  m_Waiting = 1;
  m_Complete = 0;
  for (uint32_t i = 0; i < m_PeerCount; ++i) m_Peers[i].arrived = 0;
  SetFlags(true, kFlagBusy, kFlagEnd);
}

bool tNetSequencer::IsComplete(bool allowAlone) const { return m_Complete != 0 || (allowAlone && m_PeerCount == 0); }

void tNetSequencer::Kill() { SetRequest(kRequestClose); }

void tNetSequencer::SetPeers(const tNetAddress* peers, uint32_t count) {
  if (!peers) count = 0;
  // Runs backwards because the last peer fills the hole, and that one has already been checked.
  // Peers that stay keep their arrival mark.
  for (uint32_t i = m_PeerCount; i-- > 0;) {
    bool listed = false;
    for (uint32_t k = 0; k < count && !listed; ++k) listed = peers[k] == m_Peers[i].address;
    if (listed) continue;
    m_Peers[i] = m_Peers[--m_PeerCount];
    m_Peers[m_PeerCount] = Peer();
  }
  for (uint32_t k = 0; k < count; ++k) {
    if (peers[k].IsUnset() || m_PeerCount >= kMaxPeers) continue;
    bool known = false;
    for (uint32_t i = 0; i < m_PeerCount && !known; ++i) known = m_Peers[i].address == peers[k];
    if (!known) m_Peers[m_PeerCount++] = Peer{peers[k], 0};
  }
}

void tNetSequencer::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  if (!datagram || !m_Session || payloadLength != kStatusBytes - 2 || datagram[1] != kTypeStatus) return;
  if (tNetDataGramGetU32(datagram + 2) != m_Session->GetKey()) return;
  Peer* peer = nullptr;
  for (uint32_t i = 0; i < m_PeerCount && !peer; ++i)
    if (m_Peers[i].address == sender) peer = &m_Peers[i];
  if (!peer) return;
  const uint8_t number = datagram[6];
  if (number == m_Next) {
    // The peer is already past this barrier.
    peer->arrived = 1;
    m_Complete = 1;
  } else if (number == m_Current) {
    peer->arrived = 1;
  } else if (number != m_Previous) {
    // A peer one step behind is not marked, but its waiting byte still counts below.
    return;
  }
  // A peer still waiting keeps this machine's status going out for it.
  if (datagram[7] != 0) m_Waiting = 1;
}

void tNetSequencer::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    SetRequest(0);
    SetFlags(false, kFlagIdle, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagOpen, kFlagEnd);
    m_StatusTimer = ZelGetTimeMs();
    SetState(&tNetSequencer::UpdateRunning);
  } else if (GetRequest() == kRequestClose) {
    SetRequest(0);
    SetFlags(false, kFlagBusy, kFlagEnd);
  }
}

void tNetSequencer::UpdateRunning() {
  if (GetRequest() == kRequestClose) {
    SetFlags(true, kFlagBusy, kFlagClosing, kFlagEnd);
    return SetState(&tNetSequencer::UpdateClosing);
  }
  const uint32_t now = ZelGetTimeMs();
  if (!m_Waiting || !Reached(now, m_StatusTimer)) return;
  m_StatusTimer = now + kStatusMs;
  bool all = true;
  for (uint32_t i = 0; i < m_PeerCount; ++i) all = all && m_Peers[i].arrived;
  // The status with byte 7 at 0 still goes out below; then sending stops until Next or a waiting
  // peer sets m_Waiting again. With no peers this happens on the first due update.
  if (all) {
    m_Waiting = 0;
    SetFlags(false, kFlagBusy, kFlagEnd);
  }
  if (!m_Session) return;
  uint8_t packet[kStatusBytes];
  packet[0] = kNetChannelSequencer;
  packet[1] = kTypeStatus;
  tNetDataGramSetU32(packet + 2, m_Session->GetKey());
  packet[6] = m_Current;
  packet[7] = all ? 0 : 1;
  m_Session->Send(packet, kStatusBytes);
}

void tNetSequencer::UpdateClosing() {
  SetRequest(0);
  const bool failed = IsFlagSet(kFlagFailed);
  // A lone kFlagEnd clears all 32 bits, so the failed bit is read first and put back afterwards.
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetSequencer::UpdateIdle);
}
