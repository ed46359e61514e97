// The network session over an in-memory bus of machines: hosting, searching, the results of
// the transport's list and of adverts, joining, withdrawals and the way down to idle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {

constexpr uint64_t kHostId = 1001;
constexpr uint64_t kSeekerId = 1002;
// Both the overridden clock and the adverts use this one value, so ages and expiries can be
// checked exactly: an advert sent at kNow - 30 must show an age of 30.
constexpr uint32_t kNow = 50000;

uint64_t FixedClock() { return kNow; }

// An advert datagram (channel 1, type 2) as a host would send it.
struct Advert {
  // An advert counts only if its key is the one the searching session drew, so a test has to copy
  // it from GetKey() before building the bytes.
  uint32_t key = 0;
  uint32_t gameId = 1;
  std::string name = "Game";
  uint8_t version = 3;
  uint32_t sentAt = kNow - 30;
  std::vector<uint8_t> data;
  bool nameEnds = true;  // false: 128 name bytes without a zero

  // The fixed head is 150 bytes: 2 for channel and type, 4 for the key, 4 for the game id, 4
  // single bytes, 128 for the name, 4 for the time and 4 for the data length. The data follows.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out = {kNetChannelSession, tNetSession::kTypeAdvert};
    const auto u32 = [&](uint32_t v) {
      // Low byte first, whatever the byte order of the machine running the test.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(key);
    u32(gameId);
    out.push_back(7);  // scheme id
    out.push_back(4);  // max players
    out.push_back(2);  // player count
    out.push_back(version);
    std::vector<uint8_t> field(128, nameEnds ? 0 : 'n');
    // At most 127 bytes are copied, so the last byte of the field stays zero and a longer name is
    // cut rather than left unterminated.
    if (nameEnds) std::memcpy(field.data(), name.data(), std::min<size_t>(name.size(), 127));
    out.insert(out.end(), field.begin(), field.end());
    u32(sentAt);
    // The length is taken from data here, so a test that resizes the finished datagram makes it
    // disagree with its own length field.
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
  }
};

// Six bytes in all: channel, type and the key, low byte first. It names no game; the result to
// remove is found by the sender's address, which is passed to Feed.
std::vector<uint8_t> Withdrawal(uint32_t key) {
  std::vector<uint8_t> out = {kNetChannelSession, tNetSession::kTypeWithdrawal};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(key >> (8 * i)));
  return out;
}

class NetSession : public testing::Test {
 protected:
  // Both steps have to come before a test constructs a session, since the session seeds its
  // generator from the clock at construction. Resetting the stir state keeps keys independent of
  // which tests ran earlier.
  void SetUp() override {
    ZelSetClockOverride(&FixedClock);
    tNetRandom::ResetStir();
  }
  void TearDown() override {
    // The qualified name calls the base class version directly, bypassing virtual dispatch.
    hostWire.NetiPhoneAbstract::CleanUp();  // no transport choice left behind
    ZelSetClockOverride(nullptr);
    tNetRandom::ResetStir();
  }

  static void Run(tNetSession& s, int updates) {
    for (int i = 0; i < updates; ++i) s.Update();
  }
  // Idle to searching: the request reaches the init state, whose first run only starts the
  // network, then the search starts and the list is read.
  static void StartSearch(tNetSession& s) {
    s.Search();
    Run(s, 5);
    // A failed ASSERT returns from this helper but does not stop the test that called it, so later
    // checks there may fail as a consequence.
    ASSERT_EQ(s.GetState(), &tNetSession::UpdateSearching);
  }
  // Hands a datagram straight to the session, past the bus. The pointer covers the whole datagram
  // while the length leaves out the two bytes of channel and type, so a datagram needs at least
  // two bytes or the subtraction wraps.
  static void Feed(tNetSession& s, const std::vector<uint8_t>& datagram, uint64_t from) {
    s.ProcessPacket(datagram.data(), tNetAddress(from), static_cast<uint32_t>(datagram.size() - 2));
  }

  // The bus has to be declared ahead of the transports: members are built in declaration order and
  // both transports take it in their constructors.
  NetBus bus;
  NetBusTransport hostWire{bus, kHostId};
  NetBusTransport seekerWire{bus, kSeekerId};
};

}  // namespace

TEST_F(NetSession, HostsThroughTheTransportWithKeyZero) {
  testing::internal::CaptureStdout();
  tNetSession host(&hostWire);
  EXPECT_EQ(tNetSession::GetInstance(), &host);
  host.Host("Friday game");
  EXPECT_EQ(host.GetKey(), 0u);
  EXPECT_EQ(host.GetFlags(), 0x2u) << "busy, not idle";
  // One update takes the request to the init state, the second runs that state for the first time.
  // The network is then up, but the host request is still pending.
  Run(host, 2);
  EXPECT_TRUE(host.IsNetworkInit());
  EXPECT_EQ(host.GetState(), &tNetSession::UpdateInitNetwork1) << "the first run does not act";
  EXPECT_EQ(host.GetRequest(), tNetSession::kRequestHost);
  // Holding back the connection shows that UpdateHost2 polls: the transport already hosts, yet the
  // session stays in that state until the delay is lifted, then moves on in a single update.
  hostWire.SetConnectDelayed(true);
  Run(host, 4);
  EXPECT_TRUE(hostWire.IsHosting());
  EXPECT_EQ(host.GetState(), &tNetSession::UpdateHost2) << "waits for the transport's connection";
  hostWire.SetConnectDelayed(false);
  Run(host, 1);
  EXPECT_EQ(host.GetState(), &tNetSession::UpdateHosted);
  EXPECT_EQ(host.GetFlags(), 1u << tNetSession::kFlagHosted);
  EXPECT_STREQ(host.GetGameName(), "Friday game");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("tNetSession::UpdateInitNetwork1 - m_bNetworkInit 0\n"), std::string::npos);
  EXPECT_NE(out.find("tNetSession::UpdateHost2 kStateHosted true\n"), std::string::npos);

  testing::internal::CaptureStdout();
  host.Kill();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ttNetSession::Kill kStateHosted false\n");
  // Kill starts the way down and the updates carry it out. By the end the session is idle and has
  // cleaned up its transport exactly once.
  Run(host, 4);
  EXPECT_EQ(host.GetState(), &tNetSession::UpdateIdle);
  EXPECT_EQ(host.GetFlags(), 1u);
  EXPECT_EQ(hostWire.GetCleanUps(), 1u);
}

TEST_F(NetSession, SearchTakesFourRandomBytesAsItsKey) {
  tNetSession seeker(&seekerWire);  // seeded from the clock at construction
  seeker.Search();
  // The same steps on a generator of the test's own.
  tNetRandom::ResetStir();
  tNetRandom reference;
  reference.Seed(kNow);
  // The clock's bytes, low byte first: 50000 is 0xC350, so they are 0x50, 0xC3, 0 and 0. Seed,
  // Stir and Fill must follow in this order to arrive at the session's key.
  const uint8_t clock[4] = {kNow & 0xFF, (kNow >> 8) & 0xFF, (kNow >> 16) & 0xFF, kNow >> 24};
  reference.Stir(clock, 4);
  uint32_t key = 0;
  reference.Fill(&key, 4);
  EXPECT_EQ(seeker.GetKey(), key);
  // Zero is the key a hosting session carries, so a search has to be distinguishable from it.
  EXPECT_NE(seeker.GetKey(), 0u);
}

TEST_F(NetSession, TransportGamesBecomeResultsNamedByTheirIds) {
  testing::internal::CaptureStdout();
  // The arguments are id, description, maximum players and scheme id. This id is above 2147483647,
  // so reading it as a signed 32-bit number would spoil both the name and the address.
  bus.ListGame(4000000000u, "Big id", 4, 3);
  bus.ListGame(17, "Seventeen", 2, 1);
  bus.ListGame(23, "Twenty-three", 3, 0);
  tNetSession seeker(&seekerWire);
  StartSearch(seeker);
  ASSERT_EQ(seeker.GetNumResults(), 3u);
  EXPECT_EQ(seeker.GetChangeCount(), 3u);
  // Results keep the order of the transport's list, and each name is the id in decimal, not the
  // description.
  const char* names[] = {"4000000000", "17", "23"};
  for (uint32_t i = 0; i < 3; ++i) {
    const tNetSearchResult* r = seeker.GetResult(i);
    EXPECT_STREQ(r->GetName(), names[i]);
    EXPECT_EQ(r->GetAddress().Get(), std::stoull(names[i]));
    EXPECT_EQ(r->GetPlayerCount(), 1u);
    EXPECT_EQ(r->GetGameId(), 0u);
    EXPECT_EQ(r->GetAge(), 0u);
    // 50000 + 4000 gives 54000: a listed game expires 4000 clock units after it was taken.
    EXPECT_EQ(r->GetExpiry(), kNow + 4000);
    EXPECT_TRUE(r->IsAlive());
  }
  EXPECT_STREQ(seeker.GetResult(1)->GetDescription(), "Seventeen");
  EXPECT_EQ(seeker.GetResult(1)->GetMaxPlayers(), 2u);
  EXPECT_EQ(seeker.GetResult(0)->GetSchemeId(), 3u);
  // With three results the valid indexes are 0 to 2; one past the end gives null.
  EXPECT_EQ(seeker.GetResult(3), nullptr);

  bus.UnlistGame(17);
  // These updates give the session time to read the shortened list again, so the check that
  // follows covers more than the state before the removal.
  Run(seeker, 3);
  EXPECT_EQ(seeker.GetNumResults(), 3u) << "a game that disappears stays";
  EXPECT_STREQ(seeker.GetResult(1)->GetName(), "17");
  EXPECT_NE(testing::internal::GetCapturedStdout().find("created a search result m_nFindResults 3\n"),
            std::string::npos);
}

TEST_F(NetSession, FindsAHostOnTheBusAndJoinsIt) {
  testing::internal::CaptureStdout();
  tNetSession host(&hostWire), seeker(&seekerWire);
  host.Host("Bus game");
  Run(host, 6);
  ASSERT_TRUE(host.IsFlagSet(tNetSession::kFlagHosted));
  StartSearch(seeker);
  ASSERT_EQ(seeker.GetNumResults(), 1u);
  // The transport's list names the game by the host's id, so "Bus game" does not appear here and
  // Join has to be given "1001".
  EXPECT_STREQ(seeker.GetResult(0)->GetName(), "1001");
  seeker.Join("1001");
  EXPECT_EQ(seekerWire.GetJoined(), "1001");
  // Joining drops the random search key and takes the hosting key, zero.
  EXPECT_EQ(seeker.GetKey(), 0u);
  EXPECT_TRUE(seeker.IsFlagSet(tNetSession::kFlagJoined));
  EXPECT_TRUE(seeker.IsFlagSet(tNetSession::kFlagClosed));
  EXPECT_FALSE(seeker.IsFlagSet(tNetSession::kFlagSearching));

  // Both are in the game: a datagram of one reaches the other with its sender.
  const uint8_t datagram[] = {kNetChannelDataPipe, 40, 0, 0, 0, 0, 9};
  EXPECT_TRUE(host.Send(datagram, sizeof datagram));
  uint8_t buffer[kNetMaxFrameBytes];
  uint32_t length = 0;
  tNetAddress from;
  EXPECT_TRUE(seeker.Recv(buffer, sizeof buffer, length, from));
  EXPECT_EQ(length, sizeof datagram);
  EXPECT_EQ(from.Get(), kHostId);
  // The queue held one datagram. An empty queue gives false and sets the length to 0, so the old
  // length does not linger.
  EXPECT_FALSE(seeker.Recv(buffer, sizeof buffer, length, from));
  EXPECT_EQ(length, 0u);
  // A datagram of two bytes is received but reported as none.
  EXPECT_TRUE(seeker.Send(datagram, 2));
  // False therefore does not prove that nothing arrived: the length still tells 2, and the
  // datagram has been taken from the queue.
  EXPECT_FALSE(host.Recv(buffer, sizeof buffer, length, from));
  EXPECT_EQ(length, 2u);
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, JoinKeepsTheResultsOfItsNameOrFails) {
  testing::internal::CaptureStdout();
  // Two entries share id 5 on purpose. The search keeps both as separate results, so joining "5"
  // leaves two of the three and drops "other".
  bus.ListGame(5, "first", 4, 0);
  bus.ListGame(6, "other", 4, 0);
  bus.ListGame(5, "second of the same id", 4, 0);
  struct Case {
    const char* name;
    uint32_t results;  // left after the join
    bool joined;
  };
  for (const Case& c : {Case{"5", 2, true}, Case{"99", 0, false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own transport and session, so the joined state and clean-up count of the
    // first cannot reach the second. Both go out of scope before the next case reuses id 2000.
    NetBusTransport wire(bus, 2000);
    tNetSession s(&wire);
    StartSearch(s);
    ASSERT_EQ(s.GetNumResults(), 3u);
    s.Join(c.name);
    EXPECT_EQ(s.GetNumResults(), c.results);
    if (c.joined) {
      EXPECT_EQ(wire.GetJoined(), c.name);
      for (uint32_t i = 0; i < s.GetNumResults(); ++i) EXPECT_STREQ(s.GetResult(i)->GetName(), c.name);
      EXPECT_EQ(s.GetFlags(), (1u << tNetSession::kFlagClosed) | (1u << tNetSession::kFlagJoined));
      Run(s, 3);
      EXPECT_EQ(s.GetState(), &tNetSession::UpdateSearching) << "a joined session stays up";
      wire.SetCancelled(true);
      // The refusal is noticed in an update, not in the Join call: one update after the transport
      // reports it, the joined and closed flags have given way to busy and failed.
      Run(s, 1);
      EXPECT_EQ(s.GetFlags(), (1u << tNetSession::kFlagBusy) | (1u << tNetSession::kFlagFailed))
          << "a join the transport refuses fails the session";
    } else {
      // No result is named "99", so the join fails inside the session and the transport is never
      // asked.
      EXPECT_EQ(wire.GetJoined(), "");
      EXPECT_EQ(s.GetFlags(), (1u << tNetSession::kFlagBusy) | (1u << tNetSession::kFlagFailed));
      EXPECT_EQ(s.GetState(), &tNetSession::UpdateKill1);
      // Three updates lead from UpdateKill1 to idle. Busy is replaced by idle on the way while the
      // failed flag stays set, so a caller can still see why the session ended.
      Run(s, 3);
      EXPECT_EQ(s.GetState(), &tNetSession::UpdateIdle);
      EXPECT_EQ(s.GetFlags(), (1u << tNetSession::kFlagIdle) | (1u << tNetSession::kFlagFailed))
          << "the failure is kept when idle";
      EXPECT_EQ(wire.GetCleanUps(), 1u);
    }
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, AdvertsAreTakenOnlyWhenTheyFitTheSearch) {
  testing::internal::CaptureStdout();
  struct Case {
    const char* what;
    bool closed;
    // The key in this advert is a mask, not a finished key, because the session's key is unknown
    // until its search has started.
    Advert advert;
    int lengthChange;  // bytes added to or cut from the datagram
    uint32_t results;
  };
  // Builds an advert that differs from the default in what the given function changes, so each row
  // states just its own deviation.
  const auto advert = [](auto change) {
    Advert a;
    change(a);
    return a;
  };
  const auto same = [](Advert&) {};
  const Case cases[] = {
      {"a fitting advert", false, advert(same), 0, 1},
      {"version 2", false, advert([](Advert& a) { a.version = 2; }), 0, 0},
      {"another key", false, advert([](Advert& a) { a.key ^= 1; }), 0, 0},
      {"after SetClosed", true, advert(same), 0, 0},
      {"a name with no zero byte", false, advert([](Advert& a) { a.nameEnds = false; }), 0, 0},
      {"a byte more than its data", false, advert(same), 1, 0},
      {"a byte of its data missing", false, advert([](Advert& a) { a.data = {1, 2}; }), -1, 0},
      {"cut inside its head", false, advert(same), -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetBusTransport wire(bus, 3000);
    tNetSession s(&wire);
    StartSearch(s);
    // Set after the search has begun, since the closed case is about a running search that refuses
    // new games.
    s.SetClosed(c.closed);
    Advert a = c.advert;
    // A mask of 0 gives the session's key itself and a mask of 1 gives that key with its lowest
    // bit flipped, which is the "another key" case.
    a.key ^= s.GetKey();
    std::vector<uint8_t> bytes = a.Bytes();
    // A positive change appends zero bytes and a negative one cuts from the end. Without data the
    // datagram has 150 bytes, so -20 leaves 130 and the cut falls within the name field.
    bytes.resize(bytes.size() + c.lengthChange, 0);
    Feed(s, bytes, kHostId);
    ASSERT_EQ(s.GetNumResults(), c.results);
    // A rejected advert must leave the change count alone as well, or a list on screen would be
    // redrawn for nothing.
    EXPECT_EQ(s.GetChangeCount(), c.results);
    if (c.results) {
      const tNetSearchResult* r = s.GetResult(0);
      EXPECT_STREQ(r->GetName(), "Game");
      EXPECT_EQ(r->GetAddress().Get(), kHostId);
      // 50000 - 49970 = 30, taken from the advert's own send time. Listed games show an age of 0
      // instead.
      EXPECT_EQ(r->GetAge(), 30u);
      EXPECT_EQ(r->GetPlayerCount(), 2u);
      EXPECT_EQ(r->GetSchemeId(), 7u);
      // Adverts come from the wire and not from the transport's list, so there is no record behind
      // the result.
      EXPECT_EQ(r->GetRecord(), nullptr);
    }
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, AdvertsRefreshTheirGameAndStopAtTwentyFive) {
  testing::internal::CaptureStdout();
  tNetSession s(&seekerWire);
  StartSearch(s);
  Advert a;
  a.key = s.GetKey();
  for (uint32_t id = 1; id <= 26; ++id) {
    a.gameId = id;
    a.name = "Game " + std::to_string(id);
    // Every game has its own sender, 5001 to 5026, which lets the withdrawals below pick out one
    // result by address.
    Feed(s, a.Bytes(), 5000 + id);
  }
  EXPECT_EQ(s.GetNumResults(), 25u) << "the 26th new game is dropped";
  EXPECT_EQ(s.GetChangeCount(), 25u);

  a.gameId = 7;
  // The loop left the name at "Game 26", so it has to be put back for this advert to equal the one
  // sent for game 7.
  a.name = "Game 7";
  Feed(s, a.Bytes(), 5007);
  EXPECT_EQ(s.GetChangeCount(), 25u) << "an unchanged advert changes nothing";
  a.data = {1, 2, 3};
  Feed(s, a.Bytes(), 5007);
  EXPECT_EQ(s.GetNumResults(), 25u);
  // New data counts as one change, 25 to 26, and updates the existing entry: game 7 was the
  // seventh in and still sits at index 6.
  EXPECT_EQ(s.GetChangeCount(), 26u);
  ASSERT_EQ(s.GetResult(6)->GetDataLength(), 3u);
  EXPECT_EQ(s.GetResult(6)->GetData()[2], 3);
  a.name = "Renamed";
  Feed(s, a.Bytes(), 5007);
  EXPECT_STREQ(s.GetResult(6)->GetName(), "Renamed");
  EXPECT_EQ(s.GetChangeCount(), 27u);

  // A withdrawal with the key takes the sender's result away; the last moves into its place.
  Feed(s, Withdrawal(s.GetKey() + 1), 5003);
  EXPECT_EQ(s.GetNumResults(), 25u) << "another key";
  // Sender 5003 owns game 3 at index 2. The last entry, game 25 at index 24, fills the gap, so
  // indexes and result pointers held by a caller do not survive a withdrawal.
  Feed(s, Withdrawal(s.GetKey()), 5003);
  EXPECT_EQ(s.GetNumResults(), 24u);
  EXPECT_EQ(s.GetChangeCount(), 28u);
  EXPECT_EQ(s.GetResult(2)->GetGameId(), 25u);
  std::vector<uint8_t> cut = Withdrawal(s.GetKey());
  cut.pop_back();
  Feed(s, cut, 5004);
  EXPECT_EQ(s.GetNumResults(), 24u) << "a withdrawal of the wrong length is dropped";
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, AdvertsCrossTheBusAsDatagrams) {
  testing::internal::CaptureStdout();
  // The 7 seeds the bus, so the same frames are lost, doubled or reordered on each run.
  NetBus lossy(7, {.lossPercent = 30, .duplicatePercent = 30, .reorderPercent = 50});
  NetBusTransport hostSide(lossy, kHostId), seekerSide(lossy, kSeekerId);
  tNetSession host(&hostSide), seeker(&seekerSide);
  host.Host("Lossy");
  Run(host, 6);
  StartSearch(seeker);
  seeker.Join("1001");  // in the game, so the host's frames reach it
  // Join sets the closed flag, and a closed session takes no adverts, so it is cleared before the
  // second search.
  seeker.SetClosed(false);
  Run(seeker, 1);
  // Joined sessions no longer take adverts: search again to see the host's.
  seeker.Search();
  Run(seeker, 2);
  ASSERT_TRUE(seeker.IsFlagSet(tNetSession::kFlagSearching));
  Advert a;
  // Read after the second Search: Join had set the key to 0 and each search draws a new one, so an
  // earlier copy would make the session drop these adverts.
  a.key = seeker.GetKey();
  a.gameId = 77;
  for (uint32_t round = 0; round < 20; ++round) {
    // The data differs each round, so the frames that get through are updates of game 77 rather
    // than plain repeats.
    a.data = {static_cast<uint8_t>(round)};
    const std::vector<uint8_t> bytes = a.Bytes();
    host.Send(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  uint8_t buffer[kNetMaxFrameBytes];
  uint32_t length = 0, received = 0;
  tNetAddress from;
  // Drains the queue as the game would, passing on session datagrams with the two head bytes taken
  // off the length.
  while (seeker.Recv(buffer, sizeof buffer, length, from)) {
    ++received;
    if (buffer[0] == kNetChannelSession) seeker.ProcessPacket(buffer, from, length - 2);
  }
  EXPECT_GT(received, 0u);
  // Losses and duplicates could in principle cancel out to exactly 20, so this check depends on
  // the chosen seed and percentages.
  EXPECT_NE(received, 20u) << "the seeded bus lost or doubled some";
  uint32_t adverts = 0;
  // The search also lists the host itself, under game id 0, so results are counted by game id
  // rather than by their total.
  for (uint32_t i = 0; i < seeker.GetNumResults(); ++i)
    if (seeker.GetResult(i)->GetGameId() == 77) {
      ++adverts;
      EXPECT_EQ(seeker.GetResult(i)->GetAddress().Get(), kHostId);
    }
  EXPECT_EQ(adverts, 1u) << "however often it came, one result per game";
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, SendsNothingOver566Bytes) {
  testing::internal::CaptureStdout();
  tNetSession host(&hostWire), seeker(&seekerWire);
  host.Host("Big");
  Run(host, 6);
  StartSearch(seeker);
  seeker.Join("1001");
  const std::vector<uint8_t> big(567, 4);
  EXPECT_TRUE(seeker.Send(big.data(), 566));
  EXPECT_FALSE(seeker.Send(big.data(), 567));
  EXPECT_FALSE(seeker.SendTo(tNetAddress(kHostId), big.data(), 567));
  // A count of one shows that both refused frames were stopped before the transport, not sent and
  // then lost.
  EXPECT_EQ(seekerWire.GetFramesSent(), 1u);
  testing::internal::GetCapturedStdout();
}

TEST_F(NetSession, KillWhileIdleStaysIdle) {
  tNetSession s(&seekerWire);
  testing::internal::CaptureStdout();
  s.Kill();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(s.IsFlagSet(tNetSession::kFlagIdle));
  Run(s, 2);
  EXPECT_EQ(s.GetState(), &tNetSession::UpdateIdle);
  EXPECT_TRUE(s.IsFlagSet(tNetSession::kFlagIdle));
  // A session that never left idle has no network to take down, so Kill must not trigger a
  // clean-up.
  EXPECT_EQ(seekerWire.GetCleanUps(), 0u);
}

TEST_F(NetSession, WithThePeerToPeerTransportResultsReadTheirRecordAfresh) {
  testing::internal::CaptureStdout();
  // The choice is static and shared by all transports, so it is made before either session starts.
  // TearDown undoes it if the test stops early.
  NetiPhoneAbstract::SetPeerToPeer(true);
  auto record = std::make_shared<PeerInformationImpl>("31", "Near", PeerInformationImpl::kStateConnected, 3, 2);
  bus.ListRecord(record);
  tNetSession host(&hostWire), seeker(&seekerWire);
  // The same delay kept the host waiting in UpdateHost2 in the first test. Here hosting completes
  // in spite of it.
  hostWire.SetConnectDelayed(true);
  seekerWire.SetConnectDelayed(true);
  host.Host("Near game");
  Run(host, 6);
  EXPECT_TRUE(host.IsFlagSet(tNetSession::kFlagHosted)) << "no wait for a server's connection";
  StartSearch(seeker);
  // At least one, since the listed record need not be the sole game found. It comes first, so
  // index 0 is used from here on.
  ASSERT_GE(seeker.GetNumResults(), 1u);
  const tNetSearchResult* r = seeker.GetResult(0);
  // The test and the bus share this record, so changes made here show through the result without
  // another update of the seeker.
  record->SetPeerId("32");
  record->SetPeerDescription("Moved");
  record->uMaxPlayers = 4;
  EXPECT_STREQ(r->GetName(), "32");
  EXPECT_STREQ(r->GetDescription(), "Moved");
  EXPECT_EQ(r->GetMaxPlayers(), 4u);
  EXPECT_EQ(r->GetAddress().Get(), 31u) << "the address is the one taken";
  record->pPeerConnectionState = PeerInformationImpl::kStateUnavailable;
  EXPECT_FALSE(r->IsAlive());
  hostWire.NetiPhoneAbstract::CleanUp();  // the choice made back to none
  EXPECT_FALSE(NetiPhoneAbstract::IsPeerToPeer());
  EXPECT_FALSE(NetiPhoneAbstract::IsChoiceMade());
  // The getters decide at each read: with peer-to-peer chosen they ask the record, which now says
  // "32", and otherwise they return what was copied when the result was made.
  EXPECT_STREQ(r->GetName(), "31") << "the copy taken, once the internet transport is in use";
  testing::internal::GetCapturedStdout();
}
