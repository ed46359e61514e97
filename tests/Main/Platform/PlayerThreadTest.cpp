// The player's lock: the main thread's switches (effects, music, pause, sleep and wake) race
// thousands of logic updates that play, stop and refill sounds; owners hear of their end on
// the logic thread only.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "PlayerFixture.h"
#include "XSound/SoundInstanceTable.h"

using PlatformTest::CheckedSound;
using PlatformTest::PlayerFixture;

using PlayerThreadTest = PlayerFixture;

TEST_F(PlayerThreadTest, MainThreadSwitchesRaceTheLogicThread) {
  Put("Misc/short", VunksTest::Pattern(1500));
  Put("Misc/loop", VunksTest::Pattern(3000));
  Put("Music/tune", VunksTest::Pattern(30000));
  Audio()->PlayMusicFile(PathOf("Music/tune").c_str());
  // The count belongs to the class, not to one sound, so it may already hold notices from earlier
  // tests; the check at the end compares against this start value.
  const uint32_t noticesBefore = CheckedSound::Notices();

  std::atomic<bool> done{false};
  std::thread mainThread([&] {
    OpenALSoundPlayer* player = OpenALSoundPlayer::GetInstance();
    // The loop can end after any of its eight steps, so effects may be off or the player suspended
    // when the thread exits. The calls after the join undo both.
    for (uint32_t i = 0; !done.load(); ++i) {
      switch (i % 8) {
        case 0: player->SetSfxEnabled(false); break;
        case 1: player->SetSfxEnabled(true); break;
        case 2: player->PauseAllVoices(); break;
        case 3: player->ResumeAllVoices(); break;
        case 4: player->PauseAllVoices(); player->Suspend(); break;
        case 5: player->Resume(); player->ResumeAllVoices(); break;
        case 6: player->SetMusicEnabled(false); break;
        case 7: player->SetMusicEnabled(true); break;
      }
      std::this_thread::yield();
    }
  });

  std::vector<ZelPtr<CheckedSound>> sounds;
  for (uint32_t update = 0; update < 3000; ++update) {
    if (update % 3 == 0) {
      // Updates 0, 9 and 18 make a loop; 3, 6 and 12 make a short sound.
      sounds.push_back(CheckedSound::Make(update % 9 == 0 ? "Misc/loop" : "Misc/short", update % 9 == 0));
      sounds.back()->Play();
    }
    // Stopping the oldest sound keeps the list near 12 even while loops run on. Update 0 stops the
    // loop it has just started, before any Step has seen it.
    if ((update % 7 == 0 || sounds.size() > 12) && !sounds.empty()) sounds.front()->Stop();
    Step();
    std::erase_if(sounds, [](const ZelPtr<CheckedSound>& s) { return !s->IsPlaying(); });
  }
  done = true;
  mainThread.join();

  OpenALSoundPlayer::GetInstance()->Resume();
  OpenALSoundPlayer::GetInstance()->SetSfxEnabled(true);
  for (auto& s : sounds) s->Stop();
  Step();
  EXPECT_EQ(SoundInstanceTable::GetInstance()->GetPlayingCount(), 0u);
  EXPECT_GT(CheckedSound::Notices(), noticesBefore);
  EXPECT_EQ(CheckedSound::ForeignNotices(), 0u);
}
