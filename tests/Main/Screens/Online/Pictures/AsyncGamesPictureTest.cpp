// The asynchronous games screen in pictures, on a 640 x 480 display: five games of alice's, one of
// them (against bob, his move) selected with its details, its avatar, its cross, its nudge
// graphic and alice's team on the team button, Go and refresh; the grid with the New game cell
// and the five game cells, each with its creature's preview and two lines. And the summary
// panel of a finished game over the screen, and the friends list panel over it with alice's five
// friends (three cells in view, the slider beside them).
//
// Off-screen, in this process: the game drawn on llvmpipe through SDL's off-screen driver, the
// web service scripted on the connection with the games of kGames (each with its match summary:
// both teams' looks), the screen shown as the program's /SCREEN shows it; the frames against
// AsyncGames.png, AsyncGamesSummary.png and AsyncFriendList.png beside this file (ExpectScreenPicture).
// In a window on an X server of the test's own, against the loopback web service seeded with the
// same games (its fixtures, then each game's summary sent by alice): the online roads' client
// opens the screen in a window of the same size and saves its frame (ExpectWindowPicture), against
// WindowAsyncGames.png, WindowAsyncGamesSummary.png and WindowAsyncFriendList.png; the friends
// list's window has alice's five friends in the service's list (bob is none of them).
// Every shot also compares the named controls' own rectangles on their own, since half a percent
// of a frame can hide a small control.
//
// Regenerating the pictures (after a change that moves what this screen draws, on purpose):
// VUNKS_ASYNC_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/AsyncGamesPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ASYNC_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ControlBoxes.h"
#include "Support/FriendListPanelKit.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/ScriptedGamesList.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/MatchFolders.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/ClashvalesHistoryScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "XvfbServer.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::Frame;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::ScreenShot;

constexpr int kWidth = 640, kHeight = 480;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ASYNC_PICTURES_REWRITE", "VUNKS_ASYNC_PICTURES_DUMP"};

constexpr const char* kRequestKey = "2b3c4d5e6f7081922b3c4d5e6f7081922b3c4d5e6f7081922b3c4d5e6f708192";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";

// The players: alice (the user) and her four opponents, by their fixtures number.
struct Player {
  int number;
  const char* name;
};
const Player kPlayers[] = {{1, "alice"}, {2, "bob"}, {3, "carol"}, {4, "dave"}, {5, "erin"}, {6, "Frank"}, {7, "gina"}};
// Alice's friends, in the order she added them (bob is none: the summary panel offers him).
const int kFriends[] = {7, 3, 6, 5, 4};
const char* NameOf(int number) {
  for (const Player& p : kPlayers)
    if (p.number == number) return p.name;
  return "";
}
std::string GuidOf(int number) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", number);
  return text;
}

using VunksTest::SummaryHalf;

// Alice's team in every game.
const SummaryHalf kAliceLook{"Garden Gang", "Hat002", "Glasses011", "", "", "Skin002", "", 1};

// A game as the service keeps it: the two seats, ranked or friendly, the turns sent (the seat to
// move follows from them, player 1 first), the seat ahead (-1 none), the final turn, and the
// opponent's look.
struct Game {
  int id;
  int seats[2];
  int type;
  int turns;
  int leading;
  bool finalTurn;
  SummaryHalf opponent;
};
// The service lists them newest first. The grid shows New game, 24 (alice to move in its final
// turn), 23 and 25 (alice to move), then 22 and 21 (the opponent's move).
const Game kGames[] = {
    {21, {1, 2}, 0, 3, 0, false, {"Bob's Brawlers", "Hat001", "", "Moustache001", "", "Skin003", "", 0}},
    {22, {3, 1}, 1, 2, 0, false, {"Carol's Crew", "Hat005", "Glasses011", "", "", "Skin001", "", 2}},
    {23, {1, 4}, 0, 4, 1, false, {"Dave's Diggers", "", "Glasses011", "Moustache001", "", "Skin004", "", 3}},
    {24, {5, 1}, 1, 5, 1, true, {"Erin's Eagles", "Hat003", "", "", "", "Skin002", "", 1}},
    {25, {1, 2}, 1, 0, -1, false, {"Bob's Brawlers", "Hat001", "", "Moustache001", "", "Skin003", "", 0}},
};
// The game whose details the pictures show: bob's move in it, alice ahead.
constexpr int kSelectedGame = 21;
// The finished game of the summary panel: bob retired from it, so alice won.
constexpr int kFinishedGame = 26;
const Game kFinished{kFinishedGame, {1, 2}, 0, 6, 0, false, {"Bob's Brawlers", "Hat004", "", "", "", "Skin003", "", 2}};

// The game's match summary: each seat's team, alice's own or the opponent's.
std::string Summary(const Game& g) {
  return VunksTest::SummaryBlock(g.seats[0] == 1 ? kAliceLook : g.opponent, g.seats[1] == 1 ? kAliceLook : g.opponent);
}

// The current-games reply as the service writes it for alice (no move made yet, no nudge held
// back, the accounts without avatars).
std::string CurrentGamesReply() {
  std::vector<VunksTest::ListedGame> listed;
  for (int i = static_cast<int>(std::size(kGames)) - 1; i >= 0; --i) {
    const Game& g = kGames[i];
    VunksTest::ListedGame l;
    l.id = g.id;
    l.type = g.type;
    l.finalTurn = g.finalTurn ? 0 : 1;
    l.player1 = GuidOf(g.seats[0]);
    l.player2 = GuidOf(g.seats[1]);
    l.turn = g.turns;
    l.mover = GuidOf(g.seats[g.turns % 2]);
    l.elapsed1 = l.elapsed2 = "0";
    l.leader = g.leading < 0 ? "" : GuidOf(g.seats[g.leading]);
    l.name1 = NameOf(g.seats[0]);
    l.name2 = NameOf(g.seats[1]);
    l.deadline = 259200;
    for (uint8_t& a : l.avatar1) a = 0;
    for (uint8_t& a : l.avatar2) a = 0;
    l.half1 = g.seats[0] == 1 ? kAliceLook : g.opponent;
    l.half2 = g.seats[1] == 1 ? kAliceLook : g.opponent;
    listed.push_back(l);
  }
  return VunksTest::CurrentGamesPayload(listed);
}

// The previous-games reply: the finished game, won by alice, against bob.
std::string PreviousGamesReply() {
  VunksTest::FinishedGame f;
  f.id = kFinished.id;
  f.winner = GuidOf(1);
  f.opponent = GuidOf(2);
  f.name = "bob";
  for (uint8_t& a : f.avatar) a = 0;
  f.half1 = kAliceLook;
  f.half2 = kFinished.opponent;
  return VunksTest::PreviousGamesPayload({f});
}

// The controls each picture compares on their own.
const std::vector<std::string> kScreenControls{"AvartarGraphic", "EndGameButton", "prodGraphic", "TeamButton",
                                               "GoButton", "RefreshButton"};
const std::vector<std::string> kSummaryControls{"GameSummeryPanel"};
const std::vector<std::string> kGamesPanelControls{"Test", "Test Slider", "CloseIcon"};
const std::vector<std::string> kInfoPanelControls{"rankedText", "VsText", "opponentName", "timeRemaining",
                                                  "winningText", "forfitGameButton", "enterGameButton"};
const std::vector<std::string> kFriendListControls{"titleButton", "contactGridBox", "contactsSlider", "CloseButton"};

using VunksTest::Box;

struct Shot {
  ScreenShot shot;
  std::map<std::string, Box> boxes;
};

std::map<std::string, Box> Boxes(const std::vector<std::string>& controls) {
  return VunksTest::Boxes(controls, kWidth, kHeight);
}

// The frame against the picture over each named control's own rectangle.
void ExpectControls(const Frame& frame, const std::string& name, const std::map<std::string, Box>& boxes,
                    const std::vector<std::string>& controls, VunksTest::Near near) {
  VunksTest::ExpectControls(frame, kPictures.folder, name.c_str(), boxes, controls, near);
}

// ---- Off-screen, in this process --------------------------------------------------------------------

struct Shots {
  std::string error;
  Shot games, summary, friendList, gamesPanel, infoPanel, history;
  int previews = 0;  // the creature previews the grid's cells had built at the first shot
};

// The games of the games panel's pictures: the matches with a match folder here (the selected
// game's and two more) and the friendly one nobody has played yet.
const int kFolderGames[] = {kSelectedGame, 22, 23};
// The game whose information panel the pictures show.
constexpr int kInfoGame = 21;

// Three finished games of alice's, newest first as the service lists them: the finished game,
// and two more that bob retires from in the window's run (25, then 21).
const int kHistoryGames[] = {21, 25, kFinishedGame};
std::string HistoryReply() {
  std::vector<VunksTest::FinishedGame> finished;
  for (int id : kHistoryGames) {
    const Game* game = &kFinished;
    for (const Game& g : kGames)
      if (g.id == id) game = &g;
    VunksTest::FinishedGame f;
    f.id = id;
    f.winner = GuidOf(1);
    f.opponent = GuidOf(game->seats[0] == 1 ? game->seats[1] : game->seats[0]);
    f.name = NameOf(game->seats[0] == 1 ? game->seats[1] : game->seats[0]);
    f.turns = game->turns;
    f.endTime = 1735689600 + id;
    for (uint8_t& a : f.avatar) a = 0;
    f.half1 = kAliceLook;
    f.half2 = game->opponent;
    finished.push_back(f);
  }
  return VunksTest::PreviousGamesPayload(finished);
}

// Alice's friends list as the service writes it (the accounts without avatars).
std::string FriendsReply() {
  std::string reply = "0^";
  for (int number : kFriends) reply += GuidOf(number) + "^" + NameOf(number) + std::string(1, '\0') + "0^0^0^";
  return reply;
}

// Every request still waiting answered as the service would answer it: the two games lists,
// alice's friends (when she has them), and "0^" (nothing, or done) for the rest.
void Serve(ScriptedOnline::World& online, bool friends = false, bool history = false) {
  for (int guard = 0; guard < 16 && online.connector.Pending() > 0; ++guard) {
    const std::vector<ScriptedOnline::Request> sent = online.Sent();
    const size_t oldest = sent.size() - online.connector.Pending();
    const ScriptedOnline::Request& r = sent[oldest];
    std::string reply = "0^";
    if (r.endpoint == "getGames.php") reply = r.Param("type") == "previous" ? PreviousGamesReply() : CurrentGamesReply();
    if (friends && r.endpoint == "friends.php" && r.Param("op") == "get_all_friends") reply = FriendsReply();
    if (history && r.endpoint == "getGames.php" && r.Param("type") == "previous") reply = HistoryReply();
    online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered(reply)));
  }
}

// The screen on a stack of its own, alone over black as the roads' client shows it.
void ShowTheScreen() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  ZelLocalRandSeed(kScreenSeed);
  Q7_AsyncScreen::ScreenStackPush();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
}

// The game cells of the current games screen with their creature previews built.
int PreviewsBuilt() {
  const FrontendMan* man = FrontendMan::GetInstance();
  auto* screen = dynamic_cast<Q7_AsyncScreen*>(man ? man->GetCurrentScreen() : nullptr);
  const GridList* grid = screen ? screen->GetGamesGrid() : nullptr;
  int built = 0;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i)
    if (const auto* cell = Q7_AsyncGameButton_GridItem::Cast(grid->GetItem(i)); cell && cell->GetPreview()) ++built;
  return built;
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!server || !store) return "no online services";
    ScriptedOnline::World online{false};
    online.connector.SetDefault(ScriptedReply::Withheld());
    ServerAccountRecord alice{};
    std::snprintf(alice.UserName, sizeof alice.UserName, "alice");
    std::snprintf(alice.Guid, sizeof alice.Guid, "%s", GuidOf(1).c_str());
    std::snprintf(alice.Password, sizeof alice.Password, "0123456789abcdef0123456789abcd");
    ScriptedOnline::SignIn(*server, alice);
    // The selected game was started on this device: its match folder is here.
    char user[kUserFolderNameBytes] = {};
    server->MakeUserFolderName(user, sizeof user);
    MatchFolders::MakeSnapshotFolder(user, kSelectedGame);
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncCurSel", kSelectedGame, false);

    ShowTheScreen();
    for (int i = 0; i < 10; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online);
    }
    VunksTest::TickGame(app, kShotUpdate);
    shots.previews = PreviewsBuilt();
    shots.games.boxes = Boxes(kScreenControls);
    if (!VunksTest::TakeScreenShot(app, shots.games.shot)) return "no shot of the games screen";

    // After a finished match: the previous games are asked for, then the friends lists, and the
    // panel comes up for the opponent, who is no friend of alice's.
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, "ShowPostPostRoundScreen", true, false);
    ShowTheScreen();
    for (int i = 0; i < 20; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online);
    }
    VunksTest::TickGame(app, kShotUpdate);
    shots.summary.boxes = Boxes(kSummaryControls);
    if (!VunksTest::TakeScreenShot(app, shots.summary.shot)) return "no shot of the summary panel";

    // The friends list panel over the games screen, filled from alice's five friends.
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, "ShowPostPostRoundScreen", false, false);
    ShowTheScreen();
    for (int i = 0; i < 10; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online);
    }
    VunksTest::FriendListPanelKit friendList;
    BaseScreen* screen = FrontendMan::GetInstance()->GetCurrentScreen();
    const int32_t index = screen ? friendList.Add(*screen) : kScreenIndex_None;
    if (index == kScreenIndex_None) return "no friends list panel";
    screen->ShowPanel(index);
    for (int i = 0; i < 20; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online, true);
    }
    VunksTest::TickGame(app, kShotUpdate);
    shots.friendList.boxes = Boxes(kFriendListControls);
    if (!VunksTest::TakeScreenShot(app, shots.friendList.shot)) return "no shot of the friends list panel";

    // The games panel over the games screen: four of the games are listed.
    for (int id : kFolderGames) MatchFolders::MakeSnapshotFolder(user, id);
    ShowTheScreen();
    for (int i = 0; i < 10; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online);
    }
    auto* games = dynamic_cast<Q7_AsyncScreen*>(FrontendMan::GetInstance()->GetCurrentScreen());
    if (!games) return "no games screen";
    games->ShowOptionsPanel();
    for (int i = 0; i < 20; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online);
    }
    VunksTest::TickGame(app, kShotUpdate);
    auto* panel = dynamic_cast<AsyncGamesPanel*>(games->GetPanel(games->GetOptionsPanelIndex()));
    if (!panel || !panel->GetGamesGrid()) return "no games panel";
    shots.gamesPanel.boxes = Boxes(kGamesPanelControls);
    if (!VunksTest::TakeScreenShot(app, shots.gamesPanel.shot)) return "no shot of the games panel";

    // The information panel of one of them over it, as a press of its cell opens it.
    panel->OnGameCellPressed(kInfoGame);
    VunksTest::TickGame(app, kShotUpdate);
    shots.infoPanel.boxes = Boxes(kInfoPanelControls);
    if (!VunksTest::TakeScreenShot(app, shots.infoPanel.shot)) return "no shot of the information panel";

    // The history screen with three finished games.
    if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
    ZelLocalRandSeed(kScreenSeed);
    ClashvalesHistoryScreen::ScreenStackPush();
    if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
    for (int i = 0; i < 10; ++i) {
      VunksTest::TickGame(app, 1);
      Serve(online, false, true);
    }
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.history.shot)) return "no shot of the history screen";
    if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
    VunksTest::ShowScreenByName("StartScreen", kScreenSeed);
    VunksTest::TickGame(app, 2);
    server->SignOut();
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(AsyncGamesPictureTest, OffScreenTheGamesScreenWithFiveGamesAndTheSelectedGamesDetails) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().games.shot, "Q7_AsyncScreen", "AsyncGames",
                                 "OffScreenAsyncGames");
  EXPECT_EQ(Shoot().previews, 5) << "a creature preview in each game cell";
  ExpectControls(Shoot().games.shot.frame, "AsyncGames", Shoot().games.boxes, kScreenControls, &VunksTest::NearPixel);
}

TEST(AsyncGamesPictureTest, OffScreenTheSummaryPanelOverTheGamesScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().summary.shot, "Q7_AsyncScreen",
                                 "AsyncGamesSummary", "OffScreenAsyncGamesSummary");
  ExpectControls(Shoot().summary.shot.frame, "AsyncGamesSummary", Shoot().summary.boxes, kSummaryControls,
                 &VunksTest::NearPixel);
}

TEST(AsyncGamesPictureTest, OffScreenTheFriendsListPanelWithFiveFriendsOverTheGamesScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().friendList.shot, "Q7_AsyncScreen",
                                 "AsyncFriendList", "OffScreenAsyncFriendList");
  ExpectControls(Shoot().friendList.shot.frame, "AsyncFriendList", Shoot().friendList.boxes, kFriendListControls,
                 &VunksTest::NearPixel);
}

TEST(AsyncGamesPictureTest, OffScreenTheGamesPanelWithFourGamesOverTheGamesScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().gamesPanel.shot, "Q7_AsyncScreen",
                                 "AsyncGamesPanel", "OffScreenAsyncGamesPanel");
  ExpectControls(Shoot().gamesPanel.shot.frame, "AsyncGamesPanel", Shoot().gamesPanel.boxes, kGamesPanelControls,
                 &VunksTest::NearPixel);
}

TEST(AsyncGamesPictureTest, OffScreenTheInformationPanelOverTheGamesPanel) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().infoPanel.shot, "Q7_AsyncScreen",
                                 "AsyncGameInfo", "OffScreenAsyncGameInfo");
  ExpectControls(Shoot().infoPanel.shot.frame, "AsyncGameInfo", Shoot().infoPanel.boxes, kInfoPanelControls,
                 &VunksTest::NearPixel);
}

TEST(AsyncGamesPictureTest, OffScreenTheHistoryScreenWithThreeGames) {
  // The lines are legacy texts, which have no rectangle of their own: the whole frame only.
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().history.shot, "ClashvalesHistoryScreen",
                                 "AsyncHistory", "OffScreenAsyncHistory");
}

// ---- In a window, against the loopback web service -------------------------------------------------

// The loopback web service with the five players and the games, and an X server of the pictures'
// size.
class WindowGames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string accounts, games;
    for (const Player& p : kPlayers) {
      accounts += std::string(accounts.empty() ? "" : ", ") + "{\"guid\": " + std::to_string(p.number) +
                  ", \"name\": \"" + p.name + "\"" +
                  (p.number == 1 ? std::string(", \"email\": \"") + kAliceEmail + "\", \"password\": \"" +
                                       kAlicePassword + "\""
                                 : std::string(p.number == 2 ? ", \"email\": \"bob@example.invalid\", "
                                                               "\"password\": \"bob-pass-88\""
                                                             : "")) +
                  "}";
    }
    std::vector<Game> all(std::begin(kGames), std::end(kGames));
    all.push_back(kFinished);
    for (const Game& g : all)
      games += std::string(games.empty() ? "" : ", ") + "{\"id\": " + std::to_string(g.id) + ", \"players\": [" +
               std::to_string(g.seats[0]) + ", " + std::to_string(g.seats[1]) + "], \"type\": " +
               std::to_string(g.type) + ", \"turns\": " + std::to_string(g.turns) +
               (g.leading >= 0 ? ", \"leading\": " + std::to_string(g.leading) : std::string()) +
               (g.finalTurn ? ", \"finalTurn\": true" : "") + "}";
    VunksTest::LoopbackWebService::Options options;
    std::string friends;
    for (int number : kFriends) friends += std::string(friends.empty() ? "" : ", ") + std::to_string(number);
    options.fixtures = "{\"accounts\": [" + accounts + "], \"games\": [" + games +
                       "], \"lists\": [{\"owner\": 1, \"kind\": \"friends\", \"members\": [" + friends + "]}]}";
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
    ASSERT_TRUE(m_X.Start(kWidth, kHeight)) << m_X.GetError();
    // Each game's summary, as the games' turns left it.
    for (const Game& g : all) {
      const std::string file = m_Shots.File("summary" + std::to_string(g.id));
      std::ofstream(file, std::ios::binary) << Summary(g);
    }
  }

  // An instance of the roads' client playing the scenario (in a window with window, signed in as
  // bob with bob); its output, the exit code checked.
  std::string Client(const std::string& scenario, bool window, std::map<std::string, std::string> values = {},
                     bool bob = false) {
    values["config"] = m_Config;
    values["email"] = bob ? "bob@example.invalid" : kAliceEmail;
    values["password"] = bob ? "bob-pass-88" : kAlicePassword;
    if (window) values["display"] = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    return VunksTest::RunRoadClient(VUNKS_ONLINE_ROAD_CLIENT, m_X.GetDisplay(),
                                    m_Service.Folder().File(bob ? "bob" : window ? "alice-window" : "alice"), scenario,
                                    window ? m_Shots.Path() : std::string(), values);
  }

  // The games' summaries sent by alice, and the finished game retired from by bob.
  void PlayTheGames() {
    std::map<std::string, std::string> values;
    const Game* games[] = {&kGames[0], &kGames[1], &kGames[2], &kGames[3], &kGames[4], &kFinished};
    for (size_t i = 0; i < std::size(games); ++i) {
      values["game" + std::to_string(i + 1)] = std::to_string(games[i]->id);
      values["summary" + std::to_string(i + 1)] = m_Shots.File("summary" + std::to_string(games[i]->id));
    }
    Client("send-summaries", false, values);
    Client("retire", false, {{"game", std::to_string(kFinishedGame)}}, true);
  }
  // The client's shot against the window's picture: the whole window less the moving parts
  // (the creature previews, which idle at a pace that a run over the network does not keep in
  // step from one run to the next: the games grid, and the summary panel's creature; the
  // off-screen pictures hold them), then each control on its own; the rewrite variable writes the
  // picture first.
  void ExpectShot(const std::string& out, const char* name, const std::vector<std::string>& controls,
                  const std::vector<std::string>& moving, const std::vector<VunksTest::Box>& movingAreas = {}) {
    VunksTest::ExpectWindowShot(kPictures, m_Shots.Path(), out, name, controls, moving, movingAreas);
  }

  VunksTest::LoopbackWebService m_Service{"vunks-async-games-pictures"};
  ShellTest::XvfbServer m_X;
  VunksTest::TempFolder m_Shots{"vunks-async-games-shots"};
  std::string m_Config;
};

TEST_F(WindowGames, TheGamesScreenAndItsSummaryPanelPlayedByTheRoadsClientInAWindow) {
  PlayTheGames();
  const std::string out = Client("picture-async-games", true, {{"game", std::to_string(kSelectedGame)}});
  // The grid as the service's list fills it: New game, then the games in the screen's order.
  std::vector<std::string> order;
  const std::regex cell("road cell [0-9]+ game (-?[0-9]+) ");
  for (std::sregex_iterator m(out.begin(), out.end(), cell), end; m != end && order.size() < 6; ++m)
    order.push_back((*m)[1]);
  EXPECT_EQ(order, (std::vector<std::string>{"-1", "24", "23", "25", "22", "21"})) << out;
  EXPECT_NE(out.find("road details game 21 "), std::string::npos) << out;
  const std::string games = out.substr(0, out.find("shot AsyncGames "));
  const std::string summary = out.substr(out.find("shot AsyncGames "));
  ExpectShot(games, "AsyncGames", kScreenControls, {"GnrcScrnRightPanel"});
  ExpectShot(summary, "AsyncGamesSummary", {}, {"GnrcScrnRightPanel", "vunkAvartar"});
}

TEST_F(WindowGames, TheGamesPanelAndTheInformationPanelOverItPlayedByTheRoadsClientInAWindow) {
  PlayTheGames();
  const std::string out =
      Client("picture-games-panel", true,
             {{"folder1", std::to_string(kFolderGames[0])}, {"folder2", std::to_string(kFolderGames[1])},
              {"folder3", std::to_string(kFolderGames[2])}, {"game", std::to_string(kInfoGame)}});
  const std::string panel = out.substr(0, out.find("shot AsyncGamesPanel "));
  const std::string info = out.substr(out.find("shot AsyncGamesPanel "));
  // The games grid's cells hold creature previews, which idle (see ExpectShot): the off-screen
  // pictures hold them.
  // The games grid's cells are made when the list arrives, their tilts drawn then: the whole
  // frame less the grid, and the team button's creature, which idles.
  ExpectShot(panel, "AsyncGamesPanel", {}, {"GnrcScrnRightPanel", "Test", "TeamButton"});
  // The time left counts down with the service's clock, which a run does not keep in step with
  // its frames (a loaded machine shows a second less): left out, as the off-screen picture holds it.
  ExpectShot(info, "AsyncGameInfo", {"rankedText", "VsText", "opponentName", "winningText", "forfitGameButton",
                                     "enterGameButton"},
             {"GnrcScrnRightPanel", "TeamButton", "timeRemaining"});
}

TEST_F(WindowGames, TheHistoryScreenWithThreeFinishedGamesPlayedByTheRoadsClientInAWindow) {
  PlayTheGames();
  for (int i = static_cast<int>(std::size(kHistoryGames)) - 1; i >= 0; --i)
    if (kHistoryGames[i] != kFinishedGame) Client("retire", false, {{"game", std::to_string(kHistoryGames[i])}}, true);
  const std::string out = Client("picture-history", true);
  // Each game's line ends in the time the service's own clock gave its end, and a centred line
  // moves with the width of its digits: the three lines' band is left out (the off-screen picture
  // holds them), the rest of the screen compared.
  ExpectShot(out, "AsyncHistory", {}, {}, {VunksTest::Box{0, 215, kWidth, 335}});
}

TEST_F(WindowGames, TheFriendsListPanelOverTheGamesScreenPlayedByTheRoadsClientInAWindow) {
  PlayTheGames();
  const std::string out = Client("picture-friend-list", true);
  // Left out as over the games panel: the team button's creature, which idles, and the contact
  // cells, whose tilts are drawn when the list arrives from a random stream that the idling
  // creatures share (the off-screen picture holds both); the panel's other controls compared.
  ExpectShot(out, "AsyncFriendList", {"titleButton", "contactsSlider", "CloseButton"},
             {"GnrcScrnRightPanel", "TeamButton", "contactGridBox"});
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
