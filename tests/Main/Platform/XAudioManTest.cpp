// The audio manager: one object, bank 0, sounds by file name, refused names and files, the
// volumes it keeps, and "/NOAUDIO", which changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "XBase/Zelmo.h"
#include "XSound/MusicTrackJov.h"
#include "XSound/XSoundIds.h"

using PlatformTest::Heard;
using PlatformTest::PlayerFixture;

using XAudioManTest = PlayerFixture;

TEST_F(XAudioManTest, OneObjectBankZeroAndVolumesReadBack) {
  ZelIUnknown* again = ZelCreateInstance(CLSID_XAudioMan);
  // Both sides are compared as interface pointers. Creating the manager again must give the
  // existing object, or settings made through one pointer would be missing from the other.
  EXPECT_EQ(static_cast<IXAudioMan*>(Audio()), again);
  EXPECT_EQ(Zelmo::GetInstance()->FindService(CLSID_XAudioMan), again);
  EXPECT_EQ(XAudioMan::GetInstance(), Audio());
  EXPECT_EQ(IXAudioMan::GetInstance(), Audio());
  // Bank names are not checked: even an unknown one finds bank 0 and loads with result 0.
  for (const char* bank : {"Misc", "Speech", "anything"}) {
    EXPECT_EQ(Audio()->FindBank(bank), 0u);
    EXPECT_EQ(Audio()->LoadBank(bank, 0, 0, 0), 0);
  }
  Audio()->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.5f);
  // A value different from the music volume, so that one setting stored for both would be noticed.
  Audio()->SetEffectsVolume(0.25f);
  EXPECT_FLOAT_EQ(Audio()->GetEffectsVolume(), 0.25f);
  Audio()->SetDataPath("Data/Audio/");
  EXPECT_STREQ(Audio()->GetDataPath().c_str(), "Data/Audio/");
  // The track's file is in the bundle, with the platform's music extension.
  Audio()->SetMusicTrack("Title");
  // The track was set as "Title" but its file is title.ogg, so the path is built from the
  // lowercased name.
  EXPECT_EQ(std::string(Audio()->GetMusicTrack()->GetPath()),
            m_Bundle.Path() + "/Contents/Resources/Audio/Music/title.ogg");
}

TEST_F(XAudioManTest, ASoundWithoutItsFileOrWithABadFileStopsAtOnce) {
  Put("Misc/three", std::vector<int16_t>(3 * 1000, 500), 3);
  Put("Misc/whole", std::vector<int16_t>(20000, 500));
  {
    std::ifstream in(PathOf("Misc/whole"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both broken files are cut from one that plays, so the missing bytes are all that is wrong
    // with them.
    PutBytes("Misc/cut", bytes.substr(0, bytes.size() - 5000));
    PutBytes("Misc/headless", bytes.substr(0, 40));
  }
  PutBytes("Misc/text", "This is not a sound file at all.\n");
  for (const char* name : {"Misc/nosuchsound", "Misc/three", "Misc/cut", "Misc/headless", "Misc/text"}) {
    SCOPED_TRACE(name);
    ZelPtr<SoundInstance> s = Make(name);
    s->Play();
    // Checked straight after Play, with no Step between: the failure must show at once, not when
    // the next audio is mixed.
    EXPECT_TRUE(s->TestFlag(SoundInstance::kStoppedBit));
    EXPECT_FALSE(s->TestFlag(SoundInstance::kPlayingBit));
    EXPECT_EQ(s->GetDuration(), 0u);
  }
  // None of the five failed sounds may keep a voice, or repeated failures would use up the
  // sixteen.
  for (uint32_t v = 0; v < 16; ++v) EXPECT_FALSE(Player()->IsVoiceInUse(v));
  // The uncut file plays, so the refusals above come from the damage and not from the setup.
  ZelPtr<SoundInstance> whole = Make("Misc/whole");
  whole->Play();
  EXPECT_TRUE(whole->IsPlaying());
}

TEST_F(XAudioManTest, ANameThatCouldLeaveTheAudioFolderPlaysNothing) {
  // A real file just outside the Audio folder.
  Put("../escape", std::vector<int16_t>(2000, 500));
  for (const char* name : {"../escape", "Misc/../../escape", "/etc/passwd", "Misc\\x", "C:x", "Misc/\x01"}) {
    SCOPED_TRACE(name);
    ZelPtr<SoundInstance> s = Make(name);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    // This call gives no instance to ask, so the voice check after the loop covers it.
    Audio()->PlaySound(0, name);
  }
  for (uint32_t v = 0; v < 16; ++v) EXPECT_FALSE(Player()->IsVoiceInUse(v));
}

TEST_F(XAudioManTest, NoAudioStillPlaysAndLengthsComeFromTheFile) {
  Put("Misc/blip", std::vector<int16_t>(4410, 1200));
  Player()->Shutdown();
  Audio()->Initialize(1, 1, 1);  // as "/NOAUDIO" sets them
  ZelPtr<SoundInstance> s = Make("Misc/blip");
  // Set before Play, so that the very first sample mixed is already at half gain.
  s->SetVolume(0.5f);  // the gain it starts with
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->GetDuration(), 100u);
  EXPECT_FLOAT_EQ(Step()[0], 0.5f * Heard(1200));
  // Lengths are kept per path: a changed file keeps the length first read.
  Put("Misc/blip", std::vector<int16_t>(44100, 1200));
  ZelPtr<SoundInstance> again = Make("Misc/blip");
  again->Play();
  // The new file has ten times the samples and would give 1000 if it were measured again.
  EXPECT_EQ(again->GetDuration(), 100u);
}
