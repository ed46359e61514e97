/*
 * Registers the class as a container derived from XMatrix and describes the quaternion it stores
 * beside the matrix. InitClass declares the record, creates the descriptor with its default and
 * runs the container initialisation.
 */
#include "XS/XQuatTransform.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XQuatTransform, "XQuatTransform", CLSID_XQuatTransform, &g_XSUnit, 0);
XContainerClass XQuatTransform::s_Class(&s_XQuatTransform_Record, XMatrix::StaticClass(),
                                        &ZelFactory<XQuatTransform>, kZelCategoryContainer,
                                        &XQuatTransform::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XQuatTransform::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XQuatTransform, Quat, 0, XMath::XQuatTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Equals the initial value of m_Quat; putting the identity here alone would make the declared
  // default differ from what a new node holds.
  static const XQuat k_QuatDefault = {0.0f, 0.0f, 1.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFQuatDescriptor::Create(cls, &k_Quat)->SetDefault(&k_QuatDefault);
  return XContainerClass::Initialize(cls);
}
