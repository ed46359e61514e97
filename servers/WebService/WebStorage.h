// The web service's storage, behind one interface: the request handling never sees SQL, which
// lives only in the backends (SQLite here, the embedded default). A store has a schema with a
// version; later endpoints add their tables with a higher version.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "WebService/WebFixtures.h"

namespace WebService {

struct StorageCounts {
  int64_t accounts = 0;
  int64_t games = 0;
  int64_t lists = 0;
};

class WebStorage {
 public:
  virtual ~WebStorage() = default;
  // The version of the schema the store holds.
  virtual int SchemaVersion() = 0;
  // Seeds the store, all or nothing: on failure nothing of the fixtures is kept.
  virtual bool LoadFixtures(const WebFixtures& fixtures, std::string& error) = 0;
  virtual StorageCounts Counts() = 0;
};

// The schema version this build writes.
constexpr int kSchemaVersion = 1;

// Opens (or makes) a SQLite store at path; ":memory:" keeps it in memory. A store of a newer
// schema than this build knows is refused. Null with error on failure.
std::unique_ptr<WebStorage> OpenSqliteStorage(const std::string& path, std::string& error);

}  // namespace WebService
