/*
 * Registers the respawning emitter as a subclass of the general particle emitter and describes the
 * fields it adds for frame animation, staged colour and staged size. InitClass works in two
 * passes: it first defines a static record for each field, then creates a descriptor from each
 * record on the class object. Scalar fields carry their default in the record, while the colours
 * receive theirs when the descriptor is created. The base Initialize comes last, once the class
 * has its descriptors.
 */
#include "XSPx/XRespawningParticleEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(XRespawningParticleEmitter, "XRespawningParticleEmitter", CLSID_XRespawningParticleEmitter,
                 &g_XSPxUnit, 0);
// XParticleEmitter is named as the parent, so its own fields are described by that class and only
// the added ones appear below. The factory builds instances of exactly this type.
XContainerClass XRespawningParticleEmitter::s_Class(&s_XRespawningParticleEmitter_Record,
                                                    XParticleEmitter::StaticClass(),
                                                    &ZelFactory<XRespawningParticleEmitter>, kZelCategoryContainer,
                                                    &XRespawningParticleEmitter::InitClass);

XRespawningParticleEmitter::XRespawningParticleEmitter() = default;
XRespawningParticleEmitter::~XRespawningParticleEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XRespawningParticleEmitter::InitClass(ZelClass* zcls) {
  // A new field needs both a record in this block and a matching Create call below; a record alone
  // adds nothing to the class. The numbers 45 and 46 also occur in XRainEmitter, which is a
  // sibling and not a parent, so the two sets never meet in one object.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XRespawningParticleEmitter, uint32_t, NumFrames, 45, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0}));
  // Signed, unlike NumFrames, so the type info, the default's type and the descriptor class all
  // have to be the int32 variants.
  XS_FIELD(XRespawningParticleEmitter, int32_t, FirstFrame, 46, XBase::Int32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(int32_t{0}));
  XS_FIELD(XRespawningParticleEmitter, bool, RandomStartFrame, 47, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(false));
  XS_FIELD(XRespawningParticleEmitter, float, AnimationFrameRate, 48, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  // The value-field form takes no default argument, which is why each colour has a separate
  // default object beside its record.
  XS_VALUE_FIELD(XRespawningParticleEmitter, InitialColour, 49, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Static because its address is handed to SetDefault: the object must outlive this call in case
  // the descriptor keeps the pointer.
  static const XColor4f k_InitialColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XRespawningParticleEmitter, TargetColour, 50, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XColor4f k_TargetColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XRespawningParticleEmitter, FinalColour, 51, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XColor4f k_FinalColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_FIELD(XRespawningParticleEmitter, float, FirstColourChangeStart, 52, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, FirstColourChangeEnd, 53, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, SecondColourChangeStart, 54, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, SecondColourChangeEnd, 55, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  // Only the target factor is added here; the end factor of the second size stage is
  // FinalSizeFactor, inherited from XParticleEmitter.
  XS_FIELD(XRespawningParticleEmitter, float, TargetSizeFactor, 56, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, FirstSizeChangeStart, 57, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, FirstSizeChangeEnd, 58, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, SecondSizeChangeStart, 59, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XRespawningParticleEmitter, float, SecondSizeChangeEnd, 60, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The calls follow the numbering of the records, 45 to 60. Swapping two of them still compiles
  // but changes the order in which archives visit the fields.
  XSFUint32Descriptor::Create(cls, &k_NumFrames);
  XSFInt32Descriptor::Create(cls, &k_FirstFrame);
  XSFBoolDescriptor::Create(cls, &k_RandomStartFrame);
  XSFFloat32Descriptor::Create(cls, &k_AnimationFrameRate);
  // Create returns the new descriptor, so the default can be attached in the same statement; here
  // it has all four components at zero.
  XSFColor4fDescriptor::Create(cls, &k_InitialColour)->SetDefault(&k_InitialColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_TargetColour)->SetDefault(&k_TargetColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_FinalColour)->SetDefault(&k_FinalColourDefault);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_TargetSizeFactor);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeEnd);
  return XContainerClass::Initialize(cls);
}
