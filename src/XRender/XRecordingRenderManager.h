// The tests' render manager: the OpenGL manager (headless where no native context was given)
// that also records the newest operations called on it, in order, so that tests can follow
// the start-up and the ticks. An ordinary class of its own, made by its own class id.
#pragma once
#include <cstdint>
#include <vector>

#include "XRender/XOpenGLRenderManager.h"

class XRecordingRenderManager : public XOpenGLRenderManager {
  ZEL_DECLARE_OBJECT(XRecordingRenderManager)
  ZEL_DECLARE_CLASS(XRecordingRenderManager, ZelClass)

 public:
  enum Call : uint8_t {
    kInitialize,
    kShutdown,
    kChangeDisplay,
    kRenderFrame,
    kRenderFrameThenUpdate,
    kSetDisplaySettings,
    kSetSceneCount,
    kSetSceneCamera,
    kSetOverlayEnable,
    kSetOption,
    kSetClearColorBuffer,
    kSetClearDepthBuffer,
    kSetDebugLineCenter,
    kSetSwapBuffers,
  };

  XRecordingRenderManager();
  ~XRecordingRenderManager() override;

  ZelResult Initialize() override;
  ZelResult Shutdown() override;
  ZelResult ChangeDisplay(bool fullScreen) override;
  ZelResult RenderFrame(uint32_t ms, bool update) override;
  ZelResult RenderFrameThenUpdate(uint32_t ms) override;
  ZelResult SetDisplaySettings(const XRender::DisplaySettings* settings) override;
  ZelResult SetSceneCount(int32_t count) override;
  ZelResult SetSceneCamera(int32_t scene, IXCamera* camera) override;
  ZelResult SetOverlayEnable(bool on) override;
  ZelResult SetClearColorBuffer(bool on, const XColor4f* color) override;
  ZelResult SetClearDepthBuffer(bool on, float depth) override;
  ZelResult SetDebugLineCenter(float x, float y) override;
  ZelResult SetSwapBuffers(bool on) override;
  ZelResult SetDebugOptionA(bool on) override {
    Option(0, on);
    return XOpenGLRenderManager::SetDebugOptionA(on);
  }
  ZelResult SetDebugOptionB(bool on) override {
    Option(1, on);
    return XOpenGLRenderManager::SetDebugOptionB(on);
  }
  ZelResult SetDebugOptionC(bool on) override {
    Option(2, on);
    return XOpenGLRenderManager::SetDebugOptionC(on);
  }
  ZelResult SetDisplayFakeMips(bool on) override {
    Option(3, on);
    return XOpenGLRenderManager::SetDisplayFakeMips(on);
  }
  ZelResult SetDisplayShaders(bool on) override {
    Option(4, on);
    return XOpenGLRenderManager::SetDisplayShaders(on);
  }
  ZelResult SetDisplayDrawCalls(bool on) override {
    Option(5, on);
    return XOpenGLRenderManager::SetDisplayDrawCalls(on);
  }
  ZelResult SetDisplayBounds(bool on) override {
    Option(6, on);
    return XOpenGLRenderManager::SetDisplayBounds(on);
  }

  // The newest calls and frame steps, oldest first (a bounded window of the last several
  // hundred).
  const std::vector<Call>& GetCalls() const { return m_Calls; }
  const std::vector<uint32_t>& GetRenderSteps() const { return m_RenderSteps; }
  using XOpenGLRenderManager::GetSceneCamera;
  // The camera last given to any scene.
  IXCamera* GetSceneCamera() const { return m_LastCamera.Get(); }
  bool IsClearColorOn() const { return (m_RenderFlags & kFlagClearColor) != 0; }
  const float* GetClearColor() const { return m_ClearColor; }
  bool IsClearDepthOn() const { return (m_RenderFlags & kFlagClearDepth) != 0; }
  float GetClearDepth() const { return m_ClearDepth; }
  const float* GetDebugLineCenter() const { return GetDebugLineCenterPair(); }
  bool IsSwapBuffersOn() const { return m_SwapBuffers; }
  bool IsFullScreen() const { return m_Settings.fullScreen != 0; }
  bool IsOverlayEnabled() const { return (m_RenderFlags & kFlagOverlay) != 0; }
  uint8_t GetOption(uint32_t i) const { return i < 7 ? m_Options[i] : 0; }
  // The scenes the last frame took from the resource manager's rendered range.
  uint8_t GetFirstRenderedScene() const { return m_FirstRendered; }
  uint8_t GetLastRenderedScene() const { return m_LastRendered; }

  // The newest instance, or null.
  static XRecordingRenderManager* GetLastInstance();

 private:
  void Option(uint32_t i, bool on);
  void NoteRange();

  std::vector<Call> m_Calls;
  std::vector<uint32_t> m_RenderSteps;
  ZelPtr<IXCamera> m_LastCamera;
  float m_ClearColor[4] = {0, 0, 0, 1};
  float m_ClearDepth = 1.0f;
  uint8_t m_Options[7] = {0, 0, 0, 0, 0, 0, 0};
  uint8_t m_FirstRendered = 0;
  uint8_t m_LastRendered = 0;
};
