// ServerMan's operations of the notifications over the scripted connection: the badge callback
// that hands the service's count to the platform's badge, operation 10 with and without a type,
// operation 24 and its getter, the message and the deletion, and the badge asked for once a
// push token is registered.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/PushNotifications.h"

namespace {

using namespace RequestTest;
using Names = std::vector<std::string>;

constexpr const char* kGuid = kWorldGuid;
constexpr const char* kToken = kWorldToken;


void WithServer(const std::function<void(World&, ServerMan&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        ResetNotificationRequests();
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        SignedInWithToken();
        body(w, *server);
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
        ResetNotificationRequests();
      },
      {&RegisterOnlineClasses});
}

// Updates the manager and runs the front end's queue until the channel and the pool have ended
// and no callback waits (bounded; a finished pool slot posts its callback at a later update).
void UntilIdle(ServerMan& server) {
  const auto busy = [] {
    return GetChannelState() == kChannelSent || g_pOnlineRequestHandler->IsBusy() || !FrontEnd::Queue().empty();
  };
  for (int i = 0; i < 40 && (i < 6 || busy()); ++i) {
    server.LogicUpdate(20);
    World::Tick();
    FrontEnd::Run();
  }
  ASSERT_FALSE(busy());
}

// The badge's own callback hands a count the service gave to the platform's badge, and a count
// of -1 (a failed or unreadable reply) to nobody.
TEST(ServerManNotifications, TheBadgeCallbackHandsTheServicesCountOnAndMinusOneToNobody) {
  WithServer([](World& w, ServerMan& server) {
    EXPECT_EQ(GetApplicationBadgeCount(), -1);
    w.connector.Queue(ScriptedReply::Text(Enciphered("7^")));
    ASSERT_TRUE(server.SetBadgeCount(7));
    const SentRequest set = w.Last();
    EXPECT_EQ(set.Names(), (Names{"guid", "op", "Amount", "token"}));
    EXPECT_EQ(set.Value("Amount"), "7");
    UntilIdle(server);
    EXPECT_EQ(GetApplicationBadgeCount(), 7);
    for (const char* reply : {"", "9", "-1^"}) {
      SCOPED_TRACE(reply);
      w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
      ASSERT_TRUE(server.RequestBadgeCount());
      EXPECT_EQ(w.Last().Value("op"), "GetBadgeCount");
      UntilIdle(server);
      EXPECT_EQ(GetBadgeNumber(), -1);
      EXPECT_EQ(GetApplicationBadgeCount(), 7) << "-1 goes to nobody";
    }
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^")));
    ASSERT_TRUE(server.RequestBadgeCount());
    UntilIdle(server);
    EXPECT_EQ(GetApplicationBadgeCount(), 0);
  });
}

TEST(ServerManNotifications, PendingDataOfTypeMinusOneSendsNoTypeAndAnyOtherTypeSendsIt) {
  struct Case {
    int32_t type;
    Names names;
  };
  const std::vector<Case> cases = {
      {-1, {"guid", "limit", "token"}},
      {2, {"guid", "limit", "type", "token"}},
      {0, {"guid", "limit", "type", "token"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WithServer([&](World& w, ServerMan& server) {
      w.connector.SetDefault(ScriptedReply::Text(Enciphered("0^")));
      Counter done;
      ASSERT_TRUE(server.RequestPendingData(done.Callback(), c.type));
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.path, "/duzuz3/getPendingData.php");
      EXPECT_EQ(sent.Names(), c.names);
      if (c.type != -1) {
        EXPECT_EQ(sent.Value("type"), std::to_string(c.type));
      }
      UntilIdle(server);
      EXPECT_EQ(done.runs, 1);
    });
  }
}

TEST(ServerManNotifications, TheNotificationsOperationFillsTheListItsGetterHandsOut) {
  WithServer([](World& w, ServerMan& server) {
    const std::string reply = "0^3^Hello^fedcba98-7654-3210-fedc-ba9876543210Bob" + std::string(1, '\0') + "5^-1^1^21^";
    w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    Counter done;
    const ServerMan::NotificationList* list = nullptr;
    EXPECT_FALSE(server.GetNotificationsReply(&list));
    ASSERT_TRUE(server.RequestNotifications(done.Callback()));
    EXPECT_EQ(w.Last().Value("op"), "get3");
    UntilIdle(server);
    EXPECT_EQ(done.runs, 1);
    ASSERT_TRUE(server.GetNotificationsReply(&list));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1);
    EXPECT_EQ(list->entries[0].kind, kNotifyMessage);
    EXPECT_STREQ(list->entries[0].rest, "Bob");
    EXPECT_EQ(list->entries[0].id, 21);
    // The deletion through the manager takes it out of the list.
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    Counter deleted;
    ASSERT_GE(server.DeleteNotification(21, deleted.Callback()), 0);
    UntilIdle(server);
    EXPECT_EQ(deleted.runs, 1);
    EXPECT_EQ(list->count, 0);
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    ASSERT_GE(server.SendPlayerMessage("fedcba98-7654-3210-fedc-ba9876543210", "Hi", nullptr), 0);
    UntilIdle(server);
    EXPECT_EQ(w.Last().Value("op"), "set");
    EXPECT_EQ(w.Last().Value("message"), "Hi");
  });
}

TEST(ServerManNotifications, ARegisteredPushTokenAsksForTheBadgeCount) {
  WithServer([](World& w, ServerMan& server) {
    w.connector.Queue(ScriptedReply::Text("0"));
    w.connector.Queue(ScriptedReply::Text(Enciphered("4^")));
    const uint8_t token[] = {0xAB, 0xCD};
    SetPushToken(token, sizeof token, "qbl");
    for (int i = 0; i < 10 && w.connector.AttemptCount() < 2; ++i) {
      server.LogicUpdate(20);
      World::Tick();
    }
    ASSERT_EQ(w.connector.AttemptCount(), 2u);
    EXPECT_EQ(w.All()[0].path, "/duzuz3/receivetokens.php");
    EXPECT_EQ(w.Last().path, "/duzuz3/push_notifications.php");
    EXPECT_EQ(w.Last().Value("op"), "GetBadgeCount");
    UntilIdle(server);
    EXPECT_EQ(GetApplicationBadgeCount(), 4);
  });
}

}  // namespace
