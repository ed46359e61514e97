/*
 * Describes the multi-map landscape's two arrays, tile types and pixels, to the class system. The
 * values lie directly in the landscape node, so unlike the other handheld form it refers to no
 * separate tile nodes.
 */
#include "Landscape/XPSPMultimapLandscape.h"

#include "Landscape/XLandscapeIds.h"
#include "Landscape/XLandscapeUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

namespace {
// Type is an array here, while the field of the same name in XPSPBitmapImage is a single value
// with accessors.
XCTR_BEGIN_FIELD_RECORDS
const XFieldRecord k_Type = {"Type", XCTR_FIELD_OFFSET(XPSPMultimapLandscape, m_Type), 0,
                                  kXFieldStandard | kXFieldArray, XBase::Uint32TypeInfo::Instance(), nullptr,
                                  nullptr};
const XFieldRecord k_ImageData = {"ImageData", XCTR_FIELD_OFFSET(XPSPMultimapLandscape, m_ImageData), 1,
                                  kXFieldStandard | kXFieldArray, XBase::Uint16TypeInfo::Instance(), nullptr,
                                  nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(XPSPMultimapLandscape, "XPSPMultimapLandscape", CLSID_XPSPMultimapLandscape, &g_XLandscapeUnit, 0);
XContainerClass XPSPMultimapLandscape::s_Class(&s_XPSPMultimapLandscape_Record, XBitmapLandscape::StaticClass(), &ZelFactory<XPSPMultimapLandscape>,
                                kZelCategoryContainer, &XPSPMultimapLandscape::InitClass);

ZelResult XPSPMultimapLandscape::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor's element type has to agree with the record's type info and with the member: 32
  // bits for the types, 16 for the pixels.
  XMFUint32Descriptor::Create(cls, &k_Type);
  XMFUint16Descriptor::Create(cls, &k_ImageData);
  return XContainerClass::Initialize(cls);
}
