// One particle-service update of 40 basic emitters of 250 live particles each, with colour,
// frames and rotation, beside memcpy of the bytes of their particle arrays.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XParticleSet.h"
#include "XS/XSUnit.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XSPxUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

constexpr uint32_t kEmitters = 40;
constexpr uint32_t kParticles = 250;

struct Particles {
  Particles() {
    ZelSetLogLevel(0);
    for (auto* fn : {&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses, &RegisterXSUnit,
                     &RegisterXSClasses, &RegisterXrmUnit, &RegisterXrmClasses, &RegisterXAppUnit, &RegisterXAppClasses,
                     &RegisterXSPxUnit, &RegisterXSPxClasses})
      fn();
    ZelInitialize(0);
    ZelInitializeAllClasses();
    ZelIUnknown* made = XBasicEmitter::StaticClass()->CreateInstance();
    ZelPtr<XBasicEmitter> templ(static_cast<XBasicEmitter*>(static_cast<IXSerializable*>(made)));
    // Every particle lives for the whole run: the arrays stay full.
    templ->SetActive(true);
    templ->SetMaxParticles(kParticles);
    templ->SetLifeSpan(-1.0f);
    templ->SetRate(100000.0f);
    templ->SetInitialEnergy(1.0e6f);
    templ->SetInitialSize(1.0f);
    templ->SetInitialAlpha(1.0f);
    templ->SetMaxSpreadAngle(360.0f);
    templ->SetInitialSpeed(20.0f);
    templ->SetFinalSpeedFactor(0.5f);
    templ->SetEmitterUsesWorldSpace(true);
    templ->SetFadeMode(kFadeModeFadeOut);
    templ->SetFadeOutEnergy(1.0f);
    templ->SetColourChange(kColourChangeSingleStage);
    const XColor4f from = {1.0f, 1.0f, 0.5f, 1.0f}, to = {1.0f, 0.2f, 0.1f, 1.0f};
    templ->SetInitialColour(&from);
    templ->SetFinalColour(&to);
    templ->SetNumFrames(16);
    templ->SetAnimationFrameRate(24.0f);
    templ->SetRotationDirection(kRotationDirectionAny);
    templ->SetMinRotationRate(30.0f);
    templ->SetMaxRotationRate(180.0f);
    for (uint32_t i = 0; i < kEmitters; ++i) {
      ZelPtr<XEmitterEntity> e;
      e.Attach(service.CreateEmitter(templ.Get()));
      entities.push_back(e);
    }
    service.AdvanceClock(16);
  }
  // The bytes of every array the update walks: the set's five, the velocities, energies and
  // rotation rates of the states.
  size_t ArrayBytes() const {
    size_t bytes = 0;
    for (const ZelPtr<XEmitterEntity>& e : entities) {
      const XParticleSet* set = e->GetEmitter()->GetParticleSet();
      bytes += set->m_PositionSize.GetCount() * sizeof(XCoord4f) + set->m_Alpha.GetCount() * sizeof(float) +
               set->m_Color.GetCount() * sizeof(XColor4f) + set->m_Frame.GetCount() * sizeof(float) +
               set->m_Rotation.GetCount() * sizeof(float);
      const BaseEmitterState* state = e->GetEmitter()->GetState();
      bytes += state->m_Velocities.size() * sizeof(XCoord4f) + state->m_Energies.size() * sizeof(float) +
               kParticles * sizeof(float);
    }
    return bytes;
  }

  ParticleService service;
  std::vector<ZelPtr<XEmitterEntity>> entities;
};

Particles& Get() {
  static Particles p;
  return p;
}

void BM_ParticleServiceUpdate40x250(benchmark::State& state) {
  Particles& p = Get();
  if (p.service.GetParticleCount() != kEmitters * kParticles) state.SkipWithError("the emitters are not full");
  for (auto _ : state) benchmark::DoNotOptimize(p.service.AdvanceClock(16));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEmitters * kParticles);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.ArrayBytes()));
}
BENCHMARK(BM_ParticleServiceUpdate40x250);

// The reference: one memcpy of as many bytes as the update's arrays hold.
void BM_MemcpyParticleArrays(benchmark::State& state) {
  const size_t bytes = Get().ArrayBytes();
  std::vector<char> src(bytes, 'p'), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyParticleArrays);

}  // namespace

BENCHMARK_MAIN();
