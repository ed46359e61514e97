/*
 * Registers the info node class under XContainer and describes its one field, an array of
 * references.
 */
#include "XS/XZelInfoNode.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XZelInfoNode, "XZelInfoNode", CLSID_XZelInfoNode, &g_XSUnit, 0);
XContainerClass XZelInfoNode::s_Class(&s_XZelInfoNode_Record, XContainer::StaticClass(),
                                      &ZelFactory<XZelInfoNode>, kZelCategoryContainer,
                                      &XZelInfoNode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XZelInfoNode::InitClass(ZelClass* zcls) {
  // The record names XExportAttribute as the element class, while the member itself is an array of
  // plain XContainer pointers.
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XZelInfoNode, XExportAttribute, Attributes, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_Attributes);
  return XContainerClass::Initialize(cls);
}
