/*
 * Registers XAnimInfo as a container class and describes its two flags as boolean fields.
 * InitClass sets up the field records, creates one descriptor from each and ends with the
 * container class's own initialisation.
 */
#include "XSAnim/XAnimInfo.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimInfo, "XAnimInfo", CLSID_XAnimInfo, &g_XSAnimUnit, 0);
XContainerClass XAnimInfo::s_Class(&s_XAnimInfo_Record, XContainer::StaticClass(), &ZelFactory<XAnimInfo>,
                                   kZelCategoryContainer, &XAnimInfo::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAnimInfo::InitClass(ZelClass* zcls) {
  // Both defaults are false, like the member initialisers in the class; keep the two in step.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XAnimInfo, bool, HasAnimatedAlpha, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XAnimInfo, bool, HasAnimatedColor, 1, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_HasAnimatedAlpha);
  XSFBoolDescriptor::Create(cls, &k_HasAnimatedColor);
  return XContainerClass::Initialize(cls);
}
