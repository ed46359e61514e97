/*
 * Registers XLightingEnable as an attribute class under XAttribute, with the attribute factory and
 * category in place of the container ones. It describes the five lighting fields to the class
 * object and supplies the comparison that tells whether two such attributes are interchangeable.
 */
#include "XS/XLightingEnable.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XLightingEnable, "XLightingEnable", CLSID_XLightingEnable, &g_XSUnit, 0);
XContainerClass XLightingEnable::s_Class(&s_XLightingEnable_Record, XAttribute::StaticClass(),
                                         &XAttributeFactory<XLightingEnable>, kZelCategoryAttribute,
                                         &XLightingEnable::InitClass);

bool XLightingEnable::IsEqual(XAttribute* other) {
  // Must come first: the cast in the next step is valid only for an object of the same class.
  if (!IsSameClass(other)) return false;
  if (IsDisabledAndShared(m_Enable, other, static_cast<XLightingEnable*>(other)->m_Enable)) return true;
  // Pairs that the shortcut doesn't cover, such as two enabled attributes, are left to the general
  // comparison.
  return XAttribute::IsEqual(other);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XLightingEnable::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XLightingEnable, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XLightingEnable, bool, TwoSided, 1, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XLightingEnable, bool, LocalViewer, 2, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XLightingEnable, uint32_t, Normalize, 3, XBase::EnumTypeInfo::Instance(), &g_NormalizeModeEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kNormalizeNever}));
  XS_VALUE_FIELD(XLightingEnable, AmbientColor, 4, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Opaque black, so there is no global ambient light by default; it equals the initializer of
  // m_AmbientColor, and the two should change together.
  static const XColor4f k_AmbientColorDefault = {0.0f, 0.0f, 0.0f, 1.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFBoolDescriptor::Create(cls, &k_TwoSided);
  XSFBoolDescriptor::Create(cls, &k_LocalViewer);
  // Its default, kNormalizeNever, already sits in the record, so no SetDefault call follows as it
  // does for the colour.
  XSFEnumDescriptor::Create(cls, &k_Normalize);
  XSFColor4fDescriptor::Create(cls, &k_AmbientColor)->SetDefault(&k_AmbientColorDefault);
  return XContainerClass::Initialize(cls);
}
