/*
 * Registers the fill mode attribute and describes its single enum field. Unlike a plain container,
 * it is made by the attribute factory and filed under the attribute category.
 */
#include "XS/XFillMode.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XFillMode, "XFillMode", CLSID_XFillMode, &g_XSUnit, 0);
XContainerClass XFillMode::s_Class(&s_XFillMode_Record, XAttribute::StaticClass(),
                                   &XAttributeFactory<XFillMode>, kZelCategoryAttribute,
                                   &XFillMode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XFillMode::InitClass(ZelClass* zcls) {
  // The default in the record, solid, is the same value the member starts with; change the two
  // together.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XFillMode, uint32_t, FillMode, 0, XBase::EnumTypeInfo::Instance(), &g_FillModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kFillModeSolid}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFEnumDescriptor::Create(cls, &k_FillMode);
  return XContainerClass::Initialize(cls);
}
