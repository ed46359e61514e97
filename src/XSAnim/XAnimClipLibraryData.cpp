/*
 * Describes the container's three fields to the engine's class system. The static class object
 * ties the class record, the parent class and the factory to InitClass, which sets up one record
 * per field, makes a descriptor from each record and then initializes the class.
 */
#include "XSAnim/XAnimClipLibraryData.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimClipLibraryData, "XAnimClipLibraryData", CLSID_XAnimClipLibraryData, &g_XSAnimUnit, 0);
XContainerClass XAnimClipLibraryData::s_Class(&s_XAnimClipLibraryData_Record, XContainer::StaticClass(),
                                              &ZelFactory<XAnimClipLibraryData>, kZelCategoryContainer,
                                              &XAnimClipLibraryData::InitClass);

XAnimClipLibraryData::XAnimClipLibraryData() = default;
// The references and arrays go with their members.
XAnimClipLibraryData::~XAnimClipLibraryData() = default;

void XAnimClipLibraryData::SetAttributeMap(XAttributeMap* value) { m_AttributeMap = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAnimClipLibraryData::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XAnimClipLibraryData, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_REF_FIELD(XAnimClipLibraryData, XAttributeMap, AttributeMap, 1, nullptr, kXFieldStandard);
  XS_REF_ARRAY_FIELD(XAnimClipLibraryData, XAnimClip, AnimClips, 2, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each call takes the address of a k_ record set up above, and the calls follow the field
  // indexes 0, 1 and 2. A further field needs both a record with index 3 and its own Create call
  // after these, before Initialize.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFCtrDescriptor::Create(cls, &k_AttributeMap);
  XMFCtrDescriptor::Create(cls, &k_AnimClips);
  return XContainerClass::Initialize(cls);
}
