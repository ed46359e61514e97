/*
 * Describes a core class with a single uint32 field to the container system. The static class
 * object ties together the parent XCore, the factory and InitClass, and InitClass adds the
 * descriptor through which archives reach the index.
 */
#include "XS/XChildSelector.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XChildSelector, "XChildSelector", CLSID_XChildSelector, &g_XSUnit, 0);
XContainerClass XChildSelector::s_Class(&s_XChildSelector_Record, XCore::StaticClass(),
                                        &ZelFactory<XChildSelector>, kZelCategoryContainer,
                                        &XChildSelector::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XChildSelector::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XChildSelector, uint32_t, SelectedChild, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Create takes the address of the record that XS_FIELD defines between the two macros.
  XSFUint32Descriptor::Create(cls, &k_SelectedChild);
  return XContainerClass::Initialize(cls);
}
