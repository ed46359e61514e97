// The program itself, run as the player runs it: headless where no display can be opened (or
// when told), and refusing a data folder it cannot use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <memory>

#include "Support/ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/LoopbackWebService.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct HeadlessCase {
  const char* name;
  bool withServer;  // DISPLAY names the tests' X server
  const char* driver;
  bool headlessSwitch;
};

TEST(ProgramTest, WithoutADisplayItRunsHeadlessAndStopsAHundredTicksAfterTheFrontEnd) {
  const HeadlessCase cases[] = {
      {"no DISPLAY or WAYLAND_DISPLAY", false, "", false},
      {"SDL_VIDEODRIVER=dummy", true, "dummy", false},
      {"/HEADLESS where a display exists", true, "x11", true},
  };
  for (const HeadlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string display;
    if (c.withServer) {
      ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
      ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
      display = server->GetDisplay();
    }
    const VunksTest::TempFolder saves("vunks-headless");
    std::vector<std::string> args;
    if (c.headlessSwitch) args.push_back("/HEADLESS");
    ProgramRun run(args, {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", c.driver},
                          {"XDG_DATA_HOME", saves.Path()}});
    ASSERT_TRUE(run.IsStarted());
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    const std::string& out = run.GetOutput();
    EXPECT_EQ(Count(out, "No display could be opened: running headless\n"), 1u) << out;
    EXPECT_EQ(Count(out, "** Logic update started **"), 1u);
    std::smatch up, stop;
    ASSERT_TRUE(std::regex_search(out, up, std::regex("the front end is up after ([0-9]+) ticks"))) << out;
    ASSERT_TRUE(std::regex_search(out, stop, std::regex("Launch: stopping after ([0-9]+) ticks"))) << out;
    EXPECT_EQ(std::stoul(stop[1]), std::stoul(up[1]) + 100);
    EXPECT_NE(out.find("* Vunks is about to quit. *"), std::string::npos);
  }
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A player's run from a terminal: 300 updates headless with a home of its own. The terminal
// (standard output and error) shows the log's warnings and errors and the lines the README
// documents (the headless line, the Launch lines) and nothing else; the log file under
// $XDG_STATE_HOME/Vunks holds every line the terminal showed and the rest (information and
// debug lines), and the last run's file is kept as vunks.log.1. /VERBOSE puts it all on the
// terminal.
TEST(ProgramTest, TheTerminalShowsProblemsAndDocumentedLinesAndTheLogFileHoldsTheRest) {
  const VunksTest::TempFolder home("vunks-terminal");
  const std::string state = home.Path() + "/state";
  const std::string log = state + "/Vunks/vunks.log";
  std::filesystem::create_directories(state + "/Vunks");
  std::ofstream(log) << "the last run\n";
  const std::map<std::string, std::string> env{{"DISPLAY", ""},
                                               {"WAYLAND_DISPLAY", ""},
                                               {"HOME", home.Path()},
                                               {"XDG_DATA_HOME", home.Path() + "/share"},
                                               {"XDG_STATE_HOME", state}};
  ProgramRun run({"/TICKS:300"}, env, ProgramRun::kAsAPlayerSeesIt);
  ASSERT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string& out = run.GetOutput();
  const std::regex documented(
      "No display could be opened: running headless|"
      " *[0-9]+ \\| (\\+ Launch: .*|! .*|\\* .*|\\*\\*\\*Warning : .*|\\*\\*\\*Error   : .*)");
  for (const std::string& line : Lines(out)) EXPECT_TRUE(std::regex_match(line, documented)) << line;
  EXPECT_EQ(Count(out, "Launch: units and classes registered, engine core started\n"), 1u) << out;
  EXPECT_EQ(Count(out, "Launch: stopping after 300 ticks\n"), 1u) << out;

  const std::string file = ReadWhole(log);
  for (const std::string& line : Lines(out)) {
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) continue;  // the headless line is no log line
    // Each of the two streams stamps the line with the time it writes it: the stamps can be a
    // millisecond apart, so the line is looked for after its stamp.
    EXPECT_NE(file.find(line.substr(bar) + "\n"), std::string::npos) << line;
  }
  // What the terminal leaves out: information, and the debug prints of the platform layer.
  for (const char* kept : {" | OSXKeyboard Active\n", " | ** Logic update started **\n", " | Create MAC keyboard\n",
                           " | + StartUp: finished\n", " | + * Vunks is about to quit. *\n"}) {
    EXPECT_NE(file.find(kept), std::string::npos) << kept << " in\n" << file;
    EXPECT_EQ(out.find(std::string(kept).substr(3)), std::string::npos) << kept;
  }
  EXPECT_GT(Lines(file).size(), 3 * Lines(out).size()) << file;
  EXPECT_EQ(ReadWhole(log + ".1"), "the last run\n");

  ProgramRun verbose({"/TICKS:300", "/VERBOSE"}, env, ProgramRun::kAsAPlayerSeesIt);
  ASSERT_EQ(verbose.Finish(), 0) << verbose.GetOutput();
  for (const char* line : {"\nOSXKeyboard Active\n", "| + StartUp: finished\n", "| + Launch: stopping after 300 ticks\n"})
    EXPECT_EQ(Count(verbose.GetOutput(), line), 1u) << line;
  EXPECT_NE(ReadWhole(log + ".1").find("| + Launch: stopping after 300 ticks\n"), std::string::npos);
}

// A log file that cannot be made (here the state folder is a file) is one warning and the
// game plays on.
TEST(ProgramTest, ALogFileThatCannotBeOpenedIsAWarningAndTheGameRuns) {
  const VunksTest::TempFolder home("vunks-no-log");
  std::ofstream(home.Path() + "/state") << "not a folder\n";
  ProgramRun run({"/TICKS:20"}, {{"DISPLAY", ""},
                                 {"WAYLAND_DISPLAY", ""},
                                 {"HOME", home.Path()},
                                 {"XDG_DATA_HOME", home.Path() + "/share"},
                                 {"XDG_STATE_HOME", home.Path() + "/state"}},
                 ProgramRun::kAsAPlayerSeesIt);
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_EQ(Count(run.GetOutput(), "***Warning : the log file " + home.Path() + "/state/Vunks/vunks.log could not be opened"),
            1u)
      << run.GetOutput();
  EXPECT_EQ(Count(run.GetOutput(), "Launch: stopping after 20 ticks\n"), 1u) << run.GetOutput();
}

TEST(ProgramTest, TicksCountLogicUpdates) {
  const VunksTest::TempFolder saves("vunks-ticks");
  ProgramRun run({"/TICKS:7"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", saves.Path()}});
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find("Launch: stopping after 7 ticks"), std::string::npos) << run.GetOutput();
}

TEST(ProgramTest, ADataFolderPathLongerThanTheGamePathIsRefusedWithOneLine) {
  const std::string tooLong = "/tmp/" + std::string(251, 'v');  // 256 bytes
  ProgramRun run({"/DATA:" + tooLong}, {{"DISPLAY", ""}});
  EXPECT_EQ(run.Finish(), 1);
  EXPECT_EQ(Count(run.GetOutput(), "\n"), 1u) << run.GetOutput();
  EXPECT_NE(run.GetOutput().find(tooLong), std::string::npos);
  EXPECT_NE(run.GetOutput().find("longer than 255 bytes"), std::string::npos);
}

TEST(ProgramTest, BadSwitchesAreRefused) {
  const struct {
    const char* arg;
    const char* says;
  } cases[] = {
      {"/TICKS:-1", "/TICKS needs a whole number"},
      {"/SHOWN:x", "/SHOWN needs a whole number"},
      {"/FAST", "/VERBOSE, /TRACE:frontend, /ONLINECONFIG:file, /RECEIVESHOT:file, /MATCH"},
      {"/TRACE:everything", "/TRACE knows only frontend, not \"everything\""},
      {"/ONLINECONFIG:", "/ONLINECONFIG needs a configuration file: /ONLINECONFIG:file"},
  };
  for (const auto& c : cases) {
    ProgramRun run({c.arg}, {{"DISPLAY", ""}});
    EXPECT_EQ(run.Finish(), 2) << c.arg << ": " << run.GetOutput();
    EXPECT_NE(run.GetOutput().find(c.says), std::string::npos) << c.arg << ": " << run.GetOutput();
  }
}

}  // namespace

namespace {

TEST(ProgramTest, TheScreenSwitchShowsAScreenClassAndRefusesAnyOtherName) {
  const VunksTest::TempFolder saves("vunks-screen");
  const std::map<std::string, std::string> env{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", saves.Path()}};
  {
    // Shown once the front end is up (after the start-up logo), then 100 more updates.
    ProgramRun run({"/SCREEN:BaseScreen"}, env);
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    EXPECT_EQ(Count(run.GetOutput(), "Launch: showing the screen BaseScreen\n"), 1u) << run.GetOutput();
  }
  for (const char* name : {"FrontendMan", "NoSuchScreen"}) {
    ProgramRun run({std::string("/SCREEN:") + name}, env);
    EXPECT_EQ(run.Finish(), 2) << name << ": " << run.GetOutput();
    EXPECT_NE(run.GetOutput().find(std::string("\"") + name + "\" is not a screen class"), std::string::npos)
        << run.GetOutput();
  }
  ProgramRun empty({"/SCREEN:"}, env);
  EXPECT_EQ(empty.Finish(), 2);
}

#if VUNKS_DEVELOPER
// Developer builds: the developer screen by name, and the match-settings panel of an invitation
// over the screen shown; /INVITE without an id, or with a match, is refused.
TEST(ProgramTest, TheDeveloperScreenAndTheInvitationPanelOpenByTheirSwitches) {
  const VunksTest::TempFolder saves("vunks-invite");
  const std::map<std::string, std::string> env{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", saves.Path()}};
  {
    ProgramRun run({"/SCREEN:PlayScreen", "/TICKS:20"}, env);
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    EXPECT_EQ(Count(run.GetOutput(), "Launch: showing the screen PlayScreen\n"), 1u) << run.GetOutput();
  }
  {
    ProgramRun run({"/SCREEN:BaseScreen", "/INVITE:0123abcd-4567-89ef-0123-456789abcdef", "/TICKS:20"}, env);
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    EXPECT_EQ(Count(run.GetOutput(), "Launch: opened the match-settings panel\n"), 1u) << run.GetOutput();
  }
  ProgramRun empty({"/INVITE:"}, env);
  EXPECT_EQ(empty.Finish(), 2);
  ProgramRun match({"/INVITE:someone", "/MATCH"}, env);
  EXPECT_EQ(match.Finish(), 2) << match.GetOutput();
}
#endif

}  // namespace

namespace {

// The script file of a test in its scratch folder.
std::string WriteScript(const VunksTest::TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The environment of a scripted run with its home in folder: headless (no display), or in a
// window on the tests' X server, drawn in software.
std::map<std::string, std::string> ScriptedRunEnvironment(bool windowed, const VunksTest::TempFolder& folder) {
  std::map<std::string, std::string> env{
      {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}, {"DISPLAY", ""}};
  if (windowed) {
    env["DISPLAY"] = ShellTest::XvfbServer::Shared()->GetDisplay();
    env["SDL_VIDEODRIVER"] = "x11";
    env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    env["LSAN_OPTIONS"] = "detect_leaks=0";
  }
  return env;
}

TEST(ProgramTest, TheScreenSwitchWithTicksShowsTheScreenAndStopsThere) {
  const VunksTest::TempFolder saves("vunks-screen-ticks");
  ProgramRun run({"/SCREEN:BaseScreen", "/TICKS:50"},
                 {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", saves.Path()}});
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_EQ(Count(run.GetOutput(), "Launch: showing the screen BaseScreen\n"), 1u) << run.GetOutput();
  // Counted from the screen's showing, once the start-up is over.
  std::smatch up, stop;
  ASSERT_TRUE(std::regex_search(run.GetOutput(), up, std::regex("the front end is up after ([0-9]+) ticks")));
  ASSERT_TRUE(std::regex_search(run.GetOutput(), stop, std::regex("Launch: stopping after ([0-9]+) ticks")));
  EXPECT_EQ(std::stoul(stop[1]), std::stoul(up[1]) + 50);
}

// Escape at update 5 takes the player's path (SDL's queue, the keyboard, the back request): the
// screen base has nothing to go back to, so the front end puts up its exit prompt, once;
// headless and in a window on the tests' X server alike.
TEST(ProgramTest, AScriptedEscapePutsUpTheExitPromptHeadlessAndInAWindow) {
  const VunksTest::TempFolder folder("vunks-input");
  const std::string script =
      WriteScript(folder, "escape.input", "# the back key, then a click in the middle\n5 key down Escape\n6 key up Escape\n"
                                          "8 move 240 160\n9 button down left\n10 button up left\n");
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "in a window" : "headless");
    if (windowed) {
      ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
      ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
    }
    const std::map<std::string, std::string> env = ScriptedRunEnvironment(windowed, folder);
    std::vector<std::string> args{"/SCREEN:BaseScreen", "/INPUT:" + script};
    if (windowed) args.push_back("/UNPACED");
    ProgramRun run(args, env);
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    const std::string& out = run.GetOutput();
    EXPECT_EQ(out.find("running headless") == std::string::npos, windowed) << out;
    EXPECT_EQ(Count(out, "Launch: showing the screen BaseScreen\n"), 1u) << out;
    EXPECT_EQ(Count(out, "the exit prompt is up\n"), 1u) << out;
    EXPECT_LT(out.find("Launch: showing the screen"), out.find("the exit prompt is up")) << out;
  }
}

// The exit prompt over the screen template, as the player meets it: Escape at update 5 puts it
// up, headless and in a window on the tests' X server (640 x 480) alike, with the same pop-up
// line. In the window its frame at update 60, when it has slid in, matches ExitPromptFrame.png
// beside this file (VUNKS_EXIT_PROMPT_PICTURE_REWRITE=1 writes it) but for the two buttons,
// which wobble on their own: there the middle of the left one is red ("FEText.No") and of the
// right one green ("FEText.Yes"). A click on "FEText.No" takes the pop-up away; one on
// "FEText.Yes" ends the program, exit 0. The script's points count from the bottom left.
TEST(ProgramTest, TheExitPromptOverTheScreenTemplateAnswersItsTwoButtons) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder folder("vunks-exit-prompt");
  const std::string escape = "5 key down Escape\n6 key up Escape\n";
  const std::string click = "70 button down left\n71 button up left\n";
  const std::string onNo = WriteScript(folder, "no.input", escape + "68 move 190 99\n" + click);
  const std::string onYes = WriteScript(folder, "yes.input", escape + "68 move 440 99\n" + click);
  const std::string onlyEscape = WriteScript(folder, "escape.input", escape);
  const auto play = [&](bool windowed, const std::string& script, std::vector<std::string> more) {
    const std::map<std::string, std::string> env = ScriptedRunEnvironment(windowed, folder);
    std::vector<std::string> args{"/SCREEN:Q7_GenericScreen", "/INPUT:" + script, "/UNPACED"};
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun run(args, env);
    const int status = run.Finish();
    return std::pair{status, run.GetOutput()};
  };
  // The exit prompt's lines (the main menu the front end opens on may have asked its own
  // question before the screen came over it).
  const std::regex popUpLine("FrontendMan: pop-up PopUp[0-9]+ shown: \"FEText.ConfirmExit\"[^\n]*");
  const auto popUps = [&](const std::string& out) {
    std::vector<std::string> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), popUpLine), end; it != end; ++it) lines.push_back(it->str());
    return lines;
  };

  // Up, and its frame once it has arrived.
  const std::string shot = folder.Path() + "/ExitPrompt.bmp";
  const auto [upStatus, up] = play(true, onlyEscape, {"/TICKS:70", "/SHOT:60," + shot});
  ASSERT_EQ(upStatus, 0) << up;
  EXPECT_EQ(Count(up, "the exit prompt is up\n"), 1u) << up;
  const std::vector<std::string> shown = popUps(up);
  ASSERT_EQ(shown.size(), 1u) << up;
  EXPECT_NE(shown[0].find("\"FEText.ConfirmExit\" [FEText.Yes] [FEText.No] [-]"), std::string::npos) << shown[0];
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/ExitPromptFrame.png";
  const char* rewrite = std::getenv("VUNKS_EXIT_PROMPT_PICTURE_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  // The button row (rows 50 to 140 from the bottom) is left out of the comparison.
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, true);
  for (int y = 50; y < 140; ++y)
    for (int x = 0; x < frame.width; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &mask, &VunksTest::NearLevel), "");
  const uint8_t* no = frame.At(110, 99);  // beside the word
  const uint8_t* yes = frame.At(520, 99);
  EXPECT_TRUE(no[0] > 150 && no[1] < 120 && no[2] < 120) << "No is red: " << +no[0] << " " << +no[1] << " " << +no[2];
  EXPECT_TRUE(yes[1] > 120 && yes[0] < 150 && yes[2] < 150)
      << "Yes is green: " << +yes[0] << " " << +yes[1] << " " << +yes[2];
  // The box's middle is its paper, neither button's colour nor the black behind it.
  const uint8_t* box = frame.At(320, 300);
  EXPECT_GT(box[0] + box[1] + box[2], 600) << +box[0] << " " << +box[1] << " " << +box[2];

  // Headless the same pop-up comes up.
  const auto [headlessStatus, headless] = play(false, onlyEscape, {"/TICKS:70"});
  EXPECT_EQ(headlessStatus, 0) << headless;
  EXPECT_NE(headless.find("running headless"), std::string::npos);
  EXPECT_EQ(popUps(headless), shown);

  // "FEText.No": the pop-up goes, a later frame shows what is behind it again.
  const std::string after = folder.Path() + "/AfterNo.bmp";
  const auto [noStatus, noOut] = play(true, onNo, {"/TICKS:120", "/SHOT:110," + after});
  EXPECT_EQ(noStatus, 0) << noOut;
  EXPECT_EQ(Count(noOut, "closed by its negative button\n"), 1u) << noOut;
  EXPECT_EQ(noOut.find("the player leaves the game"), std::string::npos);
  VunksTest::Frame gone;
  ASSERT_TRUE(VunksTest::ReadBmp(after, gone)) << after;
  // The box's paper gone: the dimmed garden behind it again.
  const uint8_t* where = gone.At(320, 300);
  EXPECT_LT(where[0] + where[1] + where[2], 300) << +where[0] << " " << +where[1] << " " << +where[2];

  // "FEText.Yes": the program ends by itself long before its ticks run out, with exit 0.
  const auto [yesStatus, yesOut] = play(true, onYes, {"/TICKS:2000"});
  EXPECT_EQ(yesStatus, 0) << yesOut;
  EXPECT_EQ(Count(yesOut, "the player leaves the game\n"), 1u) << yesOut;
  std::smatch stop;
  ASSERT_TRUE(std::regex_search(yesOut, stop, std::regex("Launch: stopping after ([0-9]+) ticks"))) << yesOut;
  std::smatch frontEnd;
  ASSERT_TRUE(std::regex_search(yesOut, frontEnd, std::regex("the front end is up after ([0-9]+) ticks")));
  EXPECT_LT(std::stoul(stop[1]), std::stoul(frontEnd[1]) + 200);
}

TEST(ProgramTest, ABadInputScriptStopsTheProgramNamingIt) {
  const VunksTest::TempFolder folder("vunks-input-bad");
  const std::string unknown = WriteScript(folder, "unknown.input", "1 key down Return\n2 key down Hyperspace\n");
  const std::string big = WriteScript(folder, "big.input", std::string((1u << 20) + 1, '#'));
  const struct {
    std::string arg, says;
  } cases[] = {
      {"/INPUT:" + unknown, unknown + ":2: \"Hyperspace\" is not a key's scancode name"},
      {"/INPUT:" + big, big + ": larger than 1048576 bytes"},
      {"/INPUT:" + folder.Path() + "/none.input", folder.Path() + "/none.input: cannot be read"},
      {"/INPUT:", "/INPUT needs a script file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    ProgramRun run({"/SCREEN:BaseScreen", c.arg}, {{"DISPLAY", ""}, {"XDG_DATA_HOME", folder.Path()}});
    EXPECT_EQ(run.Finish(), 2) << run.GetOutput();
    EXPECT_NE(run.GetOutput().find(c.says), std::string::npos) << run.GetOutput();
    EXPECT_EQ(run.GetOutput().find("Logic update started"), std::string::npos) << "refused before anything runs";
  }
}

// Without /MATCH the picture is the frame drawn after the 20th logic update since the front end
// came up: the screen base over the front end, in the window's size.
TEST(ProgramTest, TheShotSwitchOutsideAMatchSavesTheFrontEndsFrameAndRepeatsForMoreFrames) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder folder("vunks-shot-front-end");
  const std::string shot = folder.Path() + "/Screen.bmp";
  const std::string later = folder.Path() + "/Later.bmp";
  ProgramRun run({"/SCREEN:BaseScreen", "/UNPACED", "/SHOT:30," + later, "/SHOT:20," + shot},
                 {{"DISPLAY", server->GetDisplay()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"},
                  {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"XDG_DATA_HOME", folder.Path()}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string out = run.GetOutput();
  EXPECT_EQ(Count(out, "saved the frame of logic update 20\n"), 1u) << out;
  EXPECT_EQ(Count(out, "saved the frame of logic update 30\n"), 1u) << out;
  EXPECT_LT(out.find("logic update 20\n"), out.find("logic update 30\n")) << out;
  for (const std::string& file : {shot, later}) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 54u) << file;
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
  }
}

// SDL's off-screen driver gives a GL context but lists no display mode: with no saved
// resolution the program draws at the headless size, 1024 x 768, and never makes a frame buffer
// of no pixels.
TEST(ProgramTest, OnTheOffScreenDriverAFreshProgramDrawsAtTheHeadlessSize) {
  const VunksTest::TempFolder folder("vunks-offscreen-shot");
  const std::string shot = folder.Path() + "/Screen.bmp";
  ProgramRun run({"/SCREEN:BaseScreen", "/UNPACED", "/TICKS:25", "/SHOT:20," + shot},
                 {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"},
                  {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"XDG_DATA_HOME", folder.Path()}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string out = run.GetOutput();
  EXPECT_NE(out.find("Starting resolution: 1024.000000 \t x \t 768.000000"), std::string::npos) << out;
  EXPECT_EQ(out.find("failed to make complete framebuffer"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "saved the frame of logic update 20\n"), 1u) << out;
  std::ifstream in(shot, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 26u);
  auto word = [&](size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint8_t>(bytes[at + 3]) << 24);
  };
  EXPECT_EQ(word(18), 1024);
  EXPECT_EQ(std::abs(word(22)), 768);
}

// One computer match played headless (on the 1024 x 768 display it takes) and in windows filling
// X screens of 1024 x 768 and 1280 x 800: every turn line (the snapshot's and the land's
// checksums) is the same, so neither the display nor the drawing of frames changes the game.
TEST(ProgramTest, AMatchGivesTheSameTurnLinesHeadlessAndInWindowsOfTwoSizes) {
  const std::vector<std::string> match = {"/MATCH", "/TEAMS:2", "/VUNKS:4", "/CPU:5,5", "/SEED:111",
                                          "/LANDSEED:111", "/TURNS:3", "/UNPACED"};
  const std::regex turnLine("(^|\n)(turn [0-9]+ team [0-9]+ snap [0-9a-f]{8} land [0-9a-f]{8})(?=\n)");
  const auto turnLines = [&](const std::string& out) {
    std::vector<std::string> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), turnLine), end; it != end; ++it) lines.push_back((*it)[2]);
    return lines;
  };
  // The program's output on a display (none: headless), with a home and saves of its own.
  const auto play = [&](const std::string& display) {
    const VunksTest::TempFolder home("vunks-display-match");
    std::vector<std::string> args = match;
    if (display.empty()) args.push_back("/HEADLESS");
    ProgramRun run(args, {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", display.empty() ? "" : "x11"},
                          {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"HOME", home.Path()}, {"XDG_DATA_HOME", home.Path()},
                          {"LSAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_TRUE(run.IsStarted());
    run.Finish();  // a computer-only match stopped at its turn limit exits 1
    return run.GetOutput();
  };
  const std::string headless = play("");
  ASSERT_NE(headless.find("No display could be opened: running headless\n"), std::string::npos) << headless;
  const std::vector<std::string> lines = turnLines(headless);
  ASSERT_EQ(lines.size(), 3u) << headless;
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    ShellTest::XvfbServer server;
    ASSERT_TRUE(server.Start(width, height)) << server.GetError();
    const std::string windowed = play(server.GetDisplay());
    server.Stop();
    // The window's game display is the screen's size.
    EXPECT_NE(windowed.find("SetDisplayWidth = " + std::to_string(width) + ".000000\n"), std::string::npos) << windowed;
    EXPECT_NE(windowed.find("SetDisplayHeight = " + std::to_string(height) + ".000000\n"), std::string::npos);
    EXPECT_EQ(windowed.find("running headless"), std::string::npos);
    EXPECT_EQ(turnLines(windowed), lines);
  }
}

}  // namespace

namespace {

// A match whose land the player may shape, in a window: the landscape screen shows its seven
// buttons once the land is built, focused on the arrow, and Return there starts the match. The
// land's seed comes from the clock, so the picture is compared over the button row only.
TEST(ProgramTest, AnEditableLandShowsTheLandscapeScreensSevenButtonsAndReturnStartsTheMatch) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder folder("vunks-landscape-screen");
  const std::string shot = folder.Path() + "/LandscapeScreen.bmp";
  const std::string accept = WriteScript(folder, "accept.input", "1500 key down Return\n1502 key up Return\n");
  ProgramRun run({"/MATCH", "/SHAPELAND", "/CPU:5,4", "/TURNS:1", "/UNPACED", "/INPUT:" + accept, "/TICKS:4000",
                  "/SHOT:400," + shot},
                 ScriptedRunEnvironment(true, folder));
  run.Finish();  // a computer-only match stopped at its turn limit exits 1
  const std::string& out = run.GetOutput();
  EXPECT_EQ(out.find("ERROR! Failed to load bundle"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "saved the frame of game tick 400\n"), 1u) << out;
  EXPECT_NE(out.find("\nturn 1 team 0 snap "), std::string::npos) << out;
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  const std::string expectedPath = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/LandscapeScreenFrame.png";
  const char* rewrite = std::getenv("VUNKS_LANDSCAPE_SCREEN_PICTURE_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(expectedPath, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(expectedPath, expected)) << "cannot read " << expectedPath;
  ASSERT_EQ(frame.width, expected.width);
  ASSERT_EQ(frame.height, expected.height);
  // The button row: the inside of each button's box between the bottom guides (rows 0.6956 and
  // 0.9441 of the half height below the middle), seven boxes with eight margins of 0.0248 of
  // the height across; the gaps and the land above are left out.
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, false);
  const float half = frame.height / 2.0f, margin = frame.height * 7.95f / 320.0f;
  const float box = (frame.width - 2.0f - 8.0f * margin) / 7.0f;
  const int inset = 8;
  const int top = static_cast<int>(half + half * 111.3f / 160.0f) + inset;
  const int bottom = static_cast<int>(half + half * 151.05f / 160.0f) - inset;
  for (int i = 0; i < 7; ++i) {
    const int left = static_cast<int>(1.0f + margin + static_cast<float>(i) * (box + margin)) + inset;
    const int right = static_cast<int>(1.0f + margin + static_cast<float>(i) * (box + margin) + box) - inset;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) mask[static_cast<size_t>(frame.height - 1 - y) * frame.width + x] = true;
  }
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &mask, &VunksTest::NearLevel), "");
  // The arrow's box holds its green arrow.
  const uint8_t* arrow = frame.At(static_cast<int>(1.0f + margin + 6.0f * (box + margin) + box / 2), frame.height - 1 - static_cast<int>(half + half * 131.0f / 160.0f));
  EXPECT_TRUE(arrow[1] > 120 && arrow[0] < 150 && arrow[2] < 150) << +arrow[0] << " " << +arrow[1] << " " << +arrow[2];
}

// The launch starts the web service's reachability monitor for the configured host. Two
// programs pointed with /ONLINECONFIG at the loopback web service each report it known and
// reachable; pointed at a configuration that names no host, known and unreachable. One report
// each: nothing changes while they run.
TEST(ProgramTest, TheLaunchReportsTheConfiguredWebServicesReachability) {
  VunksTest::LoopbackWebService service("vunks-reachability");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = std::string(64, 'c');
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  ASSERT_TRUE(service.Start(options));
  VunksTest::ServerProcess& server = service.Server();
  auto config = [&](const std::string& name, const std::string& host) {
    const std::string path = folder.File(name);
    std::ofstream(path) << service.ConfigText(host, "");
    return path;
  };
  const std::string loopback = config("loopback.json", server.Address());
  const std::string none = config("none.json", "");
  struct Run {
    std::string config;
    std::string report;
    std::unique_ptr<ProgramRun> run;
  };
  Run runs[] = {{loopback, "Reachability of \"127.0.0.1\": known, reachable\n", nullptr},
                {loopback, "Reachability of \"127.0.0.1\": known, reachable\n", nullptr},
                {none, "Reachability of \"\": known, unreachable\n", nullptr}};
  for (size_t i = 0; i < std::size(runs); ++i) {
    const std::string home = folder.Path() + "/player" + std::to_string(i);
    runs[i].run = std::make_unique<ProgramRun>(
        std::vector<std::string>{"/TICKS:0", "/ONLINECONFIG:" + runs[i].config},
        std::map<std::string, std::string>{{"DISPLAY", ""},
                                           {"WAYLAND_DISPLAY", ""},
                                           {"HOME", home},
                                           {"XDG_DATA_HOME", home + "/share"},
                                           {"XDG_STATE_HOME", home + "/state"}});
    ASSERT_TRUE(runs[i].run->IsStarted());
  }
  for (Run& r : runs) {
    EXPECT_TRUE(r.run->ReadUntil(r.report, 60000)) << r.run->GetOutput();
    r.run->Signal(SIGTERM);
    r.run->FinishWithin(60000);
    EXPECT_EQ(Count(r.run->GetOutput(), "Reachability of "), 1u) << r.run->GetOutput();
  }
  EXPECT_EQ(server.Stop(), 0) << server.Output();
}

}  // namespace
