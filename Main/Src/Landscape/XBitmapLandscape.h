// A scene node that carries a bitmap landscape: its size in pixels. The platform forms below
// add the tiles. The scene-graph shape class is not in the engine yet, so the node derives
// from the container base directly; its own fields and their order are unaffected.
#pragma once
#include "XCtr/XContainer.h"

class XBitmapLandscape : public XContainer {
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
