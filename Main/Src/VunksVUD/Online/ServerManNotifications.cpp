// ServerMan's operations of the notifications and what the service holds for the player:
// operations 5 and 6 (the badge, with ServerMan's own callback), 10 (the pending data) and 24
// (the notification list), the pooled message and deletion, and the list's getter.
#include <climits>
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/PushNotifications.h"
#include "XBase/XLog.h"

namespace {

// ServerMan's callback of the badge requests: a count the service gave (not -1) goes to the
// platform's badge. Its receiver is the manager, so that its RemoveCallbacksFor drops it.
class BadgeCallback final : public FrontEndCallback {
 public:
  explicit BadgeCallback(const ServerMan* receiver) : m_Receiver(receiver) {}
  void execute() override {
    const int32_t count = GetBadgeNumber();
    if (count != -1) SetApplicationBadgeCount(count);
  }
  bool IsReceiver(const void* object) const override { return object == m_Receiver; }

 private:
  const ServerMan* m_Receiver;
};

ZelPtr<FrontEndCallback> MakeBadgeCallback(const ServerMan& server) {
  FrontEndCallback* made = new BadgeCallback(&server);
  if (!made) ZelLogText(kZelLogUnit, kZelLogError, "ServerMan: no callback block: the badge is not updated\n");
  return ZelPtr<FrontEndCallback>(made);
}

int32_t ClampedCount(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

void SendSetBadge(ServerMan& server, const ServerMan::QueuedOperation& op) {
  SendSetBadgeCount(ClampedCount(op.first), MakeBadgeCallback(server));
}
void SendGetBadge(ServerMan& server, const ServerMan::QueuedOperation&) { SendGetBadgeCount(MakeBadgeCallback(server)); }
void SendPendingData(ServerMan&, const ServerMan::QueuedOperation& op) {
  SendGetPendingData(ClampedCount(op.first), op.callback);
}
void SendNotifications(ServerMan&, const ServerMan::QueuedOperation& op) { SendGetNotifications(op.callback); }

}  // namespace

void ServerMan::FillNotificationOperations(SendFunction* table) {
  table[kOpSetBadgeCount] = &SendSetBadge;
  table[kOpRequestBadgeCount] = &SendGetBadge;
  table[kOpPendingData] = &SendPendingData;
  table[kOpRequestNotifications] = &SendNotifications;
}

// The badge requests take ServerMan's own callback when they are sent, not when queued.
bool ServerMan::SetBadgeCount(int32_t count) { return SendOrQueue(kOpSetBadgeCount, count, 0, nullptr, nullptr); }
bool ServerMan::RequestBadgeCount() { return SendOrQueue(kOpRequestBadgeCount, 0, 0, nullptr, nullptr); }

bool ServerMan::RequestPendingData(const ZelPtr<FrontEndCallback>& callback, int32_t type) {
  return SendOrQueue(kOpPendingData, type, 0, nullptr, callback);
}

bool ServerMan::RequestNotifications(const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestNotifications, 0, 0, nullptr, callback);
}

int32_t ServerMan::SendPlayerMessage(const char* recipientGuid, const char* message,
                                     const ZelPtr<FrontEndCallback>& callback) {
  return ::SendPlayerMessage(recipientGuid, message, callback);
}

int32_t ServerMan::DeleteNotification(int32_t id, const ZelPtr<FrontEndCallback>& callback) {
  return ::DeleteNotification(id, callback);
}

bool ServerMan::GetNotificationsReply(const NotificationList** out) const { return ::GetNotificationsReply(out); }
