// Reachability: a monitor's reports (the first answer, then changes only, one log line each), a
// monitor of no host, the web service's monitor made once for the configured host, and the
// scripted monitor of tests.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"

namespace {

// ScriptedProbe is a free function and captures nothing, so its answer and its call count live in
// globals. The tests share them, and a test must set the ones it relies on before it makes its
// monitor check.
bool g_ProbeAnswer = false;
int g_Probes = 0;
bool ScriptedProbe(const std::string&) {
  ++g_Probes;
  return g_ProbeAnswer;
}

// Waits for a condition the network thread makes true; fails after a minute.
template <typename F>
bool WaitFor(F condition) {
  // The steady clock does not jump when the system time is set, so the limit holds. Callers wrap
  // the result in ASSERT_TRUE, which turns a condition that stays false into a failed test and not
  // a hang.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(ReachabilityTest, AMonitorReportsItsFirstAnswerAndThenOnlyChanges) {
  VunksTest::LogCapture log;
  std::vector<bool> reports;
  ReachabilityMonitor monitor("vunks.test", [&](bool reachable) { reports.push_back(reachable); }, &ScriptedProbe);
  EXPECT_FALSE(monitor.IsKnown());
  g_ProbeAnswer = false;
  // Check is called directly, without Start, so the answers come in a fixed order. The first false
  // is reported because nothing was known before; the second false and the second and third true
  // repeat the last answer and are dropped. That leaves false, true, false, true, which is also
  // two log lines of each kind.
  for (const bool answer : {false, false, true, true, true, false, true}) {
    g_ProbeAnswer = answer;
    monitor.Check();
    EXPECT_TRUE(monitor.IsKnown());
    EXPECT_EQ(monitor.IsReachable(), answer);
  }
  EXPECT_EQ(reports, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(log.Count("Reachability of \"vunks.test\": known, unreachable\n"), 2u);
  EXPECT_EQ(log.Count("Reachability of \"vunks.test\": known, reachable\n"), 2u);
}

TEST(ReachabilityTest, AMonitorOfNoHostIsKnownAndUnreachableAtOnce) {
  std::vector<bool> reports;
  g_Probes = 0;
  ReachabilityMonitor monitor("", [&](bool reachable) { reports.push_back(reachable); }, &ScriptedProbe);
  monitor.Start();
  EXPECT_TRUE(monitor.IsKnown());
  EXPECT_FALSE(monitor.IsReachable());
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_EQ(g_Probes, 0);
  // This holds only if no earlier test left the network thread running, which is why the tests
  // that may start it also stop it.
  EXPECT_FALSE(NetworkThread::IsRunning());
}

// A numeric address is checked at once on the starting thread (what asks right after the start
// reads a known answer); the checks after it are the network thread's, every 10 s.
TEST(ReachabilityTest, AMonitorOfANumericAddressIsKnownAsSoonAsItStarts) {
  for (const char* host : {"127.0.0.1", "::1", "203.0.113.7"}) {
    for (const bool answer : {true, false}) {
      g_Probes = 0;
      g_ProbeAnswer = answer;
      // The handler holds a reference to this vector, so it is declared outside the inner block
      // and outlives the monitor.
      std::vector<bool> reports;
      {
        ReachabilityMonitor monitor(host, [&](bool reachable) { reports.push_back(reachable); }, &ScriptedProbe);
        monitor.Start();
        EXPECT_TRUE(monitor.IsKnown()) << host;
        EXPECT_EQ(monitor.IsReachable(), answer) << host;
        // Exactly one probe by now means that the answer came from Start itself.
        EXPECT_EQ(g_Probes, 1) << host;
      }
      EXPECT_EQ(reports, std::vector<bool>{answer}) << host;
    }
  }
  StopNetworkThread();
  // A port makes an address non-numeric here, and so does the short form "1.2.3", which inet_aton
  // would accept.
  for (const char* name : {"localhost", "relay.vunks.test", "127.0.0.1:6677", "", "1.2.3"})
    EXPECT_FALSE(IsNumericAddress(name)) << name;
}

// This test calls the real probe, so "localhost" must resolve on the machine that runs it.
TEST(ReachabilityTest, TheRouteProbeFindsLoopbackAndNothingForNoHost) {
  EXPECT_TRUE(ProbeRoute("127.0.0.1"));
  EXPECT_TRUE(ProbeRoute("localhost"));
  EXPECT_FALSE(ProbeRoute(""));
}

class WebServiceMonitorTest : public ::testing::Test {
 protected:
  // The monitor goes first, as its checks run on the network thread that is stopped next. The
  // flags, the thread and the configuration are shared by the whole process, so anything left over
  // would reach the next test.
  void TearDown() override {
    StopReachabilityMonitor();
    StopNetworkThread();
    ResetOnlineServiceConfig();
    EXPECT_FALSE(NetworkThread::IsRunning());
  }
  void Configure(const char* webServiceHost, const char* reachabilityHost) {
    OnlineServiceConfig config;
    // The configuration is marked valid even when both hosts are empty, so those tests cover a
    // valid configuration without a host, not an invalid one.
    config.valid = true;
    config.webServiceHost = webServiceHost;
    config.reachabilityHost = reachabilityHost;
    SetOnlineServiceConfig(config);
  }
};

TEST_F(WebServiceMonitorTest, ConfigurationWithoutAHostGivesKnownAndUnreachableAtOnce) {
  Configure("", "");
  StartReachabilityMonitor();
  const ReachabilityMonitor* monitor = GetReachabilityMonitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->Host(), "");
  EXPECT_TRUE(g_bReachabilityKnown.load());
  EXPECT_FALSE(g_bNetworkReachable.load());
}

TEST_F(WebServiceMonitorTest, TheMonitorIsMadeOnceForTheConfiguredHostAndChecksOnTheNetworkThread) {
  Configure("127.0.0.1:47443", "");
  EXPECT_FALSE(g_bReachabilityKnown.load());
  StartReachabilityMonitor();
  const ReachabilityMonitor* monitor = GetReachabilityMonitor();
  ASSERT_NE(monitor, nullptr);
  // The port is cut off the web service host. The test starts no server on 47443: being reachable
  // here is a matter of the host alone.
  EXPECT_EQ(monitor->Host(), "127.0.0.1");
  // Another configuration now changes nothing: a second call makes no second monitor.
  Configure("", "");
  StartReachabilityMonitor();
  // A monitor made anew from the second configuration would have an empty host and be unreachable,
  // so the checks below would fail as well.
  EXPECT_EQ(GetReachabilityMonitor(), monitor);
  ASSERT_TRUE(WaitFor([] { return g_bReachabilityKnown.load(); }));
  EXPECT_TRUE(g_bNetworkReachable.load());
  EXPECT_TRUE(NetworkThread::IsRunning());
}

TEST_F(WebServiceMonitorTest, TheReachabilityHostStandsBeforeTheWebServiceHost) {
  Configure("web.vunks.test:47443", "localhost");
  StartReachabilityMonitor();
  ASSERT_NE(GetReachabilityMonitor(), nullptr);
  EXPECT_EQ(GetReachabilityMonitor()->Host(), "localhost");
  // "localhost" is a name and not a numeric address, so the answer may come later from the network
  // thread and has to be waited for.
  ASSERT_TRUE(WaitFor([] { return g_bReachabilityKnown.load(); }));
  EXPECT_TRUE(g_bNetworkReachable.load());
}

TEST(ReachabilityTest, TheScriptedMonitorReportsThroughTheHandlerAndPutsBackWhatWasThere) {
  {
    ScriptedReachability net;
    EXPECT_FALSE(g_bReachabilityKnown.load());
    net.Report(false);
    EXPECT_TRUE(g_bReachabilityKnown.load());
    EXPECT_FALSE(g_bNetworkReachable.load());
    net.Report(true);
    EXPECT_TRUE(g_bNetworkReachable.load());
  }
  // The last report was true, so both flags can be false here only because the end of the block
  // put them back.
  EXPECT_FALSE(g_bReachabilityKnown.load());
  EXPECT_FALSE(g_bNetworkReachable.load());
}

}  // namespace
