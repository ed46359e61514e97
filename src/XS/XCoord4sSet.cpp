/*
 * Registers XCoord4sSet below XCoordSet and describes its array of four-component 16-bit
 * coordinates.
 */
#include "XS/XCoord4sSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord4sSet, "XCoord4sSet", CLSID_XCoord4sSet, &g_XSUnit, 0);
XContainerClass XCoord4sSet::s_Class(&s_XCoord4sSet_Record, XCoordSet::StaticClass(),
                                     &ZelFactory<XCoord4sSet>, kZelCategoryContainer,
                                     &XCoord4sSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord4sSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XCoord4sSet, Coord, 0, XMath::XCoord4sTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // XCoord4psSet inherits this field and adds no array of its own, so the element type chosen
  // here, in the record and in m_Coord holds for both classes.
  XMFCoord4sDescriptor::Create(cls, &k_Coord);
  return XContainerClass::Initialize(cls);
}
