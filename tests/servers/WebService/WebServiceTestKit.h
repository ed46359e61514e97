// What the web service's tests share: a configuration with a fixed key and version texts, a fresh
// store on the case's backend (SQLite in memory, or the test program's own PostgreSQL cluster
// emptied), a core whose log lines are kept, and request helpers.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Support/PostgresCluster.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "WebService/WebService.h"

namespace WebServiceTest {

inline OnlineServiceConfig TestConfig() {
  OnlineServiceConfig config;
  config.valid = true;
  config.webServiceHost = "127.0.0.1:0";
  for (size_t i = 0; i < config.requestKey.size(); ++i) config.requestKey[i] = static_cast<uint8_t>(0x11 * (i % 15) + i);
  config.challengeAnswer = 0x6fc3fbfe;
  config.versionOsx = "2.1";
  config.versionIos = "2.2";
  config.versionAndroid = "2.3";
  return config;
}

// The configuration file of TestConfig, for the program.
inline std::string TestConfigText() {
  const OnlineServiceConfig c = TestConfig();
  std::string key;
  static const char kHex[] = "0123456789abcdef";
  for (const uint8_t b : c.requestKey) {
    key += kHex[b >> 4];
    key += kHex[b & 15];
  }
  return "{\"webServiceHost\": \"127.0.0.1:47443\", \"trustedAuthorities\": \"\", \"reachabilityHost\": \"\",\n"
         " \"requestKey\": \"" + key + "\", \"challengeAnswer\": \"6fc3fbfe\", \"attemptTimeoutMs\": 30000,\n"
         " \"versionTexts\": {\"osx\": \"2.1\", \"ios\": \"2.2\", \"android\": \"2.3\"}}\n";
}

// "s=" and the frame of text under the test key, as the client sends an enciphered request.
inline std::string Enciphered(const std::string& text) {
  const OnlineServiceConfig c = TestConfig();
  return "s=" + EncipherFrame(text, c.requestKey.data(), c.requestKey.size());
}

// The payload of an enciphered reply body (one "\n" at its end), or "<bad>" when it is not one.
inline std::string Deciphered(const std::string& body) {
  if (body.empty() || body.back() != '\n') return "<bad>";
  const OnlineServiceConfig c = TestConfig();
  std::string payload;
  if (!DecipherFrame(std::string_view(body).substr(0, body.size() - 1), c.requestKey.data(), c.requestKey.size(),
                     payload))
    return "<bad>";
  return payload;
}

// Names and values of a request, in order.
using Params = std::vector<std::pair<std::string, std::string>>;

inline std::string JoinParams(const Params& params) {
  std::string text;
  for (const auto& [name, value] : params) text += (text.empty() ? "" : "&") + PercentEncode(name) + "=" + PercentEncode(value);
  return text;
}

// A small iteration count: the tests make many password records.
constexpr int kTestPasswordIterations = 16;

// The backends a store can be on.
enum class Backend { kSqlite, kPostgres };

// The backend of the case that runs (SQLite outside a case of BackendTest).
inline Backend& CaseBackend() {
  static Backend backend = Backend::kSqlite;
  return backend;
}

// A fresh store on the case's backend: SQLite in memory, or the program's PostgreSQL cluster
// with every table emptied. Null with a failure of the case when it cannot be had.
inline std::unique_ptr<WebService::WebStorage> FreshStore() {
  std::string error;
  if (CaseBackend() == Backend::kSqlite) {
    auto storage = WebService::OpenSqliteStorage(":memory:", error);
    EXPECT_TRUE(storage) << error;
    return storage;
  }
  VunksTest::PostgresCluster* cluster = VunksTest::PostgresCluster::Shared(error);
  if (!cluster) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  auto storage = WebService::OpenPostgresStorage(cluster->Uri(), cluster->Password(), error);
  EXPECT_TRUE(storage) << error;
  if (storage && !WebService::EmptyPostgresStorage(*storage, error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return storage;
}

// The Service path of a second store on the case's PostgreSQL database as it stands (as another
// web-service process opens it): nothing emptied.
constexpr const char* kSameDatabase = "<the case's PostgreSQL database, as it stands>";

inline std::unique_ptr<WebService::WebStorage> SameDatabaseStore() {
  std::string error;
  VunksTest::PostgresCluster* cluster = VunksTest::PostgresCluster::Shared(error);
  if (!cluster) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  auto storage = WebService::OpenPostgresStorage(cluster->Uri(), cluster->Password(), error);
  EXPECT_TRUE(storage) << error;
  return storage;
}

// The fixture of every case that runs once on each backend. A PostgreSQL case skips (saying
// why) only when the server's programs are not installed; a cluster that will not start fails.
class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    CaseBackend() = GetParam();
    if (GetParam() == Backend::kPostgres && VunksTest::PostgresCluster::Absent())
      GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  }
  void TearDown() override { CaseBackend() = Backend::kSqlite; }
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

// Declares suite as a fixture of BackendTest, each of its cases run on both backends.
#define WEB_SERVICE_BACKEND_SUITE(suite)                      \
  class suite : public WebServiceTest::BackendTest {};        \
  INSTANTIATE_TEST_SUITE_P(Backends, suite,                   \
                           ::testing::Values(WebServiceTest::Backend::kSqlite, WebServiceTest::Backend::kPostgres), \
                           WebServiceTest::BackendName)

class Service {
 public:
  // path ":memory:" is a fresh store on the case's backend, kSameDatabase another store on the
  // case's PostgreSQL database; any other path a SQLite file.
  explicit Service(bool testEndpoints = true, const std::string& path = ":memory:") {
    std::string error;
    if (path == ":memory:") {
      storage = FreshStore();
    } else if (path == kSameDatabase) {
      storage = SameDatabaseStore();
    } else {
      storage = WebService::OpenSqliteStorage(path, error);
      EXPECT_TRUE(storage) << error;
    }
    if (!storage) storage = WebService::OpenSqliteStorage(":memory:", error);
    core = std::make_unique<WebService::WebServiceCore>(TestConfig(), *storage, testEndpoints,
                                                        [this](const std::string& line) {
                                                          std::lock_guard<std::mutex> lock(mutex);
                                                          log.push_back(line);
                                                        });
    core->SetPasswordIterations(kTestPasswordIterations);
  }
  WebService::HttpReply Get(const std::string& target) { return core->Handle({"GET", target, ""}); }
  WebService::HttpReply Post(const std::string& target, const std::string& body) {
    return core->Handle({"POST", target, body});
  }
  // An enciphered form POST of params to endpoint, as the client sends credentials.
  WebService::HttpReply Form(const std::string& endpoint, const Params& params) {
    return Post("/duzuz3/" + endpoint, Enciphered(JoinParams(params)) + "&t=FINAL");
  }
  // The deciphered reply of Form ("<bad>" when it is no enciphered reply).
  std::string Call(const std::string& endpoint, const Params& params) { return Deciphered(Form(endpoint, params).body); }
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> lock(mutex);
    return log;
  }

  std::unique_ptr<WebService::WebStorage> storage;
  std::unique_ptr<WebService::WebServiceCore> core;
  std::mutex mutex;
  std::vector<std::string> log;
};

}  // namespace WebServiceTest
