/*
 * Registers the texture-coordinate set with three floats per element, as a child class of
 * XTexCoordSet, and describes its one array field.
 */
#include "XS/XTexCoord3fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexCoord3fSet, "XTexCoord3fSet", CLSID_XTexCoord3fSet, &g_XSUnit, 0);
XContainerClass XTexCoord3fSet::s_Class(&s_XTexCoord3fSet_Record, XTexCoordSet::StaticClass(),
                                        &ZelFactory<XTexCoord3fSet>, kZelCategoryContainer,
                                        &XTexCoord3fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexCoord3fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTexCoord3fSet, TexCoord, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // XCoord3f is named by the member, by the type info in the record and by this descriptor; a
  // change of element type has to touch all three.
  XMFCoord3fDescriptor::Create(cls, &k_TexCoord);
  return XContainerClass::Initialize(cls);
}
