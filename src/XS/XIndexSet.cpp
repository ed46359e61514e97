/*
 * Registers XIndexSet, whose InitClass describes the 16-bit index array and returns the result of
 * XContainerClass::Initialize.
 */
#include "XS/XIndexSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexSet, "XIndexSet", CLSID_XIndexSet, &g_XSUnit, 0);
// With XIndexArray as parent, the API handle is described there and only Index here. The 16-bit
// elements limit vertex numbers to 65535.
XContainerClass XIndexSet::s_Class(&s_XIndexSet_Record, XIndexArray::StaticClass(), &ZelFactory<XIndexSet>,
                                   kZelCategoryContainer, &XIndexSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XIndexSet, Index, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint16Descriptor::Create(cls, &k_Index);
  return XContainerClass::Initialize(cls);
}
