#include "XS/XImage.h"

#include "XS/XPalette.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XImage, "XImage", CLSID_XImage, &g_XSUnit, 0);
XContainerClass XImage::s_Class(&s_XImage_Record, XContainer::StaticClass(), &ZelFactory<XImage>,
                                kZelCategoryContainer, &XImage::InitClass);

XImage::XImage() {
  // Process-wide, 16 bits, wraps; the first image gets 1.
  static uint16_t s_LastImageId = 0;
  m_ImageId = ++s_LastImageId;
}
// The references and arrays go with their members.
XImage::~XImage() = default;

void XImage::SetPalette(XPalette* value) { m_Palette = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XImage::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XImage, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XImage, uint16_t, Width, 1, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XImage, uint16_t, Height, 2, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XImage, uint16_t, MipLevels, 3, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint16_t{1}));
  XS_FIELD(XImage, uint16_t, Flags, 4, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_ARRAY_FIELD(XImage, Strides, 5, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XImage, Offsets, 6, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XImage, uint32_t, Format, 7, XBase::EnumTypeInfo::Instance(), &g_ImageFormatEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kImageFormat_R8G8B8}));
  XS_ARRAY_FIELD(XImage, Data, 8, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard | kXFieldBulk);
  XS_REF_FIELD(XImage, XPalette, Palette, 9, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFUint16Descriptor::Create(cls, &k_Width);
  XSFUint16Descriptor::Create(cls, &k_Height);
  XSFUint16Descriptor::Create(cls, &k_MipLevels);
  XSFUint16Descriptor::Create(cls, &k_Flags);
  XMFUint32Descriptor::Create(cls, &k_Strides);
  XMFUint32Descriptor::Create(cls, &k_Offsets);
  XSFEnumDescriptor::Create(cls, &k_Format);
  XMFUint8Descriptor::Create(cls, &k_Data);
  XSFCtrDescriptor::Create(cls, &k_Palette);
  return XContainerClass::Initialize(cls);
}
