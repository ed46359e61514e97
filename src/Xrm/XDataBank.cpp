#include "Xrm/XDataBank.h"

#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XDataBank, "XDataBank", CLSID_XDataBank, &g_XrmUnit, 0);
XContainerClass XDataBank::s_Class(&s_XDataBank_Record, XContainer::StaticClass(), &ZelFactory<XDataBank>,
                                   kZelCategoryContainer, &XDataBank::InitClass);

#define XRM_BANK_ARRAY(Name, Ref, number)                                                                 \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, nullptr, nullptr};                                 \
  static const XFieldRecord k_##Name = {#Name, XCTR_FIELD_OFFSET(XDataBank, m_##Name), number,           \
                                        kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(), \
                                        &k_##Name##_Ref, nullptr};

// Section first (field 0), then the eight arrays (fields 1-8): archives follow this order.
ZelResult XDataBank::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<uint8_t> k_Section = {
      {"Section", XCTR_FIELD_OFFSET(XDataBank, m_Section), 0, kXFieldStandard, Uint8TypeInfo::Instance(), nullptr,
       nullptr},
      XCTR_GETTER(XDataBank, GetSection, uint8_t), XCTR_SETTER(XDataBank, SetSection, uint8_t), 0};
  XRM_BANK_ARRAY(IntResources, XIntResourceDetails, 1)
  XRM_BANK_ARRAY(UintResources, XUintResourceDetails, 2)
  XRM_BANK_ARRAY(StringResources, XStringResourceDetails, 3)
  XRM_BANK_ARRAY(FloatResources, XFloatResourceDetails, 4)
  XRM_BANK_ARRAY(VectorResources, XVectorResourceDetails, 5)
  XRM_BANK_ARRAY(ContainerResources, XContainerResourceDetails, 6)
  XRM_BANK_ARRAY(StringTableResources, XContainerResourceDetails, 7)
  XRM_BANK_ARRAY(ColorResources, XColorResourceDetails, 8)
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint8Descriptor::Create(cls, &k_Section);
  XMFCtrDescriptor::Create(cls, &k_IntResources);
  XMFCtrDescriptor::Create(cls, &k_UintResources);
  XMFCtrDescriptor::Create(cls, &k_StringResources);
  XMFCtrDescriptor::Create(cls, &k_FloatResources);
  XMFCtrDescriptor::Create(cls, &k_VectorResources);
  XMFCtrDescriptor::Create(cls, &k_ContainerResources);
  XMFCtrDescriptor::Create(cls, &k_StringTableResources);
  XMFCtrDescriptor::Create(cls, &k_ColorResources);
  return XContainerClass::Initialize(cls);
}

#undef XRM_BANK_ARRAY

bool XDataBank::AppendResource(XResourceDetails* details) {
  if (!details) return false;
  ZelClass* cls = details->GetClass();
  if (cls && cls->IsKindOf(XStringResourceDetails::StaticClass())) {
    const auto offset = static_cast<uint32_t>(reinterpret_cast<const char*>(&m_StringResources) -
                                              reinterpret_cast<const char*>(this));
    ZelAppendMFCtr(this, offset, details);
    return true;
  }
  return false;
}

XStringResourceDetails* XDataBank::GetStringResource(uint32_t i) const {
  if (i >= m_StringResources.GetCount()) return nullptr;
  XContainer* c = m_StringResources[i];
  ZelClass* cls = c ? c->GetClass() : nullptr;
  return cls && cls->IsKindOf(XStringResourceDetails::StaticClass()) ? static_cast<XStringResourceDetails*>(c)
                                                                      : nullptr;
}
