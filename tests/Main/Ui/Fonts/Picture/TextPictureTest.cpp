// A text from the font manager's glyph page in pictures: the game application started as the
// program starts it (the font manager bound as the launch binds it), a "Font" text instance
// showing "Vunks 0123 ÄÖ∞" in white, drawn by the real renderer on llvmpipe:
// - in this process through SDL's off-screen driver (EGL), the frame matches TextFrame.png beside
//   this file within the renderer's picture tolerance, and its glyphs are filled white at their
//   tops and grey-blue at their bottoms inside a dark outline;
// - this program again, in a real window on an X server of the test's own, shows the same
//   picture on that server's screen.
//
// Regenerating the picture (after a change that moves what the glyphs look like, on purpose):
// VUNKS_TEXT_PICTURE_REWRITE=1 build/tests/Main/Ui/Fonts/Picture/TextPictureTests
// --gtest_filter='*OffScreen*' writes the frame to TextFrame.png; look at it, then commit it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/NullAudioMan.h"
#include "Support/OffscreenGl.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XUnit.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XSOGL/Xgl.h"
#include "XvfbServer.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace {

using VunksTest::Frame;

constexpr int kWidth = 320, kHeight = 160;  // a multiple of 4 across (no row padding)
// The text's centre, below the start-up's logo in the middle of the display.
constexpr float kTextY = 36.0f;
constexpr uint8_t kTextBin = 21;          // an overlay scene bin (the HUD commentary's)
const char kText[] = "Vunks 0123 \xC3\x84\xC3\x96\xE2\x88\x9E";
// Set in the child that draws into a real window: the window is shown and the program waits.
const char kWindowMode[] = "VUNKS_TEXT_PICTURE_IN_WINDOW";

uint64_t g_ClockMs = 1000;
uint64_t Clock() { return g_ClockMs; }

// Starts the game, waits until the text resource has given the font manager its page, draws
// the text over the start-up's frame; false with error.
bool DrawText(VunksTest::OffscreenGl& gl, Frame& frame, std::string& error) {
  const std::string saves = MatchRunner::DefaultSaveFolder();
  setenv("XDG_DATA_HOME", saves.c_str(), 1);
  if (!MatchRunner::UseSaveFolder(saves)) return error = "no save folder", false;
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  SetDisplayWidth(kWidth);
  SetDisplayHeight(kHeight);
  SetTouchWidth(GetDisplayWidth());
  SetTouchHeight(GetDisplayHeight());
  SetDisplayFullscreen(false);
  SetPlatformHandles(nullptr, gl.NativeWindow(), gl.NativeWindow(), gl.NativeContext());
  ZelSetClockOverride(&Clock);
  if (CreateGameApplication() < 0) return error = "the game application did not start", false;
  BindFontManager();
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  FontManager* fonts = FontManager::GetInstance();
  for (int tick = 0; tick < 3000 && !fonts->IsInitialised(); ++tick) {
    app->AppLogicUpdate(20);
    g_ClockMs += 20;
  }
  bool ok = fonts->IsInitialised();
  if (!ok) error = "the text resource never reached the font manager";
  IXResourceInstance* made = nullptr;
  if (ok && (GrmCreateInstance("Font", &made, kTextBin, 0) < 0 || !made)) ok = false, error = "no Font text";
  if (ok) {
    auto* text = static_cast<XTextInstance*>(made);
    text->SetJustification(XTextInstance::kCentred);
    text->SetPosition(kWidth / 2.0f, kTextY, 0.0f, false);
    text->SetScale(40.0f, 40.0f, 40.0f, false);
    text->SetForegroundColour(XColor4ub{255, 255, 255, 255});
    text->SetShadow(false);
    text->SetText(kText);
    app->AppLogicUpdate(20);
    app->AppRenderPass1(20);
    app->AppRenderPass2(20);
    const VunksTest::TempFolder shots("vunks-text-picture");
    ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
    storage->SetFolder(XString((shots.Path() + "/").c_str()));
    IXRenderManager* rm = GetRenderManager();
    if (!rm || rm->SaveScreenShot("Text.bmp", storage.Get()) < 0 || !ReadBmp(shots.Path() + "/Text.bmp", frame))
      ok = false, error = "no screenshot";
    if (std::getenv(kWindowMode)) {
      SDL_ShowWindow(gl.NativeWindow());
      app->AppRenderPass1(20);
      app->AppRenderPass2(20);
      SDL_GL_SwapWindow(gl.NativeWindow());
      ShellTest::SyncWithServer(gl.NativeWindow());
      std::printf("drawn in the window\n");
      std::fflush(stdout);
      pause();  // until the test has read the screen and ends this process
    }
    made->Release();
  }
  DestroyGameApplication();
  ZelSetClockOverride(nullptr);
  return ok;
}

const Frame& OffScreenFrame(std::string& error) {
  static Frame frame;
  static std::string failed;
  static bool drawn = false;
  if (!drawn) {
    drawn = true;
    static VunksTest::OffscreenGl gl;
    if (!gl.Open(kWidth, kHeight))
      failed = "no off-screen GL: " + gl.Error();
    else
      DrawText(gl, frame, failed);
  }
  error = failed;
  return frame;
}

TEST(TextPictureTest, OffScreenTextIsFilledWhiteToGreyBlueInsideADarkOutlineAsExpected) {
  std::string error;
  const Frame& frame = OffScreenFrame(error);
  ASSERT_TRUE(error.empty()) << error;
  const char* rewrite = std::getenv("VUNKS_TEXT_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_TEXT_PICTURE, frame));
    std::printf("wrote %s\n", VUNKS_TEXT_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_TEXT_PICTURE, expected)) << "cannot read " << VUNKS_TEXT_PICTURE;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "") << "the frame against " << VUNKS_TEXT_PICTURE;
  // The glyphs' colours: white fill rows above grey-blue ones, and the dark outline.
  int white = 0, blue = 0, dark = 0;
  double whiteY = 0, blueY = 0;
  for (int y = 0; y < static_cast<int>(2 * kTextY); ++y)  // the text's rows only
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = frame.At(x, y);
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white, whiteY += y;
      if (p[2] >= p[0] + 12 && p[0] >= 140 && p[0] <= 225 && p[1] <= p[2]) ++blue, blueY += y;
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++dark;
    }
  ASSERT_GT(white, 50);
  ASSERT_GT(blue, 20);
  EXPECT_GT(dark, 100);
  EXPECT_GT(whiteY / white, blueY / blue) << "white at the glyphs' tops (rows count up)";
}

TEST(TextPictureTest, InAWindowTheProgramShowsTheSamePicture) {
  if (std::getenv(kWindowMode)) {  // the child's part: draw, show, wait
    std::string error;
    (void)OffScreenFrame(error);
    FAIL() << error;
  }
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  ShellTest::ProgramRun child({"--gtest_filter=TextPictureTest.InAWindow*"},  // this program again
                              {{"DISPLAY", server.GetDisplay()},
                               {"SDL_VIDEODRIVER", "x11"},
                               {kWindowMode, "1"},
                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                               {"LSAN_OPTIONS", "detect_leaks=0"}},
                              ShellTest::ProgramRun::kAsAPlayerSeesIt);  // no game switches
  ASSERT_TRUE(child.IsStarted());
  const bool drawn = child.ReadUntil("drawn in the window\n");
  int width = 0, height = 0;
  std::vector<ShellTest::Rgb> screen;
  const bool read = drawn && server.ReadScreen(width, height, screen);
  child.Signal(SIGTERM);
  child.Finish();
  ASSERT_TRUE(drawn) << child.GetOutput();
  ASSERT_TRUE(read);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  Frame shown;
  shown.width = width;
  shown.height = height;
  shown.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)  // the screen's rows top first, the frame's bottom first
    for (int x = 0; x < width; ++x) {
      const ShellTest::Rgb& p = screen[static_cast<size_t>(height - 1 - y) * width + x];
      uint8_t* q = &shown.rgb[(static_cast<size_t>(y) * width + x) * 3];
      q[0] = p.r, q[1] = p.g, q[2] = p.b;
    }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_TEXT_PICTURE, expected));
  EXPECT_EQ(VunksTest::Mismatch(shown, expected, nullptr, &VunksTest::NearLevel), "") << "the window's screen";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterNullAudioClasses();
  if (ZelInitialize(0) < 0) return 1;
  return RUN_ALL_TESTS();
}
