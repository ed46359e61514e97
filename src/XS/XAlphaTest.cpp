/*
 * Describes the alpha test attribute to the class system and compares two such tests. InitClass
 * builds one descriptor for each of the three fields, and the general field comparison in
 * XAttribute::IsEqual works from the descriptors of the class.
 */
#include "XS/XAlphaTest.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XAlphaTest, "XAlphaTest", CLSID_XAlphaTest, &g_XSUnit, 0);
XContainerClass XAlphaTest::s_Class(&s_XAlphaTest_Record, XAttribute::StaticClass(),
                                    &XAttributeFactory<XAlphaTest>, kZelCategoryAttribute,
                                    &XAlphaTest::InitClass);

bool XAlphaTest::IsEqual(XAttribute* other) {
  // Must precede the cast below; it also turns away a null other.
  if (!IsSameClass(other)) return false;
  // A shortcut only: if either test is enabled or not shared, the fields decide.
  if (IsDisabledAndShared(m_Enable, other, static_cast<XAlphaTest*>(other)->m_Enable)) return true;
  return XAttribute::IsEqual(other);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XAlphaTest::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XAlphaTest, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XAlphaTest, uint32_t, CompareFunction, 1, XBase::EnumTypeInfo::Instance(), &g_CompareFunctionEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kCompareFunctionAlways}));
  XS_FIELD(XAlphaTest, float, RefValue, 2, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Keep these calls in step with the indices 0, 1 and 2 given in the records above.
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFEnumDescriptor::Create(cls, &k_CompareFunction);
  XSFFloat32Descriptor::Create(cls, &k_RefValue);
  return XContainerClass::Initialize(cls);
}
