// One display mode of a screen: its place in SDL's list of the display's modes and its size.
// It has no class record: only XOglScreen makes them, through CreateInstance.
#pragma once
#include "XBase/ZelObject.h"
#include "XSOGL/IXRenderTarget.h"

class IXOglDisplayMode : public IXDisplayMode {};

class XOglDisplayMode : public ZelObject<IXOglDisplayMode, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglDisplayMode)

 public:
  // A new mode with no reference yet: refresh 60, 32 bits, kind 2.
  static XOglDisplayMode* CreateInstance(int32_t index, uint16_t width, uint16_t height);

  ZelClass* GetClass() override { return nullptr; }
  ZelResult GetSize(int32_t* width, int32_t* height) override;
  uint32_t GetBitsPerPixel() override { return m_BitsPerPixel; }
  uint32_t GetRefreshRate() override { return m_RefreshRate; }
  uint32_t GetKind() override { return m_Kind; }
  int32_t GetIndex() const { return m_Index; }
  uint16_t GetWidth() const { return m_Width; }
  uint16_t GetHeight() const { return m_Height; }

 private:
  XOglDisplayMode(int32_t index, uint16_t width, uint16_t height)
      : m_Index(index), m_Width(width), m_Height(height) {}
  ~XOglDisplayMode() override = default;

  int32_t m_Index;  // in SDL's list of the display's modes
  uint16_t m_Width;
  uint16_t m_Height;
  uint16_t m_RefreshRate = 60;
  uint8_t m_BitsPerPixel = 32;
  uint8_t m_Kind = 2;
};
