/*
 * Every draw rewrites one entry of a single shared table, so call order decides which caller gets
 * which number, and an unseeded, all-zero table yields only 0.
 */
#include "XSPx/EmitterRandom.h"

EmitterRandomTable g_EmitterRandom;

void SeedEmitterRandom(uint32_t clockMs) {
  EmitterRandomTable& t = g_EmitterRandom;
  t.j = 0;
  t.k = 31;
  t.values[0] = clockMs & EmitterRandomTable::kMask;
  // With a clock of 0, this 1 keeps the table from being all zeros.
  t.values[1] = 1;
  for (uint32_t i = 2; i < EmitterRandomTable::kSize; ++i)
    t.values[i] = (t.values[i - 1] + t.values[i - 2]) & EmitterRandomTable::kMask;
}

uint32_t NextEmitterRandom() {
  EmitterRandomTable& t = g_EmitterRandom;
  // The cursors are kept in range even if someone set them out of it.
  if (t.j >= EmitterRandomTable::kSize) t.j = 0;
  if (t.k >= EmitterRandomTable::kSize) t.k = 0;
  const uint32_t r = (t.values[t.j] + t.values[t.k]) & EmitterRandomTable::kMask;
  t.values[t.j] = r;
  t.j = t.j + 1 == EmitterRandomTable::kSize ? 0 : t.j + 1;
  // After seeding, k stays 31 entries ahead round the ring: j 23, k 54 becomes j 24, k 0.
  t.k = t.k + 1 == EmitterRandomTable::kSize ? 0 : t.k + 1;
  return r;
}

// The shift leaves 24 bits, which a float holds exactly.
float EmitterRandomSigned() { return static_cast<float>(NextEmitterRandom() >> 6) / 8388607.0f - 1.0f; }

float EmitterRandomUnsigned() { return static_cast<float>(NextEmitterRandom() >> 6) / 16777215.0f; }

float EmitterRandomNegative() { return static_cast<float>(NextEmitterRandom() >> 6) / -16777215.0f; }
