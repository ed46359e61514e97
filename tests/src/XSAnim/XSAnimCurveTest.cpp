// Curve evaluation: key look-up, steps, Hermite and weighted Bezier segments, the handle
// constraint, the root finder and every infinity mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "XSAnim/XAnimCurve.h"
#include "XSAnimSamples.h"

using XSAnimTest::Key;

namespace {

// Evaluates small hand-made curves and compares the results with values worked out on paper. Modes
// packs the two infinity modes into a flag word, Channel joins flags and keys, and Ramp supplies
// the line most of the infinity cases share. An evaluation also leaves its segment set-up in a
// cache and may change the channel's linear flag, so the set-up tests evaluate first and inspect
// afterwards. The last test calls the key search, the root finder and the basis conversion
// directly.
uint16_t Modes(uint32_t pre, uint32_t post) {
  return static_cast<uint16_t>((pre << kAnimChannelPreInfinityShift) | (post << kAnimChannelPostInfinityShift));
}

AnimChannel Channel(uint16_t flags, std::vector<AnimKey> keys) {
  AnimChannel c;
  // The must-contribute bit is added to whatever flags a case asks for. The bitwise or yields an
  // int, hence the cast back to 16 bits.
  c.flags = static_cast<uint16_t>(flags | kAnimChannelMustContribute);
  c.keys = std::move(keys);
  return c;
}

// (0, 0) and (2, 4) joined by a straight line of slope 2.
std::vector<AnimKey> Ramp() { return {Key(0, 0, 0, 0, 1, 2), Key(2, 4, 1, 2)}; }

TEST(XSAnimCurve, ValuesAtTimes) {
  const uint16_t weighted = kAnimChannelIsWeighted;
  struct Case {
    const char* what;
    AnimChannel channel;
    float t;
    float expected;
    float tolerance;
  };
  // Ramp spans 2 in time and 4 in value. Cycle-relative at 5 is two cycles plus 1: v(1) = 2,
  // raised by 2 × 4, gives 10. Plain cycle at -0.5 wraps to 1.5 and gives 3. Oscillating at -2.5
  // mirrors to 2.5, which lies in the returning span, so 4 - 2.5 = 1.5 and again 3. Pre linear
  // follows the in-tangent (2, 1) of the key (1, 3): 3 - 2 × 0.5 = 2. A tangent without time
  // extent holds the end value instead of dividing by zero.
  const Case cases[] = {
      {"one key, before", Channel(0, {Key(3, 7)}), -5.0f, 7.0f, 0.0f},
      {"one key, on it", Channel(0, {Key(3, 7)}), 3.0f, 7.0f, 0.0f},
      {"one key, after", Channel(0, {Key(3, 7)}), 10.0f, 7.0f, 0.0f},
      {"one key, cycling modes see no range", Channel(Modes(2, 3), {Key(3, 7)}), 11.0f, 7.0f, 0.0f},
      {"step inside", Channel(0, {Key(0, 0), Key(1, 10)}), 0.5f, 0.0f, 0.0f},
      {"step just before the key", Channel(0, {Key(0, 0), Key(1, 10)}), 0.999f, 0.0f, 0.0f},
      {"step at the key", Channel(0, {Key(0, 0), Key(1, 10)}), 1.0f, 10.0f, 0.0f},
      {"Hermite straight line", Channel(0, {Key(0, 0, 0, 0, 1, 10), Key(1, 10, 1, 10)}), 0.5f, 5.0f, 1e-5f},
      {"weighted straight line", Channel(weighted, {Key(0, 0, 0, 0, 1, 10), Key(1, 10, 1, 10)}), 0.25f, 2.5f, 1e-5f},
      {"static", Channel(kAnimChannelIsStatic, Ramp()), 1.5f, 0.0f, 0.0f},
      {"constant after the keys", Channel(0, Ramp()), 9.0f, 4.0f, 0.0f},
      {"constant before the keys", Channel(0, Ramp()), -9.0f, 0.0f, 0.0f},
      {"post cycle-relative, one cycle up", Channel(Modes(0, 3), Ramp()), 3.0f, 2.0f + 4.0f, 1e-5f},
      {"post cycle-relative, two cycles up", Channel(Modes(0, 3), Ramp()), 5.0f, 2.0f + 8.0f, 1e-5f},
      {"pre cycle-relative", Channel(Modes(3, 0), Ramp()), -1.0f, 2.0f - 4.0f, 1e-5f},
      {"post cycle", Channel(Modes(0, 2), Ramp()), 2.5f, 1.0f, 1e-5f},
      {"pre cycle", Channel(Modes(2, 0), Ramp()), -0.5f, 3.0f, 1e-5f},
      {"pre oscillate, mirrored", Channel(Modes(4, 0), Ramp()), -0.5f, 1.0f, 1e-5f},     // v(0.5)
      {"pre oscillate, second span", Channel(Modes(4, 0), Ramp()), -2.5f, 3.0f, 1e-5f},  // v(1.5)
      {"post oscillate, mirrored", Channel(Modes(0, 4), Ramp()), 2.5f, 3.0f, 1e-5f},     // v(1.5)
      {"pre linear", Channel(Modes(1, 0), {Key(1, 3, 2, 1), Key(2, 5)}), -1.0f, 2.0f, 1e-6f},
      {"post linear", Channel(Modes(0, 1), {Key(0, 0), Key(1, 3, 0, 0, 2, 1)}), 3.0f, 4.0f, 1e-6f},
      {"post linear without time extent", Channel(Modes(0, 1), {Key(0, 0), Key(1, 3, 0, 0, 0, 1)}), 3.0f, 3.0f, 0},
  };
  for (const Case& c : cases) {
    // Evaluation takes a channel it may modify, so each case works on a copy of the constant table
    // entry.
    AnimChannel channel = c.channel;
    const float v = EvaluateChannel(&channel, c.t);
    if (c.tolerance == 0.0f)
      EXPECT_EQ(v, c.expected) << c.what;
    else
      EXPECT_NEAR(v, c.expected, c.tolerance) << c.what;
  }
  // Neither a missing channel nor one without keys is an error; both evaluate to 0.
  EXPECT_EQ(EvaluateChannel(nullptr, 1.0f), 0.0f);
  AnimChannel empty;
  EXPECT_EQ(EvaluateChannel(&empty, 1.0f), 0.0f);
}

TEST(XSAnimCurve, ModesFiveToSevenHoldTheEndValues) {
  // The modes a channel of AddClip starts with; damaged data holds 6 and 7 as well.
  for (uint32_t mode = 5; mode <= 7; ++mode) {
    AnimChannel channel = Channel(Modes(mode, mode), {Key(10, 1, 0, 0, 1, 1), Key(20, 3, 1, 1)});
    EXPECT_EQ(EvaluateChannel(&channel, 1000.0f), 3.0f) << mode;
    EXPECT_EQ(EvaluateChannel(&channel, -1000.0f), 1.0f) << mode;
    // Called directly, the extrapolation needs to be told the side: false for a time after the
    // last key, true for one before the first.
    EXPECT_EQ(ExtrapolateChannel(&channel, 1000.0f, false), 3.0f) << mode;
    EXPECT_EQ(ExtrapolateChannel(&channel, -1000.0f, true), 1.0f) << mode;
  }
}

TEST(XSAnimCurve, SegmentsSetUpTheirPolynomials) {
  // A weighted straight line: the inner handles sit at the floats nearest one and two thirds,
  // which are not quite those: IsLinear is cleared, and the time polynomial is u.
  AnimChannel line =
      Channel(kAnimChannelIsWeighted | kAnimChannelIsLinear, {Key(0, 0, 0, 0, 1, 10), Key(1, 10, 1, 10)});
  // Has to run before the checks below, since it is this call that clears the flag and fills the
  // cache.
  EXPECT_NEAR(EvaluateChannel(&line, 0.25f), 2.5f, 1e-5f);
  EXPECT_EQ(line.flags & kAnimChannelIsLinear, 0);
  // A reference, not a copy: after the next evaluation the same name shows that channel's set-up.
  const CurveSegmentCache& cache = GetCurveSegmentCache();
  EXPECT_FALSE(cache.step);
  // The index is the power of u, so the coefficients 1, 0, 0 for u, u² and u³ mean that time
  // equals u.
  EXPECT_NEAR(cache.timePoly[1], 1.0f, 1e-6f);
  EXPECT_NEAR(cache.timePoly[2], 0.0f, 1e-6f);
  EXPECT_NEAR(cache.timePoly[3], 0.0f, 1e-6f);

  // An in-tangent with no time extent: the Hermite set-up takes the vertical slope for it.
  AnimChannel vertical = Channel(0, {Key(0, 0, 0, 0, 1, 1), Key(1, 1, 0, 1)});
  EvaluateChannel(&vertical, 0.5f);
  const float m1 = (1.0f * kCurveOneThird) / (1.0f * kCurveOneThird);
  const float m2 = kCurveVerticalSlope;
  // Here the highest power comes first, with a time and value span of 1 each. The comparison is
  // exact, so the order of operations matters: writing 2 * m1 in place of the two subtractions
  // could round differently.
  EXPECT_EQ(cache.hermite[0], (m1 * 1 + m2 * 1 - 1 - 1) * 1.0f / 1.0f);
  EXPECT_EQ(cache.hermite[1], 3.0f - m1 - m1 - m2);
  EXPECT_EQ(cache.hermite[2], m1);

  // Exactly one and two thirds of the span set the bit.
  AnimChannel exact = Channel(kAnimChannelIsWeighted, {});
  float X[4] = {0, kCurveOneThird, kCurveTwoThirds, 1};
  float Y[4] = {0, 1, 2, 3};
  // The control points are passed in as arrays, so the channel needs no keys; it only receives the
  // flag.
  BezierSegmentSetup(&exact, X, Y);
  EXPECT_NE(exact.flags & kAnimChannelIsLinear, 0);
}

TEST(XSAnimCurve, OvershootingHandlesKeepTimeRunningForward) {
  // The out-handle reaches past the next key: without the constraint the time polynomial would
  // fold back and give two parameters for one time.
  AnimChannel channel = Channel(kAnimChannelIsWeighted, {Key(0, 0, 0, 0, 6, 6), Key(1, 1, 6, 6)});
  // A handle is a third of its tangent: the out-handle reaches time 2 and the in-handle 1 - 2 =
  // -1, both outside the span from 0 to 1.
  EvaluateChannel(&channel, 0.5f);
  const CurveSegmentCache& cache = GetCurveSegmentCache();
  float previous = -1.0f;
  for (int k = 0; k <= 100; ++k) {
    const float p = EvaluatePolynomial(cache.timePoly, 3, static_cast<float>(k) / 100.0f);
    EXPECT_GE(p, previous - 1e-6f) << k;
    previous = p;
  }
  // Along a rising tangent the value rises with the time.
  previous = -1.0f;
  // The same check through the whole evaluator, which first has to solve the time polynomial for
  // its parameter.
  for (int i = 0; i <= 100; ++i) {
    const float v = EvaluateChannel(&channel, static_cast<float>(i) / 100.0f);
    EXPECT_GE(v, previous - 1e-5f) << i;
    previous = v;
  }
  // Both handles start outside the allowed range, one above four thirds and one below 0.
  float c1 = 2.0f, c2 = -0.5f;
  ConstrainBezierHandles(&c1, &c2);
  EXPECT_LE(c1, kCurveFourThirds);
  EXPECT_GE(c2, 0.0f);
}

TEST(XSAnimCurve, KeyLookUpAndRoots) {
  const AnimChannel channel = Channel(0, {Key(0, 0), Key(1, 1), Key(2, 2), Key(4, 3)});
  struct Case {
    float t;
    bool exact;
    uint32_t index;
  };
  // On a miss the index is that of the first later key: 0.5 gives 1, and 5 gives 4, the key count,
  // which is no valid key.
  const Case cases[] = {{-1, false, 0}, {0, true, 0}, {0.5f, false, 1}, {2, true, 2},
                        {3, false, 3},  {4, true, 3}, {5, false, 4}};
  for (const Case& c : cases) {
    // 99 is no valid answer, so an index left unwritten would fail.
    uint32_t index = 99;
    EXPECT_EQ(FindKeyIndex(&channel, c.t, &index), c.exact) << c.t;
    EXPECT_EQ(index, c.index) << c.t;
  }

  EXPECT_EQ(CurveEpsilon(), std::ldexp(1.0f, -23));
  float roots[4];
  // (x - 0.25)(x - 0.5)(x - 0.75)
  const float cubic[4] = {-0.09375f, 0.6875f, -1.5f, 1.0f};
  ASSERT_EQ(FindPolynomialRoots(cubic, 3, 0.0f, true, 1.0f, true, roots), 3);
  EXPECT_NEAR(roots[0], 0.25f, 1e-5f);
  EXPECT_NEAR(roots[1], 0.5f, 1e-5f);
  EXPECT_NEAR(roots[2], 0.75f, 1e-5f);
  const float zero[4] = {0, 0, 0, 0};
  // Every x solves the zero polynomial; -1 keeps that apart from 0, which means no root in the
  // range.
  EXPECT_EQ(FindPolynomialRoots(zero, 3, 0.0f, true, 1.0f, true, roots), -1);
  const float outside[2] = {-2.0f, 1.0f};  // x = 2
  EXPECT_EQ(FindPolynomialRoots(outside, 1, 0.0f, true, 1.0f, true, roots), 0);
  const float atBound[2] = {-1.0f, 1.0f};  // x = 1, inclusive only
  EXPECT_EQ(FindPolynomialRoots(atBound, 1, 0.0f, true, 1.0f, true, roots), 1);
  EXPECT_EQ(roots[0], 1.0f);
  // The flag after each bound says whether the bound itself belongs to the range; without it the
  // root at 1 is dropped.
  EXPECT_EQ(FindPolynomialRoots(atBound, 1, 0.0f, true, 1.0f, false, roots), 0);
  const float square[3] = {-0.5f, 0.0f, 1.0f};
  EXPECT_NEAR(FindRootInInterval(square, 2, 0.0f, 1.0f, 0.0f), std::sqrt(0.5f), 1e-6f);
  float basis[4];
  // By hand: 3 × (2 - 1) = 3, then 3 × (1 - 4 + 4) = 3, and 8 - 12 + 6 - 1 = 1.
  BezierToPowerBasis(1, 2, 4, 8, basis);
  EXPECT_EQ(basis[0], 1.0f);
  EXPECT_EQ(basis[1], 3.0f);
  EXPECT_EQ(basis[2], 3.0f);
  EXPECT_EQ(basis[3], 1.0f);
}

}  // namespace
