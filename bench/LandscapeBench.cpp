// The land's hot paths on a full 2560 x 1280 land cut by explosions: coding and decoding the
// 409,600-byte mask, a radius-50 explosion and 10,000 line traces across the land, each beside
// memcpy of the mask as the reference measured in the same run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Landscape/XLandscapeUnit.h"
#include "Landscape/compression.h"
#include "Landscape/iPhoneLandscape.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XRandom.h"
#include "XBase/ZelClass.h"
#include "XCtr/XCtrUnit.h"

namespace {

constexpr uint32_t kEarth = 0xFF406080u;

// Hills with caves: long runs and ragged edges, like a played land.
iPhoneLandscape& Land() {
  static std::unique_ptr<iPhoneLandscape> land;
  if (!land) {
    land = std::make_unique<iPhoneLandscape>();
    land->SetScale(BaseLandscape::kMatchScale);
    land->Create(2560, 1280, true);
    land->ClearImage();
    for (int32_t x = 0; x < 2560; ++x) {
      const int32_t top = 500 + static_cast<int32_t>(200.0 * std::sin(x * 0.005) + 60.0 * std::sin(x * 0.031));
      land->FillRect(x, top, 1, 1280 - top, kEarth);
    }
    land->RebuildMask(false);
    XRandom random(12345);
    for (int i = 0; i < 150; ++i) {
      land->Explode(random.RandFloat() * land->GetWorldWidth(), random.RandFloat() * land->GetWorldHeight(),
                    2.0f + random.RandFloat() * 10.0f, false);
    }
    land->RebuildMask(false);
  }
  return *land;
}

const uint8_t* MaskBytes() { return reinterpret_cast<const uint8_t*>(Land().GetMask()); }

void BM_MemcpyMask(benchmark::State& state) {
  const uint32_t size = Land().GetMaskSize();
  std::vector<uint8_t> out(size);
  for (auto _ : state) {
    std::memcpy(out.data(), MaskBytes(), size);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_MemcpyMask);

void BM_EncodeMask(benchmark::State& state) {
  const uint32_t size = Land().GetMaskSize();
  std::vector<uint8_t> out(size);
  uint32_t written = 0;
  for (auto _ : state) {
    written = compression::Encode(MaskBytes(), size, out.data(), size);
    benchmark::DoNotOptimize(written);
  }
  state.counters["stream_bytes"] = written;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_EncodeMask);

void BM_DecodeMask(benchmark::State& state) {
  const uint32_t size = Land().GetMaskSize();
  std::vector<uint8_t> stream(size), out(size);
  stream.resize(compression::Encode(MaskBytes(), size, stream.data(), size));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compression::Decode(stream.data(), static_cast<uint32_t>(stream.size()), out.data(), size));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_DecodeMask);

// The same spot every time: the work per explosion (spans, square, scorch square) does not
// depend on what is left there.
void BM_ExplodeRadius50(benchmark::State& state) {
  iPhoneLandscape& land = Land();
  const float radius = 50.0f * land.GetWorldPerPixelX();
  for (auto _ : state) {
    land.Explode(land.GetWorldWidth() * 0.5f, land.GetWorldHeight() * 0.45f, radius, true);
  }
}
BENCHMARK(BM_ExplodeRadius50);

void BM_TraceLine10000(benchmark::State& state) {
  iPhoneLandscape& land = Land();
  XRandom random(77);
  std::vector<XVector2f> from(10000), to(10000);
  for (size_t i = 0; i < from.size(); ++i) {
    from[i] = {random.RandFloat() * land.GetWorldWidth(), land.GetWorldHeight() * (0.6f + 0.4f * random.RandFloat())};
    to[i] = {random.RandFloat() * land.GetWorldWidth(), land.GetWorldHeight() * 0.4f * random.RandFloat()};
  }
  for (auto _ : state) {
    uint32_t hits = 0;
    for (size_t i = 0; i < from.size(); ++i) {
      XVector2f end = to[i];
      hits += land.TraceLine(from[i], end) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_TraceLine10000);

}  // namespace

int main(int argc, char** argv) {
  // The land's image node is a container, created through its class.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXLandscapeUnit();
  RegisterXLandscapeClasses();
  return BenchMain::Run(argc, argv, {});
}
