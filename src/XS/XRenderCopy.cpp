#include "XS/XRenderCopy.h"

#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XRenderCopy, "XRenderCopy", CLSID_XRenderCopy, &g_XSUnit, 0);
XContainerClass XRenderCopy::s_Class(&s_XRenderCopy_Record, XShape::StaticClass(), &ZelFactory<XRenderCopy>,
                                     kZelCategoryContainer, &XRenderCopy::InitClass);

XRenderCopy::XRenderCopy() = default;
// The references and arrays go with their members.
XRenderCopy::~XRenderCopy() = default;

void XRenderCopy::SetImage(XImage* value) { m_Image = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XRenderCopy::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XRenderCopy, XImage, Image, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Image);
  return XContainerClass::Initialize(cls);
}
