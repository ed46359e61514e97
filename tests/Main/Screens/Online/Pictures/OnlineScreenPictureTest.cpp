// The asynchronous mode's screens in pictures, each shown over the front end as the program's
// /SCREEN switch shows it, kShotUpdate logic updates later, on llvmpipe through SDL's off-screen
// driver (EGL), drawn as the program draws: the turn-sending pop-up sending, sent and failed, the
// mode's hub, the friendly-game screen, the team look preview with a hat, glasses and a
// moustache chosen (and the choices checked on all four previews), the result pop-up won, lost
// and tied with its figure, and the signed-out pop-up; then each screen shown by the program's
// /SCREEN in a real window on an X server of the test's own. Each frame is compared with the
// picture of its name beside this file, within the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_ONLINE_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/OnlineScreenPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ONLINE_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ONLINE_PICTURES_REWRITE", "VUNKS_ONLINE_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot sending, sent, failed, hub, friendly, editTeam, won, lost, tied, signedOut;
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
    shoot("FindFriendlyGameScreen", shots.friendly);
    if (std::string e = ShootEditTeam(app, shots.editTeam); !e.empty()) error = e;
    // The result pop-up over a finished match of Ann (team 0, the player here) and Bob.
    {
      TurnBasedMatchHelper helper;
      helper.SetMatchRunning(true);
      helper.SetLocalTeams(1);
      helper.SetPlayerName(0, "Ann");
      helper.SetPlayerName(1, "Bob");
      TeamLogic teams;
      teams.SetNumTeams(2);
      for (const auto& [groups, winner, shot] :
           {std::tuple<uint32_t, int32_t, ScreenShot*>{1, 0, &shots.won}, {1, 1, &shots.lost}, {0, -1, &shots.tied}}) {
        teams.SetLivingGroups(groups);
        teams.SetWinningTeam(winner);
        shoot("AsyncResultsScreen", *shot);
      }
      Show("StartScreen");
      VunksTest::TickGame(app, 2);
    }
    shoot("AsyncAbortScreen", shots.signedOut);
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

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
