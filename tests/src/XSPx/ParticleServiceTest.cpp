// The particle service and its emitter entities: the list and its deferred removal, the clock,
// the task messages, the pause, the memory total, and what an entity does with its emitter and
// its drawing instance.
#include <gtest/gtest.h>

#include <vector>

#include "ParticleFixture.h"
#include "XApp/Message.h"
#include "XS/XParticleSet.h"
#include "XS/XShape.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XEmitterEntity.h"
#include "XSPx/XRainEmitter.h"
#include "Xrm/XResourceInstance.h"

namespace ParticleTest {
namespace {

class ParticleServiceTest : public ::testing::Test {
 protected:
  // A new entity over the template, held by the test.
  ZelPtr<XEmitterEntity> Create(XParticleEmitter* templ) {
    ZelPtr<XEmitterEntity> e;
    e.Attach(service.CreateEmitter(templ));
    return e;
  }

  ParticleService service;
};

TEST_F(ParticleServiceTest, StoppedEntitiesAreDroppedAtTheNextPassAndTheirEntriesAtTheOneAfter) {
  ZelPtr<XBasicEmitter> templ = Burst();
  std::vector<ZelPtr<XEmitterEntity>> held;
  for (int i = 0; i < 3; ++i) held.push_back(Create(templ.Get()));
  service.Update(0);
  EXPECT_EQ(service.GetEmitterCount(), 3u);
  service.StopAllEmitters();
  service.Update(20);
  for (const ZelPtr<XEmitterEntity>& e : held) EXPECT_TRUE(e->IsKilled());
  EXPECT_EQ(service.GetEmitter(0), nullptr);  // dropped: the entry is still there, empty
  EXPECT_EQ(service.GetEmitterCount(), 3u);
  EXPECT_EQ(service.GetParticleCount(), 0u);
  service.Update(40);
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  // The static form the game calls does both at once, and nothing without a service.
  held.push_back(Create(templ.Get()));
  ParticleService::StopAllAndUpdate(0);
  EXPECT_EQ(service.GetEmitter(0), nullptr);
}

TEST_F(ParticleServiceTest, EntitiesGetIdsInOrderAndSitAtTheHeadOfTheList) {
  ZelPtr<XBasicEmitter> templ = Burst();
  ZelPtr<XEmitterEntity> a = Create(templ.Get()), b = Create(templ.Get());
  EXPECT_EQ(a->GetId(), 0);
  EXPECT_EQ(b->GetId(), 1);
  EXPECT_EQ(service.GetEmitter(0), b.Get());
  EXPECT_EQ(service.GetEmitter(1), a.Get());
  EXPECT_TRUE(a->IsInitialised());
  // The template is cloned, never the entity's own.
  EXPECT_NE(a->GetEmitter(), templ.Get());
  EXPECT_EQ(templ->GetParticleSet(), nullptr);
  EXPECT_NE(a->GetEmitter()->GetParticleSet(), nullptr);
  // Removing keeps the caller's reference.
  service.RemoveEmitter(a.Get());
  EXPECT_EQ(service.GetEmitterCount(), 1u);
  EXPECT_EQ(service.GetEmitter(0), b.Get());
  EXPECT_EQ(service.CreateEmitter(nullptr), nullptr);
}

TEST_F(ParticleServiceTest, TheClockCountsOnlyFramesTheServiceHasSeen) {
  service.GraphicUpdate(5000);
  EXPECT_EQ(service.GetClock(), 0u);
  service.GraphicUpdate(5016);
  EXPECT_EQ(service.GetClock(), 16u);
  service.GraphicUpdate(5049);
  EXPECT_EQ(service.GetClock(), 49u);
  service.AdvanceClock(100);
  EXPECT_EQ(service.GetClock(), 149u);
  EXPECT_EQ(service.GetUpdateType(), 4u);
}

TEST_F(ParticleServiceTest, RegistrationEmptiesAndUnpausesAndRemovalHidesTheService) {
  ZelPtr<XBasicEmitter> templ = Burst();
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  service.SetPaused(true);
  const TaskBirthMessage birth(7);
  EXPECT_GE(service.HandleMessage(&birth), 0);
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  EXPECT_EQ(service.GetMemoryTotal(), 0u);
  EXPECT_FALSE(service.IsPaused());
  EXPECT_EQ(Create(templ.Get())->GetId(), 0);  // ids start again
  EXPECT_EQ(ParticleService::GetInstance(), &service);
  const TaskDeathMessage death;
  service.HandleMessage(&death);
  EXPECT_EQ(ParticleService::GetInstance(), nullptr);
}

TEST_F(ParticleServiceTest, TheMemoryTotalIsTheSumOfTheEntitiesAndFallsWithTheLastReference) {
  ZelPtr<XBasicEmitter> templ = Burst(10);
  ZelPtr<XEmitterEntity> a = Create(templ.Get()), b = Create(templ.Get());
  const uint32_t each = a->GetEmitter()->GetState()->GetMemoryEstimate();
  ASSERT_GT(each, 0u);
  EXPECT_EQ(service.GetMemoryTotal(), 2 * each);
  a->SetKill(true);
  service.Update(0);
  service.Update(0);
  EXPECT_EQ(service.GetEmitterCount(), 1u);
  EXPECT_EQ(service.GetMemoryTotal(), 2 * each);  // the test still holds it
  a.Reset();
  EXPECT_EQ(service.GetMemoryTotal(), each);
}

TEST_F(ParticleServiceTest, AnEmitterBeyondTheBudgetRunsWithoutParticles) {
  service.AddMemory(ParticleService::kMemoryBudget - 100);
  ZelPtr<XBasicEmitter> templ = Burst(10);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  EXPECT_EQ(e->GetEmitter()->GetMaxParticles(), 0u);
  EXPECT_EQ(service.GetMemoryTotal(), ParticleService::kMemoryBudget - 100);
  for (uint32_t t = 0; t <= 2000 && !e->IsFinished(); t += 20) {
    service.AdvanceClock(20);
    EXPECT_EQ(e->GetParticleCount(), 0u);
  }
  EXPECT_TRUE(e->IsFinished());
}

TEST_F(ParticleServiceTest, EntitiesOfClassesWithoutASimulationShowNothing) {
  for (ZelPtr<XParticleEmitter> templ : {Make<XParticleEmitter>(), static_cast<ZelPtr<XParticleEmitter>>(Make<XRainEmitter>())}) {
    templ->SetActive(true);
    templ->SetMaxParticles(10);
    ZelPtr<XEmitterEntity> e = Create(templ.Get());
    EXPECT_EQ(e->GetKind(), 0);
    EXPECT_EQ(e->GetEmitter()->GetState(), nullptr);
    service.AdvanceClock(100);
    EXPECT_FALSE(e->IsActive());
    EXPECT_FALSE(e->IsFinished());
    EXPECT_EQ(e->GetParticleCount(), 0u);
  }
  EXPECT_EQ(service.GetMemoryTotal(), 0u);
}

TEST_F(ParticleServiceTest, ASizeDeviationThatWouldReachZeroIsNarrowed) {
  ZelPtr<XBasicEmitter> templ = Burst();
  templ->SetInitialSize(2.0f);
  templ->SetInitialSizeDeviation(1.995f);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  EXPECT_FLOAT_EQ(e->GetEmitter()->GetInitialSizeDeviation(), 1.99f);
  EXPECT_FLOAT_EQ(templ->GetInitialSizeDeviation(), 1.995f);
}

TEST_F(ParticleServiceTest, AFinishedEntityIgnoresItsUser) {
  ZelPtr<XBasicEmitter> templ = Burst();
  templ->SetEmitterUsesWorldSpace(true);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  e->SetLifeSpan(0.0f);
  service.AdvanceClock(20);
  service.AdvanceClock(20);
  ASSERT_TRUE(e->IsFinished());
  e->SetActive(true);
  e->SetPosition(XVector3{5.0f, 5.0f, 5.0f});
  e->SetWindVector(XVector3{1.0f, 0.0f, 0.0f});
  EXPECT_FALSE(e->IsActive());
  EXPECT_EQ(e->GetPosition().x, 0.0f);
  EXPECT_EQ(e->GetEmitter()->GetWindVector()->x, 0.0f);
}

TEST_F(ParticleServiceTest, ALifeOfZeroStopsBirthsAndTheEntityGoesOneUpdateAfterItsLastParticle) {
  ZelPtr<XBasicEmitter> templ = Burst(20);
  templ->SetLifeSpan(10.0f);
  templ->SetRate(20.0f);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  for (int i = 0; i < 10; ++i) service.AdvanceClock(100);
  const uint32_t live = e->GetParticleCount();
  ASSERT_GT(live, 0u);
  e->SetLifeSpan(0.0f);
  service.AdvanceClock(100);
  EXPECT_LE(e->GetParticleCount(), live);  // nothing born any more
  EXPECT_FALSE(e->IsActive());
  uint32_t emptyAt = 0, droppedAt = 0;
  for (uint32_t ms = 1100; ms < 3000 && !droppedAt; ms += 100) {
    service.AdvanceClock(100);
    if (!emptyAt && e->GetParticleCount() == 0) emptyAt = service.GetClock();
    if (!droppedAt && service.GetEmitter(0) == nullptr) droppedAt = service.GetClock();
  }
  ASSERT_NE(emptyAt, 0u);
  EXPECT_EQ(droppedAt, emptyAt + 200) << "finished at the update that starts empty, dropped at the next";
  EXPECT_TRUE(e->IsFinished());
}

TEST_F(ParticleServiceTest, SwitchedOnAfterItsLifeRanOutAnEmitterThatStaysAliveEmitsForItsLifeAgain) {
  ZelPtr<XBasicEmitter> templ = Burst(50);
  templ->SetLifeSpan(2.0f);
  templ->SetRate(10.0f);
  templ->SetInitialEnergy(0.3f);
  templ->SetEmitterStaysAliveWhenExpired(true);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  for (int i = 0; i < 30; ++i) service.AdvanceClock(100);
  ASSERT_FALSE(e->IsActive());
  ASSERT_EQ(e->GetParticleCount(), 0u);
  e->SetActive(true);
  service.AdvanceClock(100);
  EXPECT_GT(e->GetParticleCount(), 0u);
  for (int i = 0; i < 18; ++i) service.AdvanceClock(100);  // 4.9 s: 1.9 s after the restart
  EXPECT_TRUE(e->IsActive());
  service.AdvanceClock(200);
  EXPECT_FALSE(e->IsActive());
  EXPECT_FALSE(e->IsFinished());
}

TEST_F(ParticleServiceTest, WhilePausedParticlesStandStillAndTheLifeWaits) {
  ZelPtr<XBasicEmitter> templ = Burst(10);
  templ->SetInitialSpeed(100.0f);
  templ->SetMaxSpreadAngle(360.0f);
  templ->SetEmitterUsesWorldSpace(true);
  ZelPtr<XEmitterEntity> e = Create(templ.Get());
  service.AdvanceClock(20);
  const uint32_t live = e->GetParticleCount();
  ASSERT_GT(live, 0u);
  const XParticleSet* set = e->GetEmitter()->GetParticleSet();
  const XCoord4f first = set->m_PositionSize[0];
  service.SetPaused(true);
  for (int i = 0; i < 100; ++i) service.AdvanceClock(20);  // 2 s, far past every particle's life
  EXPECT_EQ(e->GetParticleCount(), live);
  EXPECT_EQ(set->m_PositionSize[0].x, first.x);
  EXPECT_EQ(set->m_PositionSize[0].y, first.y);
  service.SetPaused(false);
  for (int i = 0; i < 30; ++i) service.AdvanceClock(20);
  EXPECT_EQ(e->GetParticleCount(), 0u);
}

}  // namespace
}  // namespace ParticleTest
