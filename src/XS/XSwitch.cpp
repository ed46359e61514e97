/*
 * Registers a core node whose single described field is a 64-bit child mask.
 */
#include "XS/XSwitch.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSwitch, "XSwitch", CLSID_XSwitch, &g_XSUnit, 0);
XContainerClass XSwitch::s_Class(&s_XSwitch_Record, XCore::StaticClass(), &ZelFactory<XSwitch>,
                                 kZelCategoryContainer, &XSwitch::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSwitch::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XSwitch, uint64_t, ChildMask, 0, XBase::Bitfield64TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The bitfield descriptor matches the Bitfield64 type info in the record. The default of 0
  // equals the member initialiser, so a new object starts with no bit set.
  XSFBitfield64Descriptor::Create(cls, &k_ChildMask);
  return XContainerClass::Initialize(cls);
}
