// The list of things still going on in a match (rounds in flight, explosions, blasted Vunks,
// rising water ...). Whatever takes time after a shot adds an activity when it starts and
// removes it when it ends; the turn logic moves on only while the manager is idle.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"

struct EntityIdRecord;

class ActivityMan : public BaseManager {
  ZEL_DECLARE_CLASS(ActivityMan, XEntityClass)

 public:
  static constexpr uint32_t kMaxActivities = 32;
  // Types.
  static constexpr uint32_t kTypeGlobal = 1;
  static constexpr uint32_t kTypeOwned = 3;
  // The 32 entries and the count; then the paused byte.
  static constexpr uint32_t kBlockSize = kMaxActivities * 12 + 4;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  struct Activity {
    uint32_t id;
    uint32_t type;
    int32_t owner;  // entity id of the owning body, -1 none
  };

  ActivityMan();
  ~ActivityMan() override;

  // Null outside a match.
  static ActivityMan* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A count above 32 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  uint32_t GetDataSize() override;

  // "No activity": what a holder keeps when it has none; removing it changes nothing.
  static constexpr int32_t kNoActivity = -1;
  // The id of an activity refused because 32 are pending. The refused activity still runs:
  // it keeps the manager busy until its holder removes the id it was given.
  static constexpr int32_t kRefusedActivity = -2;

  // The new id, or kRefusedActivity when 32 activities are pending. The label is for the log
  // only.
  int32_t AddActivity(const char* label, uint32_t type, const EntityIdRecord* owner);
  // A pending id ends that activity; kRefusedActivity ends one refused activity (never fewer
  // than none); kNoActivity and unknown ids change nothing. Holders pass back whatever id they
  // were given.
  void RemoveActivity(int32_t id);
  void SetActivityOwner(int32_t id, int32_t ownerId);
  // The id records of the owners of pending activities of at least the given type; the list
  // is shared and valid until the next call.
  EntityIdRecord** GetActiveOwners(uint32_t minimumType, uint32_t& count);
  // Pending activities (and refused ones not yet ended); 0 means the match is idle.
  uint32_t GetActivityCount() const { return m_Count + m_Untracked; }
  const Activity& GetActivity(uint32_t index) const { return m_Entries[index < kMaxActivities ? index : 0]; }
  uint32_t GetPendingCount() const { return m_Count; }

  // The id counter (the last id handed out).
  static uint32_t GetIdCounter();

 private:
  Activity m_Entries[kMaxActivities];
  uint32_t m_Count;
  EntityIdRecord* m_Owners[kMaxActivities];
  // Activities refused while the list was full, still running untracked.
  uint32_t m_Untracked;
};
