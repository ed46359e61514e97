/*
 * Holds the counters and award flags of a match in a task and moves them in and out of snapshots.
 * Initialize zeroes them and registers the object with CommonGameData, and PostRestoreSnapshot
 * registers it again after a restore. A file-wide pointer keeps the most recently constructed
 * instance.
 */
#include "VunksVUD/Data/MiscLogicData.h"

#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(MiscLogicData, "MiscLogicData", CLSID_MiscLogicData, &g_VunksVUDUnit, 0);
XEntityClass MiscLogicData::s_Class(&s_MiscLogicData_Record, BaseEntity::StaticClass(), &ZelFactory<MiscLogicData>);

namespace {
MiscLogicData* g_Instance = nullptr;

void Register(MiscLogicData* data) {
  if (CommonGameData* common = CommonGameData::GetInstance()) common->SetMiscLogicData(data);
}
}  // namespace

// The block's fields are left as the allocator filled them: Initialize sets all but the
// reserved bytes.
MiscLogicData::MiscLogicData() { g_Instance = this; }

MiscLogicData::~MiscLogicData() {
  // Both references are cleared only while they still point here, so destroying an old instance
  // does not unregister a newer one.
  if (g_Instance == this) g_Instance = nullptr;
  if (CommonGameData* common = CommonGameData::GetInstance(); common && common->GetMiscLogicData() == this)
    common->SetMiscLogicData(nullptr);
}

MiscLogicData* MiscLogicData::GetInstance() { return g_Instance; }

void MiscLogicData::Initialize() {
  BaseEntity::Initialize();
  m_TurnTime = 0;
  m_TotalTime = 0;
  m_QuickDrawPoints = 0;
  m_HitCount = 0;
  m_FastTurnCount = 0;
  m_CrateCount = 0;
  std::memset(m_AwardFlags, 0, sizeof m_AwardFlags);
  Register(this);
}

uint32_t MiscLogicData::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseEntity::LogicUpdate(timeMs);
  SetWalkIdle(true);
  return result;
}

void MiscLogicData::CleanUp() {}

uint32_t MiscLogicData::SnapshotTo(uint8_t* out) {
  // Order and widths must match RestoreFrom. Six 4-byte values, 13 flags and 3 reserved bytes make
  // 24 + 13 + 3 = 40, which is kBlockSize.
  SnapshotWriter w(out);
  w.U32(m_TurnTime);
  w.U32(m_TotalTime);
  w.I32(m_QuickDrawPoints);
  w.U32(m_HitCount);
  w.U32(m_FastTurnCount);
  w.U32(m_CrateCount);
  w.Bytes(m_AwardFlags, kNumAwards);
  w.Bytes(m_Reserved, sizeof m_Reserved);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t MiscLogicData::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  m_TurnTime = r.U32();
  m_TotalTime = r.U32();
  m_QuickDrawPoints = r.I32();
  m_HitCount = r.U32();
  m_FastTurnCount = r.U32();
  m_CrateCount = r.U32();
  r.Bytes(m_AwardFlags, kNumAwards);
  // Restored as well, so that a snapshot taken straight after a restore repeats the same block.
  r.Bytes(m_Reserved, sizeof m_Reserved);
  // The task's part is read at the fixed offset 40, while the writer puts it at its cursor; the
  // two agree only while the fields add up to kBlockSize.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void MiscLogicData::PostRestoreSnapshot() { Register(this); }
void MiscLogicData::CustomSnapshot() {}
void MiscLogicData::CustomRestore() {}
uint32_t MiscLogicData::GetDataSize() { return kDataSize; }
