/*
 * Registers the multi-index set, which derives from XIndexArray and so can take the place of a geo
 * set's single index array. It holds references to four other index arrays, and InitClass
 * describes them as four reference fields. The setters only replace a reference;
 * XMultiIndexSetAction fills the index arrays before it hands them over.
 */
#include "XS/XMultiIndexSet.h"

#include "XS/XIndexArray.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XMultiIndexSet, "XMultiIndexSet", CLSID_XMultiIndexSet, &g_XSUnit, 0);
XContainerClass XMultiIndexSet::s_Class(&s_XMultiIndexSet_Record, XIndexArray::StaticClass(),
                                        &ZelFactory<XMultiIndexSet>, kZelCategoryContainer,
                                        &XMultiIndexSet::InitClass);

// The four references start out null, and one stays null when the converted geometry has no such
// vertex array.
XMultiIndexSet::XMultiIndexSet() = default;
// The references and arrays go with their members.
XMultiIndexSet::~XMultiIndexSet() = default;

// Null is accepted and leaves the set without position indices.
void XMultiIndexSet::SetPositionIndices(XIndexArray* value) { m_PositionIndices = value; }

void XMultiIndexSet::SetNormalIndices(XIndexArray* value) { m_NormalIndices = value; }

void XMultiIndexSet::SetColorIndices(XIndexArray* value) { m_ColorIndices = value; }

void XMultiIndexSet::SetTexCoordIndices(XIndexArray* value) { m_TexCoordIndices = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XMultiIndexSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XMultiIndexSet, XIndexArray, PositionIndices, 0, nullptr, kXFieldStandard);
  XS_REF_FIELD(XMultiIndexSet, XIndexArray, NormalIndices, 1, nullptr, kXFieldStandard);
  XS_REF_FIELD(XMultiIndexSet, XIndexArray, ColorIndices, 2, nullptr, kXFieldStandard);
  XS_REF_FIELD(XMultiIndexSet, XIndexArray, TexCoordIndices, 3, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each single reference gets a Ctr descriptor, in the order of records 0 to 3.
  XSFCtrDescriptor::Create(cls, &k_PositionIndices);
  XSFCtrDescriptor::Create(cls, &k_NormalIndices);
  XSFCtrDescriptor::Create(cls, &k_ColorIndices);
  XSFCtrDescriptor::Create(cls, &k_TexCoordIndices);
  return XContainerClass::Initialize(cls);
}
