// A matrix core built from translation, rotation angles and scale. Every setter marks the
// node changed (out of date): the matrix is rebuilt from the fields before it is used.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XMatrix.h"
#include "XS/XSEnums.h"

class XTransform : public XMatrix {
  ZEL_DECLARE_CLASS(XTransform, XContainerClass)

 public:
  const XVector3* GetTranslate() const { return &m_Translate; }
  void SetTranslate(const XVector3* value) {
    if (value) m_Translate = *value;
    SetChanged(true);
  }
  const XVector3* GetRotate() const { return &m_Rotate; }
  void SetRotate(const XVector3* value) {
    if (value) m_Rotate = *value;
    SetChanged(true);
  }
  const XVector3* GetScale() const { return &m_Scale; }
  void SetScale(const XVector3* value) {
    if (value) m_Scale = *value;
    SetChanged(true);
  }
  RotateOrder GetRotateOrder() const { return static_cast<RotateOrder>(m_RotateOrder); }
  void SetRotateOrder(RotateOrder value) {
    m_RotateOrder = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_Translate{0.0f, 0.0f, 0.0f};  // translation row of the matrix
  XVector3 m_Rotate{0.0f, 0.0f, 0.0f};     // angles about X, Y, Z in radians
  XVector3 m_Scale{1.0f, 1.0f, 1.0f};
  uint32_t m_RotateOrder = kRotateOrderXYZ;  // order of the three axis rotations
};
