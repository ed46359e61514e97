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

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CellsPicture.h"
#include "ControlsPicture.h"
#include "InProcessShell.h"
#include "PopUpPicture.h"
#include "RichControlsPicture.h"
#include "ScreenPicture.h"
#include "VunksVUD/Ui/MenuBox.h"

namespace {

using ShellTest::InProcessShell;
namespace ScreenPicture = ShellTest::ScreenPicture;
namespace ControlsPicture = ShellTest::ControlsPicture;

// VUNKS_CONTROLS_PICTURE_DUMP=<folder> writes the frames the box and controls cases draw there.
void Dump(const std::string& name, const VunksTest::Frame& frame) {
  const char* folder = std::getenv("VUNKS_CONTROLS_PICTURE_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(VunksTest::WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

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

// A two-button pop-up with a title and a message, an icon toggle in each state and a team button
// showing a team, drawn as the program draws (into its 16-bit target), matches PopUpFrame.png
// beside this file, which ScreenInputTests compares the same screen in a window with.
// Regenerating it: VUNKS_CONTROLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenPictureTests --gtest_filter='*PopUp*'
TEST(ScreenPictureTest, APopUpAndTheTemplatesWidgetsOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ShellTest::PopUpPicture::Open(shell), "");
  VunksTest::Frame frame;
  ShellTest::PopUpPicture::Seen seen;
  ASSERT_EQ(ShellTest::PopUpPicture::Draw(shell, ScreenPicture::ReadFrom::kTarget, frame, seen), "");
  Dump("PopUp", frame);
  // The texts of the built language tables.
  EXPECT_TRUE(seen.popUpShown);
  EXPECT_EQ(seen.title, "Continue?");
  EXPECT_EQ(seen.buttons[0], "No");
  EXPECT_EQ(seen.buttons[1], "Yes");
  EXPECT_NE(seen.message.find("unfinished"), std::string::npos) << seen.message;
  EXPECT_EQ(seen.toggleStates[0], 0);
  EXPECT_EQ(seen.toggleStates[1], 1);
  EXPECT_EQ(seen.teamText, "Robots");
  EXPECT_EQ(seen.teamIcon, 243) << "the computer's middle level";
  EXPECT_TRUE(seen.teamPreview);
  const char* path = ShellTest::PopUpPicture::ExpectedPath();
  if (ControlsPicture::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(path, frame));
    GTEST_SKIP() << "wrote " << path;
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

// Every box layout drawn with the built meshes at 400 x 300, 200 x 50 and 60 x 30: its drawn
// bounds are the size asked for within a pixel (a layout with a skew of its own sheared, and so
// measured only upright), and a layout whose border scale is fixed draws its border equally
// thick at every size; the three looks of each button family differ.
TEST(ScreenPictureTest, EveryBoxLayoutFillsItsSizeAndKeepsItsBorderAtEverySize) {
  InProcessShell shell(true, ControlsPicture::kLayoutWidth, ControlsPicture::kLayoutHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  std::vector<std::array<uint8_t, 3>> faces(MenuBox::kLayoutCount + 1);
  for (int32_t layout = 1; layout <= MenuBox::kLayoutCount; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    ControlsPicture::BoxSeen seen[3];
    VunksTest::Frame frame;
    ASSERT_EQ(ControlsPicture::DrawLayout(shell, layout, seen, &frame), "");
    Dump("Layout" + std::to_string(layout), frame);
    for (int i = 0; i < 3; ++i) {
      const ControlsPicture::BoxPlace& p = ControlsPicture::kBoxPlaces[i];
      SCOPED_TRACE(std::to_string(int(p.width)) + " x " + std::to_string(int(p.height)));
      if (!ControlsPicture::HasFixedSkew(layout)) {
        EXPECT_NEAR(seen[i].Width(), p.width, 1.0f);
      }
      EXPECT_NEAR(seen[i].Height(), p.height, 1.0f);
    }
    if (ControlsPicture::HasFixedBorder(layout)) {
      EXPECT_GT(seen[0].border, 1) << "a border to measure";
      EXPECT_NEAR(seen[1].border, seen[0].border, 1);
      EXPECT_NEAR(seen[2].border, seen[0].border, 1);
    }
    const ControlsPicture::BoxPlace& big = ControlsPicture::kBoxPlaces[0];
    const uint8_t* face = frame.At(int(big.x) + frame.width / 2, int(big.y) + frame.height / 2);
    faces[layout] = {face[0], face[1], face[2]};
  }
  // Normal, selected and disabled, as the standard, red and green families draw them.
  for (const int32_t first : {6, 15, 24})
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
      const auto& x = faces[first + a];
      const auto& y = faces[first + b];
      EXPECT_GT(std::abs(x[0] - y[0]) + std::abs(x[1] - y[1]) + std::abs(x[2] - y[2]), 24)
          << "layouts " << first + a << " and " << first + b << " look alike";
    }
}

// A picture of the controls (see ControlsPicture::Picture) drawn as the program draws (into its
// 16-bit target) with the built meshes and the real font matches the one beside this file, which
// ScreenInputTests compares the same screen in a window with.
//
// Regenerating the pictures: VUNKS_CONTROLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenPictureTests --gtest_filter='*Controls*:*Legacy*:*TextControls*'
// (the icon controls' picture among them)
// writes them; look at them, then commit them.
void ExpectPicture(ControlsPicture::Picture picture, const VunksTest::Frame& frame) {
  const char* path = ControlsPicture::ExpectedPath(picture);
  if (ControlsPicture::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(path, frame));
    GTEST_SKIP() << "wrote " << path;
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

// A grid of text cells scrolled by half a line, its clip region cutting the rows part-way out of
// its rectangle, a toggle and a selector row below it and a boxed panel half slid in.
TEST(ScreenPictureTest, GridsScrolledHalfALineWithAPanelHalfSlidInOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  const auto picture = ControlsPicture::Picture::kGridsAndPanel;
  VunksTest::Frame frame;
  ASSERT_EQ(ControlsPicture::Draw(shell, picture, ScreenPicture::ReadFrom::kTarget, frame), "");
  Dump("GridsAndPanel", frame);
  // The grid's scroll bar (20 x 210 at (70, 90) from the centre) shows where the grid stands:
  // half a line of the two it can scroll, a quarter of the way down, so the thumb's light face
  // is in the upper half of the track (its start is the top), never mirrored into the lower.
  {
    // Frame rows count from the bottom, as the display's y does.
    const int x = static_cast<int>(ScreenPicture::kWidth) / 2 + 70;
    const int top = static_cast<int>(ScreenPicture::kHeight) / 2 + 90 + 105, bottom = top - 210;
    int rows = 0, sum = 0;
    for (int y = bottom; y < top; ++y) {
      const uint8_t* p = frame.At(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++rows, sum += y;
    }
    ASSERT_GT(rows, 0) << "no thumb on the bar";
    const float along = (static_cast<float>(top) - static_cast<float>(sum) / static_cast<float>(rows)) / 210.0f;
    EXPECT_GT(along, 0.1f);
    EXPECT_LT(along, 0.5f);
  }
  ExpectPicture(picture, frame);
}

// Multi-text buttons in both layouts, an avatar icon, a score row, a creature preview of each
// class idling, a creature box, and the broadcast banner fully open over them with its message.
//
// Regenerating the picture: VUNKS_RICH_CONTROLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenPictureTests --gtest_filter='*RichControls*'
// writes it; look at it, then commit it.
TEST(ScreenPictureTest, TheRichControlsUnderTheBannerOffScreen) {
  namespace Rich = ShellTest::RichControlsPicture;
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Rich::Open(shell), "");
  VunksTest::Frame frame;
  Rich::Seen seen;
  ASSERT_EQ(Rich::Draw(shell, ScreenPicture::ReadFrom::kTarget, frame, seen), "");
  EXPECT_EQ(seen.message, Rich::kMessage);
  Dump("RichControls", frame);
  if (Rich::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(Rich::ExpectedPath(), frame));
    GTEST_SKIP() << "wrote " << Rich::ExpectedPath();
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Rich::ExpectedPath(), expected)) << "cannot read " << Rich::ExpectedPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

// Two team cells in a list (one with every part), a row of picture cells, a multi-icon row and
// a grade cell.
//
// Regenerating the picture: VUNKS_CELLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenPictureTests --gtest_filter='*GridCells*'
// writes it; look at it, then commit it.
TEST(ScreenPictureTest, TheGridCellsOffScreen) {
  namespace Cells = ShellTest::CellsPicture;
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Cells::Open(shell), "");
  VunksTest::Frame frame;
  Cells::Seen seen;
  ASSERT_EQ(Cells::Draw(shell, ScreenPicture::ReadFrom::kTarget, frame, seen), "");
  EXPECT_TRUE(seen.everyPart);
  EXPECT_EQ(seen.previews, 8);
  EXPECT_NE(seen.grade.find("\xEE\x80\x81\xEE\x80\x81\xEE\x80\x82  \xEE\x80\x83"), std::string::npos) << seen.grade;
  Dump("Cells", frame);
  if (Cells::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(Cells::ExpectedPath(), frame));
    GTEST_SKIP() << "wrote " << Cells::ExpectedPath();
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Cells::ExpectedPath(), expected)) << "cannot read " << Cells::ExpectedPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

// Two soldiers close up, one turned each way, in a hat, glasses and a moustache whose catalogue
// depths lie behind the body's (the body's parts are one flat cut-out): the glasses and the
// moustache show over the face, so hiding them changes many of the face's pixels.
//
// Regenerating the picture: VUNKS_CELLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenPictureTests --gtest_filter='*CloseUp*'
// writes it; look at it, then commit it.
TEST(ScreenPictureTest, TheCreaturesCloseUpWearTheirGlassesAndMoustachesOverTheFace) {
  namespace Cells = ShellTest::CellsPicture;
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Cells::Open(shell), "");
  VunksTest::Frame frame, bare;
  ASSERT_EQ(Cells::DrawCloseUps(shell, ScreenPicture::ReadFrom::kTarget, frame, bare), "");
  Dump("CloseUps", frame);
  Dump("CloseUpsBare", bare);
  // Each half of the screen holds one soldier.
  const int half = frame.width / 2;
  for (int k = 0; k < 2; ++k) {
    const int changed = VunksTest::Differing(frame, bare, k * half, 0, (k + 1) * half, frame.height);
    EXPECT_GT(changed, 1000) << (k == 0 ? "facing right" : "facing left");
  }
  if (Cells::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(Cells::ExpectedCloseUpsPath(), frame));
    GTEST_SKIP() << "wrote " << Cells::ExpectedCloseUpsPath();
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Cells::ExpectedCloseUpsPath(), expected))
      << "cannot read " << Cells::ExpectedCloseUpsPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected), "");
}

// Boxes of eight styles in four looks, a static-text button and a ticker; the same screen with
// every box's width clip left unposed does not match.
TEST(ScreenPictureTest, TheControlsScreenOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  const auto picture = ControlsPicture::Picture::kControls;
  VunksTest::Frame frame, unposed;
  ASSERT_EQ(ControlsPicture::Draw(shell, picture, ScreenPicture::ReadFrom::kTarget, frame), "");
  ASSERT_EQ(ControlsPicture::Draw(shell, picture, ScreenPicture::ReadFrom::kTarget, unposed, true), "");
  Dump("Controls", frame);
  Dump("ControlsUnposed", unposed);
  EXPECT_NE(VunksTest::Mismatch(unposed, frame), "") << "the width clip changes nothing";
  ExpectPicture(picture, frame);
}

// A list box of text, edit, option, volume and remove-team rows with a yes/no prompt over it.
TEST(ScreenPictureTest, TheLegacyMenuWithAPromptOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  const auto picture = ControlsPicture::Picture::kLegacyMenu;
  VunksTest::Frame frame;
  ASSERT_EQ(ControlsPicture::Draw(shell, picture, ScreenPicture::ReadFrom::kTarget, frame), "");
  Dump("LegacyMenu", frame);
  ExpectPicture(picture, frame);
}

// A clickable boxed static text, a three-line area text whose first word is red, a scrolled
// multi-line text and a box of style 1; the same screen with the colour tag left out of the area
// text, or without the box, does not match.
TEST(ScreenPictureTest, TheTextControlsOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  using ControlsPicture::Picture;
  VunksTest::Frame frame, uncoloured, boxless;
  const auto target = ScreenPicture::ReadFrom::kTarget;
  ASSERT_EQ(ControlsPicture::Draw(shell, Picture::kTextCoreUncoloured, target, uncoloured), "");
  ASSERT_EQ(ControlsPicture::Draw(shell, Picture::kTextCoreWithoutBox, target, boxless), "");
  ASSERT_EQ(ControlsPicture::Draw(shell, Picture::kTextCore, target, frame), "");
  Dump("TextCore", frame);
  Dump("TextCoreUncoloured", uncoloured);
  Dump("TextCoreWithoutBox", boxless);
  // Each variant differs where its control stands: the area text, the box (pixels, y up).
  const auto region = [&](int x0, int y0, int x1, int y1) {
    std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, false);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) mask[static_cast<size_t>(y) * frame.width + x] = true;
    return mask;
  };
  const std::vector<bool> area = region(270, 305, 630, 455), box = region(370, 100, 590, 200);
  EXPECT_NE(VunksTest::Mismatch(uncoloured, frame, &area), "") << "the colour tag changes nothing";
  EXPECT_NE(VunksTest::Mismatch(boxless, frame, &box), "") << "the box draws nothing";
  EXPECT_NE(VunksTest::Mismatch(uncoloured, frame), "") << "the whole frame takes the first word's colour";
  ExpectPicture(Picture::kTextCore, frame);
}

// Icon and text buttons in arrangements 0 (pressed), 2 (disabled) and 4 (selected), a static
// graphic with its shadow and a recyclable graphic showing a picture file on a box, an
// experience bar part-way through its count and a text entry being edited, its caret shown and
// its overlay dimming everything but the entry's text area, which the overlay leaves exactly
// uncovered: the pieces meet without gap or overlap (one even tint over the clear round the
// entry) and the tint starts at the text area's edges.
TEST(ScreenPictureTest, TheIconControlsWithAnEntryBeingEditedOffScreen) {
  InProcessShell shell(true, ScreenPicture::kWidth, ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  using ControlsPicture::Picture;
  const auto target = ScreenPicture::ReadFrom::kTarget;
  VunksTest::Frame resting, frame;
  ASSERT_EQ(ControlsPicture::Draw(shell, Picture::kIconControlsResting, target, resting), "");
  ControlsPicture::IconControlsSeen rest;
  ASSERT_EQ(ControlsPicture::SeeIconControls(shell, rest), "");
  ASSERT_EQ(ControlsPicture::Draw(shell, Picture::kIconControls, target, frame), "");
  ControlsPicture::IconControlsSeen seen;
  ASSERT_EQ(ControlsPicture::SeeIconControls(shell, seen), "");
  Dump("IconControls", frame);
  Dump("IconControlsResting", resting);

  EXPECT_FALSE(rest.editing);
  EXPECT_EQ(rest.overlayPieces, 0u);
  EXPECT_TRUE(seen.pressed);
  EXPECT_TRUE(seen.disabled);
  EXPECT_TRUE(seen.selected);
  EXPECT_TRUE(seen.shadow);
  EXPECT_NE(seen.pictureSlot, "") << "the picture file shows through a cache slot";
  EXPECT_NE(seen.pictureGraphic, 145) << "the picture still loading";
  EXPECT_GT(seen.xpShown, seen.xpStart);
  EXPECT_LT(seen.xpShown, seen.xpTarget) << "part-way through the count";
  EXPECT_TRUE(seen.editing);
  EXPECT_EQ(seen.text, "Vunk");
  EXPECT_TRUE(seen.caretShown);
  EXPECT_EQ(seen.overlayPieces, 12u);
  EXPECT_FLOAT_EQ(seen.overlayFade, 1.0f);

  // The entry and its text area in frame pixels (rows bottom first).
  ASSERT_EQ(frame.width, static_cast<int>(ScreenPicture::kWidth));
  const ControlsPicture::BoxPlace& e = ControlsPicture::kEntryPlace;
  const int cx = frame.width / 2 + static_cast<int>(e.x), cy = frame.height / 2 + static_cast<int>(e.y);
  const int holeX = static_cast<int>((e.width - e.height / 2) / 2), holeY = static_cast<int>(e.height / 4);
  // The caret stands in the text area.
  EXPECT_LE(std::abs(seen.caretX - e.x) + seen.caretWidth / 2, holeX);
  EXPECT_LE(std::abs(seen.caretY - e.y) + seen.caretHeight / 2, holeY + 1);
  // The overlay's tint over the clear: (0, 0, 75) at 180 / 255, within a level of the 16-bit
  // target.
  const uint8_t* tint = frame.At(cx, cy - 3 * holeY - 30);
  EXPECT_LE(tint[0], 8);
  EXPECT_LE(tint[1], 4);
  EXPECT_NEAR(tint[2], 75.0f * 180 / 255, 8);
  // Against the same screen with the pieces hidden, round the entry: the text area exactly as it
  // was, every pixel outside it (past a pixel of rasterisation at its edges) tinted once, so the
  // pieces meet without gap or overlap.
  VunksTest::Frame bare;
  ASSERT_EQ(ControlsPicture::DrawWithoutOverlay(shell, target, bare), "");
  Dump("IconControlsWithoutOverlay", bare);
  const auto tinted = [](const uint8_t* under, const uint8_t* seen) {
    const float a = 180.0f / 255, blue[3] = {0, 0, 75};
    for (int c = 0; c < 3; ++c)
      if (std::abs(seen[c] - (under[c] * (1 - a) + blue[c] * a)) > 9) return false;
    return true;
  };
  int wrongInside = 0, wrongOutside = 0;
  std::string firstInside, firstOutside;
  for (int y = cy - 4 * holeY - 30; y < cy + 4 * holeY + 30; ++y)
    for (int x = cx - holeX - 60; x < cx + holeX + 60; ++x) {
      const int dx = std::abs(x - cx) * 2 + 1, dy = std::abs(y - cy) * 2 + 1;  // twice the distance
      const bool inside = dx < 2 * holeX - 2 && dy < 2 * holeY - 2;
      const bool outside = dx > 2 * holeX + 2 || dy > 2 * holeY + 2;
      const std::string at = std::to_string(x) + ", " + std::to_string(y);
      if (inside && !VunksTest::NearLevel(frame.At(x, y), bare.At(x, y))) {
        if (!wrongInside++) firstInside = at;
      } else if (outside && !tinted(bare.At(x, y), frame.At(x, y))) {
        if (!wrongOutside++) firstOutside = at;
      }
    }
  EXPECT_EQ(wrongInside, 0) << "the text area is covered, first at " << firstInside;
  EXPECT_EQ(wrongOutside, 0) << "not tinted once round the text area, first at " << firstOutside;
  ExpectPicture(Picture::kIconControls, frame);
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
