/*
 * Registers the depth write attribute under XAttribute and describes its single field. Unlike the
 * plain containers it uses the attribute factory and the attribute category.
 */
#include "XS/XZBufferWriteEnable.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XZBufferWriteEnable, "XZBufferWriteEnable", CLSID_XZBufferWriteEnable, &g_XSUnit, 0);
XContainerClass XZBufferWriteEnable::s_Class(&s_XZBufferWriteEnable_Record, XAttribute::StaticClass(),
                                             &XAttributeFactory<XZBufferWriteEnable>, kZelCategoryAttribute,
                                             &XZBufferWriteEnable::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XZBufferWriteEnable::InitClass(ZelClass* zcls) {
  // The field default of true repeats the initial value of m_Enable in the class; change both
  // together, or the descriptor and a new object disagree.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XZBufferWriteEnable, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(true));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  return XContainerClass::Initialize(cls);
}
