/*
 * Describes the desktop landscape's two per-tile arrays, strips and shaders, to the class system.
 * Width and height are not repeated, as XBitmapLandscape describes them in its own InitClass.
 */
#include "Landscape/XPCBitmapLandscape.h"

#include "Landscape/XLandscapeIds.h"
#include "Landscape/XLandscapeUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

namespace {
// The classes of the chunks, for archives and tools.
const XSubTypeRecord k_GeometryChunksRef = {"XTriangleStripSet", nullptr, nullptr};
// The members are plain XContainer pointers, so the element class is named only here, as text that
// the compiler does not check.
const XSubTypeRecord k_ImageChunksRef = {"XShader", nullptr, nullptr};
XCTR_BEGIN_FIELD_RECORDS
const XFieldRecord k_GeometryChunks = {"GeometryChunks", XCTR_FIELD_OFFSET(XPCBitmapLandscape, m_GeometryChunks), 0,
                                  kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(), &k_GeometryChunksRef,
                                  nullptr};
// Numbering starts at 0 within each class: this is field 1 here, although the base class has a
// field 1 of its own. Both arrays share one tile index, row * tiles per row + column: in a land
// 1024 pixels (8 tiles) wide, column 2 of row 1 is element 10.
const XFieldRecord k_ImageChunks = {"ImageChunks", XCTR_FIELD_OFFSET(XPCBitmapLandscape, m_ImageChunks), 1,
                                  kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(), &k_ImageChunksRef,
                                  nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(XPCBitmapLandscape, "XPCBitmapLandscape", CLSID_XPCBitmapLandscape, &g_XLandscapeUnit, 0);
XContainerClass XPCBitmapLandscape::s_Class(&s_XPCBitmapLandscape_Record, XBitmapLandscape::StaticClass(), &ZelFactory<XPCBitmapLandscape>,
                                kZelCategoryContainer, &XPCBitmapLandscape::InitClass);

ZelResult XPCBitmapLandscape::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFCtrDescriptor::Create(cls, &k_GeometryChunks);
  XMFCtrDescriptor::Create(cls, &k_ImageChunks);
  return XContainerClass::Initialize(cls);
}
