// The tabbed results screen in pictures, on llvmpipe through SDL's off-screen driver (EGL),
// drawn as the program draws:
// - pushed through its results entry over the front end with a chosen two-team result (four
//   statistics lines, two team lines, a coin record, the winners' look), its presentation's
//   draws from the screen seed, once its counters and experience bar have finished: TwoTeams.png;
// - shown by its class as the program's /SCREEN switch shows it (no statistics, no callbacks):
//   the frame titled "Error", EmptyScreen.png; and the program's /SCREEN:Q7_NewPostRoundScreen in
//   a real window (unpaced, the frame of that update saved with /SHOT) matches the same picture.
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_TABBED_PICTURES_REWRITE=1 build/tests/Main/Screens/Results/Pictures/TabbedResultsPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_TABBED_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "WindowShot.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_TABBED_PICTURES_REWRITE",
                                      "VUNKS_TABBED_PICTURES_DUMP"};
// The experience bar counts a point a logic update: 100 of them, and some to settle.
constexpr uint32_t kCountedUpdates = 130;

struct Shots {
  std::string error;
  ScreenShot twoTeams, empty;
};

// A two-team match won by the red team: its title and two team lines, four statistics lines,
// 20 coins won into a total of 30, the winners' look (hat 5, glasses 2, moustache 3, a
// scientist) and the two-team record that shows the share buttons.
std::vector<FrontendMan::Stat> TwoTeamResult() {
  return {{"Red team wins!", 0, 3},        {"Red team", 0x003A40D8, 4},     {"Blue team", 0x00D87C3C, 4},
          {"Shots fired: 12", 0, 1},       {"Best shot: Sarge", 0x0028B4E8, 2}, {"Damage dealt: 240", 0, 1},
          {"Card played: Gale Force", 0, 6}, {"", 0x001E0014, 8},           {"", 0x02030205, 9},
          {"", 1, 24}};
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    // First, as the program's screen switch shows it (made by its class, without statistics),
    // at the update the window run saves.
    VunksTest::ShowScreenByName("Q7_NewPostRoundScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.empty)) return "no empty tabbed results screen";
    ZelLocalRandSeed(kScreenSeed);
    Q7_NewPostRoundScreen::ScreenStackPush(TwoTeamResult(), {}, {}, {});
    VunksTest::TickGame(app, kCountedUpdates);
    if (!VunksTest::TakeScreenShot(app, shots.twoTeams)) return "no tabbed results screen";
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(TabbedResultsPictureTest, OffScreenTwoTeamResultShowsTheRowsCoinsShareButtonsAndPreview) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().twoTeams, "Q7_NewPostRoundScreen", "TwoTeams",
                                 "OffScreenTwoTeams");
}

TEST(TabbedResultsPictureTest, OffScreenWithoutStatisticsShowsTheFrameTitledError) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().empty, "Q7_NewPostRoundScreen", "EmptyScreen",
                                 "OffScreenEmptyScreen");
}

TEST(TabbedResultsPictureTest, TheProgramInAWindowShowsTheSameFrameWithoutStatistics) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:Q7_NewPostRoundScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_NewPostRoundScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "EmptyScreen", "WindowEmptyScreen",
                                 "the program's tabbed results screen");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
