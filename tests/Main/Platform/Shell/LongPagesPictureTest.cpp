// The how-to-play and credits screens as the program shows them (/SCREEN) in a window on the
// tests' X server (640 x 480): the how-to-play screen after the keyboard has chosen the weapons
// topic, and the credits while their scroll still rests at its start, each frame matching the
// picture beside this file (HowToPlayFrame.png, CreditsFrame.png) within the window pictures'
// tolerance.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_LONG_PAGES_PICTURE_REWRITE=1 build/tests/Main/Platform/Shell/ShellTests
// --gtest_filter='LongPagesPicture*' writes them; look at them, then commit them.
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

struct Shot {
  VunksTest::Frame frame;
  std::string output;
  int status = -1;
};

// The screen shown by the program in a window with its home in a scratch folder, the script
// played, the frame after logic update `at` kept.
Shot Take(const std::string& screen, const std::string& script, int at) {
  Shot shot;
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  EXPECT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder folder("vunks-long-pages");
  const std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", folder.Path()},
                                               {"HOME", folder.Path()},
                                               {"DISPLAY", server->GetDisplay()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}};
  const std::string input = folder.Path() + "/keys.input";
  std::ofstream(input, std::ios::binary) << script;
  const std::string bmp = folder.Path() + "/frame.bmp";
  ProgramRun run({"/SCREEN:" + screen, "/UNPACED", "/INPUT:" + input, "/TICKS:" + std::to_string(at + 10),
                  "/SHOT:" + std::to_string(at) + "," + bmp},
                 env);
  shot.status = run.Finish();
  shot.output = run.GetOutput();
  EXPECT_TRUE(VunksTest::ReadBmp(bmp, shot.frame)) << bmp << "\n" << shot.output;
  return shot;
}

// The frame against the picture of that name beside this file (written instead when asked).
void ExpectPicture(const Shot& shot, const std::string& name) {
  ASSERT_EQ(shot.status, 0) << shot.output;
  ASSERT_EQ(shot.frame.width, 640);
  ASSERT_EQ(shot.frame.height, 480);
  const std::string path = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/" + name;
  const char* rewrite = std::getenv("VUNKS_LONG_PAGES_PICTURE_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(path, shot.frame));
    GTEST_SKIP() << "wrote " << path;
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(shot.frame, expected, nullptr, &VunksTest::NearLevel), "");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Down four times from the first focus (the topics) and Return: the weapons topic.
TEST(LongPagesPicture, TheHowToPlayScreenOnTheWeaponsTopic) {
  std::string script = "# the weapons topic, once the pages have settled\n";
  for (int i = 0; i < 4; ++i)
    script += std::to_string(20 + 4 * i) + " key down Down\n" + std::to_string(21 + 4 * i) + " key up Down\n";
  script += "36 key down Return\n37 key up Return\n";
  const Shot shot = Take("Q7_HowToPlayScreen", script, 80);
  EXPECT_EQ(Count(shot.output, "Launch: showing the screen Q7_HowToPlayScreen\n"), 1u) << shot.output;
  ExpectPicture(shot, "HowToPlayFrame.png");
}

// The credits rest four seconds at their start: the frame at update 60 shows their first lines,
// the logo row below.
TEST(LongPagesPicture, TheCreditsScreenAtItsStart) {
  const Shot shot = Take("Q7_CreditsScreen", "# nothing pressed\n", 60);
  EXPECT_EQ(Count(shot.output, "Launch: showing the screen Q7_CreditsScreen\n"), 1u) << shot.output;
  ExpectPicture(shot, "CreditsFrame.png");
}

}  // namespace
