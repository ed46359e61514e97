// The second application base: the render manager, the default camera, the display mode,
// the time scale, the logic and render ticks the platform calls every frame, an optional
// run loop of its own with an FPS counter, and the quit and focus messages.
#pragma once
#include <cstdint>

#include "XBase/XNullStream.h"
#include "XBase/XTextStream.h"
#include "XRender/IXRenderManager.h"
#include "XS/XCamera.h"
#include "ZelHelp/ZelAppBase.h"

namespace ZelHelp {

// Display flag bits.
inline constexpr uint8_t kDisplayFullScreen = 0x01;
inline constexpr uint8_t kDisplayModeRequest = 0x02;  // message 513
inline constexpr uint8_t kDisplayOption = 0x04;       // handed to the render manager
inline constexpr uint8_t kDisplayChangeApplied = 0x08;
inline constexpr uint8_t kDisplayChangePending = 0x10;
inline constexpr uint8_t kDisplayVerticalSync = 0x40;
// Tick flag bits.
inline constexpr uint8_t kTickLogic = 0x02;
inline constexpr uint8_t kTickOwnsFpsWriter = 0x10;
inline constexpr uint8_t kTickAlternativeRender = 0x20;
// Longest frame time a tick hands on (ms): a long stall must not become one huge step.
inline constexpr uint32_t kMaxTickMs = 150;

class Zel3dAppBase : public ZelAppBase {
  ZEL_DECLARE_CLASS(Zel3dAppBase, ZelClass)

 public:
  Zel3dAppBase();
  ~Zel3dAppBase() override;

  int32_t HandleMessage(const Message* msg) override;
  float SetTimeScale(float scale) override;
  ZelResult Quit() override;
  void Run() override;
  // Creates the render manager with the display settings, and the default camera.
  int32_t Initialize(uint32_t splitMode) override;
  // Shuts the render manager down and lets it go.
  int32_t Shutdown() override;
  virtual int32_t PostLogicTick() { return 0; }
  virtual void PreRun() {}
  virtual void Tick(uint32_t ms);
  virtual void UpdateTasks(uint32_t) {}
  virtual int32_t OnFocusLost() { return 1; }
  virtual int32_t OnFocusGained() { return 1; }
  virtual void SetOverlayEnable(bool) {}

  // Called by the platform every frame with the measured frame time (ms).
  void LogicTick(uint32_t ms);
  void RenderTick(uint32_t ms);
  // Called by the platform when the window changes; applied by the next logic tick.
  void ChangeDisplayTo(uint32_t width, uint32_t height, bool fullScreen, bool verticalSync,
                       uint32_t refresh);

  // The task step of a frame: min(ms, 150) x time scale truncated, at least 1; 0 while the
  // tasks are paused.
  uint32_t ComputeStep(uint32_t ms);

  float GetTimeScale() const { return m_TimeScale; }
  uint8_t GetRunFlags() const { return m_RunFlags; }
  uint8_t GetDisplayFlags() const { return m_DisplayFlags; }
  uint8_t GetTickFlags() const { return m_TickFlags; }
  void SetTickFlags(uint8_t flags) { m_TickFlags = flags; }
  uint32_t GetWidth() const { return m_Width; }
  uint32_t GetHeight() const { return m_Height; }
  uint32_t GetRefresh() const { return m_Refresh; }
  bool IsFullScreen() const { return (m_DisplayFlags & kDisplayFullScreen) != 0; }
  bool IsVerticalSync() const { return (m_DisplayFlags & kDisplayVerticalSync) != 0; }
  uint8_t GetRefreshOption(uint32_t i) const { return i < 2 ? m_RefreshOptions[i] : 0; }
  uint8_t GetRenderOption(uint32_t i) const { return i < 7 ? m_RenderOptions[i] : 0; }
  void SetRenderOption(uint32_t i, uint8_t value) {
    if (i < 7) m_RenderOptions[i] = value;
  }
  IXRenderManager* GetRenderManager() const { return m_RenderManager.Get(); }
  // The class the render manager is made of (the OpenGL one unless a test sets another).
  static void SetRenderManagerClass(const _ZELGUID& clsid);
  static const _ZELGUID& GetRenderManagerClass();
  XCamera* GetCamera() const { return m_Camera.Get(); }
  XTextStream& GetFpsWriter() { return m_FpsWriter; }

 protected:
  // Whether the task manager holds the tasks (the step is then 0).
  virtual bool AreTasksPaused() { return false; }

  float m_TimeScale = 1.0f;
  uint8_t m_RunFlags = 0x01;
  uint8_t m_RenderOptions[7] = {0, 0, 0, 0, 0, 0, 0};
  uint32_t m_Width = 1024;
  uint32_t m_Height = 768;
  uint32_t m_Refresh = 0;
  uint8_t m_DisplayFlags = kDisplayFullScreen | kDisplayVerticalSync;
  uint8_t m_DepthBitsA = 24;
  uint8_t m_DepthBitsB = 32;
  uint8_t m_RefreshOptions[2] = {60, 60};
  ZelPtr<XCamera> m_Camera;
  ZelPtr<IXRenderManager> m_RenderManager;
  ZelPtr<XNullStream> m_NullStream;
  XTextStream m_FpsWriter;
  uint8_t m_TickFlags = kTickLogic | kTickOwnsFpsWriter;
};

}  // namespace ZelHelp
