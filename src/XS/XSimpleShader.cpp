#include "XS/XSimpleShader.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSimpleShader, "XSimpleShader", CLSID_XSimpleShader, &g_XSUnit, 0);
XContainerClass XSimpleShader::s_Class(&s_XSimpleShader_Record, XShader::StaticClass(),
                                       &ZelFactory<XSimpleShader>, kZelCategoryContainer,
                                       &XSimpleShader::InitClass);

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
