// Makes every machine's game state equal at a turn. Each machine takes a snapshot of its match
// (the land's collision mask and the task tree); in one pass the machines exchange summaries of
// their snapshots, and when any differs (or the caller forces it) the machine whose player
// played the latest turn leads: it sends its land and task-tree data in 548-byte chunks, only
// the chunks whose CRC differs at a receiver, and every machine restores the lead's state.
//
// Packets (channel 5; byte 1 the command; payload from byte 2, little-endian; the session key
// as four bytes first, then the sender's sequence value):
//   '2' SYN, payload 56: key (0), waiting (4), sequence (5), 0 (6-7), turn stamp (8), snapshot
//       time (12), generator state of 24 bytes (16), land size (40), land CRC (44), snapshot
//       size (48), snapshot match checksum (52)
//   '3' SND, payload 16 + n (n at most 548): key, sequence (4), 0 (5-7), chunk (8), n (12), the
//       chunk's bytes (16)
//   '4' ACK, payload 5 + ceil(chunks / 8): key, sequence (4), the received bitmap (5)
//   '5' FIN, payload 5: key, sequence (4)
// The task-tree checksums leave out the bytes only a display sets (view-only spans): chunk CRCs
// are taken with those bytes as zeros, and a restore keeps this machine's own view-only bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetStateObject.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"

class tNetSession;
class tNetSnapshotSource;

class tNetResyncher : public tNetStateObject<tNetResyncher, 6> {
 public:
  // Flags.
  static constexpr uint32_t kFlagClosed = 0;
  static constexpr uint32_t kFlagFailed = 2;
  static constexpr uint32_t kFlagOpen = 3;
  static constexpr uint32_t kFlagResynching = 4;
  static constexpr uint32_t kFlagClosing = 5;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestStart = 2;
  static constexpr uint32_t kRequestKill = 3;
  // Commands.
  static constexpr uint8_t kSyn = 0x32;
  static constexpr uint8_t kSnd = 0x33;
  static constexpr uint8_t kAck = 0x34;
  static constexpr uint8_t kFin = 0x35;
  static constexpr uint32_t kSynPayload = 56;
  static constexpr uint32_t kSndHead = 16;
  static constexpr uint32_t kAckHead = 5;
  static constexpr uint32_t kFinPayload = 5;
  static constexpr uint32_t kChunkBytes = 548;
  static constexpr uint32_t kMaxChunks = 957;  // (524288 - 1 + 548) / 548
  static constexpr uint32_t kMaxBlockBytes = kMaxChunks * kChunkBytes;
  static constexpr uint32_t kMaxSynchs = 4;
  static constexpr uint32_t kNever = 0xFFFFFFFFu;
  static constexpr uint32_t kPassMs = 60000;
  static constexpr uint32_t kSynMs = 400;
  static constexpr uint32_t kSndMs = 50;
  static constexpr uint32_t kAckMs = 500;
  static constexpr uint32_t kFinMs = 200;
  static constexpr uint32_t kRandomBytes = 24;

  // One remote machine and its last summary.
  struct tResynch {
    tNetAddress address;
    uint32_t turnStamp = 0;
    uint32_t snapTime = 0;
    uint8_t randState[kRandomBytes] = {};
    uint32_t landSize = 0;
    uint32_t landCrc = 0;
    uint32_t snapSize = 0;
    uint32_t snapCrc = 0;
    bool summaryReceived = false;
    bool finReceived = false;
    uint8_t synchBit = 0;
  };

  // Snapshots through the source given (null: the process's own match).
  explicit tNetResyncher(tNetSnapshotSource* source = nullptr);
  ~tNetResyncher();
  tNetResyncher(const tNetResyncher&) = delete;
  tNetResyncher& operator=(const tNetResyncher&) = delete;

  void Open(tNetSession* session);
  void Kill();
  void Update();
  // Takes the local snapshot of this turn.
  void Snapshot();
  // Starts a pass: forced runs it even when the summaries agree; ownTurn says that this
  // machine's player plays the turn.
  void Synchronise(bool forced, bool ownTurn);
  // Keeps one synch record per address (at most four).
  void UpdateSynchs(const tNetAddress* peers, uint32_t count);
  void InsertSynch(const tNetAddress& peer);
  void RemoveSynch(const tNetAddress& peer);
  // A datagram of channel 5: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);

  // Every message, as the debug section gets it (tests read them).
  using MessageSink = std::function<void(const char* text)>;
  void SetMessageSink(MessageSink sink) { m_Sink = std::move(sink); }

  int32_t GetNumSynchs() const { return m_SynchCount; }
  const tResynch& GetSynch(int32_t index) const { return m_Synchs[index < 0 || index >= 4 ? 0 : index]; }
  int32_t GetLeadIndex() const { return m_LeadIndex; }
  uint32_t GetTurnCounter() const { return m_TurnCounter; }
  uint32_t GetOwnTurnStamp() const { return m_OwnTurnStamp; }
  bool IsForced() const { return m_bForced; }
  uint8_t GetSequence() const { return m_Current; }
  void GetSequence(uint8_t& previous, uint8_t& current, uint8_t& next) const {
    previous = m_Previous;
    current = m_Current;
    next = m_Next;
  }
  uint32_t GetChunkCount() const { return m_ChunkCount; }
  uint32_t GetChunkCounter() const { return m_ChunkCounter; }
  const DataSnapshot& GetLocalSnapshot() const { return m_Local; }
  const DataSnapshot& GetWorkingSnapshot() const { return m_Working; }
  uint32_t GetTimer(uint8_t command) const;

  // The chunk transfer.
  void Reset(uint8_t* buffer, uint32_t size);
  void MarkChunk(uint32_t chunk);
  void AdvanceSequence();
  void SendSynPacket();
  void SendSndPacket();
  void SendAckPacket();
  void SendFinPacket();

  // The states.
  void UpdateClosed();
  void UpdateOpen();
  void UpdateCheck1();
  void UpdateWaitSummaries();
  void UpdateSend1();
  void UpdateSend2();
  void UpdateSend3();
  void UpdateSend4();
  void UpdateSend5();
  void UpdateRecv1();
  void UpdateRecv2();
  void UpdateRecv3();
  void UpdateRecv4();
  void UpdateRecv5();
  void UpdateRestore1();
  void UpdateRestore2();
  void UpdateCleanUp();

 private:
  enum class Level { Info, Spew, Warn, Fail };
  void Log(Level level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void BeginCleanUp(bool failed);
  void EndCleanUp();
  void Compare();
  void ChooseLead();
  bool ReceiverChecks();
  bool LeadTimedOut();
  void PreMark(const std::vector<uint8_t>& block, const std::vector<SnapshotSpan>* spans);
  void ChunkCrcsInto(const std::vector<uint8_t>& block, const std::vector<SnapshotSpan>* spans, uint8_t* out) const;
  void ClearTransfer();
  bool Reached(uint32_t timer) const;
  int32_t FindSynch(const tNetAddress& peer) const;
  bool KeyMatches(const uint8_t* payload) const;
  void SendPacket(uint8_t command, const uint8_t* payload, uint32_t length);
  const char* CommandName(uint8_t command) const;
  void Discard(uint8_t command, const tNetAddress& sender, const char* why);

  void ProcessSynPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length);
  void ProcessSndPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length);
  void ProcessAckPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length);
  void ProcessFinPacket(const tNetAddress& sender, const uint8_t* payload, uint32_t length);

  tNetDebugSection m_Section{"tNetResyncher"};
  tNetSnapshotSource* m_Source;
  tNetSession* m_Session = nullptr;
  uint32_t m_ChunkCounter = 0;
  uint32_t m_ChunkCount = 0;
  int32_t m_SynchCount = 0;
  tResynch m_Synchs[kMaxSynchs];
  int32_t m_LeadIndex = -1;
  uint32_t m_TurnCounter = 0;
  uint32_t m_OwnTurnStamp = 0;
  bool m_bForced = false;
  DataSnapshot m_Local;
  DataSnapshot m_Working;
  uint32_t m_SynTimer = kNever;
  uint32_t m_AckTimer = kNever;
  uint32_t m_SndTimer = kNever;
  uint32_t m_FinTimer = kNever;
  uint8_t m_Previous = 0;
  uint8_t m_Current = 1;
  uint8_t m_Next = 2;
  std::unique_ptr<uint8_t[]> m_ChunkStates;
  std::unique_ptr<uint8_t[]> m_ChunkCrcs;  // kMaxChunks little-endian u32
  uint8_t* m_TransferBuffer = nullptr;
  uint32_t m_TransferSize = 0;
  uint32_t m_Deadline = 0;
  // The lead's summary of this pass, kept should its record go before the restore.
  uint32_t m_LeadLandCrc = 0;
  uint32_t m_LeadSnapCrc = 0;
  // Working copies in a row that failed their check.
  uint32_t m_InvalidCopies = 0;
  MessageSink m_Sink;
};
