// The sound entities: the name tables, playing and ending, panning, the snapshot blocks and
// the restore, and the random choice of RandomSound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/RandomSound.h"
#include "XInput/DisplayMetrics.h"
#include "WorldFixture.h"
#include "XBase/XRandom.h"
#include "XSound/SoundInstance.h"

namespace {

using WorldTest::AudioApp;
using WorldTest::MakeTask;
using WorldTest::PutFill;
using WorldTest::PutU32;
using WorldTest::RecordingAudio;
using WorldTest::Snapshot;

// Fixture for the tests that play sounds. The recording audio stands in as the sound back end and
// keeps the names it was asked to make, while the task manager supplies the game time that Play
// counts from. The audio must be declared before the app, which holds its address: members are
// built in order and destroyed in reverse.
class BaseSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskMan);
    ASSERT_NE(obj, nullptr);
    tasks = static_cast<TaskMan*>(static_cast<IXSerializable*>(obj));
  }
  // Makes a bank 0 sound. Attach takes over the reference that Create hands back, so the sound
  // dies with the returned pointer.
  ZelPtr<BaseSound> Make(uint32_t index, bool loop) {
    BaseSound* sound = nullptr;
    EXPECT_EQ(BaseSound::Create(&sound, index, 0, loop, nullptr), ZEL_OK);
    ZelPtr<BaseSound> held;
    held.Attach(sound);
    return held;
  }

  RecordingAudio audio;
  AudioApp app{&audio};
  ZelPtr<TaskMan> tasks;
};

TEST(SoundNamesTest, TheMiscAndSpeechTables) {
  EXPECT_STREQ(BaseSound::GetMiscEntry(0), "airstrike");
  EXPECT_STREQ(BaseSound::GetMiscEntry(184), "SleighPassBy");
  // The last misc entry is 184. An index past the end gives an empty string, not null, so callers
  // may compare the result without a null check.
  EXPECT_STREQ(BaseSound::GetMiscEntry(185), "");
  // Different indices may share one name, as 8 and 10 do, or 127 and 128, so an index can't be
  // recovered from its name.
  EXPECT_STREQ(BaseSound::GetMiscEntry(10), BaseSound::GetMiscEntry(8));
  EXPECT_STREQ(BaseSound::GetMiscEntry(128), BaseSound::GetMiscEntry(127));
  EXPECT_STREQ(BaseSound::GetMiscEntry(131), "bfloSnort3.caf");
  EXPECT_STREQ(BaseSound::GetMiscEntry(24), "firepunchimpact");
  EXPECT_STREQ(BaseSound::GetMiscEntry(78), "sheepfanfare");
  for (uint32_t i = 0; i < BaseSound::kNumMiscSounds; ++i) EXPECT_STRNE(BaseSound::GetMiscEntry(i), "") << i;
  EXPECT_EQ(BaseSound::kNumSpeechLines, 57u);
  EXPECT_STREQ(BaseSound::GetSpeechEntry(0), "amazing");
  EXPECT_STREQ(BaseSound::GetSpeechEntry(56), "youllregretthat");
  EXPECT_STREQ(BaseSound::GetSpeechEntry(57), "");
  // The first argument is the bank, which picks the folder put before the table's entry: 0 gives
  // Misc/, 1 gives Speech/Classic/.
  EXPECT_STREQ(BaseSound::GetSoundName(0, 18), "Misc/explosion_1");
  EXPECT_STREQ(BaseSound::GetMiscSoundName(184), "Misc/SleighPassBy");
  EXPECT_STREQ(BaseSound::GetSoundName(1, 45), "Speech/Classic/runaway");
  EXPECT_STREQ(BaseSound::GetSoundName(99, 0), "");  // no such voice: no name
  EXPECT_STREQ(BaseSound::GetMiscSoundName(185), "");
  // One shared buffer.
  const char* a = BaseSound::GetMiscSoundName(1);
  // This call overwrites the text that the first pointer refers to, which now reads as entry 2. A
  // name needed beyond the next call must be copied.
  BaseSound::GetMiscSoundName(2);
  EXPECT_STREQ(a, "Misc/blowtorch");
}

TEST_F(BaseSoundTest, ASoundPlaysForItsDuration) {
  ZelPtr<BaseSound> sound = Make(18, false);
  ASSERT_NE(sound->GetInstance(), nullptr);
  EXPECT_EQ(audio.made, (std::vector<std::string>{"Misc/explosion_1"}));
  // The duration has to be set before Play, which fixes the end time from it: 5000 + 1200 = 6200.
  sound->GetInstance()->SetDuration(1200);
  tasks->SetGameTime(5000);
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(sound->GetInstance()->IsPlaying());
  EXPECT_EQ(sound->GetEndTime(), 6200u);
  // The end time is inclusive: the update at 6200 still finds the sound playing, and the one at
  // 6220 is the first to end it and reset the end time to 0.
  for (uint32_t now = 5020; now <= 6200; now += 20) {
    sound->LogicUpdate(now);
    ASSERT_TRUE(sound->IsPlaying()) << now;
  }
  sound->LogicUpdate(6220);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(sound->GetEndTime(), 0u);
  // A looping sound plays until it is stopped.
  ZelPtr<BaseSound> loop = Make(29, true);
  EXPECT_TRUE(loop->GetInstance()->IsLooping());
  loop->GetInstance()->SetDuration(100);
  loop->Play();
  // Far beyond the 100 ms duration, yet a looping sound isn't ended by an update.
  loop->LogicUpdate(60000);
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(loop->GetInstance()->IsPlaying());
}

TEST_F(BaseSoundTest, WithoutAnInstanceItPlaysUntilStopped) {
  // Creation still succeeds for an index without a name; the sound merely has no instance, and
  // Play, LogicUpdate and Stop must all cope with that.
  ZelPtr<BaseSound> sound = Make(185, false);  // not in the table
  EXPECT_EQ(sound->GetInstance(), nullptr);
  sound->Play();
  sound->LogicUpdate(100000);
  EXPECT_TRUE(sound->IsPlaying());
  // An end time of 0 means that no end is scheduled, so the late update above doesn't stop the
  // sound.
  EXPECT_EQ(sound->GetEndTime(), 0u);
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(BaseSoundTest, AFollowingSoundIsPannedByTheScreenPosition) {
  EntityIdRecord followed;
  const uint32_t id = EntityIdTable::Register(&followed);
  const float position[3] = {360.0f, 0.0f, 0.0f};
  // The followed position is read as three floats from the start of the record's data.
  std::memcpy(followed.data, position, sizeof(position));
  ZelPtr<BaseSound> sound = Make(45, true);
  sound->SetFollowEntity(static_cast<int32_t>(id));
  sound->Play();
  sound->LogicUpdate(20);
  EXPECT_EQ(sound->GetInstance()->GetPan(), 0.0f);  // no projection installed: no panning
  // The world x is the screen x here; the display is 480 wide.
  BaseSound::SetProjectionHook([](const float* world, float* screen) {
    screen[0] = world[0];
    screen[1] = world[1];
    return true;
  });
  sound->LogicUpdate(40);
  // Screen x from 0 to the display width maps to a pan from -1 to 1: 2 * 360 / 480 - 1 = 0.5.
  EXPECT_FLOAT_EQ(sound->GetInstance()->GetPan(), 2.0f * 360.0f / GetDisplayWidth() - 1.0f);
  followed.data[1] = 0;
  const float farRight[3] = {5000.0f, 0.0f, 0.0f};
  std::memcpy(followed.data, farRight, sizeof(farRight));
  sound->LogicUpdate(60);
  // Unclamped, 5000 would give about 19.8; the pan is held at 1.
  EXPECT_EQ(sound->GetInstance()->GetPan(), 1.0f);
  // The hook is static and outlives this test, so it is removed lest later sounds be panned
  // through it.
  BaseSound::SetProjectionHook(nullptr);
}

TEST_F(BaseSoundTest, TheSnapshotBlocksByteForByte) {
  ZelPtr<BaseSound> sound = Make(18, false);
  sound->GetInstance()->SetDuration(1200);
  tasks->SetGameTime(5000);
  sound->Play();
  std::vector<uint8_t> expected;
  // Offsets in the block: index 0, bank 4, followed id 8, loop 12, playing 13, two unwritten bytes
  // 14, end time 16, last byte 20, which makes 21 bytes.
  PutU32(expected, 18);
  PutU32(expected, 0);
  PutU32(expected, 0xFFFFFFFF);  // follows nobody
  expected.push_back(0);         // loop
  expected.push_back(1);         // playing
  PutFill(expected, 2);          // never written
  PutU32(expected, 6200);
  expected.push_back(0);
  EXPECT_EQ(sound->GetDataSize(), 21u);
  EXPECT_EQ(Snapshot(*sound), expected);

  const int32_t indices[] = {45, 46, 47};
  const int32_t banks[] = {0, 0, 0};
  RandomSound* random = nullptr;
  ASSERT_EQ(RandomSound::Create(&random, 3, indices, banks, false, nullptr), ZEL_OK);
  ZelPtr<RandomSound> held;
  held.Attach(random);
  std::vector<uint8_t> bytes = Snapshot(*random);
  // One reserved byte followed by BaseSound's 21, so each base offset moves up by one: the
  // unwritten bytes 14 and 15 are found at 15 and 16.
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes[0], 0xFA);                 // the reserved byte
  EXPECT_EQ(bytes[1], 45);                   // entry 0 is current
  EXPECT_EQ(bytes[15], 0xFA);                // BaseSound's own unwritten bytes
  EXPECT_EQ(bytes[16], 0xFA);
  bytes[1] = 46;
  EXPECT_EQ(random->RestoreFrom(bytes.data()), 22u);
  EXPECT_EQ(random->GetSoundIndex(), 46u);
  EXPECT_EQ(Snapshot(*random), bytes);
}

TEST_F(BaseSoundTest, ARestoredPlayingSoundStartsAgainButTwoStop) {
  // Sound 18 stands for the ordinary case; 24 and 78 are the two that a restore leaves stopped.
  for (uint32_t index : {18u, 24u, 78u}) {
    // Cleared for each sound, so the count below is 1 for the first Play and 2 if the restore
    // played it again.
    audio.played.clear();
    ZelPtr<BaseSound> sound = Make(index, false);
    sound->GetInstance()->SetDuration(1000);
    tasks->SetGameTime(100);
    sound->Play();
    const std::vector<uint8_t> playing = Snapshot(*sound);
    sound->Stop();
    // The clock moves on so that the two possible end times differ: the block holds 100 + 1000 =
    // 1100, whereas a fresh Play now would give 1400.
    tasks->SetGameTime(400);
    sound->RestoreFrom(playing.data());
    sound->PostRestoreSnapshot();
    const bool restarts = index == 18;
    EXPECT_EQ(sound->IsPlaying(), restarts) << index;
    EXPECT_EQ(sound->GetInstance()->IsPlaying(), restarts) << index;
    EXPECT_EQ(audio.played.size(), restarts ? 2u : 1u) << index;
    // Heard again from its start, but it ends when the restored game said it would.
    EXPECT_EQ(sound->GetEndTime(), restarts ? 1100u : 0u) << index;
  }
}

// The tags of the game-state draws.
std::vector<std::string> g_Tags;
// A null tag is stored as an empty string, since a std::string can't be built from null.
void RecordTag(const char* tag, uint32_t) { g_Tags.push_back(tag ? tag : ""); }

TEST_F(BaseSoundTest, ARandomSoundDrawsItsChoice) {
  const int32_t indices[] = {45, 46, 47, 12};
  const int32_t banks[] = {0, 0, 0, 5};
  RandomSound* random = nullptr;
  ASSERT_EQ(RandomSound::Create(&random, 4, indices, banks, false, nullptr), ZEL_OK);
  ZelPtr<RandomSound> held;
  held.Attach(random);
  // Creation makes an instance for the first choice alone.
  EXPECT_EQ(audio.made, (std::vector<std::string>{"Misc/sheepbaa_1"}));
  ZelSetRandTagObserver(&RecordTag);
  g_Tags.clear();
  std::vector<uint32_t> chosen;
  for (int i = 0; i < 2; ++i) {
    // Reseeding before each Play makes both draws start from the same generator state. Each
    // Play(true) makes exactly one tagged draw.
    ZelRandSeed(1234);
    random->Play(true);
    chosen.push_back(random->GetSoundIndex());
    EXPECT_TRUE(random->IsPlaying());
  }
  EXPECT_EQ(chosen[0], chosen[1]);  // the same seed, the same sound
  EXPECT_EQ(g_Tags, (std::vector<std::string>{"RandomSound::Play -- idx 1", "RandomSound::Play -- idx 1"}));
  EXPECT_EQ(audio.made.back(), std::string("Misc/") + BaseSound::GetMiscEntry(chosen[0]));
  // The cosmetic choice leaves the game-state generator alone.
  g_Tags.clear();
  for (int i = 0; i < 20; ++i) {
    random->Play(false);
    const uint32_t index = random->GetSoundIndex();
    EXPECT_TRUE(index == 45 || index == 46 || index == 47 || index == 12);
    // Index and bank are chosen as a pair: 12 comes with bank 5, the others with bank 0.
    EXPECT_EQ(random->GetBank(), index == 12 ? 5u : 0u);
  }
  EXPECT_TRUE(g_Tags.empty());
  // The observer is global, so it is taken out before other tests draw.
  ZelSetRandTagObserver(nullptr);
  EXPECT_EQ(random->GetCount(), 4u);
  random->CleanUp();
  EXPECT_EQ(random->GetCount(), 0u);
  // No choices: refused.
  RandomSound* none = nullptr;
  // A count of 0 fails even with valid arrays, and the out pointer stays null.
  EXPECT_EQ(RandomSound::Create(&none, 0, indices, banks, false, nullptr), ZEL_E_FAIL);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
