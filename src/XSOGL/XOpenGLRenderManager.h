// The OpenGL render manager. Headless stand-in: it draws nothing; it keeps what it is given
// and records the newest operations called on it, in order, so tests can follow the start-up
// and the ticks.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XRender/IXRenderManager.h"

class XCamera;
class XCullSortAction;

// The options only the OpenGL manager has: three flag bits of its own and four display
// switches of the draw action.
class IXOpenGLRenderManager : public IXRenderManager {
 public:
  virtual ZelResult SetOptionFlag0(uint8_t on) = 0;
  virtual ZelResult SetOptionFlag1(uint8_t on) = 0;
  virtual ZelResult SetOptionFlag2(uint8_t on) = 0;
  virtual ZelResult SetShowFakeMipLevels(uint8_t on) = 0;
  virtual ZelResult SetShowShaders(uint8_t on) = 0;
  virtual ZelResult SetShowDrawCalls(uint8_t on) = 0;
  virtual ZelResult SetShowBounds(uint8_t on) = 0;
};

class XOpenGLRenderManager : public ZelObject<IXOpenGLRenderManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOpenGLRenderManager)
  ZEL_DECLARE_CLASS(XOpenGLRenderManager, ZelClass)

 public:
  enum Call : uint8_t {
    kInitialize,
    kShutdown,
    kChangeDisplay,
    kRenderFrame,
    kRenderFrameAlternative,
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
  static constexpr int32_t kMaxScenes = 91;

  XOpenGLRenderManager();
  ~XOpenGLRenderManager() override;

  ZelResult Initialize() override;
  ZelResult Shutdown() override;
  ZelResult ChangeDisplay(bool fullScreen) override;
  ZelResult RenderFrame(uint32_t stepMs, bool flag) override;
  ZelResult RenderFrameAlternative(uint32_t stepMs) override;
  ZelResult SetDisplaySettings(const XRender::DisplaySettings* settings) override;
  const XRender::DisplaySettings* GetDisplaySettings() override { return &m_Settings; }
  ZelIUnknown* GetGraphicalResourceManager() override;
  ZelResult SetSceneCount(int32_t count) override;
  ZelResult SetSceneCamera(int32_t scene, XCamera* camera) override;
  bool GetSkipRendering() override { return m_SkipRendering; }
  ZelResult SetOverlayEnable(bool on) override;
  ZelResult SetClearColorBuffer(bool on, float r, float g, float b, float a) override;
  ZelResult SetClearDepthBuffer(bool on, float depth) override;
  ZelResult SetDebugLineCenter(float x, float y) override;
  ZelResult SetSwapBuffers(bool on) override;

  ZelResult SetOptionFlag0(uint8_t on) override { return SetOption(0, on); }
  ZelResult SetOptionFlag1(uint8_t on) override { return SetOption(1, on); }
  ZelResult SetOptionFlag2(uint8_t on) override { return SetOption(2, on); }
  ZelResult SetShowFakeMipLevels(uint8_t on) override { return SetOption(3, on); }
  ZelResult SetShowShaders(uint8_t on) override { return SetOption(4, on); }
  ZelResult SetShowDrawCalls(uint8_t on) override { return SetOption(5, on); }
  ZelResult SetShowBounds(uint8_t on) override { return SetOption(6, on); }

  // What tests read: the newest calls and render steps, oldest first (a bounded window of the
  // last several hundred).
  const std::vector<Call>& GetCalls() const { return m_Calls; }
  const std::vector<uint32_t>& GetRenderSteps() const { return m_RenderSteps; }
  int32_t GetSceneCount() const { return m_SceneCount; }
  // The camera of the scene last given one (no argument), or of one scene.
  XCamera* GetSceneCamera() const { return m_Camera.Get(); }
  XCamera* GetSceneCamera(int32_t scene) const {
    return scene >= 0 && scene < kMaxScenes ? m_SceneCameras[scene].Get() : nullptr;
  }
  bool IsClearColorOn() const { return m_ClearColor; }
  const float* GetClearColor() const { return m_ClearColorValue; }
  bool IsClearDepthOn() const { return m_ClearDepth; }
  float GetClearDepth() const { return m_ClearDepthValue; }
  const float* GetDebugLineCenter() const { return m_DebugLineCenter; }
  bool IsSwapBuffersOn() const { return m_SwapBuffers; }
  bool IsFullScreen() const { return m_FullScreen; }
  bool IsOverlayEnabled() const { return m_Overlay; }
  uint8_t GetOption(uint32_t i) const { return i < 7 ? m_Options[i] : 0; }
  void SetSkipRendering(bool skip) { m_SkipRendering = skip; }
  // The scenes the last frame took from the resource manager's rendered range.
  uint8_t GetFirstRenderedScene() const { return m_FirstRendered; }
  uint8_t GetLastRenderedScene() const { return m_LastRendered; }
  XCullSortAction* GetCullSortAction() const { return m_CullSort.Get(); }

  // The newest instance, or null.
  static XOpenGLRenderManager* GetLastInstance();

 private:
  void ReleaseCullSort();

  ZelResult SetOption(uint32_t i, uint8_t on);

  std::vector<Call> m_Calls;
  std::vector<uint32_t> m_RenderSteps;
  XRender::DisplaySettings m_Settings = {1024, 768, 0, 0, 24, 32, 0, 0, 0, 1};
  int32_t m_SceneCount = 0;
  ZelPtr<XCamera> m_Camera;
  ZelPtr<XCamera> m_SceneCameras[kMaxScenes];
  bool m_ClearColor = true;
  float m_ClearColorValue[4] = {0, 0, 0, 1};
  bool m_ClearDepth = true;
  float m_ClearDepthValue = 1.0f;
  float m_DebugLineCenter[2] = {0, 0};
  bool m_SwapBuffers = true;
  uint8_t m_Options[7] = {0, 0, 0, 0, 0, 0, 0};
  bool m_FullScreen = false;
  bool m_Overlay = false;
  bool m_SkipRendering = false;
  ZelPtr<XCullSortAction> m_CullSort;
  uint8_t m_FirstRendered = 0;
  uint8_t m_LastRendered = 0;
};
