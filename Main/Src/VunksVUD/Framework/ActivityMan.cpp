#include "VunksVUD/Framework/ActivityMan.h"

#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(ActivityMan, "ActivityMan", CLSID_ActivityMan, &g_VunksVUDUnit, 0);
XEntityClass ActivityMan::s_Class(&s_ActivityMan_Record, BaseManager::StaticClass(), &ZelFactory<ActivityMan>);

namespace {
ActivityMan* g_ActivityMan = nullptr;
// The last id handed out; one counter for the whole program.
uint32_t g_NextId = 0;
}  // namespace

ActivityMan::ActivityMan() : m_Count(0), m_Untracked(0) {
  for (Activity& a : m_Entries) a = Activity{0, 0, 0};
  for (EntityIdRecord*& r : m_Owners) r = nullptr;
  g_NextId = 0;
  g_ActivityMan = this;
}

ActivityMan::~ActivityMan() {
  if (g_ActivityMan == this) g_ActivityMan = nullptr;
}

ActivityMan* ActivityMan::GetInstance() { return g_ActivityMan; }
uint32_t ActivityMan::GetIdCounter() { return g_NextId; }

uint32_t ActivityMan::LogicUpdate(uint32_t) {
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
  return 20;
}

void ActivityMan::Initialize() {
  for (Activity& a : m_Entries) a = Activity{0, 0, 0};
  m_Count = 0;
  m_Untracked = 0;
}

void ActivityMan::CleanUp() {}

int32_t ActivityMan::AddActivity(const char* label, uint32_t type, const EntityIdRecord* owner) {
  if (m_Count >= kMaxActivities) {
    // The caller goes on without an id; counting it keeps the match busy until it ends.
    ++m_Untracked;
    ZelLogPrint(kZelLogUnit, kZelLogError, "ActivityMan: %u activities pending, \"%s\" runs untracked\n",
                kMaxActivities, label ? label : "");
    return kRefusedActivity;
  }
  const uint32_t id = ++g_NextId;
  m_Entries[m_Count++] = Activity{id, type, owner ? static_cast<int32_t>(owner->id) : -1};
  return static_cast<int32_t>(id);
}

void ActivityMan::RemoveActivity(int32_t id) {
  if (id == kRefusedActivity) {
    // The end of an activity that was refused while the list was full.
    if (m_Untracked > 0) --m_Untracked;
  } else if (id > 0) {
    for (uint32_t i = 0; i < m_Count; ++i) {
      if (m_Entries[i].id != static_cast<uint32_t>(id)) continue;
      m_Entries[i] = m_Entries[m_Count - 1];
      m_Entries[m_Count - 1] = Activity{0, 0, -1};
      --m_Count;
      break;
    }
  }
  if (m_Count == 0) g_NextId = 0;
}

void ActivityMan::SetActivityOwner(int32_t id, int32_t ownerId) {
  for (uint32_t i = m_Count; i-- > 0;) {
    if (m_Entries[i].id == static_cast<uint32_t>(id)) {
      m_Entries[i].owner = ownerId;
      return;
    }
  }
}

EntityIdRecord** ActivityMan::GetActiveOwners(uint32_t minimumType, uint32_t& count) {
  count = 0;
  for (uint32_t i = 0; i < m_Count; ++i) {
    const Activity& a = m_Entries[i];
    if (a.owner == -1 || a.type < minimumType) continue;
    if (EntityIdRecord* record = EntityIdTable::Find(static_cast<uint32_t>(a.owner))) m_Owners[count++] = record;
  }
  return m_Owners;
}

uint32_t ActivityMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  for (const Activity& a : m_Entries) {
    w.U32(a.id);
    w.U32(a.type);
    w.I32(a.owner);
  }
  w.U32(m_Count);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t ActivityMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  Activity entries[kMaxActivities];
  for (Activity& a : entries) {
    a.id = r.U32();
    a.type = r.U32();
    a.owner = r.I32();
  }
  const uint32_t count = r.U32();
  if (!r.Ok() || count > kMaxActivities) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ActivityMan: snapshot refused: %u activities\n", count);
    return 0;
  }
  uint32_t largest = 0;
  for (uint32_t i = 0; i < kMaxActivities; ++i) {
    m_Entries[i] = entries[i];
    if (i < count && entries[i].id > largest) largest = entries[i].id;
  }
  m_Count = count;
  m_Untracked = 0;
  // The counter is not in the block: the next id goes past every restored one, so no id
  // pending after the restore can be handed out a second time. It depends on the block
  // alone, so every peer restoring it agrees.
  g_NextId = largest;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void ActivityMan::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  TaskObject::CompareSnapshot(blockA, blockB);
}

uint32_t ActivityMan::GetDataSize() { return kDataSize; }
