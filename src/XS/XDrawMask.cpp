/*
 * Registers the draw mask as an attribute class and describes its single field, a 32-bit mask that
 * starts at 0. It is created through XAttributeFactory, as the depth test is.
 */
#include "XS/XDrawMask.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDrawMask, "XDrawMask", CLSID_XDrawMask, &g_XSUnit, 0);
XContainerClass XDrawMask::s_Class(&s_XDrawMask_Record, XAttribute::StaticClass(),
                                   &XAttributeFactory<XDrawMask>, kZelCategoryAttribute,
                                   &XDrawMask::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDrawMask::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XDrawMask, uint32_t, Mask, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor is created before Initialize runs on the class, the same order as in the other
  // InitClass methods.
  XSFUint32Descriptor::Create(cls, &k_Mask);
  return XContainerClass::Initialize(cls);
}
