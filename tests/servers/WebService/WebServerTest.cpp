// The web service on TLS in this process, with certificates made at test time: trust, the
// fixed worker pool, the keep-alive cap, the size limit, and the faults that act on the
// connection itself. Every request goes to 127.0.0.1 on a free port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "WebServiceTestKit.h"
#include "WebService/WebServer.h"

namespace {

using namespace WebService;
using WebServiceTest::Deciphered;
using WebServiceTest::Service;

// A started server together with what a client needs to reach it. It is built on the core of the
// Service passed in, so the tests declare the Service first and it is destroyed last.
class Running {
 public:
  Running(Service& service, const VunksTest::CertificateFiles& files, int workers = 8, int keepAlive = 6) {
    WebServerOptions options;
    // Port 0 lets the system choose a free port, so several servers can run in one test. Client
    // asks the server for the port it got.
    options.listen = {"127.0.0.1", 0};
    options.certFile = files.certificate;
    options.keyFile = files.key;
    options.workers = workers;
    options.keepAliveConnections = keepAlive;
    server = std::make_unique<WebServer>(*service.core, options);
    std::string error;
    // ASSERT cannot be used in a constructor, since it returns from the function on failure. The
    // result is kept in "started", which the tests assert before they connect.
    started = server->Start(error);
    EXPECT_TRUE(started) << error;
  }
  // The host serves both as the address and as the name the certificate is checked against, and
  // the authority file is what this client trusts. Each call makes a separate client.
  std::unique_ptr<httplib::SSLClient> Client(const std::string& host, const std::string& authority) const {
    auto client = std::make_unique<httplib::SSLClient>(host, server->Port());
    client->set_ca_cert_path(authority.c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(60);
    client->set_read_timeout(60);
    return client;
  }
  std::unique_ptr<WebServer> server;
  bool started = false;
};

// The order of the members matters: the folder is made before the files written into it, and it is
// destroyed after them.
struct Certificates {
  Certificates() : folder("webcerts"), files(folder.Path()) { EXPECT_TRUE(files.IsMade()) << files.Error(); }
  VunksTest::TempFolder folder;
  VunksTest::TestCertificates files;
};

WEB_SERVICE_BACKEND_SUITE(WebServerTest);

// Each failing case departs from the first one in a single point: the authority the client trusts,
// the signer of the server's certificate, or the host it was made for.
TEST_P(WebServerTest, OnlyTheTrustedAuthorityForTheRightHostIsAccepted) {
  Certificates certs;
  ASSERT_TRUE(certs.files.IsMade());
  Service service;
  Running good(service, certs.files.Server());
  Running untrusted(service, certs.files.UntrustedServer());
  Running other(service, certs.files.OtherHost());
  ASSERT_TRUE(good.started && untrusted.started && other.started);
  const struct {
    const char* label;
    // A reference, because Running holds its server by unique_ptr and cannot be copied into the
    // table.
    const Running& server;
    const char* host;
    std::string authority;
    bool ok;
  } cases[] = {
      {"localhost", good, "localhost", certs.files.AuthorityFile(), true},
      {"127.0.0.1", good, "127.0.0.1", certs.files.AuthorityFile(), true},
      {"client trusts another authority", good, "localhost", certs.files.UntrustedAuthorityFile(), false},
      {"server signed by the untrusted authority", untrusted, "localhost", certs.files.AuthorityFile(), false},
      {"certificate for another host", other, "localhost", certs.files.AuthorityFile(), false},
  };
  for (const auto& c : cases) {
    // When the certificate is rejected there is no HTTP reply at all, so the result itself
    // converts to false and its status and body may not be read.
    const auto result = c.server.Client(c.host, c.authority)->Get("/duzuz3/version_android?&t=FINAL");
    EXPECT_EQ(static_cast<bool>(result), c.ok) << c.label;
    if (result) {
      EXPECT_EQ(result->status, 200) << c.label;
      EXPECT_EQ(result->body, "2.3") << c.label;
    }
  }
}

// Twelve clients compete for three workers. All of them must be answered in the end, and the
// highest number of busy workers must stay within three.
TEST_P(WebServerTest, TheServerNeverRunsMoreHandlersThanItsWorkers) {
  Certificates certs;
  Service service;
  Running running(service, certs.files.Server(), 3);
  ASSERT_TRUE(running.started);
  std::atomic<int> good{0};
  std::vector<std::thread> clients;
  // Twelve clients with five requests each make the 60 expected below. The number c is captured by
  // value because the loop changes it while the threads run.
  for (int c = 0; c < 12; ++c)
    clients.emplace_back([&, c] {
      auto client = running.Client("localhost", certs.files.AuthorityFile());
      for (int i = 0; i < 5; ++i) {
        // No two requests share a nonce: client 11 sends 1100 to 1104. A reply given to the wrong
        // client would therefore not be counted as good.
        const std::string nonce = std::to_string(c * 100 + i);
        const auto result = client->Get("/duzuz3/echo.php?nonce=" + nonce + "&t=FINAL");
        if (result && result->status == 200 && Deciphered(result->body) == "nonce=" + nonce) ++good;
      }
    });
  // All clients are joined before the counters are read, so that no request is still under way
  // when "busy" is expected to be 0.
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(good, 60);
  const nlohmann::json stats = nlohmann::json::parse(service.core->HandleControl({"GET", "/stats", ""}).body);
  EXPECT_EQ(stats["workers"], 3);
  // Just 1 is demanded as the lower bound, because the scheduler does not guarantee that requests
  // overlap.
  EXPECT_GE(stats["maxBusy"].get<int>(), 1);
  EXPECT_LE(stats["maxBusy"].get<int>(), 3);
  EXPECT_EQ(stats["requests"], 60);
  EXPECT_EQ(stats["busy"], 0);
}

TEST_P(WebServerTest, ConnectionsAreKeptAliveOnlyUnderTheCap) {
  Certificates certs;
  Service service;
  // A cap of 0 means that no connection may stay open, while the second server has room for six
  // and one client.
  Running capped(service, certs.files.Server(), 8, 0);
  Running open(service, certs.files.Server(), 8, 6);
  ASSERT_TRUE(capped.started && open.started);
  auto cappedClient = capped.Client("localhost", certs.files.AuthorityFile());
  auto openClient = open.Client("localhost", certs.files.AuthorityFile());
  cappedClient->set_keep_alive(true);
  openClient->set_keep_alive(true);
  // Two rounds with the same clients: in the second, the capped client has to connect anew after
  // the "close" and must still get its reply.
  for (int i = 0; i < 2; ++i) {
    const auto closed = cappedClient->Get("/duzuz3/echo.php?t=FINAL");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->get_header_value("Connection"), "close");
    const auto kept = openClient->Get("/duzuz3/echo.php?t=FINAL");
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->get_header_value("Connection"), "close");
  }
}

// The limit is included: kMaxBodyBytes bytes are taken, and one byte more is refused with a reply
// the client can read, not with a broken connection.
TEST_P(WebServerTest, ABodyOverOneMebibyteGets413AndOneOfExactlyThatSizeIsTaken) {
  Certificates certs;
  Service service;
  Running running(service, certs.files.Server());
  ASSERT_TRUE(running.started);
  auto client = running.Client("localhost", certs.files.AuthorityFile());
  const std::string mebibyte(kMaxBodyBytes, 'b');
  const auto taken = client->Post("/duzuz3/echo.php?n=1&t=FINAL", mebibyte, "application/x-www-form-urlencoded");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200);
  // A new client, so that the refused request does not depend on the state of the connection used
  // before.
  auto again = running.Client("localhost", certs.files.AuthorityFile());
  const auto refused = again->Post("/duzuz3/echo.php?n=2&t=FINAL", mebibyte + "b", "application/x-www-form-urlencoded");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  const std::vector<RecordedRequest> list = service.core->Requests();
  ASSERT_EQ(list.size(), 1u) << "the refused request is not recorded";
  EXPECT_EQ(list[0].bodyBytes, kMaxBodyBytes);
}

// Each fault is added for one request, so the first Get uses up the reset, the second the withheld
// reply, and the last one is answered normally again.
TEST_P(WebServerTest, AResetOrAWithheldReplyReachesTheClientAsABrokenConnection) {
  Certificates certs;
  Service service;
  Running running(service, certs.files.Server());
  ASSERT_TRUE(running.started);
  service.core->AddFault("echo.php", FaultKind::kReset, 1);
  EXPECT_FALSE(running.Client("localhost", certs.files.AuthorityFile())->Get("/duzuz3/echo.php?t=FINAL"));

  service.core->AddFault("echo.php", FaultKind::kWithhold, 1);
  std::atomic<bool> answered{false}, done{false};
  // The request runs in its own thread because Get blocks while the reply is withheld, and the
  // release has to come from this one.
  std::thread waiting([&] {
    answered = static_cast<bool>(running.Client("localhost", certs.files.AuthorityFile())->Get("/duzuz3/echo.php?t=FINAL"));
    done = true;
  });
  // Released once the reply is held (bounded: the test fails rather than hangs).
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int released = 0;
  // ReleaseWithheld returns 0 as long as no reply is held yet, so it is repeated until the request
  // of the other thread has arrived and been released.
  while (released == 0 && std::chrono::steady_clock::now() < guard) {
    released = service.core->ReleaseWithheld();
    std::this_thread::yield();
  }
  // The join ends even if the guard ran out first, since the client gives up by its own read
  // timeout of 60 seconds.
  waiting.join();
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(answered);
  const auto after = running.Client("localhost", certs.files.AuthorityFile())->Get("/duzuz3/echo.php?t=FINAL");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

// The main listener and the certificate are as in the other tests, so the control address is the
// one reason left for Start to fail. The wildcard address is refused too, although it includes
// loopback.
TEST_P(WebServerTest, AControlListenerOutsideLoopbackIsRefused) {
  Certificates certs;
  Service service;
  for (const char* host : {"0.0.0.0", "192.0.2.1"}) {
    WebServerOptions options;
    options.listen = {"127.0.0.1", 0};
    options.certFile = certs.files.Server().certificate;
    options.keyFile = certs.files.Server().key;
    options.control = true;
    options.controlListen = {host, 0};
    // The server is built directly, since Running expects every start to succeed and would fail
    // the test here.
    WebServer server(*service.core, options);
    std::string error;
    EXPECT_FALSE(server.Start(error)) << host;
    EXPECT_NE(error.find("loopback"), std::string::npos) << error;
  }
}

}  // namespace
