/*
 * Registers XCoord4fSet below XCoordSet and describes two arrays of the same element type, the
 * coordinates and the skinned results.
 */
#include "XS/XCoord4fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord4fSet, "XCoord4fSet", CLSID_XCoord4fSet, &g_XSUnit, 0);
XContainerClass XCoord4fSet::s_Class(&s_XCoord4fSet_Record, XCoordSet::StaticClass(),
                                     &ZelFactory<XCoord4fSet>, kZelCategoryContainer,
                                     &XCoord4fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord4fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XCoord4fSet, Coord, 0, XMath::XCoord4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  // kXFieldNotStreamed is what keeps this run-time array out of archives; Coord carries
  // kXFieldBulk in its place.
  XS_ARRAY_FIELD(XCoord4fSet, Skinned, 1, XMath::XCoord4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldNotStreamed);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCoord4fDescriptor::Create(cls, &k_Coord);
  // Same descriptor class as for Coord: the difference between the two arrays lies in their
  // records alone.
  XMFCoord4fDescriptor::Create(cls, &k_Skinned);
  return XContainerClass::Initialize(cls);
}
