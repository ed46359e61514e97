// An emitter's life: expiry, finishing, restarts after expiry, a life span cut to 0 while
// particles live, and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EmitterTestSupport.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"

using namespace XSPxTest;

namespace {

TEST(EmitterLife, ALifeSpanOfMinusOneNeverExpires) {
  auto e = MakeEmitter<XBasicEmitter>(10, 10.0f, 0.5f);
  Running run(e);
  // The steps of 100 s are far longer than the particles' half second. Whatever was born in an
  // earlier update is long dead, so a live count above 0 after an hour means that births still
  // happen.
  for (uint32_t ms = 100000; ms <= 3600000; ms += 100000) run.Update(ms);
  EXPECT_TRUE(e->GetActive());
  EXPECT_FALSE(run.State()->IsFinished());
  EXPECT_GT(run.Live(), 0u);
}

TEST(EmitterLife, ALifeSpanOfZeroBearsNothingAndFinishesAtTheFirstUpdate) {
  auto e = MakeEmitter<XBasicEmitter>(10, 1000.0f, 0.5f);
  e->SetLifeSpan(0.0f);
  Running run(e);
  // At rate 1000 the 17 ms would make at least 17 births due, more than the capacity of 10. That
  // nothing is born therefore comes from the life span and not from the clock.
  run.Update(17);
  EXPECT_EQ(run.Live(), 0u);
  EXPECT_EQ(run.Slots(), 0u);
  EXPECT_FALSE(e->GetActive());
  EXPECT_TRUE(run.State()->IsFinished());
}

TEST(EmitterLife, AnExpiredEmitterThatStaysAliveEmitsAgainForItsLifeSpanWhenRestarted) {
  auto e = MakeEmitter<XBasicEmitter>(50, 10.0f, 0.3f);
  e->SetLifeSpan(2.0f);
  e->SetEmitterStaysAliveWhenExpired(true);
  Running run(e);
  // Emission ends at 2 s and the last particles, with 0.3 s to live, are gone well before 3 s, so
  // the restart begins from an empty emitter.
  run.UpdateEvery(100, 0, 3000);
  ASSERT_FALSE(e->GetActive());
  ASSERT_EQ(run.Live(), 0u);
  ASSERT_FALSE(run.State()->IsFinished()) << "it stays alive with no particles";

  // What the entity does when switched on again after expiry: a new life from the last update.
  e->SetActive(true);
  BaseEmitterState* st = run.State();
  ASSERT_GT(st->GetLastUpdate(), st->GetExpiry());
  // Switching the emitter on leaves its expiry at 2 s, behind the last update at 3 s. The new
  // expiry is 3 + 2 = 5 s, which is why the emitter is still active at 4900 ms and off by 5100 ms.
  st->SetExpiry(st->GetLastUpdate() + e->GetLifeSpan());
  run.Update(3100);
  EXPECT_GT(run.Live(), 0u) << "emitting at once";
  run.UpdateEvery(100, 3100, 4900);
  EXPECT_TRUE(e->GetActive());
  run.UpdateEvery(100, 4900, 5100);
  EXPECT_FALSE(e->GetActive()) << "two seconds after its last update before the restart";
  run.UpdateEvery(100, 5100, 6000);
  EXPECT_EQ(run.Live(), 0u);
}

TEST(EmitterLife, ALifeCutToZeroStopsBirthsAndFinishesOneUpdateAfterTheLastDeath) {
  auto e = MakeEmitter<XBasicEmitter>(50, 20.0f, 0.5f);
  e->SetLifeSpan(10.0f);
  Running run(e);
  run.UpdateEvery(100, 0, 1000);
  ASSERT_GT(run.Live(), 0u);
  // What the entity does: the life span 0 from the service clock.
  e->SetLifeSpan(0.0f);
  run.State()->SetExpiry(1.0f);
  const uint32_t highest = static_cast<uint32_t>(run.State()->GetHighestSlot());
  uint32_t ms = 1000, emptyAt = 0;
  // The bound of 3000 ms ends the loop if the emitter does not finish; the checks after it then
  // fail instead of the test hanging.
  while (!run.State()->IsFinished() && ms < 3000) {
    ms += 100;
    run.Update(ms);
    // The highest slot is -1 when no slot is held. Adding 1 before the comparison turns that into
    // a count of 0 instead of a huge unsigned number.
    EXPECT_LE(static_cast<uint32_t>(run.State()->GetHighestSlot() + 1), highest + 1) << "a birth at " << ms;
    if (run.Live() == 0 && emptyAt == 0) emptyAt = ms;
  }
  ASSERT_NE(emptyAt, 0u);
  EXPECT_LE(emptyAt, 1600u) << "the last particles live half a second";
  // The update in which the last particle dies still began with live ones, so finishing waits for
  // the next update, 100 ms later.
  EXPECT_EQ(ms, emptyAt + 100) << "finished at the first update that starts with none";
}

TEST(EmitterLife, WhilePausedParticlesStandStillNothingIsBornOrDiesAndExpiryMovesOn) {
  auto e = MakeEmitter<XBasicEmitter>(50, 20.0f, 0.3f);
  e->SetInitialSpeed(5.0f);
  e->SetFinalSpeedFactor(1.0f);
  e->SetLifeSpan(1.0f);
  Running run(e);
  run.UpdateEvery(100, 0, 500);
  const uint32_t live = run.Live(), slots = run.Slots();
  ASSERT_GT(live, 0u);
  // The positions are copied because the updates write to the same array; a pointer into it would
  // compare the particles with themselves.
  const std::vector<XCoord4f> before(run.Set()->m_PositionSize.GetData(), run.Set()->m_PositionSize.GetData() + slots);
  const float expiry = run.State()->GetExpiry();
  // Twenty paused updates cover 500 to 2500 ms, so the expiry moves by 2 s, from 1 s to 3 s.
  for (uint32_t ms = 600; ms <= 2500; ms += 100) run.Update(ms, true);
  EXPECT_EQ(run.Live(), live);
  ASSERT_EQ(run.Slots(), slots);
  for (uint32_t i = 0; i < slots; ++i) {
    EXPECT_EQ(run.At(i).y, before[i].y) << i;
    EXPECT_EQ(run.At(i).w, before[i].w) << i;
  }
  EXPECT_FLOAT_EQ(run.State()->GetExpiry(), expiry + 2.0f);
  EXPECT_TRUE(e->GetActive());
  run.Update(2600);
  EXPECT_TRUE(e->GetActive()) << "half a second of life was left";
  bool moved = false;
  // After 0.1 s at a constant speed of 5 a particle has climbed 0.5. One match is enough, because
  // others may die in this update and their slots be taken by new particles.
  for (uint32_t i = 0; i < slots; ++i) moved = moved || std::fabs(run.At(i).y - (before[i].y + 0.5f)) < 1e-4f;
  EXPECT_TRUE(moved) << "the particles fly on after the pause";
}

TEST(EmitterLife, WithoutBirthsEmittersHoldNothingAndStillExpireAndFinishOnTheirClock) {
  // A run that draws nothing: each kind emits nothing, expires when its life span ends and,
  // with no particle to wait for, finishes there; with births on again it emits at once.
  auto basic = MakeEmitter<XBasicEmitter>(50, 20.0f, 0.3f);
  auto trail = MakeEmitter<XMissileTrailEmitter>(50, 20.0f, 0.3f);
  auto again = MakeEmitter<XBasicEmitter>(50, 20.0f, 0.3f);
  struct Case {
    const char* name;
    XParticleEmitter* emitter;
    float lifeSpan;
  };
  for (const Case& c : {Case{"basic", basic.Get(), 1.0f}, Case{"trail", trail.Get(), 1.0f}, Case{"forever", again.Get(), -1.0f}}) {
    SCOPED_TRACE(c.name);
    c.emitter->SetLifeSpan(c.lifeSpan);
    // Births are switched by a free function and not per emitter, so the setting outlives this
    // case. It is off before the emitter starts, which keeps even the first update from bearing
    // anything.
    SetParticleBirths(false);
    Running run(c.emitter);
    XMatrix43 at = *c.emitter->GetEmitterXForm();
    for (uint32_t ms = 100; ms <= 900; ms += 100) {
      at.m41 = static_cast<float>(ms) / 10.0f;  // a moving trail lays a segment each update
      c.emitter->SetEmitterXForm(&at);
      run.Update(ms);
    }
    EXPECT_EQ(run.Live(), 0u);
    EXPECT_EQ(run.Slots(), 0u);
    EXPECT_TRUE(c.emitter->GetActive());
    EXPECT_FALSE(run.State()->IsFinished());
    // Passes the expiry at 1 s of the first two cases; the third has no expiry and goes on.
    run.UpdateEvery(100, 900, 1200);
    if (c.lifeSpan > 0.0f) {
      EXPECT_FALSE(c.emitter->GetActive());
      EXPECT_TRUE(run.State()->IsFinished()) << "finished at its expiry";
    } else {
      SetParticleBirths(true);
      run.Update(1300);
      EXPECT_GT(run.Live(), 0u) << "emitting at once";
    }
    // Turned on again in each case, so that neither the next case nor a later test runs without
    // births. The checks above are non-fatal, so this line is reached even when one fails.
    SetParticleBirths(true);
  }
  EXPECT_TRUE(AreParticleBirthsOn());
}

}  // namespace
