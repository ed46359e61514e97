/*
 * Registers XCullFace as an attribute, with the attribute factory and category, and describes its
 * single enum field.
 */
#include "XS/XCullFace.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCullFace, "XCullFace", CLSID_XCullFace, &g_XSUnit, 0);
XContainerClass XCullFace::s_Class(&s_XCullFace_Record, XAttribute::StaticClass(),
                                   &XAttributeFactory<XCullFace>, kZelCategoryAttribute,
                                   &XCullFace::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCullFace::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XCullFace, uint32_t, CullMode, 0, XBase::EnumTypeInfo::Instance(), &g_CullModeEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kCullModeBack}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The record stores the mode as uint32_t and takes its values from g_CullModeEnum; its default,
  // kCullModeBack, has to agree with the initializer of m_CullMode.
  XSFEnumDescriptor::Create(cls, &k_CullMode);
  return XContainerClass::Initialize(cls);
}
