/*
 * Registers the strip set as a kind of XGeoSet and describes its one array field, StripLength,
 * whose 16-bit entries limit a strip to 65535 vertices.
 */
#include "XS/XTriangleStripSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTriangleStripSet, "XTriangleStripSet", CLSID_XTriangleStripSet, &g_XSUnit, 0);
XContainerClass XTriangleStripSet::s_Class(&s_XTriangleStripSet_Record, XGeoSet::StaticClass(),
                                           &ZelFactory<XTriangleStripSet>, kZelCategoryContainer,
                                           &XTriangleStripSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTriangleStripSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTriangleStripSet, StripLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor is created on the class before Initialize runs, the same order as in the other
  // field-bearing classes here.
  XMFUint16Descriptor::Create(cls, &k_StripLength);
  return XContainerClass::Initialize(cls);
}
