/*
 * Registers XBasicEmitter with the container class system and describes its fields, so that
 * generic code such as archives can reach them through descriptors. The static class object ties
 * together the class record, the parent class, the factory and InitClass. InitClass works in two
 * passes: it first defines a record for each field, then creates the descriptors from those
 * records and initialises the class. No particle is simulated here; the rotation, speed,
 * animation, size and colour settings are only declared, with their defaults.
 */
#include "XSPx/XBasicEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

// Defines s_XBasicEmitter_Record, whose address the class object below takes, so it has to come
// first.
ZEL_CLASS_RECORD(XBasicEmitter, "XBasicEmitter", CLSID_XBasicEmitter, &g_XSPxUnit, 0);
// The parent's class object is passed by StaticClass(), which places this class under
// XParticleEmitter on the class chain. InitClass is handed over as a callback, not called here.
XContainerClass XBasicEmitter::s_Class(&s_XBasicEmitter_Record, XParticleEmitter::StaticClass(),
                                       &ZelFactory<XBasicEmitter>, kZelCategoryContainer, &XBasicEmitter::InitClass);

XBasicEmitter::XBasicEmitter() = default;
XBasicEmitter::~XBasicEmitter() = default;

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBasicEmitter::InitClass(ZelClass* zcls) {
  // Each record becomes a k_ object named after its field, which the Create calls below take by
  // address. The numbers rise by one from 45 to 63 in the same order.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XBasicEmitter, float, MinRotationRate, 45, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, MaxRotationRate, 46, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // Held as a plain uint32_t; the record also names g_RotationDirectionEnum, the enum its values
  // belong to. The default is converted to the field's storage type.
  XS_FIELD(XBasicEmitter, uint32_t, RotationDirection, 47, XBase::EnumTypeInfo::Instance(), &g_RotationDirectionEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kRotationDirectionNone}));
  XS_FIELD(XBasicEmitter, float, FinalSpeedFactor, 48, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // The default is written as uint32_t{0} because a bare 0 would be an int, not the field's type.
  XS_FIELD(XBasicEmitter, uint32_t, NumFrames, 49, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(uint32_t{0}));
  XS_FIELD(XBasicEmitter, bool, RandomStartFrame, 50, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(false));
  XS_FIELD(XBasicEmitter, float, AnimationFrameRate, 51, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // Size and colour follow the same pattern: two changes, each with a start and an end field of
  // its own.
  XS_FIELD(XBasicEmitter, float, TargetSizeFactor, 52, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, FirstSizeChangeStart, 53, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, FirstSizeChangeEnd, 54, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, SecondSizeChangeStart, 55, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, SecondSizeChangeEnd, 56, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // Unlike XS_FIELD, this macro is given no default, so the colours receive theirs from SetDefault
  // further down.
  XS_VALUE_FIELD(XBasicEmitter, InitialColour, 57, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static, so that the address passed to SetDefault stays valid after InitClass returns. Alpha is
  // 0 as well, so the default is transparent black.
  static const XColor4f k_InitialColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XBasicEmitter, TargetColour, 58, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_TargetColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  // Each colour has a default object of its own, so changing one leaves the other two alone.
  XS_VALUE_FIELD(XBasicEmitter, FinalColour, 59, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XColor4f k_FinalColourDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XS_FIELD(XBasicEmitter, float, FirstColourChangeStart, 60, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, FirstColourChangeEnd, 61, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, SecondColourChangeStart, 62, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XBasicEmitter, float, SecondColourChangeEnd, 63, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // A field needs both its record above and a Create call here, at the matching place: a record
  // alone adds no descriptor to the class, and moving a call changes the order archives see.
  XSFFloat32Descriptor::Create(cls, &k_MinRotationRate);
  XSFFloat32Descriptor::Create(cls, &k_MaxRotationRate);
  // The descriptor type has to fit the field's storage: enum, uint32, bool and colour fields each
  // use their own kind, the rest float.
  XSFEnumDescriptor::Create(cls, &k_RotationDirection);
  XSFFloat32Descriptor::Create(cls, &k_FinalSpeedFactor);
  XSFUint32Descriptor::Create(cls, &k_NumFrames);
  XSFBoolDescriptor::Create(cls, &k_RandomStartFrame);
  XSFFloat32Descriptor::Create(cls, &k_AnimationFrameRate);
  XSFFloat32Descriptor::Create(cls, &k_TargetSizeFactor);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstSizeChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondSizeChangeEnd);
  // Create returns the new descriptor, so the colour default can be set on it in the same
  // statement.
  XSFColor4fDescriptor::Create(cls, &k_InitialColour)->SetDefault(&k_InitialColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_TargetColour)->SetDefault(&k_TargetColourDefault);
  XSFColor4fDescriptor::Create(cls, &k_FinalColour)->SetDefault(&k_FinalColourDefault);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_FirstColourChangeEnd);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeStart);
  XSFFloat32Descriptor::Create(cls, &k_SecondColourChangeEnd);
  // Comes last, when the class has its full set of descriptors; its result becomes the result of
  // InitClass.
  return XContainerClass::Initialize(cls);
}
