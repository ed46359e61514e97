/*
 * Describes the landscape node's width and height to the class system as named fields. InitClass
 * turns the two records into descriptors on the class object, which also ties together the class
 * record, the parent XShape and the factory that makes instances.
 */
#include "Landscape/XBitmapLandscape.h"

#include "Landscape/XLandscapeIds.h"
#include "Landscape/XLandscapeUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/XSFDescriptor.h"

namespace {
// Each record holds the member's offset as well as its getter and setter, so a change to the
// member's type must be matched in all three and in the type info.
XCTR_BEGIN_FIELD_RECORDS
const XSFFieldRecord<uint32_t> k_Width = {
    {"Width", XCTR_FIELD_OFFSET(XBitmapLandscape, m_Width), 0, kXFieldStandard,
     XBase::Uint32TypeInfo::Instance(), nullptr, nullptr},
    XCTR_GETTER(XBitmapLandscape, GetWidth, uint32_t), XCTR_SETTER(XBitmapLandscape, SetWidth, uint32_t), 0};
const XSFFieldRecord<uint32_t> k_Height = {
    {"Height", XCTR_FIELD_OFFSET(XBitmapLandscape, m_Height), 1, kXFieldStandard,
     XBase::Uint32TypeInfo::Instance(), nullptr, nullptr},
    XCTR_GETTER(XBitmapLandscape, GetHeight, uint32_t), XCTR_SETTER(XBitmapLandscape, SetHeight, uint32_t), 0};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(XBitmapLandscape, "XBitmapLandscape", CLSID_XBitmapLandscape, &g_XLandscapeUnit, 0);
XContainerClass XBitmapLandscape::s_Class(&s_XBitmapLandscape_Record, XShape::StaticClass(),
                                          &ZelFactory<XBitmapLandscape>, kZelCategoryContainer,
                                          &XBitmapLandscape::InitClass);

ZelResult XBitmapLandscape::InitClass(ZelClass* zcls) {
  // The cast is unchecked: zcls has to be an XContainerClass, as s_Class is.
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_Width);
  XSFUint32Descriptor::Create(cls, &k_Height);
  return XContainerClass::Initialize(cls);
}
