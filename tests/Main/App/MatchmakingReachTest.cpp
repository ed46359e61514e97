// The matchmaking reachability the screens read (GetTransportReach, which the game installs): the
// internet transport's own monitor of the configured relay host, against vunks-relay started on
// 127.0.0.1 on a free port. Each question is asked in a fresh process, whose transport is made by
// the question.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/EngineTest.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

nlohmann::json Counters(const VunksTest::ServerProcess& relay) {
  httplib::Client control("127.0.0.1", relay.ControlPort());
  auto reply = control.Get("/counters");
  return reply && reply->status == 200 ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
}

// One datagram of a wrong tag from a socket of the test, and the relay's answer to it (type 1),
// read within a bounded guard: once it is back, everything sent to the relay before it has been
// taken and counted.
bool SendOneAndHearTheAnswer(int port) {
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in relay{};
  relay.sin_family = AF_INET;
  relay.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  relay.sin_port = htons(static_cast<uint16_t>(port));
  const uint8_t junk[20] = {'n', 'o', 't', ' ', 'a', ' ', 't', 'a', 'g'};
  bool answered = ::connect(s, reinterpret_cast<sockaddr*>(&relay), sizeof relay) == 0 &&
                  ::send(s, junk, sizeof junk, 0) == static_cast<ssize_t>(sizeof junk);
  pollfd fd{s, POLLIN, 0};
  uint8_t reply[64];
  answered = answered && ::poll(&fd, 1, 60000) == 1 && ::recv(s, reply, sizeof reply, 0) == 20;
  ::close(s);
  return answered;
}

// Reachable while the configured relay host can be routed to (the loopback relay), unreachable
// for one that cannot (the broadcast address, which no unicast socket can be connected to); the
// answer is there at the first question. Asking makes the transport but opens no game socket, and
// the relay's counters show nothing from it.
TEST(MatchmakingReach, TheScreensReadTheRelayHostsRouteAndAskingSendsTheRelayNothing) {
  const VunksTest::TempFolder folder("vunks-matchmaking-reach");
  std::ofstream(folder.File("relay.json")) << R"({"webServiceHost": "", "matchmakingHost": "127.0.0.1"})" << "\n";
  VunksTest::ServerProcess::Options options;
  options.control = true;
  options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
  VunksTest::ServerProcess relay(VUNKS_RELAY_PROGRAM, {"--config", folder.File("relay.json")}, options);
  ASSERT_TRUE(relay.IsListening()) << relay.Output();

  const struct {
    const char* host;
    TransportReach reach;
  } cases[] = {{"127.0.0.1", TransportReach::kReachable}, {"255.255.255.255", TransportReach::kUnreachable}};
  for (const auto& c : cases) {
    VunksTest::InFreshProcess([&] {
      OnlineServiceConfig config;
      config.valid = true;
      config.matchmakingHost = c.host;
      config.matchmakingPort = relay.Port();
      SetOnlineServiceConfig(config);
      EXPECT_EQ(GetTransportReach(), TransportReach::kNoTransport);  // before the game installs its query
      InstallGameHooks();
      for (int question = 0; question < 3; ++question) EXPECT_EQ(GetTransportReach(), c.reach) << c.host;
      EXPECT_EQ(NetiPhoneInternetImpl::theInstance()->Host(), c.host);
      EXPECT_EQ(NetiPhoneInternetImpl::theInstance()->m_Socket, -1) << c.host;
    });
  }
  ASSERT_TRUE(SendOneAndHearTheAnswer(relay.Port()));
  const nlohmann::json counters = Counters(relay);
  ASSERT_TRUE(counters.is_object());
  EXPECT_EQ(counters["datagrams"], 1) << counters.dump();  // the test's own datagram only
  EXPECT_EQ(counters["versionOld"], 1) << counters.dump();  // answered with type 1
  EXPECT_TRUE(counters["requests"].empty()) << counters.dump();
  EXPECT_EQ(counters["usersCreated"], 0) << counters.dump();
}

}  // namespace
