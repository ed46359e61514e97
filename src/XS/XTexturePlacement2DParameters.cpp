/*
 * Registers a parameter chunk holding an offset, a repeat and a rotation, and describes the three
 * as fields. It only stores the values: no matrix is built here, and the setters do no more than
 * assign and mark the object changed.
 */
#include "XS/XTexturePlacement2DParameters.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexturePlacement2DParameters, "XTexturePlacement2DParameters",
                 CLSID_XTexturePlacement2DParameters, &g_XSUnit, 0);
XContainerClass XTexturePlacement2DParameters::s_Class(&s_XTexturePlacement2DParameters_Record,
                                                       XParameterChunk::StaticClass(),
                                                       &ZelFactory<XTexturePlacement2DParameters>,
                                                       kZelCategoryContainer,
                                                       &XTexturePlacement2DParameters::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexturePlacement2DParameters::InitClass(ZelClass* zcls) {
  // Names, indexes, types and defaults match the fields of XTexturePlacement2D, so a change to one
  // class usually concerns the other.
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XTexturePlacement2DParameters, Offset, 0, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_VALUE_FIELD(XTexturePlacement2DParameters, RepeatUV, 1, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_FIELD(XTexturePlacement2DParameters, float, RotateUV, 2, XBase::Float32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  // Scale 1 leaves u and v as they are. The value is static because the descriptor receives its
  // address, which must stay valid after this function returns.
  static const XVector2f k_RepeatUVDefault = {1.0f, 1.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector2fDescriptor::Create(cls, &k_Offset);
  XSFVector2fDescriptor::Create(cls, &k_RepeatUV)->SetDefault(&k_RepeatUVDefault);
  XSFFloat32Descriptor::Create(cls, &k_RotateUV);
  return XContainerClass::Initialize(cls);
}
