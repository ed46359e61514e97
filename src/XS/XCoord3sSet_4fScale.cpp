/*
 * Registers XCoord3sSet_4fScale below XCoord3sSet and describes the four-float scale it adds.
 */
#include "XS/XCoord3sSet_4fScale.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoord3sSet_4fScale, "XCoord3sSet_4fScale", CLSID_XCoord3sSet_4fScale, &g_XSUnit, 0);
XContainerClass XCoord3sSet_4fScale::s_Class(&s_XCoord3sSet_4fScale_Record, XCoord3sSet::StaticClass(),
                                             &ZelFactory<XCoord3sSet_4fScale>, kZelCategoryContainer,
                                             &XCoord3sSet_4fScale::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XCoord3sSet_4fScale::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XCoord3sSet_4fScale, Scale, 0, XMath::XCoord4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Static, as its address goes to SetDefault. A scale of 0 turns each coordinate into 0, so a
  // real one has to be set or loaded; with 4.0, a stored 16384 means 16384 x 4 / 32768 = 2.0.
  static const XCoord4f k_ScaleDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCoord4fDescriptor::Create(cls, &k_Scale)->SetDefault(&k_ScaleDefault);
  return XContainerClass::Initialize(cls);
}
