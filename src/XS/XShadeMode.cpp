/*
 * Registers the shading attribute with the XS unit and describes its single enum field, whose
 * values are named by g_ShadeModeEnum.
 */
#include "XS/XShadeMode.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XShadeMode, "XShadeMode", CLSID_XShadeMode, &g_XSUnit, 0);
XContainerClass XShadeMode::s_Class(&s_XShadeMode_Record, XAttribute::StaticClass(),
                                    &XAttributeFactory<XShadeMode>, kZelCategoryAttribute,
                                    &XShadeMode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XShadeMode::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XShadeMode, uint32_t, ShadeMode, 0, XBase::EnumTypeInfo::Instance(), &g_ShadeModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kShadeModeSmooth}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The default in the record is smooth, as is the member initialiser in the header; the two must
  // stay equal so that the described default is what a new object holds.
  XSFEnumDescriptor::Create(cls, &k_ShadeMode);
  return XContainerClass::Initialize(cls);
}
