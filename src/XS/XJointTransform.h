// A transform with a pre-rotation (RotateAxis) and a post-rotation (JointOrientation) around
// its own. Every setter marks the node changed (out of date).
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XTransform.h"

class XJointTransform : public XTransform {
  ZEL_DECLARE_CLASS(XJointTransform, XContainerClass)

 public:
  const XVector3* GetRotateAxis() const { return &m_RotateAxis; }
  void SetRotateAxis(const XVector3* value) {
    if (value) m_RotateAxis = *value;
    SetChanged(true);
  }
  const XVector3* GetJointOrientation() const { return &m_JointOrientation; }
  void SetJointOrientation(const XVector3* value) {
    if (value) m_JointOrientation = *value;
    SetChanged(true);
  }

  // Rebuilds Matrix: the 3x3 part S * A * R * J (A from RotateAxis and J from
  // JointOrientation, both in XYZ order; R from Rotate in RotateOrder), the translation row
  // Translate.
  void UpdateMatrix();

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_RotateAxis{0.0f, 0.0f, 0.0f};        // X, Y, Z order, radians
  XVector3 m_JointOrientation{0.0f, 0.0f, 0.0f};  // X, Y, Z order, radians
};
