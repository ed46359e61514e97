/*
 * Registers the shader base class with the XS unit as a child of XContainer and describes its
 * flags and name as fields 0 and 1.
 */
#include "XS/XShader.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XShader, "XShader", CLSID_XShader, &g_XSUnit, 0);
XContainerClass XShader::s_Class(&s_XShader_Record, XContainer::StaticClass(), &ZelFactory<XShader>,
                                 kZelCategoryContainer, &XShader::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XShader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XShader, uint32_t, Flags, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XShader, const XString&, Name, 1, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The records above must come first, as each descriptor is created from one. Initialize follows
  // when both descriptors exist, and its result becomes that of InitClass.
  XSFUint32Descriptor::Create(cls, &k_Flags);
  XSFStringDescriptor::Create(cls, &k_Name);
  return XContainerClass::Initialize(cls);
}
