/*
 * Runs both ends of a send-and-wait block transfer as states stepped by Update. On the master,
 * SetData or AddPeer starts the announcement, and UpdateAnnouncing and UpdateSending repeat the
 * current packet until the flags that ProcessPacket sets show every peer's acknowledgement. On a
 * copy, ProcessPacket stores the data at once, while UpdateSteady sends the acknowledgements
 * later, from two timers. Both sides share the meaning of m_CurrentVersion, m_Length and
 * m_SendEnd, and packets that do not fit them change nothing in the transfer.
 */
#include "VunksVUD/Network/tNetMirror.h"

#include <cstring>
#include <new>

#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
void SetU16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
// True once the clock has reached the time (timers wrap with the 32-bit clock).
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }
}  // namespace

tNetMirror::tNetMirror() : tNetStateObject(&tNetMirror::UpdateIdle) {}

tNetMirror::~tNetMirror() = default;

void tNetMirror::Open(bool master) {
  SetFlags(false, kFlagIdle, kFlagMaster, kFlagEnd);
  if (master) SetFlags(true, kFlagMaster, kFlagEnd);
  SetRequest(kRequestOpen);
}

// Keeps its own copy, so the caller's string need not outlive the call. A null name, or no memory
// for the copy, leaves the mirror unnamed.
void tNetMirror::SetName(const char* name) {
  m_OwnName.reset();
  m_Name = nullptr;
  if (!name) return;
  const size_t length = std::strlen(name);
  m_OwnName.reset(new (std::nothrow) char[length + 1]);
  if (!m_OwnName) return;
  std::memcpy(m_OwnName.get(), name, length + 1);
  m_Name = m_OwnName.get();
}

const char* tNetMirror::GetName() const { return m_Name ? m_Name : "[unnamed]"; }

void tNetMirror::Kill() { SetRequest(kRequestClose); }

// Allocates before it replaces, so a failure leaves the old block and length as they were. Length
// 0 succeeds with a null block. The new block is zeroed, so bytes not received yet read as zero.
bool tNetMirror::Reallocate(uint16_t length) {
  std::unique_ptr<uint8_t[]> block;
  if (length > 0) {
    block.reset(new (std::nothrow) uint8_t[length]);
    if (!block) return false;
    std::memset(block.get(), 0, length);
  }
  m_Data = std::move(block);
  m_Length = length;
  return true;
}

// Busy makes a copy's GetData refuse the block until the close is carried out; UpdateClosing then
// keeps the failed flag, so the owner can still see why the mirror went idle.
void tNetMirror::Fail() {
  SetFlags(true, kFlagBusy, kFlagFailed, kFlagEnd);
  SetRequest(kRequestClose);
}

bool tNetMirror::SetData(const void* data, uint16_t length) {
  tNetDebugMethod method(m_Section, "SetData");
  if (!IsFlagSet(kFlagMaster)) return method.RetFail(false, "%s is not a master\n", GetName());
  if (length > 0 && !data) return false;
  if (!Reallocate(length)) {
    Fail();
    return method.RetFail(false, "no room for %u bytes\n", static_cast<unsigned>(length));
  }
  if (length > 0) std::memcpy(m_Data.get(), data, length);
  ++m_CurrentVersion;
  // Before the mirror is open the block is only stored; UpdateOpening announces it later.
  if (IsFlagSet(kFlagOpen)) StartAnnouncing();
  return true;
}

bool tNetMirror::GetData(const uint8_t*& data, uint16_t& length) const {
  // A master may read its block even while busy, since busy there means that peers still lack it,
  // not that the block is incomplete.
  if (!IsFlagSet(kFlagMaster) && IsFlagSet(kFlagBusy)) return false;
  data = m_Data.get();
  length = m_Length;
  return true;
}

// ---- Peers ---------------------------------------------------------------------------------------

int32_t tNetMirror::FindPeer(const tNetAddress& peer) const {
  for (uint32_t i = 0; i < m_PeerCount; ++i)
    if (m_Peers[i].address == peer) return static_cast<int32_t>(i);
  return -1;
}

void tNetMirror::AddPeer(const tNetAddress& peer) {
  if (!IsFlagSet(kFlagMaster) || peer.IsUnset() || FindPeer(peer) >= 0 || m_PeerCount >= kMaxPeers) return;
  m_Peers[m_PeerCount++] = Peer{0, 0, peer};
  SetFlags(true, kFlagBusy, kFlagEnd);
  // The transfer starts over for all peers, because they share one chunk position and the newcomer
  // needs the block from its first byte.
  if (IsFlagSet(kFlagOpen)) StartAnnouncing();
}

void tNetMirror::RemovePeer(const tNetAddress& peer) {
  const int32_t at = FindPeer(peer);
  if (at < 0) return;
  // The last peer fills the gap, so indices change: with four peers, removing index 1 moves index
  // 3 there.
  m_Peers[at] = m_Peers[--m_PeerCount];
  m_Peers[m_PeerCount] = Peer();
}

void tNetMirror::SetPeers(const tNetAddress* peers, uint32_t count) {
  if (!peers) count = 0;
  // Runs downward because RemovePeer moves the last entry into the gap: that entry has then
  // already been checked. Peers that stay keep their acknowledgements here, and AddPeer skips them
  // below.
  for (uint32_t i = m_PeerCount; i-- > 0;) {
    bool listed = false;
    for (uint32_t k = 0; k < count && !listed; ++k) listed = peers[k] == m_Peers[i].address;
    if (!listed) RemovePeer(m_Peers[i].address);
  }
  for (uint32_t k = 0; k < count; ++k) AddPeer(peers[k]);
}

// ---- Sending -------------------------------------------------------------------------------------

bool tNetMirror::SendAnnounce() {
  uint8_t packet[kAckBytes];
  packet[0] = m_Channel;
  packet[1] = kTypeAnnounce;
  tNetDataGramSetU32(packet + 2, m_Session->GetKey());
  SetU16(packet + 6, m_CurrentVersion);
  SetU16(packet + 8, m_Length);
  return m_Session->Send(packet, kAckBytes);
}

bool tNetMirror::SendChunk() {
  uint8_t packet[kChunkHeadBytes + kMaxChunkBytes];
  const uint32_t n = static_cast<uint32_t>(m_SendEnd - m_SendStart);
  packet[0] = m_Channel;
  packet[1] = kTypeChunk;
  tNetDataGramSetU32(packet + 2, m_Session->GetKey());
  SetU16(packet + 6, m_CurrentVersion);
  SetU16(packet + 8, m_SendEnd);
  SetU16(packet + 10, m_SendStart);
  if (n > 0) std::memcpy(packet + kChunkHeadBytes, m_Data.get() + m_SendStart, n);
  return m_Session->Send(packet, kChunkHeadBytes + n);
}

void tNetMirror::SendAck(uint8_t type, uint16_t second) {
  uint8_t packet[kAckBytes];
  packet[0] = m_Channel;
  packet[1] = type;
  tNetDataGramSetU32(packet + 2, m_Session->GetKey());
  SetU16(packet + 6, m_CurrentVersion);
  SetU16(packet + 8, second);
  m_Session->Send(packet, kAckBytes);
}

// Callable from any open state of the master: a transfer under way is dropped and every peer must
// acknowledge afresh.
void tNetMirror::StartAnnouncing() {
  for (uint32_t i = 0; i < m_PeerCount; ++i) m_Peers[i].announceAcked = m_Peers[i].dataAcked = 0;
  SetFlags(true, kFlagBusy, kFlagEnd);
  // Due immediately, so the first announcement goes out at the next Update instead of 500 ms
  // later.
  m_SendTimer = ZelGetTimeMs();
  SetState(&tNetMirror::UpdateAnnouncing);
}

// ---- States --------------------------------------------------------------------------------------

void tNetMirror::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    SetRequest(0);
    SetState(&tNetMirror::UpdateOpening);
  } else if (GetRequest() == kRequestClose) {
    SetState(&tNetMirror::UpdateClosing);
  }
}

void tNetMirror::UpdateOpening() {
  if (GetRequest() == kRequestClose) return SetState(&tNetMirror::UpdateClosing);
  // Stays in this state, trying again at each Update, until both have been set.
  if (m_Channel == kNoChannel || !m_Session) return;
  SetFlags(true, kFlagOpen, kFlagEnd);
  if (IsFlagSet(kFlagMaster)) return StartAnnouncing();
  // A new copy has 0 for both versions, so it counts as complete, with an empty block, until a
  // newer version is announced.
  if (m_CompleteVersion == m_CurrentVersion) SetFlags(false, kFlagBusy, kFlagEnd);
  SetState(&tNetMirror::UpdateSteady);
}

// The master's common step of announcing and sending: a close request ends it, and so does a
// peer set that has emptied (nothing is left to complete); otherwise true once every resend
// period, with the timer re-armed.
bool tNetMirror::MasterSendDue() {
  if (GetRequest() == kRequestClose) {
    SetState(&tNetMirror::UpdateClosing);
    return false;
  }
  const uint32_t now = ZelGetTimeMs();
  if (!Reached(now, m_SendTimer)) return false;
  // Acknowledgements are also looked at only when this timer is due, so the transfer advances by
  // at most one chunk per 500 ms.
  m_SendTimer = now + kResendMs;
  if (m_PeerCount == 0) {
    SetFlags(false, kFlagBusy, kFlagEnd);
    SetState(&tNetMirror::UpdateSteady);
    return false;
  }
  return true;
}

void tNetMirror::UpdateAnnouncing() {
  if (!MasterSendDue()) return;
  bool all = true;
  for (uint32_t i = 0; i < m_PeerCount; ++i) all = all && m_Peers[i].announceAcked;
  if (!all) {
    SendAnnounce();
    return;
  }
  // Every peer holds the announcement: the empty chunk 0-0 goes first.
  m_SendStart = m_SendEnd = 0;
  for (uint32_t i = 0; i < m_PeerCount; ++i) m_Peers[i].dataAcked = 0;
  SendChunk();
  SetState(&tNetMirror::UpdateSending);
}

void tNetMirror::UpdateSending() {
  if (!MasterSendDue()) return;
  bool all = true;
  for (uint32_t i = 0; i < m_PeerCount; ++i) all = all && m_Peers[i].dataAcked;
  if (!all) {
    SendChunk();
    return;
  }
  for (uint32_t i = 0; i < m_PeerCount; ++i) m_Peers[i].dataAcked = 0;
  // Tested before the next chunk is cut, so an empty block is complete after chunk 0-0. A block of
  // 2,000 bytes takes 0-0, 0-554, 554-1108, 1108-1662 and 1662-2000.
  if (m_SendEnd == m_Length) {
    m_CompleteVersion = m_CurrentVersion;
    SetFlags(false, kFlagBusy, kFlagEnd);
    return SetState(&tNetMirror::UpdateSteady);
  }
  m_SendStart = m_SendEnd;
  // Summed in 32 bits because the end can pass 65,535: from start 65,372 it is 65,926, which is
  // cut to the length, where 16 bits would wrap to 390.
  const uint32_t end = static_cast<uint32_t>(m_SendStart) + kMaxChunkBytes;
  m_SendEnd = static_cast<uint16_t>(end < m_Length ? end : m_Length);
  SendChunk();
}

void tNetMirror::UpdateSteady() {
  if (GetRequest() == kRequestClose) return SetState(&tNetMirror::UpdateClosing);
  // A master has nothing to do here until SetData or AddPeer starts a new announcement.
  if (IsFlagSet(kFlagMaster)) return;
  const uint32_t now = ZelGetTimeMs();
  if (m_AnnounceAckTimer != kTimerOff && Reached(now, m_AnnounceAckTimer)) {
    m_AnnounceAckTimer = kTimerOff;
    // Reports what the copy holds now, not what the packet that armed the timer said, so one
    // acknowledgement answers all repeats received meanwhile.
    SendAck(kTypeAnnounceAck, m_Length);
  }
  if (m_DataAckTimer != kTimerOff && Reached(now, m_DataAckTimer)) {
    m_DataAckTimer = kTimerOff;
    SendAck(kTypeDataAck, m_SendEnd);
  }
}

void tNetMirror::UpdateClosing() {
  SetRequest(0);
  const bool failed = IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  m_AnnounceAckTimer = m_DataAckTimer = kTimerOff;
  SetState(&tNetMirror::UpdateIdle);
}

// ---- Receiving -----------------------------------------------------------------------------------

void tNetMirror::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  tNetDebugMethod method(m_Section, "ProcessPacket");
  if (!datagram || !m_Session || datagram[0] != m_Channel || m_Channel == kNoChannel) return;
  if (!IsFlagSet(kFlagOpen)) return;
  const uint8_t type = datagram[1];
  // The length is checked before any field is read. It leaves out the channel and type bytes, so a
  // 10-byte packet must give exactly 8 and a chunk at least 10.
  if (type == kTypeChunk ? payloadLength < kChunkHeadBytes - 2 : payloadLength != kAckBytes - 2) return;
  if (tNetDataGramGetU32(datagram + 2) != m_Session->GetKey()) return;
  const uint16_t version = GetU16(datagram + 6);
  const uint16_t second = GetU16(datagram + 8);
  const uint32_t now = ZelGetTimeMs();
  const bool master = IsFlagSet(kFlagMaster);
  switch (type) {
    case kTypeAnnounceAck:
    case kTypeDataAck: {
      if (!master) return;
      const int32_t at = FindPeer(sender);
      if (at < 0 || version != m_CurrentVersion) return;
      if (type == kTypeAnnounceAck && second == m_Length) m_Peers[at].announceAcked = 1;
      // While chunk 554-1108 is being sent, a late acknowledgement of 554 is ignored and one of
      // 1108 counts.
      if (type == kTypeDataAck && second >= m_SendEnd) m_Peers[at].dataAcked = 1;
      return;
    }
    case kTypeAnnounce:
      if (master) return;
      // The signed 16-bit difference decides: version 2 after 65,534 gives 4 and is newer, while a
      // repeated version gives 0 and keeps the bytes received so far.
      if (static_cast<int16_t>(version - m_CurrentVersion) > 0) {  // newer, across the wrap
        if (!Reallocate(second)) {
          Fail();
          return method.Fail("no room for %u bytes\n", static_cast<unsigned>(second));
        }
        m_CurrentVersion = version;
        m_SendEnd = 0;
        // An empty block does not make the copy busy; the chunk 0-0 that follows still marks its
        // version complete.
        if (second != 0) SetFlags(true, kFlagBusy, kFlagEnd);
      }
      // Repeats are answered too, since the earlier acknowledgement may have been lost. A running
      // timer is left alone, or steady repeats would keep pushing the answer back.
      if (m_AnnounceAckTimer == kTimerOff) m_AnnounceAckTimer = now + kResendMs;
      return;
    case kTypeChunk: {
      if (master) return;
      // For a chunk, second is the end offset: 554-1108 carries 554 bytes and so needs a
      // payloadLength of 564.
      const uint16_t start = GetU16(datagram + 10);
      // The chunk must lie inside the announced block, and its bytes fill the datagram.
      if (second < start || second > m_Length || payloadLength != static_cast<uint32_t>(second - start) + 10u) {
        method.Warn("chunk %u-%u of %u bytes dropped\n", start, second, payloadLength);
        return;
      }
      // Only the chunk that continues the received bytes is stored, so they have no gaps. A
      // repeated one changes nothing but is still acknowledged below, which lets the master move
      // on.
      if (version == m_CurrentVersion && start == m_SendEnd) {
        if (second > start) std::memcpy(m_Data.get() + start, datagram + kChunkHeadBytes, second - start);
        m_SendEnd = second;
        if (m_SendEnd == m_Length) {
          m_CompleteVersion = m_CurrentVersion;
          SetFlags(false, kFlagBusy, kFlagEnd);
        }
      }
      if (m_DataAckTimer == kTimerOff) m_DataAckTimer = now + kResendMs;
      return;
    }
    default:
      return;
  }
}
