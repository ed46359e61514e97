/*
 * Registers the stencil test attribute with the class system and decides when two such attributes
 * count as equal. The static class object ties the record, the parent class and the factory to
 * InitClass, which describes each stored field and then hands over to XContainerClass::Initialize.
 * The setters in the class mark the object changed, while IsEqual only reads.
 */
#include "XS/XStencilTest.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XStencilTest, "XStencilTest", CLSID_XStencilTest, &g_XSUnit, 0);
XContainerClass XStencilTest::s_Class(&s_XStencilTest_Record, XAttribute::StaticClass(),
                                      &XAttributeFactory<XStencilTest>, kZelCategoryAttribute,
                                      &XStencilTest::InitClass);

bool XStencilTest::IsEqual(XAttribute* other) {
  // The class check has to come first: the next line casts other to XStencilTest to read its
  // enable flag.
  if (!IsSameClass(other)) return false;
  // This shortcut only ever answers true. When it does not apply, the base class comparison
  // decides.
  if (IsDisabledAndShared(m_Enable, other, static_cast<XStencilTest*>(other)->m_Enable)) return true;
  return XAttribute::IsEqual(other);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XStencilTest::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XStencilTest, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // Enum fields are held as plain uint32_t, with g_CompareFunctionEnum attached to the record; the
  // accessors cast to and from the enum type. The default repeats the member initialiser, so
  // change both together.
  XS_FIELD(XStencilTest, uint32_t, CompareFunction, 1, XBase::EnumTypeInfo::Instance(),
           &g_CompareFunctionEnum, nullptr, kXFieldStandard, XFieldDefault(uint32_t{kCompareFunctionAlways}));
  XS_FIELD(XStencilTest, uint32_t, FailOp, 2, XBase::EnumTypeInfo::Instance(), &g_StencilOpEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kStencilOpKeep}));
  XS_FIELD(XStencilTest, uint32_t, DepthPassOp, 3, XBase::EnumTypeInfo::Instance(), &g_StencilOpEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kStencilOpKeep}));
  XS_FIELD(XStencilTest, uint32_t, DepthFailOp, 4, XBase::EnumTypeInfo::Instance(), &g_StencilOpEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kStencilOpKeep}));
  XS_FIELD(XStencilTest, uint8_t, RefValue, 5, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // 255 sets all eight bits, so by default the mask removes nothing from either value.
  XS_FIELD(XStencilTest, uint8_t, TestMask, 6, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint8_t{255}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFEnumDescriptor::Create(cls, &k_CompareFunction);
  XSFEnumDescriptor::Create(cls, &k_FailOp);
  XSFEnumDescriptor::Create(cls, &k_DepthPassOp);
  XSFEnumDescriptor::Create(cls, &k_DepthFailOp);
  XSFUint8Descriptor::Create(cls, &k_RefValue);
  XSFUint8Descriptor::Create(cls, &k_TestMask);
  return XContainerClass::Initialize(cls);
}
