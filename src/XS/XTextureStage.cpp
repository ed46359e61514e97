/*
 * Registers the texture stage: its sampling settings, the index of its coordinate set and a
 * reference to an optional coordinate generator. InitClass builds one record per field and then
 * one descriptor per record. Three of the records are flagged obsolete, yet they keep their index
 * and get a descriptor like the rest.
 */
#include "XS/XTextureStage.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTextureGen.h"

// The last argument is 2 here, in step with the version 2 tables named by the FourCC,
// MaxMipMapLevel, Matrix and TextureGen records below.
ZEL_CLASS_RECORD(XTextureStage, "XTextureStage", CLSID_XTextureStage, &g_XSUnit, 2);
XContainerClass XTextureStage::s_Class(&s_XTextureStage_Record, XContainer::StaticClass(),
                                       &ZelFactory<XTextureStage>, kZelCategoryContainer,
                                       &XTextureStage::InitClass);

XTextureStage::XTextureStage() = default;
// The references and arrays go with their members.
XTextureStage::~XTextureStage() = default;

void XTextureStage::SetTextureGen(XTextureGen* value) { m_TextureGen = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTextureStage::InitClass(ZelClass* zcls) {
  // ApiHandle alone carries kXFieldNotStreamed, which sets it apart from the fields that describe
  // the stage's settings.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XTextureStage, uint32_t, ApiHandle, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  // An anisotropy of 1 is the neutral value, meaning ordinary isotropic filtering.
  XS_FIELD(XTextureStage, float, MaxAnisotropy, 1, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(1.0f));
  // Obsolete fields are written out in full, with the obsolete flag and a version table. Index 2
  // stays taken, so Enable keeps index 3; dropping this record would leave a gap in the numbering.
  static const XSFFieldRecord<uint32_t> k_FourCC = {
      {"FourCC", 0, 2, kXFieldStandard | kXFieldObsolete, XBase::Uint32TypeInfo::Instance(), nullptr,
       g_XSObsoleteFromVersion2},
      nullptr,
      nullptr,
      0};
  XS_FIELD(XTextureStage, bool, Enable, 3, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XTextureStage, uint8_t, TexCoordIndex, 4, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  static const XSFFieldRecord<uint8_t> k_MaxMipMapLevel = {
      {"MaxMipMapLevel", 0, 5, kXFieldStandard | kXFieldObsolete, XBase::Uint8TypeInfo::Instance(), nullptr,
       g_XSObsoleteFromVersion2},
      nullptr,
      nullptr,
      0};
  XS_FIELD(XTextureStage, uint32_t, AddressModeS, 6, XBase::EnumTypeInfo::Instance(), &g_AddressModeEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kAddressModeRepeat}));
  XS_FIELD(XTextureStage, uint32_t, AddressModeT, 7, XBase::EnumTypeInfo::Instance(), &g_AddressModeEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kAddressModeRepeat}));
  XS_FIELD(XTextureStage, uint32_t, MagFilter, 8, XBase::EnumTypeInfo::Instance(), &g_FilterModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kFilterModeLinear}));
  XS_FIELD(XTextureStage, uint32_t, MinFilter, 9, XBase::EnumTypeInfo::Instance(), &g_FilterModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kFilterModeLinear}));
  // Magnification and minification default to linear, but the mip filter defaults to none, so
  // mipmaps come into play only when a stage asks for them.
  XS_FIELD(XTextureStage, uint32_t, MipFilter, 10, XBase::EnumTypeInfo::Instance(), &g_FilterModeEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kFilterModeNone}));
  // The obsolete matrix uses a record of const void* instead of a value type and, unlike the
  // matrix of XTextureMatrix, gets no default.
  static const XSFFieldRecord<const void*> k_Matrix = {
      {"Matrix", 0, 11, kXFieldStandard | kXFieldObsolete, XMath::XMatrix4fTypeInfo::Instance(), nullptr,
       g_XSObsoleteFromVersion2},
      nullptr,
      nullptr,
      0};
  XS_REF_FIELD(XTextureStage, XTextureGen, TextureGen, 12, g_XSSchemaFromVersion2, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // These calls follow the record indexes from 0 to 12, obsolete fields included. A new field
  // needs both a record with the next free index and a Create call at the matching place.
  XSFUint32Descriptor::Create(cls, &k_ApiHandle);
  XSFFloat32Descriptor::Create(cls, &k_MaxAnisotropy);
  XSFUint32Descriptor::Create(cls, &k_FourCC);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFUint8Descriptor::Create(cls, &k_TexCoordIndex);
  XSFUint8Descriptor::Create(cls, &k_MaxMipMapLevel);
  XSFEnumDescriptor::Create(cls, &k_AddressModeS);
  XSFEnumDescriptor::Create(cls, &k_AddressModeT);
  XSFEnumDescriptor::Create(cls, &k_MagFilter);
  XSFEnumDescriptor::Create(cls, &k_MinFilter);
  XSFEnumDescriptor::Create(cls, &k_MipFilter);
  XSFMatrix4fDescriptor::Create(cls, &k_Matrix);
  XSFCtrDescriptor::Create(cls, &k_TextureGen);
  // Runs last, once all descriptors have been created on the class, and its result becomes the
  // result of InitClass.
  return XContainerClass::Initialize(cls);
}
