/*
 * Registers XOglTextureMap as a container class under XTextureMap and describes the blend mode and
 * blend colour it adds. Each default is stated here and again in the header's member initialisers,
 * and the two must agree.
 */
#include "XS/XOglTextureMap.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XOglTextureMap, "XOglTextureMap", CLSID_XOglTextureMap, &g_XSUnit, 0);
XContainerClass XOglTextureMap::s_Class(&s_XOglTextureMap_Record, XTextureMap::StaticClass(),
                                        &ZelFactory<XOglTextureMap>, kZelCategoryContainer,
                                        &XOglTextureMap::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XOglTextureMap::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XOglTextureMap, uint32_t, Blend, 0, XBase::EnumTypeInfo::Instance(), &g_OglBlendEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kOglBlendModulate}));
  // The value-field record takes no default, unlike the one for Blend, so the colour's default is
  // attached to the descriptor further down.
  XS_VALUE_FIELD(XOglTextureMap, BlendColor, 1, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Opaque black. It is static because its address is handed to the descriptor.
  static const XColor4f k_BlendColorDefault = {0.0f, 0.0f, 0.0f, 1.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFEnumDescriptor::Create(cls, &k_Blend);
  XSFColor4fDescriptor::Create(cls, &k_BlendColor)->SetDefault(&k_BlendColorDefault);
  return XContainerClass::Initialize(cls);
}
