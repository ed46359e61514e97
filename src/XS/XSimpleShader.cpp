/*
 * Registers a shader made of two reference arrays with the class system and implements the
 * find-or-replace logic on its attribute array. The two free functions do the work for whatever
 * owner and array they are given; the member functions pass in this shader and its own array.
 * Changes go through ZelSetMFCtr and ZelAppendMFCtr, which address an array by its owner and field
 * offset.
 */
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

uint32_t XSFindAttributeIn(const XMField<XContainer*>& attributes, const ZelClass* cls) {
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    XContainer* a = attributes[i];
    // Null elements are passed over and the first match wins. With [XAttribute, XBlendModeGL] and
    // cls XBlendModeGL, index 0 fails the test and 1 is returned.
    if (a && a->GetClass()->IsKindOf(cls)) return i;
  }
  return 0xFFFFFFFFu;
}

bool XSSetAttributeIn(XContainer* owner, XMField<XContainer*>& attributes, XAttribute* attribute) {
  if (!attribute) return false;
  // A write of the array as it is: unshares it and advances its stamp.
  (void)attributes.Edit(attributes.GetCount());
  // The offset is worked out from the array's address and its owner, so attributes must be a field
  // of that same object.
  const uint32_t offset = XSFieldOffset(owner, &attributes);
  const uint32_t at = XSFindAttributeIn(attributes, attribute->GetClass());
  if (at != 0xFFFFFFFFu) {
    ZelSetMFCtr(owner, offset, attribute, at);
    return true;
  }
  ZelAppendMFCtr(owner, offset, attribute);
  return false;
}

uint32_t XSimpleShader::FindAttribute(const ZelClass* cls) const { return XSFindAttributeIn(m_Attributes, cls); }

bool XSimpleShader::SetAttribute(XAttribute* attribute) { return XSSetAttributeIn(this, m_Attributes, attribute); }

ZelResult XSimpleShader::SetTextureStage(XTextureStage* stage) {
  const uint32_t offset = XSFieldOffset(this, &m_TextureStages);
  // Only element 0 is exchanged: [A, B] given C becomes [C, B], and an empty array becomes [C].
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
