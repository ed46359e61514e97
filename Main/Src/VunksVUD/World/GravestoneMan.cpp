/*
 * Creates the pool of gravestones as child tasks and hands out their indices in rising order.
 * Callers take an index from AllocateIndex and later reach the stone through GetGravestone. The
 * snapshot holds only the next free index and the base task's state, not the stones themselves.
 */
#include "VunksVUD/World/GravestoneMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(GravestoneMan, "GravestoneMan", CLSID_GravestoneMan, &g_VunksVUDUnit, 0);
XEntityClass GravestoneMan::s_Class(&s_GravestoneMan_Record, BaseManager::StaticClass(), &ZelFactory<GravestoneMan>);

GravestoneMan::GravestoneMan() : m_NextFree(0) { s_Instance = this; }
GravestoneMan::~GravestoneMan() {
  // A manager destroyed after a newer one was constructed must not clear the newer one's pointer.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t GravestoneMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}
uint32_t GravestoneMan::GraphicUpdate(uint32_t) { return 0; }
uint32_t GravestoneMan::GetUpdateType() { return 6; }
void GravestoneMan::CustomSnapshot() {}
void GravestoneMan::CustomRestore() {}
uint32_t GravestoneMan::GetDataSize() { return kDataSize; }

void GravestoneMan::Initialize() {
  m_NextFree = 0;
  for (uint32_t i = 0; i < kNumGravestones; ++i) {
    XString name;
    name.Format("Gravestone %u", i);
    m_Stones[i] = static_cast<Gravestone*>(TaskMan::CreateChildTask(this, CLSID_Gravestone, name.c_str(), "GravestoneMan"));
    if (m_Stones[i]) m_Stones[i]->m_Name = name;
  }
}

void GravestoneMan::CleanUp() {
  for (ZelPtr<Gravestone>& stone : m_Stones) stone.Reset();
}

int32_t GravestoneMan::AllocateIndex() {
  // Indices run from 0 to 16, and the next call gives -1 without moving the counter. Nothing
  // returns a single index; the counter goes back only through Initialize or RestoreFrom.
  if (m_NextFree >= kNumGravestones) return -1;
  return static_cast<int32_t>(m_NextFree++);
}

uint32_t GravestoneMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_NextFree);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t GravestoneMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t next = r.U32();
  // A value of exactly 17 is valid: it means the whole pool has been handed out.
  if (!r.Ok() || next > kNumGravestones) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "GravestoneMan: snapshot refused: next free index %u\n", next);
    return 0;
  }
  m_NextFree = next;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
