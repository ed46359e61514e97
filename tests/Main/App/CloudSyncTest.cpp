// The cloud sync as the game installs it: the sync service against the online service manager,
// whose requests reach a web service scripted per kind of request (the replies are the texts
// the service sends, read by the real parsers), the front end's pop-ups and the progress panel
// on a screen of the front end (480 x 320), pressed through the screen's pointer pass, and the
// save files of a folder of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "Support/ScriptedOnline.h"
#include "Support/LoopbackWebService.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

namespace fs = std::filesystem;

// The accounts' GUIDs; their save folders are named from them.
const char* const kGuidA = "aaaaaaaa-0123-abcd-0123-0123456789ab";
const char* const kGuidB = "bbbbbbbb-0123-abcd-0123-0123456789ab";

// The folder name of a signed-in account with that GUID.
std::string FolderOf(const char* guid) {
  const ServerAccountRecord saved = GetChannelAccount();
  GetChannelAccount().Valid = 1;
  std::snprintf(GetChannelAccount().Guid, sizeof GetChannelAccount().Guid, "%s", guid);
  char name[kUserFolderNameBytes] = {};
  MakeUserFolderName(name, sizeof name);
  GetChannelAccount() = saved;
  return name;
}
const std::string& UserA() {
  static const std::string name = FolderOf(kGuidA);
  return name;
}
const std::string& UserB() {
  static const std::string name = FolderOf(kGuidB);
  return name;
}

// The web service as these tests script it: what it answers to each kind of request (the
// save-version request, the download, the upload), turned into the text the service sends
// when the test answers the request in flight. The service manager sends every request over
// the scripted connection and its parsers read the reply; the request's callback reaches the
// sync through the front end's queue, which an answer runs.
class ScriptedServer {
 public:
  enum Kind : uint32_t { kCloudSaveInfo, kDownload, kUpload, kNone };
  struct Answer {
    uint32_t result = ICloudSaveServer::kRequestSucceeded;  // anything else: every attempt fails
    CloudSaveReply reply;
    std::vector<uint8_t> blob;  // a download's bytes
  };

  ZelPtr<ServerMan> man{VunksTest::NewServerMan()};
  // Null once a test puts the loopback web service in its place.
  std::unique_ptr<ScriptedOnline::World> online = std::make_unique<ScriptedOnline::World>();
  TaskMan* tasks = nullptr;
  FrontendMan* frontEnd = nullptr;

  Answer& EditAnswer(Kind kind) { return m_Answers[kind]; }
  // Signed in as the account with that GUID (login state 11), or signed out.
  void SetSavedAccount(bool saved) { GetChannelAccount().Valid = saved ? 1 : 0; }
  void SetLoginState(uint32_t state) { man->SetLoginState(static_cast<int32_t>(state)); }
  void SignIn(const char* guid) {
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", guid);
    ScriptedOnline::SignIn(*man, record);
  }

  // The manager's update: the channel's pump, and a queued operation sent when it may go.
  void Pump() { man->LogicUpdate(0); }
  // Requests in flight or queued.
  size_t GetPendingCount() {
    Pump();
    return online->connector.Pending() + man->GetQueuedCount();
  }
  Kind GetPendingKind() {
    Pump();
    if (online->connector.Pending() > 0) return KindOfType(GetChannelRequestType());
    if (man->GetQueuedCount() == 0) return kNone;
    switch (man->GetQueuedRecord(man->GetHeadIndex()).operation) {
      case ServerMan::kOpRequestCloudSaveVersion: return kCloudSaveInfo;
      case ServerMan::kOpRequestCloudSave: return kDownload;
      case ServerMan::kOpSendCloudSave: return kUpload;
      default: return kNone;
    }
  }
  // Answers the request in flight with its kind's answer, then runs what the front end holds;
  // false when none waits.
  bool AnswerNext() {
    for (int i = 0; i < 3 && online->connector.Pending() == 0; ++i) Pump();
    if (online->connector.Pending() == 0) return false;
    const Kind kind = KindOfType(GetChannelRequestType());
    const Answer& answer = m_Answers[kind == kNone ? kCloudSaveInfo : kind];
    if (answer.result != ICloudSaveServer::kRequestSucceeded) {
      // The connection fails, and so does every retry.
      for (int i = 0; i < 20 && GetLastRequestResult() == kChannelRunning; ++i) {
        online->connector.AnswerOldest(ScriptedReply::Failure());
        Pump();
      }
    } else {
      online->connector.AnswerOldest(ScriptedReply::Text(ReplyText(kind, answer)));
      Pump();
    }
    RunFrontEnd();
    return true;
  }
  void AnswerAll() {
    for (int i = 0; i < 16 && AnswerNext(); ++i) {
    }
  }
  // The bytes of the last upload, as the web service received them.
  std::vector<uint8_t> GetUploaded() const {
    std::vector<uint8_t> bytes;
    for (const ScriptedOnline::Request& r : online->Sent())
      if (r.Param("op") == "set_save2") bytes.assign(r.body.begin(), r.body.end());
    return bytes;
  }
  uint32_t GetUploadCount() const {
    uint32_t n = 0;
    for (const ScriptedOnline::Request& r : online->Sent()) n += r.Param("op") == "set_save2" ? 1 : 0;
    return n;
  }

 private:
  static Kind KindOfType(int32_t type) {
    switch (type) {
      case kRequestCloudSaveVersion: return kCloudSaveInfo;
      case kRequestGetCloudSave: return kDownload;
      case kRequestStoreCloudSave: return kUpload;
      default: return kNone;
    }
  }
  // The reply the web service sends: the code (the status), the file's name, the second number,
  // the save version, the device text and the length, then a download's bytes; the upload's
  // reply enciphered.
  static std::string ReplyText(Kind kind, const Answer& answer) {
    const CloudSaveReply& r = answer.reply;
    std::string data;
    if (kind == kDownload) data.assign(answer.blob.begin(), answer.blob.end());
    const std::string device(r.text, strnlen(r.text, sizeof r.text));
    const std::string text = ScriptedOnline::CloudFileReplyText(r.status < 0 ? r.status : 0, r.number,
                                                                r.serverVersion, device, data);
    return kind == kUpload ? ScriptedOnline::Enciphered(text) : text;
  }
  // The front end's update, which runs its callback queue, at the test's game time.
  void RunFrontEnd() {
    frontEnd->LogicUpdate(tasks->GetGameTime());
    Pump();
  }

  Answer m_Answers[3];
};

// The labels of the cloud save's usage events.
std::vector<std::string>& SyncEvents() {
  static std::vector<std::string> events;
  return events;
}
void ObserveSyncEvents() {
  SyncEvents().clear();
  Analytics::SetObserver([](const char* category, const char* action, const char* label, bool) {
    if (std::string(category) == "Cloud Save" && std::string(action) == "Syncing") SyncEvents().push_back(label);
  });
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's save data in a save folder of its own, the sync service, the scripted server
// (an account saved, user B logged in) and a front end showing a screen, driven a frame at a
// time by the front end's harness with its scripted pointer.
struct CloudWorld {
  CommonGameData data;
  ZelPtr<TaskMan> tasks;
  ZelPtr<CallbackPool> pool;
  ZelPtr<FrontendMan> frontEnd;
  FrontEndTest::World front;
  std::unique_ptr<FrontEndHarness::UiWorld> ui;
  ZelPtr<BaseScreen> screen;
  ZelPtr<CloudFileMan> cloud;
  ScriptedServer server;
  std::string root;
  uint32_t callbacks = 0;

  std::string Path(const std::string& rel) const { return root + "/" + rel; }
  static CloudSyncScreens& Screens() { return CloudSyncScreens::Get(); }
  // A click through the pointer pass on the middle of a window of the screen (a pop-up's
  // button, a control of the panel) once it has arrived, then frames enough for what it opens
  // or closes to arrive.
  // The game time the test sets stays as it was: the sync's deadlines follow the test's clock.
  bool Click(BaseWindow* root, const char* name) {
    const uint32_t now = tasks->GetGameTime();
    ui->Frames(30);  // what was just put up slides in first
    const FrontEndHarness::WindowInfo at = FrontEndHarness::UiWorld::Find(root, name);
    if (at.window) {
      ui->Click(at);
      ui->Frames(27);
    }
    tasks->SetGameTime(now);
    return at.window != nullptr;
  }
  // Frames enough for the panels to arrive or leave, on the test's clock.
  void Settle() {
    const uint32_t now = tasks->GetGameTime();
    ui->Frames(30);
    tasks->SetGameTime(now);
  }
  // The newest pop-up on the screen (null for none).
  Q7_PopUpPanel* NewestPopUp() const {
    for (uint32_t n = frontEnd->GetPopUpCounter(); n-- > 0;)
      if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(screen->FindPanelByName(("PopUp" + std::to_string(n)).c_str())))
        return panel;
    return nullptr;
  }
  // The message of the newest pop-up, "" when none is open.
  std::string OpenPopUp() const {
    const Q7_PopUpPanel* panel = NewestPopUp();
    return panel && panel->GetMessage() ? panel->GetMessage()->GetText().c_str() : "";
  }
  std::string PopUpButton(uint32_t j) const {
    const Q7_PopUpPanel* panel = NewestPopUp();
    const Q7_StaticText* button = panel ? panel->GetButton(j) : nullptr;
    return button ? button->GetText().c_str() : "";
  }
  // Button j of the newest pop-up clicked; false when there is no such button.
  bool PressPopUp(uint32_t j) {
    Q7_PopUpPanel* panel = NewestPopUp();
    if (!panel || !panel->GetButton(j)) return false;
    return Click(screen->GetPanelParentWindow(), panel->GetButton(j)->GetName().c_str());
  }
  // A control of the progress panel clicked; false when it is missing or disabled (the click
  // is made all the same).
  bool Press(uint32_t slot, const char* name) {
    BaseWindow* control = Screens().FindControl(slot, name);
    if (!control) return false;
    const bool enabled = !control->HasFlag(BaseWindow::kFlagDisabled, true);
    return Click(screen->GetPanelParentWindow(), name) && enabled;
  }
  std::string Text(uint32_t slot, const char* name) const {
    const auto* text = dynamic_cast<const Q7_StaticText*>(Screens().FindControl(slot, name));
    return text ? text->GetText().c_str() : "(none)";
  }
  std::vector<int32_t> Frames(uint32_t slot, const char* name) const {
    const auto* graphic = dynamic_cast<const Q7_StaticGraphic*>(Screens().FindControl(slot, name));
    return graphic ? graphic->GetFrames() : std::vector<int32_t>{-1};
  }
  static std::string EdgeName(int32_t id) {
    const char* name = id == -1 ? nullptr : ScreenEdgeManager::GetEdgeName(id);
    return name ? name : "(none)";
  }
  CloudFileMan::Callback Counted() {
    return [this](const char* text, int32_t number) {
      EXPECT_STREQ(text, "");
      EXPECT_EQ(number, -1);
      ++callbacks;
    };
  }
  // The save files as the sync itself writes them before it asks the server.
  void WriteLocalFiles() {
    data.BuildProgressSummary(false);
    SaveDictionaryStore::GetInstance()->Save();
  }
  // The hash of the local files as the sync packs them.
  uint32_t LocalHash() {
    WriteLocalFiles();
    std::vector<uint8_t> blob;
    return CloudSaveBlob::Pack(root, UserB(), CloudSaveBlob::BuildFileList(root, UserB()), blob);
  }
  // The local files packed as the cloud's copy.
  std::vector<uint8_t> PackLocal(const std::string& user = UserB()) {
    WriteLocalFiles();
    std::vector<uint8_t> blob;
    EXPECT_NE(CloudSaveBlob::Pack(root, user, CloudSaveBlob::BuildFileList(root, user), blob), 0u);
    return blob;
  }
  void WriteRecord(uint32_t version, uint32_t hash, const std::string& user = UserB()) {
    CloudSaveBlob::SyncRecord record;
    record.serverVersion = version;
    record.contentHash = hash;
    ASSERT_TRUE(CloudSaveBlob::WriteSyncRecord(root, record, user));
  }
  // What the server's save record request answers.
  void ServerHolds(uint32_t version, int32_t status = CloudSaveReply::kStatusSaveExists) {
    CloudSaveReply& reply = server.EditAnswer(ScriptedServer::kCloudSaveInfo).reply;
    reply.serverVersion = version;
    reply.status = status;
  }
  void ServerUploads(uint32_t newVersion) {
    CloudSaveReply& reply = server.EditAnswer(ScriptedServer::kUpload).reply;
    reply.serverVersion = newVersion;
    reply.number = 77;
    std::snprintf(reply.text, sizeof(reply.text), "stored");
  }
  void ServerServes(const std::vector<uint8_t>& blob, uint32_t version) {
    ScriptedServer::Answer& answer = server.EditAnswer(ScriptedServer::kDownload);
    answer.blob = blob;
    answer.reply.serverVersion = version;
    answer.reply.status = CloudSaveReply::kStatusSaveExists;
  }
  void SetGameTime(uint32_t ms) {
    tasks->SetGameTime(ms);
    cloud->LogicUpdate(ms);
  }
};

void WithCloud(const std::function<void(CloudWorld&)>& body) {
  WithGameServices(
      [&] {
        VunksTest::TempFolder folder("vunks-cloud");
        SaveManager::SetSaveRoot(folder.Path().c_str());
        ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
        SaveData::RegisterContainerClasses();
        InstallGameHooks();
        // The web service's monitor has reported it reachable, as the installed hook reads it.
        ScriptedReachability reachability;
        reachability.Report(true);
        CloudWorld w;
        w.root = folder.Path();
        w.data.ResetSaveData();
        w.tasks = CreateService<TaskMan>(CLSID_TaskMan);
        w.pool = CreateService<CallbackPool>(CLSID_CallbackPool);
        w.frontEnd = CreateService<FrontendMan>(CLSID_FrontendMan);
        w.cloud = CreateService<CloudFileMan>(CLSID_CloudFileMan);
        ASSERT_TRUE(w.tasks && w.pool && w.frontEnd && w.cloud);
        SendBirth(w.pool.Get());
        w.tasks->SetRootTask(w.frontEnd);
        w.front = FrontEndTest::World{w.tasks.Get(), w.pool.Get(), w.frontEnd.Get()};
        w.ui = std::make_unique<FrontEndHarness::UiWorld>(w.front, 480.0f, 320.0f);
        w.screen = w.ui->OpenScreen(BaseScreen::StaticClass());
        ASSERT_TRUE(w.screen);
        w.frontEnd->SetCurrentScreen(w.screen.Get());
        SendBirth(w.cloud.Get());
        w.server.tasks = w.tasks.Get();
        w.server.frontEnd = w.frontEnd.Get();
        w.server.SignIn(kGuidB);
        // The key mappings as the game holds them from its start (a first load stores the
        // defaults).
        OSXInputMapper::GetInstance()->LoadMappings();
        ObserveSyncEvents();
        body(w);
        Analytics::SetObserver(nullptr);
        w.cloud.Reset();
        w.screen.Reset();
        w.tasks->KillTree();
        w.frontEnd->CleanUp();
        w.ui.reset();
        SaveManager::SetSaveRoot(nullptr);
      },
      {&RegisterDataClasses, &RegisterSaveServiceClasses, &RegisterFrontEndClasses});
}

// ---- Deciding -----------------------------------------------------------------------------

TEST(CloudSync, AFirstSyncAgainstAServerSaveAsksThePlayerAndKeepingTheLocalSaveUploadsIt) {
  WithCloud([](CloudWorld& w) {
    w.ServerHolds(3);
    w.ServerUploads(4);
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), false));
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateWaitingForRecord);
    EXPECT_EQ(w.server.GetPendingKind(), ScriptedServer::kCloudSaveInfo);
    ASSERT_TRUE(w.server.AnswerNext());
    // No record yet (version 0, hash 0) and a server save of version 3: the player decides.
    EXPECT_EQ(w.OpenPopUp(), "FEText.SyncConflict");
    EXPECT_EQ(SyncEvents(), std::vector<std::string>{"Sync conflict"});
    EXPECT_EQ(w.server.GetPendingCount(), 0u);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateWaitingForRecord);
    // Keep, then No, goes back to the question; Keep, then Yes, uploads.
    ASSERT_TRUE(w.PressPopUp(0));
    EXPECT_EQ(w.OpenPopUp(), "FEText.SyncConfirmKeep");
    ASSERT_TRUE(w.PressPopUp(1));
    EXPECT_EQ(w.OpenPopUp(), "FEText.SyncConflict");
    ASSERT_TRUE(w.PressPopUp(0));
    ASSERT_TRUE(w.PressPopUp(0));
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateUploading);
    ASSERT_EQ(w.server.GetPendingKind(), ScriptedServer::kUpload);
    const uint32_t hash = w.LocalHash();
    EXPECT_EQ(w.server.GetUploaded().size(), w.cloud->GetPackedSize());
    w.server.AnswerNext();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    EXPECT_EQ(w.callbacks, 1u);
    const CloudSaveBlob::SyncRecord record = CloudSaveBlob::ReadSyncRecord(w.root);
    EXPECT_EQ(record.serverVersion, 4u);
    EXPECT_EQ(record.contentHash, hash);
    EXPECT_EQ(record.replyNumber, 77u);
    EXPECT_STREQ(record.replyText, "stored");
    EXPECT_EQ(std::string(record.userId), UserB());
  });
}

TEST(CloudSync, TheRecordAndTheLocalHashDecideBetweenNothingUploadAndDownload) {
  WithCloud([](CloudWorld& w) {
    struct Case {
      const char* name;
      uint32_t recordVersion, serverVersion;
      bool sameHash;
      ScriptedServer::Kind transfer;  // kCloudSaveInfo: none
    };
    const Case cases[] = {
        {"in step", 5, 5, true, ScriptedServer::kCloudSaveInfo},
        {"local files changed", 5, 5, false, ScriptedServer::kUpload},
        {"server version 0", 0, 0, true, ScriptedServer::kUpload},
        {"server newer, local unchanged", 4, 5, true, ScriptedServer::kDownload},
        {"server older than the record", 6, 5, true, ScriptedServer::kUpload},
    };
    w.ServerUploads(6);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const uint32_t hash = w.LocalHash();
      w.WriteRecord(c.recordVersion, c.sameHash ? hash : hash ^ 1);
      w.ServerHolds(c.serverVersion);
      w.ServerServes(w.PackLocal(), c.serverVersion);
      const uint32_t uploads = w.server.GetUploadCount();
      ASSERT_TRUE(w.cloud->Sync(nullptr, false));
      w.server.AnswerNext();
      if (c.transfer == ScriptedServer::kCloudSaveInfo) {
        EXPECT_EQ(w.server.GetPendingCount(), 0u);
        EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
        continue;
      }
      ASSERT_EQ(w.server.GetPendingCount(), 1u);
      EXPECT_EQ(w.server.GetPendingKind(), c.transfer);
      if (c.transfer == ScriptedServer::kDownload) {
        EXPECT_EQ(SyncEvents().back(), "Downloading cloud save");
      }
      w.server.AnswerNext();
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
      // A download shows the progress panel even when the sync was started without it, and
      // the end waits for the panel's time.
      if (c.transfer == ScriptedServer::kDownload) {
        EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateHolding);
        w.SetGameTime(w.tasks->GetGameTime() + CloudFileMan::kPanelMinimumMs);
      }
      EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateFinished);
      EXPECT_EQ(w.server.GetUploadCount(), uploads + (c.transfer == ScriptedServer::kUpload ? 1u : 0u));
      const CloudSaveBlob::SyncRecord record = CloudSaveBlob::ReadSyncRecord(w.root);
      EXPECT_EQ(record.serverVersion, c.transfer == ScriptedServer::kUpload ? 6u : c.serverVersion);
      EXPECT_EQ(record.contentHash, w.LocalHash());
    }
    EXPECT_EQ(w.OpenPopUp(), "");
  });
}

TEST(CloudSync, ADownloadReloadsTheSaveTheSettingsAndTheKeyMappings) {
  WithCloud([](CloudWorld& w) {
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    const uint32_t jump = OSXInputMapper::GetInstance()->GetKeyForAction(kIGAJump);
    const uint32_t cloudJump = jump == 100 ? 101 : 100;
    // The cloud's copy: 1234 coins, a settings mark and another key for jumping.
    w.data.ReadSaveGameData()->SetCoins(1234);
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "CloudMark", 7, false);
    store->SetUInt(SaveDictionaryStore::kInputDictionary, "kIGAJump", cloudJump, false);
    w.ServerServes(w.PackLocal(), 9);
    // Locally something else, unchanged since the last sync at version 8.
    w.data.ReadSaveGameData()->SetCoins(5);
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "CloudMark", 1, false);
    store->SetUInt(SaveDictionaryStore::kInputDictionary, "kIGAJump", jump, false);
    w.WriteRecord(8, w.LocalHash());
    w.ServerHolds(9);
    ASSERT_TRUE(w.cloud->Sync(nullptr, false));
    w.server.AnswerAll();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    EXPECT_EQ(w.data.ReadSaveGameData()->GetCoins(), 1234u);
    EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, "CloudMark"), 7u);
    EXPECT_EQ(OSXInputMapper::GetInstance()->GetKeyForAction(kIGAJump), cloudJump);
    EXPECT_EQ(CloudSaveBlob::ReadSyncRecord(w.root).serverVersion, 9u);
  });
}

// The local save belongs to user A while B is signed in: A's files are kept aside first, then
// a blank save is uploaded (the server has none for B) or B's cloud save downloaded.
TEST(CloudSync, AnotherUsersSaveIsKeptAsideBeforeItIsReplaced) {
  WithCloud([](CloudWorld& w) {
    for (int32_t status : {CloudSaveReply::kStatusNoSave, CloudSaveReply::kStatusSaveExists}) {
      SCOPED_TRACE(status);
      w.data.ReadSaveGameData()->SetCoins(4321);
      w.WriteLocalFiles();
      const std::string saveOfA = ReadBytes(w.Path("savegame"));
      w.WriteRecord(3, 99, UserA());
      const std::string backup = std::string(CloudFileMan::kBackupFolder) + "/" + UserA() + "/";
      fs::remove_all(w.Path(CloudFileMan::kBackupFolder));
      w.ServerHolds(3, status);
      w.ServerUploads(1);
      w.data.ReadSaveGameData()->SetCoins(0);
      w.ServerServes(w.PackLocal(), 3);  // B's cloud save: no coins
      w.data.ReadSaveGameData()->SetCoins(4321);
      ASSERT_TRUE(w.cloud->Sync(nullptr, false));
      w.server.AnswerNext();
      EXPECT_EQ(ReadBytes(w.Path(backup + "savegame")), saveOfA);
      EXPECT_TRUE(fs::exists(w.Path(backup + "SaveData.xml")));
      EXPECT_TRUE(fs::exists(w.Path(backup + "syncinfo")));
      ASSERT_EQ(w.server.GetPendingCount(), 1u);
      EXPECT_EQ(w.server.GetPendingKind(), status == CloudSaveReply::kStatusNoSave ? ScriptedServer::kUpload
                                                                                   : ScriptedServer::kDownload);
      if (status == CloudSaveReply::kStatusSaveExists) {
        EXPECT_EQ(SyncEvents().back(), "Force sync to differrent user");
      }
      w.server.AnswerNext();
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
      // Either way B now plays a save without A's coins, recorded as B's.
      EXPECT_NE(w.data.ReadSaveGameData()->GetCoins(), 4321u);
      EXPECT_EQ(std::string(CloudSaveBlob::ReadSyncRecord(w.root).userId), UserB());
    }
  });
}

// ---- Starting and failing -----------------------------------------------------------------

TEST(CloudSync, WhatStopsASyncFromStartingAndWhatItReports) {
  WithCloud([](CloudWorld& w) {
    // A sync while one runs: refused at once with 4, the running one goes on.
    ASSERT_TRUE(w.cloud->Sync(nullptr, false));
    EXPECT_FALSE(w.cloud->Sync(w.Counted(), false));
    EXPECT_EQ(w.callbacks, 1u);
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultBusy);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateWaitingForRecord);
    w.server.EditAnswer(ScriptedServer::kCloudSaveInfo).result = 2;
    w.server.AnswerNext();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultFailed);

    // No saved account, not logged in, not reachable: 5, the callback at once.
    struct Case {
      const char* name;
      bool saved;
      uint32_t login;
      bool reachable;
    };
    for (const Case& c : {Case{"no saved account", false, 11, true}, Case{"login pending", true, 1, true},
                          Case{"unreachable", true, 11, false}}) {
      SCOPED_TRACE(c.name);
      w.server.SetSavedAccount(c.saved);
      w.server.SetLoginState(c.login);
      static bool s_Reachable;
      s_Reachable = c.reachable;
      CloudFileMan::SetGameFlowHooks({nullptr, nullptr, nullptr, [] { return s_Reachable; }});
      const uint32_t calls = w.callbacks;
      EXPECT_FALSE(w.cloud->Sync(w.Counted(), true));
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultNotStarted);
      EXPECT_EQ(w.callbacks, calls + 1);
      EXPECT_EQ(w.server.GetPendingCount(), 0u);
    }

    // The installed hook follows the web service's monitor: unknown or unreachable refuse too
    // (the world's own report, reachable, lets every other test's sync start).
    InstallGameHooks();
    w.server.SetSavedAccount(true);
    w.server.SetLoginState(11);
    ScriptedReachability monitor;
    for (const int report : {-1, 0}) {
      SCOPED_TRACE(report);
      if (report >= 0) monitor.Report(report == 1);
      const uint32_t calls = w.callbacks;
      EXPECT_FALSE(w.cloud->Sync(w.Counted(), true));
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultNotStarted);
      EXPECT_EQ(w.callbacks, calls + 1);
    }
    monitor.Report(true);
    EXPECT_TRUE(w.cloud->Sync(w.Counted(), true));
  });
}

// ---- Against the loopback web service -----------------------------------------------------

// The web service on 127.0.0.1 on a free port: a fresh database, certificates made at test time,
// a small password-hash count, and one account with cloud saving on.
struct LoopbackService : VunksTest::LoopbackWebService {
  LoopbackService() : LoopbackWebService("vunks-cloud-service") {
    VunksTest::LoopbackWebService::Options options;
    options.requestKey = VunksTest::LoopbackWebService::Hex(ScriptedOnline::Key().data(), ScriptedOnline::Key().size());
    options.fixtures =
        R"({"accounts": [{"guid": 7, "name": "Alice", "email": "alice@example.org", "password": "alice-password"}]})";
    options.passwordIterations = 1000;
    Start(options);
  }
  // The game's configuration for it: its address, the test's authority and the request key.
  void Configure() const {
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = Address();
    config.trustedAuthorities = AuthorityFile();
    config.requestKey = ScriptedOnline::Key();
    SetOnlineServiceConfig(config);
  }
};

// Until done holds, the manager's updates, the front end's and the sync's, on the test's clock;
// the replies of a real server are waited for within a guard of 60 s. False when it ran out.
bool Until(CloudWorld& w, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    w.server.man->LogicUpdate(0);
    w.frontEnd->LogicUpdate(w.tasks->GetGameTime());
    w.cloud->LogicUpdate(w.tasks->GetGameTime());
    std::this_thread::yield();
  }
  return true;
}

// One instance of the game signs in as Alice with her password, in the save folder it is given:
// a fresh account record, then the sign-in request and login state 11.
bool SignInAsAlice(CloudWorld& w) {
  ServerAccountRecord& account = GetChannelAccount();
  std::memset(&account, 0, sizeof account);
  account.ResultCode = kNoAccountResult;
  ServerAccountRecord typed{};
  std::snprintf(typed.Email, sizeof typed.Email, "%s", "alice@example.org");
  std::snprintf(typed.Password, sizeof typed.Password, "%s", "alice-password");
  if (!w.server.man->StartLogIn(typed, {})) return false;
  // The reply's code reaches the record; the slot is then free again for the next sign-in.
  const int32_t slot = GetSignInSlot();
  if (!Until(w, [slot] {
        return GetChannelAccount().ResultCode != kNoAccountResult &&
               g_pOnlineRequestHandler->GetState(slot) == OnlineRequestHandler::kStateIdle;
      }))
    return false;
  w.server.man->SetLoginState(ServerMan::kLoginStateSignedIn);
  return GetChannelAccount().Valid != 0;
}

// Two instances of one account, each with a save folder of its own in this test's process: the
// first uploads its save, the second, whose local files differ, takes the cloud's copy and ends
// with the same save bytes and the same coins.
TEST(CloudSyncLoopback, OneInstanceUploadsAndAnotherOfTheSameAccountDownloadsTheSaveByteForByte) {
  WithCloud([](CloudWorld& w) {
    LoopbackService service;
    ASSERT_TRUE(service.IsListening());
    w.server.online.reset();  // the real connection, not the scripted one
    ScriptedReachability reachability;
    reachability.Report(true);
    service.Configure();
    w.server.man->LoadSavedAccount();  // the sign-in slots; no account saved in this folder yet

    // Instance A: 1234 coins, uploaded by its first sync (the service holds no save).
    ASSERT_TRUE(SignInAsAlice(w));
    const std::string guid = GetChannelAccount().Guid;
    EXPECT_EQ(guid.size(), 36u);
    w.data.ReadSaveGameData()->SetCoins(1234);
    w.WriteLocalFiles();
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), false));
    ASSERT_TRUE(Until(w, [&] { return w.callbacks == 1; }));
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    char user[kUserFolderNameBytes] = {};
    MakeUserFolderName(user, sizeof user);
    const std::string savedByA = ReadBytes(w.Path("savegame"));
    ASSERT_FALSE(savedByA.empty());
    const uint32_t versionA = CloudSaveBlob::ReadSyncRecord(w.root).serverVersion;
    EXPECT_GT(versionA, 0u);

    // Instance B: a save folder of its own with other local files, signed in afresh.
    VunksTest::TempFolder folderB("vunks-cloud-b");
    SaveManager::SetSaveRoot(folderB.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    w.root = folderB.Path();
    w.data.ResetSaveData();
    w.data.ReadSaveGameData()->SetCoins(5);
    w.WriteLocalFiles();
    ASSERT_NE(ReadBytes(w.Path("savegame")), savedByA);
    ASSERT_TRUE(SignInAsAlice(w));
    EXPECT_EQ(std::string(GetChannelAccount().Guid), guid);
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), false));
    // No record yet here and a save on the server: the player takes the cloud's copy.
    ASSERT_TRUE(Until(w, [&] { return w.OpenPopUp() == "FEText.SyncConflict"; }));
    ASSERT_TRUE(w.PressPopUp(1));
    ASSERT_EQ(w.OpenPopUp(), "FEText.SyncConfirmOverwrite");
    ASSERT_TRUE(w.PressPopUp(0));
    ASSERT_TRUE(Until(w, [&] {
      if (w.cloud->GetState() == CloudFileMan::kStateHolding)
        w.SetGameTime(w.tasks->GetGameTime() + CloudFileMan::kPanelMinimumMs);
      return w.callbacks == 2;
    }));
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    EXPECT_EQ(ReadBytes(w.Path("savegame")), savedByA);
    EXPECT_EQ(w.data.ReadSaveGameData()->GetCoins(), 1234u);
    const CloudSaveBlob::SyncRecord record = CloudSaveBlob::ReadSyncRecord(w.root);
    EXPECT_EQ(record.serverVersion, versionA);
    EXPECT_EQ(std::string(record.userId), user);
  });
}

// The program as it runs until the online services exist: no server at all.
TEST(CloudSync, WithoutAServerASyncEndsAtOnceAndWritesNothing) {
  WithGameServices(
      [] {
        VunksTest::TempFolder folder("vunks-cloud");
        SaveManager::SetSaveRoot(folder.Path().c_str());
        ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
        InstallGameHooks();
        CommonGameData data;
        data.ResetSaveData();
        ZelPtr<CloudFileMan> cloud = CreateService<CloudFileMan>(CLSID_CloudFileMan);
        ASSERT_TRUE(cloud);
        SendBirth(cloud.Get());
        uint32_t calls = 0;
        EXPECT_FALSE(cloud->Sync([&](const char*, int32_t) { ++calls; }, true));
        EXPECT_EQ(cloud->GetResult(), CloudFileMan::kResultNotStarted);
        EXPECT_EQ(calls, 1u);
        EXPECT_FALSE(fs::exists(folder.File("savegame")));
        EXPECT_FALSE(fs::exists(folder.File("syncinfo")));
        cloud->OnAppActivated();  // the front end: the same sync, refused
        EXPECT_EQ(cloud->GetState(), CloudFileMan::kStateIdle);
        SaveManager::SetSaveRoot(nullptr);
      },
      {&RegisterDataClasses, &RegisterSaveServiceClasses});
}

TEST(CloudSync, DisabledByTheServerEndsWith7AndSaysSoOnceARun) {
  WithCloud([](CloudWorld& w) {
    w.ServerHolds(3, CloudSaveReply::kStatusDisabled);
    const uint32_t popUps = w.frontEnd->GetPopUpCounter();
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(w.cloud->Sync(nullptr, false));
      w.server.AnswerNext();
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultDisabledByServer);
      EXPECT_EQ(w.server.GetPendingCount(), 0u);
    }
    EXPECT_EQ(w.frontEnd->GetPopUpCounter(), popUps + 1);
    EXPECT_EQ(w.OpenPopUp(), "FEText.Cloud.DisabledByServer");
    EXPECT_EQ(w.PopUpButton(0), "FEText.Ok");
    EXPECT_EQ(w.PopUpButton(1), "");
  });
}

// Files that cannot be packed give hash 0, which a cleared record holds too: the sync ends
// with 3 before it decides anything, so the cloud's copy never replaces them.
TEST(CloudSync, LocalFilesThatCannotBePackedEndTheSyncBeforeAnyDecision) {
  WithCloud([](CloudWorld& w) {
    w.WriteRecord(0, 0);
    w.ServerHolds(3);
    w.ServerServes(w.PackLocal(), 3);
    // Settings too large for the blob.
    std::ofstream(w.Path("SaveData2.xml"), std::ios::binary) << std::string(CloudSaveBlob::kMaxBlobBytes, 'x');
    // The sync saves the settings itself first: keep them too large by failing that write.
    SaveFileSystem::SetWriteFaultAfter(0);
    ASSERT_TRUE(w.cloud->Sync(nullptr, false));
    SaveFileSystem::SetWriteFaultAfter(-1);
    w.server.AnswerNext();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultPackFailed);
    EXPECT_EQ(w.server.GetPendingCount(), 0u);
    EXPECT_EQ(w.OpenPopUp(), "");
  });
}

// A download that fails, at the server or in the blob, changes no save file or match folder.
TEST(CloudSync, AFailedDownloadLeavesEveryFileAndMatchFolderAsItWas) {
  WithCloud([](CloudWorld& w) {
    const std::string match = "AsyncSnapshots/" + UserB() + "/41/";
    fs::create_directories(w.Path(match));
    std::ofstream(w.Path(match + "landdata")) << "land";
    std::vector<uint8_t> good = w.PackLocal();
    std::vector<uint8_t> badCrc = good;
    badCrc[4] ^= 1;
    std::vector<uint8_t> otherUser = w.PackLocal(UserA());
    // More bytes than the sync's buffer holds: the reply is cut to the buffer.
    const std::vector<uint8_t> longer(CloudSaveBlob::kMaxBlobBytes + 1, 0x5a);
    struct Case {
      const char* name;
      std::vector<uint8_t> blob;
      uint32_t result;
      int32_t status;
    };
    const Case cases[] = {
        {"request failed", good, 2, 0},
        {"no save on the server", good, 1, CloudSaveReply::kStatusNoSave},
        {"wrong CRC", badCrc, 1, 0},
        {"another user's blob", otherUser, 1, 0},
        {"longer than the buffer", longer, 1, 0},
    };
    w.frontEnd->SetCurrentScreen(nullptr);  // no screen: no panel, so a failure ends the sync
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      w.WriteLocalFiles();
      const std::string save = ReadBytes(w.Path("savegame"));
      w.WriteRecord(1, w.LocalHash());
      w.ServerHolds(2);
      ScriptedServer::Answer& answer = w.server.EditAnswer(ScriptedServer::kDownload);
      answer.blob = c.blob;
      answer.result = c.result;
      answer.reply.status = c.status;
      ASSERT_TRUE(w.cloud->Sync(nullptr, false));
      w.server.AnswerAll();
      EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultFailed);
      EXPECT_EQ(ReadBytes(w.Path("savegame")), save);
      EXPECT_EQ(ReadBytes(w.Path(match + "landdata")), "land");
      EXPECT_EQ(CloudSaveBlob::ReadSyncRecord(w.root).serverVersion, 1u);
    }
    // A good blob replaces the user's match folders with those it holds.
    w.server.EditAnswer(ScriptedServer::kDownload) = ScriptedServer::Answer();
    fs::remove_all(w.Path(match));
    w.ServerServes(w.PackLocal(), 2);
    fs::create_directories(w.Path(match));
    w.WriteRecord(1, w.LocalHash());
    ASSERT_TRUE(w.cloud->Sync(nullptr, false));
    w.server.AnswerAll();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    EXPECT_FALSE(fs::exists(w.Path(match)));
  });
}

// ---- The progress panel -------------------------------------------------------------------

TEST(CloudSync, ThePanelStaysThreeSecondsAndAFailedDownloadWaitsForRetryOrAccept) {
  WithCloud([](CloudWorld& w) {
    w.SetGameTime(1000);
    w.ServerHolds(3);
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), true));
    const uint32_t slot = w.cloud->GetPanelIndex();
    ASSERT_NE(slot, CloudFileMan::kNoPanel);
    EXPECT_EQ(w.cloud->GetPanelDeadline(), 4000u);
    BasePanel* panel = w.Screens().FindPanel(slot);
    ASSERT_NE(panel, nullptr);
    w.Settle();
    EXPECT_TRUE(w.screen->IsPanelShown(static_cast<int32_t>(slot)));
    EXPECT_STREQ(panel->GetName().c_str(), "DownloadingFilePanel");
    EXPECT_EQ(CloudWorld::EdgeName(panel->m_Anchor.GetTopEdge()), "cfm_PopUpTop");
    EXPECT_EQ(CloudWorld::EdgeName(panel->m_Anchor.GetRightEdge()), "cfm_PopUpRight");
    using Edges = ScreenEdgeManager;
    const ScreenEdge* edge = Edges::GetEdge(Edges::FindEdge("cfm_RetryRight"));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->base, Edges::FindEdge("cfm_RetryLeft"));
    EXPECT_FLOAT_EQ(edge->value, 0.425f);
    EXPECT_EQ(edge->axis, 2u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u + 13u);
    // On the screen's edges: the panel 14 % of the width in from each side, the retry button
    // 5 % of the panel's width in from its left side.
    const float panelLeft = -239.0f + 0.14f * 478.0f, panelWidth = 478.0f * (1.0f - 2 * 0.14f);
    EXPECT_FLOAT_EQ(Edges::FindEdgePosition("cfm_PopUpLeft"), panelLeft);
    EXPECT_FLOAT_EQ(Edges::FindEdgePosition("cfm_RetryRight"), panelLeft + 0.05f * panelWidth + 0.425f * panelWidth);
    // Its four controls: the title, the graphic and two buttons, disabled at first.
    ASSERT_NE(w.Screens().FindControl(slot, "DownloadFileTitle"), nullptr);
    ASSERT_NE(w.Screens().FindControl(slot, "cfm_DownloadingMesh"), nullptr);
    EXPECT_EQ(w.Text(slot, "DownloadFileTitle"), "FEText.Cloud.Syncing");
    EXPECT_EQ(w.Frames(slot, "cfm_DownloadingMesh"), std::vector<int32_t>{298});
    auto* graphic = dynamic_cast<EdgeCollectionEntity*>(w.Screens().FindControl(slot, "cfm_DownloadingMesh"));
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(CloudWorld::EdgeName(graphic->m_Anchor.GetBottomEdge()), "cfm_RetryTop");
    EXPECT_EQ(w.Text(slot, "cfm_RetryButton"), "FEText.Retry");
    EXPECT_EQ(w.Text(slot, "AcceptButton"), "FEText.NextScreen");
    EXPECT_FALSE(w.Press(slot, "cfm_RetryButton"));  // disabled at first
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateWaitingForRecord);

    // Conflict: the player takes the cloud's copy, whose download fails.
    w.server.AnswerNext();
    w.PressPopUp(1);
    ASSERT_EQ(w.OpenPopUp(), "FEText.SyncConfirmOverwrite");
    w.PressPopUp(0);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateDownloading);
    w.server.EditAnswer(ScriptedServer::kDownload).result = 2;
    w.server.AnswerNext();
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateDownloading);
    EXPECT_EQ(w.Text(slot, "DownloadFileTitle"), "FEText.SyncError");
    EXPECT_EQ(w.Frames(slot, "cfm_DownloadingMesh"), std::vector<int32_t>{299});
    // Retry asks again, with the buttons disabled meanwhile.
    ASSERT_TRUE(w.Press(slot, "cfm_RetryButton"));
    EXPECT_EQ(w.Text(slot, "DownloadFileTitle"), "FEText.SyncSaveGame");
    EXPECT_EQ(w.Frames(slot, "cfm_DownloadingMesh"), std::vector<int32_t>{298});
    EXPECT_FALSE(w.Press(slot, "AcceptButton"));
    EXPECT_EQ(w.OpenPopUp(), "");
    ASSERT_EQ(w.server.GetPendingCount(), 1u);
    EXPECT_EQ(w.server.GetPendingKind(), ScriptedServer::kDownload);
    w.server.AnswerNext();
    // Accept, then No, changes nothing; Accept, then Yes, gives up with 2.
    ASSERT_TRUE(w.Press(slot, "AcceptButton"));
    EXPECT_EQ(w.OpenPopUp(), "FEText.SyncConfirmContinue");
    w.PressPopUp(1);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateDownloading);
    ASSERT_TRUE(w.Press(slot, "AcceptButton"));
    w.PressPopUp(0);
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultFailed);
    // Less than three seconds after the panel came up: the end is held back until then.
    w.SetGameTime(2000);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateHolding);
    EXPECT_EQ(w.callbacks, 0u);
    // A sync refused meanwhile does not change what this one reports.
    EXPECT_FALSE(w.cloud->Sync(nullptr, false));
    w.SetGameTime(3980);
    EXPECT_EQ(w.callbacks, 0u);
    w.SetGameTime(4000);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateFinished);
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultFailed);
    EXPECT_EQ(w.callbacks, 1u);
    EXPECT_EQ(w.cloud->GetPanelIndex(), CloudFileMan::kNoPanel);
    // The panel slides away and leaves the screen.
    w.Settle();
    EXPECT_EQ(w.Screens().FindPanel(slot), nullptr);
  });
}

TEST(CloudSync, ASyncDoneAfterOneSecondIsReportedTwoSecondsLaterAndAClosedPanelEndsIt) {
  WithCloud([](CloudWorld& w) {
    const uint32_t hash = w.LocalHash();
    w.WriteRecord(5, hash);
    w.ServerHolds(5);
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), true));
    w.SetGameTime(1000);
    w.server.AnswerNext();
    EXPECT_EQ(w.cloud->GetResult(), CloudFileMan::kResultSynced);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateHolding);
    w.SetGameTime(2980);
    EXPECT_EQ(w.callbacks, 0u);
    w.SetGameTime(3000);
    EXPECT_EQ(w.callbacks, 1u);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateFinished);

    // The front end closes the panel (its screen goes): the sync ends without its callback,
    // and a reply still on its way is not acted on.
    ASSERT_TRUE(w.cloud->Sync(w.Counted(), true));
    const uint32_t slot = w.cloud->GetPanelIndex();
    ASSERT_NE(slot, CloudFileMan::kNoPanel);
    w.frontEnd->DestroyCurrentScreen();
    w.screen.Reset();
    w.ui->Frames(2);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateFinished);
    EXPECT_EQ(w.cloud->GetPanelIndex(), CloudFileMan::kNoPanel);
    w.server.AnswerNext();
    w.SetGameTime(10000);
    EXPECT_EQ(w.callbacks, 1u);
  });
}

// ---- During a game ------------------------------------------------------------------------

TEST(CloudSync, DuringAGameOnlyAWarningIsShownAndNothingMoves) {
  WithCloud([](CloudWorld& w) {
    static uint32_t s_State;
    s_State = 5;
    CloudFileMan::SetGameFlowHooks({[] { return s_State; }, [] { return 0u; }, &IsAsyncMatchRunning, nullptr});
    w.WriteLocalFiles();
    const std::string save = ReadBytes(w.Path("savegame"));
    w.WriteRecord(2, 1);
    w.ServerHolds(3);
    w.cloud->OnAppActivated();
    EXPECT_TRUE(w.cloud->IsInGameCheckMarked());
    w.cloud->OnAppActivated();  // one check at a time
    ASSERT_EQ(w.server.GetPendingCount(), 1u);
    w.server.AnswerNext();
    EXPECT_EQ(w.OpenPopUp(), "FEText.Sync.InGame");
    EXPECT_EQ(w.PopUpButton(0), "FEText.Accept");
    EXPECT_EQ(w.server.GetPendingCount(), 0u);
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateIdle);
    EXPECT_EQ(ReadBytes(w.Path("savegame")), save);
    EXPECT_TRUE(w.cloud->IsInGameCheckMarked());
    w.PressPopUp(0);
    EXPECT_FALSE(w.cloud->IsInGameCheckMarked());
    // In step with the server: nothing shown, the check cleared.
    w.ServerHolds(2);
    w.cloud->OnAppActivated();
    w.server.AnswerNext();
    EXPECT_EQ(w.OpenPopUp(), "");
    EXPECT_FALSE(w.cloud->IsInGameCheckMarked());
    // Leaving the game, or playing an asynchronous match: no check. Back in the front end: a
    // sync.
    s_State = 7;
    w.cloud->OnAppActivated();
    EXPECT_EQ(w.server.GetPendingCount(), 0u);
    s_State = 5;
    TurnBasedMatchHelper matches;
    VunksTest::ScriptedAsyncGames matchesGames{matches};
    matchesGames.SetMatchRunning(true);
    w.cloud->OnAppActivated();
    EXPECT_EQ(w.server.GetPendingCount(), 0u);
    matchesGames.SetMatchRunning(false);
    s_State = 3;
    w.cloud->OnAppActivated();
    EXPECT_EQ(w.cloud->GetState(), CloudFileMan::kStateWaitingForRecord);
  });
}

// ---- The sync mode and the record ---------------------------------------------------------

TEST(CloudSync, TheModeIsStoredAndTheRecordResetForTheSignedInUser) {
  WithCloud([](CloudWorld& w) {
    EXPECT_EQ(w.cloud->GetSyncMode(), 0u);
    w.cloud->SetSyncMode(2);
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(SaveDictionaryStore::kSettingsDictionary,
                                                         CloudFileMan::kSyncModeKey),
              2);
    EXPECT_EQ(w.cloud->GetSyncMode(), 0u);
    w.WriteRecord(8, 1234, UserA());
    uint8_t record[CloudSaveBlob::kRecordBytes];
    w.cloud->GetSyncRecord(record);
    EXPECT_EQ(record[44], 8);
    w.cloud->ResetSyncRecord();
    const CloudSaveBlob::SyncRecord reset = CloudSaveBlob::ReadSyncRecord(w.root);
    EXPECT_EQ(reset.version, 0u);
    EXPECT_EQ(reset.serverVersion, 0u);
    EXPECT_EQ(reset.contentHash, 0u);
    EXPECT_EQ(std::string(reset.userId), UserB());
    uint32_t calls = 0;
    w.cloud->ChooseSyncMode([&](const char*, int32_t n) { calls += n == -1; });
    EXPECT_EQ(calls, 1u);
  });
}

}  // namespace
