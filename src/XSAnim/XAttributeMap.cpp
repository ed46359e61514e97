/*
 * Registers the attribute table's container class with its four array fields. The class object
 * carries InitClass as its initializer, which first sets up the static field records and then
 * creates one descriptor on the class from each record.
 */
#include "XSAnim/XAttributeMap.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAttributeMap, "XAttributeMap", CLSID_XAttributeMap, &g_XSAnimUnit, 0);
XContainerClass XAttributeMap::s_Class(&s_XAttributeMap_Record, XContainer::StaticClass(), &ZelFactory<XAttributeMap>,
                                       kZelCategoryContainer, &XAttributeMap::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAttributeMap::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XAttributeMap, NodePath, 0, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XAttributeMap, Field, 1, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XAttributeMap, SubEntry, 2, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XAttributeMap, Flags, 3, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor's type has to match its record's element type: 8 bits for Field and SubEntry,
  // 16 for Flags.
  XMFStringDescriptor::Create(cls, &k_NodePath);
  XMFUint8Descriptor::Create(cls, &k_Field);
  XMFUint8Descriptor::Create(cls, &k_SubEntry);
  XMFUint16Descriptor::Create(cls, &k_Flags);
  // Comes last, when the descriptors are on the class.
  return XContainerClass::Initialize(cls);
}
