// What a leak would grow, for the set-up screens' tests: the callback pool's free blocks, each
// class's live instances and the live edges, taken before and after and compared.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace SetupScreensTest {

struct Census {
  uint32_t freeCallbacks = 0, edges = 0;
  std::map<std::string, uint32_t> live;
  static Census Take() {
    Census c;
    if (CallbackPool* pool = CallbackPool::GetInstance()) c.freeCallbacks = pool->GetFreeCount();
    c.edges = ScreenEdgeManager::GetLiveEdgeCount();
    IZelmo* zelmo = Zelmo::GetInstance();
    for (uint32_t i = 0; zelmo && i < zelmo->GetClassCount(); ++i)
      if (ZelClass* cls = zelmo->GetClassAt(i); cls && cls->GetName()) c.live[cls->GetName()] = cls->GetInstanceCount();
    return c;
  }
};

inline void ExpectSame(const Census& before, const Census& after) {
  EXPECT_EQ(after.freeCallbacks, before.freeCallbacks);
  EXPECT_EQ(after.edges, before.edges);
  for (const auto& [name, count] : after.live) {
    const auto it = before.live.find(name);
    EXPECT_EQ(count, it == before.live.end() ? 0u : it->second) << name;
  }
}

}  // namespace SetupScreensTest
