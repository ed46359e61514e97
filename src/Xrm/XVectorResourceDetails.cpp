/*
 * Describes the vector value container to the class system, with InitClass adding a Value field
 * that is read and written through untyped pointers.
 */
#include "Xrm/XVectorResourceDetails.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XVectorResourceDetails, "XVectorResourceDetails", CLSID_XVectorResourceDetails, &g_XrmUnit, 0);
XContainerClass XVectorResourceDetails::s_Class(&s_XVectorResourceDetails_Record, XResourceDetails::StaticClass(),
                                                                     &ZelFactory<XVectorResourceDetails>, kZelCategoryContainer, &XVectorResourceDetails::InitClass);

// Its own field after the base's: Value, passed by address.
ZelResult XVectorResourceDetails::InitClass(ZelClass* zcls) {
  // Static, so the address handed to Create stays valid after InitClass returns. The getter yields
  // the address of the value GetValue refers to, not a copy; the setter expects its pointer to
  // lead to an XVector3.
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<const void*> k_Value = {
      {"Value", XCTR_FIELD_OFFSET(XVectorResourceDetails, m_Value), 0, kXFieldStandard, XMath::XVector3fTypeInfo::Instance(), nullptr,
       nullptr},
      [](const XContainer* c) -> const void* { return &static_cast<const XVectorResourceDetails*>(c)->GetValue(); },
      [](XContainer* c, const void* v) { static_cast<XVectorResourceDetails*>(c)->SetValue(static_cast<const XVector3*>(v)); },
      0};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
