/*
 * Registers the class as a container derived from XSpriteSet and describes the two axes that span
 * its quads. InitClass declares both as vector fields that are not streamed, attaches zero
 * defaults to their descriptors and runs the container initialisation.
 */
#include "XS/XPlaneAlignedSpriteSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPlaneAlignedSpriteSet, "XPlaneAlignedSpriteSet", CLSID_XPlaneAlignedSpriteSet, &g_XSUnit,
                 0);
XContainerClass XPlaneAlignedSpriteSet::s_Class(&s_XPlaneAlignedSpriteSet_Record, XSpriteSet::StaticClass(),
                                                &ZelFactory<XPlaneAlignedSpriteSet>, kZelCategoryContainer,
                                                &XPlaneAlignedSpriteSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPlaneAlignedSpriteSet::InitClass(ZelClass* zcls) {
  // Since the axes stay out of archives, a set that has just been read holds zero axes and all
  // four corners of a quad fall on its position. Code that uses the set has to supply both axes
  // first.
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XPlaneAlignedSpriteSet, PlaneXAxis, 0, XMath::XVector3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldNotStreamed);
  static const XVector3 k_PlaneXAxisDefault = {0.0f, 0.0f, 0.0f};
  XS_VALUE_FIELD(XPlaneAlignedSpriteSet, PlaneYAxis, 1, XMath::XVector3fTypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldNotStreamed);
  static const XVector3 k_PlaneYAxisDefault = {0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_PlaneXAxis)->SetDefault(&k_PlaneXAxisDefault);
  XSFVector3fDescriptor::Create(cls, &k_PlaneYAxis)->SetDefault(&k_PlaneYAxisDefault);
  return XContainerClass::Initialize(cls);
}
