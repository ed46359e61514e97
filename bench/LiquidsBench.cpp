// One graphic update of the cosmetic liquid and backdrop motion: a lava surface (both strips
// rewritten), eight background emitters of 256 live particles each and 256 bubbles, beside a
// memcpy of the vertex and sprite bytes they write, measured in the same run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchResources.h"
#include "Landscape/ThemeMan.h"
#include "Landscape/XLandscapeUnit.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BubbleMan.h"
#include "VunksVUD/World/MiniEmitter.h"
#include "VunksVUD/World/PCLava.h"
#include "VunksVUD/World/WaterMan.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"
#include "XrmTemplates.h"

namespace {

constexpr uint32_t kEmitters = 8;
// Bytes written an update: the lava's vertices (position and texture coordinates) and, per
// sprite, position, size, rotation, colour and enable (bubbles: position, size, enable).
constexpr size_t kLavaBytes = (BaseLava::kBodyVertices + BaseLava::kSurfaceVertices) * (12 + 8);
constexpr size_t kEmitterBytes = kEmitters * MiniEmitter::kMaxParticles * (12 + 8 + 4 + 4 + 1);
constexpr size_t kBubbleBytes = BubbleMan::kMaxBubbles * (12 + 8 + 1);
constexpr size_t kBytes = kLavaBytes + kEmitterBytes + kBubbleBytes;

template <class T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelCreateInstance(clsid))));
}

struct Liquids {
  Liquids() {
    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    SizeBenchPools(grm);
    ZelPtr<XSpriteSetDescriptor> bubble = XrmTest::MakeSpriteSet("Bench_Bubble", 8, 8);
    ZelPtr<XSpriteSetDescriptor> spark = XrmTest::MakeSpriteSet("Spark", 8, 8);
    XBaseResourceDescriptor* both[] = {bubble.Get(), spark.Get()};
    grm->LoadBundleDescriptors("Liquids", both, 2);
    ThemeMan::LeadingFields theme;
    std::snprintf(theme.name, sizeof theme.name, "Bench");
    themes.AddTheme(theme, nullptr, 0, nullptr, 0, nullptr, 0, "", 0);
    game = Make<GameData>(CLSID_GameData);
    game->SetThemeName(XString("Bench"));
    common.SetGameData(game.Get());
    water = Make<WaterMan>(CLSID_WaterMan);
    water->SetWaterLevel(1.0e9f);  // the bubbles never reach it
    lava = Make<PCLava>(CLSID_PCLava);
    lava->Initialize();
    bubbles = Make<BubbleMan>(CLSID_BubbleMan);
    bubbles->Initialize();
    for (uint32_t i = 0; i < BubbleMan::kMaxBubbles; ++i) bubbles->AddBubble(static_cast<float>(i), 0.0f);
    for (MiniEmitter& e : emitters) {
      e.resourceName = XString("Spark");
      e.emitPeriod = 0.0001f;  // full at once; still particles that never die
      e.Start();
      e.previousTime = 0.0f;
      e.Update(100);
    }
    from.resize(kBytes, 1);
    to.resize(kBytes);
  }
  void Update(uint32_t now) {
    lava->GraphicUpdate(now);
    (void)lava->GetBody();  // what a drawn frame reads: the update's strips are shaped
    for (MiniEmitter& e : emitters) e.Update(now);
    bubbles->GraphicUpdate(now);
  }

  ThemeMan themes;
  CommonGameData common;
  ZelPtr<GameData> game;
  ZelPtr<WaterMan> water;
  ZelPtr<PCLava> lava;
  ZelPtr<BubbleMan> bubbles;
  MiniEmitter emitters[kEmitters];
  std::vector<uint8_t> from, to;
};

Liquids& GetLiquids() {
  static Liquids* liquids = new Liquids();  // lives to the end of the program
  return *liquids;
}

void BM_LavaEmittersAndBubbles(benchmark::State& state) {
  Liquids& l = GetLiquids();
  uint32_t now = 200;
  for (auto _ : state) {
    l.Update(now);
    now += 16;
  }
  if (l.emitters[0].GetCount() != MiniEmitter::kMaxParticles) state.SkipWithError("the emitters are not full");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_LavaEmittersAndBubbles);

// The reference: copying the bytes the update writes.
void BM_MemcpyOfTheWrittenBytes(benchmark::State& state) {
  Liquids& l = GetLiquids();
  for (auto _ : state) {
    std::memcpy(l.to.data(), l.from.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_MemcpyOfTheWrittenBytes);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit, &RegisterXrmUnit,
                   &RegisterXSAnimUnit, &RegisterXSPxUnit, &RegisterXSoundUnit, &RegisterXXmlUnit, &RegisterXAppUnit,
                   &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                   &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXSClasses, &RegisterXrmClasses,
                   &RegisterXSAnimClasses, &RegisterXSPxClasses, &RegisterXSoundClasses, &RegisterXXmlClasses,
                   &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXLandscapeClasses, &RegisterFrameworkClasses,
                   &RegisterDataClasses, &RegisterWorldClasses})
    fn();
  return BenchMain::Run(argc, argv, {});
}
