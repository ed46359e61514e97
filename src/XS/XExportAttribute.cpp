/*
 * Registers the export attribute with the class system and describes its three fields. The class
 * object ties together the class record, the parent container class, the factory and InitClass.
 * InitClass makes a descriptor from each field record and then hands over to the base Initialize.
 */
#include "XS/XExportAttribute.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExportAttribute, "XExportAttribute", CLSID_XExportAttribute, &g_XSUnit, 0);
XContainerClass XExportAttribute::s_Class(&s_XExportAttribute_Record, XContainer::StaticClass(),
                                          &ZelFactory<XExportAttribute>, kZelCategoryContainer,
                                          &XExportAttribute::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExportAttribute::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExportAttribute, const XString&, AttributeName, 0, XBase::StringTypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XExportAttribute, const XString&, ZelObjectName, 1, XBase::StringTypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  // The field is declared as uint32_t because that is how the member is stored; the enum is only
  // cast in at the getter.
  XS_FIELD(XExportAttribute, uint32_t, AttributeType, 2, XBase::EnumTypeInfo::Instance(),
           &g_ExportAttributeTypeEnum, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_AttributeName);
  XSFStringDescriptor::Create(cls, &k_ZelObjectName);
  XSFEnumDescriptor::Create(cls, &k_AttributeType);
  // Runs last, once the descriptors exist, and its result is what InitClass returns.
  return XContainerClass::Initialize(cls);
}
