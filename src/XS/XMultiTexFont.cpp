/*
 * Registers XMultiTexFont as a container class under XShader and describes its four arrays: two of
 * references, two of 16-bit numbers. InitClass first declares one record per array and then
 * creates a descriptor from each, reference arrays through XMFCtrDescriptor and number arrays
 * through XMFUint16Descriptor.
 */
#include "XS/XMultiTexFont.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMultiTexFont, "XMultiTexFont", CLSID_XMultiTexFont, &g_XSUnit, 0);
XContainerClass XMultiTexFont::s_Class(&s_XMultiTexFont_Record, XShader::StaticClass(),
                                       &ZelFactory<XMultiTexFont>, kZelCategoryContainer,
                                       &XMultiTexFont::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiTexFont::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XMultiTexFont, XAttribute, Attributes, 0, nullptr, kXFieldStandard);
  XS_REF_ARRAY_FIELD(XMultiTexFont, XMultiTexFontPage, FontPages, 1, nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFont, AsciiMap, 2, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFont, CharacterMap, 3, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // These calls follow the field numbers 0 to 3 given in the records; a new field needs both a
  // record and a call, at the same position.
  XMFCtrDescriptor::Create(cls, &k_Attributes);
  XMFCtrDescriptor::Create(cls, &k_FontPages);
  XMFUint16Descriptor::Create(cls, &k_AsciiMap);
  XMFUint16Descriptor::Create(cls, &k_CharacterMap);
  return XContainerClass::Initialize(cls);
}
