/*
 * Describes the snow emitter's own four float fields to the class system, on top of what
 * XParticleEmitter's class provides. The static class object ties the record, the parent class and
 * the factory to InitClass, which builds one descriptor per field and then finishes the class.
 */
#include "XSPx/XSnowEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(XSnowEmitter, "XSnowEmitter", CLSID_XSnowEmitter, &g_XSPxUnit, 0);
XContainerClass XSnowEmitter::s_Class(&s_XSnowEmitter_Record, XParticleEmitter::StaticClass(),
                                      &ZelFactory<XSnowEmitter>, kZelCategoryContainer, &XSnowEmitter::InitClass);

XSnowEmitter::XSnowEmitter() = default;
XSnowEmitter::~XSnowEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSnowEmitter::InitClass(ZelClass* zcls) {
  // Each record carries the field's number, 45 to 48, and a default of 0.0, which matches the
  // member initialisers in the class.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XSnowEmitter, float, MinDistanceFromCamera, 45, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XSnowEmitter, float, HeightAboveCamera, 46, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XSnowEmitter, float, MaxDisturbAmount, 47, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XSnowEmitter, float, DisturbIntervalEnergy, 48, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_MinDistanceFromCamera);
  XSFFloat32Descriptor::Create(cls, &k_HeightAboveCamera);
  XSFFloat32Descriptor::Create(cls, &k_MaxDisturbAmount);
  XSFFloat32Descriptor::Create(cls, &k_DisturbIntervalEnergy);
  // Runs last, when the four descriptors have already been created on the class.
  return XContainerClass::Initialize(cls);
}
