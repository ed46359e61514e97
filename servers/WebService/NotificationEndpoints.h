// The web service's notifications and what it holds for a player: "push_notifications.php" (the
// badge count), "notifications.php" (the list of notifications, its acknowledgement, messages
// between players and deletion), "getPendingData.php" (daily bonuses, coins, card packs, and
// their acknowledgement) and "receivetokens.php" (a device's push token). Every request acts on
// the asker's own account: its "guid" and, last, the "token" of a live sign-in of it, else the
// answer is 403 with an empty body. Every reply is enciphered but receivetokens.php's, which is
// raw. NUL is a zero byte.
//
//   "push_notifications.php", by "op": "SetBadgeCount" ("Amount" 0-9999): "AMOUNT^", "-1^" for
//     another amount; "GetBadgeCount": "COUNT^" (0 until set).
//   "notifications.php", by "op":
//     "get3": "0^", then the asker's newest kMaxNotifications entries that are not deleted,
//        newest first, each "type^key^args" NUL "numB^numA^flag^id^": numB the event's time in
//        seconds since 1970, numA the game id or -1, flag 1 until the entry was delivered and
//        acknowledged once, then 0, id the entry's number. These become the entries last
//        delivered. A message is "3^MESSAGE^" the sender's GUID and user name, NUL, the numbers.
//     "ack_get": marks the entries last delivered as acknowledged: "0^".
//     "set" ("LocArgs" the recipient's GUID, "message", "type" "3"): a message entry for the
//        recipient: "0"; "-1" for an unknown recipient, "-2" when the recipient has blocked the
//        asker, "-3" for a message that is empty, over kMaxMessageBytes, holds "^", "|" or a
//        control character, or of another type. A message is never cut.
//     "delete" ("id"): "0", or "-1" for an id that is not one of the asker's entries.
//   "getPendingData.php": "0^", then at most "limit" (at most 32; 32 when not given) entries
//     "id^type^text^number^" in increasing id order, only of "type" when it is given; "-1^" for a
//     "limit" or "type" that is not a decimal number. With "ack" "send": removes the ids of the
//     comma list "data" (the asker's own only; at most 32): "0", or "-1" for a malformed list.
//   "receivetokens.php" ("token" the push token in hexadecimal, "gid", "guid", "platform",
//     then the sign-in "token"): keeps the push token's hash for the account: "0", raw; "-1"
//     for a push token that is not 1-kMaxPushTokenBytes hexadecimal digits.
#pragma once
#include <cstddef>

namespace WebService {

class WebServiceCore;

void AddNotificationEndpoints(WebServiceCore& core);

constexpr int kMaxNotifications = 32;    // entries of one get3 reply
constexpr size_t kMaxMessageBytes = 159;  // the room of a notification's text
constexpr int kMaxPendingEntries = 32;   // of one list, and of one acknowledgement
constexpr int kMaxBadgeCount = 9999;
constexpr size_t kMaxPushTokenBytes = 512;

}  // namespace WebService
