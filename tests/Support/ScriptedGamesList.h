// The web service's lists of a player's asynchronous games, written as the service sends them
// (before they are enciphered), so that the real games parsers read them: the current games,
// every field of an entry settable, and the previous games, each with its match summary (the
// two players' team names, looks, creature classes and team name ids).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VunksTest {

// One player's half of a match summary.
struct SummaryHalf {
  std::string teamName, hat, glasses, moustache, gravestone, skin, teamNameId;
  uint8_t vunkClass = 0;
};

// The 336-byte summary of two halves, player 1's first.
inline std::string SummaryBlock(const SummaryHalf& first, const SummaryHalf& second) {
  std::string block(336, '\0');
  auto put = [&block](size_t at, size_t bytes, const std::string& text) {
    std::memcpy(&block[at], text.data(), text.size() < bytes ? text.size() : bytes);
  };
  for (size_t h = 0; h < 2; ++h) {
    const SummaryHalf& half = h == 0 ? first : second;
    const size_t at = h * 168;
    put(at + 0, 32, half.teamName);
    put(at + 32, 16, half.hat);
    put(at + 48, 16, half.glasses);
    put(at + 64, 16, half.moustache);
    put(at + 80, 16, half.gravestone);
    put(at + 96, 16, half.skin);
    for (size_t v = 0; v < 4; ++v) block[at + 112 + v] = static_cast<char>(half.vunkClass);
    put(at + 116, 38, half.teamNameId);
  }
  return block;
}

// One current game as the list gives it.
struct ListedGame {
  int32_t id = 1;
  int32_t type = 0;       // 0 ranked, 1 friendly
  int32_t finalTurn = 1;  // 0 once the game is in its final turn
  std::string player1, player2;
  int32_t turn = 3;
  std::string mover;  // the GUID of the player to move
  std::string elapsed1 = "60", elapsed2 = "60";
  std::string leader;
  std::string name1 = "alice", name2 = "bob";
  int32_t deadline = 0;
  uint8_t avatar1[3] = {1, 2, 3};
  uint8_t avatar2[3] = {4, 5, 6};
  int32_t nudge1 = 0, nudge2 = 0;
  SummaryHalf half1, half2;
};

inline std::string ListedGameText(const ListedGame& g) {
  const std::string zero(1, '\0');
  auto n = [](int32_t v) { return std::to_string(v) + "^"; };
  std::string text = n(g.id) + n(g.type) + n(g.finalTurn) + "0^" + g.player1 + "^" + g.player2 + "^" + n(g.turn) +
                     g.mover + "^game^" + g.elapsed1 + "^" + g.elapsed2 + "^" + g.leader + "^" + g.name1 + zero +
                     g.name2 + zero + n(g.deadline);
  for (uint8_t a : g.avatar1) text += n(a);
  for (uint8_t a : g.avatar2) text += n(a);
  text += n(g.nudge1) + n(g.nudge2);
  const std::string block = SummaryBlock(g.half1, g.half2);
  return text + n(static_cast<int32_t>(block.size())) + block + "^";
}

// The current-games reply's payload.
inline std::string CurrentGamesPayload(const std::vector<ListedGame>& games) {
  std::string text;
  for (const ListedGame& g : games) text += ListedGameText(g);
  return text;
}

// One finished game of the previous-games list.
struct FinishedGame {
  int32_t id = 1;
  std::string winner;  // empty for a draw
  std::string opponent;
  std::string name = "bob";
  uint8_t avatar[3] = {1, 0, 0};
  SummaryHalf half1, half2;
  int32_t turns = 12;
  int64_t endTime = 1735689600;  // seconds since 1970
};

inline std::string PreviousGamesPayload(const std::vector<FinishedGame>& games) {
  const std::string zero(1, '\0');
  std::string text;
  for (const FinishedGame& g : games) {
    const std::string block = SummaryBlock(g.half1, g.half2);
    text += std::to_string(g.id) + "^0^" + std::to_string(g.turns) + "^" + std::to_string(g.endTime) + "^" + g.winner + "^" + g.opponent + "^" + g.name + zero +
            std::to_string(g.avatar[0]) + "^" + std::to_string(g.avatar[1]) + "^" + std::to_string(g.avatar[2]) +
            "^0^" + std::to_string(block.size()) + "^" + block + "^";
  }
  return text;
}

}  // namespace VunksTest
