/*
 * Registers the string table container with the class system and describes its four string arrays,
 * so that generic code such as archives can visit them. InitClass is handed to the class object as
 * its set-up function and attaches one descriptor for each array.
 */
#include "Xrm/XBundleStringTables.h"

#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XBundleStringTables, "XBundleStringTables", CLSID_XBundleStringTables, &g_XrmUnit, 0);
XContainerClass XBundleStringTables::s_Class(&s_XBundleStringTables_Record, XInteriorNode::StaticClass(),
                                             &ZelFactory<XBundleStringTables>, kZelCategoryContainer,
                                             &XBundleStringTables::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBundleStringTables::InitClass(ZelClass* zcls) {
  // The numbers 0 to 3 given here match the order of the Create calls below; a new array needs
  // both a record and a Create call.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XBundleStringTables, BundleNames, 0, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XBundleStringTables, SceneNames, 1, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XBundleStringTables, CallbackFunctions, 2, XBase::StringTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XBundleStringTables, CustomData, 3, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFStringDescriptor::Create(cls, &k_BundleNames);
  XMFStringDescriptor::Create(cls, &k_SceneNames);
  XMFStringDescriptor::Create(cls, &k_CallbackFunctions);
  XMFStringDescriptor::Create(cls, &k_CustomData);
  // Runs last, when the class already has its own descriptors, and its result is the result of the
  // set-up.
  return XContainerClass::Initialize(cls);
}
