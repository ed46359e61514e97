// The program vunks-webservice run as a user runs it, through ServerProcess on 127.0.0.1 with a
// free port and certificates made at test time; and scripts/servers' defaults beside the
// shipped configuration (read, never started: no test listens on the fixed ports).
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "WebService/WebFixtures.h"
#include "WebServiceTestKit.h"

namespace {

using WebServiceTest::Deciphered;
using WebServiceTest::Enciphered;

// ASSERT_TRUE leaves only this function, which must return void for it; the caller goes on with
// the failure recorded. The file is closed on return, so a program started afterwards can read it.
void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  ASSERT_TRUE(out) << path;
}

// Gives a test its own folder with the certificates and the configuration file in it. It must
// outlive the server process, which is started with paths into that folder.
struct ProgramSetUp {
  ProgramSetUp() : folder("webprogram"), certs(folder.Path()) {
    // A constructor cannot use the fatal ASSERT form, so a failure is only recorded here. The
    // tests assert IsMade again to stop before they start a program without certificates.
    EXPECT_TRUE(certs.IsMade()) << certs.Error();
    Write(folder.File("config.json"), WebServiceTest::TestConfigText());
  }
  // The options shared by the runs. Tests append their own behind these, so an option given again
  // comes later on the command line.
  std::vector<std::string> Args() const {
    return {"--config", folder.File("config.json"), "--cert", certs.Server().certificate, "--key", certs.Server().key};
  }
  // The data folder is the test's own, so nothing of the player's is read.
  VunksTest::ServerProcess::Options Options(bool control) const {
    VunksTest::ServerProcess::Options options;
    options.control = control;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    return options;
  }
  // The folder is declared before the certificates because members are built in this order and the
  // certificates are made inside it. Swapping the two would use the path of a folder not yet
  // built.
  VunksTest::TempFolder folder;
  VunksTest::TestCertificates certs;
};

TEST(WebServiceProgramTest, TheProgramServesTlsOnAFreePortAndItsControlListenerListsTheRequests) {
  ProgramSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade());
  std::vector<std::string> args = setUp.Args();
  // The echo endpoint is served only with this option.
  args.push_back("--test-endpoints");
  const std::string fixtures = setUp.folder.File("fixtures.json");
  Write(fixtures, R"({"accounts": [{"guid": 1, "name": "Ann"}]})");
  args.insert(args.end(), {"--fixtures", fixtures, "--db", setUp.folder.File("store.db")});
  // Options(true) asks for the control listener, whose port the second client below uses.
  VunksTest::ServerProcess server(VUNKS_WEBSERVICE_PROGRAM, args, setUp.Options(true));
  ASSERT_TRUE(server.IsListening()) << server.Output();
  EXPECT_EQ(server.Host(), "127.0.0.1");
  // Searching backwards from position 0 can match only at the start, so this demands that the
  // listening line comes before any other output.
  EXPECT_EQ(server.Output().rfind("listening on 127.0.0.1:" + std::to_string(server.Port()) + "\n", 0), 0u)
      << "the first line: " << server.Output();

  // The client connects by name and checks the certificate against the authority made for this
  // test, so getting a reply at all shows that the TLS set-up holds. With the checks off, a wrong
  // certificate would go unnoticed.
  httplib::SSLClient client("localhost", server.Port());
  client.set_ca_cert_path(setUp.certs.AuthorityFile().c_str());
  client.enable_server_certificate_verification(true);
  client.set_read_timeout(60);
  const std::string secret = "Sesame77";
  // The password goes once inside the cipher and once, in the form below, as plain text. The log
  // must hide it in both cases, although the enciphered echo returns it to the client.
  const auto echo = client.Get("/duzuz3/echo.php?" + Enciphered("guid=1&op=x&password=" + secret) + "&t=FINAL");
  // The result is empty when the connection fails, so it is asserted before its fields are read.
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->status, 200);
  EXPECT_EQ(Deciphered(echo->body), "guid=1&op=x&password=" + secret);
  const auto form = client.Post("/duzuz3/echo.php", "pwd=" + secret + "&t=FINAL", "application/x-www-form-urlencoded");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 200);

  httplib::Client control("127.0.0.1", server.ControlPort());
  control.set_read_timeout(60);
  const auto list = control.Get("/requests");
  ASSERT_TRUE(list);
  const nlohmann::json requests = nlohmann::json::parse(list->body)["requests"];
  // Two entries for two requests: calls to the control listener are not recorded among them.
  ASSERT_EQ(requests.size(), 2u);
  // The first request came enciphered, yet its parameters are listed in clear, with only the
  // password's value replaced.
  EXPECT_EQ(requests[0]["parameters"], nlohmann::json::parse(R"([["guid","1"],["op","x"],["password","***"]])"));
  EXPECT_EQ(requests[1]["method"], 1);
  // A count of 1 damages only the next echo reply. The client still gets a complete HTTP answer,
  // so the result below is present and its status is 500.
  const auto fault = control.Post("/fault?endpoint=echo.php&kind=status500&count=1", "", "text/plain");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->status, 200);
  const auto failed = client.Get("/duzuz3/echo.php?t=FINAL");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 500);

  // The program is stopped before the log is searched, so lines written during its shutdown are
  // included. Zero is the exit code of an orderly stop.
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_EQ(server.Output().find(secret), std::string::npos) << "no value in the log:\n" << server.Output();
  // Without this check the search for the secret would also succeed on an empty log.
  EXPECT_NE(server.Output().find("request echo.php"), std::string::npos) << server.Output();
}

// The program's own steps for accounts: the fixtures' passwords hashed at start with the given
// iteration count, a sign-in over TLS, the fixtures' cloud-saving switch, and neither the log
// nor the database file holding the password or the address.
TEST(WebServiceProgramTest, AFixturesAccountSignsInOverTlsAndItsCloudSavingIsOff) {
  ProgramSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade());
  const std::string password = "FixturePass77";
  const std::string fixtures = setUp.folder.File("fixtures.json");
  // The raw string stops inside the JSON value, right after its opening quote, and the next one
  // begins with the closing quote. The password between them goes in unescaped, so it must hold no
  // quote or backslash.
  Write(fixtures, R"({"accounts": [{"guid": 4, "name": "Ann", "email": "ann.hidden@example.com", "password": ")" +
                      password + R"(", "cloudSaving": false}]})");
  const std::string db = setUp.folder.File("store.db");
  std::vector<std::string> args = setUp.Args();
  // The count of 1000 keeps the hashing short and is looked for in the stored record at the end.
  args.insert(args.end(), {"--fixtures", fixtures, "--db", db, "--password-iterations", "1000"});
  VunksTest::ServerProcess server(VUNKS_WEBSERVICE_PROGRAM, args, setUp.Options(false));
  ASSERT_TRUE(server.IsListening()) << server.Output();
  httplib::SSLClient client("localhost", server.Port());
  client.set_ca_cert_path(setUp.certs.AuthorityFile().c_str());
  client.enable_server_certificate_verification(true);
  client.set_read_timeout(60);
  // Sends the parameters as the s= frame, with t=FINAL outside the cipher. The lambda uses the
  // client by reference and returns a result that may be empty, so callers assert it first.
  const auto form = [&](const std::string& endpoint, const std::string& params) {
    return client.Post("/duzuz3/" + endpoint, Enciphered(params) + "&t=FINAL", "application/x-www-form-urlencoded");
  };
  // The address is percent-encoded so that its signs stay part of the value. The password consists
  // of letters and digits and needs no encoding.
  const auto login = form("initUser.php", "op=LogIn&email=" + PercentEncode("ann.hidden@example.com") +
                                              "&password=" + password);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200);
  const std::string reply = Deciphered(login->body);
  // Only the start is compared, because the reply ends with a token that differs from run to run.
  // The zero byte after the name is added as a string of its own, since a literal holding it would
  // be cut off there.
  EXPECT_EQ(reply.rfind("0^00000000-0000-0000-0000-000000000004^ann.hidden@example.com^Ann" + std::string(1, '\0') +
                            "^0^0^0^",
                        0),
            0u)
      << reply;
  // This sign-in uses the name instead of the address and a password that differs in its last
  // digit, so the refusal comes from the password check.
  const auto wrong = form("initUser.php", "op=LogIn&username=Ann&password=FixturePass78");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(Deciphered(wrong->body), "-2^");
  // The sign-in token closes the reply: 30 hexadecimal digits and a separator.
  ASSERT_GE(reply.size(), 31u);
  // Counting from the end avoids parsing the fields before it. In a reply of 100 characters the
  // token is at 69 to 98, and the separator at 99 is left out.
  const std::string token = reply.substr(reply.size() - 31, 30);
  // The token just issued goes along, so the refusal comes from the cloud-saving switch and not
  // from a missing sign-in.
  const auto save = form("file_man.php", "guid=00000000-0000-0000-0000-000000000004&op=get_save2&token=" + token);
  ASSERT_TRUE(save);
  // The body is compared as it arrived: this answer is neither enciphered nor closed with a line
  // feed.
  EXPECT_EQ(save->body, "-999^") << "raw";
  // The stop also comes before the database file is read, so the program is no longer writing to
  // it.
  EXPECT_EQ(server.Stop(), 0);
  // Only the part of the address before the @ is searched for, which also finds a copy whose @ was
  // escaped.
  for (const char* secret : {"FixturePass77", "ann.hidden"})
    EXPECT_EQ(server.Output().find(secret), std::string::npos) << "no value in the log:\n" << server.Output();
  std::ifstream in(db, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty or missing file would make the search for the password succeed for no reason.
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(password), std::string::npos) << "the database holds the password's record only";
  // The record names its method and iteration count in clear, so the 1000 from the command line
  // can be read back from the file.
  EXPECT_NE(bytes.find("pbkdf2-sha256$1000$"), std::string::npos) << "made with the given count";
}

// The player's world over TLS: the fixtures' scores, statistics and pending data seeded at start,
// a public read answered, and a private one without a token refused with 403 and not one byte.
TEST(WebServiceProgramTest, TheFixturesWorldIsServedOverTlsAndARequestWithoutATokenGetsAnEmpty403) {
  ProgramSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade());
  const std::string fixtures = setUp.folder.File("fixtures.json");
  // Ann is listed first but has the lower score, so the order in the leaderboard reply must come
  // from sorting. The pending entry belongs to her, so the later refusal does not hide an empty
  // list.
  Write(fixtures, R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}],
                      "stats": [{"guid": 2, "won": 7, "turns": 9}],
                      "pending": [{"owner": 1, "type": 1, "text": "Daily bonus: 50 coins", "number": 50}],
                      "scores": [{"guid": 1, "board": 0, "score": 500}, {"guid": 2, "board": 0, "score": 800}]})");
  std::vector<std::string> args = setUp.Args();
  args.insert(args.end(), {"--fixtures", fixtures});
  VunksTest::ServerProcess server(VUNKS_WEBSERVICE_PROGRAM, args, setUp.Options(false));
  ASSERT_TRUE(server.IsListening()) << server.Output();
  httplib::SSLClient client("localhost", server.Port());
  client.set_ca_cert_path(setUp.certs.AuthorityFile().c_str());
  client.enable_server_certificate_verification(true);
  client.set_read_timeout(60);
  const auto form = [&](const std::string& endpoint, const std::string& params) {
    return client.Post("/duzuz3/" + endpoint, Enciphered(params) + "&t=FINAL", "application/x-www-form-urlencoded");
  };
  const std::string ann = WebService::FixtureGuidText(1), bo = WebService::FixtureGuidText(2);
  // The zero byte is kept apart from the digits that follow it. Written into one literal, "\0500"
  // would be read as the octal escape \050 and a "0".
  const std::string zero(1, '\0');
  // No token is sent, since this read is public.
  const auto board = form("leaderboards.php", "guid=" + ann + "&op=get&id=0&filter=alltime&view=top");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->status, 200);
  // Two rows, the higher score first and places counted from 0: Bo with 800 at 0, Ann with 500 at
  // 1.
  EXPECT_EQ(Deciphered(board->body), "0|2|0,Bo" + zero + "800|1,Ann" + zero + "500^");
  const auto stats = form("getPlayerStats.php", "guid=" + bo);
  ASSERT_TRUE(stats);
  // The 7 games won and 9 turns come from the fixtures; the three numbers between them were not
  // given and read 0.
  EXPECT_EQ(Deciphered(stats->body), "0^Bo" + zero + "7^0^0^0^9");
  const auto pending = form("getPendingData.php", "guid=" + ann + "&limit=32");
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->status, 403);
  // Not even an enciphered empty text is sent, as that would still leave a frame and a line feed
  // in the body.
  EXPECT_EQ(pending->body, "") << "a refusal carries no reply text";
  EXPECT_EQ(server.Stop(), 0);
  // The refused request is still logged: method=1 for a form POST, and "-" because it had no op.
  EXPECT_NE(server.Output().find("request getPendingData.php op=- method=1 status=403"), std::string::npos)
      << server.Output();
}

TEST(WebServiceProgramTest, ABadStartEndsWithAClearErrorAndNoListeningLine) {
  ProgramSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade());
  Write(setUp.folder.File("bad-fixtures.json"), R"({"accounts": [{"guid": 1}]})");
  Write(setUp.folder.File("bad-config.json"), "{");
  // Unusable files end with code 1 and refused options with code 2. The certificate row passes a
  // key file where a certificate belongs, so the file exists and only its content is wrong.
  const struct {
    std::vector<std::string> extra;
    bool replaceConfig;
    int code;
    const char* says;
  } cases[] = {
      {{"--fixtures", setUp.folder.File("bad-fixtures.json")}, false, 1, "accounts[0] has no \"name\""},
      {{"--control", "0.0.0.0:0"}, false, 2, "loopback"},
      {{"--config", setUp.folder.File("bad-config.json")}, true, 1, "no usable configuration"},
      {{"--cert", setUp.certs.OtherHost().key}, false, 1, "cannot be used"},
      {{"--frobnicate"}, false, 2, "unknown option"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = setUp.Args();
    // The extra options follow the common ones, so the rows with --config and --cert give these a
    // second time and rely on the later value being used.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // Port 0 lets the system choose, so a program that started against expectation would not take
    // the port named in the configuration.
    args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    ShellTest::ProgramRun run(VUNKS_WEBSERVICE_PROGRAM, args, {{"XDG_DATA_HOME", setUp.folder.Path()}});
    ASSERT_TRUE(run.IsStarted());
    // A program that went on serving would not finish within the minute and would fail here
    // instead of blocking the test.
    EXPECT_EQ(run.FinishWithin(60000), c.code) << c.extra[0] << ": " << run.GetOutput();
    EXPECT_NE(run.GetOutput().find(c.says), std::string::npos) << run.GetOutput();
    EXPECT_EQ(run.GetOutput().find("listening on"), std::string::npos) << run.GetOutput();
  }
}

// scripts/servers starts the web service where the shipped configuration expects it: the same
// host and port, and its certificate authority where the configuration's trusted authorities
// point (relative to the game's data folder).
TEST(WebServiceProgramTest, TheShippedConfigurationNamesWhatScriptsServersStartsByDefault) {
  VunksTest::TempFolder home("webdefaults");
  std::vector<std::string> problems;
  // The loader gets the Vunks folder inside the temporary home as data folder, and the script
  // below gets the same home. Only then can the two authority paths be equal.
  const OnlineServiceConfig shipped =
      LoadOnlineServiceConfig(VUNKS_SOURCE_DIR "/Data/OnlineService.json", home.Path() + "/Vunks", problems);
  ASSERT_TRUE(shipped.valid);
  EXPECT_TRUE(problems.empty());
  ShellTest::ProgramRun run(VUNKS_SOURCE_DIR "/scripts/servers", {"defaults"},
                            {{"XDG_DATA_HOME", home.Path()}, {"HOME", home.Path()}});
  ASSERT_TRUE(run.IsStarted());
  ASSERT_EQ(run.FinishWithin(60000), 0) << run.GetOutput();
  std::map<std::string, std::string> defaults;
  std::istringstream lines(run.GetOutput());
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    // A line is split at its first space into name and value, so a value may hold further spaces.
    // Lines without a space are passed over.
    if (space != std::string::npos) defaults[line.substr(0, space)] = line.substr(space + 1);
  }
  EXPECT_EQ(shipped.HostName(), "127.0.0.1");
  // A name the script did not print reads as an empty string from the map. The expected text has
  // at least the colon, so a missing line fails the comparison.
  EXPECT_EQ(defaults["webservice"], shipped.HostName() + ":" + std::to_string(shipped.Port()));
  EXPECT_EQ(defaults["relay"], shipped.matchmakingHost + ":" + std::to_string(shipped.matchmakingPort));
  EXPECT_EQ(defaults["adserver"], shipped.advertHost + ":" + std::to_string(shipped.advertPort));
  EXPECT_EQ(defaults["adserver-images"], shipped.advertHost + ":" + std::to_string(shipped.advertImagePort));
  EXPECT_EQ(defaults["adserver-time"], shipped.advertHost + ":" + std::to_string(shipped.advertTimePort));
  EXPECT_EQ(defaults["authority"], shipped.trustedAuthorities) << "the reader resolves the relative path";
  // The full path is checked as well, because the comparison above would also hold if both sides
  // were empty or wrong in the same way.
  EXPECT_EQ(defaults["authority"], home.Path() + "/Vunks/servers/ca.pem");
}

}  // namespace
