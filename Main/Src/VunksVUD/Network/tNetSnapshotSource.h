// Where the resynchroniser takes its snapshots of the match and restores them: by default the
// task tree and the land of this process (DataSnapshot's own Take and Restore). Several
// machines in one process (the tests) each give a source of their own bytes.
#pragma once
#include <cstdint>

class DataSnapshot;

class tNetSnapshotSource {
 public:
  virtual ~tNetSnapshotSource() = default;
  // Starts taking the match into the snapshot; it is complete when its complete bit is set.
  virtual void Take(DataSnapshot& snapshot, uint8_t flags) = 0;
  // Starts restoring the match from the snapshot; complete as above. False when the match
  // refuses the snapshot (it then never completes).
  virtual bool Restore(DataSnapshot& snapshot, uint8_t flags) = 0;

  // The process's own match, through DataSnapshot.
  static tNetSnapshotSource& GetDefault();
};
