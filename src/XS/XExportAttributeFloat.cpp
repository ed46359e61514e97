/*
 * Registers the float attribute class and describes the one field it adds. The class object links
 * it to the general export attribute as parent, and InitClass creates the descriptor before the
 * base Initialize runs.
 */
#include "XS/XExportAttributeFloat.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExportAttributeFloat, "XExportAttributeFloat", CLSID_XExportAttributeFloat, &g_XSUnit, 0);
XContainerClass XExportAttributeFloat::s_Class(&s_XExportAttributeFloat_Record,
                                               XExportAttribute::StaticClass(),
                                               &ZelFactory<XExportAttributeFloat>, kZelCategoryContainer,
                                               &XExportAttributeFloat::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExportAttributeFloat::InitClass(ZelClass* zcls) {
  // Field numbers start again at 0 in each class, so this 0 does not clash with AttributeName,
  // which is 0 in the parent.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExportAttributeFloat, float, FloatAttribute, 0, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_FloatAttribute);
  return XContainerClass::Initialize(cls);
}
