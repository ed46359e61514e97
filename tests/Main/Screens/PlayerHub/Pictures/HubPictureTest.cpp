// The player hub and the avatar picker in pictures, on llvmpipe through SDL's off-screen driver
// (EGL), drawn as the program draws, kShotUpdate logic updates after each was shown over the
// front end:
// - the hub on a new player's first visit (nobody signed in, the hint up) matches
//   HubFirstVisit.png, and so does the program's /SCREEN:Q7_PlayerHubScreen in a real window
//   (unpaced, the frame of that update saved with /SHOT);
// - the hub signed in (the web service's get3 reply scripted on the connection and read by the
//   real parser), its list answered with six entries of different kinds (a turn, an idle
//   opponent, a win, a nudge, a new and a read message), after the first visit, matches Hub.png
//   beside this file (Social enabled: signed in, and the shipped configuration's relay host,
//   loopback, can be routed to);
// - a message of that list opened shows the viewer: its close cross at the top left, the sender
//   over the text, the delete and reply buttons straddling its bottom edge, HubMessage.png;
// - its reply opens the send-message panel over the hub: the sender's name as its title, the
//   entry's hint and the Cancel and Send buttons, HubSendMessage.png;
// - the picker over a screen of the template, as the options screen opens it, matches
//   AvatarPicker.png.
// Dates are shown in UTC and the C locale's English form, so that the pictures do not follow
// the machine's zone.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_HUB_PICTURES_REWRITE=1 build/tests/Main/Screens/PlayerHub/Pictures/HubPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_HUB_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Main/Screens/PlayerHub/PlayerHubFixture.h"
#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_HUB_PICTURES_REWRITE", "VUNKS_HUB_PICTURES_DUMP"};

// The six entries of the signed-in hub's list: a turn, an idle opponent, a win, a nudge, a new
// and a read message.
std::vector<PlayerHub::Note> SixEntries() {
  using PlayerHub::MessageEntry;
  using PlayerHub::Notice;
  const int64_t day = 1767225600;  // 1 January 2026, 00:00 UTC
  PlayerHub::Note ann = MessageEntry(1, PlayerHub::kGuid1, "Ann", "Good game!");
  ann.time = day + 5 * 3600;
  PlayerHub::Note dee = MessageEntry(2, PlayerHub::kGuid1, "Dee", "Good game!", false);
  dee.time = day + 4 * 3600;
  return {Notice(kNotifyNewTurn, 11, "It is your turn against Ann", day + 9 * 3600),
          Notice(kNotifyInactivePlayer, 12, "Bob has not played for a while", day + 8 * 3600),
          Notice(kNotifyTimeoutWin, 13, "You won against Cy on time", day + 7 * 3600),
          Notice(kNotifyNudge, 11, "Ann nudged you", day + 6 * 3600), ann, dee};
}

struct Shots {
  std::string error;
  ScreenShot firstVisit, hub, message, sendMessage, picker;
};

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    std::string error;
    // A new player: nobody signed in, the hub never visited.
    VunksTest::ShowScreenByName("Q7_PlayerHubScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.firstVisit)) error = "no hub on the first visit";
    {
      // A signed-in player after the first visit, the list answered as the hub asks for it; the
      // game's online service manager on the scripted connection.
      ScriptedOnline::World online{true};
      ServerMan* server = ServerMan::GetInstance();
      if (!server) return "no online service manager";
      ScriptedOnline::SignIn(*server);
      if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
        store->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
      // The notices' lines stand in their texts as they are, whatever the game's own words.
      for (int32_t kind = 1; kind <= 8; ++kind)
        (void)GetDataResourceManager()->AddResource(PlayerHub::KindKey(kind), "%line%", PlayerHub::kTextSection,
                                                    XDataResourceManager::kFlagAllowChange | XDataResourceManager::kFlagKeepSection);
      // The hub asks for the list as it opens: the get3 reply, then the acknowledgement's.
      online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(PlayerHub::ListReply(SixEntries()))));
      online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
      VunksTest::ShowScreenByName("Q7_PlayerHubScreen", kScreenSeed);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, shots.hub)) error = "no hub";
      // The new message from Ann opened in the view panel.
      FrontendMan* man = FrontendMan::GetInstance();
      if (auto* hub = dynamic_cast<Q7_PlayerHubScreen*>(man ? man->GetCurrentScreen() : nullptr))
        hub->OnNotificationPressed(Q7_PlayerHubScreen::kPressMessage, 1);
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, shots.message)) error = "no message panel";
      // Its reply: the view panel closes and the send panel comes down with Ann as recipient.
      if (auto* hub = dynamic_cast<Q7_PlayerHubScreen*>(man ? man->GetCurrentScreen() : nullptr))
        hub->OpenReplyPanel();
      VunksTest::TickGame(app, kShotUpdate);
      if (!VunksTest::TakeScreenShot(app, shots.sendMessage)) error = "no send-message panel";
      VunksTest::ShowScreenByName("Q7_GenericScreen", kScreenSeed);
      VunksTest::TickGame(app, 5);
    }
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    if (!screen) return "no screen for the picker";
    PanelStruct_AvatarSelection record;
    record.name = "OptnsAvtrSel";
    record.transitionMs = 150;
    const int32_t index = screen->AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
    screen->ShowPanel(index);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.picker)) error = "no picker";
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(HubPictureTest, OffScreenFirstVisitShowsTheHintOverTheSignedOutHub) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().firstVisit, "Q7_PlayerHubScreen", "HubFirstVisit",
                                 "OffScreenFirstVisit");
}

TEST(HubPictureTest, OffScreenHubShowsItsButtonsCoinsAndSixNotifications) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().hub, "Q7_PlayerHubScreen", "Hub", "OffScreenHub");
}

TEST(HubPictureTest, OffScreenMessageShowsItsSenderTextAndButtons) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().message, "Q7_PlayerHubScreen", "HubMessage",
                                 "OffScreenMessage");
}

TEST(HubPictureTest, OffScreenSendMessageShowsTheRecipientTheHintAndBothButtons) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().sendMessage, "Q7_PlayerHubScreen",
                                 "HubSendMessage", "OffScreenSendMessage");
}

TEST(HubPictureTest, OffScreenPickerShowsTheAvatarsInFiveColumns) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().picker, "Q7_GenericScreen", "AvatarPicker",
                                 "OffScreenPicker");
}

TEST(HubPictureTest, TheProgramInAWindowShowsTheSameFirstVisit) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:Q7_PlayerHubScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_PlayerHubScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "HubFirstVisit", "WindowFirstVisit", "the program's hub");
}

}  // namespace

int main(int argc, char** argv) {
  // The dates the hub shows, in one zone and one language on every machine.
  setenv("TZ", "UTC", 1);
  setenv("LC_ALL", "C", 1);
  return VunksTest::RunPictureTests(argc, argv);
}
