/*
 * Reads a JSON text of accounts, games, lists, statistics, pending entries and scores into a
 * WebFixtures, checking every value on the way. LoadWebFixturesFile reads the file and hands its
 * text to ParseWebFixtures, which leans on small helpers that throw Bad at the first problem.
 * Accounts are parsed first, because every later section may only name GUIDs collected there.
 * HashFixturePasswords is a separate step that replaces the parsed plain passwords with password
 * records, and FixtureGuidText gives the text form of a numeric GUID.
 */
#include "WebService/WebFixtures.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "WebService/WebPasswords.h"

namespace WebService {

namespace {

using Json = nlohmann::json;

// Throws the error text; caught once in ParseWebFixtures.
struct Bad {
  // Names the place in the JSON, such as accounts[2]'s "guid", but not the file;
  // LoadWebFixturesFile puts the path in front.
  std::string what;
};

// Run on an object before its fields are read: it proves the value is an object, and it turns a
// misspelt optional key into an error instead of a silent default.
void Keys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!object.is_object()) throw Bad{where + " is not an object"};
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || item.key() == key;
    if (!known) throw Bad{where + " has the unknown key \"" + item.key() + "\""};
  }
}

int64_t Id(const Json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) throw Bad{where + " has no \"" + key + "\""};
  // Indexing a const Json with an absent key is undefined, so the contains test must come first,
  // here and in the other helpers.
  const Json& v = object[key];
  // The type test comes first because get would convert a fraction such as 1.5 without complaint.
  // An unsigned value from 2^63 up turns negative in int64_t and is refused as well.
  if (!v.is_number_integer() || v.get<int64_t>() <= 0) throw Bad{where + "'s \"" + key + "\" is not a whole number above 0"};
  return v.get<int64_t>();
}

// Required means only that the key is there: an empty text passes, which is why a list's "kind"
// has its own check for emptiness. The limit counts bytes, not characters.
std::string Text(const Json& object, const char* key, const std::string& where, bool required) {
  if (!object.contains(key)) {
    if (required) throw Bad{where + " has no \"" + key + "\""};
    return std::string();
  }
  const Json& v = object[key];
  if (!v.is_string()) throw Bad{where + "'s \"" + key + "\" is not a text"};
  const std::string s = v.get<std::string>();
  if (s.size() > kMaxFixtureText) throw Bad{where + "'s \"" + key + "\" is over " + std::to_string(kMaxFixtureText) + " bytes"};
  return s;
}

const Json& Array(const Json& object, const char* key, const std::string& where) {
  // Static, so that the reference returned for an absent key outlives the call. Otherwise the
  // reference points into the caller's Json and lasts only as long as that does.
  static const Json empty = Json::array();
  if (!object.contains(key)) return empty;
  const Json& v = object[key];
  if (!v.is_array()) throw Bad{where + "'s \"" + key + "\" is not an array"};
  if (v.size() > kMaxFixtureItems) throw Bad{where + "'s \"" + key + "\" has too many entries"};
  return v;
}

// Reads an array of account numbers in file order, which matters for a game's players, since
// "leading" is an index into them. The known set must already hold all accounts.
std::vector<int64_t> Guids(const Json& object, const char* key, const std::string& where, const std::set<int64_t>& known) {
  std::vector<int64_t> out;
  const Json& a = Array(object, key, where);
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string at = where + "'s \"" + key + "\"[" + std::to_string(i) + "]";
    if (!a[i].is_number_integer() || a[i].get<int64_t>() <= 0) throw Bad{at + " is not a whole number above 0"};
    if (!known.count(a[i].get<int64_t>())) throw Bad{at + " names no account of the file"};
    out.push_back(a[i].get<int64_t>());
  }
  return out;
}

// A whole number of the object within [low, high]; absent is 0 unless required.
int64_t Number(const Json& object, const char* key, const std::string& where, int64_t low, int64_t high,
               bool required) {
  if (!object.contains(key)) {
    if (required) throw Bad{where + " has no \"" + key + "\""};
    return 0;
  }
  const Json& v = object[key];
  if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high)
    throw Bad{where + "'s \"" + key + "\" is not a whole number from " + std::to_string(low) + " to " +
              std::to_string(high)};
  return v.get<int64_t>();
}

// 2^31 - 1, the largest signed 32-bit value. It is held as int64_t so that -kMaxCounter - 1 gives
// -2147483648 for the lower bound of a pending "number".
constexpr int64_t kMaxCounter = 2147483647;

}  // namespace

// Builds everything in a local and moves it out only at the end, so a failure leaves out empty,
// never half filled. The error text is set only on failure. Sections are read in a fixed order,
// and accounts must stay first.
bool ParseWebFixtures(std::string_view text, WebFixtures& out, std::string& error) {
  out = WebFixtures();
  // The last argument turns parse exceptions off; broken text comes back as a discarded value,
  // which has to be tested before anything else touches root.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "the fixtures are not JSON";
    return false;
  }
  try {
    WebFixtures f;
    Keys(root, "the fixtures", {"accounts", "games", "lists", "stats", "pending", "scores"});
    std::set<int64_t> guids;
    const Json& accounts = Array(root, "accounts", "the fixtures");
    for (size_t i = 0; i < accounts.size(); ++i) {
      const std::string where = "accounts[" + std::to_string(i) + "]";
      Keys(accounts[i], where, {"guid", "name", "email", "password", "cloudSaving", "avatars"});
      FixtureAccount a;
      a.guid = Id(accounts[i], "guid", where);
      // Its GUID text has 12 hexadecimal digits for the number.
      if (a.guid >= kFixtureGuidLimit) throw Bad{where + "'s \"guid\" is not below 2^48"};
      a.name = Text(accounts[i], "name", where, true);
      a.email = Text(accounts[i], "email", where, false);
      a.password = Text(accounts[i], "password", where, false);
      if (accounts[i].contains("cloudSaving")) {
        if (!accounts[i]["cloudSaving"].is_boolean()) throw Bad{where + "'s \"cloudSaving\" is not true or false"};
        a.cloudSaving = accounts[i]["cloudSaving"].get<bool>();
      }
      if (accounts[i].contains("avatars")) {
        const Json& ids = accounts[i]["avatars"];
        bool valid = ids.is_array() && ids.size() == 3;
        // Having valid in the loop condition keeps ids from being indexed unless it is an array of
        // three, and stops at the first bad entry.
        for (size_t k = 0; valid && k < 3; ++k)
          valid = ids[k].is_number_integer() && ids[k].get<int64_t>() >= 0 && ids[k].get<int64_t>() <= 255;
        if (!valid) throw Bad{where + "'s \"avatars\" is not three whole numbers from 0 to 255"};
        for (size_t k = 0; k < 3; ++k) a.avatars[k] = ids[k].get<int64_t>();
      }
      // insert reports false in second when the number is already there, so one call both checks
      // for a repeat and records the account for the later sections.
      if (!guids.insert(a.guid).second) throw Bad{where + " repeats the guid " + std::to_string(a.guid)};
      f.accounts.push_back(std::move(a));
    }
    std::set<int64_t> games;
    const Json& gameList = Array(root, "games", "the fixtures");
    for (size_t i = 0; i < gameList.size(); ++i) {
      const std::string where = "games[" + std::to_string(i) + "]";
      Keys(gameList[i], where, {"id", "players", "type", "turns", "leading", "finalTurn"});
      FixtureGame g;
      g.id = Id(gameList[i], "id", where);
      g.players = Guids(gameList[i], "players", where, guids);
      g.type = Number(gameList[i], "type", where, 0, 1, false);
      g.turns = Number(gameList[i], "turns", where, 0, kMaxCounter, false);
      // An absent key skips this block and keeps FixtureGame's own default, where Number would
      // have returned 0, a real seat.
      if (gameList[i].contains("leading")) {
        g.leading = Number(gameList[i], "leading", where, 0, 1, true);
        // Seats count from 0: with one player, 0 is accepted and 1 is refused; with no players,
        // any "leading" is refused.
        if (static_cast<size_t>(g.leading) >= g.players.size()) throw Bad{where + "'s \"leading\" seat has no player"};
      }
      if (gameList[i].contains("finalTurn")) {
        if (!gameList[i]["finalTurn"].is_boolean()) throw Bad{where + "'s \"finalTurn\" is not true or false"};
        g.finalTurn = gameList[i]["finalTurn"].get<bool>();
        // Only a true value needs two players; an explicit false is fine for a game of any size.
        if (g.finalTurn && g.players.size() < 2) throw Bad{where + " is in its final turn without two players"};
      }
      if (!games.insert(g.id).second) throw Bad{where + " repeats the id " + std::to_string(g.id)};
      f.games.push_back(std::move(g));
    }
    const Json& lists = Array(root, "lists", "the fixtures");
    for (size_t i = 0; i < lists.size(); ++i) {
      const std::string where = "lists[" + std::to_string(i) + "]";
      Keys(lists[i], where, {"owner", "kind", "members"});
      FixtureList l;
      l.owner = Id(lists[i], "owner", where);
      if (!guids.count(l.owner)) throw Bad{where + "'s \"owner\" names no account of the file"};
      l.kind = Text(lists[i], "kind", where, true);
      if (l.kind.empty()) throw Bad{where + "'s \"kind\" is empty"};
      l.members = Guids(lists[i], "members", where, guids);
      f.lists.push_back(std::move(l));
    }
    // The friends and blocked lists of one owner never share a member.
    std::set<std::pair<int64_t, int64_t>> friends, blocked;
    // Collected over all lists before comparing, because one owner's friends and blocked lists are
    // separate entries in any order. Owner 5 with 7 in both is refused, while 5 befriending 7 and
    // 7 blocking 5 are different pairs and pass. Other kinds are not compared.
    for (const FixtureList& l : f.lists)
      for (const int64_t m : l.members) {
        if (l.kind == "friends") friends.insert({l.owner, m});
        if (l.kind == "blocked") blocked.insert({l.owner, m});
      }
    for (const auto& pair : friends)
      if (blocked.count(pair))
        throw Bad{"the lists put " + std::to_string(pair.second) + " in both the friends and the blocked list of " +
                  std::to_string(pair.first)};
    std::set<int64_t> withStats;
    const Json& stats = Array(root, "stats", "the fixtures");
    for (size_t i = 0; i < stats.size(); ++i) {
      const std::string where = "stats[" + std::to_string(i) + "]";
      Keys(stats[i], where, {"guid", "won", "lost", "drawn", "friendly", "turns"});
      FixtureStats s;
      s.guid = Id(stats[i], "guid", where);
      if (!guids.count(s.guid)) throw Bad{where + "'s \"guid\" names no account of the file"};
      // One statistics entry per account at most; an account may have none.
      if (!withStats.insert(s.guid).second) throw Bad{where + " repeats the guid " + std::to_string(s.guid)};
      s.won = Number(stats[i], "won", where, 0, kMaxCounter, false);
      s.lost = Number(stats[i], "lost", where, 0, kMaxCounter, false);
      s.drawn = Number(stats[i], "drawn", where, 0, kMaxCounter, false);
      s.friendly = Number(stats[i], "friendly", where, 0, kMaxCounter, false);
      s.turns = Number(stats[i], "turns", where, 0, kMaxCounter, false);
      f.stats.push_back(s);
    }
    const Json& pending = Array(root, "pending", "the fixtures");
    for (size_t i = 0; i < pending.size(); ++i) {
      const std::string where = "pending[" + std::to_string(i) + "]";
      Keys(pending[i], where, {"owner", "type", "text", "number"});
      FixturePending p;
      p.owner = Id(pending[i], "owner", where);
      if (!guids.count(p.owner)) throw Bad{where + "'s \"owner\" names no account of the file"};
      p.type = Number(pending[i], "type", where, 0, kMaxCounter, true);
      p.text = Text(pending[i], "text", where, false);
      // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would read as -61, fall
      // below 0x20 and be refused as a control character.
      for (const char c : p.text)
        if (c == '^' || c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          throw Bad{where + "'s \"text\" holds a reply separator or a control character"};
      p.number = Number(pending[i], "number", where, -kMaxCounter - 1, kMaxCounter, false);
      f.pending.push_back(std::move(p));
    }
    const Json& scores = Array(root, "scores", "the fixtures");
    for (size_t i = 0; i < scores.size(); ++i) {
      const std::string where = "scores[" + std::to_string(i) + "]";
      Keys(scores[i], where, {"guid", "board", "score"});
      FixtureScore s;
      s.guid = Id(scores[i], "guid", where);
      if (!guids.count(s.guid)) throw Bad{where + "'s \"guid\" names no account of the file"};
      s.board = Number(scores[i], "board", where, 0, 10, true);
      s.score = Number(scores[i], "score", where, 0, 4294967295LL, true);
      f.scores.push_back(s);
    }
    // The only place that fills out, reached after every section has passed.
    out = std::move(f);
    return true;
  } catch (const Bad& bad) {
    error = bad.what;
    return false;
  }
}

// Puts the number in the last group as hexadecimal: 255 ends in "0000000000ff". The width of 12 is
// a minimum, so the text stays at 36 characters only below 2^48, the limit ParseWebFixtures sets.
std::string FixtureGuidText(int64_t guid) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012llx", static_cast<unsigned long long>(guid));
  return text;
}

// Accounts without a password are skipped and keep their record as it was. It stops at the first
// record that comes back empty, with the accounts after it not yet processed, so the result must
// be checked before the fixtures are used.
bool HashFixturePasswords(WebFixtures& fixtures, int iterations) {
  for (FixtureAccount& a : fixtures.accounts) {
    if (a.password.empty()) continue;
    a.passwordRecord = MakePasswordRecord(a.password, iterations);
    // clear alone only resets the length and leaves the bytes in the buffer, so they are
    // overwritten first. This comes before the check on the record, so it happens when hashing
    // fails too.
    OPENSSL_cleanse(a.password.data(), a.password.size());
    a.password.clear();
    if (a.passwordRecord.empty()) return false;
  }
  return true;
}

// If the file cannot be opened, out is left untouched; if its content is refused, ParseWebFixtures
// has already emptied it.
bool LoadWebFixturesFile(const std::string& path, WebFixtures& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the fixtures file " + path;
    return false;
  }
  std::ostringstream text;
  // An empty file yields an empty text, which the parser then reports as not JSON.
  text << in.rdbuf();
  if (!ParseWebFixtures(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace WebService
