/*
 * Registers the container form of a clip and describes its name, its duration and its list of
 * channels.
 */
#include "XSAnim/XAnimClip.h"

#include "XS/XSFieldRecords.h"
#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimClip, "XAnimClip", CLSID_XAnimClip, &g_XSAnimUnit, 0);
XContainerClass XAnimClip::s_Class(&s_XAnimClip_Record, XContainer::StaticClass(), &ZelFactory<XAnimClip>,
                                   kZelCategoryContainer, &XAnimClip::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAnimClip::InitClass(ZelClass* zcls) {
  // As with the channel class, the indices 0 to 2 and the sequence of Create calls have to agree.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XAnimClip, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XS_FIELD(XAnimClip, float, Duration, 1, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  // The record names XAnimChannel as the element class; the member holds plain XContainer
  // pointers, so code that reads the array has to cast.
  XS_REF_ARRAY_FIELD(XAnimClip, XAnimChannel, AnimChannels, 2, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFFloat32Descriptor::Create(cls, &k_Duration);
  XMFCtrDescriptor::Create(cls, &k_AnimChannels);
  return XContainerClass::Initialize(cls);
}
