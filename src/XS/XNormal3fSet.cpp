/*
 * Registers XNormal3fSet as a container class under XNormalSet and describes its one array of
 * XNormal3f elements. The type info in the record and the descriptor created from it must both
 * match the element type of m_Normal, so a change of that type touches all three.
 */
#include "XS/XNormal3fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal3fSet, "XNormal3fSet", CLSID_XNormal3fSet, &g_XSUnit, 0);
XContainerClass XNormal3fSet::s_Class(&s_XNormal3fSet_Record, XNormalSet::StaticClass(),
                                      &ZelFactory<XNormal3fSet>, kZelCategoryContainer,
                                      &XNormal3fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal3fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNormal3fSet, Normal, 0, XMath::XNormal3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFNormal3fDescriptor::Create(cls, &k_Normal);
  return XContainerClass::Initialize(cls);
}
