/*
 * Registers the class as a container derived from XGeoSet and describes the float array of point
 * sizes it adds. InitClass declares the record, creates the descriptor from it and then runs the
 * container initialisation.
 */
#include "XS/XPointSpriteSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPointSpriteSet, "XPointSpriteSet", CLSID_XPointSpriteSet, &g_XSUnit, 0);
XContainerClass XPointSpriteSet::s_Class(&s_XPointSpriteSet_Record, XGeoSet::StaticClass(),
                                         &ZelFactory<XPointSpriteSet>, kZelCategoryContainer,
                                         &XPointSpriteSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPointSpriteSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XPointSpriteSet, PointSizeArray, 0, XBase::Float32TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The member, its Float32TypeInfo record and this descriptor all name float elements and have to
  // change together.
  XMFFloat32Descriptor::Create(cls, &k_PointSizeArray);
  return XContainerClass::Initialize(cls);
}
