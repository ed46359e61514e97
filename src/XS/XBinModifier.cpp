/*
 * Registers the class of a group with two signed 8-bit fields and describes those fields to the
 * container system. The class object names InitClass as its initialiser, which builds the field
 * records, creates one descriptor per field and then finishes the class.
 */
#include "XS/XBinModifier.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBinModifier, "XBinModifier", CLSID_XBinModifier, &g_XSUnit, 0);
XContainerClass XBinModifier::s_Class(&s_XBinModifier_Record, XGroup::StaticClass(),
                                      &ZelFactory<XBinModifier>, kZelCategoryContainer,
                                      &XBinModifier::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBinModifier::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XBinModifier, int8_t, OpaqueModifier, 0, XBase::Int8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XBinModifier, int8_t, TransparentModifier, 1, XBase::Int8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFInt8Descriptor::Create(cls, &k_OpaqueModifier);
  XSFInt8Descriptor::Create(cls, &k_TransparentModifier);
  // Comes last, once both descriptors have been created for the class.
  return XContainerClass::Initialize(cls);
}
