/*
 * Registers the container details class and describes its one reference field, so that generic
 * code can follow the reference to the held container.
 */
#include "Xrm/XContainerResourceDetails.h"

#include "XS/XSFieldRecords.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XContainerResourceDetails, "XContainerResourceDetails", CLSID_XContainerResourceDetails,
                 &g_XrmUnit, 0);
XContainerClass XContainerResourceDetails::s_Class(&s_XContainerResourceDetails_Record,
                                                   XResourceDetails::StaticClass(),
                                                   &ZelFactory<XContainerResourceDetails>, kZelCategoryContainer,
                                                   &XContainerResourceDetails::InitClass);

// Its own field after the base's: Value, a reference to any container.
ZelResult XContainerResourceDetails::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XContainerResourceDetails, XContainer, Value, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Uses the descriptor kind for a single container reference. It is attached before the base
  // Initialize runs, whose result becomes the result of the set-up.
  XSFCtrDescriptor::Create(cls, &k_Value);
  return XContainerClass::Initialize(cls);
}
