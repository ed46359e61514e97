/*
 * Registers XMultiTexFontPage as a container class under XShader and describes its texture
 * reference and its per-glyph arrays. The arrays run in parallel, so a glyph is found by the same
 * index in the character map, the coordinates and the sizes.
 */
#include "XS/XMultiTexFontPage.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XMultiTexFontPage, "XMultiTexFontPage", CLSID_XMultiTexFontPage, &g_XSUnit, 0);
XContainerClass XMultiTexFontPage::s_Class(&s_XMultiTexFontPage_Record, XShader::StaticClass(),
                                           &ZelFactory<XMultiTexFontPage>, kZelCategoryContainer,
                                           &XMultiTexFontPage::InitClass);

// Defined here because the header only forward-declares XTextureStage, while releasing m_Texture
// needs the full type.
XMultiTexFontPage::XMultiTexFontPage() = default;
// The references and arrays go with their members.
XMultiTexFontPage::~XMultiTexFontPage() = default;

void XMultiTexFontPage::SetTexture(XTextureStage* value) { m_Texture = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiTexFontPage::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XMultiTexFontPage, XTextureStage, Texture, 0, nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFontPage, CharacterMap, 1, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFontPage, CharCoords, 2, XMath::XCoord2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFontPage, CharSizes, 3, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // The kerning arrays are longer than their neighbours: a page of 10 glyphs has 10 codes,
  // coordinates and sizes, but 20 bytes in each kerning array.
  XS_ARRAY_FIELD(XMultiTexFontPage, CharKernLeft, 4, XBase::Uint8TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiTexFontPage, CharKernRight, 5, XBase::Uint8TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The texture is a single reference and so takes an XSF descriptor; the arrays below take XMF
  // ones.
  XSFCtrDescriptor::Create(cls, &k_Texture);
  XMFUint16Descriptor::Create(cls, &k_CharacterMap);
  XMFCoord2fDescriptor::Create(cls, &k_CharCoords);
  XMFVector2fDescriptor::Create(cls, &k_CharSizes);
  XMFUint8Descriptor::Create(cls, &k_CharKernLeft);
  XMFUint8Descriptor::Create(cls, &k_CharKernRight);
  return XContainerClass::Initialize(cls);
}
