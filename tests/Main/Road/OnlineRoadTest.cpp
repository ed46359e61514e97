// The online roads end to end: the loopback web service on 127.0.0.1 (a free port, a certificate
// authority made at test time, a fresh database, the accounts alice and bob of its fixtures) and
// game instances run as processes of OnlineRoadClient one after the other, each with a save
// folder of its own, playing a scenario's steps. A case checks the instances' lines, their save
// folders and the requests the service decoded (its control listener's list).
//
//   The client signs in through the program's online steps, traces the front end's screens and
//   keeps its account in its own save folder; a bad scenario or a failing step fails the run.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ShellTest::ProgramRun;

constexpr int kGuardMs = 150000;
constexpr const char* kRequestKey = "0f1e2d3c4b5a69780f1e2d3c4b5a69780f1e2d3c4b5a69780f1e2d3c4b5a6978";

struct Account {
  const char* name;
  const char* email;
  const char* password;
};
constexpr Account kAlice{"alice", "alice@example.invalid", "alice-pass-8"};
constexpr Account kBob{"bob", "bob@example.invalid", "bob-pass-88"};

// One request the service decoded: its endpoint and parameters.
struct Decoded {
  std::string endpoint;
  std::map<std::string, std::string> params;
};

class OnlineRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAlice.email +
                       R"(", "password": ")" + kAlice.password + R"("},
                         {"guid": 2, "name": "bob", "email": ")" + kBob.email + R"(", "password": ")" +
                       kBob.password + R"("}]})";
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.control = true;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
  }

  std::string SaveFolder(const Account& who) const { return m_Service.Folder().File(std::string(who.name) + "/share"); }

  // Runs the account's instance with the scenario and values; its output, the exit code checked.
  std::string Run(const Account& who, const std::string& scenario, std::map<std::string, std::string> values = {},
                  int exitCode = 0) {
    const std::string home = m_Service.Folder().File(who.name);
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""},
                                                 {"SDL_VIDEODRIVER", "dummy"}};
    values["config"] = m_Config;
    values.emplace("email", who.email);
    values.emplace("password", who.password);
    std::vector<std::string> args{scenario};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
    ProgramRun run(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    const int code = run.FinishWithin(kGuardMs);
    const std::string out = run.GetOutput();
    EXPECT_EQ(code, exitCode) << who.name << " (-1: killed after the guard):\n" << out;
    EXPECT_EQ(out.find(who.password), std::string::npos) << "a credential shown:\n" << out;
    EXPECT_EQ(out.find(who.email), std::string::npos) << "a credential shown:\n" << out;
    return out;
  }

  // The requests the service decoded so far, in order.
  std::vector<Decoded> Requests() {
    std::vector<Decoded> out;
    httplib::Client control("127.0.0.1", m_Service.ControlPort());
    control.set_read_timeout(60);
    const auto reply = control.Get("/requests");
    EXPECT_TRUE(reply && reply->status == 200);
    if (!reply || reply->status != 200) return out;
    const nlohmann::json list = nlohmann::json::parse(reply->body, nullptr, false);
    if (!list.is_object()) return out;
    for (const nlohmann::json& r : list["requests"]) {
      Decoded d;
      d.endpoint = r.value("endpoint", "");
      for (const nlohmann::json& p : r["parameters"])
        if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string()) d.params[p[0]] = p[1];
      out.push_back(d);
    }
    return out;
  }
  std::vector<Decoded> Requests(const std::string& endpoint) {
    std::vector<Decoded> out;
    for (const Decoded& d : Requests())
      if (d.endpoint.find(endpoint) != std::string::npos) out.push_back(d);
    return out;
  }

  // The lines of out that match line, as their captured fields.
  static std::vector<std::vector<std::string>> Lines(const std::string& out, const std::string& line) {
    std::vector<std::vector<std::string>> found;
    const std::regex pattern(line);
    for (std::sregex_iterator m(out.begin(), out.end(), pattern), end; m != end; ++m) {
      std::vector<std::string> fields;
      for (size_t i = 1; i < m->size(); ++i) fields.push_back((*m)[i].str());
      found.push_back(fields);
    }
    return found;
  }
  static std::string Guid(const std::string& out) {
    const auto g = Lines(out, "online 1 login result 1 code 0 guid ([0-9a-f-]{36})\n");
    return g.size() == 1 ? g[0][0] : std::string();
  }

  VunksTest::LoopbackWebService m_Service{"vunks-online-road"};
  std::string m_Config;
};

TEST_F(OnlineRoadTest, TheClientSignsInThroughTheOnlineStepsTracesTheFrontEndAndKeepsItsSaveFolder) {
  const std::string out = Run(kAlice, "games");
  EXPECT_FALSE(Guid(out).empty()) << out;
  EXPECT_NE(out.find("road 1 frontend ok\n"), std::string::npos) << out;
  EXPECT_EQ(Lines(out, "road 2 online login [^\n]* ok\n").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "online 1 games result 1 code [0-9-]+ entries 0").size(), 1u) << out;
  EXPECT_NE(out.find("road done: 3 of 3 steps held\n"), std::string::npos) << out;
  // The front end's trace: the first screen the front end opens.
  EXPECT_NE(out.find("frontend screen "), std::string::npos) << out;
  // The account stays in the instance's own save folder.
  bool account = false;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(SaveFolder(kAlice), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == "guid2") account = true;
  EXPECT_TRUE(account) << "no account file under " << SaveFolder(kAlice);
  EXPECT_EQ(Requests("getGames.php").size(), 1u);
}

TEST_F(OnlineRoadTest, AnUnknownScenarioAMissingValueOrAFailingStepFailsTheRun) {
  EXPECT_NE(Run(kAlice, "no-such-scenario", {}, 2).find("no scenario no-such-scenario"), std::string::npos);
  // A wrong password: the sign-in step's expectation fails, and no step after it runs.
  const std::string out = Run(kBob, "games", {{"password", "wrong-pass-1"}}, 1);
  EXPECT_EQ(Lines(out, "road 2 online login [^\n]* failed: [^\n]*\n").size(), 1u) << out;
  EXPECT_EQ(out.find("road 3 "), std::string::npos) << out;
  EXPECT_NE(out.find("road done: 1 of 3 steps held\n"), std::string::npos) << out;
  EXPECT_TRUE(Requests("getGames.php").empty());
}

}  // namespace
