// vunks-relay under load, started on 127.0.0.1 on a free port: 200 clients in 100 rooms of two,
// each sending 500 frames of 566 bytes in windows of 20 (a window goes once the partner has
// every frame of the one before), pinging as they go, while one source floods the relay with
// 100,000 malformed datagrams. Every frame must reach the other member of its room exactly
// once, stamped with its sender's id, and no member of another room; pings are answered; the
// room cap refuses a 257th room; the counters show the flood. A guard of 120 s fails the test
// rather than letting it hang; it stops by itself after the last frame.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "RelayTestKit.h"
#include "RelayUdpClient.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"

namespace {

using namespace RelayTest;

constexpr int kRooms = 100;
constexpr int kFrames = 500;
constexpr int kWindow = 20;
constexpr size_t kPayload = 566;
constexpr int kFlood = 100000;
constexpr int kRoomCap = 256;
constexpr int kMaxInFlight = 2000;  // frames sent and not yet received, over all clients

std::string ConfigText() {
  return R"({"webServiceHost": "", "matchmakingHost": "127.0.0.1", "matchmakingPort": 6677,
  "relayCheckWords": {"createUser": "00001111", "host": "00001414", "search": "00001717", "searchByName": "00002020",
                      "join": "00002323", "leave": "00002929", "hide": "00003232", "kick": "00003535"},
  "relayReasons": {"startOver": "00000007", "gameFull": "00000008", "removedFromRoom": "00000009"}})";
}

struct Member {
  std::unique_ptr<UdpClient> socket;
  uint32_t user = 0, key = 0, room = 0;
  int partner = -1;
  int sent = 0;
  int received = 0;  // frames from the partner, each once
  std::vector<bool> seen = std::vector<bool>(kFrames, false);
  int pingsSent = 0, pingsAnswered = 0;
};

std::vector<uint8_t> Expect(UdpClient& client, int32_t type) {
  for (int i = 0; i < 8; ++i) {
    const auto got = client.Receive();
    if (!got) break;
    if (TypeOf(*got) == type) return *got;
  }
  ADD_FAILURE() << "no packet of type " << type;
  return {};
}

void NewUser(Member& m) {
  m.socket->Send(RelayTest::CreateUser());
  const std::vector<uint8_t> ack = Expect(*m.socket, P::kCreateUserAckSuccess);
  m.user = WordAt(ack, 20);
  m.key = WordAt(ack, 24);
}

TEST(RelayLoadTest, TwoHundredClientsInAHundredRoomsGetEveryFrameOnceWhileAFloodIsCounted) {
  const auto start = std::chrono::steady_clock::now();
  auto withinGuard = [&start] { return std::chrono::steady_clock::now() - start < std::chrono::seconds(120); };
  VunksTest::TempFolder folder("relayload");
  {
    std::ofstream out(folder.File("config.json"));
    out << ConfigText();
  }
  VunksTest::ServerProcess::Options options;
  options.control = true;
  options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
  VunksTest::ServerProcess relay(VUNKS_RELAY_PROGRAM, {"--config", folder.File("config.json"), "--idle-ms", "600000"},
                                 options);
  ASSERT_TRUE(relay.IsListening()) << relay.Output();
  httplib::Client control("127.0.0.1", relay.ControlPort());
  control.set_read_timeout(60);
  auto counters = [&control] {
    const auto got = control.Get("/counters");
    return got ? nlohmann::json::parse(got->body) : nlohmann::json();
  };

  std::vector<Member> members(2 * kRooms);
  for (Member& m : members) {
    m.socket = std::make_unique<UdpClient>(relay.Port());
    ASSERT_TRUE(m.socket->IsOpen());
    NewUser(m);
  }
  for (int r = 0; r < kRooms; ++r) {
    Member& host = members[2 * r];
    Member& guest = members[2 * r + 1];
    host.socket->Send(Host(host.user, host.key, "load " + std::to_string(r), 2));
    host.room = guest.room = WordAt(Expect(*host.socket, P::kCreateJoinGameAckSuccess), 20);
    guest.socket->Send(Join(guest.user, host.room, guest.key));
    Expect(*guest.socket, P::kJoinGameAckSuccess);
    Expect(*guest.socket, P::kPingUpdateRoomAckSuccess);
    Expect(*host.socket, P::kPingUpdateRoomAckSuccess);
    host.partner = 2 * r + 1;
    guest.partner = 2 * r;
  }
  // Rooms up to the cap, then one more.
  std::vector<std::unique_ptr<UdpClient>> fillers;
  for (int i = kRooms; i <= kRoomCap; ++i) {
    Member filler;
    filler.socket = std::make_unique<UdpClient>(relay.Port());
    NewUser(filler);
    filler.socket->Send(Host(filler.user, filler.key, "filler", 2));
    const int32_t wanted = i < kRoomCap ? P::kCreateJoinGameAckSuccess : P::kCreateJoinGameAckFail;
    const std::vector<uint8_t> answer = Expect(*filler.socket, wanted);
    if (i == kRoomCap) {
      EXPECT_NE(WordAt(answer, 20), 7u) << "the cap's reason, not start-over";
    }
    fillers.push_back(std::move(filler.socket));
  }
  nlohmann::json before = counters();
  EXPECT_EQ(before["roomsLive"], kRoomCap);
  EXPECT_EQ(before["usersLive"], 2 * kRooms + kRoomCap - kRooms + 1);

  // The flood, from one source, paced by what the relay has counted so far.
  std::atomic<bool> floodDone{false};
  std::thread flood([&] {
    UdpClient source(relay.Port());
    httplib::Client floodControl("127.0.0.1", relay.ControlPort());
    const uint64_t malformedBefore = before["malformed"].get<uint64_t>();
    std::vector<uint8_t> wrongLength = Ping(1, 1);
    wrongLength.push_back(0);
    const std::vector<uint8_t> junk(9, 0x51);
    for (int i = 0; i < kFlood && withinGuard(); ++i) {
      source.Send(i % 2 ? junk : wrongLength);
      if (i % 1000 == 999) {
        for (int wait = 0; wait < 2000 && withinGuard(); ++wait) {
          const auto got = floodControl.Get("/counters");
          if (got && nlohmann::json::parse(got->body)["malformed"].get<uint64_t>() - malformedBefore + 2000 >=
                         static_cast<uint64_t>(i))
            break;
        }
      }
    }
    floodDone = true;
  });

  std::vector<uint8_t> payload(kPayload);
  int inFlight = 0, foreign = 0, duplicates = 0, badStamps = 0, framesDone = 0;
  std::vector<pollfd> fds;
  for (const Member& m : members) fds.push_back(pollfd{m.socket->Fd(), POLLIN, 0});
  while (framesDone < 2 * kRooms && withinGuard()) {
    for (size_t i = 0; i < members.size(); ++i) {
      Member& m = members[i];
      const Member& partner = members[m.partner];
      // The next window once the partner has the whole last one, within the bound in flight.
      if (m.sent < kFrames && partner.received == m.sent && inFlight + kWindow <= kMaxInFlight) {
        for (int f = 0; f < kWindow; ++f, ++m.sent) {
          for (size_t b = 0; b < kPayload; ++b) payload[b] = static_cast<uint8_t>(m.sent + b);
          P::Put32(payload.data(), static_cast<uint32_t>(i));
          P::Put32(payload.data() + 4, static_cast<uint32_t>(m.sent));
          // Every tenth frame claims to come from the partner: the relay stamps the truth.
          const std::string bytes(payload.begin(), payload.end());
          m.socket->Send(Frame(m.sent % 10 == 0 ? partner.user : m.user, m.room, bytes));
        }
        inFlight += kWindow;
        if ((m.sent / kWindow) % 5 == 0) {
          m.socket->Send(Ping(m.user, m.room));
          ++m.pingsSent;
        }
      }
    }
    poll(fds.data(), fds.size(), 100);
    for (size_t i = 0; i < members.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      Member& m = members[i];
      while (const auto got = m.socket->Take()) {
        const int32_t type = TypeOf(*got);
        if (type == P::kPingUpdateRoomAckSuccess) {
          ++m.pingsAnswered;
          continue;
        }
        if (type != P::kRelayedVisible || got->size() != 28 + kPayload) {
          ++foreign;
          continue;
        }
        const uint32_t from = WordAt(*got, 28);
        const uint32_t seq = WordAt(*got, 32);
        if (from != static_cast<uint32_t>(m.partner) || WordAt(*got, 24) != m.room) {
          ++foreign;
          continue;
        }
        if (WordAt(*got, 20) != members[m.partner].user) ++badStamps;
        if (seq >= kFrames || m.seen[seq]) {
          ++duplicates;
          continue;
        }
        m.seen[seq] = true;
        ++m.received;
        --inFlight;
        if (m.received == kFrames) ++framesDone;
      }
    }
  }
  flood.join();
  EXPECT_TRUE(withinGuard()) << "the guard of 120 s ran out";
  EXPECT_EQ(framesDone, 2 * kRooms) << "every member got all of its partner's frames";
  EXPECT_EQ(foreign, 0);
  EXPECT_EQ(duplicates, 0);
  EXPECT_EQ(badStamps, 0);
  for (const Member& m : members) {
    // The answers to the last pings may still be on their way; all earlier ones came.
    EXPECT_GE(m.pingsAnswered + 1, m.pingsSent);
  }
  EXPECT_TRUE(floodDone);
  nlohmann::json after = counters();
  EXPECT_GE(after["malformed"].get<uint64_t>() - before["malformed"].get<uint64_t>(), static_cast<uint64_t>(kFlood) * 9 / 10)
      << "the flood shows in the counters";
  EXPECT_EQ(after["roomsLive"], kRoomCap);
  EXPECT_EQ(after["framesOverRate"], 0);
  EXPECT_EQ(after["framesRefused"], 0);
  EXPECT_EQ(relay.Stop(), 0);
}

}  // namespace
