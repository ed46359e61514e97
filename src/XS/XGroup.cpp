#include "XS/XGroup.h"

#include "XS/XCore.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGroup, "XGroup", CLSID_XGroup, &g_XSUnit, 0);
XContainerClass XGroup::s_Class(&s_XGroup_Record, XInteriorNode::StaticClass(), &ZelFactory<XGroup>,
                                kZelCategoryContainer, &XGroup::InitClass);

XGroup::XGroup() = default;
// The references and arrays go with their members.
XGroup::~XGroup() = default;

void XGroup::SetCore(XCore* value) { m_Core = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XGroup::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XGroup, XCore, Core, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Core);
  return XContainerClass::Initialize(cls);
}
