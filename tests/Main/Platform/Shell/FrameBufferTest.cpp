// The off-screen frame buffer and the stretch to the window, on a GLX window of the tests' own
// X server; and the start resolution the view chooses with a GL context. The picture is read
// back from the window before the swap and from the X server's screen after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/OffscreenGl.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XRender/IXRenderManager.h"
#include "XInput/DisplayMetrics.h"
#include "XSOGL/Xgl.h"
#include "XvfbServer.h"

namespace {

using ShellTest::Rgb;
using ShellTest::XvfbServer;

// ASSERT_TRUE returns from the function it stands in, so it needs a void one; wrapped here, a
// failed sync fails the case while the caller's body goes on.
void SyncWithServer(SDL_Window* window) { ASSERT_TRUE(ShellTest::SyncWithServer(window)); }

// A GLX window on the shared X server, its context attached to the OpenGL classes; a missing
// server or GL fails the test.
class GlWindowTest : public ::testing::Test {
 protected:
  // The server is checked before the window, so a missing server is reported with its own error
  // instead of as a GL failure.
  void OpenWindow(int width, int height) {
    XvfbServer* server = XvfbServer::Shared();
    ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
    ASSERT_TRUE(gl.Open(width, height)) << gl.Error();
  }
  VunksTest::OffscreenGl gl;
};

// ---- Frame buffer --------------------------------------------------------------------------

using FrameBufferTest = GlWindowTest;

TEST_F(FrameBufferTest, AOneByOneTargetIsCompleteWithAOneByOneViewportAndDestroyingTwiceIsHarmless) {
  OpenWindow(32, 32);
  const XglTable& gl = Xgl();
  FrameBuffer fb;
  ASSERT_TRUE(FrameBuffer::CreateTextureTarget(fb, true, 1, 1));
  EXPECT_NE(fb.m_frameBufferHandle, 0u);
  EXPECT_NE(fb.m_textureBufferHandle, 0u);
  EXPECT_NE(fb.m_depthBufferHandle, 0u);
  FrameBuffer::Bind(fb);
  EXPECT_EQ(gl.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  // Filled with -1 so that a query that wrote nothing could not pass for the expected {0, 0, 1,
  // 1}.
  GLint viewport[4] = {-1, -1, -1, -1};
  gl.GetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 1, 1}));
  // The first call deletes the names and sets them to 0, so the second has nothing left to delete
  // and must raise no GL error. The size is not cleared: the checks below expect width and height
  // still at 1.
  FrameBuffer::Destroy(fb);
  FrameBuffer::Destroy(fb);
  EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(fb.m_frameBufferHandle + fb.m_textureBufferHandle + fb.m_depthBufferHandle, 0u);
  EXPECT_EQ(fb.m_width, 1);
  EXPECT_EQ(fb.m_height, 1);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(FrameBufferTest, AnIncompleteTargetIsLoggedAndGivesItsNamesBack) {
  OpenWindow(32, 32);
  FrameBuffer fb;
  testing::internal::CaptureStdout();
  // GL counts an attachment of zero width or height as incomplete, so 0 x 0 reaches the failure
  // path on any driver. The names made before the status check must be given back, which the zero
  // handles below show.
  EXPECT_FALSE(FrameBuffer::CreateTextureTarget(fb, true, 0, 0));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("failed to make complete framebuffer object"), std::string::npos) << out;
  EXPECT_FALSE(fb.IsCreated());
  EXPECT_EQ(fb.m_textureBufferHandle + fb.m_depthBufferHandle, 0u);
  // Nothing to draw: no texture.
  FrameBuffer::DrawFullScreenQuad(fb, nullptr);
  EXPECT_EQ(Xgl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A 4 x 2 checker of colours that 5-6-5 holds exactly, row 0 at the bottom (GL's order).
const Rgb kChecker[2][4] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
    {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {0, 0, 0}},
};

bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Each texel covers 64 / 4 = 16 pixels across and 32 / 2 = 16 up. The picture is painted into a 4
// x 2 target, stretched into the window's back buffer and compared there, then swapped and
// compared again on the X screen, so a failure tells the drawing apart from the presenting.
TEST_F(FrameBufferTest, ACheckerStretchedOverTheWindowIsSixteenPixelBlocksWithRowZeroAtTheBottom) {
  constexpr int kW = 64, kH = 32;
  OpenWindow(kW, kH);
  // An origin away from (0, 0) makes the screen comparison depend on the window's real offset. The
  // window is shown before drawing because GL does not define the pixels of a window that is not
  // visible.
  SDL_SetWindowPosition(gl.NativeWindow(), 200, 100);
  SDL_ShowWindow(gl.NativeWindow());
  const XglTable& g = Xgl();
  FrameBuffer game;
  ASSERT_TRUE(FrameBuffer::CreateTextureTarget(game, true, 4, 2));
  FrameBuffer::Bind(game);
  // Clear obeys the scissor box, so a 1 x 1 box turns each clear into the painting of one texel
  // without any shader or vertex data: x = 2, y = 1 paints kChecker[1][2], magenta.
  g.Enable(GL_SCISSOR_TEST);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgb& c = kChecker[y][x];
      g.Scissor(x, y, 1, 1);
      g.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
      g.Clear(GL_COLOR_BUFFER_BIT);
    }
  // Left on, the last box, one pixel at (3, 1), would clip the grey clear and the stretch.
  g.Disable(GL_SCISSOR_TEST);
  // Turned on before the quad so that the check after it can tell whether the quad leaves it on.
  XglEnable(kXglBlend);
  FrameBuffer window;  // the window's own frame buffer at its size
  window.m_width = kW;
  window.m_height = kH;
  FrameBuffer::Bind(window);
  // Grey is not one of the checker's colours, so every pixel the quad fails to cover counts as
  // wrong.
  g.ClearColor(0.5f, 0.5f, 0.5f, 1);
  g.Clear(GL_COLOR_BUFFER_BIT);
  FrameBuffer::DrawFullScreenQuad(game, nullptr);

  // The quad leaves blending on and no texture target wanted.
  EXPECT_EQ(g.IsEnabled(GL_BLEND), GL_TRUE);
  EXPECT_EQ(XglCurrentState()->desiredUnits[0] & XglState::kTargetMask, 0);

  std::vector<uint8_t> back(static_cast<size_t>(kW) * kH * 3);
  // Rows are packed without padding, as the index (y * kW + x) * 3 assumes. At 64 * 3 = 192 bytes
  // a row GL's default alignment of 4 would add none either, but a width such as 33 would break
  // the index.
  g.PixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer is read before the swap, since its contents are undefined afterwards.
  g.ReadBuffer(GL_BACK);
  g.ReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, back.data());
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = &back[(static_cast<size_t>(y) * kW + x) * 3];
      // ReadPixels gives the bottom row first, the same order as kChecker, so y needs no flip:
      // pixel (40, 20) belongs to texel (40 / 16, 20 / 16) = (2, 1).
      if (!Same(Rgb{p[0], p[1], p[2]}, kChecker[y / 16][x / 16])) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "pixels of the window (bottom row first) off the checker";

  SDL_GL_SwapWindow(gl.NativeWindow());
  // The swap reaches the X server asynchronously; without this wait the screen could be read
  // before the picture is on it.
  SyncWithServer(gl.NativeWindow());
  int left = 0, top = 0;
  // The position is asked for instead of taken as (200, 100), because the window may have been
  // placed elsewhere.
  SDL_GetWindowPosition(gl.NativeWindow(), &left, &top);
  int sw = 0, sh = 0;
  std::vector<Rgb> screen;
  ASSERT_TRUE(XvfbServer::Shared()->ReadScreen(sw, sh, screen));
  // The window must lie wholly inside the screen on these sides, or the index into the screen's
  // pixels would run into the next row or past the end.
  ASSERT_LE(left + kW, sw);
  ASSERT_LE(top + kH, sh);
  wrong = 0;
  for (int row = 0; row < kH; ++row)
    for (int x = 0; x < kW; ++x) {
      // The top row, 0, becomes y = 31 and so checker row 31 / 16 = 1.
      const int y = kH - 1 - row;  // the screen's rows run top down
      if (!Same(screen[static_cast<size_t>(top + row) * sw + left + x], kChecker[y / 16][x / 16])) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "pixels of the X screen at (" << left << ", " << top << ") off the checker";
  FrameBuffer::Destroy(game);
  SDL_HideWindow(gl.NativeWindow());
}

// ---- Start resolution ----------------------------------------------------------------------

class StartResolutionTest : public GlWindowTest {
 protected:
  // The save files are deleted before each case, so a resolution stored by one case is not found
  // by the next.
  void SetUp() override {
    OpenWindow(32, 32);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_EQ(store->DeleteFiles(), ZEL_OK);
  }
  // A view over the test's window, prepared; what it printed.
  std::string Prepare(std::vector<EAGLView::Size> modes, FrameBuffer* made, bool* fullScreen) {
    // The capture lasts until the view has been destroyed, so the returned text also holds
    // anything printed on its way out.
    EAGLView::Options o;
    o.window = gl.NativeWindow();
    o.context = gl.NativeContext();
    o.modes = std::move(modes);
    o.calls = EAGLView::Calls{};
    testing::internal::CaptureStdout();
    {
      EAGLView view(o);
      view.PrepareOpenGL();
      *made = view.GetFrameBuffer();
      *fullScreen = view.GetFullscreenWish();
      // The view's own names go with its context's use in this test.
      view.LockLogic();
      // The context lock is taken inside the logic lock, the order the view's fault count checks.
      // The copy carries the same GL names, so destroying it frees the view's target.
      view.LockContext();
      FrameBuffer copy = view.GetFrameBuffer();
      FrameBuffer::Destroy(copy);
      view.UnlockContext();
      view.UnlockLogic();
    }
    // Makes the test's context current on this thread again, whatever the view left, for the GL
    // calls and the closing of the window that follow.
    SDL_GL_MakeCurrent(gl.NativeWindow(), gl.NativeContext());
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(StartResolutionTest, ASavedResolutionGivesAFrameBufferOfThatSizeAndItsWindowedWish) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  constexpr uint32_t kDisplay = SaveDictionaryStore::kDisplayDictionary;
  store->SetUInt(kDisplay, "ResolutionWidth", 800, false);
  store->SetUInt(kDisplay, "ResolutionHeight", 600, false);
  store->SetBool(kDisplay, "bFullscreen", false, false);
  FrameBuffer fb;
  // Starts as the opposite of the expected value, so the false below has to come from the view.
  bool fullScreen = true;
  // The only mode differs from the stored size, so 800 x 600 can only have come from the store.
  const std::string out = Prepare({{1920, 1080}}, &fb, &fullScreen);
  EXPECT_NE(out.find("Save File Exists Width = 800.000000, Height = 600.000000 \n"), std::string::npos) << out;
  EXPECT_TRUE(fb.IsCreated());
  EXPECT_EQ(fb.m_width, 800);
  EXPECT_EQ(fb.m_height, 600);
  EXPECT_FALSE(fullScreen);
  EXPECT_EQ(GetDisplayWidth(), 800.0f);
  EXPECT_EQ(GetDisplayHeight(), 600.0f);
  EXPECT_EQ(GetTouchWidth(), 800.0f);
  EXPECT_FALSE(IsDisplayFullscreen());
}

TEST_F(StartResolutionTest, WithoutOneTheWidestModeWithItsFirstHeightIsTakenFullScreen) {
  FrameBuffer fb;
  bool fullScreen = false;
  // 1920 beats 1280, and the second mode of width 1920 does not replace the first, so the height
  // is 1080 and not 1200.
  const std::string out = Prepare({{1280, 720}, {1920, 1080}, {1920, 1200}}, &fb, &fullScreen);
  EXPECT_NE(out.find("Save File Doesn't Exist "), std::string::npos) << out;
  EXPECT_NE(out.find("Largest display setting found was: 1920 x 1080\n"), std::string::npos) << out;
  EXPECT_EQ(fb.m_width, 1920);
  EXPECT_EQ(fb.m_height, 1080);
  EXPECT_TRUE(fullScreen);
  EXPECT_TRUE(IsDisplayFullscreen());
}

// The presence of the entry decides, not its value: the width stays 0 and does not fall back to
// the 1920 of the mode list.
TEST_F(StartResolutionTest, AStoredWidthOfZeroCountsAsStored) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  constexpr uint32_t kDisplay = SaveDictionaryStore::kDisplayDictionary;
  store->SetUInt(kDisplay, "ResolutionWidth", 0, false);
  store->SetUInt(kDisplay, "ResolutionHeight", 600, false);
  FrameBuffer fb;
  bool fullScreen = true;
  const std::string out = Prepare({{1920, 1080}}, &fb, &fullScreen);
  EXPECT_NE(out.find("Save File Exists Width = 0.000000, Height = 600.000000 \n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Save File Doesn't Exist"), std::string::npos) << out;
  EXPECT_EQ(fb.m_width, 0);
  EXPECT_FALSE(fullScreen);  // "bFullscreen" absent reads false
}

}  // namespace

// ---- Launch with a window ----------------------------------------------------------------------

namespace {

using LaunchWindowTest = GlWindowTest;

TEST_F(LaunchWindowTest, TheLaunchTitlesAndShowsTheWindowAfterTheGameHasStarted) {
  OpenWindow(32, 32);
  SDL_SetWindowTitle(gl.NativeWindow(), "not yet");
  EAGLView::Options o;
  o.window = gl.NativeWindow();
  o.context = gl.NativeContext();
  o.calls = EAGLView::Calls{};
  EAGLView view(o);
  VunksiPhoneZIZAppDelegate delegate(view);
  // The start callback captures nothing, so the window it asks and the title it finds pass through
  // statics.
  static SDL_Window* s_Window = nullptr;
  static std::string s_TitleAtStart;
  s_Window = gl.NativeWindow();
  VunksiPhoneZIZAppDelegate::LaunchCalls calls{};
  calls.startGame = []() -> int32_t {
    // Records the title at the moment the game starts; "not yet" here and "Vunks" after the launch
    // prove the order.
    s_TitleAtStart = SDL_GetWindowTitle(s_Window);
    return 0;
  };
  delegate.SetLaunchCalls(calls);
  testing::internal::CaptureStdout();
  ASSERT_EQ(delegate.ApplicationDidFinishLaunching(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s_TitleAtStart, "not yet");
  EXPECT_STREQ(SDL_GetWindowTitle(gl.NativeWindow()), "Vunks");
  EXPECT_NE(SDL_GetWindowFlags(gl.NativeWindow()) & SDL_WINDOW_SHOWN, 0u);
  view.LockLogic();
  view.LockContext();
  FrameBuffer made = view.GetFrameBuffer();
  FrameBuffer::Destroy(made);
  view.UnlockContext();
  view.UnlockLogic();
  // Leaves no handle to this window or context in place once the fixture closes them.
  SetPlatformHandles(nullptr, nullptr, nullptr, nullptr);
  SDL_HideWindow(gl.NativeWindow());
  SDL_GL_MakeCurrent(gl.NativeWindow(), gl.NativeContext());
}

}  // namespace
