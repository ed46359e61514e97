/*
 * Registers the class as a container derived from XWeightSet and describes the one array it adds,
 * 8-bit indices flagged for bulk handling. InitClass declares the record, creates its descriptor
 * and then runs the shared container initialisation.
 */
#include "XS/XPaletteWeightSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPaletteWeightSet, "XPaletteWeightSet", CLSID_XPaletteWeightSet, &g_XSUnit, 0);
XContainerClass XPaletteWeightSet::s_Class(&s_XPaletteWeightSet_Record, XWeightSet::StaticClass(),
                                           &ZelFactory<XPaletteWeightSet>, kZelCategoryContainer,
                                           &XPaletteWeightSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPaletteWeightSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XPaletteWeightSet, Indices, 0, XBase::Uint8TypeInfo::Instance(), nullptr,
                 kXFieldStandard | kXFieldBulk);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // With uint8_t elements an index runs from 0 to 255, so a palette entry beyond 255 cannot be
  // named.
  XMFUint8Descriptor::Create(cls, &k_Indices);
  return XContainerClass::Initialize(cls);
}
