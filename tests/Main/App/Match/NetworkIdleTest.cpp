// A run that never starts a network game sends nothing to the relay: the program, with an
// online configuration naming a relay that listens on 127.0.0.1 (vunks-relay on a free port),
// plays a match of two computer teams, and another run stays in the front end for 500 updates;
// the relay's counters show no datagram from either. A datagram of the test's own, sent to the
// same port afterwards, shows that the relay counts what reaches it there.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"

namespace {

class NetworkIdleTest : public testing::Test {
 protected:
  NetworkIdleTest() : folder("vunks-netidle") {}
  void SetUp() override {
    VunksTest::ServerProcess::Options options;
    options.control = true;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    // The relay reads the shipped configuration's check words; its port is its own.
    std::ifstream in(ShellTest::RuntimeTree() + "/Contents/Resources/OnlineService.json");
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    config["webServiceHost"] = "";
    relayConfig = folder.Path() + "/relay.json";
    std::ofstream(relayConfig) << config.dump(2) << "\n";
    relay = std::make_unique<VunksTest::ServerProcess>(VUNKS_RELAY_PROGRAM,
                                                       std::vector<std::string>{"--config", relayConfig}, options);
    ASSERT_TRUE(relay->IsListening()) << relay->Output();
    // The game's configuration: no web service, the relay where it listens.
    config["matchmakingHost"] = "127.0.0.1";
    config["matchmakingPort"] = relay->Port();
    gameConfig = folder.Path() + "/game.json";
    std::ofstream(gameConfig) << config.dump(2) << "\n";
  }
  nlohmann::json Counters() {
    httplib::Client control("127.0.0.1", relay->ControlPort());
    auto reply = control.Get("/counters");
    return reply && reply->status == 200 ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
  }
  uint64_t Datagrams() {
    const nlohmann::json c = Counters();
    return c.is_object() && c.contains("datagrams") ? c["datagrams"].get<uint64_t>() : ~uint64_t{0};
  }
  // The program with a scratch home of its own in the test's folder; its exit code.
  int Run(const std::vector<std::string>& args, const std::string& home, std::string& output) {
    const std::string path = folder.Path() + "/" + home;
    std::map<std::string, std::string> env = {
        {"HOME", path}, {"XDG_DATA_HOME", path + "/data"}, {"XDG_STATE_HOME", path + "/state"}, {"DISPLAY", ""}};
    std::vector<std::string> all = args;
    all.push_back("/ONLINECONFIG:" + gameConfig);
    ShellTest::ProgramRun run(all, env);
    const int code = run.FinishWithin(240000);
    output = run.GetOutput();
    return code;
  }

  VunksTest::TempFolder folder;
  std::string relayConfig, gameConfig;
  std::unique_ptr<VunksTest::ServerProcess> relay;
};

TEST_F(NetworkIdleTest, ARunWithoutANetworkGameSendsNothingToTheRelay) {
  std::string output;
  // A match stopped by its turn count ends with exit 1 and says so.
  EXPECT_EQ(Run({"/MATCH", "/TEAMS:2", "/VUNKS:2", "/CPU:5,5", "/SEED:1", "/LANDSEED:1", "/TURNS:4"}, "match", output),
            1);
  ASSERT_NE(output.find("result stopped after 4 turns"), std::string::npos) << output;
  EXPECT_EQ(Run({"/TICKS:500"}, "frontend", output), 0) << output;
  EXPECT_EQ(Datagrams(), 0u) << Counters().dump() << "\n" << relay->Output();

  // One datagram to the same port is counted: the relay listened where the game would send.
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(relay->Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const char probe[4] = {'p', 'r', 'o', 'b'};
  ASSERT_EQ(::sendto(s, probe, sizeof probe, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 4);
  ::close(s);
  // The relay counts on a thread of its own: asked until it has (bounded by the number of asks).
  uint64_t n = 0;
  for (int i = 0; i < 500 && n != 1; ++i) n = Datagrams();
  EXPECT_EQ(n, 1u) << Counters().dump();
}

}  // namespace
