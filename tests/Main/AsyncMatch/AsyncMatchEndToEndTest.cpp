// Two game processes keep playing the same asynchronous match to its result through the loopback
// web service, each run a fresh process with the player's own save folder and an /ONLINE script:
//
//   A registers alice and asks for a ranked match (new, turn 1, the placement); B registers bob
//   and asks for one (joined, turn 2); then A and B take async-turn by turns until the match
//   has a result (SuddenDeath, Bazooka shots into the land beside the Vunk in play: within 20
//   turns). Every start and end value of the match's check that both print for a turn is equal,
//   no run prints a desync, both name the same winner, both previous-games lists show it, and
//   the loser's last run sees the final turn and completes it.
//   A second match ends by B retiring in its turn, and A wins it in both previous lists; on its
//   way the service is stopped and started again between two turns, which loses nothing, and
//   one byte of the stored turn is flipped while it is stopped: the fetching run refuses the
//   turn with the data error, and its game and match folder stay as they were.
//   A friendly match by GUID, from a third account to alice, is taken up through "conf_game"
//   (the service confirms it then); the inviter, alice being to move, has nothing to play.
//   A turn the service does not take (every turn request answered with status 500) fails the
//   step that sent it.
//   Where VUNKS_OTHER_BUILD_GAME names another build's game of the same tree (a sanitizer or
//   Release build), a ranked match is played with A from this build and B from that one.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AsyncMatchRuns.h"

namespace {

using AsyncMatch::Lines;
namespace fs = std::filesystem;

constexpr int kGuardMs = 240000;
constexpr int kMaxTurns = 20;
constexpr const char* kStyle = "SuddenDeath";

struct Account {
  const char* player;  // its process's folder
  const char* email;
  const char* name;
  const char* password;
};
constexpr Account kAlice{"a", "alice@example.invalid", "alice", "alice-pass-8"};
constexpr Account kBob{"b", "bob@example.invalid", "bob", "bob-pass-88"};
constexpr Account kCarol{"c", "carol@example.invalid", "carol", "carol-pass-8"};

std::string NewUser(const Account& a) {
  return std::string("newuser ") + a.email + " " + a.name + " " + a.password + " expect result=1\n";
}
const std::string kSaved = "saved expect result=1\n";

// A file's bytes, "" when it cannot be read.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files[fs::relative(it->path(), folder).string()] = ReadFile(it->path());
  return files;
}

// Whether the service's database holds that game as confirmed by its second player (-1: no such
// game); read beside the running service.
int Confirmed(const std::string& database, const std::string& game) {
  sqlite3* db = nullptr;
  int confirmed = -1;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT confirmed FROM games WHERE id = ?", -1, &read, nullptr) == SQLITE_OK) {
      sqlite3_bind_int64(read, 1, std::stoll(game));
      if (sqlite3_step(read) == SQLITE_ROW) confirmed = sqlite3_column_int(read, 0);
      sqlite3_finalize(read);
    }
  }
  sqlite3_close(db);
  return confirmed;
}

class AsyncMatchEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Service.Start()); }

  // Runs the player's process (of this build, or the game program given) with the script; its
  // output, its exit code checked.
  std::string Run(const Account& who, const std::string& script, int exitCode = 0,
                  const std::string& program = std::string()) {
    AsyncMatch::Player player(m_Service, who.player, script, ++m_Runs, program);
    std::string out;
    EXPECT_EQ(player.Finish(kGuardMs, out), exitCode) << who.name << " (-1: killed after the guard):\n" << out;
    EXPECT_EQ(out.find(who.password), std::string::npos) << "a credential shown:\n" << out;
    EXPECT_EQ(out.find(who.email), std::string::npos) << "a credential shown:\n" << out;
    EXPECT_EQ(Lines(out, "online [0-9]+ desync ([^\n]*)\n").size(), 0u) << out;
    return out;
  }

  static std::string Guid(const std::string& out) {
    const auto g = Lines(out, "online 1 [a-z]+ result 1 code [0-9-]+ guid ([0-9a-f-]{36})\n");
    return g.empty() ? std::string() : g[0][0];
  }
  // The match line of a run: its game, how it began and its turn.
  static std::vector<std::string> Match(const std::string& out) {
    const auto m = Lines(out, "online [0-9]+ match ([0-9]+) (new|joined|resumed) turn ([0-9]+)\n");
    return m.size() == 1 ? m[0] : std::vector<std::string>{};
  }
  static std::vector<std::vector<std::string>> Sent(const std::string& out) {
    return Lines(out, "online [0-9]+ sent turn ([0-9]+) result ([0-9]+)\n");
  }
  // How many lines of the run read "online <n> " and the text.
  static size_t Count(const std::string& out, const std::string& text) {
    return Lines(out, "online [0-9]+ " + text + "\n").size();
  }
  // The result a run printed ("" none, "draw", or the winner's GUID).
  static std::string Result(const std::string& out) {
    const auto w = Lines(out, "online [0-9]+ (winner ([0-9a-f-]{36})|draw)\n");
    if (w.empty()) return std::string();
    return w.back()[1].empty() ? std::string("draw") : w.back()[1];
  }
  // The previous games a run's previous step listed, as "id,type,turns,winner,opponent,name".
  static std::vector<std::string> Previous(const std::string& out) {
    std::vector<std::string> games;
    const auto p = Lines(out, "online [0-9]+ previous result 1 code 0 entries [0-9]+([^\n]*)\n");
    if (p.empty()) return games;
    std::istringstream words(p.back()[0]);
    for (std::string w; words >> w;) games.push_back(w);
    return games;
  }
  static bool ListsWinner(const std::vector<std::string>& previous, const std::string& game, const std::string& winner) {
    for (const std::string& entry : previous)
      if (entry.rfind(game + ",", 0) == 0 && entry.find("," + winner + ",") != std::string::npos) return true;
    return false;
  }

  // How many requests of the endpoint with that type the service has decoded.
  int ControlRequests(const std::string& endpoint, const std::string& type) {
    httplib::Client control("127.0.0.1", m_Service.Server().ControlPort());
    control.set_read_timeout(60);
    const auto reply = control.Get("/requests");
    if (!reply || reply->status != 200) return -1;
    const nlohmann::json list = nlohmann::json::parse(reply->body, nullptr, false);
    int n = 0;
    if (list.is_object())
      for (const nlohmann::json& r : list["requests"])
        if (r["endpoint"] == endpoint)
          for (const nlohmann::json& p : r["parameters"])
            if (p.size() == 2 && p[0] == "type" && p[1] == type) ++n;
    return n;
  }

  AsyncMatch::Service m_Service{"vunks-async-e2e"};
  int m_Runs = 0;
};

TEST_F(AsyncMatchEndToEndTest, TwoPlayersPlayARankedMatchToItsResultAndASecondOneUntilBRetires) {
  const auto started = std::chrono::steady_clock::now();
  const std::string pads = AsyncMatch::Pads("Bazooka.txt");
  const std::string ranked = "async-ranked " + pads + " " + kStyle + " expect result=1\n";
  const std::string turn = "async-turn " + pads + " expect result=1\n";

  // Alice's match waits for a second player with her placement in; bob joins it and places.
  const std::string a1 = Run(kAlice, NewUser(kAlice) + ranked);
  const std::string alice = Guid(a1);
  ASSERT_FALSE(alice.empty()) << a1;
  const std::vector<std::string> match = Match(a1);
  ASSERT_EQ(match.size(), 3u) << a1;
  const std::string game = match[0];
  EXPECT_EQ(match[1], "new");
  EXPECT_EQ(match[2], "1");
  EXPECT_EQ(Sent(a1), (std::vector<std::vector<std::string>>{{"1", "1"}})) << a1;
  const std::string b1 = Run(kBob, NewUser(kBob) + ranked);
  const std::string bob = Guid(b1);
  ASSERT_FALSE(bob.empty()) << b1;
  EXPECT_EQ(Match(b1), (std::vector<std::string>{game, "joined", "2"})) << b1;
  EXPECT_EQ(Sent(b1), (std::vector<std::vector<std::string>>{{"2", "1"}})) << b1;

  // Turn by turn until both have seen the result.
  AsyncMatch::Checks checks[2];
  std::string results[2], last[2] = {a1, b1};
  int turns = 2;  // the last turn sent
  size_t receivePopUps = 0;  // the received turns' pop-ups the runs answered
  for (int k = 3; k <= kMaxTurns && (results[0].empty() || results[1].empty()); ++k) {
    const int side = (k - 1) % 2;
    SCOPED_TRACE("turn " + std::to_string(k));
    const std::string out = Run(side == 0 ? kAlice : kBob, kSaved + turn);
    last[side] = out;
    AsyncMatch::AddChecks(out, checks[side]);
    const std::vector<std::string> m = Match(out);
    ASSERT_EQ(m.size(), 3u) << out;
    EXPECT_EQ(m[0], game);
    EXPECT_EQ(m[1], "resumed");
    // A run that plays the opponent's turn back shows its pop-up once, dismissed by the back key
    // (a run that starts at its own turn shows none); the match goes on either way.
    const size_t popUps = Count(out, "front end screen Q7_AsyncReceiveScreen");
    EXPECT_LE(popUps, 1u) << out;
    receivePopUps += popUps;
    if (results[side].empty()) results[side] = Result(out);
    // Each turn goes with the number the service expects next.
    for (const auto& s : Sent(out)) {
      EXPECT_EQ(s, (std::vector<std::string>{std::to_string(k), "1"})) << out;
      turns = k;
    }
  }
  EXPECT_GT(receivePopUps, 0u) << "no run played the opponent's turn back";
  ASSERT_FALSE(results[0].empty()) << "no result within " << kMaxTurns << " turns:\n" << last[0] << last[1];
  ASSERT_FALSE(results[1].empty()) << last[0] << last[1];
  EXPECT_EQ(results[0], results[1]) << "both name the same result";
  EXPECT_GT(AsyncMatch::CompareChecks(checks[0], checks[1]), 0) << "no turn printed by both:\n" << last[0] << last[1];
  const std::string winner = results[0];
  EXPECT_TRUE(winner == alice || winner == bob || winner == "draw") << winner;
  // The player who did not end the match (the loser, when the winner's turn ends it; where the
  // random placement puts the Vunks decides) saw the final turn in the last run, sending
  // nothing, and completed the match: it is among both players' finished games with its result.
  const int seer = (turns - 1) % 2 == 0 ? 1 : 0;
  EXPECT_TRUE(Sent(last[seer]).empty()) << last[seer];
  EXPECT_EQ(Result(last[seer]), winner) << last[seer];
  const std::string previous = "previous expect result=1\n";
  const std::string a2 = Run(kAlice, kSaved + previous), b2 = Run(kBob, kSaved + previous);
  const std::string shown = winner == "draw" ? std::string("-") : winner;
  EXPECT_TRUE(ListsWinner(Previous(a2), game, shown)) << a2;
  EXPECT_TRUE(ListsWinner(Previous(b2), game, shown)) << b2;

  // A second match, on its way through a restart of the service and a flipped byte. Where the
  // random placement lets alice's third turn end it, the next match is played instead: the rest
  // needs bob to have a turn to play.
  std::string id;
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE("second match, attempt " + std::to_string(attempt));
    const std::string a3 = Run(kAlice, kSaved + ranked);
    const std::vector<std::string> second = Match(a3);
    ASSERT_EQ(second.size(), 3u) << a3;
    EXPECT_EQ(second[1], "new");
    id = second[0];
    EXPECT_NE(id, game);
    const std::string b3 = Run(kBob, kSaved + ranked);
    EXPECT_EQ(Match(b3), (std::vector<std::string>{id, "joined", "2"})) << b3;
    // Stopped and started again between two turns: alice's turn goes on from bob's.
    EXPECT_EQ(m_Service.Stop(), 0);
    ASSERT_TRUE(m_Service.Start());
    const std::string a4 = Run(kAlice, kSaved + turn);
    EXPECT_EQ(Match(a4), (std::vector<std::string>{id, "resumed", "3"})) << a4;
    EXPECT_EQ(Sent(a4), (std::vector<std::vector<std::string>>{{"3", "1"}})) << a4;
    if (Result(a4).empty()) break;
    ASSERT_LT(attempt, 4) << "every second match ended in its third turn:\n" << a4;
    // Bob sees the result, so that his next ranked run joins the new match.
    Run(kBob, kSaved + turn);
  }

  // One byte of the stored turn flipped while the service is stopped.
  EXPECT_EQ(m_Service.Stop(), 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_Service.DatabaseFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT data FROM game_turns WHERE game = ?", -1, &read, nullptr), SQLITE_OK);
    sqlite3_bind_int64(read, 1, std::stoll(id));
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    std::string data(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    sqlite3_finalize(read);
    ASSERT_GT(data.size(), 100u);
    // In the compressed text, past the blob's header.
    data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x5A);
    sqlite3_stmt* write = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE game_turns SET data = ? WHERE game = ?", -1, &write, nullptr), SQLITE_OK);
    sqlite3_bind_blob(write, 1, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(write, 2, std::stoll(id));
    EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
    sqlite3_finalize(write);
    sqlite3_close(db);
  }
  ASSERT_TRUE(m_Service.Start());
  const fs::path bobFolders = m_Service.Folder().File("b");
  // Bob's folder of the match (its path, then its files and their bytes).
  const auto matchFolder = [&bobFolders, &id] {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(bobFolders))
      if (e.is_directory() && e.path().filename() == id && e.path().parent_path().parent_path().filename() == "AsyncSnapshots") {
        files[""] = e.path().string();
        for (const auto& [name, bytes] : FolderFiles(e.path())) files[name] = bytes;
      }
    return files;
  };
  const std::map<std::string, std::string> before = matchFolder();
  ASSERT_EQ(before.count(""), 1u) << "bob keeps a folder of the match";
  const std::string games = "games expect result=1\n";
  const std::string b4 = Run(kBob, kSaved + games + "async-turn " + pads + " expect result=2\n" + games);
  EXPECT_EQ(Lines(b4, "online 3 async-turn result 2 code " + id + " ring 0 [0-9]+ \\(the turn was refused: "
                          "FEText.AsyncMatchDataError\\)")
                .size(),
            1u)
      << b4;
  EXPECT_TRUE(Match(b4).empty()) << "no game was started:\n" << b4;
  const auto listed = Lines(b4, "online [24] games result 1 code 0 ([^\n]*)\n");
  ASSERT_EQ(listed.size(), 2u) << b4;
  EXPECT_EQ(listed[0][0], listed[1][0]) << "the game as it was";
  EXPECT_NE(listed[1][0].find(" " + id + ",0,1,3,"), std::string::npos) << listed[1][0];
  const std::map<std::string, std::string> after = matchFolder();
  EXPECT_EQ(after, before) << "the match folder as it was";

  // Bob retires in his turn: alice has won, in both lists.
  const std::string b5 = Run(kBob, kSaved + "retire " + id + " expect result=1\n" + previous);
  const std::string a5 = Run(kAlice, kSaved + previous);
  EXPECT_TRUE(ListsWinner(Previous(b5), id, alice)) << b5;
  EXPECT_TRUE(ListsWinner(Previous(a5), id, alice)) << a5;

  EXPECT_EQ(m_Service.Stop(), 0);
  std::printf("the matches took %lld s\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::steady_clock::now() - started)
                                         .count()));
}

TEST_F(AsyncMatchEndToEndTest, AFriendlyMatchByGuidIsTakenUpThroughItsConfirmation) {
  const std::string pads = AsyncMatch::Pads("Bazooka.txt");
  const std::string a1 = Run(kAlice, NewUser(kAlice));
  const std::string alice = Guid(a1);
  ASSERT_FALSE(alice.empty()) << a1;
  // Carol asks alice; then, alice being to move, carol has nothing to play.
  const std::string c1 = Run(kCarol, NewUser(kCarol) + "async-friendly " + pads + " " + alice + " expect result=1\n" +
                                         "async-turn " + pads + " expect result=2\n");
  EXPECT_EQ(Lines(c1, "online 3 async-turn result 2 code [0-9-]+ ring 0 [0-9]+ \\(no game to play\\)\n").size(), 1u) << c1;
  const std::vector<std::string> match = Match(c1);
  ASSERT_EQ(match.size(), 3u) << c1;
  EXPECT_EQ(match[1], "new");
  EXPECT_EQ(Sent(c1), (std::vector<std::vector<std::string>>{{"1", "1"}})) << c1;
  EXPECT_EQ(Confirmed(m_Service.DatabaseFile(), match[0]), 0) << "an invitation, not yet confirmed";
  // Alice, asked to play, takes it up from her list: confirmed, joined, and her placement sent.
  const std::string a2 = Run(kAlice, kSaved + "async-open " + match[0] + " " + pads + " expect result=1\n" +
                                         "games expect result=1\n");
  EXPECT_EQ(Match(a2), (std::vector<std::string>{match[0], "joined", "2"})) << a2;
  EXPECT_EQ(Sent(a2), (std::vector<std::vector<std::string>>{{"2", "1"}})) << a2;
  EXPECT_NE(a2.find(" " + match[0] + ",1,1,2,"), std::string::npos) << "a friendly game of two turns:\n" << a2;
  EXPECT_EQ(Confirmed(m_Service.DatabaseFile(), match[0]), 1) << "confirmed by alice";
  EXPECT_EQ(ControlRequests("startGame.php", "conf_game"), 1) << "alice's confirmation";
  EXPECT_EQ(m_Service.Stop(), 0);
}

TEST_F(AsyncMatchEndToEndTest, ATurnTheServiceDoesNotTakeFailsTheStep) {
  const std::string a1 = Run(kAlice, NewUser(kAlice));
  // Every turn request of the step answered with status 500.
  httplib::Client control("127.0.0.1", m_Service.Server().ControlPort());
  control.set_read_timeout(60);
  const auto queued = control.Post("/fault?endpoint=turnData.php&kind=status500&count=20", "", "text/plain");
  ASSERT_TRUE(queued && queued->status == 200);
  const std::string a2 = Run(kAlice, kSaved + "async-ranked " + AsyncMatch::Pads("Bazooka.txt") + " expect result=2\n");
  const std::vector<std::vector<std::string>> sent = Sent(a2);
  ASSERT_EQ(sent.size(), 1u) << a2;
  EXPECT_EQ(sent[0][0], "1");
  EXPECT_NE(sent[0][1], "1") << a2;
  EXPECT_EQ(Lines(a2, "online 2 async-ranked result 2 code [0-9]+ ring 0 [0-9]+ \\(the turn was not sent\\)\n").size(), 1u)
      << a2;
  EXPECT_EQ(m_Service.Stop(), 0);
}

// The game of another build of this tree that VUNKS_OTHER_BUILD_GAME names (CI names its
// Release build's beside the sanitizer build's tests), "" when none is named.
std::string OtherBuildsProgram() {
  const char* named = std::getenv("VUNKS_OTHER_BUILD_GAME");
  if (!named || !*named) return std::string();
  std::error_code ec;
  return fs::is_regular_file(named, ec) ? std::string(named) : std::string();
}

TEST_F(AsyncMatchEndToEndTest, PlayersOfTwoBuildsPlayTheSameMatch) {
  const std::string other = OtherBuildsProgram();
  if (other.empty()) GTEST_SKIP() << "VUNKS_OTHER_BUILD_GAME names no other build's game";
  const std::string pads = AsyncMatch::Pads("Bazooka.txt");
  const std::string ranked = "async-ranked " + pads + " " + kStyle + " expect result=1\n";
  const std::string turn = "async-turn " + pads + " expect result=1\n";
  const std::string a1 = Run(kAlice, NewUser(kAlice) + ranked);
  const std::vector<std::string> match = Match(a1);
  ASSERT_EQ(match.size(), 3u) << a1;
  const std::string b1 = Run(kBob, NewUser(kBob) + ranked, 0, other);
  EXPECT_EQ(Match(b1), (std::vector<std::string>{match[0], "joined", "2"})) << other << ":\n" << b1;
  // Turns by turns, alice's of this build and bob's of the other, until both have seen a result
  // or six turns after the placement; a result seen by one side in the last of those turns is
  // seen by the other in its next run (the loser's run shows the last turn and completes).
  AsyncMatch::Checks checks[2];
  std::string results[2];
  std::string runs;  // each run's match lines, for the message of a failed check
  for (int k = 3; (k <= 8 || (k == 9 && results[0].empty() != results[1].empty())) &&
                  (results[0].empty() || results[1].empty());
       ++k) {
    const int side = (k - 1) % 2;
    const std::string out = Run(side == 0 ? kAlice : kBob, kSaved + turn, 0, side == 0 ? std::string() : other);
    AsyncMatch::AddChecks(out, checks[side]);
    if (results[side].empty()) results[side] = Result(out);
    runs += "run " + std::to_string(k) + (side == 0 ? " (this build):\n" : " (the other build):\n");
    for (const std::vector<std::string>& line :
         Lines(out, "(online [0-9]+ (match|sent|winner|draw|async-turn|front end)[^\n]*)\n"))
      runs += line[0] + "\n";
  }
  SCOPED_TRACE(runs);
  EXPECT_GT(AsyncMatch::CompareChecks(checks[0], checks[1]), 0);
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(m_Service.Stop(), 0);
}

}  // namespace
