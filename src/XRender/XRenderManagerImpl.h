// What both render managers keep and do alike: the scenes and their cameras, the render
// target registry, the debug lines of every scene bin, the flags of the frame and the display
// settings. The OpenGL manager adds the display objects' work (the frame, the display change,
// screenshots); the display-less manager answers those as not implemented.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/ZelObject.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XRender/IXRenderManager.h"
#include "XRender/XDebugLines.h"
#include "XRender/XDebugOverlay.h"
#include "XS/XBoundAction.h"
#include "XS/XCamera.h"
#include "XS/XCullSortAction.h"
#include "XS/XDrawAction.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XScene.h"
#include "XSOGL/IXRenderTarget.h"

class XGraphicalResourceManager;
class XOglCompileAction;
class XOglContext;
class XOglDrawAction;
class XOglScreen;
class XOglWindow;
class XGatherSceneAction;
class XScene;

// The two kinds of the template: the display-less manager and the OpenGL one.
struct GenericImpl {
  using Interface = IXRenderManager;
};
struct OpenGLImpl {
  using Interface = IXOpenGLRenderManager;
};

// One entry of the render target registry; every reference is counted.
struct RenderTargetEntry {
  ZelPtr<IXRenderTarget> target;
  ZelPtr<IXCullSortAction> cullSort;
  ZelPtr<IXDrawAction> drawAction;
  std::vector<ZelPtr<IXCamera>> sceneCameras;
};

namespace XRenderDetail {
// Makes the manager the process-wide one (the previous pointer is replaced, no reference).
void SetCurrentRenderManager(IXRenderManager* manager);
// Clears the process-wide pointer when it is this manager.
void ClearCurrentRenderManager(IXRenderManager* manager);
// The scene bins' resource manager, or null.
XGraphicalResourceManager* CurrentGrm();
// Refills the scene object from every scene bin (making the scene and the gather action when
// missing).
void RefreshSceneObject(ZelPtr<XScene>& scene, ZelPtr<XGatherSceneAction>& gather, int32_t sceneCount);
// The resource manager lets go of the cull/sort action it was handed (it holds it without a
// reference), so that the action can go.
void ReleaseFromGrm(IXCullSortAction* cullSort);
}  // namespace XRenderDetail

template <class Impl>
class XRenderManagerImpl : public ZelObject<typename Impl::Interface, ZEL::OnHeap> {
 public:
  static constexpr uint8_t kFlagOverlay = 0x01;
  static constexpr uint8_t kFlagClearColor = 0x02;
  static constexpr uint8_t kFlagClearDepth = 0x04;

  XRenderManagerImpl() { XRenderDetail::SetCurrentRenderManager(this); }
  ~XRenderManagerImpl() override {
    XRenderDetail::ReleaseFromGrm(m_CullSort.Get());
    XRenderDetail::ClearCurrentRenderManager(this);
  }

  ZelResult SetDisplaySettings(const XRender::DisplaySettings* settings) override {
    if (!settings) return ZEL_E_POINTER;
    m_Settings = *settings;
    return ZEL_OK;
  }
  const XRender::DisplaySettings* GetDisplaySettings() override { return &m_Settings; }
  ZelResult SetRenderEventHandler(IXRenderEventHandler* handler) override {
    m_EventHandler = handler;
    return ZEL_OK;
  }
  ZelIUnknown* GetGraphicalResourceManager() override;
  bool GetClearColorBuffer() override { return (m_RenderFlags & kFlagClearColor) != 0; }
  ZelResult SetSceneCount(int32_t count) override {
    if (count < 0) count = 0;
    m_SceneCount = count;
    m_SceneCameras.resize(static_cast<size_t>(count));
    return ZEL_OK;
  }
  int32_t GetSceneCount() override { return m_SceneCount; }
  ZelResult SetSceneCamera(int32_t scene, IXCamera* camera) override {
    if (scene < 0 || static_cast<size_t>(scene) >= m_SceneCameras.size()) return ZEL_E_INVALIDARG;
    m_SceneCameras[static_cast<size_t>(scene)] = camera;
    return ZEL_OK;
  }
  IXCamera* GetSceneCamera(int32_t scene) override {
    return scene >= 0 && static_cast<size_t>(scene) < m_SceneCameras.size()
               ? m_SceneCameras[static_cast<size_t>(scene)].Get()
               : nullptr;
  }
  ZelResult SetDebugLineCenter(float x, float y) override {
    m_DebugLineCenter[0] = x;
    m_DebugLineCenter[1] = y;
    return ZEL_OK;
  }
  ZelResult InvalidateScene(int32_t) override {
    XRenderDetail::RefreshSceneObject(m_Scene, m_Gather, m_SceneCount);
    return ZEL_OK;
  }

  // ---- Render targets ----
  ZelResult SetRenderTargetCount(int32_t count) override {
    if (count < 0) count = 0;
    m_RenderTargets.resize(static_cast<size_t>(count));
    m_RenderTargetCount = count;
    return ZEL_OK;
  }
  int32_t GetRenderTargetCount() override { return static_cast<int32_t>(m_RenderTargets.size()); }
  ZelResult SetRenderTargetSceneCamera(int32_t target, int32_t scene, IXCamera* camera) override {
    RenderTargetEntry* e = Entry(target);
    if (!e) return ZEL_E_INVALIDARG;
    e->sceneCameras.resize(m_SceneCameras.size());
    if (scene < 0 || static_cast<size_t>(scene) >= e->sceneCameras.size()) return ZEL_E_INVALIDARG;
    e->sceneCameras[static_cast<size_t>(scene)] = camera;
    return ZEL_OK;
  }
  IXCamera* GetRenderTargetSceneCamera(int32_t target, int32_t scene) override {
    RenderTargetEntry* e = Entry(target);
    if (!e || scene < 0 || static_cast<size_t>(scene) >= e->sceneCameras.size()) return nullptr;
    return e->sceneCameras[static_cast<size_t>(scene)].Get();
  }
  ZelResult SetRenderTarget(int32_t target, IXRenderTarget* renderTarget) override {
    RenderTargetEntry* e = Entry(target);
    if (!e) return ZEL_E_INVALIDARG;
    e->target = renderTarget;
    return ZEL_OK;
  }
  IXRenderTarget* GetRenderTarget(int32_t target) override {
    RenderTargetEntry* e = Entry(target);
    return e ? e->target.Get() : nullptr;
  }
  ZelResult SetRenderTargetDrawAction(int32_t target, IXDrawAction* action) override {
    RenderTargetEntry* e = Entry(target);
    if (!e) return ZEL_E_INVALIDARG;
    e->drawAction = action;
    return ZEL_OK;
  }
  IXDrawAction* GetRenderTargetDrawAction(int32_t target) override {
    if (target == 0) return OwnDrawAction();
    RenderTargetEntry* e = Entry(target);
    return e ? e->drawAction.Get() : nullptr;
  }
  ZelResult SetRenderTargetCullSortAction(int32_t target, IXCullSortAction* action) override {
    RenderTargetEntry* e = Entry(target);
    if (!e) return ZEL_E_INVALIDARG;
    e->cullSort = action;
    return ZEL_OK;
  }
  IXCullSortAction* GetRenderTargetCullSortAction(int32_t target) override {
    RenderTargetEntry* e = Entry(target);
    return e ? e->cullSort.Get() : nullptr;
  }

  // ---- Flags ----
  ZelResult SetOverlayEnable(bool on) override {
    m_RenderFlags = static_cast<uint8_t>(on ? (m_RenderFlags | kFlagOverlay) : (m_RenderFlags & ~kFlagOverlay));
    return ZEL_OK;
  }
  ZelResult GetOverlayEnable() override { return ZEL_E_NOTIMPL; }
  ZelResult SetSkipRendering(bool on) override {
    m_SkipRendering = on;
    return ZEL_OK;
  }
  bool GetSkipRendering() override { return m_SkipRendering; }
  ZelResult SetSwapBuffers(bool on) override {
    m_SwapBuffers = on;
    return ZEL_OK;
  }
  bool GetSwapBuffers() override { return m_SwapBuffers; }
  bool GetWidescreen() override { return m_Widescreen; }
  void SetWaitForRetrace(bool) override {}
  ZelResult SetScenePrepCallback(uint32_t scene, XSceneFunc* func) override;
  ZelResult SetSceneCleanupCallback(uint32_t scene, XSceneFunc* func) override;

  // ---- Overlay ----
  XTextStream* CreateOverlayWithFont(const char* fontImage) override {
    m_Overlay = std::make_unique<XDebugOverlay>();
    m_Overlay->Create(fontImage);
    SetOverlayEnable(true);
    return m_Overlay->GetStream();
  }
  XDebugOverlay* GetOverlay() const { return m_Overlay.get(); }

  // ---- Debug lines ----
  void DrawDebugLine(uint8_t scene, const XVector3& from, const XVector3& to, uint8_t red, uint8_t green,
                     uint8_t blue, bool persistent) override {
    m_DebugLines.Add(scene, from, to, red, green, blue, persistent);
  }
  void DrawDebugSquare(uint8_t scene, const XVector3& centre, float width, float height, uint8_t red,
                       uint8_t green, uint8_t blue, bool persistent) override {
    m_DebugLines.AddSquare(scene, centre, width, height, red, green, blue, persistent);
  }
  void ClearDebugLines() override { m_DebugLines.Clear(); }

  // What tests and the OpenGL side read.
  uint8_t GetRenderFlags() const { return m_RenderFlags; }
  float GetTotalTime() const { return m_TotalTime; }
  const float* GetDebugLineCenterPair() const { return m_DebugLineCenter; }
  XDebugLines& GetDebugLines() { return m_DebugLines; }
  XCullSortAction* GetCullSortAction() const { return m_CullSort.Get(); }
  XBoundAction* GetBoundAction() const { return m_Bound.Get(); }
  XBoundAction* GetFreezingBoundAction() const { return m_FreezingBound.Get(); }
  XScene* GetSceneObject() const { return m_Scene.Get(); }

 protected:
  RenderTargetEntry* Entry(int32_t target) {
    return target >= 0 && static_cast<size_t>(target) < m_RenderTargets.size()
               ? &m_RenderTargets[static_cast<size_t>(target)]
               : nullptr;
  }
  // The manager's own draw action (none without a display).
  virtual IXDrawAction* OwnDrawAction() { return nullptr; }
  // The actions every manager makes at Initialize: the bound actions, the scene object and the
  // cull/sort action, which every render target and the resource manager take.
  void CreateActions();

  int32_t m_RenderTargetCount = 0;
  std::vector<RenderTargetEntry> m_RenderTargets;
  std::unique_ptr<XDebugOverlay> m_Overlay;
  uint8_t m_RenderFlags = kFlagClearColor | kFlagClearDepth;
  float m_TotalTime = 0;
  ZelPtr<XBoundAction> m_Bound;
  ZelPtr<XBoundAction> m_FreezingBound;
  ZelPtr<XCullSortAction> m_CullSort;
  std::vector<ZelPtr<IXCamera>> m_SceneCameras;
  int32_t m_SceneCount = 0;
  ZelPtr<XGatherSceneAction> m_Gather;
  ZelPtr<XScene> m_Scene;
  XRender::DisplaySettings m_Settings = {1024, 768, 0, 0, 24, 32, 0, 0, 0, 1};
  bool m_SkipRendering = false;
  bool m_SwapBuffers = true;
  bool m_Widescreen = false;
  float m_DebugLineCenter[2] = {0, 0};
  ZelPtr<IXRenderEventHandler> m_EventHandler;
  XDebugLines m_DebugLines;
};

extern template class XRenderManagerImpl<GenericImpl>;
extern template class XRenderManagerImpl<OpenGLImpl>;
