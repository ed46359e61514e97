/*
 * Registers the text attribute class and describes the one field it adds. The class object links
 * it to the general export attribute as parent, and InitClass creates the descriptor before the
 * base Initialize runs.
 */
#include "XS/XExportAttributeString.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExportAttributeString, "XExportAttributeString", CLSID_XExportAttributeString, &g_XSUnit,
                 0);
XContainerClass XExportAttributeString::s_Class(&s_XExportAttributeString_Record,
                                                XExportAttribute::StaticClass(),
                                                &ZelFactory<XExportAttributeString>, kZelCategoryContainer,
                                                &XExportAttributeString::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExportAttributeString::InitClass(ZelClass* zcls) {
  // The text is recorded as const XString&, the type that the getter returns and the setter takes,
  // while the member holds its own XString.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExportAttributeString, const XString&, StringAttribute, 0, XBase::StringTypeInfo::Instance(),
           nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_StringAttribute);
  return XContainerClass::Initialize(cls);
}
