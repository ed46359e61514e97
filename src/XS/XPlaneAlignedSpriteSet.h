// A sprite set whose quads are spanned by two given axes: a corner is the position plus or
// minus half width x PlaneXAxis and half height x PlaneYAxis. The axes are never archived.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XSpriteSet.h"

class XPlaneAlignedSpriteSet : public XSpriteSet {
  ZEL_DECLARE_CLASS(XPlaneAlignedSpriteSet, XContainerClass)

 public:
  const XVector3* GetPlaneXAxis() const { return &m_PlaneXAxis; }
  void SetPlaneXAxis(const XVector3* value) {
    if (value) m_PlaneXAxis = *value;
  }
  const XVector3* GetPlaneYAxis() const { return &m_PlaneYAxis; }
  void SetPlaneYAxis(const XVector3* value) {
    if (value) m_PlaneYAxis = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_PlaneXAxis{0.0f, 0.0f, 0.0f};
  XVector3 m_PlaneYAxis{0.0f, 0.0f, 0.0f};
};
