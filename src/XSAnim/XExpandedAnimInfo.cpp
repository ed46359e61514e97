/*
 * Registers the animation summary's container class with its single field, the flag word.
 * InitClass sets up the field's record, creates the descriptor from it and then hands the class to
 * the base initializer.
 */
#include "XSAnim/XExpandedAnimInfo.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XExpandedAnimInfo, "XExpandedAnimInfo", CLSID_XExpandedAnimInfo, &g_XSAnimUnit, 0);
XContainerClass XExpandedAnimInfo::s_Class(&s_XExpandedAnimInfo_Record, XContainer::StaticClass(),
                                           &ZelFactory<XExpandedAnimInfo>, kZelCategoryContainer,
                                           &XExpandedAnimInfo::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExpandedAnimInfo::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExpandedAnimInfo, uint32_t, Flags, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Flags is a single value, hence an XSF descriptor; array fields take the XMF kind.
  XSFUint32Descriptor::Create(cls, &k_Flags);
  return XContainerClass::Initialize(cls);
}
