// The graphical resource manager's hot paths, each beside a reference measured in the same run:
// name look-ups through the name index beside a std::unordered_map of the same names, create
// and release cycles of a pooled null resource beside new and delete of an object of its size,
// and one frame update of registered instances beside a plain loop of as many virtual calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XNullInstance.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"
#include "ResourceBenchMain.h"

namespace {

constexpr uint32_t kCount = 1000;

struct Resources {
  std::vector<std::string> names;
  std::vector<ZelPtr<XNullDescriptor>> descriptors;
};

// 1,000 null resources filed as one bundle (once for the run).
Resources& Loaded() {
  static Resources* r = [] {
    auto* made = new Resources;
    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    std::vector<XBaseResourceDescriptor*> all;
    for (uint32_t i = 0; i < kCount; ++i) {
      made->names.push_back("Resource_" + std::to_string(i * 7919u % 100000u));
      ZelPtr<XNullDescriptor> d(static_cast<XNullDescriptor*>(
          static_cast<IXBaseResourceDescriptor*>(XNullDescriptor::StaticClass()->CreateInstance())));
      d->SetResourceId(made->names.back().c_str());
      all.push_back(d.Get());
      made->descriptors.push_back(d);
    }
    if (grm->LoadBundleDescriptors("BenchResources", all.data(), kCount) != ZEL_OK) std::abort();
    return made;
  }();
  return *r;
}

void BM_NameIndexLookups(benchmark::State& state) {
  const Resources& r = Loaded();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  for (auto _ : state)
    for (const std::string& name : r.names) benchmark::DoNotOptimize(grm->FindDescriptor(name.c_str()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_NameIndexLookups);

// The reference: the same names in a hash map.
void BM_UnorderedMapLookups(benchmark::State& state) {
  const Resources& r = Loaded();
  std::unordered_map<std::string, XNullDescriptor*> map;
  for (uint32_t i = 0; i < kCount; ++i) map[r.names[i]] = r.descriptors[i].Get();
  for (auto _ : state)
    for (const std::string& name : r.names) benchmark::DoNotOptimize(map.find(name.c_str()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_UnorderedMapLookups);

void BM_NullCreateRelease(benchmark::State& state) {
  const Resources& r = Loaded();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  const char* name = r.names[0].c_str();
  for (auto _ : state) {
    for (uint32_t i = 0; i < kCount; ++i) {
      IXResourceInstance* instance = nullptr;
      if (grm->CreateInstance(name, &instance, 3, 0) != ZEL_OK) std::abort();
      instance->Release();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_NullCreateRelease);

// The reference: an object of the null instance's size made and freed.
void BM_NewDeleteOfTheSameSize(benchmark::State& state) {
  struct Same {
    unsigned char bytes[sizeof(XNullInstance)];
  };
  for (auto _ : state) {
    for (uint32_t i = 0; i < kCount; ++i) {
      auto* p = new Same;
      benchmark::DoNotOptimize(p);
      delete p;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_NewDeleteOfTheSameSize);

// An instance whose update only counts.
class Counted : public XNullInstance {
 public:
  ZelResult Update(float) override {
    ++m_Updates;
    return ZEL_OK;
  }
  uint32_t m_Updates = 0;
};

void BM_FrameUpdate(benchmark::State& state) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  std::vector<Counted> instances(kCount);
  for (Counted& c : instances) grm->RegisterForUpdate(&c);
  for (auto _ : state) grm->Update(0.02f);
  for (Counted& c : instances) grm->UnregisterForUpdate(&c);
  benchmark::DoNotOptimize(instances[0].m_Updates);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_FrameUpdate);

// The reference: the same virtual calls in a plain loop.
void BM_PlainVirtualCalls(benchmark::State& state) {
  std::vector<Counted> instances(kCount);
  std::vector<IXResourceInstance*> list;
  for (Counted& c : instances) list.push_back(&c);
  for (auto _ : state)
    for (IXResourceInstance* i : list) benchmark::DoNotOptimize(i->Update(0.02f));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_PlainVirtualCalls);

}  // namespace

int main(int argc, char** argv) { return RunResourceBenchmarks(argc, argv, kResourceTypeNull, 16); }
