// The picture control at rest and animating: one graphic update of 40 idle static graphics
// (sprite pictures of one sheet) beside a plain loop of as many virtual calls; and a frame
// animation stepping through 10 frames of one sprite set (ten graphic updates, each a new
// frame rectangle) beside as many plain frame-rectangle writes to a sprite-set instance; in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "FrontEndBenchMain.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "XrmTemplates.h"

namespace {

constexpr int kGraphics = 40;
constexpr int kFrames = 10;
// Ten frames of the "Gold" sheet (graphics 26 to 33, then the first two again).
const int32_t kGoldFrames[kFrames] = {26, 27, 28, 29, 30, 31, 32, 33, 26, 27};

void LoadResources() {
  ZelIUnknown* made = XNullDescriptor::StaticClass()->CreateInstance();
  ZelPtr<XNullDescriptor> null(made ? static_cast<XNullDescriptor*>(static_cast<IXBaseResourceDescriptor*>(made)) : nullptr);
  if (!null) std::abort();
  null->SetResourceId("NULL");
  ZelPtr<XSpriteSetDescriptor> gold = XrmTest::MakeSpriteSet("Gold", 128, 64);
  XBaseResourceDescriptor* all[] = {null.Get(), gold.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("StaticGraphicBench", all, 2) != ZEL_OK) std::abort();
}

struct Screen {
  ZelPtr<RootWindow> root;
  std::vector<ZelPtr<Q7_StaticGraphic>> graphics;
  ZelPtr<Q7_StaticGraphic> animated;
};

ZelPtr<Q7_StaticGraphic> MakeGraphic(RootWindow* root, const int32_t* ids, uint32_t count, float x, float y) {
  ScreenControlStruct_StaticGraphic desc;
  desc.name = "Graphic";
  desc.x = x;
  desc.y = y;
  desc.width = desc.height = 40;
  desc.introType = 0;
  desc.graphicIds = ids;
  desc.graphicCount = count;
  desc.parent = root;
  ZelPtr<Q7_StaticGraphic> g;
  if (!Q7_StaticGraphic::Create(g, desc)) std::abort();
  return g;
}

Screen& TheScreen() {
  static Screen* screen = [] {
    auto* s = new Screen;
    s->root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    s->root->Initialize();
    for (int i = 0; i < kGraphics; ++i)
      s->graphics.push_back(MakeGraphic(s->root.Get(), &kGoldFrames[i % 8], 1, static_cast<float>(i % 10) * 90 - 400,
                                        static_cast<float>(i / 10) * 60 - 150));
    s->animated = MakeGraphic(s->root.Get(), kGoldFrames, kFrames, 0, 200);
    // Past the first frame's loading and layout: the pictures at rest.
    for (uint32_t t = 20; t < 200; t += 20) {
      for (auto& g : s->graphics) g->GraphicUpdate(t);
      s->animated->GraphicUpdate(t);
    }
    if (!s->graphics[0]->GetInstance() || !s->animated->GetInstance()) std::abort();
    return s;
  }();
  return *screen;
}

void BM_IdleStaticGraphicsGraphicUpdate(benchmark::State& state) {
  Screen& s = TheScreen();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (auto& g : s.graphics) benchmark::DoNotOptimize(g->GraphicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations() * kGraphics);
}
BENCHMARK(BM_IdleStaticGraphicsGraphicUpdate);

void BM_PlainVirtualCallsForTheIdleGraphics(benchmark::State& state) {
  BenchReference::RunPlainVirtualCalls(state, kGraphics);
}
BENCHMARK(BM_PlainVirtualCallsForTheIdleGraphics);

// Fifty frames a second at one update each 20 ms: every update steps to the next frame.
void BM_FrameAnimationTenFrames(benchmark::State& state) {
  Screen& s = TheScreen();
  Q7_StaticGraphic& g = *s.animated;
  IXResourceInstance* instance = g.GetInstance();
  uint32_t now = 1000000;
  for (auto _ : state) {
    g.StartFrameAnimation(0, kFrames - 1, 50, true);
    for (int i = 0; i < kFrames; ++i) {
      now += 20;
      benchmark::DoNotOptimize(g.GraphicUpdate(now));
    }
  }
  if (g.GetInstance() != instance) state.SkipWithError("the animation made a new instance");
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FrameAnimationTenFrames);

void BM_PlainEditFrameCoordsTenWrites(benchmark::State& state) {
  Screen& s = TheScreen();
  auto* sprites = static_cast<XSpriteSetInstance*>(s.animated->GetInstance());
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      sprites->EditFrameCoords()[0] = XCoord2f{0.25f * static_cast<float>(i % 4), 0.5f};
      sprites->EditFrameSizes()[0] = XVector2f{0.25f, 0.5f};
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_PlainEditFrameCoordsTenWrites);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {16, 16, 64, 64}, &LoadResources); }
