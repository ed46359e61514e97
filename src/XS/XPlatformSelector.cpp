/*
 * Registers the selector as a container derived from XInteriorNode and describes its platform
 * field, a uint32_t presented through g_PlatformEnum. InitClass creates the enum descriptor and
 * then runs the container initialisation.
 */
#include "XS/XPlatformSelector.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPlatformSelector, "XPlatformSelector", CLSID_XPlatformSelector, &g_XSUnit, 0);
XContainerClass XPlatformSelector::s_Class(&s_XPlatformSelector_Record, XInteriorNode::StaticClass(),
                                           &ZelFactory<XPlatformSelector>, kZelCategoryContainer,
                                           &XPlatformSelector::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPlatformSelector::InitClass(ZelClass* zcls) {
  // The default equals the initialiser of m_Platform, so a selector left alone holds kPlatformAll;
  // keep the two in step.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPlatformSelector, uint32_t, Platform, 0, XBase::EnumTypeInfo::Instance(), &g_PlatformEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kPlatformAll}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFEnumDescriptor::Create(cls, &k_Platform);
  return XContainerClass::Initialize(cls);
}
