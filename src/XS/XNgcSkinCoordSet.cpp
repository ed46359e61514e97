/*
 * Registers XNgcSkinCoordSet as a container class under XCoordSet and describes its one array of
 * floats. The element type is a single float and not a point, so a count taken from this array is
 * a number of floats, not of vertices.
 */
#include "XS/XNgcSkinCoordSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNgcSkinCoordSet, "XNgcSkinCoordSet", CLSID_XNgcSkinCoordSet, &g_XSUnit, 0);
XContainerClass XNgcSkinCoordSet::s_Class(&s_XNgcSkinCoordSet_Record, XCoordSet::StaticClass(),
                                          &ZelFactory<XNgcSkinCoordSet>, kZelCategoryContainer,
                                          &XNgcSkinCoordSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNgcSkinCoordSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XNgcSkinCoordSet, Coord, 0, XBase::Float32TypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFFloat32Descriptor::Create(cls, &k_Coord);
  return XContainerClass::Initialize(cls);
}
