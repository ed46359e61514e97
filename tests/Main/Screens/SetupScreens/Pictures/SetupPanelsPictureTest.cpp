// The older survival screen and the match-settings panel of an online invitation in pictures.
// The survival screen is shown over the front end as the program's /SCREEN switch
// shows it (its presentation drawn from the fixed seed of the local generator), kShotUpdate logic
// updates after it was shown, on llvmpipe through SDL's off-screen driver (EGL), drawn as the
// program draws: a fresh profile's screen with its three boxes, the first theme, no scores and
// the Start label matches Survival.png beside this file, within the renderer's picture tolerance.
// The match-settings panel, opened as the invite-friends panel opens it over a plain screen and
// slid in, matches MatchSettings.png. The program's /SCREEN:SurvivalScreen run in a real window
// on an X server of the test's own (Xvfb) draws the survival screen as Survival.png. In a developer
// build, the program's plain screen with the panel opened by /INVITE in a window matches
// WindowMatchSettings.png, the developer screen with its right panel and the markup sample over it matches
// DeveloperScreen.png, and the program's /SCREEN:PlayScreen run, the two panels opened with the
// mouse, WindowDeveloperScreen.png (the window's picture is copied from the dump, as it has no
// rewrite).
//
// Regenerating the picture (after a change that moves what the screen draws, on purpose):
// VUNKS_SURVIVAL_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/SetupPanelsPictureTests
// writes the frame beside this file; look at it, then commit it.
// VUNKS_SURVIVAL_PICTURES_DUMP=<folder> writes the frame the test sees there (PNG) for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/SetupScreens/PlayScreen.h"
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

constexpr const char* kFriend = "0123abcd-4567-89ef-0123-456789abcdef";

struct Shots {
  std::string error;
  ScreenShot survival, settings, bench;
};

// The panel as the invite-friends panel opens it on the current screen.
bool OpenMatchSettings() {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen) return false;
  return Q7_MatchSettingsPanel::OpenInvitation(screen, kFriend) != kScreenIndex_None;
}

#if VUNKS_DEVELOPER
// The developer screen with its right panel and, over it, the modal panel of the markup sample.
bool OpenBenchPanels() {
  FrontendMan* man = FrontendMan::GetInstance();
  auto* bench = man ? dynamic_cast<PlayScreen*>(man->GetCurrentScreen()) : nullptr;
  if (!bench) return false;
  return bench->ShowPanel(bench->GetRightPanel()) == ZEL_OK && bench->ShowPanel(bench->GetMultiPanel()) == ZEL_OK;
}
#endif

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
    if (!VunksTest::TakeScreenShot(app, shots.settings)) return "no screen for the panel";
#if VUNKS_DEVELOPER
    VunksTest::ShowScreenByName("PlayScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!OpenBenchPanels()) return "no developer screen";
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.bench)) return "no screen for the developer screen";
#endif
    return std::string();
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

#if VUNKS_DEVELOPER
TEST(SetupPanelsPictureTest, OffScreenDeveloperScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().bench, "PlayScreen", "DeveloperScreen",
                                 "OffScreenDeveloperScreen");
}
#endif

TEST(SetupPanelsPictureTest, TheProgramInAWindowShowsTheSurvivalScreen) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:SurvivalScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen SurvivalScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "Survival", "WindowSurvival", "the program's survival screen");
}

#if VUNKS_DEVELOPER
// The program's plain screen with the match-settings panel of an invitation opened over it by
// /INVITE once the front end is up. Its backdrop has run on less long than the one drawn in the
// test process, so the window keeps a picture of its own.
TEST(SetupPanelsPictureTest, TheProgramInAWindowShowsTheMatchSettingsPanel) {
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:BaseScreen", std::string("/INVITE:") + kFriend}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: opened the match-settings panel"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "WindowMatchSettings", "WindowMatchSettings",
                                 "the program's match-settings panel");
}

// The program's developer screen as a developer opens the two panels with the mouse: "Open Panel"
// shows the right panel, a drag scrolls its grid on by a column, and "Open Multi" shows the markup
// sample over it. Its backdrop has run on longer than the one drawn in the test process, so the
// window keeps a picture of its own.
std::string BenchScript() {
  std::string script = "10 move 150 245\n11 button down left\n12 button up left\n";
  script += "25 move 440 150\n26 button down left\n";
  for (int update = 27; update <= 46; ++update) script += std::to_string(update) + " moveby -10 0\n";
  script += "48 button up left\n60 move 425 125\n61 button down left\n62 button up left\n";
  // The pointer back at the display's centre, where the comparison leaves it out.
  script += "63 move 240 160\n";
  return script;
}

TEST(SetupPanelsPictureTest, TheProgramInAWindowShowsTheDeveloperScreen) {
  constexpr uint32_t kBenchShot = 130;
  const VunksTest::TempFolder folder("vunks-developer-input");
  const std::string path = folder.Path() + "/input.txt";
  std::ofstream(path) << BenchScript();
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:PlayScreen", "/INPUT:" + path}, kBenchShot, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen PlayScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "WindowDeveloperScreen", "WindowDeveloperScreen",
                                 "the program's developer screen");
}
#endif

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
