/*
 * Registers the level-of-detail core below XCore and describes its two fields, the level value and
 * the mode. The choice of a child isn't made here; this code only makes the fields known to the
 * class system.
 */
#include "XS/XDetail.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDetail, "XDetail", CLSID_XDetail, &g_XSUnit, 0);
XContainerClass XDetail::s_Class(&s_XDetail_Record, XCore::StaticClass(), &ZelFactory<XDetail>,
                                 kZelCategoryContainer, &XDetail::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDetail::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XDetail, float, Detail, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  // The mode is held as uint32_t, and the enum type info with g_DetailModeEnum describes its
  // values; the descriptor below is the enum kind to match.
  XS_FIELD(XDetail, uint32_t, DetailMode, 1, XBase::EnumTypeInfo::Instance(), &g_DetailModeEnum, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_Detail);
  XSFEnumDescriptor::Create(cls, &k_DetailMode);
  return XContainerClass::Initialize(cls);
}
