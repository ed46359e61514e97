// Values an archive can hold that are no ordinary numbers (an endless particle life, a place
// that is not a number) keep the simulation's results in range: frames within the atlas,
// trails that bear nothing while their place is undefined and go on once it is known again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EmitterTestSupport.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"

using namespace XSPxTest;

namespace {

TEST(EmitterNonNumber, AnEndlessParticleLifeShowsTheFirstFrameAndLivesOn) {
  auto e = MakeEmitter<XBasicEmitter>(4, 100.0f, std::numeric_limits<float>::infinity());
  e->SetNumFrames(4);
  e->SetAnimationFrameRate(8.0f);
  Running run(e);
  for (uint32_t ms = 10; ms <= 1000; ms += 10) {
    run.Update(ms);
    for (uint32_t i = 0; i < run.Slots(); ++i) ASSERT_EQ(run.Set()->m_Frame[i], 0.0f) << ms;
  }
  EXPECT_EQ(run.Live(), 4u);
}

TEST(EmitterNonNumber, ATrailWhosePlaceIsNoNumberBearsNothingAndGoesOnAfterwards) {
  auto e = MakeEmitter<XMissileTrailEmitter>(100, 0.0f, 10.0f);
  e->SetEmitterUsesWorldSpace(true);
  e->SetMaxParticleGap(3.0f);
  XMatrix43 at = *e->GetEmitterXForm();
  at.m41 = 1.0f;
  e->SetEmitterXForm(&at);
  Running run(e);
  uint32_t ms = 0;
  for (float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0f}) {
    at.m41 = x;
    e->SetEmitterXForm(&at);
    run.Update(ms += 20);
    EXPECT_EQ(run.Live(), 0u) << x;
  }
  at.m41 = 11.0f;  // a 10-unit move from the place it came back to
  e->SetEmitterXForm(&at);
  run.Update(ms += 20);
  ASSERT_EQ(run.Live(), 3u);
  EXPECT_FLOAT_EQ(run.At(0).x, 1.0f);
}

}  // namespace
