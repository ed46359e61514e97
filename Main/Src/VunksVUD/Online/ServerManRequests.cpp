// The members of ServerMan that hand a request to the pool or the channel as it stands: the
// account and user requests, the sign-in slot, the cloud-save deletion, and the cloud sync's
// side of ICloudSaveServer on top of operations 20 to 22.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/XLog.h"

namespace {

// A cloud sync's completion run from the channel's callback: the callback's receiver is the
// manager, so that its RemoveCallbacksFor drops it with the rest. The completion lives on the
// heap: a callback's pool block has no room for it.
class CloudDoneCallback final : public FrontEndCallback {
 public:
  CloudDoneCallback(ServerMan* receiver, ICloudSaveServer::Done done)
      : m_Receiver(receiver), m_Done(std::make_unique<ICloudSaveServer::Done>(std::move(done))) {
    static_assert(sizeof(CloudDoneCallback) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void execute() override {
    // A completion runs once; it may start the next request, which may release this callback.
    std::unique_ptr<ICloudSaveServer::Done> done = std::move(m_Done);
    if (done && *done) (*done)();
  }
  bool IsReceiver(const void* object) const override { return object == m_Receiver; }

 private:
  ServerMan* m_Receiver;
  std::unique_ptr<ICloudSaveServer::Done> m_Done;
};

ZelPtr<FrontEndCallback> MakeCloudDone(ServerMan* receiver, ICloudSaveServer::Done done) {
  FrontEndCallback* made = new CloudDoneCallback(receiver, std::move(done));
  if (!made) ZelLogText(kZelLogUnit, kZelLogError, "ServerMan: no callback block: the cloud request's end is not reported\n");
  return ZelPtr<FrontEndCallback>(made);
}

int32_t ToCapacity(uint32_t size) { return static_cast<int32_t>(std::min<uint32_t>(size, INT32_MAX)); }

}  // namespace

// ---- Requests that bypass the ring ---------------------------------------------------------------

int32_t ServerMan::FindUserGuid(const char* credential, int32_t kind, const ZelPtr<FrontEndCallback>& callback) {
  return ::FindUserGuid(kind, credential, callback);
}

int32_t ServerMan::FindUserGuidAny(const char* credential, const ZelPtr<FrontEndCallback>& callback) {
  return ::FindUserGuidByAny(credential, callback);
}

int32_t ServerMan::RequestUserAvatar(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestUserAvatar(guid, callback);
}

int32_t ServerMan::RequestUserData(int32_t kind, const char* value, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestUserData(kind, value, callback);
}

int32_t ServerMan::RequestUserData(const AccountRecord& record, const char* currentPassword,
                                   const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestUserData(record, currentPassword, callback);
}

int32_t ServerMan::RequestConfirmationCode(const char* email, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestPasswordReset(0, email, callback);
}

int32_t ServerMan::ResetPassword(const char* code, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestPasswordReset(1, code, callback);
}

int32_t ServerMan::DeleteCloudSave(const ZelPtr<FrontEndCallback>& callback) { return ::DeleteCloudSave(callback); }

void ServerMan::CancelAllRequests() { ::CancelAllRequests(); }

void ServerMan::CancelCurrentRequest() {
  CancelChannelRequest();
  g_pOnlineRequestHandler->ClearFinished();
}

// ---- The sign-in slot ------------------------------------------------------------------------

bool ServerMan::StartNewUser(const AccountRecord& record, const ZelPtr<FrontEndCallback>& callback) {
  m_ServerId.clear();
  m_ServerIdIsCredential = false;
  return ::StartNewUser(record, callback);
}

bool ServerMan::StartLogIn(const AccountRecord& record, const ZelPtr<FrontEndCallback>& callback) {
  m_ServerId.clear();
  m_ServerIdIsCredential = false;
  return ::StartLogIn(record, callback);
}

bool ServerMan::StartCheckGames() { return ::StartCheckGames(); }

// ---- ICloudSaveServer ------------------------------------------------------------------------

void ServerMan::RequestCloudSaveInfo(Done done) { RequestCloudSaveVersion(MakeCloudDone(this, std::move(done))); }

void ServerMan::DownloadCloudSave(uint8_t* buffer, uint32_t capacity, Done done) {
  RequestCloudSave(buffer, ToCapacity(capacity), MakeCloudDone(this, std::move(done)));
}

void ServerMan::UploadCloudSave(const uint8_t* data, uint32_t size, Done done) {
  SendCloudSave(data, ToCapacity(size), MakeCloudDone(this, std::move(done)));
}

uint32_t ServerMan::GetLastRequestResult() { return static_cast<uint32_t>(::GetLastRequestResult()); }

CloudSaveReply ServerMan::GetCloudSaveReply() {
  CloudSaveReply out;
  const CloudFileReply* record = nullptr;
  if (!GetCloudFileReply(&record) || !record) {
    out.status = CloudSaveReply::kStatusNoSave;
    return out;
  }
  // Field for field; the server's numbers are bounded before the sync compares them.
  static_assert(sizeof out.name == sizeof record->name && sizeof out.text == sizeof record->text);
  std::memcpy(out.name, record->name, sizeof out.name);
  out.name[sizeof out.name - 1] = 0;
  std::memcpy(out.text, record->text, sizeof out.text);
  out.text[sizeof out.text - 1] = 0;
  out.buffer = record->buffer;
  out.length = static_cast<uint32_t>(std::max(record->length, 0));
  out.serverVersion = static_cast<uint32_t>(std::max(record->numberA, 0));
  out.number = static_cast<uint32_t>(std::max(record->numberB, 0));
  out.status = record->resultCode;
  // A reply that names another file is no answer about the save.
  if (out.status >= 0 && std::strcmp(out.name, kCloudSaveFileName) != 0) out.status = CloudSaveReply::kStatusNoSave;
  return out;
}
