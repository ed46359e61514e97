/*
 * Registers a simple shader extended by two parallel arrays, one with the corner and one with the
 * size of each picture in the texture.
 */
#include "XS/XTexFont.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexFont, "XTexFont", CLSID_XTexFont, &g_XSUnit, 0);
XContainerClass XTexFont::s_Class(&s_XTexFont_Record, XSimpleShader::StaticClass(), &ZelFactory<XTexFont>,
                                  kZelCategoryContainer, &XTexFont::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexFont::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XTexFont, CharCoords, 0, XMath::XCoord2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XTexFont, CharSizes, 1, XMath::XVector2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCoord2fDescriptor::Create(cls, &k_CharCoords);
  // Entry i here belongs to entry i of CharCoords. They are separate fields, and nothing in this
  // registration ties their lengths together.
  XMFVector2fDescriptor::Create(cls, &k_CharSizes);
  return XContainerClass::Initialize(cls);
}
