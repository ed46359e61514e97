/*
 * Registers XFloatResourceDetails with the class system: the static class object ties together its
 * record, its base class and its factory, and names InitClass as the function that describes the
 * field Value.
 */
#include "Xrm/XFloatResourceDetails.h"

#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XFloatResourceDetails, "XFloatResourceDetails", CLSID_XFloatResourceDetails, &g_XrmUnit, 0);
XContainerClass XFloatResourceDetails::s_Class(&s_XFloatResourceDetails_Record, XResourceDetails::StaticClass(),
                                                                   &ZelFactory<XFloatResourceDetails>, kZelCategoryContainer, &XFloatResourceDetails::InitClass);

// Its own field after the base's: Value.
ZelResult XFloatResourceDetails::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XFloatResourceDetails, float, Value, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Built from the k_Value record above, before Initialize is handed the class.
  XSFFloat32Descriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
