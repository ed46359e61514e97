// The program itself, run as the player runs it: headless where no display can be opened (or
// when told), and refusing a data folder it cannot use.
#include <gtest/gtest.h>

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
