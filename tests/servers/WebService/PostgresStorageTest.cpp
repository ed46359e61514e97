// The PostgreSQL backend's own rules, on the test program's cluster: a database of a newer
// schema or of another encoding is refused with a clear error and keeps what it held; the
// database password never stands on the command line nor reaches the log; two programs share one
// database, and what one stored the other finds.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <fstream>
#include <thread>

#include "Support/PostgresCluster.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "WebService/WebServiceOptions.h"
#include "WebServiceTestKit.h"

namespace {

using namespace WebService;

// Runs one statement of the test's own on the cluster's database, as an operator would.
bool Admin(VunksTest::PostgresCluster& cluster, const std::string& sql, const std::string& database = "postgres") {
  const std::string port = std::to_string(cluster.Port());
  const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
  const char* values[] = {"127.0.0.1", port.c_str(), "vunks", cluster.Password().c_str(), database.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    EXPECT_TRUE(ok) << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
  }
  PQfinish(conn);
  return ok;
}

class PostgresStorageTest : public WebServiceTest::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    std::string why;
    cluster = VunksTest::PostgresCluster::Shared(why);
    ASSERT_TRUE(cluster) << why;
  }
  VunksTest::PostgresCluster* cluster = nullptr;
};
INSTANTIATE_TEST_SUITE_P(Backends, PostgresStorageTest, ::testing::Values(WebServiceTest::Backend::kPostgres),
                         WebServiceTest::BackendName);

TEST_P(PostgresStorageTest, ADatabaseOfANewerSchemaIsRefusedAndKeepsWhatItHeld) {
  {
    auto storage = WebServiceTest::FreshStore();
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->SchemaVersion(), kSchemaVersion);
    WebFixtures fixtures;
    std::string error;
    ASSERT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}]})", fixtures,
                                 error));
    ASSERT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
  }
  ASSERT_TRUE(Admin(*cluster, "UPDATE schema_version SET version = 99"));
  std::string error;
  EXPECT_FALSE(OpenPostgresStorage(cluster->Uri(), cluster->Password(), error));
  EXPECT_NE(error.find("99"), std::string::npos) << error;
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
  ASSERT_TRUE(Admin(*cluster, "UPDATE schema_version SET version = " + std::to_string(kSchemaVersion)));
  auto again = OpenPostgresStorage(cluster->Uri(), cluster->Password(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->Counts().accounts, 2) << "nothing was lost";
  // A new account is numbered after the fixtures' own.
  AccountRow cy;
  cy.guid = "00000000-0000-0000-0000-0000000000cc";
  cy.name = "Cy";
  ASSERT_EQ(again->CreateAccount(cy, "hash", 0), StoreStatus::kOk);
  EXPECT_EQ(cy.id, 3);
}

TEST_P(PostgresStorageTest, ADatabaseThatDoesNotKeepTextsByteForByteIsRefusedWithWhatToMake) {
  const std::string name = "vunks_utf8_" + std::to_string(getpid());
  ASSERT_TRUE(Admin(*cluster, "CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C'"));
  std::string error;
  const std::string uri = cluster->Uri().substr(0, cluster->Uri().rfind('/') + 1) + name;
  EXPECT_FALSE(OpenPostgresStorage(uri, cluster->Password(), error));
  EXPECT_NE(error.find("SQL_ASCII"), std::string::npos) << error;
  EXPECT_NE(error.find("UTF8"), std::string::npos) << error;
  EXPECT_TRUE(Admin(*cluster, "DROP DATABASE " + name));
  EXPECT_FALSE(OpenPostgresStorage(cluster->Uri(), "wrong-password", error));
  EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
  EXPECT_EQ(error.find("wrong-password"), std::string::npos) << error;
}

// Processes starting at once on an empty database: one makes the schema, the others find it.
TEST_P(PostgresStorageTest, StoresOpenedAtOnceOnAnEmptyDatabaseAllFindOneSchema) {
  const std::string name = "vunks_fresh_" + std::to_string(getpid());
  ASSERT_TRUE(Admin(*cluster, "CREATE DATABASE " + name + " ENCODING 'SQL_ASCII' TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C'"));
  const std::string uri = cluster->Uri().substr(0, cluster->Uri().rfind('/') + 1) + name;
  constexpr int kStores = 4;
  std::vector<std::unique_ptr<WebStorage>> stores(kStores);
  std::vector<std::string> errors(kStores);
  {
    std::vector<std::thread> threads;
    for (int i = 0; i < kStores; ++i)
      threads.emplace_back([&, i] { stores[static_cast<size_t>(i)] = OpenPostgresStorage(uri, cluster->Password(), errors[static_cast<size_t>(i)]); });
    for (std::thread& t : threads) t.join();
  }
  for (int i = 0; i < kStores; ++i) {
    ASSERT_TRUE(stores[static_cast<size_t>(i)]) << errors[static_cast<size_t>(i)];
    EXPECT_EQ(stores[static_cast<size_t>(i)]->SchemaVersion(), kSchemaVersion);
  }
  AccountRow ann;
  ann.guid = "00000000-0000-0000-0000-0000000000aa";
  ann.name = "Ann";
  ASSERT_EQ(stores[0]->CreateAccount(ann, "hash", 0), StoreStatus::kOk);
  AccountRow found;
  EXPECT_EQ(stores[kStores - 1]->FindAccount(AccountKey::kName, "ANN", found), StoreStatus::kOk);
  stores.clear();
  EXPECT_TRUE(Admin(*cluster, "DROP DATABASE " + name));
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  ASSERT_TRUE(out) << path;
}

// Two programs on one database, the password handed over in a file: an account made through one
// signs in through the other, and neither says the password anywhere.
TEST_P(PostgresStorageTest, TwoProgramsShareOneDatabaseAndThePasswordReachesNoLog) {
  ASSERT_TRUE(WebServiceTest::FreshStore());
  VunksTest::TempFolder folder("webpostgres");
  VunksTest::TestCertificates certs(folder.Path());
  ASSERT_TRUE(certs.IsMade()) << certs.Error();
  Write(folder.File("config.json"), WebServiceTest::TestConfigText());
  const std::vector<std::string> args = {"--config", folder.File("config.json"), "--cert", certs.Server().certificate,
                                         "--key", certs.Server().key, "--db", cluster->Uri(), "--db-password-file",
                                         cluster->PasswordFile(), "--password-iterations", "16"};
  VunksTest::ServerProcess::Options options;
  options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}, {"PGPASSWORD", ""}};
  VunksTest::ServerProcess one(VUNKS_WEBSERVICE_PROGRAM, args, options);
  VunksTest::ServerProcess two(VUNKS_WEBSERVICE_PROGRAM, args, options);
  ASSERT_TRUE(one.IsListening()) << one.Output();
  ASSERT_TRUE(two.IsListening()) << two.Output();
  const auto call = [&](VunksTest::ServerProcess& server, const WebServiceTest::Params& params) {
    httplib::SSLClient client("localhost", server.Port());
    client.set_ca_cert_path(certs.AuthorityFile().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(60);
    const auto reply = client.Post("/duzuz3/initUser.php",
                                   WebServiceTest::Enciphered(WebServiceTest::JoinParams(params)) + "&t=FINAL",
                                   "application/x-www-form-urlencoded");
    return reply ? WebServiceTest::Deciphered(reply->body) : std::string("<no reply>");
  };
  const WebServiceTest::Params account = {{"guid", ""},         {"version", "3"},       {"app_version", "50332648"},
                                          {"email", "ann@example.com"}, {"username", "Ann"}, {"phonenum", ""},
                                          {"password", "secret-ann"},   {"external_id", ""}};
  WebServiceTest::Params signUp = account, signIn = account;
  signUp.insert(signUp.begin() + 3, {"op", "NewUser"});
  signIn.insert(signIn.begin() + 3, {"op", "LogIn"});
  const std::string made = call(one, signUp);
  ASSERT_EQ(made.rfind("0^", 0), 0u) << made << one.Output();
  const std::string found = call(two, signIn);
  EXPECT_EQ(found.substr(0, 2 + 36), made.substr(0, 2 + 36)) << "the same account through the other process";
  EXPECT_EQ(call(two, signUp).substr(0, 3), "-3^") << "its address is taken, whichever process is asked";
  EXPECT_EQ(one.Stop(), 0);
  EXPECT_EQ(two.Stop(), 0);
  for (VunksTest::ServerProcess* server : {&one, &two})
    EXPECT_EQ(server->Output().find(cluster->Password()), std::string::npos) << server->Output();
}

// The password is given apart from the connection string: a --db holding one is refused, and the
// file is one line whose contents no error repeats.
TEST(WebServiceOptionsTest, ThePostgresPasswordNeverStandsOnTheCommandLine) {
  const std::vector<std::string> base = {"--config", "c.json", "--cert", "s.pem", "--key", "s.key"};
  const auto parse = [&](std::vector<std::string> more, std::string& error) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    WebServiceOptions options;
    return ParseWebServiceOptions(args, options, error);
  };
  std::string error;
  EXPECT_TRUE(parse({"--db", "postgresql://vunks@db.example.org:5432/vunks"}, error)) << error;
  EXPECT_TRUE(parse({"--db", "postgresql://vunks@db.example.org/vunks", "--db-password-file", "pw"}, error)) << error;
  for (const char* db : {"postgresql://vunks:Sesame77@db.example.org/vunks", "postgres://vunks:Sesame77@db/vunks",
                         "postgresql://vunks@db/vunks?sslmode=require&password=Sesame77"}) {
    EXPECT_FALSE(parse({"--db", db}, error)) << db;
    EXPECT_NE(error.find("PGPASSWORD"), std::string::npos) << error;
    EXPECT_EQ(error.find("Sesame77"), std::string::npos) << error;
  }
  EXPECT_FALSE(parse({"--db", "store.db", "--db-password-file", "pw"}, error)) << "a file store takes no password";

  VunksTest::TempFolder folder("webpassword");
  std::string password;
  Write(folder.File("one"), "Sesame77\n");
  EXPECT_TRUE(ReadDbPasswordFile(folder.File("one"), password, error)) << error;
  EXPECT_EQ(password, "Sesame77");
  for (const char* text : {"", "\n", "Sesame77\nmore\n"}) {
    Write(folder.File("bad"), text);
    EXPECT_FALSE(ReadDbPasswordFile(folder.File("bad"), password, error)) << text;
    EXPECT_EQ(error.find("Sesame77"), std::string::npos) << error;
    EXPECT_TRUE(password.empty());
  }
  EXPECT_FALSE(ReadDbPasswordFile(folder.File("missing"), password, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
