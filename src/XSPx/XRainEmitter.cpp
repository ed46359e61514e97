/*
 * Registers the rain emitter as a subclass of the general particle emitter and describes the two
 * float fields it adds to the inherited ones.
 */
#include "XSPx/XRainEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(XRainEmitter, "XRainEmitter", CLSID_XRainEmitter, &g_XSPxUnit, 0);
XContainerClass XRainEmitter::s_Class(&s_XRainEmitter_Record, XParticleEmitter::StaticClass(),
                                      &ZelFactory<XRainEmitter>, kZelCategoryContainer, &XRainEmitter::InitClass);

XRainEmitter::XRainEmitter() = default;
XRainEmitter::~XRainEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XRainEmitter::InitClass(ZelClass* zcls) {
  // The defaults repeat the 0.0f member initialisers of the class, so change both together, or a
  // newly built emitter and its field records will disagree.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XRainEmitter, float, MinDistanceFromCamera, 45, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRainEmitter, float, HeightAboveCamera, 46, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor needs its record from the block above, and both are added before the base
  // Initialize runs.
  XSFFloat32Descriptor::Create(cls, &k_MinDistanceFromCamera);
  XSFFloat32Descriptor::Create(cls, &k_HeightAboveCamera);
  return XContainerClass::Initialize(cls);
}
