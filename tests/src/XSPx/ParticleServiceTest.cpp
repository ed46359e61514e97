// The particle service and its emitter entities: the list and its deferred removal, the
// service clock, the task messages, the pause, the memory total, the kinds, what a running
// clone leaves of its template, and the entity's life operations.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "EmitterTestSupport.h"
#include "XApp/Message.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XMultipleAnimSetEmitter.h"
#include "XSPx/XRainEmitter.h"
#include "XSPx/XRespawningParticleEmitter.h"
#include "XSPx/XSnowEmitter.h"

using namespace XSPxTest;

namespace {

// The caller's reference to a new entity, let go with the holder.
ZelPtr<XEmitterEntity> Create(ParticleService& service, XParticleEmitter* emitterTemplate) {
  ZelPtr<XEmitterEntity> held;
  held.Attach(service.CreateEmitter(emitterTemplate, 255));
  return held;
}

// A basic emitter bearing 100 particles a second that live a second, moving up at 10 units
// a second.
ZelPtr<XBasicEmitter> Fountain(uint32_t max = 50) {
  ZelPtr<XBasicEmitter> e = MakeEmitter<XBasicEmitter>(max, 100.0f, 1.0f);
  e->SetInitialSpeed(10.0f);
  // A factor of 1 makes the final speed equal to the initial one, so the particles neither slow
  // down nor speed up.
  e->SetFinalSpeedFactor(1.0f);
  return e;
}

TEST(ParticleService, StoppingAllDropsEveryEntityAndTheEntriesGoAtTheNextPass) {
  // A fixed seed makes the births the same from run to run.
  SeedEmitterRandom(1);
  ParticleService service;
  ZelPtr<XBasicEmitter> t = Fountain();
  // The caller's reference goes at once, and a count other than 0 shows that the list holds its
  // own. With the entity held below, the list has four.
  for (int i = 0; i < 3; ++i) ASSERT_NE(service.CreateEmitter(t, 255)->Release(), 0u) << "the list keeps one";
  ZelPtr<XEmitterEntity> held = Create(service, t);
  service.AdvanceClock(100);
  EXPECT_GT(service.GetParticleCount(), 0u);
  service.StopAllEmitters();
  EXPECT_TRUE(held->IsKilled());
  // Stopping only marks the entities as killed; this update finishes them and empties their
  // entries, which is why the entry count and the emitter count differ here.
  service.Update(150);
  EXPECT_EQ(service.GetEntryCount(), 4u) << "the entries stay until the next pass";
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  EXPECT_TRUE(held->IsFinished());
  EXPECT_EQ(service.GetParticleCount(), 0u);
  // The time passed is behind the last one, and the pass still clears the empty entries.
  service.Update(0);
  EXPECT_EQ(service.GetEntryCount(), 0u);
  EXPECT_EQ(service.GetParticleCount(), 0u);
  // Its user's reference keeps the dropped entity, and its estimate in the total.
  EXPECT_GT(service.GetMemoryUsed(), 0u);
  // The last reference destroys the entity, which gives its estimate back to the total.
  held.Reset();
  EXPECT_EQ(service.GetMemoryUsed(), 0u);
}

TEST(ParticleService, RemovingAnEntityLeavesTheCallersReference) {
  ParticleService service;
  ZelPtr<XBasicEmitter> t = Fountain();
  ZelPtr<XEmitterEntity> a = Create(service, t), b = Create(service, t);
  EXPECT_EQ(a->GetId(), 0);
  EXPECT_EQ(b->GetId(), 1);
  // Unlike a kill, removal takes effect at once, and it neither finishes nor resets the entity.
  service.RemoveEmitter(a);
  service.RemoveEmitter(a);  // no longer listed: nothing
  EXPECT_EQ(service.GetEmitterCount(), 1u);
  EXPECT_TRUE(a->IsInitialised());
  // At 100 births a second these 50 ms bear about 5 particles in the entity that is still listed.
  service.AdvanceClock(50);
  EXPECT_EQ(a->GetParticleCount(), 0u) << "no longer updated";
  EXPECT_GT(b->GetParticleCount(), 0u);
  // Without a template: an entity that shows nothing.
  ZelPtr<XEmitterEntity> none = Create(service, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetEmitter(), nullptr);
  EXPECT_FALSE(none->IsActive());
}

TEST(ParticleService, TheClockCountsOnlyTheFramesItSaw) {
  ParticleService service;
  EXPECT_EQ(service.GetUpdateType(), 4u);
  // The first frame has no earlier one to measure from, so it only sets the base and adds nothing.
  service.GraphicUpdate(5000);
  EXPECT_EQ(service.GetClock(), 0u);
  service.GraphicUpdate(5016);
  EXPECT_EQ(service.GetClock(), 16u);
  // This moves the clock but not the frame base, which stays at 5016. The frame at 5020 therefore
  // adds 4, and 26 + 4 = 30.
  service.AdvanceClock(10);
  EXPECT_EQ(service.GetClock(), 26u);
  EXPECT_EQ(service.GetLastUpdateMs(), 26u);
  service.GraphicUpdate(5020);
  EXPECT_EQ(service.GetClock(), 30u);
  // The frame time going back (a reset of the task tree's time) leaves the clock.
  service.GraphicUpdate(100);
  EXPECT_EQ(service.GetClock(), 30u);
  // The backward frame added nothing but became the new base, so this one adds 120 - 100 = 20 to
  // the clock's 30.
  service.GraphicUpdate(120);
  EXPECT_EQ(service.GetClock(), 50u);
  // An entity starts at the clock.
  ZelPtr<XEmitterEntity> e = Create(service, Fountain());
  // The service counts in milliseconds and the emitter's state in seconds: 50 becomes 0.050.
  EXPECT_FLOAT_EQ(e->GetEmitter()->GetState()->GetLastUpdate(), 0.050f);
}

TEST(ParticleService, RegistrationEmptiesAndUnpausesAndRemovalHidesTheService) {
  ParticleService service;
  ZelPtr<XBasicEmitter> t = Fountain();
  // No outside reference may be left here, since a held entity would keep its estimate in the
  // total and the check for 0 after registration would fail.
  service.CreateEmitter(t, 255)->Release();
  service.m_Paused = 1;
  ASSERT_GT(service.GetMemoryUsed(), 0u);
  // The birth message gives the service its task id, and also clears the pause, the list and the
  // id counter.
  const TaskBirthMessage birth(7);
  EXPECT_GE(service.HandleMessage(&birth), 0);
  EXPECT_EQ(service.GetTaskId(), 7u);
  EXPECT_FALSE(service.IsPaused());
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  EXPECT_EQ(service.GetMemoryUsed(), 0u);
  EXPECT_EQ(Create(service, t)->GetId(), 0) << "ids start again";
  EXPECT_EQ(ParticleService::GetInstance(), &service);
  const TaskDeathMessage death;
  service.HandleMessage(&death);
  EXPECT_EQ(ParticleService::GetInstance(), nullptr);
  // After the death message this static call finds no instance, so the service that still exists
  // here must not count a stop.
  ParticleService::StopAllAndUpdate(0);  // without a service: nothing
  EXPECT_EQ(service.GetStopAllCount(), 0u);
}

TEST(ParticleService, WhilePausedParticlesStandStillAndExpiryMovesOn) {
  SeedEmitterRandom(3);
  ParticleService service;
  ZelPtr<XBasicEmitter> t = Fountain();
  t->SetLifeSpan(1.0f);
  t->SetInitialEnergy(0.3f);
  ZelPtr<XEmitterEntity> e = Create(service, t);
  // At 100 births a second this bears about 20 particles, below the maximum of 50, and none is yet
  // older than its 0.3 s.
  for (int i = 0; i < 10; ++i) service.AdvanceClock(20);  // 0.2 s
  const uint32_t live = e->GetParticleCount();
  ASSERT_GT(live, 0u);
  XParticleSet* set = e->GetEmitter()->GetParticleSet();
  // The positions are copied because the set is updated in place; a pointer into it would compare
  // the values with themselves.
  const std::vector<XCoord4f> before(&set->m_PositionSize[0], &set->m_PositionSize[0] + set->m_PositionSize.GetCount());
  const float expiry = e->GetEmitter()->GetState()->GetExpiry();
  service.SetPaused(true);
  for (int i = 0; i < 50; ++i) service.AdvanceClock(20);  // 1 s: past both the lives and the expiry
  EXPECT_EQ(e->GetParticleCount(), live) << "nothing born or dead";
  ASSERT_EQ(set->m_PositionSize.GetCount(), before.size());
  for (uint32_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(set->m_PositionSize[i].x, before[i].x) << i;
    EXPECT_EQ(set->m_PositionSize[i].y, before[i].y) << i;
    EXPECT_EQ(set->m_PositionSize[i].z, before[i].z) << i;
  }
  // The 50 paused steps of 20 ms push the expiry on by 1 s, as far as the clock went, so the time
  // left to emit is unchanged. The tolerance allows for rounding over many small additions.
  EXPECT_NEAR(e->GetEmitter()->GetState()->GetExpiry(), expiry + 1.0f, 1e-4f);
  EXPECT_TRUE(e->IsActive());
  service.SetPaused(false);
  service.AdvanceClock(20);
  EXPECT_TRUE(e->IsActive()) << "its life goes on where the pause left it";
  bool moved = false;
  // The update may change the count through births and deaths, so only the indices present both
  // before and after are compared. One changed position is enough.
  for (uint32_t i = 0; i < before.size() && i < set->m_PositionSize.GetCount(); ++i)
    moved |= set->m_PositionSize[i].x != before[i].x || set->m_PositionSize[i].y != before[i].y ||
             set->m_PositionSize[i].z != before[i].z;
  EXPECT_TRUE(moved);
}

TEST(ParticleService, TheTotalIsTheSumOfTheEstimatesAndBoundsEveryStart) {
  ParticleService service;
  ZelPtr<XBasicEmitter> ten = MakeEmitter<XBasicEmitter>(10, 100.0f, 0.1f);
  ZelPtr<XSnowEmitter> snow = MakeEmitter<XSnowEmitter>(10, 100.0f, 0.1f);
  ZelPtr<XEmitterEntity> a = Create(service, ten), b = Create(service, snow);
  const uint32_t ea = a->GetEmitter()->GetState()->GetMemoryEstimate();
  const uint32_t eb = b->GetEmitter()->GetState()->GetMemoryEstimate();
  // For 10 particles this comes to 40 bytes each, and to 44 each for the snow.
  EXPECT_EQ(ea, 400u);
  EXPECT_EQ(eb, 440u);
  EXPECT_EQ(service.GetMemoryUsed(), ea + eb);
  // Dropped by the service, the entity still exists while its user holds it.
  a->SetKill(true);
  // The first update finishes the killed entity and the second drops its entry, yet the total
  // stays until the user's reference goes.
  service.Update(0);
  service.Update(0);
  EXPECT_EQ(service.GetEmitterCount(), 1u);
  EXPECT_EQ(service.GetMemoryUsed(), ea + eb);
  a.Reset();
  EXPECT_EQ(service.GetMemoryUsed(), eb);

  // 100 bytes left: 10 particles do not fit, and the emitter runs to its end without one.
  service.AddMemory(kParticleMemoryBudget - 100 - eb);
  ten->SetLifeSpan(0.2f);
  ZelPtr<XEmitterEntity> late = Create(service, ten);
  // The 400 bytes for 10 particles exceed the 100 left, and the maximum drops to none, not to the
  // 2 that would fit at 40 bytes each.
  EXPECT_EQ(late->GetEmitter()->GetMaxParticles(), 0u);
  EXPECT_EQ(ten->GetMaxParticles(), 10u) << "the template keeps its own";
  EXPECT_EQ(service.GetMemoryUsed(), kParticleMemoryBudget - 100);
  // The life span of 0.2 s takes 10 updates of 20 ms; the limit of 20 leaves room for finishing
  // and ends the loop if that never comes.
  for (int i = 0; i < 20 && !late->IsFinished(); ++i) {
    service.AdvanceClock(20);
    ASSERT_EQ(late->GetParticleCount(), 0u);
  }
  EXPECT_TRUE(late->IsFinished());
}

TEST(ParticleService, KindsFollowTheClassChainAndTheOthersShowNothing) {
  SeedEmitterRandom(5);
  ParticleService service;
  struct Case {
    const char* name;
    ZelPtr<XParticleEmitter> e;
    int32_t kind;
  };
  // The temporaries live until the whole array is initialised, so each case's ZelPtr has its own
  // reference before the maker's is let go.
  const Case cases[] = {
      {"basic", MakeEmitter<XBasicEmitter>(10, 100.0f).Get(), 1},
      {"trail", MakeEmitter<XMissileTrailEmitter>(10, 100.0f).Get(), 2},
      {"snow", MakeEmitter<XSnowEmitter>(10, 100.0f).Get(), 3},
      {"plain", MakeEmitter<XParticleEmitter>(10, 100.0f).Get(), 0},
      {"rain", MakeEmitter<XRainEmitter>(10, 100.0f).Get(), 0},
      {"respawning", MakeEmitter<XRespawningParticleEmitter>(10, 100.0f).Get(), 0},
      {"multiple anim sets", MakeEmitter<XMultipleAnimSetEmitter>(10, 100.0f).Get(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, as earlier entities may still count towards the total.
    const uint32_t memory = service.GetMemoryUsed();
    ZelPtr<XEmitterEntity> e = Create(service, c.e);
    EXPECT_EQ(e->GetKind(), c.kind);
    if (c.kind == 0) {
      // An entity of kind 0 has a clone and a particle set but no running state, so it costs no
      // memory and cannot be switched on.
      EXPECT_EQ(e->GetEmitter()->GetState(), nullptr);
      EXPECT_EQ(service.GetMemoryUsed(), memory);
      EXPECT_FALSE(e->IsActive());
      e->SetActive(true);
      EXPECT_FALSE(e->IsActive());
    } else {
      EXPECT_TRUE(e->IsActive());
    }
    for (int i = 0; i < 5; ++i) {
      // The trail is moved one unit per update, so that it runs while travelling.
      if (c.kind == 2) e->SetPosition(XVector3{static_cast<float>(i), 0.0f, 0.0f});
      service.AdvanceClock(20);
    }
    if (c.kind == 0) {
      EXPECT_EQ(e->GetParticleCount(), 0u);
      EXPECT_EQ(e->GetEmitter()->GetParticleSet()->m_PositionSize.GetCount(), 0u);
      EXPECT_FALSE(e->IsFinished());
    }
    e->SetKill(true);
  }
}

// Every field a run or the entity's setters change, read from an emitter.
struct Fields {
  bool active;
  float lifeSpan, rate, rateDeviation, sizeDeviation, targetSizeFactor, finalSizeFactor;
  uint32_t max;
  std::array<float, 12> xform;
  std::array<float, 3> wind;
  // Compares all members, floats exactly: a value that was changed and only nearly restored counts
  // as a difference.
  bool operator==(const Fields&) const = default;
};
Fields Read(XParticleEmitter* e) {
  std::array<float, 12> xform;
  // Copies the first 12 floats, 48 bytes, so the matrix must begin with them in one block.
  std::memcpy(xform.data(), e->GetEmitterXForm(), sizeof xform);
  const XVector3& w = *e->GetWindVector();
  // Only basic emitters have a target size factor. The class check guards the cast, and other
  // emitters read as 0 both before and after.
  auto* b = e->GetClass()->IsKindOf(XBasicEmitter::StaticClass()) ? static_cast<XBasicEmitter*>(e) : nullptr;
  return Fields{e->GetActive(),
                e->GetLifeSpan(),
                e->GetRate(),
                e->GetRateDeviation(),
                e->GetInitialSizeDeviation(),
                b ? b->GetTargetSizeFactor() : 0.0f,
                e->GetFinalSizeFactor(),
                e->GetMaxParticles(),
                xform,
                {w.x, w.y, w.z}};
}

TEST(ParticleService, AClonesRunLeavesItsTemplateUntouched) {
  ParticleService service;
  ZelPtr<XBasicEmitter> basic = MakeEmitter<XBasicEmitter>(20, 100.0f, 0.5f);
  basic->SetSizeChange(kSizeChangeTwoStage);  // the start raises tiny size factors
  basic->SetInitialSize(0.005f);              // and the entity the size spread
  basic->SetLifeSpan(0.1f);
  ZelPtr<XMissileTrailEmitter> trail = MakeEmitter<XMissileTrailEmitter>(20, 5.0f, 0.5f);
  trail->SetEmitterUsesWorldSpace(true);  // the start sets the trail's rate
  trail->SetMaxParticleGap(1.0f);
  trail->SetRateDeviation(2.0f);
  service.AddMemory(kParticleMemoryBudget - 200);  // the budget cuts one of them
  for (XParticleEmitter* t : {static_cast<XParticleEmitter*>(basic.Get()), static_cast<XParticleEmitter*>(trail.Get())}) {
    // Taken before the entity is created, since the start itself changes some of these fields in
    // the clone.
    const Fields before = Read(t);
    ZelPtr<XEmitterEntity> e = Create(service, t);
    for (int i = 0; i < 10; ++i) {
      e->SetPosition(XVector3{static_cast<float>(i), 2.0f, 0.0f});
      e->SetOrientation(XVector3{0.1f, 0.2f, 0.3f});
      e->SetWindVector(XVector3{1.0f, 0.0f, 0.0f});
      service.AdvanceClock(50);
    }
    e->SetLifeSpan(3.0f);
    e->SetActive(false);
    EXPECT_TRUE(Read(t) == before);
    // Without this check the one above would prove nothing, as it would also pass if the run had
    // changed no field at all.
    EXPECT_FALSE(Read(e->GetEmitter()) == before);
    EXPECT_EQ(t->GetState(), nullptr);
    EXPECT_EQ(t->GetParticleSet(), nullptr);
  }
}

TEST(ParticleService, SwitchingOnAnExpiredEmitterEmitsForItsLifeSpanFromItsLastUpdate) {
  SeedEmitterRandom(9);
  ParticleService service;
  // Long-lived particles: the count grows exactly while the emitter bears.
  ZelPtr<XBasicEmitter> t = MakeEmitter<XBasicEmitter>(500, 50.0f, 20.0f);
  t->SetLifeSpan(2.0f);
  // Without this the entity could finish after expiring, and a finished entity ignores SetActive.
  t->SetEmitterStaysAliveWhenExpired(true);
  ZelPtr<XEmitterEntity> e = Create(service, t);
  while (service.GetClock() < 3100) service.AdvanceClock(100);
  EXPECT_FALSE(e->IsActive());
  e->SetActive(true);
  // The new span counts from the last update at 3.1 s, not from the old expiry.
  EXPECT_FLOAT_EQ(e->GetEmitter()->GetState()->GetExpiry(), 3.1f + 2.0f);
  uint32_t lastBirthMs = 0;
  while (service.GetClock() < 7000) {
    const uint32_t before = e->GetParticleCount();
    service.AdvanceClock(100);
    if (e->GetParticleCount() > before) lastBirthMs = service.GetClock();
  }
  // The clock moves in steps of 100 ms, so the last birth may be seen at the expiry of 5100 or one
  // step before it.
  EXPECT_GE(lastBirthMs, 5000u);
  EXPECT_LE(lastBirthMs, 5100u);
  EXPECT_FALSE(e->IsActive());
}

TEST(ParticleService, ALifeSpanOfZeroStopsBirthsAndTheEntityGoesOneUpdateAfterTheLastDeath) {
  SeedEmitterRandom(11);
  ParticleService service;
  ZelPtr<XBasicEmitter> t = MakeEmitter<XBasicEmitter>(100, 100.0f, 0.25f);
  ZelPtr<XEmitterEntity> e = Create(service, t);
  for (int i = 0; i < 10; ++i) service.AdvanceClock(20);
  ASSERT_GT(e->GetParticleCount(), 0u);
  e->SetLifeSpan(0.0f);
  uint32_t before = e->GetParticleCount();
  int lastDeath = -1, finished = -1;
  // The youngest particle lives at most about 0.25 s more, some 13 updates; 40 passes leave room
  // for the two that follow the last death.
  for (int pass = 0; pass < 40 && finished < 0; ++pass) {
    service.AdvanceClock(20);
    EXPECT_LE(e->GetParticleCount(), before) << "no birth after the life span of 0";
    before = e->GetParticleCount();
    if (lastDeath < 0 && before == 0) lastDeath = pass;
    if (e->IsFinished()) finished = pass;
  }
  ASSERT_GE(lastDeath, 0);
  // The state finishes at the first update that starts with no particle, the entity at the
  // update after that.
  EXPECT_EQ(finished, lastDeath + 2);
  // The entry of the finished entity goes at one more pass, even though the clock has not moved.
  service.Update(service.GetClock());
  EXPECT_EQ(service.GetEntryCount(), 0u);
  // A finished entity ignores its user.
  e->SetActive(true);
  e->SetLifeSpan(5.0f);
  EXPECT_FALSE(e->IsActive());
  EXPECT_EQ(e->GetParticleCount(), 0u);
}

}  // namespace
