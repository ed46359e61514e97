// The account screens in pictures, at 480 x 320: the sign-in screen waiting for the player with
// an e-mail typed (SignIn.png), the same with the password typed and "SignIn" pressed, the
// connecting panel up while the service has not answered (SignInConnecting.png), the account
// help page (AccountHelp.png), the new-account screen with its drawn avatar and a confirmation
// that differs from the password in its mismatch colours (NewAccount.png), and the user-name
// screen after a first social sign-in (AccountUserName.png); the sign-in gate with the e-mail
// typed and the password empty (Gate.png), the sign-up's credentials page with a confirmation
// that differs in its mismatch colours (SignUpCredentials.png) and its profile page with the
// drawn avatar (SignUpProfile.png), and the cloud-save mode panel with its introduction on a
// test screen (CloudSaveMode.png, off-screen only: no screen of the program creates it); and the
// account-details screen as the program's /SCREEN shows it in a window (AccountMaintenance.png).
//
// Off-screen, in this process: the game drawn on llvmpipe through SDL's off-screen driver, the
// web service scripted on the connection (every request withheld: nobody signs in), each screen
// shown by its entry as the roads' client shows it, alone over black; the entries typed as the
// player types them (an edit begun, the text, the edit ended); each frame against the picture
// beside this file (ExpectScreenPicture). The user-name screen is reached only after a social
// sign-in, which this platform's social network never completes: the online service manager's
// record is given an external account here, as that sign-in leaves it, and the screen pushed.
// In a window on an X server of the test's own, against the loopback web service: the online
// roads' client plays the scenarios whose "shot" steps save the window's frame (the sign-in
// screen with the service's answer to the sign-in withheld through its control listener), each
// against its Window picture (ExpectWindowPicture).
// Every shot also compares the logo's, the entries' and the buttons' own rectangles on their
// own, since half a percent of a frame can hide a small control, and each masked entry shows
// only its mask characters.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_ACCOUNT_PICTURES_REWRITE=1 build/tests/Main/Screens/Account/Pictures/AccountPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ACCOUNT_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Main/Screens/Online/Pictures/ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/OutputLines.h"
#include "Support/ProgramRun.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "WindowShot.h"
#include "XvfbServer.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::Box;
using VunksTest::Frame;
using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ACCOUNT_PICTURES_REWRITE",
                                      "VUNKS_ACCOUNT_PICTURES_DUMP"};

constexpr const char* kRequestKey = "3c4d5e6f708192a33c4d5e6f708192a33c4d5e6f708192a33c4d5e6f708192a3";
constexpr const char* kEmail = "alice@example.test";
constexpr const char* kPassword = "Typed+Alice&pw=7";
constexpr const char* kOtherPassword = "Typed+Alice&pw=8";
constexpr const char* kUserName = "alice";
// The social network's account the user-name screen opens with.
constexpr const char* kSocialName = "Alice Social";
constexpr const char* kSocialId = "100000000000001";

// The controls each picture compares on their own (a blank written %20, as the roads' client's
// steps write them).
const std::vector<std::string> kSignInControls{"LogoMesh",       "Email%20Entry", "Password%20Entry",
                                               "SignIn",         "New%20User",    "FacebookSignin",
                                               "Help%20Button",  "Close%20Button"};
const std::vector<std::string> kConnectingControls{"Connecting%20Panel", "Email%20Entry", "Password%20Entry"};
const std::vector<std::string> kHelpControls{"LogoMesh", "SearchPanelTitle", "BackButton"};
const std::vector<std::string> kNewAccountControls{"LogoMesh",         "User%20Entry",
                                                   "Email%20Entry",    "Password%20Entry",
                                                   "Confirm%20Password%20Entry", "Profile%20Button",
                                                   "SignIn"};
const std::vector<std::string> kUserNameControls{"LogoMesh", "User%20Entry", "Profile%20Button", "SignIn"};
const std::vector<std::string> kGateControls{"Logo",       "Email%20Entry",  "Password%20Entry", "SignIn",
                                             "New%20User", "FacebookSignin", "Close%20Button",   "Forgot%20password"};
const std::vector<std::string> kCredentialsControls{"Logo",
                                                    "Email%20Entry",
                                                    "Password%20Entry",
                                                    "Confirm%20Password%20Entry",
                                                    "Confirm%20Password%20title",
                                                    "Next%20button",
                                                    "Back%20button"};
const std::vector<std::string> kProfileControls{"Logo", "Profile%20Button", "User%20Entry", "Next%20button",
                                                "Back%20button"};
const std::vector<std::string> kCloudControls{"titleText", "Text1", "CloudSaveMode", "closeButton"};

// A window's name as a step writes it: %XX the byte of those two hexadecimal digits.
std::string WindowName(const std::string& word) {
  std::string name;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 2 < word.size()) {
      name += static_cast<char>(std::stoi(word.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      name += word[i];
    }
  }
  return name;
}

// The current screen's window of that name, under its root or its panels.
BaseWindow* FindWindow(const std::string& name) {
  const FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen) return nullptr;
  for (BaseWindow* root : {screen->GetRootWindow(), screen->GetPanelParentWindow()})
    if (root) {
      if (root->GetName() == name.c_str()) return root;
      if (BaseWindow* found = root->FindChild(name.c_str())) return found;
    }
  return nullptr;
}

// The named controls' rectangles, keyed as the steps write the names.
std::map<std::string, Box> Boxes(const std::vector<std::string>& controls) {
  std::map<std::string, Box> boxes;
  for (const std::string& c : controls) boxes[c] = VunksTest::WindowBox(WindowName(c), kWidth, kHeight);
  return boxes;
}

// Whether the masked entry of that name shows exactly one mask character for each character.
bool ShowsOnlyMask(const char* name) {
  Q7_TextEntry* entry = Q7_TextEntry::Cast(FindWindow(name));
  if (!entry || !entry->IsMasked() || !entry->GetStaticText()) return false;
  size_t characters = 0;
  for (const char c : std::string(entry->GetText().c_str()))
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
  return characters > 0 && std::string(entry->GetStaticText()->GetText().c_str()) == std::string(characters, '*');
}

// The frame against the picture over each named control's own rectangle.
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
  Shot signIn, connecting, help, newAccount, userName, gate, credentials, profile, cloud;
  bool passwordMasked = false, confirmationMasked = false;
};

// The screen shown on a stack of its own, alone over black as the roads' client shows it.
void Show(const std::function<void()>& push) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  ZelLocalRandSeed(kScreenSeed);
  push();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    if (!server) return "no online services";
    ScriptedOnline::World online{false};
    online.connector.SetDefault(ScriptedReply::Withheld());

    // Typed as the player types it: the edit begun, the text, the edit ended; the screen's move
    // for the keyboard there and back.
    const auto type = [app](const char* name, const char* text) {
      Q7_TextEntry* entry = Q7_TextEntry::Cast(FindWindow(name));
      if (!entry) return false;
      entry->BeginEditing();
      VunksTest::TickGame(app, 16);
      entry->SetText(text);
      VunksTest::TickGame(app, 2);
      entry->EndEditing();
      VunksTest::TickGame(app, 16);
      return std::string(entry->GetText().c_str()) == text;
    };

    // The sign-in screen waiting for the player, an e-mail typed.
    Show([] { Q7_AccountLoginScreen2::ScreenStackPush(); });
    VunksTest::TickGame(app, 20);
    if (!type("Email Entry", kEmail)) return "no e-mail typed on the sign-in screen";
    VunksTest::TickGame(app, kShotUpdate);
    shots.signIn.boxes = Boxes(kSignInControls);
    if (!VunksTest::TakeScreenShot(app, shots.signIn.shot)) return "no shot of the sign-in screen";

    // The password typed and "SignIn" pressed: the service does not answer yet.
    if (!type("Password Entry", kPassword)) return "no password typed on the sign-in screen";
    BaseWindow* signIn = FindWindow("SignIn");
    if (!signIn || signIn->HasFlag(BaseWindow::kFlagDisabled, true)) return "no sign-in button to press";
    signIn->Activate();
    VunksTest::TickGame(app, kShotUpdate);
    BaseWindow* panel = FindWindow("Connecting Panel");
    if (!panel || !panel->IsVisible()) return "no connecting panel";
    shots.passwordMasked = ShowsOnlyMask("Password Entry");
    shots.connecting.boxes = Boxes(kConnectingControls);
    if (!VunksTest::TakeScreenShot(app, shots.connecting.shot)) return "no shot of the connecting panel";
    server->AbandonSignIn();
    server->SetLoginState(0);

    // The help page.
    Show([] { Q7_AccountHelpScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, kShotUpdate);
    shots.help.boxes = Boxes(kHelpControls);
    if (!VunksTest::TakeScreenShot(app, shots.help.shot)) return "no shot of the help page";

    // The new-account screen, its form filled in with a confirmation that differs.
    Show([] { Q7_AccountEmailScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, 20);
    if (!type("User Entry", kUserName) || !type("Email Entry", kEmail) || !type("Password Entry", kPassword) ||
        !type("Confirm Password Entry", kOtherPassword))
      return "the new-account form could not be typed";
    VunksTest::TickGame(app, kShotUpdate);
    shots.confirmationMasked = ShowsOnlyMask("Password Entry") && ShowsOnlyMask("Confirm Password Entry");
    shots.newAccount.boxes = Boxes(kNewAccountControls);
    if (!VunksTest::TakeScreenShot(app, shots.newAccount.shot)) return "no shot of the new-account screen";

    // The user-name screen, as a first social sign-in leaves the service when it pushes it: the
    // social network's account (its id, type, e-mail and name) in the record, no account of the
    // service yet, the request sent.
    ServerMan::AccountRecord record{};
    std::snprintf(record.UserName, sizeof record.UserName, "%s", kSocialName);
    std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", kSocialId);
    record.ExternalType = 1;
    std::snprintf(record.Email, sizeof record.Email, "%s", kEmail);
    server->SetAccountRecord(record);
    server->SetLoginState(ServerMan::kLoginStateRequestSent);
    Show([] { Q7_AccountUsernameScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, kShotUpdate);
    shots.userName.boxes = Boxes(kUserNameControls);
    if (!VunksTest::TakeScreenShot(app, shots.userName.shot)) return "no shot of the user-name screen";

    server->SignOut();
    server->SetLoginState(0);

    // The sign-in gate in front of the help page, the e-mail typed, the password still empty.
    Show([] { Q7_AccountLoginScreen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>(Q7_AccountHelpScreen::kName); });
    VunksTest::TickGame(app, 20);
    if (!type("Email Entry", kEmail)) return "no e-mail typed on the gate";
    VunksTest::TickGame(app, kShotUpdate);
    shots.gate.boxes = Boxes(kGateControls);
    if (!VunksTest::TakeScreenShot(app, shots.gate.shot)) return "no shot of the gate";

    // The sign-up's credentials page with a confirmation that differs, then its profile page.
    Show([] { Q7_AccountSignupScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, 20);
    if (!type("Email Entry", kEmail) || !type("Password Entry", kPassword) ||
        !type("Confirm Password Entry", kOtherPassword))
      return "the sign-up's credentials could not be typed";
    VunksTest::TickGame(app, kShotUpdate);
    shots.credentials.boxes = Boxes(kCredentialsControls);
    if (!VunksTest::TakeScreenShot(app, shots.credentials.shot)) return "no shot of the credentials page";
    if (!type("Confirm Password Entry", kPassword)) return "the confirmation could not be typed again";
    BaseWindow* next = FindWindow("Next button");
    if (!next || next->HasFlag(BaseWindow::kFlagDisabled, true)) return "no Next to press";
    next->Activate();
    VunksTest::TickGame(app, 20);
    if (!type("User Entry", kUserName)) return "no user name typed";
    VunksTest::TickGame(app, kShotUpdate);
    shots.profile.boxes = Boxes(kProfileControls);
    if (!VunksTest::TakeScreenShot(app, shots.profile.shot)) return "no shot of the profile page";

    // The cloud-save mode panel with its introduction, on the empty screen base.
    Show([] { VunksTest::ShowScreenByName("BaseScreen", kScreenSeed); });
    VunksTest::TickGame(app, 4);
    {
      BaseScreen* host = FrontendMan::GetInstance() ? FrontendMan::GetInstance()->GetCurrentScreen() : nullptr;
      if (!host) return "no screen to host the cloud-save panel";
      static constexpr AccountLayout::EdgeRow kCloudEdges[] = {
          {"PictureCloud_Top", "TOP", "TOP", "BOTTOM", -0.1f, kEdgeAxis_Vertical},
          {"PictureCloud_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.15f, kEdgeAxis_Vertical},
          {"PictureCloud_Left", "LEFT", "LEFT", "RIGHT", 0.15f, kEdgeAxis_Horizontal},
          {"PictureCloud_Right", "RIGHT", "LEFT", "RIGHT", -0.15f, kEdgeAxis_Horizontal},
      };
      std::vector<EdgeId> edges;
      AccountLayout::MakeEdges(kCloudEdges, edges);
      PanelStruct_CloudSaveMode record;
      record.name = "CloudSaveModePanel";
      record.SetSides("PictureCloud_Top", "PictureCloud_Bottom", "PictureCloud_Left", "PictureCloud_Right",
                      "PictureCloud_Top");
      record.boxStyle = 1;
      record.intro = true;
      const int32_t index = host->AddPanelToScreen<Q7_CloudSaveModePanel>(record);
      if (index == kScreenIndex_None) return "no cloud-save panel";
      host->ShowPanel(index);
      VunksTest::TickGame(app, kShotUpdate);
      shots.cloud.boxes = Boxes(kCloudControls);
      if (!VunksTest::TakeScreenShot(app, shots.cloud.shot)) return "no shot of the cloud-save panel";
    }

    Show([] { VunksTest::ShowScreenByName("StartScreen", kScreenSeed); });
    VunksTest::TickGame(app, 2);
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

struct OffScreen {
  const char* name;
  const char* screen;
  const Shot& (*shot)();
  const std::vector<std::string>* controls;
};
const OffScreen kOffScreen[] = {
    {"SignIn", "Q7_AccountLoginScreen2", [] () -> const Shot& { return Shoot().signIn; }, &kSignInControls},
    {"SignInConnecting", "Q7_AccountLoginScreen2", [] () -> const Shot& { return Shoot().connecting; },
     &kConnectingControls},
    {"AccountHelp", "Q7_AccountHelpScreen", [] () -> const Shot& { return Shoot().help; }, &kHelpControls},
    {"NewAccount", "Q7_AccountEmailScreen", [] () -> const Shot& { return Shoot().newAccount; }, &kNewAccountControls},
    {"AccountUserName", "Q7_AccountUsernameScreen", [] () -> const Shot& { return Shoot().userName; },
     &kUserNameControls},
    {"Gate", "Q7_AccountLoginScreen", [] () -> const Shot& { return Shoot().gate; }, &kGateControls},
    {"SignUpCredentials", "Q7_AccountSignupScreen", [] () -> const Shot& { return Shoot().credentials; },
     &kCredentialsControls},
    {"SignUpProfile", "Q7_AccountSignupScreen", [] () -> const Shot& { return Shoot().profile; }, &kProfileControls},
    {"CloudSaveMode", "BaseScreen", [] () -> const Shot& { return Shoot().cloud; }, &kCloudControls},
};

TEST(AccountPictureTest, OffScreenEachAccountScreenAndItsControls) {
  for (const OffScreen& o : kOffScreen) {
    SCOPED_TRACE(o.name);
    const Shot& shot = o.shot();
    VunksTest::ExpectScreenPicture(kPictures, Shoot().error, shot.shot, o.screen, o.name,
                                   std::string("OffScreen") + o.name);
    if (!Shoot().error.empty()) return;
    ExpectControls(shot.shot.frame, o.name, shot.boxes, *o.controls, &VunksTest::NearPixel);
  }
}

TEST(AccountPictureTest, OffScreenThePasswordEntriesShowOnlyTheirMask) {
  ASSERT_EQ(Shoot().error, "");
  EXPECT_TRUE(Shoot().passwordMasked) << "the sign-in screen's password entry";
  EXPECT_TRUE(Shoot().confirmationMasked) << "the new-account screen's password entries";
}

// ---- In a window, against the loopback web service -------------------------------------------------

// The loopback web service with nobody in it, and an X server of the pictures' size.
class WindowAccount : public ::testing::Test {
 protected:
  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.control = true;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
    ASSERT_TRUE(m_X.Start(kWidth, kHeight)) << m_X.GetError();
  }

  // The roads' client playing the scenario in a window, a home of its own; its output, the exit
  // code checked and no password in it.
  std::string Client(const std::string& scenario) {
    const std::string home = m_Service.Folder().File(scenario);
    std::map<std::string, std::string> env = VunksTest::WindowEnvironment(m_X.GetDisplay(), home + "/share");
    env["HOME"] = home;
    env["XDG_STATE_HOME"] = home + "/state";
    const std::map<std::string, std::string> values{{"config", m_Config},     {"email", kEmail},
                                                    {"password", kPassword}, {"wrong", kOtherPassword},
                                                    {"name", kUserName},     {"window", "1"},
                                                    {"shots", m_Shots.Path()}};
    std::vector<std::string> args{scenario};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
    ShellTest::ProgramRun run(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    EXPECT_EQ(run.FinishWithin(150000), 0) << scenario << ":\n" << run.GetOutput();
    EXPECT_EQ(run.GetOutput().find(kPassword), std::string::npos) << "a password shown";
    EXPECT_EQ(run.GetOutput().find(kOtherPassword), std::string::npos) << "a password shown";
    return run.GetOutput();
  }

  // The boxes a shot step printed (names as the steps write them).
  static std::map<std::string, Box> PrintedBoxes(const std::string& out) {
    std::map<std::string, Box> boxes;
    const std::regex line("road box ([A-Za-z0-9_%]+) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)\n");
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m)
      boxes[(*m)[1]] = Box{std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4]), std::stoi((*m)[5])};
    return boxes;
  }

  // The client's shot of that name against its Window picture: the whole window, then each
  // control on its own where the output given printed it; the rewrite variable
  // writes the picture first.
  void ExpectShot(const std::string& out, const char* name, const std::vector<std::string>& controls) {
    Frame frame;
    ASSERT_TRUE(VunksTest::ReadPng(m_Shots.File(std::string(name) + ".png"), frame)) << out;
    const std::string picture = std::string("Window") + name;
    if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
      ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
    }
    VunksTest::ExpectWindowPicture(kPictures, frame, picture.c_str(), picture, std::string("the window's ") + name);
    ExpectControls(frame, picture.c_str(), PrintedBoxes(out), controls, &VunksTest::NearLevel, true);
  }

  VunksTest::LoopbackWebService m_Service{"vunks-account-pictures"};
  ShellTest::XvfbServer m_X;
  VunksTest::TempFolder m_Shots{"vunks-account-shots"};
  std::string m_Config;
};

TEST_F(WindowAccount, TheSignInScreenAndItsConnectingPanelPlayedByTheRoadsClientInAWindow) {
  // The service keeps its answer to the sign-in back: the panel stays up for the shot.
  httplib::Client control("127.0.0.1", m_Service.ControlPort());
  const auto queued = control.Post("/fault?endpoint=initUser.php&kind=withhold&count=1", "", "text/plain");
  ASSERT_TRUE(queued && queued->status == 200);
  const std::string out = Client("picture-sign-in");
  EXPECT_EQ(VunksTest::Lines(out, "road masked Password%20Entry [0-9]+\n").size(), 2u) << out;
  // Each shot's boxes come before its step's line: the first shot's line divides the two.
  const size_t first = out.find(" shot SignIn ");
  ASSERT_NE(first, std::string::npos) << out;
  const size_t divide = out.find('\n', first);
  ExpectShot(out.substr(0, divide), "SignIn", kSignInControls);
  ExpectShot(out.substr(divide), "SignInConnecting", kConnectingControls);
}

TEST_F(WindowAccount, TheHelpPagePlayedByTheRoadsClientInAWindow) {
  ExpectShot(Client("picture-account-help"), "AccountHelp", kHelpControls);
}

TEST_F(WindowAccount, TheNewAccountScreenPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-new-account");
  EXPECT_NE(out.find("road masked Confirm%20Password%20Entry "), std::string::npos) << out;
  ExpectShot(out, "NewAccount", kNewAccountControls);
}

// The account-details screen as the program's /SCREEN shows it in a window: it draws nothing
// that moves with the clock but the backdrop, which the program draws from its fixed start.
TEST(AccountPictureTest, TheAccountDetailsScreenShownByTheProgramInAWindow) {
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:Q7_AccountMaintenanceScreen"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_AccountMaintenanceScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "AccountMaintenance", "WindowAccountMaintenance",
                                 "the account-details screen");
}

TEST_F(WindowAccount, TheSignInGatePlayedByTheRoadsClientInAWindow) {
  ExpectShot(Client("picture-gate"), "Gate", kGateControls);
}

TEST_F(WindowAccount, TheSignUpsTwoPagesPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-sign-up");
  EXPECT_EQ(VunksTest::Lines(out, "road masked [A-Za-z0-9%]+ [0-9]+\n").size(), 2u) << out;
  const size_t first = out.find(" shot SignUpCredentials ");
  ASSERT_NE(first, std::string::npos) << out;
  const size_t divide = out.find('\n', first);
  ExpectShot(out.substr(0, divide), "SignUpCredentials", kCredentialsControls);
  ExpectShot(out.substr(divide), "SignUpProfile", kProfileControls);
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
