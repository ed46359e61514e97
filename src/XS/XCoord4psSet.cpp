/*
 * Registers XCoord4psSet below XCoord4sSet, which supplies the 16-bit array, and describes the
 * origin and the scale with their defaults.
 */
#include "XS/XCoord4psSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord4psSet, "XCoord4psSet", CLSID_XCoord4psSet, &g_XSUnit, 0);
XContainerClass XCoord4psSet::s_Class(&s_XCoord4psSet_Record, XCoord4sSet::StaticClass(),
                                      &ZelFactory<XCoord4psSet>, kZelCategoryContainer,
                                      &XCoord4psSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord4psSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XCoord4psSet, Origin, 0, XMath::XCoord4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static, so that the address handed to SetDefault stays valid after InitClass returns.
  static const XCoord4f k_OriginDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  // Origin is typed as a coordinate and Scale as a vector; the type info, the default and the
  // descriptor class of each have to follow that difference.
  XS_VALUE_FIELD(XCoord4psSet, Scale, 1, XMath::XVector4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector4f k_ScaleDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCoord4fDescriptor::Create(cls, &k_Origin)->SetDefault(&k_OriginDefault);
  XSFVector4fDescriptor::Create(cls, &k_Scale)->SetDefault(&k_ScaleDefault);
  return XContainerClass::Initialize(cls);
}
