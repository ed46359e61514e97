/*
 * Registers the distance-driven level of detail below XDetail and picks its level. SelectLevel
 * turns the depth of the center into an index, stores it through SetDetail and passes the node on
 * as an XDetail.
 */
#include "XS/XDetailSwitch.h"

#include "XMath/XMathTypeInfo.h"
#include "XMath/XMatrix4.h"
#include "XS/XActionHandlers.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDetailSwitch, "XDetailSwitch", CLSID_XDetailSwitch, &g_XSUnit, 0);
XContainerClass XDetailSwitch::s_Class(&s_XDetailSwitch_Record, XDetail::StaticClass(),
                                       &ZelFactory<XDetailSwitch>, kZelCategoryContainer,
                                       &XDetailSwitch::InitClass);

ZelResult XDetailSwitch::SelectLevel(XActionBase* action, XDetailSwitch* node, const XMatrix4* matrix) {
  // In any other mode the stored Detail stands and matrix isn't read; in this mode matrix must not
  // be null.
  if (node->GetDetailMode() == kDetailModeDynamic) {
    const XVector3& c = node->m_Center;
    const XMatrix4& m = *matrix;
    // Only the z of the transformed point is needed: the third column, with the translation in the
    // fourth row.
    const float z = c.x * m.m13 + c.y * m.m23 + c.z * m.m33 + m.m43;
    const float distance = z < 0.0f ? -z : 0.0f;
    const uint32_t n = node->m_Range.GetCount();
    // With Range {10, 30, 100} and z = -25 the distance is 25, so entry 0 fails, entry 1 holds and
    // Detail becomes 1. The negated test also steps over a NaN entry.
    uint32_t level = 0;
    while (level < n && !(distance <= node->m_Range[level])) ++level;
    if (level == n) return ZEL_OK;
    node->SetDetail(static_cast<float>(level));
  }
  return XActionHandlers::DispatchAs(action, XDetail::StaticClass(), node);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDetailSwitch::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XDetailSwitch, Center, 0, XMath::XCoord3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XVector3 k_CenterDefault = {0.0f, 0.0f, 0.0f};
  XS_ARRAY_FIELD(XDetailSwitch, Range, 1, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The value record has no argument for a default, so it is set on the descriptor by address;
  // k_CenterDefault is static to outlive this call.
  XSFCoord3fDescriptor::Create(cls, &k_Center)->SetDefault(&k_CenterDefault);
  XMFFloat32Descriptor::Create(cls, &k_Range);
  return XContainerClass::Initialize(cls);
}
