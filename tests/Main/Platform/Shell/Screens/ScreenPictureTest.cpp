// The three-page screen with its modal panel half shown, drawn off-screen (SDL's off-screen
// driver, EGL, on llvmpipe) by the program's shell run in this process, as the program draws
// (into its 16-bit target): the three page dots, the current one brightest, over the panels'
// fade at the panel's colour scaled by its progress, the frame matching ScreenFrame.png beside
// this file within the renderer's picture tolerance. (ScreenInputTests holds the same screen in
// a window on the tests' X server against the same picture.) A program of its own: SDL's video
// driver is chosen once per process.
//
// Regenerating the picture (after a change that moves what the screen base draws, on purpose):
// VUNKS_SCREEN_PICTURE_REWRITE=1 build/tests/Main/Platform/Shell/Screens/ScreenPictureTests
// writes it; look at it, then commit it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "InProcessShell.h"
#include "ScreenPicture.h"

namespace {

using ShellTest::InProcessShell;
namespace ScreenPicture = ShellTest::ScreenPicture;

TEST(ScreenPictureTest, AThreePageScreenWithAModalPanelHalfShownOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  const ScreenPicture::Shot shot = ScreenPicture::TakeHalfShown(shell, ScreenPicture::ReadFrom::kTarget);
  ASSERT_EQ(shot.error, "");
  ScreenPicture::ExpectWhatItDraws(shot);
  const VunksTest::Frame& frame = shot.frame;
  if (ScreenPicture::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(ScreenPicture::ExpectedPath(), frame));
    GTEST_SKIP() << "wrote " << ScreenPicture::ExpectedPath();
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(ScreenPicture::ExpectedPath(), expected))
      << "cannot read " << ScreenPicture::ExpectedPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  unsetenv("WAYLAND_DISPLAY");
  return RUN_ALL_TESTS();
}
