// An emitter definition: the data container that describes one particle stream and that the
// particle service clones for every live emitter. Stand-in: the base class with the fields
// the game's effects use (name, capacity, whether it emits, life span, wind); the stream's
// shape, speeds, sizes and colours arrive with the particle simulation. The fields carry the
// numbers they keep in the full class, so archives written now stay readable.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"

class XParticleEmitter : public XGeometry {
  ZEL_DECLARE_CLASS(XParticleEmitter, XContainerClass)

 public:
  XParticleEmitter();
  ~XParticleEmitter() override;

  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  // Emitting; cleared when the life span runs out.
  bool GetActive() const { return m_Active; }
  void SetActive(bool value) { m_Active = value; }
  // The most particles alive at once.
  uint32_t GetMaxParticles() const { return m_MaxParticles; }
  void SetMaxParticles(uint32_t value) { m_MaxParticles = value; }
  // Seconds the emitter emits after it starts; -1 never expires.
  float GetLifeSpan() const { return m_LifeSpan; }
  void SetLifeSpan(float value) { m_LifeSpan = value; }
  // Added to every particle's velocity once per update.
  const XVector3* GetWindVector() const { return &m_WindVector; }
  void SetWindVector(const XVector3* value) {
    if (value) m_WindVector = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  bool m_Active = false;
  uint32_t m_MaxParticles = 0;
  float m_LifeSpan = 0.0f;
  XVector3 m_WindVector{0.0f, 0.0f, 0.0f};
};
