/*
 * Registers XMultiTexCoordSet as a container class derived from XTexCoordSet and describes its
 * array of references to generic field code. The class object is given InitClass, which declares
 * the field record, creates a descriptor from it and then hands over to the common container
 * initialisation.
 */
#include "XS/XMultiTexCoordSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMultiTexCoordSet, "XMultiTexCoordSet", CLSID_XMultiTexCoordSet, &g_XSUnit, 0);
XContainerClass XMultiTexCoordSet::s_Class(&s_XMultiTexCoordSet_Record, XTexCoordSet::StaticClass(),
                                           &ZelFactory<XMultiTexCoordSet>, kZelCategoryContainer,
                                           &XMultiTexCoordSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiTexCoordSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XMultiTexCoordSet, XTexCoordSet, TexCoordSets, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_TexCoordSets);
  return XContainerClass::Initialize(cls);
}
