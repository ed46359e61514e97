// The power-up's cooldown fetch against an HTTP server of the test's own on loopback: the
// default hour before and after failed or refused answers, the minutes of a good one, the
// strict reading of the answer, one lookup per run however often it is asked for, and a lookup
// stuck on a server that never answers ended promptly when its timer goes.
#include "VunksVUD/Online/GoldenDonkeyTimer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

// Answers GET /config/time with what the test sets, and counts the requests.
struct TimeServer {
  TimeServer() {
    server.Get("/config/time", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.status = status;
      response.set_content(answer, "text/plain; charset=utf-8");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  // Every test asks the server at least once before it goes, so it runs by then (a stop before
  // the listening loop has begun would not end it).
  ~TimeServer() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/config/time"; }
  httplib::Server server;
  std::thread thread;
  int port = -1;
  std::string answer;
  int status = 200;
  std::atomic<int> requests{0};
};

// Listens on loopback, takes one connection and its request, and never answers.
struct SilentServer {
  SilentServer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(listener, 4) == 0 &&
        getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) == 0)
      port = ntohs(at.sin_port);
  }
  ~SilentServer() {
    if (client >= 0) close(client);
    close(listener);
  }
  // Whether within timeoutMs a client connected and sent a whole request head.
  bool TakeRequest(int timeoutMs) {
    pollfd in{listener, POLLIN, 0};
    if (poll(&in, 1, timeoutMs) != 1) return false;
    client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    std::string head;
    char bytes[512];
    while (client >= 0 && head.find("\r\n\r\n") == std::string::npos) {
      pollfd from{client, POLLIN, 0};
      if (poll(&from, 1, timeoutMs) != 1) return false;
      const ssize_t n = read(client, bytes, sizeof bytes);
      if (n <= 0) return false;
      head.append(bytes, static_cast<size_t>(n));
    }
    return client >= 0;
  }
  // Whether the client has closed its end (read gives end of file) within timeoutMs.
  bool ClientClosed(int timeoutMs) {
    pollfd from{client, POLLIN, 0};
    char byte;
    return poll(&from, 1, timeoutMs) == 1 && read(client, &byte, 1) == 0;
  }
  int listener = -1;
  int client = -1;
  int port = -1;
};

struct CooldownFixture : ::testing::Test {
  void SetUp() override { timer->ResetForTest(); }
  void TearDown() override {
    timer->ResetForTest();
    ResetOnlineServiceConfig();
  }
  GoldenDonkeyTimer* timer = GoldenDonkeyTimer::GetInstance();
  GoldenDonkeyTimerImpl* impl = GoldenDonkeyTimerImpl::theInstance();
};

TEST_F(CooldownFixture, OnlyAnAnswerOfOneToAWeekOfMinutesMovesTheCooldownFromTheDefaultHour) {
  TimeServer server;
  ASSERT_GT(server.port, 0);
  EXPECT_EQ(timer->GetCooldownSeconds(), 3600.0) << "before any fetch";
  const struct {
    const char* answer;
    int status;
    double seconds;
  } cases[] = {
      {"30", 200, 1800},        {"1", 200, 60},           {"10080", 200, 604800},   {"0", 200, 3600},
      {"-5", 200, 3600},        {"30abc", 200, 3600},     {"99999999", 200, 3600},  {"10081", 200, 3600},
      {"", 200, 3600},          {" 30", 200, 3600},       {"30\n", 200, 3600},      {"3.5", 200, 3600},
      {"30", 404, 3600},        {"30", 500, 3600},        {"+30", 200, 3600},
  };
  for (const auto& c : cases) {
    timer->ResetForTest();
    server.answer = c.answer;
    server.status = c.status;
    impl->LookupNowForTest(server.Url());
    EXPECT_EQ(timer->GetCooldownSeconds(), c.seconds) << "\"" << c.answer << "\" with status " << c.status;
  }
  // A failed fetch after a good one keeps what the good one gave.
  timer->ResetForTest();
  server.answer = "30";
  server.status = 200;
  impl->LookupNowForTest(server.Url());
  server.answer = "junk";
  impl->LookupNowForTest(server.Url());
  EXPECT_EQ(timer->GetCooldownSeconds(), 1800.0);
}

TEST_F(CooldownFixture, NoServerAndALongAnswerLeaveTheDefault) {
  // A port nobody listens on: bound for a moment, then closed.
  int port = -1;
  {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length) == 0)
      port = ntohs(at.sin_port);
    close(fd);
  }
  ASSERT_GT(port, 0);
  impl->LookupNowForTest("http://127.0.0.1:" + std::to_string(port) + "/config/time");
  EXPECT_EQ(timer->GetCooldownSeconds(), 3600.0);
  TimeServer server;
  server.answer = std::string(100000, '1');
  impl->LookupNowForTest(server.Url());
  EXPECT_EQ(timer->GetCooldownSeconds(), 3600.0);
}

TEST_F(CooldownFixture, TheLookupStartsOncePerRunAtTheConfiguredAdvertHost) {
  TimeServer server;
  server.answer = "45";
  OnlineServiceConfig config;
  config.valid = true;
  config.advertHost = "127.0.0.1";
  config.advertTimePort = server.port;
  SetOnlineServiceConfig(config);
  EXPECT_FALSE(timer->IsLookupStarted());
  for (int i = 0; i < 3; ++i) timer->StartLookup();
  impl->WaitForTest();
  EXPECT_TRUE(timer->IsLookupStarted());
  EXPECT_EQ(server.requests.load(), 1);
  EXPECT_EQ(timer->GetCooldownSeconds(), 2700.0);
  // Asked again directly, the platform half does not fetch twice either.
  impl->startServerLookup();
  impl->WaitForTest();
  EXPECT_EQ(server.requests.load(), 1);
}

TEST_F(CooldownFixture, ALookupWaitingOnASilentServerEndsPromptlyWhenItsTimerGoes) {
  SilentServer server;
  ASSERT_GT(server.port, 0);
  OnlineServiceConfig config;
  config.valid = true;
  config.advertHost = "127.0.0.1";
  config.advertTimePort = server.port;
  SetOnlineServiceConfig(config);
  auto own = std::make_unique<GoldenDonkeyTimerImpl>();
  own->startServerLookup();
  // The transfer now waits for an answer that would only time out after 20 s.
  ASSERT_TRUE(server.TakeRequest(10000));
  const auto start = std::chrono::steady_clock::now();
  own.reset();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // libcurl asks whether to go on about once a second while nothing moves.
  EXPECT_LT(took.count(), 3000) << "the timer's destruction waited for the transfer";
  EXPECT_TRUE(server.ClientClosed(0)) << "the connection was left open";
}

TEST(CooldownTextTest, TheAnswerIsReadStrictly) {
  const struct {
    std::string text;
    int32_t minutes;
  } cases[] = {{"30", 30}, {"00030", 30}, {"10080", 10080}, {"10081", 0}, {"0", 0}, {"000000", 0},
               {"-1", 0},  {"1e3", 0},    {"", 0},          {std::string("3\0", 2), 0}, {"٣", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GoldenDonkeyTimerImpl::ParseCooldownMinutes(c.text.data(), c.text.size()), c.minutes) << c.text;
  EXPECT_EQ(GoldenDonkeyTimerImpl::ParseCooldownMinutes(nullptr, 3), 0);
}

}  // namespace
