// The platform tests' world: the audio manager and its player on an OpenAL Soft loopback
// device that renders exact mono float samples on demand (20 ms of audio after each update),
// a bundle folder of sound files, and decoders made up in memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/AudioTestFiles.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/OpenALSoundPlayer.h"
#include "VunksiPhoneZIZ/Classes/XAudioMan.h"
#include "XBase/ZelPtr.h"
#include "XSound/SoundInstance.h"
#include "XSound/IXAudioMan.h"

namespace PlatformTest {

// Frames of one 20 ms logic update at 44100 Hz.
constexpr uint32_t kUpdateFrames = 882;

// A mono float loopback device at 44100 Hz: a mono 16-bit sample s comes out as s / 32768.
OpenALSoundPlayer::Device OpenLoopback();
// A loopback opener that opens nothing: a machine without a sound device.
OpenALSoundPlayer::Device OpenNoDevice();
void RegisterTestClasses();

// A sound instance that records on which thread it is told OnStopped.
class CheckedSound : public SoundInstance {
  ZEL_DECLARE_CLASS(CheckedSound, XContainerClass)

 public:
  void OnStopped() override;
  static ZelPtr<CheckedSound> Make(const char* name, bool loop);
  // Notices delivered on another thread than the one that made the instance.
  static uint32_t ForeignNotices();
  static uint32_t Notices();
};

// A decoder over samples in memory; length -1 tells no length.
struct FakeFile {
  std::vector<int16_t> samples;
  uint32_t channels = 1;
  uint32_t rate = 44100;
  int64_t length = 0;
};
// Files the player opens by path through the fixture's opener ("fake:<name>"); other paths go
// to the real decoder.
std::map<std::string, FakeFile>& FakeFiles();
std::unique_ptr<AudioDecoder> OpenTestFile(const char* path);

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  OpenALSoundPlayer* Player() const { return OpenALSoundPlayer::GetInstance(); }
  XAudioMan* Audio() const { return m_Audio.Get(); }
  // Writes a CAF file at Audio/<name>.caf in the bundle.
  void Put(const std::string& name, const std::vector<int16_t>& samples, int channels = 1, int rate = 44100);
  void PutBytes(const std::string& name, const std::string& bytes);
  std::string PathOf(const std::string& name) const;
  // A new instance of the sound through the audio manager.
  ZelPtr<SoundInstance> Make(const char* name, bool loop = false);
  // Renders frames from the loopback device.
  std::vector<float> Render(uint32_t frames);
  // One logic update (the manager's), then the 20 ms of audio it is heard as.
  std::vector<float> Step();
  // The next n updates' audio, one after the other.
  std::vector<float> Steps(uint32_t n);
  ALint Queued(uint32_t voice);

  VunksTest::TempFolder m_Bundle{"vunks-audio"};
  ZelPtr<XAudioMan> m_Audio;
};

// The float a 16-bit sample comes out as.
inline float Heard(int32_t sample) { return static_cast<float>(sample) / 32768.0f; }

}  // namespace PlatformTest
