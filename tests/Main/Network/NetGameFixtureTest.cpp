// The network game fixture of the game's tests: this machine's NetworkMan hosting or joining
// a game of two and three machines on the bus, and a turn of another machine's player whose
// pad datagrams reach this machine at their game time.
#include <gtest/gtest.h>

#include "NetGameFixture.h"
#include "VunksVUD/Network/tNetThrottle.h"

namespace {

using NetGameTest::NetGame;

TEST(NetGameFixture, ThisMachineHostsOrJoinsAndEveryPlayerHasAnId) {
  for (uint32_t local : {0u, 1u, 2u}) {
    SCOPED_TRACE(local);
    NetGame game({"Ann", "Bob", "Cid"}, local);
    ASSERT_TRUE(game.Open()) << NetworkMan::StateName(game.Net().GetState()) << " flags " << std::hex
                             << game.Net().GetFlags() << " message " << std::dec << game.Net().GetMessageCode()
                             << " players " << game.Net().GetNumPlayers() << " at " << NetGame::Now();
    EXPECT_TRUE(game.Net().IsFlagSet(NetworkMan::kFlagGameRunning));
    EXPECT_EQ(game.Net().IsFlagSet(NetworkMan::kFlagHosting), local == 0);
    EXPECT_EQ(game.Net().GetNumPlayers(), 3u);
    for (const char* name : {"Ann", "Bob", "Cid"}) EXPECT_NE(game.IdOf(name), tNetPlayer::kNoId) << name;
    ASSERT_NE(game.Net().GetLocalPlayer(), nullptr);
    EXPECT_EQ(std::string(game.Net().GetLocalPlayer()->GetName()), game.Name(local));
  }
}

// A turn of each machine's player: this machine's datagrams reach the other's pipe; the other
// machine's pad datagram is due here once the game time has reached the time it was written at.
TEST(NetGameFixture, TurnsOfThisAndTheOtherMachine) {
  NetGame game({"Ann", "Bob"});
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.StartRounds());
  ASSERT_TRUE(game.PlayTurn("Ann"));
  EXPECT_TRUE(game.Net().IsLocalTurn());
  tNetDataGramPadState pad;
  pad.SetButtons(0x31);
  game.Net().Send(pad.GetBytes());
  game.Net().EndTurn();
  game.Run(1000);
  const auto pads = NetGame::Received(game.Other(1), NET_DATAGRAM_COMMAND_PADSTATE);
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0][1], 0x31);

  ASSERT_TRUE(game.PlayTurn("Bob"));
  EXPECT_FALSE(game.Net().IsLocalTurn());
  const uint32_t start = tNetThrottle::GetGameTime();
  pad.SetButtons(0x42);
  game.Other(1).Write(start + 60, pad.GetBytes());
  game.Run(1000);
  // Its time reached this machine: the game may run up to it (this program has no game time of
  // its own to run; the game's tests play it out).
  ASSERT_NE(game.Net().GetThrottle(), nullptr);
  EXPECT_EQ(game.Net().GetThrottle()->GetTarget(), start + 60);
  EXPECT_EQ(game.Net().PeekRecv(), 0);  // not due before the game time is there
}

}  // namespace
