// The player on the loopback device: voices, padding, conversion, loops, music, the switches,
// sleep and wake. Each update is heard as the 20 ms of samples rendered after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"

using PlatformTest::FakeFiles;
using PlatformTest::Heard;
using PlatformTest::kUpdateFrames;
using PlatformTest::PlayerFixture;
using VunksTest::Pattern;
using VunksTest::PatternSample;

namespace {

// A flat signal lets a test read the sum of the voices playing from any one sample.
std::vector<int16_t> Constant(int16_t value, uint32_t frames) { return std::vector<int16_t>(frames, value); }

// Padding and silence come out as exactly 0, so this gives the played length, but just for signals
// that hold no zero samples themselves.
size_t CountSound(const std::vector<float>& out) {
  return static_cast<size_t>(std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; }));
}

}  // namespace

using OpenALSoundPlayerTest = PlayerFixture;

TEST_F(OpenALSoundPlayerTest, SixteenEffectsAtOnceTakeTheFifteenEffectVoices) {
  Put("Misc/blip", Constant(100, 40000));
  // The test keeps a reference to each instance, so owners and flags can still be compared after
  // Play.
  std::vector<ZelPtr<SoundInstance>> sounds;
  for (int i = 0; i < 16; ++i) {
    sounds.push_back(Make("Misc/blip"));
    sounds.back()->Play();
  }
  EXPECT_EQ(Player()->GetVoiceCount(), 16u);
  EXPECT_FALSE(Player()->IsVoiceInUse(0));  // the music voice
  for (uint32_t v = 1; v < 16; ++v) {
    EXPECT_TRUE(Player()->IsVoiceInUse(v)) << v;
    // Effects take the lowest free voice first, after voice 0: sounds[0] is on voice 1 and
    // sounds[14] on voice 15.
    EXPECT_EQ(Player()->GetVoiceOwner(v), sounds[v - 1].Get()) << v;
    EXPECT_TRUE(sounds[v - 1]->IsPlaying());
  }
  // No voice stealing: the sixteenth is refused and stopped at once.
  EXPECT_TRUE(sounds[15]->TestFlag(SoundInstance::kStoppedBit));
  EXPECT_FALSE(sounds[15]->TestFlag(SoundInstance::kPlayingBit));
  // 40000 frames at 44100 Hz last 907.03 ms, cut down to 907.
  EXPECT_EQ(sounds[15]->GetDuration(), 907u);  // told its length all the same
  const std::vector<float> out = Step();
  // Fifteen equal voices add up to 1500 / 32768. A sixteenth voice would show here as 1600.
  EXPECT_FLOAT_EQ(out[0], 15 * Heard(100));
}

TEST_F(OpenALSoundPlayerTest, AMonoEffectShorterThanTheLeastFillPlaysWholeThenSilence) {
  Put("Misc/tick", Pattern(500));  // 1000 bytes
  ZelPtr<SoundInstance> tick = Make("Misc/tick");
  tick->Play();
  // 500 frames * 1000 / 44100 is 11.3, reported as 11.
  EXPECT_EQ(tick->GetDuration(), 11u);
  // Eight updates render 7056 frames, far beyond the 500 of the file, which leaves time for the
  // padding to play out and for an update to free the voice.
  const std::vector<float> out = Steps(8);
  for (uint32_t i = 0; i < 500; ++i) ASSERT_EQ(out[i], Heard(PatternSample(i))) << i;
  EXPECT_EQ(CountSound(out), 500u);  // padded with silence, nothing else
  EXPECT_TRUE(tick->TestFlag(SoundInstance::kStoppedBit));
  EXPECT_FALSE(Player()->IsVoiceInUse(1));
}

TEST_F(OpenALSoundPlayerTest, AFileAtHalfTheRateIsConvertedAndReportsItsLength) {
  Put("Misc/half", VunksTest::Sine(441.0, 22050, 22050), 1, 22050);
  ZelPtr<SoundInstance> half = Make("Misc/half");
  half->Play();
  EXPECT_EQ(half->GetDuration(), 1000u);
  // Sixty updates give 52920 frames. The 22050 source frames become 44100 when converted, so a
  // tail of 8820 frames is left for the silence check.
  const std::vector<float> out = Steps(60);
  const std::vector<int16_t> expected = VunksTest::Sine(441.0, 44100, 44100);
  double worst = 0;
  // The first and last 16 samples are left out of the comparison with the ideal sine.
  for (uint32_t i = 16; i < 44100 - 16; ++i) worst = std::max<double>(worst, std::fabs(out[i] - Heard(expected[i])));
  EXPECT_LT(worst, 0.002);  // under 0.2% of full scale
  EXPECT_EQ(CountSound(std::vector<float>(out.begin() + 44100, out.end())), 0u);
  // The last 100 converted frames must still hold sound, so a conversion that ends early fails
  // here.
  EXPECT_GT(CountSound(std::vector<float>(out.begin() + 44000, out.begin() + 44100)), 0u);

  // A file whose length cannot be told reports none.
  FakeFiles()["fake:nolength"] = {Pattern(1000), 1, 44100, AudioDecoder::kUnknownLength};
  ZelPtr<SoundInstance> unknown = Make("Misc/none");
  // PlayFile is called directly and not through Play, so the test sets the playing flag itself.
  unknown->SetFlag(SoundInstance::kPlayingBit, true);
  Player()->PlayFile("fake:nolength", unknown.Get(), false);
  EXPECT_EQ(unknown->GetDuration(), 0u);
  EXPECT_TRUE(unknown->IsPlaying());
  unknown->Stop();
}

// The output is compared with the pattern taken modulo the file's length, so a lost, doubled or
// silent sample at the join shifts or breaks what follows.
TEST_F(OpenALSoundPlayerTest, ALoopRestartsFromItsFirstSampleWithoutAGap) {
  // One length that fills whole pieces, one whose last piece is short.
  for (uint32_t frames : {3000u, 16384u + 100u}) {
    SCOPED_TRACE(frames);
    Put("Misc/loop", Pattern(frames));
    ZelPtr<SoundInstance> loop = Make("Misc/loop", true);
    loop->Play();
    // For 3000 frames this is 6 + 4 updates, or 8820 frames, nearly three passes. For 16484 frames
    // it is 37 + 4 updates, or 36162 frames, two passes and the start of a third.
    const std::vector<float> out = Steps(2 * frames / kUpdateFrames + 4);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], Heard(PatternSample(i % frames))) << i;
    EXPECT_TRUE(loop->IsPlaying());
    loop->Stop();
    // Stop frees the voice itself; no update is needed in between.
    EXPECT_FALSE(Player()->IsVoiceInUse(1));
  }
}

TEST_F(OpenALSoundPlayerTest, ASecondMusicFileReplacesTheFirstAndLeavesEffectsAlone) {
  // Each of the three files lasts 88200 frames, two seconds, so none runs out during the test.
  // Their levels differ, so the sum tells which of them are heard.
  Put("Misc/hum", Constant(3000, 88200));
  Put("Music/one", Constant(5000, 88200));
  Put("Music/two", Constant(7000, 88200));
  ZelPtr<SoundInstance> hum = Make("Misc/hum");
  hum->Play();
  Audio()->PlaySound(0, "Misc/hum");  // fire and forget, on voice 2
  Audio()->StopMusic();               // no music yet: the effects play on
  EXPECT_TRUE(Player()->IsVoiceInUse(2));
  Audio()->PlayMusicFile(PathOf("Music/one").c_str());
  std::vector<float> out = Step();
  EXPECT_FLOAT_EQ(out[0], Heard(3000 + 3000 + 5000));
  Audio()->PlayMusicFile(PathOf("Music/two").c_str());
  out = Step();
  // The first sample of the next update already has the new level. Neither a rest of the first
  // file nor a gap comes before it.
  EXPECT_FLOAT_EQ(out[0], Heard(3000 + 3000 + 7000));
  EXPECT_FLOAT_EQ(out[kUpdateFrames - 1], Heard(3000 + 3000 + 7000));
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_EQ(Player()->GetVoiceOwner(1), hum.Get());
  Audio()->StopMusic();
  out = Step();
  EXPECT_FLOAT_EQ(out[0], Heard(3000 + 3000));
}

// Switching off has two stages: the voice falls silent and is free when the call returns, while
// the owner's flags change at the next update.
TEST_F(OpenALSoundPlayerTest, EffectsOffStopsThemAtOnceRefusesNewOnesAndMusicPlaysOn) {
  Put("Misc/hum", Constant(3000, 88200));
  Put("Music/one", Constant(5000, 88200));
  ZelPtr<SoundInstance> hum = Make("Misc/hum");
  hum->Play();
  Audio()->PlayMusicFile(PathOf("Music/one").c_str());
  EXPECT_FLOAT_EQ(Step()[0], Heard(8000));

  testing::internal::CaptureStdout();
  Audio()->SetOpenALSoundPlayerSfxEnabled(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SetOpenALSoundPlayerSfxEnabled 0\n");
  EXPECT_FALSE(Player()->IsVoiceInUse(1));
  // Heard at once; the owner is told by the next update, on the logic thread.
  EXPECT_FLOAT_EQ(Render(kUpdateFrames)[0], Heard(5000));
  EXPECT_TRUE(hum->IsPlaying());
  std::vector<float> out = Step();
  EXPECT_TRUE(hum->TestFlag(SoundInstance::kStoppedBit));
  EXPECT_FALSE(hum->IsPlaying());
  EXPECT_FLOAT_EQ(out[0], Heard(5000));
  ZelPtr<SoundInstance> refused = Make("Misc/hum");
  refused->Play();
  EXPECT_FALSE(refused->IsPlaying());
  EXPECT_EQ(refused->GetDuration(), 2000u);  // the same length as on a machine that plays it
  EXPECT_FLOAT_EQ(Step()[0], Heard(5000));

  testing::internal::CaptureStdout();
  // The free function does the same as the manager's method above and prints the same line.
  SetOpenALSoundPlayerSfxEnabled(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SetOpenALSoundPlayerSfxEnabled 1\n");
  // A refused instance is not used up: once effects are on again the same one plays, and 3000 +
  // 5000 gives 8000.
  refused->Play();
  EXPECT_FLOAT_EQ(Step()[0], Heard(8000));
}

TEST_F(OpenALSoundPlayerTest, MusicOffPlaysOutWhatIsQueuedAndOnContinuesTheFile) {
  Put("Music/long", Pattern(200000));
  Audio()->PlayMusicFile(PathOf("Music/long").c_str());
  std::vector<float> heard = Steps(3);
  // Three updates have queued three pieces of 16384 frames. Only 2646 frames have been rendered,
  // so none of the pieces has finished yet.
  EXPECT_EQ(Queued(0), 3);
  Audio()->SetOpenALSoundPlayerMusicEnabled(false);
  EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.0f);
  EXPECT_TRUE(Player()->IsVoicePaused(0));
  // 80 more updates bring the total to 73206 frames, beyond the 49152 that were queued, so the
  // silence after them is covered too.
  const std::vector<float> after = Steps(80);
  heard.insert(heard.end(), after.begin(), after.end());
  // At most the three queued buffers, in order, then silence.
  const size_t played = CountSound(heard);
  EXPECT_EQ(played, 3u * 16384u);
  for (size_t i = 0; i < played; ++i) ASSERT_EQ(heard[i], Heard(PatternSample(i))) << i;

  Audio()->SetOpenALSoundPlayerMusicEnabled(true);
  EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 1.0f);
  const std::vector<float> resumed = Steps(2);
  // The file goes on at frame 49152, the first one not yet queued when music was switched off.
  // Nothing is repeated and nothing skipped.
  for (size_t i = 0; i < resumed.size(); ++i) ASSERT_EQ(resumed[i], Heard(PatternSample(3u * 16384u + i))) << i;
}

TEST_F(OpenALSoundPlayerTest, SleepAndWakeSkipWhatWasQueuedAndKeepMusicOffAtVolumeZero) {
  Put("Misc/long", Pattern(200000));
  // The file is long because waking drops queued pieces, and the music has to last through two
  // sleeps.
  Put("Music/long", Constant(5000, 400000));
  ZelPtr<SoundInstance> effect = Make("Misc/long");
  effect->Play();
  Steps(2);  // two pieces decoded: 32768 frames
  // Going to sleep pauses the voices and then suspends the player; waking takes the two steps back
  // in reverse order.
  Player()->PauseAllVoices();
  Player()->Suspend();
  EXPECT_EQ(CountSound(Steps(3)), 0u);
  Player()->Resume();
  Player()->ResumeAllVoices();
  std::vector<float> out = Steps(2);
  // 1764 frames were heard before the sleep, but 32768 had been decoded. Sound resumes at frame
  // 32768, so the 31004 queued in between are never heard.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], Heard(PatternSample(2u * 16384u + i))) << i;
  EXPECT_TRUE(effect->IsPlaying());
  effect->Stop();

  // Music continues after a wake, but not while its volume is 0.
  Audio()->PlayMusicFile(PathOf("Music/long").c_str());
  EXPECT_FLOAT_EQ(Step()[0], Heard(5000));
  Player()->PauseAllVoices();
  Player()->Suspend();
  Player()->Resume();
  Player()->ResumeAllVoices();
  EXPECT_FLOAT_EQ(Step()[0], Heard(5000));
  Audio()->SetMusicVolume(0.0f);
  Player()->PauseAllVoices();
  Player()->Suspend();
  Steps(2);
  Player()->Resume();
  Player()->ResumeAllVoices();
  // ResumeAllVoices leaves the music voice paused because its volume is 0; it takes a volume above
  // 0 to start it again.
  EXPECT_TRUE(Player()->IsVoicePaused(0));
  EXPECT_EQ(CountSound(Steps(5)), 0u);
  Audio()->SetMusicVolume(0.5f);
  // At volume 0.5 the sample expected is still 5000 and not 2500: the loopback output has the
  // music at full level.
  EXPECT_FLOAT_EQ(Step()[0], Heard(5000));
}

TEST_F(OpenALSoundPlayerTest, ALoopThatGivesNothingAndAPathTooLongAreStopped) {
  FakeFiles()["fake:empty"] = {{}, 1, 44100, 0};
  ZelPtr<SoundInstance> empty = Make("Misc/empty", true);
  empty->SetFlag(SoundInstance::kPlayingBit, true);
  Player()->PlayFile("fake:empty", empty.Get(), false);
  // PlayFile accepts the empty file and gives it a voice; it is the update that finds no samples
  // even after a rewind and gives up.
  EXPECT_TRUE(Player()->IsVoiceInUse(1));
  Step();  // would rewind for ever
  EXPECT_FALSE(Player()->IsVoiceInUse(1));
  EXPECT_TRUE(empty->TestFlag(SoundInstance::kStoppedBit));

  const std::string longPath = "fake:" + std::string(1100, 'x');
  // The path of 1105 characters is registered, so the opener would find it. The refusal therefore
  // comes from its length and not from a missing file.
  FakeFiles()[longPath] = {Pattern(1000), 1, 44100, 1000};
  ZelPtr<SoundInstance> far = Make("Misc/far");
  far->SetFlag(SoundInstance::kPlayingBit, true);
  Player()->PlayFile(longPath.c_str(), far.Get(), false);
  EXPECT_FALSE(Player()->IsVoiceInUse(1));
  EXPECT_FALSE(far->IsPlaying());
}

TEST_F(OpenALSoundPlayerTest, WithoutADeviceEveryOwnerHearsItsLengthThenThatItStopped) {
  Put("Misc/blip", Constant(100, 4410));
  // The player has to be shut down first, so that Initialize opens a device again and meets the
  // opener that gives none.
  Player()->Shutdown();
  OpenALSoundPlayer::SetDeviceOpener(&PlatformTest::OpenNoDevice);
  Audio()->Initialize(0, 0, 1);
  // The loopback opener goes back at once, so that the next test's SetUp finds a device even if an
  // expectation below fails.
  OpenALSoundPlayer::SetDeviceOpener(&PlatformTest::OpenLoopback);
  EXPECT_FALSE(Player()->HasDevice());
  // Twenty plays are more than the fifteen effect voices, so voices that were taken and not given
  // back would run out.
  for (int i = 0; i < 20; ++i) {  // no voice is ever held
    ZelPtr<SoundInstance> blip = Make("Misc/blip");
    blip->Play();
    EXPECT_EQ(blip->GetDuration(), 100u);
    EXPECT_TRUE(blip->TestFlag(SoundInstance::kStoppedBit));
    EXPECT_FALSE(blip->IsPlaying());
  }
  // Update and the music calls have no expectation here; the check is that they return without a
  // device.
  Audio()->Update(20);
  Audio()->PlayMusicFile(PathOf("Misc/blip").c_str());
  Audio()->StopMusic();
}
