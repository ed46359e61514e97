#include "XS/XScreenCopy.h"

#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XScreenCopy, "XScreenCopy", CLSID_XScreenCopy, &g_XSUnit, 0);
XContainerClass XScreenCopy::s_Class(&s_XScreenCopy_Record, XTextureStage::StaticClass(),
                                     &ZelFactory<XScreenCopy>, kZelCategoryContainer,
                                     &XScreenCopy::InitClass);

XScreenCopy::XScreenCopy() = default;
// The references and arrays go with their members.
XScreenCopy::~XScreenCopy() = default;

void XScreenCopy::SetImage(XImage* value) { m_Image = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XScreenCopy::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XScreenCopy, XImage, Image, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Image);
  return XContainerClass::Initialize(cls);
}
