/*
 * Builds the matrix of a transform that turns about a pivot, and registers the class with its two
 * pivot fields. UpdateMatrix reads rotation, scale and translation through the base class getters
 * and passes the result to StoreMatrix; InitClass gives both pivots a zero default.
 */
#include "XS/XPivotTransform.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPivotTransform, "XPivotTransform", CLSID_XPivotTransform, &g_XSUnit, 0);
XContainerClass XPivotTransform::s_Class(&s_XPivotTransform_Record, XTransform::StaticClass(),
                                         &ZelFactory<XPivotTransform>, kZelCategoryContainer,
                                         &XPivotTransform::InitClass);

void XPivotTransform::UpdateMatrix() {
  const XMatrix3 r = Rotation(GetRotate(), GetRotateOrder());
  const XVector3& p = m_RotatePivot;
  const XVector3& t = *GetTranslate();
  // The pivot offset takes the unscaled rotation.
  const XVector3 pr = {p.x * r.m11 + p.y * r.m21 + p.z * r.m31, p.x * r.m12 + p.y * r.m22 + p.z * r.m32,
                       p.x * r.m13 + p.y * r.m23 + p.z * r.m33};
  // Points are row vectors here, so column 1 produces the output x. Scaling columns therefore
  // scales the rotated result; scaling rows would act before the turn.
  XMatrix3 m = r;
  const XVector3& s = *GetScale();
  m.ScaleColumns(s.x, s.y, s.z);
  // Take pivot (1, 0, 0), a quarter turn from x to y, unit scale and no translation: pr is (0, 1,
  // 0) and the stored offset (1, -1, 0), so the pivot maps to (0, 1, 0) + (1, -1, 0) = (1, 0, 0)
  // and stays in place.
  StoreMatrix(m, {p.x - pr.x + t.x, p.y - pr.y + t.y, p.z - pr.z + t.z});
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPivotTransform::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XPivotTransform, RotatePivot, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Static because SetDefault is given its address, which must outlive this call.
  static const XVector3 k_RotatePivotDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XPivotTransform, ScalePivot, 1, XMath::XCoord3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XVector3 k_ScalePivotDefault = {0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCoord3fDescriptor::Create(cls, &k_RotatePivot)->SetDefault(&k_RotatePivotDefault);
  XSFCoord3fDescriptor::Create(cls, &k_ScalePivot)->SetDefault(&k_ScalePivotDefault);
  return XContainerClass::Initialize(cls);
}
