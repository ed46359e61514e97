/*
 * Registers XIndexedTriangleFanSet under XIndexedGeoSet and describes its FanLength array to the
 * class object through InitClass.
 */
#include "XS/XIndexedTriangleFanSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedTriangleFanSet, "XIndexedTriangleFanSet", CLSID_XIndexedTriangleFanSet, &g_XSUnit,
                 0);
XContainerClass XIndexedTriangleFanSet::s_Class(&s_XIndexedTriangleFanSet_Record,
                                                XIndexedGeoSet::StaticClass(),
                                                &ZelFactory<XIndexedTriangleFanSet>, kZelCategoryContainer,
                                                &XIndexedTriangleFanSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexedTriangleFanSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XIndexedTriangleFanSet, FanLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Fans follow one another in the index set: lengths {5, 4} give fan 0 indices 0 to 4, three
  // triangles, and fan 1 indices 5 to 8, two triangles.
  XMFUint16Descriptor::Create(cls, &k_FanLength);
  return XContainerClass::Initialize(cls);
}
