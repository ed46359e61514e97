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
//
// An asynchronous game between two instances and accounts: alice starts a ranked game, sees it
// on her turn (the new-turn flag set) and sends turn 1 and a summary; bob then meets her game,
// fetches her bytes and sends turn 2 (a retry of it changes nothing), which alice fetches; alice
// ends it as its winner and completes it; each finds the result among the pending entries and
// applies it with the meta data, once. A friendly game by GUID reaches bob as a notification,
// his nudges follow the service's interval, and the largest turn goes while larger ones do not.
//
// Signing in through the chain: bob's message from the send-message panel's send reaches alice,
// and only bob's friends list gains a friend; the coins message of alice's pending data over the
// main menu in a window, matched with SignInCoinsFrame.png, whose OK takes the chain on; the same
// messages headless on the title screen, one after the other, until the sign-in ends; the hub's
// Reply opening the send-message panel in a window (HubSendMessageFrame.png), and a reply typed
// and sent headless reaching the service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Support/PictureFrame.h"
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

// ---- The asynchronous games -------------------------------------------------------------------

// A turn blob of size bytes: "ALL ", then its total size at offset 12, then bytes of the seed.
std::string TurnBlob(uint32_t size, uint32_t seed) {
  std::string blob(size, '\0');
  for (uint32_t i = 0; i < size; ++i) blob[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
  std::memcpy(&blob[0], "ALL ", 4);
  std::memcpy(&blob[12], &size, sizeof size);
  return blob;
}

// The match summary of two halves of 168 bytes, player 1's first: each with its team's name id
// at 116 and the Vunks it killed and lost at 156 and 160.
std::string Summary(const char* team1, uint32_t killed1, uint32_t lost1, const char* team2, uint32_t killed2,
                    uint32_t lost2) {
  std::string summary(336, '\0');
  const auto half = [&summary](size_t at, const char* team, uint32_t killed, uint32_t lost) {
    for (size_t i = 0; i < 116; ++i) summary[at + i] = static_cast<char>(0x20 + (at + i) % 90);
    std::memcpy(&summary[at + 116], team, std::strlen(team));
    std::memcpy(&summary[at + 156], &killed, 4);
    std::memcpy(&summary[at + 160], &lost, 4);
  };
  half(0, team1, killed1, lost1);
  half(168, team2, killed2, lost2);
  return summary;
}

// The FNV-1a hash of bytes, as the games steps print a turn or a summary.
std::string BytesHash(const std::string& bytes) {
  uint32_t h = 2166136261u;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[12];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return hex;
}

class GamesEndToEndTest : public WorldEndToEndTest {
 protected:
  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": ")" + kBobEmail + R"(", "password": ")" +
           kBobPassword + R"("}]})";
  }

  // The number after "<word> " in a step's text (-1000 when missing).
  static int Number(const std::string& text, const std::string& word) {
    const std::regex number("(^| )" + word + " (-?[0-9]+)");
    std::smatch m;
    return std::regex_search(text, m, number) ? std::stoi(m[2]) : -1000;
  }
  // The coins of a results step's text.
  static int Coins(const std::string& text) { return Number(text, "coins"); }
};

TEST_F(GamesEndToEndTest, TwoInstancesPlayARankedGameThroughTheServiceAndEachAppliesItsResultOnce) {
  const std::string alice = Login(kAliceEmail, kAlicePassword), bob = Login(kBobEmail, kBobPassword);
  const std::string turn1 = TurnBlob(40000, 1), turn2 = TurnBlob(23456, 2);
  const std::string summary = Summary("Team.Name.0", 3, 1, "Team.Name.0", 1, 3);
  const std::string turn1File = Write(m_Folder.File("turn1.bin"), turn1);
  const std::string turn2File = Write(m_Folder.File("turn2.bin"), turn2);
  const std::string summaryFile = Write(m_Folder.File("summary.bin"), summary);

  // Alice starts a ranked game that waits; her list shows it on her turn, newly.
  const std::string a1 = RunInstance("alice", alice + "newturn\nstart-ranked 1 expect result=1\ngames expect result=1\n" +
                                                  "newturn\n");
  const std::vector<std::string> aliceGuid = Guids(a1);
  ASSERT_EQ(aliceGuid.size(), 1u) << a1;
  EXPECT_EQ(Step(a1, 2, "newturn"), "result 1 code 0 newturn 0") << a1;
  const std::string start = Step(a1, 3, "start-ranked");
  const int game = Number(start, "game");
  ASSERT_GT(game, 0) << start << "\n" << a1;
  EXPECT_EQ(start, "result 1 code " + std::to_string(game) + " game " + std::to_string(game) + " second 0 flag 0");
  const std::string id = std::to_string(game);
  EXPECT_EQ(Step(a1, 4, "games"), "result 1 code 0 entries 1 newturn 1 " + id + ",0,1,0," + aliceGuid[0] + ",-," +
                                      aliceGuid[0] + ",-,alice,-,-")
      << a1;
  EXPECT_EQ(Step(a1, 5, "newturn"), "result 1 code 1 newturn 1") << a1;

  // Turn 1 and the summary; only then does bob start, and he meets her game as player 2.
  const std::string a2 = RunInstance("alice", alice + "send-turn " + id + " " + turn1File + " 0 1 expect result=1\n" +
                                                  "send-meta " + id + " " + summaryFile + " expect result=1\n");
  EXPECT_EQ(Step(a2, 2, "send-turn"), "result 1 code -99 bytes 40000") << a2;
  EXPECT_EQ(Step(a2, 3, "send-meta"), "result 1 code -99 bytes 336") << a2;

  const std::string fetched1 = m_Folder.File("fetched1.bin");
  // Bob asks twice before he moves (as a match taken up from the list asks again): the same game
  // both times, and nothing new.
  const std::string b1 = RunInstance(
      "bob", bob + "start-ranked 1 expect result=1\nstart-ranked 1 expect result=1\ngames expect result=1\nget-turn " +
                 id + " " + fetched1 + " expect result=1\nsend-turn " + id + " " + turn2File +
                 " 1 2 expect result=1\nsend-turn " + id + " " + turn2File + " 1 2 expect result=1\n" +
                 "games expect result=1\n");
  const std::vector<std::string> bobGuid = Guids(b1);
  ASSERT_EQ(bobGuid.size(), 1u) << b1;
  EXPECT_EQ(Step(b1, 2, "start-ranked"), "result 1 code " + id + " game " + id + " second 0 flag 1") << b1;
  EXPECT_EQ(Step(b1, 3, "start-ranked"), "result 1 code " + id + " game " + id + " second 0 flag 1") << b1;
  const std::string listed = id + ",0,1,1," + aliceGuid[0] + "," + bobGuid[0] + "," + bobGuid[0] + ",";
  const std::string bobList = Step(b1, 4, "games");
  EXPECT_EQ(bobList.rfind("result 1 code 0 entries 1 newturn 1 " + listed, 0), 0u) << bobList << "\n" << b1;
  EXPECT_EQ(bobList.substr(bobList.rfind(',') + 1), BytesHash(summary)) << "the summary as alice sent it";
  EXPECT_EQ(Step(b1, 5, "get-turn"), "result 1 code -99 game " + id + " bytes 40000 hash " + BytesHash(turn1)) << b1;
  EXPECT_EQ(ReadFile(fetched1), turn1) << "bob fetches alice's bytes";
  EXPECT_EQ(Step(b1, 6, "send-turn"), "result 1 code -99 bytes 23456") << b1;
  EXPECT_EQ(Step(b1, 7, "send-turn"), "result 1 code -99 bytes 23456") << "a retry is answered again";
  const std::string bobAfter = Step(b1, 8, "games");
  EXPECT_NE(bobAfter.find(" " + id + ",0,1,2," + aliceGuid[0] + "," + bobGuid[0] + "," + aliceGuid[0] + ","),
            std::string::npos)
      << "two turns, alice to move:\n" << bobAfter;

  // Alice fetches turn 2, ends the game as its winner and, being the player to move, completes it;
  // the result reaches her as a pending entry and she applies it once.
  const std::string fetched2 = m_Folder.File("fetched2.bin");
  const std::string a3 = RunInstance(
      "alice", alice + "get-turn " + id + " " + fetched2 + " expect result=1\nend " + id + " " + aliceGuid[0] +
                   " expect result=1\ncomplete " + id + " expect result=1\npending 2 expect result=1\nresults\n" +
                   "get-meta " + id + " expect result=1 code=0\nresults\nget-meta " + id + " expect result=1\n" +
                   "results\nprevious expect result=1\n");
  EXPECT_EQ(Step(a3, 2, "get-turn"), "result 1 code -99 game " + id + " bytes 23456 hash " + BytesHash(turn2)) << a3;
  EXPECT_EQ(ReadFile(fetched2), turn2);
  EXPECT_NE(Step(a3, 5, "pending").find("," + std::to_string(2) + "," + id + ","), std::string::npos) << a3;
  const std::string meta = " friendly 0 turns 2 winner 1 guids " + aliceGuid[0] + "," + bobGuid[0] + " summary " +
                           BytesHash(summary);
  EXPECT_EQ(Step(a3, 7, "get-meta"), "result 1 code 0" + meta) << a3;
  EXPECT_EQ(Step(a3, 9, "get-meta"), "result 1 code 0" + meta) << a3;
  const int aliceBefore = Coins(Step(a3, 6, "results"));
  const std::string aliceApplied = Step(a3, 8, "results");
  EXPECT_EQ(Coins(aliceApplied), aliceBefore + 100) << a3;
  EXPECT_NE(aliceApplied.find(" Team.Name.0:ranked=1/1/3/1:friendly="), std::string::npos) << aliceApplied;
  EXPECT_EQ(Step(a3, 10, "results"), aliceApplied) << "the second delivery changes nothing";
  EXPECT_EQ(Step(a3, 11, "previous"), "result 1 code 0 entries 1 " + id + ",0,2," + aliceGuid[0] + "," + bobGuid[0] +
                                          ",bob")
      << a3;

  const std::string b2 = RunInstance("bob", bob + "pending 2 expect result=1\nresults\nget-meta " + id +
                                                " expect result=1 code=0\nresults\nget-meta " + id +
                                                " expect result=1\nresults\nprevious expect result=1\n");
  EXPECT_NE(Step(b2, 2, "pending").find(",2," + id + ","), std::string::npos) << b2;
  const int bobBefore = Coins(Step(b2, 3, "results"));
  const std::string bobApplied = Step(b2, 5, "results");
  EXPECT_EQ(Coins(bobApplied), bobBefore + 30) << b2;
  EXPECT_NE(bobApplied.find(" Team.Name.0:ranked=1/0/1/3:friendly="), std::string::npos) << bobApplied;
  EXPECT_EQ(Step(b2, 7, "results"), bobApplied) << "the second delivery changes nothing";
  EXPECT_EQ(Step(b2, 8, "previous"), "result 1 code 0 entries 1 " + id + ",0,2," + aliceGuid[0] + "," + aliceGuid[0] +
                                         ",alice")
      << b2;
  EXPECT_EQ(m_Service.Server().Stop(), 0);
}

TEST_F(GamesEndToEndTest, AFriendlyGameByGuidReachesTheOpponentHisNudgesWaitAndTheLargestTurnGoes) {
  const std::string alice = Login(kAliceEmail, kAlicePassword), bob = Login(kBobEmail, kBobPassword);
  const std::string b0 = RunInstance("bob", bob);
  const std::vector<std::string> bobGuid = Guids(b0);
  ASSERT_EQ(bobGuid.size(), 1u) << b0;
  const std::string a1 = RunInstance("alice", alice + "start-friendly 2 " + bobGuid[0] + " expect result=1\n");
  const int game = Number(Step(a1, 2, "start-friendly"), "game");
  ASSERT_GT(game, 0) << a1;
  const std::string id = std::to_string(game);

  // Bob's notifications hold the new game; alice is to move, so he may nudge her, once an hour.
  // He cannot take the game up before her first turn is in: his confirmation is refused.
  const std::string b1 = RunInstance("bob", bob + "notifications expect result=1\nnudge " + id +
                                                " expect result=1 code=0\nnudge " + id + " expect code=-2\nconfirm " +
                                                id + " expect result=1 code=-1\n");
  const std::string notes = Step(b1, 2, "notifications");
  // Kind 7, the new friendly game, new, naming the game.
  EXPECT_TRUE(std::regex_search(notes, std::regex("^result 1 code 0 entries 1 7,1,[0-9]+," + id + ",-,-,[0-9a-f]{8}$")))
      << notes;
  EXPECT_EQ(Step(b1, 3, "nudge"), "result 1 code 0 value 3600") << b1;
  const std::string again = Step(b1, 4, "nudge");
  EXPECT_EQ(again.rfind("result 2 code -2 value ", 0), 0u) << again;
  EXPECT_EQ(Step(b1, 5, "confirm"), "result 1 code -1 game -1 second 0 flag 0") << b1;

  // The largest turn goes; one byte more, or a header whose size is not the turn's length, is not
  // sent by the client (the service refuses both as well: its own tests).
  std::string mismatched = TurnBlob(5000, 3);
  const uint32_t wrong = 4999;
  std::memcpy(&mismatched[12], &wrong, 4);
  const std::string largest = Write(m_Folder.File("largest.bin"), TurnBlob(1048576, 4));
  const std::string larger = Write(m_Folder.File("larger.bin"), TurnBlob(1048577, 5));
  const std::string other = Write(m_Folder.File("mismatched.bin"), mismatched);
  const std::string a2 = RunInstance("alice", alice + "send-turn " + id + " " + larger + " 0 1 expect result=2\n" +
                                                  "send-turn " + id + " " + other + " 0 1 expect result=2\n" +
                                                  "send-turn " + id + " " + largest + " 0 1 expect result=1\n" +
                                                  "games expect result=1\n");
  EXPECT_EQ(Step(a2, 2, "send-turn"), "result 2 code -99 (not sent: it is larger than the largest turn)") << a2;
  EXPECT_EQ(Step(a2, 3, "send-turn"), "result 2 code -99 (not sent: its header's size is not its length)") << a2;
  EXPECT_EQ(Step(a2, 4, "send-turn"), "result 1 code -99 bytes 1048576") << a2;
  EXPECT_NE(Step(a2, 5, "games").find(" " + id + ",1,1,1,"), std::string::npos) << a2;
  // Her first turn is in: bob confirms and is to move.
  const std::string b2 = RunInstance("bob", bob + "confirm " + id + " expect result=1\ngames expect result=1\n");
  EXPECT_EQ(Step(b2, 2, "confirm"), "result 1 code " + id + " game " + id + " second 0 flag 1") << b2;
  const std::vector<std::string> aliceGuid = Guids(a1);
  ASSERT_EQ(aliceGuid.size(), 1u) << a1;
  EXPECT_NE(Step(b2, 3, "games").find(" " + id + ",1,1,1," + aliceGuid[0] + "," + bobGuid[0] + "," + bobGuid[0] + ","),
            std::string::npos)
      << b2;
  // The service saw the largest turn alone: one turn body, of 1,048,576 bytes.
  httplib::Client control("127.0.0.1", m_Service.ControlPort());
  control.set_read_timeout(60);
  const auto listed = control.Get("/requests");
  ASSERT_TRUE(listed && listed->status == 200);
  const nlohmann::json requests = nlohmann::json::parse(listed->body, nullptr, false);
  std::vector<int64_t> bodies;
  for (const nlohmann::json& r : requests["requests"])
    if (r["endpoint"] == "turnData.php" && r["bodyBytes"].get<int64_t>() > 0) bodies.push_back(r["bodyBytes"]);
  EXPECT_EQ(bodies, std::vector<int64_t>{1048576});
  EXPECT_EQ(m_Service.Server().Stop(), 0);
}

// ---- Signing in through the chain -------------------------------------------------------------

// alice and bob of the world's fixtures, with nothing pending: the chain runs to its end at once.
class ChainEndToEndTest : public WorldEndToEndTest {
 protected:
  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": ")" + kBobEmail + R"(", "password": ")" +
           kBobPassword + R"("},
                         {"guid": 3, "name": "carol", "email": ")" + kCarolEmail + R"(", "password": ")" +
           kCarolPassword + R"("}]})";
  }
  static constexpr const char* kCarolEmail = "carol@example.invalid";
  static constexpr const char* kCarolPassword = "carol-pass-8";
  static std::string SignIn(const char* email, const char* password) {
    return std::string("signin ") + email + " " + password + " expect result=1 code=0\n";
  }
  // The GUID a signin step printed last.
  static std::string SignedInGuid(const std::string& out) {
    const std::regex line("online [0-9]+ signin result 1 code 0 state 11 messages 0 guid ([0-9a-f-]{36})\n");
    std::string guid;
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) guid = (*m)[1];
    return guid;
  }
};

// Bob signs in through the chain and writes alice a message through the send-message panel's
// send, which also asks to add her, as she is not his friend yet; alice, signing in, finds it
// among her notifications and has bob in neither of her lists, while bob's friends list holds her.
TEST_F(ChainEndToEndTest, BobsMessageFromThePanelReachesAliceAndOnlyBobsListGainsAFriend) {
  const std::string a1 = RunInstance("alice", SignIn(kAliceEmail, kAlicePassword) + "state expect code=11\n");
  const std::string alice = SignedInGuid(a1);
  ASSERT_EQ(alice.size(), 36u) << a1;
  EXPECT_EQ(Step(a1, 2, "state"), "result 1 code 11 state 11") << a1;
  // The saved account (its token) signs in through the chain on the same device.
  const std::string a1b = RunInstance("alice", "signin-saved expect result=1 code=0\nstate expect code=11\n");
  EXPECT_EQ(Step(a1b, 1, "signin-saved"), "result 1 code 0 state 11 messages 0 guid " + alice) << a1b;

  const std::string b1 = RunInstance("bob", SignIn(kBobEmail, kBobPassword) + "panel-send " + alice + " " + kMessage +
                                                " expect result=1\nfriends-refresh expect result=1 code=0\n" +
                                                "friends expect result=1 code=0\n");
  const std::string bob = SignedInGuid(b1);
  ASSERT_EQ(bob.size(), 36u) << b1;
  EXPECT_EQ(Step(b1, 2, "panel-send"), "result 1 code 0 friend-request 1") << b1;
  EXPECT_EQ(Step(b1, 3, "friends-refresh"), "result 1 code 0 friends 1 blocked 0") << b1;
  EXPECT_EQ(Step(b1, 4, "friends"), "result 1 code 0 users 1 " + alice + ",alice") << b1;

  const std::string a2 = RunInstance("alice", SignIn(kAliceEmail, kAlicePassword) +
                                                  "notifications expect result=1\nfriends-refresh expect result=1 code=0\n" +
                                                  "blocked expect result=1 code=0\n");
  const std::regex entry("entries 1 9,1,[0-9]+,-1,([0-9a-f-]{36}),bob,([0-9a-f]{8})$");
  std::smatch found;
  const std::string notes = Step(a2, 2, "notifications");
  ASSERT_TRUE(std::regex_search(notes, found, entry)) << notes << "\n" << a2;
  EXPECT_EQ(found[1], bob) << "from bob";
  EXPECT_EQ(found[2], Hash(kMessage)) << "with his text";
  EXPECT_EQ(Step(a2, 3, "friends-refresh"), "result 1 code 0 friends 0 blocked 0") << a2;
  EXPECT_EQ(Step(a2, 4, "blocked"), "result 1 code 0 users 0") << a2;
  for (const std::string& out : {a1, b1, a2}) EXPECT_EQ(out.find(kMessage), std::string::npos) << out;
}

// alice with what the chain hands over after her sign-in: a daily bonus (streak 3, 20 coins), 25
// coins and a bonus pack of cards.
class ChainPictureTest : public ChainEndToEndTest {
 protected:
  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("}],
           "pending": [{"owner": 1, "type": 1, "text": "coin=20", "number": 3},
                       {"owner": 1, "type": 0, "text": "coins", "number": 25},
                       {"owner": 1, "type": 4, "text": "CardPackGold=1", "number": 1}]})";
  }
};

// In a window over the main menu (its first visit's question answered No with Escape), the
// coins message comes up first after alice's sign-in, the frame of update kShot shows it, and a
// click on its OK takes the chain on: the daily bonus's panel follows (its third day, its
// coins), its Accept takes the chain on to the card pack's message, and that one's OK ends it.
TEST_F(ChainPictureTest, TheCoinsMessageOverTheMainMenuMatchesItsPictureAndItsButtonTakesTheChainOn) {
  constexpr int kShot = 400, kClick = 420;
  const std::string shot = m_Folder.File("coins.bmp");
  const std::string input = Write(m_Folder.File("coins.input"),
                                  "5 key down Escape\n6 key up Escape\n" + std::to_string(kClick) +
                                      " move 315 100\n" + std::to_string(kClick + 1) + " button down left\n" +
                                      std::to_string(kClick + 2) + " button up left\n");
  const std::string out = RunInstance("alice",
                                      SignIn(kAliceEmail, kAlicePassword) + "popup expect result=1 code=0\n" +
                                          "state expect code=8\npopup expect result=1 code=1\n" +
                                          "press 0 expect result=1 code=1\npopup expect result=1 code=11\n" +
                                          "press 0 expect result=1 code=11\nwait 5\nstate expect code=11\n",
                                      true, 0,
                                      {"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + input,
                                       "/SHOT:" + std::to_string(kShot) + "," + shot});
  EXPECT_EQ(Step(out, 2, "popup"), "result 1 code 0 type 0 text You%20have%20been%20given%2025%20coins! buttons OK")
      << out;
  EXPECT_EQ(Step(out, 4, "popup"), "result 1 code 1 type 1 day 3 text coin=20 buttons OK") << out;
  EXPECT_NE(Step(out, 6, "popup").find("result 1 code 11 type 11 "), std::string::npos) << out;
  EXPECT_NE(out.find("saved the frame of logic update " + std::to_string(kShot)), std::string::npos) << out;
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  const std::string kept = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/SignInCoinsFrame.png";
  const char* rewrite = std::getenv("VUNKS_MENU_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(kept, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(kept, expected)) << kept;
  // The main menu's text buttons wobble on their own, as in the menu's own picture, and the
  // message's OK pulses from the moment it came up, which follows the service's answer: both
  // bands are left out (the popup step has read the button).
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, true);
  for (int y = 0; y < 250; ++y)
    for (int x = 360; x < frame.width; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  for (int y = 60; y < 136; ++y)  // the frame's rows from its bottom
    for (int x = 70; x < 560; ++x) mask[static_cast<size_t>(y) * frame.width + x] = false;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &mask, &VunksTest::NearLevel), "");
}

// Headless, with no screen named, the front end stays on the title screen, which shows no
// server message of its own: the steps show the chain's messages there as the sign-in screens
// would, one after the other, each button taking the chain on, and the sign-in ends.
TEST_F(ChainPictureTest, HeadlessOnTheTitleScreenTheChainsMessagesComeInTurnAndTheSignInEnds) {
  const std::string out = RunInstance("alice", SignIn(kAliceEmail, kAlicePassword) + "popup expect result=1 code=0\n" +
                                                   "press 0 expect result=1 code=0\nstate expect code=8\n" +
                                                   "popup expect result=1 code=1\npress 0 expect result=1 code=1\n" +
                                                   "popup expect result=1 code=11\npress 0 expect result=1 code=11\n" +
                                                   "wait 5\nstate expect code=11\nresults expect result=1\n");
  EXPECT_EQ(Step(out, 2, "popup"), "result 1 code 0 type 0 text You%20have%20been%20given%2025%20coins! buttons OK")
      << out;
  EXPECT_EQ(Step(out, 5, "popup"), "result 1 code 1 type 1 day 3 text coin=20 buttons OK") << out;
  EXPECT_NE(Step(out, 7, "popup").find("result 1 code 11 type 11 "), std::string::npos) << out;
  // The coins of both: 25, and the bonus's 20.
  EXPECT_EQ(Step(out, 11, "results").rfind("result 1 code 0 coins 45", 0), 0u) << out;
}

// The hub in a window: bob has written alice a message; alice signs in through the chain, the
// bell takes her to the hub (its first visit's hint answered OK), the message opens, and its
// Reply, bob not being her friend, asks first; Yes opens the send-message panel with bob's name,
// the entry's hint and both buttons, whose frame matches HubSendMessageFrame.png. carol, whom
// bob wrote too, goes the same way headless and on: a text typed into the entry and Send, and the
// service's control listener has one message for bob, with that text.
TEST_F(ChainEndToEndTest, TheHubsReplyOpensTheSendPanelInAWindowAndItsSendReachesTheService) {
  const std::string alice = "00000000-0000-0000-0000-000000000001", bob = "00000000-0000-0000-0000-000000000002";
  const std::string carol = "00000000-0000-0000-0000-000000000003";
  RunInstance("bob", SignIn(kBobEmail, kBobPassword) + "message " + alice + " " + kMessage + " expect result=1 code=0\n" +
                         "message " + carol + " " + kMessage + " expect result=1 code=0\n");
  // Clicks at the display's points (from its bottom left, 640 x 480) once the sign-in is done.
  const auto click = [](int update, int x, int y) {
    return std::to_string(update) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(update + 1) + " button down left\n" + std::to_string(update + 2) + " button up left\n";
  };
  const std::string toPanel = "5 key down Escape\n6 key up Escape\n" + click(260, 30, 440) /* the bell */ +
                              click(310, 315, 100) /* the hint's OK */ + click(360, 180, 302) /* the message */ +
                              click(410, 447, 98) /* Reply */ + click(460, 440, 100) /* Yes */;
  constexpr int kShot = 500;
  const std::string shot = m_Folder.File("send.bmp");
  const std::string windowed = RunInstance(
      "alice-window", SignIn(kAliceEmail, kAlicePassword) + "wait 600\n", true, 0,
      {"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + Write(m_Folder.File("window.input"), toPanel),
       "/SHOT:" + std::to_string(kShot) + "," + shot});
  EXPECT_NE(windowed.find("saved the frame of logic update " + std::to_string(kShot)), std::string::npos) << windowed;
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  const std::string kept = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/HubSendMessageFrame.png";
  const char* rewrite = std::getenv("VUNKS_MENU_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(kept, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(kept, expected)) << kept;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");

  // Headless, carol, whom bob wrote too, goes the same way and on: the entry clicked, a text
  // typed and entered, Send. Headless the display is taken as 1024 x 768, the same layout 1.6
  // times larger, and the updates run as fast as the machine allows: a step waits 2,000 updates
  // for the service's answer before the next.
  constexpr const char* kReply = "Thanks-bob!";
  constexpr int kGap = 2000;
  const auto at = [&click](int step, int x, int y) { return click(kGap * step, x * 8 / 5, y * 8 / 5); };
  const std::string typing = "5 key down Escape\n6 key up Escape\n" + at(2, 30, 440) + at(3, 315, 100) +
                             at(4, 180, 302) + at(5, 447, 98) + at(6, 440, 100) + at(7, 320, 250) +
                             std::to_string(kGap * 7 + 10) + " text " + kReply + "\n" +
                             std::to_string(kGap * 7 + 20) + " key down Return\n" + std::to_string(kGap * 7 + 21) +
                             " key up Return\n" + at(8, 443, 100);
  const std::string typed =
      RunInstance("carol", SignIn(kCarolEmail, kCarolPassword) + "wait " + std::to_string(kGap * 9) + "\n", false, 0,
                  {"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + Write(m_Folder.File("typing.input"), typing)});
  httplib::Client control("127.0.0.1", m_Service.ControlPort());
  control.set_read_timeout(60);
  const auto listed = control.Get("/requests");
  ASSERT_TRUE(listed && listed->status == 200);
  const nlohmann::json requests = nlohmann::json::parse(listed->body, nullptr, false);
  std::vector<std::string> toBob;
  for (const nlohmann::json& r : requests["requests"]) {
    if (r["endpoint"] != "notifications.php") continue;
    std::map<std::string, std::string> p;
    for (const nlohmann::json& pair : r["parameters"]) p[pair[0].get<std::string>()] = pair[1].get<std::string>();
    if (p["op"] == "set" && p["LocArgs"] == bob) toBob.push_back(p["message"]);
  }
  EXPECT_EQ(toBob, std::vector<std::string>{kReply}) << listed->body;
}

}  // namespace
