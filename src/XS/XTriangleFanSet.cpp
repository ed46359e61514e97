/*
 * Registers the fan set as a kind of XGeoSet and describes its one array field, the 16-bit vertex
 * counts.
 */
#include "XS/XTriangleFanSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTriangleFanSet, "XTriangleFanSet", CLSID_XTriangleFanSet, &g_XSUnit, 0);
XContainerClass XTriangleFanSet::s_Class(&s_XTriangleFanSet_Record, XGeoSet::StaticClass(),
                                         &ZelFactory<XTriangleFanSet>, kZelCategoryContainer,
                                         &XTriangleFanSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTriangleFanSet::InitClass(ZelClass* zcls) {
  // Lengths 4 and 3 mean vertices 0 to 3 for the first fan and 4 to 6 for the second, which makes
  // two triangles and one.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTriangleFanSet, FanLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint16Descriptor::Create(cls, &k_FanLength);
  return XContainerClass::Initialize(cls);
}
