/*
 * Describes the unsigned value container to the class system: the static class object ties it to
 * its base class, factory and InitClass, which adds the Value field and then runs the container
 * class's own initialisation.
 */
#include "Xrm/XUintResourceDetails.h"

#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XUintResourceDetails, "XUintResourceDetails", CLSID_XUintResourceDetails, &g_XrmUnit, 0);
XContainerClass XUintResourceDetails::s_Class(&s_XUintResourceDetails_Record, XResourceDetails::StaticClass(),
                                                                 &ZelFactory<XUintResourceDetails>, kZelCategoryContainer, &XUintResourceDetails::InitClass);

// Its own field after the base's: Value.
ZelResult XUintResourceDetails::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XUintResourceDetails, uint32_t, Value, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Added before Initialize, whose result becomes this function's result.
  XSFUint32Descriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
