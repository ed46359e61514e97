#include "VunksVUD/Online/NotificationRequests.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kPushPath = "/duzuz3/push_notifications.php";
constexpr const char* kNotificationsPath = "/duzuz3/notifications.php";
constexpr const char* kPendingDataPath = "/duzuz3/getPendingData.php";
constexpr const char* kTokenPath = "/duzuz3/receivetokens.php";
// The "version" of the notification requests: the reply form with the arguments' zero byte.
constexpr int32_t kNotificationsVersion = 20;
// The platform number the token registration names.
constexpr int32_t kTokenPlatform = 3;
// The push request operations.
constexpr int32_t kPushSendMessage = 0, kPushDelete = 2;
// The notification type that is a message from another player.
constexpr int32_t kTypeMessage = 3;
// The notification type whose key is never looked up in the table.
constexpr int32_t kTypeUnrecognised = 2;

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "NotificationRequests: %s\n", what); }

// The eight notice keys and their kinds.
struct KeyKind {
  const char* key;
  int32_t kind;
};
constexpr KeyKind kNoticeKeys[] = {
    {"Notify.NewTurn", kNotifyNewTurn},
    {"Notify.InactivePlayer", kNotifyInactivePlayer},
    {"Notify.GameTimeoutWin", kNotifyTimeoutWin},
    {"Notify.GameTimeoutLose", kNotifyTimeoutLose},
    {"Notify.GameTimeoutEmpty", kNotifyTimeoutEmpty},
    {"Notify.PlayerRetired", kNotifyPlayerRetired},
    {"Notify.NewFriendlyGame", kNotifyNewFriendlyGame},
    {"Notify.NudgePlayer", kNotifyNudge},
};

// Copies at most size - 1 bytes of text, ending on a whole UTF-8 character, and zeroes the rest.
void CopyWhole(char* out, size_t size, const std::string& text) {
  std::memset(out, 0, size);
  const size_t n = Utf8PrefixLength(text, size - 1);
  if (n > 0) std::memcpy(out, text.data(), n);
}

// A GUID as the service writes them: exactly 36 hexadecimal digits and "-".
bool IsGuidText(const char* text, size_t length) {
  if (length != kAccountGuidLength) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '-') return false;
  }
  return true;
}

// ---- The records -------------------------------------------------------------------------------

int32_t g_BadgeNumber = -1;
// A badge request was sent and its reply has not been read: when the channel no longer carries
// it, it ended without a reply (failed or refused) and the badge number is -1.
bool g_BadgeAwaited = false;
NotificationList g_Notifications;
PendingDataList g_PendingData;

bool IsBadgeType(int32_t type) { return type == kRequestSetBadge || type == kRequestGetBadge; }

// ---- The reply handlers of the channel --------------------------------------------------------

// Starts a follow-up on the channel from a reply handler: the caller's callback stays with the
// channel and runs when the follow-up has ended.
DDHTTPRequest* BeginFollowUp(int32_t type, const char* endpoint) {
  DDHTTPRequest* request = BeginChannelRequest(type, endpoint, kMethodPostForm, true, true, nullptr);
  if (request) request->AddProperty("guid", GetChannelAccount().Guid);
  return request;
}

void SendNotificationsAck() {
  DDHTTPRequest* request = BeginFollowUp(kRequestAckNotifications, kNotificationsPath);
  EditChannelStatusWords().notifications = kChannelSent;
  if (!request) return;
  request->AddProperty("version", kNotificationsVersion);
  request->AddProperty("op", "ack_get");
  AddSignInToken(request);
  SendChannelRequest();
}

void SendPendingDataAck(const std::string& ids) {
  DDHTTPRequest* request = BeginFollowUp(kRequestAckPendingData, kPendingDataPath);
  if (!request) return;
  request->AddProperty("ack", "send");
  request->AddProperty("data", ids.c_str());
  AddSignInToken(request);
  SendChannelRequest();
}

// The acknowledgements (types 26 and 29): the server that did not take one sends the same
// entries again, so the fetch they follow does not count as read.
void HandleAck(const uint8_t* text, int32_t length) {
  ReplyReader reader(text, length);
  if (!text || length < 1 || reader.Number() < 0) {
    Log(kZelLogWarning, "the server did not take the acknowledgement: its entries come again");
    SetChannelResult(kChannelRefused);
  }
}

// One entry of the notification reply into entry; false when the reply ended before its type
// and key.
bool ReadNotification(ReplyReader& reader, NotificationEntry& entry) {
  char typeText[16];
  // The key of a message is the message itself, so it may be as long as an entry's text.
  char key[NotificationEntry::kTextBytes * 2];
  char arguments[512];
  if (!reader.Field(typeText, sizeof typeText)) return false;
  if (!reader.Field(key, sizeof key)) return false;
  reader.FreeText(arguments, sizeof arguments);
  entry = NotificationEntry{};
  entry.numberB = reader.Number();
  entry.numberA = reader.Number();
  entry.flag = reader.Number() != 0 ? 1 : 0;
  entry.id = reader.Number();
  const int32_t type = ReplyNumber(typeText);
  // The arguments are plain text to put in: never a format.
  LocalNotifications::FormatText(static_cast<uint32_t>(type), key, arguments, entry.text, sizeof entry.text);
  entry.text[sizeof entry.text - 1] = '\0';
  if (type != kTypeUnrecognised) {
    for (const KeyKind& k : kNoticeKeys) {
      if (std::strcmp(key, k.key) != 0) continue;
      entry.kind = k.kind;
      entry.recognised = 1;
      if (k.kind == kNotifyNudge) entry.nudgeWord = kNudgeWord;
      break;
    }
  }
  if (type == kTypeMessage) {
    entry.kind = kNotifyMessage;
    const size_t length = std::strlen(arguments);
    // The sender's GUID only when it is one: it names a player the hub may act on.
    const size_t guid = std::min<size_t>(length, kAccountGuidLength);
    if (IsGuidText(arguments, guid)) std::memcpy(entry.playerGuid, arguments, guid);
    if (length > kAccountGuidLength) CopyWhole(entry.rest, sizeof entry.rest, std::string(arguments + kAccountGuidLength));
  }
  return true;
}

// The notification reply (type 28): "code^" then entries "type^key^arguments", a zero byte,
// "numberB^numberA^flag^id^". True when it was read: not empty and its code not negative.
bool ParseNotifications(const uint8_t* text, int32_t length) {
  NotificationList& list = g_Notifications;
  list = NotificationList{};
  if (!text || length < 1) return false;
  ReplyReader reader(text, length);
  if (reader.Number() < 0) return false;
  while (list.count < NotificationList::kMaxEntries && !reader.AtEnd()) {
    if (!ReadNotification(reader, list.entries[list.count])) break;
    ++list.count;
  }
  return true;
}

// Only a read that found entries is acknowledged: a failed or empty one ends with result 2 and
// leaves the server's entries unread, to be delivered again.
void HandleNotifications(const uint8_t* text, int32_t length) {
  if (!ParseNotifications(text, length)) {
    SetChannelResult(kChannelRefused);
    return;
  }
  // The reply's bytes go with the request that the acknowledgement replaces: they are read first.
  if (g_Notifications.count > 0) SendNotificationsAck();
}

// The pending-data reply (type 21): "code^" then entries "id^type^text^number^"; an entry
// without all four separators ends the list. True when the reply had its first field.
bool ParsePendingData(const uint8_t* text, int32_t length) {
  PendingDataList& list = g_PendingData;
  list = PendingDataList{};
  ReplyReader reader(text, length);
  if (!text || length < 1 || !reader.Field(nullptr, 0)) return false;
  while (list.count < PendingDataList::kMaxEntries && !reader.AtEnd()) {
    PendingDataEntry entry;
    char itemText[128];
    bool separated = false;
    entry.id = reader.Number(&separated);
    if (separated) entry.itemType = reader.Number(&separated);
    if (separated) separated = reader.Field(itemText, sizeof itemText);
    if (separated) entry.number = reader.Number(&separated);
    if (!separated) break;
    CopyWhole(entry.text, sizeof entry.text, itemText);
    list.entries[list.count++] = entry;
  }
  return true;
}

// The entries read are acknowledged by their ids in list order ("5,9,12").
void HandlePendingData(const uint8_t* text, int32_t length) {
  ParsePendingData(text, length);
  const PendingDataList& list = g_PendingData;
  if (list.count == 0) return;
  std::string ids;
  for (int32_t i = 0; i < list.count; ++i) {
    if (i > 0) ids += ',';
    ids += std::to_string(list.entries[i].id);
  }
  SendPendingDataAck(ids);
}

// The badge replies (types 18 and 19): "count^".
void HandleBadge(const uint8_t* text, int32_t length) {
  g_BadgeAwaited = false;
  bool separated = false;
  ReplyReader reader(text, length);
  const int32_t count = text && length > 0 ? reader.Number(&separated) : -1;
  g_BadgeNumber = separated ? count : -1;
}

bool g_HandlersInstalled = false;

void InstallHandlers() {
  if (g_HandlersInstalled) return;
  g_HandlersInstalled = true;
  SetChannelReplyHandler(kRequestSetBadge, &HandleBadge);
  SetChannelReplyHandler(kRequestGetBadge, &HandleBadge);
  SetChannelReplyHandler(kRequestNotifications, &HandleNotifications);
  SetChannelReplyHandler(kRequestAckNotifications, &HandleAck);
  SetChannelReplyHandler(kRequestPendingData, &HandlePendingData);
  SetChannelReplyHandler(kRequestAckPendingData, &HandleAck);
}

// Starts a channel request with "guid" first.
DDHTTPRequest* Begin(int32_t type, const char* endpoint, const ZelPtr<FrontEndCallback>& callback) {
  InstallHandlers();
  DDHTTPRequest* request = BeginChannelRequest(type, endpoint, kMethodPostForm, true, true, &callback);
  if (request) request->AddProperty("guid", GetChannelAccount().Guid);
  return request;
}

// ---- The push requests (pool slots) -----------------------------------------------------------

PushRequestRecord SlotRecord(int32_t slot) {
  PushRequestRecord record;
  std::memcpy(&record, g_pOnlineRequestHandler->GetText(slot), sizeof record);
  record.recipient[sizeof record.recipient - 1] = '\0';
  record.message[sizeof record.message - 1] = '\0';
  return record;
}

bool BuildPushRequest(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const PushRequestRecord record = SlotRecord(slot);
  const std::string url = GetOnlineServiceConfig().BaseURL(kNotificationsPath);
  // A form POST: it carries the sign-in token and a player's message, neither of which belongs in
  // a URL that server and proxy logs keep.
  request->SetURL(url.c_str(), kMethodPostForm);
  request->SetCrypt(true, true);
  request->AddProperty("guid", GetChannelAccount().Guid);
  if (record.operation == kPushDelete) {
    request->AddProperty("op", "delete");
    request->AddProperty("id", record.id);
  } else {
    request->AddProperty("op", "set");
    request->AddProperty("LocArgs", record.recipient);
    request->AddProperty("message", record.message);
    request->AddProperty("type", "3");
  }
  AddSignInToken(request);
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

int32_t StartPushRequest(const PushRequestRecord& record, const ZelPtr<FrontEndCallback>& callback) {
  return g_pOnlineRequestHandler->StartOneShot(&BuildPushRequest, &NotificationReplies::PushRequest, callback, 0.0f,
                                               reinterpret_cast<const char*>(&record), static_cast<int32_t>(sizeof record),
                                               "NotificationRequests");
}

// ---- The push-token channel -------------------------------------------------------------------

// The bounds of a registration: device tokens are a few dozen bytes.
constexpr size_t kMaxTokenBytes = 256;
constexpr size_t kMaxGidBytes = 63;

struct TokenChannel {
  DDHTTPRequest* request = nullptr;  // owned
  int32_t state = 0;
  std::vector<uint8_t> token;        // 2n + 1 bytes: the n token bytes, then room for the hex text
  size_t length = 0;
  std::string gid;
  void (*registered)() = nullptr;

  ~TokenChannel() { CloseRequest(); }
  void CloseRequest() {
    if (DDHTTPRequest* r = std::exchange(request, nullptr)) {
      r->Reset();
      delete r;
    }
  }
  void DropToken() {
    std::fill(token.begin(), token.end(), uint8_t{0});
    token.clear();
    length = 0;
  }
};
TokenChannel g_Token;

// What SetPushToken hands over from any thread: the logic thread takes it before its next step.
struct PostedToken {
  bool present = false;
  std::vector<uint8_t> bytes;
  std::string gid;
};
std::mutex g_PostedTokenMutex;
PostedToken g_PostedToken;

// The posted token, accepted while the channel is idle or done.
void TakePostedToken() {
  PostedToken posted;
  {
    std::lock_guard<std::mutex> lock(g_PostedTokenMutex);
    if (!g_PostedToken.present) return;
    posted = std::move(g_PostedToken);
    g_PostedToken = PostedToken{};
  }
  TokenChannel& c = g_Token;
  if (c.state != 0 && c.state != 4) {
    Log(kZelLogWarning, "a push token came while the last one is being registered: it is dropped");
  } else {
    c.state = 0;
    c.DropToken();
    c.length = posted.bytes.size();
    c.token.assign(c.length * 2 + 1, 0);
    std::copy(posted.bytes.begin(), posted.bytes.end(), c.token.begin());
    c.gid = posted.gid;
  }
  std::fill(posted.bytes.begin(), posted.bytes.end(), uint8_t{0});
}

// State 0 with a token and a user: the token as upper-case hexadecimal, sent once.
void SendToken() {
  TokenChannel& c = g_Token;
  static const char kHex[] = "0123456789ABCDEF";
  // In place from the end, so that each byte is read before its digits overwrite it.
  for (size_t i = c.length; i-- > 0;) {
    const uint8_t byte = c.token[i];
    c.token[2 * i] = static_cast<uint8_t>(kHex[byte >> 4]);
    c.token[2 * i + 1] = static_cast<uint8_t>(kHex[byte & 15]);
  }
  c.token[2 * c.length] = 0;
  c.CloseRequest();
  c.request = new DDHTTPRequest();
  const std::string url = GetOnlineServiceConfig().BaseURL(kTokenPath);
  c.request->SetURL(url.c_str(), kMethodPostForm);
  // The reply is the service's bare code.
  c.request->SetCrypt(true, false);
  c.request->AddProperty("token", reinterpret_cast<const char*>(c.token.data()));
  c.request->AddProperty("gid", c.gid.c_str());
  c.request->AddProperty("guid", GetChannelAccount().Guid);
  c.request->AddProperty("platform", kTokenPlatform);
  // The account's sign-in token after the registration's own parameters.
  AddSignInToken(c.request);
  c.state = 1;
  if (!c.request->Send()) {
    Log(kZelLogWarning, "the push token could not be sent");
    c.state = 3;
  }
  c.DropToken();
}

}  // namespace

// ---- Channel requests --------------------------------------------------------------------------

void SendSetBadgeCount(int32_t amount, const ZelPtr<FrontEndCallback>& callback) {
  g_BadgeNumber = amount;
  g_BadgeAwaited = true;
  DDHTTPRequest* request = Begin(kRequestSetBadge, kPushPath, callback);
  if (!request) return;
  request->AddProperty("op", "SetBadgeCount");
  request->AddProperty("Amount", amount);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendGetBadgeCount(const ZelPtr<FrontEndCallback>& callback) {
  g_BadgeAwaited = true;
  DDHTTPRequest* request = Begin(kRequestGetBadge, kPushPath, callback);
  if (!request) return;
  request->AddProperty("op", "GetBadgeCount");
  AddSignInToken(request);
  SendChannelRequest();
}

int32_t GetBadgeNumber() {
  // A badge request the channel no longer carries and whose reply never came has failed.
  if (g_BadgeAwaited && !(GetChannelState() == kChannelSent && IsBadgeType(GetChannelRequestType()))) {
    g_BadgeAwaited = false;
    g_BadgeNumber = -1;
  }
  return g_BadgeNumber;
}

void SendGetNotifications(const ZelPtr<FrontEndCallback>& callback) {
  const ServerAccountRecord& account = GetChannelAccount();
  if (!account.Valid || account.Guid[0] == '\0') {
    // Nothing to ask without an account: the caller hears of it at once, and the channel keeps
    // nothing of it.
    EditChannelStatusWords().notifications = kChannelFailed;
    if (callback) callback->Queue("", -1);
    return;
  }
  DDHTTPRequest* request = Begin(kRequestNotifications, kNotificationsPath, callback);
  EditChannelStatusWords().notifications = kChannelSent;
  if (!request) return;
  request->AddProperty("version", kNotificationsVersion);
  request->AddProperty("op", "get3");
  AddSignInToken(request);
  SendChannelRequest();
}

void SendGetPendingData(int32_t type, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestPendingData, kPendingDataPath, callback);
  if (!request) return;
  request->AddProperty("limit", PendingDataList::kMaxEntries);
  if (type != -1) request->AddProperty("type", type);
  AddSignInToken(request);
  SendChannelRequest();
}

bool GetNotificationsReply(const NotificationList** out) {
  const bool ready = GetChannelStatusWords().notifications == kChannelDone;
  if (out) *out = ready ? &g_Notifications : nullptr;
  return ready;
}

bool RemoveNotification(int32_t id) {
  NotificationList& list = g_Notifications;
  const int32_t count = std::clamp(list.count, 0, NotificationList::kMaxEntries);
  for (int32_t i = 0; i < count; ++i) {
    if (list.entries[i].id != id) continue;
    for (int32_t j = i; j + 1 < count; ++j) list.entries[j] = list.entries[j + 1];
    list.entries[count - 1] = NotificationEntry{};
    list.count = count - 1;
    return true;
  }
  return false;
}

void ClearNotifications() { g_Notifications = NotificationList{}; }

bool GetPendingDataReply(const PendingDataList** out) {
  // The list is the answer of the channel's last request only while that was the pending data:
  // after a failed fetch, an older list (already acknowledged) is no answer.
  const int32_t type = GetChannelRequestType();
  const bool ready = GetChannelState() != kChannelSent && GetLastRequestResult() == kChannelSucceeded &&
                     (type == kRequestPendingData || type == kRequestAckPendingData);
  if (out) *out = ready ? &g_PendingData : nullptr;
  return ready;
}

// ---- Pooled requests ---------------------------------------------------------------------------

int32_t SendPlayerMessage(const char* recipientGuid, const char* message, const ZelPtr<FrontEndCallback>& callback) {
  PushRequestRecord record;
  record.operation = kPushSendMessage;
  record.id = -1;
  CopyWhole(record.recipient, sizeof record.recipient, recipientGuid ? recipientGuid : "");
  CopyWhole(record.message, sizeof record.message, message ? message : "");
  return StartPushRequest(record, callback);
}

int32_t DeleteNotification(int32_t id, const ZelPtr<FrontEndCallback>& callback) {
  PushRequestRecord record;
  record.operation = kPushDelete;
  record.id = id;
  return StartPushRequest(record, callback);
}

// ---- The push token ----------------------------------------------------------------------------

void SetPushToken(const uint8_t* token, size_t length, const char* gid) {
  const size_t gidLength = gid ? std::strlen(gid) : 0;
  if (!token || length == 0 || length > kMaxTokenBytes || gidLength > kMaxGidBytes) {
    Log(kZelLogWarning, "a push token that is empty or too long is not registered");
    return;
  }
  std::lock_guard<std::mutex> lock(g_PostedTokenMutex);
  std::fill(g_PostedToken.bytes.begin(), g_PostedToken.bytes.end(), uint8_t{0});
  g_PostedToken.present = true;
  g_PostedToken.bytes.assign(token, token + length);
  g_PostedToken.gid.assign(gid ? gid : "", gidLength);
}

void UpdatePushTokenChannel() {
  TakePostedToken();
  TokenChannel& c = g_Token;
  switch (c.state) {
    case 0:
      if (c.length > 0 && GetChannelAccount().Guid[0] != '\0') SendToken();
      break;
    case 1: {
      const int32_t status = c.request ? c.request->GetStatus() : 4;
      if (status == 2) {
        // A reply that is a failure by the service's convention registered nothing.
        const int32_t length = c.request->GetReceivedDataLength();
        ReplyReader reader(length > 0 ? c.request->GetReceivedData() : nullptr, length);
        const bool taken = length > 0 && reader.Number() >= 0;
        c.state = taken ? 2 : 3;
        if (!taken) Log(kZelLogWarning, "the service did not take the push token");
        if (taken && c.registered) c.registered();
      } else if (status >= 3) {
        Log(kZelLogWarning, "the push token's registration failed");
        c.state = 3;
      }
      break;
    }
    case 2:
    case 3:
      c.CloseRequest();
      c.state = 4;
      break;
    default: break;
  }
}

void SetPushTokenRegisteredHook(void (*hook)()) { g_Token.registered = hook; }

int32_t GetPushTokenState() { return g_Token.state; }

// ---- Start and reset ---------------------------------------------------------------------------

void ResetNotificationRequests() {
  InstallHandlers();
  g_BadgeNumber = -1;
  g_BadgeAwaited = false;
  g_Notifications = NotificationList{};
  g_PendingData = PendingDataList{};
  g_Token.CloseRequest();
  g_Token.DropToken();
  g_Token.gid.clear();
  g_Token.state = 0;
  std::lock_guard<std::mutex> lock(g_PostedTokenMutex);
  std::fill(g_PostedToken.bytes.begin(), g_PostedToken.bytes.end(), uint8_t{0});
  g_PostedToken = PostedToken{};
}

void CollectNotificationTextKeys(std::vector<std::string>& keys) {
  for (const KeyKind& k : kNoticeKeys) keys.emplace_back(k.key);
}

// ---- The parsers -------------------------------------------------------------------------------

namespace NotificationReplies {

void Badge(const uint8_t* text, int32_t length) { HandleBadge(text, length); }
bool Notifications(const uint8_t* text, int32_t length) { return ParseNotifications(text, length); }
bool PendingData(const uint8_t* text, int32_t length) { return ParsePendingData(text, length); }

bool PushRequest(const uint8_t* text, int32_t length, int32_t slot) {
  const PushRequestRecord record = SlotRecord(slot);
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  if (!text || length < 1) return false;
  ReplyReader reader(text, length);
  const int32_t code = reader.Number();
  pool.SetReplyCode(slot, code);
  if (code < 0) return false;
  if (record.operation == kPushDelete) RemoveNotification(record.id);
  return true;
}

NotificationList& EditNotifications() { return g_Notifications; }
PendingDataList& EditPendingData() { return g_PendingData; }

}  // namespace NotificationReplies
