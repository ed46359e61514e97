/*
 * Registers the generator that carries a 4x4 matrix and describes that matrix as its one field,
 * with identity as the default.
 */
#include "XS/XTextureMatrix.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTextureMatrix, "XTextureMatrix", CLSID_XTextureMatrix, &g_XSUnit, 0);
XContainerClass XTextureMatrix::s_Class(&s_XTextureMatrix_Record, XTextureGen::StaticClass(),
                                        &ZelFactory<XTextureMatrix>, kZelCategoryContainer,
                                        &XTextureMatrix::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTextureMatrix::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XTextureMatrix, Matrix, 0, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  // Static, because the descriptor is given its address and the value has to outlive this call. It
  // equals the member initialiser, so a new object holds the default.
  static const XMatrix4 k_MatrixDefault = XMatrix4::Identity;
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFMatrix4fDescriptor::Create(cls, &k_Matrix)->SetDefault(&k_MatrixDefault);
  return XContainerClass::Initialize(cls);
}
