// The pass-and-play screen in pictures, shown over the front end as the program's /SCREEN switch
// shows it (its presentation draws from the same fixed seed), on llvmpipe through SDL's off-screen
// driver (EGL), drawn as the program draws: a save with a style of the player's own ("Picnic
// Rules") and both first-time hints seen; the screen opens with an empty line-up, three teams
// are added through the team selection panel and the player's style is chosen (HotSeat.png); the teams' random looks of a new profile made plain first, and the team
// buttons' Vunk previews blanked (they pick their idle animations
// as they go). The program's /SCREEN:Q7_HotSeatScreen in a real window, unpaced, given the
// settings and save files of the off-screen run and taking the same steps by the keys of an
// /INPUT script, shows the same screen: it keeps a picture of its own (WindowHotSeat.png), since
// the style's choice reaches the screen a frame or two after the key, so that the Go button's
// focus pulse stands a little apart from where the off-screen run leaves it; compared within the
// renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_HOT_SEAT_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/HotSeatPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_HOT_SEAT_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SetupPictures.h"
#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_HOT_SEAT_PICTURES_REWRITE",
                                      "VUNKS_HOT_SEAT_PICTURES_DUMP"};
constexpr const char* kStyleName = "Picnic Rules";

// The keys of the window run, by logic update after the screen came up: on each of the first
// three team buttons in turn (the first has the focus), open the team selection and take the team
// it offers first; then right to the style list, up to the player's style (above the first
// built-in one, selected at first) and choose it. The off-screen run takes the same steps at the
// same updates through the operations those keys reach.
struct Step {
  uint32_t update;
  const char* key;
};
const Step kSteps[] = {{10, "Return"},  {40, "Return"},  {80, "Down"},   {90, "Return"},
                       {120, "Return"}, {160, "Down"},   {170, "Return"}, {200, "Return"},
                       {240, "Right"},  {250, "Up"},     {260, "Return"}};
constexpr uint32_t kFinalUpdate = 260 + kShotUpdate;

std::string Script() {
  std::string text;
  for (const Step& step : kSteps) {
    text += std::to_string(step.update) + " key down " + step.key + "\n";
    text += std::to_string(step.update + 1) + " key up " + step.key + "\n";
  }
  return text;
}

using SetupPictureTest::Blank;
using SetupPictureTest::Box;
using SetupPictureTest::PixelsOf;
using SetupPictureTest::ReadFileBytes;

Q7_HotSeatScreen* HotSeat() {
  FrontendMan* man = FrontendMan::GetInstance();
  return dynamic_cast<Q7_HotSeatScreen*>(man ? man->GetCurrentScreen() : nullptr);
}

struct Shots {
  std::string error;
  ScreenShot shot;
  std::string settings, saveGame;
  std::vector<Box> previews;
  std::vector<uint32_t> lineUp;
  int32_t style = -1, userStyle = -1;
};

// One game started off-screen: the player's style made and saved, both hints seen; the screen
// shown once the front end is up and the steps taken; the frame drawn kShotUpdate updates after
// the last.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    CommonGameData* data = CommonGameData::GetInstance();
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!data || !store || !data->ReadSaveGameData()) return "no game data";
    SaveGameData* save = data->ReadSaveGameData();
    // A new profile dresses its teams at random from the clock: the same plain looks every run
    // (a hat that moves also draws from the presentation generator the cells' looks come from).
    for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i)
      if (TeamData* team = DataElement<TeamData>(save->m_Team, i)) {
        team->SetHat(XString());
        team->SetGlasses(XString());
        team->SetMoustache(XString());
      }
    shots.userStyle = static_cast<int32_t>(data->AddSchemeCopy(kStyleName, 0));
    SaveData::SaveGame(save);
    store->SetBool(Q7_HotSeatScreen::kFirstTimeKey, true, false);
    store->SetBool(Q7_HotSeatScreen::kFirstTimeCardsKey, true, false);
    store->Save();
    const std::string folder = SaveManager::GetInstance()->GetSavePath();
    shots.settings =
        ReadFileBytes(folder + "/" + SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary]);
    shots.saveGame = ReadFileBytes(folder + "/" + SaveData::kSaveGameFileName);

    VunksTest::ShowScreenByName("Q7_HotSeatScreen", kScreenSeed);
    uint32_t update = 0;
    const auto tickTo = [&](uint32_t n) {
      if (n > update) VunksTest::TickGame(app, n - update);
      update = n;
    };
    Q7_HotSeatScreen* screen = HotSeat();
    if (!screen) return "no pass-and-play screen";
    ControlNavigationMap& nav = screen->GetNavigation();
    // A key shows the focus highlight; each team button in turn opens the team selection,
    // whose first offer is taken.
    for (uint32_t p = 0; p < 3; ++p) {
      const uint32_t at = 10 + 80 * p;
      if (p > 0) {
        tickTo(at - 10);
        nav.SetSelected(Q7_HotSeatScreen::TeamButtonName(p).c_str());
      }
      tickTo(at);
      if (p == 0) nav.SetHighlightVisible(true);
      nav.Activate(Q7_HotSeatScreen::TeamButtonName(p).c_str());
      tickTo(at + 30);
      BasePanel* panel = screen->FindPanelByName("TeamsPanel");
      if (!panel) return "no team selection";
      panel->GetNavigation().Activate(panel->GetNavigation().GetSelected().c_str());
    }
    tickTo(240);
    nav.SetSelected("GnrcScrnRightPanel");
    tickTo(250);
    if (GridList* list = screen->GetRightPanel()) list->SelectItemById(static_cast<uint32_t>(shots.userStyle));
    tickTo(260);
    screen->ChooseStyle(static_cast<unsigned int>(shots.userStyle));
    tickTo(kFinalUpdate);
    if (HotSeat() != screen || !VunksTest::TakeScreenShot(app, shots.shot)) return "no frame";
    shots.lineUp = screen->GetLineUp();
    shots.style = screen->GetStyleIndex();
    for (uint32_t p = 0; p < shots.lineUp.size(); ++p)
      if (Q7_TeamButton* button = screen->GetTeamButton(p); button && button->GetPreview())
        shots.previews.push_back(PixelsOf(button->GetPreview()));
    for (const Box& box : shots.previews) Blank(shots.shot.frame, box);
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(HotSeatPictureTest, OffScreenThreeTeamsAndTheFirstStyleOfThePlayersOwn) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().shot, "Q7_HotSeatScreen", "HotSeat",
                                 "OffScreenHotSeat");
  ASSERT_TRUE(Shoot().error.empty());
  EXPECT_EQ(Shoot().lineUp.size(), 3u);
  EXPECT_EQ(Shoot().style, Shoot().userStyle);
  EXPECT_EQ(Shoot().previews.size(), 3u);
}

// The program in a real window with the off-screen run's settings and save: the same steps by
// keys give the same screen (the window run's picture beside the off-screen one).
TEST(HotSeatPictureTest, TheProgramInAWindowTakesTheSameStepsByKeys) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  ASSERT_FALSE(Shoot().settings.empty());
  ASSERT_FALSE(Shoot().saveGame.empty());
  const VunksTest::TempFolder folder("vunks-hot-seat-script");
  const std::string script = folder.Path() + "/Keys.txt";
  std::ofstream(script) << Script();
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_HotSeatScreen", "/INPUT:" + script}, kFinalUpdate, kWidth, kHeight,
      {{SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary], Shoot().settings},
       {SaveData::kSaveGameFileName, Shoot().saveGame}});
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_HotSeatScreen"), std::string::npos);
  EXPECT_NE(shot.output.find("Teams NUM : 3"), std::string::npos) << "three teams added by the keys";
  VunksTest::Frame frame = shot.frame;
  for (const Box& box : Shoot().previews) Blank(frame, box);
  VunksTest::ExpectWindowPicture(kPictures, frame, "WindowHotSeat", "WindowHotSeat", "the program's pass and play");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
