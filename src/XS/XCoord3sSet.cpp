/*
 * Registers XCoord3sSet below XCoordSet and describes the packed integer array that its subclasses
 * share.
 */
#include "XS/XCoord3sSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord3sSet, "XCoord3sSet", CLSID_XCoord3sSet, &g_XSUnit, 0);
XContainerClass XCoord3sSet::s_Class(&s_XCoord3sSet_Record, XCoordSet::StaticClass(),
                                     &ZelFactory<XCoord3sSet>, kZelCategoryContainer,
                                     &XCoord3sSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord3sSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XCoord3sSet, Coord, 0, XMath::XCoord3sTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The subclasses describe just their own scale fields in their InitClass and rely on this
  // descriptor for the array, so a change here reaches them too.
  XMFCoord3sDescriptor::Create(cls, &k_Coord);
  return XContainerClass::Initialize(cls);
}
