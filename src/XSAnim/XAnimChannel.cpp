/*
 * Registers the container form of an animation channel and describes its seven fields: four flags,
 * two infinity modes and the key array.
 */
#include "XSAnim/XAnimChannel.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimChannel, "XAnimChannel", CLSID_XAnimChannel, &g_XSAnimUnit, 0);
XContainerClass XAnimChannel::s_Class(&s_XAnimChannel_Record, XContainer::StaticClass(), &ZelFactory<XAnimChannel>,
                                      kZelCategoryContainer, &XAnimChannel::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAnimChannel::InitClass(ZelClass* zcls) {
  // The numbers 0 to 6 are the field indices, and the Create calls below follow the same sequence;
  // a new field has to keep both in step. The defaults repeat the member initialisers of the
  // class.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XAnimChannel, bool, MustContribute, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XAnimChannel, bool, IsWeighted, 1, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XAnimChannel, bool, IsStatic, 2, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  XS_FIELD(XAnimChannel, bool, IsLinear, 3, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(false));
  // The modes are stored as uint32_t and described as enum values through g_InfinityTypeEnum; the
  // accessors cast to InfinityType.
  XS_FIELD(XAnimChannel, uint32_t, PreInfinity, 4, XBase::EnumTypeInfo::Instance(), &g_InfinityTypeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kInfinityInvalid}));
  XS_FIELD(XAnimChannel, uint32_t, PostInfinity, 5, XBase::EnumTypeInfo::Instance(), &g_InfinityTypeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kInfinityInvalid}));
  // One flat array holds all keys, six floats each, so key 2 covers elements 12 to 17.
  XS_ARRAY_FIELD(XAnimChannel, KeyArray, 6, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_MustContribute);
  XSFBoolDescriptor::Create(cls, &k_IsWeighted);
  XSFBoolDescriptor::Create(cls, &k_IsStatic);
  XSFBoolDescriptor::Create(cls, &k_IsLinear);
  XSFEnumDescriptor::Create(cls, &k_PreInfinity);
  XSFEnumDescriptor::Create(cls, &k_PostInfinity);
  XMFFloat32Descriptor::Create(cls, &k_KeyArray);
  return XContainerClass::Initialize(cls);
}
