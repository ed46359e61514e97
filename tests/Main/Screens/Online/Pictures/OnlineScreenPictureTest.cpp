// The asynchronous mode's screens in pictures, each shown over the front end as the program's
// /SCREEN switch shows it, kShotUpdate logic updates later, on llvmpipe through SDL's off-screen
// driver (EGL), drawn as the program draws: the turn-sending pop-up sending, sent and failed, the
// mode's hub, the friendly-game screen, the team look preview with a hat, glasses and a
// moustache chosen (and the choices checked on all four previews), the result pop-up won, lost
// and tied with its figure, the signed-out pop-up, and the conquest screen of a player whose nation
// is Canada; then each screen shown by the program's
// /SCREEN in a real window on an X server of the test's own. Each frame is compared with the
// picture of its name beside this file, within the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_ONLINE_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/OnlineScreenPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ONLINE_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <fstream>
#include <string>

#include "Support/GamePicture.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesGamesScreen.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "WindowShot.h"
#include "ControlBoxes.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ONLINE_PICTURES_REWRITE", "VUNKS_ONLINE_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot sending, sent, failed, hub, games, friendly, editTeam, won, lost, tied, signedOut, conquest;
};

// The screen shown on a stack of its own (the stack holds ten entries, the shots more screens).
void Show(const char* screen) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  VunksTest::ShowScreenByName(screen, kScreenSeed);
}

ClashvalesEditTeamScreen* EditTeam() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<ClashvalesEditTeamScreen*>(man->GetCurrentScreen()) : nullptr;
}

// The accessory each preview wears in slot, "" for none; an error when they differ.
std::string Worn(ClashvalesEditTeamScreen* screen, uint32_t slot, const char* expected) {
  for (uint32_t i = 0; i < ClashvalesEditTeamScreen::kClasses; ++i) {
    BaseVunkMesh* mesh = screen->GetPreview(i);
    if (!mesh) return "no preview " + std::to_string(i);
    const BaseVunkMesh::VunkAccessoryData& a = mesh->GetAccessory(slot);
    const std::string worn = a.inUse ? a.name.c_str() : "";
    if (worn != expected) return "preview " + std::to_string(i) + " wears \"" + worn + "\", not \"" + expected + "\"";
  }
  return "";
}

void Step(OptionMenuItem* row, int steps) {
  for (int i = 0; i < steps; ++i) row->SelectNext();
}

// The look preview: a hat, glasses and a moustache put on every preview, the hat taken off,
// the screen opened again bare; the frame with all three on. An error names what went wrong.
std::string ShootEditTeam(VunksVUDApp* app, ScreenShot& shot) {
  Show("ClashvalesEditTeamScreen");
  VunksTest::TickGame(app, 3);
  ClashvalesEditTeamScreen* screen = EditTeam();
  if (!screen || !screen->GetHatItem() || !screen->GetGlassesItem() || !screen->GetMoustacheItem())
    return "no look preview";
  for (uint32_t slot = 0; slot < 3; ++slot)
    if (std::string e = Worn(screen, slot, ""); !e.empty()) return "made: " + e;
  // Out of step: no two previews at the same point of their breath.
  for (uint32_t i = 0; i < ClashvalesEditTeamScreen::kClasses; ++i)
    for (uint32_t j = i + 1; j < ClashvalesEditTeamScreen::kClasses; ++j)
      if (std::fabs(screen->GetPreview(i)->GetAnimationTime() - screen->GetPreview(j)->GetAnimationTime()) < 0.1f)
        return "previews " + std::to_string(i) + " and " + std::to_string(j) + " breathe in step";
  Step(screen->GetHatItem(), 7);
  Step(screen->GetGlassesItem(), 3);
  Step(screen->GetMoustacheItem(), 2);
  VunksTest::TickGame(app, 2);
  for (const auto& [slot, name] : {std::pair<uint32_t, const char*>{0, "Hat007"}, {1, "Glasses003"}, {2, "Moustache002"}})
    if (std::string e = Worn(screen, slot, name); !e.empty()) return "chosen: " + e;
  VunksTest::TickGame(app, kShotUpdate);
  if (!VunksTest::TakeScreenShot(app, shot)) return "no shot of the look preview";
  // "No Hat": back round to the first option.
  for (int i = 0; i < 7; ++i) screen->GetHatItem()->SelectPrevious();
  VunksTest::TickGame(app, 2);
  if (std::string e = Worn(screen, 0, ""); !e.empty()) return "no hat: " + e;
  if (std::string e = Worn(screen, 1, "Glasses003"); !e.empty()) return "no hat: " + e;
  // Opened again, it keeps no choice.
  Show("ClashvalesEditTeamScreen");
  VunksTest::TickGame(app, 3);
  screen = EditTeam();
  if (!screen) return "no look preview the second time";
  for (uint32_t slot = 0; slot < 3; ++slot)
    if (std::string e = Worn(screen, slot, ""); !e.empty()) return "again: " + e;
  return "";
}

// A current-games entry of the web service's fields: the game id, its final-turn marker, the
// player to move and its short text.
std::string GameEntry(int32_t id, int32_t finalMarker, const char* toMove, const char* text) {
  const std::string zero(1, '\0');
  return std::to_string(id) + "^0^" + std::to_string(finalMarker) + "^0^" + ScriptedOnline::kTestGuid +
         "^ffffffff-4567-89ef-0123-456789abcdef^1^" + toMove + "^" + text + "^0^0^^alice" + zero + "bob" + zero +
         "600^1^2^3^4^5^6^0^0^0^^";
}

// The games list over a list the web service answers on the scripted connection, signed in.
std::string ShootGames(VunksVUDApp* app, ScreenShot& shot) {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return "no web service manager";
  ScriptedOnline::World online{true};
  ScriptedOnline::SignIn(*server);
  online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(
      GameEntry(12, 1, ScriptedOnline::kTestGuid, "2024-05-01 UTC") +
      GameEntry(13, 1, "ffffffff-4567-89ef-0123-456789abcdef", "2024-05-02 UTC") +
      GameEntry(14, 0, "ffffffff-4567-89ef-0123-456789abcdef", "abc"))));
  Show("ClashvalesGamesScreen");
  VunksTest::TickGame(app, kShotUpdate);
  FrontendMan* man = FrontendMan::GetInstance();
  auto* games = man ? dynamic_cast<ClashvalesGamesScreen*>(man->GetCurrentScreen()) : nullptr;
  if (!games || !games->GetGamesBox()) return "the games list was not built";
  if (!VunksTest::TakeScreenShot(app, shot)) return "no shot of the games list";
  Show("StartScreen");
  VunksTest::TickGame(app, 2);
  server->SignOut();
  return "";
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    std::string error;
    const auto shoot = [&](const char* screen, ScreenShot& shot) {
      Show(screen);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, shot)) error = std::string("no screen for ") + screen;
    };
    // The sending pop-up in its three looks, told the send's state as the turn logic tells it.
    shoot("AsyncSendingScreen", shots.sending);
    for (const auto& [state, shot] : {std::pair<uint32_t, ScreenShot*>{AsyncSendingRecord::kStateSent, &shots.sent},
                                      {AsyncSendingRecord::kStateFailed, &shots.failed}}) {
      Show("AsyncSendingScreen");
      VunksTest::TickGame(app, 3);
      if (AsyncSendingRecord* record = AsyncSendingRecord::GetInstance()) record->SetState(state);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, *shot)) error = "no sending pop-up";
    }
    shoot("PlayClashvalesScreen", shots.hub);
    if (std::string e = ShootGames(app, shots.games); !e.empty()) error = e;
    shoot("FindFriendlyGameScreen", shots.friendly);
    if (std::string e = ShootEditTeam(app, shots.editTeam); !e.empty()) error = e;
    // The result pop-up over a finished match of Ann (team 0, the player here) and Bob.
    {
      // The game's own match object, as the online service manager holds it.
      std::optional<TurnBasedMatchHelper> own;
      TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
      if (!helper) helper = &own.emplace();
      VunksTest::ScriptedAsyncGames helperGames{*helper};
      helperGames.SetMatchRunning(true);
      helperGames.SetLocalTeams(1);
      helperGames.SetPlayerName(0, "Ann");
      helperGames.SetPlayerName(1, "Bob");
      TeamLogic teams;
      teams.SetNumTeams(2);
      for (const auto& [groups, winner, shot] :
           {std::tuple<uint32_t, int32_t, ScreenShot*>{1, 0, &shots.won}, {1, 1, &shots.lost}, {0, -1, &shots.tied}}) {
        teams.SetLivingGroups(groups);
        teams.SetWinningTeam(winner);
        // The list as the service gives it at each shot: a request the games screen left queued
        // takes the first list's place while the first pop-up is shown.
        helperGames.SetLocalTeams(1);
        shoot("AsyncResultsScreen", *shot);
      }
      Show("StartScreen");
      VunksTest::TickGame(app, 2);
    }
    shoot("AsyncAbortScreen", shots.signedOut);
    // The conquest screen of a player whose own nation is Canada (7): it is left out of the list.
    if (CommonGameData* data = CommonGameData::GetInstance()) {
      data->SetPlayerCountry(7);
      // Alone over black: the backdrop's clouds drift with the wall clock, which a loaded
      // machine does not keep in step with the updates.
      Show("Q7_AsyncGlobalConquestScreen");
      if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
      VunksTest::TickGame(app, kShotUpdate);
      // The team button's creature idles and its flag waves with the clock, and the nation
      // cells' tilts are drawn from the random stream that the idling shares: a loaded machine
      // draws them otherwise. Both are left out of the comparison (blanked), the rest compared.
      auto* conquest = dynamic_cast<Q7_AsyncGlobalConquestScreen*>(FrontendMan::GetInstance()->GetCurrentScreen());
      const auto nameOf = [](BaseWindow* w) { return w ? std::string(w->GetName().c_str()) : std::string(); };
      const VunksTest::Box team =
          VunksTest::WindowBox(nameOf(conquest ? conquest->GetTeamButton() : nullptr), kWidth, kHeight);
      // The flag hangs below the button, down to the leaderboards button and left of the
      // nationality button.
      const VunksTest::Box boards =
          VunksTest::WindowBox(nameOf(conquest ? conquest->GetLeaderboardsButton() : nullptr), kWidth, kHeight);
      const VunksTest::Box nationality =
          VunksTest::WindowBox(nameOf(conquest ? conquest->GetNationalityButton() : nullptr), kWidth, kHeight);
      const VunksTest::Box flag{team.x0, boards.y1, nationality.x0 > team.x0 ? nationality.x0 : team.x1, team.y0};
      const VunksTest::Box list =
          VunksTest::WindowBox(nameOf(conquest ? conquest->GetRightPanel() : nullptr), kWidth, kHeight);
      if (!VunksTest::TakeScreenShot(app, shots.conquest)) {
        error = "no screen for the conquest";
      } else if (team.x1 <= team.x0 || list.x1 <= list.x0) {
        error = "no team button or nation list on the conquest screen";
      } else {
        for (const VunksTest::Box& b : {team, flag, list})
          for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
              for (int c = 0; c < 3; ++c)
                shots.conquest.frame.rgb[(static_cast<size_t>(y) * shots.conquest.frame.width + x) * 3 + c] = 0;
      }
      data->SetPlayerCountry(0);
    } else {
      error = "no game data for the conquest screen";
    }
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(OnlineScreenPictureTest, OffScreenTheSendingPopUpSendingSentAndFailed) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().sending, "AsyncSendingScreen", "Sending",
                                 "OffScreenSending");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().sent, "AsyncSendingScreen", "Sent", "OffScreenSent");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().failed, "AsyncSendingScreen", "SendFailed",
                                 "OffScreenSendFailed");
}

TEST(OnlineScreenPictureTest, OffScreenTheHubAndTheFriendlyGameScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().hub, "PlayClashvalesScreen", "Hub", "OffScreenHub");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().friendly, "FindFriendlyGameScreen", "Friendly",
                                 "OffScreenFriendly");
}

TEST(OnlineScreenPictureTest, OffScreenTheGamesListOverAScriptedList) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().games, "ClashvalesGamesScreen", "Games",
                                 "OffScreenGames");
}

TEST(OnlineScreenPictureTest, OffScreenTheLookPreviewWearsWhatIsChosenOnAllFour) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().editTeam, "ClashvalesEditTeamScreen", "EditTeam",
                                 "OffScreenEditTeam");
}

TEST(OnlineScreenPictureTest, OffScreenTheResultPopUpWonLostAndTiedWithItsFigure) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().won, "AsyncResultsScreen", "Won", "OffScreenWon");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().lost, "AsyncResultsScreen", "Lost", "OffScreenLost");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().tied, "AsyncResultsScreen", "Tied", "OffScreenTied");
}

TEST(OnlineScreenPictureTest, OffScreenTheSignedOutPopUp) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().signedOut, "AsyncAbortScreen", "SignedOut",
                                 "OffScreenSignedOut");
}

TEST(OnlineScreenPictureTest, OffScreenTheConquestScreenWithoutThePlayersOwnNation) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().conquest, "Q7_AsyncGlobalConquestScreen", "Conquest",
                                 "OffScreenConquest");
}

// Each screen as the program's /SCREEN shows it in a window.
TEST(OnlineScreenPictureTest, EachScreenShownByTheProgramInAWindow) {
  for (const char* screen : {"AsyncSendingScreen", "AsyncResultsScreen", "AsyncAbortScreen", "PlayClashvalesScreen",
                             "ClashvalesGamesScreen", "FindFriendlyGameScreen", "ClashvalesEditTeamScreen"}) {
    SCOPED_TRACE(screen);
    const ShellTest::WindowShot shot =
        ShellTest::ShootProgramWindow({std::string("/SCREEN:") + screen}, kShotUpdate, kWidth, kHeight);
    ASSERT_EQ(shot.error, "");
    EXPECT_NE(shot.output.find(std::string("Launch: showing the screen ") + screen), std::string::npos);
    const std::string name = std::string("Window") + screen;
    VunksTest::ExpectWindowPicture(kPictures, shot.frame, name.c_str(), name, screen);
  }
}

// A script line pair: a click of the left button at (x, y) of the display (from its bottom left),
// or a key pressed, then the mouse back at the display's centre, where the pictures have it.
std::string ClickAt(int at, int x, int y) {
  return std::to_string(at) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(at + 1) +
         " button down left\n" + std::to_string(at + 2) + " button up left\n" + std::to_string(at + 6) +
         " move 240 160\n";
}
std::string KeyAt(int at, const char* key) {
  return std::to_string(at) + " key down " + key + "\n" + std::to_string(at + 1) + " key up " + key + "\n";
}

std::string WriteScript(const VunksTest::TempFolder& folder, const std::string& text) {
  const std::string path = folder.Path() + "/road.input";
  std::ofstream(path) << text;
  return path;
}

// The older start screen's "Play online" to the hub, its "Play a friend" to the friendly-game
// screen (its first entry pressed, which says so on the output), then the back key twice to the
// start screen: a frame at each stop.
TEST(OnlineScreenPictureTest, TheStartScreensEntryLeadsToTheHubAndOnToTheFriendlyGameScreenAndBackTwice) {
  const VunksTest::TempFolder folder("vunks-online-road");
  const std::string script = ClickAt(10, 240, 157) + ClickAt(80, 240, 190) + ClickAt(150, 240, 238) +
                             KeyAt(220, "Escape") + KeyAt(260, "Escape");
  const ShellTest::WindowShots shots = ShellTest::ShootProgramWindowAt(
      {"/SCREEN:StartScreen", "/INPUT:" + WriteScript(folder, script)}, {70, 200, 330}, kWidth, kHeight);
  ASSERT_EQ(shots.error, "");
  ASSERT_EQ(shots.frames.size(), 3u);
  EXPECT_NE(shots.output.find("ChooseFromFriendsButton"), std::string::npos) << "the friendly-game screen's entry";
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[0], "RoadHub", "RoadHub", "the hub");
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[1], "RoadFriendly", "RoadFriendly",
                                 "the friendly-game screen");
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[2], "RoadBackAtStart", "RoadBackAtStart",
                                 "the start screen again");
}

// The look preview's hat row stepped by its arrow with the mouse round to "Hat007" (back from
// "No Hat" past "Hat020"), then on to "No Hat" again; a frame at each, 60 updates after the last
// step.
TEST(OnlineScreenPictureTest, TheHatRowIsSteppedToTheSeventhHatAndOnToNoHatWithTheMouse) {
  const VunksTest::TempFolder folder("vunks-online-hats");
  const auto clicks = [](int& at, int n) {
    std::string s;
    for (int i = 0; i < n; ++i, at += 8) s += ClickAt(at, 333, 248);
    return s;
  };
  int at = 10;
  std::string script = clicks(at, 14);
  const uint32_t first = static_cast<uint32_t>(at + 60);
  at = static_cast<int>(first) + 10;
  script += clicks(at, 7);
  const uint32_t second = static_cast<uint32_t>(at + 60);
  const ShellTest::WindowShots shots = ShellTest::ShootProgramWindowAt(
      {"/SCREEN:ClashvalesEditTeamScreen", "/INPUT:" + WriteScript(folder, script)}, {first, second}, kWidth, kHeight);
  ASSERT_EQ(shots.error, "");
  ASSERT_EQ(shots.frames.size(), 2u);
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[0], "WindowEditTeamHat007", "WindowEditTeamHat007",
                                 "the seventh hat");
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[1], "WindowEditTeamNoHatAgain", "WindowEditTeamNoHatAgain",
                                 "no hat again");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
