// The fast scalar functions: exact edge values and error bounds worked out from each method.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "XMath/XMath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// One step of the 16-bit angle: a turn is 65536 steps.
constexpr double kAngleStep = kPi / 32768.0;

double HalfUlp(float v) {
  const float a = std::fabs(v);
  return (std::nextafter(a, INFINITY) - a) * 0.5;
}

// The two quarter-turn polynomials of SinCos, evaluated exactly, against the true functions at
// every quantised angle of a quarter turn: the largest error the method can make on top of
// rounding the angle to its 16-bit step.
double SinCosPolynomialError() {
  double worst = 0.0;
  for (int c = 0; c <= 16384; ++c) {
    const double f = c * static_cast<double>(9.58738e-5f);
    const double g = f * f;
    const double s = ((double{0.00761f} * g - double{0.16605f}) * g + 1.0) * f;
    const double co = (double{0.03705f} * g - double{0.4967f}) * g + 1.0;
    const double exact = c * kAngleStep;
    worst = std::fmax(worst, std::fabs(s - std::sin(exact)));
    worst = std::fmax(worst, std::fabs(co - std::cos(exact)));
  }
  return worst;
}

}  // namespace

TEST(XMathSinCos, EdgeAngles) {
  struct Case {
    float angle;
    float sine, cosine, tolerance;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f, 0.0f},
      {1.5707964f, 1.0f, 0.0f, 1e-4f},   // the cosine polynomial at 0 gives the sine
      {-1.5707964f, -1.0f, 0.0f, 1e-4f},
      {3.1415927f, 0.0f, -1.0f, 1e-4f},
      {-3.1415927f, 0.0f, -1.0f, 1e-4f},
      {0.7853982f, 0.70710677f, 0.70710677f, 1e-3f},
      {2.0f * 3.1415927f, 0.0f, 1.0f, 1e-4f},  // whole turns wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float s = -9, co = -9;
    XMath::SinCos(s, co, c.angle);
    EXPECT_NEAR(c.sine, s, c.tolerance);
    EXPECT_NEAR(c.cosine, co, c.tolerance);
  }
}

TEST(XMathSinCos, StaysWithinTheMethodsBoundOverADenseSweep) {
  constexpr float kRange = 4.0f * 3.1415927f;
  const double polynomial = SinCosPolynomialError();
  // Rounding on the way to the 16-bit angle, at the largest angle of the sweep: the sum with
  // pi, the constant pi itself, and the product with 32768/pi (in radians).
  const float sum = kRange + 3.1415927f;
  const double inputRounding = HalfUlp(sum) + std::fabs(double{3.1415927f} - kPi) +
                               HalfUlp(sum * 10430.378f) * kAngleStep;
  // Truncation loses less than one step; the single-precision polynomial adds a few
  // roundings of values up to 1.
  const double bound = polynomial + kAngleStep + inputRounding + 4.0 * 0x1p-24;
  EXPECT_LT(bound, 2e-3);  // the method is good to about a thousandth

  double worst = 0.0;
  const int kSteps = 2000000;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = -kRange + 2.0f * kRange * static_cast<float>(i) / kSteps;
    float s, c;
    XMath::SinCos(s, c, angle);
    worst = std::fmax(worst, std::fabs(s - std::sin(static_cast<double>(angle))));
    worst = std::fmax(worst, std::fabs(c - std::cos(static_cast<double>(angle))));
  }
  EXPECT_LE(worst, bound);
  // The bound is not loose by more than the rounding terms: the polynomial error shows up.
  EXPECT_GE(worst, polynomial);
}

TEST(XMathSinCos, IsAFunctionOfTheQuantisedAngle) {
  // Two angles inside one 16-bit step give the very same bits.
  float s1, c1, s2, c2;
  XMath::SinCos(s1, c1, 0.30001f);
  XMath::SinCos(s2, c2, 0.30002f);
  EXPECT_EQ(std::bit_cast<uint32_t>(s1), std::bit_cast<uint32_t>(s2));
  EXPECT_EQ(std::bit_cast<uint32_t>(c1), std::bit_cast<uint32_t>(c2));
}

TEST(XMathInvSqrt, EdgeValues) {
  EXPECT_NEAR(0.5f, XMath::InvSqrt(4.0f), 1e-6f);
  EXPECT_NEAR(1.0f, XMath::InvSqrt(1.0f), 1e-6f);  // the overwritten entry
  EXPECT_NEAR(2.0f, XMath::InvSqrt(0.25f), 2e-6f);
  EXPECT_NEAR(0.001f, XMath::InvSqrt(1e6f), 1e-9f);
}

TEST(XMathInvSqrt, StaysWithinTheMethodsBoundOverADenseSweep) {
  // The first estimate takes 6 mantissa bits of x (1/sqrt moves by at most 2^-7 relative
  // across one slice) and keeps 8 mantissa bits of the result, rounded with a quarter-step
  // bias (at most 3 * 2^-10 relative).
  const double e0 = (1.0 + 0x1p-7) * (1.0 + 3.0 * 0x1p-10) - 1.0;
  // A Newton step turns a relative error e into 1.5 e^2 + 0.5 e^3.
  const double e1 = 1.5 * e0 * e0 + 0.5 * e0 * e0 * e0;
  const double e2 = 1.5 * e1 * e1 + 0.5 * e1 * e1 * e1;
  // The roundings of the last step are not squared away.
  const double bound = e2 + 4.0 * 0x1p-24;

  double worst = 0.0;
  auto check = [&](float x) {
    const double exact = 1.0 / std::sqrt(static_cast<double>(x));
    worst = std::fmax(worst, std::fabs(XMath::InvSqrt(x) - exact) / exact);
  };
  // Every float of [0.5, 2): both halves of the table, every slice.
  for (uint32_t b = std::bit_cast<uint32_t>(0.5f); b < std::bit_cast<uint32_t>(2.0f); ++b)
    check(std::bit_cast<float>(b));
  // And a sparse walk over the normal range.
  for (uint32_t b = std::bit_cast<uint32_t>(1e-30f); b < std::bit_cast<uint32_t>(1e30f); b += 4099)
    check(std::bit_cast<float>(b));
  EXPECT_LE(worst, bound);
  EXPECT_LT(bound, 4e-7);
}

TEST(XMathInvSqrt, AnswersTheSameWithoutItsTable) {
  // Outside the engine's run the entries are computed on the spot: same bits, no crash.
  const float inputs[] = {1.0f, 4.0f, 0.3f, 12345.678f, 1e-20f};
  uint32_t before[5];
  for (int i = 0; i < 5; ++i) before[i] = std::bit_cast<uint32_t>(XMath::InvSqrt(inputs[i]));
  ASSERT_EQ(ZEL_OK, XMath::ShutdownInvSqrtTable());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], std::bit_cast<uint32_t>(XMath::InvSqrt(inputs[i])));
  ASSERT_EQ(ZEL_OK, XMath::InitInvSqrtTable());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], std::bit_cast<uint32_t>(XMath::InvSqrt(inputs[i])));
}

TEST(XMathPolynomials, FollowTheLibraryWithinTheirKnownError) {
  struct Case {
    const char* name;
    float (*fn)(float);
    double (*reference)(double);
    double lo, hi, tolerance;
  };
  const Case cases[] = {
      {"Sin", XMath::Sin, std::sin, -kPi / 2, kPi / 2, 3e-7},
      {"Cos", XMath::Cos, std::cos, -kPi / 2, kPi / 2, 3e-7},
      {"Tan", XMath::Tan, std::tan, -kPi / 4, kPi / 4, 3e-7},
      {"TanFast", XMath::TanFast, std::tan, -kPi / 4, kPi / 4, 1e-3},
      {"ATan", XMath::ATan, std::atan, -1, 1, 2e-5},
      {"ATanFast", XMath::ATanFast, std::atan, -1, 1, 5e-3},
      {"ATanPrecise", XMath::ATanPrecise, std::atan, -1, 1, 3e-7},
      {"ASin", XMath::ASin, std::asin, 0, 1, 7e-5},
      {"ACos", XMath::ACos, std::acos, 0, 1, 7e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double worst = 0.0;
    for (int i = 0; i <= 20000; ++i) {
      const float x = static_cast<float>(c.lo + (c.hi - c.lo) * i / 20000.0);
      worst = std::fmax(worst, std::fabs(c.fn(x) - c.reference(x)));
    }
    EXPECT_LE(worst, c.tolerance);
  }
  EXPECT_EQ(0.0f, XMath::ACos(1.0f));
  EXPECT_NEAR(1.5707964f, XMath::ASin(1.0f), 1e-6f);
}
