// The emitter the particle entity runs as kind 3: snowfall that follows the camera, flakes
// drifting sideways at random.
#pragma once
#include <cstdint>

#include "XSPx/XParticleEmitter.h"

class XSnowEmitter : public XParticleEmitter {
  ZEL_DECLARE_CLASS(XSnowEmitter, XContainerClass)

 public:
  XSnowEmitter();
  ~XSnowEmitter() override;

  // Stored only.
  float GetMinDistanceFromCamera() const { return m_MinDistanceFromCamera; }
  void SetMinDistanceFromCamera(float value) { m_MinDistanceFromCamera = value; }
  // Placed this far above the camera at every update.
  float GetHeightAboveCamera() const { return m_HeightAboveCamera; }
  void SetHeightAboveCamera(float value) { m_HeightAboveCamera = value; }
  // Horizontal drift speeds are drawn in plus or minus this on x and z.
  float GetMaxDisturbAmount() const { return m_MaxDisturbAmount; }
  void SetMaxDisturbAmount(float value) { m_MaxDisturbAmount = value; }
  // The drift is drawn again each time the energy has fallen by more than this.
  float GetDisturbIntervalEnergy() const { return m_DisturbIntervalEnergy; }
  void SetDisturbIntervalEnergy(float value) { m_DisturbIntervalEnergy = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_MinDistanceFromCamera = 0.0f;
  float m_HeightAboveCamera = 0.0f;
  float m_MaxDisturbAmount = 0.0f;
  float m_DisturbIntervalEnergy = 0.0f;
};
