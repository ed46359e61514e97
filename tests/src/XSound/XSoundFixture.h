// The sound unit's test support: an audio manager that records what the unit asks of it, and
// a fixture that leaves the program's instance table empty and unpaused after each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceTable.h"
#include "XSound/XSoundIds.h"

namespace XSoundTest {

// Plays nothing: a played instance stays playing until stopped (or told OnStopped).
class RecordingAudio : public IXAudioMan {
 public:
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override {
    if (!out) return ZEL_E_POINTER;
    *out = iid == IID_IXAudioMan ? this : nullptr;
    return *out ? ZEL_OK : ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Initialize(uint8_t, uint8_t, uint8_t) override { return ZEL_OK; }
  ZelResult Update(uint32_t) override { return ZEL_OK; }
  ZelResult PlaySoundFile(uint32_t, const char* name, SoundInstance* owner) override {
    log.push_back(std::string("play ") + name);
    owners.push_back(owner);
    return ZEL_OK;
  }
  ZelResult StopSound(SoundInstance* instance) override {
    log.push_back("stop " + std::string(instance->GetName().c_str()));
    return ZEL_OK;
  }
  ZelResult PlayMusicFile(const char* path) override {
    log.push_back(std::string("music ") + path);
    return ZEL_OK;
  }
  ZelResult StopMusicFile() override {
    log.push_back("stop music");
    return ZEL_OK;
  }
  const char* GetGamePath() override { return "/games/Vunks.app"; }
  const char* GetMusicExtension() override { return "ogg"; }

  std::vector<std::string> log;
  std::vector<SoundInstance*> owners;
};

inline RecordingAudio& Audio() {
  static RecordingAudio audio;
  return audio;
}

// A new instance of name from the audio interface's defaults (volume 1.0).
inline ZelPtr<SoundInstance> MakeSound(const char* name, bool loop = false) {
  ZelPtr<SoundInstance> s = Audio().CreateSoundInstance(Audio().MakeSoundDescriptor(0, name));
  if (s) s->SetLooping(loop);
  return s;
}

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio().log.clear();
    Audio().owners.clear();
  }
  void TearDown() override {
    SoundInstanceTable* table = SoundInstanceTable::GetInstance();
    table->SetPaused(false);
    for (uint32_t i = 0; i < SoundInstanceTable::kNumSlots; ++i)
      if (SoundInstance* s = table->GetPlaying(i)) s->OnStopped();
    EXPECT_EQ(table->GetPlayingCount(), 0u);
  }
};

}  // namespace XSoundTest
