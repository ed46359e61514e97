/*
 * Registers XIndexArray as a container class derived from XContainer; InitClass describes its one
 * field and then hands over to XContainerClass::Initialize, whose result it returns.
 */
#include "XS/XIndexArray.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexArray, "XIndexArray", CLSID_XIndexArray, &g_XSUnit, 0);
XContainerClass XIndexArray::s_Class(&s_XIndexArray_Record, XContainer::StaticClass(),
                                     &ZelFactory<XIndexArray>, kZelCategoryContainer,
                                     &XIndexArray::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexArray::InitClass(ZelClass* zcls) {
  // The handle is marked as not streamed because it has meaning only in the run that uploaded the
  // indices.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XIndexArray, uint32_t, IndexAPIHandle, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_IndexAPIHandle);
  return XContainerClass::Initialize(cls);
}
