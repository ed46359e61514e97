// The daily bonus's panel in a picture, at 480 x 320: the game drawn off-screen in this process
// on llvmpipe through SDL's off-screen driver, the main menu shown as the program's /SCREEN
// shows it (its first visit's question already answered), and the panel of a seventh day with
// 100 coins and a gold card pack slid down over it, as the sign-in's message shows it
// (DailyBonus.png): the title, the day's line naming both rewards, the come-back line, the strip
// of six ticks, today's coin with the fan of three cards and the seventh day's label, the
// dressed figure and Accept. The presentation's draws (the figure's look, the tilts) come from
// the local generator, seeded; every frame is stepped on the game's own clock, so no pixel
// depends on the wall clock. The panel's own controls are also compared on their own.
//
// Regenerating the picture (after a change that moves what the panel draws, on purpose):
// VUNKS_DAILY_BONUS_PICTURES_REWRITE=1 build/tests/Main/Screens/Shop/Pictures/DailyBonusPictureTests
// writes the frame beside this file; look at it, then commit it.
// VUNKS_DAILY_BONUS_PICTURES_DUMP=<folder> writes the frame the test sees there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_DAILY_BONUS_PICTURES_REWRITE",
                                      "VUNKS_DAILY_BONUS_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot panel;
  bool panelShown = false;
};

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
      store->SetBool(SaveDictionaryStore::kSettingsDictionary, Q7_MainMenuScreen::kFirstRunKey, true, false);
    VunksTest::ShowScreenByName("Q7_MainMenuScreen", kScreenSeed);
    VunksTest::TickGame(app, 20);
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* menu = man ? man->GetCurrentScreen() : nullptr;
    if (!menu) return "no main menu";
    ZelLocalRandSeed(kScreenSeed);
    FrontendMan::PopUpDailyBonus(7, XString("coin=100,CardPackGold=1"), ZelPtr<FrontEndCallback>(), menu);
    VunksTest::TickGame(app, kShotUpdate);
    auto* panel = dynamic_cast<Q7_DailyBonusPanel*>(menu->FindPanelByName("DailyBonusPanel"));
    shots.panelShown = panel && panel->HasPanelFlag(BasePanel::kShown);
    if (!VunksTest::TakeScreenShot(app, shots.panel)) return "no shot of the daily bonus";
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(DailyBonusPicture, TheSeventhDaysPanelOverTheMainMenu) {
  const Shots& shots = Shoot();
  EXPECT_TRUE(shots.panelShown);
  VunksTest::ExpectScreenPicture(kPictures, shots.error, shots.panel, "Q7_MainMenuScreen", "DailyBonus",
                                 "DailyBonus");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
