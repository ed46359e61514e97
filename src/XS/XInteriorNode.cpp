/*
 * Registers XInteriorNode under XNode and describes its Children array, the field through which a
 * node refers to its child nodes, to the class object.
 */
#include "XS/XInteriorNode.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XInteriorNode, "XInteriorNode", CLSID_XInteriorNode, &g_XSUnit, 0);
XContainerClass XInteriorNode::s_Class(&s_XInteriorNode_Record, XNode::StaticClass(),
                                       &ZelFactory<XInteriorNode>, kZelCategoryContainer,
                                       &XInteriorNode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XInteriorNode::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XInteriorNode, XNode, Children, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Children are references to objects and not plain values, hence the container descriptor and a
  // record that names XNode as the element class.
  XMFCtrDescriptor::Create(cls, &k_Children);
  return XContainerClass::Initialize(cls);
}
