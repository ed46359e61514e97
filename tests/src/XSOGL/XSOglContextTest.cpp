// The context, window, screen and display modes over the recording GL table and a platform
// table of the tests' own that answers SDL's calls without a display.
#include <gtest/gtest.h>

#include "XS/XImage.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglDisplayMode.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOGL/XOglRenderSurface.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XOglWindow.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// A pretend display: one window of 800 x 600 units on a display of 1920 x 1080, its drawable
// twice as dense, and a list of display modes.
struct FakeSdl {
  // What the last make-current call stored; the two getters of the table answer from here. A test
  // can also set them directly to pretend that SDL already has a context.
  SDL_Window* current = nullptr;
  SDL_GLContext currentContext = nullptr;
  Uint32 flags = 0;
  // Counts the calls that set full-screen flags, whichever way they switch, so a test can tell a
  // needless call from none.
  int toggles = 0, makeCurrent = 0;
  int size[2] = {800, 600};
  int position[2] = {0, 0};
  std::vector<SDL_DisplayMode> modes;
};
// The table holds plain function pointers, which can't capture a fixture, so its functions reach
// the current one through this. It is set only while a fixture is alive.
FakeSdl* g_Sdl = nullptr;

// Made-up handles. The fake table stores them and hands them back without following them, so they
// only need to be non-null and distinct.
SDL_Window* const kWindow = reinterpret_cast<SDL_Window*>(uintptr_t{0x1000});
SDL_GLContext const kContext = reinterpret_cast<SDL_GLContext>(uintptr_t{0x2000});

// The entries are matched to the members of XOglPlatform by position alone. Setting the size and
// setting the position have the same signature, so swapping them would still compile. The drawable
// size is twice the window size: 800 x 600 units are 1600 x 1200 pixels.
const XOglPlatform kFake = {
    [](SDL_Window* w, SDL_GLContext c) {
      ++g_Sdl->makeCurrent;
      g_Sdl->current = w;
      g_Sdl->currentContext = c;
      return 0;
    },
    [] { return g_Sdl->current; },
    [] { return g_Sdl->currentContext; },
    [](const char*) -> void* { return nullptr; },
    [](SDL_Window*, int* w, int* h) { *w = 2 * g_Sdl->size[0], *h = 2 * g_Sdl->size[1]; },
    [](SDL_Window*, int* w, int* h) { *w = g_Sdl->size[0], *h = g_Sdl->size[1]; },
    [](SDL_Window*, int w, int h) { g_Sdl->size[0] = w, g_Sdl->size[1] = h; },
    [](SDL_Window*, int* x, int* y) { *x = g_Sdl->position[0], *y = g_Sdl->position[1]; },
    [](SDL_Window*, int x, int y) { g_Sdl->position[0] = x, g_Sdl->position[1] = y; },
    [](SDL_Window*) { return g_Sdl->flags; },
    [](SDL_Window*, Uint32 f) {
      ++g_Sdl->toggles;
      g_Sdl->flags = f;
      return 0;
    },
    [](SDL_Window*) {},
    [](int, SDL_Rect* r) {
      *r = {0, 0, 1920, 1080};
      return 0;
    },
    [](int) { return static_cast<int>(g_Sdl->modes.size()); },
    [](int, int i, SDL_DisplayMode* m) {
      *m = g_Sdl->modes[static_cast<size_t>(i)];
      return 0;
    },
};

class XSOglContextTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the pointer leads to a finished FakeSdl. The
  // destructor takes the table out before sdl is destroyed, and a test's own locals are gone by
  // then.
  XSOglContextTest() {
    g_Sdl = &sdl;
    XOglUsePlatform(&kFake);
  }
  ~XSOglContextTest() override {
    XOglUsePlatform(nullptr);
    g_Sdl = nullptr;
  }
  FakeSdl sdl;
  Recorder gl;
};

TEST(XSOglExtensions, OnlyWholeTokensAreFound) {
  const char* name = "GL_EXT_blend_minmax";
  struct Case {
    const char* list;
    const char* name;
    bool found;
  };
  // A match must be bounded by a space or an end of the list on both sides, so a longer name that
  // starts or ends with the one sought does not count. An empty name is refused, and so is one
  // with a space in it, even where its text occurs in the list.
  const Case cases[] = {
      {"GL_EXT_blend_minmax GL_ARB_multitexture", name, true},
      {"GL_ARB_multitexture GL_EXT_blend_minmax GL_EXT_fog_coord", name, true},
      {"GL_ARB_multitexture GL_EXT_blend_minmax", name, true},
      {"GL_EXT_blend_minmax2", name, false},
      {"XGL_EXT_blend_minmax", name, false},
      {"GL_EXT_blend_minmax2 GL_EXT_blend_minmax", name, true},  // every occurrence is tried
      {"GL_EXT_blend_minmax", "", false},
      {"GL_EXT_blend_minmax GL_EXT_fog_coord", "GL_EXT_blend_minmax GL_EXT_fog_coord", false},
      {"", name, false},
  };
  for (const Case& c : cases) EXPECT_EQ(XOglExtensionListHas(c.list, c.name), c.found) << c.list << " / " << c.name;
}

TEST_F(XSOglContextTest, AttachingANativeContextReadsExtensionsAndSetsTheDefaultState) {
  // Set before the attach, because that is when the list is read.
  gl.extensions = "GL_EXT_texture_filter_anisotropic GL_EXT_blend_subtract";
  ZelPtr<XOglContext> context = Make<XOglContext>();
  EXPECT_EQ(context->AttachNativeContext(nullptr), static_cast<ZelResult>(0x80000008u));
  EXPECT_TRUE(gl.calls.empty()) << "no GL call without a context";
  ASSERT_EQ(context->AttachNativeContext(kContext), ZEL_OK);
  EXPECT_TRUE(XOglHasExtension(kExtTextureFilterAnisotropic));
  EXPECT_TRUE(XOglHasExtension(kExtBlendSubtract));
  EXPECT_FALSE(XOglHasExtension(kExtBlendMinmax));
  // Attaching also makes the context's own shadow state the current one.
  EXPECT_EQ(XglCurrentState(), context->GetShadowState());
  EXPECT_TRUE(gl.enabled.count(GL_DEPTH_TEST));
  EXPECT_FALSE(gl.enabled.count(GL_CULL_FACE));
  const std::vector<const Call*> depth = gl.Of(F::DepthFunc);
  ASSERT_FALSE(depth.empty());
  EXPECT_EQ(depth.back()->args[0], GL_LEQUAL);
  // The extension flags are asked for without naming a context, so they are not tied to this one.
  // They are cleared by hand, or later tests would find them on.
  context.Reset();
  XOglSetExtension(kExtTextureFilterAnisotropic, false);
  XOglSetExtension(kExtBlendSubtract, false);
}

TEST_F(XSOglContextTest, ClearRestoresTheDepthWriteMask) {
  ZelPtr<XOglContext> context = Make<XOglContext>();
  // GL clears the depth buffer only where depth writes are on, so Clear must switch them on and
  // then put back what was there. Both starting values are tried: always leaving writes on would
  // pass the first and fail the second.
  for (bool before : {true, false}) {
    gl.depthMask = before;
    gl.Clear();
    ASSERT_EQ(context->Clear(IXRenderContext::kClearDepth), ZEL_OK);
    EXPECT_EQ(gl.depthMask, before);
    const std::vector<const Call*> masks = gl.Of(F::DepthMask);
    // Two calls are expected, one before the clear and one after, even when writes were on
    // already.
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0]->args[0], GL_TRUE) << "writes on for the clear";
    ASSERT_EQ(gl.Count(F::Clear), 1u);
    EXPECT_EQ(gl.Of(F::Clear)[0]->args[0], GL_DEPTH_BUFFER_BIT);
  }
}

TEST_F(XSOglContextTest, ViewportIsStoredAndReadBackThroughAnyPointers) {
  ZelPtr<XOglContext> context = Make<XOglContext>();
  // Each pointer may be null, even all four, and that is no error. The order is x, y, width,
  // height, so the later call asks for y and width alone.
  EXPECT_EQ(context->GetViewport(nullptr, nullptr, nullptr, nullptr), ZEL_OK);
  ASSERT_EQ(context->SetViewport(1, 2, 300, 400), ZEL_OK);
  EXPECT_EQ(gl.viewport[2], 300);
  int32_t w = 0, y = 0;
  EXPECT_EQ(context->GetViewport(nullptr, &y, &w, nullptr), ZEL_OK);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(w, 300);
}

TEST_F(XSOglContextTest, DisplayModesAreWidestFirstWithoutRepeats) {
  auto mode = [](int w, int h) {
    SDL_DisplayMode m{};
    m.w = w, m.h = h, m.refresh_rate = 75;
    return m;
  };
  // Out of order and with 1440 x 900 twice, so four entries become three. Equal widths are ordered
  // by height, which puts 1440 x 1080 before 1440 x 900.
  sdl.modes = {mode(1440, 900), mode(1920, 1200), mode(1440, 900), mode(1440, 1080)};
  ZelPtr<XOglScreen> screen = Make<XOglScreen>();
  int32_t count = 0;
  IXDisplayMode* const* modes = screen->GetDisplayModes(&count);
  ASSERT_EQ(count, 3);
  int32_t w = 0, h = 0;
  modes[0]->GetSize(&w, &h);
  EXPECT_EQ(w, 1920);
  modes[1]->GetSize(&w, &h);
  EXPECT_EQ(h, 1080);
  modes[2]->GetSize(&w, &h);
  EXPECT_EQ(h, 900);
  // The fake modes say 75, so the rate reported here is not taken from SDL's list.
  EXPECT_EQ(modes[0]->GetRefreshRate(), 60u);
  EXPECT_EQ(modes[0]->GetBitsPerPixel(), 32u);
  EXPECT_EQ(modes[0]->GetKind(), 2u);
  // With SDL's list now empty, building again would give no modes. The same array and count show
  // that the first result is kept.
  sdl.modes.clear();
  EXPECT_EQ(screen->GetDisplayModes(&count), modes) << "built once";
  EXPECT_EQ(count, 3);
  EXPECT_EQ(screen->GetCurrentDisplayModes(&count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(XSOglContextTest, WindowCreateTogglesOnlyWhenTheModeDiffers) {
  ZelPtr<XOglScreen> screen = Make<XOglScreen>();
  screen->SetNativeScreen(0);
  ZelPtr<XOglWindow> window = Make<XOglWindow>();
  window->SetNativeHandles(kWindow, kWindow);
  // The fake flags are 0, so a windowed Create already matches and sets nothing. The size is given
  // in pixels: with 1600 pixels over 800 units, 640 x 480 becomes 320 x 240 units, placed at 800,
  // 420.
  ASSERT_EQ(window->Create(screen, "", 0, 0, 640, 480, nullptr, false, 0), ZEL_OK);
  EXPECT_EQ(sdl.toggles, 0);
  // Sized in window units (the drawable is twice as dense) and centred on the display.
  EXPECT_EQ(sdl.size[0], 320);
  EXPECT_EQ(sdl.size[1], 240);
  EXPECT_EQ(sdl.position[0], (1920 - 320) / 2);
  EXPECT_EQ(sdl.position[1], (1080 - 240) / 2);
  ASSERT_EQ(window->Create(screen, "", 0, 0, 640, 480, nullptr, true, 0), ZEL_OK);
  EXPECT_EQ(sdl.toggles, 1);
  EXPECT_TRUE(window->IsFullScreen());
  ASSERT_EQ(window->Create(screen, "", 0, 0, 640, 480, nullptr, true, 0), ZEL_OK);
  EXPECT_EQ(sdl.toggles, 1);
  // A window larger than the display is never put left of or above it.
  ZelPtr<XOglWindow> big = Make<XOglWindow>();
  big->SetNativeHandles(kWindow, kWindow);
  // Puts the pretend window back out of full screen, so the next Create, which asks for a window,
  // starts from a matching mode.
  sdl.flags = 0;
  ASSERT_EQ(big->Create(screen, "", 0, 0, 6000, 4000, nullptr, false, 0), ZEL_OK);
  // 6000 x 4000 pixels are 3000 x 2000 units. Centring would give (1920 - 3000) / 2 = -540 and
  // (1080 - 2000) / 2 = -460, and both are raised to 0.
  EXPECT_EQ(sdl.position[0], 0);
  EXPECT_EQ(sdl.position[1], 0);
}

TEST_F(XSOglContextTest, WindowJobsGoThroughThePlatformsPoster) {
  std::vector<std::function<void()>> jobs;
  // The poster only queues jobs, so the test decides when they run. ToggleFullScreen returns
  // ZEL_OK once its job is posted; the switch itself happens when the job is called.
  XOglWindow::SetMainThreadPoster([&](std::function<void()> job) { jobs.push_back(std::move(job)); });
  ZelPtr<XOglWindow> window = Make<XOglWindow>();
  window->SetNativeHandles(kWindow, kWindow);
  ASSERT_EQ(window->ToggleFullScreen(100, 100), ZEL_OK);
  EXPECT_EQ(sdl.toggles, 0);
  ASSERT_EQ(jobs.size(), 1u);
  jobs[0]();
  EXPECT_EQ(sdl.toggles, 1);
  // The poster is static and refers to the local jobs, so it must be removed before this test
  // returns.
  XOglWindow::SetMainThreadPoster(nullptr);
}

TEST_F(XSOglContextTest, AttachTargetRefusesWhatItCannotDrawInto) {
  const ZelResult kFail = static_cast<ZelResult>(0x80000008u);
  ZelPtr<XOglContext> context = Make<XOglContext>();
  EXPECT_EQ(context->AttachTarget(nullptr), kFail);
  ZelPtr<XOglScreen> screen = Make<XOglScreen>();
  // The cast forces a screen through the parameter's type, so the refusal must come from what the
  // object itself answers when asked for a render target.
  EXPECT_EQ(context->AttachTarget(reinterpret_cast<IXRenderTarget*>(static_cast<IXOglScreen*>(screen.Get()))), kFail);
  // A window that has no context: both targets are dropped.
  ZelPtr<XOglWindow> window = Make<XOglWindow>();
  window->SetNativeHandles(kWindow, kWindow);
  EXPECT_EQ(context->AttachTarget(window), kFail);
  EXPECT_EQ(context->GetTarget(), nullptr);
  // With SDL's current context on the window's view, it attaches and draws there.
  sdl.current = kWindow;
  sdl.currentContext = kContext;
  EXPECT_EQ(context->AttachTarget(window), ZEL_OK);
  EXPECT_EQ(context->GetTarget(), static_cast<IXRenderTarget*>(window.Get()));
  EXPECT_EQ(context->GetNativeContext(), kContext);
  // A surface answers for the target now.
  ZelPtr<XOglRenderSurface> surface = Make<XOglRenderSurface>();
  EXPECT_EQ(context->AttachTarget(surface), ZEL_OK);
  EXPECT_EQ(context->GetTarget(), static_cast<IXRenderTarget*>(surface.Get()));
  // Locals are destroyed in reverse order, so the context, declared first, would go last.
  // Resetting it here lets it go while the targets it was attached to still exist.
  context.Reset();
}

TEST_F(XSOglContextTest, ReadPixelsFillsAWholeRowOfFour) {
  ZelPtr<XOglContext> context = Make<XOglContext>();
  ZelPtr<XOglWindow> window = Make<XOglWindow>();
  window->SetNativeHandles(kWindow, kWindow);
  window->SetContext(context);
  ASSERT_EQ(context->AttachNativeContext(kContext), ZEL_OK);
  ZelPtr<XImage> image = Make<XImage>();
  gl.Clear();
  ASSERT_EQ(window->ReadPixels(0, 0, 1023, 10, image), ZEL_OK);
  // The width is rounded up to a multiple of four, 1023 to 1024, while the height stays 10. At
  // three bytes a pixel a row is then 3072 bytes, which suits GL's default row alignment of four
  // without padding.
  EXPECT_EQ(image->GetWidth(), 1024);
  EXPECT_EQ(image->GetHeight(), 10);
  EXPECT_EQ(image->GetFormat(), kImageFormat_R8G8B8);
  const std::vector<const Call*> reads = gl.Of(F::ReadPixels);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]->args[2], 1024.0);
  EXPECT_EQ(reads[0]->args[4], GL_RGB);
  ASSERT_EQ(gl.Count(F::ReadBuffer), 1u);
  EXPECT_EQ(gl.Of(F::ReadBuffer)[0]->args[0], GL_BACK) << "the buffer being drawn, not the front";
  // Unlinks the window first, so it doesn't hold on to the context that is released next.
  window->SetContext(nullptr);
  context.Reset();
}

}  // namespace
