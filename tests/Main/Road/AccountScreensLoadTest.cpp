// The account screens under load: one loopback web service (on 127.0.0.1 on a free port, four
// workers, a fresh database file, nobody in it) and eight game instances at once, each the online
// roads' client in a process of its own with a save folder of its own. Each instance registers
// its own account through the title screen's sign-in screen and the new-account screen; then it
// is closed and started again ten times, and each time its sign-in screen signs it in by itself
// with the saved account (a fresh token from the service every time). Last, each instance makes
// one more round with a fresh save folder of its own: a second account registered through the
// sign-in gate's sign-up, which the gate then signs in.
//
// Within the guard of 180 s: every run holds all its steps, every instance ends signed in as its
// own account, the service holds exactly the eight accounts, no account ever has more than eight
// live tokens (its store read after every run; eleven sign-ins leave exactly eight), the service
// never runs more requests at once than its workers and none ends with a 5xx, and no save
// folder, output or log holds a typed password.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Main/Online/Load/LoadService.h"
#include "Support/FilesHolding.h"
#include "Support/LoopbackWebService.h"
#include "Support/OutputLines.h"
#include "Support/ProgramRun.h"

namespace {

using Clock = std::chrono::steady_clock;
using VunksTest::Lines;

constexpr int kInstances = 8;
constexpr int kAgain = 10;  // the runs after the registration, each signing in by itself
constexpr int kWorkers = 4;
constexpr int kGuardMs = 180000;
constexpr int kMaxLiveTokens = 8;
constexpr const char* kRequestKey = "7d6c5b4a392817067d6c5b4a392817067d6c5b4a392817067d6c5b4a39281706";

int MsLeft(Clock::time_point deadline) {
  return static_cast<int>(std::max<int64_t>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

std::string Name(int n) { return "loader" + std::to_string(n); }
std::string Email(int n) { return Name(n) + "@example.test"; }
// Typed on the new-account screen only; it holds the characters a form gives a meaning to.
std::string Password(int n) { return "Load+" + std::to_string(n) + "&pw=Typed"; }
// The second account of each instance, registered through the gate.
std::string GateName(int n) { return "gater" + std::to_string(n); }
std::string GateEmail(int n) { return GateName(n) + "@example.test"; }
std::string GatePassword(int n) { return "Gate+" + std::to_string(n) + "&pw=Typed"; }

// The service's store read on its own: the live tokens of each account, and the accounts.
class Store {
 public:
  explicit Store(std::string file) : m_File(std::move(file)) {}
  // The most live tokens any account has now (-1 when the store cannot be read).
  int MostTokens() { return Single("SELECT COALESCE(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM tokens GROUP BY account)"); }
  // Of the accounts registered first (the "loader" ones): those signed in eleven times.
  int FewestTokens() {
    return Single("SELECT COALESCE(MIN(n), 0) FROM (SELECT COUNT(*) AS n FROM tokens JOIN accounts ON accounts.guid = "
                  "tokens.account WHERE accounts.email LIKE 'loader%' GROUP BY account)");
  }
  int Accounts() { return Single("SELECT COUNT(*) FROM accounts"); }

 private:
  int Single(const char* sql) {
    std::lock_guard<std::mutex> hold(m_Lock);
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(m_File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 10000);
      sqlite3_stmt* read = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &read, nullptr) == SQLITE_OK) {
        if (sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
      }
    }
    sqlite3_close(db);
    return value;
  }
  std::string m_File;
  std::mutex m_Lock;
};


// What one instance did: its runs' outputs, the GUID it signed in as each time, why it stopped.
struct Instance {
  std::vector<std::string> outs;
  std::string gateOut;  // the round through the gate
  std::vector<std::string> guids;
  std::string failure;
  int mostTokens = 0;
};

TEST(AccountScreensLoadTest, EightInstancesRegisterThroughTheScreensSignInAgainTenTimesAndRegisterThroughTheGate) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("vunks-account-screens-load");
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.passwordIterations = 1000;
  options.control = true;
  options.moreArgs = {"--db", service.Folder().File("service.db"), "--workers", std::to_string(kWorkers)};
  ASSERT_TRUE(service.Start(options));
  const std::string config = service.WriteClientConfig(service.Folder().File("client.json"));
  Store store(service.Folder().File("service.db"));

  const auto home = [&](int n) { return service.Folder().File(Name(n)); };
  const auto gateHome = [&](int n) { return service.Folder().File(GateName(n)); };
  const auto environment = [](const std::string& folder) {
    return std::map<std::string, std::string>{{"HOME", folder},
                                              {"XDG_DATA_HOME", folder + "/share"},
                                              {"XDG_STATE_HOME", folder + "/state"},
                                              {"WAYLAND_DISPLAY", ""},
                                              {"DISPLAY", ""},
                                              {"SDL_VIDEODRIVER", "dummy"}};
  };
  // The round through the gate: its own save folder and account.
  const auto gateRound = [&](int n, Instance& instance) {
    const std::vector<std::string> args{"gate-register", "/ONLINECONFIG:" + config, "name=" + GateName(n),
                                        "email=" + GateEmail(n), "password=" + GatePassword(n)};
    ShellTest::ProgramRun client(VUNKS_ONLINE_ROAD_CLIENT, args, environment(gateHome(n)));
    const int code = client.FinishWithin(MsLeft(deadline));
    instance.gateOut = client.GetOutput();
    const auto in = Lines(instance.gateOut, "road signed-in guid ([0-9a-f-]{36}) name ([^\n]*)\n");
    if (code != 0 || in.size() != 1 || in[0][1] != GateName(n))
      instance.failure = "gate-register exited " + std::to_string(code) + ":\n" + instance.gateOut;
    instance.mostTokens = std::max(instance.mostTokens, store.MostTokens());
  };
  const auto run = [&](int n, const std::string& scenario, Instance& instance) {
    const std::map<std::string, std::string> env = environment(home(n));
    const std::vector<std::string> args{scenario,          "/ONLINECONFIG:" + config, "name=" + Name(n),
                                        "email=" + Email(n), "password=" + Password(n)};
    ShellTest::ProgramRun client(VUNKS_ONLINE_ROAD_CLIENT, args, env);
    const int code = client.FinishWithin(MsLeft(deadline));
    const std::string& out = client.GetOutput();
    instance.outs.push_back(out);
    const auto in = Lines(out, "road signed-in guid ([0-9a-f-]{36}) name ([^\n]*)\n");
    if (code != 0 || in.size() != 1 || in[0][1] != Name(n)) {
      instance.failure = scenario + " exited " + std::to_string(code) + " (-1: killed after the guard):\n" + out;
      return false;
    }
    instance.guids.push_back(in[0][0]);
    instance.mostTokens = std::max(instance.mostTokens, store.MostTokens());
    return true;
  };

  std::vector<Instance> instances(kInstances);
  {
    std::vector<std::thread> threads;
    for (int n = 0; n < kInstances; ++n)
      threads.emplace_back([&, n] {
        Instance& instance = instances[n];
        if (!run(n, "register", instance)) return;
        int k = 0;
        while (k < kAgain && run(n, "sign-in-saved", instance)) ++k;
        if (k == kAgain) gateRound(n, instance);
      });
    for (std::thread& t : threads) t.join();
  }

  std::set<std::string> accounts;
  for (int n = 0; n < kInstances; ++n) {
    SCOPED_TRACE(Name(n));
    const Instance& instance = instances[n];
    ASSERT_EQ(instance.failure, "");
    ASSERT_EQ(instance.guids.size(), static_cast<size_t>(1 + kAgain));
    // Always its own account, the one it registered.
    EXPECT_EQ(std::set<std::string>(instance.guids.begin(), instance.guids.end()).size(), 1u);
    accounts.insert(instance.guids[0]);
    EXPECT_NE(instance.outs[0].find("frontend screen Q7_AccountEmailScreen\n"), std::string::npos) << instance.outs[0];
    for (size_t k = 1; k < instance.outs.size(); ++k)
      EXPECT_NE(instance.outs[k].find("frontend screen Q7_AccountLoginScreen2\n"), std::string::npos)
          << instance.outs[k];
    EXPECT_LE(instance.mostTokens, kMaxLiveTokens) << "live tokens of an account after a run";
    EXPECT_NE(instance.gateOut.find("frontend screen Q7_AccountSignupScreen\n"), std::string::npos) << instance.gateOut;
    EXPECT_NE(instance.gateOut.find("frontend screen Q7_AccountHelpScreen\n"), std::string::npos) << instance.gateOut;
    EXPECT_EQ(instance.gateOut.find(GatePassword(n)), std::string::npos) << instance.gateOut;
    EXPECT_EQ(VunksTest::FilesHolding(gateHome(n), GatePassword(n)), std::vector<std::string>{});
    // No typed password in its outputs or anywhere in its folders (saves, state, logs).
    for (const std::string& out : instance.outs) EXPECT_EQ(out.find(Password(n)), std::string::npos) << out;
    EXPECT_EQ(VunksTest::FilesHolding(home(n), Password(n)), std::vector<std::string>{});
  }
  EXPECT_EQ(accounts.size(), static_cast<size_t>(kInstances)) << "eight accounts of their own";
  EXPECT_EQ(store.Accounts(), 2 * kInstances) << "the eight and the eight made through the gate";
  // Eleven sign-ins each: the service keeps each account's eight newest tokens.
  EXPECT_EQ(store.MostTokens(), kMaxLiveTokens);
  EXPECT_EQ(store.FewestTokens(), kMaxLiveTokens);

  int requests = 0;
  LoadTest::CheckWorkers(service.Server(), kWorkers, &requests);
  EXPECT_GE(requests, kInstances * (2 + kAgain));
  const std::string log = LoadTest::StopWithCleanLog(service.Server());
  for (int n = 0; n < kInstances; ++n) {
    EXPECT_EQ(log.find(Password(n)), std::string::npos) << "the service's log";
    EXPECT_EQ(log.find(GatePassword(n)), std::string::npos) << "the service's log";
  }
  EXPECT_GT(MsLeft(deadline), 0) << "the guard of " << kGuardMs << " ms passed";
}

}  // namespace
