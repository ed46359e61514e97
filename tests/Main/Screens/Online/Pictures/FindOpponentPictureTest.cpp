// The places where a player chooses whom to play, in pictures on a 640 x 480 display: the
// match-making screen (three columns, each with its title, icon, subtitle and information text),
// the friend search panel over it (its title, entry and two buttons), and the social friend
// picker over it with a fixture friend list (its title, back graphic, letter and name grids and
// their two sliders).
//
// Off-screen, in this process: the game drawn on llvmpipe through SDL's off-screen driver,
// signed in as alice with the web service scripted on the connection, the screen shown as the
// program's /SCREEN shows it and each panel opened over it as its openers open it; each frame
// against MatchMaking.png, FriendSearch.png and FriendPicker.png beside this file
// (ExpectScreenPicture).
// In a window on an X server of the test's own, against the loopback web service: the online
// roads' client plays the scenario "picture-opponent", whose "shot" steps save the window's
// frames, against the same pictures (ExpectWindowPicture), or a Window*.png of their own where a
// window draws apart from the off-screen target beyond the picture tolerance.
// Every shot also compares the named controls' own rectangles on their own.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_OPPONENT_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/FindOpponentPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_OPPONENT_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/ScriptedOnline.h"
#include "Support/SocialFriendList.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XRandom.h"
#include "XvfbServer.h"

namespace {

using VunksTest::Box;
using VunksTest::Frame;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::ScreenShot;

constexpr int kWidth = 640, kHeight = 480;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_OPPONENT_PICTURES_REWRITE",
                                      "VUNKS_OPPONENT_PICTURES_DUMP"};

constexpr const char* kRequestKey = "1a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f7081";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";

// The controls each picture compares on their own (the roads' client's shot steps name the same).
const std::vector<std::string> kMatchMakingControls{"MatchMakingRanked", "MatchMakingGlobal", "MatchMakingFriendly"};
const std::vector<std::string> kSearchControls{"SearchPanelTitle", "SearchPanelInput", "NewStylePanelCancel",
                                               "RulesPanelAccept"};
const std::vector<std::string> kPickerControls{"FBFrndPckrTitle", "FBFrndPckrBack", "FBFrndPckrLetterGrid",
                                               "FBFrndPckrNameGrid", "SelFcbkFrndNameSlider",
                                               "SelFcbkFrndLettSlider"};

void ExpectControls(const Frame& frame, const char* name, const std::map<std::string, Box>& boxes,
                    const std::vector<std::string>& controls, VunksTest::Near near, bool inAWindow = false) {
  VunksTest::ExpectControls(frame, kPictures.folder, name, boxes, controls, near, inAWindow);
}

// ---- Off-screen, in this process --------------------------------------------------------------------

struct Shot {
  ScreenShot shot;
  std::map<std::string, Box> boxes;
};

struct Shots {
  std::string error;
  Shot matchMaking, search, picker;
};

// The match-making screen on a stack of its own, alone over black as the roads' client shows it
// (the backdrop's clouds drift with the clock, which a run over the network does not keep in
// step).
void ShowMatchMaking() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  ZelLocalRandSeed(kScreenSeed);
  Q7_AsyncMatchMakingScreen::ScreenStackPush();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
}

BaseScreen* Current() {
  const FrontendMan* man = FrontendMan::GetInstance();
  return man ? man->GetCurrentScreen() : nullptr;
}

bool Take(VunksVUDApp* app, Shot& shot, const std::vector<std::string>& controls) {
  // As many updates as the roads' client's frames put the picker's focused cell at the pulse it
  // has there: its "frames 60", then its shot step's two, the last of them drawn by the shot.
  VunksTest::TickGame(app, kShotUpdate + 1);
  shot.boxes = VunksTest::Boxes(controls, kWidth, kHeight);
  return VunksTest::TakeScreenShot(app, shot.shot);
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    if (!server) return "no online services";
    ScriptedOnline::World online{true};
    ServerAccountRecord alice{};
    std::snprintf(alice.UserName, sizeof alice.UserName, "alice");
    std::snprintf(alice.Password, sizeof alice.Password, "0123456789abcdef0123456789abcd");
    ScriptedOnline::SignIn(*server, alice);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));

    ShowMatchMaking();
    if (!dynamic_cast<Q7_AsyncMatchMakingScreen*>(Current())) return "no match-making screen";
    if (!Take(app, shots.matchMaking, kMatchMakingControls)) return "no shot of the match-making screen";

    // The search panel as its openers add it, then shown.
    auto* screen = dynamic_cast<Q7_AsyncMatchMakingScreen*>(Current());
    const int32_t search = screen ? Q7_FriendSearchMan::AddToScreen(*screen) : kScreenIndex_None;
    if (search == kScreenIndex_None) return "no friend search panel";
    screen->ShowPanel(search);
    if (!Take(app, shots.search, kSearchControls)) return "no shot of the friend search panel";

    // The picker over the screen anew, as the shell opens it once the friend list has arrived.
    ShowMatchMaking();
    VunksOSXFacebookWrapper::GetInstance()->ParseFriendList(VunksTest::SocialFriendList());
    Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen();
    if (!Current() || !Current()->FindPanelByName(Q7_FacebookFriendSelectionPanel::kPanelName))
      return "no friend picker";
    if (!Take(app, shots.picker, kPickerControls)) return "no shot of the friend picker";
    VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
    VunksTest::ShowScreenByName("StartScreen", kScreenSeed);
    VunksTest::TickGame(app, 2);
    server->SignOut();
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(FindOpponentPictureTest, OffScreenTheMatchMakingScreenWithItsThreeColumns) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().matchMaking.shot, "Q7_AsyncMatchMakingScreen",
                                 "MatchMaking", "OffScreenMatchMaking");
  ExpectControls(Shoot().matchMaking.shot.frame, "MatchMaking", Shoot().matchMaking.boxes, kMatchMakingControls,
                 &VunksTest::NearPixel);
}

TEST(FindOpponentPictureTest, OffScreenTheFriendSearchPanelOverTheMatchMakingScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().search.shot, "Q7_AsyncMatchMakingScreen",
                                 "FriendSearch", "OffScreenFriendSearch");
  ExpectControls(Shoot().search.shot.frame, "FriendSearch", Shoot().search.boxes, kSearchControls,
                 &VunksTest::NearPixel);
}

TEST(FindOpponentPictureTest, OffScreenTheSocialFriendPickerOverTheMatchMakingScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().picker.shot, "Q7_AsyncMatchMakingScreen",
                                 "FriendPicker", "OffScreenFriendPicker");
  ExpectControls(Shoot().picker.shot.frame, "FriendPicker", Shoot().picker.boxes, kPickerControls,
                 &VunksTest::NearPixel);
}

// ---- In a window, against the loopback web service -------------------------------------------------

// The loopback web service with alice, an X server of the pictures' size, and alice's instance of
// the roads' client playing the pictures' scenario in a window of that size, once for every case.
struct WindowRun {
  std::string error, output, shots;
};

const WindowRun& RunInAWindowOnce() {
  static const VunksTest::TempFolder shots("vunks-opponent-shots");
  static const WindowRun run = [] {
    WindowRun r;
    r.shots = shots.Path();
    VunksTest::LoopbackWebService service("vunks-opponent-pictures");
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
                       R"(", "password": ")" + kAlicePassword + R"("}]})";
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.moreArgs = {"--db", service.Folder().File("service.db")};
    if (!service.Start(options)) {
      r.error = "the loopback web service did not start";
      return r;
    }
    const std::string config = service.WriteClientConfig(service.Folder().File("client.json"));
    ShellTest::XvfbServer x;
    if (!x.Start(kWidth, kHeight)) {
      r.error = x.GetError();
      return r;
    }
    const std::string home = service.Folder().File("alice-window");
    std::map<std::string, std::string> env = VunksTest::WindowEnvironment(x.GetDisplay(), home + "/share");
    env["HOME"] = home;
    env["XDG_STATE_HOME"] = home + "/state";
    const std::vector<std::string> args{"picture-opponent",
                                        "config=" + config,
                                        std::string("email=") + kAliceEmail,
                                        std::string("password=") + kAlicePassword,
                                        "window=1",
                                        "display=" + std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                        "shots=" + r.shots};
    ShellTest::ProgramRun client(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    const int code = client.FinishWithin(150000);
    r.output = client.GetOutput();
    if (code != 0) r.error = "the roads' client ended with " + std::to_string(code) + ":\n" + r.output;
    return r;
  }();
  return run;
}

// The client's shot against the picture: the whole window, then each control on its own; a
// window's picture of its own (Window<name>) is written by a rewrite run, the shared one by the
// off-screen run alone.
void ExpectWindowShot(const char* name, const std::string& picture, const std::vector<std::string>& controls) {
  const WindowRun& run = RunInAWindowOnce();
  ASSERT_EQ(run.error, "");
  Frame frame;
  ASSERT_TRUE(VunksTest::ReadPng(run.shots + "/" + name + ".png", frame)) << run.output;
  const std::string what = std::string("the window's ") + name;
  const char* rewrite = std::getenv(kPictures.rewrite);
  if (picture != name && rewrite && *rewrite) {
    ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
  }
  VunksTest::ExpectWindowPicture(kPictures, frame, picture.c_str(), std::string("Window") + name, what);
  ExpectControls(frame, picture.c_str(), VunksTest::PrintedBoxes(run.output), controls, &VunksTest::NearLevel, true);
}

TEST(FindOpponentPictureTest, InAWindowTheMatchMakingScreen) {
  ExpectWindowShot("MatchMaking", "MatchMaking", kMatchMakingControls);
}

// The window's pointer stands at the display's centre, over the search entry, which it lights:
// the window has a picture of its own.
TEST(FindOpponentPictureTest, InAWindowTheFriendSearchPanelOverIt) {
  ExpectWindowShot("FriendSearch", "WindowFriendSearch", kSearchControls);
}

TEST(FindOpponentPictureTest, InAWindowTheSocialFriendPickerOverIt) {
  ExpectWindowShot("FriendPicker", "FriendPicker", kPickerControls);
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
