// Births and deaths of a basic emitter: the emission clock, capacity, the reuse of freed
// slots through the free-slot hint, the arrays shrinking when the highest slots die, and
// arrays that keep their storage through all of it.
#include <gtest/gtest.h>

#include <vector>

#include "EmitterTestSupport.h"
#include "XSPx/XBasicEmitter.h"

using namespace XSPxTest;

namespace {

struct RateCase {
  const char* name;
  float rate;
  std::vector<uint32_t> updateMs;
  std::vector<uint32_t> liveAfterEach;
};

TEST(EmitterBirths, TheRateGivesTheBirthsOfEachUpdate) {
  const RateCase cases[] = {
      // (0.017 + 1/30) x 30 = 1.5 due at the first update.
      {"rate 30, first update after 17 ms", 30.0f, {17}, {1}},
      // 0.7 due per update: the fraction is dropped at each birth, so every second update bears one.
      {"rate 42 at 60 updates a second", 42.0f, {17, 33, 50, 67, 83, 100}, {1, 1, 2, 2, 3, 3}},
      {"a negative rate emits nothing", -5.0f, {17, 33, 50, 1000}, {0, 0, 0, 0}},
      {"rate 0 emits nothing", 0.0f, {17, 33, 50, 1000}, {0, 0, 0, 0}},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = MakeEmitter<XBasicEmitter>(100, c.rate);
    Running run(e);
    std::vector<uint32_t> live;
    for (uint32_t ms : c.updateMs) {
      run.Update(ms);
      live.push_back(run.Live());
    }
    EXPECT_EQ(live, c.liveAfterEach);
  }
}

TEST(EmitterBirths, AFullEmitterHoldsItsBacklogAndTheNextBirthTakesTheFreedSlot) {
  auto e = MakeEmitter<XBasicEmitter>(10, 1000.0f);
  e->SetInitialSpeed(10.0f);
  e->SetFinalSpeedFactor(1.0f);
  Running run(e);
  run.Update(20);  // 20 due, room for 10
  ASSERT_EQ(run.Live(), 10u);
  ASSERT_EQ(run.Slots(), 10u);
  run.Update(40);
  EXPECT_EQ(run.Live(), 10u) << "no birth while every slot is live";

  run.Expire({3});
  const float before = run.At(3).y;
  run.Update(41);
  EXPECT_EQ(run.Live(), 10u);
  EXPECT_EQ(run.Slots(), 10u);
  EXPECT_EQ(run.State()->GetFreeSlotHint(), -1) << "slot 3 was the only free one";
  EXPECT_LT(run.At(3).y, before) << "slot 3 holds a new particle, born at the emitter";
}

TEST(EmitterBirths, TheHighestSlotDyingWithTheTwoBelowItShrinksEveryArrayByThree) {
  auto e = MakeEmitter<XBasicEmitter>(6, 0.0f);
  e->SetColourChange(kColourChangeStatic);
  e->SetNumFrames(4);
  e->SetRotationDirection(kRotationDirectionClockwise);
  e->SetRate(300.0f);
  Running run(e);
  run.Update(20);  // 6 born
  ASSERT_EQ(run.Live(), 6u);
  e->SetActive(false);
  run.Expire({3, 4, 5});
  run.Update(21);
  EXPECT_EQ(run.Live(), 3u);
  EXPECT_EQ(run.State()->GetHighestSlot(), 2);
  EXPECT_EQ(run.State()->GetFreeSlotHint(), -1);
  const XParticleSet* set = run.Set();
  EXPECT_EQ(set->m_PositionSize.GetCount(), 3u);
  EXPECT_EQ(set->m_Alpha.GetCount(), 3u);
  EXPECT_EQ(set->m_Color.GetCount(), 3u);
  EXPECT_EQ(set->m_Frame.GetCount(), 3u);
  EXPECT_EQ(set->m_Rotation.GetCount(), 3u);
}

TEST(EmitterBirths, ADeathBelowTheHighestSlotLeavesAHoleThatTheNextBirthFills) {
  auto e = MakeEmitter<XBasicEmitter>(10, 200.0f);
  Running run(e);
  run.Update(22);  // 5 born in slots 0-4
  ASSERT_EQ(run.Live(), 5u);
  e->SetActive(false);
  run.Expire({1, 3});
  run.Update(23);
  EXPECT_EQ(run.Live(), 3u);
  EXPECT_EQ(run.Slots(), 5u) << "the holes are drawn as nothing";
  EXPECT_EQ(run.At(1).w, 0.0f);
  EXPECT_EQ(run.At(3).w, 0.0f);
  EXPECT_EQ(run.State()->GetFreeSlotHint(), 3);

  e->SetActive(true);
  run.Update(24);  // one due: the hint, slot 3; the next hint is slot 1
  EXPECT_EQ(run.State()->GetFreeSlotHint(), 1);
  run.Update(30);  // one due: slot 1
  EXPECT_EQ(run.Live(), 5u);
  EXPECT_EQ(run.Slots(), 5u);
  EXPECT_GT(run.At(1).w, 0.0f);
  EXPECT_GT(run.At(3).w, 0.0f);
}

TEST(EmitterBirths, BirthsAndDeathsKeepTheArraysWhereTheyWereSizedAtTheStart) {
  auto e = MakeEmitter<XBasicEmitter>(50, 2000.0f, 0.05f);
  e->SetColourChange(kColourChangeSingleStage);
  e->SetNumFrames(2);
  e->SetRotationDirection(kRotationDirectionAny);
  Running run(e);
  run.Update(10);
  const XParticleSet* set = run.Set();
  const void* arrays[] = {set->m_PositionSize.GetArray(), set->m_Alpha.GetArray(), set->m_Color.GetArray(),
                          set->m_Frame.GetArray(), set->m_Rotation.GetArray()};
  const void* velocities = run.State()->m_Velocities.data();
  uint32_t deaths = 0;
  for (uint32_t t = 20; t <= 1000; t += 10) {
    const uint32_t before = run.Live();
    run.Update(t);
    deaths += before > run.Live() ? before - run.Live() : 0;
    const void* now[] = {set->m_PositionSize.GetArray(), set->m_Alpha.GetArray(), set->m_Color.GetArray(),
                         set->m_Frame.GetArray(), set->m_Rotation.GetArray()};
    for (int i = 0; i < 5; ++i) ASSERT_EQ(now[i], arrays[i]) << "array " << i << " moved at " << t << " ms";
    ASSERT_EQ(run.State()->m_Velocities.data(), velocities);
  }
  EXPECT_GT(run.Live(), 0u);
  EXPECT_EQ(set->m_PositionSize.GetCount(), set->m_Rotation.GetCount());
}

TEST(EmitterBirths, ParticlesAreNeverBornWithoutSize) {
  // A size spread as wide as the size itself would give sizes of 0 or less, which the death
  // pass never counts dead.
  auto e = MakeEmitter<XBasicEmitter>(200, 10000.0f, 0.01f);
  e->SetInitialSize(0.001f);
  e->SetInitialSizeDeviation(0.009f);
  e->SetLifeSpan(0.05f);
  Running run(e);
  run.Update(20);
  for (uint32_t i = 0; i < run.Slots(); ++i) ASSERT_GT(run.At(i).w, 0.0f) << "slot " << i;
  for (uint32_t t = 40; t <= 200 && !run.State()->IsFinished(); t += 20) run.Update(t);
  EXPECT_EQ(run.Live(), 0u);
  EXPECT_TRUE(run.State()->IsFinished());
}

}  // namespace
