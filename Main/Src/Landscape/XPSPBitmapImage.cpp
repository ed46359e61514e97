/*
 * Describes a handheld tile to the class system: a single type value and an array of sixteen-bit
 * pixels. The class derives straight from XContainer, so a tile is no landscape itself and has no
 * width or height field.
 */
#include "Landscape/XPSPBitmapImage.h"

#include "Landscape/XLandscapeIds.h"
#include "Landscape/XLandscapeUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

namespace {
XCTR_BEGIN_FIELD_RECORDS
const XSFFieldRecord<uint32_t> k_Type = {
    {"Type", XCTR_FIELD_OFFSET(XPSPBitmapImage, m_Type), 0, kXFieldStandard, XBase::Uint32TypeInfo::Instance(),
     nullptr, nullptr},
    XCTR_GETTER(XPSPBitmapImage, GetType, uint32_t), XCTR_SETTER(XPSPBitmapImage, SetType, uint32_t), 0};
// An array field has no getter or setter, only its offset. The record gives no element count
// either, so the 16,384 pixels of a tile (128 * 128) are for whoever fills the array to keep to.
const XFieldRecord k_ImageData = {"ImageData", XCTR_FIELD_OFFSET(XPSPBitmapImage, m_ImageData), 1,
                                  kXFieldStandard | kXFieldArray, XBase::Uint16TypeInfo::Instance(), nullptr,
                                  nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(XPSPBitmapImage, "XPSPBitmapImage", CLSID_XPSPBitmapImage, &g_XLandscapeUnit, 0);
XContainerClass XPSPBitmapImage::s_Class(&s_XPSPBitmapImage_Record, XContainer::StaticClass(), &ZelFactory<XPSPBitmapImage>,
                                kZelCategoryContainer, &XPSPBitmapImage::InitClass);

ZelResult XPSPBitmapImage::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_Type);
  XMFUint16Descriptor::Create(cls, &k_ImageData);
  return XContainerClass::Initialize(cls);
}
