/*
 * Gives each registered record a slot whose index becomes its id, so slot and record point at each
 * other. The table holds plain pointers it does not own; the record's destructor calls Unregister,
 * which keeps a destroyed record from being found.
 */
#include "VunksVUD/Framework/EntityIdTable.h"

#include <cstring>

#include "XBase/XLog.h"

namespace {
EntityIdRecord* g_Slots[kEntityIdSlots] = {};
uint32_t g_Count = 0;  // next id in order; 0 also means "clear the slots first"

void Clear(EntityIdRecord* record, uint32_t id) {
  record->id = id;
  std::memset(record->data, 0, sizeof(record->data));
}
}  // namespace

EntityIdRecord::~EntityIdRecord() { EntityIdTable::Unregister(this); }

uint32_t EntityIdTable::Register(EntityIdRecord* record) {
  if (!record) return kNoEntityId;
  if (g_Count == 0) {
    std::memset(g_Slots, 0, sizeof(g_Slots));
  } else {
    // Gives up the old slot first, so a record is not listed under two ids. After a reset the wipe
    // above does the same job.
    Unregister(record);
  }
  uint32_t id = kNoEntityId;
  if (g_Count < kEntityIdSlots && !g_Slots[g_Count]) {
    id = g_Count++;
  } else {
    for (uint32_t i = 0; i < kEntityIdSlots; ++i) {
      if (!g_Slots[i]) {
        id = i;
        break;
      }
    }
  }
  if (id == kNoEntityId) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "EntityIdTable: all %u entity ids are in use\n", kEntityIdSlots);
    Clear(record, kNoEntityId);
    return kNoEntityId;
  }
  g_Slots[id] = record;
  Clear(record, id);
  return id;
}

void EntityIdTable::Unregister(EntityIdRecord* record) {
  if (!record) return;
  // After a reset another record may own this slot: if A still carries id 0 but B was since given
  // slot 0, unregistering A must leave B in place.
  if (record->id < kEntityIdSlots && g_Slots[record->id] == record) g_Slots[record->id] = nullptr;
  record->id = kNoEntityId;
}

void EntityIdTable::Reset() { g_Count = 0; }

EntityIdRecord* EntityIdTable::Find(uint32_t id) {
  EntityIdRecord* record = id < kEntityIdSlots ? g_Slots[id] : nullptr;
  if (!record) ZelLogPrint(kZelLogUnit, kZelLogWarning, "\n*********ID = %d***********", static_cast<int>(id));
  return record;
}

uint32_t EntityIdTable::GetCount() { return g_Count; }

uint32_t EntityIdTable::GetLiveCount() {
  uint32_t n = 0;
  for (EntityIdRecord* r : g_Slots)
    if (r) ++n;
  return n;
}
