/*
 * Starts an application in a fresh process and checks the engine at several stages of its life.
 * ProbeApp overrides two hooks that run inside Create, so their checks see a half-started engine,
 * and the test body then checks the finished start and the shutdown. The temporary folder, the
 * class registration and the current argument list have to be in place before Create. The
 * remaining tests cover the configuration file read by default and the mounting of folders and zip
 * archives in front of the base directory.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "Support/EngineTest.h"
#include "XApp/TimerService.h"
#include "XApp/XAppIds.h"
#include "XBase/XActionRebuild.h"
#include "XBase/XLog.h"
#include "XBase/ZelDebug.h"
#include "XBase/Zelmo.h"
#include "XS/XCamera.h"
#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"
#include "XRender/XRecordingRenderManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmIds.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

using ZelHelp::ZelTaskAppBase;
using Calls = std::vector<XRecordingRenderManager::Call>;

// What a class initialised during the start saw.
uint32_t g_LevelDuringClassInit = 0;
// Both globals start at values the test does not expect, 0 and true against 20 and false, so a
// callback that never ran cannot pass.
bool g_RebuildDuringClassInit = true;
ZelResult RecordClassInit(ZelClass*) {
  g_LevelDuringClassInit = ZelGetLogLevel();
  g_RebuildDuringClassInit = ZelIsActionRebuildOn();
  return ZEL_OK;
}
const XBase::MemberRecord kLateRecord = {"LateClass", 0, 0, nullptr, &g_XRenderUnit, 0, 0, 0, nullptr, nullptr};
// The factory argument is null: the class is there for its init callback and not to make objects.
ZelClass g_LateClass(&kLateRecord, nullptr, nullptr, kZelCategoryPlain, &RecordClassInit);

// Records the state of the engine at the two hooks of the start.
class ProbeApp : public ZelTaskAppBase {
 public:
  std::vector<std::string> events;

  // At this point the resource managers, the task manager and the timer task exist, but the render
  // manager does not.
  void ProcessCommandLine() override {
    events.push_back("command line");
    IZelmo* mo = Zelmo::GetInstance();
    EXPECT_NE(mo->FindService(CLSID_XResourceManager), nullptr);
    EXPECT_NE(GetDataResourceManager(), nullptr);
    EXPECT_EQ(mo->FindService(CLSID_XDataResourceManager), static_cast<IXTypedObject*>(GetDataResourceManager()));
    // A failed ASSERT leaves only this hook, and with it skips the base call at the end; the test
    // itself runs on.
    ASSERT_NE(GetTaskManager(), nullptr);
    EXPECT_TRUE(GetTaskManager()->IsSplitMode());
    const uint32_t first = TaskManager::GetFirstChildTaskId(kRootTaskId);
    ASSERT_NE(TaskManager::GetTask(first), nullptr);
    EXPECT_TRUE(TaskManager::GetTask(first)->GetClass()->IsKindOf(TimerService::StaticClass()));
    EXPECT_EQ(TaskManager::GetParentTaskId(first), kRootTaskId);
    EXPECT_EQ(GetRenderManager(), nullptr);
    // The override replaces the base step, so it has to hand on to it or the start would go on
    // without it.
    ZelTaskAppBase::ProcessCommandLine();
  }
  void OnRenderInit() override {
    events.push_back("render init");
    auto* rm = XRecordingRenderManager::GetLastInstance();
    ASSERT_NE(rm, nullptr);
    // The settings have been handed over but kInitialize has not been recorded yet, so this hook
    // runs between the two.
    EXPECT_EQ(rm->GetCalls(), (Calls{XRecordingRenderManager::kSetDisplaySettings}));
    const XRender::DisplaySettings* s = rm->GetDisplaySettings();
    // The two sizes come from different places: 800 from /W:800 in the argument list, 480 from
    // /H:480 in Start.cfg, which the /CONFIG switch names.
    EXPECT_EQ(s->width, 800u);
    EXPECT_EQ(s->height, 480u);
    EXPECT_EQ(s->refresh, 0u);
    EXPECT_EQ(s->depthBitsA, 24u);
    EXPECT_EQ(s->depthBitsB, 32u);
    EXPECT_EQ(s->fullScreen, 0);
    EXPECT_EQ(s->verticalSync, 1);
    ASSERT_NE(GetCamera(), nullptr);
    EXPECT_EQ(GetCamera()->GetPosition()->x, 7.0f);
    EXPECT_EQ(GetCamera()->GetPosition()->y, 10.0f);
    EXPECT_EQ(GetCamera()->GetPosition()->z, 4.0f);
    EXPECT_EQ(GetCamera()->GetUpVector()->y, 1.0f);
    EXPECT_EQ(GetCamera()->GetFrustum()->left, -0.64f);
    EXPECT_EQ(GetCamera()->GetFrustum()->top, 0.48f);
    EXPECT_EQ(GetCamera()->GetFrustum()->farPlane, 1000.0f);
    EXPECT_FALSE(GetCamera()->GetFrustum()->orthographic);
    EXPECT_NE(GetGraphicalResourceManager(), nullptr);
    // The data resource manager already exists here but is initialised later: the count is 0 now
    // and 1 once Create has returned.
    EXPECT_EQ(GetDataResourceManager()->GetInitializeCount(), 0u);
    EXPECT_EQ(ProbeAudioMan::Last(), nullptr);
    EXPECT_EQ(GetInputService(), nullptr);
  }
};

TEST(AppStartTest, TheEngineStartsInItsFixedOrder) {
  // The log level, the task tree and the application pointer are shared by the whole process, so a
  // child process keeps this start apart from the other tests.
  VunksTest::InFreshProcess([] {
    TempFolder folder;
    folder.Write("Start.cfg", "/H:480 /NOAUDIO\r\n");
    ZelRegisterClass(&g_LateClass);
    ZelRegisterPendingClasses();
    // A level other than the 20 used during class initialisation, so the check after Create can
    // tell that it was restored.
    ZelSetLogLevel(63);
    CommandLineArgs* args = ZelHelp::CreateArgumentList("/W:800 /WIN /CONFIG:Start.cfg");
    ZelHelp::SetCurrentArgumentList(args);
    {
      // The inner block ends the application before the argument list is destroyed, and lets the
      // checks after it see that the global pointers are cleared.
      ProbeApp app;
      // The constructor alone makes the application known; Create has not run yet.
      EXPECT_EQ(ZelGetApp(), &app);
      EXPECT_EQ(ZelGetAppMessageTarget(), static_cast<IXAppMessageTarget*>(&app));
      ASSERT_EQ(app.Create("Probe", 1), 0);
      EXPECT_EQ(app.events, (std::vector<std::string>{"command line", "render init"}));
      // Classes initialised under level 20 with table building off, then all restored.
      EXPECT_TRUE(g_LateClass.IsInitialized());
      EXPECT_EQ(g_LevelDuringClassInit, 20u);
      EXPECT_FALSE(g_RebuildDuringClassInit);
      EXPECT_TRUE(ZelIsActionRebuildOn());
      EXPECT_EQ(ZelGetLogLevel(), 63u);

      auto* rm = XRecordingRenderManager::GetLastInstance();
      ASSERT_NE(rm, nullptr);
      using C = XRecordingRenderManager;
      // The first call was already there in OnRenderInit; the rest were made between that hook and
      // the return of Create, in exactly this order.
      EXPECT_EQ(rm->GetCalls(), (Calls{C::kSetDisplaySettings, C::kInitialize, C::kSetSceneCount,
                                       C::kSetSceneCamera, C::kSetOption, C::kSetOption, C::kSetOption,
                                       C::kSetOption, C::kSetOption, C::kSetOption, C::kSetOption}));
      EXPECT_EQ(rm->GetSceneCount(), 1);
      EXPECT_EQ(rm->GetSceneCamera(), app.GetCamera());
      EXPECT_EQ(app.GetDataResourceManager()->GetInitializeCount(), 1u);

      ProbeAudioMan* audio = ProbeAudioMan::Last();
      ASSERT_NE(audio, nullptr);
      EXPECT_EQ(audio->initializations, 1u);
      // /NOAUDIO in Start.cfg turns all three switches to 1. The probe starts them at 9, so a
      // missing Initialize would show.
      EXPECT_EQ(audio->switches[0], 1);
      EXPECT_EQ(audio->switches[1], 1);
      EXPECT_EQ(audio->switches[2], 1);

      // Timer first, input service second, both under the root.
      ASSERT_NE(app.GetInputService(), nullptr);
      EXPECT_EQ(TaskManager::GetParentTaskId(app.GetInputService()->GetTaskId()), kRootTaskId);
      uint32_t children = 0;
      TaskManager::GetChildTaskCount(kRootTaskId, children);
      EXPECT_EQ(children, 2u);

      // The search list: the base directory, searched and written.
      IXMultiStorage* search = app.GetSearchStorage();
      ASSERT_NE(search, nullptr);
      // The search list has taken the place of the default storage, so files opened through
      // GetDefaultStorage() now go through it.
      EXPECT_EQ(GetDefaultStorage(), static_cast<IXStorage*>(search));
      EXPECT_EQ(search->GetStorageCount(), 1u);
      XString name;
      Zelmo::GetInstance()->GetApplicationName(name);
      EXPECT_STREQ(name.c_str(), "Probe");

      // Shutdown makes the application let go of its render manager; this pointer keeps the
      // recorder alive so its last call can still be read.
      ZelPtr<XRecordingRenderManager> keep(rm);
      app.Shutdown();
      EXPECT_EQ(rm->GetCalls().back(), C::kShutdown);
      EXPECT_EQ(app.GetRenderManager(), nullptr);
      EXPECT_EQ(Zelmo::GetInstance()->FindService(CLSID_XGraphicalResourceManager), nullptr);
      // A value other than 0, so the check proves that the count was written and not just left
      // over.
      children = 5;
      TaskManager::GetChildTaskCount(kRootTaskId, children);
      EXPECT_EQ(children, 0u);
    }
    EXPECT_EQ(ZelGetApp(), nullptr);
    EXPECT_EQ(ZelGetAppMessageTarget(), nullptr);
    ZelHelp::DestroyArgumentList(args);
  });
}

TEST(AppStartTest, WithoutAnArgumentListDefaultCfgIsRead) {
  VunksTest::InFreshProcess([] {
    TempFolder folder;
    folder.Write("Default.cfg", "/W:640 /FS\r\n");
    ZelHelp::SetCurrentArgumentList(nullptr);
    ZelTaskAppBase app;
    ASSERT_EQ(app.Create("Plain", 0), 0);
    // The second argument of Create shows up as split mode: 0 here, 1 in the test above.
    EXPECT_FALSE(app.GetTaskManager()->IsSplitMode());
    const XRender::DisplaySettings* s = app.GetRenderManager()->GetDisplaySettings();
    EXPECT_EQ(s->width, 640u);
    // Default.cfg gives only the width, so the height keeps its default of 768.
    EXPECT_EQ(s->height, 768u);
    EXPECT_EQ(s->fullScreen, 1);
    app.Shutdown();
  });
}

// A zip file holding one stored (uncompressed) entry.
std::string StoredZip(const std::string& name, const std::string& data) {
  // Zip numbers are stored low byte first: 0x04034b50 goes out as 50 4b 03 04, which begins with
  // the letters PK.
  auto u16 = [](std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v));
    s.push_back(static_cast<char>(v >> 8));
  };
  auto u32 = [&](std::string& s, uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                                   static_cast<uInt>(data.size())));
  const uint32_t size = static_cast<uint32_t>(data.size());
  const uint32_t nameLength = static_cast<uint32_t>(name.size());
  std::string z;
  u32(z, 0x04034b50);
  // Version 20, no flags, method 0 for stored data, then time and date left at 0.
  for (uint32_t v : {20u, 0u, 0u, 0u, 0u}) u16(z, v);
  u32(z, crc);
  // The size is written twice, as compressed and as plain size, which are equal for a stored
  // entry.
  u32(z, size);
  u32(z, size);
  u16(z, nameLength);
  u16(z, 0);
  z += name + data;
  // The end record needs the directory's offset, so it is taken before the directory is written.
  // For "a.txt" holding "zipped" it is 30 + 5 + 6 = 41.
  const uint32_t directory = static_cast<uint32_t>(z.size());
  u32(z, 0x02014b50);
  for (uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u}) u16(z, v);
  u32(z, crc);
  u32(z, size);
  u32(z, size);
  u16(z, nameLength);
  for (uint32_t v : {0u, 0u, 0u, 0u}) u16(z, v);
  u32(z, 0);
  // The offset of the entry's local header: 0, since the entry opens the file.
  u32(z, 0);
  z += name;
  // Measured before the end record is added, so it covers the directory alone: 46 bytes plus the
  // name, 51 for "a.txt".
  const uint32_t directorySize = static_cast<uint32_t>(z.size()) - directory;
  u32(z, 0x06054b50);
  for (uint32_t v : {0u, 0u, 1u, 1u}) u16(z, v);
  u32(z, directorySize);
  u32(z, directory);
  u16(z, 0);
  return z;
}

// Reads at most 15 bytes, enough for the short texts used here. The string is built from the count
// actually read, so an empty file gives "" and one that cannot be opened gives "<missing>".
std::string ReadThroughDefaultStorage(const char* name) {
  IXStream* stream = nullptr;
  if (GetDefaultStorage()->OpenStream(name, kXStorageRead, &stream) < 0 || !stream) return "<missing>";
  char text[16] = {};
  uint32_t done = 0;
  stream->Read(text, 15, &done);
  stream->Release();
  return std::string(text, done);
}

TEST(AppStartTest, MountingPutsTheNewestStorageFirstAndAZipThatCannotOpenFails) {
  VunksTest::InFreshProcess([] {
    TempFolder folder;
    // The same name holds a different text in each place, so the text read back tells which
    // storage answered.
    folder.Write("a.txt", "base");
    folder.Write("Mods/a.txt", "mod");
    ZelHelp::SetCurrentArgumentList(nullptr);
    ZelTaskAppBase app;
    ASSERT_EQ(app.Create("Mount", 1), 0);
    IXMultiStorage* search = app.GetSearchStorage();
    EXPECT_EQ(app.Mount("Mods"), 0);
    EXPECT_EQ(search->GetStorageCount(), 2u);
    EXPECT_EQ(ReadThroughDefaultStorage("a.txt"), "mod");
    folder.Write("Broken.zip", "not a zip archive");
    // One archive is absent and the other is no archive. Neither may be mounted as if it were a
    // folder, which would raise the count to 3.
    for (const char* zip : {"Missing.zip", "MISSING.ZIP", "Broken.zip"}) {
      EXPECT_LT(app.Mount(zip), 0) << zip;
      EXPECT_EQ(search->GetStorageCount(), 2u) << zip;
    }
    // The extension is compared in lower case: an archive in capitals is still an archive.
    folder.Write("PATCH.ZIP", StoredZip("a.txt", "zipped"));
    EXPECT_EQ(app.Mount("PATCH.ZIP"), 0);
    EXPECT_EQ(search->GetStorageCount(), 3u);
    EXPECT_EQ(ReadThroughDefaultStorage("a.txt"), "zipped");
    app.Shutdown();
  });
}

}  // namespace
