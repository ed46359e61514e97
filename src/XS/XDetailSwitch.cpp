#include "XS/XDetailSwitch.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDetailSwitch, "XDetailSwitch", CLSID_XDetailSwitch, &g_XSUnit, 0);
XContainerClass XDetailSwitch::s_Class(&s_XDetailSwitch_Record, XDetail::StaticClass(),
                                       &ZelFactory<XDetailSwitch>, kZelCategoryContainer,
                                       &XDetailSwitch::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDetailSwitch::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XDetailSwitch, Center, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_CenterDefault = {0.0f, 0.0f, 0.0f};
  XS_ARRAY_FIELD(XDetailSwitch, Range, 1, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCoord3fDescriptor::Create(cls, &k_Center)->SetDefault(&k_CenterDefault);
  XMFFloat32Descriptor::Create(cls, &k_Range);
  return XContainerClass::Initialize(cls);
}
