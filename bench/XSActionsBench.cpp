// The two hot actions over scene graphs, each beside a reference of the same size measured in
// the same run: a cull/sort frame of 5,000 shapes under 1,000 transforms in 91 scene roots
// (with the sorted display list) beside std::sort of 5,000 records of a shape entry's size and
// 5,000 plain 4x4 matrix products; and a bound pass over 100 coordinate sets of 1,000 points
// beside a plain min/max loop over the same points.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>
#include <random>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XBinSelector.h"
#include "XS/XBoundAction.h"
#include "XS/XCamera.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCullSortAction.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"

namespace {

constexpr uint32_t kScenes = 91;
constexpr uint32_t kTransforms = 1000;
constexpr uint32_t kShapesPerTransform = 5;
// 1,000 * 5 = 5,000, the item count of both the frame and its reference.
constexpr uint32_t kShapes = kTransforms * kShapesPerTransform;
constexpr uint32_t kSets = 100;
constexpr uint32_t kPoints = 1000;

template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
// For classes made by class id. The returned pointer is first taken as T's ZelPrimary interface
// and then cast down to T, so T must declare ZelPrimary as the base that pointer stands for.
template <class T>
ZelPtr<T> MakeById() {
  ZelIUnknown* object = ZelCreateInstance(*T::StaticClass()->GetClassId());
  return ZelPtr<T>(static_cast<T*>(static_cast<typename T::ZelPrimary*>(object)));
}
void Append(XInteriorNode* parent, XContainer* child) {
  ZelAppendMFCtr(parent, XSFieldOffset(parent, &parent->m_Children), child);
}

struct Frame {
  std::vector<ZelPtr<XBinSelector>> scenes;
  ZelPtr<XCamera> camera;
  ZelPtr<XCullSortAction> cull;
};

// Transforms spread over the scenes round robin; every other shape translucent; bounds at
// varied depths so that the depth-sorted bins have work to do.
Frame MakeFrame() {
  Frame f;
  // A fixed seed gives the same scene in each run. The reference uses the same seed and range and
  // also draws one depth per shape, so both sort the same series of depths.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> depth(-500.0f, -1.0f);
  for (uint32_t s = 0; s < kScenes; ++s) {
    ZelPtr<XBinSelector> scene = Make<XBinSelector>();
    // Scene s owns bins 2s and 2s + 1, the even one opaque and the odd one transparent. Scene 90
    // gets 180 and 181, which still fit in the uint8_t.
    scene->SetOpaqueBin(static_cast<uint8_t>(2 * s));
    scene->SetTransparentBin(static_cast<uint8_t>(2 * s + 1));
    f.scenes.push_back(scene);
  }
  for (uint32_t t = 0; t < kTransforms; ++t) {
    ZelPtr<XTransform> move = Make<XTransform>();
    // Moves sideways and up only, so the depths drawn below are not changed by the transform.
    const XVector3 at = {static_cast<float>(t % 17), static_cast<float>(t % 13), 0.0f};
    move->SetTranslate(&at);
    ZelPtr<XGroup> group = Make<XGroup>();
    group->SetCore(move);
    for (uint32_t k = 0; k < kShapesPerTransform; ++k) {
      ZelPtr<XShape> shape = Make<XShape>();
      // True for k = 1 and 3, so two of a transform's five shapes are translucent, 2,000 in all.
      if (k % 2) shape->SetFlags(1 << 1);
      // The shapes have no geometry, so the sphere (centre and radius 1) is given by hand for the
      // cull and the depth sort to work with.
      const XBoundSphere bounds = {0.0f, 0.0f, depth(random), 1.0f};
      shape->SetBounds(&bounds);
      Append(group, shape);
    }
    // 1,000 transforms over 91 scenes: scenes 0 to 89 get 11 each and scene 90 gets the remaining
    // 10.
    Append(f.scenes[t % kScenes], group);
  }
  f.camera = MakeById<XCamera>();
  const XCameraFrustum frustum = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f, false};
  f.camera->SetFrustum(&frustum);
  f.cull = MakeById<XCullSortAction>();
  // Makes 183 bins. The scenes use 0 to 181, and the loop below sets the sort mode of just those.
  f.cull->SetBinCount(2 * kScenes + 1);
  // Odd bins hold translucent shapes, which must be blended from the farthest to the nearest.
  // Opaque shapes go nearest first, so that the depth test can reject what they hide.
  for (uint32_t b = 0; b < 2 * kScenes; ++b)
    f.cull->SetBinSortMode(b, b % 2 ? XCullSortAction::kSortBackToFront : XCullSortAction::kSortFrontToBack);
  f.cull->SetCamera(f.camera);
  return f;
}

void BM_CullSortFrame(benchmark::State& state) {
  Frame f = MakeFrame();
  for (auto _ : state) {
    // Drops the last frame's entries; without it each iteration would add another 5,000 shapes to
    // the same action.
    f.cull->Reset();
    for (auto& scene : f.scenes) f.cull->Apply(scene, nullptr, nullptr);
    benchmark::DoNotOptimize(f.cull->GetResult());
  }
  // Counts the shapes handed to the action, whether or not they pass the cull.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapes));
}
BENCHMARK(BM_CullSortFrame)->Unit(benchmark::kMicrosecond);

// The reference: what a frame must at least do, sorting its shape records and making its
// matrices, without the graph walk.
void BM_CullSortReference(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> depth(-500.0f, -1.0f);
  // Uses the action's own record type, so the sort moves as many bytes per element as the real
  // one.
  std::vector<XCullSortAction::ShapeEntry> source(kShapes);
  for (uint32_t i = 0; i < kShapes; ++i) source[i] = {nullptr, 0, depth(random), 0, 0, i};
  std::vector<XCullSortAction::ShapeEntry> records;
  std::vector<XMatrix4> products(kShapes);
  XMatrix4 view = XMatrix4::Identity;
  view.m43 = -10.0f;
  XMatrix43 local = XMatrix43::Identity;
  for (auto _ : state) {
    // Each iteration sorts a new copy of the unsorted records; sorting the same vector again would
    // measure sorted input. The copy is part of the time, but after the first pass it reuses the
    // vector's memory.
    records = source;
    // Greater depth first, so -1 comes before -500. Equal depths fall back on the order number,
    // which is unique, so the result is the same in each run.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
    for (uint32_t i = 0; i < kShapes; ++i) {
      // A different matrix for each product keeps the compiler from working it out once and
      // reusing it.
      local.m41 = static_cast<float>(i);
      products[i].MultiplyAffine(local, view);
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::DoNotOptimize(products.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapes));
}
BENCHMARK(BM_CullSortReference)->Unit(benchmark::kMicrosecond);

// Keeps the coordinate sets in a list of their own, so the plain loop can read the points without
// walking the graph under root.
struct Bounded {
  ZelPtr<XGroup> root;
  std::vector<ZelPtr<XCoord3fSet>> sets;
  ZelPtr<XBoundAction> bound;
};

Bounded MakeBounded() {
  Bounded b;
  // The fixed seed gives the bound pass and the plain loop the same 100,000 points.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  b.root = Make<XGroup>();
  for (uint32_t s = 0; s < kSets; ++s) {
    ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    XCoord3f* points = coords->m_Coord.Edit(kPoints);
    // Values in braces are evaluated from left to right, so x, y and z take the random numbers in
    // a settled order.
    for (uint32_t i = 0; i < kPoints; ++i) points[i] = {coordinate(random), coordinate(random), coordinate(random)};
    ZelPtr<XTriangleSet> set = Make<XTriangleSet>();
    set->SetCoordSet(coords);
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetGeometry(set);
    Append(b.root, shape);
    b.sets.push_back(coords);
  }
  b.bound = MakeById<XBoundAction>();
  return b;
}

void BM_BoundPass(benchmark::State& state) {
  Bounded b = MakeBounded();
  for (auto _ : state) {
    b.bound->Apply(b.root, nullptr, nullptr);
    // Reads the result from the root, whose bound takes in the shapes below it.
    benchmark::DoNotOptimize(b.root->GetBounds()->Radius);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSets * kPoints));
}
BENCHMARK(BM_BoundPass)->Unit(benchmark::kMicrosecond);

void BM_MinMaxLoop(benchmark::State& state) {
  Bounded b = MakeBounded();
  for (auto _ : state) {
    // Start values far outside the -100 to 100 of the coordinates, so the first point replaces
    // both.
    float lo = 3.4e38f, hi = -3.4e38f;
    for (const auto& set : b.sets) {
      const XCoord3f* p = set->m_Coord.GetData();
      for (uint32_t i = 0; i < kPoints; ++i) {
        // One pair serves the three axes, so the result is a range of numbers and not a box. What
        // matters is that the loop reads and compares all 300,000 coordinates.
        lo = std::min({lo, p[i].x, p[i].y, p[i].z});
        hi = std::max({hi, p[i].x, p[i].y, p[i].z});
      }
    }
    benchmark::DoNotOptimize(lo);
    benchmark::DoNotOptimize(hi);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSets * kPoints));
}
BENCHMARK(BM_MinMaxLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  // Goes from the base units up, each unit before its classes, and finishes before Run starts the
  // benchmarks.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  return BenchMain::Run(argc, argv, {});
}
