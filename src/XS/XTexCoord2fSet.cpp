/*
 * Registers the texture-coordinate set with two floats per element, as a child class of
 * XTexCoordSet, and describes its one array field.
 */
#include "XS/XTexCoord2fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexCoord2fSet, "XTexCoord2fSet", CLSID_XTexCoord2fSet, &g_XSUnit, 0);
XContainerClass XTexCoord2fSet::s_Class(&s_XTexCoord2fSet_Record, XTexCoordSet::StaticClass(),
                                        &ZelFactory<XTexCoord2fSet>, kZelCategoryContainer,
                                        &XTexCoord2fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexCoord2fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTexCoord2fSet, TexCoord, 0, XMath::XCoord2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The element type has to agree in three places: XCoord2f in the member, its type info in the
  // record and the Coord2f descriptor here.
  XMFCoord2fDescriptor::Create(cls, &k_TexCoord);
  return XContainerClass::Initialize(cls);
}
