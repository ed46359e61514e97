// A second desktop form of a bitmap landscape, laid out as the desktop form; kept so that
// data written for that target can be read.
#pragma once
#include "Landscape/XBitmapLandscape.h"
#include "XCtr/XMFDescriptor.h"

class XZirovBitmapLandscape : public XBitmapLandscape {
  ZEL_DECLARE_CLASS(XZirovBitmapLandscape, XContainerClass)

 public:
  XMField<XContainer*> m_GeometryChunks;  // XTriangleStripSet references, one per tile
  XMField<XContainer*> m_ImageChunks;     // XShader references, one per tile

  static ZelResult InitClass(ZelClass* cls);
};
