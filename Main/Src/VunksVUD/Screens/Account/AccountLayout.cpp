#include "VunksVUD/Screens/Account/AccountLayout.h"

#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace AccountLayout {

void MakeEdges(const EdgeRow* rows, size_t count, std::vector<EdgeId>& held) {
  for (size_t i = 0; i < count; ++i) {
    const EdgeRow& row = rows[i];
    if (row.axis != kLength) {
      held.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(row.name, row.base, row.from, row.to, row.fraction,
                                                                   row.multiplier, row.axis));
      continue;
    }
    const int32_t live = ScreenEdgeManager::FindEdge(row.name);
    if (live >= 0) {
      held.emplace_back(live);
      continue;
    }
    EdgeRelativeOffset handle;
    held.push_back(handle.CreateLength(row.name, EdgeId(ScreenEdgeManager::FindEdge(row.from)),
                                       EdgeId(ScreenEdgeManager::FindEdge(row.to)), false, row.fraction,
                                       row.multiplier));
  }
}

}  // namespace AccountLayout
