// The campaign screen in pictures, shown over the front end as the program's /SCREEN switch shows
// it (its presentation, the cells' and the box's tilts among it, drawn from the same fixed seed),
// on llvmpipe through SDL's off-screen driver (EGL), drawn as the program draws:
// - on a fixture progress (entries 3 to 5 completed with three, two and one stars, entry 6
//   skipped with the Zozodo Vavozu, entry 4 selected) it matches Progress.png;
// - on a fresh profile (the introduction already seen) it matches Fresh.png, and differs from the
//   fixture's inside the list's star icons and inside the mission panel's box;
// the team button's Vunk preview blanked in each (it picks its idle animations as it goes);
// and the program's /SCREEN:Q7_CampaignScreen in a real window, given the settings file the game
// wrote of the fixture progress, shows Progress.png too, within the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_CAMPAIGN_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/CampaignPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_CAMPAIGN_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SetupPictures.h"
#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "SetupPictures.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CAMPAIGN_PICTURES_REWRITE",
                                      "VUNKS_CAMPAIGN_PICTURES_DUMP"};

using SetupPictureTest::Blank;
using SetupPictureTest::Box;
using SetupPictureTest::PixelsOf;

struct Shots {
  std::string error;
  ScreenShot progress, fresh;
  // The settings file the game wrote of the fixture progress.
  std::string settings;
  // Where the mission panel's box and the list's star icons were drawn on the fixture's screen.
  Box box;
  std::vector<Box> stars;
  // The team button's preview of a Vunk: its idle animations are picked by the presentation
  // generator as the frames go, so its square is blanked in every frame compared.
  Box preview;
};

Q7_CampaignScreen* Campaign() {
  FrontendMan* man = FrontendMan::GetInstance();
  return dynamic_cast<Q7_CampaignScreen*>(man ? man->GetCurrentScreen() : nullptr);
}

// The fixture progress, or (fresh) none; the introduction seen either way.
void SetProgress(bool fixture) {
  CommonGameData* data = CommonGameData::GetInstance();
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!data || !store) return;
  const int32_t stars[3] = {3, 2, 1};
  for (uint32_t i = 0; i < 3; ++i) data->SetCampaignCompletedStars(3 + i, fixture ? stars[i] : -1, true);
  data->SetCampaignSkipped(6, fixture);
  store->SetInt(Q7_CampaignScreen::kLastMissionKey, fixture ? 4 : 0, false);
  store->SetBool(Q7_CampaignScreen::kFirstTimeKey, true, false);
  store->Save();
}

// One game started off-screen: the fixture progress, the campaign shown once the front end is up
// and its frame drawn kShotUpdate updates later (where the window run shoots); then a fresh
// profile, the campaign shown again and its frame drawn kShotUpdate updates later.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    SetProgress(true);
    shots.settings = SetupPictureTest::WrittenSettings();
    VunksTest::ShowScreenByName("Q7_CampaignScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    Q7_CampaignScreen* screen = Campaign();
    if (!screen || !VunksTest::TakeScreenShot(app, shots.progress)) return "no campaign screen";
    if (!screen->GetTeamButton() || !screen->GetTeamButton()->GetPreview()) return "no team preview";
    shots.preview = PixelsOf(screen->GetTeamButton()->GetPreview());
    Blank(shots.progress.frame, shots.preview);
    shots.box = PixelsOf(screen->GetPanelControl(Q7_CampaignScreen::kCampaignBox));
    GridList* list = screen->GetRightPanel();
    for (uint32_t i = 3; list && i < 6; ++i) {
      auto* cell = dynamic_cast<Q7_MultiIconTextGridItem*>(list->GetItem(i));
      for (uint32_t p = 0; cell && p < cell->GetPictureCount(); ++p)
        if (cell->GetPicture(p)->GetName() == "star") shots.stars.push_back(PixelsOf(cell->GetPicture(p)));
    }
    SetProgress(false);
    VunksTest::ShowScreenByName("Q7_CampaignScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!Campaign() || !VunksTest::TakeScreenShot(app, shots.fresh)) return "no fresh campaign screen";
    Blank(shots.fresh.frame, shots.preview);
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

// Pixels of the box that differ between two frames beyond the picture tolerance.
int Differing(const VunksTest::Frame& a, const VunksTest::Frame& b, const Box& box) {
  int n = 0;
  for (int y = std::max(box.bottom, 0); y < std::min(box.top, a.height); ++y)
    for (int x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x)
      if (!VunksTest::NearPixel(a.At(x, y), b.At(x, y))) ++n;
  return n;
}

TEST(CampaignPictureTest, OffScreenTheFixtureProgressShowsItsStarsBadgeAndTheSelectedMission) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().progress, "Q7_CampaignScreen", "Progress",
                                 "OffScreenProgress");
}

TEST(CampaignPictureTest, OffScreenAFreshProfileDiffersInTheStarsAndTheMissionPanel) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().fresh, "Q7_CampaignScreen", "Fresh",
                                 "OffScreenFresh");
  ASSERT_TRUE(Shoot().error.empty());
  const VunksTest::Frame& progress = Shoot().progress.frame;
  const VunksTest::Frame& fresh = Shoot().fresh.frame;
  ASSERT_EQ(progress.width, fresh.width);
  ASSERT_EQ(progress.height, fresh.height);
  EXPECT_GT(Differing(progress, fresh, Shoot().box), 200) << "the mission panel's box";
  // The lit stars of entries 3 to 5 (six of nine) are off on a fresh profile.
  ASSERT_EQ(Shoot().stars.size(), 9u);
  int lit = 0;
  for (const Box& star : Shoot().stars) lit += Differing(progress, fresh, star) > 10 ? 1 : 0;
  EXPECT_EQ(lit, 6);
}

// The program in a real window with the fixture's settings in its save folder: the campaign its
// /SCREEN switch shows matches the fixture's picture.
TEST(CampaignPictureTest, TheProgramInAWindowShowsTheSameProgressFromTheSettings) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  ASSERT_FALSE(Shoot().settings.empty()) << "no settings file of the fixture progress";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_CampaignScreen"}, kShotUpdate, kWidth, kHeight,
      {{SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary], Shoot().settings}});
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_CampaignScreen"), std::string::npos);
  VunksTest::Frame frame = shot.frame;
  Blank(frame, Shoot().preview);
  VunksTest::ExpectWindowPicture(kPictures, frame, "Progress", "WindowProgress", "the program's campaign");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
