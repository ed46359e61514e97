// The engine's fast scalar arithmetic: the 16-bit-angle sine and cosine, the table-driven
// inverse square root, polynomial trigonometry and planes. Single precision throughout, and
// bit for bit the same on every build, since match logic depends on it.
#pragma once
#include <bit>
#include <cstdint>

#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

namespace XMath {

// Sine and cosine of an angle in radians, quantised to 65536 steps per turn. Accepts any
// angle whose product (angle + pi) * 65536 / (2 pi) fits a 32-bit integer.
void SinCos(float& sine, float& cosine, float angle);

// Approximately 1/sqrt(x) for x > 0: a 128-entry table estimate refined by two Newton steps.
float InvSqrt(float x);
// The table estimate InvSqrt starts from, before its Newton steps (8 good bits). Inline: the
// physics asks for it in its inner loops.
inline float InvSqrtEstimate(float x);
// The auto-init steps that build and free the table.
ZelResult InitInvSqrtTable();
ZelResult ShutdownInvSqrtTable();

// Polynomial approximations; Sin and Cos are meant for |x| <= pi/2, the arctangents for
// |x| <= 1, ASin and ACos for 0 <= x <= 1.
float Sin(float x);
float Cos(float x);
float Tan(float x);
float TanFast(float x);
float ATan(float x);
float ATanFast(float x);
float ATanPrecise(float x);
float ASin(float x);
float ACos(float x);

// Planes are four floats (a, b, c, d): unit normal (a, b, c), a*x + b*y + c*z + d = 0.
void NormalizePlane(float plane[4]);
// The plane through A, B and C; collinear points give the normal (1, 0, 0).
void PlaneFromPoints(float plane[4], const XVector3& a, const XVector3& b, const XVector3& c);

// Determinant of the 3x3 matrix given row by row.
float Determinant3(float a11, float a12, float a13, float a21, float a22, float a23, float a31,
                   float a32, float a33);

// The bit pattern of |v| with its lowest mantissa bit cleared. The engine's tolerance tests
// compare these as integers (which orders non-negative floats) against a limit's bits.
uint32_t ToleranceBits(float v);

// ---- Inline definitions ------------------------------------------------------------------------

// The inverse square root table of InitInvSqrtTable (null outside the engine's run), and the
// entry it holds at an index, worked out on the spot.
extern uint8_t* g_InvSqrtTable;
uint8_t InvSqrtEntry(uint32_t index);

inline float InvSqrtEstimate(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const uint32_t e = (bits >> 23) & 0xFFu;
  const uint32_t index = (bits >> 17) & 0x7Fu;
  // Outside the engine's run the table is gone; the entry is then computed on the spot, which
  // gives the same bits.
  const uint32_t entry = g_InvSqrtTable ? g_InvSqrtTable[index] : InvSqrtEntry(index);
  return std::bit_cast<float>((((380u - e) << 22) & 0x7F800000u) | (entry << 15));
}

}  // namespace XMath
