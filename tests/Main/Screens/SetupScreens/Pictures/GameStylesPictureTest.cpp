// The game-style editor in pictures, shown over the front end as the program's /SCREEN switch
// shows it (its presentation draws from the same fixed seed), on llvmpipe through SDL's off-screen
// driver (EGL), drawn as the program draws:
// - a fresh save opens on its first built-in style with the rules page (BuiltInRules.png);
// - a style of the player's own made from it through the new-style panel ("My Style"), then its
//   weapon page with the Bazooka selected (OwnInventory.png);
// and the program's /SCREEN:Q7_GameStyles_Main in a real window, unpaced, the frame of a logic
// update saved with /SHOT: as shown it matches BuiltInRules.png; the same steps taken by the keys
// of an /INPUT script give the weapon page of WindowOwnInventory.png, within the renderer's
// picture tolerance.
//
// Regenerating the pictures (after a change that moves what the editor draws, on purpose):
// VUNKS_GAME_STYLES_PICTURES_REWRITE=1 build/tests/Main/Screens/SetupScreens/Pictures/GameStylesPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_GAME_STYLES_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_GAME_STYLES_PICTURES_REWRITE",
                                      "VUNKS_GAME_STYLES_PICTURES_DUMP"};

// The keys of the window run, by logic update after the editor came up (each step 0.1 s or
// more after the last, so that the panel and the entry have taken the one before): up to the
// new-style button, open its panel, edit the name, type it, end the edit, down to the accept
// button, accept; then down twice to the weapon page's button and open the page. They start
// after the rules page's shot, so that the off-screen run takes one shot, then the same steps
// at the same updates through the editor's operations.
struct Step {
  uint32_t update;
  const char* event;
};
const Step kSteps[] = {{70, "key Up"},       {75, "key Return"},  {85, "key Return"}, {90, "text My Style"},
                       {95, "key Return"},   {105, "key Down"},   {115, "key Return"}, {130, "key Down"},
                       {140, "key Down"},    {150, "key Return"}};
// The weapon page's shot, kShotUpdate after the last step.
constexpr uint32_t kOwnUpdate = 150 + kShotUpdate;

std::string Script() {
  std::string text;
  for (const Step& step : kSteps) {
    const std::string event = step.event;
    if (event.rfind("key ", 0) == 0) {
      text += std::to_string(step.update) + " key down " + event.substr(4) + "\n";
      text += std::to_string(step.update + 1) + " key up " + event.substr(4) + "\n";
    } else {
      text += std::to_string(step.update) + " " + event + "\n";
    }
  }
  return text;
}

Q7_GameStyles_Main* Editor() {
  FrontendMan* man = FrontendMan::GetInstance();
  return dynamic_cast<Q7_GameStyles_Main*>(man ? man->GetCurrentScreen() : nullptr);
}

struct Shots {
  std::string error;
  ScreenShot builtIn, own;
};

// One game started off-screen: the editor shown once the front end is up and its frame drawn
// kShotUpdate updates later; then the window run's steps taken at the same updates through the
// operations its keys reach, and the frame of kOwnUpdate drawn.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    VunksTest::ShowScreenByName("Q7_GameStyles_Main", kScreenSeed);
    uint32_t update = 0;
    const auto tickTo = [&](uint32_t n) {
      if (n > update) VunksTest::TickGame(app, n - update);
      update = n;
    };
    tickTo(kShotUpdate);
    Q7_GameStyles_Main* editor = Editor();
    if (!editor || !VunksTest::TakeScreenShot(app, shots.builtIn)) return "no editor";
    tickTo(70);
    editor->GetNavigation().SetSelected("CreateButton");
    tickTo(75);
    editor->OnCreatePressed();
    BasePanel* panel = editor->FindPanelByName("NewStylePanel");
    BaseWindow* input = editor->GetPanelParentWindow() ? editor->GetPanelParentWindow()->FindChild("NewStyleInput") : nullptr;
    Q7_TextEntry* entry = Q7_TextEntry::Cast(input);
    if (!panel || !entry) return "no new-style panel";
    tickTo(85);
    entry->BeginEditing();
    tickTo(90);
    entry->SetText("My Style");
    tickTo(95);
    entry->EndEditing();
    tickTo(105);
    panel->GetNavigation().SetSelected("RulesPanelAccept");
    tickTo(115);
    editor->OnNewStyleAccept(entry);
    tickTo(130);
    editor->GetNavigation().SetSelected("RulesButton");
    tickTo(140);
    editor->GetNavigation().SetSelected("InventoryButton");
    tickTo(150);
    editor->OnInventoryPressed();
    tickTo(kOwnUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.own)) return "no weapon page";
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(GameStylesPictureTest, OffScreenABuiltInStyleShowsItsRulesReadOnly) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().builtIn, "Q7_GameStyles_Main", "BuiltInRules",
                                 "OffScreenBuiltInRules");
}

TEST(GameStylesPictureTest, OffScreenAStyleOfThePlayersOwnShowsItsWeaponsWithTheBazookaSelected) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().own, "Q7_GameStyles_Main", "OwnInventory",
                                 "OffScreenOwnInventory");
}

TEST(GameStylesPictureTest, TheProgramInAWindowTakesTheSameStepsByKeys) {
  const VunksTest::TempFolder folder("vunks-game-styles-script");
  const std::string script = folder.Path() + "/Keys.txt";
  std::ofstream(script) << Script();
  struct Run {
    uint32_t update;
    const char* name;
    bool keys;
  };
  // The rules page matches the off-screen picture. The weapon page after the keys keeps a
  // picture of its own (the same page): the focus highlight's pulse and the drifting clouds stand
  // a little apart from where the off-screen run's operations leave them.
  for (const Run& run : {Run{kShotUpdate, "BuiltInRules", false}, Run{kOwnUpdate, "WindowOwnInventory", true}}) {
    std::vector<std::string> switches = {"/SCREEN:Q7_GameStyles_Main"};
    if (run.keys) switches.push_back("/INPUT:" + script);
    const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(switches, run.update, kWidth, kHeight);
    const char* name = run.name;
    ASSERT_EQ(shot.error, "") << name;
    EXPECT_NE(shot.output.find("Launch: showing the screen Q7_GameStyles_Main"), std::string::npos);
    VunksTest::ExpectWindowPicture(kPictures, shot.frame, name, std::string("Window") + name, "the program's editor");
  }
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
