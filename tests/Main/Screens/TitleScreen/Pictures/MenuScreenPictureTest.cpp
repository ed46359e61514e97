// The quick-start and advert screens in pictures, each shown over the front end as the program's
// /SCREEN switch shows it (its presentation draws from the same fixed seed), kShotUpdate logic
// updates after the front end came up:
// - in this process, on llvmpipe through SDL's off-screen driver (EGL), drawn as the program
//   draws, the quick-start screen matches QuickStart.png beside this file and the advert screen,
//   with a test advert of a picture and a body text handed to the advert client, Advert.png,
//   within the renderer's picture tolerance;
// - the program shows the quick-start screen in a real window on an X server of the test's own
//   (/SCREEN:QuickStartScreen, unpaced) and saves the frame of that update (/SHOT), which matches
//   the same picture.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_MENU_PICTURES_REWRITE=1 build/tests/Main/Screens/TitleScreen/Pictures/MenuScreenPictureTests
// --gtest_filter='*OffScreen*' writes the frames beside this file; look at them, then commit them.
// VUNKS_MENU_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_MENU_PICTURES_REWRITE", "VUNKS_MENU_PICTURES_DUMP"};

// A 64 x 32 picture of four coloured bands as a TGA file (the advert's downloaded image; TGA
// keeps blue, green, red and alpha).
void WriteAdvertImage(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 32, 0, 32, 8};
  const uint8_t bands[4][4] = {{40, 60, 220, 255}, {40, 200, 250, 255}, {60, 200, 60, 255}, {230, 120, 40, 255}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) bytes.insert(bytes.end(), bands[x / 16], bands[x / 16] + 4);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// The advert the off-screen advert screen shows: a picture and a body text, two buttons.
void HandOverTestAdvert() {
  JovAdServerClient* client = JovAdServerClient::GetInstance();
  client->SetRequestLocation(JovAdServerClient::kLocationMainMenu);
  JovAdRecord record;
  record.SetLocation(JovAdServerClient::kLocationMainMenu);
  record.SetTexts("Spring sale: every card pack at half price this week.", "Show me", "Later",
                  "https://ads.example.org/spring", "", "spring.tga", "SpringSale");
  WriteAdvertImage(JovAdServerClient::ImageFilePath());
  client->SetAdvertForTests(record, true);
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
    store->SetDouble(JovAdServerClient::kLastShownKey, 0, false);
}

struct Shots {
  std::string error;
  ScreenShot quickStart, advert;
};

// One game started off-screen (the process runs one): the quick-start screen shown once the
// front end is up and its frame drawn after kShotUpdate further logic updates, as the program
// counts them; then the test advert handed to the client, the advert screen shown and its frame
// drawn kShotUpdate updates later.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    std::string error;
    const bool frontEnd = VunksTest::TickToFrontEnd(app);
    if (frontEnd) {
      VunksTest::ShowScreenByName("QuickStartScreen", kScreenSeed);
      VunksTest::TickGame(app, kShotUpdate);
    }
    if (!frontEnd || !VunksTest::TakeScreenShot(app, shots.quickStart)) {
      error = "no front end";
    } else {
      HandOverTestAdvert();
      VunksTest::ShowScreenByName("JovAdScreen", kScreenSeed);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, shots.advert)) error = "no advert screen";
    }
    JovAdServerClient::GetInstance()->ResetForTests();
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(MenuScreenPictureTest, OffScreenQuickStartShowsTheThreeDifficulties) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().quickStart, "QuickStartScreen", "QuickStart",
                                 "OffScreenQuickStart");
}

TEST(MenuScreenPictureTest, OffScreenAdvertShowsItsPictureTextAndButtons) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().advert, "JovAdScreen", "Advert", "OffScreenAdvert");
}

TEST(MenuScreenPictureTest, TheProgramInAWindowShowsTheSameQuickStartScreen) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:QuickStartScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen QuickStartScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "QuickStart", "WindowQuickStart",
                                 "the program's quick-start screen");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
