/*
 * Registers the scissor attribute with the XS unit and describes its switch and the four rectangle
 * values as fields 0 to 4. InitClass sets up the records first and then creates one descriptor
 * from each, so a new field needs both, at the same place in the order.
 */
#include "XS/XScissorMode.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XScissorMode, "XScissorMode", CLSID_XScissorMode, &g_XSUnit, 0);
// As an attribute the class is made by XAttributeFactory and filed under the attribute category.
XContainerClass XScissorMode::s_Class(&s_XScissorMode_Record, XAttribute::StaticClass(),
                                      &XAttributeFactory<XScissorMode>, kZelCategoryAttribute,
                                      &XScissorMode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XScissorMode::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XScissorMode, bool, Enable, 0, XBase::BooleanTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XScissorMode, uint32_t, Left, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XScissorMode, uint32_t, Bottom, 2, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XScissorMode, uint32_t, Width, 3, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XScissorMode, uint32_t, Height, 4, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The defaults in the records, all 0, agree with the member initialisers in the header; a change
  // on one side needs the same change on the other.
  XSFBoolDescriptor::Create(cls, &k_Enable);
  XSFUint32Descriptor::Create(cls, &k_Left);
  XSFUint32Descriptor::Create(cls, &k_Bottom);
  XSFUint32Descriptor::Create(cls, &k_Width);
  XSFUint32Descriptor::Create(cls, &k_Height);
  return XContainerClass::Initialize(cls);
}
