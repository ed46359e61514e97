/*
 * Registers the attribute through XAttributeFactory and describes its one float. InitClass
 * declares the record, creates the descriptor and returns the result of the container
 * initialisation.
 */
#include "XS/XPointSize.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPointSize, "XPointSize", CLSID_XPointSize, &g_XSUnit, 0);
XContainerClass XPointSize::s_Class(&s_XPointSize_Record, XAttribute::StaticClass(),
                                    &XAttributeFactory<XPointSize>, kZelCategoryAttribute,
                                    &XPointSize::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPointSize::InitClass(ZelClass* zcls) {
  // The default of 1.0f must stay equal to the initialiser of m_PointSize, which sets the value of
  // a new attribute.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPointSize, float, PointSize, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(1.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_PointSize);
  return XContainerClass::Initialize(cls);
}
