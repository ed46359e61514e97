// The client of the loopback tests against vunks-webservice on 127.0.0.1 on a free port (a fresh
// in-memory database, certificates made at test time, a small password-hash count), over the
// real libcurl connection: the service of one test with its control listener, the client world
// around it, and requests awaited with a bounded guard.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "Support/LoopbackWebService.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"

namespace RequestTest {

constexpr int kLoopbackGuardMs = 30000;

// What a test's service holds beside the test's key: its fixtures and more of its configuration
// (JSON members after the challenge answer, ", \"a\": 1").
struct LoopbackSetUp {
  std::string fixtures;
  std::string configMore;
};

// The web service of one test, with its control listener.
struct LoopbackService : VunksTest::LoopbackWebService {
  explicit LoopbackService(const LoopbackSetUp& setUp) : LoopbackWebService("vunks-loopback") {
    VunksTest::LoopbackWebService::Options options;
    options.requestKey = VunksTest::LoopbackWebService::Hex(Key(), kKeyBytes);
    options.configMore = ", \"challengeAnswer\": \"0badf00d\"" + setUp.configMore;
    options.fixtures = setUp.fixtures;
    options.passwordIterations = 1000;
    options.control = true;
    LoopbackWebService::Start(options);
  }
  // The set-up of WithClient: the service started in the test's child process, held by holder.
  static std::function<ClientOptions()> Start(std::unique_ptr<LoopbackService>& holder, const LoopbackSetUp& setUp) {
    return [&holder, setUp] {
      holder = std::make_unique<LoopbackService>(setUp);
      [&] { ASSERT_TRUE(holder->IsListening()); }();
      return holder->IsListening() ? holder->Client() : ClientOptions();
    };
  }
  ClientOptions Client() const {
    ClientOptions options;
    options.host = Address();
    options.authorities = AuthorityFile();
    options.testClock = false;
    return options;
  }
  nlohmann::json Control(bool post, const std::string& path) const {
    httplib::Client control("127.0.0.1", ControlPort());
    control.set_read_timeout(10);
    const auto reply = post ? control.Post(path, "", "text/plain") : control.Get(path);
    if (!reply || reply->status != 200) {
      ADD_FAILURE() << "control " << path;
      return nlohmann::json();
    }
    return nlohmann::json::parse(reply->body, nullptr, false);
  }
  std::vector<std::string> MailBodies() const {
    std::vector<std::string> bodies;
    const nlohmann::json mail = Control(false, "/outbox")["mail"];
    if (mail.is_array())
      for (const nlohmann::json& m : mail) bodies.push_back(m["body"].get<std::string>());
    return bodies;
  }
  void AdvanceClockMs(int64_t ms) const { Control(true, "/clock?advanceMs=" + std::to_string(ms)); }
};

// A client against a service of its own: the service is started in the test's child process and
// stopped there when body ends, however it ends.
inline void WithLoopback(const LoopbackSetUp& setUp,
                         const std::function<void(LoopbackService&, const std::string& saveFolder)>& body,
                         std::initializer_list<void (*)()> more = {}) {
  std::unique_ptr<LoopbackService> running;
  WithClient(
      LoopbackService::Start(running, setUp),
      [&](const std::string& saveFolder) {
        if (running && running->IsListening()) body(*running, saveFolder);
        running.reset();
      },
      more);
}

// Updates until the callback has run (bounded by the guard); false when it did not.
inline bool Await(const int& runs, int before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
  while (runs == before) {
    UpdateServerRequests();
    FrontEnd::Run();
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (runs == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// What a pooled request's callback read of its slot.
struct PooledAnswer {
  int32_t result = -1;
  int32_t code = 0;
  std::string text;
  float value = 0;
};
inline PooledAnswer Pooled(const std::function<int32_t(const ZelPtr<FrontEndCallback>&)>& start) {
  struct SlotReader {
    std::function<void()> read;
    void Done() { read(); }
  };
  PooledAnswer answer;
  int runs = 0;
  int32_t slot = -1;
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  SlotReader reader{[&] {
    answer = {pool.GetResult(slot), pool.GetReplyCode(slot), pool.GetText(slot), pool.GetValue(slot)};
    ++runs;
  }};
  slot = start(GenericCallback::ZeroParam<SlotReader>::Make(&SlotReader::Done, &reader));
  EXPECT_GE(slot, 0);
  EXPECT_TRUE(Await(runs, 0)) << "no answer within the guard";
  return answer;
}

// A channel request started by start, awaited; the channel's result.
inline int32_t Channel(const std::function<void(const ZelPtr<FrontEndCallback>&)>& start) {
  int runs = 0;
  struct Count {
    int* runs;
    void Done() { ++*runs; }
  } count{&runs};
  start(GenericCallback::ZeroParam<Count>::Make(&Count::Done, &count));
  EXPECT_TRUE(Await(runs, 0)) << "no answer within the guard";
  return GetLastRequestResult();
}

inline ServerAccountRecord Record(const char* email, const char* name, const char* password, uint8_t a1 = 0,
                                  uint8_t a2 = 0, uint8_t a3 = 0, const char* phone = "") {
  ServerAccountRecord record{};
  std::strncpy(record.Email, email, sizeof record.Email - 1);
  std::strncpy(record.UserName, name, sizeof record.UserName - 1);
  std::strncpy(record.Password, password, sizeof record.Password - 1);
  std::strncpy(record.Phone, phone, sizeof record.Phone - 1);
  record.Avatar[0] = a1;
  record.Avatar[1] = a2;
  record.Avatar[2] = a3;
  return record;
}

// A sign-in through the sign-in slot; the account as it stands afterwards.
inline ServerAccountRecord SignIn(bool newUser, const ServerAccountRecord& record) {
  int runs = 0;
  struct Count {
    int* runs;
    void Done() { ++*runs; }
  } count{&runs};
  const ZelPtr<FrontEndCallback> callback = GenericCallback::ZeroParam<Count>::Make(&Count::Done, &count);
  EXPECT_TRUE(newUser ? StartNewUser(record, callback) : StartLogIn(record, callback));
  EXPECT_TRUE(Await(runs, 0)) << "no sign-in answer within the guard";
  ServerAccountRecord account{};
  GetAccountRecord(account);
  return account;
}

}  // namespace RequestTest
