// Render-state and picture paths, each beside a reference of the same size measured in the same
// run: the state manager applying 2,000 shapes over 20 shaders in steady state beside a plain
// loop of as many pointer comparisons; the mip chain of a 1024 x 1024 A8R8G8B8 image and the
// decoding of a 1024 x 1024 run-length 32-bit TGA, each beside a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstring>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XCtrUnit.h"
#include "XS/TgaReader.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XImage.h"
#include "XS/XMaterial.h"
#include "XS/XSUnit.h"
#include "XS/XStateManager.h"
#include "XS/XStateManagerSingleton.h"

namespace {

constexpr uint32_t kShapes = 2000;
constexpr uint32_t kShaders = 20;
constexpr uint32_t kSide = 1024;
constexpr size_t kPixelBytes = size_t{kSide} * kSide * 4;

template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// 20 shaders of three attributes each, every one different from the others in some slot.
struct Shaders {
  std::vector<ZelPtr<XContainer>> owned;
  std::vector<std::vector<XContainer*>> lists;
};
Shaders MakeShaders() {
  Shaders s;
  for (uint32_t i = 0; i < kShaders; ++i) {
    ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    blend->SetDestFactor(static_cast<BlendFactor>(i % 4));
    ZelPtr<XDepthTest> depth = Make<XDepthTest>();
    depth->SetCompareFunction(static_cast<CompareFunction>(i % 8));
    ZelPtr<XMaterial> material = Make<XMaterial>();
    material->SetPower(static_cast<float>(i));
    std::vector<XContainer*> list;
    for (XContainer* a : {static_cast<XContainer*>(blend.Get()), static_cast<XContainer*>(depth.Get()),
                          static_cast<XContainer*>(material.Get())}) {
      s.owned.emplace_back(a);
      list.push_back(a);
    }
    if (i % 2) {
      ZelPtr<XCullFace> cull = Make<XCullFace>();
      cull->SetCullMode(kCullModeOff);
      s.owned.emplace_back(cull.Get());
      list.push_back(cull.Get());
    }
    s.lists.push_back(list);
  }
  return s;
}

void BM_StateManagerApply(benchmark::State& state) {
  const Shaders shaders = MakeShaders();
  ZelPtr<XAction> draw(static_cast<XAction*>(static_cast<IXAction*>(ZelCreateInstance(CLSID_XAction))));
  ZelPtr<XStateManager> manager(
      static_cast<XStateManager*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_XStateManager))));
  manager->Attach(draw.Get());
  for (auto _ : state) {
    for (uint32_t i = 0; i < kShapes; ++i) {
      const std::vector<XContainer*>& list = shaders.lists[i % kShaders];
      manager->ApplyAttributes(list.data(), static_cast<uint32_t>(list.size()));
    }
    benchmark::DoNotOptimize(manager->GetApplied(1));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapes));
}
BENCHMARK(BM_StateManagerApply)->Unit(benchmark::kMicrosecond);

// The reference: per shape one comparison per listed attribute and one per slot, as the state
// manager's bound on its own work, with nothing dispatched.
void BM_PointerComparisons(benchmark::State& state) {
  const Shaders shaders = MakeShaders();
  const uint32_t slots = XStateManagerSingleton::GetSlotCount();
  std::vector<XContainer*> current(slots, nullptr);
  for (auto _ : state) {
    uint32_t same = 0;
    for (uint32_t i = 0; i < kShapes; ++i) {
      const std::vector<XContainer*>& list = shaders.lists[i % kShaders];
      for (uint32_t k = 0; k < list.size(); ++k) same += current[k + 1] == list[k];
      for (uint32_t s = 1; s < slots; ++s) same += current[s] == nullptr;
      current[1 + i % 3] = list[0];
    }
    benchmark::DoNotOptimize(same);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapes));
}
BENCHMARK(BM_PointerComparisons)->Unit(benchmark::kMicrosecond);

void BM_MipChain1024(benchmark::State& state) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetFormat(kImageFormat_A8R8G8B8);
  image->SetWidth(kSide);
  image->SetHeight(kSide);
  image->AllocateMipLevels();
  uint8_t* data = image->m_Data.Edit(image->m_Data.GetCount());
  for (size_t i = 0; i < kPixelBytes; ++i) data[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7);
  for (auto _ : state) {
    XCalculateMipMapsAction::BuildChain(image, true);
    benchmark::DoNotOptimize(image->m_Data.GetData());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixelBytes));
}
BENCHMARK(BM_MipChain1024)->Unit(benchmark::kMicrosecond);

// A 1024 x 1024 32-bit run-length file: runs of 8 equal pixels and raw packets of 8 in turn.
std::vector<uint8_t> RleFile() {
  std::vector<uint8_t> f(18, 0);
  f[2] = 10;
  f[12] = f[14] = 0;
  f[13] = f[15] = 4;  // 1024
  f[16] = 32;
  for (uint32_t p = 0; p < kSide * kSide / 8; ++p) {
    const uint8_t v = static_cast<uint8_t>(p);
    if (p % 2) {
      f.insert(f.end(), {0x87, v, static_cast<uint8_t>(v + 1), static_cast<uint8_t>(v + 2), 255});
    } else {
      f.push_back(0x07);
      for (uint32_t k = 0; k < 8; ++k) f.insert(f.end(), {static_cast<uint8_t>(v + k), v, v, 128});
    }
  }
  f.resize(f.size() + 26, 0);
  return f;
}

void BM_DecodeRleTga1024(benchmark::State& state) {
  const std::vector<uint8_t> file = RleFile();
  ZelPtr<XMemoryStream> stream(
      ZelCreateMemoryStreamFromData(file.data(), static_cast<uint32_t>(file.size())));
  for (auto _ : state) {
    TgaImage* tga = ReadTgaImage(stream.Get(), "bench", false);
    benchmark::DoNotOptimize(tga);
    FreeTgaImage(tga);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixelBytes));
}
BENCHMARK(BM_DecodeRleTga1024)->Unit(benchmark::kMicrosecond);

// The reference of both picture paths: copying the 4 MiB of one 1024 x 1024 level.
void BM_Memcpy4MiB(benchmark::State& state) {
  std::vector<uint8_t> from(kPixelBytes, 1), to(kPixelBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPixelBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixelBytes));
}
BENCHMARK(BM_Memcpy4MiB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  return BenchMain::Run(argc, argv, {});
}
