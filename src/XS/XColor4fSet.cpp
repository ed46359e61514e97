/*
 * Registers the colour set whose Color array holds XColor4f elements, with XColorSet as its parent
 * class. InitClass supplies the array's descriptor and then leaves the rest to
 * XContainerClass::Initialize.
 */
#include "XS/XColor4fSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XColor4fSet, "XColor4fSet", CLSID_XColor4fSet, &g_XSUnit, 0);
XContainerClass XColor4fSet::s_Class(&s_XColor4fSet_Record, XColorSet::StaticClass(),
                                     &ZelFactory<XColor4fSet>, kZelCategoryContainer,
                                     &XColor4fSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XColor4fSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XColor4fSet, Color, 0, XMath::XColor4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Record and descriptor both have to name XColor4f, the element type of the array.
  XMFColor4fDescriptor::Create(cls, &k_Color);
  return XContainerClass::Initialize(cls);
}
