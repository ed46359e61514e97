// The frame time of the draw loop: milliseconds between two measured frames on a monotonic
// 64-bit clock, so that it neither overflows after weeks of running nor jumps when the wall
// clock is set. The first measured frame gives 0; a step backwards (only an injected clock can
// make one) gives 0 rather than a negative time.
#pragma once
#include <cstdint>

class FrameClock {
 public:
  // Milliseconds on some monotonic scale; CLOCK_MONOTONIC by default. Tests inject their own.
  using NowFn = int64_t (*)();
  static int64_t MonotonicNowMs();

  explicit FrameClock(NowFn now = &MonotonicNowMs) : m_Now(now ? now : &MonotonicNowMs) {}

  // The time since the previous call (0 on the first), clamped to 0 .. INT32_MAX.
  int32_t Measure();
  // The next Measure is a first one again.
  void Reset() { m_Started = false; }

 private:
  NowFn m_Now;
  bool m_Started = false;
  int64_t m_Previous = 0;
};
