/*
 * Keeps the local save folder and the server's copy of it in step for the signed-in user. Sync
 * asks the server what it holds, and Decide compares the answer with the sync record stored beside
 * the save, then uploads, downloads, asks the player or ends at once. The steps are chained by
 * server callbacks made in Reply and by pop-up buttons, with m_State telling late ones whether
 * they still apply. Outcomes go to Finish, which may hold them until the panel has been up long
 * enough; Complete then calls the caller's callback. While a game runs, OnAppActivated only checks
 * and warns.
 */
#include "VunksVUD/Data/CloudFileMan.h"

#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(CloudFileMan, "CloudFileMan", CLSID_CloudFileMan, &g_VunksVUDUnit, 0);
XServiceClass CloudFileMan::s_Class(&s_CloudFileMan_Record, Service::StaticClass(), &ZelFactory<CloudFileMan>);

namespace {

constexpr uint32_t kLogicIntervalMs = 20;
constexpr uint32_t kLoginStateAboveToStart = 1;  // a sync starts only above this login state
// Game flow states and requests that mean a game is running or about to.
constexpr uint32_t kFlowWaitGame = 4, kFlowInGame = 5, kFlowExiting = 7;
constexpr uint32_t kRequestGame = 2, kRequestQuit = 5;

// These keys are listed again by hand in CollectTextKeys, so a key added here has to be added
// there too.
constexpr const char* kKeyConflict = "FEText.SyncConflict";
constexpr const char* kKeyConflictKeep = "FEText.SyncConflictKeep";
constexpr const char* kKeyConflictOverwrite = "FEText.SyncConflictOverwrite";
constexpr const char* kKeyConfirmKeep = "FEText.SyncConfirmKeep";
constexpr const char* kKeyConfirmOverwrite = "FEText.SyncConfirmOverwrite";
constexpr const char* kKeyConfirmContinue = "FEText.SyncConfirmContinue";
constexpr const char* kKeyDisabled = "FEText.Cloud.DisabledByServer";
constexpr const char* kKeyInGame = "FEText.Sync.InGame";
constexpr const char* kKeyYes = "FEText.Yes";
constexpr const char* kKeyNo = "FEText.No";
constexpr const char* kKeyOk = "FEText.Ok";
constexpr const char* kKeyAccept = "FEText.Accept";
constexpr const char* kDisabledFont = "SSmallFont";

void LogSyncEvent(const char* label) {
  Analytics::GetInstance()->LogEventDetails("Cloud Save", "Syncing", label, false);
}

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "CloudFileMan: %s\n", what); }

}  // namespace

CloudFileMan::CloudFileMan() { s_Instance = this; }

CloudFileMan::~CloudFileMan() {
  // A newer object may have taken over s_Instance in its constructor; destroying the older one
  // must not clear that pointer.
  if (s_Instance == this) s_Instance = nullptr;
}

// ---- Helpers ------------------------------------------------------------------------------

const void* CloudFileMan::CurrentScreen() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  return fe ? fe->GetCurrentScreen() : nullptr;
}

std::string CloudFileMan::SignedInUser() {
  ICloudSaveServer* server = Server();
  if (!server) return std::string();
  char name[ICloudSaveServer::kUserFolderBytes] = {};
  server->MakeUserFolderName(name, sizeof(name));
  // The buffer starts zeroed and its last byte is forced to zero, so building a string from it
  // ends inside the buffer even if the name fills it completely.
  name[sizeof(name) - 1] = 0;
  // The name becomes part of folder paths: nothing but a valid user id is taken.
  return SaveManager::IsValidUserId(name) ? std::string(name) : std::string();
}

std::string CloudFileMan::SaveFolder() { return SaveManager::GetInstance()->GetSavePath(); }

ICloudSaveServer::Done CloudFileMan::Reply(void (CloudFileMan::*handler)()) {
  // Each request takes a new number and its callback runs only while that number is the latest. If
  // request 7 is followed by request 8, a late reply to 7 finds 8 and does nothing. The counter is
  // shared by the info, upload, download and in-game requests.
  const uint32_t serial = ++m_RequestSerial;
  return [serial, handler] {
    // Looked up when the reply arrives instead of capturing this, as the object may have been
    // destroyed while the request was running.
    CloudFileMan* man = GetInstance();
    if (man && man->m_RequestSerial == serial) (man->*handler)();
  };
}

// ---- Settings and the record --------------------------------------------------------------

void CloudFileMan::SetSyncMode(uint32_t mode) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  store->SetInt(SaveDictionaryStore::kSettingsDictionary, kSyncModeKey, static_cast<int32_t>(mode), false);
  store->Save();
}

void CloudFileMan::ChooseSyncMode(Callback done) {
  if (done) done("", -1);
}

void CloudFileMan::GetSyncRecord(uint8_t (&out)[CloudSaveBlob::kRecordBytes]) {
  // Replaces m_Record with what is on disk, not just the caller's copy. The copy below takes
  // exactly sizeof(out) bytes, so Encode must give at least kRecordBytes.
  m_Record = CloudSaveBlob::ReadSyncRecord(SaveFolder());
  const std::vector<uint8_t> bytes = m_Record.Encode();
  std::memcpy(out, bytes.data(), sizeof(out));
}

void CloudFileMan::ResetSyncRecord() {
  m_Record.Clear();
  m_Record.version = 0;
  if (!CloudSaveBlob::WriteSyncRecord(SaveFolder(), m_Record, SignedInUser()))
    Log(kZelLogError, "the sync record could not be written");
}

// ---- Finishing ----------------------------------------------------------------------------

void CloudFileMan::Finish(ResultEnum result) {
  m_Result = result;
  // With a deadline of 5000 and a game time of 4200 the result is held, and LogicUpdate completes
  // it on its first call at 5000 or later. With no panel or no deadline it completes here.
  if (m_PanelIndex != kNoPanel && m_PanelDeadline != 0 && TaskMan::CurrentGameTime() < m_PanelDeadline) {
    // Held so the panel stays up its minimum time; the result is kept apart so that a refused
    // Sync meanwhile (which reports 4) does not change what this synchronisation reports.
    m_HeldResult = result;
    // Holding counts as neither idle nor finished, so a Sync in this time is refused as busy and
    // cannot replace m_Done.
    m_State = kStateHolding;
    return;
  }
  Complete();
}

void CloudFileMan::Complete() {
  // Set before the callback runs: a Sync started from inside it is refused unless the state is
  // idle or finished.
  m_State = kStateFinished;
  m_PanelDeadline = 0;
  // The panel goes first: the callback may start the next synchronisation, with a panel of
  // its own.
  HideSyncPanel();
  // Moved out before the call because a Sync made by the callback stores its own callback in
  // m_Done; clearing the member afterwards would lose that one.
  Callback done = std::move(m_Done);
  m_Done = nullptr;
  // The arguments are the same for success and failure; the outcome is in m_Result.
  if (done) done("", -1);
}

uint32_t CloudFileMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  // The deadline is game time of the task tree, the clock the panel was shown on.
  if (m_State == kStateHolding && TaskMan::CurrentGameTime() >= m_PanelDeadline) {
    // A Sync refused during the hold wrote kResultBusy into m_Result; this puts back the outcome
    // of the synchronisation that is now ending.
    m_Result = m_HeldResult;
    Complete();
  }
  return kLogicIntervalMs;
}

// ---- Starting and deciding ----------------------------------------------------------------

bool CloudFileMan::Sync(Callback done, bool showPanel) {
  ICloudSaveServer* server = Server();
  const bool idle = m_State == kStateIdle || m_State == kStateFinished;
  // A login state of 1 is refused, 2 is enough. All the conditions must hold before any member of
  // a running synchronisation is touched, apart from m_Result below.
  if (!server || !server->HasSavedAccount() || !IsServerReachable() || !idle ||
      server->GetLoginState() <= kLoginStateAboveToStart) {
    if (idle)
      m_Result = kResultNotStarted;
    else
      m_Result = kResultBusy;
    // On refusal the callback runs before Sync returns, and the m_Done of a synchronisation still
    // running is left alone.
    if (done) done("", -1);
    return false;
  }
  m_State = kStateWaitingForRecord;
  m_Result = kResultNone;
  m_PanelDeadline = 0;
  m_Done = std::move(done);
  // The summary is rebuilt and the dictionaries are written before the request, so the files that
  // Decide packs and hashes hold the current values.
  if (CommonGameData* data = CommonGameData::GetInstance()) data->BuildProgressSummary(false);
  SaveDictionaryStore::GetInstance()->Save();
  if (showPanel && !server->IsNotLoggedIn()) ShowSyncPanel();
  server->RequestCloudSaveInfo(Reply(&CloudFileMan::OnSyncInfoReply));
  return true;
}

void CloudFileMan::OnSyncInfoReply() {
  ICloudSaveServer* server = Server();
  if (!server || server->GetLastRequestResult() != ICloudSaveServer::kRequestSucceeded) return Finish(kResultFailed);
  Decide();
}

// The order matters: a disabled server ends everything, then the owner of the local files is
// settled, and only then are hashes compared. Example with record version 3 and server version 5:
// an unchanged hash downloads, a changed one is a conflict. With both at 5, an unchanged hash is
// synced and a changed one uploads.
void CloudFileMan::Decide() {
  ICloudSaveServer* server = Server();
  const std::string user = SignedInUser();
  const std::string folder = SaveFolder();
  m_Record = CloudSaveBlob::ReadSyncRecord(folder);
  const CloudSaveReply reply = server->GetCloudSaveReply();
  if (reply.status == CloudSaveReply::kStatusDisabled) {
    ShowDisabledByServer();
    return Finish(kResultDisabledByServer);
  }
  // A record without a user id is not treated as another user's; it goes on to the comparison
  // below.
  const std::string recordUser = m_Record.userId;
  if (!recordUser.empty() && recordUser != user) {
    // The local save belongs to another user: their files are kept aside before the local
    // save is replaced, and nothing is replaced when they cannot be.
    if (!KeepOtherUsersFiles(recordUser)) return Finish(kResultFailed);
    // No hash is compared on this path, since the local files are not this user's: with no save on
    // the server the user starts from a reset one, otherwise the server's copy is taken.
    if (reply.status == CloudSaveReply::kStatusNoSave) return ResetLocalAndUpload();
    LogSyncEvent("Force sync to differrent user");
    return StartDownload();
  }
  // A packing failure gives hash 0, which a cleared record also holds: decided on, it would
  // take the server's copy over local files that could not be read. It ends the sync.
  const uint32_t hash = CloudSaveBlob::Pack(folder, user, CloudSaveBlob::BuildFileList(folder, user), m_Blob);
  if (hash == 0) return Finish(kResultPackFailed);
  const uint32_t version = reply.serverVersion;
  if (m_Record.serverVersion < version) {
    // The files are still what the last sync recorded, so taking the newer server copy loses no
    // local change.
    if (hash == m_Record.contentHash) {
      LogSyncEvent("Downloading cloud save");
      return StartDownload();
    }
    LogSyncEvent("Sync conflict");
    return ShowConflict();
  }
  // Reached when the server is not ahead of the record. Version 0 uploads even if the hash matches
  // the record.
  if (version != m_Record.serverVersion || hash != m_Record.contentHash || version == 0) return StartUpload();
  Finish(kResultSynced);
}

bool CloudFileMan::KeepOtherUsersFiles(const std::string& otherUser) {
  const std::string folder = SaveFolder();
  // The record's user id was checked when it was read: a valid id is one path segment.
  const std::string backup = folder + "/" + kBackupFolder + "/" + otherUser;
  // Mode 0700 lets only the owning account read, write or enter the folder.
  if (ZelFailed(SaveFileSystem::CreateFolders(backup, 0700))) {
    Log(kZelLogError, "the other user's files could not be kept");
    return false;
  }
  std::vector<std::string> files = {SaveData::kSaveGameFileName, CloudSaveBlob::kRecordFileName};
  for (const char* settings : SaveDictionaryStore::kFileNames) files.emplace_back(settings);
  for (const std::string& name : files) {
    const std::string from = folder + "/" + name;
    // A missing file is not an error: a user may have no settings or record file yet.
    if (!SaveFileSystem::FileExists(from)) continue;
    std::string error;
    // One failed copy is enough to return false, and Decide then ends the sync before anything
    // local is replaced. Files copied before the failure stay in the backup folder.
    if (SaveFileSystem::CopyFile(from, backup + "/" + name, SaveManager::kMaxCopyBytes, &error) != ZEL_OK) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "CloudFileMan: %s of the other user could not be kept: %s\n",
                  name.c_str(), error.c_str());
      return false;
    }
  }
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "CloudFileMan: the save of another user was kept in %s/%s\n",
              kBackupFolder, otherUser.c_str());
  return true;
}

// The reset and the deletion must come before StartUpload, which packs the save folder as it
// stands at that moment; otherwise the former user's settings would be sent to this account.
void CloudFileMan::ResetLocalAndUpload() {
  if (CommonGameData* data = CommonGameData::GetInstance()) {
    data->ResetSaveData();
    data->BuildProgressSummary(false);
  }
  SaveDictionaryStore::GetInstance()->DeleteFiles();
  StartUpload();
}

// ---- Uploading ----------------------------------------------------------------------------

void CloudFileMan::StartUpload() {
  ICloudSaveServer* server = Server();
  m_State = kStateUploading;
  m_Result = kResultNone;
  const std::string folder = SaveFolder();
  const std::string user = SignedInUser();
  // Packed afresh even when Decide has just done so: the player may have spent time in the
  // conflict pop-ups, and the path through ResetLocalAndUpload has changed the files. The hash is
  // kept in m_PackedCrc so that the record later describes what was sent, not files altered while
  // the upload ran.
  m_PackedCrc = CloudSaveBlob::Pack(folder, user, CloudSaveBlob::BuildFileList(folder, user), m_Blob);
  if (m_PackedCrc == 0 || !server) return Finish(kResultPackFailed);
  m_PackedSize = static_cast<uint32_t>(m_Blob.size());
  server->UploadCloudSave(m_Blob.data(), m_PackedSize, Reply(&CloudFileMan::OnUploadReply));
}

void CloudFileMan::OnUploadReply() {
  ICloudSaveServer* server = Server();
  if (!server || server->GetLastRequestResult() != ICloudSaveServer::kRequestSucceeded) return Finish(kResultFailed);
  StoreReplyInRecord(m_PackedCrc);
}

void CloudFileMan::StoreReplyInRecord(uint32_t crc) {
  // Server() is used without a null check: both callers have tested it earlier in the same call.
  const CloudSaveReply reply = Server()->GetCloudSaveReply();
  // Hash and server version are stored as a pair. If neither has changed by the next sync, Decide
  // ends with kResultSynced and moves nothing.
  m_Record.contentHash = crc;
  m_Record.serverVersion = reply.serverVersion;
  m_Record.replyNumber = reply.number;
  std::memcpy(m_Record.replyText, reply.text, sizeof(m_Record.replyText));
  m_Record.replyText[sizeof(m_Record.replyText) - 1] = 0;
  // Without the record the next sync would not know this one happened: that is reported.
  if (!CloudSaveBlob::WriteSyncRecord(SaveFolder(), m_Record, SignedInUser())) {
    Log(kZelLogError, "the sync record could not be written");
    return Finish(kResultFailed);
  }
  Finish(kResultSynced);
}

// ---- Downloading --------------------------------------------------------------------------

void CloudFileMan::StartDownload() {
  m_State = kStateDownloading;
  m_Result = kResultNone;
  // Shown even when Sync was called with showPanel false.
  ShowSyncPanel();
  RequestBlob();
}

void CloudFileMan::RequestBlob() {
  ICloudSaveServer* server = Server();
  if (!server) return Finish(kResultFailed);
  // The save's length is not known until the reply, so the buffer is given the largest allowed
  // size; OnDownloadReply cuts it to the real length.
  m_Blob.assign(CloudSaveBlob::kMaxBlobBytes, 0);
  server->DownloadCloudSave(m_Blob.data(), CloudSaveBlob::kMaxBlobBytes, Reply(&CloudFileMan::OnDownloadReply));
}

void CloudFileMan::OnDownloadReply() {
  ICloudSaveServer* server = Server();
  bool ok = server && server->GetLastRequestResult() == ICloudSaveServer::kRequestSucceeded;
  uint32_t crc = 0;
  if (ok) {
    const CloudSaveReply reply = server->GetCloudSaveReply();
    // The length is checked against the buffer before the resize: a larger value would make the
    // vector grow and pass zeros off as downloaded data.
    ok = reply.status == CloudSaveReply::kStatusSaveExists && reply.length <= m_Blob.size();
    if (ok) {
      m_Blob.resize(reply.length);
      // Checked whole and staged first; the user's match folders are replaced only once all
      // the blob's files are written, so a failure at any point changes nothing.
      ok = CloudSaveBlob::Unpack(m_Blob, SaveFolder(), SignedInUser(), &crc, true) == 1;
    }
  }
  if (ok) {
    // The objects in memory still hold the values from before the download. Without these reloads
    // a later save could write them over the new files.
    if (CommonGameData* data = CommonGameData::GetInstance()) data->LoadSavedGame(false);
    SaveDictionaryStore::GetInstance()->Load();
    OSXInputMapper::GetInstance()->LoadMappings();
    // Recorded only after the files are in place; a record written earlier would make a failed
    // download look synced next time.
    return StoreReplyInRecord(crc);
  }
  Log(kZelLogWarning, "the cloud save could not be downloaded");
  if (m_PanelIndex != kNoPanel) {
    // The player chooses: retry, or accept and go on without it.
    ShowPanelState("FEText.SyncError", kGraphicError, true);
    // Left without Finish: the state stays kStateDownloading and m_Done stays pending until a
    // retry succeeds or the player accepts going on.
    return;
  }
  Finish(kResultFailed);
}

void CloudFileMan::OnRetry() {
  // The button does nothing once the download has ended, for instance while its result is being
  // held.
  if (m_State != kStateDownloading) return;
  ShowPanelState("FEText.SyncSaveGame", kGraphicSyncing, false);
  RequestBlob();
}

void CloudFileMan::OnAccept() {
  if (m_State != kStateDownloading) return;
  ICloudSyncFrontEnd* fe = FrontEnd();
  // With no screen to ask on, the sync ends with the same result as a Yes.
  if (!fe || !fe->GetCurrentScreen()) return Finish(kResultFailed);
  // No has no action, so the state stays kStateDownloading and the player can still retry or
  // accept.
  const ICloudSyncFrontEnd::Button no{kKeyNo, nullptr};
  fe->PopUp(kKeyConfirmContinue, {kKeyYes, [] {
                                     CloudFileMan* man = GetInstance();
                                     // Tested again because the state may have changed between the
                                     // pop-up's opening and the press.
                                     if (man && man->m_State == kStateDownloading) man->Finish(kResultFailed);
                                   }},
            &no, nullptr);
}

// ---- Pop-ups ------------------------------------------------------------------------------

namespace {
// A button action that runs a step of the instance while the player is still deciding.
ICloudSyncFrontEnd::Action WhileDeciding(void (*step)(CloudFileMan&)) {
  // The instance and its state are looked up at the press, not when the button is made. Once
  // StartUpload or StartDownload has changed the state, a second press or a leftover button does
  // nothing.
  return [step] {
    CloudFileMan* man = CloudFileMan::GetInstance();
    if (man && man->GetState() == CloudFileMan::kStateWaitingForRecord) step(*man);
  };
}
}  // namespace

// First of two questions: each choice opens a confirmation, and No there comes back here. The
// state stays kStateWaitingForRecord throughout, so another Sync is refused as busy until the
// player decides.
void CloudFileMan::ShowConflict() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  // Without a screen the conflict cannot be settled, so the sync fails with both copies left as
  // they are.
  if (!fe || !fe->GetCurrentScreen()) return Finish(kResultFailed);
  const ICloudSyncFrontEnd::Button overwrite{kKeyConflictOverwrite,
                                             WhileDeciding([](CloudFileMan& m) { m.ConfirmOverwriteLocal(); })};
  fe->PopUp(kKeyConflict, {kKeyConflictKeep, WhileDeciding([](CloudFileMan& m) { m.ConfirmKeepLocal(); })},
            &overwrite, nullptr);
}

void CloudFileMan::ConfirmKeepLocal() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  if (!fe || !fe->GetCurrentScreen()) return Finish(kResultFailed);
  const ICloudSyncFrontEnd::Button no{kKeyNo, WhileDeciding([](CloudFileMan& m) { m.ShowConflict(); })};
  fe->PopUp(kKeyConfirmKeep, {kKeyYes, WhileDeciding([](CloudFileMan& m) { m.StartUpload(); })}, &no, nullptr);
}

void CloudFileMan::ConfirmOverwriteLocal() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  if (!fe || !fe->GetCurrentScreen()) return Finish(kResultFailed);
  const ICloudSyncFrontEnd::Button no{kKeyNo, WhileDeciding([](CloudFileMan& m) { m.ShowConflict(); })};
  fe->PopUp(kKeyConfirmOverwrite, {kKeyYes, WhileDeciding([](CloudFileMan& m) { m.StartDownload(); })}, &no, nullptr);
}

void CloudFileMan::ShowDisabledByServer() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  // The flag is set only once a screen is there, so a call that could not show the message does
  // not use up its one showing.
  if (m_DisabledShown || !fe || !fe->GetCurrentScreen()) return;
  m_DisabledShown = 1;
  fe->PopUp(kKeyDisabled, {kKeyOk, nullptr}, nullptr, kDisabledFont);
}

// ---- The application becoming active ------------------------------------------------------

void CloudFileMan::OnAppActivated() {
  // A flow hook that is not set reads as 0, which counts as no game running.
  const uint32_t state = s_Flow.flowState ? s_Flow.flowState() : 0;
  const uint32_t request = s_Flow.flowRequest ? s_Flow.flowRequest() : 0;
  const bool inGame = state == kFlowWaitGame || state == kFlowInGame || state == kFlowExiting ||
                      request == kRequestGame || request == kRequestQuit;
  if (!inGame) {
    Sync(nullptr, false);
    return;
  }
  ICloudSaveServer* server = Server();
  const bool asyncMatch = s_Flow.isAsyncMatchRunning && s_Flow.isAsyncMatchRunning();
  // Exiting and quitting count as in a game above, so they start no sync, and here they start no
  // check either: with state 7 nothing happens at all.
  if (m_InGameCheck || state == kFlowExiting || request == kRequestQuit || asyncMatch || !server) return;
  // Marked before the request, so another activation before the reply does not send a second one.
  m_InGameCheck = 1;
  server->RequestCloudSaveInfo(Reply(&CloudFileMan::OnInGameSyncInfoReply));
}

void CloudFileMan::OnInGameSyncInfoReply() {
  ICloudSaveServer* server = Server();
  const bool ok = server && server->GetLastRequestResult() == ICloudSaveServer::kRequestSucceeded;
  if (!ok) {
    // Unmarked after a failed request or an unchanged save, so the next activation during a game
    // checks again.
    m_InGameCheck = 0;
    return;
  }
  const CloudSaveReply reply = server->GetCloudSaveReply();
  if (reply.status < 0) {
    // The check stays marked for the rest of the run.
    if (reply.status == CloudSaveReply::kStatusDisabled) {
      ShowDisabledByServer();
      return Finish(kResultDisabledByServer);
    }
    return Finish(kResultFailed);
  }
  const CloudSaveBlob::SyncRecord record = CloudSaveBlob::ReadSyncRecord(SaveFolder());
  const std::string recordUser = record.userId;
  // Only owner and version are compared, not the hash, so progress made locally gives no warning.
  // Record version 3 against server version 4 warns; 4 against 4 does not.
  const bool changed =
      (!recordUser.empty() && recordUser != SignedInUser()) || record.serverVersion < reply.serverVersion;
  if (!changed) {
    m_InGameCheck = 0;
    return;
  }
  // Nothing moves during a game: the player is only told. Without a screen the check stays
  // marked.
  ICloudSyncFrontEnd* fe = FrontEnd();
  if (!fe || !fe->GetCurrentScreen()) return;
  fe->PopUp(kKeyInGame, {kKeyAccept, [] {
                           if (CloudFileMan* man = GetInstance()) man->OnInGameWarningAccepted();
                         }},
            nullptr, nullptr);
}

// ---- Birth and death ----------------------------------------------------------------------

int32_t CloudFileMan::HandleMessage(const Message* msg) {
  // On birth the base class goes first and OnBirth after it; on death the order is reversed, so
  // the panel controls are released before the base class handles the message.
  if (msg && msg->type == kMsgTaskBirth) {
    const int32_t result = Service::HandleMessage(msg);
    OnBirth();
    return result;
  }
  if (msg && msg->type == kMsgTaskDeath) OnDeath();
  return Service::HandleMessage(msg);
}

void CloudFileMan::OnBirth() {
  // Reserved once for the largest blob, the size RequestBlob later fills.
  if (m_Blob.capacity() < CloudSaveBlob::kMaxBlobBytes) m_Blob.reserve(CloudSaveBlob::kMaxBlobBytes);
  m_State = kStateIdle;
  m_Result = kResultNone;
  m_PackedSize = 0;
  m_PanelIndex = kNoPanel;
  m_PanelScreen = nullptr;
  m_PanelDeadline = 0;
  m_Record.Clear();
}

void CloudFileMan::OnDeath() {
  ReleasePanelControls();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(m_Blob);
  // Dropped without being called: a synchronisation cut off by the task's death reports nothing to
  // its caller.
  m_Done = nullptr;
}

void CloudFileMan::CollectTextKeys(std::vector<std::string>& keys) {
  // Keys are appended and what the list already holds is kept. The literals at the end have no
  // constant above, so changing one where it is used means changing it here as well.
  for (const char* key :
       {kKeyConflict, kKeyConflictKeep, kKeyConflictOverwrite, kKeyConfirmKeep, kKeyConfirmOverwrite,
        kKeyConfirmContinue, kKeyDisabled, kKeyInGame, kKeyYes, kKeyNo, kKeyOk, kKeyAccept, "FEText.SyncError",
        "FEText.SyncSaveGame", "FEText.Cloud.Syncing", "FEText.Retry", "FEText.NextScreen", "FEText.Cloud.failedSync"})
    keys.emplace_back(key);
}
