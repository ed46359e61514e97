/*
 * Registers the bone as an interior node and describes its two matrices and its flag to the
 * container system. Both matrices default to identity, set through their descriptors, in agreement
 * with the member initialisers.
 */
#include "XS/XBone.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBone, "XBone", CLSID_XBone, &g_XSUnit, 0);
XContainerClass XBone::s_Class(&s_XBone_Record, XInteriorNode::StaticClass(), &ZelFactory<XBone>,
                               kZelCategoryContainer, &XBone::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBone::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XBone, PoseMatrix, 0, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XMatrix4 k_PoseMatrixDefault = XMatrix4::Identity;
  // The cull/sort step writes this matrix, yet it is described like the pose, so archives visit it
  // as well.
  XS_VALUE_FIELD(XBone, Transform, 1, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XMatrix4 k_TransformDefault = XMatrix4::Identity;
  // The default of 0 is false, as in the member initialiser.
  XS_FIELD(XBone, bool, Affine, 2, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFMatrix4fDescriptor::Create(cls, &k_PoseMatrix)->SetDefault(&k_PoseMatrixDefault);
  XSFMatrix4fDescriptor::Create(cls, &k_Transform)->SetDefault(&k_TransformDefault);
  XSFBoolDescriptor::Create(cls, &k_Affine);
  return XContainerClass::Initialize(cls);
}
