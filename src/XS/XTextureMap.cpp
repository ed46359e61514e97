#include "XS/XTextureMap.h"

#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTextureMap, "XTextureMap", CLSID_XTextureMap, &g_XSUnit, 0);
XContainerClass XTextureMap::s_Class(&s_XTextureMap_Record, XTextureStage::StaticClass(),
                                     &ZelFactory<XTextureMap>, kZelCategoryContainer,
                                     &XTextureMap::InitClass);

XTextureMap::XTextureMap() = default;
// The references and arrays go with their members.
XTextureMap::~XTextureMap() = default;

void XTextureMap::SetTexture(XImage* value) { m_Texture = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTextureMap::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XTextureMap, XImage, Texture, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Texture);
  return XContainerClass::Initialize(cls);
}
