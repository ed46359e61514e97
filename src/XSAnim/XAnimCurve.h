// Curve evaluation of animation channels: cubic segments between keys in (time, value) space,
// evaluated as Hermite cubics in time (non-weighted tangents) or as Bezier curves whose time
// polynomial is inverted first (weighted tangents), with the infinity modes before the first
// and after the last key. Every step is 32-bit float arithmetic on the decoded keys; nothing
// allocates. The segment cache is one per program: evaluation runs on the logic thread only.
#pragma once
#include <cstdint>

#include "XSAnim/AnimClipRecords.h"

// Constants of the evaluation, as 32-bit floats.
inline constexpr float kCurveOneThird = 0.33333334f;
inline constexpr float kCurveTwoThirds = 0.6666667f;
inline constexpr float kCurveFourThirds = 1.3333334f;
inline constexpr float kCurveVerticalSlope = 5729578.0f;  // the slope of a tangent with no time extent

// Written by a segment set-up and read at once by the segment evaluation.
struct CurveSegmentCache {
  bool step = false;
  float x0 = 0.0f;          // segment start time
  float x3 = 0.0f;          // segment end time
  float timePoly[4] = {};   // Bezier: time as a cubic in the curve parameter, ascending powers
  float valuePoly[4] = {};  // Bezier: value as a cubic in the curve parameter
  float hermite[4] = {};    // Hermite: a, b, c, d of ((a s + b) s + c) s + d, s = t - x0
};
const CurveSegmentCache& GetCurveSegmentCache();

// The 32-bit machine epsilon, found once by halving 1 until 1 + e is 1 (2^-23).
float CurveEpsilon();

// The channel's value at time t; 0 for a null channel or one without keys. Rewrites the
// channel's IsLinear bit when a weighted segment is set up.
float EvaluateChannel(AnimChannel* channel, float t);
// The value outside the keys by the pre-infinity (before) or post-infinity mode.
float ExtrapolateChannel(AnimChannel* channel, float t, bool before);
// Binary search: true with the key's index when t is a key time, else false with the index of
// the first key later than t (the key count when none is).
bool FindKeyIndex(const AnimChannel* channel, float t, uint32_t* index);

void HermiteSegmentSetup(const float X[4], const float Y[4]);
float HermiteSegmentEvaluate(float t);
// X and Y are the four control points; the inner handles are shortened when they would make
// time run backwards.
void BezierSegmentSetup(AnimChannel* channel, float X[4], float Y[4]);
float BezierSegmentEvaluate(float t);
// Keep the Bezier time polynomial monotonic: x1 and x2 are the inner handles' times as
// fractions of the segment, w = 1 - x2.
void ConstrainBezierHandles(float* x1, float* x2);
void AdjustBezierHandles(float* x1, float* w);

// Roots of c[0] + c[1] x + ... + c[degree] x^degree (degree at most 3) between lo and hi, each
// bound inclusive or not, in ascending order into roots (room for 4); the number found, or -1
// when the polynomial is zero within tolerance.
int32_t FindPolynomialRoots(const float* c, uint32_t degree, float lo, bool loInclusive, float hi, bool hiInclusive,
                            float* roots);
// Brent's method on a bracket [a, b] whose ends have opposite signs.
float FindRootInInterval(const float* c, uint32_t degree, float a, float b, float tolerance);
float EvaluatePolynomial(const float* c, uint32_t degree, float x);
// The cubic Bezier with control values p0..p3 as four coefficients in ascending powers.
void BezierToPowerBasis(float p0, float p1, float p2, float p3, float out[4]);
