// The fixtures file of the web service: JSON that seeds accounts, games and lists for tests and
// demonstrations. Read strictly: an unknown key, a value of the wrong kind, a field over its
// bound or a reference to an account the file does not hold makes the whole file bad, with an
// error that says where.
//
//   {"accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com", "password": "annsecret",
//                  "cloudSaving": false, "avatars": [1, 2, 3]}],
//    "games":    [{"id": 7, "players": [1, 2], "type": 1, "turns": 3, "leading": 0, "finalTurn": true}],
//    "lists":    [{"owner": 1, "kind": "friends", "members": [2]}],
//    "stats":    [{"guid": 1, "won": 3, "lost": 1, "drawn": 0, "friendly": 2, "turns": 40}],
//    "pending":  [{"owner": 1, "type": 1, "text": "Daily bonus: 50 coins", "number": 50}],
//    "scores":   [{"guid": 1, "board": 0, "score": 1520}]}
//
// Every key at the top is optional; "email", "password", "cloudSaving" and "avatars" (the
// account's three avatar ids, each 0 to 255; all 0 without it) are optional in an account. An
// account's "guid" is the store's number of it; the GUID the clients see is FixtureGuidText of
// it. An account without "password" cannot sign in with one; "cloudSaving"
// false makes every cloud-file request of the account answer -999. A list of kind "blocked"
// is the owner's blocked list, which the GUID look-up honours; an account is never in both the
// friends and the blocked list of one owner. "stats" sets an account's statistics counters
// (each 0 when left out; at most one entry an account). "pending" holds what the server keeps
// for a player (item type, a text without "^", "|" or a control character, a number), listed by
// "getPendingData.php" in the file's order. "scores" arrive in the file's order, each kept under
// its board's rule (boards 0-10; scores 0 to 4294967295).
// A game's "type" is 0 (ranked, the default) or 1 (friendly); "turns" counts the turns sent (0 by
// default), and the player to move follows from it as in play (player 1 moves first, so seat
// turns % 2); "leading" is the seat ahead (0 or 1, a seat with a player; none by default);
// "finalTurn" true puts a game of two players in its final turn, its result recorded at that
// turn count with the leading seat as the winner (a draw without one).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WebService {

constexpr size_t kMaxFixtureText = 256;  // bytes of any text field
constexpr size_t kMaxFixtureItems = 100000;  // entries of any array

constexpr int64_t kFixtureGuidLimit = int64_t{1} << 48;  // an account's number is below it

struct FixtureAccount {
  int64_t guid = 0;  // above 0, below kFixtureGuidLimit
  std::string name;
  std::string email;
  std::string password;        // as the file gives it; HashFixturePasswords moves it into
  std::string passwordRecord;  // the stored record, which is what the store keeps
  bool cloudSaving = true;
  int64_t avatars[3] = {0, 0, 0};  // the three avatar ids, each 0 to 255
};
struct FixtureGame {
  int64_t id = 0;  // above 0
  std::vector<int64_t> players;  // guids of accounts
  int64_t type = 0;              // 0 ranked, 1 friendly
  int64_t turns = 0;             // turns sent
  int64_t leading = -1;          // the seat ahead, -1 for none
  bool finalTurn = false;        // in its final turn, the result recorded
};
struct FixtureList {
  int64_t owner = 0;  // a guid
  std::string kind;   // what the list is ("friends", ...)
  std::vector<int64_t> members;
};
struct FixtureStats {
  int64_t guid = 0;
  int64_t won = 0, lost = 0, drawn = 0, friendly = 0, turns = 0;  // 0 or more
};
struct FixturePending {
  int64_t owner = 0;  // a guid
  int64_t type = 0;
  std::string text;
  int64_t number = 0;
};
struct FixtureScore {
  int64_t guid = 0;
  int64_t board = 0;
  int64_t score = 0;
};
struct WebFixtures {
  std::vector<FixtureAccount> accounts;
  std::vector<FixtureGame> games;
  std::vector<FixtureList> lists;
  std::vector<FixtureStats> stats;
  std::vector<FixturePending> pending;
  std::vector<FixtureScore> scores;
};

bool ParseWebFixtures(std::string_view text, WebFixtures& out, std::string& error);
// Replaces every account's password by its salted record (WebPasswords.h), wiping the text.
// False when the random generator fails.
bool HashFixturePasswords(WebFixtures& fixtures, int iterations);
// The GUID of a fixtures account: "00000000-0000-0000-0000-" and its number in 12 hex digits.
std::string FixtureGuidText(int64_t guid);
bool LoadWebFixturesFile(const std::string& path, WebFixtures& out, std::string& error);

}  // namespace WebService
