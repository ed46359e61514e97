/*
 * Registers this emitter class with the class system and describes the twenty fields it adds to
 * XParticleEmitter, ids 45 to 64. The class object leads to InitClass, which first lays down one
 * constant record per field and then turns the records into descriptors on the class, before
 * initialising it. Names, ids and order have to agree between the two passes. Many fields share
 * their names with those of XMissileTrailEmitter but have other ids, so the two tables must be
 * kept apart.
 */
#include "XSPx/XMultipleAnimSetEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

// Defines the record whose address s_Class takes, so the two have to stay in this order.
ZEL_CLASS_RECORD(XMultipleAnimSetEmitter, "XMultipleAnimSetEmitter", CLSID_XMultipleAnimSetEmitter, &g_XSPxUnit, 0);
// Names XParticleEmitter as the base, which is why the ids below start at 45, one past its last.
XContainerClass XMultipleAnimSetEmitter::s_Class(&s_XMultipleAnimSetEmitter_Record, XParticleEmitter::StaticClass(),
                                                 &ZelFactory<XMultipleAnimSetEmitter>, kZelCategoryContainer,
                                                 &XMultipleAnimSetEmitter::InitClass);

XMultipleAnimSetEmitter::XMultipleAnimSetEmitter() = default;
XMultipleAnimSetEmitter::~XMultipleAnimSetEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultipleAnimSetEmitter::InitClass(ZelClass* zcls) {
  // Opens the first pass. Nothing is attached to the class yet; the records are constants that the
  // Create calls further down refer to by their k_ names.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XMultipleAnimSetEmitter, float, MinRotationRate, 45, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, MaxRotationRate, 46, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // An emitter left at the default does not rotate its particles: None is the default here, while
  // the trail emitter has Any.
  XS_FIELD(XMultipleAnimSetEmitter, uint32_t, RotationDirection, 47, XBase::EnumTypeInfo::Instance(),
           &g_RotationDirectionEnum, nullptr, kXFieldStandard, XFieldDefault(uint32_t{kRotationDirectionNone}));
  // Takes id 48, which is InitialColour in XMissileTrailEmitter; the same number means different
  // fields in the two classes.
  XS_FIELD(XMultipleAnimSetEmitter, float, FinalSpeedFactor, 48, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, uint32_t, NumFrames, 49, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0}));
  // Signed, unlike NumFrames. The type info, the typed zero and the XSFInt32Descriptor below all
  // have to follow if the type changes.
  XS_FIELD(XMultipleAnimSetEmitter, int32_t, FirstFrame, 50, XBase::Int32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(int32_t{0}));
  XS_FIELD(XMultipleAnimSetEmitter, bool, RandomStartFrame, 51, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(false));
  XS_FIELD(XMultipleAnimSetEmitter, float, AnimationFrameRate, 52, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // The size stages come before the colours here, the reverse of the trail emitter.
  XS_FIELD(XMultipleAnimSetEmitter, float, TargetSizeFactor, 53, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, FirstSizeChangeStart, 54, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, FirstSizeChangeEnd, 55, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, SecondSizeChangeStart, 56, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, SecondSizeChangeEnd, 57, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  // The colours are value fields, so their defaults stand beside the records as separate constants
  // instead of inside them.
  XS_VALUE_FIELD(XMultipleAnimSetEmitter, InitialColour, 58, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Needs static storage because its address is passed on to a descriptor that is used after this
  // function ends.
  static const XColor4f k_InitialColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XMultipleAnimSetEmitter, TargetColour, 59, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XColor4f k_TargetColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XMultipleAnimSetEmitter, FinalColour, 60, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  static const XColor4f k_FinalColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_FIELD(XMultipleAnimSetEmitter, float, FirstColourChangeStart, 61, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, FirstColourChangeEnd, 62, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, SecondColourChangeStart, 63, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMultipleAnimSetEmitter, float, SecondColourChangeEnd, 64, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  // Closes the record block; the k_ constants remain in scope for the second pass.
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Second pass, in the same sequence as the ids. Leaving a call out would leave that field with a
  // record but no descriptor, so archives would not visit it.
  XSFFloat32Descriptor::Create(cls, &k_MinRotationRate);
  XSFFloat32Descriptor::Create(cls, &k_MaxRotationRate);
  XSFEnumDescriptor::Create(cls, &k_RotationDirection);
  XSFFloat32Descriptor::Create(cls, &k_FinalSpeedFactor);
  XSFUint32Descriptor::Create(cls, &k_NumFrames);
  // Matches the int32_t record; the unsigned descriptor used for NumFrames would not suit it.
  XSFInt32Descriptor::Create(cls, &k_FirstFrame);
  XSFBoolDescriptor::Create(cls, &k_RandomStartFrame);
  XSFFloat32Descriptor::Create(cls, &k_AnimationFrameRate);
  XSFFloat32Descriptor::Create(cls, &k_TargetSizeFactor);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeEnd);
  // The three colours are the fields here that need SetDefault, since the other records already
  // contain their defaults.
  XSFColor4fDescriptor::Create(cls, &k_InitialColour)->SetDefault(&k_InitialColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_TargetColour)->SetDefault(&k_TargetColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_FinalColour)->SetDefault(&k_FinalColourDefault);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeEnd);
  // The class is initialised after the last descriptor has been added, and a failure there is
  // passed on to the caller.
  return XContainerClass::Initialize(cls);
}
