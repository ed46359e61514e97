// The hand-over between the network thread and the logic thread: 32 requests whose replies
// arrive on the network thread while this thread polls them. Each reply must be whole and its
// own when the request reads as succeeded (run under ThreadSanitizer to see the ordering).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HTTPRequestFixture.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"

namespace {

class HTTPRequestThreadTest : public HTTPRequestTest {
 protected:
  void TearDown() override {
    StopNetworkThread();
    EXPECT_FALSE(NetworkThread::IsRunning());
    HTTPRequestTest::TearDown();
  }
};

TEST_F(HTTPRequestThreadTest, ThirtyTwoRepliesCompletedOnTheNetworkThreadReachThePollingThreadWhole) {
  constexpr int kRequests = 32;
  constexpr int kRounds = 4;
  ScriptedHTTPConnector net(false);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<DDHTTPRequest>> requests;
    for (int i = 0; i < kRequests; ++i) {
      const std::string nonce = std::to_string(round * 1000 + i);
      // A long payload, so that a reply read before it was whole would show.
      net.Queue(ScriptedReply::Text(EncipheredReply("1^" + nonce + "^" + std::string(4000, 'p'), m_Config)));
      auto request = std::make_unique<DDHTTPRequest>();
      Prepare(*request, 0, true, {{"nonce", nonce}});
      ASSERT_TRUE(request->Send());
      requests.push_back(std::move(request));
      // Half the replies arrive while requests are still being sent.
      if (i % 2) NetworkThread::Post([&net] { net.Deliver(); });
    }
    NetworkThread::Post([&net] { net.Deliver(); });
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int done = 0;
    std::vector<bool> seen(kRequests, false);
    while (done < kRequests) {
      ASSERT_LT(std::chrono::steady_clock::now(), guard) << done << " of " << kRequests;
      for (int i = 0; i < kRequests; ++i) {
        if (seen[i]) continue;
        const int32_t status = requests[i]->GetStatus();
        if (status == 1) continue;
        ASSERT_EQ(status, 2);
        ASSERT_NE(requests[i]->GetReceivedData(), nullptr);
        const std::string reply(reinterpret_cast<const char*>(requests[i]->GetReceivedData()),
                                size_t(requests[i]->GetReceivedDataLength()));
        EXPECT_EQ(reply, "1^" + std::to_string(round * 1000 + i) + "^" + std::string(4000, 'p'));
        seen[i] = true;
        ++done;
      }
      std::this_thread::yield();
    }
    EXPECT_EQ(m_Net.AttemptCount(), 0u);
  }
  EXPECT_EQ(net.AttemptCount(), size_t(kRequests * kRounds));
}

}  // namespace
