/*
 * Registers XMultiTexShader as a container class under XShader and describes its attribute array
 * and its two texture layers. The layers are private smart pointers changed through their setters,
 * while the attribute array is public and goes through the engine's array operations.
 */
#include "XS/XMultiTexShader.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XMultiTexShader, "XMultiTexShader", CLSID_XMultiTexShader, &g_XSUnit, 0);
XContainerClass XMultiTexShader::s_Class(&s_XMultiTexShader_Record, XShader::StaticClass(),
                                         &ZelFactory<XMultiTexShader>, kZelCategoryContainer,
                                         &XMultiTexShader::InitClass);

XMultiTexShader::XMultiTexShader() = default;
// The references and arrays go with their members.
XMultiTexShader::~XMultiTexShader() = default;

// Plain assignment suffices, since the smart pointer does the reference counting. It is done here,
// where the full XTextureStage type is known.
void XMultiTexShader::SetLayer1(XTextureStage* value) { m_Layer1 = value; }
void XMultiTexShader::SetLayer2(XTextureStage* value) { m_Layer2 = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiTexShader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XMultiTexShader, XAttribute, Attributes, 0, nullptr, kXFieldStandard);
  XS_REF_FIELD(XMultiTexShader, XTextureStage, Layer1, 1, nullptr, kXFieldStandard);
  XS_REF_FIELD(XMultiTexShader, XTextureStage, Layer2, 2, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The array of references needs the XMF descriptor, the two single references the XSF one.
  XMFCtrDescriptor::Create(cls, &k_Attributes);
  XSFCtrDescriptor::Create(cls, &k_Layer1);
  XSFCtrDescriptor::Create(cls, &k_Layer2);
  return XContainerClass::Initialize(cls);
}
