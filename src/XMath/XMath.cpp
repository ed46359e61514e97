/*
 * Implements the scalar math as plain functions without state, apart from the inverse square root
 * table. InitInvSqrtTable fills that table from InvSqrtEntry, InvSqrt reads it through
 * InvSqrtEstimate, and NormalizePlane builds on InvSqrt. Constants and the order of operations
 * decide the exact result bits, so rearranging a formula changes results.
 */
#include "XMath/XMath.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "XBase/ZelAlloc.h"

namespace XMath {

void SinCos(float& sine, float& cosine, float angle) {
  // 10430.378 = 32768 / pi: one unit is pi/32768, so a turn is 65536 units.
  const float units = (angle + 3.1415927f) * 10430.378f;
  // Out of range (or not a number) is outside the contract; pick the value the hardware
  // conversion gives so the result stays the same on every build.
  int32_t whole = INT32_MIN;
  if (units > -2147483648.0f && units < 2147483648.0f) whole = static_cast<int32_t>(units);
  const uint32_t u = static_cast<uint32_t>(whole) & 0xFFFFu;
  // Subtracting 32768 undoes the pi added above. An angle of pi/2 gives about 49152 units, so t =
  // 16384 and the second branch yields sine 1 and cosine 0. Sine takes its sign from t; cosine is
  // even and needs only c.
  const int32_t t = static_cast<int32_t>(u) - 32768;  // -32768 .. 32767
  const int32_t c = t < 0 ? -t : t;
  float s;
  float co;
  if (c <= 0x3FFF) {
    const float f = static_cast<float>(c) * 9.58738e-5f;
    const float g = f * f;
    s = ((0.00761f * g - 0.16605f) * g + 1.0f) * f;
    co = (0.03705f * g - 0.4967f) * g + 1.0f;
  } else {
    // Second quarter: the polynomials swap roles around pi/2.
    const float f = static_cast<float>(c - 16384) * 9.58738e-5f;
    const float g = f * f;
    s = (0.03705f * g - 0.4967f) * g + 1.0f;
    co = -(((0.00761f * g - 0.16605f) * g + 1.0f) * f);
  }
  sine = t < 0 ? -s : s;
  cosine = co;
}

// 128 bytes: the top 8 mantissa bits of 1/sqrt(y) for y in [0.5, 2), indexed by the exponent's
// lowest bit and the top 6 mantissa bits of y.
uint8_t* g_InvSqrtTable = nullptr;

// Indices 0 to 63 cover y in [0.5, 1), 64 to 127 cover [1, 2). Index 0 gives 1/sqrt(0.5) =
// 1.41421, whose fraction times 256 is stored as 106.
uint8_t InvSqrtEntry(uint32_t i) {
  if (i == 64) return 255;  // 1/sqrt(1) has the next exponent up; the largest mantissa stands in
  const float y = std::bit_cast<float>((i << 17) | 0x3F000000u);
  const uint32_t bits = std::bit_cast<uint32_t>(1.0f / std::sqrt(y));
  return static_cast<uint8_t>(((bits + 0x2000u) >> 15) & 0xFFu);
}

// A repeated call refills the existing buffer. If allocation fails the pointer stays null, and
// InvSqrtEstimate computes its entries instead.
ZelResult InitInvSqrtTable() {
  if (!g_InvSqrtTable) g_InvSqrtTable = static_cast<uint8_t*>(ZelAllocBuffer(128));
  if (!g_InvSqrtTable) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < 128; ++i) g_InvSqrtTable[i] = InvSqrtEntry(i);
  return ZEL_OK;
}

ZelResult ShutdownInvSqrtTable() {
  ZelFree(g_InvSqrtTable);
  // Without this reset InvSqrtEstimate would read freed memory.
  g_InvSqrtTable = nullptr;
  return ZEL_OK;
}

// For x = 4 the table gives 0.49902, and the first Newton step already reaches 0.499998.
float InvSqrt(float x) {
  float y = InvSqrtEstimate(x);
  y = (3.0f - y * y * x) * y * 0.5f;
  y = (3.0f - y * y * x) * y * 0.5f;
  return y;
}

float Sin(float x) {
  const float g = x * x;
  return x * (1.0f + g * (-0.16666667f + g * (0.008333332f + g * (-0.000198409f +
                                                                  g * (2.7526e-06f + g * -2.39e-08f)))));
}

float Cos(float x) {
  const float g = x * x;
  return 1.0f + g * (-0.5f + g * (0.04166664f + g * (-0.0013888397f +
                                                     g * (2.47609e-05f + g * -2.605e-07f))));
}

float TanFast(float x) {
  const float g = x * x;
  return x * (1.0f + g * (0.31755f + g * 0.2033f));
}

float Tan(float x) {
  const float g = x * x;
  return x * (1.0f +
              g * (0.3333314f +
                   g * (0.1333924f +
                        g * (0.05337406f + g * (0.02456509f + g * (0.002900525f + g * 0.009516809f))))));
}

float ATanFast(float x) { return x / (1.0f + 0.28f * (x * x)); }

float ATan(float x) {
  const float g = x * x;
  return x * (0.999866f + g * (-0.3302995f + g * (0.180141f + g * (-0.085133f + g * 0.0208351f))));
}

float ATanPrecise(float x) {
  const float g = x * x;
  return x * (1.0f +
              g * (-0.33333147f +
                   g * (0.19993551f +
                        g * (-0.142089f +
                             g * (0.10656264f +
                                  g * (-0.07528964f +
                                       g * (0.042909615f + g * (-0.016165737f + g * 0.0028662258f))))))));
}

// The square root factor makes the result exactly 0 at x = 1; above 1 it is not a number.
float ACos(float x) {
  const float root = static_cast<float>(std::sqrt(static_cast<double>(1.0f - x)));
  return root * (1.5707288f + x * (-0.2121144f + x * (0.074261f + x * -0.0187293f)));
}

float ASin(float x) { return 1.5707964f - ACos(x); }

void NormalizePlane(float plane[4]) {
  const float k = InvSqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
  // d is scaled too, so the plane itself stays in place.
  for (int i = 0; i < 4; ++i) plane[i] *= k;
}

void PlaneFromPoints(float plane[4], const XVector3& a, const XVector3& b, const XVector3& c) {
  const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const float vx = b.x - c.x, vy = b.y - c.y, vz = b.z - c.z;
  float nx = uy * vz - uz * vy;
  float ny = uz * vx - ux * vz;
  float nz = ux * vy - uy * vx;
  const float len2 = nx * nx + ny * ny + nz * nz;
  // This compares a squared length, so very small triangles take the fallback normal as well as
  // collinear points. The plane still passes through c.
  if (len2 < 1e-06f) {
    nx = 1.0f;
    ny = 0.0f;
    nz = 0.0f;
  } else {
    const float len = std::sqrt(len2);
    nx /= len;
    ny /= len;
    nz /= len;
  }
  plane[0] = nx;
  plane[1] = ny;
  plane[2] = nz;
  plane[3] = -(nx * c.x + ny * c.y + nz * c.z);
}

float Determinant3(float a11, float a12, float a13, float a21, float a22, float a23, float a31,
                   float a32, float a33) {
  return a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33 - a23 * a31) + a13 * (a21 * a32 - a22 * a31);
}

// The mask also drops the sign. Not-a-number patterns stay above those of finite limits, so they
// fail a "below the limit" test.
uint32_t ToleranceBits(float v) { return std::bit_cast<uint32_t>(v) & 0x7FFFFFFEu; }

}  // namespace XMath
