// The cloud sync of the save files: asks the server for its save record, compares it with the
// record of the last synchronisation ("syncinfo") and the hash of the local files, and then
// uploads, downloads, asks the player, or finds nothing to do; during a game it only warns
// that the cloud copy changed. It runs a progress panel that stays at least 3000 ms of game
// time, with retry and accept after a failed download.
//
// The server and the front end stand above this library and are reached through the
// interfaces the game installs (SetServerHook, SetFrontEndHook, SetGameFlowHooks): without a
// server nothing starts (result 5); without a front end there is no screen. Server answers
// are outside input: a reply is only taken for the request it answers, the downloaded length
// is bounded by the buffer, the user id must be a valid folder name, and the blob is checked
// whole before any file changes (CloudSaveBlob).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Data/CloudSaveBlob.h"
#include "VunksVUD/Data/CloudSaveServer.h"
#include "VunksVUD/Data/CloudSyncFrontEnd.h"
#include "XApp/Service.h"
#include "XApp/XServiceClass.h"

class CloudFileMan : public Service {
  ZEL_DECLARE_CLASS(CloudFileMan, XServiceClass)

 public:
  enum ResultEnum : uint32_t {
    kResultNone = 0,
    kResultSynced = 1,
    kResultFailed = 2,
    kResultPackFailed = 3,
    kResultBusy = 4,
    kResultNotStarted = 5,
    kResultDisabledByServer = 7,
  };
  enum State : uint32_t {
    kStateIdle = 0,
    kStateWaitingForRecord = 1,
    kStateUploading = 2,
    kStateDownloading = 3,
    kStateHolding = 4,  // finished, held until the panel's minimum time has passed
    kStateFinished = 5,
  };
  static constexpr uint32_t kNoPanel = ICloudSyncFrontEnd::kNoPanel;
  static constexpr uint32_t kPanelMinimumMs = 3000;
  static constexpr uint32_t kReturnScreenNextChallenge = 12;
  // Front-end graphics of the panel.
  static constexpr uint32_t kGraphicSyncing = 298;
  static constexpr uint32_t kGraphicError = 299;
  static constexpr const char* kSyncModeKey = "CloudSaveMode";
  // The folder below the save folder where another user's files are kept before the local save
  // is replaced: one folder per user id.
  static constexpr const char* kBackupFolder = "SyncBackups";

  // Runs once when a synchronisation ends, with an empty text and -1; the outcome is
  // GetResult.
  using Callback = std::function<void(const char* text, int32_t number)>;

  // The online services and the front end that are running, null when there are none.
  using ServerFn = ICloudSaveServer* (*)();
  using FrontEndFn = ICloudSyncFrontEnd* (*)();
  static void SetServerHook(ServerFn fn) { s_Server = fn; }
  static void SetFrontEndHook(FrontEndFn fn) { s_FrontEnd = fn; }
  // What the in-game check asks of the game: the game flow's state and pending request,
  // whether an asynchronous match is being played, and whether the server is reachable (no
  // transport counts as reachable). Unset: the front end, no match, and reachable.
  struct GameFlowHooks {
    uint32_t (*flowState)();
    uint32_t (*flowRequest)();
    bool (*isAsyncMatchRunning)();
    bool (*isServerReachable)();
  };
  static void SetGameFlowHooks(const GameFlowHooks& hooks) { s_Flow = hooks; }

  CloudFileMan();
  ~CloudFileMan() override;
  // Null while none exists.
  static CloudFileMan* GetInstance() { return s_Instance; }

  // Starts a synchronisation; false (the callback run at once, the result 5 or, while one
  // runs, 4) when it cannot.
  bool Sync(Callback done, bool showPanel);
  uint32_t GetSyncMode() const { return 0; }
  // The mode after a request to change it: the mode is not changeable yet, so it stays 0
  // (automatic) and nothing is stored.
  uint32_t ChangeSyncMode() { return 0; }
  uint32_t GetPendingSyncMode() const { return 0; }
  void SetSyncMode(uint32_t mode);
  void ChooseSyncMode(Callback done);
  void GetSyncRecord(uint8_t (&out)[CloudSaveBlob::kRecordBytes]);
  void ResetSyncRecord();
  void OnAppActivated();

  // The panel's buttons and the front end closing it.
  void OnRetry();
  void OnAccept();
  void OnPanelClosed();

  uint32_t GetState() const { return m_State; }
  ResultEnum GetResult() const { return m_Result; }
  uint32_t GetPackedSize() const { return m_PackedSize; }
  uint32_t GetPanelIndex() const { return m_PanelIndex; }
  uint32_t GetPanelDeadline() const { return m_PanelDeadline; }
  bool IsInGameCheckMarked() const { return m_InGameCheck != 0; }
  const CloudSaveBlob::SyncRecord& GetRecord() const { return m_Record; }

  // Every text key the sync shows, and the player hub's message after a failed sync.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  int32_t HandleMessage(const Message* msg) override;
  void OnBirth();
  void OnDeath();

 private:
  static ICloudSaveServer* Server() { return s_Server ? s_Server() : nullptr; }
  static ICloudSyncFrontEnd* FrontEnd() { return s_FrontEnd ? s_FrontEnd() : nullptr; }
  static const void* CurrentScreen();
  static bool IsServerReachable() { return !s_Flow.isServerReachable || s_Flow.isServerReachable(); }
  // The signed-in user's folder name, "" unless it is a valid user id.
  static std::string SignedInUser();
  static std::string SaveFolder();
  // A server request whose reply runs handler, unless a newer request was made meanwhile.
  ICloudSaveServer::Done Reply(void (CloudFileMan::*handler)());

  void Finish(ResultEnum result);
  void Complete();
  void OnSyncInfoReply();
  void Decide();
  bool KeepOtherUsersFiles(const std::string& otherUser);
  void ResetLocalAndUpload();
  void StartUpload();
  void OnUploadReply();
  void StartDownload();
  void RequestBlob();
  void OnDownloadReply();
  void StoreReplyInRecord(uint32_t crc);
  void ShowConflict();
  void ConfirmKeepLocal();
  void ConfirmOverwriteLocal();
  void ShowDisabledByServer();
  void OnInGameSyncInfoReply();
  void OnInGameWarningAccepted() { m_InGameCheck = 0; }

  // The progress panel (CloudFileManPanel.cpp).
  void ShowSyncPanel();
  void HideSyncPanel();
  void ReleasePanelControls();
  bool PanelIsOnCurrentScreen() const;
  void ShowPanelState(const char* titleKey, uint32_t graphic, bool buttonsEnabled);

  std::vector<uint8_t> m_Blob;
  uint32_t m_State = kStateIdle;
  ResultEnum m_Result = kResultNone;
  ResultEnum m_HeldResult = kResultNone;
  uint32_t m_PackedSize = 0;
  uint32_t m_PackedCrc = 0;
  CloudSaveBlob::SyncRecord m_Record;
  Callback m_Done;
  uint32_t m_PanelIndex = kNoPanel;
  uint32_t m_PanelDeadline = 0;
  const void* m_PanelScreen = nullptr;
  uint8_t m_InGameCheck = 0;
  uint8_t m_DisabledShown = 0;
  uint32_t m_RequestSerial = 0;

  static inline CloudFileMan* s_Instance = nullptr;
  static inline ServerFn s_Server = nullptr;
  static inline FrontEndFn s_FrontEnd = nullptr;
  static inline GameFlowHooks s_Flow = {nullptr, nullptr, nullptr, nullptr};
};
