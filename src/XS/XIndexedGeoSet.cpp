#include "XS/XIndexedGeoSet.h"

#include "XS/XIndexArray.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedGeoSet, "XIndexedGeoSet", CLSID_XIndexedGeoSet, &g_XSUnit, 0);
XContainerClass XIndexedGeoSet::s_Class(&s_XIndexedGeoSet_Record, XGeoSet::StaticClass(),
                                        &ZelFactory<XIndexedGeoSet>, kZelCategoryContainer,
                                        &XIndexedGeoSet::InitClass);

XIndexedGeoSet::XIndexedGeoSet() = default;
// The references and arrays go with their members.
XIndexedGeoSet::~XIndexedGeoSet() = default;

void XIndexedGeoSet::SetIndexSet(XIndexArray* value) { m_IndexSet = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexedGeoSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XIndexedGeoSet, XIndexArray, IndexSet, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_IndexSet);
  return XContainerClass::Initialize(cls);
}
