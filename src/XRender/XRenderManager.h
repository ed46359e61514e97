// The render manager without a display: it keeps everything both managers keep (scenes,
// cameras, render targets, debug lines, settings) and answers the display's operations as not
// implemented.
#pragma once
#include "XRender/XRenderManagerImpl.h"

class XRenderManager : public XRenderManagerImpl<GenericImpl> {
  ZEL_DECLARE_OBJECT(XRenderManager)
  ZEL_DECLARE_CLASS(XRenderManager, ZelClass)

 public:
  ZelResult Initialize() override { return ZEL_E_NOTIMPL; }
  ZelResult Shutdown() override { return ZEL_E_NOTIMPL; }
  ZelResult ChangeDisplay(bool) override { return ZEL_E_NOTIMPL; }
  ZelResult SaveScreenShot(const char*, IXStorage*) override { return ZEL_E_NOTIMPL; }
  ZelResult RenderFrame(uint32_t, bool) override { return ZEL_E_NOTIMPL; }
  ZelResult RenderFrameThenUpdate(uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult FlipBuffers() override { return ZEL_E_NOTIMPL; }
  // Without a context only the flags are kept.
  ZelResult SetClearColorBuffer(bool on, const XColor4f*) override;
  ZelResult SetClearDepthBuffer(bool on, float) override;
  void SetDepthOfField(bool) override {}
  ZelResult GetFrameBuffer() override { return ZEL_E_NOTIMPL; }
  ZelResult Reset() override { return ZEL_E_NOTIMPL; }
};
