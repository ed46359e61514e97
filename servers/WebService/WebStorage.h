// The web service's storage, behind one interface: the request handling never sees SQL, which
// lives only in the backends (SQLite here, the embedded default). A store has a schema with a
// version; later endpoints add their tables with a higher version.
//
// Schema 2 holds the accounts (GUID, details, avatars, coins, a salted password record, whether
// cloud saving is on), their sign-in tokens as SHA-256 hashes (at most kMaxLiveTokens live), the
// cloud files, and the password-reset codes (hashed) with their rate records. Schema 3 adds the
// player's world: statistics counters, scores per player, board and time window with their
// arrival order, achievements, badge counts, notifications with their delivered and
// acknowledged state, pending data, push-token hashes, and the friends and blocked lists (the
// lists of schema 1, kept disjoint). Schema 4 adds the asynchronous games: each game's type,
// theme, state, turn count, player to move, leading player, result and last summary, its two
// players with their last move and nudge times, and its latest turn. No plain password, token or code is ever stored. Every call is one short transaction; the caller does
// the slow password hashing before or after it, never inside.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "WebService/WebFixtures.h"

namespace WebService {

struct StorageCounts {
  int64_t accounts = 0;
  int64_t games = 0;
  int64_t lists = 0;
};

struct AccountRow {
  int64_t id = 0;     // the store's number of the account (the fixtures' "guid")
  std::string guid;   // 36 characters, lower-case hexadecimal and "-"
  std::string email;
  std::string name;
  std::string phone;
  std::string externalId;
  std::array<int, 3> avatars = {0, 0, 0};
  int64_t coins = 0;
  std::string passwordRecord;  // MakePasswordRecord's form; empty: no password sign-in
  bool cloudSaving = true;
};

// How an account is looked up. E-mail addresses and user names match without regard to the
// case of ASCII letters.
enum class AccountKey { kGuid, kEmail, kName, kPhone, kExternalId };

enum class StoreStatus { kOk, kEmailTaken, kNameTaken, kNotFound, kConflict, kLimited, kFailed };

// Only the fields given change.
struct AccountChange {
  std::optional<std::string> email;
  std::optional<std::string> name;
  std::optional<std::string> phone;
  std::optional<std::string> externalId;
  std::optional<std::array<int, 3>> avatars;
  std::optional<int64_t> coins;
  std::optional<std::string> passwordRecord;
  // When given, the change is made only while the account's password record is still this one
  // (kConflict otherwise): a password checked before the change cannot have been reset meanwhile.
  std::optional<std::string> expectedPasswordRecord;
};

struct CloudFile {
  std::string name;
  int64_t version = 0;  // 1 for the account's first save, then one more for each
  int64_t seconds = 0;  // the server's clock when it was stored, in seconds
  std::string device;
  std::string data;     // empty when read without it
  int64_t length = 0;   // bytes of the data as stored
};

constexpr int kMaxLiveTokens = 8;

// A player's statistics counters.
struct PlayerStatistics {
  int64_t won = 0;       // ranked games won,
  int64_t lost = 0;      // lost
  int64_t drawn = 0;     // and drawn
  int64_t friendly = 0;  // friendly games played
  int64_t turns = 0;     // turns played
};

// The boards 0-10 and how each keeps a player's scores: boards 4-7 and 10 keep the lower, board 8
// takes every value, the others keep the higher. An equal score replaces nothing (so ties keep
// their arrival order).
constexpr int kBoardCount = 11;
enum class BoardRule { kHigher, kLower, kEvery };
BoardRule RuleOfBoard(int board);
// Whether a new score replaces the stored one under the board's rule.
bool ScoreReplaces(int board, int64_t stored, int64_t score);

// The time windows of a board. Each score counts in the all-time window and in the day, week
// (from Monday) and month (UTC) of the server's clock when it arrived.
enum class ScoreWindow { kAllTime = 0, kDaily = 1, kWeekly = 2, kMonthly = 3 };
// The number of the window's period at nowMs (0 for all time).
int64_t ScorePeriod(ScoreWindow window, int64_t nowMs);

// One row of a board.
struct ScoreRow {
  int64_t account = 0;
  std::string name;
  int64_t score = 0;
};

constexpr int kAchievementSlots = 23;

// One notification. Type 3 is a message: its key is the message, its arguments the sender's
// GUID followed by the sender's name. Types 1 and 2 come from games.
struct NotificationRow {
  int64_t id = 0;
  int64_t owner = 0;
  int type = 0;
  std::string key;
  std::string args;
  int64_t gameId = -1;   // -1 for none
  int64_t seconds = 0;   // the event's time, seconds since 1970 on the server's clock
  bool acknowledged = false;  // delivered and acknowledged once
};

// One entry the server holds for a player (a daily bonus, coins, a card pack, ...).
struct PendingDataRow {
  int64_t id = 0;
  int type = 0;
  std::string text;
  int64_t number = 0;
};

enum class ListKind { kFriends, kBlocked };

// What a change of a game writes beside the game itself, in the same transaction: the pending
// entries and statistics counters its result pays, and the notifications of the change. A save
// that is refused or fails writes none of them, so the change made again writes them once.
struct GameWrites {
  std::vector<std::pair<int64_t, PendingDataRow>> pendingData;   // owner, entry
  std::vector<std::pair<int64_t, PlayerStatistics>> statistics;  // account, counters to add
  std::vector<NotificationRow> notifications;
};

// An asynchronous game of two players: waiting for its second player, running, in its final turn
// (its result is recorded) or finished (one of the previous games).
enum class GameState { kWaiting = 0, kRunning = 1, kFinalTurn = 2, kFinished = 3 };
enum class GameType { kRanked = 0, kFriendly = 1 };

struct GameRow {
  int64_t id = 0;
  GameType type = GameType::kRanked;
  int64_t theme = 0;
  GameState state = GameState::kWaiting;
  std::array<int64_t, 2> players = {0, 0};  // accounts of seats 0 and 1; 0 for an empty seat
  bool confirmed = false;  // a friendly game's second player has confirmed it
  int64_t turns = 0;       // turns accepted
  int toMove = 0;          // the seat to move, -1 for none
  int leading = -1;        // the seat leading after the last turn, -1 for none
  int winner = -1;         // the winning seat once the result is recorded, -1 for none (a draw)
  int64_t resultTurns = -1;  // the turn count when the result was recorded, -1 before
  int64_t startedMs = 0;
  int64_t endedMs = 0;
  std::array<int64_t, 2> lastMoveMs = {0, 0};    // each seat's last accepted turn, 0 before one
  std::array<int64_t, 2> nudgeAfterMs = {0, 0};  // when each seat may be nudged again
  std::string summary;   // the last match summary, empty before one
  int64_t revision = 0;  // the store's count of changes: a change of an older copy is refused
};

// A game's latest turn.
struct GameTurn {
  int64_t number = 0;  // 0: none yet
  std::string data;
};

class WebStorage {
 public:
  virtual ~WebStorage() = default;
  // The version of the schema the store holds.
  virtual int SchemaVersion() = 0;
  // Seeds the store, all or nothing: on failure nothing of the fixtures is kept.
  // The fixtures' scores arrive at nowMs (their time windows are those of nowMs).
  virtual bool LoadFixtures(const WebFixtures& fixtures, std::string& error, int64_t nowMs) = 0;
  bool LoadFixtures(const WebFixtures& fixtures, std::string& error);  // at the system clock
  virtual StorageCounts Counts() = 0;

  // Accounts.
  virtual StoreStatus FindAccount(AccountKey key, const std::string& value, AccountRow& out) = 0;
  virtual StoreStatus FindAccountById(int64_t id, AccountRow& out) = 0;
  // A new account (its id is given back in account.id) with its first token. A registered
  // e-mail gives kEmailTaken, else a taken name kNameTaken.
  virtual StoreStatus CreateAccount(AccountRow& account, const std::string& tokenHash, int64_t nowMs) = 0;
  // All of the change or nothing; an e-mail or name another account holds gives kEmailTaken or
  // kNameTaken.
  virtual StoreStatus UpdateAccount(int64_t account, const AccountChange& change) = 0;
  // Whether owner's blocked list holds member.
  virtual bool IsBlocked(int64_t owner, int64_t member) = 0;

  // Sign-in tokens: adding one drops the oldest beyond kMaxLiveTokens.
  virtual StoreStatus AddToken(int64_t account, const std::string& tokenHash, int64_t nowMs) = 0;
  virtual bool HasToken(int64_t account, const std::string& tokenHash) = 0;

  // Password reset. A code request within the hour after maxPerHour others gives kLimited and
  // changes nothing; otherwise it is counted and the code replaces the account's earlier one.
  virtual StoreStatus StoreResetCode(int64_t account, const std::string& codeHash, const std::string& device,
                                     int64_t nowMs, int64_t expiresMs, int maxPerHour) = 0;
  // The account of a live code: unused, unexpired at nowMs and asked for by device.
  virtual StoreStatus FindResetCode(const std::string& codeHash, const std::string& device, int64_t nowMs,
                                    int64_t& account) = 0;
  // Uses the code up, sets the password and revokes every token of the account, all or
  // nothing; kConflict when the code is no longer live.
  virtual StoreStatus CompleteReset(int64_t account, const std::string& codeHash, const std::string& passwordRecord,
                                    int64_t nowMs) = 0;
  // The wrong codes a device sent since sinceMs, and one more.
  virtual int CountResetFailures(const std::string& device, int64_t sinceMs) = 0;
  virtual void AddResetFailure(const std::string& device, int64_t nowMs) = 0;

  // Cloud files. Storing sets file.version to the account's next save version.
  virtual StoreStatus StoreCloudFile(int64_t account, CloudFile& file) = 0;
  virtual StoreStatus FindCloudFile(int64_t account, const std::string& name, bool withData, CloudFile& out) = 0;
  virtual StoreStatus DeleteCloudFile(int64_t account, const std::string& name) = 0;

  // Statistics: zeros for an account without any. Adding adds each counter.
  virtual StoreStatus FindStatistics(int64_t account, PlayerStatistics& out) = 0;
  virtual StoreStatus AddStatistics(int64_t account, const PlayerStatistics& delta) = 0;

  // Scores: (board, score) pairs, boards 0 to kBoardCount - 1, in the order they arrived; each is
  // kept in every window of nowMs under its board's rule. All or nothing.
  virtual StoreStatus SubmitScores(int64_t account, const std::vector<std::pair<int, int64_t>>& scores,
                                   int64_t nowMs) = 0;
  // The board in rank order (best first, ties in arrival order), in the window's period of nowMs;
  // with friendsOf above 0 only that account and its friends.
  virtual StoreStatus ReadBoard(int board, ScoreWindow window, int64_t nowMs, int64_t friendsOf,
                                std::vector<ScoreRow>& out) = 0;
  // The account's all-time score of the board; kNotFound when it has none.
  virtual StoreStatus FindScore(int64_t account, int board, int64_t& score) = 0;

  // Achievements 0 to kAchievementSlots - 1: earned ones stay earned.
  virtual StoreStatus ReadAchievements(int64_t account, std::array<bool, kAchievementSlots>& out) = 0;
  virtual StoreStatus AddAchievements(int64_t account, const std::vector<int>& numbers) = 0;

  // The badge count: 0 until set.
  virtual StoreStatus SetBadgeCount(int64_t account, int64_t count) = 0;
  virtual StoreStatus FindBadgeCount(int64_t account, int64_t& count) = 0;

  // Notifications. Adding gives row.id back. Delivering gives the owner's newest limit entries
  // that are not deleted, newest first, and makes them the ones last delivered; acknowledging
  // marks the entries last delivered as acknowledged. Deleting an id that is not the owner's
  // gives kNotFound.
  virtual StoreStatus AddNotification(NotificationRow& row) = 0;
  virtual StoreStatus DeliverNotifications(int64_t owner, int limit, std::vector<NotificationRow>& out) = 0;
  virtual StoreStatus AcknowledgeNotifications(int64_t owner) = 0;
  virtual StoreStatus DeleteNotification(int64_t owner, int64_t id) = 0;

  // Pending data: at most limit entries in increasing id order, only of type when given.
  // Removing removes only the owner's own ids.
  virtual StoreStatus AddPendingData(int64_t owner, PendingDataRow& row) = 0;
  virtual StoreStatus ReadPendingData(int64_t owner, int limit, std::optional<int> type,
                                      std::vector<PendingDataRow>& out) = 0;
  virtual StoreStatus RemovePendingData(int64_t owner, const std::vector<int64_t>& ids) = 0;

  // The hash of a push token of the account.
  virtual StoreStatus StorePushToken(int64_t account, const std::string& tokenHash, int64_t nowMs) = 0;
  virtual int64_t CountPushTokens(int64_t account) = 0;

  // The friends and blocked lists, in the order the members were added. Adding a member to one
  // list takes it out of the other, so the two stay disjoint.
  virtual StoreStatus ReadList(int64_t owner, ListKind kind, std::vector<AccountRow>& out) = 0;
  virtual StoreStatus AddToList(int64_t owner, ListKind kind, int64_t member) = 0;
  virtual StoreStatus RemoveFromList(int64_t owner, ListKind kind, int64_t member) = 0;
  virtual bool IsFriend(int64_t owner, int64_t member) = 0;

  // Asynchronous games. Creating gives row.id and row.revision back.
  virtual StoreStatus CreateGame(GameRow& row) = 0;
  virtual StoreStatus FindGame(int64_t id, GameRow& out) = 0;
  // Stores the changed game, with turn as its latest turn and writes beside it when given, all or
  // nothing. kConflict when the game changed since row was read (row.revision); on success
  // row.revision advances.
  virtual StoreStatus SaveGame(GameRow& row, const GameTurn* turn, const GameWrites* writes) = 0;
  // The account's games newest first, at most limit: the finished ones or all the others.
  virtual StoreStatus ListGames(int64_t account, bool finished, int limit, std::vector<GameRow>& out) = 0;
  // The games of the type waiting for a second player whose first turn is in, oldest first, at
  // most limit, but those of notOf.
  virtual StoreStatus ListWaitingGames(GameType type, int64_t notOf, int limit, std::vector<GameRow>& out) = 0;
  // The games not finished whose start and every move came at lastActionMs or before, oldest
  // first, at most limit.
  virtual StoreStatus ListStaleGames(int64_t lastActionMs, int limit, std::vector<GameRow>& out) = 0;
  // The latest turn of the game (number 0 when it has none).
  virtual StoreStatus FindTurn(int64_t game, GameTurn& out) = 0;
};

// The schema version this build writes.
constexpr int kSchemaVersion = 4;

// Opens (or makes) a SQLite store at path; ":memory:" keeps it in memory. An older store is
// brought to kSchemaVersion in one transaction; a store of a newer schema than this build
// knows is refused. Null with error on failure.
std::unique_ptr<WebStorage> OpenSqliteStorage(const std::string& path, std::string& error);

// Whether a --db location names a PostgreSQL database ("postgresql://user@host:port/name").
bool IsPostgresLocation(const std::string& location);
// Connects to the PostgreSQL database of uri (a libpq connection string; password, when not
// empty, is given to the server apart from it and never logged) and makes or checks its schema
// as OpenSqliteStorage does. Null with error on failure.
std::unique_ptr<WebStorage> OpenPostgresStorage(const std::string& uri, const std::string& password,
                                                std::string& error);
// Empties every table of a PostgreSQL store, its schema kept (a fresh store for a test).
bool EmptyPostgresStorage(WebStorage& storage, std::string& error);

// The store a --db location names: a PostgreSQL database, else a SQLite file (or ":memory:").
std::unique_ptr<WebStorage> OpenStorage(const std::string& location, const std::string& password,
                                        std::string& error);

}  // namespace WebService
