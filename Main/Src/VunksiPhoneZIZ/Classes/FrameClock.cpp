/*
 * Turns readings of an injectable millisecond clock into frame steps, with the last reading as the
 * base of the next step.
 */
#include "VunksiPhoneZIZ/Classes/FrameClock.h"

#include <time.h>

#include <cstdint>

int64_t FrameClock::MonotonicNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int32_t FrameClock::Measure() {
  const int64_t now = m_Now();
  if (!m_Started) {
    m_Started = true;
    m_Previous = now;
    return 0;
  }
  int64_t step = now - m_Previous;
  // Stored before the clamp, so a backward reading still becomes the new base.
  m_Previous = now;
  if (step < 0) step = 0;
  if (step > INT32_MAX) step = INT32_MAX;
  return static_cast<int32_t>(step);
}
