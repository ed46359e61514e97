// Writing sprites every frame as the HUD and the effects do: 2,000 sprites in 100 sprite-set
// instances whose positions and colours are written through EditPositions and EditColors,
// beside memcpy of the same bytes, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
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
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XrmUnit.h"
#include "ResourceBenchMain.h"
#include "XrmTemplates.h"

namespace {

// The two benchmarks write identical source values in identical 20-sprite blocks, so their item
// and byte rates can be compared directly. The sprite-set instances are built once, on first use,
// and shared from then on; the callback that main hands to the runner gives them back.
constexpr uint32_t kInstances = 100;
constexpr uint32_t kSpritesEach = 20;
constexpr uint32_t kSprites = kInstances * kSpritesEach;

// The frame's new values, as a game entity holds them.
struct Frame {
  std::vector<XCoord3f> positions;
  std::vector<XColor4ub> colours;
  Frame() : positions(kSprites), colours(kSprites) {
    // Both vectors already have their full length here, so plain indexing is in range. The red
    // byte wraps at 256: sprite 300 gets 44.
    for (uint32_t i = 0; i < kSprites; ++i) {
      positions[i] = XCoord3f{static_cast<float>(i), static_cast<float>(i % 7), 0.0f};
      colours[i] = XColor4ub{static_cast<uint8_t>(i), 255, 128, 255};
    }
  }
};

// The static's initialiser runs on the first call only, and later calls return the same vector. A
// failed load or creation aborts, so callers can rely on 100 entries.
std::vector<XSpriteSetInstance*>& Instances() {
  static std::vector<XSpriteSetInstance*>* live = [] {
    auto* made = new std::vector<XSpriteSetInstance*>;
    ZelPtr<XSpriteSetDescriptor> d = XrmTest::MakeSpriteSet("BenchSprites", 64, 64);
    XBaseResourceDescriptor* all[] = {d.Get()};
    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    // The descriptors must be loaded before the loop below can create instances from them by name.
    if (grm->LoadBundleDescriptors("BenchSprites", all, 1) != ZEL_OK) std::abort();
    for (uint32_t i = 0; i < kInstances; ++i) {
      IXResourceInstance* instance = nullptr;
      if (grm->CreateInstance("BenchSprites", &instance, 20, 0) != ZEL_OK) std::abort();
      auto* sprites = static_cast<XSpriteSetInstance*>(instance);
      // The benchmark writes indices 0 to 19 of every set, so the sprite count is set before an
      // instance is handed out.
      sprites->SetNumSprites(kSpritesEach);
      made->push_back(sprites);
    }
    return made;
  }();
  return *live;
}

void BM_SpriteSetEditPositionsAndColours(benchmark::State& state) {
  // Fetched ahead of the timed loop, so building the instances is not measured.
  std::vector<XSpriteSetInstance*>& sets = Instances();
  const Frame frame;
  for (auto _ : state) {
    const XCoord3f* p = frame.positions.data();
    const XColor4ub* c = frame.colours.data();
    for (XSpriteSetInstance* set : sets) {
      // Both pointers are fetched again for each set in every iteration, so the cost of the Edit
      // calls is part of the figure.
      XCoord3f* positions = set->EditPositions();
      XColor4ub* colours = set->EditColors();
      for (uint32_t k = 0; k < kSpritesEach; ++k) {
        positions[k] = p[k];
        colours[k] = c[k];
      }
      // Steps to the next set's block: set 3 reads source elements 60 to 79.
      p += kSpritesEach;
      c += kSpritesEach;
    }
    // Makes the compiler treat the writes as observed, so it cannot drop them.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSprites));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSprites * (sizeof(XCoord3f) + sizeof(XColor4ub))));
}
BENCHMARK(BM_SpriteSetEditPositionsAndColours);

// The reference: the same bytes copied into 100 pairs of plain arrays.
void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
  const Frame frame;
  std::vector<XCoord3f> positions(kSprites);
  std::vector<XColor4ub> colours(kSprites);
  for (auto _ : state) {
    for (uint32_t i = 0; i < kInstances; ++i) {
      // One copy per set and array, not one large copy, keeps the block size equal to the
      // sprite-set loop's.
      std::memcpy(&positions[i * kSpritesEach], &frame.positions[i * kSpritesEach], kSpritesEach * sizeof(XCoord3f));
      std::memcpy(&colours[i * kSpritesEach], &frame.colours[i * kSpritesEach], kSpritesEach * sizeof(XColor4ub));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSprites));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSprites * (sizeof(XCoord3f) + sizeof(XColor4ub))));
}
BENCHMARK(BM_MemcpyOfTheSameBytes);

}  // namespace

int main(int argc, char** argv) {
  return RunResourceBenchmarks(argc, argv, kResourceTypeSpriteSet, kInstances, [] {
    // The vector keeps its pointers after this, so it must be the last use of the instances.
    for (XSpriteSetInstance* set : Instances()) set->Release();
  });
}
