/*
 * Registers the attribute through XAttributeFactory and describes its two floats, the constant
 * offset and the slope factor. InitClass declares both records, creates their descriptors in index
 * order and finishes with the container initialisation.
 */
#include "XS/XPolygonOffset.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPolygonOffset, "XPolygonOffset", CLSID_XPolygonOffset, &g_XSUnit, 0);
XContainerClass XPolygonOffset::s_Class(&s_XPolygonOffset_Record, XAttribute::StaticClass(),
                                        &XAttributeFactory<XPolygonOffset>, kZelCategoryAttribute,
                                        &XPolygonOffset::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPolygonOffset::InitClass(ZelClass* zcls) {
  // Both defaults are 0, as in the member initialisers, so a new attribute adds no offset until
  // one of the values is set.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPolygonOffset, float, ZOffset, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XPolygonOffset, float, ZSlopeScale, 1, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_ZOffset);
  XSFFloat32Descriptor::Create(cls, &k_ZSlopeScale);
  return XContainerClass::Initialize(cls);
}
