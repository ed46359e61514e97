// The key mappings through the settings store that the game connects to the platform's mapper,
// and the input methods the translator stores there at its start.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/EngineTest.h"
#include "XBase/XLog.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XApp/Message.h"
#include "XBase/ZelTime.h"

namespace {

uint64_t g_NowMs = 100000;
uint64_t TestClock() { return g_NowMs; }

enum : uint32_t { kKeyS = 1, kKeyW = 13 };

// --- start and the stored key mappings ---

// The default key of every action, in action order.
constexpr uint32_t kDefaultKeys[OSXInputMapper::kActionCount] = {
    36, 60, 0, 2, 13, 1, 49, 48, 8, 24, 27, 126, 125, 123, 124, 18, 19,
    20, 21, 23, 5, 122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};

// Each scenario runs in a child process with a save area of its own, so that the settings store
// is created afresh from that folder and the mapper's store connection stays in the child. The
// test's own process owns the folder, so it goes even when the child dies.
class StoredMappingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Folder.IsMade()); }
  template <typename Body>
  void InChild(Body body) {
    VunksTest::InFreshProcess([&] {
      SaveManager::SetSaveRoot(m_Folder.Path().c_str());
      ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
      ZelSetClockOverride(&TestClock);
      ZelLogInitialize();  // the mapper's lines are the log's
      SetDisplayWidth(480);
      SetDisplayHeight(272);
      SetTouchWidth(480);
      SetTouchHeight(272);
      body();
    });
  }
  static uint32_t Stored(const char* key) {
    uint32_t v = 0xDEAD;
    return SaveDictionaryStore::GetInstance()->TryGetUInt(SaveDictionaryStore::kInputDictionary, key, &v)
               ? v
               : 0xDEAD;
  }

  const VunksTest::TempFolder m_Folder{"vunks-input"};
};

TEST_F(StoredMappingsTest, FirstStartWritesTheDefaultsAndListensToTheInputService) {
  const std::string inputFile = m_Folder.Path() + "/SaveData2.xml";
  InChild([&inputFile] {
    InstallGameHooks();
    OSXInputMapper* mapper = OSXInputMapper::GetInstance();
    mapper->SetKey(kIGAJump, 99);  // whatever the mapper held before is replaced
    SaveDictionaryStore::GetInstance()->SetUInt("eInputMethod2", 0, false);
    InputService service;
    RawInputTranslator input;
    const KeyboardMessage press(kKeyW, 0, 1);
    input.HandleMessage(&press);
    EXPECT_EQ(input.GetRepeatKey(), kKeyW);
    EXPECT_EQ(input.GetPad(1).playerSlot, 0);

    const TaskBirthMessage birth(5);
    testing::internal::CaptureStdout();
    EXPECT_EQ(input.HandleMessage(&birth), 0);
    // The defaults are on disk when the mapper says so.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Input Mappings saved."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(inputFile));
    EXPECT_TRUE(OSXInput::GetInstance()->IsInputThreadStarted());
    EXPECT_TRUE(OSXMouse::GetInstance()->IsSystemCursorHidden());
    EXPECT_EQ(input.GetRepeatKey(), RawInputTranslator::kNoRepeatKey);
    for (uint32_t p = 0; p < 4; ++p) {
      EXPECT_EQ(input.GetPad(p).playerSlot, RawPadRecord::kNoPlayer);
      EXPECT_EQ(input.GetPad(p).inputKind, RawPadRecord::kInputLocalHuman);
    }
    EXPECT_NEAR(input.GetAspect(), 480.0f / 272.0f, 1e-6f);
    // The input methods of the four pads: 1 where nothing was stored, the stored one kept.
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    EXPECT_EQ(store->GetUInt("eInputMethod0"), 1u);
    EXPECT_EQ(store->GetUInt("eInputMethod2"), 0u);
    EXPECT_EQ(store->GetUInt("eInputMethod3"), 1u);

    // Every action has its default key, in the mapper and in the input dictionary.
    for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a) {
      EXPECT_EQ(mapper->GetKeyForAction(a), kDefaultKeys[a]) << a;
      EXPECT_EQ(Stored(OSXInputMapper::GetActionName(a)), kDefaultKeys[a]) << a;
      EXPECT_EQ(mapper->GetActionForKey(mapper->GetKeyForAction(a)), a);
    }
    EXPECT_STREQ(OSXInputMapper::GetActionName(kIGAQuickSelect12), "kIGAQuickSelect12");
    EXPECT_EQ(store->CopyDictionary(SaveDictionaryStore::kSettingsDictionary).Find("kIGAJump"), nullptr);
    // A second load reads them back from the store.
    mapper->SetKey(kIGAJump, 99);
    mapper->LoadMappings();
    EXPECT_EQ(mapper->GetKeyForAction(kIGAJump), 36u);

    // Input messages reach the translator through its subscription.
    ASSERT_NE(service.GetFirstObserver(), nullptr);
    EXPECT_EQ(service.GetFirstObserver()->GetReceiver(), &input);
    OSXKeyboard::ClearFrontEndKeys();
    const KeyboardMessage release(kKeyS, 0, 0);
    service.NotifyObservers(&release);
    EXPECT_TRUE(OSXKeyboard::TakeFrontEndKey(1, true));

    testing::internal::CaptureStdout();
    EXPECT_EQ(mapper->GetActionForKey(77), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Input not found."), std::string::npos);
  });
}

// A save folder that cannot be made: the mappings stay in memory and the mapper does not say
// they were saved.
TEST_F(StoredMappingsTest, MappingsThatCannotReachTheDiskAreNotReportedSaved) {
  const std::string blocked = m_Folder.Path() + "/blocked";
  std::ofstream(blocked) << "a file where the save folder would be";
  VunksTest::InFreshProcess([&blocked] {
    SaveManager::SetSaveRoot((blocked + "/Vunks").c_str());
    SaveManager::GetInstance()->Load();
    InstallGameHooks();
    OSXInputMapper* mapper = OSXInputMapper::GetInstance();
    mapper->SetDefaults();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(mapper->Save(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Input Mappings saved."), std::string::npos);
    EXPECT_EQ(Stored("kIGAJump"), 36u);
  });
}

TEST_F(StoredMappingsTest, StoredMappingsAreUsed) {
  InChild([] {
    {
      // The player's keys as an earlier run saved them: jump on A (key code 0), left on
      // Return, fire explicitly unassigned, zoom-in holding something that is not a key.
      SaveDictionaryStore earlier;
      const uint32_t dict = SaveDictionaryStore::kInputDictionary;
      earlier.SetUInt(dict, "kIGAJump", 0, false);
      earlier.SetUInt(dict, "kIGALeft", 36, false);
      earlier.SetUInt(dict, "kIGAFire", 255, false);
      earlier.SetUInt(dict, "kIGAZoomIn", 300, false);
      for (int32_t a = kIGARight; a < OSXInputMapper::kActionCount; ++a)
        if (a != kIGAFire && a != kIGAZoomIn && a != kIGAQuickSelect12)
          earlier.SetUInt(dict, OSXInputMapper::GetActionName(a), kDefaultKeys[a], false);
      ASSERT_EQ(earlier.Save(), ZEL_OK);
    }
    InstallGameHooks();
    OSXInputMapper* mapper = OSXInputMapper::GetInstance();
    mapper->SetDefaults();
    mapper->SetKey(kIGAQuickSelect12, 7);
    mapper->LoadMappings();
    EXPECT_EQ(mapper->GetKeyForAction(kIGAJump), 0u);
    EXPECT_EQ(mapper->GetActionForKey(0), kIGAJump);
    EXPECT_EQ(mapper->GetActionForKey(36), kIGALeft);
    EXPECT_EQ(mapper->GetKeyForAction(kIGAFire), 49u);  // a stored 255 leaves the key as it was
    EXPECT_EQ(mapper->GetKeyForAction(kIGAZoomIn), 24u);
    EXPECT_EQ(mapper->GetKeyForAction(kIGAQuickSelect12), 111u);  // missing: the default
    EXPECT_EQ(mapper->GetKeyForAction(kIGAVunkPanel), 60u);
    // Nothing was written back: the store holds what the player saved.
    EXPECT_EQ(Stored("kIGAZoomIn"), 300u);
    EXPECT_EQ(Stored("kIGAQuickSelect12"), 0xDEADu);

    // Without a store the mapper loads the defaults.
    OSXInputMapper::SetMappingStore(nullptr, nullptr, nullptr);
    mapper->LoadMappings();
    EXPECT_EQ(mapper->GetKeyForAction(kIGAJump), 36u);
    EXPECT_EQ(mapper->GetKeyForAction(kIGALeft), 0u);
  });
}

}  // namespace
