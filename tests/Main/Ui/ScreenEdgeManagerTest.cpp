// The screen-edge manager's table is sized once, by the start-up.
#include <gtest/gtest.h>

#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/ZelPtr.h"

TEST(ScreenEdgeManager, TheDesktopManagerIsTheInstanceAndSizesItsTableOnce) {
  ZelIUnknown* obj = ScreenEdgeManageriPhone::StaticClass()->CreateInstance();
  ASSERT_NE(obj, nullptr);
  ZelPtr<ZelIUnknown> hold(obj);
  ScreenEdgeManager* edges = ScreenEdgeManager::GetInstance();
  ASSERT_NE(edges, nullptr);
  EXPECT_TRUE(ScreenEdgeManageriPhone::StaticClass()->IsKindOf(ScreenEdgeManager::StaticClass()));
  EXPECT_EQ(ScreenEdgeManageriPhone::StaticClass()->GetCategory(), 9u);
  EXPECT_EQ(ScreenEdgeManager::StaticClass()->GetCategory(), 10u);
  EXPECT_EQ(edges->GetEdgeCapacity(), 0u);
  edges->InitEdgeTable(800);
  edges->InitEdgeTable(12);
  EXPECT_EQ(edges->GetEdgeCapacity(), 800u);
  hold.Reset();
  EXPECT_EQ(ScreenEdgeManager::GetInstance(), nullptr);
}
