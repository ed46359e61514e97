// The program itself, run as the player runs it: headless where no display can be opened (or
// when told), and refusing a data folder it cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "ProgramRun.h"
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
  for (const char* arg : {"/TICKS:-1", "/SHOWN:x", "/FAST"}) {
    ProgramRun run({arg}, {{"DISPLAY", ""}});
    EXPECT_EQ(run.Finish(), 2) << arg << ": " << run.GetOutput();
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

}  // namespace

namespace {

// The script file of a test in its scratch folder.
std::string WriteScript(const VunksTest::TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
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
    std::map<std::string, std::string> env{{"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", folder.Path()}};
    if (windowed) {
      ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
      ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
      env["DISPLAY"] = server->GetDisplay();
      env["SDL_VIDEODRIVER"] = "x11";
      env["LIBGL_ALWAYS_SOFTWARE"] = "1";
      env["LSAN_OPTIONS"] = "detect_leaks=0";
    } else {
      env["DISPLAY"] = "";
    }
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
TEST(ProgramTest, TheShotSwitchOutsideAMatchSavesTheFrontEndsFrame) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder folder("vunks-shot-front-end");
  const std::string shot = folder.Path() + "/Screen.bmp";
  ProgramRun run({"/SCREEN:BaseScreen", "/UNPACED", "/SHOT:20," + shot},
                 {{"DISPLAY", server->GetDisplay()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"},
                  {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"XDG_DATA_HOME", folder.Path()}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  EXPECT_EQ(Count(run.GetOutput(), "saved the frame of logic update 20\n"), 1u) << run.GetOutput();
  std::ifstream in(shot, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 54u) << shot;
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
}

}  // namespace
