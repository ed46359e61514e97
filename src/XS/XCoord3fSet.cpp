/*
 * Registers XCoord3fSet below XCoordSet and describes its coordinate array, the one field the
 * class adds.
 */
#include "XS/XCoord3fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord3fSet, "XCoord3fSet", CLSID_XCoord3fSet, &g_XSUnit, 0);
XContainerClass XCoord3fSet::s_Class(&s_XCoord3fSet_Record, XCoordSet::StaticClass(),
                                     &ZelFactory<XCoord3fSet>, kZelCategoryContainer,
                                     &XCoord3fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord3fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XCoord3fSet, Coord, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The type info in the record, the descriptor class and the element type of m_Coord all name the
  // same three-float type; a change to one needs the other two changed.
  XMFCoord3fDescriptor::Create(cls, &k_Coord);
  return XContainerClass::Initialize(cls);
}
