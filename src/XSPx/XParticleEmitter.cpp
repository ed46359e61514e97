#include "XSPx/XParticleEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(XParticleEmitter, "XParticleEmitter", CLSID_XParticleEmitter, &g_XSPxUnit, 0);
XContainerClass XParticleEmitter::s_Class(&s_XParticleEmitter_Record, XGeometry::StaticClass(),
                                          &ZelFactory<XParticleEmitter>, kZelCategoryContainer,
                                          &XParticleEmitter::InitClass);

XParticleEmitter::XParticleEmitter() = default;
XParticleEmitter::~XParticleEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XParticleEmitter::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XParticleEmitter, const XString&, Name, 3, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XParticleEmitter, bool, Active, 4, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XParticleEmitter, uint32_t, MaxParticles, 5, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0}));
  XS_FIELD(XParticleEmitter, float, LifeSpan, 6, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_VALUE_FIELD(XParticleEmitter, WindVector, 42, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_WindVectorDefault = {0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFBoolDescriptor::Create(cls, &k_Active);
  XSFUint32Descriptor::Create(cls, &k_MaxParticles);
  XSFFloat32Descriptor::Create(cls, &k_LifeSpan);
  XSFVector3fDescriptor::Create(cls, &k_WindVector)->SetDefault(&k_WindVectorDefault);
  return XContainerClass::Initialize(cls);
}
