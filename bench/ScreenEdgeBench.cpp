// The layout edges' update pass with 300 and 800 live edges (clean, dirtied by one animated
// multiplier, after a display resize moves the four borders) beside a plain loop computing as
// many relative-edge positions over arrays; and 221 look-ups by name among 253 live edges
// beside as many std::string comparisons over a vector of the same names.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/ZelPtr.h"
#include "XInput/DisplayMetrics.h"

namespace {

using Edges = ScreenEdgeManager;

// The game's manager with its standard edges and live - 32 screen edges on top, each a
// relative edge on an earlier one measured between two others, as screens define theirs.
class EdgeWorld {
 public:
  explicit EdgeWorld(uint32_t live) {
    SetDisplayWidth(480);
    SetDisplayHeight(320);
    ClearDisplaySizeChanged();
    m_Manager = ZelPtr<ZelIUnknown>(ScreenEdgeManageriPhone::StaticClass()->CreateInstance());
    Edges::InitEdgeTable(800);
    for (uint32_t i = 32; i < live; ++i) {
      m_Handles.push_back(std::make_unique<EdgeRelativeOffset>());
      const int32_t base = static_cast<int32_t>((i * 7 + 3) % i), from = static_cast<int32_t>((i * 3 + 1) % i);
      const int32_t to = static_cast<int32_t>((i * 5 + 2) % i);
      const uint32_t axis = Edges::GetEdgeAxis(base);
      const bool sameAxis = Edges::GetEdgeAxis(from) == Edges::GetEdgeAxis(to);
      m_Handles.back()->CreateBetween(("Edge" + std::to_string(i)).c_str(), EdgeId(base), EdgeId(from),
                                      EdgeId(sameAxis ? to : from), 0.01f * static_cast<float>(i % 50), 1.0f,
                                      axis, false);
    }
    Edges::UpdateEdges(true);
    Edges::UpdateEdges(false);
  }
  ~EdgeWorld() {
    m_Handles.clear();
    m_Manager.Reset();
  }

 private:
  ZelPtr<ZelIUnknown> m_Manager;
  std::vector<std::unique_ptr<EdgeRelativeOffset>> m_Handles;
};

void BM_EdgePassClean(benchmark::State& state) {
  EdgeWorld world(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state) Edges::UpdateEdges(false);
  state.counters["live"] = static_cast<double>(Edges::GetLiveEdgeCount());
}

void BM_EdgePassAnimated(benchmark::State& state) {
  EdgeWorld world(static_cast<uint32_t>(state.range(0)));
  const int32_t animated = Edges::FindEdge("CENTER_Y");
  float m = 1.0f;
  for (auto _ : state) {
    m = m > 1.5f ? 1.0f : m + 0.01f;
    Edges::SetEdgeMultiplier(animated, m);
    Edges::UpdateEdges(false);
  }
}

// What a resize does: the four borders take new values and everything is recomputed.
void BM_EdgePassResized(benchmark::State& state) {
  EdgeWorld world(static_cast<uint32_t>(state.range(0)));
  const int32_t borders[4] = {Edges::FindEdge("TOP"), Edges::FindEdge("BOTTOM"), Edges::FindEdge("LEFT"),
                              Edges::FindEdge("RIGHT")};
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    const float hh = wide ? 383.0f : 159.0f, hw = wide ? 511.0f : 239.0f;
    Edges::SetEdgeValue(borders[0], hh);
    Edges::SetEdgeValue(borders[1], -hh);
    Edges::SetEdgeValue(borders[2], -hw);
    Edges::SetEdgeValue(borders[3], hw);
    Edges::UpdateEdges(false);
  }
}

// The reference: as many relative positions computed in index order over plain arrays.
void BM_PlainRelativePositions(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> position(n, 0.0f), value(n), multiplier(n, 1.0f);
  std::vector<size_t> base(n), from(n), to(n);
  for (size_t i = 0; i < n; ++i) {
    position[i] = static_cast<float>(i);
    value[i] = 0.01f * static_cast<float>(i % 50);
    base[i] = i ? (i * 7 + 3) % i : 0;
    from[i] = i ? (i * 3 + 1) % i : 0;
    to[i] = i ? (i * 5 + 2) % i : 0;
  }
  for (auto _ : state) {
    for (size_t i = 4; i < n; ++i)
      position[i] = position[base[i]] + std::fabs(position[to[i]] - position[from[i]]) * value[i] * multiplier[i];
    benchmark::DoNotOptimize(position.data());
    benchmark::ClobberMemory();
  }
}

// 221 names of the 253 live edges, looked up in turn.
std::vector<std::string> LookedUp() {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < 221; ++i) names.push_back(Edges::GetEdgeName(static_cast<int32_t>((i * 37) % 253)));
  return names;
}

void BM_FindEdge(benchmark::State& state) {
  EdgeWorld world(253);
  const std::vector<std::string> names = LookedUp();
  for (auto _ : state)
    for (const std::string& name : names) benchmark::DoNotOptimize(Edges::FindEdge(name.c_str()));
}

void BM_StringVectorFind(benchmark::State& state) {
  EdgeWorld world(253);
  std::vector<std::string> all;
  for (int32_t id = 0; id < 253; ++id) all.emplace_back(Edges::GetEdgeName(id));
  const std::vector<std::string> names = LookedUp();
  for (auto _ : state)
    for (const std::string& name : names) {
      size_t i = 0;
      while (i < all.size() && all[i] != name) ++i;
      benchmark::DoNotOptimize(i);
    }
}

}  // namespace

BENCHMARK(BM_EdgePassClean)->Arg(300)->Arg(800);
BENCHMARK(BM_EdgePassAnimated)->Arg(300)->Arg(800);
BENCHMARK(BM_EdgePassResized)->Arg(300)->Arg(800);
BENCHMARK(BM_PlainRelativePositions)->Arg(300)->Arg(800);
BENCHMARK(BM_FindEdge);
BENCHMARK(BM_StringVectorFind);

BENCHMARK_MAIN();
