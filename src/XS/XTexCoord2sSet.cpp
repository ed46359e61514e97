/*
 * Registers the texture-coordinate set with two signed 16-bit integers per element, as a child
 * class of XTexCoordSet, and describes its one array field.
 */
#include "XS/XTexCoord2sSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexCoord2sSet, "XTexCoord2sSet", CLSID_XTexCoord2sSet, &g_XSUnit, 0);
XContainerClass XTexCoord2sSet::s_Class(&s_XTexCoord2sSet_Record, XTexCoordSet::StaticClass(),
                                        &ZelFactory<XTexCoord2sSet>, kZelCategoryContainer,
                                        &XTexCoord2sSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexCoord2sSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTexCoord2sSet, TexCoord, 0, XMath::XCoord2sTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The member, the type info in the record and this descriptor must all name the same element
  // type, here XCoord2s, four bytes of coordinates per vertex.
  XMFCoord2sDescriptor::Create(cls, &k_TexCoord);
  return XContainerClass::Initialize(cls);
}
