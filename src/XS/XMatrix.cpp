/*
 * Registers the matrix core as a class derived from XCore and, in InitClass, describes its two
 * fields for archives, the local matrix and the flags.
 */
#include "XS/XMatrix.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMatrix, "XMatrix", CLSID_XMatrix, &g_XSUnit, 0);
XContainerClass XMatrix::s_Class(&s_XMatrix_Record, XCore::StaticClass(), &ZelFactory<XMatrix>,
                                 kZelCategoryContainer, &XMatrix::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMatrix::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XMatrix, Matrix, 0, XMath::XMatrix43fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // A static copy of the identity, so that the pointer given to SetDefault stays valid after this
  // call; m_Matrix starts with the same value.
  static const XMatrix43 k_MatrixDefault = XMatrix43::Identity;
  XS_FIELD(XMatrix, uint32_t, Flags, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFMatrix43fDescriptor::Create(cls, &k_Matrix)->SetDefault(&k_MatrixDefault);
  XSFUint32Descriptor::Create(cls, &k_Flags);
  return XContainerClass::Initialize(cls);
}
