/*
 * Turns the current resource manager's scene bins into a frame on screen, and keeps the window, GL
 * context and draw objects this takes. SetPlatformHandles has to run before Initialize or
 * ChangeDisplay, because CreateDisplay reads the stored handles and makes nothing without a GL
 * context. Both public frame calls end in Frame, which under the render lock updates resources,
 * culls the scenes into one result, draws it with the debug lines, and flips after unlocking. Null
 * display pointers mean headless, so methods that use them test them first. The globals for
 * handles, hook and cull switch are shared by all instances.
 */
#include "XRender/XOpenGLRenderManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "XBase/XUnit.h"
#include "XBase/ZelDebug.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"
#include "XS/WriteImageAsBmp.h"
#include "XS/XBinSelector.h"
#include "XS/XImage.h"
#include "XS/XCullFace.h"
#include "XS/XFillMode.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XResourceManager.h"
#include "XS/XShadeMode.h"
#include "XS/XStencilTest.h"
#include "XS/XSIds.h"
#include "XSOGL/XOglCompileAction.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XOglWindow.h"
#include "XSOGL/XSOglIds.h"
#include "XSOGL/Xgl.h"
#include "XSOGL/XglTable.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(XOpenGLRenderManager, "XOpenGLRenderManager", CLSID_XOpenGLRenderManager, &g_XRenderUnit, 0);
ZelSingletonClass XOpenGLRenderManager::s_Class(&s_XOpenGLRenderManager_Record, nullptr,
                                                &ZelFactory<XOpenGLRenderManager>, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOpenGLRenderManager)
ZEL_INTERFACE_ENTRY(IXOpenGLRenderManager)
ZEL_INTERFACE_ENTRY_IID(IID_IXRenderManager, IXOpenGLRenderManager)
ZEL_END_INTERFACE_MAP()

namespace {
// The handles outlive a display: DestroyDisplay leaves them alone, so ChangeDisplay builds the
// next display from the same four values.
struct PlatformHandles {
  void* screen = nullptr;
  void* window = nullptr;
  void* view = nullptr;
  void* glContext = nullptr;
};
PlatformHandles g_Handles;
// Not an owner. The newest constructor sets it, and the destructor clears it only if it still
// points to the object being destroyed.
XOpenGLRenderManager* g_OpenGL = nullptr;
DrawActionCreatedFn g_DrawActionCreated = nullptr;
bool g_HeadlessCullSort = true;

template <class T, class I>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  ZelPtr<T> made;
  if (ZelIUnknown* obj = ZelCreateInstance(clsid)) made = static_cast<T*>(static_cast<I*>(obj));
  return made;
}

// The frame's update of the resource instances (their clips' frames, their texts' layouts):
// what only a drawn frame shows. A frame that is neither culled nor drawn does only the
// resource manager's own bookkeeping, its deferred unloads.
void UpdateResources(XGraphicalResourceManager& grm, float seconds, bool drawsNothing) {
  if (drawsNothing)
    grm.ProcessDeferredUnloads();
  else
    grm.Update(seconds);
}

// Milliseconds since t on the engine clock, wrapping as the clock does.
uint32_t Elapsed(uint32_t t) { return ZelGetTimeMs() - t; }

uint32_t g_ProfileRenderScene = 0, g_ProfileCullSort = 0, g_ProfileDraw = 0, g_ProfileOverlayDraw = 0;
}  // namespace

void SetPlatformHandles(void* screen, void* window, void* view, void* glContext) {
  g_Handles = {screen, window, view, glContext};
}

// Only stores the hook. CreateDisplay calls it, so a hook set after a display was made first fires
// at the next ChangeDisplay.
void SetDrawActionCreatedHook(DrawActionCreatedFn hook) { g_DrawActionCreated = hook; }
// Matters only without a display. Off, a headless frame also defers the paper clip builds and cuts
// the resource update down to deferred unloads.
void SetHeadlessCullSort(bool on) { g_HeadlessCullSort = on; }
bool GetHeadlessCullSort() { return g_HeadlessCullSort; }
DrawActionCreatedFn GetDrawActionCreatedHook() { return g_DrawActionCreated; }

// The count is cleared before the early return, so a caller that gets null also gets zero entries.
IXDisplayMode* const* GetDisplayModes(int32_t* count) {
  if (count) *count = 0;
  if (!g_OpenGL || !g_OpenGL->GetScreen()) return nullptr;
  return g_OpenGL->GetScreen()->GetDisplayModes(count);
}

XOpenGLRenderManager::XOpenGLRenderManager() { g_OpenGL = this; }
// Releases the display even if Shutdown was not called. The deferral switch is static, so only the
// manager still registered turns it off; destroying an older one leaves the newer one's setting
// alone.
XOpenGLRenderManager::~XOpenGLRenderManager() {
  DestroyDisplay();
  if (g_OpenGL == this) {
    g_OpenGL = nullptr;
    XPaperClipInstance::SetBuildsDeferred(false);
  }
}

IXDrawAction* XOpenGLRenderManager::OwnDrawAction() { return m_DrawAction.Get(); }

// Changes one bit and keeps the others: with m_GlFlags at 0x12, turning 0x10 off gives 0x12 &
// ~0x10 = 0x02. The operators promote to int, hence the cast back.
ZelResult XOpenGLRenderManager::SetGlFlag(uint8_t bit, bool on) {
  m_GlFlags = static_cast<uint8_t>(on ? (m_GlFlags | bit) : (m_GlFlags & ~bit));
  return ZEL_OK;
}

// CreateDisplay comes first because ApplyDefaultAttributes writes to the context and draw action
// it makes; headless, that last step finds neither and returns early.
ZelResult XOpenGLRenderManager::Initialize() {
  CreateDisplay();
  CreateActions();
  ApplyDefaultAttributes();
  return ZEL_OK;
}

// The static deferral switch would otherwise stay as the last frame left it, and builds still
// waiting would not be made.
ZelResult XOpenGLRenderManager::Shutdown() {
  XPaperClipInstance::SetBuildsDeferred(false);
  return DestroyDisplay();
}

ZelResult XOpenGLRenderManager::CreateDisplay() {
  // Without a native context there is nothing to draw into: the frame runs headless.
  if (!g_Handles.glContext) return ZEL_OK;
  m_Screen = Make<XOglScreen, IXOglScreen>(CLSID_XOglScreen);
  m_Window = Make<XOglWindow, IXOglWindow>(CLSID_XOglWindow);
  m_Context = Make<XOglContext, IXOglRenderContext>(CLSID_XOglContext);
  m_DrawAction = Make<XOglDrawAction, IXOglDrawAction>(CLSID_XOglDrawAction);
  m_Compile = Make<XOglCompileAction, IXOglCompileAction>(CLSID_XOglCompileAction);
  // One missing object undoes the others, so the rest of the class sees a whole display or none.
  // HasDisplay looks at the context alone and relies on this.
  if (!m_Screen || !m_Window || !m_Context || !m_DrawAction || !m_Compile) {
    std::printf("ERROR! The display objects could not be made\n");
    DestroyDisplay();
    return ZEL_E_FAIL;
  }
  m_Window->SetNativeHandles(static_cast<SDL_Window*>(g_Handles.window), static_cast<SDL_Window*>(g_Handles.view));
  // The screen handle carries a number, not an address to follow: it is narrowed to 32 bits.
  m_Screen->SetNativeScreen(static_cast<int32_t>(reinterpret_cast<intptr_t>(g_Handles.screen)));
  m_Context->AttachNativeContext(static_cast<SDL_GLContext>(g_Handles.glContext));
  m_Window->SetContext(m_Context.Get());
  m_DrawAction->SetForceNoCull(true);
  XString title;
  Zelmo::GetInstance()->GetApplicationName(title);
  const int32_t w = static_cast<int32_t>(m_Settings.width), h = static_cast<int32_t>(m_Settings.height);
  m_Window->Create(m_Screen.Get(), title.GetText(), w / 2, h / 2, w, h, nullptr, m_Settings.fullScreen != 0,
                   m_Settings.option);
  m_Context->AttachTarget(m_Window.Get());
  m_Context->MakeCurrent();
  m_Context->SetViewport(0, 0, w, h);
  m_DrawAction->SetContext(m_Context.Get());
  m_Compile->SetDrawAction(m_DrawAction.Get());
  // Runs last, when the draw action already has its context. Each new display has a new draw
  // action, so the hook runs once for each.
  if (g_DrawActionCreated) g_DrawActionCreated(m_DrawAction.Get());
  return ZEL_OK;
}

// The display mode is restored first, since that needs the screen object and the settings the
// display was made with. The references are then dropped from the draw action down to the screen,
// users before what they were given. On an empty display this does nothing, so Shutdown followed
// by the destructor is fine.
ZelResult XOpenGLRenderManager::DestroyDisplay() {
  if (m_Settings.fullScreen && m_Screen) m_Screen->RestoreDisplayMode();
  m_DrawAction.Reset();
  m_Context.Reset();
  m_Window.Reset();
  m_Screen.Reset();
  m_Compile.Reset();
  return ZEL_OK;
}

void XOpenGLRenderManager::ApplyDefaultAttributes() {
  ZelLogDebugLine("\nSet Def Att");
  const XColor4f black = {0, 0, 0, 1};
  if (m_Context) m_Context->SetClearColor(&black);
  if (!m_DrawAction) return;
  constexpr uint32_t kChanged = 0x02000000;
  // Accepts null, so an attribute that could not be made is left out and the rest still go in. The
  // flag is or-ed into the word to keep its other bits.
  auto add = [&](XAttribute* a) {
    if (!a) return;
    a->SetFlagWord(a->GetFlagWord() | kChanged);
    m_DrawAction->AddDefaultAttribute(a);
  };
  ZelPtr<XCullFace> cull = Make<XCullFace, XContainer>(CLSID_XCullFace);
  if (cull) cull->SetCullMode(kCullModeBack);
  add(cull.Get());
  ZelPtr<XShadeMode> shade = Make<XShadeMode, XContainer>(CLSID_XShadeMode);
  if (shade) shade->SetShadeMode(kShadeModeSmooth);
  add(shade.Get());
  ZelPtr<XFillMode> fill = Make<XFillMode, XContainer>(CLSID_XFillMode);
  if (fill) fill->SetFillMode(kFillModeSolid);
  add(fill.Get());
  ZelPtr<XIgnoreVertexAlpha> ignore = Make<XIgnoreVertexAlpha, XContainer>(CLSID_XIgnoreVertexAlpha);
  if (ignore) ignore->SetEnable(false);
  add(ignore.Get());
  ZelPtr<XStencilTest> stencil = Make<XStencilTest, XContainer>(CLSID_XStencilTest);
  if (stencil) stencil->SetEnable(false);
  add(stencil.Get());
  // Each default is replaced by its pooled equal, which takes its state slot.
  XResourceManager* rm = XResourceManager::GetService();
  if (!rm) return;
  uint32_t count = 0;
  XAttribute* const* defaults = m_DrawAction->GetDefaultAttributes(count);
  // The copy holds its own references, because AddDefaultAttribute below changes the draw action's
  // list while this loop is still walking the entries.
  std::vector<ZelPtr<XAttribute>> list(defaults, defaults + count);
  for (ZelPtr<XAttribute>& a : list) {
    a->SetShared(true);
    // When no pooled attribute comes back, the one added above stays as the default.
    if (XAttribute* shared = rm->ShareAttribute(a.Get())) m_DrawAction->AddDefaultAttribute(shared);
  }
}

// The handler is told three times: before the change with the old settings, once the old display
// objects are released, and after the new ones are made, with the new settings. fullScreen is
// written only after DestroyDisplay, which reads the old value: going from full screen to a
// window, it still sees 1 and restores the display mode. Pointers taken earlier from
// GetDrawAction, GetWindow or GetScreen must be fetched again afterwards.
ZelResult XOpenGLRenderManager::ChangeDisplay(bool fullScreen) {
  if (m_EventHandler) m_EventHandler->DisplayChanging(&m_Settings);
  if (m_Compile) m_Compile->SetDrawAction(nullptr);
  DestroyDisplay();
  if (m_EventHandler) m_EventHandler->DisplayReleased();
  m_Settings.fullScreen = fullScreen ? 1 : 0;
  CreateDisplay();
  if (m_EventHandler) m_EventHandler->DisplayChanged(&m_Settings);
  if (m_Compile) m_Compile->SetDrawAction(m_DrawAction.Get());
  return ZEL_OK;
}

// A null color changes only the flag and leaves the context's clear colour as it was. Headless,
// the flag is still kept but the colour goes nowhere.
ZelResult XOpenGLRenderManager::SetClearColorBuffer(bool on, const XColor4f* color) {
  m_RenderFlags = static_cast<uint8_t>(on ? (m_RenderFlags | kFlagClearColor) : (m_RenderFlags & ~kFlagClearColor));
  if (m_Context && color) m_Context->SetClearColor(color);
  return ZEL_OK;
}
ZelResult XOpenGLRenderManager::SetClearDepthBuffer(bool on, float depth) {
  m_RenderFlags = static_cast<uint8_t>(on ? (m_RenderFlags | kFlagClearDepth) : (m_RenderFlags & ~kFlagClearDepth));
  if (m_Context) m_Context->SetClearDepth(depth);
  return ZEL_OK;
}

ZelResult XOpenGLRenderManager::GetFrameBuffer() { return m_Context ? m_Context->GetFrameBuffer() : ZEL_E_FAIL; }
ZelResult XOpenGLRenderManager::Reset() { return m_Context ? m_Context->Reset() : ZEL_E_FAIL; }

namespace {
// The number the search for a free screenshot name starts at: it keeps the number last used.
uint32_t g_ScreenShotCounter = 0;
}  // namespace

// Pixels are read before a storage is chosen, and a null storage means the default one. A null
// name asks for the next free numbered name; a given name is used as it is.
ZelResult XOpenGLRenderManager::SaveScreenShot(const char* name, IXStorage* storage) {
  if (!m_Window) return ZEL_E_FAIL;
  ZelPtr<XImage> image = Make<XImage, XContainer>(CLSID_XImage);
  if (!image) return ZEL_E_FAIL;
  int32_t w = 0, h = 0;
  m_Window->GetSize(&w, &h);
  // The frame just drawn, bottom row first, its width rounded up to a multiple of 4.
  ZelResult r = m_Window->ReadPixels(0, 0, w, h, image.Get());
  if (r < 0) return r;
  if (!storage) storage = GetDefaultStorage();
  if (!storage) return ZEL_E_FAIL;
  // Large enough for any counter: "Screen", at most 10 digits, ".bmp" and the terminator take 21
  // bytes.
  char free[32];
  if (!name) {
    for (;;) {
      std::snprintf(free, sizeof free, "Screen%03u.bmp", g_ScreenShotCounter);
      IXStream* existing = nullptr;
      // A name that can't be opened for reading counts as free. With Screen000.bmp and
      // Screen001.bmp present, both are opened and released, the counter reaches 2 and
      // Screen002.bmp is written. The counter stays at 2, so the next call finds that file and
      // moves on to 3.
      if (storage->OpenStream(free, kXStorageRead, &existing) < 0 || !existing) break;
      existing->Release();
      ++g_ScreenShotCounter;
    }
    // Points into the local buffer, which lives long enough for the error message at the end.
    name = free;
  }
  IXStream* made = nullptr;
  r = storage->CreateStream(name, kXStorageWrite | kXStorageCreate, &made);
  if (r < 0 || !made) return r < 0 ? r : ZEL_E_FAIL;
  ZelPtr<IXStream> stream;
  stream.Attach(made);
  r = WriteImageAsBmp(image.Get(), stream.Get(), false, 0);
  // A failed write (a full disk) is reported, not a saved screenshot.
  if (r < 0) std::printf("ERROR! The screenshot %s could not be written whole\n", name);
  return r < 0 ? r : ZEL_OK;
}

// The switches live in the draw action, not here: without one, a set is dropped and still returns
// ZEL_OK, and a get returns false.
#define XRENDER_FORWARD_SWITCH(Name)                                                      \
  ZelResult XOpenGLRenderManager::Set##Name(bool on) {                                    \
    if (m_DrawAction) m_DrawAction->Set##Name(on);                                        \
    return ZEL_OK;                                                                        \
  }                                                                                       \
  bool XOpenGLRenderManager::Get##Name() { return m_DrawAction && m_DrawAction->Get##Name(); }
XRENDER_FORWARD_SWITCH(DisplayFakeMips)
XRENDER_FORWARD_SWITCH(DisplayShaders)
XRENDER_FORWARD_SWITCH(DisplayDrawCalls)
XRENDER_FORWARD_SWITCH(DisplayBounds)
#undef XRENDER_FORWARD_SWITCH

IXRenderContext* XOpenGLRenderManager::GetRenderContext() { return m_Context.Get(); }
uint32_t XOpenGLRenderManager::GetDrawCallCount() { return m_DrawAction ? m_DrawAction->GetDrawCallCount() : 0; }

// The two entries differ in when resources are updated: before the cull, if asked, or after the
// draw.
ZelResult XOpenGLRenderManager::RenderFrame(uint32_t ms, bool update) { return Frame(ms, update, false); }
ZelResult XOpenGLRenderManager::RenderFrameThenUpdate(uint32_t ms) { return Frame(ms, false, true); }

ZelResult XOpenGLRenderManager::Frame(uint32_t ms, bool update, bool thenUpdate) {
  // A skipped frame leaves before the lock, so neither the total time nor the resources advance.
  if (m_SkipRendering) return ZEL_OK;
  if (!m_ProfilePointsMade) {
    m_ProfilePointsMade = true;
    g_ProfileRenderScene = ZelProfileSection("RenderScene");
    g_ProfileCullSort = ZelProfileSection("CullSort");
    g_ProfileDraw = ZelProfileSection("Draw");
    g_ProfileOverlayDraw = ZelProfileSection("OverlayDraw");
  }
  // Failing to get the lock drops the frame before time advances. From here to
  // ZelUnlockRenderContext there must be no early return, or the lock would stay held.
  if (ZelLockRenderContext(5000) < 0) return ZEL_E_FAIL;
  // A frame that is neither culled nor drawn reads no cut-out mesh's vertices: their builds
  // wait until something asks for them (turning this off again builds them all).
  const bool drawsNothing = !HasDisplay() && !g_HeadlessCullSort;
  XPaperClipInstance::SetBuildsDeferred(drawsNothing);
  XGraphicalResourceManager* grm = XRenderDetail::CurrentGrm();
  const float seconds = static_cast<float>(ms) / 1000.0f;
  // With both flags false, m_TotalTime stands still and the same moment is drawn again. With
  // thenUpdate the time advances here but the resources wait until after the draw, so the cull and
  // draw see the new time with the old resource state. A step of 16 ms adds 0.016.
  if (update) {
    if (grm) UpdateResources(*grm, seconds, drawsNothing);
    m_TotalTime += seconds;
  } else if (thenUpdate) {
    m_TotalTime += seconds;
  }
  if (m_CullSort) m_CullSort->SetTime(m_TotalTime);
  if (m_DrawAction) m_DrawAction->SetTime(m_TotalTime);

  // A frame with nothing to cull, draw or show takes no time worth a clock read (one is a
  // system call on some machines): its timings are 0.
  const bool timed = !drawsNothing || m_Window.Get() != nullptr;
  const auto clock = [timed] { return timed ? ZelGetTimeMs() : 0u; };
  const auto elapsed = [timed](uint32_t t) { return timed ? Elapsed(t) : 0u; };
  const uint32_t t0 = clock();
  // An empty range: without a cull action or resource manager, the scene loops below run zero
  // times.
  uint32_t first = 1, last = 0;
  ZelPtr<XContainer> result;
  if (m_CullSort && grm) {
    first = grm->GetFirstRenderedScene();
    // The range ends at the lower of the two limits: with 3 scenes and a last rendered scene of 5,
    // last is 2.
    last = std::min<uint32_t>(static_cast<uint8_t>(m_SceneCount - 1), grm->GetLastRenderedScene());
  }
  if (m_CullSort && grm && (HasDisplay() || g_HeadlessCullSort)) {
    // Reset once, before the loop, so that the scenes gather in a single result.
    m_CullSort->Reset();
    // s is wider than the 8-bit scene number, so the loop can end even when last is 255.
    for (uint32_t s = first; s <= last; ++s) {
      XBinSelector* root = grm->GetSceneBin(static_cast<uint8_t>(s));
      if (!root) continue;
      if (thenUpdate) {
        if (m_Bound) m_Bound->Apply(root, nullptr, nullptr);
      } else if (grm->GetSceneCulling(static_cast<uint8_t>(s))) {
        m_CullSort->SetCullEnabled(true);
        if (m_Bound) m_Bound->Apply(root, nullptr, nullptr);
      } else {
        // A scene with culling off skips the bounding pass but still goes through Apply below, so
        // its content reaches the result.
        m_CullSort->SetCullEnabled(false);
      }
      m_CullSort->SetCamera(GetSceneCamera(static_cast<int32_t>(s)));
      m_CullSort->Apply(root, nullptr, nullptr);
    }
    result = m_CullSort->GetResult();
  }
  // Timings are kept in milliseconds, so that the overlay line shows them.
  m_CullTime = elapsed(t0);

  if (m_Context && m_DrawAction) {
    m_Context->BeginFrame();
    uint32_t mask = IXRenderContext::kClearDepth;
    if (m_RenderFlags & kFlagClearColor) mask |= IXRenderContext::kClearColor;
    m_Context->Clear(mask);
    // The scene is drawn into a smaller viewport whose height depends on the old width: 640 gives
    // 512 by 512, 480 gives 512 by 256. The old size is handed to the draw action, as the viewport
    // no longer tells it.
    if (!thenUpdate && (m_GlFlags & kFlagDepthOfField)) {
      int32_t x = 0, y = 0, w = 0, h = 0;
      m_Context->GetViewport(&x, &y, &w, &h);
      m_Context->SetViewport(0, 0, 512, w < 481 ? 256 : 512);
      m_DrawAction->SetScreenCopySize(w, h);
    }
    // Scene 0's camera gives the starting matrices even when the rendered range begins at a later
    // scene.
    if (IXCamera* camera0 = GetSceneCamera(0)) {
      m_Context->SetProjectionMatrix(camera0->GetProjectionMatrix());
      m_DrawAction->SetTransform(camera0->GetViewMatrix());
    }
    const uint32_t t1 = ZelGetTimeMs();
    // The result is null when no cull ran; the buffers are then still cleared and the overlay
    // still drawn.
    if (result) m_DrawAction->Apply(result.Get(), nullptr, nullptr);
    m_DrawTime = Elapsed(t1);
    if (m_Overlay) {
      if (m_RenderFlags & kFlagOverlay) {
        // The cull and draw times belong to this frame, but the wait time is the previous frame's,
        // since it is measured after the flip below.
        m_Overlay->Print("cull: %5d draw: %5d wait: %5d  tri#: %5d\n", static_cast<int>(m_CullTime),
                         static_cast<int>(m_DrawTime), static_cast<int>(m_WaitTime),
                         static_cast<int>(m_DrawAction->GetTriangleCount()));
        m_Overlay->Draw(m_DrawAction.Get());
      } else {
        // Text added while the overlay is off is dropped here, or it would pile up.
        m_Overlay->Clear();
      }
    }
    // A frame that updates afterwards neither draws nor ends the debug lines; they stay for the
    // next RenderFrame.
    if (!thenUpdate)
      for (uint32_t s = first; s <= last; ++s) DrawDebugLines(static_cast<uint8_t>(s));
    m_Context->EndFrame();
  } else {
    // Headless: the frame's overlay text and the one-frame lines of the rendered scenes still
    // end with the frame, so that neither grows.
    if (m_Overlay) m_Overlay->Clear();
    if (!thenUpdate) m_DebugLines.EndFrames(first, last);
  }
  // Still inside the lock, and after the draw has finished reading the resources.
  if (thenUpdate && grm) UpdateResources(*grm, seconds, drawsNothing);
  const uint32_t t2 = clock();
  ZelUnlockRenderContext();
  // Flips after unlocking, so a flip that waits for the screen does not hold up others who need
  // the lock. The wait time covers the unlock and the flip.
  if (m_Window) m_Window->Flip();
  m_WaitTime = elapsed(t2);
  return ZEL_OK;
}

// Draws one scene's lines with its own camera, then puts the GL switches, depth function and
// colour array back. Needs a current context, so Frame calls it before EndFrame.
void XOpenGLRenderManager::DrawDebugLines(uint8_t scene) {
  if (m_DebugLines.IsEmpty(scene)) return;
  const XglTable& gl = ::Xgl();
  const bool blend = gl.IsEnabled(GL_BLEND) == GL_TRUE;
  const bool depth = gl.IsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  const bool lighting = gl.IsEnabled(GL_LIGHTING) == GL_TRUE;
  const bool texture = gl.IsEnabled(GL_TEXTURE_2D) == GL_TRUE;
  GLint depthFunc = GL_LESS;
  gl.GetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  // The switches go through the shadow state, so that it keeps mirroring GL.
  XglState* state = XglCurrentState();
  const bool colorArray = state && state->desiredArrays[XglState::kColor] != 0;
  XglDisable(kXglBlend);
  XglEnable(kXglDepthTest);
  XglDisable(kXglLighting);
  XglDisable(kXglTexture2D);
  // Lets a line at exactly the depth of a drawn surface pass; GL_LESS would reject it.
  gl.DepthFunc(GL_LEQUAL);
  // With the colour array on, the vertices would take their colour from that array and not from
  // Color4f below.
  XglSetDesiredArray(XglState::kColor, false);
  XglFlushClientArrays();
  IXCamera* previous = nullptr;
  const std::vector<DebugLineInfo>* lists[2] = {&m_DebugLines.Persistent(scene), &m_DebugLines.OneFrame(scene)};
  for (const std::vector<DebugLineInfo>* list : lists)
    for (const DebugLineInfo& line : *list) {
      if (line.scene != scene) continue;
      IXCamera* camera = GetSceneCamera(line.scene);
      // The matrices are loaded only when the camera changes, so once for a scene's whole list.
      // Without a camera, the matrices already in GL stay in use.
      if (camera && camera != previous) {
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadMatrixf(reinterpret_cast<const float*>(camera->GetProjectionMatrix()));
        gl.MatrixMode(GL_MODELVIEW);
        gl.LoadMatrixf(reinterpret_cast<const float*>(camera->GetViewMatrix()));
        previous = camera;
      }
      // Scales byte channels to 0..1: 255 gives 1.0 and 51 gives 0.2.
      gl.Color4f(line.red / 255.0f, line.green / 255.0f, line.blue / 255.0f, line.alpha / 255.0f);
      const float points[6] = {line.from.x, line.from.y, line.from.z, line.to.x, line.to.y, line.to.z};
      // GL keeps only the address and reads the array during DrawArrays, so each line must be
      // drawn before points goes out of scope.
      gl.VertexPointer(3, GL_FLOAT, 0, points);
      gl.DrawArrays(GL_LINES, 0, 2);
    }
  XglSetDesiredArray(XglState::kColor, colorArray);
  XglFlushClientArrays();
  if (blend) XglEnable(kXglBlend); else XglDisable(kXglBlend);
  if (depth) XglEnable(kXglDepthTest); else XglDisable(kXglDepthTest);
  if (lighting) XglEnable(kXglLighting); else XglDisable(kXglLighting);
  if (texture) XglEnable(kXglTexture2D); else XglDisable(kXglTexture2D);
  gl.DepthFunc(static_cast<GLenum>(depthFunc));
  // Comes after the loops, since lists points into m_DebugLines and this call ends the one-frame
  // lines.
  m_DebugLines.EndFrame(scene);
}
