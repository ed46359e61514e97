// The client of the game's web service: the signed-in account, the login state and the queue
// of server operations.
// Stand-in until the online services exist: what the cloud sync asks of it, scripted. The
// login state, the saved-account flag and the signed-in user's folder name are set; every
// request waits in the queue until Answer runs it with the reply, result and (for a download)
// blob chosen for its kind; an upload's bytes are kept. The pooled requests (the account update,
// the cloud save's deletion) go to the web-service client the online services install; without
// one each ends at once as failed. Behind the global pointer.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Data/CloudSaveServer.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class ServerMan : public ICloudSaveServer {
 public:
  enum RequestKind : uint32_t { kCloudSaveInfo, kDownload, kUpload };
  static constexpr uint32_t kSavedAccountBytes = 604;

  // What a request of a kind answers.
  struct Answer {
    uint32_t result = kRequestSucceeded;
    CloudSaveReply reply;
    std::vector<uint8_t> blob;  // a download's bytes
  };

  ServerMan() { s_Instance = this; }
  ~ServerMan() override {
    if (s_Instance == this) s_Instance = nullptr;
  }
  ServerMan(const ServerMan&) = delete;
  ServerMan& operator=(const ServerMan&) = delete;

  // Null while none exists.
  static ServerMan* GetInstance() { return s_Instance; }

  // ---- What the game asks -------------------------------------------------------------------
  bool HasSavedAccount() override { return m_SavedAccount[0] != 0; }
  uint32_t GetLoginState() override { return m_LoginState; }
  bool IsNotLoggedIn() override { return m_LoginState <= 10; }
  // Whether the link is unavailable, an operation waits in the queue or a pooled request runs
  // (the network icon's busy look). Scripted: false unless set.
  bool IsBusy() const { return m_Busy; }
  void RequestCloudSaveInfo(Done done) override { Queue(kCloudSaveInfo, std::move(done)); }
  void DownloadCloudSave(uint8_t* buffer, uint32_t capacity, Done done) override {
    m_DownloadBuffer = buffer;
    m_DownloadCapacity = capacity;
    Queue(kDownload, std::move(done));
  }
  void UploadCloudSave(const uint8_t* data, uint32_t size, Done done) override {
    m_Uploaded.assign(data, data + size);
    ++m_Uploads;
    Queue(kUpload, std::move(done));
  }
  uint32_t GetLastRequestResult() override { return m_LastResult; }
  CloudSaveReply GetCloudSaveReply() override { return m_Reply; }
  void MakeUserFolderName(char* buffer, uint32_t size) override {
    std::memset(buffer, 0, size);
    if (size > 0) std::strncpy(buffer, m_UserId.c_str(), size - 1);
  }

  // ---- The script ---------------------------------------------------------------------------
  void SetLoginState(uint32_t state) { m_LoginState = state; }
  void SetBusy(bool busy) { m_Busy = busy; }
  void SetSavedAccount(bool saved) { m_SavedAccount[0] = saved ? 1 : 0; }
  // The pending sign-in request: set by the social-network login, taken by the front end,
  // which then opens the account sign-in screen. Clear until the online sign-in sets it.
  void SetPendingSignIn(bool pending) { m_PendingSignIn = pending ? 1 : 0; }
  bool IsSignInPending() const { return m_PendingSignIn != 0; }
  // Whether one was pending; clears it.
  bool TakePendingSignIn() {
    const bool pending = m_PendingSignIn != 0;
    m_PendingSignIn = 0;
    return pending;
  }
  // "" signs the user out.
  void SetUserId(const std::string& id) { m_UserId = id; }
  Answer& EditAnswer(RequestKind kind) { return m_Answers[kind]; }

  size_t GetPendingCount() const { return m_Pending.size(); }
  // The kind of the oldest waiting request.
  RequestKind GetPendingKind() const { return m_Pending.front().kind; }
  // Answers the oldest waiting request with its kind's answer; false when none waits.
  bool AnswerNext() {
    if (m_Pending.empty()) return false;
    Pending next = std::move(m_Pending.front());
    m_Pending.pop_front();
    const Answer& answer = m_Answers[next.kind];
    m_LastResult = answer.result;
    m_Reply = answer.reply;
    if (next.kind == kDownload) {
      // As a server would: the blob is cut to the buffer, the reply saying what arrived.
      const uint32_t n = static_cast<uint32_t>(std::min<size_t>(answer.blob.size(), m_DownloadCapacity));
      if (m_DownloadBuffer && n) std::memcpy(m_DownloadBuffer, answer.blob.data(), n);
      m_Reply.buffer = m_DownloadBuffer;
      if (m_Reply.length == 0) m_Reply.length = n;
    }
    if (next.done) next.done();
    return true;
  }
  void AnswerAll() {
    while (AnswerNext()) {
    }
  }
  // ---- The signed-in account -----------------------------------------------------------------
  // The account record as the web service keeps it, 604 bytes with no padding; texts are
  // zero-terminated within their fields.
  static constexpr uint32_t kEmailBytes = 256, kUserNameBytes = 256, kPhoneBytes = 16, kPasswordBytes = 32,
                            kAvatarIds = 3, kGuidBytes = 40;
  struct AccountRecord {
    uint8_t valid = 0;
    char email[kEmailBytes] = {};
    char userName[kUserNameBytes] = {};
    char phone[kPhoneBytes] = {};
    char password[kPasswordBytes] = {};
    uint8_t avatarIds[kAvatarIds] = {};
    char guid[kGuidBytes] = {};
  };
  static_assert(sizeof(AccountRecord) == kSavedAccountBytes, "the account record is 604 bytes");
  // Copies the signed-in account's record into out; its valid flag.
  bool GetAccountRecord(AccountRecord& out) const {
    std::memcpy(&out, m_SavedAccount, sizeof out);
    return out.valid != 0;
  }
  // The script: the signed-in account's record.
  void SetAccountRecord(const AccountRecord& record) { std::memcpy(m_SavedAccount, &record, sizeof record); }
  // Signs the account out (the external sign-in too) and sets the login state to 0.
  void LogOut() {
    ++m_LogOuts;
    m_LoginState = 0;
  }
  uint32_t GetLogOutCount() const { return m_LogOuts; }

  // ---- Pooled web requests ---------------------------------------------------------------------
  // Results of a pooled request, and the reply code of one whose reply has not been parsed
  // (bit 7 set: a failure).
  static constexpr uint32_t kPoolSlots = 32;
  static constexpr uint32_t kPooledSucceeded = 1, kPooledFailed = 2, kPooledNotAttempted = 3;
  static constexpr uint8_t kNoReplyCode = 129;
  enum PooledKind : uint32_t { kUserDataSetAll = 4, kDeleteCloudSave = 21 };
  // What a pooled request carries to the web service. The current password lets the service
  // check the player before it takes a new one; an empty password field keeps the old one.
  struct PooledRequest {
    uint32_t kind = 0;
    AccountRecord record;
    char currentPassword[kPasswordBytes] = {};
  };
  // The web service's client, installed by the online services: it takes the request in the
  // slot (copying what it needs; the pool wipes the request's passwords when it returns) and
  // answers later through CompleteRequest. False when it cannot send it. Without one, every
  // request ends at once as failed: there is no web service to answer.
  using RequestSender = bool (*)(ServerMan& server, int32_t slot, const PooledRequest& request);
  static void SetRequestSender(RequestSender sender) { s_Sender = sender; }

  // Starts a user-data request of that kind (4: "set_all", every field of the record) with
  // the current password; its slot, or -1 when all 32 slots are busy (then done never runs).
  int32_t StartUserDataRequest(uint32_t kind, const AccountRecord& record, const ZelPtr<FrontEndCallback>& done,
                               const char* currentPassword = nullptr) {
    PooledRequest request;
    request.kind = kind;
    request.record = record;
    if (currentPassword) CopyText(request.currentPassword, sizeof request.currentPassword, currentPassword);
    return StartPooled(request, done);
  }
  // Asks the web service to delete the signed-in user's cloud save; its slot or -1.
  int32_t DeleteCloudSave(const ZelPtr<FrontEndCallback>& done) {
    PooledRequest request;
    request.kind = kDeleteCloudSave;
    return StartPooled(request, done);
  }
  // 1 success, 2 failure, 3 not attempted (also for a slot outside the pool).
  uint32_t GetRequestResult(int32_t slot) const {
    return InPool(slot) ? m_Pool[slot].result : kPooledNotAttempted;
  }
  // The first number of the slot's reply as a byte; 129 until a reply is parsed.
  uint8_t GetRequestReplyCode(int32_t slot) const { return InPool(slot) ? m_Pool[slot].replyCode : kNoReplyCode; }
  // The web service's answer to the request in the slot: its result and reply code are kept
  // until the slot is used again, the slot is free and done is queued. False for a slot that
  // holds no running request.
  bool CompleteRequest(int32_t slot, uint32_t result, uint8_t replyCode) {
    if (!InPool(slot) || !m_Pool[slot].busy) return false;
    Slot& s = m_Pool[slot];
    s.busy = false;
    s.result = result;
    s.replyCode = replyCode;
    ZelPtr<FrontEndCallback> done = std::move(s.done);
    s.done.Reset();
    if (done) done->Queue("ServerMan", slot);
    return true;
  }
  // Overwrites a buffer that held a password in a way the optimiser keeps.
  static void Wipe(void* bytes, size_t size) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
    while (size--) *p++ = 0;
  }
  uint32_t GetBusySlotCount() const {
    return static_cast<uint32_t>(std::count_if(std::begin(m_Pool), std::end(m_Pool), [](const Slot& s) { return s.busy; }));
  }

  // ---- Sign-in state, queued messages and pending callbacks -------------------------------
  // Signed in: a valid account record (its first byte) and login state 11.
  bool IsLoggedIn() const { return m_SavedAccount[0] != 0 && m_LoginState == 11; }
  // Shows the newest queued server message as a pop-up on the current screen. Nothing is ever
  // queued until the online services exist, so nothing is shown.
  void ShowQueuedPopup() {}
  // Drops every pending callback whose receiver is that object: nothing it asked for runs any
  // more (a screen calls it as it goes).
  void RemoveCallbacksFor(const void* receiver) {
    std::erase_if(m_VersionQueries, [receiver](const VersionQuery& q) { return q.receiver == receiver; });
    auto ofReceiver = [receiver](const ZelPtr<FrontEndCallback>& c) { return c && c->IsReceiver(receiver); };
    std::erase_if(m_NotificationWaiters, ofReceiver);
    std::erase_if(m_PendingDeletes, [&](const PendingDelete& d) { return ofReceiver(d.done); });
    std::erase_if(m_LeaderboardWaiters, ofReceiver);
    for (Slot& slot : m_Pool)
      if (ofReceiver(slot.done)) slot.done.Reset();
  }
  // The application-version query of receiver: answer runs with the server's version text, or
  // with null when the request failed. Scripted: it waits until AnswerAppVersion.
  void AskAppVersion(const void* receiver, std::function<void(const char*)> answer) {
    m_VersionQueries.push_back({receiver, std::move(answer)});
  }
  size_t GetPendingVersionQueries() const { return m_VersionQueries.size(); }
  // Answers the oldest waiting version query (null fails it); false when none waits.
  bool AnswerAppVersion(const char* version) {
    if (m_VersionQueries.empty()) return false;
    VersionQuery next = std::move(m_VersionQueries.front());
    m_VersionQueries.erase(m_VersionQueries.begin());
    if (next.answer) next.answer(version);
    return true;
  }

  // ---- The social network's sign-in ----------------------------------------------------------
  // Set by the account sign-in screen while it signs in with the saved social account: the
  // social login then shows no page (the login clears it once started).
  void SetAutomaticSocialSignIn(bool automatic) { m_AutomaticSocialSignIn = automatic; }
  bool IsAutomaticSocialSignIn() const { return m_AutomaticSocialSignIn; }
  // Signs the social account out of the external-accounts service (none here) and resets the
  // game server's sign-in state.
  void SignOutExternalAccount() {
    ++m_ExternalSignOuts;
    m_LoginState = 0;
  }
  uint32_t GetExternalSignOutCount() const { return m_ExternalSignOuts; }

  // ---- Notifications from the server ------------------------------------------------------
  // Type 7 is a game invitation. Nothing is received until the online service exists; a test
  // scripts one, which stays received until it clears it.
  static constexpr uint32_t kNotificationInvite = 7;
  bool WasNotificationReceived() const { return m_NotificationReceived; }
  uint32_t GetNotificationType() const { return m_NotificationType; }
  const std::string& GetNotificationText() const { return m_NotificationText; }
  void ReceiveNotification(uint32_t type, const std::string& text) {
    m_NotificationReceived = true;
    m_NotificationType = type;
    m_NotificationText = text;
  }
  void ClearNotification() { m_NotificationReceived = false; }

  // ---- The notification list -------------------------------------------------------------
  // What the web service has for the signed-in player: turns, time-outs, nudges, invitations
  // and messages, at most 32. Texts are byte arrays: a reader takes them up to the field's end.
  static constexpr uint32_t kMaxNotifications = 32;
  static constexpr uint32_t kNotificationTextBytes = 160;
  static constexpr uint32_t kSenderIdBytes = 37;  // a 36-character GUID and its terminator
  static constexpr uint32_t kSenderNameBytes = 64;
  // The kinds of the entries; a message is kind 9 whatever its key.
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
  static constexpr int32_t kNudgeIdOffset = 4444444;
  struct NotificationEntry {
    char displayText[kNotificationTextBytes] = {};  // the line shown; a message's text
    int32_t gameId = -1;
    int64_t timeStamp = 0;  // seconds since 1970
    int32_t kind = kNotifyOther;
    int32_t idOffset = 0;    // kNudgeIdOffset for a nudge
    int32_t gameNotice = 0;  // 1 for kinds 1 to 8
    uint8_t isNew = 0;
    int32_t messageId = -1;
    char senderId[kSenderIdBytes] = {};
    char senderName[kSenderNameBytes] = {};
  };
  struct NotificationList {
    uint32_t count = 0;
    NotificationEntry entries[kMaxNotifications];
  };

  // Asks for the signed-in player's list. Without a signed-in account the list fails and done
  // is queued at once; otherwise it waits for the reply (scripted: SetNotificationList).
  void FetchNotifications(const ZelPtr<FrontEndCallback>& done) {
    ++m_NotificationFetches;
    if (!IsLoggedIn()) {
      m_HasNotificationList = false;
      if (done) done->Queue("ServerMan", -1);
      return;
    }
    if (done) m_NotificationWaiters.push_back(done);
  }
  // Null unless the last fetch completed.
  const NotificationList* GetNotificationList() const { return m_HasNotificationList ? &m_Notifications : nullptr; }
  // Asks the web service to delete the message with that id; once it confirms, the entry goes
  // from the list. done is queued when the request ends.
  void DeleteMessage(int32_t messageId, const ZelPtr<FrontEndCallback>& done) {
    m_DeleteRequests.push_back(messageId);
    m_PendingDeletes.push_back({messageId, done});
  }

  // The script: the reply to the waiting fetches (each queued), and the answer to the oldest
  // deletion (confirmed: its entry removed); false when none waits.
  void SetNotificationList(const NotificationList& list) {
    m_Notifications = list;
    m_HasNotificationList = true;
    std::vector<ZelPtr<FrontEndCallback>> waiters;
    waiters.swap(m_NotificationWaiters);
    for (const ZelPtr<FrontEndCallback>& c : waiters) c->Queue("ServerMan", -1);
  }
  bool AnswerDelete(bool confirmed) {
    if (m_PendingDeletes.empty()) return false;
    PendingDelete next = std::move(m_PendingDeletes.front());
    m_PendingDeletes.erase(m_PendingDeletes.begin());
    if (confirmed) RemoveNotification(next.messageId);
    if (next.done) next.done->Queue("ServerMan", -1);
    return true;
  }
  uint32_t GetNotificationFetchCount() const { return m_NotificationFetches; }
  size_t GetWaitingNotificationFetches() const { return m_NotificationWaiters.size(); }
  const std::vector<int32_t>& GetDeleteRequests() const { return m_DeleteRequests; }

  // ---- The saved account ------------------------------------------------------------------
  // Reloads the saved account record (scripted: the record stays as set) and marks it
  // loaded; the login and game-check requests have no slots to reserve in the stand-in.
  void LoadSavedAccount() {
    m_SavedAccountLoaded = true;
    ++m_SavedAccountLoads;
  }
  bool IsSavedAccountLoaded() const { return m_SavedAccountLoaded; }
  uint32_t GetSavedAccountLoadCount() const { return m_SavedAccountLoads; }
  // The number sent as "version" with the login request.
  void SetAccountVersion(int32_t version) { m_AccountVersion = version; }
  int32_t GetAccountVersion() const { return m_AccountVersion; }

  // ---- The account's server id ------------------------------------------------------------
  // The "serverid" text of the web service's log-in reply: empty until a reply has arrived.
  // The reply may mark it as a session credential, which is never shown. Scripted: a test
  // sets both.
  const std::string& GetServerId() const { return m_ServerId; }
  bool IsServerIdCredential() const { return m_ServerIdIsCredential; }
  void SetServerId(const std::string& id, bool isCredential = false) {
    m_ServerId = id;
    m_ServerIdIsCredential = isCredential;
  }

  // ---- Leaderboards ------------------------------------------------------------------------
  // The filter bits of a leaderboard request.
  static constexpr uint32_t kLeaderboardAllTime = 8, kLeaderboardTop = 16, kLeaderboardFriends = 64;
  static constexpr uint32_t kLeaderboardNameBytes = 128;
  // One row of a leaderboard reply: its place (0 the first), the player's name as the service
  // sent it (not necessarily ending within its bytes) and the score.
  struct LeaderboardEntry {
    int32_t position = 0;
    char name[kLeaderboardNameBytes] = {};
    int32_t score = 0;
  };
  // The count is the service's; only the entries the reply holds are ever read (EntryCount).
  struct LeaderboardReply {
    uint32_t count = 0;
    std::vector<LeaderboardEntry> entries;
    size_t EntryCount() const { return std::min<size_t>(count, entries.size()); }
  };
  // The online services' side of a leaderboard request: it sends the request, and answers it
  // later through DeliverLeaderboardReply. Until one is installed the service is not available.
  using LeaderboardHook = std::function<void(uint32_t board, uint32_t filter)>;
  void SetLeaderboardHook(LeaderboardHook hook) { m_LeaderboardHook = std::move(hook); }
  bool HasLeaderboardHook() const { return static_cast<bool>(m_LeaderboardHook); }
  // Asks for a leaderboard; done runs when the request ends, successful or not. Without the
  // online services it ends at once as failed.
  void RequestLeaderboard(uint32_t board, uint32_t filter, const ZelPtr<FrontEndCallback>& done) {
    ++m_LeaderboardRequests;
    if (!m_LeaderboardHook) {
      m_HasLeaderboardReply = false;
      if (done) done->execute();
      return;
    }
    if (done) m_LeaderboardWaiters.push_back(done);
    m_LeaderboardHook(board, filter);
  }
  // The reply of the last request, or null when it failed.
  const LeaderboardReply* GetLeaderboardReply() const { return m_HasLeaderboardReply ? &m_LeaderboardReply : nullptr; }
  // The end of the waiting requests: the reply (null: failed), then every waiting callback run.
  void DeliverLeaderboardReply(const LeaderboardReply* reply) {
    m_HasLeaderboardReply = reply != nullptr;
    m_LeaderboardReply = reply ? *reply : LeaderboardReply{};
    std::vector<ZelPtr<FrontEndCallback>> waiters;
    waiters.swap(m_LeaderboardWaiters);
    for (const ZelPtr<FrontEndCallback>& c : waiters) c->execute();
  }
  uint32_t GetLeaderboardRequestCount() const { return m_LeaderboardRequests; }
  size_t GetWaitingLeaderboardRequests() const { return m_LeaderboardWaiters.size(); }

  const std::vector<uint8_t>& GetUploaded() const { return m_Uploaded; }
  uint32_t GetUploadCount() const { return m_Uploads; }
  uint32_t GetRequestCount() const { return m_Requests; }
  uint32_t GetPooledRequestCount() const { return m_PooledRequests; }

 private:
  struct Pending {
    RequestKind kind;
    Done done;
  };
  struct VersionQuery {
    const void* receiver;
    std::function<void(const char*)> answer;
  };
  std::vector<VersionQuery> m_VersionQueries;
  struct PendingDelete {
    int32_t messageId;
    ZelPtr<FrontEndCallback> done;
  };
  void RemoveNotification(int32_t messageId) {
    const uint32_t n = std::min(m_Notifications.count, kMaxNotifications);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const NotificationEntry& e = m_Notifications.entries[i];
      if (e.kind == kNotifyMessage && e.messageId == messageId) continue;
      m_Notifications.entries[kept++] = e;
    }
    m_Notifications.count = kept;
  }
  NotificationList m_Notifications;
  bool m_HasNotificationList = false;
  std::vector<ZelPtr<FrontEndCallback>> m_NotificationWaiters;
  std::vector<PendingDelete> m_PendingDeletes;
  std::vector<int32_t> m_DeleteRequests;
  uint32_t m_NotificationFetches = 0;
  void Queue(RequestKind kind, Done done) {
    m_LastResult = kRequestRunning;
    ++m_Requests;
    m_Pending.push_back({kind, std::move(done)});
  }

  struct Slot {
    bool busy = false;
    uint32_t result = kPooledNotAttempted;
    uint8_t replyCode = kNoReplyCode;
    ZelPtr<FrontEndCallback> done;
  };
  static bool InPool(int32_t slot) { return slot >= 0 && slot < static_cast<int32_t>(kPoolSlots); }
  // The text's bytes that fit with the terminator.
  static void CopyText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
  }
  int32_t StartPooled(PooledRequest& request, const ZelPtr<FrontEndCallback>& done) {
    int32_t slot = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(kPoolSlots) && slot < 0; ++i)
      if (!m_Pool[i].busy) slot = i;
    if (slot < 0) {
      Wipe(request.record.password, sizeof request.record.password);
      Wipe(request.currentPassword, sizeof request.currentPassword);
      return -1;
    }
    Slot& s = m_Pool[slot];
    s.busy = true;
    s.result = 0;
    s.replyCode = kNoReplyCode;
    s.done = done;
    ++m_PooledRequests;
    const bool sent = s_Sender && s_Sender(*this, slot, request);
    Wipe(request.record.password, sizeof request.record.password);
    Wipe(request.currentPassword, sizeof request.currentPassword);
    if (!sent && m_Pool[slot].busy) CompleteRequest(slot, kPooledFailed, kNoReplyCode);
    return slot;
  }
  static inline RequestSender s_Sender = nullptr;
  Slot m_Pool[kPoolSlots];
  uint32_t m_PooledRequests = 0;
  uint32_t m_LogOuts = 0;

  static inline ServerMan* s_Instance = nullptr;
  uint8_t m_SavedAccount[kSavedAccountBytes] = {};
  uint32_t m_LoginState = 0;
  bool m_Busy = false;
  uint8_t m_PendingSignIn = 0;
  std::string m_UserId;
  Answer m_Answers[3];
  std::deque<Pending> m_Pending;
  uint32_t m_LastResult = 0;
  CloudSaveReply m_Reply;
  uint8_t* m_DownloadBuffer = nullptr;
  uint32_t m_DownloadCapacity = 0;
  std::vector<uint8_t> m_Uploaded;
  uint32_t m_Uploads = 0;
  bool m_AutomaticSocialSignIn = false;
  uint32_t m_ExternalSignOuts = 0;
  bool m_NotificationReceived = false;
  uint32_t m_NotificationType = 0;
  std::string m_NotificationText;
  uint32_t m_Requests = 0;
  std::string m_ServerId;
  bool m_ServerIdIsCredential = false;
  bool m_SavedAccountLoaded = false;
  uint32_t m_SavedAccountLoads = 0;
  int32_t m_AccountVersion = -1;
  LeaderboardHook m_LeaderboardHook;
  std::vector<ZelPtr<FrontEndCallback>> m_LeaderboardWaiters;
  LeaderboardReply m_LeaderboardReply;
  bool m_HasLeaderboardReply = false;
  uint32_t m_LeaderboardRequests = 0;
};

// The signed-in user's 36-character folder name and its terminator in size (37) bytes; all
// zero when nobody is signed in or there are no online services.
inline void MakeUserFolderName(char* buffer, uint32_t size) {
  if (ServerMan* server = ServerMan::GetInstance())
    server->MakeUserFolderName(buffer, size);
  else
    std::memset(buffer, 0, size);
}
