/*
 * Registers a node class whose whole content is five parallel arrays. The class object names
 * InitClass as its initialiser, which first builds one record per array and then creates a
 * descriptor from each record on the class, before the common container initialisation runs.
 */
#include "XS/XSkeleton.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSkeleton, "XSkeleton", CLSID_XSkeleton, &g_XSUnit, 0);
XContainerClass XSkeleton::s_Class(&s_XSkeleton_Record, XNode::StaticClass(), &ZelFactory<XSkeleton>,
                                   kZelCategoryContainer, &XSkeleton::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSkeleton::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XSkeleton, JointTransforms, 0, XMath::XMatrix4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Entries are single bytes, so a value here lies between 0 and 255.
  XS_ARRAY_FIELD(XSkeleton, ParentTransforms, 1, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSkeleton, JointNames, 2, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSkeleton, PoseMatrices, 3, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSkeleton, Transforms, 4, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor type has to agree with the element type named in its record: Matrix4f, Uint8
  // or String.
  XMFMatrix4fDescriptor::Create(cls, &k_JointTransforms);
  XMFUint8Descriptor::Create(cls, &k_ParentTransforms);
  XMFStringDescriptor::Create(cls, &k_JointNames);
  XMFMatrix4fDescriptor::Create(cls, &k_PoseMatrices);
  XMFMatrix4fDescriptor::Create(cls, &k_Transforms);
  return XContainerClass::Initialize(cls);
}
