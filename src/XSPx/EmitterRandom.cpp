#include "XSPx/EmitterRandom.h"

uint32_t g_EmitterRandTable[kEmitterRandSize];

void SeedEmitterRandom(uint32_t clockMs) {
  constexpr uint32_t kMask30 = (1u << 30) - 1;
  g_EmitterRandTable[0] = 0;
  g_EmitterRandTable[1] = 31;
  g_EmitterRandTable[2] = clockMs & kMask30;
  g_EmitterRandTable[3] = 1;
  for (int i = 4; i < kEmitterRandSize; ++i)
    g_EmitterRandTable[i] = (g_EmitterRandTable[i - 1] + g_EmitterRandTable[i - 2]) & kMask30;
}
