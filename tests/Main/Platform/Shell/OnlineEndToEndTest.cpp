// Instances of the game meeting one loopback web service through /ONLINE scripts: the service on
// 127.0.0.1 on a free port with a fresh database and the test's certificate authority, each
// instance with a home and save folder of its own, pointed at the service with /ONLINECONFIG.
//
//   A registers alice, runs the cloud sync and stores a cloud save; B signs in as alice with the password and fetches
//   the same bytes, then asks for a password reset's code; C (in a window) registers bob and
//   finds alice's GUID by name and by e-mail; A, started again, signs in with its saved token
//   alone; B resets alice's password with the code from the service's outbox; A's saved sign-in
//   is then refused with -2.
//
// No output of an instance, its whole log included, holds the password, the e-mail address or
// the confirmation code.
//
// The player's world, between two instances and accounts of the service's fixtures: bob adds
// alice as a friend and sends her a message, which she reads (new, then seen), deletes, and
// finds gone; both submit scores to the boards kept high and kept low; alice reports
// achievements and reads them back, lists and acknowledges what the fixtures keep for her, and
// sets and reads her badge. No output holds the message's text.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/LoopbackWebService.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

constexpr int kGuardMs = 120000;
constexpr const char* kRequestKey = "7a6b5c4d3e2f10017a6b5c4d3e2f10017a6b5c4d3e2f10017a6b5c4d3e2f1001";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";
constexpr const char* kBobEmail = "bob@example.invalid";
constexpr const char* kBobPassword = "bob-pass-88";

std::string Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OnlineEndToEndTest : public ::testing::Test {
 protected:
  // The service's fixtures (none by default).
  virtual std::string Fixtures() const { return std::string(); }

  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = Fixtures();
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.control = true;
    options.moreArgs = {"--db", m_Folder.File("service.db")};
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Folder.File("client.json"));
  }

  // Runs an instance with its home in the folder of that name (headless, or in a window on the
  // tests' X server) and the script, with more switches; its output, the exit code checked.
  std::string RunInstance(const std::string& instance, const std::string& script, bool windowed = false,
                          int exitCode = 0, const std::vector<std::string>& more = {}) {
    const std::string home = m_Folder.File(instance);
    std::map<std::string, std::string> env{{"HOME", home},
                                           {"XDG_DATA_HOME", home + "/share"},
                                           {"XDG_STATE_HOME", home + "/state"},
                                           {"WAYLAND_DISPLAY", ""},
                                           {"DISPLAY", ""}};
    std::vector<std::string> args{"/ONLINE:" + Write(m_Folder.File(instance + "-" + std::to_string(++m_Runs) + ".online"),
                                                     script),
                                  "/ONLINECONFIG:" + m_Config};
    if (windowed) {
      ShellTest::XvfbServer* x = ShellTest::XvfbServer::Shared();
      EXPECT_FALSE(x->GetDisplay().empty()) << x->GetError();
      env["DISPLAY"] = x->GetDisplay();
      env["SDL_VIDEODRIVER"] = "x11";
      env["LIBGL_ALWAYS_SOFTWARE"] = "1";
      env["LSAN_OPTIONS"] = "detect_leaks=0";
      args.push_back("/UNPACED");
    }
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun run(args, env);
    EXPECT_EQ(run.FinishWithin(kGuardMs), exitCode) << instance << ":\n" << run.GetOutput();
    const std::string out = run.GetOutput();
    if (exitCode == 0) {
      EXPECT_NE(out.find("steps as expected"), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("running headless") == std::string::npos, windowed) << out;
    for (const std::string& secret : {std::string(kAlicePassword), std::string(kAliceEmail), std::string(kBobPassword),
                                     std::string(kBobEmail)})
      EXPECT_EQ(out.find(secret), std::string::npos) << instance << " shows a credential:\n" << out;
    return out;
  }

  // The GUIDs of the output's lines of step n, in order.
  static std::vector<std::string> Guids(const std::string& out) {
    std::vector<std::string> guids;
    const std::regex line("online [0-9]+ [a-z-]+ result 1 code [0-9]+ guid ([0-9a-f-]{36})\n");
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) guids.push_back((*m)[1]);
    return guids;
  }

  // The latest confirmation code mailed to that address.
  std::string MailedCode(const std::string& address) {
    httplib::Client control("127.0.0.1", m_Service.ControlPort());
    control.set_read_timeout(60);
    const auto reply = control.Get("/outbox");
    if (!reply || reply->status != 200) return std::string();
    const nlohmann::json outbox = nlohmann::json::parse(reply->body, nullptr, false);
    std::string code;
    const std::regex codeLine("Confirmation code: ([A-Z0-9]+)");
    for (const nlohmann::json& mail : outbox["mail"]) {
      std::smatch m;
      const std::string body = mail["body"].get<std::string>();
      if (mail["to"] == address && std::regex_search(body, m, codeLine)) code = m[1];
    }
    return code;
  }

  VunksTest::LoopbackWebService m_Service{"vunks-online-e2e"};
  const VunksTest::TempFolder& m_Folder = m_Service.Folder();
  std::string m_Config;
  int m_Runs = 0;
};

TEST_F(OnlineEndToEndTest, TwoPlayersMeetOneServiceAndAResetRevokesTheSavedToken) {
  std::string save(40000, '\0');
  for (size_t i = 0; i < save.size(); ++i) save[i] = static_cast<char>((i * 7919) >> 5);
  const std::string upload = Write(m_Folder.File("upload.bin"), save);
  const std::string alice = std::string(kAliceEmail), password = kAlicePassword;

  // The sync stores A's fresh local save first (there is none in the cloud yet); the upload
  // then replaces it with the test's bytes.
  const std::string a1 = RunInstance("a", "newuser " + alice + " alice " + password + " expect result=1 code=0\n" +
                                              "cloud-sync expect result=1\n" + "cloud-upload " + upload +
                                              " expect result=1 code=0\n");
  const std::vector<std::string> aliceGuid = Guids(a1);
  ASSERT_EQ(aliceGuid.size(), 1u) << a1;
  EXPECT_NE(a1.find("online 3 cloud-upload result 1 code 0 bytes 40000\n"), std::string::npos) << a1;

  const std::string download = m_Folder.File("b-download.bin");
  const std::string b1 = RunInstance("b", "login " + alice + " " + password + " expect result=1 code=0\n" +
                                              "cloud-download " + download + " expect result=1 code=0\n" +
                                              "reset-code " + alice + " expect result=1 code=0\n");
  EXPECT_EQ(Guids(b1), aliceGuid) << b1;
  EXPECT_EQ(ReadFile(download), save) << "the same bytes";

  const std::string c = RunInstance("c",
                                    std::string("newuser ") + kBobEmail + " bob " + kBobPassword +
                                        " expect result=1 code=0\nfind name alice expect result=1 code=0\n" +
                                        "find email " + alice + " expect result=1 code=0\n",
                                    true);
  const std::vector<std::string> cGuids = Guids(c);
  ASSERT_EQ(cGuids.size(), 3u) << c;
  EXPECT_NE(cGuids[0], aliceGuid[0]) << "bob has a GUID of his own";
  EXPECT_EQ(cGuids[1], aliceGuid[0]) << c;
  EXPECT_EQ(cGuids[2], aliceGuid[0]) << c;

  // A's saved account holds the token alone: it signs in with it.
  const std::string a2 = RunInstance("a", "saved expect result=1 code=0\n");
  EXPECT_EQ(Guids(a2), aliceGuid) << a2;

  // B resets alice's password with the mailed code, on the device that asked for it.
  const std::string code = MailedCode(alice);
  ASSERT_EQ(code.size(), 16u) << m_Service.Server().Output();
  const std::string b2 = RunInstance("b", "reset " + code + " expect result=1 code=0\n");
  EXPECT_EQ(b2.find(code), std::string::npos) << "the code is never shown:\n" << b2;

  // Every token of alice's went with the reset.
  const std::string a3 = RunInstance("a", "saved expect code=-2\n");
  EXPECT_NE(a3.find("online 1 saved result 1 code -2\n"), std::string::npos) << a3;
  EXPECT_TRUE(Guids(a3).empty()) << a3;

  EXPECT_EQ(m_Service.Server().Stop(), 0);
  for (const std::string& secret : {alice, password, code})
    EXPECT_EQ(m_Service.Server().Output().find(secret), std::string::npos) << "the service logs a credential";
}

// A step whose expectation does not hold makes the exit code 1, and the line says what was
// expected; the steps after it still run. A run that /TICKS ends before its last step has ended
// exits 1 naming that step.
TEST_F(OnlineEndToEndTest, AFailedExpectationOrARunCutShortExitsOne) {
  const std::string missed =
      RunInstance("d", "login nobody@example.invalid some-pass-1 expect result=1 code=0\nwait 1 expect result=1 code=0\n", false, 1);
  EXPECT_NE(missed.find("online 1 login result 1 code -1 expected result 1 code 0\n"), std::string::npos) << missed;
  EXPECT_NE(missed.find("online done: 1 of 2 steps as expected\n"), std::string::npos) << missed;
  const std::string cut = RunInstance("d", "wait 1000000\n", false, 1, {"/TICKS:400"});
  EXPECT_NE(cut.find("online: stopped before step 1 ended\n"), std::string::npos) << cut;
  EXPECT_EQ(cut.find("online 1 wait"), std::string::npos) << cut;
}

// ---- The player's world ------------------------------------------------------------------------

constexpr const char* kMessage = "Good-game-alice!";

class WorldEndToEndTest : public OnlineEndToEndTest {
 protected:
  // alice (account 1) and bob (2) with passwords; two pending entries for alice.
  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": ")" + kBobEmail + R"(", "password": ")" +
           kBobPassword + R"("}],
           "pending": [{"owner": 1, "type": 1, "text": "Daily bonus", "number": 50},
                       {"owner": 1, "type": 2, "text": "Coins", "number": 250},
                       {"owner": 2, "type": 1, "text": "Daily bonus", "number": 25}]})";
  }

  // What step n of the output printed after its result and code ("" when the line is missing).
  static std::string Step(const std::string& out, int n, const std::string& name) {
    const std::regex line("online " + std::to_string(n) + " " + name + " result ([0-9-]+) code ([0-9-]+)([^\n]*)\n");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return "(missing)";
    return "result " + m[1].str() + " code " + m[2].str() + m[3].str();
  }

  // A message's text as the steps print it: its FNV-1a hash.
  static std::string Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[12];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return hex;
  }

  std::string Login(const char* email, const char* password) {
    return std::string("login ") + email + " " + password + " expect result=1 code=0\n";
  }
};

TEST_F(WorldEndToEndTest, FriendsMessagesBoardsAchievementsPendingDataAndTheBadgeBetweenTwoPlayers) {
  // Alice's GUID from her sign-in, bob's from his.
  const std::string a1 = RunInstance("alice", Login(kAliceEmail, kAlicePassword));
  const std::vector<std::string> alice = Guids(a1);
  ASSERT_EQ(alice.size(), 1u) << a1;

  // Bob befriends alice and his list shows her; he sends her a message and submits his scores.
  const std::string b1 = RunInstance("bob", Login(kBobEmail, kBobPassword) + "friend add " + alice[0] +
                                                " expect result=1 code=0\nfriends expect result=1 code=0\n" +
                                                "message " + alice[0] + " " + kMessage +
                                                " expect result=1 code=0\nscore 0 500 expect result=1\n" +
                                                "score 4 90 expect result=1\nscore 4 120 expect result=1\n");
  const std::vector<std::string> bob = Guids(b1);
  ASSERT_EQ(bob.size(), 1u) << b1;
  EXPECT_EQ(Step(b1, 2, "friend"), "result 1 code 0 friends 1 blocked 0") << b1;
  EXPECT_EQ(Step(b1, 3, "friends"), "result 1 code 0 users 1 " + alice[0] + ",alice") << b1;
  EXPECT_EQ(b1.find(kMessage), std::string::npos) << "the message's text is never shown:\n" << b1;

  // Alice finds bob's message, new, then seen; she submits scores, reports achievements and reads
  // them back, lists what is kept for her once, and sets and reads her badge.
  const std::string a2 = RunInstance(
      "alice", Login(kAliceEmail, kAlicePassword) + "notifications expect result=1\nnotifications expect result=1\n" +
                   "score 0 700 expect result=1\nscore 4 80 expect result=1\nscore 4 60 expect result=1\n" +
                   "achievements 0,3,17 expect result=1\nachievements expect result=1\n" +
                   "pending expect result=1\npending expect result=1\nbadge 5 expect result=1\n" +
                   "badge expect result=1\nboard 0 24 expect result=1 code=0\nboard 4 24 expect result=1 code=0\n");
  const std::regex entry("entries 1 9,([01]),([0-9]+),-1,([0-9a-f-]{36}),bob,([0-9a-f]{8})$");
  std::smatch first, second;
  const std::string fetch1 = Step(a2, 2, "notifications"), fetch2 = Step(a2, 3, "notifications");
  ASSERT_TRUE(std::regex_search(fetch1, first, entry)) << fetch1 << "\n" << a2;
  ASSERT_TRUE(std::regex_search(fetch2, second, entry)) << fetch2;
  EXPECT_EQ(first[1], "1") << "flagged new";
  EXPECT_EQ(second[1], "0") << "seen on the second fetch";
  EXPECT_EQ(first[2], second[2]) << "the same message";
  EXPECT_EQ(first[3], bob[0]) << "from bob";
  EXPECT_EQ(first[4], Hash(kMessage)) << "with bob's text";
  // The reply of the achievements is its flags alone, with no code of its own.
  const std::string achievements = Step(a2, 8, "achievements");
  EXPECT_EQ(achievements.rfind("result 1 ", 0), 0u) << achievements;
  EXPECT_EQ(achievements.substr(achievements.find(" flags")), " flags 0,3,17") << achievements;
  const std::string pending = Step(a2, 9, "pending");
  EXPECT_NE(pending.find(" entries 2 "), std::string::npos) << pending;
  EXPECT_NE(pending.find(",1,50,Daily%20bonus"), std::string::npos) << pending;
  EXPECT_NE(pending.find(",2,250,Coins"), std::string::npos) << pending;
  EXPECT_EQ(Step(a2, 10, "pending"), "result 1 code 0 entries 0") << "acknowledged: listed once";
  EXPECT_EQ(Step(a2, 11, "badge"), "result 1 code 5 badge 5") << a2;
  EXPECT_EQ(Step(a2, 12, "badge"), "result 1 code 5 badge 5") << a2;
  // Board 0 keeps the higher score, all time, top: alice then bob, at positions 0 and 1.
  EXPECT_EQ(Step(a2, 13, "board"), "result 1 code 0 rows 2 entries 2 incomplete 0 0,alice,700 1,bob,500") << a2;
  // Board 4 keeps each one's lower time.
  const std::string low = Step(a2, 14, "board");
  EXPECT_NE(low.find(",alice,60"), std::string::npos) << low;
  EXPECT_NE(low.find(",bob,90"), std::string::npos) << low;
  EXPECT_NE(low.find(" entries 2 "), std::string::npos) << low;

  // Alice deletes the message, and the next fetch finds none.
  const std::string a3 = RunInstance("alice", Login(kAliceEmail, kAlicePassword) + "delete-notification " +
                                                  first[2].str() + " expect result=1 code=0\nnotifications\n");
  EXPECT_EQ(Step(a3, 3, "notifications"), "result 1 code 0 entries 0") << a3;

  for (const std::string& out : {a1, b1, a2, a3}) EXPECT_EQ(out.find(kMessage), std::string::npos) << out;
  EXPECT_EQ(m_Service.Server().Stop(), 0);
  EXPECT_EQ(m_Service.Server().Output().find(kMessage), std::string::npos) << "the service logs the message";
}

}  // namespace
