// A matrix core built from translation, rotation angles and scale. Every setter marks the
// node changed (out of date): the matrix is rebuilt from the fields before it is used.
// Matrices are row-vector matrices: a point p becomes p * M.
#pragma once
#include "XMath/XMatrix3.h"
#include "XMath/XValueTypes.h"
#include "XS/XMatrix.h"
#include "XS/XSEnums.h"

// The rotation from three angles in radians (about X, Y and Z) as nine values row by row:
// R1 * R2 * R3 with the axis rotations in the order the RotateOrder value names (XYZ rotates a
// point about X first). Sines and cosines are the engine's fast ones (XMath::SinCos). An order
// above kRotateOrderZYX (a damaged archive) rotates as XYZ.
void MakeRotationFromEuler(const XVector3* angles, RotateOrder order, float out[9]);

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

  // Rebuilds Matrix from the fields (scale in local axes, then the rotation, then the
  // translation: p * S * R + Translate) and marks the node up to date.
  void UpdateMatrix();
  // UpdateMatrix by the rule of the node's own class (pivot and joint transforms have theirs),
  // only when the node is out of date.
  void UpdateMatrixIfModified();

  static ZelResult InitClass(ZelClass* cls);

 protected:
  // MakeRotationFromEuler as a matrix.
  static XMatrix3 Rotation(const XVector3* angles, RotateOrder order);
  // Matrix = the 3x3 part and the translation row; the node is up to date afterwards.
  void StoreMatrix(const XMatrix3& m, const XVector3& translation);

 private:
  XVector3 m_Translate{0.0f, 0.0f, 0.0f};  // translation row of the matrix
  XVector3 m_Rotate{0.0f, 0.0f, 0.0f};     // angles about X, Y, Z in radians
  XVector3 m_Scale{1.0f, 1.0f, 1.0f};
  uint32_t m_RotateOrder = kRotateOrderXYZ;  // order of the three axis rotations
};
