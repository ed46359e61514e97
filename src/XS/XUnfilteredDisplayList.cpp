/*
 * Registers a container class that holds one array of 32-bit words and describes that array to the
 * class system, which is how archives reach it. No code here interprets the words.
 */
#include "XS/XUnfilteredDisplayList.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XUnfilteredDisplayList, "XUnfilteredDisplayList", CLSID_XUnfilteredDisplayList, &g_XSUnit,
                 0);
XContainerClass XUnfilteredDisplayList::s_Class(&s_XUnfilteredDisplayList_Record, XContainer::StaticClass(),
                                                &ZelFactory<XUnfilteredDisplayList>, kZelCategoryContainer,
                                                &XUnfilteredDisplayList::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XUnfilteredDisplayList::InitClass(ZelClass* zcls) {
  // The field is an array, so it takes an XMF descriptor and, unlike single-value fields, is given
  // no default here.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XUnfilteredDisplayList, DisplayListStream, 0, XBase::Uint32TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint32Descriptor::Create(cls, &k_DisplayListStream);
  return XContainerClass::Initialize(cls);
}
