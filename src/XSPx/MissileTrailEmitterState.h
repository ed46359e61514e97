// The run-time state of a trail emitter: the base state, per-slot spin rates and starting
// sizes, and the position the last trail segment ended at.
#pragma once
#include <vector>

#include "XSPx/BaseEmitterState.h"

class MissileTrailEmitterState : public BaseEmitterState {
 public:
  MissileTrailEmitterState() = default;
  ~MissileTrailEmitterState() override;

  // The entity moves this when it switches the trail on or off, so that the next segment
  // starts where the emitter is.
  const XVector3& GetPreviousPosition() const { return m_PreviousPosition; }
  void SetPreviousPosition(const XVector3& position) { m_PreviousPosition = position; }

  std::vector<float> m_RotationRates;  // radians per second, always sized
  std::vector<float> m_StartingSizes;  // sized only when the emitter has a size spread
  XVector3 m_PreviousPosition{0.0f, 0.0f, 0.0f};
  // MaxParticleGap was found unusable and said so once.
  bool m_GapReported = false;
};
