// An off-screen render target: it keeps its screen, pixel format and size. It makes no GL
// surface of its own; a context attached to it draws wherever it was already drawing.
#pragma once
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XSOGL/IXRenderTarget.h"

class IXOglScreen;

class IXOglRenderSurface : public IXRenderSurface {};

class XOglRenderSurface : public ZelObject<IXOglRenderSurface, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglRenderSurface)
  ZEL_DECLARE_CLASS(XOglRenderSurface, ZelClass)

 public:
  XOglRenderSurface();
  ~XOglRenderSurface() override;

  IXScreen* GetScreen() override;
  ZelResult TargetReservedA() override { return ZEL_OK; }
  ZelResult GetSize(int32_t* width, int32_t* height) override;
  ZelResult TargetReservedB() override { return ZEL_E_NOTIMPL; }
  ZelResult ReadPixels(int32_t, int32_t, int32_t, int32_t, XImage*) override { return ZEL_E_NOTIMPL; }
  ZelResult Create(ZelIUnknown* screen, int32_t width, int32_t height, ZelIUnknown* pixelFormat) override;

 private:
  ZelPtr<IXOglScreen> m_Screen;
  ZelPtr<IXOglPixelFormat> m_PixelFormat;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
};
