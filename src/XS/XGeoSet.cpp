/*
 * Registers the vertex-array geometry and describes its flags, primitive count and five
 * vertex-data references. The setters swap references, and InitClass lists the two numbers first
 * and the sets after them, numbered 0 to 6.
 */
#include "XS/XGeoSet.h"

#include "XS/XColorSet.h"
#include "XS/XCoordSet.h"
#include "XS/XNormalSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTexCoordSet.h"
#include "XS/XWeightSet.h"

ZEL_CLASS_RECORD(XGeoSet, "XGeoSet", CLSID_XGeoSet, &g_XSUnit, 0);
XContainerClass XGeoSet::s_Class(&s_XGeoSet_Record, XGeometry::StaticClass(), &ZelFactory<XGeoSet>,
                                 kZelCategoryContainer, &XGeoSet::InitClass);

// The header only forward-declares the five set classes. The constructor, destructor and setters
// are defined here, where the types are complete and references to them can be taken and released.
XGeoSet::XGeoSet() = default;
// The references and arrays go with their members.
XGeoSet::~XGeoSet() = default;

// Like the other four set setters, this changes the reference alone: the primitive count, the
// flags and the bounding box stay as they were and are the caller's to update.
void XGeoSet::SetCoordSet(XCoordSet* value) { m_CoordSet = value; }

void XGeoSet::SetNormalSet(XNormalSet* value) { m_NormalSet = value; }

void XGeoSet::SetColorSet(XColorSet* value) { m_ColorSet = value; }

void XGeoSet::SetTexCoordSet(XTexCoordSet* value) { m_TexCoordSet = value; }

void XGeoSet::SetWeightSet(XWeightSet* value) { m_WeightSet = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XGeoSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XGeoSet, uint32_t, Flags, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XGeoSet, uint32_t, PrimitiveCount, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_REF_FIELD(XGeoSet, XCoordSet, CoordSet, 2, nullptr, kXFieldStandard);
  XS_REF_FIELD(XGeoSet, XNormalSet, NormalSet, 3, nullptr, kXFieldStandard);
  XS_REF_FIELD(XGeoSet, XColorSet, ColorSet, 4, nullptr, kXFieldStandard);
  XS_REF_FIELD(XGeoSet, XTexCoordSet, TexCoordSet, 5, nullptr, kXFieldStandard);
  XS_REF_FIELD(XGeoSet, XWeightSet, WeightSet, 6, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The flags are described as one number, so the transparency mode has no field of its own. A
  // value of 4 gives (4 >> 1) & 3 = 2, which is cut-out.
  XSFUint32Descriptor::Create(cls, &k_Flags);
  XSFUint32Descriptor::Create(cls, &k_PrimitiveCount);
  XSFCtrDescriptor::Create(cls, &k_CoordSet);
  XSFCtrDescriptor::Create(cls, &k_NormalSet);
  XSFCtrDescriptor::Create(cls, &k_ColorSet);
  XSFCtrDescriptor::Create(cls, &k_TexCoordSet);
  XSFCtrDescriptor::Create(cls, &k_WeightSet);
  return XContainerClass::Initialize(cls);
}
