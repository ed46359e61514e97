// The main menu and the local play menu as the program shows them with /SCREEN in a window on
// the tests' X server (640 x 480), each frame at update 60 compared with the picture kept beside
// this file (MainMenuFrame.png, PlayMenuFrame.png; VUNKS_MENU_PICTURES_REWRITE=1 writes them
// afresh). On the main menu the first visit's question is answered No with Escape first, so
// the menu itself is seen: the logo, the four picture buttons, the three text buttons and the
// flag, Play Online and the shop enabled (the shipped configuration's relay host, loopback, can
// be routed to); on the play menu the title and the five rows, each over the front end's dimmed garden. A
// menu whose buttons are missing leaves the garden behind them, which the comparison and the spot
// checks below catch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

// The frame of update 60 of the screen, or an empty frame (with the failure reported).
VunksTest::Frame ShowAndShoot(const VunksTest::TempFolder& folder, const std::string& screen, const std::string& script) {
  VunksTest::Frame frame;
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  EXPECT_FALSE(server->GetDisplay().empty()) << server->GetError();
  if (server->GetDisplay().empty()) return frame;
  const std::string input = folder.Path() + "/" + screen + ".input";
  std::ofstream(input) << script;
  const std::string shot = folder.Path() + "/" + screen + ".bmp";
  const std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", folder.Path()},
                                               {"HOME", folder.Path()},
                                               {"DISPLAY", server->GetDisplay()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}};
  ProgramRun run({"/SCREEN:" + screen, "/INPUT:" + input, "/UNPACED", "/TICKS:70", "/SHOT:60," + shot,
                  ShellTest::OfflineConfigSwitch(folder.Path())},
                 env);
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("Launch: showing the screen " + screen + "\n"), std::string::npos) << run.GetOutput();
  EXPECT_EQ(run.GetOutput().find("cannot be created"), std::string::npos) << run.GetOutput();
  EXPECT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  return frame;
}

void CompareWithKept(const VunksTest::Frame& frame, const char* file, const std::vector<bool>* mask = nullptr) {
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/" + file;
  const char* rewrite = std::getenv("VUNKS_MENU_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, mask, &VunksTest::NearLevel), "") << file;
}

// Whether something is drawn about a point (fractions of the frame from its bottom left): a
// pixel of the 15 x 15 square around it brighter than level (the sum of its three bytes): by
// default brighter than black; above kControlLevel, brighter than the dimmed garden behind the
// menus, as only a control is.
constexpr int kControlLevel = 450;
bool DrawnAt(const VunksTest::Frame& frame, float fx, float fy, int level = 150) {
  const int cx = static_cast<int>(fx * frame.width), cy = static_cast<int>(fy * frame.height);
  for (int y = cy - 7; y <= cy + 7; ++y)
    for (int x = cx - 7; x <= cx + 7; ++x) {
      if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
      const uint8_t* p = frame.At(x, y);
      if (p[0] + p[1] + p[2] > level) return true;
    }
  return false;
}

TEST(MenuPictureTest, TheMainMenuMatchesItsPicture) {
  const VunksTest::TempFolder folder("vunks-main-menu-picture");
  // The first visit's question goes with Escape (No) before the shot.
  const VunksTest::Frame frame = ShowAndShoot(folder, "Q7_MainMenuScreen", "5 key down Escape\n6 key up Escape\n");
  ASSERT_GT(frame.width, 0);
  // The text buttons wobble on their own: their band is left out of the comparison, and each is
  // looked for at its middle instead.
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, true);
  for (int y = 0; y < 250; ++y)
    for (int x = 360; x < frame.width; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  CompareWithKept(frame, "MainMenuFrame.png", &mask);
  // The three text buttons on the right, one above the other; in the middle between, only the
  // dimmed garden.
  for (const float y : {0.445f, 0.285f, 0.125f}) EXPECT_TRUE(DrawnAt(frame, 0.78f, y)) << y;
  EXPECT_FALSE(DrawnAt(frame, 0.45f, 0.3f, kControlLevel));
}

TEST(MenuPictureTest, ThePlayMenuMatchesItsPicture) {
  const VunksTest::TempFolder folder("vunks-play-menu-picture");
  const VunksTest::Frame frame = ShowAndShoot(folder, "Q7_PlayScreen", "# nothing pressed\n");
  ASSERT_GT(frame.width, 0);
  // The rows' boxes wobble on their own: their band is left out of the comparison, and each
  // row is looked for at its middle instead.
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, true);
  for (int y = 200; y < 390; ++y)
    for (int x = 360; x < frame.width; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  CompareWithKept(frame, "PlayMenuFrame.png", &mask);
  for (const float y : {0.765f, 0.69f, 0.62f, 0.545f, 0.47f}) EXPECT_TRUE(DrawnAt(frame, 0.8f, y)) << y;
  EXPECT_FALSE(DrawnAt(frame, 0.8f, 0.3f, kControlLevel)) << "nothing below the fifth row but the garden";
}

}  // namespace
