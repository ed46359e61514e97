// The network container stream: records of a game set-up and a player's team, and blocks from
// another machine read back only within their length and only as the class expected.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NetGameSamples.h"
#include "VunksVUD/Network/tNetContainerStream.h"

using namespace DataTest;
using NetTest::MakeGame;

namespace {

std::vector<uint8_t> Record(tNetContainerStream& stream, XContainer* c) {
  uint32_t n = 0;
  const uint8_t* p = stream.Write(c, n);
  return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}

// The block in an allocation of exactly its size, so a read past it shows in the sanitizer build.
std::unique_ptr<uint8_t[]> Exact(const std::vector<uint8_t>& bytes, size_t n) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[n ? n : 1]);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), block.get());
  return block;
}

}  // namespace

TEST(tNetContainerStream, RecordsBeginWithTheirClassIndex) {
  tNetContainerStream stream;
  const std::vector<uint8_t> game = Record(stream, MakeGame());
  const std::vector<uint8_t> team = Record(stream, MakeTeam(3));
  ASSERT_FALSE(game.empty());
  ASSERT_FALSE(team.empty());
  EXPECT_EQ(game[0], 0x00);
  EXPECT_EQ(team[0], 0x01);
  EXPECT_EQ(stream.GetStream().GetClassCount(), 8u);
}

TEST(tNetContainerStream, ReadsBackOnlyTheExpectedClass) {
  tNetContainerStream stream;
  auto game = MakeGame();
  auto team = MakeTeam(2);
  const std::vector<uint8_t> gameBytes = Record(stream, game);
  const std::vector<uint8_t> teamBytes = Record(stream, team);

  const uint32_t games = GameData::StaticClass()->GetInstanceCount();
  const uint32_t teams = TeamData::StaticClass()->GetInstanceCount();
  ZelPtr<GameData> readGame = stream.ReadGameData(gameBytes.data(), static_cast<uint32_t>(gameBytes.size()));
  ASSERT_TRUE(readGame);
  EXPECT_TRUE(Differences(game, readGame).empty());
  ZelPtr<TeamData> readTeam = stream.ReadTeamData(teamBytes.data(), static_cast<uint32_t>(teamBytes.size()));
  ASSERT_TRUE(readTeam);
  EXPECT_TRUE(Differences(team, readTeam).empty());
  // The caller holds the only reference to what was read: letting go of it frees the whole graph.
  readGame = nullptr;
  readTeam = nullptr;
  EXPECT_EQ(GameData::StaticClass()->GetInstanceCount(), games);
  EXPECT_EQ(TeamData::StaticClass()->GetInstanceCount(), teams);

  struct Case {
    const char* what;
    bool asGame;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> longer = gameBytes;
  longer.push_back(0);
  std::vector<uint8_t> badIndex = teamBytes;
  badIndex[0] = 200;
  const Case refused[] = {
      {"a team where a game set-up is expected", true, teamBytes},
      {"a game set-up where a team is expected", false, gameBytes},
      {"a byte after the record", true, longer},
      {"a class index past the table", false, badIndex},
      {"nothing", true, {}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const uint32_t n = static_cast<uint32_t>(c.bytes.size());
    if (c.asGame)
      EXPECT_FALSE(stream.ReadGameData(c.bytes.data(), n));
    else
      EXPECT_FALSE(stream.ReadTeamData(c.bytes.data(), n));
  }
}

TEST(tNetContainerStream, ACutBlockIsRefusedAtEveryLength) {
  tNetContainerStream stream;
  const std::vector<uint8_t> bytes = Record(stream, MakeGame());
  ASSERT_GT(bytes.size(), 100u);
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto block = Exact(bytes, n);
    ASSERT_FALSE(stream.ReadGameData(block.get(), static_cast<uint32_t>(n))) << "cut at " << n;
  }
  auto whole = Exact(bytes, bytes.size());
  EXPECT_TRUE(stream.ReadGameData(whole.get(), static_cast<uint32_t>(bytes.size())));
}

TEST(tNetContainerStream, WritesNothingForWhatItCannotStream) {
  tNetContainerStream stream;
  auto game = Make<GameData>();  // no scheme, no land: references the format cannot hold
  uint32_t n = 7;
  EXPECT_EQ(stream.Write(game, n), nullptr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(stream.Write(nullptr, n), nullptr);
}
