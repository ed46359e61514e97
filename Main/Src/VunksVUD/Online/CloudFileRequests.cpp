#include "VunksVUD/Online/CloudFileRequests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kFileManPath = "/duzuz3/file_man.php";
// The platform number the save-version request names.
constexpr int32_t kCloudPlatform = 3;

CloudFileReply g_CloudFileReply;

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "CloudFileRequests: %s\n", what); }

// Starts a cloud-file request on the channel: the state word 1 and "guid" first. Every
// cloud-file request ends with the account's sign-in token ("token"), without which the service
// refuses it.
DDHTTPRequest* Begin(int32_t type, int32_t method, bool decipherReply, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = BeginChannelRequest(type, kFileManPath, method, true, decipherReply, &callback);
  EditChannelStatusWords().cloudFileState = kChannelSent;
  if (request) request->AddProperty("guid", GetChannelAccount().Guid);
  return request;
}

// ---- The deletion ----------------------------------------------------------------------------

bool BuildDeleteCloudSave(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const std::string url = GetOnlineServiceConfig().BaseURL(kFileManPath);
  // A form POST: it carries the token.
  request->SetURL(url.c_str(), kMethodPostForm);
  request->SetCrypt(true, true);
  request->AddProperty("guid", GetChannelAccount().Guid);
  request->AddProperty("op", "del_save");
  AddSignInToken(request);
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

bool ParseDeleteCloudSave(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  pool.SetText(slot, nullptr, 0);
  if (!text || length < 1) return false;
  ReplyReader reader(text, length);
  const int32_t code = reader.Number();
  pool.SetReplyCode(slot, code);
  if (code < 0) return false;
  // The cloud copy is gone: the sync's record of it goes too.
  if (CloudFileMan* cloud = CloudFileMan::GetInstance())
    cloud->ResetSyncRecord();
  else
    Log(kZelLogWarning, "the cloud save was deleted with no cloud sync running: its record stays");
  return true;
}

}  // namespace

void SendCloudSave(const uint8_t* data, int32_t length, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestStoreCloudSave, kMethodPostData, true, callback);
  if (!request) return;
  request->AddProperty("op", "set_save2");
  request->AddProperty("device", GetComputerName());
  // The body is the save itself and the request carries no headers of its own, so the token
  // goes with the other parameters, enciphered in the URL's query.
  AddSignInToken(request);
  request->SetSendData(data, data ? std::max(length, 0) : 0);
  SendChannelRequest();
}

void RequestCloudFile(const char* name, uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback) {
  const bool save = name && std::strcmp(name, kCloudSaveFileName) == 0;
  // The reply is the file's bytes as they stand: not enciphered.
  DDHTTPRequest* request = Begin(save ? kRequestGetCloudSave : kRequestGetCloudFile, kMethodPostForm, false, callback);
  g_CloudFileReply.buffer = buffer;
  g_CloudFileReply.length = buffer ? std::max(capacity, 0) : 0;
  if (!request) return;
  if (save) {
    request->AddProperty("op", "get_save2");
  } else {
    request->AddProperty("name", name ? name : "");
    request->AddProperty("op", "get");
  }
  AddSignInToken(request);
  SendChannelRequest();
}

void RequestCloudSaveGame(uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback) {
  RequestCloudFile(kCloudSaveFileName, buffer, capacity, callback);
}

void RequestCloudSaveVersion(const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestCloudSaveVersion, kMethodPostForm, false, callback);
  if (!request) return;
  request->AddProperty("op", "get_save_ver2");
  request->AddProperty("platform", kCloudPlatform);
  AddSignInToken(request);
  SendChannelRequest();
}

bool GetCloudFileReply(const CloudFileReply** out) {
  const bool ready = GetChannelStatusWords().cloudFileState == kChannelDone;
  if (out) *out = ready ? &g_CloudFileReply : nullptr;
  return ready;
}

bool GetCloudSaveGameReply(const CloudFileReply** out) {
  const bool ready = GetChannelStatusWords().cloudFileState == kChannelDone &&
                     std::strcmp(g_CloudFileReply.name, kCloudSaveFileName) == 0;
  if (out) *out = ready ? &g_CloudFileReply : nullptr;
  return ready;
}

int32_t DeleteCloudSave(const ZelPtr<FrontEndCallback>& callback) {
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  const int32_t slot = pool.Create(0, &BuildDeleteCloudSave, &ParseDeleteCloudSave, true, callback, 0.0f, nullptr, 0);
  if (slot < 0) {
    Log(kZelLogWarning, "the request pool is full: the deletion is not sent");
    return -1;
  }
  pool.Start(slot);
  return slot;
}

// The reply of types 31 to 34: "code^name^numberB^numberA^text^L^" and, for the gets, L bytes.
void HandleCloudFileReply(const uint8_t* text, int32_t length) {
  CloudFileReply& reply = g_CloudFileReply;
  const int32_t capacity = reply.buffer ? std::max(reply.length, 0) : 0;
  reply.length = 0;
  reply.numberA = 0;
  reply.numberB = 0;
  reply.name[0] = 0;
  reply.text[0] = 0;
  // An empty reply tells nothing: it fails the request rather than leave the last reply's code,
  // which could say that a save exists.
  reply.resultCode = kNoAccountResult;
  if (!text || length < 1) {
    SetChannelResult(kChannelRefused);
    return;
  }
  ReplyReader reader(text, length);
  bool present = false;
  reply.resultCode = reader.Number(&present);
  if (reply.resultCode < 0 || !present) return;
  present = reader.Field(reply.name, sizeof reply.name);
  if (present) reply.numberB = reader.Number(&present);
  if (present) reply.numberA = reader.Number(&present);
  if (present) present = reader.Field(reply.text, sizeof reply.text);
  int32_t dataLength = 0;
  if (present) dataLength = reader.Number(&present);
  const int32_t type = GetChannelRequestType();
  if ((type != kRequestGetCloudSave && type != kRequestGetCloudFile) || !present || capacity <= 0) return;
  std::memset(reply.buffer, 0, static_cast<size_t>(capacity));
  const int32_t n = std::min({std::max(dataLength, 0), reader.Remaining(), capacity});
  if (n > 0) std::memcpy(reply.buffer, reader.Here(), static_cast<size_t>(n));
  reply.length = n;
}

CloudFileReply& EditCloudFileReply() { return g_CloudFileReply; }
