/*
 * Registers XIndexedTriangleStripSet under XIndexedGeoSet and describes its StripLength array to
 * the class object through InitClass.
 */
#include "XS/XIndexedTriangleStripSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedTriangleStripSet, "XIndexedTriangleStripSet", CLSID_XIndexedTriangleStripSet,
                 &g_XSUnit, 0);
XContainerClass XIndexedTriangleStripSet::s_Class(&s_XIndexedTriangleStripSet_Record,
                                                  XIndexedGeoSet::StaticClass(),
                                                  &ZelFactory<XIndexedTriangleStripSet>,
                                                  kZelCategoryContainer,
                                                  &XIndexedTriangleStripSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexedTriangleStripSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XIndexedTriangleStripSet, StripLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // A strip's start isn't stored but is the sum of the lengths before it: with {4, 3}, strip 1
  // starts at index 4. Changing one length therefore moves all later strips.
  XMFUint16Descriptor::Create(cls, &k_StripLength);
  return XContainerClass::Initialize(cls);
}
