/*
 * Answers the requests by which an account keeps its badge count, reads, sends and deletes
 * notifications, fetches and removes pending entries, and stores a push token. Each endpoint
 * handler first resolves the asker with FindOwnAccount and answers Forbidden() when that fails;
 * from then on storage is addressed by that account's id, except that a sent message is stored
 * under its recipient. Nothing is kept between requests but what context.storage holds, which
 * includes the notifications and game results written by the games endpoints.
 */
#include "WebService/NotificationEndpoints.h"

#include "WebService/EndpointSupport.h"
#include "WebService/WebPasswords.h"

namespace WebService {

namespace {

using namespace Support;

constexpr int64_t kMaxId = int64_t{1} << 53;
// The largest 32-bit signed value: a type parsed within this bound keeps its value when
// PendingData narrows it to int.
constexpr int64_t kMaxItemType = 2147483647;

// A new count is echoed only once it is stored; an amount that does not parse within
// kMaxBadgeCount answers "-1^" and leaves the stored count alone, as does an unknown op.
EndpointReply Badge(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  if (!FindOwnAccount(request, context, account)) return Forbidden();
  const std::string& op = Param(request, "op");
  if (op == "SetBadgeCount") {
    int64_t amount = 0;
    if (!ParseDecimal(Param(request, "Amount"), kMaxBadgeCount, amount)) return Enciphered("-1^");
    if (context.storage.SetBadgeCount(account.id, amount) != StoreStatus::kOk) return StoreFailed();
    return Enciphered(std::to_string(amount) + "^");
  }
  if (op == "GetBadgeCount") {
    int64_t count = 0;
    if (context.storage.FindBadgeCount(account.id, count) != StoreStatus::kOk) return StoreFailed();
    return Enciphered(std::to_string(count) + "^");
  }
  return Enciphered("-1^");
}

// What a notification's text can carry whole: 1 to kMaxMessageBytes bytes without a reply
// separator or a control character.
bool IsCarriedWhole(std::string_view message) {
  // The size counts bytes, so a character that takes several bytes in UTF-8 uses up that many of
  // the limit.
  if (message.empty() || message.size() > kMaxMessageBytes) return false;
  // Where char is signed, bytes from 0x80 up are negative; without the cast they would compare
  // below 0x20 and non-ASCII text would be refused.
  for (const char c : message)
    if (c == '^' || c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// The order of the checks decides the answer: a sender the recipient blocks gets "-2" even when
// the message itself would earn "-3".
EndpointReply SendMessage(const DecodedRequest& request, EndpointContext& context, const AccountRow& sender) {
  AccountRow recipient;
  const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, Param(request, "LocArgs"), recipient);
  if (found == StoreStatus::kNotFound) return Enciphered("-1");
  if (found != StoreStatus::kOk) return StoreFailed();
  if (context.storage.IsBlocked(recipient.id, sender.id)) return Enciphered("-2");
  const std::string& message = Param(request, "message");
  if (Param(request, "type") != "3" || !IsCarriedWhole(message)) return Enciphered("-3");
  NotificationRow row;
  row.owner = recipient.id;
  row.type = 3;
  // The message travels in the field that holds a name such as "Notify.NewTurn" for game
  // notifications; "get3" writes it unescaped before a '^', hence the check above.
  row.key = message;
  row.args = sender.guid + ReplyName(sender.name);
  // No game belongs to a message; -1 stands where game notifications carry the game's id.
  row.gameId = -1;
  row.seconds = context.nowMs / 1000;
  if (context.storage.AddNotification(row) != StoreStatus::kOk) return StoreFailed();
  return Enciphered("0");
}

EndpointReply Notifications(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  if (!FindOwnAccount(request, context, account)) return Forbidden();
  const std::string& op = Param(request, "op");
  if (op == "get3") {
    std::vector<NotificationRow> rows;
    if (context.storage.DeliverNotifications(account.id, kMaxNotifications, rows) != StoreStatus::kOk)
      return StoreFailed();
    std::string reply = "0^";
    for (const NotificationRow& row : rows) {
      reply += std::to_string(row.type) + "^" + row.key + "^" + row.args;
      // Appended as a char, because a zero byte inside a string literal would end the text there.
      reply += '\0';
      // The flag is inverted: "1" marks a row not yet acknowledged. A message "Hi" reads 3^Hi^ARGS
      // NUL SECONDS^-1^1^ID^.
      reply += std::to_string(row.seconds) + "^" + std::to_string(row.gameId) + "^" + (row.acknowledged ? "0" : "1") +
               "^" + std::to_string(row.id) + "^";
    }
    return Enciphered(reply);
  }
  if (op == "ack_get") {
    if (context.storage.AcknowledgeNotifications(account.id) != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0^");
  }
  if (op == "set") return SendMessage(request, context, account);
  if (op == "delete") {
    int64_t id = 0;
    if (!ParseDecimal(Param(request, "id"), kMaxId, id)) return Enciphered("-1");
    const StoreStatus status = context.storage.DeleteNotification(account.id, id);
    if (status == StoreStatus::kNotFound) return Enciphered("-1");
    if (status != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0");
  }
  return Enciphered("-1");
}

EndpointReply PendingData(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  if (!FindOwnAccount(request, context, account)) return Forbidden();
  if (Param(request, "ack") == "send") {
    std::vector<int64_t> ids;
    if (!ParseNumberList(Param(request, "data"), kMaxPendingEntries, kMaxId, ids)) return Enciphered("-1");
    if (context.storage.RemovePendingData(account.id, ids) != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0");
  }
  int64_t limit = kMaxPendingEntries;
  const std::string* limitText = request.Find("limit");
  // A limit above kMaxPendingEntries is accepted and cut down below; only one that does not parse
  // within kMaxId is refused.
  if (limitText && !ParseDecimal(*limitText, kMaxId, limit)) return Enciphered("-1^");
  // Stays empty when the request has no "type", which storage can tell from an explicit type 0.
  std::optional<int> type;
  if (const std::string* typeText = request.Find("type")) {
    int64_t t = 0;
    if (!ParseDecimal(*typeText, kMaxItemType, t)) return Enciphered("-1^");
    type = static_cast<int>(t);
  }
  std::vector<PendingDataRow> rows;
  // The minimum is taken in 64 bits before the cast; narrowing 4294967296 first would typically
  // give 0.
  if (context.storage.ReadPendingData(account.id, static_cast<int>(std::min<int64_t>(limit, kMaxPendingEntries)), type,
                                      rows) != StoreStatus::kOk)
    return StoreFailed();
  // With no entries the reply is just "0^". A result of game 345 stored as entry 12 adds
  // "12^2^GameResult^345^".
  std::string reply = "0^";
  for (const PendingDataRow& row : rows)
    reply += std::to_string(row.id) + "^" + std::to_string(row.type) + "^" + row.text + "^" +
             std::to_string(row.number) + "^";
  return Enciphered(reply);
}

EndpointReply PushToken(const DecodedRequest& request, EndpointContext& context) {
  // The push token is the first "token", the sign-in token the last: two are needed.
  AccountRow account;
  if (CountParam(request, "token") < 2 || !FindOwnAccount(request, context, account)) return Forbidden();
  std::string token = Param(request, "token");
  if (token.empty() || token.size() > kMaxPushTokenBytes || token.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
    return {"-1", false};
  // Both spellings of a hex token must give one hash, so "ab12" is hashed as "AB12"; the check
  // above leaves only a to f to convert.
  for (char& c : token)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (context.storage.StorePushToken(account.id, HashSecret(token), context.nowMs) != StoreStatus::kOk)
    return StoreFailed();
  return {"0", false};
}

}  // namespace

void AddNotificationEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"push_notifications.php", {"SetBadgeCount", "GetBadgeCount"}, Badge});
  core.AddEndpoint({"notifications.php", {"get3", "ack_get", "set", "delete"}, Notifications});
  core.AddEndpoint({"getPendingData.php", {}, PendingData});
  core.AddEndpoint({"receivetokens.php", {}, PushToken});
}

}  // namespace WebService
