// A whole generation of the procedural land, one of each mask type at a fixed seed (an island,
// two islands, a cavern, two bands), on the full 2560 x 1280 land: its total time and the
// longest single tick of it, beside memcpy of the land's 13,107,200 tile bytes as the
// reference measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "Landscape/RandomLandscape.h"
#include "Landscape/XLandscapeUnit.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {

constexpr size_t kTileBytes = size_t{2560} * 1280 * 4;

iPhoneLandscape* g_Land = nullptr;
BaseLandscape* BenchLand() { return g_Land; }
bool InGame() { return true; }

void BM_MemcpyTiles(benchmark::State& state) {
  std::vector<uint8_t> from(kTileBytes, 0x5A), to(kTileBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kTileBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTileBytes));
}
BENCHMARK(BM_MemcpyTiles)->Unit(benchmark::kMillisecond);

// Seed bits 0-2 choose the mask type: 0 one island, 1 two islands, 2 a cavern, 4 two bands.
void BM_Generate(benchmark::State& state) {
  CommonGameData common;
  common.CreateGameData();
  LandRefData* ref = common.GetGameData()->GetLandRef();
  ref->SetNumLandscapeObjects(8);
  ref->SetLandscapeSeed(static_cast<uint32_t>(state.range(0)));
  iPhoneLandscape land;
  land.SetScale(BaseLandscape::kMatchScale);
  g_Land = &land;
  RandomLandscape::SetHooks({&BenchLand, &InGame, nullptr, nullptr, nullptr});
  RandomLandscape generator;
  generator.Initialize();
  double longest = 0.0, ticks = 0.0;
  for (auto _ : state) {
    generator.StartGeneration(ref, true);
    while (generator.GetState() != RandomLandscape::kFinished) {
      const auto start = std::chrono::steady_clock::now();
      generator.LogicUpdate(0);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
      ++ticks;
    }
  }
  state.counters["longest_tick_ms"] = longest;
  state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
  state.SetLabel(generator.GetMaskType() == 1   ? "one island"
                 : generator.GetMaskType() == 2 ? "two islands"
                 : generator.GetMaskType() == 3 ? "cavern"
                                                : "two bands");
  RandomLandscape::SetHooks({});
  g_Land = nullptr;
}
BENCHMARK(BM_Generate)->Arg(0x00010000)->Arg(0x00020001)->Arg(0x00030002)->Arg(0x00040004)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The land's image node is a scene-graph shape created through its class; the generator
  // reads the game set-up's data.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXLandscapeUnit();
  RegisterXLandscapeClasses();
  RegisterVunksVUDUnit();
  RegisterDataClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  ZelSetLogLevel(0);  // the generator's state lines would drown the figures
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
