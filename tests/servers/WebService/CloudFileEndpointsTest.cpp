// The cloud files in process: the store of a raw body with its save versions and bounds, the
// three reads answered raw with their data, the deletion, and the answers of an account with
// no save or with cloud saving switched off by the fixtures.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "Support/TempFolder.h"
#include "WebService/CloudFileEndpoints.h"
#include "WebService/WebPasswords.h"
#include "WebServiceTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Deciphered;
using WebServiceTest::Enciphered;
using WebServiceTest::JoinParams;
using WebServiceTest::Params;
using WebServiceTest::Service;

// Bytes with every value, zeros and separators among them.
std::string Blob(size_t n, int seed) {
  std::string data(n, '\0');
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xff);
  return data;
}

struct Files : Service {
  Files() {
    core->SetClockSource([] { return int64_t{1700000000250}; });
    WebFixtures fixtures;
    std::string error;
    EXPECT_TRUE(ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"},
                                                  {"guid": 2, "name": "Bo", "cloudSaving": false}]})",
                                 fixtures, error))
        << error;
    EXPECT_TRUE(storage->LoadFixtures(fixtures, error)) << error;
    // Each fixtures account signed in once: a live token, which every request here sends.
    EXPECT_EQ(storage->AddToken(1, HashSecret(TokenOf(FixtureGuidText(1))), 0), StoreStatus::kOk);
    EXPECT_EQ(storage->AddToken(2, HashSecret(TokenOf(FixtureGuidText(2))), 0), StoreStatus::kOk);
  }
  // The token of a fixtures account's GUID: 30 lower-case hex characters made from its number.
  static std::string TokenOf(const std::string& guid) { return std::string(18, 'c') + guid.substr(24); }
  // set_save2: the parameters in the URL, the save as the raw body; the reply deciphered.
  std::string Upload(const std::string& guid, const std::string& data, const std::string& device = "studio") {
    return Deciphered(Post("/duzuz3/file_man.php?" +
                               Enciphered(JoinParams({{"guid", guid}, {"op", "set_save2"}, {"device", device},
                                                      {"token", TokenOf(guid)}})) +
                               "&t=FINAL",
                           data)
                          .body);
  }
  // A file request enciphered as a form, with the token of its "guid" last, as the client sends
  // it; the reply as it came.
  HttpReply File(Params params) {
    for (const auto& [name, value] : params)
      if (name == "guid") {
        params.push_back({"token", TokenOf(value)});
        break;
      }
    return Form("file_man.php", params);
  }
  std::string Read(const Params& params) { return File(params).body; }
};

const std::string kAnn = FixtureGuidText(1);
const std::string kBo = FixtureGuidText(2);

WEB_SERVICE_BACKEND_SUITE(CloudFileEndpointsTest);

TEST_P(CloudFileEndpointsTest, ASaveGoesUpWithTheNextVersionAndComesBackByteForByteRaw) {
  Files service;
  const Params getSave = {{"guid", kAnn}, {"op", "get_save2"}};
  const Params getVersion = {{"guid", kAnn}, {"op", "get_save_ver2"}, {"platform", "3"}};
  EXPECT_EQ(service.Read(getSave), "-1^") << "no save yet";
  EXPECT_EQ(service.Read(getVersion), "-1^");
  const std::string first = Blob(1000, 1);
  EXPECT_EQ(service.Upload(kAnn, first), "0^savegame^1700000000^1^studio^1000^");
  const std::string second = Blob(5, 2) + std::string("^|\0", 3);
  EXPECT_EQ(service.Upload(kAnn, second, "my^mac|book"), "0^savegame^1700000000^2^my_mac_book^8^")
      << "a device name never splits the reply";
  const std::string fields = "0^savegame^1700000000^2^my_mac_book^8^";
  EXPECT_EQ(service.Read(getSave), fields + second);
  EXPECT_EQ(service.Read({{"guid", kAnn}, {"name", "savegame"}, {"op", "get"}}), fields + second);
  EXPECT_EQ(service.Read({{"guid", kAnn}, {"name", "other"}, {"op", "get"}}), "-1^");
  EXPECT_EQ(service.Read(getVersion), fields);
  // A GET with the enciphered query reads the same.
  Params getSaveWithToken = getSave;
  getSaveWithToken.push_back({"token", Files::TokenOf(kAnn)});
  EXPECT_EQ(service.Get("/duzuz3/file_man.php?" + Enciphered(JoinParams(getSaveWithToken)) + "&t=FINAL").body,
            fields + second);

  // The largest save is taken, one byte more changes nothing.
  const std::string largest = Blob(kMaxCloudSaveBytes, 3);
  EXPECT_EQ(service.Upload(kAnn, largest), "0^savegame^1700000000^3^studio^131072^");
  EXPECT_EQ(service.Upload(kAnn, Blob(kMaxCloudSaveBytes + 1, 4)), "-6^");
  EXPECT_EQ(service.Read(getSave), "0^savegame^1700000000^3^studio^131072^" + largest);
  // set_save2 takes its save only as a raw body.
  EXPECT_EQ(Deciphered(service.File({{"guid", kAnn}, {"op", "set_save2"}, {"device", "x"}}).body), "-6^");

  // The deletion answers 0 (also with nothing left to delete); the versions go on afterwards.
  EXPECT_EQ(Deciphered(service.File({{"guid", kAnn}, {"op", "del_save"}}).body), "0");
  EXPECT_EQ(service.Read(getSave), "-1^");
  EXPECT_EQ(Deciphered(service.File({{"guid", kAnn}, {"op", "del_save"}}).body), "0");
  service.core->AdvanceClock(2000);
  EXPECT_EQ(service.Upload(kAnn, ""), "0^savegame^1700000002^4^studio^0^");
  EXPECT_EQ(service.Read(getVersion), "0^savegame^1700000002^4^studio^0^");
}

TEST_P(CloudFileEndpointsTest, AnAccountWithCloudSavingOffAnswersMinus999AndAnUnknownOneHasNoSave) {
  Files service;
  const struct {
    const char* label;
    std::string reply;
    const char* expected;
  } cases[] = {
      {"store, disabled", service.Upload(kBo, "data"), "-999^"},
      {"read, disabled", service.Read({{"guid", kBo}, {"op", "get_save2"}}), "-999^"},
      {"version, disabled", service.Read({{"guid", kBo}, {"op", "get_save_ver2"}}), "-999^"},
      {"named read, disabled", service.Read({{"guid", kBo}, {"name", "x"}, {"op", "get"}}), "-999^"},
      {"delete, disabled", Deciphered(service.File({{"guid", kBo}, {"op", "del_save"}}).body), "-999^"},
      // An unknown account has no live token: the answer of a wrong credential.
      {"read, unknown", service.Read({{"guid", FixtureGuidText(9)}, {"op", "get_save2"}}), "-2^"},
      {"read, no guid", service.Read({{"op", "get_save_ver2"}}), "-2^"},
      {"store, unknown", service.Upload(FixtureGuidText(9), "data"), "-2^"},
      {"unknown operation", Deciphered(service.Form("file_man.php", {{"guid", kAnn}, {"op", "frob"}}).body), "-6^"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.reply, c.expected) << c.label;
  const std::vector<std::string> log = service.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("request file_man.php op=set_save2 method=5 status=200"), std::string::npos) << log[0];
}

// Many workers at once over one store (a SQLite file, or the PostgreSQL database through the
// backend's few connections): every request answers 200 with its own right reply.
TEST_P(CloudFileEndpointsTest, ManyWorkersSignUpInAndKeepTheirSavesAtOnceOverOneStore) {
  VunksTest::TempFolder folder("webconcurrent");
  Service service(false, GetParam() == WebServiceTest::Backend::kSqlite ? folder.File("store.db") : ":memory:");
  constexpr int kThreads = 8;
  constexpr int kAccounts = 4;
  std::vector<std::vector<std::string>> guids(kThreads);
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int a = 0; a < kAccounts && failures[t].empty(); ++a) {
        const std::string name = "user" + std::to_string(t) + "x" + std::to_string(a);
        const HttpReply made = service.Form("initUser.php", {{"op", "NewUser"}, {"email", name + "@example.com"},
                                                             {"username", name}, {"password", "password1"}});
        const HttpReply signedIn =
            service.Form("initUser.php", {{"op", "LogIn"}, {"username", name}, {"password", "password1"}});
        const std::string reply = Deciphered(signedIn.body);
        if (made.status != 200 || signedIn.status != 200 || reply.rfind("0^", 0) != 0) {
          failures[t] = name + ": " + reply;
          break;
        }
        const std::string guid = reply.substr(2, 36);
        // The sign-in token closes the reply: 30 hexadecimal digits and a separator.
        const std::string token = reply.substr(reply.size() - 31, 30);
        const std::string data = Blob(65536, t * 16 + a);
        const HttpReply up = service.Post(
            "/duzuz3/file_man.php?" + Enciphered(JoinParams({{"guid", guid}, {"op", "set_save2"}, {"device", name}, {"token", token}})) +
                "&t=FINAL",
            data);
        const HttpReply down = service.Form("file_man.php", {{"guid", guid}, {"op", "get_save2"}, {"token", token}});
        const std::string fields = "^1^" + name + "^65536^";
        if (up.status != 200 || down.status != 200 || down.body.size() < data.size() ||
            down.body.compare(down.body.size() - data.size(), data.size(), data) != 0 ||
            down.body.find(fields) == std::string::npos)
          failures[t] = name + ": the save came back wrong";
        guids[t].push_back(guid);
      }
    });
  for (std::thread& t : threads) t.join();
  std::set<std::string> distinct;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], "") << "thread " << t;
    distinct.insert(guids[t].begin(), guids[t].end());
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kAccounts));
  EXPECT_EQ(service.storage->Counts().accounts, kThreads * kAccounts);
}

}  // namespace
