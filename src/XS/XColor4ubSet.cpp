/*
 * Registers the colour set whose Color array holds XColor4ub elements, again under XColorSet.
 * InitClass creates the one descriptor and returns the result of XContainerClass::Initialize, so a
 * failure there reaches the caller.
 */
#include "XS/XColor4ubSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XColor4ubSet, "XColor4ubSet", CLSID_XColor4ubSet, &g_XSUnit, 0);
XContainerClass XColor4ubSet::s_Class(&s_XColor4ubSet_Record, XColorSet::StaticClass(),
                                      &ZelFactory<XColor4ubSet>, kZelCategoryContainer,
                                      &XColor4ubSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XColor4ubSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XColor4ubSet, Color, 0, XMath::XColor4ubTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // A change of the element type has to be made in the record above as well.
  XMFColor4ubDescriptor::Create(cls, &k_Color);
  return XContainerClass::Initialize(cls);
}
