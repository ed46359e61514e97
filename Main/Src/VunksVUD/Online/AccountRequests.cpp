#include "VunksVUD/Online/AccountRequests.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kInitUserPath = "/duzuz3/initUser.php";
constexpr const char* kCheckGamesPath = "/duzuz3/checkGames.php";
constexpr const char* kGetUserPath = "/duzuz3/GetUser.php";

// The sign-in slot's values.
constexpr float kSignInNewUser = 1.0f;
constexpr float kSignInLogIn = 2.0f;

OnlineRequestHandler& Pool() { return *g_pOnlineRequestHandler; }

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "AccountRequests: %s\n", what); }

// Overwrites bytes that held a password in a way the optimiser keeps.
void Wipe(void* bytes, size_t size) {
  volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
  while (size--) *p++ = 0;
}

// Copies a text into a record field of size bytes: at most size - 1 characters, the rest zero.
void CopyField(char* field, size_t size, const char* text, size_t textSize) {
  const size_t n = text ? strnlen(text, textSize < size - 1 ? textSize : size - 1) : 0;
  std::memset(field, 0, size);
  if (n > 0) std::memcpy(field, text, n);
}
template <size_t N>
void CopyField(char (&field)[N], const char* text, size_t textSize) {
  CopyField(field, N, text, textSize);
}

// The text of a credential kind ("CredentialsType", "DataName"), null for a kind that has none.
const char* KindText(int32_t kind, bool lookUp) {
  switch (kind) {
    case kCredentialEmail: return "email";
    case kCredentialName: return "name";
    case kCredentialPhone: return "phone";
    case kCredentialExternalId: return "external_id";
    case kCredentialAny: return lookUp ? "any" : nullptr;
    default: return nullptr;
  }
}

int32_t SlotKind(int32_t slot) { return static_cast<int32_t>(Pool().GetValue(slot)); }

// Points the request at an endpoint of the web service, enciphered both ways. Requests that
// carry an e-mail, a password, a token or a code are form POSTs, so that none of them is ever in
// a URL (which server and proxy logs keep).
void Prepare(DDHTTPRequest* request, const char* endpoint, int32_t method) {
  const std::string url = GetOnlineServiceConfig().BaseURL(endpoint);
  request->SetURL(url.c_str(), method);
  request->SetCrypt(true, true);
}

bool Send(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

void AddUnsigned(DDHTTPRequest* request, const char* name, uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  request->AddProperty(name, text);
}

void AddAvatar(DDHTTPRequest* request, int32_t index, uint8_t avatar) {
  char name[16];
  std::snprintf(name, sizeof name, "avatar%d", index);
  AddUnsigned(request, name, avatar);
}

// The name of TextMan's current language (English without a text manager).
const char* CurrentLanguageName() {
  TextMan* texts = TextMan::GetInstance();
  const char* name = TextMan::GetLanguageName(texts ? texts->GetLanguage() : 0);
  return name ? name : "English";
}

// A GUID as the service hands them out: 36 characters of hexadecimal digits and "-".
bool IsWellFormedGuid(const char* text) {
  if (std::strlen(text) != kAccountGuidLength) return false;
  for (size_t i = 0; i < kAccountGuidLength; ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '-') return false;
  }
  return true;
}

// ---- The account slots -----------------------------------------------------------------------

int32_t g_SignInSlot = -1;
int32_t g_GameCheckSlot = -1;
// The password (or the saved token) of the sign-in in its slot: held here, never in the account
// record, from the start of the sign-in until its request is built, then wiped.
char g_SignInPassword[sizeof(ServerAccountRecord::Password)] = {};

bool BuildSignIn(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const ServerAccountRecord& account = GetChannelAccount();
  const float value = Pool().GetValue(slot);
  Prepare(request, kInitUserPath, kMethodPostForm);
  request->AddProperty("guid", account.Guid);
  request->AddProperty("version", GetAccountVersion());
  request->AddProperty("app_version", MakeAppVersionNumber(GetBundleVersion()));
  if (value == kSignInLogIn) {
    request->AddProperty("op", "LogIn");
    const CommonGameData* data = CommonGameData::GetInstance();
    if (const SaveGameData* save = data ? data->ReadSaveGameData() : nullptr) AddUnsigned(request, "coins", save->GetCoins());
  } else if (value == kSignInNewUser) {
    request->AddProperty("op", "NewUser");
  }
  for (int32_t i = 0; i < 3; ++i)
    if (account.Avatar[i] != 0) AddAvatar(request, i + 1, account.Avatar[i]);
  request->AddProperty("email", account.Email);
  request->AddProperty("username", account.UserName);
  request->AddProperty("phonenum", account.Phone);
  char password[sizeof g_SignInPassword + 1] = {};
  std::memcpy(password, g_SignInPassword, sizeof g_SignInPassword);
  Wipe(g_SignInPassword, sizeof g_SignInPassword);
  request->AddProperty("password", password);
  Wipe(password, sizeof password);
  request->AddProperty("external_id", account.ExternalId);
  return Send(request, handle, slot);
}

bool BuildCheckGames(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const ServerAccountRecord& account = GetChannelAccount();
  // Without a GUID there is nothing to check: not sent, the slot ends with result 2.
  if (account.Guid[0] == 0) return false;
  Prepare(request, kCheckGamesPath, kMethodGet);
  request->AddProperty("guid", account.Guid);
  return Send(request, handle, slot);
}

bool ParseCheckGames(const uint8_t*, int32_t, int32_t) { return true; }

// Whether the sign-in slot is reserved and no sign-in runs in it.
bool IsSignInSlotFree() {
  OnlineRequestHandler& pool = Pool();
  return g_SignInSlot >= 0 && pool.IsInUse(g_SignInSlot) && pool.GetState(g_SignInSlot) == OnlineRequestHandler::kStateIdle;
}

// Starts the sign-in slot with the record already in place.
bool StartSignIn(const ZelPtr<FrontEndCallback>& callback, float value) {
  OnlineRequestHandler& pool = Pool();
  pool.SetCallback(g_SignInSlot, callback);
  pool.SetValue(g_SignInSlot, value);
  if (pool.Start(g_SignInSlot)) return true;
  Wipe(g_SignInPassword, sizeof g_SignInPassword);
  return false;
}

// ---- One-shot slots --------------------------------------------------------------------------

// What a user-data slot sent, kept beside the pool for its reply: the slot's own text is wiped
// once the request is built, since it may hold a record with a typed password. The copy never
// holds a password.
struct SentUserData {
  bool hasRecord = false;  // kind 4 with a record ("set_all")
  char oldPassword[sizeof(ServerAccountRecord::Password)] = {};
  uint8_t sent[OnlineRequestHandler::kTextSize] = {};
};
SentUserData g_SentUserData[OnlineRequestHandler::kSlotCount];

// What slots no longer in use may still hold of a request that was never built (cancelled, or
// not attempted offline): their entries and their texts are wiped before a new request starts.
void WipeUnusedUserData() {
  OnlineRequestHandler& pool = Pool();
  for (int32_t slot = 0; slot < OnlineRequestHandler::kSlotCount; ++slot) {
    if (pool.IsInUse(slot)) continue;
    Wipe(&g_SentUserData[slot], sizeof(SentUserData));
    Wipe(pool.GetText(slot), OnlineRequestHandler::kTextSize);
  }
  // The same for a sign-in that ended without its request being built.
  if (g_SignInSlot < 0 || pool.GetState(g_SignInSlot) == OnlineRequestHandler::kStateIdle)
    Wipe(g_SignInPassword, sizeof g_SignInPassword);
}

int32_t StartOneShot(OnlineRequestHandler::Builder builder, OnlineRequestHandler::Parser parser,
                     const ZelPtr<FrontEndCallback>& callback, float value, const char* text, int32_t length) {
  WipeUnusedUserData();
  return Pool().StartOneShot(builder, parser, callback, value, text, length, "AccountRequests");
}

bool BuildFindUser(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const int32_t kind = SlotKind(slot);
  // The credential may be an e-mail address ("email", "any").
  const bool mayBeEmail = kind == kCredentialEmail || kind == kCredentialAny;
  Prepare(request, kGetUserPath, mayBeEmail ? kMethodPostForm : kMethodGet);
  request->AddProperty("op", "get_guid");
  if (const char* type = KindText(kind, true)) request->AddProperty("CredentialsType", type);
  request->AddProperty("CredentialsValue", Pool().GetText(slot));
  request->AddProperty("guid", GetChannelAccount().Guid);
  return Send(request, handle, slot);
}

bool BuildAvatar(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  Prepare(request, kGetUserPath, kMethodGet);
  request->AddProperty("op", "get_avatar");
  request->AddProperty("guid", Pool().GetText(slot));
  return Send(request, handle, slot);
}

// ---- User data -------------------------------------------------------------------------------

bool BuildUserData(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  const int32_t kind = SlotKind(slot);
  SentUserData& entry = g_SentUserData[slot];
  char* text = pool.GetText(slot);
  const char* guid = GetChannelAccount().Guid;
  const bool hasValue = entry.hasRecord || text[0] != 0;
  const char* dataName = KindText(kind, false);
  bool sent = false;
  if (kind == kCredentialAll && entry.hasRecord) {
    ServerAccountRecord record;
    std::memcpy(&record, text, sizeof record);
    Prepare(request, kGetUserPath, kMethodPostForm);
    char field[sizeof record.Email + 1] = {};
    CopyField(field, sizeof field, record.Email, sizeof record.Email);
    request->AddProperty("email", field);
    CopyField(field, sizeof field, record.UserName, sizeof record.UserName);
    request->AddProperty("name", field);
    CopyField(field, sizeof field, record.Phone, sizeof record.Phone);
    request->AddProperty("phone", field);
    // A new password goes only with the current one; an empty "pwd" keeps the password.
    CopyField(field, sizeof field, record.Password, sizeof record.Password);
    request->AddProperty("pwd", field);
    if (field[0] != 0) {
      char old[sizeof entry.oldPassword + 1] = {};
      std::memcpy(old, entry.oldPassword, sizeof entry.oldPassword);
      request->AddProperty("oldpwd", old);
      Wipe(old, sizeof old);
    }
    Wipe(field, sizeof field);
    for (int32_t i = 0; i < 3; ++i) AddAvatar(request, i + 1, record.Avatar[i]);
    request->AddProperty("op", "set_all");
    request->AddProperty("guid", guid);
    AddSignInToken(request);
    // The copy kept for the reply holds no password.
    Wipe(record.Password, sizeof record.Password);
    std::memcpy(entry.sent, &record, sizeof record);
    Wipe(&record, sizeof record);
    sent = Send(request, handle, slot);
  } else if (hasValue) {
    // Form POSTs, like every request that carries the token.
    Prepare(request, kGetUserPath, kMethodPostForm);
    request->AddProperty("DataValue", text);
    request->AddProperty("op", "set");
    if (dataName) request->AddProperty("DataName", dataName);
    request->AddProperty("guid", guid);
    AddSignInToken(request);
    std::memcpy(entry.sent, text, sizeof entry.sent);
    sent = Send(request, handle, slot);
  } else {
    Prepare(request, kGetUserPath, kMethodPostForm);
    request->AddProperty("op", kind == kCredentialAll ? "get_all" : "get");
    if (dataName) request->AddProperty("DataName", dataName);
    request->AddProperty("guid", guid);
    AddSignInToken(request);
    std::memset(entry.sent, 0, sizeof entry.sent);
    sent = Send(request, handle, slot);
  }
  // Built: the slot's copy of what was sent, and the current password, are wiped.
  Wipe(entry.oldPassword, sizeof entry.oldPassword);
  Wipe(text, OnlineRequestHandler::kTextSize);
  return sent;
}

// ---- Password reset --------------------------------------------------------------------------

bool BuildPasswordReset(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  char* text = Pool().GetText(slot);
  const ServerAccountRecord& account = GetChannelAccount();
  Prepare(request, kInitUserPath, kMethodPostForm);
  const bool confirmation = SlotKind(slot) == 0;
  request->AddProperty("op", confirmation ? "ConfCode" : "ResetPwd");
  request->AddProperty(confirmation ? "email" : "ConfCode", text);
  request->AddProperty("guid", account.Guid);
  request->AddProperty("version", GetAccountVersion());
  request->AddProperty("lang", CurrentLanguageName());
  // The address or the code stays in the request only.
  Wipe(text, OnlineRequestHandler::kTextSize);
  return Send(request, handle, slot);
}

// Clears the slot's reply text and gives the reply code -99; false for an empty reply.
bool BeginReply(const uint8_t* text, int32_t length, int32_t slot) {
  Pool().SetText(slot, nullptr, 0);
  Pool().SetReplyCode(slot, kNoAccountResult);
  return text && length > 0;
}

}  // namespace

// ---- The account slots -----------------------------------------------------------------------

void InitAccountRequests() {
  LoadAccountRecord();
  // The games on the user's turn are the account's: a new account starts without them.
  ClearKnownGames();
  OnlineRequestHandler& pool = Pool();
  const ZelPtr<FrontEndCallback> none;
  // Reserved once and kept after every completion, so that later starts find them.
  if (g_SignInSlot < 0 || !pool.IsInUse(g_SignInSlot))
    g_SignInSlot = pool.Create(0, &BuildSignIn, &AccountReplies::SignIn, false, none, 0.0f, nullptr, 0);
  if (g_GameCheckSlot < 0 || !pool.IsInUse(g_GameCheckSlot))
    g_GameCheckSlot = pool.Create(0, &BuildCheckGames, &ParseCheckGames, false, none, 0.0f, nullptr, 0);
  if (g_SignInSlot < 0 || g_GameCheckSlot < 0) Log(kZelLogError, "the account slots could not be reserved");
}

int32_t GetSignInSlot() { return g_SignInSlot; }
int32_t GetGameCheckSlot() { return g_GameCheckSlot; }

bool StartNewUser(const ServerAccountRecord& record, const ZelPtr<FrontEndCallback>& callback) {
  // A sign-in that runs keeps its record and its password.
  if (!IsSignInSlotFree()) return false;
  ServerAccountRecord& account = GetChannelAccount();
  std::memcpy(&account, &record, sizeof account);
  std::memcpy(g_SignInPassword, account.Password, sizeof g_SignInPassword);
  Wipe(account.Password, sizeof account.Password);
  account.Valid = 0;
  account.ResultCode = kNoAccountResult;
  std::memset(account.Guid, 0, sizeof account.Guid);
  return StartSignIn(callback, kSignInNewUser);
}

bool StartLogIn(const ServerAccountRecord& record, const ZelPtr<FrontEndCallback>& callback) {
  if (!IsSignInSlotFree()) return false;
  ServerAccountRecord& account = GetChannelAccount();
  account.Valid = 0;
  account.ResultCode = kNoAccountResult;
  // Copied up to the first zero byte and zero-filled after it. The password (or saved token)
  // waits beside the record for the request: the record holds only what the service hands out.
  CopyField(account.Email, record.Email, sizeof record.Email);
  CopyField(g_SignInPassword, record.Password, sizeof record.Password);
  Wipe(account.Password, sizeof account.Password);
  CopyField(account.UserName, record.UserName, sizeof record.UserName);
  CopyField(account.ExternalId, record.ExternalId, sizeof record.ExternalId);
  account.ExternalType = record.ExternalType;
  // The avatar chosen with the name goes with it.
  std::memcpy(account.Avatar, record.Avatar, sizeof account.Avatar);
  std::memset(account.Guid, 0, sizeof account.Guid);
  return StartSignIn(callback, kSignInLogIn);
}

bool StartCheckGames() {
  OnlineRequestHandler& pool = Pool();
  if (g_GameCheckSlot < 0 || pool.GetState(g_GameCheckSlot) != OnlineRequestHandler::kStateIdle) return false;
  return pool.Start(g_GameCheckSlot);
}

// ---- One-shot requests -----------------------------------------------------------------------

int32_t FindUserGuid(int32_t kind, const char* credential, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildFindUser, &AccountReplies::FindUser, callback, static_cast<float>(kind),
                      credential ? credential : "", 0);
}

int32_t FindUserGuidByAny(const char* credential, const ZelPtr<FrontEndCallback>& callback) {
  return FindUserGuid(kCredentialAny, credential, callback);
}

int32_t RequestUserAvatar(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildAvatar, &AccountReplies::Avatar, callback, 0.0f, guid ? guid : "", 0);
}

int32_t RequestUserData(int32_t kind, const char* value, const ZelPtr<FrontEndCallback>& callback) {
  const int32_t slot =
      StartOneShot(&BuildUserData, &AccountReplies::UserData, callback, static_cast<float>(kind), value ? value : "", 0);
  if (slot >= 0) g_SentUserData[slot] = SentUserData();
  return slot;
}

int32_t RequestUserData(const ServerAccountRecord& record, const char* currentPassword,
                        const ZelPtr<FrontEndCallback>& callback) {
  // The slot's text holds the record until the request is built (the builder wipes it); its
  // last byte, the pool's terminator, is the top byte of ExternalType, which is not sent.
  const int32_t slot = StartOneShot(&BuildUserData, &AccountReplies::UserData, callback,
                                    static_cast<float>(kCredentialAll), reinterpret_cast<const char*>(&record),
                                    OnlineRequestHandler::kMaxTextLength);
  if (slot < 0) return -1;
  SentUserData& entry = g_SentUserData[slot];
  entry = SentUserData();
  entry.hasRecord = true;
  CopyField(entry.oldPassword, currentPassword, sizeof entry.oldPassword);
  return slot;
}

int32_t RequestPasswordReset(int32_t step, const char* text, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildPasswordReset, step == 0 ? &AccountReplies::ConfirmationCode : &AccountReplies::ResetPassword,
                      callback, step == 0 ? 0.0f : 1.0f, text ? text : "", 0);
}

void AddSignInToken(DDHTTPRequest* request) {
  const ServerAccountRecord& account = GetChannelAccount();
  char token[sizeof account.Password + 1] = {};
  CopyField(token, sizeof token, account.Password, sizeof account.Password);
  request->AddProperty("token", token);
  Wipe(token, sizeof token);
}

int32_t MakeAppVersionNumber(const char* bundleVersion) {
  float version = bundleVersion ? std::strtof(bundleVersion, nullptr) : 0.0f;
  float scaled = version * 1000.0f;
  // Held in range, so that no version text makes the conversion undefined.
  if (!std::isfinite(scaled) || scaled < 0.0f) scaled = 0.0f;
  if (scaled > 16777215.0f) scaled = 16777215.0f;
  return static_cast<int32_t>(scaled) | 0x3000000;
}

// ---- The reply parsers -----------------------------------------------------------------------

namespace AccountReplies {

bool SignIn(const uint8_t* text, int32_t length, int32_t slot) {
  (void)slot;
  ServerAccountRecord& account = GetChannelAccount();
  if (!text || length < 1) return true;  // no reply: the account stays invalid, ResultCode -99
  ReplyReader reader(text, length);
  bool present = false;
  const int32_t code = reader.Number(&present);
  account.ResultCode = code;
  account.Valid = 0;
  if (code < 0) {
    account.Guid[0] = 0;
    return true;
  }
  // Only a reply with a GUID as the service makes them signs in; anything else (a bare code, a
  // damaged GUID) leaves the account invalid and unsaved, with the code for the caller.
  char guid[kAccountGuidLength + 2] = {};
  const bool afterGuid = present && reader.Field(guid, sizeof guid);
  if (!present || !IsWellFormedGuid(guid)) {
    std::memset(account.Guid, 0, sizeof account.Guid);
    Log(kZelLogWarning, "the sign-in reply holds no GUID: the account stays signed out");
    return true;
  }
  ServerAccountRecord updated = account;
  updated.Valid = 1;
  CopyField(updated.Guid, guid, sizeof guid);
  present = afterGuid;
  if (present) {
    std::memset(updated.Email, 0, sizeof updated.Email);
    present = reader.Field(updated.Email, sizeof updated.Email);
  }
  std::memset(updated.UserName, 0, sizeof updated.UserName);
  if (present) present = reader.FreeText(updated.UserName, sizeof updated.UserName);
  std::memset(updated.Phone, 0, sizeof updated.Phone);
  if (present) present = reader.Field(updated.Phone, sizeof updated.Phone);
  for (uint8_t& avatar : updated.Avatar)
    if (present) avatar = static_cast<uint8_t>(reader.Number(&present));
  // The ninth field is the sign-in token, kept in place of a password.
  Wipe(updated.Password, sizeof updated.Password);
  if (present) reader.Field(updated.Password, sizeof updated.Password);
  std::memcpy(&account, &updated, sizeof account);
  Wipe(&updated, sizeof updated);
  if (!SaveAccountRecord()) Log(kZelLogError, "the account could not be saved");
  return true;
}

bool FindUser(const uint8_t* text, int32_t length, int32_t slot) {
  if (!BeginReply(text, length, slot)) return true;
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  Pool().SetReplyCode(slot, code);
  if (code >= 0 && separated) {
    char guid[OnlineRequestHandler::kTextSize] = {};
    reader.Field(guid, sizeof guid);
    Pool().SetText(slot, guid, static_cast<int32_t>(std::strlen(guid)));
  }
  return true;
}

bool Avatar(const uint8_t* text, int32_t length, int32_t slot) {
  if (!BeginReply(text, length, slot)) return true;
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  // The reply code stays -99: callers read the value.
  if (code >= 0 && separated) Pool().SetValue(slot, static_cast<float>(reader.Number()));
  return true;
}

bool UserData(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  if (slot < 0 || slot >= OnlineRequestHandler::kSlotCount) return false;
  SentUserData& entry = g_SentUserData[slot];
  const int32_t kind = SlotKind(slot);
  SentUserData sent = entry;
  Wipe(&entry, sizeof entry);
  const bool parsed = [&] {
    if (!BeginReply(text, length, slot)) return true;
    ReplyReader reader(text, length);
    bool separated = false;
    const int32_t code = reader.Number(&separated);
    pool.SetValue(slot, static_cast<float>(code));
    pool.SetReplyCode(slot, code);
    // Everything after the first separator but the closing one.
    if (code == 0 && separated && reader.Remaining() >= 2)
      pool.SetText(slot, reader.Here(), reader.Remaining() - 1);
    const bool valueSent = sent.hasRecord || sent.sent[0] != 0;
    if (code < 0 || !valueSent) return true;
    ServerAccountRecord& account = GetChannelAccount();
    const char* value = reinterpret_cast<const char*>(sent.sent);
    if (kind == kCredentialAll && sent.hasRecord) {
      ServerAccountRecord record;
      std::memcpy(&record, sent.sent, sizeof record);
      CopyField(account.Email, record.Email, sizeof record.Email);
      CopyField(account.UserName, record.UserName, sizeof record.UserName);
      CopyField(account.Phone, record.Phone, sizeof record.Phone);
      std::memcpy(account.Avatar, record.Avatar, sizeof account.Avatar);
    } else if (kind == kCredentialEmail) {
      CopyField(account.Email, value, sizeof sent.sent);
    } else if (kind == kCredentialName) {
      CopyField(account.UserName, value, sizeof sent.sent);
    } else if (kind == kCredentialPhone) {
      CopyField(account.Phone, value, sizeof sent.sent);
    } else if (kind == kCredentialExternalId) {
      CopyField(account.ExternalId, value, sizeof sent.sent);
    }
    if (!SaveAccountRecord()) Log(kZelLogError, "the account could not be saved");
    return true;
  }();
  Wipe(&sent, sizeof sent);
  return parsed;
}

bool ConfirmationCode(const uint8_t* text, int32_t length, int32_t slot) {
  if (!BeginReply(text, length, slot)) return true;
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  Pool().SetReplyCode(slot, code);
  if (code < 0) {
    Pool().SetValue(slot, 0.0f);
  } else if (separated) {
    char masked[OnlineRequestHandler::kTextSize] = {};
    reader.Field(masked, sizeof masked);
    Pool().SetText(slot, masked, static_cast<int32_t>(std::strlen(masked)));
  }
  return true;
}

bool ResetPassword(const uint8_t* text, int32_t length, int32_t slot) {
  if (!BeginReply(text, length, slot)) return true;
  ReplyReader reader(text, length);
  Pool().SetReplyCode(slot, reader.Number());
  return true;
}

}  // namespace AccountReplies
