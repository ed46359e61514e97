/*
 * Registers the whole-number detail with the run-time class system, as a container class derived
 * from XResourceDetails, and describes its value field so that generic code can reach it.
 */
#include "Xrm/XIntResourceDetails.h"

#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XIntResourceDetails, "XIntResourceDetails", CLSID_XIntResourceDetails, &g_XrmUnit, 0);
XContainerClass XIntResourceDetails::s_Class(&s_XIntResourceDetails_Record, XResourceDetails::StaticClass(),
                                                               &ZelFactory<XIntResourceDetails>, kZelCategoryContainer, &XIntResourceDetails::InitClass);

// Its own field after the base's: Value.
ZelResult XIntResourceDetails::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XIntResourceDetails, int32_t, Value, 0, XBase::Int32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor is created on the class before Initialize runs, so the field is in place by
  // then.
  XSFInt32Descriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
