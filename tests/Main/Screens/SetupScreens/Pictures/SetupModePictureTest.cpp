// The survival and practice set-up screens in pictures (one program each), shown over the front
// end as the program's /SCREEN switch shows them (their presentation drawn from the same fixed
// seed), on llvmpipe through SDL's off-screen driver (EGL), drawn as the program draws:
// - the survival screen on a fixture save (best scores 10 on level 0 and 25 on level 2, level 2's
//   kills and turns, level 2 stored as the last one and the introduction seen) matches
//   BodyCount.png: level 2 (the Sewer) selected, its results and its theme view in the panel;
// - the practice screen with its theme list open matches Practice.png;
// the team button's Vunk preview blanked in each (it picks its idle animations as it goes), and on
// the survival screen the list's level names (their tilts are drawn when each is first laid out);
// and the program's /SCREEN:Q7_BodyCountScreen and /SCREEN:Q7_PracticeScreen in a real window,
// the first given the settings file the game wrote of the fixture, show the same pictures within
// the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what the screens draw, on purpose):
// VUNKS_SURVIVAL_PRACTICE_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/SurvivalScreenPictureTests
// (and PracticeScreenPictureTests) writes the frames beside this file; look at them, then commit them.
// VUNKS_SURVIVAL_PRACTICE_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_SURVIVAL_PRACTICE_PICTURES_REWRITE",
                                      "VUNKS_SURVIVAL_PRACTICE_PICTURES_DUMP"};

// A rectangle of the frame in pixels, y up from the bottom row as the frame stores it.
struct Box {
  int left = 0, right = 0, bottom = 0, top = 0;
};

// This program's screen: SurvivalPracticeScreenPictureTests shoots the survival screen and
// PracticeScreenPictureTests the practice screen, each in a game of its own, so that each is shot as
// many updates after the front end came up as the window's run shoots it.
#ifndef VUNKS_SHOOT_PRACTICE
#define VUNKS_SHOOT_PRACTICE 0
#endif
constexpr bool kPractice = VUNKS_SHOOT_PRACTICE != 0;
constexpr const char* kScreen = kPractice ? "Q7_PracticeScreen" : "Q7_BodyCountScreen";
constexpr const char* kPicture = kPractice ? "Practice" : "BodyCount";

struct Shots {
  std::string error;
  ScreenShot shot;
  // The settings file the game wrote of the fixture save.
  std::string settings;
  // The team button's preview of a Vunk, and the survival list's level names, whose tilts are drawn
  // when each is first laid out, by when other draws of the presentation numbers have come in an
  // order of their own.
  Box preview;
  std::vector<Box> names;
  uint32_t selectedLevel = 0;
  bool listOpen = false;
};

Box PixelsOf(BaseWindow* w) {
  Box b;
  if (!w) return b;
  const XVector3 at = w->GetAbsolutePosition();
  const XVector2f size = w->GetSize();
  b.left = static_cast<int>(at.x - size.x / 2 + kWidth / 2.0f);
  b.right = static_cast<int>(at.x + size.x / 2 + kWidth / 2.0f);
  b.bottom = static_cast<int>(at.y - size.y / 2 + kHeight / 2.0f);
  b.top = static_cast<int>(at.y + size.y / 2 + kHeight / 2.0f);
  return b;
}

// The box, two pixels wider each way, painted black.
void Blank(VunksTest::Frame& frame, const Box& box) {
  for (int y = std::max(box.bottom - 2, 0); y < std::min(box.top + 2, frame.height); ++y)
    for (int x = std::max(box.left - 2, 0); x < std::min(box.right + 2, frame.width); ++x)
      for (int c = 0; c < 3; ++c) frame.rgb[(static_cast<size_t>(y) * frame.width + x) * 3 + c] = 0;
}

// The fixture save of the survival screen: scores on levels 0 and 2, level 2 the last one chosen,
// the introduction seen.
void SetFixture() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  store->SetUInt("Survival0BestScore", 10, false);
  store->SetUInt("Survival2BestScore", 25, false);
  store->SetUInt("Survival2VunksKilled", 25, false);
  store->SetUInt("Survival2TurnsSurvived", 9, false);
  store->SetUInt(Q7_BodyCountScreen::kLevelKey, 2, false);
  store->SetBool(Q7_BodyCountScreen::kFirstTimeKey, true, false);
  store->Save();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One game started off-screen: the survival screen's fixture save written, the screen shown once
// the front end is up and its frame drawn kShotUpdate updates later (where the window run
// shoots).
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    if (!kPractice) {
      SetFixture();
      shots.settings = ReadFile(std::string(SaveManager::GetInstance()->GetSavePath()) + "/" +
                                SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary]);
    }
    VunksTest::ShowScreenByName(kScreen, kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    FrontendMan* man = FrontendMan::GetInstance();
    auto* screen = dynamic_cast<Q7_GenericGameScreen*>(man ? man->GetCurrentScreen() : nullptr);
    if (!screen || !VunksTest::TakeScreenShot(app, shots.shot)) return std::string("no ") + kScreen;
    if (!screen->GetTeamButton() || !screen->GetTeamButton()->GetPreview()) return "no team preview";
    shots.preview = PixelsOf(screen->GetTeamButton()->GetPreview());
    Blank(shots.shot.frame, shots.preview);
    if (auto* survival = dynamic_cast<Q7_BodyCountScreen*>(screen)) {
      shots.selectedLevel = survival->GetSelectedLevel();
      GridList* list = survival->GetRightPanel();
      for (uint32_t i = 0; list && i < list->GetItemCount(); ++i)
        if (auto* cell = dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(i)); cell && cell->GetTextControl())
          shots.names.push_back(PixelsOf(cell->GetTextControl()));
    }
    for (const Box& name : shots.names) Blank(shots.shot.frame, name);
    const BasePanel* list = screen->FindPanelByName("ContentPanel");
    shots.listOpen = list && list->HasPanelFlag(BasePanel::kShown);
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(SetupScreenPictureTest, OffScreenTheScreenMatchesItsPicture) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().shot, kScreen, kPicture,
                                 std::string("OffScreen") + kPicture);
  if (kPractice) {
    EXPECT_TRUE(Shoot().listOpen) << "the theme list is open";
  } else {
    EXPECT_EQ(Shoot().selectedLevel, 2u) << "the stored level is selected";
  }
}

// The program in a real window (for the survival screen with the fixture's settings in its save
// folder): the screen its /SCREEN switch shows matches the same picture.
TEST(SetupScreenPictureTest, TheProgramInAWindowShowsTheSameScreen) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  std::map<std::string, std::string> files;
  if (!kPractice) {
    ASSERT_FALSE(Shoot().settings.empty()) << "no settings file of the fixture";
    files[SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary]] = Shoot().settings;
  }
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({std::string("/SCREEN:") + kScreen}, kShotUpdate, kWidth, kHeight, files);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find(std::string("Launch: showing the screen ") + kScreen), std::string::npos);
  VunksTest::Frame frame = shot.frame;
  Blank(frame, Shoot().preview);
  for (const Box& name : Shoot().names) Blank(frame, name);
  VunksTest::ExpectWindowPicture(kPictures, frame, kPicture, std::string("Window") + kPicture,
                                 std::string("the program's ") + kScreen);
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
