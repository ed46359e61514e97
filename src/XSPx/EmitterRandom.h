// The particle system's 55-entry additive random table, seeded from the clock at start-up.
#pragma once
#include <cstdint>

inline constexpr int kEmitterRandSize = 55;
extern uint32_t g_EmitterRandTable[kEmitterRandSize];

// Fills the table: 0, 31, the clock masked to 30 bits, 1, then each entry the 30-bit sum of
// the two before it.
void SeedEmitterRandom(uint32_t clockMs);
