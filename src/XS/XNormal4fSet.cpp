/*
 * Registers XNormal4fSet as a container class under XNormalSet and describes its one array of
 * XNormal4f elements. Like its sibling sets it adds kXFieldBulk to the standard field flags, which
 * the reference arrays of the shader classes do without.
 */
#include "XS/XNormal4fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal4fSet, "XNormal4fSet", CLSID_XNormal4fSet, &g_XSUnit, 0);
XContainerClass XNormal4fSet::s_Class(&s_XNormal4fSet_Record, XNormalSet::StaticClass(),
                                      &ZelFactory<XNormal4fSet>, kZelCategoryContainer,
                                      &XNormal4fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal4fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNormal4fSet, Normal, 0, XMath::XNormal4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFNormal4fDescriptor::Create(cls, &k_Normal);
  return XContainerClass::Initialize(cls);
}
