// The older survival screen in pictures, shown over the front end as the program's /SCREEN switch
// shows it (its presentation drawn from the fixed seed of the local generator), kShotUpdate logic
// updates after it was shown, on llvmpipe through SDL's off-screen driver (EGL), drawn as the
// program draws: a fresh profile's screen with its three boxes, the first theme, no scores and
// the Start label matches Survival.png beside this file, within the renderer's picture tolerance.
//
// Regenerating the picture (after a change that moves what the screen draws, on purpose):
// VUNKS_SURVIVAL_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/SurvivalPictureTests
// writes the frame beside this file; look at it, then commit it.
// VUNKS_SURVIVAL_PICTURES_DUMP=<folder> writes the frame the test sees there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"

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
  ScreenShot survival;
};

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    VunksTest::ShowScreenByName("SurvivalScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    return VunksTest::TakeScreenShot(app, shots.survival) ? std::string() : "no screen for SurvivalScreen";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(SurvivalPictureTest, OffScreenFreshProfile) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().survival, "SurvivalScreen", "Survival",
                                 "OffScreenSurvival");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
