// The front end's controls in pictures, on a screen double opened in the shell run in the test's
// process: every box layout at three sizes, measured on the frame (its drawn bounds and border),
// and screens of the controls (see Picture), compared with the pictures beside this file
// off-screen (ScreenPictureTests) and in a window on the tests' X server (ScreenInputTests).
#pragma once
#include <cstdint>
#include <string>

#include "ScreenPicture.h"
#include "Support/PictureFrame.h"

namespace ShellTest {

class InProcessShell;

namespace ControlsPicture {

// The screen double's class, registered with the game's classes (under the logic lock).
void Register();
// Opens the screen double in a started shell, the software cursor hidden; empty, or why not.
std::string Open(InProcessShell& shell);

// ---- Every layout at three sizes ------------------------------------------------------------

// The sizes each layout is drawn at, side by side in one frame, and where their centres stand
// about the display's centre (y up).
struct BoxPlace {
  float width, height, x, y;
};
inline constexpr BoxPlace kBoxPlaces[3] = {{400, 300, -170, 0}, {200, 50, 250, 150}, {60, 30, 250, -150}};
// The display the layouts are drawn on.
inline constexpr uint32_t kLayoutWidth = 800, kLayoutHeight = 600;

// What was measured of one box on the frame: the bounds of its lit pixels and, along its middle
// row from its left edge, how far in its border runs before the face's colour starts.
struct BoxSeen {
  int left = 0, right = 0, bottom = 0, top = 0;  // pixels, inclusive
  int border = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return top - bottom + 1; }
};

// Shows the layout's three boxes without skew (a style and look that choose it), draws a frame
// and measures each; empty, or why not.
std::string DrawLayout(InProcessShell& shell, int32_t layout, BoxSeen (&seen)[3], VunksTest::Frame* frame = nullptr);
// Whether the layout shears its box whatever the box asks (its own fixed skew is not 0).
bool HasFixedSkew(int32_t layout);
// Whether the layout's border scale is fixed (the same thickness on screen at every size).
bool HasFixedBorder(int32_t layout);

// ---- The pictures ---------------------------------------------------------------------------

// What a picture shows, at the display size of ScreenPicture, frames run with the frame clock
// fixed so that it is the same frame in every run:
// - kControls: boxes of eight styles in their normal, selected, pressed and disabled looks, a
//   static text with a callback (a boxed button) and a ticker;
// - kLegacyMenu: a list box of text, edit, option (at two text sizes), volume and remove-team
//   rows, with a yes/no prompt of a two-line message over it;
// - kTextCore: a clickable boxed static text, a three-line area text whose first word is red
//   from its colour tag, a multi-line text scrolled up a little and a box of style 1; its two
//   variants, without the colour tag and without the box, share its expected picture;
// - kIconControls: icon and text buttons in arrangements 0 (pressed, a touch held on it), 2
//   (disabled) and 4 (selected), a static graphic with its drop shadow and a recyclable graphic
//   showing a picture file through the picture cache on a box, an experience bar part-way
//   through its count and a text entry being edited ("Vunk" typed, its caret shown and the
//   overlay round it); kIconControlsResting, the same without the edit (no overlay, no caret);
// - kGridsAndPanel: a grid of ten text cells in three rows of two scrolled by half a line (its
//   clip region cutting the rows part-way out of its rectangle) with its slider beside it, its
//   thumb a quarter down the track, a row list of a toggle and a
//   selector below it, and a boxed panel half slid in from the display's right edge.
enum class Picture {
  kControls,
  kLegacyMenu,
  kTextCore,
  kTextCoreUncoloured,
  kTextCoreWithoutBox,
  kIconControls,
  kIconControlsResting,
  kGridsAndPanel
};

// Shows the picture's controls on the opened screen double and reads back its frame. With
// widthUnposed, every box's width clip is taken out of its pose after its update (a box drawn at
// its rest width).
std::string Draw(InProcessShell& shell, Picture picture, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                 bool widthUnposed = false);

// Where the icon-controls picture's text entry stands and its size, about the display's centre
// (y up): its overlay leaves the text area of (width - height/2) x height/2 about its centre
// uncovered.
inline constexpr BoxPlace kEntryPlace = {260, 44, 0, -150};
// The picture file the recyclable graphic shows.
inline constexpr const char* kPictureFile = "bundles:/Customisation/Hats/Hat002.tga";

// What the icon-controls screen's controls stood at when its frame was read.
struct IconControlsSeen {
  bool pressed = false, disabled = false, selected = false;  // the three buttons' looks
  bool shadow = false;                   // the static graphic's drop shadow
  std::string pictureSlot;               // the recyclable graphic's placeholder; empty: none
  int32_t pictureGraphic = -1;           // the graphic it shows
  uint32_t xpShown = 0, xpStart = 0, xpTarget = 0;
  bool editing = false, caretShown = false;
  std::string text;                      // the entry's text
  uint32_t overlayPieces = 0;
  float overlayFade = 0;
  // The caret's rectangle about the display's centre (y up).
  float caretX = 0, caretY = 0, caretWidth = 0, caretHeight = 0;
};
// Reads what the controls of the icon-controls picture last drawn stand at; empty, or why not.
std::string SeeIconControls(InProcessShell& shell, IconControlsSeen& seen);
// After the icon-controls picture: the entry's overlay pieces hidden, one frame more drawn and
// read back (the same screen without the overlay); empty, or why not.
std::string DrawWithoutOverlay(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame);

// ---- The grids driven by the keyboard and the mouse ------------------------------------------

// What the grids of kGridsAndPanel stand at: the grid's selection, scroll target and focus, the
// selector's level, how many of the cells', the toggle's and the selector's callbacks have run,
// and where the selector's value and the grid's cells stand about the display's centre (y up).
struct GridsSeen {
  uint32_t selection = 0;
  float target = 0;
  bool focused = false;
  int32_t level = -1;
  int presses = 0;
  float valueX = 0, valueY = 0;
  float cellX[10] = {}, cellY[10] = {};
};
// Shows the grids of kGridsAndPanel on the opened screen double (the panel hidden), the grid
// focused through the screen's navigation, the rows below it; empty, or why not.
std::string ShowGrids(InProcessShell& shell);
std::string SeeGrids(InProcessShell& shell, GridsSeen& seen);

// The expected picture beside this file, and whether VUNKS_CONTROLS_PICTURE_REWRITE=1 asks it to
// be written anew.
const char* ExpectedPath(Picture picture);
bool Rewrite();

}  // namespace ControlsPicture
}  // namespace ShellTest
