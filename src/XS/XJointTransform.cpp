/*
 * Registers XJointTransform under XTransform, describes its two extra rotations to the class
 * object and rebuilds the node's matrix from them together with the inherited rotation, scale and
 * translation.
 */
#include "XS/XJointTransform.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XJointTransform, "XJointTransform", CLSID_XJointTransform, &g_XSUnit, 0);
XContainerClass XJointTransform::s_Class(&s_XJointTransform_Record, XTransform::StaticClass(),
                                         &ZelFactory<XJointTransform>, kZelCategoryContainer,
                                         &XJointTransform::InitClass);

void XJointTransform::UpdateMatrix() {
  XMatrix3 m;
  // The order of the factors matters, as rotations don't commute. Only the middle rotation follows
  // RotateOrder; the outer two are fixed to XYZ.
  m.Multiply(Rotation(&m_RotateAxis, kRotateOrderXYZ), Rotation(GetRotate(), GetRotateOrder()));
  // The result is written over its own left operand, so this relies on Multiply allowing that.
  m.Multiply(m, Rotation(&m_JointOrientation, kRotateOrderXYZ));
  const XVector3& s = *GetScale();
  // Scaling the rows of the finished product equals multiplying by S on the left. With all
  // rotations zero, a scale of (2, 1, 1) gives the rows (2, 0, 0), (0, 1, 0), (0, 0, 1).
  m.ScaleRows(s.x, s.y, s.z);
  StoreMatrix(m, *GetTranslate());
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XJointTransform::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XJointTransform, RotateAxis, 0, XMath::XVector3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XVector3 k_RotateAxisDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XJointTransform, JointOrientation, 1, XMath::XVector3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XVector3 k_JointOrientationDefault = {0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_RotateAxis)->SetDefault(&k_RotateAxisDefault);
  XSFVector3fDescriptor::Create(cls, &k_JointOrientation)->SetDefault(&k_JointOrientationDefault);
  return XContainerClass::Initialize(cls);
}
