/*
 * Turns a channel and a time into a value. Outside the keys, a mode other than constant leads to
 * Extrapolate, which continues the end tangent or maps the time back between the keys and
 * evaluates again. Inside, a binary search finds the two neighbouring keys, and their tangents
 * give four control points for a Hermite or a Bezier segment. Each set-up function fills the
 * shared segment cache that its evaluation function reads, so the two must run as a pair with no
 * other set-up between them. The Bezier path also needs the polynomial root finder, to get the
 * curve parameter from the time.
 */
#include "XSAnim/XAnimCurve.h"

#include <cmath>

#include "XSAnim/XSAnimEnums.h"

namespace {

// Results taken straight from a key (exact hit, static channel, held end value) leave this
// untouched, and a stepped segment changes only the step flag, so the other members can belong to
// an earlier segment.
CurveSegmentCache g_Segment;

// Extrapolation evaluates the curve again inside the keys; rounding can land that time just
// outside them once more. Beyond this depth the end values hold, so no data can recurse for ever.
constexpr int kMaxExtrapolationDepth = 4;
// Brent's method converges long before this; the cap only guards against NaN brackets.
constexpr int kMaxRootIterations = 100;
constexpr uint32_t kMaxRoots = 4;

float T(const AnimKey& k) { return k.time; }
float V(const AnimKey& k) { return k.value; }

// The modes the evaluation knows; 5-7 (never filled, or damaged data) hold the end value like
// kInfinityConstant.
uint32_t EffectiveMode(uint32_t mode) { return mode >= kInfinityInvalid ? kInfinityConstant : mode; }

bool IsEven(float cycles) { return std::fmod(cycles, 2.0f) == 0.0f; }

float Evaluate(AnimChannel* channel, float t, int depth);

float Extrapolate(AnimChannel* channel, float t, bool before, int depth) {
  const std::vector<AnimKey>& keys = channel->keys;
  const AnimKey& first = keys.front();
  const AnimKey& last = keys.back();
  const float t0 = T(first);
  const float t1 = T(last);
  const float range = t1 - t0;
  // A single key, or keys without extent in time, has no cycle to repeat; returning here also
  // keeps the division by range valid.
  if (range == 0.0f) return V(first);
  const float d = t > t1 ? t - t1 : t - t0;
  const float q = d / range;
  float whole = 0.0f;
  const float fraction = std::modf(q, &whole);
  // Counts repetitions from 1. With keys from 0 to 10 and t = 23, q is 1.3, so cycles is 2 and o
  // is 3: cycle reads the curve at 3, and cycle-relative adds twice the rise from first to last
  // key.
  const float cycles = std::fabs(whole) + 1.0f;
  const float o = range * std::fabs(fraction);
  const uint32_t mode = EffectiveMode(before ? channel->GetPreInfinity() : channel->GetPostInfinity());
  if (before) {
    switch (mode) {
      case kInfinityCycle:
      case kInfinityCycleRelative: {
        // Before the keys the offset counts back from the last key: with keys from 0 to 10, t = -3
        // gives o = 3 and reads the curve at 7.
        float v = Evaluate(channel, t1 - o, depth);
        if (mode == kInfinityCycleRelative) v = v - cycles * (V(last) - V(first));
        return v;
      }
      case kInfinityLinear: {
        const float ix = first.inX;
        if (ix == 0.0f) return V(first);
        return V(first) - (t0 - t) * static_cast<float>(first.inY) / ix;
      }
      case kInfinityOscillate:
        // Odd repetitions run mirrored. With keys from 0 to 10, t = -3 is in repetition 1 and
        // reads the curve at 3, not at 7.
        return IsEven(cycles) ? Evaluate(channel, t1 - o, depth) : Evaluate(channel, t0 + o, depth);
      default:
        return V(first);
    }
  }
  switch (mode) {
    case kInfinityCycle:
    case kInfinityCycleRelative: {
      float v = Evaluate(channel, t0 + o, depth);
      if (mode == kInfinityCycleRelative) v = v + cycles * (V(last) - V(first));
      return v;
    }
    case kInfinityLinear: {
      const float ox = last.outX;
      if (ox == 0.0f) return V(last);
      return V(last) + (t - t1) * static_cast<float>(last.outY) / ox;
    }
    case kInfinityOscillate:
      return IsEven(cycles) ? Evaluate(channel, t0 + o, depth) : Evaluate(channel, t1 - o, depth);
    default:
      return V(last);
  }
}

float Evaluate(AnimChannel* channel, float t, int depth) {
  if (!channel || channel->keys.empty()) return 0.0f;
  const std::vector<AnimKey>& keys = channel->keys;
  if (depth < kMaxExtrapolationDepth) {
    if (EffectiveMode(channel->GetPreInfinity()) != kInfinityConstant && t < T(keys.front()))
      return Extrapolate(channel, t, true, depth + 1);
    if (EffectiveMode(channel->GetPostInfinity()) != kInfinityConstant && t > T(keys.back()))
      return Extrapolate(channel, t, false, depth + 1);
  }
  // Tested after the infinity modes, so a static channel can still follow a linear tangent outside
  // its keys.
  if (channel->flags & kAnimChannelIsStatic) return V(keys.front());
  uint32_t i = 0;
  const bool exact = FindKeyIndex(channel, t, &i);
  // With no exact hit, index 0 means t lies before the first key. It must be caught here because
  // the segment below reads keys[i - 1].
  if (exact || i == 0) return V(keys[i]);
  if (i == keys.size()) return V(keys.back());
  const AnimKey& k0 = keys[i - 1];
  const AnimKey& k1 = keys[i];
  const float outX = k0.outX;
  const float outY = k0.outY;
  // An out tangent of zero in both parts marks a step: the value of k0 holds until the time of k1
  // is reached.
  if (outX == 0.0f && outY == 0.0f) {
    g_Segment.step = true;
    return V(k0);
  }
  g_Segment.step = false;
  float X[4];
  float Y[4];
  X[0] = T(k0);
  Y[0] = V(k0);
  // Tangents are stored at three times the handle's length: an outX of 3 puts the inner control
  // point 1 after the key. The in tangent is subtracted, since its handle lies before k1.
  X[1] = X[0] + outX * kCurveOneThird;
  Y[1] = Y[0] + outY * kCurveOneThird;
  X[3] = T(k1);
  Y[3] = V(k1);
  X[2] = X[3] - static_cast<float>(k1.inX) * kCurveOneThird;
  Y[2] = Y[3] - static_cast<float>(k1.inY) * kCurveOneThird;
  if (channel->flags & kAnimChannelIsWeighted) {
    BezierSegmentSetup(channel, X, Y);
    return BezierSegmentEvaluate(t);
  }
  HermiteSegmentSetup(X, Y);
  return HermiteSegmentEvaluate(t);
}

}  // namespace

const CurveSegmentCache& GetCurveSegmentCache() { return g_Segment; }

float CurveEpsilon() {
  static const float epsilon = [] {
    float e = 1.0f;
    do {
      e *= 0.5f;
    } while (1.0f + e != 1.0f);
    // The loop stops at the first value too small to change 1, so doubling goes back to the last
    // one that did.
    return e * 2.0f;
  }();
  return epsilon;
}

float EvaluateChannel(AnimChannel* channel, float t) { return Evaluate(channel, t, 0); }

float ExtrapolateChannel(AnimChannel* channel, float t, bool before) {
  if (!channel || channel->keys.empty()) return 0.0f;
  // Starts at depth 1, as if Evaluate had been entered at depth 0. The caller chooses the side; t
  // is not checked against it.
  return Extrapolate(channel, t, before, 1);
}

bool FindKeyIndex(const AnimChannel* channel, float t, uint32_t* index) {
  const std::vector<AnimKey>& keys = channel->keys;
  // Signed, so that hi can reach -1 when there are no keys or t is before the first. Key times
  // must ascend. For times 0, 10, 20 and t = 12 the search ends with lo = 2, the key at 20.
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(keys.size()) - 1;
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    const float at = T(keys[static_cast<size_t>(mid)]);
    if (at <= t) {
      if (t <= at) {
        *index = static_cast<uint32_t>(mid);
        return true;
      }
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  *index = static_cast<uint32_t>(lo);
  return false;
}

// ---- Hermite segments ---------------------------------------------------------------------

void HermiteSegmentSetup(const float X[4], const float Y[4]) {
  g_Segment.step = false;
  g_Segment.x0 = X[0];
  g_Segment.x3 = X[3];
  // Only the slopes of the handles count here, not their lengths. X[3] must differ from X[0],
  // because dx is a divisor below.
  const float m1 = X[1] == X[0] ? kCurveVerticalSlope : (Y[1] - Y[0]) / (X[1] - X[0]);
  const float m2 = X[3] == X[2] ? kCurveVerticalSlope : (Y[3] - Y[2]) / (X[3] - X[2]);
  const float dx = X[3] - X[0];
  const float dy = Y[3] - Y[0];
  const float inverseSquare = 1.0f / (dx * dx);
  g_Segment.hermite[0] = ((m1 * dx + m2 * dx - dy - dy) * inverseSquare) / dx;
  g_Segment.hermite[1] = (3.0f * dy - m1 * dx - m1 * dx - m2 * dx) * inverseSquare;
  g_Segment.hermite[2] = m1;
  g_Segment.hermite[3] = Y[0];
}

float HermiteSegmentEvaluate(float t) {
  const float* h = g_Segment.hermite;
  const float s = t - g_Segment.x0;
  return ((h[0] * s + h[1]) * s + h[2]) * s + h[3];
}

// ---- Bezier segments ----------------------------------------------------------------------

void BezierToPowerBasis(float p0, float p1, float p2, float p3, float out[4]) {
  out[0] = p0;
  // The coefficients come from repeated differences of the control values. Evenly spaced values 0,
  // 1/3, 2/3, 1 give about 0, 1, 0, 0, which is the parameter itself.
  out[1] = 3.0f * (p1 - p0);
  out[2] = 3.0f * ((p2 - p1) - (p1 - p0));
  out[3] = ((p3 - p2) - (p2 - p1)) - ((p2 - p1) - (p1 - p0));
}

void AdjustBezierHandles(float* x1, float* w) {
  const float e = CurveEpsilon();
  // From 4/3 on, the square root below would have no real result, so both handles are set just
  // inside the point where the two limits for w meet.
  if (*x1 + e >= kCurveFourThirds) {
    *x1 = kCurveFourThirds - e;
    *w = kCurveOneThird - e;
    return;
  }
  // Solves w * w + (x1 - 2) * w + (x1 - 1)^2 = 0 for w and moves w just between the two roots. For
  // x1 = 1.2 and w = 1 the roots are about 0.054 and 0.746, so w drops to 0.746.
  const float b = *x1 - 2.0f;
  const float d = std::sqrt(b * b - 4.0f * ((*x1 - 1.0f) * (*x1 - 1.0f)));
  const float r1 = (d - b) / 2.0f;
  if (r1 < e + *w) {
    *w = r1 - e;
  } else {
    // A w below the smaller root is raised: x1 = 1.1 with w = 0 gives about 0.011.
    const float r2 = e + (-b - d) / 2.0f;
    if (r2 > *w) *w = r2;
  }
}

void ConstrainBezierHandles(float* x1, float* x2) {
  const float e = CurveEpsilon();
  float w = 1.0f - *x2;
  if (*x1 < 0.0f) *x1 = 0.0f;
  if (w < 0.0f) w = 0.0f;
  // Handles that are both at most 1 long cannot turn time back, so the ellipse test, the same
  // quadratic as in AdjustBezierHandles, matters only beyond that.
  if ((*x1 > 1.0f || w > 1.0f) && (*x1 - 2.0f + w) * *x1 + (w - 2.0f) * w + 1.0f + e > 0.0f)
    AdjustBezierHandles(x1, &w);
  *x2 = 1.0f - w;
}

void BezierSegmentSetup(AnimChannel* channel, float X[4], float Y[4]) {
  (void)CurveEpsilon();
  if (X[3] - X[0] == 0.0f) return;  // key times are distinct: such a segment is never evaluated
  const float r = X[3] - X[0];
  const float h1 = (X[1] - X[0]) / r;
  const float h2 = (X[2] - X[0]) / r;
  // Compares handle times only, not values, and each set-up overwrites the bit, so it describes
  // the last segment set up.
  if (h2 == kCurveTwoThirds && h1 == kCurveOneThird)
    channel->flags |= kAnimChannelIsLinear;
  else
    channel->flags &= static_cast<uint16_t>(~kAnimChannelIsLinear);
  // A handle pointing out of the segment is cut to zero length; the rescaling below then puts its
  // value on the key's value too.
  float c1 = h1 < 0.0f ? 0.0f : h1;
  float c2 = h2 > 1.0f ? 1.0f : h2;
  if (c1 > 1.0f || c2 < -1.0f) ConstrainBezierHandles(&c1, &c2);
  // Handles are shortened along their own direction.
  if (c1 != h1) {
    X[1] = r * c1 + X[0];
    if (h1 != 0.0f) Y[1] = (Y[1] - Y[0]) * c1 / h1 + Y[0];
  }
  if (c2 != h2) {
    X[2] = r * c2 + X[0];
    // A handle without time extent (h2 = 1) has no slope to scale by, so its value stays and the
    // division by zero is avoided.
    if (h2 != 1.0f) Y[2] = Y[3] - (Y[3] - Y[2]) * (1.0f - c2) / (1.0f - h2);
  }
  g_Segment.step = false;
  g_Segment.x0 = X[0];
  g_Segment.x3 = X[3];
  // Time is normalized to 0..1 here while the values keep their own scale, so the evaluation must
  // normalize t in the same way.
  BezierToPowerBasis(0.0f, c1, c2, 1.0f, g_Segment.timePoly);
  BezierToPowerBasis(Y[0], Y[1], Y[2], Y[3], g_Segment.valuePoly);
}

float BezierSegmentEvaluate(float t) {
  const float s = t == g_Segment.x0   ? 0.0f
                  : t == g_Segment.x3 ? 1.0f
                                      : (t - g_Segment.x0) / (g_Segment.x3 - g_Segment.x0);
  // Subtracting s from the constant term turns "time equals s" into a search for a root u in 0..1.
  // Any result other than exactly one root falls back to u = 0, the segment's start value.
  const float c[4] = {g_Segment.timePoly[0] - s, g_Segment.timePoly[1], g_Segment.timePoly[2], g_Segment.timePoly[3]};
  float roots[kMaxRoots];
  const float u = FindPolynomialRoots(c, 3, 0.0f, true, 1.0f, true, roots) == 1 ? roots[0] : 0.0f;
  const float* q = g_Segment.valuePoly;
  return ((q[3] * u + q[2]) * u + q[1]) * u + q[0];
}

// ---- Polynomials --------------------------------------------------------------------------

float EvaluatePolynomial(const float* c, uint32_t degree, float x) {
  float v = c[degree];
  // Horner's scheme from the highest power down; with degree 0 the loop does not run and c[0] is
  // the result.
  for (uint32_t j = degree; j-- > 0;) v = v * x + c[j];
  return v;
}

float FindRootInInterval(const float* poly, uint32_t degree, float a, float b, float tolerance) {
  const float e = CurveEpsilon();
  float fa = EvaluatePolynomial(poly, degree, a);
  float fb = EvaluatePolynomial(poly, degree, b);
  if (std::fabs(fa) < e) return a;
  if (std::fabs(fb) < e) return b;
  float c = b;
  float fc = fb;
  float d = b - a;
  float step = d;
  for (int iteration = 0; iteration < kMaxRootIterations; ++iteration) {
    // Keeps the root between b and c. If both have the same sign, c goes back to a, the previous
    // b, on the other side.
    if ((fb > 0.0f && fc > 0.0f) || (fb < 0.0f && fc < 0.0f)) {
      c = a;
      fc = fa;
      d = b - a;
      step = d;
    }
    // Makes b the end with the smaller residual, since b is the estimate that is refined and
    // returned.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const float tol = 2.0f * e * std::fabs(b) + 0.5f * tolerance;
    const float half = 0.5f * (c - b);
    if (std::fabs(half) <= tol || fb == 0.0f) return b;
    if (std::fabs(step) >= tol && std::fabs(fa) > std::fabs(fb)) {
      // Inverse quadratic interpolation, or the secant step when only two points differ.
      const float s = fb / fa;
      float p;
      float q;
      if (a == c) {
        p = 2.0f * half * s;
        q = 1.0f - s;
      } else {
        const float qa = fa / fc;
        const float r = fb / fc;
        p = s * (2.0f * half * qa * (qa - r) - (b - a) * (r - 1.0f));
        q = (qa - 1.0f) * (r - 1.0f) * (s - 1.0f);
      }
      // The quotient p / q has the opposite sign of the wanted step. Either q is negated here or p
      // on the next line, so p ends up non-negative.
      if (p > 0.0f) q = -q;
      p = std::fabs(p);
      const float min1 = 3.0f * half * q - std::fabs(tol * q);
      const float min2 = std::fabs(step * q);
      // Interpolation is accepted only if it stays within about three quarters of the way to c and
      // is under half the step before last; otherwise the interval is halved.
      if (2.0f * p < (min1 < min2 ? min1 : min2)) {
        step = d;
        d = p / q;
      } else {
        d = half;
        step = d;
      }
    } else {
      d = half;  // bisection
      step = d;
    }
    a = b;
    fa = fb;
    // Moves at least tol towards c, so tiny interpolated steps cannot stall the search.
    b += std::fabs(d) > tol ? d : (half >= 0.0f ? tol : -tol);
    fb = EvaluatePolynomial(poly, degree, b);
  }
  return b;
}

int32_t FindPolynomialRoots(const float* coefficients, uint32_t degree, float lo, bool loInclusive, float hi,
                            bool hiInclusive, float* roots) {
  const float e = CurveEpsilon();
  if (degree > 3) degree = 3;
  float c[4];
  float sum = 0.0f;
  for (uint32_t j = 0; j <= degree; ++j) {
    c[j] = coefficients[j];
    sum += std::fabs(c[j]);
  }
  const float tol = static_cast<float>(degree + 1) * (std::fabs(lo) + std::fabs(hi)) * e;
  if (sum <= tol) return -1;
  // Scaling leaves the roots alone but makes tol relative to the coefficients. Leading terms below
  // it are then dropped: -0.25 + x with negligible higher terms becomes a linear case with root
  // 0.25.
  for (uint32_t j = 0; j <= degree; ++j) c[j] /= sum;
  while (degree > 0 && std::fabs(c[degree]) < tol) --degree;
  if (degree == 0) return 0;
  if (degree == 1) {
    const float r = -c[0] / c[1];
    roots[0] = r;
    // An inclusive bound accepts a root up to tol outside and clamps it to the bound; an exclusive
    // one rejects roots up to tol inside.
    if (lo < (loInclusive ? r + tol : r - tol) && (hiInclusive ? r - tol : r + tol) < hi) {
      if (loInclusive && r < lo) roots[0] = lo;
      if (hiInclusive && r > hi) roots[0] = hi;
      return 1;
    }
    return 0;
  }
  // The derivative's roots inside (lo, hi) split the range into pieces where P is monotonic.
  float derivative[3];
  for (uint32_t j = 0; j < degree; ++j) derivative[j] = static_cast<float>(j + 1) * c[j + 1];
  float turns[kMaxRoots];
  // Both bounds are excluded because lo and hi are handled as piece ends below. The recursion ends
  // at degree 1.
  const int32_t turnCount = FindPolynomialRoots(derivative, degree - 1, lo, false, hi, false, turns);
  if (turnCount < 0) return 0;
  uint32_t count = 0;
  auto add = [&](float r) {
    if (count < kMaxRoots) roots[count++] = r;
  };
  float start = lo;
  float pStart = EvaluatePolynomial(c, degree, lo);
  if (std::fabs(pStart) <= tol && loInclusive) add(lo);
  bool skipNext = false;
  // Visits each piece between turns, the last ending at hi. For 0.1875 - x + x^2 on 0..1 the turn
  // at 0.5 gives two sign changes, with roots 0.25 and 0.75.
  for (int32_t k = 0; k <= turnCount && count <= degree; ++k) {
    const bool last = k == turnCount;
    const float end = last ? hi : turns[k];
    const float pEnd = EvaluatePolynomial(c, degree, end);
    const bool search = !skipNext || last;
    skipNext = false;
    if (std::fabs(pEnd) <= tol) {
      if (!last) {
        add(end);
        skipNext = true;  // the piece after a turn taken as a root starts at a zero
      } else if (hiInclusive) {
        add(end);
      }
    } else if (search && ((pStart < 0.0f && pEnd > 0.0f) || (pStart > 0.0f && pEnd < 0.0f))) {
      const float r = FindRootInInterval(c, degree, start, end, 0.0f);
      // A root within tol of the previous one is the same root found from two pieces. Averaging
      // keeps the count at 1, which the Bezier evaluation relies on.
      if (count > 0 && roots[count - 1] <= r && r - roots[count - 1] <= tol)
        roots[count - 1] = (roots[count - 1] + r) * 0.5f;
      else
        add(r);
    }
    start = end;
    pStart = pEnd;
  }
  return static_cast<int32_t>(count);
}
