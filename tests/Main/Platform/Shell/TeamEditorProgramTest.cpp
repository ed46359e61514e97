// The team editor in the program, as the player reaches it: from the main menu (opened by name,
// past the title screen) with the keyboard only and with the mouse only (events through SDL's queue from /INPUT scripts, headless on the
// dummy driver), three teams made, named and changed, the way back to the main menu writing the
// auto-save, and a restart leaving it as it was. Then the editor shown by /SCREEN in a window on
// the tests' X server (640 x 480), three teams made in the run, alone and with its selection,
// creation and statistics panels and its hat and voice pickers slid in, each frame compared with the
// picture kept beside this file (TeamEditorFrame.png, TeamEditorSelectFrame.png,
// TeamEditorCreateFrame.png, TeamEditorStatsFrame.png, TeamEditorHatsFrame.png,
// TeamEditorVoicesFrame.png; VUNKS_TEAM_EDITOR_PICTURES_REWRITE=1 writes them afresh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

std::string Write(const VunksTest::TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string Key(int update, const char* key) {
  return std::to_string(update) + " key down " + key + "\n" + std::to_string(update + 1) + " key up " + key + "\n";
}

std::string SaveGame(const VunksTest::TempFolder& folder) {
  std::ifstream in(folder.Path() + "/Vunks/savegame", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> Headless(const VunksTest::TempFolder& folder) {
  return {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"},
          {"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
}

// One team made from the open creation panel: the entry edited, the name typed, Accept.
std::string MakeTeam(int at, const char* name) {
  return Key(at, "Return") + std::to_string(at + 20) + " text " + name + "\n" + Key(at + 25, "Return") +
         Key(at + 35, "Down") + Key(at + 40, "Return");
}

// From the main menu of a fresh save with the keyboard, the relay not reachable: the first visit's
// question answered No, Kit (the focus moved down from Play Here past the disabled Play Online), the question whether
// to make a team answered Yes; "Ann", "Bob" and "Cid" made (the add-team icon reached up from
// the options, past the title button while it is disabled, then right of it); Return on the
// second Vunk's background (left of the options); the back key.
std::string KeyboardRoad() {
  std::string s = Key(10, "Escape") + Key(30, "Down") + Key(35, "Return") + Key(55, "Right") + Key(60, "Return");
  s += MakeTeam(90, "Ann");
  s += Key(160, "Up") + Key(165, "Return") + MakeTeam(195, "Bob");
  s += Key(265, "Up") + Key(270, "Right") + Key(275, "Return") + MakeTeam(305, "Cid");
  s += Key(375, "Left") + Key(380, "Return") + Key(400, "Escape");
  return s;
}

// The same road with the mouse (points of the 1024 x 768 headless display from its bottom left):
// No, Teams, Yes, the entry, Accept, a Vunk, the back arrow.
std::string Click(int at, int x, int y) {
  return std::to_string(at) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(at + 1) +
         " button down left\n" + std::to_string(at + 2) + " button up left\n";
}
std::string MouseRoad() {
  std::string s = Click(10, 305, 160) + Click(40, 790, 125) + Click(70, 700, 160);
  s += Click(100, 512, 390) + "120 text Bob\n" + Click(130, 700, 580) + Click(140, 700, 160);
  s += Click(180, 160, 520) + Click(200, 50, 55);
  return s;
}

TEST(TeamEditorProgram, TheKeyboardRoadMakesTeamsAndTheBackKeyWritesThemToTheSave) {
  const VunksTest::TempFolder folder("vunks-team-editor-keys");
  const std::string script = Write(folder, "road.input", KeyboardRoad());
  // No relay, so Play Online stays disabled and the road passes over it.
  const std::string config = folder.Path() + "/no-relay.json";
  ASSERT_TRUE(ShellTest::WriteOnlineConfigWithRelayHost(config, ""));
  {
    ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + script, "/TICKS:1200", "/ONLINECONFIG:" + config},
                   Headless(folder));
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  }
  const std::string saved = SaveGame(folder);
  ASSERT_FALSE(saved.empty()) << "the auto-save wrote no savegame";
  // Each team with its identifier: the name and a number in three characters.
  for (const char* name : {"Ann", "Bob", "Cid"})
    EXPECT_TRUE(std::regex_search(saved, std::regex(std::string(name) + "[ 0-9]{2}[0-9]"))) << name;
  // Cid, made last, stands first: before Bob, before Ann.
  EXPECT_LT(saved.find("Cid"), saved.find("Bob"));
  EXPECT_LT(saved.find("Bob"), saved.find("Ann"));
  // A restart of the program leaves the saved teams as they were.
  {
    ProgramRun run({"/TICKS:400"}, Headless(folder));
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  }
  EXPECT_EQ(SaveGame(folder), saved);
}

TEST(TeamEditorProgram, TheMouseRoadMakesATeamAndTheBackArrowWritesIt) {
  const VunksTest::TempFolder folder("vunks-team-editor-mouse");
  const std::string script = Write(folder, "road.input", MouseRoad());
  ProgramRun run({"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + script, "/TICKS:1000"}, Headless(folder));
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string saved = SaveGame(folder);
  ASSERT_FALSE(saved.empty()) << "the auto-save wrote no savegame";
  EXPECT_TRUE(std::regex_search(saved, std::regex("Bob[ 0-9]{2}[0-9]")));
}

// ---- Pictures -----------------------------------------------------------------------------------

// The frame of update `at` of the editor shown by name over a fresh save, or an empty frame (with
// the failure reported).
VunksTest::Frame Shoot(const VunksTest::TempFolder& folder, const std::string& name, const std::string& script, int at) {
  VunksTest::Frame frame;
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  EXPECT_FALSE(server->GetDisplay().empty()) << server->GetError();
  if (server->GetDisplay().empty()) return frame;
  const std::string input = Write(folder, name + ".input", script);
  const std::string shot = folder.Path() + "/" + name + ".bmp";
  const std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", folder.Path() + "/" + name},
                                               {"HOME", folder.Path()},
                                               {"DISPLAY", server->GetDisplay()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}};
  ProgramRun run({"/SCREEN:Q7_TeamSettingsScreen", "/INPUT:" + input, "/UNPACED", "/TICKS:" + std::to_string(at + 10),
                  "/SHOT:" + std::to_string(at) + "," + shot},
                 env);
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  return frame;
}

void CompareWithKept(const VunksTest::Frame& frame, const char* file) {
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/" + file;
  const char* rewrite = std::getenv("VUNKS_TEAM_EDITOR_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "") << file;
}

// Three teams of the player's own, made in the run with the add-team icon (clicked at the top
// right of the 640 x 480 window) and the keyboard: the entry edited, the name typed, Accept.
std::string ThreeTeams() {
  std::string s;
  int at = 20;
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    s += Click(at, 595, 438) + MakeTeam(at + 30, name);
    at += 110;
  }
  return s;
}

TEST(TeamEditorProgram, TheEditorAndItsPanelsMatchTheirPictures) {
  const VunksTest::TempFolder folder("vunks-team-editor-pictures");
  const struct {
    const char* name;
    std::string keys;
    int at;
    const char* picture;
  } shots[] = {
      {"editor", "", 360, "TeamEditorFrame.png"},
      // The title button (the team's name) chooses another team.
      {"select", Click(340, 343, 442), 380, "TeamEditorSelectFrame.png"},
      {"create", Click(340, 595, 438), 380, "TeamEditorCreateFrame.png"},
      // The last option row.
      {"stats", Click(340, 510, 182), 380, "TeamEditorStatsFrame.png"},
      // The first option row (hats) and the fourth (voices): their pickers slid in.
      {"hats", Click(340, 510, 370), 380, "TeamEditorHatsFrame.png"},
      {"voices", Click(340, 510, 276), 380, "TeamEditorVoicesFrame.png"},
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    const VunksTest::Frame frame = Shoot(folder, s.name, ThreeTeams() + s.keys, s.at);
    ASSERT_GT(frame.width, 0);
    CompareWithKept(frame, s.picture);
  }
}

}  // namespace
