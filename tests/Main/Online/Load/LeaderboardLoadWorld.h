// The world of the leaderboards' load test, shared by the test (which seeds the web service with
// it) and its clients (which check every reply against it): 10,000 players "p1" to "p10000"
// (fixture accounts 1 to 10,000), each with a score on a third of the eleven boards; the first 64
// are the askers, with a score on every board and a friends list of twelve other players and the
// next asker. The scores arrive player by player in account order, so equal scores rank by
// account number.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace LeaderboardLoad {

constexpr int kPlayers = 10000;
constexpr int kBoards = 11;
constexpr int kAskers = 64;
constexpr int kFriends = 12;  // besides the next asker

inline std::string Name(int n) { return "p" + std::to_string(n); }

// The GUID the service shows for fixture account n.
inline std::string Guid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", static_cast<unsigned>(n));
  return text;
}

inline bool HasScore(int n, int board) { return n <= kAskers || (n + board) % 3 == 0; }
// Below 2,502: among some 3,400 scores a board, most share their score with another.
inline int32_t Score(int n, int board) {
  return static_cast<int32_t>((int64_t{n} * 7919 + int64_t{board} * 104729) % 20011 / 8);
}

// The asker's friends list: twelve players past the askers, and the next asker (so that the
// asker before lists this one, which must not make it a friend of this one).
inline std::vector<int> Friends(int asker) {
  std::vector<int> friends;
  for (int k = 0; k < kFriends; ++k) friends.push_back(kAskers + 1 + (asker * 613 + k * 157) % (kPlayers - kAskers));
  friends.push_back(asker % kAskers + 1);
  return friends;
}

// The boards that rank the lower score first; the others rank the higher first.
inline bool LowerFirst(int board) { return (board >= 4 && board <= 7) || board == 10; }

struct Row {
  int player;
  int32_t score;
};

// The whole board in rank order: the best first, equal scores in arrival (account) order; with
// asker above 0, only the asker and its friends.
inline std::vector<Row> Board(int board, int asker) {
  std::vector<Row> rows;
  std::vector<int> players;
  if (asker > 0) {
    players = Friends(asker);
    players.push_back(asker);
  } else {
    for (int n = 1; n <= kPlayers; ++n) players.push_back(n);
  }
  for (const int n : players)
    if (HasScore(n, board)) rows.push_back({n, Score(n, board)});
  const bool lower = LowerFirst(board);
  std::sort(rows.begin(), rows.end(), [lower](const Row& a, const Row& b) {
    if (a.score != b.score) return lower ? a.score < b.score : a.score > b.score;
    return a.player < b.player;
  });
  return rows;
}

}  // namespace LeaderboardLoad
