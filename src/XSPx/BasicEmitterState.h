// The run-time state of a basic emitter: the base state, per-slot spin rates and starting
// sizes where the emitter uses them, and the speed factor per second.
#pragma once
#include <vector>

#include "XSPx/BaseEmitterState.h"

class BasicEmitterState : public BaseEmitterState {
 public:
  BasicEmitterState() = default;
  ~BasicEmitterState() override;

  // Radians per second; sized only when the emitter spins.
  std::vector<float> m_RotationRates;
  // Sized only when the emitter has a size spread.
  std::vector<float> m_StartingSizes;
  // FinalSpeedFactor ^ (1 / InitialEnergy).
  float m_SpeedFactor = 1.0f;
};
