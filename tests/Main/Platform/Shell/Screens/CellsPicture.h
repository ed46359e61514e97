// The set-up and results screens' grid cells in one picture, on a screen double opened in the
// shell run in the test's process with the built content and the real font: a list of two team
// cells (one with every part: Remove, Delete, Info, the computer level, the allied-group swatch,
// the fort and the gravestone; one with none), a row of picture cells (three icon cells, one with
// a badge, and a mesh cell of the notification bell), a multi-icon row and a grade cell of two stars and the coin crate.
// Compared with CellsFrame.png beside this file off-screen (ScreenPictureTests) and in a window
// on the tests' X server (ScreenInputTests). And the campaign intro of the first chapter pushed
// through its entry over the same screen, compared in the window with CampaignIntroFrame.png.
#pragma once
#include <string>

#include "ScreenPicture.h"
#include "Support/PictureFrame.h"

namespace ShellTest {

class InProcessShell;

namespace CellsPicture {

// Opens the screen double in a started shell (its classes registered, the software cursor
// hidden); empty, or why not.
std::string Open(InProcessShell& shell);

// What the frame was read at: the team cells' parts and previews, and the parts that were made
// (a name a part that could not be made, in order).
struct Seen {
  bool everyPart = false;  // the first team cell holds each of its parts
  int previews = 0;        // previews of both team cells
  std::string grade;       // the grade cell's text
  std::string missing;
};

// Shows the cells, runs frames until the previews stand (the frame clock fixed, their clips
// held), and reads back the frame.
std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen);

// Shows two soldiers close up on the screen (not its cells), one turned each way, with a hat,
// glasses and a moustache of depths behind the body's, runs frames until they stand, and reads
// back the frame; and again with their glasses and moustaches hidden (bare).
std::string DrawCloseUps(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                         VunksTest::Frame& bare);

// Pushes the campaign intro of challenge 3 over the screen, runs frames until its pop-up is in,
// and reads back the frame; message is the pop-up's message as shown.
std::string DrawIntro(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                      std::string& message);

// The expected pictures beside this file, and whether VUNKS_CELLS_PICTURE_REWRITE=1 asks them
// to be written anew.
inline const char* ExpectedPath() { return VUNKS_CELLS_PICTURE; }
inline const char* ExpectedIntroPath() { return VUNKS_CAMPAIGN_INTRO_PICTURE; }
inline const char* ExpectedCloseUpsPath() { return VUNKS_CLOSE_UPS_PICTURE; }
bool Rewrite();

}  // namespace CellsPicture
}  // namespace ShellTest
