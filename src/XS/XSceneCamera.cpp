/*
 * Registers the camera class with the XS unit as a child of XNode and describes its four values to
 * the container system. Inside InitClass the records come first, since each descriptor is created
 * from the address of one.
 */
#include "XS/XSceneCamera.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSceneCamera, "XSceneCamera", CLSID_XSceneCamera, &g_XSUnit, 0);
XContainerClass XSceneCamera::s_Class(&s_XSceneCamera_Record, XNode::StaticClass(), &ZelFactory<XSceneCamera>,
                                      kZelCategoryContainer, &XSceneCamera::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSceneCamera::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XSceneCamera, float, FocalLength, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XSceneCamera, float, NearClip, 1, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XSceneCamera, float, FarClip, 2, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_VALUE_FIELD(XSceneCamera, Aperture, 3, XMath::XVector2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static, so that the address handed to SetDefault below stays good after InitClass returns. The
  // float fields carry their default in the record itself, as its last argument; both ways agree
  // with the zeros the members start with.
  static const XVector2f k_ApertureDefault = {0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_FocalLength);
  XSFFloat32Descriptor::Create(cls, &k_NearClip);
  XSFFloat32Descriptor::Create(cls, &k_FarClip);
  XSFVector2fDescriptor::Create(cls, &k_Aperture)->SetDefault(&k_ApertureDefault);
  return XContainerClass::Initialize(cls);
}
