// The title screen in pictures, on a 640 x 480 display:
// - in this process, on llvmpipe through SDL's off-screen driver (EGL), the program's start up to
//   kShotUpdate logic updates after the front end came up, drawn as the program draws (both
//   passes into its 16-bit off-screen target): the garden (its clips at the times the frames
//   give, the engine clock run on the frames), the logo and the prompt after the save's load,
//   the local random generator seeded before the front end so that the controls' tilts repeat;
//   the frame matches TitleFrame.png beside this file;
// - the program in a real window on an X server of the test's own, unpaced, saves the frame of
//   the same update, which matches the same picture over the controls (the pixels brighter than
//   the dimmed garden: the program's own local generator tilts the prompt its own way);
// - the same program with a script that lets Return go once the save has loaded, then Escape on
//   the sign-in screen and Escape on the main menu's first question shows the main menu, which
//   matches the main menu's picture of the shell tests over its controls but for the text
//   buttons' band (they wobble on their own, as that test leaves them out).
//
// Regenerating the picture (after a change that moves what the title draws, on purpose):
// VUNKS_TITLE_PICTURE_REWRITE=1 build/tests/Main/Ui/TitlePicture/TitlePictureTests
// --gtest_filter='*OffScreen*' writes the frame to TitleFrame.png; look at it, then commit it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/GamePicture.h"
#include "Support/NullAudioMan.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XRandom.h"
#include "XBase/XUnit.h"
#include "Xrm/XResourceInstance.h"
#include "XvfbServer.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// Logic updates after the front end came up: the save loaded, the garden in its idle loop.
constexpr uint32_t kShotUpdate = 150;
// Brighter than the dimmed garden (the sum of a pixel's three bytes): a control's pixel.
constexpr int kControlLevel = 450;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::NearLevel;
using VunksTest::ReadBmp;
using VunksTest::ReadPng;
using VunksTest::WritePng;

struct TitleRun {
  std::string error;
  Frame frame;
  bool onTitle = false, waiting = false, garden = false, fadeLayer = false;
};

TitleRun PlayOnce() {
  TitleRun run;
  std::string saves;
  run.error = VunksTest::StartOffScreenGame(kWidth, kHeight, saves);
  if (run.error.empty()) {
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    ZelLocalRandSeed(1);
    int64_t frontEndAt = -1;
    uint32_t updates = 0;
    while (updates < 5000 && (frontEndAt < 0 || updates - frontEndAt < kShotUpdate)) {
      VunksTest::DrawGameFrame(app);
      app->AppLogicUpdate(20);
      ++updates;
      const GameFlow* flow = GameFlow::GetInstance();
      if (frontEndAt < 0 && flow && flow->GetState() == GameFlow::kStateFrontEnd) frontEndAt = updates;
    }
    FrontendMan* man = FrontendMan::GetInstance();
    auto* title = man ? dynamic_cast<AttractScreen*>(man->GetCurrentScreen()) : nullptr;
    run.onTitle = title != nullptr;
    run.waiting = title && title->GetState() == AttractScreen::kStateWaiting;
    if (const FrontendBackground* backdrop = FrontendBackground::GetInstance()) {
      run.garden = backdrop->GetGarden() && backdrop->GetGarden()->GetVisibility();
      run.fadeLayer = backdrop->GetFadeLayer() && backdrop->GetFadeLayer()->GetVisibility();
    }
    const VunksTest::TempFolder shots("vunks-title-picture");
    VunksTest::DrawGameFrame(app);
    if (!VunksTest::SaveGameFrame(shots.Path(), "Title.bmp", run.frame)) run.error = "no screenshot";
    DestroyGameApplication();
  }
  std::error_code ignored;
  if (!saves.empty()) std::filesystem::remove_all(saves, ignored);
  VunksTest::EndOffScreenGame();
  return run;
}

const TitleRun& Play() {
  static const TitleRun run = PlayOnce();
  return run;
}

// The pixels of the expected picture that a control draws, less the window's pointer.
std::vector<bool> ControlPixels(const Frame& frame, const Frame& expected, int bandFromX = kWidth) {
  std::vector<bool> mask(static_cast<size_t>(kWidth) * kHeight, false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* e = expected.At(x, y);
      if (e[0] + e[1] + e[2] <= kControlLevel || VunksTest::WindowOnlyPixel(frame, expected, x, y)) continue;
      if (x >= bandFromX && y < 250) continue;
      mask[static_cast<size_t>(y) * kWidth + x] = true;
    }
  return mask;
}

// The program in a window on a server of this test's own; the frame of the update, or empty.
Frame RunInAWindow(const std::string& script, uint32_t shotUpdate) {
  Frame frame;
  const VunksTest::TempFolder shots("vunks-title-window");
  const std::string shot = shots.Path() + "/Window.bmp";
  std::vector<std::string> args = {"/UNPACED", "/TICKS:0", "/SHOT:" + std::to_string(shotUpdate) + "," + shot,
                                   ShellTest::OfflineConfigSwitch(shots.Path())};
  if (!script.empty()) {
    const std::string input = shots.Path() + "/road.input";
    std::ofstream(input) << script;
    args.push_back("/INPUT:" + input);
  }
  ShellTest::XvfbServer server;
  EXPECT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  if (server.GetDisplay().empty()) return frame;
  std::map<std::string, std::string> environment = VunksTest::WindowEnvironment(server.GetDisplay(), shots.Path());
  environment["HOME"] = shots.Path();
  ShellTest::ProgramRun program(args, environment);
  EXPECT_TRUE(program.IsStarted());
  const bool seen = program.ReadUntil("saved the frame of logic update " + std::to_string(shotUpdate) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  EXPECT_TRUE(seen) << program.GetOutput();
  EXPECT_EQ(program.GetOutput().find("running headless"), std::string::npos) << program.GetOutput();
  EXPECT_TRUE(ReadBmp(shot, frame)) << shot;
  return frame;
}

TEST(TitlePictureTest, OffScreenFrameShowsTheLogoAndThePromptOverTheGardenAfterTheLoad) {
  const TitleRun& run = Play();
  ASSERT_TRUE(run.error.empty()) << run.error;
  EXPECT_TRUE(run.onTitle) << "the program opens on the title screen";
  EXPECT_TRUE(run.waiting) << "the save loaded";
  EXPECT_TRUE(run.garden);
  EXPECT_TRUE(run.fadeLayer);
  const char* rewrite = std::getenv("VUNKS_TITLE_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_TITLE_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_TITLE_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_TITLE_PICTURE, expected)) << "cannot read " << VUNKS_TITLE_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_TITLE_PICTURE;
}

TEST(TitlePictureTest, TheProgramInAWindowShowsTheSameTitle) {
  const Frame frame = RunInAWindow("", kShotUpdate);
  ASSERT_EQ(frame.width, kWidth);
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_TITLE_PICTURE, expected)) << "cannot read " << VUNKS_TITLE_PICTURE;
  // The logo's controls (the prompt, tilted by the program's own generator, is left out).
  std::vector<bool> mask = ControlPixels(frame, expected);
  for (int y = 0; y < kHeight * 3 / 10; ++y)
    for (int x = 0; x < kWidth; ++x) mask[static_cast<size_t>(y) * kWidth + x] = false;
  EXPECT_GT(std::count(mask.begin(), mask.end(), true), kWidth * kHeight / 15) << "the logo's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &mask, &NearLevel), "") << "the program's title against " << VUNKS_TITLE_PICTURE;
}

TEST(TitlePictureTest, AReturnFromAScriptLeadsTheProgramInAWindowToTheMainMenu) {
  // Return once the save has loaded, Escape on the sign-in screen, Escape (No) on the main
  // menu's first question; the frame 60 updates after the main menu came.
  const std::string script =
      "20 key down Return\n21 key up Return\n40 key down Escape\n41 key up Escape\n"
      "46 key down Escape\n47 key up Escape\n";
  const Frame frame = RunInAWindow(script, 100);
  ASSERT_EQ(frame.width, kWidth);
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_MAIN_MENU_PICTURE, expected)) << "cannot read " << VUNKS_MAIN_MENU_PICTURE;
  const std::vector<bool> mask = ControlPixels(frame, expected, 360);
  EXPECT_GT(std::count(mask.begin(), mask.end(), true), kWidth * kHeight / 15) << "the controls' pixels";
  EXPECT_EQ(Mismatch(frame, expected, &mask, &NearLevel), "") << "the main menu against " << VUNKS_MAIN_MENU_PICTURE;
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
