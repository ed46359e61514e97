#include "XSOGL/XOpenGLRenderManager.h"

#include "XRender/XCamera.h"
#include "XRender/XRenderIds.h"
#include "XSOGL/XSOglIds.h"
#include "XSOGL/XSOglUnit.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(XOpenGLRenderManager, "XOpenGLRenderManager", CLSID_XOpenGLRenderManager,
                 &g_XSOglUnit, 0);
ZelClass XOpenGLRenderManager::s_Class(&s_XOpenGLRenderManager_Record, nullptr,
                                       &ZelFactory<XOpenGLRenderManager>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOpenGLRenderManager)
ZEL_INTERFACE_ENTRY(IXOpenGLRenderManager)
ZEL_INTERFACE_ENTRY_IID(IID_IXRenderManager, IXOpenGLRenderManager)
ZEL_END_INTERFACE_MAP()

namespace {
XOpenGLRenderManager* g_Last = nullptr;
}

XOpenGLRenderManager::XOpenGLRenderManager() { g_Last = this; }
XOpenGLRenderManager::~XOpenGLRenderManager() {
  if (g_Last == this) g_Last = nullptr;
}
XOpenGLRenderManager* XOpenGLRenderManager::GetLastInstance() { return g_Last; }

ZelResult XOpenGLRenderManager::Initialize() {
  m_Calls.push_back(kInitialize);
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::Shutdown() {
  m_Calls.push_back(kShutdown);
  m_Camera.Reset();
  for (ZelPtr<XCamera>& camera : m_SceneCameras) camera.Reset();
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::ChangeDisplay(bool fullScreen) {
  m_Calls.push_back(kChangeDisplay);
  m_FullScreen = fullScreen;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::RenderFrame(uint32_t stepMs, bool) {
  m_Calls.push_back(kRenderFrame);
  m_RenderSteps.push_back(stepMs);
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::RenderFrameAlternative(uint32_t stepMs) {
  m_Calls.push_back(kRenderFrameAlternative);
  m_RenderSteps.push_back(stepMs);
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetDisplaySettings(const XRender::DisplaySettings* settings) {
  if (!settings) return ZEL_E_POINTER;
  m_Calls.push_back(kSetDisplaySettings);
  m_Settings = *settings;
  return ZEL_OK;
}
ZelIUnknown* XOpenGLRenderManager::GetGraphicalResourceManager() {
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  return grm ? static_cast<IXTypedObject*>(grm) : nullptr;
}
ZelResult XOpenGLRenderManager::SetSceneCount(int32_t count) {
  m_Calls.push_back(kSetSceneCount);
  m_SceneCount = count;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetSceneCamera(int32_t scene, XCamera* camera) {
  m_Calls.push_back(kSetSceneCamera);
  m_Camera = camera;
  if (scene >= 0 && scene < kMaxScenes) m_SceneCameras[scene] = camera;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetClearColorBuffer(bool on, float r, float g, float b, float a) {
  m_Calls.push_back(kSetClearColorBuffer);
  m_ClearColor = on;
  m_ClearColorValue[0] = r;
  m_ClearColorValue[1] = g;
  m_ClearColorValue[2] = b;
  m_ClearColorValue[3] = a;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetClearDepthBuffer(bool on, float depth) {
  m_Calls.push_back(kSetClearDepthBuffer);
  m_ClearDepth = on;
  m_ClearDepthValue = depth;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetDebugLineCenter(float x, float y) {
  m_Calls.push_back(kSetDebugLineCenter);
  m_DebugLineCenter[0] = x;
  m_DebugLineCenter[1] = y;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetSwapBuffers(bool on) {
  m_Calls.push_back(kSetSwapBuffers);
  m_SwapBuffers = on;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetOverlayEnable(bool on) {
  m_Calls.push_back(kSetOverlayEnable);
  m_Overlay = on;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetOption(uint32_t i, uint8_t on) {
  m_Calls.push_back(kSetOption);
  m_Options[i] = on;
  return ZEL_OK;
}
