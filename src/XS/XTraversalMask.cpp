/*
 * Registers the mask node as a kind of XCore and describes its one field, Mask, a plain 32-bit
 * value that archives visit.
 */
#include "XS/XTraversalMask.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTraversalMask, "XTraversalMask", CLSID_XTraversalMask, &g_XSUnit, 0);
XContainerClass XTraversalMask::s_Class(&s_XTraversalMask_Record, XCore::StaticClass(),
                                        &ZelFactory<XTraversalMask>, kZelCategoryContainer,
                                        &XTraversalMask::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTraversalMask::InitClass(ZelClass* zcls) {
  // The default equals the member's initial value and has every bit but the top one set: a flag
  // word of 0x80000000 alone shares no bit with it.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XTraversalMask, uint32_t, Mask, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0x7fffffff}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_Mask);
  return XContainerClass::Initialize(cls);
}
