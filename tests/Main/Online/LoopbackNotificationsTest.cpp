// The notification requests against the loopback web service (vunks-webservice on 127.0.0.1 on a
// free port, a fresh database, certificates made at test time): a message sent by one player and
// fetched by the other with its sender and its new flag, then deleted; the pending data of the
// fixtures listed once and acknowledged; the badge; the push token registered. Replies are
// waited for with a bounded guard.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "LoopbackClient.h"
#include "VunksVUD/Online/NotificationRequests.h"

namespace {

using namespace RequestTest;

const LoopbackSetUp kSetUp{
    R"({"accounts": [{"guid": 1, "name": "alice", "email": "alice@example.org", "password": "alice-password"},
                     {"guid": 2, "name": "bob", "email": "bob@example.org", "password": "bob-password"}],
        "pending": [{"owner": 1, "type": 1, "text": "Daily bonus: 50 coins", "number": 50},
                    {"owner": 2, "type": 2, "text": "A card pack", "number": 1},
                    {"owner": 1, "type": 3, "text": "Coins", "number": 120}]})",
    ""};

// The loopback world with the notification records reset around the body.
void WithNotifications(const std::function<void()>& body) {
  WithLoopback(kSetUp, [&](LoopbackService&, const std::string&) {
    ResetNotificationRequests();
    body();
    ResetNotificationRequests();
  });
}

// Updates until done() holds (bounded by the guard); false when it never did.
bool AwaitState(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
  while (!done()) {
    UpdateServerRequests();
    FrontEnd::Run();
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Signs in with a fixture account; its GUID.
std::string LogIn(const char* email, const char* password) {
  const ServerAccountRecord account = SignIn(false, Record(email, "", password));
  EXPECT_EQ(account.Valid, 1) << email;
  return account.Guid;
}

const NotificationList& Fetch() {
  Channel([](const ZelPtr<FrontEndCallback>& cb) { SendGetNotifications(cb); });
  const NotificationList* list = nullptr;
  EXPECT_TRUE(GetNotificationsReply(&list));
  static const NotificationList none;
  return list ? *list : none;
}

TEST(LoopbackNotifications, AMessageIsFetchedWithItsSenderNewOnceThenSeenAndGoneOnceDeleted) {
  WithNotifications([] {
    const std::string alice = LogIn("alice@example.org", "alice-password");
    const std::string bob = LogIn("bob@example.org", "bob-password");
    ASSERT_EQ(alice.size(), kAccountGuidLength);
    ASSERT_EQ(bob.size(), kAccountGuidLength);
    const auto message = [&](const char* text) {
      return Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return SendPlayerMessage(alice.c_str(), text, cb); });
    };
    EXPECT_EQ(message("Your move, 50% & all").result, OnlineRequestHandler::kResultSucceeded);
    // A message the service cannot carry whole is refused, not cut.
    const PooledAnswer refused = message("a^b");
    EXPECT_EQ(refused.result, OnlineRequestHandler::kResultFailed);
    EXPECT_EQ(refused.code, -3);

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
    EXPECT_EQ(Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return DeleteNotification(entry.id, cb); }).result,
              OnlineRequestHandler::kResultSucceeded);
    EXPECT_EQ(NotificationReplies::EditNotifications().count, 0) << "taken out of the list";
    EXPECT_EQ(Fetch().count, 0);
    EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
  });
}

TEST(LoopbackNotifications, PendingDataIsListedOnceAndAcknowledgedAndTheBadgeReadsWhatWasSet) {
  WithNotifications([] {
    LogIn("alice@example.org", "alice-password");
    Channel([](const ZelPtr<FrontEndCallback>& cb) { SendGetPendingData(-1, cb); });
    const PendingDataList* list = nullptr;
    ASSERT_TRUE(GetPendingDataReply(&list));
    ASSERT_EQ(list->count, 2) << "alice's own entries only";
    EXPECT_EQ(list->entries[0].itemType, 1);
    EXPECT_STREQ(list->entries[0].text, "Daily bonus: 50 coins");
    EXPECT_EQ(list->entries[0].number, 50);
    EXPECT_EQ(list->entries[1].itemType, 3);
    EXPECT_EQ(list->entries[1].number, 120);
    Channel([](const ZelPtr<FrontEndCallback>& cb) { SendGetPendingData(-1, cb); });
    ASSERT_TRUE(GetPendingDataReply(&list));
    EXPECT_EQ(list->count, 0) << "acknowledged: not listed again";

    Channel([](const ZelPtr<FrontEndCallback>& cb) { SendSetBadgeCount(5, cb); });
    EXPECT_EQ(GetBadgeNumber(), 5);
    ResetNotificationRequests();
    Channel([](const ZelPtr<FrontEndCallback>& cb) { SendGetBadgeCount(cb); });
    EXPECT_EQ(GetBadgeNumber(), 5);
  });
}

int g_Registered = 0;
void CountRegistration() { ++g_Registered; }

TEST(LoopbackNotifications, APushTokenIsRegisteredWithTheSignInToken) {
  WithNotifications([] {
    LogIn("alice@example.org", "alice-password");
    g_Registered = 0;
    SetPushTokenRegisteredHook(&CountRegistration);
    const uint8_t token[] = {0x0A, 0xFF, 0x10, 0x42};
    SetPushToken(token, sizeof token, "qbl");
    EXPECT_TRUE(AwaitState([] { return GetPushTokenState() == 4; }));
    EXPECT_EQ(g_Registered, 1) << "the service took it";
    SetPushTokenRegisteredHook(nullptr);
  });
}

}  // namespace
