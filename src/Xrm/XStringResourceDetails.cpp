/*
 * Registers the string details as a container class derived from the base details class, with one
 * field of its own whose reads and writes go through GetValue and SetValue.
 */
#include "Xrm/XStringResourceDetails.h"

#include "XBase/PrimitiveTypes.h"
#include "XCtr/XSFDescriptor.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XStringResourceDetails, "XStringResourceDetails", CLSID_XStringResourceDetails, &g_XrmUnit, 0);
XContainerClass XStringResourceDetails::s_Class(&s_XStringResourceDetails_Record, XResourceDetails::StaticClass(),
                                                &ZelFactory<XStringResourceDetails>, kZelCategoryContainer,
                                                &XStringResourceDetails::InitClass);

// Its own field after the base's: Value.
ZelResult XStringResourceDetails::InitClass(ZelClass* zcls) {
  // The record is static because the descriptor is created from its address, which must not end
  // with this call.
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<const XString&> k_Value = {
      {"Value", XCTR_FIELD_OFFSET(XStringResourceDetails, m_Value), 0, kXFieldStandard, StringTypeInfo::Instance(),
       nullptr, nullptr},
      XCTR_GETTER(XStringResourceDetails, GetValue, const XString&),
      XCTR_SETTER(XStringResourceDetails, SetValue, const XString&), 0};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The field is attached to the class before the container class's own Initialize runs, whose
  // result is returned.
  XSFStringDescriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
