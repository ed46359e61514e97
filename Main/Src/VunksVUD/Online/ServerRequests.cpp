#include "VunksVUD/Online/ServerRequests.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "XBase/XLog.h"

namespace {

// Overwrites bytes in a way the optimiser keeps.
void WipeBytes(void* bytes, size_t size) {
  volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
  while (size--) *p++ = 0;
}

// The sender name of the channel's successful replies: while a callback of it waits in the
// front end's queue, the link is not free.
constexpr const char* kChannelSender = "Serverman";

constexpr const char* kAccountFile = "guid2";
constexpr const char* kLegacyAccountFile = "guid";
constexpr uint8_t kMigratedMark = 2;
// Offsets of the record's fields, fixed by the file format.
static_assert(offsetof(ServerAccountRecord, Guid) == 1);
static_assert(offsetof(ServerAccountRecord, Email) == 38);
static_assert(offsetof(ServerAccountRecord, UserName) == 294);
static_assert(offsetof(ServerAccountRecord, Phone) == 419);
static_assert(offsetof(ServerAccountRecord, Password) == 435);
static_assert(offsetof(ServerAccountRecord, ExternalId) == 467);
static_assert(offsetof(ServerAccountRecord, ResultCode) == 592);
static_assert(offsetof(ServerAccountRecord, Avatar) == 596);
static_assert(offsetof(ServerAccountRecord, MigrationMark) == 599);
static_assert(offsetof(ServerAccountRecord, ExternalType) == 600);

// ---- The channel -------------------------------------------------------------------------------

struct Channel {
  DDHTTPRequest* request = nullptr;  // owned
  int32_t type = 0;
  int32_t state = kChannelIdle;
  int32_t result = kChannelRunning;
  ZelPtr<FrontEndCallback> pending;

  ~Channel() {
    CloseRequest();
    // The callbacks live in the callback pool's blocks: with that pool gone they went with it.
    if (!CallbackPool::GetInstance())
      (void)pending.Detach();
    else
      pending.Reset();
  }
  void CloseRequest() {
    if (DDHTTPRequest* r = std::exchange(request, nullptr)) {
      r->Reset();
      delete r;
    }
  }
};

Channel g_Channel;
ChannelStatusWords g_Words;

// The reply handlers by request type; the later requests add theirs.
ChannelReplyHandler g_Handlers[kRequestTypeCount] = {};
bool g_HandlersFilled = false;

ChannelReplyHandler HandlerOf(int32_t type) {
  if (!g_HandlersFilled) {
    g_HandlersFilled = true;
    for (int32_t t = kRequestStoreCloudSave; t <= kRequestGetCloudFile; ++t)
      if (!g_Handlers[t]) g_Handlers[t] = &HandleCloudFileReply;
  }
  return type >= 0 && type < kRequestTypeCount ? g_Handlers[type] : nullptr;
}

// Copies the channel state (and for the turn-data and cloud-file words the result) into the
// status word of the request type.
void MirrorStatus(int32_t type) {
  const int32_t state = g_Channel.state, result = g_Channel.result;
  auto turnData = [&] {
    g_Words.turnDataState = state;
    g_Words.turnDataResult = result;
  };
  switch (type) {
    case kRequestCurrentGames: g_Words.currentGames = state; break;
    case kRequestPreviousGames: g_Words.previousGames = state; break;
    case kRequestPlayerStats: g_Words.playerStats = state; break;
    case kRequestStartGame:
      g_Words.startGame = state;
      turnData();
      break;
    case kRequestSendTurn:
    case kRequestAckSentTurn:
    case kRequestAckReceivedTurn:
    case kRequestGetTurn:
    case kRequestSendMeta: turnData(); break;
    case kRequestNotifications:
    case kRequestAckNotifications: g_Words.notifications = state; break;
    case kRequestGetMeta: g_Words.metaData = state; break;
    case kRequestStoreCloudSave:
    case kRequestGetCloudSave:
    case kRequestCloudSaveVersion:
    case kRequestGetCloudFile:
      g_Words.cloudFileState = state;
      g_Words.cloudFileResult = result;
      break;
    default: break;
  }
}

void TakeCallback(const ZelPtr<FrontEndCallback>* callback) {
  if (callback) g_Channel.pending = *callback;
}

// Queues the pending callback with the sender and id -1 and lets it go.
void PostPending(const char* sender) {
  ZelPtr<FrontEndCallback> callback = std::move(g_Channel.pending);
  g_Channel.pending.Reset();
  if (callback) callback->Queue(sender, -1);
}

void PumpChannel() {
  Channel& c = g_Channel;
  if (c.state == kChannelSent) {
    c.result = kChannelRunning;
    const int32_t status = c.request ? c.request->GetStatus() : 4;
    if (status == 2)
      c.state = kChannelReceived;
    else if (status >= 3)
      c.state = kChannelFailed;
  }
  if (c.state == kChannelReceived) {
    const int32_t length = c.request ? c.request->GetReceivedDataLength() : 0;
    const uint8_t* text = c.request && length > 0 ? c.request->GetReceivedData() : nullptr;
    // An empty reply: the handler sees state 3; the channel itself has not failed.
    if (!text || length < 1) c.state = kChannelFailed;
    if (ChannelReplyHandler handler = HandlerOf(c.type)) handler(text, text ? length : 0);
    // A handler that started a follow-up keeps the channel (and the callback) busy.
    if (c.state != kChannelSent) {
      c.CloseRequest();
      c.state = kChannelDone;
      if (c.result == kChannelRunning) c.result = kChannelSucceeded;
      // While the front end is down the callback stays pending.
      if (c.pending && OnlineFrontEnd::IsRunning()) PostPending(kChannelSender);
    }
  } else if (c.state == kChannelFailed) {
    const int32_t status = c.request ? c.request->GetStatus() : 0;
    c.result = status > 2 ? kChannelHttpFailed : kChannelRefused;
    c.CloseRequest();
    c.state = kChannelDone;
    // A failure's callback goes whether or not the front end runs, and never holds the link.
    PostPending("");
  }
  MirrorStatus(c.type);
}

// ---- The account -------------------------------------------------------------------------------

ServerAccountRecord MakeEmptyRecord() {
  ServerAccountRecord record;
  std::memset(&record, 0, sizeof record);
  record.ResultCode = kNoAccountResult;
  return record;
}

ServerAccountRecord g_Account = MakeEmptyRecord();
int32_t g_AccountVersion = 0;

std::string SaveFolder() {
  SaveManager* saves = SaveManager::GetInstance();
  return saves ? std::string(saves->GetSavePath()) : std::string();
}

std::string AccountPath(const char* name) { return SaveFolder() + "/" + name; }

// The file's cipher: RC4 under the configured request key, a fresh key schedule for the 604
// bytes (RC4 is its own inverse).
void CipherRecord(uint8_t* bytes) {
  const auto& key = GetOnlineServiceConfig().requestKey;
  RC4(bytes, kAccountRecordBytes, key.data(), key.size());
}

// Every text of a record read from a file ends within its field, whatever the file held.
void TerminateTexts(ServerAccountRecord& r) {
  r.Guid[sizeof r.Guid - 1] = '\0';
  r.Email[sizeof r.Email - 1] = '\0';
  r.UserName[sizeof r.UserName - 1] = '\0';
  r.Phone[sizeof r.Phone - 1] = '\0';
  r.Password[sizeof r.Password - 1] = '\0';
  r.ExternalId[sizeof r.ExternalId - 1] = '\0';
}

// Reads a file that must hold exactly one record; false for any other size or no file.
bool ReadRecordFile(const std::string& path, std::vector<uint8_t>& bytes) {
  if (!SaveFileSystem::FileExists(path)) return false;
  if (ZelFailed(SaveFileSystem::ReadFile(path, kAccountRecordBytes, bytes)) || bytes.size() != kAccountRecordBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerRequests: %s is not an account file of %u bytes\n", path.c_str(),
                kAccountRecordBytes);
    return false;
  }
  return true;
}

// The legacy plain "guid" becomes "guid2", once; it is deleted only when "guid2" was written. A
// "guid2" already there is the newer account: a legacy file left beside it (one that could not be
// deleted) never overwrites it.
void CarryOverLegacyFile() {
  const std::string legacy = AccountPath(kLegacyAccountFile);
  std::vector<uint8_t> bytes;
  std::memset(&g_Account, 0, sizeof g_Account);
  if (!SaveFileSystem::FileExists(legacy) || SaveFileSystem::FileExists(AccountPath(kAccountFile))) return;
  if (!ReadRecordFile(legacy, bytes)) return;
  std::memcpy(&g_Account, bytes.data(), kAccountRecordBytes);
  WipeBytes(bytes.data(), bytes.size());
  TerminateTexts(g_Account);
  g_Account.MigrationMark = kMigratedMark;
  if (!SaveAccountRecord()) {
    ZelLogText(kZelLogUnit, kZelLogError, "ServerRequests: the legacy account could not be carried over; kept\n");
    return;
  }
  SaveFileSystem::RemoveFile(legacy);
}

}  // namespace

// ---- The account record --------------------------------------------------------------------------

ServerAccountRecord& GetChannelAccount() { return g_Account; }

void LoadAccountRecord() {
  CarryOverLegacyFile();
  g_Account = MakeEmptyRecord();
  std::vector<uint8_t> bytes;
  if (!ReadRecordFile(AccountPath(kAccountFile), bytes)) return;
  CipherRecord(bytes.data());
  std::memcpy(&g_Account, bytes.data(), kAccountRecordBytes);
  WipeBytes(bytes.data(), bytes.size());
  TerminateTexts(g_Account);
  if (g_Account.ExternalId[0] != '\0' && g_Account.ExternalType == 0) g_Account.ExternalType = 1;
  // The details are the player's own: the line names none of them.
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Using current saved details (%s account)\n",
              g_Account.Valid ? "a valid" : "no valid");
}

bool SaveAccountRecord() {
  const std::string folder = SaveFolder();
  if (folder.empty() || ZelFailed(SaveFileSystem::CreateFolders(folder, 0700))) {
    ZelLogText(kZelLogUnit, kZelLogError, "ServerRequests: no save folder: the account is not saved\n");
    return false;
  }
  uint8_t bytes[kAccountRecordBytes];
  std::memcpy(bytes, &g_Account, sizeof bytes);
  CipherRecord(bytes);
  // The atomic writer makes its file with mode 0600: the account is the player's alone.
  std::string error;
  const ZelResult written = SaveFileSystem::WriteFileAtomic(AccountPath(kAccountFile), bytes, sizeof bytes, &error);
  WipeBytes(bytes, sizeof bytes);
  if (ZelFailed(written)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ServerRequests: the account could not be saved: %s\n", error.c_str());
    return false;
  }
  return true;
}

void ClearAccountRecord() {
  g_Account.Valid = 0;
  g_Account.Guid[0] = '\0';
  g_Account.ResultCode = kNoAccountResult;
  // The sign-in token is a credential: it goes with the account, from memory and the file.
  WipeBytes(g_Account.Password, sizeof g_Account.Password);
  SaveAccountRecord();
}

bool GetAccountRecord(ServerAccountRecord& out) {
  std::memcpy(&out, &g_Account, sizeof out);
  return out.Valid != 0;
}

bool IsUserGuid(const char* guid) {
  // Nobody's GUID is the signed-in user's while there is none.
  if (!guid || g_Account.Guid[0] == '\0') return false;
  return std::strncmp(guid, g_Account.Guid, kAccountGuidLength) == 0;
}

void MakeUserFolderName(char* buffer, uint32_t size) {
  if (!buffer || size == 0) return;
  std::memset(buffer, 0, size);
  if (!g_Account.Valid) return;
  for (uint32_t i = 0; i + 1 < size; ++i) {
    const int c = static_cast<uint8_t>(g_Account.Guid[(i + 2) % kAccountGuidLength]);
    const bool zero = c < 47 || c > 121 || (c >= 57 && c <= 63) || (c >= 90 && c <= 95);
    buffer[i] = zero ? '0' : static_cast<char>(c + 1);
  }
}

void SetAccountVersion(int32_t version) { g_AccountVersion = version; }
int32_t GetAccountVersion() { return g_AccountVersion; }

// ---- The request channel -----------------------------------------------------------------------

const ChannelStatusWords& GetChannelStatusWords() { return g_Words; }
ChannelStatusWords& EditChannelStatusWords() { return g_Words; }

void SetChannelReplyHandler(int32_t type, ChannelReplyHandler handler) {
  (void)HandlerOf(0);  // the defaults first, so that they never overwrite this one
  if (type >= 0 && type < kRequestTypeCount) g_Handlers[type] = handler;
}

DDHTTPRequest* BeginChannelRequest(int32_t type, const char* endpoint, int32_t method, bool encipherRequest,
                                   bool decipherReply, const ZelPtr<FrontEndCallback>* callback) {
  g_Channel.CloseRequest();
  g_Channel.state = kChannelSent;
  g_Channel.result = kChannelRunning;
  g_Channel.type = type;
  MirrorStatus(type);
  g_Channel.request = new DDHTTPRequest();
  const std::string url = GetOnlineServiceConfig().BaseURL(endpoint ? endpoint : "/");
  g_Channel.request->SetURL(url.c_str(), method);
  g_Channel.request->SetCrypt(encipherRequest, decipherReply);
  TakeCallback(callback);
  return g_Channel.request;
}

bool SendChannelRequest() {
  if (g_Channel.state != kChannelSent || !g_Channel.request) return false;
  if (g_Channel.request->Send()) return true;
  // Nothing went out: the next pump ends the request as failed.
  g_Channel.state = kChannelFailed;
  return false;
}

void RefuseChannelRequest(int32_t type, const ZelPtr<FrontEndCallback>* callback) {
  g_Channel.CloseRequest();
  g_Channel.type = type;
  g_Channel.result = kChannelRunning;
  g_Channel.state = kChannelFailed;
  TakeCallback(callback);
}

void SetChannelResult(int32_t result) { g_Channel.result = result; }

namespace {
// A request is on the channel whose end has not been handed to its callback yet.
bool IsChannelRequestOpen() {
  const int32_t state = g_Channel.state;
  return state == kChannelSent || state == kChannelReceived || state == kChannelFailed;
}
}  // namespace

void AbandonChannelRequest() {
  if (IsChannelRequestOpen()) PostPending("");
}

void CancelChannelRequest() {
  if (!IsChannelRequestOpen()) return;
  Channel& c = g_Channel;
  c.CloseRequest();
  c.state = kChannelDone;
  c.result = kChannelRefused;
  MirrorStatus(c.type);
  PostPending("");
}

int32_t GetChannelState() { return g_Channel.state; }
int32_t GetChannelRequestType() { return g_Channel.type; }

void UpdateServerRequests() {
  PumpChannel();
  UpdatePushTokenChannel();
  g_pOnlineRequestHandler->Update();
}

bool IsLinkFree() {
  const int32_t state = g_Channel.state;
  return (state == kChannelIdle || state == kChannelDone) && OnlineFrontEnd::IsRunning() &&
         !OnlineFrontEnd::IsCallbackQueued(kChannelSender);
}

int32_t GetLastRequestResult() { return g_Channel.state == kChannelSent ? kChannelRunning : g_Channel.result; }

void RemoveRequestCallbacksFor(const void* object) {
  if (!object) return;
  if (g_Channel.pending && g_Channel.pending->IsReceiver(object)) g_Channel.pending.Reset();
  g_pOnlineRequestHandler->RemoveCallbacksFor(object);
}

void CancelAllRequests() {
  if (g_Channel.state == kChannelSent) {
    g_Channel.CloseRequest();
    g_Channel.state = kChannelDone;
    g_Channel.result = kChannelRunning;
  }
  g_pOnlineRequestHandler->CancelAll();
}

void DropRequestCallbacks() {
  g_Channel.pending.Reset();
  g_pOnlineRequestHandler->DropCallbacks();
}

void ResetRequestChannel() {
  g_Channel.CloseRequest();
  g_Channel.pending.Reset();
  g_Channel.type = 0;
  g_Channel.state = kChannelIdle;
  g_Channel.result = kChannelRunning;
  g_Words = ChannelStatusWords{};
}

// ---- Reply conventions -------------------------------------------------------------------------

namespace {

bool IsSeparator(uint8_t c) { return c == '^' || c == '|'; }

// atol's reading of n bytes (leading white space, a sign, digits up to another character),
// held in the 32-bit range.
int32_t ReadNumber(const uint8_t* p, int32_t n) {
  int32_t i = 0;
  while (i < n && std::isspace(p[i])) ++i;
  bool negative = false;
  if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  int64_t value = 0;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
    value = value * 10 + (p[i] - '0');
    if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // saturated well past the range
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The length of the field at text (up to a separator or the end) and whether a separator ends it.
int32_t FieldLength(const uint8_t* text, int32_t length, bool& separated) {
  int32_t n = 0;
  while (n < length && !IsSeparator(text[n])) ++n;
  separated = n < length;
  return n;
}

}  // namespace

int32_t ReadReplyField(const uint8_t* text, int32_t length, char* out, int32_t size) {
  if (!text || length < 0) length = 0;
  bool separated = false;
  const int32_t n = text ? FieldLength(text, length, separated) : 0;
  if (out && size > 0) {
    const int32_t copied = std::min(n, size - 1);
    if (copied > 0) std::memcpy(out, text, static_cast<size_t>(copied));
    out[copied] = '\0';
  }
  return separated ? n + 1 : 0;
}

bool ReplyReader::Field(char* out, int32_t size) {
  const int32_t next = ReadReplyField(Here(), Remaining(), out, size);
  if (next == 0) return false;
  m_Offset += next;
  return true;
}

int32_t ReplyReader::Number(bool* separated) {
  bool ended = false;
  const int32_t n = m_Text ? FieldLength(Here(), Remaining(), ended) : 0;
  const int32_t value = m_Text ? ReadNumber(Here(), n) : 0;
  if (ended) m_Offset += n + 1;
  if (separated) *separated = ended;
  return value;
}

bool ReplyReader::FreeText(char* out, int32_t size) {
  const uint8_t* here = m_Text ? Here() : nullptr;
  const int32_t left = here ? Remaining() : 0;
  int32_t n = 0;
  while (n < left && here[n] != 0) ++n;
  if (out && size > 0) {
    const int32_t copied = std::min(n, size - 1);
    if (copied > 0) std::memcpy(out, here, static_cast<size_t>(copied));
    out[copied] = '\0';
  }
  const bool ended = n < left;
  m_Offset += ended ? n + 1 : n;
  return ended;
}

int32_t ReplyNumber(const char* field) {
  if (!field) return 0;
  return ReadNumber(reinterpret_cast<const uint8_t*>(field), static_cast<int32_t>(std::strlen(field)));
}
