// The web service's notifications and what it holds for the player: the badge count, the list
// of notifications (new turns, time-outs, nudges, friendly games, messages) with its
// acknowledgement, the pending data (daily bonuses, coins, card packs) with its
// acknowledgement, messages to another player and the deletion of a notification (pool slots),
// and the registration of a push token on a small channel of its own.
//
// Texts in a notification come from the server and from other players: they fill "%@" places
// and tokens as plain text, never as a format, and every field is cut to its record's room.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

// The kinds of a notification: 1 to 8 by its key, 9 for a message (type 3).
enum NotificationKind : int32_t {
  kNotifyOther = 0,
  kNotifyNewTurn = 1,
  kNotifyInactivePlayer = 2,
  kNotifyTimeoutWin = 3,
  kNotifyTimeoutLose = 4,
  kNotifyTimeoutEmpty = 5,
  kNotifyPlayerRetired = 6,
  kNotifyNewFriendlyGame = 7,
  kNotifyNudge = 8,
  kNotifyMessage = 9,
};
constexpr int32_t kNudgeWord = 4444444;

struct NotificationEntry {
  static constexpr int32_t kTextBytes = 160;
  static constexpr int32_t kGuidBytes = 37;
  static constexpr int32_t kRestBytes = 127;
  char text[kTextBytes] = {};     // the line to show, from the key and arguments
  int32_t numberA = 0;            // the game id, -1 for none
  int64_t numberB = 0;            // the event's time, seconds since 1970
  int32_t kind = kNotifyOther;
  int32_t nudgeWord = 0;          // kNudgeWord for a nudge
  int32_t recognised = 0;         // 1 when the key is one of the eight notice keys
  uint8_t flag = 0;               // 1 while new
  int32_t id = 0;                 // the notification's own number
  char playerGuid[kGuidBytes] = {};  // type 3: the sender's GUID (hexadecimal and "-" only)
  char rest[kRestBytes] = {};     // type 3: the sender's name
};
struct NotificationList {
  static constexpr int32_t kMaxEntries = 32;
  int32_t count = 0;
  NotificationEntry entries[kMaxEntries];
};

struct PendingDataEntry {
  static constexpr int32_t kTextBytes = 32;
  int32_t itemType = 0;            // 1 the daily bonus
  char text[kTextBytes] = {};      // at most 31 characters
  int32_t number = 0;
  int32_t id = 0;
};
struct PendingDataList {
  static constexpr int32_t kMaxEntries = 32;
  int32_t count = 0;
  PendingDataEntry entries[kMaxEntries];
};

// Carried whole as a pool slot's text.
struct PushRequestRecord {
  static constexpr int32_t kGuidBytes = 37;
  static constexpr int32_t kMessageBytes = 255;
  int32_t operation = 0;  // 0 send a message, 2 delete a notification
  char recipient[kGuidBytes] = {};
  char message[kMessageBytes] = {};  // at most 254 characters
  int32_t id = -1;
};
static_assert(sizeof(PushRequestRecord) < 604, "a push request fits a pool slot's text");

// Channel requests (types 18, 19, 28, 21). They start at once: the caller sees to it that the
// link is free (ServerMan's operations do).
void SendSetBadgeCount(int32_t amount, const ZelPtr<FrontEndCallback>& callback);
void SendGetBadgeCount(const ZelPtr<FrontEndCallback>& callback);
// The last badge count read; -1 after a failed or empty reply.
int32_t GetBadgeNumber();
// Without a valid account nothing is sent: the notifications word becomes 3 and the callback is
// queued at once with an empty sender and id -1.
void SendGetNotifications(const ZelPtr<FrontEndCallback>& callback);
// Type -1 asks for every type (no "type" is sent).
void SendGetPendingData(int32_t type, const ZelPtr<FrontEndCallback>& callback);
// The list once its word is 4.
bool GetNotificationsReply(const NotificationList** out);
// Removes the first entry with that id; false when none has it.
bool RemoveNotification(int32_t id);
void ClearNotifications();
// The list when the channel's result is 1 and the channel is not running.
bool GetPendingDataReply(const PendingDataList** out);

// Pooled requests: the slot, or -1 when the pool is full.
int32_t SendPlayerMessage(const char* recipientGuid, const char* message, const ZelPtr<FrontEndCallback>& callback);
int32_t DeleteNotification(int32_t id, const ZelPtr<FrontEndCallback>& callback);

// The push token, from any thread: a copy is posted to the logic thread, which takes it before
// the token channel's next step. Accepted while the token channel is idle or done.
void SetPushToken(const uint8_t* token, size_t length, const char* gid);
// One step of the token channel (UpdateServerRequests runs it). Success asks for the badge
// count (operation 6) through the hook below.
void UpdatePushTokenChannel();
// What a registered token starts (ServerMan installs its RequestBadgeCount); none: nothing.
void SetPushTokenRegisteredHook(void (*hook)());
// The token channel's state: 0 idle, 1 sent, 2 received, 3 failed, 4 done.
int32_t GetPushTokenState();

// Back to the start (program exit and tests): lists empty, badge -1, token channel idle (its
// hook stays). Also installs the reply handlers, which the first request installs otherwise.
void ResetNotificationRequests();

// The eight notice keys whose texts the notification list shows (for the text-key list).
void CollectNotificationTextKeys(std::vector<std::string>& keys);

// The parsers (exposed for the tests and the fuzz target): they fill the records and start
// nothing, so they run without a network. The channel's handlers add the acknowledgements.
namespace NotificationReplies {
// The badge number, -1 for an empty reply or one whose first field has no separator.
void Badge(const uint8_t* text, int32_t length);
// True when the reply was read (not empty, its code not negative); the list has its entries.
bool Notifications(const uint8_t* text, int32_t length);
// True when the reply had its first field; the list has its complete entries.
bool PendingData(const uint8_t* text, int32_t length);
// The pool's parser of SendPlayerMessage and DeleteNotification: true for a code of 0 or more.
bool PushRequest(const uint8_t* text, int32_t length, int32_t slot);
NotificationList& EditNotifications();
PendingDataList& EditPendingData();
}  // namespace NotificationReplies
