/*
 * Runs the game application without a window and checks its frames against stored PNG pictures.
 * RunPictureTests starts the engine once; StartOffScreenGame then prepares the GL context, save
 * folder, display sizes, clock and render target, in that order, before it creates the
 * application. Drawing a frame is what moves the clock, so game time follows the number of frames
 * drawn. A frame is saved as a BMP and read back into memory, where it is compared. The clock and
 * the target are shared by the whole process.
 */
#include "Support/GamePicture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "Support/NullAudioMan.h"
#include "Support/OffscreenGl.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XBase/XUnit.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseBackground.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "Xrm/XMeshInstance.h"

namespace VunksTest {

namespace {
// The engine's time in milliseconds. It moves only in DrawGameFrame, so a slow machine sees the
// same times as a fast one.
uint64_t g_FrameClockMs = 1000;
uint64_t FrameClock() { return g_FrameClockMs; }
FrameBuffer g_Target;
}  // namespace

std::string StartOffScreenGame(int width, int height, std::string& saves) {
  // Made on the first call and never deleted, so the window and context handles passed on below
  // stay valid until the process ends.
  static OffscreenGl* gl = nullptr;
  if (!gl) {
    gl = new OffscreenGl;
    if (!gl->Open(width, height)) return "no off-screen GL: " + gl->Error();
  }
  saves = MatchRunner::DefaultSaveFolder();
  // Overwrites any value already set, so the run does not use the user's own data folder.
  setenv("XDG_DATA_HOME", saves.c_str(), 1);
  if (!MatchRunner::UseSaveFolder(saves)) return "no save folder";
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  SetDisplayWidth(static_cast<float>(width));
  SetDisplayHeight(static_cast<float>(height));
  // Touch and display sizes are equal, so both use the same coordinates.
  SetTouchWidth(GetDisplayWidth());
  SetTouchHeight(GetDisplayHeight());
  SetDisplayFullscreen(false);
  SetPlatformHandles(nullptr, gl->NativeWindow(), gl->NativeWindow(), gl->NativeContext());
  // Installed before the application is created, so that its start already runs on the frame
  // clock. A failure after this point leaves it installed, which is why EndOffScreenGame is called
  // on errors too.
  ZelSetClockOverride(&FrameClock);
  if (!g_Target.IsCreated() && !FrameBuffer::CreateTextureTarget(g_Target, true, width, height))
    return "no off-screen target";
  if (CreateGameApplication() < 0) return "the game application did not start";
  BindFontManager();  // as the launch binds it, before the first logic update
  return "";
}

void EndOffScreenGame() { ZelSetClockOverride(nullptr); }

int RunPictureTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The video driver is forced, while software rendering is only a default: a value already in the
  // environment is kept.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // The settings table, units and classes are all in place before ZelInitialize, with the null
  // audio classes registered after the game's own.
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterNullAudioClasses();
  if (ZelInitialize(0) < 0) return 1;
  return RUN_ALL_TESTS();
}

void BindGameTarget() {
  if (g_Target.IsCreated()) FrameBuffer::Bind(g_Target);
}

void DrawGameFrame(VunksVUDApp* app) {
  // Bound anew for every frame, so the passes reach the target whatever was bound in between.
  BindGameTarget();
  app->AppRenderPass1(20);
  app->AppRenderPass2(20);
  // The same 20 ms that the passes were given; the two must stay equal.
  g_FrameClockMs += 20;
}

void HideWindStreaks() {
  BackgroundMan* backgrounds = BackgroundMan::GetInstance();
  BaseBackground* background = backgrounds ? backgrounds->GetBackground() : nullptr;
  if (!background) return;
  for (uint32_t i = 0; i < WindStreaks::kStreaks; ++i)
    if (XMeshInstance* streak = background->GetWindStreaks().GetStreak(i)) streak->SetVisible(false);
}

void DumpPicture(const Frame& frame, const char* dump, const std::string& dumpName) {
  const char* dumpFolder = dump ? std::getenv(dump) : nullptr;
  // An unset variable and an empty one both mean no dump.
  if (dumpFolder && *dumpFolder) {
    EXPECT_TRUE(WritePng(std::string(dumpFolder) + "/" + dumpName + ".png", frame)) << dumpName;
  }
}

void ComparePicture(const Frame& frame, const std::string& folder, const char* name, const char* rewrite,
                    const char* dump, const std::string& dumpName) {
  const std::string picture = folder + "/" + name + ".png";
  // Dumped before any check that can return, so a failed comparison still leaves its picture to
  // look at.
  DumpPicture(frame, dump, dumpName);
  const char* rewriting = std::getenv(rewrite);
  if (rewriting && *rewriting) {
    // A rewriting run goes on to the comparison, so it also checks that the written picture reads
    // back as the same frame.
    ASSERT_TRUE(WritePng(picture, frame));
    std::printf("wrote %s\n", picture.c_str());
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(picture, expected)) << "cannot read " << picture;
  EXPECT_EQ(Mismatch(frame, expected), "") << "the frame against " << picture;
}

bool SaveGameFrame(const std::string& folder, const char* name, Frame& frame) {
  IXRenderManager* rm = GetRenderManager();
  ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
  // The slash is added here; callers pass the folder without one.
  storage->SetFolder(XString((folder + "/").c_str()));
  if (!rm || rm->SaveScreenShot(name, storage.Get()) < 0) return false;
  return ReadBmp(folder + "/" + name, frame);
}

std::map<std::string, std::string> WindowEnvironment(const std::string& display, const std::string& saves) {
  // An empty Wayland display together with the x11 driver keeps the window on the test's X server
  // rather than on the desktop's.
  return {{"DISPLAY", display},
          {"WAYLAND_DISPLAY", ""},
          {"SDL_VIDEODRIVER", "x11"},
          {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"XDG_DATA_HOME", saves},
          // The sanitizer build's leak check stays off in a program that draws with the GL
          // driver: its tracer, which stops every thread to scan them at exit, takes a fault
          // there (see the shell's window test); the address and undefined-behaviour checks stay.
          {"LSAN_OPTIONS", "detect_leaks=0"}};
}

bool WindowOnlyPixel(const Frame& frame, const Frame& expected, int x, int y, bool dimmed) {
  const bool streak = StreakPixel(frame, expected, x, y, dimmed);
  const int w = frame.width, h = frame.height;
  // The box is fixed in pixels and includes its edges: on a 480 x 320 frame it covers x 236 to 264
  // and y 128 to 164.
  const bool pointer = x >= w / 2 - 4 && x <= w / 2 + 24 && y >= h / 2 - 32 && y <= h / 2 + 4;
  return streak || pointer;
}

void ShowScreenByName(const char* name, uint32_t seed) {
  ZelClass* cls = Zelmo::GetInstance()->FindClassByName(name);
  FrontendMan* man = FrontendMan::GetInstance();
  if (!cls || !man) return;
  // Seeded right before the screen is pushed and shown, so its draws start from a known place in
  // the stream.
  ZelLocalRandSeed(seed);
  man->PushScreenStack(new FrontendMan::ScreenStack(name, *cls->GetClassId()));
  man->ShowTopScreen();
}

bool TakeScreenFrame(VunksVUDApp* app, Frame& frame, std::string& screen) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* current = man ? man->GetCurrentScreen() : nullptr;
  if (!current) return false;
  // Read before drawing, so it names the screen that was current when the frame began.
  screen = current->GetClass()->GetName();
  const TempFolder folder("vunks-screen-picture");
  DrawGameFrame(app);
  return SaveGameFrame(folder.Path(), "Screen.bmp", frame);
}

std::string RunOffScreenGame(int width, int height, const std::function<std::string(VunksVUDApp*)>& shoot) {
  std::string saves;
  std::string error = StartOffScreenGame(width, height, saves);
  if (!error.empty()) {
    // The start may have failed after the frame clock was installed; clearing the override is
    // right in either case.
    EndOffScreenGame();
    return error;
  }
  error = shoot(VunksVUDApp::GetInstance());
  DestroyGameApplication();
  // With an error code remove_all reports a failure instead of throwing, so a leftover folder
  // cannot replace the result of the shots. The folder goes only after the application that writes
  // to it is destroyed.
  std::error_code ignored;
  std::filesystem::remove_all(saves, ignored);
  EndOffScreenGame();
  return error;
}

void TickGame(VunksVUDApp* app, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    // Drawing comes first and moves the clock, so the logic update already sees the new time.
    DrawGameFrame(app);
    app->AppLogicUpdate(20);
  }
}

bool TickToFrontEnd(VunksVUDApp* app, uint32_t limit) {
  // The limit keeps a game that never arrives from hanging the test: 5000 ticks are 100 seconds of
  // game time. A limit of 0 returns false without a tick.
  for (uint32_t updates = 0; updates < limit; ++updates) {
    TickGame(app);
    const GameFlow* flow = GameFlow::GetInstance();
    if (flow && flow->GetState() == GameFlow::kStateFrontEnd) return true;
  }
  return false;
}

bool TakeScreenShot(VunksVUDApp* app, ScreenShot& shot) { return TakeScreenFrame(app, shot.frame, shot.screen); }

void ExpectScreenPicture(const PictureSet& pictures, const std::string& error, const ScreenShot& shot,
                         const char* screen, const char* name, const std::string& dumpName) {
  // Checked first, since after a failed run the shot may hold no frame. A wrong screen below does
  // not stop the test, so the picture is still compared and dumped.
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(shot.screen, screen);
  ComparePicture(shot.frame, pictures.folder, name, pictures.rewrite, pictures.dump, dumpName);
}

void ExpectWindowPicture(const PictureSet& pictures, const Frame& frame, const char* name, const std::string& dumpName,
                         const std::string& what) {
  DumpPicture(frame, pictures.dump, dumpName);
  const std::string picture = pictures.folder + "/" + name + ".png";
  Frame expected;
  ASSERT_TRUE(ReadPng(picture, expected)) << "cannot read " << picture;
  // The sizes must agree before the loop, which visits the pixels of both pictures by the frame's
  // width and height.
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height)
      << what << " against " << picture << ": " << Mismatch(frame, expected);
  // Less the window's pointer at the display's centre.
  std::vector<bool> area(static_cast<size_t>(frame.width) * frame.height, false);
  // Fills the mask row by row, true where a pixel is compared: at width 480, pixel (3, 2) is entry
  // 963.
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      area[static_cast<size_t>(y) * frame.width + x] = !WindowOnlyPixel(frame, expected, x, y);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << what << " against " << picture;
}

}  // namespace VunksTest
