/*
 * Registers the multi-shader as a class derived from XShader and, in InitClass, describes its list
 * of XSimpleShader references as one field for archives.
 */
#include "XS/XMultiShader.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMultiShader, "XMultiShader", CLSID_XMultiShader, &g_XSUnit, 0);
XContainerClass XMultiShader::s_Class(&s_XMultiShader_Record, XShader::StaticClass(),
                                      &ZelFactory<XMultiShader>, kZelCategoryContainer,
                                      &XMultiShader::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiShader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XMultiShader, XSimpleShader, Shaders, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The XMF form of the Ctr descriptor is for an array of references; XMultiIndexSet uses the XSF
  // form for its single ones.
  XMFCtrDescriptor::Create(cls, &k_Shaders);
  return XContainerClass::Initialize(cls);
}
