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
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_BOARDS_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/BoardsPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_BOARDS_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Screens/Online/Pictures/ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/ScriptedGamesList.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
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

// The leaderboard's reply: twelve players, the signed-in one fifth, two of them level.
std::string BoardPayload() {
  const char* names[] = {"Marrow", "Quince", "Tallow", "Bramble", "alice", "Juniper",
                         "Sorrel", "Wicket", "Fennel", "Nettle", "Tansy", "Yarrow"};
  std::string text = "0|12";
  for (int i = 0; i < 12; ++i) {
    const int score = i == 3 ? 8800 - 300 * 2 : 8800 - 300 * i;
    text += "|" + std::to_string(i == 3 ? 2 : i) + "," + names[i];
    text.push_back('\0');
    text += std::to_string(score);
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

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
