/*
 * Registers XNode as a container class under XContainer and describes its bounds, bound mode and
 * name, with help text for the first two. The defaults given to the descriptors repeat the member
 * initialisers in the header, so the two places must change together.
 */
#include "XS/XNode.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNode, "XNode", CLSID_XNode, &g_XSUnit, 0);
XContainerClass XNode::s_Class(&s_XNode_Record, XContainer::StaticClass(), &ZelFactory<XNode>,
                               kZelCategoryContainer, &XNode::InitClass);

namespace {
// Both the attribute lists and the groups that hold them end with a pair of nulls, which must stay
// last.
const XBase::Attribute kBoundsDescription[] = {
    {"Bounding volume for this node (including children)", nullptr}, {nullptr, nullptr}};
const XBase::Attribute kBoundModeDescription[] = {{"Bounding volume update mode", nullptr},
                                                  {nullptr, nullptr}};
const XBase::AttributeGroup kBoundsAttributes[] = {{"Description", kBoundsDescription}, {nullptr, nullptr}};
const XBase::AttributeGroup kBoundModeAttributes[] = {{"Description", kBoundModeDescription},
                                                      {nullptr, nullptr}};
}  // namespace

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNode::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XNode, Bounds, 0, XMath::XBoundSphereTypeInfo::Instance(), kBoundsAttributes,
                 kXFieldStandard);
  // The radius of -1 marks bounds not yet set; a radius of 0 would be a real sphere, a single
  // point. The object is static because the descriptor is given its address.
  static const XBoundSphere k_BoundsDefault = {0.0f, 0.0f, 0.0f, -1.0f};
  // The mode is described as uint32_t, the type of the member; the accessors cast it to and from
  // UpdateMode.
  XS_FIELD(XNode, uint32_t, BoundMode, 1, XBase::EnumTypeInfo::Instance(), &g_UpdateModeEnum,
           kBoundModeAttributes, kXFieldStandard, XFieldDefault(uint32_t{kUpdateModeDynamic}));
  XS_FIELD(XNode, const XString&, Name, 2, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoundSphereDescriptor::Create(cls, &k_Bounds)->SetDefault(&k_BoundsDefault);
  XSFEnumDescriptor::Create(cls, &k_BoundMode);
  XSFStringDescriptor::Create(cls, &k_Name);
  return XContainerClass::Initialize(cls);
}
