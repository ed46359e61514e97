// The SQLite backend of WebStorage: the only file of the web service that speaks SQL.
#include <sqlite3.h>

#include <mutex>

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

class SqliteStorage : public WebStorage {
 public:
  explicit SqliteStorage(sqlite3* db) : m_Db(db) {}
  ~SqliteStorage() override { sqlite3_close(m_Db); }

  bool Migrate(std::string& error) {
    const int version = SchemaVersion();
    if (version > kSchemaVersion) {
      error = "the database has schema version " + std::to_string(version) + ", newer than this build's " +
              std::to_string(kSchemaVersion);
      return false;
    }
    if (version == kSchemaVersion) return true;
    return Exec("BEGIN", error) && Exec(kSchemaV1, error) &&
           Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion), error) && Exec("COMMIT", error);
  }

  int SchemaVersion() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(Single("PRAGMA user_version"));
  }

  bool LoadFixtures(const WebFixtures& fixtures, std::string& error) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Exec("BEGIN", error)) return false;
    bool ok = true;
    for (const FixtureAccount& a : fixtures.accounts)
      ok = ok && Step("INSERT INTO accounts (guid, name, email) VALUES (?1, ?2, ?3)", {a.guid}, {a.name, a.email}, error);
    for (const FixtureGame& g : fixtures.games) {
      ok = ok && Step("INSERT INTO games (id) VALUES (?1)", {g.id}, {}, error);
      for (size_t seat = 0; ok && seat < g.players.size(); ++seat)
        ok = Step("INSERT INTO game_players (game, guid, seat) VALUES (?1, ?2, ?3)",
                  {g.id, g.players[seat], static_cast<int64_t>(seat)}, {}, error);
    }
    for (const FixtureList& l : fixtures.lists) {
      ok = ok && Step("INSERT INTO lists (owner, kind) VALUES (?1, ?2)", {l.owner}, {l.kind}, error);
      const int64_t list = sqlite3_last_insert_rowid(m_Db);
      for (size_t i = 0; ok && i < l.members.size(); ++i)
        ok = Step("INSERT INTO list_members (list, guid) VALUES (?1, ?2)", {list, l.members[i]}, {}, error);
    }
    std::string ignored;
    if (!ok) {
      Exec("ROLLBACK", ignored);
      return false;
    }
    return Exec("COMMIT", error);
  }

  StorageCounts Counts() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {Single("SELECT COUNT(*) FROM accounts"), Single("SELECT COUNT(*) FROM games"),
            Single("SELECT COUNT(*) FROM lists")};
  }

 private:
  bool Exec(const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("database: ") + (message ? message : "failed");
    sqlite3_free(message);
    return false;
  }
  // One statement with whole numbers bound from ?1 on and texts after them.
  bool Step(const char* sql, std::initializer_list<int64_t> numbers, std::initializer_list<std::string> texts,
            std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      error = std::string("database: ") + sqlite3_errmsg(m_Db);
      return false;
    }
    int index = 1;
    for (const int64_t n : numbers) sqlite3_bind_int64(statement, index++, n);
    for (const std::string& t : texts)
      sqlite3_bind_text(statement, index++, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement);
    if (result != SQLITE_DONE) error = std::string("database: ") + sqlite3_errmsg(m_Db);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
  }
  int64_t Single(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int64_t value = 0;
    if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }

  sqlite3* m_Db;
  std::mutex m_Mutex;  // one connection, shared by the worker threads
};

}  // namespace

std::unique_ptr<WebStorage> OpenSqliteStorage(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  auto storage = std::make_unique<SqliteStorage>(db);
  char* message = nullptr;
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, &message);
  sqlite3_free(message);
  if (!storage->Migrate(error)) return nullptr;
  return storage;
}

}  // namespace WebService
