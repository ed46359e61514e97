/*
 * Registers the texture-coordinate set built on the XCoord4s element type, as a child class of
 * XTexCoordSet, and describes its one array field.
 */
#include "XS/XTexCoord4sSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexCoord4sSet, "XTexCoord4sSet", CLSID_XTexCoord4sSet, &g_XSUnit, 0);
XContainerClass XTexCoord4sSet::s_Class(&s_XTexCoord4sSet_Record, XTexCoordSet::StaticClass(),
                                        &ZelFactory<XTexCoord4sSet>, kZelCategoryContainer,
                                        &XTexCoord4sSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexCoord4sSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTexCoord4sSet, TexCoord, 0, XMath::XCoord4sTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The record's type info and this descriptor both name the Coord4s element type and have to
  // change together, or the field would be described as two different types.
  XMFCoord4sDescriptor::Create(cls, &k_TexCoord);
  return XContainerClass::Initialize(cls);
}
