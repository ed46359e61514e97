// A transform whose rotation turns about a pivot point. Every setter marks the node changed
// (out of date): the matrix is rebuilt from the fields before it is used.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XTransform.h"

class XPivotTransform : public XTransform {
  ZEL_DECLARE_CLASS(XPivotTransform, XContainerClass)

 public:
  const XVector3* GetRotatePivot() const { return &m_RotatePivot; }
  void SetRotatePivot(const XVector3* value) {
    if (value) m_RotatePivot = *value;
    SetChanged(true);
  }
  const XVector3* GetScalePivot() const { return &m_ScalePivot; }
  void SetScalePivot(const XVector3* value) {
    if (value) m_ScalePivot = *value;
    SetChanged(true);
  }

  // Rebuilds Matrix: p * R * S + (RotatePivot - RotatePivot * R) + Translate. The scale acts
  // after the rotation, in the parent's axes, and does not scale the pivot offset; ScalePivot
  // takes no part.
  void UpdateMatrix();

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_RotatePivot{0.0f, 0.0f, 0.0f};
  XVector3 m_ScalePivot{0.0f, 0.0f, 0.0f};  // stored and archived; the matrix build does not use it
};
