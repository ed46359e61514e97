// A rain emitter definition: stored and read, not run by the particle entity.
#pragma once
#include <cstdint>

#include "XSPx/XParticleEmitter.h"

class XRainEmitter : public XParticleEmitter {
  ZEL_DECLARE_CLASS(XRainEmitter, XContainerClass)

 public:
  XRainEmitter();
  ~XRainEmitter() override;

  // Stored only.
  float GetMinDistanceFromCamera() const { return m_MinDistanceFromCamera; }
  void SetMinDistanceFromCamera(float value) { m_MinDistanceFromCamera = value; }
  // Stored only.
  float GetHeightAboveCamera() const { return m_HeightAboveCamera; }
  void SetHeightAboveCamera(float value) { m_HeightAboveCamera = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_MinDistanceFromCamera = 0.0f;
  float m_HeightAboveCamera = 0.0f;
};
