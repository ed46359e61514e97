// The HTTPS request over libcurl against the loopback web service (vunks-webservice on 127.0.0.1,
// a free port, certificates made in the test's folder): what arrives, read through the control
// listener's list of decoded requests; the methods on the wire; faults and retries on the
// online clock the test moves; trust; and 32 requests at once.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "HTTPRequestFixture.h"
#include "Support/LoopbackWebService.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

using nlohmann::json;

// libcurl's connector, counting the attempts and keeping the options each one ran with.
class CountingConnector final : public HTTPConnector {
 public:
  // The libcurl connector starts the connection before the lock is taken, so the lock covers only
  // the counter and the list. An attempt counts even when no connection comes back, but only a
  // real connection leaves its options, so Options() can be shorter than Attempts().
  std::unique_ptr<HTTPConnection> Start(const PreparedHTTPRequest& prepared, HTTPConnectionEvents& events,
                                        uint32_t attempt) override {
    auto connection = GetCurlConnector().Start(prepared, events, attempt);
    std::lock_guard<std::mutex> guard(m_Lock);
    ++m_Attempts;
    if (connection) m_Options.push_back(connection->Options());
    return connection;
  }
  int Attempts() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Attempts;
  }
  // Returns a copy made under the lock, so the caller can walk it without holding anything.
  std::vector<HTTPTransportOptions> Options() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Options;
  }

 private:
  std::mutex m_Lock;
  int m_Attempts = 0;
  std::vector<HTTPTransportOptions> m_Options;
};

// libcurl takes a return value other than size * count as a write error and ends the transfer, so
// the full count goes back. It can call this several times for one body, hence the append.
size_t CollectBody(char* bytes, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(bytes, size * count);
  return size * count;
}

// Each test gets its own web service, configuration and connector, while the clock source,
// connector and online configuration it installs are global. SetUp and StartServer install them
// and TearDown takes them back, so that nothing carries over into the next test.
class WebServiceRequestTest : public ::testing::Test {
 protected:
  using Certificate = VunksTest::LoopbackWebService::Certificate;

  WebServiceRequestTest() : m_Service("webrequest") {}

  void SetUp() override {
    ASSERT_TRUE(m_Service.Certificates().IsMade()) << m_Service.Certificates().Error();
    g_TestNow = 1000;
    SetOnlineClockSource(&TestNow);
    SetHTTPConnector(&m_Connector);
  }

  void TearDown() override {
    // The installed connector is a member of this fixture, so it is withdrawn and the network
    // thread stopped here, before the members are destroyed.
    SetHTTPConnector(nullptr);
    StopNetworkThread();
    EXPECT_FALSE(NetworkThread::IsRunning());
    SetOnlineClockSource(nullptr);
    ResetOnlineServiceConfig();
    // GoogleTest runs TearDown even when SetUp has failed, and then no server was started to stop.
    if (m_Service.IsStarted()) {
      EXPECT_EQ(m_Service.Server().Stop(), 0) << m_Service.Server().Output();
    }
  }

  // Starts the web service with the given certificate, and points the game's configuration at
  // it, trusting the test authority.
  void StartServer(Certificate which = Certificate::kTrusted) {
    VunksTest::LoopbackWebService::Options options;
    // The service gets the same key bytes as the client's configuration, written in hex. With
    // different keys the two sides could not read each other's enciphered text.
    options.requestKey = VunksTest::LoopbackWebService::Hex(m_Config.requestKey.data(), m_Config.requestKey.size());
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore("5a5a1234");
    options.control = true;
    options.certificate = which;
    options.moreArgs = {"--test-endpoints"};
    ASSERT_TRUE(m_Service.Start(options));
    // The address is read only after Start, since the port is chosen then. The configuration must
    // be set before a test builds its URL with EchoURL().
    m_Config.webServiceHost = m_Service.Address();
    m_Config.trustedAuthorities = m_Service.AuthorityFile();
    SetOnlineServiceConfig(m_Config);
  }

  std::string EchoURL() const { return m_Config.BaseURL("/duzuz3/echo.php"); }

  // Polls the request until it has succeeded or failed for good; a failed attempt's retry is
  // started at once by moving the online clock past the retry interval. Fails after a minute.
  int32_t Finish(DDHTTPRequest& request) {
    // The limit is measured in real time, because the loop below moves the online clock itself.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      const int32_t status = request.GetStatus();
      if (status != 1) return status;
      if (std::chrono::steady_clock::now() > guard) {
        ADD_FAILURE() << "no end within a minute";
        return status;
      }
      // The clock moves only while no attempt is in flight, so a running attempt never sees it
      // jump by ten seconds. Without this step a failed attempt would wait for its retry until the
      // minute is over.
      if (!request.Platform().inProgress()) g_TestNow += 10001;
      std::this_thread::yield();
    }
  }

  std::string Payload(DDHTTPRequest& request) {
    // The length is passed along with the pointer, so a zero byte in the reply does not cut the
    // text. A request without data reads as an empty string.
    const uint8_t* data = request.GetReceivedData();
    return data ? std::string(reinterpret_cast<const char*>(data), size_t(request.GetReceivedDataLength())) : "";
  }

  // A control request (plain HTTP on loopback); the JSON it answers.
  json Control(const std::string& verb, const std::string& path) {
    CURL* easy = curl_easy_init();
    std::string body;
    const std::string url = "http://127.0.0.1:" + std::to_string(m_Service.ControlPort()) + path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // An empty POSTFIELDS string turns the transfer into a POST with no body; without it libcurl
    // sends a GET.
    if (verb == "POST") curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 60000L);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    EXPECT_EQ(result, CURLE_OK) << path;
    // With exceptions switched off, text that is not JSON gives a discarded value instead of
    // throwing out of the test.
    return json::parse(body, nullptr, false);
  }
  json Requests() { return Control("GET", "/requests")["requests"]; }

  VunksTest::LoopbackWebService m_Service;
  OnlineServiceConfig m_Config = TestConfig();
  CountingConnector m_Connector;
};

// ---- Framing.

TEST_F(WebServiceRequestTest, ParametersArriveAsTheySentWithEveryFraming) {
  StartServer();
  // A value whose parameter text has a CRC-32 below 0x10000000 (its check field leads with 0).
  std::string low;
  // About one CRC in sixteen is below 0x10000000, so the search ends after a few tries. Such a CRC
  // has at most seven significant hex digits, so a check field written without padding would come
  // out too short.
  for (int i = 0;; ++i) {
    low = std::to_string(i);
    const std::string text = "n=" + low;
    if (Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()) < 0x10000000u) break;
  }
  using Params = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    bool crypt;
    Params sent;
    const char* urlTail;  // how the URL ends ("" not checked)
  };
  // With no parameters the two framings differ: the plain URL keeps the & that follows its empty
  // parameter text, the enciphered one has none. The latter also arrives as not enciphered, as
  // there was nothing to encipher.
  const Case cases[] = {
      {"enciphered", true, {{"guid", "1"}, {"op", "x"}}, ""},
      {"leading zeros", true, {{"n", low}}, ""},
      {"enciphered, none", true, {}, "echo.php?t=FINAL"},
      {"plain, none", false, {}, "echo.php?&t=FINAL"},
      {"value with & and =", false, {{"v", "a&b=c"}, {"guid", "1"}}, ""},
      {"enciphered value with & and =", true, {{"v", "a&b=c"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service's list is emptied for each case, so that the single entry expected below belongs
    // to this request.
    Control("POST", "/requests/clear");
    DDHTTPRequest request;
    request.SetURL(EchoURL().c_str(), 0);
    request.SetCrypt(c.crypt, true);
    std::string echoed;
    // It starts as an array rather than null, because the cases without parameters compare it
    // unchanged with an empty list. Each pair is added as a two-element array, which keeps the
    // order sent.
    json parameters = json::array();
    for (const auto& [name, value] : c.sent) {
      request.AddProperty(name.c_str(), value.c_str());
      // Name and value are encoded separately and joined by bare = and &, so a value such as a&b=c
      // cannot be taken for two parameters.
      echoed += (echoed.empty() ? "" : "&") + PercentEncode(name) + "=" + PercentEncode(value);
      parameters.push_back({name, value});
    }
    ASSERT_TRUE(request.Send());
    const std::string url = request.Platform().preparedRequest().url;
    // An empty urlTail compares nothing with nothing at the end of the URL, so the check holds for
    // the cases that do not set one.
    EXPECT_EQ(url.compare(url.size() - std::strlen(c.urlTail), std::string::npos, c.urlTail), 0) << url;
    ASSERT_EQ(Finish(request), 2) << m_Service.Server().Output();
    EXPECT_EQ(Payload(request), echoed);
    const json requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["endpoint"], "echo.php");
    EXPECT_EQ(requests[0]["method"], 0);
    EXPECT_EQ(requests[0]["enciphered"], c.crypt && !c.sent.empty());
    EXPECT_EQ(requests[0]["parameters"], parameters);
  }
  // One attempt for each of the six cases: a reply that arrived only after a retry would show up
  // here.
  EXPECT_EQ(m_Connector.Attempts(), int(std::size(cases)));
}

// ---- Methods on the wire.

TEST_F(WebServiceRequestTest, GetFormAndDataPostsArriveWithTheirParametersAndBody) {
  StartServer();
  // The length is given because the zero byte would otherwise end the string after "turn": 4 + 1 +
  // 4 + 8 + 1 = 18 bytes. The text also holds the &t=FINAL that closes a query, which must pass
  // through as plain data.
  const std::string raw("turn\0blob&t=FINAL\xff", 18);
  struct Case {
    int32_t method;
    size_t bodyBytes;
  };
  // All three methods are given the send data, but only method 5 carries it; for 0 and 1 the
  // service must count no body bytes.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{5, raw.size()}}) {
    SCOPED_TRACE(c.method);
    Control("POST", "/requests/clear");
    DDHTTPRequest request;
    request.SetURL(EchoURL().c_str(), c.method);
    request.SetCrypt(false, true);
    request.AddProperty("guid", 7);
    request.AddProperty("op", "put");
    request.SetSendData(raw.data(), int32_t(raw.size()));
    ASSERT_TRUE(request.Send());
    ASSERT_EQ(Finish(request), 2) << m_Service.Server().Output();
    EXPECT_EQ(Payload(request), "guid=7&op=put");
    const json requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], c.method);
    EXPECT_EQ(requests[0]["parameters"], json::parse(R"([["guid","7"],["op","put"]])"));
    EXPECT_EQ(requests[0]["bodyBytes"], c.bodyBytes);
    if (c.method == 5) {
      // Eight hex digits and a final zero, which lets the array compare as a C string.
      char crc[9] = {};
      WriteCrc32Hex(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), crc);
      EXPECT_EQ(requests[0]["bodyCrc32"], crc);
    }
  }
}

// ---- Replies, faults and retries.

TEST_F(WebServiceRequestTest, FaultyRepliesAreRetriedAndFourFailuresEndWithStatus4) {
  StartServer();
  struct Case {
    const char* fault;
    int count;
    int32_t status;
    int attempts;
  };
  // The fault count decides the end: four bad replies use up all four attempts and give status 4,
  // while two resets leave the third attempt to succeed with status 2. Each case uses up its own
  // faults, so none is left for the next.
  const Case cases[] = {
      {"crc", 4, 4, 4},      {"oddhex", 1, 2, 2}, {"nonhex", 1, 2, 2},
      {"short", 1, 2, 2},    {"status500", 1, 2, 2}, {"reset", 2, 2, 3},
  };
  // The connector counts over the whole test, so the expected value is a running total: 4, 6, 8,
  // 10, 12, 15.
  int attempts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Control("POST", "/requests/clear");
    const json queued = Control("POST", std::string("/fault?endpoint=echo.php&kind=") + c.fault +
                                            "&count=" + std::to_string(c.count));
    EXPECT_EQ(queued["queued"], c.count);
    DDHTTPRequest request;
    request.SetURL(EchoURL().c_str(), 1);
    request.SetCrypt(true, true);
    request.AddProperty("guid", 1);
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(Finish(request), c.status) << m_Service.Server().Output();
    attempts += c.attempts;
    EXPECT_EQ(m_Connector.Attempts(), attempts);
    // After the final failure no data is handed out, not even the bytes of the last bad reply.
    EXPECT_EQ(Payload(request), c.status == 2 ? "guid=1" : "");
    // The server answered every attempt it saw (a reset one included).
    EXPECT_EQ(Requests().size(), size_t(c.attempts));
  }
}

// ---- Trust.

TEST_F(WebServiceRequestTest, OnlyACertificateOfTheTrustedAuthorityForTheHostIsAccepted) {
  struct Case {
    const char* name;
    Certificate certificate;
    int32_t status;
    int attempts;
  };
  for (const Case c : {Case{"trusted", Certificate::kTrusted, 2, 1},
                       Case{"untrusted authority", Certificate::kUntrusted, 4, 4},
                       Case{"another host name", Certificate::kOtherHost, 4, 4}}) {
    SCOPED_TRACE(c.name);
    // The certificate is chosen when the service starts, so each case restarts it. TearDown stops
    // the last one.
    if (m_Service.IsStarted()) {
      EXPECT_EQ(m_Service.Server().Stop(), 0);
    }
    StartServer(c.certificate);
    const int before = m_Connector.Attempts();
    DDHTTPRequest request;
    request.SetURL(EchoURL().c_str(), 0);
    request.SetCrypt(true, true);
    request.AddProperty("guid", 1);
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(Finish(request), c.status);
    EXPECT_EQ(m_Connector.Attempts() - before, c.attempts);
    // Nothing reached the endpoints through a connection that was refused.
    EXPECT_EQ(Requests().size(), c.status == 2 ? 1u : 0u);
  }
  // Every attempt ran with verification on, HTTPS only and the configured authorities.
  const auto options = m_Connector.Options();
  // 1 + 4 + 4 attempts. As options are kept only for real connections, nine entries also show that
  // every attempt got one.
  ASSERT_EQ(options.size(), 9u);
  for (const HTTPTransportOptions& o : options) {
    EXPECT_EQ(o.verifyPeer, 1);
    // For libcurl, 2 means that the certificate's name must match the host; the "another host
    // name" case depends on it.
    EXPECT_EQ(o.verifyHost, 2);
    EXPECT_EQ(o.protocols, "https");
    EXPECT_EQ(o.followLocation, 0);
    EXPECT_EQ(o.caInfo, m_Service.AuthorityFile());
  }
}

// ---- Threads.

TEST_F(WebServiceRequestTest, ThirtyTwoRequestsAtOnceEachGetTheirOwnReply) {
  StartServer();
  constexpr int kRequests = 32;
  // Held by pointer, so a request stays at its address while the vector grows, and all of them
  // live until the last reply is checked.
  std::vector<std::unique_ptr<DDHTTPRequest>> requests;
  for (int i = 0; i < kRequests; ++i) {
    auto request = std::make_unique<DDHTTPRequest>();
    request->SetURL(EchoURL().c_str(), i % 2);
    request->SetCrypt(true, true);
    request->AddProperty("nonce", 1000 + i);
    // The pad letter repeats after 26 requests, so 0 and 26 both send a's; their nonces, 1000 and
    // 1026, still tell the replies apart.
    request->AddProperty("pad", std::string(2000, char('a' + i % 26)).c_str());
    ASSERT_TRUE(request->Send());
    requests.push_back(std::move(request));
  }
  // Polling begins only after all 32 are sent, so they overlap. Waiting for them in order is
  // enough, since each keeps its own reply until it is read.
  for (int i = 0; i < kRequests; ++i) {
    ASSERT_EQ(Finish(*requests[i]), 2) << i;
    EXPECT_EQ(Payload(*requests[i]),
              "nonce=" + std::to_string(1000 + i) + "&pad=" + std::string(2000, char('a' + i % 26)));
  }
  // Exactly one request each: a retry that reached the service would raise the count.
  EXPECT_EQ(Requests().size(), size_t(kRequests));
}

}  // namespace
