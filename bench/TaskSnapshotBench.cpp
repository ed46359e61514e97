// Taking and restoring a whole-tree snapshot of 500 game tasks, beside memcpy of the same
// bytes in both directions as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "XBase/ZelPtr.h"

namespace {

ZEL_GUID(CLSID_BenchTask, 0x2b7c4d10, 0x8e5a, 0x4c21, 0x9f, 0x06, 0x3d, 0x71, 0xa8, 0x52, 0xe4, 0x19);

// A typical small game object: 24 bytes of state of its own plus the paused byte.
class BenchTask : public BaseEntity {
  ZEL_DECLARE_CLASS(BenchTask, XEntityClass)

 public:
  BenchTask() : x(0), y(0), vx(0), vy(0), state(0), timer(0) {}
  uint32_t SnapshotTo(uint8_t* out) override {
    std::memcpy(out, &x, 24);
    return 24 + BaseEntity::SnapshotTo(out + 24);
  }
  uint32_t RestoreFrom(const uint8_t* in) override {
    std::memcpy(&x, in, 24);
    return 24 + BaseEntity::RestoreFrom(in + 24);
  }
  uint32_t GetDataSize() override { return 24 + BaseEntity::GetDataSize(); }
  float x, y, vx, vy;
  uint32_t state, timer;
};

ZEL_CLASS_RECORD(BenchTask, "BenchTask", CLSID_BenchTask, nullptr, 0);
XEntityClass BenchTask::s_Class(&s_BenchTask_Record, BaseEntity::StaticClass(), &ZelFactory<BenchTask>);

constexpr int kTasks = 500;

// root with 20 managers of 24 entities each (plus the root: 500 tasks in all, 481 of them
// entities), the shape of a busy match.
struct BenchTree {
  ZelPtr<TaskMan> man;
  std::vector<uint8_t> buffer;
  BenchTree() {
    man = static_cast<TaskMan*>(static_cast<IXSerializable*>(ZelFactory<TaskMan>(TaskMan::StaticClass())));
    auto make = [] {
      return ZelPtr<BenchTask>(
          static_cast<BenchTask*>(static_cast<IXSerializable*>(ZelFactory<BenchTask>(BenchTask::StaticClass()))));
    };
    auto root = make();
    man->SetRootTask(root.Get());
    int made = 1;
    while (made < kTasks) {
      auto manager = make();
      man->AddChild(root.Get(), manager.Get());
      ++made;
      for (int i = 0; i < 24 && made < kTasks; ++i, ++made) {
        auto e = make();
        e->x = static_cast<float>(made);
        man->AddChild(manager.Get(), e.Get());
      }
    }
    buffer.resize(man->GetSnapshotSize(3));
    const uint32_t size = static_cast<uint32_t>(buffer.size());
    man->RequestSnapshot(3, buffer.data(), size, nullptr, nullptr);
    man->RequestRestore(3, buffer.data(), size, nullptr, nullptr);
  }
  ~BenchTree() {
    man->KillTree();
  }
};

void BM_TaskTreeSnapshotAndRestore(benchmark::State& state) {
  BenchTree tree;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.man->TakeSnapshotNow());
    benchmark::DoNotOptimize(tree.man->RestoreSnapshotNow());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(tree.buffer.size()));
  state.counters["bytes"] = static_cast<double>(tree.buffer.size());
}
BENCHMARK(BM_TaskTreeSnapshotAndRestore);

// The reference: the same number of bytes copied out and back.
void BM_MemcpySameBytes(benchmark::State& state) {
  BenchTree tree;
  std::vector<uint8_t> live(tree.buffer.size(), 1);
  for (auto _ : state) {
    std::memcpy(tree.buffer.data(), live.data(), live.size());
    benchmark::ClobberMemory();
    std::memcpy(live.data(), tree.buffer.data(), live.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(live.size()));
}
BENCHMARK(BM_MemcpySameBytes);

}  // namespace

BENCHMARK_MAIN();
