/*
 * Runs a game start inside a process of its own and records what happens to its services and
 * tasks. Probe classes take the class ids of those services and tasks, and each one appends
 * prefixed text to a shared log that tests read back by prefix or position. WithGame sets the
 * clock, the set of classes, the folders and the resource manager first, and only then creates the
 * application, runs the test's body and tears everything down. The setters for the save folder and
 * the string tables leave their values in globals that WithGame reads, so they have to be called
 * before it. The tick helpers are for use inside the body.
 */
#include "GameStartFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Support/EngineTest.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "Support/NullAudioMan.h"
#include "XInput/DisplayMetrics.h"
#include "XApp/Service.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelTime.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"
#include "ZelHelp/Zel3dAppBase.h"
#include "XS/XSUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "XSound/XSoundUnit.h"
#include "XZip/XZipUnit.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"
#include "ZelHelp/ZelHelpUnit.h"

std::vector<BundleRequest>& BundleRequests() {
  static std::vector<BundleRequest> requests;
  return requests;
}

// Entries have the form prefix, colon, class name. Probe services write new and add; probe tasks
// write new, init, post, building, clean, held and in.
std::vector<std::string>& GameLog() {
  static std::vector<std::string> log;
  return log;
}

// The match is made at position 0 only, so "init:" turns "init:PlayerMan" into "PlayerMan" and
// ignores text that has the prefix further along. Log order and duplicates are kept.
std::vector<std::string> GameLogged(const char* prefix) {
  std::vector<std::string> out;
  const std::string p(prefix);
  for (const std::string& s : GameLog())
    if (s.rfind(p, 0) == 0) out.push_back(s.substr(p.size()));
  return out;
}

// Two indices can be compared to test the order of events, but -1 for an absent entry sorts before
// every real one, so check for presence as well.
int GameLogIndex(const std::string& text) {
  for (size_t i = 0; i < GameLog().size(); ++i)
    if (GameLog()[i] == text) return static_cast<int>(i);
  return -1;
}

namespace {
uint32_t g_Clock = 1000;
// Time stands still between calls of SetTestClock; Tick does not move this clock.
uint64_t TestClock() { return g_Clock; }

// A service of the engine tree standing where a game service will be.
template <const _ZELGUID* Id>
class ProbeService : public Service {
 public:
  // The class id is the template argument, so each probe has its own name and class object
  // although the code is shared.
  static const char* s_Name;
  static XServiceClass s_Class;
  ZelClass* ZelGetObjectClass() override { return &s_Class; }
  ProbeService() { GameLog().push_back(std::string("new:") + s_Name); }
  int32_t HandleMessage(const Message* msg) override {
    // Logs the birth message and then passes it on, so Service still does its own handling.
    if (msg && msg->type == kMsgTaskBirth) GameLog().push_back(std::string("add:") + s_Name);
    return Service::HandleMessage(msg);
  }
  uint32_t GetUpdateType() override { return 0; }
};

// A task of the game tree standing where a manager will be.
template <const _ZELGUID* Id>
class ProbeTaskOf : public BaseManager {
 public:
  static const char* s_Name;
  static XEntityClass s_Class;
  ZelClass* ZelGetObjectClass() override { return &s_Class; }
  ProbeTaskOf() { GameLog().push_back(std::string("new:") + s_Name); }
  // This override and the ones below only log; none of them calls the BaseManager version.
  void Initialize() override { GameLog().push_back(std::string("init:") + s_Name); }
  void PostInitialize() override {
    GameLog().push_back(std::string("post:") + s_Name);
    // Created while the game flow reports a game build in progress.
    StartUp* startUp = StartUp::GetInstance();
    // The extra entry comes right after this task's "post:" entry, and appears only if StartUp
    // exists and reports a pending build at that moment.
    if (startUp && startUp->GetCommonGameData().GetGameBuildPending())
      GameLog().push_back(std::string("building:") + s_Name);
  }
  void CleanUp() override {
    GameLog().push_back(std::string("clean:") + s_Name);
    // Cleaned up while the game flow still points at a task of the dying half.
    GameFlow* flow = GameFlow::GetInstance();
    // Either pointer is enough for a "held:" entry, and it need not point at the task being
    // cleaned up. With no GameFlow nothing is added.
    if (flow && (flow->GetFrontEnd() || flow->GetGameLogic())) GameLog().push_back(std::string("held:") + s_Name);
  }
  void InputUpdate(uint32_t, uint32_t flags, uint32_t) override {
    // The flags end the entry in decimal: flags 3 given to the GameLogic probe log
    // "in:GameLogic:3".
    GameLog().push_back(std::string("in:") + s_Name + ":" + std::to_string(flags));
  }
};

// PROBE_SERVICE(LoadMan) sets the name "LoadMan", builds s_ProbeLoadMan_Record with CLSID_LoadMan
// and the probe's size, and defines the class object on that record with a factory for the probe.
// The argument must therefore be the exact suffix of an existing CLSID_ constant.
#define PROBE_SERVICE(N)                                                                              \
  template <>                                                                                         \
  const char* ProbeService<&CLSID_##N>::s_Name = #N;                                                  \
  const XBase::MemberRecord s_Probe##N##_Record = {#N, 0, sizeof(ProbeService<&CLSID_##N>), &CLSID_##N, \
                                                   &g_VunksVUDUnit, 0, 0, 0, nullptr, nullptr};       \
  template <>                                                                                         \
  XServiceClass ProbeService<&CLSID_##N>::s_Class(&s_Probe##N##_Record, Service::StaticClass(),       \
                                                  &ZelFactory<ProbeService<&CLSID_##N>>);

// Same pattern as PROBE_SERVICE, but with an XEntityClass whose parent is BaseManager.
#define PROBE_TASK(N)                                                                                 \
  template <>                                                                                         \
  const char* ProbeTaskOf<&CLSID_##N>::s_Name = #N;                                                   \
  const XBase::MemberRecord s_Probe##N##_Record = {#N, 0, sizeof(ProbeTaskOf<&CLSID_##N>), &CLSID_##N, \
                                                   &g_VunksVUDUnit, 0, 0, 0, nullptr, nullptr};       \
  template <>                                                                                         \
  XEntityClass ProbeTaskOf<&CLSID_##N>::s_Class(&s_Probe##N##_Record, BaseManager::StaticClass(),     \
                                                &ZelFactory<ProbeTaskOf<&CLSID_##N>>);

// These lines only define the classes. A new probe also needs an entry in kProbes to be
// registered, and one in kRealServiceProbes if a real class can take its place.
PROBE_SERVICE(LoadMan)
PROBE_SERVICE(TextMan)
PROBE_SERVICE(RawInputTranslator)
PROBE_SERVICE(ParserMan)
PROBE_SERVICE(ParticleMan)
PROBE_SERVICE(NetworkMan)
PROBE_SERVICE(ParticleService)
PROBE_SERVICE(SoundBankMan)
PROBE_SERVICE(CallbackPool)
PROBE_SERVICE(SaveGameUI)
PROBE_SERVICE(AutoSaveMan)
PROBE_SERVICE(RandomLandscape)
PROBE_SERVICE(FadeMan)
PROBE_SERVICE(ServerMan)
PROBE_SERVICE(CloudFileMan)
PROBE_SERVICE(Q7_FriendsMan)
PROBE_SERVICE(LeaderboardsMan)
PROBE_SERVICE(Q7_ExternalControlsManager)
PROBE_SERVICE(ScreenEdgeManageriPhone)
PROBE_TASK(PlayerMan)
PROBE_TASK(FrontendBackground)
PROBE_TASK(FrontEndParserMan)
PROBE_TASK(CardPackParserMan)
PROBE_TASK(AchievementsMan)
PROBE_TASK(FrontendMan)
PROBE_TASK(ReplayMan)
PROBE_TASK(GameLogic)
PROBE_TASK(ScreenGloomMan)

bool g_RealServices = false;

// The probes that the framework's own services replace.
ZelClass* const kRealServiceProbes[] = {
    &ProbeService<&CLSID_LoadMan>::s_Class, &ProbeService<&CLSID_TextMan>::s_Class,
    &ProbeService<&CLSID_ParserMan>::s_Class, &ProbeService<&CLSID_SoundBankMan>::s_Class,
    &ProbeService<&CLSID_SaveGameUI>::s_Class, &ProbeTaskOf<&CLSID_CardPackParserMan>::s_Class,
};

ZelClass* const kProbes[] = {
    &ProbeService<&CLSID_LoadMan>::s_Class, &ProbeService<&CLSID_TextMan>::s_Class,
    &ProbeService<&CLSID_RawInputTranslator>::s_Class, &ProbeService<&CLSID_ParserMan>::s_Class,
    &ProbeService<&CLSID_ParticleMan>::s_Class, &ProbeService<&CLSID_NetworkMan>::s_Class,
    &ProbeService<&CLSID_ParticleService>::s_Class, &ProbeService<&CLSID_SoundBankMan>::s_Class,
    &ProbeService<&CLSID_CallbackPool>::s_Class, &ProbeService<&CLSID_SaveGameUI>::s_Class,
    &ProbeService<&CLSID_AutoSaveMan>::s_Class, &ProbeService<&CLSID_RandomLandscape>::s_Class,
    &ProbeService<&CLSID_FadeMan>::s_Class, &ProbeService<&CLSID_ServerMan>::s_Class,
    &ProbeService<&CLSID_CloudFileMan>::s_Class, &ProbeService<&CLSID_Q7_FriendsMan>::s_Class,
    &ProbeService<&CLSID_LeaderboardsMan>::s_Class, &ProbeService<&CLSID_Q7_ExternalControlsManager>::s_Class,
    &ProbeService<&CLSID_ScreenEdgeManageriPhone>::s_Class, &ProbeTaskOf<&CLSID_PlayerMan>::s_Class,
    &ProbeTaskOf<&CLSID_FrontendBackground>::s_Class, &ProbeTaskOf<&CLSID_FrontEndParserMan>::s_Class,
    &ProbeTaskOf<&CLSID_CardPackParserMan>::s_Class, &ProbeTaskOf<&CLSID_AchievementsMan>::s_Class,
    &ProbeTaskOf<&CLSID_FrontendMan>::s_Class, &ProbeTaskOf<&CLSID_ReplayMan>::s_Class,
    &ProbeTaskOf<&CLSID_GameLogic>::s_Class, &ProbeTaskOf<&CLSID_ScreenGloomMan>::s_Class,
};

// The card-pack manager is a data class: its probe stands in its place only when registered
// before the data classes (the first class registered under an id is the one created).
void RegisterCardPackProbe() {
  // With real services nothing is registered here, so the data classes' own card-pack manager is
  // the first under its id.
  if (!g_RealServices) ZelRegisterClass(&ProbeTaskOf<&CLSID_CardPackParserMan>::s_Class);
}

void RegisterGameProbes() {
  ZelRegisterClass(TaskObject::StaticClass());
  ZelRegisterClass(BaseManager::StaticClass());
  ZelRegisterClass(BaseEntity::StaticClass());
  ZelRegisterClass(TaskMan::StaticClass());
  ZelRegisterClass(StartUp::StaticClass());
  ZelRegisterClass(GameFlow::StaticClass());
  ZelRegisterClass(BaseSound::StaticClass());  // the sounds the application plays and pans
  ZelRegisterClass(Player::StaticClass());     // the players of the test's player manager
  for (ZelClass* c : kProbes) {
    bool replaced = false;
    // Without real services the right-hand side is false for every entry, so all probes are
    // registered. With them, the six in kRealServiceProbes are left out; a probe registered here
    // would come before the real class below and be the one created.
    for (ZelClass* r : kRealServiceProbes) replaced = replaced || (g_RealServices && r == c);
    if (!replaced) ZelRegisterClass(c);
  }
  if (g_RealServices) {
    // Five real classes for six omitted probes: the sixth, the card-pack manager, comes with the
    // data classes.
    ZelRegisterClass(ParserMan::StaticClass());
    ZelRegisterClass(TextMan::StaticClass());
    ZelRegisterClass(SoundBankMan::StaticClass());
    ZelRegisterClass(LoadMan::StaticClass());
    ZelRegisterClass(SaveGameUI::StaticClass());
  }
}
}  // namespace

void SetTestClock(uint32_t ms) { g_Clock = ms; }

namespace {
std::string g_SaveFolder;
}  // namespace

void SetGameSaveFolder(const std::string& folder) { g_SaveFolder = folder; }

bool g_HasBundleStrings = false;
XrmTest::StringTables g_BundleStrings;
void SetGameBundleStrings(const XrmTest::StringTables* tables) {
  // The flag is kept apart from the tables so that an empty set of tables still produces a file,
  // while null produces none. The tables are copied, so the caller's object is not needed after
  // the call.
  g_HasBundleStrings = tables != nullptr;
  g_BundleStrings = tables ? *tables : XrmTest::StringTables{};
}

void WithGame(const std::function<void(VunksVUDApp&)>& body, float width, float height, bool logo,
              bool realServices) {
  VunksTest::InFreshProcess([&] {
    // Must be set before StartEngine, because the registration functions passed to it read this
    // flag.
    g_RealServices = realServices;
    ZelSetClockOverride(&TestClock);
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXCtrUnit, &RegisterZelHelpUnit,
                            &RegisterXSOglUnit, &RegisterXRenderUnit, &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXSoundUnit,
                            &RegisterXZipUnit, &RegisterXInputUnit, &RegisterVunksVUDUnit,
                            &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXCtrClasses,
                            &RegisterZelHelpClasses, &RegisterXSOglClasses, &RegisterXRenderClasses, &RegisterXSClasses,
                            &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses, &RegisterXInputClasses,
                            &RegisterXZipClasses, &RegisterCardPackProbe, &RegisterDataClasses, &RegisterNullAudioClasses,
                            &RegisterGameProbes});
    // The recording render manager, whose calls the tests read.
    ZelHelp::Zel3dAppBase::SetRenderManagerClass(CLSID_XRecordingRenderManager);
    // Cleared after the engine has started and before the application exists, so the log begins
    // with this game.
    GameLog().clear();
    // The process id in the name keeps games running at the same time in different processes out
    // of each other's folders.
    const std::string folder = std::filesystem::temp_directory_path() / ("vunks-game-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder + "/Contents/Resources/Bundles");
    if (g_HasBundleStrings) {
      const std::vector<uint8_t> bytes = XrmTest::WriteStringTables(g_BundleStrings);
      // The stream closes at the end of this block, so the file is complete before the application
      // is created.
      std::ofstream strings(folder + "/Contents/Resources/Bundles/BundleStrings.zel", std::ios::binary);
      strings.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::create_directories(folder + "/Contents/Resources/Audio");
    std::filesystem::create_directories(folder + "/Contents/Resources/Movie");
    if (realServices) {
      // The build's data, where the game's storage names find it ("common:" and "data:" are
      // both the resources folder).
      const std::filesystem::path built = VUNKS_DATA_DIR;
      const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
      // Both trees land in one folder, and "data" is copied second, so a file present in both ends
      // up as the one from "data".
      std::filesystem::copy(built / "common", folder + "/Contents/Resources", options);
      std::filesystem::copy(built / "data", folder + "/Contents/Resources", options);
    }
    // The player's saves go below the test's folder (or the one it names), never into the
    // user's own.
    const std::string saves = g_SaveFolder.empty() ? folder + "/save" : g_SaveFolder;
    std::filesystem::create_directories(saves);
    // The environment and the bundle path are set before CreateGameApplication, so the game finds
    // the test's folders from its first access.
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    SetAppBundlePath(folder.c_str());
    SetDisplayWidth(width);
    SetDisplayHeight(height);
    // The manager as the program makes it, with the game's pool sizes, telling the test of
    // the game's bundle requests.
    XrmTest::SizePools(VunksGetSettingsTable());
    if (logo) {
      ZelPtr<XSpriteSetDescriptor> d = XrmTest::MakeSpriteSet("JovLogo", 512, 256);
      XrmTest::LoadDescriptors("JovLogo", {d.Get()});
    }
    // Installed after the logo is loaded, so recording starts from here. The callback captures
    // nothing and reaches the list through BundleRequests; a null name is stored as empty text.
    XrmTest::Grm()->SetBundleObserver(
        [](void*, const char* name, bool load, ZelResult result) {
          BundleRequests().push_back({name ? name : "", load, result});
        },
        nullptr);
    // A failed ASSERT returns from this lambda, so body never gets a null application.
    ASSERT_GE(CreateGameApplication(), 0);
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    ASSERT_NE(app, nullptr);
    body(*app);
    // The application goes before its folder does, so its files are still there during teardown.
    // The error_code overload keeps a failed removal from throwing.
    DestroyGameApplication();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

void Tick(VunksVUDApp& app, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    // Each round is one logic update followed by one rendered frame. Tick(app, 5) gives the
    // application 100 ms in steps of 20, while the test clock keeps its value.
    app.AppLogicUpdate(20);
    // As the platform's frame does: the reset-prompt record first, then the two passes.
    RecordResetPromptShownOnce();
    app.AppRenderPass1(20);
    app.AppRenderPass2(20);
  }
}

bool TickUntilStartUpTick(VunksVUDApp& app, uint32_t n, uint32_t limit) {
  // The loop ends once the count reaches or passes n, but only an exact hit returns true: with n =
  // 5, a count that jumps from 4 to 6 gives false. The application's StartUp must exist.
  for (uint32_t i = 0; i < limit && app.GetStartUp()->GetTickCount() < n; ++i) Tick(app, 1);
  return app.GetStartUp()->GetTickCount() == n;
}

bool TickUntilState(VunksVUDApp& app, uint32_t state, uint32_t limit) {
  for (uint32_t i = 0; i < limit; ++i) {
    // Fetched anew each round, since a tick may create or destroy the game flow. The check comes
    // before the tick, so a state already reached costs no ticks.
    GameFlow* flow = GameFlow::GetInstance();
    if (flow && flow->GetState() == state) return true;
    Tick(app, 1);
  }
  // Looks once more after the loop, so a state reached by the very last tick still counts. With
  // limit 0 this is the only check.
  GameFlow* flow = GameFlow::GetInstance();
  return flow && flow->GetState() == state;
}
