// The renderer the program uses: owns the display objects (screen, window, context, draw and
// compile actions) and once per pass bounds, culls, sorts and draws the scene bins of the
// rendered range, then the debug lines, and flips. Without a native GL context (no display
// and no off-screen context) it makes no display objects and runs the frame headless: the
// resource update, bounding, culling and sorting still happen (the last three unless
// SetHeadlessCullSort turned them off), nothing is drawn.
#pragma once
#include <cstdint>

#include "XRender/XRenderManagerImpl.h"

class XOglCompileAction;
class XOglContext;
class XOglDrawAction;
class XOglScreen;
class XOglWindow;

class XOpenGLRenderManager : public XRenderManagerImpl<OpenGLImpl> {
  ZEL_DECLARE_OBJECT(XOpenGLRenderManager)
  ZEL_DECLARE_CLASS(XOpenGLRenderManager, ZelSingletonClass)

 public:
  static constexpr uint8_t kFlagDebugA = 0x01;
  static constexpr uint8_t kFlagDebugB = 0x02;
  static constexpr uint8_t kFlagDebugC = 0x04;
  static constexpr uint8_t kFlagDepthOfField = 0x10;

  XOpenGLRenderManager();
  ~XOpenGLRenderManager() override;

  ZelResult Initialize() override;
  ZelResult Shutdown() override;
  ZelResult ChangeDisplay(bool fullScreen) override;
  ZelResult SaveScreenShot(const char* name, IXStorage* storage) override;
  ZelResult RenderFrame(uint32_t ms, bool updateResources) override;
  ZelResult RenderFrameThenUpdate(uint32_t ms) override;
  ZelResult FlipBuffers() override { return ZEL_OK; }
  ZelResult SetClearColorBuffer(bool on, const XColor4f* color) override;
  ZelResult SetClearDepthBuffer(bool on, float depth) override;
  void SetDepthOfField(bool on) override { SetGlFlag(kFlagDepthOfField, on); }
  ZelResult GetFrameBuffer() override;
  ZelResult Reset() override;

  ZelResult SetDebugOptionA(bool on) override { return SetGlFlag(kFlagDebugA, on); }
  bool GetDebugOptionA() override { return (m_GlFlags & kFlagDebugA) != 0; }
  ZelResult SetDebugOptionB(bool on) override { return SetGlFlag(kFlagDebugB, on); }
  bool GetDebugOptionB() override { return (m_GlFlags & kFlagDebugB) != 0; }
  ZelResult SetDebugOptionC(bool on) override { return SetGlFlag(kFlagDebugC, on); }
  bool GetDebugOptionC() override { return (m_GlFlags & kFlagDebugC) != 0; }
  ZelResult SetDisplayFakeMips(bool on) override;
  bool GetDisplayFakeMips() override;
  ZelResult SetDisplayShaders(bool on) override;
  bool GetDisplayShaders() override;
  ZelResult SetDisplayDrawCalls(bool on) override;
  bool GetDisplayDrawCalls() override;
  ZelResult SetDisplayBounds(bool on) override;
  bool GetDisplayBounds() override;
  IXRenderContext* GetRenderContext() override;
  uint32_t GetDrawCallCount() override;

  // What tests read: the frame's timings in milliseconds, and the display objects (none
  // headless).
  uint32_t GetCullTime() const { return m_CullTime; }
  uint32_t GetDrawTime() const { return m_DrawTime; }
  uint32_t GetWaitTime() const { return m_WaitTime; }
  uint8_t GetGlFlags() const { return m_GlFlags; }
  XOglDrawAction* GetDrawAction() const { return m_DrawAction.Get(); }
  XOglWindow* GetWindow() const { return m_Window.Get(); }
  XOglScreen* GetScreen() const { return m_Screen.Get(); }
  XOglCompileAction* GetCompileAction() const { return m_Compile.Get(); }
  bool HasDisplay() const { return m_Context.Get() != nullptr; }

 protected:
  IXDrawAction* OwnDrawAction() override;

 private:
  ZelResult SetGlFlag(uint8_t bit, bool on);
  ZelResult Frame(uint32_t ms, bool update, bool thenUpdate);
  ZelResult CreateDisplay();
  ZelResult DestroyDisplay();
  void ApplyDefaultAttributes();
  void DrawDebugLines(uint8_t scene);

  ZelPtr<XOglScreen> m_Screen;
  ZelPtr<XOglWindow> m_Window;
  ZelPtr<XOglContext> m_Context;
  ZelPtr<XOglDrawAction> m_DrawAction;
  ZelPtr<XOglCompileAction> m_Compile;
  uint8_t m_GlFlags = 0;
  uint32_t m_CullTime = 0;
  uint32_t m_DrawTime = 0;
  uint32_t m_WaitTime = 0;
  bool m_ProfilePointsMade = false;
};
