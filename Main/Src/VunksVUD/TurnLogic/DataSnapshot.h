// One saved state of a running match: the land's collision mask as its mask snapshot keeps it
// (the coder's stream, or the raw-mask marker and the raw mask) and a snapshot of the task
// tree, each with an optional CRC-32. Taking and restoring are requests to the task manager,
// carried out at the end of the current tick; its completion marks the snapshot complete only
// when the task manager reports success.
//
// Its match checksum leaves out the bytes the tasks name as view-only (a camera's clamp to the
// part of the level the display shows, say): two machines that play the same match on
// different displays compare equal checksums, while restores still bring those bytes back.
//
// The class is inline so that the save data below the match can keep and fill one. The land is
// reached through hooks that the landscape's owner installs (without them a snapshot holds no
// land and a restore leaves the land alone).
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

class DataSnapshot {
 public:
  // Flag bits.
  static constexpr uint8_t kFlagComputeCrcs = 0x04;
  static constexpr uint8_t kFlagComplete = 0x08;
  static constexpr uint8_t kFlagGroupTurn = 0x10;
  static constexpr uint8_t kFlagGroupNetwork = 0x20;
  // The flags in use: turn and replay states, the network sync check, asynchronous matches and
  // resumable games.
  static constexpr uint8_t kTurnGroup = kFlagGroupTurn;
  static constexpr uint8_t kSyncGroup = kFlagGroupNetwork | kFlagComputeCrcs;
  static constexpr uint8_t kAsyncGroup = kFlagGroupNetwork;

  // The land's part: the mask as BaseLandscape::SaveMaskSnapshot writes it, and its restore,
  // which refuses a stream the land cannot take without changing the land.
  using SaveLandHook = bool (*)(std::vector<uint8_t>& out, bool resetStored);
  using RestoreLandHook = bool (*)(const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored);
  static void SetLandHooks(SaveLandHook save, RestoreLandHook restore) {
    s_SaveLand = save;
    s_RestoreLand = restore;
  }

  // CRC-32 of the bytes as zlib computes it, except that no bytes give 0.
  static uint32_t Crc32(const uint8_t* data, size_t length) {
    if (length == 0 || data == nullptr) return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    while (length > 0) {
      const uInt step = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
      crc = crc32(crc, data, step);
      data += step;
      length -= step;
    }
    return static_cast<uint32_t>(crc);
  }

  // The snapshot group of flags: 2 with bit 5, else 1 with bit 4, else 0; and the task
  // manager's group mask for it.
  static uint32_t GroupOf(uint8_t flags) {
    if (flags & kFlagGroupNetwork) return 2;
    return (flags & kFlagGroupTurn) ? 1 : 0;
  }
  static uint32_t TaskMaskOf(uint8_t flags) {
    switch (GroupOf(flags)) {
      case 2: return kSnapshotGroupNetwork;
      case 1: return kSnapshotGroupTurn;
      default: return 0;
    }
  }

  // Keeps the land now and asks the task manager for the tree of the flags' group at the end
  // of the tick; with save and a name the snapshot's files are written into that folder once
  // the tree is in. False when there is no task manager or a snapshot is already asked for
  // this tick (the snapshot then never completes).
  bool Take(uint8_t flags, bool resetStored = false, bool save = false, const char* name = nullptr) {
    m_Flags = static_cast<uint8_t>(flags & ~kFlagComplete);
    m_Save = save && name;
    m_Name.AssignText(name ? name : "");
    m_FromOutside = false;
    m_LandCrc = 0;
    m_SnapCrc = 0;
    m_ViewOnly.clear();
    if (s_SaveLand) {
      m_Land.clear();
      if (!s_SaveLand(m_Land, resetStored)) m_Land.clear();
    }
    TaskMan* tasks = TaskMan::GetInstance();
    if (!tasks) return false;
    // The task manager honours one snapshot request a tick.
    if (tasks->GetRequestFlags() & kRequestSnapshot) return false;
    const uint32_t mask = TaskMaskOf(m_Flags);
    m_Tree.assign(tasks->GetSnapshotSize(mask), 0);
    return (tasks->RequestSnapshot(mask, m_Tree.data(), static_cast<uint32_t>(m_Tree.size()), &Completed, this) &
            kRequestSnapshot) != 0;
  }

  // Asks for the tree's restore at the end of the tick and puts the land back now, but only
  // once the tree data fits the tree of the flags' group, the land takes the land data and
  // the task manager takes the request: a refused restore changes neither land nor tree and
  // leaves the snapshot incomplete. False when refused (logged, except without data).
  bool Restore(uint8_t flags, bool restoreStored = false, bool swapStored = false) {
    m_Flags = static_cast<uint8_t>(flags & ~kFlagComplete);
    if (m_Tree.empty()) return false;
    TaskMan* tasks = TaskMan::GetInstance();
    if (!tasks) return false;
    const uint32_t mask = TaskMaskOf(m_Flags);
    const uint32_t expected = tasks->GetSnapshotSize(mask);
    if (m_Tree.size() != expected) {
      ZelLogPrint(kZelLogUnit, kZelLogError,
                  "DataSnapshot: the tree data has %u bytes, the tree of group %u takes %u; nothing is restored\n",
                  static_cast<uint32_t>(m_Tree.size()), GroupOf(m_Flags), expected);
      return false;
    }
    if (tasks->GetRequestFlags() & kRequestRestore) {
      ZelLogText(kZelLogUnit, kZelLogError, "DataSnapshot: a restore is already asked for this tick; nothing is restored\n");
      return false;
    }
    if (!m_Land.empty() && s_RestoreLand &&
        !s_RestoreLand(m_Land.data(), static_cast<uint32_t>(m_Land.size()), restoreStored, swapStored)) {
      ZelLogText(kZelLogUnit, kZelLogError, "DataSnapshot: the land refuses the land data; nothing is restored\n");
      return false;
    }
    return (tasks->RequestRestore(mask, m_Tree.data(), static_cast<uint32_t>(m_Tree.size()), &Restored, this) &
            kRequestRestore) != 0;
  }

  // True once the task tree's part has been written or restored.
  bool IsComplete() const { return (m_Flags & kFlagComplete) != 0; }
  void SetComplete(bool on) {
    m_Flags = static_cast<uint8_t>(on ? (m_Flags | kFlagComplete) : (m_Flags & ~kFlagComplete));
  }
  uint8_t GetFlags() const { return m_Flags; }
  uint32_t GetGroup() const { return GroupOf(m_Flags); }
  // The game time kept in the tree data's header (after the generator's state); 0 without it.
  uint32_t GetSnapshotTime() const {
    if (m_Tree.size() < kSnapshotHeaderSize) return 0;
    uint32_t time = 0;
    std::memcpy(&time, m_Tree.data() + kSnapshotRandomSize, 4);
    return time;
  }

  // The game-state generator's state kept at the head of the tree data (kSnapshotRandomSize
  // bytes, an XRandom::State_t); null without it.
  const uint8_t* GetRandState() const { return m_Tree.size() < kSnapshotRandomSize ? nullptr : m_Tree.data(); }

  // The two parts; the save files fill them.
  std::vector<uint8_t>& GetLandData() { return m_Land; }
  std::vector<uint8_t>& GetTreeData() { return m_Tree; }
  const std::vector<uint8_t>& GetLandData() const { return m_Land; }
  const std::vector<uint8_t>& GetTreeData() const { return m_Tree; }
  const std::vector<uint8_t>& GetRefLandData() const { return m_RefLand; }
  uint32_t GetLandCrc() const { return m_LandCrc; }
  uint32_t GetSnapCrc() const { return m_SnapCrc; }
  uint32_t GetRefLandCrc() const { return m_RefLandCrc; }
  void SetLandCrc(uint32_t crc) { m_LandCrc = crc; }
  void SetSnapCrc(uint32_t crc) { m_SnapCrc = crc; }

  // The CRC-32 of the tree data without its view-only spans: the checksum that machines
  // compare (the turn lines, the sync log), the same on every display. The spans are those of
  // the tree when this snapshot was taken or restored here; tree data from outside that has not
  // been restored yet has none, and counts whole. 0 without tree data.
  uint32_t GetMatchCrc() const {
    if (m_Tree.empty()) return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t at = 0;
    auto add = [&](size_t end) {
      while (at < end) {
        const uInt step = static_cast<uInt>(std::min<size_t>(end - at, 1u << 30));
        crc = crc32(crc, m_Tree.data() + at, step);
        at += step;
      }
    };
    for (const SnapshotSpan& span : m_ViewOnly) {
      if (span.offset >= m_Tree.size()) break;
      if (span.offset > at) add(span.offset);
      at = std::max(at, std::min<size_t>(m_Tree.size(), static_cast<size_t>(span.offset) + span.size));
    }
    add(m_Tree.size());
    return static_cast<uint32_t>(crc);
  }
  // The view-only spans of the tree data, from its start, in order.
  const std::vector<SnapshotSpan>& GetViewOnlySpans() const { return m_ViewOnly; }
  // The spans of tree data that came from outside and now holds this machine's view-only bytes
  // where its own tree keeps them (a resynchronised copy), or of a snapshot a source filled.
  void SetViewOnlySpans(const std::vector<SnapshotSpan>& spans) { m_ViewOnly = spans; }

  // Data that came from outside (a peer, the files) is checked by VerifyCrcs even when its
  // CRCs are 0, since zeroed CRCs would otherwise pass it unchecked. Its view-only spans are not
  // known until it is restored.
  void MarkFromOutside() {
    m_FromOutside = true;
    m_ViewOnly.clear();
  }
  bool IsFromOutside() const { return m_FromOutside; }

  // True when both CRCs are 0 on a snapshot taken here (they were not asked for); otherwise
  // both are computed again and compared.
  bool VerifyCrcs() const {
    if (m_LandCrc == 0 && m_SnapCrc == 0 && !m_FromOutside) return true;
    return Crc32(m_Land.data(), m_Land.size()) == m_LandCrc && Crc32(m_Tree.data(), m_Tree.size()) == m_SnapCrc;
  }

  // A received snapshot's flags, data and CRCs; the reference land is another copy of the
  // land data. The copy counts as filled from outside.
  void CopyFrom(const DataSnapshot& other) {
    if (&other == this) return;
    m_Flags = other.m_Flags;
    m_Tree = other.m_Tree;
    m_Land = other.m_Land;
    m_LandCrc = other.m_LandCrc;
    m_SnapCrc = other.m_SnapCrc;
    m_RefLand = other.m_Land;
    m_RefLandCrc = other.m_LandCrc;
    m_ViewOnly = other.m_ViewOnly;
    m_FromOutside = true;
  }

  // ---- Filling a snapshot piece by piece (network resynchronisation) and comparing two ----
  // Each part's size: the buffer grows or shrinks to it, keeping its bytes up to the smaller
  // size (new bytes are 0).
  void SetSnapSize(uint32_t size) {
    m_Tree.resize(size, 0);
    m_ViewOnly.clear();
  }
  void SetLandSize(uint32_t size) { m_Land.resize(size, 0); }
  void SetRefLandSize(uint32_t size) { m_RefLand.resize(size, 0); }
  uint32_t GetSnapSize() const { return static_cast<uint32_t>(m_Tree.size()); }
  uint32_t GetLandSize() const { return static_cast<uint32_t>(m_Land.size()); }
  uint32_t GetRefLandSize() const { return static_cast<uint32_t>(m_RefLand.size()); }
  // length bytes of source into the part at offset. The part must already hold them: a copy
  // that would run past its end copies nothing and answers false (logged). Bytes put in this
  // way came from outside.
  bool CopySnap(uint32_t offset, uint32_t length, const void* source) {
    m_ViewOnly.clear();
    return CopyInto(m_Tree, offset, length, source);
  }
  bool CopyLand(uint32_t offset, uint32_t length, const void* source) {
    return CopyInto(m_Land, offset, length, source);
  }
  bool CopyRefLand(uint32_t offset, uint32_t length, const void* source) {
    return CopyInto(m_RefLand, offset, length, source);
  }
  // Prints how the two task trees differ (the task manager's comparison), when both
  // snapshots are of the same group and hold tree data; a debugging aid.
  void Compare(const DataSnapshot& other) const {
    TaskMan* tasks = TaskMan::GetInstance();
    if (!tasks || GetGroup() != other.GetGroup() || m_Tree.empty() || other.m_Tree.empty()) return;
    tasks->CompareSnapshots(TaskMaskOf(m_Flags), m_Tree.data(), static_cast<uint32_t>(m_Tree.size()),
                            other.m_Tree.data(), static_cast<uint32_t>(other.m_Tree.size()));
  }

  // The CRC-32 of each chunkSize bytes of the data and of the rest when the size is not a
  // multiple of it; nothing for a chunk size of 0.
  std::vector<uint32_t> GetLandChunkCrcs(uint32_t chunkSize) const { return ChunkCrcs(m_Land, chunkSize); }
  std::vector<uint32_t> GetSnapChunkCrcs(uint32_t chunkSize) const { return ChunkCrcs(m_Tree, chunkSize); }

 private:
  bool CopyInto(std::vector<uint8_t>& part, uint32_t offset, uint32_t length, const void* source) {
    if (length == 0) return true;
    if (!source || offset > part.size() || length > part.size() - offset) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "DataSnapshot: %u bytes at %u do not fit a part of %u bytes; not copied\n",
                  length, offset, static_cast<uint32_t>(part.size()));
      return false;
    }
    std::memcpy(part.data() + offset, source, length);
    m_FromOutside = true;
    return true;
  }
  static std::vector<uint32_t> ChunkCrcs(const std::vector<uint8_t>& data, uint32_t chunkSize) {
    std::vector<uint32_t> out;
    if (chunkSize == 0) return out;
    for (size_t at = 0; at < data.size(); at += chunkSize)
      out.push_back(Crc32(data.data() + at, std::min<size_t>(chunkSize, data.size() - at)));
    return out;
  }

  // The task manager handled the request: complete only on its success (the view-only spans
  // then those of the tree it wrote or read), then the CRCs when asked and the files when asked.
  void Finish(ZelResult result, const std::vector<SnapshotSpan>* viewOnly) {
    if (!ZelSucceeded(result)) {
      SetComplete(false);
      return;
    }
    SetComplete(true);
    if (viewOnly) m_ViewOnly = *viewOnly;
    if (m_Flags & kFlagComputeCrcs) {
      m_LandCrc = Crc32(m_Land.data(), m_Land.size());
      m_SnapCrc = Crc32(m_Tree.data(), m_Tree.size());
    }
    if (m_Save) SaveData::SaveAsyncGameFiles(*this, m_Name.c_str());
  }
  static void Completed(void* argument) {
    const TaskMan* tasks = TaskMan::GetInstance();
    static_cast<DataSnapshot*>(argument)->Finish(tasks ? tasks->GetLastSnapshotResult() : ZEL_E_FAIL,
                                                 tasks ? &tasks->GetLastViewOnlySpans() : nullptr);
  }
  static void Restored(void* argument) {
    const TaskMan* tasks = TaskMan::GetInstance();
    static_cast<DataSnapshot*>(argument)->Finish(tasks ? tasks->GetLastRestoreResult() : ZEL_E_FAIL,
                                                 tasks ? &tasks->GetLastViewOnlySpans() : nullptr);
  }

  static inline SaveLandHook s_SaveLand = nullptr;
  static inline RestoreLandHook s_RestoreLand = nullptr;
  std::vector<uint8_t> m_Land;
  std::vector<uint8_t> m_Tree;
  std::vector<uint8_t> m_RefLand;
  std::vector<SnapshotSpan> m_ViewOnly;
  uint32_t m_LandCrc = 0;
  uint32_t m_SnapCrc = 0;
  uint32_t m_RefLandCrc = 0;
  XString m_Name;
  uint8_t m_Flags = 0;
  bool m_Save = false;
  bool m_FromOutside = false;
};
