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

#include <filesystem>
#include <string>

#include "Support/GamePicture.h"
#include "Support/NullAudioMan.h"
#include "Support/PictureFrame.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;  // the smallest display; a multiple of 4 across
// Logic updates after a screen was shown: it has settled.
constexpr uint32_t kShotUpdate = 60;
// The seed the program's /SCREEN gives the screen's presentation draws.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;
constexpr uint32_t kCoins = 25;

using VunksTest::Frame;

void Compare(const Frame& frame, const char* name, const char* dumpName) {
  VunksTest::ComparePicture(frame, VUNKS_PICTURE_DIR, name, "VUNKS_OLDER_PICTURES_REWRITE", "VUNKS_OLDER_PICTURES_DUMP",
                            dumpName);
}

struct Shot {
  Frame frame;
  std::string screen;  // the screen current at the shot
};
struct Shots {
  std::string error;
  Shot start, newVersion, options;
};

// One game started off-screen (the process runs one); once the front end is up each screen is
// shown in turn and its frame drawn kShotUpdate logic updates later.
Shots ShootOnce() {
  Shots shots;
  std::string saves;
  shots.error = VunksTest::StartOffScreenGame(kWidth, kHeight, saves);
  if (!shots.error.empty()) {
    VunksTest::EndOffScreenGame();
    return shots;
  }
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  const auto tick = [app] {
    VunksTest::DrawGameFrame(app);
    app->AppLogicUpdate(20);
  };
  bool frontEnd = false;
  for (uint32_t updates = 0; updates < 5000 && !frontEnd; ++updates) {
    tick();
    const GameFlow* flow = GameFlow::GetInstance();
    frontEnd = flow && flow->GetState() == GameFlow::kStateFrontEnd;
  }
  const CommonGameData* data = CommonGameData::GetInstance();
  if (!frontEnd || !data || !data->ReadSaveGameData()) {
    shots.error = "no front end";
  } else {
    data->ReadSaveGameData()->SetCoins(kCoins);
    const struct {
      const char* screen;
      Shot* shot;
    } screens[] = {{"StartScreen", &shots.start},
                   {"Q7_NewVersionScreen", &shots.newVersion},
                   {"OptionsScreen", &shots.options}};
    for (const auto& s : screens) {
      VunksTest::ShowScreenByName(s.screen, kScreenSeed);
      for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
      if (!VunksTest::TakeScreenFrame(app, s.shot->frame, s.shot->screen))
        shots.error = std::string("no screen for ") + s.screen;
    }
  }
  DestroyGameApplication();
  std::error_code ignored;
  std::filesystem::remove_all(saves, ignored);
  VunksTest::EndOffScreenGame();
  return shots;
}

const Shots& Shoot() {
  static const Shots shots = ShootOnce();
  return shots;
}

TEST(OlderMenuPictureTest, OffScreenStartScreenWithItsCoins) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().start;
  EXPECT_EQ(shot.screen, "StartScreen");
  Compare(shot.frame, "Start", "OffScreenStart");
}

TEST(OlderMenuPictureTest, OffScreenWhatsNew) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().newVersion;
  EXPECT_EQ(shot.screen, "Q7_NewVersionScreen");
  Compare(shot.frame, "NewVersion", "OffScreenNewVersion");
}

TEST(OlderMenuPictureTest, OffScreenOptionsWithItsTwoVunks) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().options;
  EXPECT_EQ(shot.screen, "OptionsScreen");
  Compare(shot.frame, "Options", "OffScreenOptions");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
