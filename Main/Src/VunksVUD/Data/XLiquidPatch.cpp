/*
 * Registers XLiquidPatch as a kind of XShape and describes its seven fields to the engine. Single
 * values use the XSF descriptors and arrays the XMF ones. The numbers 0 to 6 in the records and
 * the order of the Create calls have to agree.
 */
#include "VunksVUD/Data/XLiquidPatch.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XLiquidPatch, "XLiquidPatch", CLSID_XLiquidPatch, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass XLiquidPatch::s_Class(&s_XLiquidPatch_Record, XShape::StaticClass(), &ZelFactory<XLiquidPatch>,
                                      kZelCategoryContainer, &XLiquidPatch::InitClass);

// The descriptors in field order, after XShape's: archives visit the fields in this order.
ZelResult XLiquidPatch::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(XLiquidPatch, uint32_t, XSize, 0, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(XLiquidPatch, uint32_t, YSize, 1, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(XLiquidPatch, bool, Flipped, 2, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_ARRAY_FIELD(XLiquidPatch, VerticesA, 3, Uint8TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(XLiquidPatch, VerticesB, 4, Uint8TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(XLiquidPatch, Indices, 5, Uint16TypeInfo::Instance(), nullptr);
  // UseStencil comes last, after the arrays, although the class declares it next to Flipped; the
  // field order follows these numbers, not the member layout.
  DATA_FIELD(XLiquidPatch, bool, UseStencil, 6, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_XSize);
  XSFUint32Descriptor::Create(cls, &k_YSize);
  XSFBoolDescriptor::Create(cls, &k_Flipped);
  XMFUint8Descriptor::Create(cls, &k_VerticesA);
  XMFUint8Descriptor::Create(cls, &k_VerticesB);
  // Entries are 16 bits wide, so an index can name vertices 0 to 65535 and no more.
  XMFUint16Descriptor::Create(cls, &k_Indices);
  XSFBoolDescriptor::Create(cls, &k_UseStencil);
  return XContainerClass::Initialize(cls);
}
