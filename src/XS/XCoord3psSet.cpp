/*
 * Registers XCoord3psSet below XCoord3sSet, so the 16-bit array comes from the parent and just
 * Origin and Scale are described here.
 */
#include "XS/XCoord3psSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord3psSet, "XCoord3psSet", CLSID_XCoord3psSet, &g_XSUnit, 0);
XContainerClass XCoord3psSet::s_Class(&s_XCoord3psSet_Record, XCoord3sSet::StaticClass(),
                                      &ZelFactory<XCoord3psSet>, kZelCategoryContainer,
                                      &XCoord3psSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord3psSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XCoord3psSet, Origin, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static storage, because SetDefault is given its address and an ordinary local would be gone
  // once InitClass returns.
  static const XVector3 k_OriginDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XCoord3psSet, Scale, 1, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Equal to the initializer of m_Scale; keep the two the same, so that a new object holds the
  // default its descriptor was given.
  static const XVector3 k_ScaleDefault = {0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCoord3fDescriptor::Create(cls, &k_Origin)->SetDefault(&k_OriginDefault);
  XSFVector3fDescriptor::Create(cls, &k_Scale)->SetDefault(&k_ScaleDefault);
  return XContainerClass::Initialize(cls);
}
