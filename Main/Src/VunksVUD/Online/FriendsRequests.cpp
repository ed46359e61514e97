#include "VunksVUD/Online/FriendsRequests.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kFriendsPath = "/duzuz3/friends.php";
constexpr const char* kNudgePath = "/duzuz3/nudge.php";

// The credential kinds of a friends request (the low byte of its slot's value).
constexpr int32_t kKindEmail = 0;
constexpr int32_t kKindGuid = 5;
// The version text the slot keeps, and the most of a version field read as a number.
constexpr int32_t kVersionTextBytes = 32;

UserList g_Friends;
UserList g_Blocked;

OnlineRequestHandler& Pool() { return *g_pOnlineRequestHandler; }

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "FriendsRequests: %s\n", what); }

bool Send(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

void Prepare(DDHTTPRequest* request, const char* endpoint, bool enciphered) {
  const std::string url = GetOnlineServiceConfig().BaseURL(endpoint);
  request->SetURL(url.c_str(), kMethodGet);
  request->SetCrypt(enciphered, enciphered);
}

int32_t StartOneShot(OnlineRequestHandler::Builder builder, OnlineRequestHandler::Parser parser,
                     const ZelPtr<FrontEndCallback>& callback, float value, const char* text) {
  return Pool().StartOneShot(builder, parser, callback, value, text ? text : "", 0, "FriendsRequests");
}

// ---- The friends requests --------------------------------------------------------------------

int32_t SlotValue(int32_t slot) { return static_cast<int32_t>(Pool().GetValue(slot)); }

const char* OperationText(int32_t operation) {
  switch (operation) {
    case kFriendsAdd: return "add_friend";
    case kFriendsRemove: return "remove_friend";
    case kFriendsGetAll: return "get_all_friends";
    case kBlockedAdd: return "add_blocked";
    case kBlockedRemove: return "remove_blocked";
    case kBlockedGetAll: return "get_all_blocked";
    default: return "";
  }
}

// "CredentialsType" of a credential kind; null for a kind that sends none.
const char* KindText(int32_t kind) {
  switch (kind) {
    case 0: return "email";
    case 1: return "name";
    case 2: return "phone";
    case 3: return "external_id";
    case kKindGuid: return "guid";
    default: return nullptr;
  }
}

bool SendsValue(int32_t operation) {
  return operation != kFriendsGetAll && operation != kBlockedGetAll;
}

// The slot's value is operation x 256 + kind, its text the other user's GUID.
bool BuildFriends(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const int32_t value = SlotValue(slot);
  const int32_t operation = value / 256, kind = value % 256;
  Prepare(request, kFriendsPath, true);
  request->AddProperty("guid", GetChannelAccount().Guid);
  request->AddProperty("op", OperationText(operation));
  if (SendsValue(operation)) request->AddProperty("CredentialsValue", Pool().GetText(slot));
  if (const char* type = KindText(kind)) request->AddProperty("CredentialsType", type);
  AddSignInToken(request);
  return Send(request, handle, slot);
}

int32_t StartFriends(int32_t operation, int32_t kind, const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildFriends, &FriendsReplies::Friends, callback, static_cast<float>(operation * 256 + kind),
                      guid);
}

// One user of a friends reply, by the request's operation: a user is never in both lists.
void ApplyEntry(int32_t operation, const char* guid, const char* name, const uint8_t avatar[3]) {
  switch (operation) {
    case kFriendsAdd:
    case kFriendsGetAll:
      g_Blocked.Remove(guid);
      g_Friends.Set(guid, name, avatar);
      break;
    case kFriendsRemove: g_Friends.Remove(guid); break;
    case kBlockedAdd:
    case kBlockedGetAll:
      g_Friends.Remove(guid);
      g_Blocked.Set(guid, name, avatar);
      break;
    case kBlockedRemove: g_Blocked.Remove(guid); break;
    default: break;
  }
}

// ---- The nudge and the version query ----------------------------------------------------------

bool BuildNudge(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  Prepare(request, kNudgePath, true);
  request->AddProperty("guid", GetChannelAccount().Guid);
  request->AddProperty("game", static_cast<int32_t>(Pool().GetValue(slot)));
  // The nudge goes out in the player's name: the service checks it is theirs.
  AddSignInToken(request);
  return Send(request, handle, slot);
}

const char* VersionPath(int32_t platform) {
  switch (platform) {
    case 1: return "/duzuz3/version_ios";
    case 2: return "/duzuz3/version_android";
    case 3: return "/duzuz3/version_osx";
    default: return nullptr;
  }
}

bool BuildVersion(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const char* path = VersionPath(static_cast<int32_t>(Pool().GetValue(slot)));
  if (!path) return false;
  // A plain file of the service: neither enciphered nor deciphered.
  Prepare(request, path, false);
  return Send(request, handle, slot);
}

// A reply field read as a real number; false when it holds none (or none that is finite).
bool ReadReal(const char* field, float& value) {
  char* after = nullptr;
  const double read = std::strtod(field, &after);
  if (after == field || !std::isfinite(read) || std::fabs(read) > 3.0e38) return false;
  value = static_cast<float>(read);
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ---- Friends -------------------------------------------------------------------------------------

int32_t AddFriend(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartFriends(kFriendsAdd, kKindGuid, guid, callback);
}

int32_t RemoveFriend(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartFriends(kFriendsRemove, kKindGuid, guid, callback);
}

int32_t RequestFriendList(const ZelPtr<FrontEndCallback>& callback) {
  g_Friends.Clear();
  return StartFriends(kFriendsGetAll, kKindEmail, nullptr, callback);
}

int32_t BlockUser(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartFriends(kBlockedAdd, kKindGuid, guid, callback);
}

int32_t UnblockUser(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartFriends(kBlockedRemove, kKindGuid, guid, callback);
}

int32_t RequestBlockedList(const ZelPtr<FrontEndCallback>& callback) {
  g_Blocked.Clear();
  return StartFriends(kBlockedGetAll, kKindEmail, nullptr, callback);
}

const UserListEntry* GetFriend(uint32_t index) { return g_Friends.GetAt(index); }
const UserListEntry* GetBlockedUser(uint32_t index) { return g_Blocked.GetAt(index); }
UserList& GetFriendsList() { return g_Friends; }
UserList& GetBlockedList() { return g_Blocked; }

// ---- Nudge and version ---------------------------------------------------------------------------

int32_t SendNudge(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildNudge, &FriendsReplies::Nudge, callback, static_cast<float>(gameId), nullptr);
}

int32_t RequestLatestVersion(int32_t platform, const ZelPtr<FrontEndCallback>& callback) {
  if (!VersionPath(platform)) {
    Log(kZelLogWarning, "no version file for that platform: the query is not sent");
    return -1;
  }
  return StartOneShot(&BuildVersion, &FriendsReplies::Version, callback, static_cast<float>(platform), nullptr);
}

void ResetFriendsRequests() {
  g_Friends.Clear();
  g_Blocked.Clear();
}

// ---- The reply parsers ---------------------------------------------------------------------------

namespace FriendsReplies {

// "code^" then users "GUID^name" zero byte "a1^a2^a3^". Only code 0 changes the lists; an empty
// reply fails.
bool Friends(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  const int32_t operation = SlotValue(slot) / 256;
  if (!text || length < 1) {
    pool.SetReplyCode(slot, kNoAccountResult);
    return false;
  }
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  pool.SetReplyCode(slot, code);
  if (code != 0 || !separated) return true;
  // A number missing at the end of the reply keeps the one of the user before.
  uint8_t avatar[3] = {};
  while (!reader.AtEnd()) {
    char guid[UserListEntry::kGuidBytes] = {};
    if (!reader.Field(guid, sizeof guid)) break;  // a GUID cut off before its name
    char name[UserListEntry::kNameBytes] = {};
    reader.FreeText(name, sizeof name);
    bool more = true;
    for (uint8_t& id : avatar) {
      if (!more || reader.AtEnd()) break;
      id = static_cast<uint8_t>(reader.Number(&more));
    }
    if (guid[0] != 0) ApplyEntry(operation, guid, name, avatar);
  }
  return true;
}

// "code^seconds": the slot's value becomes the second field. A negative code fails; 0 and
// positive codes succeed.
bool Nudge(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  pool.SetText(slot, nullptr, 0);
  if (!text || length < 1) return false;
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  pool.SetReplyCode(slot, code);
  float value = 0.0f;
  char field[kVersionTextBytes] = {};
  if (separated) reader.Field(field, sizeof field);
  ReadReal(field, value);
  pool.SetValue(slot, value);
  return code >= 0;
}

// The version's first field: as a real number in the slot's value and as text (at most 31
// bytes, without surrounding white space) in its text. An empty or unreadable version fails and
// leaves the value as it was.
bool Version(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  pool.SetText(slot, nullptr, 0);
  if (!text || length < 1) return false;
  char field[kVersionTextBytes + 1] = {};
  ReadReplyField(text, length, field, sizeof field);
  // The version file may end with a line feed.
  char* first = field;
  while (IsBlank(*first)) ++first;
  size_t n = std::strlen(first);
  while (n > 0 && IsBlank(first[n - 1])) --n;
  first[n] = 0;
  if (n > kVersionTextBytes - 1) n = kVersionTextBytes - 1;
  first[n] = 0;
  float value = 0.0f;
  if (n == 0 || !ReadReal(first, value)) return false;
  pool.SetValue(slot, value);
  pool.SetText(slot, first, static_cast<int32_t>(n));
  return true;
}

}  // namespace FriendsReplies
