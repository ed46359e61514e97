// The handheld multi-map form of a bitmap landscape: the tile types and the tile pixels in
// two flat arrays.
#pragma once
#include "Landscape/XBitmapLandscape.h"
#include "XCtr/XMFDescriptor.h"

class XPSPMultimapLandscape : public XBitmapLandscape {
  ZEL_DECLARE_CLASS(XPSPMultimapLandscape, XContainerClass)

 public:
  XMField<uint32_t> m_Type;
  XMField<uint16_t> m_ImageData;

  static ZelResult InitClass(ZelClass* cls);
};
