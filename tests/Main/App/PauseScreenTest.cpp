// The nested pause over the real game flow, in the front end: each request counts in the game
// flow's pause count, the first raises the open-prompt count, every request pauses the sounds
// in play (keeping the loops), the last release resumes them; no pause tick outside a match.
#include "VunksVUD/Ui/PauseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameStartFixture.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceTable.h"

namespace {

TEST(PauseScreenTest, NestedRequestsPauseTheFlowOnceAndTheSoundsUntilTheLast) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    auto* audio = static_cast<NullAudioMan*>(app.GetAudioManager());
    GameFlow* flow = GameFlow::GetInstance();
    EXPECT_STREQ(BaseSound::GetMiscEntry(BaseSound::kPauseTick), "pausetick");
    SoundInstance* made = nullptr;
    ASSERT_EQ(audio->CreateSound(0, "Misc/fuse", &made), ZEL_OK);
    ZelPtr<SoundInstance> fuse;
    fuse.Attach(made);
    fuse->SetLooping(true);
    fuse->Play();
    ZelPtr<SoundInstance> bang = audio->StartSound(0, "Misc/explosion_1");
    const int32_t before = flow->GetPauseCount();
    const uint32_t prompts = flow->GetOverlayCount();

    PauseScreen::SetGamePaused(true);
    PauseScreen::SetGamePaused(true);
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), 2u);
    EXPECT_EQ(flow->GetPauseCount(), before + 2);
    EXPECT_EQ(flow->GetOverlayCount(), prompts + 1);
    EXPECT_TRUE(SoundInstanceTable::GetInstance()->IsPaused());
    EXPECT_FALSE(fuse->IsPlaying());
    EXPECT_FALSE(bang->IsPlaying());
    const auto& played = audio->GetPlayedFiles();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Misc/pausetick"), 0) << "in the front end";

    PauseScreen::SetGamePaused(false);
    EXPECT_TRUE(SoundInstanceTable::GetInstance()->IsPaused());
    PauseScreen::SetGamePaused(false);
    EXPECT_FALSE(SoundInstanceTable::GetInstance()->IsPaused());
    EXPECT_EQ(flow->GetPauseCount(), before);
    EXPECT_EQ(flow->GetOverlayCount(), prompts);
    EXPECT_TRUE(fuse->IsPlaying());  // the loop from its start; the one-shot is dropped
    EXPECT_FALSE(bang->IsPlaying());
    PauseScreen::SetGamePaused(false);  // nothing held: nothing happens
    EXPECT_EQ(flow->GetPauseCount(), before);
    fuse->Stop();
  });
}

}  // namespace
