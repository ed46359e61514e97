/*
 * Registers the particle geometry as a container derived from XGeometry and describes its five
 * per-particle arrays. InitClass declares the records with indices 0 to 4, creates the descriptors
 * in that same order and returns the result of the container initialisation.
 */
#include "XS/XParticleSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XParticleSet, "XParticleSet", CLSID_XParticleSet, &g_XSUnit, 0);
XContainerClass XParticleSet::s_Class(&s_XParticleSet_Record, XGeometry::StaticClass(),
                                      &ZelFactory<XParticleSet>, kZelCategoryContainer,
                                      &XParticleSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XParticleSet::InitClass(ZelClass* zcls) {
  // Position and size share one four-float element: {1, 2, 3, 0.5} is a particle centred at (1, 2,
  // 3) with an edge of 1. Alpha is a separate array of floats, although the elements of Color have
  // four components too.
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XParticleSet, PositionSize, 0, XMath::XCoord4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_ARRAY_FIELD(XParticleSet, Alpha, 1, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XParticleSet, Color, 2, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XParticleSet, Frame, 3, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XParticleSet, Rotation, 4, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCoord4fDescriptor::Create(cls, &k_PositionSize);
  XMFFloat32Descriptor::Create(cls, &k_Alpha);
  XMFColor4fDescriptor::Create(cls, &k_Color);
  XMFFloat32Descriptor::Create(cls, &k_Frame);
  XMFFloat32Descriptor::Create(cls, &k_Rotation);
  return XContainerClass::Initialize(cls);
}
