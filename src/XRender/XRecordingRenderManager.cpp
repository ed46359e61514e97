/*
 * Wraps the OpenGL manager's operations so that each is noted and then passed on to the base class
 * with the same arguments. The note is made before the base call, so an operation that fails or
 * does nothing there still shows up in the records. Alongside the order of calls it keeps the last
 * values given, such as camera, clear colour and depth, which the getters in the header return.
 */
#include "XRender/XRecordingRenderManager.h"

#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(XRecordingRenderManager, "XRecordingRenderManager", CLSID_XRecordingRenderManager,
                 &g_XRenderUnit, 0);
ZelClass XRecordingRenderManager::s_Class(&s_XRecordingRenderManager_Record, nullptr,
                                          &ZelFactory<XRecordingRenderManager>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XRecordingRenderManager)
ZEL_INTERFACE_ENTRY(IXOpenGLRenderManager)
ZEL_INTERFACE_ENTRY_IID(IID_IXRenderManager, IXOpenGLRenderManager)
ZEL_END_INTERFACE_MAP()

namespace {
// Not an owner; an older instance being destroyed leaves a newer one registered.
XRecordingRenderManager* g_Last = nullptr;

// The records keep the newest calls and frame steps only, so that a long headless run does
// not grow without bound: at kWindow entries the older half goes.
constexpr size_t kWindow = 1024;
// Adding to a full record of 1024 entries first erases the oldest 512, leaving 513 after the push.
// Indexes into a record therefore shift, and references into it do not survive a later call.
template <typename T>
void Record(std::vector<T>& records, T value) {
  if (records.size() >= kWindow) records.erase(records.begin(), records.begin() + kWindow / 2);
  records.push_back(value);
}
}  // namespace

XRecordingRenderManager::XRecordingRenderManager() { g_Last = this; }
XRecordingRenderManager::~XRecordingRenderManager() {
  if (g_Last == this) g_Last = nullptr;
}
XRecordingRenderManager* XRecordingRenderManager::GetLastInstance() { return g_Last; }

ZelResult XRecordingRenderManager::Initialize() {
  Record(m_Calls, kInitialize);
  return XOpenGLRenderManager::Initialize();
}
ZelResult XRecordingRenderManager::Shutdown() {
  Record(m_Calls, kShutdown);
  return XOpenGLRenderManager::Shutdown();
}
ZelResult XRecordingRenderManager::ChangeDisplay(bool fullScreen) {
  Record(m_Calls, kChangeDisplay);
  return XOpenGLRenderManager::ChangeDisplay(fullScreen);
}
// Takes the resource manager's range as it is, before the base class limits it to the scene count.
// Without a current manager the earlier values stay.
void XRecordingRenderManager::NoteRange() {
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) {
    m_FirstRendered = grm->GetFirstRenderedScene();
    m_LastRendered = grm->GetLastRenderedScene();
  }
}
ZelResult XRecordingRenderManager::RenderFrame(uint32_t ms, bool update) {
  Record(m_Calls, kRenderFrame);
  // One step for each frame call of either kind, noted even if the base class then skips the
  // frame.
  Record(m_RenderSteps, ms);
  NoteRange();
  return XOpenGLRenderManager::RenderFrame(ms, update);
}
ZelResult XRecordingRenderManager::RenderFrameThenUpdate(uint32_t ms) {
  Record(m_Calls, kRenderFrameThenUpdate);
  Record(m_RenderSteps, ms);
  NoteRange();
  return XOpenGLRenderManager::RenderFrameThenUpdate(ms);
}
ZelResult XRecordingRenderManager::SetDisplaySettings(const XRender::DisplaySettings* settings) {
  // A null pointer is turned away before anything is recorded.
  if (!settings) return ZEL_E_POINTER;
  Record(m_Calls, kSetDisplaySettings);
  return XOpenGLRenderManager::SetDisplaySettings(settings);
}
ZelResult XRecordingRenderManager::SetSceneCount(int32_t count) {
  Record(m_Calls, kSetSceneCount);
  return XOpenGLRenderManager::SetSceneCount(count);
}
ZelResult XRecordingRenderManager::SetSceneCamera(int32_t scene, IXCamera* camera) {
  Record(m_Calls, kSetSceneCamera);
  // Replaced on each call whatever the scene, also by null.
  m_LastCamera = camera;
  return XOpenGLRenderManager::SetSceneCamera(scene, camera);
}
ZelResult XRecordingRenderManager::SetOverlayEnable(bool on) {
  Record(m_Calls, kSetOverlayEnable);
  return XOpenGLRenderManager::SetOverlayEnable(on);
}
ZelResult XRecordingRenderManager::SetClearColorBuffer(bool on, const XColor4f* color) {
  Record(m_Calls, kSetClearColorBuffer);
  // A null color leaves the last colour in place, as it does in the base class.
  if (color) {
    m_ClearColor[0] = color->r;
    m_ClearColor[1] = color->g;
    m_ClearColor[2] = color->b;
    m_ClearColor[3] = color->a;
  }
  return XOpenGLRenderManager::SetClearColorBuffer(on, color);
}
ZelResult XRecordingRenderManager::SetClearDepthBuffer(bool on, float depth) {
  Record(m_Calls, kSetClearDepthBuffer);
  m_ClearDepth = depth;
  return XOpenGLRenderManager::SetClearDepthBuffer(on, depth);
}
ZelResult XRecordingRenderManager::SetDebugLineCenter(float x, float y) {
  Record(m_Calls, kSetDebugLineCenter);
  return XOpenGLRenderManager::SetDebugLineCenter(x, y);
}
ZelResult XRecordingRenderManager::SetSwapBuffers(bool on) {
  Record(m_Calls, kSetSwapBuffers);
  return XOpenGLRenderManager::SetSwapBuffers(on);
}
// i must be 0 to 6, an index into m_Options. The seven switches share one call code, so the call
// record shows that an option was set, and m_Options shows which one holds what.
void XRecordingRenderManager::Option(uint32_t i, bool on) {
  Record(m_Calls, kSetOption);
  m_Options[i] = on ? 1 : 0;
}
