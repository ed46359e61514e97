// The handheld form of a bitmap landscape: one tile image per 128 x 128 tile, row-major
// from the top-left tile.
#pragma once
#include "Landscape/XBitmapLandscape.h"
#include "XCtr/XMFDescriptor.h"

class XPSPBitmapLandscape : public XBitmapLandscape {
  ZEL_DECLARE_CLASS(XPSPBitmapLandscape, XContainerClass)

 public:
  XMField<XContainer*> m_ImageChunks;

  static ZelResult InitClass(ZelClass* cls);
};
