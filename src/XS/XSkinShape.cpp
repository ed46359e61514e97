/*
 * Registers a shape class that adds one reference array, the bones, to what XShape provides;
 * InitClass describes that array to the class system, and drawing or skinning is not done here.
 */
#include "XS/XSkinShape.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSkinShape, "XSkinShape", CLSID_XSkinShape, &g_XSUnit, 0);
XContainerClass XSkinShape::s_Class(&s_XSkinShape_Record, XShape::StaticClass(), &ZelFactory<XSkinShape>,
                                    kZelCategoryContainer, &XSkinShape::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSkinShape::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XSkinShape, XBone, Bones, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_Bones);
  return XContainerClass::Initialize(cls);
}
