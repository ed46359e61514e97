// The older survival screen and the match-settings panel of an online invitation in pictures.
// The survival screen is shown over the front end as the program's /SCREEN switch
// shows it (its presentation drawn from the fixed seed of the local generator), kShotUpdate logic
// updates after it was shown, on llvmpipe through SDL's off-screen driver (EGL), drawn as the
// program draws: a fresh profile's screen with its three boxes, the first theme, no scores and
// the Start label matches Survival.png beside this file, within the renderer's picture tolerance.
// The match-settings panel, opened as the invite-friends panel opens it over a plain screen and
// slid in, matches MatchSettings.png. The program's /SCREEN:SurvivalScreen run in a real window
// on an X server of the test's own (Xvfb) draws the survival screen as Survival.png.
//
// Regenerating the picture (after a change that moves what the screen draws, on purpose):
// VUNKS_SURVIVAL_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/SetupPanelsPictureTests
// writes the frame beside this file; look at it, then commit it.
// VUNKS_SURVIVAL_PICTURES_DUMP=<folder> writes the frame the test sees there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_SURVIVAL_PICTURES_REWRITE",
                                      "VUNKS_SURVIVAL_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot survival, settings;
};

// The panel as the invite-friends panel opens it on the current screen.
bool OpenMatchSettings() {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen) return false;
  PanelStruct_MatchSettingsPanel record;
  record.name = "matchSettings";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 1;
  record.friendId = XString("0123abcd-4567-89ef-0123-456789abcdef");
  const int32_t index = screen->AddPanelToScreen<Q7_MatchSettingsPanel>(record);
  return screen->ShowPanel(index) == ZEL_OK;
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    VunksTest::ShowScreenByName("SurvivalScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.survival)) return "no screen for SurvivalScreen";
    VunksTest::ShowScreenByName("BaseScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!OpenMatchSettings()) return "no match-settings panel";
    VunksTest::TickGame(app, kShotUpdate);
    return VunksTest::TakeScreenShot(app, shots.settings) ? std::string() : "no screen for the panel";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(SetupPanelsPictureTest, OffScreenFreshProfile) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().survival, "SurvivalScreen", "Survival",
                                 "OffScreenSurvival");
}

TEST(SetupPanelsPictureTest, OffScreenMatchSettingsPanel) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().settings, "BaseScreen", "MatchSettings",
                                 "OffScreenMatchSettings");
}

TEST(SetupPanelsPictureTest, TheProgramInAWindowShowsTheSurvivalScreen) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:SurvivalScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen SurvivalScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "Survival", "WindowSurvival", "the program's survival screen");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
