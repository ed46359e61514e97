/*
 * Registers XNormal4bSet as a container class under XNormalSet and describes its one array of
 * XNormal4b elements. The registration is what lets the class be made by its factory and its field
 * be found, so it is needed even though nothing draws from the array.
 */
#include "XS/XNormal4bSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal4bSet, "XNormal4bSet", CLSID_XNormal4bSet, &g_XSUnit, 0);
XContainerClass XNormal4bSet::s_Class(&s_XNormal4bSet_Record, XNormalSet::StaticClass(),
                                      &ZelFactory<XNormal4bSet>, kZelCategoryContainer,
                                      &XNormal4bSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal4bSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNormal4bSet, Normal, 0, XMath::XNormal4bTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFNormal4bDescriptor::Create(cls, &k_Normal);
  return XContainerClass::Initialize(cls);
}
