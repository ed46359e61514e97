/*
 * Registers the depth test as an attribute class, describes its four fields and supplies the
 * comparison of two depth tests. IsEqual settles the disabled case itself and leaves the rest to
 * XAttribute.
 */
#include "XS/XDepthTest.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDepthTest, "XDepthTest", CLSID_XDepthTest, &g_XSUnit, 0);
XContainerClass XDepthTest::s_Class(&s_XDepthTest_Record, XAttribute::StaticClass(),
                                    &XAttributeFactory<XDepthTest>, kZelCategoryAttribute,
                                    &XDepthTest::InitClass);

bool XDepthTest::IsEqual(XAttribute* other) {
  // The class check must come first, because the cast below reads m_Enable from the other object
  // as an XDepthTest.
  if (!IsSameClass(other)) return false;
  if (IsDisabledAndShared(m_Enable, other, static_cast<XDepthTest*>(other)->m_Enable)) return true;
  return XAttribute::IsEqual(other);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDepthTest::InitClass(ZelClass* zcls) {
  // The defaults in these records repeat the member initializers in the header (less-or-equal,
  // enabled, range 0 to 1), so a change to one belongs in the other as well. NearZ and FarZ share
  // the same domain record.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XDepthTest, uint32_t, CompareFunction, 0, XBase::EnumTypeInfo::Instance(), &g_CompareFunctionEnum,
           nullptr, kXFieldStandard, XFieldDefault(uint32_t{kCompareFunctionLessEqual}));
  XS_FIELD(XDepthTest, bool, Enable, 1, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(true));
  XS_FIELD(XDepthTest, float, NearZ, 2, XBase::Float32TypeInfo::Instance(), nullptr, g_XSDomainMinimum0,
           kXFieldStandard, 0);
  XS_FIELD(XDepthTest, float, FarZ, 3, XBase::Float32TypeInfo::Instance(), nullptr, g_XSDomainMinimum0,
           kXFieldStandard, XFieldDefault(1.0f));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFEnumDescriptor::Create(cls, &k_CompareFunction);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFFloat32Descriptor::Create(cls, &k_NearZ);
  XSFFloat32Descriptor::Create(cls, &k_FarZ);
  return XContainerClass::Initialize(cls);
}
