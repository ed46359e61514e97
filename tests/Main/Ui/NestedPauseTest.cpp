// The nested pause of the screens over a match, against a scripted game flow (its pause count,
// open-prompt count, state and pending request, and whether a network game runs): sequences of
// requests and releases in a local match, a network game and the front end, releases with
// nothing outstanding, and the pause flag with no pause screen alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XSound/SoundInstanceTable.h"

namespace {

// The game flow as the hooks see it, and what was done to it.
struct ScriptedFlow {
  uint32_t state = 5, request = 0;
  bool network = false;
  uint32_t pauseCount = 0, prompts = 0;
  uint32_t pauseCalls = 0, ticks = 0;
  // The task-tree clock stands while the pause count is above 0.
  bool ClockStands() const { return pauseCount > 0; }
};
ScriptedFlow g_Flow;

// Installs the scripted game flow, and puts the hooks and the sound registry back afterwards.
class NestedPause : public testing::Test {
 protected:
  void SetUp() override {
    g_Flow = {};
    m_Previous = GetUiHooks();
    UiHooks hooks{};
    hooks.getGameFlowState = [] { return g_Flow.state; };
    hooks.getGameFlowRequest = [] { return g_Flow.request; };
    hooks.isNetworkGame = [] { return g_Flow.network; };
    hooks.getPauseCount = [] { return g_Flow.pauseCount; };
    hooks.pauseGame = [] {
      ++g_Flow.pauseCalls;
      ++g_Flow.pauseCount;
    };
    hooks.resumeGame = [] {
      if (g_Flow.pauseCount > 0) --g_Flow.pauseCount;
    };
    hooks.getOpenPromptCount = [] { return g_Flow.prompts; };
    hooks.setOpenPromptCount = [](uint32_t n) { g_Flow.prompts = n; };
    hooks.playMiscSound = [](uint32_t index) { g_Flow.ticks += index == PauseScreen::kPauseTickSound ? 1 : 0; };
    SetUiHooks(hooks);
  }
  void TearDown() override {
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), 0u) << "every test releases what it took";
    SoundInstanceTable::GetInstance()->SetPaused(false);
    SetUiHooks(m_Previous);
  }
  static bool SoundsPaused() { return SoundInstanceTable::GetInstance()->IsPaused(); }

 private:
  UiHooks m_Previous{};
};

// A on, B on, B off, A off under each set-up: the counts, the flag and the sounds after each step.
TEST_F(NestedPause, TwoNestedOverlaysCountAsTheGameFlowAllowsIt) {
  struct Step {
    uint32_t pauseCount, prompts;
    bool flag, soundsPaused;
  };
  const struct {
    const char* what;
    bool network;
    uint32_t state, request;
    uint32_t ticks, pauseCalls;
    Step steps[4];
  } cases[] = {
      {"local match", false, 5, 0, 1, 2, {{1, 1, true, true}, {2, 1, true, true}, {1, 1, true, true}, {0, 0, false, false}}},
      {"network game", true, 5, 0, 0, 0,
       {{0, 1, false, true}, {0, 2, false, true}, {0, 1, false, false}, {0, 0, false, false}}},
      {"front end", false, 3, 0, 0, 2, {{1, 1, true, true}, {2, 1, true, true}, {1, 1, true, true}, {0, 0, false, false}}},
      {"front end, game asked for", false, 3, 2, 1, 2,
       {{1, 1, true, true}, {2, 1, true, true}, {1, 1, true, true}, {0, 0, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_Flow = {};
    g_Flow.network = c.network;
    g_Flow.state = c.state;
    g_Flow.request = c.request;
    const bool calls[4] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
      PauseScreen::SetGamePaused(calls[i]);
      const Step& s = c.steps[i];
      EXPECT_EQ(g_Flow.pauseCount, s.pauseCount) << "step " << i;
      EXPECT_EQ(g_Flow.prompts, s.prompts) << "step " << i;
      EXPECT_EQ(PauseScreen::IsGamePaused(), s.flag) << "step " << i;
      EXPECT_EQ(SoundsPaused(), s.soundsPaused) << "step " << i;
      EXPECT_EQ(g_Flow.ClockStands(), s.pauseCount > 0) << "step " << i;
    }
    EXPECT_EQ(g_Flow.ticks, c.ticks);
    EXPECT_EQ(g_Flow.pauseCalls, c.pauseCalls);
  }
}

TEST_F(NestedPause, AReleaseWithNothingOutstandingChangesNothing) {
  // A queued prompt holds the open-prompt count at 1; no pause was asked for.
  g_Flow.prompts = 1;
  SoundInstanceTable::GetInstance()->SetPaused(true);
  PauseScreen::SetGamePaused(false);
  EXPECT_EQ(g_Flow.prompts, 1u);
  EXPECT_EQ(g_Flow.pauseCount, 0u);
  EXPECT_FALSE(PauseScreen::IsGamePaused());
  EXPECT_TRUE(SoundsPaused()) << "the registry is left as it was";
  SoundInstanceTable::GetInstance()->SetPaused(false);

  // A pause and a prompt: two releases give back one pause, and the prompt keeps its count.
  PauseScreen::SetGamePaused(true);
  EXPECT_EQ(g_Flow.prompts, 2u);
  PauseScreen::SetGamePaused(false);
  PauseScreen::SetGamePaused(false);
  EXPECT_EQ(g_Flow.prompts, 1u);
  EXPECT_EQ(g_Flow.pauseCount, 0u);

  // A pause taken while something else holds the game flow's pause raises no prompt count, and
  // its release lowers none, even when the other pause has gone meanwhile.
  g_Flow.pauseCount = 1;
  PauseScreen::SetGamePaused(true);
  EXPECT_EQ(g_Flow.prompts, 1u);
  g_Flow.pauseCount = 1;  // the other holder let go
  PauseScreen::SetGamePaused(false);
  EXPECT_EQ(g_Flow.pauseCount, 0u);
  EXPECT_EQ(g_Flow.prompts, 1u) << "the prompt's count is not the pause's to take";
  EXPECT_FALSE(PauseScreen::IsGamePaused());
}

TEST_F(NestedPause, TheFlagAnswersWithNoPauseScreenAlive) {
  ASSERT_EQ(PauseScreen::GetInstance(), nullptr);
  EXPECT_FALSE(PauseScreen::IsGamePaused());
  PauseScreen::SetGamePaused(true);
  EXPECT_TRUE(PauseScreen::IsGamePaused());
  PauseScreen::SetGamePaused(false);
  EXPECT_FALSE(PauseScreen::IsGamePaused());
}

}  // namespace
