// The three-page screen with a modal panel half shown, in a picture: the screen double and the
// frame the render manager saves of it, shared by the off-screen picture test (SDL's off-screen
// driver, EGL) and the window test on the tests' X server, which both compare it with
// ScreenFrame.png beside this file.
#pragma once
#include <cstdint>
#include <string>

#include "Support/PictureFrame.h"

namespace ShellTest {

class InProcessShell;

namespace ScreenPicture {

// The screen double's class, registered with the game's classes (under the logic lock).
void Register();

// What the run saw when the panel had come half way in.
struct Shot {
  std::string error;   // empty when the frame was taken
  uint32_t pages = 0;  // the screen's page count (its dots)
  float progress = 0;  // the panel's show progress at the frame
  uint8_t fadeRed = 0, fadeAlpha = 0;  // the fade's colour
  bool fadeShown = false;
  VunksTest::Frame frame;
};

// Where the frame is read back from: the window (its buffer as drawn, which a window on an X
// server keeps after the swap), or the game's 16-bit target the window's frame is copied from
// (an EGL surface's buffer is undefined after the swap).
enum class ReadFrom { kWindow, kTarget };

// Reads back the frame last drawn into frame, the render manager's screenshot of the window or
// of the game's target; empty, or why it could not.
std::string ReadFrame(InProcessShell& shell, ReadFrom from, VunksTest::Frame& frame);

// Opens the screen in a started shell, runs frames until its panel is half shown (the frame
// clock fixed, so the same frame in every run), and reads back the frame last drawn, the
// software cursor hidden.
Shot TakeHalfShown(InProcessShell& shell, ReadFrom from);

// The display size both runs draw at: the tests' X server's screen.
constexpr uint32_t kWidth = 640, kHeight = 480;

// What the frame must show beyond the picture: three pages; the fade at the panel's
// (255, 0, 0, 200) scaled by about half, its alpha over 1.3, over the black clear; the three
// page dots about the bottom's middle, the current page's brightest.
void ExpectWhatItDraws(const Shot& shot);

// The expected picture, and whether VUNKS_SCREEN_PICTURE_REWRITE=1 asks it to be written anew.
inline const char* ExpectedPath() { return VUNKS_SCREEN_PICTURE; }
bool Rewrite();

}  // namespace ScreenPicture
}  // namespace ShellTest
