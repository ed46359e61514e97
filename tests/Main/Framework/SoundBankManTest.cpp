#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "XApp/TaskManager.h"
#include "XSound/IXAudioMan.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

// An audio manager that records the banks asked of it.
class BankRecorder : public IXAudioMan {
 public:
  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Initialize(uint8_t, uint8_t, uint8_t) override { return ZEL_OK; }
  ZelResult Update(uint32_t) override { return ZEL_OK; }
  int32_t LoadBank(const char* name, uint32_t, uint32_t, uint32_t) override {
    loads.push_back(name);
    return failNext ? -1 : 100 + static_cast<int32_t>(loads.size());
  }
  ZelResult UnloadBank(int32_t handle) override {
    unloads.push_back(handle);
    return ZEL_OK;
  }
  std::vector<std::string> loads;
  std::vector<int32_t> unloads;
  bool failNext = false;
};

// The application, holding the recorder as its audio manager.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

void WithBanks(const std::function<void(SoundBankMan&, BankRecorder&)>& body) {
  WithGameServices([&] {
    BankRecorder audio;
    AudioApp app(&audio);
    ASSERT_EQ(SoundBankMan::GetAudioManager(), &audio);
    auto banks = CreateService<SoundBankMan>(CLSID_SoundBankMan);
    ASSERT_TRUE(banks);
    EXPECT_EQ(SoundBankMan::GetInstance(), banks.Get());
    body(*banks, audio);
  });
}

TEST(SoundBankManTest, ABankIsLoadedOnceAndShared) {
  WithBanks([](SoundBankMan& banks, BankRecorder& audio) {
    EXPECT_EQ(banks.GetNumBanks(), 0u);
    EXPECT_EQ(banks.GetBankHandle(0), -1);
    EXPECT_EQ(banks.LoadBank("Misc"), 0);
    EXPECT_EQ(banks.LoadBank("Misc"), 0);
    EXPECT_EQ(audio.loads, (std::vector<std::string>{"Misc"}));
    EXPECT_EQ(banks.GetRefCount(0), 2);
    EXPECT_EQ(banks.GetBankHandle(0), 101);
    // Whether loaded now or found, the reference is the slot, never the audio handle.
    EXPECT_EQ(banks.LoadBank("Speech1"), 1);
    EXPECT_EQ(banks.LoadBank("Speech1"), 1);
    EXPECT_EQ(banks.LoadBank("misc"), 2);  // names compare exactly
    EXPECT_EQ(banks.GetNumBanks(), 3u);
  });
}

TEST(SoundBankManTest, ATenthBankIsRefusedWithoutAskingTheAudioManager) {
  WithBanks([](SoundBankMan& banks, BankRecorder& audio) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(banks.LoadBank(("Bank" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(banks.LoadBank("Bank9"), -1);
    EXPECT_EQ(audio.loads.size(), 9u);
    EXPECT_EQ(banks.LoadBank("Bank4"), 4);  // a held bank is still found
    // A name that does not fit a slot, and a bank the audio manager cannot load.
    banks.ReleaseBank(8);
    banks.UnloadUnusedBanks();
    EXPECT_EQ(banks.LoadBank(std::string(64, 'x').c_str()), -1);
    audio.failNext = true;
    EXPECT_EQ(banks.LoadBank("Broken"), -1);
    EXPECT_EQ(banks.GetNumBanks(), 8u);
    audio.failNext = false;
    EXPECT_EQ(banks.LoadBank(std::string(63, 'x').c_str()), 8);
  });
}

TEST(SoundBankManTest, ReleasedBanksAreFreedByUnloadUnusedBanks) {
  WithBanks([](SoundBankMan& banks, BankRecorder& audio) {
    const int32_t misc = banks.LoadBank("Misc");
    banks.LoadBank("Misc");
    const int32_t speech = banks.LoadBank("Speech");
    banks.UnloadUnusedBanks();
    EXPECT_TRUE(audio.unloads.empty());  // every bank still in use
    banks.ReleaseBank(speech);
    banks.ReleaseBank(misc);
    banks.UnloadUnusedBanks();
    EXPECT_EQ(audio.unloads, (std::vector<int32_t>{102}));
    EXPECT_STREQ(banks.GetBankName(1), "");
    EXPECT_EQ(banks.GetBankHandle(1), -1);
    EXPECT_EQ(banks.GetNumBanks(), 1u);
    EXPECT_EQ(banks.GetRefCount(0), 1);
    // Extra releases and unknown references change nothing.
    banks.ReleaseBank(speech);
    banks.ReleaseBank(-1);
    banks.ReleaseBank(9);
    EXPECT_EQ(banks.GetRefCount(1), 0);
    // With nine slots, freed ones make room for later banks.
    for (int i = 0; i < 20; ++i) {
      const int32_t ref = banks.LoadBank(("Round" + std::to_string(i)).c_str());
      ASSERT_GE(ref, 1) << i;
      banks.ReleaseBank(ref);
      banks.UnloadUnusedBanks();
    }
    EXPECT_EQ(banks.GetNumBanks(), 1u);
  });
}

TEST(SoundBankManTest, SpeechBanksAreLookedUpInTheCatalogue) {
  WithBanks([](SoundBankMan& banks, BankRecorder&) {
    EXPECT_EQ(banks.FindBankIndex("NoSuchBank"), -1);
    // Bank 0 is the general bank the sound calls name "Misc", bank 1 the first voice.
    EXPECT_EQ(banks.FindBankIndex("Misc"), 0);
    EXPECT_EQ(banks.FindBankIndex("Classic"), 1);
    // The same table the catalogue names its banks from.
    for (uint32_t i = 0; i < static_cast<uint32_t>(GetSpeechBankCount()); ++i)
      EXPECT_EQ(banks.FindBankIndex(GetSpeechBankName(i).c_str()), static_cast<int32_t>(i));
    EXPECT_EQ(banks.FindBankIndex("classic"), -1);
  });
}

TEST(SoundBankManTest, IdlePhasesNestAndRestoreThePhase) {
  const uint32_t before = g_TaskUpdatePhase;
  g_TaskUpdatePhase = kTaskPhaseScheduled;
  EnterIdlePhase();
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseIdle));
  g_TaskUpdatePhase = kTaskPhasePerFrame;  // changed meanwhile: the first saved value wins
  EnterIdlePhase();
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhasePerFrame));
  LeaveIdlePhase();
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhasePerFrame));
  LeaveIdlePhase();
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseScheduled));
  g_TaskUpdatePhase = kTaskPhaseSendEntity;
  LeaveIdlePhase();  // one too many: nothing
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseSendEntity));
  g_TaskUpdatePhase = before;
}

}  // namespace
