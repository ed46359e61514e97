#include "XS/XSimpleShader.h"

#include "XS/XAttribute.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XSimpleShader, "XSimpleShader", CLSID_XSimpleShader, &g_XSUnit, 0);
XContainerClass XSimpleShader::s_Class(&s_XSimpleShader_Record, XShader::StaticClass(),
                                       &ZelFactory<XSimpleShader>, kZelCategoryContainer,
                                       &XSimpleShader::InitClass);

uint32_t XSimpleShader::FindAttribute(const ZelClass* cls) const {
  for (uint32_t i = 0; i < m_Attributes.GetCount(); ++i) {
    XContainer* a = m_Attributes[i];
    if (a && a->GetClass()->IsKindOf(cls)) return i;
  }
  return 0xFFFFFFFFu;
}

bool XSimpleShader::SetAttribute(XAttribute* attribute) {
  if (!attribute) return false;
  // A write of the array as it is: unshares it and advances its stamp.
  (void)m_Attributes.Edit(m_Attributes.GetCount());
  const uint32_t offset = XSFieldOffset(this, &m_Attributes);
  const uint32_t at = FindAttribute(attribute->GetClass());
  if (at != 0xFFFFFFFFu) {
    ZelSetMFCtr(this, offset, attribute, at);
    return true;
  }
  ZelAppendMFCtr(this, offset, attribute);
  return false;
}

ZelResult XSimpleShader::SetTextureStage(XTextureStage* stage) {
  const uint32_t offset = XSFieldOffset(this, &m_TextureStages);
  if (m_TextureStages.GetCount() > 0)
    ZelSetMFCtr(this, offset, stage, 0);
  else
    ZelAppendMFCtr(this, offset, stage);
  return ZEL_OK;
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSimpleShader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XSimpleShader, XTextureStage, TextureStages, 0, nullptr, kXFieldStandard);
  XS_REF_ARRAY_FIELD(XSimpleShader, XAttribute, Attributes, 1, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_TextureStages);
  XMFCtrDescriptor::Create(cls, &k_Attributes);
  return XContainerClass::Initialize(cls);
}
