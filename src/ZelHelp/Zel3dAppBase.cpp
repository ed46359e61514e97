/*
 * Drives frames for a 3D application: each one turns the measured milliseconds into a scaled step,
 * runs the logic, then renders. The platform may call the two ticks itself, or Run loops over them
 * until the run bit is cleared. Window changes and quit requests only set or clear flag bits,
 * which the next logic tick or the loop test acts on. Initialize makes the render manager and the
 * camera; ticks without a render manager still run the logic but draw nothing.
 */
#include "ZelHelp/Zel3dAppBase.h"

#include <algorithm>
#include <cstdio>

#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XFontManager.h"
#include "XRender/XRenderIds.h"
#include "XSOGL/XSOglIds.h"
#include "ZelHelp/FpsCounter.h"
#include "ZelHelp/ZelHelpIds.h"
#include "ZelHelp/ZelHelpUnit.h"
#include "XBase/XLog.h"

namespace ZelHelp {

ZEL_CLASS_RECORD(Zel3dAppBase, "ZelHelp::Zel3dAppBase", CLSID_Zel3dAppBase, &g_ZelHelpUnit, 0);
ZelClass Zel3dAppBase::s_Class(&s_Zel3dAppBase_Record, ZelAppBase::StaticClass(), nullptr,
                               kZelCategoryPlain, nullptr);

Zel3dAppBase::Zel3dAppBase() {
  m_NullStream = XNullStream::CreateInstance();
  // Gives the frame rate text that Run prints a destination from the start, even when no other
  // stream is ever set.
  m_FpsWriter.SetStream(m_NullStream.Get());
}

Zel3dAppBase::~Zel3dAppBase() { m_FpsWriter.SetStream(nullptr); }

int32_t Zel3dAppBase::HandleMessage(const Message* msg) {
  if (!msg) return 1;
  switch (msg->type) {
    case 256:
    case kMsgAppQuit:
      // Only clears the run bit: Run finishes the frame in progress and then leaves its loop. Quit
      // messages return 0, all others 1.
      m_RunFlags &= static_cast<uint8_t>(~0x01);
      return 0;
    case 259:
      OnFocusLost();
      return 1;
    case 260:
      OnFocusGained();
      return 1;
    case kMsgAppDisplayMode:
      m_DisplayFlags |= kDisplayModeRequest;
      return 1;
    default:
      return 1;
  }
}

float Zel3dAppBase::SetTimeScale(float scale) {
  const float previous = m_TimeScale;
  m_TimeScale = scale;
  return previous;
}

ZelResult Zel3dAppBase::Quit() {
  m_RunFlags &= static_cast<uint8_t>(~0x01);
  return ZEL_OK;
}

namespace {
const _ZELGUID* g_RenderManagerClass = &CLSID_XOpenGLRenderManager;
}
// Keeps the address, not a copy, so clsid must outlive every later use. It takes effect at the
// next Initialize.
void Zel3dAppBase::SetRenderManagerClass(const _ZELGUID& clsid) { g_RenderManagerClass = &clsid; }
const _ZELGUID& Zel3dAppBase::GetRenderManagerClass() { return *g_RenderManagerClass; }

int32_t Zel3dAppBase::Initialize(uint32_t) {
  IXRenderManager* rm = nullptr;
  if (ZelCreateInstance(*g_RenderManagerClass, IID_IXRenderManager,
                        reinterpret_cast<void**>(&rm)) >= 0 && rm) {
    m_RenderManager.Attach(rm);
    const XRender::DisplaySettings settings = {
        m_Width,      m_Height,     m_Refresh, m_Refresh, m_DepthBitsA, m_DepthBitsB,
        static_cast<uint8_t>(m_DisplayFlags & kDisplayFullScreen ? 1 : 0),
        static_cast<uint8_t>(m_DisplayFlags & kDisplayOption ? 1 : 0), 0,
        static_cast<uint8_t>(m_DisplayFlags & kDisplayVerticalSync ? 1 : 0)};
    m_RenderManager->SetDisplaySettings(&settings);
  }
  if (ZelIUnknown* cam = ZelCreateInstance(CLSID_XCamera)) {
    m_Camera = static_cast<XCamera*>(static_cast<IXTypedObject*>(cam));
    const XVector3 position = {7, 10, 4}, target = {0, 0, 0}, up = {0, 1, 0};
    m_Camera->SetPosition(&position);
    m_Camera->SetTarget(&target);
    m_Camera->SetUpVector(&up);
    // The first four values span 1.28 by 0.96, the same 4:3 ratio as the default 1024 by 768
    // display.
    const XCameraFrustum frustum = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f, false};
    m_Camera->SetFrustum(&frustum);
  }
  return 0;
}

int32_t Zel3dAppBase::Shutdown() {
  if (m_RenderManager) {
    m_RenderManager->Shutdown();
    m_RenderManager.Reset();
  }
  return 0;
}

void Zel3dAppBase::Tick(uint32_t ms) {
  LogicTick(ms);
  RenderTick(ms);
}

uint32_t Zel3dAppBase::ComputeStep(uint32_t ms) {
  // A 200 ms stall at scale 0.5 counts as 150 ms and gives a step of 75; 16 ms at scale 0.01 gives
  // 0.16, raised to 1 below.
  const float t = static_cast<float>(std::min(ms, kMaxTickMs));
  float scaled = t * m_TimeScale;
  // Also catches a negative or not-a-number scale.
  if (!(scaled >= 1.0f)) scaled = 1.0f;
  // Converting a float beyond the uint32_t range is undefined, so the value is capped just under
  // that limit.
  if (scaled > 4.0e9f) scaled = 4.0e9f;
  const uint32_t n = static_cast<uint32_t>(scaled);
  return AreTasksPaused() ? 0 : n;
}

void Zel3dAppBase::LogicTick(uint32_t ms) {
  if (!(m_TickFlags & kTickLogic)) return;
  UpdateTasks(ComputeStep(ms));
  PostLogicTick();
  // Checked after the tasks, so a change they ask for is applied in the same tick. Without a
  // render manager the pending bit stays set for a later tick.
  if ((m_DisplayFlags & kDisplayChangePending) && m_RenderManager) {
    // Starts from the manager's current settings, so that the fields not assigned below keep their
    // values.
    XRender::DisplaySettings copy = *m_RenderManager->GetDisplaySettings();
    copy.width = m_Width;
    copy.height = m_Height;
    copy.fullScreen = (m_DisplayFlags & kDisplayFullScreen) ? 1 : 0;
    copy.verticalSync = (m_DisplayFlags & kDisplayVerticalSync) ? 1 : 0;
    m_RenderManager->SetDisplaySettings(&copy);
    m_RenderManager->ChangeDisplay(copy.fullScreen != 0);
    // Trades the pending bit for the applied one; left pending, the change would be made again
    // every tick.
    m_DisplayFlags = static_cast<uint8_t>((m_DisplayFlags & ~(kDisplayChangeApplied | kDisplayChangePending)) |
                                          kDisplayChangeApplied);
  }
  XFontManager::GetInstance()->AgeChars();
  ClearDisplaySizeChanged();
  ClearTouchSizeChanged();
}

void Zel3dAppBase::RenderTick(uint32_t ms) {
  // Works out the step anew, independent of LogicTick. While the tasks are paused it is 0, yet the
  // frame is still drawn.
  const uint32_t step = ComputeStep(ms);
  if (!m_RenderManager) return;
  if (m_TickFlags & kTickAlternativeRender)
    m_RenderManager->RenderFrameThenUpdate(step);
  else
    m_RenderManager->RenderFrame(step, true);
}

void Zel3dAppBase::ChangeDisplayTo(uint32_t width, uint32_t height, bool fullScreen,
                                   bool verticalSync, uint32_t refresh) {
  ZelLogDebugLine("\n ChangeDisplayTo w = %d, h = %d , fullscreen = %s", static_cast<int>(width),
              static_cast<int>(height), fullScreen ? "true" : "false");
  m_Width = width;
  m_Height = height;
  m_Refresh = refresh;
  // 0xAE clears bits 0x01, 0x10 and 0x40 and keeps the rest; the shift by 6 lands on
  // kDisplayVerticalSync. From 0x41, a windowed request with vertical sync gives 0x50.
  m_DisplayFlags = static_cast<uint8_t>((m_DisplayFlags & 0xAE) | (fullScreen ? 1 : 0) |
                                        ((verticalSync ? 1 : 0) << 6) | kDisplayChangePending);
}

void Zel3dAppBase::Run() {
  PreRun();
  FpsCounter& fps = FpsCounter::Get();
  fps.Reset();
  uint32_t last = ZelGetTimeMs();
  // The run bit is tested after the frame, so at least one frame runs.
  do {
    if (!m_RenderManager || !m_RenderManager->GetSkipRendering())
      m_FpsWriter.Printf("FPS: %3.1f\n", static_cast<double>(fps.GetFps()));
    const uint32_t now = ZelGetTimeMs();
    Tick(now - last);
    last = now;
    fps.Tick();
  } while (m_RunFlags & 0x01);
}

}  // namespace ZelHelp
