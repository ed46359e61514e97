/*
 * Runs the frame loop across a drawing thread and a logic thread. DrawView waits for the previous
 * update, posts the next one, draws into an off-screen buffer, copies that to the window and
 * swaps; LogicThreadUpdate then applies pending resizes and runs the application's tick. Both take
 * logicLock first and the context lock second, and the GL context moves between threads with the
 * latter. Resize requests just set fields under logicLock for the next update to act on. With
 * inlineLogic the update runs on the drawing thread after the frame.
 */
#include "VunksiPhoneZIZ/Classes/EAGLView.h"

#include <cstdio>

#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/PlatformLanguage.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XSOGL/Xgl.h"
#include "Xrm/XFontManager.h"

// Written by DrawView and read by LogicThreadUpdate, both while holding logicLock, so an update
// sees the time of the frame that posted it.
int32_t LastFrameTimeMs = 0;

namespace {
// The view constructed last. Its destructor clears this just when it still points to itself, so a
// newer view is not unregistered by an older one.
EAGLView* g_View = nullptr;
// How deep the calling thread holds logicLock: the lock-order check.
thread_local int t_LogicDepth = 0;

// The application is looked up on each call, so frames can run while there is none; the pass is
// then skipped.
void AppSceneOrNothing(uint32_t ms) {
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) app->AppRenderPass1(ms);
}
void AppOverlayOrNothing(uint32_t ms) {
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) app->AppRenderPass2(ms);
}
void AppTickOrNothing(uint32_t ms) {
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) app->AppLogicUpdate(ms);
}

bool NetworkGameRunning() {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}

// The game's resolution requests reach the live view.
void ResizeLiveView(const ContentResizeRect& frame) {
  if (g_View) g_View->RequestContentResizeWithFrame(EAGLView::Rect{frame.x, frame.y, frame.width, frame.height});
}

IXDrawAction* RendererDrawAction() {
  IXRenderManager* rm = GetRenderManager();
  return rm ? rm->GetRenderTargetDrawAction(0) : nullptr;
}
}  // namespace

// The callers test these entries before use, so an Options that leaves one empty simply skips that
// step.
EAGLView::Calls EAGLView::DefaultCalls() {
  Calls c;
  c.renderPassScene = &AppSceneOrNothing;
  c.renderPassOverlay = &AppOverlayOrNothing;
  c.logicTick = &AppTickOrNothing;
  c.textEntrySync = &UpdateKeyboard;
  c.socialTick = &SocialNetworkTick;
  // The font interface's per-frame work runs in the application's logic tick; its debug
  // drawing of the glyph textures follows every frame.
  c.fontDebugDraw = [] { XFontManager::GetInstance()->DrawDebug(); };
  // A content resize that asks for it rasterises the glyph page again at the new cell size.
  c.fontsResized = [] { FontManager::GetInstance()->Rebuild(); };
  // The input's idle rule every frame; the software cursor placed every logic update.
  c.inputIdle = [] { OSXInput::GetInstance()->UpdateIdle(); };
  c.updateCursor = [] { OSXMouse::GetInstance()->UpdateCursor(); };
  return c;
}

// Window and context are kept as a pair: if either is missing both become null. Testing
// m_eaglContext alone is therefore enough elsewhere to tell a headless view.
EAGLView::EAGLView(const Options& options)
    : m_Options(options),
      m_Window(options.context ? options.window : nullptr),
      m_eaglContext(options.window ? options.context : nullptr),
      m_Display(options.display),
      m_Modes(options.modes),
      m_Clock(options.clock) {
  g_View = this;
  SelectPlatformLanguage();
  // The advert requests carry the player's first preferred language.
  JovAdServerClientImpl::SetLanguageSource(&GetLanguagePreference);
  SetContentResizeHandler(&ResizeLiveView);
  // The thread starts last, after the global view and the handlers are in place, because its
  // updates may reach them.
  if (m_Options.inlineLogic)
    PrintLogicStarted();
  else
    m_LogicThread = std::thread([this] { LogicThreadEntry(); });
}

EAGLView::~EAGLView() {
  {
    std::unique_lock<std::mutex> hold(m_PostLock);
    // Lets a posted update finish before stopping. The flag is then set under m_PostLock, so the
    // logic thread cannot miss it between testing its condition and going to sleep.
    m_PostSignal.wait(hold, [this] { return m_Posted == 0; });
    m_Stopping = true;
  }
  m_PostSignal.notify_all();
  // Joined before g_View is cleared, so the logic thread has ended by the time the view stops
  // being reachable.
  if (m_LogicThread.joinable()) m_LogicThread.join();
  if (g_View == this) {
    SetContentResizeHandler(nullptr);
    g_View = nullptr;
  }
}

EAGLView* EAGLView::GetInstance() { return g_View; }

// ---- Locks --------------------------------------------------------------------------------

void EAGLView::LockLogic() {
  logicLock.lock();
  ++t_LogicDepth;
}

void EAGLView::UnlockLogic() {
  --t_LogicDepth;
  logicLock.unlock();
}

// Call with logicLock held; a call without it is counted as a fault but still goes through. Taking
// the two locks in opposite orders on two threads could leave each waiting for the other. A GL
// context can be current on one thread at a time, so it is made current here and released in
// UnlockContext.
void EAGLView::LockContext() {
  if (t_LogicDepth == 0) m_LockOrderFaults.fetch_add(1);
  m_ContextLock.lock();
  if (m_eaglContext) {
    SDL_GL_MakeCurrent(m_Window, m_eaglContext);
    XglMarkContextThread();
    // The GL entry points, once, before the first GL call (the render manager's context would
    // look them up only later); a table a test put in force stays.
    if (&Xgl() == &XglNullTable()) (void)XglLoadTable(&SDL_GL_GetProcAddress);
  }
}

void EAGLView::UnlockContext() {
  // Released before the mutex, otherwise the next thread could try to make the context current
  // while this one still has it.
  if (m_eaglContext) SDL_GL_MakeCurrent(m_Window, nullptr);
  m_ContextLock.unlock();
}

// ---- GL preparation -----------------------------------------------------------------------

EAGLView::Size EAGLView::GetBestDisplay(const std::vector<Size>& modes) {
  ZelLogDebugLine("Finding best display settings...");
  Size best;
  for (const Size& m : modes) {
    ZelLogDebugLine("width: %lu , height: %lu\n", static_cast<unsigned long>(m.width), static_cast<unsigned long>(m.height));
    // Compares widths alone and keeps the first of equals: from 1920x1080 followed by 1920x1200
    // the result is 1920x1080.
    if (m.width > best.width) best = m;
  }
  ZelLogDebugLine("Largest display setting found was: %lu x %lu\n", static_cast<unsigned long>(best.width),
              static_cast<unsigned long>(best.height));
  return best;
}

std::vector<EAGLView::Size> EAGLView::ListDisplayModes(int32_t display) {
  std::vector<Size> modes;
  // SDL returns a negative count on failure, in which case the loop does not run and the list
  // stays empty.
  const int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
      modes.push_back(Size{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h)});
  }
  return modes;
}

void EAGLView::PrepareOpenGL() {
  if (IsPrepared()) return;
  LockLogic();
  LockContext();
  // The swap interval applies to the current context, so this must come after LockContext.
  if (m_eaglContext) SDL_GL_SetSwapInterval(1);
  CreateFramebuffer();
  UnlockContext();
  UnlockLogic();
}

// Picks the size in order of preference: the saved resolution, the widest display mode, the
// headless size. The size is recorded even without a context, so a headless view has dimensions
// too.
bool EAGLView::CreateFramebuffer() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  constexpr uint32_t kDisplay = SaveDictionaryStore::kDisplayDictionary;
  if (m_eaglContext) FrameBuffer::Destroy(m_frameBuffer);
  // Presence is asked of the store itself: a stored width of 0 is a stored width.
  uint32_t width = 0, height = 0;
  // Both values must be stored. If just a width of 1280 is found, saved is false and the branch
  // below replaces width and height together.
  const bool saved = store->TryGetUInt(kDisplay, "ResolutionWidth", &width) &&
                     store->TryGetUInt(kDisplay, "ResolutionHeight", &height);
  bool fullScreen = true;
  if (saved) {
    fullScreen = store->GetBool(kDisplay, "bFullscreen");
    ZelLogDebugLine("Save File Exists Width = %f, Height = %f \n", static_cast<double>(width), static_cast<double>(height));
  } else {
    ZelLogDebugLine("Save File Doesn't Exist ");
    const Size best = m_eaglContext ? GetBestDisplay(m_Modes) : Size{};
    if (best.width > 0 && best.height > 0) {
      width = best.width;
      height = best.height;
    } else {
      // Headless, or a context on a driver that lists no display mode (SDL's off-screen one):
      // the headless size in a window, never a frame buffer of no pixels.
      width = kHeadlessWidth;
      height = kHeadlessHeight;
      fullScreen = false;
    }
  }
  ZelLogDebugLine("Starting resolution: %f \t x \t %f", static_cast<double>(width), static_cast<double>(height));
  if (m_eaglContext)
    FrameBuffer::CreateTextureTarget(m_frameBuffer, true, static_cast<int32_t>(width), static_cast<int32_t>(height));
  m_frameBuffer.m_width = static_cast<int32_t>(width);
  m_frameBuffer.m_height = static_cast<int32_t>(height);
  m_FullscreenWish = fullScreen;
  // Later calls rebuild the buffer but leave the display metrics alone. The touch size is copied
  // from the display size, so the display setters have to come first.
  if (m_FirstSetUp) {
    m_FirstSetUp = false;
    RefreshDeviceInfo();
    SetDisplayHeight(static_cast<float>(m_frameBuffer.m_height));
    SetDisplayWidth(static_cast<float>(m_frameBuffer.m_width));
    SetTouchHeight(GetDisplayHeight());
    SetTouchWidth(GetDisplayWidth());
    SetDisplayFullscreen(fullScreen);
    ZelLogDebugLine("createFramebuffer::Width = %d\n", static_cast<int>(GetDisplayWidth()));
    ZelLogDebugLine("createFramebuffer::Height = %d\n", static_cast<int>(GetDisplayHeight()));
    ZelLogDebugLine("\nOut OF iPhone Main startup");
  }
  std::fflush(stdout);
  return true;
}

// ---- Timer and frame ----------------------------------------------------------------------

void EAGLView::StartTimer() {
  m_TimerRunning = true;
  m_Clock.Reset();
}

void EAGLView::StopTimer() { m_TimerRunning = false; }

void EAGLView::DrawRect() {
  if (!IsApplicationInitialized()) return;
  DrawView();
}

void EAGLView::WaitForPreviousUpdate() {
  // m_Posted drops after an update has completed, not when it is picked up, so returning from here
  // means no posted update is still running.
  std::unique_lock<std::mutex> hold(m_PostLock);
  m_PostSignal.wait(hold, [this] { return m_Posted == 0; });
}

void EAGLView::WaitForLogicIdle() { WaitForPreviousUpdate(); }

void EAGLView::PostLogicUpdate() {
  {
    std::lock_guard<std::mutex> hold(m_PostLock);
    ++m_Posted;
  }
  // Wakes everyone, since the logic thread and those waiting for idle share this one signal with
  // different conditions.
  m_PostSignal.notify_all();
}

void EAGLView::DrawView() {
  const Calls& calls = m_Options.calls;
  if (calls.textEntrySync) calls.textEntrySync();
  if (calls.socialTick) calls.socialTick();
  RecordResetPromptShownOnce();
  // Must come before LockLogic: the update being waited for needs logicLock to finish, so waiting
  // with it held would deadlock.
  WaitForPreviousUpdate();

  LockLogic();
  if (calls.inputIdle) calls.inputIdle();
  // Posted while logicLock is held. The logic thread may wake at once but blocks until this
  // frame's time is stored and its passes are drawn.
  if (!m_Options.inlineLogic) PostLogicUpdate();
  LastFrameTimeMs = m_Options.fixedFrameTime ? kFixedFrameMs : m_Clock.Measure();
  const uint32_t ms = static_cast<uint32_t>(LastFrameTimeMs);
  LockContext();
  if (m_eaglContext) {
    if (m_frameBuffer.IsCreated()) {
      FrameBuffer::Bind(m_frameBuffer);
    } else {
      // No off-screen target could be made: the game is drawn straight into the window.
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(m_Window, &w, &h);
      m_renderTexture.m_width = w;
      m_renderTexture.m_height = h;
      FrameBuffer::Bind(m_renderTexture);
    }
  }
  if (calls.renderPassScene) calls.renderPassScene(ms);
  if (calls.renderPassOverlay) calls.renderPassOverlay(ms);
  // The game was drawn at its own resolution and is now stretched over the window. The drawable
  // size is read each frame, so a changed window size is followed.
  if (m_eaglContext && m_frameBuffer.IsCreated()) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    m_renderTexture.m_width = w;
    m_renderTexture.m_height = h;
    FrameBuffer::Bind(m_renderTexture);
    FrameBuffer::DrawFullScreenQuad(m_frameBuffer, RendererDrawAction());
  }
  if (calls.fontDebugDraw) calls.fontDebugDraw();
  // Given up before the swap, which can wait for vertical sync. A posted update may now take
  // logicLock, but it stops at the context lock until the swap is done.
  UnlockLogic();
  // A depth above zero means DrawView was entered with logicLock already held, so the swap would
  // happen under it; that is counted as a fault.
  if (t_LogicDepth != 0) m_LockOrderFaults.fetch_add(1);
  if (m_eaglContext) SDL_GL_SwapWindow(m_Window);
  m_Frames.fetch_add(1);
  UnlockContext();
  // Runs after both locks are released, because LogicThreadUpdate takes them itself.
  if (m_Options.inlineLogic) {
    LogicThreadUpdate();
    m_UpdatesDone.fetch_add(1);
  }
}

// ---- Logic thread -------------------------------------------------------------------------

void EAGLView::PrintLogicStarted() {
  // Printed, not logged: the logic starts before the engine has set its log streams up.
  ZelLogDebugLine("** Logic update started **\n");
  std::fflush(stdout);
}

void EAGLView::LogicThreadEntry() {
  PrintLogicStarted();
  std::unique_lock<std::mutex> hold(m_PostLock);
  for (;;) {
    // Posted work is tested before stopping, so an update still pending at shutdown is run before
    // the thread returns.
    m_PostSignal.wait(hold, [this] { return m_Posted != 0 || m_Stopping; });
    if (m_Posted == 0) return;  // stopping with nothing left to run
    hold.unlock();
    LogicThreadUpdate();
    m_UpdatesDone.fetch_add(1);
    hold.lock();
    // Counted down after the update, with m_PostLock held again. Doing it earlier would let
    // DrawView start a frame while the update is still running.
    --m_Posted;
    m_PostSignal.notify_all();
  }
}

void EAGLView::LogicThreadUpdate() {
  const Calls& calls = m_Options.calls;
  LockLogic();
  LockContext();
  // Resizes come before the tick, so the application's logic already sees the new size. They run
  // here because recreating the buffer needs the current GL context.
  if (m_bResizeContents) {
    ResizeContents(m_requestedSize);
    m_bResizeContents = false;
  }
  if (m_bResizeFont) {
    if (calls.fontsResized) calls.fontsResized();
    m_bResizeFont = false;
  }
  if (calls.updateCursor) calls.updateCursor();
  // A running network game gets a fixed step whatever the frame took; otherwise the tick receives
  // the measured or fixed time of the last frame.
  const uint32_t ms = NetworkGameRunning() ? kNetworkLogicMs : static_cast<uint32_t>(LastFrameTimeMs);
  if (calls.logicTick) calls.logicTick(ms);
  if (calls.afterLogicUpdate) calls.afterLogicUpdate();
  UnlockContext();
  UnlockLogic();
}

// ---- Resizes ------------------------------------------------------------------------------

void EAGLView::RequestContentResizeWithFrame(const Rect& frame) {
  // Several requests before the next update collapse into one: after 800x600 and then 1024x768,
  // just the second is carried out. The glyph page is rebuilt as well.
  LockLogic();
  m_requestedSize = frame;
  m_bResizeContents = true;
  m_bResizeFont = true;
  UnlockLogic();
}

void EAGLView::ResizeFont() {
  LockLogic();
  m_bResizeFont = true;
  UnlockLogic();
}

EAGLView::Rect EAGLView::GetRequestedSize() {
  LockLogic();
  // Copied under the lock so that all the fields come from the same request.
  const Rect r = m_requestedSize;
  UnlockLogic();
  return r;
}

// Expects both locks to be held, as in LogicThreadUpdate. Position is ignored; just width and
// height count.
void EAGLView::ResizeContents(const Rect& frame) {
  const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  SetDisplayWidth(w);
  SetDisplayHeight(h);
  SetTouchWidth(w);
  SetTouchHeight(h);
  const int32_t iw = static_cast<int32_t>(frame.width), ih = static_cast<int32_t>(frame.height);
  if (m_eaglContext) {
    FrameBuffer::Destroy(m_frameBuffer);
    FrameBuffer::CreateTextureTarget(m_frameBuffer, true, iw, ih);
  }
  m_frameBuffer.m_width = iw;
  m_frameBuffer.m_height = ih;
  // The application is told last, when the metrics and the new buffer already agree, since it may
  // use either while handling the change.
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) {
    app->ChangeDisplayTo(static_cast<uint32_t>(GetDisplayWidth()), static_cast<uint32_t>(GetDisplayHeight()),
                         IsDisplayFullscreen(), true, 60);
    app->OnResize();
  }
}
