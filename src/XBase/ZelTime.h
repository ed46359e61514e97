// The engine's millisecond clock. Time is unsigned 32-bit milliseconds.
#pragma once
#include <cstdint>

// Milliseconds of a monotonic clock counted from the second of the first call, so the first
// reading is below 1000. A clock change of the system never runs it backwards.
uint32_t ZelGetTimeMs();
uint64_t ZelGetTimeMs64();
// difference / 1000, rounded down.
uint32_t ZelTimeDiffToSeconds(uint32_t difference);

// Tests replace the clock with their own; null restores the real one.
using ZelClockFn = uint64_t (*)();
void ZelSetClockOverride(ZelClockFn clock);
