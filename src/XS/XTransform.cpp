#include "XS/XTransform.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTransform, "XTransform", CLSID_XTransform, &g_XSUnit, 0);
XContainerClass XTransform::s_Class(&s_XTransform_Record, XMatrix::StaticClass(), &ZelFactory<XTransform>,
                                    kZelCategoryContainer, &XTransform::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTransform::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XTransform, Translate, 0, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_TranslateDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XTransform, Rotate, 1, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_RotateDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XTransform, Scale, 2, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_ScaleDefault = {1.0f, 1.0f, 1.0f};
  XS_FIELD(XTransform, uint32_t, RotateOrder, 3, XBase::EnumTypeInfo::Instance(), &g_RotateOrderEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kRotateOrderXYZ}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_Translate)->SetDefault(&k_TranslateDefault);
  XSFVector3fDescriptor::Create(cls, &k_Rotate)->SetDefault(&k_RotateDefault);
  XSFVector3fDescriptor::Create(cls, &k_Scale)->SetDefault(&k_ScaleDefault);
  XSFEnumDescriptor::Create(cls, &k_RotateOrder);
  return XContainerClass::Initialize(cls);
}
