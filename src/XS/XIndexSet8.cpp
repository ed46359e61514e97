/*
 * Registers XIndexSet8, whose InitClass describes the 8-bit index array and returns the result of
 * XContainerClass::Initialize.
 */
#include "XS/XIndexSet8.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexSet8, "XIndexSet8", CLSID_XIndexSet8, &g_XSUnit, 0);
XContainerClass XIndexSet8::s_Class(&s_XIndexSet8_Record, XIndexArray::StaticClass(), &ZelFactory<XIndexSet8>,
                                    kZelCategoryContainer, &XIndexSet8::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIndexSet8::InitClass(ZelClass* zcls) {
  // The element type info here, the descriptor created below and the type of m_Index must all stay
  // 8-bit; vertex numbers therefore end at 255.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XIndexSet8, Index, 0, XBase::Uint8TypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint8Descriptor::Create(cls, &k_Index);
  return XContainerClass::Initialize(cls);
}
