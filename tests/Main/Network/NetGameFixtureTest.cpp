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

}  // namespace
