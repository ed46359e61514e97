// The friendly match's screens in pictures: the match settings screen (both players' avatars,
// the styles with one selected, the play-cards toggle off) and the invite-friends panel over the
// contact cell screen.
//
// Off-screen, in this process: the game drawn on llvmpipe through SDL's off-screen driver, the
// web service scripted on the connection (signed in as alice, bob her one friend), each screen
// shown as the program's /SCREEN shows it; each frame against MatchSettings.png and
// InvitePanel.png beside this file (ExpectScreenPicture).
// In a window on an X server of the test's own, against the loopback web service: the online
// roads' client plays the scenarios whose "shot" steps save the window's frame (against
// InvitePanel.png, and WindowMatchSettings.png: a window draws the selected style's look apart
// from the off-screen target, beyond the picture tolerance), and the program itself runs
// /SCREEN:ContactCellScreen with an /INPUT script that presses the cell, signed in through
// /ONLINE, its /SHOT (against ProgramInvitePanel.png: the program keeps the front end's backdrop
// behind the panel); each through ExpectWindowPicture.
// Since half a percent of a frame can hide a small control, every shot also compares the named
// controls' own rectangles (the avatars, the toggle, the panel's buttons) on their own.
//
// The forgot-password screen in a window, played by the roads' client against the same service:
// its code step for alice's address (the title with the address, the code entry, Resend, Back and
// Next), against WindowForgotPasswordCode.png, and the e-mail step with the connecting panel shown
// while the service withholds its answer (its control listener's fault), against
// WindowForgotPasswordConnecting.png.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_ONLINE_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/OnlineRoadPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ONLINE_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Online/ContactCellScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "WindowShot.h"
#include "XvfbServer.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::Frame;
using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ONLINE_PICTURES_REWRITE", "VUNKS_ONLINE_PICTURES_DUMP"};

constexpr const char* kBobGuid = "00000000-0000-0000-0000-000000000002";
constexpr uint8_t kBobAvatar = 3;
constexpr const char* kRequestKey = "1a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f7081";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";

// The controls each picture compares on their own.
const std::vector<std::string> kSettingsControls{"LocalAvatar", "HostileAvatar", "CardButton"};
const std::vector<std::string> kInviteControls{"inviteToGame", "userPic"};
// As the roads' client's steps write them (a blank as %20).
const std::vector<std::string> kForgotCodeControls{"Title", "Confirmation%20Entry", "Resend%20button", "Next%20button"};
const std::vector<std::string> kForgotConnectingControls{"Connecting%20Panel", "Email%20Entry"};

using VunksTest::Box;

// A shot with the rectangles of its named controls.
struct Shot {
  ScreenShot shot;
  std::map<std::string, Box> boxes;
};

// The frame against the picture beside this file over each named control's own rectangle.
void ExpectControls(const Frame& frame, const char* name, const std::map<std::string, Box>& boxes,
                    const std::vector<std::string>& controls, VunksTest::Near near) {
  VunksTest::ExpectControls(frame, kPictures.folder, name, boxes, controls, near);
}

// ---- Off-screen, in this process --------------------------------------------------------------------

struct Shots {
  std::string error;
  Shot settings, invite;
};

// The screen shown on a stack of its own, alone over black as the roads' client shows it (the
// backdrop's clouds drift with the clock, which a run over the network does not keep in step).
void Show(const std::function<void()>& push) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  ZelLocalRandSeed(kScreenSeed);
  push();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
}

std::map<std::string, Box> Boxes(const std::vector<std::string>& controls) {
  return VunksTest::Boxes(controls, kWidth, kHeight);
}

// A users' list reply with bob alone, or empty.
std::string BobsList(bool withBob) {
  return std::string("0^") + (withBob ? std::string(kBobGuid) + "^bob" + std::string(1, '\0') + "3^0^0^" : "");
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
    if (!server || !friends) return "no online services";
    ScriptedOnline::World online{true};
    ServerAccountRecord alice{};
    std::snprintf(alice.UserName, sizeof alice.UserName, "alice");
    std::snprintf(alice.Password, sizeof alice.Password, "0123456789abcdef0123456789abcd");
    // No avatar chosen, as the service's account has none.
  alice.Avatar[0] = 0;
    ScriptedOnline::SignIn(*server, alice);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));

    // The settings screen for bob, the second style selected, the cards off (none stored).
    Show([] {
      Q7_AsyncMatchSettingsScreen::ScreenStackPush(XString("bob"), XString(kBobGuid), kBobAvatar, 0, 0, -1);
    });
    VunksTest::TickGame(app, 3);
    const FrontendMan* man = FrontendMan::GetInstance();
    auto* settings = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(man ? man->GetCurrentScreen() : nullptr);
    if (!settings || settings->GetStyleNames().size() < 2) return "no match settings screen with its styles";
    // The second style chosen as the player chooses it: Down onto it, then Return.
    // The frames as the roads' client gives them: six a key, sixty, then two before the shot.
    OSXKeyboard::SetFrontEndKey(1);
    VunksTest::TickGame(app, 6);
    OSXKeyboard::SetFrontEndKey(4);
    VunksTest::TickGame(app, 6 + kShotUpdate + 2);
    if (settings->GetChosenStyle() != settings->GetStyleNames()[1])
      return std::string("the keys chose ") + settings->GetChosenStyle().c_str();
    if (settings->GetCardsChoice()) return "the cards are on";
    shots.settings.boxes = Boxes(kSettingsControls);
    if (!VunksTest::TakeScreenShot(app, shots.settings.shot)) return "no shot of the match settings screen";

    // Bob alice's one friend; the contact cell's press opens the panel.
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(BobsList(true))));
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(BobsList(false))));
    friends->ResetCallbacks();
    friends->Refresh(ZelPtr<FrontEndCallback>());
    VunksTest::TickGame(app, 10);
    if (friends->GetFriendCount() != 1) return "bob is not alice's friend";
    Show([] { ContactCellScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, 10);
    auto* cell = dynamic_cast<ContactCellScreen*>(man->GetCurrentScreen());
    if (!cell || !cell->GetCell()) return "no contact cell";
    cell->OnContactPressed();
    VunksTest::TickGame(app, kShotUpdate);
    shots.invite.boxes = Boxes(kInviteControls);
    if (!VunksTest::TakeScreenShot(app, shots.invite.shot)) return "no shot of the invite panel";
    Show([] { VunksTest::ShowScreenByName("StartScreen", kScreenSeed); });
    VunksTest::TickGame(app, 2);
    server->SignOut();
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(OnlineRoadPictureTest, OffScreenTheMatchSettingsScreenWithBothAvatarsAStyleSelectedAndTheCardsOff) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().settings.shot, "Q7_AsyncMatchSettingsScreen",
                                 "MatchSettings", "OffScreenMatchSettings");
  ExpectControls(Shoot().settings.shot.frame, "MatchSettings", Shoot().settings.boxes, kSettingsControls,
                 &VunksTest::NearPixel);
}

TEST(OnlineRoadPictureTest, OffScreenTheInvitePanelOverTheContactCell) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().invite.shot, "ContactCellScreen", "InvitePanel",
                                 "OffScreenInvitePanel");
  ExpectControls(Shoot().invite.shot.frame, "InvitePanel", Shoot().invite.boxes, kInviteControls,
                 &VunksTest::NearPixel);
}

// ---- In a window, against the loopback web service -------------------------------------------------

// The loopback web service with alice and bob, and an X server of the pictures' size.
class WindowRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
                       R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": "bob@example.invalid", "password": "bob-pass-88"}]})";
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.control = true;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
    ASSERT_TRUE(m_X.Start(kWidth, kHeight)) << m_X.GetError();
  }

  // Alice's instance of the roads' client playing the scenario (in a window with window); its
  // output, the exit code checked.
  std::string Client(const std::string& scenario, bool window, std::map<std::string, std::string> values = {}) {
    // A run in a window has a home of its own: a headless run leaves its display's size in the
    // saved display settings, which a window then takes up.
    const std::string home = m_Service.Folder().File(window ? "alice-window" : "alice");
    std::map<std::string, std::string> env = VunksTest::WindowEnvironment(m_X.GetDisplay(), home + "/share");
    env["HOME"] = home;
    env["XDG_STATE_HOME"] = home + "/state";
    if (!window) {
      env["DISPLAY"] = "";
      env["SDL_VIDEODRIVER"] = "dummy";
    }
    values["config"] = m_Config;
    values["email"] = kAliceEmail;
    values["password"] = kAlicePassword;
    if (window) {
      values["window"] = "1";
      values["shots"] = m_Shots.Path();
    }
    std::vector<std::string> args{scenario};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
    ShellTest::ProgramRun run(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    EXPECT_EQ(run.FinishWithin(150000), 0) << scenario << ":\n" << run.GetOutput();
    return run.GetOutput();
  }

  // The boxes a shot step printed.
  static std::map<std::string, Box> PrintedBoxes(const std::string& out) {
    std::map<std::string, Box> boxes;
    const std::regex line("road box ([A-Za-z0-9_%]+) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)\n");
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m)
      boxes[(*m)[1]] = Box{std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4]), std::stoi((*m)[5])};
    return boxes;
  }

  // The client's shot against the picture: the whole window, then each control on its own; the
  // rewrite variable writes the picture first.
  // A picture shared with the off-screen run is written by that run alone.
  void ExpectShot(const std::string& out, const char* name, const std::string& picture,
                  const std::vector<std::string>& controls) {
    Frame frame;
    ASSERT_TRUE(VunksTest::ReadPng(m_Shots.File(std::string(name) + ".png"), frame)) << out;
    if (picture == name)
      VunksTest::ExpectWindowPicture(kPictures, frame, name, std::string("Window") + name, std::string("the window's ") + name);
    else
      ExpectWindow(frame, picture, std::string("the window's ") + name);
    ExpectControls(frame, picture.c_str(), PrintedBoxes(out), controls, &VunksTest::NearLevel);
  }
  static void ExpectWindow(const Frame& frame, const std::string& picture, const std::string& what) {
    if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
      ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
    }
    VunksTest::ExpectWindowPicture(kPictures, frame, picture.c_str(), picture, what);
  }

  VunksTest::LoopbackWebService m_Service{"vunks-online-road-pictures"};
  ShellTest::XvfbServer m_X;
  VunksTest::TempFolder m_Shots{"vunks-online-road-shots"};
  std::string m_Config;
};

TEST_F(WindowRoads, TheMatchSettingsScreenPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-settings", true, {{"opponentGuid", kBobGuid}});
  ASSERT_NE(out.find("road settings styles "), std::string::npos) << out;
  EXPECT_NE(out.find(" chosen FEText.Normal cards 0 go 1\n"), std::string::npos) << out;
  // The selected style's look in a window stands apart from the off-screen one's, beyond the
  // tolerance: the window has a picture of its own.
  ExpectShot(out, "MatchSettings", "WindowMatchSettings", kSettingsControls);
}

TEST_F(WindowRoads, TheInvitePanelPlayedByTheRoadsClientInAWindow) {
  Client("befriend", false, {{"friendGuid", kBobGuid}});
  const std::string out = Client("picture-invite", true);
  ExpectShot(out, "InvitePanel", "InvitePanel", kInviteControls);
}

TEST_F(WindowRoads, TheForgotPasswordCodeStepPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-forgot-code", true);
  ExpectShot(out, "ForgotCode", "WindowForgotPasswordCode", kForgotCodeControls);
}

TEST_F(WindowRoads, TheForgotPasswordConnectingPanelPlayedByTheRoadsClientInAWindow) {
  // The service keeps its answer to the address back: the panel stays up for the shot.
  httplib::Client control("127.0.0.1", m_Service.ControlPort());
  const auto queued = control.Post("/fault?endpoint=initUser.php&kind=withhold&count=1", "", "text/plain");
  ASSERT_TRUE(queued && queued->status == 200);
  const std::string out = Client("picture-forgot-connecting", true);
  ExpectShot(out, "ForgotConnecting", "WindowForgotPasswordConnecting", kForgotConnectingControls);
}

// The program itself: signed in through /ONLINE with bob as her friend, /SCREEN shows the contact
// cell screen, /INPUT presses the cell and /SHOT saves the frame with the panel open.
TEST_F(WindowRoads, TheProgramShowsTheInvitePanelOverTheContactCellScreenInAWindow) {
  Client("befriend", false, {{"friendGuid", kBobGuid}});
  const VunksTest::TempFolder folder("vunks-online-road-program");
  // The online steps keep the run going while the input plays and the shot is taken.
  const std::string online = folder.Path() + "/signin.online";
  std::ofstream(online) << "login " << kAliceEmail << " " << kAlicePassword
                        << " expect result=1 code=0\nfriends-refresh expect result=1\nwait 2000\n";
  // A click in the display's middle, where the cell lies, once the steps have signed in and the
  // cell shows bob.
  const std::string input = folder.Path() + "/press.input";
  std::ofstream(input) << "300 move 240 160\n301 button down left\n302 button up left\n306 move 240 160\n";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/ONLINECONFIG:" + m_Config, "/ONLINE:" + online, "/SCREEN:ContactCellScreen", "/INPUT:" + input}, 400, kWidth,
      kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen ContactCellScreen"), std::string::npos) << shot.output;
  EXPECT_EQ(shot.output.find(kAlicePassword), std::string::npos);
  ExpectWindow(shot.frame, "ProgramInvitePanel", "the program's invite panel");
  // The panel's controls on their own, where the off-screen run placed them. The program keeps
  // the front end's backdrop behind the panel, which shows through its buttons, so its frame is
  // compared with a picture of its own rather than with InvitePanel.png's black.
  ASSERT_EQ(Shoot().error, "");
  ExpectControls(shot.frame, "ProgramInvitePanel", Shoot().invite.boxes, kInviteControls, &VunksTest::NearLevel);
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
