// The main menu as the program shows it at the start of the keyboard road, in a window on the
// tests' X server (640 x 480): started with /SCREEN:Q7_MainMenuScreen (its controls' tilts drawn
// from the fixed seed of a screen shown by name) and unpaced, the first visit's question answered
// No by an Escape from an /INPUT script, the frame of logic update 80 compared with the picture
// kept beside this file (MainMenuFrame.png; VUNKS_ROAD_PICTURES_REWRITE=1 writes it afresh): the
// title, Play Here, Play Online and Teams, and the bottom row's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

TEST(MainMenuPictureTest, TheMainMenuAtTheStartOfTheRoadMatchesItsPicture) {
  const VunksTest::TempFolder folder("vunks-main-menu-picture");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.File("menu.bmp");
  const std::string keys = folder.File("keys.txt");
  {
    std::ofstream script(keys);
    script << "# \"Do you want to create a team?\": No\n20 key down Escape\n21 key up Escape\n";
    ASSERT_TRUE(script.good()) << keys;
  }
  const std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", folder.Path()},
                                               {"HOME", folder.Path()},
                                               {"DISPLAY", server->GetDisplay()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}};
  ShellTest::ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/UNPACED", "/INPUT:" + keys, "/TICKS:100", "/SHOT:80," + shot},
                            env);
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("Launch: showing the screen Q7_MainMenuScreen"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of logic update 80"), std::string::npos) << run.GetOutput();
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Road/MainMenuFrame.png";
  const char* rewrite = std::getenv("VUNKS_ROAD_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

}  // namespace
