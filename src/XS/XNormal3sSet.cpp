/*
 * Registers XNormal3sSet as a container class under XNormalSet and describes its one array of
 * XNormal3s elements. The class is also the parent of XNormal3sSet_1uScale, which adds a scale but
 * no array, so a change to this field reaches that class as well.
 */
#include "XS/XNormal3sSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal3sSet, "XNormal3sSet", CLSID_XNormal3sSet, &g_XSUnit, 0);
XContainerClass XNormal3sSet::s_Class(&s_XNormal3sSet_Record, XNormalSet::StaticClass(),
                                      &ZelFactory<XNormal3sSet>, kZelCategoryContainer,
                                      &XNormal3sSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal3sSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNormal3sSet, Normal, 0, XMath::XNormal3sTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFNormal3sDescriptor::Create(cls, &k_Normal);
  return XContainerClass::Initialize(cls);
}
