// A task manager set up with the game's capacities (64 services, 128 logic entities, 768
// blocks, 16384 message bytes), in split-update mode unless a test says otherwise.
#pragma once
#include <gtest/gtest.h>

#include "TestProbes.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"

inline const ZelSettingPair* GameCapacities() {
  static const ZelSettingPair table[] = {
      {"MRS.MaxMessages", "128"},  {"MRS.MaxInterests", "128"},
      {"Core.MaxTasks", "768"},    {"Core.MessageBufferSize", "16384"},
      {"Core.MaxLogicTasks", "128"}, {"Core.MaxServiceTasks", "64"},
      {nullptr, nullptr}};
  return table;
}

class TaskFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  void TearDown() override { Stop(); }

  // The settings table goes in before the manager is created and initialized, so that the
  // capacities are in place by then. A failed assertion leaves just this function, with the
  // manager still empty.
  void Start(bool split) {
    ZelSetSettingsTable(GameCapacities());
    manager = static_cast<TaskManager*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_TaskManager)));
    ASSERT_NE(manager.Get(), nullptr);
    manager->Initialize();
    manager->SetSplitMode(split);
    // The trace is one static vector that outlives a test, so lines from the test before have to
    // go.
    Trace().clear();
  }
  void Stop() {
    // The pointer is empty after a failed start. Shutdown may be a second call here, since a test
    // can shut the manager down itself.
    if (manager) manager->Shutdown();
    manager.Reset();
  }
  void Tick(uint32_t now) { manager->Update(now); }
  template <class T>
  uint32_t Add(ZelPtr<T>& task, uint32_t parent = kRootTaskId) {
    return TaskManager::AddTask(task.Get(), parent);
  }

  ZelPtr<TaskManager> manager;
};
