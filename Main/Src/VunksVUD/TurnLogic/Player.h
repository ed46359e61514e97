// A player of a match: who it is (its id), where its input comes from (its kind and markers,
// and the local pad it reads) and the last two pad samples it accepted. The player manager
// owns eight: four game players, one per team, and four per-pad players, one per local pad.
//
// Snapshot block (48 bytes): the current sample, then the previous one (24 bytes each:
// buttons u32, 18 analogue bytes, player id, source); then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/RawPadRecord.h"

class SnapshotReader;
class SnapshotWriter;

class Player : public BaseEntity, public PadSource {
  ZEL_DECLARE_CLASS(Player, XEntityClass)

 public:
  // Bits of the flag word (besides the markers of PadSource).
  static constexpr uint32_t kFlagCurrent = 0x01;   // the team in play
  static constexpr uint32_t kFlagReplayKind = 0x02;  // set together with kind 3
  static constexpr uint32_t kFlagPerPad = 0x04;
  static constexpr uint32_t kSampleSize = 24;
  static constexpr uint32_t kBlockSize = 2 * kSampleSize;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Ids handed out by the global counter: 0 to kMaxCounterId, then 0 again.
  static constexpr uint32_t kMaxCounterId = 253;

  Player();
  ~Player() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Kind 4, flags 0, the next id of the global counter, no pad.
  void Reset();
  // The source whose samples the player takes: replay while it carries the replay marker,
  // else network while it carries the network marker, else its kind. Inline, as every pad of
  // every tick asks it of every player.
  uint32_t GetExpectedSource() const {
    if (flags & kFlagRecordedInput) return kInputReplay;
    if (flags & kFlagPassesOverlay) return kInputNetwork;
    return inputKind;
  }
  // Takes the sample when it comes from the expected source (the current one becomes the
  // previous one).
  void ApplyPad(const RawPadRecord& sample) {
    if (sample.inputKind != GetExpectedSource()) return;
    m_Previous = input;
    input = sample;
  }
  // Kind 1 also makes the flags the network marker, kind 3 the replay-kind bit.
  void SetKind(uint32_t kind);
  void SetCurrent(bool on);
  bool IsCurrent() const { return (flags & kFlagCurrent) != 0; }
  const RawPadRecord& GetPreviousInput() const { return m_Previous; }

  static void WriteSample(SnapshotWriter& out, const RawPadRecord& sample);
  static void ReadSample(SnapshotReader& in, RawPadRecord& sample);

  uint32_t id = 0;
  // The local pad whose samples the player takes, -1 for none.
  int32_t pad = -1;

 private:
  RawPadRecord m_Previous;
};
