// The size of points, in pixels.
#pragma once
#include "XS/XAttribute.h"

// Stores one float and marks the attribute changed on each SetPointSize call, even if the value is
// the same; no range is checked.
class XPointSize : public XAttribute {
  ZEL_DECLARE_CLASS(XPointSize, XContainerClass)

 public:
  float GetPointSize() const { return m_PointSize; }
  void SetPointSize(float value) {
    m_PointSize = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_PointSize = 1.0f;  // pixels
};
