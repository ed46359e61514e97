/*
 * Describes the handheld landscape's array of tile images to the class system, on top of the size
 * fields that XBitmapLandscape describes.
 */
#include "Landscape/XPSPBitmapLandscape.h"

#include "Landscape/XLandscapeIds.h"
#include "Landscape/XLandscapeUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

namespace {
// The sub-type entry is null here, whereas the desktop form names the class of its chunks; the
// record therefore does not say which class the elements have.
XCTR_BEGIN_FIELD_RECORDS
const XFieldRecord k_ImageChunks = {"ImageChunks", XCTR_FIELD_OFFSET(XPSPBitmapLandscape, m_ImageChunks), 0,
                                  kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(), nullptr,
                                  nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(XPSPBitmapLandscape, "XPSPBitmapLandscape", CLSID_XPSPBitmapLandscape, &g_XLandscapeUnit, 0);
XContainerClass XPSPBitmapLandscape::s_Class(&s_XPSPBitmapLandscape_Record, XBitmapLandscape::StaticClass(), &ZelFactory<XPSPBitmapLandscape>,
                                kZelCategoryContainer, &XPSPBitmapLandscape::InitClass);

ZelResult XPSPBitmapLandscape::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_ImageChunks);
  return XContainerClass::Initialize(cls);
}
