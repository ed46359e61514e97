/*
 * Registers the attribute and describes its single on/off field. It uses XAttributeFactory and the
 * attribute category, where plain containers use ZelFactory and the container category; InitClass
 * then creates the descriptor and runs the container initialisation.
 */
#include "XS/XPerPixelAlphaBlend.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPerPixelAlphaBlend, "XPerPixelAlphaBlend", CLSID_XPerPixelAlphaBlend, &g_XSUnit, 0);
XContainerClass XPerPixelAlphaBlend::s_Class(&s_XPerPixelAlphaBlend_Record, XAttribute::StaticClass(),
                                             &XAttributeFactory<XPerPixelAlphaBlend>, kZelCategoryAttribute,
                                             &XPerPixelAlphaBlend::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPerPixelAlphaBlend::InitClass(ZelClass* zcls) {
  // The default of 0 is false for a bool and matches the initial value of m_Enable.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPerPixelAlphaBlend, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  return XContainerClass::Initialize(cls);
}
