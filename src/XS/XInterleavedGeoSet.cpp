/*
 * Registers XInterleavedGeoSet under XGeoSet and describes its fifteen fields to the class object.
 * InitClass works in two passes: it first defines a numbered record for each field, then creates
 * the descriptors from those records in the same order, and last runs the general container
 * initialization. A new field needs an entry in both passes.
 */
#include "XS/XInterleavedGeoSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XInterleavedGeoSet, "XInterleavedGeoSet", CLSID_XInterleavedGeoSet, &g_XSUnit, 0);
XContainerClass XInterleavedGeoSet::s_Class(&s_XInterleavedGeoSet_Record, XGeoSet::StaticClass(),
                                            &ZelFactory<XInterleavedGeoSet>, kZelCategoryContainer,
                                            &XInterleavedGeoSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XInterleavedGeoSet::InitClass(ZelClass* zcls) {
  // The numbers 0 to 14 in the records match the order of the Create calls below; keep the two in
  // step when adding or moving a field.
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XInterleavedGeoSet, uint32_t, CoordFormat, 0, XBase::EnumTypeInfo::Instance(), &g_CoordFormatEnum,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, NormalFormat, 1, XBase::EnumTypeInfo::Instance(),
           &g_NormalFormatEnum, nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, ColorFormat, 2, XBase::EnumTypeInfo::Instance(), &g_ColorFormatEnum,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, TexCoordFormat, 3, XBase::EnumTypeInfo::Instance(),
           &g_TexCoordFormatEnum, nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, WeightFormat, 4, XBase::EnumTypeInfo::Instance(),
           &g_WeightFormatEnum, nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, Type, 5, XBase::EnumTypeInfo::Instance(), &g_InterleavedGeomEnum,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint32_t, NumVertices, 6, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_ARRAY_FIELD(XInterleavedGeoSet, VertexData, 7, XBase::Uint8TypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_FIELD(XInterleavedGeoSet, uint32_t, InternalVertexFormat, 8, XBase::Uint32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XS_VALUE_FIELD(XInterleavedGeoSet, CoordScale, 9, XMath::XCoord4fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  // Static, so that the address given to SetDefault stays valid after InitClass returns.
  static const XCoord4f k_CoordScaleDefault = {0.0f, 0.0f, 0.0f, 0.0f};
  // Stride and the four offsets are single bytes, so a vertex can't be larger than 255 bytes and
  // no part can start beyond byte 255.
  XS_FIELD(XInterleavedGeoSet, uint8_t, Stride, 10, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint8_t, TexCoordOffset, 11, XBase::Uint8TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint8_t, ColorOffset, 12, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint8_t, NormalOffset, 13, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XInterleavedGeoSet, uint8_t, CoordOffset, 14, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The format fields and Type are held as uint32_t and described as enums, each record naming the
  // enum table for its values.
  XSFEnumDescriptor::Create(cls, &k_CoordFormat);
  XSFEnumDescriptor::Create(cls, &k_NormalFormat);
  XSFEnumDescriptor::Create(cls, &k_ColorFormat);
  XSFEnumDescriptor::Create(cls, &k_TexCoordFormat);
  XSFEnumDescriptor::Create(cls, &k_WeightFormat);
  XSFEnumDescriptor::Create(cls, &k_Type);
  XSFUint32Descriptor::Create(cls, &k_NumVertices);
  // The only array among the fields. Its length has to agree with NumVertices and Stride: 100
  // vertices of 32 bytes need 3200 bytes. The setters of those two don't resize it.
  XMFUint8Descriptor::Create(cls, &k_VertexData);
  XSFUint32Descriptor::Create(cls, &k_InternalVertexFormat);
  // The default is attached separately because this record, unlike those of the scalar fields, has
  // no default argument.
  XSFCoord4fDescriptor::Create(cls, &k_CoordScale)->SetDefault(&k_CoordScaleDefault);
  XSFUint8Descriptor::Create(cls, &k_Stride);
  XSFUint8Descriptor::Create(cls, &k_TexCoordOffset);
  XSFUint8Descriptor::Create(cls, &k_ColorOffset);
  XSFUint8Descriptor::Create(cls, &k_NormalOffset);
  XSFUint8Descriptor::Create(cls, &k_CoordOffset);
  return XContainerClass::Initialize(cls);
}
