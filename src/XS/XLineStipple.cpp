/*
 * Registers XLineStipple as an attribute class under XAttribute and describes its two 16-bit
 * fields, RepeatFactor and Pattern, to the class object.
 */
#include "XS/XLineStipple.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XLineStipple, "XLineStipple", CLSID_XLineStipple, &g_XSUnit, 0);
XContainerClass XLineStipple::s_Class(&s_XLineStipple_Record, XAttribute::StaticClass(),
                                      &XAttributeFactory<XLineStipple>, kZelCategoryAttribute,
                                      &XLineStipple::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XLineStipple::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XLineStipple, uint16_t, RepeatFactor, 0, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint16_t{1}));
  // All 16 bits are set by default; with a repeat factor of 1, such a stipple in the OpenGL sense
  // leaves no gaps, so the line is drawn solid.
  XS_FIELD(XLineStipple, uint16_t, Pattern, 1, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint16_t{0xFFFF}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint16Descriptor::Create(cls, &k_RepeatFactor);
  XSFUint16Descriptor::Create(cls, &k_Pattern);
  return XContainerClass::Initialize(cls);
}
