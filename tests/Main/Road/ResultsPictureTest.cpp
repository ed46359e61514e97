// The program in a window on the tests' X server (640 x 480), its frames compared with the
// pictures kept beside this file (VUNKS_ROAD_PICTURES_REWRITE=1 writes them afresh):
// - the results screen at the end of `/MATCH /RESULTS`: a short match of two computer teams of
//   one Vunk on sudden death, whose results are up by game tick 1950 (ResultsFrame.png): the back
//   panel, the three page titles with the page arrows at either end, the winner's Vunk, the
//   match's headline ("A draw"), the results rows and the Retry and Quit buttons (the focused
//   Quit pulsing, so left out). The run has no /INPUT, so it ends when its
//   /TICKS do, with the results not left;
// - the main menu the keyboard road starts on (MainMenuFrame.png): /SCREEN:Q7_MainMenuScreen
//   (its controls' tilts drawn from the fixed seed of a screen shown by name), unpaced, the first
//   visit's question answered No by an Escape from an /INPUT script, the frame of logic update
//   80: the title, Play Here, Play Online and Teams, and the bottom row's buttons (Play Online and
//   the shop enabled: the shipped configuration's relay host, loopback, can be routed to);
// - the same keyboard road played on (KeyboardRoad()): Local, the play menu's Practice row, a
//   quick game against a computer team whose results come up by update 8200 (RoadResultsFrame.png)
//   and whose Quit leads back through the auto-save screen to the main menu
//   (RoadMainMenuFrame.png). An unpaced run's clock follows its frames, so the quick game's
//   clock-drawn seed is the same on every run, and so is the match the script plays; and the
//   screens it builds after the match began draw their tilts from a fixed seed;
// - the keyboard road through the pass-and-play screen from the main menu (PassAndPlayRoad()): its frame with the
//   two teams and the style chosen, before Go (PassAndPlayFrame.png): the title, the line-up's
//   two team buttons in their alliance colours and two "Add Team" buttons, the style list moved on
//   to "Sudden Death", the cards toggle and Go; and the run's log from the line-up to the match
//   and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

// The program's environment for a window on the tests' X server, its saves in folder.
std::map<std::string, std::string> WindowEnv(const VunksTest::TempFolder& folder, ShellTest::XvfbServer& server) {
  return {{"WAYLAND_DISPLAY", ""},        {"XDG_DATA_HOME", folder.Path()},   {"HOME", folder.Path()},
          {"DISPLAY", server.GetDisplay()}, {"SDL_VIDEODRIVER", "x11"},        {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"LSAN_OPTIONS", "detect_leaks=0"}};
}

// The saved frame shot, of the window's size, against the picture of that name beside this file.
void ExpectThePicture(const std::string& shot, const char* picture, const std::vector<bool>* mask = nullptr) {
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Road/" + picture;
  const char* rewrite = std::getenv("VUNKS_ROAD_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, mask, &VunksTest::NearLevel), "");
}

// An input script for /INPUT written to path.
::testing::AssertionResult WriteScript(const std::string& path, const std::string& text) {
  std::ofstream script(path);
  script << text;
  if (!script.good()) return ::testing::AssertionFailure() << "cannot write " << path;
  return ::testing::AssertionSuccess();
}

TEST(ResultsPictureTest, TheResultsOfAMatchMatchTheirPicture) {
  const VunksTest::TempFolder folder("vunks-results-picture");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.Path() + "/results.bmp";
  ShellTest::ProgramRun run({"/MATCH", "/RESULTS", "/SCHEME:SuddenDeath", "/LANDSEED:1234", "/CPU:5,5", "/VUNKS:1",
                             "/UNPACED", "/TICKS:2700", "/SHOT:1950," + shot},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 1) << run.GetOutput();  // the results are never left
  EXPECT_NE(run.GetOutput().find("\nresult draw\n"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of game tick 1950"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("results not left"), std::string::npos) << run.GetOutput();
  // The focused Quit button pulses on its own: its box is left out of the comparison (rows
  // count from the bottom).
  std::vector<bool> mask(640 * 480, true);
  for (int y = 30; y < 100; ++y)
    for (int x = 340; x < 560; ++x) mask[static_cast<size_t>(y) * 640 + x] = false;
  ExpectThePicture(shot, "ResultsFrame.png", &mask);
}

TEST(MainMenuPictureTest, TheMainMenuAtTheStartOfTheRoadMatchesItsPicture) {
  const VunksTest::TempFolder folder("vunks-main-menu-picture");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.File("menu.bmp");
  const std::string keys = folder.File("keys.txt");
  ASSERT_TRUE(WriteScript(keys, "# \"Do you want to create a team?\": No\n20 key down Escape\n21 key up Escape\n"));
  ShellTest::ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/UNPACED", "/INPUT:" + keys, "/TICKS:100", "/SHOT:80," + shot,
                             ShellTest::OfflineConfigSwitch(folder.Path())},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("Launch: showing the screen Q7_MainMenuScreen"), std::string::npos) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("saved the frame of logic update 80"), std::string::npos) << run.GetOutput();
  ExpectThePicture(shot, "MainMenuFrame.png");
}

// The keyboard road from the main menu: the first visit's question answered No, Return on Local,
// Down to the Practice row and Return; at each of the player's turns the fire key held for 60
// updates (the default weapon at full power), pressed every 150 updates whatever the turn (the
// computer's turns ignore it) until the match is nearly over; Return on the focused Quit of the
// results. The updates are chosen for a short match: the quick game's seed is the clock at
// Practice's Return. A change to the game that plays this match otherwise (the front end's
// timing, the set-up's draws, the computer player) asks for a new choice: the same script run
// headless (/HEADLESS, each update one earlier, as the window's first frame comes one update
// sooner) shows how long each choice's match lasts in its log ("GameFlow: state 5").
std::string KeyboardRoad() {
  std::string s;
  const auto key = [&s](int at, const char* name) {
    s += std::to_string(at) + " key down " + name + "\n" + std::to_string(at + 1) + " key up " + name + "\n";
  };
  key(20, "Escape");
  key(40, "Return");
  key(60, "Down");
  key(114, "Return");
  for (int at = 200; at <= 11275; at += 150)
    s += std::to_string(at) + " key down Space\n" + std::to_string(at + 60) + " key up Space\n";
  key(11575, "Return");
  return s;
}

TEST(RoadPictureTest, TheKeyboardRoadsResultsAndTheMainMenuItComesBackToMatchTheirPictures) {
  const VunksTest::TempFolder folder("vunks-road-pictures");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string results = folder.File("results.bmp");
  const std::string menu = folder.File("menu.bmp");
  const std::string keys = folder.File("keys.txt");
  ASSERT_TRUE(WriteScript(keys, KeyboardRoad()));
  ShellTest::ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/UNPACED", "/INPUT:" + keys, "/TICKS:11735",
                             "/SHOT:11525," + results, "/SHOT:11725," + menu,
                             ShellTest::OfflineConfigSwitch(folder.Path())},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string out = run.GetOutput();
  EXPECT_NE(out.find("saved the frame of logic update 11525"), std::string::npos) << out;
  EXPECT_NE(out.find("saved the frame of logic update 11725"), std::string::npos) << out;
  // The match ended and the run came back to the front end once: the results' Quit.
  const size_t left = out.find("GameFlow: state 5");
  EXPECT_NE(left, std::string::npos) << "the match was not left: see KeyboardRoad()";
  EXPECT_EQ(out.find("GameFlow: state 5", left + 1), std::string::npos) << out;
  // The results' panel only: around it the match's world goes on (its water's waves and wind
  // streaks are drawn from the time its pictures finished loading, which no two runs share), and
  // so do the winner's idle looks and the rows' tilts, which the grid draws as it fills, after
  // the world's draws of that frame: the panel's titles, frame and buttons are compared (the rows
  // are the in-process road's to check, and ResultsFrame.png's). Top-down boxes; the mask's rows
  // count from the bottom.
  std::vector<bool> panel(640 * 480, false);
  const auto inBox = [](int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
  };
  for (int y = 44; y < 436; ++y)
    for (int x = 44; x < 596; ++x)
      if (!inBox(x, y, 75, 220, 150, 325) && !inBox(x, y, 180, 120, 510, 320))
        panel[static_cast<size_t>(479 - y) * 640 + x] = true;
  ExpectThePicture(results, "RoadResultsFrame.png", &panel);
  ExpectThePicture(menu, "RoadMainMenuFrame.png");
}

// The keyboard road through the pass-and-play screen, keys only, each a logic update's press
// then the next update's release, 12 updates apart unless a wait is given, from the main menu
// shown by name (/SCREEN:Q7_MainMenuScreen, whose screens draw their presentation from a fixed
// seed): Escape answers the main menu's first question No; Return on Local, Down four times to
// the play menu's "Pass and play" row and Return; Return closes the first visit's hint; Return on
// the first team button opens the team selection panel and Return takes its first team, Down to
// the second button and the same again; Right to the style list, Down nine times to "Sudden
// Death" and Return, which takes the focus to Go (the frame two updates before the next key is
// shot: *shotAt); Go; Return on the landscape screen's start button once the land is made; in the
// match Escape, Down three times to the pause screen's quit, Return, Right to the question's Yes
// and Return.
std::string PassAndPlayRoad(int* shotAt) {
  std::string s;
  int at = 20;
  const auto keys = [&s, &at](std::initializer_list<const char*> names, int waitAfter = 0) {
    for (const char* name : names) {
      s += std::to_string(at) + " key down " + name + "\n" + std::to_string(at + 1) + " key up " + name + "\n";
      at += 12;
    }
    at += waitAfter;
  };
  keys({"Escape"}, 20);
  keys({"Return"}, 10);
  keys({"Down", "Down", "Down", "Down", "Return"}, 60);
  keys({"Return"}, 30);
  for (int team = 0; team < 2; ++team) {
    if (team > 0) keys({"Down"});
    keys({"Return"}, 20);
    keys({"Return"}, 20);
  }
  keys({"Right", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}, 40);
  *shotAt = at - 2;
  keys({"Return"}, 400);
  keys({"Return"}, 400);
  keys({"Escape"}, 40);
  keys({"Down", "Down", "Down", "Return"}, 30);
  keys({"Right", "Return"});
  return s;
}

TEST(RoadPictureTest, TheKeyboardRoadThroughPassAndPlayMatchesItsPictureAndReachesTheMatch) {
  const VunksTest::TempFolder folder("vunks-pass-and-play-road");
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const std::string shot = folder.File("passandplay.bmp");
  const std::string keys = folder.File("keys.txt");
  int shotAt = 0;
  ASSERT_TRUE(WriteScript(keys, PassAndPlayRoad(&shotAt)));
  ShellTest::ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/UNPACED", "/INPUT:" + keys, "/TICKS:2300",
                             "/SHOT:" + std::to_string(shotAt) + "," + shot},
                            WindowEnv(folder, *server));
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string out = run.GetOutput();
  EXPECT_NE(out.find("saved the frame of logic update " + std::to_string(shotAt)), std::string::npos) << out;
  // The two teams joined the line-up before Go; the match came up and its land was taken (the
  // Vunks placed on it); the pause screen's question was answered Yes, the match left, and the
  // pass-and-play screen that opened again took the same two teams back.
  const auto after = [&out](const std::string& line, size_t from) {
    const size_t at = out.find(line, from);
    return at == std::string::npos ? at : at + line.size();
  };
  size_t at = after("Teams NUM : 2", 0);
  ASSERT_NE(at, std::string::npos) << out;
  for (const char* line : {"GameFlow: state 3, request 2", "GameFlow: the game is up", "RandomVunkPlacementModer",
                           "pop-up PopUp0 shown: \"Prompt.Quit\"", "closed by its positive button",
                           "GameFlow: state 5, request 1", "Teams NUM : 1", "Teams NUM : 2"}) {
    at = after(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" in its place:\n" << out;
  }
  // The team buttons' Vunks keep their idle looks of their own: their box is left out (top-down
  // box; the mask's rows count from the bottom).
  std::vector<bool> mask(640 * 480, true);
  for (int y = 75; y < 155; ++y)
    for (int x = 20; x < 50; ++x) mask[static_cast<size_t>(479 - y) * 640 + x] = false;
  ExpectThePicture(shot, "PassAndPlayFrame.png", &mask);
}

}  // namespace
