/*
 * Builds a node's 4x3 matrix from its translation, angles and scale, and declares those fields to
 * the class system. The angles become three axis rotations multiplied in the chosen order, the
 * scale is folded into the rows, and the result is stored while the changed flag is cleared. Code
 * that needs a current matrix goes through UpdateMatrixIfModified, which picks the rebuild rule by
 * the node's run-time class.
 */
#include "XS/XTransform.h"

#include <cstring>

#include "XMath/XMath.h"
#include "XMath/XMathTypeInfo.h"
#include "XMath/XMatrix3.h"
#include "XS/XJointTransform.h"
#include "XS/XPivotTransform.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTransform, "XTransform", CLSID_XTransform, &g_XSUnit, 0);
XContainerClass XTransform::s_Class(&s_XTransform_Record, XMatrix::StaticClass(), &ZelFactory<XTransform>,
                                    kZelCategoryContainer, &XTransform::InitClass);

namespace {
// The rotation about one axis (0 X, 1 Y, 2 Z); points are row vectors.
XMatrix3 AxisRotation(int axis, float angle) {
  float s = 0.0f, c = 1.0f;
  XMath::SinCos(s, c, angle);
  // The signs suit row vectors: at 90 degrees about Z, s is 1 and c is 0, so the point (1, 0, 0)
  // becomes the first row, (0, 1, 0).
  switch (axis) {
    case 0:
      return {1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c};
    case 1:
      return {c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c};
    default:
      return {c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f};
  }
}
}  // namespace

void MakeRotationFromEuler(const XVector3* angles, RotateOrder order, float out[9]) {
  // The axes of the three factors, left to right, per order.
  static constexpr int kAxes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
  // The test keeps the lookup inside the six rows. Order value 1, for example, gives axes 1, 2, 0:
  // about Y first, then Z, then X.
  const int* axes = kAxes[order <= kRotateOrderZYX ? order : kRotateOrderXYZ];
  const float a[3] = {angles->x, angles->y, angles->z};
  XMatrix3 m;
  m.Multiply(AxisRotation(axes[0], a[axes[0]]), AxisRotation(axes[1], a[axes[1]]));
  // m is both the left operand and the result here, so this relies on Multiply allowing that.
  m.Multiply(m, AxisRotation(axes[2], a[axes[2]]));
  std::memcpy(out, &m, sizeof m);
}

XMatrix3 XTransform::Rotation(const XVector3* angles, RotateOrder order) {
  XMatrix3 m;
  // The nine values are written through a pointer to m11, which works only while the matrix is
  // nine floats without padding.
  static_assert(sizeof m == 9 * sizeof(float));
  MakeRotationFromEuler(angles, order, &m.m11);
  return m;
}

void XTransform::StoreMatrix(const XMatrix3& m, const XVector3& translation) {
  const XMatrix43 full = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33,
                          translation.x, translation.y, translation.z};
  SetMatrix(&full);
  // Cleared once the matrix is stored, so that UpdateMatrixIfModified skips the node until a
  // setter marks it again.
  SetChanged(false);
}

void XTransform::UpdateMatrix() {
  XMatrix3 m = Rotation(&m_Rotate, GetRotateOrder());
  // Scaling the rows of R gives S * R without a second multiplication: row 0 is multiplied by
  // Scale.x, row 1 by Scale.y, row 2 by Scale.z.
  m.ScaleRows(m_Scale.x, m_Scale.y, m_Scale.z);
  StoreMatrix(m, m_Translate);
}

void XTransform::UpdateMatrixIfModified() {
  if (!IsChanged()) return;
  ZelClass* cls = GetClass();
  // The cast selects the UpdateMatrix of the derived class; calling it unqualified would apply the
  // plain rule to joints and pivots.
  if (cls->IsKindOf(XJointTransform::StaticClass()))
    static_cast<XJointTransform*>(this)->UpdateMatrix();
  else if (cls->IsKindOf(XPivotTransform::StaticClass()))
    static_cast<XPivotTransform*>(this)->UpdateMatrix();
  else
    UpdateMatrix();
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTransform::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XTransform, Translate, 0, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_TranslateDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XTransform, Rotate, 1, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_RotateDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XTransform, Scale, 2, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Same values as the member initialisers in the class; the neutral scale is 1, not 0, which
  // would collapse the matrix.
  static const XVector3 k_ScaleDefault = {1.0f, 1.0f, 1.0f};
  XS_FIELD(XTransform, uint32_t, RotateOrder, 3, XBase::EnumTypeInfo::Instance(), &g_RotateOrderEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kRotateOrderXYZ}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_Translate)->SetDefault(&k_TranslateDefault);
  XSFVector3fDescriptor::Create(cls, &k_Rotate)->SetDefault(&k_RotateDefault);
  XSFVector3fDescriptor::Create(cls, &k_Scale)->SetDefault(&k_ScaleDefault);
  XSFEnumDescriptor::Create(cls, &k_RotateOrder);
  return XContainerClass::Initialize(cls);
}
