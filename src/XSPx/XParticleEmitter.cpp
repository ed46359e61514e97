/*
 * Registers the common base of the emitter classes and describes its 43 fields, ids 2 to 44, for
 * archives. InitClass builds the constant records first, some of them gated by schema version,
 * then creates the descriptors from them in the same order and initialises the class. The two
 * setters link an emitter to what it needs at run time: the particle set it fills and the state of
 * its simulation. XEmitterEntity sets the particle set before it starts the emitter and afterwards
 * reads the state back.
 */
#include "XSPx/XParticleEmitter.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XParticleSet.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

// This class passes its own schema version, where the two subclasses with tables like this one
// pass 0. The version matters here because several fields below carry a gate.
ZEL_CLASS_RECORD(XParticleEmitter, "XParticleEmitter", CLSID_XParticleEmitter, &g_XSPxUnit,
                 XParticleEmitter::kSchemaVersion);
// Emitters derive from XGeometry, so the class object has to name that as its base. The address of
// the record above is needed here, which fixes the order of the two definitions.
XContainerClass XParticleEmitter::s_Class(&s_XParticleEmitter_Record, XGeometry::StaticClass(),
                                          &ZelFactory<XParticleEmitter>, kZelCategoryContainer,
                                          &XParticleEmitter::InitClass);

XParticleEmitter::XParticleEmitter() = default;
// The particle set and the run-time state go with their members, then the geometry base.
XParticleEmitter::~XParticleEmitter() = default;

// The entity calls this on its clone before StartEmitter, and gives the same set to the drawing
// shape as its geometry.
void XParticleEmitter::SetParticleSet(XParticleSet* value) { m_ParticleSet = value; }

// The state stays null until one is set. XEmitterEntity checks for that before each use and then
// skips the expiry and counts no particles.
void XParticleEmitter::SetState(BaseEmitterState* state) { m_State = state; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XParticleEmitter::InitClass(ZelClass* zcls) {
  // After the id, a plain field gives its type info, enum table or null, schema gate or null,
  // flags and default. Value fields have no place for a default, so theirs is attached in the
  // second pass.
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XParticleEmitter, XParticleSet, ParticleSet, 2, nullptr, kXFieldStandard);
  // Strings are passed by const reference and have a plain 0 in the default slot, not an
  // XFieldDefault value.
  XS_FIELD(XParticleEmitter, const XString&, Name, 3, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // Off by default, so an emitter left at this value emits once SetActive(true) is called.
  XS_FIELD(XParticleEmitter, bool, Active, 4, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XParticleEmitter, uint32_t, MaxParticles, 5, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{0}));
  // In seconds. The default of 0 also matters to XEmitterEntity::SetActive, which restarts an
  // expired emitter only when the span is positive.
  XS_FIELD(XParticleEmitter, float, LifeSpan, 6, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  // The gate admits this field from schema version 2. Gates do not follow the ids: id 7 has
  // version 2, id 9 version 4, id 14 version 3 and id 25 version 5, so neither number can be
  // worked out from the other.
  XS_FIELD(XParticleEmitter, bool, EmitterStaysAliveWhenExpired, 7, XBase::BooleanTypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion2, kXFieldStandard, XFieldDefault(false));
  // With an empty name XEmitterEntity::Init creates no drawing instance, and the emitter runs
  // without a shape.
  XS_FIELD(XParticleEmitter, const XString&, GraphicalResource, 8, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XParticleEmitter, uint32_t, BlendMode, 9, XBase::EnumTypeInfo::Instance(), &g_BlendModeEnum,
           g_XSSchemaFromVersion4, kXFieldStandard, XFieldDefault(uint32_t{kBlendModeNormal}));
  // Decides what the entity moves and turns: EmitterXForm when true, the drawing instance when
  // false.
  XS_FIELD(XParticleEmitter, bool, EmitterUsesWorldSpace, 10, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(false));
  // No default constant follows this record or CameraMatrix, because both use the shared
  // XMatrix43::Identity in the second pass.
  XS_VALUE_FIELD(XParticleEmitter, EmitterXForm, 11, XMath::XMatrix43fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_VALUE_FIELD(XParticleEmitter, GravityMatrix, 12, XMath::XMatrix3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // The 3x3 identity. It is written out here and is static so that its address outlives the
  // function.
  static const XMatrix3 k_GravityMatrixDefault = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  XS_VALUE_FIELD(XParticleEmitter, CameraMatrix, 13, XMath::XMatrix43fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XParticleEmitter, float, MinSpreadAngle, 14, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion3, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, MaxSpreadAngle, 15, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, Gravity, 16, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, Rate, 17, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, RateDeviation, 18, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, uint32_t, FadeMode, 19, XBase::EnumTypeInfo::Instance(), &g_FadeModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kFadeModeNone}));
  XS_FIELD(XParticleEmitter, uint32_t, ColourChange, 20, XBase::EnumTypeInfo::Instance(), &g_ColourChangeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kColourChangeNone}));
  XS_FIELD(XParticleEmitter, uint32_t, SizeChange, 21, XBase::EnumTypeInfo::Instance(), &g_SizeChangeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kSizeChangeNone}));
  XS_FIELD(XParticleEmitter, uint32_t, EmitterShape, 22, XBase::EnumTypeInfo::Instance(), &g_EmitterShapeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kEmitterShapePoint}));
  // The maximum comes before the minimum for the radii, whereas the spread angles and cylinder
  // heights have the minimum first. The descriptors below keep the same order.
  XS_FIELD(XParticleEmitter, float, MaxEmitterRadius, 23, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, MinEmitterRadius, 24, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // The one float here whose default is not 0. XEmitterEntity gives this radius to the shape's
  // bounding sphere, so an emitter left at the default gets a huge sphere; 0 would shrink the
  // sphere to a point.
  XS_FIELD(XParticleEmitter, float, BoundsSphereRadius, 25, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion5, kXFieldStandard, XFieldDefault(10000000.0f));
  XS_FIELD(XParticleEmitter, float, CylinderEmitterMinHeight, 26, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion3, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, CylinderEmitterMaxHeight, 27, XBase::Float32TypeInfo::Instance(), nullptr,
           g_XSSchemaFromVersion3, kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, InitialSpeed, 28, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, InitialSpeedDeviation, 29, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // Energy is measured in seconds of life. The change and fade thresholds are compared with what
  // remains of it, so they count down towards 0.
  XS_FIELD(XParticleEmitter, float, InitialEnergy, 30, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, EnergyDeviation, 31, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, InitialSize, 32, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  // XEmitterEntity::Init may alter this on its private clone to keep size minus deviation at 0.01
  // or more; the template keeps its stored value.
  XS_FIELD(XParticleEmitter, float, InitialSizeDeviation, 33, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, FinalSizeFactor, 34, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, InitialAlpha, 35, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, TargetAlpha, 36, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, FinalAlpha, 37, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, FadeInEnergy, 38, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_FIELD(XParticleEmitter, float, FadeOutEnergy, 39, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_VALUE_FIELD(XParticleEmitter, LinearVelocity, 40, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_LinearVelocityDefault = {0.0f, 0.0f, 0.0f};
  XS_FIELD(XParticleEmitter, bool, RecurringLinearVelocityUpdate, 41, XBase::BooleanTypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, XFieldDefault(false));
  XS_VALUE_FIELD(XParticleEmitter, WindVector, 42, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_WindVectorDefault = {0.0f, 0.0f, 0.0f};
  // This field and the next hold names, not references like ParticleSet, so the archive stores
  // just the text.
  XS_FIELD(XParticleEmitter, const XString&, SecondaryEmitterContainerName, 43, XBase::StringTypeInfo::Instance(),
           nullptr, nullptr, kXFieldStandard, 0);
  XS_FIELD(XParticleEmitter, const XString&, ParticleDeathEmitterContainerName, 44, XBase::StringTypeInfo::Instance(),
           nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The second pass starts with the one reference field, which takes the container descriptor. The
  // order from here on is the order in which archives visit the fields, so it has to stay that of
  // the ids.
  XSFCtrDescriptor::Create(cls, &k_ParticleSet);
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFBoolDescriptor::Create(cls, &k_Active);
  XSFUint32Descriptor::Create(cls, &k_MaxParticles);
  XSFFloat32Descriptor::Create(cls, &k_LifeSpan);
  // The gate is part of the record, so a gated field is created just like the others.
  XSFBoolDescriptor::Create(cls, &k_EmitterStaysAliveWhenExpired);
  XSFStringDescriptor::Create(cls, &k_GraphicalResource);
  XSFEnumDescriptor::Create(cls, &k_BlendMode);
  XSFBoolDescriptor::Create(cls, &k_EmitterUsesWorldSpace);
  // The default is given by address; Identity is a static of XMatrix43 and needs no copy here.
  XSFMatrix43fDescriptor::Create(cls, &k_EmitterXForm)->SetDefault(&XMatrix43::Identity);
  XSFMatrix3fDescriptor::Create(cls, &k_GravityMatrix)->SetDefault(&k_GravityMatrixDefault);
  XSFMatrix43fDescriptor::Create(cls, &k_CameraMatrix)->SetDefault(&XMatrix43::Identity);
  XSFFloat32Descriptor::Create(cls, &k_MinSpreadAngle);
  XSFFloat32Descriptor::Create(cls, &k_MaxSpreadAngle);
  XSFFloat32Descriptor::Create(cls, &k_Gravity);
  XSFFloat32Descriptor::Create(cls, &k_Rate);
  XSFFloat32Descriptor::Create(cls, &k_RateDeviation);
  XSFEnumDescriptor::Create(cls, &k_FadeMode);
  XSFEnumDescriptor::Create(cls, &k_ColourChange);
  XSFEnumDescriptor::Create(cls, &k_SizeChange);
  XSFEnumDescriptor::Create(cls, &k_EmitterShape);
  // Maximum first, as in the records; swapping the pair to match the spread angles would change
  // the archive order.
  XSFFloat32Descriptor::Create(cls, &k_MaxEmitterRadius);
  XSFFloat32Descriptor::Create(cls, &k_MinEmitterRadius);
  XSFFloat32Descriptor::Create(cls, &k_BoundsSphereRadius);
  XSFFloat32Descriptor::Create(cls, &k_CylinderEmitterMinHeight);
  XSFFloat32Descriptor::Create(cls, &k_CylinderEmitterMaxHeight);
  XSFFloat32Descriptor::Create(cls, &k_InitialSpeed);
  XSFFloat32Descriptor::Create(cls, &k_InitialSpeedDeviation);
  XSFFloat32Descriptor::Create(cls, &k_InitialEnergy);
  XSFFloat32Descriptor::Create(cls, &k_EnergyDeviation);
  XSFFloat32Descriptor::Create(cls, &k_InitialSize);
  XSFFloat32Descriptor::Create(cls, &k_InitialSizeDeviation);
  XSFFloat32Descriptor::Create(cls, &k_FinalSizeFactor);
  XSFFloat32Descriptor::Create(cls, &k_InitialAlpha);
  XSFFloat32Descriptor::Create(cls, &k_TargetAlpha);
  XSFFloat32Descriptor::Create(cls, &k_FinalAlpha);
  XSFFloat32Descriptor::Create(cls, &k_FadeInEnergy);
  XSFFloat32Descriptor::Create(cls, &k_FadeOutEnergy);
  XSFVector3fDescriptor::Create(cls, &k_LinearVelocity)->SetDefault(&k_LinearVelocityDefault);
  XSFBoolDescriptor::Create(cls, &k_RecurringLinearVelocityUpdate);
  XSFVector3fDescriptor::Create(cls, &k_WindVector)->SetDefault(&k_WindVectorDefault);
  XSFStringDescriptor::Create(cls, &k_SecondaryEmitterContainerName);
  // Id 44 closes the range: the subclasses begin their own fields at 45, so a field added here
  // cannot simply take the next number without clashing with theirs.
  XSFStringDescriptor::Create(cls, &k_ParticleDeathEmitterContainerName);
  // Runs once the descriptors are in place, and its result is what the caller of InitClass
  // receives.
  return XContainerClass::Initialize(cls);
}
