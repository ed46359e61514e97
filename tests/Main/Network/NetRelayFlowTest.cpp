// The internet transport against the project's relay, vunks-relay, started on 127.0.0.1 on a free
// port: a host and a joiner (two transports of this process, each with its own socket) meet,
// exchange stamped frames and leave; the relay's counters show what reached it. Between updates
// the test waits for a datagram on the transports' sockets (bounded), never for a time.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "XBase/ZelTime.h"
#include "VunksVUD/Network/tNetSearchResult.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"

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
  bool Control(const std::string& path) {
    httplib::Client control("127.0.0.1", relay->ControlPort());
    auto reply = control.Post(path, "", "text/plain");
    return reply && reply->status == 200;
  }
  // The relay's count of requests of a type, once it has taken at least want of them (it reads
  // its socket on a thread of its own); bounded.
  uint64_t Requests(int32_t type, uint64_t want) {
    uint64_t n = 0;
    for (int i = 0; i < 200; ++i) {
      const nlohmann::json c = Counters();
      const std::string key = std::to_string(type);
      n = c.contains("requests") && c["requests"].contains(key) ? c["requests"][key].get<uint64_t>() : 0;
      if (n >= want) break;
    }
    return n;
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
  // The session's search runs over the joiner's transport and takes its listed game.
  tNetSession session(joiner.net.get());
  session.Search();
  ASSERT_TRUE(Until({&host, &joiner}, [&] {
    session.Update();
    return session.GetNumResults() > 0;
  }));
  for (int i = 0; i < 5; ++i) session.Update();
  ASSERT_EQ(session.GetNumResults(), 1u);
  EXPECT_EQ(std::string(session.GetResult(0)->GetName()), std::to_string(host.impl->m_uGameID));
  EXPECT_STREQ(session.GetResult(0)->GetDescription(), "Flow room");
  EXPECT_EQ(session.GetResult(0)->GetAddress().Get(), host.impl->m_uGameID);
  session.Kill();
  for (int i = 0; i < 5; ++i) session.Update();
}

// A host request while a search is under way waits as the pending request, and hosting starts
// when the search's result arrives; a third request in between replaces the pending one and says
// so. The relay sees one search and one host request, and no join.
TEST_F(NetRelayFlowTest, AHostRequestDuringASearchWaitsForItsResultAndAThirdReplacesIt) {
  Client c;
  ASSERT_TRUE(Until({&c}, [&] { return c.impl->m_bUserCreated; }));
  c.net->StartNetworkSearch(false);
  c.net->StartNetworkSearch(true);
  EXPECT_EQ(c.impl->m_MatchingState, eMatchingSearchGame);
  EXPECT_EQ(c.impl->m_MatchingStateNext, eMatchingHostGame);
  {
    VunksTest::LogCapture log;
    c.net->JoinGame("12");
    c.net->StartNetworkSearch(true);
    EXPECT_EQ(log.Count("*********** non idle state eMatchingHostGame skipped for eMatchingJoinGame!!!\n"), 1u)
        << log.Text();
    EXPECT_EQ(log.Count("*********** non idle state eMatchingJoinGame skipped for eMatchingHostGame!!!\n"), 1u)
        << log.Text();
  }
  EXPECT_EQ(c.impl->m_MatchingStateNext, eMatchingHostGame);
  ASSERT_TRUE(Until({&c}, [&] { return c.impl->m_MatchingState == eMatchingInLobby; }));
  EXPECT_NE(c.impl->m_uGameID, 0u);
  EXPECT_EQ(Requests(17, 1), 1u);
  EXPECT_EQ(Requests(14, 1), 1u);
  EXPECT_EQ(Counters()["requests"].count("23"), 0u);
}

TEST_F(NetRelayFlowTest, AskingReachabilitySendsNothingAndWithheldAnswersAreRepeatedThenTimeOut) {
  Client c;
  c.impl->GetReachability()->Check();
  EXPECT_TRUE(c.net->IsReachable());
  EXPECT_EQ(Counters()["datagrams"], 0);
  // The first request of all (create user) reaches the relay in the update that opens the
  // socket; had the send that connects dropped it, the next try would leave only in call 151.
  c.net->Update();
  EXPECT_EQ(Requests(11, 1), 1u);
  ASSERT_TRUE(Until({&c}, [&] { return c.impl->m_bUserCreated; }));
  ASSERT_TRUE(Control("/withhold?on=1"));
  c.net->StartNetworkSearch(true);
  c.net->Update();  // call 0: the host request is at the relay before call 1
  EXPECT_EQ(Requests(14, 1), 1u);
  int call = 1;
  for (; call < 1300 && !c.net->ServerTimedOut(); ++call) c.net->Update();
  EXPECT_EQ(call - 1, 1255);
  EXPECT_EQ(Requests(14, 5), 5u);  // calls 0, 251, 502, 753 and 1004
  EXPECT_EQ(Requests(11, 1), 1u);  // and the user was made once
}

TEST_F(NetRelayFlowTest, ScriptedRefusalsReachTheQueries) {
  Client host, joiner;
  host.net->StartNetworkSearch(true);
  ASSERT_TRUE(Until({&host}, [&] { return host.impl->m_MatchingState == eMatchingInLobby; }));
  ASSERT_TRUE(Until({&joiner}, [&] { return joiner.impl->m_bUserCreated; }));
  ASSERT_TRUE(Control("/script?request=23&reply=25&reason=8"));
  joiner.net->JoinGame(std::to_string(host.impl->m_uGameID).c_str());
  ASSERT_TRUE(Until({&joiner}, [&] { return joiner.net->WasCancelled(); }));
  EXPECT_TRUE(joiner.net->IsReasonGameFull());
  // A room the relay does not know: refused with another reason.
  joiner.net->DisconnectFromNetwork();  // clears the reason
  EXPECT_FALSE(joiner.net->ServerRequestFailed());
  joiner.net->JoinGame("1");
  ASSERT_TRUE(Until({&joiner}, [&] { return joiner.net->ServerRequestFailed(); }));
  EXPECT_TRUE(joiner.net->ServerRequestFailedJoin());
  EXPECT_FALSE(joiner.net->IsReasonGameFull());
}

TEST_F(NetRelayFlowTest, AThousandFramesEachWayArriveOnceInOrderStamped) {
  Client host, joiner;
  host.net->StartNetworkSearch(true);
  ASSERT_TRUE(Until({&host}, [&] { return host.impl->m_MatchingState == eMatchingInLobby; }));
  joiner.net->JoinGame(std::to_string(host.impl->m_uGameID).c_str());
  ASSERT_TRUE(Until({&host, &joiner}, [&] {
    return joiner.impl->m_MatchingState == eMatchingInLobby && host.net->GetNumPeersConnected() == 1 &&
           joiner.net->GetNumPeersConnected() == 1;
  }));
  const uint32_t hostId = host.impl->m_User.userId, joinerId = joiner.impl->m_User.userId;
  uint32_t nextAtHost = 0, nextAtJoiner = 0;
  auto take = [](Client& c, uint32_t& next, uint32_t from) {
    uint8_t buffer[566];
    for (;;) {
      uint32_t length = 0, sender = 0;
      c.net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
      if (length == 0) return;
      uint32_t n = 0;
      std::memcpy(&n, buffer, sizeof n);
      EXPECT_EQ(n, next) << "once and in order";
      EXPECT_EQ(sender, from);
      EXPECT_EQ(length, 566u);
      next = n + 1;
    }
  };
  for (uint32_t window = 0; window < 50; ++window) {
    // 20 frames on every 100 ms of the relay's clock: within its 500 frames a second.
    ASSERT_TRUE(Control("/clock?advanceMs=100"));
    for (uint32_t i = 0; i < 20; ++i) {
      uint8_t frame[566] = {};
      const uint32_t n = window * 20 + i;
      std::memcpy(frame, &n, sizeof n);
      host.net->SessionSendSomeData(frame, sizeof frame);
      joiner.net->SessionSendSomeData(frame, sizeof frame);
    }
    ASSERT_TRUE(Until({&host, &joiner}, [&] {
      take(host, nextAtHost, joinerId);
      take(joiner, nextAtJoiner, hostId);
      return nextAtHost == (window + 1) * 20 && nextAtJoiner == (window + 1) * 20;
    })) << "window " << window;
  }
  EXPECT_EQ(host.net->GetNumPacketsReceivedLost(), 0u);
  EXPECT_EQ(joiner.net->GetNumPacketsReceivedLost(), 0u);
}

// Sends the 20 frames of one window, numbered from window * 20, each of 566 bytes.
void SendWindow(Client& c, uint32_t window) {
  for (uint32_t i = 0; i < 20; ++i) {
    uint8_t frame[566] = {};
    const uint32_t n = window * 20 + i;
    std::memcpy(frame, &n, sizeof n);
    c.net->SessionSendSomeData(frame, sizeof frame);
  }
}

// Takes every queued frame: each must be the next number and carry the expected stamp.
bool TakeFrames(Client& c, uint32_t& next, uint32_t from) {
  uint8_t buffer[566];
  for (;;) {
    uint32_t length = 0, sender = 0;
    c.net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
    if (length == 0) return true;
    uint32_t n = 0;
    std::memcpy(&n, buffer, sizeof n);
    if (n != next || sender != from || length != 566) {
      ADD_FAILURE() << "frame " << n << " from " << sender << " where " << next << " from " << from << " was due";
      return false;
    }
    ++next;
  }
}

// Updates the clients until done (bounded), waiting for a datagram between rounds.
bool RunUntil(const std::vector<Client*>& clients, const std::function<bool()>& done, int limit = 400) {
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

// The second client of the two-process case: disabled in ordinary runs, it runs only in the copy
// of this program that the case starts (the relay's port, the room and the host's id in its
// environment). It joins the
// room, and for each window takes the host's 20 frames and answers with 20 of its own, the first
// of them with a forged sender id.
TEST(NetRelaySecondClient, DISABLED_JoinsAndAnswersEveryWindow) {
  const char* port = std::getenv("VUNKS_RELAY_TEST_PORT");
  ASSERT_NE(port, nullptr) << "run by the two-process case only";
  std::vector<std::string> problems;
  OnlineServiceConfig config = ParseOnlineServiceConfig(kConfig, problems);
  config.matchmakingPort = std::atoi(port);
  SetOnlineServiceConfig(config);
  const std::string room = std::getenv("VUNKS_RELAY_TEST_ROOM");
  const uint32_t hostId = static_cast<uint32_t>(std::strtoul(std::getenv("VUNKS_RELAY_TEST_HOST"), nullptr, 10));
  Client joiner;
  joiner.net->JoinGame(room.c_str());
  ASSERT_TRUE(RunUntil({&joiner}, [&] {
    return joiner.impl->m_MatchingState == eMatchingInLobby && joiner.net->GetNumPeersConnected() == 1;
  }));
  uint32_t next = 0;
  for (uint32_t window = 0; window < 50; ++window) {
    ASSERT_TRUE(RunUntil({&joiner}, [&] { return TakeFrames(joiner, next, hostId) && next == (window + 1) * 20; }))
        << "window " << window;
    const uint32_t ownId = joiner.impl->m_User.userId;
    if (window == 0) joiner.impl->m_User.userId = hostId;  // claims to be the host
    SendWindow(joiner, window);
    joiner.impl->m_User.userId = ownId;
  }
  ResetOnlineServiceConfig();
}

TEST_F(NetRelayFlowTest, TwoProcessesHostAndJoinAndExchangeAThousandFramesEachWay) {
  Client host;
  host.net->StartNetworkSearch(true);
  ASSERT_TRUE(Until({&host}, [&] { return host.impl->m_MatchingState == eMatchingInLobby; }));
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  ShellTest::ProgramRun second(self, {"--gtest_filter=NetRelaySecondClient.*", "--gtest_also_run_disabled_tests"},
                               {{"VUNKS_RELAY_TEST_PORT", std::to_string(relay->Port())},
                                {"VUNKS_RELAY_TEST_ROOM", std::to_string(host.impl->m_uGameID)},
                                {"VUNKS_RELAY_TEST_HOST", std::to_string(host.impl->m_User.userId)},
                                {"XDG_DATA_HOME", folder.Path()},
                                {"HOME", folder.Path()}});
  ASSERT_TRUE(second.IsStarted());
  ASSERT_TRUE(Until({&host}, [&] { return host.net->GetNumPeersConnected() == 1; }, 2000));
  // The joiner's id, as the room update names the members.
  uint32_t joinerId = 0;
  for (const std::string& name : host.impl->m_RoomInfo.names)
    if (!name.empty() && name != std::to_string(host.impl->m_User.userId))
      joinerId = static_cast<uint32_t>(std::strtoul(name.c_str(), nullptr, 10));
  ASSERT_NE(joinerId, 0u);
  uint32_t next = 0;
  for (uint32_t window = 0; window < 50; ++window) {
    ASSERT_TRUE(Control("/clock?advanceMs=100"));  // within the relay's 500 frames a second
    SendWindow(host, window);
    ASSERT_TRUE(Until({&host}, [&] { return TakeFrames(host, next, joinerId) && next == (window + 1) * 20; }))
        << "window " << window;
  }
  EXPECT_EQ(next, 1000u);
  EXPECT_EQ(second.FinishWithin(60000), 0) << second.GetOutput();
  EXPECT_EQ(host.net->GetNumPacketsReceivedLost(), 0u);
}


// ---- A network game's data through the relay ----------------------------------------------------

uint64_t g_GameNow = 100000;
uint64_t GameClock() { return g_GameNow; }

class RelayBytes : public tNetSnapshotSource {
 public:
  void Take(DataSnapshot& s, uint8_t) override {
    s.GetLandData() = land;
    s.GetTreeData() = tree;
    s.SetLandCrc(DataSnapshot::Crc32(land.data(), land.size()));
    s.SetSnapCrc(DataSnapshot::Crc32(tree.data(), tree.size()));
    s.SetComplete(true);
  }
  bool Restore(DataSnapshot& s, uint8_t) override {
    land = s.GetLandData();
    tree = s.GetTreeData();
    ++restores;
    s.SetComplete(true);
    return true;
  }
  std::vector<uint8_t> land = std::vector<uint8_t>(800, 1), tree = std::vector<uint8_t>(2000, 2);
  int restores = 0;
};

// One machine of the game: its transport to the relay and the session's objects, each fed the
// datagrams of its channel.
struct GameMachine {
  void Pump() {
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      session.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) return;
      if (length < 2) continue;
      const uint32_t payload = length - 2;
      const uint8_t channel = buffer[0];
      if (channel == kNetChannelMirror) setup.ProcessPacket(buffer, from, payload);
      if (channel == kNetChannelPlayerSet || (channel >= kNetChannelFirstPlayer && channel <= kNetChannelLastPlayer))
        set.ProcessPacket(buffer, from, payload);
      if (channel == kNetChannelSequencer) sequencer.ProcessPacket(buffer, from, payload);
      if (channel == kNetChannelDataPipe) pipe.ProcessPacket(buffer, from, payload);
      if (channel == kNetChannelResyncher) resyncher.ProcessPacket(buffer, from, payload);
    }
  }
  void Update() {
    client.net->Update();  // the transport is updated by its owner, as NetworkMan will
    session.Update();
    Pump();
    if (host)
      if (tNetPlayer* p = set.GetPendingJoiner()) set.AssignId(p);
    set.Update();
    setup.Update();
    sequencer.Update();
    pipe.Update();
    resyncher.Update();
  }
  Client client;
  tNetSession session{client.net.get()};
  tNetPlayerSet set;
  tNetMirror setup;
  tNetSequencer sequencer;
  tNetDataPipe pipe;
  RelayBytes bytes;
  tNetResyncher resyncher{&bytes};
  bool host = false;
};

// Two machines, each with its own transport to the relay (one process): a lobby, a mirrored
// block of 20,000 bytes, a barrier, pad datagrams through the pipe and a resynchronising pass
// with a changed block.
TEST_F(NetRelayFlowTest, TwoMachinesPassALobbyAMirroredBlockAndAResynchronisingPass) {
  ZelSetClockOverride(&GameClock);
  g_GameNow = 100000;
  GameMachine a, b;
  a.host = true;
  uint32_t rounds = 0;
  // One round: both machines update, the game clock and (every 100 ms) the relay's move on.
  const auto round = [&] {
    a.Update();
    b.Update();
    g_GameNow += 20;
    if (++rounds % 5 == 0) Control("/clock?advanceMs=100");
    std::vector<pollfd> fds;
    for (GameMachine* m : {&a, &b})
      if (m->client.impl->m_Socket >= 0) fds.push_back({m->client.impl->m_Socket, POLLIN, 0});
    ::poll(fds.data(), fds.size(), 2);
  };
  const auto until = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      round();
      if (done()) return true;
    }
    return false;
  };
  a.session.Host("Relay game");
  ASSERT_TRUE(until([&] { return a.session.IsFlagSet(tNetSession::kFlagHosted); }, 2000));
  b.session.Search();
  ASSERT_TRUE(until([&] { return b.session.GetNumResults() > 0; }, 2000));
  b.session.Join(b.session.GetResult(0)->GetName());
  const char* alice[] = {"Alice"};
  const char* bob[] = {"Bob"};
  a.set.AddLocalPlayers(1, alice);
  a.set.SetHostPlayer(a.set.GetPlayer(0));
  a.set.SetAccepting(true);
  a.set.Open(&a.session);
  b.set.AddLocalPlayers(1, bob);
  b.set.Open(&b.session);
  const auto joined = [](const tNetPlayerSet& s) {
    if (!s.IsFlagSet(tNetPlayerSet::kFlagRunning) || s.GetNumPlayers() != 2) return false;
    for (uint32_t i = 0; i < 2; ++i)
      if (!s.GetPlayer(i)->IsFlagSet(tNetPlayer::kFlagJoined)) return false;
    return true;
  };
  ASSERT_TRUE(until([&] { return joined(a.set) && joined(b.set); }, 3000));
  EXPECT_EQ(b.set.GetHostPlayer(), b.set.FindByName("Alice"));
  const tNetAddress addressOfA = b.set.FindByName("Alice")->GetAddress();
  const tNetAddress addressOfB = a.set.FindByName("Bob")->GetAddress();
  EXPECT_EQ(addressOfA.Get(), a.client.impl->m_User.userId);
  EXPECT_EQ(addressOfB.Get(), b.client.impl->m_User.userId);

  // The game set-up, 20,000 bytes, from the host to the joiner.
  std::vector<uint8_t> block(20000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
  for (GameMachine* m : {&a, &b}) {
    m->setup.SetChannel(kNetChannelMirror);
    m->setup.SetSession(&m->session);
    m->setup.Open(m == &a);
  }
  a.setup.AddPeer(addressOfB);
  ASSERT_TRUE(a.setup.SetData(block.data(), static_cast<uint16_t>(block.size())));
  ASSERT_TRUE(until([&] { return b.setup.GetVersion() == 1 && a.setup.GetVersion() == 1; }, 6000));
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  ASSERT_TRUE(b.setup.GetData(data, length));
  EXPECT_EQ(std::vector<uint8_t>(data, data + length), block);

  // A barrier, then a turn's pad datagrams from the host.
  a.sequencer.Open(&a.session);
  b.sequencer.Open(&b.session);
  a.sequencer.SetPeers(&addressOfB, 1);
  b.sequencer.SetPeers(&addressOfA, 1);
  round();
  a.sequencer.Next();
  b.sequencer.Next();
  ASSERT_TRUE(until([&] {
    return !a.sequencer.IsFlagSet(tNetSequencer::kFlagBusy) && !b.sequencer.IsFlagSet(tNetSequencer::kFlagBusy);
  }, 1000));
  a.pipe.Open(&a.session);
  b.pipe.Open(&b.session);
  a.pipe.Reset(64, true);
  b.pipe.Reset(64, false);
  tNetDataGramPadState pad;
  uint8_t wire[tNetDataGramPadState::kWireSize];
  for (int i = 0; i < 40; ++i) {
    pad.SetButtons(static_cast<uint32_t>(i));
    pad.ToWire(wire);
    a.pipe.Write(wire);
  }
  int read = 0;
  ASSERT_TRUE(until([&] {
    while (const uint8_t* d = b.pipe.Read()) EXPECT_EQ(tNetDataGramGetU32(d + 1), static_cast<uint32_t>(read++));
    return read == 40;
  }, 1000));

  // A resynchronising pass: the host played the turn and its state moved on.
  a.bytes.tree[1500] ^= 0xFF;
  for (GameMachine* m : {&a, &b}) {
    const tNetAddress peer = m == &a ? addressOfB : addressOfA;
    m->resyncher.UpdateSynchs(&peer, 1);
    m->resyncher.Open(&m->session);
  }
  round();
  for (GameMachine* m : {&a, &b}) {
    m->resyncher.Snapshot();
    m->resyncher.Synchronise(false, m == &a);
  }
  ASSERT_TRUE(until([&] {
    return !a.resyncher.IsFlagSet(tNetResyncher::kFlagBusy) && !b.resyncher.IsFlagSet(tNetResyncher::kFlagBusy);
  }, 6000));
  EXPECT_EQ(b.bytes.tree, a.bytes.tree);
  EXPECT_EQ(b.bytes.restores, 1);
  EXPECT_FALSE(b.resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
  ZelSetClockOverride(nullptr);
}


// The pattern both processes of the two-process game know the mirrored block by.
std::vector<uint8_t> GameBlock() {
  std::vector<uint8_t> block(20000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
  return block;
}

// One round of a machine on its own: the update, its game clock 20 ms on, then a short wait
// for a datagram.
void GameRound(GameMachine& m) {
  m.Update();
  g_GameNow += 20;
  if (m.client.impl->m_Socket >= 0) {
    pollfd fd{m.client.impl->m_Socket, POLLIN, 0};
    ::poll(&fd, 1, 2);
  }
}

// The joining machine of the two-process game: disabled in ordinary runs, it runs only in the
// copy of this program that the case starts (the relay's port in its environment). It finds the
// game, joins as "Bob", takes the mirrored block, meets the barrier, reads 40 pad datagrams and
// takes part in the resynchronising pass, whose restore brings the host's changed byte.
TEST(NetRelayGameSecondMachine, DISABLED_JoinsAndPlays) {
  const char* port = std::getenv("VUNKS_RELAY_TEST_PORT");
  ASSERT_NE(port, nullptr) << "run by the two-process case only";
  std::vector<std::string> problems;
  OnlineServiceConfig config = ParseOnlineServiceConfig(kConfig, problems);
  config.matchmakingPort = std::atoi(port);
  SetOnlineServiceConfig(config);
  ZelSetClockOverride(&GameClock);
  g_GameNow = 100000;
  GameMachine b;
  const auto until = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      GameRound(b);
      if (done()) return true;
    }
    return false;
  };
  b.session.Search();
  ASSERT_TRUE(until([&] { return b.session.GetNumResults() > 0; }, 5000));
  b.session.Join(b.session.GetResult(0)->GetName());
  const char* bob[] = {"Bob"};
  b.set.AddLocalPlayers(1, bob);
  b.set.Open(&b.session);
  b.setup.SetChannel(kNetChannelMirror);
  b.setup.SetSession(&b.session);
  b.setup.Open(false);
  ASSERT_TRUE(until([&] {
    const tNetPlayer* alice = b.set.FindByName("Alice");
    return b.set.IsFlagSet(tNetPlayerSet::kFlagRunning) && alice && alice->IsFlagSet(tNetPlayer::kFlagJoined);
  }, 10000));
  const tNetAddress host = b.set.FindByName("Alice")->GetAddress();
  b.sequencer.Open(&b.session);
  b.sequencer.SetPeers(&host, 1);
  b.pipe.Open(&b.session);
  b.pipe.Reset(64, false);
  b.resyncher.UpdateSynchs(&host, 1);
  b.resyncher.Open(&b.session);
  GameRound(b);
  b.sequencer.Next();
  ASSERT_TRUE(until([&] { return !b.sequencer.IsFlagSet(tNetSequencer::kFlagBusy); }, 10000));
  int read = 0;
  ASSERT_TRUE(until([&] {
    while (const uint8_t* d = b.pipe.Read()) EXPECT_EQ(tNetDataGramGetU32(d + 1), static_cast<uint32_t>(read++));
    return read == 40 && b.setup.GetVersion() == 1;
  }, 20000));
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  ASSERT_TRUE(b.setup.GetData(data, length));
  EXPECT_EQ(std::vector<uint8_t>(data, data + length), GameBlock());
  b.resyncher.Snapshot();
  b.resyncher.Synchronise(false, false);
  GameRound(b);
  ASSERT_TRUE(until([&] { return !b.resyncher.IsFlagSet(tNetResyncher::kFlagBusy); }, 20000));
  EXPECT_EQ(b.bytes.restores, 1);
  EXPECT_EQ(b.bytes.tree[1500], 2 ^ 0xFF);
  // On a while, so that the host hears this machine's last answers.
  for (int i = 0; i < 300; ++i) GameRound(b);
  ZelSetClockOverride(nullptr);
  ResetOnlineServiceConfig();
}

TEST_F(NetRelayFlowTest, TwoProcessesPassALobbyAMirroredBlockAndAResynchronisingPass) {
  ZelSetClockOverride(&GameClock);
  g_GameNow = 100000;
  GameMachine a;
  a.host = true;
  uint32_t rounds = 0;
  ShellTest::ProgramRun* child = nullptr;
  bool childRunning = true;
  const auto until = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      GameRound(a);
      if (++rounds % 5 == 0) Control("/clock?advanceMs=100");  // within the relay's frame rate
      if (child && childRunning) childRunning = child->ReadAvailable();  // its output never fills the pipe
      if (done()) return true;
    }
    return false;
  };
  a.session.Host("Relay game");
  ASSERT_TRUE(until([&] { return a.session.IsFlagSet(tNetSession::kFlagHosted); }, 2000));
  const char* alice[] = {"Alice"};
  a.set.AddLocalPlayers(1, alice);
  a.set.SetHostPlayer(a.set.GetPlayer(0));
  a.set.SetAccepting(true);
  a.set.Open(&a.session);
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  ShellTest::ProgramRun second(self, {"--gtest_filter=NetRelayGameSecondMachine.*", "--gtest_also_run_disabled_tests"},
                               {{"VUNKS_RELAY_TEST_PORT", std::to_string(relay->Port())},
                                {"XDG_DATA_HOME", folder.Path()},
                                {"HOME", folder.Path()}});
  ASSERT_TRUE(second.IsStarted());
  child = &second;
  ASSERT_TRUE(until([&] {
    const tNetPlayer* bob = a.set.FindByName("Bob");
    return bob && bob->IsFlagSet(tNetPlayer::kFlagJoined);
  }, 10000)) << second.GetOutput();
  const tNetAddress joiner = a.set.FindByName("Bob")->GetAddress();
  const std::vector<uint8_t> block = GameBlock();
  a.setup.SetChannel(kNetChannelMirror);
  a.setup.SetSession(&a.session);
  a.setup.Open(true);
  a.setup.AddPeer(joiner);
  ASSERT_TRUE(a.setup.SetData(block.data(), static_cast<uint16_t>(block.size())));
  a.sequencer.Open(&a.session);
  a.sequencer.SetPeers(&joiner, 1);
  a.pipe.Open(&a.session);
  a.pipe.Reset(64, true);
  a.resyncher.UpdateSynchs(&joiner, 1);
  a.resyncher.Open(&a.session);
  GameRound(a);
  a.sequencer.Next();
  ASSERT_TRUE(until([&] { return !a.sequencer.IsFlagSet(tNetSequencer::kFlagBusy); }, 10000));
  tNetDataGramPadState pad;
  uint8_t wire[tNetDataGramPadState::kWireSize];
  for (int i = 0; i < 40; ++i) {
    pad.SetButtons(static_cast<uint32_t>(i));
    pad.ToWire(wire);
    a.pipe.Write(wire);
  }
  ASSERT_TRUE(until([&] { return a.setup.GetVersion() == 1; }, 20000));
  a.bytes.tree[1500] ^= 0xFF;
  a.resyncher.Snapshot();
  a.resyncher.Synchronise(false, true);
  GameRound(a);
  ASSERT_TRUE(until([&] { return !a.resyncher.IsFlagSet(tNetResyncher::kFlagBusy); }, 20000)) << second.GetOutput();
  EXPECT_FALSE(a.resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
  EXPECT_EQ(a.bytes.restores, 1);
  // The host goes on answering until the second machine has finished.
  for (int i = 0; i < 4000 && childRunning; ++i) until([] { return true; }, 1);
  EXPECT_EQ(second.FinishWithin(60000), 0) << second.GetOutput();
  EXPECT_NE(second.GetOutput().find("[  PASSED  ] 1 test."), std::string::npos) << second.GetOutput();
  ZelSetClockOverride(nullptr);
}

}  // namespace
