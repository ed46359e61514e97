/*
 * Registers the display-list matrix entry as a class derived directly from XContainer and, in
 * InitClass, describes its plane mask and matrix for archives.
 */
#include "XS/XMatrixEntry.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMatrixEntry, "XMatrixEntry", CLSID_XMatrixEntry, &g_XSUnit, 0);
XContainerClass XMatrixEntry::s_Class(&s_XMatrixEntry_Record, XContainer::StaticClass(),
                                      &ZelFactory<XMatrixEntry>, kZelCategoryContainer,
                                      &XMatrixEntry::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMatrixEntry::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XMatrixEntry, uint16_t, FrustumIntersectionMask, 0, XBase::Uint16TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  // The matrix is field 1, so archives visit it after the mask. It is the full 4x4 type, unlike
  // the 4x3 one of XMatrix, and needs the matching XSFMatrix4fDescriptor below.
  XS_VALUE_FIELD(XMatrixEntry, Matrix, 1, XMath::XMatrix4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  static const XMatrix4 k_MatrixDefault = XMatrix4::Identity;
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint16Descriptor::Create(cls, &k_FrustumIntersectionMask);
  XSFMatrix4fDescriptor::Create(cls, &k_Matrix)->SetDefault(&k_MatrixDefault);
  return XContainerClass::Initialize(cls);
}
