// The older screens in pictures, each shown over the front end as the program's /SCREEN switch
// shows it (its presentation draws from the same fixed seed) and drawn kShotUpdate logic updates
// later, in this process, on llvmpipe through SDL's off-screen driver (EGL), as the program
// draws: the help screen's contents page (Help.png) and its walking page with its picture
// (HelpTopic.png), the sound screen (Sound.png) and the in-game options panel slid in
// (InGameOptions.png), each within the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_OLDER_PICTURES_REWRITE=1 build/tests/Main/Screens/Older/Pictures/OlderScreenPictureTests
// writes the frames beside this file; look at them, then commit them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;  // the smallest display; a multiple of 4 across
constexpr uint32_t kShotUpdate = 60;
constexpr uint32_t kScreenSeed = 0x5C12EE75u;
// The help screen's page of walking, with its picture.
constexpr int32_t kTopicPage = 5;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::ReadPng;
using VunksTest::WritePng;

std::string Picture(const char* name) { return std::string(VUNKS_PICTURE_DIR) + "/" + name + ".png"; }

void Compare(const Frame& frame, const char* name) {
  const char* rewrite = std::getenv("VUNKS_OLDER_PICTURES_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(Picture(name), frame));
    std::printf("wrote %s\n", Picture(name).c_str());
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(Picture(name), expected)) << "cannot read " << Picture(name);
  EXPECT_EQ(Mismatch(frame, expected), "") << "the frame against " << Picture(name);
}

void ShowScreen(const char* name) { VunksTest::ShowScreenByName(name, kScreenSeed); }

struct Shot {
  Frame frame;
  std::string screen;
};
struct Shots {
  std::string error;
  Shot help, topic, sound, options;
};

bool Take(VunksVUDApp* app, Shot& shot) { return VunksTest::TakeScreenFrame(app, shot.frame, shot.screen); }

// One game started off-screen (the process runs one): each screen in turn over the front end,
// its frame drawn kShotUpdate updates after it was shown; the screen before it taken off the
// stack first.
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
  uint32_t updates = 0;
  while (updates < 5000) {
    tick();
    ++updates;
    const GameFlow* flow = GameFlow::GetInstance();
    if (flow && flow->GetState() == GameFlow::kStateFrontEnd) break;
  }
  for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
  const auto shoot = [&](const char* name, Shot& shot, void (*before)()) {
    if (!shots.error.empty()) return;
    ShowScreen(name);
    for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
    if (before) {
      before();
      for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
    }
    if (!Take(app, shot)) shots.error = std::string("no ") + name;
  };
  const auto leave = [] {
    if (FrontendMan* man = FrontendMan::GetInstance()) {
      man->PopScreenStack();
      man->ShowTopScreenIfAny();
    }
  };
  shoot("HelpScreen", shots.help, nullptr);
  shoot("HelpScreen", shots.topic, [] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (auto* help = man ? dynamic_cast<HelpScreen*>(man->GetCurrentScreen()) : nullptr) help->GoToPage(kTopicPage);
  });
  leave();
  leave();
  shoot("SoundScreen", shots.sound, nullptr);
  leave();
  shoot("InGameOptionsScreen", shots.options, nullptr);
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

TEST(OlderScreenPictureTest, TheHelpScreensContentsPage) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  EXPECT_EQ(Shoot().help.screen, "HelpScreen");
  Compare(Shoot().help.frame, "Help");
}

TEST(OlderScreenPictureTest, AHelpTopicPageWithItsPicture) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  EXPECT_EQ(Shoot().topic.screen, "HelpScreen");
  Compare(Shoot().topic.frame, "HelpTopic");
}

TEST(OlderScreenPictureTest, TheSoundScreen) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  EXPECT_EQ(Shoot().sound.screen, "SoundScreen");
  Compare(Shoot().sound.frame, "Sound");
}

TEST(OlderScreenPictureTest, TheInGameOptionsPanel) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  EXPECT_EQ(Shoot().options.screen, "InGameOptionsScreen");
  Compare(Shoot().options.frame, "InGameOptions");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
