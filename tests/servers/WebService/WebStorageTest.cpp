// The store and its fixtures: strict reading of the fixtures file, all-or-nothing seeding, the
// schema version; and the program's options.
#include <gtest/gtest.h>

#include <fstream>
#include <sqlite3.h>

#include "Support/TempFolder.h"
#include "WebService/WebFixtures.h"
#include "WebService/WebServiceOptions.h"
#include "WebService/WebStorage.h"

namespace {

using namespace WebService;

const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.com"}, {"guid": 2, "name": "Bo"}],
  "games": [{"id": 7, "players": [1, 2]}],
  "lists": [{"owner": 1, "kind": "friends", "members": [2]}]
})";

TEST(WebStorageTest, FixturesSeedTheStoreAllOrNothing) {
  std::string error;
  WebFixtures fixtures;
  ASSERT_TRUE(ParseWebFixtures(kFixtures, fixtures, error)) << error;
  ASSERT_EQ(fixtures.accounts.size(), 2u);
  EXPECT_EQ(fixtures.accounts[1].email, "");
  EXPECT_EQ(fixtures.games[0].players, (std::vector<int64_t>{1, 2}));
  auto storage = OpenSqliteStorage(":memory:", error);
  ASSERT_TRUE(storage) << error;
  EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
  ASSERT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
  StorageCounts counts = storage->Counts();
  EXPECT_EQ(counts.accounts, 2);
  EXPECT_EQ(counts.games, 1);
  EXPECT_EQ(counts.lists, 1);
  // The same accounts again clash with the first: nothing of the second load stays.
  FixtureAccount cy;
  cy.guid = 3;
  cy.name = "Cy";
  fixtures.accounts.push_back(cy);
  EXPECT_FALSE(storage->LoadFixtures(fixtures, error));
  EXPECT_FALSE(error.empty());
  counts = storage->Counts();
  EXPECT_EQ(counts.accounts, 2);
  EXPECT_EQ(counts.games, 1);
}

TEST(WebStorageTest, ABadFixturesFileIsRefusedWithAnErrorThatSaysWhere) {
  const std::string longName(257, 'n');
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
      {R"({"accounts": [{"guid": 1}]})", "accounts[0] has no \"name\""},
      {R"({"accounts": [{"guid": 1, "name": ")" + longName + R"("}]})", "over 256 bytes"},
      {R"({"accounts": [{"guid": 1, "name": "A"}, {"guid": 1, "name": "B"}]})", "accounts[1] repeats the guid 1"},
      {R"({"accounts": {"guid": 1}})", "\"accounts\" is not an array"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "games": [{"id": 1, "players": [1, 2]}]})",
       "games[0]'s \"players\"[1] names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "lists": [{"owner": 2, "kind": "friends"}]})",
       "lists[0]'s \"owner\" names no account"},
      {R"({"accounts": [{"guid": 1, "name": "A"}], "lists": [{"owner": 1, "kind": ""}]})", "\"kind\" is empty"},
  };
  for (const auto& c : cases) {
    WebFixtures fixtures;
    std::string error;
    EXPECT_FALSE(ParseWebFixtures(c.text, fixtures, error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave: " << error;
    EXPECT_TRUE(fixtures.accounts.empty());
  }
  VunksTest::TempFolder folder("webfixtures");
  WebFixtures fixtures;
  std::string error;
  EXPECT_FALSE(LoadWebFixturesFile(folder.File("missing.json"), fixtures, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST(WebStorageTest, AStoreKeepsItsSchemaVersionAndANewerOneIsRefused) {
  VunksTest::TempFolder folder("webstore");
  const std::string path = folder.File("store.db");
  std::string error;
  {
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
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(OpenSqliteStorage(path, error));
  EXPECT_NE(error.find("99"), std::string::npos) << error;
  EXPECT_FALSE(OpenSqliteStorage(folder.File("no/such/folder/x.db"), error));
}

TEST(WebServiceOptionsTest, TheOptionsAreReadStrictlyAndTheControlListenerIsLoopbackOnly) {
  const std::vector<std::string> base = {"--config", "c.json", "--cert", "s.pem", "--key", "s.key"};
  WebServiceOptions options;
  std::string error;
  std::vector<std::string> all = base;
  all.insert(all.end(), {"--listen", "127.0.0.1:0", "--db", "x.db", "--fixtures", "f.json", "--control",
                         "127.0.0.2:9000", "--test-endpoints", "--workers", "3"});
  ASSERT_TRUE(ParseWebServiceOptions(all, options, error)) << error;
  EXPECT_EQ(options.server.listen.host, "127.0.0.1");
  EXPECT_EQ(options.server.listen.port, 0);
  EXPECT_TRUE(options.listenGiven);
  EXPECT_EQ(options.dbPath, "x.db");
  EXPECT_EQ(options.fixturesFile, "f.json");
  EXPECT_TRUE(options.server.control);
  EXPECT_EQ(options.server.controlListen.port, 9000);
  EXPECT_TRUE(options.testEndpoints);
  EXPECT_EQ(options.server.workers, 3);
  ASSERT_TRUE(ParseWebServiceOptions(base, options, error)) << error;
  EXPECT_EQ(options.dbPath, ":memory:");
  EXPECT_EQ(options.server.workers, 8);
  EXPECT_FALSE(options.server.control);

  const std::vector<std::vector<std::string>> bad = {
      {"--control", "0.0.0.0:9000"},  {"--control", "10.1.2.3:9000"}, {"--control", "[::]:9000"},
      {"--control", "example.com:1"}, {"--listen", "127.0.0.1"},       {"--listen", "127.0.0.1:65536"},
      {"--listen", "127.0.0.1:x"},    {"--listen", "host name:1"},     {"--workers", "0"},
      {"--workers", "257"},           {"--db"},                        {"--unknown"},
  };
  for (const auto& extra : bad) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_FALSE(ParseWebServiceOptions(args, options, error)) << extra[0] << " " << (extra.size() > 1 ? extra[1] : "");
  }
  EXPECT_FALSE(ParseWebServiceOptions({"--cert", "s.pem", "--key", "s.key"}, options, error)) << "no --config";
  EXPECT_FALSE(ParseWebServiceOptions({"--config", "c.json"}, options, error)) << "no certificate";
  ListenAddress address;
  EXPECT_TRUE(ParseListenAddress("[::1]:5", address));
  EXPECT_EQ(address.host, "::1");
  for (const char* host : {"127.0.0.1", "127.255.0.9", "::1", "localhost"}) EXPECT_TRUE(IsLoopbackAddress(host)) << host;
  for (const char* host : {"0.0.0.0", "128.0.0.1", "::", "10.0.0.1", "localhost.example"})
    EXPECT_FALSE(IsLoopbackAddress(host)) << host;
}

}  // namespace
