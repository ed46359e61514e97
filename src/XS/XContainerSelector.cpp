/*
 * Registers XContainerSelector under XContainer and describes its two fields to the field system;
 * s_Class ties the class record, the parent, the factory and InitClass together.
 */
#include "XS/XContainerSelector.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XContainerSelector, "XContainerSelector", CLSID_XContainerSelector, &g_XSUnit, 0);
XContainerClass XContainerSelector::s_Class(&s_XContainerSelector_Record, XContainer::StaticClass(),
                                            &ZelFactory<XContainerSelector>, kZelCategoryContainer,
                                            &XContainerSelector::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XContainerSelector::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XContainerSelector, uint32_t, CurrentChoice, 0, XBase::Uint32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  // Choices holds container references, so it takes the reference-array macro, with the element
  // class in place of a type info, and a container descriptor below.
  XS_REF_ARRAY_FIELD(XContainerSelector, XContainer, Choices, 1, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_CurrentChoice);
  XMFCtrDescriptor::Create(cls, &k_Choices);
  return XContainerClass::Initialize(cls);
}
