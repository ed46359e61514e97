// The fixtures file of the web service: JSON that seeds accounts, games and lists for tests and
// demonstrations. Read strictly: an unknown key, a value of the wrong kind, a field over its
// bound or a reference to an account the file does not hold makes the whole file bad, with an
// error that says where.
//
//   {"accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com"}],
//    "games":    [{"id": 7, "players": [1, 2]}],
//    "lists":    [{"owner": 1, "kind": "friends", "members": [2]}]}
//
// Every key at the top is optional; "email" is optional in an account.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WebService {

constexpr size_t kMaxFixtureText = 256;  // bytes of any text field
constexpr size_t kMaxFixtureItems = 100000;  // entries of any array

struct FixtureAccount {
  int64_t guid = 0;  // above 0
  std::string name;
  std::string email;
};
struct FixtureGame {
  int64_t id = 0;  // above 0
  std::vector<int64_t> players;  // guids of accounts
};
struct FixtureList {
  int64_t owner = 0;  // a guid
  std::string kind;   // what the list is ("friends", ...)
  std::vector<int64_t> members;
};
struct WebFixtures {
  std::vector<FixtureAccount> accounts;
  std::vector<FixtureGame> games;
  std::vector<FixtureList> lists;
};

bool ParseWebFixtures(std::string_view text, WebFixtures& out, std::string& error);
bool LoadWebFixturesFile(const std::string& path, WebFixtures& out, std::string& error);

}  // namespace WebService
