/*
 * Registers the draw list as a container class below XContainer and describes its single field,
 * the array of entries.
 */
#include "XS/XDisplayList.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDisplayList, "XDisplayList", CLSID_XDisplayList, &g_XSUnit, 0);
XContainerClass XDisplayList::s_Class(&s_XDisplayList_Record, XContainer::StaticClass(),
                                      &ZelFactory<XDisplayList>, kZelCategoryContainer,
                                      &XDisplayList::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDisplayList::InitClass(ZelClass* zcls) {
  // The entries are raw pointers that mean nothing outside the running process, so the field
  // carries kXFieldNotStreamed beside the standard flags. Without that flag the field would count
  // as one to stream.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XDisplayList, Children, 0, XBase::PointerTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldNotStreamed);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFPointerDescriptor::Create(cls, &k_Children);
  return XContainerClass::Initialize(cls);
}
