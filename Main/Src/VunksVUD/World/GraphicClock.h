// The seconds between two graphic updates of the cosmetic motion: the first time seen starts
// the clock, and time never runs backwards (a clock that went back gives a step of 0).
#pragma once
#include <algorithm>
#include <cstdint>

struct GraphicClock {
  float previous = 0.0f;
  bool seen = false;

  // The step to timeMs (ms), in seconds.
  float Step(uint32_t timeMs) {
    const float now = static_cast<float>(timeMs) / 1000.0f;
    if (!seen) {
      seen = true;
      previous = now;
    }
    const float dt = std::max(0.0f, now - previous);
    previous = now;
    return dt;
  }
};
