// The desktop form of a bitmap landscape: one triangle strip and one shader per 128 x 128
// tile, row-major from the top-left tile. The running game's image node.
#pragma once
#include "Landscape/XBitmapLandscape.h"
#include "XCtr/XMFDescriptor.h"

class XPCBitmapLandscape : public XBitmapLandscape {
  ZEL_DECLARE_CLASS(XPCBitmapLandscape, XContainerClass)

 public:
  XMField<XContainer*> m_GeometryChunks;  // XTriangleStripSet references, one per tile
  XMField<XContainer*> m_ImageChunks;     // XShader references, one per tile

  static ZelResult InitClass(ZelClass* cls);
};
