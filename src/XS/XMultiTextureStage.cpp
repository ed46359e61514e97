/*
 * Registers XMultiTextureStage as a container class and describes its array of stage references.
 * The parent is XContainer itself, not XShader or XAttribute, so code that expects either of those
 * cannot take it. InitClass declares the record, creates the descriptor and ends with the common
 * initialisation.
 */
#include "XS/XMultiTextureStage.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMultiTextureStage, "XMultiTextureStage", CLSID_XMultiTextureStage, &g_XSUnit, 0);
XContainerClass XMultiTextureStage::s_Class(&s_XMultiTextureStage_Record, XContainer::StaticClass(),
                                            &ZelFactory<XMultiTextureStage>, kZelCategoryContainer,
                                            &XMultiTextureStage::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiTextureStage::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XMultiTextureStage, XTextureStage, TextureStages, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_TextureStages);
  return XContainerClass::Initialize(cls);
}
