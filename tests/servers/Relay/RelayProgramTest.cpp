// The program vunks-relay run as a user runs it, through ServerProcess on 127.0.0.1 with a free
// port, its configuration written by the test: a host and a joiner over real UDP sockets, the
// room update reaching the host at once, frames stamped and relayed, the control listener's
// clock removing a silent member, its counters, and the options it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RelayTestKit.h"
#include "RelayUdpClient.h"
#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"

namespace {

using namespace RelayTest;

// The configuration holding the tests' check and reason words.
std::string ConfigText() {
  // The check words and reasons are those of TestSettings written as hexadecimal text, so
  // "00001111" stands for 0x1111. The request builders in the kit stamp what they send from
  // TestSettings, so a word changed there has to change here as well, or the program would be
  // configured with a different one.
  return R"({"webServiceHost": "", "matchmakingHost": "127.0.0.1", "matchmakingPort": 6677,
  "relayCheckWords": {"createUser": "00001111", "host": "00001414", "search": "00001717", "searchByName": "00002020",
                      "join": "00002323", "leave": "00002929", "hide": "00003232", "kick": "00003535"},
  "relayReasons": {"startOver": "00000007", "gameFull": "00000008", "removedFromRoom": "00000009"}})";
}

// What each test of the program needs before it starts one: a temporary folder with the
// configuration file in it, and the options for ServerProcess. It has to outlive the process,
// because the folder is both the place of the configuration and the program's home.
struct RelaySetUp {
  RelaySetUp() : folder("relayprogram") {
    // The stream is closed at the end of the constructor, so the whole file is on disk before a
    // test passes its path to the program.
    std::ofstream out(folder.File("config.json"));
    out << ConfigText();
  }
  VunksTest::ServerProcess::Options Options() const {
    VunksTest::ServerProcess::Options options;
    // The control listener is asked for here; the first test moves the clock and reads the
    // counters through it.
    options.control = true;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    return options;
  }
  VunksTest::TempFolder folder;
};

// The next datagram of the given type (others, such as room updates, are passed over).
std::vector<uint8_t> Expect(UdpClient& client, int32_t type) {
  // Sixteen datagrams at most are looked through, and each wait is bounded by Receive's own guard.
  // A wait that ends with nothing stops the search at once.
  for (int i = 0; i < 16; ++i) {
    const auto got = client.Receive();
    if (!got) break;
    if (TypeOf(*got) == type) return *got;
  }
  ADD_FAILURE() << "no packet of type " << type;
  // The failure is recorded but the test goes on. WordAt gives 0 for an empty packet, so the
  // callers' reads of ids and keys stay within bounds.
  return {};
}

TEST(RelayProgramTest, AHostAndAJoinerMeetThroughTheProgramAndASilentMemberIsRemovedOnTheControlClock) {
  RelaySetUp setUp;
  VunksTest::ServerProcess relay(VUNKS_RELAY_PROGRAM, {"--config", setUp.folder.File("config.json")}, setUp.Options());
  ASSERT_TRUE(relay.IsListening()) << relay.Output();
  // rfind with position 0 can match only at the very start, so a result of 0 means the output
  // begins with this line.
  EXPECT_EQ(relay.Output().rfind("listening on 127.0.0.1:" + std::to_string(relay.Port()) + "\n", 0), 0u)
      << relay.Output();
  UdpClient host(relay.Port()), bob(relay.Port());
  ASSERT_TRUE(host.IsOpen() && bob.IsOpen());

  host.Send(CreateUser());
  const std::vector<uint8_t> hostUser = Expect(host, P::kCreateUserAckSuccess);
  // The acknowledgement carries the user's id at byte 20 and the key at byte 24; the key goes back
  // with the host and join requests.
  const uint32_t hostId = WordAt(hostUser, 20);
  host.Send(Host(hostId, WordAt(hostUser, 24), "Program room"));
  const uint32_t room = WordAt(Expect(host, P::kCreateJoinGameAckSuccess), 20);
  bob.Send(CreateUser());
  const std::vector<uint8_t> bobUser = Expect(bob, P::kCreateUserAckSuccess);
  const uint32_t bobId = WordAt(bobUser, 20);
  bob.Send(SearchNamed("Program room"));
  EXPECT_EQ(WordAt(Expect(bob, P::kSearchGameNamedAckSuccess), 24), room);
  bob.Send(Join(bobId, room, WordAt(bobUser, 24)));
  EXPECT_EQ(WordAt(Expect(bob, P::kJoinGameAckSuccess), 24), 2u);
  // Receive is used rather than Expect, which would pass over other types: the very next datagram
  // at the host has to be the update.
  const auto update = host.Receive();
  ASSERT_TRUE(update) << "the host hears of the joiner unasked";
  EXPECT_EQ(TypeOf(*update), P::kPingUpdateRoomAckSuccess);
  // Byte 152 follows the number of members: 2 with the host and bob in the room, 1 after bob's
  // removal below.
  EXPECT_EQ((*update)[152], 2);

  // Bob puts the host's id in the stamp, so the check below can tell a stamp set by the relay from
  // one merely passed on.
  bob.Send(Frame(hostId, room, "from bob"));
  const std::vector<uint8_t> frame = Expect(host, P::kRelayedVisible);
  EXPECT_EQ(WordAt(frame, 20), bobId) << "stamped with the real sender";
  EXPECT_EQ(std::string(frame.begin() + 28, frame.end()), "from bob");

  httplib::Client control("127.0.0.1", relay.ControlPort());
  control.set_read_timeout(60);
  ASSERT_TRUE(control.Post("/clock?advanceMs=20000", "", "text/plain"));
  // The host pings between the two steps and bob does not. After the second step 30,001 ms have
  // been added since bob's last datagram, but 10,001 since the host's, so one is removed and the
  // other stays.
  host.Send(Ping(hostId, room));
  // This takes the ping's answer off the socket. The removal arrives as the same packet type, and
  // the next Expect would otherwise return this answer instead.
  Expect(host, P::kPingUpdateRoomAckSuccess);
  const auto advanced = control.Post("/clock?advanceMs=10001", "", "text/plain");
  ASSERT_TRUE(advanced);
  EXPECT_EQ(advanced->status, 200);
  const std::vector<uint8_t> removal = Expect(host, P::kPingUpdateRoomAckSuccess);
  EXPECT_EQ(removal.size() > 152 ? removal[152] : 0, 1) << "bob, silent past --idle-ms, is gone";

  host.Send(std::vector<uint8_t>(7, 0x51));
  // The ping follows the junk through the same socket, so its answer shows that the relay has got
  // past the seven bytes before the counters are read.
  host.Send(Ping(hostId, room));
  Expect(host, P::kPingUpdateRoomAckSuccess);
  const auto counters = control.Get("/counters");
  ASSERT_TRUE(counters);
  const nlohmann::json c = nlohmann::json::parse(counters->body);
  EXPECT_EQ(c["malformed"], 1);
  // Still two: the idle removal took bob out of the room, but he remains a user.
  EXPECT_EQ(c["usersLive"], 2);
  EXPECT_EQ(c["roomsLive"], 1);
  EXPECT_EQ(c["membersIdle"], 1);
  EXPECT_EQ(c["framesForwarded"], 1);
  EXPECT_EQ(control.Post("/frames?drop=2", "", "text/plain")->status, 400);
  EXPECT_EQ(control.Get("/nothing")->status, 404);

  EXPECT_EQ(relay.Stop(), 0);
  EXPECT_EQ(relay.Output().find("from bob"), std::string::npos) << "no payload in the log";
  EXPECT_EQ(relay.Output().find("Program room"), std::string::npos) << "no room name in the log";
  EXPECT_NE(relay.Output().find("user " + std::to_string(bobId) + " joined room " + std::to_string(room)),
            std::string::npos)
      << relay.Output();
}

TEST(RelayProgramTest, BadOptionsStopTheProgramWithAOneLineError) {
  RelaySetUp setUp;
  const std::string config = setUp.folder.File("config.json");
  // Apart from the first case, which leaves out --config, the cases name a valid configuration, so
  // the error comes from the option under test.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--listen", "127.0.0.1:0"}, "--config FILE is required"},
      {{"--config", config, "--control", "10.0.0.1:0"}, "loopback addresses only"},
      {{"--config", config, "--max-rooms", "0"}, "--max-rooms takes 1 to"},
      {{"--config", config, "--idle-ms", "x"}, "--idle-ms takes"},
      {{"--config", config, "--frobnicate", "1"}, "unknown option --frobnicate"},
  };
  for (const auto& c : cases) {
    ShellTest::ProgramRun run(VUNKS_RELAY_PROGRAM, c.args, {{"XDG_DATA_HOME", setUp.folder.Path()}});
    EXPECT_EQ(run.FinishWithin(60000), 2) << c.error;
    EXPECT_NE(run.GetOutput().find(c.error), std::string::npos) << run.GetOutput();
  }
}

}  // namespace
