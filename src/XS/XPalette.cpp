/*
 * Registers the palette as a container class and describes its handle, index size, flags, format
 * and entry bytes. InitClass builds the five field records, creates one descriptor per record in
 * the same order, and ends with the shared container initialisation, whose result it returns.
 */
#include "XS/XPalette.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPalette, "XPalette", CLSID_XPalette, &g_XSUnit, 0);
XContainerClass XPalette::s_Class(&s_XPalette_Record, XContainer::StaticClass(), &ZelFactory<XPalette>,
                                  kZelCategoryContainer, &XPalette::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPalette::InitClass(ZelClass* zcls) {
  // ApiHandle is flagged as not streamed, yet it still takes index 0, so IndexSize starts at 1.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPalette, uint32_t, ApiHandle, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  XS_FIELD(XPalette, uint8_t, IndexSize, 1, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XPalette, uint8_t, Flags, 2, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  // The default repeats the initialiser of m_Format, so a new palette holds the value declared
  // here; change both together. The field is stored as uint32_t, and g_PaletteFormatEnum supplies
  // its enum description.
  XS_FIELD(XPalette, uint32_t, Format, 3, XBase::EnumTypeInfo::Instance(), &g_PaletteFormatEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kPaletteFormat_R8G8B8A8}));
  XS_ARRAY_FIELD(XPalette, Data, 4, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_ApiHandle);
  XSFUint8Descriptor::Create(cls, &k_IndexSize);
  XSFUint8Descriptor::Create(cls, &k_Flags);
  XSFEnumDescriptor::Create(cls, &k_Format);
  XMFUint8Descriptor::Create(cls, &k_Data);
  return XContainerClass::Initialize(cls);
}
