/*
 * Stands between the engine's render calls and the graphical resource manager without drawing:
 * setters store their values, and most operations first append to a bounded call record.
 * Initialize hands the resource manager a cull/sort action that this object owns, and RenderFrame
 * advances that manager and copies its rendered scene range. The resource manager keeps the action
 * uncounted, so Shutdown and the destructor make it let go before the action can be freed. The
 * newest instance is also reachable through a file-wide pointer.
 */
#include "XSOGL/XOpenGLRenderManager.h"

#include "XBase/Zelmo.h"
#include "XS/XCamera.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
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
// Follows construction order only: when the newest instance dies this becomes null, even if an
// older one is still alive.
XOpenGLRenderManager* g_Last = nullptr;

// The records keep the newest calls and render steps only, so that a long headless run does
// not grow without bound: at kWindow entries the older half goes.
constexpr size_t kWindow = 1024;
template <typename T>
void Record(std::vector<T>& records, T value) {
  // On the 1025th value the oldest 512 go and the new one is added, leaving 513. Indexes and
  // iterators into the record do not survive this.
  if (records.size() >= kWindow) records.erase(records.begin(), records.begin() + kWindow / 2);
  records.push_back(value);
}
}  // namespace

XOpenGLRenderManager::XOpenGLRenderManager() { g_Last = this; }
XOpenGLRenderManager::~XOpenGLRenderManager() {
  // Has to run in the destructor body: m_CullSort drops its reference after the body, and the
  // resource manager would then hold a dangling pointer.
  ReleaseCullSort();
  if (g_Last == this) g_Last = nullptr;
}

// Shuts the resource manager down only if it holds this instance's action, so one using another
// action is left alone. m_CullSort itself stays set, and a later Initialize hands over the same
// action.
void XOpenGLRenderManager::ReleaseCullSort() {
  // The resource manager holds the cull/sort action without a reference: it lets go first.
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent())
    if (m_CullSort && grm->GetCullSortAction() == m_CullSort.Get()) grm->Shutdown();
}
XOpenGLRenderManager* XOpenGLRenderManager::GetLastInstance() { return g_Last; }

ZelResult XOpenGLRenderManager::Initialize() {
  Record(m_Calls, kInitialize);
  // The resource manager bins and sorts the scenes through the cull/sort action it is handed.
  if (!m_CullSort)
    if (ZelIUnknown* made = ZelCreateInstance(CLSID_XCullSortAction))
      m_CullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(made));
  // The leading :: is needed because the member function of the same name hides the global one.
  if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager()) grm->Initialize(m_CullSort.Get());
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::Shutdown() {
  Record(m_Calls, kShutdown);
  ReleaseCullSort();
  m_Camera.Reset();
  for (ZelPtr<XCamera>& camera : m_SceneCameras) camera.Reset();
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::ChangeDisplay(bool fullScreen) {
  Record(m_Calls, kChangeDisplay);
  m_FullScreen = fullScreen;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::RenderFrame(uint32_t stepMs, bool update) {
  Record(m_Calls, kRenderFrame);
  Record(m_RenderSteps, stepMs);
  // The frame's first pass: the per-frame update of the resource instances, then the scenes
  // of the rendered range (none are drawn here).
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) {
    // Milliseconds become seconds: a step of 16 gives 0.016. With update false the instances stand
    // still, but the scene range is still read.
    if (update) grm->Update(static_cast<float>(stepMs) / 1000.0f);
    // Read after Update, so changes that Update makes to the range are seen in the same frame.
    // Without a resource manager the previous range stays.
    m_FirstRendered = grm->GetFirstRenderedScene();
    m_LastRendered = grm->GetLastRenderedScene();
  }
  return ZEL_OK;
}
// Leaves a record only; unlike RenderFrame it neither updates the resource manager nor refreshes
// the scene range.
ZelResult XOpenGLRenderManager::RenderFrameAlternative(uint32_t stepMs) {
  Record(m_Calls, kRenderFrameAlternative);
  Record(m_RenderSteps, stepMs);
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetDisplaySettings(const XRender::DisplaySettings* settings) {
  // Refused before recording, so a null call leaves no trace in the call list.
  if (!settings) return ZEL_E_POINTER;
  Record(m_Calls, kSetDisplaySettings);
  m_Settings = *settings;
  return ZEL_OK;
}
ZelIUnknown* XOpenGLRenderManager::GetGraphicalResourceManager() {
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  return grm ? static_cast<IXTypedObject*>(grm) : nullptr;
}
ZelResult XOpenGLRenderManager::SetSceneCount(int32_t count) {
  Record(m_Calls, kSetSceneCount);
  m_SceneCount = count;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetSceneCamera(int32_t scene, XCamera* camera) {
  Record(m_Calls, kSetSceneCamera);
  // Kept for any scene number, while the per-scene slot needs 0 to 90: scene 91 changes this
  // camera only. Both are counted pointers, so a camera stays alive until it is replaced in both
  // places or Shutdown clears them.
  m_Camera = camera;
  if (scene >= 0 && scene < kMaxScenes) m_SceneCameras[scene] = camera;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetClearColorBuffer(bool on, float r, float g, float b, float a) {
  Record(m_Calls, kSetClearColorBuffer);
  m_ClearColor = on;
  m_ClearColorValue[0] = r;
  m_ClearColorValue[1] = g;
  m_ClearColorValue[2] = b;
  m_ClearColorValue[3] = a;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetClearDepthBuffer(bool on, float depth) {
  Record(m_Calls, kSetClearDepthBuffer);
  m_ClearDepth = on;
  m_ClearDepthValue = depth;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetDebugLineCenter(float x, float y) {
  Record(m_Calls, kSetDebugLineCenter);
  m_DebugLineCenter[0] = x;
  m_DebugLineCenter[1] = y;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetSwapBuffers(bool on) {
  Record(m_Calls, kSetSwapBuffers);
  m_SwapBuffers = on;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetOverlayEnable(bool on) {
  Record(m_Calls, kSetOverlayEnable);
  m_Overlay = on;
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetOption(uint32_t i, uint8_t on) {
  Record(m_Calls, kSetOption);
  // Unchecked index: the seven public setters pass the constants 0 to 6, matching the array's
  // size. A new option needs a larger array and a new bound in GetOption.
  m_Options[i] = on;
  return ZEL_OK;
}
