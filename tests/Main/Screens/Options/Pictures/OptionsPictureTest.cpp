// The settings screen in pictures: the program in a real window (unpaced, the frame of one
// logic update saved with /SHOT) with /SCREEN:Q7_OptionsScreen, its pages opened by the keys of
// an /INPUT script as a player opens them from the section list:
// - Down and Return: the sound page, OptionsAudio.png;
// - Down three times and Return: the display page, OptionsDisplay.png;
// - Down twice, Return, then Return on the keyboard button: the key-binding panel slid in over
//   the controls page, OptionsKeyboard.png.
// Nobody is signed in (the program has no web service): the avatar and cloud rows are disabled.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_OPTIONS_PICTURES_REWRITE=1 build/tests/Main/Screens/Options/Pictures/OptionsPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_OPTIONS_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_OPTIONS_PICTURES_REWRITE",
                                      "VUNKS_OPTIONS_PICTURES_DUMP"};

// A script pressing each key (down, then up the next update) four updates apart from update 10.
std::string KeyScript(const std::vector<const char*>& keys) {
  std::string script = "# the settings screen's section list, as a player goes\n";
  uint32_t update = 10;
  for (const char* key : keys) {
    script += std::to_string(update) + " key down " + key + "\n";
    script += std::to_string(update + 1) + " key up " + key + "\n";
    update += 4;
  }
  return script;
}

void ExpectPage(const std::vector<const char*>& keys, const char* picture, const char* what) {
  const VunksTest::TempFolder folder("vunks-options-input");
  const std::string path = folder.Path() + "/keys.txt";
  std::ofstream(path) << KeyScript(keys);
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:Q7_OptionsScreen", "/INPUT:" + path}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_OptionsScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, picture, std::string("Window") + picture, what);
}

TEST(OptionsPictureTest, TheSoundPageOpenedFromTheSectionList) {
  ExpectPage({"Down", "Return"}, "OptionsAudio", "the sound page");
}

TEST(OptionsPictureTest, TheDisplayPageOpenedFromTheSectionList) {
  ExpectPage({"Down", "Down", "Down", "Return"}, "OptionsDisplay", "the display page");
}

TEST(OptionsPictureTest, TheKeyBindingPanelOverTheControlsPage) {
  ExpectPage({"Down", "Down", "Return", "Return"}, "OptionsKeyboard", "the key-binding panel");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
