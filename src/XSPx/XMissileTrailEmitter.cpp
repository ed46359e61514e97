/*
 * Registers the trail emitter with the class system and describes its own twenty fields, ids 45 to
 * 64, which follow those of XParticleEmitter. The class object is tied to a record, the base
 * class, a factory and InitClass. InitClass works in two passes: it first builds a constant record
 * for each field, then creates a descriptor from each record, and ends by initialising the class.
 * A field therefore needs an entry in both passes, at the same place in the order.
 */
#include "XSPx/XMissileTrailEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

// Has to stand before s_Class, which takes the address of the record defined here.
ZEL_CLASS_RECORD(XMissileTrailEmitter, "XMissileTrailEmitter", CLSID_XMissileTrailEmitter, &g_XSPxUnit, 0);
// The base named here has to agree with the C++ base class, whose fields end at id 44.
XContainerClass XMissileTrailEmitter::s_Class(&s_XMissileTrailEmitter_Record, XParticleEmitter::StaticClass(),
                                              &ZelFactory<XMissileTrailEmitter>, kZelCategoryContainer,
                                              &XMissileTrailEmitter::InitClass);

XMissileTrailEmitter::XMissileTrailEmitter() = default;
XMissileTrailEmitter::~XMissileTrailEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMissileTrailEmitter::InitClass(ZelClass* zcls) {
  // The arguments after the id are the type info, the enum table or null, the schema gate or null,
  // the flags and the default. No field of this class has a gate. The macros define the k_ names
  // used in the second pass.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XMissileTrailEmitter, float, MinRotationRate, 45, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, MaxRotationRate, 46, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // Stored as a plain uint32_t, with the enum table giving the values their meaning. The default
  // is Any, whereas XMultipleAnimSetEmitter has None for its field of the same name.
  XS_FIELD(XMissileTrailEmitter, uint32_t, RotationDirection, 47, XBase::EnumTypeInfo::Instance(),
           &g_RotationDirectionEnum, nullptr, kXFieldStandard, XFieldDefault(uint32_t{kRotationDirectionAny}));
  // A value field has no default in its record. The constant after it supplies one, attached later
  // through SetDefault.
  XS_VALUE_FIELD(XMissileTrailEmitter, InitialColour, 48, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Static, so the address handed to SetDefault stays good after InitClass has returned.
  static const XColor4f k_InitialColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XMissileTrailEmitter, TargetColour, 49, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_TargetColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XMissileTrailEmitter, FinalColour, 50, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_FinalColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  // Ids belong to one class: NumFrames is 51 here but 49 in XMultipleAnimSetEmitter, so a record
  // cannot be copied between the two without renumbering it.
  XS_FIELD(XMissileTrailEmitter, uint32_t, NumFrames, 51, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0}));
  XS_FIELD(XMissileTrailEmitter, bool, RandomStartFrame, 52, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(false));
  XS_FIELD(XMissileTrailEmitter, float, AnimationFrameRate, 53, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // The colour stages come before the size stages in this class; the second pass has to keep that
  // order.
  XS_FIELD(XMissileTrailEmitter, float, FirstColourChangeStart, 54, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, FirstColourChangeEnd, 55, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, SecondColourChangeStart, 56, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, SecondColourChangeEnd, 57, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, TargetSizeFactor, 58, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, FirstSizeChangeStart, 59, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, FirstSizeChangeEnd, 60, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, SecondSizeChangeStart, 61, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, SecondSizeChangeEnd, 62, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // This field and the next have no counterpart in XMultipleAnimSetEmitter, which has
  // FinalSpeedFactor and FirstFrame instead.
  XS_FIELD(XMissileTrailEmitter, float, MaxParticleGap, 63, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XMissileTrailEmitter, float, RandomParticleOffset, 64, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The calls run in id order from 45 to 64, and moving one changes the order in which archives
  // visit the fields. A new field belongs at the end, with id 65. The descriptor type has to suit
  // the type in the record, such as XSFUint32Descriptor for a uint32_t.
  XSFFloat32Descriptor::Create(cls, &k_MinRotationRate);
  XSFFloat32Descriptor::Create(cls, &k_MaxRotationRate);
  XSFEnumDescriptor::Create(cls, &k_RotationDirection);
  // Create returns the new descriptor, which lets the default be attached in the same statement.
  XSFColor4fDescriptor::Create(cls, &k_InitialColour)->SetDefault(&k_InitialColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_TargetColour)->SetDefault(&k_TargetColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_FinalColour)->SetDefault(&k_FinalColourDefault);
  XSFUint32Descriptor::Create(cls, &k_NumFrames);
  XSFBoolDescriptor::Create(cls, &k_RandomStartFrame);
  XSFFloat32Descriptor::Create(cls, &k_AnimationFrameRate);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_TargetSizeFactor);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_MaxParticleGap);
  XSFFloat32Descriptor::Create(cls, &k_RandomParticleOffset);
  // Comes last, when the descriptors exist; its result is the result of InitClass.
  return XContainerClass::Initialize(cls);
}
