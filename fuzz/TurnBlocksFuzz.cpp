// Feeds arbitrary bytes, as peers and saved matches hand them over, to the readers of the turn
// logic: the snapshot blocks of the turn machine, the teams, a player and the statistics, and
// a network pad datagram. A block is taken or refused; a taken block writes back the bytes it
// was read from (the turn machine's two reserved words and the statistics' spare bytes as 0,
// the paused byte and the statistics' first-damage byte as flags), and
// the turn's operations then run on it without leaving their records.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// The input's bytes from offset into a block of exactly size bytes (zeros past its end).
std::vector<uint8_t> Take(const uint8_t* data, size_t size, size_t offset, uint32_t block) {
  std::vector<uint8_t> b(block, 0);
  if (offset < size) std::memcpy(b.data(), data + offset, std::min<size_t>(block, size - offset));
  return b;
}

// A block written back is the block it was read from, the paused byte as a flag (0 or 1).
bool Same(std::vector<uint8_t> written, std::vector<uint8_t> read) {
  read.back() = read.back() ? 1 : 0;
  return written == read;
}

template <class T>
std::vector<uint8_t> Write(T& task) {
  std::vector<uint8_t> out(task.GetDataSize() + 16, 0xA5);
  Check(task.SnapshotTo(out.data()) == task.GetDataSize());
  for (size_t i = task.GetDataSize(); i < out.size(); ++i) Check(out[i] == 0xA5);
  out.resize(task.GetDataSize());
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;

  TeamLogic teams;
  const std::vector<uint8_t> teamBlock = Take(data, size, 0, TeamLogic::kDataSize);
  if (teams.RestoreFrom(teamBlock.data()) == TeamLogic::kDataSize) {
    Check(Same(Write(teams), teamBlock));
    for (int i = 0; i < 8; ++i) (void)teams.NextVunk(true);
    teams.UpdateTeams();
    Check(teams.GetCurrentTeam() < TeamLogic::kMaxTeams || teams.GetCurrentTeam() == TeamLogic::kNoTeam);
    for (uint32_t t = 0; t < 6; ++t) (void)teams.GetTeamSlot(t);
  }

  BaseTurnLogic logic;
  std::vector<uint8_t> turnBlock = Take(data, size, TeamLogic::kDataSize, BaseTurnLogic::kDataSize);
  Check(logic.RestoreFrom(turnBlock.data()) == BaseTurnLogic::kDataSize);
  logic.PostRestoreSnapshot();
  std::memset(&turnBlock[16], 0, 4);
  std::memset(&turnBlock[74], 0, 2);
  Check(Same(Write(logic), turnBlock));
  for (uint32_t tick = 0; tick < 64; ++tick) logic.LogicUpdate(20 * tick);

  Player player;
  const std::vector<uint8_t> playerBlock = Take(data, size, 0, Player::kDataSize);
  Check(player.RestoreFrom(playerBlock.data()) == Player::kDataSize);
  Check(Same(Write(player), playerBlock));

  StatsMan stats;
  std::vector<uint8_t> statsBlock = Take(data, size, 0, StatsMan::kDataSize);
  Check(stats.RestoreFrom(statsBlock.data()) == StatsMan::kDataSize);
  // The first-damage byte after the counters is a flag too, and its three spare bytes are 0.
  statsBlock[VunkStats::kSize] = statsBlock[VunkStats::kSize] ? 1 : 0;
  std::memset(&statsBlock[VunkStats::kSize + 1], 0, 3);
  Check(Same(Write(stats), statsBlock));

  tNetDataGramPadState pad;
  if (pad.FromWire(data, static_cast<uint32_t>(size))) {
    Check(size == tNetDataGramPadState::kWireSize);
    uint8_t wire[tNetDataGramPadState::kWireSize];
    pad.ToWire(wire);
    Check(std::memcmp(wire, data, sizeof(wire)) == 0);
    Check(pad.GetRunLength() == 0);
  }
  return 0;
}
