/*
 * Carries turn datagrams between machines as one continuous byte stream, kept in a ring. On the
 * sending side Write appends and UpdateRunning calls SendPending on a timer; on the receiving side
 * ProcessPacket puts new bytes at the same stream positions, and PeekKind, Read and Find take out
 * whole datagrams. Open and Kill only leave a request for the state functions to act on in a later
 * update. A gap or an invalid kind sets kFlagFault, which stops writing, reading and receiving;
 * Reset clears it.
 */
#include "VunksVUD/Network/tNetDataPipe.h"

#include <cstring>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
// The signed difference keeps this right when the millisecond clock wraps: now 5 and time
// 0xFFFFFFFB differ by 10, so the time is reached.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }
// Positions run on freely and are masked only to index the ring, so write minus read is the number
// of unread bytes even after a wrap. This needs a ring size that is a power of two.
constexpr uint32_t kRingMask = tNetDataPipe::kRingBytes - 1;
}  // namespace

tNetDataPipe::tNetDataPipe() : tNetStateObject(&tNetDataPipe::UpdateIdle) {}

void tNetDataPipe::Open(tNetSession* session) {
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetDataPipe::Reset(uint8_t ownerId, bool sending) {
  SetFlags(sending, kFlagSending, kFlagEnd);
  SetFlags(!sending, kFlagReceiving, kFlagEnd);
  SetFlags(false, kFlagFault, kFlagEnd);
  m_OwnerId = ownerId;
  // Packets carry stream positions counted from this zero, so both ends have to restart together.
  m_WritePosition = m_ReadPosition = m_SentPosition = m_SendTimer = 0;
}

void tNetDataPipe::Write(const void* datagram) {
  if (!datagram || IsFlagSet(kFlagFault)) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(datagram);
  if (bytes[0] >= kNetDataGramKinds) return;
  // The length comes from the kind alone, so the caller's buffer must hold that many bytes.
  const uint32_t length = static_cast<uint32_t>(m_Lengths[bytes[0]]);
  for (uint32_t i = 0; i < length; ++i) m_Ring[(m_WritePosition + i) & kRingMask] = bytes[i];
  m_WritePosition += length;
}

// Returns -1 when faulted, empty or still waiting for the rest of a datagram. Not a pure query: it
// consumes fillers and can raise the fault.
int32_t tNetDataPipe::PeekKind() {
  if (IsFlagSet(kFlagFault)) return -1;
  // Zero bytes are one-byte fillers.
  while (m_ReadPosition != m_WritePosition && m_Ring[m_ReadPosition & kRingMask] == NET_DATAGRAM_COMMAND_NULL)
    ++m_ReadPosition;
  if (m_ReadPosition == m_WritePosition) return -1;
  const uint8_t kind = m_Ring[m_ReadPosition & kRingMask];
  // Without a valid kind the length is unknown, so the start of the next datagram cannot be found.
  if (kind >= kNetDataGramKinds) {
    SetFlags(true, kFlagFault, kFlagEnd);
    return -1;
  }
  // A datagram may be split over two packets: with 10 of a pad state's 23 bytes here, the read
  // position stays put until the rest arrives.
  if (m_WritePosition - m_ReadPosition < static_cast<uint32_t>(m_Lengths[kind])) return -1;
  return kind;
}

const uint8_t* tNetDataPipe::Read() {
  const int32_t kind = PeekKind();
  if (kind < 0) return nullptr;
  const uint32_t length = static_cast<uint32_t>(m_Lengths[kind]);
  // The copy makes a datagram that wraps round the ring's end contiguous; the next Read or Find
  // overwrites it.
  for (uint32_t i = 0; i < length; ++i) m_Datagram[i] = m_Ring[(m_ReadPosition + i) & kRingMask];
  m_ReadPosition += length;
  return m_Datagram;
}

const uint8_t* tNetDataPipe::Find(uint8_t kind, uint32_t& cursor) {
  if (IsFlagSet(kFlagFault)) return nullptr;
  // Searches without consuming. The walk must start on a datagram boundary, so cursor should come
  // from an earlier Find; one that Read has overtaken is moved up to the read position.
  uint32_t at = static_cast<int32_t>(cursor - m_ReadPosition) > 0 ? cursor : m_ReadPosition;
  while (at != m_WritePosition && static_cast<int32_t>(m_WritePosition - at) > 0) {
    const uint8_t here = m_Ring[at & kRingMask];
    if (here >= kNetDataGramKinds) return nullptr;
    const uint32_t length = static_cast<uint32_t>(m_Lengths[here]);
    if (m_WritePosition - at < length) return nullptr;
    if (here == kind) {
      for (uint32_t i = 0; i < length; ++i) m_Datagram[i] = m_Ring[(at + i) & kRingMask];
      cursor = at + length;
      return m_Datagram;
    }
    at += length;
  }
  return nullptr;
}

void tNetDataPipe::Kill() { SetRequest(kRequestClose); }

// ---- Sending -------------------------------------------------------------------------------------

// One packet: the count bytes of the ring before end, newest first.
void tNetDataPipe::SendBytes(uint32_t end, uint32_t count) {
  uint8_t packet[kMaxPacketBytes];
  packet[0] = kNetChannelDataPipe;
  packet[1] = kType;
  tNetDataGramSetU32(packet + 2, m_Session->GetKey());
  packet[6] = m_OwnerId;
  packet[7] = 0;
  packet[8] = static_cast<uint8_t>(end);
  packet[9] = static_cast<uint8_t>(end >> 8);
  // Newest first lets a receiver take just the leading bytes it lacks, whatever the packet repeats
  // after them.
  for (uint32_t i = 0; i < count; ++i) packet[kHeadBytes + i] = m_Ring[(end - 1 - i) & kRingMask];
  m_Session->Send(packet, kHeadBytes + count);
}

void tNetDataPipe::SendPending() {
  if (!m_Session) return;
  const uint32_t write = m_WritePosition;
  if (write == m_SentPosition) {
    // Nothing new: the newest bytes again, for a receiver that missed them.
    SendBytes(write, write < kMaxPacketData ? write : kMaxPacketData);
    return;
  }
  // Every byte written since the last send, oldest first (the ring holds the last 65,536); and
  // never fewer than the newest packet's worth, so that a receiver that missed the last send
  // takes what it carried from this one instead of finding a gap.
  const uint32_t newest = write - (write < kMaxPacketData ? write : kMaxPacketData);
  uint32_t from = write - m_SentPosition > kRingBytes ? write - kRingBytes : m_SentPosition;
  // If a packet held 100 bytes, with write at 250 and 240 already sent, newest would be 150 and
  // from would drop to it: 90 bytes repeated, 10 new.
  if (static_cast<int32_t>(newest - from) < 0) from = newest;
  while (from != write) {
    const uint32_t count = write - from < kMaxPacketData ? write - from : kMaxPacketData;
    SendBytes(from + count, count);
    from += count;
  }
  m_SentPosition = write;
}

// ---- Receiving -----------------------------------------------------------------------------------

void tNetDataPipe::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  (void)sender;
  if (!datagram || !m_Session || !IsFlagSet(kFlagReceiving) || IsFlagSet(kFlagFault)) return;
  // payloadLength leaves out the channel and type bytes, hence the 2 taken off both bounds.
  if (payloadLength < kHeadBytes - 2 || payloadLength > kMaxPacketBytes - 2 || datagram[1] != kType) return;
  if (tNetDataGramGetU32(datagram + 2) != m_Session->GetKey() || datagram[6] != m_OwnerId) return;
  const uint32_t count = payloadLength - (kHeadBytes - 2);
  // The packet's 16-bit position, taken as the one nearest this ring's write position.
  const uint16_t low = static_cast<uint16_t>(datagram[8] | datagram[9] << 8);
  // With the write position at 131070 (low half 0xFFFE) and low at 5, ahead is 7 and end 131077.
  // This works while the two ends are less than 32,768 bytes apart.
  const int32_t ahead = static_cast<int16_t>(static_cast<uint16_t>(low - static_cast<uint16_t>(m_WritePosition)));
  if (ahead <= 0) return;  // nothing new, or an older packet
  const uint32_t end = m_WritePosition + static_cast<uint32_t>(ahead);
  // A packet of 40 bytes ending at 100 suits a receiver at 90 (ahead 10), but one at 50 (ahead 50)
  // lacks 10 bytes. The second test keeps unread bytes from being overwritten.
  if (static_cast<uint32_t>(ahead) > count || end - m_ReadPosition > kRingBytes) {
    // Bytes before this packet's were lost: reading on would take stale ring bytes.
    tNetDebugMethod(m_Section, "ProcessPacket").Warn("%d bytes missed\n", ahead - static_cast<int32_t>(count));
    SetFlags(true, kFlagFault, kFlagEnd);
    return;
  }
  const uint8_t* bytes = datagram + kHeadBytes;
  // Only the first ahead bytes are new; the rest of the packet repeats what the ring already has.
  for (uint32_t i = 0; i < static_cast<uint32_t>(ahead); ++i) m_Ring[(end - 1 - i) & kRingMask] = bytes[i];
  m_WritePosition = end;
}

// ---- States --------------------------------------------------------------------------------------

void tNetDataPipe::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    // Cleared so that the request is acted on once.
    SetRequest(0);
    SetFlags(false, kFlagIdle, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagOpen, kFlagEnd);
    SetState(&tNetDataPipe::UpdateRunning);
  } else if (GetRequest() == kRequestClose) {
    SetRequest(0);
    SetFlags(false, kFlagBusy, kFlagEnd);
  }
}

void tNetDataPipe::UpdateRunning() {
  if (GetRequest() == kRequestClose) {
    SetFlags(true, kFlagBusy, kFlagClosing, kFlagEnd);
    return SetState(&tNetDataPipe::UpdateClosing);
  }
  if (!IsFlagSet(kFlagSending) || m_WritePosition == m_ReadPosition) return;
  const uint32_t now = ZelGetTimeMs();
  if (!Reached(now, m_SendTimer)) return;
  // Counted from now, not from the old deadline, so a late update is not followed by a burst of
  // sends.
  m_SendTimer = now + kSendMs;
  SendPending();
}

void tNetDataPipe::UpdateClosing() {
  SetRequest(0);
  // Read before the flags change and set again afterwards, so a failure stays visible once the
  // pipe is idle.
  const bool failed = IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetDataPipe::UpdateIdle);
}
