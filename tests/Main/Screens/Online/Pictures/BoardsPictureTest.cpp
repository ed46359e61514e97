// The leaderboards, achievements, conquest-board and game-history screens in pictures, each shown
// over the front end as the program's /SCREEN switch shows it, kShotUpdate logic updates later,
// on llvmpipe through SDL's off-screen driver (EGL), drawn as the program draws: the
// leaderboards screen with a first page the web service answers on the scripted connection,
// the same with its board panel slid in, the achievements list with a flags reply, the Global
// Conquest board and the game history with three finished games. Each frame is compared with
// the picture of its name beside this file, within the renderer's picture tolerance.
// The conquest board's Vunk preview idles (its pose moves with the clock): its rectangle is
// painted black in the frame before the comparison.
//
// In a window on an X server of the test's own, against the loopback web service seeded with
// the same board (twelve players' scores on board 0, alice fifth) and three games alice won
// (bob retires from them first): the online roads' client signs alice in, reports her earned
// achievements, opens each screen in a 480 x 320 window and saves its frame, against the
// Window*.png pictures of the same names; the named controls' rectangles are compared on their
// own too.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_BOARDS_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/BoardsPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_BOARDS_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Main/Screens/Online/Pictures/ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"
#include "Support/ScriptedGamesList.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_BOARDS_PICTURES_REWRITE", "VUNKS_BOARDS_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot board, panel, achievements, conquest, history;
};

void Show(const char* screen) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  VunksTest::ShowScreenByName(screen, kScreenSeed);
}

BaseScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? man->GetCurrentScreen() : nullptr;
}

// The board's twelve players, the signed-in one fifth; the fourth level with the third.
const char* const kBoardNames[] = {"Marrow", "Quince", "Tallow", "Bramble", "alice", "Juniper",
                                   "Sorrel", "Wicket", "Fennel", "Nettle", "Tansy", "Yarrow"};
int BoardScore(int i) { return i == 3 ? 8800 - 300 * 2 : 8800 - 300 * i; }

// The leaderboard's reply: the twelve players in their places.
std::string BoardPayload() {
  std::string text = "0|12";
  for (int i = 0; i < 12; ++i) {
    text += "|" + std::to_string(i == 3 ? 2 : i) + "," + kBoardNames[i];
    text.push_back('\0');
    text += std::to_string(BoardScore(i));
  }
  return text + "^";
}

// A frame with the window's rectangle painted black.
void Blank(ScreenShot& shot, const char* window) {
  const VunksTest::Box b = VunksTest::WindowBox(window, kWidth, kHeight);
  VunksTest::Frame& f = shot.frame;
  for (int y = b.y0; y < b.y1 && y < f.height; ++y)
    for (int x = b.x0; x < b.x1 && x < f.width; ++x)
      for (int c = 0; c < 3; ++c) f.rgb[(static_cast<size_t>(y) * f.width + x) * 3 + c] = 0;
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    if (!server) return "no web service manager";
    ScriptedOnline::World online{true};
    ServerAccountRecord account{};
    std::snprintf(account.UserName, sizeof account.UserName, "%s", "alice");
    ScriptedOnline::SignIn(*server, account);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0|0|^")));
    std::string error;
    const auto shoot = [&](ScreenShot& shot, const char* what) {
      if (!VunksTest::TakeScreenShot(app, shot)) error = std::string("no shot of ") + what;
    };

    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(BoardPayload())));
    Show("Q7_LeaderboardsScreen");
    VunksTest::TickGame(app, kShotUpdate);
    auto* board = dynamic_cast<Q7_LeaderboardsScreen*>(Current());
    if (!board || board->GetEntries().size() != 12) return "the first page did not come";
    shoot(shots.board, "the leaderboards");
    board->OnToggleLeaderboard();
    VunksTest::TickGame(app, kShotUpdate);
    shoot(shots.panel, "the board panel");

    std::string flags;
    for (int i = 0; i < 23; ++i) flags += (i == 0 || i == 3 || i == 17) ? "1|" : "0|";
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(flags)));
    Show("Q7_AchievementScreen");
    VunksTest::TickGame(app, kShotUpdate);
    auto* achievements = dynamic_cast<Q7_AchievementScreen*>(Current());
    if (!achievements || !achievements->GetList() || achievements->GetList()->GetItemCount() != 22)
      return "the achievements did not come";
    shoot(shots.achievements, "the achievements");

    Show("Q7_GCleaderboardScreen");
    VunksTest::TickGame(app, kShotUpdate);
    shoot(shots.conquest, "the conquest board");
    Blank(shots.conquest, "VunkControl");

    // The previous games, fetched as the asynchronous hub fetches them, then the history.
    std::vector<VunksTest::FinishedGame> games(3);
    for (int i = 0; i < 3; ++i) {
      games[i].id = 40 + i;
      games[i].turns = 7 + 5 * i;
      games[i].endTime = 1735689600 + 3600 * i;
    }
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(VunksTest::PreviousGamesPayload(games))));
    server->RequestPreviousGames(nullptr);
    VunksTest::TickGame(app, 10);
    Show("LeaderboardsScreen");
    VunksTest::TickGame(app, kShotUpdate);
    shoot(shots.history, "the game history");
    Show("StartScreen");
    VunksTest::TickGame(app, 2);
    server->SignOut();
    return error;
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(BoardsPictureTest, OffScreenTheLeaderboardsWithAFirstPageAndWithTheBoardPanel) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().board, "Q7_LeaderboardsScreen", "Leaderboards",
                                 "OffScreenLeaderboards");
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().panel, "Q7_LeaderboardsScreen", "LeaderboardsPanel",
                                 "OffScreenLeaderboardsPanel");
}

TEST(BoardsPictureTest, OffScreenTheAchievementsWithAReply) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().achievements, "Q7_AchievementScreen", "Achievements",
                                 "OffScreenAchievements");
}

TEST(BoardsPictureTest, OffScreenTheConquestBoardItsIdlingPreviewLeftOut) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().conquest, "Q7_GCleaderboardScreen", "ConquestBoard",
                                 "OffScreenConquestBoard");
}

TEST(BoardsPictureTest, OffScreenTheGameHistoryWithThreeGames) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().history, "LeaderboardsScreen", "GameHistory",
                                 "OffScreenGameHistory");
}

// ---- In a window, against the loopback web service -------------------------------------------------

constexpr const char* kRequestKey = "3c4d5e6f708192a33c4d5e6f708192a33c4d5e6f708192a33c4d5e6f708192a3";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";
constexpr const char* kBobEmail = "bob@example.invalid";
constexpr const char* kBobPassword = "bob-pass-88";
// alice's three games against bob, which he retires from.
constexpr int kHistoryGames[] = {41, 42, 43};

// The loopback web service with the board's players (alice 1, bob 2, the others from 3 on; alice
// and bob can sign in), their scores on board 0 and the three games, and an X server of the
// pictures' size.
class WindowBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string accounts = std::string("{\"guid\": 2, \"name\": \"bob\", \"email\": \"") + kBobEmail +
                           "\", \"password\": \"" + kBobPassword + "\"}";
    std::string scores;
    for (int i = 0, next = 3; i < 12; ++i) {
      const bool alice = std::string(kBoardNames[i]) == "alice";
      const int guid = alice ? 1 : next++;
      accounts += ", {\"guid\": " + std::to_string(guid) + ", \"name\": \"" + kBoardNames[i] + "\"" +
                  (alice ? std::string(", \"email\": \"") + kAliceEmail + "\", \"password\": \"" + kAlicePassword + "\""
                         : std::string()) +
                  "}";
      scores += std::string(scores.empty() ? "" : ", ") + "{\"guid\": " + std::to_string(guid) +
                ", \"board\": 0, \"score\": " + std::to_string(BoardScore(i)) + "}";
    }
    std::string games;
    for (size_t i = 0; i < std::size(kHistoryGames); ++i)
      games += std::string(games.empty() ? "" : ", ") + "{\"id\": " + std::to_string(kHistoryGames[i]) +
               ", \"players\": [1, 2], \"turns\": " + std::to_string(7 + 5 * i) + "}";
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = "{\"accounts\": [" + accounts + "], \"games\": [" + games + "], \"scores\": [" + scores + "]}";
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
    ASSERT_TRUE(m_X.Start(VunksTest::kWidth, VunksTest::kHeight)) << m_X.GetError();
  }

  // An instance of the roads' client playing the scenario (in a window with window, signed in as
  // bob with bob); its output, the exit code checked.
  std::string Client(const std::string& scenario, bool window, std::map<std::string, std::string> values = {},
                     bool bob = false) {
    values["config"] = m_Config;
    values["email"] = bob ? kBobEmail : kAliceEmail;
    values["password"] = bob ? kBobPassword : kAlicePassword;
    return VunksTest::RunRoadClient(VUNKS_ONLINE_ROAD_CLIENT, m_X.GetDisplay(), m_Service.Folder().File(bob ? "bob" : "alice"),
                                    scenario, window ? m_Shots.Path() : std::string(), values);
  }

  // The part of the client's output about one shot: its controls' rectangles, printed after the
  // shot before it and before its own step's line.
  static std::string ShotPart(const std::string& out, const std::string& name) {
    const size_t end = out.find(" shot " + name + " ");
    if (end == std::string::npos || end == 0) return "";
    const size_t from = out.rfind(" shot ", end - 1);
    return out.substr(from == std::string::npos ? 0 : from, end - (from == std::string::npos ? 0 : from));
  }

  VunksTest::LoopbackWebService m_Service{"vunks-boards-pictures"};
  ShellTest::XvfbServer m_X;
  VunksTest::TempFolder m_Shots{"vunks-boards-shots"};
  std::string m_Config;
};

TEST_F(WindowBoards, TheFiveBoardScreensPlayedByTheRoadsClientInAWindow) {
  std::map<std::string, std::string> games;
  for (size_t i = 0; i < std::size(kHistoryGames); ++i)
    games["game" + std::to_string(i + 1)] = std::to_string(kHistoryGames[i]);
  Client("retire-three", false, games, true);
  const std::string out = Client("picture-boards", true);
  ASSERT_NE(out.find("road done:"), std::string::npos) << out;
  // The rows stand still (no tilt) and the board asks nothing after its first page: the whole
  // window is compared, and the toggles, the head row and the rows on their own.
  VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), ShotPart(out, "Leaderboards"), "Leaderboards",
                              {"@FEText.Leaderboard0", "@FEText.Global", "@FEText.AllTime", "@FEText.Showtop",
                               "HeadBox", "GridBox"},
                              {});
  VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), ShotPart(out, "LeaderboardsPanel"), "LeaderboardsPanel",
                              {"LeaderboardPanel"}, {});
  VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), ShotPart(out, "Achievements"), "Achievements", {"GridBox"},
                              {});
  // The conquest board's Vunk preview idles, its pose moving with the clock, which a run over the
  // network does not keep in step from one run to the next: left out (the off-screen picture
  // leaves it out too); the flag and the rows compared on their own.
  VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), ShotPart(out, "ConquestBoard"), "ConquestBoard",
                              {"Flag", "GridBox"}, {"VunkControl"});
  // Each game's line ends in the time the service's own clock gave its end, and a centred line
  // moves with the width of its digits: the three lines are left out (the off-screen picture
  // holds them), the title and the rest of the screen compared as a whole.
  // The band: the three lines' heights about their places (the display's units are its pixels
  // here), with a margin, rows counted from the bottom.
  using History = LeaderboardsScreen;
  const int middle = VunksTest::kHeight / 2, margin = 10;
  const int top = middle + static_cast<int>(History::kFirstGameY + History::kTextSize / 2) + margin;
  const int bottom = middle + static_cast<int>(History::kFirstGameY - 2 * History::kLineStep - History::kTextSize / 2) - margin;
  VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), ShotPart(out, "GameHistory"), "GameHistory", {}, {},
                              {VunksTest::Box{0, bottom, VunksTest::kWidth, top}});
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
