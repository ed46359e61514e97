// The libcurl connection without a server: the transport options every attempt runs with (read
// back through the connection), an attempt that cannot connect ending as a failed one on the
// network thread, and the network thread stopped and joined afterwards.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <thread>

#include "HTTPRequestFixture.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"

namespace {

class CurlConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_TestNow = 1000;
    SetOnlineClockSource(&TestNow);
  }
  void TearDown() override {
    StopNetworkThread();
    EXPECT_FALSE(NetworkThread::IsRunning());
    SetOnlineClockSource(nullptr);
    ResetOnlineServiceConfig();
  }
};

TEST_F(CurlConnectionTest, EveryAttemptVerifiesTheServerSpeaksHttpsOnlyAndFollowsNoRedirect) {
  for (const char* caFile : {"/tmp/vunks-test-ca.pem", ""}) {
    OnlineServiceConfig config = TestConfig();
    config.trustedAuthorities = caFile;
    config.attemptTimeoutMs = 12345;
    SetOnlineServiceConfig(config);
    DDHTTPRequest request;
    // Port 1 of loopback: nothing listens, so the attempt fails at once.
    request.SetURL("127.0.0.1:1/duzuz3/echo.php", 0);
    ASSERT_TRUE(request.Send());
    const HTTPTransportOptions o = request.Platform().connectionOptions();
    EXPECT_EQ(o.verifyPeer, 1);
    EXPECT_EQ(o.verifyHost, 2);
    EXPECT_EQ(o.sslVersion, long(CURL_SSLVERSION_TLSv1_2));
    EXPECT_EQ(o.protocols, "https");
    EXPECT_EQ(o.followLocation, 0);
    EXPECT_EQ(o.caInfo, caFile);
    EXPECT_EQ(o.timeoutMs, 12345);
    EXPECT_TRUE(NetworkThread::IsRunning());
    // The refused connection ends the attempt: not in progress, waiting for the retry.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (request.Platform().inProgress()) {
      ASSERT_LT(std::chrono::steady_clock::now(), guard);
      std::this_thread::yield();
    }
    EXPECT_EQ(request.GetStatus(), 1);
    EXPECT_EQ(request.GetReceivedData(), nullptr);
  }
}

TEST_F(CurlConnectionTest, ARequestDestroyedWhileItsAttemptRunsHearsNothingMore) {
  SetOnlineServiceConfig(TestConfig());
  for (int i = 0; i < 20; ++i) {
    DDHTTPRequest request;
    request.SetURL("127.0.0.1:1/duzuz3/echo.php", 1);
    request.AddProperty("i", i);
    ASSERT_TRUE(request.Send());
  }
  StopNetworkThread();
  EXPECT_FALSE(NetworkThread::IsRunning());
}

}  // namespace
