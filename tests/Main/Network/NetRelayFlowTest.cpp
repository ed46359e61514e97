// The internet transport against the project's relay, vunks-relay, started on 127.0.0.1 on a free
// port: a host and a joiner (two transports of this process, each with its own socket) meet,
// exchange stamped frames and leave; the relay's counters show what reached it. Between updates
// the test waits for a datagram on the transports' sockets (bounded), never for a time.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

const char* const kConfig = R"({"webServiceHost": "", "matchmakingHost": "127.0.0.1", "matchmakingPort": 6677,
  "relayCheckWords": {"createUser": "00001111", "host": "00001414", "search": "00001717", "searchByName": "00002020",
                      "join": "00002323", "leave": "00002929", "hide": "00003232", "kick": "00003535"},
  "relayReasons": {"startOver": "00000007", "gameFull": "00000008", "removedFromRoom": "00000009"}})";

std::map<std::string, std::string> g_Settings;
uint32_t ReadNumber(const char* key) {
  auto it = g_Settings.find(key);
  return it == g_Settings.end() ? 0 : static_cast<uint32_t>(std::stoul(it->second));
}
std::string ReadText(const char* key) {
  auto it = g_Settings.find(key);
  return it == g_Settings.end() ? std::string() : it->second;
}

struct Client {
  Client() : impl(std::make_unique<NetiPhoneInternetImpl>(false)), net(std::make_unique<NetiPhoneInternet>(impl.get())) {}
  std::unique_ptr<NetiPhoneInternetImpl> impl;
  std::unique_ptr<NetiPhoneInternet> net;
};

class NetRelayFlowTest : public testing::Test {
 protected:
  NetRelayFlowTest() : folder("relayflow") {}
  void SetUp() override {
    {
      std::ofstream out(folder.File("config.json"));
      out << kConfig;
    }
    VunksTest::ServerProcess::Options options;
    options.control = true;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    relay = std::make_unique<VunksTest::ServerProcess>(
        VUNKS_RELAY_PROGRAM, std::vector<std::string>{"--config", folder.File("config.json")}, options);
    ASSERT_TRUE(relay->IsListening()) << relay->Output();
    std::vector<std::string> problems;
    OnlineServiceConfig config = ParseOnlineServiceConfig(kConfig, problems);
    config.matchmakingPort = relay->Port();
    SetOnlineServiceConfig(config);
    SetNetSettingsReader({&ReadNumber, &ReadText});
    g_Settings = {{"WiFiGameName", "Flow room"}, {"WiFiGameMaxPlayers", "2"}};
  }
  void TearDown() override {
    ResetOnlineServiceConfig();
    SetNetSettingsReader({});
    g_Settings.clear();
  }
  // Updates every client until done is true (at most limit rounds); between rounds waits for a
  // datagram on their sockets.
  bool Until(const std::vector<Client*>& clients, const std::function<bool()>& done, int limit = 400) {
    for (int round = 0; round < limit; ++round) {
      for (Client* c : clients) c->net->Update();
      if (done()) return true;
      std::vector<pollfd> fds;
      for (Client* c : clients)
        if (c->impl->m_Socket >= 0) fds.push_back({c->impl->m_Socket, POLLIN, 0});
      ::poll(fds.data(), fds.size(), 50);
    }
    return false;
  }
  nlohmann::json Counters() {
    httplib::Client control("127.0.0.1", relay->ControlPort());
    auto reply = control.Get("/counters");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  }

  VunksTest::TempFolder folder;
  std::unique_ptr<VunksTest::ServerProcess> relay;
};

TEST_F(NetRelayFlowTest, AHostAndAJoinerMeetPlayAndLeave) {
  Client host, joiner;
  // The first request leaves in the first update: its answer is there for the second.
  host.net->Update();
  pollfd fd{host.impl->m_Socket, POLLIN, 0};
  ASSERT_EQ(::poll(&fd, 1, 10000), 1);
  host.net->Update();
  EXPECT_TRUE(host.impl->m_bUserCreated);
  host.net->StartNetworkSearch(true);
  ASSERT_TRUE(Until({&host}, [&] { return host.impl->m_MatchingState == eMatchingInLobby; }));
  EXPECT_TRUE(host.net->IsConnected());
  const uint32_t room = host.impl->m_uGameID;
  ASSERT_NE(room, 0u);

  joiner.net->StartNetworkSearch(false);
  ASSERT_TRUE(Until({&host, &joiner}, [&] {
    return joiner.impl->m_bUserCreated && joiner.impl->m_MatchingState == eMatchingIdle &&
           joiner.net->GetNumGamesFound() > 0;
  }));
  ASSERT_EQ(joiner.net->GetNumGamesFound(), 1u);
  PeerInformationRef game = joiner.net->GetGameData(0);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->GetPeerId(), std::to_string(room));
  EXPECT_EQ(game->GetPeerDescription(), "Flow room");
  joiner.net->JoinGame(game->GetPeerId().c_str());
  ASSERT_TRUE(Until({&host, &joiner}, [&] {
    return joiner.impl->m_MatchingState == eMatchingInLobby && host.net->GetNumPeersConnected() == 1;
  }));

  host.net->StopAdvertisingGame();
  ASSERT_TRUE(Until({&host, &joiner}, [&] {
    return host.impl->m_MatchingState == eMatchingInGame && joiner.impl->m_RoomInfo.hidden;
  }));

  // Frames both ways, stamped with the real sender, a forged id included.
  host.net->SessionSendSomeData("from host", 9);
  const uint32_t joinerId = joiner.impl->m_User.userId;
  joiner.impl->m_User.userId = 12345;  // the joiner claims another id; the relay puts its own
  joiner.net->SessionSendSomeData("from joiner", 11);
  joiner.impl->m_User.userId = joinerId;
  uint8_t buffer[566];
  uint32_t length = 0, sender = 0;
  ASSERT_TRUE(Until({&host, &joiner}, [&] { return joiner.impl->m_uNumReceiveFrames > 0 && host.impl->m_uNumReceiveFrames > 0; }));
  joiner.net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "from host");
  EXPECT_EQ(sender, host.impl->m_User.userId);
  length = 0;
  host.net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "from joiner");
  EXPECT_EQ(sender, joinerId);

  host.net->DisconnectFromNetwork();
  ASSERT_TRUE(Until({&host, &joiner}, [&] { return host.impl->m_MatchingState == eMatchingIdle; }));
  EXPECT_EQ(host.impl->m_RoomInfo.gameId, 0u);
  const nlohmann::json c = Counters();
  EXPECT_EQ(c["usersCreated"], 2);
  EXPECT_EQ(c["roomsCreated"], 1);
}

TEST_F(NetRelayFlowTest, ASessionSearchingOverTheTransportListsTheRoom) {
  Client host, joiner;
  host.net->StartNetworkSearch(true);
  ASSERT_TRUE(Until({&host}, [&] { return host.impl->m_MatchingState == eMatchingInLobby; }));
  joiner.net->StartNetworkSearch(false);
  ASSERT_TRUE(Until({&host, &joiner}, [&] { return joiner.net->GetNumGamesFound() > 0; }));
  // The session reads the listed game's id as an unsigned decimal peer id.
  PeerInformationRef game = joiner.net->GetGameData(0);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->PeerIdValue(), host.impl->m_uGameID);
}

}  // namespace
