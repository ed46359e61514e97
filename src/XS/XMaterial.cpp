/*
 * Registers the material as an attribute class and describes its nine fields for archives: four
 * colours, four colour sources and the power. InitClass first builds static field records, then
 * creates one descriptor from each in the same order, and last hands the class to
 * XContainerClass::Initialize. Colour defaults take a separate path from scalar ones: they are
 * attached to the descriptor, not written in the record.
 */
#include "XS/XMaterial.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMaterial, "XMaterial", CLSID_XMaterial, &g_XSUnit, 0);
XContainerClass XMaterial::s_Class(&s_XMaterial_Record, XAttribute::StaticClass(),
                                   &XAttributeFactory<XMaterial>, kZelCategoryAttribute,
                                   &XMaterial::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMaterial::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XMaterial, Diffuse, 0, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static, because SetDefault is given its address and the object must outlive this call. The
  // four values repeat the initialiser of m_Diffuse in the header, so change both together.
  static const XColor4f k_DiffuseDefault = {0.2f, 0.2f, 0.2f, 1.0f};
  XS_VALUE_FIELD(XMaterial, Ambient, 1, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_AmbientDefault = {0.8f, 0.8f, 0.8f, 1.0f};
  XS_VALUE_FIELD(XMaterial, Specular, 2, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Alpha is 0 here and in the emissive default, while diffuse and ambient have alpha 1.
  static const XColor4f k_SpecularDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XMaterial, Emissive, 3, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_EmissiveDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  // The sources are stored as uint32_t and described with the enum type and its value table; the
  // default is the material itself, not a vertex colour set.
  XS_FIELD(XMaterial, uint32_t, DiffuseSource, 4, XBase::EnumTypeInfo::Instance(), &g_MaterialColorSourceEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kMaterialColorSourceMaterial}));
  XS_FIELD(XMaterial, uint32_t, AmbientSource, 5, XBase::EnumTypeInfo::Instance(), &g_MaterialColorSourceEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kMaterialColorSourceMaterial}));
  XS_FIELD(XMaterial, uint32_t, SpecularSource, 6, XBase::EnumTypeInfo::Instance(),
           &g_MaterialColorSourceEnum, nullptr, kXFieldStandard,
           XFieldDefault(uint32_t{kMaterialColorSourceMaterial}));
  XS_FIELD(XMaterial, uint32_t, EmissiveSource, 7, XBase::EnumTypeInfo::Instance(),
           &g_MaterialColorSourceEnum, nullptr, kXFieldStandard,
           XFieldDefault(uint32_t{kMaterialColorSourceMaterial}));
  XS_FIELD(XMaterial, float, Power, 8, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFColor4fDescriptor::Create(cls, &k_Diffuse)->SetDefault(&k_DiffuseDefault);
  XSFColor4fDescriptor::Create(cls, &k_Ambient)->SetDefault(&k_AmbientDefault);
  XSFColor4fDescriptor::Create(cls, &k_Specular)->SetDefault(&k_SpecularDefault);
  XSFColor4fDescriptor::Create(cls, &k_Emissive)->SetDefault(&k_EmissiveDefault);
  XSFEnumDescriptor::Create(cls, &k_DiffuseSource);
  XSFEnumDescriptor::Create(cls, &k_AmbientSource);
  XSFEnumDescriptor::Create(cls, &k_SpecularSource);
  XSFEnumDescriptor::Create(cls, &k_EmissiveSource);
  XSFFloat32Descriptor::Create(cls, &k_Power);
  return XContainerClass::Initialize(cls);
}
