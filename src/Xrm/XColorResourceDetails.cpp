/*
 * Registers the colour details class and describes its single colour field to the class system.
 * Generic code reads and writes the colour through the record's two accessor functions, which go
 * through GetValue and SetValue.
 */
#include "Xrm/XColorResourceDetails.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XColorResourceDetails, "XColorResourceDetails", CLSID_XColorResourceDetails, &g_XrmUnit, 0);
XContainerClass XColorResourceDetails::s_Class(&s_XColorResourceDetails_Record, XResourceDetails::StaticClass(),
                                                                   &ZelFactory<XColorResourceDetails>, kZelCategoryContainer, &XColorResourceDetails::InitClass);

// Its own field after the base's: Value, passed by address.
ZelResult XColorResourceDetails::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<const void*> k_Value = {
      {"Value", XCTR_FIELD_OFFSET(XColorResourceDetails, m_Value), 0, kXFieldStandard, XMath::XColor4ubTypeInfo::Instance(), nullptr,
       nullptr},
      [](const XContainer* c) -> const void* { return &static_cast<const XColorResourceDetails*>(c)->GetValue(); },
      [](XContainer* c, const void* v) { static_cast<XColorResourceDetails*>(c)->SetValue(static_cast<const XColor4ub*>(v)); },
      0};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The getter hands out the address of the member itself, so it is valid only as long as the
  // container; the setter copies the bytes. The record is static, so its address outlasts this
  // call.
  XSFColor4ubDescriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
