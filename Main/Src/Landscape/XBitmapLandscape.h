// A scene node that carries a bitmap landscape: a shape with the landscape's size in pixels.
// The platform forms below add the tiles.
#pragma once
#include "XS/XShape.h"

class XBitmapLandscape : public XShape {
  ZEL_DECLARE_CLASS(XBitmapLandscape, XContainerClass)

 public:
  uint32_t GetWidth() const { return m_Width; }
  void SetWidth(uint32_t width) { m_Width = width; }
  uint32_t GetHeight() const { return m_Height; }
  void SetHeight(uint32_t height) { m_Height = height; }

  uint32_t m_Width = 0;   // pixels
  uint32_t m_Height = 0;  // pixels

  static ZelResult InitClass(ZelClass* cls);
};
