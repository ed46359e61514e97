/*
 * Registers XNormal3sSet_1uScale as a container class under XNormal3sSet and describes the one
 * field it adds, the number of fractional bits.
 */
#include "XS/XNormal3sSet_1uScale.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormal3sSet_1uScale, "XNormal3sSet_1uScale", CLSID_XNormal3sSet_1uScale, &g_XSUnit, 0);
XContainerClass XNormal3sSet_1uScale::s_Class(&s_XNormal3sSet_1uScale_Record, XNormal3sSet::StaticClass(),
                                              &ZelFactory<XNormal3sSet_1uScale>, kZelCategoryContainer,
                                              &XNormal3sSet_1uScale::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XNormal3sSet_1uScale::InitClass(ZelClass* zcls) {
  // Field numbers start again at 0 here, although the parent has a field 0 too. The default of 0
  // bits divides by 1; with 14 bits a stored 16384 means 1.0.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XNormal3sSet_1uScale, uint8_t, FractionalBits, 0, XBase::Uint8TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint8Descriptor::Create(cls, &k_FractionalBits);
  return XContainerClass::Initialize(cls);
}
