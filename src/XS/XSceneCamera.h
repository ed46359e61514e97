// A camera placed in a graph: the gather-scene action reports it with the matrix path above
// it, and the scene takes its values unchanged.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XNode.h"

class XSceneCamera : public XNode {
  ZEL_DECLARE_CLASS(XSceneCamera, XContainerClass)

 public:
  float GetFocalLength() const { return m_FocalLength; }
  void SetFocalLength(float value) { m_FocalLength = value; }
  float GetNearClip() const { return m_NearClip; }
  void SetNearClip(float value) { m_NearClip = value; }
  float GetFarClip() const { return m_FarClip; }
  void SetFarClip(float value) { m_FarClip = value; }
  const XVector2f* GetAperture() const { return &m_Aperture; }
  void SetAperture(const XVector2f* value) {
    if (value) m_Aperture = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_FocalLength = 0.0f;
  float m_NearClip = 0.0f;
  float m_FarClip = 0.0f;
  XVector2f m_Aperture{0.0f, 0.0f};
};
