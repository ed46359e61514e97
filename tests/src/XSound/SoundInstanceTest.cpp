// Sound instances and the instance table: the state bits, pan and volume, stopping, the
// table's slots and its pause, which keeps only the looping sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "XSoundFixture.h"

using XSoundTest::Audio;
using XSoundTest::MakeSound;
using XSoundTest::SoundFixture;

using SoundInstanceTest = SoundFixture;
using SoundInstanceTableTest = SoundFixture;

TEST_F(SoundInstanceTest, PanIsClampedAndTheVolumeIsTheStartingGainOnly) {
  ZelPtr<SoundInstance> s = MakeSound("Misc/fuse");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetName().c_str(), "Misc/fuse");
  EXPECT_STREQ(s->GetDescriptor().bankName, SoundDescriptor::kDefaultBankName);
  EXPECT_FLOAT_EQ(s->GetVolume(), 1.0f);  // the descriptor sets it
  EXPECT_EQ(s->GetStateWord(), 0u);
  const struct {
    float in, out;
  } pans[] = {{3.0f, 1.0f}, {-7.0f, -1.0f}, {0.25f, 0.25f}, {-1.0f, -1.0f}, {NAN, 0.0f}};
  for (const auto& p : pans) {
    s->SetPan(p.in);
    EXPECT_EQ(s->GetPan(), p.out) << p.in;
  }
  s->SetVolume(0.3f);
  s->Play();
  s->SetVolume(0.9f);  // stored, but the voice keeps the gain it started with
  EXPECT_FLOAT_EQ(s->GetVolume(), 0.9f);
  EXPECT_EQ(Audio().log, (std::vector<std::string>{"play Misc/fuse"}));
}

TEST_F(SoundInstanceTest, StateBitsAndStopping) {
  ZelPtr<SoundInstance> s = MakeSound("Misc/prod");
  EXPECT_EQ(s->Stop(), static_cast<ZelResult>(0x80000008u));  // not playing: nothing changes
  EXPECT_EQ(s->GetStateWord(), 0u);
  EXPECT_TRUE(Audio().log.empty());
  s->SetLooping(true);
  EXPECT_EQ(s->GetStateWord(), 1u << 8);
  s->SetFlag(8 + 32, false);  // bit numbers are taken modulo 32
  EXPECT_FALSE(s->IsLooping());
  s->Play();
  EXPECT_EQ(s->GetStateWord(), 1u << 9);
  s->Play();  // already playing: not asked twice
  EXPECT_EQ(s->Stop(), ZEL_OK);
  EXPECT_EQ(s->GetStateWord(), 1u << 10);  // stopped, not playing
  EXPECT_EQ(Audio().log, (std::vector<std::string>{"play Misc/prod", "stop Misc/prod"}));
  // A stopped instance plays again; destroying a playing one stops it first.
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  s.Reset();  // the table still holds it
  SoundInstanceTable::GetInstance()->GetPlaying(0)->OnStopped();
  EXPECT_EQ(SoundInstanceTable::GetInstance()->GetPlayingCount(), 0u);
}

TEST_F(SoundInstanceTest, ADescriptorNameThatDoesNotFitIsEmptied) {
  const std::string longName = "Misc/" + std::string(70, 'a');
  const SoundDescriptor d = Audio().MakeSoundDescriptor(0, longName.c_str());
  EXPECT_STREQ(d.soundName, "");  // a cut name would name another file
  EXPECT_STREQ(Audio().MakeSoundDescriptor(7, "Speech/Pirate/hello").soundName, "Speech/Pirate/hello");
  SoundInstance* made = nullptr;
  ASSERT_EQ(Audio().CreateSound(0, "Misc/cratepop", &made), ZEL_OK);
  ZelPtr<SoundInstance> held;
  held.Attach(made);
  EXPECT_EQ(held->GetRefCount(), 1u);
  ZelPtr<SoundInstance> started = Audio().StartSound(0, "Misc/splash");
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(started->IsPlaying());
}

TEST_F(SoundInstanceTableTest, SlotsHoldAReferenceAndAFullTableStopsTheNewcomer) {
  SoundInstanceTable* table = SoundInstanceTable::GetInstance();
  std::vector<ZelPtr<SoundInstance>> sounds;
  for (int i = 0; i < 17; ++i) sounds.push_back(MakeSound(("Misc/s" + std::to_string(i)).c_str()));
  for (auto& s : sounds) s->Play();
  EXPECT_EQ(table->GetPlayingCount(), 16u);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(table->GetPlaying(i), sounds[i].Get());
  EXPECT_EQ(sounds[0]->GetRefCount(), 2u);
  EXPECT_EQ(Audio().owners.size(), 16u);
  // The seventeenth never reaches the player and is told at once that it stopped.
  EXPECT_FALSE(sounds[16]->IsPlaying());
  EXPECT_TRUE(sounds[16]->IsStopped());
  sounds[3]->OnStopped();
  EXPECT_EQ(table->GetPlaying(3), nullptr);
  EXPECT_EQ(sounds[3]->GetRefCount(), 1u);
  sounds[16]->Play();  // takes the freed slot
  EXPECT_EQ(table->GetPlaying(3), sounds[16].Get());
}

TEST_F(SoundInstanceTableTest, PausingKeepsTheLoopsAndResumingReplaysExactlyThose) {
  SoundInstanceTable* table = SoundInstanceTable::GetInstance();
  ZelPtr<SoundInstance> oneShot = MakeSound("Misc/explosion_1");
  ZelPtr<SoundInstance> fuse = MakeSound("Misc/fuse", true);
  ZelPtr<SoundInstance> torch = MakeSound("Misc/blowtorch", true);
  oneShot->Play();
  fuse->Play();
  torch->Play();
  table->SetPaused(false);  // not paused: nothing happens
  EXPECT_EQ(table->GetPlayingCount(), 3u);
  Audio().log.clear();

  table->SetPaused(true);
  EXPECT_TRUE(table->IsPaused());
  EXPECT_EQ(table->GetPlayingCount(), 0u);
  for (SoundInstance* s : {oneShot.Get(), fuse.Get(), torch.Get()}) EXPECT_TRUE(s->IsStopped());
  EXPECT_EQ(table->GetResume(1), fuse.Get());
  EXPECT_EQ(table->GetResume(2), torch.Get());
  EXPECT_EQ(table->GetResume(0), nullptr);
  // A second pause keeps the first one's loops.
  table->SetPaused(true);
  EXPECT_EQ(table->GetResume(1), fuse.Get());

  Audio().log.clear();
  table->SetPaused(false);
  EXPECT_FALSE(table->IsPaused());
  EXPECT_EQ(Audio().log, (std::vector<std::string>{"play Misc/fuse", "play Misc/blowtorch"}));
  EXPECT_TRUE(fuse->IsPlaying());
  EXPECT_FALSE(oneShot->IsPlaying());
  for (uint32_t i = 0; i < SoundInstanceTable::kNumSlots; ++i) EXPECT_EQ(table->GetResume(i), nullptr);
  EXPECT_EQ(fuse->GetRefCount(), 2u);  // the caller's and the playing slot's
  // Resuming again does nothing.
  Audio().log.clear();
  table->SetPaused(false);
  EXPECT_TRUE(Audio().log.empty());
}
