/*
 * Brings the snapshots of the peers in a match back to one state. A pass exchanges summaries by
 * SYN; if one differs or the pass is forced, one lead sends the chunk CRCs and then the data of
 * the land block, then of the snap block, while receivers mark the chunks they already hold and
 * answer with ACKs. FINs end the pass: receivers restore after the lead's, the lead after theirs.
 * States and packet handlers work together through the timers, the chunk bookkeeping and the
 * sequence number, which both sides must advance at the same steps.
 */
#include "VunksVUD/Network/tNetResyncher.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetField.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "XBase/ZelTime.h"

namespace {
constexpr uint8_t kSnapshotFlags = DataSnapshot::kSyncGroup;  // 0x24
constexpr uint8_t kRestoreFlags = DataSnapshot::kFlagGroupNetwork;  // 0x20
uint32_t ChunksOf(uint32_t size) { return (size + tNetResyncher::kChunkBytes - 1) / tNetResyncher::kChunkBytes; }
}  // namespace

tNetResyncher::tNetResyncher(tNetSnapshotSource* source)
    : tNetStateObject(&tNetResyncher::UpdateClosed), m_Source(source ? source : &tNetSnapshotSource::GetDefault()) {}

tNetResyncher::~tNetResyncher() { Log(Level::Info, "destroyed\n"); }

void tNetResyncher::Log(Level level, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  tNetDebugMethod method(m_Section, "tNetResyncher");
  switch (level) {
    case Level::Info: method.Info("%s", text); break;
    case Level::Spew: method.Spew("%s", text); break;
    case Level::Warn: method.Warn("%s", text); break;
    case Level::Fail: method.Fail("%s", text); break;
  }
  if (m_Sink) m_Sink(text);
}

// ---- Requests ------------------------------------------------------------------------------------

void tNetResyncher::Open(tNetSession* session) {
  Log(Level::Info, "open requested\n");
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetResyncher::Kill() {
  Log(Level::Info, "kill requested\n");
  SetRequest(kRequestKill);
}

void tNetResyncher::Update() {
  // A kill takes effect here, on the next update, whatever the state. Once the closing flag is set
  // it is ignored, so that the clean-up state can run instead of being started again.
  if (GetRequest() == kRequestKill && !IsFlagSet(kFlagClosing)) {
    Log(Level::Info, "kill acknowledged\n");
    BeginCleanUp(false);
    return;
  }
  RunState();
}

void tNetResyncher::Snapshot() {
  Log(Level::Info, "snapshot requested\n");
  m_Source->Take(m_Local, kSnapshotFlags);
}

// Every machine counts the turns and stamps its own; the newest stamp makes the lead. After five
// calls of which the second and fifth were its own, the stamp is 5 and beats a peer whose last
// turn was the fourth. Stamps compare properly only if all machines make these calls for the same
// turns.
void tNetResyncher::Synchronise(bool forced, bool ownTurn) {
  ++m_TurnCounter;
  if (ownTurn) m_OwnTurnStamp = m_TurnCounter;
  // An unforced call does not cancel an earlier forced one. The SYN does not carry this flag, so a
  // machine whose summaries all match joins a forced pass only if it was forced itself.
  if (forced) m_bForced = true;
  Log(Level::Info, "start requested (turn %u of %u)\n", m_OwnTurnStamp, m_TurnCounter);
  SetRequest(kRequestStart);
}

uint32_t tNetResyncher::GetTimer(uint8_t command) const {
  switch (command) {
    case kSyn: return m_SynTimer;
    case kSnd: return m_SndTimer;
    case kAck: return m_AckTimer;
    case kFin: return m_FinTimer;
    default: return kNever;
  }
}

// ---- Synch records -------------------------------------------------------------------------------

int32_t tNetResyncher::FindSynch(const tNetAddress& peer) const {
  for (int32_t i = 0; i < m_SynchCount; ++i)
    if (m_Synchs[i].address == peer) return i;
  return -1;
}

// Makes the records match the list; null removes them all. Removal comes first, to free places and
// ack bits for new peers, and runs from the end because RemoveSynch moves the last record into the
// gap: that one has already been looked at.
void tNetResyncher::UpdateSynchs(const tNetAddress* peers, uint32_t count) {
  if (!peers) count = 0;
  for (int32_t i = m_SynchCount; i-- > 0;) {
    bool listed = false;
    for (uint32_t k = 0; k < count && !listed; ++k) listed = peers[k] == m_Synchs[i].address;
    if (!listed) RemoveSynch(m_Synchs[i].address);
  }
  for (uint32_t k = count; k-- > 0;) InsertSynch(peers[k]);
}

void tNetResyncher::InsertSynch(const tNetAddress& peer) {
  if (FindSynch(peer) >= 0 || m_SynchCount >= static_cast<int32_t>(kMaxSynchs)) return;
  // Each peer gets its own bit in the per-chunk ack masks, the highest one free: with 0x80 and
  // 0x20 taken, the new peer gets 0x40.
  uint8_t bit = 0x80;
  for (; bit != 0; bit = static_cast<uint8_t>(bit >> 1)) {
    bool used = false;
    for (int32_t i = 0; i < m_SynchCount && !used; ++i) used = m_Synchs[i].synchBit == bit;
    if (!used) break;
  }
  tResynch record;
  record.address = peer;
  record.synchBit = bit;
  m_Synchs[m_SynchCount++] = record;
  Log(Level::Info, "new synch '%s' (%d synchs)\n", peer.Format(), m_SynchCount);
}

void tNetResyncher::RemoveSynch(const tNetAddress& peer) {
  const int32_t at = FindSynch(peer);
  if (at >= 0) {
    const int32_t last = --m_SynchCount;
    if (m_LeadIndex == at) m_LeadIndex = -1;
    if (at != last) {
      m_Synchs[at] = m_Synchs[last];
      // The moved record may be the lead's: with four records, lead 3 and record 1 removed, the
      // lead is at 1 afterwards. Its ack bit moves with it, so the chunk masks still apply.
      if (m_LeadIndex == last) m_LeadIndex = at;
    }
    m_Synchs[last] = tResynch();
  }
  Log(Level::Info, "removed synch '%s' (%d synchs)\n", peer.Format(), m_SynchCount);
}

// ---- Clean-up ------------------------------------------------------------------------------------

void tNetResyncher::BeginCleanUp(bool failed) {
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagBusy, kFlagClosing, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  // The transfer points into a snapshot or the CRC array, so it is dropped before the arrays are
  // freed; an SND that still arrives finds no buffer and is discarded.
  ClearTransfer();
  SetState(&tNetResyncher::UpdateCleanUp);
}

void tNetResyncher::EndCleanUp() {
  // Read before the flags are rewritten, so that a failure is still visible once the object is
  // closed.
  const bool failed = IsFlagSet(kFlagFailed);
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagClosed, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  Log(failed ? Level::Fail : Level::Info, "now closed\n");
  SetState(&tNetResyncher::UpdateClosed);
}

void tNetResyncher::UpdateCleanUp() {
  m_ChunkStates.reset();
  m_ChunkCrcs.reset();
  m_SynTimer = m_SndTimer = m_AckTimer = m_FinTimer = kNever;
  EndCleanUp();
}

// ---- The chunk transfer --------------------------------------------------------------------------

void tNetResyncher::ClearTransfer() {
  m_TransferBuffer = nullptr;
  m_TransferSize = 0;
  m_ChunkCount = 0;
  m_ChunkCounter = 0;
}

// Starts a block in either role. On the lead m_ChunkStates holds a byte per chunk, the mask of the
// peers that have it, and m_ChunkCounter is the chunk sent last. On a receiver the array is a
// packed bitmap and the counter is the number of chunks held. Both are cleared here, so chunks
// must be marked after this call.
void tNetResyncher::Reset(uint8_t* buffer, uint32_t size) {
  m_TransferBuffer = buffer;
  m_TransferSize = buffer ? size : 0;
  m_ChunkCount = ChunksOf(m_TransferSize);
  m_ChunkCounter = 0;
  // A timer at 0 is due at once; kNever means stopped, which the states read as a finished step.
  m_SndTimer = 0;
  m_AckTimer = 0;
  if (m_ChunkStates) std::memset(m_ChunkStates.get(), 0, kMaxChunks);
}

// Used by receivers. Chunk 10 is bit 2 of byte 1. A repeated chunk is not counted again, so the
// counter reaches m_ChunkCount exactly when every chunk is held.
void tNetResyncher::MarkChunk(uint32_t chunk) {
  if (chunk >= m_ChunkCount || chunk >= kMaxChunks || !m_ChunkStates) return;
  uint8_t& byte = m_ChunkStates[chunk / 8];
  const uint8_t bit = static_cast<uint8_t>(1u << (chunk % 8));
  if (byte & bit) return;
  byte = static_cast<uint8_t>(byte | bit);
  ++m_ChunkCounter;
}

// Both sides step once per block, so a packet's number tells whether its sender is at the same
// step, one behind or one ahead. The byte wraps from 255 to 0, which does no harm because numbers
// are compared only for equality.
void tNetResyncher::AdvanceSequence() {
  m_Previous = m_Current;
  m_Current = m_Next;
  m_Next = static_cast<uint8_t>(m_Next + 1);
}

bool tNetResyncher::Reached(uint32_t timer) const { return timer != kNever && ZelGetTimeMs() >= timer; }

bool tNetResyncher::KeyMatches(const uint8_t* payload) const {
  uint8_t key[4];
  NetSet<uint32_t>(key, m_Session->GetKey());
  return std::memcmp(payload, key, 4) == 0;
}

const char* tNetResyncher::CommandName(uint8_t command) const {
  switch (command) {
    case kSyn: return "NET_COMMAND_RESYNCHER_SYN";
    case kSnd: return "NET_COMMAND_RESYNCHER_SND";
    case kAck: return "NET_COMMAND_RESYNCHER_ACK";
    default: return "NET_COMMAND_RESYNCHER_FIN";
  }
}

void tNetResyncher::Discard(uint8_t command, const tNetAddress& sender, const char* why) {
  Log(Level::Spew, "discarded %s from %s\n\t...%s\n", CommandName(command), sender.Format(), why);
}

void tNetResyncher::SendPacket(uint8_t command, const uint8_t* payload, uint32_t length) {
  uint8_t datagram[2 + kSndHead + kChunkBytes];
  datagram[0] = kNetChannelResyncher;
  datagram[1] = command;
  NetCpy(datagram + 2, payload, length);
  if (m_Session) m_Session->Send(datagram, 2 + length);
}

// Repeats this machine's summary every kSynMs while a peer's is missing. Once all are in, it goes
// out one last time with the waiting byte 0 and the timer stops, which UpdateWaitSummaries takes
// as the end of the exchange. Without peers the first packet is also the last.
void tNetResyncher::SendSynPacket() {
  if (!m_Local.IsComplete() || !Reached(m_SynTimer) || !m_Session) return;
  m_SynTimer = ZelGetTimeMs() + kSynMs;
  bool waiting = false;
  for (int32_t i = 0; i < m_SynchCount; ++i) waiting = waiting || !m_Synchs[i].summaryReceived;
  uint8_t p[kSynPayload] = {};
  NetSet<uint32_t>(p, m_Session->GetKey());
  p[4] = waiting ? 1 : 0;
  p[5] = m_Current;
  NetSet<uint32_t>(p + 8, m_OwnTurnStamp);
  NetSet<uint32_t>(p + 12, m_Local.GetSnapshotTime());
  if (const uint8_t* random = m_Local.GetRandState()) NetCpy(p + 16, random, kRandomBytes);
  NetSet<uint32_t>(p + 40, m_Local.GetLandSize());
  NetSet<uint32_t>(p + 44, m_Local.GetLandCrc());
  NetSet<uint32_t>(p + 48, m_Local.GetSnapSize());
  NetSet<uint32_t>(p + 52, m_Local.GetMatchCrc());
  SendPacket(kSyn, p, sizeof p);
  Log(Level::Spew, "sent NET_COMMAND_RESYNCHER_SYN to broadcast address\n");
  if (!waiting) m_SynTimer = kNever;
}

void tNetResyncher::SendSndPacket() {
  if (!Reached(m_SndTimer) || !m_Session) return;
  m_SndTimer = ZelGetTimeMs() + kSndMs;
  // A chunk is done when its state has the bit of every current peer. A peer that leaves thus no
  // longer holds up the block, and with no peers left the mask is 0 and the block ends.
  uint8_t mask = 0;
  for (int32_t i = 0; i < m_SynchCount; ++i) mask = static_cast<uint8_t>(mask | m_Synchs[i].synchBit);
  uint32_t chunk = m_ChunkCounter;
  bool found = false;
  // The search starts after the chunk sent last and goes round once, so an unconfirmed chunk does
  // not block the others. After a Reset, a block of three goes out as 1, 2, 0 and again 1 if no
  // ACK arrives.
  for (uint32_t step = 0; step < m_ChunkCount && mask != 0 && m_ChunkStates; ++step) {
    chunk = (chunk + 1) % m_ChunkCount;
    if ((m_ChunkStates[chunk] & mask) != mask) {
      found = true;
      break;
    }
  }
  if (!found) {
    m_SndTimer = kNever;
    return;
  }
  m_ChunkCounter = chunk;
  const uint32_t start = kChunkBytes * chunk;
  const uint32_t n = std::min(kChunkBytes, m_TransferSize - start);
  uint8_t p[kSndHead + kChunkBytes] = {};
  NetSet<uint32_t>(p, m_Session->GetKey());
  p[4] = m_Current;
  NetSet<uint32_t>(p + 8, chunk);
  NetSet<uint32_t>(p + 12, n);
  NetCpy(p + kSndHead, m_TransferBuffer + start, n);
  SendPacket(kSnd, p, kSndHead + n);
  Log(Level::Spew, "sent NET_COMMAND_RESYNCHER_SND (chunk %u of %u: %u..%u of %u) to broadcast address\n", chunk,
      m_ChunkCount, start, start + n, m_TransferSize);
}

void tNetResyncher::SendAckPacket() {
  if (!Reached(m_AckTimer) || !m_Session) return;
  m_AckTimer = ZelGetTimeMs() + kAckMs;
  // One bit per chunk, rounded up: 9 chunks take 2 bytes. ProcessAckPacket demands this exact
  // length.
  const uint32_t bytes = (m_ChunkCount + 7) / 8;
  uint8_t p[kAckHead + (kMaxChunks + 7) / 8] = {};
  NetSet<uint32_t>(p, m_Session->GetKey());
  p[4] = m_Current;
  if (m_ChunkStates) NetCpy(p + kAckHead, m_ChunkStates.get(), bytes);
  SendPacket(kAck, p, kAckHead + bytes);
  Log(Level::Spew, "sent NET_COMMAND_RESYNCHER_ACK to broadcast address\n");
  // The complete bitmap is sent once; if it is lost, the lead repeats a chunk and ProcessSndPacket
  // restarts the timer.
  if (m_ChunkCounter == m_ChunkCount) m_AckTimer = kNever;
}

void tNetResyncher::SendFinPacket() {
  if (!Reached(m_FinTimer) || !m_Session) return;
  m_FinTimer = ZelGetTimeMs() + kFinMs;
  uint8_t p[kFinPayload] = {};
  NetSet<uint32_t>(p, m_Session->GetKey());
  p[4] = m_Current;
  SendPacket(kFin, p, sizeof p);
  Log(Level::Spew, "sent NET_COMMAND_RESYNCHER_FIN to broadcast address\n");
  // A receiver answers once each time ProcessFinPacket arms the timer; the lead, whose index is
  // -1, repeats until UpdateSend5 stops it.
  if (m_LeadIndex != -1) m_FinTimer = kNever;
}

// ---- States --------------------------------------------------------------------------------------

void tNetResyncher::UpdateClosed() {
  if (GetRequest() != kRequestOpen) return;
  Log(Level::Info, "open acknowledged\n");
  SetRequest(0);
  m_ChunkStates.reset(new (std::nothrow) uint8_t[kMaxChunks]());
  m_ChunkCrcs.reset(new (std::nothrow) uint8_t[kMaxChunks * 4]());
  if (!m_ChunkStates || !m_ChunkCrcs) {
    tNetDebugMethod(m_Section, "UpdateClosed").Trap();
    BeginCleanUp(true);
    return;
  }
  SetFlags(true, kFlagOpen, kFlagEnd);
  SetFlags(false, kFlagClosed, kFlagBusy, kFlagEnd);
  SetState(&tNetResyncher::UpdateOpen);
}

void tNetResyncher::UpdateOpen() {
  // Peers may still be finishing: one that lacks a summary or a FIN re-arms the timer through its
  // own packet and is answered from here. After a restore, this is also where a receiver's FIN
  // goes out.
  SendSynPacket();
  SendFinPacket();
  if (GetRequest() != kRequestStart) return;
  Log(Level::Info, "start acknowledged\n");
  SetRequest(0);
  SetFlags(true, kFlagBusy, kFlagEnd);
  SetState(&tNetResyncher::UpdateCheck1);
}

void tNetResyncher::UpdateCheck1() {
  if (!m_Local.IsComplete()) return;
  ClearTransfer();
  // On a receiver the lead's chunks are written over this copy and matching ones stay as they are;
  // the lead restores the copy unchanged.
  m_Working.CopyFrom(m_Local);
  for (int32_t i = 0; i < m_SynchCount; ++i) m_Synchs[i].summaryReceived = m_Synchs[i].finReceived = false;
  AdvanceSequence();
  m_SynTimer = 0;
  Log(Level::Info, "waiting for summaries, sequence = %u\n", m_Current);
  SetState(&tNetResyncher::UpdateWaitSummaries);
}

void tNetResyncher::UpdateWaitSummaries() {
  SendSynPacket();
  // No deadline applies here: the wait ends when each listed peer has sent its summary or has been
  // removed.
  if (m_SynTimer != kNever) return;
  Compare();
}

void tNetResyncher::Compare() {
  Log(Level::Info, "summary information collected...\n");
  if (m_bForced) Log(Level::Warn, "forced resynch flag set\n");
  // One difference with one peer is enough. If A and B agree and C differs, A and B see it in C's
  // summary and C sees it in theirs, so all three go on to choose a lead without a further
  // message.
  for (int32_t i = m_SynchCount; i-- > 0 && !m_bForced;) {
    const tResynch& r = m_Synchs[i];
    const auto differ = [&](uint32_t mine, uint32_t theirs, const char* what) {
      if (mine == theirs) return;
      Log(Level::Warn, "%s don't match (%u vs. %u), now resynching\n", what, mine, theirs);
      m_bForced = true;
    };
    differ(m_Local.GetSnapshotTime(), r.snapTime, "snapshot times");
    const uint8_t* random = m_Local.GetRandState();
    uint8_t mine[kRandomBytes] = {};
    if (random) std::memcpy(mine, random, kRandomBytes);
    if (std::memcmp(mine, r.randState, kRandomBytes) != 0) {
      Log(Level::Warn, "random seeds don't match, now resynching\n");
      m_bForced = true;
    }
    differ(m_Local.GetLandSize(), r.landSize, "land sizes");
    differ(m_Local.GetLandCrc(), r.landCrc, "land hashes");
    differ(m_Local.GetSnapSize(), r.snapSize, "snap sizes");
    differ(m_Local.GetMatchCrc(), r.snapCrc, "snap hashes");
  }
  if (!m_bForced || m_SynchCount == 0) {
    Log(Level::Info, "everything in synch, nothing to do\n");
    SetFlags(false, kFlagBusy, kFlagResynching, kFlagEnd);
    SetState(&tNetResyncher::UpdateOpen);
    return;
  }
  m_bForced = false;
  SetFlags(true, kFlagResynching, kFlagEnd);
  ChooseLead();
}

// Needs at least one record, which Compare has checked. The best peer is found first and then
// weighed against this machine: with own stamp 4 and id 9, a peer with stamp 4 and id 7 leads, one
// with stamp 3 does not. Both roles then set up the land CRC list under the same new sequence
// number.
void tNetResyncher::ChooseLead() {
  // The highest turn stamp leads; on equal stamps the lowest peer id, so that every machine
  // chooses the same one.
  int32_t candidate = m_SynchCount - 1;
  for (int32_t i = m_SynchCount - 2; i >= 0; --i) {
    const tResynch& r = m_Synchs[i];
    const tResynch& c = m_Synchs[candidate];
    if (r.turnStamp > c.turnStamp || (r.turnStamp == c.turnStamp && r.address.Get() < c.address.Get())) candidate = i;
  }
  const tResynch& lead = m_Synchs[candidate];
  NetiPhoneAbstract* transport = m_Session ? m_Session->GetTransport() : nullptr;
  const uint64_t ownId = transport ? transport->GetOwnPeerId() : 0;
  const bool peerLeads =
      lead.turnStamp > m_OwnTurnStamp || (lead.turnStamp == m_OwnTurnStamp && lead.address.Get() < ownId);
  const uint32_t landSize = peerLeads ? lead.landSize : m_Local.GetLandSize();
  const uint32_t snapSize = peerLeads ? lead.snapSize : m_Local.GetSnapSize();
  // The sizes may come from a peer's summary and the chunk arrays hold kMaxChunks entries, so a
  // larger block ends the pass before any buffer is sized.
  if (landSize > kMaxBlockBytes || snapSize > kMaxBlockBytes) {
    Log(Level::Fail, "block too large\n");
    BeginCleanUp(true);
    return;
  }
  const uint32_t now = ZelGetTimeMs();
  if (peerLeads) {
    m_LeadIndex = candidate;
    // Kept apart from the record, which is wiped if the lead is removed; the finished copy is
    // still checked against these.
    m_LeadLandCrc = lead.landCrc;
    m_LeadSnapCrc = lead.snapCrc;
    Log(Level::Info, "not most recent lead, now receiving land crcs\n");
    if (m_Working.GetLandSize() != landSize) m_Working.SetLandSize(landSize);
    m_Working.SetSnapSize(snapSize);
    // The land CRC list of the lead arrives into the CRC array.
    Reset(m_Working.GetLandData().data(), m_Working.GetLandSize());
    // The Reset before this one serves to work out the block's chunk count, which gives the length
    // of the list: 10 chunks make 40 bytes, which then travel in chunks themselves.
    Reset(m_ChunkCrcs.get(), 4 * m_ChunkCount);
    AdvanceSequence();
    // One deadline covers the whole pass, not each block.
    m_Deadline = now + kPassMs;
    SetState(&tNetResyncher::UpdateRecv1);
    return;
  }
  m_LeadIndex = -1;
  Log(Level::Info, "most recent lead, now sending land crcs\n");
  ChunkCrcsInto(m_Local.GetLandData(), nullptr, m_ChunkCrcs.get());
  Reset(m_Local.GetLandData().data(), m_Local.GetLandSize());
  Reset(m_ChunkCrcs.get(), 4 * m_ChunkCount);
  AdvanceSequence();
  m_Deadline = now + kPassMs;
  SetState(&tNetResyncher::UpdateSend1);
}

// CRC-32 of each chunk of the block, view-only bytes taken as zeros, as little-endian u32.
void tNetResyncher::ChunkCrcsInto(const std::vector<uint8_t>& block, const std::vector<SnapshotSpan>* spans,
                                  uint8_t* out) const {
  const uint32_t size = static_cast<uint32_t>(std::min<size_t>(block.size(), kMaxBlockBytes));
  uint8_t chunk[kChunkBytes];
  for (uint32_t i = 0, start = 0; start < size; ++i, start += kChunkBytes) {
    const uint32_t n = std::min(kChunkBytes, size - start);
    std::memcpy(chunk, block.data() + start, n);
    // Zeroes the part of each span that lies in this chunk; the sum is 64-bit so that offset plus
    // size cannot wrap. If chunks were 1024 bytes, a span of 50 at 1000 would clear 1000-1023 in
    // the first chunk and 1024-1049 in the second.
    if (spans)
      for (const SnapshotSpan& s : *spans) {
        const uint64_t from = std::max<uint64_t>(s.offset, start), to = std::min<uint64_t>(uint64_t(s.offset) + s.size, start + n);
        if (from < to) std::memset(chunk + (from - start), 0, static_cast<size_t>(to - from));
      }
    NetSet<uint32_t>(out + 4 * i, DataSnapshot::Crc32(chunk, n));
  }
}

// After a true return the object is already in clean-up, so the calling state must leave at once.
bool tNetResyncher::LeadTimedOut() {
  if (ZelGetTimeMs() <= m_Deadline) return false;
  Log(Level::Fail, "timed out\n");
  BeginCleanUp(true);
  return true;
}

void tNetResyncher::UpdateSend1() {
  if (LeadTimedOut()) return;
  SendSynPacket();
  SendSndPacket();
  if (m_SndTimer != kNever) return;
  // Number and buffer change together, or an ACK for the old block would mark chunks of the new
  // one.
  AdvanceSequence();
  Reset(m_Local.GetLandData().data(), m_Local.GetLandSize());
  Log(Level::Info, "land crcs sent, now sending land data\n");
  SetState(&tNetResyncher::UpdateSend2);
}

void tNetResyncher::UpdateSend2() {
  if (LeadTimedOut()) return;
  SendSndPacket();
  if (m_SndTimer != kNever) return;
  // The CRC array is free again, as its land list was confirmed in UpdateSend1. View-only bytes
  // count as zeros so that they alone do not make a chunk differ.
  ChunkCrcsInto(m_Local.GetTreeData(), &m_Local.GetViewOnlySpans(), m_ChunkCrcs.get());
  Reset(m_Local.GetTreeData().data(), m_Local.GetSnapSize());
  Reset(m_ChunkCrcs.get(), 4 * m_ChunkCount);
  AdvanceSequence();
  Log(Level::Info, "land data sent, now sending snap crcs\n");
  SetState(&tNetResyncher::UpdateSend3);
}

void tNetResyncher::UpdateSend3() {
  if (LeadTimedOut()) return;
  SendSndPacket();
  if (m_SndTimer != kNever) return;
  AdvanceSequence();
  Reset(m_Local.GetTreeData().data(), m_Local.GetSnapSize());
  Log(Level::Info, "snap crcs sent, now sending snap data\n");
  SetState(&tNetResyncher::UpdateSend4);
}

void tNetResyncher::UpdateSend4() {
  if (LeadTimedOut()) return;
  SendSndPacket();
  if (m_SndTimer != kNever) return;
  // The FIN keeps the sequence number of the snap data, so there is no advance here.
  m_FinTimer = 0;
  Log(Level::Info, "snap data sent, now sending fins\n");
  SetState(&tNetResyncher::UpdateSend5);
}

void tNetResyncher::UpdateSend5() {
  if (LeadTimedOut()) return;
  // Removed peers drop out of this check. A receiver answers after its restore, or when it rejects
  // its copy, so the lead restores after the receivers.
  bool all = true;
  for (int32_t i = 0; i < m_SynchCount; ++i) all = all && m_Synchs[i].finReceived;
  if (!all) {
    SendFinPacket();
    return;
  }
  m_FinTimer = kNever;
  // m_Working is still the copy made in UpdateCheck1; given its own CRCs, the lead passes through
  // the same check and restore as the receivers.
  m_Working.SetLandCrc(m_Local.GetLandCrc());
  m_Working.SetSnapCrc(m_Local.GetMatchCrc());
  Log(Level::Info, "all resynchers finalised, now restoring\n");
  SetState(&tNetResyncher::UpdateRestore1);
}

// Guards the receiving states up to the snap data. When the lead has gone, the pass starts again
// with new summaries from the remaining peers. After a false return the state has changed and the
// caller must leave.
bool tNetResyncher::ReceiverChecks() {
  if (ZelGetTimeMs() > m_Deadline) {
    Log(Level::Fail, "timed out\n");
    BeginCleanUp(true);
    return false;
  }
  if (m_LeadIndex == -1) {
    Log(Level::Warn, "lost sender, restarting synch\n");
    ClearTransfer();
    SetState(&tNetResyncher::UpdateCheck1);
    return false;
  }
  return true;
}

// Marks the chunks whose CRC equals the lead's as held, so that the next ACK tells the lead to
// skip them. Must follow the Reset for the data block, which clears the bitmap and sets the chunk
// count, while m_ChunkCrcs still holds the received list.
void tNetResyncher::PreMark(const std::vector<uint8_t>& block, const std::vector<SnapshotSpan>* spans) {
  std::unique_ptr<uint8_t[]> own(new (std::nothrow) uint8_t[kMaxChunks * 4]());
  if (!own) return;  // nothing pre-marked: every chunk travels
  ChunkCrcsInto(block, spans, own.get());
  for (uint32_t i = 0; i < m_ChunkCount && i < kMaxChunks; ++i)
    if (NetGet<uint32_t>(own.get() + 4 * i) == NetGet<uint32_t>(m_ChunkCrcs.get() + 4 * i)) MarkChunk(i);
  // At least one chunk of every block travels.
  if (m_ChunkCount > 0 && m_ChunkCounter == m_ChunkCount) {
    m_ChunkStates[0] = static_cast<uint8_t>(m_ChunkStates[0] & ~1u);
    --m_ChunkCounter;
  }
}

void tNetResyncher::UpdateRecv1() {
  if (!ReceiverChecks()) return;
  SendSynPacket();
  SendAckPacket();
  if (m_ChunkCounter != m_ChunkCount) return;
  Log(Level::Info, "land crcs transferred, now receiving land data\n");
  // From here the ACKs carry the next number, which also tells a lead that missed the last ACK
  // that the whole list has arrived.
  AdvanceSequence();
  Reset(m_Working.GetLandData().data(), m_Working.GetLandSize());
  PreMark(m_Working.GetLandData(), nullptr);
  SetState(&tNetResyncher::UpdateRecv2);
}

void tNetResyncher::UpdateRecv2() {
  if (!ReceiverChecks()) return;
  SendAckPacket();
  if (m_ChunkCounter != m_ChunkCount) return;
  Log(Level::Info, "land data transferred, now receiving snap crcs\n");
  Reset(m_Working.GetTreeData().data(), m_Working.GetSnapSize());
  Reset(m_ChunkCrcs.get(), 4 * m_ChunkCount);
  AdvanceSequence();
  SetState(&tNetResyncher::UpdateRecv3);
}

void tNetResyncher::UpdateRecv3() {
  if (!ReceiverChecks()) return;
  SendAckPacket();
  if (m_ChunkCounter != m_ChunkCount) return;
  Log(Level::Info, "snap crcs transferred, now receiving snap data\n");
  AdvanceSequence();
  Reset(m_Working.GetTreeData().data(), m_Working.GetSnapSize());
  // This machine's own bytes are in the block: its own view-only bytes count as zeros.
  PreMark(m_Working.GetTreeData(), &m_Local.GetViewOnlySpans());
  SetState(&tNetResyncher::UpdateRecv4);
}

void tNetResyncher::UpdateRecv4() {
  if (!ReceiverChecks()) return;
  SendAckPacket();
  if (m_ChunkCounter != m_ChunkCount) return;
  Log(Level::Info, "snap data transferred, waiting fins\n");
  // No advance here: the lead's FIN carries the number of the snap data.
  SetState(&tNetResyncher::UpdateRecv5);
}

void tNetResyncher::UpdateRecv5() {
  if (ZelGetTimeMs() > m_Deadline) {
    Log(Level::Fail, "timed out\n");
    BeginCleanUp(true);
    return;
  }
  SendAckPacket();
  // The data is complete: it is restored once the lead's FIN has come, or at once when the
  // lead has gone since (its CRCs were kept).
  if (m_LeadIndex != -1 && !Reached(m_FinTimer)) return;
  Log(Level::Info, "fin received, now restoring\n");
  m_Working.SetLandCrc(m_LeadLandCrc);
  m_Working.SetSnapCrc(m_LeadSnapCrc);
  // This machine keeps the bytes only its own display sets.
  const std::vector<uint8_t>& own = m_Local.GetTreeData();
  std::vector<uint8_t>& tree = m_Working.GetTreeData();
  for (const SnapshotSpan& s : m_Local.GetViewOnlySpans()) {
    const uint64_t end = std::min<uint64_t>(uint64_t(s.offset) + s.size, std::min(own.size(), tree.size()));
    if (s.offset < end) std::memcpy(tree.data() + s.offset, own.data() + s.offset, static_cast<size_t>(end - s.offset));
  }
  m_Working.SetViewOnlySpans(m_Local.GetViewOnlySpans());
  std::fputs("\n*\n*\n*\n*\n*\n*\n*DOING A DUMP!!!!!!!!!!!!\n*\n*\n*\n*\n*", stdout);
  m_Local.Compare(m_Working);
  SetState(&tNetResyncher::UpdateRestore1);
}

void tNetResyncher::UpdateRestore1() {
  m_SndTimer = m_AckTimer = kNever;
  // A repeated SND could otherwise still write into m_Working while it is checked and restored.
  ClearTransfer();
  // The copy must match what the lead summarised (the lead's copy, its own summary).
  const uint32_t landCrc = m_Working.GetLandCrc();
  const uint32_t snapCrc = m_Working.GetSnapCrc();
  const bool valid = DataSnapshot::Crc32(m_Working.GetLandData().data(), m_Working.GetLandSize()) == landCrc &&
                     m_Working.GetMatchCrc() == snapCrc;
  if (!valid) {
    Log(Level::Warn, "snapshot is not valid\n");
    // The first invalid copy starts another pass, a second in a row closes with failure, and a
    // valid one sets the count back to 0.
    if (++m_InvalidCopies >= 2) {
      Log(Level::Fail, "a second invalid copy in a row\n");
      BeginCleanUp(true);
      return;
    }
    // Not restored: the pass starts again. The lead still hears this machine's FIN, so that it
    // finishes its pass and can start the next one.
    if (m_LeadIndex != -1) SendFinPacket();
    // UpdateCheck1 advances the sequence, so the FIN has to go out before it runs: the lead takes
    // only a FIN with its own current number.
    SetState(&tNetResyncher::UpdateCheck1);
    return;
  }
  m_InvalidCopies = 0;
  if (!m_Source->Restore(m_Working, kRestoreFlags)) {
    Log(Level::Fail, "the match refused the snapshot\n");
    BeginCleanUp(true);
    return;
  }
  Log(Level::Info, "restoring snapshot\n");
  SetState(&tNetResyncher::UpdateRestore2);
}

void tNetResyncher::UpdateRestore2() {
  m_SndTimer = m_AckTimer = kNever;
  if (!m_Working.IsComplete()) return;
  Log(Level::Info, "snapshot restored\n");
  SetFlags(false, kFlagBusy, kFlagResynching, kFlagEnd);
  SetState(&tNetResyncher::UpdateOpen);
}

// ---- Receiving -----------------------------------------------------------------------------------

void tNetResyncher::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  // The datagram must hold at least the two header bytes, which payloadLength does not count. The
  // open flag is required because the arrays that the handlers write to are allocated on opening.
  if (!datagram || datagram[0] != kNetChannelResyncher || !m_Session || !IsFlagSet(kFlagOpen)) return;
  const uint8_t command = datagram[1];
  if (command < kSyn || command > kFin) return;
  const uint8_t* payload = datagram + 2;
  const bool sized = command == kSyn   ? payloadLength == kSynPayload
                     : command == kSnd ? payloadLength >= kSndHead
                     : command == kAck ? payloadLength >= kAckHead
                                       : payloadLength >= kFinPayload;
  if (!sized) return Discard(command, sender, "invalid packet size");
  switch (command) {
    case kSyn: return ProcessSynPacket(sender, payload, payloadLength);
    case kSnd: return ProcessSndPacket(sender, payload, payloadLength);
    case kAck: return ProcessAckPacket(sender, payload, payloadLength);
    default: return ProcessFinPacket(sender, payload, payloadLength);
  }
}

void tNetResyncher::ProcessSynPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length) {
  if (!KeyMatches(payload)) return Discard(kSyn, sender, "mismatched nonce");
  const int32_t at = FindSynch(sender);
  if (at < 0) return;
  tNetFieldReader in(payload, length);
  const uint8_t waiting = in.Get<uint8_t>(4);
  const uint8_t sequence = in.Get<uint8_t>(5);
  // The peer is one step behind, so its summary is not stored; if it still waits, this machine's
  // is sent again. That one carries the current number, which the peer accepts as its next.
  if (sequence == m_Previous) {
    if (waiting) m_SynTimer = 0;
    Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_SYN from %s\n", sender.Format());
    return;
  }
  // The next number is taken as well, since the peer may have moved on to that step first.
  if (sequence != m_Current && sequence != m_Next) {
    char why[64];
    std::snprintf(why, sizeof why, "mismatched sequence (%u, not %u)", sequence, m_Current);
    return Discard(kSyn, sender, why);
  }
  tResynch& r = m_Synchs[at];
  r.turnStamp = in.Get<uint32_t>(8);
  r.snapTime = in.Get<uint32_t>(12);
  in.Cpy(16, r.randState, kRandomBytes);
  r.landSize = in.Get<uint32_t>(40);
  r.landCrc = in.Get<uint32_t>(44);
  r.snapSize = in.Get<uint32_t>(48);
  r.snapCrc = in.Get<uint32_t>(52);
  r.summaryReceived = true;
  if (waiting && m_SynTimer == kNever) m_SynTimer = 0;
  Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_SYN from %s (turn %u of %u)\n", sender.Format(), r.turnStamp, m_TurnCounter);
}

void tNetResyncher::ProcessSndPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length) {
  if (!m_TransferBuffer) return Discard(kSnd, sender, "no recv buffer");
  if (!KeyMatches(payload)) return Discard(kSnd, sender, "mismatched nonce");
  if (m_LeadIndex == -1 || !(m_Synchs[m_LeadIndex].address == sender)) return;
  tNetFieldReader in(payload, length);
  const uint8_t sequence = in.Get<uint8_t>(4);
  // The lead is repeating a block that is complete here, so it has not seen the last ACK. An
  // immediate ACK with the current number makes its ProcessAckPacket mark the whole old block as
  // held.
  if (sequence == m_Previous) {
    Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_SND from %s\n", sender.Format());
    m_AckTimer = 0;
    return;
  }
  if (sequence != m_Current) return Discard(kSnd, sender, "mismatched sequence");
  const uint32_t chunk = in.Get<uint32_t>(8);
  const uint32_t n = in.Get<uint32_t>(12);
  if (chunk >= m_ChunkCount) return Discard(kSnd, sender, "invalid chunk number");
  const uint64_t start = uint64_t(kChunkBytes) * chunk;
  // The sums are 64-bit so that a huge n cannot wrap past the checks; n must agree with the
  // datagram's length and stay inside the block.
  if (uint64_t(n) + kSndHead != length || start + n > m_TransferSize) return Discard(kSnd, sender, "broken payload");
  NetCpy(m_TransferBuffer + start, payload + kSndHead, n);
  MarkChunk(chunk);
  Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_SND (chunk %d of %u: %u..%u of %u) from %s\n", static_cast<int>(chunk),
      m_ChunkCount, static_cast<uint32_t>(start), static_cast<uint32_t>(start + n), m_TransferSize, sender.Format());
  if (m_AckTimer == kNever) m_AckTimer = 0;
}

void tNetResyncher::ProcessAckPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length) {
  if (m_LeadIndex != -1) return Discard(kAck, sender, "not sending");
  if (!KeyMatches(payload)) return Discard(kAck, sender, "mismatched nonce");
  const int32_t at = FindSynch(sender);
  if (at < 0) return;
  const uint8_t bit = m_Synchs[at].synchBit;
  const uint8_t sequence = payload[4];
  // With the lead at 5, an ACK numbered 6 confirms all of block 5; its bitmap describes the next
  // block and is not read.
  if (sequence == m_Next) {
    // The receiver has this block and has moved on.
    for (uint32_t i = 0; i < m_ChunkCount && i < kMaxChunks; ++i) m_ChunkStates[i] = static_cast<uint8_t>(m_ChunkStates[i] | bit);
    Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_ACK from %s\n", sender.Format());
    return;
  }
  if (sequence != m_Current) return Discard(kAck, sender, "mismatched sequence");
  if (length != kAckHead + (m_ChunkCount + 7) / 8) return Discard(kAck, sender, "broken payload");
  // Expands the receiver's packed bits into the lead's masks: bit 2 of payload bitmap byte 1 sets
  // this peer's bit in the state of chunk 10.
  for (uint32_t i = 0; i < m_ChunkCount && i < kMaxChunks; ++i)
    if (payload[kAckHead + i / 8] & (1u << (i % 8))) m_ChunkStates[i] = static_cast<uint8_t>(m_ChunkStates[i] | bit);
  Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_ACK from %s\n", sender.Format());
}

void tNetResyncher::ProcessFinPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length) {
  if (!KeyMatches(payload)) return Discard(kFin, sender, "mismatched nonce");
  const int32_t at = FindSynch(sender);
  if (at < 0) return;
  if (payload[4] != m_Current) return Discard(kFin, sender, "mismatched sequence");
  if (length != kFinPayload) return Discard(kFin, sender, "broken payload");
  // On the lead this flag lets UpdateSend5 finish; on a receiver the lead's FIN acts through the
  // timer below.
  m_Synchs[at].finReceived = true;
  // The lead repeats its FIN every 200 ms: only an unarmed timer is armed, or each FIN would
  // push the restore (and the answer) another 200 ms away.
  if (m_LeadIndex == at && m_FinTimer == kNever) m_FinTimer = ZelGetTimeMs() + kFinMs;
  Log(Level::Spew, "recv NET_COMMAND_RESYNCHER_FIN from %s\n", sender.Format());
}
