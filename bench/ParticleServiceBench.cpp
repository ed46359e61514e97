// One particle service update of 40 basic emitters of 250 live particles each, with colour,
// frames and rotation, beside a memcpy of the particle arrays' bytes as the reference measured
// in the same run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstring>
#include <vector>

#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XParticleSet.h"
#include "XS/XSUnit.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XSPxUnit.h"
#include "Xrm/XrmUnit.h"
#include "XSAnim/XSAnimUnit.h"

namespace {

// Together with kParticles this fixes the items counted per update: 40 * 250 = 10000.
constexpr uint32_t kEmitters = 40;
constexpr uint32_t kParticles = 250;
constexpr uint32_t kStepMs = 16;

// The service is declared before the entities, so on destruction the entity pointers would go
// first, while the service still exists.
struct Scene {
  ParticleService service;
  std::vector<ZelPtr<XEmitterEntity>> entities;

  Scene() {
    // A fixed seed, set before the first emitter is made, starts every run from the same generator
    // state.
    SeedEmitterRandom(2024);
    // Two seconds of life at 250 a second: every emitter stays full at 250 particles, with
    // births into the slots of those that die.
    ZelPtr<XBasicEmitter> t(static_cast<XBasicEmitter*>(XBasicEmitter::StaticClass()->CreateInstance()));
    t->SetActive(true);
    t->SetMaxParticles(kParticles);
    // The rate and the life ask for 250 * 2 = 500 particles, so the maximum of 250 is what bounds
    // the load; lowering either far enough would leave emitters partly empty.
    t->SetRate(250.0f);
    t->SetLifeSpan(-1.0f);
    t->SetInitialEnergy(2.0f);
    t->SetInitialSpeed(20.0f);
    t->SetFinalSpeedFactor(0.5f);
    t->SetMaxSpreadAngle(45.0f);
    t->SetGravity(9.8f);
    t->SetInitialSize(2.0f);
    t->SetInitialAlpha(1.0f);
    t->SetFadeMode(kFadeModeFadeOut);
    t->SetFadeOutEnergy(1.0f);
    t->SetEmitterUsesWorldSpace(true);
    const XColor4f red{1.0f, 0.2f, 0.1f, 1.0f}, grey{0.4f, 0.4f, 0.4f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
    t->SetColourChange(kColourChangeTwoStage);
    t->SetInitialColour(&red);
    t->SetTargetColour(&grey);
    t->SetFinalColour(&black);
    // The bounds run downwards from the initial energy: 2 to 1 for the first stage, 1 to 0 for the
    // second. They meet at 1, so no part of the life lacks a colour change.
    t->SetFirstColourChangeStart(2.0f);
    t->SetFirstColourChangeEnd(1.0f);
    t->SetSecondColourChangeStart(1.0f);
    t->SetSecondColourChangeEnd(0.0f);
    t->SetNumFrames(4);
    t->SetAnimationFrameRate(8.0f);
    t->SetRotationDirection(kRotationDirectionAny);
    t->SetMinRotationRate(1.0f);
    t->SetMaxRotationRate(3.0f);
    for (uint32_t i = 0; i < kEmitters; ++i) {
      // One template serves all 40 emitters, so its settings must be complete before this loop.
      entities.emplace_back().Attach(service.CreateEmitter(t, 255));
      entities.back()->SetPosition(XVector3{static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
    }
    for (int i = 0; i < 120; ++i) service.AdvanceClock(kStepMs);  // past the first lives
  }

  // The bytes of every live emitter's particle arrays.
  size_t ArrayBytes() const {
    // Sizes come from the arrays' own counts, not from kParticles, so an array reporting no
    // elements adds nothing.
    size_t bytes = 0;
    for (const ZelPtr<XEmitterEntity>& e : entities) {
      const XParticleSet* s = e->GetEmitter()->GetParticleSet();
      bytes += s->m_PositionSize.GetCount() * sizeof(XCoord4f) + s->m_Alpha.GetCount() * sizeof(float) +
               s->m_Color.GetCount() * sizeof(XColor4f) + s->m_Frame.GetCount() * sizeof(float) +
               s->m_Rotation.GetCount() * sizeof(float);
    }
    return bytes;
  }
};

// The scene is built on the first call and shared by both benchmarks. They fetch it before their
// timed loops, which keeps the construction out of the figures.
Scene& GetScene() {
  static Scene* s_Scene = new Scene;  // lives for the run
  return *s_Scene;
}

// The scene is not reset between calls, so each run carries on from the state the last one left.
void BM_ParticleServiceUpdate40x250(benchmark::State& state) {
  Scene& scene = GetScene();
  for (auto _ : state) benchmark::DoNotOptimize(scene.service.AdvanceClock(kStepMs));
  state.counters["particles"] = static_cast<double>(scene.service.GetParticleCount());
  // This uses the nominal 10000 per iteration; the particles counter above shows the count the
  // service really reports at the end.
  state.SetItemsProcessed(state.iterations() * kEmitters * kParticles);
}
BENCHMARK(BM_ParticleServiceUpdate40x250);

void BM_MemcpyParticleArrays(benchmark::State& state) {
  const size_t bytes = GetScene().ArrayBytes();
  // Filling both buffers here touches their memory before timing starts.
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyParticleArrays);

}  // namespace

int main(int argc, char** argv) {
  // The units are all registered before any classes, and both before Run, since the scene creates
  // its emitter through StaticClass inside a benchmark.
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit, &RegisterXrmUnit,
                   &RegisterXSAnimUnit, &RegisterXSPxUnit, &RegisterXAppUnit, &RegisterXInputUnit,
                   &RegisterXBaseClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXSClasses,
                   &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSPxClasses, &RegisterXAppClasses,
                   &RegisterXInputClasses})
    fn();
  return BenchMain::Run(argc, argv, {});
}
