/*
 * Registers the weight set class under XVertexDataSet and describes its two fields, a count and a
 * flat array, to the container system.
 */
#include "XS/XWeightSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XWeightSet, "XWeightSet", CLSID_XWeightSet, &g_XSUnit, 0);
XContainerClass XWeightSet::s_Class(&s_XWeightSet_Record, XVertexDataSet::StaticClass(),
                                    &ZelFactory<XWeightSet>, kZelCategoryContainer, &XWeightSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XWeightSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XWeightSet, uint16_t, WeightCount, 0, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // The array carries no vertex boundaries; WeightCount supplies them. With 4 weights per vertex,
  // vertex 3 owns elements 12 to 15.
  XS_ARRAY_FIELD(XWeightSet, Weight, 1, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint16Descriptor::Create(cls, &k_WeightCount);
  XMFFloat32Descriptor::Create(cls, &k_Weight);
  return XContainerClass::Initialize(cls);
}
