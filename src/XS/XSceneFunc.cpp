/*
 * Registers the callback container with the XS unit as a direct child of XContainer and publishes
 * its function pointer and flags as fields 0 and 1.
 */
#include "XS/XSceneFunc.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSceneFunc, "XSceneFunc", CLSID_XSceneFunc, &g_XSUnit, 0);
XContainerClass XSceneFunc::s_Class(&s_XSceneFunc_Record, XContainer::StaticClass(), &ZelFactory<XSceneFunc>,
                                    kZelCategoryContainer, &XSceneFunc::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSceneFunc::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XSceneFunc, void*, Function, 0, XBase::PointerTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XSceneFunc, uint32_t, Flags, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The field is a plain void*, so neither the record nor the descriptor tells the signature of
  // the function.
  XSFPointerDescriptor::Create(cls, &k_Function);
  XSFUint32Descriptor::Create(cls, &k_Flags);
  return XContainerClass::Initialize(cls);
}
