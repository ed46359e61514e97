/*
 * Registers an attribute class with the engine's class system and describes its one archived
 * field, a boolean that starts as false.
 */
#include "XS/XIgnoreVertexAlpha.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIgnoreVertexAlpha, "XIgnoreVertexAlpha", CLSID_XIgnoreVertexAlpha, &g_XSUnit, 0);
XContainerClass XIgnoreVertexAlpha::s_Class(&s_XIgnoreVertexAlpha_Record, XAttribute::StaticClass(),
                                            &XAttributeFactory<XIgnoreVertexAlpha>, kZelCategoryAttribute,
                                            &XIgnoreVertexAlpha::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XIgnoreVertexAlpha::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XIgnoreVertexAlpha, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The record's default of 0 agrees with the member's initial false; a change to one needs the
  // same change in the other.
  XSFBoolDescriptor::Create(cls, &k_Enable);
  return XContainerClass::Initialize(cls);
}
