/*
 * Registers XIndexedLineStripSet under XIndexedGeoSet and gives its class object an InitClass that
 * describes the one field added here, StripLength, before the general container initialization
 * runs.
 */
#include "XS/XIndexedLineStripSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedLineStripSet, "XIndexedLineStripSet", CLSID_XIndexedLineStripSet, &g_XSUnit, 0);
XContainerClass XIndexedLineStripSet::s_Class(&s_XIndexedLineStripSet_Record, XIndexedGeoSet::StaticClass(),
                                              &ZelFactory<XIndexedLineStripSet>, kZelCategoryContainer,
                                              &XIndexedLineStripSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexedLineStripSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XIndexedLineStripSet, StripLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The elements are 16-bit, so a single strip length can't exceed 65535.
  XMFUint16Descriptor::Create(cls, &k_StripLength);
  return XContainerClass::Initialize(cls);
}
