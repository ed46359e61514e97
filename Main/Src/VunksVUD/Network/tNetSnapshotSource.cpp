#include "VunksVUD/Network/tNetSnapshotSource.h"

#include "VunksVUD/TurnLogic/DataSnapshot.h"

namespace {
// The process's own match: the task tree and the land.
class TreeSnapshotSource : public tNetSnapshotSource {
 public:
  void Take(DataSnapshot& snapshot, uint8_t flags) override { snapshot.Take(flags); }
  bool Restore(DataSnapshot& snapshot, uint8_t flags) override { return snapshot.Restore(flags); }
};
}  // namespace

tNetSnapshotSource& tNetSnapshotSource::GetDefault() {
  static TreeSnapshotSource source;
  return source;
}
