// The web service's storage, behind one interface: the request handling never sees SQL, which
// lives only in the backends (SQLite here, the embedded default). A store has a schema with a
// version; later endpoints add their tables with a higher version.
//
// Schema 2 holds the accounts (GUID, details, avatars, coins, a salted password record, whether
// cloud saving is on), their sign-in tokens as SHA-256 hashes (at most kMaxLiveTokens live), the
// cloud files, and the password-reset codes (hashed) with their rate records. No plain
// password, token or code is ever stored. Every call is one short transaction; the caller does
// the slow password hashing before or after it, never inside.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

class WebStorage {
 public:
  virtual ~WebStorage() = default;
  // The version of the schema the store holds.
  virtual int SchemaVersion() = 0;
  // Seeds the store, all or nothing: on failure nothing of the fixtures is kept.
  virtual bool LoadFixtures(const WebFixtures& fixtures, std::string& error) = 0;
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
};

// The schema version this build writes.
constexpr int kSchemaVersion = 2;

// Opens (or makes) a SQLite store at path; ":memory:" keeps it in memory. An older store is
// brought to kSchemaVersion in one transaction; a store of a newer schema than this build
// knows is refused. Null with error on failure.
std::unique_ptr<WebStorage> OpenSqliteStorage(const std::string& path, std::string& error);

}  // namespace WebService
