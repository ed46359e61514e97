// The internet transport against a scripted relay: a UDP socket of the test on loopback that
// records what the client sends and answers what the case says (or nothing). Loopback datagrams
// are queued at the receiver within the send call, so no case waits on the clock.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"

namespace {

using namespace RelayProtocol;

// The relay's side of the conversation.
class ScriptedRelay {
 public:
  // The address starts zeroed, so bind asks for port 0 and the kernel picks a free one.
  // getsockname then reads that port back, and SetUp gives it to the client as the matchmaking
  // port.
  ScriptedRelay() {
    m_Socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &size);
    m_Port = ntohs(address.sin_port);
  }
  ~ScriptedRelay() { ::close(m_Socket); }
  int32_t Port() const { return m_Port; }
  // Everything the client has sent since the last call.
  std::vector<Packet> Take() {
    std::vector<Packet> packets;
    uint8_t buffer[20000];
    for (;;) {
      socklen_t size = sizeof m_Client;
      // Every datagram overwrites m_Client with its source address, so Send answers whoever wrote
      // last.
      const ssize_t n = ::recvfrom(m_Socket, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&m_Client), &size);
      // MSG_DONTWAIT makes recvfrom return -1 once the queue is empty, which ends the loop. A
      // length of 0 is an empty datagram and not the end, so it is stored like the others.
      if (n < 0) break;
      packets.emplace_back(buffer, buffer + n);
    }
    return packets;
  }
  // Needs an earlier Take that received something: until then m_Client is all zero and there is no
  // address to answer.
  void Send(const Packet& packet) {
    ::sendto(m_Socket, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&m_Client), sizeof m_Client);
  }

 private:
  int m_Socket = -1;
  int32_t m_Port = 0;
  sockaddr_in m_Client{};
};

// The settings the two readers below look up. The map is process-wide, so TearDown removes the
// readers and empties it before the next case.
std::map<std::string, std::string> g_Settings;
// A missing key reads as 0, the same as a stored "0". A stored text must begin with a number,
// since std::stoul throws otherwise.
uint32_t ReadNumber(const char* key) {
  auto it = g_Settings.find(key);
  return it == g_Settings.end() ? 0 : static_cast<uint32_t>(std::stoul(it->second));
}
std::string ReadText(const char* key) {
  auto it = g_Settings.find(key);
  return it == g_Settings.end() ? std::string() : it->second;
}

// The top bit is set, so a step that took the id for a signed number and widened it to 64 bits
// would no longer equal this value.
constexpr uint32_t kUser = 0xFEDC0001u;
constexpr uint32_t kEnterKey = 4242;

class NetiPhoneInternetTest : public testing::Test {
 protected:
  void SetUp() override {
    OnlineServiceConfig config;
    config.valid = true;
    config.matchmakingHost = "127.0.0.1";
    config.matchmakingPort = relay.Port();
    // One word for each request, in the order create user, host, search, named search, join,
    // leave, hide and kick. All eight differ, so a request sent with another's word fails its byte
    // comparison.
    config.relayCheckWords = {0xC0DE0011, 0xC0DE0014, 0xC0DE0017, 0xC0DE0020,
                              0xC0DE0023, 0xC0DE0029, 0xC0DE0032, 0xC0DE0035};
    // The first reason makes the client start over, the second means a full game and the third a
    // kick. The refusal cases send these same values, and 7 or 9 for a reason that is none of
    // them.
    config.relayReasons = {0xA001, 0xA002, 0xA003};
    SetOnlineServiceConfig(config);
    impl = std::make_unique<NetiPhoneInternetImpl>(false);
    net = std::make_unique<NetiPhoneInternet>(impl.get());
  }
  void TearDown() override {
    // net was built on a raw pointer to impl, so it has to go first.
    net.reset();
    impl.reset();
    ResetOnlineServiceConfig();
    SetNetSettingsReader({});
    g_Settings.clear();
  }
  // Updates until the client has sent a packet of that type (at most limit calls); the packet.
  Packet Expect(int32_t type, int limit = 2) {
    for (int i = 0; i < limit; ++i) {
      net->Update();
      // Take empties the socket, so packets of other types, and any queued behind the match, are
      // lost to later calls. A case that needs them must call Take itself.
      for (Packet& p : relay.Take())
        if (TypeOf(p.data()) == type) return p;
    }
    // This failure does not stop the case, which goes on with an empty packet.
    ADD_FAILURE() << "no packet of type " << type;
    return {};
  }
  // The relay answers and the client takes the answer in its next update.
  void Answer(const Packet& reply) {
    relay.Send(reply);
    // The same update may also send, so a ping or a waiting request can already be queued at the
    // relay when Answer returns.
    net->Update();
  }
  void CreateUser() {
    Expect(kCreateUser);
    Answer(BuildCreateUserAck(kUser, kEnterKey, 0));
    // A failed ASSERT returns from this helper only; the case that called it carries on.
    ASSERT_TRUE(impl->m_bUserCreated);
  }
  // Hosts a room and takes a room update of that many players.
  void HostRoom(uint32_t roomId, uint8_t players) {
    CreateUser();
    net->StartNetworkSearch(true);
    Expect(kHostGame);
    Answer(BuildCreateJoinGameAck(roomId, 77));
    ASSERT_EQ(impl->m_MatchingState, eMatchingInLobby);
    // The first ping leaves in the update that takes the ack. It is removed here because later
    // checks expect an empty socket or count what their own steps send.
    relay.Take();
    // The id list has two entries whatever the count says. With players at 1 the client reports no
    // peers, so it goes by the count.
    Answer(BuildRoomUpdate(roomId, {"1", "2"}, players, false));
  }

  // A member, so it is bound before SetUp asks for its port, and it keeps that port when a case
  // calls TearDown and SetUp again.
  ScriptedRelay relay;
  std::unique_ptr<NetiPhoneInternetImpl> impl;
  std::unique_ptr<NetiPhoneInternet> net;
};

TEST_F(NetiPhoneInternetTest, EveryRequestTheClientBuildsHasItsBytes) {
  SetNetSettingsReader({&ReadNumber, &ReadText});
  // The name has 40 characters and the requests carry 32, so both the host request and the named
  // search are expected with it cut. The game and search settings differ (3 and 2 against 4 and
  // 1), which shows if one pair is read for the other.
  g_Settings = {{"WiFiGameName", std::string(40, 'n')}, {"WiFiGameMaxPlayers", "3"}, {"WiFiGameStyle", "2"},
                {"WiFiGameIsPrivate", "1"}, {"WiFiSearchMaxPlayers", "4"}, {"WiFiSearchStyle", "1"}};
  // The socket opens at the first update, and the first request leaves in it.
  EXPECT_EQ(Expect(kCreateUser, 1), BuildCreateUser(0xC0DE0011));
  Answer(BuildCreateUserAck(kUser, kEnterKey, 0));
  net->StartNetworkSearch(true);
  const Packet host = Expect(kHostGame, 1);
  EXPECT_EQ(host, BuildHostGame(kUser, 3, 2, kEnterKey, std::string(32, 'n'), true, 0xC0DE0014));
  // The comparison above depends on the builder. The literal size and byte pin the layout
  // separately, so a changed builder cannot take the expectation along with it.
  ASSERT_EQ(host.size(), 108u);
  EXPECT_EQ(host[100], 1);
  // 3000000000 is above 2147483647, so a room id handled as a signed 32-bit number would turn
  // negative on its way into a later request.
  Answer(BuildCreateJoinGameAck(3000000000u, 77));
  EXPECT_EQ(Expect(kPingUpdateRoom, 1), BuildPing(kUser, 3000000000u));
  // Two players are needed here: with only one in the room, the frames sent further down would be
  // held back.
  Answer(BuildRoomUpdate(3000000000u, {"1", "2"}, 2, false));
  net->StopAdvertisingGame();
  EXPECT_EQ(Expect(kHideRoom, 1), BuildHideRoom(kUser, 3000000000u, 0xC0DE0032));
  Answer(BuildHeaderOnly(kHideRoomAckSuccess));
  EXPECT_EQ(impl->m_MatchingState, eMatchingInGame);
  EXPECT_EQ(TypeOf(relay.Take().at(0).data()), kPingUpdateRoom);  // the game's pings start at once
  const uint8_t payload[2] = {5, 6};
  net->SessionSendSomeData(payload, 2);
  EXPECT_EQ(relay.Take().at(0), BuildRelayed(kRelayedVisible, kUser, 3000000000u, payload, 2));
  // An empty frame is still sent, as the 28 bytes in front of a payload with nothing after them.
  net->SessionSendSomeData(nullptr, 0);
  EXPECT_EQ(relay.Take().at(0).size(), 28u);
  net->DisconnectPeer(0x100000002ull);  // the low 32 bits name the player
  EXPECT_EQ(relay.Take().at(0), BuildKickPlayer(2, 3000000000u, 0xC0DE0035));
  net->DisconnectFromNetwork();
  // The 77 came with the room's ack, so the client has to keep it until it leaves.
  EXPECT_EQ(Expect(kLeaveRoom, 1), BuildLeaveRoom(kUser, 3000000000u, 77, 0xC0DE0029));
  Answer(BuildHeaderOnly(kLeaveRoomAckSuccess));
  EXPECT_EQ(impl->m_MatchingState, eMatchingIdle);
  // A private search goes by name; a public one carries the device byte.
  net->StartNetworkSearch(false);
  EXPECT_EQ(Expect(kSearchGameNamed, 1), BuildSearchGameNamed(std::string(32, 'n'), 0xC0DE0020));
  // The result brings the machine back to idle. Without it the next search would only be stored as
  // pending and its request would not leave in one update.
  Answer(BuildSearchGameAck(kSearchGameNamedAckSuccess, {{99, "r", "s", 0, 4, 1}}));
  g_Settings["WiFiGameIsPrivate"] = "0";
  net->StartNetworkSearch(false);
  const Packet search = Expect(kSearchGame, 1);
  EXPECT_EQ(search, BuildSearchGame(4, 1, 6, 0xC0DE0017));
  EXPECT_EQ(search[28], 6);
  Answer(BuildSearchGameAck(kSearchGameAckSuccess, {{99, "r", "s", 0, 4, 1}}));
  net->JoinGame("99");
  EXPECT_EQ(Expect(kJoinGame, 1), BuildJoinGame(kUser, 99, kEnterKey, 4, 0xC0DE0023));
}

TEST_F(NetiPhoneInternetTest, WithNoSettingsReaderEverySettingIsMissing) {
  CreateUser();
  net->StartNetworkSearch(true);
  const Packet host = Expect(kHostGame, 1);
  EXPECT_EQ(host, BuildHostGame(kUser, 0, 0, kEnterKey, "", false, 0xC0DE0014));
  // Bytes 36 to 67 are the 32-byte name. With no name set the whole field must be zero, not just
  // its first byte.
  for (size_t i = 36; i < 68; ++i) EXPECT_EQ(host[i], 0) << i;
}

TEST_F(NetiPhoneInternetTest, RequestsRepeatAfterTheirTimeOutsAndThenTimeOut) {
  // Create user: every 151 calls.
  std::vector<int> createCalls;
  // 460 calls reach the fourth request at 453 and end before a fifth would be due at 604.
  for (int call = 0; call < 460; ++call) {
    net->Update();
    for (const Packet& p : relay.Take())
      if (TypeOf(p.data()) == kCreateUser) createCalls.push_back(call);
  }
  EXPECT_EQ(createCalls, (std::vector<int>{0, 151, 302, 453}));
  Answer(BuildCreateUserAck(kUser, kEnterKey, 0));
  relay.Take();
  // Host, with the relay withholding every answer.
  net->StartNetworkSearch(true);
  std::vector<int> hostCalls;
  int timedOutIn = -1;
  for (int call = 0; call < 1300 && timedOutIn < 0; ++call) {
    net->Update();
    for (const Packet& p : relay.Take())
      if (TypeOf(p.data()) == kHostGame) hostCalls.push_back(call);
    if (net->ServerTimedOut()) timedOutIn = call;
  }
  // Five requests 251 calls apart, the last at 4 * 251 = 1004. One more wait of 251 without an
  // answer gives the time-out at 1255.
  EXPECT_EQ(hostCalls, (std::vector<int>{0, 251, 502, 753, 1004}));
  EXPECT_EQ(timedOutIn, 1255);
  EXPECT_EQ(impl->m_MatchingState, eMatchingRequestTimedOut);
  // A new start resets and creates the user again.
  net->StartNetworkSearch(true);
  // The flag is already down before any update, so the start itself clears it.
  EXPECT_FALSE(net->ServerTimedOut());
  Expect(kCreateUser, 1);
}

TEST_F(NetiPhoneInternetTest, FiveUnansweredPingsTimeTheGameOut) {
  HostRoom(50, 2);
  // Room updates keep the lobby alive up to call 800; then the pings go unanswered.
  int pingsAfter = 0;
  int call = 0;
  for (; call < 5000 && !net->ServerTimedOut(); ++call) {
    // Updates go out at calls 0, 400 and 800, closer together than the 501 calls between two
    // pings.
    if (call <= 800 && call % 400 == 0) relay.Send(BuildRoomUpdate(50, {"1", "2"}, 2, false));
    net->Update();
    for (const Packet& p : relay.Take()) pingsAfter += call > 800 && TypeOf(p.data()) == kPingUpdateRoom;
  }
  ASSERT_TRUE(net->ServerTimedOut());
  // The ping before the last update and four more, each 501 calls apart, then the time-out.
  EXPECT_EQ(pingsAfter, 4);
  // Where call 800 falls between two pings is not fixed, so the time-out is only bounded, from
  // above 2804 to 3306 at most. The 1 in the upper bound is the loop's own increment after the
  // update that timed out.
  EXPECT_GT(call, 800 + 4 * 501);
  EXPECT_LE(call, 800 + 5 * 501 + 1);
}

TEST_F(NetiPhoneInternetTest, ARequestWhileAnotherIsUnderWayWaitsAndAThirdReplacesIt) {
  CreateUser();
  net->StartNetworkSearch(false);
  Expect(kSearchGame, 1);
  net->StartNetworkSearch(true);
  EXPECT_EQ(impl->m_MatchingState, eMatchingSearchGame);
  // One request can wait behind the running one. The running search is left alone, and a further
  // request overwrites the waiting one.
  EXPECT_EQ(impl->m_MatchingStateNext, eMatchingHostGame);
  {
    VunksTest::LogCapture log;
    net->JoinGame("12");  // replaces the pending host request, and says so
    for (const char* line : {"*********** non idle state eMatchingHostGame skipped for eMatchingJoinGame!!!\n",
                             "g_MatchingStateNames[m_MatchingState]:     eMatchingSearchGame\n",
                             "g_MatchingStateNames[m_MatchingStateNext]: eMatchingHostGame\n",
                             "g_MatchingStateNames[newState]:            eMatchingJoinGame\n",
                             "******** m_MatchingStateNext eMatchingJoinGame\n"})
      EXPECT_EQ(log.Count(line), 1u) << line << log.Text();
  }
  EXPECT_EQ(impl->m_MatchingStateNext, eMatchingJoinGame);
  net->StartNetworkSearch(true);
  EXPECT_EQ(impl->m_MatchingStateNext, eMatchingHostGame);
  // An empty result list still counts as an answer and ends the search.
  relay.Send(BuildSearchGameAck(kSearchGameAckSuccess, {}));
  // The result moves the machine to idle and the pending host request leaves in the same update.
  net->Update();
  EXPECT_EQ(impl->m_MatchingState, eMatchingHostGame);
  EXPECT_EQ(impl->m_MatchingStateNext, eMatchingIdle);
  std::vector<Packet> sent = relay.Take();
  // Exactly one packet: the join that was replaced while waiting never reaches the relay.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TypeOf(sent[0].data()), kHostGame);
}

TEST_F(NetiPhoneInternetTest, RefusalsGiveTheirReasons) {
  struct Case {
    const char* what;
    bool host;
    Packet reply;
    bool (NetiPhoneInternet::*query)();
    bool cancelled;
  };
  // 0xA002 is a configured reason and is reported as such. 7 is not, so the client falls back on
  // which request was refused. A refused join also counts as cancelled, a refused host request
  // does not.
  const std::vector<Case> cases = {
      {"join full", false, BuildReasonReply(kJoinGameAckFail, 0xA002), &NetiPhoneInternet::IsReasonGameFull, true},
      {"join refused", false, BuildReasonReply(kJoinGameAckFail, 7), &NetiPhoneInternet::ServerRequestFailedJoin, true},
      {"host refused", true, BuildReasonReply(kCreateJoinGameAckFail, 7), &NetiPhoneInternet::ServerRequestFailedHost,
       false},
  };
  for (const Case& c : cases) {
    // Each case replaces the transport the fixture made, so no reason or flag of the case before
    // it can satisfy the checks.
    TearDown();
    SetUp();
    CreateUser();
    if (c.host) {
      net->StartNetworkSearch(true);
      Expect(kHostGame, 1);
    } else {
      net->JoinGame("12");
      Expect(kJoinGame, 1);
    }
    Answer(c.reply);
    // unique_ptr has no ->* operator, hence the get() before the member pointer is applied.
    EXPECT_TRUE((net.get()->*c.query)()) << c.what;
    EXPECT_TRUE(net->ServerRequestFailed()) << c.what;
    EXPECT_EQ(net->WasCancelled(), c.cancelled) << c.what;
    EXPECT_EQ(impl->m_MatchingState, eMatchingIdle) << c.what;
  }
  // Pings refused: removed from the room, or another reason.
  for (uint32_t reason : {0xA003u, 9u}) {
    TearDown();
    SetUp();
    HostRoom(50, 2);
    Answer(BuildReasonReply(kPingUpdateRoomAckFail, reason));
    EXPECT_EQ(net->IsReasonKicked(), reason == 0xA003u);
    EXPECT_EQ(impl->m_MatchingCancelledReason, reason == 0xA003u ? eCancelledKicked : eCancelledPingFailed);
    EXPECT_TRUE(net->WasCancelled());
  }
}

TEST_F(NetiPhoneInternetTest, StartOverCreatesTheUserAgainAndHosts) {
  EXPECT_EQ(net->GetOwnPeerId(), 0u);
  CreateUser();
  EXPECT_EQ(net->GetOwnPeerId(), kUser);
  // No room exists yet and kUser + 7 belongs to nobody, still the transport reports that peer as
  // connected.
  EXPECT_TRUE(net->IsPeerConnected(kUser + 7));
  EXPECT_FALSE(net->IsPeerUnavailable(kUser + 7));
  net->StartNetworkSearch(true);
  Expect(kHostGame, 1);
  // This reason is not passed on as a failure. The client drops its user, goes back to creating
  // one and keeps the host request waiting behind it.
  Answer(BuildReasonReply(kCreateJoinGameAckFail, 0xA001));
  EXPECT_FALSE(impl->m_bUserCreated);
  EXPECT_EQ(net->GetOwnPeerId(), 0u);
  EXPECT_FALSE(net->ServerRequestFailed());
  EXPECT_EQ(impl->m_MatchingState, eMatchingCreateUser);
  EXPECT_EQ(impl->m_MatchingStateNext, eMatchingHostGame);
  Expect(kCreateUser, 1);
  // The second user gets another id and key, so the host request shows whether the old ones were
  // kept.
  relay.Send(BuildCreateUserAck(kUser + 1, kEnterKey + 1, 0));
  const Packet host = Expect(kHostGame, 1);
  EXPECT_EQ(Get32(&host[20]), kUser + 1);
  EXPECT_EQ(Get32(&host[32]), kEnterKey + 1);
}

TEST_F(NetiPhoneInternetTest, AnOldClientStaysRefused) {
  Expect(kCreateUser, 1);
  Answer(BuildHeaderOnly(kClientVersionOld));
  EXPECT_TRUE(net->ServerIsNewer());
  EXPECT_TRUE(net->WasCancelled());
  net->StartNetworkSearch(true);
  net->ResetServerState();
  net->ResetServerStateCompletely();
  net->JoinGame("1");
  // 600 calls are longer than the create user interval (151), the host interval (251) and the ping
  // interval (501), so a repeat of any of them would show.
  for (int i = 0; i < 600; ++i) net->Update();
  EXPECT_EQ(impl->m_MatchingState, eMatchingClientVersionOld);
  EXPECT_TRUE(relay.Take().empty());  // no request leaves the final state
}

TEST_F(NetiPhoneInternetTest, ReceivedFramesQueueTwentyAndRespectTheCallersCapacity) {
  HostRoom(50, 2);
  uint8_t payload[600];
  // The senders run from 1000 to 1020 and the first frame alone has 600 bytes. Twenty fit the
  // queue, so the newest, from 1020, is the one dropped.
  for (uint32_t i = 0; i < 21; ++i) {
    std::memset(payload, static_cast<int>(i), sizeof payload);
    relay.Send(BuildRelayed(kRelayedHidden, 1000 + i, 50, payload, i == 0 ? 600 : 10));
  }
  net->Update();
  EXPECT_EQ(impl->m_uNumReceiveFrames, 20u);
  EXPECT_EQ(net->GetNumPacketsReceivedLost(), 1u);
  uint8_t buffer[566];
  uint32_t length = 0, sender = 0;
  // The frame that does not fit 566 bytes is taken off the queue and counted as lost, so the next
  // call gets the frame from 1001.
  net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);  // 600 bytes: too long
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(net->GetNumPacketsReceivedLost(), 2u);
  net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(sender, 1001u);
  EXPECT_EQ(buffer[0], 1);
  // Eighteen more calls take the frames from 1002 to 1019 and leave the queue empty.
  for (int i = 0; i < 18; ++i) net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  EXPECT_EQ(sender, 1019u);
  length = 0;
  net->SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);  // nothing queued
  EXPECT_EQ(length, 0u);
}

TEST_F(NetiPhoneInternetTest, FramesGoOutOnlyWithSomeoneToReceiveThem) {
  EXPECT_EQ(net->GetNumPeersConnected(), 0u);  // before any room update
  HostRoom(50, 1);
  EXPECT_EQ(net->GetNumPeersConnected(), 0u);
  net->SessionSendSomeData("abc", 3);
  EXPECT_TRUE(relay.Take().empty());
  Answer(BuildRoomUpdate(50, {"1", "2"}, 2, false));
  EXPECT_EQ(net->GetNumPeersConnected(), 1u);
  net->SessionSendSomeData("abc", 3);
  EXPECT_EQ(relay.Take().size(), 1u);
}

TEST_F(NetiPhoneInternetTest, SearchResultsAreClampedAndEachRecordIsItsOwn) {
  CreateUser();
  std::vector<SearchEntry> rooms;
  for (uint32_t i = 0; i < 5; ++i) rooms.push_back({3000000000u + i, "room" + std::to_string(i), "s", 7, 4, 1});
  for (int32_t count : {6, -1, 5}) {
    net->StartNetworkSearch(false);
    Expect(kSearchGame, 1);
    Packet reply = BuildSearchGameAck(kSearchGameAckSuccess, rooms);
    // The count is overwritten after building, so it disagrees with the five records in the
    // packet: 6 is cut to 5 and -1 gives none. The true count comes last and leaves the five rooms
    // for the checks below.
    Put32(&reply[20], static_cast<uint32_t>(count));
    Answer(reply);
    EXPECT_EQ(net->GetNumGamesFound(), count < 0 ? 0u : 5u) << count;
  }
  EXPECT_EQ(net->GetGameData(5), nullptr);
  PeerInformationRef first = net->GetGameData(0);
  PeerInformationRef second = net->GetGameData(1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetPeerId(), "3000000000");
  EXPECT_EQ(first->GetUUIDString(), "3000000000");
  EXPECT_EQ(first->GetPeerDescription(), "room0");
  EXPECT_EQ(first->pPeerConnectionState, 1);
  EXPECT_EQ(first->uMaxPlayers, 4u);
  EXPECT_EQ(first->uSchemeId, 7u);
  EXPECT_EQ(second->GetPeerId(), "3000000001");
  net->JoinGame(first->GetPeerId().c_str());
  const Packet join = Expect(kJoinGame, 1);
  EXPECT_EQ(Get32(&join[24]), 3000000000u);
  // No settings reader is installed here, so the 4 can only come from the room's own record.
  EXPECT_EQ(Get32(&join[32]), 4u);
}

TEST_F(NetiPhoneInternetTest, KickSlotsHoldFourPlayersAndEveryKickIsRepeated) {
  HostRoom(50, 4);
  for (uint64_t id : {11, 12, 13, 14}) net->DisconnectPeer(id);
  // Each call asks for all the stored kicks again, so the packets of the first four are dropped
  // before the fifth is looked at.
  relay.Take();
  net->DisconnectPeer(15);  // no free slot: nothing stored, the four asked for again
  EXPECT_EQ(net->KickSlots(), (std::array<uint32_t, 4>{11, 12, 13, 14}));
  std::vector<uint32_t> kicked;
  for (const Packet& p : relay.Take()) kicked.push_back(Get32(&p[20]));
  EXPECT_EQ(kicked, (std::vector<uint32_t>{11, 12, 13, 14}));
  // The ack empties the slot of player 12 in place; the others keep their positions.
  Answer(BuildKickPlayerAck(12));
  EXPECT_EQ(net->KickSlots(), (std::array<uint32_t, 4>{11, 0, 13, 14}));
}

TEST_F(NetiPhoneInternetTest, ASendBeforeAnyUpdateConnectsAndSendsTheSameDatagram) {
  ASSERT_EQ(impl->m_Socket, -1);
  net->DisconnectPeer(5);
  const std::vector<Packet> sent = relay.Take();
  // One datagram exactly: the kick is neither lost while the socket is opened nor sent a second
  // time.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], BuildKickPlayer(5, 0, 0xC0DE0035));
}

TEST_F(NetiPhoneInternetTest, ADatagramNotOfTheProtocolChangesNothing) {
  CreateUser();
  net->StartNetworkSearch(true);
  Expect(kHostGame, 1);
  const Packet good = BuildCreateJoinGameAck(50, 77);
  // One bit is flipped in one byte at a time, starting from the good reply, so each of the three
  // positions has to be checked by itself.
  for (size_t at : {size_t{2}, size_t{9}, size_t{13}}) {
    Packet bad = good;
    bad[at] ^= 1;
    Answer(bad);
  }
  Packet shortReply = good;
  // 27 bytes is one less than the shortest packet, the 28 bytes without a payload.
  shortReply.resize(27);
  Answer(shortReply);
  EXPECT_EQ(impl->m_MatchingState, eMatchingHostGame);
  EXPECT_EQ(impl->m_uGameID, 0u);
  EXPECT_EQ(impl->m_eLastServerPacketResponse, kCreateUserAckSuccess);
  EXPECT_EQ(impl->m_uNumPacketsIgnored, 4u);
  // The untouched reply is still accepted, so the four bad ones did not end the wait for it.
  Answer(good);
  EXPECT_EQ(impl->m_MatchingState, eMatchingInLobby);
}

TEST_F(NetiPhoneInternetTest, ReachabilityIsTheMatchmakingHostsOwnAndAskingSendsNothing) {
  EXPECT_FALSE(net->IsReachable());  // unknown until the first check
  ASSERT_NE(impl->GetReachability(), nullptr);
  EXPECT_EQ(impl->GetReachability()->Host(), "127.0.0.1");
  impl->GetReachability()->Check();
  EXPECT_TRUE(net->IsReachable());
  EXPECT_TRUE(relay.Take().empty());
  EXPECT_EQ(impl->m_Socket, -1);  // no game socket until the first update
  // With no matchmaking host configured the transport is unreachable at once and never sends.
  OnlineServiceConfig none;
  // A valid configuration whose host is left empty, which must settle the question without a check
  // being run.
  none.valid = true;
  SetOnlineServiceConfig(none);
  NetiPhoneInternetImpl nowhere(true);
  NetiPhoneInternet transport(&nowhere);
  EXPECT_FALSE(transport.IsReachable());
  ASSERT_TRUE(nowhere.GetReachability()->IsKnown());
  transport.Update();
  EXPECT_EQ(nowhere.m_Socket, -1);
}

}  // namespace
