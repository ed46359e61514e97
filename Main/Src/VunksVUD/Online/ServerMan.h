// The service through which the game talks to its web service. It holds the copy of the
// signed-in account, the login state, a ring of at most eight queued server operations, the
// hand-off of push notifications, and the embedded external-accounts facade and asynchronous
// match. It builds no requests itself: each operation goes out through the request channel or
// a slot of the request pool (ServerRequests.h, AccountRequests.h, CloudFileRequests.h). What
// it decides is when an operation may go out at once, when it waits in the ring, and what
// happens to the callbacks of screens that go away before their reply arrives.
//
// Created by class id at start-up (a service class); reachable through GetInstance while it
// exists. Logic thread only, except OnPushNotification, which posts to the logic thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/CloudSaveServer.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "XApp/Service.h"
#include "XApp/XServiceClass.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class ServerMan : public Service, public ICloudSaveServer {
  ZEL_DECLARE_CLASS(ServerMan, XServiceClass)

 public:
  using AccountRecord = ServerAccountRecord;
  static constexpr uint32_t kSavedAccountBytes = kAccountRecordBytes;
  static constexpr uint32_t kEmailBytes = sizeof(AccountRecord::Email);
  static constexpr uint32_t kUserNameBytes = sizeof(AccountRecord::UserName);
  static constexpr uint32_t kPhoneBytes = sizeof(AccountRecord::Phone);
  static constexpr uint32_t kPasswordBytes = sizeof(AccountRecord::Password);
  static constexpr uint32_t kAvatarIds = sizeof(AccountRecord::Avatar);
  static constexpr int32_t kLoginStateSignedIn = 11;
  static constexpr int32_t kRingSize = 8;
  // Results of a pooled request (the pool's).
  static constexpr int32_t kPooledSucceeded = 1, kPooledFailed = 2, kPooledNotAttempted = 3;

  // The numbered operations of the ring (7 is not used).
  enum Operation : int32_t {
    kOpCurrentGames = 1,
    kOpPreviousGames = 2,
    kOpRequestTurnData = 3,
    kOpSendTurnData = 4,
    kOpSetBadgeCount = 5,
    kOpRequestBadgeCount = 6,
    kOpEndGame = 8,
    kOpCompleteGame = 9,
    kOpPendingData = 10,
    kOpRetireFromGame = 11,
    kOpSubmitAchievements = 12,
    kOpRequestAchievements = 13,
    kOpSubmitScore = 14,
    kOpSubmitScores = 15,
    kOpRequestLeaderboard = 16,
    kOpSendTurnMeta = 17,
    kOpPlayerStats = 18,
    kOpRequestGameMeta = 19,
    kOpRequestCloudSave = 20,
    kOpRequestCloudSaveVersion = 21,
    kOpSendCloudSave = 22,
    kOpRequestCloudFile = 23,
    kOpRequestNotifications = 24,
    kOperationCount = 25,
  };

  // One record of the ring. The text is the caller's whole text (a copy); a pointer argument
  // is the caller's and must stay valid until the operation has been sent.
  struct QueuedOperation {
    int32_t operation = 0;
    int64_t first = 0;
    int64_t second = 0;
    std::string text;
    ZelPtr<FrontEndCallback> callback;
    bool cancelled = false;
  };
  // The send function of an operation: sends it now (the link is free) with the record's
  // arguments. One per operation number; each operation's requests install theirs.
  using SendFunction = void (*)(ServerMan& server, const QueuedOperation& operation);
  static void SetSendFunction(int32_t operation, SendFunction send);
  static SendFunction GetSendFunction(int32_t operation);
  // The rule every numbered operation follows: sent at once when it may go now, else queued.
  // True when sent or queued; false when dropped (the ring is full) or when the operation has
  // no send function (its callback is then queued at once with an empty sender and id -1).
  bool SendOrQueue(int32_t operation, int64_t first, int64_t second, const char* text,
                   const ZelPtr<FrontEndCallback>& callback);

  // Type 7 is a game invitation.
  static constexpr int32_t kNotificationInvite = 7;

  ServerMan();
  ~ServerMan() override;
  ServerMan(const ServerMan&) = delete;
  ServerMan& operator=(const ServerMan&) = delete;

  // Null while none exists.
  static ServerMan* GetInstance() { return s_Instance; }

  // ---- Service -------------------------------------------------------------------------------
  // The pump, the facade's update, one queued operation, the external sign-in step, then the
  // notification flag cleared; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // 64 initialises (a failing base gives 0x80000008), 66 cleans up.
  int32_t HandleMessage(const Message* msg) override;

  // ---- Sending or queueing -------------------------------------------------------------------
  // Whether an operation may go out now: the link is free and, for a pool-idle operation
  // (12-16, 20-23), the front end runs and no pooled request runs.
  bool CanSendNow(int32_t operation) const;
  // Queues an operation; true when it was queued. With eight queued it is dropped: logged with
  // its number, its callback queued at once with an empty sender and id -1, and false.
  bool QueueOperation(int32_t operation, int64_t first, int64_t second, const char* text,
                      const ZelPtr<FrontEndCallback>& callback);
  uint32_t GetQueuedCount() const { return m_QueuedCount; }
  uint32_t GetHeadIndex() const { return m_HeadIndex; }
  const QueuedOperation& GetQueuedRecord(uint32_t index) const { return m_Ring[index % kRingSize]; }

  // Operations 20 to 23 (pool idle): true when sent or queued, false when dropped. The caller
  // keeps data and buffer alive until the callback runs.
  bool RequestCloudSave(uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback);
  bool RequestCloudSaveVersion(const ZelPtr<FrontEndCallback>& callback);
  bool SendCloudSave(const uint8_t* data, int32_t length, const ZelPtr<FrontEndCallback>& callback);
  bool RequestCloudFile(const char* name, uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback);

  // ---- Requests that bypass the ring (pool slots: the slot, or -1 when the pool is full) ----
  int32_t FindUserGuid(const char* credential, int32_t kind, const ZelPtr<FrontEndCallback>& callback);
  int32_t FindUserGuidAny(const char* credential, const ZelPtr<FrontEndCallback>& callback);
  int32_t RequestUserAvatar(const char* guid, const ZelPtr<FrontEndCallback>& callback);
  int32_t RequestUserData(int32_t kind, const char* value, const ZelPtr<FrontEndCallback>& callback);
  // "set_all" of the record's details; currentPassword goes as "oldpwd" with a new password.
  int32_t RequestUserData(const AccountRecord& record, const char* currentPassword,
                          const ZelPtr<FrontEndCallback>& callback);
  int32_t RequestConfirmationCode(const char* email, const ZelPtr<FrontEndCallback>& callback);
  int32_t ResetPassword(const char* code, const ZelPtr<FrontEndCallback>& callback);
  int32_t DeleteCloudSave(const ZelPtr<FrontEndCallback>& callback);
  void CancelAllRequests();

  // The sign-in slot's requests (AccountRequests.h); false when they could not start.
  bool StartNewUser(const AccountRecord& record, const ZelPtr<FrontEndCallback>& callback);
  bool StartLogIn(const AccountRecord& record, const ZelPtr<FrontEndCallback>& callback);
  bool StartCheckGames();

  // ---- Reply getters -------------------------------------------------------------------------
  // Pool forwarders.
  int32_t GetRequestResult(int32_t slot) const;
  const char* GetRequestReplyText(int32_t slot) const;
  float GetRequestFloat(int32_t slot) const;
  // -127 until a reply is parsed; negative for failure.
  int32_t GetRequestReplyCode(int32_t slot) const;

  // ---- The account and the login state -------------------------------------------------------
  void RemoveCallbacksFor(const void* receiver);
  // The link is not free, an operation is queued, or a pooled request runs.
  bool IsBusy() const;
  // The channel's account is valid and the login state is 11.
  bool IsLoggedIn() const;
  void SetLoginState(int32_t state) { m_LoginState = state; }
  // InitAccountRequests, then the saved-account-loaded flag.
  void LoadSavedAccount();
  bool IsSavedAccountLoaded() const { return m_SavedAccountLoaded; }
  // ServerMan's copy of the account (the login screens fill it before a sign-in).
  bool GetAccountRecord(AccountRecord& out) const;
  void SetAccountRecord(const AccountRecord& record);
  bool SetAccountRecordValid(const AccountRecord& record);
  // Copies the request channel's account into ServerMan's copy (after a sign-in reply, and by
  // LoadSavedAccount for the saved one); its Valid flag.
  bool TakeChannelAccount();
  // Disconnects the facade for the current type, type 0, ExternalId and ExternalType cleared.
  void ClearExternalAccount();
  // Disconnects the facade when connected, ClearAccountRecord, login state 0.
  void SignOut();
  const char* GetUserGuid() const;
  bool IsLocalGuid(const char* guid) const;
  void SetAccountVersion(int32_t version);
  int32_t GetAccountVersion() const;
  ExternalAccountsMan& GetExternalAccounts() { return m_ExternalAccounts; }
  // Null until the application installs the asynchronous match's factory.
  IAsyncMatch* GetAsyncMatch() { return m_AsyncMatch.get(); }

  // ---- ICloudSaveServer ----------------------------------------------------------------------
  bool HasSavedAccount() override;
  // The login state 0 to 11 (the data library's interface reads it too, unsigned: the state is
  // never negative).
  uint32_t GetLoginState() override { return static_cast<uint32_t>(m_LoginState); }
  // Login state 10 or less (signed).
  bool IsNotLoggedIn() override { return m_LoginState <= 10; }
  void RequestCloudSaveInfo(Done done) override;                                    // operation 21
  void DownloadCloudSave(uint8_t* buffer, uint32_t capacity, Done done) override;   // operation 20
  void UploadCloudSave(const uint8_t* data, uint32_t size, Done done) override;     // operation 22
  uint32_t GetLastRequestResult() override;
  CloudSaveReply GetCloudSaveReply() override;
  void MakeUserFolderName(char* buffer, uint32_t size) override;

  // ---- Push notifications --------------------------------------------------------------------
  // From any thread: the arguments are posted to the logic thread, which stores them at its
  // next update, sets the received flag and asks for the pending data.
  void OnPushNotification(int32_t type, const char* alertText, const char* joinedArguments);
  bool WasNotificationReceived() const { return m_NotificationReceived; }
  int32_t GetNotificationType() const { return m_NotificationType; }
  const XString& GetNotificationText() const { return m_NotificationText; }

  // ---- The social sign-in ----------------------------------------------------------------------
  // The next social-network connection is made without the login page; the platform layer
  // reads and clears it.
  void SetSilentSocialLogin(bool silent) { m_SilentSocialLogin = silent; }
  bool IsSilentSocialLogin() const { return m_SilentSocialLogin; }
  // The pending sign-in request: set by the social-network login, taken by the front end.
  void SetPendingSignIn(bool pending) { m_PendingSignIn = pending; }
  bool IsSignInPending() const { return m_PendingSignIn; }
  bool TakePendingSignIn() {
    const bool pending = m_PendingSignIn;
    m_PendingSignIn = false;
    return pending;
  }

  // ---- Other ---------------------------------------------------------------------------------
  bool AreOnlineGamesAvailable() const { return true; }
  bool IsGameHistoryAvailable() const { return true; }
  // Shows the newest queued server message on the current screen.
  void ShowQueuedPopup();
  // The account's server id shown by the credits; the sign-in reply carries none, so it stays
  // empty. Emptied by LoadSavedAccount and when a sign-in starts.
  const std::string& GetServerId() const { return m_ServerId; }
  bool IsServerIdCredential() const { return m_ServerIdIsCredential; }
  // The application-version query: answer runs with the server's version text, or null when it
  // failed. Until the version request exists it fails at once.
  void AskAppVersion(const void* receiver, std::function<void(const char*)> answer);
  // How many operations were dropped or refused (for the log and the tests).
  uint32_t GetRefusedOperationCount() const { return m_RefusedOperations; }

  // Overwrites a buffer that held a password in a way the optimiser keeps.
  static void Wipe(void* bytes, size_t size);

  // ---- Kept as scripted sections until their requests are built ------------------------------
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

 private:
  void DispatchOne();
  // Runs the operation's send function with the record (the link is free); false when it has
  // none, and the record's callback is then queued at once with an empty sender.
  bool Send(const QueuedOperation& operation);
  void TakePostedNotification();
  void ClearRing();
  int32_t CurrentExternalType() const;

  // The kept sections' state.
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
  LeaderboardHook m_LeaderboardHook;
  std::vector<ZelPtr<FrontEndCallback>> m_LeaderboardWaiters;
  LeaderboardReply m_LeaderboardReply;
  bool m_HasLeaderboardReply = false;
  uint32_t m_LeaderboardRequests = 0;

  static inline ServerMan* s_Instance = nullptr;

  std::unique_ptr<IAsyncMatch> m_AsyncMatch;
  QueuedOperation m_Ring[kRingSize];
  uint32_t m_QueuedCount = 0;
  uint32_t m_HeadIndex = 0;
  bool m_SavedAccountLoaded = false;
  bool m_NotificationReceived = false;
  int32_t m_NotificationType = 0;
  XString m_NotificationText;
  XString m_NotificationArguments;
  AccountRecord m_Account{};
  int32_t m_LoginState = 0;
  int32_t m_ExternalLookupSlot = -1;
  ExternalAccountsMan m_ExternalAccounts;
  int32_t m_ExternalType = 0;
  bool m_PopupShowing = false;
  bool m_SilentSocialLogin = false;
  bool m_PendingSignIn = false;
  std::string m_ServerId;
  bool m_ServerIdIsCredential = false;
  uint32_t m_RefusedOperations = 0;

  // A push notification posted from another thread, taken by the next logic update.
  struct PostedNotification {
    int32_t type = 0;
    std::string alert;
    std::string arguments;
  };
  std::mutex m_PostedMutex;
  std::vector<PostedNotification> m_Posted;
};

