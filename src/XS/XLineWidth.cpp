/*
 * Registers the line width as an attribute class made by XAttributeFactory and, in InitClass,
 * describes its single float field for archives.
 */
#include "XS/XLineWidth.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XLineWidth, "XLineWidth", CLSID_XLineWidth, &g_XSUnit, 0);
XContainerClass XLineWidth::s_Class(&s_XLineWidth_Record, XAttribute::StaticClass(),
                                    &XAttributeFactory<XLineWidth>, kZelCategoryAttribute,
                                    &XLineWidth::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XLineWidth::InitClass(ZelClass* zcls) {
  // The field default 1.0f repeats the initialiser of m_LineWidth; keep the two equal, so that the
  // described default is what a new object holds.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XLineWidth, float, LineWidth, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(1.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_LineWidth);
  return XContainerClass::Initialize(cls);
}
