// The depth offset of polygons.
#pragma once
#include "XS/XAttribute.h"

class XPolygonOffset : public XAttribute {
  ZEL_DECLARE_CLASS(XPolygonOffset, XContainerClass)

 public:
  float GetZOffset() const { return m_ZOffset; }
  void SetZOffset(float value) {
    m_ZOffset = value;
    SetChanged(true);
  }
  float GetZSlopeScale() const { return m_ZSlopeScale; }
  void SetZSlopeScale(float value) {
    m_ZSlopeScale = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_ZOffset = 0.0f;      // constant, in depth units
  float m_ZSlopeScale = 0.0f;  // factor of the depth slope
};
