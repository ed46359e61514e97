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

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

// The help screen's page of walking, with its picture.
constexpr int32_t kTopicPage = 5;

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_OLDER_PICTURES_REWRITE", nullptr};

struct Shots {
  std::string error;
  ScreenShot help, topic, sound, options;
};

// One game started off-screen (the process runs one): each screen in turn over the front end,
// its frame drawn kShotUpdate updates after it was shown; the screen before it taken off the
// stack first.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    VunksTest::TickToFrontEnd(app);
    VunksTest::TickGame(app, kShotUpdate);
    std::string error;
    const auto shoot = [&](const char* name, ScreenShot& shot, void (*before)()) {
      if (!error.empty()) return;
      VunksTest::ShowScreenByName(name, kScreenSeed);
      VunksTest::TickGame(app, kShotUpdate);
      if (before) {
        before();
        VunksTest::TickGame(app, kShotUpdate);
      }
      if (!VunksTest::TakeScreenShot(app, shot)) error = std::string("no ") + name;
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
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(OlderScreenPictureTest, TheHelpScreensContentsPage) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().help, "HelpScreen", "Help", "Help");
}

TEST(OlderScreenPictureTest, AHelpTopicPageWithItsPicture) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().topic, "HelpScreen", "HelpTopic", "HelpTopic");
}

TEST(OlderScreenPictureTest, TheSoundScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().sound, "SoundScreen", "Sound", "Sound");
}

TEST(OlderScreenPictureTest, TheInGameOptionsPanel) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().options, "InGameOptionsScreen", "InGameOptions",
                                 "InGameOptions");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
