/*
 * Registers the line strip set as a class derived from XGeoSet and, in InitClass, describes its
 * strip lengths as one array field that archives can visit.
 */
#include "XS/XLineStripSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XLineStripSet, "XLineStripSet", CLSID_XLineStripSet, &g_XSUnit, 0);
XContainerClass XLineStripSet::s_Class(&s_XLineStripSet_Record, XGeoSet::StaticClass(),
                                       &ZelFactory<XLineStripSet>, kZelCategoryContainer,
                                       &XLineStripSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XLineStripSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XLineStripSet, StripLength, 0, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The XMF descriptor goes with the XMField member; single values take an XSF one instead.
  XMFUint16Descriptor::Create(cls, &k_StripLength);
  return XContainerClass::Initialize(cls);
}
