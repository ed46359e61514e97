/*
 * Registers the integer attribute class and describes the one field it adds. The class object
 * links it to the general export attribute as parent, and InitClass creates the descriptor before
 * the base Initialize runs.
 */
#include "XS/XExportAttributeInt.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExportAttributeInt, "XExportAttributeInt", CLSID_XExportAttributeInt, &g_XSUnit, 0);
XContainerClass XExportAttributeInt::s_Class(&s_XExportAttributeInt_Record, XExportAttribute::StaticClass(),
                                             &ZelFactory<XExportAttributeInt>, kZelCategoryContainer,
                                             &XExportAttributeInt::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExportAttributeInt::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExportAttributeInt, int32_t, IntAttribute, 0, XBase::Int32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor kind has to agree with the int32_t type in the field record and in the member.
  XSFInt32Descriptor::Create(cls, &k_IntAttribute);
  return XContainerClass::Initialize(cls);
}
