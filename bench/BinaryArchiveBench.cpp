// Writing and reading a binary archive of 10,000 containers beside memcpy of the archive's
// bytes, so that the figures read as ratios.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstring>
#include <vector>

#include "../tests/src/XCtr/XCtrTestClasses.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"

using namespace CtrTest;

namespace {

// The count includes the root, so BuildGraph adds 9,999 children: 5,000 AllKinds at odd indices
// and 4,999 MathKinds at even ones. Each benchmark builds this graph once before its timed loop
// and passes it through Write, so all three rates are taken over an archive of the same content.
constexpr int kContainers = 10000;

template <class T>
ZelPtr<T> New() {
  // The cast goes down through IXSerializable, the base by which the archive functions here take
  // and return objects.
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(T::StaticClass()->CreateInstance())));
}

// A root holding 9,999 containers: half with scalars, strings and arrays, half with math values.
ZelPtr<AllKinds> BuildGraph() {
  ZelPtr<AllKinds> root = New<AllKinds>();
  // The field's offset is looked up by name once, outside the loop, and then tells ZelAppendMFCtr
  // which array of the root to append to.
  const uint16_t children = root->GetContainerClass()->FindFieldByName("children")->GetOffset();
  const char* names[] = {"Bazooka", "Grenade", "Airstrike", "Sheep", "Teleport"};
  for (int i = 1; i < kContainers; ++i) {
    if (i % 2) {
      ZelPtr<AllKinds> a = New<AllKinds>();
      a->u32 = static_cast<uint32_t>(i);
      a->f32 = i * 0.5f;
      a->name = names[i % 5];
      uint8_t* bytes = a->bytes.Edit(16);
      // The cast keeps the low eight bits, so the pattern wraps: i = 255 gives 255, 0, 1 and so
      // on.
      for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint8_t>(i + k);
      ZelAppendMFCtr(root.Get(), children, a.Get());
    } else {
      ZelPtr<MathKinds> m = New<MathKinds>();
      m->vector3 = {float(i), 1, 2};
      m->matrix4.m11 = m->matrix4.m22 = m->matrix4.m33 = m->matrix4.m44 = 1;
      ZelAppendMFCtr(root.Get(), children, m.Get());
    }
  }
  return root;
}

std::vector<uint8_t> Write(IXSerializable* root) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<IXObjectOutputStream> out;
  ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out));
  out->SetStream(mem.Get());
  if (out->WriteObject(root, "root", false) != ZEL_OK) std::abort();
  // The bytes are copied out because the stream is released on return; this copy and the stream's
  // creation count in the write timing.
  return std::vector<uint8_t>(mem->GetData(), mem->GetData() + mem->GetSize());
}

void BM_ArchiveWrite(benchmark::State& state) {
  ZelPtr<AllKinds> root = BuildGraph();
  const size_t size = Write(root.Get()).size();
  for (auto _ : state) benchmark::DoNotOptimize(Write(root.Get()).data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Write(BuildGraph().Get());
  for (auto _ : state) {
    IXSerializable* root = nullptr;
    if (ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root) != ZEL_OK) std::abort();
    // Drops the reference the load handed over. Without it every iteration would leave another
    // 10,000 containers in memory; the release is timed along with the read.
    root->Release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

// The reference: the archive's bytes copied with memcpy.
void BM_ArchiveMemcpy(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Write(BuildGraph().Get());
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler treat the copied bytes as read, so the memcpy is not dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ArchiveMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXCtrTestClasses();
  // The registration list is empty because the calls above have already registered the classes,
  // which must happen before Run initializes them.
  return BenchMain::Run(argc, argv, {});
}
