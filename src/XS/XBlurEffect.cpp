/*
 * Registers the blur shape and describes its three fields, two colours and a separation, to the
 * container system. The separation takes its default from its field record, while each colour is
 * given its default through its descriptor.
 */
#include "XS/XBlurEffect.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBlurEffect, "XBlurEffect", CLSID_XBlurEffect, &g_XSUnit, 0);
XContainerClass XBlurEffect::s_Class(&s_XBlurEffect_Record, XShape::StaticClass(), &ZelFactory<XBlurEffect>,
                                     kZelCategoryContainer, &XBlurEffect::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBlurEffect::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XBlurEffect, BlendColour, 0, XMath::XColor4ubTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Repeats the member initialiser of m_BlendColour; if only one of them changed, a new object
  // would no longer start at the declared default.
  static const XColor4ub k_BlendColourDefault = {255, 255, 255, 96};
  XS_FIELD(XBlurEffect, uint32_t, BlurSeparation, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{1}));
  XS_VALUE_FIELD(XBlurEffect, FeedbackColour, 2, XMath::XColor4ubTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XColor4ub k_FeedbackColourDefault = {255, 255, 255, 255};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Value fields have no default argument in their record, so it is set here.
  XSFColor4ubDescriptor::Create(cls, &k_BlendColour)->SetDefault(&k_BlendColourDefault);
  XSFUint32Descriptor::Create(cls, &k_BlurSeparation);
  XSFColor4ubDescriptor::Create(cls, &k_FeedbackColour)->SetDefault(&k_FeedbackColourDefault);
  return XContainerClass::Initialize(cls);
}
