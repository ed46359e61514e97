// Two and three instances of the program playing one network match through the project's relay,
// vunks-relay, started on 127.0.0.1 on a free port: a configuration naming it is written, each
// instance gets a save folder of its own and plays its team from the pad script, and every
// process is stopped by its id. Each instance prints the match's turn lines and its result;
// they must agree line for line. Also: the relay dropping some of the relayed frames, a joiner
// whose saved resolution is 800 x 600, the joiner stopped after turn 2 (the host is left, with
// its prompt in a window on an X server of the test's own compared with HostLeft.png beside
// this file), and a joiner put out of step before turn 3.
//
// Regenerating the picture (after a change that moves what the prompt or the match draws, on
// purpose): VUNKS_NETWORK_PICTURES_REWRITE=1 build/tests/Main/App/Match/NetworkMatchTests writes
// it beside this file; look at it, then commit it. VUNKS_NETWORK_PICTURES_DUMP=<folder> writes
// the frame the test sees there (PNG).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_NETWORK_PICTURES_REWRITE",
                                      "VUNKS_NETWORK_PICTURES_DUMP"};

// Every run of a case ends within this (the relay's start, the lobby and six turns take well
// under it).
constexpr int kGuardMs = 300000;
constexpr uint32_t kTurns = 6;

// The host's match: two Vunks a team, six turns, each turn ended by a shot of the pad script.
std::vector<std::string> MatchSwitches(uint32_t teams) {
  return {"/TEAMS:" + std::to_string(teams), "/VUNKS:2", "/SCHEME:Beginner", "/LANDSEED:7", "/SEED:7",
          "/TURNS:" + std::to_string(kTurns), std::string("/PADS:") + VUNKS_MATCH_PADS};
}

// The lines of a run that a match prints: its turns and its result.
std::vector<std::string> MatchLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("turn ", 0) == 0 || line.rfind("result ", 0) == 0) lines.push_back(line);
  return lines;
}

bool Has(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

class NetworkMatchTest : public testing::Test {
 protected:
  NetworkMatchTest() : m_Folder("netmatch") {}

  void SetUp() override {
    // The shipped configuration without its web service, its matchmaking at the relay.
    std::ifstream in(ShellTest::RuntimeTree() + "/Contents/Resources/OnlineService.json");
    m_Config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(m_Config.is_object());
    m_Config["webServiceHost"] = "";
    m_Config["matchmakingHost"] = "127.0.0.1";
    WriteConfig();
    VunksTest::ServerProcess::Options options;
    options.control = true;
    options.env = {{"HOME", m_Folder.Path()}, {"XDG_DATA_HOME", m_Folder.Path()}};
    m_Relay = std::make_unique<VunksTest::ServerProcess>(
        VUNKS_RELAY_PROGRAM, std::vector<std::string>{"--config", ConfigPath()}, options);
    ASSERT_TRUE(m_Relay->IsListening()) << m_Relay->Output();
    m_Config["matchmakingPort"] = m_Relay->Port();
    WriteConfig();
    m_Start = std::chrono::steady_clock::now();
  }

  std::string ConfigPath() const { return m_Folder.File("OnlineService.json"); }
  void WriteConfig() { std::ofstream(ConfigPath()) << m_Config.dump(2) << "\n"; }

  // What is left of the case's guard.
  int GuardLeftMs() const {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_Start);
    return std::max<int>(1000, kGuardMs - static_cast<int>(spent.count()));
  }

  // An instance's save, state and home folders, below the case's folder.
  std::map<std::string, std::string> Environment(const std::string& name) {
    const std::string home = m_Folder.Path() + "/" + name;
    std::filesystem::create_directories(home);
    return {{"HOME", home}, {"XDG_DATA_HOME", home}, {"XDG_STATE_HOME", home}, {"SDL_VIDEODRIVER", "offscreen"}};
  }

  std::unique_ptr<ProgramRun> Start(std::vector<std::string> switches, const std::map<std::string, std::string>& env) {
    switches.push_back("/ONLINECONFIG:" + ConfigPath());
    auto run = std::make_unique<ProgramRun>(switches, env, ProgramRun::kAsAPlayerSeesIt);
    EXPECT_TRUE(run->IsStarted());
    return run;
  }
  std::unique_ptr<ProgramRun> StartHost(uint32_t teams, std::vector<std::string> extra = {},
                                        std::map<std::string, std::string> env = {}) {
    std::vector<std::string> switches{"/NET:host", "/NETNAME:Host", "/NETGAME:Room", "/HEADLESS"};
    for (const std::string& s : MatchSwitches(teams)) switches.push_back(s);
    for (const std::string& s : extra) switches.push_back(s);
    auto host = Start(switches, env.empty() ? Environment("host") : env);
    // The joiners search once the game is listed.
    EXPECT_TRUE(host->ReadUntil("network: hosting", GuardLeftMs())) << host->GetOutput();
    return host;
  }
  std::unique_ptr<ProgramRun> StartJoiner(const std::string& name, std::vector<std::string> extra = {}) {
    std::vector<std::string> switches{"/NET:join", "/NETNAME:" + name, "/HEADLESS", "/TURNS:" + std::to_string(kTurns),
                                      std::string("/PADS:") + VUNKS_MATCH_PADS};
    for (const std::string& s : extra) switches.push_back(s);
    return Start(switches, Environment(name));
  }

  // Every run read to its end side by side (none blocks on its output), within the guard.
  std::vector<int> FinishAll(const std::vector<ProgramRun*>& runs) {
    std::vector<std::future<int>> ends;
    const int guard = GuardLeftMs();
    for (ProgramRun* run : runs) ends.push_back(std::async(std::launch::async, [run, guard] { return run->FinishWithin(guard); }));
    std::vector<int> codes;
    for (auto& end : ends) codes.push_back(end.get());
    return codes;
  }

  nlohmann::json Counters() {
    httplib::Client control("127.0.0.1", m_Relay->ControlPort());
    auto reply = control.Get("/counters");
    return reply && reply->status == 200 ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
  }
  bool Control(const std::string& path) {
    httplib::Client control("127.0.0.1", m_Relay->ControlPort());
    auto reply = control.Post(path, "", "text/plain");
    return reply && reply->status == 200;
  }

  // The same six turn lines and the same result on every instance, each ended with 0.
  void ExpectOneMatch(const std::vector<ProgramRun*>& runs, const std::vector<int>& codes) {
    ASSERT_EQ(runs.size(), codes.size());
    const std::vector<std::string> first = MatchLines(runs[0]->GetOutput());
    // A match cut short shows every instance's output, where the one that stalled may be another.
    if (first.size() != kTurns + 1)
      for (size_t i = 1; i < runs.size(); ++i) std::cerr << "== instance " << i << ":\n" << runs[i]->GetOutput();
    ASSERT_EQ(first.size(), kTurns + 1) << runs[0]->GetOutput();
    EXPECT_EQ(first.back(), "result stopped after " + std::to_string(kTurns) + " turns");
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(codes[i], 0) << runs[i]->GetOutput();
      EXPECT_EQ(MatchLines(runs[i]->GetOutput()), first) << "instance " << i << ":\n" << runs[i]->GetOutput();
      EXPECT_FALSE(Has(runs[i]->GetOutput(), "network: out of step")) << runs[i]->GetOutput();
      // Every team's health bar has the frame of its own colour.
      EXPECT_FALSE(Has(runs[i]->GetOutput(), "has no frame")) << runs[i]->GetOutput();
    }
  }

  VunksTest::TempFolder m_Folder;
  nlohmann::json m_Config;
  std::unique_ptr<VunksTest::ServerProcess> m_Relay;
  std::chrono::steady_clock::time_point m_Start;
};

TEST_F(NetworkMatchTest, TwoInstancesPlayOneMatch) {
  auto host = StartHost(2);
  auto joiner = StartJoiner("Joiner");
  const std::vector<ProgramRun*> runs{host.get(), joiner.get()};
  ExpectOneMatch(runs, FinishAll(runs));
  EXPECT_TRUE(Has(joiner->GetOutput(), "network: joined")) << joiner->GetOutput();
}

TEST_F(NetworkMatchTest, ThreeInstancesPlayOneMatch) {
  auto host = StartHost(3);
  auto first = StartJoiner("First");
  auto second = StartJoiner("Second");
  const std::vector<ProgramRun*> runs{host.get(), first.get(), second.get()};
  ExpectOneMatch(runs, FinishAll(runs));
}

TEST_F(NetworkMatchTest, TheMatchHoldsWhenTheRelayDropsFrames) {
  ASSERT_TRUE(Control("/frames?drop=0.05&seed=11"));
  auto host = StartHost(2);
  auto joiner = StartJoiner("Joiner");
  const std::vector<ProgramRun*> runs{host.get(), joiner.get()};
  ExpectOneMatch(runs, FinishAll(runs));
  const nlohmann::json counters = Counters();
  EXPECT_GT(counters.value("framesDroppedByControl", 0), 0) << counters.dump();
}

TEST_F(NetworkMatchTest, AJoinerOfAnotherResolutionPlaysTheSameMatch) {
  // The joiner's saved display settings (a player's plain entries, as older saves hold them).
  std::map<std::string, std::string> env = Environment("Joiner");
  std::filesystem::create_directories(env["XDG_DATA_HOME"] + "/Vunks");
  std::ofstream(env["XDG_DATA_HOME"] + "/Vunks/SaveData3.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "<key>ResolutionWidth</key><integer>800</integer>\n<key>ResolutionHeight</key><integer>600</integer>\n"
         "<key>bFullscreen</key><false/>\n</dict>\n</plist>\n";
  auto host = StartHost(2);
  auto joiner = StartJoiner("Joiner");
  const std::vector<ProgramRun*> runs{host.get(), joiner.get()};
  ExpectOneMatch(runs, FinishAll(runs));
}

TEST_F(NetworkMatchTest, AHostLeftAloneSaysSoAndCleansUp) {
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(VunksTest::kWidth, VunksTest::kHeight)) << server.GetError();
  std::map<std::string, std::string> env = Environment("host");
  for (const auto& [key, value] : VunksTest::WindowEnvironment(server.GetDisplay(), env["XDG_DATA_HOME"])) env[key] = value;
  const std::string picture = m_Folder.File("HostLeft.bmp");
  std::vector<std::string> switches{"/NET:host", "/NETNAME:Host", "/NETGAME:Room", "/NETSHOT:" + picture};
  for (const std::string& s : MatchSwitches(2)) switches.push_back(s);
  auto host = Start(switches, env);
  ASSERT_TRUE(host->ReadUntil("network: hosting", GuardLeftMs())) << host->GetOutput();
  auto joiner = StartJoiner("Joiner");
  // The host is read on a thread of its own meanwhile, so that it never blocks on its output.
  auto hostEnd = std::async(std::launch::async, [&] { return host->FinishWithin(GuardLeftMs()); });
  ASSERT_TRUE(joiner->ReadUntil("turn 2 ", GuardLeftMs())) << joiner->GetOutput();
  joiner->Signal(SIGKILL);
  joiner->Finish();
  EXPECT_EQ(hostEnd.get(), 0);
  const std::string out = host->GetOutput();
  EXPECT_FALSE(Has(out, "running headless")) << out;
  const size_t left = out.find("prompt FEText.AllPlayersLeft");
  const size_t disconnecting = out.find("prompt FEText.Disconnecting");
  ASSERT_NE(left, std::string::npos) << out;
  ASSERT_NE(disconnecting, std::string::npos) << out;
  EXPECT_LT(left, disconnecting);
  const std::vector<std::string> lines = MatchLines(out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "result left") << out;
  EXPECT_TRUE(Has(out, "saved the frame of the network prompt")) << out;
  // The host left its room (its leave request reached the relay); the stopped joiner is forgotten once it has been silent long enough
  // (the relay's clock moved on past that), and the room goes with it.
  const nlohmann::json before = Counters();
  EXPECT_GE(before["requests"].value("29", 0), 1) << before.dump();
  ASSERT_TRUE(Control("/clock?advanceMs=600000"));
  const nlohmann::json counters = Counters();
  EXPECT_EQ(counters.value("roomsLive", -1), 0) << counters.dump();
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(picture, frame));
  VunksTest::DumpPicture(frame, kPictures.dump, "WindowHostLeft");
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(kPictures.folder + "/HostLeft.png", expected));
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << VunksTest::Mismatch(frame, expected);
  // The prompt's box at the display's centre: the match behind it stands wherever its turn had
  // got to when the joiner went.
  std::vector<bool> box(static_cast<size_t>(frame.width) * frame.height, false);
  for (int y = frame.height * 35 / 100; y < frame.height * 64 / 100; ++y)
    for (int x = frame.width / 8; x < frame.width * 7 / 8; ++x)
      box[static_cast<size_t>(y) * frame.width + x] = !VunksTest::WindowOnlyPixel(frame, expected, x, y);
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &box, &VunksTest::NearLevel), "") << "the host's prompt against HostLeft.png";
}

#if VUNKS_DEVELOPER
TEST_F(NetworkMatchTest, AJoinerOutOfStepIsResynchronised) {
  auto host = StartHost(2);
  auto joiner = StartJoiner("Joiner", {"/NETDESYNC:3"});
  const std::vector<ProgramRun*> runs{host.get(), joiner.get()};
  const std::vector<int> codes = FinishAll(runs);
  const std::string out = joiner->GetOutput();
  EXPECT_EQ(codes, (std::vector<int>{0, 0})) << host->GetOutput() << out;
  const std::vector<std::string> hostLines = MatchLines(host->GetOutput()), joinerLines = MatchLines(out);
  ASSERT_EQ(hostLines.size(), kTurns + 1) << host->GetOutput();
  ASSERT_EQ(joinerLines.size(), kTurns + 1) << out;
  EXPECT_TRUE(Has(out, "put out of step before turn 3")) << out;
  // The machines compare their states between turns 2 and 3: the joiner's differs, and a
  // transfer puts it back before turn 3 starts.
  EXPECT_TRUE(Has(out, "network: out of step after turn 2")) << out;
  EXPECT_TRUE(Has(out, "network: back in step after turn 2")) << out;
  for (size_t i = 0; i < hostLines.size(); ++i) EXPECT_EQ(joinerLines[i], hostLines[i]) << out;
}
#else
TEST_F(NetworkMatchTest, TheOutOfStepSwitchIsRefusedWithoutTheDeveloperTools) {
  ProgramRun run({"/NET:join", "/NETDESYNC:3"}, Environment("Joiner"), ProgramRun::kAsAPlayerSeesIt);
  EXPECT_EQ(run.Finish(), 2);
  EXPECT_TRUE(Has(run.GetOutput(), "unknown switch \"/NETDESYNC:3\"")) << run.GetOutput();
}
#endif

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
