// The run-time state of a snow emitter: the base state, each flake's energy at its last drift
// draw, the position the emitter had at the update before, and the template's radii as first
// read (the camera's tilt scales them at every update).
#pragma once
#include <vector>

#include "XSPx/BaseEmitterState.h"

class SnowEmitterState : public BaseEmitterState {
 public:
  SnowEmitterState() = default;
  ~SnowEmitterState() override;

  std::vector<float> m_LastDriftEnergies;
  XVector3 m_PreviousPosition{0.0f, 0.0f, 0.0f};
  float m_FirstMaxRadius = 0.0f;
  float m_FirstMinRadius = 0.0f;
  float m_SpeedFactor = 1.0f;
};
