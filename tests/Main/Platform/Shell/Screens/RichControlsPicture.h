// The front end's rich controls and the broadcast banner in one picture, on a screen double
// opened in the shell run in the test's process with the built content and the real font: a
// multi-text button stacked and one with its icon on its left edge, an avatar icon, a score row,
// a creature preview of each class idling (their clips held at a fixed time), a creature box,
// and the banner fully open over them with a message. Compared with RichControlsFrame.png beside
// this file off-screen (ScreenPictureTests) and in a window on the tests' X server
// (ScreenInputTests).
#pragma once
#include <string>

#include "ScreenPicture.h"
#include "Support/PictureFrame.h"

namespace ShellTest {

class InProcessShell;

namespace RichControlsPicture {

// Opens the screen double in a started shell (its class registered, the software cursor
// hidden); empty, or why not.
std::string Open(InProcessShell& shell);

// What the frame was read at: the banner's slide and open limit, its message, and the parts
// that were made (a name a part that could not be made, in order).
struct Seen {
  float slide = 0, openLimit = 0;
  std::string message;
  std::string missing;
};

// Shows the controls and the banner with its message, runs frames until the banner is fully open
// (the frame clock fixed, the creatures' clips held), and reads back the frame.
std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen);

// The message the banner shows.
inline constexpr const char* kMessage = "Welcome back, commander!";

// The expected picture beside this file, and whether VUNKS_RICH_CONTROLS_PICTURE_REWRITE=1 asks
// it to be written anew.
inline const char* ExpectedPath() { return VUNKS_RICH_CONTROLS_PICTURE; }
bool Rewrite();

}  // namespace RichControlsPicture
}  // namespace ShellTest
