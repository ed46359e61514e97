// Makes every machine's game state equal at a turn: each machine takes a snapshot of its match,
// the machines exchange summaries (channel 5), the one with the newest state leads, and the
// blocks that differ are sent to the others in chunks and restored there.
#pragma once
#include <cstdint>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetStateObject.h"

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
  static constexpr uint32_t kChunkBytes = 548;
  static constexpr uint32_t kMaxChunks = 957;
  static constexpr uint32_t kMaxSynchs = 4;

  // Snapshots through the source given (null: the process's own match).
  explicit tNetResyncher(tNetSnapshotSource* source = nullptr);
  ~tNetResyncher();
  tNetResyncher(const tNetResyncher&) = delete;
  tNetResyncher& operator=(const tNetResyncher&) = delete;

  void Open(tNetSession* session);
  void Kill();
  void Update();
  // Takes the local snapshot of this turn (turn stamp as given) and starts a pass; forced: the
  // pass runs even when the summaries are equal.
  void Snapshot(uint32_t turnStamp);
  void Synchronise(bool forced);
  // Keeps one synch record per peer machine (at most four).
  void UpdateSynchs(const tNetAddress* peers, uint32_t count);
  bool InsertSynch(const tNetAddress& peer);
  void RemoveSynch(const tNetAddress& peer);
  // A datagram of channel 5: length bytes in all.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t length);

  void UpdateClosed();

 private:
  tNetDebugSection m_Section{"tNetResyncher"};
  tNetSnapshotSource* m_Source;
  tNetSession* m_Session = nullptr;
};
