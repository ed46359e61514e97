/*
 * Registers the colour set whose one array field holds XColor4444 elements, as a class derived
 * from XColorSet. InitClass adds the descriptor for that array before the general container
 * initialisation runs.
 */
#include "XS/XColor4444Set.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XColor4444Set, "XColor4444Set", CLSID_XColor4444Set, &g_XSUnit, 0);
XContainerClass XColor4444Set::s_Class(&s_XColor4444Set_Record, XColorSet::StaticClass(),
                                       &ZelFactory<XColor4444Set>, kZelCategoryContainer,
                                       &XColor4444Set::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XColor4444Set::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XColor4444Set, Color, 0, XMath::XColor4444TypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor type goes with the element type named in the record, XColor4444 in both.
  XMFColor4444Descriptor::Create(cls, &k_Color);
  return XContainerClass::Initialize(cls);
}
