#include "XS/XSkin.h"

#include "XS/XNode.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSkin, "XSkin", CLSID_XSkin, &g_XSUnit, 0);
XContainerClass XSkin::s_Class(&s_XSkin_Record, XInteriorNode::StaticClass(), &ZelFactory<XSkin>,
                               kZelCategoryContainer, &XSkin::InitClass);

XSkin::XSkin() = default;
// The references and arrays go with their members.
XSkin::~XSkin() = default;

void XSkin::SetSkeleton(XNode* value) { m_Skeleton = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSkin::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XSkin, XNode, Skeleton, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Skeleton);
  return XContainerClass::Initialize(cls);
}
