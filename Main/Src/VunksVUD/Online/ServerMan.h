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
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "XApp/Service.h"
#include "XApp/XServiceClass.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class ServerMan : public Service, public ICloudSaveServer {
  ZEL_DECLARE_CLASS(ServerMan, XServiceClass)

 public:
  using AccountRecord = ServerAccountRecord;
  // The settings key that tells how far an asynchronous turn of this device went: 0 none, 2 a
  // local turn has begun, 4 it has ended and is being sent. Sign-in takes a 2 (the program
  // closed during a turn) back to 0.
  static constexpr const char* kAsyncTurnStateKey = "AsyncTurnState";
  static constexpr uint32_t kAsyncTurnNone = 0;
  static constexpr uint32_t kAsyncTurnBegun = 2;
  static constexpr uint32_t kAsyncTurnSending = 4;
  static constexpr uint32_t kSavedAccountBytes = kAccountRecordBytes;
  static constexpr uint32_t kEmailBytes = sizeof(AccountRecord::Email);
  static constexpr uint32_t kUserNameBytes = sizeof(AccountRecord::UserName);
  static constexpr uint32_t kPhoneBytes = sizeof(AccountRecord::Phone);
  static constexpr uint32_t kPasswordBytes = sizeof(AccountRecord::Password);
  static constexpr uint32_t kAvatarIds = sizeof(AccountRecord::Avatar);
  // The login states (1, 6, 9 and 10 are not used; 10 or less counts as not logged in).
  static constexpr int32_t kLoginStateSignedOut = 0;
  static constexpr int32_t kLoginStateExternalFailed = 2;
  static constexpr int32_t kLoginStateExternalPending = 3;
  static constexpr int32_t kLoginStateRequestSent = 4;
  static constexpr int32_t kLoginStateSyncing = 5;
  static constexpr int32_t kLoginStatePendingRequested = 7;
  static constexpr int32_t kLoginStatePendingReceived = 8;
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
  // The send functions of operations 5, 6, 10, 12-16, 18 and 24 (ServerManStats.cpp and
  // ServerManNotifications.cpp), put into the table when it is first used.
  static void FillStatsOperations(SendFunction* table);
  static void FillNotificationOperations(SendFunction* table);
  // Operations 1 to 4, 8, 9, 11, 17 and 19 (ServerManGames.cpp).
  static void FillGamesOperations(SendFunction* table);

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
  // Abandons the channel's request in flight: it counts as done (failed), and its callback is
  // queued with an empty sender and id -1, so that its caller learns it ended. Finished pooled
  // requests whose callbacks have run or were removed are cleared; a finished slot whose
  // callback is still queued keeps its answer until that callback has run. Pooled requests
  // still under way go on.
  void CancelCurrentRequest();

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
  // The manager's copy of the account has been accepted by the server.
  bool IsAccountValid() const { return m_Account.Valid != 0; }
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

  // ---- Signing in and what follows (ServerManSignIn.cpp) -------------------------------------
  // The server message types.
  enum MessageType : int32_t {
    kMessageCoins = 0,
    kMessageDailyBonus = 1,
    kMessageUnknownUser = 2,
    kMessageWrongPassword = 3,
    kMessageEmailTaken = 4,
    kMessageUserNameTaken = 5,
    kMessageExternalFailed = 8,
    kMessageSignInFailed = 9,
    kMessageCardBonusPack = 11,
  };
  // One queued server message: its type, the key of its text and the text as shown (tokens
  // replaced, what came from the server escaped), the second text (the button's), the value.
  struct ServerMessage {
    int32_t type = 0;
    std::string textKey;
    std::string text;
    std::string secondText;
    int32_t value = 0;
    std::string token;  // what the text's token was replaced by ("" for none)
    uint32_t failedShows = 0;  // how often showing it failed
  };
  // What the screens above this library do for the sign-in: whether a screen is up to host a
  // message, showing one (false: it could not be shown), the broadcast banner, refreshing the
  // current games, and the user-name screen of a new external account. Unset: no screen.
  struct SignInFrontEnd {
    bool (*hasCurrentScreen)() = nullptr;
    bool (*showMessage)(const ServerMessage& message) = nullptr;
    void (*broadcast)(const char* text, uint32_t durationMs) = nullptr;
    void (*refreshGames)() = nullptr;
    void (*openUserNameScreen)() = nullptr;
  };
  static void SetSignInFrontEnd(const SignInFrontEnd& frontEnd) { s_SignInFrontEnd = frontEnd; }
  static const SignInFrontEnd& GetSignInFrontEnd() { return s_SignInFrontEnd; }
  // A message that failed to show this often is dropped.
  static constexpr uint32_t kMaxMessageShows = 3;
  // How long the sign-in's broadcast banner stays up, in milliseconds.
  static constexpr uint32_t kSignInBroadcastMs = 3000;
  // The sizes of the fields MakeNameUnique works in (with their terminating zero).
  static constexpr size_t kUniqueUserNameBytes = 125;
  static constexpr size_t kUniqueEmailBytes = 256;

  // The account record to the sign-in request; state 4. False when it could not start (a
  // failure message is then queued).
  bool SignIn();
  // Withdraws a running sign-in: its request is cancelled, so that its reply is neither read
  // nor saved and no later step runs; then as OnSignInAbandoned.
  void AbandonSignIn();
  // The account record cleared; state 0.
  void OnSignInAbandoned();
  // Connects the external account of the type (only type 1 has one); state 3. The connection's
  // outcome is taken by the logic update: a failure queues message 8 (state 2), a connection
  // copies the account's details and looks its user up by external id (state 4).
  void BeginExternalSignIn(int32_t type);
  // The look-up's answer: a known user signs in, anyone else chooses a user name.
  void OnExternalUserFound();
  void OnSignInReply();
  // The name with its number counted on ("Bob" "Bob 1", "Bob 7" "Bob 8") in a field of
  // fieldSize bytes; left as it is when empty, as long as the field allows, or all digits
  // after its first character.
  static void MakeNameUnique(char* text, size_t fieldSize);
  void OnCloudSyncDone();
  void OnPendingDataReceived();
  // The channel's pending data, or the list given (null: not available).
  void ProcessPendingData();
  void ProcessPendingData(const PendingDataList* list);
  // The final step: the current games refreshed, state 11.
  void OnPendingDataProcessed();

  // The server messages, shown newest first.
  void PopupQueueMessage(int32_t type, const char* textKey, const char* text, const char* secondText, int32_t value,
                         const char* token = nullptr);
  const std::vector<ServerMessage>& GetQueuedMessages() const { return m_Messages; }
  bool IsPopupShowing() const { return m_PopupShowing; }
  // The message shown last (for its buttons).
  const ServerMessage& GetShownMessage() const { return m_ShownMessage; }
  // A button of a shown message of the type (-1: the one shown last): 0 its first (Ok, Yes),
  // 1 its second (No). Messages that do not hold the queue can be up together.
  void OnMessageButton(int32_t button, int32_t type = -1);
  // The dismissal of a message of type 0, 1 or 11.
  void OnPopupDismissed();

  // The texts the sign-in and its messages look up (for the text-key list).
  static void CollectTextKeys(std::vector<std::string>& keys);

  // Tests stop the crediting of a pending entry after its save game is written (true: stop).
  using CreditStop = bool (*)();
  static void SetCreditStopForTest(CreditStop stop) { s_CreditStop = stop; }

  // ---- Other ---------------------------------------------------------------------------------
  bool AreOnlineGamesAvailable() const { return true; }
  bool IsGameHistoryAvailable() const { return true; }
  // Shows the newest queued server message on the current screen (none without a screen, an
  // empty queue, or while a message of type 0, 1 or 11 is up). A message that cannot be shown
  // stays queued, at the back, and is dropped after three tries.
  void ShowQueuedPopup();
  // The account's server id shown by the credits; the sign-in reply carries none, so it stays
  // empty. Emptied by LoadSavedAccount and when a sign-in starts.
  const std::string& GetServerId() const { return m_ServerId; }
  bool IsServerIdCredential() const { return m_ServerIdIsCredential; }
  // How many operations were dropped or refused (for the log and the tests).
  uint32_t GetRefusedOperationCount() const { return m_RefusedOperations; }

  // Overwrites a buffer that held a password in a way the optimiser keeps.
  static void Wipe(void* bytes, size_t size);

  // ---- The player's world (StatsRequests.h, NotificationRequests.h, FriendsRequests.h) -------
  using NotificationEntry = ::NotificationEntry;
  using NotificationList = ::NotificationList;
  using LeaderboardEntry = ::LeaderboardEntry;
  using LeaderboardReply = ::LeaderboardReply;
  using PlayerStatsReply = ::PlayerStatsReply;
  static constexpr int32_t kMaxNotifications = NotificationList::kMaxEntries;

  // Numbered operations: true when sent or queued, false when dropped (the callback is then
  // queued at once with an empty sender and id -1).
  // 5 and 6 run ServerMan's own callback, which hands a badge count other than -1 to the
  // platform's badge setter.
  bool SetBadgeCount(int32_t count);
  bool RequestBadgeCount();
  // 10: type -1 asks for every type.
  bool RequestPendingData(const ZelPtr<FrontEndCallback>& callback, int32_t type);
  // 12 to 16 (pool idle).
  bool SubmitAchievements(const char* ids, const ZelPtr<FrontEndCallback>& callback);
  // The pool slot of the last operation 12 sent (its callback reads the slot's result there),
  // -1 from the moment another is asked for until it is sent, and when the pool was full.
  int32_t GetAchievementsReportSlot() const { return m_AchievementsReportSlot; }
  void SetAchievementsReportSlot(int32_t slot) { m_AchievementsReportSlot = slot; }
  bool RequestAchievements(const ZelPtr<FrontEndCallback>& callback);
  bool SubmitScore(int32_t board, int32_t score, const ZelPtr<FrontEndCallback>& callback);
  bool SubmitScores(const char* scores, const ZelPtr<FrontEndCallback>& callback);
  // A first page without a page; with one, the rows from page.start on (at most 28).
  bool RequestLeaderboard(int32_t board, uint32_t filter, const ZelPtr<FrontEndCallback>& callback,
                          const LeaderboardPage& page = LeaderboardPage{});
  // 18 and 24.
  bool RequestPlayerStats(const char* guid, const ZelPtr<FrontEndCallback>& callback);
  bool RequestNotifications(const ZelPtr<FrontEndCallback>& callback);

  // The games (link free). 1 to 3 with the caller's callback.
  bool RequestCurrentGames(const ZelPtr<FrontEndCallback>& callback);
  bool RequestPreviousGames(const ZelPtr<FrontEndCallback>& callback);
  bool RequestTurnData(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);
  // 4: the blob must begin "ALL " and its header's total size (the u32 at offset 12) be at most
  // the largest turn, else nothing is sent or queued; the caller keeps the blob alive until the
  // operation has been sent.
  bool SendTurnData(int32_t gameId, const uint8_t* blob, int32_t winning, int32_t turnNumber);
  // 8: with the winner, or a draw when winner is empty.
  bool EndGame(int32_t gameId, const char* winner);
  bool CompleteGame(int32_t gameId);
  // 11, then always 19 for the same game.
  bool RetireFromGame(int32_t gameId);
  // 17: the caller keeps data alive until the operation has been sent.
  bool SendTurnMeta(int32_t gameId, const uint8_t* data, int32_t length);
  // 19: with ServerMan's own callback, which applies the game's result (OnGameMetaReceived).
  bool RequestGameMeta(int32_t gameId);
  // The starts bypass the ring: sent at once on the channel (closing the request in flight).
  void StartRankedGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback);
  // With "p1" and "p2" when an opponent is given (not empty).
  void StartFriendlyGame(int32_t theme, const char* opponent, const ZelPtr<FrontEndCallback>& callback);
  void ConfirmGame(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);
  bool GetCurrentGames(const CurrentGamesList** out) const;
  bool GetPreviousGames(const PreviousGamesList** out) const;
  bool GetStartedGame(const StartGameRecord** out) const;
  bool GetTurnData(const TurnDataRecord** out) const;
  int32_t GetTurnDataResult() const;

  // The result of a finished game, run by operation 19's own callback once the meta request
  // has succeeded (ServerManResults.cpp): the local player's half by player 1's GUID, the saved
  // team whose TeamNameId is that half's team, its network (ranked) or friendly record and its
  // record of all matches, and in a ranked game the coins by the result and the rating report;
  // then an auto-save. A negative code, a result naming neither player as the user, no matching
  // team, or a game already applied change nothing.
  void OnGameMetaReceived(int32_t gameId);
  // What the last applied result did: the game, ranked or friendly, the result (0 defeat,
  // 1 draw, 2 victory) and the coins paid; and how many results were applied since start.
  struct AppliedGameResult {
    int32_t gameId = 0;
    bool ranked = false;
    int32_t outcome = 0;
    uint32_t coins = 0;
  };
  const AppliedGameResult& GetLastAppliedResult() const { return m_LastAppliedResult; }
  uint32_t GetAppliedResultCount() const { return m_AppliedResultCount; }
  // The ids of the last games whose result was applied for the signed-in user (oldest first),
  // kept in the settings store under "<user GUID>_AppliedGameResults".
  static constexpr size_t kAppliedResultsKept = 64;
  std::vector<int32_t> GetAppliedGameResults() const;
  bool IsGameResultApplied(int32_t gameId) const;
  // Operation 19's callback (its receiver is the manager).
  ZelPtr<FrontEndCallback> MakeGameMetaCallback(int32_t gameId);

  // Pooled requests that bypass the ring: the slot, or -1 when the pool is full.
  int32_t NudgePlayer(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);
  int32_t RequestLeaderboardScore(int32_t board, const char* guid, const ZelPtr<FrontEndCallback>& callback);
  int32_t SendPlayerMessage(const char* recipientGuid, const char* message, const ZelPtr<FrontEndCallback>& callback);
  int32_t DeleteNotification(int32_t id, const ZelPtr<FrontEndCallback>& callback);
  int32_t RequestLatestVersion(int32_t platform, const ZelPtr<FrontEndCallback>& callback);

  // The records, when available.
  bool GetAchievementsReply(const uint8_t** out) const;
  bool GetLeaderboardReply(const LeaderboardReply** out) const;
  bool GetPlayerStatsReply(const PlayerStatsReply** out) const;
  bool GetNotificationsReply(const NotificationList** out) const;

 private:
  void DispatchOne();
  // Runs the operation's send function with the record (the link is free); false when it has
  // none, and the record's callback is then queued at once with an empty sender.
  bool Send(const QueuedOperation& operation);
  void TakePostedNotification();
  void ClearRing();
  std::string AppliedResultsKey() const;
  void MarkGameResultApplied(int32_t gameId);
  int32_t CurrentExternalType() const;
  // The per-user key of a received id and whether id is new under it.
  std::string UserKey(const char* name) const;
  bool IsNewId(const char* name, uint32_t id) const;
  void RecordId(const char* name, uint32_t id);
  // The save game written now; false when it was not.
  bool WriteSaveGame();
  void QueueAccountError(int32_t code);
  void ExternalSignInStep();
  void OpenUserNameScreen();

  static SignInFrontEnd s_SignInFrontEnd;
  static inline CreditStop s_CreditStop = nullptr;

  static inline ServerMan* s_Instance = nullptr;

  IAsyncMatch::Owner m_AsyncMatch;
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
  std::vector<ServerMessage> m_Messages;
  ServerMessage m_ShownMessage;
  bool m_SilentSocialLogin = false;
  bool m_PendingSignIn = false;
  std::string m_ServerId;
  bool m_ServerIdIsCredential = false;
  uint32_t m_RefusedOperations = 0;
  AppliedGameResult m_LastAppliedResult;
  uint32_t m_AppliedResultCount = 0;
  int32_t m_AchievementsReportSlot = -1;

  // A push notification posted from another thread, taken by the next logic update.
  struct PostedNotification {
    int32_t type = 0;
    std::string alert;
    std::string arguments;
  };
  std::mutex m_PostedMutex;
  std::vector<PostedNotification> m_Posted;
};

