// The older front-end menus in pictures, each shown over the front end as the program's /SCREEN
// switch shows it (its presentation, the options menu's idling Vunks among it, draws from the
// same fixed seed of the local generator), kShotUpdate logic updates after it was shown, on
// llvmpipe through SDL's off-screen driver (EGL), drawn as the program draws: the start screen
// with 25 coins matches Start.png, the what's-new screen NewVersion.png and the older options
// menu Options.png beside this file, within the renderer's picture tolerance. The Vunks' clips
// follow the game clock, which the unpaced updates advance alike on every run.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_OLDER_PICTURES_REWRITE=1 build/tests/Main/Screens/Older/Pictures/OlderMenuPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_OLDER_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"

namespace {

constexpr uint32_t kCoins = 25;

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_OLDER_PICTURES_REWRITE", "VUNKS_OLDER_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot start, newVersion, options;
};

// One game started off-screen (the process runs one); once the front end is up each screen is
// shown in turn and its frame drawn kShotUpdate logic updates later.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    const bool frontEnd = VunksTest::TickToFrontEnd(app);
    const CommonGameData* data = CommonGameData::GetInstance();
    if (!frontEnd || !data || !data->ReadSaveGameData()) return "no front end";
    data->ReadSaveGameData()->SetCoins(kCoins);
    const struct {
      const char* screen;
      ScreenShot* shot;
    } screens[] = {{"StartScreen", &shots.start},
                   {"Q7_NewVersionScreen", &shots.newVersion},
                   {"OptionsScreen", &shots.options}};
    std::string error;
    for (const auto& s : screens) {
      VunksTest::ShowScreenByName(s.screen, kScreenSeed);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, *s.shot)) error = std::string("no screen for ") + s.screen;
    }
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(OlderMenuPictureTest, OffScreenStartScreenWithItsCoins) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().start, "StartScreen", "Start", "OffScreenStart");
}

TEST(OlderMenuPictureTest, OffScreenWhatsNew) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().newVersion, "Q7_NewVersionScreen", "NewVersion",
                                 "OffScreenNewVersion");
}

TEST(OlderMenuPictureTest, OffScreenOptionsWithItsTwoVunks) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().options, "OptionsScreen", "Options",
                                 "OffScreenOptions");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
