/*
 * Serves milliseconds from a monotonic clock, or from the override while one is set.
 */
#include "XBase/ZelTime.h"

#include <ctime>

namespace {
ZelClockFn g_Override = nullptr;
bool g_HaveOrigin = false;
uint64_t g_OriginSeconds = 0;

uint64_t ReadMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  if (!g_HaveOrigin) {
    g_OriginSeconds = static_cast<uint64_t>(ts.tv_sec);
    g_HaveOrigin = true;
  }
  // With an origin of 50 s, a reading of 52 s and 345678901 ns gives 2 * 1000 + 345 = 2345.
  return (static_cast<uint64_t>(ts.tv_sec) - g_OriginSeconds) * 1000u +
         static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}
}  // namespace

uint64_t ZelGetTimeMs64() { return g_Override ? g_Override() : ReadMs(); }
uint32_t ZelGetTimeMs() { return static_cast<uint32_t>(ZelGetTimeMs64()); }
uint32_t ZelTimeDiffToSeconds(uint32_t difference) { return difference / 1000u; }
void ZelSetClockOverride(ZelClockFn clock) { g_Override = clock; }
