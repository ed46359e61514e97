/*
 * Registers a colour set that holds one XColor4f value instead of an array. InitClass describes
 * the field, gives it a default and then runs the general container initialisation.
 */
#include "XS/XConstColorSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XConstColorSet, "XConstColorSet", CLSID_XConstColorSet, &g_XSUnit, 0);
XContainerClass XConstColorSet::s_Class(&s_XConstColorSet_Record, XColorSet::StaticClass(),
                                        &ZelFactory<XConstColorSet>, kZelCategoryContainer,
                                        &XConstColorSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XConstColorSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XConstColorSet, Color, 0, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Opaque white. It is static because its address is passed on to the descriptor, so it outlives
  // this call.
  static const XColor4f k_ColorDefault = {1.0f, 1.0f, 1.0f, 1.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFColor4fDescriptor::Create(cls, &k_Color)->SetDefault(&k_ColorDefault);
  return XContainerClass::Initialize(cls);
}
