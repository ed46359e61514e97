/*
 * Builds the world the sound tests run in and drives it step by step. SetUp opens a new audio
 * manager on the loopback device over an empty bundle folder; tests add files to the folder or to
 * the in-memory map, and the player reaches both through OpenTestFile. Time passes only when a
 * test asks for it: Step runs one manager update and then renders the samples that follow.
 * CheckedSound counts stop notices and those arriving on a foreign thread.
 */
#include "PlayerFixture.h"

#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XBase/Zelmo.h"
#include "XSound/SoundInstanceTable.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

namespace PlatformTest {

namespace {

class FakeDecoder : public AudioDecoder {
 public:
  explicit FakeDecoder(const FakeFile& f) : m_File(f) {}
  uint32_t GetChannels() const override { return m_File.channels; }
  uint32_t GetSampleRate() const override { return m_File.rate; }
  int64_t GetLengthFrames() const override { return m_File.length; }
  // Counts are in frames, so they are multiplied by the channels to index samples and by 2 for
  // bytes. A mono file of 1000 samples asked for 16384 frames gives 1000, then 0 until it is
  // rewound.
  uint32_t Read(int16_t* out, uint32_t frames) override {
    const size_t total = m_File.samples.size() / m_File.channels;
    const size_t n = std::min<size_t>(frames, total - m_Pos);
    if (n == 0) return 0;
    std::memcpy(out, m_File.samples.data() + m_Pos * m_File.channels, n * m_File.channels * 2);
    m_Pos += n;
    return static_cast<uint32_t>(n);
  }
  bool Rewind() override {
    m_Pos = 0;
    return true;
  }

 private:
  // A copy, so clearing or changing FakeFiles does not disturb a decoder already open. Its length
  // is what the test stated and is not worked out from the samples.
  FakeFile m_File;
  size_t m_Pos = 0;
};

}  // namespace

OpenALSoundPlayer::Device OpenLoopback() {
  // Static because the returned Device carries a pointer to the list, which must outlive this
  // call.
  static const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, 44100, 0};
  // The loopback calls are an extension and are looked up at run time. Where it is missing, the
  // device returned is null.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  return {open ? open(nullptr) : nullptr, attributes};
}

OpenALSoundPlayer::Device OpenNoDevice() { return {}; }

ZEL_GUID(CLSID_CheckedSound, 0x6d2f0b91, 0x41c7, 0x4e0e, 0x9b, 0x5a, 0x12, 0x7c, 0x33, 0xe8, 0x0a, 0x5d);
ZEL_CLASS_RECORD(CheckedSound, "CheckedSound", CLSID_CheckedSound, &g_XSoundUnit, 0);
XContainerClass CheckedSound::s_Class(&s_CheckedSound_Record, SoundInstance::StaticClass(), &ZelFactory<CheckedSound>,
                                      kZelCategoryContainer, &XContainerClass::Initialize);

namespace {
// Atomic because OnStopped may arrive on any thread. Nothing here sets the counters back, so they
// run on from one test to the next.
std::atomic<uint32_t> g_Notices{0};
std::atomic<uint32_t> g_ForeignNotices{0};
std::thread::id g_LogicThread;
}  // namespace

void CheckedSound::OnStopped() {
  ++g_Notices;
  if (std::this_thread::get_id() != g_LogicThread) ++g_ForeignNotices;
  SoundInstance::OnStopped();
}

ZelPtr<CheckedSound> CheckedSound::Make(const char* name, bool loop) {
  // Each Make overwrites this, so a notice is judged against the thread of the latest Make.
  g_LogicThread = std::this_thread::get_id();
  ZelIUnknown* obj = ZelCreateInstance(CLSID_CheckedSound);
  // static_cast checks nothing at run time, so this relies on the object's pointer being that of
  // its IXSerializable base. A null pointer stays null and is caught below.
  ZelPtr<CheckedSound> s(static_cast<CheckedSound*>(static_cast<IXSerializable*>(obj)));
  if (!s) return s;
  s->SetDescriptor(IXAudioMan::GetInstance()->MakeSoundDescriptor(0, name));
  s->SetLooping(loop);
  return s;
}

uint32_t CheckedSound::ForeignNotices() { return g_ForeignNotices.load(); }
uint32_t CheckedSound::Notices() { return g_Notices.load(); }

void RegisterTestClasses() { ZelRegisterClass(CheckedSound::StaticClass()); }

std::map<std::string, FakeFile>& FakeFiles() {
  static std::map<std::string, FakeFile> files;
  return files;
}

// The map is asked first, so a registered name wins over a real file of the same path.
std::unique_ptr<AudioDecoder> OpenTestFile(const char* path) {
  const auto f = FakeFiles().find(path);
  if (f != FakeFiles().end()) return std::make_unique<FakeDecoder>(f->second);
  return OpenAudioFile(path);
}

void PlayerFixture::SetUp() {
  ASSERT_TRUE(m_Bundle.IsMade());
  SetAppBundlePath(m_Bundle.Path().c_str());
  std::filesystem::create_directories(m_Bundle.Path() + "/Contents/Resources/Audio/Misc");
  FakeFiles().clear();
  OpenALSoundPlayer::SetFileOpener(&OpenTestFile);
  // The player is one object shared by the tests, so it is shut down first, and Initialize below
  // opens a device anew with the openers now set.
  Player()->Shutdown();
  ZelIUnknown* made = ZelCreateInstance(CLSID_XAudioMan);
  ASSERT_NE(made, nullptr);
  m_Audio = static_cast<XAudioMan*>(static_cast<IXAudioMan*>(made));
  m_Audio->Initialize(0, 0, 1);
  ASSERT_TRUE(Player()->HasDevice());
}

void PlayerFixture::TearDown() {
  SoundInstanceTable* table = SoundInstanceTable::GetInstance();
  table->SetPaused(false);
  // Sounds still playing are told they stopped before the player shuts down, so the table does not
  // carry them into the next test.
  for (uint32_t i = 0; i < SoundInstanceTable::kNumSlots; ++i)
    if (SoundInstance* s = table->GetPlaying(i)) s->OnStopped();
  Player()->Shutdown();
  OpenALSoundPlayer::SetFileOpener(nullptr);
  m_Audio->SetMusicVolume(1.0f);
  m_Audio.Reset();
  SetAppBundlePath("");
}

std::string PlayerFixture::PathOf(const std::string& name) const {
  return m_Bundle.Path() + "/Contents/Resources/Audio/" + name + ".caf";
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its body goes on.
void PlayerFixture::Put(const std::string& name, const std::vector<int16_t>& samples, int channels, int rate) {
  std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
  ASSERT_TRUE(VunksTest::WriteCaf(PathOf(name), samples, channels, rate)) << name;
}

void PlayerFixture::PutBytes(const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
  std::ofstream(PathOf(name), std::ios::binary) << bytes;
}

// The bank is "Misc" whatever folder the name carries.
ZelPtr<SoundInstance> PlayerFixture::Make(const char* name, bool loop) {
  SoundInstance* made = nullptr;
  EXPECT_EQ(m_Audio->CreateSound(m_Audio->FindBank("Misc"), name, &made), ZEL_OK);
  ZelPtr<SoundInstance> s;
  s.Attach(made);
  if (s) s->SetLooping(loop);
  return s;
}

std::vector<float> PlayerFixture::Render(uint32_t frames) {
  // -9 lies outside the range of the samples the tests expect, so a frame that was not rendered
  // cannot pass for silence.
  std::vector<float> out(frames, -9.0f);
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  render(Player()->GetDevice(), out.data(), static_cast<ALCsizei>(frames));
  return out;
}

std::vector<float> PlayerFixture::Step() {
  // The update comes first because it queues the samples that are then rendered; the other way
  // round, a new sound would be heard one step late.
  m_Audio->Update(20);
  return Render(kUpdateFrames);
}

std::vector<float> PlayerFixture::Steps(uint32_t n) {
  std::vector<float> all;
  for (uint32_t i = 0; i < n; ++i) {
    const std::vector<float> one = Step();
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

ALint PlayerFixture::Queued(uint32_t voice) {
  // Starts at -1, so a query that fails is not taken for an empty queue.
  ALint n = -1;
  alGetSourcei(Player()->GetVoiceSource(voice), AL_BUFFERS_QUEUED, &n);
  return n;
}

}  // namespace PlatformTest
