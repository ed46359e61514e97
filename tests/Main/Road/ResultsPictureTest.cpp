// The program in a window on the tests' X server (640 x 480), its frames compared with the
// pictures kept beside this file (VUNKS_ROAD_PICTURES_REWRITE=1 writes them afresh):
// - the results screen at the end of `/MATCH /RESULTS`: a short match of two computer teams of
//   one Vunk on sudden death, whose results are up by game tick 1950 (ResultsFrame.png): the back
//   panel, the three page titles, the winner's Vunk, the results rows and the Retry and Quit
//   buttons (the focused Quit pulsing, so left out). The run has no /INPUT, so it ends when its
//   /TICKS do, with the results not left;
// - the main menu the keyboard road starts on (MainMenuFrame.png): /SCREEN:Q7_MainMenuScreen
//   (its controls' tilts drawn from the fixed seed of a screen shown by name), unpaced, the first
//   visit's question answered No by an Escape from an /INPUT script, the frame of logic update
//   80: the title, Play Here, Play Online and Teams, and the bottom row's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

// The program's environment for a window on the tests' X server, its saves in folder.
std::map<std::string, std::string> WindowEnv(const VunksTest::TempFolder& folder, ShellTest::XvfbServer& server) {
  return {{"WAYLAND_DISPLAY", ""},        {"XDG_DATA_HOME", folder.Path()},   {"HOME", folder.Path()},
          {"DISPLAY", server.GetDisplay()}, {"SDL_VIDEODRIVER", "x11"},        {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"LSAN_OPTIONS", "detect_leaks=0"}};
}

// The saved frame shot, of the window's size, against the picture of that name beside this file.
void ExpectThePicture(const std::string& shot, const char* picture, const std::vector<bool>* mask = nullptr) {
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Road/" + picture;
  const char* rewrite = std::getenv("VUNKS_ROAD_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, mask, &VunksTest::NearLevel), "");
}

TEST(ResultsPictureTest, TheResultsOfAMatchMatchTheirPicture) {
  const VunksTest::TempFolder folder("vunks-results-picture");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.Path() + "/results.bmp";
  ShellTest::ProgramRun run({"/MATCH", "/RESULTS", "/SCHEME:SuddenDeath", "/LANDSEED:1234", "/CPU:5,5", "/VUNKS:1",
                             "/UNPACED", "/TICKS:2700", "/SHOT:1950," + shot},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 1) << run.GetOutput();  // the results are never left
  EXPECT_NE(run.GetOutput().find("\nresult draw\n"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of game tick 1950"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("results not left"), std::string::npos) << run.GetOutput();
  // The focused Quit button pulses on its own: its box is left out of the comparison (rows
  // count from the bottom).
  std::vector<bool> mask(640 * 480, true);
  for (int y = 30; y < 100; ++y)
    for (int x = 340; x < 560; ++x) mask[static_cast<size_t>(y) * 640 + x] = false;
  ExpectThePicture(shot, "ResultsFrame.png", &mask);
}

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
  ShellTest::ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/UNPACED", "/INPUT:" + keys, "/TICKS:100", "/SHOT:80," + shot},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("Launch: showing the screen Q7_MainMenuScreen"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of logic update 80"), std::string::npos) << run.GetOutput();
  ExpectThePicture(shot, "MainMenuFrame.png");
}

}  // namespace
