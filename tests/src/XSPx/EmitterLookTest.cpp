// What a particle looks like over its life: animation frames, single- and two-stage sizes,
// the three fades, both colour forms and the spin, each evaluated at a chosen energy; and
// finite values from templates whose spans are all 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EmitterTestSupport.h"
#include "XSPx/BasicEmitterState.h"
#include "XSPx/XBasicEmitter.h"

using namespace XSPxTest;

namespace {

// One particle of a basic emitter with a nominal life of 2 s and size 2, born at 10 ms; the
// particle is then given the energy e and the look is worked out by an update of length 0.
struct Look {
  ZelPtr<XBasicEmitter> e = MakeEmitter<XBasicEmitter>(1, 1000.0f, 2.0f);
  // Declared after the emitter and therefore destroyed before it. It stays empty until the first
  // call of At, so a test can still change the template before the emitter starts.
  std::unique_ptr<Running> run;
  Look() { e->SetInitialSize(2.0f); }
  // The first call starts the emitter and bears the single particle: at rate 1000, 10 ms make at
  // least ten due, but the capacity is 1. Later calls only replace the energy. Updating again at
  // the same 10 ms adds no time, so the look is worked out for exactly the energy given. Energy is
  // the life left: with a nominal life of 2, an energy of 1.7 means an age of 0.3 s.
  void At(float energy) {
    if (!run) {
      run = std::make_unique<Running>(e);
      run->Update(10);
      ASSERT_EQ(run->Live(), 1u);
    }
    run->State()->m_Energies[0] = energy;
    run->Update(10);
  }
  float Size() const { return run->At(0).w; }
  float Alpha() const { return run->Set()->m_Alpha[0]; }
  const XColor4f& Colour() const { return run->Set()->m_Color[0]; }
};

// One row of the table: setUp changes the template before the start, energy is handed to Look::At,
// and value picks the number that is compared with expected.
struct LookCase {
  const char* name;
  std::function<void(XBasicEmitter*)> setUp;
  float energy;
  std::function<float(const Look&)> value;
  float expected;
};

float SizeOf(const Look& l) { return l.Size(); }
float AlphaOf(const Look& l) { return l.Alpha(); }

void TwoStageSize(XBasicEmitter* e) {
  e->SetSizeChange(kSizeChangeTwoStage);
  e->SetTargetSizeFactor(1.5f);
  e->SetFinalSizeFactor(3.0f);
  e->SetFirstSizeChangeStart(2.0f);
  e->SetFirstSizeChangeEnd(1.5f);
  e->SetSecondSizeChangeStart(1.0f);
  e->SetSecondSizeChangeEnd(0.5f);
}

void Fade(XBasicEmitter* e, FadeMode mode) {
  e->SetFadeMode(mode);
  e->SetInitialAlpha(0.2f);
  e->SetTargetAlpha(1.0f);
  e->SetFinalAlpha(0.6f);
  e->SetFadeInEnergy(1.5f);
  e->SetFadeOutEnergy(0.5f);
}

TEST(EmitterLook, SizesAndFadesFollowTheParticlesEnergy) {
  // The frame is the age times the frame rate, cut to a whole number and wrapped by the number of
  // frames: 0.3 x 8 = 2.4 gives cell 2, and 0.9 x 8 = 7.2 gives 7, which wraps to cell 3 of 4.
  const LookCase cases[] = {
      {"frame 2 of 4 at 8 a second after 0.3 s",
       [](XBasicEmitter* e) {
         e->SetNumFrames(4);
         e->SetAnimationFrameRate(8.0f);
       },
       1.7f, [](const Look& l) { return l.run->Set()->m_Frame[0]; }, 2.0f},
      {"frames wrap by the cell count after 0.9 s",
       [](XBasicEmitter* e) {
         e->SetNumFrames(4);
         e->SetAnimationFrameRate(8.0f);
       },
       1.1f, [](const Look& l) { return l.run->Set()->m_Frame[0]; }, 3.0f},
      {"single-stage size three quarters through",
       [](XBasicEmitter* e) {
         e->SetSizeChange(kSizeChangeSingleStage);
         e->SetFinalSizeFactor(3.0f);
       },
       0.5f, SizeOf, 5.0f},  // 2 + 0.75 x (3 - 1) x 2
      {"two-stage size half through the first stage", TwoStageSize, 1.75f, SizeOf, 2.5f},
      {"two-stage size half through the second stage", TwoStageSize, 0.75f, SizeOf, 7.5f},
      // The end of the second stage: final factor x InitialSize x starting size, 3 x 2 x 2.
      {"two-stage size at its end", TwoStageSize, 0.25f, SizeOf, 12.0f},
      {"fade-in half way", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeIn); }, 1.75f, AlphaOf, 0.4f},
      {"fade-in complete", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeIn); }, 1.0f, AlphaOf, 0.6f},
      {"fade-out not begun", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeOut); }, 1.0f, AlphaOf, 0.2f},
      {"fade-out half way", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeOut); }, 0.25f, AlphaOf, 0.4f},
      {"fade-in-out in", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeInOut); }, 1.75f, AlphaOf, 0.6f},
      {"fade-in-out between", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeInOut); }, 1.0f, AlphaOf, 1.0f},
      {"fade-in-out out", [](XBasicEmitter* e) { Fade(e, kFadeModeFadeInOut); }, 0.25f, AlphaOf, 0.8f},
      {"no fade keeps the birth alpha", [](XBasicEmitter* e) { e->SetInitialAlpha(0.3f); }, 0.25f, AlphaOf, 0.3f},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new emitter for each row, since the start itself may change the template's factors and a
    // row must not inherit the settings of the one before.
    Look l;
    c.setUp(l.e);
    l.At(c.energy);
    EXPECT_NEAR(c.value(l), c.expected, 1e-5f);
  }
}

TEST(EmitterLook, ASizeSpreadScalesTheTwoStageSizeByEachParticlesStartingSize) {
  Look l;
  TwoStageSize(l.e);
  l.e->SetInitialSizeDeviation(0.5f);
  // This first call is there to start the emitter. The starting sizes do not exist before that,
  // and the value drawn from the spread is then replaced by a known one.
  l.At(1.0f);
  auto* st = static_cast<BasicEmitterState*>(l.run->State());
  ASSERT_EQ(st->m_StartingSizes.size(), 1u);
  st->m_StartingSizes[0] = 1.5f;
  l.At(0.25f);
  // The starting size of 1.5 takes the place of the usual 2, so the end of the second stage gives
  // 3 x 2 x 1.5 = 9 instead of 12.
  EXPECT_NEAR(l.Size(), 3.0f * 2.0f * 1.5f, 1e-5f);
}

TEST(EmitterLook, ColoursChangeInOneOrTwoStages) {
  // The alphas differ from colour to colour and from the InitialAlpha of 0.9 set below, so a
  // result shows where its alpha came from. Blending red's 0.7 with the 0.1 of the other two would
  // give a value that no row expects.
  const XColor4f red{1.0f, 0.0f, 0.0f, 0.7f}, green{0.0f, 1.0f, 0.0f, 0.1f}, blue{0.0f, 0.0f, 1.0f, 0.1f};
  const struct {
    ColourChange mode;
    // With a life of 2, an energy of 0.5 is three quarters of the way from red to blue in the
    // single stage, hence 0.25 and 0.75. The two stages run from 2 to 1 and from 1 to 0, so 1.5
    // and 0.5 are their midpoints.
    float energy;
    XColor4f expected;
  } cases[] = {
      {kColourChangeSingleStage, 0.5f, {0.25f, 0.0f, 0.75f, 0.9f}},  // alpha: InitialAlpha
      {kColourChangeTwoStage, 1.5f, {0.5f, 0.5f, 0.0f, 0.7f}},       // alpha: the birth colour's
      {kColourChangeTwoStage, 0.5f, {0.0f, 0.5f, 0.5f, 0.7f}},
      {kColourChangeStatic, 0.5f, {1.0f, 0.0f, 0.0f, 0.7f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " at " << c.energy);
    Look l;
    l.e->SetColourChange(c.mode);
    l.e->SetInitialAlpha(0.9f);
    l.e->SetInitialColour(&red);
    l.e->SetTargetColour(&green);
    l.e->SetFinalColour(&blue);
    l.e->SetFirstColourChangeStart(2.0f);
    l.e->SetFirstColourChangeEnd(1.0f);
    l.e->SetSecondColourChangeStart(1.0f);
    l.e->SetSecondColourChangeEnd(0.0f);
    l.At(c.energy);
    EXPECT_NEAR(l.Colour().r, c.expected.r, 1e-5f);
    EXPECT_NEAR(l.Colour().g, c.expected.g, 1e-5f);
    EXPECT_NEAR(l.Colour().b, c.expected.b, 1e-5f);
    EXPECT_NEAR(l.Colour().a, c.expected.a, 1e-5f);
  }
}

TEST(EmitterLook, ParticlesSpinByTheirRateAndAStaticAngleStays) {
  for (RotationDirection dir : {kRotationDirectionClockwise, kRotationDirectionCounterClockwise, kRotationDirectionAny,
                                kRotationDirectionStatic}) {
    SCOPED_TRACE(dir);
    auto e = MakeEmitter<XBasicEmitter>(1, 1000.0f, 10.0f);
    e->SetRotationDirection(dir);
    e->SetMinRotationRate(90.0f);
    e->SetMaxRotationRate(180.0f);
    Running run(e);
    run.Update(10);
    const float rate = static_cast<BasicEmitterState*>(run.State())->m_RotationRates[0];
    const float first = run.Set()->m_Rotation[0];
    EXPECT_EQ(first, rate) << "the first angle is the rate's number";
    // The template takes degrees per second while the state keeps radians, so the limits are
    // converted: 90 becomes about 1.571 and 180 about 3.142. Only the size is checked here,
    // because the sign carries the direction and may be either one for the mode that allows both.
    EXPECT_GE(std::fabs(rate), 90.0f * 3.14159265f / 180.0f - 1e-5f);
    EXPECT_LE(std::fabs(rate), 180.0f * 3.14159265f / 180.0f + 1e-5f);
    if (dir == kRotationDirectionClockwise) {
      EXPECT_GT(rate, 0.0f);
    }
    if (dir == kRotationDirectionCounterClockwise) {
      EXPECT_LT(rate, 0.0f);
    }
    run.Update(510);
    // The second update is 500 ms after the first, so a rate of 1.571 adds about 0.785. A static
    // particle also has a rate, which gives its first angle, but the angle is not advanced by it.
    const float expected = dir == kRotationDirectionStatic ? first : first + rate * 0.5f;
    EXPECT_NEAR(run.Set()->m_Rotation[0], expected, 1e-5f);
  }
}

// Everything an emitter keeps, bit for bit: positions and sizes, alpha, colours, cells, angles
// and energies, slot by slot.
std::vector<uint32_t> Bits(const Running& run) {
  std::vector<uint32_t> bits;
  // The bits are compared instead of the floats because a NaN does not equal itself and 0 equals
  // -0. Comparing the bits is stricter and also finds such differences.
  const auto put = [&bits](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    bits.push_back(u);
  };
  const XParticleSet& set = *run.Set();
  // The slot count and the live count come first, so element 1 of the result is the live count,
  // which the test below reads. Holes are included, because the loop goes over slots and not over
  // live particles.
  bits.push_back(run.Slots());
  bits.push_back(run.Live());
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    for (float f : {set.m_PositionSize[i].x, set.m_PositionSize[i].y, set.m_PositionSize[i].z, set.m_PositionSize[i].w,
                    set.m_Alpha[i], set.m_Color[i].r, set.m_Color[i].g, set.m_Color[i].b, set.m_Color[i].a,
                    set.m_Frame[i], set.m_Rotation[i], run.State()->m_Energies[i]})
      put(f);
  }
  return bits;
}

TEST(EmitterLook, LooksLeftOutForAWhileAreWhatTheyWouldHaveBeenOnceWorkedOutAgain) {
  // A dressed emitter with births, deaths, motion, both stages of size and colour, a fade, cells
  // and spin, run through 3 s: with its looks worked out on every update, and with them left
  // out of all but the last few. Only the looks may differ while they are left out.
  const auto run = [](uint32_t lookFromMs) {
    auto e = MakeEmitter<XBasicEmitter>(40, 30.0f, 0.8f);
    e->SetEnergyDeviation(0.3f);
    e->SetInitialSizeDeviation(0.5f);
    e->SetInitialSpeed(3.0f);
    e->SetFinalSpeedFactor(0.5f);
    TwoStageSize(e.Get());
    Fade(e.Get(), kFadeModeFadeInOut);
    const XColor4f red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
    e->SetColourChange(kColourChangeTwoStage);
    e->SetInitialColour(&red);
    e->SetTargetColour(&green);
    e->SetFinalColour(&blue);
    e->SetFirstColourChangeStart(0.8f);
    e->SetFirstColourChangeEnd(0.5f);
    e->SetSecondColourChangeStart(0.4f);
    e->SetSecondColourChangeEnd(0.1f);
    e->SetNumFrames(4);
    e->SetAnimationFrameRate(8.0f);
    e->SetRotationDirection(kRotationDirectionAny);
    e->SetMinRotationRate(90.0f);
    e->SetMaxRotationRate(180.0f);
    Running r(e);
    std::vector<std::vector<uint32_t>> motion;
    for (uint32_t ms = 20; ms <= 3000; ms += 20) {
      SetParticleLookUpdates(ms >= lookFromMs);
      r.Update(ms);
      motion.push_back({r.Slots(), r.Live()});
      // Only what must not depend on the looks is recorded: position, energy and angle. The angle
      // belongs here because it builds up from update to update and could not be recovered later.
      // Size, alpha, colour and cell are left out, since they may be stale while the looks are
      // off.
      for (uint32_t i = 0; i < r.Slots(); ++i)
        for (float f : {r.At(i).x, r.At(i).y, r.At(i).z, r.State()->m_Energies[i], r.Set()->m_Rotation[i]}) {
          uint32_t u;
          std::memcpy(&u, &f, sizeof u);
          motion.back().push_back(u);
        }
    }
    // The switch is shared by the emitters, so it is put back on before the next run and for the
    // tests that follow.
    SetParticleLookUpdates(true);
    return std::make_pair(motion, Bits(r));
  };
  const auto always = run(0);
  const auto late = run(2960);
  ASSERT_TRUE(AreParticleLookUpdatesOn());
  // About 30 x 0.8 = 24 particles are alive at a time, so this guards against two nearly empty
  // runs agreeing with each other.
  EXPECT_GT(always.second[1], 10u) << "particles alive at the end";
  EXPECT_EQ(always.first, late.first) << "motion, lives, deaths and births";
  EXPECT_EQ(always.second, late.second) << "every array after the looks are worked out again";
}

TEST(EmitterLook, TemplatesWithoutSpansGiveFiniteLooks) {
  // Every span a formula divides by left at 0: the nominal life, the fade energies, the stages.
  for (FadeMode fade : {kFadeModeFadeIn, kFadeModeFadeOut, kFadeModeFadeInOut}) {
    for (SizeChange size : {kSizeChangeSingleStage, kSizeChangeTwoStage}) {
      for (ColourChange colour : {kColourChangeSingleStage, kColourChangeTwoStage}) {
        SCOPED_TRACE(testing::Message() << fade << " " << size << " " << colour);
        // The nominal life is 0, so any fraction of life spent would divide by it. Rate 1000 with
        // four slots keeps refilling the emitter, so new particles with different short lives pass
        // through the formulas during the 50 updates.
        auto e = MakeEmitter<XBasicEmitter>(4, 1000.0f, 0.0f);
        e->SetEnergyDeviation(1.0f);  // lives come from the spread alone
        e->SetInitialSpeed(1.0f);
        e->SetFinalSpeedFactor(2.0f);
        e->SetFadeMode(fade);
        e->SetSizeChange(size);
        e->SetColourChange(colour);
        e->SetNumFrames(4);
        e->SetAnimationFrameRate(10.0f);
        Running run(e);
        for (uint32_t ms = 10; ms <= 500; ms += 10) {
          run.Update(ms);
          // Checked after each update and not only at the end, because a slot that is reused or
          // emptied could overwrite an infinity or NaN before the loop is over.
          for (uint32_t i = 0; i < run.Slots(); ++i) {
            const XCoord4f& p = run.At(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w));
            ASSERT_TRUE(std::isfinite(run.Set()->m_Alpha[i]));
            const XColor4f& c = run.Set()->m_Color[i];
            ASSERT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a));
            ASSERT_TRUE(std::isfinite(run.Set()->m_Frame[i]));
          }
        }
      }
    }
  }
}

}  // namespace
