/*
 * Registers XCoord3sSet_1uScale below XCoord3sSet and describes the one byte it adds to the
 * inherited array.
 */
#include "XS/XCoord3sSet_1uScale.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord3sSet_1uScale, "XCoord3sSet_1uScale", CLSID_XCoord3sSet_1uScale, &g_XSUnit, 0);
XContainerClass XCoord3sSet_1uScale::s_Class(&s_XCoord3sSet_1uScale_Record, XCoord3sSet::StaticClass(),
                                             &ZelFactory<XCoord3sSet_1uScale>, kZelCategoryContainer,
                                             &XCoord3sSet_1uScale::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord3sSet_1uScale::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XCoord3sSet_1uScale, uint8_t, FractionalBits, 0, XBase::Uint8TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The default of 0 matches m_FractionalBits and divides by 2^0 = 1, so integers stand for
  // themselves; with 8, a stored 384 means 384 / 256 = 1.5.
  XSFUint8Descriptor::Create(cls, &k_FractionalBits);
  return XContainerClass::Initialize(cls);
}
