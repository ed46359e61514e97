#include "VunksVUD/Online/ServerMan.h"

#include <functional>
#include <memory>
#include <utility>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(ServerMan, "ServerMan", CLSID_ServerMan, &g_VunksVUDUnit, 0);
XServiceClass ServerMan::s_Class(&s_ServerMan_Record, Service::StaticClass(), &ZelFactory<ServerMan>);

namespace {

constexpr uint32_t kServerManUpdateMs = 20;
// Operation 10 asks for the pending data of this type after a push notification.
constexpr int64_t kPendingDataAfterNotification = 2;

// ---- The send functions of operations 20 to 23 -------------------------------------------------

uint8_t* BufferOf(const ServerMan::QueuedOperation& op) { return reinterpret_cast<uint8_t*>(static_cast<intptr_t>(op.first)); }
int32_t SizeOf(const ServerMan::QueuedOperation& op) { return static_cast<int32_t>(op.second); }

void SendRequestCloudSave(ServerMan&, const ServerMan::QueuedOperation& op) {
  RequestCloudSaveGame(BufferOf(op), SizeOf(op), op.callback);
}
void SendRequestCloudSaveVersion(ServerMan&, const ServerMan::QueuedOperation& op) {
  RequestCloudSaveVersion(op.callback);
}
void SendSendCloudSave(ServerMan&, const ServerMan::QueuedOperation& op) {
  SendCloudSave(BufferOf(op), SizeOf(op), op.callback);
}
void SendRequestCloudFile(ServerMan&, const ServerMan::QueuedOperation& op) {
  RequestCloudFile(op.text.c_str(), BufferOf(op), SizeOf(op), op.callback);
}

// One send function per operation number; the requests of the other operations install theirs.
ServerMan::SendFunction g_SendFunctions[ServerMan::kOperationCount] = {};
bool g_SendFunctionsFilled = false;

ServerMan::SendFunction* SendTable() {
  if (!g_SendFunctionsFilled) {
    g_SendFunctionsFilled = true;
    g_SendFunctions[ServerMan::kOpRequestCloudSave] = &SendRequestCloudSave;
    g_SendFunctions[ServerMan::kOpRequestCloudSaveVersion] = &SendRequestCloudSaveVersion;
    g_SendFunctions[ServerMan::kOpSendCloudSave] = &SendSendCloudSave;
    g_SendFunctions[ServerMan::kOpRequestCloudFile] = &SendRequestCloudFile;
    ServerMan::FillStatsOperations(g_SendFunctions);
    ServerMan::FillNotificationOperations(g_SendFunctions);
    ServerMan::FillGamesOperations(g_SendFunctions);
  }
  return g_SendFunctions;
}

// Operations 12 to 16 and 20 to 23 go out only while no pooled request runs.
bool NeedsIdlePool(int32_t operation) {
  return (operation >= ServerMan::kOpSubmitAchievements && operation <= ServerMan::kOpRequestLeaderboard) ||
         (operation >= ServerMan::kOpRequestCloudSave && operation <= ServerMan::kOpRequestCloudFile);
}

// A registered push token asks for the badge count (operation 6) of the manager there is.
void RequestBadgeOfInstance() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RequestBadgeCount();
}

// Queues a callback that will never get its request: it runs as a failure (empty sender).
void FailAtOnce(const ZelPtr<FrontEndCallback>& callback) {
  if (callback) callback->Queue("", -1);
}

// Lets go of a callback; with the callback pool gone, its block went with it.
void ReleaseCallback(ZelPtr<FrontEndCallback>& callback) {
  if (!CallbackPool::GetInstance())
    (void)callback.Detach();
  else
    callback.Reset();
}

}  // namespace

// ---- Construction --------------------------------------------------------------------------------

ServerMan::ServerMan() {
  std::memset(&m_Account, 0, sizeof m_Account);
  m_Account.ResultCode = kNoAccountResult;
  if (IAsyncMatch::Factory factory = IAsyncMatch::GetFactory()) m_AsyncMatch = factory();
  s_Instance = this;
  SetPushTokenRegisteredHook(&RequestBadgeOfInstance);
}

ServerMan::~ServerMan() {
  for (QueuedOperation& record : m_Ring) ReleaseCallback(record.callback);
  Wipe(&m_Account, sizeof m_Account);
  m_AsyncMatch.reset();
  if (s_Instance == this) {
    s_Instance = nullptr;
    SetPushTokenRegisteredHook(nullptr);
  }
}

void ServerMan::SetSendFunction(int32_t operation, SendFunction send) {
  if (operation > 0 && operation < kOperationCount) SendTable()[operation] = send;
}

ServerMan::SendFunction ServerMan::GetSendFunction(int32_t operation) {
  return operation > 0 && operation < kOperationCount ? SendTable()[operation] : nullptr;
}

void ServerMan::Wipe(void* bytes, size_t size) {
  volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
  while (size--) *p++ = 0;
}

// ---- Service ---------------------------------------------------------------------------------------

int32_t ServerMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    // The ring starts empty; a record left from before lets its callback go.
    ClearRing();
    m_NotificationReceived = false;
    m_ExternalType = 0;
    m_PopupShowing = false;
    m_Messages.clear();
    if (m_AsyncMatch) m_AsyncMatch->Initialise();
    m_ExternalAccounts.Initialize();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) {
    if (m_AsyncMatch) m_AsyncMatch->CleanUp();
    m_ExternalAccounts.CleanUp();
  }
  return Service::HandleMessage(msg);
}

uint32_t ServerMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  UpdateServerRequests();
  m_ExternalAccounts.LogicUpdate(timeMs);
  if (m_QueuedCount > 0 && OnlineFrontEnd::IsRunning() && GetChannelAccount().Valid && IsLinkFree() &&
      !g_pOnlineRequestHandler->IsBusy())
    DispatchOne();
  if (m_LoginState == kLoginStateExternalPending) ExternalSignInStep();
  m_NotificationReceived = false;
  // A push notification posted since the last update is taken now, after the flag was cleared,
  // so that the front end's tasks see it until this service's next update.
  TakePostedNotification();
  return kServerManUpdateMs;
}

// ---- Sending or queueing ---------------------------------------------------------------------------

bool ServerMan::CanSendNow(int32_t operation) const {
  if (!IsLinkFree()) return false;
  return !NeedsIdlePool(operation) || (OnlineFrontEnd::IsRunning() && !g_pOnlineRequestHandler->IsBusy());
}

bool ServerMan::SendOrQueue(int32_t operation, int64_t first, int64_t second, const char* text,
                            const ZelPtr<FrontEndCallback>& callback) {
  if (!GetSendFunction(operation)) {
    // An operation whose request does not exist yet cannot be carried out: the caller learns
    // it at once rather than waiting for a reply that never comes.
    ++m_RefusedOperations;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: operation %d is not available\n", operation);
    FailAtOnce(callback);
    return false;
  }
  if (!CanSendNow(operation)) return QueueOperation(operation, first, second, text, callback);
  QueuedOperation now;
  now.operation = operation;
  now.first = first;
  now.second = second;
  now.text = text ? text : "";
  now.callback = callback;
  return Send(now);
}

bool ServerMan::QueueOperation(int32_t operation, int64_t first, int64_t second, const char* text,
                               const ZelPtr<FrontEndCallback>& callback) {
  if (m_QueuedCount >= static_cast<uint32_t>(kRingSize)) {
    ++m_RefusedOperations;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: eight operations are queued: operation %d is dropped\n",
                operation);
    FailAtOnce(callback);
    return false;
  }
  QueuedOperation& record = m_Ring[(m_HeadIndex + m_QueuedCount) % kRingSize];
  ReleaseCallback(record.callback);
  record = QueuedOperation{};
  record.operation = operation;
  record.first = first;
  record.second = second;
  record.text = text ? text : "";  // the whole text, however long
  record.callback = callback;
  ++m_QueuedCount;
  return true;
}

bool ServerMan::Send(const QueuedOperation& operation) {
  SendFunction send = GetSendFunction(operation.operation);
  if (!send) {
    ++m_RefusedOperations;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: operation %d is not available\n", operation.operation);
    FailAtOnce(operation.callback);
    return false;
  }
  send(*this, operation);
  return true;
}

void ServerMan::DispatchOne() {
  if (m_QueuedCount == 0) return;
  const uint32_t head = m_HeadIndex;
  QueuedOperation& record = m_Ring[head];
  --m_QueuedCount;
  m_HeadIndex = (m_QueuedCount == 0 || head == static_cast<uint32_t>(kRingSize) - 1) ? 0 : head + 1;
  // Taken out of the ring first: a send function may queue again.
  QueuedOperation taken = std::move(record);
  record = QueuedOperation{};
  if (!taken.cancelled) Send(taken);
  ReleaseCallback(taken.callback);
}

void ServerMan::ClearRing() {
  for (QueuedOperation& record : m_Ring) {
    ReleaseCallback(record.callback);
    record = QueuedOperation{};
  }
  m_QueuedCount = 0;
  m_HeadIndex = 0;
}

// ---- Operations 20 to 23 -------------------------------------------------------------------------

bool ServerMan::RequestCloudSave(uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestCloudSave, static_cast<int64_t>(reinterpret_cast<intptr_t>(buffer)), capacity, nullptr,
                     callback);
}

bool ServerMan::RequestCloudSaveVersion(const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestCloudSaveVersion, 0, 0, nullptr, callback);
}

bool ServerMan::SendCloudSave(const uint8_t* data, int32_t length, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpSendCloudSave, static_cast<int64_t>(reinterpret_cast<intptr_t>(data)), length, nullptr,
                     callback);
}

bool ServerMan::RequestCloudFile(const char* name, uint8_t* buffer, int32_t capacity,
                                 const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestCloudFile, static_cast<int64_t>(reinterpret_cast<intptr_t>(buffer)), capacity, name,
                     callback);
}

// ---- Pool forwarders -------------------------------------------------------------------------------

int32_t ServerMan::GetRequestResult(int32_t slot) const { return g_pOnlineRequestHandler->GetResult(slot); }
const char* ServerMan::GetRequestReplyText(int32_t slot) const { return g_pOnlineRequestHandler->GetText(slot); }
float ServerMan::GetRequestFloat(int32_t slot) const { return g_pOnlineRequestHandler->GetValue(slot); }
int32_t ServerMan::GetRequestReplyCode(int32_t slot) const { return g_pOnlineRequestHandler->GetReplyCode(slot); }

// ---- The account and the login state -----------------------------------------------------------

void ServerMan::RemoveCallbacksFor(const void* receiver) {
  if (!receiver) return;
  RemoveRequestCallbacksFor(receiver);  // the channel and the pool
  for (QueuedOperation& record : m_Ring) {
    if (record.callback && record.callback->IsReceiver(receiver)) {
      record.callback.Reset();
      record.cancelled = true;
    }
  }
}

bool ServerMan::IsBusy() const { return !IsLinkFree() || m_QueuedCount > 0 || g_pOnlineRequestHandler->IsBusy(); }

bool ServerMan::IsLoggedIn() const { return GetChannelAccount().Valid != 0 && m_LoginState == kLoginStateSignedIn; }

void ServerMan::LoadSavedAccount() {
  InitAccountRequests();
  m_ServerId.clear();
  m_ServerIdIsCredential = false;
  TakeChannelAccount();
  m_SavedAccountLoaded = true;
}

bool ServerMan::GetAccountRecord(AccountRecord& out) const {
  std::memcpy(&out, &m_Account, sizeof out);
  return out.Valid != 0;
}

void ServerMan::SetAccountRecord(const AccountRecord& record) { std::memcpy(&m_Account, &record, sizeof m_Account); }

bool ServerMan::SetAccountRecordValid(const AccountRecord& record) {
  SetAccountRecord(record);
  return m_Account.Valid != 0;
}

bool ServerMan::TakeChannelAccount() { return ::GetAccountRecord(m_Account); }

int32_t ServerMan::CurrentExternalType() const {
  // The type of a sign-in under way, else the signed-in account's own.
  return m_ExternalType != 0 ? m_ExternalType : m_Account.ExternalType;
}

void ServerMan::ClearExternalAccount() {
  m_ExternalAccounts.Disconnect(CurrentExternalType());
  m_ExternalType = 0;
  std::memset(m_Account.ExternalId, 0, sizeof m_Account.ExternalId);
  m_Account.ExternalType = 0;
}

void ServerMan::SignOut() {
  const int32_t type = CurrentExternalType();
  if (m_ExternalAccounts.IsConnected(type)) m_ExternalAccounts.Disconnect(type);
  ClearAccountRecord();
  // ServerMan's copy signs out with the channel's, so that no screen reads the account as valid.
  m_Account.Valid = 0;
  m_Account.Guid[0] = '\0';
  m_Account.ResultCode = kNoAccountResult;
  Wipe(m_Account.Password, sizeof m_Account.Password);
  m_LoginState = 0;
  ClearKnownGames();
}

const char* ServerMan::GetUserGuid() const { return GetChannelAccount().Guid; }
bool ServerMan::IsLocalGuid(const char* guid) const { return IsUserGuid(guid); }
void ServerMan::SetAccountVersion(int32_t version) { ::SetAccountVersion(version); }
int32_t ServerMan::GetAccountVersion() const { return ::GetAccountVersion(); }

// Defined here, once: the cloud-save members in ServerManRequests.cpp leave it to the manager.
bool ServerMan::HasSavedAccount() { return GetChannelAccount().Valid != 0; }

void ServerMan::MakeUserFolderName(char* buffer, uint32_t size) { ::MakeUserFolderName(buffer, size); }

// ---- Push notifications ------------------------------------------------------------------------

void ServerMan::OnPushNotification(int32_t type, const char* alertText, const char* joinedArguments) {
  // The only member another thread touches, under its lock; the logic thread takes it over.
  std::lock_guard<std::mutex> lock(m_PostedMutex);
  m_Posted.push_back({type, alertText ? alertText : "", joinedArguments ? joinedArguments : ""});
}

void ServerMan::TakePostedNotification() {
  std::vector<PostedNotification> posted;
  {
    std::lock_guard<std::mutex> lock(m_PostedMutex);
    posted.swap(m_Posted);
  }
  if (posted.empty()) return;
  // Several since the last update: the newest is the one shown; the pending data is asked once.
  const PostedNotification& newest = posted.back();
  m_NotificationType = newest.type;
  m_NotificationText = XString(newest.alert.c_str());
  m_NotificationArguments = XString(newest.arguments.c_str());
  m_NotificationReceived = true;
  // The same processing as after a sign-in runs on what it brings, and ends in state 11 again.
  SendOrQueue(kOpPendingData, kPendingDataAfterNotification, 0, nullptr,
              GenericCallback::ZeroParam<ServerMan>::Make(&ServerMan::OnPendingDataReceived, this));
}

