// The online roads end to end: the loopback web service on 127.0.0.1 (a free port, a certificate
// authority made at test time, a fresh database, the accounts alice and bob of its fixtures) and
// game instances run as processes of OnlineRoadClient one after the other, each with a save
// folder of its own, playing a scenario's steps. A case checks the instances' lines, their save
// folders and the requests the service decoded (its control listener's list).
//
//   A friendly match from the match settings screen: alice, who played with cards before, opens
//   it for bob (his name, GUID and avatar, no game yet), chooses the second style with the arrow
//   keys and Return, switches the cards off with a click and presses Go: the service sees one
//   version request, then one friendly start from alice to bob; alice's match starts with that
//   style and without cards, and bob's instance then lists the friendly game with alice as its
//   first player; alice's saves hold the match's folder.
//   With the service's version above the program's, Go brings up the new-version prompt and no
//   game is asked for.
//   The games screen from the main menu's online button: alice, with three games in the service
//   (her move, carol's, her final turn), sees New game, her own game, her final turn and carol's
//   game in that order with their types, opponents and turns; a click on her game shows its
//   details, and Return on Go enters the match (the match object in it, the game flow in state 5).
//   The client signs in through the program's online steps, traces the front end's screens and
//   keeps its account in its own save folder; a bad scenario or a failing step fails the run.
//
//   The road to an opponent: alice, from the games screen with no game yet, presses Go, then
//   Friendly (the game's friends and the social network disabled), looks bob up by name, reaches
//   his page with his avatar, befriends and invites him, and Go on the match settings screen
//   starts a friendly game of the two, which bob's games screen lists as an invitation. Again,
//   bob her friend now, she opens her friends list with bob selected, blocks him (the list,
//   empty, closes), opens the block list with bob, befriends him again, and Ranked sends one
//   version request and one ranked start; her match has no style name.
//
//   The social hub: alice and bob finished two games against each other, alice won the latest,
//   and alice one against carol. Alice's hub offers only her recent opponents: one cell for bob
//   (won) and one for carol (lost), bob selected; she befriends him, and back on the hub her
//   friends are offered, bob in her friends list. She writes him "hello"; bob's hub opens it in
//   its viewer ("alice", "hello") and Reply, alice not being his friend, asks first; Yes opens
//   the send panel addressed to her. Bob's recent opponents hold alice once; he blocks her, and
//   his hub then offers the block list with her in it.
//
//   A forgotten password, reset on the forgot-password screen: instance A, the program running
//   an /ONLINE script, registers alice and signs in; instance B, the roads' client with a save
//   folder of its own and nobody signed in, opens the screen over an empty screen, types her
//   address and presses Next: the code step. The test reads the code from the service's mailbox
//   and hands it to B, which types it and presses Next: the screen below is back, A's saved
//   sign-in is refused with -2 and the mailed password signs her in. An address with no account
//   reaches the code step too, with nothing mailed, and no code then works; a code that A's
//   device asked for is refused on B, and so is a code used once; after five wrong codes the
//   right one is refused until the service's clock has moved half an hour on. An address holding
//   "+", "&" and "=" reaches the service whole, beside one "op". No line of either instance or of
//   the service holds an address, a code or a password.
//
//   Registering and signing in through the account screens, with nobody in the service: alice's
//   instance, with a fresh save folder, closes the title screen's sign-in screen, presses the
//   main menu's online button (nobody signed in), which opens the sign-in screen in front of the
//   games screen, and registers there through the new-account screen (a user name, an e-mail and
//   a password typed twice); the sign-in screen then signs her in by itself and the games screen
//   shows. Her save folder holds her account and no byte sequence of the typed password. Bob's
//   instance types her e-mail with a wrong password (refused with its message), then the right
//   one, and is signed in as alice. Alice's instance started again on the same save folder is
//   signed in by its sign-in screen by itself, past the title. A third save folder registering
//   alice's e-mail again sees the taken e-mail's message. No typed password shows in any output,
//   folder or the service's log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Support/FilesHolding.h"
#include "Support/LoopbackWebService.h"
#include "Support/OutputLines.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ShellTest::ProgramRun;
using VunksTest::Lines;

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
  std::vector<std::pair<std::string, std::string>> pairs;  // every parameter, in order
  int method = -1;           // 0 GET, 1 form POST ...
  bool enciphered = false;   // its parameters came enciphered
  // The names of its parameters, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : pairs) names.push_back(name);
    return names;
  }
};

constexpr const char* kAliceGuid = "00000000-0000-0000-0000-000000000001";
constexpr const char* kBobGuid = "00000000-0000-0000-0000-000000000002";

class OnlineRoadTest : public ::testing::Test {
 protected:
  // The version text the service answers for this program.
  virtual std::string ServiceVersion() const { return "1.0"; }
  // The fixtures' accounts after alice and bob (each starting with a comma), and what else the
  // service is seeded with (after the accounts, starting with a comma).
  virtual std::string MoreAccounts() const { return ""; }
  virtual std::string FixturesMore() const { return ""; }
  // The service's fixtures: alice and bob, then those.
  virtual std::string Fixtures() const {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAlice.email +
           R"(", "password": ")" + kAlice.password + R"("},
                         {"guid": 2, "name": "bob", "email": ")" + kBob.email + R"(", "password": ")" +
           kBob.password + R"("})" + MoreAccounts() + "]" + FixturesMore() + "}";
  }
  // More of the configuration the service and the instances share (starting with a comma).
  virtual std::string ConfigMore() const { return ""; }

  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = Fixtures();
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    const std::string osx = "\"osx\": \"1.0\"";
    options.configMore.replace(options.configMore.find(osx), osx.size(), "\"osx\": \"" + ServiceVersion() + "\"");
    options.configMore += ConfigMore();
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
    values.emplace("email", who.email);
    values.emplace("password", who.password);
    std::vector<std::string> args{scenario, "/ONLINECONFIG:" + m_Config};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
    ProgramRun run(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    const int code = run.FinishWithin(kGuardMs);
    const std::string out = run.GetOutput();
    EXPECT_EQ(code, exitCode) << who.name << " (-1: killed after the guard):\n" << out;
    EXPECT_EQ(out.find(who.password), std::string::npos) << "a credential shown:\n" << out;
    EXPECT_EQ(out.find(who.email), std::string::npos) << "a credential shown:\n" << out;
    return out;
  }

  // Runs the program itself with the /ONLINE script, headless, its home in the folder of that
  // name; its output, the exit code checked and every step as expected. The script file goes
  // once the run is over (it may hold a password).
  std::string RunScript(const std::string& folder, const std::string& script) {
    const std::string home = m_Service.Folder().File(folder);
    const std::string file = m_Service.Folder().File(folder + "-" + std::to_string(++m_ScriptRuns) + ".online");
    std::ofstream(file) << script;
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""}};
    ProgramRun run({"/ONLINE:" + file, "/ONLINECONFIG:" + m_Config}, env);
    EXPECT_EQ(run.FinishWithin(kGuardMs), 0) << folder << " (-1: killed after the guard):\n" << run.GetOutput();
    std::remove(file.c_str());
    const std::string out = run.GetOutput();
    EXPECT_NE(out.find("steps as expected"), std::string::npos) << out;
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
      d.method = r.value("method", -1);
      d.enciphered = r.value("enciphered", false);
      for (const nlohmann::json& p : r["parameters"])
        if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string()) {
          d.params[p[0]] = p[1];
          d.pairs.emplace_back(p[0], p[1]);
        }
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

  static std::string Guid(const std::string& out) {
    const auto g = Lines(out, "online 1 login result 1 code 0 guid ([0-9a-f-]{36})\n");
    return g.size() == 1 ? g[0][0] : std::string();
  }

  VunksTest::LoopbackWebService m_Service{"vunks-online-road"};
  std::string m_Config;
  int m_ScriptRuns = 0;
};

TEST_F(OnlineRoadTest, TheClientSignsInThroughTheOnlineStepsTracesTheFrontEndAndKeepsItsSaveFolder) {
  const std::string out = Run(kAlice, "games");
  EXPECT_EQ(Guid(out), kAliceGuid);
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

// The settings the friendly scenarios open the screen with: bob, his GUID and avatar.
std::map<std::string, std::string> ForBob(const std::string& style = "-") {
  return {{"opponent", kBob.name}, {"opponentGuid", kBobGuid}, {"avatar", "3"}, {"style", style}};
}

// The styles and the choice of a settings line of the match settings screen.
struct SettingsLine {
  std::vector<std::string> styles;
  std::string chosen, cards, go;
};
std::vector<SettingsLine> SettingsLines(const std::string& out) {
  std::vector<SettingsLine> lines;
  const std::regex line("road settings styles ([^ \n]+) chosen ([^ \n]+) cards ([01]) go ([01])\n");
  for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) {
    SettingsLine s;
    std::string names = (*m)[1].str();
    for (size_t at = 0; at <= names.size();) {
      const size_t comma = std::min(names.find(',', at), names.size());
      s.styles.push_back(names.substr(at, comma - at));
      at = comma + 1;
    }
    s.chosen = (*m)[2].str();
    s.cards = (*m)[3].str();
    s.go = (*m)[4].str();
    lines.push_back(s);
  }
  return lines;
}

TEST_F(OnlineRoadTest, AFriendlyMatchFromTheSettingsScreenReachesTheServiceStartsWithItsChoicesAndBobSeesIt) {
  // The second style of the list is the one the keys choose.
  const std::string a = Run(kAlice, "friendly", ForBob("FEText.Normal"));
  const std::vector<SettingsLine> settings = SettingsLines(a);
  ASSERT_EQ(settings.size(), 2u) << a;
  ASSERT_GE(settings[0].styles.size(), 2u) << a;
  EXPECT_EQ(settings[0].chosen, "-") << "nothing chosen on a first visit";
  EXPECT_EQ(settings[0].cards, "1") << "the stored cards choice";
  EXPECT_EQ(settings[0].go, "0");
  EXPECT_EQ(settings[1].chosen, settings[0].styles[1]);
  EXPECT_EQ(settings[1].chosen, "FEText.Normal");
  EXPECT_EQ(settings[1].cards, "0");
  EXPECT_EQ(settings[1].go, "1");
  EXPECT_EQ(Lines(a, "road match ([0-9]+) style FEText.Normal cards 0\n").size(), 1u) << a;
  EXPECT_NE(a.find("frontend screen Q7_AsyncMatchSettingsScreen\n"), std::string::npos) << a;
  EXPECT_NE(a.find("road done: 13 of 13 steps held\n"), std::string::npos) << a;

  // What the service saw of it: the version, then one friendly start from alice to bob.
  std::vector<std::string> order;
  for (const Decoded& d : Requests())
    if (d.endpoint.find("version") != std::string::npos || d.endpoint.find("startGame.php") != std::string::npos)
      order.push_back(d.endpoint.substr(d.endpoint.rfind('/') + 1));
  EXPECT_EQ(order, (std::vector<std::string>{"version_osx", "startGame.php"}));
  const std::vector<Decoded> starts = Requests("startGame.php");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].params.count("type") ? starts[0].params.at("type") : "", "friendly");
  EXPECT_EQ(starts[0].params.count("p1") ? starts[0].params.at("p1") : "", kAliceGuid);
  EXPECT_EQ(starts[0].params.count("p2") ? starts[0].params.at("p2") : "", kBobGuid);

  // The match keeps its folder in alice's saves, under the match's id.
  const auto started = Lines(a, "road match ([0-9]+) ");
  ASSERT_EQ(started.size(), 1u) << a;
  bool folder = false;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(SaveFolder(kAlice), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory() && it->path().filename() == started[0][0] &&
        it->path().string().find("AsyncSnapshots") != std::string::npos)
      folder = true;
  EXPECT_TRUE(folder) << "no folder of match " << started[0][0] << " under " << SaveFolder(kAlice);

  // Bob's current games list the friendly game, alice its first player.
  const std::string b = Run(kBob, "games");
  // The entry: id, type (1 friendly), final, turns, the first and second player's GUIDs ...
  const auto listed = Lines(b, "online 1 games result 1 code 0 entries ([0-9]+) newturn [01] ([^\n]*)\n");
  ASSERT_EQ(listed.size(), 1u) << b;
  EXPECT_EQ(listed[0][0], "1") << b;
  EXPECT_EQ(listed[0][1].rfind(started[0][0] + ",1,", 0), 0u) << "the friendly game alice started: " << listed[0][1];
  EXPECT_NE(listed[0][1].find(std::string(",") + kAliceGuid + "," + kBobGuid + ","), std::string::npos) << listed[0][1];
}

// The service knows a version above the program's.
class NewerVersionRoadTest : public OnlineRoadTest {
 protected:
  std::string ServiceVersion() const override { return "99.0"; }
};

TEST_F(NewerVersionRoadTest, GoBringsUpTheNewVersionPromptAndAsksForNoGame) {
  const std::string a = Run(kAlice, "friendly-newer", ForBob());
  EXPECT_NE(a.find("frontend popup FEText.NewVersionAvailable.Body\n"), std::string::npos) << a;
  EXPECT_NE(a.find("road done: 11 of 11 steps held\n"), std::string::npos) << a;
  EXPECT_EQ(Requests("version_osx").size(), 1u);
  EXPECT_TRUE(Requests("startGame.php").empty());
}

// ---- The forgot-password screen, end to end ----------------------------------------------------

// Beside alice, whom instance A registers: carol, and dave, whose address holds the characters
// that a form gives a meaning to.
constexpr Account kResetAlice{"alice", "alice@example.test", "alice-pass-8"};
constexpr Account kCarol{"carol", "carol@example.test", "carol-pass-8"};
constexpr Account kDave{"dave", "a+b&op=x@c.test", "dave-pass-88"};
constexpr const char* kNobody = "nobody@example.test";
constexpr const char* kWrongCode = "ABCDEFGHJKLMNPQR";
constexpr int64_t kHalfHourMs = 30 * 60 * 1000;

// A named pipe in the test's folder, held open for writing (and reading, so that opening it never
// waits and the lines stay in it until the instance reads them) while the instance runs: the
// lines the test hands over.
class LinePipe {
 public:
  explicit LinePipe(const std::string& path) : m_Path(path) {
    if (mkfifo(path.c_str(), 0600) == 0) m_Fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  ~LinePipe() {
    if (m_Fd >= 0) close(m_Fd);
    unlink(m_Path.c_str());
  }
  LinePipe(const LinePipe&) = delete;
  LinePipe& operator=(const LinePipe&) = delete;
  const std::string& Path() const { return m_Path; }
  bool IsOpen() const { return m_Fd >= 0; }
  bool Write(const std::string& line) {
    const std::string bytes = line + "\n";
    return m_Fd >= 0 && write(m_Fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

 private:
  std::string m_Path;
  int m_Fd = -1;
};

// One mail of the service's mailbox.
struct Mail {
  std::string to, subject, body;
};

class ForgotPasswordRoadTest : public OnlineRoadTest {
 protected:
  std::string Fixtures() const override {
    std::string accounts;
    int guid = 11;
    for (const Account& a : {kCarol, kDave})
      accounts += std::string(accounts.empty() ? "" : ",") + R"({"guid": )" + std::to_string(guid++) +
                  R"(, "name": ")" + a.name + R"(", "email": ")" + a.email + R"(", "password": ")" + a.password +
                  R"("})";
    return R"({"accounts": [)" + accounts + "]}";
  }

  void SetUp() override {
    OnlineRoadTest::SetUp();
    ASSERT_TRUE(m_Pipe.IsOpen()) << m_Pipe.Path();
  }

  // Instance A: the program running the /ONLINE script headless, its home in the folder "a";
  // its output, every step as expected.
  std::string RunA(const std::string& script) {
    const std::string out = RunScript("a", script);
    ExpectNoSecret("instance A", out);
    return out;
  }

  // Instance B: the roads' client playing the scenario, its home in the folder "b", the pipe's
  // lines its "$lines"; Finish ends it.
  void StartB(const std::string& scenario, std::map<std::string, std::string> values) {
    const std::string home = m_Service.Folder().File("b");
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""},
                                                 {"SDL_VIDEODRIVER", "dummy"}};
    values["lines"] = m_Pipe.Path();
    values.emplace("wrong", kWrongCode);
    std::vector<std::string> args{scenario, "/ONLINECONFIG:" + m_Config};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
    m_B = std::make_unique<ProgramRun>(VUNKS_ONLINE_ROAD_CLIENT, args, env);
  }
  // Whether B's run has got to its step "say <word>".
  bool BReached(const std::string& word) { return m_B->ReadUntil(" say " + word + " ok\n", kGuardMs); }
  // The rest of B's run: its output, the exit code checked.
  std::string FinishB() {
    const int code = m_B->FinishWithin(kGuardMs);
    const std::string out = m_B->GetOutput();
    EXPECT_EQ(code, 0) << "instance B (-1: killed after the guard):\n" << out;
    ExpectNoSecret("instance B", out);
    return out;
  }

  // No address, code or password of the run in that output.
  void ExpectNoSecret(const std::string& who, const std::string& out) { ExpectNoSecretIn(who, out, Mailbox()); }

  std::vector<Mail> Mailbox() {
    std::vector<Mail> mail;
    httplib::Client control("127.0.0.1", m_Service.ControlPort());
    control.set_read_timeout(60);
    const auto reply = control.Get("/outbox");
    EXPECT_TRUE(reply && reply->status == 200);
    if (!reply || reply->status != 200) return mail;
    const nlohmann::json outbox = nlohmann::json::parse(reply->body, nullptr, false);
    if (!outbox.is_object() || !outbox["mail"].is_array()) return mail;
    for (const nlohmann::json& m : outbox["mail"])
      mail.push_back({m.value("to", ""), m.value("subject", ""), m.value("body", "")});
    return mail;
  }
  // The text after "label: " in the newest mail to that address that has one.
  std::string LastMailed(const std::string& address, const std::string& label) {
    std::string found;
    for (const Mail& m : Mailbox()) {
      const size_t at = m.body.find(label + ": ");
      if (m.to != address || at == std::string::npos) continue;
      const size_t start = at + label.size() + 2;
      found = m.body.substr(start, m.body.find('\n', start) - start);
    }
    return found;
  }
  std::string LastCode(const std::string& address) { return LastMailed(address, "Confirmation code"); }

  void AdvanceServiceClock(int64_t ms) {
    httplib::Client control("127.0.0.1", m_Service.ControlPort());
    control.set_read_timeout(60);
    const auto reply = control.Post("/clock?advanceMs=" + std::to_string(ms), "", "text/plain");
    ASSERT_TRUE(reply && reply->status == 200);
  }

  // The service's log holds no address, code or password of the run.
  void ExpectTheServiceLogsNoSecret() {
    const std::vector<Mail> mail = Mailbox();
    ASSERT_EQ(m_Service.Server().Stop(), 0);
    ExpectNoSecretIn("the service", m_Service.Server().Output(), mail);
  }
  void ExpectNoSecretIn(const std::string& who, const std::string& out, const std::vector<Mail>& mail) {
    std::vector<std::string> secrets{kResetAlice.email, kResetAlice.password, kCarol.email, kDave.email, kNobody};
    for (const Mail& m : mail)
      for (const char* label : {"Confirmation code: ", "New password: "})
        if (const size_t at = m.body.find(label); at != std::string::npos)
          secrets.push_back(m.body.substr(at + std::strlen(label), m.body.find('\n', at) - at - std::strlen(label)));
    for (const std::string& secret : secrets)
      EXPECT_EQ(out.find(secret), std::string::npos) << who << " shows " << secret;
  }

  LinePipe m_Pipe{m_Service.Folder().File("lines")};
  std::unique_ptr<ProgramRun> m_B;
};

TEST_F(ForgotPasswordRoadTest, TheMailedCodeTypedOnTheScreenResetsThePasswordAndSignsTheOldTokenOut) {
  const std::string alice = kResetAlice.email, password = kResetAlice.password;
  RunA("newuser " + alice + " alice " + password + " expect result=1 code=0\n");
  ASSERT_TRUE(Mailbox().empty());

  StartB("forgot-reset", {{"email", alice}});
  ASSERT_TRUE(BReached("code-step")) << m_B->GetOutput();
  const std::string code = LastCode(alice);
  ASSERT_EQ(code.size(), 16u) << "one code of 16 characters mailed to alice";
  EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos) << code;
  ASSERT_TRUE(m_Pipe.Write(code));
  const std::string b = FinishB();
  EXPECT_NE(b.find("frontend screen Q7_ForgotPasswordScreen\n"), std::string::npos) << b;
  EXPECT_NE(b.find("road done: "), std::string::npos) << b;

  // The requests B sent after A's sign-up: one "ConfCode", then one "ResetPwd", each an enciphered
  // form with its own field and B's GUID (nobody signed in: empty).
  const std::vector<Decoded> asked = Requests("initUser.php");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].params.at("op"), "NewUser");
  EXPECT_EQ(asked[1].Names(), (std::vector<std::string>{"op", "email", "guid", "version", "lang"}));
  EXPECT_EQ(asked[1].params.at("op"), "ConfCode");
  EXPECT_EQ(asked[2].Names(), (std::vector<std::string>{"op", "ConfCode", "guid", "version", "lang"}));
  EXPECT_EQ(asked[2].params.at("op"), "ResetPwd");
  EXPECT_EQ(asked[2].params.at("ConfCode"), "***") << "the request list never shows a code";
  for (size_t i = 1; i < asked.size(); ++i) {
    EXPECT_EQ(asked[i].method, 1) << "a form POST";
    EXPECT_TRUE(asked[i].enciphered);
    EXPECT_EQ(asked[i].params.at("guid"), "");
    EXPECT_EQ(asked[i].params.at("lang"), "English");
    const std::string& version = asked[i].params.at("version");
    EXPECT_TRUE(!version.empty() && version.find_first_not_of("0123456789") == std::string::npos) << version;
  }

  // The new password came in the mail; A's saved token went with the reset, the mailed password
  // signs alice in.
  const std::string mailed = LastMailed(alice, "New password");
  ASSERT_EQ(mailed.size(), 12u) << "a new password of 12 characters mailed";
  const std::string a = RunA("saved expect result=1 code=-2\nlogin " + alice + " " + mailed +
                             " expect result=1 code=0\nlogin " + alice + " " + password + " expect code=-2\n");
  EXPECT_NE(a.find("online 1 saved result 1 code -2\n"), std::string::npos) << a;
  EXPECT_NE(a.find("online 2 login result 1 code 0 guid "), std::string::npos) << a;
  ExpectTheServiceLogsNoSecret();
}

TEST_F(ForgotPasswordRoadTest, AnAddressWithNoAccountReachesTheCodeStepMailsNothingAndNoCodeWorks) {
  StartB("forgot-refused", {{"email", kNobody}});
  const std::string b = FinishB();
  EXPECT_NE(b.find(" say code-step ok\n"), std::string::npos) << b;
  EXPECT_NE(b.find("frontend popup FEText.ForgotPwd.WrongCode\n"), std::string::npos) << b;
  EXPECT_EQ(b.find("frontend popup FEText.ForgotPwd.EmailNotFound\n"), std::string::npos) << b;
  EXPECT_TRUE(Mailbox().empty());
  ExpectTheServiceLogsNoSecret();
}

TEST_F(ForgotPasswordRoadTest, AnAddressWithFormCharactersReachesTheServiceWholeBesideOneOp) {
  StartB("forgot-code-step", {{"email", kDave.email}});
  FinishB();
  // The code went to exactly that address, so the service read it whole.
  const std::vector<Mail> mail = Mailbox();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].to, kDave.email);
  const std::vector<Decoded> asked = Requests("initUser.php");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Names(), (std::vector<std::string>{"op", "email", "guid", "version", "lang"}));
  EXPECT_EQ(asked[0].params.at("op"), "ConfCode");
  EXPECT_EQ(asked[0].params.at("email"), "***") << "the request list never shows an address";
}

TEST_F(ForgotPasswordRoadTest, ACodeAnotherDeviceAskedForOrOneUsedOnceIsRefused) {
  const std::string alice = kResetAlice.email;
  RunA("newuser " + alice + " alice " + std::string(kResetAlice.password) + " expect result=1 code=0\n");
  StartB("forgot-other-device", {{"email", alice}, {"other", kNobody}});
  ASSERT_TRUE(BReached("code-step")) << m_B->GetOutput();
  // A, signed in as alice, asks for a code of its own, which replaces B's: B types it.
  RunA("reset-code " + alice + " expect result=1 code=0\n");
  ASSERT_EQ(Mailbox().size(), 2u);
  ASSERT_TRUE(m_Pipe.Write(LastCode(alice)));
  ASSERT_TRUE(BReached("second-code")) << m_B->GetOutput();
  ASSERT_EQ(Mailbox().size(), 3u) << "B asked again";
  const std::string code = LastCode(alice);
  ASSERT_TRUE(m_Pipe.Write(code));
  // The reset went through; the code is typed again over an address with no account.
  ASSERT_TRUE(BReached("used-code")) << m_B->GetOutput();
  ASSERT_EQ(Mailbox().size(), 4u) << "the new password";
  ASSERT_TRUE(m_Pipe.Write(code));
  const std::string b = FinishB();
  std::vector<std::string> popups;
  const std::regex popup("frontend popup ([^ \n]+)\n");
  for (std::sregex_iterator m(b.begin(), b.end(), popup), end; m != end; ++m) popups.push_back((*m)[1]);
  EXPECT_EQ(popups, (std::vector<std::string>{"FEText.ForgotPwd.WrongCode", "FEText.ForgotPwd.WrongCode"})) << b;
  EXPECT_EQ(Mailbox().size(), 4u) << "nothing mailed for the address with no account";
  ExpectTheServiceLogsNoSecret();
}

TEST_F(ForgotPasswordRoadTest, AfterFiveWrongCodesTheRightOneIsRefusedUntilTheServiceClockMovesHalfAnHourOn) {
  StartB("forgot-lockout", {{"email", kCarol.email}});
  ASSERT_TRUE(BReached("code-step")) << m_B->GetOutput();
  ASSERT_TRUE(m_Pipe.Write(LastCode(kCarol.email)));
  ASSERT_TRUE(BReached("locked-out")) << m_B->GetOutput();
  EXPECT_EQ(LastMailed(kCarol.email, "New password"), "") << "the right code was refused";
  AdvanceServiceClock(kHalfHourMs);
  ASSERT_TRUE(m_Pipe.Write("go on"));
  ASSERT_TRUE(BReached("new-code")) << m_B->GetOutput();
  const std::vector<Mail> mail = Mailbox();
  ASSERT_EQ(mail.size(), 2u) << "a second code";
  ASSERT_TRUE(m_Pipe.Write(LastCode(kCarol.email)));
  const std::string b = FinishB();
  EXPECT_EQ(LastMailed(kCarol.email, "New password").size(), 12u) << b;
  size_t refused = 0;
  for (size_t at = b.find("frontend popup FEText.ForgotPwd.WrongCode\n"); at != std::string::npos;
       at = b.find("frontend popup FEText.ForgotPwd.WrongCode\n", at + 1))
    ++refused;
  EXPECT_EQ(refused, 6u) << "five wrong codes and the right one" << b;
  // The carol of the fixtures signs in with the mailed password.
  const std::string a = RunA("login " + std::string(kCarol.email) + " " + LastMailed(kCarol.email, "New password") +
                             " expect result=1 code=0\n");
  EXPECT_NE(a.find("online 1 login result 1 code 0 guid "), std::string::npos) << a;
  ExpectTheServiceLogsNoSecret();
}

// Alice's games in the service: carol a third player; game 11 alice's move (turn 0, its match
// folder kept on alice's device, which started it), 12 carol's move (a friendly game, alice
// ahead after one turn) and 13 alice's move in its final turn (bob's game, alice ahead).
class AsyncGamesRoadTest : public OnlineRoadTest {
 protected:
  std::string MoreAccounts() const override { return R"(, {"guid": 3, "name": "carol"})"; }
  // The matchmaking host by its address, as the shipped configuration names it: the main menu's
  // online button is enabled while it is known to be reachable (nothing is sent to it).
  std::string ConfigMore() const override { return R"(, "matchmakingHost": "127.0.0.1")"; }
  std::string FixturesMore() const override {
    return R"(, "games": [{"id": 11, "players": [1, 2]},
                         {"id": 12, "players": [1, 3], "type": 1, "turns": 1, "leading": 0},
                         {"id": 13, "players": [2, 1], "turns": 3, "leading": 1, "finalTurn": true}])";
  }
};

// One cell of the games screen's grid as the client prints it.
struct Cell {
  std::string game, flashing, upper, lower;
};
std::vector<Cell> Cells(const std::string& lines) {
  std::vector<Cell> cells;
  for (const auto& c : Lines(lines, "road cell [0-9]+ game (-?[0-9]+) flashing ([01]) upper \\[([^\n]*)\\] lower "
                                    "\\[([^\n]*)\\]\n"))
    cells.push_back({c[0], c[1], c[2], c[3]});
  return cells;
}

TEST_F(AsyncGamesRoadTest, TheOnlineButtonOpensTheGamesInTheirOrderAndGoEntersThePlayersGame) {
  const std::string a = Run(kAlice, "async-games", {{"game", "11"}});
  EXPECT_NE(a.find("road done: 19 of 19 steps held\n"), std::string::npos) << a;
  EXPECT_NE(a.find("frontend screen Q7_AsyncScreen\n"), std::string::npos) << a;
  // The games screen's two looks: as the list came, and with game 11 pressed.
  const size_t pressed = a.find("click-game");
  ASSERT_NE(pressed, std::string::npos) << a;
  const std::vector<Cell> cells = Cells(a.substr(0, pressed));
  // New game, alice's move (11), her final turn put below New game when met (13), carol's move.
  ASSERT_EQ(cells.size(), 4u) << a;
  EXPECT_EQ(cells[0].game, "-1") << "the New game cell";
  EXPECT_EQ(cells[1].game, "11");
  EXPECT_EQ(cells[2].game, "13");
  EXPECT_EQ(cells[3].game, "12");
  // alice's moves flash; each cell shows the game's type, its opponent and whose turn it is.
  const Cell expected[] = {{"-1", "0", "New Game", ""},
                           {"11", "1", "Ranked vs. bob", "Your turn"},
                           {"13", "1", "Ranked vs. bob", "Final turn"},
                           {"12", "0", "Friendly vs. carol", "carol's turn"}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[i].flashing, expected[i].flashing);
    EXPECT_EQ(cells[i].upper, expected[i].upper);
    EXPECT_EQ(cells[i].lower, expected[i].lower);
  }
  // The selected game's details, and Go entering it.
  const auto details = Lines(a.substr(pressed), "road details game ([0-9-]+) type \\[([^\n]*)\\] versus "
                                                 "\\[([^\n]*)\\] standing \\[([^\n]*)\\] turn \\[([^\n]*)\\] "
                                                 "number \\[([^\n]*)\\] last \\[([^\n]*)\\] go ([01]) warning ([01])\n");
  ASSERT_EQ(details.size(), 1u) << a;
  // Game 11: ranked, against bob, nobody ahead at turn 0, alice's move, no move yet; a game of
  // this device, so Go is shown and enabled and no warning stands.
  EXPECT_EQ(details[0], (std::vector<std::string>{"11", "Ranked", "vs. bob", "", "Your turn", "Turn 0", "No moves yet",
                                                  "1", "0"}));
  const auto entered = Lines(a, "road in-match ([0-9-]+) flow ([0-9]+)\n");
  ASSERT_EQ(entered.size(), 1u) << a;
  EXPECT_EQ(entered[0][0], "11");
  EXPECT_EQ(entered[0][1], "5");
  // The service saw the version checked for the online button and again for Go.
  EXPECT_GE(Requests("version_osx").size(), 2u);
}

// ---- Choosing the opponent, end to end ---------------------------------------------------------

// Alice and bob with avatars of their own, neither yet the other's friend, and no games.
class OpponentRoadTest : public OnlineRoadTest {
 protected:
  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAlice.email +
           R"(", "password": ")" + kAlice.password + R"(", "avatars": [1, 2, 3]},
                         {"guid": 2, "name": "bob", "email": ")" + kBob.email + R"(", "password": ")" +
           kBob.password + R"(", "avatars": [3, 2, 1]}]})";
  }

  // The friends.php requests of that operation so far.
  std::vector<Decoded> FriendsChanges(const std::string& op) {
    std::vector<Decoded> out;
    for (const Decoded& d : Requests("friends.php"))
      if (d.params.count("op") && d.params.at("op") == op) out.push_back(d);
    return out;
  }
  // The friends lists as the service holds them for alice: "users <n>" of each.
  std::string AlicesLists() {
    const std::string out = Run(kAlice, "lists");
    const auto friends = Lines(out, "online 1 friends result 1 code [0-9-]+ users ([0-9]+)[ \n]");
    const auto blocked = Lines(out, "online 1 blocked result 1 code [0-9-]+ users ([0-9]+)[ \n]");
    return (friends.size() == 1 ? friends[0][0] : "?") + " " + (blocked.size() == 1 ? blocked[0][0] : "?");
  }
};

TEST_F(OpponentRoadTest, AliceFindsBobByNameBefriendsAndInvitesHimThenBlocksBefriendsAgainAndPlaysRanked) {
  // Alice: the games screen's Go, Friendly, the search for "bob", his page, add, invite, Go.
  const std::string a = Run(kAlice, "opponent-friendly",
                            {{"opponent", kBob.name}, {"a1", "3"}, {"a2", "2"}, {"a3", "1"}, {"style", "FEText.Normal"}});
  EXPECT_NE(a.find("road done: 34 of 34 steps held\n"), std::string::npos) << a;
  for (const char* screen : {"Q7_AsyncScreen", "Q7_AsyncGameTypeScreen", "Q7_AsyncFindOpponentScreen",
                             "Q7_AsyncViewUserScreen", "Q7_AsyncMatchSettingsScreen"})
    EXPECT_NE(a.find(std::string("frontend screen ") + screen + "\n"), std::string::npos) << screen;
  // Bob's page: the name as searched, his avatar; add enabled until he is a friend.
  const auto page = Lines(a, "road view-user name \\[([^\n]*)\\] avatar 3 2 1 add ([01]) block ([01]) invite ([01])\n");
  ASSERT_EQ(page.size(), 2u) << a;
  EXPECT_EQ(page[0], (std::vector<std::string>{"bob", "1", "1", "1"}));
  EXPECT_EQ(page[1], (std::vector<std::string>{"bob", "0", "1", "1"}));
  EXPECT_EQ(Lines(a, "road match [0-9]+ style FEText.Normal cards 1\n").size(), 1u) << a;

  // The service: the look-up by any credential, one add of bob, one friendly game of the two.
  const std::vector<Decoded> found = Requests("GetUser.php");
  bool lookedUp = false, avatar = false;
  for (const Decoded& d : found) {
    if (d.params.count("op") && d.params.at("op") == "get_guid")
      lookedUp = d.params.count("CredentialsType") && d.params.at("CredentialsType") == "any";
    if (d.params.count("op") && d.params.at("op") == "get_avatar")
      avatar = d.params.count("guid") && d.params.at("guid") == kBobGuid;
  }
  EXPECT_TRUE(lookedUp);
  EXPECT_TRUE(avatar);
  const std::vector<Decoded> added = FriendsChanges("add_friend");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].params.count("CredentialsValue") ? added[0].params.at("CredentialsValue") : "", kBobGuid);
  const std::vector<Decoded> starts = Requests("startGame.php");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].params.count("type") ? starts[0].params.at("type") : "", "friendly");
  EXPECT_EQ(starts[0].params.count("p1") ? starts[0].params.at("p1") : "", kAliceGuid);
  EXPECT_EQ(starts[0].params.count("p2") ? starts[0].params.at("p2") : "", kBobGuid);

  // Bob's games screen: the friendly game, alice's invitation, set apart by its box.
  const std::string b = Run(kBob, "games-screen");
  const std::vector<Cell> cells = Cells(b);
  ASSERT_EQ(cells.size(), 2u) << b;
  EXPECT_EQ(cells[0].game, "-1");
  EXPECT_EQ(cells[1].upper, "Friendly vs. alice") << b;
  const auto started = Lines(a, "road match ([0-9]+) ");
  ASSERT_EQ(started.size(), 1u) << a;
  EXPECT_EQ(cells[1].game, started[0][0]) << "the game alice started";
  const auto boxes = Lines(b, "road cell-look ([0-9]+) box ([0-9]+)\n");
  ASSERT_EQ(boxes.size(), 2u) << b;
  EXPECT_NE(boxes[1][1], boxes[0][1]) << "an invitation's box stands apart from New game's";
  EXPECT_EQ(AlicesLists(), "1 0");

  // Alice again: bob is her friend; blocked from her friends list, befriended from the block
  // list; then Ranked.
  const size_t before = Requests().size();
  const std::string again = Run(kAlice, "opponent-friends");
  EXPECT_NE(again.find("road done: 32 of 32 steps held\n"), std::string::npos) << again;
  const auto lists = Lines(again, "road friends-list (friends|block) cells 1 selected \\[([^\n]*)\\] fill [0-9]+ ms\n");
  ASSERT_EQ(lists.size(), 2u) << again;
  EXPECT_EQ(lists[0], (std::vector<std::string>{"friends", "bob"}));
  EXPECT_EQ(lists[1], (std::vector<std::string>{"block", "bob"}));
  EXPECT_EQ(FriendsChanges("add_blocked").size(), 1u);
  EXPECT_EQ(FriendsChanges("add_friend").size(), 2u);
  // The ranked start: one version request and one ranked start after the last friends change,
  // and a match with no style name.
  const std::vector<Decoded> all = Requests();
  size_t last = before;
  for (size_t i = before; i < all.size(); ++i)
    if (all[i].endpoint.find("friends.php") != std::string::npos && all[i].params.count("op") &&
        all[i].params.at("op") == "add_friend")
      last = i;
  std::vector<std::string> after;
  for (size_t i = last + 1; i < all.size(); ++i)
    if (all[i].endpoint.find("version") != std::string::npos || all[i].endpoint.find("startGame.php") != std::string::npos)
      after.push_back(all[i].endpoint.substr(all[i].endpoint.rfind('/') + 1) +
                      (all[i].params.count("type") ? " " + all[i].params.at("type") : ""));
  EXPECT_EQ(after, (std::vector<std::string>{"version_osx", "startGame.php ranked"}));
  EXPECT_EQ(Lines(again, "road match [0-9]+ style - cards 1\n").size(), 1u) << again;
  EXPECT_EQ(AlicesLists(), "1 0");
}

// ---- The social hub and the recent opponents, end to end --------------------------------------

// Alice and bob finished two games against each other (bob won the first, alice the latest) and
// alice one against carol (carol won): the finished games as the service keeps them, each
// completed by the player who saw its final turn.
class SocialRoadTest : public OnlineRoadTest {
 protected:
  std::string MoreAccounts() const override {
    return R"(, {"guid": 3, "name": "carol", "email": "carol@example.invalid", "password": "carol-pass-8"})";
  }
  std::string FixturesMore() const override {
    return R"(, "games": [{"id": 1, "players": [1, 2], "turns": 4, "leading": 1, "finalTurn": true},
                          {"id": 3, "players": [1, 3], "turns": 4, "leading": 1, "finalTurn": true},
                          {"id": 2, "players": [1, 2], "turns": 5, "leading": 0, "finalTurn": true}])";
  }
  // Whether the run held every step of its scenario.
  static bool AllHeld(const std::string& out) {
    const auto done = Lines(out, "road done: ([0-9]+) of ([0-9]+) steps held\n");
    return done.size() == 1 && done[0][0] == done[0][1];
  }
  void SetUp() override {
    OnlineRoadTest::SetUp();
    Run(kAlice, "complete-games", {{"first", "1"}, {"second", "3"}});
    Run(kBob, "complete-game", {{"first", "2"}});
  }
};

TEST_F(SocialRoadTest, AliceBefriendsHerLatestOpponentFromHerRecentPlayersAndBobBlocksHer) {
  const std::string a = Run(kAlice, "social-befriend", {{"cells", "2"}, {"text", "hello"}});
  EXPECT_TRUE(AllHeld(a)) << a;
  for (const char* screen : {"Q7_SocialScreen", "Q7_RecentPlayersScreen", "Q7_FriendsList"})
    EXPECT_NE(a.find(std::string("frontend screen ") + screen + "\n"), std::string::npos) << screen;
  // One cell for bob (the latest game, won) and one for carol.
  const auto cells = Lines(a, "road recent-player (contact[0-9]+) \\[([^\n]*)\\] \\[([^\n]*)\\]\n");
  ASSERT_GE(cells.size(), 2u) << a;
  EXPECT_EQ(cells[0], (std::vector<std::string>{"contact0", "bob", "You won!"}));
  EXPECT_EQ(cells[1][1], "carol");
  EXPECT_EQ(cells[1][2], "You lost");
  EXPECT_NE(a.find("road recent-players cells 2 selected [bob]\n"), std::string::npos) << a;
  EXPECT_NE(a.find("road friends-list friends cells 1 selected [bob]"), std::string::npos) << a;
  EXPECT_NE(a.find("click MessageButton ok\n"), std::string::npos) << a;
  EXPECT_NE(a.find("click SendButton ok\n"), std::string::npos) << a;
  // The service: the previous games asked for with revision 2, one add of bob.
  bool previous = false;
  for (const Decoded& d : Requests("getGames.php"))
    previous = previous || (d.params.count("type") && d.params.at("type") == "previous" &&
                            d.params.count("revision") && d.params.at("revision") == "2");
  EXPECT_TRUE(previous);
  int adds = 0;
  for (const Decoded& d : Requests("friends.php"))
    if (d.params.count("op") && d.params.at("op") == "add_friend") {
      ++adds;
      EXPECT_EQ(d.params.count("CredentialsValue") ? d.params.at("CredentialsValue") : "", kBobGuid);
    }
  EXPECT_EQ(adds, 1);

  // Alice wrote to bob from her friends list; bob reads it in his hub's viewer and answers: alice
  // is not his friend, so he is asked first, and Yes opens the send panel addressed to her.
  const std::string m = Run(kBob, "read-message");
  EXPECT_TRUE(AllHeld(m)) << m;
  const auto panels = Lines(m, "road hub-panels view ([01]) \\[([^\n]*)\\] \\[([^\n]*)\\] send ([01]) \\[([^\n]*)\\]\n");
  ASSERT_EQ(panels.size(), 2u) << m;
  EXPECT_EQ(panels[0], (std::vector<std::string>{"1", "alice", "hello", "0", ""}));
  EXPECT_EQ(panels[1][3], "1");
  EXPECT_EQ(panels[1][4], "alice");

  // Bob's recent players: alice once (two games of one name), blocked; his hub then offers the
  // block list with her in it.
  const std::string b = Run(kBob, "social-block", {{"cells", "1"}});
  EXPECT_TRUE(AllHeld(b)) << b;
  EXPECT_NE(b.find("road recent-players cells 1 selected [alice]\n"), std::string::npos) << b;
  EXPECT_NE(b.find("road friends-list block cells 1 selected [alice]"), std::string::npos) << b;
  int blocks = 0;
  for (const Decoded& d : Requests("friends.php"))
    if (d.params.count("op") && d.params.at("op") == "add_blocked") {
      ++blocks;
      EXPECT_EQ(d.params.count("CredentialsValue") ? d.params.at("CredentialsValue") : "", kAliceGuid);
    }
  EXPECT_EQ(blocks, 1);
}

// ---- Registering and signing in through the account screens, end to end ------------------------

// Nobody in the service at first: alice registers through the screens. Her password holds the
// characters a form gives a meaning to. Each instance is named after its save folder: bob's
// instance and carol's type alice's e-mail.
constexpr Account kNewAlice{"alice", "alice@example.test", "Typed+Alice&pw=7"};
constexpr Account kAliceOnBob{"bob", "alice@example.test", "Typed+Alice&pw=7"};
constexpr Account kAliceAgainOnCarol{"carol", "alice@example.test", "Carol+Own&pw=9"};
constexpr const char* kWrongPassword = "Wrong+Alice&pw=8";

class AccountRoadTest : public OnlineRoadTest {
 protected:
  std::string Fixtures() const override { return R"({"accounts": []})"; }
  // The matchmaking host known reachable: the main menu's online button is enabled.
  std::string ConfigMore() const override { return R"(, "matchmakingHost": "127.0.0.1")"; }

  // The signed-in account's GUID and user name an instance printed, "" when none.
  static std::vector<std::string> SignedIn(const std::string& out) {
    const auto in = Lines(out, "road signed-in guid ([0-9a-f-]{36}) name ([^\n]*)\n");
    return in.size() == 1 ? in[0] : std::vector<std::string>{};
  }
  // The "initUser.php" requests of that operation.
  std::vector<Decoded> Operations(const std::string& op) {
    std::vector<Decoded> out;
    for (const Decoded& d : Requests("initUser.php"))
      if (d.params.count("op") && d.params.at("op") == op) out.push_back(d);
    return out;
  }
  // No byte sequence of the instance's own typed password in its folders.
  void ExpectNoSecretIn(const Account& who) {
    EXPECT_EQ(VunksTest::FilesHolding(m_Service.Folder().File(who.name), who.password), std::vector<std::string>{})
        << "a typed password kept in " << who.name << "'s folders";
  }
  void ExpectNoPasswordIn(const Account& who) {
    for (const char* secret : {kNewAlice.password, kWrongPassword, kAliceAgainOnCarol.password})
      EXPECT_EQ(VunksTest::FilesHolding(m_Service.Folder().File(who.name), secret), std::vector<std::string>{})
          << "a typed password kept in " << who.name << "'s folders";
  }
};

TEST_F(AccountRoadTest, AliceRegistersInFrontOfTheGamesBobsInstanceSignsInAsHerAndHerOwnSignsInByItself) {
  // Alice's first run: the title's sign-in screen closed, the online button, the new account.
  const std::string a = Run(kNewAlice, "register-online", {{"name", "alice"}});
  EXPECT_NE(a.find("road done: "), std::string::npos) << a;
  const std::vector<std::string> alice = SignedIn(a);
  ASSERT_EQ(alice.size(), 2u) << a;
  EXPECT_EQ(alice[1], "alice");
  EXPECT_NE(a.find("frontend screen Q7_AccountEmailScreen\n"), std::string::npos) << a;
  EXPECT_NE(a.find("frontend screen Q7_AsyncScreen\n"), std::string::npos) << a;
  // The service registered her once with the typed name, by a form POST (the password only in
  // it), then signed her in.
  const std::vector<Decoded> registered = Operations("NewUser");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].method, 1) << "a form POST";
  EXPECT_TRUE(registered[0].enciphered);
  EXPECT_EQ(registered[0].params.count("username") ? registered[0].params.at("username") : "", "alice");
  EXPECT_EQ(registered[0].params.count("phonenum") ? registered[0].params.at("phonenum") : "?", "") << "the phone cleared";
  EXPECT_EQ(Operations("LogIn").size(), 1u);
  // Her save folder holds her account, and no byte sequence of the typed password.
  bool account = false;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(SaveFolder(kNewAlice), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == "guid2") account = true;
  EXPECT_TRUE(account) << "no account file under " << SaveFolder(kNewAlice);
  ExpectNoPasswordIn(kNewAlice);

  // Bob's instance: alice's e-mail with a wrong password, then the right one.
  const std::string b = Run(kAliceOnBob, "sign-in-typed", {{"wrong", kWrongPassword}});
  EXPECT_EQ(b.find(kWrongPassword), std::string::npos) << "a password shown:\n" << b;
  EXPECT_NE(b.find("frontend popup FEText.ErrorIncorrectPassword\n"), std::string::npos) << b;
  EXPECT_EQ(SignedIn(b), alice) << b;
  EXPECT_EQ(Operations("LogIn").size(), 3u);
  ExpectNoPasswordIn(kAliceOnBob);

  // Alice's instance started again on the same save folder: past the title, signed in by itself.
  const std::string again = Run(kNewAlice, "sign-in-saved");
  EXPECT_EQ(SignedIn(again), alice) << again;
  EXPECT_NE(again.find("frontend screen Q7_AccountLoginScreen2\n"), std::string::npos) << again;
  EXPECT_EQ(again.find("frontend screen Q7_AccountEmailScreen\n"), std::string::npos) << again;
  EXPECT_EQ(Operations("LogIn").size(), 4u);
  ExpectNoPasswordIn(kNewAlice);

  // A third save folder registering alice's e-mail again: refused, nobody signed in.
  const std::string c = Run(kAliceAgainOnCarol, "register-taken", {{"name", "carol"}});
  EXPECT_NE(c.find("frontend popup FEText.ErrorDuplicateEmail\n"), std::string::npos) << c;
  EXPECT_EQ(c.find("road signed-in "), std::string::npos) << c;
  EXPECT_EQ(Operations("NewUser").size(), 2u);
  ExpectNoPasswordIn(kAliceAgainOnCarol);
  // The service's log holds none of the typed passwords.
  ASSERT_EQ(m_Service.Server().Stop(), 0);
  const std::string log = m_Service.Server().Output();
  for (const char* secret : {kNewAlice.password, kWrongPassword, kAliceAgainOnCarol.password})
    EXPECT_EQ(log.find(secret), std::string::npos) << "the service's log shows a password";
}

// The sign-in gate in front of a screen needing an account (the account help page): carol
// registers through its sign-up and is signed in; a second instance signs in as her through
// the gate; a third closes it and lands below the help page.
constexpr Account kGateCarol{"carol", "carol@example.test", "Gate+Carol&pw=5"};
constexpr Account kGateCarolOnDave{"dave", "carol@example.test", "Gate+Carol&pw=5"};
constexpr Account kGateErin{"erin", "erin@example.test", "unused-pass-1"};

TEST_F(AccountRoadTest, CarolRegistersThroughTheGateASecondInstanceSignsInThroughItAThirdClosesIt) {
  const std::string a = Run(kGateCarol, "gate-register", {{"name", "carol"}});
  const std::vector<std::string> carol = SignedIn(a);
  ASSERT_EQ(carol.size(), 2u) << a;
  EXPECT_EQ(carol[1], "carol");
  EXPECT_NE(a.find("frontend screen Q7_AccountSignupScreen\n"), std::string::npos) << a;
  EXPECT_NE(a.find("frontend screen Q7_AccountHelpScreen\n"), std::string::npos) << a;
  const std::vector<Decoded> registered = Operations("NewUser");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].params.count("username") ? registered[0].params.at("username") : "", "carol");
  ExpectNoSecretIn(kGateCarol);

  const std::string b = Run(kGateCarolOnDave, "gate-sign-in");
  EXPECT_EQ(SignedIn(b), carol) << b;
  ExpectNoSecretIn(kGateCarolOnDave);

  const std::string c = Run(kGateErin, "gate-close");
  EXPECT_EQ(c.find("road signed-in "), std::string::npos) << c;
  EXPECT_EQ(c.find("frontend screen Q7_AccountHelpScreen\n"), std::string::npos) << "the target skipped:\n" << c;
}

}  // namespace

// ---- The daily bonus, end to end -------------------------------------------------------------

// The service holds a daily bonus for each: alice's seventh day (server day 14) with coins and a
// gold card pack, bob's and carol's first (server day 8) with coins.
class DailyBonusRoadTest : public OnlineRoadTest {
 protected:
  std::string MoreAccounts() const override {
    return std::string(R"(, {"guid": 3, "name": "carol", "email": ")") + kCarol.email + R"(", "password": ")" +
           kCarol.password + R"("})";
  }
  std::string FixturesMore() const override {
    return R"(, "pending": [{"owner": 1, "type": 1, "text": "coin=100,CardPackGold=1", "number": 14},
                            {"owner": 2, "type": 1, "text": "coin=20", "number": 8},
                            {"owner": 3, "type": 1, "text": "coin=20", "number": 8}])";
  }
  // Every step of the run held.
  static bool AllHeld(const std::string& out) {
    const auto done = Lines(out, "road done: ([0-9]+) of ([0-9]+) steps held\n");
    return done.size() == 1 && done[0][0] == done[0][1];
  }
  // The numbers of a line's "a,b,c" list.
  static std::vector<long> Numbers(const std::string& list) {
    std::vector<long> numbers;
    std::istringstream in(list);
    for (std::string n; std::getline(in, n, ',');) numbers.push_back(std::stol(n));
    return numbers;
  }
  // The balances the results steps printed, in order.
  static std::vector<long> Coins(const std::string& out) {
    std::vector<long> coins;
    for (const auto& m : Lines(out, "results result 1 code [0-9-]+ coins ([0-9]+)")) coins.push_back(std::stol(m[0]));
    return coins;
  }
};

TEST_F(DailyBonusRoadTest, EachPlayerIsGreetedWithTheBonusOnceAndItsRewardIsCredited) {
  // Alice, on the main menu: the seventh day's panel with its card fan, the card bonus's pop-up
  // after Accept, the coins and the free pack credited; the pack then bought in the shop.
  const std::string a = Run(kAlice, "daily-bonus-7");
  EXPECT_TRUE(AllHeld(a)) << a;
  const std::vector<long> aliceCoins = Coins(a);
  ASSERT_EQ(aliceCoins.size(), 3u) << a;
  EXPECT_EQ(aliceCoins[1], aliceCoins[0] + 100) << a;
  // The free pack on disk, then bought in the card-pack shop for nothing.
  const auto stored = Lines(a, "road stored AwardedCardPackGold ([0-9-]+)\n");
  ASSERT_EQ(stored.size(), 2u) << a;
  EXPECT_EQ(stored[0][0], "1") << a;
  EXPECT_EQ(stored[1][0], "0") << a;
  EXPECT_EQ(aliceCoins[2], aliceCoins[1]) << "the free pack cost nothing:\n" << a;
  EXPECT_NE(a.find("frontend screen Q7_NewCardsScreen\n"), std::string::npos) << a;
  // The shop's cells: the gold pack's (the third row, chosen and so in view) shows the free
  // marker in gold before its name, and only that one has it.
  const auto packs = Lines(a, "road pack ([0-9]+) shown ([01]) text ([^\n]*)\n");
  ASSERT_GE(packs.size(), 3u) << a;
  int gold = 0;
  for (const auto& pack : packs) {
    const bool free = pack[2].rfind("%25COL(248%2C212%2C13)%25Free%25COL(DEF%2CDEF%2CDEF)%25%20-%20", 0) == 0;
    EXPECT_EQ(free, pack[0] == "2") << pack[0] << " " << pack[2];
    if (pack[0] != "2") continue;
    ++gold;
    EXPECT_EQ(pack[1], "1") << "the gold pack's cell shows";
    EXPECT_NE(pack[2].find("Gold%20Pack"), std::string::npos) << pack[2];
  }
  EXPECT_EQ(gold, 1) << a;
  // The deck before the purchase and after: it gained exactly the cards the new-cards screen
  // dealt, and that is the deck alice's next run reads from her save.
  const auto decks = Lines(a, "road deck ([0-9,]+)\n");
  const auto dealt = Lines(a, "road new-cards ([0-9,]+)\n");
  ASSERT_EQ(decks.size(), 2u) << a;
  ASSERT_EQ(dealt.size(), 1u) << a;
  const std::vector<long> before = Numbers(decks[0][0]), after = Numbers(decks[1][0]);
  ASSERT_EQ(before.size(), 47u) << a;
  ASSERT_EQ(after.size(), 47u) << a;
  std::vector<long> gained(47, 0);
  for (const long card : Numbers(dealt[0][0])) {
    ASSERT_TRUE(card >= 0 && card < 47) << card;
    ++gained[static_cast<size_t>(card)];
  }
  EXPECT_GT(Numbers(dealt[0][0]).size(), 0u) << a;
  for (size_t card = 0; card < 47; ++card) EXPECT_EQ(after[card], before[card] + gained[card]) << "card " << card;

  // Bob, a second process, the program itself running an /ONLINE script headless: signed in
  // through the chain, the one message on screen is the daily bonus of his first day, whose
  // button (Accept, "OK") takes him on with 20 coins more.
  const std::string b = RunScript(kBob.name, std::string("results expect result=1\nsignin ") + kBob.email + " " +
                                                 kBob.password + " expect result=1 code=0\n" +
                                                 "popup expect result=1 code=1\npress 0 expect result=1 code=1\n" +
                                                 "wait 5\nresults expect result=1\nstate expect code=11\n");
  EXPECT_EQ(b.find(kBob.password), std::string::npos) << "a credential shown:\n" << b;
  EXPECT_EQ(b.find(kBob.email), std::string::npos) << "a credential shown:\n" << b;
  // One message waits when the sign-in has done its part, and it is the bonus.
  EXPECT_EQ(Lines(b, "online 2 signin result 1 code 0 state 8 messages 1 guid " + std::string(kBobGuid) + "\n").size(),
            1u)
      << b;
  const auto popups = Lines(b, "online [0-9]+ popup result ([^\n]*)\n");
  ASSERT_EQ(popups.size(), 1u) << b;
  EXPECT_EQ(popups[0][0], "1 code 1 type 1 day 8 text coin=20 buttons OK") << b;
  const auto bobCoins = Lines(b, "online [0-9]+ results result 1 code [0-9-]+ coins ([0-9]+)");
  ASSERT_EQ(bobCoins.size(), 2u) << b;
  EXPECT_EQ(std::stol(bobCoins[1][0]), std::stol(bobCoins[0][0]) + 20) << b;

  // Carol, on her first day, through the roads' client: Accept closes the panel at once.
  const std::string c = Run(kCarol, "daily-bonus-1");
  EXPECT_TRUE(AllHeld(c)) << c;
  const std::vector<long> carolCoins = Coins(c);
  ASSERT_EQ(carolCoins.size(), 2u) << c;
  EXPECT_EQ(carolCoins[1], carolCoins[0] + 20) << c;
  // Each read its pending data and acknowledged the bonus.
  EXPECT_EQ(Requests("getPendingData.php").size(), 6u);

  // Signing in again: no bonus, nothing gained.
  const std::map<std::string, long> last{
      {kAlice.name, aliceCoins[2]}, {kBob.name, std::stol(bobCoins[1][0])}, {kCarol.name, carolCoins[1]}};
  for (const Account& who : {kAlice, kBob, kCarol}) {
    const std::string again = Run(who, "daily-bonus-none");
    EXPECT_TRUE(AllHeld(again)) << again;
    if (std::string(who.name) == kAlice.name) {
      const auto deck = Lines(again, "road deck ([0-9,]+)\n");
      ASSERT_EQ(deck.size(), 1u) << again;
      EXPECT_EQ(deck[0][0], decks[1][0]) << "the bought cards were saved";
    }
    EXPECT_EQ(Lines(again, "signin result 1 code [0-9-]+ state 11 messages 0").size(), 1u) << again;
    const std::vector<long> coins = Coins(again);
    ASSERT_EQ(coins.size(), 2u) << again;
    EXPECT_EQ(coins[1], coins[0]) << again;
    EXPECT_EQ(coins[0], last.at(who.name)) << again;
  }
}

// ---- The leaderboards and achievements, end to end ---------------------------------------------

// Board 0 with sixty players' scores (alice and bob among them), alice and bob each other's
// friends.
class BoardsRoadTest : public OnlineRoadTest {
 protected:
  std::string MoreAccounts() const override {
    std::string more;
    for (int i = 3; i <= 60; ++i)
      more += ",{\"guid\": " + std::to_string(i) + ", \"name\": \"player" + std::to_string(i) +
              "\", \"email\": \"p" + std::to_string(i) + "@example.invalid\", \"password\": \"pass-word-" +
              std::to_string(i) + "\"}";
    return more;
  }
  std::string FixturesMore() const override {
    // Everybody's score on board 0 but bob's, which his instance submits; all different.
    std::string scores = ",\"scores\": [{\"guid\": 1, \"board\": 0, \"score\": 1510}";
    for (int i = 3; i <= 60; ++i)
      scores += ",{\"guid\": " + std::to_string(i) + ", \"board\": 0, \"score\": " + std::to_string(3000 - 25 * i) + "}";
    scores += "], \"lists\": [{\"owner\": 1, \"kind\": \"friends\", \"members\": [2]},"
              " {\"owner\": 2, \"kind\": \"friends\", \"members\": [1]}]";
    return scores;
  }
  struct BoardRow {
    std::string rank, name, score, colour;
  };
  // The rows each "board" step printed, one list a step, with its header.
  static std::vector<std::pair<std::string, std::vector<BoardRow>>> Boards(const std::string& out) {
    std::vector<std::pair<std::string, std::vector<BoardRow>>> boards;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("road board entries ", 0) == 0) boards.push_back({line, {}});
      std::smatch m;
      static const std::regex row("road board-row (\\S+) \\[([^\\]]*)\\] (\\S+) colour (\\d+)");
      if (!boards.empty() && std::regex_match(line, m, row)) boards.back().second.push_back({m[1], m[2], m[3], m[4]});
    }
    return boards;
  }
};

TEST_F(BoardsRoadTest, BobsScoreStandsOnTheBoardThePagesRunToTheEndAndTheViewsAndFriendsFilter) {
  const std::string b = Run(kBob, "board-submit");
  ASSERT_NE(b.find("road done:"), std::string::npos) << b;
  const std::string a = Run(kAlice, "leaderboards");
  ASSERT_NE(a.find("frontend screen Q7_LeaderboardsScreen\n"), std::string::npos) << a;
  const auto boards = Boards(a);
  {
    std::string asked;
    for (const Decoded& d : Requests("leaderboards.php"))
      for (const auto& [k, v] : d.pairs) asked += k + "=" + v + (&v == &d.pairs.back().second ? "\n" : "&");
    ASSERT_EQ(boards.size(), 6u) << a << asked;
  }
  // The first page: ranks 1 to 28 in score order, bob (1,520) at his place among them.
  std::vector<std::string> seen;
  for (size_t page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const auto& rows = boards[page].second;
    const size_t want = page < 2 ? 28 : 4;
    ASSERT_EQ(rows.size(), 28 * page + want) << boards[page].first;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].rank, std::to_string(i + 1)) << i;
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(std::stoi(rows[i - 1].score), std::stoi(rows[i].score));
  }
  const auto& all = boards[2].second;
  for (const BoardRow& r : all) seen.push_back(r.rank);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size()) << "no rank twice";
  const auto bob = std::find_if(all.begin(), all.end(), [](const BoardRow& r) { return r.name == "bob"; });
  ASSERT_NE(bob, all.end());
  EXPECT_EQ(bob->score, "1520");
  EXPECT_NE(boards[2].first.find("next 1"), std::string::npos) << "the last page held rows";
  // A page below the end holds nothing: no "next" row any more.
  EXPECT_EQ(boards[3].second.size(), 60u);
  EXPECT_NE(boards[3].first.find("next 0"), std::string::npos) << boards[3].first;
  // Around alice: her row green.
  const auto& around = boards[4].second;
  const auto alice = std::find_if(around.begin(), around.end(), [](const BoardRow& r) { return r.name == "alice"; });
  ASSERT_NE(alice, around.end()) << a;
  EXPECT_EQ(alice->colour, "22");
  // Friends only: alice and bob.
  std::set<std::string> friends;
  for (const BoardRow& r : boards[5].second) friends.insert(r.name);
  EXPECT_EQ(friends, (std::set<std::string>{"alice", "bob"})) << a;
}

TEST_F(BoardsRoadTest, BobsReportedAchievementsShowEarnedAndTheRestLocked) {
  const std::string b = Run(kBob, "board-submit");
  ASSERT_NE(b.find("road done:"), std::string::npos) << b;
  const std::string a = Run(kBob, "achievements");
  const auto cells = Lines(a, "road achievement (AchievementItem[0-9]+) earned ([01]) icon ([0-9-]+)\n");
  ASSERT_EQ(cells.size(), 22u) << a;
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[i][0], "AchievementItem" + std::to_string(i + 1));
    const bool earned = i == 0 || i == 3 || i == 17;
    EXPECT_EQ(cells[i][1], earned ? "1" : "0");
    if (!earned) {
      EXPECT_EQ(cells[i][2], "305");
    }
  }
}

TEST_F(BoardsRoadTest, SignedOutTheTapLeadsThroughTheSignInGateToTheFirstPageAndBackToTheHub) {
  const std::string a = Run(kAlice, "board-gate");
  EXPECT_NE(a.find("road done: 19 of 19 steps held\n"), std::string::npos) << a;
  const auto boards = Boards(a);
  ASSERT_EQ(boards.size(), 1u) << a;
  EXPECT_EQ(boards[0].second.size(), 28u) << a;
  // Before the sign-in the screen asked for nothing: the one leaderboard request is the fresh
  // screen's first page.
  EXPECT_EQ(Requests("leaderboards.php").size(), 1u);
}
