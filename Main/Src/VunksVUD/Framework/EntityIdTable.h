// The ids of the game's entities: a table of 450 slots shared by every entity that takes an
// id (bodies, creatures, explosions), looked up by id by the activity manager and the sound
// entities. An entity holds an EntityIdRecord; the record gives its slot back when it is
// destroyed, so a live entity's id is never handed to a second one.
#pragma once
#include <cstdint>

inline constexpr uint32_t kEntityIdSlots = 450;
inline constexpr uint32_t kNoEntityId = 0xFFFFFFFF;

// A member of an entity: its id and 16 bytes that registration clears.
struct EntityIdRecord {
  EntityIdRecord() = default;
  // Unregisters the record.
  ~EntityIdRecord();
  EntityIdRecord(const EntityIdRecord&) = delete;
  EntityIdRecord& operator=(const EntityIdRecord&) = delete;

  uint32_t id = kNoEntityId;
  uint8_t data[16] = {};
};

class EntityIdTable {
 public:
  // The new id, also stored in the record (whose 16 bytes are cleared). Ids are handed out
  // in order from 0 after a reset; once 450 have been handed out, the lowest free slot is
  // reused. A full table logs and answers kNoEntityId. A record registered again first gives
  // up its old id.
  static uint32_t Register(EntityIdRecord* record);
  // Frees the record's slot if it still holds the record; the record's id becomes kNoEntityId.
  static void Unregister(EntityIdRecord* record);
  // Starts handing out ids from 0 again; the slots are cleared at the next registration
  // (a record registered before then no longer holds its slot).
  static void Reset();
  // The record of the id, or null (logged when the slot is empty).
  static EntityIdRecord* Find(uint32_t id);
  // Ids handed out since the last reset (at most 450).
  static uint32_t GetCount();
  // Slots in use.
  static uint32_t GetLiveCount();
};
