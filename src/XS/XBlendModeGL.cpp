/*
 * Registers the blend-mode attribute and describes its two factors as enum fields that share one
 * enum table. The defaults in the field records match the member initialisers in the class, so the
 * two places must change together.
 */
#include "XS/XBlendModeGL.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBlendModeGL, "XBlendModeGL", CLSID_XBlendModeGL, &g_XSUnit, 0);
XContainerClass XBlendModeGL::s_Class(&s_XBlendModeGL_Record, XAttribute::StaticClass(),
                                      &XAttributeFactory<XBlendModeGL>, kZelCategoryAttribute,
                                      &XBlendModeGL::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBlendModeGL::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XBlendModeGL, uint32_t, SourceFactor, 0, XBase::EnumTypeInfo::Instance(), &g_BlendFactorEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kBlendFactorOne}));
  // With source One and destination Zero, blending gives source * 1 + destination * 0, the
  // incoming colour unchanged.
  XS_FIELD(XBlendModeGL, uint32_t, DestFactor, 1, XBase::EnumTypeInfo::Instance(), &g_BlendFactorEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kBlendFactorZero}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFEnumDescriptor::Create(cls, &k_SourceFactor);
  XSFEnumDescriptor::Create(cls, &k_DestFactor);
  return XContainerClass::Initialize(cls);
}
