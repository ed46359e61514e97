// The results screen as the program shows it at the end of `/MATCH /RESULTS`, in a window on
// the tests' X server (640 x 480): a short match of two computer teams of one Vunk on sudden
// death, whose results are up by game tick 1950, compared with the picture kept beside this file
// (ResultsFrame.png; VUNKS_ROAD_PICTURES_REWRITE=1 writes it afresh): the back panel, the three
// page titles, the winner's Vunk, the results rows and the Retry and Quit buttons (the focused
// Quit pulsing, so left out). The run has
// no /INPUT, so it ends when its /TICKS do, with the results not left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

TEST(ResultsPictureTest, TheResultsOfAMatchMatchTheirPicture) {
  const VunksTest::TempFolder folder("vunks-results-picture");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.Path() + "/results.bmp";
  const std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", folder.Path()},
                                               {"HOME", folder.Path()},
                                               {"DISPLAY", server->GetDisplay()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}};
  ShellTest::ProgramRun run({"/MATCH", "/RESULTS", "/SCHEME:SuddenDeath", "/LANDSEED:1234", "/CPU:5,5", "/VUNKS:1",
                             "/UNPACED", "/TICKS:2700", "/SHOT:1950," + shot},
                            env);
  EXPECT_EQ(run.Finish(), 1) << run.GetOutput();  // the results are never left
  EXPECT_NE(run.GetOutput().find("\nresult draw\n"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of game tick 1950"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("results not left"), std::string::npos) << run.GetOutput();
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Road/ResultsFrame.png";
  const char* rewrite = std::getenv("VUNKS_ROAD_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  // The focused Quit button pulses on its own: its box is left out of the comparison (rows
  // count from the bottom).
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, true);
  for (int y = 30; y < 100; ++y)
    for (int x = 340; x < 560; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &mask, &VunksTest::NearLevel), "");
}

}  // namespace
