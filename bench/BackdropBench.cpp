// The front end's backdrop: one graphic update with the garden, the country's flag on its
// flagpole and the promo logo at rest (the logo and the garden placed, the slide stepped, the
// country looked at) beside a plain loop of as many position sets on resource instances, in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "FrontEndBenchMain.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XResourceInstance.h"

namespace {

// The position sets of one backdrop update: the promo logo's and the garden's.
constexpr int kPositionSets = 2;

void LoadResources() {
  ZelPtr<XMeshDescriptor> garden = XrmTest::MakeDescriptor<XMeshDescriptor>("GardenBackground");
  XrmTest::SetMeshContent(garden.Get(), {{XString("Intro"), 0.02f}, {XString("Idle"), 4.0f}},
                          {{XString(FrontendBackground::kFlagpoleNode), {3, 10, 0}}}, false);
  ZelPtr<XMeshDescriptor> fade = XrmTest::MakeDescriptor<XMeshDescriptor>("MenuToBlack");
  XrmTest::SetMeshContent(fade.Get(), {{XString("Darken"), 1.0f}});
  ZelPtr<XMeshDescriptor> promo = XrmTest::MakeDescriptor<XMeshDescriptor>("PromoLogo");
  XrmTest::SetMeshContent(promo.Get(), {{XString("Spin"), 1.0f}});
  ZelPtr<XMeshDescriptor> flag = XrmTest::MakeDescriptor<XMeshDescriptor>("FlagGerman");
  XrmTest::SetMeshContent(flag.Get(), {{XString("Go"), 1.0f}});
  ZelPtr<XNullDescriptor> star = XrmTest::MakeDescriptor<XNullDescriptor>("Star");
  XBaseResourceDescriptor* const made[] = {garden.Get(), fade.Get(), promo.Get(), flag.Get(), star.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("BackdropBench", made, 5) != ZEL_OK) std::abort();
}

FrontendBackground& TheBackdrop() {
  static FrontendBackground* backdrop = [] {
    static CommonGameData data;
    data.SetPlayerCountry(3);
    ZelIUnknown* made = FrontendBackground::StaticClass()->CreateInstance();
    auto* b = made ? static_cast<FrontendBackground*>(static_cast<IXSerializable*>(made)) : nullptr;
    if (!b) std::abort();
    b->AddRef();
    b->Initialize();
    b->ShowPromoLogo();
    // Past the intro, the flag made and the logo at its rest.
    for (uint32_t t = 20; t < 2000; t += 20) b->GraphicUpdate(t);
    if (!b->GetGarden() || !b->GetFlag() || !b->GetPromoLogo() || b->GetFlag()->GetParent() != b->GetGarden())
      std::abort();
    return b;
  }();
  return *backdrop;
}

void BM_BackdropGraphicUpdate(benchmark::State& state) {
  FrontendBackground& b = TheBackdrop();
  uint32_t now = 1000000;
  for (auto _ : state) {
    now += 20;
    benchmark::DoNotOptimize(b.GraphicUpdate(now));
  }
  if (!b.GetPromoLogo() || !b.GetFlag()) state.SkipWithError("the backdrop lost its logo or flag");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackdropGraphicUpdate);

void BM_PlainPositionSetsForOneUpdate(benchmark::State& state) {
  FrontendBackground& b = TheBackdrop();
  IXResourceInstance* instances[kPositionSets] = {b.GetPromoLogo(), b.GetGarden()};
  const XVector3 at[kPositionSets] = {*instances[0]->GetPosition(), *instances[1]->GetPosition()};
  for (auto _ : state) {
    for (int i = 0; i < kPositionSets; ++i) benchmark::DoNotOptimize(instances[i]->SetPosition(at[i], false));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainPositionSetsForOneUpdate);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {16, 16, 64}, &LoadResources); }
