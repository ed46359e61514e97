/*
 * Registers XDirectionalPatch as a kind of XShape and describes its two byte arrays to the engine.
 * InitClass pairs one array record with one multi-value descriptor for each side, left before
 * right, so that generic code can visit both buffers without knowing the class.
 */
#include "VunksVUD/Data/XDirectionalPatch.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XDirectionalPatch, "XDirectionalPatch", CLSID_XDirectionalPatch, &g_VunksVUDUnit,
                 kDataClassVersion);
XContainerClass XDirectionalPatch::s_Class(&s_XDirectionalPatch_Record, XShape::StaticClass(),
                                           &ZelFactory<XDirectionalPatch>, kZelCategoryContainer,
                                           &XDirectionalPatch::InitClass);

// The descriptors in field order, after XShape's: archives visit the fields in this order.
ZelResult XDirectionalPatch::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_ARRAY_FIELD(XDirectionalPatch, VerticesLeft, 0, Uint8TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(XDirectionalPatch, VerticesRight, 1, Uint8TypeInfo::Instance(), nullptr);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint8Descriptor::Create(cls, &k_VerticesLeft);
  XMFUint8Descriptor::Create(cls, &k_VerticesRight);
  // The result of the base initialiser is passed on unchanged, so a failure there reaches whoever
  // ran InitClass.
  return XContainerClass::Initialize(cls);
}
