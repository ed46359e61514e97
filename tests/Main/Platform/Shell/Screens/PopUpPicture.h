// The pop-up and the screen template's widgets in a picture, on a screen double opened in the
// shell run in the test's process: a two-button pop-up with a title and a message, an icon
// toggle in each of its two states and a team button showing a team, compared with
// PopUpFrame.png beside this file off-screen (ScreenPictureTests) and in a window on the tests'
// X server (ScreenInputTests).
#pragma once
#include <string>

#include "ScreenPicture.h"
#include "Support/PictureFrame.h"

namespace ShellTest {

class InProcessShell;

namespace PopUpPicture {

// Opens the screen double in a started shell, the software cursor hidden; empty, or why not.
std::string Open(InProcessShell& shell);

// What the screen held when its frame was read.
struct Seen {
  bool popUpShown = false;
  std::string title, message, buttons[2];  // the texts shown
  int32_t toggleStates[2] = {-1, -1};
  std::string teamText;  // the team button's text
  bool teamPreview = false;  // whether it made its creature preview
  int32_t teamIcon = -1;
};

// Shows the pop-up and the widgets, runs frames until they have settled (the frame clock fixed,
// the tilts seeded: the same frame in every run) and reads back the frame; empty, or why not.
std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen);

// The expected picture beside this file, and whether VUNKS_CONTROLS_PICTURE_REWRITE=1 asks it to
// be written anew.
inline const char* ExpectedPath() { return VUNKS_POP_UP_PICTURE; }

}  // namespace PopUpPicture
}  // namespace ShellTest
