// The particle system's own random numbers: a 55-entry additive table of 30-bit values,
// seeded from the clock when the engine starts its units. Particle effects never feed match
// logic, so they differ from run to run. One table for the program, used only on the thread
// that updates the particle service.
#pragma once
#include <cstdint>

struct EmitterRandomTable {
  static constexpr uint32_t kSize = 55;
  static constexpr uint32_t kMask = 0x3FFFFFFF;  // 30 bits
  uint32_t j = 0;                                // the entry a draw writes, 0-54
  uint32_t k = 0;                                // the entry added to it, 0-54
  uint32_t values[kSize] = {};
};
extern EmitterRandomTable g_EmitterRandom;

// j := 0, k := 31; value 0 := the clock's low 30 bits, value 1 := 1, every later value the
// 30-bit sum of the two before it.
void SeedEmitterRandom(uint32_t clockMs);
// One draw: value[j] := (value[j] + value[k]) AND kMask, which is the result; both cursors
// then move on by one, wrapping from 54 to 0.
uint32_t NextEmitterRandom();
// A signed unit in [-1, 1].
float EmitterRandomSigned();
// An unsigned unit in [0, 1].
float EmitterRandomUnsigned();
// An unsigned unit negated, in [-1, 0] (the counter-clockwise spin draw).
float EmitterRandomNegative();
