// The notification requests against the loopback web service (vunks-webservice on 127.0.0.1 on a
// free port, a fresh database, certificates made at test time): a message sent by one player and
// fetched by the other with its sender and its new flag, then deleted; the pending data of the
// fixtures listed once and acknowledged; the badge; the push token registered. Replies are
// waited for with a bounded guard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "RequestWorld.h"
#include "Support/LoopbackWebService.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"

namespace {

using namespace RequestTest;

constexpr int kGuardMs = 30000;
constexpr const char* kFixtures =
    R"({"accounts": [{"guid": 1, "name": "alice", "email": "alice@example.org", "password": "alice-password"},
                     {"guid": 2, "name": "bob", "email": "bob@example.org", "password": "bob-password"}],
        "pending": [{"owner": 1, "type": 1, "text": "Daily bonus: 50 coins", "number": 50},
                    {"owner": 2, "type": 2, "text": "A card pack", "number": 1},
                    {"owner": 1, "type": 3, "text": "Coins", "number": 120}]})";

struct Service : VunksTest::LoopbackWebService {
  Service() : LoopbackWebService("vunks-loopback-notify") {
    Options options;
    options.requestKey = Hex(Key(), kKeyBytes);
    options.fixtures = kFixtures;
    options.passwordIterations = 1000;
    Start(options);
  }
};

void WithLoopback(const std::function<void()>& body) {
  std::unique_ptr<Service> running;
  WithClient(
      [&running] {
        running = std::make_unique<Service>();
        [&] { ASSERT_TRUE(running->IsListening()); }();
        ClientOptions options;
        if (!running->IsListening()) return options;
        options.host = running->Address();
        options.authorities = running->AuthorityFile();
        options.testClock = false;
        return options;
      },
      [&](const std::string&) {
        ResetNotificationRequests();
        if (running && running->IsListening()) body();
        ResetNotificationRequests();
        running.reset();
      });
}

// Updates until done() holds (bounded by the guard); false when it never did.
bool Await(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  while (!done()) {
    UpdateServerRequests();
    FrontEnd::Run();
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A request started with a counting callback, awaited until the callback ran.
void Answered(const std::function<void(const ZelPtr<FrontEndCallback>&)>& start) {
  Counter done;
  start(done.Callback());
  EXPECT_TRUE(Await([&] { return done.runs > 0; })) << "no answer within the guard";
}

// Signs in with a fixture account; its GUID.
std::string LogIn(const char* email, const char* password) {
  ServerAccountRecord record{};
  std::strncpy(record.Email, email, sizeof record.Email - 1);
  std::strncpy(record.Password, password, sizeof record.Password - 1);
  Answered([&](const ZelPtr<FrontEndCallback>& cb) { EXPECT_TRUE(StartLogIn(record, cb)); });
  EXPECT_EQ(GetChannelAccount().Valid, 1) << email;
  return GetChannelAccount().Guid;
}

const NotificationList& Fetch() {
  Answered([](const ZelPtr<FrontEndCallback>& cb) { SendGetNotifications(cb); });
  const NotificationList* list = nullptr;
  EXPECT_TRUE(GetNotificationsReply(&list));
  static const NotificationList none;
  return list ? *list : none;
}

TEST(LoopbackNotifications, AMessageIsFetchedWithItsSenderNewOnceThenSeenAndGoneOnceDeleted) {
  WithLoopback([] {
    const std::string alice = LogIn("alice@example.org", "alice-password");
    const std::string bob = LogIn("bob@example.org", "bob-password");
    ASSERT_EQ(alice.size(), kAccountGuidLength);
    ASSERT_EQ(bob.size(), kAccountGuidLength);
    int32_t slot = -1;
    Answered([&](const ZelPtr<FrontEndCallback>& cb) { slot = SendPlayerMessage(alice.c_str(), "Your move, 50% & all", cb); });
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(slot), OnlineRequestHandler::kResultSucceeded);
    // A message the service cannot carry whole is refused, not cut.
    Answered([&](const ZelPtr<FrontEndCallback>& cb) { slot = SendPlayerMessage(alice.c_str(), "a^b", cb); });
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(slot), OnlineRequestHandler::kResultFailed);
    EXPECT_EQ(g_pOnlineRequestHandler->GetReplyCode(slot), -3);

    LogIn("alice@example.org", "alice-password");
    const NotificationList& first = Fetch();
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
    ASSERT_EQ(first.count, 1);
    const NotificationEntry entry = first.entries[0];
    EXPECT_EQ(entry.kind, kNotifyMessage);
    EXPECT_STREQ(entry.text, "Your move, 50% & all");
    EXPECT_EQ(std::string(entry.playerGuid), bob);
    EXPECT_STREQ(entry.rest, "bob");
    EXPECT_EQ(entry.flag, 1);
    const NotificationList& second = Fetch();
    ASSERT_EQ(second.count, 1);
    EXPECT_EQ(second.entries[0].id, entry.id);
    EXPECT_EQ(second.entries[0].flag, 0) << "acknowledged by the first fetch";
    Answered([&](const ZelPtr<FrontEndCallback>& cb) { slot = DeleteNotification(entry.id, cb); });
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(slot), OnlineRequestHandler::kResultSucceeded);
    EXPECT_EQ(NotificationReplies::EditNotifications().count, 0) << "taken out of the list";
    EXPECT_EQ(Fetch().count, 0);
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
  });
}

TEST(LoopbackNotifications, PendingDataIsListedOnceAndAcknowledgedAndTheBadgeReadsWhatWasSet) {
  WithLoopback([] {
    LogIn("alice@example.org", "alice-password");
    Answered([](const ZelPtr<FrontEndCallback>& cb) { SendGetPendingData(-1, cb); });
    const PendingDataList* list = nullptr;
    ASSERT_TRUE(GetPendingDataReply(&list));
    ASSERT_EQ(list->count, 2) << "alice's own entries only";
    EXPECT_EQ(list->entries[0].itemType, 1);
    EXPECT_STREQ(list->entries[0].text, "Daily bonus: 50 coins");
    EXPECT_EQ(list->entries[0].number, 50);
    EXPECT_EQ(list->entries[1].itemType, 3);
    EXPECT_EQ(list->entries[1].number, 120);
    Answered([](const ZelPtr<FrontEndCallback>& cb) { SendGetPendingData(-1, cb); });
    ASSERT_TRUE(GetPendingDataReply(&list));
    EXPECT_EQ(list->count, 0) << "acknowledged: not listed again";

    Answered([](const ZelPtr<FrontEndCallback>& cb) { SendSetBadgeCount(5, cb); });
    EXPECT_EQ(GetBadgeNumber(), 5);
    ResetNotificationRequests();
    Answered([](const ZelPtr<FrontEndCallback>& cb) { SendGetBadgeCount(cb); });
    EXPECT_EQ(GetBadgeNumber(), 5);
  });
}

int g_Registered = 0;
void CountRegistration() { ++g_Registered; }

TEST(LoopbackNotifications, APushTokenIsRegisteredWithTheSignInToken) {
  WithLoopback([] {
    LogIn("alice@example.org", "alice-password");
    g_Registered = 0;
    SetPushTokenRegisteredHook(&CountRegistration);
    const uint8_t token[] = {0x0A, 0xFF, 0x10, 0x42};
    SetPushToken(token, sizeof token, "qbl");
    EXPECT_TRUE(Await([] { return GetPushTokenState() == 4; }));
    EXPECT_EQ(g_Registered, 1) << "the service took it";
    SetPushTokenRegisteredHook(nullptr);
  });
}

}  // namespace
