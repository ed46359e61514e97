// The particle memory budget at emitter start: each kind's estimate, emitters that do not fit
// in what is left running without particles, and estimates that cannot wrap.
#include <gtest/gtest.h>

#include "EmitterTestSupport.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XSnowEmitter.h"

using namespace XSPxTest;

namespace {

TEST(EmitterBudget, EachKindIsEstimatedByTheArraysItKeeps) {
  auto plain = MakeEmitter<XBasicEmitter>(10);
  auto dressed = MakeEmitter<XBasicEmitter>(10);
  dressed->SetRotationDirection(kRotationDirectionAny);
  dressed->SetColourChange(kColourChangeTwoStage);
  dressed->SetNumFrames(4);
  dressed->SetInitialSizeDeviation(0.5f);
  auto trail = MakeEmitter<XMissileTrailEmitter>(10);  // spins by default
  auto stillTrail = MakeEmitter<XMissileTrailEmitter>(10);
  stillTrail->SetRotationDirection(kRotationDirectionNone);
  auto snow = MakeEmitter<XSnowEmitter>(10);
  const struct {
    const char* name;
    XParticleEmitter* e;
    uint32_t bytes;
  } cases[] = {
      {"basic", plain, 400}, {"basic with everything", dressed, 720},
      {"trail", trail, 480}, {"trail without spin", stillTrail, 440},
      {"snow", snow, 440},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t inUse = 1000;
    Running run(c.e, 0, &inUse);
    EXPECT_EQ(run.State()->GetMemoryEstimate(), c.bytes);
    EXPECT_EQ(c.e->GetMaxParticles(), 10u);
  }
}

TEST(EmitterBudget, AnEmitterThatDoesNotFitRunsToItsEndWithoutAParticle) {
  for (bool snow : {false, true}) {
    SCOPED_TRACE(snow);
    ZelPtr<XParticleEmitter> e;
    if (snow)
      e = MakeEmitter<XSnowEmitter>(10, 100.0f, 0.1f);
    else
      e = MakeEmitter<XBasicEmitter>(10, 100.0f, 0.1f);
    e->SetLifeSpan(0.5f);
    const uint32_t inUse = kParticleMemoryBudget - 100;  // 10 particles need at least 400 bytes
    Running run(e, 0, &inUse);
    EXPECT_EQ(e->GetMaxParticles(), 0u);
    EXPECT_EQ(run.State()->GetMemoryEstimate(), 0u);
    uint32_t ms = 0;
    while (!run.State()->IsFinished() && ms < 2000) {
      run.Update(ms += 20);
      ASSERT_EQ(run.Live(), 0u);
      ASSERT_EQ(run.Slots(), 0u);
    }
    EXPECT_TRUE(run.State()->IsFinished());
    EXPECT_LE(ms, 600u);
  }
}

TEST(EmitterBudget, HugeCapacitiesAreRefusedWithoutSizingAnything) {
  // 0x20000000 particles of 40 (or 44) bytes: 20 (22) GiB, a multiple of 4 GiB that a 32-bit
  // product would take for 0 bytes.
  for (bool snow : {false, true}) {
    SCOPED_TRACE(snow);
    ZelPtr<XParticleEmitter> e;
    if (snow)
      e = MakeEmitter<XSnowEmitter>(0x20000000u, 100.0f);
    else
      e = MakeEmitter<XBasicEmitter>(0x20000000u, 100.0f);
    Running noService(e);  // without a service the budget still bounds the emitter alone
    EXPECT_EQ(e->GetMaxParticles(), 0u);
    EXPECT_EQ(noService.State()->GetMemoryEstimate(), 0u);
    EXPECT_TRUE(noService.State()->m_Velocities.empty());
  }
}

TEST(EmitterBudget, AnEmitterFillingTheBudgetExactlyFits) {
  auto e = MakeEmitter<XBasicEmitter>(1000);
  const uint32_t inUse = kParticleMemoryBudget - 40000;
  Running run(e, 0, &inUse);
  EXPECT_EQ(e->GetMaxParticles(), 1000u);
  EXPECT_EQ(run.State()->GetMemoryEstimate(), 40000u);
}

}  // namespace
