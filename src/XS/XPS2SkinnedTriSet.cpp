/*
 * Registers the class as a container derived from XGeoSet and describes its one array of 16-bit
 * bone numbers. InitClass is passed to s_Class as a callback; it declares the field record,
 * creates the descriptor from it and then runs the shared container initialisation.
 */
#include "XS/XPS2SkinnedTriSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPS2SkinnedTriSet, "XPS2SkinnedTriSet", CLSID_XPS2SkinnedTriSet, &g_XSUnit, 0);
XContainerClass XPS2SkinnedTriSet::s_Class(&s_XPS2SkinnedTriSet_Record, XGeoSet::StaticClass(),
                                           &ZelFactory<XPS2SkinnedTriSet>, kZelCategoryContainer,
                                           &XPS2SkinnedTriSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPS2SkinnedTriSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XPS2SkinnedTriSet, BoneIndices, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor type has to agree with the record's Uint16TypeInfo and with the member's
  // uint16_t elements; change the three together.
  XMFUint16Descriptor::Create(cls, &k_BoneIndices);
  return XContainerClass::Initialize(cls);
}
