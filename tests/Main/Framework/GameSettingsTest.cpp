/*
 * Checks the game's settings table on its own and through the task manager that reads it. The
 * table is installed globally with ZelSetSettingsTable and must be in place before the manager's
 * Initialize, which sizes the task pools from it. The tests that create a manager run in a fresh
 * process, so neither the table nor the engine's state carries over.
 */
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XApp/Service.h"
#include "XApp/LogicEntity.h"
#include "XApp/Entity.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"

namespace {

TEST(GameSettingsTest, TheTableGivesTheGamesCapacities) {
  ZelSetSettingsTable(VunksGetSettingsTable());
  struct Case {
    const char* key;
    uint32_t value;
  };
  for (Case c : {Case{"DRM.MaxInstances", 2900}, Case{"MRS.MaxMessages", 128}, Case{"GRM.MaxNulls", 1024},
                 Case{"Core.MaxTasks", 768}, Case{"Core.MessageBufferSize", 16384},
                 Case{"Core.MaxLogicTasks", 128}, Case{"Core.MaxServiceTasks", 64},
                 Case{"ZEL.FileBuffering", 0}}) {
    // Starts at a value no case expects, so that the setting 0 for ZEL.FileBuffering can be told
    // from an output that was not written.
    uint32_t v = 77;
    EXPECT_EQ(ZelGetSetting(c.key, v), ZEL_OK) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
  uint32_t v = 1;
  EXPECT_EQ(ZelGetSetting("XXml.TaggingEnabled", v), ZEL_E_FAIL);
  int rows = 0;
  // The table has no stored length: a row with a null key ends it and is not counted.
  for (const ZelSettingPair* p = VunksGetSettingsTable(); p->key; ++p) ++rows;
  EXPECT_EQ(rows, 18);
}

template <class T>
ZelPtr<T> Create(const _ZELGUID& id) {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelCreateInstance(id))));
}

TEST(GameSettingsTest, TheTaskManagerSizesItsPoolsFromTheTable) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXAppUnit,
                            &RegisterXAppClasses, &RegisterXInputUnit, &RegisterXInputClasses});
    ZelSetSettingsTable(VunksGetSettingsTable());
    ZelPtr<TaskManager> manager(static_cast<TaskManager*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_TaskManager))));
    manager->Initialize();
    manager->SetSplitMode(true);
    auto s = Create<Service>(CLSID_Service);
    auto l = Create<LogicEntity>(CLSID_LogicEntity);
    auto e = Create<Entity>(CLSID_Entity);
    // In split mode each category has its own id range. Services start at 1 and have 64 slots, so
    // logic entities start at 1 + 64 = 65; those have 128, so entities start at 65 + 128 = 193.
    EXPECT_EQ(TaskManager::AddTask(s.Get(), kRootTaskId), 1u);
    EXPECT_EQ(TaskManager::AddTask(l.Get(), kRootTaskId), 65u);
    EXPECT_EQ(TaskManager::AddTask(e.Get(), kRootTaskId), 193u);
    EXPECT_EQ(manager->GetTree()->GetBlockCount(), 768u);
    manager->Shutdown();
  });
}

TEST(GameSettingsTest, WithoutATableTheManagerTakesItsDefaults) {
  VunksTest::InFreshProcess([] {
    ZelSetSettingsTable(nullptr);
    // Created straight from its class object, since this process has registered no units through
    // which an id could be looked up.
    ZelPtr<TaskManager> manager(static_cast<TaskManager*>(static_cast<IXTypedObject*>(TaskManager::StaticClass()->CreateInstance())));
    manager->Initialize();
    TaskManager::TaskTree* tree = manager->GetTree();
    EXPECT_EQ(tree->GetBlockCount(), 256u);
    EXPECT_EQ(tree->GetCategoryEnd(0) - tree->GetCategoryBegin(0), 32u);   // services
    EXPECT_EQ(tree->GetCategoryEnd(1) - tree->GetCategoryBegin(1), 128u);  // logic entities
    manager->Shutdown();
  });
}

}  // namespace
