/*
 * Registers the strip variant as a container derived from XGeoSet and describes its two 16-bit
 * arrays, bone numbers and strip lengths. InitClass, passed to s_Class as a callback, declares
 * both records first, since the descriptors are created from their addresses, and finishes with
 * the container initialisation.
 */
#include "XS/XPS2SkinnedTriStripSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPS2SkinnedTriStripSet, "XPS2SkinnedTriStripSet", CLSID_XPS2SkinnedTriStripSet, &g_XSUnit,
                 0);
XContainerClass XPS2SkinnedTriStripSet::s_Class(&s_XPS2SkinnedTriStripSet_Record, XGeoSet::StaticClass(),
                                                &ZelFactory<XPS2SkinnedTriStripSet>, kZelCategoryContainer,
                                                &XPS2SkinnedTriStripSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPS2SkinnedTriStripSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XPS2SkinnedTriStripSet, BoneIndices, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Index 1 follows BoneIndices at 0; a new field takes the next number, and its Create call goes
  // at the same place in the sequence below.
  XS_ARRAY_FIELD(XPS2SkinnedTriStripSet, StripLength, 1, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint16Descriptor::Create(cls, &k_BoneIndices);
  XMFUint16Descriptor::Create(cls, &k_StripLength);
  return XContainerClass::Initialize(cls);
}
