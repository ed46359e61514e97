/*
 * Registers the geometry base class and describes its bounding box and bound mode. The run-time
 * display list and render data get no descriptors here.
 */
#include "XS/XGeometry.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGeometry, "XGeometry", CLSID_XGeometry, &g_XSUnit, 0);
XContainerClass XGeometry::s_Class(&s_XGeometry_Record, XContainer::StaticClass(), &ZelFactory<XGeometry>,
                                   kZelCategoryContainer, &XGeometry::InitClass);

XGeometry::XGeometry() = default;
// The references and arrays go with their members.
XGeometry::~XGeometry() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XGeometry::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XGeometry, BoundBox, 0, XMath::XBoundBoxTypeInfo::Instance(), nullptr, kXFieldStandard);
  // The minimum lies above the maximum, which marks the box as empty: growing it by a first point
  // at x = 2 gives 2 for both. The values match the member's initial box. It is static because its
  // address is handed to SetDefault.
  static const XBoundBox k_BoundBoxDefault = {kFloatMax,  kFloatMax,  kFloatMax,
                                              -kFloatMax, -kFloatMax, -kFloatMax};
  XS_FIELD(XGeometry, uint32_t, BoundMode, 1, XBase::EnumTypeInfo::Instance(), &g_UpdateModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kUpdateModeDynamic}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoundBoxDescriptor::Create(cls, &k_BoundBox)->SetDefault(&k_BoundBoxDefault);
  XSFEnumDescriptor::Create(cls, &k_BoundMode);
  return XContainerClass::Initialize(cls);
}
