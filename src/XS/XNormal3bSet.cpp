/*
 * Registers XNormal3bSet as a container class under XNormalSet and describes its one array of
 * XNormal3b elements. The array sits in this class and not in the base, because each normal set
 * has its own element type and needs the matching type info and descriptor.
 */
#include "XS/XNormal3bSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal3bSet, "XNormal3bSet", CLSID_XNormal3bSet, &g_XSUnit, 0);
XContainerClass XNormal3bSet::s_Class(&s_XNormal3bSet_Record, XNormalSet::StaticClass(),
                                      &ZelFactory<XNormal3bSet>, kZelCategoryContainer,
                                      &XNormal3bSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal3bSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNormal3bSet, Normal, 0, XMath::XNormal3bTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFNormal3bDescriptor::Create(cls, &k_Normal);
  return XContainerClass::Initialize(cls);
}
