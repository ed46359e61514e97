// The player hub and the avatar picker in pictures, on llvmpipe through SDL's off-screen driver
// (EGL), drawn as the program draws, kShotUpdate logic updates after each was shown over the
// front end:
// - the hub on a new player's first visit (nobody signed in, the hint up) matches
//   HubFirstVisit.png, and so does the program's /SCREEN:Q7_PlayerHubScreen in a real window
//   (unpaced, the frame of that update saved with /SHOT);
// - the hub signed in (the web service stood in by its scripted stand-in), its list answered
//   with six entries of different kinds (a turn, an idle opponent, a win, a nudge, a new and a
//   read message), after the first visit, matches Hub.png beside this file;
// - a message of that list opened shows the sender over the text with the delete and reply
//   buttons, HubMessage.png;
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
#include <filesystem>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XRandom.h"
#include "WindowShot.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;
constexpr uint32_t kShotUpdate = 60;
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::NearLevel;
using VunksTest::ReadPng;
using VunksTest::WritePng;

std::string Picture(const char* name) { return std::string(VUNKS_PICTURE_DIR) + "/" + name + ".png"; }

void Dump(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("VUNKS_HUB_PICTURES_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

void Compare(const Frame& frame, const char* name) {
  const char* rewrite = std::getenv("VUNKS_HUB_PICTURES_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(Picture(name), frame));
    std::printf("wrote %s\n", Picture(name).c_str());
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(Picture(name), expected)) << "cannot read " << Picture(name);
  EXPECT_EQ(Mismatch(frame, expected), "") << "the frame against " << Picture(name);
}

ServerMan::NotificationEntry Entry(int32_t kind, int32_t game, const char* text, int64_t time) {
  ServerMan::NotificationEntry e;
  e.kind = kind;
  e.gameId = game;
  e.timeStamp = time;
  e.gameNotice = kind >= 1 && kind <= 8 ? 1 : 0;
  e.idOffset = kind == ServerMan::kNotifyNudge ? ServerMan::kNudgeIdOffset : 0;
  std::snprintf(e.displayText, sizeof e.displayText, "%s", text);
  return e;
}

ServerMan::NotificationList SixEntries() {
  ServerMan::NotificationList list;
  const int64_t day = 1767225600;  // 1 January 2026, 00:00 UTC
  list.entries[0] = Entry(ServerMan::kNotifyNewTurn, 11, "It is your turn against Ann", day + 9 * 3600);
  list.entries[1] = Entry(ServerMan::kNotifyInactivePlayer, 12, "Bob has not played for a while", day + 8 * 3600);
  list.entries[2] = Entry(ServerMan::kNotifyTimeoutWin, 13, "You won against Cy on time", day + 7 * 3600);
  list.entries[3] = Entry(ServerMan::kNotifyNudge, 11, "Ann nudged you", day + 6 * 3600);
  list.entries[4] = Entry(ServerMan::kNotifyMessage, -1, "Good game!", day + 5 * 3600);
  list.entries[4].messageId = 1;
  list.entries[4].isNew = 1;
  std::snprintf(list.entries[4].senderId, sizeof list.entries[4].senderId, "%s", "guid-ann");
  std::snprintf(list.entries[4].senderName, sizeof list.entries[4].senderName, "%s", "Ann");
  list.entries[5] = list.entries[4];
  list.entries[5].messageId = 2;
  list.entries[5].isNew = 0;
  list.entries[5].timeStamp = day + 4 * 3600;
  std::snprintf(list.entries[5].senderName, sizeof list.entries[5].senderName, "%s", "Dee");
  list.count = 6;
  return list;
}

void Show(const char* name, const _ZELGUID& clsid) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  ZelLocalRandSeed(kScreenSeed);
  man->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
  man->ShowTopScreen();
}

struct Shot {
  Frame frame;
  std::string screen;
};
struct Shots {
  std::string error;
  Shot firstVisit, hub, message, picker;
};

bool Take(VunksVUDApp* app, Shot& shot) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* current = man ? man->GetCurrentScreen() : nullptr;
  if (!current) return false;
  shot.screen = current->GetClass()->GetName();
  const VunksTest::TempFolder folder("vunks-hub-picture");
  VunksTest::DrawGameFrame(app);
  return VunksTest::SaveGameFrame(folder.Path(), "Hub.bmp", shot.frame);
}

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
  bool frontEnd = false;
  for (uint32_t updates = 0; updates < 5000 && !frontEnd; ++updates) {
    tick();
    const GameFlow* flow = GameFlow::GetInstance();
    frontEnd = flow && flow->GetState() == GameFlow::kStateFrontEnd;
  }
  if (!frontEnd) {
    shots.error = "no front end";
  } else {
    // A new player: nobody signed in, the hub never visited.
    Show("Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen);
    for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
    if (!Take(app, shots.firstVisit)) shots.error = "no hub on the first visit";
    {
      // A signed-in player after the first visit, the list answered as the hub asks for it.
      ServerMan server;
      server.SetSavedAccount(true);
      server.SetLoginState(11);
      if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
        store->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
      Show("Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen);
      server.SetNotificationList(SixEntries());
      for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
      if (!Take(app, shots.hub)) shots.error = "no hub";
      // The new message from Ann opened in the view panel.
      FrontendMan* man = FrontendMan::GetInstance();
      if (auto* hub = dynamic_cast<Q7_PlayerHubScreen*>(man ? man->GetCurrentScreen() : nullptr))
        hub->OnNotificationPressed(Q7_PlayerHubScreen::kPressMessage, 1);
      for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
      if (!Take(app, shots.message)) shots.error = "no message panel";
      Show("Q7_GenericScreen", CLSID_Q7_GenericScreen);
      for (uint32_t i = 0; i < 5; ++i) tick();
    }
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    if (screen) {
      PanelStruct_AvatarSelection record;
      record.name = "OptnsAvtrSel";
      record.transitionMs = 150;
      const int32_t index = screen->AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
      screen->ShowPanel(index);
      for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
      if (!Take(app, shots.picker)) shots.error = "no picker";
    } else {
      shots.error = "no screen for the picker";
    }
  }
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

TEST(HubPictureTest, OffScreenFirstVisitShowsTheHintOverTheSignedOutHub) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().firstVisit;
  EXPECT_EQ(shot.screen, "Q7_PlayerHubScreen");
  Dump("OffScreenFirstVisit", shot.frame);
  Compare(shot.frame, "HubFirstVisit");
}

TEST(HubPictureTest, OffScreenHubShowsItsButtonsCoinsAndSixNotifications) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().hub;
  EXPECT_EQ(shot.screen, "Q7_PlayerHubScreen");
  Dump("OffScreenHub", shot.frame);
  Compare(shot.frame, "Hub");
}

TEST(HubPictureTest, OffScreenMessageShowsItsSenderTextAndButtons) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().message;
  EXPECT_EQ(shot.screen, "Q7_PlayerHubScreen");
  Dump("OffScreenMessage", shot.frame);
  Compare(shot.frame, "HubMessage");
}

TEST(HubPictureTest, OffScreenPickerShowsTheAvatarsInFiveColumns) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().picker;
  EXPECT_EQ(shot.screen, "Q7_GenericScreen");
  Dump("OffScreenPicker", shot.frame);
  Compare(shot.frame, "AvatarPicker");
}

TEST(HubPictureTest, TheProgramInAWindowShowsTheSameFirstVisit) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:Q7_PlayerHubScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_PlayerHubScreen"), std::string::npos);
  const Frame& frame = shot.frame;
  Dump("WindowFirstVisit", frame);
  Frame expected;
  ASSERT_TRUE(ReadPng(Picture("HubFirstVisit"), expected)) << "cannot read " << Picture("HubFirstVisit");
  // Less the window's pointer at the display's centre.
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      area[static_cast<size_t>(y) * kWidth + x] = !VunksTest::WindowOnlyPixel(frame, expected, x, y);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's hub against "
                                                               << Picture("HubFirstVisit");
}

}  // namespace

int main(int argc, char** argv) {
  // The dates the hub shows, in one zone and one language on every machine.
  setenv("TZ", "UTC", 1);
  setenv("LC_ALL", "C", 1);
  return VunksTest::RunPictureTests(argc, argv);
}
