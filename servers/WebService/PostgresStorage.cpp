// The PostgreSQL backend of WebStorage, over libpq: the web service's other file that speaks
// SQL. Every statement is sent with its values as bound parameters (PQexecParams), never spliced
// into the text. Several web-service processes may share one database: each call is one
// transaction on a connection of this process's small pool, the rows a call reads and then
// changes are locked first (SELECT ... FOR UPDATE), a game changes only from the revision last
// read, and counters (identities, the scores' arrival numbers) come from the database's
// sequences. The database keeps texts byte for byte (encoding SQL_ASCII), so that names compare
// without regard to the case of ASCII letters exactly as on SQLite; a database of another
// encoding is refused with a clear error.
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "WebService/WebStorage.h"

namespace WebService {

namespace {

// The whole schema at its current version, made in one transaction in an empty database.
// Later versions add their steps to kUpgrades.
const char kCreateSchema[] =
    "CREATE TABLE accounts (guid BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL,"
    " guid_text TEXT NOT NULL, phone TEXT NOT NULL DEFAULT '', external_id TEXT NOT NULL DEFAULT '',"
    " avatar1 BIGINT NOT NULL DEFAULT 0, avatar2 BIGINT NOT NULL DEFAULT 0, avatar3 BIGINT NOT NULL DEFAULT 0,"
    " coins BIGINT NOT NULL DEFAULT 0, password TEXT NOT NULL DEFAULT '', cloud_saving BIGINT NOT NULL DEFAULT 1,"
    " save_version BIGINT NOT NULL DEFAULT 0);"
    "CREATE UNIQUE INDEX accounts_guid_text ON accounts (guid_text);"
    "CREATE INDEX accounts_email ON accounts (lower(email));"
    "CREATE INDEX accounts_name ON accounts (lower(name));"
    "CREATE TABLE tokens (id BIGSERIAL PRIMARY KEY, account BIGINT NOT NULL REFERENCES accounts(guid),"
    " hash TEXT NOT NULL, created_ms BIGINT NOT NULL);"
    "CREATE INDEX tokens_account ON tokens (account, hash);"
    "CREATE TABLE cloud_files (account BIGINT NOT NULL REFERENCES accounts(guid), name TEXT NOT NULL,"
    " version BIGINT NOT NULL, seconds BIGINT NOT NULL, device TEXT NOT NULL, data BYTEA NOT NULL,"
    " PRIMARY KEY (account, name));"
    "CREATE TABLE reset_codes (account BIGINT PRIMARY KEY REFERENCES accounts(guid), hash TEXT NOT NULL,"
    " device TEXT NOT NULL, expires_ms BIGINT NOT NULL, used BIGINT NOT NULL DEFAULT 0);"
    "CREATE INDEX reset_codes_hash ON reset_codes (hash);"
    "CREATE TABLE reset_requests (account BIGINT NOT NULL REFERENCES accounts(guid), at_ms BIGINT NOT NULL);"
    "CREATE INDEX reset_requests_account ON reset_requests (account, at_ms);"
    "CREATE TABLE reset_failures (device TEXT NOT NULL, at_ms BIGINT NOT NULL);"
    "CREATE INDEX reset_failures_device ON reset_failures (device, at_ms);"
    "CREATE TABLE lists (id BIGSERIAL PRIMARY KEY, owner BIGINT NOT NULL REFERENCES accounts(guid),"
    " kind TEXT NOT NULL);"
    "CREATE INDEX lists_owner ON lists (owner, kind);"
    "CREATE TABLE list_members (id BIGSERIAL PRIMARY KEY, list BIGINT NOT NULL REFERENCES lists(id),"
    " guid BIGINT NOT NULL REFERENCES accounts(guid));"
    "CREATE INDEX list_members_list ON list_members (list, guid);"
    "CREATE TABLE player_stats (account BIGINT PRIMARY KEY REFERENCES accounts(guid),"
    " won BIGINT NOT NULL DEFAULT 0, lost BIGINT NOT NULL DEFAULT 0, drawn BIGINT NOT NULL DEFAULT 0,"
    " friendly BIGINT NOT NULL DEFAULT 0, turns BIGINT NOT NULL DEFAULT 0);"
    "CREATE SEQUENCE score_arrivals;"
    "CREATE TABLE scores (account BIGINT NOT NULL REFERENCES accounts(guid), board BIGINT NOT NULL,"
    " span BIGINT NOT NULL, period BIGINT NOT NULL, score BIGINT NOT NULL, arrival BIGINT NOT NULL,"
    " PRIMARY KEY (account, board, span, period));"
    "CREATE INDEX scores_board ON scores (board, span, period, score, arrival);"
    "CREATE TABLE achievements (account BIGINT NOT NULL REFERENCES accounts(guid), number BIGINT NOT NULL,"
    " PRIMARY KEY (account, number));"
    "CREATE TABLE badges (account BIGINT PRIMARY KEY REFERENCES accounts(guid), amount BIGINT NOT NULL);"
    "CREATE TABLE notifications (id BIGSERIAL PRIMARY KEY, owner BIGINT NOT NULL REFERENCES accounts(guid),"
    " type BIGINT NOT NULL, notice_key TEXT NOT NULL, args TEXT NOT NULL, game BIGINT NOT NULL,"
    " seconds BIGINT NOT NULL, delivered BIGINT NOT NULL DEFAULT 0, acknowledged BIGINT NOT NULL DEFAULT 0,"
    " deleted BIGINT NOT NULL DEFAULT 0);"
    "CREATE INDEX notifications_owner ON notifications (owner, deleted, id);"
    "CREATE TABLE pending_data (id BIGSERIAL PRIMARY KEY, owner BIGINT NOT NULL REFERENCES accounts(guid),"
    " type BIGINT NOT NULL, text TEXT NOT NULL, item_number BIGINT NOT NULL);"
    "CREATE INDEX pending_data_owner ON pending_data (owner, id);"
    "CREATE TABLE push_tokens (account BIGINT NOT NULL REFERENCES accounts(guid), hash TEXT NOT NULL,"
    " created_ms BIGINT NOT NULL, PRIMARY KEY (account, hash));"
    "CREATE TABLE games (id BIGSERIAL PRIMARY KEY, type BIGINT NOT NULL DEFAULT 0, theme BIGINT NOT NULL DEFAULT 0,"
    " state BIGINT NOT NULL DEFAULT 0, confirmed BIGINT NOT NULL DEFAULT 0, turns BIGINT NOT NULL DEFAULT 0,"
    " to_move BIGINT NOT NULL DEFAULT 0, lead_seat BIGINT NOT NULL DEFAULT -1, winner BIGINT NOT NULL DEFAULT -1,"
    " started_ms BIGINT NOT NULL DEFAULT 0, ended_ms BIGINT NOT NULL DEFAULT 0,"
    " summary BYTEA NOT NULL DEFAULT '', revision BIGINT NOT NULL DEFAULT 0,"
    " result_turns BIGINT NOT NULL DEFAULT -1);"
    "CREATE INDEX games_waiting ON games (state, type, id);"
    "CREATE TABLE game_players (game BIGINT NOT NULL REFERENCES games(id),"
    " guid BIGINT NOT NULL REFERENCES accounts(guid), seat BIGINT NOT NULL,"
    " last_move_ms BIGINT NOT NULL DEFAULT 0, nudge_after_ms BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (game, seat));"
    "CREATE INDEX game_players_guid ON game_players (guid, game);"
    "CREATE TABLE game_turns (game BIGINT PRIMARY KEY REFERENCES games(id), number BIGINT NOT NULL,"
    " data BYTEA NOT NULL);";

// The lowest schema version this backend has made; a database between it and kSchemaVersion
// would be brought up by the steps of later versions.
constexpr int kFirstPostgresVersion = 4;

// Every table, for emptying a store (the tests' fresh database between cases).
const char kEmptyAll[] =
    "TRUNCATE game_turns, game_players, games, push_tokens, pending_data, notifications, badges, achievements,"
    " scores, player_stats, list_members, lists, reset_failures, reset_requests, reset_codes, cloud_files, tokens,"
    " accounts RESTART IDENTITY";

constexpr int64_t kHourMs = 60 * 60 * 1000;
constexpr int kPoolSize = 4;

// Lookup reads these columns by position, so the order here and its indexes 0 to 11 change
// together: guid is 0, guid_text 1, the avatars 6 to 8, cloud_saving 11. A column put in the
// middle would shift the later ones without an error, as each field comes back as text and is
// parsed by whatever is asked of it.
const char kAccountColumns[] =
    "guid, guid_text, email, name, phone, external_id, avatar1, avatar2, avatar3, coins, password, cloud_saving";
// ReadGames reads these by position, 0 for the id to 13 for result_turns, so a new column belongs
// at the end, with its index added there. The names carry the table's prefix because ListGames
// joins game_players to games; a query that uses this list has to keep the table under the name
// "games", without an alias.
const char kGameColumns[] =
    "games.id, games.type, games.theme, games.state, games.confirmed, games.turns, games.to_move, games.lead_seat,"
    " games.winner, games.started_ms, games.ended_ms, games.summary, games.revision, games.result_turns";

// Bytes bound as BYTEA; texts are bound as TEXT.
struct Blob {
  // Borrowed, not copied: the string must live until Run returns. The callers point it at a field
  // of their own argument, such as a cloud file's data or a game's summary, which outlives the
  // call.
  const std::string* bytes;
};
using Value = std::variant<int64_t, std::string, Blob>;

// These words are stored in lists.kind, and IsBlocked and ReadBoard write 'blocked' and 'friends'
// straight into their SQL. A changed word here would leave those two queries, and the rows already
// stored, without a match.
const char* ListName(ListKind kind) { return kind == ListKind::kFriends ? "friends" : "blocked"; }

// KeepScore walks this array and stores a row per window, with the window's number as the span. A
// window missing here would get no rows, and ReadBoard would find its board empty.
const ScoreWindow kWindows[] = {ScoreWindow::kAllTime, ScoreWindow::kDaily, ScoreWindow::kWeekly,
                                ScoreWindow::kMonthly};

// A result, cleared when it goes.
class Result {
 public:
  // Takes ownership of what libpq returned. A null pointer is a valid state that stands for a
  // statement that failed or was not sent: Ok() is then false and Rows() is 0, so callers can
  // write Result() for a step they skipped.
  explicit Result(PGresult* result = nullptr) : m_Result(result) {}
  ~Result() { PQclear(m_Result); }
  // The source is left null, so that PQclear runs once for a result; PQclear does nothing on a
  // null pointer.
  Result(Result&& other) noexcept : m_Result(other.m_Result) { other.m_Result = nullptr; }
  Result& operator=(Result&& other) noexcept {
    // Swapping hands the old result to the other object, whose destructor then clears it.
    std::swap(m_Result, other.m_Result);
    return *this;
  }
  bool Ok() const {
    const ExecStatusType s = m_Result ? PQresultStatus(m_Result) : PGRES_FATAL_ERROR;
    // Two statuses count as success: COMMAND_OK for a statement that returns no rows, and
    // TUPLES_OK for a SELECT or a RETURNING, even one with zero rows. Whether a row was found is
    // therefore a separate question, asked with Rows().
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }
  int Rows() const { return m_Result ? PQntuples(m_Result) : 0; }
  // libpq gives the count as text, "1" for one changed row and an empty string for a statement
  // without a count, which atoll reads as 0. SaveGame, CompleteReset and DeleteNotification take
  // their decision from this number.
  int64_t Changed() const { return m_Result ? std::atoll(PQcmdTuples(m_Result)) : 0; }
  // The caller checks Rows() first, since PQgetvalue has no text to give for a row that is not
  // there. An SQL NULL comes back as an empty string and so reads as 0.
  int64_t Int(int row, int column) const { return std::atoll(PQgetvalue(m_Result, row, column)); }
  std::string Text(int row, int column) const {
    // The length comes from libpq instead of a search for the closing zero byte.
    return std::string(PQgetvalue(m_Result, row, column), static_cast<size_t>(PQgetlength(m_Result, row, column)));
  }
  // A BYTEA column, which text results give in hexadecimal ("\x...").
  std::string Bytes(int row, int column) const {
    size_t n = 0;
    // PQunescapeBytea allocates the decoded bytes itself and writes their number to n. They are
    // copied into a string, as they may hold zero bytes, and the buffer goes back through
    // PQfreemem, libpq's own counterpart. A null return means the allocation failed and gives an
    // empty string.
    unsigned char* bytes =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(m_Result, row, column)), &n);
    if (!bytes) return std::string();
    std::string out(reinterpret_cast<const char*>(bytes), n);
    PQfreemem(bytes);
    return out;
  }
  std::string Error() const {
    // Works without a result too, for a statement that was not sent. The loop below cuts the line
    // break that libpq puts at the end of its messages, so that the text fits into a longer one.
    const char* message = m_Result ? PQresultErrorMessage(m_Result) : nullptr;
    std::string text = message && *message ? message : "no reply from the database";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

 private:
  PGresult* m_Result;
};

// One connection of the pool.
class Connection {
 public:
  // Takes ownership of the handle and closes it in the destructor. Copying is deleted because two
  // owners would close one handle twice; the pool holds connections through unique_ptr, so their
  // addresses stay fixed.
  explicit Connection(PGconn* conn) : m_Conn(conn) {}
  ~Connection() { PQfinish(m_Conn); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs sql with values bound as $1, $2, ...; a text holding a zero byte is refused (the
  // database's texts cannot hold one).
  Result Run(const std::string& sql, const std::vector<Value>& values = {}) {
    // Sized once, before the loop. The pointers collected below point into these strings, and a
    // vector that grew would move short strings and leave the pointers dangling.
    std::vector<std::string> numbers(values.size());
    std::vector<const char*> pointers(values.size());
    std::vector<int> lengths(values.size()), formats(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      if (const int64_t* n = std::get_if<int64_t>(&values[i])) {
        // Numbers travel as decimal text, 42 as "42", and the server converts them to the type the
        // statement needs at that place.
        numbers[i] = std::to_string(*n);
        pointers[i] = numbers[i].c_str();
      } else if (const std::string* t = std::get_if<std::string>(&values[i])) {
        // A text parameter ends at its first zero byte, so without this test "ab", NUL, "cd" would
        // be stored as "ab". The statement is not sent at all; an open transaction is thus not
        // broken by it, and the caller has to roll back on the failed Result.
        if (t->find('\0') != std::string::npos) return Result();
        pointers[i] = t->c_str();
      } else {
        const std::string& bytes = *std::get<Blob>(values[i]).bytes;
        // Format 1 sends the bytes as they are, with their length, so zero bytes and backslashes
        // need no escaping. An empty string still has a non-null data(), which matters: libpq
        // sends a null pointer as SQL NULL, and the BYTEA columns are NOT NULL.
        pointers[i] = bytes.data();
        lengths[i] = static_cast<int>(bytes.size());
        formats[i] = 1;
      }
    }
    // The null type list leaves the server to infer each parameter's type from its place in the
    // statement. The last argument, 0, asks for text results, which is why Int parses digits and
    // Bytes undoes the hexadecimal form. PQexecParams takes a single statement; several at once go
    // through Script.
    Result r(PQexecParams(m_Conn, sql.c_str(), static_cast<int>(values.size()), nullptr, pointers.data(),
                          lengths.data(), formats.data(), 0));
    // Written on failure only. A ROLLBACK that succeeds afterwards leaves the text alone, so
    // Failed can still report the first cause after Finish has rolled back.
    if (!r.Ok()) m_LastError = r.Error();
    return r;
  }
  bool Exec(const std::string& sql, const std::vector<Value>& values = {}) { return Run(sql, values).Ok(); }
  // Several statements of our own, with no value in them (the schema).
  bool Script(const char* sql) {
    // PQexec accepts several statements separated by semicolons, which PQexecParams refuses. In
    // exchange it binds no values, so nothing that came from a request belongs in this text.
    const Result r(PQexec(m_Conn, sql));
    if (!r.Ok()) m_LastError = r.Error();
    return r.Ok();
  }
  // The first column of the first row as a number, and 0 both for no row and for a failed
  // statement. Inside a transaction a failure still shows: the server refuses the statements that
  // follow, so the caller's next Exec is false. Outside one, a caller such as HasToken reads a
  // failure as "no".
  int64_t Single(const std::string& sql, const std::vector<Value>& values = {}) {
    const Result r = Run(sql, values);
    return r.Ok() && r.Rows() > 0 ? r.Int(0, 0) : 0;
  }
  // Until Finish, the statements on this connection form one transaction under PostgreSQL's
  // default isolation, where each statement sees what was committed before it began. That is why
  // the callers take their lock first and read in a later statement: the read then sees what the
  // previous holder of the lock wrote.
  bool Begin() { return Exec("BEGIN"); }
  // Commits when ok, else rolls back; whether it committed.
  bool Finish(bool ok) {
    // ok must carry the outcome of the statements before it. PostgreSQL answers the COMMIT of a
    // transaction in which a statement failed by rolling it back, without reporting an error, so
    // the success of COMMIT alone would not prove that anything was kept.
    if (ok && Exec("COMMIT")) return true;
    // Reached both when the caller gave up and when COMMIT failed. It ends the transaction in
    // either case, so that the connection goes back to the pool without an open one.
    Exec("ROLLBACK");
    return false;
  }
  // A connection the server dropped (a restart) is opened again before its next use.
  void Heal() {
    // PQstatus reports what libpq last saw and asks the server nothing, so this costs no round
    // trip on a working connection. A drop shows after a statement has failed on it; the next
    // lease of the connection then finds the state changed and reconnects with the same settings.
    if (PQstatus(m_Conn) != CONNECTION_OK) PQreset(m_Conn);
  }
  const std::string& LastError() const { return m_LastError; }

 private:
  PGconn* m_Conn;
  std::string m_LastError;
};

// The connection settings: the URI and, when given, the password, which never goes into a log.
struct ConnectSettings {
  std::string uri;
  std::string password;
};

PGconn* Connect(const ConnectSettings& settings, std::string& error) {
  // The order matters. The URI is passed as "dbname" and expanded in place, and a keyword that
  // comes later wins over the same one in the URI. So the encoding, the ten-second limit and a
  // separate password hold even when the URI names others.
  std::vector<const char*> keys = {"dbname", "client_encoding", "connect_timeout"};
  std::vector<const char*> values = {settings.uri.c_str(), "SQL_ASCII", "10"};
  if (!settings.password.empty()) {
    keys.push_back("password");
    values.push_back(settings.password.c_str());
  }
  // libpq finds the end of both arrays by a null entry; they must keep the same length.
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The final 1 turns on the expansion of "dbname" as a URI. With 0 the whole URI would be taken
  // for the name of a database.
  PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
  // The server's notices ("already exists, skipping") are no concern of the service's log.
  if (conn) PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    // A handle in a failed state still carries the reason, so it is read before PQfinish frees it.
    std::string message = conn ? PQerrorMessage(conn) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    error = "cannot connect to the PostgreSQL database: " + message;
    PQfinish(conn);
    return nullptr;
  }
  return conn;
}

// A call takes one connection through a Lease, works on it and gives it back when the Lease goes.
// The private helpers take that Connection as an argument instead of leasing one: a thread that
// waited for a second connection while holding its first could block for good once the other
// threads did the same. After Begin, a path out of a method goes through Finish or Abort, or the
// next call would inherit an open transaction.
class PostgresStorage : public WebStorage {
 public:
  using WebStorage::LoadFixtures;

  explicit PostgresStorage(ConnectSettings settings) : m_Settings(std::move(settings)) {}

  // Makes the first connection at once, so that a wrong address or password shows at startup and
  // Acquire has at least one connection to wait for. It fills the pool's lists without the mutex
  // and uses the connection without a Lease, which holds because it runs before the store is
  // handed to any caller.
  bool Open(std::string& error) {
    PGconn* first = Connect(m_Settings, error);
    if (!first) return false;
    m_All.push_back(std::make_unique<Connection>(first));
    m_Free.push_back(m_All.back().get());
    Connection& c = *m_All.back();
    const Result encoding = c.Run("SHOW server_encoding");
    // The encoding is fixed when a database is created and cannot be changed on a connection, so a
    // wrong one ends the start here. With SQL_ASCII, lower() in the queries folds ASCII letters
    // and leaves other bytes as they are.
    if (!encoding.Ok() || encoding.Rows() != 1 || encoding.Text(0, 0) != "SQL_ASCII") {
      error = "the PostgreSQL database must keep texts byte for byte: make it with ENCODING 'SQL_ASCII'"
              " (createdb -E SQL_ASCII -T template0), not " + (encoding.Ok() && encoding.Rows() ? encoding.Text(0, 0) : c.LastError());
      return false;
    }
    return Migrate(c, error);
  }

  // Empties every table (the tests' fresh store).
  bool Empty(std::string& error) {
    Lease c(*this);
    // RESTART IDENTITY resets the sequences that belong to the tables' own columns. score_arrivals
    // stands by itself and needs its own reset; the "false" makes the next nextval return 1 and
    // not 2.
    if (c->Exec(kEmptyAll) && c->Exec("SELECT setval('score_arrivals', 1, false)")) return true;
    error = c->LastError();
    return false;
  }

  int SchemaVersion() override {
    Lease c(*this);
    return static_cast<int>(c->Single("SELECT version FROM schema_version"));
  }

  // All fixtures go in as one transaction: ok turns false at the first failure, the && then skips
  // the remaining statements, and Finish rolls back what was done. The order follows the foreign
  // keys, with accounts before the games, lists and statistics that refer to them.
  bool LoadFixtures(const WebFixtures& fixtures, std::string& error, int64_t nowMs) override {
    Lease c(*this);
    if (!c->Begin()) return Failed(*c, error);
    bool ok = true;
    for (const FixtureAccount& a : fixtures.accounts)
      ok = ok && c->Exec("INSERT INTO accounts (guid, name, email, guid_text, password, cloud_saving, avatar1, avatar2,"
                         " avatar3) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                         {a.guid, a.name, a.email, FixtureGuidText(a.guid), a.passwordRecord,
                          int64_t{a.cloudSaving ? 1 : 0}, a.avatars[0], a.avatars[1], a.avatars[2]});
    for (const FixtureGame& g : fixtures.games) {
      // As on SQLite: two players running (or in the final turn), one waiting, player 1 first.
      const GameState state = g.finalTurn               ? GameState::kFinalTurn
                              : g.players.size() >= 2 ? GameState::kRunning
                                                      : GameState::kWaiting;
      // A worked case: two players, turns 3, not the final turn gives a running, confirmed game
      // with to_move 3 % 2 = 1, so seat 1 is next, and winner and result_turns -1. With finalTurn
      // set, the same game takes its leading seat as winner and 3 as result_turns.
      ok = ok && c->Exec("INSERT INTO games (id, type, state, confirmed, started_ms, turns, to_move, lead_seat, winner,"
                         " result_turns) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                         {g.id, g.type, static_cast<int64_t>(state), int64_t{g.players.size() >= 2 ? 1 : 0}, nowMs,
                          g.turns, g.turns % 2, g.leading, g.finalTurn ? g.leading : int64_t{-1},
                          g.finalTurn ? g.turns : int64_t{-1}});
      for (size_t seat = 0; ok && seat < g.players.size(); ++seat)
        ok = c->Exec("INSERT INTO game_players (game, guid, seat) VALUES ($1, $2, $3)",
                     {g.id, g.players[seat], static_cast<int64_t>(seat)});
    }
    for (const FixtureList& l : fixtures.lists) {
      // RETURNING gives the new list's number in the same round trip. When an earlier step failed,
      // an empty Result stands in, and list.Int is not reached because the loop below tests ok
      // first.
      const Result list = ok ? c->Run("INSERT INTO lists (owner, kind) VALUES ($1, $2) RETURNING id", {l.owner, l.kind})
                             : Result();
      ok = ok && list.Ok() && list.Rows() == 1;
      for (size_t i = 0; ok && i < l.members.size(); ++i)
        ok = c->Exec("INSERT INTO list_members (list, guid) VALUES ($1, $2)", {list.Int(0, 0), l.members[i]});
    }
    for (const FixtureStats& st : fixtures.stats)
      ok = ok && c->Exec("INSERT INTO player_stats (account, won, lost, drawn, friendly, turns)"
                         " VALUES ($1, $2, $3, $4, $5, $6)",
                         {st.guid, st.won, st.lost, st.drawn, st.friendly, st.turns});
    for (const FixturePending& p : fixtures.pending)
      ok = ok && c->Exec("INSERT INTO pending_data (owner, type, text, item_number) VALUES ($1, $2, $3, $4)",
                         {p.owner, p.type, p.text, p.number});
    for (const FixtureScore& sc : fixtures.scores)
      ok = ok && KeepScore(*c, sc.guid, static_cast<int>(sc.board), sc.score, nowMs);
    // The fixtures name their own numbers: later accounts and games are numbered after them.
    ok = ok && c->Exec("SELECT setval('accounts_guid_seq', MAX(guid)) FROM accounts HAVING MAX(guid) >"
                       " (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM accounts_guid_seq)") &&
         c->Exec("SELECT setval('games_id_seq', MAX(id)) FROM games HAVING MAX(id) >"
                 " (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM games_id_seq)");
    // An INSERT that names its own id does not advance the table's sequence. With fixture accounts
    // up to 1007 and an unused sequence, the comparison above is 1007 > 0 and the next account
    // becomes 1008. A sequence already further on is left alone, and an empty table gives a NULL
    // maximum, which passes no HAVING, so nothing is set.
    if (c->Finish(ok)) return true;
    return Failed(*c, error);
  }

  StorageCounts Counts() override {
    Lease c(*this);
    return {c->Single("SELECT COUNT(*) FROM accounts"), c->Single("SELECT COUNT(*) FROM games"),
            c->Single("SELECT COUNT(*) FROM lists")};
  }

  StoreStatus FindAccount(AccountKey key, const std::string& value, AccountRow& out) override {
    Lease c(*this);
    return Lookup(*c, key, value, out);
  }

  StoreStatus FindAccountById(int64_t id, AccountRow& out) override {
    Lease c(*this);
    // The id is tested here because Lookup takes 0 to mean "search by key and value".
    return id > 0 ? Lookup(*c, AccountKey::kGuid, std::string(), out, id) : StoreStatus::kNotFound;
  }

  // The account and its first sign-in token are made together or not at all. account.id is filled
  // in before the commit, so it counts only when the result is kOk.
  StoreStatus CreateAccount(AccountRow& account, const std::string& tokenHash, int64_t nowMs) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // Names and addresses are checked and taken one process at a time.
    if (!LockNames(*c)) return Abort(*c);
    // 0 excludes no account, since the numbers start at 1. The indexes on e-mail and name are not
    // unique ones; it is the lock taken above, held until Finish, that keeps two processes from
    // both finding a name free.
    const StoreStatus taken = Taken(*c, 0, &account.email, &account.name);
    if (taken != StoreStatus::kOk) {
      c->Finish(false);
      return taken;
    }
    const Result r = c->Run("INSERT INTO accounts (guid_text, email, name, phone, external_id, avatar1, avatar2,"
                            " avatar3, coins, password, cloud_saving) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10,"
                            " 1) RETURNING guid",
                            {account.guid, account.email, account.name, account.phone, account.externalId,
                             int64_t{account.avatars[0]}, int64_t{account.avatars[1]}, int64_t{account.avatars[2]},
                             account.coins, account.passwordRecord});
    bool ok = r.Ok() && r.Rows() == 1;
    if (ok) account.id = r.Int(0, 0);
    ok = ok && InsertToken(*c, account.id, tokenHash, nowMs);
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // The steps keep one order: the names' lock, then the account's row, then the checks, then one
  // UPDATE. Taking the row before the names' lock here could let two updates wait for each other.
  // The names' lock is skipped for a change of other fields, so that those do not queue behind
  // each other.
  StoreStatus UpdateAccount(int64_t account, const AccountChange& change) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    if ((change.email || change.name) && !LockNames(*c)) return Abort(*c);
    AccountRow row;
    StoreStatus status = Lookup(*c, AccountKey::kGuid, std::string(), row, account, true);
    // The password record is compared while the row is locked, so it cannot change between this
    // test and the UPDATE. If someone else changed the password after the caller read it, the
    // caller gets kConflict and nothing is written.
    if (status == StoreStatus::kOk && change.expectedPasswordRecord && row.passwordRecord != *change.expectedPasswordRecord)
      status = StoreStatus::kConflict;
    if (status == StoreStatus::kOk)
      status = Taken(*c, account, change.email ? &*change.email : nullptr, change.name ? &*change.name : nullptr);
    if (status != StoreStatus::kOk) {
      c->Finish(false);
      return status;
    }
    // Assigning guid to itself changes nothing, but it lets each later column start with a comma
    // and keeps the statement valid when no field is given. A change of e-mail and coins becomes
    // "SET guid = guid, email = $1, coins = $2 WHERE guid = $3".
    std::string sql = "UPDATE accounts SET guid = guid";
    std::vector<Value> values;
    // The value is pushed before its number is written, so the size of the list is already the
    // parameter's number. Column names are literals from the lines below; values go through the
    // binding.
    const auto set = [&](const char* column, Value value) {
      values.push_back(std::move(value));
      sql += std::string(", ") + column + " = $" + std::to_string(values.size());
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
    values.push_back(account);
    sql += " WHERE guid = $" + std::to_string(values.size());
    return c->Finish(c->Exec(sql, values)) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool IsBlocked(int64_t owner, int64_t member) override {
    Lease c(*this);
    // Blocking has a direction: this asks whether owner has blocked member, not the reverse. A
    // failed query counts 0 and so reads as not blocked.
    return c->Single("SELECT COUNT(*) FROM lists JOIN list_members ON list_members.list = lists.id"
                     " WHERE lists.owner = $1 AND lists.kind = 'blocked' AND list_members.guid = $2",
                     {owner, member}) > 0;
  }

  StoreStatus AddToken(int64_t account, const std::string& tokenHash, int64_t nowMs) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // The lock makes sign-ins of one account take turns, so that the trimming in InsertToken works
    // on a settled set. For an unknown account LockAccount still succeeds, and the foreign key of
    // the tokens table then refuses the insert.
    const bool ok = LockAccount(*c, account) && InsertToken(*c, account, tokenHash, nowMs);
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool HasToken(int64_t account, const std::string& tokenHash) override {
    Lease c(*this);
    return c->Single("SELECT COUNT(*) FROM tokens WHERE account = $1 AND hash = $2", {account, tokenHash}) > 0;
  }

  // Keeps one code per account: a new one overwrites the old, which stops working at once, and
  // starts unused. The limit counts requests and not codes, since the code's own row is replaced.
  StoreStatus StoreResetCode(int64_t account, const std::string& codeHash, const std::string& device, int64_t nowMs,
                             int64_t expiresMs, int maxPerHour) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // The account's row lock makes the count and the new request one step for every process.
    bool ok = LockAccount(*c, account) && c->Exec("DELETE FROM reset_requests WHERE at_ms <= $1", {nowMs - kHourMs});
    // Older requests were deleted just above, so what remains lies within the last 3,600,000 ms.
    // With maxPerHour 3, the third request finds 2 and passes, the fourth finds 3 and is refused.
    // A refusal rolls back the deletion too; the next request simply repeats it.
    if (ok && c->Single("SELECT COUNT(*) FROM reset_requests WHERE account = $1", {account}) >= maxPerHour) {
      c->Finish(false);
      return StoreStatus::kLimited;
    }
    ok = ok && c->Exec("INSERT INTO reset_requests (account, at_ms) VALUES ($1, $2)", {account, nowMs}) &&
         c->Exec("INSERT INTO reset_codes (account, hash, device, expires_ms, used) VALUES ($1, $2, $3, $4, 0)"
                 " ON CONFLICT (account) DO UPDATE SET hash = EXCLUDED.hash, device = EXCLUDED.device,"
                 " expires_ms = EXCLUDED.expires_ms, used = 0",
                 {account, codeHash, device, expiresMs});
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Looks without using the code up; CompleteReset does that. The device must be the one the code
  // was stored for, and a code is already expired at the exact millisecond expires_ms.
  StoreStatus FindResetCode(const std::string& codeHash, const std::string& device, int64_t nowMs,
                            int64_t& account) override {
    Lease c(*this);
    const Result r = c->Run(
        "SELECT account FROM reset_codes WHERE hash = $1 AND device = $2 AND used = 0 AND expires_ms > $3",
        {codeHash, device, nowMs});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 0) return StoreStatus::kNotFound;
    account = r.Int(0, 0);
    return StoreStatus::kOk;
  }

  StoreStatus CompleteReset(int64_t account, const std::string& codeHash, const std::string& passwordRecord,
                            int64_t nowMs) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // The test and the marking are one statement. Of two resets with the same code, the second
    // waits for the first one's row lock, then sees used = 1, changes no row and gets kConflict.
    // The expiry is tested again because time has passed since FindResetCode.
    const Result used =
        c->Run("UPDATE reset_codes SET used = 1 WHERE account = $1 AND hash = $2 AND used = 0 AND expires_ms > $3",
               {account, codeHash, nowMs});
    if (!used.Ok()) return Abort(*c);
    if (used.Changed() != 1) {
      c->Finish(false);
      return StoreStatus::kConflict;
    }
    // Deleting the tokens ends the account's earlier sign-ins along with the old password. Both
    // steps share the transaction with the marking above, so a failure leaves the code unused and
    // the old password in place.
    const bool ok = c->Exec("UPDATE accounts SET password = $1 WHERE guid = $2", {passwordRecord, account}) &&
                    c->Exec("DELETE FROM tokens WHERE account = $1", {account});
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  int CountResetFailures(const std::string& device, int64_t sinceMs) override {
    Lease c(*this);
    return static_cast<int>(
        c->Single("SELECT COUNT(*) FROM reset_failures WHERE device = $1 AND at_ms > $2", {device, sinceMs}));
  }

  void AddResetFailure(const std::string& device, int64_t nowMs) override {
    Lease c(*this);
    // Records older than a day count for nothing any more.
    c->Exec("DELETE FROM reset_failures WHERE at_ms < $1", {nowMs - 24 * kHourMs});
    c->Exec("INSERT INTO reset_failures (device, at_ms) VALUES ($1, $2)", {device, nowMs});
  }

  // Versions come from one counter per account, shared by its files: with save_version 7, storing
  // one file gives it 8 and storing another gives 9. The UPDATE also locks the account's row, so
  // two saves cannot receive the same number, and a rollback takes the number back.
  StoreStatus StoreCloudFile(int64_t account, CloudFile& file) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    const Result version =
        c->Run("UPDATE accounts SET save_version = save_version + 1 WHERE guid = $1 RETURNING save_version", {account});
    if (!version.Ok()) return Abort(*c);
    if (version.Rows() != 1) {
      c->Finish(false);
      return StoreStatus::kNotFound;
    }
    // Set in the caller's object before the commit, so version and length count only when the
    // result is kOk.
    file.version = version.Int(0, 0);
    file.length = static_cast<int64_t>(file.data.size());
    const bool ok = c->Exec("INSERT INTO cloud_files (account, name, version, seconds, device, data)"
                            " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account, name) DO UPDATE SET"
                            " version = EXCLUDED.version, seconds = EXCLUDED.seconds, device = EXCLUDED.device,"
                            " data = EXCLUDED.data",
                            {account, file.name, file.version, file.seconds, file.device, Blob{&file.data}});
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus FindCloudFile(int64_t account, const std::string& name, bool withData, CloudFile& out) override {
    Lease c(*this);
    // Without the data an empty value takes its column, so the column numbers below stay the same
    // while a large file is not sent. length(data) is still computed from the stored bytes, so
    // out.length is the true size even when out.data is empty.
    const Result r = c->Run(std::string("SELECT name, version, seconds, device, length(data), ") +
                                (withData ? "data" : "''::bytea") +
                                " FROM cloud_files WHERE account = $1 AND name = $2",
                            {account, name});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 0) return StoreStatus::kNotFound;
    out.name = r.Text(0, 0);
    out.version = r.Int(0, 1);
    out.seconds = r.Int(0, 2);
    out.device = r.Text(0, 3);
    out.length = r.Int(0, 4);
    out.data = r.Bytes(0, 5);
    return StoreStatus::kOk;
  }

  // Deleting a file that does not exist changes no rows and still gives kOk.
  StoreStatus DeleteCloudFile(int64_t account, const std::string& name) override {
    Lease c(*this);
    return c->Exec("DELETE FROM cloud_files WHERE account = $1 AND name = $2", {account, name}) ? StoreStatus::kOk
                                                                                              : StoreStatus::kFailed;
  }

  StoreStatus FindStatistics(int64_t account, PlayerStatistics& out) override {
    Lease c(*this);
    // An account without a row has played nothing: it gets zeros and kOk, not kNotFound.
    out = PlayerStatistics();
    const Result r = c->Run("SELECT won, lost, drawn, friendly, turns FROM player_stats WHERE account = $1", {account});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 1) out = {r.Int(0, 0), r.Int(0, 1), r.Int(0, 2), r.Int(0, 3), r.Int(0, 4)};
    return StoreStatus::kOk;
  }

  StoreStatus AddStatistics(int64_t account, const PlayerStatistics& d) override {
    Lease c(*this);
    return InsertStatistics(*c, account, d) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // The row lock on the account makes the reading and writing in KeepScore one step against
  // another submission of the same player. The scores are kept together: if one fails, none of
  // them is stored.
  StoreStatus SubmitScores(int64_t account, const std::vector<std::pair<int, int64_t>>& scores,
                           int64_t nowMs) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    bool ok = LockAccount(*c, account);
    for (const auto& [board, score] : scores) ok = ok && KeepScore(*c, account, board, score, nowMs);
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus ReadBoard(int board, ScoreWindow window, int64_t nowMs, int64_t friendsOf,
                        std::vector<ScoreRow>& out) override {
    Lease c(*this);
    out.clear();
    // The two directions are fixed words chosen here, because SQL cannot bind a sort direction as
    // a parameter. Equal scores are ordered by arrival, so the player who reached the score first
    // stands higher.
    const char* order = RuleOfBoard(board) == BoardRule::kLower ? "ASC" : "DESC";
    std::string sql =
        "SELECT scores.account, accounts.name, scores.score FROM scores JOIN accounts ON accounts.guid = scores.account"
        " WHERE scores.board = $1 AND scores.span = $2 AND scores.period = $3";
    if (friendsOf > 0)
      sql += " AND (scores.account = $4 OR scores.account IN (SELECT list_members.guid FROM lists JOIN list_members"
             " ON list_members.list = lists.id WHERE lists.owner = $4 AND lists.kind = 'friends'))";
    sql += std::string(" ORDER BY scores.score ") + order + ", scores.arrival ASC";
    std::vector<Value> values = {int64_t{board}, int64_t{static_cast<int>(window)}, ScorePeriod(window, nowMs)};
    // $4 exists in the text only with the friends' filter, and the server rejects a statement
    // whose number of bound values differs from the parameters it uses. The same test therefore
    // guards both places. The filter includes the player as well as the friends.
    if (friendsOf > 0) values.push_back(friendsOf);
    const Result r = c->Run(sql, values);
    if (!r.Ok()) return StoreStatus::kFailed;
    for (int i = 0; i < r.Rows(); ++i) out.push_back({r.Int(i, 0), r.Text(i, 1), r.Int(i, 2)});
    return StoreStatus::kOk;
  }

  StoreStatus FindScore(int64_t account, int board, int64_t& score) override {
    Lease c(*this);
    const Result r = c->Run("SELECT score FROM scores WHERE account = $1 AND board = $2 AND span = 0 AND period = 0",
                            {account, int64_t{board}});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 0) return StoreStatus::kNotFound;
    score = r.Int(0, 0);
    return StoreStatus::kOk;
  }

  StoreStatus ReadAchievements(int64_t account, std::array<bool, kAchievementSlots>& out) override {
    Lease c(*this);
    out.fill(false);
    const Result r = c->Run("SELECT number FROM achievements WHERE account = $1", {account});
    if (!r.Ok()) return StoreStatus::kFailed;
    // A stored number outside the array is passed over, since writing it would go past the end of
    // out.
    for (int i = 0; i < r.Rows(); ++i)
      if (r.Int(i, 0) >= 0 && r.Int(i, 0) < kAchievementSlots) out[static_cast<size_t>(r.Int(i, 0))] = true;
    return StoreStatus::kOk;
  }

  StoreStatus AddAchievements(int64_t account, const std::vector<int>& numbers) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    bool ok = true;
    // A number the account already has is skipped by DO NOTHING and is no error, so the same
    // achievements can be sent again. An empty list commits an empty transaction and gives kOk.
    for (const int n : numbers)
      ok = ok && c->Exec("INSERT INTO achievements (account, number) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                         {account, int64_t{n}});
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus SetBadgeCount(int64_t account, int64_t count) override {
    Lease c(*this);
    return c->Exec("INSERT INTO badges (account, amount) VALUES ($1, $2)"
                   " ON CONFLICT (account) DO UPDATE SET amount = EXCLUDED.amount",
                   {account, count})
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  StoreStatus FindBadgeCount(int64_t account, int64_t& count) override {
    Lease c(*this);
    const Result r = c->Run("SELECT amount FROM badges WHERE account = $1", {account});
    if (!r.Ok()) return StoreStatus::kFailed;
    // No row means that no count was set yet, which is reported as 0 with kOk.
    count = r.Rows() == 1 ? r.Int(0, 0) : 0;
    return StoreStatus::kOk;
  }

  StoreStatus AddNotification(NotificationRow& row) override {
    Lease c(*this);
    return InsertNotification(*c, row) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  // Reads the newest entries, remembers them as the last delivery and returns them. With a limit
  // of 2 and entries 41 and 42 delivered before, a new entry 43 makes this return 43 and 42 and
  // clear the mark on 41; AcknowledgeNotifications then touches 43 and 42 only.
  StoreStatus DeliverNotifications(int64_t owner, int limit, std::vector<NotificationRow>& out) override {
    Lease c(*this);
    out.clear();
    if (!c->Begin()) return StoreStatus::kFailed;
    // One delivery of the owner's at a time, whichever process it reaches.
    bool ok = LockAccount(*c, owner);
    const Result r = ok ? c->Run("SELECT id, type, notice_key, args, game, seconds, acknowledged FROM notifications"
                                 " WHERE owner = $1 AND deleted = 0 ORDER BY id DESC LIMIT $2",
                                 {owner, int64_t{limit}})
                        : Result();
    ok = ok && r.Ok();
    for (int i = 0; ok && i < r.Rows(); ++i) {
      NotificationRow row;
      row.id = r.Int(i, 0);
      row.owner = owner;
      row.type = static_cast<int>(r.Int(i, 1));
      row.key = r.Text(i, 2);
      row.args = r.Text(i, 3);
      row.gameId = r.Int(i, 4);
      row.seconds = r.Int(i, 5);
      // The state before this delivery, as the query read it. Delivering does not change it, so an
      // entry stays unacknowledged through repeated deliveries until the acknowledgement arrives.
      row.acknowledged = r.Int(i, 6) != 0;
      out.push_back(std::move(row));
    }
    // These become the entries last delivered, and only these.
    ok = ok && c->Exec("UPDATE notifications SET delivered = 0 WHERE owner = $1 AND delivered = 1", {owner});
    for (const NotificationRow& row : out)
      ok = ok && c->Exec("UPDATE notifications SET delivered = 1 WHERE id = $1", {row.id});
    // The rows were collected before the marks were committed. If the commit fails they are
    // dropped, so that a caller does not show entries which a later acknowledgement would not
    // cover.
    if (!c->Finish(ok)) {
      out.clear();
      return StoreStatus::kFailed;
    }
    return StoreStatus::kOk;
  }

  StoreStatus AcknowledgeNotifications(int64_t owner) override {
    Lease c(*this);
    // Clearing delivered in the same statement makes a repeated acknowledgement change nothing. An
    // owner without delivered entries gets kOk as well.
    return c->Exec("UPDATE notifications SET acknowledged = 1, delivered = 0 WHERE owner = $1 AND delivered = 1",
                   {owner})
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  StoreStatus DeleteNotification(int64_t owner, int64_t id) override {
    Lease c(*this);
    // The row stays in the table and is only marked, which hides it from DeliverNotifications. The
    // owner in the condition turns another player's id into kNotFound. Since the mark itself is
    // not tested, deleting the same entry twice gives kOk both times.
    const Result r = c->Run("UPDATE notifications SET deleted = 1 WHERE owner = $1 AND id = $2", {owner, id});
    if (!r.Ok()) return StoreStatus::kFailed;
    return r.Changed() == 1 ? StoreStatus::kOk : StoreStatus::kNotFound;
  }

  StoreStatus AddPendingData(int64_t owner, PendingDataRow& row) override {
    Lease c(*this);
    return InsertPendingData(*c, owner, row) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus ReadPendingData(int64_t owner, int limit, std::optional<int> type,
                              std::vector<PendingDataRow>& out) override {
    Lease c(*this);
    out.clear();
    // The numbers refer to places in this list, not to their order in the text: the limit is $2
    // although it stands last, and the type, when there is one, is $3. So the optional value can
    // be appended without renumbering the others.
    std::vector<Value> values = {owner, int64_t{limit}};
    std::string sql = "SELECT id, type, text, item_number FROM pending_data WHERE owner = $1";
    if (type) {
      sql += " AND type = $3";
      values.push_back(int64_t{*type});
    }
    sql += " ORDER BY id ASC LIMIT $2";
    const Result r = c->Run(sql, values);
    if (!r.Ok()) return StoreStatus::kFailed;
    for (int i = 0; i < r.Rows(); ++i)
      out.push_back({r.Int(i, 0), static_cast<int>(r.Int(i, 1)), r.Text(i, 2), r.Int(i, 3)});
    return StoreStatus::kOk;
  }

  StoreStatus RemovePendingData(int64_t owner, const std::vector<int64_t>& ids) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    bool ok = true;
    // An id that is gone already or belongs to another owner matches no row and counts as done, so
    // an acknowledgement can be repeated. A statement that fails undoes the whole list.
    for (const int64_t id : ids) ok = ok && c->Exec("DELETE FROM pending_data WHERE owner = $1 AND id = $2", {owner, id});
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus StorePushToken(int64_t account, const std::string& tokenHash, int64_t nowMs) override {
    Lease c(*this);
    // A token the account already has keeps its single row and gets the new time.
    return c->Exec("INSERT INTO push_tokens (account, hash, created_ms) VALUES ($1, $2, $3)"
                   " ON CONFLICT (account, hash) DO UPDATE SET created_ms = EXCLUDED.created_ms",
                   {account, tokenHash, nowMs})
               ? StoreStatus::kOk
               : StoreStatus::kFailed;
  }

  int64_t CountPushTokens(int64_t account) override {
    Lease c(*this);
    return c->Single("SELECT COUNT(*) FROM push_tokens WHERE account = $1", {account});
  }

  StoreStatus ReadList(int64_t owner, ListKind kind, std::vector<AccountRow>& out) override {
    Lease c(*this);
    out.clear();
    // Grouping gives a member once even if several lists of the same kind hold it, as the schema
    // allows. The lowest row id stands for the first time it was added and sets the order.
    const Result r = c->Run("SELECT list_members.guid, MIN(list_members.id) AS first FROM lists JOIN list_members"
                            " ON list_members.list = lists.id WHERE lists.owner = $1 AND lists.kind = $2"
                            " GROUP BY list_members.guid ORDER BY first",
                            {owner, std::string(ListName(kind))});
    if (!r.Ok()) return StoreStatus::kFailed;
    for (int i = 0; i < r.Rows(); ++i) {
      AccountRow row;
      // The same connection can run this while r is still being read, because libpq has already
      // fetched the whole result into memory. Each member costs one more query.
      if (Lookup(*c, AccountKey::kGuid, std::string(), row, r.Int(i, 0)) == StoreStatus::kOk)
        out.push_back(std::move(row));
    }
    return StoreStatus::kOk;
  }

  // Keeps a member from being both friend and blocked: adding to one kind first removes it from
  // the other, in one transaction. A player who blocks a friend thus loses the friendship and
  // gains the block together. The lock on the owner's row makes two such changes take turns, so
  // they cannot both find the member absent and insert it twice.
  StoreStatus AddToList(int64_t owner, ListKind kind, int64_t member) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    const ListKind other = kind == ListKind::kFriends ? ListKind::kBlocked : ListKind::kFriends;
    bool ok = LockAccount(*c, owner) && RemoveMember(*c, owner, other, member);
    if (ok && MemberCount(*c, owner, kind, member) == 0) {
      int64_t list = c->Single("SELECT id FROM lists WHERE owner = $1 AND kind = $2 ORDER BY id LIMIT 1",
                               {owner, std::string(ListName(kind))});
      // An owner gets a list of a kind when its first member is added. Sequence numbers start at
      // 1, so 0 here means that no list was found; if the query itself failed, the insert below
      // fails too, because the transaction is already broken.
      if (list == 0) {
        const Result made = c->Run("INSERT INTO lists (owner, kind) VALUES ($1, $2) RETURNING id",
                                   {owner, std::string(ListName(kind))});
        ok = made.Ok() && made.Rows() == 1;
        if (ok) list = made.Int(0, 0);
      }
      ok = ok && c->Exec("INSERT INTO list_members (list, guid) VALUES ($1, $2)", {list, member});
    }
    return c->Finish(ok) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  StoreStatus RemoveFromList(int64_t owner, ListKind kind, int64_t member) override {
    Lease c(*this);
    return RemoveMember(*c, owner, kind, member) ? StoreStatus::kOk : StoreStatus::kFailed;
  }

  bool IsFriend(int64_t owner, int64_t member) override {
    Lease c(*this);
    return MemberCount(*c, owner, ListKind::kFriends, member) > 0;
  }

  // Stores the game and its seated players together. Revision 0 is written by the statement
  // itself, whatever the caller's row holds, and the row is set to match after the commit; the
  // first SaveGame then expects 0.
  StoreStatus CreateGame(GameRow& row) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    const Result r =
        c->Run("INSERT INTO games (type, theme, state, confirmed, turns, to_move, lead_seat, winner, started_ms,"
               " ended_ms, summary, revision, result_turns) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, 0,"
               " $12) RETURNING id",
               {int64_t{static_cast<int>(row.type)}, row.theme, int64_t{static_cast<int>(row.state)},
                int64_t{row.confirmed ? 1 : 0}, row.turns, int64_t{row.toMove}, int64_t{row.leading},
                int64_t{row.winner}, row.startedMs, row.endedMs, Blob{&row.summary}, row.resultTurns});
    bool ok = r.Ok() && r.Rows() == 1;
    if (ok) row.id = r.Int(0, 0);
    ok = ok && WritePlayers(*c, row);
    if (!c->Finish(ok)) return StoreStatus::kFailed;
    row.revision = 0;
    return StoreStatus::kOk;
  }

  StoreStatus FindGame(int64_t id, GameRow& out) override {
    Lease c(*this);
    std::vector<GameRow> rows;
    const StoreStatus status =
        ReadGames(*c, std::string("SELECT ") + kGameColumns + " FROM games WHERE id = $1", {id}, rows);
    if (status != StoreStatus::kOk) return status;
    if (rows.empty()) return StoreStatus::kNotFound;
    out = std::move(rows.front());
    return StoreStatus::kOk;
  }

  // Writes the game, its players, the turn and what the turn earns the players in one transaction,
  // so a refused or failed save leaves no reward or notification behind. With two copies at
  // revision 5, the first save makes it 6; the second looks for 5, changes no row and gets
  // kConflict, after which its caller has to read the game again.
  StoreStatus SaveGame(GameRow& row, const GameTurn* turn, const GameWrites* writes) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // The revision in the condition is checked again on the newest row when another process
    // changed it meanwhile: of two saves of one copy, one changes the game and the other is
    // refused, whichever processes they reach.
    const Result saved =
        c->Run("UPDATE games SET type = $3, theme = $4, state = $5, confirmed = $6, turns = $7, to_move = $8,"
               " lead_seat = $9, winner = $10, started_ms = $11, ended_ms = $12, summary = $13,"
               " result_turns = $14, revision = revision + 1 WHERE id = $1 AND revision = $2",
               {row.id, row.revision, int64_t{static_cast<int>(row.type)}, row.theme,
                int64_t{static_cast<int>(row.state)}, int64_t{row.confirmed ? 1 : 0}, row.turns, int64_t{row.toMove},
                int64_t{row.leading}, int64_t{row.winner}, row.startedMs, row.endedMs, Blob{&row.summary},
                row.resultTurns});
    if (!saved.Ok()) return Abort(*c);
    // A game id that does not exist ends here too, as it also changes no row.
    if (saved.Changed() != 1) {
      c->Finish(false);
      return StoreStatus::kConflict;
    }
    bool ok = WritePlayers(*c, row);
    if (turn)
      ok = ok && c->Exec("INSERT INTO game_turns (game, number, data) VALUES ($1, $2, $3)"
                         " ON CONFLICT (game) DO UPDATE SET number = EXCLUDED.number, data = EXCLUDED.data",
                         {row.id, turn->number, Blob{&turn->data}});
    if (writes) {
      // entry is a copy on purpose: InsertPendingData writes the new id into it, while writes is
      // const. The notifications below are copied for the same reason, and the ids they receive
      // are dropped.
      for (auto [owner, entry] : writes->pendingData) ok = ok && InsertPendingData(*c, owner, entry);
      for (const auto& [account, delta] : writes->statistics) ok = ok && InsertStatistics(*c, account, delta);
      for (NotificationRow notification : writes->notifications) ok = ok && InsertNotification(*c, notification);
    }
    if (!c->Finish(ok)) return StoreStatus::kFailed;
    // Raised only after the commit, so the caller's copy matches the stored revision and can be
    // saved again. After a failure it keeps the old number, which is still the one in the
    // database.
    ++row.revision;
    return StoreStatus::kOk;
  }

  // Finished games (state 3) are sorted by their end, the latest first, and open ones by id, the
  // newest first. The flag is bound as the text "true" or "false", which the server reads as a
  // boolean because it is compared with one.
  StoreStatus ListGames(int64_t account, bool finished, int limit, std::vector<GameRow>& out) override {
    Lease c(*this);
    return ReadGames(*c,
                     std::string("SELECT ") + kGameColumns +
                         " FROM games JOIN game_players ON game_players.game = games.id WHERE game_players.guid = $1"
                         " AND (games.state = 3) = $2 ORDER BY " +
                         (finished ? "games.ended_ms DESC, games.id DESC" : "games.id DESC") + " LIMIT $3",
                     {account, std::string(finished ? "true" : "false"), int64_t{limit}}, out);
  }

  StoreStatus ListWaitingGames(GameType type, int64_t notOf, int limit, std::vector<GameRow>& out) override {
    Lease c(*this);
    if (!c->Begin()) return StoreStatus::kFailed;
    // A game another process is pairing this moment (its row locked) is passed over rather than
    // waited for; the pairing itself is made safe by the game's revision.
    const StoreStatus status =
        ReadGames(*c,
                  std::string("SELECT ") + kGameColumns +
                      " FROM games WHERE state = 0 AND type = $3 AND turns >= 1 AND id NOT IN"
                      " (SELECT game FROM game_players WHERE guid = $1) ORDER BY id ASC LIMIT $2 FOR UPDATE SKIP LOCKED",
                  {notOf, int64_t{limit}, int64_t{static_cast<int>(type)}}, out);
    // Ends the transaction and with it the row locks, before the caller has seen the list. A game
    // can therefore change before the caller pairs it, and SaveGame then answers kConflict.
    c->Finish(status == StoreStatus::kOk);
    return status;
  }

  StoreStatus ListStaleGames(int64_t lastActionMs, int limit, std::vector<GameRow>& out) override {
    Lease c(*this);
    // Stale means not finished, started at or before the given time and without a later move by
    // either player. With lastActionMs 1000, a game started at 900 with moves at 950 and 800 is
    // listed; a move at 1001 keeps it off the list.
    return ReadGames(*c,
                     std::string("SELECT ") + kGameColumns +
                         " FROM games WHERE state < 3 AND started_ms <= $1 AND NOT EXISTS (SELECT 1 FROM game_players"
                         " WHERE game_players.game = games.id AND game_players.last_move_ms > $1) ORDER BY id ASC"
                         " LIMIT $2",
                     {lastActionMs, int64_t{limit}}, out);
  }

  StoreStatus FindTurn(int64_t game, GameTurn& out) override {
    Lease c(*this);
    // A game without a stored turn gives a default GameTurn and kOk, so the caller tells the case
    // from the turn's content and not from the status.
    out = GameTurn();
    const Result r = c->Run("SELECT number, data FROM game_turns WHERE game = $1", {game});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 1) {
      out.number = r.Int(0, 0);
      out.data = r.Bytes(0, 1);
    }
    return StoreStatus::kOk;
  }

 private:
  // A connection of the pool for the length of one call.
  class Lease {
   public:
    // Takes a connection on construction, waiting if need be, and returns it on every way out of
    // the method, including an early return. It does not end a transaction; that has to happen
    // before the Lease goes.
    explicit Lease(PostgresStorage& owner) : m_Owner(owner), m_Conn(owner.Acquire()) {}
    ~Lease() { m_Owner.Release(m_Conn); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() { return m_Conn; }
    Connection& operator*() { return *m_Conn; }

   private:
    PostgresStorage& m_Owner;
    Connection* m_Conn;
  };

  // Hands out a free connection, else opens one while the pool is below its size, else waits. The
  // mutex is let go around Heal and Connect because both can wait on the network for seconds, and
  // other threads must be able to return and take connections meanwhile.
  Connection* Acquire() {
    std::unique_lock<std::mutex> lock(m_PoolMutex);
    for (;;) {
      if (!m_Free.empty()) {
        Connection* c = m_Free.back();
        m_Free.pop_back();
        lock.unlock();
        // The connection is already off the free list, so no other thread can use it while it
        // reconnects.
        c->Heal();
        return c;
      }
      if (m_All.size() < kPoolSize) {
        std::string error;
        lock.unlock();
        PGconn* conn = Connect(m_Settings, error);
        lock.lock();
        if (conn) {
          m_All.push_back(std::make_unique<Connection>(conn));
          // Given straight to the caller without passing through the free list; Release puts it
          // there after its first use.
          return m_All.back().get();
        }
      }
      // Every connection is busy (or the server refused a new one): wait for one to come back.
      m_Returned.wait(lock, [this] { return !m_Free.empty(); });
    }
  }
  void Release(Connection* c) {
    {
      std::lock_guard<std::mutex> lock(m_PoolMutex);
      m_Free.push_back(c);
    }
    // Called after the mutex is released, so the woken thread does not run straight into it. One
    // connection came back, so one waiting thread is enough.
    m_Returned.notify_one();
  }

  // Reads the database's version under a lock and acts on it: an empty database gets the schema,
  // the current version passes, and a version this build does not know is refused without a
  // change. A second process waits at the lock and then reads the version the first one committed.
  bool Migrate(Connection& c, std::string& error) {
    // The version table is made first, on its own, so that two processes starting on an empty
    // database agree on it; the schema itself is then made under its lock.
    // Of two processes making it at the same moment one can fail on the catalogue's own unique
    // index; once the other has made it, a second try finds it there.
    bool made = false;
    for (int attempt = 0; attempt < 3 && !made; ++attempt)
      made = c.Script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    if (!made || !c.Begin() || !c.Exec("LOCK TABLE schema_version IN EXCLUSIVE MODE")) return Failed(c, error);
    const Result rows = c.Run("SELECT version FROM schema_version");
    if (!rows.Ok()) {
      c.Finish(false);
      return Failed(c, error);
    }
    // The table exists but holds no row until the schema is made, so an empty result counts as
    // version 0.
    const int version = rows.Rows() ? static_cast<int>(rows.Int(0, 0)) : 0;
    if (version > kSchemaVersion || version < 0) {
      c.Finish(false);
      error = "the database has schema version " + std::to_string(version) + ", newer than this build's " +
              std::to_string(kSchemaVersion);
      return false;
    }
    if (version > 0 && version < kFirstPostgresVersion) {
      c.Finish(false);
      error = "the database has schema version " + std::to_string(version) +
              ", which no build made on PostgreSQL (the first was " + std::to_string(kFirstPostgresVersion) + ")";
      return false;
    }
    // Nothing to do, but the transaction still has to end, since it holds the lock another
    // starting process may be waiting for.
    if (version == kSchemaVersion) return c.Finish(true) || Failed(c, error);
    // PostgreSQL can roll back CREATE TABLE like any other statement, so the tables and the
    // version row appear together. A failure halfway leaves the database at version 0, ready for
    // another start.
    bool ok = c.Script(kCreateSchema) &&
              c.Exec("INSERT INTO schema_version (version) VALUES ($1)", {int64_t{kSchemaVersion}});
    if (c.Finish(ok)) return true;
    error = "cannot make the database's schema version " + std::to_string(kSchemaVersion) + ": " + c.LastError();
    return false;
  }

  // Returns false so that a caller can report and leave in one statement. It gives the text of the
  // last failed statement and does not roll back.
  bool Failed(Connection& c, std::string& error) {
    error = "database: " + c.LastError();
    return false;
  }
  // For a path that leaves after Begin because a statement failed: the transaction must be ended
  // even though the server refuses further work in it.
  StoreStatus Abort(Connection& c) {
    c.Finish(false);
    return StoreStatus::kFailed;
  }
  // The lock under which e-mail addresses and names are checked and taken, held to the end of
  // the transaction.
  bool LockNames(Connection& c) { return c.Exec("SELECT pg_advisory_xact_lock(7231001)"); }
  // The account's row, locked to the end of the transaction (true also when there is none).
  bool LockAccount(Connection& c, int64_t account) {
    // Other transactions that lock or update the same account wait here until this one ends. It is
    // the store's common way to make a count followed by a write one step for a player, used for
    // tokens, reset codes, scores, lists and deliveries.
    return c.Exec("SELECT guid FROM accounts WHERE guid = $1 FOR UPDATE", {account});
  }

  int64_t MemberCount(Connection& c, int64_t owner, ListKind kind, int64_t member) {
    return c.Single("SELECT COUNT(*) FROM lists JOIN list_members ON list_members.list = lists.id"
                    " WHERE lists.owner = $1 AND lists.kind = $2 AND list_members.guid = $3",
                    {owner, std::string(ListName(kind)), member});
  }
  bool RemoveMember(Connection& c, int64_t owner, ListKind kind, int64_t member) {
    return c.Exec("DELETE FROM list_members WHERE guid = $3 AND list IN (SELECT id FROM lists WHERE owner = $1"
                  " AND kind = $2)",
                  {owner, std::string(ListName(kind)), member});
  }
  // One score of the account kept in every window of nowMs under the board's rule, within a
  // transaction that holds the account's row.
  bool KeepScore(Connection& c, int64_t account, int board, int64_t score, int64_t nowMs) {
    // One arrival number serves all windows of this score. A sequence does not go back on a
    // rollback, so numbers may be missing, but later submissions still get higher ones, which is
    // what ordering equal scores needs.
    const Result arrival = c.Run("SELECT nextval('score_arrivals')");
    if (!arrival.Ok() || arrival.Rows() != 1) return false;
    for (const ScoreWindow window : kWindows) {
      const int64_t span = static_cast<int>(window);
      const int64_t period = ScorePeriod(window, nowMs);
      const Result stored =
          c.Run("SELECT score FROM scores WHERE account = $1 AND board = $2 AND span = $3 AND period = $4",
                {account, int64_t{board}, span, period});
      if (!stored.Ok()) return false;
      // ScoreReplaces decides by the board's rule whether the new score takes the stored one's
      // place. If not, the row keeps its score and its arrival, and with them its rank among
      // equals. The windows are judged separately: a score can lose against the all-time row and
      // still be the first of its day.
      if (stored.Rows() == 1 && !ScoreReplaces(board, stored.Int(0, 0), score)) continue;
      if (!c.Exec("INSERT INTO scores (account, board, span, period, score, arrival) VALUES ($1, $2, $3, $4, $5, $6)"
                  " ON CONFLICT (account, board, span, period) DO UPDATE SET score = EXCLUDED.score,"
                  " arrival = EXCLUDED.arrival",
                  {account, int64_t{board}, span, period, score, arrival.Int(0, 0)}))
        return false;
    }
    return true;
  }
  bool InsertToken(Connection& c, int64_t account, const std::string& tokenHash, int64_t nowMs) {
    // The new token goes in first and then counts among the newest kMaxLiveTokens that stay, so it
    // survives its own clean-up. Signing in beyond that number drops the account's oldest token.
    return c.Exec("INSERT INTO tokens (account, hash, created_ms) VALUES ($1, $2, $3)", {account, tokenHash, nowMs}) &&
           c.Exec("DELETE FROM tokens WHERE account = $1 AND id NOT IN"
                  " (SELECT id FROM tokens WHERE account = $1 ORDER BY id DESC LIMIT $2)",
                  {account, int64_t{kMaxLiveTokens}});
  }
  // By key and value, or by the store's number when id is given; forUpdate locks the row.
  StoreStatus Lookup(Connection& c, AccountKey key, const std::string& value, AccountRow& out, int64_t id = 0,
                     bool forUpdate = false) {
    // Indexed by the number of the AccountKey, so the order here must follow that enumeration.
    // E-mail and name are folded with lower() on both sides, which matches the expression their
    // indexes are built on.
    static const char* const kWhere[] = {"guid_text = $1", "lower(email) = lower($1::text)", "lower(name) = lower($1::text)",
                                         "phone = $1", "external_id = $1"};
    // An empty value must not reach the query: phone and external_id default to an empty text, so
    // it would match the first account that has none. This also answers a caller that passes the
    // id 0.
    if (id == 0 && value.empty()) return StoreStatus::kNotFound;
    const std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " +
                            (id ? "guid = $1" : kWhere[static_cast<int>(key)]) + " ORDER BY guid LIMIT 1" +
                            (forUpdate ? " FOR UPDATE" : "");
    const Result r = c.Run(sql, {id ? Value(id) : Value(value)});
    if (!r.Ok()) return StoreStatus::kFailed;
    if (r.Rows() == 0) return StoreStatus::kNotFound;
    out.id = r.Int(0, 0);
    out.guid = r.Text(0, 1);
    out.email = r.Text(0, 2);
    out.name = r.Text(0, 3);
    out.phone = r.Text(0, 4);
    out.externalId = r.Text(0, 5);
    out.avatars = {static_cast<int>(r.Int(0, 6)), static_cast<int>(r.Int(0, 7)), static_cast<int>(r.Int(0, 8))};
    out.coins = r.Int(0, 9);
    out.passwordRecord = r.Text(0, 10);
    out.cloudSaving = r.Int(0, 11) != 0;
    return StoreStatus::kOk;
  }
  // Whether another account than self holds the e-mail or the name.
  StoreStatus Taken(Connection& c, int64_t self, const std::string* email, const std::string* name) {
    // Empty texts are not compared, so several accounts may have no e-mail. Leaving out self lets
    // a player change the case of their own name without colliding with themselves. The e-mail is
    // tested first and decides the answer when both are taken.
    if (email && !email->empty() &&
        c.Single("SELECT COUNT(*) FROM accounts WHERE lower(email) = lower($1::text) AND guid <> $2", {*email, self}) > 0)
      return StoreStatus::kEmailTaken;
    if (name && !name->empty() &&
        c.Single("SELECT COUNT(*) FROM accounts WHERE lower(name) = lower($1::text) AND guid <> $2", {*name, self}) > 0)
      return StoreStatus::kNameTaken;
    return StoreStatus::kOk;
  }

  // The games the query gives (its columns kGameColumns), each with its players.
  StoreStatus ReadGames(Connection& c, const std::string& sql, const std::vector<Value>& values,
                        std::vector<GameRow>& out) {
    out.clear();
    const Result r = c.Run(sql, values);
    if (!r.Ok()) return StoreStatus::kFailed;
    for (int i = 0; i < r.Rows(); ++i) {
      GameRow g;
      g.id = r.Int(i, 0);
      g.type = r.Int(i, 1) == 1 ? GameType::kFriendly : GameType::kRanked;
      g.theme = r.Int(i, 2);
      // Kept within the four known states before the cast, so a stored number outside them does
      // not become a GameState without a name. In the same way a type other than 1 is read as a
      // ranked game.
      g.state = static_cast<GameState>(std::clamp<int64_t>(r.Int(i, 3), 0, 3));
      g.confirmed = r.Int(i, 4) != 0;
      g.turns = r.Int(i, 5);
      g.toMove = static_cast<int>(r.Int(i, 6));
      g.leading = static_cast<int>(r.Int(i, 7));
      g.winner = static_cast<int>(r.Int(i, 8));
      g.startedMs = r.Int(i, 9);
      g.endedMs = r.Int(i, 10);
      g.summary = r.Bytes(i, 11);
      g.revision = r.Int(i, 12);
      g.resultTurns = r.Int(i, 13);
      out.push_back(std::move(g));
    }
    // Saves a second query that would have nothing to look for.
    if (out.empty()) return StoreStatus::kOk;
    // The players of every game in one round trip: the ids bound as one array.
    std::string ids = "{";
    // Builds PostgreSQL's text form of an array: games 4 and 9 give "{4,9}". The text starts as
    // "{" with size 1, so the comma is left out before the first id. The ids are numbers from the
    // database, and the array is still bound as one value.
    for (const GameRow& g : out) ids += (ids.size() > 1 ? "," : "") + std::to_string(g.id);
    ids += "}";
    const Result p = c.Run("SELECT game, seat, guid, last_move_ms, nudge_after_ms FROM game_players"
                           " WHERE game = ANY($1::bigint[])",
                           {ids});
    if (!p.Ok()) return StoreStatus::kFailed;
    for (int i = 0; i < p.Rows(); ++i) {
      const int64_t game = p.Int(i, 0), seat = p.Int(i, 1);
      // The row structure has two seats; a row with another seat number would write outside its
      // arrays.
      if (seat < 0 || seat > 1) continue;
      // The players come back in no set order, so each is matched to its game by id. A seat
      // without a row keeps the default of a fresh GameRow.
      for (GameRow& g : out) {
        if (g.id != game) continue;
        g.players[static_cast<size_t>(seat)] = p.Int(i, 2);
        g.lastMoveMs[static_cast<size_t>(seat)] = p.Int(i, 3);
        g.nudgeAfterMs[static_cast<size_t>(seat)] = p.Int(i, 4);
      }
    }
    return StoreStatus::kOk;
  }
  // The rows of AddStatistics, AddPendingData and AddNotification, inside the caller's
  // transaction (or as one statement of their own).
  static bool InsertStatistics(Connection& c, int64_t account, const PlayerStatistics& d) {
    // Adds d to what is stored, or makes the row with d as its first values. The addition happens
    // in the database on the locked row, so two games that end at once both count: 4 wins plus 1
    // and plus 1 make 6.
    return c.Exec("INSERT INTO player_stats AS s (account, won, lost, drawn, friendly, turns)"
                  " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account) DO UPDATE SET won = s.won + EXCLUDED.won,"
                  " lost = s.lost + EXCLUDED.lost, drawn = s.drawn + EXCLUDED.drawn,"
                  " friendly = s.friendly + EXCLUDED.friendly, turns = s.turns + EXCLUDED.turns",
                  {account, d.won, d.lost, d.drawn, d.friendly, d.turns});
  }
  static bool InsertPendingData(Connection& c, int64_t owner, PendingDataRow& row) {
    const Result r = c.Run("INSERT INTO pending_data (owner, type, text, item_number) VALUES ($1, $2, $3, $4)"
                           " RETURNING id",
                           {owner, int64_t{row.type}, row.text, row.number});
    if (!r.Ok() || r.Rows() != 1) return false;
    // The id is assigned by the database and handed back through row, which is why the parameter
    // is not const.
    row.id = r.Int(0, 0);
    return true;
  }
  static bool InsertNotification(Connection& c, NotificationRow& row) {
    const Result r = c.Run("INSERT INTO notifications (owner, type, notice_key, args, game, seconds)"
                           " VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                           {row.owner, int64_t{row.type}, row.key, row.args, row.gameId, row.seconds});
    if (!r.Ok() || r.Rows() != 1) return false;
    row.id = r.Int(0, 0);
    // A new entry starts unacknowledged by the column's default; the caller's row is brought in
    // line with it.
    row.acknowledged = false;
    return true;
  }

  bool WritePlayers(Connection& c, const GameRow& g) {
    for (size_t seat = 0; seat < 2; ++seat) {
      // 0 marks an empty seat, and it has no account the foreign key would accept. A waiting game
      // thus has one row, and the second appears with the save that seats the other player.
      // Nothing is deleted here, so a seat once stored keeps its row.
      if (g.players[seat] == 0) continue;
      if (!c.Exec("INSERT INTO game_players (game, guid, seat, last_move_ms, nudge_after_ms) VALUES ($1, $2, $3, $4, $5)"
                  " ON CONFLICT (game, seat) DO UPDATE SET guid = EXCLUDED.guid, last_move_ms = EXCLUDED.last_move_ms,"
                  " nudge_after_ms = EXCLUDED.nudge_after_ms",
                  {g.id, g.players[seat], static_cast<int64_t>(seat), g.lastMoveMs[seat], g.nudgeAfterMs[seat]}))
        return false;
    }
    return true;
  }

  // Kept for the life of the store, because Acquire opens further connections long after Open.
  ConnectSettings m_Settings;
  std::mutex m_PoolMutex;  // the two lists below
  std::condition_variable m_Returned;
  // Owns the connections; m_Free points into it. Entries are not removed while the store lives, so
  // those pointers stay valid, even when the vector grows, since it moves the unique_ptrs and not
  // the connections.
  std::vector<std::unique_ptr<Connection>> m_All;
  std::vector<Connection*> m_Free;
};

}  // namespace

bool IsPostgresLocation(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<WebStorage> OpenPostgresStorage(const std::string& uri, const std::string& password,
                                                std::string& error) {
  auto storage = std::make_unique<PostgresStorage>(ConnectSettings{uri, password});
  // On failure the half-opened store is destroyed here, which closes its connection, and error
  // holds the reason.
  if (!storage->Open(error)) return nullptr;
  return storage;
}

bool EmptyPostgresStorage(WebStorage& storage, std::string& error) {
  // The store may be another backend behind the same interface. The cast gives null for that, and
  // nothing is emptied.
  auto* pg = dynamic_cast<PostgresStorage*>(&storage);
  if (!pg) {
    error = "not a PostgreSQL store";
    return false;
  }
  return pg->Empty(error);
}

}  // namespace WebService
