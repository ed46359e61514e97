// The SQLite backend of WebStorage: the only file of the web service that speaks SQL. Every
// statement is prepared with its values bound as parameters. One connection serves the worker
// threads under a mutex; each call is one short transaction (the password hashing happens
// outside), and a file store runs in WAL mode with a busy timeout so that another process's
// reader never makes a request fail.
#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <variant>
#include <vector>

#include "WebService/WebStorage.h"

namespace WebService {

namespace {

// The tables of schema version 1: the frame that later endpoints extend.
const char kSchemaV1[] =
    "CREATE TABLE IF NOT EXISTS accounts (guid INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS game_players (game INTEGER NOT NULL REFERENCES games(id),"
    " guid INTEGER NOT NULL REFERENCES accounts(guid), seat INTEGER NOT NULL, PRIMARY KEY (game, seat));"
    "CREATE TABLE IF NOT EXISTS lists (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " owner INTEGER NOT NULL REFERENCES accounts(guid), kind TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS list_members (list INTEGER NOT NULL REFERENCES lists(id),"
    " guid INTEGER NOT NULL REFERENCES accounts(guid));";

// Schema version 2: the accounts' details and secrets, tokens, cloud files and password resets.
// The accounts of version 1 keep their number ("guid") and get the GUID text that fixtures
// accounts get (FixtureGuidText), so every account has one.
const char kSchemaV2[] =
    "ALTER TABLE accounts ADD COLUMN guid_text TEXT;"
    "ALTER TABLE accounts ADD COLUMN phone TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE accounts ADD COLUMN external_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE accounts ADD COLUMN avatar1 INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE accounts ADD COLUMN avatar2 INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE accounts ADD COLUMN avatar3 INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE accounts ADD COLUMN coins INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE accounts ADD COLUMN password TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE accounts ADD COLUMN cloud_saving INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE accounts ADD COLUMN save_version INTEGER NOT NULL DEFAULT 0;"
    "UPDATE accounts SET guid_text = printf('00000000-0000-0000-0000-%012x', guid) WHERE guid_text IS NULL;"
    "CREATE UNIQUE INDEX accounts_guid_text ON accounts (guid_text);"
    "CREATE INDEX accounts_email ON accounts (email COLLATE NOCASE);"
    "CREATE INDEX accounts_name ON accounts (name COLLATE NOCASE);"
    "CREATE TABLE tokens (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL REFERENCES accounts(guid),"
    " hash TEXT NOT NULL, created_ms INTEGER NOT NULL);"
    "CREATE INDEX tokens_account ON tokens (account, hash);"
    "CREATE TABLE cloud_files (account INTEGER NOT NULL REFERENCES accounts(guid), name TEXT NOT NULL,"
    " version INTEGER NOT NULL, seconds INTEGER NOT NULL, device TEXT NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY (account, name));"
    "CREATE TABLE reset_codes (account INTEGER PRIMARY KEY REFERENCES accounts(guid), hash TEXT NOT NULL,"
    " device TEXT NOT NULL, expires_ms INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX reset_codes_hash ON reset_codes (hash);"
    "CREATE TABLE reset_requests (account INTEGER NOT NULL REFERENCES accounts(guid), at_ms INTEGER NOT NULL);"
    "CREATE INDEX reset_requests_account ON reset_requests (account, at_ms);"
    "CREATE TABLE reset_failures (device TEXT NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX reset_failures_device ON reset_failures (device, at_ms);";

// Schema version 3: the player's world. Scores keep one row per player, board, time window and
// period, with the number of their arrival (ties rank in it). Notifications keep whether they
// were in the last delivery and whether a delivery of them was acknowledged. The lists of
// version 1 serve as the friends ("friends") and blocked ("blocked") lists.
const char kSchemaV3[] =
    "CREATE TABLE player_stats (account INTEGER PRIMARY KEY REFERENCES accounts(guid),"
    " won INTEGER NOT NULL DEFAULT 0, lost INTEGER NOT NULL DEFAULT 0, drawn INTEGER NOT NULL DEFAULT 0,"
    " friendly INTEGER NOT NULL DEFAULT 0, turns INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE scores (account INTEGER NOT NULL REFERENCES accounts(guid), board INTEGER NOT NULL,"
    " span INTEGER NOT NULL, period INTEGER NOT NULL, score INTEGER NOT NULL, arrival INTEGER NOT NULL,"
    " PRIMARY KEY (account, board, span, period));"
    "CREATE INDEX scores_board ON scores (board, span, period, score, arrival);"
    "CREATE INDEX scores_arrival ON scores (arrival);"
    "CREATE TABLE achievements (account INTEGER NOT NULL REFERENCES accounts(guid), number INTEGER NOT NULL,"
    " PRIMARY KEY (account, number));"
    "CREATE TABLE badges (account INTEGER PRIMARY KEY REFERENCES accounts(guid), amount INTEGER NOT NULL);"
    "CREATE TABLE notifications (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " owner INTEGER NOT NULL REFERENCES accounts(guid), type INTEGER NOT NULL, notice_key TEXT NOT NULL,"
    " args TEXT NOT NULL, game INTEGER NOT NULL, seconds INTEGER NOT NULL,"
    " delivered INTEGER NOT NULL DEFAULT 0, acknowledged INTEGER NOT NULL DEFAULT 0,"
    " deleted INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX notifications_owner ON notifications (owner, deleted, id);"
    "CREATE TABLE pending_data (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " owner INTEGER NOT NULL REFERENCES accounts(guid), type INTEGER NOT NULL, text TEXT NOT NULL,"
    " item_number INTEGER NOT NULL);"
    "CREATE INDEX pending_data_owner ON pending_data (owner, id);"
    "CREATE TABLE push_tokens (account INTEGER NOT NULL REFERENCES accounts(guid), hash TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL, PRIMARY KEY (account, hash));"
    "CREATE INDEX lists_owner ON lists (owner, kind);"
    "CREATE INDEX list_members_list ON list_members (list, guid);";

// Schema version 4: the asynchronous games. The games and players of version 1 (fixtures) become
// ranked games starting at the migration, running with two players and waiting with one; each
// game keeps only its latest turn.
const char kSchemaV4[] =
    "ALTER TABLE games ADD COLUMN type INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN theme INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN state INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN confirmed INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN turns INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN to_move INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN leading INTEGER NOT NULL DEFAULT -1;"
    "ALTER TABLE games ADD COLUMN winner INTEGER NOT NULL DEFAULT -1;"
    "ALTER TABLE games ADD COLUMN started_ms INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN ended_ms INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN summary BLOB NOT NULL DEFAULT x'';"
    "ALTER TABLE games ADD COLUMN revision INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN result_turns INTEGER NOT NULL DEFAULT -1;"
    "ALTER TABLE game_players ADD COLUMN last_move_ms INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_players ADD COLUMN nudge_after_ms INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX game_players_guid ON game_players (guid, game);"
    "CREATE INDEX games_waiting ON games (state, type, id);"
    "CREATE TABLE game_turns (game INTEGER PRIMARY KEY REFERENCES games(id), number INTEGER NOT NULL,"
    " data BLOB NOT NULL);"
    "UPDATE games SET started_ms = CAST(strftime('%s', 'now') AS INTEGER) * 1000;"
    "UPDATE games SET state = 1, confirmed = 1 WHERE (SELECT COUNT(*) FROM game_players"
    " WHERE game_players.game = games.id) >= 2;";

// A database at version n never runs the entries below n again, so a change to an existing entry
// reaches only databases that are older than it. A new column or table therefore needs a new entry
// at the end and a raised kSchemaVersion.
const char* const kMigrations[] = {kSchemaV1, kSchemaV2, kSchemaV3, kSchemaV4};  // [n] brings version n to n + 1
// Migrate indexes the array up to kSchemaVersion - 1, so an entry too few would read past its end.
// This check turns that into a compile error.
static_assert(sizeof kMigrations / sizeof kMigrations[0] == kSchemaVersion);

// How long a statement waits for a lock held by another connection before SQLite gives up with a
// busy error. The wait happens with the storage mutex held, so other callers wait with it.
constexpr int kBusyTimeoutMs = 5000;
// Typed as int64_t so that products such as 24 * kHourMs (86,400,000) and differences from
// millisecond clock values are computed in 64 bits.
constexpr int64_t kHourMs = 60 * 60 * 1000;

// Lookup reads these columns by position, guid as 0 up to cloud_saving as 11. A column added or
// moved here must be added or moved there in step.
const char kAccountColumns[] =
    "guid, guid_text, email, name, phone, external_id, avatar1, avatar2, avatar3, coins, password, cloud_saving";

// Bytes bound as a BLOB (texts are bound as TEXT, so that they compare with TEXT columns).
struct Blob {
  // Borrowed, not owned: the string has to live until the Statement constructor returns. After
  // that SQLite holds its own copy, because the bytes are bound with SQLITE_TRANSIENT.
  const std::string* bytes;
};
using Value = std::variant<int64_t, std::string, Blob>;

// A prepared statement with its values bound from ?1 on; finalized when it goes.
class Statement {
 public:
  // The value at position 0 goes to ?1, the next to ?2 and so on, whatever order the numbers have
  // in the SQL text. A failure to prepare or bind is not reported here but remembered, and shows
  // as SQLITE_ERROR at the first Step. More values than the SQL has parameters make a bind fail,
  // so the list must not be longer than the highest number used.
  Statement(sqlite3* db, const std::string& sql, const std::vector<Value>& values) {
    // Only the first statement of the text is compiled, as the tail pointer is null. Scripts of
    // several statements have to go through Exec.
    m_Ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &m_Statement, nullptr) == SQLITE_OK;
    int index = 1;
    for (const Value& v : values) {
      // Stops at the first failure, so a later bind that succeeds cannot overwrite m_Ok with true,
      // and a null statement is never bound to.
      if (!m_Ok) break;
      if (const int64_t* n = std::get_if<int64_t>(&v))
        m_Ok = sqlite3_bind_int64(m_Statement, index, *n) == SQLITE_OK;
      else if (const std::string* t = std::get_if<std::string>(&v))
        m_Ok = sqlite3_bind_text(m_Statement, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
      else
        m_Ok = sqlite3_bind_blob(m_Statement, index, std::get<Blob>(v).bytes->data(),
                                 static_cast<int>(std::get<Blob>(v).bytes->size()), SQLITE_TRANSIENT) == SQLITE_OK;
      ++index;
    }
  }
  // When preparing failed the pointer is still null, and finalizing null does nothing.
  ~Statement() { sqlite3_finalize(m_Statement); }
  // A copy would finalize the same sqlite3_stmt a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return m_Ok ? sqlite3_step(m_Statement) : SQLITE_ERROR; }
  // True only when the statement ran to its end without giving a row. A SELECT that finds
  // something is not done after one step, so this suits statements that change data.
  bool Done() { return Step() == SQLITE_DONE; }
  // SQLite converts here: a NULL column reads as 0.
  int64_t Int(int column) { return sqlite3_column_int64(m_Statement, column); }
  // Serves TEXT and BLOB columns alike and keeps zero bytes inside the value, since the length
  // comes from SQLite and not from a terminator. The bytes are copied, so the string outlives the
  // next Step.
  std::string Text(int column) {
    // SQLite gives a null pointer for NULL and for a BLOB of length zero; both become an empty
    // string below. The pointer is fetched before the length, the order in which SQLite guarantees
    // that the two belong together.
    const void* bytes = sqlite3_column_blob(m_Statement, column);
    const int n = sqlite3_column_bytes(m_Statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(n)) : std::string();
  }

 private:
  sqlite3_stmt* m_Statement = nullptr;
  // Stays false until the statement is prepared, and turns false again when a bind fails.
  bool m_Ok = false;
};

// The value stored in lists.kind. IsBlocked and ReadBoard spell 'blocked' and 'friends' in their
// SQL, and existing rows hold these words, so a change here alone would split the lists.
const char* ListName(ListKind kind) { return kind == ListKind::kFriends ? "friends" : "blocked"; }

// KeepScore writes at most one row per entry for each score, so a window missing here would never
// receive any scores.
const ScoreWindow kWindows[] = {ScoreWindow::kAllTime, ScoreWindow::kDaily, ScoreWindow::kWeekly,
                                ScoreWindow::kMonthly};

// ReadGames takes these columns by position, games.id as 0 up to games.result_turns as 13, so its
// indexes have to follow any change here. The queries of FindGame, ListGames, ListWaitingGames and
// ListStaleGames all start with this list.
const char kGameColumns[] =
    "games.id, games.type, games.theme, games.state, games.confirmed, games.turns, games.to_move, games.leading,"
    " games.winner, games.started_ms, games.ended_ms, games.summary, games.revision, games.result_turns";

// The public methods lock m_Mutex and then work through the private helpers, which expect it to be
// held already. The mutex is not recursive, so a public method that calls another locking one
// would block itself forever; shared work belongs in a private helper. Methods with several writes
// open a transaction with BEGIN IMMEDIATE and must leave it through Finish on every path, as an
// open one would make the next BEGIN fail.
class SqliteStorage : public WebStorage {
 public:
  using WebStorage::LoadFixtures;

  // Takes over the connection: from here on it is closed by the destructor and not by whoever
  // opened it.
  explicit SqliteStorage(sqlite3* db) : m_Db(db) {}
  // sqlite3_close refuses while statements are still open. Every Statement is local to a method,
  // so none is left by the time the object goes.
  ~SqliteStorage() override { sqlite3_close(m_Db); }

  // Runs the missing schema steps in one transaction, so a failure in any of them leaves the
  // database at its old version with its old tables. It calls Exec without taking the mutex, and
  // so belongs before the storage is handed to other threads, as OpenSqliteStorage does it.
  bool Migrate(std::string& error) {
    // A new, empty database has user_version 0 and therefore passes through all the steps.
    // SchemaVersion locks and unlocks the mutex itself, so Migrate must not hold it here.
    const int version = SchemaVersion();
    // Besides refusing a database beyond kSchemaVersion, this keeps the version a valid first
    // index into kMigrations.
    if (version > kSchemaVersion || version < 0) {
      error = "the database has schema version " + std::to_string(version) + ", newer than this build's " +
              std::to_string(kSchemaVersion);
      return false;
    }
    // An up-to-date database is left without taking the write lock.
    if (version == kSchemaVersion) return true;
    // Receives the message of a failing ROLLBACK, so that error keeps the cause of the failure.
    std::string ignored;
    bool ok = Exec("BEGIN IMMEDIATE", error);
    // With version 2 the loop runs kMigrations[2] (kSchemaV3) and then kMigrations[3] (kSchemaV4).
    // It stops at the first step that fails.
    for (int v = version; ok && v < kSchemaVersion; ++v) ok = Exec(kMigrations[v], error);
    ok = ok && Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion), error) && Exec("COMMIT", error);
    if (!ok) {
      Exec("ROLLBACK", ignored);
      // The right-hand side is built from the old error before the assignment, so SQLite's own
      // message ends up at the tail of the new one.
      error = "cannot bring the database from schema version " + std::to_string(version) + " to " +
              std::to_string(kSchemaVersion) + ": " + error;
    }
    return ok;
  }

  int SchemaVersion() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(Single("PRAGMA user_version", {}));
  }

  // Writes all fixtures in one transaction, so a single row that fails leaves the store as it was.
  // Each step is skipped once ok is false, which keeps the first error. The numbers of accounts
  // and games come from the fixtures, so loading the same ones twice fails on the primary keys.
  bool LoadFixtures(const WebFixtures& fixtures, std::string& error, int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    // Accounts go in first, because games' players, lists, statistics, pending data and scores
    // refer to accounts(guid) and the foreign keys are checked at each insert.
    for (const FixtureAccount& a : fixtures.accounts)
      ok = ok && Run("INSERT INTO accounts (guid, name, email, guid_text, password, cloud_saving, avatar1, avatar2,"
                     " avatar3) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                     {a.guid, a.name, a.email, FixtureGuidText(a.guid), a.passwordRecord,
                      int64_t{a.cloudSaving ? 1 : 0}, a.avatars[0], a.avatars[1], a.avatars[2]},
                     error);
    for (const FixtureGame& g : fixtures.games) {
      // A fixtures game of two players is running (or in its final turn, its result recorded at
      // its turn count), of one waiting; it starts at nowMs, and the seat to move follows from
      // the turns sent, player 1 moving first.
      const GameState state = g.finalTurn               ? GameState::kFinalTurn
                              : g.players.size() >= 2 ? GameState::kRunning
                                                      : GameState::kWaiting;
      // Two players, 3 turns and finalTurn give to_move 3 % 2 = 1, a winner equal to leading and
      // result_turns 3. Without finalTurn, 4 turns give to_move 0, and winner and result_turns are
      // both -1, which stands for no result yet.
      ok = ok && Run("INSERT INTO games (id, type, state, confirmed, started_ms, turns, to_move, leading, winner,"
                     " result_turns) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                     {g.id, g.type, static_cast<int64_t>(state), int64_t{g.players.size() >= 2 ? 1 : 0}, nowMs,
                      g.turns, g.turns % 2, g.leading, g.finalTurn ? g.leading : int64_t{-1},
                      g.finalTurn ? g.turns : int64_t{-1}},
                     error);
      // The seat is the player's position in the fixture, counted from 0. ReadGames takes back
      // only seats 0 and 1.
      for (size_t seat = 0; ok && seat < g.players.size(); ++seat)
        ok = Run("INSERT INTO game_players (game, guid, seat) VALUES (?1, ?2, ?3)",
                 {g.id, g.players[seat], static_cast<int64_t>(seat)}, error);
    }
    for (const FixtureList& l : fixtures.lists) {
      ok = ok && Run("INSERT INTO lists (owner, kind) VALUES (?1, ?2)", {l.owner, l.kind}, error);
      // Has to be read before the members are inserted, since each of those inserts changes the
      // last row id. If the list's own insert failed, the value is not used, because the loop
      // below checks ok.
      const int64_t list = sqlite3_last_insert_rowid(m_Db);
      for (size_t i = 0; ok && i < l.members.size(); ++i)
        ok = Run("INSERT INTO list_members (list, guid) VALUES (?1, ?2)", {list, l.members[i]}, error);
    }
    for (const FixtureStats& st : fixtures.stats)
      ok = ok && Run("INSERT INTO player_stats (account, won, lost, drawn, friendly, turns)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                     {st.guid, st.won, st.lost, st.drawn, st.friendly, st.turns}, error);
    for (const FixturePending& p : fixtures.pending)
      ok = ok && Run("INSERT INTO pending_data (owner, type, text, item_number) VALUES (?1, ?2, ?3, ?4)",
                     {p.owner, p.type, p.text, p.number}, error);
    // Goes through KeepScore rather than a plain insert, so a fixture score lands in every window
    // of nowMs, and several for one account and board are settled by the board's rule.
    for (const FixtureScore& sc : fixtures.scores)
      ok = ok && KeepScore(sc.guid, static_cast<int>(sc.board), sc.score, nowMs, error);
    return Finish(ok, error);
  }

  StorageCounts Counts() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // All three counts are taken under one lock, so no other call of this object changes the store
    // between them. A count that cannot be read shows as 0.
    return {Single("SELECT COUNT(*) FROM accounts", {}), Single("SELECT COUNT(*) FROM games", {}),
            Single("SELECT COUNT(*) FROM lists", {})};
  }

  StoreStatus FindAccount(AccountKey key, const std::string& value, AccountRow& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Lookup(key, value, out);
  }

  StoreStatus FindAccountById(int64_t id, AccountRow& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // In Lookup an id of 0 means a search by value, so it must not be passed on as an account
    // number. Negative numbers are turned away without a query.
    return id > 0 ? Lookup(AccountKey::kGuid, std::string(), out, id) : StoreStatus::kNotFound;
  }

  // Checks the e-mail and the name, inserts the account and stores its first token in one
  // transaction. The indexes on email and name are not unique, so the check by Taken is what keeps
  // duplicates out; BEGIN IMMEDIATE holds the write lock from before the check, so no other
  // connection can insert the same name in between. account.id is set before the commit and counts
  // only when the result is kOk.
  StoreStatus CreateAccount(AccountRow& account, const std::string& tokenHash, int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    // The account has no number yet, so 0 is passed as the one to leave out of the comparison.
    const StoreStatus taken = Taken(0, &account.email, &account.name);
    if (taken != StoreStatus::kOk) {
      // The rollback ends the transaction and releases the write lock; nothing has been written at
      // this point.
      Finish(false, error);
      return taken;
    }
    // guid is left out, so SQLite assigns the number. A guid_text that exists already breaks the
    // unique index and ends as kFailed. The last value, cloud_saving, is a fixed 1.
    bool ok = Run("INSERT INTO accounts (guid_text, email, name, phone, external_id, avatar1, avatar2, avatar3,"
                  " coins, password, cloud_saving) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 1)",
                  {account.guid, account.email, account.name, account.phone, account.externalId,
                   int64_t{account.avatars[0]}, int64_t{account.avatars[1]}, int64_t{account.avatars[2]},
                   account.coins, account.passwordRecord},
                  error);
    // Must come before InsertToken, whose own insert would replace the last row id.
    account.id = sqlite3_last_insert_rowid(m_Db);
    ok = ok && InsertToken(account.id, tokenHash, nowMs, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Changes just the fields that are set in change and leaves the others alone. Lookup, the
  // comparison of the password record, the check for taken names and the update share one
  // transaction, so what was checked still holds when the row is written.
  StoreStatus UpdateAccount(int64_t account, const AccountChange& change) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    AccountRow row;
    StoreStatus status = Lookup(AccountKey::kGuid, std::string(), row, account);
    // Password hashing happens outside the lock, so the record may change between the caller's
    // check and this call. If two requests both verified record A and the first stores B, the
    // second still expects A, finds B and gets kConflict instead of overwriting it.
    if (status == StoreStatus::kOk && change.expectedPasswordRecord && row.passwordRecord != *change.expectedPasswordRecord)
      status = StoreStatus::kConflict;
    // The account itself is excluded, so a player can keep the name or change only its upper and
    // lower case. A null pointer means the field is not being changed and needs no check.
    if (status == StoreStatus::kOk)
      status = Taken(account, change.email ? &*change.email : nullptr, change.name ? &*change.name : nullptr);
    if (status != StoreStatus::kOk) {
      Finish(false, error);
      return status;
    }
    // Setting guid to itself changes nothing, but lets every real column start with a comma and
    // keeps the statement valid when no field is set.
    std::string sql = "UPDATE accounts SET guid = guid";
    std::vector<Value> values;
    // Adds the value first and then uses the new size as its parameter number. With email and
    // coins set, the text becomes "guid = guid, email = ?1, coins = ?2" and ends in "WHERE guid =
    // ?3". The column name goes into the SQL as it stands, so it has to be one of the literals
    // below.
    const auto set = [&](const char* column, Value value) {
      values.push_back(std::move(value));
      sql += std::string(", ") + column + " = ?" + std::to_string(values.size());
    };
    if (change.email) set("email", *change.email);
    if (change.name) set("name", *change.name);
    if (change.phone) set("phone", *change.phone);
    if (change.externalId) set("external_id", *change.externalId);
    if (change.avatars) {
      set("avatar1", int64_t{(*change.avatars)[0]});
      set("avatar2", int64_t{(*change.avatars)[1]});
      set("avatar3", int64_t{(*change.avatars)[2]});
    }
    if (change.coins) set("coins", *change.coins);
    if (change.passwordRecord) set("password", *change.passwordRecord);
    // Added last, after all the columns, so that its number is the size of the list in the next
    // line.
    values.push_back(account);
    sql += " WHERE guid = ?" + std::to_string(values.size());
    return Finish(Run(sql, values, error), error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool IsBlocked(int64_t owner, int64_t member) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The join covers all lists of that kind the owner has, as the schema does not limit an owner
    // to one.
    return Single("SELECT COUNT(*) FROM lists JOIN list_members ON list_members.list = lists.id"
                  " WHERE lists.owner = ?1 AND lists.kind = 'blocked' AND list_members.guid = ?2",
                  {owner, member}) > 0;
  }

  StoreStatus AddToken(int64_t account, const std::string& tokenHash, int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    // InsertToken adds a row and prunes old ones; the transaction makes sure that no token is
    // dropped unless the new one is stored.
    return Finish(InsertToken(account, tokenHash, nowMs, error), error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool HasToken(int64_t account, const std::string& tokenHash) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A token counts as long as its row exists. Rows go when InsertToken prunes beyond
    // kMaxLiveTokens or when CompleteReset removes them all.
    return Single("SELECT COUNT(*) FROM tokens WHERE account = ?1 AND hash = ?2", {account, tokenHash}) > 0;
  }

  // Replaces the account's reset code, at most maxPerHour times in an hour. With a limit of 3, a
  // fourth request within the hour gets kLimited and leaves the code stored by the third in place.
  // The request is recorded in the same transaction as the code, so only codes that were stored
  // use up the allowance.
  StoreStatus StoreResetCode(int64_t account, const std::string& codeHash, const std::string& device, int64_t nowMs,
                             int64_t expiresMs, int maxPerHour) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    // Drops the requests of all accounts that are an hour old or older, which is why the count
    // that follows needs no condition on time. If the limit is hit, the rollback brings these rows
    // back and the next call removes them again.
    bool ok = Run("DELETE FROM reset_requests WHERE at_ms <= ?1", {nowMs - kHourMs}, error);
    if (ok && Single("SELECT COUNT(*) FROM reset_requests WHERE account = ?1", {account}) >= maxPerHour) {
      Finish(false, error);
      return StoreStatus::kLimited;
    }
    // The account is the primary key of reset_codes, so the new code takes the place of the old
    // one, which stops working at once. used starts again at 0.
    ok = ok && Run("INSERT INTO reset_requests (account, at_ms) VALUES (?1, ?2)", {account, nowMs}, error) &&
         Run("INSERT OR REPLACE INTO reset_codes (account, hash, device, expires_ms, used)"
             " VALUES (?1, ?2, ?3, ?4, 0)",
             {account, codeHash, device, expiresMs}, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Only looks the code up and does not use it up; CompleteReset checks it again when it marks it
  // as used. The code must come from the device it was stored with, and at exactly expires_ms it
  // has already expired. account is written only with kOk.
  StoreStatus FindResetCode(const std::string& codeHash, const std::string& device, int64_t nowMs,
                            int64_t& account) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Declared after the lock, so it is destroyed first and the statement is finalized while the
    // mutex is still held. The same order holds in the other methods that use a Statement
    // directly.
    Statement s(m_Db,
                "SELECT account FROM reset_codes WHERE hash = ?1 AND device = ?2 AND used = 0 AND expires_ms > ?3",
                {codeHash, device, nowMs});
    const int result = s.Step();
    if (result == SQLITE_ROW) {
      account = s.Int(0);
      return StoreStatus::kOk;
    }
    return result == SQLITE_DONE ? StoreStatus::kNotFound : StoreStatus::kFailed;
  }

  // Uses up the code, stores the new password record and removes the account's tokens, all or
  // nothing. If storing the password fails, the rollback makes the code usable again.
  StoreStatus CompleteReset(int64_t account, const std::string& codeHash, const std::string& passwordRecord,
                            int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    // The condition and the mark are one statement, so a code can succeed once only. It matches
    // nothing when the code was used, expired or was replaced after FindResetCode found it.
    bool ok = Run("UPDATE reset_codes SET used = 1 WHERE account = ?1 AND hash = ?2 AND used = 0 AND expires_ms > ?3",
                  {account, codeHash, nowMs}, error);
    // sqlite3_changes speaks of the latest completed change, so it has to be read before another
    // statement runs. Zero rows is no SQL error, which is why it needs this check of its own.
    if (ok && sqlite3_changes(m_Db) != 1) {
      Finish(false, error);
      return StoreStatus::kConflict;
    }
    // With the token rows gone, HasToken is false for every earlier sign-in, so each device has to
    // get a new token after a reset.
    ok = ok && Run("UPDATE accounts SET password = ?1 WHERE guid = ?2", {passwordRecord, account}, error) &&
         Run("DELETE FROM tokens WHERE account = ?1", {account}, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  int CountResetFailures(const std::string& device, int64_t sinceMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(
        Single("SELECT COUNT(*) FROM reset_failures WHERE device = ?1 AND at_ms > ?2", {device, sinceMs}));
  }

  // Gives no result, so a failure to record passes silently. The two statements run without a
  // transaction and commit one by one, so a cleanup that fails does not prevent the insert.
  void AddResetFailure(const std::string& device, int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // Records older than a day count for nothing any more.
    Run("DELETE FROM reset_failures WHERE at_ms < ?1", {nowMs - 24 * kHourMs}, error);
    Run("INSERT INTO reset_failures (device, at_ms) VALUES (?1, ?2)", {device, nowMs}, error);
  }

  // Versions come from one counter per account and not per file: an account at 7 that saves one
  // file gets 8, and a different file saved next gets 9. Saving under an existing name replaces
  // that file. The method fills in version and length in the caller's file before the commit, so
  // they count only with kOk.
  StoreStatus StoreCloudFile(int64_t account, CloudFile& file) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    // Raising the counter first also tells whether the account exists: no row changed means
    // kNotFound.
    bool ok = Run("UPDATE accounts SET save_version = save_version + 1 WHERE guid = ?1", {account}, error);
    if (ok && sqlite3_changes(m_Db) != 1) {
      Finish(false, error);
      return StoreStatus::kNotFound;
    }
    // Reads back the raised counter inside the same transaction, where no other connection can
    // have moved it on.
    file.version = Single("SELECT save_version FROM accounts WHERE guid = ?1", {account});
    file.length = static_cast<int64_t>(file.data.size());
    ok = ok && Run("INSERT OR REPLACE INTO cloud_files (account, name, version, seconds, device, data)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                   {account, file.name, file.version, file.seconds, file.device, Blob{&file.data}}, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Without withData the data column is replaced by an empty blob, so listing a file's details
  // does not copy its contents. out.length still gives the stored size, so a length above 0 with
  // empty data is normal in that case.
  StoreStatus FindCloudFile(int64_t account, const std::string& name, bool withData, CloudFile& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Statement s(m_Db,
                std::string("SELECT name, version, seconds, device, length(data), ") + (withData ? "data" : "x''") +
                    " FROM cloud_files WHERE account = ?1 AND name = ?2",
                {account, name});
    const int result = s.Step();
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? StoreStatus::kNotFound : StoreStatus::kFailed;
    out.name = s.Text(0);
    out.version = s.Int(1);
    out.seconds = s.Int(2);
    out.device = s.Text(3);
    out.length = s.Int(4);
    out.data = s.Text(5);
    return StoreStatus::kOk;
  }

  StoreStatus DeleteCloudFile(int64_t account, const std::string& name) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // Deleting a file that does not exist is a success too, as the statement simply matches no
    // row. The account's save_version stays, so later versions keep rising.
    return Run("DELETE FROM cloud_files WHERE account = ?1 AND name = ?2", {account, name}, error)
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  // An account without a row has played nothing yet: the result is all zeros with kOk, not
  // kNotFound.
  StoreStatus FindStatistics(int64_t account, PlayerStatistics& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out = PlayerStatistics();
    Statement s(m_Db, "SELECT won, lost, drawn, friendly, turns FROM player_stats WHERE account = ?1", {account});
    const int result = s.Step();
    // The values fill PlayerStatistics by position, so the column order in the SELECT must match
    // the order of its fields.
    if (result == SQLITE_ROW) out = {s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.Int(4)};
    return result == SQLITE_ROW || result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // d holds amounts to add, not new totals. The transaction is needed because InsertStatistics
  // runs two statements.
  StoreStatus AddStatistics(int64_t account, const PlayerStatistics& d) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    const bool ok = InsertStatistics(account, d, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus SubmitScores(int64_t account, const std::vector<std::pair<int, int64_t>>& scores,
                           int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok = true;
    // Scores are kept in the given order, so when a board appears twice the second is compared
    // with what the first left behind. One failure undoes the whole batch.
    for (const auto& [board, score] : scores) ok = ok && KeepScore(account, board, score, nowMs, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Gives the rows in ranking order, best first, with equal scores ordered by who got there
  // earlier. nowMs picks the period, so the daily window shows the day it falls in. A friendsOf
  // above 0 narrows the board to that player and their friends; otherwise all players are read.
  StoreStatus ReadBoard(int board, ScoreWindow window, int64_t nowMs, int64_t friendsOf,
                        std::vector<ScoreRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out.clear();
    // A sort direction cannot be a bound parameter, so one of two fixed words goes into the text.
    const char* order = RuleOfBoard(board) == BoardRule::kLower ? "ASC" : "DESC";
    std::string sql =
        "SELECT scores.account, accounts.name, scores.score FROM scores JOIN accounts ON accounts.guid = scores.account"
        " WHERE scores.board = ?1 AND scores.span = ?2 AND scores.period = ?3";
    // The player is added to the friends explicitly, since the list holds only the others. Both
    // uses of ?4 are served by one bound value.
    if (friendsOf > 0)
      sql += " AND (scores.account = ?4 OR scores.account IN (SELECT list_members.guid FROM lists JOIN list_members"
             " ON list_members.list = lists.id WHERE lists.owner = ?4 AND lists.kind = 'friends'))";
    sql += std::string(" ORDER BY scores.score ") + order + ", scores.arrival ASC";
    std::vector<Value> values = {int64_t{board}, int64_t{static_cast<int>(window)}, ScorePeriod(window, nowMs)};
    // Bound only when ?4 is in the text; a value without a parameter would make the whole
    // statement fail.
    if (friendsOf > 0) values.push_back(friendsOf);
    Statement s(m_Db, sql, values);
    int result;
    while ((result = s.Step()) == SQLITE_ROW) out.push_back({s.Int(0), s.Text(1), s.Int(2)});
    return result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus FindScore(int64_t account, int board, int64_t& score) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Span and period are fixed zeros here, while KeepScore derives them from the window's enum
    // value and ScorePeriod. The two have to agree, or this finds nothing.
    Statement s(m_Db, "SELECT score FROM scores WHERE account = ?1 AND board = ?2 AND span = 0 AND period = 0",
                {account, int64_t{board}});
    const int result = s.Step();
    if (result == SQLITE_ROW) score = s.Int(0);
    return result == SQLITE_ROW ? StoreStatus::kOk : result == SQLITE_DONE ? StoreStatus::kNotFound : StoreStatus::kFailed;
  }

  StoreStatus ReadAchievements(int64_t account, std::array<bool, kAchievementSlots>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out.fill(false);
    Statement s(m_Db, "SELECT number FROM achievements WHERE account = ?1", {account});
    int result;
    // The number is used as an index into out, so rows outside 0 to kAchievementSlots - 1 are
    // passed over.
    while ((result = s.Step()) == SQLITE_ROW)
      if (s.Int(0) >= 0 && s.Int(0) < kAchievementSlots) out[static_cast<size_t>(s.Int(0))] = true;
    return result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus AddAchievements(int64_t account, const std::vector<int>& numbers) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok = true;
    // OR IGNORE makes an achievement that the account already has a no-op, so the same numbers can
    // be sent again. It does not cover the foreign key: an unknown account still fails and rolls
    // back the batch.
    for (const int n : numbers)
      ok = ok && Run("INSERT OR IGNORE INTO achievements (account, number) VALUES (?1, ?2)", {account, int64_t{n}},
                     error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus SetBadgeCount(int64_t account, int64_t count) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    return Run("INSERT OR REPLACE INTO badges (account, amount) VALUES (?1, ?2)", {account, count}, error)
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  StoreStatus FindBadgeCount(int64_t account, int64_t& count) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Statement s(m_Db, "SELECT amount FROM badges WHERE account = ?1", {account});
    const int result = s.Step();
    // An account that never had a count set reads as 0 with kOk. After an error count is 0 as
    // well, so the status tells the two apart.
    count = result == SQLITE_ROW ? s.Int(0) : 0;
    return result == SQLITE_ROW || result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus AddNotification(NotificationRow& row) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // A single insert commits by itself, so no transaction is opened. On success row gets its new
    // id and an acknowledged of false.
    return InsertNotification(row, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Reads the newest entries that are not deleted, up to limit, and marks exactly these as the
  // last delivery, which AcknowledgeNotifications refers to later. With entries 5, 6 and 7 and a
  // limit of 2, it returns 7 and 6 and clears the mark of 5; an acknowledgement then covers 6 and
  // 7.
  StoreStatus DeliverNotifications(int64_t owner, int limit, std::vector<NotificationRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out.clear();
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok;
    {
      // The inner block finalizes this query before the updates of the same table begin.
      Statement s(m_Db,
                  "SELECT id, type, notice_key, args, game, seconds, acknowledged FROM notifications"
                  " WHERE owner = ?1 AND deleted = 0 ORDER BY id DESC LIMIT ?2",
                  {owner, int64_t{limit}});
      int result;
      while ((result = s.Step()) == SQLITE_ROW) {
        NotificationRow row;
        row.id = s.Int(0);
        row.owner = owner;
        row.type = static_cast<int>(s.Int(1));
        row.key = s.Text(2);
        row.args = s.Text(3);
        row.gameId = s.Int(4);
        row.seconds = s.Int(5);
        // Tells whether an earlier delivery of this entry was acknowledged; the delivery being
        // made now does not change it.
        row.acknowledged = s.Int(6) != 0;
        out.push_back(std::move(row));
      }
      // The loop ends on the last row as well as on an error. Only SQLITE_DONE means that out is
      // complete.
      ok = result == SQLITE_DONE;
    }
    // These become the entries last delivered, and only these.
    ok = ok && Run("UPDATE notifications SET delivered = 0 WHERE owner = ?1 AND delivered = 1", {owner}, error);
    // Marks by id from the rows just read, not by repeating the query's condition, so marks and
    // returned rows cannot differ.
    for (const NotificationRow& row : out)
      ok = ok && Run("UPDATE notifications SET delivered = 1 WHERE id = ?1", {row.id}, error);
    // If the marks were not committed, the entries are withdrawn as well, so that nothing is sent
    // out that an acknowledgement would miss.
    if (!Finish(ok, error)) {
      out.clear();
      return StoreStatus::kFailed;
    }
    return StoreStatus::kOk;
  }

  StoreStatus AcknowledgeNotifications(int64_t owner) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // Touches only the entries of the last delivery and clears their delivered mark in the same
    // statement. A second acknowledgement without a new delivery matches nothing and is still kOk.
    return Run("UPDATE notifications SET acknowledged = 1, delivered = 0 WHERE owner = ?1 AND delivered = 1", {owner},
               error)
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  StoreStatus DeleteNotification(int64_t owner, int64_t id) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // The row stays and is only hidden from DeliverNotifications. The owner is part of the
    // condition, so the id of someone else's entry gives kNotFound.
    if (!Run("UPDATE notifications SET deleted = 1 WHERE owner = ?1 AND id = ?2", {owner, id}, error))
      return StoreStatus::kFailed;
    // SQLite counts the rows matched, even when their values stay the same, so deleting an entry a
    // second time is again kOk.
    return sqlite3_changes(m_Db) == 1 ? StoreStatus::kOk : StoreStatus::kNotFound;
  }

  StoreStatus AddPendingData(int64_t owner, PendingDataRow& row) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    return InsertPendingData(owner, row, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Gives the oldest entries first, up to limit, and leaves them stored; they go only through
  // RemovePendingData. So a caller that fails to use them reads the same ones again.
  StoreStatus ReadPendingData(int64_t owner, int limit, std::optional<int> type,
                              std::vector<PendingDataRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out.clear();
    // The optional type takes ?3 although it comes before the limit's ?2 in the text. That way the
    // first two values keep their numbers with and without it.
    std::vector<Value> values = {owner, int64_t{limit}};
    std::string sql = "SELECT id, type, text, item_number FROM pending_data WHERE owner = ?1";
    if (type) {
      sql += " AND type = ?3";
      values.push_back(int64_t{*type});
    }
    sql += " ORDER BY id ASC LIMIT ?2";
    Statement s(m_Db, sql, values);
    int result;
    while ((result = s.Step()) == SQLITE_ROW) out.push_back({s.Int(0), static_cast<int>(s.Int(1)), s.Text(2), s.Int(3)});
    return result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus RemovePendingData(int64_t owner, const std::vector<int64_t>& ids) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok = true;
    // An id that is already gone or belongs to another owner matches no row and is no error, so
    // the same removal can be repeated.
    for (const int64_t id : ids) ok = ok && Run("DELETE FROM pending_data WHERE owner = ?1 AND id = ?2", {owner, id}, error);
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus StorePushToken(int64_t account, const std::string& tokenHash, int64_t nowMs) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // Account and hash form the primary key, so storing the same token again only renews
    // created_ms and CountPushTokens does not rise.
    return Run("INSERT OR REPLACE INTO push_tokens (account, hash, created_ms) VALUES (?1, ?2, ?3)",
               {account, tokenHash, nowMs}, error)
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  int64_t CountPushTokens(int64_t account) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Single("SELECT COUNT(*) FROM push_tokens WHERE account = ?1", {account});
  }

  // Finds the members first and then loads each account, in the order in which they were added. A
  // member whose account cannot be loaded is left out of the result and does not make the call
  // fail.
  StoreStatus ReadList(int64_t owner, ListKind kind, std::vector<AccountRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    out.clear();
    std::vector<int64_t> members;
    {
      // The schema allows a member to appear twice, for example when fixtures name it twice.
      // Grouping gives it once, and the smallest row id puts it at its first appearance.
      Statement s(m_Db,
                  "SELECT list_members.guid, MIN(list_members.rowid) AS first FROM lists JOIN list_members"
                  " ON list_members.list = lists.id WHERE lists.owner = ?1 AND lists.kind = ?2"
                  " GROUP BY list_members.guid ORDER BY first",
                  {owner, std::string(ListName(kind))});
      int result;
      while ((result = s.Step()) == SQLITE_ROW) members.push_back(s.Int(0));
      if (result != SQLITE_DONE) return StoreStatus::kFailed;
    }
    for (const int64_t m : members) {
      AccountRow row;
      if (Lookup(AccountKey::kGuid, std::string(), row, m) == StoreStatus::kOk) out.push_back(std::move(row));
    }
    return StoreStatus::kOk;
  }

  // Keeps the two lists exclusive: adding a player to one takes them off the other. Blocking a
  // friend therefore ends the friendship of this owner's list, while the member's own lists are
  // not touched. Both changes share one transaction, so a failed insert also restores the removed
  // entry.
  StoreStatus AddToList(int64_t owner, ListKind kind, int64_t member) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    const ListKind other = kind == ListKind::kFriends ? ListKind::kBlocked : ListKind::kFriends;
    bool ok = RemoveMember(owner, other, member, error);
    // list_members has no unique key, so this check is what prevents a second row. A member
    // already on the list is a success with nothing added.
    if (ok && MemberCount(owner, kind, member) == 0) {
      // Takes the oldest list when the owner has several of this kind. List ids are assigned from
      // 1, so 0 means that there is none yet and one is created on first use.
      int64_t list = Single("SELECT id FROM lists WHERE owner = ?1 AND kind = ?2 ORDER BY id LIMIT 1",
                            {owner, std::string(ListName(kind))});
      if (list == 0) {
        ok = Run("INSERT INTO lists (owner, kind) VALUES (?1, ?2)", {owner, std::string(ListName(kind))}, error);
        list = sqlite3_last_insert_rowid(m_Db);
      }
      ok = ok && Run("INSERT INTO list_members (list, guid) VALUES (?1, ?2)", {list, member}, error);
    }
    return Finish(ok, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus RemoveFromList(int64_t owner, ListKind kind, int64_t member) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    // Removing someone who is not on the list is a success as well, since no row matching is no
    // error.
    return RemoveMember(owner, kind, member, error) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool IsFriend(int64_t owner, int64_t member) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return MemberCount(owner, ListKind::kFriends, member) > 0;
  }
  // Stores the game with its players and sets row.id and row.revision for later calls of SaveGame.
  // Whatever revision the caller passes in is ignored; a new game starts at 0.
  StoreStatus CreateGame(GameRow& row) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok = Run("INSERT INTO games (type, theme, state, confirmed, turns, to_move, leading, winner, started_ms,"
                  " ended_ms, summary, revision, result_turns) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 0,"
                  " ?12)",
                  {int64_t{static_cast<int>(row.type)}, row.theme, int64_t{static_cast<int>(row.state)},
                   int64_t{row.confirmed ? 1 : 0}, row.turns, int64_t{row.toMove}, int64_t{row.leading},
                   int64_t{row.winner}, row.startedMs, row.endedMs, Blob{&row.summary}, row.resultTurns},
                  error);
    // WritePlayers needs this id for its rows, and its inserts would overwrite the last row id, so
    // it is taken here. It may be set even when the transaction fails afterwards.
    if (ok) row.id = sqlite3_last_insert_rowid(m_Db);
    ok = ok && WritePlayers(row, error);
    if (!Finish(ok, error)) return StoreStatus::kFailed;
    row.revision = 0;
    return StoreStatus::kOk;
  }

  StoreStatus FindGame(int64_t id, GameRow& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<GameRow> rows;
    const StoreStatus status = ReadGames(std::string("SELECT ") + kGameColumns + " FROM games WHERE id = ?1", {id}, rows);
    if (status != StoreStatus::kOk) return status;
    if (rows.empty()) return StoreStatus::kNotFound;
    out = std::move(rows.front());
    return StoreStatus::kOk;
  }

  // Saves a game only if it is still at the revision the caller read. If two requests both loaded
  // revision 4, the first save raises it to 5, and the second finds no row with revision 4 and
  // gets kConflict; it has to load the game again. The turn and the further writes, both optional,
  // are committed with the game, so a conflict leaves none of them behind.
  StoreStatus SaveGame(GameRow& row, const GameTurn* turn, const GameWrites* writes) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return StoreStatus::kFailed;
    bool ok = Run("UPDATE games SET type = ?3, theme = ?4, state = ?5, confirmed = ?6, turns = ?7, to_move = ?8,"
                  " leading = ?9, winner = ?10, started_ms = ?11, ended_ms = ?12, summary = ?13,"
                  " result_turns = ?14, revision = revision + 1 WHERE id = ?1 AND revision = ?2",
                  {row.id, row.revision, int64_t{static_cast<int>(row.type)}, row.theme,
                   int64_t{static_cast<int>(row.state)}, int64_t{row.confirmed ? 1 : 0}, row.turns,
                   int64_t{row.toMove}, int64_t{row.leading}, int64_t{row.winner}, row.startedMs, row.endedMs,
                   Blob{&row.summary}, row.resultTurns},
                  error);
    // No row changed means another revision or a game that does not exist; both end as kConflict.
    if (ok && sqlite3_changes(m_Db) != 1) {
      Finish(false, error);
      return StoreStatus::kConflict;
    }
    ok = ok && WritePlayers(row, error);
    // The game is the primary key of game_turns, so the new turn replaces the one before.
    if (turn)
      ok = ok && Run("INSERT OR REPLACE INTO game_turns (game, number, data) VALUES (?1, ?2, ?3)",
                     {row.id, turn->number, Blob{&turn->data}}, error);
    if (writes) {
      // Iterates over copies, because InsertPendingData writes the new id into its row and writes
      // is const. The ids are not passed back to the caller.
      for (auto [owner, entry] : writes->pendingData) ok = ok && InsertPendingData(owner, entry, error);
      for (const auto& [account, delta] : writes->statistics) ok = ok && InsertStatistics(account, delta, error);
      // Copied for the same reason: InsertNotification sets fields in the row it gets.
      for (NotificationRow notification : writes->notifications) ok = ok && InsertNotification(notification, error);
    }
    if (!Finish(ok, error)) return StoreStatus::kFailed;
    // Raised only after the commit, to match what the database now holds. The caller can save the
    // same row again without reading it first.
    ++row.revision;
    return StoreStatus::kOk;
  }

  StoreStatus ListGames(int64_t account, bool finished, int limit, std::vector<GameRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // State 3 is a finished game. The comparison gives 1 or 0, which is matched against finished,
    // so one query serves both lists. Finished games are ordered by their end, latest first, the
    // others by the newest id.
    return ReadGames(std::string("SELECT ") + kGameColumns +
                         " FROM games JOIN game_players ON game_players.game = games.id WHERE game_players.guid = ?1"
                         " AND (games.state = 3) = ?2 ORDER BY " +
                         (finished ? "games.ended_ms DESC, games.id DESC" : "games.id DESC") + " LIMIT ?3",
                     {account, int64_t{finished ? 1 : 0}, int64_t{limit}}, out);
  }

  StoreStatus ListWaitingGames(GameType type, int64_t notOf, int limit, std::vector<GameRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Offers games in state 0 (waiting) whose first turn has been sent, the longest waiting first.
    // Games that notOf already plays in are left out, so a player is never matched with
    // themselves.
    return ReadGames(std::string("SELECT ") + kGameColumns +
                         " FROM games WHERE state = 0 AND type = ?3 AND turns >= 1 AND id NOT IN"
                         " (SELECT game FROM game_players WHERE guid = ?1) ORDER BY id ASC LIMIT ?2",
                     {notOf, int64_t{limit}, int64_t{static_cast<int>(type)}}, out);
  }

  StoreStatus ListStaleGames(int64_t lastActionMs, int limit, std::vector<GameRow>& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A game is stale when it started at or before lastActionMs and no player moved after it. For
    // 1000, a game started at 400 with a last move at 900 is listed; a move at 1001 keeps it out.
    // The start is checked too, because a new game without moves would otherwise count as stale at
    // once.
    return ReadGames(std::string("SELECT ") + kGameColumns +
                         " FROM games WHERE state < 3 AND started_ms <= ?1 AND NOT EXISTS (SELECT 1 FROM game_players"
                         " WHERE game_players.game = games.id AND game_players.last_move_ms > ?1) ORDER BY id ASC"
                         " LIMIT ?2",
                     {lastActionMs, int64_t{limit}}, out);
  }

  StoreStatus FindTurn(int64_t game, GameTurn& out) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Without a stored turn the result is this default with kOk, so a missing turn has to be
    // recognised by the caller from out and not from the status.
    out = GameTurn();
    Statement s(m_Db, "SELECT number, data FROM game_turns WHERE game = ?1", {game});
    const int result = s.Step();
    if (result == SQLITE_ROW) {
      out.number = s.Int(0);
      out.data = s.Text(1);
    }
    return result == SQLITE_ROW || result == SQLITE_DONE ? StoreStatus::kOk : StoreStatus::kFailed;
  }


 private:
  // Counts rows over all lists of this kind, so it can be above 1. Callers compare with 0 only.
  int64_t MemberCount(int64_t owner, ListKind kind, int64_t member) {
    return Single("SELECT COUNT(*) FROM lists JOIN list_members ON list_members.list = lists.id"
                  " WHERE lists.owner = ?1 AND lists.kind = ?2 AND list_members.guid = ?3",
                  {owner, std::string(ListName(kind)), member});
  }
  bool RemoveMember(int64_t owner, ListKind kind, int64_t member, std::string& error) {
    // Removes every row of the member from all lists of that kind, duplicates included.
    return Run("DELETE FROM list_members WHERE guid = ?3 AND list IN (SELECT id FROM lists WHERE owner = ?1 AND kind = ?2)",
               {owner, std::string(ListName(kind)), member}, error);
  }
  // One score of the account kept in every window of nowMs, under the board's rule. Within a
  // transaction.
  bool KeepScore(int64_t account, int board, int64_t score, int64_t nowMs, std::string& error) {
    // One more than the highest number so far, or 1 in an empty table. The write lock of the
    // caller's transaction keeps two submissions from getting the same number. All windows of this
    // score share it.
    const int64_t arrival = Single("SELECT COALESCE(MAX(arrival), 0) + 1 FROM scores", {});
    // Each window is decided by itself. On a board where the higher score wins, with 900 as the
    // all-time best, a first score of 500 today leaves the all-time row alone but is stored for
    // the day.
    for (const ScoreWindow window : kWindows) {
      const int64_t span = static_cast<int>(window);
      const int64_t period = ScorePeriod(window, nowMs);
      int result;
      int64_t stored = 0;
      {
        // The block finalizes the query before the same row is replaced below.
        Statement s(m_Db, "SELECT score FROM scores WHERE account = ?1 AND board = ?2 AND span = ?3 AND period = ?4",
                    {account, int64_t{board}, span, period});
        result = s.Step();
        if (result == SQLITE_ROW) stored = s.Int(0);
      }
      // A missing row is the normal first score of a period, while any other result is a database
      // error and must not be taken for one.
      if (result != SQLITE_ROW && result != SQLITE_DONE) {
        error = std::string("database: ") + sqlite3_errmsg(m_Db);
        return false;
      }
      // A score that does not replace the stored one leaves its row untouched, arrival included.
      // Repeating a score therefore does not cost the player their place among ties.
      if (result == SQLITE_ROW && !ScoreReplaces(board, stored, score)) continue;
      if (!Run("INSERT OR REPLACE INTO scores (account, board, span, period, score, arrival)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               {account, int64_t{board}, span, period, score, arrival}, error))
        return false;
    }
    return true;
  }

  // The rows of AddStatistics, AddPendingData and AddNotification, inside the caller's
  // transaction (or as one statement of their own).
  bool InsertStatistics(int64_t account, const PlayerStatistics& d, std::string& error) {
    // The insert creates a row of zeros if the account has none and does nothing otherwise, so the
    // update always has a row to add to. With won at 2 and d.won at 1 the result is 3.
    return Run("INSERT OR IGNORE INTO player_stats (account) VALUES (?1)", {account}, error) &&
           Run("UPDATE player_stats SET won = won + ?2, lost = lost + ?3, drawn = drawn + ?4,"
               " friendly = friendly + ?5, turns = turns + ?6 WHERE account = ?1",
               {account, d.won, d.lost, d.drawn, d.friendly, d.turns}, error);
  }
  bool InsertPendingData(int64_t owner, PendingDataRow& row, std::string& error) {
    if (!Run("INSERT INTO pending_data (owner, type, text, item_number) VALUES (?1, ?2, ?3, ?4)",
             {owner, int64_t{row.type}, row.text, row.number}, error))
      return false;
    // Valid only if the caller's transaction commits; after a rollback this id belongs to no row.
    row.id = sqlite3_last_insert_rowid(m_Db);
    return true;
  }
  bool InsertNotification(NotificationRow& row, std::string& error) {
    if (!Run("INSERT INTO notifications (owner, type, notice_key, args, game, seconds) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
             {row.owner, int64_t{row.type}, row.key, row.args, row.gameId, row.seconds}, error))
      return false;
    row.id = sqlite3_last_insert_rowid(m_Db);
    // Brings the caller's row in line with the column's default, whatever it held before.
    row.acknowledged = false;
    return true;
  }

  bool Exec(const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("database: ") + (message ? message : "failed");
    // SQLite allocates the message, so it has to be released with sqlite3_free; null is allowed.
    sqlite3_free(message);
    return false;
  }
  // Commits when ok, else rolls back; whether it committed.
  bool Finish(bool ok, std::string& error) {
    std::string ignored;
    if (ok && Exec("COMMIT", error)) return true;
    // Also reached when COMMIT itself fails, for example because the database is busy. SQLite may
    // then leave the transaction open, and without this the next BEGIN would fail. The message of
    // the rollback is dropped so that error keeps the first cause.
    Exec("ROLLBACK", ignored);
    return false;
  }
  // For one statement that returns no rows. Success says nothing about how many rows it touched;
  // callers that care read sqlite3_changes right afterwards, still under the lock.
  bool Run(const std::string& sql, const std::vector<Value>& values, std::string& error) {
    Statement s(m_Db, sql, values);
    if (s.Done()) return true;
    error = std::string("database: ") + sqlite3_errmsg(m_Db);
    return false;
  }
  // The first column of the first row. No row, a NULL and a failed query all give 0, so a method
  // that must tell a missing row from an error uses a Statement and looks at the result of Step.
  int64_t Single(const std::string& sql, const std::vector<Value>& values) {
    Statement s(m_Db, sql, values);
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
  }
  bool InsertToken(int64_t account, const std::string& tokenHash, int64_t nowMs, std::string& error) {
    // Stores the token and then keeps the kMaxLiveTokens newest of the account. Ids are never
    // reused, so their order is the order of creation: if the limit were 3, adding 7 to the tokens
    // 4, 5 and 6 would drop 4. The new token is always among those kept as long as the limit is at
    // least 1.
    return Run("INSERT INTO tokens (account, hash, created_ms) VALUES (?1, ?2, ?3)", {account, tokenHash, nowMs},
               error) &&
           Run("DELETE FROM tokens WHERE account = ?1 AND id NOT IN"
               " (SELECT id FROM tokens WHERE account = ?1 ORDER BY id DESC LIMIT ?2)",
               {account, int64_t{kMaxLiveTokens}}, error);
  }
  // By key and value, or by the store's number when id is given.
  StoreStatus Lookup(AccountKey key, const std::string& value, AccountRow& out, int64_t id = 0) {
    // Indexed by the numeric value of AccountKey, so the order here must follow the enum. E-mail
    // and name ignore case for ASCII letters only, which is how NOCASE compares.
    static const char* const kWhere[] = {"guid_text = ?1", "email = ?1 COLLATE NOCASE", "name = ?1 COLLATE NOCASE",
                                         "phone = ?1", "external_id = ?1"};
    // Phone and external id default to an empty text, so searching for an empty value would find
    // some account that simply has none.
    if (id == 0 && value.empty()) return StoreStatus::kNotFound;
    // When several accounts share a value, such as a phone number, the one with the lowest number
    // is given.
    const std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " +
                            (id ? "guid = ?1" : kWhere[static_cast<int>(key)]) + " ORDER BY guid LIMIT 1";
    Statement s(m_Db, sql, {id ? Value(id) : Value(value)});
    const int result = s.Step();
    // out is left unchanged unless an account was found.
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? StoreStatus::kNotFound : StoreStatus::kFailed;
    out.id = s.Int(0);
    out.guid = s.Text(1);
    out.email = s.Text(2);
    out.name = s.Text(3);
    out.phone = s.Text(4);
    out.externalId = s.Text(5);
    out.avatars = {static_cast<int>(s.Int(6)), static_cast<int>(s.Int(7)), static_cast<int>(s.Int(8))};
    out.coins = s.Int(9);
    out.passwordRecord = s.Text(10);
    out.cloudSaving = s.Int(11) != 0;
    return StoreStatus::kOk;
  }
  // Whether another account than self holds the e-mail or the name.
  StoreStatus Taken(int64_t self, const std::string* email, const std::string* name) {
    // An empty e-mail is not compared, so any number of accounts can be without one. The e-mail is
    // checked before the name: if both are in use, the result is kEmailTaken.
    if (email && !email->empty() &&
        Single("SELECT COUNT(*) FROM accounts WHERE email = ?1 COLLATE NOCASE AND guid <> ?2", {*email, self}) > 0)
      return StoreStatus::kEmailTaken;
    if (name && !name->empty() &&
        Single("SELECT COUNT(*) FROM accounts WHERE name = ?1 COLLATE NOCASE AND guid <> ?2", {*name, self}) > 0)
      return StoreStatus::kNameTaken;
    return StoreStatus::kOk;
  }

  // The games the query gives (its columns kGameColumns), each with its players.
  StoreStatus ReadGames(const std::string& sql, const std::vector<Value>& values, std::vector<GameRow>& out) {
    out.clear();
    {
      // The inner block closes the query over the games before the players are read game by game.
      Statement s(m_Db, sql, values);
      int result;
      while ((result = s.Step()) == SQLITE_ROW) {
        GameRow g;
        g.id = s.Int(0);
        // 1 is friendly; every other stored number is read as ranked.
        g.type = s.Int(1) == 1 ? GameType::kFriendly : GameType::kRanked;
        g.theme = s.Int(2);
        // Limits the number to 0 to 3 before the cast, so a stored 7 becomes 3 instead of a value
        // outside the known states.
        g.state = static_cast<GameState>(std::clamp<int64_t>(s.Int(3), 0, 3));
        g.confirmed = s.Int(4) != 0;
        g.turns = s.Int(5);
        g.toMove = static_cast<int>(s.Int(6));
        g.leading = static_cast<int>(s.Int(7));
        g.winner = static_cast<int>(s.Int(8));
        g.startedMs = s.Int(9);
        g.endedMs = s.Int(10);
        g.summary = s.Text(11);
        g.revision = s.Int(12);
        g.resultTurns = s.Int(13);
        out.push_back(std::move(g));
      }
      // On a failure out may hold part of the games, so callers should use it only with kOk.
      if (result != SQLITE_DONE) return StoreStatus::kFailed;
    }
    // One query per game. A seat without a row keeps the values that GameRow starts with.
    for (GameRow& g : out) {
      Statement p(m_Db, "SELECT seat, guid, last_move_ms, nudge_after_ms FROM game_players WHERE game = ?1", {g.id});
      int result;
      while ((result = p.Step()) == SQLITE_ROW) {
        const int64_t seat = p.Int(0);
        // The arrays have two places, so a row with any other seat is skipped instead of written
        // past their end.
        if (seat < 0 || seat > 1) continue;
        g.players[static_cast<size_t>(seat)] = p.Int(1);
        g.lastMoveMs[static_cast<size_t>(seat)] = p.Int(2);
        g.nudgeAfterMs[static_cast<size_t>(seat)] = p.Int(3);
      }
      if (result != SQLITE_DONE) return StoreStatus::kFailed;
    }
    return StoreStatus::kOk;
  }
  // Writes the occupied seats, inside the caller's transaction and after the game's row exists,
  // because game_players refers to it. Game and seat are the primary key, so a repeated save
  // overwrites the row with the new move and nudge times.
  bool WritePlayers(const GameRow& g, std::string& error) {
    for (size_t seat = 0; seat < 2; ++seat) {
      // A player number of 0 marks an empty seat. It is skipped and not deleted, so a row already
      // stored for that seat stays.
      if (g.players[seat] == 0) continue;
      if (!Run("INSERT OR REPLACE INTO game_players (game, guid, seat, last_move_ms, nudge_after_ms)"
               " VALUES (?1, ?2, ?3, ?4, ?5)",
               {g.id, g.players[seat], static_cast<int64_t>(seat), g.lastMoveMs[seat], g.nudgeAfterMs[seat]}, error))
        return false;
    }
    return true;
  }

  // Owned by this object and used only under m_Mutex, apart from Migrate, which runs before the
  // storage is shared.
  sqlite3* m_Db;
  std::mutex m_Mutex;  // one connection, shared by the worker threads
};

}  // namespace

// Opens or creates the database, sets up the connection and brings its schema up to date. On
// failure it returns null with the reason in error, and the connection is closed on each of these
// paths.
std::unique_ptr<WebStorage> OpenSqliteStorage(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  // NOMUTEX switches off SQLite's own locking of the connection, so m_Mutex is what keeps threads
  // apart. Any new use of the connection has to take it.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and the message is read from it; it
    // is null only when there was no memory for one. The text must be built before the handle is
    // closed.
    error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // From here on the storage owns db, so the later return paths need no sqlite3_close.
  auto storage = std::make_unique<SqliteStorage>(db);
  // These run before Migrate because SQLite ignores foreign_keys and refuses a change to WAL
  // inside a transaction. Foreign keys are a setting of the connection, not of the file, so they
  // are switched on at every opening. In WAL mode, NORMAL syncs less often: a power loss can cost
  // the latest commits but does not damage the database.
  for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
    char* message = nullptr;
    sqlite3_exec(db, pragma, nullptr, nullptr, &message);
    sqlite3_free(message);
  }
  // Returning here destroys the storage, which closes the connection; error already holds
  // Migrate's message.
  if (!storage->Migrate(error)) return nullptr;
  return storage;
}

}  // namespace WebService
