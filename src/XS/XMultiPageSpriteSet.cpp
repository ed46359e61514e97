/*
 * Registers the sprite set for multi-page fonts and describes its thirteen fields for archives:
 * six arrays of glyph data, then seven single values for hints, gradient and cut-offs. InitClass
 * builds the static records, creates the descriptors in the same order and then calls
 * XContainerClass::Initialize. The fields from GradientSettings on also name a version schema.
 */
#include "XS/XMultiPageSpriteSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

// The last argument is 2 here and goes with g_XSSchemaFromVersion2 in the records of fields 7 to
// 12.
ZEL_CLASS_RECORD(XMultiPageSpriteSet, "XMultiPageSpriteSet", CLSID_XMultiPageSpriteSet, &g_XSUnit, 2);
XContainerClass XMultiPageSpriteSet::s_Class(&s_XMultiPageSpriteSet_Record, XGeometry::StaticClass(),
                                             &ZelFactory<XMultiPageSpriteSet>, kZelCategoryContainer,
                                             &XMultiPageSpriteSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiPageSpriteSet::InitClass(ZelClass* zcls) {
  // FrameNumber packs two numbers: 0x0203 means page 2, cell 3.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XMultiPageSpriteSet, FrameNumber, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiPageSpriteSet, Position, 1, XMath::XCoord3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiPageSpriteSet, Rotation, 2, XBase::Float32TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiPageSpriteSet, Size, 3, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiPageSpriteSet, Color, 4, XMath::XColor4ubTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XMultiPageSpriteSet, Enable, 5, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XMultiPageSpriteSet, uint8_t, RenderHints, 6, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // Fields 0 to 6 pass a null schema; from here to field 12 each record names
  // g_XSSchemaFromVersion2. Archives follow the field order, so a field put in the middle would
  // shift the ones after it.
  XS_FIELD(XMultiPageSpriteSet, uint32_t, GradientSettings, 7, XBase::EnumTypeInfo::Instance(),
           &g_GradientFlagsEnum, g_XSSchemaFromVersion2, kXFieldStandard, 0);
  XS_VALUE_FIELD(XMultiPageSpriteSet, TopColor, 8, XMath::XColor4ubTypeInfo::Instance(),
                 g_XSSchemaFromVersion2, kXFieldStandard);
  // All zero, alpha included, like m_TopColor; static because the descriptor is given its address.
  static const XColor4ub k_TopColorDefault = {0, 0, 0, 0};
  XS_VALUE_FIELD(XMultiPageSpriteSet, BottomColor, 9, XMath::XColor4ubTypeInfo::Instance(),
                 g_XSSchemaFromVersion2, kXFieldStandard);
  static const XColor4ub k_BottomColorDefault = {0, 0, 0, 0};
  XS_FIELD(XMultiPageSpriteSet, uint32_t, FirstGradientCharacter, 10, XBase::Uint32TypeInfo::Instance(),
           nullptr, g_XSSchemaFromVersion2, kXFieldStandard, 0);
  XS_FIELD(XMultiPageSpriteSet, float, WidthCutOff, 11, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion2, kXFieldStandard, 0);
  XS_FIELD(XMultiPageSpriteSet, float, HeightCutOff, 12, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion2, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor must fit the member: XMF for the arrays and XSF for the single values from
  // RenderHints on, each with the element type of its record, such as Vector2f for Size.
  XMFUint16Descriptor::Create(cls, &k_FrameNumber);
  XMFCoord3fDescriptor::Create(cls, &k_Position);
  XMFFloat32Descriptor::Create(cls, &k_Rotation);
  XMFVector2fDescriptor::Create(cls, &k_Size);
  XMFColor4ubDescriptor::Create(cls, &k_Color);
  XMFUint8Descriptor::Create(cls, &k_Enable);
  XSFUint8Descriptor::Create(cls, &k_RenderHints);
  XSFEnumDescriptor::Create(cls, &k_GradientSettings);
  XSFColor4ubDescriptor::Create(cls, &k_TopColor)->SetDefault(&k_TopColorDefault);
  XSFColor4ubDescriptor::Create(cls, &k_BottomColor)->SetDefault(&k_BottomColorDefault);
  XSFUint32Descriptor::Create(cls, &k_FirstGradientCharacter);
  XSFFloat32Descriptor::Create(cls, &k_WidthCutOff);
  XSFFloat32Descriptor::Create(cls, &k_HeightCutOff);
  return XContainerClass::Initialize(cls);
}
