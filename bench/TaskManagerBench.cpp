// One TaskManager::Update over 768 scheduled logic tasks, beside a plain loop of the same
// number of virtual calls, so the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include <vector>

#include "PlainVirtualCalls.h"

#include "XApp/LogicEntity.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XUnit.h"
#include "XBase/ZelSettings.h"
#include "XInput/XInputUnit.h"

namespace {

constexpr int kTasks = BenchReference::kTaskManagerCalls;

class TickTask : public LogicEntity {
 public:
  uint32_t LogicUpdate(uint32_t) override {
    ++calls;
    return 20;
  }
  uint32_t calls = 0;
};

const ZelSettingPair kSettings[] = {{"Core.MaxTasks", "1024"},
                                    {"Core.MaxLogicTasks", "800"},
                                    {"Core.MaxServiceTasks", "32"},
                                    {nullptr, nullptr}};

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXAppUnit();
  RegisterXAppClasses();
  RegisterXInputUnit();
  RegisterXInputClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
}

void BM_TaskManagerUpdate(benchmark::State& state) {
  StartOnce();
  ZelSetSettingsTable(kSettings);
  auto* tm = static_cast<TaskManager*>(static_cast<IXTypedObject*>(TaskManager::StaticClass()->CreateInstance()));
  tm->AddRef();
  tm->Initialize();
  tm->SetSplitMode(true);
  // Made by the factory under LogicEntity's class object (TickTask declares no class).
  std::vector<TickTask*> tasks;
  for (int i = 0; i < kTasks; ++i) {
    auto* t = static_cast<TickTask*>(static_cast<IXSerializable*>(ZelFactory<TickTask>(LogicEntity::StaticClass())));
    t->AddRef();
    TaskManager::AddTask(t, kRootTaskId);
    tasks.push_back(t);
  }
  uint32_t now = 0;
  for (auto _ : state) {
    now += 20;  // one due call per task per update
    tm->Update(now);
  }
  state.SetItemsProcessed(state.iterations() * kTasks);
  tm->Shutdown();
  for (TickTask* t : tasks) t->Release();
  tm->Release();
}
BENCHMARK(BM_TaskManagerUpdate);

// The reference: the same number of virtual calls without the scheduler.
void BM_PlainVirtualCalls(benchmark::State& state) { BenchReference::RunPlainVirtualCalls(state, kTasks); }
BENCHMARK(BM_PlainVirtualCalls);

}  // namespace

BENCHMARK_MAIN();
