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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/NullAudioMan.h"
#include "Support/PictureFrame.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksVUD/Screens/QuickStartScreen.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XUnit.h"
#include "WindowShot.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;  // the smallest display; a multiple of 4 across
// Logic updates after the front end came up: the screen has settled.
constexpr uint32_t kShotUpdate = 60;
// The seed the program's /SCREEN gives the screen's presentation draws.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::NearLevel;
using VunksTest::ReadPng;
using VunksTest::WritePng;

std::string Picture(const char* name) { return std::string(VUNKS_PICTURE_DIR) + "/" + name + ".png"; }

void Dump(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("VUNKS_MENU_PICTURES_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

// The frame against the picture of that name, which a rewrite run writes first.
void Compare(const Frame& frame, const char* name, const char* dumpName) {
  VunksTest::ComparePicture(frame, VUNKS_PICTURE_DIR, name, "VUNKS_MENU_PICTURES_REWRITE", "VUNKS_MENU_PICTURES_DUMP",
                            dumpName);
}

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

struct Shot {
  Frame frame;
  std::string screen;  // the screen current at the shot
};
struct Shots {
  std::string error;
  Shot quickStart, advert;
};

// One game started off-screen (the process runs one): the quick-start screen shown once the
// front end is up and its frame drawn after kShotUpdate further logic updates, as the program
// counts them; then the test advert handed to the client, the advert screen shown and its frame
// drawn kShotUpdate updates later.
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
  int64_t frontEndAt = -1;
  uint32_t updates = 0;
  while (updates < 5000 && (frontEndAt < 0 || updates - frontEndAt < kShotUpdate)) {
    tick();
    ++updates;
    const GameFlow* flow = GameFlow::GetInstance();
    if (frontEndAt < 0 && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      frontEndAt = updates;
      VunksTest::ShowScreenByName("QuickStartScreen", kScreenSeed);
    }
  }
  if (frontEndAt < 0 || !VunksTest::TakeScreenFrame(app, shots.quickStart.frame, shots.quickStart.screen)) {
    shots.error = "no front end";
  } else {
    HandOverTestAdvert();
    VunksTest::ShowScreenByName("JovAdScreen", kScreenSeed);
    for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
    if (!VunksTest::TakeScreenFrame(app, shots.advert.frame, shots.advert.screen)) shots.error = "no advert screen";
  }
  JovAdServerClient::GetInstance()->ResetForTests();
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

TEST(MenuScreenPictureTest, OffScreenQuickStartShowsTheThreeDifficulties) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().quickStart;
  EXPECT_EQ(shot.screen, "QuickStartScreen");
  Compare(shot.frame, "QuickStart", "OffScreenQuickStart");
}

TEST(MenuScreenPictureTest, OffScreenAdvertShowsItsPictureTextAndButtons) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().advert;
  EXPECT_EQ(shot.screen, "JovAdScreen");
  Compare(shot.frame, "Advert", "OffScreenAdvert");
}

TEST(MenuScreenPictureTest, TheProgramInAWindowShowsTheSameQuickStartScreen) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:QuickStartScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen QuickStartScreen"), std::string::npos);
  const Frame& frame = shot.frame;
  Frame expected;
  Dump("WindowQuickStart", frame);
  ASSERT_TRUE(ReadPng(Picture("QuickStart"), expected)) << "cannot read " << Picture("QuickStart");
  // Less the window's pointer at the display's centre.
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      area[static_cast<size_t>(y) * kWidth + x] = !VunksTest::WindowOnlyPixel(frame, expected, x, y);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's quick-start screen against "
                                                               << Picture("QuickStart");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
