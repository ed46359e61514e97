/*
 * Registers the boolean attribute class and describes the one field it adds. The class object
 * names the general export attribute as its parent, and InitClass creates the descriptor before it
 * calls the base Initialize.
 */
#include "XS/XExportAttributeBool.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExportAttributeBool, "XExportAttributeBool", CLSID_XExportAttributeBool, &g_XSUnit, 0);
XContainerClass XExportAttributeBool::s_Class(&s_XExportAttributeBool_Record, XExportAttribute::StaticClass(),
                                              &ZelFactory<XExportAttributeBool>, kZelCategoryContainer,
                                              &XExportAttributeBool::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExportAttributeBool::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExportAttributeBool, bool, BoolAttribute, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Only the added value is described here; the name, object name and type are described by the
  // parent's own InitClass.
  XSFBoolDescriptor::Create(cls, &k_BoolAttribute);
  return XContainerClass::Initialize(cls);
}
