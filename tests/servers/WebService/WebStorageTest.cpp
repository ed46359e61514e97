// The store and its fixtures: strict reading of the fixtures file, all-or-nothing seeding, the
// schema version; and the program's options.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sqlite3.h>

#include "Support/TempFolder.h"
#include "WebService/WebFixtures.h"
#include "WebService/WebPasswords.h"
#include "WebService/WebServiceOptions.h"
#include "WebService/WebStorage.h"
#include "WebServiceTestKit.h"

namespace {

using namespace WebService;

// Shared by two tests. Ann has no avatars and Bo no e-mail, so loading it also covers the defaults
// of left-out keys. Game 7 has both seats filled, which is why it is expected to be running and
// not waiting.
const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com"}, {"guid": 2, "name": "Bo", "avatars": [1, 2, 255]}],
  "games": [{"id": 7, "players": [1, 2]}],
  "lists": [{"owner": 1, "kind": "friends", "members": [2]}]
})";

// The TEST_P tests below belong to this suite, so they run once for each parameter it is
// instantiated with and take their store from FreshStore. The plain WebStorageTest tests open
// SQLite files themselves, because they need to close, alter and reopen a store.
WEB_SERVICE_BACKEND_SUITE(WebStoreBackendTest);

// Parses and loads a valid file, checks what each row became, then loads the same fixtures again
// with one new account added. The second load has to fail as a whole and leave the counts of the
// first.
TEST_P(WebStoreBackendTest, FixturesSeedTheStoreAllOrNothing) {
  std::string error;
  WebFixtures fixtures;
  ASSERT_TRUE(ParseWebFixtures(kFixtures, fixtures, error)) << error;
  ASSERT_EQ(fixtures.accounts.size(), 2u);
  EXPECT_EQ(fixtures.accounts[1].email, "");
  EXPECT_EQ(fixtures.games[0].players, (std::vector<int64_t>{1, 2}));
  auto storage = WebServiceTest::FreshStore();
  ASSERT_TRUE(storage) << error;
  EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
  ASSERT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
  StorageCounts counts = storage->Counts();
  EXPECT_EQ(counts.accounts, 2);
  EXPECT_EQ(counts.games, 1);
  EXPECT_EQ(counts.lists, 1);
  // An account's avatar ids as the file gives them, all 0 without them.
  AccountRow ann, bo;
  ASSERT_EQ(storage->FindAccountById(1, ann), StoreStatus::kOk);
  ASSERT_EQ(storage->FindAccountById(2, bo), StoreStatus::kOk);
  EXPECT_EQ(ann.avatars, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(bo.avatars, (std::array<int, 3>{1, 2, 255}));
  GameRow game;
  ASSERT_EQ(storage->FindGame(7, game), StoreStatus::kOk);
  EXPECT_EQ(game.state, GameState::kRunning) << "a fixtures game of two players runs";
  // No turn was given, so the count is 0, and its even parity puts seat 0 on the move.
  EXPECT_EQ(game.toMove, 0);
  // The same accounts again clash with the first: nothing of the second load stays.
  FixtureAccount cy;
  // Cy alone would be acceptable, as GUID 3 is free. The clash comes from Ann and Bo, who stand
  // before Cy in the same list. A load that skipped clashing rows would therefore show up as three
  // accounts.
  cy.guid = 3;
  cy.name = "Cy";
  fixtures.accounts.push_back(cy);
  EXPECT_FALSE(storage->LoadFixtures(fixtures, error));
  EXPECT_FALSE(error.empty());
  counts = storage->Counts();
  EXPECT_EQ(counts.accounts, 2);
  EXPECT_EQ(counts.games, 1);
}

// A game of the fixtures in a given turn: its type, the turns sent (whose parity gives the seat to
// move), the seat ahead, and the final turn with its result recorded there.
TEST_P(WebStoreBackendTest, FixturesGamesTakeTheirTypeTurnsLeaderAndFinalTurn) {
  // Game 11 has 3 turns, so seat 3 % 2 = 1 moves next; game 12 has 4, so seat 0 does. Game 12 is
  // in its final turn, and its leading seat 1 becomes the winner with the result at turn 4. Game
  // 13 has one player and still waits. Game 14 says "finalTurn": false, which has to give the same
  // as leaving the key out.
  const char text[] = R"({
    "accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}],
    "games": [{"id": 11, "players": [1, 2], "type": 1, "turns": 3, "leading": 0},
              {"id": 12, "players": [2, 1], "turns": 4, "leading": 1, "finalTurn": true},
              {"id": 13, "players": [1], "turns": 1},
              {"id": 14, "players": [2, 1], "turns": 2, "finalTurn": false}]})";
  std::string error;
  WebFixtures fixtures;
  ASSERT_TRUE(ParseWebFixtures(text, fixtures, error)) << error;
  auto storage = WebServiceTest::FreshStore();
  ASSERT_TRUE(storage) << error;
  // The third argument is the time of the load in milliseconds. The fixtures give the games no
  // start time of their own, so the loop below expects 5000 as the start of each game.
  ASSERT_TRUE(storage->LoadFixtures(fixtures, error, 5000)) << error;
  // In leading, winner and resultTurns a -1 stands for none: nobody ahead, or no result yet. Seats
  // count from 0, so 0 could not serve for that.
  const struct {
    int64_t id;
    GameType type;
    GameState state;
    int64_t turns;
    int toMove, leading, winner;
    int64_t resultTurns;
  } cases[] = {
      {11, GameType::kFriendly, GameState::kRunning, 3, 1, 0, -1, -1},
      {12, GameType::kRanked, GameState::kFinalTurn, 4, 0, 1, 1, 4},
      {13, GameType::kRanked, GameState::kWaiting, 1, 1, -1, -1, -1},
      {14, GameType::kRanked, GameState::kRunning, 2, 0, -1, -1, -1},
  };
  for (const auto& c : cases) {
    // The checks sit on the same lines for all four games, so the id is added to a failure message
    // to tell which game it was.
    SCOPED_TRACE(c.id);
    GameRow game;
    ASSERT_EQ(storage->FindGame(c.id, game), StoreStatus::kOk);
    EXPECT_EQ(game.type, c.type);
    EXPECT_EQ(game.state, c.state);
    EXPECT_EQ(game.turns, c.turns);
    EXPECT_EQ(game.toMove, c.toMove);
    EXPECT_EQ(game.leading, c.leading);
    EXPECT_EQ(game.winner, c.winner);
    EXPECT_EQ(game.resultTurns, c.resultTurns);
    EXPECT_EQ(game.startedMs, 5000);
  }
  // The games in their final turn are still the players' current games.
  std::vector<GameRow> current;
  // Account 1 plays in all four games, in seat 0 or seat 1. Were the final turn of game 12 treated
  // as an ended game, this list would hold three.
  ASSERT_EQ(storage->ListGames(1, false, 10, current), StoreStatus::kOk);
  EXPECT_EQ(current.size(), 4u);
}

// Runs a table of faulty texts through the parser. Each has to be refused with an error that
// points at the faulty entry, by its section and index where it has one, and with the output left
// without accounts. A file that does not exist is tried at the end.
TEST(WebStorageTest, ABadFixturesFileIsRefusedWithAnErrorThatSaysWhere) {
  // One byte over the limit of 256 that the error names.
  const std::string longName(257, 'n');
  // The second field is only a part of the expected message, so wording around it can change
  // without breaking a row. Several rows sit just past a limit: 281474976710656 is 2^48 itself,
  // 256 is one above the largest avatar id, and board 11 is one above the last board. A new key or
  // rule in the parser belongs here with a row of its own.
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {"not json", "not JSON"},
      {"[]", "not an object"},
      {R"({"players": []})", "unknown key \"players\""},
      {R"({"accounts": [{"guid": 1, "name": "A", "age": 3}]})", "accounts[0] has the unknown key \"age\""},
      {R"({"accounts": [{"guid": "1", "name": "A"}]})", "accounts[0]'s \"guid\""},
      {R"({"accounts": [{"guid": 0, "name": "A"}]})", "accounts[0]'s \"guid\""},
      {R"({"accounts": [{"guid": 281474976710656, "name": "A"}]})", "accounts[0]'s \"guid\" is not below 2^48"},
      {R"({"accounts": [{"guid": 1}]})", "accounts[0] has no \"name\""},
      {R"({"accounts": [{"guid": 1, "name": ")" + longName + R"("}]})", "over 256 bytes"},
      {R"({"accounts": [{"guid": 1, "name": "A"}, {"guid": 1, "name": "B"}]})", "accounts[1] repeats the guid 1"},
      {R"({"accounts": {"guid": 1}})", "\"accounts\" is not an array"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1, 2]}]})",
       "games[0]'s \"players\"[1] names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "lists": [{"owner": 2, "kind": "friends"}]})",
       "lists[0]'s \"owner\" names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "lists": [{"owner": 1, "kind": ""}]})", "\"kind\" is empty"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "stats": [{"guid": 1, "wins": 3}]})",
       "stats[0] has the unknown key \"wins\""},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "stats": [{"guid": 2}]})", "stats[0]'s \"guid\" names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "stats": [{"guid": 1}, {"guid": 1}]})", "stats[1] repeats the guid 1"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "stats": [{"guid": 1, "lost": -1}]})",
       "stats[0]'s \"lost\" is not a whole number from 0"},
      {R"({"accounts": [{"guid": 1, "name": "A", "avatars": [1, 2]}]})",
       "accounts[0]'s \"avatars\" is not three whole numbers from 0 to 255"},
      {R"({"accounts": [{"guid": 1, "name": "A", "avatars": [1, 2, 256]}]})", "accounts[0]'s \"avatars\""},
      {R"({"accounts": [{"guid": 1, "name": "A", "avatars": [-1, 2, 3]}]})", "accounts[0]'s \"avatars\""},
      {R"({"accounts": [{"guid": 1, "name": "A", "avatars": 7}]})", "accounts[0]'s \"avatars\""},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "pending": [{"owner": 1, "text": "x"}]})", "pending[0] has no \"type\""},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "pending": [{"owner": 1, "type": 1, "text": "a^b"}]})",
       "pending[0]'s \"text\" holds a reply separator"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "pending": [{"owner": 1, "type": 1, "text": "a\nb"}]})",
       "pending[0]'s \"text\" holds a reply separator or a control character"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "pending": [{"owner": 3, "type": 1}]})",
       "pending[0]'s \"owner\" names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "scores": [{"guid": 1, "board": 11, "score": 5}]})",
       "scores[0]'s \"board\" is not a whole number from 0 to 10"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "scores": [{"guid": 1, "board": 0, "score": 4294967296}]})",
       "scores[0]'s \"score\""},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "scores": [{"guid": 1, "board": 0}]})", "scores[0] has no \"score\""},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1], "type": 2}]})",
       "games[0]'s \"type\" is not a whole number from 0 to 1"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1], "turns": -1}]})",
       "games[0]'s \"turns\" is not a whole number from 0"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1], "leading": 1}]})",
       "games[0]'s \"leading\" seat has no player"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1], "finalTurn": 1}]})",
       "games[0]'s \"finalTurn\" is not true or false"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1], "finalTurn": true}]})",
       "games[0] is in its final turn without two players"},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so that the check for emptiness below speaks of this row's parse and
    // not of one before it.
    WebFixtures fixtures;
    std::string error;
    EXPECT_FALSE(ParseWebFixtures(c.text, fixtures, error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave: " << error;
    // Many rows have a valid accounts section and a fault in a later one, such as a game naming
    // the absent account 2. Accounts must be empty even then, so the parser may not hand out a
    // partly read result.
    EXPECT_TRUE(fixtures.accounts.empty());
  }
  VunksTest::TempFolder folder("webfixtures");
  WebFixtures fixtures;
  std::string error;
  // The file is never created in the new folder. The error has to carry the file's name, since a
  // parse position would say nothing here.
  EXPECT_FALSE(LoadWebFixturesFile(folder.File("missing.json"), fixtures, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// Opens one file three times: to fill it, to find its content again, and after its version was
// raised beyond what the program knows. The last open must fail, not treat the file as a current
// store.
TEST(WebStorageTest, AStoreKeepsItsSchemaVersionAndANewerOneIsRefused) {
  VunksTest::TempFolder folder("webstore");
  const std::string path = folder.File("store.db");
  std::string error;
  {
    // The store lives only to the end of this block. It has to be closed before the next open, so
    // that the second block reads what reached the file.
    auto storage = OpenSqliteStorage(path, error);
    ASSERT_TRUE(storage) << error;
    WebFixtures fixtures;
    ASSERT_TRUE(ParseWebFixtures(kFixtures, fixtures, error));
    ASSERT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
  }
  {
    auto storage = OpenSqliteStorage(path, error);
    ASSERT_TRUE(storage) << error;
    EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
    EXPECT_EQ(storage->Counts().accounts, 2) << "reopened with what it held";
  }
  // The version is changed through SQLite directly, with no store open on the file at that moment.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // user_version is an integer in the SQLite file header that SQLite leaves to the application.
  // The store keeps its schema version there, so setting it is enough to make the file look newer;
  // the tables stay as they were.
  sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(OpenSqliteStorage(path, error));
  EXPECT_NE(error.find("99"), std::string::npos) << error;
  // SQLite creates a missing file but not the folders above it, so this open cannot succeed. The
  // failure comes back as an empty result.
  EXPECT_FALSE(OpenSqliteStorage(folder.File("no/such/folder/x.db"), error));
}

// A store of schema version 1, as the first web service wrote it.
const char kSchemaV1Store[] =
    "CREATE TABLE accounts (guid INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL);"
    "CREATE TABLE games (id INTEGER PRIMARY KEY);"
    "CREATE TABLE game_players (game INTEGER NOT NULL REFERENCES games(id),"
    " guid INTEGER NOT NULL REFERENCES accounts(guid), seat INTEGER NOT NULL, PRIMARY KEY (game, seat));"
    "CREATE TABLE lists (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " owner INTEGER NOT NULL REFERENCES accounts(guid), kind TEXT NOT NULL);"
    "CREATE TABLE list_members (list INTEGER NOT NULL REFERENCES lists(id),"
    " guid INTEGER NOT NULL REFERENCES accounts(guid));"
    "INSERT INTO accounts VALUES (5, 'Old', 'old@example.com'), (300, 'Older', '');"
    "INSERT INTO games VALUES (7);"
    "INSERT INTO game_players VALUES (7, 5, 0), (7, 300, 1);"
    "INSERT INTO lists (owner, kind) VALUES (5, 'blocked');"
    "INSERT INTO list_members VALUES (1, 300);"
    "PRAGMA user_version = 1;";

// Runs the statements on the database at the path. SQLite creates the file if there is none, so
// this builds a version 1 store from nothing, and it also takes a store that exists back to an
// older version. The store must be closed first. ASSERT_EQ returns from this function only, which
// therefore has to be void, and the calling test goes on after a failure here.
void MakeStore(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  // sqlite3_exec runs the statements in order and stops at the first that fails. The message stays
  // null on success, hence the test before it is streamed.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  // SQLite allocated the message, so it has to be released by SQLite's own function, which does
  // nothing for null.
  sqlite3_free(message);
  sqlite3_close(db);
}

// Writes a version 1 file by hand and opens it, since opening is what runs the migration. It then
// looks for the old rows through the present interface, adds an account, and opens the file once
// more.
TEST(WebStorageTest, AStoreOfSchemaOneIsBroughtToTheLatestKeepingItsAccountsGamesAndLists) {
  VunksTest::TempFolder folder("webmigrate");
  const std::string path = folder.File("v1.db");
  MakeStore(path, kSchemaV1Store);
  std::string error;
  {
    auto storage = OpenSqliteStorage(path, error);
    ASSERT_TRUE(storage) << error;
    EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
    const StorageCounts counts = storage->Counts();
    EXPECT_EQ(counts.accounts, 2);
    EXPECT_EQ(counts.games, 1);
    EXPECT_EQ(counts.lists, 1);
    // The old accounts have the fixtures' GUIDs, their details, no password and cloud saving on.
    AccountRow old;
    // The GUID text is the account number in hexadecimal, padded with zeros to the full length: 5
    // ends in 05, and 300, which is 0x12c, ends in 12c. The migration has to build the same text
    // as FixtureGuidText, or old accounts could not be found by it.
    ASSERT_EQ(storage->FindAccount(AccountKey::kGuid, "00000000-0000-0000-0000-000000000005", old), StoreStatus::kOk);
    EXPECT_EQ(old.id, 5);
    EXPECT_EQ(old.name, "Old");
    EXPECT_EQ(old.email, "old@example.com");
    EXPECT_TRUE(old.passwordRecord.empty());
    EXPECT_TRUE(old.cloudSaving);
    EXPECT_EQ(old.avatars, (std::array<int, 3>{0, 0, 0}));
    ASSERT_EQ(storage->FindAccount(AccountKey::kGuid, FixtureGuidText(300), old), StoreStatus::kOk);
    EXPECT_EQ(old.name, "Older");
    EXPECT_EQ(FixtureGuidText(300), "00000000-0000-0000-0000-00000000012c");
    // In version 1 this was a list with the kind 'blocked', owner 5 and member 300. The direction
    // counts: account 5 is the one who blocks.
    EXPECT_TRUE(storage->IsBlocked(5, 300));
    GameRow game;
    ASSERT_EQ(storage->FindGame(7, game), StoreStatus::kOk);
    EXPECT_EQ(game.players, (std::array<int64_t, 2>{5, 300}));
    // Version 1 stored no state for a game. Game 7 has two players, so the migration must make it
    // a running one.
    EXPECT_EQ(game.state, GameState::kRunning);
    // The stored address is in small letters, so this finds it only if case is ignored. The next
    // check matters because account 300 has an empty e-mail: a plain comparison would match it.
    EXPECT_EQ(storage->FindAccount(AccountKey::kEmail, "OLD@example.com", old), StoreStatus::kOk);
    EXPECT_EQ(storage->FindAccount(AccountKey::kEmail, "", old), StoreStatus::kNotFound) << "an empty e-mail is none";
    // New accounts go on from there, and the names and e-mails of the old ones are taken.
    AccountRow fresh;
    fresh.guid = "0f0f0f0f-0000-4000-8000-000000000001";
    fresh.email = "new@example.com";
    fresh.name = "New";
    ASSERT_EQ(storage->CreateAccount(fresh, "tokenhash", 1), StoreStatus::kOk);
    // CreateAccount writes the new id into the row it was given. It is one above 300, the highest
    // of the migrated ids, and not the number of accounts plus one.
    EXPECT_EQ(fresh.id, 301);
    // Differs from the migrated "Old" in case alone, so names too are compared without regard to
    // case. The e-mail is changed along with it, so that the refusal has to come from the name.
    fresh.name = "old";
    fresh.email = "x@example.com";
    EXPECT_EQ(storage->CreateAccount(fresh, "tokenhash", 1), StoreStatus::kNameTaken);
  }
  // The first store was closed at the end of the block above. Two old accounts and the new one
  // make three; a migration run again on the same file would meet tables and columns that are
  // already there.
  auto again = OpenSqliteStorage(path, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->Counts().accounts, 3) << "reopened without a second migration";
}

// The objects that schema version 4 adds, dropped from a store of this build to make the store
// that version 3 wrote.
const char kDropSchemaV4[] =
    "DROP TABLE game_turns; DROP INDEX game_players_guid; DROP INDEX games_waiting;"
    "ALTER TABLE games DROP COLUMN type; ALTER TABLE games DROP COLUMN theme; ALTER TABLE games DROP COLUMN state;"
    "ALTER TABLE games DROP COLUMN confirmed; ALTER TABLE games DROP COLUMN turns;"
    "ALTER TABLE games DROP COLUMN to_move; ALTER TABLE games DROP COLUMN leading;"
    "ALTER TABLE games DROP COLUMN winner; ALTER TABLE games DROP COLUMN started_ms;"
    "ALTER TABLE games DROP COLUMN ended_ms; ALTER TABLE games DROP COLUMN summary;"
    "ALTER TABLE games DROP COLUMN revision; ALTER TABLE games DROP COLUMN result_turns; ALTER TABLE game_players DROP COLUMN last_move_ms;"
    "ALTER TABLE game_players DROP COLUMN nudge_after_ms; PRAGMA user_version = 3;";

// The objects that schema version 3 adds, dropped from a store of version 3 to make the store
// that version 2 wrote.
const char kDropSchemaV3[] =
    "DROP TABLE player_stats; DROP TABLE scores; DROP TABLE achievements; DROP TABLE badges;"
    "DROP TABLE notifications; DROP TABLE pending_data; DROP TABLE push_tokens;"
    "DROP INDEX lists_owner; DROP INDEX list_members_list; PRAGMA user_version = 2;";

// Fills a store of the current version, strips it back to version 2 and opens it again. The lists
// must come out as the two fixed kinds, and the tables that the migration adds must be ready for
// use.
TEST(WebStorageTest, AStoreOfSchemaTwoIsBroughtToTheLatestAndItsListsBecomeTheFriendsAndBlockedLists) {
  VunksTest::TempFolder folder("webmigrate");
  const std::string path = folder.File("v2.db");
  std::string error;
  {
    auto storage = OpenSqliteStorage(path, error);
    ASSERT_TRUE(storage) << error;
    WebFixtures fixtures;
    ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"},
                                                  {"guid": 3, "name": "Cy"}],
                                     "lists": [{"owner": 1, "kind": "friends", "members": [2]},
                                               {"owner": 1, "kind": "blocked", "members": [3]}]})",
                                 fixtures, error))
        << error;
    ASSERT_TRUE(storage->LoadFixtures(fixtures, error, 0)) << error;
  }
  // The order matters. The version 3 script expects a store of version 3, which is what the
  // version 4 script leaves behind. Both scripts set user_version, so the last one run decides
  // that the file counts as version 2.
  MakeStore(path, std::string(kDropSchemaV4) + kDropSchemaV3);
  auto storage = OpenSqliteStorage(path, error);
  ASSERT_TRUE(storage) << error;
  EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
  EXPECT_EQ(storage->Counts().accounts, 3);
  std::vector<AccountRow> members;
  ASSERT_EQ(storage->ReadList(1, ListKind::kFriends, members), StoreStatus::kOk);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "Bo");
  ASSERT_EQ(storage->ReadList(1, ListKind::kBlocked, members), StoreStatus::kOk);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "Cy");
  EXPECT_TRUE(storage->IsFriend(1, 2));
  EXPECT_TRUE(storage->IsBlocked(1, 3));
  // The new tables work from the first request on.
  ASSERT_EQ(storage->AddToList(1, ListKind::kFriends, 3), StoreStatus::kOk);
  // The migration left Cy, account 3, on Ann's blocked list, as checked above. Adding Cy to the
  // friends list has to take that entry away, because a member may stand on one of the two lists
  // at most.
  EXPECT_FALSE(storage->IsBlocked(1, 3)) << "the lists stay disjoint";
  // One call carries scores for two boards, given as pairs of board and score. Board 4 is read
  // back to show that its 90 was not mixed up with the 700 of board 0.
  ASSERT_EQ(storage->SubmitScores(2, {{0, 700}, {4, 90}}, 0), StoreStatus::kOk);
  int64_t score = 0;
  ASSERT_EQ(storage->FindScore(2, 4, score), StoreStatus::kOk);
  EXPECT_EQ(score, 90);
  PlayerStatistics stats;
  // Account 2 was given no statistics. The answer is still kOk with zeros, so a caller need not
  // treat a player without results as a special case.
  ASSERT_EQ(storage->FindStatistics(2, stats), StoreStatus::kOk);
  EXPECT_EQ(stats.won, 0);
}

// Takes a store back to version 3, lets the migration fill in the new columns of its game, and
// then uses the games tables: creating, saving with a revision check, reading turns, and listing
// current and waiting games.
TEST(WebStorageTest, AStoreOfSchemaThreeKeepsItsGamesAndTheGamesTablesWork) {
  VunksTest::TempFolder folder("webmigrate");
  const std::string path = folder.File("v3.db");
  std::string error;
  {
    auto storage = OpenSqliteStorage(path, error);
    ASSERT_TRUE(storage) << error;
    WebFixtures fixtures;
    ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}],
                                     "games": [{"id": 7, "players": [1, 2]}]})",
                                 fixtures, error))
        << error;
    ASSERT_TRUE(storage->LoadFixtures(fixtures, error, 0)) << error;
  }
  MakeStore(path, kDropSchemaV4);
  auto storage = OpenSqliteStorage(path, error);
  ASSERT_TRUE(storage) << error;
  // The number is written out here, unlike in the tests above. A further schema version means
  // changing this line, and adding a script that runs before kDropSchemaV4, which expects to start
  // from a store of version 4.
  EXPECT_EQ(storage->SchemaVersion(), 4);
  GameRow old;
  ASSERT_EQ(storage->FindGame(7, old), StoreStatus::kOk);
  EXPECT_EQ(old.players, (std::array<int64_t, 2>{1, 2}));
  EXPECT_EQ(old.state, GameState::kRunning) << "two players: nobody else may join it";
  EXPECT_GT(old.startedMs, 0) << "it starts at the migration, not in 1970";
  EXPECT_EQ(old.type, GameType::kRanked);
  EXPECT_EQ(old.toMove, 0);
  EXPECT_EQ(old.leading, -1);
  EXPECT_EQ(old.winner, -1);
  // A new game goes on after it; a change made from an older copy is refused.
  GameRow game;
  game.type = GameType::kFriendly;
  // A 0 marks the empty seat; account ids start at 1. The second player is put in below.
  game.players = {2, 0};
  game.startedMs = 5000;
  ASSERT_EQ(storage->CreateGame(game), StoreStatus::kOk);
  EXPECT_EQ(game.id, 8);
  // Copied after CreateGame, so it has the right id and the revision of the new row. Saving the
  // other copy moves the stored revision on, and this one then no longer matches.
  GameRow stale = game;
  game.players[1] = 1;
  game.state = GameState::kRunning;
  // The length is given because the data holds a zero byte. Without it the string would end at
  // that byte and be empty, and the test would not show that the store keeps binary data whole.
  game.summary = std::string("\0\1", 2);
  // Six bytes: the three letters, a space, a zero byte and the x. The escape ends before the x,
  // which is no octal digit.
  const GameTurn turn{1, std::string("ALL \0x", 6)};
  // The game and its new turn go in with one call. It also brings the revision in the caller's row
  // up to date, as the comparison with the row read back shows.
  ASSERT_EQ(storage->SaveGame(game, &turn, nullptr), StoreStatus::kOk);
  EXPECT_EQ(storage->SaveGame(stale, nullptr, nullptr), StoreStatus::kConflict);
  GameRow read;
  ASSERT_EQ(storage->FindGame(8, read), StoreStatus::kOk);
  // The stale copy still had the second seat empty. Finding account 1 there shows that the refused
  // save changed nothing.
  EXPECT_EQ(read.players, (std::array<int64_t, 2>{2, 1}));
  EXPECT_EQ(read.summary, std::string("\0\1", 2));
  EXPECT_EQ(read.revision, game.revision);
  GameTurn latest;
  ASSERT_EQ(storage->FindTurn(8, latest), StoreStatus::kOk);
  EXPECT_EQ(latest.number, 1);
  EXPECT_EQ(latest.data, turn.data);
  // A game without turns gives kOk and number 0, not kNotFound. The variable still holds turn 1 of
  // game 8, so the call has to overwrite it.
  ASSERT_EQ(storage->FindTurn(7, latest), StoreStatus::kOk);
  EXPECT_EQ(latest.number, 0) << "no turn yet";
  std::vector<GameRow> games;
  // Account 1 is in game 7 from the fixtures and in game 8 by the save above that filled its
  // second seat.
  ASSERT_EQ(storage->ListGames(1, false, 30, games), StoreStatus::kOk);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].id, 8) << "newest first";
  GameRow waiting;
  // The type and state are left at their defaults, ranked and waiting, as the lists below confirm.
  waiting.players = {2, 0};
  ASSERT_EQ(storage->CreateGame(waiting), StoreStatus::kOk);
  // The copy already carries the id 9 that CreateGame gave the first game. Creating it must assign
  // a new id, 10, whatever the row held.
  GameRow waitingFriendly = waiting;
  waitingFriendly.type = GameType::kFriendly;
  ASSERT_EQ(storage->CreateGame(waitingFriendly), StoreStatus::kOk);
  ASSERT_EQ(storage->ListWaitingGames(GameType::kRanked, 3, 30, games), StoreStatus::kOk);
  EXPECT_TRUE(games.empty()) << "no first turn yet";
  for (GameRow* row : {&waiting, &waitingFriendly}) {
    // The opener in seat 0 has played, so the count is 1 and seat 1 is next. From here on the two
    // games may be offered to others; before it the list was empty.
    row->turns = 1;
    row->toMove = 1;
    const GameTurn first{1, std::string("ALL \0y", 6)};
    ASSERT_EQ(storage->SaveGame(*row, &first, nullptr), StoreStatus::kOk);
  }
  // Account 2 opened both waiting games, so neither may be offered to it. Account 3 is in none of
  // them and sees them in the checks that follow.
  ASSERT_EQ(storage->ListWaitingGames(GameType::kRanked, 2, 30, games), StoreStatus::kOk);
  EXPECT_TRUE(games.empty()) << "not the asker's own";
  ASSERT_EQ(storage->ListWaitingGames(GameType::kRanked, 3, 30, games), StoreStatus::kOk);
  ASSERT_EQ(games.size(), 1u) << "only the ranked one waiting";
  EXPECT_EQ(games[0].id, 9);
  ASSERT_EQ(storage->ListWaitingGames(GameType::kFriendly, 3, 30, games), StoreStatus::kOk);
  ASSERT_EQ(games.size(), 1u) << "only the friendly one waiting, not the running one";
  EXPECT_EQ(games[0].id, 10);
}

// Loads statistics, pending data and scores and reads them back. It then tries a second load whose
// fault lies in its last score and checks that none of its parts was kept.
TEST_P(WebStoreBackendTest, FixturesSeedStatisticsPendingDataAndScoresAllOrNothing) {
  std::string error;
  auto storage = WebServiceTest::FreshStore();
  ASSERT_TRUE(storage) << error;
  WebFixtures fixtures;
  ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}],
      "stats": [{"guid": 2, "won": 4, "drawn": 1, "turns": 30}],
      "pending": [{"owner": 1, "type": 1, "text": "Daily bonus: 25 coins", "number": 25}, {"owner": 1, "type": 3}],
      "scores": [{"guid": 1, "board": 4, "score": 300}, {"guid": 1, "board": 4, "score": 200},
                 {"guid": 1, "board": 4, "score": 250}, {"guid": 2, "board": 4, "score": 200}]})",
                               fixtures, error))
      << error;
  // The time decides which day and month the scores fall into. The boards are read below with the
  // same value, so the daily and monthly windows hold them too.
  ASSERT_TRUE(storage->LoadFixtures(fixtures, error, 1700000000000)) << error;
  PlayerStatistics stats;
  ASSERT_EQ(storage->FindStatistics(2, stats), StoreStatus::kOk);
  EXPECT_EQ(stats.won, 4);
  // The file leaves out "lost" and "friendly", and left-out numbers count as 0.
  EXPECT_EQ(stats.lost, 0);
  EXPECT_EQ(stats.drawn, 1);
  EXPECT_EQ(stats.friendly, 0);
  EXPECT_EQ(stats.turns, 30);
  std::vector<PendingDataRow> pending;
  ASSERT_EQ(storage->ReadPendingData(1, 32, std::nullopt, pending), StoreStatus::kOk);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].text, "Daily bonus: 25 coins");
  EXPECT_EQ(pending[0].number, 25);
  EXPECT_EQ(pending[1].type, 3);
  EXPECT_EQ(pending[1].text, "");
  // The scores arrived in the file's order under board 4's rule, in the windows of the given time.
  for (const ScoreWindow window : {ScoreWindow::kAllTime, ScoreWindow::kDaily, ScoreWindow::kMonthly}) {
    std::vector<ScoreRow> rows;
    ASSERT_EQ(storage->ReadBoard(4, window, 1700000000000, 0, rows), StoreStatus::kOk);
    // One row for each account, though Ann sent three scores. Board 4 keeps the lowest: her 300
    // gives way to 200, and the later 250 changes nothing. Bo's 200 is equal but arrived after
    // hers, so he stands second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Ann") << "her 200 came first";
    EXPECT_EQ(rows[0].score, 200);
    EXPECT_EQ(rows[1].name, "Bo");
  }
  // A second load whose last score names no account keeps nothing of itself.
  WebFixtures second;
  // Filled by hand because the parser would refuse it: the pending entry belongs to account 1,
  // which is in the store but not among these accounts.
  second.accounts.push_back({3, "Cy", "", "", "", true});
  second.stats.push_back({3, 9, 9, 9, 9, 9});
  second.pending.push_back({1, 1, "More coins", 5});
  // This would beat Ann's 200, as lower is better on board 4. It stands before the faulty score,
  // so finding 200 at the end shows that an acceptable score is withdrawn as well.
  second.scores.push_back({1, 4, 100});
  second.scores.push_back({9, 4, 100});
  EXPECT_FALSE(storage->LoadFixtures(second, error, 1700000000000));
  EXPECT_EQ(storage->Counts().accounts, 2);
  ASSERT_EQ(storage->ReadPendingData(1, 32, std::nullopt, pending), StoreStatus::kOk);
  EXPECT_EQ(pending.size(), 2u);
  // Account 3 was never kept, yet the call answers kOk with zeros. The 0 wins show that the row
  // with the nines is gone.
  ASSERT_EQ(storage->FindStatistics(3, stats), StoreStatus::kOk);
  EXPECT_EQ(stats.won, 0);
  int64_t score = 0;
  ASSERT_EQ(storage->FindScore(1, 4, score), StoreStatus::kOk);
  EXPECT_EQ(score, 200);
}

// Makes the migration fail partway and then inspects the file with SQLite itself, since the store
// refuses to open it. Both the columns and the version number must be as before.
TEST(WebStorageTest, AMigrationThatFailsLeavesTheStoreAsItWas) {
  VunksTest::TempFolder folder("webmigrate");
  const std::string path = folder.File("v1.db");
  // A version-1 store that already has a column the migration adds: its ALTER fails.
  MakeStore(path, std::string(kSchemaV1Store) + "ALTER TABLE accounts ADD COLUMN coins INTEGER;");
  std::string error;
  EXPECT_FALSE(OpenSqliteStorage(path, error));
  // The target is built from kSchemaVersion, so this check still holds when the schema version
  // rises.
  EXPECT_NE(error.find("from schema version 1 to " + std::to_string(kSchemaVersion)), std::string::npos) << error;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM pragma_table_info('accounts')", -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 4) << "no column of the failed migration stays";
  // The value has to be read before this call, which ends the statement. Statements must be
  // finalized before sqlite3_close, which otherwise refuses to close the database.
  sqlite3_finalize(statement);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // With the version still 1, the next open would start the migration from the beginning and not
  // from a half-finished state.
  EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// Follows a password from the file to the store: parsed as text, hashed into a record, loaded, and
// then checked against the right and a wrong password.
TEST_P(WebStoreBackendTest, FixturesAccountsTakeAPasswordRecordAndCloudSavingOff) {
  std::string error;
  WebFixtures fixtures;
  ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann", "password": "annsecret1",
                                                 "cloudSaving": false}, {"guid": 2, "name": "Bo"}]})",
                               fixtures, error))
      << error;
  EXPECT_EQ(fixtures.accounts[0].password, "annsecret1");
  // A step of its own between parsing and loading. It fills passwordRecord and empties the text,
  // so the load that follows has only the record to store. Bo has no password, and his record has
  // to stay empty.
  ASSERT_TRUE(HashFixturePasswords(fixtures, 4));
  EXPECT_TRUE(fixtures.accounts[0].password.empty()) << "the text is gone once hashed";
  EXPECT_TRUE(fixtures.accounts[1].passwordRecord.empty());
  auto storage = WebServiceTest::FreshStore();
  ASSERT_TRUE(storage) << error;
  ASSERT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
  AccountRow ann;
  ASSERT_EQ(storage->FindAccount(AccountKey::kGuid, FixtureGuidText(1), ann), StoreStatus::kOk);
  EXPECT_FALSE(ann.cloudSaving);
  EXPECT_TRUE(CheckPasswordRecord("annsecret1", ann.passwordRecord));
  EXPECT_FALSE(CheckPasswordRecord("annsecret2", ann.passwordRecord));
  for (const char* bad : {R"({"accounts": [{"guid": 1, "name": "A", "cloudSaving": "no"}]})",
                          R"({"accounts": [{"guid": 1, "name": "A", "password": 5}]})"})
    EXPECT_FALSE(ParseWebFixtures(bad, fixtures, error)) << bad;
}

// Covers the form of password records, what the check refuses, and the helpers for tokens, hashes
// and codes.
TEST(WebStorageTest, PasswordRecordsAreSaltedAndCheckedOnlyInTheirOwnForm) {
  // The second argument is the iteration count, which is written into the record after the name of
  // the method. Low counts keep the test quick.
  const std::string a = MakePasswordRecord("password1", 3);
  const std::string b = MakePasswordRecord("password1", 3);
  EXPECT_NE(a, b) << "salted";
  // rfind from position 0 can match nowhere but at the start, so this asks whether the record
  // begins with that prefix.
  EXPECT_EQ(a.rfind("pbkdf2-sha256$3$", 0), 0u) << a;
  EXPECT_TRUE(CheckPasswordRecord("password1", a));
  EXPECT_TRUE(CheckPasswordRecord("password1", b));
  EXPECT_FALSE(CheckPasswordRecord("password2", a));
  // A record keeps its own count: one made with another count still checks.
  EXPECT_TRUE(CheckPasswordRecord("password1", MakePasswordRecord("password1", 7)));
  // The broken forms are an empty record, plain text, a hash two hex digits short, another method
  // name in place of the 13 characters of "pbkdf2-sha256", an iteration count of 0, a count that
  // is no number, and an extra separator at the end. The two records with a bad count have a hash
  // of the full 64 digits, so its length cannot be why they fail.
  for (const std::string& bad :
       {std::string(), std::string("password1"), a.substr(0, a.size() - 2), "md5" + a.substr(13),
        std::string("pbkdf2-sha256$0$00$") + std::string(64, '0'), std::string("pbkdf2-sha256$x$00$") + std::string(64, '0'),
        a + "$"})
    EXPECT_FALSE(CheckPasswordRecord("password1", bad)) << bad;
  // A count of 0 makes no record: the empty string reports the failure, and the check above
  // refuses an empty record.
  EXPECT_TRUE(MakePasswordRecord("password1", 0).empty());
  // Test vector of PBKDF2-HMAC-SHA256 (RFC 7914): "passwd", salt "salt", 1 iteration.
  EXPECT_TRUE(CheckPasswordRecord(
      "passwd", "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
  EXPECT_EQ(MakeToken().size(), 30u);
  EXPECT_NE(MakeToken(), MakeToken());
  // The well-known SHA-256 test value for "abc", so the result is plain SHA-256 in small hex
  // digits, without a salt. The same input gives the same text, unlike with password records.
  EXPECT_EQ(HashSecret("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
  // Long enough that a letter missing by chance is out of the question. With 32 equally likely
  // letters, one given letter would be absent with a chance of (31/32)^4000, about e^-127.
  const std::string code = MakeCodeText(4000);
  for (const char c : kCodeAlphabet) EXPECT_NE(code.find(c), std::string::npos) << "every letter drawn: " << c;
  EXPECT_EQ(code.find_first_of("01OI"), std::string::npos);
}

// Parses a full command line, then the shortest valid one, then a table of bad additions, and at
// the end tries the two address helpers directly.
TEST(WebServiceOptionsTest, TheOptionsAreReadStrictlyAndTheControlListenerIsLoopbackOnly) {
  // The options that must be given. The rows of bad options are added to these, and the two calls
  // near the end leave some of them out.
  const std::vector<std::string> base = {"--config", "c.json", "--cert", "s.pem", "--key", "s.key"};
  WebServiceOptions options;
  std::string error;
  std::vector<std::string> all = base;
  all.insert(all.end(), {"--listen", "127.0.0.1:0", "--db", "x.db", "--fixtures", "f.json", "--control",
                         "127.0.0.2:9000", "--test-endpoints", "--workers", "3", "--password-iterations", "1000",
                         "--clock-ms", "1767225600000"});
  ASSERT_TRUE(ParseWebServiceOptions(all, options, error)) << error;
  EXPECT_EQ(options.server.listen.host, "127.0.0.1");
  // Port 0 is accepted and kept as given. In a socket bind it asks the system to choose a free
  // port.
  EXPECT_EQ(options.server.listen.port, 0);
  EXPECT_TRUE(options.listenGiven);
  EXPECT_EQ(options.dbPath, "x.db");
  EXPECT_EQ(options.fixturesFile, "f.json");
  EXPECT_TRUE(options.server.control);
  EXPECT_EQ(options.server.controlListen.port, 9000);
  EXPECT_TRUE(options.testEndpoints);
  EXPECT_EQ(options.server.workers, 3);
  EXPECT_EQ(options.passwordIterations, 1000);
  EXPECT_TRUE(options.clockGiven);
  EXPECT_EQ(options.clockMs, 1767225600000);
  // Parses into the object that the full command line has just filled. The defaults must come
  // back, so the parser may not leave values of an earlier call standing.
  ASSERT_TRUE(ParseWebServiceOptions(base, options, error)) << error;
  EXPECT_EQ(options.dbPath, ":memory:");
  EXPECT_EQ(options.server.workers, 8);
  EXPECT_EQ(options.passwordIterations, kDefaultPasswordIterations);
  EXPECT_FALSE(options.server.control);
  EXPECT_FALSE(options.clockGiven);

  // Each row follows a valid command line, so the addition is the reason for the refusal. Some sit
  // just past a limit: port 65536, 0 and 257 workers, 10000001 iterations. Others are not plain
  // whole numbers, like 1e5 and 1.5, or leave out a port or a value. The control listener also
  // refuses addresses that other machines can reach, and a host name like example.com.
  const std::vector<std::vector<std::string>> bad = {
      {"--control", "0.0.0.0:9000"},  {"--control", "10.1.2.3:9000"}, {"--control", "[::]:9000"},
      {"--control", "example.com:1"}, {"--listen", "127.0.0.1"},       {"--listen", "127.0.0.1:65536"},
      {"--listen", "127.0.0.1:x"},    {"--listen", "host name:1"},     {"--workers", "0"},
      {"--workers", "257"},           {"--db"},                        {"--unknown"},
      {"--password-iterations", "0"}, {"--password-iterations", "10000001"}, {"--password-iterations", "1e5"},
      {"--clock-ms", "-1"},           {"--clock-ms", "1.5"},           {"--clock-ms", "99999999999999"},
  };
  for (const auto& extra : bad) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    // Two rows have a single element, the option without a value and the unknown one, so the
    // second is looked at only when it exists.
    EXPECT_FALSE(ParseWebServiceOptions(args, options, error)) << extra[0] << " " << (extra.size() > 1 ? extra[1] : "");
  }
  EXPECT_FALSE(ParseWebServiceOptions({"--cert", "s.pem", "--key", "s.key"}, options, error)) << "no --config";
  EXPECT_FALSE(ParseWebServiceOptions({"--config", "c.json"}, options, error)) << "no certificate";
  ListenAddress address;
  // An IPv6 address has colons of its own, so the brackets mark where it ends and the port begins.
  // They are not part of the host that is stored.
  EXPECT_TRUE(ParseListenAddress("[::1]:5", address));
  EXPECT_EQ(address.host, "::1");
  for (const char* host : {"127.0.0.1", "127.255.0.9", "::1", "localhost"}) EXPECT_TRUE(IsLoopbackAddress(host)) << host;
  for (const char* host : {"0.0.0.0", "128.0.0.1", "::", "10.0.0.1", "localhost.example"})
    EXPECT_FALSE(IsLoopbackAddress(host)) << host;
}

}  // namespace
