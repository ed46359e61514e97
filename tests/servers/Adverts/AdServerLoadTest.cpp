// vunks-adserver under load on loopback: 20 sockets send 1,000 requests in all, a tenth of them
// malformed, for locations with and without adverts; every valid request is answered exactly
// once with its location's answer and the malformed ones show in the counters the program
// prints when it stops; then 50 image downloads at once all complete byte for byte. A guard
// fails the test rather than letting it hang.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "AdServerProgramKit.h"
#include "AdServerTestKit.h"
#include "Relay/RelayUdpClient.h"

namespace {

using namespace AdServerTest;

constexpr int kSockets = 20, kPerSocket = 50;

TEST(AdServerLoadTest, ThousandRequestsAreAnsweredOnceEachAndFiftyDownloadsComplete) {
  AdServerSetUp setUp;
  ASSERT_TRUE(setUp.certs.IsMade()) << setUp.certs.Error();
  VunksTest::ServerProcess server(VUNKS_ADSERVER_PROGRAM, setUp.Args(), setUp.Options());
  ASSERT_TRUE(server.IsListening()) << server.Output();
  std::string output = server.Output();
  for (int i = 0; i < 2000 && ListenerPort(output, "http") < 0; ++i) output = server.Output();
  const int httpsPort = ListenerPort(output, "https");
  ASSERT_GT(httpsPort, 0) << output;

  // The whole test runs on a worker so that a guard can fail it after 60 s.
  auto run = std::async(std::launch::async, [&] {
    std::vector<std::unique_ptr<RelayTest::UdpClient>> sockets;
    for (int s = 0; s < kSockets; ++s) sockets.push_back(std::make_unique<RelayTest::UdpClient>(server.Port()));
    int malformedSent = 0;
    // Per socket: the locations of its valid requests in order of sending.
    std::vector<std::vector<int32_t>> asked(kSockets);
    for (int i = 0; i < kPerSocket; ++i) {
      for (int s = 0; s < kSockets; ++s) {
        const int n = i * kSockets + s;
        if (n % 10 == 9) {
          auto bad = Request(3);
          bad[n % 3 == 0 ? 12 : 172] ^= 0x55;  // a wrong marker or check word
          if (n % 3 == 1) bad.resize(19);
          sockets[s]->Send(bad);
          ++malformedSent;
        } else {
          const int32_t location = n % 4;  // 1 and 3 have adverts, 0 and 2 not
          sockets[s]->Send(Request(location));
          asked[s].push_back(location);
        }
      }
    }
    for (int s = 0; s < kSockets; ++s) {
      for (int32_t location : asked[s]) {
        const auto reply = sockets[s]->Receive(20000);
        if (!reply) {
          ADD_FAILURE() << "socket " << s << " lacks an answer";
          return;
        }
        if (location == 1 || location == 3) {
          EXPECT_EQ(reply->size(), Adverts::kRecordSize);
          EXPECT_EQ(static_cast<int32_t>(Get32(*reply, 20)), location);
        } else {
          EXPECT_EQ(TypeOf(*reply), 4) << location;
        }
      }
      EXPECT_FALSE(sockets[s]->Take()) << "socket " << s << " got an answer too many";
    }
    EXPECT_EQ(malformedSent, 100);

    std::atomic<int> complete{0};
    std::vector<std::thread> downloads;
    const std::string expected = ImageBytes(3, 70000);
    for (int d = 0; d < 50; ++d) {
      downloads.emplace_back([&] {
        httplib::SSLClient client("127.0.0.1", httpsPort);
        client.set_ca_cert_path(setUp.certs.AuthorityFile().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(30);
        client.set_read_timeout(30);
        const auto reply = client.Get("/images/3");
        if (reply && reply->status == 200 && reply->body == expected) ++complete;
      });
    }
    for (std::thread& t : downloads) t.join();
    EXPECT_EQ(complete.load(), 50);
  });
  ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the load did not end within 60 s";
  run.get();

  EXPECT_EQ(server.Stop(), 0);
  output = server.Output();
  EXPECT_NE(output.find("datagrams 1000, malformed "), std::string::npos) << output.substr(output.size() - 300);
  // The 100 malformed: a wrong marker or a short datagram are malformed, a wrong check word is counted apart.
  const size_t at = output.find("datagrams 1000, malformed ");
  if (at != std::string::npos) {
    unsigned malformed = 0, badWord = 0, overRate = 0;
    std::sscanf(output.c_str() + at, "datagrams 1000, malformed %u, bad check word %u, over rate %u", &malformed,
                &badWord, &overRate);
    EXPECT_EQ(malformed + badWord, 100u);
    EXPECT_EQ(overRate, 0u);
  }
}

}  // namespace
